#include <vector>

#include <gtest/gtest.h>

#include "Dozoduz/DozoduzStoreFixture.h"

namespace quarn::test {
namespace {

class DozoduzAcquisition : public DozoduzStoreFixture {};

TEST_F(DozoduzAcquisition, RowsWithUnknownMethodsAreDroppedAndTheRestKeepAcqIDOrder)
{
  insert("INSERT INTO acquisition VALUES"
         " (5, 'fireRed', 63, 'base', 'trade_npc', 12, 32, 'base', 'leafGreen', 'starter', 10, 20, 'In-game "
         "trade'),"
         " (2, 'fireRed', 63, 'base', 'Trade', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),"
         " (3, 'fireRed', 63, 'base', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),"
         " (4, 'fireRed', 63, 'base', 'wild', NULL, NULL, NULL, 'FireRed', NULL, 0, NULL, NULL),"
         " (1, 'fireRed', 63, 'base', 'static', 7, NULL, NULL, NULL, NULL, NULL, NULL, NULL),"
         " (6, 'fireRed', 63, 'other', 'gift', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),"
         " (7, 'leafGreen', 63, 'base', 'gift', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);");

  AcquisitionRow staticRow;
  staticRow.acqID = 1;
  staticRow.method = AcquisitionMethod::staticEncounter;
  staticRow.sourceLocationID = 7;

  AcquisitionRow wildRow;
  wildRow.acqID = 4;
  wildRow.method = AcquisitionMethod::wild;
  wildRow.levelMin = 0; // a stored 0 is a bound; "FireRed" names no version

  AcquisitionRow tradeRow{5,         AcquisitionMethod::tradeNPC,
                          12,        32,
                          "base",    GameVersion::leafGreen,
                          "starter", 10,
                          20,        "In-game trade"};

  EXPECT_EQ(store().acquisitions(GameVersion::fireRed, 63, "base"),
            (std::vector<AcquisitionRow>{staticRow, wildRow, tradeRow}));
  EXPECT_TRUE(store().acquisitions(GameVersion::fireRed, 63, "missing").empty());
}

TEST_F(DozoduzAcquisition, RequirementsAreOrderedByGroupThenOrderAndUnknownKindsDropped)
{
  insert("INSERT INTO acquisition_requirement VALUES (9, 'hm', 3, NULL, 1, 2), (9, 'badge', 1, 8, 0, 1),"
         " (9, 'Badge', 2, NULL, 0, 0), (9, 'key_item', NULL, NULL, 1, 0), (9, 'story_flag', 5, 6, 0, 0),"
         " (10, 'money', 1, NULL, 0, 0);");
  const std::vector<Requirement> expected = {{RequirementKind::storyFlag, 5, 6, 0},
                                             {RequirementKind::badge, 1, 8, 0},
                                             {RequirementKind::keyItem, 0, std::nullopt, 1},
                                             {RequirementKind::hm, 3, std::nullopt, 1}};
  EXPECT_EQ(store().requirements(9), expected);
  EXPECT_TRUE(store().requirements(11).empty());
}

TEST_F(DozoduzAcquisition, LocationAccessIsPerVersionAndPlace)
{
  insert("INSERT INTO location_access_requirement VALUES ('ruby', 30, 'hm', 8, NULL, 1, 0),"
         " ('ruby', 30, 'badge', 4, NULL, 0, 0), ('sapphire', 30, 'bike', 1, NULL, 0, 0),"
         " ('ruby', 31, 'rod', 2, NULL, 0, 0);");
  EXPECT_EQ(store().locationAccess(GameVersion::ruby, 30),
            (std::vector<Requirement>{{RequirementKind::badge, 4, std::nullopt, 0},
                                      {RequirementKind::hm, 8, std::nullopt, 1}}));
  EXPECT_TRUE(store().locationAccess(GameVersion::emerald, 30).empty());
}

// Rules of one place's areas and methods come with the version's rules for every place, each rule whole.
TEST_F(DozoduzAcquisition, EncounterAccessRulesKeepTheirAreaMethodAndGroups)
{
  insert("INSERT INTO encounter_access_requirement VALUES"
         " ('emerald', 63, '1F, back', NULL, 2, 'hm', 7, NULL, 0, 0),"
         " ('emerald', 63, '1F, back', NULL, 2, 'badge', 8, NULL, 1, 0),"
         " ('emerald', NULL, NULL, 'surf', 1, 'hm', 3, NULL, 0, 0),"
         " ('emerald', 64, 'B1F', NULL, 3, 'hm', 3, NULL, 0, 0),"
         " ('ruby', 63, 'B1F', NULL, 4, 'hm', 3, NULL, 0, 0),"
         " ('emerald', 63, NULL, 'poke_radar', 5, 'Key_Item', 431, NULL, 0, 0);");
  using K = RequirementKind;
  const std::vector<EncounterAccessRule> expected = {
      {std::nullopt, "surf", {{K::hm, 3, std::nullopt, 0}}},
      {"1F, back", std::nullopt, {{K::hm, 7, std::nullopt, 0}, {K::badge, 8, std::nullopt, 1}}},
      {std::nullopt, "poke_radar", {}},
  };
  const auto rules = store().encounterAccess(GameVersion::emerald, 63);
  EXPECT_EQ(rules, expected);
  EXPECT_TRUE(rules[1].covers("1F, back", "grass"));
  EXPECT_FALSE(rules[1].covers("1F", "grass"));
  EXPECT_FALSE(rules[1].covers(std::nullopt, "grass"));
  EXPECT_TRUE(rules[0].covers(std::nullopt, "surf"));
  EXPECT_FALSE(rules[0].covers("B1F", "old_rod"));
  EXPECT_EQ(store().encounterAccess(GameVersion::sapphire, 63), std::vector<EncounterAccessRule>{});
}

} // namespace
} // namespace quarn::test
