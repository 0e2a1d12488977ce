#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include <QString>

#include "OstrelTolv/Services/SignalEvaluator.h"
#include "OstrelTolv/Services/TolvDetail.h"
#include "OstrelTolv/Services/TolvSelection.h"
#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Dozoduz/DozoduzStore.h"
#include "QuarnKit/Dozoduz/MechanicsLibrary.h"
#include "QuarnKit/Engines/AcquisitionPlanner.h"
#include "QuarnKit/Engines/InGameScoreEngine.h"
#include "QuarnKit/GameData/GameDataStore.h"
#include "QuarnKit/Progress/SaveState.h"

namespace ostrel {

class OpenSave;

// The process-wide front of the encyclopedia features: it owns the encyclopedia store with the acquisition
// planner and the score engine over it, reads the open save's facts (SaveState) for one game version, and
// memoises the save state, the save state read for the walkthrough's candidates, the Dozoduz detail bundles
// and two per-version questions. Cached states and details are keyed by the document's file and revision, so
// any change of the save makes them unreachable without an explicit invalidation. Never throws; main thread
// only, no locks.
class DozoduzService {
public:
  // Open a store; may throw (the text of what() becomes loadError()).
  using EncyclopediaStoreOpener = std::function<std::shared_ptr<const quarn::DozoduzStore>()>;
  using GameDataStoreOpener = std::function<std::shared_ptr<const quarn::GameDataStore>()>;

  // The most Dozoduz detail bundles kept; the next one empties the cache first.
  static constexpr std::size_t detailCacheLimit = 64;

  // The one instance, created on first use over the shared gamedata.sqlite connection.
  static DozoduzService& shared();
  // Replaces the shared instance (tests, or a start-up that opens other stores). A replaced instance is kept
  // alive, so references handed out earlier stay valid.
  static void installShared(std::unique_ptr<DozoduzService> service);
  // The shared instance's encyclopedia store; null when it has none. The game-data service names the items
  // of Generation II, IV and V versions with it.
  static std::shared_ptr<const quarn::DozoduzStore> sharedStore();

  // Over DozoduzSQLiteStore() and SQLiteGameDataStore() (the shared connection, schema version 28).
  DozoduzService();
  // Over the given stores; `store` must not be null. Without a move store the score engine works from the
  // entries' own types and the built-in Generation III chart.
  explicit DozoduzService(std::shared_ptr<const quarn::DozoduzStore> store,
                          std::shared_ptr<const quarn::GameDataStore> moveStore = nullptr);
  // Opens the encyclopedia store, then the game-data store. When either throws (or gives null) the service
  // has no stores, an encyclopedia store already opened is released, and the error's text is kept. Never
  // retried.
  DozoduzService(const EncyclopediaStoreOpener& openEncyclopedia, const GameDataStoreOpener& openGameData);

  DozoduzService(const DozoduzService&) = delete;
  DozoduzService& operator=(const DozoduzService&) = delete;

  // The encyclopedia store, the planner and the score engine: present together or absent together.
  const std::shared_ptr<const quarn::DozoduzStore>& store() const { return store_; }
  const std::optional<quarn::AcquisitionPlanner>& planner() const { return planner_; }
  const std::optional<quarn::InGameScoreEngine>& scoreEngine() const { return scoreEngine_; }
  // Why the stores are absent; absent when they opened.
  const std::optional<QString>& loadError() const { return loadError_; }

  // The mechanics guides, loaded on first use and the same library from then on.
  const quarn::MechanicsLibrary& mechanics();

  // The open save's facts for `version`; nothing without a store or when the save does not belong to the
  // version (a Generation III save belongs to the versions of its variant, any other save to every version
  // of its generation). The last state built is kept for the same file, revision and version.
  std::optional<quarn::SaveState> saveState(const OpenSave& document, quarn::GameVersion version);
  // The same, with the flags, story variables, game statistics and trainers the walkthrough's signals name
  // read into a Generation III state; the candidates belong to the cache key for every generation.
  std::optional<quarn::SaveState> saveState(const OpenSave& document, quarn::GameVersion version,
                                            const SignalEvaluator::Candidates& candidates);

  // The cached detail of the selection for this file, revision and version; otherwise what `build` gives,
  // kept when it gives one (at most detailCacheLimit are kept: a full cache is emptied before the next).
  std::optional<TolvDetail> detail(const OpenSave& document, quarn::GameVersion version,
                                   const TolvSelection& selection,
                                   const std::function<std::optional<TolvDetail>()>& build);

  // Whether the store knows trainers for the version; asked once per version, false without a store.
  bool hasTrainers(quarn::GameVersion version);
  // Whether the version has effort-value training spots: false for Generations I and II without asking, else
  // whether the store lists any location; asked once per version, false without a store.
  bool hasEVTraining(quarn::GameVersion version);

private:
  // The cache keys are always built with every field given (no member initialisers: the caches below are
  // declared inside this class).
  struct SaveStateCacheKey {
    std::optional<QString> url;
    std::int64_t generation;
    quarn::GameVersion version;
    friend bool operator==(const SaveStateCacheKey&, const SaveStateCacheKey&) = default;
  };
  struct CandidateSaveStateCacheKey {
    SaveStateCacheKey base;
    SignalEvaluator::Candidates candidates;
    friend bool operator==(const CandidateSaveStateCacheKey&, const CandidateSaveStateCacheKey&) = default;
  };
  struct DetailCacheKey {
    std::optional<QString> url;
    std::int64_t generation;
    quarn::GameVersion version;
    std::int64_t speciesKey;
    std::string formKey;
    friend bool operator==(const DetailCacheKey&, const DetailCacheKey&) = default;
  };
  struct KeyHash {
    std::size_t operator()(const SaveStateCacheKey& k) const noexcept;
    std::size_t operator()(const CandidateSaveStateCacheKey& k) const noexcept;
    std::size_t operator()(const DetailCacheKey& k) const noexcept;
  };

  void adopt(std::shared_ptr<const quarn::DozoduzStore> store,
             std::shared_ptr<const quarn::GameDataStore> moveStore);
  static SaveStateCacheKey keyFor(const OpenSave& document, quarn::GameVersion version);
  // Reads the loaded save's facts; nothing when the save does not belong to the version.
  std::optional<quarn::SaveState> buildState(const OpenSave& document, quarn::GameVersion version,
                                             const SignalEvaluator::Candidates& candidates) const;

  std::shared_ptr<const quarn::DozoduzStore> store_;
  std::optional<quarn::AcquisitionPlanner> planner_;
  std::optional<quarn::InGameScoreEngine> scoreEngine_;
  std::optional<QString> loadError_;
  std::optional<quarn::MechanicsLibrary> mechanics_;
  std::optional<std::pair<SaveStateCacheKey, quarn::SaveState>> saveStateCache_;
  std::optional<std::pair<CandidateSaveStateCacheKey, quarn::SaveState>> candidateSaveStateCache_;
  std::unordered_map<DetailCacheKey, TolvDetail, KeyHash> detailCache_;
  std::unordered_map<quarn::GameVersion, bool> hasTrainersCache_;
  std::unordered_map<quarn::GameVersion, bool> hasEVTrainingCache_;
};

} // namespace ostrel
