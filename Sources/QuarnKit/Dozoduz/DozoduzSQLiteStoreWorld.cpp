// Region maps, tutors, the move reminder and story flags.

#include <utility>

#include "QuarnKit/Dozoduz/DozoduzQueries.h"
#include "QuarnKit/Dozoduz/DozoduzRows.h"
#include "QuarnKit/Dozoduz/DozoduzSQLiteStore.h"

namespace quarn {

namespace {
using DozoduzRows::versionParam;
} // namespace

std::optional<RegionMap> DozoduzSQLiteStore::regionMap(GameVersion version) const
{
  const auto rows = query(DozoduzQueries::regionMap, {versionParam(version)});
  if (rows.empty())
    return std::nullopt;
  const auto& row = rows.front();
  return RegionMap{row.text("image_ref"), row.integer("width"), row.integer("height")};
}

std::vector<RegionMapImage> DozoduzSQLiteStore::regionMaps(GameVersion version) const
{
  std::vector<RegionMapImage> result;
  for (const auto& row : query(DozoduzQueries::regionMaps, {versionParam(version)})) {
    result.push_back(RegionMapImage{row.text("map_kind"), row.text("image_ref"), row.integer("width_px"),
                                    row.integer("height_px"), row.integer("grid_cols"),
                                    row.integer("grid_rows")});
  }
  return result;
}

std::map<std::int64_t, TutorInfo> DozoduzSQLiteStore::tutorInfo(GameVersion version) const
{
  // Of several rows teaching one move, the last the statement returns wins.
  std::map<std::int64_t, TutorInfo> tutors;
  for (const auto& row : query(DozoduzQueries::tutorInfo, {versionParam(version)})) {
    TutorInfo tutor{
        row.integer("move_id"), row.text("location_name"),      row.optionalInteger("location_id"),
        row.text("cost"),       row.integer("repeatable") != 0, row.text("note")};
    const auto moveID = tutor.moveID;
    tutors.insert_or_assign(moveID, std::move(tutor));
  }
  return tutors;
}

std::optional<MoveReminderInfo> DozoduzSQLiteStore::moveReminder(GameVersion version) const
{
  const auto rows = query(DozoduzQueries::moveReminder, {versionParam(version)});
  if (rows.empty())
    return std::nullopt;
  const auto& row = rows.front();
  return MoveReminderInfo{row.text("location_name"), row.optionalInteger("location_id"), row.text("cost"),
                          row.text("note")};
}

std::vector<StoryFlag> DozoduzSQLiteStore::storyFlagCatalog(GameVersion version) const
{
  std::vector<StoryFlag> flags;
  for (const auto& row : query(DozoduzQueries::storyFlagCatalog, {versionParam(version)}))
    flags.push_back(StoryFlag{row.integer("flag_id"), row.text("name"), row.text("note")});
  return flags;
}

} // namespace quarn
