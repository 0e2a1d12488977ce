#include "QuarnKit/Engines/EVTrainingEngine.h"

#include <algorithm>
#include <limits>
#include <map>
#include <utility>

#include "QuarnKit/Core/Precondition.h"
#include "QuarnKit/Engines/EncounterAccess.h"
#include "QuarnKit/Engines/EncounterChance.h"
#include "QuarnKit/Engines/EncounterTool.h"
#include "QuarnKit/Progress/RequirementEvaluator.h"

namespace quarn {

namespace {

constexpr std::array<std::string_view, 6> kEVStatRawValues = {"hp",       "attack",    "defense",
                                                              "spAttack", "spDefense", "speed"};

// a × b for positive factors, held at the largest value instead of overflowing.
std::int64_t saturatingProduct(std::int64_t a, std::int64_t b)
{
  std::int64_t product = 0;
  if (__builtin_mul_overflow(a, b, &product))
    return std::numeric_limits<std::int64_t>::max();
  return product;
}

} // namespace

std::string_view rawValue(EVStat stat)
{
  return kEVStatRawValues[static_cast<std::size_t>(stat)];
}

std::optional<EVStat> evStatFromRawValue(std::string_view text)
{
  for (std::size_t i = 0; i < allEVStats.size(); ++i) {
    if (kEVStatRawValues[i] == text)
      return allEVStats[i];
  }
  return std::nullopt;
}

std::int64_t yieldOf(const BaseStats& evYield, EVStat stat)
{
  switch (stat) {
  case EVStat::hp:
    return evYield.hp;
  case EVStat::attack:
    return evYield.attack;
  case EVStat::defense:
    return evYield.defense;
  case EVStat::spAttack:
    return evYield.specialAttack;
  case EVStat::spDefense:
    return evYield.specialDefense;
  case EVStat::speed:
    return evYield.speed;
  }
  return 0;
}

EVTrainingEngine::EVTrainingEngine(std::shared_ptr<const DozoduzStore> store) : store_(std::move(store))
{
  QUARN_PRECONDITION(store_ != nullptr, "EVTrainingEngine needs a store");
}

std::vector<EVTrainingSpot> EVTrainingEngine::topSpots(GameVersion version, const SaveState& state,
                                                       EVStat stat, std::int64_t limit) const
{
  if (limit <= 0)
    return {};

  std::map<std::int64_t, EVTrainingSpot> bestBySpecies;
  const RequirementEvaluator evaluator(state);
  for (const TolvLocation& location : store_->locations(version)) {
    const EncounterAccess access = EncounterAccess::of(*store_, version, location.locationID);
    if (!access.placeReachable(evaluator))
      continue;

    const std::vector<AggregatedEncounter> groups =
        EncounterChance::aggregateAtLocation(store_->encountersAtLocation(version, location.locationID));
    for (const AggregatedEncounter& group : groups) {
      if (group.percent <= 0)
        continue;
      if (isHeld(requiredEncounterTool(group.method), state) == false ||
          !access.reachable(group.area, group.method, evaluator))
        continue;
      const std::optional<DozoduzEntry> entry = store_->entry(version, group.speciesKey, group.formKey);
      if (!entry)
        continue;
      const std::int64_t yield = yieldOf(entry->evYield, stat);
      if (yield <= 0)
        continue;

      EVTrainingSpot spot{group.speciesKey,
                          location.locationID,
                          location.name,
                          group.method,
                          group.levelMin,
                          group.levelMax,
                          saturatingProduct(yield, group.percent),
                          group.percent,
                          yield,
                          group.area};
      const auto stored = bestBySpecies.find(group.speciesKey);
      if (stored == bestBySpecies.end())
        bestBySpecies.emplace(group.speciesKey, std::move(spot));
      else if (stored->second.score < spot.score)
        stored->second = std::move(spot);
    }
  }

  std::vector<EVTrainingSpot> spots;
  spots.reserve(bestBySpecies.size());
  for (auto& [speciesKey, spot] : bestBySpecies)
    spots.push_back(std::move(spot));
  std::sort(spots.begin(), spots.end(), [](const EVTrainingSpot& a, const EVTrainingSpot& b) {
    if (a.score != b.score)
      return a.score > b.score;
    return a.speciesKey < b.speciesKey;
  });
  if (static_cast<std::uint64_t>(limit) < spots.size())
    spots.resize(static_cast<std::size_t>(limit));
  return spots;
}

} // namespace quarn
