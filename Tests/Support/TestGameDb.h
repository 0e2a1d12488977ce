#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "QuarnKit/Dozoduz/DozoduzSQLiteStore.h"
#include "QuarnKit/GameData/SQLiteDatabase.h"
#include "QuarnKit/GameData/SQLiteGameDataStore.h"
#include "Support/SkipInCI.h"
#include "Support/TempDir.h"

struct sqlite3;

namespace quarn::test {

// The schema of record, Sources/QuarnKit/GameData/Schema/gamedata.sql.
std::filesystem::path gameDataSchemaPath();

// Every .sql file of the schema folder (gamedata.sql, dozoduz.sql, ...) in file-name order: the order the
// database generator and TestGameDb execute them in.
std::vector<std::filesystem::path> schemaFilePaths();

// The generated gamedata.sqlite of the build tree (QUARNKIT_TEST_DATA_DIR), when it exists.
std::optional<std::filesystem::path> generatedGameDataPath();

// generatedGameDataPath(), else the build tree's share/QuarnKit/gamedata.sqlite found from the running
// executable's folder (<build>/<folder>/<executable>), for programs run outside CTest such as the benchmarks.
std::optional<std::filesystem::path> findGeneratedGameData();

// Leaves a test that needs the generated gamedata.sqlite when it is absent: skipped locally, failed in CI.
#define QUARN_SKIP_WITHOUT_GENERATED_DATA(message) QUARN_SKIP_OUTSIDE_CI(message)

// A temporary game-data database file built from every schema file (schemaFilePaths()). A test inserts just
// the rows it needs with exec() and opens the file read-only through store(), dozoduzStore() or database().
// The user version is 28 unless asked otherwise (nothing sets it when userVersion is nullopt).
class TestGameDb {
public:
  struct Options {
    std::optional<std::int64_t> userVersion = 28;
    bool withSchema = true;
  };

  TestGameDb();
  explicit TestGameDb(Options options);
  ~TestGameDb();
  TestGameDb(const TestGameDb&) = delete;
  TestGameDb& operator=(const TestGameDb&) = delete;

  // Runs SQL (one or more statements) on the read-write connection; fails the test on an error.
  void exec(std::string_view sql);
  void setUserVersion(std::int64_t version);

  const std::filesystem::path& path() const { return path_; }

  // A store on a connection of its own (SQLiteGameDataStore(path)).
  std::unique_ptr<SQLiteGameDataStore> store() const;
  // An encyclopedia store on a read-only connection of its own (DozoduzSQLiteStore(path)).
  std::unique_ptr<DozoduzSQLiteStore> dozoduzStore() const;
  // A read-only connection to the file.
  std::shared_ptr<SQLiteDatabase> database() const;

private:
  TempDir dir_;
  std::filesystem::path path_;
  sqlite3* rw_ = nullptr;
};

} // namespace quarn::test
