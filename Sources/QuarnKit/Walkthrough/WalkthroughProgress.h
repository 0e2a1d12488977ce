#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "QuarnKit/Progress/SaveState.h"
#include "QuarnKit/Walkthrough/WalkthroughModels.h"

namespace quarn {

// The state of one step for one save.
enum class WalkthroughStepState : std::uint8_t {
  verified,    // the step's signals are all met
  ticked,      // ticked by hand
  presumed,    // not proven, but the save has passed a later proven step
  unmetSignal, // the save contradicts the step and it cannot be presumed
  open,        // nothing known, at or beyond the frontier
};

// Whether the state counts as done (verified, ticked or presumed).
bool isCompleteForProgress(WalkthroughStepState state);

// Step states, frontier and next objective of a whole walkthrough (steps in reading order) for one save.
class WalkthroughProgress {
public:
  struct Item {
    std::int64_t id = 0;
    std::string key;
    bool missable = false;
    std::vector<WalkthroughSignal> stepSignals;
  };

  WalkthroughProgress() = default;
  WalkthroughProgress(const std::vector<Item>& ordered, const std::optional<SaveState>& saveState,
                      const std::set<std::string>& tickedKeys);

  // The index of the last step whose signals are all met; -1 when none is.
  std::int64_t frontierIndex() const { return frontierIndex_; }
  const std::unordered_map<std::int64_t, WalkthroughStepState>& states() const { return states_; }
  const std::vector<std::int64_t>& orderedIDs() const { return orderedIDs_; }

  // open for an id not in the walkthrough.
  WalkthroughStepState state(std::int64_t stepID) const;
  bool isCompleteForProgress(std::int64_t stepID) const;
  // The first step from the frontier on that is not complete, else the first such step from the start.
  std::optional<std::int64_t> nextObjectiveStepID() const;

private:
  std::int64_t frontierIndex_ = -1;
  std::unordered_map<std::int64_t, WalkthroughStepState> states_;
  std::vector<std::int64_t> orderedIDs_;
};

} // namespace quarn
