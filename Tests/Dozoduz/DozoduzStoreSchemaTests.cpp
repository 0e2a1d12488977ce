#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "Dozoduz/DozoduzStoreFixture.h"
#include "QuarnKit/Core/LibraryResources.h"
#include "QuarnKit/Dozoduz/DozoduzLineQueries.h"
#include "QuarnKit/Dozoduz/DozoduzQueries.h"
#include "QuarnKit/Dozoduz/DozoduzSQLiteStore.h"
#include "Support/TestGameDb.h"

namespace quarn::test {
namespace {

std::set<std::string> columnsOf(const SQLiteDatabase& db, const std::string& table)
{
  std::set<std::string> columns;
  for (const auto& row : db.query("PRAGMA table_info(" + table + ")"))
    columns.insert(row.text("name"));
  return columns;
}

TEST(DozoduzStoreConstruction, SchemaVersionMismatchNamesBothVersions)
{
  const std::vector<std::pair<std::optional<std::int64_t>, std::int64_t>> cases = {
      {27, 27}, {29, 29}, {{}, 0}};
  for (const auto& [stored, found] : cases) {
    TestGameDb db(TestGameDb::Options{stored, true});
    try {
      DozoduzSQLiteStore store(db.path());
      ADD_FAILURE() << "no error for user version " << found;
    } catch (const DozoduzSQLiteStore::StoreError& error) {
      EXPECT_EQ(error, DozoduzSQLiteStore::StoreError::schemaVersionMismatch(found, 28));
      EXPECT_EQ(std::string(error.what()),
                "gamedata.sqlite schema version " + std::to_string(found) + " != expected 28");
    }
  }
  EXPECT_STREQ(DozoduzSQLiteStore::StoreError::resourceMissing().what(),
               "gamedata.sqlite was not found in the app bundle");
}

TEST(DozoduzStoreConstruction, MissingFileIsAnOpenError)
{
  TempDir dir;
  EXPECT_THROW(DozoduzSQLiteStore(dir / "absent.sqlite"), SQLiteDatabase::OpenError);
}

TEST(DozoduzStoreSchema, SchemaFilesRunInNameOrderAndDeclareEachTableOnce)
{
  const auto files = schemaFilePaths();
  std::vector<std::string> names;
  for (const auto& f : files)
    names.push_back(f.filename().string());
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  EXPECT_NE(std::find(names.begin(), names.end(), "gamedata.sql"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "dozoduz.sql"), names.end());

  const std::regex createTable(R"(CREATE TABLE\s+(\w+))", std::regex::icase);
  std::map<std::string, std::string> declaredIn;
  for (const auto& f : files) {
    std::ifstream in(f);
    std::stringstream text;
    text << in.rdbuf();
    const std::string sql = text.str();
    for (std::sregex_iterator it(sql.begin(), sql.end(), createTable), end; it != end; ++it) {
      const std::string table = (*it)[1];
      const auto [previous, inserted] = declaredIn.emplace(table, f.filename().string());
      EXPECT_TRUE(inserted) << table << " is declared in " << previous->second << " and "
                            << f.filename().string();
    }
  }
}

// The Generation III entry reads g.* and then s.*; a species column named like a game_species column would
// replace the per-version value. Only the join key may appear in both (equal by the join).
TEST(DozoduzStoreSchema, SpeciesColumnsDoNotShadowGameSpecies)
{
  TestGameDb db;
  const auto connection = db.database();
  const auto species = columnsOf(*connection, "species");
  const auto gameSpecies = columnsOf(*connection, "game_species");
  ASSERT_FALSE(species.empty());
  std::set<std::string> shared;
  std::set_intersection(species.begin(), species.end(), gameSpecies.begin(), gameSpecies.end(),
                        std::inserter(shared, shared.end()));
  EXPECT_EQ(shared, std::set<std::string>{"internal_id"});
  for (const auto* alias :
       {"resolved_hp", "resolved_atk", "resolved_def", "resolved_spe", "resolved_spa", "resolved_spd"})
    EXPECT_FALSE(species.contains(alias)) << alias;
}

void expectEveryQueryPrepares(const SQLiteDatabase& db)
{
  for (const auto& queries : {DozoduzQueries::all(), DozoduzLineQueries::all()})
    for (const auto& [name, sql] : queries)
      EXPECT_TRUE(db.prepare(sql)) << name << ": " << (db.lastError() ? db.lastError()->message : "");
  EXPECT_EQ(db.prepareFailureCount(), 0);
}

TEST(DozoduzStoreQueries, EveryQueryPreparesAgainstTheSchema)
{
  TestGameDb db;
  expectEveryQueryPrepares(*db.database());
}

TEST(DozoduzStoreQueries, EveryQueryPreparesAgainstTheGeneratedDatabase)
{
  auto path = generatedGameDataPath();
  if (!path)
    path = LibraryResources::locate("gamedata.sqlite");
  if (!path)
    QUARN_SKIP_WITHOUT_GENERATED_DATA("no generated gamedata.sqlite");
  expectEveryQueryPrepares(SQLiteDatabase(path->string()));
}

TEST(DozoduzStoreQueries, NamesAreUniqueAndRunTimeFormsFollowTheirRule)
{
  std::set<std::string_view> names;
  for (const auto& queries : {DozoduzQueries::all(), DozoduzLineQueries::all()})
    for (const auto& query : queries)
      EXPECT_TRUE(names.insert(query.name).second) << query.name;

  const std::vector<std::pair<GameVersion, std::string>> tables = {{GameVersion::emerald, "trainer"},
                                                                   {GameVersion::yellow, "gen1_trainer"},
                                                                   {GameVersion::crystal, "gen2_trainer"},
                                                                   {GameVersion::soulSilver, "gen4_trainer"},
                                                                   {GameVersion::white2, "gen5_trainer"}};
  for (const auto& [version, table] : tables) {
    EXPECT_EQ(DozoduzQueries::trainerIDs(version), "SELECT id FROM " + table + " WHERE version = ?");
    EXPECT_EQ(DozoduzQueries::hasTrainers(version),
              "SELECT EXISTS(SELECT 1 FROM " + table + " WHERE version = ?) AS e");
  }

  const std::string prefix = "SELECT i.item_id AS id, i.name, i.buy_price AS price, i.category,\n"
                             "       EXISTS(SELECT 1 FROM gen4_mart_stock ms\n"
                             "              WHERE ms.version = ? AND ms.item_id = i.item_id) AS is_sold\n"
                             "FROM gen4_item i WHERE i.category IS NOT 'badge' AND i.item_id <= ";
  const std::vector<std::pair<GameVersion, std::string>> limits = {{GameVersion::diamond, "464"},
                                                                   {GameVersion::pearl, "464"},
                                                                   {GameVersion::platinum, "467"},
                                                                   {GameVersion::heartGold, "536"},
                                                                   {GameVersion::soulSilver, "536"}};
  for (const auto& [version, limit] : limits)
    EXPECT_EQ(DozoduzQueries::gen4SearchableItems(version), prefix + limit + "\nORDER BY i.category, i.name");
}

class DozoduzStoreVersions : public DozoduzStoreFixture {};

TEST_F(DozoduzStoreVersions, DeclarationOrderDuplicatesOnceUnknownSkipped)
{
  insert("INSERT INTO game_version (version) VALUES ('red'), ('emerald'), ('emerald'), ('Emerald'), "
         "('gen9'), ('');");
  EXPECT_EQ(store().versions(), (std::vector<GameVersion>{GameVersion::emerald, GameVersion::red}));
}

TEST_F(DozoduzStoreVersions, EmptyTableGivesNoVersions)
{
  EXPECT_TRUE(store().versions().empty());
}

class DozoduzStoreTrainerTables : public DozoduzStoreFixture {};

TEST_F(DozoduzStoreTrainerTables, IDsAndPresenceComeFromTheGenerationsTable)
{
  insert("INSERT INTO trainer (version, id, class) VALUES ('ruby', 5, 'Youngster'), ('ruby', 2, 'Lass');"
         "INSERT INTO gen4_trainer (version, id, class) VALUES ('platinum', 9, 'ace_trainer');");
  auto ids = store().trainerIDs(GameVersion::ruby);
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<std::int64_t>{2, 5}));
  EXPECT_EQ(store().trainerIDs(GameVersion::platinum), std::vector<std::int64_t>{9});
  EXPECT_TRUE(store().hasTrainers(GameVersion::ruby));
  EXPECT_TRUE(store().hasTrainers(GameVersion::platinum));
  EXPECT_FALSE(store().hasTrainers(GameVersion::diamond));
  EXPECT_FALSE(store().hasTrainers(GameVersion::red));
}

} // namespace
} // namespace quarn::test
