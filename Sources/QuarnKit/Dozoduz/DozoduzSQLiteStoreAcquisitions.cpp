// Acquisition rows, their requirements and place access.
// Not answered from the database yet: each operation gives its empty answer.

#include "QuarnKit/Dozoduz/DozoduzSQLiteStore.h"

namespace quarn {

std::vector<AcquisitionRow> DozoduzSQLiteStore::acquisitions(GameVersion, std::int64_t,
                                                             std::string_view) const
{
  return {};
}

std::vector<Requirement> DozoduzSQLiteStore::requirements(std::int64_t) const
{
  return {};
}

std::vector<Requirement> DozoduzSQLiteStore::locationAccess(GameVersion, std::int64_t) const
{
  return {};
}

} // namespace quarn
