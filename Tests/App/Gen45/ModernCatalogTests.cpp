#include <gtest/gtest.h>

#include "App/PartyBrowser/BrowserTestSupport.h"
#include "OstrelTolv/Gen4/Gen4Catalog.h"
#include "OstrelTolv/Gen5/Gen5Catalog.h"
#include "OstrelTolv/PartyBrowser/BrowserLayout.h"
#include "QuarnKit/Dozoduz/DozoduzSQLiteStore.h"
#include "Support/TestGameDb.h"

using namespace ostrel;
using quarn::GameVersion;

namespace {

quarn::ItemSummary item(std::int64_t id, const char* name, const char* pocket = "Items")
{
  return quarn::ItemSummary{id, name, 0, false, pocket};
}

quarn::TolvLocation location(std::int64_t id, const char* name)
{
  quarn::TolvLocation row;
  row.locationID = id;
  row.name = name;
  return row;
}

std::vector<std::int64_t> ids(const auto& choices)
{
  std::vector<std::int64_t> result;
  for (const auto& choice : choices)
    result.push_back(choice.id);
  return result;
}

void removeStore()
{
  DozoduzService::installShared(
      std::make_unique<DozoduzService>([] { return std::shared_ptr<const quarn::DozoduzStore>(); },
                                       [] { return std::shared_ptr<const quarn::GameDataStore>(); }));
}

} // namespace

class ModernCatalogs : public BrowserFixture {};

TEST(ModernCatalogLabels, FormNamesOfBothGenerations)
{
  struct Case {
    std::int64_t species, form;
    std::optional<QString> gen4, gen5;
  };
  const std::optional<QString> none;
  const std::vector<Case> cases{
      {201, 0, "A", "A"},
      {201, 25, "Z", "Z"},
      {201, 26, "!", "!"},
      {201, 27, "?", "?"},
      {201, 28, none, none},
      {201, -1, none, none},
      {493, 0, none, none},
      {493, 3, "Alternate Forme", "Form 3"},
      {351, 0, none, none},
      {479, 5, "Mow", "Mow"},
      {479, 6, none, "Form 6"},
      {172, 1, "Spiky-eared", "Form 1"},
      {25, 0, none, none},
      {25, 1, none, "Form 1"},
      {646, 2, none, "Black Kyurem"},
      {585, 3, none, "Winter"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.species << " form " << c.form);
    EXPECT_EQ(Gen4FormName::label(c.species, c.form), c.gen4);
    EXPECT_EQ(Gen5FormName::label(c.species, c.form), c.gen5);
  }
}

TEST(ModernCatalogLabels, LanguagesAndGeometry)
{
  EXPECT_EQ(ids(Gen4Language::options()), (std::vector<std::int64_t>{1, 2, 3, 4, 5, 7, 8}));
  EXPECT_EQ(Gen5Language::name(8), QStringLiteral("Korean"));
  EXPECT_EQ(Gen4Language::name(6), QStringLiteral("Lang #6"));
  EXPECT_EQ(Gen5Language::name(0), QStringLiteral("Lang #0"));

  EXPECT_FALSE(browser::isWideBrowser(1249.9));
  EXPECT_TRUE(browser::isWideBrowser(1250));
  using browser::floatingInspectorSize;
  constexpr double w = browser::modernFloatingWidth, h = browser::modernFloatingHeight;
  EXPECT_EQ(floatingInspectorSize(QSizeF(400, 300), h, w), QSizeF(368, 268));
  EXPECT_EQ(floatingInspectorSize(QSizeF(1200, 900), h, w), QSizeF(480, 780));
  EXPECT_EQ(floatingInspectorSize(QSizeF(20, 20), h, w), QSizeF(0, 0));
}

