#include "QuarnKit/Engines/CoachEngine.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <tuple>
#include <utility>

#include "QuarnKit/Core/Precondition.h"
#include "QuarnKit/Engines/EncounterTool.h"
#include "QuarnKit/Progress/RequirementEvaluator.h"

namespace quarn {

namespace {

// A target with what decides the place it is offered at.
struct Ranked {
  CatchTarget target;
  std::int64_t gateCount = 0;  // access requirements of the place
  std::int64_t methodRank = 0; // raw value of the tool the method needs

  auto placeOrder() const { return std::tie(gateCount, methodRank, target.locationID); }
};

// A place is reachable when each access requirement is met or merely descriptive.
bool reachable(const std::vector<Requirement>& access, const RequirementEvaluator& evaluator)
{
  return std::all_of(access.begin(), access.end(), [&](const Requirement& requirement) {
    const StepStatus status = evaluator.status(requirement);
    return status != StepStatus::unmet && status != StepStatus::unknown;
  });
}

} // namespace

// A location with its access requirements and encounters, as the store gives them.
struct CoachEngine::Place {
  TolvLocation location;
  std::vector<Requirement> access;
  std::vector<LocationEncounterSpecies> encounters;
};

struct CoachEngine::Memo {
  std::mutex lock;
  std::map<GameVersion, std::shared_ptr<const std::vector<Place>>> places;
};

CoachEngine::CoachEngine(std::shared_ptr<const DozoduzStore> store, InGameScoreEngine scoreEngine)
    : store_(std::move(store)), scoreEngine_(std::move(scoreEngine)), memo_(std::make_shared<Memo>())
{
  QUARN_PRECONDITION(store_ != nullptr, "CoachEngine needs a store");
}

std::shared_ptr<const std::vector<CoachEngine::Place>> CoachEngine::places(GameVersion version) const
{
  {
    std::scoped_lock guard(memo_->lock);
    if (const auto it = memo_->places.find(version); it != memo_->places.end())
      return it->second;
  }
  auto result = std::make_shared<std::vector<Place>>();
  for (TolvLocation& location : store_->locations(version)) {
    const std::int64_t id = location.locationID;
    result->push_back(Place{std::move(location), store_->locationAccess(version, id),
                            store_->encountersAtLocation(version, id)});
  }
  std::shared_ptr<const std::vector<Place>> value = std::move(result);
  std::scoped_lock guard(memo_->lock);
  memo_->places.insert_or_assign(version, value);
  return value;
}

std::vector<CatchTarget> CoachEngine::catchTargets(GameVersion version, const SaveState& state) const
{
  std::map<std::int64_t, Ranked> bestBySpecies;
  const RequirementEvaluator evaluator(state);

  // The intrinsic grade of a species and form (the score engine keeps it once worked out).
  auto gradeOf = [&](std::int64_t speciesKey, const std::string& formKey) {
    return scoreEngine_.score(version, speciesKey, formKey, std::nullopt).intrinsic.numeric;
  };

  for (const Place& place : *places(version)) {
    const TolvLocation& location = place.location;
    const std::vector<Requirement>& access = place.access;
    if (!reachable(access, evaluator))
      continue;
    for (const LocationEncounterSpecies& encounter : place.encounters) {
      if (state.caughtSpecies.contains(encounter.speciesKey))
        continue;
      const EncounterTool tool = requiredEncounterTool(encounter.method);
      const std::optional<bool> held = isHeld(tool, state);
      if (held == false)
        continue;

      Ranked candidate{CatchTarget{encounter.speciesKey, location.locationID, location.name, encounter.method,
                                   gradeOf(encounter.speciesKey, encounter.formKey), held.has_value()},
                       static_cast<std::int64_t>(access.size()), rawValue(tool)};
      const auto stored = bestBySpecies.find(encounter.speciesKey);
      if (stored == bestBySpecies.end())
        bestBySpecies.emplace(encounter.speciesKey, std::move(candidate));
      else if (candidate.placeOrder() < stored->second.placeOrder())
        stored->second = std::move(candidate);
    }
  }

  std::vector<CatchTarget> targets;
  targets.reserve(bestBySpecies.size());
  for (auto& [speciesKey, ranked] : bestBySpecies)
    targets.push_back(std::move(ranked.target));
  std::sort(targets.begin(), targets.end(), [](const CatchTarget& a, const CatchTarget& b) {
    if (a.grade != b.grade)
      return a.grade > b.grade;
    return a.speciesKey < b.speciesKey;
  });
  return targets;
}

} // namespace quarn
