// The Generation III records panels and the pieces of the other generations' pages, fed by value.
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include <QLabel>
#include <QLocale>

#include "App/Document/Gen3DocumentFixture.h"
#include "App/Records/RecordsViewSupport.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Records/Gen3RecordPanels.h"
#include "OstrelTolv/Records/Gen3SaveReadings.h"
#include "OstrelTolv/Records/RecordComponents.h"
#include "Records/RecordsTestSupport.h"

using namespace ostrel::records;
using quarn::GameVersion;
using quarn::TrainerRecords;
using recfix::str;
using recfix::texts;

namespace {

TrainerRecords::Achievement achievement(std::string key, std::int64_t value, std::vector<std::int64_t> tiers)
{
  TrainerRecords::Achievement a;
  a.key = key;
  a.title = "Title " + key;
  a.unit = "things";
  a.value = value;
  a.tiers = std::move(tiers);
  return a;
}

TrainerRecords::Star star(std::int64_t index, bool earned, bool determinable)
{
  return {index, "Star " + std::to_string(index), earned, determinable, "Do thing " + std::to_string(index)};
}

TrainerRecords::StatValue stat(std::int64_t id, bool novelty, std::int64_t value)
{
  return {quarn::GameStatInfo(id, "Stat " + std::to_string(id), "You did it %@ times.", novelty), value};
}

quarn::HallOfFameMember member(std::int64_t species, std::int64_t level, std::string nickname = {})
{
  return {species, level, std::move(nickname), 0, 0};
}

class RecordPanelsTest : public ::testing::Test {
protected:
  void SetUp() override { g3fix::installGameData(); }
};

} // namespace

TEST_F(RecordPanelsTest, HallOfFameCardsNewestFirstWithSpeciesNamesForUnnamedMembers)
{
  const std::vector<quarn::HallOfFameEntry> entries{
      {3, {member(g3fix::pikachu, 100, "SPARKY"), member(g3fix::bulbasaur, 42)}},
      {2, {member(g3fix::unknownSpecies, 7)}},
      {1, {member(g3fix::magnemite, 30)}}};
  HallOfFamePanel panel(entries);
  EXPECT_EQ(recfix::namesStartingWith(&panel, QStringLiteral("records.hof.win")),
            (QStringList{"records.hof.win3", "records.hof.win2", "records.hof.win1"}));
  EXPECT_EQ(texts(&panel, QStringLiteral("title")), (QStringList{"Win #3", "Win #2", "Win #1"}));
  EXPECT_EQ(texts(&panel, QStringLiteral("name")), (QStringList{"SPARKY", "Bulbasaur", "#999", "Magnemite"}));
  EXPECT_TRUE(recfix::allTexts(&panel).contains(QStringLiteral("Lv. 100")));
  // A species the game data lacks has no sprite; the others have one each.
  const auto* unknownCard = panel.findChild<QWidget*>(QStringLiteral("records.hof.win2"));
  ASSERT_NE(unknownCard, nullptr);
  EXPECT_EQ(unknownCard->findChild<QWidget*>(QStringLiteral("sprite")), nullptr);
  EXPECT_EQ(panel.findChildren<QWidget*>(QStringLiteral("sprite")).size(), 3);

  HallOfFamePanel empty({});
  EXPECT_TRUE(
      recfix::allTexts(&empty).contains(QStringLiteral("No Hall of Fame teams stored in this save file.")));
}

TEST_F(RecordPanelsTest, StarStripFillsFromTheLeftAndRowsTellTheirState)
{
  TrainerRecords records;
  records.stars = {star(1, false, true), star(2, false, false), star(3, true, true)};
  TrainerCardPanel panel(records);
  EXPECT_EQ(recfix::namesStartingWith(&panel, QStringLiteral("strip.")),
            (QStringList{"strip.filled", "strip.empty", "strip.empty"}));
  EXPECT_EQ(texts(&panel, QStringLiteral("count")), QStringList{"1 of 3 stars"});
  EXPECT_EQ(recfix::namesStartingWith(&panel, QStringLiteral("state.")),
            (QStringList{"state.open", "state.unknown", "state.earned"}));
  EXPECT_EQ(texts(&panel, QStringLiteral("criterion")),
            (QStringList{"Do thing 1", "Do thing 2 · can’t be read from a save", "Do thing 3"}));
  // Only the earned star carries the badge.
  const auto badges = panel.findChildren<QLabel*>(QStringLiteral("earned"));
  ASSERT_EQ(badges.size(), 1);
  EXPECT_EQ(badges.front()->parentWidget()->objectName(), QStringLiteral("star3"));

  TrainerCardPanel none{TrainerRecords{}};
  EXPECT_EQ(texts(&none, QStringLiteral("count")), QStringList{"0 of 0 stars"});
}

