#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>

#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/Tolv/TolvText.h"
#include "OstrelTolv/Walkthrough/WalkCoachCard.h"
#include "OstrelTolv/Walkthrough/WalkWidgets.h"

namespace {

using namespace ostrel;

CoachChallenge challenge(std::optional<MatchupThreat> headline, std::int64_t extra, std::int64_t party,
                         std::optional<std::int64_t> average = std::nullopt, std::int64_t peak = 0)
{
  return {"Next Gym", "Roxanne", headline, extra, party, average, peak};
}

QLabel* label(const QWidget& root, const QString& name)
{
  return root.findChild<QLabel*>(name);
}

TEST(CoachNextUpCard, ColumnsVerdictsAndLevelLine)
{
  const MatchupThreat four{"Paras", "Charmander", quarn::MoveType::fire, 4};
  const MatchupThreat two{"Pikachu", "Geodude", quarn::MoveType::ground, 2};
  const CatchPick pick{25, "Pikachu", "Route 102"};
  struct Case {
    const char* what;
    CoachSummary summary;
    int dividers;
    const char* present; // an object name that must be there
    QString text;        // its text, when not empty
  };
  const WalkthroughNextObjective objective{"Rustboro City", "Beat Roxanne"};
  const Case cases[] = {
      {"objective only",
       {objective, std::nullopt, {}},
       0,
       "walkCoach.stepTitle",
       QStringLiteral("Beat Roxanne")},
      {"picks only", {std::nullopt, std::nullopt, {pick}}, 1, "walkCoach.catch", {}},
      {"singular",
       {objective, challenge(four, 1, 3), {}},
       1,
       "walkCoach.moreThreats",
       QStringLiteral("+1 more weak matchup")},
      {"plural",
       {objective, challenge(two, 2, 3), {pick}},
       2,
       "walkCoach.moreThreats",
       QStringLiteral("+2 more weak matchups")},
      {"no party",
       {std::nullopt, challenge(std::nullopt, 0, 0), {}},
       1,
       "walkCoach.noParty",
       QStringLiteral("Bring a party to compare type matchups.")},
      {"no weakness",
       {std::nullopt, challenge(std::nullopt, 0, 3, 20, 15), {}},
       1,
       "walkCoach.noWeakness",
       QStringLiteral("Your team isn’t weak to Roxanne’s types.")},
      {"level line",
       {std::nullopt, challenge(std::nullopt, 0, 3, 14, 15), {}},
       1,
       "walkCoach.levelLine",
       QStringLiteral("Party averages Lv 14 · Roxanne peaks at Lv 15")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CoachNextUpCard card(c.summary, {});
    EXPECT_EQ(card.findChildren<QWidget*>(QStringLiteral("walkCoach.divider")).size(),
              static_cast<qsizetype>(c.dividers));
    auto* present = card.findChild<QWidget*>(QString::fromLatin1(c.present));
    ASSERT_NE(present, nullptr);
    if (!c.text.isEmpty()) {
      EXPECT_EQ(static_cast<QLabel*>(present)->text(), c.text);
    }
  }
  EXPECT_EQ(threatColor(four), tolv::statusRed());
  EXPECT_EQ(threatColor(two), coachOrange());
  EXPECT_EQ(levelLineColor(14, 15), mix(coachOrange(), Qt::white, 0.35));
  EXPECT_EQ(levelLineColor(15, 15), mix(tolv::statusGreen(), Qt::white, 0.35));
  CoachNextUpCard levels({std::nullopt, challenge(std::nullopt, 0, 3, 14, 15), {}}, {});
  EXPECT_EQ(label(levels, QStringLiteral("walkCoach.levelLine"))->palette().color(QPalette::WindowText),
            levelLineColor(14, 15));
  CoachNextUpCard noPeak({std::nullopt, challenge(std::nullopt, 0, 3, 14, 0), {}}, {});
  EXPECT_EQ(label(noPeak, QStringLiteral("walkCoach.levelLine")), nullptr);
  CoachNextUpCard none({std::nullopt, challenge(std::nullopt, 0, 3), {}}, {});
  EXPECT_EQ(label(none, QStringLiteral("walkCoach.moreThreats")), nullptr);
}

TEST(CoachNextUpCard, PicksAndRouteSpritesOpenTheDozoduz)
{
  std::vector<int> opened;
  const auto open = [&opened](int key) { opened.push_back(key); };
  CoachNextUpCard card({std::nullopt, std::nullopt, {{7, "#007", "Route 104"}}}, open);
  auto* pick = card.findChild<QAbstractButton*>(QStringLiteral("walkCoach.pick"));
  EXPECT_EQ(pick->toolTip(), walkTooltip(QStringLiteral("View #007 in the Dozoduz")));
  pick->click();

  MissedRoute six{1, "Route 101", {1, 2, 3, 4, 5, 6}, 80};
  MissedRoute nine{2, "Route 102", {25, 2, 3, 4, 5, 6, 7, 8, 9}, 70};
  WalkthroughRoutesFooter footer({six, nine}, open, 6);
  const auto tiles = footer.findChildren<QWidget*>(QStringLiteral("walkRoutes.route"));
  ASSERT_EQ(tiles.size(), 2);
  EXPECT_EQ(tiles[0]->findChild<QLabel*>(QStringLiteral("walkRoutes.more")), nullptr);
  EXPECT_EQ(tiles[1]->findChildren<QAbstractButton*>(QStringLiteral("walkRoutes.sprite")).size(), 6);
  EXPECT_EQ(tiles[1]->findChild<QLabel*>(QStringLiteral("walkRoutes.more"))->text(), QStringLiteral("+3"));
  auto* first = tiles[1]->findChild<QAbstractButton*>(QStringLiteral("walkRoutes.sprite"));
  EXPECT_EQ(first->toolTip(), walkTooltip(QStringLiteral("View #025 in the Dozoduz")));
  first->click();
  EXPECT_EQ(footer.findChild<QLabel*>(QStringLiteral("walkRoutes.count"))->text(), QStringLiteral("2"));
  EXPECT_EQ(opened, (std::vector<int>{7, 25}));
}

} // namespace
