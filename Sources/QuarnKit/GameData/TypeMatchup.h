#pragma once

#include <functional>

#include <nlohmann/json_fwd.hpp>

#include "QuarnKit/Core/StatTypes.h"
#include "QuarnKit/GameData/MoveType.h"

namespace quarn {

// One cell of a type chart: the damage factor of an attacking type against a defending type.
struct TypeMatchup {
  MoveType attacking = MoveType::normal;
  MoveType defending = MoveType::normal;
  double multiplier = 1.0;

  friend bool operator==(const TypeMatchup&, const TypeMatchup&) = default;
};

void to_json(nlohmann::json& j, const TypeMatchup& matchup);
void from_json(const nlohmann::json& j, TypeMatchup& matchup);

} // namespace quarn

template <> struct std::hash<quarn::TypeMatchup> {
  std::size_t operator()(const quarn::TypeMatchup& m) const noexcept
  {
    // 0.0 and -0.0 compare equal, so they must hash equal.
    const double multiplier = m.multiplier == 0.0 ? 0.0 : m.multiplier;
    return quarn::detail::hashFields(m.attacking, m.defending, multiplier);
  }
};
