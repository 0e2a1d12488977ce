#include "OstrelTolv/Dozoduz/TolvDetailBuilder.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

#include "QuarnKit/Engines/EncounterChance.h"

namespace ostrel::TolvDetailBuilder {

std::string levelsText(std::int64_t lowest, std::int64_t highest)
{
  if (lowest == highest)
    return "Lv " + std::to_string(lowest);
  return "Lv " + std::to_string(lowest) + "\u2013" + std::to_string(highest);
}

std::optional<TolvDetail> build(const quarn::DozoduzStore* store, const quarn::AcquisitionPlanner* planner,
                                const quarn::InGameScoreEngine* scoreEngine, quarn::GameVersion version,
                                const TolvSelection& selection,
                                const std::optional<quarn::SaveState>& saveState)
{
  if (!store || !planner || !scoreEngine)
    return std::nullopt;
  const std::int64_t key = selection.speciesKey;
  const std::string& form = selection.formKey;
  auto entry = store->entry(version, key, form);
  if (!entry)
    return std::nullopt;

  TolvDetail detail;
  detail.entry = std::move(*entry);
  detail.score = scoreEngine->score(version, key, form, saveState);
  detail.plan = planner->plan(version, key, form, saveState);
  detail.levelUpMoves = store->levelUpMoves(version, key, form);
  detail.machineMoves = store->machineMoves(version, key, form);
  detail.tutorMoves = store->tutorMoves(version, key, form);
  detail.eggMoves = store->eggMoves(version, key, form);
  detail.tutorInfo = store->tutorInfo(version);
  detail.moveReminder = store->moveReminder(version);
  detail.evolutionLine = store->evolutionLine(version, key, form);

  detail.encounters = store->encounters(version, key, form);
  const std::vector<quarn::Encounter>& encounters = detail.encounters;
  // The first of two places sharing an ID wins.
  std::unordered_map<std::int64_t, quarn::TolvLocation> index;
  for (quarn::TolvLocation& location : store->locations(version))
    index.try_emplace(location.locationID, std::move(location));

  // Encounter rows by place, each group in the store's order.
  std::map<std::int64_t, std::vector<quarn::Encounter>> groups;
  for (const quarn::Encounter& encounter : encounters)
    groups[encounter.locationID].push_back(encounter);

  for (const auto& [locationID, rows] : groups) {
    const auto place = index.find(locationID);
    if (place == index.end())
      continue;
    detail.encounterLocations.push_back(place->second);
    std::int64_t lowest = rows.front().minLevel;
    std::int64_t highest = rows.front().maxLevel;
    for (const quarn::Encounter& row : rows) {
      lowest = std::min(lowest, row.minLevel);
      highest = std::max(highest, row.maxLevel);
    }
    detail.topEncounters.push_back(TolvEncounterRow{locationID, place->second.name,
                                                    quarn::EncounterChance::bestPercentAtLocation(rows),
                                                    levelsText(lowest, highest)});
  }

  std::set<std::int64_t> met;
  for (const quarn::AcquisitionRow& row : store->acquisitions(version, key, form)) {
    if (!row.sourceLocationID || !met.insert(*row.sourceLocationID).second)
      continue;
    if (const auto place = index.find(*row.sourceLocationID); place != index.end())
      detail.acquisitionLocations.push_back(place->second);
  }

  std::stable_sort(detail.topEncounters.begin(), detail.topEncounters.end(),
                   [](const TolvEncounterRow& a, const TolvEncounterRow& b) {
                     if (a.rate != b.rate)
                       return a.rate > b.rate;
                     return a.name < b.name;
                   });
  if (detail.topEncounters.size() > 4)
    detail.topEncounters.resize(4);
  detail.regionMap = store->regionMap(version);
  return detail;
}

} // namespace ostrel::TolvDetailBuilder
