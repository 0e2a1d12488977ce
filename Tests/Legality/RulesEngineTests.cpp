#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "QuarnKit/Legality/RulesEngine.h"
#include "Support/FakeGameDataStore.h"

namespace quarn {
namespace {

using test::FakeGameDataStore;

SpeciesInfo rulesSpecies(std::int64_t id, std::int64_t nationalDex, std::string name,
                        std::vector<std::int64_t> eggGroups)
{
  SpeciesInfo info;
  info.internalID = id;
  info.nationalDex = nationalDex;
  info.name = std::move(name);
  info.eggGroups = std::move(eggGroups);
  info.abilityIDs = {id + 100};
  return info;
}

MoveInfo rulesMove(std::int64_t id, std::string name, MoveType type = MoveType::normal,
                  std::int64_t power = 40, std::optional<DamageClass> override = std::nullopt)
{
  MoveInfo move;
  move.id = id;
  move.name = std::move(name);
  move.type = type;
  move.power = power;
  move.damageClassOverride = override;
  return move;
}

std::vector<std::int64_t> ids(const std::vector<MoveInfo>& moves)
{
  std::vector<std::int64_t> result;
  for (const MoveInfo& m : moves)
    result.push_back(m.id);
  return result;
}

std::vector<std::string> names(const std::vector<MoveInfo>& moves)
{
  std::vector<std::string> result;
  for (const MoveInfo& m : moves)
    result.push_back(m.name);
  return result;
}

// A line 1 → 2 → 3 where each stage has its own source, a breedless legendary 10, and a line 20 → 21 whose
// base the store does not know.
class RulesEngineTest : public ::testing::Test {
protected:
  RulesEngineTest()
  {
    store->addSpecies(rulesSpecies(1, 1, "Base", {1, 5}));
    store->addSpecies(rulesSpecies(2, 2, "Middle", {1, 5}));
    store->addSpecies(rulesSpecies(3, 3, "Top", {1, 5}));
    store->addSpecies(rulesSpecies(10, 10, "Legend", {15}));
    store->addSpecies(rulesSpecies(21, 21, "Orphan", {5}));
    store->evolutionEdgeList = {{1, 2}, {2, 3}, {20, 21}};

    for (const MoveInfo& m :
         {rulesMove(1, "Tackle"), rulesMove(2, "Ember", MoveType::fire),
          rulesMove(3, "Growl", MoveType::normal, 0), rulesMove(4, "Zap Cannon", MoveType::electric),
          rulesMove(5, "aerial", MoveType::flying), rulesMove(6, "\xC3\x89lan"),
          rulesMove(7, "Surf", MoveType::water)})
      store->moves[m.id] = m;

    const auto E = GameVariant::emerald;
    store->levelUpMoveLists[{1, E}] = {{1, 1}};
    store->levelUpMoveLists[{2, E}] = {{10, 3}, {12, 1}}; // Tackle again: listed once
    store->levelUpMoveLists[{3, E}] = {{30, 99}, {1, 0}}; // unknown move and empty slot are dropped
    store->machineMoveLists[{2, E}] = {2};
    store->tutorMoveLists[{1, E}] = {4};
    store->specialMoveLists[{3, E}] = {5};
    store->eggMoveLists[1] = {6};

    store->levelUpMoveLists[{10, E}] = {{1, 1}};
    store->eggMoveLists[10] = {7};
    store->levelUpMoveLists[{21, E}] = {{1, 3}};
    store->levelUpMoveLists[{20, E}] = {{1, 2}};
    store->eggMoveLists[20] = {7};
    store->eggMoveLists[21] = {6};
  }

