#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "Support/TestGameDb.h"

namespace quarn::test {

// Adds the places a walkthrough step's route line names ("A → B → C") to `places`, by the version's place IDs;
// a name the version has no place of is left out.
inline void addRoutePlaces(const std::string& route, const std::map<std::string, std::int64_t>& placeIDs,
                           std::set<std::int64_t>& places)
{
  const std::string arrow = "\u2192";
  std::size_t start = 0;
  while (start <= route.size()) {
    const std::size_t end = route.find(arrow, start);
    std::string part = route.substr(start, end == std::string::npos ? std::string::npos : end - start);
    part.erase(0, part.find_first_not_of(' '));
    part.erase(part.find_last_not_of(' ') + 1);
    if (const auto place = placeIDs.find(part); place != placeIDs.end())
      places.insert(place->second);
    if (end == std::string::npos)
      break;
    start = end + arrow.size();
  }
}

// A test over the generated gamedata.sqlite (found through QUARNKIT_TEST_DATA_DIR), opened read-only.
// Without the file the test is skipped locally and fails in CI.
class GeneratedDatabaseTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    const auto path = generatedGameDataPath();
    if (!path)
      QUARN_SKIP_WITHOUT_GENERATED_DATA(
          "gamedata.sqlite not generated (QUARNKIT_TEST_DATA_DIR unset or file absent)");
    path_ = *path;
    ASSERT_EQ(sqlite3_open_v2(path_.string().c_str(), &db_, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  }

  void TearDown() override
  {
    if (db_ != nullptr)
      sqlite3_close(db_);
  }

  // Every row as its columns joined with "|" ("NULL" for a null); a failing statement is a test failure.
  std::vector<std::string> rows(const std::string& sql) const
  {
    std::vector<std::string> out;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << sqlite3_errmsg(db_) << " in: " << sql;
      return out;
    }
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      std::string row;
      for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
        const unsigned char* text = sqlite3_column_text(stmt, i);
        row +=
            (i == 0 ? "" : "|") + std::string(text == nullptr ? "NULL" : reinterpret_cast<const char*>(text));
      }
      out.push_back(std::move(row));
    }
    sqlite3_finalize(stmt);
    return out;
  }

  // Every row's first column as text ("NULL" for a null).
  std::vector<std::string> column(const std::string& sql) const
  {
    std::vector<std::string> out;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << sqlite3_errmsg(db_) << " in: " << sql;
      return out;
    }
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(stmt, 0);
      out.emplace_back(text == nullptr ? "NULL" : reinterpret_cast<const char*>(text));
    }
    sqlite3_finalize(stmt);
    return out;
  }

  // The first column of the first row; nullopt when the query fails, has no row or gives NULL.
  std::optional<std::string> firstValue(const std::string& sql) const
  {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << sqlite3_errmsg(db_) << " in: " << sql;
      return std::nullopt;
    }
    std::optional<std::string> result;
    if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_type(stmt, 0) != SQLITE_NULL)
      result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    return result;
  }

  const std::filesystem::path& databasePath() const { return path_; }

  std::filesystem::path path_;
  sqlite3* db_ = nullptr;
};

} // namespace quarn::test
