#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "QuarnKit/Core/StatTypes.h"

namespace quarn {

// The battle and game mechanics of one generation.
struct MechanicsProfile {
  // Whether special attack and special defence are one stat.
  enum class StatModel : std::uint8_t { combinedSpecial, splitSpecial };

  std::int64_t generation = 0;
  StatModel statModel = StatModel::splitSpecial;
  std::string damageClassRule; // e.g. "by_type"
  std::string typeChartID;     // key into the type-chart table; "gen3" names the built-in chart
  bool hasAbilities = false;
  bool hasNatures = false;
  bool hasHeldItems = false;
  bool hasBreeding = false;
  bool hasGenders = false;
  bool hasShiny = false;
  bool hasFriendship = false;
  bool tmReusable = false;
  bool hasTimeOfDay = false;
  bool hasSeasons = false;

  friend bool operator==(const MechanicsProfile&, const MechanicsProfile&) = default;
};

// "combined_special", "split_special".
std::string_view rawValue(MechanicsProfile::StatModel model);
std::optional<MechanicsProfile::StatModel> statModelFromRawValue(std::string_view text);

void to_json(nlohmann::json& j, MechanicsProfile::StatModel model);
void from_json(const nlohmann::json& j, MechanicsProfile::StatModel& model);
void to_json(nlohmann::json& j, const MechanicsProfile& profile);
void from_json(const nlohmann::json& j, MechanicsProfile& profile);

} // namespace quarn

template <> struct std::hash<quarn::MechanicsProfile> {
  std::size_t operator()(const quarn::MechanicsProfile& p) const noexcept
  {
    return quarn::detail::hashFields(p.generation, static_cast<int>(p.statModel), p.damageClassRule,
                                     p.typeChartID, p.hasAbilities, p.hasNatures, p.hasHeldItems,
                                     p.hasBreeding, p.hasGenders, p.hasShiny, p.hasFriendship, p.tmReusable,
                                     p.hasTimeOfDay, p.hasSeasons);
  }
};
