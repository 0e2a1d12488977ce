#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Dozoduz/DozoduzStoreFixture.h"

namespace quarn::test {
namespace {

class DozoduzEncounter : public DozoduzStoreFixture {};
class DozoduzPlace : public DozoduzStoreFixture {};

TEST_F(DozoduzEncounter, Gen1ChanceIsAWholePercentRoundedHalfAwayFromZero)
{
  // Stored share out of 256 -> percent. 32/256 is exactly 12.5 %.
  const std::vector<std::pair<std::int64_t, std::int64_t>> cases = {
      {51, 20}, {39, 15}, {25, 10}, {13, 5}, {11, 4}, {3, 1}, {1, 0}, {128, 50}, {32, 13}, {0, 0}};
  std::string sql = "INSERT INTO gen1_encounter "
                    "(version, species_key, location_id, method, level_min, level_max, slot_chance) VALUES ";
  for (std::size_t i = 0; i < cases.size(); ++i) {
    sql += (i ? ", " : "") + std::string("('yellow', 16, ") + std::to_string(i) + ", 'grass', 3, 5, " +
           std::to_string(cases[i].first) + ")";
  }
  insert(sql + ";");

  const auto encounters = store().encounters(GameVersion::yellow, 16, "base");
  ASSERT_EQ(encounters.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(encounters[i].slotChance, cases[i].second) << "stored " << cases[i].first;
    EXPECT_EQ(encounters[i], (Encounter{static_cast<std::int64_t>(i), "grass", 3, 5, 0, 0, cases[i].second,
                                        std::nullopt, std::nullopt}));
  }
  EXPECT_EQ(store().encounters(GameVersion::yellow, 16, "anything"), encounters) << "form key ignored";

  const auto atPlace = store().encountersAtLocation(GameVersion::yellow, 0);
  EXPECT_EQ(atPlace, (std::vector<LocationEncounterSpecies>{{16, "base", "grass", 3, 5, 20, {}, {}, 0}}));
}

// Generation I stores no slot number: slots of one place and method keep their stored order.
TEST_F(DozoduzEncounter, Gen1SlotsOfOnePlaceKeepTheirStoredOrder)
{
  insert("INSERT INTO gen1_encounter "
         "(version, species_key, location_id, method, level_min, level_max, slot_chance) VALUES ('red', 16, "
         "88, 'grass', 3, 3, 51), ('red', 16, 88, 'grass', 2, "
         "2, 25),"
         " ('red', 16, 12, 'surf', 9, 9, 1), ('red', 16, 88, 'grass', 5, 5, 3), ('red', 16, 12, 'grass', 4, "
         "4, 13);");
  std::vector<std::pair<std::int64_t, std::int64_t>> order;
  for (const auto& e : store().encounters(GameVersion::red, 16, "base"))
    order.emplace_back(e.locationID, e.minLevel);
  EXPECT_EQ(order, (std::vector<std::pair<std::int64_t, std::int64_t>>{
                       {12, 4}, {12, 9}, {88, 3}, {88, 2}, {88, 5}}));
}

TEST_F(DozoduzEncounter, Gen2UnownFormsReadTheBaseRows)
{
  insert("INSERT INTO gen2_encounter "
         "(version, species_key, form_key, location_id, method, level_min, level_max, slot, slot_chance, "
         "time_of_day) VALUES ('crystal', 201, 'base', 40, 'grass', 5, 5, 0, 100, 'morning'),"
         " ('crystal', 202, 'base', 40, 'grass', 7, 7, 1, 30, NULL),"
         " ('crystal', 202, 'b', 41, 'grass', 8, 8, 1, 30, NULL);");
  const std::vector<Encounter> unown = {{40, "grass", 5, 5, 0, 0, 100, "morning", std::nullopt}};
  EXPECT_EQ(store().encounters(GameVersion::crystal, 201, "b"), unown);
  EXPECT_EQ(store().encounters(GameVersion::crystal, 201, "base"), unown);
  // Only Unown is redirected.
  ASSERT_EQ(store().encounters(GameVersion::crystal, 202, "b").size(), 1u);
  EXPECT_EQ(store().encounters(GameVersion::crystal, 202, "b")[0].locationID, 41);
  EXPECT_TRUE(store().encounters(GameVersion::crystal, 202, "c").empty());
  EXPECT_TRUE(store().encounters(GameVersion::gold, 201, "b").empty());
}

TEST_F(DozoduzEncounter, Gen3ReadsLevelsAndTheAreaRate)
{
  insert("INSERT INTO encounter "
         "(version, species_key, form_key, location_id, method, min_level, max_level, rate, slot, "
         "slot_chance) VALUES ('leafGreen', 129, 'base', 7, 'old_rod', 5, 10, 30, 1, 30),"
         " ('leafGreen', 129, 'base', 7, 'good_rod', 5, 15, 60, 0, 60), ('leafGreen', 129, 'base', 7, "
         "'old_rod', 5, 5,"
         " 30, 0, 70), ('leafGreen', 129, 'other', 7, 'old_rod', 1, 1, 1, 0, 1), ('fireRed', 129, 'base', 9, "
         "'surf',"
         " 1, 1, 1, 0, 1);");
  const std::vector<Encounter> expected = {{7, "good_rod", 5, 15, 60, 0, 60, {}, {}},
                                           {7, "old_rod", 5, 5, 30, 0, 70, {}, {}},
                                           {7, "old_rod", 5, 10, 30, 1, 30, {}, {}}};
  EXPECT_EQ(store().encounters(GameVersion::leafGreen, 129, "base"), expected);
  EXPECT_TRUE(store().encounters(GameVersion::leafGreen, 129, "nothing").empty());
  EXPECT_EQ(store().encountersAtLocation(GameVersion::leafGreen, 7).front(),
            (LocationEncounterSpecies{129, "base", "old_rod", 5, 10, 30, {}, {}, 1}));
}

TEST_F(DozoduzEncounter, Gen4AndGen5FillTimeOfDayAndSeasonWhereTheyExist)
{
  insert("INSERT INTO gen4_encounter "
         "(version, species_key, form_key, location_id, method, level_min, level_max, slot, slot_chance, "
         "time_of_day) VALUES ('heartGold', 163, 'base', 3, 'grass', 2, 4, 1, 10, 'night'),"
         " ('heartGold', 163, 'base', 3, 'grass', 2, 4, 0, 20, 'morning');"
         "INSERT INTO gen5_encounter "
         "(version, species_key, form_key, location_id, method, level_min, level_max, slot, slot_chance, "
         "time_of_day, season) VALUES ('black', 585, 'spring', 20, 'grass', 10, 12, 2, 20, 'day', "
         "'spring'),"
         " ('black', 585, 'summer', 20, 'grass', 10, 12, 2, 20, NULL, 'summer');");
  EXPECT_EQ(store().encounters(GameVersion::heartGold, 163, "base"),
            (std::vector<Encounter>{{3, "grass", 2, 4, 0, 0, 20, "morning", {}},
                                    {3, "grass", 2, 4, 0, 1, 10, "night", {}}}));
  EXPECT_EQ(store().encounters(GameVersion::black, 585, "spring"),
            (std::vector<Encounter>{{20, "grass", 10, 12, 0, 2, 20, "day", "spring"}}));
  EXPECT_EQ(store().encountersAtLocation(GameVersion::black, 20),
            (std::vector<LocationEncounterSpecies>{{585, "spring", "grass", 10, 12, 20, "day", "spring", 2},
                                                   {585, "summer", "grass", 10, 12, 20, {}, "summer", 2}}));
}

// Rows of one species at a place come in the order they are stored, whatever the query plan.
TEST_F(DozoduzEncounter, SpeciesAtAPlaceAreOrderedBySpeciesThenStoredOrder)
{
  insert("INSERT INTO gen2_encounter "
         "(version, species_key, form_key, location_id, method, level_min, level_max, slot, slot_chance, "
         "time_of_day) VALUES ('gold', 19, NULL, 30, 'grass', 2, 2, 0, 30, 'day'),"
         " ('gold', 16, 'base', 30, 'grass', 3, 3, 1, 30, 'morning'),"
         " ('gold', 19, 'base', 30, 'grass', 4, 4, 1, 30, 'night'), ('gold', 19, 'base', 31, 'grass', 4, 4, "
         "1, 30,"
         " 'night');"
         "INSERT INTO gen4_encounter "
         "(version, species_key, form_key, location_id, method, level_min, level_max, slot, slot_chance, "
         "time_of_day) VALUES ('diamond', 396, NULL, 5, 'grass', 2, 3, 0, 20, NULL);");
  const std::vector<LocationEncounterSpecies> expected = {{16, "base", "grass", 3, 3, 30, "morning", {}, 1},
                                                          {19, "base", "grass", 2, 2, 30, "day", {}, 0},
                                                          {19, "base", "grass", 4, 4, 30, "night", {}, 1}};
  EXPECT_EQ(store().encountersAtLocation(GameVersion::gold, 30), expected);
  EXPECT_EQ(store().encountersAtLocation(GameVersion::diamond, 5),
            (std::vector<LocationEncounterSpecies>{{396, "base", "grass", 2, 3, 20, {}, {}, 0}}));
  EXPECT_TRUE(store().encountersAtLocation(GameVersion::pearl, 5).empty());
}

// Each generation's rows carry the area (floor, room, zone) of their place; a row without one has none.
TEST_F(DozoduzEncounter, EveryGenerationReadsTheAreaOfItsRows)
{
  insert("INSERT INTO gen1_encounter (version, species_key, location_id, method, slot_chance, area) VALUES"
         " ('red', 86, 136, 'surf', 51, 'B4F'), ('red', 86, 136, 'surf', 51, NULL);"
         "INSERT INTO gen2_encounter (version, species_key, form_key, location_id, method, slot_chance, area)"
         " VALUES ('crystal', 42, 'base', 82, 'grass', 30, 'Room 1');"
         "INSERT INTO encounter (version, species_key, form_key, location_id, method, slot_chance, area)"
         " VALUES ('emerald', 371, 'base', 63, 'grass', 25, 'B1F, back');"
         "INSERT INTO gen4_encounter (version, species_key, form_key, location_id, method, slot_chance, area)"
         " VALUES ('heartGold', 42, 'base', 137, 'grass', 20, '3F');"
         "INSERT INTO gen5_encounter (version, species_key, form_key, location_id, method, slot_chance, area)"
         " VALUES ('black', 525, 'base', 9, 'grass', 10, 'B1F');");
  const std::vector<std::tuple<GameVersion, std::int64_t, std::int64_t, std::optional<std::string>>> cases = {
      {GameVersion::red, 86, 136, "B4F"},           {GameVersion::crystal, 42, 82, "Room 1"},
      {GameVersion::emerald, 371, 63, "B1F, back"}, {GameVersion::heartGold, 42, 137, "3F"},
      {GameVersion::black, 525, 9, "B1F"},
  };
  for (const auto& [version, species, place, area] : cases) {
    const auto rows = store().encounters(version, species, "base");
    ASSERT_FALSE(rows.empty()) << rawValue(version);
    EXPECT_EQ(rows.front().area, area) << rawValue(version);
    EXPECT_EQ(store().encountersAtLocation(version, place).front().area, area) << rawValue(version);
  }
  EXPECT_EQ(store().encounters(GameVersion::red, 86, "base").back().area, std::nullopt);
}

TEST_F(DozoduzPlace, EachGenerationFillsRegionAndMapKindByItsRule)
{
  insert("INSERT INTO gen1_location VALUES ('red', 2, 'Viridian City', 0, NULL), ('red', 1, 'Pallet Town', "
         "1, 9);"
         "INSERT INTO gen2_location VALUES ('crystal', 1, 'New Bark Town', 5, 6, NULL),"
         " ('crystal', 2, 'Route 26', 7, 8, 'kanto_gen2');"
         "INSERT INTO location VALUES ('emerald', 16, 'Littleroot Town', 'Hoenn', 4, 9, 'MAPSEC_LITTLEROOT', "
         "'hoenn'),"
         " ('emerald', 17, 'Secret Place', NULL, 2, 3, NULL, NULL);"
         "INSERT INTO gen4_location VALUES ('heartGold', 1, 'Violet City', NULL, NULL, 'johto'),"
         " ('platinum', 1, 'Twinleaf Town', 0, 0, NULL);"
         "INSERT INTO gen5_location VALUES ('white2', 1, 'Aspertia City', 3, 4, 'unova_b2w2');");
  using L = TolvLocation;
  const std::vector<std::pair<GameVersion, std::vector<L>>> cases = {
      {GameVersion::red,
       {L{1, "Pallet Town", "Kanto", 1, 9, {}, "kanto_gen1"},
        L{2, "Viridian City", "Kanto", 0, {}, {}, "kanto_gen1"}}},
      {GameVersion::crystal,
       {L{1, "New Bark Town", "Johto", 5, 6, {}, "johto_gen2"},
        L{2, "Route 26", "Johto", 7, 8, {}, "kanto_gen2"}}},
      {GameVersion::emerald,
       {L{16, "Littleroot Town", "Hoenn", 4, 9, "MAPSEC_LITTLEROOT", "hoenn"},
        L{17, "Secret Place", {}, 2, 3, {}, {}}}},
      {GameVersion::heartGold, {L{1, "Violet City", "Johto", {}, {}, {}, "johto"}}},
      {GameVersion::platinum, {L{1, "Twinleaf Town", "Sinnoh", 0, 0, {}, {}}}},
      {GameVersion::white2, {L{1, "Aspertia City", "Unova", 3, 4, {}, "unova_b2w2"}}},
      {GameVersion::blue, {}},
  };
  for (const auto& [version, expected] : cases)
    EXPECT_EQ(store().locations(version), expected) << rawValue(version);
}

} // namespace
} // namespace quarn::test
