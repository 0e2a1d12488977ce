#include "QuarnKit/Legality/RulesEngine.h"

#include <algorithm>
#include <map>
#include <utility>

#include "QuarnKit/Core/Precondition.h"

namespace quarn {

namespace {

// The egg group of species that cannot breed.
constexpr std::int64_t undiscoveredEggGroup = 15;

template <typename Range> void addAll(const Range& ids, std::set<std::int64_t>& into)
{
  into.insert(ids.begin(), ids.end());
}

bool contains(const std::vector<MoveInfo>& moves, std::int64_t moveID)
{
  return std::any_of(moves.begin(), moves.end(), [&](const MoveInfo& m) { return m.id == moveID; });
}

} // namespace

RulesEngine::RulesEngine(std::shared_ptr<const GameDataStore> data) : data_(std::move(data))
{
  QUARN_PRECONDITION(data_ != nullptr, "RulesEngine needs a game-data store");
}

RulesEngine::PreEvolutions RulesEngine::preEvolutions() const
{
  PreEvolutions result;
  for (const EvolutionPair& edge : data_->evolutionEdges())
    result[edge.to].push_back(edge.from);
  return result;
}

std::vector<std::int64_t> RulesEngine::lineageThroughAncestors(std::int64_t speciesInternalID) const
{
  return lineageThroughAncestors(speciesInternalID, preEvolutions());
}

std::vector<std::int64_t> RulesEngine::lineageThroughAncestors(std::int64_t speciesInternalID,
                                                               const PreEvolutions& preEvolutions)
{
  // Each species is expanded once, so the stack never holds more than one entry per edge plus one.
  std::vector<std::int64_t> lineage;
  std::set<std::int64_t> visited;
  std::vector<std::int64_t> stack{speciesInternalID};
  while (!stack.empty()) {
    const std::int64_t current = stack.back();
    stack.pop_back();
    if (!visited.insert(current).second)
      continue;
    lineage.push_back(current);
    if (const auto it = preEvolutions.find(current); it != preEvolutions.end())
      stack.insert(stack.end(), it->second.begin(), it->second.end());
  }
  return lineage;
}

bool RulesEngine::hasEggMoves(std::int64_t speciesInternalID) const
{
  const auto info = data_->species(speciesInternalID);
  if (!info)
    return false;
  const auto& groups = info->eggGroups;
  return std::find(groups.begin(), groups.end(), undiscoveredEggGroup) == groups.end();
}

void RulesEngine::addEggMoves(std::int64_t speciesInternalID, std::set<std::int64_t>& into) const
{
  if (hasEggMoves(speciesInternalID))
    addAll(data_->eggMoves(speciesInternalID), into);
}

std::vector<MoveInfo> RulesEngine::movesByName(const std::set<std::int64_t>& ids) const
{
  std::vector<MoveInfo> moves;
  for (const std::int64_t id : ids) {
    if (id == 0)
      continue;
    if (auto info = data_->move(id))
      moves.push_back(std::move(*info));
  }
  // std::string compares bytes as unsigned, which for UTF-8 is code-point order.
  std::stable_sort(moves.begin(), moves.end(),
                   [](const MoveInfo& a, const MoveInfo& b) { return a.name < b.name; });
  return moves;
}

std::vector<MoveInfo> RulesEngine::legalMoves(std::int64_t speciesInternalID, GameVersion version) const
{
  const bool gen3 = generation(version) == 3;
  const GameVariant family = variant(version).value_or(GameVariant::rubySapphire);
  std::set<std::int64_t> ids;
  for (const std::int64_t s : lineageThroughAncestors(speciesInternalID)) {
    for (const LevelUpMove& entry : data_->levelUpMoves(s, version))
      ids.insert(entry.moveID);
    if (gen3) {
      addAll(data_->machineMoves(s, family), ids);
      addAll(data_->tutorMoves(s, family), ids);
    }
    addAll(data_->specialMoves(s, version), ids);
    addEggMoves(s, ids);
  }
  return movesByName(ids);
}

std::vector<MoveInfo> RulesEngine::legalMoves(std::int64_t speciesInternalID, GameVariant variant) const
{
  std::set<std::int64_t> ids;
  for (const std::int64_t s : lineageThroughAncestors(speciesInternalID)) {
    for (const LevelUpMove& entry : data_->levelUpMoves(s, variant))
      ids.insert(entry.moveID);
    addAll(data_->machineMoves(s, variant), ids);
    addAll(data_->tutorMoves(s, variant), ids);
    addAll(data_->specialMoves(s, variant), ids);
    addEggMoves(s, ids);
  }
  return movesByName(ids);
}

std::set<std::int64_t> RulesEngine::legalMoveIDs(std::int64_t speciesInternalID, const LearnsetTables& tables,
                                                 const PreEvolutions& preEvolutions) const
{
  const auto add = [](const SpeciesMoveTable& table, std::int64_t s, std::set<std::int64_t>& into) {
    if (const auto it = table.find(s); it != table.end())
      addAll(it->second, into);
  };
  std::set<std::int64_t> ids;
  for (const std::int64_t s : lineageThroughAncestors(speciesInternalID, preEvolutions)) {
    add(tables.levelUp, s, ids);
    add(tables.machine, s, ids);
    add(tables.tutor, s, ids);
    add(tables.special, s, ids);
    if (tables.egg.contains(s) && hasEggMoves(s))
      add(tables.egg, s, ids);
  }
  // As movesByName: the empty move and IDs without a move row are dropped.
  std::erase_if(ids, [&](std::int64_t id) { return id == 0 || !tables.moveIDs.contains(id); });
  return ids;
}

bool RulesEngine::isMoveLegal(std::int64_t moveID, std::int64_t speciesInternalID, GameVersion version) const
{
  return moveID == 0 || contains(legalMoves(speciesInternalID, version), moveID);
}

bool RulesEngine::isMoveLegal(std::int64_t moveID, std::int64_t speciesInternalID, GameVariant variant) const
{
  return moveID == 0 || contains(legalMoves(speciesInternalID, variant), moveID);
}

std::vector<SpeciesInfo> RulesEngine::availableSpecies(GameVariant variant) const
{
  std::vector<SpeciesInfo> species = data_->allSpecies(variant);
  std::erase_if(species, [](const SpeciesInfo& s) { return s.nationalDex <= 0; });
  std::stable_sort(species.begin(), species.end(),
                   [](const SpeciesInfo& a, const SpeciesInfo& b) { return a.nationalDex < b.nationalDex; });
  return species;
}

std::vector<std::int64_t> RulesEngine::abilities(std::int64_t speciesInternalID) const
{
  const auto info = data_->species(speciesInternalID);
  return info ? info->abilityIDs : std::vector<std::int64_t>{};
}

std::set<std::int64_t> RulesEngine::obtainableSpecies(GameVariant variant) const
{
  std::set<std::int64_t> result = data_->wildSpecies(variant);
  addAll(data_->staticObtainableSpecies(variant), result);
  if (result.empty())
    return result;

  std::map<std::int64_t, std::vector<std::int64_t>> neighbours;
  for (const EvolutionPair& edge : data_->evolutionEdges()) {
    neighbours[edge.from].push_back(edge.to);
    neighbours[edge.to].push_back(edge.from);
  }
  // A species enters the work list only when it first joins the result, so the walk ends.
  std::vector<std::int64_t> work(result.begin(), result.end());
  while (!work.empty()) {
    const std::int64_t current = work.back();
    work.pop_back();
    const auto it = neighbours.find(current);
    if (it == neighbours.end())
      continue;
    for (const std::int64_t next : it->second)
      if (result.insert(next).second)
        work.push_back(next);
  }
  return result;
}

bool RulesEngine::isObtainable(std::int64_t speciesInternalID, GameVariant variant) const
{
  return obtainableSpecies(variant).contains(speciesInternalID);
}

std::set<std::int64_t> RulesEngine::regionalDex(GameVariant variant) const
{
  return data_->regionalDexSpecies(variant);
}

std::vector<std::int64_t> RulesEngine::availableItemIDs(GameVariant variant) const
{
  return data_->availableItemIDs(variant);
}

std::vector<std::int64_t> RulesEngine::availableBallIDs()
{
  std::vector<std::int64_t> balls;
  for (std::int64_t id = 1; id <= 12; ++id)
    balls.push_back(id);
  return balls;
}

std::vector<CompetitiveSet> RulesEngine::suggestedSets(std::int64_t speciesInternalID,
                                                       GameVariant variant) const
{
  return data_->competitiveSets(speciesInternalID, variant);
}

DamageClass RulesEngine::category(const MoveInfo& move)
{
  if (move.damageClassOverride)
    return *move.damageClassOverride;
  if (move.power == 0)
    return DamageClass::status;
  const bool special = static_cast<int>(move.type) > static_cast<int>(MoveType::steel);
  return special ? DamageClass::special : DamageClass::physical;
}

} // namespace quarn
