#include "OstrelTolv/Gen45/ModernBackend.h"
#include "QuarnKit/Gen5/Gen5Save.h"
#include "QuarnKit/Gen5/Pk5.h"

namespace ostrel {
namespace {

struct Gen5Traits {
  using Save = quarn::Gen5Save;
  using Record = quarn::Pk5;
  using Slot = SaveDocument::Gen5Slot;
  using Transfer = Gen5SlotTransfer;
  static constexpr int generation = 5;
  static std::int64_t badgeTotal(const Save&) { return 8; }
  static bool setTrainerName(SaveDocument& d, const QString& name) { return d.setGen5TrainerName(name); }
  static bool setMoney(SaveDocument& d, std::int64_t money) { return d.setGen5Money(money); }
  static bool setPlayTime(SaveDocument& d, std::int64_t h, std::int64_t m, std::int64_t s)
  {
    return d.setGen5PlayTime(h, m, s);
  }
  static bool transfer(SaveDocument& d, const Slot& from, const Slot& to) { return d.transferGen5(from, to); }
};

} // namespace

std::unique_ptr<BrowserBackend> makeGen5Backend(SaveDocument& document, quarn::GameVersion version)
{
  return std::make_unique<ModernBackend<Gen5Traits>>(document, version);
}

} // namespace ostrel
