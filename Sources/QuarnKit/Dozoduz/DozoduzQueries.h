#pragma once

#include <span>
#include <string_view>

#include "QuarnKit/Core/GameVersion.h"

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
  "FROM gen4_item i WHERE i.category IS NOT 'badge' AND i.item_id <= " limit "\n"                            \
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

// Learnsets. Generations I, II, IV and V key species by species key, Generation III by internal index and
// its machines and tutors by variant.
#define QUARN_LEVEL_UP_MOVES(prefix)                                                                         \
  "SELECT level, move_id FROM " prefix "_level_up_move\n"                                                    \
  "WHERE version = ? AND species_key = ? ORDER BY ord"
inline constexpr std::string_view gen1LevelUpMoves = QUARN_LEVEL_UP_MOVES("gen1");
inline constexpr std::string_view gen2LevelUpMoves = QUARN_LEVEL_UP_MOVES("gen2");
inline constexpr std::string_view gen4LevelUpMoves = QUARN_LEVEL_UP_MOVES("gen4");
inline constexpr std::string_view gen5LevelUpMoves = QUARN_LEVEL_UP_MOVES("gen5");
#undef QUARN_LEVEL_UP_MOVES
inline constexpr std::string_view gen3LevelUpMoves = "SELECT level, move_id FROM version_level_up_move\n"
                                                     "WHERE version = ? AND species_id = ?\n"
                                                     "ORDER BY ord";

#define QUARN_MACHINE_MOVES(prefix)                                                                          \
  "SELECT gm.number, gm.kind, gm.move_id FROM " prefix "_machine_compat c\n"                                 \
  "JOIN " prefix "_machine gm ON gm.move_id = c.move_id\n"                                                   \
  "WHERE c.version = ? AND c.species_key = ? ORDER BY gm.bit_index"
inline constexpr std::string_view gen1MachineMoves = QUARN_MACHINE_MOVES("gen1");
inline constexpr std::string_view gen2MachineMoves = QUARN_MACHINE_MOVES("gen2");
inline constexpr std::string_view gen4MachineMoves = QUARN_MACHINE_MOVES("gen4");
inline constexpr std::string_view gen5MachineMoves = QUARN_MACHINE_MOVES("gen5");
#undef QUARN_MACHINE_MOVES
inline constexpr std::string_view gen3MachineMoves =
    "SELECT mm.move_id, mm.bit_index FROM machine_compat mc\n"
    "JOIN machine_move mm ON mm.variant = mc.variant AND mm.bit_index = mc.bit_index\n"
    "WHERE mc.variant = ? AND mc.species_id = ?\n"
    "ORDER BY mm.bit_index";

#define QUARN_TUTOR_MOVES(prefix)                                                                            \
  "SELECT move_id FROM " prefix "_tutor_compat WHERE version = ? AND species_key = ? ORDER BY move_id"
inline constexpr std::string_view gen2TutorMoves = QUARN_TUTOR_MOVES("gen2");
inline constexpr std::string_view gen4TutorMoves = QUARN_TUTOR_MOVES("gen4");
inline constexpr std::string_view gen5TutorMoves = QUARN_TUTOR_MOVES("gen5");
#undef QUARN_TUTOR_MOVES
inline constexpr std::string_view gen3TutorMoves =
    "SELECT tc.move_id FROM tutor_compat tc\n"
    "JOIN tutor_move tm ON tm.variant = tc.variant AND tm.move_id = tc.move_id\n"
    "WHERE tc.variant = ? AND tc.species_id = ?\n"
    "ORDER BY tc.move_id";

// Generation II breeding moves are shared by Gold, Silver and Crystal: no version parameter.
inline constexpr std::string_view gen2EggMoves =
    "SELECT move_id FROM gen2_egg_move WHERE species_key = ? ORDER BY ord";
inline constexpr std::string_view gen4EggMoves =
    "SELECT move_id FROM gen4_egg_move WHERE version = ? AND species_key = ? ORDER BY ord";
inline constexpr std::string_view gen5EggMoves =
    "SELECT move_id FROM gen5_egg_move WHERE version = ? AND species_key = ? ORDER BY ord";
inline constexpr std::string_view gen3EggMoves =
    "SELECT move_id FROM egg_move WHERE species_id = ? ORDER BY ord";
inline constexpr std::string_view gen3SpecialBreedingMoves =
    "SELECT move_id FROM special_move_compat\n"
    "WHERE version = ? AND species_id = ? AND method = 'special_breeding'\n"
    "ORDER BY move_id";

