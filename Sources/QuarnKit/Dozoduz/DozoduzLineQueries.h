#pragma once

#include <span>
#include <string_view>

#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Dozoduz/DozoduzQueries.h"

// The SQL texts of the evolution-line, gym and trainer queries of the encyclopedia store, spelled out one
// constant per table so the connection caches one statement per text.
namespace quarn::DozoduzLineQueries {

using DozoduzQueries::NamedQuery;

// Evolution lines, Generation III (internal indices). Of several pre-evolutions the lowest wins.
inline constexpr std::string_view gen3PreEvolution =
    "SELECT species_id FROM evolution WHERE target_id = ? ORDER BY species_id LIMIT 1";
inline constexpr std::string_view gen3SpeciesName = "SELECT name FROM species WHERE internal_id = ?";
inline constexpr std::string_view gen3EvolutionsFrom =
    "SELECT method, parameter, target_id FROM evolution WHERE species_id = ? ORDER BY ord";
inline constexpr std::string_view gen3Resolve =
    "SELECT species_key, form_key FROM game_species\nWHERE version = ? AND internal_id = ?";
inline constexpr std::string_view gen3ItemName = "SELECT name FROM item WHERE id = ?";

// Evolution lines, Generations I, II, IV and V (species keys). Of several pre-evolutions the lowest wins.
inline constexpr std::string_view gen1PreEvolution =
    "SELECT species_key FROM gen1_evolution WHERE target_species_key = ? ORDER BY species_key LIMIT 1";
inline constexpr std::string_view gen2PreEvolution =
    "SELECT species_key FROM gen2_evolution WHERE target_species_key = ? ORDER BY species_key LIMIT 1";
inline constexpr std::string_view gen4PreEvolution =
    "SELECT species_key FROM gen4_evolution WHERE target_species_key = ? ORDER BY species_key LIMIT 1";
inline constexpr std::string_view gen5PreEvolution =
    "SELECT species_key FROM gen5_evolution WHERE target_species_key = ? ORDER BY species_key LIMIT 1";
inline constexpr std::string_view nationalSpeciesName =
    "SELECT name FROM pokemon_species WHERE species_key = ?";
inline constexpr std::string_view gen1EvolutionsFrom =
    "SELECT method, param, item, target_species_key FROM gen1_evolution\nWHERE species_key = ? ORDER BY ord";
inline constexpr std::string_view gen2EvolutionsFrom =
    "SELECT method, param, item, condition, target_species_key FROM gen2_evolution\n"
    "WHERE species_key = ? ORDER BY ord";
inline constexpr std::string_view gen4EvolutionsFrom =
    "SELECT method, param, item, condition, target_species_key FROM gen4_evolution\n"
    "WHERE species_key = ? ORDER BY ord";
inline constexpr std::string_view gen5EvolutionsFrom =
    "SELECT method, param, item, condition, target_species_key FROM gen5_evolution\n"
    "WHERE species_key = ? ORDER BY ord";

// Gym rosters (every generation).
inline constexpr std::string_view gymRosterRows = "SELECT ord, rematch, leader_name, location_id, bracket "
                                                  "FROM gym_roster\nWHERE version = ? ORDER BY ord, rematch";
inline constexpr std::string_view gymMemberRows =
    "SELECT species_key, level, moves FROM gym_member\n"
    "WHERE version = ? AND ord = ? AND rematch = ? ORDER BY member_ord";

// Trainers, Generation III.
inline constexpr std::string_view gen3Trainers =
    "SELECT id, class, name, location_id, double FROM trainer\nWHERE version = ? ORDER BY class, name, id";
inline constexpr std::string_view gen3Trainer =
    "SELECT id, class, name, location_id, double FROM trainer\nWHERE version = ? AND id = ?";
inline constexpr std::string_view gen3TrainersAtLocation =
    "SELECT id, class, name, location_id, double FROM trainer\n"
    "WHERE version = ? AND location_id = ? ORDER BY class, name, id";
inline constexpr std::string_view gen3TrainerMembers =
    "SELECT species_key, level, moves FROM trainer_member\nWHERE version = ? AND trainer_id = ? ORDER BY ord";

// Trainers, Generations I, II, IV and V. Every column is read, so a table that carries the trainers' names
// (Generation II's does) gives them.
#define QUARN_NATIONAL_TRAINER_QUERIES(prefix)                                                               \
  inline constexpr std::string_view prefix##Trainers =                                                       \
      "SELECT * FROM " #prefix "_trainer\nWHERE version = ? ORDER BY class, party_index";                    \
  inline constexpr std::string_view prefix##Trainer =                                                        \
      "SELECT * FROM " #prefix "_trainer WHERE version = ? AND id = ?";                                      \
  inline constexpr std::string_view prefix##TrainersAtLocation =                                             \
      "SELECT t.* FROM " #prefix "_trainer t\n"                                                              \
      "JOIN " #prefix "_location l ON l.version = t.version AND l.name = t.location\n"                       \
      "WHERE t.version = ? AND l.location_id = ? ORDER BY t.class, t.party_index";
QUARN_NATIONAL_TRAINER_QUERIES(gen1)
QUARN_NATIONAL_TRAINER_QUERIES(gen2)
QUARN_NATIONAL_TRAINER_QUERIES(gen4)
QUARN_NATIONAL_TRAINER_QUERIES(gen5)
#undef QUARN_NATIONAL_TRAINER_QUERIES

inline constexpr std::string_view gen1TrainerMembers =
    "SELECT species_key, level FROM gen1_trainer_member\nWHERE version = ? AND trainer_id = ? ORDER BY slot";
inline constexpr std::string_view gen2TrainerMembers =
    "SELECT species_key, level, move1, move2, move3, move4 FROM gen2_trainer_member\n"
    "WHERE version = ? AND trainer_id = ? ORDER BY slot";
inline constexpr std::string_view gen4TrainerMembers =
    "SELECT species_key, level, move1, move2, move3, move4 FROM gen4_trainer_member\n"
    "WHERE version = ? AND trainer_id = ? ORDER BY slot";
inline constexpr std::string_view gen5TrainerMembers =
    "SELECT species_key, level, move1, move2, move3, move4 FROM gen5_trainer_member\n"
    "WHERE version = ? AND trainer_id = ? ORDER BY slot";

// Rematch stages (every generation).
inline constexpr std::string_view trainerRematchStages =
    "SELECT stage, rematch_id FROM trainer_rematch\nWHERE version = ? AND base_id = ? ORDER BY stage";

// Every text above, with its name.
std::span<const NamedQuery> all();

} // namespace quarn::DozoduzLineQueries
