#include <atomic>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "QuarnKit/GameData/SQLiteDatabase.h"
#include "Support/TempDir.h"
#include "Support/TestGameDb.h"

using namespace quarn;
using quarn::test::TestGameDb;

namespace {

TestGameDb bareDb(std::optional<std::int64_t> userVersion = std::nullopt)
{
  return TestGameDb(TestGameDb::Options{userVersion, false});
}

} // namespace

TEST(SQLiteDatabase, RealValuesTruncateTowardZeroAndClampOutsideTheRange)
{
  struct Case {
    const char* literal;
    std::int64_t expected;
  };
  const Case cases[] = {
      {"2.9", 2},
      {"-2.9", -2},
      {"0.5", 0},
      {"-0.5", 0},
      {"1e300", std::numeric_limits<std::int64_t>::max()},
      {"-1e300", std::numeric_limits<std::int64_t>::min()},
      {"9e999", std::numeric_limits<std::int64_t>::max()}, // +infinity
      {"-9e999", std::numeric_limits<std::int64_t>::min()},
      {"9223372036854775807.0", std::numeric_limits<std::int64_t>::max()}, // rounds to 2^63
      {"-9223372036854775808.0", std::numeric_limits<std::int64_t>::min()},
  };
  auto fixture = bareDb();
  auto db = fixture.database();
  for (const auto& c : cases) {
    const auto rows = db->query(std::string("SELECT ") + c.literal + " AS v");
    ASSERT_EQ(rows.size(), 1u) << c.literal;
    EXPECT_EQ(rows[0].ints.at("v"), c.expected) << c.literal;
    EXPECT_TRUE(rows[0].texts.empty());
  }
  EXPECT_EQ(detail::truncateReal(std::nan("")), 0);
}

TEST(SQLiteDatabase, NullAndBlobAreAbsentFromBothMaps)
{
  auto fixture = bareDb();
  const auto rows = fixture.database()->query("SELECT NULL AS n, x'0102' AS b, 7 AS i, 't' AS s");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].ints, (std::unordered_map<std::string, std::int64_t>{{"i", 7}}));
  EXPECT_EQ(rows[0].texts, (std::unordered_map<std::string, std::string>{{"s", "t"}}));
  EXPECT_EQ(rows[0].integer("n"), 0);
  EXPECT_EQ(rows[0].text("b"), "");
}

TEST(SQLiteDatabase, ColumnNamesDropTablePrefixAndTheLaterDuplicateWins)
{
  auto fixture = bareDb();
  fixture.exec("CREATE TABLE t (id INTEGER, name TEXT); INSERT INTO t VALUES (1, 'first');");
  auto db = fixture.database();
  auto rows = db->query("SELECT *, 'second' AS name FROM t");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].text("name"), "second");
  rows = db->query("SELECT t.name FROM t");
  EXPECT_EQ(rows.at(0).text("name"), "first");
  // Across maps: an integer and a text under one name land in their own maps.
  rows = db->query("SELECT 'x' AS v, 5 AS v");
  EXPECT_EQ(rows.at(0).text("v"), "x");
  EXPECT_EQ(rows.at(0).integer("v"), 5);
}

TEST(SQLiteDatabase, TypeIsAskedPerRow)
{
  auto fixture = bareDb();
  fixture.exec("CREATE TABLE t (ord INTEGER, v); INSERT INTO t VALUES (1, 12), (2, 'twelve');");
  const auto rows = fixture.database()->query("SELECT v FROM t ORDER BY ord");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].ints.at("v"), 12);
  EXPECT_FALSE(rows[0].texts.contains("v"));
  EXPECT_EQ(rows[1].texts.at("v"), "twelve");
  EXPECT_FALSE(rows[1].ints.contains("v"));
}

TEST(SQLiteDatabase, ParametersBindByPositionAndDoNotLeakBetweenRuns)
{
  auto fixture = bareDb();
  fixture.exec("CREATE TABLE t (id INTEGER, name TEXT);"
               "INSERT INTO t VALUES (1, 'one'), (2, 'two'), (3, NULL);");
  auto db = fixture.database();
  const std::string sql = "SELECT id FROM t WHERE id = ? OR name = ? ORDER BY id";

  auto ids = [&](const std::vector<SQLiteParam>& params) {
    std::vector<std::int64_t> out;
    for (const auto& row : db->query(sql, params))
      out.push_back(row.integer("id"));
    return out;
  };
  EXPECT_EQ(ids({1, "two"}), (std::vector<std::int64_t>{1, 2}));
  EXPECT_EQ(ids({3}), (std::vector<std::int64_t>{3})); // the text of the first run is not kept
  EXPECT_EQ(ids({}), (std::vector<std::int64_t>{}));   // both placeholders NULL
  EXPECT_EQ(ids({SQLiteParam::integer(99), SQLiteParam::text("one")}), (std::vector<std::int64_t>{1}));
  EXPECT_EQ(db->cachedStatementCount(), 1u);
}

TEST(SQLiteDatabase, EmptyResultsAndFailedPreparesLookAlikeButAreRecorded)
{
  auto fixture = bareDb();
  fixture.exec("CREATE TABLE t (id INTEGER);");
  auto db = fixture.database();
  EXPECT_TRUE(db->query("SELECT id FROM t WHERE id = ?", {1}).empty());
  EXPECT_FALSE(db->lastError().has_value());
  EXPECT_EQ(db->prepareFailureCount(), 0);

  EXPECT_TRUE(db->query("SELECT * FROM missing_table").empty());
  EXPECT_TRUE(db->query("SELECT * FROM missing_table").empty()); // not remembered: prepared again
  EXPECT_EQ(db->prepareFailureCount(), 2);
  ASSERT_TRUE(db->lastError().has_value());
  EXPECT_EQ(db->lastError()->sql, "SELECT * FROM missing_table");
  EXPECT_NE(db->lastError()->message.find("missing_table"), std::string::npos);
  EXPECT_EQ(db->cachedStatementCount(), 1u);
  EXPECT_FALSE(db->prepare("SELECT nope FROM t"));
  EXPECT_TRUE(db->prepare("SELECT id FROM t"));
}

