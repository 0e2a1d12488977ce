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

class BestLocation : public ::testing::Test {
protected:
  PlannerStore fixture;
  AcquisitionPlanner planner{fixture.store};
  const std::optional<SaveState> noSave;
  const std::optional<SaveState> save = emeraldState();

  std::optional<AcquisitionPlanner::BestLocation> best(const std::vector<Encounter>& encounters,
                                                       const std::optional<SaveState>& state) const
  {
    return planner.bestLocation(kVersion, encounters, state);
  }
};

TEST_F(BestLocation, NoEncountersGiveNoLocation)
{
  EXPECT_EQ(best({}, noSave), std::nullopt);
  EXPECT_EQ(best({}, save), std::nullopt);
}

TEST_F(BestLocation, EqualPlacesFallBackToLowerIDNotEncounterOrder)
{
  fixture.place(12, "Route 12");
  fixture.place(7, "Route 7");
  for (const auto& state : {noSave, save}) {
    const auto chosen = best({slot(12, 3, 3), slot(7, 5, 5)}, state);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->name, "Route 7");
    EXPECT_EQ(chosen->levelText, "Around Lv 5");
  }
  // With a save an open place is met; without one the status is unknown whatever the place holds.
  EXPECT_EQ(best({slot(12, 3, 3)}, save)->status, S::met);
  EXPECT_EQ(best({slot(12, 3, 3)}, noSave)->status, S::unknown);
}

TEST_F(BestLocation, UnknownCountsBeforeNumberOfRequirements)
{
  fixture.place(1, "Gated", {req(K::badge, 1), req(K::badge, 3, 1)}); // two met
  fixture.place(2, "Event", {req(K::event)});                         // one unknown
  fixture.place(3, "Closed", {req(K::badge, 2)});                     // one unmet
  const auto chosen = best({slot(3, 5, 5), slot(2, 5, 5), slot(1, 5, 5)}, save);
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(chosen->name, "Gated");
  EXPECT_EQ(chosen->status, S::met);
  // Unmet counts before unknown.
  EXPECT_EQ(best({slot(3, 5, 5), slot(2, 5, 5)}, save)->name, "Event");
}

TEST_F(BestLocation, WithoutSaveDescriptiveKindsBeatJudgeableOnes)
{
  fixture.place(4, "Badge Road", {req(K::badge, 1)});
  fixture.place(9, "Night Road", {req(K::time)});
  const auto chosen = best({slot(4, 2, 2), slot(9, 2, 2)}, noSave);
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(chosen->name, "Night Road");
  EXPECT_EQ(chosen->status, S::unknown);
  EXPECT_EQ(best({slot(4, 2, 2)}, noSave)->status, S::unknown);
}

TEST_F(BestLocation, StatusCombinesAlternatives)
{
  // Badge 2 is missing but badge 3 is an alternative of the same group; the time needs nothing.
  fixture.place(5, "Either Badge", {req(K::badge, 2, 1), req(K::badge, 3, 1), req(K::time, 0, 2)});
  EXPECT_EQ(best({slot(5, 1, 1)}, save)->status, S::met);
  fixture.place(6, "Badge Two", {req(K::badge, 2, 1), req(K::time, 0, 2)});
  EXPECT_EQ(best({slot(6, 1, 1)}, save)->status, S::unmet);
}

// A place is judged by the way the species is met there: the place's gates with those of every area and
// method rule covering the encounter, each rule's groups kept apart from the place's.
TEST_F(BestLocation, AreaAndMethodRulesGateTheSpeciesThere)
{
  fixture.place(20, "Trophy Garden");
  fixture.store->encounterAccessLists[{kVersion, 20}] = {
      EncounterAccessRule{std::nullopt, "daily", {req(K::nationalDex)}}};
  const Encounter daily = slot(20, 30, 30, "daily", 0);
  SaveState noDex = *save;
  noDex.nationalDexUnlocked = false;
  SaveState dex = noDex;
  dex.nationalDexUnlocked = true;
  EXPECT_EQ(best({daily}, noDex)->status, S::unmet);
  EXPECT_EQ(best({daily}, dex)->status, S::met);
  // Met on foot at the same place, the species is open there by that way.
  EXPECT_EQ(best({daily, slot(20, 3, 3)}, noDex)->status, S::met);
  // Of two places the one whose way the save meets wins over a lower id.
  fixture.place(30, "Route 212");
  EXPECT_EQ(best({daily, slot(30, 5, 5)}, noDex)->name, "Route 212");

  // The place's unmet badge 2 and the rule's met badge 1 share a group number but are no alternatives.
  fixture.place(40, "Cave", {req(K::badge, 2)});
  fixture.store->encounterAccessLists[{kVersion, 40}] = {
      EncounterAccessRule{std::nullopt, "surf", {req(K::badge, 1)}}};
  EXPECT_EQ(best({slot(40, 5, 5, "surf")}, save)->status, S::unmet);
}

// A group of alternatives counts once, by its best alternative, when places are ranked.
TEST_F(BestLocation, AlternativesCountOnceWhenRanking)
{
  // After the League or with a badge of the second region; badge 3 is held.
  fixture.place(50, "Kanto Road", {req(K::postgame), req(K::badge, 9), req(K::badge, 3)});
  fixture.place(51, "Closed", {req(K::badge, 2)});
  const auto chosen = best({slot(51, 5, 5), slot(50, 5, 5)}, save);
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(chosen->name, "Kanto Road");
  EXPECT_EQ(chosen->status, S::met);
}

TEST_F(BestLocation, LowestBadgeRequirementIsReported)
{
  fixture.place(8, "Victory Road",
                {req(K::badge, 5), req(K::hm, 4), req(K::badge, 3, 2), req(K::badge, 3, 4)});
  const auto chosen = best({slot(8, 40, 42)}, noSave);
  ASSERT_TRUE(chosen.has_value());
  // The first of the two with the lowest number.
  EXPECT_EQ(chosen->badgeRequirement, req(K::badge, 3, 2));
  fixture.place(10, "Cave", {req(K::hm, 4)});
  EXPECT_EQ(best({slot(10, 1, 1)}, noSave)->badgeRequirement, std::nullopt);
}

TEST_F(BestLocation, LevelTextSpansEverySlotAtTheChosenPlace)
{
  fixture.place(1, "Route 1");
  fixture.place(2, "Route 2", {req(K::badge, 2)});
  EXPECT_EQ(best({slot(1, 5, 5), slot(1, 5, 5)}, save)->levelText, "Around Lv 5");
  // Slots of other methods count; slots at another place do not.
  EXPECT_EQ(best({slot(1, 3, 5), slot(2, 1, 60), slot(1, 4, 7, "surf")}, save)->levelText, "Lv 3\u20137");
}

TEST_F(BestLocation, NamesComeFromTheVersionsLocationList)
{
  fixture.place(3, "Petalburg Woods");
  fixture.store->locationLists[kVersion].push_back(TolvLocation{3, "Duplicate", {}, {}, {}, {}, {}});
  EXPECT_EQ(best({slot(3, 5, 6)}, save)->name, "Petalburg Woods");
  EXPECT_EQ(best({slot(99, 5, 6)}, save)->name, "an unknown area");
}

TEST_F(BestLocation, OrderedUniqueKeepsFirstOccurrences)
{
  EXPECT_EQ(AcquisitionPlanner::orderedUnique({5, 3, 5, 1, 3}), (std::vector<std::int64_t>{5, 3, 1}));
  EXPECT_TRUE(AcquisitionPlanner::orderedUnique({}).empty());
}

} // namespace
