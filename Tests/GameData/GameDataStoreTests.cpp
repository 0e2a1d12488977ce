#include <atomic>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "QuarnKit/Core/LibraryResources.h"
#include "QuarnKit/GameData/GameDataQueries.h"
#include "QuarnKit/GameData/SQLiteGameDataStore.h"
#include "QuarnKit/GameData/SharedGameDataDatabase.h"
#include "Support/TempDir.h"
#include "Support/TestGameDb.h"

using namespace quarn;
using quarn::test::TestGameDb;
using StoreError = SQLiteGameDataStore::StoreError;

namespace {

// A species row with the columns the reader uses; the rest of the row takes the given values.
std::string speciesRow(int id, int type1, int type2, int ability1, int ability2, int egg1, int egg2)
{
  return "INSERT INTO species (internal_id, national_dex, name, hp, attack, defense, speed, sp_attack, "
         "sp_defense,"
         " ev_hp, ev_atk, ev_def, ev_spe, ev_spa, ev_spd, type1, type2, ability1, ability2, egg_group1, "
         "egg_group2,"
         " gender_ratio, growth_rate) VALUES (" +
         std::to_string(id) + ", " + std::to_string(id + 1000) + ", 'Mon" + std::to_string(id) +
         "', 1, 2, 3, 4, 5, 6, 0, 1, 0, 0, 2, 0, " + std::to_string(type1) + ", " + std::to_string(type2) +
         ", " + std::to_string(ability1) + ", " + std::to_string(ability2) + ", " + std::to_string(egg1) +
         ", " + std::to_string(egg2) + ", 31, 3);";
}

template <typename Fn> StoreError storeErrorOf(Fn&& fn)
{
  try {
    fn();
  } catch (const StoreError& error) {
    return error;
  }
  ADD_FAILURE() << "no StoreError thrown";
  return StoreError::resourceMissing();
}

} // namespace

// Creation

TEST(GameDataStoreCreation, SchemaVersionMismatchHasExactText)
{
  struct Case {
    std::optional<std::int64_t> version;
    std::int64_t found;
    const char* text;
  };
  const Case cases[] = {
      {27, 27, "gamedata.sqlite schema version 27 != expected 28"},
      {std::nullopt, 0, "gamedata.sqlite schema version 0 != expected 28"},
      {29, 29, "gamedata.sqlite schema version 29 != expected 28"},
  };
  for (const auto& c : cases) {
    TestGameDb db(TestGameDb::Options{c.version, true});
    const auto error = storeErrorOf([&] { db.store(); });
    EXPECT_EQ(error, StoreError::schemaVersionMismatch(c.found, 28));
    EXPECT_STREQ(error.what(), c.text);
  }
  EXPECT_STREQ(StoreError::resourceMissing().what(), "gamedata.sqlite was not found in the app bundle");
  EXPECT_EQ(SQLiteGameDataStore::expectedSchemaVersion, 28);

  TestGameDb good;
  EXPECT_NO_THROW(good.store());
}

TEST(GameDataStoreCreation, MissingFileThrowsOpenError)
{
  test::TempDir dir;
  EXPECT_THROW(SQLiteGameDataStore(dir / "none.sqlite"), SQLiteDatabase::OpenError);
}

// The process-wide connection: a failure is not remembered, a success is. Kept in one test because the
// shared slot lives for the whole process.
TEST(GameDataStoreShared, FailuresAreRetriedAndSuccessIsSharedOnce)
{
  test::TempDir folder;
  LibraryResources::setExplicitFolder(folder.path());

  EXPECT_EQ(SQLiteGameDataStore::bundledDatabaseURL(), std::nullopt);
  EXPECT_EQ(storeErrorOf([] { SharedGameDataDatabase::shared(); }), StoreError::resourceMissing());
  EXPECT_EQ(storeErrorOf([] { SQLiteGameDataStore store; }), StoreError::resourceMissing());

  {
    TestGameDb old(TestGameDb::Options{27, true});
    std::filesystem::copy_file(old.path(), folder / "gamedata.sqlite");
  }
  EXPECT_EQ(storeErrorOf([] { SharedGameDataDatabase::shared(); }),
            StoreError::schemaVersionMismatch(27, 28));

  {
    TestGameDb current;
    current.exec(speciesRow(1, 12, 3, 65, 0, 7, 7));
    std::filesystem::copy_file(current.path(), folder / "gamedata.sqlite",
                               std::filesystem::copy_options::overwrite_existing);
  }
  EXPECT_EQ(SQLiteGameDataStore::bundledDatabaseURL(), folder / "gamedata.sqlite");
  const auto first = SharedGameDataDatabase::shared();
  const auto second = SharedGameDataDatabase::shared();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);

  // Two stores share the connection, each with its own cache.
  SQLiteGameDataStore a;
  SQLiteGameDataStore b;
  EXPECT_EQ(&a.database(), first.get());
  EXPECT_EQ(&b.database(), first.get());
  EXPECT_EQ(a.species(1)->name, "Mon1");

  // Once opened, the connection stays even when the file goes away.
  std::filesystem::remove(folder / "gamedata.sqlite");
  EXPECT_EQ(SharedGameDataDatabase::shared(), first);
  LibraryResources::setExplicitFolder(std::nullopt);
}

