#include <gtest/gtest.h>

#include "QuarnKit/GameData/HiddenPower.h"

namespace quarn {
namespace {

// The spreads players breed for, in the games' stat order (HP, Attack, Defense, Speed, Sp. Atk, Sp. Def).
TEST(HiddenPower, TypeAndPowerComeFromTheIndividualValues)
{
  const struct {
    IVSpread ivs;
    MoveType type;
    std::int64_t power;
  } cases[] = {
      {IVSpread::all(31), MoveType::dark, 70},
      {IVSpread::all(0), MoveType::fighting, 30},
      {IVSpread{30, 31, 31, 31, 30, 31}, MoveType::grass, 70},
      {IVSpread{31, 30, 31, 30, 30, 31}, MoveType::fire, 70},
      {IVSpread{31, 30, 30, 31, 31, 31}, MoveType::ice, 70},
      {IVSpread{1, 1, 1, 1, 1, 1}, MoveType::dark, 30},
      {IVSpread{2, 2, 2, 2, 2, 2}, MoveType::fighting, 70},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    EXPECT_EQ(HiddenPower::of(c.ivs), (HiddenPower{c.type, c.power}));
  }
}

} // namespace
} // namespace quarn
