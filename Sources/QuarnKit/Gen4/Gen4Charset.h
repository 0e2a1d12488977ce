#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "QuarnKit/Core/ByteIO.h"

// The 16-bit character codes of Generation IV names (trainer and original trainer 8 units, nicknames 11).
namespace quarn::Gen4Charset {

// Ends a stored text and fills the rest of its field.
inline constexpr std::uint16_t terminator = 0xFFFF;
// The code of the space character.
inline constexpr std::uint16_t space = 0x01DE;

// The text of a sequence of code units, up to the first 0xFFFF; a code without a character shows as "?".
std::string decode(std::span<const std::uint16_t> units);

// The text of a little-endian byte field: bytes are paired from the start of the span into units (a trailing
// odd byte is ignored), then decoded as above.
std::string decode(ByteSpan bytes);

// Exactly `length` units (length ≥ 0). Characters (user-perceived, matched under canonical equivalence)
// without a code are dropped and take no room; the rest is filled with 0xFFFF. When the mapped characters
// fill every unit no terminator is written. The ASCII apostrophe is stored as ’ (0x01B3).
std::vector<std::uint16_t> encode(std::string_view text, std::int64_t length);

} // namespace quarn::Gen4Charset
