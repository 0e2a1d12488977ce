#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "QuarnKit/Walkthrough/WalkthroughProgress.h"

namespace quarn {
namespace {

using Signal = WalkthroughSignal;
using State = WalkthroughStepState;
using Item = WalkthroughProgress::Item;

// Badge 1 held, badge 2 not; story flag 9 never read.
SaveState save()
{
  SaveState s;
  s.badges = 0b1;
  return s;
}

const Signal met = Signal::badge(1);
const Signal unmet = Signal::badge(2);
const Signal unknown = Signal::storyFlag(9);

Item item(std::int64_t id, std::vector<Signal> signals = {}, bool missable = false)
{
  return Item{id, "k" + std::to_string(id), missable, std::move(signals)};
}

std::vector<State> statesOf(const WalkthroughProgress& p)
{
  std::vector<State> out;
  for (const auto id : p.orderedIDs())
    out.push_back(p.state(id));
  return out;
}

TEST(WalkthroughProgress, DerivesStatesFrontierAndNextObjective)
{
  struct Case {
    const char* what;
    std::vector<Item> items;
    std::optional<SaveState> state;
    std::set<std::string> ticked;
    std::vector<State> expected;
    std::int64_t frontier;
    std::optional<std::int64_t> next;
  };
  const std::vector<Case> cases = {
      {"empty", {}, save(), {}, {}, -1, std::nullopt},
      {"no save: ticks or open",
       {item(1, {met}), item(2), item(3)},
       std::nullopt,
       {"k2"},
       {State::open, State::ticked, State::open},
       -1,
       1},
      {"presumed before the proven step",
       {item(1), item(2, {met}), item(3)},
       save(),
       {},
       {State::presumed, State::verified, State::open},
       1,
       3},
      {"missable unmet before the frontier is reported",
       {item(1, {unmet}, true), item(2, {met})},
       save(),
       {},
       {State::unmetSignal, State::verified},
       1,
       1},
      {"non-missable unmet before the frontier is presumed",
       {item(1, {unmet}), item(2, {met})},
       save(),
       {},
       {State::presumed, State::verified},
       1,
       std::nullopt},
      {"a tick beats an unmet signal",
       {item(1, {unmet}, true), item(2, {met})},
       save(),
       {"k1"},
       {State::ticked, State::verified},
       1,
       std::nullopt},
      {"met wins over a tick", {item(1, {met})}, save(), {"k1"}, {State::verified}, 0, std::nullopt},
      {"unknown before the frontier is presumed even when missable",
       {item(1, {unknown}, true), item(2, {met})},
       save(),
       {},
       {State::presumed, State::verified},
       1,
       std::nullopt},
      {"unknown at or after the frontier stays open",
       {item(1, {met}), item(2, {unknown})},
       save(),
       {},
       {State::verified, State::open},
       0,
       2},
      {"unmet after the frontier",
       {item(1, {met}), item(2, {unmet})},
       save(),
       {},
       {State::verified, State::unmetSignal},
       0,
       2},
      {"next objective wraps to an earlier unmet step",
       {item(1, {unmet}, true), item(2, {met}), item(3)},
       save(),
       {"k3"},
       {State::unmetSignal, State::verified, State::ticked},
       1,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const WalkthroughProgress p(c.items, c.state, c.ticked);
    EXPECT_EQ(statesOf(p), c.expected);
    EXPECT_EQ(p.frontierIndex(), c.frontier);
    EXPECT_EQ(p.nextObjectiveStepID(), c.next);
  }
}

TEST(WalkthroughProgress, UnknownIdsAreOpenAndTheLaterDuplicateWins)
{
  const WalkthroughProgress p({item(1, {met}), Item{1, "other", false, {unmet}}}, save(), {});
  EXPECT_EQ(p.state(1), State::unmetSignal);
  EXPECT_EQ(p.state(99), State::open);
  EXPECT_FALSE(p.isCompleteForProgress(99));
  EXPECT_TRUE(isCompleteForProgress(State::presumed));
  EXPECT_FALSE(isCompleteForProgress(State::unmetSignal));
}

} // namespace
} // namespace quarn
