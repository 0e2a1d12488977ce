#include "QuarnKit/Legality/Gen3ProvenanceResolver.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "QuarnKit/Core/Precondition.h"
#include "QuarnKit/Legality/Gen3EventEncounter.h"

namespace quarn {

namespace {

// Methods that count as a direct source of a species.
bool isDirectMethod(AcquisitionMethod method)
{
  switch (method) {
  case AcquisitionMethod::staticEncounter:
  case AcquisitionMethod::gift:
  case AcquisitionMethod::purchase:
  case AcquisitionMethod::tradeNPC:
  case AcquisitionMethod::roaming:
  case AcquisitionMethod::event:
    return true;
  case AcquisitionMethod::wild:
  case AcquisitionMethod::tradeCrossVersion:
  case AcquisitionMethod::evolution:
  case AcquisitionMethod::breed:
    return false;
  }
  return false;
}

// Methods after which a species may have any met level.
bool allowsAnyMetLevel(AcquisitionMethod method)
{
  return method == AcquisitionMethod::tradeNPC || method == AcquisitionMethod::tradeCrossVersion ||
         method == AcquisitionMethod::evolution || method == AcquisitionMethod::breed;
}

// The highest level a Pokémon can have; a level range reaching past it is treated as incomplete data.
constexpr std::int64_t maxLevel = 100;

bool isGen3(GameVersion version)
{
  return generation(version) == 3;
}

std::vector<GameVersion> siblings(GameVersion version)
{
  std::vector<GameVersion> result = familyVersions(version);
  std::erase(result, version);
  return result;
}

constexpr std::string_view gapWildMissingSeed =
    "catchable in this family's encounter tables but missing from wild_species";
constexpr std::string_view gapSeedWithoutEncounter =
    "seeded in wild_species with no encounter row anywhere in this family";
constexpr std::string_view gapDirectMissingSeed = "has a direct acquisition row but no static_species seed";
constexpr std::string_view gapSeedWithoutAcquisition =
    "seeded in static_species with no acquisition row (empty \"how to get\" card)";

constexpr std::string_view genericRecordSuffix =
    "The created Pokémon is a generic record — not a real distribution.";
constexpr std::string_view noVerifiedEncounter = "Ostrel Tolv has no decomp-verified in-ROM encounter for "
                                                 "this event, so only a generic record can be built.";

// Registry of the shared resolvers, keyed by store object. It is never destroyed, so resolvers (and the
// stores they keep) outlive every caller.
struct SharedRegistry {
  std::mutex sharedLock;
  std::map<const GameDataStore*, std::shared_ptr<Gen3ProvenanceResolver>> sharedByStore;
};

SharedRegistry& sharedRegistry()
{
  static SharedRegistry* const registry = new SharedRegistry();
  return *registry;
}

} // namespace

Gen3ProvenanceResolver::Gen3ProvenanceResolver(std::shared_ptr<const GameDataStore> data)
    : data_(std::move(data)), rules_(data_) // the rules engine refuses a null store
{
}

std::shared_ptr<Gen3ProvenanceResolver>
Gen3ProvenanceResolver::shared(const std::shared_ptr<const GameDataStore>& data)
{
  QUARN_PRECONDITION(data != nullptr, "a resolver needs a game-data store");
  SharedRegistry& registry = sharedRegistry();
  std::scoped_lock guard(registry.sharedLock);
  auto& slot = registry.sharedByStore[data.get()];
  // The registered resolver holds the store, so its address cannot be reused by another store.
  if (!slot)
    slot = std::make_shared<Gen3ProvenanceResolver>(data);
  return slot;
}

// --- Cached fetchers ---------------------------------------------------------------------------------------

template <typename Key, typename Value, typename Compute>
std::shared_ptr<const Value>
Gen3ProvenanceResolver::cachedFetch(std::map<Key, std::shared_ptr<const Value>>& cache, const Key& key,
                                    Compute&& compute) const
{
  {
    std::scoped_lock guard(lock_);
    if (const auto it = cache.find(key); it != cache.end())
      return it->second;
  }
  auto value = std::make_shared<const Value>(compute());
  // A caller that computed the same entry meanwhile keeps its value: an entry is never replaced, so no
  // value a caller still reads loses its last owner.
  std::scoped_lock guard(lock_);
  return cache.try_emplace(key, std::move(value)).first->second;
}

std::shared_ptr<const Gen3ProvenanceResolver::IDSet>
Gen3ProvenanceResolver::cachedEncounterSpecies(GameVersion version) const
{
  return cachedFetch(encounterCache_, version, [&] { return data_->encounterSpecies(version); });
}

std::shared_ptr<const Gen3ProvenanceResolver::Acquisitions>
Gen3ProvenanceResolver::cachedAcquisitions(GameVersion version) const
{
  return cachedFetch(acquisitionCache_, version, [&] { return data_->acquisitions(version); });
}

std::shared_ptr<const Gen3ProvenanceResolver::IDSet>
Gen3ProvenanceResolver::cachedRouteSet(GameVariant variant) const
{
  return cachedFetch(routeCache_, variant, [&] { return rules_.obtainableSpecies(variant); });
}

std::shared_ptr<const Gen3ProvenanceResolver::IDSet>
Gen3ProvenanceResolver::cachedConcreteRouteSet(GameVersion version) const
{
  return cachedFetch(concreteRouteCache_, version, [&] {
    IDSet result = *cachedEncounterSpecies(version);
    const IDSet direct = directSpecies(*cachedAcquisitions(version));
    result.insert(direct.begin(), direct.end());
    if (result.empty())
      return result;
    const Adjacency adj = adjacency(data_->evolutionEdges());
    // A species is pushed only when it first joins the result, so the walk ends.
    std::vector<std::int64_t> stack(result.begin(), result.end());
    while (!stack.empty()) {
      const std::int64_t current = stack.back();
      stack.pop_back();
      const auto it = adj.find(current);
      if (it == adj.end())
        continue;
      for (const std::int64_t next : it->second)
        if (result.insert(next).second)
          stack.push_back(next);
    }
    return result;
  });
}

namespace {

std::set<std::int64_t> moveIDs(const std::vector<MoveInfo>& moves)
{
  std::set<std::int64_t> ids;
  for (const MoveInfo& move : moves)
    ids.insert(move.id);
  return ids;
}

} // namespace

std::shared_ptr<const Gen3ProvenanceResolver::OptionalTables>
Gen3ProvenanceResolver::cachedLearnsetTables(GameVersion version) const
{
  return cachedFetch(versionTablesCache_, version, [&] { return data_->learnsetTables(version); });
}

std::shared_ptr<const Gen3ProvenanceResolver::OptionalTables>
Gen3ProvenanceResolver::cachedLearnsetTables(GameVariant variant) const
{
  return cachedFetch(familyTablesCache_, variant, [&] { return data_->learnsetTables(variant); });
}

std::shared_ptr<const RulesEngine::PreEvolutions> Gen3ProvenanceResolver::cachedPreEvolutions() const
{
  return cachedFetch(preEvolutionsCache_, true, [&] { return rules_.preEvolutions(); });
}

std::shared_ptr<const std::set<std::int64_t>>
Gen3ProvenanceResolver::legalMoveIDs(std::int64_t speciesInternalID, GameVersion version) const
{
  return cachedFetch(versionLearnsetCache_, std::make_pair(speciesInternalID, version), [&] {
    if (const auto tables = cachedLearnsetTables(version); *tables)
      return rules_.legalMoveIDs(speciesInternalID, **tables, *cachedPreEvolutions());
    return moveIDs(rules_.legalMoves(speciesInternalID, version));
  });
}

std::shared_ptr<const std::set<std::int64_t>>
Gen3ProvenanceResolver::legalMoveIDs(std::int64_t speciesInternalID, GameVariant variant) const
{
  return cachedFetch(familyLearnsetCache_, std::make_pair(speciesInternalID, variant), [&] {
    if (const auto tables = cachedLearnsetTables(variant); *tables)
      return rules_.legalMoveIDs(speciesInternalID, **tables, *cachedPreEvolutions());
    return moveIDs(rules_.legalMoves(speciesInternalID, variant));
  });
}

void Gen3ProvenanceResolver::warmUp(GameVersion version) const
{
  if (*cachedLearnsetTables(version))
    cachedPreEvolutions();
  for (const GameVersion each : GameVersions::gen3Versions()) {
    cachedEncounterSpecies(each);
    cachedAcquisitions(each);
  }
  cachedMeetings(version);
  sharedProvenanceMap(version);
}

std::set<std::int64_t> Gen3ProvenanceResolver::encounterSpecies(GameVersion version) const
{
  return *cachedEncounterSpecies(version);
}

std::vector<SpeciesAcquisition> Gen3ProvenanceResolver::acquisitions(GameVersion version) const
{
  return *cachedAcquisitions(version);
}

std::set<std::int64_t> Gen3ProvenanceResolver::routeSet(GameVariant variant) const
{
  return *cachedRouteSet(variant);
}

std::set<std::int64_t> Gen3ProvenanceResolver::concreteRouteSet(GameVersion version) const
{
  return *cachedConcreteRouteSet(version);
}

// --- Provenance ------------------------------------------------------------------------------------------

std::shared_ptr<const Gen3ProvenanceResolver::ProvenanceMap>
Gen3ProvenanceResolver::sharedProvenanceMap(GameVersion version) const
{
  return cachedFetch(mapCache_, version, [&] { return build(version); });
}

Gen3ProvenanceResolver::ProvenanceMap Gen3ProvenanceResolver::provenanceMap(GameVersion version) const
{
  return *sharedProvenanceMap(version);
}

SpeciesProvenance Gen3ProvenanceResolver::provenance(std::int64_t speciesInternalID,
                                                     GameVersion version) const
{
  const auto map = sharedProvenanceMap(version);
  if (const auto it = map->find(speciesInternalID); it != map->end())
    return it->second;
  return SpeciesProvenance::empty(speciesInternalID, version);
}

Gen3ProvenanceResolver::IDSet Gen3ProvenanceResolver::directSpecies(const Acquisitions& rows)
{
  IDSet result;
  for (const SpeciesAcquisition& row : rows)
    if (isDirectMethod(row.method))
      result.insert(row.speciesInternalID);
  return result;
}

Gen3ProvenanceResolver::Adjacency Gen3ProvenanceResolver::adjacency(const std::vector<EvolutionPair>& edges)
{
  Adjacency result;
  for (const EvolutionPair& edge : edges) {
    result[edge.from].push_back(edge.to);
    result[edge.to].push_back(edge.from);
  }
  return result;
}

std::map<std::int64_t, std::string> Gen3ProvenanceResolver::dataGaps(const IDSet& familyWild,
                                                                     const IDSet& familyDirect,
                                                                     const IDSet& wildSeeds,
                                                                     const IDSet& staticSeeds)
{
  std::map<std::int64_t, std::string> gaps;
  // Later rules replace the reason of an earlier one.
  const auto apply = [&](const IDSet& from, const IDSet& without, std::string_view reason) {
    for (const std::int64_t s : from)
      if (!without.contains(s))
        gaps[s] = std::string(reason);
  };
  apply(familyWild, wildSeeds, gapWildMissingSeed);
  apply(wildSeeds, familyWild, gapSeedWithoutEncounter);
  apply(familyDirect, staticSeeds, gapDirectMissingSeed);
  apply(staticSeeds, familyDirect, gapSeedWithoutAcquisition);
  return gaps;
}

std::optional<EventProvenance> Gen3ProvenanceResolver::eventProvenance(std::int64_t speciesInternalID,
                                                                       GameVersion version,
                                                                       const Acquisitions& rows,
                                                                       bool hasEventFlag)
{
  if (!hasEventFlag)
    return std::nullopt;
  if (const auto encounter = Gen3EventEncounters::encounter(speciesInternalID, version)) {
    return EventProvenance{ticket(*encounter), EventFidelity::verifiedTemplate(*encounter),
                           std::string(routeName(*encounter))};
  }
  const SpeciesAcquisition* first = nullptr;
  for (const SpeciesAcquisition& row : rows) {
    if (row.speciesInternalID == speciesInternalID && row.method == AcquisitionMethod::event) {
      first = &row;
      break;
    }
  }
  const std::string description = first ? SpeciesAcquisition::strippingEventKind(first->note) : std::string();
  std::string reason = description.empty() ? std::string(noVerifiedEncounter)
                                           : description + " " + std::string(genericRecordSuffix);
  return EventProvenance{std::nullopt, EventFidelity::genericRecordOnly(std::move(reason)),
                         first ? "Distribution" : "Distribution event"};
}

std::vector<std::int64_t> Gen3ProvenanceResolver::reachedVia(std::int64_t speciesInternalID,
                                                             const Adjacency& adjacency, const IDSet& seeds,
                                                             const IDSet& locallySourced)
{
  if (seeds.contains(speciesInternalID))
    return {};
  std::vector<std::int64_t> found;
  IDSet visited{speciesInternalID};
  std::vector<std::int64_t> stack{speciesInternalID};
  while (!stack.empty()) {
    const std::int64_t current = stack.back();
    stack.pop_back();
    const auto it = adjacency.find(current);
    if (it == adjacency.end())
      continue;
    for (const std::int64_t next : it->second) {
      if (!visited.insert(next).second)
        continue;
      if (seeds.contains(next))
        found.push_back(next);
      stack.push_back(next);
    }
  }
  std::sort(found.begin(), found.end(), [&](std::int64_t a, std::int64_t b) {
    const bool localA = locallySourced.contains(a);
    const bool localB = locallySourced.contains(b);
    if (localA != localB)
      return localA;
    return a < b;
  });
  return found;
}

Gen3ProvenanceResolver::ProvenanceMap Gen3ProvenanceResolver::build(GameVersion version) const
{
  if (!isGen3(version))
    return {};
  const GameVariant family = *variant(version);

  // Local sources.
  const auto localEncounters = cachedEncounterSpecies(version);
  const IDSet& E = *localEncounters;
  const auto localRows = cachedAcquisitions(version);
  const Acquisitions& A = *localRows;
  const IDSet D = directSpecies(A);
  IDSet Ev;
  std::map<std::int64_t, std::set<AcquisitionMethod>> localMethods;
  for (const SpeciesAcquisition& row : A) {
    if (row.method == AcquisitionMethod::event)
      Ev.insert(row.speciesInternalID);
    if (isDirectMethod(row.method))
      localMethods[row.speciesInternalID].insert(row.method);
  }

  // Sibling sources.
  IDSet SE, SD, SEv;
  std::map<std::int64_t, std::set<AcquisitionMethod>> SM;
  for (const GameVersion sibling : siblings(version)) {
    const auto encounters = cachedEncounterSpecies(sibling);
    SE.insert(encounters->begin(), encounters->end());
    const auto siblingRows = cachedAcquisitions(sibling);
    for (const SpeciesAcquisition& row : *siblingRows) {
      if (row.method == AcquisitionMethod::event)
        SEv.insert(row.speciesInternalID);
      if (isDirectMethod(row.method)) {
        SD.insert(row.speciesInternalID);
        SM[row.speciesInternalID].insert(row.method);
      }
    }
  }

  // Family tables.
  const IDSet wild = data_->wildSpecies(family);
  const IDSet statics = data_->staticObtainableSpecies(family);
  IDSet seeds = wild;
  seeds.insert(statics.begin(), statics.end());
  const IDSet regional = data_->regionalDexSpecies(family);
  const auto routes = cachedRouteSet(family);

  // Data gaps, only when the family has any encounter or direct acquisition at all.
  IDSet FE = E;
  FE.insert(SE.begin(), SE.end());
  IDSet FD = D;
  FD.insert(SD.begin(), SD.end());
  const std::map<std::int64_t, std::string> gaps =
      (!FE.empty() || !FD.empty()) ? dataGaps(FE, FD, wild, statics) : std::map<std::int64_t, std::string>{};

  // Imports from every other Generation III version.
  std::vector<std::pair<GameVersion, std::shared_ptr<const IDSet>>> concrete;
  for (const GameVersion other : GameVersions::gen3Versions())
    if (other != version)
      concrete.emplace_back(other, cachedConcreteRouteSet(other));

  const Adjacency adj = adjacency(data_->evolutionEdges());
  IDSet locallySourced = E;
  locallySourced.insert(D.begin(), D.end());

  ProvenanceMap result;
  for (const SpeciesInfo& info : data_->allSpecies(family)) {
    if (info.nationalDex <= 0)
      continue;
    const std::int64_t s = info.internalID;

    ProvenanceFlags flags =
        regional.contains(s) ? ProvenanceFlags::regionalMember : ProvenanceFlags::nationalTail;
    if (E.contains(s))
      flags.insert(ProvenanceFlags::localWild);
    else if (SE.contains(s))
      flags.insert(ProvenanceFlags::siblingWild);
    if (D.contains(s))
      flags.insert(ProvenanceFlags::localStaticOrGift);
    else if (SD.contains(s))
      flags.insert(ProvenanceFlags::siblingStatic);
    if (Ev.contains(s) || SEv.contains(s))
      flags.insert(ProvenanceFlags::eventDistribution);
    if (routes->contains(s) && !seeds.contains(s))
      flags.insert(ProvenanceFlags::evolutionOrBreedingReachable);
    const auto gap = gaps.find(s);
    const bool hasGap = gap != gaps.end() && !gap->second.empty();
    if (hasGap)
      flags.insert(ProvenanceFlags::dataGap);

    std::set<GameVersion> importableFrom;
    for (const auto& [other, set] : concrete)
      if (set->contains(s))
        importableFrom.insert(other);
    if (!importableFrom.empty())
      flags.insert(ProvenanceFlags::tradeImportable);

    std::set<AcquisitionMethod> methods;
    if (const auto it = localMethods.find(s); it != localMethods.end())
      methods = it->second;
    if (!flags.contains(ProvenanceFlags::localStaticOrGift))
      if (const auto it = SM.find(s); it != SM.end())
        methods.insert(it->second.begin(), it->second.end());
    const bool eventOnly = methods == std::set<AcquisitionMethod>{AcquisitionMethod::event};

    SpeciesProvenance record{
        s,
        version,
        flags,
        std::move(importableFrom),
        eventProvenance(s, version, A, flags.contains(ProvenanceFlags::eventDistribution)),
        reachedVia(s, adj, seeds, locallySourced),
        hasGap ? std::optional<std::string>(gap->second) : std::nullopt,
    };
    record.localDirectSourceIsEventOnly = eventOnly;
    result.insert_or_assign(s, std::move(record));
  }
  return result;
}

std::optional<std::set<std::int64_t>>
Gen3ProvenanceResolver::fixedMetLevels(std::int64_t speciesInternalID) const
{
  const auto& versions = GameVersions::gen3Versions();
  for (const GameVersion version : versions)
    if (cachedEncounterSpecies(version)->contains(speciesInternalID))
      return std::nullopt;

  std::set<std::int64_t> levels;
  bool seen = false;
  for (const GameVersion version : versions) {
    const auto rows = cachedAcquisitions(version);
    for (const SpeciesAcquisition& row : *rows) {
      if (row.speciesInternalID != speciesInternalID)
        continue;
      seen = true;
      if (allowsAnyMetLevel(row.method))
        return std::nullopt;
      if (!row.levelMin || !row.levelMax || *row.levelMax < *row.levelMin)
        return std::nullopt;
      // A range outside the possible levels is bad data: no restriction rather than a huge set.
      if (*row.levelMin < 0 || *row.levelMax > maxLevel)
        return std::nullopt;
      for (std::int64_t level = *row.levelMin; level <= *row.levelMax; ++level)
        levels.insert(level);
    }
  }
  if (!seen)
    return std::nullopt;
  return levels;
}

} // namespace quarn

