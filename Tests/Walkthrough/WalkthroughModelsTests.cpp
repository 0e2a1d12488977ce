#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "QuarnKit/Walkthrough/WalkthroughModels.h"

namespace quarn {
namespace {

using Signal = WalkthroughSignal;

TEST(WalkthroughSignalParser, MapsEachDatabaseKindAndRejectsNearMisses)
{
  struct Case {
    const char* kind;
    std::int64_t param;
    std::int64_t param2;
    std::optional<Signal> expected;
  };
  const std::vector<Case> cases = {
      {"badge", 3, 7, Signal::badge(3)},
      {"badge", 3, 0, Signal::badge(3)},
      {"Badge", 3, 0, std::nullopt},
      {"badge ", 3, 0, std::nullopt},
      {"", 0, 0, std::nullopt},
      {"story_flag", 0x860, 9, Signal::storyFlag(0x860)},
      {"event_flag", 12, 0, Signal::eventFlag(12)},
      {"trainer_flag", 265, 1, Signal::trainerFlag(265)},
      {"story_var", 1234, 3, Signal::storyVar(1234, 3)},
      {"game_stat", 10, 1, Signal::gameStat(10, 1)},
      {"key_item", 259, 0, Signal::keyItem(259)},
      {"bag_item", 13, 0, Signal::bagItem(13)},
      {"species_caught", 25, 0, Signal::speciesCaught(25)},
      {"dex_caught_count", 60, 4, Signal::dexCaughtAtLeast(60)},
      {"money", 0, 0, Signal::moneyAtLeast(0)},
      {"hall_of_fame", 5, 6, Signal::hallOfFame()},
      {"national_dex", 1, 1, Signal::nationalDex()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.kind + "'");
    EXPECT_EQ(Signal::fromRow(c.kind, c.param, c.param2), c.expected);
  }
  // Payload-free signals are equal whatever they were read with; payloads tell others apart.
  EXPECT_EQ(Signal::fromRow("hall_of_fame", 1, 2), Signal::fromRow("hall_of_fame", 3, 4));
  EXPECT_NE(Signal::storyVar(5, 0), Signal::storyVar(5, 1));
  EXPECT_NE(Signal::storyFlag(5), Signal::eventFlag(5));
}

TEST(WalkthroughStep, IsGlitchWhenTheTierIsPresentEvenEmpty)
{
  WalkthroughStep step;
  EXPECT_FALSE(step.isGlitch());
  step.glitchApplies = "Ruby 1.0";
  EXPECT_FALSE(step.isGlitch());
  step.glitchTier = "";
  EXPECT_TRUE(step.isGlitch());
  step.glitchTier = "safe";
  EXPECT_TRUE(step.isGlitch());
}

} // namespace
} // namespace quarn
