#include "QuarnKit/GameData/SQLiteDatabase.h"

#include <cmath>
#include <cstring>
#include <limits>

#include <sqlite3.h>

namespace quarn {

namespace detail {

std::string sanitizeUTF8(std::string_view bytes)
{
  static constexpr std::string_view replacement = "\xEF\xBF\xBD";
  std::string out;
  out.reserve(bytes.size());
  const std::size_t n = bytes.size();
  std::size_t i = 0;
  while (i < n) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
      out.push_back(static_cast<char>(b));
      ++i;
      continue;
    }
    int need = 0;
    unsigned char lo = 0x80;
    unsigned char hi = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
      need = 1;
    } else if (b == 0xE0) {
      need = 2;
      lo = 0xA0;
    } else if ((b >= 0xE1 && b <= 0xEC) || b == 0xEE || b == 0xEF) {
      need = 2;
    } else if (b == 0xED) {
      need = 2;
      hi = 0x9F;
    } else if (b == 0xF0) {
      need = 3;
      lo = 0x90;
    } else if (b >= 0xF1 && b <= 0xF3) {
      need = 3;
    } else if (b == 0xF4) {
      need = 3;
      hi = 0x8F;
    } else {
      out += replacement;
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    bool valid = true;
    for (int k = 0; k < need; ++k, ++j) {
      if (j >= n) {
        valid = false;
        break;
      }
      const auto c = static_cast<unsigned char>(bytes[j]);
      const unsigned char low = k == 0 ? lo : 0x80;
      const unsigned char high = k == 0 ? hi : 0xBF;
      if (c < low || c > high) {
        valid = false;
        break;
      }
    }
    if (valid)
      out.append(bytes.substr(i, j - i));
    else
      out += replacement; // the maximal valid prefix becomes one replacement character
    i = j;
  }
  return out;
}

std::int64_t truncateReal(double value)
{
  if (std::isnan(value))
    return 0;
  // 2^63 is exactly representable; every double below it (and at or above -2^63) converts without overflow.
  constexpr double limit = 9223372036854775808.0;
  if (value >= limit)
    return std::numeric_limits<std::int64_t>::max();
  if (value < -limit)
    return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(value); // truncates toward zero
}

} // namespace detail

namespace {
// Every column value of the current row, by column type.
void readColumn(sqlite3_stmt* stmt, int index, const std::string& name, SQLiteRow& row)
{
  switch (sqlite3_column_type(stmt, index)) {
  case SQLITE_INTEGER:
    row.ints[name] = sqlite3_column_int64(stmt, index);
    break;
  case SQLITE_FLOAT:
    row.ints[name] = detail::truncateReal(sqlite3_column_double(stmt, index));
    break;
  case SQLITE_TEXT:
    if (const auto* text = sqlite3_column_text(stmt, index)) {
      const auto* chars = reinterpret_cast<const char*>(text);
      row.texts[name] = detail::sanitizeUTF8(std::string_view(chars, std::strlen(chars)));
    }
    break;
  default: // NULL and BLOB are absent
    break;
  }
}
} // namespace

SQLiteDatabase::OpenError::OpenError(int code) : Error("open(" + std::to_string(code) + ")"), code(code) {}

namespace {
// A "file:" URI naming `path` as an immutable database. Every byte outside the unreserved set is
// percent-encoded, so no path can add URI parameters.
std::string immutableURI(const std::string& path)
{
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (const char ch : path) {
    const auto c = static_cast<unsigned char>(ch);
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      uri.push_back(ch);
    } else {
      uri.push_back('%');
      uri.push_back(hex[c >> 4]);
      uri.push_back(hex[c & 0x0F]);
    }
  }
  return uri + "?immutable=1";
}
} // namespace

SQLiteDatabase::SQLiteDatabase(const std::string& readOnlyPath, Access access)
{
  sqlite3* handle = nullptr;
  // Every use of the connection holds `lock_`: the library's own lock around each call is not needed.
  constexpr int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX;
  const int rc = access == Access::immutable ? sqlite3_open_v2(immutableURI(readOnlyPath).c_str(), &handle,
                                                               flags | SQLITE_OPEN_URI, nullptr)
                                             : sqlite3_open_v2(readOnlyPath.c_str(), &handle, flags, nullptr);
  if (rc == SQLITE_OK && handle != nullptr) {
    handle_ = handle;
    access_ = access;
    // A file that never changes is read through a memory map: pages come from the OS cache without a copy.
    if (access == Access::immutable)
      sqlite3_exec(handle_, "PRAGMA mmap_size = 268435456", nullptr, nullptr, nullptr);
    // The schema is read here, on the thread that opens the connection (often ahead of need), rather than by
    // the first statement prepared.
    sqlite3_exec(handle_, "SELECT 1 FROM sqlite_master LIMIT 0", nullptr, nullptr, nullptr);
    return;
  }
  if (handle != nullptr)
    sqlite3_close(handle);
  throw OpenError(rc);
}