TEST_F(ModernCatalogs, ItemsSortStablyDropZeroAndAreCachedPerVersionAndStore)
{
  store->itemLists[GameVersion::platinum] = {
      item(0, "Nothing"),  item(17, "Potion", "Medicine"),      item(4, "Poké Ball", "Poké Balls"),
      item(300, "Potion"), item(2, "Ultra Ball", "Poké Balls"), item(492, "Fast Ball")};
  EXPECT_EQ(ids(Gen4ItemCatalog::options(GameVersion::platinum)),
            (std::vector<std::int64_t>{492, 4, 17, 300, 2}));
  EXPECT_EQ(ids(Gen4ItemCatalog::options(GameVersion::platinum, QStringLiteral("Poké Balls"))),
            (std::vector<std::int64_t>{4, 2}));
  EXPECT_EQ(Gen4ItemCatalog::name(0, GameVersion::platinum), QStringLiteral("None"));
  EXPECT_EQ(Gen4ItemCatalog::name(300, GameVersion::platinum), QStringLiteral("Potion"));
  EXPECT_EQ(Gen4ItemCatalog::name(9, GameVersion::platinum), QStringLiteral("Item #9"));
  store->itemLists[GameVersion::black2] = {item(576, "Dream Ball"), item(1, "Master Ball"), item(0, "x")};
  EXPECT_EQ(ids(Gen5ItemCatalog::options(GameVersion::black2)), (std::vector<std::int64_t>{576, 1}));
  EXPECT_EQ(Gen5ItemCatalog::name(0, GameVersion::black2), QStringLiteral("None"));

  const int before = store->calls("searchableItems");
  for (int i = 0; i < 3; ++i) {
    Gen4ItemCatalog::options(GameVersion::platinum);
    Gen4ItemCatalog::name(17, GameVersion::platinum);
    Gen5ItemCatalog::options(GameVersion::black2);
  }
  EXPECT_EQ(store->calls("searchableItems"), before) << "one query per version";

  // A new store (even at a reused address) is read afresh; so is the absence of one.
  auto other = g45::makeEncyclopedia();
  other->itemLists[GameVersion::platinum] = {item(50, "Rare Candy")};
  DozoduzService::installShared(std::make_unique<DozoduzService>(other, gameData));
  EXPECT_EQ(ids(Gen4ItemCatalog::options(GameVersion::platinum)), (std::vector<std::int64_t>{50}));
  removeStore();
  EXPECT_TRUE(Gen4ItemCatalog::options(GameVersion::platinum).empty());
  EXPECT_EQ(Gen5ItemCatalog::name(576, GameVersion::black2), QStringLiteral("Item #576"));
}

TEST_F(ModernCatalogs, BallsAreNamedAfterTheirItems)
{
  store->itemLists[GameVersion::heartGold] = {item(4, "Poké Ball"), item(492, "Fast Ball")};
  store->itemLists[GameVersion::white2] = {item(492, "Fast Ball"), item(576, "Dream Ball")};
  const auto gen4Plain = Gen4BallCatalog::options(GameVersion::heartGold, false);
  const auto gen4All = Gen4BallCatalog::options(GameVersion::heartGold, true);
  ASSERT_EQ(gen4Plain.size(), 16u);
  ASSERT_EQ(gen4All.size(), 24u);
  EXPECT_EQ(gen4All[3].name, QStringLiteral("Poké Ball"));
  EXPECT_EQ(gen4All[16], (NumberChoice{17, QStringLiteral("Fast Ball")}));
  EXPECT_EQ(gen4All[17], (NumberChoice{18, QStringLiteral("Item #493")})) << "item fallback, not ball";
  EXPECT_EQ(Gen4BallCatalog::name(17, GameVersion::heartGold), QStringLiteral("Fast Ball"));
  EXPECT_EQ(Gen4BallCatalog::name(0, GameVersion::heartGold), QStringLiteral("Ball #0"));
  EXPECT_EQ(Gen4BallCatalog::name(25, GameVersion::heartGold), QStringLiteral("Ball #25"));

  const auto gen5Plain = Gen5BallCatalog::options(GameVersion::white2, false);
  const auto gen5All = Gen5BallCatalog::options(GameVersion::white2, true);
  ASSERT_EQ(gen5Plain.size(), 17u);
  ASSERT_EQ(gen5All.size(), 25u);
  EXPECT_EQ(gen5Plain.back(), (NumberChoice{25, QStringLiteral("Dream Ball")}));
  EXPECT_EQ(gen5All[16].name, QStringLiteral("Fast Ball"));
  EXPECT_EQ(Gen5BallCatalog::name(25, GameVersion::white2), QStringLiteral("Dream Ball"));
  EXPECT_EQ(Gen5BallCatalog::name(26, GameVersion::white2), QStringLiteral("Ball #26"));
}

