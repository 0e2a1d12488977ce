#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "QuarnKit/Dozoduz/AcquisitionModel.h"
#include "QuarnKit/Progress/RequirementEvaluator.h"

namespace quarn {

// Whether a save reaches the wild Pokémon of one area of a place by one method: the place's own access
// requirements are each met or merely descriptive, and so is one alternative of every group of each area and
// method rule that covers them. A requirement the save cannot judge keeps them out, as an unmet one does.
class EncounterAccess {
public:
  EncounterAccess(std::vector<Requirement> placeAccess, std::vector<EncounterAccessRule> rules);

  bool placeReachable(const RequirementEvaluator& evaluator) const;
  bool reachable(const std::optional<std::string>& area, std::string_view method,
                 const RequirementEvaluator& evaluator) const;
  // How many requirements stand before the area and method: the place's and those of the rules covering them.
  std::int64_t gateCount(const std::optional<std::string>& area, std::string_view method) const;

  const std::vector<Requirement>& placeAccess() const { return placeAccess_; }

private:
  std::vector<Requirement> placeAccess_;
  std::vector<EncounterAccessRule> rules_;
};

} // namespace quarn
