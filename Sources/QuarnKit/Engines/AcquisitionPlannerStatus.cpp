// How the acquisition planner turns requirement verdicts into the status of a step or a place.
#include <algorithm>

#include "QuarnKit/Engines/AcquisitionPlanner.h"

namespace quarn {

namespace {

bool contains(const std::vector<StepStatus>& statuses, StepStatus status)
{
  return std::find(statuses.begin(), statuses.end(), status) != statuses.end();
}

} // namespace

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
  for (StepStatus status :
       {StepStatus::unmet, StepStatus::unknown, StepStatus::met, StepStatus::descriptive}) {
    if (contains(statuses, status))
      return status;
  }
  return StepStatus::met;
}

StepStatus AcquisitionPlanner::combineByOrGroup(const std::vector<GroupStatus>& statuses)
{
  // Groups in the order their orGroup first occurs; equal values need not be adjacent.
  std::vector<std::int64_t> order;
  std::vector<std::vector<StepStatus>> members;
  for (const auto& [group, status] : statuses) {
    const auto it = std::find(order.begin(), order.end(), group);
    if (it == order.end()) {
      order.push_back(group);
      members.push_back({status});
    } else {
      members[static_cast<std::size_t>(it - order.begin())].push_back(status);
    }
  }
  std::vector<StepStatus> groupStatuses;
  groupStatuses.reserve(members.size());
  for (const auto& group : members) {
    StepStatus chosen = StepStatus::descriptive;
    for (StepStatus status : {StepStatus::met, StepStatus::unknown, StepStatus::unmet}) {
      if (contains(group, status)) {
        chosen = status;
        break;
      }
    }
    groupStatuses.push_back(chosen);
  }
  return combineAND(groupStatuses);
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
  std::vector<GroupStatus> statuses;
  statuses.reserve(requirements.size());
  for (const auto& requirement : requirements)
    statuses.emplace_back(requirement.orGroup, evaluator->status(requirement));
  return combineByOrGroup(statuses);
}

} // namespace quarn
