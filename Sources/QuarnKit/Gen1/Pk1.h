#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "QuarnKit/Core/ByteIO.h"

namespace quarn {

// The decoded view of one Generation I party member: its 44-byte record and its two 11-byte names. It is
// never written back; the save model edits the record bytes directly.
struct Pk1 {
  std::int64_t internalSpecies = 0;
  std::int64_t level = 0;
  std::int64_t currentHP = 0;
  std::int64_t maxHP = 0;
  std::int64_t attack = 0;
  std::int64_t defense = 0;
  std::int64_t speed = 0;
  std::int64_t special = 0;
  std::array<std::int64_t, 4> moves{};
  // PP counts only; the PP-up bits are dropped.
  std::array<std::int64_t, 4> pp{};
  std::int64_t status = 0;
  // HP, Attack, Defense, Speed, Special.
  std::array<std::int64_t, 5> statExp{};
  std::int64_t otID = 0;
  std::int64_t experience = 0;
  std::int64_t dvAttack = 0;
  std::int64_t dvDefense = 0;
  std::int64_t dvSpeed = 0;
  std::int64_t dvSpecial = 0;
  std::string nickname;
  std::string otName;

  // Decodes a party record (at least 44 bytes, a precondition; only the first 44 are read) and its names.
  Pk1(ByteSpan record, ByteSpan nicknameField, ByteSpan otNameField);

  // The HP DV, built from the lowest bit of each other DV.
  std::int64_t dvHP() const;

  bool operator==(const Pk1&) const = default;
};

} // namespace quarn

template <> struct std::hash<quarn::Pk1> {
  std::size_t operator()(const quarn::Pk1& p) const noexcept;
};
