/*
 * Checks how ostrel::GameDataService answers, remembers and falls back, without a user interface.
 * Many tests wrap a counting fake store, ask the service something, reset the fake's counters and
 * ask again, so the count tells a remembered answer from a new query. Others run over SQLite test
 * databases or a folder of sprite files, where the returned rows, texts and paths are the
 * evidence. The tests on opening cover a database that is missing or of the wrong schema, a store
 * opened ahead of its service, and the replacement of the shared instance. Fixtures that change
 * process-wide settings undo them in their destructors.
 */
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include "OstrelTolv/Services/GameDataService.h"
#include "QuarnKit/Core/LibraryResources.h"
#include "QuarnKit/GameData/SQLiteGameDataStore.h"
#include "Support/FakeDozoduzStore.h"
#include "Support/FakeGameDataStore.h"
#include "Support/TempDir.h"
#include "Support/TestGameDb.h"

namespace {

using ostrel::GameDataService;
using quarn::GameVariant;
using quarn::GameVersion;
using quarn::test::FakeDozoduzStore;
using quarn::test::FakeGameDataStore;

// The two numbers are separate parameters because the list tests need species whose internal ID
// and national number differ, or where just one of them is 0. The type, ability and egg group are
// the same for each species, so rows differ only in what a test passes in.
quarn::SpeciesInfo makeSpecies(std::int64_t internalID, std::int64_t nationalDex, const std::string& name)
{
  quarn::SpeciesInfo info;
  info.internalID = internalID;
  info.nationalDex = nationalDex;
  info.name = name;
  info.types = {quarn::MoveType::normal};
  info.abilityIDs = {1};
  info.eggGroups = {1};
  return info;
}

// The default power of 40 takes part in the routing test: move 33 has 40 here, 35 in the Gen IV
// table and 50 in the Gen V table, so the power shows which table a row came from.
quarn::MoveInfo makeMove(std::int64_t id, const std::string& name, std::int64_t power = 40)
{
  quarn::MoveInfo info;
  info.id = id;
  info.name = name;
  info.power = power;
  return info;
}

// A service over a counting fake with a few species, moves and items.
struct FakeServiceTest : ::testing::Test {
  // Tests add rows and reset counters through this pointer while the service holds the same
  // object, so a row added before the query is visible to the service.
  std::shared_ptr<FakeGameDataStore> fake = std::make_shared<FakeGameDataStore>();

