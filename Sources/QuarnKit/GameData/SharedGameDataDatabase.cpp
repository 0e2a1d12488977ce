#include "QuarnKit/GameData/SharedGameDataDatabase.h"

#include <mutex>

#include "QuarnKit/GameData/GameDataStoreError.h"
#include "QuarnKit/GameData/SQLiteGameDataStore.h"

namespace quarn::SharedGameDataDatabase {

namespace {
std::mutex& lock()
{
  static std::mutex mutex;
  return mutex;
}

std::shared_ptr<SQLiteDatabase>& database()
{
  static std::shared_ptr<SQLiteDatabase> slot;
  return slot;
}
} // namespace

std::shared_ptr<SQLiteDatabase> shared()
{
  std::scoped_lock guard(lock());
  if (database())
    return database();
  const auto url = SQLiteGameDataStore::bundledDatabaseURL();
  if (!url)
    throw GameDataStoreError::resourceMissing();
  auto connection = std::make_shared<SQLiteDatabase>(url->string(), SQLiteDatabase::Access::immutable);
  GameDataStoreError::checkSchemaVersion(*connection);
  database() = std::move(connection);
  return database();
}

} // namespace quarn::SharedGameDataDatabase
