#include "QuarnKit/Gen4/Gen4Charset.h"

#include <array>
#include <unordered_map>
#include <utility>

#include "QuarnKit/Core/TextUnicode.h"

namespace quarn::Gen4Charset {
namespace {

// Codes 0x019F to 0x01E2 and 0x01E8 to 0x01EA: punctuation, symbols and the remaining letters.
constexpr std::array<std::pair<std::uint16_t, char32_t>, 71> singleEntries = {{
    {0x019F, U'\u0152'}, {0x01A0, U'\u0153'}, {0x01A1, U'\u015E'}, {0x01A2, U'\u015F'}, {0x01A3, U'\u00AA'},
    {0x01A4, U'\u00BA'}, {0x01A5, U'\u00B9'}, {0x01A6, U'\u00B2'}, {0x01A7, U'\u00B3'}, {0x01A8, U'$'},
    {0x01A9, U'\u00A1'}, {0x01AA, U'\u00BF'}, {0x01AB, U'!'},      {0x01AC, U'?'},      {0x01AD, U','},
    {0x01AE, U'.'},      {0x01AF, U'\u2026'}, {0x01B0, U'\u00B7'}, {0x01B1, U'/'},      {0x01B2, U'\u2018'},
    {0x01B3, U'\u2019'}, {0x01B4, U'\u201C'}, {0x01B5, U'\u201D'}, {0x01B6, U'\u201E'}, {0x01B7, U'\u300A'},
    {0x01B8, U'\u300B'}, {0x01B9, U'('},      {0x01BA, U')'},      {0x01BB, U'\u2642'}, {0x01BC, U'\u2640'},
    {0x01BD, U'+'},      {0x01BE, U'-'},      {0x01BF, U'*'},      {0x01C0, U'#'},      {0x01C1, U'='},
    {0x01C2, U'&'},      {0x01C3, U'~'},      {0x01C4, U':'},      {0x01C5, U';'},      {0x01C6, U'\u2660'},
    {0x01C7, U'\u2663'}, {0x01C8, U'\u2665'}, {0x01C9, U'\u2666'}, {0x01CA, U'\u2605'}, {0x01CB, U'\u25C9'},
    {0x01CC, U'\u25CF'}, {0x01CD, U'\u25A0'}, {0x01CE, U'\u25B2'}, {0x01CF, U'\u25C6'}, {0x01D0, U'@'},
    {0x01D1, U'\u266A'}, {0x01D2, U'%'},      {0x01D3, U'\u2600'}, {0x01D4, U'\u2601'}, {0x01D5, U'\u2602'},
    {0x01D6, U'\u2603'}, {0x01D7, U'\u263A'}, {0x01D8, U'\u265A'}, {0x01D9, U'\u265B'}, {0x01DA, U'\u2639'},
    {0x01DB, U'\u2197'}, {0x01DC, U'\u2198'}, {0x01DD, U'\u263D'}, {0x01DE, U' '},      {0x01DF, U'\u2074'},
    {0x01E0, U'\u20A7'}, {0x01E1, U'\u20A6'}, {0x01E2, U'\u2009'}, {0x01E8, U'\u00B0'}, {0x01E9, U'_'},
    {0x01EA, U'\uFF3F'},
}};

// The character of each code below 0x200 (every code with one is); 0 where a code has none.
using CodeTable = std::array<char32_t, 0x200>;

const CodeTable& codeToChar()
{
  static const CodeTable table = [] {
    CodeTable t{};
    for (std::uint32_t i = 0; i < 10; ++i)
      t[0x0121 + i] = static_cast<char32_t>(U'0' + i);
    for (std::uint32_t i = 0; i < 26; ++i) {
      t[0x012B + i] = static_cast<char32_t>(U'A' + i);
      t[0x0145 + i] = static_cast<char32_t>(U'a' + i);
    }
    for (std::uint32_t i = 0; i < 64; ++i)
      t[0x015F + i] = static_cast<char32_t>(0x00C0 + i);
    for (const auto& [code, character] : singleEntries)
      t[code] = character;
    return t;
  }();
  return table;
}

// Keyed by the NFC form of one character.
const std::unordered_map<std::string, std::uint16_t>& charToCode()
{
  static const std::unordered_map<std::string, std::uint16_t> map = [] {
    std::unordered_map<std::string, std::uint16_t> m;
    const CodeTable& table = codeToChar();
    // Codes ascend, so should two codes ever share a character, the lower code wins.
    for (std::size_t code = 0; code < table.size(); ++code)
      if (table[code] != 0)
        m.emplace(TextUnicode::nfc(TextUnicode::utf8(table[code])), static_cast<std::uint16_t>(code));
    m[" "] = space;
    // A typed apostrophe is stored as the games' right single quotation mark.
    m["'"] = 0x01B3;
    return m;
  }();
  return map;
}

} // namespace

namespace {

// Appends the text of one unit; false at the terminator.
bool appendUnit(std::string& text, std::uint16_t unit, const CodeTable& table)
{
  if (unit == terminator)
    return false;
  if (unit < table.size() && table[unit] != 0)
    TextUnicode::appendUTF8(text, table[unit]);
  else
    text += '?';
  return true;
}

} // namespace

std::string decode(std::span<const std::uint16_t> units)
{
  const CodeTable& table = codeToChar();
  std::string text;
  text.reserve(3 * units.size());
  for (const std::uint16_t unit : units)
    if (!appendUnit(text, unit, table))
      break;
  return text;
}

std::string decode(ByteSpan bytes)
{
  const CodeTable& table = codeToChar();
  std::string text;
  text.reserve(3 * (bytes.size() / 2));
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
    if (!appendUnit(text, readU16LE(bytes, i), table))
      break;
  return text;
}

std::vector<std::uint16_t> encode(std::string_view text, std::int64_t length)
{
  const std::size_t size = length > 0 ? static_cast<std::size_t>(length) : 0;
  std::vector<std::uint16_t> out;
  out.reserve(size);
  if (size == 0)
    return out;
  const auto& map = charToCode();
  for (const std::string& character : TextUnicode::nfcCharacters(text)) {
    if (out.size() >= size)
      break;
    const auto found = map.find(character);
    if (found != map.end())
      out.push_back(found->second);
  }
  out.resize(size, terminator);
  return out;
}

} // namespace quarn::Gen4Charset