// The first stored row of a machine counts.
inline constexpr std::string_view gen5MachineLocation = "SELECT location, note FROM gen5_machine_location\n"
                                                        "WHERE version = ? AND kind = ? AND number = ?\n"
                                                        "ORDER BY rowid";

// Move learners: species keys, ascending and distinct. Generation III counts base-form internal IDs only.
#define QUARN_LEARNERS(table)                                                                                \
  "SELECT DISTINCT species_key FROM " table " WHERE version=? AND move_id=? ORDER BY species_key"
inline constexpr std::string_view gen1LevelUpLearners = QUARN_LEARNERS("gen1_level_up_move");
inline constexpr std::string_view gen1MachineLearners = QUARN_LEARNERS("gen1_machine_compat");
inline constexpr std::string_view gen2LevelUpLearners = QUARN_LEARNERS("gen2_level_up_move");
inline constexpr std::string_view gen2MachineLearners = QUARN_LEARNERS("gen2_machine_compat");
inline constexpr std::string_view gen2TutorLearners = QUARN_LEARNERS("gen2_tutor_compat");
inline constexpr std::string_view gen4LevelUpLearners = QUARN_LEARNERS("gen4_level_up_move");
inline constexpr std::string_view gen4MachineLearners = QUARN_LEARNERS("gen4_machine_compat");
inline constexpr std::string_view gen4TutorLearners = QUARN_LEARNERS("gen4_tutor_compat");
inline constexpr std::string_view gen4EggLearners = QUARN_LEARNERS("gen4_egg_move");
inline constexpr std::string_view gen5LevelUpLearners = QUARN_LEARNERS("gen5_level_up_move");
inline constexpr std::string_view gen5MachineLearners = QUARN_LEARNERS("gen5_machine_compat");
inline constexpr std::string_view gen5TutorLearners = QUARN_LEARNERS("gen5_tutor_compat");
inline constexpr std::string_view gen5EggLearners = QUARN_LEARNERS("gen5_egg_move");
#undef QUARN_LEARNERS
// Gold, Silver and Crystal share one breeding table.
inline constexpr std::string_view gen2EggLearners =
    "SELECT DISTINCT species_key FROM gen2_egg_move WHERE move_id=? ORDER BY species_key";
inline constexpr std::string_view gen3LevelUpLearners =
    "SELECT DISTINCT g.species_key FROM version_level_up_move l\n"
    "JOIN game_species g ON g.internal_id = l.species_id AND g.version = ? AND g.form_key = 'base'\n"
    "WHERE l.version = ? AND l.move_id = ? ORDER BY g.species_key";
inline constexpr std::string_view gen3MachineLearners =
    "SELECT DISTINCT g.species_key FROM machine_compat mc\n"
    "JOIN machine_move mm ON mm.variant = mc.variant AND mm.bit_index = mc.bit_index\n"
    "JOIN game_species g ON g.internal_id = mc.species_id AND g.version = ? AND g.form_key = 'base'\n"
    "WHERE mc.variant = ? AND mm.move_id = ? ORDER BY g.species_key";
inline constexpr std::string_view gen3TutorLearners =
    "SELECT DISTINCT g.species_key FROM tutor_compat tc\n"
    "JOIN game_species g ON g.internal_id = tc.species_id AND g.version = ? AND g.form_key = 'base'\n"
    "WHERE tc.variant = ? AND tc.move_id = ? ORDER BY g.species_key";
inline constexpr std::string_view gen3EggLearners =
    "SELECT DISTINCT g.species_key FROM egg_move e\n"
    "JOIN game_species g ON g.internal_id = e.species_id AND g.version = ? AND g.form_key = 'base'\n"
    "WHERE e.move_id = ? ORDER BY g.species_key";
inline constexpr std::string_view gen3SpecialBreedingLearners =
    "SELECT DISTINCT g.species_key FROM special_move_compat sm\n"
    "JOIN game_species g ON g.internal_id = sm.species_id AND g.version = ? AND g.form_key = 'base'\n"
    "WHERE sm.version = ? AND sm.method = 'special_breeding' AND sm.move_id = ?\n"
    "ORDER BY g.species_key";

// Encounters of a species and species at a place, each with the area (floor, room, zone) of its place. Rows
// that tie on the sort keys keep their stored order (rowid), so slots without a slot column (Generation I),
// areas and times of day come out alike on every run.
inline constexpr std::string_view gen1Encounters =
    "SELECT location_id, method, level_min, level_max, slot_chance, area FROM gen1_encounter\n"
    "WHERE version = ? AND species_key = ? ORDER BY location_id, method, rowid";
