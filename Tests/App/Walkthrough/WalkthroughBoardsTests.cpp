#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>

#include "OstrelTolv/Design/BronzeChrome.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/Tolv/TolvText.h"
#include "OstrelTolv/Design/TypeStyle.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "OstrelTolv/Walkthrough/WalkJourneyBar.h"
#include "OstrelTolv/Walkthrough/WalkWidgets.h"
#include "OstrelTolv/Walkthrough/WalkthroughGymsBoard.h"
#include "OstrelTolv/Walkthrough/WalkthroughLegendariesBoard.h"
#include "Support/FakeDozoduzStore.h"
#include "Support/FakeGameDataStore.h"
#include "WalkthroughViewSupport.h"

namespace {

using namespace ostrel;
using quarn::GameVersion;

quarn::GymTeam team(std::int64_t ord, const std::string& leader, const std::string& bracket, bool rematch,
                    std::vector<quarn::TeamMember> members = {})
{
  quarn::GymTeam t;
  t.ord = ord;
  t.leader = leader;
  t.bracket = bracket;
  t.rematch = rematch;
  t.members = std::move(members);
  return t;
}

template <typename T = QWidget> std::vector<T*> named(const QWidget& root, const QString& name)
{
  std::vector<T*> found;
  for (T* child : root.findChildren<T*>(name))
    if (child->isVisibleTo(&root))
      found.push_back(child);
  return found;
}

// A gyms board over a fake store with rematches; move 85 is Thunderbolt.
struct GymsBoardTest : ::testing::Test {
  quarn::test::FakeDozoduzStore store;
  WalkthroughGymsBoard board;

  static void SetUpTestSuite()
  {
    auto data = std::make_shared<quarn::test::FakeGameDataStore>();
    quarn::MoveInfo thunderbolt;
    thunderbolt.id = 85;
    thunderbolt.name = "Thunderbolt";
    thunderbolt.type = quarn::MoveType::electric;
    data->moves[85] = thunderbolt;
    GameDataService::installShared(std::make_unique<GameDataService>(data));
  }

  void SetUp() override
  {
    store.gymTeamLists[GameVersion::emerald] = {
        team(1, "Roxanne", "gym", false, {{25, 15, {85, 33}}, {999, 14, {}}}),
        team(1, "Sidney", "elite_four", false),
        team(1, "Sidney", "elite_four", true),
        team(5, "Wallace", "champion", false),
    };
    quarn::TolvLocation city;
    city.locationID = 7;
    city.name = "Rustboro City";
    quarn::TolvLocation gym = city;
    gym.name = "Rustboro Gym";
    store.locationLists[GameVersion::emerald] = {city, gym};
    store.gymTeamLists[GameVersion::emerald][0].locationID = 7;
    board.resize(1000, 700);
  }

