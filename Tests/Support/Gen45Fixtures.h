#pragma once

#include <cstdint>
#include <vector>

#include "QuarnKit/Core/ByteIO.h"
#include "QuarnKit/Core/StatTypes.h"
#include "Support/Gen45RecordBuilder.h"

namespace quarn::test {

using B = Gen45RecordBuilder;

// Gen 4 codes: digits from 0x0121, capitals from 0x012B, small letters from 0x0145.
constexpr std::uint16_t g4(char c)
{
  if (c >= 'A' && c <= 'Z')
    return static_cast<std::uint16_t>(0x012B + (c - 'A'));
  if (c >= 'a' && c <= 'z')
    return static_cast<std::uint16_t>(0x0145 + (c - 'a'));
  return static_cast<std::uint16_t>(0x0121 + (c - '0'));
}

// TID 12345, SID 54321.
inline constexpr std::uint32_t sampleOTID = 0xD4313039u;
// Shuffle index 2 (growth, condition, attacks, misc); PID % 25 = 21; bit 0 even; low byte 0x78.
inline constexpr std::uint32_t samplePID = 0x12345678u;

inline const BaseStats pikachuBase{35, 55, 30, 90, 50, 40};

// The growth block both layouts share: Pikachu holding item 0x0123, 1000 experience, friendship 70,
// byte 0x0F 2, EVs 1 to 6; the ability differs.
inline Gen45RecordBuilder samplePikachuGrowth(std::uint8_t ability)
{
  Gen45RecordBuilder b;
  b.pid(samplePID)
      .u16(B::growth, 0x00, 25)
      .u16(B::growth, 0x02, 0x0123)
      .u32(B::growth, 0x04, sampleOTID)
      .u32(B::growth, 0x08, 1000)
      .u8(B::growth, 0x0C, 70)
      .u8(B::growth, 0x0D, ability)
      .u8(B::growth, 0x0F, 2);
  for (std::uint8_t i = 0; i < 6; ++i)
    b.u8(B::growth, 0x10 + i, static_cast<std::uint8_t>(i + 1));
  return b;
}

// A Diamond Pikachu with every decoded field set, laid out by hand from the published layout.
inline Gen45RecordBuilder samplePk4Builder()
{
  Gen45RecordBuilder b = samplePikachuGrowth(9);
  b.u8(B::growth, 0x0E, 0xAB) // not decoded: carried
      .u32(B::growth, 0x1C, 0x00000005)
      .u16(B::attacks, 0x00, 85)
      .u16(B::attacks, 0x02, 86)
      .u16(B::attacks, 0x04, 87)
      .u8(B::attacks, 0x08, 15)
      .u8(B::attacks, 0x09, 20)
      .u8(B::attacks, 0x0A, 10)
      .u8(B::attacks, 0x0C, 1)
      .u8(B::attacks, 0x0D, 2)
      .u8(B::attacks, 0x0E, 3)
      // IVs 31, 30, 29, 28, 27, 26 and the nickname bit.
      .u32(B::attacks, 0x10,
           31u | (30u << 5) | (29u << 10) | (28u << 15) | (27u << 20) | (26u << 25) | (1u << 31))
      .u32(B::attacks, 0x14, 0x80000001)
      .u8(B::attacks, 0x18, (2 << 3) | 0x02 | 0x01) // form 2, female, bit 0 set
      .u8(B::attacks, 0x19, 0xCD)                   // not decoded: carried
      .u16(B::attacks, 0x1E, 2010)
      .units(B::condition, 0x00, {g4('P'), g4('i'), g4('k'), g4('a'), 0xFFFF, 0, 0, 0, 0, 0, 0})
      .u8(B::condition, 0x17, 10)
      .u32(B::condition, 0x18, 0x00000008)
      .units(B::misc, 0x00, {g4('A'), g4('s'), g4('h'), 0xFFFF, 0, 0, 0, 0})
      .u8(B::misc, 0x13, 9)
      .u8(B::misc, 0x14, 3)
      .u8(B::misc, 0x15, 14)
      .u16(B::misc, 0x18, 3002)
      .u8(B::misc, 0x1B, 4)
      .u8(B::misc, 0x1C, 0x80 | 5)
      .u8(B::misc, 0x1F, 0xEF); // not decoded: carried
  return b;
}

// The same Pikachu with a 100-byte party tail (status, level 10, HP 25 of 30, stats).
inline Gen45RecordBuilder samplePk4PartyBuilder()
{
  Gen45RecordBuilder b = samplePk4Builder();
  b.partyTail(100).tailU8(0, 0x08).tailU8(4, 10).tailU16(6, 25).tailU16(8, 30);
  for (std::uint16_t i = 0; i < 5; ++i)
    b.tailU16(10 + 2 * i, static_cast<std::uint16_t>(20 + i));
  return b;
}

// A Black Pikachu (Gen 5 layout): nature byte 30, hidden ability, names in UTF-16.
inline Gen45RecordBuilder samplePk5Builder()
{
  Gen45RecordBuilder b = samplePikachuGrowth(31);
  b.u32(B::growth, 0x1C, 0xF0000003)
      .u16(B::attacks, 0x00, 85)
      .u8(B::attacks, 0x08, 15)
      .u8(B::attacks, 0x0C, 3)
      .u32(B::attacks, 0x10, 31u | (30u << 5) | (29u << 10) | (28u << 15) | (27u << 20) | (26u << 25))
      .u32(B::attacks, 0x14, 0x00000001)
      .u8(B::attacks, 0x18, (1 << 3) | 0x02)
      .u8(B::attacks, 0x19, 30)
      .u8(B::attacks, 0x1A, 0x01 | 0x40) // hidden flag and a carried bit
      .units(B::condition, 0x00, {'P', 'i', 'k', 'a', 0xFFFF, 0, 0, 0, 0, 0, 0})
      .u8(B::condition, 0x17, 21)
      .u32(B::condition, 0x18, 0xFFF00001)
      .units(B::misc, 0x00, {'N', 0x246E, 0xFFFF, 0, 0, 0, 0, 0})
      .u16(B::misc, 0x16, 0)
      .u16(B::misc, 0x18, 6)
      .u8(B::misc, 0x1B, 4)
      .u8(B::misc, 0x1C, 0x80 | 7);
  return b;
}

} // namespace quarn::test
