// Region maps, tutors, the move reminder and story flags.
// Not answered from the database yet: each operation gives its empty answer.

#include "QuarnKit/Dozoduz/DozoduzSQLiteStore.h"

namespace quarn {

std::optional<RegionMap> DozoduzSQLiteStore::regionMap(GameVersion) const
{
  return std::nullopt;
}

std::vector<RegionMapImage> DozoduzSQLiteStore::regionMaps(GameVersion) const
{
  return {};
}

std::map<std::int64_t, TutorInfo> DozoduzSQLiteStore::tutorInfo(GameVersion) const
{
  return {};
}

std::optional<MoveReminderInfo> DozoduzSQLiteStore::moveReminder(GameVersion) const
{
  return std::nullopt;
}

std::vector<StoryFlag> DozoduzSQLiteStore::storyFlagCatalog(GameVersion) const
{
  return {};
}

} // namespace quarn
