#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "QuarnKit/Core/ByteIO.h"

namespace quarn::test {

// A Generation IV or V Pokémon record built field by field from the published layout, independently of the
// library's record code: its own block order table, checksum and stream cipher. Offsets are inside the
// decrypted blocks; the tail, when set, is the decrypted party tail (100 bytes for IV, 84 for V).
class Gen45RecordBuilder {
public:
  enum Block : std::size_t { growth = 0, attacks = 1, condition = 2, misc = 3 };

  Gen45RecordBuilder& pid(std::uint32_t value);
  Gen45RecordBuilder& header(std::uint16_t value);
  Gen45RecordBuilder& u8(Block block, std::size_t offset, std::uint8_t value);
  Gen45RecordBuilder& u16(Block block, std::size_t offset, std::uint16_t value);
  Gen45RecordBuilder& u32(Block block, std::size_t offset, std::uint32_t value);
  // Code units, little-endian, from `offset`.
  Gen45RecordBuilder& units(Block block, std::size_t offset, const std::vector<std::uint16_t>& units);
  // A decrypted party tail of `size` bytes (zeros), to be filled with tailU8/tailU16.
  Gen45RecordBuilder& partyTail(std::size_t size);
  Gen45RecordBuilder& tailU8(std::size_t offset, std::uint8_t value);
  Gen45RecordBuilder& tailU16(std::size_t offset, std::uint16_t value);

  std::uint16_t checksum() const;
  // Header, checksum and the blocks in stored order, nothing encrypted (as an unencrypted .pk4/.pk5 file).
  Bytes plaintext() const;
  // The same encrypted as a save stores it.
  Bytes encrypted() const;

  // Stored order ("ABCD" = growth, attacks, condition, misc) for a PID.
  static std::string_view storedOrder(std::uint32_t pid);
  // The record stream: each 16-bit word XORed with the upper half of the next state of
  // state * 0x41C64E6D + 0x6073.
  static Bytes stream(const Bytes& data, std::uint32_t seed);

private:
  std::uint32_t pid_ = 0;
  std::uint16_t header_ = 0;
  std::array<std::array<std::uint8_t, 32>, 4> blocks_{};
  Bytes tail_;
};

} // namespace quarn::test
