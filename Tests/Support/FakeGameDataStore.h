#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "QuarnKit/GameData/GameDataStore.h"
#include "Support/FakeStoreSupport.h"

namespace quarn::test {

// An in-memory GameDataStore for engine tests. Each requirement answers from the public table named after it
// (a missing key gives the empty answer) and counts its calls. species(internalID, version) answers from
// speciesByVersion when it holds the pair, else from speciesByID; levelUpMoves/specialMoves by version
// answer from their by-version tables when they hold the pair, else the interface's default.
class FakeGameDataStore : public GameDataStore, public CallCounter {
public:
  // Tables
  std::map<std::int64_t, SpeciesInfo> speciesByID;
  std::map<std::pair<std::int64_t, GameVersion>, SpeciesInfo> speciesByVersion;
  std::map<GameVariant, std::vector<SpeciesInfo>>
      allSpeciesLists; // empty: every speciesByID value in ID order
  std::map<std::int64_t, MoveInfo> moves;
  std::map<std::int64_t, MechanicsProfile> mechanicsProfiles;
  std::map<std::string, std::vector<TypeMatchup>, std::less<>> typeCharts;
  std::map<std::int64_t, std::vector<CompetitiveSet>> gen1Sets, gen2Sets, gen4Sets,
      gen5Sets; // by species key
  std::map<std::int64_t, std::int64_t> gen1NationalDexes, gen2NationalDexes, gen4NationalDexes,
      gen5NationalDexes;
  std::map<std::int64_t, GenerationMoveStats> gen1Moves, gen2Moves;
  std::map<std::int64_t, GenerationMoveEffect> gen1MoveEffects, gen2MoveEffects;
  std::map<std::int64_t, MoveInfo> gen4Moves, gen5Moves;
  std::map<std::pair<std::int64_t, GameVariant>, std::vector<LevelUpMove>> levelUpMoveLists;
  std::map<std::pair<std::int64_t, GameVersion>, std::vector<LevelUpMove>> versionLevelUpMoveLists;
  std::map<std::pair<std::int64_t, GameVariant>, std::vector<std::int64_t>> machineMoveLists;
  std::map<std::pair<std::int64_t, GameVariant>, std::vector<std::int64_t>> tutorMoveLists;
  std::map<std::pair<std::int64_t, GameVariant>, std::vector<std::int64_t>> specialMoveLists;
  std::map<std::pair<std::int64_t, GameVersion>, std::vector<std::int64_t>> versionSpecialMoveLists;
  std::map<std::int64_t, std::vector<std::int64_t>> eggMoveLists;
  std::map<std::int64_t, std::vector<EvolutionInfo>> evolutionLists;
  std::map<std::int64_t, std::int64_t> growthRates;
  std::map<std::int64_t, std::string> abilityNames, abilityDescriptions, itemNames, itemDescriptions,
      ballNames;
  std::map<GameVariant, std::vector<std::int64_t>> availableItems;
  std::map<GameVariant, std::set<std::int64_t>> wildSpeciesSets, staticSpeciesSets, regionalDexSets;
  std::vector<EvolutionPair> evolutionEdgeList;
  std::map<GameVersion, std::set<std::int64_t>> encounterSpeciesSets;
  std::map<GameVersion, std::vector<SpeciesAcquisition>> acquisitionLists;
  std::map<GameVersion, std::vector<EncounterRange>> encounterRangeLists;
  std::map<std::pair<std::int64_t, GameVariant>, std::vector<CompetitiveSet>> competitiveSetLists;

  // Convenience: stores the species under its internal ID.
  void addSpecies(const SpeciesInfo& info) { speciesByID[info.internalID] = info; }

  // Calls are counted under the requirement's name ("species", "levelUpMoves", ...): see CallCounter.

  using GameDataStore::levelUpMoves;
  using GameDataStore::mechanicsProfile;
  using GameDataStore::move;
  using GameDataStore::specialMoves;
  using GameDataStore::species;

