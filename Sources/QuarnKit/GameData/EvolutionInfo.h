#pragma once

#include <cstdint>
#include <functional>

#include <nlohmann/json_fwd.hpp>

#include "QuarnKit/Core/StatTypes.h"

namespace quarn {

// One evolution of a species: the evolution table's method code, its parameter as stored, and the internal
// index of the species evolved into.
struct EvolutionInfo {
  std::int64_t method = 0;
  std::int64_t parameter = 0;
  std::int64_t targetInternalID = 0;

  friend bool operator==(const EvolutionInfo&, const EvolutionInfo&) = default;
};

void to_json(nlohmann::json& j, const EvolutionInfo& info);
void from_json(const nlohmann::json& j, EvolutionInfo& info);

} // namespace quarn

template <> struct std::hash<quarn::EvolutionInfo> {
  std::size_t operator()(const quarn::EvolutionInfo& e) const noexcept
  {
    return quarn::detail::hashFields(e.method, e.parameter, e.targetInternalID);
  }
};