TEST_F(RecordPanelsTest, AchievementWallOrdersCompleteThenTierThenValueStably)
{
  const auto a = achievement("a", 10, {5, 10});                // complete
  const auto b = achievement("b", 900, {100, 500, 2000});      // tier 2
  const auto c = achievement("c", 950, {100, 500, 900, 5000}); // tier 3
  const auto d1 = achievement("d1", 5, {10});
  const auto d2 = achievement("d2", 5, {10});
  const auto keys = [](const std::vector<TrainerRecords::Achievement>& list) {
    std::vector<std::string> out;
    for (const auto& x : list)
      out.push_back(x.key);
    return out;
  };
  EXPECT_EQ(keys(AchievementWall::ordered({d1, b, c, a, d2})),
            (std::vector<std::string>{"a", "c", "b", "d1", "d2"}));

  AchievementWall wall({b, a, c, achievement("none", 3, {})});
  EXPECT_EQ(recfix::namesStartingWith(&wall, QStringLiteral("achievement.")),
            (QStringList{"achievement.a", "achievement.c", "achievement.b", "achievement.none"}));
  EXPECT_EQ(texts(&wall, QStringLiteral("next")), (QStringList{"MAX", "next 5,000", "next 2,000", "MAX"}));
  const auto* complete = wall.findChild<ostrel::BronzeTile*>(QStringLiteral("achievement.a"));
  const auto* open = wall.findChild<ostrel::BronzeTile*>(QStringLiteral("achievement.c"));
  ASSERT_TRUE(complete && open);
  EXPECT_TRUE(complete->isSelected());
  EXPECT_FALSE(open->isSelected());
  EXPECT_EQ(open->findChild<PipRow*>(QStringLiteral("pips"))->lit(),
            (std::vector<bool>{true, true, true, false}));
}

// Every tile writes its value with digit grouping and its unit after it, money included.
TEST_F(RecordPanelsTest, TilesWriteTheGroupedValueThenTheUnit)
{
  auto tycoon = achievement("tycoon", 3000, {100000});
  tycoon.unit = "\u20BD";
  auto walker = achievement("walker", 1234567, {10000000});
  walker.unit = "steps";
  AchievementWall wall({tycoon, walker});
  EXPECT_EQ(texts(&wall, QStringLiteral("value")),
            (QStringList{QLocale().toString(1234567), QLocale().toString(3000)}));
  EXPECT_EQ(texts(&wall, QStringLiteral("unit")), (QStringList{"steps", "\u20BD"}));
}

TEST_F(RecordPanelsTest, FrontierTilesShowGoldSilverOrNothing)
{
  const std::vector<TrainerRecords::FrontierSymbol> symbols{
      {"Battle Tower", "Ability Symbol", true, true},
      {"Battle Dome", "Tactics Symbol", true, false},
      {"Battle Palace", "Spirits Symbol", false, false}};
  FrontierPanel panel(symbols);
  EXPECT_EQ(texts(&panel, QStringLiteral("level")), (QStringList{"GOLD", "SILVER", "—"}));
  EXPECT_TRUE(panel.findChild<ostrel::BronzeTile*>(QStringLiteral("frontier.Battle Tower"))->isSelected());
  EXPECT_FALSE(panel.findChild<ostrel::BronzeTile*>(QStringLiteral("frontier.Battle Dome"))->isSelected());
}

TEST_F(RecordPanelsTest, StatisticsGridKeepsZerosAndFunFactsListOnlyPositiveNovelties)
{
  const std::vector<TrainerRecords::StatValue> stats{stat(10, false, 3), stat(11, false, 0),
                                                     stat(12, true, 0), stat(13, true, 12345)};
  LifetimeStatsPanel panel(stats);
  EXPECT_EQ(recfix::namesStartingWith(&panel, QStringLiteral("stat")), (QStringList{"stat10", "stat11"}));
  EXPECT_EQ(texts(&panel, QStringLiteral("value")), (QStringList{"3", "0"}));
  EXPECT_EQ(texts(&panel, QStringLiteral("fact")), QStringList{"You did it 12,345 times."});

  LifetimeStatsPanel quiet({stat(10, false, 3), stat(12, true, 0)});
  EXPECT_EQ(quiet.findChild<QWidget*>(QStringLiteral("funFacts")), nullptr);
  EXPECT_FALSE(recfix::allTexts(&quiet).contains(QStringLiteral("FUN FACTS")));
}

