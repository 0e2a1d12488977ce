#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "QuarnKit/Core/ByteIO.h"

namespace quarn {

// Little-endian reads from a byte range that answer "absent" instead of reading past its end. The record
// readers take every value from the save through one of these, so a short image or block can only ever
// give empty records.
class RecordSpanReader {
public:
  explicit RecordSpanReader(ByteSpan bytes) : bytes_(bytes) {}

  std::size_t size() const { return bytes_.size(); }
  // Whether the range holds `count` bytes from `offset` (false when the sum overflows).
  bool reaches(std::size_t offset, std::size_t count) const
  {
    return offset <= bytes_.size() && count <= bytes_.size() - offset;
  }

  std::optional<std::uint8_t> u8(std::size_t offset) const
  {
    if (!reaches(offset, 1))
      return std::nullopt;
    return bytes_[offset];
  }
  std::optional<std::uint16_t> u16(std::size_t offset) const
  {
    if (!reaches(offset, 2))
      return std::nullopt;
    return readU16LE(bytes_, offset);
  }
  std::optional<std::uint32_t> u32(std::size_t offset) const
  {
    if (!reaches(offset, 4))
      return std::nullopt;
    return readU32LE(bytes_, offset);
  }
  // The `count` bytes from `offset`; nothing when they do not all lie in the range.
  std::optional<ByteSpan> bytes(std::size_t offset, std::size_t count) const
  {
    if (!reaches(offset, count))
      return std::nullopt;
    return bytes_.subspan(offset, count);
  }
  // A reader over `count` bytes from `offset`; nothing when they do not all lie in the range.
  std::optional<RecordSpanReader> sub(std::size_t offset, std::size_t count) const
  {
    if (const std::optional<ByteSpan> part = bytes(offset, count))
      return RecordSpanReader(*part);
    return std::nullopt;
  }

private:
  ByteSpan bytes_;
};

} // namespace quarn
