#pragma once

#include <utility>

#include "QuarnKit/Dozoduz/AcquisitionModel.h"
#include "QuarnKit/Progress/SaveState.h"

namespace quarn {

// Judges one requirement against the facts of a save. Only the requirement's kind and paramInt count. A
// requirement on a fact the save's generation does not supply is unknown, never unmet.
struct RequirementEvaluator {
  SaveState save;

  explicit RequirementEvaluator(SaveState state) : save(std::move(state)) {}

  StepStatus status(const Requirement& requirement) const;

  friend bool operator==(const RequirementEvaluator&, const RequirementEvaluator&) = default;
};

} // namespace quarn
