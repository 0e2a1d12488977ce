#include "QuarnKit/Dozoduz/DozoduzDecoding.h"

#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace quarn::DozoduzDecoding {

std::vector<MoveType> gen3Types(std::int64_t type1, std::int64_t type2)
{
  std::vector<MoveType> types{moveTypeFromGen3Number(type1)};
  if (type2 != type1)
    types.push_back(moveTypeFromGen3Number(type2));
  return types;
}

std::vector<MoveType> gen1Types(std::optional<std::string_view> type1, std::optional<std::string_view> type2)
{
  if (!type1)
    return {};
  const auto first = moveTypeFromRawValue(*type1);
  if (!first)
    return {};
  std::vector<MoveType> types{*first};
  if (type2) {
    if (const auto second = moveTypeFromRawValue(*type2); second && *second != *first)
      types.push_back(*second);
  }
  return types;
}

std::optional<std::int64_t> gen2EggGroupID(std::string_view name)
{
  std::string upper;
  upper.reserve(name.size());
  for (const char c : name)
    upper.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));

  std::string normalised;
  normalised.reserve(upper.size());
  for (std::size_t i = 0; i < upper.size();) {
    if (upper.compare(i, 4, "EGG_") == 0) {
      i += 4;
      continue;
    }
    normalised.push_back(upper[i] == ' ' ? '_' : upper[i]);
    ++i;
  }

  static constexpr std::array<std::pair<std::string_view, std::int64_t>, 27> table = {{
      {"MONSTER", 1},    {"WATER_1", 2},       {"WATER1", 2},
      {"BUG", 3},        {"FLYING", 4},        {"GROUND", 5},
      {"FIELD", 5},      {"FAIRY", 6},         {"PLANT", 7},
      {"GRASS", 7},      {"HUMANSHAPE", 8},    {"HUMAN-LIKE", 8},
      {"HUMANLIKE", 8},  {"HUMAN_LIKE", 8},    {"WATER_3", 9},
      {"WATER3", 9},     {"MINERAL", 10},      {"INDETERMINATE", 11},
      {"AMORPHOUS", 11}, {"WATER_2", 12},      {"WATER2", 12},
      {"DITTO", 13},     {"DRAGON", 14},       {"NONE", 15},
      {"NO_EGGS", 15},   {"UNDISCOVERED", 15}, {"NO_EGGS_DISCOVERED", 15},
  }};
  for (const auto& [key, number] : table) {
    if (key == normalised)
      return number;
  }
  return std::nullopt;
}

namespace {

struct TypeByte {
  std::string_view type;
  std::int64_t gen1; // -1: not in the generation's numbering
  std::int64_t gen2;
  std::int64_t gen4;
};

// The cartridges' type numbering; Generation V uses Generation IV's.
constexpr std::array<TypeByte, 17> typeBytes = {{
    {"normal", 0, 0, 0},
    {"fighting", 1, 1, 1},
    {"flying", 2, 2, 2},
    {"poison", 3, 3, 3},
    {"ground", 4, 4, 4},
    {"rock", 5, 5, 5},
    {"bug", 7, 7, 6},
    {"ghost", 8, 8, 7},
    {"steel", -1, 9, 8},
    {"fire", 20, 20, 10},
    {"water", 21, 21, 11},
    {"grass", 22, 22, 12},
    {"electric", 23, 23, 13},
    {"psychic", 24, 24, 14},
    {"ice", 25, 25, 15},
    {"dragon", 26, 26, 16},
    {"dark", -1, 27, 17},
}};

template <typename Column> std::optional<std::int64_t> lookUp(std::string_view type, Column column)
{
  for (const auto& entry : typeBytes) {
    if (entry.type == type) {
      const std::int64_t value = entry.*column;
      return value < 0 ? std::nullopt : std::optional<std::int64_t>(value);
    }
  }
  return std::nullopt;
}

} // namespace

std::optional<std::int64_t> gen1TypeByte(std::string_view type)
{
  return lookUp(type, &TypeByte::gen1);
}
std::optional<std::int64_t> gen2TypeByte(std::string_view type)
{
  return lookUp(type, &TypeByte::gen2);
}
std::optional<std::int64_t> gen4TypeByte(std::string_view type)
{
  return lookUp(type, &TypeByte::gen4);
}

} // namespace quarn::DozoduzDecoding
