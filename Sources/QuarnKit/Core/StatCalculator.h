#pragma once

#include <cstdint>
#include <optional>

#include "QuarnKit/Core/StatTypes.h"

// Stat formulas and experience curves shared by every generation. Pure functions; none throws.
//
// Growth rates are numbered as the game-data database stores them:
//   0 cubic (medium fast), 1 erratic, 2 fluctuating, 3 medium slow, 4 fast, 5 slow.
// Any other number selects the cubic curve.
namespace quarn::StatCalculator {

// Experience points at which a Pokémon on the curve reaches `level`. Levels below 2 give 1; levels above
// 100 count as 100.
std::uint32_t experience(std::int64_t level, std::int64_t growthRate);

// The level (1 to 100) that an experience total gives on the curve.
std::int64_t level(std::uint32_t experience, std::int64_t growthRate);

// The six Generation III battle stats. The level is clamped to 1…100 and the nature reduced to 0…24
// (−1 counts as 24). HP is 1 for Shedinja (`isShedinja`, or internal species number 303). Individual
// values enter as the full byte.
BaseStats stats(const BaseStats& base, const IVSpread& ivs, const EVSpread& evs, std::int64_t level,
                std::int64_t nature, std::optional<std::int64_t> speciesInternalID, bool isShedinja);

// One Generation I or II stat from base stat, DV (0–15) and stat experience (0–65,535).
std::int64_t gen1Stat(std::int64_t base, std::int64_t dv, std::int64_t statExp, std::int64_t level,
                      bool isHP);

} // namespace quarn::StatCalculator
