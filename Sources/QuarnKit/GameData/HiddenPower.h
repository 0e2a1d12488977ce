#pragma once

#include <cstdint>

#include "QuarnKit/Core/StatTypes.h"
#include "QuarnKit/GameData/MoveType.h"

namespace quarn {

// Hidden Power as a Pokémon of Generations III to V uses it: its type and power come from the lowest two bits
// of its six individual values.
struct HiddenPower {
  static constexpr std::int64_t moveID = 237;

  MoveType type = MoveType::fighting;
  std::int64_t power = 30; // 30 to 70

  static HiddenPower of(const IVSpread& ivs);

  friend bool operator==(const HiddenPower&, const HiddenPower&) = default;
};

} // namespace quarn
