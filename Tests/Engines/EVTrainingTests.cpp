#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engines/ScoreTestSupport.h"
#include "QuarnKit/Engines/EVTrainingEngine.h"

using namespace quarn;
using namespace quarn::test;
using namespace quarn::test::score;

namespace {

using K = RequirementKind;

// A species yielding `speed` speed effort values (and 1 HP).
void speedster(ScoreStore& s, std::int64_t key, std::int64_t speed)
{
  s.species(key).evYield = BaseStats{1, 0, 0, speed, 0, 0};
}

std::vector<std::int64_t> speciesOf(const std::vector<EVTrainingSpot>& spots)
{
  std::vector<std::int64_t> keys;
  for (const EVTrainingSpot& spot : spots)
    keys.push_back(spot.speciesKey);
  return keys;
}

TEST(EVTrainingStat, RawValuesAndYieldFields)
{
  const BaseStats yield{1, 2, 3, 4, 5, 6}; // hp, attack, defense, speed, spAtk, spDef
  const std::vector<std::pair<const char*, std::int64_t>> expected = {
      {"hp", 1}, {"attack", 2}, {"defense", 3}, {"spAttack", 5}, {"spDefense", 6}, {"speed", 4}};
  ASSERT_EQ(allEVStats.size(), expected.size());
  for (std::size_t i = 0; i < allEVStats.size(); ++i) {
    EXPECT_EQ(rawValue(allEVStats[i]), expected[i].first);
    EXPECT_EQ(evStatFromRawValue(expected[i].first), allEVStats[i]);
    EXPECT_EQ(yieldOf(yield, allEVStats[i]), expected[i].second) << expected[i].first;
  }
  EXPECT_EQ(evStatFromRawValue("Speed"), std::nullopt);
  EXPECT_EQ(evStatFromRawValue("spAtk"), std::nullopt);
  EXPECT_EQ(evStatFromRawValue(""), std::nullopt);
}

TEST(EVTrainingSpots, YieldTimesShareRanksAndZeroYieldIsNeverOffered)
{
  ScoreStore s;
  s.place(10);
  speedster(s, 1, 2);
  speedster(s, 2, 1);
  speedster(s, 3, 0);
  s.encounter(10, 1, "walk", 10, 3, 4);
  s.encounter(10, 1, "walk", 10, 5, 6); // summed: 20 percent, levels 3-6
  s.encounter(10, 2, "walk", 35, 7, 7);
  s.encounter(10, 3, "walk", 60, 2, 2); // common but no speed yield

  const auto spots = EVTrainingEngine(s.store).topSpots(kVersion, gen3State(0), EVStat::speed, 5);
  ASSERT_EQ(spots.size(), 2u);
  EXPECT_EQ(spots[0], (EVTrainingSpot{1, 10, "Place 10", "walk", 3, 6, 40, 20, 2}));
  EXPECT_EQ(spots[1], (EVTrainingSpot{2, 10, "Place 10", "walk", 7, 7, 35, 35, 1}));

  // The same places trained for HP: every species yields 1, so the share decides.
  EXPECT_EQ(speciesOf(EVTrainingEngine(s.store).topSpots(kVersion, gen3State(0), EVStat::hp, 5)),
            (std::vector<std::int64_t>{3, 2, 1}));
}

TEST(EVTrainingSpots, BestSpotPerSpeciesAndTies)
{
  ScoreStore s;
  s.place(30); // listed first
  s.place(20);
  s.place(40);
  speedster(s, 5, 1);
  speedster(s, 4, 1);
  speedster(s, 6, 2);
  s.encounter(30, 5, "walk", 20);
  s.encounter(20, 5, "walk", 20); // equal score: the place listed first stays
  s.encounter(20, 4, "walk", 10);
  s.encounter(40, 4, "surf", 30); // a higher score elsewhere wins
  s.encounter(40, 6, "walk", 10); // 20, ties with 5 by score: species key orders
  SaveState state = gen3State(0);
  state.hms = {3};

  const auto spots = EVTrainingEngine(s.store).topSpots(kVersion, state, EVStat::speed, 10);
  ASSERT_EQ(spots.size(), 3u);
  EXPECT_EQ(spots[0].speciesKey, 4);
  EXPECT_EQ(spots[0].locationID, 40);
  EXPECT_EQ(spots[0].method, "surf");
  EXPECT_EQ(spots[0].score, 30);
  EXPECT_EQ(spots[1].speciesKey, 5);
  EXPECT_EQ(spots[1].locationID, 30);
  EXPECT_EQ(spots[1].score, 20);
  EXPECT_EQ(spots[2].speciesKey, 6);
  EXPECT_EQ(spots[2].score, 20);
}

TEST(EVTrainingSpots, OldRodNeedsTheItemWhereTheSaveCanTell)
{
  struct Case {
    GameVersion version;
    std::vector<std::int64_t> bag;
    bool offered;
  };
  const std::vector<Case> cases = {
      {GameVersion::emerald, {}, false},    {GameVersion::emerald, {262}, true},
      {GameVersion::emerald, {263}, false}, {GameVersion::leafGreen, {}, false},
      {GameVersion::diamond, {262}, false}, {GameVersion::diamond, {445}, true},
      {GameVersion::red, {}, true},         {GameVersion::gold, {}, true},
      {GameVersion::white, {}, true},
  };
  for (const Case& c : cases) {
    ScoreStore s;
    s.version = c.version;
    s.place(10);
    speedster(s, 1, 1);
    s.encounter(10, 1, "old-rod", 70);
    SaveState state = gen3State(0, c.version);
    state.bagItems = {c.bag.begin(), c.bag.end()};
    const auto spots = EVTrainingEngine(s.store).topSpots(c.version, state, EVStat::speed, 5);
    EXPECT_EQ(spots.size(), c.offered ? 1u : 0u) << displayName(c.version) << " bag size " << c.bag.size();
  }
}

TEST(EVTrainingSpots, UnreachablePlacesEmptySharesAndMissingEntriesGiveNothing)
{
  ScoreStore s;
  s.place(10, {req(K::event, 1)});                  // unknown
  s.place(11, {req(K::badge, 4)});                  // unmet
  s.place(12, {req(K::badge, 1), req(K::time, 2)}); // met and descriptive
  speedster(s, 1, 3);
  speedster(s, 2, 3);
  speedster(s, 3, 3);
  s.encounter(10, 1, "walk", 50);
  s.encounter(11, 1, "walk", 50);
  s.encounter(12, 1, "walk", 5);
  s.encounter(12, 2, "walk", 0);               // a special encounter: no share
  s.encounter(12, 99, "walk", 50);             // no entry
  s.encounter(12, 3, "walk", 10, 5, 5, "alt"); // a form without an entry
  SaveState state = gen3State(2);
  state.caughtSpecies = {1}; // caught species still train

  const auto spots = EVTrainingEngine(s.store).topSpots(kVersion, state, EVStat::speed, 5);
  ASSERT_EQ(spots.size(), 1u);
  EXPECT_EQ(spots[0], (EVTrainingSpot{1, 12, "Place 12", "walk", 5, 5, 15, 5, 3}));
}

TEST(EVTrainingSpots, Limits)
{
  ScoreStore s;
  s.place(10);
  for (std::int64_t key = 1; key <= 12; ++key) {
    speedster(s, key, 1);
    s.encounter(10, key, "walk", key); // species k scores k
  }
  const EVTrainingEngine engine(s.store);
  const SaveState state = gen3State(0);
  struct Case {
    std::int64_t limit;
    std::vector<std::int64_t> expected;
  };
  const std::vector<Case> cases = {
      {5, {12, 11, 10, 9, 8}},
      {1, {12}},
      {0, {}},
      {-1, {}},
      {-9223372036854775807 - 1, {}},
      {12, {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
      {100, {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(speciesOf(engine.topSpots(kVersion, state, EVStat::speed, c.limit)), c.expected) << c.limit;

  ScoreStore few;
  few.place(10);
  for (std::int64_t key = 1; key <= 3; ++key) {
    speedster(few, key, 2);
    few.encounter(10, key, "walk", 10);
  }
  EXPECT_EQ(speciesOf(EVTrainingEngine(few.store).topSpots(kVersion, state, EVStat::speed, 5)),
            (std::vector<std::int64_t>{1, 2, 3}));
}

// A spot is one area's share: Golbat on two floors of a cave is offered at the floor the save reaches, with
// that floor's chance, never the floors' sum.
TEST(EVTrainingSpots, EachAreaIsItsOwnSpotAndKeepsItsRules)
{
  ScoreStore s;
  s.place(63);
  speedster(s, 42, 2);
  s.areaEncounter(63, "1F, back", 42, "grass", 30);
  s.areaEncounter(63, "B1F", 42, "grass", 25);
  s.areaEncounter(63, "B1F", 42, "grass", 10);
  s.rule(63, "1F, back", std::nullopt, {req(K::hm, 7), req(K::badge, 8, 1)});
  s.rule(63, "B1F", std::nullopt, {req(K::hm, 3), req(K::badge, 5, 1)});
  SaveState state = gen3State(3);
  EXPECT_TRUE(EVTrainingEngine(s.store).topSpots(kVersion, state, EVStat::speed, 5).empty());
  state = gen3State(5);
  state.hms = {3};
  auto spots = EVTrainingEngine(s.store).topSpots(kVersion, state, EVStat::speed, 5);
  ASSERT_EQ(spots.size(), 1u);
  EXPECT_EQ(spots[0].area, "B1F");
  EXPECT_EQ(spots[0].spawnPercent, 35);
  state = gen3State(8);
  state.hms = {3, 7};
  spots = EVTrainingEngine(s.store).topSpots(kVersion, state, EVStat::speed, 5);
  ASSERT_EQ(spots.size(), 1u);
  EXPECT_EQ(spots[0].area, "B1F"); // 35 % beats the back room's 30 %
}

} // namespace