inline constexpr std::string_view gen2Encounters =
    "SELECT location_id, method, time_of_day, slot, level_min, level_max, slot_chance, area FROM "
    "gen2_encounter\n"
    "WHERE version = ? AND species_key = ? AND form_key = ?\n"
    "ORDER BY location_id, method, slot, rowid";
inline constexpr std::string_view gen3Encounters =
    "SELECT location_id, method, min_level, max_level, rate, slot, slot_chance, area FROM encounter\n"
    "WHERE version = ? AND species_key = ? AND form_key = ?\n"
    "ORDER BY location_id, method, slot, rowid";
inline constexpr std::string_view gen4Encounters =
    "SELECT location_id, method, time_of_day, slot, level_min, level_max, slot_chance, area FROM "
    "gen4_encounter\n"
    "WHERE version = ? AND species_key = ? AND form_key = ?\n"
    "ORDER BY location_id, method, slot, rowid";
inline constexpr std::string_view gen5Encounters =
    "SELECT location_id, method, time_of_day, season, slot, level_min, level_max, slot_chance, area\n"
    "FROM gen5_encounter\n"
    "WHERE version = ? AND species_key = ? AND form_key = ?\n"
    "ORDER BY location_id, method, slot, rowid";
inline constexpr std::string_view gen1EncountersAtLocation =
    "SELECT species_key, method, level_min, level_max, slot_chance, area FROM gen1_encounter\n"
    "WHERE version = ? AND location_id = ?\n"
    "ORDER BY species_key, rowid";
inline constexpr std::string_view gen2EncountersAtLocation =
    "SELECT species_key, form_key, method, time_of_day, slot, level_min, level_max, slot_chance, area "
    "FROM gen2_encounter\n"
    "WHERE version = ? AND location_id = ?\n"
    "ORDER BY species_key, rowid";
inline constexpr std::string_view gen3EncountersAtLocation =
    "SELECT species_key, form_key, method, min_level, max_level, slot, slot_chance, area FROM encounter\n"
    "WHERE version = ? AND location_id = ?\n"
    "ORDER BY species_key, rowid";
inline constexpr std::string_view gen4EncountersAtLocation =
    "SELECT species_key, form_key, method, time_of_day, slot, level_min, level_max, slot_chance, area "
    "FROM gen4_encounter\n"
    "WHERE version = ? AND location_id = ?\n"
    "ORDER BY species_key, rowid";
inline constexpr std::string_view gen5EncountersAtLocation =
    "SELECT species_key, form_key, method, time_of_day, season, slot, level_min, level_max, slot_chance, "
    "area\n"
    "FROM gen5_encounter\n"
    "WHERE version = ? AND location_id = ?\n"
    "ORDER BY species_key, rowid";

// Places
inline constexpr std::string_view gen1Locations =
    "SELECT location_id, name, map_x, map_y FROM gen1_location WHERE version = ? ORDER BY location_id";
inline constexpr std::string_view gen2Locations =
    "SELECT location_id, name, map_x, map_y, map_kind FROM gen2_location "
    "WHERE version = ? ORDER BY location_id";
inline constexpr std::string_view gen3Locations =
    "SELECT location_id, name, parent_region, map_x, map_y, map_section, map_kind FROM location\n"
    "WHERE version = ? ORDER BY location_id";
inline constexpr std::string_view gen4Locations =
    "SELECT location_id, name, map_x, map_y, map_kind FROM gen4_location "
    "WHERE version = ? ORDER BY location_id";
inline constexpr std::string_view gen5Locations =
    "SELECT location_id, name, map_x, map_y, map_kind FROM gen5_location "
    "WHERE version = ? ORDER BY location_id";

// Acquisitions and requirements (one table each for every version). Requirements that tie on group and
// order keep their stored order.
inline constexpr std::string_view acquisitions =
    "SELECT acq_id, method, source_location_id, source_species_key, source_form_key,\n"
    "       source_version, exclusion_group, level_min, level_max, note\n"
    "FROM acquisition\n"
    "WHERE version = ? AND species_key = ? AND form_key = ?\n"
    "ORDER BY acq_id";
inline constexpr std::string_view acquisitionRequirements =
    "SELECT kind, param_int, param2_int, or_group FROM acquisition_requirement\n"
    "WHERE acq_id = ? ORDER BY or_group, ord, rowid";
inline constexpr std::string_view locationAccess =
    "SELECT kind, param_int, param2_int, or_group FROM location_access_requirement\n"
    "WHERE version = ? AND location_id = ? ORDER BY or_group, ord, rowid";
