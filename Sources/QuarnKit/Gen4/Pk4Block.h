#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace quarn {

// The four 32-byte data blocks of a Generation IV or V record (also called A, B, C and D). Their stored
// order depends on the personality value.
enum class Pk4Block : std::uint8_t {
  growth = 0,    // A: species, item, trainer ID, experience, ability, EVs
  attacks = 1,   // B: moves, PP, IVs, gender and form
  condition = 2, // C: nickname, origin game
  misc = 3,      // D: OT name, dates, locations, ball, met level
};

inline constexpr std::array<Pk4Block, 4> allPk4Blocks = {Pk4Block::growth, Pk4Block::attacks,
                                                         Pk4Block::condition, Pk4Block::misc};

constexpr int rawValue(Pk4Block block)
{
  return static_cast<int>(block);
}

// The block with this raw value (0 to 3); nothing for any other value.
constexpr std::optional<Pk4Block> pk4BlockFromRawValue(int value)
{
  if (value < 0 || value > 3)
    return std::nullopt;
  return static_cast<Pk4Block>(value);
}

} // namespace quarn
