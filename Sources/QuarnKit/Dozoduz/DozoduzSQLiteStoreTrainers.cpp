// Gym rosters and trainers.

#include <utility>

#include "QuarnKit/Dozoduz/DozoduzLineQueries.h"
#include "QuarnKit/Dozoduz/DozoduzQueries.h"
#include "QuarnKit/Dozoduz/DozoduzRows.h"
#include "QuarnKit/Dozoduz/DozoduzSQLiteStore.h"
#include "QuarnKit/Dozoduz/TrainerTexts.h"

namespace quarn {

namespace {

using DozoduzRows::textOr;
using DozoduzRows::versionParam;

// The trainer statements of one generation.
struct TrainerTables {
  std::string_view all;
  std::string_view one;
  std::string_view atLocation;
  std::string_view members;
};

TrainerTables trainerTables(GameVersion version)
{
  namespace Q = DozoduzLineQueries;
  switch (generation(version)) {
  case 1:
    return {Q::gen1Trainers, Q::gen1Trainer, Q::gen1TrainersAtLocation, Q::gen1TrainerMembers};
  case 2:
    return {Q::gen2Trainers, Q::gen2Trainer, Q::gen2TrainersAtLocation, Q::gen2TrainerMembers};
  case 4:
    return {Q::gen4Trainers, Q::gen4Trainer, Q::gen4TrainersAtLocation, Q::gen4TrainerMembers};
  case 5:
    return {Q::gen5Trainers, Q::gen5Trainer, Q::gen5TrainersAtLocation, Q::gen5TrainerMembers};
  default:
    return {Q::gen3Trainers, Q::gen3Trainer, Q::gen3TrainersAtLocation, Q::gen3TrainerMembers};
  }
}

// The party of a trainer. Generation I parties carry no moves; Generation III keeps a move-list text; the
// others four move columns, of which NULL and 0 are empty slots.
std::vector<TeamMember> trainerMembers(const SQLiteDatabase& db, GameVersion version, std::int64_t trainerID)
{
  const int gen = generation(version);
  std::vector<TeamMember> members;
  for (const auto& row :
       db.query(trainerTables(version).members, {versionParam(version), SQLiteParam::integer(trainerID)})) {
    TeamMember member{row.integer("species_key"), row.integer("level"), {}};
    if (gen == 3) {
      member.moves = TrainerTexts::parseMoveList(textOr(row, "moves", ""));
    } else if (gen != 1) {
      for (const auto* column : {"move1", "move2", "move3", "move4"}) {
        const auto move = row.optionalInteger(column);
        if (move && *move != 0)
          member.moves.push_back(*move);
      }
    }
    members.push_back(std::move(member));
  }
  return members;
}

// A trainer row of the version's table mapped by its generation: Generation III rows carry a name, a
// location ID and the double-battle flag; the others a place name and, where the table has one, a name, and
// Generations IV and V a class key.
TrainerInfo trainerFromRow(const SQLiteDatabase& db, const SQLiteRow& row, GameVersion version)
{
  const auto id = row.integer("id");
  const int gen = generation(version);
  if (gen == 3) {
    // FireRed and LeafGreen let the player name the rival, who is also the Champion; the tables carry the
    // games' placeholder name for him, which no player sees.
    auto trainerClass = textOr(row, "class", "");
    auto name = textOr(row, "name", "");
    if ((version == GameVersion::fireRed || version == GameVersion::leafGreen) && name == "Terry" &&
        (trainerClass == "Rival" || trainerClass == "Champion"))
      name.clear();
    return TrainerInfo(id, std::move(trainerClass), std::move(name),
                       row.optionalInteger("location_id"), row.integer("double") != 0,
                       trainerMembers(db, version, id));
  }
  auto trainerClass = textOr(row, "class", "");
  if (gen == 4 || gen == 5)
    trainerClass = TrainerTexts::prettyGen4TrainerClass(trainerClass);
  return TrainerInfo(id, std::move(trainerClass), textOr(row, "name", ""), std::nullopt, false,
                     trainerMembers(db, version, id), row.optionalText("location"));
}

std::vector<TrainerInfo> trainersFromRows(const SQLiteDatabase& db, const std::vector<SQLiteRow>& rows,
                                          GameVersion version)
{
  std::vector<TrainerInfo> trainers;
  trainers.reserve(rows.size());
  for (const auto& row : rows)
    trainers.push_back(trainerFromRow(db, row, version));
  return trainers;
}

} // namespace

std::vector<GymTeam> DozoduzSQLiteStore::gymTeams(GameVersion version) const
{
  std::vector<GymTeam> teams;
  for (const auto& row : query(DozoduzLineQueries::gymRosterRows, {versionParam(version)})) {
    GymTeam team;
    team.ord = row.integer("ord");
    const auto rematch = row.integer("rematch");
    team.leader = textOr(row, "leader_name", "");
    team.locationID = row.optionalInteger("location_id");
    team.bracket = textOr(row, "bracket", "gym");
    team.rematch = rematch != 0;
    // The members are read with the stored rematch number, so a second rematch (2) finds its own party.
    for (const auto& member :
         query(DozoduzLineQueries::gymMemberRows,
               {versionParam(version), SQLiteParam::integer(team.ord), SQLiteParam::integer(rematch)})) {
      team.members.push_back(TeamMember{member.integer("species_key"), member.integer("level"),
                                        TrainerTexts::parseMoveList(textOr(member, "moves", ""))});
    }
    teams.push_back(std::move(team));
  }
  return teams;
}

std::vector<GymTeam> DozoduzSQLiteStore::gymRoster(GameVersion version) const
{
  auto teams = gymTeams(version);
  std::erase_if(teams, [](const GymTeam& team) { return team.rematch; });
  return teams;
}

std::vector<TrainerInfo> DozoduzSQLiteStore::trainers(GameVersion version) const
{
  return trainersFromRows(*db_, query(trainerTables(version).all, {versionParam(version)}), version);
}

bool DozoduzSQLiteStore::hasTrainers(GameVersion version) const
{
  const auto rows = query(DozoduzQueries::hasTrainers(version), {versionParam(version)});
  return !rows.empty() && rows.front().optionalInteger("e") == 1;
}

std::optional<TrainerInfo> DozoduzSQLiteStore::trainer(std::int64_t id, GameVersion version) const
{
  const auto rows = query(trainerTables(version).one, {versionParam(version), SQLiteParam::integer(id)});
  if (rows.empty())
    return std::nullopt;
  return trainerFromRow(*db_, rows.front(), version);
}

std::vector<TrainerInfo> DozoduzSQLiteStore::trainersAtLocation(GameVersion version,
                                                                std::int64_t locationID) const
{
  return trainersFromRows(
      *db_,
      query(trainerTables(version).atLocation, {versionParam(version), SQLiteParam::integer(locationID)}),
      version);
}

std::vector<std::int64_t> DozoduzSQLiteStore::trainerIDs(GameVersion version) const
{
  std::vector<std::int64_t> ids;
  for (const auto& row : query(DozoduzQueries::trainerIDs(version), {versionParam(version)}))
    ids.push_back(row.integer("id"));
  return ids;
}

std::vector<TrainerRematchStage> DozoduzSQLiteStore::trainerRematches(GameVersion version,
                                                                      std::int64_t baseID) const
{
  std::vector<TrainerRematchStage> stages;
  for (const auto& row :
       query(DozoduzLineQueries::trainerRematchStages, {versionParam(version), SQLiteParam::integer(baseID)}))
    stages.push_back(TrainerRematchStage{row.integer("stage"), row.integer("rematch_id")});
  return stages;
}

} // namespace quarn
