#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "QuarnKit/Core/StatTypes.h"

namespace quarn {

// A move's contest data.
struct ContestMoveInfo {
  std::int64_t moveID = 0;
  std::int64_t category = 0; // 0 Cool, 1 Beauty, 2 Cute, 3 Smart, 4 Tough
  std::int64_t appeal = 0;
  std::int64_t jam = 0; // 0 for Generation IV rows

  // "Cool", "Beauty", "Cute", "Smart", "Tough"; "—" for any other category.
  std::string categoryName() const;

  friend bool operator==(const ContestMoveInfo&, const ContestMoveInfo&) = default;
};

void to_json(nlohmann::json& j, const ContestMoveInfo& info);
void from_json(const nlohmann::json& j, ContestMoveInfo& info);

} // namespace quarn

template <> struct std::hash<quarn::ContestMoveInfo> {
  std::size_t operator()(const quarn::ContestMoveInfo& c) const noexcept
  {
    return quarn::detail::hashFields(c.moveID, c.category, c.appeal, c.jam);
  }
};
