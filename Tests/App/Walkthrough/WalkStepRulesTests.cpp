#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "OstrelTolv/Design/AdaptiveGridLayout.h"
#include "OstrelTolv/Walkthrough/WalkShortTitle.h"
#include "OstrelTolv/Walkthrough/WalkStepBlocks.h"
#include "OstrelTolv/Walkthrough/WalkStepKind.h"
#include "WalkthroughViewSupport.h"

namespace {

using ostrel::WalkStepKind;
using quarn::WalkthroughSignal;

TEST(WalkStepKindRule, SignalsFirstThenTitleKeywords)
{
  struct Case {
    std::string title;
    std::vector<WalkthroughSignal> stepSignals;
    WalkStepKind kind;
  };
  const std::vector<Case> cases{
      {"Pick up a gift", {}, WalkStepKind::catchMon},
      {"Meet the Catcher", {}, WalkStepKind::catchMon},
      {"Walk to the gym", {WalkthroughSignal::badge(1)}, WalkStepKind::battle},
      {"Catch Ralts", {WalkthroughSignal::storyFlag(3), WalkthroughSignal::keyItem(5)}, WalkStepKind::item},
      {"Surf to the island", {WalkthroughSignal::speciesCaught(25)}, WalkStepKind::catchMon},
      {"Beat the RIVAL", {}, WalkStepKind::battle},
      {"Get the Old Rod", {}, WalkStepKind::item},
      {"Head north", {}, WalkStepKind::travel},
      {"Talk to Mom", {WalkthroughSignal::storyFlag(1)}, WalkStepKind::story},
      {"Obtain the Pok\u00E9mon egg", {}, WalkStepKind::catchMon},
  };
  for (const auto& c : cases) {
    quarn::WalkthroughStep step = ostrel::test::step(1, c.title);
    EXPECT_EQ(ostrel::WalkStepKinds::of(step, c.stepSignals), c.kind) << c.title;
  }
}

TEST(WalkShortTitleRule, SeparatorsThenLength)
{
  using ostrel::WalkShortTitle::of;
  EXPECT_EQ(of(QStringLiteral("Misty: Cerulean Gym")), QStringLiteral("Misty"));
  EXPECT_EQ(of(QStringLiteral("Brock — Pewter: Gym")), QStringLiteral("Brock"));
  EXPECT_EQ(of(QStringLiteral(": Leading colon - Tail")), QStringLiteral(": Leading colon"));
  EXPECT_EQ(of(QStringLiteral("1234567890123456789012")), QStringLiteral("1234567890123456789012"));
  EXPECT_EQ(of(QStringLiteral("12345678901234567890123")), QStringLiteral("12345678901234567890…"));
  EXPECT_EQ(of(QStringLiteral("Route 119 and the weather  lab")), QStringLiteral("Route 119 and the we…"));
  // Combining marks count with their letter.
  EXPECT_EQ(ostrel::WalkShortTitle::graphemeCount(QStringLiteral("Pok\u0065\u0301mon")), 7);
}

TEST(AdaptiveGridLayoutRule, ColumnsFitTheMinimumWidth)
{
  EXPECT_EQ(ostrel::adaptiveGridColumns(100, 230, 8), 1);
  EXPECT_EQ(ostrel::adaptiveGridColumns(468, 230, 8), 2);
  EXPECT_EQ(ostrel::adaptiveGridColumns(467, 230, 8), 1);
  EXPECT_EQ(ostrel::adaptiveGridColumns(1000, 230, 8), 4);
}

} // namespace

namespace {

TEST(WalkStepTextRule, RequirementAndRewardTexts)
{
  using quarn::RequirementKind;
  const auto itemName = [](std::int64_t id) { return QStringLiteral("Item %1").arg(id); };
  const auto requirement = [&](RequirementKind kind, std::int64_t n) {
    return ostrel::WalkStepText::requirementText(quarn::Requirement{kind, n, std::nullopt, 0}, itemName);
  };
  EXPECT_EQ(requirement(RequirementKind::hm, 3), QStringLiteral("HM03 obtained"));
  EXPECT_EQ(requirement(RequirementKind::hm, 10), QStringLiteral("HM010 obtained"));
  EXPECT_EQ(requirement(RequirementKind::money, 3000), QStringLiteral("At least ₽3000"));
  EXPECT_EQ(requirement(RequirementKind::level, 30), QStringLiteral("Reach level 30"));
  EXPECT_EQ(requirement(RequirementKind::versionExclusive, 0), QStringLiteral("Version Exclusive"));
  EXPECT_EQ(requirement(RequirementKind::item, 4), QStringLiteral("Carry Item 4"));
  EXPECT_EQ(requirement(RequirementKind::badge, 5), QStringLiteral("Badge 5 earned"));
  EXPECT_EQ(requirement(RequirementKind::storyFlag, 318), QStringLiteral("Story progress reached"));
  EXPECT_EQ(requirement(RequirementKind::storyFlagUnset, 318), QStringLiteral("Story progress not yet reached"));
  EXPECT_EQ(requirement(RequirementKind::safariArea, 11),
            QStringLiteral("The Safari Zone's layout holds the Desert"));
  EXPECT_EQ(requirement(RequirementKind::safariArea, 4),
            QStringLiteral("The Safari Zone's layout holds the Rocky Beach"));

  const auto reward = [&](const std::string& kind, std::int64_t ref, const std::string& label = {}) {
    return ostrel::WalkStepText::rewardLabel(quarn::WalkthroughReward{kind, ref, label}, itemName);
  };
  EXPECT_EQ(reward("tm", 5), QStringLiteral("TM5"));
  EXPECT_EQ(reward("badge", 3), QStringLiteral("Badge 3"));
  EXPECT_EQ(reward("item", 7), QStringLiteral("Item 7"));
  EXPECT_EQ(reward("species", 25), QStringLiteral("Species"));
  EXPECT_EQ(reward("tm", 5, "TM05 Roar"), QStringLiteral("TM05 Roar"));
  EXPECT_EQ(ostrel::WalkStepText::rewardKindLabel("species"), QStringLiteral("Pokémon"));
  EXPECT_EQ(ostrel::WalkStepText::rewardKindLabel("contest_ribbon"), QStringLiteral("Contest Ribbon"));
}

} // namespace
