#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/GameData/SQLiteDatabase.h"

// Small helpers the encyclopedia store's files share for binding parameters and reading rows.
namespace quarn::DozoduzRows {

// A version bound as the text of its raw value.
inline SQLiteParam versionParam(GameVersion version)
{
  return SQLiteParam::text(std::string(rawValue(version)));
}

// A variant bound as the text of its raw value.
inline SQLiteParam variantParam(GameVariant variant)
{
  return SQLiteParam::text(std::string(rawValue(variant)));
}

// A text column as a view into the row; nothing when the column is missing (NULL).
inline std::optional<std::string_view> textView(const SQLiteRow& row, const std::string& column)
{
  const auto it = row.texts.find(column);
  return it == row.texts.end() ? std::nullopt : std::optional<std::string_view>(it->second);
}

// A text column, or the fallback when it is missing.
inline std::string textOr(const SQLiteRow& row, const std::string& column, std::string_view fallback)
{
  const auto it = row.texts.find(column);
  return it == row.texts.end() ? std::string(fallback) : it->second;
}

// The integer column of the first row (0 when NULL); nothing without a row.
inline std::optional<std::int64_t> firstInteger(const std::vector<SQLiteRow>& rows, const std::string& column)
{
  if (rows.empty())
    return std::nullopt;
  return rows.front().integer(column);
}

} // namespace quarn::DozoduzRows
