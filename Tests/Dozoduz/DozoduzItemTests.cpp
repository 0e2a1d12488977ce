#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Dozoduz/DozoduzStoreFixture.h"

namespace quarn::test {
namespace {

class DozoduzItem : public DozoduzStoreFixture {};

std::vector<std::int64_t> ids(const std::vector<ItemSummary>& items)
{
  std::vector<std::int64_t> result;
  for (const auto& item : items)
    result.push_back(item.id);
  return result;
}

TEST_F(DozoduzItem, MartsGiveThePlaceOnlyInGen3AndOrderByNameThenStock)
{
  insert("INSERT INTO item VALUES (4, 'Poke Ball', '', 200, 'Poke Balls');"
         "INSERT INTO mart_stock VALUES ('emerald', 4, 'b', 'Oldale Mart', NULL),"
         " ('emerald', 4, 'a', 'Lilycove Dept. Store', 50);"
         "INSERT INTO gen2_item VALUES (5, 'POKE BALL', 200, 'ball', 'POKE_BALL', '');"
         "INSERT INTO gen2_mart_stock VALUES ('gold', 5, 'late', 'Goldenrod Dept. Store', 9),"
         " ('gold', 5, 'early', 'Goldenrod Dept. Store', 2), ('gold', 5, 'cherry', 'Cherrygrove Mart', 30);");
  EXPECT_EQ(store().martsSelling(GameVersion::emerald, 4),
            (std::vector<MartEntry>{{GameVersion::emerald, "a", "Lilycove Dept. Store", 50, 200},
                                    {GameVersion::emerald, "b", "Oldale Mart", std::nullopt, 200}}));
  EXPECT_EQ(
      store().martsSelling(GameVersion::gold, 5),
      (std::vector<MartEntry>{{GameVersion::gold, "cherry", "Cherrygrove Mart", std::nullopt, 200},
                              {GameVersion::gold, "early", "Goldenrod Dept. Store", std::nullopt, 200},
                              {GameVersion::gold, "late", "Goldenrod Dept. Store", std::nullopt, 200}}));
  EXPECT_TRUE(store().martsSelling(GameVersion::gold, 6).empty());
  EXPECT_TRUE(store().martsSelling(GameVersion::ruby, 4).empty());
}

TEST_F(DozoduzItem, FindsListVisibleBeforeHiddenOutsideGen3)
{
  insert(
      "INSERT INTO gen2_item_find VALUES ('crystal', 1, 'Route 30', 1), ('crystal', 1, 'Route 46', 0),"
      " ('crystal', 1, 'Cherrygrove City', 0);"
      "INSERT INTO gen4_item_find VALUES ('diamond', 1, 'Route 201', NULL);"
      "INSERT INTO item_find VALUES ('ruby', 1, 16, 'hidden', 'Route 101', 2, 'behind the tree', 1),"
      " ('ruby', 1, NULL, NULL, NULL, NULL, NULL, 0), ('diamond', 7, 3, 'ground', 'Route 202', 1, '', 0);");
  EXPECT_EQ(store().itemFinds(GameVersion::crystal, 1),
            (std::vector<ItemFind>{{"ground", "Cherrygrove City", std::nullopt, 1, ""},
                                   {"ground", "Route 46", std::nullopt, 1, ""},
                                   {"hidden", "Route 30", std::nullopt, 1, ""}}));
  EXPECT_EQ(store().itemFinds(GameVersion::diamond, 1),
            (std::vector<ItemFind>{{"ground", "Route 201", std::nullopt, 1, ""}}));
  EXPECT_EQ(store().itemFinds(GameVersion::ruby, 1),
            (std::vector<ItemFind>{{"", "", std::nullopt, 0, ""},
                                   {"hidden", "Route 101", 16, 2, "behind the tree"}}));
  EXPECT_EQ(store().itemFindsAtLocation(GameVersion::ruby, 16),
            (std::vector<LocatedItemFind>{{1, "hidden", 2, "behind the tree"}}));
}

TEST_F(DozoduzItem, FindsByPlaceReadEachGenerationsOwnTable)
{
  // The other generations' tables name the place; the version's place list gives its number.
  insert("INSERT INTO gen5_location VALUES ('black', 3, 'Route 1', 0, 0, NULL), ('white', 3, 'Route 1', 0, "
         "0, NULL);"
         "INSERT INTO gen5_item_find VALUES ('black', 9, 'Route 1', 1), ('black', 4, 'Route 1', 0),"
         " ('black', 5, 'Route 2', 0);"
         "INSERT INTO gen1_location VALUES ('red', 155, 'Viridian Forest', 0, 0);"
         "INSERT INTO gen1_item_find VALUES ('red', 11, 'Viridian Forest', 0);"
         "INSERT INTO item_find VALUES ('black', 7, 3, 'ground', 'Route 1', 1, '', 0),"
         " ('red', 20, 155, 'item_ball', 'Viridian Forest', 1, '', 0);");
  EXPECT_EQ(store().itemFindsAtLocation(GameVersion::black, 3),
            (std::vector<LocatedItemFind>{{4, "ground", 1, ""}, {9, "hidden", 1, ""}}));
  EXPECT_TRUE(store().itemFindsAtLocation(GameVersion::white, 3).empty());
  EXPECT_EQ(store().itemFindsAtLocation(GameVersion::red, 155),
            (std::vector<LocatedItemFind>{{11, "ground", 1, ""}}));
  EXPECT_TRUE(store().itemFindsAtLocation(GameVersion::diamond, 3).empty());
}

TEST_F(DozoduzItem, Gen4ItemListStopsAtEachVersionsLimit)
{
  std::string sql = "INSERT INTO gen4_item VALUES ";
  const std::vector<std::int64_t> stored = {464, 465, 467, 468, 536, 537};
  for (std::size_t i = 0; i < stored.size(); ++i)
    sql += (i ? ", " : "") + std::string("(") + std::to_string(stored[i]) + ", 'Item " +
           std::to_string(stored[i]) + "', 0, 'key', NULL, NULL)";
  insert(sql + ", (1, 'Badge', 0, 'badge', NULL, NULL);");

  const std::vector<std::pair<GameVersion, std::vector<std::int64_t>>> cases = {
      {GameVersion::diamond, {464}},
      {GameVersion::pearl, {464}},
      {GameVersion::platinum, {464, 465, 467}},
      {GameVersion::heartGold, {464, 465, 467, 468, 536}},
      {GameVersion::soulSilver, {464, 465, 467, 468, 536}},
  };
  for (const auto& [version, expected] : cases)
    EXPECT_EQ(ids(store().searchableItems(version)), expected) << rawValue(version);
}

TEST_F(DozoduzItem, PocketsFollowTheGenerationsCategoryNames)
{
  const std::vector<std::string> categories = {"ball",  "tm",   "hm",     "key",  "medicine",
                                               "berry", "mail", "battle", "Ball", "other"};
  // The same rows in the Generation I table and, with their two further columns, in the II and V tables.
  std::string gen1Rows;
  std::string laterRows;
  for (std::size_t i = 0; i < categories.size(); ++i) {
    const std::string row = (i ? ", (" : "(") + std::to_string(i + 1) + ", 'n', 0, '" + categories[i] + "'";
    gen1Rows += row + ")";
    laterRows += row + ", NULL, NULL)";
  }
  insert("INSERT INTO gen1_item VALUES " + gen1Rows + ", (20, 'n', 0, NULL);");
  insert("INSERT INTO gen2_item VALUES " + laterRows + "; INSERT INTO gen5_item VALUES " + laterRows + ";");

  const std::vector<std::string> gen1 = {"Poké Balls", "TMs & HMs", "TMs & HMs", "Key Items", "Items",
                                         "Items",      "Items",     "Items",     "Items",     "Items"};
  const std::vector<std::string> gen5 = {"Poké Balls", "TMs & HMs", "TMs & HMs",    "Key Items", "Medicine",
                                         "Berries",    "Mail",      "Battle Items", "Items",     "Items"};
  const auto pockets = [&](GameVersion version) {
    std::map<std::int64_t, std::string> byID;
    for (const auto& item : store().searchableItems(version))
      byID[item.id] = item.pocket;
    return byID;
  };
  for (const auto& [version, expected] : std::vector<std::pair<GameVersion, std::vector<std::string>>>{
           {GameVersion::red, gen1}, {GameVersion::crystal, gen1}, {GameVersion::white, gen5}}) {
    const auto byID = pockets(version);
    for (std::size_t i = 0; i < categories.size(); ++i)
      EXPECT_EQ(byID.at(static_cast<std::int64_t>(i + 1)), expected[i])
          << rawValue(version) << " " << categories[i];
  }
  EXPECT_EQ(pockets(GameVersion::red).at(20), "Items") << "no category";
}

TEST_F(DozoduzItem, Gen3ListsTheVariantsItemsAndTellsSaleByVersion)
{
  insert(
      "INSERT INTO item VALUES (3, 'Master Ball', '', 0, 'Poke Balls'), (5, 'PLACEHOLDER', '', 0, 'Items'),"
      " (4, 'PLACEHOLDER', '', 0, 'Items'), (9, 'Potion', '', 300, 'Items'), (10, 'Mach Bike', '', 0, NULL);"
      "INSERT INTO item_availability VALUES ('rubySapphire', 3), ('rubySapphire', 5), ('rubySapphire', 4),"
      " ('rubySapphire', 9), ('emerald', 10);"
      "INSERT INTO mart_stock VALUES ('ruby', 9, 'm', 'Mart', NULL);");
  const auto ruby = store().searchableItems(GameVersion::ruby);
  EXPECT_EQ(ruby, (std::vector<ItemSummary>{{3, "Master Ball", 0, false, "Poke Balls"},
                                            {4, "PLACEHOLDER", 0, false, "Items"},
                                            {5, "PLACEHOLDER", 0, false, "Items"},
                                            {9, "Potion", 300, true, "Items"}}));
  const auto sapphire = store().searchableItems(GameVersion::sapphire);
  EXPECT_EQ(ids(sapphire), ids(ruby));
  EXPECT_FALSE(sapphire.back().isSold);
  EXPECT_EQ(store().searchableItems(GameVersion::emerald),
            (std::vector<ItemSummary>{{10, "Mach Bike", 0, false, ""}}));
}

TEST_F(DozoduzItem, DescriptionsAreAbsentWhenEmptyAndGen4OverridesPerVersion)
{
  insert(
      "INSERT INTO gen2_item VALUES (1, 'A', 0, 'key', NULL, 'Own text'), (2, 'B', 0, 'key', NULL, ''),"
      " (3, 'C', 0, 'key', NULL, NULL);"
      "INSERT INTO gen5_item VALUES (1, 'A', 0, 'key', NULL, 'Gen 5 text');"
      "INSERT INTO gen4_item VALUES (1, 'A', 0, 'key', NULL, 'Base text'), (2, 'B', 0, 'key', NULL, 'Kept');"
      "INSERT INTO gen4_item_desc_override VALUES ('heartGold', 1, 'Johto text'), ('heartGold', 1, 'Later'),"
      " ('platinum', 2, ''), ('pearl', 2, NULL);");
  EXPECT_EQ(store().gen2ItemDescription(1), "Own text");
  EXPECT_EQ(store().gen2ItemDescription(2), std::nullopt);
  EXPECT_EQ(store().gen2ItemDescription(3), std::nullopt);
  EXPECT_EQ(store().gen2ItemDescription(4), std::nullopt);
  EXPECT_EQ(store().gen5ItemDescription(1), "Gen 5 text");
  EXPECT_EQ(store().gen5ItemDescription(2), std::nullopt);

  EXPECT_EQ(store().gen4ItemDescription(1, GameVersion::heartGold), "Johto text");
  EXPECT_EQ(store().gen4ItemDescription(1, GameVersion::diamond), "Base text");
  EXPECT_EQ(store().gen4ItemDescription(2, GameVersion::platinum), std::nullopt) << "an empty override wins";
  EXPECT_EQ(store().gen4ItemDescription(2, GameVersion::pearl), "Kept") << "a NULL override does not";
  EXPECT_EQ(store().gen4ItemDescription(3, GameVersion::pearl), std::nullopt);
}

TEST_F(DozoduzItem, HasItemsAsksTheVariantInGen3AndTheTableElsewhere)
{
  insert("INSERT INTO item_availability VALUES ('rubySapphire', 1);"
         "INSERT INTO gen2_item VALUES (1, 'A', 0, 'key', NULL, NULL);");
  const std::vector<std::pair<GameVersion, bool>> cases = {
      {GameVersion::ruby, true},     {GameVersion::sapphire, true},  {GameVersion::emerald, false},
      {GameVersion::fireRed, false}, {GameVersion::red, false},      {GameVersion::crystal, true},
      {GameVersion::gold, true},     {GameVersion::platinum, false}, {GameVersion::black, false},
  };
  for (const auto& [version, expected] : cases)
    EXPECT_EQ(store().hasItems(version), expected) << rawValue(version);
  insert("INSERT INTO item_availability VALUES ('fireRedLeafGreen', 2); INSERT INTO gen5_item VALUES"
         " (1, 'A', 0, 'key', NULL, NULL);");
  EXPECT_TRUE(store().hasItems(GameVersion::leafGreen));
  EXPECT_TRUE(store().hasItems(GameVersion::white2));
}

// Whether a version has any find at all, from the table its finds are read from: a Diamond row of the
// Generation III table does not count for Diamond, and Pearl has none of Diamond's.
TEST_F(DozoduzItem, HasItemFindsAsksTheTableTheVersionsFindsComeFrom)
{
  insert("INSERT INTO gen4_item_find VALUES ('diamond', 1, 'Route 201', NULL);"
         "INSERT INTO gen1_item_find VALUES ('red', 11, 'Viridian Forest', 0);"
         "INSERT INTO gen2_item_find VALUES ('crystal', 1, 'Route 30', 1);"
         "INSERT INTO gen5_item_find VALUES ('black', 9, 'Route 1', 1);"
         "INSERT INTO item_find VALUES ('ruby', 1, 16, 'hidden', 'Route 101', 2, '', 1),"
         " ('platinum', 7, 3, 'ground', 'Route 202', 1, '', 0);");
  const std::vector<std::pair<GameVersion, bool>> cases = {
      {GameVersion::diamond, true}, {GameVersion::pearl, false}, {GameVersion::platinum, false},
      {GameVersion::red, true},     {GameVersion::blue, false},  {GameVersion::crystal, true},
      {GameVersion::gold, false},   {GameVersion::ruby, true},   {GameVersion::emerald, false},
      {GameVersion::black, true},   {GameVersion::white, false},
  };
  for (const auto& [version, expected] : cases)
    EXPECT_EQ(store().hasItemFinds(version), expected) << rawValue(version);
}

} // namespace
} // namespace quarn::test