  std::shared_ptr<FakeGameDataStore> store = std::make_shared<FakeGameDataStore>();
  RulesEngine engine{store};
};

TEST_F(RulesEngineTest, MoveZeroIsAlwaysLegal)
{
  for (const std::int64_t species : {1, 3, 10, 9999}) {
    EXPECT_TRUE(engine.isMoveLegal(0, species, GameVersion::emerald)) << species;
    EXPECT_TRUE(engine.isMoveLegal(0, species, GameVersion::diamond)) << species;
    EXPECT_TRUE(engine.isMoveLegal(0, species, GameVariant::fireRedLeafGreen)) << species;
  }
  EXPECT_FALSE(engine.isMoveLegal(1, 9999, GameVersion::emerald));
  EXPECT_FALSE(engine.isMoveLegal(99, 3, GameVersion::emerald)); // in a learnset but unknown to the store
  EXPECT_TRUE(engine.isMoveLegal(6, 3, GameVersion::emerald));
  EXPECT_FALSE(engine.isMoveLegal(7, 3, GameVariant::emerald));
}

TEST_F(RulesEngineTest, EvolvedSpeciesInheritsEveryPreEvolutionSource)
{
  struct Case {
    std::int64_t species;
    std::vector<std::int64_t> expected;
  };
  const std::vector<Case> cases = {
      {1, {1, 4, 6}},          // Tackle, Zap Cannon (tutor), Élan (egg)
      {2, {1, 2, 3, 4, 6}},    // + Ember (machine), Growl (level-up)
      {3, {1, 2, 3, 4, 5, 6}}, // + aerial (special)
  };
  for (const Case& c : cases) {
    auto expected = c.expected;
    auto byVersion = ids(engine.legalMoves(c.species, GameVersion::emerald));
    auto byFamily = ids(engine.legalMoves(c.species, GameVariant::emerald));
    std::sort(byVersion.begin(), byVersion.end());
    std::sort(byFamily.begin(), byFamily.end());
    EXPECT_EQ(byVersion, expected) << "species " << c.species;
    EXPECT_EQ(byFamily, expected) << "species " << c.species;
  }
  EXPECT_TRUE(engine.legalMoves(9999, GameVersion::emerald).empty());
}

TEST_F(RulesEngineTest, UndiscoveredEggGroupAndUnknownSpeciesGetNoEggMoves)
{
  // Legend is in group 15: its egg move Surf is not learnable, its level-up move still is.
  EXPECT_EQ(ids(engine.legalMoves(10, GameVersion::emerald)), (std::vector<std::int64_t>{1}));
  EXPECT_EQ(ids(engine.legalMoves(10, GameVariant::emerald)), (std::vector<std::int64_t>{1}));
  // Orphan's base (20) is unknown to the store: its level-up move Ember counts, its egg move Surf does not.
  EXPECT_EQ(ids(engine.legalMoves(21, GameVersion::emerald)), (std::vector<std::int64_t>{2, 3, 6}));
  EXPECT_EQ(ids(engine.legalMoves(21, GameVariant::emerald)), (std::vector<std::int64_t>{2, 3, 6}));
}

TEST_F(RulesEngineTest, OnlyGenerationThreeVersionsGatherMachineAndTutorMoves)
{
  for (const GameVariant v : allGameVariants) {
    store->machineMoveLists[{1, v}] = {2};
    store->tutorMoveLists[{1, v}] = {4};
  }
  for (const GameVersion version : allGameVersions) {
    store->versionLevelUpMoveLists[{1, version}] = {{1, 1}};
    store->versionSpecialMoveLists[{1, version}] = {5};
    store->resetCalls();
    auto got = ids(engine.legalMoves(1, version));
    std::sort(got.begin(), got.end());
    const auto expected = generation(version) == 3 ? std::vector<std::int64_t>{1, 2, 4, 5, 6}
                                                   : std::vector<std::int64_t>{1, 5, 6};
    EXPECT_EQ(got, expected) << rawValue(version);
    if (generation(version) != 3) {
      EXPECT_EQ(store->calls("machineMoves"), 0) << rawValue(version);
      EXPECT_EQ(store->calls("tutorMoves"), 0) << rawValue(version);
    }
  }
}

TEST_F(RulesEngineTest, LegalMovesAreSortedByNameInCodePointOrder)
{
  store->machineMoveLists[{3, GameVariant::emerald}] = {1, 6}; // duplicates of other sources
  const std::vector<std::string> expected = {"Ember",      "Growl",  "Tackle",
                                             "Zap Cannon", "aerial", "\xC3\x89lan"};
  EXPECT_EQ(names(engine.legalMoves(3, GameVersion::emerald)), expected);
  EXPECT_EQ(names(engine.legalMoves(3, GameVariant::emerald)), expected);
}

TEST_F(RulesEngineTest, LineageWalkEndsOnCyclicEdges)
{
  store->evolutionEdgeList = {{1, 2}, {2, 1}, {2, 3}, {3, 2}};
  auto got = ids(engine.legalMoves(3, GameVersion::emerald));
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<std::int64_t>{1, 2, 3, 4, 5, 6}));
}

