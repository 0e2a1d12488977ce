#include "QuarnKit/Records/GameStatCatalog.h"

#include <cstddef>

namespace quarn {

namespace {

constexpr std::string_view placeholder = "%@";

std::vector<GameStatInfo> commonList()
{
  return {
      {10, "League Champion", "Became Champion %@ times", false},
      {5, "Steps taken", "Walked %@ steps", false},
      {7, "Total battles", "Fought %@ battles in all", false},
      {8, "Wild battles", "Fought %@ wild Pokémon", false},
      {9, "Trainer battles", "Battled %@ Trainers", false},
      {11, "Pokémon caught", "Caught %@ Pokémon", false},
      {13, "Eggs hatched", "Hatched %@ Eggs", false},
      {14, "Evolutions", "Evolved %@ Pokémon", false},
      {21, "Pokémon traded", "Traded %@ Pokémon", false},
      {0, "Times saved", "Saved the game %@ times", false},
      {15, "Poké Center visits", "Healed %@ times", false},
      {38, "Shopping trips", "Shopped %@ times", false},
      {42, "Ribbons received", "Earned %@ Ribbons", false},
      {17, "Safari Zone visits", "Entered the Safari Zone %@ times", false},
      {23, "Link wins", "Won %@ link battles", false},
      {24, "Link losses", "Lost %@ link battles", false},
      {26, "Splash used", "Used Splash %@ times", true},
      {27, "Struggle used", "Resorted to Struggle %@ times", true},
      {40, "Rained on", "Got rained on %@ times", true},
      {43, "Ledges jumped", "Jumped down %@ ledges", true},
  };
}

std::vector<GameStatInfo> emeraldList()
{
  return {
      {12, "Fishing encounters", "Hooked %@ Pokémon while fishing", false},
      {36, "Contests entered", "Entered %@ Contests", false},
      {37, "Contests won", "Won %@ Contests", false},
      {33, "Pokéblocks made", "Blended %@ Pokéblocks", false},
      {30, "Battle Tower entries", "Entered the Battle Tower %@ times", false},
      {20, "Secret Base moves", "Moved Secret Base %@ times", false},
  };
}

std::vector<GameStatInfo> kantoList()
{
  return {
      {12, "Pokémon fished up", "Reeled in %@ Pokémon", false},
      {51, "Berry Crush points", "Earned %@ Berry Crush points", false},
  };
}

std::vector<GameStatInfo> joined(std::vector<GameStatInfo> first, const std::vector<GameStatInfo>& second)
{
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

} // namespace

std::string GameStatInfo::phrase(std::int64_t value, const IntegerFormatter& format) const
{
  if (verb.find(placeholder) == std::string::npos)
    return verb;
  const std::string number = format ? format(value) : std::to_string(value);
  std::string text;
  std::size_t from = 0;
  for (std::size_t at = verb.find(placeholder); at != std::string::npos; at = verb.find(placeholder, from)) {
    text.append(verb, from, at - from);
    text += number;
    from = at + placeholder.size();
  }
  text.append(verb, from, std::string::npos);
  return text;
}

std::string groupedDecimal(std::int64_t value, std::string_view separator)
{
  const bool negative = value < 0;
  // Negate in unsigned arithmetic so the smallest value has a magnitude too.
  const std::uint64_t magnitude =
      negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  const std::string digits = std::to_string(magnitude);
  std::string text = negative ? "-" : "";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0)
      text += separator;
    text += digits[i];
  }
  return text;
}

namespace GameStatCatalog {

const std::vector<GameStatInfo>& entries(GameVersion version)
{
  static const std::vector<GameStatInfo> emerald = joined(commonList(), emeraldList());
  static const std::vector<GameStatInfo> kanto = joined(commonList(), kantoList());
  return version == GameVersion::emerald ? emerald : kanto;
}

std::optional<GameStatInfo> info(std::int64_t id, GameVersion version)
{
  for (const GameStatInfo& entry : entries(version)) {
    if (entry.id == id)
      return entry;
  }
  return std::nullopt;
}

} // namespace GameStatCatalog

} // namespace quarn
