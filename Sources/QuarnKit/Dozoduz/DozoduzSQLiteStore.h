#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "QuarnKit/Dozoduz/DozoduzStore.h"
#include "QuarnKit/GameData/GameDataStoreError.h"
#include "QuarnKit/GameData/SQLiteDatabase.h"

namespace quarn {

// The encyclopedia store over gamedata.sqlite. Every query is a fixed text of DozoduzQueries run on one
// connection; the version's generation picks the table family (Generation III the unprefixed tables, the
// others the gen1_/gen2_/gen4_/gen5_ tables). It keeps no cache and nothing mutable, so two stores on one
// connection answer alike and any thread may query.
//
// The operations are defined across several files, one per area (DozoduzSQLiteStore*.cpp); row readers that
// only one area needs stay local to its file.
class DozoduzSQLiteStore final : public DozoduzStore {
public:
  // Missing gamedata.sqlite or a schema version other than expectedSchemaVersion.
  using StoreError = GameDataStoreError;

  static constexpr std::int64_t expectedSchemaVersion = GameDataStoreError::expectedSchemaVersion;

  // A store on the process-wide shared connection. Throws what SharedGameDataDatabase::shared() throws, or
  // StoreError (schemaVersionMismatch).
  DozoduzSQLiteStore();
  // A store on a read-only connection of its own to the file, closed with the store. Throws
  // SQLiteDatabase::OpenError or StoreError (schemaVersionMismatch).
  explicit DozoduzSQLiteStore(const std::filesystem::path& path,
                              SQLiteDatabase::Access access = SQLiteDatabase::Access::shared);

  // The connection (for diagnostics: lastError(), prepareFailureCount()).
  const SQLiteDatabase& database() const { return *db_; }
  // Fixed when the file is opened immutable (the bundled database).
  bool contentIsFixed() const override { return db_->access() == SQLiteDatabase::Access::immutable; }

  std::vector<GameVersion> versions() const override;
  std::vector<TolvListItem> speciesList(GameVersion version) const override;
  std::optional<DozoduzEntry> entry(GameVersion version, std::int64_t speciesKey,
                                    std::string_view formKey) const override;

  std::vector<LevelUpMove> levelUpMoves(GameVersion version, std::int64_t speciesKey,
                                        std::string_view formKey) const override;
  std::vector<MachineMove> machineMoves(GameVersion version, std::int64_t speciesKey,
                                        std::string_view formKey) const override;
  std::optional<MachineLocation> gen5MachineLocation(GameVersion version, std::string_view kind,
                                                     std::int64_t number) const override;
  std::vector<std::int64_t> tutorMoves(GameVersion version, std::int64_t speciesKey,
                                       std::string_view formKey) const override;
  std::vector<std::int64_t> eggMoves(GameVersion version, std::int64_t speciesKey,
                                     std::string_view formKey) const override;
  MoveLearners moveLearners(GameVersion version, std::int64_t moveID) const override;

  std::vector<Encounter> encounters(GameVersion version, std::int64_t speciesKey,
                                    std::string_view formKey) const override;
  std::vector<LocationEncounterSpecies> encountersAtLocation(GameVersion version,
                                                             std::int64_t locationID) const override;
  std::vector<TolvLocation> locations(GameVersion version) const override;

  std::vector<AcquisitionRow> acquisitions(GameVersion version, std::int64_t speciesKey,
                                           std::string_view formKey) const override;
  std::vector<Requirement> requirements(std::int64_t acqID) const override;
  std::vector<Requirement> locationAccess(GameVersion version, std::int64_t locationID) const override;
  std::vector<EncounterAccessRule> encounterAccess(GameVersion version,
                                                   std::int64_t locationID) const override;

  EvolutionLine evolutionLine(GameVersion version, std::int64_t speciesKey,
                              std::string_view formKey) const override;
  std::optional<RegionMap> regionMap(GameVersion version) const override;
  std::vector<RegionMapImage> regionMaps(GameVersion version) const override;
  std::vector<GymTeam> gymRoster(GameVersion version) const override;
  std::vector<GymTeam> gymTeams(GameVersion version) const override;
  std::vector<TrainerInfo> trainers(GameVersion version) const override;
  bool hasTrainers(GameVersion version) const override;
  std::optional<TrainerInfo> trainer(std::int64_t id, GameVersion version) const override;
  std::vector<TrainerInfo> trainersAtLocation(GameVersion version, std::int64_t locationID) const override;
  std::vector<std::int64_t> trainerIDs(GameVersion version) const override;
  std::vector<TrainerRematchStage> trainerRematches(GameVersion version, std::int64_t baseID) const override;

