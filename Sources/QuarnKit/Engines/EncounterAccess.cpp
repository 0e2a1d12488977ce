#include "QuarnKit/Engines/EncounterAccess.h"

#include <algorithm>
#include <map>
#include <utility>

namespace quarn {

namespace {

bool passes(StepStatus status)
{
  return status != StepStatus::unmet && status != StepStatus::unknown;
}

// Every group of the rule has one alternative that passes.
bool ruleHolds(const EncounterAccessRule& rule, const RequirementEvaluator& evaluator)
{
  std::map<std::int64_t, bool> groups;
  for (const Requirement& requirement : rule.requirements) {
    bool& held = groups[requirement.orGroup];
    held = held || passes(evaluator.status(requirement));
  }
  return std::all_of(groups.begin(), groups.end(), [](const auto& group) { return group.second; });
}

} // namespace

EncounterAccess::EncounterAccess(std::vector<Requirement> placeAccess, std::vector<EncounterAccessRule> rules)
    : placeAccess_(std::move(placeAccess)), rules_(std::move(rules))
{
}

bool EncounterAccess::placeReachable(const RequirementEvaluator& evaluator) const
{
  return std::all_of(placeAccess_.begin(), placeAccess_.end(),
                     [&](const Requirement& requirement) { return passes(evaluator.status(requirement)); });
}

bool EncounterAccess::reachable(const std::optional<std::string>& area, std::string_view method,
                                const RequirementEvaluator& evaluator) const
{
  return placeReachable(evaluator) &&
         std::all_of(rules_.begin(), rules_.end(), [&](const EncounterAccessRule& rule) {
           return !rule.covers(area, method) || ruleHolds(rule, evaluator);
         });
}

std::int64_t EncounterAccess::gateCount(const std::optional<std::string>& area, std::string_view method) const
{
  auto count = static_cast<std::int64_t>(placeAccess_.size());
  for (const EncounterAccessRule& rule : rules_) {
    if (rule.covers(area, method))
      count += static_cast<std::int64_t>(rule.requirements.size());
  }
  return count;
}

} // namespace quarn