// --- Lowest meetings --------------------------------------------------------------------------------------

namespace quarn {

namespace {

constexpr std::int64_t hatchLevel = 5;

// The level a species has at the earliest after evolving from a pre-evolution of the given level. Level
// evolutions happen on a level-up to at least their level; friendship and Beauty need a level-up; a trade or
// a stone keeps the level.
std::int64_t levelAfterEvolving(std::int64_t level, const EvolutionInfo& evolution)
{
  switch (evolution.method) {
  case 4:  // level
  case 8:  // Attack above Defense
  case 9:  // Attack equal to Defense
  case 10: // Attack below Defense
  case 11: // Silcoon
  case 12: // Cascoon
  case 13: // Ninjask
  case 14: // Shedinja
    return std::max(evolution.parameter, level + 1);
  case 1:  // friendship
  case 2:  // friendship by day
  case 3:  // friendship by night
  case 15: // Beauty
    return level + 1;
  default:
    return level;
  }
}

// Lower level first, then a known place, then the lower place ID.
bool earlier(const Gen3Meeting& a, const Gen3Meeting& b)
{
  if (a.level != b.level)
    return a.level < b.level;
  if (a.metLocation.has_value() != b.metLocation.has_value())
    return a.metLocation.has_value();
  return a.metLocation.value_or(0) < b.metLocation.value_or(0);
}

bool meetsWithLevel(AcquisitionMethod method)
{
  switch (method) {
  case AcquisitionMethod::wild:
  case AcquisitionMethod::staticEncounter:
  case AcquisitionMethod::gift:
  case AcquisitionMethod::purchase:
  case AcquisitionMethod::roaming:
  case AcquisitionMethod::event:
    return true;
  default:
    return false;
  }
}

} // namespace

std::shared_ptr<const Gen3ProvenanceResolver::MeetingTable>
Gen3ProvenanceResolver::cachedMeetings(GameVersion version) const
{
  return cachedFetch(meetingCache_, version, [&] { return buildMeetings(version); });
}

Gen3ProvenanceResolver::MeetingTable Gen3ProvenanceResolver::buildMeetings(GameVersion version) const
{
  MeetingTable table;
  if (!isGen3(version))
    return table;

  std::map<std::int64_t, Gen3Meeting> own;
  std::map<std::int64_t, std::int64_t> ownFloor;
  std::set<std::int64_t> bred;
  const auto offer = [&](std::int64_t species, Gen3Meeting meeting) {
    const auto it = own.find(species);
    if (it == own.end() || earlier(meeting, it->second))
      own[species] = meeting;
  };
  const auto lowerFloor = [&](std::int64_t species, std::int64_t level) {
    const auto [it, added] = ownFloor.emplace(species, level);
    if (!added)
      it->second = std::min(it->second, level);
  };
  const auto notePlace = [&](std::int64_t species, std::int64_t location) {
    table.locations.emplace(species, location);
  };

  // Where each species itself can be met, and at which levels; its line's are added as it is resolved.
  std::map<std::int64_t, std::set<std::int64_t>> ownPlaces;
  std::set<std::int64_t> ownAnyPlace;
  std::map<std::int64_t, std::map<std::int64_t, Levels>> ownLevels;
  const auto addLevels = [&](std::int64_t species, std::int64_t place, std::optional<std::int64_t> lowest,
                             std::optional<std::int64_t> highest) {
    Levels& levels = ownLevels[species][place];
    // A row without a level, or with a range the levels can't have, allows any level there.
    if (!lowest || *lowest < 1 || *lowest > maxLevel || (highest && *highest < *lowest)) {
      levels.set();
      return;
    }
    for (std::int64_t level = *lowest; level <= std::min(highest.value_or(maxLevel), maxLevel); ++level)
      levels.set(static_cast<std::size_t>(level));
  };
  const std::vector<EncounterRange> ranges = data_->encounterRanges(version);
  for (const EncounterRange& range : ranges) {
    ownPlaces[range.speciesInternalID].insert(range.locationID);
    addLevels(range.speciesInternalID, range.locationID, range.minLevel, range.maxLevel);
  }
  // A wild species without a placed encounter row could have been met anywhere.
  for (const std::int64_t species : *cachedEncounterSpecies(version))
    if (!ownPlaces.contains(species))
      ownAnyPlace.insert(species);
  for (const SpeciesAcquisition& row : *cachedAcquisitions(version)) {
    switch (row.method) {
    case AcquisitionMethod::wild:
    case AcquisitionMethod::staticEncounter:
    case AcquisitionMethod::gift:
    case AcquisitionMethod::purchase:
      if (row.sourceLocationID) {
        ownPlaces[row.speciesInternalID].insert(*row.sourceLocationID);
        addLevels(row.speciesInternalID, *row.sourceLocationID, row.levelMin, row.levelMax);
      } else {
        ownAnyPlace.insert(row.speciesInternalID);
      }
      break;
    case AcquisitionMethod::tradeNPC:
      ownPlaces[row.speciesInternalID].insert(Gen3Meeting::inGameTradeLocation);
      break;
    case AcquisitionMethod::roaming:
    case AcquisitionMethod::event:
      ownAnyPlace.insert(row.speciesInternalID);
      break;
    case AcquisitionMethod::tradeCrossVersion:
    case AcquisitionMethod::evolution:
    case AcquisitionMethod::breed:
      break;
    }
  }
  table.judgesPlaces = !ranges.empty() || !cachedAcquisitions(version)->empty();

  for (const EncounterRange& range : ranges) {
    if (range.minLevel < 1 || range.minLevel > maxLevel)
      continue;
    offer(range.speciesInternalID,
          {range.minLevel, range.minLevel, range.locationID, range.speciesInternalID, false});
    lowerFloor(range.speciesInternalID, range.minLevel);
    notePlace(range.speciesInternalID, range.locationID);
  }
  for (const SpeciesAcquisition& row : *cachedAcquisitions(version)) {
    const std::int64_t species = row.speciesInternalID;
    if (row.sourceLocationID && row.method != AcquisitionMethod::evolution &&
        row.method != AcquisitionMethod::tradeCrossVersion)
      notePlace(species, *row.sourceLocationID);
    if (row.method == AcquisitionMethod::breed) {
      bred.insert(species);
      lowerFloor(species, hatchLevel);
      continue;
    }
    const bool levelled = row.levelMin && *row.levelMin >= 1 && *row.levelMin <= maxLevel;
    if (!levelled)
      continue;
    if (row.method == AcquisitionMethod::tradeNPC)
      lowerFloor(species, *row.levelMin);
    if (!meetsWithLevel(row.method))
      continue;
    offer(species, {*row.levelMin, *row.levelMin, row.sourceLocationID, species, false});
    lowerFloor(species, *row.levelMin);
  }

  // Evolutions into each species, with their method and level.
  std::map<std::int64_t, std::vector<std::pair<std::int64_t, EvolutionInfo>>> into;
  std::set<std::int64_t> sources;
  for (const EvolutionPair& edge : data_->evolutionEdges())
    sources.insert(edge.from);
  for (const std::int64_t from : sources)
    for (const EvolutionInfo& evolution : data_->evolutions(from))
      into[evolution.targetInternalID].emplace_back(from, evolution);

  // Each species resolved once, pre-evolutions first; the graph has no cycles, a visit guard keeps bad data
  // from recursing forever.
  std::set<std::int64_t> resolved, visiting;
  const std::function<void(std::int64_t)> resolve = [&](std::int64_t species) {
    if (resolved.contains(species) || !visiting.insert(species).second)
      return;
    std::optional<Gen3Meeting> chain;
    std::optional<std::int64_t> chainFloor;
    std::optional<std::int64_t> chainPlace;
    if (const auto it = into.find(species); it != into.end()) {
      for (const auto& [from, evolution] : it->second) {
        resolve(from);
        if (const auto meeting = table.meetings.find(from); meeting != table.meetings.end()) {
          Gen3Meeting evolved = meeting->second;
          evolved.level = levelAfterEvolving(evolved.level, evolution);
          if (evolved.level <= maxLevel && (!chain || earlier(evolved, *chain)))
            chain = evolved;
        }
        if (const auto floor = table.floors.find(from); floor != table.floors.end()) {
          const std::int64_t level = levelAfterEvolving(floor->second, evolution);
          if (level <= maxLevel)
            chainFloor = std::min(chainFloor.value_or(level), level);
        }
        if (const auto place = table.locations.find(from); place != table.locations.end() && !chainPlace)
          chainPlace = place->second;
      }
    }
    // Its own places and those of every Pokémon it evolves from.
    bool anyPlace = ownAnyPlace.contains(species);
    std::set<std::int64_t> places;
    if (const auto it = ownPlaces.find(species); it != ownPlaces.end())
      places = it->second;
    if (const auto it = into.find(species); it != into.end()) {
      for (const auto& [from, evolution] : it->second) {
        anyPlace = anyPlace || table.anyPlace.contains(from);
        if (const auto fromPlaces = table.places.find(from); fromPlaces != table.places.end())
          places.insert(fromPlaces->second.begin(), fromPlaces->second.end());
      }
    }
    if (anyPlace)
      table.anyPlace.insert(species);
    else if (!places.empty())
      table.places[species] = std::move(places);
    std::map<std::int64_t, Levels> levels;
    if (const auto it = ownLevels.find(species); it != ownLevels.end())
      levels = it->second;
    if (const auto it = into.find(species); it != into.end())
      for (const auto& [from, evolution] : it->second)
        if (const auto fromLevels = table.placeLevels.find(from); fromLevels != table.placeLevels.end())
          for (const auto& [place, met] : fromLevels->second)
            levels[place] |= met;
    if (!levels.empty())
      table.placeLevels[species] = std::move(levels);

    // The lowest of its own sources and its line's, its own on a tie.
    if (const auto it = own.find(species); it != own.end() && (!chain || !earlier(*chain, it->second)))
      table.meetings[species] = it->second;
    else if (chain)
      table.meetings[species] = *chain;
    else if (bred.contains(species))
      table.meetings[species] = {hatchLevel, 0, Gen3Meeting::dayCareLocation(version), species, true};

    std::optional<std::int64_t> floor = chainFloor;
    if (const auto it = ownFloor.find(species); it != ownFloor.end())
      floor = std::min(floor.value_or(it->second), it->second);
    if (floor)
      table.floors[species] = *floor;
    if (!table.locations.contains(species)) {
      if (chainPlace)
        table.locations[species] = *chainPlace;
      else if (bred.contains(species))
        table.locations[species] = Gen3Meeting::dayCareLocation(version);
    }
    visiting.erase(species);
    resolved.insert(species);
  };
  std::set<std::int64_t> everyone(sources);
  for (const auto& [species, _] : own)
    everyone.insert(species);
  for (const auto& [species, _] : into)
    everyone.insert(species);
  everyone.insert(bred.begin(), bred.end());
  for (const auto& [species, _] : ownPlaces)
    everyone.insert(species);
  everyone.insert(ownAnyPlace.begin(), ownAnyPlace.end());
  for (const std::int64_t species : everyone)
    resolve(species);
  return table;
}

std::optional<Gen3Meeting> Gen3ProvenanceResolver::lowestMeeting(std::int64_t speciesInternalID,
                                                                 GameVersion version) const
{
  const auto table = cachedMeetings(version);
  if (const auto it = table->meetings.find(speciesInternalID); it != table->meetings.end())
    return it->second;
  return std::nullopt;
}

std::optional<std::int64_t> Gen3ProvenanceResolver::lowestPossibleLevel(std::int64_t speciesInternalID,
                                                                        GameVersion version) const
{
  const auto table = cachedMeetings(version);
  if (const auto it = table->floors.find(speciesInternalID); it != table->floors.end())
    return it->second;
  return std::nullopt;
}

std::optional<std::int64_t> Gen3ProvenanceResolver::sourceLocation(std::int64_t speciesInternalID,
                                                                   GameVersion version) const
{
  if (const auto meeting = lowestMeeting(speciesInternalID, version); meeting && meeting->metLocation)
    return meeting->metLocation;
  const auto table = cachedMeetings(version);
  if (const auto it = table->locations.find(speciesInternalID); it != table->locations.end())
    return it->second;
  return std::nullopt;
}

std::shared_ptr<const std::set<std::int64_t>>
Gen3ProvenanceResolver::metPlaces(std::int64_t speciesInternalID, GameVersion version) const
{
  // The set inside the cached table, which the returned pointer keeps alive: no copy per record.
  static const std::set<std::int64_t> none;
  const auto table = cachedMeetings(version);
  if (!table->judgesPlaces || table->anyPlace.contains(speciesInternalID))
    return nullptr;
  if (const auto it = table->places.find(speciesInternalID); it != table->places.end())
    return std::shared_ptr<const std::set<std::int64_t>>(table, &it->second);
  return std::shared_ptr<const std::set<std::int64_t>>(table, &none);
}

std::optional<std::set<std::int64_t>> Gen3ProvenanceResolver::metLevels(std::int64_t speciesInternalID,
                                                                        GameVersion version,
                                                                        std::int64_t metLocation) const
{
  if (!metPlaces(speciesInternalID, version))
    return std::nullopt;
  const auto table = cachedMeetings(version);
  std::set<std::int64_t> result;
  const auto species = table->placeLevels.find(speciesInternalID);
  if (species == table->placeLevels.end())
    return result;
  const auto place = species->second.find(metLocation);
  if (place == species->second.end())
    return result;
  for (std::size_t level = 1; level <= static_cast<std::size_t>(maxLevel); ++level)
    if (place->second.test(level))
      result.insert(static_cast<std::int64_t>(level));
  if (result.size() == static_cast<std::size_t>(maxLevel))
    return std::nullopt;
  return result;
}

std::optional<bool> Gen3ProvenanceResolver::hatchesFromEggs(std::int64_t speciesInternalID) const
{
  std::set<std::int64_t> bred;
  for (const GameVersion version : GameVersions::gen3Versions())
    for (const SpeciesAcquisition& row : *cachedAcquisitions(version))
      if (row.method == AcquisitionMethod::breed)
        bred.insert(row.speciesInternalID);
  if (bred.empty())
    return std::nullopt;
  if (bred.contains(speciesInternalID))
    return true;
  // Marill and Wobbuffet hatch from the Eggs of Azurill's and Wynaut's lines when no incense is held.
  constexpr std::int64_t marill = 183, wobbuffet = 202;
  const auto info = data_->species(speciesInternalID);
  if (!info || (info->nationalDex != marill && info->nationalDex != wobbuffet))
    return false;
  const auto preEvolutions = cachedPreEvolutions();
  const auto from = preEvolutions->find(speciesInternalID);
  return from != preEvolutions->end() &&
         std::any_of(from->second.begin(), from->second.end(),
                     [&bred](std::int64_t species) { return bred.contains(species); });
}

bool Gen3ProvenanceResolver::knowsInGameTrades(GameVersion version) const
{
  const auto rows = cachedAcquisitions(version);
  return std::any_of(rows->begin(), rows->end(),
                     [](const SpeciesAcquisition& row) { return row.method == AcquisitionMethod::tradeNPC; });
}

} // namespace quarn
