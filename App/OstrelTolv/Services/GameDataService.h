#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include <QString>
#include <QUrl>

#include "OstrelTolv/Services/SpeciesRowProvenance.h"
#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/GameData/CompetitiveSet.h"
#include "QuarnKit/GameData/GameDataStore.h"
#include "QuarnKit/GameData/MoveInfo.h"
#include "QuarnKit/GameData/ResolvedTypeChart.h"
#include "QuarnKit/GameData/SpeciesInfo.h"
#include "QuarnKit/Legality/LegalityReport.h"
#include "QuarnKit/Legality/RulesEngine.h"
#include "QuarnKit/Legality/SpeciesPoolContext.h"
#include "QuarnKit/Legality/SpeciesPoolPolicy.h"

namespace quarn {
class DozoduzStore;
class SQLiteGameDataStore;
} // namespace quarn

namespace ostrel {

// The process-wide front to the read-only game data: species, moves, items, sprites, the Generation III
// species pools and legal moves, suggested sets and type charts. It memoises what the store and the rules
// engine answer (the database never changes, so nothing is evicted) and turns every miss into a fixed
// display text: callers never see a database error. Main thread only; no locks.
class GameDataService {
public:
  // Opens a store; may throw (the text of what() becomes loadError()).
  using StoreOpener = std::function<std::shared_ptr<const quarn::GameDataStore>()>;
  // The encyclopedia service's store, or null when it has none. Item names of Generation II, IV and V
  // versions come from its searchable items.
  using EncyclopediaStoreProvider = std::function<std::shared_ptr<const quarn::DozoduzStore>()>;

  // The one instance, created on first use over the shared gamedata.sqlite connection.
  static GameDataService& shared();
  // Replaces the shared instance (tests, or a start-up that opens another store). A replaced instance is
  // kept alive, so references handed out earlier stay valid.
  static void installShared(std::unique_ptr<GameDataService> service);
  // Reads the tables of a version's Generation III legality reports (nothing: none), on any thread.
  using LegalityWarmUp = std::function<void(std::optional<quarn::GameVersion>)>;
  // A store being opened on the pool, for the service made over it.
  struct OpenedAhead;
  // Opens `open`'s store on a thread of the pool. Returns it, for the service made over it, and the warm-up
  // of the legality tables for a save read meanwhile: called once, on any thread, it starts the reading on
  // the pool once the store is open (only the SQLite store's), and that service waits for it as for
  // `warmUpLegality`'s. The warm-up is over when its last copy goes, called or not.
  static std::pair<std::shared_ptr<OpenedAhead>, LegalityWarmUp> openAhead(StoreOpener open);
  // `openAhead` of the SQLiteGameDataStore() the shared instance is made over when it is made next. Nothing
  // opens (and the warm-up does nothing) once the shared instance exists.
  static LegalityWarmUp openSharedAhead();

  // Over SQLiteGameDataStore() (the shared connection, schema version 28).
  GameDataService();
  // Over the given store; `store` must not be null.
  explicit GameDataService(std::shared_ptr<const quarn::GameDataStore> store);
  // Over what `open` returns; when it throws (or returns null) the service has no store and keeps the
  // error's text. Never retried.
  explicit GameDataService(const StoreOpener& open);
  // Over the store `openAhead` opens, once it has; as the opener's service when that fails.
  explicit GameDataService(const std::shared_ptr<OpenedAhead>& ahead);

  GameDataService(const GameDataService&) = delete;
  GameDataService& operator=(const GameDataService&) = delete;

  // The store; null when opening it failed.
  const std::shared_ptr<const quarn::GameDataStore>& store() const { return store_; }
  // The store when it is the SQLite one (the queries only that store has: berries, contest moves, natures,
  // move lists); null otherwise.
  const quarn::SQLiteGameDataStore* sqliteStore() const { return sqlite_; }
  // The rules engine over the same store; absent exactly when the store is.
  const std::optional<quarn::RulesEngine>& rules() const { return rules_; }
  // Why the store is absent; absent when it opened.
  const std::optional<QString>& loadError() const { return loadError_; }

  // Where the names of Generation II, IV and V items come from (the shared instance asks the shared
  // encyclopedia service, DozoduzService::sharedStore).
  // Unset, or a provider that gives null: those versions have no item names.
  void setEncyclopediaStoreProvider(EncyclopediaStoreProvider provider);

