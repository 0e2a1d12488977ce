#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/GameData/CompetitiveSet.h"
#include "QuarnKit/GameData/DamageClass.h"
#include "QuarnKit/GameData/GameDataStore.h"
#include "QuarnKit/GameData/MoveInfo.h"
#include "QuarnKit/GameData/SpeciesInfo.h"

namespace quarn {

class GBASave;
class Gen3ProvenanceResolver;
class SpeciesPoolPolicy;
struct DecodedPk3;
struct LegalityReport;
struct SpeciesPoolContext;

// The game-rule questions of Generation III over the read-only game-data store: which moves a species can
// know, which species a family can obtain or has at all, a species' abilities, and the balls and items on
// offer. A small value holding the store; it caches nothing and never throws.
class RulesEngine {
public:
  // `data` must not be null.
  explicit RulesEngine(std::shared_ptr<const GameDataStore> data);

  const GameDataStore& data() const { return *data_; }
  const std::shared_ptr<const GameDataStore>& dataPointer() const { return data_; }

  // Every move the species or one of its pre-evolutions learns in the version (level-up, special and egg
  // moves; machine and tutor moves only for a Generation III version), once each, sorted by name in
  // code-point order. Unknown moves are dropped.
  std::vector<MoveInfo> legalMoves(std::int64_t speciesInternalID, GameVersion version) const;
  // The same over a whole save family.
  std::vector<MoveInfo> legalMoves(std::int64_t speciesInternalID, GameVariant variant) const;
  // Pre-evolutions by species, from the store's evolution edges.
  using PreEvolutions = std::map<std::int64_t, std::vector<std::int64_t>>;
  PreEvolutions preEvolutions() const;
  // The IDs of legalMoves from tables read once: a version's or family's learnset tables (a Generation III
  // version's with its family's machine and tutor tables filled in) and preEvolutions().
  std::set<std::int64_t> legalMoveIDs(std::int64_t speciesInternalID, const LearnsetTables& tables,
                                      const PreEvolutions& preEvolutions) const;
  // True for move 0 (an empty slot); otherwise whether the move is among legalMoves.
  bool isMoveLegal(std::int64_t moveID, std::int64_t speciesInternalID, GameVersion version) const;
  bool isMoveLegal(std::int64_t moveID, std::int64_t speciesInternalID, GameVariant variant) const;

  // The family's species with a national number above 0, by national number (equal numbers keep the
  // store's order).
  std::vector<SpeciesInfo> availableSpecies(GameVariant variant) const;
  // The species' ability IDs; empty for an unknown species.
  std::vector<std::int64_t> abilities(std::int64_t speciesInternalID) const;
  // Wild and one-off species of the family and everything connected to them by evolution in either
  // direction (evolving forward, breeding back). Empty when the family has no wild or one-off species.
  std::set<std::int64_t> obtainableSpecies(GameVariant variant) const;
  bool isObtainable(std::int64_t speciesInternalID, GameVariant variant) const;
  std::set<std::int64_t> regionalDex(GameVariant variant) const;
  std::vector<std::int64_t> availableItemIDs(GameVariant variant) const;
  // The twelve Generation III balls, items 1 to 12.
  static std::vector<std::int64_t> availableBallIDs();
  std::vector<CompetitiveSet> suggestedSets(std::int64_t speciesInternalID, GameVariant variant) const;
  // The override when present; status for power 0; special for fire to dark and mystery, else physical.
  static DamageClass category(const MoveInfo& move);

  // Species pools over this store with the store's shared provenance resolver (include SpeciesPoolPolicy.h).
  SpeciesPoolPolicy speciesPool() const;
  // The shared provenance resolver of this store (include Gen3ProvenanceResolver.h).
  std::shared_ptr<Gen3ProvenanceResolver> provenanceResolver() const;

  // The legality report of a Generation III record for a save of `variant` played in the context's version
  // (include LegalityReport.h). Never fails.
  LegalityReport legality(const DecodedPk3& pokemon, GameVariant variant,
                          const SpeciesPoolContext& context) const;
  // The same with a context built from the version (else the family's first version) and the National
  // Pokédex state (else unlocked), no link state and no active events.
  LegalityReport legality(const DecodedPk3& pokemon, GameVariant variant,
                          std::optional<GameVersion> concreteVersion = std::nullopt,
                          std::optional<bool> nationalDexUnlocked = std::nullopt) const;
  // The same with the context of a save (SpeciesPoolContext::from) played as `version`, else as the first
  // version of its family.
  LegalityReport legality(const DecodedPk3& pokemon, const GBASave& save,
                          std::optional<GameVersion> version = std::nullopt) const;

private:
  // The species, then its pre-evolutions (and theirs), each once, depth first.
  std::vector<std::int64_t> lineageThroughAncestors(std::int64_t speciesInternalID) const;
  static std::vector<std::int64_t> lineageThroughAncestors(std::int64_t speciesInternalID,
                                                           const PreEvolutions& preEvolutions);
  // Whether a lineage member's egg moves count: it exists and can breed.
  bool hasEggMoves(std::int64_t speciesInternalID) const;
  // Egg moves of a lineage member that exists and can breed.
  void addEggMoves(std::int64_t speciesInternalID, std::set<std::int64_t>& into) const;
  // The known moves among the IDs (0 dropped), sorted by name.
  std::vector<MoveInfo> movesByName(const std::set<std::int64_t>& ids) const;

  std::shared_ptr<const GameDataStore> data_;
};

} // namespace quarn