TEST(GameDataStoreShared, ResourceSearchOrder)
{
  LibraryResources::setExplicitFolder(std::nullopt);
  const auto folders = LibraryResources::searchFolders();
  ASSERT_GE(folders.size(), 2u);
  const char* env = std::getenv("QUARNKIT_DATA_DIR");
  std::size_t next = 0;
  if (env != nullptr && *env != '\0') {
    EXPECT_EQ(folders[next++], std::filesystem::path(env).lexically_normal());
  }
  const auto exeDir = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  EXPECT_EQ(folders[next], (exeDir / ".." / "share" / "QuarnKit").lexically_normal());
  EXPECT_EQ(folders[next + 1], (exeDir / "share" / "QuarnKit").lexically_normal());

  test::TempDir pinned;
  LibraryResources::setExplicitFolder(pinned.path());
  EXPECT_EQ(LibraryResources::searchFolders(), std::vector<std::filesystem::path>{pinned.path()});
  std::filesystem::create_directory(pinned / "Mechanics");
  EXPECT_EQ(LibraryResources::locate("Mechanics"), pinned / "Mechanics");
  LibraryResources::setExplicitFolder(std::nullopt);
}

// Every SQL text the store sends prepares against the schema of record (and the generated database when
// the build made one), so a misspelt table or column cannot hide behind "no rows".
TEST(GameDataStoreQueries, EveryStatementPreparesAgainstTheSchema)
{
  TestGameDb fixture;
  auto db = fixture.database();
  ASSERT_GE(GameDataQueries::all().size(), 40u);
  for (const auto& q : GameDataQueries::all())
    EXPECT_TRUE(db->prepare(q.sql)) << q.name << ": " << (db->lastError() ? db->lastError()->message : "");
  EXPECT_EQ(db->prepareFailureCount(), 0);

  const auto generated = test::generatedGameDataPath();
  if (!generated) {
    GTEST_LOG_(INFO) << "no generated gamedata.sqlite; skipped the shipped-database half";
    return;
  }
  SQLiteDatabase shipped(generated->string());
  EXPECT_EQ(shipped.userVersion(), 28);
  for (const auto& q : GameDataQueries::all())
    EXPECT_TRUE(shipped.prepare(q.sql))
        << q.name << ": " << (shipped.lastError() ? shipped.lastError()->message : "");
}

TEST(GameDataStoreQueries, ShippedDatabaseAnswersThroughTheStore)
{
  const auto generated = test::generatedGameDataPath();
  if (!generated)
    QUARN_SKIP_WITHOUT_GENERATED_DATA("no generated gamedata.sqlite");
  const SQLiteGameDataStore store(*generated);
  const auto bulbasaur = store.species(1);
  ASSERT_TRUE(bulbasaur);
  EXPECT_EQ(bulbasaur->nationalDex, 1);
  EXPECT_EQ(bulbasaur->types, (std::vector<MoveType>{MoveType::grass, MoveType::poison}));
  ASSERT_TRUE(store.move(1));
  EXPECT_EQ(store.move(1)->name, "Pound");
  EXPECT_FALSE(store.allSpecies(GameVariant::emerald).empty());
  EXPECT_EQ(store.database().prepareFailureCount(), 0);
}

// Species

TEST(GameDataStoreSpecies, RowReaderBuildsTypesAbilitiesAndEggGroups)
{
  struct Case {
    int id, type1, type2, ability1, ability2, egg1, egg2;
    std::vector<MoveType> types;
    std::vector<std::int64_t> abilities;
    std::vector<std::int64_t> eggs;
  };
  const Case cases[] = {
      {1, 12, 3, 65, 0, 1, 7, {MoveType::grass, MoveType::poison}, {65}, {1, 7}},
      {2, 11, 11, 0, 5, 2, 2, {MoveType::water}, {0, 5}, {2}},
      {3, 9, 10, 3, 4, 15, 15, {MoveType::mystery, MoveType::fire}, {3, 4}, {15}},
      {4, 18, -1, 1, 2, 5, 6, {MoveType::normal, MoveType::normal}, {1, 2}, {5, 6}},
      {5, 17, 8, 7, 0, 0, 0, {MoveType::dark, MoveType::steel}, {7}, {0}},
  };
  TestGameDb fixture;
  for (const auto& c : cases)
    fixture.exec(speciesRow(c.id, c.type1, c.type2, c.ability1, c.ability2, c.egg1, c.egg2));
  auto store = fixture.store();
  for (const auto& c : cases) {
    const auto info = store->species(c.id);
    ASSERT_TRUE(info) << c.id;
    EXPECT_EQ(info->types, c.types) << c.id;
    EXPECT_EQ(info->abilityIDs, c.abilities) << c.id;
    EXPECT_EQ(info->eggGroups, c.eggs) << c.id;
  }
  const auto first = *store->species(1);
  EXPECT_EQ(first.internalID, 1);
  EXPECT_EQ(first.nationalDex, 1001);
  EXPECT_EQ(first.name, "Mon1");
  EXPECT_EQ(first.baseStats, (BaseStats{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(first.evYield, (BaseStats{0, 1, 0, 0, 2, 0}));
  EXPECT_EQ(first.genderRatio, 31);
  EXPECT_EQ(store->growthRate(1), 3);
  EXPECT_EQ(store->growthRate(99), 0);
}

TEST(GameDataStoreSpecies, NullColumnsReadAsDefaults)
{
  TestGameDb fixture;
  fixture.exec("INSERT INTO species (internal_id) VALUES (7)");
  const auto info = fixture.store()->species(7);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->name, "");
  EXPECT_EQ(info->types, std::vector<MoveType>{MoveType::normal});
  EXPECT_EQ(info->abilityIDs, std::vector<std::int64_t>{0});
  EXPECT_EQ(info->eggGroups, std::vector<std::int64_t>{0});
}

TEST(GameDataStoreSpecies, CacheKeepsFoundSpeciesOnlyAndAllSpeciesIgnoresFamily)
{
  TestGameDb fixture;
  fixture.exec(speciesRow(1, 0, 0, 1, 0, 1, 1));
  auto store = fixture.store();
  EXPECT_EQ(store->species(2), std::nullopt);

  fixture.exec(speciesRow(2, 1, 1, 1, 0, 1, 1));
  ASSERT_TRUE(store->species(2)); // the miss was not cached
  ASSERT_TRUE(store->species(1));

  fixture.exec("UPDATE species SET name = 'Renamed' WHERE internal_id = 1");
  EXPECT_EQ(store->species(1)->name, "Mon1"); // served from the cache
  const auto all = store->allSpecies(GameVariant::emerald);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].name, "Renamed");
  EXPECT_EQ(all[1].internalID, 2);
  EXPECT_EQ(store->allSpecies(GameVariant::rubySapphire), all);
  EXPECT_EQ(store->allSpecies(GameVariant::fireRedLeafGreen), all);
}

