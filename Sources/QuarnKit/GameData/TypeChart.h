#pragma once

#include <array>
#include <span>

#include "QuarnKit/GameData/MoveType.h"
#include "QuarnKit/GameData/ResolvedTypeChart.h"

// The built-in Generation III type chart, answered from ResolvedTypeChart::gen3().
namespace quarn::TypeChart {

// The 18 types in case order without mystery: the attacking types a defensive profile considers.
const std::array<MoveType, 17>& attackingTypes();

double effectiveness(MoveType attacking, MoveType defending);
double effectiveness(MoveType attacking, std::span<const MoveType> defending);
DefensiveProfile defensiveProfile(std::span<const MoveType> defending);

} // namespace quarn::TypeChart
