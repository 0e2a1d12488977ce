#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "App/ReferenceBrowsers/ReferenceBrowserTestSupport.h"
#include "OstrelTolv/Design/BronzeChrome.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/Theme.h"
#include "OstrelTolv/Design/TypeStyle.h"
#include "OstrelTolv/ReferenceBrowsers/DozoduzTrainersView.h"
#include "OstrelTolv/ReferenceBrowsers/ReferenceBrowserFrame.h"
#include "OstrelTolv/ReferenceBrowsers/ReferenceBrowserText.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "Support/FakeDozoduzStore.h"
#include "Support/FakeGameDataStore.h"
#include "Support/TestGameDb.h"

namespace {

using ostrel::DozoduzTrainersView;
using ostrel::TrainerListModel;
using ostrel::test::labelTexts;
using quarn::GameVersion;
using quarn::TeamMember;
using quarn::TrainerInfo;

TrainerInfo trainer(std::int64_t id, std::string trainerClass, std::string name,
                    std::vector<TeamMember> members = {},
                    std::optional<std::int64_t> locationID = std::nullopt, bool isDouble = false)
{
  return TrainerInfo(id, std::move(trainerClass), std::move(name), locationID, isDouble, std::move(members));
}

// The generated database as a trainer store; its game data becomes the shared service.
std::shared_ptr<const quarn::DozoduzStore> openGeneratedData(const std::filesystem::path& path)
{
  auto store = std::shared_ptr<const quarn::DozoduzStore>(std::make_unique<quarn::DozoduzSQLiteStore>(path));
  ostrel::GameDataService::installShared(std::make_unique<ostrel::GameDataService>(
      std::shared_ptr<const quarn::GameDataStore>(std::make_unique<quarn::SQLiteGameDataStore>(path))));
  return store;
}

class TrainerBrowserTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    data = std::make_shared<quarn::test::FakeGameDataStore>();
    quarn::MoveInfo ember;
    ember.id = 52;
    ember.name = "Ember";
    ember.type = quarn::MoveType::fire;
    ember.power = 40;
    data->moves[52] = ember;
    quarn::SpeciesInfo bulbasaur;
    bulbasaur.internalID = 1;
    bulbasaur.nationalDex = 1;
    bulbasaur.name = "Bulbasaur";
    data->addSpecies(bulbasaur);
    ostrel::GameDataService::installShared(std::make_unique<ostrel::GameDataService>(data));
    store = std::make_shared<quarn::test::FakeDozoduzStore>();
    store->trainerLists[GameVersion::emerald] = {
        trainer(1, "Youngster", "Calvin", {{1, 5, {52, 999}}}),
        trainer(2, "Bug Catcher", "Rick", {{1, 4, {}}, {1, 6, {52}}}, 7, true),
        trainer(3, "Team Aqua Grunt", ""),
        trainer(4, "Lass", "Tiana", {}, 99),
    };
    store->locationLists[GameVersion::emerald] = {{7, "Route101", std::nullopt, {}, {}, {}, {}}};
    store->internalIDs[{GameVersion::emerald, 1, "base"}] = 1;
  }

  std::unique_ptr<DozoduzTrainersView> open(GameVersion version = GameVersion::emerald,
                                            std::optional<std::int64_t> initial = std::nullopt)
  {
    auto view = std::make_unique<DozoduzTrainersView>(version, store, initial);
    view->resize(920, 640);
    return view;
  }

  static void type(DozoduzTrainersView& view, const QString& text)
  {
    view.findChild<ostrel::BronzeSearchField*>(QStringLiteral("trainers.search"))->setText(text);
  }

  // IDs of the rows drawn as selected.
  static std::vector<qlonglong> highlighted(DozoduzTrainersView& view)
  {
    std::vector<qlonglong> ids;
    auto* model = view.findChild<QListView*>(QStringLiteral("trainers.masterList"))->model();
    for (int row = 0; row < model->rowCount(); ++row)
      if (model->index(row, 0).data(TrainerListModel::selectedRole).toBool())
        ids.push_back(model->index(row, 0).data(TrainerListModel::idRole).toLongLong());
    return ids;
  }

  static QString detailName(DozoduzTrainersView& view)
  {
    auto* label = view.findChild<QLabel*>(QStringLiteral("trainers.detailName"));
    return label ? label->text() : QString();
  }

  std::shared_ptr<quarn::test::FakeGameDataStore> data;
  std::shared_ptr<quarn::test::FakeDozoduzStore> store;
};