  QString leagueHeader() const
  {
    return board.findChild<BronzeSectionHeader*>(QStringLiteral("walkGyms.leagueHeader"))->text();
  }
};

TEST_F(GymsBoardTest, RematchToggleRetitlesAndSwapsTheLeague)
{
  board.setContext(GameVersion::emerald, std::nullopt, &store);
  EXPECT_EQ(leagueHeader(), QStringLiteral("ELITE FOUR & CHAMPION"));
  EXPECT_EQ(named(board, QStringLiteral("walkGyms.card.5")).size(), 1U);
  board.findChild<QAbstractButton*>(QStringLiteral("walkGyms.rematch"))->click();
  QCoreApplication::processEvents();
  EXPECT_TRUE(board.showRematch());
  EXPECT_EQ(leagueHeader(), QStringLiteral("ELITE FOUR & CHAMPION — REMATCH"));
  // Only the rematch Sidney is left in the league; Roxanne's first battle stays.
  EXPECT_EQ(named(board, QStringLiteral("walkGyms.card.5")).size(), 0U);
  EXPECT_EQ(named(board, QStringLiteral("walkGyms.card.1")).size(), 2U);

  // Without rematches there is no toggle.
  store.gymTeamLists[GameVersion::ruby] = {team(1, "Roxanne", "gym", false)};
  board.setContext(GameVersion::ruby, std::nullopt, &store);
  EXPECT_TRUE(named(board, QStringLiteral("walkGyms.rematchToggle")).empty());
}

TEST_F(GymsBoardTest, MemberTilesNameSpeciesLevelsAndMoves)
{
  store.internalIDs[{GameVersion::emerald, 25, "base"}] = 25;
  board.setContext(GameVersion::emerald, std::nullopt, &store);
  const auto members = named(board, QStringLiteral("walkGyms.member"));
  ASSERT_EQ(members.size(), 2U);
  const auto chips = named<GymMoveChip>(*members[0], QStringLiteral("walkGyms.move"));
  ASSERT_EQ(chips.size(), 2U);
  EXPECT_EQ(chips[0]->text(), QStringLiteral("Thunderbolt"));
  EXPECT_EQ(chips[0]->tint(), tint(quarn::MoveType::electric));
  EXPECT_EQ(chips[1]->tint(), tint(quarn::MoveType::normal)); // unknown move
  EXPECT_TRUE(named(*members[1], QStringLiteral("walkGyms.move")).empty());
  EXPECT_EQ(members[0]->findChild<QLabel*>(QStringLiteral("walkGyms.memberLevel"))->text(),
            QStringLiteral("Lv 15"));
  EXPECT_EQ(members[1]->findChild<QLabel*>(QStringLiteral("walkGyms.memberName"))->text(),
            QStringLiteral("#999"));
  EXPECT_EQ(board.findChild<QLabel*>(QStringLiteral("walkGyms.locationName"))->text(),
            QStringLiteral("Rustboro City"));
}

// Generation V's rosters name their Pokémon from the encyclopedia, never by number.
TEST_F(GymsBoardTest, GenerationFiveMembersAreNamed)
{
  store.gymTeamLists[GameVersion::black] = {team(1, "Cilan", "gym", false, {{506, 12, {}}})};
  quarn::DozoduzEntry lillipup;
  lillipup.version = GameVersion::black;
  lillipup.speciesKey = 506;
  lillipup.name = "Lillipup";
  store.addEntry(lillipup);
  board.setContext(GameVersion::black, std::nullopt, &store);
  const auto members = named(board, QStringLiteral("walkGyms.member"));
  ASSERT_EQ(members.size(), 1U);
  EXPECT_EQ(members[0]->findChild<QLabel*>(QStringLiteral("walkGyms.memberName"))->text(),
            QStringLiteral("Lillipup"));
}

TEST_F(GymsBoardTest, ClearedMarksFollowTheSaveWithoutReloading)
{
  board.setContext(GameVersion::emerald, std::nullopt, &store);
  EXPECT_TRUE(named(board, QStringLiteral("walkGyms.cleared")).empty());
  quarn::SaveState state;
  state.badges = 1;
  board.setContext(GameVersion::emerald, state, &store);
  EXPECT_EQ(named(board, QStringLiteral("walkGyms.cleared")).size(), 1U);
  state.postgameComplete = true;
  board.setContext(GameVersion::emerald, state, &store);
  EXPECT_EQ(named(board, QStringLiteral("walkGyms.cleared")).size(), 3U); // Roxanne, Sidney, Wallace
  EXPECT_EQ(board.loads(), 1);
}

TEST_F(GymsBoardTest, EmptyStateWithoutRosters)
{
  board.setContext(GameVersion::crystal, std::nullopt, nullptr);
  auto* empty = board.findChild<QLabel*>(QStringLiteral("walkGyms.empty"));
  EXPECT_TRUE(empty->isVisibleTo(&board));
  EXPECT_EQ(empty->text(), QStringLiteral("No gym rosters for Crystal."));
  EXPECT_TRUE(named(board, QStringLiteral("walkGyms.card.1")).empty());
}

// MARK: Legendaries

LegendaryRow legendary(std::int64_t dex, std::optional<bool> caught,
                       std::optional<LegendaryVerdict> verdict = {}, std::string route = "Static encounter")
{
  LegendaryRow row;
  row.nationalDex = dex;
  row.name = "Mon " + std::to_string(dex);
  row.caught = caught;
  row.verdict = verdict;
  row.routeText = std::move(route);
  return row;
}

struct LegendariesBoardTest : ::testing::Test {
  std::vector<int> opened;
  WalkthroughLegendariesBoard board{[this](int dex) { opened.push_back(dex); }};

