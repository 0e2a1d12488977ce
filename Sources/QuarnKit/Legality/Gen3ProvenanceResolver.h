#pragma once

#include <bitset>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/GameData/GameDataStore.h"
#include "QuarnKit/GameData/SpeciesAcquisition.h"
#include "QuarnKit/Legality/Gen3Meeting.h"
#include "QuarnKit/Legality/ProvenanceResolver.h"
#include "QuarnKit/Legality/RulesEngine.h"
#include "QuarnKit/Legality/SpeciesProvenance.h"

namespace quarn {

// Where each species can come from in a Generation III version: wild encounters, direct acquisitions here
// and in the sibling version, the regional Pokédex, the family's seeded species, the evolution graph and
// trades from the other versions. Everything it computes is cached per version or family (learnsets per
// species too) and never invalidated. The caches have their own lock, which is never held while the store is
// queried, so any thread may call it.
class Gen3ProvenanceResolver final : public ProvenanceResolver {
public:
  using ProvenanceMap = std::map<std::int64_t, SpeciesProvenance>;

  // A resolver with empty caches over the store (not null).
  explicit Gen3ProvenanceResolver(std::shared_ptr<const GameDataStore> data);

  // The one resolver of a store object. The registry keeps each store it has seen alive for the life of
  // the process, so a later store can never be given the resolver of a destroyed one.
  static std::shared_ptr<Gen3ProvenanceResolver> shared(const std::shared_ptr<const GameDataStore>& data);

  const GameDataStore& data() const { return *data_; }
  const std::shared_ptr<const GameDataStore>& dataPointer() const { return data_; }
  const RulesEngine& rules() const { return rules_; }

  // The species' record in the version's map; the empty provenance when the map has none.
  SpeciesProvenance provenance(std::int64_t speciesInternalID, GameVersion version) const override;
  // Built once per version; empty outside Generation III.
  ProvenanceMap provenanceMap(GameVersion version) const override;
  // The cached map itself, without a copy.
  std::shared_ptr<const ProvenanceMap> sharedProvenanceMap(GameVersion version) const;

  // The levels a species can only have been met at in Generation III; nothing when a wild encounter, a
  // trade, evolution or breeding allows any level, when a level range is incomplete, or when no version
  // has a row for it.
  std::optional<std::set<std::int64_t>> fixedMetLevels(std::int64_t speciesInternalID) const;

  // The lowest level the species can have in a Generation III version and where its record was met (see
  // Gen3Meeting): the lower of its own sources and its pre-evolutions' raised along the evolutions; a species
  // only hatched from eggs there is met at level 0 at the version's Day Care.
  // Nothing when neither the species nor a pre-evolution has a source with a level in the version.
  std::optional<Gen3Meeting> lowestMeeting(std::int64_t speciesInternalID, GameVersion version) const;
  // The lowest level any Pokémon of the species from the version can have, counting also eggs (which hatch
  // at level 5) and in-game trades; nothing when no source with a level is known.
  std::optional<std::int64_t> lowestPossibleLevel(std::int64_t speciesInternalID, GameVersion version) const;
  // A met location of the version where the species, else a pre-evolution, can be met; nothing when none
  // of its sources names a place.
  std::optional<std::int64_t> sourceLocation(std::int64_t speciesInternalID, GameVersion version) const;
  // The met locations a record of the species from the version can carry when it was not hatched: the places
  // where it, or a Pokémon its line evolves from, is found wild, given, met in a fixed encounter or bought,
  // and the in-game trade location where one of them is traded for. Empty when the version has none of them
  // (while it has data at all); nothing when a roaming Pokémon, a distribution or a source without a place
  // allows any place, or when the store knows nothing of the version (null).
  std::shared_ptr<const std::set<std::int64_t>> metPlaces(std::int64_t speciesInternalID,
                                                          GameVersion version) const;
  // The levels a record of the species from the version, met (not hatched) at the met location, can carry:
  // those at which it, or a Pokémon its line evolves from, is found wild, given, met in a fixed encounter or
  // bought there. Empty when none of them is met there; nothing when metPlaces is nothing or a source there
  // allows any level.
  std::optional<std::set<std::int64_t>> metLevels(std::int64_t speciesInternalID, GameVersion version,
                                                  std::int64_t metLocation) const;
  // Whether an Egg can hold the species: one of the Generation III versions breeds it (the first Pokémon of a
  // line that breeds), or it is Marill or Wobbuffet, which hatch from their line's Eggs when neither parent
  // holds the incense Azurill and Wynaut need. Nothing when no version's data lists anything bred.
  std::optional<bool> hatchesFromEggs(std::int64_t speciesInternalID) const;
  // Whether the store lists the version's in-game trades (then a traded record's line must have one).
  bool knowsInGameTrades(GameVersion version) const;

  // Reads and keeps what a legality report of a Pokémon from the version, judged in it, asks of the store
  // beyond its own species: the version's learnset tables and evolutions, its provenance map and lowest
  // meetings, and every Generation III version's acquisitions and encounter species. Any thread may call
  // it, e.g. to have the tables ready before the first report is wanted.
  void warmUp(GameVersion version) const;

