#include "QuarnKit/Engines/EncounterChance.h"

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <string>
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

// Species, form, method and area; place, method and area: kept as separate members so no form, method or area
// text can imitate another key.
using SpeciesKey = std::tuple<std::int64_t, std::string, std::string, std::optional<std::string>>;
using PlaceKey = std::tuple<std::int64_t, std::string, std::optional<std::string>>;

struct SpeciesKeyHash {
  std::size_t operator()(const SpeciesKey& k) const noexcept
  {
    return detail::hashFields(std::get<0>(k), std::get<1>(k), std::get<2>(k), std::get<3>(k));
  }
};

struct PlaceKeyHash {
  std::size_t operator()(const PlaceKey& k) const noexcept
  {
    return detail::hashFields(std::get<0>(k), std::get<1>(k), std::get<2>(k));
  }
};

// The time of day and season a slot holds in; an absent part holds in every band.
using Band = std::pair<std::optional<std::string>, std::optional<std::string>>;

struct Slot {
  Band band;
  std::int64_t chance = 0;
  std::int64_t number = 0; // 0 when unknown
};

bool holdsIn(const Band& slot, const Band& band)
{
  return (!slot.first || slot.first == band.first) && (!slot.second || slot.second == band.second);
}

// The chance of a group's slots: the slots holding in one band summed, for the requested time of day when a
// band names it, else for the best band.
std::int64_t bandChance(const std::vector<Slot>& slots, const std::optional<std::string>& timeOfDay)
{
  std::vector<Band> bands;
  for (const Slot& slot : slots)
    if ((slot.band.first || slot.band.second) &&
        std::find(bands.begin(), bands.end(), slot.band) == bands.end())
      bands.push_back(slot.band);
  // Slots that share a number replace each other: the largest of them counts.
  const auto sumIn = [&](const Band& band) {
    std::int64_t total = 0;
    std::map<std::int64_t, std::int64_t> numbered;
    for (const Slot& slot : slots) {
      if (!holdsIn(slot.band, band))
        continue;
      if (slot.number == 0) {
        total = addChance(total, slot.chance);
      } else {
        auto& chance = numbered[slot.number];
        chance = std::max(chance, slot.chance);
      }
    }
    for (const auto& [number, chance] : numbered)
      total = addChance(total, chance);
    return total;
  };
  if (bands.empty())
    return sumIn({});
  const bool clockBand = timeOfDay && std::any_of(bands.begin(), bands.end(),
                                                  [&](const Band& b) { return b.first == timeOfDay; });
  std::optional<std::int64_t> best;
  for (const Band& band : bands) {
    if (clockBand && band.first != timeOfDay)
      continue;
    const std::int64_t chance = sumIn(band);
    best = std::max(best.value_or(chance), chance);
  }
  return best.value_or(0);
}

} // namespace

std::vector<AggregatedEncounter> aggregateAtLocation(const std::vector<LocationEncounterSpecies>& rows,
                                                     const std::optional<std::string>& timeOfDay)
{
  std::vector<AggregatedEncounter> groups;
  std::vector<std::vector<Slot>> slots;
  std::unordered_map<SpeciesKey, std::size_t, SpeciesKeyHash> index;
  for (const auto& row : rows) {
    const auto [it, isNew] =
        index.try_emplace(SpeciesKey{row.speciesKey, row.formKey, row.method, row.area}, groups.size());
    if (isNew) {
      groups.push_back({row.speciesKey, row.formKey, row.method, row.levelMin, row.levelMax, 0, row.area});
      slots.emplace_back();
    } else {
      AggregatedEncounter& group = groups[it->second];
      group.levelMin = std::min(group.levelMin, row.levelMin);
      group.levelMax = std::max(group.levelMax, row.levelMax);
    }
    slots[it->second].push_back({{row.timeOfDay, row.season}, row.slotChance, row.slot});
  }
  for (std::size_t i = 0; i < groups.size(); ++i)
    groups[i].percent = bandChance(slots[i], timeOfDay);
  return groups;
}

std::vector<LocationGroup> aggregateForSpecies(const std::vector<Encounter>& encounters,
                                               const std::optional<std::string>& timeOfDay)
{
  std::vector<LocationGroup> groups;
  std::vector<std::vector<Slot>> slots;
  std::unordered_map<PlaceKey, std::size_t, PlaceKeyHash> index;
  for (const auto& encounter : encounters) {
    const auto [it, isNew] =
        index.try_emplace(PlaceKey{encounter.locationID, encounter.method, encounter.area}, groups.size());
    if (isNew) {
      groups.push_back({encounter.locationID, encounter.method, encounter.minLevel, encounter.maxLevel, 0,
                        encounter.area});
      slots.emplace_back();
    } else {
      LocationGroup& group = groups[it->second];
      group.levelMin = std::min(group.levelMin, encounter.minLevel);
      group.levelMax = std::max(group.levelMax, encounter.maxLevel);
    }
    slots[it->second].push_back(
        {{encounter.timeOfDay, encounter.season}, encounter.slotChance, encounter.slot});
  }
  for (std::size_t i = 0; i < groups.size(); ++i)
    groups[i].percent = bandChance(slots[i], timeOfDay);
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
