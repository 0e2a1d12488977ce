#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include <gtest/gtest.h>

#include "Engines/PlannerTestSupport.h"
#include "QuarnKit/Dozoduz/DozoduzSQLiteStore.h"
#include "QuarnKit/Engines/EncounterChance.h"
#include "Support/TestGameDb.h"

using namespace quarn;

namespace {

using quarn::test::planner::slot;

LocationEncounterSpecies at(std::int64_t species, std::string form, std::string method, std::int64_t lo,
                            std::int64_t hi, std::int64_t chance,
                            std::optional<std::string> time = std::nullopt)
{
  return LocationEncounterSpecies{species, std::move(form), std::move(method), lo, hi,
                                  chance,  std::move(time), std::nullopt,      0};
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

// A chance holds in one time of day (and season): Crystal's Sprout Tower has Rattata in every slot by day and
// by morning and in a few at night, which is 100 %, not 215 %.
TEST(EncounterChance, TimesOfDayNeverAddUp)
{
  std::vector<LocationEncounterSpecies> rattata;
  for (const char* time : {"morn", "day"})
    for (const std::int64_t chance : {30, 30, 20, 10, 5, 4, 1})
      rattata.push_back(at(19, "base", "grass", 3, 6, chance, time));
  for (const std::int64_t chance : {10, 4, 1})
    rattata.push_back(at(19, "base", "grass", 3, 6, chance, "nite"));
  EXPECT_EQ(EncounterChance::aggregateAtLocation(rattata),
            (std::vector<AggregatedEncounter>{{19, "base", "grass", 3, 6, 100}}));
  // The save's clock picks its band; a band the slots never name falls back to the best one.
  EXPECT_EQ(EncounterChance::aggregateAtLocation(rattata, "nite")[0].percent, 15);
  EXPECT_EQ(EncounterChance::aggregateAtLocation(rattata, "dusk")[0].percent, 100);
  // A slot without a time holds in every band; a season is a band of its own.
  EXPECT_EQ(EncounterChance::aggregateAtLocation({at(163, "base", "walk", 2, 4, 20, "morn"),
                                                  at(163, "base", "walk", 2, 4, 20, "nite"),
                                                  at(163, "base", "walk", 2, 4, 10)})[0]
                .percent,
            30);
  auto spring = at(1, "base", "walk", 1, 1, 60);
  spring.season = "spring";
  auto winter = spring;
  winter.season = "winter";
  EXPECT_EQ(EncounterChance::aggregateAtLocation({spring, winter})[0].percent, 60);
  Encounter day = slot(3, 2, 2, "walk", 60), night = slot(3, 2, 2, "walk", 50);
  day.timeOfDay = "day";
  night.timeOfDay = "nite";
  EXPECT_EQ(EncounterChance::aggregateForSpecies({day, night})[0].percent, 60);
  EXPECT_EQ(EncounterChance::aggregateForSpecies({day, night}, "nite")[0].percent, 50);
  EXPECT_EQ(EncounterChance::bestPercentAtLocation({day, night}), 60);
}

// Mt. Silver's grass: each floor is a table of its own, so a species on one floor of five reads that floor's
// chance, not certainty. Slots sharing a number replace each other (one daily Pokémon at a time); nothing
// caps a sum, so a fault in the data shows.
TEST(EncounterChance, AreasNeverAddUpAndNothingCapsASum)
{
  std::vector<LocationEncounterSpecies> golbat;
  for (const char* floor : {"Room 1", "Room 2", "Room 3"}) {
    for (const std::int64_t chance : {30, 20, 10}) {
      golbat.push_back(at(42, "base", "grass", 40, 45, chance));
      golbat.back().area = floor;
    }
  }
  const auto groups = EncounterChance::aggregateAtLocation(golbat);
  ASSERT_EQ(groups.size(), 3u);
  for (const auto& group : groups)
    EXPECT_EQ(group.percent, 60) << *group.area;
  EXPECT_EQ(groups[1].area, "Room 2");

  std::vector<Encounter> rows;
  for (const char* floor : {"1F", "B1F"}) {
    rows.push_back(slot(3, 20, 25, "grass", 45));
    rows.back().area = floor;
  }
  const auto places = EncounterChance::aggregateForSpecies(rows);
  ASSERT_EQ(places.size(), 2u);
  EXPECT_EQ(places[0], (EncounterChance::LocationGroup{3, "grass", 20, 25, 45, "1F"}));
  EXPECT_EQ(EncounterChance::bestPercentAtLocation(rows), 45);

  // The Great Marsh's daily Pokémon share their slots: one of them a day.
  auto daily = [](std::int64_t species) {
    auto row = at(species, "base", "great_marsh_daily", 22, 24, 10);
    row.slot = 7;
    return row;
  };
  std::vector<LocationEncounterSpecies> marsh = {daily(453), daily(453), daily(453)};
  EXPECT_EQ(EncounterChance::aggregateAtLocation(marsh)[0].percent, 10);
  // Without slot numbers every slot adds up, above 100 if the data says so.
  EXPECT_EQ(EncounterChance::aggregateAtLocation(
                {at(41, "base", "grass", 7, 9, 70), at(41, "base", "grass", 7, 9, 60)})[0]
                .percent,
            130);
}

// Every place of every version: no species, form and method is met more than always in one area.
TEST(EncounterChanceGeneratedData, NoChanceAboveOneHundredAnywhere)
{
  const auto path = test::generatedGameDataPath();
  if (!path)
    QUARN_SKIP_WITHOUT_GENERATED_DATA("gamedata.sqlite not generated");
  const DozoduzSQLiteStore store(*path);
  std::size_t groups = 0;
  for (const GameVersion version : allGameVersions) {
    for (const TolvLocation& place : store.locations(version)) {
      const auto rows = store.encountersAtLocation(version, place.locationID);
      for (const auto& group : EncounterChance::aggregateAtLocation(rows)) {
        ++groups;
        EXPECT_LE(group.percent, 100)
            << rawValue(version) << " " << place.name << " #" << group.speciesKey << " " << group.method;
      }
    }
  }
  EXPECT_GT(groups, 10000u);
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
