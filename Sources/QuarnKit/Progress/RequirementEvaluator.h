#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "QuarnKit/Dozoduz/AcquisitionModel.h"
#include "QuarnKit/Progress/SaveState.h"

namespace quarn {

// Judges one requirement against the facts of a save. Only the requirement's kind and paramInt count. A
// requirement on a fact the save's generation does not supply is unknown, never unmet.
struct RequirementEvaluator {
  SaveState save;

  explicit RequirementEvaluator(SaveState state) : save(std::move(state)) {}

  StepStatus status(const Requirement& requirement) const;
  // The status of a list: requirements sharing an orGroup are alternatives, every group must hold.
  StepStatus combined(const std::vector<Requirement>& requirements) const;

  // An orGroup with the status of one of its requirements.
  using GroupStatus = std::pair<std::int64_t, StepStatus>;
  // Per group: met > unknown > unmet > descriptive; then combineAND of the groups in first-seen order.
  static StepStatus combineByOrGroup(const std::vector<GroupStatus>& statuses);
  // unmet > unknown > met > descriptive; an empty list is met.
  static StepStatus combineAND(const std::vector<StepStatus>& statuses);
  // Whether a status lets the player through: met, or advice the save cannot judge.
  static bool passes(StepStatus status)
  {
    return status == StepStatus::met || status == StepStatus::descriptive;
  }

  friend bool operator==(const RequirementEvaluator&, const RequirementEvaluator&) = default;
};

} // namespace quarn
