#include "QuarnKit/GameData/MoveType.h"

#include <string>

#include <nlohmann/json.hpp>

namespace quarn {

namespace {
constexpr std::array<std::string_view, 18> kRawValues = {
    "normal", "fighting", "flying", "poison",   "ground",  "rock", "bug",    "ghost", "steel",
    "fire",   "water",    "grass",  "electric", "psychic", "ice",  "dragon", "dark",  "mystery",
};

// Generation III type number -> type; the games put mystery at 9 and shift the types after steel up by one.
constexpr std::array<MoveType, 18> kGen3Numbers = {
    MoveType::normal, MoveType::fighting, MoveType::flying, MoveType::poison,   MoveType::ground,
    MoveType::rock,   MoveType::bug,      MoveType::ghost,  MoveType::steel,    MoveType::mystery,
    MoveType::fire,   MoveType::water,    MoveType::grass,  MoveType::electric, MoveType::psychic,
    MoveType::ice,    MoveType::dragon,   MoveType::dark,
};
} // namespace

std::string_view rawValue(MoveType type)
{
  return kRawValues[static_cast<std::size_t>(type)];
}

std::optional<MoveType> moveTypeFromRawValue(std::string_view text)
{
  for (std::size_t i = 0; i < kRawValues.size(); ++i) {
    if (kRawValues[i] == text)
      return allMoveTypes[i];
  }
  return std::nullopt;
}

DamageClass damageClass(MoveType type)
{
  return static_cast<std::size_t>(type) <= static_cast<std::size_t>(MoveType::steel) ? DamageClass::physical
                                                                                     : DamageClass::special;
}

MoveType moveTypeFromGen3Number(std::int64_t number)
{
  if (number < 0 || number >= static_cast<std::int64_t>(kGen3Numbers.size()))
    return MoveType::normal;
  return kGen3Numbers[static_cast<std::size_t>(number)];
}

void to_json(nlohmann::json& j, MoveType type)
{
  j = std::string(rawValue(type));
}

void from_json(const nlohmann::json& j, MoveType& type)
{
  if (!j.is_string())
    throw nlohmann::json::type_error::create(302, "type mismatch: MoveType must be a string", &j);
  const auto parsed = moveTypeFromRawValue(j.get_ref<const std::string&>());
  if (!parsed)
    throw nlohmann::json::type_error::create(302, "data corrupted: not a MoveType", &j);
  type = *parsed;
}

} // namespace quarn
