#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "QuarnKit/Core/ByteIO.h"
#include "QuarnKit/Gen3/GBASave.h"
#include "QuarnKit/Gen3/Gen3Charset.h"
#include "Support/Gen3ImageBuilder.h"

// Byte helpers for the records tests: little-endian fields poked into save block 1 or section 0 of a
// Gen3ImageBuilder image.
namespace quarn::test::records {

inline constexpr GameVariant allFamilies[] = {GameVariant::rubySapphire, GameVariant::emerald,
                                              GameVariant::fireRedLeafGreen};

inline std::string name(GameVariant variant)
{
  return std::string(rawValue(variant));
}

inline Bytes u16(std::uint16_t value)
{
  Bytes b(2);
  writeU16LE(b, 0, value);
  return b;
}

inline Bytes u32(std::uint32_t value)
{
  Bytes b(4);
  writeU32LE(b, 0, value);
  return b;
}

inline Bytes text(std::string_view value, std::int64_t length)
{
  return Gen3Charset::encode(value, length);
}

inline void block1U16(Gen3ImageBuilder& b, std::size_t offset, std::uint16_t value)
{
  b.block1(offset, u16(value));
}

inline void block1U32(Gen3ImageBuilder& b, std::size_t offset, std::uint32_t value)
{
  b.block1(offset, u32(value));
}

inline void section0U16(Gen3ImageBuilder& b, std::size_t offset, std::uint16_t value)
{
  b.section(0, offset, u16(value));
}

inline void section0U32(Gen3ImageBuilder& b, std::size_t offset, std::uint32_t value)
{
  b.section(0, offset, u32(value));
}

// Writes one link battle record at its place in the family's table.
inline void linkRecord(Gen3ImageBuilder& b, std::size_t index, std::string_view trainer, std::uint16_t id,
                       std::uint16_t wins, std::uint16_t losses, std::uint16_t draws)
{
  Bytes record = text(trainer, 8);
  for (std::uint16_t v : {id, wins, losses, draws}) {
    const Bytes field = u16(v);
    record.insert(record.end(), field.begin(), field.end());
  }
  const std::size_t at = 16 * index;
  switch (b.variant()) {
  case GameVariant::rubySapphire:
    b.block1(0x30B8 + at, record);
    break;
  case GameVariant::emerald:
    b.block1(0x3150 + at, record);
    break;
  case GameVariant::fireRedLeafGreen:
    b.section(0, 0xA98 + at, record);
    break;
  }
}

// An image as a new game leaves it: coins stored as 0 XOR the key, and link records cleared to an empty
// name (its first byte the terminator) and zero counts.
inline Gen3ImageBuilder blankImage(GameVariant variant)
{
  Gen3ImageBuilder b(variant);
  block1U16(b, variant == GameVariant::fireRedLeafGreen ? 0x294 : 0x494, static_cast<std::uint16_t>(b.key()));
  for (std::size_t i = 0; i < 5; ++i)
    linkRecord(b, i, "", 0, 0, 0, 0);
  return b;
}

inline GBASave load(const Gen3ImageBuilder& builder)
{
  return GBASave(builder.build());
}

} // namespace quarn::test::records
