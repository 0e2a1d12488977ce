#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <QString>

#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Dozoduz/DozoduzModel.h"

namespace ostrel {

// A move a picker offers.
struct MoveChoice {
  std::int64_t id = 0;
  QString name;
  friend bool operator==(const MoveChoice&, const MoveChoice&) = default;
};

// The moves a Generation I move picker offers: every level-up and machine move of the species and of each
// species it evolves from, plus the moves it knows, named and sorted by name in code-point order.
namespace Gen1MoveCatalog {

std::vector<MoveChoice> options(std::optional<std::int64_t> nationalDex, quarn::GameVersion version,
                                const std::array<std::int64_t, 4>& current);

// The species itself and every species it evolves from, through the line's edges (worked last in, first
// out): siblings and later stages are left out.
std::vector<std::int64_t> familyWithAncestors(std::int64_t species, const quarn::EvolutionLine& line);

// "—" for 0, the game's move name, else "Move #<id>".
QString moveName(std::int64_t id, quarn::GameVersion version);

// Sorts by name alone in code-point order.
void sortByName(std::vector<MoveChoice>& choices);

} // namespace Gen1MoveCatalog

} // namespace ostrel
