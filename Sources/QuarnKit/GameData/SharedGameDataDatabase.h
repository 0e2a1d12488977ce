#pragma once

#include <memory>

#include "QuarnKit/GameData/SQLiteDatabase.h"

// The one game-data connection of the process, shared by the game-data, encyclopedia and walkthrough stores.
namespace quarn::SharedGameDataDatabase {

// The shared connection to gamedata.sqlite, opened on the first successful call and kept for the life of the
// process. Throws GameDataStoreError (resourceMissing, schemaVersionMismatch) or
// SQLiteDatabase::OpenError; a failed call is not remembered, so the next call searches again.
std::shared_ptr<SQLiteDatabase> shared();

} // namespace quarn::SharedGameDataDatabase
