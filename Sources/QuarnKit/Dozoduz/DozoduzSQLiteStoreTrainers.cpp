// Gym rosters and trainers.
// Rosters, parties and rematches are not answered from the database yet: those operations give their empty
// answer.

#include "QuarnKit/Dozoduz/DozoduzQueries.h"
#include "QuarnKit/Dozoduz/DozoduzRows.h"
#include "QuarnKit/Dozoduz/DozoduzSQLiteStore.h"

namespace quarn {

std::vector<GymTeam> DozoduzSQLiteStore::gymRoster(GameVersion) const
{
  return {};
}

std::vector<GymTeam> DozoduzSQLiteStore::gymTeams(GameVersion) const
{
  return {};
}

std::vector<TrainerInfo> DozoduzSQLiteStore::trainers(GameVersion) const
{
  return {};
}

bool DozoduzSQLiteStore::hasTrainers(GameVersion version) const
{
  const auto rows = query(DozoduzQueries::hasTrainers(version), {DozoduzRows::versionParam(version)});
  return !rows.empty() && rows.front().optionalInteger("e") == 1;
}

std::optional<TrainerInfo> DozoduzSQLiteStore::trainer(std::int64_t, GameVersion) const
{
  return std::nullopt;
}

std::vector<TrainerInfo> DozoduzSQLiteStore::trainersAtLocation(GameVersion, std::int64_t) const
{
  return {};
}

std::vector<std::int64_t> DozoduzSQLiteStore::trainerIDs(GameVersion version) const
{
  std::vector<std::int64_t> ids;
  for (const auto& row : query(DozoduzQueries::trainerIDs(version), {DozoduzRows::versionParam(version)}))
    ids.push_back(row.integer("id"));
  return ids;
}

std::vector<TrainerRematchStage> DozoduzSQLiteStore::trainerRematches(GameVersion, std::int64_t) const
{
  return {};
}

} // namespace quarn