TEST(ReferenceSearchQuery, TrimsSpacesAndTabsOnlyThenLowerCases)
{
  EXPECT_EQ(ostrel::referenceSearchQuery(QStringLiteral(" \t Calvin\t ")), QStringLiteral("calvin"));
  EXPECT_EQ(ostrel::referenceSearchQuery(QStringLiteral(" \t ")), QString());
  EXPECT_EQ(ostrel::referenceSearchQuery(QStringLiteral("calvin\n")), QStringLiteral("calvin\n"));
  EXPECT_EQ(ostrel::referenceSearchQuery(QStringLiteral("\u00A0Lass")), QStringLiteral("\u00A0lass"));
}

// The FireRed/LeafGreen rival and Champion go by the name the open save gave the rival, else by their class.
TEST_F(TrainerBrowserTest, TheRivalGoesByTheSavesName)
{
  store->trainerLists[GameVersion::leafGreen] = {trainer(326, "Rival", ""), trainer(438, "Champion", ""),
                                                 trainer(500, "Camper", "")};
  struct Case {
    std::optional<std::string> rivalName;
    GameVersion version;
    std::vector<std::pair<std::int64_t, QString>> names;
  };
  const std::vector<Case> cases = {
      {"GARY", GameVersion::leafGreen, {{326, "Rival GARY"}, {438, "Champion GARY"}, {500, "Camper"}}},
      {std::nullopt, GameVersion::leafGreen, {{326, "Rival"}, {438, "Champion"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rivalName.value_or("no name"));
    DozoduzTrainersView view(c.version, store, std::nullopt, nullptr, c.rivalName);
    view.resize(920, 640);
    for (const auto& [id, name] : c.names) {
      view.select(id);
      EXPECT_EQ(detailName(view), name);
    }
  }
}

TEST_F(TrainerBrowserTest, SearchFiltersByDisplayNameClassOrNameAndTheCountStays)
{
  struct Case {
    QString search;
    std::vector<std::int64_t> ids;
  };
  const Case cases[] = {
      {QString(), {1, 2, 3, 4}},        {QStringLiteral(" \t  "), {1, 2, 3, 4}},
      {QStringLiteral("CALVIN"), {1}},  {QStringLiteral("  calvin\t"), {1}},
      {QStringLiteral("calvin\n"), {}}, {QStringLiteral("ster cal"), {1}},
      {QStringLiteral("rick"), {2}},    {QStringLiteral("aqua"), {3}},
      {QStringLiteral("er"), {1, 2}},
  };
  auto view = open();
  for (const Case& c : cases) {
    type(*view, c.search);
    EXPECT_EQ(view->filteredIDs(), c.ids) << c.search.toStdString();
    EXPECT_EQ(view->frame()->countLine(), QStringLiteral("Emerald · 4 routable trainers"));
    auto* noMatch = view->findChild<QLabel*>(QStringLiteral("trainers.noMatch"));
    EXPECT_EQ(!noMatch->isHidden(), c.ids.empty()) << c.search.toStdString();
    if (c.ids.empty()) {
      EXPECT_EQ(noMatch->text(), QStringLiteral("No trainers match “") + c.search + QStringLiteral("”."));
    }
  }
}

// The message stands off the column's edges, as the other empty texts do, even with the theme's style sheet on
// the whole application (the application gives it only to the widgets it selects).
TEST_F(TrainerBrowserTest, NoMatchTextIsPaddedInsideItsColumn)
{
  const QString sheet = qApp->styleSheet();
  qApp->setStyleSheet(ostrel::Theme::styleSheet());
  auto view = open();
  view->show();
  type(*view, QStringLiteral("zzyzx"));
  QApplication::processEvents();
  auto* noMatch = view->findChild<QLabel*>(QStringLiteral("trainers.noMatch"));
  ASSERT_TRUE(noMatch->isVisible());
  const QRect text = noMatch->contentsRect().translated(noMatch->pos());
  const QRect column = noMatch->parentWidget()->rect();
  EXPECT_GE(text.left() - column.left(), 12);
  EXPECT_GE(column.right() - text.right(), 12);
  EXPECT_GE(text.top() - column.top(), 12);
  EXPECT_EQ(noMatch->font().pixelSize(), 14);
  qApp->setStyleSheet(sheet);
}

// Typing never changes the selection: a trainer the search hides stays selected and shown.
TEST_F(TrainerBrowserTest, FilteringOutTheSelectionKeepsItsDetail)
{
  auto view = open();
  view->select(2);
  EXPECT_EQ(highlighted(*view), std::vector<qlonglong>{2});
  type(*view, QStringLiteral("rick"));
  EXPECT_EQ(detailName(*view), QStringLiteral("Bug Catcher Rick"));
  type(*view, QStringLiteral("calvin"));
  EXPECT_EQ(view->selectedID(), 2);
  EXPECT_EQ(detailName(*view), QStringLiteral("Bug Catcher Rick"));
  EXPECT_TRUE(highlighted(*view).empty());
  type(*view, QStringLiteral("zzyzx"));
  EXPECT_EQ(detailName(*view), QStringLiteral("Bug Catcher Rick")) << "also when nothing matches";
  type(*view, QString());
  EXPECT_EQ(highlighted(*view), std::vector<qlonglong>{2});
  view->select(1);
  EXPECT_EQ(highlighted(*view), std::vector<qlonglong>{1});
}

TEST_F(TrainerBrowserTest, InitialSelectionKeepsAKnownTrainerElseTakesTheFirst)
{
  std::vector<TrainerInfo> many;
  for (int id = 1; id <= 60; ++id)
    many.push_back(trainer(id, "Hiker", "No. " + std::to_string(id), {{1, 10, {}}}));
  store->trainerLists[GameVersion::emerald] = many;
  struct Case {
    std::optional<std::int64_t> initial;
    std::int64_t selected;
  };
  for (const Case& c : {Case{55, 55}, Case{std::nullopt, 1}, Case{999, 1}}) {
    auto view = open(GameVersion::emerald, c.initial);
    view->show();
    QApplication::processEvents();
    EXPECT_EQ(view->selectedID(), c.selected);
    EXPECT_EQ(detailName(*view), QStringLiteral("Hiker No. %1").arg(c.selected));
    EXPECT_EQ(
        view->findChild<QListView*>(QStringLiteral("trainers.masterList"))->verticalScrollBar()->value(), 0)
        << "the list starts at the top";
  }
}

TEST_F(TrainerBrowserTest, AnotherVersionSelectsItsFirstTrainerUnderTheSearch)
{
  store->trainerLists[GameVersion::ruby] = {trainer(10, "Lass", "Haley"), trainer(11, "Youngster", "Joey"),
                                            trainer(12, "Youngster", "Ben")};
  auto view = open(GameVersion::emerald, 1);
  type(*view, QStringLiteral("youngster"));
  view->setVersion(GameVersion::ruby);
  EXPECT_EQ(view->selectedID(), 11);
  EXPECT_EQ(view->frame()->countLine(), QStringLiteral("Ruby · 3 routable trainers"));
  EXPECT_EQ(detailName(*view), QStringLiteral("Youngster Joey"));
}

// Up and Down walk the filtered list as clicks would, and the detail follows.
TEST_F(TrainerBrowserTest, ArrowKeysWalkTheFilteredList)
{
  store->trainerLists[GameVersion::ruby] = {trainer(10, "Lass", "Haley"), trainer(11, "Youngster", "Joey"),
                                            trainer(12, "Youngster", "Ben")};
  auto view = open(GameVersion::ruby, 11);
  type(*view, QStringLiteral("youngster"));
  auto* list = view->findChild<QListView*>(QStringLiteral("trainers.masterList"));
  ASSERT_NE(list, nullptr);
  for (const auto& [key, id] : std::vector<std::pair<Qt::Key, std::int64_t>>{
           {Qt::Key_Down, 12}, {Qt::Key_Down, 12}, {Qt::Key_Up, 11}, {Qt::Key_Up, 11}}) {
    QTest::keyClick(list, key);
    EXPECT_EQ(view->selectedID(), id) << key;
  }
  EXPECT_EQ(detailName(*view), QStringLiteral("Youngster Joey"));
}

TEST_F(TrainerBrowserTest, AnotherTrainerShowsItsDetailScrolledToTheTop)
{
  std::vector<TeamMember> team(6, TeamMember{1, 50, {52, 52, 52, 52}});
  store->trainerLists[GameVersion::emerald][0].members = team;
  store->trainerLists[GameVersion::emerald][1].members = team;
  auto view = open(GameVersion::emerald, 1);
  view->resize(920, 300);
  view->show();
  QApplication::processEvents();
  QScrollBar* bar = view->frame()->detailScroll()->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0);
  bar->setValue(bar->maximum());
  view->select(2);
  QApplication::processEvents();
  EXPECT_EQ(view->frame()->detailScroll()->verticalScrollBar()->value(), 0);
  EXPECT_EQ(detailName(*view), QStringLiteral("Bug Catcher Rick"));
}

TEST_F(TrainerBrowserTest, DoubleBattlesPlacesAndTheirAbsence)
{
  auto view = open(GameVersion::emerald, 2);
  EXPECT_NE(view->findChild<QWidget*>(QStringLiteral("trainers.doubleChip")), nullptr);
  auto* model = view->findChild<QListView*>(QStringLiteral("trainers.masterList"))->model();
  EXPECT_TRUE(model->index(1, 0).data(TrainerListModel::doubleRole).toBool());
  EXPECT_FALSE(model->index(0, 0).data(TrainerListModel::doubleRole).toBool());
  EXPECT_EQ(model->index(1, 0).data(TrainerListModel::partySizeRole).toString(), QStringLiteral("2 Pokémon"));
  EXPECT_EQ(labelTexts(*view, QStringLiteral("trainers.location")), QStringList{QStringLiteral("Route 101")});
  for (const std::int64_t id : {1, 4}) { // no location ID; an ID the version does not list
    view->select(id);
    EXPECT_TRUE(labelTexts(*view, QStringLiteral("trainers.location")).isEmpty()) << id;
    EXPECT_EQ(view->findChild<QWidget*>(QStringLiteral("trainers.doubleChip")), nullptr);
  }
}

TEST_F(TrainerBrowserTest, RematchStagesListOnlyTheTrainersFound)
{
  store->rematchLists[{GameVersion::emerald, 1}] = {{1, 900}, {2, 901}};
  auto view = open(GameVersion::emerald, 1);
  EXPECT_NE(view->findChild<QLabel*>(QStringLiteral("trainers.rematchHeading")), nullptr);
  EXPECT_TRUE(labelTexts(*view, QStringLiteral("trainers.rematchLine")).isEmpty());

  store->rematchLists[{GameVersion::emerald, 4}] = {{1, 900}, {2, 2}};
  view->select(4);
  EXPECT_EQ(labelTexts(*view, QStringLiteral("trainers.rematchLine")),
            QStringList{QStringLiteral("Stage 2: Bug Catcher Rick · 2 Pokémon")});
  view->select(3);
  EXPECT_EQ(view->findChild<QLabel*>(QStringLiteral("trainers.rematchHeading")), nullptr);
}

TEST_F(TrainerBrowserTest, SpeciesAndMovesFallBackToNumbers)
{
  store->trainerLists[GameVersion::red] = {trainer(1, "Bug Catcher", "", {{7, 3, {}}, {1234, 3, {}}})};
  auto red = open(GameVersion::red);
  EXPECT_EQ(labelTexts(*red, QStringLiteral("trainers.memberSpecies")),
            (QStringList{QStringLiteral("#007"), QStringLiteral("#1234")}));

  auto emerald = open(GameVersion::emerald, 1);
  EXPECT_EQ(labelTexts(*emerald, QStringLiteral("trainers.memberSpecies")),
            QStringList{QStringLiteral("Bulbasaur")});
  const auto chips = emerald->findChildren<ostrel::TagChip*>(QStringLiteral("trainers.moveChip"));
  ASSERT_EQ(chips.size(), 2);
  EXPECT_EQ(chips[0]->text(), QStringLiteral("Ember"));
  EXPECT_EQ(chips[0]->color(), ostrel::tint(quarn::MoveType::fire));
  EXPECT_EQ(chips[1]->text(), QStringLiteral("Move #999"));
  EXPECT_EQ(chips[1]->color(), ostrel::Palette::bronze());
}

TEST_F(TrainerBrowserTest, WithoutStoreOrTrainersTheStatesShow)
{
  DozoduzTrainersView none(GameVersion::emerald, nullptr, std::nullopt);
  EXPECT_EQ(none.frame()->countLine(), QStringLiteral("Emerald · 0 routable trainers"));
  auto* unavailable = none.findChild<QWidget*>(QStringLiteral("trainers.unavailableState"));
  ASSERT_NE(unavailable, nullptr);
  EXPECT_FALSE(unavailable->isHidden());
  EXPECT_TRUE(labelTexts(none, QString()).contains(QStringLiteral("Trainer data unavailable")));
  EXPECT_EQ(none.selectedID(), std::nullopt);

  auto black = open(GameVersion::black);
  ASSERT_NE(black->findChild<QWidget*>(QStringLiteral("trainers.emptyState")), nullptr);
  EXPECT_TRUE(labelTexts(*black, QString()).contains(QStringLiteral("No trainer data for Black yet.")));
}

TEST(TrainerBrowserData, SpeciesNamesOfRedEmeraldAndPlatinumTrainers)
{
  const auto path = quarn::test::generatedGameDataPath();
  if (!path)
    QUARN_SKIP_WITHOUT_GENERATED_DATA("the generated gamedata.sqlite is missing");
  auto store = openGeneratedData(*path);
  auto& data = ostrel::GameDataService::shared();
  for (const GameVersion version : {GameVersion::red, GameVersion::emerald, GameVersion::platinum}) {
    int named = 0;
    for (const TrainerInfo& info : store->trainers(version)) {
      for (const TeamMember& member : info.members) {
        const QString name = ostrel::referenceSpeciesName(store.get(), data, version, member.speciesKey);
        EXPECT_FALSE(name.startsWith(u'#')) << quarn::displayName(version) << " key " << member.speciesKey;
        if (member.speciesKey == 25) {
          EXPECT_EQ(name, QStringLiteral("Pikachu"));
        }
        ++named;
      }
      if (named > 200)
        break;
    }
    EXPECT_GT(named, 0) << quarn::displayName(version);
  }
}

// Every generation's leaders are found by their own names, as "Leader <name>" in the rows and the detail.
TEST(TrainerBrowserData, LeadersAreFoundByNameInEveryGeneration)
{
  const auto path = quarn::test::generatedGameDataPath();
  if (!path)
    QUARN_SKIP_WITHOUT_GENERATED_DATA("the generated gamedata.sqlite is missing");
  auto store = openGeneratedData(*path);
  struct Case {
    GameVersion version;
    QString search;
    QString shown;
  };
  const Case cases[] = {
      {GameVersion::crystal, QStringLiteral("whitney"), QStringLiteral("Leader Whitney")},
      {GameVersion::heartGold, QStringLiteral("whitney"), QStringLiteral("Leader Whitney")},
      {GameVersion::platinum, QStringLiteral("roark"), QStringLiteral("Leader Roark")},
      {GameVersion::diamond, QStringLiteral("roark"), QStringLiteral("Leader Roark")},
      {GameVersion::black, QStringLiteral("lenora"), QStringLiteral("Gym Leader Lenora")},
      {GameVersion::black2, QStringLiteral("elesa"), QStringLiteral("Gym Leader Elesa")},
      {GameVersion::red, QStringLiteral("brock"), QStringLiteral("Brock")},
  };
  for (const Case& c : cases) {
    DozoduzTrainersView view(c.version, store, std::nullopt);
    view.resize(920, 640);
    view.findChild<ostrel::BronzeSearchField*>(QStringLiteral("trainers.search"))->setText(c.search);
    const std::string label = std::string(quarn::displayName(c.version)) + " " + c.search.toStdString();
    ASSERT_FALSE(view.filteredIDs().empty()) << label;
    auto* list = view.findChild<QListView*>(QStringLiteral("trainers.masterList"));
    QStringList rows;
    for (int row = 0; row < list->model()->rowCount(); ++row)
      rows << list->model()->index(row, 0).data().toString();
    EXPECT_TRUE(rows.contains(c.shown)) << label << ": " << rows.join(QStringLiteral(", ")).toStdString();
    view.select(view.filteredIDs().front());
    auto* detail = view.findChild<QLabel*>(QStringLiteral("trainers.detailName"));
    ASSERT_NE(detail, nullptr) << label;
    EXPECT_TRUE(detail->text().contains(c.search, Qt::CaseInsensitive)) << label;
  }
  // A name the class already carries is not repeated.
  for (const TrainerInfo& info : store->trainers(GameVersion::platinum))
    EXPECT_FALSE(info.displayName().ends_with("Grunt Grunt")) << info.displayName();
}

} // namespace
