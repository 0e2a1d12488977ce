#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Dozoduz/DozoduzStoreFixture.h"

namespace quarn::test {
namespace {

using T = MoveType;
using IDs = std::vector<std::int64_t>;

// ---------------------------------------------------------------------------------------------------------
// Generation III

class DozoduzStoreGen3Entry : public DozoduzStoreFixture {
protected:
  void SetUp() override
  {
    insert(
        "INSERT INTO species (internal_id, national_dex, name, hp, attack, defense, speed, sp_attack,"
        " sp_defense, ev_hp, ev_atk, ev_def, ev_spe, ev_spa, ev_spd, type1, type2, ability1, ability2,"
        " egg_group1, egg_group2, gender_ratio, growth_rate, catch_rate, base_exp, egg_cycles,"
        " base_friendship, body_color, held_common_item, held_rare_item) VALUES"
        " (1, 1, 'Bulbasaur', 45, 49, 49, 45, 65, 65, 0, 0, 0, 0, 1, 0, 12, 3, 65, 0, 1, 7, 31, 3, 45, 64,"
        " 20, 70, 3, 0, 139);"
        "INSERT INTO game_species (version, species_key, form_key, internal_id, regional_dex_num) VALUES"
        " ('emerald', 1, 'base', 1, 203), ('emerald', 1, 'alt', 1, NULL), ('ruby', 1, 'base', 1, NULL);"
        "INSERT INTO species_stat_override (version, species_key, form_key, hp, atk, def, spe, spa, spd)"
        " VALUES ('emerald', 1, 'base', NULL, NULL, NULL, 99, NULL, NULL),"
        "        ('emerald', 1, 'alt', 1, 1, 1, 1, 1, 1);"
        "INSERT INTO species_flavor (version, species_key, form_key, text, height_dm, weight_hg, category)"
        " VALUES ('emerald', 1, 'base', 'A strange seed was planted on its back at birth.', 7, 69, 'Seed'),"
        "        ('ruby', 1, 'base', '', NULL, NULL, NULL);");
  }
};

TEST_F(DozoduzStoreGen3Entry, FillsEveryFieldWithAPartialStatOverride)
{
  const auto entry = store().entry(GameVersion::emerald, 1, "base");
  ASSERT_TRUE(entry);
  DozoduzEntry expected;
  expected.version = GameVersion::emerald;
  expected.speciesKey = 1;
  expected.formKey = "base";
  expected.internalID = 1;
  expected.nationalDex = 1;
  expected.regionalDexNum = 203;
  expected.name = "Bulbasaur";
  expected.types = {T::grass, T::poison};
  expected.baseStats = BaseStats{45, 49, 49, 99, 65, 65};
  expected.bst = 372;
  expected.abilityIDs = {65};
  expected.genderRatio = 31;
  expected.catchRate = 45;
  expected.baseExp = 64;
  expected.growthRate = 3;
  expected.evYield = BaseStats{0, 0, 0, 0, 1, 0};
  expected.eggCycles = 20;
  expected.eggGroups = {1, 7};
  expected.baseFriendship = 70;
  expected.heldRareItem = 139;
  expected.flavor = SpeciesFlavor{"A strange seed was planted on its back at birth.", 7, 69, "Seed"};
  EXPECT_EQ(*entry, expected);
  EXPECT_EQ(store().internalID(GameVersion::emerald, 1, "base"), 1);
}

TEST_F(DozoduzStoreGen3Entry, OverrideIsPerVersionAndForm)
{
  const auto ruby = store().entry(GameVersion::ruby, 1, "base");
  ASSERT_TRUE(ruby);
  EXPECT_EQ(ruby->baseStats, (BaseStats{45, 49, 49, 45, 65, 65}));
  EXPECT_EQ(ruby->bst, 318);
  EXPECT_EQ(ruby->regionalDexNum, std::nullopt);
  // An empty Pokédex text still is a flavour.
  EXPECT_EQ(ruby->flavor, (SpeciesFlavor{"", 0, 0, ""}));

  const auto alt = store().entry(GameVersion::emerald, 1, "alt");
  ASSERT_TRUE(alt);
  EXPECT_EQ(alt->formKey, "alt");
  EXPECT_EQ(alt->baseStats, (BaseStats{1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(alt->flavor, std::nullopt);
}

TEST_F(DozoduzStoreGen3Entry, MissingSpeciesAndFormGiveNothing)
{
  EXPECT_EQ(store().entry(GameVersion::emerald, 2, "base"), std::nullopt);
  EXPECT_EQ(store().entry(GameVersion::ruby, 1, "alt"), std::nullopt);
  EXPECT_EQ(store().entry(GameVersion::fireRed, 1, "base"), std::nullopt);
  EXPECT_EQ(store().internalID(GameVersion::ruby, 1, "alt"), std::nullopt);
  // The Generation III table answers for every version.
  EXPECT_EQ(store().internalID(GameVersion::diamond, 1, "base"), std::nullopt);
}

TEST_F(DozoduzStoreGen3Entry, AbilitiesEggGroupsHeldItemsAndTypesByColumn)
{
  struct Case {
    std::string
        values; // ability1, ability2, egg_group1, egg_group2, held_common_item, held_rare_item, type1, type2
    IDs abilities;
    IDs eggGroups;
    std::optional<std::int64_t> common;
    std::optional<std::int64_t> rare;
    std::vector<MoveType> types;
  };
  const std::vector<Case> cases = {
      {"26, 0, 5, 5, 0, 139, 12, 9", {26}, {5}, std::nullopt, 139, {T::grass, T::mystery}},
      {"26, 26, 5, 2, 10, 0, 0, 0", {26, 26}, {5, 2}, 10, std::nullopt, {T::normal}},
      {"NULL, 0, 5, NULL, NULL, NULL, 18, 19",
       {0},
       {5, 0},
       std::nullopt,
       std::nullopt,
       {T::normal, T::normal}},
      {"1, NULL, NULL, NULL, 0, 0, 17, NULL", {1}, {0}, std::nullopt, std::nullopt, {T::dark, T::normal}},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const auto id = std::to_string(100 + i);
    insert("INSERT INTO species (internal_id, national_dex, name, ability1, ability2, egg_group1, egg_group2,"
           " held_common_item, held_rare_item, type1, type2) VALUES (" +
           id + ", " + id + ", 'X', " + cases[i].values +
           ");"
           "INSERT INTO game_species VALUES ('sapphire', " +
           id + ", 'base', " + id + ", NULL);");
  }
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const auto entry = store().entry(GameVersion::sapphire, 100 + static_cast<std::int64_t>(i), "base");
    ASSERT_TRUE(entry) << i;
    EXPECT_EQ(entry->abilityIDs, cases[i].abilities) << cases[i].values;
    EXPECT_EQ(entry->eggGroups, cases[i].eggGroups) << cases[i].values;
    EXPECT_EQ(entry->heldCommonItem, cases[i].common) << cases[i].values;
    EXPECT_EQ(entry->heldRareItem, cases[i].rare) << cases[i].values;
    EXPECT_EQ(entry->types, cases[i].types) << cases[i].values;
    EXPECT_EQ(entry->heldGuaranteedItem, std::nullopt);
    EXPECT_EQ(entry->heldVeryRareItem, std::nullopt);
    EXPECT_EQ(entry->hiddenAbilityID, std::nullopt);
  }
}

// ---------------------------------------------------------------------------------------------------------
// Generations I and II

class DozoduzStoreGen12Entry : public DozoduzStoreFixture {
protected:
  void SetUp() override
  {
    insert("INSERT INTO pokemon_species (species_key, name) VALUES (25, 'Pikachu'), (201, 'Unown'),"
           " (1, 'Bulbasaur'), (2, 'Ivysaur'), (3, 'Venusaur'), (4, 'Charmander'), (5, 'Charmeleon'),"
           " (6, 'Charizard');"
           "INSERT INTO gen1_species (species_key, hp, atk, def, spd, special, type1, type2, catch_rate,"
           " base_exp, growth_rate) VALUES (25, 35, 55, 30, 90, 50, 'electric', NULL, 190, 82, 0);"
           "INSERT INTO gen1_flavor (version, species_key, text, category, height_dm, weight_hg) VALUES"
           " ('red', 25, 'When several of these POKéMON gather...', 'Mouse', 4, 60),"
           " ('blue', 25, '', 'Mouse', 4, 60);"
           "INSERT INTO gen2_item (item_id, name, item_constant) VALUES (1, 'Master Ball', 'MASTER_BALL'),"
           " (83, 'Berry', 'BERRY'), (173, 'Light Ball', 'LIGHT_BALL');"
           "INSERT INTO gen2_species (species_key, hp, atk, def, spd, sp_atk, sp_def, type1, type2,"
           " catch_rate, base_exp, growth_rate, gender_ratio, egg_cycles, egg_group1, egg_group2,"
           " regional_dex_num, item1, item2) VALUES"
           " (25, 35, 55, 30, 90, 50, 40, 'electric', 'electric', 190, 82, 0, 127, 10, 'GROUND', 'FAIRY', 22,"
           "  'NO_ITEM', 'LIGHT_BALL'),"
           " (201, 48, 72, 48, 48, 72, 48, 'psychic', NULL, 225, 61, 0, 255, 40, 'NONE', 'NONE', NULL,"
           "  'NO_ITEM', 'NO_ITEM');"
           "INSERT INTO gen2_flavor (version, species_key, text, category, height_dm, weight_hg) VALUES"
           " ('gold', 25, 'It keeps its tail raised.', 'Mouse', 4, 60);");
  }
};

TEST_F(DozoduzStoreGen12Entry, Gen1FixedValuesAndSpecialCountedOnce)
{
  const auto entry = store().entry(GameVersion::red, 25, "base");
  ASSERT_TRUE(entry);
  DozoduzEntry expected;
  expected.version = GameVersion::red;
  expected.speciesKey = 25;
  expected.formKey = "base";
  expected.internalID = 0;
  expected.nationalDex = 25;
  expected.regionalDexNum = 25;
  expected.name = "Pikachu";
  expected.types = {T::electric};
  expected.baseStats = BaseStats{35, 55, 30, 90, 50, 50};
  expected.bst = 260;
  expected.genderRatio = 255;
  expected.catchRate = 190;
  expected.baseExp = 82;
  expected.growthRate = 0;
  expected.eggGroups = {15};
  expected.flavor = SpeciesFlavor{"When several of these POKéMON gather...", 4, 60, "Mouse"};
  EXPECT_EQ(*entry, expected);
  EXPECT_FALSE(entry->isBreedable());

  // The form key is ignored; an empty text means no flavour; a version without a row has none.
  EXPECT_EQ(store().entry(GameVersion::red, 25, "b"), entry);
  EXPECT_EQ(store().entry(GameVersion::blue, 25, "base")->flavor, std::nullopt);
  EXPECT_EQ(store().entry(GameVersion::yellow, 25, "base")->flavor, std::nullopt);
  EXPECT_EQ(store().entry(GameVersion::red, 26, "base"), std::nullopt);
}

TEST_F(DozoduzStoreGen12Entry, Gen2FieldsHeldItemsAndFriendship)
{
  const auto entry = store().entry(GameVersion::gold, 25, "base");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->name, "Pikachu");
  EXPECT_EQ(entry->formKey, "base");
  EXPECT_EQ(entry->internalID, 0);
  EXPECT_EQ(entry->regionalDexNum, 22);
  EXPECT_EQ(entry->types, std::vector<MoveType>{T::electric});
  EXPECT_EQ(entry->baseStats, (BaseStats{35, 55, 30, 90, 50, 40}));
  EXPECT_EQ(entry->bst, 300);
  EXPECT_EQ(entry->genderRatio, 127);
  EXPECT_EQ(entry->eggCycles, 10);
  EXPECT_EQ(entry->eggGroups, (IDs{5, 6}));
  EXPECT_EQ(entry->baseFriendship, 70);
  EXPECT_EQ(entry->heldCommonItem, std::nullopt);
  EXPECT_EQ(entry->heldRareItem, 173);
  EXPECT_TRUE(entry->abilityIDs.empty());
  EXPECT_EQ(entry->evYield, BaseStats{});
  EXPECT_EQ(entry->flavor, (SpeciesFlavor{"It keeps its tail raised.", 4, 60, "Mouse"}));
  EXPECT_EQ(store().entry(GameVersion::silver, 25, "base")->flavor, std::nullopt);
  EXPECT_EQ(store().entry(GameVersion::crystal, 202, "base"), std::nullopt);
}

TEST_F(DozoduzStoreGen12Entry, Gen2UnownKeepsTheLetterAskedFor)
{
  const auto b = store().entry(GameVersion::gold, 201, "b");
  ASSERT_TRUE(b);
  EXPECT_EQ(b->formKey, "b");
  EXPECT_EQ(b->name, "Unown B");
  EXPECT_EQ(b->regionalDexNum, std::nullopt);
  EXPECT_EQ(b->eggGroups, IDs{15});

  const auto base = store().entry(GameVersion::gold, 201, "base");
  EXPECT_EQ(base->formKey, "base");
  EXPECT_EQ(base->name, "Unown");

  const auto pikachuB = store().entry(GameVersion::gold, 25, "b");
  EXPECT_EQ(pikachuB->formKey, "base");
  EXPECT_EQ(pikachuB->name, "Pikachu");
}

TEST_F(DozoduzStoreGen12Entry, Gen2EggGroupNamesDecode)
{
  struct Case {
    std::string group1; // SQL literal
    std::string group2;
    IDs expected;
  };
  const std::vector<Case> cases = {
      {"'MONSTER'", "'DRAGON'", {1, 14}},
      {"'WATER_1'", "'WATER1'", {2}},
      {"'FIELD'", "NULL", {5}},
      {"'SOMETHING'", "'BUG'", {3}},
      {"'egg_monster'", "'Human-Like'", {1, 8}},
      {"'EGG MONSTER'", "NULL", {}},
      {"'plant'", "'Grass'", {7}},
      {"'EGG_INDETERMINATE'", "'no eggs'", {11, 15}},
      {"'WATER 3'", "'EGG_WATER_2'", {9, 12}},
      {"'MINERAL'", "'DITTO'", {10, 13}},
      {"'HUMANSHAPE'", "'FLYING'", {8, 4}},
      {"''", "'NO_EGGS_DISCOVERED'", {15}},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const auto key = std::to_string(300 + i);
    insert("INSERT INTO pokemon_species VALUES (" + key +
           ", 'X');"
           "INSERT INTO gen2_species (species_key, egg_group1, egg_group2) VALUES (" +
           key + ", " + cases[i].group1 + ", " + cases[i].group2 + ");");
  }
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const auto entry = store().entry(GameVersion::crystal, 300 + static_cast<std::int64_t>(i), "base");
    ASSERT_TRUE(entry) << i;
    EXPECT_EQ(entry->eggGroups, cases[i].expected) << cases[i].group1 << " " << cases[i].group2;
  }
}

// ---------------------------------------------------------------------------------------------------------
// Generations IV and V

class DozoduzStoreGen45Entry : public DozoduzStoreFixture {
protected:
  void SetUp() override
  {
    insert(
        "INSERT INTO game_version (version, dex_kind) VALUES ('diamond', 'sinnoh'), ('platinum', "
        "'sinnoh_pt'),"
        " ('heartGold', 'johto'), ('black', 'unova'), ('white', 'unova'), ('black2', 'unova_b2');"
        "INSERT INTO pokemon_species (species_key, name) VALUES (25, 'Pikachu'), (66, 'Machop'),"
        " (92, 'Gastly'), (143, 'Snorlax'), (495, 'Snivy'), (509, 'Purrloin');"
        "INSERT INTO gen4_ability (ability_constant, ability_id) VALUES ('STATIC', 9), ('GUTS', 62),"
        " ('NO_GUARD', 99), ('LEVITATE', 26), ('IMMUNITY', 17), ('THICK_FAT', 47), ('ZERO', 0);"
        "INSERT INTO gen4_item (item_id, name, item_constant) VALUES (155, 'Oran Berry', 'ORAN_BERRY'),"
        " (236, 'Light Ball', 'LIGHT_BALL'), (234, 'Leftovers', 'LEFTOVERS');"
        "INSERT INTO gen4_species (species_key, hp, atk, def, spd, sp_atk, sp_def, type1, type2, catch_rate,"
        " base_exp, growth_rate, gender_ratio, egg_cycles, egg_group1, egg_group2, base_friendship,"
        " ev_hp, ev_atk, ev_def, ev_spd, ev_sp_atk, ev_sp_def, item1, item2, ability1, ability2) VALUES"
        " (25, 35, 55, 30, 90, 50, 40, 'electric', 'electric', 190, 82, 0, 127, 10, 'FIELD', 'FAIRY', 70,"
        "  0, 0, 0, 2, 0, 0, 'ORAN_BERRY', 'LIGHT_BALL', 'STATIC', 'STATIC'),"
        " (66, 70, 80, 50, 35, 35, 35, 'fighting', NULL, 180, 88, 3, 63, 20, 'HUMANSHAPE', 'HUMANSHAPE', 70,"
        "  0, 1, 0, 0, 0, 0, 'NO_ITEM', 'NO_ITEM', 'GUTS', ''),"
        " (92, 30, 35, 30, 80, 100, 35, 'ghost', 'poison', 190, 95, 3, 127, 20, 'INDETERMINATE', NULL, 70,"
        "  0, 0, 0, 0, 1, 0, NULL, NULL, '', ''),"
        " (143, 160, 110, 65, 30, 65, 110, 'normal', NULL, 25, 154, 5, 31, 40, 'MONSTER', 'MONSTER', 70,"
        "  2, 0, 0, 0, 0, 0, 'NO_ITEM', 'LEFTOVERS', 'IMMUNITY', 'UNKNOWN_ABILITY');"
        "INSERT INTO gen4_species_held_override (version, species_key, item1, item2) VALUES"
        " ('heartGold', 66, 'ORAN_BERRY', NULL), ('heartGold', 143, NULL, 'NO_ITEM');"
        "INSERT INTO gen4_regional_dex (species_key, dex_kind, regional_num) VALUES (25, 'sinnoh', 104),"
        " (25, 'sinnoh_pt', 156), (66, 'sinnoh_pt', 60), (25, 'johto', 22);"
        "INSERT INTO gen4_flavor (version, species_key, text, category, height_dm, weight_hg) VALUES"
        " ('diamond', 25, 'It stores electricity.', 'Mouse', 4, 60), ('pearl', 25, '', 'Mouse', 4, 60);"
        "INSERT INTO gen5_ability (ability_constant, ability_id) VALUES ('OVERGROW', 65),"
        " ('CONTRARY', 126), ('ZERO', 0), ('LIMBER', 7), ('UNBURDEN', 84);"
        "INSERT INTO gen5_item (item_id, name, item_constant) VALUES (155, 'Oran Berry', 'ORAN_BERRY'),"
        " (213, 'Miracle Seed', 'MIRACLE_SEED'), (234, 'Leftovers', 'LEFTOVERS');"
        "INSERT INTO gen5_species (species_key, hp, atk, def, spd, sp_atk, sp_def, type1, type2, catch_rate,"
        " base_exp, growth_rate, gender_ratio, egg_cycles, egg_group1, egg_group2, base_friendship,"
        " ev_hp, ev_atk, ev_def, ev_spd, ev_sp_atk, ev_sp_def, ability1, ability2, ability_hidden) VALUES"
        " (495, 45, 45, 55, 63, 45, 55, 'grass', NULL, 45, 28, 3, 31, 20, 'FIELD', 'PLANT', 70,"
        "  0, 0, 0, 1, 0, 0, 'OVERGROW', '', 'CONTRARY'),"
        " (509, 41, 50, 37, 66, 50, 37, 'dark', NULL, 255, 56, 0, 127, 20, 'FIELD', NULL, 70,"
        "  0, 0, 0, 1, 0, 0, 'LIMBER', 'UNBURDEN', 'NOT_AN_ABILITY');"
        "INSERT INTO gen5_species_version_override (version, species_key, base_exp, ev_hp, ev_atk, ev_def,"
        " ev_spd, ev_sp_atk, ev_sp_def) VALUES ('black2', 495, NULL, NULL, NULL, NULL, 2, NULL, NULL);"
        "INSERT INTO gen5_species_held_item (version, species_key, guaranteed_item, common_item, rare_item,"
        " very_rare_item) VALUES ('black', 495, 'NO_ITEM', 'ORAN_BERRY', 'MIRACLE_SEED', 'LEFTOVERS'),"
        " ('black2', 495, 'LEFTOVERS', 'NO_ITEM', 'UNKNOWN_ITEM', 'NO_ITEM');"
        "INSERT INTO gen5_regional_dex (species_key, dex_kind, regional_num) VALUES (495, 'unova', 1),"
        " (495, 'unova_b2', 15);"
        "INSERT INTO gen5_flavor (version, species_key, text, category, height_dm, weight_hg) VALUES"
        " ('black', 495, 'They photosynthesize.', 'Grass Snake', 6, 81);");
  }
};

TEST_F(DozoduzStoreGen45Entry, Gen4FillsEveryField)
{
  const auto entry = store().entry(GameVersion::diamond, 25, "base");
  ASSERT_TRUE(entry);
  DozoduzEntry expected;
  expected.version = GameVersion::diamond;
  expected.speciesKey = 25;
  expected.formKey = "base";
  expected.internalID = 25;
  expected.nationalDex = 25;
  expected.regionalDexNum = 104;
  expected.name = "Pikachu";
  expected.types = {T::electric};
  expected.baseStats = BaseStats{35, 55, 30, 90, 50, 40};
  expected.bst = 300;
  expected.abilityIDs = {9};
  expected.genderRatio = 127;
  expected.catchRate = 190;
  expected.baseExp = 82;
  expected.growthRate = 0;
  expected.evYield = BaseStats{0, 0, 0, 2, 0, 0};
  expected.eggCycles = 10;
  expected.eggGroups = {5, 6};
  expected.baseFriendship = 70;
  expected.heldCommonItem = 155;
  expected.heldRareItem = 236;
  expected.flavor = SpeciesFlavor{"It stores electricity.", 4, 60, "Mouse"};
  EXPECT_EQ(*entry, expected);

  // Any form key asks for the base form; the regional number follows the version's Pokédex.
  const auto platinum = store().entry(GameVersion::platinum, 25, "alola");
  ASSERT_TRUE(platinum);
  EXPECT_EQ(platinum->formKey, "base");
  EXPECT_EQ(platinum->regionalDexNum, 156);
  EXPECT_EQ(platinum->flavor, std::nullopt);
  EXPECT_EQ(store().entry(GameVersion::pearl, 25, "base")->flavor, std::nullopt);
  EXPECT_EQ(store().entry(GameVersion::soulSilver, 25, "base")->regionalDexNum, std::nullopt);
  EXPECT_EQ(store().entry(GameVersion::diamond, 66, "base")->regionalDexNum, std::nullopt);
  EXPECT_EQ(store().entry(GameVersion::platinum, 66, "base")->regionalDexNum, 60);
  EXPECT_EQ(store().entry(GameVersion::diamond, 26, "base"), std::nullopt);
}

TEST_F(DozoduzStoreGen45Entry, Gen4AbilitiesAreDistinctResolvedIDs)
{
  const std::vector<std::pair<std::int64_t, IDs>> cases = {
      {25, {9}},   // the same constant twice
      {66, {62}},  // second constant empty
      {92, {}},    // both empty
      {143, {17}}, // second constant names no ability
  };
  for (const auto& [key, abilities] : cases)
    EXPECT_EQ(store().entry(GameVersion::diamond, key, "base")->abilityIDs, abilities) << key;
  EXPECT_EQ(store().entry(GameVersion::diamond, 66, "base")->eggGroups, IDs{8});
  EXPECT_EQ(store().entry(GameVersion::diamond, 92, "base")->eggGroups, IDs{11});
  EXPECT_EQ(store().entry(GameVersion::diamond, 92, "base")->types,
            (std::vector<MoveType>{T::ghost, T::poison}));
}

TEST_F(DozoduzStoreGen45Entry, Gen4HeldItemOverridesApplyToTheirVersionOnly)
{
  const auto machopHG = store().entry(GameVersion::heartGold, 66, "base");
  const auto machopD = store().entry(GameVersion::diamond, 66, "base");
  EXPECT_EQ(machopHG->heldCommonItem, 155);
  EXPECT_EQ(machopHG->heldRareItem, std::nullopt);
  EXPECT_EQ(machopD->heldCommonItem, std::nullopt);

  // A null override keeps the species' own item; "NO_ITEM" in the override empties the slot.
  const auto snorlaxHG = store().entry(GameVersion::heartGold, 143, "base");
  const auto snorlaxD = store().entry(GameVersion::diamond, 143, "base");
  EXPECT_EQ(snorlaxHG->heldCommonItem, std::nullopt);
  EXPECT_EQ(snorlaxHG->heldRareItem, std::nullopt);
  EXPECT_EQ(snorlaxD->heldRareItem, 234);
  EXPECT_EQ(snorlaxD->heldGuaranteedItem, std::nullopt);
  EXPECT_EQ(snorlaxD->heldVeryRareItem, std::nullopt);
  EXPECT_EQ(snorlaxD->hiddenAbilityID, std::nullopt);
}

TEST_F(DozoduzStoreGen45Entry, Gen5VersionOverridesHeldItemsAndHiddenAbility)
{
  const auto black = store().entry(GameVersion::black, 495, "base");
  ASSERT_TRUE(black);
  EXPECT_EQ(black->internalID, 495);
  EXPECT_EQ(black->regionalDexNum, 1);
  EXPECT_EQ(black->abilityIDs, IDs{65});
  EXPECT_EQ(black->hiddenAbilityID, 126);
  EXPECT_EQ(black->eggGroups, (IDs{5, 7}));
  EXPECT_EQ(black->evYield, (BaseStats{0, 0, 0, 1, 0, 0}));
  EXPECT_EQ(black->baseExp, 28);
  EXPECT_EQ(black->heldGuaranteedItem, std::nullopt);
  EXPECT_EQ(black->heldCommonItem, 155);
  EXPECT_EQ(black->heldRareItem, 213);
  EXPECT_EQ(black->heldVeryRareItem, 234);
  EXPECT_EQ(black->flavor, (SpeciesFlavor{"They photosynthesize.", 6, 81, "Grass Snake"}));

  // Black 2 overrides only the Speed yield; its held-item row has its own slots.
  const auto black2 = store().entry(GameVersion::black2, 495, "base");
  ASSERT_TRUE(black2);
  EXPECT_EQ(black2->evYield, (BaseStats{0, 0, 0, 2, 0, 0}));
  EXPECT_EQ(black2->baseExp, 28);
  EXPECT_EQ(black2->regionalDexNum, 15);
  EXPECT_EQ(black2->heldGuaranteedItem, 234);
  EXPECT_EQ(black2->heldCommonItem, std::nullopt);
  EXPECT_EQ(black2->heldRareItem, std::nullopt);
  EXPECT_EQ(black2->heldVeryRareItem, std::nullopt);
  EXPECT_EQ(black2->flavor, std::nullopt);

  // No held-item row for White: all four absent.
  const auto white = store().entry(GameVersion::white, 495, "base");
  EXPECT_EQ(white->evYield, (BaseStats{0, 0, 0, 1, 0, 0}));
  EXPECT_EQ(white->heldGuaranteedItem, std::nullopt);
  EXPECT_EQ(white->heldCommonItem, std::nullopt);
  EXPECT_EQ(white->heldRareItem, std::nullopt);
  EXPECT_EQ(white->heldVeryRareItem, std::nullopt);
  EXPECT_EQ(store().entry(GameVersion::white2, 495, "base")->regionalDexNum, std::nullopt);

  const auto purrloin = store().entry(GameVersion::white, 509, "base");
  EXPECT_EQ(purrloin->abilityIDs, (IDs{7, 84}));
  EXPECT_EQ(purrloin->hiddenAbilityID, std::nullopt);
  EXPECT_EQ(purrloin->eggGroups, IDs{5});
}

TEST_F(DozoduzStoreGen45Entry, Gen5HiddenAbilityZeroIsAbsent)
{
  insert("INSERT INTO pokemon_species VALUES (600, 'Klang');"
         "INSERT INTO gen5_species (species_key, type1, ability1, ability2, ability_hidden) VALUES"
         " (600, 'steel', 'ZERO', 'ZERO', 'ZERO');");
  const auto entry = store().entry(GameVersion::black, 600, "base");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->hiddenAbilityID, std::nullopt);
  EXPECT_TRUE(entry->abilityIDs.empty());
  EXPECT_TRUE(entry->eggGroups.empty());
  EXPECT_EQ(entry->baseStats, BaseStats{});
}

} // namespace
} // namespace quarn::test