TEST(GameDataStoreSpecies, VersionOverrideReplacesBaseStatsOnly)
{
  TestGameDb fixture;
  fixture.exec(speciesRow(12, 6, 2, 14, 0, 3, 3));
  fixture.exec("INSERT INTO game_species VALUES ('emerald', 12, 'base', 12, NULL);"
               "INSERT INTO game_species VALUES ('ruby', 12, 'base', 12, NULL);"
               "INSERT INTO species_stat_override VALUES ('emerald', 12, 'base', 60, 45, 50, 70, NULL, 80);");
  auto store = fixture.store();
  const auto plain = *store->species(12);
  EXPECT_EQ(store->species(12, GameVersion::ruby), plain);

  const auto emerald = store->species(12, GameVersion::emerald);
  ASSERT_TRUE(emerald);
  EXPECT_EQ(emerald->baseStats, (BaseStats{60, 45, 50, 70, 0, 80}));
  EXPECT_EQ(emerald->evYield, plain.evYield);
  EXPECT_EQ(store->species(12), plain); // the cache keeps the unchanged species
  EXPECT_EQ(store->species(13, GameVersion::emerald), std::nullopt);
}

TEST(GameDataStoreSpecies, ConcurrentLookupsReturnTheRightRows)
{
  TestGameDb fixture;
  std::string rows;
  for (int id = 1; id <= 60; ++id)
    rows += speciesRow(id, id % 18, (id * 7) % 18, id, 0, 1, 1);
  fixture.exec(rows);
  fixture.exec("INSERT INTO move (id, name, type, power) VALUES (1, 'Pound', 0, 40), (2, 'Ember', 10, 40)");
  auto store = fixture.store();
  std::atomic<int> mismatches{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      for (int k = 0; k < 200; ++k) {
        const int id = 1 + (t * 13 + k * 7) % 60;
        const auto info = store->species(id);
        if (!info || info->internalID != id || info->name != "Mon" + std::to_string(id) ||
            info->abilityIDs[0] != id)
          ++mismatches;
        const auto m = store->move(1 + k % 2);
        if (!m || m->name != (k % 2 == 0 ? "Pound" : "Ember"))
          ++mismatches;
      }
    });
  }
  for (auto& thread : threads)
    thread.join();
  EXPECT_EQ(mismatches.load(), 0);
}

// Moves, names and items

