#include "QuarnKit/GameData/HiddenPower.h"

#include <array>

namespace quarn {

HiddenPower HiddenPower::of(const IVSpread& ivs)
{
  // HP, Attack, Defense, Speed, Sp. Atk, Sp. Def: the first counts 1, each next one twice the one before.
  const std::array<std::uint8_t, 6> values{ivs.hp,    ivs.attack,        ivs.defense,
                                           ivs.speed, ivs.specialAttack, ivs.specialDefense};
  std::int64_t typeBits = 0;
  std::int64_t powerBits = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    typeBits |= static_cast<std::int64_t>(values[i] & 1u) << i;
    powerBits |= static_cast<std::int64_t>((values[i] >> 1) & 1u) << i;
  }
  // Sixteen types from Fighting to Dark, the order they follow Normal in.
  const auto typeIndex = static_cast<std::uint8_t>(typeBits * 15 / 63);
  return HiddenPower{static_cast<MoveType>(static_cast<std::uint8_t>(MoveType::fighting) + typeIndex),
                     powerBits * 40 / 63 + 30};
}

} // namespace quarn
