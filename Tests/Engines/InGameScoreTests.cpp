#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engines/ScoreTestSupport.h"
#include "QuarnKit/Engines/InGameScoreEngine.h"

using namespace quarn;
using namespace quarn::test;
using namespace quarn::test::score;

namespace {

using K = RequirementKind;
using M = AcquisitionMethod;
using Obt = InGameScoreEngine::Obtainability;

const ScoreFactor& factor(const InGameScore& score, const std::string& name)
{
  for (const ScoreFactor& f : score.factors) {
    if (f.name == name)
      return f;
  }
  static const ScoreFactor missing{"missing", std::nan(""), ""};
  ADD_FAILURE() << "no factor " << name;
  return missing;
}

// The obtainability of the species' best way, as score() picks it.
Obt bestWay(const ScoreStore& s, std::int64_t key)
{
  const InGameScoreEngine engine(s.store);
  std::optional<Obt> best;
  for (const AcquisitionRow& row : s.store->acquisitions(kVersion, key, "base")) {
    Obt o = engine.evaluate(row, kVersion, {InGameScoreEngine::speciesFormKey(key, "base")}, 0);
    if (!best || o.points > best->points)
      best = o;
  }
  return best.value_or(Obt::noKnownSource());
}

TEST(InGameScore, UnknownSpeciesIsPoorWithoutFactors)
{
  ScoreStore s;
  const InGameScoreEngine engine(s.store);
  const ScoreResult result = engine.score(kVersion, 999, "base", gen3State(8));
  EXPECT_EQ(result.intrinsic, (InGameScore{"F", 0, "Poor", {}}));
  EXPECT_EQ(result.saveAdjusted, std::nullopt);
}

TEST(InGameScoreAvailability, DirectWaysByMethodAndGate)
{
  struct Case {
    const char* name;
    M method;
    std::vector<Requirement> requirements;
    double points;
    std::int64_t gate;
    bool postgame, trade, breed;
    const char* detail;
    double effort;
    const char* effortDetail;
  };
  const std::vector<Case> cases = {
      {"wild", M::wild, {}, 23, 0, false, false, false, "wild", 0, "low effort"},
      {"wild badge 3", M::wild, {req(K::badge, 3)}, 20, 3, false, false, false, "wild", 0, "low effort"},
      {"largest badge counts",
       M::wild,
       {req(K::badge, 2), req(K::badge, 5), req(K::badge, 1)},
       18,
       5,
       false,
       false,
       false,
       "wild",
       0,
       "low effort"},
      {"wild badge 3 trade",
       M::wild,
       {req(K::badge, 3), req(K::trade)},
       14,
       3,
       false,
       true,
       false,
       "wild",
       -4,
       "trade evo"},
      {"national dex raises gate to 8",
       M::wild,
       {req(K::nationalDex)},
       9,
       8,
       true,
       false,
       false,
       "wild",
       -3,
       "postgame"},
      {"postgame keeps a higher gate",
       M::staticEncounter,
       {req(K::postgame), req(K::badge, 12)},
       0,
       12,
       true,
       false,
       false,
       "static",
       -3,
       "postgame"},
      {"gift", M::gift, {}, 24, 0, false, false, false, "gift", 0, "low effort"},
      {"purchase", M::purchase, {req(K::badge, 4)}, 15, 4, false, false, false, "purchase", 0, "low effort"},
      {"npc trade", M::tradeNPC, {}, 12, 0, false, false, false, "trade_npc", 0, "low effort"},
      {"cross-version trade",
       M::tradeCrossVersion,
       {req(K::trade)},
       2,
       0,
       false,
       true,
       false,
       "trade_cross_version",
       -4,
       "trade evo"},
      {"roaming", M::roaming, {}, 11, 0, false, false, false, "roaming", 0, "low effort"},
      {"event clamps at 0",
       M::event,
       {req(K::badge, 8)},
       0,
       8,
       false,
       false,
       false,
       "event",
       0,
       "low effort"},
      {"breed badge 4", M::breed, {req(K::badge, 4)}, 11, 4, false, false, true, "breed", -3, "breed"},
      {"breed postgame",
       M::breed,
       {req(K::nationalDex)},
       9,
       8,
       true,
       false,
       true,
       "breed",
       -6,
       "breed, postgame"},
      {"friendship", M::gift, {req(K::friendship)}, 24, 0, false, false, false, "gift", -2, "friendship"},
  };
  for (const Case& c : cases) {
    ScoreStore s;
    s.species(10);
    s.way(10, c.method, c.requirements);
    const Obt obt = bestWay(s, 10);
    EXPECT_DOUBLE_EQ(obt.points, c.points) << c.name;
    EXPECT_EQ(obt.badgeGate, c.gate) << c.name;
    EXPECT_EQ(obt.postgame, c.postgame) << c.name;
    EXPECT_EQ(obt.trade, c.trade) << c.name;
    EXPECT_EQ(obt.breed, c.breed) << c.name;
    EXPECT_EQ(obt.stages, 0) << c.name;
    EXPECT_EQ(obt.detail, c.detail) << c.name;

    const InGameScore intrinsic =
        InGameScoreEngine(s.store).score(kVersion, 10, "base", std::nullopt).intrinsic;
    EXPECT_EQ(factor(intrinsic, "Availability"), (ScoreFactor{"Availability", c.points, c.detail})) << c.name;
    EXPECT_EQ(factor(intrinsic, "Effort"), (ScoreFactor{"Effort", c.effort, c.effortDetail})) << c.name;
  }
}

TEST(InGameScoreAvailability, BestWayIsFirstWithHighestPointsAndFallbackWithoutWays)
{
  ScoreStore s;
  s.species(10);
  s.way(10, M::roaming);                  // 11
  s.way(10, M::wild, {req(K::badge, 1)}); // 22
  s.way(10, M::staticEncounter, {});      // 18
  s.way(10, M::gift, {req(K::badge, 2)}); // 22, later: loses the tie
  const InGameScore intrinsic =
      InGameScoreEngine(s.store).score(kVersion, 10, "base", std::nullopt).intrinsic;
  EXPECT_EQ(factor(intrinsic, "Availability"), (ScoreFactor{"Availability", 22, "wild"}));

  s.species(11);
  const InGameScore none = InGameScoreEngine(s.store).score(kVersion, 11, "base", std::nullopt).intrinsic;
  EXPECT_EQ(factor(none, "Availability"), (ScoreFactor{"Availability", 8, "no known source"}));
  EXPECT_EQ(bestWay(s, 11), Obt::noKnownSource());
  EXPECT_EQ(Obt::noKnownSource().badgeGate, 4);
}

TEST(InGameScoreEvolution, StagesLevelsTradeAndFriendship)
{
  ScoreStore s;
  for (std::int64_t key : {1, 2, 3, 4, 5, 6, 7, 8, 9})
    s.species(key);
  s.way(1, M::wild);                                                  // 23
  s.way(2, M::evolution, {req(K::level, 30)}, 1);                     // 23 - 2 - 2 = 19
  s.way(3, M::evolution, {req(K::level, 30)}, 2);                     // 19 - 2 - 2 = 15
  s.way(4, M::evolution, {req(K::level, 30)}, 3);                     // 15 - 4 = 11, deep chain
  s.way(5, M::evolution, {req(K::trade), req(K::friendship)}, 1);     // 21 - 6 - 2 = 13
  s.way(6, M::evolution, {req(K::friendship), req(K::level, 90)}, 1); // 21 - 4 - 2 = 15 (level capped at 60)
  s.way(7, M::evolution, {req(K::level, -60)}, 1);                    // a negative level earns nothing: 21
  s.way(8, M::evolution, {}, 99);                                     // source without ways: 6, gate 4
  s.way(9, M::evolution, {req(K::badge, 2)}, 5); // inherits the trade of its source: 13 - 2 = 11

  struct Case {
    std::int64_t key;
    double points;
    std::int64_t stages;
    std::int64_t gate;
    bool trade, friendship;
    const char* detail;
    double effort;
    const char* effortDetail;
  };
  const std::vector<Case> cases = {
      {2, 19, 1, 0, false, false, "evolve", 0, "low effort"},
      {3, 15, 2, 0, false, false, "evolve", -1, "2-stage chain"},
      {4, 11, 3, 0, false, false, "evolve", -2, "deep chain"},
      {5, 13, 1, 0, true, true, "evolve (trade)", -6, "trade evo, friendship"},
      {6, 15, 1, 0, false, true, "evolve (friendship)", -2, "friendship"},
      {7, 21, 1, 0, false, false, "evolve", 0, "low effort"},
      {8, 6, 1, 4, false, false, "evolve", 0, "low effort"},
      {9, 11, 2, 2, true, true, "evolve", -7, "trade evo, friendship, 2-stage chain"},
  };
  for (const Case& c : cases) {
    const Obt obt = bestWay(s, c.key);
    EXPECT_DOUBLE_EQ(obt.points, c.points) << c.key;
    EXPECT_EQ(obt.stages, c.stages) << c.key;
    EXPECT_EQ(obt.badgeGate, c.gate) << c.key;
    EXPECT_EQ(obt.trade, c.trade) << c.key;
    EXPECT_EQ(obt.friendship, c.friendship) << c.key;
    EXPECT_FALSE(obt.breed) << c.key;
    EXPECT_EQ(obt.detail, c.detail) << c.key;
    EXPECT_EQ(InGameScoreEngine::effortFactor(obt), (ScoreFactor{"Effort", c.effort, c.effortDetail}))
        << c.key;
  }
}

TEST(InGameScoreEvolution, BreedingSourceAndPostgameCarryThrough)
{
  ScoreStore s;
  s.species(1);
  s.species(2);
  s.way(1, M::breed, {req(K::nationalDex)}); // 13 - 4 = 9, gate 8
  s.way(2, M::evolution, {}, 1);             // 9 - 2 = 7
  const Obt obt = bestWay(s, 2);
  EXPECT_DOUBLE_EQ(obt.points, 7);
  EXPECT_TRUE(obt.breed);
  EXPECT_TRUE(obt.postgame);
  EXPECT_EQ(obt.badgeGate, 8);
  EXPECT_EQ(InGameScoreEngine::effortFactor(obt), (ScoreFactor{"Effort", -6, "breed, postgame"}));
}

TEST(InGameScoreEvolution, LoopGuardAndUnknownSource)
{
  ScoreStore s;
  s.species(1);
  s.species(2);
  s.species(3);
  s.way(1, M::evolution, {}, 2);
  s.way(2, M::evolution, {}, 1);                                // 1 and 2 evolve from each other
  s.way(3, M::evolution, {req(K::badge, 2), req(K::trade)}, 3); // from itself
  const Obt self = bestWay(s, 3);
  EXPECT_EQ(self.detail, "evolve (unknown source)");
  EXPECT_DOUBLE_EQ(self.points, 8);
  EXPECT_EQ(self.badgeGate, 4);
  EXPECT_EQ(self.stages, 1);
  EXPECT_TRUE(self.trade);

  // 1 <- 2 <- 1 (already on the chain): 2 is "unknown source" 8, so 1 scores 8 - 2 = 6 over two stages.
  const Obt loop = bestWay(s, 1);
  EXPECT_EQ(loop.detail, "evolve");
  EXPECT_DOUBLE_EQ(loop.points, 6);
  EXPECT_EQ(loop.stages, 2);
  EXPECT_EQ(loop.badgeGate, 4);

  ScoreStore t;
  t.species(1);
  AcquisitionRow noSource;
  noSource.acqID = 77;
  noSource.method = M::evolution;
  const Obt unknown = InGameScoreEngine(t.store).evaluate(noSource, kVersion, {"1-base"}, 0);
  EXPECT_EQ(unknown.detail, "evolve (unknown source)");
  EXPECT_EQ(unknown.badgeGate, 4);

  // The source form defaults to "base" when the row names none, and a named form is followed.
  t.species(2, 400, {MoveType::normal}, "alola");
  t.way(2, M::wild, {}, std::nullopt, "alola");
  AcquisitionRow formed;
  formed.acqID = 78;
  formed.method = M::evolution;
  formed.sourceSpeciesKey = 2;
  formed.sourceFormKey = "alola";
  EXPECT_DOUBLE_EQ(InGameScoreEngine(t.store).evaluate(formed, kVersion, {"1-base"}, 0).points, 21);
  formed.sourceFormKey.reset();
  EXPECT_DOUBLE_EQ(InGameScoreEngine(t.store).evaluate(formed, kVersion, {"1-base"}, 0).points, 6);
}

TEST(InGameScoreEvolution, DepthBoundStopsLongChains)
{
  // Species 1 is wild; every later species evolves from the one before it.
  ScoreStore s;
  s.species(1);
  s.way(1, M::wild);
  for (std::int64_t key = 2; key <= 12; ++key) {
    s.species(key);
    s.way(key, M::evolution, {}, key - 1);
  }
  s.store->resetCalls();
  const Obt obt = bestWay(s, 12);
  // Five steps are followed; the sixth source counts as "no known source" (6 points, gate 4, no stages).
  EXPECT_EQ(obt.stages, 6);
  EXPECT_EQ(obt.badgeGate, 4);
  EXPECT_DOUBLE_EQ(obt.points, 0); // 6 - 2 × 5 steps, clamped
  EXPECT_LE(s.store->calls("acquisitions"), 8);

  // Within the bound the chain is followed to the wild source: 23 - 2 × 5 = 13 over five evolutions.
  const Obt five = bestWay(s, 6);
  EXPECT_EQ(five.stages, 5);
  EXPECT_DOUBLE_EQ(five.points, 13);
  EXPECT_EQ(five.badgeGate, 0);
}

TEST(InGameScoreStats, BestReachableTotal)
{
  struct Case {
    std::int64_t bst;
    std::vector<std::int64_t> line; // other members' totals; 0 = member without an entry
    double points;
    const char* detail;
  };
  const std::vector<Case> cases = {
      {600, {}, 21, "BST 600"},       {300, {500}, 11, "BST 300 \u2192 500"},
      {500, {300, 0}, 16, "BST 500"}, {180, {}, 0, "BST 180"},
      {100, {}, 0, "BST 100"},        {680, {}, 25, "BST 680"},
      {800, {}, 25, "BST 800"},
  };
  for (const Case& c : cases) {
    ScoreStore s;
    s.species(1, c.bst);
    std::vector<std::int64_t> keys = {1};
    for (std::size_t i = 0; i < c.line.size(); ++i) {
      const auto key = static_cast<std::int64_t>(i) + 2;
      if (c.line[i] != 0)
        s.species(key, c.line[i]);
      keys.push_back(key);
    }
    s.line(keys);
    const InGameScoreEngine engine(s.store);
    const ScoreFactor stats = engine.statsFactor(kVersion, *s.store->entry(kVersion, 1, "base"));
    EXPECT_NEAR(stats.points, c.points, 1e-9) << c.bst;
    EXPECT_EQ(stats.detail, c.detail) << c.bst;
  }
}

TEST(InGameScoreMovepool, BreadthAndDamagingTypes)
{
  auto gameData = std::make_shared<FakeGameDataStore>();
  const std::vector<MoveType> fiveTypes = {MoveType::normal, MoveType::fire, MoveType::water, MoveType::grass,
                                           MoveType::ice};
  for (std::int64_t id = 1; id <= 20; ++id)
    gameData->moves[id] = damagingMove(id, fiveTypes[static_cast<std::size_t>(id % 5)]);
  MoveInfo status = damagingMove(101, MoveType::dark, 0);
  gameData->moves[101] = status;
  MoveInfo overrideStatus = damagingMove(102, MoveType::ghost, 60);
  overrideStatus.damageClassOverride = DamageClass::status;
  gameData->moves[102] = overrideStatus;
  MoveInfo overrideSpecial = damagingMove(103, MoveType::psychic, 0);
  overrideSpecial.damageClassOverride = DamageClass::special;
  gameData->moves[103] = overrideSpecial;

  ScoreStore s;
  s.species(1, 400, {MoveType::rock, MoveType::ground});
  s.moves(1, 20); // moves 1-20: five damaging types
  s.species(2, 400, {MoveType::rock, MoveType::ground});
  s.species(3, 400, {MoveType::rock, MoveType::ground});
  s.moves(3, 3, 101); // status, status by override, special by override
  s.species(4, 400, {MoveType::rock, MoveType::ground});
  s.moves(4, 2, 101); // no damaging move: the entry's types stand in
  s.species(5, 400, {MoveType::rock});
  s.moves(5, 4, 500); // unknown moves are skipped

  struct Case {
    std::int64_t key;
    bool withGameData;
    double points;
    const char* detail;
  };
  const std::vector<Case> cases = {
      {1, true, 25, "5 dmg types \u00b7 20 moves"},
      {1, false, 12 + 5.2, "2 dmg types \u00b7 20 moves"},
      {2, true, 5.2, "2 dmg types \u00b7 0 moves"},
      {3, true, 3 * 0.75 + 2.6, "1 dmg types \u00b7 3 moves"},
      {4, true, 1.5 + 5.2, "2 dmg types \u00b7 2 moves"},
      {5, true, 3 + 2.6, "1 dmg types \u00b7 4 moves"},
  };
  for (const Case& c : cases) {
    const InGameScoreEngine engine(s.store, c.withGameData ? gameData : nullptr);
    const ScoreFactor f = engine.movepoolFactor(kVersion, *s.store->entry(kVersion, c.key, "base"));
    EXPECT_NEAR(f.points, c.points, 1e-9) << c.key;
    EXPECT_EQ(f.detail, c.detail) << c.key;
  }
}

TEST(InGameScoreMatchup, AgainstGymAces)
{
  struct Case {
    const char* name;
    std::vector<MoveType> ours;
    std::vector<std::vector<MoveType>> aces; // one team per ace
    double points;
    const char* detail;
  };
  using T = MoveType;
  const std::vector<Case> cases = {
      {"no roster", {T::water}, {}, 7.5, "no roster data"},
      {"super-effective and resisting", {T::water}, {{T::fire}}, 15, "SE vs 1/1 leaders"},
      {"super-effective, neutral defence", {T::water}, {{T::rock}}, 12.5, "SE vs 1/1 leaders"},
      {"super-effective both ways", {T::dragon}, {{T::dragon}}, 7.5, "SE vs 1/1 leaders"},
      {"neutral, resisting", {T::steel}, {{T::normal}}, 10, "SE vs 0/1 leaders"},
      {"immune attack, immune defence", {T::ground}, {{T::electric, T::flying}}, 5, "SE vs 0/1 leaders"},
      {"neutral both ways", {T::normal}, {{T::water}}, 7.5, "SE vs 0/1 leaders"},
      {"resisted, neutral defence", {T::normal}, {{T::rock}}, 5, "SE vs 0/1 leaders"},
      {"resisted and weak", {T::fire}, {{T::water}}, 0, "SE vs 0/1 leaders"},
      {"resisted but resisting", {T::water}, {{T::water}}, 7.5, "SE vs 0/1 leaders"},
      {"neutral, weak", {T::normal}, {{T::fighting}}, 2.5, "SE vs 0/1 leaders"},
      {"best of our two types", {T::normal, T::water}, {{T::rock, T::ground}}, 12.5, "SE vs 1/1 leaders"},
      {"average of two teams", {T::water}, {{T::fire}, {T::water}}, 11.25, "SE vs 1/2 leaders"},
  };
  for (const Case& c : cases) {
    ScoreStore s;
    s.species(1, 400, c.ours);
    std::int64_t aceKey = 100;
    for (const auto& aceTypes : c.aces) {
      s.species(aceKey, 400, aceTypes);
      s.gym({{aceKey, 20}});
      ++aceKey;
    }
    const ScoreFactor f =
        InGameScoreEngine(s.store).matchupFactor(kVersion, *s.store->entry(kVersion, 1, "base"));
    EXPECT_NEAR(f.points, c.points, 1e-9) << c.name;
    EXPECT_EQ(f.detail, c.detail) << c.name;
  }
}

TEST(InGameScoreMatchup, AceChoiceSkippedTeamsAndChart)
{
  ScoreStore s;
  s.species(1, 400, {MoveType::water});
  s.species(10, 400, {MoveType::fire});
  s.species(11, 400, {MoveType::grass});
  s.species(12, 400, {});
  s.gym({{11, 30}, {10, 40}, {11, 40}}); // the first of the highest level is the ace: fire
  s.gym({});                             // no members
  s.gym({{99, 50}});                     // ace without an entry
  s.gym({{12, 50}});                     // ace without types
  const DozoduzEntry entry = *s.store->entry(kVersion, 1, "base");
  EXPECT_EQ(InGameScoreEngine(s.store).matchupFactor(kVersion, entry),
            (ScoreFactor{"Matchup", 15, "SE vs 1/1 leaders"}));

  // Only skipped teams, or a species without types: neutral.
  ScoreStore t;
  t.species(1, 400, {MoveType::water});
  t.species(2, 400, {});
  t.species(10, 400, {MoveType::fire});
  t.gym({{99, 50}});
  EXPECT_EQ(InGameScoreEngine(t.store).matchupFactor(kVersion, *t.store->entry(kVersion, 1, "base")),
            (ScoreFactor{"Matchup", 7.5, "no roster data"}));
  t.gym({{10, 50}});
  EXPECT_EQ(InGameScoreEngine(t.store).matchupFactor(kVersion, *t.store->entry(kVersion, 2, "base")),
            (ScoreFactor{"Matchup", 7.5, "no roster data"}));

  // With a game-data store the generation's chart decides: here water does nothing to fire.
  auto gameData = std::make_shared<FakeGameDataStore>();
  MechanicsProfile profile;
  profile.generation = 3;
  profile.typeChartID = "odd";
  gameData->mechanicsProfiles[3] = profile;
  gameData->typeCharts["odd"] = {TypeMatchup{MoveType::water, MoveType::fire, 0.0}};
  EXPECT_EQ(
      InGameScoreEngine(t.store, gameData).matchupFactor(kVersion, *t.store->entry(kVersion, 1, "base")),
      (ScoreFactor{"Matchup", 5, "SE vs 0/1 leaders"}));
  // A game-data store without a profile for the generation falls back to the built-in chart.
  EXPECT_EQ(InGameScoreEngine(t.store, std::make_shared<FakeGameDataStore>())
                .matchupFactor(kVersion, *t.store->entry(kVersion, 1, "base")),
            (ScoreFactor{"Matchup", 15, "SE vs 1/1 leaders"}));
}

TEST(InGameScoreGrade, Boundaries)
{
  struct Case {
    std::int64_t total;
    const char* letter;
    std::int64_t numeric;
    const char* label;
  };
  const std::vector<Case> cases = {
      {150, "S", 100, "Excellent"}, {100, "S", 100, "Excellent"}, {90, "S", 90, "Excellent"},
      {89, "A", 89, "Great"},       {80, "A", 80, "Great"},       {79, "B", 79, "Good"},
      {70, "B", 70, "Good"},        {69, "C", 69, "Decent"},      {58, "C", 58, "Decent"},
      {57, "D", 57, "Niche"},       {45, "D", 45, "Niche"},       {44, "E", 44, "Weak"},
      {30, "E", 30, "Weak"},        {29, "F", 29, "Poor"},        {1, "F", 1, "Poor"},
      {0, "F", 0, "Poor"},          {-5, "F", 0, "Poor"},
  };
  const std::vector<ScoreFactor> factors = {{"Stats", 1.5, "x"}};
  for (const Case& c : cases) {
    EXPECT_EQ(InGameScoreEngine::grade(c.total, factors),
              (InGameScore{c.letter, c.numeric, c.label, factors}))
        << c.total;
  }
}

TEST(InGameScoreTotal, FactorsCombineIntoTheGrade)
{
  // Stats 21 (600), Availability 23 (wild), Movepool 25, Matchup 7.5: 76.5 / 84 × 100 = 91.07 → 91 "S".
  auto gameData = std::make_shared<FakeGameDataStore>();
  const std::vector<MoveType> fiveTypes = {MoveType::normal, MoveType::fire, MoveType::water, MoveType::grass,
                                           MoveType::ice};
  for (std::int64_t id = 1; id <= 20; ++id)
    gameData->moves[id] = damagingMove(id, fiveTypes[static_cast<std::size_t>(id % 5)]);
  ScoreStore s;
  s.species(1, 600);
  s.moves(1, 20);
  s.way(1, M::wild);
  const InGameScoreEngine engine(s.store, gameData);
  const InGameScore wild = engine.score(kVersion, 1, "base", std::nullopt).intrinsic;
  EXPECT_EQ(wild.letter, "S");
  EXPECT_EQ(wild.numeric, 91);
  ASSERT_EQ(wild.factors.size(), 5u);
  EXPECT_EQ(wild.factors[0].name, "Availability");
  EXPECT_EQ(wild.factors[1].name, "Stats");
  EXPECT_EQ(wild.factors[2].name, "Movepool");
  EXPECT_EQ(wild.factors[3].name, "Matchup");
  EXPECT_EQ(wild.factors[4].name, "Effort");

  // A trade requirement: Availability 17 and Effort −4: 70.5 / 84 × 100 − 4 = 79.93 → 80 "A".
  s.store->requirementLists[1] = {req(K::trade)};
  const InGameScore traded = engine.score(kVersion, 1, "base", std::nullopt).intrinsic;
  EXPECT_EQ(traded.letter, "A");
  EXPECT_EQ(traded.numeric, 80);

  // Every factor at its best passes 100 before Effort: capped at 100, then Effort applies.
  Obt perfect;
  perfect.points = 25;
  perfect.trade = true;
  s.species(2, 700, {MoveType::water});
  s.moves(2, 20);
  s.species(50, 400, {MoveType::fire});
  s.gym({{50, 10}});
  const InGameScore capped = engine.intrinsicScore(kVersion, *s.store->entry(kVersion, 2, "base"), perfect);
  EXPECT_EQ(capped.numeric, 96);
  EXPECT_EQ(capped.letter, "S");
}

TEST(InGameScoreTotal, NaNAndNegativeZeroPointsClampToZero)
{
  ScoreStore s;
  const DozoduzEntry& entry = s.species(1, 400);
  const InGameScoreEngine engine(s.store);
  for (double points : {std::nan(""), -0.0, -3.0}) {
    Obt obt;
    obt.points = points;
    const InGameScore score = engine.intrinsicScore(kVersion, entry, obt);
    const ScoreFactor& availability = factor(score, "Availability");
    EXPECT_EQ(availability.points, 0.0) << points;
    EXPECT_FALSE(std::signbit(availability.points)) << points;
    // Stats 11, Movepool 2.6, Matchup 7.5: 21.1 / 84 × 100 = 25.1 → 25.
    EXPECT_EQ(score.numeric, 25) << points;
  }
}

TEST(InGameScoreOverlay, OnlyForASaveOfTheSameVersion)
{
  ScoreStore s;
  s.species(1);
  s.way(1, M::wild);
  const InGameScoreEngine engine(s.store);
  EXPECT_TRUE(engine.score(kVersion, 1, "base", gen3State(0)).saveAdjusted.has_value());
  EXPECT_FALSE(engine.score(kVersion, 1, "base", gen3State(0, GameVersion::ruby)).saveAdjusted.has_value());
  EXPECT_FALSE(engine.score(kVersion, 1, "base", std::nullopt).saveAdjusted.has_value());
}

TEST(InGameScoreOverlay, OwnershipAvailabilityAndPayoff)
{
  // Species 1 (BST 300) evolves into 2 (BST 450, +150) and 3 (BST 380, +80). Species 4 stands alone.
  ScoreStore s;
  s.species(1, 300);
  s.species(2, 450);
  s.species(4, 300);
  s.line({1, 2});
  s.species(3, 380);
  s.species(5, 300);
  s.line({5, 3});
  const InGameScoreEngine engine(s.store);

  Obt postgame;
  postgame.points = 9;
  postgame.badgeGate = 8;
  postgame.postgame = true;
  Obt early;
  early.points = 20;
  early.badgeGate = 3;

  struct Case {
    const char* name;
    std::int64_t key;
    Obt obt;
    std::int64_t badges;
    bool nationalDex;
    std::vector<std::int64_t> owned, caught;
    ScoreFactor ownership, availability, payoff;
    std::int64_t numeric;
  };
  const std::vector<Case> cases = {
      {"postgame locked",
       4,
       postgame,
       8,
       false,
       {},
       {},
       {"Ownership", 0, "not yet owned"},
       {"Availability", -12, "postgame: locked"},
       {"Evolution Payoff", 0, "no evolution payoff"},
       38},
      {"postgame open",
       4,
       postgame,
       8,
       true,
       {},
       {},
       {"Ownership", 0, "not yet owned"},
       {"Availability", 4, "obtainable now"},
       {"Evolution Payoff", 0, "no evolution payoff"},
       54},
      {"postgame open, too few badges",
       4,
       postgame,
       7,
       true,
       {},
       {},
       {"Ownership", 0, "not yet owned"},
       {"Availability", -8, "needs more badges"},
       {"Evolution Payoff", 0, "no evolution payoff"},
       42},
      {"obtainable now",
       4,
       early,
       3,
       false,
       {},
       {},
       {"Ownership", 0, "not yet owned"},
       {"Availability", 4, "obtainable now"},
       {"Evolution Payoff", 0, "no evolution payoff"},
       54},
      {"caught",
       4,
       early,
       2,
       false,
       {},
       {4},
       {"Ownership", 2, "caught"},
       {"Availability", -8, "needs more badges"},
       {"Evolution Payoff", 0, "no evolution payoff"},
       44},
      {"owned",
       4,
       postgame,
       0,
       false,
       {4},
       {4},
       {"Ownership", 6, "in your party/PC"},
       {"Availability", 0, "already obtained"},
       {"Evolution Payoff", 0, "no evolution payoff"},
       56},
      {"big payoff, no badges",
       1,
       early,
       0,
       false,
       {},
       {},
       {"Ownership", 0, "not yet owned"},
       {"Availability", -8, "needs more badges"},
       {"Evolution Payoff", -5, "evolves to 450 BST"},
       37},
      {"big payoff, eight badges",
       1,
       early,
       8,
       false,
       {},
       {},
       {"Ownership", 0, "not yet owned"},
       {"Availability", 4, "obtainable now"},
       {"Evolution Payoff", 5, "evolves to 450 BST"},
       59},
      {"big payoff, three badges",
       1,
       early,
       3,
       false,
       {},
       {},
       {"Ownership", 0, "not yet owned"},
       {"Availability", 4, "obtainable now"},
       {"Evolution Payoff", -1.25, "evolves to 450 BST"},
       53},
      {"big payoff, sixteen badges stays at the eight-badge value",
       1,
       early,
       16,
       false,
       {},
       {},
       {"Ownership", 0, "not yet owned"},
       {"Availability", 4, "obtainable now"},
       {"Evolution Payoff", 5, "evolves to 450 BST"},
       59},
      {"small payoff",
       5,
       early,
       8,
       false,
       {},
       {},
       {"Ownership", 0, "not yet owned"},
       {"Availability", 4, "obtainable now"},
       {"Evolution Payoff", 0, "evolves to 380 BST"},
       54},
  };
  for (const Case& c : cases) {
    SaveState state = gen3State(c.badges);
    state.nationalDexUnlocked = c.nationalDex;
    state.ownedSpecies = {c.owned.begin(), c.owned.end()};
    for (std::int64_t key : c.owned)
      state.ownedCounts[key] = 1;
    state.caughtSpecies = {c.caught.begin(), c.caught.end()};
    const InGameScore overlay =
        engine.overlayScore(kVersion, *s.store->entry(kVersion, c.key, "base"), 50, c.obt, state);
    ASSERT_EQ(overlay.factors.size(), 3u) << c.name;
    EXPECT_EQ(overlay.factors[0], c.ownership) << c.name;
    EXPECT_EQ(overlay.factors[1], c.availability) << c.name;
    EXPECT_EQ(overlay.factors[2], c.payoff) << c.name;
    EXPECT_EQ(overlay.numeric, c.numeric) << c.name;
  }
}

TEST(InGameScoreOverlay, OwningTheBestFormNeverLowersTheScore)
{
  // 1 (BST 300) evolves into 2 (BST 546): owning 2 lifts 1 to 546 / 12 + 38 = 83.5, rounded away to 84.
  ScoreStore s;
  s.species(1, 300);
  s.species(2, 546);
  s.species(3, 700);
  s.species(4, 300);
  s.line({1, 2});
  s.line({4, 3}); // 700 / 12 + 38 passes 90: held at 90
  const InGameScoreEngine engine(s.store);
  Obt obt;
  obt.points = 20;

  struct Case {
    std::int64_t key;
    std::int64_t ownedKey;
    std::int64_t intrinsic;
    std::int64_t numeric;
    double ownership;
    std::int64_t best;
  };
  const std::vector<Case> cases = {
      {1, 2, 40, 84, 43.5, 546}, {1, 2, 83, 84, 0.5, 546}, {1, 2, 84, 84, 0, 546},
      {1, 2, 97, 97, 0, 546},    {4, 3, 10, 90, 80, 700},  {4, 3, 95, 95, 0, 700},
  };
  for (const Case& c : cases) {
    SaveState state = gen3State(0);
    state.ownedSpecies = {c.ownedKey};
    state.ownedCounts = {{c.ownedKey, 1}};
    const InGameScore overlay =
        engine.overlayScore(kVersion, *s.store->entry(kVersion, c.key, "base"), c.intrinsic, obt, state);
    EXPECT_EQ(overlay.numeric, c.numeric) << c.intrinsic;
    EXPECT_GE(overlay.numeric, c.intrinsic);
    ASSERT_EQ(overlay.factors.size(), 3u);
    EXPECT_EQ(overlay.factors[0], (ScoreFactor{"Ownership", c.ownership,
                                               "evolved form (" + std::to_string(c.best) + " BST) in hand"}))
        << c.intrinsic;
    EXPECT_EQ(overlay.factors[1], (ScoreFactor{"Availability", 0, "already obtained"}));
    EXPECT_EQ(overlay.factors[2], (ScoreFactor{"Evolution Payoff", 0, "payoff realized"}));
  }

  // Owning only the species itself (not its best form) is the ordinary ownership bonus.
  SaveState own1 = gen3State(0);
  own1.ownedSpecies = {1};
  own1.ownedCounts = {{1, 1}};
  EXPECT_EQ(engine.overlayScore(kVersion, *s.store->entry(kVersion, 1, "base"), 40, obt, own1).factors[0],
            (ScoreFactor{"Ownership", 6, "in your party/PC"}));
  // The best form of the line is never "owned best" for itself: no gain, no lift.
  SaveState own2 = gen3State(0);
  own2.ownedSpecies = {2};
  own2.ownedCounts = {{2, 1}};
  EXPECT_EQ(engine.overlayScore(kVersion, *s.store->entry(kVersion, 2, "base"), 40, obt, own2).numeric, 46);
}

TEST(InGameScoreOverlay, NegativeValueIsZeroAndF)
{
  ScoreStore s;
  s.species(1, 300);
  s.species(2, 500);
  s.line({1, 2});
  Obt postgame;
  postgame.postgame = true;
  postgame.badgeGate = 8;
  const InGameScore overlay = InGameScoreEngine(s.store).overlayScore(
      kVersion, *s.store->entry(kVersion, 1, "base"), 10, postgame, gen3State(0));
  // 10 − 12 − 5 = −7
  EXPECT_EQ(overlay.numeric, 0);
  EXPECT_EQ(overlay.letter, "F");
  EXPECT_EQ(overlay.label, "Poor");
}

TEST(InGameScoreOverlay, ScoreUsesTheBestWayAgainstTheSave)
{
  // Through score(): the only way needs the National Pokédex, which the save has not unlocked.
  ScoreStore s;
  s.species(1, 400);
  s.way(1, M::wild, {req(K::nationalDex)});
  const InGameScoreEngine engine(s.store);
  const ScoreResult locked = engine.score(kVersion, 1, "base", gen3State(8));
  ASSERT_TRUE(locked.saveAdjusted.has_value());
  EXPECT_EQ(locked.saveAdjusted->factors[1], (ScoreFactor{"Availability", -12, "postgame: locked"}));
  EXPECT_EQ(locked.saveAdjusted->numeric, locked.intrinsic.numeric - 12);

  SaveState open = gen3State(8);
  open.nationalDexUnlocked = true;
  const ScoreResult unlocked = engine.score(kVersion, 1, "base", open);
  EXPECT_EQ(unlocked.saveAdjusted->numeric, unlocked.intrinsic.numeric + 4);
}

} // namespace