SQLiteDatabase::~SQLiteDatabase()
{
  for (auto& [sql, stmt] : stmtCache_)
    sqlite3_finalize(stmt);
  stmtCache_.clear();
  sqlite3_close(handle_);
}

void SQLiteDatabase::recordErrorLocked(int code, std::string_view sql) const
{
  const char* message = sqlite3_errmsg(handle_);
  lastError_ =
      SQLiteErrorRecord{code, message ? detail::sanitizeUTF8(message) : std::string(), std::string(sql)};
}

sqlite3_stmt* SQLiteDatabase::statementLocked(std::string_view sql) const
{
  const std::string key(sql);
  if (auto it = stmtCache_.find(key); it != stmtCache_.end()) {
    sqlite3_reset(it->second);
    sqlite3_clear_bindings(it->second);
    return it->second;
  }
  sqlite3_stmt* stmt = nullptr;
  const int rc = sqlite3_prepare_v2(handle_, key.c_str(), -1, &stmt, nullptr);
  if (rc != SQLITE_OK || stmt == nullptr) {
    ++prepareFailures_;
    recordErrorLocked(rc, sql);
    if (stmt != nullptr)
      sqlite3_finalize(stmt);
    return nullptr;
  }
  stmtCache_.emplace(key, stmt);
  return stmt;
}

sqlite3_stmt* SQLiteDatabase::boundStatementLocked(std::string_view sql,
                                                   const std::vector<SQLiteParam>& params) const
{
  sqlite3_stmt* stmt = statementLocked(sql);
  if (stmt == nullptr)
    return nullptr;
  for (std::size_t i = 0; i < params.size(); ++i) {
    const int position = static_cast<int>(i + 1);
    if (params[i].isInteger()) {
      sqlite3_bind_int64(stmt, position, params[i].intValue());
    } else {
      // Bound as a C string: the text ends at its first NUL, as the placeholder contract says.
      sqlite3_bind_text(stmt, position, params[i].textValue().c_str(), -1, SQLITE_TRANSIENT);
    }
  }
  return stmt;
}

std::vector<SQLiteRow> SQLiteDatabase::query(std::string_view sql,
                                             const std::vector<SQLiteParam>& params) const
{
  std::scoped_lock guard(lock_);
  sqlite3_stmt* stmt = boundStatementLocked(sql, params);
  if (stmt == nullptr)
    return {};

  const int columnCount = sqlite3_column_count(stmt);
  std::vector<std::string> names;
  names.reserve(static_cast<std::size_t>(columnCount));
  for (int c = 0; c < columnCount; ++c) {
    const char* name = sqlite3_column_name(stmt, c);
    // A name SQLite cannot supply (out of memory) is read under the empty name.
    names.push_back(name ? detail::sanitizeUTF8(name) : std::string());
  }

  std::vector<SQLiteRow> rows;
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    SQLiteRow row;
    for (int c = 0; c < columnCount; ++c)
      readColumn(stmt, c, names[static_cast<std::size_t>(c)], row);
    rows.push_back(std::move(row));
  }
  if (rc != SQLITE_DONE)
    recordErrorLocked(rc, sql);
  return rows;
}

std::vector<std::int64_t> SQLiteDatabase::integerQuery(std::string_view sql,
                                                       const std::vector<SQLiteParam>& params) const
{
  std::scoped_lock guard(lock_);
  sqlite3_stmt* stmt = boundStatementLocked(sql, params);
  if (stmt == nullptr)
    return {};
  const int columnCount = sqlite3_column_count(stmt);
  std::vector<std::int64_t> values;
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    for (int c = 0; c < columnCount; ++c) {
      switch (sqlite3_column_type(stmt, c)) {
      case SQLITE_INTEGER:
        values.push_back(sqlite3_column_int64(stmt, c));
        break;
      case SQLITE_FLOAT:
        values.push_back(detail::truncateReal(sqlite3_column_double(stmt, c)));
        break;
      default:
        values.push_back(0);
        break;
      }
    }
  }
  if (rc != SQLITE_DONE)
    recordErrorLocked(rc, sql);
  return values;
}

std::int64_t SQLiteDatabase::userVersion() const
{
  const auto rows = query("PRAGMA user_version");
  if (rows.empty())
    return 0;
  return rows.front().integer("user_version");
}

bool SQLiteDatabase::prepare(std::string_view sql) const
{
  std::scoped_lock guard(lock_);
  return statementLocked(sql) != nullptr;
}

std::optional<SQLiteErrorRecord> SQLiteDatabase::lastError() const
{
  std::scoped_lock guard(lock_);
  return lastError_;
}

std::int64_t SQLiteDatabase::prepareFailureCount() const
{
  std::scoped_lock guard(lock_);
  return prepareFailures_;
}

std::size_t SQLiteDatabase::cachedStatementCount() const
{
  std::scoped_lock guard(lock_);
  return stmtCache_.size();
}

} // namespace quarn
