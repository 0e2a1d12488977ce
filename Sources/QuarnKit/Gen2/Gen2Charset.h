#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "QuarnKit/Core/ByteIO.h"

// The one-byte character codes of Generation II names (trainer, nickname, original trainer; 11-byte fields).
// é is 0xEA; Ä Ö Ü ä ö ü are 0xC0–0xC5. 0xF2 (.) decodes only; "." encodes as 0xE8.
namespace quarn::Gen2Charset {

// Ends a stored name and fills the rest of its field.
inline constexpr std::uint8_t terminator = 0x50;
// The byte of the space character.
inline constexpr std::uint8_t space = 0x7F;

// The text of a field: bytes up to the first 0x50 or the end. The font's word glyphs decode to their
// words (0x54 "POKé", 0x5D "TRAINER", 0xE1 "PK", 0xE2 "MN"); a byte without a character shows as "?".
std::string decode(ByteSpan bytes);

// Exactly `length` bytes (a negative length gives no bytes). At most `length` − 1 mapped
// characters (user-perceived, matched under canonical equivalence and case-sensitively) are stored, then
// 0x50 fills the field; characters without a byte are dropped and take no room. Word glyphs are never
// produced.
Bytes encode(std::string_view text, std::int64_t length);

} // namespace quarn::Gen2Charset
