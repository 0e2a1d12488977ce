#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "QuarnKit/Gen3/GBASave.h"
#include "QuarnKit/Gen3/Pk3.h"
#include "Support/ByteDiff.h"
#include "Support/Gen3ImageBuilder.h"

namespace quarn::test {

inline std::string familyName(GameVariant v)
{
  return std::string(rawValue(v));
}

// A record with a chosen PID and species (the rest of its data is whatever decrypting zeros gives).
inline Pk3 makeRecord(std::uint32_t pid, std::uint16_t species, bool party)
{
  Bytes raw(party ? 100 : 80, 0);
  writeU32LE(raw, 0, pid);
  writeU32LE(raw, 4, 0x0BADF00D);
  if (party) {
    raw[0x54] = static_cast<std::uint8_t>(species % 100 + 1);
    raw[0x55] = 0xFF;
  }
  Pk3 record = *Pk3::fromRaw(raw);
  record.setSpecies(species);
  return record;
}

inline ByteRange checksumField(const GBASaveFile& file, int sectionID)
{
  return {file.offset(sectionID) + 0xFF6, 2};
}

inline ByteRange sectionBytes(const GBASaveFile& file, int sectionID, std::size_t offset, std::size_t length)
{
  return {file.offset(sectionID) + offset, length};
}

// Image ranges of a save block 1 run in the active slot; a run can straddle two sections.
inline std::vector<ByteRange> block1Bytes(const Gen3ImageBuilder& builder, const GBASaveFile& file,
                                          std::size_t offset, std::size_t length)
{
  std::vector<ByteRange> ranges;
  for (std::size_t i = 0; i < length; ++i)
    ranges.push_back({builder.block1Offset(file.activeSlot(), offset + i), 1});
  return normalized(ranges);
}

inline std::vector<ByteRange> pcBytes(const Gen3ImageBuilder& builder, const GBASaveFile& file,
                                      std::size_t offset, std::size_t length)
{
  std::vector<ByteRange> ranges;
  for (std::size_t i = 0; i < length; ++i)
    ranges.push_back({builder.pcBufferOffset(file.activeSlot(), offset + i), 1});
  return normalized(ranges);
}

inline void append(std::vector<ByteRange>& into, const std::vector<ByteRange>& more)
{
  into.insert(into.end(), more.begin(), more.end());
}

// The edit changed nothing outside the allowed ranges, and the result loads again (every checksum of the
// active slot is right).
inline void expectConfinedTo(const Bytes& before, const GBASave& after, const std::vector<ByteRange>& allowed)
{
  const Bytes bytes = after.serialized();
  EXPECT_EQ(changesOutside(before, bytes, allowed), std::vector<ByteRange>{})
      << "changed: " << describe(changedRanges(before, bytes));
  EXPECT_NO_THROW(GBASave{bytes});
}

// The section checksum over a length, computed here rather than by the library.
inline std::uint16_t independentSum(ByteSpan bytes, std::size_t length)
{
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i + 4 <= length; i += 4)
    sum += static_cast<std::uint32_t>(bytes[i]) | static_cast<std::uint32_t>(bytes[i + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[i + 2]) << 16 | static_cast<std::uint32_t>(bytes[i + 3]) << 24;
  return static_cast<std::uint16_t>(sum + (sum >> 16));
}

} // namespace quarn::test
