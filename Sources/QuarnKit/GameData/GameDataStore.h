#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/GameData/CompetitiveSet.h"
#include "QuarnKit/GameData/EvolutionInfo.h"
#include "QuarnKit/GameData/LevelUpMove.h"
#include "QuarnKit/GameData/MechanicsProfile.h"
#include "QuarnKit/GameData/MoveInfo.h"
#include "QuarnKit/GameData/MoveType.h"
#include "QuarnKit/GameData/ResolvedTypeChart.h"
#include "QuarnKit/GameData/SpeciesAcquisition.h"
#include "QuarnKit/GameData/SpeciesInfo.h"
#include "QuarnKit/GameData/TypeMatchup.h"

namespace quarn {

// A Generation I or II move's type, power, accuracy and power points.
struct GenerationMoveStats {
  MoveType type = MoveType::normal;
  std::int64_t power = 0;
  std::int64_t accuracy = 0;
  std::int64_t pp = 0;

  friend bool operator==(const GenerationMoveStats&, const GenerationMoveStats&) = default;
};

// A Generation I or II move's effect text and secondary chance.
struct GenerationMoveEffect {
  std::string description;
  std::int64_t secondaryChance = 0;

  friend bool operator==(const GenerationMoveEffect&, const GenerationMoveEffect&) = default;
};

// One evolution edge between Generation III internal IDs.
struct EvolutionPair {
  std::int64_t from = 0;
  std::int64_t to = 0;

  friend bool operator==(const EvolutionPair&, const EvolutionPair&) = default;
};

// The levels a species is met at in one of its wild encounters at one place of a version.
struct EncounterRange {
  std::int64_t speciesInternalID = 0;
  std::int64_t locationID = 0; // Generation III met-location ID
  std::int64_t minLevel = 0;
  std::optional<std::int64_t> maxLevel; // absent when the row has none: any level from minLevel up

  friend bool operator==(const EncounterRange&, const EncounterRange&) = default;
};

// Species internal ID -> the move IDs a per-species learnset requirement gives (in no particular order).
using SpeciesMoveTable = std::map<std::int64_t, std::vector<std::int64_t>>;

// The learnset tables of one version or family for every species at once, for callers that would otherwise
// ask per species; a species without rows is absent from a table.
struct LearnsetTables {
  SpeciesMoveTable levelUp;
  SpeciesMoveTable machine;
  SpeciesMoveTable tutor;
  SpeciesMoveTable special;
  SpeciesMoveTable egg;
  // The IDs that have a move row (what move(_:) finds).
  std::set<std::int64_t> moveIDs;
};

// How the rest of the system asks the game-data database for facts. Species are Generation III internal IDs
// unless a parameter says species key; Generation III tables shared by a pair of versions are asked by family
// (GameVariant), version-exact tables by GameVersion. Nothing throws: absence is nullopt or an empty
// list/set.
//
// A conforming store must implement the pure requirements; the others have defaults (an empty or absent
// answer, or a forward to a core requirement). The non-virtual operations at the end are shared by every
// store and built only from requirements.
//
// Overloads share a name (species, levelUpMoves, specialMoves, move, mechanicsProfile): a subclass that
// overrides one of them should add `using GameDataStore::<name>;` so the others stay visible.
class GameDataStore {
public:
  virtual ~GameDataStore() = default;

  // Species, moves and names
  virtual std::optional<SpeciesInfo> species(std::int64_t internalID) const = 0;
  // The species as the given version has it (version base-stat overrides). Default: species(internalID).
  virtual std::optional<SpeciesInfo> species(std::int64_t internalID, GameVersion version) const;
  virtual std::vector<SpeciesInfo> allSpecies(GameVariant variant) const = 0;
  // The Generation III move row.
  virtual std::optional<MoveInfo> move(std::int64_t id) const = 0;

  // Other generations, competitive sets, mechanics profiles and type charts
  virtual std::optional<MechanicsProfile> mechanicsProfile(std::int64_t generation) const;
  virtual std::vector<TypeMatchup> typeChart(std::string_view id) const;
  virtual std::vector<CompetitiveSet> gen1CompetitiveSets(std::int64_t speciesKey) const;
  virtual std::optional<std::int64_t> gen1NationalDex(std::int64_t internalIndex) const;
  virtual std::optional<GenerationMoveStats> gen1Move(std::int64_t id) const;
  virtual std::optional<GenerationMoveEffect> gen1MoveEffect(std::int64_t id) const;
  virtual std::vector<CompetitiveSet> gen2CompetitiveSets(std::int64_t speciesKey) const;
  virtual std::optional<std::int64_t> gen2NationalDex(std::int64_t internalIndex) const;
  virtual std::optional<GenerationMoveStats> gen2Move(std::int64_t id) const;
  virtual std::optional<GenerationMoveEffect> gen2MoveEffect(std::int64_t id) const;
  // The Generation IV row without any version's accuracy override.
  virtual std::optional<MoveInfo> gen4Move(std::int64_t id) const;
  virtual std::vector<CompetitiveSet> gen4CompetitiveSets(std::int64_t speciesKey) const;
  virtual std::optional<std::int64_t> gen4NationalDex(std::int64_t internalIndex) const;
  virtual std::optional<MoveInfo> gen5Move(std::int64_t id) const;
  virtual std::vector<CompetitiveSet> gen5CompetitiveSets(std::int64_t speciesKey) const;
  virtual std::optional<std::int64_t> gen5NationalDex(std::int64_t internalIndex) const;

