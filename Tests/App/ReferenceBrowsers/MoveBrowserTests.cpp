#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "App/ReferenceBrowsers/ReferenceBrowserTestSupport.h"
#include "OstrelTolv/Design/BronzeChrome.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/Tolv/TolvSprite.h"
#include "OstrelTolv/Design/TypeStyle.h"
#include "OstrelTolv/ReferenceBrowsers/MoveTolvView.h"
#include "OstrelTolv/ReferenceBrowsers/ReferenceBrowserFrame.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "QuarnKit/Dozoduz/DozoduzSQLiteStore.h"
#include "QuarnKit/GameData/SQLiteGameDataStore.h"
#include "Support/FakeDozoduzStore.h"
#include "Support/FakeGameDataStore.h"
#include "Support/TestGameDb.h"

namespace {

using ostrel::MoveDetail;
using ostrel::MoveTolvView;
using ostrel::test::labelTexts;
using quarn::DamageClass;
using quarn::GameVersion;
using quarn::MoveInfo;
using quarn::MoveType;

MoveInfo move(std::int64_t id, std::string name, MoveType type, std::int64_t power)
{
  MoveInfo info;
  info.id = id;
  info.name = std::move(name);
  info.type = type;
  info.power = power;
  info.pp = 10;
  info.accuracy = 100;
  return info;
}

std::vector<QString> texts(const std::vector<MoveDetail::Chip>& chips)
{
  std::vector<QString> list;
  for (const auto& chip : chips)
    list.push_back(chip.text);
  return list;
}

// A move database with a few Generation III moves, learners and contest rows.
class MoveBrowserTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    db.exec("INSERT INTO move (id, name, type, power, pp, accuracy, description, effect, priority,"
            " secondary_chance, target, flags) VALUES"
            " (52, 'Ember', 10, 40, 25, 100, 'May burn.', 0, 0, 10, 0, 1),"
            " (98, 'Quick Attack', 0, 40, 30, 100, '', 0, 1, 0, 0, 1),"
            " (237, 'Hidden Power', 9, 1, 15, 100, '', 0, 0, 0, 0, 1),"
            " (232, 'Metal Claw', 8, 50, 35, 95, '', 0, 0, 0, 0, 1);"
            "INSERT INTO contest_move VALUES (52, 1, 4, 0);");
    data = std::make_unique<ostrel::GameDataService>(std::shared_ptr<const quarn::GameDataStore>(db.store()));
    store = std::make_shared<quarn::test::FakeDozoduzStore>();
    store->moveLearnerSets[{GameVersion::emerald, 52}] = quarn::MoveLearners{{4, 5, 6}, {4, 37}, {}, {4}};
  }

  quarn::test::TestGameDb db;
  std::unique_ptr<ostrel::GameDataService> data;
  std::shared_ptr<quarn::test::FakeDozoduzStore> store;
};

TEST(MoveDetailChips, BattleChipsAndClasses)
{
  MoveInfo bare = move(1, "Nothing", MoveType::normal, 0);
  bare.accuracy = 0;
  bare.pp = 40;
  bare.targetRaw = 3;
  EXPECT_EQ(texts(MoveDetail::battleChips(bare)),
            (std::vector<QString>{QStringLiteral("No power"), QStringLiteral("Never misses"),
                                  QStringLiteral("PP 40"), QStringLiteral("Target: Selected target"),
                                  QStringLiteral("No contact")}));

  MoveInfo quick = move(98, "Quick Attack", MoveType::normal, 40);
  quick.priority = 1;
  quick.secondaryChance = 30;
  quick.flagsRaw = 0x03;
  const auto chips = MoveDetail::battleChips(quick);
  EXPECT_EQ(texts(chips),
            (std::vector<QString>{QStringLiteral("Power 40"), QStringLiteral("Acc 100%"),
                                  QStringLiteral("PP 10"), QStringLiteral("Target: Selected target"),
                                  QStringLiteral("Priority +1"), QStringLiteral("30% secondary"),
                                  QStringLiteral("Makes contact"), QStringLiteral("Protectable")}));
  EXPECT_EQ(chips[5].color, ostrel::Palette::gold());
  quick.priority = -6;
  EXPECT_EQ(MoveDetail::battleChips(quick)[4].text, QStringLiteral("Priority -6"));

  struct Case {
    MoveInfo move;
    DamageClass damageClass;
  };
  MoveInfo overridden = move(5, "Shadow Claw", MoveType::ghost, 70);
  overridden.damageClassOverride = DamageClass::physical;
  for (const Case& c : {Case{move(1, "Fire Zero", MoveType::fire, 0), DamageClass::status},
                        Case{move(2, "Steel Hit", MoveType::steel, 50), DamageClass::physical},
                        Case{move(3, "Odd", MoveType::mystery, 60), DamageClass::special},
                        Case{move(4, "Ghost Hit", MoveType::ghost, 70), DamageClass::physical},
                        Case{overridden, DamageClass::physical}})
    EXPECT_EQ(c.move.damageClass(), c.damageClass) << c.move.name;
  EXPECT_EQ(ostrel::damageClassName(DamageClass::status), QStringLiteral("Status"));
  EXPECT_EQ(texts(MoveDetail::contestChips({52, 1, 4, 0})),
            (std::vector<QString>{QStringLiteral("Beauty"), QStringLiteral("Appeal 4")}));
}

