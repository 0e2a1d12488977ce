#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "QuarnKit/GameData/DamageClass.h"

namespace quarn {

// The 18 move and species types. Raw values are the case names.
enum class MoveType : std::uint8_t {
  normal,
  fighting,
  flying,
  poison,
  ground,
  rock,
  bug,
  ghost,
  steel,
  fire,
  water,
  grass,
  electric,
  psychic,
  ice,
  dragon,
  dark,
  mystery,
};

inline constexpr std::array<MoveType, 18> allMoveTypes = {
    MoveType::normal, MoveType::fighting, MoveType::flying,   MoveType::poison,  MoveType::ground,
    MoveType::rock,   MoveType::bug,      MoveType::ghost,    MoveType::steel,   MoveType::fire,
    MoveType::water,  MoveType::grass,    MoveType::electric, MoveType::psychic, MoveType::ice,
    MoveType::dragon, MoveType::dark,     MoveType::mystery,
};

std::string_view rawValue(MoveType type);
// Exact, case-sensitive match of the 18 raw values.
std::optional<MoveType> moveTypeFromRawValue(std::string_view text);
// The class a move of this type has when damage follows the type (Generation III): physical for normal to
// steel, special for fire to dark and mystery. Never status.
DamageClass damageClass(MoveType type);
// A Generation III type number (9 = mystery, 10-17 = fire-dark) as a type; any other number reads as normal.
MoveType moveTypeFromGen3Number(std::int64_t number);

// A single text value; an unknown text throws nlohmann::json::type_error.
void to_json(nlohmann::json& j, MoveType type);
void from_json(const nlohmann::json& j, MoveType& type);

} // namespace quarn

template <> struct std::hash<quarn::MoveType> {
  std::size_t operator()(quarn::MoveType t) const noexcept
  {
    return std::hash<std::string_view>{}(quarn::rawValue(t));
  }
};
