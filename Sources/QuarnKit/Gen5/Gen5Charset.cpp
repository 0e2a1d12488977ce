#include "QuarnKit/Gen5/Gen5Charset.h"

#include "QuarnKit/Core/TextUnicode.h"
#include "QuarnKit/Gen4/Gen4Charset.h"

namespace quarn::Gen5Charset {
namespace {

constexpr std::uint16_t maleScalar = 0x2642;
constexpr std::uint16_t femaleScalar = 0x2640;

// Whether the taken units let the gender signs be stored as the games' own units: they do while every
// unit is Latin-range (below 0x1000), private-use (0xE000–0xEFFF) or a gender sign; otherwise only Korean
// games convert.
bool convertsGenderSigns(const std::vector<std::uint16_t>& units, std::int64_t language)
{
  for (const std::uint16_t unit : units) {
    const bool neutral =
        unit < 0x1000 || (unit >= 0xE000 && unit <= 0xEFFF) || unit == maleScalar || unit == femaleScalar;
    if (!neutral)
      return language == koreanLanguage;
  }
  return true;
}

// Appends the text of one unit; false at the end of the text.
bool appendUnit(std::string& text, std::uint16_t unit)
{
  if (unit == 0x0000 || unit == terminator)
    return false;
  if (unit == maleSign)
    TextUnicode::appendUTF8(text, maleScalar);
  else if (unit == femaleSign)
    TextUnicode::appendUTF8(text, femaleScalar);
  else if (unit >= 0xD800 && unit <= 0xDFFF)
    text += '?';
  else
    TextUnicode::appendUTF8(text, unit);
  return true;
}

} // namespace

std::string decode(std::span<const std::uint16_t> units)
{
  std::string text;
  text.reserve(3 * units.size());
  for (const std::uint16_t unit : units)
    if (!appendUnit(text, unit))
      break;
  return text;
}

std::string decode(ByteSpan bytes)
{
  std::string text;
  text.reserve(3 * (bytes.size() / 2));
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
    if (!appendUnit(text, readU16LE(bytes, i)))
      break;
  return text;
}

std::vector<std::uint16_t> encode(std::string_view text, std::int64_t length, std::int64_t language)
{
  if (length <= 0)
    return {};
  const auto size = static_cast<std::size_t>(length);
  // Canonically equivalent texts are stored alike, in their composed form.
  std::vector<std::uint16_t> taken = TextUnicode::utf16Units(TextUnicode::nfc(text));
  if (taken.size() > size - 1)
    taken.resize(size - 1);
  const bool convert = convertsGenderSigns(taken, language);

  std::vector<std::uint16_t> out(size, 0x0000);
  for (std::size_t i = 0; i < taken.size(); ++i) {
    std::uint16_t unit = taken[i];
    if (convert && unit == maleScalar)
      unit = maleSign;
    else if (convert && unit == femaleScalar)
      unit = femaleSign;
    out[i] = unit;
  }
  out[taken.size()] = terminator;
  return out;
}

std::vector<std::uint16_t> encodeName(std::string_view text, std::int64_t length, std::int64_t language)
{
  if (length <= 0)
    return {};
  const std::size_t room = static_cast<std::size_t>(length) - 1;
  std::string fitting;
  std::size_t used = 0;
  for (const char32_t scalar : TextUnicode::scalars(TextUnicode::nfc(text))) {
    const std::size_t width = scalar > 0xFFFF ? 2 : 1;
    if (used + width > room)
      break;
    used += width;
    fitting += TextUnicode::utf8(scalar);
  }
  return encode(fitting, length, language);
}

} // namespace quarn::Gen5Charset
