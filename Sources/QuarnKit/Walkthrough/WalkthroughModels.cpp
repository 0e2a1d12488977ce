#include "QuarnKit/Walkthrough/WalkthroughModels.h"

#include <array>
#include <utility>

namespace quarn {

namespace {

using Kind = WalkthroughSignal::Kind;

constexpr std::array<std::pair<std::string_view, Kind>, 13> kDatabaseKinds = {{
    {"badge", Kind::badge},
    {"story_flag", Kind::storyFlag},
    {"event_flag", Kind::eventFlag},
    {"trainer_flag", Kind::trainerFlag},
    {"story_var", Kind::storyVar},
    {"game_stat", Kind::gameStat},
    {"key_item", Kind::keyItem},
    {"bag_item", Kind::bagItem},
    {"species_caught", Kind::speciesCaught},
    {"dex_caught_count", Kind::dexCaughtAtLeast},
    {"money", Kind::moneyAtLeast},
    {"hall_of_fame", Kind::hallOfFame},
    {"national_dex", Kind::nationalDex},
}};

} // namespace

std::optional<WalkthroughSignal> WalkthroughSignal::fromRow(std::string_view kind, std::int64_t param,
                                                            std::int64_t param2)
{
  for (const auto& [name, k] : kDatabaseKinds) {
    if (name != kind)
      continue;
    switch (k) {
    case Kind::storyVar:
    case Kind::gameStat:
      return WalkthroughSignal{k, param, param2};
    case Kind::hallOfFame:
    case Kind::nationalDex:
      return WalkthroughSignal{k, 0, 0};
    default:
      return WalkthroughSignal{k, param, 0};
    }
  }
  return std::nullopt;
}

std::string_view databaseKind(WalkthroughSignal::Kind kind)
{
  for (const auto& [name, k] : kDatabaseKinds) {
    if (k == kind)
      return name;
  }
  return {};
}

} // namespace quarn