TEST_F(ModernCatalogs, LocationsByVersionWithTheirDuplicateRules)
{
  store->locationLists[GameVersion::diamond] = {location(16, "Route 201"), location(16, "Twinleaf Route"),
                                                location(20, "Sandgem Town")};
  EXPECT_EQ(Gen4LocationCatalog::name(16, GameVersion::diamond), QStringLiteral("Twinleaf Route"))
      << "a later row wins";
  EXPECT_EQ(Gen4LocationCatalog::name(0, GameVersion::diamond), QStringLiteral("—"));
  EXPECT_EQ(Gen4LocationCatalog::name(21, GameVersion::diamond), QStringLiteral("Location #21"));

  const std::vector<quarn::TolvLocation> rows{location(346, "Nuvema"),    location(346, "Later"),
                                              location(416, "Route 9"),   location(531, "Aspertia"),
                                              location(565, "Lake"),      location(382, "BW only"),
                                              location(548, "B2W2 only"), location(351, "Unmapped")};
  for (const auto version : {GameVersion::black, GameVersion::black2})
    store->locationLists[version] = rows;
  struct Case {
    std::int64_t code;
    QString black, black2;
  };
  const std::vector<Case> cases{
      {0, "—", "—"},
      {1, "Mystery Zone", "Mystery Zone"},
      {2, "Faraway Place", "Faraway Place"},
      {4, "Nuvema", "Nuvema"}, // the first row wins
      {74, "Route 9", "Route 9"},
      {117, "Aspertia", "Aspertia"},
      {152, "Lake", "Lake"},
      {40, "BW only", "Location #40"},
      {134, "Location #134", "B2W2 only"},
      {9, "Location #9", "Location #9"}, // the code table does not map it (store row 351 is not named)
      {5, "Location #5", "Location #5"}, // mapped, but the store has no row 347
      {30001, "Location #30001", "Location #30001"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(Gen5LocationCatalog::name(c.code, GameVersion::black), c.black);
    EXPECT_EQ(Gen5LocationCatalog::name(c.code, GameVersion::black2), c.black2);
  }
  const int queries = store->calls("locations");
  Gen5LocationCatalog::name(4, GameVersion::black);
  Gen4LocationCatalog::name(16, GameVersion::diamond);
  EXPECT_EQ(store->calls("locations"), queries) << "one query per version";

  removeStore();
  EXPECT_EQ(Gen5LocationCatalog::name(1, GameVersion::black), QStringLiteral("Mystery Zone"));
  EXPECT_EQ(Gen5LocationCatalog::name(4, GameVersion::black), QStringLiteral("Location #4"));
}

// The generated data holds the place of every code of the table in each Generation V version, so no stored
// code the table maps reads "Location #". Before, the store kept its places under the games' own codes and 30
// codes Black's maps record (Nuvema Town, Route 5, Dragonspiral Tower …) had no name.
TEST_F(ModernCatalogs, EveryMappedGenerationFiveCodeIsNamedByTheGeneratedData)
{
  const auto path = quarn::test::generatedGameDataPath();
  if (!path)
    QUARN_SKIP_WITHOUT_GENERATED_DATA("the generated gamedata.sqlite is missing");
  DozoduzService::installShared(
      std::make_unique<DozoduzService>(std::make_shared<quarn::DozoduzSQLiteStore>(*path), gameData));
  int mapped = 0;
  for (const auto version : {GameVersion::black, GameVersion::white, GameVersion::black2, GameVersion::white2}) {
    for (std::int64_t code = 3; code <= 200; ++code) {
      if (!Gen5LocationCatalog::storeLocation(code, version))
        continue;
      ++mapped;
      EXPECT_FALSE(Gen5LocationCatalog::name(code, version).startsWith(QStringLiteral("Location #")))
          << quarn::rawValue(version) << " code " << code;
    }
  }
  EXPECT_EQ(mapped, 4 * 74);
  EXPECT_EQ(Gen5LocationCatalog::name(4, GameVersion::black), QStringLiteral("Nuvema Town"));
  EXPECT_EQ(Gen5LocationCatalog::name(39, GameVersion::white), QStringLiteral("Dragonspiral Tower"));
  EXPECT_EQ(Gen5LocationCatalog::name(117, GameVersion::black2), QStringLiteral("Aspertia City"));
  EXPECT_EQ(Gen5LocationCatalog::name(134, GameVersion::white2), QStringLiteral("Victory Road"));
}

TEST_F(ModernCatalogs, AReplacedStoreIsReadAfreshForEveryCachedVersion)
{
  // Both versions cached: a stale entry is dropped without serving the entry after it.
  for (const auto version : {GameVersion::black, GameVersion::white})
    store->locationLists[version] = {location(346, version == GameVersion::black ? "Old" : "White")};
  EXPECT_EQ(Gen5LocationCatalog::name(4, GameVersion::black), QStringLiteral("Old"));
  EXPECT_EQ(Gen5LocationCatalog::name(4, GameVersion::white), QStringLiteral("White"));
  auto other = g45::makeEncyclopedia();
  other->locationLists[GameVersion::black] = {location(346, "New")};
  DozoduzService::installShared(std::make_unique<DozoduzService>(other, gameData));
  EXPECT_EQ(Gen5LocationCatalog::name(4, GameVersion::black), QStringLiteral("New"));
  EXPECT_EQ(Gen5LocationCatalog::name(4, GameVersion::white), QStringLiteral("Location #4"));
}

TEST_F(ModernCatalogs, MoveOptionsUniteLearnsetsAndCurrentMoves)
{
  using SpeciesRef = quarn::test::FakeDozoduzStore::SpeciesRef;
  gameData->gen4Moves[g45::growl] = g45::moveInfo(g45::growl, 40);
  gameData->gen4Moves[g45::growl].name = "Growl";
  gameData->gen5Moves[g45::thunderbolt] = g45::moveInfo(g45::thunderbolt, 15);
  gameData->gen5Moves[g45::thunderbolt].name = "Thunderbolt";
  quarn::LevelUpMove levelUp;
  levelUp.moveID = g45::thunderShock;
  quarn::MachineMove machine;
  machine.moveID = g45::thunderbolt;
  for (const auto version : {GameVersion::platinum, GameVersion::black}) {
    const SpeciesRef ref{version, g45::pikachu, "base"};
    store->levelUpMoveLists[ref] = {levelUp, levelUp};
    store->machineMoveLists[ref] = {machine};
    store->eggMoveLists[ref] = {g45::thunderShock};
    store->tutorMoveLists[ref] = {g45::growl};
  }
  const std::vector<std::int64_t> current{g45::quickAttack, 0, g45::growl, 0};
  const auto gen4 = Gen4MoveCatalog::options(g45::pikachu, GameVersion::platinum, current);
  // Growl by its Generation IV name; the rest by their generic names "Move <n>".
  EXPECT_EQ(ids(gen4),
            (std::vector<std::int64_t>{g45::growl, g45::thunderShock, g45::thunderbolt, g45::quickAttack}));
  EXPECT_EQ(gen4.front().name, QStringLiteral("Growl"));
  const auto gen5 = Gen5MoveCatalog::options(g45::pikachu, GameVersion::black, current);
  EXPECT_EQ(ids(gen5),
            (std::vector<std::int64_t>{g45::growl, g45::thunderShock, g45::quickAttack, g45::thunderbolt}));
  EXPECT_EQ(Gen4MoveCatalog::name(0), QStringLiteral("—"));
  EXPECT_EQ(Gen5MoveCatalog::name(g45::unknownMove), QStringLiteral("Move #400"));

  removeStore();
  EXPECT_EQ(ids(Gen4MoveCatalog::options(g45::pikachu, GameVersion::platinum, {33, 33, 0, 45})),
            (std::vector<std::int64_t>{33, 33, 45}));
  EXPECT_EQ(ids(Gen5MoveCatalog::options(g45::pikachu, GameVersion::black, {45, 0, 33, 45})),
            (std::vector<std::int64_t>{45, 33, 45}));
}
