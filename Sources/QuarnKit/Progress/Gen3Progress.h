#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Gen3/GBASave.h"

// Read-only views of a Generation III player's progress: event flags (story and trainer flags), story
// variables, game statistics, the bag's item sets, HMs, the Pokédex, the starter, shiny count and map
// position. Offsets are save block 1 offsets unless noted. No reader fails: whatever lies outside its
// block reads as false, absent, 0 or nothing.
namespace quarn::Gen3Progress {

// Event flags 0…0x3FFF are addressable; anything else is never set.
inline constexpr std::int64_t maxEventFlag = 0x3FFF;
// Story variables 0x4000…0x40FF.
inline constexpr std::int64_t firstStoryVar = 0x4000;
inline constexpr std::int64_t lastStoryVar = 0x40FF;
// The defeat of trainer t is event flag trainerFlagBase + t.
inline constexpr std::int64_t trainerFlagBase = 0x500;
// HM01…HM08 are items 339…346; the HM number is the item ID − 338.
inline constexpr std::int64_t firstHMItem = 339;
inline constexpr std::int64_t lastHMItem = 346;
// Bits of the Pokédex flag arrays in section 0: bit i stands for national number i + 1.
inline constexpr std::int64_t pokedexBits = 386;
// Section 0 offsets of the Pokédex flag arrays.
inline constexpr std::size_t pokedexCaughtOffset = 0x28;
inline constexpr std::size_t pokedexSeenOffset = 0x5C;

// Size of the statistics table as addressed (Emerald, FireRed/LeafGreen).
inline constexpr std::int64_t gameStatCount = 64;

// Well-known statistic indices.
namespace GameStat {
inline constexpr std::int64_t savedGame = 0;
inline constexpr std::int64_t steps = 5;
inline constexpr std::int64_t enteredHallOfFame = 10;
inline constexpr std::int64_t pokemonCaptures = 11;
inline constexpr std::int64_t hatchedEggs = 13;
inline constexpr std::int64_t evolvedPokemon = 14;
inline constexpr std::int64_t pokemonTrades = 21;
} // namespace GameStat

// Statistics the family actually stores: Ruby/Sapphire keep 50 (berry-tree data follows them), the
// others 64.
std::int64_t storedGameStatCount(GameVariant variant);

// The player's map: group and number, each a signed byte.
struct MapPosition {
  std::int64_t group = 0;
  std::int64_t num = 0;

  friend bool operator==(const MapPosition&, const MapPosition&) = default;
};

// Whether the family's game-cleared flag is set.
bool isGameCleared(const GBASave& save);
// Item IDs in all five pockets, empty slots skipped.
std::set<std::int64_t> ownedItems(const GBASave& save);
// Item IDs in the key-items pocket.
std::set<std::int64_t> keyItems(const GBASave& save);
// HM numbers 1…8 held in the TMs-and-HMs pocket.
std::set<std::int64_t> ownedHMs(const GBASave& save);

// The family's game-cleared flag and, for FireRed/LeafGreen, the further story flags 0x845, 0x846, 0x849.
std::set<std::int64_t> knownStoryFlagIDs(GameVariant variant);
std::set<std::int64_t> knownStoryFlagIDs(const GBASave& save);
// Those of knownStoryFlagIDs that are set.
std::set<std::int64_t> storyProgressFlags(const GBASave& save);
// The candidates (0…0x3FFF, inside save block 1) whose flag is set.
std::set<std::int64_t> eventFlags(const GBASave& save, const std::vector<std::int64_t>& candidates);

// One story variable 0x4000…0x40FF; nothing for another number or one past the block.
std::optional<std::int64_t> storyVar(const GBASave& save, std::int64_t number);
// The readable candidates with their values.
std::map<std::int64_t, std::int64_t> storyVars(const GBASave& save,
                                               const std::vector<std::int64_t>& candidates);
// The candidate trainer IDs whose defeat flag is set.
std::set<std::int64_t> defeatedTrainers(const GBASave& save, const std::vector<std::int64_t>& candidates);

// The chosen starter 0…2, in the one order used for every family; nothing when unreadable or out of range.
std::optional<std::int64_t> starterChoice(const GBASave& save);
// The starter variable's value (0…2) as a starter choice; FireRed/LeafGreen swap 1 and 2.
std::optional<std::int64_t> starterParam(std::int64_t fromVar, GameVariant variant);

// One statistic with the security key removed; 0 outside the family's table or the block.
std::int64_t gameStat(const GBASave& save, std::int64_t index);
// The game stops counting a statistic here.
inline constexpr std::uint32_t maxGameStatCount = 0xFFFFFF;
// One statistic read as a count: 0 also when the word was never written (zero under a nonzero key) or lies
// past the game's ceiling.
std::int64_t boundedGameStat(const GBASave& save, std::int64_t index);
// The Hall of Fame entries as a count.
std::int64_t hallOfFameCount(const GBASave& save);
// Shiny Pokémon in the party and the PC.
std::int64_t shinyCount(const GBASave& save);

// National numbers 1…386 marked seen / caught in section 0.
std::set<std::int64_t> seenSpecies(const GBASave& save);
std::set<std::int64_t> caughtSpecies(const GBASave& save);

// The map the player stands on; nothing when both bytes are 0xFF.
std::optional<MapPosition> currentMap(const GBASave& save);

} // namespace quarn::Gen3Progress
