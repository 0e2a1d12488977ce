#include "QuarnKit/Gen1/Gen1Charset.h"

#include "QuarnKit/Gen1/GameBoyText.h"

namespace quarn::Gen1Charset {
namespace {

const detail::GameBoyCharsetTable& table()
{
  static const detail::GameBoyCharsetTable t = [] {
    std::vector<std::pair<std::uint8_t, char32_t>> pairs = {
        {0x7F, U' '}, {0x9A, U'('},      {0x9B, U')'},      {0x9C, U':'}, {0x9D, U';'}, {0x9E, U'['},
        {0x9F, U']'}, {0xBA, U'\u00E9'}, {0xE0, U'\''},     {0xE3, U'-'}, {0xE6, U'?'}, {0xE7, U'!'},
        {0xE8, U'.'}, {0xEF, U'\u2642'}, {0xF1, U'\u00D7'}, {0xF3, U'/'}, {0xF4, U','}, {0xF5, U'\u2640'},
    };
    for (std::uint32_t i = 0; i < 26; ++i) {
      pairs.emplace_back(static_cast<std::uint8_t>(0x80 + i), static_cast<char32_t>(U'A' + i));
      pairs.emplace_back(static_cast<std::uint8_t>(0xA0 + i), static_cast<char32_t>(U'a' + i));
    }
    for (std::uint32_t i = 0; i < 10; ++i)
      pairs.emplace_back(static_cast<std::uint8_t>(0xF6 + i), static_cast<char32_t>(U'0' + i));
    // Word glyphs of the font, and codes the games draw as another code's character.
    const std::vector<std::pair<std::uint8_t, std::string>> decodeOnly = {
        {0x54, "POK\u00E9"}, {0x5D, "TRAINER"}, {0xE1, "PK"}, {0xE2, "MN"}, {0xF0, "\u00A5"}, {0xF2, "."},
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

} // namespace quarn::Gen1Charset