TEST(SQLiteDatabase, ConnectionIsReadOnly)
{
  auto fixture = bareDb();
  fixture.exec("CREATE TABLE t (id INTEGER);");
  auto db = fixture.database();
  EXPECT_TRUE(db->query("INSERT INTO t VALUES (1)").empty());
  ASSERT_TRUE(db->lastError().has_value());
  EXPECT_EQ(db->lastError()->code & 0xFF, 8); // SQLITE_READONLY
  EXPECT_TRUE(db->query("SELECT id FROM t").empty());
}

TEST(SQLiteDatabase, UserVersion)
{
  auto unset = bareDb();
  EXPECT_EQ(unset.database()->userVersion(), 0);
  auto set = bareDb(28);
  EXPECT_EQ(set.database()->userVersion(), 28);
}

TEST(SQLiteDatabase, OpenFailureThrowsWithSQLiteCode)
{
  test::TempDir dir;
  try {
    SQLiteDatabase db((dir / "absent.sqlite").string());
    FAIL() << "opened a missing file";
  } catch (const SQLiteDatabase::OpenError& error) {
    EXPECT_EQ(error, SQLiteDatabase::OpenError(14)); // SQLITE_CANTOPEN
    EXPECT_EQ(error.kind, SQLiteDatabase::OpenError::Kind::open);
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "absent.sqlite")); // never created
}

// An immutable connection names its file in a URI: characters that mean something there ('?', '#', '%',
// spaces) must reach the file system as they are, and a missing file is still never created.
TEST(SQLiteDatabase, ImmutableOpenKeepsEveryPathCharacter)
{
  test::TempDir dir;
  const std::filesystem::path folder = dir / "a b?mode=rwc#x%41";
  std::filesystem::create_directories(folder);
  {
    TestGameDb fixture(TestGameDb::Options{std::int64_t{7}, false});
    std::filesystem::copy_file(fixture.path(), folder / "g.sqlite");
  }
  const SQLiteDatabase db((folder / "g.sqlite").string(), SQLiteDatabase::Access::immutable);
  EXPECT_EQ(db.userVersion(), 7);
  EXPECT_EQ(db.query("SELECT 1 AS one").at(0).integer("one"), 1);

  EXPECT_THROW(SQLiteDatabase((folder / "absent.sqlite").string(), SQLiteDatabase::Access::immutable),
               SQLiteDatabase::OpenError);
  EXPECT_FALSE(std::filesystem::exists(folder / "absent.sqlite"));
  EXPECT_FALSE(std::filesystem::exists(dir / "a b"));
}

TEST(SQLiteDatabase, InvalidUTF8ReadsWithReplacementCharacters)
{
  auto fixture = bareDb();
  auto db = fixture.database();
  const auto rows = db->query("SELECT CAST(x'41FF42C3' AS TEXT) AS t, 'Pok\xC3\xA9mon' AS ok");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].text("t"), "A\xEF\xBF\xBD"
                               "B\xEF\xBF\xBD");
  EXPECT_EQ(rows[0].text("ok"), "Pok\xC3\xA9mon");

  struct Case {
    std::string in;
    std::string out;
  };
  const std::string r = "\xEF\xBF\xBD";
  const Case cases[] = {
      {"\xE2\x82\xAC", "\xE2\x82\xAC"}, // valid three-byte sequence
      {"\xE2\x82"
       "A",
       r + "A"},                                // truncated sequence: one replacement
      {"\xC0\xAF", r + r},                      // overlong lead bytes are invalid on their own
      {"\xED\xA0\x80", r + r + r},              // surrogate
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"}, // four-byte sequence
      {"\xF4\x90\x80\x80", r + r + r + r},      // beyond U+10FFFF
  };
  for (const auto& c : cases)
    EXPECT_EQ(detail::sanitizeUTF8(c.in), c.out);
}

TEST(SQLiteDatabase, TextParameterEndsAtFirstNul)
{
  auto fixture = bareDb();
  const auto rows = fixture.database()->query("SELECT ? AS t", {std::string("ab\0cd", 5)});
  EXPECT_EQ(rows.at(0).text("t"), "ab");
}

TEST(SQLiteDatabase, ConcurrentQueriesReturnTheirOwnRows)
{
  auto fixture = bareDb();
  std::string insert = "CREATE TABLE t (id INTEGER, sq INTEGER, name TEXT);";
  for (int i = 0; i < 200; ++i)
    insert += "INSERT INTO t VALUES (" + std::to_string(i) + ", " + std::to_string(i * i) + ", 'n" +
              std::to_string(i) + "');";
  fixture.exec(insert);
  auto db = fixture.database();

  std::atomic<int> mismatches{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      for (int k = 0; k < 300; ++k) {
        const int id = (t * 37 + k * 11) % 200;
        const auto rows = db->query("SELECT sq, name FROM t WHERE id = ?", {id});
        if (rows.size() != 1 || rows[0].integer("sq") != id * id ||
            rows[0].text("name") != "n" + std::to_string(id))
          ++mismatches;
        if (db->query("SELECT COUNT(*) AS c FROM t WHERE id < ?", {id}).at(0).integer("c") != id)
          ++mismatches;
      }
    });
  }
  for (auto& thread : threads)
    thread.join();
  EXPECT_EQ(mismatches.load(), 0);
  EXPECT_EQ(db->cachedStatementCount(), 2u);
}
