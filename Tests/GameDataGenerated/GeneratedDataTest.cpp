// Facts of the generated gamedata.sqlite that a fault in the generator would break.
// The database is found through QUARNKIT_TEST_DATA_DIR; without it the tests skip.
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "GameDataGenerated/GeneratedDatabase.h"
#include "Support/TestGameDb.h"

namespace {

namespace fs = std::filesystem;

class GeneratedData : public quarn::test::GeneratedDatabaseTest {
protected:
  std::optional<std::string> scalar(const std::string& sql) const { return firstValue(sql); }
};

struct Fact {
  const char* what;
  const char* sql;
  const char* expected;
};

TEST_F(GeneratedData, HoldsTheFactsEachTableIsFilledFor)
{
  const std::vector<Fact> facts = {
      {"schema version", "PRAGMA user_version", "28"},
      {"rollback journal, never WAL", "PRAGMA journal_mode", "delete"},
      {"Treecko's Generation III internal index", "SELECT internal_id FROM species WHERE national_dex = 252",
       "277"},
      {"Treecko's per-version key",
       "SELECT internal_id FROM game_species WHERE version = 'emerald' AND species_key = 252 AND form_key = "
       "'base'",
       "277"},
      {"Generation I index 153 is Bulbasaur",
       "SELECT species_key FROM gen1_species_index WHERE internal_id = 153", "1"},
      {"Generation II indices are national numbers",
       "SELECT species_key FROM gen2_species_index WHERE internal_id = 251", "251"},
      {"Magnemite is Electric only in Generation I",
       "SELECT type1 || '/' || type2 FROM gen1_species WHERE species_key = 81", "electric/electric"},
      {"Magnemite is Electric/Steel in Generation III",
       "SELECT type1 || '/' || type2 FROM species WHERE national_dex = 81", "13/8"},
      {"Bite is Normal in Generation I", "SELECT type FROM gen1_move WHERE move_id = 44", "normal"},
      {"Bite is Dark in Generation III", "SELECT type FROM move WHERE id = 44", "17"},
      {"Curse is typeless in Generation III", "SELECT type FROM move WHERE id = 174", "9"},
      {"a Generation I effect text joins",
       "SELECT e.secondary_chance FROM gen1_move m JOIN gen1_move_effect e ON e.effect = m.effect WHERE "
       "m.move_id = 44",
       "10"},
      {"Ghost does not affect Psychic in the Generation I chart",
       "SELECT multiplier FROM type_chart WHERE chart_id = 'gen1' AND attacking_type = 'ghost' AND "
       "defending_type = 'psychic'",
       "0"},
      {"Ghost is super effective on Psychic from Generation II",
       "SELECT multiplier FROM type_chart WHERE chart_id = 'gen2' AND attacking_type = 'ghost' AND "
       "defending_type = 'psychic'",
       "200"},
      {"Generation I profile names its chart",
       "SELECT type_chart_id FROM mechanics_profile WHERE generation = 1", "gen1"},
      {"a 12.5 % female species has gender byte 31",
       "SELECT gender_ratio FROM species WHERE national_dex = 1", "31"},
      {"an all-female species has gender byte 254",
       "SELECT gender_ratio FROM species WHERE national_dex = 29", "254"},
      {"Medium Slow growth is index 3", "SELECT growth_rate FROM species WHERE national_dex = 1", "3"},
      {"FireRed/LeafGreen HM01 (Cut) sits at bit 50",
       "SELECT move_id FROM machine_move WHERE variant = 'fireRedLeafGreen' AND bit_index = 50", "15"},
      {"TM01 (Focus Punch) sits at bit 0",
       "SELECT move_id FROM machine_move WHERE variant = 'emerald' AND bit_index = 0", "264"},
      {"Bulbasaur can use HM01 in FireRed/LeafGreen",
       "SELECT count(*) FROM machine_compat WHERE variant = 'fireRedLeafGreen' AND species_id = 1 AND "
       "bit_index = 50",
       "1"},
      {"Emerald has tutor compatibility", "SELECT count(*) > 0 FROM tutor_compat WHERE variant = 'emerald'",
       "1"},
      {"Ruby/Sapphire has no tutors", "SELECT count(*) FROM tutor_compat WHERE variant = 'rubySapphire'",
       "0"},
      {"Deoxys has Speed Forme stats in Emerald",
       "SELECT spe FROM species_stat_override WHERE version = 'emerald' AND species_key = 386", "180"},
      {"Wurmple evolves into Silcoon by the personality split",
       "SELECT method FROM evolution e JOIN species s ON s.internal_id = e.target_id WHERE s.national_dex = "
       "266",
       "11"},
      // Each generation's own move table (pokered, pokecrystal, pokeruby, pokeplatinum move data).
      {"Struggle has 10 PP in Generation I", "SELECT pp FROM gen1_move WHERE move_id = 165", "10"},
      {"Mind Reader has 5 PP in Generation II", "SELECT pp FROM gen2_move WHERE move_id = 170", "5"},
      {"Mind Reader has 5 PP in Generation III", "SELECT pp FROM move WHERE id = 170", "5"},
      {"Mind Reader has 5 PP in Generation IV", "SELECT pp FROM gen4_move WHERE move_id = 170", "5"},
      {"Sonic Boom's table power is 20 in Generation II", "SELECT power FROM gen2_move WHERE move_id = 49", "20"},
      {"Hypnosis has its Diamond/Pearl accuracy",
       "SELECT accuracy FROM gen4_move_version_override WHERE move_id = 95 AND version = 'diamond'", "70"},
      {"Emerald's family maps in game_version", "SELECT variant FROM game_version WHERE version = 'emerald'",
       "emerald"},
  };
  for (const Fact& fact : facts) {
    EXPECT_EQ(scalar(fact.sql).value_or("<no row>"), fact.expected) << fact.what;
  }
}

TEST_F(GeneratedData, HoldsTheGenerationThreeValuesOfTheGames)
{
  const std::vector<Fact> facts = {
      {"Treecko's Generation III base experience", "SELECT base_exp FROM species WHERE national_dex = 252",
       "65"},
      {"Charizard's Generation III base experience", "SELECT base_exp FROM species WHERE national_dex = 6",
       "209"},
      {"Deoxys' Generation III base experience", "SELECT base_exp FROM species WHERE national_dex = 386",
       "215"},
      {"Blissey yields 2 HP effort", "SELECT ev_hp || '/' || ev_spd FROM species WHERE national_dex = 242",
       "2/0"},
      {"Yanma yields 2 Speed effort", "SELECT ev_spe FROM species WHERE national_dex = 193", "2"},
      {"Dusclops yields Defense and Sp. Defense effort",
       "SELECT ev_def || '/' || ev_spd FROM species WHERE national_dex = 356", "1/2"},
      {"Groudon's Generation III catch rate", "SELECT catch_rate FROM species WHERE national_dex = 383", "5"},
      {"Rayquaza's Generation III catch rate", "SELECT catch_rate FROM species WHERE national_dex = 384",
       "3"},
      {"Granbull stores Intimidate twice",
       "SELECT ability1 || '/' || ability2 FROM species WHERE national_dex = 210", "22/22"},
      {"Flygon stores Levitate twice",
       "SELECT ability1 || '/' || ability2 FROM species WHERE national_dex = 330", "26/26"},
      {"Potion costs 300", "SELECT price FROM item WHERE id = 13", "300"},
      {"TM01 costs 3000", "SELECT price FROM item WHERE id = 289", "3000"},
      {"Leftovers cost 200", "SELECT price FROM item WHERE id = 200", "200"},
      {"Cheri Berry yields 2 to 3", "SELECT min_yield || '-' || max_yield FROM berry WHERE item_id = 133",
       "2-3"},
      {"Razz Berry yields 3 to 6", "SELECT min_yield || '-' || max_yield FROM berry WHERE item_id = 148",
       "3-6"},
      {"Enigma Berry has the Generation III flavours",
       "SELECT firmness || '/' || spicy || '/' || smoothness FROM berry WHERE item_id = 175", "0/40/40"},
      {"Pound is affected by King's Rock", "SELECT flags & 32 FROM move WHERE id = 1", "32"},
      {"Fire Punch is not affected by King's Rock", "SELECT flags & 32 FROM move WHERE id = 7", "0"},
      {"Tickle is affected by King's Rock", "SELECT flags & 32 FROM move WHERE id = 321", "32"},
      {"FireRed/LeafGreen have no Mach Bike",
       "SELECT count(*) FROM item_availability WHERE variant = 'fireRedLeafGreen' AND item_id = 259", "0"},
      {"FireRed/LeafGreen have the Oak's Parcel",
       "SELECT count(*) FROM item_availability WHERE variant = 'fireRedLeafGreen' AND item_id = 349", "1"},
      {"Emerald has no Oak's Parcel",
       "SELECT count(*) FROM item_availability WHERE variant = 'emerald' AND item_id = 349", "0"},
      {"Emerald has the Magma Emblem",
       "SELECT count(*) FROM item_availability WHERE variant = 'emerald' AND item_id = 375", "1"},
      {"Ruby/Sapphire have no Magma Emblem",
       "SELECT count(*) FROM item_availability WHERE variant = 'rubySapphire' AND item_id = 375", "0"},
      {"every family has Potions", "SELECT count(DISTINCT variant) FROM item_availability WHERE item_id = 13",
       "3"},
  };
  for (const Fact& fact : facts) {
    EXPECT_EQ(scalar(fact.sql).value_or("<no row>"), fact.expected) << fact.what;
  }
}

TEST_F(GeneratedData, SpriteFoldersHoldEveryNationalNumber)
{
  const fs::path sprites = path_.parent_path() / ".." / "OstrelTolv" / "Sprites";
  if (!fs::exists(sprites / "regular")) {
    GTEST_SKIP() << "sprites are built with the application only";
  }
  for (const char* set : {"regular", "shiny"}) {
    std::vector<int> missing;
    for (int dex = 1; dex <= 649; ++dex) {
      if (!fs::exists(sprites / set / (std::to_string(dex) + ".png"))) {
        missing.push_back(dex);
      }
    }
    EXPECT_TRUE(missing.empty()) << set << " lacks " << missing.size() << " sprites, first "
                                 << missing.front();
  }
}

} // namespace
