#pragma once

#include <cstdint>

#include "QuarnKit/Core/ByteIO.h"

// Generation III checksums.
namespace quarn::Checksum {

// Save section checksum: 32-bit little-endian words summed with wrap-around (a short tail is padded with
// zeros), folded to 16 bits as low16(sum + (sum >> 16)).
std::uint16_t section(ByteSpan bytes);

// Record checksum: consecutive little-endian 16-bit words summed modulo 65,536; a trailing odd byte counts as
// a low byte.
std::uint16_t block(ByteSpan bytes);

} // namespace quarn::Checksum
