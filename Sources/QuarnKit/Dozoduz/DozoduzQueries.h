#pragma once

#include <span>
#include <string_view>

#include "QuarnKit/GameVersion.h"

// Every SQL text the encyclopedia store sends, in one place, so a test can prepare each of them against
// the schema and against the shipped database. Texts that name a per-generation table or carry a number
// are spelled out here in full, one constant per form, so the connection caches one statement per text.
namespace quarn::DozoduzQueries {

// Versions and species lists
inline constexpr std::string_view versions = "SELECT version FROM game_version";
inline constexpr std::string_view gen3SpeciesList =
    "SELECT g.species_key, g.form_key, g.internal_id, g.regional_dex_num,\n"
    "       s.national_dex, s.name, s.type1, s.type2, s.body_color\n"
    "FROM game_species g\n"
    "JOIN species s ON s.internal_id = g.internal_id\n"
    "WHERE g.version = ?\n"
    "ORDER BY s.national_dex, g.form_key";
inline constexpr std::string_view gen1SpeciesList =
    "SELECT g.species_key, ps.name, g.type1, g.type2 FROM gen1_species g\n"
    "JOIN pokemon_species ps ON ps.species_key = g.species_key\n"
    "ORDER BY g.species_key";
// The listed forms of one species (bound to 201, Unown), without the "!" and "?" forms Generation II lacks.
inline constexpr std::string_view gen2ListedForms =
    "SELECT form_key, name FROM pokemon_form\n"
    "WHERE species_key = ? AND form_key NOT IN ('emark', 'qmark')\n"
    "ORDER BY form_key";
inline constexpr std::string_view gen2SpeciesList =
    "SELECT g.species_key, g.regional_dex_num, ps.name, g.type1, g.type2 FROM gen2_species g\n"
    "JOIN pokemon_species ps ON ps.species_key = g.species_key\n"
    "ORDER BY g.species_key";
inline constexpr std::string_view gen4SpeciesList =
    "SELECT g.species_key, rd.regional_num, ps.name, g.type1, g.type2\n"
    "FROM gen4_species g\n"
    "JOIN pokemon_species ps ON ps.species_key = g.species_key\n"
    "LEFT JOIN gen4_regional_dex rd ON rd.species_key = g.species_key\n"
    "    AND rd.dex_kind = (SELECT dex_kind FROM game_version WHERE version = ?)\n"
    "ORDER BY g.species_key";
inline constexpr std::string_view gen5SpeciesList =
    "SELECT g.species_key, rd.regional_num, ps.name, g.type1, g.type2\n"
    "FROM gen5_species g\n"
    "JOIN pokemon_species ps ON ps.species_key = g.species_key\n"
    "LEFT JOIN gen5_regional_dex rd ON rd.species_key = g.species_key\n"
    "    AND rd.dex_kind = (SELECT dex_kind FROM game_version WHERE version = ?)\n"
    "ORDER BY g.species_key";

// Species entries
inline constexpr std::string_view gen3Entry =
    "SELECT g.species_key, g.form_key, g.internal_id, g.regional_dex_num, s.*,\n"
    "       COALESCE(o.hp, s.hp) AS resolved_hp,\n"
    "       COALESCE(o.atk, s.attack) AS resolved_atk,\n"
    "       COALESCE(o.def, s.defense) AS resolved_def,\n"
    "       COALESCE(o.spe, s.speed) AS resolved_spe,\n"
    "       COALESCE(o.spa, s.sp_attack) AS resolved_spa,\n"
    "       COALESCE(o.spd, s.sp_defense) AS resolved_spd\n"
    "FROM game_species g\n"
    "JOIN species s ON s.internal_id = g.internal_id\n"
    "LEFT JOIN species_stat_override o\n"
    "  ON o.version = g.version AND o.species_key = g.species_key AND o.form_key = g.form_key\n"
    "WHERE g.version = ? AND g.species_key = ? AND g.form_key = ?";
inline constexpr std::string_view gen3Flavor =
    "SELECT text, height_dm, weight_hg, category FROM species_flavor\n"
    "WHERE version = ? AND species_key = ? AND form_key = ?";
inline constexpr std::string_view gen3InternalID = "SELECT internal_id FROM game_species\n"
                                                   "WHERE version = ? AND species_key = ? AND form_key = ?";
inline constexpr std::string_view gen1Entry =
    "SELECT g.hp, g.atk, g.def, g.spd, g.special, g.type1, g.type2,\n"
    "       g.catch_rate, g.base_exp, g.growth_rate, ps.name,\n"
    "       f.category, f.text AS flavor_text, f.height_dm, f.weight_hg\n"
    "FROM gen1_species g JOIN pokemon_species ps ON ps.species_key = g.species_key\n"
    "LEFT JOIN gen1_flavor f ON f.species_key = g.species_key AND f.version = ?\n"
    "WHERE g.species_key = ?";
inline constexpr std::string_view gen2Entry =
    "SELECT g.hp, g.atk, g.def, g.spd, g.sp_atk, g.sp_def, g.type1, g.type2,\n"
    "       g.catch_rate, g.base_exp, g.growth_rate, g.gender_ratio, g.egg_cycles,\n"
    "       g.egg_group1, g.egg_group2, g.regional_dex_num, ps.name,\n"
    "       i1.item_id AS held1_id, i2.item_id AS held2_id,\n"
    "       f.category, f.text AS flavor_text, f.height_dm, f.weight_hg\n"
    "FROM gen2_species g JOIN pokemon_species ps ON ps.species_key = g.species_key\n"
    "LEFT JOIN gen2_item i1 ON i1.item_constant = g.item1 AND g.item1 != 'NO_ITEM'\n"
    "LEFT JOIN gen2_item i2 ON i2.item_constant = g.item2 AND g.item2 != 'NO_ITEM'\n"
    "LEFT JOIN gen2_flavor f ON f.species_key = g.species_key AND f.version = ?\n"
    "WHERE g.species_key = ?";
inline constexpr std::string_view gen4Entry =
    "SELECT g.hp, g.atk, g.def, g.spd, g.sp_atk, g.sp_def, g.type1, g.type2,\n"
    "       g.catch_rate, g.base_exp, g.growth_rate, g.gender_ratio, g.egg_cycles,\n"
    "       g.egg_group1, g.egg_group2, g.base_friendship,\n"
    "       g.ev_hp, g.ev_atk, g.ev_def, g.ev_spd, g.ev_sp_atk, g.ev_sp_def,\n"
    "       ps.name, rd.regional_num,\n"
    "       i1.item_id AS held1_id, i2.item_id AS held2_id,\n"
    "       a1.ability_id AS ability1_id, a2.ability_id AS ability2_id,\n"
    "       f.category, f.text AS flavor_text, f.height_dm, f.weight_hg\n"
    "FROM gen4_species g JOIN pokemon_species ps ON ps.species_key = g.species_key\n"
    "LEFT JOIN gen4_regional_dex rd ON rd.species_key = g.species_key\n"
    "    AND rd.dex_kind = (SELECT dex_kind FROM game_version WHERE version = ?)\n"
    "LEFT JOIN gen4_species_held_override o ON o.species_key = g.species_key AND o.version = ?\n"
    "LEFT JOIN gen4_item i1 ON i1.item_constant = COALESCE(o.item1, g.item1) AND COALESCE(o.item1, g.item1) "
    "!= 'NO_ITEM'\n"
    "LEFT JOIN gen4_item i2 ON i2.item_constant = COALESCE(o.item2, g.item2) AND COALESCE(o.item2, g.item2) "
    "!= 'NO_ITEM'\n"
    "LEFT JOIN gen4_ability a1 ON a1.ability_constant = g.ability1 AND g.ability1 != ''\n"
    "LEFT JOIN gen4_ability a2 ON a2.ability_constant = g.ability2 AND g.ability2 != ''\n"
    "LEFT JOIN gen4_flavor f ON f.species_key = g.species_key AND f.version = ?\n"
    "WHERE g.species_key = ?";
inline constexpr std::string_view gen5Entry =
    "SELECT g.hp, g.atk, g.def, g.spd, g.sp_atk, g.sp_def, g.type1, g.type2,\n"
    "       g.catch_rate, COALESCE(vo.base_exp, g.base_exp) AS base_exp,\n"
    "       g.growth_rate, g.gender_ratio, g.egg_cycles,\n"
    "       g.egg_group1, g.egg_group2, g.base_friendship,\n"
    "       COALESCE(vo.ev_hp, g.ev_hp) AS ev_hp,\n"
    "       COALESCE(vo.ev_atk, g.ev_atk) AS ev_atk,\n"
    "       COALESCE(vo.ev_def, g.ev_def) AS ev_def,\n"
    "       COALESCE(vo.ev_spd, g.ev_spd) AS ev_spd,\n"
    "       COALESCE(vo.ev_sp_atk, g.ev_sp_atk) AS ev_sp_atk,\n"
    "       COALESCE(vo.ev_sp_def, g.ev_sp_def) AS ev_sp_def,\n"
    "       ps.name, rd.regional_num,\n"
    "       i0.item_id AS held0_id, i1.item_id AS held1_id,\n"
    "       i2.item_id AS held2_id, i3.item_id AS held3_id,\n"
    "       a1.ability_id AS ability1_id, a2.ability_id AS ability2_id,\n"
    "       ah.ability_id AS hidden_ability_id,\n"
    "       f.category, f.text AS flavor_text, f.height_dm, f.weight_hg\n"
    "FROM gen5_species g JOIN pokemon_species ps ON ps.species_key = g.species_key\n"
    "LEFT JOIN gen5_species_version_override vo\n"
    "    ON vo.species_key = g.species_key AND vo.version = ?\n"
    "LEFT JOIN gen5_regional_dex rd ON rd.species_key = g.species_key\n"
    "    AND rd.dex_kind = (SELECT dex_kind FROM game_version WHERE version = ?)\n"
    "LEFT JOIN gen5_species_held_item hi ON hi.species_key = g.species_key AND hi.version = ?\n"
    "LEFT JOIN gen5_item i0 ON i0.item_constant = hi.guaranteed_item AND hi.guaranteed_item != 'NO_ITEM'\n"
    "LEFT JOIN gen5_item i1 ON i1.item_constant = hi.common_item AND hi.common_item != 'NO_ITEM'\n"
    "LEFT JOIN gen5_item i2 ON i2.item_constant = hi.rare_item AND hi.rare_item != 'NO_ITEM'\n"
    "LEFT JOIN gen5_item i3 ON i3.item_constant = hi.very_rare_item AND hi.very_rare_item != 'NO_ITEM'\n"
    "LEFT JOIN gen5_ability a1 ON a1.ability_constant = g.ability1 AND g.ability1 != ''\n"
    "LEFT JOIN gen5_ability a2 ON a2.ability_constant = g.ability2 AND g.ability2 != ''\n"
    "LEFT JOIN gen5_ability ah ON ah.ability_constant = g.ability_hidden AND g.ability_hidden != ''\n"
    "LEFT JOIN gen5_flavor f ON f.species_key = g.species_key AND f.version = ?\n"
    "WHERE g.species_key = ?";

// Internal species indices and record headers
inline constexpr std::string_view gen1NationalDex =
    "SELECT species_key FROM gen1_species_index WHERE internal_id = ?";
inline constexpr std::string_view gen1InternalIndex =
    "SELECT internal_id FROM gen1_species_index WHERE species_key = ?";
inline constexpr std::string_view gen1SpeciesHeader =
    "SELECT type1, type2, catch_rate FROM gen1_species WHERE species_key = ?";
inline constexpr std::string_view gen2NationalDex =
    "SELECT species_key FROM gen2_species_index WHERE internal_id = ?";
inline constexpr std::string_view gen2InternalIndex =
    "SELECT internal_id FROM gen2_species_index WHERE species_key = ?";
inline constexpr std::string_view gen2SpeciesHeader =
    "SELECT type1, type2, catch_rate FROM gen2_species WHERE species_key = ?";
inline constexpr std::string_view gen4NationalDex =
    "SELECT species_key FROM gen4_species_index WHERE internal_id = ?";
inline constexpr std::string_view gen4InternalIndex =
    "SELECT internal_id FROM gen4_species_index WHERE species_key = ?";
inline constexpr std::string_view gen4SpeciesHeader =
    "SELECT type1, type2, catch_rate FROM gen4_species WHERE species_key = ?";
inline constexpr std::string_view gen5NationalDex =
    "SELECT species_key FROM gen5_species_index WHERE internal_id = ?";
inline constexpr std::string_view gen5InternalIndex =
    "SELECT internal_id FROM gen5_species_index WHERE species_key = ?";
inline constexpr std::string_view gen5SpeciesHeader =
    "SELECT type1, type2, catch_rate FROM gen5_species WHERE species_key = ?";

// Trainer tables by generation: "SELECT id FROM <table> WHERE version = ?" and
// "SELECT EXISTS(SELECT 1 FROM <table> WHERE version = ?) AS e".
inline constexpr std::string_view gen3TrainerIDs = "SELECT id FROM trainer WHERE version = ?";
inline constexpr std::string_view gen1TrainerIDs = "SELECT id FROM gen1_trainer WHERE version = ?";
inline constexpr std::string_view gen2TrainerIDs = "SELECT id FROM gen2_trainer WHERE version = ?";
inline constexpr std::string_view gen4TrainerIDs = "SELECT id FROM gen4_trainer WHERE version = ?";
inline constexpr std::string_view gen5TrainerIDs = "SELECT id FROM gen5_trainer WHERE version = ?";
inline constexpr std::string_view gen3HasTrainers =
    "SELECT EXISTS(SELECT 1 FROM trainer WHERE version = ?) AS e";
inline constexpr std::string_view gen1HasTrainers =
    "SELECT EXISTS(SELECT 1 FROM gen1_trainer WHERE version = ?) AS e";
inline constexpr std::string_view gen2HasTrainers =
    "SELECT EXISTS(SELECT 1 FROM gen2_trainer WHERE version = ?) AS e";
inline constexpr std::string_view gen4HasTrainers =
    "SELECT EXISTS(SELECT 1 FROM gen4_trainer WHERE version = ?) AS e";
inline constexpr std::string_view gen5HasTrainers =
    "SELECT EXISTS(SELECT 1 FROM gen5_trainer WHERE version = ?) AS e";

// The Generation IV item list, cut at each version's highest item ID (Diamond and Pearl 464, Platinum 467,
// HeartGold and SoulSilver 536).
#define QUARN_GEN4_SEARCHABLE_ITEMS(limit)                                                                   \
  "SELECT i.item_id AS id, i.name, i.buy_price AS price, i.category,\n"                                      \
  "       EXISTS(SELECT 1 FROM gen4_mart_stock ms\n"                                                         \
  "              WHERE ms.version = ? AND ms.item_id = i.item_id) AS is_sold\n"                              \
  "FROM gen4_item i WHERE i.category <> 'badge' AND i.item_id <= " limit "\n"                                \
  "ORDER BY i.category, i.name"
inline constexpr std::string_view gen4SearchableItemsDiamondPearl = QUARN_GEN4_SEARCHABLE_ITEMS("464");
inline constexpr std::string_view gen4SearchableItemsPlatinum = QUARN_GEN4_SEARCHABLE_ITEMS("467");
inline constexpr std::string_view gen4SearchableItemsHeartGoldSoulSilver = QUARN_GEN4_SEARCHABLE_ITEMS("536");
#undef QUARN_GEN4_SEARCHABLE_ITEMS

// The run-time forms above chosen by version: the generation's trainer table, the Generation IV item limit.
std::string_view trainerIDs(GameVersion version);
std::string_view hasTrainers(GameVersion version);
// Only for the Generation IV versions; any other version gives the Diamond and Pearl text.
std::string_view gen4SearchableItems(GameVersion version);

struct NamedQuery {
  std::string_view name;
  std::string_view sql;
};

// Every text above, with its name.
std::span<const NamedQuery> all();

} // namespace quarn::DozoduzQueries
