#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Unicode helpers for the character sets and for name limits. All texts are UTF-8; invalid sequences
// are read as U+FFFD. Three ways of measuring a text appear here, and each function says which it uses:
//   - characters: user-perceived characters (extended grapheme clusters), what a player counts;
//   - scalars: Unicode code points;
//   - UTF-16 units: what Generation V stores.
// Canonically equivalent texts (a precomposed é and e + combining acute) are the same text: compare
// them through nfc() or canonicallyEqual().
namespace quarn::TextUnicode {

// The text with every invalid UTF-8 sequence replaced by U+FFFD.
std::string sanitized(std::string_view text);

// Canonical composition (NFC) of the text.
std::string nfc(std::string_view text);

// Whether two texts are canonically equivalent.
bool canonicallyEqual(std::string_view a, std::string_view b);

// The text split into characters (grapheme clusters), each as written in the text (not normalised).
std::vector<std::string> characters(std::string_view text);

// The NFC form of the text split into characters: the form in which character sets look characters up.
std::vector<std::string> nfcCharacters(std::string_view text);

// Number of characters (grapheme clusters).
std::size_t characterCount(std::string_view text);

// The first `count` characters (grapheme clusters) of the text; the whole text when it has fewer.
std::string prefixCharacters(std::string_view text, std::size_t count);

// The scalars of the text (code points).
std::u32string scalars(std::string_view text);

// UTF-8 of one scalar; surrogates and values above U+10FFFF give U+FFFD.
std::string utf8(char32_t scalar);
// Appends the UTF-8 of one scalar to `out`, as utf8() gives it.
void appendUTF8(std::string& out, char32_t scalar);

// The UTF-16 units of the text (surrogate pairs for scalars above U+FFFF).
std::vector<std::uint16_t> utf16Units(std::string_view text);

// Number of UTF-16 units of the text.
std::size_t utf16Length(std::string_view text);

} // namespace quarn::TextUnicode
