#include "QuarnKit/Dozoduz/EvolutionLabels.h"

#include <algorithm>

namespace quarn::EvolutionLabels {

namespace {

char asciiUpper(char c)
{
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
char asciiLower(char c)
{
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isWordBreak(char c)
{
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Item keys and conditions of Generations I and II: "_" read as a space.
std::string cleanedGen12(std::string_view text)
{
  std::string spaced(text);
  std::replace(spaced.begin(), spaced.end(), '_', ' ');
  return capitalised(spaced);
}

// Generations IV and V also join words with "-" ("ancient-power").
std::string cleanedGen45(std::string_view text)
{
  std::string spaced(text);
  std::replace(spaced.begin(), spaced.end(), '_', ' ');
  std::replace(spaced.begin(), spaced.end(), '-', ' ');
  return capitalised(spaced);
}

std::string levelText(std::int64_t param)
{
  return "Lv " + std::to_string(param);
}

// The trade partner of a "for_species_<key>" condition.
std::string partnerName(std::string_view key)
{
  if (key == "588")
    return "Karrablast";
  if (key == "616")
    return "Shelmet";
  return "species #" + std::string(key);
}

} // namespace

std::string capitalised(std::string_view text)
{
  std::string result(text);
  bool wordStart = true;
  for (auto& c : result) {
    if (isWordBreak(c)) {
      wordStart = true;
      continue;
    }
    c = wordStart ? asciiUpper(c) : asciiLower(c);
    wordStart = false;
  }
  return result;
}

std::optional<std::string> usableItemName(const std::optional<std::string>& name)
{
  if (!name || name->empty() || name->front() == '?')
    return std::nullopt;
  return name;
}

std::string gen3Label(std::int64_t methodRaw, std::int64_t parameter,
                      const std::optional<std::string>& itemName)
{
  switch (methodRaw) {
  case 1:
    return "Friendship";
  case 2:
    return "Friendship (Day)";
  case 3:
    return "Friendship (Night)";
  case 4:
  case 8:
  case 9:
  case 10:
  case 11:
  case 12:
  case 13:
  case 14:
    return levelText(parameter);
  case 5:
    return "Trade";
  case 6:
    return "Trade holding " + itemName.value_or("item");
  case 7:
    return "Use " + itemName.value_or("Stone");
  case 15:
    return "Beauty";
  default:
    return "Evolve";
  }
}

MethodLabel gen1EvoLabel(std::string_view method, std::int64_t param, const std::optional<std::string>& item)
{
  if (method == "level")
    return {1, levelText(param)};
  if (method == "item")
    return {2, cleanedGen12(item.value_or("Stone"))};
  if (method == "trade")
    return {3, "Trade"};
  return {0, std::string(method)};
}

MethodLabel gen2EvoLabel(std::string_view method, std::int64_t param, const std::optional<std::string>& item,
                         std::string_view condition)
{
  const std::string suffix = condition.empty() ? std::string() : " (" + cleanedGen12(condition) + ")";
  if (method == "level")
    return {1, levelText(param)};
  if (method == "item")
    return {2, cleanedGen12(item.value_or("Stone"))};
  if (method == "trade")
    return {3, item ? "Trade holding " + cleanedGen12(*item) : std::string("Trade")};
  if (method == "happiness")
    return {4, "Happiness" + suffix};
  if (method == "stats")
    return {5, (param >= 1 ? levelText(param) : std::string("Level")) + suffix};
  return {0, std::string(method)};
}

MethodLabel gen4EvoLabel(std::string_view method, std::int64_t param, const std::optional<std::string>& item,
                         std::string_view condition)
{
  const std::string suffix = condition.empty() ? std::string() : " (" + cleanedGen45(condition) + ")";
  const std::string timeSuffix = condition == "day"    ? " during the day"
                                 : condition == "nite" ? " at night"
                                                       : "";

  if (method == "level") {
    if (condition == "beauty")
      return {15, "Max Beauty (" + std::to_string(param) + ")"};
    if (item)
      return {4, "Level up holding " + cleanedGen45(*item) + timeSuffix};
    if (condition.starts_with("knows_"))
      return {4, "Level up knowing " + cleanedGen45(condition.substr(6))};
    if (condition == "with_species_223")
      return {4, "Level up with Remoraid in party"};
    if (condition.starts_with("at_"))
      return {4, "Level up at " + cleanedGen45(condition.substr(3))};
    if (param < 2)
      return {4, condition.empty() ? std::string("Level up") : "Level up (" + cleanedGen45(condition) + ")"};
    return {4, levelText(param) + timeSuffix};
  }
  if (method == "item")
    return {7, (item ? cleanedGen45(*item) : std::string("Stone")) + suffix};
  if (method == "trade") {
    if (condition.starts_with("for_species_"))
      return {5, "Trade for " + partnerName(condition.substr(12))};
    if (item)
      return {6, "Trade holding " + cleanedGen45(*item) + suffix};
    return {5, "Trade" + suffix};
  }
  if (method == "happiness") {
    const std::int64_t code = condition == "day" ? 2 : condition == "nite" ? 3 : 1;
    return {code, "Friendship" + timeSuffix};
  }
  if (method == "stats")
    return {8, (param >= 1 ? levelText(param) : std::string("Level")) + suffix};
  return {0, std::string(method)};
}

} // namespace quarn::EvolutionLabels
