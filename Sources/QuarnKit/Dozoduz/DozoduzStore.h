#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Dozoduz/AcquisitionModel.h"
#include "QuarnKit/Dozoduz/DozoduzModel.h"
#include "QuarnKit/GameData/LevelUpMove.h"

namespace quarn {

// The type bytes and catch rate a Generation I, II, IV or V record stores for a species, in the cartridge's
// own type numbering. A single-typed species has equal type1 and type2.
struct SpeciesHeader {
  std::int64_t type1 = 0;
  std::int64_t type2 = 0;
  std::int64_t catchRate = 0;

  friend bool operator==(const SpeciesHeader&, const SpeciesHeader&) = default;
};

// Where a Generation V TM or HM is found.
struct MachineLocation {
  std::string location;
  std::string note;

  friend bool operator==(const MachineLocation&, const MachineLocation&) = default;
};

// A species key with its form key.
struct SpeciesForm {
  std::int64_t speciesKey = 0;
  std::string formKey = "base";

  friend bool operator==(const SpeciesForm&, const SpeciesForm&) = default;
};

// Version-exact encyclopedia questions. Species are named by species key (National Pokédex number outside
// Generation III) and form key ("base" for the default form). Every operation is synchronous and never
// throws: nothing found, and a query that failed, both answer an empty list or an absent value.
//
// Implementations must answer the pure operations; the others have the default answers given beside them.
class DozoduzStore {
public:
  virtual ~DozoduzStore() = default;

  // True when every answer stays the same for the life of the store, so callers may remember answers.
  virtual bool contentIsFixed() const { return false; }

  // The versions the database holds, in GameVersion declaration order.
  virtual std::vector<GameVersion> versions() const = 0;
  virtual std::vector<TolvListItem> speciesList(GameVersion version) const = 0;
  virtual std::optional<DozoduzEntry> entry(GameVersion version, std::int64_t speciesKey,
                                            std::string_view formKey) const = 0;

  // Learnsets
  virtual std::vector<LevelUpMove> levelUpMoves(GameVersion version, std::int64_t speciesKey,
                                                std::string_view formKey) const = 0;
  virtual std::vector<MachineMove> machineMoves(GameVersion version, std::int64_t speciesKey,
                                                std::string_view formKey) const = 0;
  // Where a Generation V TM ("tm") or HM ("hm") is found. Default: absent.
  virtual std::optional<MachineLocation> gen5MachineLocation(GameVersion version, std::string_view kind,
                                                             std::int64_t number) const;
  virtual std::vector<std::int64_t> tutorMoves(GameVersion version, std::int64_t speciesKey,
                                               std::string_view formKey) const = 0;
  virtual std::vector<std::int64_t> eggMoves(GameVersion version, std::int64_t speciesKey,
                                             std::string_view formKey) const = 0;
  virtual MoveLearners moveLearners(GameVersion version, std::int64_t moveID) const = 0;

  // Encounters and places
  virtual std::vector<Encounter> encounters(GameVersion version, std::int64_t speciesKey,
                                            std::string_view formKey) const = 0;
  virtual std::vector<LocationEncounterSpecies> encountersAtLocation(GameVersion version,
                                                                     std::int64_t locationID) const = 0;
  virtual std::vector<TolvLocation> locations(GameVersion version) const = 0;

  // Acquisitions and requirements (ascending orGroup, stored order within a group)
  virtual std::vector<AcquisitionRow> acquisitions(GameVersion version, std::int64_t speciesKey,
                                                   std::string_view formKey) const = 0;
  virtual std::vector<Requirement> requirements(std::int64_t acqID) const = 0;
  virtual std::vector<Requirement> locationAccess(GameVersion version, std::int64_t locationID) const = 0;
  // The rules of one place's areas and encounter methods, with the version's rules for every place; none by
  // default.
  virtual std::vector<EncounterAccessRule> encounterAccess(GameVersion version,
                                                           std::int64_t locationID) const;

