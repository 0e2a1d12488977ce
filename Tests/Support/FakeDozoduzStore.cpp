#include "Support/FakeDozoduzStore.h"

#include <algorithm>

namespace quarn::test {

namespace {

FakeDozoduzStore::SpeciesRef ref(GameVersion version, std::int64_t speciesKey, std::string_view formKey)
{
  return {version, speciesKey, std::string(formKey)};
}

} // namespace

void FakeDozoduzStore::addEntry(const DozoduzEntry& entry)
{
  entries[ref(entry.version, entry.speciesKey, entry.formKey)] = entry;
}

std::vector<GameVersion> FakeDozoduzStore::versions() const
{
  count("versions");
  return versionList;
}

std::vector<TolvListItem> FakeDozoduzStore::speciesList(GameVersion version) const
{
  count("speciesList");
  return valueOr(speciesLists, version);
}

std::optional<DozoduzEntry> FakeDozoduzStore::entry(GameVersion version, std::int64_t speciesKey,
                                                    std::string_view formKey) const
{
  count("entry");
  return optionalValue(entries, ref(version, speciesKey, formKey));
}

std::vector<LevelUpMove> FakeDozoduzStore::levelUpMoves(GameVersion version, std::int64_t speciesKey,
                                                        std::string_view formKey) const
{
  count("levelUpMoves");
  return valueOr(levelUpMoveLists, ref(version, speciesKey, formKey));
}

std::vector<MachineMove> FakeDozoduzStore::machineMoves(GameVersion version, std::int64_t speciesKey,
                                                        std::string_view formKey) const
{
  count("machineMoves");
  return valueOr(machineMoveLists, ref(version, speciesKey, formKey));
}

std::optional<MachineLocation>
FakeDozoduzStore::gen5MachineLocation(GameVersion version, std::string_view kind, std::int64_t number) const
{
  count("gen5MachineLocation");
  return optionalValue(gen5MachineLocations, std::make_tuple(version, std::string(kind), number));
}

std::vector<std::int64_t> FakeDozoduzStore::tutorMoves(GameVersion version, std::int64_t speciesKey,
                                                       std::string_view formKey) const
{
  count("tutorMoves");
  return valueOr(tutorMoveLists, ref(version, speciesKey, formKey));
}

std::vector<std::int64_t> FakeDozoduzStore::eggMoves(GameVersion version, std::int64_t speciesKey,
                                                     std::string_view formKey) const
{
  count("eggMoves");
  return valueOr(eggMoveLists, ref(version, speciesKey, formKey));
}

MoveLearners FakeDozoduzStore::moveLearners(GameVersion version, std::int64_t moveID) const
{
  count("moveLearners");
  return valueOr(moveLearnerSets, VersionKey{version, moveID});
}

std::vector<Encounter> FakeDozoduzStore::encounters(GameVersion version, std::int64_t speciesKey,
                                                    std::string_view formKey) const
{
  count("encounters");
  return valueOr(encounterLists, ref(version, speciesKey, formKey));
}

std::vector<LocationEncounterSpecies> FakeDozoduzStore::encountersAtLocation(GameVersion version,
                                                                             std::int64_t locationID) const
{
  count("encountersAtLocation");
  return valueOr(locationEncounterLists, VersionKey{version, locationID});
}

std::vector<TolvLocation> FakeDozoduzStore::locations(GameVersion version) const
{
  count("locations");
  return valueOr(locationLists, version);
}

std::vector<AcquisitionRow> FakeDozoduzStore::acquisitions(GameVersion version, std::int64_t speciesKey,
                                                           std::string_view formKey) const
{
  count("acquisitions");
  return valueOr(acquisitionLists, ref(version, speciesKey, formKey));
}

std::vector<Requirement> FakeDozoduzStore::requirements(std::int64_t acqID) const
{
  count("requirements");
  return valueOr(requirementLists, acqID);
}

std::vector<Requirement> FakeDozoduzStore::locationAccess(GameVersion version, std::int64_t locationID) const
{
  count("locationAccess");
  return valueOr(locationAccessLists, VersionKey{version, locationID});
}

std::vector<EncounterAccessRule> FakeDozoduzStore::encounterAccess(GameVersion version,
                                                                   std::int64_t locationID) const
{
  count("encounterAccess");
  return valueOr(encounterAccessLists, VersionKey{version, locationID});
}

EvolutionLine FakeDozoduzStore::evolutionLine(GameVersion version, std::int64_t speciesKey,
                                              std::string_view formKey) const
{
  count("evolutionLine");
  return valueOr(evolutionLines, ref(version, speciesKey, formKey));
}

std::optional<RegionMap> FakeDozoduzStore::regionMap(GameVersion version) const
{
  count("regionMap");
  return optionalValue(regionMapByVersion, version);
}

std::vector<RegionMapImage> FakeDozoduzStore::regionMaps(GameVersion version) const
{
  count("regionMaps");
  return valueOr(regionMapLists, version);
}

std::vector<GymTeam> FakeDozoduzStore::gymRoster(GameVersion version) const
{
  count("gymRoster");
  return valueOr(gymRosterLists, version);
}

std::vector<GymTeam> FakeDozoduzStore::gymTeams(GameVersion version) const
{
  count("gymTeams");
  return valueOr(gymTeamLists, version);
}

std::vector<TrainerInfo> FakeDozoduzStore::trainers(GameVersion version) const
{
  count("trainers");
  return valueOr(trainerLists, version);
}

bool FakeDozoduzStore::hasTrainers(GameVersion version) const
{
  count("hasTrainers");
  return hasTrainersResult ? *hasTrainersResult : DozoduzStore::hasTrainers(version);
}

std::optional<TrainerInfo> FakeDozoduzStore::trainer(std::int64_t id, GameVersion version) const
{
  count("trainer");
  for (const auto& t : valueOr(trainerLists, version)) {
    if (t.id == id)
      return t;
  }
  return std::nullopt;
}

std::vector<TrainerInfo> FakeDozoduzStore::trainersAtLocation(GameVersion version,
                                                              std::int64_t locationID) const
{
  count("trainersAtLocation");
  std::vector<TrainerInfo> result;
  for (const auto& t : valueOr(trainerLists, version)) {
    if (t.locationID == locationID)
      result.push_back(t);
  }
  return result;
}

std::vector<std::int64_t> FakeDozoduzStore::trainerIDs(GameVersion version) const
{
  count("trainerIDs");
  std::vector<std::int64_t> ids;
  for (const auto& t : valueOr(trainerLists, version))
    ids.push_back(t.id);
  return ids;
}

std::vector<TrainerRematchStage> FakeDozoduzStore::trainerRematches(GameVersion version,
                                                                    std::int64_t baseID) const
{
  count("trainerRematches");
  return valueOr(rematchLists, VersionKey{version, baseID});
}

std::map<std::int64_t, TutorInfo> FakeDozoduzStore::tutorInfo(GameVersion version) const
{
  count("tutorInfo");
  return valueOr(tutorTables, version);
}

std::optional<MoveReminderInfo> FakeDozoduzStore::moveReminder(GameVersion version) const
{
  count("moveReminder");
  return optionalValue(moveReminders, version);
}

std::vector<MartEntry> FakeDozoduzStore::martsSelling(GameVersion version, std::int64_t itemID) const
{
  count("martsSelling");
  return valueOr(martLists, VersionKey{version, itemID});
}

std::vector<ItemFind> FakeDozoduzStore::itemFinds(GameVersion version, std::int64_t itemID) const
{
  count("itemFinds");
  return valueOr(itemFindLists, VersionKey{version, itemID});
}

std::vector<LocatedItemFind> FakeDozoduzStore::itemFindsAtLocation(GameVersion version,
                                                                   std::int64_t locationID) const
{
  count("itemFindsAtLocation");
  return valueOr(locatedFindLists, VersionKey{version, locationID});
}

bool FakeDozoduzStore::hasItemFinds(GameVersion version) const
{
  count("hasItemFinds");
  return std::any_of(itemFindLists.begin(), itemFindLists.end(), [version](const auto& entry) {
    return entry.first.first == version && !entry.second.empty();
  });
}

std::vector<ItemSummary> FakeDozoduzStore::searchableItems(GameVersion version) const
{
  count("searchableItems");
  return valueOr(itemLists, version);
}

bool FakeDozoduzStore::hasItems(GameVersion version) const
{
  count("hasItems");
  return hasItemsResult ? *hasItemsResult : DozoduzStore::hasItems(version);
}

std::optional<std::string> FakeDozoduzStore::gen2ItemDescription(std::int64_t itemID) const
{
  count("gen2ItemDescription");
  return optionalValue(gen2ItemDescriptions, itemID);
}

std::vector<StoryFlag> FakeDozoduzStore::storyFlagCatalog(GameVersion version) const
{
  count("storyFlagCatalog");
  return valueOr(storyFlagLists, version);
}

std::optional<std::int64_t> FakeDozoduzStore::internalID(GameVersion version, std::int64_t speciesKey,
                                                         std::string_view formKey) const
{
  count("internalID");
  return optionalValue(internalIDs, ref(version, speciesKey, formKey));
}

std::optional<SpeciesForm> FakeDozoduzStore::resolve(GameVersion version, std::int64_t internalID) const
{
  count("resolve");
  return optionalValue(resolvedForms, VersionKey{version, internalID});
}

std::optional<std::int64_t> FakeDozoduzStore::gen1NationalDex(std::int64_t internalIndex) const
{
  count("gen1NationalDex");
  return optionalValue(gen1NationalDexes, internalIndex);
}

std::optional<std::int64_t> FakeDozoduzStore::gen1InternalIndex(std::int64_t nationalDex) const
{
  count("gen1InternalIndex");
  return optionalValue(gen1InternalIndices, nationalDex);
}

std::optional<SpeciesHeader> FakeDozoduzStore::gen1SpeciesHeader(std::int64_t nationalDex) const
{
  count("gen1SpeciesHeader");
  return optionalValue(gen1Headers, nationalDex);
}

std::optional<std::int64_t> FakeDozoduzStore::gen2NationalDex(std::int64_t internalIndex) const
{
  count("gen2NationalDex");
  return optionalValue(gen2NationalDexes, internalIndex);
}

std::optional<std::int64_t> FakeDozoduzStore::gen2InternalIndex(std::int64_t nationalDex) const
{
  count("gen2InternalIndex");
  return optionalValue(gen2InternalIndices, nationalDex);
}

std::optional<SpeciesHeader> FakeDozoduzStore::gen2SpeciesHeader(std::int64_t nationalDex) const
{
  count("gen2SpeciesHeader");
  return optionalValue(gen2Headers, nationalDex);
}

std::optional<std::int64_t> FakeDozoduzStore::gen4NationalDex(std::int64_t internalIndex) const
{
  count("gen4NationalDex");
  return optionalValue(gen4NationalDexes, internalIndex);
}

std::optional<std::int64_t> FakeDozoduzStore::gen4InternalIndex(std::int64_t nationalDex) const
{
  count("gen4InternalIndex");
  return optionalValue(gen4InternalIndices, nationalDex);
}

std::optional<SpeciesHeader> FakeDozoduzStore::gen4SpeciesHeader(std::int64_t nationalDex) const
{
  count("gen4SpeciesHeader");
  return optionalValue(gen4Headers, nationalDex);
}

std::optional<std::string> FakeDozoduzStore::gen4ItemDescription(std::int64_t itemID,
                                                                 GameVersion version) const
{
  count("gen4ItemDescription");
  return optionalValue(gen4ItemDescriptions, std::make_pair(itemID, version));
}

std::optional<std::string> FakeDozoduzStore::gen5ItemDescription(std::int64_t itemID) const
{
  count("gen5ItemDescription");
  return optionalValue(gen5ItemDescriptions, itemID);
}

} // namespace quarn::test
