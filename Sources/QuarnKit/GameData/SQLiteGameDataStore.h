#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "QuarnKit/GameData/BerryInfo.h"
#include "QuarnKit/GameData/ContestMoveInfo.h"
#include "QuarnKit/GameData/GameDataStore.h"
#include "QuarnKit/GameData/GameDataStoreError.h"
#include "QuarnKit/GameData/NatureFlavor.h"
#include "QuarnKit/GameData/SQLiteDatabase.h"

namespace quarn {

// The game-data store over gamedata.sqlite. Every query is a fixed SQL text (GameDataQueries) run on one
// connection; a failed query reads as nothing found. Species lookups by internal ID are cached per store.
class SQLiteGameDataStore final : public GameDataStore {
public:
  // Missing gamedata.sqlite or a schema version other than expectedSchemaVersion.
  using StoreError = GameDataStoreError;

  static constexpr std::int64_t expectedSchemaVersion = GameDataStoreError::expectedSchemaVersion;

  // gamedata.sqlite in the library's resource folder (LibraryResources), or nothing.
  static std::optional<std::filesystem::path> bundledDatabaseURL();

  // A store on the shared connection; throws StoreError or SQLiteDatabase::OpenError.
  SQLiteGameDataStore();
  // A store on a connection of its own to the file; throws SQLiteDatabase::OpenError or
  // StoreError (schemaVersionMismatch).
  explicit SQLiteGameDataStore(const std::filesystem::path& path,
                               SQLiteDatabase::Access access = SQLiteDatabase::Access::shared);

  // The connection (for diagnostics: lastError(), prepareFailureCount()).
  const SQLiteDatabase& database() const { return *db_; }

  using GameDataStore::levelUpMoves;
  using GameDataStore::mechanicsProfile;
  using GameDataStore::move;
  using GameDataStore::specialMoves;
  using GameDataStore::species;

  // Species, moves and names
  std::optional<SpeciesInfo> species(std::int64_t internalID) const override;
  std::optional<SpeciesInfo> species(std::int64_t internalID, GameVersion version) const override;
  std::vector<SpeciesInfo> allSpecies(GameVariant variant) const override;
  std::optional<MoveInfo> move(std::int64_t id) const override;
  // Every Generation III move but the empty one, by name.
  std::vector<MoveInfo> allMoves() const;
  std::optional<ContestMoveInfo> contestMove(std::int64_t moveID) const;
  std::optional<ContestMoveInfo> gen4ContestMove(std::int64_t moveID) const;
  std::optional<BerryInfo> berry(std::int64_t itemID) const;
  std::optional<NatureFlavor> natureFlavor(std::int64_t natureID) const;
  std::int64_t growthRate(std::int64_t speciesInternalID) const override;
  std::optional<std::string> abilityName(std::int64_t id) const override;
  std::optional<std::string> abilityDescription(std::int64_t id) const override;
  std::optional<std::string> itemName(std::int64_t id) const override;
  std::optional<std::string> itemDescription(std::int64_t id) const override;
  std::vector<std::int64_t> availableItemIDs(GameVariant variant) const override;
  std::optional<std::string> ballName(std::int64_t itemID) const override;

  // Learnsets, evolutions and species sources
  std::vector<LevelUpMove> levelUpMoves(std::int64_t speciesInternalID, GameVariant variant) const override;
  std::vector<LevelUpMove> levelUpMoves(std::int64_t speciesInternalID, GameVersion version) const override;
  std::vector<std::int64_t> machineMoves(std::int64_t speciesInternalID, GameVariant variant) const override;
  std::vector<std::int64_t> tutorMoves(std::int64_t speciesInternalID, GameVariant variant) const override;
  std::vector<std::int64_t> specialMoves(std::int64_t speciesInternalID, GameVariant variant) const override;
  std::vector<std::int64_t> specialMoves(std::int64_t speciesInternalID, GameVersion version) const override;
  std::vector<std::int64_t> eggMoves(std::int64_t speciesInternalID) const override;
  std::vector<EvolutionInfo> evolutions(std::int64_t speciesInternalID) const override;
  std::optional<LearnsetTables> learnsetTables(GameVersion version) const override;
  std::optional<LearnsetTables> learnsetTables(GameVariant variant) const override;
  std::vector<EvolutionPair> evolutionEdges() const override;
  std::set<std::int64_t> wildSpecies(GameVariant variant) const override;
  std::set<std::int64_t> staticObtainableSpecies(GameVariant variant) const override;
  std::set<std::int64_t> regionalDexSpecies(GameVariant variant) const override;
  std::set<std::int64_t> encounterSpecies(GameVersion version) const override;
  std::vector<SpeciesAcquisition> acquisitions(GameVersion version) const override;
  std::vector<EncounterRange> encounterRanges(GameVersion version) const override;