  // Evolution, maps, gyms and trainers
  virtual EvolutionLine evolutionLine(GameVersion version, std::int64_t speciesKey,
                                      std::string_view formKey) const = 0;
  virtual std::optional<RegionMap> regionMap(GameVersion version) const = 0;
  virtual std::vector<RegionMapImage> regionMaps(GameVersion version) const = 0;
  // First battles of the gyms and the league (no rematches).
  virtual std::vector<GymTeam> gymRoster(GameVersion version) const = 0;
  // Every gym and league roster, rematches included.
  virtual std::vector<GymTeam> gymTeams(GameVersion version) const = 0;
  virtual std::vector<TrainerInfo> trainers(GameVersion version) const = 0;
  // Default: trainers(version) is not empty.
  virtual bool hasTrainers(GameVersion version) const;
  virtual std::optional<TrainerInfo> trainer(std::int64_t id, GameVersion version) const = 0;
  virtual std::vector<TrainerInfo> trainersAtLocation(GameVersion version, std::int64_t locationID) const = 0;
  virtual std::vector<std::int64_t> trainerIDs(GameVersion version) const = 0;
  virtual std::vector<TrainerRematchStage> trainerRematches(GameVersion version,
                                                            std::int64_t baseID) const = 0;

  // Tutors, reminder, shops and items
  // Keyed by move ID.
  virtual std::map<std::int64_t, TutorInfo> tutorInfo(GameVersion version) const = 0;
  virtual std::optional<MoveReminderInfo> moveReminder(GameVersion version) const = 0;
  virtual std::vector<MartEntry> martsSelling(GameVersion version, std::int64_t itemID) const = 0;
  virtual std::vector<ItemFind> itemFinds(GameVersion version, std::int64_t itemID) const = 0;
  virtual std::vector<LocatedItemFind> itemFindsAtLocation(GameVersion version,
                                                           std::int64_t locationID) const = 0;
  // Whether the data holds any field find of the version. Default: false (nothing says it does).
  virtual bool hasItemFinds(GameVersion version) const;
  virtual std::vector<ItemSummary> searchableItems(GameVersion version) const = 0;
  // Default: searchableItems(version) is not empty.
  virtual bool hasItems(GameVersion version) const;
  // Default: absent.
  virtual std::optional<std::string> gen2ItemDescription(std::int64_t itemID) const;
  virtual std::vector<StoryFlag> storyFlagCatalog(GameVersion version) const = 0;

  // Species keys and internal indices
  // The Generation III internal index of a species and form.
  virtual std::optional<std::int64_t> internalID(GameVersion version, std::int64_t speciesKey,
                                                 std::string_view formKey) const = 0;
  virtual std::optional<SpeciesForm> resolve(GameVersion version, std::int64_t internalID) const = 0;
  // The cartridges' internal species indices and record headers. Defaults: absent.
  virtual std::optional<std::int64_t> gen1NationalDex(std::int64_t internalIndex) const;
  virtual std::optional<std::int64_t> gen1InternalIndex(std::int64_t nationalDex) const;
  virtual std::optional<SpeciesHeader> gen1SpeciesHeader(std::int64_t nationalDex) const;
  virtual std::optional<std::int64_t> gen2NationalDex(std::int64_t internalIndex) const;
  virtual std::optional<std::int64_t> gen2InternalIndex(std::int64_t nationalDex) const;
  virtual std::optional<SpeciesHeader> gen2SpeciesHeader(std::int64_t nationalDex) const;
  virtual std::optional<std::int64_t> gen4NationalDex(std::int64_t internalIndex) const;
  virtual std::optional<std::int64_t> gen4InternalIndex(std::int64_t nationalDex) const;
  virtual std::optional<SpeciesHeader> gen4SpeciesHeader(std::int64_t nationalDex) const;

  // Item descriptions of Generations IV and V. Defaults: absent.
  virtual std::optional<std::string> gen4ItemDescription(std::int64_t itemID, GameVersion version) const;
  virtual std::optional<std::string> gen5ItemDescription(std::int64_t itemID) const;

protected:
  DozoduzStore() = default;
  DozoduzStore(const DozoduzStore&) = default;
  DozoduzStore& operator=(const DozoduzStore&) = default;
};

} // namespace quarn
