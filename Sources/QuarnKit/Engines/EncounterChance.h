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

// One species, form and method in one area of one place, its encounter slots summed.
struct AggregatedEncounter {
  std::int64_t speciesKey = 0;
  std::string formKey = "base";
  std::string method;
  std::int64_t levelMin = 0;
  std::int64_t levelMax = 0;
  std::int64_t percent = 0; // the slots' chances summed within one time of day and season, never across them
  std::optional<std::string> area{}; // the floor, room or zone; absent for slots that hold in the whole place

  friend bool operator==(const AggregatedEncounter&, const AggregatedEncounter&) = default;
};

// Sums the encounter slots of the store into one chance per group, so a place or a species shows one level
// range and one chance per area and method instead of one line per slot. The areas of a place (floors, rooms,
// zones) each have their own table, so their slots never add up. A chance holds for one time of day and
// season at once: slots of different bands never add up either. A group's chance is that of the requested
// time of day (a slot without a time counts in every band) when its slots name it, else that of its best
// band; slots that share a slot number replace each other (a daily Pokémon, one of several tables the data
// does not tell apart), so the largest of them counts. Nothing caps the sum: a chance above 100 shows a fault
// of the data. Its level range spans every band. Groups come out in the order their first row was seen.
namespace EncounterChance {

// One place, area and method of a species, its slots summed.
struct LocationGroup {
  std::int64_t locationID = 0;
  std::string method;
  std::int64_t levelMin = 0;
  std::int64_t levelMax = 0;
  std::int64_t percent = 0;
  std::optional<std::string> area{};

  friend bool operator==(const LocationGroup&, const LocationGroup&) = default;
};

// The rows of one place grouped by species, form, area and method.
std::vector<AggregatedEncounter>
aggregateAtLocation(const std::vector<LocationEncounterSpecies>& rows,
                    const std::optional<std::string>& timeOfDay = std::nullopt);
// The encounters of one species grouped by place, area and method.
std::vector<LocationGroup> aggregateForSpecies(const std::vector<Encounter>& encounters,
                                               const std::optional<std::string>& timeOfDay = std::nullopt);
// The largest summed chance among the groups of the encounters (the best area and method); 0 when there are
// none.
std::int64_t bestPercentAtLocation(const std::vector<Encounter>& encounters);

} // namespace EncounterChance

} // namespace quarn

template <> struct std::hash<quarn::AggregatedEncounter> {
  std::size_t operator()(const quarn::AggregatedEncounter& v) const noexcept
  {
    return quarn::detail::hashFields(v.speciesKey, v.formKey, v.method, v.levelMin, v.levelMax, v.percent,
                                     v.area);
  }
};