TEST(GameDataStoreMoves, Gen3MoveRowsContestAndBerries)
{
  TestGameDb fixture;
  fixture.exec(
      "INSERT INTO move VALUES (0, '-', 0, 0, 0, 0, '', 0, 0, 0, 0, 0);"
      "INSERT INTO move VALUES (52, 'Ember', 10, 40, 25, 100, 'May burn.', 4, 0, 10, 0, 0x13);"
      "INSERT INTO move VALUES (98, 'Quick Attack', 0, 40, 30, 100, 'Goes first.', 103, 1, 0, 0, 0x33);"
      "INSERT INTO move VALUES (150, 'Splash', 9, 0, 40, 0, 'Nothing.', 85, 0, 0, 16, 0);"
      "INSERT INTO contest_move VALUES (52, 1, 2, 3);"
      "INSERT INTO gen4_contest_move VALUES (52, 'beauty', 3), (98, 'Cool', 2);"
      "INSERT INTO berry VALUES (133, 1, 20, 2, 3, 10, 0, 0, 0, 0, 25);"
      "INSERT INTO nature_flavor VALUES (1, 1, 0, 0, 0, -1);");
  auto store = fixture.store();
  const auto ember = store->move(52);
  ASSERT_TRUE(ember);
  EXPECT_EQ(*ember, (MoveInfo{52, "Ember", MoveType::fire, 40, 25, 100, "May burn.", 4, 0, 10, 0, 0x13,
                              std::nullopt}));
  EXPECT_EQ(ember->damageClass(), DamageClass::special);
  EXPECT_EQ(store->move(150)->type, MoveType::mystery);
  EXPECT_EQ(store->move(151), std::nullopt);

  std::vector<std::string> names;
  for (const auto& m : store->allMoves())
    names.push_back(m.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Ember", "Quick Attack", "Splash"}));

  EXPECT_EQ(store->contestMove(52), (ContestMoveInfo{52, 1, 2, 3}));
  EXPECT_EQ(store->gen4ContestMove(52), (ContestMoveInfo{52, 1, 3, 0}));
  EXPECT_EQ(store->gen4ContestMove(98), (ContestMoveInfo{98, 0, 2, 0})); // unknown category text
  EXPECT_EQ(store->gen4ContestMove(1), std::nullopt);
  EXPECT_EQ(store->berry(133), (BerryInfo{133, 1, 20, 2, 3, 10, 0, 0, 0, 0, 25}));
  EXPECT_EQ(store->natureFlavor(1), (NatureFlavor{1, 1, 0, 0, 0, -1}));
  EXPECT_EQ(store->natureFlavor(2), std::nullopt);
}

TEST(GameDataStoreNames, PlaceholderItemsAndEmptyTexts)
{
  TestGameDb fixture;
  fixture.exec(
      "INSERT INTO item (id, name, description) VALUES"
      " (0, 'None', ''), (1, 'Master Ball', 'Catches.'), (2, '?unused', 'x'), (3, NULL, NULL),"
      " (4, 'Potion', '');"
      "INSERT INTO item_availability VALUES ('emerald', 4), ('emerald', 0), ('emerald', 2), ('emerald', 1),"
      " ('emerald', 9), ('rubySapphire', 3);"
      "INSERT INTO ability VALUES (1, 'Stench', 'Helps repel.'), (2, '', ''), (3, NULL, NULL);");
  auto store = fixture.store();
  EXPECT_EQ(store->itemName(1), "Master Ball");
  EXPECT_EQ(store->ballName(1), "Master Ball");
  EXPECT_EQ(store->itemName(2), std::nullopt);
  EXPECT_EQ(store->itemName(3), std::nullopt);
  EXPECT_EQ(store->itemName(99), std::nullopt);
  EXPECT_EQ(store->itemDescription(1), "Catches.");
  EXPECT_EQ(store->itemDescription(4), std::nullopt);
  EXPECT_EQ(store->availableItemIDs(GameVariant::emerald), (std::vector<std::int64_t>{1, 4}));
  EXPECT_EQ(store->availableItemIDs(GameVariant::rubySapphire), std::vector<std::int64_t>{}); // NULL name

  EXPECT_EQ(store->abilityName(1), "Stench");
  EXPECT_EQ(store->abilityName(2), "");
  EXPECT_EQ(store->abilityName(3), std::nullopt);
  EXPECT_EQ(store->abilityDescription(1), "Helps repel.");
  EXPECT_EQ(store->abilityDescription(2), std::nullopt);
}

// Learnsets, evolutions and sources

TEST(GameDataStoreLearnsets, ListsKeepTheirOrderAndFamilies)
{
  TestGameDb fixture;
  fixture.exec("INSERT INTO level_up_move VALUES ('emerald', 1, 7, 45, 2), ('emerald', 1, 1, 33, 1),"
               " ('rubySapphire', 1, 1, 10, 1);"
               "INSERT INTO version_level_up_move VALUES ('fireRed', 1, 5, 22, 1);"
               "INSERT INTO machine_move VALUES ('emerald', 0, 264), ('emerald', 5, 92);"
               "INSERT INTO machine_compat VALUES ('emerald', 1, 5), ('emerald', 1, 0), ('emerald', 1, 9);"
               "INSERT INTO tutor_move VALUES ('emerald', 14), ('emerald', 5);"
               "INSERT INTO tutor_compat VALUES ('emerald', 1, 14), ('emerald', 1, 5), ('emerald', 1, 99);"
               "INSERT INTO game_version (version, variant) VALUES ('fireRed', 'fireRedLeafGreen'),"
               " ('leafGreen', 'fireRedLeafGreen'), ('emerald', 'emerald');"
               "INSERT INTO special_move_compat (version, species_id, move_id) VALUES ('fireRed', 1, 307),"
               " ('leafGreen', 1, 307), ('leafGreen', 1, 308), ('fireRed', 1, 200);"
               "INSERT INTO egg_move VALUES (1, 20, 2), (1, 10, 1);"
               "INSERT INTO evolution VALUES (1, 4, 16, 2, 1), (1, 7, 95, 3, 2);");
  auto store = fixture.store();
  EXPECT_EQ(store->levelUpMoves(1, GameVariant::emerald), (std::vector<LevelUpMove>{{1, 33}, {7, 45}}));
  EXPECT_EQ(store->levelUpMoves(1, GameVersion::fireRed), (std::vector<LevelUpMove>{{5, 22}}));
  EXPECT_EQ(store->levelUpMoves(2, GameVariant::emerald), std::vector<LevelUpMove>{});
  EXPECT_EQ(store->machineMoves(1, GameVariant::emerald), (std::vector<std::int64_t>{264, 92}));
  EXPECT_EQ(store->tutorMoves(1, GameVariant::emerald), (std::vector<std::int64_t>{5, 14}));
  EXPECT_EQ(store->specialMoves(1, GameVariant::fireRedLeafGreen),
            (std::vector<std::int64_t>{200, 307, 308}));
  EXPECT_EQ(store->specialMoves(1, GameVersion::leafGreen), (std::vector<std::int64_t>{307, 308}));
  EXPECT_EQ(store->specialMoves(1, GameVariant::emerald), std::vector<std::int64_t>{});
  EXPECT_EQ(store->eggMoves(1), (std::vector<std::int64_t>{10, 20}));
  EXPECT_EQ(store->evolutions(1), (std::vector<EvolutionInfo>{{4, 16, 2}, {7, 95, 3}}));
  EXPECT_EQ(store->evolutionEdges().size(), 2u);
}

TEST(GameDataStoreSources, SetsAndAcquisitions)
{
  TestGameDb fixture;
  fixture.exec(
      "INSERT INTO wild_species VALUES ('emerald', 5), ('emerald', 5), ('emerald', 9), ('ruby', 1);"
      "INSERT INTO static_species VALUES ('emerald', 400);"
      "INSERT INTO regional_dex VALUES ('fireRedLeafGreen', 1);"
      "INSERT INTO game_species (version, species_key, form_key, internal_id) VALUES"
      " ('emerald', 25, 'base', 156), ('emerald', 1, 'base', 1), ('ruby', 25, 'base', 156);"
      "INSERT INTO encounter (version, species_key, form_key) VALUES ('emerald', 25, 'base'),"
      " ('emerald', 25, 'base'), ('emerald', 26, 'base'), ('ruby', 1, 'base');"
      "INSERT INTO encounter (version, species_key, form_key, location_id, min_level, max_level) VALUES"
      " ('emerald', 25, 'base', 57, 9, 11), ('emerald', 25, 'base', 57, 6, 8),"
      " ('emerald', 25, 'base', 20, 12, NULL), ('emerald', 25, 'base', 57, 6, 8),"
      " ('ruby', 1, 'base', 5, NULL, 7);"
      "INSERT INTO acquisition (acq_id, version, species_key, form_key, method, level_min, level_max, note)"
      " VALUES (1, 'emerald', 25, 'base', 'wild', 3, 5, 'Safari'),"
      " (2, 'emerald', 25, 'base', 'Static', 10, 10, 'capital'),"
      " (3, 'emerald', 1, 'base', 'static', NULL, 30, 'event_kind:ticket'),"
      " (4, 'emerald', 1, 'base', 'gift', 5, 5, NULL),"
      " (5, 'emerald', 99, 'base', 'wild', 1, 1, 'no game_species row'),"
      " (6, 'emerald', 25, 'base', NULL, 1, 1, 'no method'),"
      " (7, 'ruby', 25, 'base', 'trade_npc', 1, 1, 'other version');");
  auto store = fixture.store();
  EXPECT_EQ(store->wildSpecies(GameVariant::emerald), (std::set<std::int64_t>{5, 9}));
  EXPECT_EQ(store->staticObtainableSpecies(GameVariant::emerald), (std::set<std::int64_t>{400}));
  EXPECT_EQ(store->regionalDexSpecies(GameVariant::fireRedLeafGreen), (std::set<std::int64_t>{1}));
  EXPECT_EQ(store->regionalDexSpecies(GameVariant::emerald), std::set<std::int64_t>{});
  EXPECT_EQ(store->encounterSpecies(GameVersion::emerald), (std::set<std::int64_t>{156}));

  // Each level range per species and place once; rows without a lowest level or a place are left out.
  EXPECT_EQ(store->encounterRanges(GameVersion::emerald),
            (std::vector<EncounterRange>{{156, 20, 12, std::nullopt}, {156, 57, 6, 8}, {156, 57, 9, 11}}));
  EXPECT_TRUE(store->encounterRanges(GameVersion::ruby).empty());

  fixture.exec("UPDATE acquisition SET source_location_id = 16 WHERE acq_id = 4;");
  const auto acquisitions = store->acquisitions(GameVersion::emerald);
  const std::vector<SpeciesAcquisition> expected = {
      {1, AcquisitionMethod::gift, 5, 5, "", 16},
      {1, AcquisitionMethod::staticEncounter, std::nullopt, 30, "event_kind:ticket", std::nullopt},
      {156, AcquisitionMethod::wild, 3, 5, "Safari", std::nullopt},
  };
  EXPECT_EQ(acquisitions, expected);
  EXPECT_EQ(acquisitions[1].eventKind(), "ticket");
  EXPECT_EQ(store->acquisitions(GameVersion::sapphire), std::vector<SpeciesAcquisition>{});
}

// Other generations

TEST(GameDataStoreOtherGenerations, Gen1And2MovesAndNationalDex)
{
  TestGameDb fixture;
  fixture.exec("INSERT INTO gen1_move VALUES (33, 'normal', 35, 95, 35, 'NO_ADDITIONAL'), (44, 'Normal', 60, "
               "100, 25, 'X');"
               "INSERT INTO gen1_move_effect VALUES ('NO_ADDITIONAL', 'Plain hit.', 0);"
               "INSERT INTO gen2_move VALUES (44, 'dark', 60, 100, 25, 'FLINCH');"
               "INSERT INTO gen2_species_index VALUES (1, 1), (2, NULL);"
               "INSERT INTO gen4_species_index VALUES (387, 387);");
  auto store = fixture.store();
  EXPECT_EQ(store->gen1Move(33), (GenerationMoveStats{MoveType::normal, 35, 95, 35}));
  EXPECT_EQ(store->gen1Move(44), std::nullopt); // "Normal" is no type
  EXPECT_EQ(store->gen1MoveEffect(33), (GenerationMoveEffect{"Plain hit.", 0}));
  EXPECT_EQ(store->gen2Move(44), (GenerationMoveStats{MoveType::dark, 60, 100, 25}));
  EXPECT_EQ(store->gen2MoveEffect(44), std::nullopt);
  EXPECT_EQ(store->gen2NationalDex(1), 1);
  EXPECT_EQ(store->gen2NationalDex(2), 0);
  EXPECT_EQ(store->gen2NationalDex(3), std::nullopt);
  EXPECT_EQ(store->gen4NationalDex(387), 387);
  EXPECT_EQ(store->gen1NationalDex(1), std::nullopt);
}

TEST(GameDataStoreOtherGenerations, Gen4MovesWithVersionOverridesAndNameFallbacks)
{
  TestGameDb fixture;
  fixture.exec(
      "INSERT INTO move (id, name, type, power) VALUES (33, 'Tackle', 0, 35);"
      "INSERT INTO gen4_move VALUES (0, '', 'normal', 0, 0, 0, '', 0, 0, 0, 'status', 0),"
      " (33, '', 'normal', 35, 35, 95, 'Hits.', 0, 0, 0, 'physical', 1),"
      " (34, '', 'normal', 85, 15, 100, 'May paralyze.', 0, 30, 0, 'Physical', 1),"
      " (50, 'Disable', 'normal', 0, 20, 55, 'Disables.', 0, 0, 0, 'status', 0),"
      " (60, 'Bogus', 'Fire', 10, 10, 10, '', 0, 0, 0, 'special', 0);"
      "INSERT INTO gen4_move_version_override VALUES (50, 'heartGold', 100);"
      "INSERT INTO gen5_move VALUES (33, 'Tackle', 'normal', 50, 35, 100, 'Hits.', 0, 0, 0, 'physical', 1);");
  auto store = fixture.store();
  EXPECT_EQ(store->gen4Move(50)->accuracy, 55);
  EXPECT_EQ(store->gen4Move(50, GameVersion::heartGold)->accuracy, 100);
  EXPECT_EQ(store->gen4Move(50, GameVersion::platinum)->accuracy, 55);

  const auto tackle = store->gen4Move(33);
  ASSERT_TRUE(tackle);
  EXPECT_EQ(*tackle, (MoveInfo{33, "Tackle", MoveType::normal, 35, 35, 95, "Hits.", 0, 0, 0, 0, 1,
                               DamageClass::physical}));
  EXPECT_EQ(store->gen4Move(34)->name, "");                          // no Generation III row either
  EXPECT_EQ(store->gen4Move(34)->damageClassOverride, std::nullopt); // "Physical" is no class
  EXPECT_EQ(store->gen4Move(60), std::nullopt);                      // unknown type text

  // Ordered by the stored name (empty names first); unnamed moves are listed as "Move #<id>".
  const auto all = store->allGen4Moves();
  ASSERT_EQ(all.size(), 3u);
  std::set<std::pair<std::int64_t, std::string>> unnamed = {{all[0].id, all[0].name},
                                                            {all[1].id, all[1].name}};
  EXPECT_EQ(unnamed, (std::set<std::pair<std::int64_t, std::string>>{{33, "Move #33"}, {34, "Move #34"}}));
  EXPECT_EQ(all[2].name, "Disable");
  EXPECT_EQ(all[2].accuracy, 55);
  EXPECT_EQ(store->allGen4Moves(GameVersion::heartGold)[2].accuracy, 100);

  EXPECT_EQ(store->gen5Move(33)->power, 50);
  EXPECT_EQ(store->gen5Move(34), std::nullopt);
}

TEST(GameDataStoreOtherGenerations, AllGenerationVMovesByNameWithTheirClass)
{
  TestGameDb fixture;
  fixture.exec("INSERT INTO gen5_move VALUES (0, '', 'normal', 0, 0, 0, '', 0, 0, 0, 'status', 0),"
               " (33, 'Tackle', 'normal', 50, 35, 100, 'Hits.', 0, 0, 0, 'physical', 1),"
               " (52, 'Ember', 'fire', 40, 25, 100, 'Burns.', 0, 10, 0, 'special', 0),"
               " (421, 'Shadow Claw', 'ghost', 70, 15, 100, '', 0, 0, 0, 'physical', 1),"
               " (99, 'Bogus', 'Fire', 10, 10, 10, '', 0, 0, 0, 'special', 0);");
  const auto all = fixture.store()->allGen5Moves();
  std::vector<std::pair<std::int64_t, std::string>> listed;
  for (const auto& move : all)
    listed.emplace_back(move.id, move.name);
  EXPECT_EQ(listed, (std::vector<std::pair<std::int64_t, std::string>>{
                        {52, "Ember"}, {421, "Shadow Claw"}, {33, "Tackle"}}))
      << "by name, without move 0 and rows of an unknown type";
  EXPECT_EQ(all[0].damageClassOverride, DamageClass::special);
  EXPECT_EQ(all[1].damageClassOverride, DamageClass::physical);
  EXPECT_EQ(all[1].power, 70);
}

TEST(GameDataStoreOtherGenerations, CompetitiveSets)
{
  TestGameDb fixture;
  fixture.exec(
      "INSERT INTO gen1_competitive_set (species_key, ord, name, format, move1, move2, move3, move4, note)"
      " VALUES (25, 1, 'Lead', 'OU', 85, 86, 0, NULL, 'fast');"
      "INSERT INTO gen4_competitive_set (species_key, ord, name, format, move1, move2, move3, move4, item,"
      " ability_slot, nature, ev_hp, ev_atk, ev_def, ev_spe, ev_spa, ev_spd, iv_hp, iv_atk, iv_def, iv_spe,"
      " iv_spa, iv_spd, note) VALUES (445, 0, 'OU usage set', 'OU', 89, 200, 0, 0, 234, 1, 13, 4, 252, 0,"
      " 252, 0, 0, 31, 31, 30, 31, 31, NULL, '');"
      "INSERT INTO competitive_set (variant, species_id, ord, name, format, move1, move2, move3, move4,"
      " item, ability_slot, nature, ev_hp, ev_atk, ev_def, ev_spe, ev_spa, ev_spd,"
      " iv_hp, iv_atk, iv_def, iv_spe, iv_spa, iv_spd, note) VALUES"
      " ('emerald', 25, 2, 'Mixed', 'OU', 85, 86, 87, 88, 202, 1, 3, 252, 4, 0, 252, 0, -5,"
      "  31, 300, 31, 31, 31, NULL, 'ignored'),"
      " ('emerald', 25, 1, 'Plain', 'UU', 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL);");
  auto store = fixture.store();
  const auto gen1 = store->gen1CompetitiveSets(25);
  ASSERT_EQ(gen1.size(), 1u);
  EXPECT_EQ(gen1[0],
            (CompetitiveSet{
                25, 1, "Lead", "OU", {85, 86, 0, 0}, 0, 0, 0, EVSpread::zero, IVSpread::all(15), "fast"}));
  EXPECT_TRUE(store->gen5CompetitiveSets(25).empty());
  // Generation IV sets carry item, ability slot, nature and spreads; a missing individual value reads 15.
  EXPECT_EQ(store->gen4CompetitiveSets(445),
            (std::vector<CompetitiveSet>{{445,
                                          0,
                                          "OU usage set",
                                          "OU",
                                          {89, 200, 0, 0},
                                          234,
                                          1,
                                          13,
                                          EVSpread{4, 252, 0, 252, 0, 0},
                                          IVSpread{31, 31, 30, 31, 31, 15},
                                          ""}}));

  const auto gen3 = store->competitiveSets(25, GameVariant::emerald);
  ASSERT_EQ(gen3.size(), 2u);
  EXPECT_EQ(gen3[0].name, "Plain");
  EXPECT_EQ(gen3[1], (CompetitiveSet{25,
                                     2,
                                     "Mixed",
                                     "OU",
                                     {85, 86, 87, 88},
                                     202,
                                     1,
                                     3,
                                     EVSpread{252, 4, 0, 252, 0, 0},
                                     IVSpread{31, 255, 31, 31, 31, 0},
                                     ""}));
  EXPECT_TRUE(store->competitiveSets(25, GameVariant::rubySapphire).empty());
}

TEST(GameDataStoreOtherGenerations, MechanicsProfileDefaultsAndTypeChartRows)
{
  TestGameDb fixture;
  fixture.exec(
      "INSERT INTO mechanics_profile VALUES"
      " (1, 'combined_special', 'by_type', 'gen1', 0, 0, 0, 0, 0, 0, 0, 1, 0, 0),"
      " (2, 'Combined_Special', NULL, 'gen2', 0, 0, 1, 1, 1, 2, 1, 1, 1, 0),"
      " (4, NULL, 'by_move', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);"
      "INSERT INTO type_chart VALUES ('gen1', 'ghost', 'psychic', 0), ('gen1', 'bug', 'poison', 200),"
      " ('gen1', 'fire', 'ice', 100), ('gen1', 'Fire', 'grass', 200), ('gen1', 'ice', 'fire', 50),"
      " ('gen2', 'dark', 'ghost', 200);");
  auto store = fixture.store();
  const auto gen1 = store->mechanicsProfile(1);
  ASSERT_TRUE(gen1);
  EXPECT_EQ(gen1->generation, 1);
  EXPECT_EQ(gen1->statModel, MechanicsProfile::StatModel::combinedSpecial);
  EXPECT_EQ(gen1->typeChartID, "gen1");
  EXPECT_TRUE(gen1->tmReusable);
  EXPECT_FALSE(gen1->hasShiny);

  const auto gen2 = store->mechanicsProfile(2);
  EXPECT_EQ(gen2->statModel, MechanicsProfile::StatModel::splitSpecial);
  EXPECT_EQ(gen2->damageClassRule, "by_type");
  EXPECT_TRUE(gen2->hasShiny); // 2 counts as true
  EXPECT_FALSE(gen2->hasAbilities);

  const auto gen4 = store->mechanicsProfile(4);
  EXPECT_EQ(gen4->damageClassRule, "by_move");
  EXPECT_EQ(gen4->typeChartID, "");
  EXPECT_FALSE(gen4->hasNatures);
  EXPECT_EQ(store->mechanicsProfile(3), std::nullopt);
  EXPECT_EQ(store->mechanicsProfile(GameVersion::yellow), gen1);

  const std::vector<TypeMatchup> rows = {
      {MoveType::bug, MoveType::poison, 2.0},
      {MoveType::fire, MoveType::ice, 1.0},
      {MoveType::ghost, MoveType::psychic, 0.0},
      {MoveType::ice, MoveType::fire, 0.5},
  };
  EXPECT_EQ(store->typeChart("gen1"), rows);
  EXPECT_TRUE(store->typeChart("gen9").empty());
}

// Shared operations on the database-backed store

TEST(GameDataStoreExtension, MoveRoutingByGeneration)
{
  TestGameDb fixture;
  fixture.exec(
      "INSERT INTO move VALUES (98, 'Quick Attack', 0, 40, 30, 100, 'Goes first.', 103, 1, 0, 0, 0x33);"
      "INSERT INTO move VALUES (44, 'Bite', 17, 60, 25, 100, 'May flinch.', 31, 0, 30, 0, 0x33);"
      "INSERT INTO move VALUES (200, 'Outrage', 16, 90, 15, 100, 'Rampage.', 27, 0, 0, 0, 0x13);"
      "INSERT INTO gen1_move VALUES (98, 'normal', 40, 100, 30, 'QA'), (44, 'normal', 60, 100, 25, 'FLINCH');"
      "INSERT INTO gen1_move_effect VALUES ('FLINCH', 'May flinch (Gen I).', 10);"
      "INSERT INTO gen2_move VALUES (44, 'dark', 60, 100, 25, 'NONE_HERE');"
      "INSERT INTO gen4_move VALUES (44, 'Bite', 'dark', 60, 25, 100, 'Flinch.', 0, 30, 0, 'physical', 1);");
  auto store = fixture.store();

  const auto redQA = store->move(98, GameVersion::red);
  ASSERT_TRUE(redQA);
  EXPECT_EQ(redQA->priority, 0);
  EXPECT_EQ(redQA->flagsRaw, 0);
  EXPECT_EQ(redQA->name, "Quick Attack");
  EXPECT_EQ(redQA->effect, "Goes first."); // no Generation I effect row

  const auto redBite = store->move(44, GameVersion::red);
  EXPECT_EQ(*redBite, (MoveInfo{44, "Bite", MoveType::normal, 60, 25, 100, "May flinch (Gen I).", 0, 0, 10, 0,
                                0, std::nullopt}));

  const auto goldBite = store->move(44, GameVersion::gold);
  EXPECT_EQ(*goldBite,
            (MoveInfo{44, "Bite", MoveType::dark, 60, 25, 100, "May flinch.", 0, 0, 30, 0, 0, std::nullopt}));

  EXPECT_EQ(store->move(200, GameVersion::yellow), store->move(200)); // no Generation I row
  EXPECT_EQ(store->move(999, GameVersion::yellow), std::nullopt);
  EXPECT_EQ(store->move(200, GameVersion::platinum), store->move(200));
  EXPECT_EQ(store->move(44, GameVersion::platinum)->damageClassOverride, DamageClass::physical);
  EXPECT_EQ(store->move(44, GameVersion::emerald), store->move(44));
  EXPECT_EQ(store->move(44, GameVersion::white), store->move(44)); // no Generation V row
}

TEST(GameDataStoreExtension, ResolvedTypeChartFallsBackToGen3)
{
  TestGameDb fixture;
  fixture.exec(
      "INSERT INTO mechanics_profile (generation, type_chart_id) VALUES (1, 'gen1'), (2, 'gen2'), (3, "
      "'gen3');"
      "INSERT INTO type_chart VALUES ('gen1', 'ghost', 'psychic', 0), ('gen3', 'normal', 'normal', 0);");
  auto store = fixture.store();
  const auto gen1 = store->resolvedTypeChart(1);
  EXPECT_EQ(gen1, ResolvedTypeChart({{MoveType::ghost, MoveType::psychic, 0.0}}));
  EXPECT_EQ(store->resolvedTypeChart(2), ResolvedTypeChart::gen3()); // key without rows
  EXPECT_EQ(store->resolvedTypeChart(3), ResolvedTypeChart::gen3()); // "gen3" never reads rows
  EXPECT_EQ(store->resolvedTypeChart(9), ResolvedTypeChart::gen3()); // no profile
}

// A store that implements only the core requirements gets the protocol's defaults.
namespace {
class MinimalStore final : public GameDataStore {
public:
  using GameDataStore::levelUpMoves;
  using GameDataStore::move;
  using GameDataStore::species;

  std::optional<SpeciesInfo> species(std::int64_t id) const override
  {
    if (id != 1)
      return std::nullopt;
    SpeciesInfo info;
    info.internalID = 1;
    info.name = "One";
    return info;
  }
  std::vector<SpeciesInfo> allSpecies(GameVariant) const override { return {}; }
  std::optional<MoveInfo> move(std::int64_t id) const override
  {
    if (id != 33)
      return std::nullopt;
    return MoveInfo{33, "Tackle", MoveType::normal, 35, 35, 95, "Hits.", 0, 1, 0, 0, 1, std::nullopt};
  }
  std::vector<LevelUpMove> levelUpMoves(std::int64_t, GameVariant variant) const override
  {
    return {{1, static_cast<std::int64_t>(variant) + 100}};
  }
  std::vector<std::int64_t> machineMoves(std::int64_t, GameVariant) const override { return {}; }
  std::vector<std::int64_t> tutorMoves(std::int64_t, GameVariant) const override { return {}; }
  std::vector<std::int64_t> eggMoves(std::int64_t) const override { return {}; }
  std::vector<EvolutionInfo> evolutions(std::int64_t) const override { return {}; }
  std::int64_t growthRate(std::int64_t) const override { return 0; }
  std::optional<std::string> abilityName(std::int64_t) const override { return std::nullopt; }
  std::optional<std::string> itemName(std::int64_t) const override { return std::nullopt; }
  std::vector<std::int64_t> availableItemIDs(GameVariant) const override { return {}; }
  std::optional<std::string> ballName(std::int64_t) const override { return std::nullopt; }
};
} // namespace

TEST(GameDataStoreExtension, MinimalStoreGetsTheDefaults)
{
  const MinimalStore store;
  EXPECT_EQ(store.species(1, GameVersion::emerald), store.species(1));
  EXPECT_EQ(store.levelUpMoves(1, GameVersion::emerald),
            (std::vector<LevelUpMove>{{1, static_cast<std::int64_t>(GameVariant::emerald) + 100}}));
  EXPECT_EQ(store.levelUpMoves(1, GameVersion::ruby),
            (std::vector<LevelUpMove>{{1, static_cast<std::int64_t>(GameVariant::rubySapphire) + 100}}));
  EXPECT_TRUE(store.levelUpMoves(1, GameVersion::diamond).empty());
  EXPECT_TRUE(store.specialMoves(1, GameVersion::fireRed).empty());
  for (auto version : allGameVersions)
    EXPECT_EQ(store.move(33, version), store.move(33)) << rawValue(version);
  EXPECT_EQ(store.mechanicsProfile(3), std::nullopt);
  EXPECT_EQ(store.resolvedTypeChart(1), ResolvedTypeChart::gen3());
  EXPECT_TRUE(store.acquisitions(GameVersion::emerald).empty());
  EXPECT_TRUE(store.evolutionEdges().empty());
  EXPECT_EQ(store.abilityDescription(1), std::nullopt);
}
