#include "QuarnKit/Legality/ProvenanceFlags.h"

#include <array>
#include <string_view>
#include <utility>

namespace quarn {

std::vector<std::string> ProvenanceFlags::names() const
{
  static constexpr std::array<std::pair<std::uint16_t, std::string_view>, 10> named = {{
      {0x1, "regionalMember"},
      {0x2, "localWild"},
      {0x4, "siblingWild"},
      {0x8, "localStaticOrGift"},
      {0x10, "siblingStatic"},
      {0x20, "eventDistribution"},
      {0x40, "evolutionOrBreedingReachable"},
      {0x80, "dataGap"},
      {0x100, "nationalTail"},
      {0x200, "tradeImportable"},
  }};
  std::vector<std::string> result;
  for (const auto& [bit, name] : named)
    if ((rawValue_ & bit) != 0)
      result.emplace_back(name);
  return result;
}

} // namespace quarn
