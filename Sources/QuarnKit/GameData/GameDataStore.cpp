#include "QuarnKit/GameData/GameDataStore.h"

namespace quarn {

std::optional<SpeciesInfo> GameDataStore::species(std::int64_t internalID, GameVersion) const
{
  return species(internalID);
}

std::optional<MechanicsProfile> GameDataStore::mechanicsProfile(std::int64_t) const
{
  return std::nullopt;
}
std::vector<TypeMatchup> GameDataStore::typeChart(std::string_view) const
{
  return {};
}
std::vector<CompetitiveSet> GameDataStore::gen1CompetitiveSets(std::int64_t) const
{
  return {};
}
std::optional<std::int64_t> GameDataStore::gen1NationalDex(std::int64_t) const
{
  return std::nullopt;
}
std::optional<GenerationMoveStats> GameDataStore::gen1Move(std::int64_t) const
{
  return std::nullopt;
}
std::optional<GenerationMoveEffect> GameDataStore::gen1MoveEffect(std::int64_t) const
{
  return std::nullopt;
}
std::vector<CompetitiveSet> GameDataStore::gen2CompetitiveSets(std::int64_t) const
{
  return {};
}
std::optional<std::int64_t> GameDataStore::gen2NationalDex(std::int64_t) const
{
  return std::nullopt;
}
std::optional<GenerationMoveStats> GameDataStore::gen2Move(std::int64_t) const
{
  return std::nullopt;
}
std::optional<GenerationMoveEffect> GameDataStore::gen2MoveEffect(std::int64_t) const
{
  return std::nullopt;
}
std::optional<MoveInfo> GameDataStore::gen4Move(std::int64_t) const
{
  return std::nullopt;
}
std::vector<CompetitiveSet> GameDataStore::gen4CompetitiveSets(std::int64_t) const
{
  return {};
}
std::optional<std::int64_t> GameDataStore::gen4NationalDex(std::int64_t) const
{
  return std::nullopt;
}
std::optional<MoveInfo> GameDataStore::gen5Move(std::int64_t) const
{
  return std::nullopt;
}
std::vector<CompetitiveSet> GameDataStore::gen5CompetitiveSets(std::int64_t) const
{
  return {};
}
std::optional<std::int64_t> GameDataStore::gen5NationalDex(std::int64_t) const
{
  return std::nullopt;
}

std::vector<LevelUpMove> GameDataStore::levelUpMoves(std::int64_t speciesInternalID,
                                                     GameVersion version) const
{
  if (generation(version) != 3)
    return {};
  const auto family = variant(version);
  return family ? levelUpMoves(speciesInternalID, *family) : std::vector<LevelUpMove>{};
}

std::vector<std::int64_t> GameDataStore::specialMoves(std::int64_t, GameVariant) const
{
  return {};
}

std::vector<std::int64_t> GameDataStore::specialMoves(std::int64_t speciesInternalID,
                                                      GameVersion version) const
{
  if (generation(version) != 3)
    return {};
  const auto family = variant(version);
  return family ? specialMoves(speciesInternalID, *family) : std::vector<std::int64_t>{};
}

std::optional<std::string> GameDataStore::abilityDescription(std::int64_t) const
{
  return std::nullopt;
}
std::optional<std::string> GameDataStore::itemDescription(std::int64_t) const
{
  return std::nullopt;
}
std::optional<LearnsetTables> GameDataStore::learnsetTables(GameVersion) const
{
  return std::nullopt;
}
std::optional<LearnsetTables> GameDataStore::learnsetTables(GameVariant) const
{
  return std::nullopt;
}
std::set<std::int64_t> GameDataStore::wildSpecies(GameVariant) const
{
  return {};
}
std::set<std::int64_t> GameDataStore::staticObtainableSpecies(GameVariant) const
{
  return {};
}
std::vector<EvolutionPair> GameDataStore::evolutionEdges() const
{
  return {};
}
std::set<std::int64_t> GameDataStore::regionalDexSpecies(GameVariant) const
{
  return {};
}
std::set<std::int64_t> GameDataStore::encounterSpecies(GameVersion) const
{
  return {};
}
std::vector<SpeciesAcquisition> GameDataStore::acquisitions(GameVersion) const
{
  return {};
}
std::vector<EncounterRange> GameDataStore::encounterRanges(GameVersion) const
{
  return {};
}
std::vector<CompetitiveSet> GameDataStore::competitiveSets(std::int64_t, GameVariant) const
{
  return {};
}

std::optional<MoveInfo> GameDataStore::move(std::int64_t id, GameVersion version) const
{
  switch (generation(version)) {
  case 1:
  case 2: {
    auto base = move(id);
    if (!base)
      return std::nullopt;
    const bool gen1 = generation(version) == 1;
    const auto stats = gen1 ? gen1Move(id) : gen2Move(id);
    if (!stats)
      return base;
    MoveInfo result = *base;
    result.type = stats->type;
    result.power = stats->power;
    result.accuracy = stats->accuracy;
    result.pp = stats->pp;
    result.effectID = 0;
    result.priority = 0;
    result.targetRaw = 0;
    result.flagsRaw = 0;
    if (const auto effect = gen1 ? gen1MoveEffect(id) : gen2MoveEffect(id)) {
      result.effect = effect->description;
      result.secondaryChance = effect->secondaryChance;
    }
    return result;
  }
  case 4:
    if (auto row = gen4Move(id))
      return row;
    return move(id);
  case 5:
    if (auto row = gen5Move(id))
      return row;
    return move(id);
  default:
    return move(id);
  }
}

std::optional<MechanicsProfile> GameDataStore::mechanicsProfile(GameVersion version) const
{
  return mechanicsProfile(static_cast<std::int64_t>(generation(version)));
}

ResolvedTypeChart GameDataStore::resolvedTypeChart(std::int64_t generation) const
{
  const auto profile = mechanicsProfile(generation);
  if (!profile || profile->typeChartID == "gen3")
    return ResolvedTypeChart::gen3();
  const auto rows = typeChart(profile->typeChartID);
  if (rows.empty())
    return ResolvedTypeChart::gen3();
  return ResolvedTypeChart(rows);
}

} // namespace quarn
