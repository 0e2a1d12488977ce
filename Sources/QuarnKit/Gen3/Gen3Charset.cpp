#include "QuarnKit/Gen3/Gen3Charset.h"

#include <array>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "QuarnKit/Core/TextUnicode.h"

namespace quarn::Gen3Charset {
namespace {

// Bytes with a character other than the digits and the Latin letters.
constexpr std::array<std::pair<std::uint8_t, char32_t>, 79> otherPairs = {{
    {0x00, U' '},      {0x01, U'\u00C0'}, {0x02, U'\u00C1'}, {0x03, U'\u00C2'}, {0x04, U'\u00C7'},
    {0x05, U'\u00C8'}, {0x06, U'\u00C9'}, {0x07, U'\u00CA'}, {0x08, U'\u00CB'}, {0x09, U'\u00CC'},
    {0x0B, U'\u00CE'}, {0x0C, U'\u00CF'}, {0x0D, U'\u00D2'}, {0x0E, U'\u00D3'}, {0x0F, U'\u00D4'},
    {0x10, U'\u0152'}, {0x11, U'\u00D9'}, {0x12, U'\u00DA'}, {0x13, U'\u00DB'}, {0x14, U'\u00D1'},
    {0x15, U'\u00DF'}, {0x16, U'\u00E0'}, {0x17, U'\u00E1'}, {0x19, U'\u00E7'}, {0x1A, U'\u00E8'},
    {0x1B, U'\u00E9'}, {0x1C, U'\u00EA'}, {0x1D, U'\u00EB'}, {0x1E, U'\u00EC'}, {0x20, U'\u00EE'},
    {0x21, U'\u00EF'}, {0x22, U'\u00F2'}, {0x23, U'\u00F3'}, {0x24, U'\u00F4'}, {0x25, U'\u0153'},
    {0x26, U'\u00F9'}, {0x27, U'\u00FA'}, {0x28, U'\u00FB'}, {0x29, U'\u00F1'}, {0x2A, U'\u00BA'},
    {0x2B, U'\u00AA'}, {0x2D, U'&'},      {0x2E, U'+'},      {0x35, U'='},      {0x36, U';'},
    {0x51, U'\u00BF'}, {0x52, U'\u00A1'}, {0x5A, U'\u00CD'}, {0x5B, U'%'},      {0x5C, U'('},
    {0x5D, U')'},      {0x68, U'\u00E2'}, {0x6F, U'\u00ED'}, {0x85, U'<'},      {0x86, U'>'},
    {0xAB, U'!'},      {0xAC, U'?'},      {0xAD, U'.'},      {0xAE, U'-'},      {0xAF, U'\u00B7'},
    {0xB0, U'\u2026'}, {0xB1, U'\u201C'}, {0xB2, U'\u201D'}, {0xB3, U'\u2018'}, {0xB4, U'\u2019'},
    {0xB5, U'\u2642'}, {0xB6, U'\u2640'}, {0xB7, U'\u00A5'}, {0xB8, U','},      {0xB9, U'\u00D7'},
    {0xBA, U'/'},      {0xEF, U'\u25B6'}, {0xF0, U':'},      {0xF1, U'\u00C4'}, {0xF2, U'\u00D6'},
    {0xF3, U'\u00DC'}, {0xF4, U'\u00E4'}, {0xF5, U'\u00F6'}, {0xF6, U'\u00FC'},
}};

using ByteToChar = std::array<std::optional<char32_t>, 256>;

const ByteToChar& byteToChar()
{
  static const ByteToChar table = [] {
    ByteToChar t{};
    for (std::uint32_t i = 0; i < 10; ++i)
      t[0xA1 + i] = static_cast<char32_t>(U'0' + i);
    for (std::uint32_t i = 0; i < 26; ++i) {
      t[0xBB + i] = static_cast<char32_t>(U'A' + i);
      t[0xD5 + i] = static_cast<char32_t>(U'a' + i);
    }
    for (const auto& [byte, character] : otherPairs)
      t[byte] = character;
    return t;
  }();
  return table;
}

// The Japanese table (pokefirered charmap.txt): a full-width space, hiragana 0x01–0x50 and katakana
// 0x51–0xA0 in table order, the Japanese punctuation, and the digits, letters and gender signs at their
// shared places.
constexpr std::u32string_view hiragana =
    U"あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをん"
    U"ぁぃぅぇぉゃゅょがぎぐげござじずぜぞだぢづでどばびぶべぼぱぴぷぺぽっ";
constexpr std::u32string_view katakana =
    U"アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワヲン"
    U"ァィゥェォャュョガギグゲゴザジズゼゾダヂヅデドバビブベボパピプペポッ";
static_assert(hiragana.size() == 0x50 && katakana.size() == 0x50);

const ByteToChar& japaneseByteToChar()
{
  static const ByteToChar table = [] {
    ByteToChar t{};
    t[0x00] = U'\u3000';
    for (std::size_t i = 0; i < hiragana.size(); ++i) {
      t[0x01 + i] = hiragana[i];
      t[0x51 + i] = katakana[i];
    }
    for (std::uint32_t i = 0; i < 10; ++i)
      t[0xA1 + i] = static_cast<char32_t>(U'0' + i);
    for (std::uint32_t i = 0; i < 26; ++i) {
      t[0xBB + i] = static_cast<char32_t>(U'A' + i);
      t[0xD5 + i] = static_cast<char32_t>(U'a' + i);
    }
    t[0xAB] = U'！';
    t[0xAC] = U'？';
    t[0xAD] = U'。';
    t[0xAE] = U'ー';
    t[0xB0] = U'‥';
    t[0xB5] = U'\u2642';
    t[0xB6] = U'\u2640';
    return t;
  }();
  return table;
}

std::string decodeWith(const ByteToChar& table, ByteSpan bytes)
{
  std::string text;
  for (const std::uint8_t byte : bytes) {
    if (byte == terminator)
      break;
    text += table[byte] ? TextUnicode::utf8(*table[byte]) : std::string("?");
  }
  return text;
}

// Keyed by the NFC form of one character.
const std::unordered_map<std::string, std::uint8_t>& charToByte()
{
  static const std::unordered_map<std::string, std::uint8_t> map = [] {
    std::unordered_map<std::string, std::uint8_t> m;
    const ByteToChar& table = byteToChar();
    for (std::size_t byte = 0; byte < table.size(); ++byte) {
      if (table[byte])
        m.emplace(TextUnicode::nfc(TextUnicode::utf8(*table[byte])), static_cast<std::uint8_t>(byte));
    }
    // A typed apostrophe is stored as the games' right single quotation mark.
    m["'"] = 0xB4;
    return m;
  }();
  return map;
}

} // namespace

std::string decode(ByteSpan bytes)
{
  return decodeWith(byteToChar(), bytes);
}

std::string decodeJapanese(ByteSpan bytes)
{
  return decodeWith(japaneseByteToChar(), bytes);
}

Bytes encode(std::string_view text, std::int64_t length)
{
  const std::size_t size = length > 0 ? static_cast<std::size_t>(length) : 0;
  Bytes out;
  out.reserve(size);
  if (size == 0)
    return out;
  const auto& map = charToByte();
  for (const std::string& character : TextUnicode::nfcCharacters(text)) {
    const auto found = map.find(character);
    if (found == map.end())
      continue;
    out.push_back(found->second);
    if (out.size() == size)
      break;
  }
  out.resize(size, terminator);
  return out;
}

} // namespace quarn::Gen3Charset