  // Species and names
  std::optional<quarn::SpeciesInfo> species(std::int64_t internalID);
  // The species with the version's stat overrides.
  std::optional<quarn::SpeciesInfo> species(std::int64_t internalID, quarn::GameVersion version);
  // 0: "—"; a known species: its name; otherwise "#" and the ID.
  QString speciesName(std::int64_t internalID);
  // Growth-rate index; 0 without a store.
  std::int64_t growthRate(std::int64_t internalID);
  // The variant's species without internal ID 0 and national number 0, by national number then internal ID.
  std::vector<quarn::SpeciesInfo> allSpecies(quarn::GameVariant variant);
  std::vector<quarn::SpeciesInfo> availableSpecies(quarn::GameVariant variant);

  // Moves
  // The Generation III move; nothing for 0 or an unknown move.
  std::optional<quarn::MoveInfo> move(std::int64_t id);
  // 0: "—"; the Generation III name; otherwise "Move #" and the ID.
  QString moveName(std::int64_t id);
  // Every Generation III move (empty without the SQLite store); seeds the per-ID cache.
  std::vector<quarn::MoveInfo> allMoves();
  std::optional<quarn::MoveInfo> gen4Move(std::int64_t id);
  std::optional<quarn::MoveInfo> gen5Move(std::int64_t id);
  // The Generation IV move as the version has it.
  std::optional<quarn::MoveInfo> gen4Move(std::int64_t id, quarn::GameVersion version);
  // The move as the version's generation knows it.
  std::optional<quarn::MoveInfo> move(std::int64_t id, quarn::GameVersion version);
  QString moveName(std::int64_t id, quarn::GameVersion version);
  // The moves of the version's generation by name: Generation III's list; Generation IV's and V's own rows
  // with their damage class; in Generations I and II the moves that generation has, with its stats. Kept per
  // version.
  std::vector<quarn::MoveInfo> allMoves(quarn::GameVersion version);
  std::vector<quarn::MoveInfo> legalMoves(std::int64_t speciesInternalID, quarn::GameVersion version);

  // Items and balls
  // 0: "None"; the Generation III name; otherwise "Item #" and the ID.
  QString itemName(std::int64_t id);
  // As the version names it; Generations I, II, IV and V from the encyclopedia, never the Generation III
  // name.
  QString itemName(std::int64_t id, quarn::GameVersion version);
  std::vector<std::int64_t> availableItemIDs(quarn::GameVariant variant);
  // Items 1 to 12.
  std::vector<std::int64_t> availableBallIDs() const;

  // Legality
  // Starts reading, on a thread of the pool, the tables the version's Generation III legality reports
  // share (Gen3ProvenanceResolver::warmUp); the reports and species pools asked for meanwhile wait for it
  // instead of reading the same tables again. Only over the SQLite store, which any thread may read; nothing
  // outside Generation III. Nothing while one for the same version is under way.
  void warmUpLegality(quarn::GameVersion version);
  // The rules engine's report of the record in the save as `version` judges it; nothing without a store.
  std::optional<quarn::LegalityReport> legality(const quarn::DecodedPk3& pokemon, const quarn::GBASave& save,
                                                quarn::GameVersion version);

  // Species pools, suggested sets and type charts
  std::vector<quarn::SpeciesPoolPolicy::Entry> speciesPool(const quarn::SpeciesPoolContext& context,
                                                           quarn::SpeciesPoolPolicy::Mode mode);
  // The picker captions of the pool's entries by internal ID (entries without a caption left out).
  std::map<std::int64_t, SpeciesRowProvenance> speciesRowProvenance(const quarn::SpeciesPoolContext& context,
                                                                    quarn::SpeciesPoolPolicy::Mode mode);
  // One species' entry without a mode filter; nothing for an unknown species or one without a national
  // number (remembered too).
  std::optional<quarn::SpeciesPoolPolicy::Entry> speciesPoolEntry(std::int64_t speciesInternalID,
                                                                  const quarn::SpeciesPoolContext& context);
  std::vector<quarn::CompetitiveSet> suggestedSets(std::int64_t speciesInternalID,
                                                   quarn::GameVariant variant);
  // The chart of the version's generation; the built-in Generation III chart without a store.
  quarn::ResolvedTypeChart typeChart(quarn::GameVersion version);

