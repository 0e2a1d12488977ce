#include "QuarnKit/Progress/RequirementEvaluator.h"

#include <algorithm>
#include <cstdint>
#include <set>

namespace quarn {

namespace {

// met when the fact holds; otherwise unmet where the save vouches for the fact, unknown where it cannot.
StepStatus judge(bool holds, bool supplied)
{
  if (holds)
    return StepStatus::met;
  return supplied ? StepStatus::unmet : StepStatus::unknown;
}

bool contains(const std::set<std::int64_t>& set, std::int64_t value)
{
  return set.contains(value);
}

bool contains(const std::vector<StepStatus>& statuses, StepStatus status)
{
  return std::find(statuses.begin(), statuses.end(), status) != statuses.end();
}

} // namespace

StepStatus RequirementEvaluator::status(const Requirement& requirement) const
{
  const std::int64_t p = requirement.paramInt;
  switch (requirement.kind) {
  case RequirementKind::badge:
    // Badge numbers run 1–8, or 1–16 where the save carries a second region's badges.
    if (p < 1 || p > save.badgeSlots())
      return StepStatus::unmet;
    return judge(((save.badges >> (p - 1)) & 1) != 0, save.supplies(SaveFact::badges));
  case RequirementKind::hm:
    return judge(contains(save.hms, p), save.supplies(SaveFact::bag));
  case RequirementKind::keyItem:
    return judge(contains(save.keyItems, p), save.supplies(SaveFact::bag));
  case RequirementKind::item:
    return judge(contains(save.bagItems, p), save.supplies(SaveFact::bag));
  case RequirementKind::storyFlag:
    if (contains(save.storyFlags, p))
      return StepStatus::met;
    return save.knowsStoryFlag(p) ? StepStatus::unmet : StepStatus::unknown;
  case RequirementKind::storyFlagUnset:
    if (!save.knowsStoryFlag(p))
      return StepStatus::unknown;
    return contains(save.storyFlags, p) ? StepStatus::unmet : StepStatus::met;
  case RequirementKind::nationalDex:
    return judge(save.nationalDexUnlocked, save.supplies(SaveFact::nationalDex));
  case RequirementKind::regionalDex: {
    // Unknown where the state holds fewer regional numbers than the requirement names.
    if (p < 0 || static_cast<std::size_t>(p) > save.regionalDex.size())
      return StepStatus::unknown;
    const bool all = std::all_of(save.regionalDex.begin(), save.regionalDex.begin() + p,
                                 [&](std::int64_t national) { return save.caughtSpecies.contains(national); });
    return judge(all, save.supplies(SaveFact::pokedex));
  }
  case RequirementKind::safariArea:
    if (!save.safariLayout)
      return StepStatus::unknown;
    return std::find(save.safariLayout->begin(), save.safariLayout->end(), p) != save.safariLayout->end()
               ? StepStatus::met
               : StepStatus::unmet;
  case RequirementKind::giveSpecies:
    return judge(contains(save.ownedSpecies, p), save.supplies(SaveFact::ownedSpecies));
  case RequirementKind::postgame:
    return judge(save.postgameComplete, save.supplies(SaveFact::postgame));
  case RequirementKind::starterChoice:
    if (!save.starterChoice)
      return StepStatus::unknown;
    return *save.starterChoice == p ? StepStatus::met : StepStatus::unmet;
  case RequirementKind::money:
    return judge(save.money >= p, save.supplies(SaveFact::money));
  case RequirementKind::trade:
    return StepStatus::unmet;
  case RequirementKind::event:
  case RequirementKind::versionExclusive:
    return StepStatus::unknown;
  case RequirementKind::friendship:
  case RequirementKind::level:
    return StepStatus::met;
  case RequirementKind::time:
  case RequirementKind::rod:
  case RequirementKind::bike:
  case RequirementKind::contestStat:
  case RequirementKind::pidBranch:
    return StepStatus::descriptive;
  }
  return StepStatus::unknown;
}

StepStatus RequirementEvaluator::combined(const std::vector<Requirement>& requirements) const
{
  std::vector<GroupStatus> statuses;
  statuses.reserve(requirements.size());
  for (const Requirement& requirement : requirements)
    statuses.emplace_back(requirement.orGroup, status(requirement));
  return combineByOrGroup(statuses);
}

StepStatus RequirementEvaluator::combineAND(const std::vector<StepStatus>& statuses)
{
  for (StepStatus status :
       {StepStatus::unmet, StepStatus::unknown, StepStatus::met, StepStatus::descriptive}) {
    if (contains(statuses, status))
      return status;
  }
  return StepStatus::met;
}

StepStatus RequirementEvaluator::combineByOrGroup(const std::vector<GroupStatus>& statuses)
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

} // namespace quarn
