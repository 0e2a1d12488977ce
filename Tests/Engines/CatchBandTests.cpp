#include <string>
#include <unordered_set>
#include <vector>

#include <gtest/gtest.h>

#include "QuarnKit/Engines/CatchBand.h"
#include "QuarnKit/Engines/CompetitiveTier.h"

using namespace quarn;

namespace {

TEST(CatchBand, BandsAtTheirBoundaries)
{
  struct Case {
    std::int64_t rate;
    CatchBand band;
    const char* label;
  };
  const std::vector<Case> cases = {
      {300, CatchBand::veryEasy, "Very Easy"}, {255, CatchBand::veryEasy, "Very Easy"},
      {200, CatchBand::veryEasy, "Very Easy"}, {199, CatchBand::easy, "Easy"},
      {150, CatchBand::easy, "Easy"},          {149, CatchBand::moderate, "Moderate"},
      {90, CatchBand::moderate, "Moderate"},   {89, CatchBand::hard, "Hard"},
      {45, CatchBand::hard, "Hard"},           {44, CatchBand::veryHard, "Very Hard"},
      {3, CatchBand::veryHard, "Very Hard"},   {0, CatchBand::veryHard, "Very Hard"},
      {-1, CatchBand::veryHard, "Very Hard"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(catchBand(c.rate), c.band) << c.rate;
    EXPECT_EQ(label(catchBand(c.rate)), c.label) << c.rate;
  }
}

TEST(CatchBand, DisplayLineAndHelp)
{
  EXPECT_EQ(catchBandDisplayLine(45), "Catch rate 45 \u2014 Hard");
  EXPECT_EQ(catchBandDisplayLine(255), "Catch rate 255 \u2014 Very Easy");
  EXPECT_EQ(catchBandDisplayLine(-1), "Catch rate -1 \u2014 Very Hard");
  EXPECT_EQ(catchBandOddsHelp,
            "Bands assume a full-HP target and a plain Pok\u00e9 Ball. Lower HP and sleep or "
            "paralysis raise your odds.");
}

TEST(CompetitiveTier, FormatsNamingRankedTiers)
{
  struct Case {
    const char* format;
    const char* name;
  };
  const std::vector<Case> cases = {
      {" ou \n", "OU"},
      {"ou", "OU"},
      {"Ou", "OU"},
      {"Uber", "Ubers"},
      {"UBERS", "Ubers"},
      {"DOU", "Doubles OU"},
      {"doublesou", "Doubles OU"},
      {"uu", "UU"},
      {"RU", "RU"},
      {"nu", "NU"},
      {"PU", "PU"},
      {"zu", "ZU"},
      {"\tLC\r\n", "LC"},
      {"\u00a0OU\u3000", "OU"},
  };
  for (const auto& c : cases) {
    const CompetitiveTier tier(c.format);
    EXPECT_TRUE(tier.isRankedTier()) << c.format;
    EXPECT_EQ(tier, CompetitiveTier::tier(c.name)) << c.format;
    EXPECT_EQ(tier.badgeLabel(), c.name) << c.format;
  }
}

TEST(CompetitiveTier, OtherFormatsAreInGameSets)
{
  for (const char* format : {"Doubles OU", "in-game", "", "   ", "o u", "OUx", "VGC"}) {
    const CompetitiveTier tier(format);
    EXPECT_FALSE(tier.isRankedTier()) << format;
    EXPECT_EQ(tier, CompetitiveTier::inGameSet()) << format;
    EXPECT_EQ(tier.badgeLabel(), "In-Game Set") << format;
  }
}

TEST(CompetitiveTier, EqualityAndHashCoverTheName)
{
  EXPECT_EQ(CompetitiveTier("OU"), CompetitiveTier::tier("OU"));
  EXPECT_NE(CompetitiveTier("OU"), CompetitiveTier::tier("UU"));
  EXPECT_NE(CompetitiveTier("OU"), CompetitiveTier::inGameSet());
  const std::unordered_set<CompetitiveTier> set = {CompetitiveTier("ou"), CompetitiveTier("OU"),
                                                   CompetitiveTier("uu"), CompetitiveTier("")};
  EXPECT_EQ(set.size(), 3u);
}

} // namespace
