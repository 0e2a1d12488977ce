// Encounters and places.
// Not answered from the database yet: each operation gives its empty answer.

#include "QuarnKit/Dozoduz/DozoduzSQLiteStore.h"

namespace quarn {

std::vector<Encounter> DozoduzSQLiteStore::encounters(GameVersion, std::int64_t, std::string_view) const
{
  return {};
}

std::vector<LocationEncounterSpecies> DozoduzSQLiteStore::encountersAtLocation(GameVersion,
                                                                               std::int64_t) const
{
  return {};
}

std::vector<TolvLocation> DozoduzSQLiteStore::locations(GameVersion) const
{
  return {};
}

} // namespace quarn
