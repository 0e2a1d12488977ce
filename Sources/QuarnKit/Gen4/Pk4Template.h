#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "QuarnKit/Core/StatTypes.h"

namespace quarn {

// What the creation sheets choose for a new Generation IV or V Pokémon (Pk4::Template and Pk5::Template).
// Out-of-range values are clamped or truncated where the record is built.
struct Pk4Template {
  std::int64_t species = 0;             // national number (low 16 bits)
  std::int64_t level = 1;               // clamped to 1…100; gives the experience
  std::int64_t nature = 0;              // 0…24 (Generation IV: reduced modulo 25; V: clamped)
  IVSpread ivs{};                       // each capped at 31
  EVSpread evs{};                       // stored as they are
  std::vector<std::int64_t> moves{};    // up to four (low 16 bits); missing ones 0
  std::vector<std::int64_t> pp{};       // up to four, clamped to 0…255
  std::vector<std::int64_t> ppUps{};    // up to four, clamped to 0…3
  std::int64_t ability = 0;             // ability number written (low 8 bits)
  std::int64_t abilitySlot = 0;         // lowest bit is PID bit 0 (IV) or 16 (V); 2 is the hidden ability (V)
  std::int64_t friendship = 0;          // clamped to 0…255
  std::int64_t heldItem = 0;            // low 16 bits
  std::string nickname{};               // at most 10 characters are stored
  bool isNicknamed = false;             // the nickname bit
  std::string otName{};                 // at most 7 characters are stored
  std::uint16_t tid = 0;                // trainer ID
  std::uint16_t sid = 0;                // secret ID
  bool shiny = false;                   // wanted shininess
  std::optional<Gender> forcedGender{}; // wanted gender of a mixed-gender species, or none
  std::int64_t genderRatio = 255;       // 0 male only, 254 female only, 255 genderless
  std::int64_t form = 0;                // attacks +0x18 bits 3-7
  std::int64_t pokeball = 4;            // ball number
  std::int64_t metLevel = 0;            // clamped to 0…127
  std::int64_t metLocation = 0;         // location number (low 16 bits)
  std::int64_t eggLocation = 0;         // location number (low 16 bits), 0 for none
  std::int64_t originGame = 0;          // 7 HG, 8 SS, 10 Diamond, 11 Pearl, 12 Platinum, 20–23 Gen V
  std::int64_t otGender = 0;            // lowest bit
  std::int64_t language = 2;            // language of origin (low 8 bits)
  std::int64_t metYear = 0;             // years since 2000 (low 8 bits)
  std::int64_t metMonth = 0;            // low 8 bits
  std::int64_t metDay = 0;              // low 8 bits

  friend bool operator==(const Pk4Template&, const Pk4Template&) = default;
};

} // namespace quarn