  // Learnsets and evolutions
  virtual std::vector<LevelUpMove> levelUpMoves(std::int64_t speciesInternalID,
                                                GameVariant variant) const = 0;
  // Default: for a Generation III version, the family's learnset; otherwise empty.
  virtual std::vector<LevelUpMove> levelUpMoves(std::int64_t speciesInternalID, GameVersion version) const;
  virtual std::vector<std::int64_t> machineMoves(std::int64_t speciesInternalID,
                                                 GameVariant variant) const = 0;
  virtual std::vector<std::int64_t> tutorMoves(std::int64_t speciesInternalID, GameVariant variant) const = 0;
  virtual std::vector<std::int64_t> specialMoves(std::int64_t speciesInternalID, GameVariant variant) const;
  // Default: for a Generation III version, specialMoves of the family; otherwise empty.
  virtual std::vector<std::int64_t> specialMoves(std::int64_t speciesInternalID, GameVersion version) const;
  virtual std::vector<std::int64_t> eggMoves(std::int64_t speciesInternalID) const = 0;
  virtual std::vector<EvolutionInfo> evolutions(std::int64_t speciesInternalID) const = 0;
  virtual std::int64_t growthRate(std::int64_t speciesInternalID) const = 0;
  // Whole-table forms of the learnset requirements, in a few queries. By version: levelUpMoves(_, version),
  // specialMoves(_, version) and the machine and tutor moves of the version's family (none outside
  // Generation III); by family: levelUpMoves, machineMoves, tutorMoves and specialMoves of the family. Both
  // carry eggMoves and the move IDs. Default: nullopt (the store answers per species only).
  virtual std::optional<LearnsetTables> learnsetTables(GameVersion version) const;
  virtual std::optional<LearnsetTables> learnsetTables(GameVariant variant) const;

  // Abilities and items
  virtual std::optional<std::string> abilityName(std::int64_t id) const = 0;
  virtual std::optional<std::string> abilityDescription(std::int64_t id) const;
  virtual std::optional<std::string> itemName(std::int64_t id) const = 0;
  virtual std::optional<std::string> itemDescription(std::int64_t id) const;
  virtual std::vector<std::int64_t> availableItemIDs(GameVariant variant) const = 0;
  virtual std::optional<std::string> ballName(std::int64_t itemID) const = 0;

  // Species sources
  virtual std::set<std::int64_t> wildSpecies(GameVariant variant) const;
  virtual std::set<std::int64_t> staticObtainableSpecies(GameVariant variant) const;
  virtual std::vector<EvolutionPair> evolutionEdges() const;
  virtual std::set<std::int64_t> regionalDexSpecies(GameVariant variant) const;
  virtual std::set<std::int64_t> encounterSpecies(GameVersion version) const;
  virtual std::vector<SpeciesAcquisition> acquisitions(GameVersion version) const;
  // One row per species, place and level range of the version's wild encounters, by species, place and
  // range. Default: empty.
  virtual std::vector<EncounterRange> encounterRanges(GameVersion version) const;
  virtual std::vector<CompetitiveSet> competitiveSets(std::int64_t speciesInternalID,
                                                      GameVariant variant) const;

  // Shared operations

  // The move as the version's generation knows it: Generation III the move row; Generations I and II the
  // Generation III row with that generation's stats and effect text; Generations IV and V their own row,
  // falling back to the Generation III row.
  std::optional<MoveInfo> move(std::int64_t id, GameVersion version) const;
  // mechanicsProfile(generation) of the version's generation.
  std::optional<MechanicsProfile> mechanicsProfile(GameVersion version) const;
  // The generation's chart; the built-in Generation III chart when the profile, its chart key ("gen3") or
  // the chart rows are missing. Never fails.
  ResolvedTypeChart resolvedTypeChart(std::int64_t generation) const;

protected:
  GameDataStore() = default;
  GameDataStore(const GameDataStore&) = default;
  GameDataStore& operator=(const GameDataStore&) = default;
};

} // namespace quarn
