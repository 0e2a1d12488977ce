#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Dozoduz/AcquisitionModel.h"
#include "QuarnKit/Dozoduz/DozoduzStore.h"
#include "QuarnKit/Progress/RequirementEvaluator.h"

namespace quarn {

// The gates before the wild Pokémon of one area of a place met by one method: the place's own access
// requirements and those of every area and method rule that covers them. This is the one judgement of the
// coach, the effort-value board and the acquisition planner: the save reaches an area and method when each
// group of those requirements has an alternative that is met or merely descriptive. A requirement the save
// cannot judge keeps them out, as an unmet one does.
class EncounterAccess {
public:
  EncounterAccess(std::vector<Requirement> placeAccess, std::vector<EncounterAccessRule> rules);
  // The gates the store keeps for one place of a version.
  static EncounterAccess of(const DozoduzStore& store, GameVersion version, std::int64_t locationID);

  // The requirements standing before the area and method: the place's, then each covering rule's, every
  // rule's groups numbered after the ones before it so that alternatives never mix across rules.
  std::vector<Requirement> gates(const std::optional<std::string>& area, std::string_view method) const;
  // The combined verdict of those gates.
  StepStatus status(const std::optional<std::string>& area, std::string_view method,
                    const RequirementEvaluator& evaluator) const;
  bool reachable(const std::optional<std::string>& area, std::string_view method,
                 const RequirementEvaluator& evaluator) const;
  bool placeReachable(const RequirementEvaluator& evaluator) const;
  // How many requirements stand before the area and method.
  std::int64_t gateCount(const std::optional<std::string>& area, std::string_view method) const;

  const std::vector<Requirement>& placeAccess() const { return placeAccess_; }

private:
  std::vector<Requirement> placeAccess_;
  std::vector<EncounterAccessRule> rules_;
};

} // namespace quarn
