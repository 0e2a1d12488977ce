// Learnsets and move learners.
// Not answered from the database yet: each operation gives its empty answer.

#include "QuarnKit/Dozoduz/DozoduzSQLiteStore.h"

namespace quarn {

std::vector<LevelUpMove> DozoduzSQLiteStore::levelUpMoves(GameVersion, std::int64_t, std::string_view) const
{
  return {};
}

std::vector<MachineMove> DozoduzSQLiteStore::machineMoves(GameVersion, std::int64_t, std::string_view) const
{
  return {};
}

std::optional<MachineLocation> DozoduzSQLiteStore::gen5MachineLocation(GameVersion, std::string_view,
                                                                       std::int64_t) const
{
  return std::nullopt;
}

std::vector<std::int64_t> DozoduzSQLiteStore::tutorMoves(GameVersion, std::int64_t, std::string_view) const
{
  return {};
}

std::vector<std::int64_t> DozoduzSQLiteStore::eggMoves(GameVersion, std::int64_t, std::string_view) const
{
  return {};
}

MoveLearners DozoduzSQLiteStore::moveLearners(GameVersion, std::int64_t) const
{
  return {};
}

} // namespace quarn
