#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "QuarnKit/Core/ByteIO.h"

// The one-byte text encoding of the Western Generation III games: trainer, box and Pokémon names; and the
// Japanese games' table, in which records of Japanese origin (and every Egg's name) are written.
namespace quarn::Gen3Charset {

// Ends a text field and pads it.
inline constexpr std::uint8_t terminator = 0xFF;
// The byte of the space character.
inline constexpr std::uint8_t space = 0x00;

// The text of a field: bytes up to the first 0xFF or the end; a byte without a character shows as "?".
std::string decode(ByteSpan bytes);
// The same in the Japanese table: kana, digits, Latin letters and the punctuation the games' fonts share.
std::string decodeJapanese(ByteSpan bytes);

// Exactly `length` bytes (length ≥ 0). Characters (user-perceived, matched under canonical equivalence)
// without a byte are skipped and take no room; the rest is padded with 0xFF. A text with `length` or more
// mapped characters is cut and carries no terminator. The ASCII apostrophe is stored as ’ (0xB4).
Bytes encode(std::string_view text, std::int64_t length);

} // namespace quarn::Gen3Charset
