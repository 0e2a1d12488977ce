#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "QuarnKit/Core/Precondition.h"

// Fixed-width reads and writes at an offset of a byte buffer. Bounds are a precondition, checked once per
// call; values are assembled byte by byte, never through pointer casts.
namespace quarn {

using Bytes = std::vector<std::uint8_t>;
using ByteSpan = std::span<const std::uint8_t>;
using MutableByteSpan = std::span<std::uint8_t>;

inline std::uint8_t readU8(ByteSpan b, std::size_t off)
{
  QUARN_PRECONDITION(off < b.size(), "read past end of buffer");
  return b.data()[off];
}

inline std::uint16_t readU16LE(ByteSpan b, std::size_t off)
{
  QUARN_PRECONDITION(off + 2 <= b.size() && off + 2 > off, "read past end of buffer");
  const std::uint8_t* p = b.data() + off;
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

inline std::uint32_t readU32LE(ByteSpan b, std::size_t off)
{
  QUARN_PRECONDITION(off + 4 <= b.size() && off + 4 > off, "read past end of buffer");
  const std::uint8_t* p = b.data() + off;
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

inline std::uint16_t readU16BE(ByteSpan b, std::size_t off)
{
  QUARN_PRECONDITION(off + 2 <= b.size() && off + 2 > off, "read past end of buffer");
  const std::uint8_t* p = b.data() + off;
  return static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}

inline std::uint32_t readU24BE(ByteSpan b, std::size_t off)
{
  QUARN_PRECONDITION(off + 3 <= b.size() && off + 3 > off, "read past end of buffer");
  const std::uint8_t* p = b.data() + off;
  return (static_cast<std::uint32_t>(p[0]) << 16) | (static_cast<std::uint32_t>(p[1]) << 8) |
         static_cast<std::uint32_t>(p[2]);
}

inline std::uint32_t readU32BE(ByteSpan b, std::size_t off)
{
  QUARN_PRECONDITION(off + 4 <= b.size() && off + 4 > off, "read past end of buffer");
  const std::uint8_t* p = b.data() + off;
  return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
         (static_cast<std::uint32_t>(p[2]) << 8) | static_cast<std::uint32_t>(p[3]);
}

inline void writeU8(MutableByteSpan b, std::size_t off, std::uint8_t v)
{
  QUARN_PRECONDITION(off < b.size(), "write past end of buffer");
  b.data()[off] = v;
}

inline void writeU16LE(MutableByteSpan b, std::size_t off, std::uint16_t v)
{
  QUARN_PRECONDITION(off + 2 <= b.size() && off + 2 > off, "write past end of buffer");
  std::uint8_t* p = b.data() + off;
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}

inline void writeU32LE(MutableByteSpan b, std::size_t off, std::uint32_t v)
{
  QUARN_PRECONDITION(off + 4 <= b.size() && off + 4 > off, "write past end of buffer");
  std::uint8_t* p = b.data() + off;
  for (std::size_t i = 0; i < 4; ++i)
    p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

inline void writeU16BE(MutableByteSpan b, std::size_t off, std::uint16_t v)
{
  QUARN_PRECONDITION(off + 2 <= b.size() && off + 2 > off, "write past end of buffer");
  std::uint8_t* p = b.data() + off;
  p[0] = static_cast<std::uint8_t>(v >> 8);
  p[1] = static_cast<std::uint8_t>(v);
}

inline void writeU24BE(MutableByteSpan b, std::size_t off, std::uint32_t v)
{
  QUARN_PRECONDITION(off + 3 <= b.size() && off + 3 > off, "write past end of buffer");
  std::uint8_t* p = b.data() + off;
  p[0] = static_cast<std::uint8_t>(v >> 16);
  p[1] = static_cast<std::uint8_t>(v >> 8);
  p[2] = static_cast<std::uint8_t>(v);
}

inline void writeU32BE(MutableByteSpan b, std::size_t off, std::uint32_t v)
{
  QUARN_PRECONDITION(off + 4 <= b.size() && off + 4 > off, "write past end of buffer");
  std::uint8_t* p = b.data() + off;
  for (std::size_t i = 0; i < 4; ++i)
    p[i] = static_cast<std::uint8_t>(v >> (8 * (3 - i)));
}

} // namespace quarn