TEST_F(RecordPanelsTest, MinigameRowsPerFamily)
{
  using Rows = std::vector<std::pair<QString, QString>>;
  MinigameReadings jumpOnly;
  jumpOnly.pokemonJump.bestScore = 1200;
  MinigameReadings tower;
  tower.trainerTower = {{0, 754, 0}, {1, 215998, 3}, {2, 0, 4}, {3, 215999, 8}};
  MinigameReadings crush;
  crush.berryCrush.pressingSpeeds = {0, 35, 0, 41};
  MinigameReadings link;
  link.linkBattles = {{0, "", 1, 1200, 3, 0}, {2, "MAY", 2, 4, 5, 6}};
  link.frontierStreaks = quarn::FrontierStreakSummary{0, 0, 15};
  MinigameReadings streaksOnly;
  streaksOnly.frontierStreaks = quarn::FrontierStreakSummary{0, 0, 0};

  struct Case {
    const char* name;
    MinigameReadings readings;
    GameVersion version;
    Rows rows;
  };
  const std::vector<Case> cases{
      {"nothing on FireRed", {}, GameVersion::fireRed, {}},
      {"FireRed coins 0 beside a record",
       jumpOnly,
       GameVersion::fireRed,
       {{"Game Corner coins", "0"}, {"Pokémon Jump best", "1,200"}}},
      {"Emerald without coins", jumpOnly, GameVersion::emerald, {{"Pokémon Jump best", "1,200"}}},
      {"tower times from frames",
       tower,
       GameVersion::leafGreen,
       {{"Game Corner coins", "0"}, {"Open Mode", "0:12"}, {"Open Mode (Hard)", "Floor 3 · 59:59"}}},
      {"crush speeds",
       crush,
       GameVersion::emerald,
       {{"Berry Crush powder", "0"}, {"Berry Crush speeds", "3P: 35 · 5P: 41"}}},
      {"link tallies ungrouped",
       link,
       GameVersion::emerald,
       {{"Link vs ???", "W 1200 · L 3 · D 0"},
        {"Link vs MAY", "W 4 · L 5 · D 6"},
        {"Battle Tower streaks", "Lv50 0 · Open 0"},
        {"Battle Points", "15"}}},
      {"all-zero frontier summary", streaksOnly, GameVersion::emerald, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MinigameRecordsPanel::rows(c.readings, c.version), c.rows);
  }
  MinigameRecordsPanel empty({}, GameVersion::fireRed);
  EXPECT_EQ(empty.objectName(), QStringLiteral("records.minigames"));
  ASSERT_NE(empty.findChild<QLabel*>(QStringLiteral("empty")), nullptr);
  EXPECT_TRUE(empty.findChildren<QWidget*>(QStringLiteral("row")).isEmpty());
}

TEST_F(RecordPanelsTest, MinigameReadingsFromBuilderSaves)
{
  using namespace quarn::test::records;
  // Pokémon Jump's best score sits 12 bytes into its record in section 0.
  const std::vector<std::pair<quarn::GameVariant, std::size_t>> places{
      {quarn::GameVariant::fireRedLeafGreen, 0xB00}, {quarn::GameVariant::emerald, 0x1FC}};
  for (const auto& [variant, jumpAt] : places) {
    SCOPED_TRACE(name(variant));
    quarn::test::Gen3ImageBuilder builder = blankImage(variant);
    section0U32(builder, jumpAt + 12, 300);
    const auto readings = Gen3SaveReadings::read(load(builder));
    const bool kanto = variant == quarn::GameVariant::fireRedLeafGreen;
    const auto rows =
        MinigameRecordsPanel::rows(readings.minigames, kanto ? GameVersion::fireRed : GameVersion::emerald);
    ASSERT_EQ(rows.size(), kanto ? 2u : 1u);
    EXPECT_EQ(rows.back(), std::make_pair(QStringLiteral("Pokémon Jump best"), QStringLiteral("300")));
    if (kanto) {
      EXPECT_EQ(rows.front(), std::make_pair(QStringLiteral("Game Corner coins"), QStringLiteral("0")));
    }
  }
}

TEST_F(RecordPanelsTest, ContestMuseumCardsAndEmptyCard)
{
  const std::vector<quarn::ContestWinnerRecord> winners{{0, g3fix::pikachu, 2, 3, "", "MAY"},
                                                        {4, g3fix::unknownSpecies, 7, 0, "ZAP", ""}};
  ContestMuseumPanel panel(winners);
  EXPECT_EQ(panel.objectName(), QStringLiteral("records.contestMuseum"));
  EXPECT_EQ(recfix::namesStartingWith(&panel, QStringLiteral("records.contestMuseum.winner")),
            (QStringList{"records.contestMuseum.winner0", "records.contestMuseum.winner4"}));
  EXPECT_EQ(texts(&panel, QStringLiteral("name")), (QStringList{"Pikachu", "ZAP"}));
  EXPECT_EQ(texts(&panel, QStringLiteral("category")), (QStringList{"Cute · Master", "Contest"}));
  EXPECT_EQ(ContestMuseumPanel::categoryLabel(0), QStringLiteral("Cool · Master"));
  EXPECT_EQ(ContestMuseumPanel::categoryLabel(-1), QStringLiteral("Contest"));

  ContestMuseumPanel empty({});
  EXPECT_TRUE(recfix::allTexts(&empty).contains(QStringLiteral(
      "No contest portraits hang in Lilycove Museum yet — win a Master Rank contest to see one here.")));
}

