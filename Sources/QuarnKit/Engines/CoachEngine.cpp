#include "QuarnKit/Engines/CoachEngine.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <utility>

#include "QuarnKit/Core/Precondition.h"
#include "QuarnKit/Engines/EncounterAccess.h"
#include "QuarnKit/Engines/EncounterTool.h"
#include "QuarnKit/Progress/RequirementEvaluator.h"

namespace quarn {

namespace {

// A target with what decides the place it is offered at.
struct Ranked {
  CatchTarget target;
  std::int64_t gateCount = 0;  // access requirements of the place, its area and method
  std::int64_t methodRank = 0; // raw value of the tool the method needs

  auto placeOrder() const { return std::tie(gateCount, methodRank, target.locationID); }
};

// Whether the requirements place the location in the game's progress, so no frontier is needed.
bool accessIsKnown(const std::vector<Requirement>& access)
{
  return std::any_of(access.begin(), access.end(), [](const Requirement& requirement) {
    switch (requirement.kind) {
    case RequirementKind::badge:
    case RequirementKind::hm:
    case RequirementKind::keyItem:
    case RequirementKind::storyFlag:
    case RequirementKind::nationalDex:
    case RequirementKind::regionalDex:
    case RequirementKind::postgame:
      return true;
    default:
      return false;
    }
  });
}

} // namespace

CoachEngine::CoachEngine(std::shared_ptr<const DozoduzStore> store, InGameScoreEngine scoreEngine)
    : store_(std::move(store)), scoreEngine_(std::move(scoreEngine))
{
  QUARN_PRECONDITION(store_ != nullptr, "CoachEngine needs a store");
}

std::vector<CatchTarget>
CoachEngine::catchTargets(GameVersion version, const SaveState& state,
                          const std::optional<std::set<std::int64_t>>& frontier) const
{
  std::map<std::int64_t, Ranked> bestBySpecies;
  std::map<std::string, std::int64_t> gradeCache;
  const RequirementEvaluator evaluator(state);

  // The intrinsic grade of a species and form, worked out once per call.
  auto gradeOf = [&](std::int64_t speciesKey, const std::string& formKey) {
    const std::string key = InGameScoreEngine::speciesFormKey(speciesKey, formKey);
    if (const auto cached = gradeCache.find(key); cached != gradeCache.end())
      return cached->second;
    std::int64_t grade = InGameScoreEngine::grade(0, {}).numeric;
    if (const std::optional<DozoduzEntry> entry = store_->entry(version, speciesKey, formKey)) {
      const std::set<std::string> visiting{key};
      std::optional<InGameScoreEngine::Obtainability> best;
      for (const AcquisitionRow& row : store_->acquisitions(version, speciesKey, formKey)) {
        InGameScoreEngine::Obtainability candidate = scoreEngine_.evaluate(row, version, visiting, 0);
        if (!best || candidate.points > best->points)
          best = std::move(candidate);
      }
      grade = scoreEngine_
                  .intrinsicScore(version, *entry,
                                  best.value_or(InGameScoreEngine::Obtainability::noKnownSource()))
                  .numeric;
    }
    gradeCache.emplace(key, grade);
    return grade;
  };

  for (const TolvLocation& location : store_->locations(version)) {
    const EncounterAccess access = EncounterAccess::of(*store_, version, location.locationID);
    if (!access.placeReachable(evaluator))
      continue;
    if (frontier && !accessIsKnown(access.placeAccess()) && !frontier->contains(location.locationID))
      continue;
    for (const LocationEncounterSpecies& encounter :
         store_->encountersAtLocation(version, location.locationID)) {
      if (state.caughtSpecies.contains(encounter.speciesKey))
        continue;
      const EncounterTool tool = requiredEncounterTool(encounter.method);
      const std::optional<bool> held = isHeld(tool, state);
      if (held == false || !access.reachable(encounter.area, encounter.method, evaluator))
        continue;

      Ranked candidate{CatchTarget{encounter.speciesKey, location.locationID, location.name, encounter.method,
                                   gradeOf(encounter.speciesKey, encounter.formKey), held.has_value(),
                                   encounter.area},
                       access.gateCount(encounter.area, encounter.method), rawValue(tool)};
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