TEST_F(MoveBrowserTest, SearchMatchesNameOrTypeLabel)
{
  MoveTolvView view(GameVersion::emerald, std::nullopt, store, *data);
  struct Case {
    QString search;
    std::vector<std::int64_t> ids;
  };
  const Case cases[] = {
      {QString(), {52, 237, 232, 98}},     {QStringLiteral("  FIRE\t"), {52}},
      {QStringLiteral("typeless"), {237}}, {QStringLiteral("mystery"), {}},
      {QStringLiteral("attack"), {98}},    {QStringLiteral("steel"), {232}},
  };
  for (const Case& c : cases) {
    view.frame()->searchField()->setText(c.search);
    EXPECT_EQ(view.filteredIDs(), c.ids) << c.search.toStdString();
    EXPECT_EQ(view.frame()->countLine(), QStringLiteral("Emerald · 4 moves"));
  }
  view.frame()->searchField()->setText(QStringLiteral("Mystery "));
  EXPECT_EQ(labelTexts(view, QStringLiteral("moves.noMatch")),
            QStringList{QStringLiteral("No moves match “Mystery ”.")});
  EXPECT_EQ(view.selectedID(), 52) << "opens on the first move and keeps it while searching";
}

// Up and Down in the list choose the row above or below, as a click would; at either end the choice stays.
TEST_F(MoveBrowserTest, ArrowKeysWalkTheList)
{
  MoveTolvView view(GameVersion::emerald, std::nullopt, store, *data);
  ASSERT_EQ(view.selectedID(), 52);
  for (const auto& [key, id] : std::vector<std::pair<Qt::Key, std::int64_t>>{
           {Qt::Key_Down, 237}, {Qt::Key_Down, 232}, {Qt::Key_Down, 98}, {Qt::Key_Down, 98}, {Qt::Key_Up, 232}}) {
    QTest::keyClick(view.frame()->masterList(), key);
    EXPECT_EQ(view.selectedID(), id) << key;
  }
}

TEST_F(MoveBrowserTest, TheDetailShowsContestAndLearnersOnce)
{
  MoveTolvView view(GameVersion::emerald, 52, store, *data);
  EXPECT_EQ(labelTexts(view, QStringLiteral("moves.sectionTitle")),
            (QStringList{QStringLiteral("Battle"), QStringLiteral("Contest"),
                         QStringLiteral("Learned By — 4 species")}));
  EXPECT_EQ(labelTexts(view, QStringLiteral("moves.learnerTitle")),
            (QStringList{QStringLiteral("By Level · 3"), QStringLiteral("TM / HM · 2"),
                         QStringLiteral("Egg · 1")}));
  QStringList tips;
  for (auto* sprite : view.findChildren<ostrel::TolvSprite*>(QStringLiteral("moves.learner")))
    tips << sprite->toolTip();
  EXPECT_TRUE(tips.contains(QStringLiteral("#004")));
  EXPECT_TRUE(tips.contains(QStringLiteral("#037")));
  EXPECT_EQ(labelTexts(view, QStringLiteral("moves.effect")), QStringList{QStringLiteral("May burn.")});
  EXPECT_EQ(view.findChild<ostrel::TagChip*>(QStringLiteral("moves.classChip"))->text(),
            QStringLiteral("Special"));

  view.select(98);
  EXPECT_EQ(labelTexts(view, QStringLiteral("moves.sectionTitle")), QStringList{QStringLiteral("Battle")});
  EXPECT_TRUE(labelTexts(view, QStringLiteral("moves.effect")).isEmpty());

  MoveTolvView unknown(GameVersion::emerald, 999, nullptr, *data);
  EXPECT_EQ(unknown.selectedID(), 52) << "an unknown initial move gives the first";
}

