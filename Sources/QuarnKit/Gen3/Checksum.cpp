#include "QuarnKit/Gen3/Checksum.h"

#include <bit>
#include <cstring>

namespace quarn::Checksum {

std::uint16_t section(ByteSpan bytes)
{
  std::uint32_t sum = 0;
  std::size_t i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    // Two little-endian words per eight-byte load.
    const std::uint8_t* p = bytes.data();
    std::uint64_t wide = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
      std::uint64_t word = 0;
      std::memcpy(&word, p + i, sizeof word);
      wide += (word & 0xFFFFFFFFu) + (word >> 32);
    }
    sum = static_cast<std::uint32_t>(wide);
  }
  for (; i + 4 <= bytes.size(); i += 4)
    sum += readU32LE(bytes, i);
  if (i < bytes.size()) {
    std::uint32_t tail = 0;
    for (std::size_t k = 0; i + k < bytes.size(); ++k)
      tail |= static_cast<std::uint32_t>(bytes[i + k]) << (8 * k);
    sum += tail;
  }
  return static_cast<std::uint16_t>(sum + (sum >> 16));
}

std::uint16_t block(ByteSpan bytes)
{
  std::uint16_t sum = 0;
  std::size_t i = 0;
  for (; i + 2 <= bytes.size(); i += 2)
    sum = static_cast<std::uint16_t>(sum + readU16LE(bytes, i));
  if (i < bytes.size())
    sum = static_cast<std::uint16_t>(sum + bytes[i]);
  return sum;
}

} // namespace quarn::Checksum
