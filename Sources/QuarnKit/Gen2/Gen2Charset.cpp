#include "QuarnKit/Gen2/Gen2Charset.h"

#include "QuarnKit/Gen1/GameBoyText.h"

namespace quarn::Gen2Charset {
namespace {

const detail::GameBoyCharsetTable& table()
{
  static const detail::GameBoyCharsetTable t = [] {
    std::vector<std::pair<std::uint8_t, char32_t>> pairs = {
        {0x7F, U' '},      {0x9A, U'('},      {0x9B, U')'},      {0x9C, U':'},      {0x9D, U';'},
        {0x9E, U'['},      {0x9F, U']'},      {0xC0, U'\u00C4'}, {0xC1, U'\u00D6'}, {0xC2, U'\u00DC'},
        {0xC3, U'\u00E4'}, {0xC4, U'\u00F6'}, {0xC5, U'\u00FC'}, {0xDF, U'\u2190'}, {0xE0, U'\''},
        {0xE3, U'-'},      {0xE6, U'?'},      {0xE7, U'!'},      {0xE8, U'.'},      {0xE9, U'&'},
        {0xEA, U'\u00E9'}, {0xEB, U'\u2192'}, {0xEF, U'\u2642'}, {0xF0, U'\u00A5'}, {0xF1, U'\u00D7'},
        {0xF3, U'/'},      {0xF4, U','},      {0xF5, U'\u2640'},
    };
    for (std::uint32_t i = 0; i < 26; ++i) {
      pairs.emplace_back(static_cast<std::uint8_t>(0x80 + i), static_cast<char32_t>(U'A' + i));
      pairs.emplace_back(static_cast<std::uint8_t>(0xA0 + i), static_cast<char32_t>(U'a' + i));
    }
    for (std::uint32_t i = 0; i < 10; ++i)
      pairs.emplace_back(static_cast<std::uint8_t>(0xF6 + i), static_cast<char32_t>(U'0' + i));
    // Word glyphs of the font, and a code the games draw as another code's character.
    const std::vector<std::pair<std::uint8_t, std::string>> decodeOnly = {
        {0x54, "POK\u00E9"}, {0x5D, "TRAINER"}, {0xE1, "PK"}, {0xE2, "MN"}, {0xF2, "."},
    };
    return detail::makeGameBoyCharsetTable(pairs, decodeOnly);
  }();
  return t;
}

} // namespace

std::string decode(ByteSpan bytes)
{
  return detail::decodeGameBoyText(table(), bytes);
}

Bytes encode(std::string_view text, std::int64_t length)
{
  return detail::encodeGameBoyText(table(), text, length);
}

} // namespace quarn::Gen2Charset
