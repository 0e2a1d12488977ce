#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "QuarnKit/Core/Error.h"

struct sqlite3;
struct sqlite3_stmt;

namespace quarn {

// A positional query parameter: a 64-bit integer or a text.
class SQLiteParam {
public:
  static SQLiteParam integer(std::int64_t value) { return SQLiteParam(value); }
  static SQLiteParam text(std::string value) { return SQLiteParam(std::move(value)); }

  SQLiteParam(std::int64_t value) : value_(value) {}
  SQLiteParam(int value) : value_(std::int64_t{value}) {}
  SQLiteParam(std::string value) : value_(std::move(value)) {}
  SQLiteParam(std::string_view value) : value_(std::string(value)) {}
  SQLiteParam(const char* value) : value_(std::string(value)) {}

  bool isInteger() const { return std::holds_alternative<std::int64_t>(value_); }
  std::int64_t intValue() const { return std::get<std::int64_t>(value_); }
  const std::string& textValue() const { return std::get<std::string>(value_); }

  friend bool operator==(const SQLiteParam&, const SQLiteParam&) = default;

private:
  std::variant<std::int64_t, std::string> value_;
};

// One result row: integer and text columns by column name (alias, or the bare column name). NULL and BLOB
// values are absent from both maps; a REAL arrives in `ints`, truncated toward zero.
struct SQLiteRow {
  std::unordered_map<std::string, std::int64_t> ints;
  std::unordered_map<std::string, std::string> texts;

  // The integer column, 0 when absent.
  std::int64_t integer(const std::string& name) const
  {
    auto it = ints.find(name);
    return it == ints.end() ? 0 : it->second;
  }
  // The text column, the empty text when absent.
  std::string text(const std::string& name) const
  {
    auto it = texts.find(name);
    return it == texts.end() ? std::string() : it->second;
  }
  std::optional<std::int64_t> optionalInteger(const std::string& name) const
  {
    auto it = ints.find(name);
    return it == ints.end() ? std::nullopt : std::optional<std::int64_t>(it->second);
  }
  std::optional<std::string> optionalText(const std::string& name) const
  {
    auto it = texts.find(name);
    return it == texts.end() ? std::nullopt : std::optional<std::string>(it->second);
  }

  friend bool operator==(const SQLiteRow&, const SQLiteRow&) = default;
};

// The last failure a connection saw while preparing or stepping a statement.
struct SQLiteErrorRecord {
  int code = 0;        // SQLite's result code
  std::string message; // SQLite's error message for the connection
  std::string sql;     // the statement text

  friend bool operator==(const SQLiteErrorRecord&, const SQLiteErrorRecord&) = default;
};

// A read-only connection to one SQLite database file. Queries never throw: a statement that cannot be
// prepared gives no rows and a step failure ends the rows early; both are recorded in lastError() for
// diagnostics. Prepared statements are cached by their exact SQL text for the life of the connection. Every
// call holds the connection's lock, so any thread may query.
class SQLiteDatabase {
public:
  class OpenError : public Error {
  public:
    enum class Kind { open };

    explicit OpenError(int code);

    Kind kind = Kind::open;
    int code = 0; // SQLite's result code of the failed open

    friend bool operator==(const OpenError& a, const OpenError& b)
    {
      return a.kind == b.kind && a.code == b.code;
    }
  };

  // How the file may change while the connection is open.
  enum class Access {
    // Other connections may write to it: every statement checks the file and sees their last commit.
    shared,
    // Nothing writes to it while it is open (the bundled game data): no file locks and no change checks,
    // which spares two system calls per statement.
    immutable,
  };

  // Opens the file read-only (no create); throws OpenError with SQLite's code.
  explicit SQLiteDatabase(const std::string& readOnlyPath, Access access = Access::shared);
  ~SQLiteDatabase();
  SQLiteDatabase(const SQLiteDatabase&) = delete;
  Access access() const { return access_; }
  SQLiteDatabase& operator=(const SQLiteDatabase&) = delete;

  // Runs one statement with positional parameters (the first binds to placeholder 1) and returns all its
  // rows in delivery order. Placeholders without a parameter are NULL.
  std::vector<SQLiteRow> query(std::string_view sql, const std::vector<SQLiteParam>& params = {}) const;
  // The same rows read as integers without names, row after row (one value per column): each what
  // SQLiteRow::integer gives for the column, so 0 for text, NULL and blobs. For large result sets.
  std::vector<std::int64_t> integerQuery(std::string_view sql,
                                         const std::vector<SQLiteParam>& params = {}) const;

  // The database's user version (PRAGMA user_version); 0 when unset or unreadable.
  std::int64_t userVersion() const;

  // Prepares the statement (and caches it) without running it; false when SQLite rejects it (recorded in
  // lastError()).
  bool prepare(std::string_view sql) const;

  // The last prepare or step failure, if any.
  std::optional<SQLiteErrorRecord> lastError() const;
  // How many prepare calls failed on this connection.
  std::int64_t prepareFailureCount() const;
  // How many statements are cached.
  std::size_t cachedStatementCount() const;

private:
  sqlite3_stmt* statementLocked(std::string_view sql) const;
  void recordErrorLocked(int code, std::string_view sql) const;
  // The statement with the parameters bound, or null when it cannot be prepared.
  sqlite3_stmt* boundStatementLocked(std::string_view sql, const std::vector<SQLiteParam>& params) const;

  sqlite3* handle_ = nullptr;
  Access access_ = Access::shared;
  mutable std::mutex lock_;
  mutable std::unordered_map<std::string, sqlite3_stmt*> stmtCache_;
  mutable std::optional<SQLiteErrorRecord> lastError_;
  mutable std::int64_t prepareFailures_ = 0;
};

namespace detail {
// Decodes UTF-8, replacing each maximal invalid subsequence by U+FFFD.
std::string sanitizeUTF8(std::string_view bytes);
// A REAL truncated toward zero; NaN gives 0 and values beyond the 64-bit range clamp to its ends.
std::int64_t truncateReal(double value);
} // namespace detail

} // namespace quarn