TEST(MoveDetailLearners, TooltipsKeepLongKeys)
{
  auto store = std::make_shared<quarn::test::FakeDozoduzStore>();
  store->moveLearnerSets[{GameVersion::emerald, 1}] = quarn::MoveLearners{{7, 1234}, {}, {}, {}};
  ostrel::GameDataService data(std::make_shared<quarn::test::FakeGameDataStore>());
  MoveDetail detail(move(1, "Pound", MoveType::normal, 40), GameVersion::emerald, store.get(), data);
  QStringList tips;
  for (auto* sprite : detail.findChildren<ostrel::TolvSprite*>(QStringLiteral("moves.learner")))
    tips << sprite->toolTip();
  EXPECT_EQ(tips, (QStringList{QStringLiteral("#007"), QStringLiteral("#1234")}));
  EXPECT_EQ(labelTexts(detail, QStringLiteral("moves.sectionTitle")),
            (QStringList{QStringLiteral("Battle"), QStringLiteral("Learned By — 2 species")}))
      << "no contest section without the SQLite store";
}

TEST(MoveBrowserData, EachGenerationListsItsOwnMoves)
{
  const auto path = quarn::test::generatedGameDataPath();
  if (!path)
    QUARN_SKIP_WITHOUT_GENERATED_DATA("the generated gamedata.sqlite is missing");
  ostrel::GameDataService data(
      std::shared_ptr<const quarn::GameDataStore>(std::make_unique<quarn::SQLiteGameDataStore>(*path)));
  auto store = std::shared_ptr<const quarn::DozoduzStore>(std::make_unique<quarn::DozoduzSQLiteStore>(*path));

  MoveTolvView red(GameVersion::red, std::nullopt, store, data);
  EXPECT_EQ(red.filteredIDs().size(), 165u);
  for (const std::int64_t id : red.filteredIDs())
    EXPECT_LE(id, 165);
  QStringList groups;
  for (const std::int64_t id : red.filteredIDs()) {
    red.select(id);
    groups << labelTexts(red, QStringLiteral("moves.learnerTitle"));
    EXPECT_FALSE(labelTexts(red, QStringLiteral("moves.sectionTitle")).contains(QStringLiteral("Contest")));
    if (groups.size() > 40)
      break;
  }
  for (const QString& group : groups)
    EXPECT_TRUE(group.startsWith(QStringLiteral("By Level")) || group.startsWith(QStringLiteral("TM / HM")))
        << group.toStdString();

  const auto black = data.allMoves(GameVersion::black);
  EXPECT_EQ(black.size(), 559u);
  const auto shadowBall =
      std::find_if(black.begin(), black.end(), [](const MoveInfo& m) { return m.id == 247; });
  ASSERT_NE(shadowBall, black.end());
  EXPECT_EQ(shadowBall->damageClass(), DamageClass::special) << "the class the data gives";
  const auto shadowClaw =
      std::find_if(black.begin(), black.end(), [](const MoveInfo& m) { return m.id == 421; });
  ASSERT_NE(shadowClaw, black.end());
  EXPECT_EQ(shadowClaw->damageClass(), DamageClass::physical);

  MoveTolvView platinum(GameVersion::platinum, 52, store, data);
  EXPECT_TRUE(
      labelTexts(platinum, QStringLiteral("moves.sectionTitle")).contains(QStringLiteral("Super Contest")));
  for (auto* chip : platinum.findChildren<ostrel::TagChip*>())
    EXPECT_FALSE(chip->text().startsWith(QStringLiteral("Jam "))) << chip->text().toStdString();
  MoveTolvView emerald(GameVersion::emerald, 52, store, data);
  EXPECT_TRUE(labelTexts(emerald, QStringLiteral("moves.sectionTitle")).contains(QStringLiteral("Contest")));
}

} // namespace