// The rules of one place's areas and methods, and the version's rules for every place (no location).
inline constexpr std::string_view encounterAccess =
    "SELECT rule, area, method, kind, param_int, param2_int, or_group FROM encounter_access_requirement\n"
    "WHERE version = ? AND (location_id = ? OR location_id IS NULL) ORDER BY rule, or_group, ord, rowid";

// Shops and finds
inline constexpr std::string_view gen3MartsSelling =
    "SELECT m.mart_key, m.display_name, m.location_id, i.price\n"
    "FROM mart_stock m JOIN item i ON i.id = m.item_id\n"
    "WHERE m.version = ? AND m.item_id = ?\n"
    "ORDER BY m.display_name, m.rowid";
#define QUARN_MARTS_SELLING(prefix)                                                                          \
  "SELECT m.mart_key, m.display_name, i.buy_price AS price\n"                                                \
  "FROM " prefix "_mart_stock m JOIN " prefix "_item i ON i.item_id = m.item_id\n"                           \
  "WHERE m.version = ? AND m.item_id = ? ORDER BY m.display_name, m.ord"
inline constexpr std::string_view gen1MartsSelling = QUARN_MARTS_SELLING("gen1");
inline constexpr std::string_view gen2MartsSelling = QUARN_MARTS_SELLING("gen2");
inline constexpr std::string_view gen4MartsSelling = QUARN_MARTS_SELLING("gen4");
inline constexpr std::string_view gen5MartsSelling = QUARN_MARTS_SELLING("gen5");
#undef QUARN_MARTS_SELLING
inline constexpr std::string_view gen3ItemFinds =
    "SELECT method, location_name, location_id, quantity, note FROM item_find\n"
    "WHERE version = ? AND item_id = ?\n"
    "ORDER BY ord";
#define QUARN_ITEM_FINDS(prefix)                                                                             \
  "SELECT location, hidden FROM " prefix "_item_find\n"                                                      \
  "WHERE version = ? AND item_id = ? ORDER BY hidden, location"
inline constexpr std::string_view gen1ItemFinds = QUARN_ITEM_FINDS("gen1");
inline constexpr std::string_view gen2ItemFinds = QUARN_ITEM_FINDS("gen2");
inline constexpr std::string_view gen4ItemFinds = QUARN_ITEM_FINDS("gen4");
inline constexpr std::string_view gen5ItemFinds = QUARN_ITEM_FINDS("gen5");
#undef QUARN_ITEM_FINDS
// Whether a version has any find, from the table its finds are read from.
#define QUARN_HAS_ITEM_FINDS(table) "SELECT EXISTS(SELECT 1 FROM " table " WHERE version = ?) AS e"
inline constexpr std::string_view gen3HasItemFinds = QUARN_HAS_ITEM_FINDS("item_find");
inline constexpr std::string_view gen1HasItemFinds = QUARN_HAS_ITEM_FINDS("gen1_item_find");
inline constexpr std::string_view gen2HasItemFinds = QUARN_HAS_ITEM_FINDS("gen2_item_find");
inline constexpr std::string_view gen4HasItemFinds = QUARN_HAS_ITEM_FINDS("gen4_item_find");
inline constexpr std::string_view gen5HasItemFinds = QUARN_HAS_ITEM_FINDS("gen5_item_find");
#undef QUARN_HAS_ITEM_FINDS
// Finds by place: the other generations name the place, so their tables join the version's place list.
#define QUARN_ITEM_FINDS_AT(prefix)                                                                          \
  "SELECT f.item_id, f.hidden FROM " prefix "_item_find f\n"                                                 \
  "JOIN " prefix "_location l ON l.version = f.version AND l.name = f.location\n"                            \
  "WHERE f.version = ? AND l.location_id = ? ORDER BY COALESCE(f.hidden, 0) <> 0, f.rowid"
inline constexpr std::string_view gen1ItemFindsAtLocation = QUARN_ITEM_FINDS_AT("gen1");
inline constexpr std::string_view gen2ItemFindsAtLocation = QUARN_ITEM_FINDS_AT("gen2");
inline constexpr std::string_view gen4ItemFindsAtLocation = QUARN_ITEM_FINDS_AT("gen4");
inline constexpr std::string_view gen5ItemFindsAtLocation = QUARN_ITEM_FINDS_AT("gen5");
#undef QUARN_ITEM_FINDS_AT
// Generation III finds by place.
inline constexpr std::string_view itemFindsAtLocation =
    "SELECT item_id, method, quantity, note FROM item_find\n"
    "WHERE version = ? AND location_id = ?\n"
    "ORDER BY ord";