  // Cached store answers and route sets.
  std::set<std::int64_t> encounterSpecies(GameVersion version) const;
  std::vector<SpeciesAcquisition> acquisitions(GameVersion version) const;
  // The IDs of the rules engine's legalMoves of a species in a version or a family, computed once per
  // resolver (the store is read-only), so repeated legality checks do not rebuild learnsets.
  std::shared_ptr<const std::set<std::int64_t>> legalMoveIDs(std::int64_t speciesInternalID,
                                                             GameVersion version) const;
  std::shared_ptr<const std::set<std::int64_t>> legalMoveIDs(std::int64_t speciesInternalID,
                                                             GameVariant variant) const;
  // The family's wild and one-off species closed over the evolution graph in both directions.
  std::set<std::int64_t> routeSet(GameVariant variant) const;
  // The version's encounter and direct-acquisition species closed over the evolution graph in both
  // directions; empty without any such species.
  std::set<std::int64_t> concreteRouteSet(GameVersion version) const;

private:
  using IDSet = std::set<std::int64_t>;
  using Acquisitions = std::vector<SpeciesAcquisition>;
  using Adjacency = std::map<std::int64_t, std::vector<std::int64_t>>;

  std::shared_ptr<const IDSet> cachedEncounterSpecies(GameVersion version) const;
  std::shared_ptr<const Acquisitions> cachedAcquisitions(GameVersion version) const;
  std::shared_ptr<const IDSet> cachedRouteSet(GameVariant variant) const;
  std::shared_ptr<const IDSet> cachedConcreteRouteSet(GameVersion version) const;
  // The store's whole learnset tables (nullopt when it answers per species only) and the evolution graph,
  // read once per resolver.
  using OptionalTables = std::optional<LearnsetTables>;
  std::shared_ptr<const OptionalTables> cachedLearnsetTables(GameVersion version) const;
  std::shared_ptr<const OptionalTables> cachedLearnsetTables(GameVariant variant) const;
  std::shared_ptr<const RulesEngine::PreEvolutions> cachedPreEvolutions() const;

  // Looks the key up under the lock; on a miss computes without the lock and stores the value (replacing
  // whatever another thread stored meanwhile).
  template <typename Key, typename Value, typename Compute>
  std::shared_ptr<const Value> cachedFetch(std::map<Key, std::shared_ptr<const Value>>& cache, const Key& key,
                                           Compute&& compute) const;

  // Levels 1 to 100, each a bit.
  using Levels = std::bitset<101>;

  // Every species' lowest meeting, lowest level and a source place in one version.
  struct MeetingTable {
    std::map<std::int64_t, Gen3Meeting> meetings;
    std::map<std::int64_t, std::int64_t> floors;
    std::map<std::int64_t, std::int64_t> locations;
    std::map<std::int64_t, std::set<std::int64_t>> places; // met places of the species and its line
    std::set<std::int64_t> anyPlace;                       // a source of the species or its line has no place
    std::map<std::int64_t, std::map<std::int64_t, Levels>> placeLevels; // species -> place -> met levels
    bool judgesPlaces = false; // the store has sources for the version
  };
  std::shared_ptr<const MeetingTable> cachedMeetings(GameVersion version) const;
  MeetingTable buildMeetings(GameVersion version) const;

  ProvenanceMap build(GameVersion version) const;
  static IDSet directSpecies(const Acquisitions& rows);
  static Adjacency adjacency(const std::vector<EvolutionPair>& edges);
  static std::map<std::int64_t, std::string> dataGaps(const IDSet& familyWild, const IDSet& familyDirect,
                                                      const IDSet& wildSeeds, const IDSet& staticSeeds);
  static std::optional<EventProvenance> eventProvenance(std::int64_t speciesInternalID, GameVersion version,
                                                        const Acquisitions& rows, bool hasEventFlag);
  static std::vector<std::int64_t> reachedVia(std::int64_t speciesInternalID, const Adjacency& adjacency,
                                              const IDSet& seeds, const IDSet& locallySourced);

  std::shared_ptr<const GameDataStore> data_;
  RulesEngine rules_;
  mutable std::mutex lock_;
  mutable std::map<GameVersion, std::shared_ptr<const ProvenanceMap>> mapCache_;
  mutable std::map<GameVariant, std::shared_ptr<const IDSet>> routeCache_;
  mutable std::map<GameVersion, std::shared_ptr<const IDSet>> concreteRouteCache_;
  mutable std::map<GameVersion, std::shared_ptr<const Acquisitions>> acquisitionCache_;
  mutable std::map<GameVersion, std::shared_ptr<const IDSet>> encounterCache_;
  mutable std::map<GameVersion, std::shared_ptr<const OptionalTables>> versionTablesCache_;
  mutable std::map<GameVariant, std::shared_ptr<const OptionalTables>> familyTablesCache_;
  mutable std::map<bool, std::shared_ptr<const RulesEngine::PreEvolutions>> preEvolutionsCache_;
  mutable std::map<GameVersion, std::shared_ptr<const MeetingTable>> meetingCache_;
  mutable std::map<std::pair<std::int64_t, GameVersion>, std::shared_ptr<const IDSet>> versionLearnsetCache_;
  mutable std::map<std::pair<std::int64_t, GameVariant>, std::shared_ptr<const IDSet>> familyLearnsetCache_;
};

} // namespace quarn
