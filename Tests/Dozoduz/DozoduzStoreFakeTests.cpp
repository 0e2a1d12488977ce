#include <gtest/gtest.h>

#include "Support/FakeDozoduzStore.h"
#include "Support/FakeGameDataStore.h"

namespace quarn::test {
namespace {

// The fakes stand in for the stores in engine tests; these check the interface defaults they rely on.
TEST(DozoduzStoreFake, AnswersFromItsTablesAndCountsCalls)
{
  FakeDozoduzStore fake;
  DozoduzEntry entry;
  entry.version = GameVersion::emerald;
  entry.speciesKey = 252;
  entry.name = "Treecko";
  fake.addEntry(entry);
  fake.trainerLists[GameVersion::emerald] = {TrainerInfo(7, "Lass", "Tiana", 3, false, {})};

  const DozoduzStore& store = fake;
  EXPECT_EQ(store.entry(GameVersion::emerald, 252, "base"), entry);
  EXPECT_EQ(store.entry(GameVersion::ruby, 252, "base"), std::nullopt);
  EXPECT_TRUE(store.hasTrainers(GameVersion::emerald)); // default: asks trainers()
  EXPECT_FALSE(store.hasTrainers(GameVersion::ruby));
  EXPECT_FALSE(store.hasItems(GameVersion::ruby));
  EXPECT_EQ(store.trainer(7, GameVersion::emerald)->displayName(), "Lass Tiana");
  EXPECT_EQ(fake.calls("entry"), 2);
  EXPECT_EQ(fake.calls("trainers"), 2);
  EXPECT_EQ(fake.calls("levelUpMoves"), 0);
  fake.hasTrainersResult = false;
  EXPECT_FALSE(store.hasTrainers(GameVersion::emerald));
  fake.resetCalls();
  EXPECT_EQ(fake.totalCalls(), 0);
}

TEST(DozoduzStoreFake, GameDataFakeFallsBackToInterfaceDefaults)
{
  FakeGameDataStore fake;
  SpeciesInfo treecko;
  treecko.internalID = 277;
  treecko.name = "Treecko";
  fake.addSpecies(treecko);
  fake.levelUpMoveLists[{277, GameVariant::emerald}] = {LevelUpMove{1, 1}, LevelUpMove{6, 43}};

  const GameDataStore& store = fake;
  EXPECT_EQ(store.species(277, GameVersion::emerald)->name, "Treecko");
  EXPECT_EQ(store.allSpecies(GameVariant::emerald).size(), 1u);
  EXPECT_EQ(store.levelUpMoves(277, GameVersion::emerald).size(), 2u); // by family through the default
  EXPECT_TRUE(store.levelUpMoves(277, GameVersion::diamond).empty());
  EXPECT_EQ(fake.calls("species"), 1);
  EXPECT_GE(fake.calls("levelUpMoves"), 1);
}

} // namespace
} // namespace quarn::test
