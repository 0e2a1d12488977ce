#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Dozoduz/DozoduzStoreFixture.h"

namespace quarn::test {
namespace {

using T = MoveType;

class DozoduzStoreSpeciesList : public DozoduzStoreFixture {};

TEST_F(DozoduzStoreSpeciesList, Gen3DecodesTypeNumbersAndOrdersByNationalDex)
{
  // Internal IDs differ from National Pokédex numbers; the list follows the latter, then the form key.
  insert("INSERT INTO species (internal_id, national_dex, name, type1, type2, body_color) VALUES"
         " (277, 252, 'Treecko', 12, 12, 3),"
         " (1, 1, 'Bulbasaur', 12, 3, 3),"
         " (412, 386, 'Deoxys', 14, 14, 0),"
         " (300, 999, 'Oddity', 12, 9, NULL),"
         " (301, 998, 'Glitch', 18, 19, 11),"
         " (302, 997, 'Blank', 0, NULL, 1);"
         "INSERT INTO game_species (version, species_key, form_key, internal_id, regional_dex_num) VALUES"
         " ('emerald', 252, 'base', 277, 1),"
         " ('emerald', 1, 'base', 1, NULL),"
         " ('emerald', 386, 'speed', 412, NULL),"
         " ('emerald', 386, 'base', 412, 202),"
         " ('emerald', 999, 'base', 300, NULL),"
         " ('emerald', 998, 'base', 301, NULL),"
         " ('emerald', 997, 'base', 302, NULL),"
         " ('ruby', 252, 'base', 277, 1);");

  const auto list = store().speciesList(GameVersion::emerald);
  ASSERT_EQ(list.size(), 7u);
  const std::vector<TolvListItem> expected = {
      {1, "base", 1, 1, std::nullopt, "Bulbasaur", {T::grass, T::poison}, 3},
      {252, "base", 277, 252, 1, "Treecko", {T::grass}, 3},
      {386, "base", 412, 386, 202, "Deoxys", {T::psychic}, 0},
      {386, "speed", 412, 386, std::nullopt, "Deoxys", {T::psychic}, 0},
      {997, "base", 302, 997, std::nullopt, "Blank", {T::normal}, 1},
      {998, "base", 301, 998, std::nullopt, "Glitch", {T::normal, T::normal}, 11},
      {999, "base", 300, 999, std::nullopt, "Oddity", {T::grass, T::mystery}, 0},
  };
  EXPECT_EQ(list, expected);
  EXPECT_EQ(store().speciesList(GameVersion::ruby).size(), 1u);
  EXPECT_TRUE(store().speciesList(GameVersion::fireRed).empty());
}

TEST_F(DozoduzStoreSpeciesList, Gen1RegionalNumberIsTheSpeciesKeyAndTypeTextsDecode)
{
  insert("INSERT INTO pokemon_species (species_key, name) VALUES (16, 'Pidgey'), (4, 'Charmander'),"
         " (19, 'Rattata'), (12, 'Butterfree'), (13, 'Weedle');"
         "INSERT INTO gen1_species (species_key, type1, type2) VALUES (16, 'normal', 'flying'),"
         " (4, 'fire', 'fire'), (19, 'Normal', 'flying'), (12, 'bug', 'wind'), (13, NULL, 'poison');");
  const auto list = store().speciesList(GameVersion::blue);
  const std::vector<TolvListItem> expected = {
      {4, "base", 0, 4, 4, "Charmander", {T::fire}, 0},
      {12, "base", 0, 12, 12, "Butterfree", {T::bug}, 0},
      {13, "base", 0, 13, 13, "Weedle", {}, 0},
      {16, "base", 0, 16, 16, "Pidgey", {T::normal, T::flying}, 0},
      {19, "base", 0, 19, 19, "Rattata", {}, 0},
  };
  EXPECT_EQ(list, expected);
  EXPECT_EQ(store().speciesList(GameVersion::red), list);
}

TEST_F(DozoduzStoreSpeciesList, Gen2ListsUnownFormsWithoutPunctuationForms)
{
  insert(
      "INSERT INTO pokemon_species (species_key, name) VALUES (200, 'Misdreavus'), (201, 'Unown');"
      "INSERT INTO gen2_species (species_key, regional_dex_num, type1, type2) VALUES"
      " (200, 116, 'ghost', 'ghost'), (201, 117, 'psychic', NULL);"
      "INSERT INTO pokemon_form (species_key, form_key, name) VALUES"
      " (201, 'b', 'Unown B'), (201, 'a', 'Unown A'), (201, 'emark', 'Unown !'), (201, 'qmark', 'Unown ?'),"
      " (200, 'x', 'Not Unown');");
  const auto list = store().speciesList(GameVersion::crystal);
  const std::vector<TolvListItem> expected = {
      {200, "base", 0, 200, 116, "Misdreavus", {T::ghost}, 0},
      {201, "a", 0, 201, 117, "Unown A", {T::psychic}, 0},
      {201, "b", 0, 201, 117, "Unown B", {T::psychic}, 0},
  };
  EXPECT_EQ(list, expected);
}

TEST_F(DozoduzStoreSpeciesList, Gen2WithoutFormsListsUnownOnceAsBase)
{
  insert("INSERT INTO pokemon_species (species_key, name) VALUES (201, 'Unown');"
         "INSERT INTO gen2_species (species_key, regional_dex_num, type1) VALUES (201, NULL, 'psychic');"
         "INSERT INTO pokemon_form (species_key, form_key, name) VALUES (201, 'emark', 'Unown !');");
  const auto list = store().speciesList(GameVersion::gold);
  const std::vector<TolvListItem> expected = {{201, "base", 0, 201, std::nullopt, "Unown", {T::psychic}, 0}};
  EXPECT_EQ(list, expected);
}

TEST_F(DozoduzStoreSpeciesList, Gen4And5RegionalNumberFollowsTheVersionsPokedex)
{
  insert(
      "INSERT INTO game_version (version, dex_kind) VALUES ('diamond', 'sinnoh'), ('platinum', 'sinnoh_pt'),"
      " ('heartGold', NULL), ('black', 'unova'), ('black2', 'unova_b2');"
      "INSERT INTO pokemon_species (species_key, name) VALUES (387, 'Turtwig'), (66, 'Machop'),"
      " (495, 'Snivy');"
      "INSERT INTO gen4_species (species_key, type1, type2) VALUES (387, 'grass', NULL), (66, 'fighting', "
      "NULL);"
      "INSERT INTO gen4_regional_dex (species_key, dex_kind, regional_num) VALUES (387, 'sinnoh', 1),"
      " (387, 'sinnoh_pt', 1), (66, 'sinnoh_pt', 50);"
      "INSERT INTO gen5_species (species_key, type1, type2) VALUES (495, 'grass', 'grass');"
      "INSERT INTO gen5_regional_dex (species_key, dex_kind, regional_num) VALUES (495, 'unova', 1),"
      " (495, 'unova_b2', 15);");

  const auto diamond = store().speciesList(GameVersion::diamond);
  const std::vector<TolvListItem> expectedDiamond = {
      {66, "base", 0, 66, std::nullopt, "Machop", {T::fighting}, 0},
      {387, "base", 0, 387, 1, "Turtwig", {T::grass}, 0},
  };
  EXPECT_EQ(diamond, expectedDiamond);
  EXPECT_EQ(store().speciesList(GameVersion::platinum)[0].regionalDexNum, 50);
  for (const auto& item : store().speciesList(GameVersion::heartGold))
    EXPECT_EQ(item.regionalDexNum, std::nullopt) << item.speciesKey;

  EXPECT_EQ(store().speciesList(GameVersion::black)[0].regionalDexNum, 1);
  EXPECT_EQ(store().speciesList(GameVersion::black2)[0].regionalDexNum, 15);
  EXPECT_EQ(store().speciesList(GameVersion::white)[0].regionalDexNum, std::nullopt);
  EXPECT_EQ(store().speciesList(GameVersion::black2)[0].types, std::vector<MoveType>{T::grass});
}

} // namespace
} // namespace quarn::test
