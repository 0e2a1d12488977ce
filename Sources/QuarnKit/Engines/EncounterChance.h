#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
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
  std::int64_t percent = 0; // sum of the slots' chances; may pass 100 across times of day or seasons

  friend bool operator==(const AggregatedEncounter&, const AggregatedEncounter&) = default;
};

// Sums the encounter slots of the store into one chance per group, so a place or a species shows one level
// range and one chance per method instead of one line per slot. Time of day and season are not part of any
// group: their slots add up. Groups come out in the order their first row was seen.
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
std::vector<AggregatedEncounter> aggregateAtLocation(const std::vector<LocationEncounterSpecies>& rows);
// The encounters of one species grouped by place and method.
std::vector<LocationGroup> aggregateForSpecies(const std::vector<Encounter>& encounters);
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
