#pragma once

#include <cstdint>
#include <string>

#include "QuarnKit/Core/Error.h"
#include "QuarnKit/GameData/SQLiteDatabase.h"

namespace quarn {

// Why a store over gamedata.sqlite could not be opened: the file is missing from the library's resources, or
// its schema version is not the one the stores' queries are written for. SQLiteGameDataStore::StoreError and
// DozoduzSQLiteStore::StoreError both name this type.
class GameDataStoreError : public Error {
public:
  enum class Kind { schemaVersionMismatch, resourceMissing };

  static GameDataStoreError schemaVersionMismatch(std::int64_t found, std::int64_t expected);
  static GameDataStoreError resourceMissing();

  // The user version every store over gamedata.sqlite requires.
  static constexpr std::int64_t expectedSchemaVersion = 28;
  // Throws schemaVersionMismatch unless the connection's user version is expectedSchemaVersion.
  static void checkSchemaVersion(const SQLiteDatabase& db);

  Kind kind;
  std::int64_t found = 0;    // schemaVersionMismatch: the database's user version
  std::int64_t expected = 0; // schemaVersionMismatch: the required one

  friend bool operator==(const GameDataStoreError& a, const GameDataStoreError& b)
  {
    return a.kind == b.kind && a.found == b.found && a.expected == b.expected;
  }

private:
  GameDataStoreError(Kind kind, std::int64_t found, std::int64_t expected, const std::string& text);
};

} // namespace quarn
