#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "QuarnKit/Core/HashRange.h"
#include "QuarnKit/Dozoduz/AcquisitionModel.h"
#include "QuarnKit/Progress/SaveState.h"
#include "QuarnKit/Walkthrough/WalkthroughModels.h"

namespace quarn {

// Judges walkthrough signals against the facts of a save. A signal on a fact the state does not supply
// (SaveState::supplied) is unknown, never unmet.
class SignalEvaluator {
public:
  // The flags, story variables, game statistics and trainers a set of signals names, each list without
  // repeats in first-seen order. Equal and hashed over the four lists in this order.
  struct Candidates {
    std::vector<std::int64_t> flags;
    std::vector<std::int64_t> storyVars;
    std::vector<std::int64_t> gameStats;
    std::vector<std::int64_t> trainers;

    friend bool operator==(const Candidates&, const Candidates&) = default;
  };

  explicit SignalEvaluator(SaveState state) : state_(std::move(state)) {}

  const SaveState& state() const { return state_; }

  // met, unmet or unknown; never descriptive.
  StepStatus status(const WalkthroughSignal& signal) const;
  // Nothing for no signals; the first unknown ends the evaluation as unknown; else unmet when any is unmet.
  std::optional<StepStatus> autoStatus(const std::vector<WalkthroughSignal>& stepSignals) const;

  static Candidates candidates(const std::vector<WalkthroughSignal>& stepSignals);

private:
  SaveState state_;
};

} // namespace quarn

template <> struct std::hash<quarn::SignalEvaluator::Candidates> {
  std::size_t operator()(const quarn::SignalEvaluator::Candidates& c) const noexcept
  {
    std::size_t seed = quarn::detail::hashRange(c.flags);
    seed = quarn::detail::hashCombine(seed, quarn::detail::hashRange(c.storyVars));
    seed = quarn::detail::hashCombine(seed, quarn::detail::hashRange(c.gameStats));
    return quarn::detail::hashCombine(seed, quarn::detail::hashRange(c.trainers));
  }
};
