#include "QuarnKit/GameData/GameDataStoreError.h"

namespace quarn {

GameDataStoreError::GameDataStoreError(Kind kind, std::int64_t found, std::int64_t expected,
                                       const std::string& text)
    : Error(text), kind(kind), found(found), expected(expected)
{
}

GameDataStoreError GameDataStoreError::schemaVersionMismatch(std::int64_t found, std::int64_t expected)
{
  return GameDataStoreError(Kind::schemaVersionMismatch, found, expected,
                            "gamedata.sqlite schema version " + std::to_string(found) + " != expected " +
                                std::to_string(expected));
}

GameDataStoreError GameDataStoreError::resourceMissing()
{
  return GameDataStoreError(Kind::resourceMissing, 0, 0, "gamedata.sqlite was not found in the app bundle");
}

void GameDataStoreError::checkSchemaVersion(const SQLiteDatabase& db)
{
  const auto version = db.userVersion();
  if (version != expectedSchemaVersion)
    throw schemaVersionMismatch(version, expectedSchemaVersion);
}

} // namespace quarn