TEST_F(RulesEngineTest, ObtainableSpeciesSpreadsThroughEvolutionBothWays)
{
  const auto E = GameVariant::emerald;
  store->addSpecies(rulesSpecies(50, 50, "Loner", {1}));
  store->evolutionEdgeList.push_back({60, 61});

  // Nothing wild or one-off: nothing at all, edges notwithstanding.
  EXPECT_TRUE(engine.obtainableSpecies(E).empty());

  store->wildSpeciesSets[E] = {2};
  EXPECT_EQ(engine.obtainableSpecies(E), (std::set<std::int64_t>{1, 2, 3}));
  EXPECT_TRUE(engine.isObtainable(1, E));
  EXPECT_FALSE(engine.isObtainable(50, E));
  EXPECT_TRUE(engine.obtainableSpecies(GameVariant::fireRedLeafGreen).empty());

  store->staticSpeciesSets[E] = {61, 10};
  EXPECT_EQ(engine.obtainableSpecies(E), (std::set<std::int64_t>{1, 2, 3, 10, 60, 61}));

  store->evolutionEdgeList.push_back({3, 1}); // a cycle still ends
  EXPECT_EQ(engine.obtainableSpecies(E), (std::set<std::int64_t>{1, 2, 3, 10, 60, 61}));
}

TEST(RulesEngineCategory, OverrideThenPowerThenType)
{
  struct Case {
    MoveInfo move;
    DamageClass expected;
  };
  const std::vector<Case> cases = {
      {rulesMove(1, "Fire", MoveType::fire, 90), DamageClass::special},
      {rulesMove(2, "Quiet", MoveType::normal, 0), DamageClass::status},
      {rulesMove(3, "Hit", MoveType::normal, 40), DamageClass::physical},
      {rulesMove(4, "Iron", MoveType::steel, 50), DamageClass::physical},
      {rulesMove(5, "Night", MoveType::dark, 60), DamageClass::special},
      {rulesMove(6, "Curse", MoveType::mystery, 10), DamageClass::special},
      {rulesMove(7, "Fire", MoveType::fire, 90, DamageClass::physical), DamageClass::physical},
      {rulesMove(8, "Hit", MoveType::normal, 100, DamageClass::status), DamageClass::status},
      {rulesMove(9, "Quiet", MoveType::normal, 0, DamageClass::special), DamageClass::special},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RulesEngine::category(c.move), c.expected) << c.move.id;
}

TEST_F(RulesEngineTest, SpeciesListsAbilitiesAndPassThroughs)
{
  const auto E = GameVariant::emerald;
  store->allSpeciesLists[E] = {rulesSpecies(5, 3, "C1", {1}), rulesSpecies(6, 0, "Zero", {1}),
                               rulesSpecies(7, 1, "A", {1}), rulesSpecies(8, 3, "C2", {1}),
                               rulesSpecies(9, -1, "Neg", {1})};
  std::vector<std::int64_t> order;
  for (const SpeciesInfo& s : engine.availableSpecies(E))
    order.push_back(s.internalID);
  EXPECT_EQ(order, (std::vector<std::int64_t>{7, 5, 8}));

  EXPECT_EQ(engine.abilities(2), (std::vector<std::int64_t>{102}));
  EXPECT_TRUE(engine.abilities(9999).empty());
  EXPECT_EQ(RulesEngine::availableBallIDs(),
            (std::vector<std::int64_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));

  store->regionalDexSets[E] = {1, 3};
  store->availableItems[E] = {13, 4};
  EXPECT_EQ(engine.regionalDex(E), (std::set<std::int64_t>{1, 3}));
  EXPECT_EQ(engine.availableItemIDs(E), (std::vector<std::int64_t>{13, 4}));
}

} // namespace
} // namespace quarn
