#include "QuarnKit/Walkthrough/WalkthroughProgress.h"

#include "QuarnKit/Walkthrough/SignalEvaluator.h"

namespace quarn {

bool isCompleteForProgress(WalkthroughStepState state)
{
  return state == WalkthroughStepState::verified || state == WalkthroughStepState::ticked ||
         state == WalkthroughStepState::presumed;
}

WalkthroughProgress::WalkthroughProgress(const std::vector<Item>& ordered,
                                         const std::optional<SaveState>& saveState,
                                         const std::set<std::string>& tickedKeys)
{
  std::vector<std::optional<StepStatus>> automatic(ordered.size());
  if (saveState) {
    const SignalEvaluator evaluator(*saveState);
    for (std::size_t i = 0; i < ordered.size(); ++i)
      automatic[i] = evaluator.autoStatus(ordered[i].stepSignals);
  }
  for (std::size_t i = 0; i < ordered.size(); ++i) {
    if (automatic[i] == StepStatus::met)
      frontierIndex_ = static_cast<std::int64_t>(i);
  }
  orderedIDs_.reserve(ordered.size());
  for (std::size_t i = 0; i < ordered.size(); ++i) {
    const Item& item = ordered[i];
    const bool beforeFrontier = static_cast<std::int64_t>(i) < frontierIndex_;
    WalkthroughStepState state = WalkthroughStepState::open;
    if (automatic[i] == StepStatus::met)
      state = WalkthroughStepState::verified;
    else if (tickedKeys.contains(item.key))
      state = WalkthroughStepState::ticked;
    else if (automatic[i] == StepStatus::unmet)
      state = beforeFrontier && !item.missable ? WalkthroughStepState::presumed
                                               : WalkthroughStepState::unmetSignal;
    else
      state = beforeFrontier ? WalkthroughStepState::presumed : WalkthroughStepState::open;
    states_[item.id] = state;
    orderedIDs_.push_back(item.id);
  }
}

WalkthroughStepState WalkthroughProgress::state(std::int64_t stepID) const
{
  const auto it = states_.find(stepID);
  return it == states_.end() ? WalkthroughStepState::open : it->second;
}

bool WalkthroughProgress::isCompleteForProgress(std::int64_t stepID) const
{
  const auto it = states_.find(stepID);
  return it != states_.end() && quarn::isCompleteForProgress(it->second);
}

std::optional<std::int64_t> WalkthroughProgress::nextObjectiveStepID() const
{
  const std::size_t start = frontierIndex_ < 0 ? 0 : static_cast<std::size_t>(frontierIndex_);
  for (std::size_t i = start; i < orderedIDs_.size(); ++i) {
    if (!isCompleteForProgress(orderedIDs_[i]))
      return orderedIDs_[i];
  }
  for (const std::int64_t id : orderedIDs_) {
    if (!isCompleteForProgress(id))
      return id;
  }
  return std::nullopt;
}

} // namespace quarn
