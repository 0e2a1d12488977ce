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

inline GBASave load(const Gen3ImageBuilder& builder)
{
  return GBASave(builder.build());
}

} // namespace quarn::test::records
