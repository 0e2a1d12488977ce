#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "QuarnKit/Core/StatTypes.h"

namespace quarn {

// The plain, decrypted view of one Generation III record. Changing a field changes only this copy; records
// change through the setters of Pk3.
struct DecodedPk3 {
  std::uint32_t pid = 0;
  std::uint32_t otID = 0;
  std::uint16_t tid = 0;
  std::uint16_t sid = 0;
  std::string nickname;
  std::string otName;
  std::uint8_t language = 0;
  std::uint16_t species = 0;
  std::uint16_t heldItem = 0;
  std::uint32_t experience = 0;
  std::uint8_t friendship = 0;
  std::array<std::uint16_t, 4> moves{};
  std::array<std::uint8_t, 4> pp{};
  std::array<std::int64_t, 4> ppUps{};
  EVSpread evs;
  IVSpread ivs;
  ContestStats contest;
  bool isEgg = false;
  std::int64_t abilitySlot = 0;
  std::uint8_t pokerus = 0;
  std::uint8_t metLocation = 0;
  std::int64_t metLevel = 0;
  std::int64_t originGame = 0;
  std::int64_t ball = 0;
  std::int64_t otGender = 0;
  std::uint32_t ribbons = 0;
  bool isShiny = false;
  std::int64_t natureIndex = 0;

  // Bit 31 of the ribbon word.
  bool modernFatefulEncounter() const { return (ribbons & 0x80000000u) != 0; }

  friend bool operator==(const DecodedPk3&, const DecodedPk3&) = default;
};

} // namespace quarn
