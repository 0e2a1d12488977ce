// Learnsets and move learners.

#include <algorithm>
#include <set>
#include <string>

#include "QuarnKit/Dozoduz/DozoduzQueries.h"
#include "QuarnKit/Dozoduz/DozoduzRows.h"
#include "QuarnKit/Dozoduz/DozoduzSQLiteStore.h"

namespace quarn {

namespace {

using DozoduzRows::versionParam;

std::vector<std::int64_t> integerColumn(const std::vector<SQLiteRow>& rows, const std::string& column)
{
  std::vector<std::int64_t> values;
  values.reserve(rows.size());
  for (const auto& row : rows)
    values.push_back(row.integer(column));
  return values;
}

// The variant key of a Generation III version; the Generation III machine and tutor tables are kept per
// variant. Only called for Generation III versions, which all have one.
SQLiteParam variantParam(GameVersion version)
{
  return DozoduzRows::variantParam(variant(version).value_or(GameVariant::rubySapphire));
}

// Generation III machine bits: 0-49 are TM01-TM50, 50 and above HM01 onwards.
constexpr std::int64_t gen3FirstHMBit = 50;

} // namespace

std::vector<LevelUpMove> DozoduzSQLiteStore::levelUpMoves(GameVersion version, std::int64_t speciesKey,
                                                          std::string_view formKey) const
{
  std::vector<SQLiteRow> rows;
  switch (generation(version)) {
  case 1:
    rows = query(DozoduzQueries::gen1LevelUpMoves, {versionParam(version), speciesKey});
    break;
  case 2:
    rows = query(DozoduzQueries::gen2LevelUpMoves, {versionParam(version), speciesKey});
    break;
  case 4:
    rows = query(DozoduzQueries::gen4LevelUpMoves, {versionParam(version), speciesKey});
    break;
  case 5:
    rows = query(DozoduzQueries::gen5LevelUpMoves, {versionParam(version), speciesKey});
    break;
  default: {
    const auto id = internalID(version, speciesKey, formKey);
    if (!id)
      return {};
    rows = query(DozoduzQueries::gen3LevelUpMoves, {versionParam(version), *id});
  }
  }
  std::vector<LevelUpMove> moves;
  moves.reserve(rows.size());
  for (const auto& row : rows)
    moves.push_back(LevelUpMove{row.integer("level"), row.integer("move_id")});
  return moves;
}

std::vector<MachineMove> DozoduzSQLiteStore::machineMoves(GameVersion version, std::int64_t speciesKey,
                                                          std::string_view formKey) const
{
  std::string_view sql;
  switch (generation(version)) {
  case 1:
    sql = DozoduzQueries::gen1MachineMoves;
    break;
  case 2:
    sql = DozoduzQueries::gen2MachineMoves;
    break;
  case 4:
    sql = DozoduzQueries::gen4MachineMoves;
    break;
  case 5:
    sql = DozoduzQueries::gen5MachineMoves;
    break;
  default:
    break;
  }

  std::vector<MachineMove> moves;
  if (!sql.empty()) {
    for (const auto& row : query(sql, {versionParam(version), speciesKey})) {
      // Exact comparison: only the stored "hm" marks an HM.
      moves.push_back(MachineMove{row.integer("move_id"), row.integer("number"), row.text("kind") == "hm"});
    }
    return moves;
  }

  const auto id = internalID(version, speciesKey, formKey);
  if (!id)
    return moves;
  for (const auto& row : query(DozoduzQueries::gen3MachineMoves, {variantParam(version), *id})) {
    const auto bit = row.integer("bit_index");
    const bool isHM = bit >= gen3FirstHMBit;
    moves.push_back(MachineMove{row.integer("move_id"), isHM ? bit - (gen3FirstHMBit - 1) : bit + 1, isHM});
  }
  return moves;
}

std::optional<MachineLocation>
DozoduzSQLiteStore::gen5MachineLocation(GameVersion version, std::string_view kind, std::int64_t number) const
{
  if (generation(version) != 5)
    return std::nullopt;
  std::string lowered(kind);
  std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  const auto rows =
      query(DozoduzQueries::gen5MachineLocation, {versionParam(version), SQLiteParam::text(lowered), number});
  if (rows.empty())
    return std::nullopt;
  return MachineLocation{rows.front().text("location"), rows.front().text("note")};
}

std::vector<std::int64_t> DozoduzSQLiteStore::tutorMoves(GameVersion version, std::int64_t speciesKey,
                                                         std::string_view formKey) const
{
  switch (generation(version)) {
  case 1:
    return {};
  case 2:
    return integerColumn(query(DozoduzQueries::gen2TutorMoves, {versionParam(version), speciesKey}),
                         "move_id");
  case 4:
    return integerColumn(query(DozoduzQueries::gen4TutorMoves, {versionParam(version), speciesKey}),
                         "move_id");
  case 5:
    return integerColumn(query(DozoduzQueries::gen5TutorMoves, {versionParam(version), speciesKey}),
                         "move_id");
  default:
    break;
  }
  const auto id = internalID(version, speciesKey, formKey);
  if (!id)
    return {};
  return integerColumn(query(DozoduzQueries::gen3TutorMoves, {variantParam(version), *id}), "move_id");
}

std::vector<std::int64_t> DozoduzSQLiteStore::eggMoves(GameVersion version, std::int64_t speciesKey,
                                                       std::string_view formKey) const
{
  switch (generation(version)) {
  case 2:
    return integerColumn(query(DozoduzQueries::gen2EggMoves, {speciesKey}), "move_id");
  case 4:
    return integerColumn(query(DozoduzQueries::gen4EggMoves, {versionParam(version), speciesKey}), "move_id");
  case 5:
    return integerColumn(query(DozoduzQueries::gen5EggMoves, {versionParam(version), speciesKey}), "move_id");
  default:
    break;
  }

  // Generation III, and Generation I through the same tables under its own version text: the species'
  // breeding moves, then its special-breeding moves, each move once where it first appears.
  const auto id = internalID(version, speciesKey, formKey);
  if (!id)
    return {};
  auto moves = integerColumn(query(DozoduzQueries::gen3EggMoves, {*id}), "move_id");
  const auto special =
      integerColumn(query(DozoduzQueries::gen3SpecialBreedingMoves, {versionParam(version), *id}), "move_id");
  moves.insert(moves.end(), special.begin(), special.end());

  std::set<std::int64_t> seen;
  std::vector<std::int64_t> unique;
  unique.reserve(moves.size());
  for (const auto move : moves) {
    if (seen.insert(move).second)
      unique.push_back(move);
  }
  return unique;
}

MoveLearners DozoduzSQLiteStore::moveLearners(GameVersion version, std::int64_t moveID) const
{
  const auto keys = [this](std::string_view sql, const std::vector<SQLiteParam>& params) {
    return integerColumn(query(sql, params), "species_key");
  };
  const auto versionText = versionParam(version);

  MoveLearners learners;
  switch (generation(version)) {
  case 1:
    learners.levelUp = keys(DozoduzQueries::gen1LevelUpLearners, {versionText, moveID});
    learners.machine = keys(DozoduzQueries::gen1MachineLearners, {versionText, moveID});
    return learners;
  case 2:
    learners.levelUp = keys(DozoduzQueries::gen2LevelUpLearners, {versionText, moveID});
    learners.machine = keys(DozoduzQueries::gen2MachineLearners, {versionText, moveID});
    learners.tutor = keys(DozoduzQueries::gen2TutorLearners, {versionText, moveID});
    learners.egg = keys(DozoduzQueries::gen2EggLearners, {moveID});
    return learners;
  case 4:
    learners.levelUp = keys(DozoduzQueries::gen4LevelUpLearners, {versionText, moveID});
    learners.machine = keys(DozoduzQueries::gen4MachineLearners, {versionText, moveID});
    learners.tutor = keys(DozoduzQueries::gen4TutorLearners, {versionText, moveID});
    learners.egg = keys(DozoduzQueries::gen4EggLearners, {versionText, moveID});
    return learners;
  case 5:
    learners.levelUp = keys(DozoduzQueries::gen5LevelUpLearners, {versionText, moveID});
    learners.machine = keys(DozoduzQueries::gen5MachineLearners, {versionText, moveID});
    learners.tutor = keys(DozoduzQueries::gen5TutorLearners, {versionText, moveID});
    learners.egg = keys(DozoduzQueries::gen5EggLearners, {versionText, moveID});
    return learners;
  default:
    break;
  }

  const auto variantText = variantParam(version);
  learners.levelUp = keys(DozoduzQueries::gen3LevelUpLearners, {versionText, versionText, moveID});
  learners.machine = keys(DozoduzQueries::gen3MachineLearners, {versionText, variantText, moveID});
  learners.tutor = keys(DozoduzQueries::gen3TutorLearners, {versionText, variantText, moveID});
  // Breeding and special breeding merged: ascending, each species once.
  std::set<std::int64_t> egg;
  for (const auto key : keys(DozoduzQueries::gen3EggLearners, {versionText, moveID}))
    egg.insert(key);
  for (const auto key : keys(DozoduzQueries::gen3SpecialBreedingLearners, {versionText, versionText, moveID}))
    egg.insert(key);
  learners.egg.assign(egg.begin(), egg.end());
  return learners;
}

} // namespace quarn
