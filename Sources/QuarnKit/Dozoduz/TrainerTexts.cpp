#include "QuarnKit/Dozoduz/TrainerTexts.h"

#include <array>
#include <charconv>
#include <optional>
#include <utility>

namespace quarn::TrainerTexts {

namespace {

std::optional<std::int64_t> parseInteger(std::string_view piece)
{
  // from_chars takes a leading "-" but not "+"; a "+" must be followed by a digit ("+-5" is not a number).
  if (!piece.empty() && piece.front() == '+') {
    piece.remove_prefix(1);
    if (piece.empty() || piece.front() < '0' || piece.front() > '9')
      return std::nullopt;
  }
  std::int64_t value = 0;
  const auto* end = piece.data() + piece.size();
  const auto [ptr, ec] = std::from_chars(piece.data(), end, value, 10);
  if (ec != std::errc() || ptr != end)
    return std::nullopt;
  return value;
}

char asciiUpper(char c)
{
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
char asciiLower(char c)
{
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string prettyWord(std::string_view piece)
{
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> special = {{
      {"PKMN", "Pok\u00e9mon"},
      {"POKEFAN", "Pok\u00e9 Fan"},
      {"POKE", "Pok\u00e9"},
      {"AND", "and"},
      {"GS", "GS"},
      {"DP", "DP"},
  }};
  for (const auto& [key, text] : special) {
    if (piece == key)
      return std::string(text);
  }
  std::string word(piece);
  for (auto& c : word)
    c = asciiLower(c);
  if (!word.empty())
    word.front() = asciiUpper(word.front());
  return word;
}

} // namespace

std::vector<std::int64_t> parseMoveList(std::string_view text)
{
  std::vector<std::int64_t> moves;
  while (true) {
    const auto comma = text.find(',');
    const auto piece = text.substr(0, comma);
    if (!piece.empty()) {
      if (const auto value = parseInteger(piece))
        moves.push_back(*value);
    }
    if (comma == std::string_view::npos)
      break;
    text.remove_prefix(comma + 1);
  }
  return moves;
}

std::string prettyGen4TrainerClass(std::string_view classKey)
{
  if (classKey.empty())
    return {};
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 4> marks = {{
      {"_FEMALE", " \u2640"},
      {"_MALE", " \u2642"},
      {"_F", " \u2640"},
      {"_M", " \u2642"},
  }};
  std::string_view mark;
  for (const auto& [suffix, text] : marks) {
    if (classKey.ends_with(suffix)) {
      classKey.remove_suffix(suffix.size());
      mark = text;
      break;
    }
  }
  std::string result;
  while (!classKey.empty()) {
    const auto underscore = classKey.find('_');
    const auto piece = classKey.substr(0, underscore);
    if (!piece.empty()) {
      if (!result.empty())
        result += ' ';
      result += prettyWord(piece);
    }
    if (underscore == std::string_view::npos)
      break;
    classKey.remove_prefix(underscore + 1);
  }
  return result + std::string(mark);
}

} // namespace quarn::TrainerTexts
