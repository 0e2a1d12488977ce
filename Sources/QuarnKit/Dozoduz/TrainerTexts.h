#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Texts of the trainer and gym tables.
namespace quarn::TrainerTexts {

// A move-list text ("33,45,0"): the base-10 move IDs between the commas, in order, zeros and repeats kept.
// Empty pieces are skipped, and so is any piece that is not a whole 64-bit integer with an optional leading
// "+" or "-" and no spaces.
std::vector<std::int64_t> parseMoveList(std::string_view text);

// The display text of a Generation IV or V class key: a trailing "_FEMALE"/"_F" or "_MALE"/"_M" becomes
// " ♀" or " ♂", the words between "_" are title-cased ("PKMN" is "Pokémon", "POKEFAN" "Poké Fan", "POKE"
// "Poké", "AND" "and"; "GS" and "DP" stay) and joined by spaces. ACE_TRAINER_F gives "Ace Trainer ♀".
std::string prettyGen4TrainerClass(std::string_view classKey);

} // namespace quarn::TrainerTexts
