#include "QuarnKit/Walkthrough/SignalEvaluator.h"

#include <algorithm>

namespace quarn {

namespace {

using Kind = WalkthroughSignal::Kind;

// The save-state fact a signal kind reads.
SaveFact factOf(Kind kind)
{
  switch (kind) {
  case Kind::badge:
    return SaveFact::badges;
  case Kind::storyFlag:
  case Kind::eventFlag:
    return SaveFact::storyFlags;
  case Kind::trainerFlag:
    return SaveFact::defeatedTrainers;
  case Kind::storyVar:
    return SaveFact::storyVars;
  case Kind::gameStat:
    return SaveFact::gameStats;
  case Kind::keyItem:
  case Kind::bagItem:
    return SaveFact::bag;
  case Kind::speciesCaught:
  case Kind::dexCaughtAtLeast:
    return SaveFact::pokedex;
  case Kind::moneyAtLeast:
    return SaveFact::money;
  case Kind::hallOfFame:
    return SaveFact::postgame;
  case Kind::nationalDex:
    return SaveFact::nationalDex;
  }
  return SaveFact::badges;
}

StepStatus verdict(bool holds)
{
  return holds ? StepStatus::met : StepStatus::unmet;
}

StepStatus atLeast(const std::map<std::int64_t, std::int64_t>& values, std::int64_t id, std::int64_t min)
{
  const auto it = values.find(id);
  if (it == values.end())
    return StepStatus::unknown;
  return verdict(it->second >= min);
}

void addOnce(std::vector<std::int64_t>& list, std::int64_t value)
{
  if (std::find(list.begin(), list.end(), value) == list.end())
    list.push_back(value);
}

} // namespace

StepStatus SignalEvaluator::status(const WalkthroughSignal& signal) const
{
  if (!state_.supplies(factOf(signal.kind)))
    return StepStatus::unknown;
  const std::int64_t n = signal.value;
  switch (signal.kind) {
  case Kind::badge:
    return verdict(n >= 1 && n <= 16 && (state_.badges >> (n - 1) & 1) != 0);
  case Kind::storyFlag:
  case Kind::eventFlag:
    if (state_.storyFlags.contains(n))
      return StepStatus::met;
    return state_.knowsStoryFlag(n) ? StepStatus::unmet : StepStatus::unknown;
  case Kind::trainerFlag:
    return verdict(state_.defeatedTrainers.contains(n));
  case Kind::storyVar:
    return atLeast(state_.storyVars, n, signal.min);
  case Kind::gameStat:
    return atLeast(state_.gameStats, n, signal.min);
  case Kind::keyItem:
    return verdict(state_.keyItems.contains(n));
  case Kind::bagItem:
    return verdict(state_.bagItems.contains(n));
  case Kind::speciesCaught:
    return verdict(state_.caughtSpecies.contains(n));
  case Kind::dexCaughtAtLeast:
    return verdict(static_cast<std::int64_t>(state_.caughtSpecies.size()) >= n);
  case Kind::moneyAtLeast:
    return verdict(state_.money >= n);
  case Kind::hallOfFame:
    return verdict(state_.postgameComplete);
  case Kind::nationalDex:
    return verdict(state_.nationalDexUnlocked);
  }
  return StepStatus::unknown;
}

std::optional<StepStatus> SignalEvaluator::autoStatus(const std::vector<WalkthroughSignal>& stepSignals) const
{
  if (stepSignals.empty())
    return std::nullopt;
  bool anyUnmet = false;
  for (const WalkthroughSignal& signal : stepSignals) {
    const StepStatus s = status(signal);
    if (s == StepStatus::unknown)
      return StepStatus::unknown;
    anyUnmet = anyUnmet || s == StepStatus::unmet;
  }
  return anyUnmet ? StepStatus::unmet : StepStatus::met;
}

SignalEvaluator::Candidates SignalEvaluator::candidates(const std::vector<WalkthroughSignal>& stepSignals)
{
  Candidates c;
  for (const WalkthroughSignal& signal : stepSignals) {
    switch (signal.kind) {
    case Kind::storyFlag:
    case Kind::eventFlag:
      addOnce(c.flags, signal.value);
      break;
    case Kind::storyVar:
      addOnce(c.storyVars, signal.value);
      break;
    case Kind::gameStat:
      addOnce(c.gameStats, signal.value);
      break;
    case Kind::trainerFlag:
      addOnce(c.trainers, signal.value);
      break;
    default:
      break;
    }
  }
  return c;
}

} // namespace quarn