TEST_F(RecordPanelsTest, RibbonLineGroupsTheCount)
{
  RibbonsCollectedLine line(1500);
  EXPECT_EQ(line.objectName(), QStringLiteral("records.ribbonsCollected"));
  EXPECT_EQ(texts(&line, QStringLiteral("text")), QStringList{"Ribbons collected: 1,500"});
}

// --- Pieces of the generation pages ---------------------------------------------------------------------

TEST(RecordComponents, ProgressBarClampsTheFillNotTheText)
{
  struct Case {
    std::int64_t value, total;
    double fraction;
    const char* text;
  };
  for (const Case& c : std::vector<Case>{
           {7, 5, 1.0, "7 / 5"}, {0, 151, 0.0, "0 / 151"}, {150, 151, 150.0 / 151, "150 / 151"}}) {
    RecordProgressBar bar(QStringLiteral("Owned"), c.value, c.total);
    EXPECT_DOUBLE_EQ(bar.fraction(), c.fraction) << c.text;
    EXPECT_EQ(texts(&bar, QStringLiteral("count")), QStringList{c.text});
  }
}

TEST(RecordComponents, BadgePipsOneOrTwoGroups)
{
  const auto lit = [](const QWidget* row, const char* group) {
    const auto* pips = row->findChild<PipRow*>(QString::fromUtf8(group));
    return pips ? pips->lit() : std::vector<bool>{};
  };
  std::unique_ptr<QWidget> two(badgePips(0xFF, std::uint8_t{0x05}));
  EXPECT_EQ(lit(two.get(), "pips0"), std::vector<bool>(8, true));
  EXPECT_EQ(lit(two.get(), "pips1"),
            (std::vector<bool>{true, false, true, false, false, false, false, false}));
  EXPECT_EQ(texts(two.get(), QStringLiteral("caption")), QStringList{"Johto + Kanto"});

  std::unique_ptr<QWidget> one(badgePips(0x80, std::nullopt));
  EXPECT_EQ(lit(one.get(), "pips0"),
            (std::vector<bool>{false, false, false, false, false, false, false, true}));
  EXPECT_EQ(one->findChild<PipRow*>(QStringLiteral("pips1")), nullptr);
  EXPECT_TRUE(texts(one.get(), QStringLiteral("caption")).isEmpty());
}

TEST(RecordComponents, TextsOfIDsHeaderAndMilestones)
{
  EXPECT_EQ(paddedID(7), QStringLiteral("00007"));
  EXPECT_EQ(headerTrainerText({}, 7), QStringLiteral("Trainer 7"));
  EXPECT_EQ(headerTrainerText(QStringLiteral("RED"), 7), QStringLiteral("RED"));
  EXPECT_EQ(moneyText(999999), QStringLiteral("₽999,999"));
  EXPECT_EQ(clockText(300, 5, 9), QStringLiteral("300:05:09"));

  for (const bool done : {true, false}) {
    std::unique_ptr<QWidget> row(
        milestoneRow(QStringLiteral("Pokédex completed"), done, QStringLiteral("151 owned")));
    EXPECT_EQ(row->objectName(), done ? QStringLiteral("milestone.done") : QStringLiteral("milestone.open"));
    EXPECT_EQ(texts(row.get(), QStringLiteral("detail")), QStringList{"151 owned"});
  }
}

TEST(RecordComponents, ShrinkingLabelStepsDownBeforeEliding)
{
  ShrinkingLabel label(QStringLiteral("A rather long trainer value"),
                       ostrel::tolv::font(14, QFont::DemiBold, true), Qt::white, 0.7);
  label.resize(label.sizeHint());
  EXPECT_DOUBLE_EQ(label.fittedPixelSize(), 14);
  label.resize(label.sizeHint().width() * 85 / 100, label.height());
  EXPECT_LT(label.fittedPixelSize(), 14);
  EXPECT_GE(label.fittedPixelSize(), 10);
  label.resize(10, label.height());
  EXPECT_DOUBLE_EQ(label.fittedPixelSize(), 10); // 70 % of 14, then elided
}

TEST(RecordComponents, AdaptiveColumnsFollowTheWidth)
{
  EXPECT_EQ(ostrel::adaptiveGridColumns(100, 140, 8), 1);
  EXPECT_EQ(ostrel::adaptiveGridColumns(288, 140, 8), 2);
  EXPECT_EQ(ostrel::adaptiveGridColumns(287, 140, 8), 1);
  EXPECT_EQ(ostrel::adaptiveGridColumns(1000, 230, 10), 4);
}
