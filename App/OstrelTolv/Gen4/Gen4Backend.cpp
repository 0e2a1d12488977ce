#include "OstrelTolv/Gen45/ModernBackend.h"
#include "QuarnKit/Gen4/Gen4Save.h"
#include "QuarnKit/Gen4/Pk4.h"

namespace ostrel {
namespace {

struct Gen4Traits {
  using Save = quarn::Gen4Save;
  using Record = quarn::Pk4;
  using Slot = SaveDocument::Gen4Slot;
  using Transfer = Gen4SlotTransfer;
  static constexpr int generation = 4;
  static std::int64_t badgeTotal(const Save& save) { return save.badgeSlots(); }
  static bool setTrainerName(SaveDocument& d, const QString& name) { return d.setGen4TrainerName(name); }
  static bool setMoney(SaveDocument& d, std::int64_t money) { return d.setGen4Money(money); }
  static bool setPlayTime(SaveDocument& d, std::int64_t h, std::int64_t m, std::int64_t s)
  {
    return d.setGen4PlayTime(h, m, s);
  }
  static bool transfer(SaveDocument& d, const Slot& from, const Slot& to) { return d.transferGen4(from, to); }
};

} // namespace

std::unique_ptr<BrowserBackend> makeGen4Backend(SaveDocument& document, quarn::GameVersion version)
{
  return std::make_unique<ModernBackend<Gen4Traits>>(document, version);
}

} // namespace ostrel
