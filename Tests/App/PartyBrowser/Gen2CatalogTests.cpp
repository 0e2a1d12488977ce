#include <gtest/gtest.h>

#include "App/PartyBrowser/BrowserTestSupport.h"
#include "OstrelTolv/PartyBrowser/Gen2Catalogs.h"

using namespace ostrel;
using quarn::GameVersion;

namespace {

quarn::TolvListItem row(std::int64_t species, const char* form, const char* name)
{
  quarn::TolvListItem item;
  item.speciesKey = species;
  item.nationalDex = species;
  item.formKey = form;
  item.name = name;
  return item;
}

quarn::ItemSummary item(std::int64_t id, const char* name, const char* pocket)
{
  return quarn::ItemSummary{id, name, 0, false, pocket};
}

} // namespace

class Gen2Catalogs : public BrowserFixture {};

TEST_F(Gen2Catalogs, SpeciesOneRowEachBasePreferredCachedPerVersion)
{
  store->speciesLists[GameVersion::crystal] = {row(201, "a", "Unown A"),   row(201, "b", "Unown B"),
                                               row(25, "base", "Pikachu"), row(172, "spiky", "Pichu Spiky"),
                                               row(26, "x", "Raichu X"),   row(26, "base", "Raichu Base")};
  store->addEntry(g45::entry(GameVersion::crystal, 201, "base", "Unown", g45::pikachuBase, 0, 255));
  const auto rows = Gen2SpeciesCatalog::pickerOptions(GameVersion::crystal);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].name, "Unown");
  EXPECT_EQ(rows[0].formKey, "base");
  EXPECT_EQ(rows[1].name, "Pikachu");
  EXPECT_EQ(rows[2].formKey, "spiky") << "a species listed once keeps its row";
  EXPECT_EQ(rows[3].name, "Raichu Base") << "no base entry: the base row unchanged";

  store->speciesLists[GameVersion::crystal].clear();
  EXPECT_EQ(Gen2SpeciesCatalog::pickerOptions(GameVersion::crystal).size(), 4u) << "served from the cache";
  EXPECT_TRUE(Gen2SpeciesCatalog::pickerOptions(GameVersion::gold).empty()) << "another version reads afresh";
}

TEST_F(Gen2Catalogs, ItemsSortedAndNamed)
{
  store->itemLists[GameVersion::silver] = {
      item(4, "Poké Ball", "Poké Balls"), item(82, "King's Rock", "Items"),  item(7, "Bicycle", "Key Items"),
      item(191, "TM01", "TMs & HMs"),     item(158, "Flower Mail", "Items"), item(30, "Antidote", "Items"),
      item(162, "Portraitmail", "Items")};
  const auto all = Gen2ItemCatalog::options(GameVersion::silver);
  ASSERT_EQ(all.size(), 7u);
  EXPECT_EQ(all.front().name, QStringLiteral("Antidote"));
  EXPECT_EQ(Gen2ItemCatalog::name(0, GameVersion::silver), QStringLiteral("None"));
  EXPECT_EQ(Gen2ItemCatalog::name(82, GameVersion::silver), QStringLiteral("King's Rock"));
  EXPECT_EQ(Gen2ItemCatalog::name(999, GameVersion::silver), QStringLiteral("Item #999"));

  store->itemLists[GameVersion::silver].clear();
  EXPECT_EQ(Gen2ItemCatalog::options(GameVersion::silver).size(), 7u) << "served from the cache";
  EXPECT_TRUE(Gen2ItemCatalog::options(GameVersion::gold).empty());
  store->itemLists[GameVersion::gold] = {item(4, "Poké Ball", "ball")};
  EXPECT_TRUE(Gen2ItemCatalog::options(GameVersion::gold).empty()) << "an empty list is cached too";
}

TEST_F(Gen2Catalogs, MovesOfTheSpeciesOnlyWithEggAndTutorMoves)
{
  using SpeciesRef = quarn::test::FakeDozoduzStore::SpeciesRef;
  quarn::LevelUpMove levelUp;
  levelUp.moveID = g45::thunderShock;
  store->levelUpMoveLists[SpeciesRef{GameVersion::gold, g45::raichu, "base"}] = {levelUp};
  levelUp.moveID = g45::thunderbolt; // only the pre-evolution
  store->levelUpMoveLists[SpeciesRef{GameVersion::gold, g45::pikachu, "base"}] = {levelUp};
  store->eggMoveLists[SpeciesRef{GameVersion::gold, g45::raichu, "base"}] = {g45::quickAttack};
  store->tutorMoveLists[SpeciesRef{GameVersion::gold, g45::raichu, "base"}] = {g45::growl};
  std::vector<std::int64_t> ids;
  for (const auto& choice : Gen2MoveCatalog::options(g45::raichu, GameVersion::gold, {0, 0, 0, 0}))
    ids.push_back(choice.id);
  EXPECT_EQ(ids, (std::vector<std::int64_t>{g45::growl, g45::thunderShock, g45::quickAttack}));
}