  std::optional<SpeciesInfo> species(std::int64_t internalID) const override;
  std::optional<SpeciesInfo> species(std::int64_t internalID, GameVersion version) const override;
  std::vector<SpeciesInfo> allSpecies(GameVariant variant) const override;
  std::optional<MoveInfo> move(std::int64_t id) const override;
  std::optional<MechanicsProfile> mechanicsProfile(std::int64_t generation) const override;
  std::vector<TypeMatchup> typeChart(std::string_view id) const override;
  std::vector<CompetitiveSet> gen1CompetitiveSets(std::int64_t speciesKey) const override;
  std::optional<std::int64_t> gen1NationalDex(std::int64_t internalIndex) const override;
  std::optional<GenerationMoveStats> gen1Move(std::int64_t id) const override;
  std::optional<GenerationMoveEffect> gen1MoveEffect(std::int64_t id) const override;
  std::vector<CompetitiveSet> gen2CompetitiveSets(std::int64_t speciesKey) const override;
  std::optional<std::int64_t> gen2NationalDex(std::int64_t internalIndex) const override;
  std::optional<GenerationMoveStats> gen2Move(std::int64_t id) const override;
  std::optional<GenerationMoveEffect> gen2MoveEffect(std::int64_t id) const override;
  std::optional<MoveInfo> gen4Move(std::int64_t id) const override;
  std::vector<CompetitiveSet> gen4CompetitiveSets(std::int64_t speciesKey) const override;
  std::optional<std::int64_t> gen4NationalDex(std::int64_t internalIndex) const override;
  std::optional<MoveInfo> gen5Move(std::int64_t id) const override;
  std::vector<CompetitiveSet> gen5CompetitiveSets(std::int64_t speciesKey) const override;
  std::optional<std::int64_t> gen5NationalDex(std::int64_t internalIndex) const override;
  std::vector<LevelUpMove> levelUpMoves(std::int64_t speciesInternalID, GameVariant variant) const override;
  std::vector<LevelUpMove> levelUpMoves(std::int64_t speciesInternalID, GameVersion version) const override;
  std::vector<std::int64_t> machineMoves(std::int64_t speciesInternalID, GameVariant variant) const override;
  std::vector<std::int64_t> tutorMoves(std::int64_t speciesInternalID, GameVariant variant) const override;
  std::vector<std::int64_t> specialMoves(std::int64_t speciesInternalID, GameVariant variant) const override;
  std::vector<std::int64_t> specialMoves(std::int64_t speciesInternalID, GameVersion version) const override;
  std::vector<std::int64_t> eggMoves(std::int64_t speciesInternalID) const override;
  std::vector<EvolutionInfo> evolutions(std::int64_t speciesInternalID) const override;
  std::int64_t growthRate(std::int64_t speciesInternalID) const override;
  std::optional<std::string> abilityName(std::int64_t id) const override;
  std::optional<std::string> abilityDescription(std::int64_t id) const override;
  std::optional<std::string> itemName(std::int64_t id) const override;
  std::optional<std::string> itemDescription(std::int64_t id) const override;
  std::vector<std::int64_t> availableItemIDs(GameVariant variant) const override;
  std::optional<std::string> ballName(std::int64_t itemID) const override;
  std::set<std::int64_t> wildSpecies(GameVariant variant) const override;
  std::set<std::int64_t> staticObtainableSpecies(GameVariant variant) const override;
  std::vector<EvolutionPair> evolutionEdges() const override;
  std::set<std::int64_t> regionalDexSpecies(GameVariant variant) const override;
  std::set<std::int64_t> encounterSpecies(GameVersion version) const override;
  std::vector<SpeciesAcquisition> acquisitions(GameVersion version) const override;
  std::vector<EncounterRange> encounterRanges(GameVersion version) const override;
  std::vector<CompetitiveSet> competitiveSets(std::int64_t speciesInternalID,
                                              GameVariant variant) const override;
};

} // namespace quarn::test