  QString subtitle() const { return board.findChild<QLabel*>(QStringLiteral("walkLegend.subtitle"))->text(); }
  QWidget* tile(std::int64_t id) const
  {
    return board.findChild<QWidget*>(QStringLiteral("walkLegend.row.%1").arg(id));
  }
};

TEST_F(LegendariesBoardTest, SubtitleCountsCaughtRowsWithTheRoamer)
{
  std::vector<LegendaryRow> rows;
  for (int i = 0; i < 7; ++i)
    rows.push_back(legendary(144 + i, i < 2));
  LegendaryRow roamer = legendary(244, true);
  roamer.isRoamer = true;
  rows.push_back(roamer);
  board.setRows(GameVersion::fireRed, rows, true);
  EXPECT_EQ(subtitle(), QStringLiteral("3 of 8 caught in Pokémon FireRed."));
  board.setRows(GameVersion::fireRed, rows, false);
  EXPECT_EQ(subtitle(),
            QStringLiteral(
                "8 legendaries to catch in Pokémon FireRed. Open your save to track what you've caught."));
}

TEST_F(LegendariesBoardTest, PillsMarksAndRouteText)
{
  board.setRows(GameVersion::emerald,
                {legendary(380, false, LegendaryVerdict::unmet(2)),
                 legendary(381, true, LegendaryVerdict::unknown(1)),
                 legendary(382, false, LegendaryVerdict::ready()), legendary(383, std::nullopt)},
                true);
  struct Pill {
    std::int64_t dex;
    QString text;
    QColor color;
  };
  for (const auto& [dex, text, color] : {Pill{380, QStringLiteral("2 UNMET"), tolv::statusRed()},
                                         Pill{381, QStringLiteral("1 UNKNOWN"), Palette::bronzeText()},
                                         Pill{382, QStringLiteral("READY"), tolv::statusGreen()}}) {
    auto* pill = tile(dex)->findChild<QLabel*>(QStringLiteral("walkLegend.verdict"));
    ASSERT_NE(pill, nullptr) << dex;
    EXPECT_EQ(pill->text(), text);
    EXPECT_EQ(pill->palette().color(QPalette::WindowText), mix(color, Qt::white, 0.55));
  }
  EXPECT_NE(tile(381)->findChild<QWidget*>(QStringLiteral("walkLegend.caught")), nullptr);
  EXPECT_NE(tile(380)->findChild<QWidget*>(QStringLiteral("walkLegend.notCaught")), nullptr);
  // A save of another game: nothing is known about the catch, so no mark and no pill.
  EXPECT_EQ(tile(383)->findChild<QWidget*>(QStringLiteral("walkLegend.notCaught")), nullptr);
  EXPECT_EQ(tile(383)->findChild<QWidget*>(QStringLiteral("walkLegend.caught")), nullptr);
  EXPECT_EQ(tile(383)->findChild<QWidget*>(QStringLiteral("walkLegend.verdict")), nullptr);
  EXPECT_EQ(tile(380)->findChild<QWidget*>(QStringLiteral("walkLegend.route")), nullptr);

  board.setRows(GameVersion::emerald,
                {legendary(380, std::nullopt, {}, "Sky Pillar, Lv 70"), legendary(381, std::nullopt, {}, "")},
                false);
  EXPECT_EQ(tile(380)->findChild<QLabel*>(QStringLiteral("walkLegend.route"))->text(),
            QStringLiteral("SKY PILLAR, LV 70"));
  EXPECT_EQ(tile(381)->findChild<QLabel*>(QStringLiteral("walkLegend.route")), nullptr);
  EXPECT_EQ(tile(380)->findChild<QWidget*>(QStringLiteral("walkLegend.notCaught")), nullptr);
}

TEST_F(LegendariesBoardTest, HintEventAndTooltips)
{
  LegendaryRow lugia = legendary(249, false);
  lugia.name = "Lugia";
  lugia.locationHint = "Navel Rock";
  lugia.isEvent = true;
  LegendaryRow plain = legendary(250, false);
  plain.locationHint = "";
  LegendaryRow roamer = legendary(245, false);
  roamer.isRoamer = true;
  board.setRows(GameVersion::fireRed, {lugia, plain, roamer}, true);
  EXPECT_EQ(tile(249)->findChild<QLabel*>(QStringLiteral("walkLegend.hint.text"))->text(),
            QStringLiteral("Navel Rock"));
  EXPECT_NE(tile(249)->findChild<QWidget*>(QStringLiteral("walkLegend.event")), nullptr);
  EXPECT_EQ(tile(250)->findChild<QWidget*>(QStringLiteral("walkLegend.hint")), nullptr);
  EXPECT_EQ(tile(250)->findChild<QWidget*>(QStringLiteral("walkLegend.event")), nullptr);
  EXPECT_EQ(tile(249)->toolTip(),
            walkTooltip(QStringLiteral("Open Lugia's full acquisition plan in the Dozoduz")));
  EXPECT_EQ(tile(-1)->toolTip(),
            walkTooltip(QStringLiteral("Open this save's roaming beast in the Dozoduz")));
}

TEST_F(LegendariesBoardTest, ClickReturnAndDefaultActionOpenTheSpecies)
{
  LegendaryRow roamer = legendary(245, false);
  roamer.isRoamer = true;
  board.setRows(GameVersion::fireRed, {legendary(150, false), roamer}, true);
  board.resize(800, 600);
  board.show();
  static_cast<QAbstractButton*>(tile(150))->click();
  QKeyEvent ret(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(tile(-1), &ret);
  EXPECT_TRUE(ret.isAccepted());
  QAccessibleInterface* access = QAccessible::queryAccessibleInterface(tile(150));
  ASSERT_NE(access, nullptr);
  ASSERT_NE(access->actionInterface(), nullptr);
  access->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  // The press action animates the click, which lands after a short timer.
  QElapsedTimer timer;
  timer.start();
  while (opened.size() < 3 && timer.elapsed() < 2000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_EQ(opened, (std::vector<int>{150, 245, 150}));
  EXPECT_EQ(tile(150)->focusPolicy(), Qt::StrongFocus);
}

TEST_F(LegendariesBoardTest, EmptyState)
{
  board.setRows(GameVersion::ruby, {}, true);
  EXPECT_EQ(board.findChild<QLabel*>(QStringLiteral("walkLegend.empty"))->text(),
            QStringLiteral("No legendaries are obtainable in this game."));
  EXPECT_EQ(subtitle(), QStringLiteral("No legendaries are obtainable in Pokémon Ruby."));
}

// MARK: In the walkthrough

using WalkthroughBoardsRootTest = ostrel::test::WalkthroughViewTest;

TEST_F(WalkthroughBoardsRootTest, LensesShowTheBoardsAndRowsAreBuiltOncePerSaveGeneration)
{
  standardSpine();
  openEmerald(0b1);
  sources.encyclopediaStore.gymTeamLists[GameVersion::emerald] = {team(1, "Roxanne", "gym", false)};
  make();
  find<WalkPillButton>(QStringLiteral("walkLens.Gyms"))->click();
  settle();
  EXPECT_TRUE(find(QStringLiteral("walkBoard.gyms"))->isVisibleTo(view.get()));
  EXPECT_EQ(named(*view, QStringLiteral("walkGyms.cleared")).size(), 1U);

  model->toggleLens(WalkLens::legendaries);
  settle();
  EXPECT_TRUE(find(QStringLiteral("walkBoard.legendaries"))->isVisibleTo(view.get()));
  view->refreshView();
  EXPECT_EQ(model->legendaryRowBuilds(), 1);
  ++sources.generation;
  settle();
  view->refreshView();
  EXPECT_EQ(model->legendaryRowBuilds(), 2);
}

} // namespace