  FakeServiceTest()
  {
    fake->addSpecies(makeSpecies(1, 1, "Bulbasaur"));
    fake->addSpecies(makeSpecies(25, 25, "Pikachu"));
    // Species 25 has a second row for FireRed under another name, which shows whether an answer
    // for one version leaks into the lookup without a version.
    fake->speciesByVersion[{25, GameVersion::fireRed}] = makeSpecies(25, 25, "Pikachu (FR)");
    fake->moves[33] = makeMove(33, "Tackle");
    // Move 34 is left out of the Gen IV and Gen V tables below on purpose: it drives the fallback
    // to the Gen III row. Adding it there would empty those checks of meaning.
    fake->moves[34] = makeMove(34, "Body Slam", 85);
    fake->gen4Moves[33] = makeMove(33, "Tackle IV", 35);
    fake->gen5Moves[33] = makeMove(33, "Tackle V", 50);
    // Generation II stats carry no name, so the name of a Generation II move has to come from the
    // row in the main move table.
    fake->gen2Moves[33] = quarn::GenerationMoveStats{quarn::MoveType::normal, 35, 95, 35};
    fake->itemNames[13] = "Potion";
    fake->growthRates[1] = 3;
  }
};

// Lookups that find a row remember it; lookups that find nothing ask the store again.
TEST_F(FakeServiceTest, FoundRowsAreMemoisedAndMissesAreAskedAgain)
{
  GameDataService data(fake);
  // The requirement is the name under which the fake counts the query. The lookups are kept as
  // functions so that they run inside the loop, between counter resets, and not while the table is
  // built.
  struct Case {
    const char* requirement;
    std::function<bool()> lookupFound;
    std::function<bool()> lookupMissing;
  };
  // The cases share one service, so order matters: a found row must not have been remembered by an
  // earlier case. The last case still expects one query for move 33 after the plain gen4Move(33),
  // which shows that a lookup with a version is remembered apart from one without.
  const std::vector<Case> cases = {
      {"species", [&] { return data.species(1).has_value(); }, [&] { return data.species(999).has_value(); }},
      {"species", [&] { return data.species(25, GameVersion::fireRed).has_value(); },
       [&] { return data.species(999, GameVersion::fireRed).has_value(); }},
      {"move", [&] { return data.move(33).has_value(); }, [&] { return data.move(999).has_value(); }},
      {"gen4Move", [&] { return data.gen4Move(33).has_value(); },
       [&] { return data.gen4Move(999).has_value(); }},
      {"gen5Move", [&] { return data.gen5Move(33).has_value(); },
       [&] { return data.gen5Move(999).has_value(); }},
      {"gen4Move", [&] { return data.gen4Move(33, GameVersion::platinum).has_value(); },
       [&] { return data.gen4Move(999, GameVersion::platinum).has_value(); }},
  };
  for (const auto& c : cases) {
    // Each half starts from zero, so the two found lookups must add up to 1 and the two missing
    // ones to 2, whatever the earlier cases asked.
    fake->resetCalls();
    EXPECT_TRUE(c.lookupFound());
    EXPECT_TRUE(c.lookupFound());
    EXPECT_EQ(fake->calls(c.requirement), 1) << c.requirement << ": a found row is asked once";
    fake->resetCalls();
    EXPECT_FALSE(c.lookupMissing());
    EXPECT_FALSE(c.lookupMissing());
    EXPECT_EQ(fake->calls(c.requirement), 2) << c.requirement << ": a miss is asked every time";
  }

  // Both rows have ID 25. Had the FireRed row been remembered under the ID alone, the second line
  // would return "Pikachu (FR)".
  EXPECT_EQ(data.species(25, GameVersion::fireRed)->name, "Pikachu (FR)");
  EXPECT_EQ(data.species(25)->name, "Pikachu");

  // The growth rate is remembered in every case, 0 for an unknown species too.
  fake->resetCalls();
  EXPECT_EQ(data.growthRate(1), 3);
  EXPECT_EQ(data.growthRate(999), 0);
  EXPECT_EQ(data.growthRate(1), 3);
  EXPECT_EQ(data.growthRate(999), 0);
  // Four questions about two IDs make two queries, one for species 1 and one for the unknown 999.
  EXPECT_EQ(fake->calls("growthRate"), 2);
}

// List answers are stored even when empty: the second call never reaches the store.
TEST_F(FakeServiceTest, ListAnswersAreStoredEvenWhenEmpty)
{
  GameDataService data(fake);
  const std::vector<std::pair<const char*, std::function<void()>>> lists = {
      {"availableSpecies", [&] { data.availableSpecies(GameVariant::emerald); }},
      {"availableItemIDs", [&] { data.availableItemIDs(GameVariant::emerald); }},
      {"suggestedSets", [&] { data.suggestedSets(25, GameVariant::emerald); }},
      {"legalMoves", [&] { data.legalMoves(25, GameVersion::emerald); }},
      {"allSpecies", [&] { data.allSpecies(GameVariant::rubySapphire); }},
      {"typeChart", [&] { data.typeChart(GameVersion::ruby); }},
  };
  // The first call fills the memory and its queries are thrown away by the reset. The total is
  // checked, not the count of the named query, because an answer may take several kinds of query,
  // as a type chart does with its profile.
  for (const auto& [name, call] : lists) {
    call();
    fake->resetCalls();
    call();
    EXPECT_EQ(fake->totalCalls(), 0) << name;
  }
}

// Each kind of name has three outcomes: a fixed text for 0, the stored name for a known ID, and a
// text holding the number for an unknown one, such as 999 giving "Move #999".
TEST_F(FakeServiceTest, NamesFallBackToFixedTexts)
{
  GameDataService data(fake);
  EXPECT_EQ(data.speciesName(0), QStringLiteral("—"));
  EXPECT_EQ(data.speciesName(1), QStringLiteral("Bulbasaur"));
  EXPECT_EQ(data.speciesName(999), QStringLiteral("#999"));
  EXPECT_EQ(data.moveName(0), QStringLiteral("—"));
  EXPECT_EQ(data.moveName(33), QStringLiteral("Tackle"));
  EXPECT_EQ(data.moveName(999), QStringLiteral("Move #999"));
  EXPECT_EQ(data.itemName(0), QStringLiteral("None"));
  EXPECT_EQ(data.itemName(13), QStringLiteral("Potion"));
  EXPECT_EQ(data.itemName(999), QStringLiteral("Item #999"));
  EXPECT_EQ(data.itemName(0, GameVersion::gold), QStringLiteral("None"));
  EXPECT_EQ(data.moveName(0, GameVersion::platinum), QStringLiteral("—"));

  // Move 0 is an empty slot: absent everywhere, without asking the store.
  fake->resetCalls();
  EXPECT_FALSE(data.move(0));
  for (const GameVersion v : {GameVersion::red, GameVersion::gold, GameVersion::emerald,
                              GameVersion::platinum, GameVersion::white2})
    EXPECT_FALSE(data.move(0, v)) << quarn::rawValue(v);
  EXPECT_FALSE(data.gen4Move(0));
  EXPECT_FALSE(data.gen5Move(0));
  EXPECT_FALSE(data.gen4Move(0, GameVersion::diamond));
  EXPECT_EQ(fake->totalCalls(), 0);

  // The same twelve IDs are expected when no store could be opened, so the list must not depend on
  // a query.
  const std::vector<std::int64_t> balls = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  EXPECT_EQ(data.availableBallIDs(), balls);
}

// A Gen IV or Gen V version asks its own table first and then the main one. For Platinum, move 33
// gives "Tackle IV", 34 is missing there and gives "Body Slam", and 999 is in neither table and
// ends at the fixed text.
TEST_F(FakeServiceTest, MovesAreRoutedByTheVersionsGeneration)
{
  GameDataService data(fake);
  EXPECT_EQ(data.moveName(33, GameVersion::platinum), QStringLiteral("Tackle IV"));
  EXPECT_EQ(data.moveName(34, GameVersion::platinum), QStringLiteral("Body Slam")) << "Gen IV table lacks it";
  EXPECT_EQ(data.moveName(33, GameVersion::black2), QStringLiteral("Tackle V"));
  EXPECT_EQ(data.moveName(34, GameVersion::white), QStringLiteral("Body Slam"));
  EXPECT_EQ(data.moveName(33, GameVersion::gold), QStringLiteral("Tackle"));
  EXPECT_EQ(data.moveName(33, GameVersion::red), QStringLiteral("Tackle"));
  EXPECT_EQ(data.moveName(33, GameVersion::emerald), QStringLiteral("Tackle"));
  EXPECT_EQ(data.moveName(999, GameVersion::platinum), QStringLiteral("Move #999"));

  EXPECT_EQ(data.move(33, GameVersion::emerald)->power, 40);
  EXPECT_EQ(data.move(33, GameVersion::heartGold)->power, 35);
  EXPECT_EQ(data.move(34, GameVersion::heartGold)->power, 85) << "falls back to the Gen III row";
  EXPECT_EQ(data.move(33, GameVersion::white)->power, 50);
  EXPECT_EQ(data.move(34, GameVersion::white)->power, 85);
  // Generation II: the Generation III row with Generation II stats, asked of the store every time.
  fake->resetCalls();
  // The accuracy of 95 and the power of 35 come from the Generation II stats, while the main row's
  // power is 40. Two lookups make two gen2Move queries, since the combined row is not remembered.
  EXPECT_EQ(data.move(33, GameVersion::gold)->accuracy, 95);
  EXPECT_EQ(data.move(33, GameVersion::gold)->power, 35);
  EXPECT_EQ(fake->calls("gen2Move"), 2);
}

TEST_F(FakeServiceTest, AllSpeciesDropsPlaceholdersAndSortsByNationalNumberThenInternalID)
{
  // Of the six rows, three must go: both numbers 0, national number 0 (ID 5), and internal ID 0
  // (national number 7). Of the rest, Bulbasaur comes first with number 1, and the two rows
  // sharing number 3 are ordered by internal ID, 252 before 300, though they are given the other
  // way round.
  fake->allSpeciesLists[GameVariant::emerald] = {
      makeSpecies(0, 0, "??????????"),   makeSpecies(300, 3, "Venusaur B"), makeSpecies(5, 0, "Unnumbered"),
      makeSpecies(252, 3, "Venusaur A"), makeSpecies(1, 1, "Bulbasaur"),    makeSpecies(0, 7, "Zero ID"),
  };
  GameDataService data(fake);
  const auto list = data.allSpecies(GameVariant::emerald);
  std::vector<std::int64_t> ids;
  for (const auto& info : list)
    ids.push_back(info.internalID);
  EXPECT_EQ(ids, (std::vector<std::int64_t>{1, 252, 300}));

  // The list seeds the per-ID cache.
  fake->resetCalls();
  // Species 300 exists only in the list, not among the fake's single rows, so the name can come
  // from nowhere but the rows remembered while the list was built.
  EXPECT_EQ(data.speciesName(300), QStringLiteral("Venusaur B"));
  EXPECT_EQ(fake->calls("species"), 0);
}

TEST_F(FakeServiceTest, TypeChartsAreSharedPerGeneration)
{
  // A chart is found in two steps: the generation number leads to a profile, and the profile's
  // typeChartID leads to the matchups. Both entries have to be set up for a generation to have its
  // own chart.
  quarn::MechanicsProfile gen4;
  gen4.generation = 4;
  gen4.typeChartID = "gen4";
  fake->mechanicsProfiles[4] = gen4;
  fake->typeCharts["gen4"] = {quarn::TypeMatchup{quarn::MoveType::fire, quarn::MoveType::steel, 2.0}};
  // The copy starts as the Gen IV profile, so both the generation and the chart ID must be
  // changed; with the old ID, Gen V would resolve to the Gen IV matchups.
  quarn::MechanicsProfile gen5 = gen4;
  gen5.generation = 5;
  gen5.typeChartID = "gen5";
  fake->mechanicsProfiles[5] = gen5;
  fake->typeCharts["gen5"] = {quarn::TypeMatchup{quarn::MoveType::ghost, quarn::MoveType::steel, 1.0}};

  GameDataService data(fake);
  fake->resetCalls();
  const auto heartGold = data.typeChart(GameVersion::heartGold);
  const auto diamond = data.typeChart(GameVersion::diamond);
  EXPECT_EQ(heartGold, diamond);
  EXPECT_EQ(heartGold.effectiveness(quarn::MoveType::fire, quarn::MoveType::steel), 2.0);
  // HeartGold and Diamond are different versions, yet the second must be served by the first one's
  // lookup. Memory kept per version would count 2 here.
  EXPECT_EQ(fake->calls("mechanicsProfile"), 1) << "one lookup for the whole generation";

  const auto white2 = data.typeChart(GameVersion::white2);
  EXPECT_EQ(white2.effectiveness(quarn::MoveType::ghost, quarn::MoveType::steel), 1.0);
  EXPECT_NE(white2, heartGold);
  // The fake has no profile for generation 3, so the built-in Gen III chart answers instead of an
  // empty one.
  EXPECT_EQ(data.typeChart(GameVersion::emerald), quarn::ResolvedTypeChart::gen3()) << "no Gen III profile";
}

TEST_F(FakeServiceTest, OtherGenerationsNameItemsFromTheEncyclopediaOnly)
{
  auto encyclopedia = std::make_shared<FakeDozoduzStore>();
  // ID 5 is listed twice on purpose, to fix which of two names is kept when the list is turned
  // into a map.
  encyclopedia->itemLists[GameVersion::gold] = {quarn::ItemSummary{5, "Poke Ball", 200, true, "balls"},
                                                quarn::ItemSummary{5, "Second name", 0, false, "balls"},
                                                quarn::ItemSummary{18, "Antidote", 100, true, "items"}};
  encyclopedia->itemLists[GameVersion::yellow] = {quarn::ItemSummary{20, "Potion", 300, true, "items"}};
  GameDataService data(fake);
  // Counts how often the service asks for the encyclopedia. Each version's map should cost one
  // request, so the expected value rises by one for each new version outside Generation III: gold,
  // yellow, then platinum.
  int asked = 0;
  data.setEncyclopediaStoreProvider([&]() -> std::shared_ptr<const quarn::DozoduzStore> {
    ++asked;
    return encyclopedia;
  });

  EXPECT_EQ(data.itemName(5, GameVersion::gold), QStringLiteral("Poke Ball")) << "the first name wins";
  EXPECT_EQ(data.itemName(18, GameVersion::gold), QStringLiteral("Antidote"));
  // The fake does hold "Potion" under 13, so this fails if a Generation II lookup ever falls
  // through to the Gen III item names.
  EXPECT_EQ(data.itemName(13, GameVersion::gold), QStringLiteral("Item #13")) << "never the Gen III name";
  EXPECT_EQ(data.itemName(13, GameVersion::emerald), QStringLiteral("Potion"));
  // Three lookups for gold and one for emerald have been made by now. The count of 1 therefore
  // also shows that a Gen III item name does not ask the encyclopedia.
  EXPECT_EQ(asked, 1) << "the version's map is built once";
  // Generation I numbers its items in its own table.
  EXPECT_EQ(data.itemName(20, GameVersion::yellow), QStringLiteral("Potion"));
  EXPECT_EQ(data.itemName(13, GameVersion::yellow), QStringLiteral("Item #13")) << "never the Gen III name";
  EXPECT_EQ(asked, 2);

  // A version the encyclopedia has nothing for keeps an empty map.
  EXPECT_EQ(data.itemName(5, GameVersion::platinum), QStringLiteral("Item #5"));
  EXPECT_EQ(data.itemName(5, GameVersion::platinum), QStringLiteral("Item #5"));
  // Two lookups for platinum add a single request, so the empty map is remembered as well.
  EXPECT_EQ(asked, 3);

  // With no provider set, the lookup still answers with the numbered text.
  GameDataService withoutEncyclopedia(fake);
  EXPECT_EQ(withoutEncyclopedia.itemName(5, GameVersion::gold), QStringLiteral("Item #5"));
}

TEST_F(FakeServiceTest, PoolEntriesAreRememberedEvenWhenAbsent)
{
  GameDataService data(fake);
  const quarn::SpeciesPoolContext context{GameVersion::emerald, true, std::nullopt, {}};
  // The first call establishes that species 999 is absent; the reset then discards its queries, so
  // the repeat must be answered from the remembered absence.
  EXPECT_FALSE(data.speciesPoolEntry(999, context));
  fake->resetCalls();
  EXPECT_FALSE(data.speciesPoolEntry(999, context));
  EXPECT_EQ(fake->totalCalls(), 0);

  // Another context is another key.
  quarn::SpeciesPoolContext otherContext = context;
  otherContext.nationalDexUnlocked = false;
  EXPECT_FALSE(data.speciesPoolEntry(999, otherContext));
  // Only that the store was asked matters here. How many queries one entry takes is left open, so
  // that a change in how entries are built does not break the test.
  EXPECT_GT(fake->totalCalls(), 0);

  const auto entry = data.speciesPoolEntry(25, context);
  ASSERT_TRUE(entry);
  // The context is for Emerald, so the plain row is expected and not the FireRed one.
  EXPECT_EQ(entry->species.name, "Pikachu");
  EXPECT_EQ(entry->provenance.version, GameVersion::emerald);
}

TEST_F(FakeServiceTest, PoolsSeedTheSpeciesCacheAndCaptions)
{
  GameDataService data(fake);
  const quarn::SpeciesPoolContext context{GameVersion::fireRed, true, false, {}};
  const auto pool = data.speciesPool(context, quarn::SpeciesPoolPolicy::Mode::permissive);
  // An empty pool would let the loop over its entries below pass without checking anything, so the
  // test stops here instead.
  ASSERT_FALSE(pool.empty());
  // The captions must be asked for before the counters are reset, since building them the first
  // time may query the store.
  const auto rows = data.speciesRowProvenance(context, quarn::SpeciesPoolPolicy::Mode::permissive);
  for (const auto& [id, row] : rows)
    EXPECT_FALSE(row.caption.isEmpty()) << id;

  fake->resetCalls();
  // These lookups name no version although the pool was built for FireRed: each entry's row must
  // be the one remembered under the plain ID, with no query to fetch it.
  for (const auto& entry : pool)
    EXPECT_EQ(data.species(entry.species.internalID), entry.species);
  // The same context and mode must give back equal results from memory; the zero total below
  // covers this pool, the captions and the species lookups together.
  EXPECT_EQ(data.speciesPool(context, quarn::SpeciesPoolPolicy::Mode::permissive), pool);
  EXPECT_EQ(data.speciesRowProvenance(context, quarn::SpeciesPoolPolicy::Mode::permissive), rows);
  EXPECT_EQ(fake->totalCalls(), 0);
}

// The real store's opening error, with no database anywhere.
struct MissingDatabaseTest : ::testing::Test {
  // As a member, the folder exists before the constructor body points the library at it, and it is
  // removed only after the destructor body has run. The setting therefore never names a folder
  // that is already gone.
  quarn::test::TempDir empty;
  MissingDatabaseTest() { quarn::LibraryResources::setExplicitFolder(empty.path()); }
  // The explicit folder is process-wide, so it has to be cleared here, or later tests would look
  // for their resources in this one.
  ~MissingDatabaseTest() override { quarn::LibraryResources::setExplicitFolder(std::nullopt); }
};

// With no store the service must not throw or crash: single rows are absent, lists are empty,
// names become the fixed texts, the growth rate is 0 and type charts fall back to Gen III.
TEST_F(MissingDatabaseTest, EveryOperationStillAnswers)
{
  GameDataService data; // SQLiteGameDataStore() over the shared connection
  EXPECT_FALSE(data.store());
  EXPECT_FALSE(data.rules());
  EXPECT_FALSE(data.sqliteStore());
  EXPECT_EQ(data.loadError(), QStringLiteral("gamedata.sqlite was not found in the app bundle"));

  EXPECT_FALSE(data.species(1));
  EXPECT_EQ(data.speciesName(1), QStringLiteral("#1"));
  EXPECT_EQ(data.moveName(1), QStringLiteral("Move #1"));
  EXPECT_EQ(data.moveName(1, GameVersion::platinum), QStringLiteral("Move #1"));
  EXPECT_FALSE(data.move(1, GameVersion::gold));
  EXPECT_EQ(data.itemName(5), QStringLiteral("Item #5"));
  EXPECT_EQ(data.itemName(0), QStringLiteral("None"));
  EXPECT_EQ(data.itemName(5, GameVersion::gold), QStringLiteral("Item #5"));
  EXPECT_EQ(data.growthRate(1), 0);
  EXPECT_TRUE(data.allSpecies(GameVariant::emerald).empty());
  // Asked twice so that the path taken after the first empty answer is covered too.
  EXPECT_TRUE(data.allSpecies(GameVariant::emerald).empty());
  EXPECT_TRUE(data.allMoves().empty());
  EXPECT_TRUE(data.allMoves(GameVersion::diamond).empty());
  EXPECT_TRUE(data.legalMoves(1, GameVersion::emerald).empty());
  EXPECT_TRUE(data.availableSpecies(GameVariant::emerald).empty());
  EXPECT_TRUE(data.suggestedSets(1, GameVariant::emerald).empty());
  EXPECT_TRUE(data.speciesPool({}, quarn::SpeciesPoolPolicy::Mode::strict).empty());
  EXPECT_FALSE(data.speciesPoolEntry(1, {}));
  EXPECT_EQ(data.availableBallIDs(), (std::vector<std::int64_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  EXPECT_EQ(data.typeChart(GameVersion::black), quarn::ResolvedTypeChart::gen3());
}

TEST(GameDataServiceOpening, KeepsTheSchemaMismatchText)
{
  // The 27 is the schema version written to the test database and comes back in the error text as
  // the version found.
  quarn::test::TestGameDb db(quarn::test::TestGameDb::Options{27, true});
  const auto path = db.path();
  // The opener holds the path by reference. Both the database and the path are declared before the
  // service and so outlive it, whenever the opener runs.
  GameDataService data(
      GameDataService::StoreOpener([&] { return std::make_shared<const quarn::SQLiteGameDataStore>(path); }));
  EXPECT_FALSE(data.store());
  EXPECT_EQ(data.loadError(), QStringLiteral("gamedata.sqlite schema version 27 != expected 28"));
}

// A store opened on the pool ahead of its service serves as one opened in place: the same store, the same
// opening error. The service's reports wait for the legality warm-up given out with it, which ends whether it
// was called (over a SQLite store or another) or only dropped; one never ending would hang the reports.
TEST(GameDataServiceOpening, AStoreOpenedAheadServesAsIfOpenedInPlace)
{
  quarn::test::TestGameDb db;
  quarn::test::TestGameDb mismatched(quarn::test::TestGameDb::Options{27, true});
  const auto fake = std::make_shared<FakeGameDataStore>();
  fake->addSpecies(makeSpecies(25, 25, "Pikachu"));
  struct Case {
    const char* name;
    GameDataService::StoreOpener open;
    std::optional<GameVersion> warmUp; // none: dropped uncalled
    // These defaults let the shorter rows below leave out the last fields: no SQLite store and no
    // opening error expected.
    bool sqlite = false;
    std::optional<QString> error = std::nullopt;
  };
  // The path is captured by value because the returned opener is run long after this function's
  // parameter is gone.
  const auto sqliteAt = [](std::filesystem::path path) {
    return GameDataService::StoreOpener(
        [path] { return std::make_shared<const quarn::SQLiteGameDataStore>(path); });
  };
  // The mismatched database expects no SQLite store although a SQLite opener is used: a failed
  // opening leaves no store at all, only the error text.
  const Case cases[] = {
      {"SQLite store, warmed", sqliteAt(db.path()), GameVersion::emerald, true},
      {"SQLite store, dropped", sqliteAt(db.path()), std::nullopt, true},
      {"SQLite store, a version outside Generation III", sqliteAt(db.path()), GameVersion::platinum, true},
      {"another store, warmed", GameDataService::StoreOpener([fake] { return fake; }), GameVersion::fireRed},
      {"an opening error", sqliteAt(mismatched.path()), GameVersion::emerald, false,
       QStringLiteral("gamedata.sqlite schema version 27 != expected 28")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto [ahead, warmUp] = GameDataService::openAhead(c.open);
    if (c.warmUp)
      warmUp(*c.warmUp);
    // Lets go of the function. In the cases without a version this is the drop without a call, and
    // it must happen before the report below, which would otherwise wait for a warm-up still held
    // here.
    warmUp = nullptr;
    GameDataService data(ahead);
    EXPECT_EQ(data.loadError(), c.error);
    EXPECT_EQ(data.sqliteStore() != nullptr, c.sqlite);
    // Only the case over the fake can compare store pointers; the error case has none, and the
    // SQLite cases open theirs inside the opener.
    if (!c.error && !c.sqlite) {
      EXPECT_EQ(data.store(), fake);
    }
    // Waits for the warm-up, as every report does.
    data.speciesPool({}, quarn::SpeciesPoolPolicy::Mode::strict);
  }
}

TEST(GameDataServiceOpening, InstalledSharedInstanceReplacesTheOldOneWithoutInvalidatingIt)
{
  auto first = std::make_shared<FakeGameDataStore>();
  first->addSpecies(makeSpecies(1, 1, "Bulbasaur"));
  GameDataService::installShared(std::make_unique<GameDataService>(first));
  // The reference is taken before the second install and used after it, so a replaced instance has
  // to stay alive: callers may keep what shared() returned.
  GameDataService& old = GameDataService::shared();
  auto second = std::make_shared<FakeGameDataStore>();
  second->addSpecies(makeSpecies(1, 1, "Other"));
  GameDataService::installShared(std::make_unique<GameDataService>(second));
  EXPECT_EQ(GameDataService::shared().speciesName(1), QStringLiteral("Other"));
  EXPECT_EQ(old.speciesName(1), QStringLiteral("Bulbasaur"));
}

// The queries only the SQLite store has: Generation III and IV move lists and the versions' accuracy.
TEST(GameDataServiceSQLite, MoveListsSeedTheRowCaches)
{
  quarn::test::TestGameDb db;
  // Move 0 is the placeholder row that lists must leave out. Tackle has accuracy 95 in the Gen IV
  // table and an override of 100 for Platinum alone, so the accuracy shows whether the override
  // was applied.
  db.exec(
      "INSERT INTO move (id, name, type, power, pp, accuracy, description, effect, priority,"
      " secondary_chance, target, flags) VALUES"
      " (0, '-', 0, 0, 0, 0, '', 0, 0, 0, 0, 0), (1, 'Pound', 0, 40, 35, 100, '', 0, 0, 0, 0, 1),"
      " (33, 'Tackle', 0, 35, 35, 95, '', 0, 0, 0, 0, 1);"
      "INSERT INTO gen4_move (move_id, name, type, power, pp, accuracy, effect, priority, secondary_chance,"
      " target, damage_class, flags) VALUES (33, 'Tackle', 'normal', 35, 35, 95, '', 0, 0, 0, 'physical', 0);"
      "INSERT INTO gen4_move_version_override (move_id, version, accuracy) VALUES (33, 'platinum', 100);");
  GameDataService data(std::shared_ptr<const quarn::GameDataStore>(db.store()));
  ASSERT_TRUE(data.sqliteStore());

  const auto all = data.allMoves();
  // Three rows were inserted and two are expected, Pound and Tackle; move 0 is gone.
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(data.moveName(1), QStringLiteral("Pound"));

  const auto platinum = data.allMoves(GameVersion::platinum);
  // Only Tackle is in the Gen IV table. The size is asserted because front() on an empty vector is
  // undefined.
  ASSERT_EQ(platinum.size(), 1u);
  EXPECT_EQ(platinum.front().accuracy, 100);
  EXPECT_EQ(data.gen4Move(33, GameVersion::platinum)->accuracy, 100);
  // Asked after the Platinum list has filled the memory: the overridden accuracy must stay with
  // Platinum, and Diamond still gets the base 95.
  EXPECT_EQ(data.gen4Move(33, GameVersion::diamond)->accuracy, 95);
  EXPECT_EQ(data.move(33, GameVersion::platinum)->accuracy, 100);
  EXPECT_EQ(data.allMoves(GameVersion::emerald).size(), 2u);
}

TEST(GameDataServiceMoves, EachGenerationListsItsOwnMovesOnce)
{
  quarn::test::TestGameDb db;
  // Each table holds a different set of moves, so a list taken from the wrong table shows by its
  // IDs. Move 421 is only in the Gen V table, and 300 only in the main one.
  db.exec(
      "INSERT INTO move (id, name, type, power, pp, accuracy, description, effect, priority,"
      " secondary_chance, target, flags) VALUES"
      " (1, 'Pound', 0, 40, 35, 100, '', 0, 0, 0, 0, 1), (33, 'Tackle', 0, 35, 35, 95, '', 0, 0, 0, 0, 1),"
      " (200, 'Outrage', 16, 90, 15, 100, '', 0, 0, 0, 0, 1), (300, 'Mud Sport', 4, 0, 15, 100, '', 0, 0, 0, "
      "0, 0);"
      "INSERT INTO gen1_move VALUES (1, 'normal', 40, 100, 35, NULL), (33, 'normal', 35, 95, 35, NULL);"
      "INSERT INTO gen2_move VALUES (1, 'normal', 40, 100, 35, NULL), (33, 'normal', 35, 95, 35, NULL),"
      " (200, 'dragon', 90, 100, 15, NULL);"
      "INSERT INTO gen5_move VALUES (33, 'Tackle', 'normal', 50, 35, 100, '', 0, 0, 0, 'physical', 1),"
      " (421, 'Shadow Claw', 'ghost', 70, 15, 100, '', 0, 0, 0, 'physical', 1);");
  GameDataService data(std::shared_ptr<const quarn::GameDataStore>(db.store()));
  // Keeps the order of the list, because the order is part of what is checked: moves come sorted
  // by name, not by ID. Emerald gives Mud Sport, Outrage, Pound, Tackle, hence 300, 200, 1, 33.
  const auto ids = [&](GameVersion version) {
    std::vector<std::int64_t> list;
    for (const auto& move : data.allMoves(version))
      list.push_back(move.id);
    return list;
  };
  EXPECT_EQ(ids(GameVersion::red), (std::vector<std::int64_t>{1, 33}));
  EXPECT_EQ(ids(GameVersion::crystal), (std::vector<std::int64_t>{200, 1, 33}));
  EXPECT_EQ(ids(GameVersion::emerald), (std::vector<std::int64_t>{300, 200, 1, 33}));
  EXPECT_EQ(ids(GameVersion::black), (std::vector<std::int64_t>{421, 33}));
  EXPECT_EQ(data.allMoves(GameVersion::red)[1].power, 35);
  // Index 1 is Tackle, which follows Shadow Claw by name. Its power is 50 in the Gen V table and
  // 35 in the main one, so the row must be the generation's own.
  EXPECT_EQ(data.allMoves(GameVersion::black)[1].power, 50);
  EXPECT_EQ(data.allMoves(GameVersion::black)[0].damageClassOverride, quarn::DamageClass::physical);
}

// Sprite files of the application's resource folder.
struct SpriteTest : ::testing::Test {
  quarn::test::TempDir resources;
  // Read while the members are initialised, before the constructor body overwrites the variable,
  // so the destructor can put back the value from outside the test.
  QByteArray previous = qgetenv("OSTRELTOLV_RESOURCES_DIR");

  SpriteTest()
  {
    for (const char* file : {"Sprites/regular/25.png", "Sprites/shiny/25.png", "Sprites/items/13.png",
                             "Sprites/items-gen2/18.png"}) {
      const auto path = resources.path() / file;
      // QFile creates the file but not the folders above it, so they must be made first.
      std::filesystem::create_directories(path.parent_path());
      QFile out(QString::fromStdString(path.string()));
      // A fatal assertion returns from the function and cannot be used in a constructor, hence the
      // non-fatal check.
      EXPECT_TRUE(out.open(QIODevice::WriteOnly));
      // The content is no real image; the tests only look at whether a file exists. Each file is
      // closed as its QFile leaves the loop body, before any test reads the folder.
      out.write("png");
    }
    qputenv("OSTRELTOLV_RESOURCES_DIR", QByteArray::fromStdString(resources.path().string()));
  }
  ~SpriteTest() override
  {
    // A null value means the variable was not set before, so it is removed again and not left
    // behind as an empty one.
    if (previous.isNull())
      qunsetenv("OSTRELTOLV_RESOURCES_DIR");
    else
      qputenv("OSTRELTOLV_RESOURCES_DIR", previous);
  }

  // Both sides of a comparison go through the canonical path, so a temporary folder reached over a
  // symbolic link still matches. For a file that does not exist the result is an empty string.
  QString expected(const char* relative) const
  {
    return QFileInfo(
               QDir(QString::fromStdString(resources.path().string())).filePath(QLatin1String(relative)))
        .canonicalFilePath();
  }
};

TEST_F(SpriteTest, URLsNameExistingFilesOnly)
{
  const auto regular = GameDataService::spriteURL(25, false);
  ASSERT_TRUE(regular);
  EXPECT_TRUE(regular->isLocalFile());
  EXPECT_EQ(QFileInfo(regular->toLocalFile()).canonicalFilePath(), expected("Sprites/regular/25.png"));
  const auto shiny = GameDataService::spriteURL(25, true);
  ASSERT_TRUE(shiny);
  EXPECT_EQ(QFileInfo(shiny->toLocalFile()).canonicalFilePath(), expected("Sprites/shiny/25.png"));
  // Species 26 has no file and gets no URL, and neither do 0 and negative IDs.
  EXPECT_FALSE(GameDataService::spriteURL(26, false));
  EXPECT_FALSE(GameDataService::spriteURL(0, false));
  EXPECT_FALSE(GameDataService::spriteURL(0, true));
  EXPECT_FALSE(GameDataService::spriteURL(-1, false));

  // The store is an empty fake: an item's sprite is found by its ID and file alone, with no item
  // row needed.
  GameDataService data(std::make_shared<FakeGameDataStore>());
  const auto item = data.itemSpriteURL(13);
  ASSERT_TRUE(item);
  EXPECT_EQ(QFileInfo(item->toLocalFile()).canonicalFilePath(), expected("Sprites/items/13.png"));
  EXPECT_FALSE(data.itemSpriteURL(0));
  EXPECT_FALSE(data.itemSpriteURL(14));
  // Other generations' items have their own folders: Crystal's Potion is 18, Emerald's 13.
  const auto crystal = data.itemSpriteURL(18, GameVersion::crystal);
  ASSERT_TRUE(crystal);
  EXPECT_EQ(QFileInfo(crystal->toLocalFile()).canonicalFilePath(), expected("Sprites/items-gen2/18.png"));
  // Gold and Crystal share the Generation II folder, so the same ID gives the same URL.
  EXPECT_EQ(data.itemSpriteURL(18, GameVersion::gold), crystal);
  // Item 13 has a file only in the Gen III folder and 18 only in the Generation II one. Asking
  // with the other generation must give nothing, not a picture from the wrong folder.
  EXPECT_FALSE(data.itemSpriteURL(13, GameVersion::crystal));
  EXPECT_FALSE(data.itemSpriteURL(18, GameVersion::platinum));
  EXPECT_TRUE(data.itemSpriteURL(13, GameVersion::emerald));
}

} // namespace
