#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include <gtest/gtest.h>

#include "Engines/PlannerTestSupport.h"
#include "QuarnKit/Engines/EncounterChance.h"

using namespace quarn;

namespace {

using quarn::test::planner::slot;

LocationEncounterSpecies at(std::int64_t species, std::string form, std::string method, std::int64_t lo,
                            std::int64_t hi, std::int64_t chance,
                            std::optional<std::string> time = std::nullopt)
{
  return LocationEncounterSpecies{species, std::move(form), std::move(method), lo,
                                  hi,      chance,          std::move(time),   std::nullopt};
}

TEST(EncounterChance, AtLocationMergesSlotsOfOneSpeciesFormAndMethod)
{
  const auto merged = EncounterChance::aggregateAtLocation(
      {at(16, "base", "old_rod", 5, 10, 70), at(16, "base", "old_rod", 10, 15, 30)});
  EXPECT_EQ(merged, (std::vector<AggregatedEncounter>{{16, "base", "old_rod", 5, 15, 100}}));
  EXPECT_TRUE(EncounterChance::aggregateAtLocation({}).empty());
}

TEST(EncounterChance, AtLocationKeepsFirstSeenOrderAndSeparatesMethodsAndForms)
{
  const auto groups = EncounterChance::aggregateAtLocation({
      at(16, "base", "walk", 3, 4, 20),
      at(19, "base", "walk", 2, 2, 30),
      at(16, "base", "surf", 20, 30, 60),
      at(201, "base", "walk", 10, 10, 5),
      at(201, "b", "walk", 12, 12, 5),
      at(16, "base", "walk", 2, 5, 10),
  });
  EXPECT_EQ(groups, (std::vector<AggregatedEncounter>{
                        {16, "base", "walk", 2, 5, 30},
                        {19, "base", "walk", 2, 2, 30},
                        {16, "base", "surf", 20, 30, 60},
                        {201, "base", "walk", 10, 10, 5},
                        {201, "b", "walk", 12, 12, 5},
                    }));
}

TEST(EncounterChance, TimesOfDayAddUpPastOneHundred)
{
  EXPECT_EQ(EncounterChance::aggregateAtLocation(
                {at(163, "base", "walk", 2, 4, 20, "morning"), at(163, "base", "walk", 2, 4, 20, "night")}),
            (std::vector<AggregatedEncounter>{{163, "base", "walk", 2, 4, 40}}));
  EXPECT_EQ(EncounterChance::aggregateAtLocation(
                {at(1, "base", "walk", 1, 1, 60, "day"), at(1, "base", "walk", 1, 1, 60, "night")})[0]
                .percent,
            120);
}

TEST(EncounterChance, KeysCannotBeImitatedBySeparatorsInTexts)
{
  // Joined with "|" these two would share the key "7|a|b|c".
  const auto groups =
      EncounterChance::aggregateAtLocation({at(7, "a|b", "c", 1, 1, 10), at(7, "a", "b|c", 1, 1, 10)});
  EXPECT_EQ(groups.size(), 2u);
}

TEST(EncounterChance, ForSpeciesGroupsByPlaceAndMethodInFirstSeenOrder)
{
  const auto groups = EncounterChance::aggregateForSpecies({
      slot(3, 4, 6, "walk", 20),
      slot(5, 2, 3, "walk", 10),
      slot(3, 2, 8, "walk", 15),
      slot(3, 20, 25, "surf", 40),
  });
  EXPECT_EQ(groups, (std::vector<EncounterChance::LocationGroup>{
                        {3, "walk", 2, 8, 35},
                        {5, "walk", 2, 3, 10},
                        {3, "surf", 20, 25, 40},
                    }));
  EXPECT_TRUE(EncounterChance::aggregateForSpecies({}).empty());
}

TEST(EncounterChance, BestPercentIsTheLargestGroup)
{
  EXPECT_EQ(EncounterChance::bestPercentAtLocation({}), 0);
  EXPECT_EQ(EncounterChance::bestPercentAtLocation(
                {slot(3, 2, 2, "walk", 10), slot(3, 5, 5, "old_rod", 35), slot(3, 3, 3, "walk", 5)}),
            35);
  // Slots of one method add up before the comparison.
  EXPECT_EQ(EncounterChance::bestPercentAtLocation(
                {slot(3, 2, 2, "walk", 30), slot(3, 5, 5, "old_rod", 35), slot(3, 3, 3, "walk", 30)}),
            60);
}

TEST(EncounterChance, AggregatedEncountersCompareAndHashOverEveryField)
{
  const AggregatedEncounter a{16, "base", "walk", 2, 5, 30};
  AggregatedEncounter b = a;
  EXPECT_EQ(a, b);
  b.percent = 31;
  EXPECT_NE(a, b);
  const std::unordered_set<AggregatedEncounter> set = {a, b, a};
  EXPECT_EQ(set.size(), 2u);
}

} // namespace
