#pragma once

#include <cstdint>
#include <functional>

#include <nlohmann/json_fwd.hpp>

#include "QuarnKit/Core/StatTypes.h"

namespace quarn {

// One learnset row: the level at which the move is learnt and the move.
struct LevelUpMove {
  std::int64_t level = 0;
  std::int64_t moveID = 0;

  friend bool operator==(const LevelUpMove&, const LevelUpMove&) = default;
};

void to_json(nlohmann::json& j, const LevelUpMove& move);
void from_json(const nlohmann::json& j, LevelUpMove& move);

} // namespace quarn

template <> struct std::hash<quarn::LevelUpMove> {
  std::size_t operator()(const quarn::LevelUpMove& m) const noexcept
  {
    return quarn::detail::hashFields(m.level, m.moveID);
  }
};
