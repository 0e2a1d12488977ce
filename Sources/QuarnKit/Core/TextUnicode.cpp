#include "QuarnKit/Core/TextUnicode.h"

#include <cstdlib>
#include <memory>

#include <utf8proc.h>

namespace quarn::TextUnicode {
namespace {

constexpr char32_t replacementCharacter = 0xFFFD;

// Reads one scalar at `pos` and advances past it; an invalid sequence reads as U+FFFD and advances one byte.
char32_t nextScalar(std::string_view text, std::size_t& pos)
{
  utf8proc_int32_t cp = 0;
  const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data() + pos);
  const utf8proc_ssize_t used =
      utf8proc_iterate(bytes, static_cast<utf8proc_ssize_t>(text.size() - pos), &cp);
  if (used <= 0 || cp < 0) {
    pos += 1;
    return replacementCharacter;
  }
  pos += static_cast<std::size_t>(used);
  return static_cast<char32_t>(cp);
}

// Calls `visit(begin, end)` with the byte range of each grapheme cluster of a valid UTF-8 text.
template <typename Visit> void forEachCluster(std::string_view valid, Visit&& visit)
{
  std::size_t pos = 0;
  std::size_t clusterStart = 0;
  utf8proc_int32_t state = 0;
  char32_t previous = 0;
  bool first = true;
  while (pos < valid.size()) {
    const std::size_t start = pos;
    const char32_t scalar = nextScalar(valid, pos);
    if (!first && utf8proc_grapheme_break_stateful(static_cast<utf8proc_int32_t>(previous),
                                                   static_cast<utf8proc_int32_t>(scalar), &state)) {
      visit(clusterStart, start);
      clusterStart = start;
    }
    first = false;
    previous = scalar;
  }
  if (!first)
    visit(clusterStart, valid.size());
}

} // namespace

std::string sanitized(std::string_view text)
{
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t start = pos;
    const char32_t scalar = nextScalar(text, pos);
    if (scalar == replacementCharacter && pos - start == 1 && static_cast<unsigned char>(text[start]) >= 0x80)
      appendUTF8(out, replacementCharacter);
    else
      out.append(text.substr(start, pos - start));
  }
  return out;
}

std::string nfc(std::string_view text)
{
  const std::string valid = sanitized(text);
  if (valid.empty())
    return valid;
  utf8proc_uint8_t* mapped = nullptr;
  const utf8proc_ssize_t n = utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(valid.data()),
                                          static_cast<utf8proc_ssize_t>(valid.size()), &mapped,
                                          static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
  const std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owner(mapped, &std::free);
  // The input is valid UTF-8, so mapping fails only when memory runs out; keep the text as it is then.
  if (n < 0 || mapped == nullptr)
    return valid;
  return std::string(reinterpret_cast<const char*>(mapped), static_cast<std::size_t>(n));
}

bool canonicallyEqual(std::string_view a, std::string_view b)
{
  return a == b || nfc(a) == nfc(b);
}

std::vector<std::string> characters(std::string_view text)
{
  const std::string valid = sanitized(text);
  std::vector<std::string> out;
  forEachCluster(
      valid, [&](std::size_t begin, std::size_t end) { out.push_back(valid.substr(begin, end - begin)); });
  return out;
}

std::vector<std::string> nfcCharacters(std::string_view text)
{
  return characters(nfc(text));
}

std::size_t characterCount(std::string_view text)
{
  const std::string valid = sanitized(text);
  std::size_t count = 0;
  forEachCluster(valid, [&](std::size_t, std::size_t) { ++count; });
  return count;
}

std::string prefixCharacters(std::string_view text, std::size_t count)
{
  const std::string valid = sanitized(text);
  std::size_t taken = 0;
  std::size_t end = 0;
  forEachCluster(valid, [&](std::size_t, std::size_t clusterEnd) {
    if (taken < count) {
      ++taken;
      end = clusterEnd;
    }
  });
  return valid.substr(0, end);
}

std::u32string scalars(std::string_view text)
{
  std::u32string out;
  std::size_t pos = 0;
  while (pos < text.size())
    out.push_back(nextScalar(text, pos));
  return out;
}

void appendUTF8(std::string& out, char32_t scalar)
{
  if ((scalar >= 0xD800 && scalar <= 0xDFFF) || scalar > 0x10FFFF)
    scalar = replacementCharacter;
  const auto byte = [](char32_t bits) { return static_cast<char>(bits); };
  if (scalar < 0x80) {
    out += byte(scalar);
  } else if (scalar < 0x800) {
    const char bytes[] = {byte(0xC0 | (scalar >> 6)), byte(0x80 | (scalar & 0x3F))};
    out.append(bytes, 2);
  } else if (scalar < 0x10000) {
    const char bytes[] = {byte(0xE0 | (scalar >> 12)), byte(0x80 | ((scalar >> 6) & 0x3F)),
                          byte(0x80 | (scalar & 0x3F))};
    out.append(bytes, 3);
  } else {
    const char bytes[] = {byte(0xF0 | (scalar >> 18)), byte(0x80 | ((scalar >> 12) & 0x3F)),
                          byte(0x80 | ((scalar >> 6) & 0x3F)), byte(0x80 | (scalar & 0x3F))};
    out.append(bytes, 4);
  }
}

std::string utf8(char32_t scalar)
{
  std::string out;
  appendUTF8(out, scalar);
  return out;
}

std::vector<std::uint16_t> utf16Units(std::string_view text)
{
  std::vector<std::uint16_t> out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    const char32_t scalar = nextScalar(text, pos);
    if (scalar >= 0x10000) {
      const char32_t v = scalar - 0x10000;
      out.push_back(static_cast<std::uint16_t>(0xD800 + (v >> 10)));
      out.push_back(static_cast<std::uint16_t>(0xDC00 + (v & 0x3FF)));
    } else {
      out.push_back(static_cast<std::uint16_t>(scalar));
    }
  }
  return out;
}

std::size_t utf16Length(std::string_view text)
{
  std::size_t count = 0;
  std::size_t pos = 0;
  while (pos < text.size())
    count += nextScalar(text, pos) >= 0x10000 ? std::size_t{2} : std::size_t{1};
  return count;
}

} // namespace quarn::TextUnicode