// Item lists (the Generation IV forms are above) and descriptions. Generation III has many placeholder
// items of one name, ordered by ID among themselves. Only badges are left out: an item without a category
// is still listed (IS NOT keeps the NULL category that <> would drop).
inline constexpr std::string_view gen3SearchableItems =
    "SELECT i.id, i.name, i.price, i.pocket,\n"
    "       EXISTS(SELECT 1 FROM mart_stock ms\n"
    "              WHERE ms.version = ? AND ms.item_id = i.id) AS is_sold\n"
    "FROM item i\n"
    "JOIN item_availability a ON a.item_id = i.id\n"
    "WHERE a.variant = ?\n"
    "ORDER BY i.name, i.id";
#define QUARN_SEARCHABLE_ITEMS(prefix)                                                                       \
  "SELECT i.item_id AS id, i.name, i.buy_price AS price, i.category,\n"                                      \
  "       EXISTS(SELECT 1 FROM " prefix "_mart_stock ms\n"                                                   \
  "              WHERE ms.version = ? AND ms.item_id = i.item_id) AS is_sold\n"                              \
  "FROM " prefix "_item i WHERE i.category IS NOT 'badge'\n"                                                 \
  "ORDER BY i.category, i.name"
inline constexpr std::string_view gen1SearchableItems = QUARN_SEARCHABLE_ITEMS("gen1");
inline constexpr std::string_view gen2SearchableItems = QUARN_SEARCHABLE_ITEMS("gen2");
#undef QUARN_SEARCHABLE_ITEMS
// Generation V: the version's own items, without those of the numbering it never files.
inline constexpr std::string_view gen5SearchableItems =
    "SELECT i.item_id AS id, i.name, i.buy_price AS price, i.category,\n"
    "       EXISTS(SELECT 1 FROM gen5_mart_stock ms\n"
    "              WHERE ms.version = ?1 AND ms.item_id = i.item_id) AS is_sold\n"
    "FROM gen5_item i WHERE i.category IS NOT 'badge'\n"
    "  AND NOT EXISTS(SELECT 1 FROM gen5_item_exclusion x WHERE x.version = ?1 AND x.item_id = i.item_id)\n"
    "ORDER BY i.category, i.name";
inline constexpr std::string_view gen2ItemDescription = "SELECT description FROM gen2_item WHERE item_id = ?";
inline constexpr std::string_view gen5ItemDescription = "SELECT description FROM gen5_item WHERE item_id = ?";
// A version's first stored override row replaces the item's own description.
inline constexpr std::string_view gen4ItemDescription =
    "SELECT COALESCE(\n"
    "    (SELECT description FROM gen4_item_desc_override WHERE version = ? AND item_id = ?\n"
    "     ORDER BY rowid),\n"
    "    (SELECT description FROM gen4_item WHERE item_id = ?)) AS description";
inline constexpr std::string_view gen3HasItems =
    "SELECT EXISTS(SELECT 1 FROM item_availability WHERE variant = ?) AS e";
inline constexpr std::string_view gen1HasItems = "SELECT EXISTS(SELECT 1 FROM gen1_item) AS e";
inline constexpr std::string_view gen2HasItems = "SELECT EXISTS(SELECT 1 FROM gen2_item) AS e";
inline constexpr std::string_view gen4HasItems = "SELECT EXISTS(SELECT 1 FROM gen4_item) AS e";
inline constexpr std::string_view gen5HasItems = "SELECT EXISTS(SELECT 1 FROM gen5_item) AS e";

// Region maps, tutors, the move reminder and story flags. Where the first row counts it is the first
// stored; of two tutor rows for one move the later stored wins.
inline constexpr std::string_view regionMap =
    "SELECT image_ref, width, height FROM region_map WHERE version = ? ORDER BY rowid";
inline constexpr std::string_view regionMaps =
    "SELECT map_kind, image_ref, width_px, height_px, grid_cols, grid_rows\n"
    "FROM region_map_image WHERE version = ? ORDER BY map_kind";
inline constexpr std::string_view tutorInfo =
    "SELECT move_id, location_name, location_id, cost, repeatable, note\n"
    "FROM tutor_info WHERE version = ? ORDER BY move_id, rowid";
inline constexpr std::string_view moveReminder =
    "SELECT location_name, location_id, cost, note FROM move_reminder WHERE version = ? ORDER BY rowid";
inline constexpr std::string_view storyFlagCatalog = "SELECT flag_id, name, note FROM story_flag\n"
                                                     "WHERE version = ? ORDER BY flag_id";

struct NamedQuery {
  std::string_view name;
  std::string_view sql;
};

// Every text above, with its name.
std::span<const NamedQuery> all();

} // namespace quarn::DozoduzQueries
