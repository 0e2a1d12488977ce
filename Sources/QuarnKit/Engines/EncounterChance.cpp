#include "QuarnKit/Engines/EncounterChance.h"

#include <algorithm>
#include <limits>
#include <tuple>
#include <unordered_map>

namespace quarn::EncounterChance {

namespace {

// Chances are whole percents; a sum that would pass the 64-bit range stays at its largest value.
std::int64_t addChance(std::int64_t total, std::int64_t chance)
{
  constexpr std::int64_t high = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t low = std::numeric_limits<std::int64_t>::min();
  if (chance > 0 && total > high - chance)
    return high;
  if (chance < 0 && total < low - chance)
    return low;
  return total + chance;
}

// Species, form and method: kept as separate members so no form or method text can imitate another key.
using SpeciesKey = std::tuple<std::int64_t, std::string, std::string>;
using PlaceKey = std::pair<std::int64_t, std::string>;

struct SpeciesKeyHash {
  std::size_t operator()(const SpeciesKey& k) const noexcept
  {
    return detail::hashFields(std::get<0>(k), std::get<1>(k), std::get<2>(k));
  }
};

struct PlaceKeyHash {
  std::size_t operator()(const PlaceKey& k) const noexcept { return detail::hashFields(k.first, k.second); }
};

} // namespace

std::vector<AggregatedEncounter> aggregateAtLocation(const std::vector<LocationEncounterSpecies>& rows)
{
  std::vector<AggregatedEncounter> groups;
  std::unordered_map<SpeciesKey, std::size_t, SpeciesKeyHash> index;
  for (const auto& row : rows) {
    const auto [it, isNew] =
        index.try_emplace(SpeciesKey{row.speciesKey, row.formKey, row.method}, groups.size());
    if (isNew) {
      groups.push_back({row.speciesKey, row.formKey, row.method, row.levelMin, row.levelMax, row.slotChance});
      continue;
    }
    AggregatedEncounter& group = groups[it->second];
    group.levelMin = std::min(group.levelMin, row.levelMin);
    group.levelMax = std::max(group.levelMax, row.levelMax);
    group.percent = addChance(group.percent, row.slotChance);
  }
  return groups;
}

std::vector<LocationGroup> aggregateForSpecies(const std::vector<Encounter>& encounters)
{
  std::vector<LocationGroup> groups;
  std::unordered_map<PlaceKey, std::size_t, PlaceKeyHash> index;
  for (const auto& encounter : encounters) {
    const auto [it, isNew] =
        index.try_emplace(PlaceKey{encounter.locationID, encounter.method}, groups.size());
    if (isNew) {
      groups.push_back({encounter.locationID, encounter.method, encounter.minLevel, encounter.maxLevel,
                        encounter.slotChance});
      continue;
    }
    LocationGroup& group = groups[it->second];
    group.levelMin = std::min(group.levelMin, encounter.minLevel);
    group.levelMax = std::max(group.levelMax, encounter.maxLevel);
    group.percent = addChance(group.percent, encounter.slotChance);
  }
  return groups;
}

std::int64_t bestPercentAtLocation(const std::vector<Encounter>& encounters)
{
  const auto groups = aggregateForSpecies(encounters);
  if (groups.empty())
    return 0;
  return std::max_element(
             groups.begin(), groups.end(),
             [](const LocationGroup& a, const LocationGroup& b) { return a.percent < b.percent; })
      ->percent;
}

} // namespace quarn::EncounterChance
