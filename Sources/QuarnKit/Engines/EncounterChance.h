#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "QuarnKit/Core/StatTypes.h"
#include "QuarnKit/Dozoduz/DozoduzModel.h"

namespace quarn {

// One species, form and method at one place, its encounter slots summed.
struct AggregatedEncounter {
  std::int64_t speciesKey = 0;
  std::string formKey = "base";
  std::string method;
  std::int64_t levelMin = 0;
  std::int64_t levelMax = 0;
  std::int64_t percent = 0; // the slots' chances summed within one time of day and season, never across them

  friend bool operator==(const AggregatedEncounter&, const AggregatedEncounter&) = default;
};

// Sums the encounter slots of the store into one chance per group, so a place or a species shows one level
// range and one chance per method instead of one line per slot. A chance holds for one time of day and season
// at once: slots of different bands never add up. A group's chance is that of the requested time of day (a
// slot without a time counts in every band) when its slots name it, else that of its best band, never more
// than 100; a slot number repeated by the tables of several floors of one place counts once. Its level range
// spans every band. Groups come out in the order their first row was seen.
namespace EncounterChance {

// One place and method of a species, its slots summed.
struct LocationGroup {
  std::int64_t locationID = 0;
  std::string method;
  std::int64_t levelMin = 0;
  std::int64_t levelMax = 0;
  std::int64_t percent = 0;

  friend bool operator==(const LocationGroup&, const LocationGroup&) = default;
};

// The rows of one place grouped by species, form and method.
std::vector<AggregatedEncounter>
aggregateAtLocation(const std::vector<LocationEncounterSpecies>& rows,
                    const std::optional<std::string>& timeOfDay = std::nullopt);
// The encounters of one species grouped by place and method.
std::vector<LocationGroup> aggregateForSpecies(const std::vector<Encounter>& encounters,
                                               const std::optional<std::string>& timeOfDay = std::nullopt);
// The largest summed chance among the groups of the encounters; 0 when there are none.
std::int64_t bestPercentAtLocation(const std::vector<Encounter>& encounters);

} // namespace EncounterChance

} // namespace quarn

template <> struct std::hash<quarn::AggregatedEncounter> {
  std::size_t operator()(const quarn::AggregatedEncounter& v) const noexcept
  {
    return quarn::detail::hashFields(v.speciesKey, v.formKey, v.method, v.levelMin, v.levelMax, v.percent);
  }
};