  std::map<std::int64_t, TutorInfo> tutorInfo(GameVersion version) const override;
  std::optional<MoveReminderInfo> moveReminder(GameVersion version) const override;
  std::vector<MartEntry> martsSelling(GameVersion version, std::int64_t itemID) const override;
  std::vector<ItemFind> itemFinds(GameVersion version, std::int64_t itemID) const override;
  std::vector<LocatedItemFind> itemFindsAtLocation(GameVersion version,
                                                   std::int64_t locationID) const override;
  bool hasItemFinds(GameVersion version) const override;
  std::vector<ItemSummary> searchableItems(GameVersion version) const override;
  bool hasItems(GameVersion version) const override;
  std::optional<std::string> gen2ItemDescription(std::int64_t itemID) const override;
  std::vector<StoryFlag> storyFlagCatalog(GameVersion version) const override;

  std::optional<std::int64_t> internalID(GameVersion version, std::int64_t speciesKey,
                                         std::string_view formKey) const override;
  std::optional<SpeciesForm> resolve(GameVersion version, std::int64_t internalID) const override;
  std::optional<std::int64_t> gen1NationalDex(std::int64_t internalIndex) const override;
  std::optional<std::int64_t> gen1InternalIndex(std::int64_t nationalDex) const override;
  std::optional<SpeciesHeader> gen1SpeciesHeader(std::int64_t nationalDex) const override;
  std::optional<std::int64_t> gen2NationalDex(std::int64_t internalIndex) const override;
  std::optional<std::int64_t> gen2InternalIndex(std::int64_t nationalDex) const override;
  std::optional<SpeciesHeader> gen2SpeciesHeader(std::int64_t nationalDex) const override;
  std::optional<std::int64_t> gen4NationalDex(std::int64_t internalIndex) const override;
  std::optional<std::int64_t> gen4InternalIndex(std::int64_t nationalDex) const override;
  std::optional<SpeciesHeader> gen4SpeciesHeader(std::int64_t nationalDex) const override;
  // The Generation V forms of the three questions above (Generation V records use Generation IV type bytes).
  std::optional<std::int64_t> gen5NationalDex(std::int64_t internalIndex) const;
  std::optional<std::int64_t> gen5InternalIndex(std::int64_t nationalDex) const;
  std::optional<SpeciesHeader> gen5SpeciesHeader(std::int64_t nationalDex) const;

  std::optional<std::string> gen4ItemDescription(std::int64_t itemID, GameVersion version) const override;
  std::optional<std::string> gen5ItemDescription(std::int64_t itemID) const override;

private:
  explicit DozoduzSQLiteStore(std::shared_ptr<SQLiteDatabase> db);

  std::vector<SQLiteRow> query(std::string_view sql, const std::vector<SQLiteParam>& params = {}) const
  {
    return db_->query(sql, params);
  }

  // Species entries, one builder per generation.
  std::optional<DozoduzEntry> gen1Entry(GameVersion version, std::int64_t speciesKey) const;
  std::optional<DozoduzEntry> gen2Entry(GameVersion version, std::int64_t speciesKey,
                                        std::string_view formKey) const;
  std::optional<DozoduzEntry> gen3Entry(GameVersion version, std::int64_t speciesKey,
                                        std::string_view formKey) const;
  std::optional<DozoduzEntry> gen4Entry(GameVersion version, std::int64_t speciesKey) const;
  std::optional<DozoduzEntry> gen5Entry(GameVersion version, std::int64_t speciesKey) const;
  std::optional<SpeciesFlavor> flavor(GameVersion version, std::int64_t speciesKey,
                                      std::string_view formKey) const;

  std::shared_ptr<SQLiteDatabase> db_;
};

} // namespace quarn
