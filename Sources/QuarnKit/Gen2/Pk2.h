#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "QuarnKit/Core/ByteIO.h"

namespace quarn {

// The decoded view of one Generation II Pokémon, party (48-byte record) or boxed (32-byte record), with its
// two 11-byte names. It is never written back; the save model edits the record bytes directly.
struct Pk2 {
  enum class Gender : std::uint8_t { male, female, genderless };

  std::int64_t species = 0;
  std::int64_t heldItem = 0;
  std::array<std::int64_t, 4> moves{};
  std::array<std::int64_t, 4> pp{};
  std::array<std::int64_t, 4> ppUps{};
  std::int64_t otID = 0;
  std::int64_t experience = 0;
  // HP, Attack, Defense, Speed, Special.
  std::array<std::int64_t, 5> statExp{};
  std::int64_t dvAttack = 0;
  std::int64_t dvDefense = 0;
  std::int64_t dvSpeed = 0;
  std::int64_t dvSpecial = 0;
  std::int64_t friendship = 0;
  std::int64_t pokerus = 0;
  std::int64_t level = 0;
  std::string nickname;
  std::string otName;
  bool isParty = false;
  // Party records only; nothing for a boxed Pokémon.
  std::optional<std::int64_t> status;
  std::optional<std::int64_t> currentHP;
  std::optional<std::int64_t> maxHP;
  std::optional<std::int64_t> attack;
  std::optional<std::int64_t> defense;
  std::optional<std::int64_t> speed;
  std::optional<std::int64_t> spAttack;
  std::optional<std::int64_t> spDefense;

  // Decodes a record (at least 48 bytes for a party record, 32 for a boxed one; a precondition) and its
  // names. The bytes after 0x1F of a boxed record are never read.
  Pk2(ByteSpan record, ByteSpan nicknameField, ByteSpan otNameField, bool isParty);

  // The HP DV, built from the lowest bit of each other DV.
  std::int64_t dvHP() const;
  // Defense, Speed and Special DVs all 10 and bit 1 of the Attack DV set.
  bool isShiny() const;
  // Ratio 0 is always male, 254 female, 255 genderless; otherwise female when Attack DV·16 + Speed DV is at
  // most the ratio.
  Gender gender(std::uint8_t genderRatio) const;
  // The Unown form the DVs give, 'A' to 'Z' (computed for any species).
  char unownLetter() const;

  bool operator==(const Pk2&) const = default;
};

} // namespace quarn

template <> struct std::hash<quarn::Pk2> {
  std::size_t operator()(const quarn::Pk2& p) const noexcept;
};
