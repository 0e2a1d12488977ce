#pragma once

#include <cstdint>

#include "QuarnKit/Core/ByteIO.h"

// The stream cipher and checksum of Generation IV and V records.
namespace quarn::Pk4Crypto {

inline constexpr std::uint32_t lcrngMultiplier = 0x41C64E6D;
inline constexpr std::uint32_t lcrngIncrement = 0x6073;

// The data with the stream applied: each little-endian 16-bit word is XORed with the upper half of the next
// generator state (state = state * 0x41C64E6D + 0x6073, starting from the seed). Applying it twice with
// the same seed gives the input back. The byte count must be even.
Bytes crypt(ByteSpan data, std::uint32_t seed);
// The same stream applied to `data` in place.
void cryptInPlace(MutableByteSpan data, std::uint32_t seed);

// The sum of the little-endian 16-bit words of decrypted block bytes, modulo 65,536. The byte count must be
// even.
std::uint16_t checksum(ByteSpan decryptedBlocks);

} // namespace quarn::Pk4Crypto
