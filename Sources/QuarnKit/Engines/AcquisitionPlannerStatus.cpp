// How the acquisition planner turns requirement verdicts into the status of a step or a place.
#include <algorithm>

#include "QuarnKit/Engines/AcquisitionPlanner.h"

namespace quarn {

const std::set<RequirementKind>& AcquisitionPlanner::descriptiveKinds()
{
  // Conditions no save records: the player is told about them, never judged on them.
  static const std::set<RequirementKind> kinds = {RequirementKind::time, RequirementKind::pidBranch,
                                                  RequirementKind::contestStat, RequirementKind::rod,
                                                  RequirementKind::bike};
  return kinds;
}

bool AcquisitionPlanner::isDescriptiveKind(RequirementKind kind)
{
  return descriptiveKinds().contains(kind);
}

StepStatus AcquisitionPlanner::combineAND(const std::vector<StepStatus>& statuses)
{
  return RequirementEvaluator::combineAND(statuses);
}

StepStatus AcquisitionPlanner::combineByOrGroup(const std::vector<GroupStatus>& statuses)
{
  return RequirementEvaluator::combineByOrGroup(statuses);
}

StepStatus AcquisitionPlanner::singleStatus(const std::optional<Requirement>& requirement,
                                            const std::optional<SaveState>& save)
{
  return Judge(save).single(requirement);
}

StepStatus AcquisitionPlanner::combinedStatus(const std::vector<Requirement>& requirements,
                                              const std::optional<SaveState>& save)
{
  return Judge(save).combined(requirements);
}

AcquisitionPlanner::Judge::Judge(const std::optional<SaveState>& state)
{
  if (state)
    evaluator.emplace(*state);
}

StepStatus AcquisitionPlanner::Judge::single(const std::optional<Requirement>& requirement) const
{
  if (!requirement)
    return evaluator ? StepStatus::met : StepStatus::descriptive;
  if (!evaluator)
    return isDescriptiveKind(requirement->kind) ? StepStatus::descriptive : StepStatus::unknown;
  return evaluator->status(*requirement);
}

StepStatus AcquisitionPlanner::Judge::combined(const std::vector<Requirement>& requirements) const
{
  if (!evaluator) {
    const bool allDescriptive = std::all_of(requirements.begin(), requirements.end(),
                                            [](const Requirement& r) { return isDescriptiveKind(r.kind); });
    return allDescriptive ? StepStatus::descriptive : StepStatus::unknown;
  }
  return evaluator->combined(requirements);
}

} // namespace quarn
