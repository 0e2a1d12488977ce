// Shops, item finds, item lists and item descriptions.
// Not answered from the database yet: each operation gives its empty answer.

#include "QuarnKit/Dozoduz/DozoduzSQLiteStore.h"

namespace quarn {

std::vector<MartEntry> DozoduzSQLiteStore::martsSelling(GameVersion, std::int64_t) const
{
  return {};
}

std::vector<ItemFind> DozoduzSQLiteStore::itemFinds(GameVersion, std::int64_t) const
{
  return {};
}

std::vector<LocatedItemFind> DozoduzSQLiteStore::itemFindsAtLocation(GameVersion, std::int64_t) const
{
  return {};
}

std::vector<ItemSummary> DozoduzSQLiteStore::searchableItems(GameVersion) const
{
  return {};
}

bool DozoduzSQLiteStore::hasItems(GameVersion) const
{
  return false;
}

std::optional<std::string> DozoduzSQLiteStore::gen2ItemDescription(std::int64_t) const
{
  return std::nullopt;
}

std::optional<std::string> DozoduzSQLiteStore::gen4ItemDescription(std::int64_t, GameVersion) const
{
  return std::nullopt;
}

std::optional<std::string> DozoduzSQLiteStore::gen5ItemDescription(std::int64_t) const
{
  return std::nullopt;
}

} // namespace quarn
