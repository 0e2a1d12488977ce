#include "QuarnKit/Engines/EncounterAccess.h"

#include <algorithm>
#include <utility>

namespace quarn {

namespace {

// Appends requirements with their groups moved past every group already in the list.
void appendGroups(std::vector<Requirement>& into, const std::vector<Requirement>& requirements)
{
  std::int64_t base = 0;
  for (const Requirement& requirement : into)
    base = std::max(base, requirement.orGroup + 1);
  std::int64_t lowest = 0;
  for (const Requirement& requirement : requirements)
    lowest = std::min(lowest, requirement.orGroup);
  for (Requirement requirement : requirements) {
    requirement.orGroup += base - lowest;
    into.push_back(std::move(requirement));
  }
}

} // namespace

EncounterAccess::EncounterAccess(std::vector<Requirement> placeAccess, std::vector<EncounterAccessRule> rules)
    : placeAccess_(std::move(placeAccess)), rules_(std::move(rules))
{
}

EncounterAccess EncounterAccess::of(const DozoduzStore& store, GameVersion version, std::int64_t locationID)
{
  return EncounterAccess(store.locationAccess(version, locationID),
                         store.encounterAccess(version, locationID));
}

std::vector<Requirement> EncounterAccess::gates(const std::optional<std::string>& area,
                                                std::string_view method) const
{
  std::vector<Requirement> all = placeAccess_;
  for (const EncounterAccessRule& rule : rules_) {
    if (rule.covers(area, method))
      appendGroups(all, rule.requirements);
  }
  return all;
}

StepStatus EncounterAccess::status(const std::optional<std::string>& area, std::string_view method,
                                   const RequirementEvaluator& evaluator) const
{
  return evaluator.combined(gates(area, method));
}

bool EncounterAccess::reachable(const std::optional<std::string>& area, std::string_view method,
                                const RequirementEvaluator& evaluator) const
{
  return RequirementEvaluator::passes(status(area, method, evaluator));
}

bool EncounterAccess::placeReachable(const RequirementEvaluator& evaluator) const
{
  return RequirementEvaluator::passes(evaluator.combined(placeAccess_));
}

std::int64_t EncounterAccess::gateCount(const std::optional<std::string>& area, std::string_view method) const
{
  return static_cast<std::int64_t>(gates(area, method).size());
}

} // namespace quarn
