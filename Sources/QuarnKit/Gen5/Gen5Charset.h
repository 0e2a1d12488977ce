#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "QuarnKit/Core/ByteIO.h"

// Generation V text: little-endian UTF-16 units ending at 0xFFFF (or 0x0000), with the male and female
// signs on units of their own (0x246D, 0x246E) and a fixed field length.
namespace quarn::Gen5Charset {

// Ends a stored text.
inline constexpr std::uint16_t terminator = 0xFFFF;
// The games' own units for ♂ and ♀.
inline constexpr std::uint16_t maleSign = 0x246D;
inline constexpr std::uint16_t femaleSign = 0x246E;
// The games' language code for Korean.
inline constexpr std::int64_t koreanLanguage = 8;

// The text of a sequence of units, up to the first 0x0000 or 0xFFFF. Each surrogate half shows as "?";
// pairs are never combined.
std::string decode(std::span<const std::uint16_t> units);

// The text of a little-endian byte field (a trailing odd byte is ignored).
std::string decode(ByteSpan bytes);

// The stored form of a text in a field of `length` units for a record or save of `language`: the first
// `length` − 1 UTF-16 units of the text's canonical (NFC) form (the cut counts UTF-16 units and may split a
// surrogate pair), 0xFFFF right after them, 0x0000 in the rest. ♂/♀ become 0x246D/0x246E when every unit
// is below 0x1000, in 0xE000–0xEFFF or a gender sign, or when `language` is Korean. `length` ≤ 0 gives
// no units.
std::vector<std::uint16_t> encode(std::string_view text, std::int64_t length, std::int64_t language);

// As `encode`, but the text is cut between whole scalars, so a name field never holds half a surrogate
// pair: at most `length` − 1 units of the canonical form, then 0xFFFF and 0x0000 fill.
std::vector<std::uint16_t> encodeName(std::string_view text, std::int64_t length, std::int64_t language);

} // namespace quarn::Gen5Charset
