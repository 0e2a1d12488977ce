#include "Support/FakeGameDataStore.h"

namespace quarn::test {

std::optional<SpeciesInfo> FakeGameDataStore::species(std::int64_t internalID) const
{
  count("species");
  return optionalValue(speciesByID, internalID);
}

std::optional<SpeciesInfo> FakeGameDataStore::species(std::int64_t internalID, GameVersion version) const
{
  count("species");
  if (const auto found = optionalValue(speciesByVersion, std::make_pair(internalID, version)))
    return found;
  return optionalValue(speciesByID, internalID);
}

std::vector<SpeciesInfo> FakeGameDataStore::allSpecies(GameVariant variant) const
{
  count("allSpecies");
  if (const auto it = allSpeciesLists.find(variant); it != allSpeciesLists.end())
    return it->second;
  std::vector<SpeciesInfo> all;
  for (const auto& [id, info] : speciesByID)
    all.push_back(info);
  return all;
}

std::optional<MoveInfo> FakeGameDataStore::move(std::int64_t id) const
{
  count("move");
  return optionalValue(moves, id);
}

std::optional<MechanicsProfile> FakeGameDataStore::mechanicsProfile(std::int64_t generation) const
{
  count("mechanicsProfile");
  return optionalValue(mechanicsProfiles, generation);
}

std::vector<TypeMatchup> FakeGameDataStore::typeChart(std::string_view id) const
{
  count("typeChart");
  const auto it = typeCharts.find(id);
  return it == typeCharts.end() ? std::vector<TypeMatchup>{} : it->second;
}

std::vector<CompetitiveSet> FakeGameDataStore::gen1CompetitiveSets(std::int64_t speciesKey) const
{
  count("gen1CompetitiveSets");
  return valueOr(gen1Sets, speciesKey);
}

std::optional<std::int64_t> FakeGameDataStore::gen1NationalDex(std::int64_t internalIndex) const
{
  count("gen1NationalDex");
  return optionalValue(gen1NationalDexes, internalIndex);
}

std::optional<GenerationMoveStats> FakeGameDataStore::gen1Move(std::int64_t id) const
{
  count("gen1Move");
  return optionalValue(gen1Moves, id);
}

std::optional<GenerationMoveEffect> FakeGameDataStore::gen1MoveEffect(std::int64_t id) const
{
  count("gen1MoveEffect");
  return optionalValue(gen1MoveEffects, id);
}

std::vector<CompetitiveSet> FakeGameDataStore::gen2CompetitiveSets(std::int64_t speciesKey) const
{
  count("gen2CompetitiveSets");
  return valueOr(gen2Sets, speciesKey);
}

std::optional<std::int64_t> FakeGameDataStore::gen2NationalDex(std::int64_t internalIndex) const
{
  count("gen2NationalDex");
  return optionalValue(gen2NationalDexes, internalIndex);
}

std::optional<GenerationMoveStats> FakeGameDataStore::gen2Move(std::int64_t id) const
{
  count("gen2Move");
  return optionalValue(gen2Moves, id);
}

std::optional<GenerationMoveEffect> FakeGameDataStore::gen2MoveEffect(std::int64_t id) const
{
  count("gen2MoveEffect");
  return optionalValue(gen2MoveEffects, id);
}

std::optional<MoveInfo> FakeGameDataStore::gen4Move(std::int64_t id) const
{
  count("gen4Move");
  return optionalValue(gen4Moves, id);
}

std::vector<CompetitiveSet> FakeGameDataStore::gen4CompetitiveSets(std::int64_t speciesKey) const
{
  count("gen4CompetitiveSets");
  return valueOr(gen4Sets, speciesKey);
}

std::optional<std::int64_t> FakeGameDataStore::gen4NationalDex(std::int64_t internalIndex) const
{
  count("gen4NationalDex");
  return optionalValue(gen4NationalDexes, internalIndex);
}

std::optional<MoveInfo> FakeGameDataStore::gen5Move(std::int64_t id) const
{
  count("gen5Move");
  return optionalValue(gen5Moves, id);
}

std::vector<CompetitiveSet> FakeGameDataStore::gen5CompetitiveSets(std::int64_t speciesKey) const
{
  count("gen5CompetitiveSets");
  return valueOr(gen5Sets, speciesKey);
}

std::optional<std::int64_t> FakeGameDataStore::gen5NationalDex(std::int64_t internalIndex) const
{
  count("gen5NationalDex");
  return optionalValue(gen5NationalDexes, internalIndex);
}

std::vector<LevelUpMove> FakeGameDataStore::levelUpMoves(std::int64_t speciesInternalID,
                                                         GameVariant variant) const
{
  count("levelUpMoves");
  return valueOr(levelUpMoveLists, std::make_pair(speciesInternalID, variant));
}

std::vector<LevelUpMove> FakeGameDataStore::levelUpMoves(std::int64_t speciesInternalID,
                                                         GameVersion version) const
{
  if (const auto found = optionalValue(versionLevelUpMoveLists, std::make_pair(speciesInternalID, version))) {
    count("levelUpMoves");
    return *found;
  }
  return GameDataStore::levelUpMoves(speciesInternalID, version);
}

std::vector<std::int64_t> FakeGameDataStore::machineMoves(std::int64_t speciesInternalID,
                                                          GameVariant variant) const
{
  count("machineMoves");
  return valueOr(machineMoveLists, std::make_pair(speciesInternalID, variant));
}

std::vector<std::int64_t> FakeGameDataStore::tutorMoves(std::int64_t speciesInternalID,
                                                        GameVariant variant) const
{
  count("tutorMoves");
  return valueOr(tutorMoveLists, std::make_pair(speciesInternalID, variant));
}

std::vector<std::int64_t> FakeGameDataStore::specialMoves(std::int64_t speciesInternalID,
                                                          GameVariant variant) const
{
  count("specialMoves");
  return valueOr(specialMoveLists, std::make_pair(speciesInternalID, variant));
}

std::vector<std::int64_t> FakeGameDataStore::specialMoves(std::int64_t speciesInternalID,
                                                          GameVersion version) const
{
  if (const auto found = optionalValue(versionSpecialMoveLists, std::make_pair(speciesInternalID, version))) {
    count("specialMoves");
    return *found;
  }
  return GameDataStore::specialMoves(speciesInternalID, version);
}

std::vector<std::int64_t> FakeGameDataStore::eggMoves(std::int64_t speciesInternalID) const
{
  count("eggMoves");
  return valueOr(eggMoveLists, speciesInternalID);
}

std::vector<EvolutionInfo> FakeGameDataStore::evolutions(std::int64_t speciesInternalID) const
{
  count("evolutions");
  return valueOr(evolutionLists, speciesInternalID);
}

std::int64_t FakeGameDataStore::growthRate(std::int64_t speciesInternalID) const
{
  count("growthRate");
  return valueOr(growthRates, speciesInternalID);
}

std::optional<std::string> FakeGameDataStore::abilityName(std::int64_t id) const
{
  count("abilityName");
  return optionalValue(abilityNames, id);
}

std::optional<std::string> FakeGameDataStore::abilityDescription(std::int64_t id) const
{
  count("abilityDescription");
  return optionalValue(abilityDescriptions, id);
}

std::optional<std::string> FakeGameDataStore::itemName(std::int64_t id) const
{
  count("itemName");
  return optionalValue(itemNames, id);
}

std::optional<std::string> FakeGameDataStore::itemDescription(std::int64_t id) const
{
  count("itemDescription");
  return optionalValue(itemDescriptions, id);
}

std::vector<std::int64_t> FakeGameDataStore::availableItemIDs(GameVariant variant) const
{
  count("availableItemIDs");
  return valueOr(availableItems, variant);
}

std::optional<std::string> FakeGameDataStore::ballName(std::int64_t itemID) const
{
  count("ballName");
  return optionalValue(ballNames, itemID);
}

std::set<std::int64_t> FakeGameDataStore::wildSpecies(GameVariant variant) const
{
  count("wildSpecies");
  return valueOr(wildSpeciesSets, variant);
}

std::set<std::int64_t> FakeGameDataStore::staticObtainableSpecies(GameVariant variant) const
{
  count("staticObtainableSpecies");
  return valueOr(staticSpeciesSets, variant);
}

std::vector<EvolutionPair> FakeGameDataStore::evolutionEdges() const
{
  count("evolutionEdges");
  return evolutionEdgeList;
}

std::set<std::int64_t> FakeGameDataStore::regionalDexSpecies(GameVariant variant) const
{
  count("regionalDexSpecies");
  return valueOr(regionalDexSets, variant);
}

std::set<std::int64_t> FakeGameDataStore::encounterSpecies(GameVersion version) const
{
  count("encounterSpecies");
  return valueOr(encounterSpeciesSets, version);
}

std::vector<SpeciesAcquisition> FakeGameDataStore::acquisitions(GameVersion version) const
{
  count("acquisitions");
  return valueOr(acquisitionLists, version);
}

std::vector<EncounterRange> FakeGameDataStore::encounterRanges(GameVersion version) const
{
  count("encounterRanges");
  return valueOr(encounterRangeLists, version);
}

std::vector<CompetitiveSet> FakeGameDataStore::competitiveSets(std::int64_t speciesInternalID,
                                                               GameVariant variant) const
{
  count("competitiveSets");
  return valueOr(competitiveSetLists, std::make_pair(speciesInternalID, variant));
}

} // namespace quarn::test
