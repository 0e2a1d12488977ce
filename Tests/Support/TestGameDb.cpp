#include "Support/TestGameDb.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace quarn::test {

std::filesystem::path gameDataSchemaPath()
{
#ifdef QUARN_SCHEMA_DIR
  return std::filesystem::path(QUARN_SCHEMA_DIR) / "gamedata.sql";
#else
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "Sources" / "QuarnKit" /
         "GameData" / "Schema" / "gamedata.sql";
#endif
}

std::vector<std::filesystem::path> schemaFilePaths()
{
  std::vector<std::filesystem::path> files;
  for (const auto& item : std::filesystem::directory_iterator(gameDataSchemaPath().parent_path())) {
    if (item.is_regular_file() && item.path().extension() == ".sql")
      files.push_back(item.path());
  }
  std::sort(files.begin(), files.end(),
            [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });
  return files;
}

std::optional<std::filesystem::path> generatedGameDataPath()
{
  const char* dir = std::getenv("QUARNKIT_TEST_DATA_DIR");
  if (dir == nullptr || *dir == '\0')
    return std::nullopt;
  auto path = std::filesystem::path(dir) / "gamedata.sqlite";
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec))
    return std::nullopt;
  return path;
}

std::optional<std::filesystem::path> findGeneratedGameData()
{
  if (auto path = generatedGameDataPath())
    return path;
  std::error_code ec;
  const auto exe = std::filesystem::canonical("/proc/self/exe", ec);
  if (ec)
    return std::nullopt;
  auto path = exe.parent_path().parent_path() / "share" / "QuarnKit" / "gamedata.sqlite";
  if (!std::filesystem::is_regular_file(path, ec))
    return std::nullopt;
  return path;
}

TestGameDb::TestGameDb() : TestGameDb(Options{}) {}

TestGameDb::TestGameDb(Options options) : path_(dir_ / "gamedata.sqlite")
{
  const int rc = sqlite3_open_v2(path_.c_str(), &rw_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK)
    throw std::runtime_error("cannot create test database: " + std::to_string(rc));
  // A file that lives as long as the test needs no durability: without a sync per statement, building the
  // schema and the rows takes a fraction of the time.
  if (sqlite3_exec(rw_, "PRAGMA synchronous = OFF; PRAGMA journal_mode = MEMORY", nullptr, nullptr, nullptr) !=
      SQLITE_OK) {
    sqlite3_close(rw_);
    throw std::runtime_error("cannot configure test database");
  }
  if (options.withSchema) {
    for (const auto& schema : schemaFilePaths()) {
      std::ifstream file(schema);
      if (!file)
        throw std::runtime_error("cannot read schema " + schema.string());
      std::stringstream text;
      text << file.rdbuf();
      exec(text.str());
    }
  }
  if (options.userVersion)
    setUserVersion(*options.userVersion);
}

TestGameDb::~TestGameDb()
{
  sqlite3_close(rw_);
}

void TestGameDb::exec(std::string_view sql)
{
  char* error = nullptr;
  const int rc = sqlite3_exec(rw_, std::string(sql).c_str(), nullptr, nullptr, &error);
  if (rc != SQLITE_OK) {
    ADD_FAILURE() << "SQL failed (" << rc << "): " << (error ? error : "") << "\n" << sql;
    sqlite3_free(error);
  }
}

void TestGameDb::setUserVersion(std::int64_t version)
{
  exec("PRAGMA user_version = " + std::to_string(version));
}

std::unique_ptr<SQLiteGameDataStore> TestGameDb::store() const
{
  return std::make_unique<SQLiteGameDataStore>(path_);
}

std::unique_ptr<DozoduzSQLiteStore> TestGameDb::dozoduzStore() const
{
  return std::make_unique<DozoduzSQLiteStore>(path_);
}

std::shared_ptr<SQLiteDatabase> TestGameDb::database() const
{
  return std::make_shared<SQLiteDatabase>(path_.string());
}

} // namespace quarn::test
