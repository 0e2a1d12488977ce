#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "QuarnKit/Dozoduz/DozoduzStore.h"
#include "Support/FakeStoreSupport.h"

namespace quarn::test {

// An in-memory DozoduzStore for engine tests. Each operation answers from the public table named after it
// (a missing key gives the empty answer) and counts its calls. hasTrainers and hasItems keep the interface's
// defaults (they ask trainers / searchableItems) unless hasTrainersResult / hasItemsResult is set;
// hasItemFinds tells whether itemFindLists holds a find of the version.
class FakeDozoduzStore : public DozoduzStore, public CallCounter {
public:
  using SpeciesRef = std::tuple<GameVersion, std::int64_t, std::string>; // version, species key, form key
  using VersionKey = std::pair<GameVersion, std::int64_t>;               // version and an ID

  // Tables
  std::vector<GameVersion> versionList;
  std::map<GameVersion, std::vector<TolvListItem>> speciesLists;
  std::map<SpeciesRef, DozoduzEntry> entries;
  std::map<SpeciesRef, std::vector<LevelUpMove>> levelUpMoveLists;
  std::map<SpeciesRef, std::vector<MachineMove>> machineMoveLists;
  std::map<std::tuple<GameVersion, std::string, std::int64_t>, MachineLocation> gen5MachineLocations;
  std::map<SpeciesRef, std::vector<std::int64_t>> tutorMoveLists;
  std::map<SpeciesRef, std::vector<std::int64_t>> eggMoveLists;
  std::map<VersionKey, MoveLearners> moveLearnerSets; // by move ID
  std::map<SpeciesRef, std::vector<Encounter>> encounterLists;
  std::map<VersionKey, std::vector<LocationEncounterSpecies>> locationEncounterLists; // by location ID
  std::map<GameVersion, std::vector<TolvLocation>> locationLists;
  std::map<SpeciesRef, std::vector<AcquisitionRow>> acquisitionLists;
  std::map<std::int64_t, std::vector<Requirement>> requirementLists;           // by acqID
  std::map<VersionKey, std::vector<Requirement>> locationAccessLists;          // by location ID
  std::map<VersionKey, std::vector<EncounterAccessRule>> encounterAccessLists; // by location ID, rules for
                                                                               // every place included
  std::map<SpeciesRef, EvolutionLine> evolutionLines;
  std::map<GameVersion, RegionMap> regionMapByVersion;
  std::map<GameVersion, std::vector<RegionMapImage>> regionMapLists;
  std::map<GameVersion, std::vector<GymTeam>> gymRosterLists;
  std::map<GameVersion, std::vector<GymTeam>> gymTeamLists;
  std::map<GameVersion, std::vector<TrainerInfo>> trainerLists; // trainer(), trainersAtLocation(),
                                                                // trainerIDs() read this list too
  std::optional<bool> hasTrainersResult;
  std::map<VersionKey, std::vector<TrainerRematchStage>> rematchLists; // by base ID
  std::map<GameVersion, std::map<std::int64_t, TutorInfo>> tutorTables;
  std::map<GameVersion, MoveReminderInfo> moveReminders;
  std::map<VersionKey, std::vector<MartEntry>> martLists;              // by item ID
  std::map<VersionKey, std::vector<ItemFind>> itemFindLists;           // by item ID
  std::map<VersionKey, std::vector<LocatedItemFind>> locatedFindLists; // by location ID
  std::map<GameVersion, std::vector<ItemSummary>> itemLists;
  std::optional<bool> hasItemsResult;
  std::map<std::int64_t, std::string> gen2ItemDescriptions;
  std::map<std::pair<std::int64_t, GameVersion>, std::string> gen4ItemDescriptions;
  std::map<std::int64_t, std::string> gen5ItemDescriptions;
  std::map<GameVersion, std::vector<StoryFlag>> storyFlagLists;
  std::map<SpeciesRef, std::int64_t> internalIDs;
  std::map<VersionKey, SpeciesForm> resolvedForms; // by internal ID
  std::map<std::int64_t, std::int64_t> gen1NationalDexes,
      gen1InternalIndices; // internal -> dex, dex -> internal
  std::map<std::int64_t, std::int64_t> gen2NationalDexes, gen2InternalIndices;
  std::map<std::int64_t, std::int64_t> gen4NationalDexes, gen4InternalIndices;
  std::map<std::int64_t, SpeciesHeader> gen1Headers, gen2Headers, gen4Headers; // by National Pokédex number

  // Convenience: stores the entry under its own version, species key and form key.
  void addEntry(const DozoduzEntry& entry);

  // Calls are counted under the operation's name ("entry", "speciesList", ...): see CallCounter.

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
  std::optional<std::string> gen4ItemDescription(std::int64_t itemID, GameVersion version) const override;
  std::optional<std::string> gen5ItemDescription(std::int64_t itemID) const override;
};

} // namespace quarn::test