  // Sprites (the file system is asked every time)
  // Sprites/regular/<n>.png or Sprites/shiny/<n>.png of the application's resources; nothing below 1 or
  // when the file is missing.
  static std::optional<QUrl> spriteURL(std::int64_t nationalDex, bool shiny);
  // Sprites/items/<id>.png; nothing for item 0 or when the file is missing.
  std::optional<QUrl> itemSpriteURL(std::int64_t itemID) const;
  // The icon of an item ID of the version's own numbering: Generation III's folder, or the generation's.
  std::optional<QUrl> itemSpriteURL(std::int64_t itemID, quarn::GameVersion version) const;

private:
  struct SpeciesVersionKey {
    std::int64_t speciesID = 0;
    quarn::GameVersion version = quarn::GameVersion::ruby;
    friend bool operator==(const SpeciesVersionKey&, const SpeciesVersionKey&) = default;
  };
  struct SpeciesVariantKey {
    std::int64_t speciesID = 0;
    quarn::GameVariant variant = quarn::GameVariant::rubySapphire;
    friend bool operator==(const SpeciesVariantKey&, const SpeciesVariantKey&) = default;
  };
  struct SpeciesPoolKey {
    quarn::SpeciesPoolContext context;
    quarn::SpeciesPoolPolicy::Mode mode = quarn::SpeciesPoolPolicy::Mode::strict;
    friend bool operator==(const SpeciesPoolKey&, const SpeciesPoolKey&) = default;
  };
  struct SpeciesEntryKey {
    std::int64_t speciesID = 0;
    quarn::SpeciesPoolContext context;
    friend bool operator==(const SpeciesEntryKey&, const SpeciesEntryKey&) = default;
  };
  struct KeyHash {
    std::size_t operator()(const SpeciesVersionKey& k) const noexcept;
    std::size_t operator()(const SpeciesVariantKey& k) const noexcept;
    std::size_t operator()(const SpeciesPoolKey& k) const noexcept;
    std::size_t operator()(const SpeciesEntryKey& k) const noexcept;
  };

  void adopt(std::shared_ptr<const quarn::GameDataStore> store);
  // Blocks until the warm-up under way, if any, has read its tables.
  void awaitLegalityWarmUp();

  std::shared_ptr<const quarn::GameDataStore> store_;
  const quarn::SQLiteGameDataStore* sqlite_ = nullptr;
  std::optional<quarn::RulesEngine> rules_;
  std::optional<QString> loadError_;
  EncyclopediaStoreProvider encyclopediaStore_;
  struct WarmUp;
  std::shared_ptr<WarmUp> legalityWarmUp_;

  std::unordered_map<std::int64_t, quarn::SpeciesInfo> speciesCache_;
  std::unordered_map<SpeciesVersionKey, quarn::SpeciesInfo, KeyHash> versionSpeciesCache_;
  std::unordered_map<std::int64_t, quarn::MoveInfo> moveCache_;
  std::unordered_map<std::int64_t, std::int64_t> growthRateCache_;
  std::unordered_map<SpeciesVersionKey, std::vector<quarn::MoveInfo>, KeyHash> legalVersionMoveCache_;
  std::unordered_map<quarn::GameVariant, std::vector<quarn::SpeciesInfo>> availableSpeciesCache_;
  std::unordered_map<quarn::GameVariant, std::vector<std::int64_t>> availableItemsCache_;
  std::unordered_map<quarn::GameVariant, std::vector<quarn::SpeciesInfo>> allSpeciesCache_;
  std::unordered_map<SpeciesVariantKey, std::vector<quarn::CompetitiveSet>, KeyHash> suggestedSetCache_;
  std::unordered_map<int, quarn::ResolvedTypeChart> typeChartCache_;
  std::optional<std::vector<quarn::MoveInfo>> allMovesCache_;
  std::unordered_map<std::int64_t, quarn::MoveInfo> gen4MoveCache_;
  std::unordered_map<std::int64_t, quarn::MoveInfo> gen5MoveCache_;
  std::unordered_map<quarn::GameVersion, std::unordered_map<std::int64_t, quarn::MoveInfo>>
      gen4MoveVersionCache_;
  // The move lists of Generations I, II, IV and V by version.
  std::unordered_map<quarn::GameVersion, std::vector<quarn::MoveInfo>> versionAllMovesCache_;
  std::unordered_map<quarn::GameVersion, std::unordered_map<std::int64_t, QString>> versionedItemNames_;
  std::unordered_map<SpeciesPoolKey, std::vector<quarn::SpeciesPoolPolicy::Entry>, KeyHash> speciesPoolCache_;
  std::unordered_map<SpeciesPoolKey, std::map<std::int64_t, SpeciesRowProvenance>, KeyHash>
      speciesRowProvenanceCache_;
  std::unordered_map<SpeciesEntryKey, std::optional<quarn::SpeciesPoolPolicy::Entry>, KeyHash>
      speciesPoolEntryCache_;
};

} // namespace ostrel
