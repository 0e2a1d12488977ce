#include "QuarnKit/GameData/TypeChart.h"

namespace quarn {

namespace TypeChart {

const std::array<MoveType, 17>& attackingTypes()
{
  static const std::array<MoveType, 17> types = [] {
    std::array<MoveType, 17> result{};
    for (std::size_t i = 0; i < result.size(); ++i)
      result[i] = allMoveTypes[i]; // every case but the last, mystery
    return result;
  }();
  return types;
}

double effectiveness(MoveType attacking, MoveType defending)
{
  return ResolvedTypeChart::gen3().effectiveness(attacking, defending);
}

double effectiveness(MoveType attacking, std::span<const MoveType> defending)
{
  return ResolvedTypeChart::gen3().effectiveness(attacking, defending);
}

DefensiveProfile defensiveProfile(std::span<const MoveType> defending)
{
  return ResolvedTypeChart::gen3().defensiveProfile(defending);
}

} // namespace TypeChart

} // namespace quarn
