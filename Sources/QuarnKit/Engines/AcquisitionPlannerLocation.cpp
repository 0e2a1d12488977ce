// The best wild location of a species: where the save's progress lets the player catch it soonest.
#include <algorithm>
#include <map>
#include <tuple>
#include <unordered_set>

#include "QuarnKit/Engines/AcquisitionPlanner.h"
#include "QuarnKit/Engines/EncounterAccess.h"

namespace quarn {

namespace {

// A candidate place: its id, how many of the gates before the species there are unmet and unknown, and how
// many there are. A place where the species is met in several areas or by several methods is judged by the
// one whose gates the save meets best.
struct Candidate {
  std::int64_t locationID = 0;
  std::int64_t unmet = 0;
  std::int64_t unknown = 0;
  std::int64_t total = 0;
  std::vector<Requirement> access;

  auto rankKey() const { return std::tie(unmet, unknown, total, locationID); }
};

std::string levelText(const std::vector<Encounter>& encounters, std::int64_t locationID)
{
  std::optional<std::int64_t> lo;
  std::optional<std::int64_t> hi;
  for (const auto& encounter : encounters) {
    if (encounter.locationID != locationID)
      continue;
    lo = lo ? std::min(*lo, encounter.minLevel) : encounter.minLevel;
    hi = hi ? std::max(*hi, encounter.maxLevel) : encounter.maxLevel;
  }
  // The chosen place always has at least one encounter.
  const std::int64_t low = lo.value_or(0);
  const std::int64_t high = hi.value_or(0);
  if (low == high)
    return "Around Lv " + std::to_string(low);
  return "Lv " + std::to_string(low) + "\u2013" + std::to_string(high);
}

} // namespace

std::vector<std::int64_t> AcquisitionPlanner::orderedUnique(const std::vector<std::int64_t>& values)
{
  std::vector<std::int64_t> result;
  std::unordered_set<std::int64_t> seen;
  for (std::int64_t value : values) {
    if (seen.insert(value).second)
      result.push_back(value);
  }
  return result;
}

std::optional<AcquisitionPlanner::BestLocation>
AcquisitionPlanner::bestLocation(GameVersion version, const std::vector<Encounter>& encounters,
                                 const std::optional<SaveState>& save) const
{
  return bestLocation(version, encounters, Judge(save));
}

std::optional<AcquisitionPlanner::BestLocation>
AcquisitionPlanner::bestLocation(GameVersion version, const std::vector<Encounter>& encounters,
                                 const Judge& judge) const
{
  std::vector<std::int64_t> ids;
  ids.reserve(encounters.size());
  for (const auto& encounter : encounters)
    ids.push_back(encounter.locationID);
  const std::vector<std::int64_t> candidateIDs = orderedUnique(ids);
  if (candidateIDs.empty())
    return std::nullopt;

  std::map<std::int64_t, std::string> names;
  for (const auto& location : store().locations(version))
    names.try_emplace(location.locationID, location.name); // the first name of a repeated id wins

  std::optional<Candidate> best;
  for (std::int64_t id : candidateIDs) {
    const EncounterAccess gates = EncounterAccess::of(store(), version, id);
    for (const auto& encounter : encounters) {
      if (encounter.locationID != id)
        continue;
      Candidate candidate{id, 0, 0, 0, gates.gates(encounter.area, encounter.method)};
      // Each group of alternatives counts once, with the verdict of its best alternative.
      std::map<std::int64_t, std::vector<GroupStatus>> groups;
      for (const auto& requirement : candidate.access) {
        StepStatus status = StepStatus::unknown;
        if (judge.evaluator)
          status = judge.evaluator->status(requirement);
        else if (isDescriptiveKind(requirement.kind))
          status = StepStatus::descriptive;
        groups[requirement.orGroup].emplace_back(requirement.orGroup, status);
      }
      for (const auto& [group, statuses] : groups) {
        const StepStatus status = combineByOrGroup(statuses);
        if (status == StepStatus::unmet)
          ++candidate.unmet;
        else if (status == StepStatus::unknown)
          ++candidate.unknown;
      }
      candidate.total = static_cast<std::int64_t>(groups.size());
      if (!best || candidate.rankKey() < best->rankKey())
        best = std::move(candidate);
    }
  }

  const std::vector<Requirement>& access = best->access;
  BestLocation result;
  result.status = judge.evaluator ? judge.evaluator->combined(access) : StepStatus::unknown;
  for (const auto& requirement : access) {
    if (requirement.kind != RequirementKind::badge)
      continue;
    if (!result.badgeRequirement || requirement.paramInt < result.badgeRequirement->paramInt)
      result.badgeRequirement = requirement;
  }
  result.levelText = levelText(encounters, best->locationID);
  const auto name = names.find(best->locationID);
  result.name = name == names.end() ? "an unknown area" : name->second;
  return result;
}

} // namespace quarn
