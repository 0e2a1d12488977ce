#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "QuarnKit/Core/HashRange.h"
#include "QuarnKit/Core/StatTypes.h"
#include "QuarnKit/GameData/MoveType.h"

namespace quarn {

// One species of the Generation III species table.
struct SpeciesInfo {
  std::int64_t internalID = 0; // Generation III internal index (what a record stores)
  std::int64_t nationalDex = 0;
  std::string name;
  BaseStats baseStats;
  BaseStats evYield;                    // effort values gained by defeating the species
  std::vector<MoveType> types;          // one or two, in slot order
  std::vector<std::int64_t> abilityIDs; // slot order; a record's ability bit picks the entry
  std::int64_t genderRatio = 0;         // 0 male only, 254 female only, 255 genderless, else the threshold
  std::vector<std::int64_t> eggGroups;  // one or two; 15 is the Undiscovered group

  // False exactly when the egg groups include 15 (Undiscovered).
  bool isBreedable() const;

  friend bool operator==(const SpeciesInfo&, const SpeciesInfo&) = default;
};

void to_json(nlohmann::json& j, const SpeciesInfo& info);
void from_json(const nlohmann::json& j, SpeciesInfo& info);

} // namespace quarn

template <> struct std::hash<quarn::SpeciesInfo> {
  std::size_t operator()(const quarn::SpeciesInfo& s) const noexcept
  {
    return quarn::detail::hashFields(
        s.internalID, s.nationalDex, s.name, s.baseStats, s.evYield, quarn::detail::hashRange(s.types),
        quarn::detail::hashRange(s.abilityIDs), s.genderRatio, quarn::detail::hashRange(s.eggGroups));
  }
};