  // Other generations, competitive sets, mechanics profiles and type charts
  std::optional<MechanicsProfile> mechanicsProfile(std::int64_t generation) const override;
  std::vector<TypeMatchup> typeChart(std::string_view id) const override;
  std::optional<GenerationMoveStats> gen1Move(std::int64_t id) const override;
  std::optional<GenerationMoveStats> gen2Move(std::int64_t id) const override;
  std::optional<GenerationMoveEffect> gen1MoveEffect(std::int64_t id) const override;
  std::optional<GenerationMoveEffect> gen2MoveEffect(std::int64_t id) const override;
  std::optional<MoveInfo> gen4Move(std::int64_t id) const override;
  // The Generation IV move with the version's accuracy where it differs.
  std::optional<MoveInfo> gen4Move(std::int64_t id, GameVersion version) const;
  // Every Generation IV move but the empty one, by name (without / with the version's accuracy).
  std::vector<MoveInfo> allGen4Moves() const;
  std::vector<MoveInfo> allGen4Moves(GameVersion version) const;
  std::optional<MoveInfo> gen5Move(std::int64_t id) const override;
  // Every Generation V move but the empty one, by name, each with its stored damage class.
  std::vector<MoveInfo> allGen5Moves() const;
  std::vector<CompetitiveSet> gen1CompetitiveSets(std::int64_t speciesKey) const override;
  std::vector<CompetitiveSet> gen2CompetitiveSets(std::int64_t speciesKey) const override;
  std::vector<CompetitiveSet> gen4CompetitiveSets(std::int64_t speciesKey) const override;
  std::vector<CompetitiveSet> gen5CompetitiveSets(std::int64_t speciesKey) const override;
  std::vector<CompetitiveSet> competitiveSets(std::int64_t speciesInternalID,
                                              GameVariant variant) const override;
  std::optional<std::int64_t> gen1NationalDex(std::int64_t internalIndex) const override;
  std::optional<std::int64_t> gen2NationalDex(std::int64_t internalIndex) const override;
  std::optional<std::int64_t> gen4NationalDex(std::int64_t internalIndex) const override;
  std::optional<std::int64_t> gen5NationalDex(std::int64_t internalIndex) const override;

private:
  explicit SQLiteGameDataStore(std::shared_ptr<SQLiteDatabase> db);

  // A Generation IV or V move row (nothing for none) read with `accuracyColumn`; an empty name falls back to
  // the Generation III one.
  std::optional<MoveInfo> namedLaterGenerationMove(const std::optional<SQLiteRow>& row, std::int64_t id,
                                                   const std::string& accuracyColumn) const;
  std::optional<MoveInfo> gen4MoveForVersionText(std::int64_t id, const std::string& version) const;
  std::vector<MoveInfo> allGen4MovesForVersionText(const std::string& version) const;
  // Rows of gen4_move or gen5_move as moves; an unnamed one is "Move #<id>", one of an unknown type is left
  // out.
  static std::vector<MoveInfo> namedLaterGenerationMoves(const std::vector<SQLiteRow>& rows,
                                                         const std::string& accuracyColumn);

  std::shared_ptr<SQLiteDatabase> db_;
  // Species rows by ID and their growth rates, found rows only; allSpecies fills both.
  mutable std::unordered_map<std::int64_t, SpeciesInfo> speciesCache_;
  mutable std::unordered_map<std::int64_t, std::int64_t> growthRateCache_;
  mutable std::mutex speciesCacheLock_;
  // Generation III moves by ID, found rows only (the database is read-only). Learnset building asks for
  // the same few hundred moves over and over.
  mutable std::unordered_map<std::int64_t, MoveInfo> moveCache_;
  mutable std::mutex moveCacheLock_;
};

} // namespace quarn
