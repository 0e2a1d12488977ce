#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "Engines/PlannerTestSupport.h"
#include "QuarnKit/Engines/AcquisitionPlanner.h"

using namespace quarn;
using namespace quarn::test::planner;

namespace {

using K = RequirementKind;
using S = StepStatus;
using P = AcquisitionPlanner;

TEST(RequirementCombination, SingleStatusWithAndWithoutRequirementOrSave)
{
  const std::optional<SaveState> none;
  const std::optional<SaveState> save = emeraldState();
  EXPECT_EQ(P::singleStatus(std::nullopt, none), S::descriptive);
  EXPECT_EQ(P::singleStatus(std::nullopt, save), S::met);
  EXPECT_EQ(P::singleStatus(req(K::time), none), S::descriptive);
  EXPECT_EQ(P::singleStatus(req(K::rod), none), S::descriptive);
  EXPECT_EQ(P::singleStatus(req(K::badge, 1), none), S::unknown);
  EXPECT_EQ(P::singleStatus(req(K::badge, 1), save), S::met);
  EXPECT_EQ(P::singleStatus(req(K::badge, 2), save), S::unmet);
  EXPECT_EQ(P::singleStatus(req(K::event), save), S::unknown);
}

TEST(RequirementCombination, DescriptiveKindsAreTheFiveTheSaveCannotExpress)
{
  for (K kind : allRequirementKinds) {
    const bool expected = kind == K::time || kind == K::pidBranch || kind == K::contestStat ||
                          kind == K::rod || kind == K::bike;
    EXPECT_EQ(P::isDescriptiveKind(kind), expected) << rawValue(kind);
  }
}

TEST(RequirementCombination, CombinedStatusWithoutSaveIgnoresGroups)
{
  const std::optional<SaveState> none;
  EXPECT_EQ(P::combinedStatus({}, none), S::descriptive);
  EXPECT_EQ(P::combinedStatus({req(K::time), req(K::rod, 0, 1)}, none), S::descriptive);
  EXPECT_EQ(P::combinedStatus({req(K::time), req(K::badge, 1)}, none), S::unknown);
  // Alternatives do not help without a save: any judgeable kind makes the list unknown.
  EXPECT_EQ(P::combinedStatus({req(K::time, 0, 1), req(K::badge, 1, 1)}, none), S::unknown);
}

TEST(RequirementCombination, CombinedStatusWithSaveCombinesGroups)
{
  const std::optional<SaveState> save = emeraldState();
  struct Case {
    const char* what;
    std::vector<Requirement> requirements;
    S expected;
  };
  const std::vector<Case> cases = {
      {"empty list", {}, S::met},
      {"met or unmet", {req(K::badge, 1, 1), req(K::badge, 2, 1)}, S::met},
      {"unmet or met", {req(K::badge, 2, 1), req(K::badge, 1, 1)}, S::met},
      {"unknown or unmet", {req(K::event, 0, 1), req(K::badge, 2, 1)}, S::unknown},
      {"met and unmet", {req(K::badge, 1, 1), req(K::badge, 2, 2)}, S::unmet},
      {"met and unknown", {req(K::badge, 1, 1), req(K::event, 0, 2)}, S::unknown},
      {"unknown and unmet", {req(K::event, 0, 1), req(K::badge, 2, 2)}, S::unmet},
      {"met and descriptive", {req(K::badge, 3, 1), req(K::time, 0, 2)}, S::met},
      {"only descriptive", {req(K::time, 0, 1), req(K::bike, 0, 2)}, S::descriptive},
      {"descriptive or unmet", {req(K::time, 0, 1), req(K::badge, 2, 1)}, S::unmet},
  };
  for (const auto& c : cases)
    EXPECT_EQ(P::combinedStatus(c.requirements, save), c.expected) << c.what;
}

TEST(RequirementCombination, WithinGroupPrecedenceIsMetThenUnknownThenUnmet)
{
  struct Case {
    std::vector<P::GroupStatus> pairs;
    S expected;
  };
  const std::vector<Case> cases = {
      {{{7, S::unmet}, {7, S::met}}, S::met},
      {{{7, S::unknown}, {7, S::met}, {7, S::unmet}}, S::met},
      {{{7, S::unmet}, {7, S::unknown}}, S::unknown},
      {{{7, S::descriptive}, {7, S::unmet}}, S::unmet},
      {{{7, S::descriptive}, {7, S::descriptive}}, S::descriptive},
      {{}, S::met},
  };
  for (std::size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(P::combineByOrGroup(cases[i].pairs), cases[i].expected) << "case " << i;
}

TEST(RequirementCombination, GroupsNeedNotBeAdjacent)
{
  // Group 1 holds an unmet and, later, a met alternative: it is met, so only group 2 decides.
  EXPECT_EQ(P::combineByOrGroup({{1, S::unmet}, {2, S::met}, {1, S::met}}), S::met);
  EXPECT_EQ(P::combineByOrGroup({{1, S::unmet}, {2, S::unknown}, {1, S::met}}), S::unknown);
}

TEST(RequirementCombination, AcrossGroupsPrecedenceIsUnmetThenUnknownThenMet)
{
  EXPECT_EQ(P::combineAND({}), S::met);
  EXPECT_EQ(P::combineAND({S::met, S::unmet, S::unknown}), S::unmet);
  EXPECT_EQ(P::combineAND({S::met, S::unknown, S::descriptive}), S::unknown);
  EXPECT_EQ(P::combineAND({S::descriptive, S::met}), S::met);
  EXPECT_EQ(P::combineAND({S::descriptive, S::descriptive}), S::descriptive);
}

} // namespace
