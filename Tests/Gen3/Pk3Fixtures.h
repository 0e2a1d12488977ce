#pragma once

#include <cstdint>
#include <optional>

#include "QuarnKit/Core/ByteIO.h"
#include "QuarnKit/Core/StatTypes.h"
#include "QuarnKit/Gen3/Pk3.h"

namespace pk3test {

using namespace quarn;

// Pikachu's base stats; growth rate 0 (cubic).
inline constexpr BaseStats pikachuBase{35, 55, 30, 90, 50, 40};

// A Pikachu template; tests change single fields.
inline Pk3::Template pikachuTemplate()
{
  return Pk3::Template(25, 50, 3, IVSpread{31, 30, 29, 28, 27, 26}, EVSpread{4, 252, 0, 252, 0, 0},
                       {85, 98, 21, 57}, {15, 30, 20, 15}, {0, 1, 2, 3}, 0, 70, 13,
                       Gen3Name::defaultSpeciesName("PIKACHU"), "ASH", 12345, 54321, false, std::nullopt, 127,
                       4, 5, 16, 3, 0, 2);
}

// The sum of little-endian 16-bit words of the 48 bytes at 0x20, written without the library.
inline std::uint16_t wordSum(const Bytes& plain)
{
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i + 1 < plain.size(); i += 2)
    sum += static_cast<std::uint32_t>(plain[i] | (plain[i + 1] << 8));
  return static_cast<std::uint16_t>(sum);
}

// A record with PID 0 and OT ID 0: key 0, so the data is stored in the clear, in the order growth, attacks,
// EVs/condition, misc. Every byte is placed by hand at its record offset.
inline Bytes handBuiltRecord()
{
  Bytes r(80, 0);
  // nickname "AB", language 2, OT name "C", markings 5
  for (std::size_t i = 0x08; i < 0x12; ++i)
    r[i] = 0xFF;
  r[0x08] = 0xBB;
  r[0x09] = 0xBC;
  r[0x12] = 0x02;
  r[0x13] = 0x02;
  for (std::size_t i = 0x14; i < 0x1B; ++i)
    r[i] = 0xFF;
  r[0x14] = 0xBD;
  r[0x1B] = 0x05;
  // growth at 0x20: species 25, item 13, experience 123456, PP-ups [0,1,2,3], friendship 70
  r[0x20] = 0x19;
  r[0x22] = 0x0D;
  r[0x24] = 0x40;
  r[0x25] = 0xE2;
  r[0x26] = 0x01;
  r[0x28] = 0xE4;
  r[0x29] = 70;
  // attacks at 0x2C: moves 85, 98, 1, 354; PP 15, 30, 35, 5
  r[0x2C] = 85;
  r[0x2E] = 98;
  r[0x30] = 1;
  r[0x32] = 0x62;
  r[0x33] = 0x01;
  r[0x34] = 15;
  r[0x35] = 30;
  r[0x36] = 35;
  r[0x37] = 5;
  // EVs 1-6 and contest 7-12 at 0x38
  for (std::uint8_t i = 0; i < 12; ++i)
    r[0x38 + i] = static_cast<std::uint8_t>(i + 1);
  // misc at 0x44: Pokérus 0x11, met location 16, origins (level 5, game 3, ball 4, OT female) = 0xA185
  r[0x44] = 0x11;
  r[0x45] = 16;
  r[0x46] = 0x85;
  r[0x47] = 0xA1;
  // IV word: HP 31, Atk 0, Def 15, Spe 1, SpA 30, SpD 2, egg, ability 1
  const std::uint32_t ivs = 31u | 15u << 10 | 1u << 15 | 30u << 20 | 2u << 25 | 1u << 30 | 1u << 31;
  for (int i = 0; i < 4; ++i)
    r[0x48 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(ivs >> (8 * i));
  // ribbon word 0x80000001
  r[0x4C] = 0x01;
  r[0x4F] = 0x80;
  const std::uint16_t sum = wordSum(Bytes(r.begin() + 0x20, r.begin() + 0x50));
  r[0x1C] = static_cast<std::uint8_t>(sum);
  r[0x1D] = static_cast<std::uint8_t>(sum >> 8);
  return r;
}

inline Pk3 record(const Bytes& bytes)
{
  auto pk = Pk3::fromRaw(bytes);
  if (!pk)
    std::abort();
  return *pk;
}

} // namespace pk3test
