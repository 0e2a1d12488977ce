#pragma once

#include <span>
#include <string_view>

// Every SQL text the game-data store sends, in one place, so a test can prepare each of them against the
// schema and against the shipped database. The texts are fixed (every varying value is a parameter), so
// the connection caches one statement per text.
namespace quarn::GameDataQueries {

// Species, moves and names
inline constexpr std::string_view speciesByID = "SELECT * FROM species WHERE internal_id = ?";
inline constexpr std::string_view speciesStatOverride =
    "SELECT o.hp, o.atk, o.def, o.spe, o.spa, o.spd\n"
    "FROM game_species g\n"
    "JOIN species_stat_override o\n"
    "  ON o.version = g.version AND o.species_key = g.species_key AND o.form_key = g.form_key\n"
    "WHERE g.version = ? AND g.internal_id = ? AND g.form_key = 'base'";
inline constexpr std::string_view allSpecies = "SELECT * FROM species ORDER BY internal_id";
inline constexpr std::string_view moveByID = "SELECT * FROM move WHERE id = ?";
inline constexpr std::string_view allMoves = "SELECT * FROM move WHERE id != 0 ORDER BY name";
inline constexpr std::string_view contestMove = "SELECT * FROM contest_move WHERE move_id = ?";
inline constexpr std::string_view gen4ContestMove =
    "SELECT category, appeal FROM gen4_contest_move WHERE move_id = ?";
inline constexpr std::string_view berry = "SELECT * FROM berry WHERE item_id = ?";
inline constexpr std::string_view natureFlavor = "SELECT * FROM nature_flavor WHERE nature_id = ?";
inline constexpr std::string_view growthRate = "SELECT growth_rate FROM species WHERE internal_id = ?";
inline constexpr std::string_view abilityName = "SELECT name FROM ability WHERE id = ?";
inline constexpr std::string_view abilityDescription = "SELECT description FROM ability WHERE id = ?";
inline constexpr std::string_view itemName = "SELECT name FROM item WHERE id = ?";
inline constexpr std::string_view itemDescription = "SELECT description FROM item WHERE id = ?";
inline constexpr std::string_view availableItemIDs = "SELECT ia.item_id FROM item_availability ia\n"
                                                     "JOIN item i ON i.id = ia.item_id\n"
                                                     "WHERE ia.variant = ?\n"
                                                     "  AND ia.item_id <> 0\n"
                                                     "  AND i.name NOT LIKE '?%'\n"
                                                     "ORDER BY ia.item_id";

// Learnsets, evolutions and species sources
inline constexpr std::string_view levelUpMoves = "SELECT level, move_id FROM level_up_move\n"
                                                 "WHERE variant = ? AND species_id = ?\n"
                                                 "ORDER BY ord";
inline constexpr std::string_view versionLevelUpMoves = "SELECT level, move_id FROM version_level_up_move\n"
                                                        "WHERE version = ? AND species_id = ?\n"
                                                        "ORDER BY ord";
inline constexpr std::string_view machineMoves =
    "SELECT mm.move_id FROM machine_compat mc\n"
    "JOIN machine_move mm ON mm.variant = mc.variant AND mm.bit_index = mc.bit_index\n"
    "WHERE mc.variant = ? AND mc.species_id = ?\n"
    "ORDER BY mm.bit_index";
inline constexpr std::string_view tutorMoves =
    "SELECT tc.move_id FROM tutor_compat tc\n"
    "JOIN tutor_move tm ON tm.variant = tc.variant AND tm.move_id = tc.move_id\n"
    "WHERE tc.variant = ? AND tc.species_id = ?\n"
    "ORDER BY tc.move_id";
inline constexpr std::string_view specialMovesByVariant =
    "SELECT DISTINCT sm.move_id FROM special_move_compat sm\n"
    "JOIN game_version gv ON gv.version = sm.version\n"
    "WHERE gv.variant = ? AND sm.species_id = ?\n"
    "ORDER BY sm.move_id";
inline constexpr std::string_view specialMovesByVersion =
    "SELECT move_id FROM special_move_compat\n"
    "WHERE version = ? AND species_id = ? ORDER BY move_id";
inline constexpr std::string_view eggMoves = "SELECT move_id FROM egg_move WHERE species_id = ? ORDER BY ord";
// Whole-table forms of the learnset queries above (the same rows, in no particular order).
inline constexpr std::string_view allLevelUpMoves = "SELECT species_id, move_id FROM level_up_move\n"
                                                    "WHERE variant = ?\n"
                                                    "ORDER BY species_id, ord";
inline constexpr std::string_view allVersionLevelUpMoves =
    "SELECT species_id, move_id FROM version_level_up_move\n"
    "WHERE version = ?\n"
    "ORDER BY species_id, ord";
// Machine and tutor tables are joined by the caller (cheaper than a join for a whole family).
inline constexpr std::string_view allMachineCompat =
    "SELECT species_id, bit_index FROM machine_compat WHERE variant = ?";
inline constexpr std::string_view allMachineMoveBits =
    "SELECT bit_index, move_id FROM machine_move WHERE variant = ?";
inline constexpr std::string_view allTutorCompat =
    "SELECT species_id, move_id FROM tutor_compat WHERE variant = ?";
inline constexpr std::string_view allTutorMoves = "SELECT move_id FROM tutor_move WHERE variant = ?";
inline constexpr std::string_view allSpecialMovesByVariant =
    "SELECT DISTINCT sm.species_id, sm.move_id FROM special_move_compat sm\n"
    "JOIN game_version gv ON gv.version = sm.version\n"
    "WHERE gv.variant = ?\n"
    "ORDER BY sm.species_id, sm.move_id";
inline constexpr std::string_view allSpecialMovesByVersion =
    "SELECT species_id, move_id FROM special_move_compat\n"
    "WHERE version = ? ORDER BY species_id, move_id";
inline constexpr std::string_view allEggMoves =
    "SELECT species_id, move_id FROM egg_move ORDER BY species_id, ord";
inline constexpr std::string_view allMoveIDs = "SELECT id FROM move";
inline constexpr std::string_view evolutions =
    "SELECT method, parameter, target_id FROM evolution WHERE species_id = ? ORDER BY ord";
inline constexpr std::string_view evolutionEdges = "SELECT species_id, target_id FROM evolution";
inline constexpr std::string_view wildSpecies = "SELECT species_id FROM wild_species WHERE variant = ?";
inline constexpr std::string_view staticSpecies = "SELECT species_id FROM static_species WHERE variant = ?";
inline constexpr std::string_view regionalDexSpecies =
    "SELECT species_id FROM regional_dex WHERE variant = ?";
inline constexpr std::string_view encounterSpecies = "SELECT DISTINCT g.internal_id FROM encounter e\n"
                                                     "JOIN game_species g ON g.version = e.version\n"
                                                     "                   AND g.species_key = e.species_key\n"
                                                     "                   AND g.form_key = e.form_key\n"
                                                     "WHERE e.version = ?";
inline constexpr std::string_view encounterRanges =
    "SELECT DISTINCT g.internal_id, e.location_id, e.min_level, e.max_level FROM encounter e\n"
    "JOIN game_species g ON g.version = e.version\n"
    "                   AND g.species_key = e.species_key\n"
    "                   AND g.form_key = e.form_key\n"
    "WHERE e.version = ? AND e.min_level IS NOT NULL AND e.location_id IS NOT NULL\n"
    "ORDER BY g.internal_id, e.location_id, e.min_level, e.max_level";
inline constexpr std::string_view acquisitions =
    "SELECT g.internal_id, a.method, a.level_min, a.level_max, a.note, a.source_location_id\n"
    "FROM acquisition a\n"
    "JOIN game_species g ON g.version = a.version\n"
    "                   AND g.species_key = a.species_key\n"
    "                   AND g.form_key = a.form_key\n"
    "WHERE a.version = ?\n"
    "ORDER BY g.internal_id, a.method, a.acq_id";

// Other generations, competitive sets, mechanics profiles and type charts
inline constexpr std::string_view gen1Move =
    "SELECT type, power, accuracy, pp FROM gen1_move WHERE move_id = ?";
inline constexpr std::string_view gen2Move =
    "SELECT type, power, accuracy, pp FROM gen2_move WHERE move_id = ?";
inline constexpr std::string_view gen1MoveEffect =
    "SELECT e.description, e.secondary_chance FROM gen1_move m\n"
    "JOIN gen1_move_effect e ON e.effect = m.effect WHERE m.move_id = ?";
inline constexpr std::string_view gen2MoveEffect =
    "SELECT e.description, e.secondary_chance FROM gen2_move m\n"
    "JOIN gen2_move_effect e ON e.effect = m.effect WHERE m.move_id = ?";
inline constexpr std::string_view gen4MoveForVersion =
    "SELECT m.*, COALESCE(o.accuracy, m.accuracy) AS eff_accuracy FROM gen4_move m\n"
    "LEFT JOIN gen4_move_version_override o ON o.move_id = m.move_id AND o.version = ?\n"
    "WHERE m.move_id = ?";
inline constexpr std::string_view allGen4Moves =
    "SELECT m.*, COALESCE(o.accuracy, m.accuracy) AS eff_accuracy FROM gen4_move m\n"
    "LEFT JOIN gen4_move_version_override o ON o.move_id = m.move_id AND o.version = ?\n"
    "WHERE m.move_id != 0 ORDER BY m.name";
inline constexpr std::string_view gen5Move = "SELECT * FROM gen5_move WHERE move_id = ?";
inline constexpr std::string_view allGen5Moves = "SELECT * FROM gen5_move WHERE move_id != 0 ORDER BY name";
inline constexpr std::string_view gen1CompetitiveSets =
    "SELECT * FROM gen1_competitive_set WHERE species_key = ? ORDER BY ord";
inline constexpr std::string_view gen2CompetitiveSets =
    "SELECT * FROM gen2_competitive_set WHERE species_key = ? ORDER BY ord";
inline constexpr std::string_view gen4CompetitiveSets =
    "SELECT * FROM gen4_competitive_set WHERE species_key = ? ORDER BY ord";
inline constexpr std::string_view gen5CompetitiveSets =
    "SELECT * FROM gen5_competitive_set WHERE species_key = ? ORDER BY ord";
inline constexpr std::string_view competitiveSets =
    "SELECT * FROM competitive_set WHERE variant = ? AND species_id = ? ORDER BY ord";
inline constexpr std::string_view gen1NationalDex =
    "SELECT species_key FROM gen1_species_index WHERE internal_id = ?";
inline constexpr std::string_view gen2NationalDex =
    "SELECT species_key FROM gen2_species_index WHERE internal_id = ?";
inline constexpr std::string_view gen4NationalDex =
    "SELECT species_key FROM gen4_species_index WHERE internal_id = ?";
inline constexpr std::string_view gen5NationalDex =
    "SELECT species_key FROM gen5_species_index WHERE internal_id = ?";
inline constexpr std::string_view mechanicsProfile =
    "SELECT stat_model, damage_class_rule, type_chart_id, has_abilities, has_natures,\n"
    "       has_held_items, has_breeding, has_genders, has_shiny, has_friendship,\n"
    "       tm_reusable, has_time_of_day, has_seasons\n"
    "FROM mechanics_profile WHERE generation = ?";
inline constexpr std::string_view typeChart =
    "SELECT attacking_type, defending_type, multiplier FROM type_chart\n"
    "WHERE chart_id = ? ORDER BY attacking_type, defending_type";

struct NamedQuery {
  std::string_view name;
  std::string_view sql;
};

// Every text above, with its name.
std::span<const NamedQuery> all();

} // namespace quarn::GameDataQueries
