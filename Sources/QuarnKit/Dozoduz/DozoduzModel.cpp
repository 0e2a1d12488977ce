#include "QuarnKit/Dozoduz/DozoduzModel.h"

#include <algorithm>
#include <set>
#include <utility>

namespace quarn {

std::optional<std::string_view> Gen3BodyColor::name(std::int64_t index)
{
  if (index < 0 || index >= static_cast<std::int64_t>(names.size()))
    return std::nullopt;
  return names[static_cast<std::size_t>(index)];
}

std::string_view Gen3GrowthRate::name(std::int64_t growthRate)
{
  switch (growthRate) {
  case 1:
    return "Erratic";
  case 2:
    return "Fluctuating";
  case 3:
    return "Medium Slow";
  case 4:
    return "Fast";
  case 5:
    return "Slow";
  default:
    return "Medium Fast";
  }
}

std::string TolvListItem::id() const
{
  return std::to_string(speciesKey) + "-" + formKey;
}

std::int64_t MoveLearners::totalSpecies() const
{
  std::set<std::int64_t> keys;
  for (const auto* list : {&levelUp, &machine, &tutor, &egg})
    keys.insert(list->begin(), list->end());
  return static_cast<std::int64_t>(keys.size());
}

std::string DozoduzEntry::id() const
{
  return std::string(rawValue(version)) + "-" + std::to_string(speciesKey) + "-" + formKey;
}

bool DozoduzEntry::isBreedable() const
{
  return std::find(eggGroups.begin(), eggGroups.end(), 15) == eggGroups.end();
}

std::string EvolutionNode::id() const
{
  return std::to_string(speciesKey) + "-" + formKey;
}

TrainerInfo::TrainerInfo(std::int64_t id, std::string trainerClass, std::string name,
                         std::optional<std::int64_t> locationID, bool isDouble,
                         std::vector<TeamMember> members, std::optional<std::string> locationName)
    : id(id), trainerClass(std::move(trainerClass)), name(std::move(name)), locationID(locationID),
      locationName(std::move(locationName)), isDouble(isDouble), members(std::move(members))
{
}

std::string TrainerInfo::displayName() const
{
  return name.empty() ? trainerClass : trainerClass + " " + name;
}

} // namespace quarn
