#include "QuarnKit/GameData/SpeciesAcquisition.h"

#include <vector>

namespace quarn {

namespace {

constexpr std::string_view kMarker = "event_kind:";

bool isWhitespaceOrNewline(char32_t c)
{
  switch (c) {
  case 0x09:
  case 0x0A:
  case 0x0B:
  case 0x0C:
  case 0x0D:
  case 0x20:
  case 0x85:
  case 0xA0:
  case 0x1680:
  case 0x2028:
  case 0x2029:
  case 0x202F:
  case 0x205F:
  case 0x3000:
    return true;
  default:
    return c >= 0x2000 && c <= 0x200A;
  }
}

// One decoded character: its code point and its byte range in the text.
struct Char {
  char32_t codePoint;
  std::size_t offset;
  std::size_t length;
};

// Decodes well-formed UTF-8 (the store's texts are sanitised); a stray byte decodes as itself.
std::vector<Char> decode(std::string_view text)
{
  std::vector<Char> chars;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i]);
    std::size_t length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
    if (i + length > text.size())
      length = 1;
    char32_t cp = length == 1 ? b : length == 2 ? (b & 0x1F) : length == 3 ? (b & 0x0F) : (b & 0x07);
    for (std::size_t k = 1; k < length; ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    chars.push_back({cp, i, length});
    i += length;
  }
  return chars;
}

std::string_view trimmed(std::string_view text)
{
  const auto chars = decode(text);
  std::size_t first = 0;
  while (first < chars.size() && isWhitespaceOrNewline(chars[first].codePoint))
    ++first;
  std::size_t last = chars.size();
  while (last > first && isWhitespaceOrNewline(chars[last - 1].codePoint))
    --last;
  if (first == last)
    return {};
  const std::size_t begin = chars[first].offset;
  const std::size_t end = chars[last - 1].offset + chars[last - 1].length;
  return text.substr(begin, end - begin);
}

} // namespace

std::optional<std::string> SpeciesAcquisition::eventKind() const
{
  const auto marker = note.find(kMarker);
  if (marker == std::string::npos)
    return std::nullopt;
  const std::string_view rest = trimmed(std::string_view(note).substr(marker + kMarker.size()));
  std::size_t end = rest.size();
  for (const auto& c : decode(rest)) {
    if (isWhitespaceOrNewline(c.codePoint)) {
      end = c.offset;
      break;
    }
  }
  if (end == 0)
    return std::nullopt;
  return std::string(rest.substr(0, end));
}

std::string SpeciesAcquisition::strippingEventKind(std::string_view note)
{
  const auto marker = note.find(kMarker);
  if (marker == std::string_view::npos)
    return std::string(note);
  return std::string(trimmed(note.substr(0, marker)));
}

} // namespace quarn
