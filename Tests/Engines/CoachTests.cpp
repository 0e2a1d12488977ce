#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engines/ScoreTestSupport.h"
#include "QuarnKit/Engines/CoachEngine.h"
#include "QuarnKit/Engines/InGameScoreEngine.h"

using namespace quarn;
using namespace quarn::test;
using namespace quarn::test::score;

namespace {

using K = RequirementKind;
using M = AcquisitionMethod;

CoachEngine coachOver(const ScoreStore& s)
{
  return CoachEngine(s.store, InGameScoreEngine(s.store));
}

std::vector<std::int64_t> speciesOf(const std::vector<CatchTarget>& targets)
{
  std::vector<std::int64_t> keys;
  for (const CatchTarget& t : targets)
    keys.push_back(t.speciesKey);
  return keys;
}

const CatchTarget* targetFor(const std::vector<CatchTarget>& targets, std::int64_t speciesKey)
{
  for (const CatchTarget& t : targets) {
    if (t.speciesKey == speciesKey)
      return &t;
  }
  return nullptr;
}

TEST(CoachTargets, CaughtSpeciesAreNeverOffered)
{
  ScoreStore s;
  s.species(1);
  s.species(2);
  s.place(10);
  s.encounter(10, 1, "walk");
  s.encounter(10, 2, "walk");
  SaveState state = gen3State(0);
  state.caughtSpecies = {1};
  state.ownedSpecies = {2}; // owned but not caught in the Pokédex: still offered
  state.ownedCounts = {{2, 1}};
  EXPECT_EQ(speciesOf(coachOver(s).catchTargets(kVersion, state)), (std::vector<std::int64_t>{2}));
}

TEST(CoachTargets, OnlyReachablePlacesContribute)
{
  // Emerald state with badges 1 and 2: badge 1 met, badge 3 unmet, an event unknown, a time descriptive.
  ScoreStore s;
  s.place(10, {});
  s.place(11, {req(K::badge, 1), req(K::event, 5, 1)}); // one unknown requirement excludes the place
  s.place(12, {req(K::badge, 3)});
  s.place(13, {req(K::badge, 1), req(K::time, 1)});
  for (std::int64_t id : {10, 11, 12, 13}) {
    s.species(id);
    s.encounter(id, id, "walk");
  }
  const auto targets = coachOver(s).catchTargets(kVersion, gen3State(2));
  EXPECT_EQ(speciesOf(targets), (std::vector<std::int64_t>{10, 13}));
  EXPECT_EQ(s.store->calls("encountersAtLocation"), 2); // unreachable places are not read
}

// FireRed at 0 badges: a cave with no access rows and a Safari Zone gated only by its fee lie beyond the
// save's frontier; a place whose rows name a badge is judged by them alone.
TEST(CoachTargets, PlacesOfUnknownAccessCountOnlyWithinTheFrontier)
{
  ScoreStore s;
  s.place(126, {});                   // Viridian Forest, on the way
  s.place(181, {});                   // Lost Cave
  s.place(136, {req(K::money, 500)}); // Safari Zone
  s.place(123, {req(K::badge, 1)});   // a badge gate, met
  for (std::int64_t id : {126, 181, 136, 123}) {
    s.species(id);
    s.encounter(id, id, "walk");
  }
  SaveState state = gen3State(1);
  state.money = 3000;
  EXPECT_EQ(speciesOf(coachOver(s).catchTargets(kVersion, state, std::set<std::int64_t>{88, 89, 126})),
            (std::vector<std::int64_t>{123, 126}));
  // Without a frontier every place whose requirements are met counts.
  EXPECT_EQ(speciesOf(coachOver(s).catchTargets(kVersion, state)),
            (std::vector<std::int64_t>{123, 126, 136, 181}));
}

TEST(CoachTargets, GatesThenToolThenLocationChooseThePlace)
{
  struct Place {
    std::int64_t id;
    std::vector<Requirement> access;
    const char* method;
  };
  struct Case {
    const char* name;
    std::vector<Place> places; // in store order, each meeting the species once
    std::int64_t chosen;
    const char* method;
  };
  const std::vector<Case> cases = {
      {"fewer gates outrank the tool",
       {{20, {req(K::badge, 1)}, "walk"}, {21, {}, "super-rod"}},
       21,
       "super-rod"},
      {"on foot before surfing", {{30, {}, "surf"}, {31, {}, "walk"}}, 31, "walk"},
      {"lighter tool first", {{40, {}, "super_rod_spots"}, {41, {}, "old-rod"}}, 41, "old-rod"},
      {"same method: lower id even when listed later", {{51, {}, "walk"}, {50, {}, "walk"}}, 50, "walk"},
      {"full tie at one place: the first stays", {{60, {}, "walk"}, {60, {}, "grass"}}, 60, "walk"},
  };
  for (const Case& c : cases) {
    ScoreStore s;
    s.species(7);
    std::set<std::int64_t> listed;
    for (const Place& p : c.places) {
      if (listed.insert(p.id).second)
        s.place(p.id, p.access);
      s.encounter(p.id, 7, p.method);
    }
    SaveState state = gen3State(1);
    state.hms = {3};
    state.bagItems = {262, 264};
    const auto targets = coachOver(s).catchTargets(kVersion, state);
    ASSERT_EQ(targets.size(), 1u) << c.name;
    EXPECT_EQ(targets[0].locationID, c.chosen) << c.name;
    EXPECT_EQ(targets[0].method, c.method) << c.name;
    EXPECT_EQ(targets[0].locationName, "Place " + std::to_string(c.chosen)) << c.name;
    EXPECT_TRUE(targets[0].toolConfirmed) << c.name;
  }
}

TEST(CoachTargets, SurfNeedsHM03WhereTheSaveCanTell)
{
  struct Case {
    GameVersion version;
    bool hasHM03;
    bool offered;
    bool confirmed;
  };
  const std::vector<Case> cases = {
      {GameVersion::emerald, false, false, false}, {GameVersion::emerald, true, true, true},
      {GameVersion::fireRed, false, false, false}, {GameVersion::platinum, false, false, false},
      {GameVersion::platinum, true, true, true},   {GameVersion::red, false, true, false},
      {GameVersion::crystal, false, true, false},  {GameVersion::black2, true, true, false},
  };
  for (const Case& c : cases) {
    ScoreStore s;
    s.version = c.version;
    s.species(1);
    s.species(2);
    s.place(10);
    s.encounter(10, 1, "surf");
    s.encounter(10, 2, "walk");
    SaveState state = gen3State(0, c.version);
    if (c.hasHM03)
      state.hms = {3};
    const auto targets = coachOver(s).catchTargets(c.version, state);
    const CatchTarget* surfer = targetFor(targets, 1);
    EXPECT_EQ(surfer != nullptr, c.offered) << displayName(c.version) << " HM03 " << c.hasHM03;
    if (surfer != nullptr) {
      EXPECT_EQ(surfer->toolConfirmed, c.confirmed) << displayName(c.version);
    }
    const CatchTarget* walker = targetFor(targets, 2);
    ASSERT_NE(walker, nullptr);
    EXPECT_TRUE(walker->toolConfirmed); // no tool needed
  }

  // A Generation III save that does not vouch for its bag cannot tell either.
  ScoreStore s;
  s.species(1);
  s.place(10);
  s.encounter(10, 1, "surf");
  SaveState state = gen3State(0);
  state.supplied = SaveFacts{SaveFact::badges, SaveFact::pokedex};
  const auto targets = coachOver(s).catchTargets(kVersion, state);
  ASSERT_EQ(targets.size(), 1u);
  EXPECT_FALSE(targets[0].toolConfirmed);
}

// Emerald's Meteor Falls at three badges: Golbat lives only in the rooms behind Waterfall and Surf;
// Platinum's Route 201 at the start: the Poké Radar and a second cartridge are not the save's.
TEST(CoachTargets, AreasAndMethodsHaveTheirOwnRules)
{
  struct Case {
    const char* name;
    GameVersion version;
    std::int64_t badges;
    std::set<std::int64_t> hms;
    std::set<std::int64_t> keyItems;
    std::vector<std::int64_t> offered;
  };
  const std::vector<Case> cases = {
      {"three badges: the front room only", GameVersion::emerald, 3, {}, {}, {16, 41}},
      {"Surf with its badge opens B1F", GameVersion::emerald, 5, {3}, {}, {16, 41, 42}},
      {"the HM without the badge opens nothing", GameVersion::emerald, 4, {3}, {}, {16, 41}},
      {"start of Platinum: the plain grass only", GameVersion::platinum, 0, {}, {}, {16, 41}},
      {"with the Poké Radar", GameVersion::platinum, 8, {}, {431}, {16, 41, 84}},
  };
  for (const Case& c : cases) {
    ScoreStore s;
    s.version = c.version;
    for (std::int64_t key : {16, 29, 41, 42, 58, 84})
      s.species(key);
    s.place(63);
    s.areaEncounter(63, "1F", 41, "grass");
    s.areaEncounter(63, "B1F", 42, "grass");
    s.areaEncounter(63, "1F, back", 42, "grass");
    s.rule(63, "B1F", std::nullopt, {req(K::hm, 3), req(K::badge, 5, 1)});
    s.rule(63, "1F, back", std::nullopt, {req(K::hm, 7), req(K::badge, 8, 1)});
    s.place(31);
    s.encounter(31, 16, "grass");
    s.encounter(31, 84, "poke_radar");
    s.encounter(31, 58, "dual_slot_firered");
    s.rule(31, std::nullopt, "poke_radar", {req(K::keyItem, 431)});
    s.rule(31, std::nullopt, "dual_slot_firered", {req(K::versionExclusive)});
    SaveState state = gen3State(c.badges, c.version);
    state.hms = c.hms;
    state.keyItems = c.keyItems;
    const auto targets = coachOver(s).catchTargets(c.version, state);
    auto offered = speciesOf(targets);
    std::sort(offered.begin(), offered.end());
    EXPECT_EQ(offered, c.offered) << c.name;
    if (const CatchTarget* golbat = targetFor(targets, 42)) {
      EXPECT_EQ(golbat->area, "B1F") << c.name;
    }
  }
}

// Of two areas the one with fewer requirements is offered, and alternatives of one group need only one.
TEST(CoachTargets, AreaRulesCountAsGatesAndAlternativesSuffice)
{
  ScoreStore s;
  s.species(42);
  s.place(63);
  s.areaEncounter(63, "B1F", 42, "grass");
  s.areaEncounter(63, "Outside", 42, "grass");
  s.rule(63, "B1F", std::nullopt, {req(K::badge, 1)});
  s.rule(63, "Outside", std::nullopt, {req(K::keyItem, 259), req(K::keyItem, 272)});
  SaveState state = gen3State(1);
  auto targets = coachOver(s).catchTargets(kVersion, state);
  ASSERT_EQ(targets.size(), 1u);
  EXPECT_EQ(targets[0].area, "B1F");
  state.keyItems = {272};
  s.rule(63, "B1F", std::nullopt, {req(K::badge, 2)});
  targets = coachOver(s).catchTargets(kVersion, state);
  ASSERT_EQ(targets.size(), 1u);
  EXPECT_EQ(targets[0].area, "Outside");
}

// Requirements of a place that share a group are alternatives: one of them opens it.
TEST(CoachTargets, PlaceAlternativesSuffice)
{
  ScoreStore s;
  s.species(41);
  s.species(42);
  s.place(60, {req(K::postgame), req(K::badge, 2)}); // the Hall of Fame or badge 2
  s.place(61, {req(K::postgame), req(K::badge, 9)});
  s.encounter(60, 41, "grass");
  s.encounter(61, 42, "grass");
  EXPECT_EQ(speciesOf(coachOver(s).catchTargets(kVersion, gen3State(2))), (std::vector<std::int64_t>{41}));
}

TEST(CoachTargets, OrderedByGradeThenSpecies)
{
  ScoreStore s;
  s.place(10);
  s.species(5, 600);
  s.way(5, M::wild);
  s.species(3, 300);
  s.way(3, M::wild);
  s.species(4, 300); // the same grade as 3
  s.way(4, M::wild);
  s.species(2, 600); // best stats, but behind three badges
  s.way(2, M::wild, {req(K::badge, 3)});
  // 1 has no entry: grade 0, last
  for (std::int64_t key : {1, 2, 3, 4, 5})
    s.encounter(10, key, "walk");

  const InGameScoreEngine engine(s.store);
  const auto targets = coachOver(s).catchTargets(kVersion, gen3State(0));
  ASSERT_EQ(targets.size(), 5u);
  EXPECT_EQ(speciesOf(targets), (std::vector<std::int64_t>{5, 2, 3, 4, 1}));
  for (const CatchTarget& t : targets) {
    // The same intrinsic grade the score operation reports.
    EXPECT_EQ(t.grade, engine.score(kVersion, t.speciesKey, "base", std::nullopt).intrinsic.numeric)
        << t.speciesKey;
  }
  EXPECT_EQ(targets.back().grade, 0);
  EXPECT_GT(targets[3].grade, 0);
}

TEST(CoachTargets, EachSpeciesAndFormGradedOncePerCall)
{
  ScoreStore s;
  s.species(1);
  s.way(1, M::wild);
  s.species(1, 400, {MoveType::normal}, "alt");
  s.way(1, M::gift, {}, std::nullopt, "alt");
  s.species(2);
  s.way(2, M::wild);
  for (std::int64_t id : {10, 11, 12}) {
    s.place(id);
    s.encounter(id, 1, "walk");
    s.encounter(id, 1, "walk", 20, 5, 5, "alt");
    s.encounter(id, 2, "walk");
    s.encounter(id, 2, "walk");
  }
  s.store->resetCalls();
  const CoachEngine coach = coachOver(s);
  const auto targets = coach.catchTargets(kVersion, gen3State(0));
  EXPECT_EQ(speciesOf(targets).size(), 2u);
  EXPECT_EQ(s.store->calls("acquisitions"), 3); // 1-base, 1-alt, 2-base
  EXPECT_EQ(s.store->calls("entry"), 3);
  EXPECT_EQ(s.store->calls("locations"), 1);
  EXPECT_EQ(s.store->calls("locationAccess"), 3);
  EXPECT_EQ(s.store->calls("encountersAtLocation"), 3);

  // A second call starts afresh.
  coach.catchTargets(kVersion, gen3State(0));
  EXPECT_EQ(s.store->calls("acquisitions"), 6);
}

TEST(CoachTargets, EmptyWithoutPlaces)
{
  ScoreStore s;
  s.species(1);
  EXPECT_TRUE(coachOver(s).catchTargets(kVersion, gen3State(8)).empty());
}

} // namespace
