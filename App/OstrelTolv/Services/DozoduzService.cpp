#include "OstrelTolv/Services/DozoduzService.h"

#include <exception>
#include <vector>

#include <QHash>

#include "OstrelTolv/Platform/SharedInstance.h"
#include "OstrelTolv/Services/OpenSave.h"
#include "QuarnKit/Core/Precondition.h"
#include "QuarnKit/Dozoduz/DozoduzSQLiteStore.h"
#include "QuarnKit/GameData/SQLiteGameDataStore.h"

namespace ostrel {

using quarn::GameVersion;
using quarn::SaveState;

namespace {

SharedInstance<DozoduzService>& sharedDozoduzSlot()
{
  static SharedInstance<DozoduzService> slot;
  return slot;
}

std::size_t hashURL(const std::optional<QString>& url)
{
  if (!url)
    return 0;
  return quarn::detail::hashCombine(1, static_cast<std::size_t>(qHash(*url)));
}

std::size_t hashVersion(GameVersion version)
{
  return std::hash<std::string_view>{}(quarn::rawValue(version));
}

// Whether the loaded save is one of the version's: a Generation III save by its variant, any other save by
// its generation alone (the Generation II family and the Generation IV and V layouts are not compared).
bool belongs(const LoadedSave& loaded, GameVersion version)
{
  switch (kind(loaded)) {
  case LoadedSaveKind::gen3:
    return quarn::variant(version) == std::get<quarn::GBASave>(loaded).variant();
  case LoadedSaveKind::gen1:
    return quarn::generation(version) == 1;
  case LoadedSaveKind::gen2:
    return quarn::generation(version) == 2;
  case LoadedSaveKind::gen4:
    return quarn::generation(version) == 4;
  case LoadedSaveKind::gen5:
    return quarn::generation(version) == 5;
  case LoadedSaveKind::none:
    return false;
  }
  return false;
}

} // namespace

std::size_t DozoduzService::KeyHash::operator()(const SaveStateCacheKey& k) const noexcept
{
  std::size_t seed = hashURL(k.url);
  seed = quarn::detail::hashCombine(seed, std::hash<std::int64_t>{}(k.generation));
  return quarn::detail::hashCombine(seed, hashVersion(k.version));
}

std::size_t DozoduzService::KeyHash::operator()(const CandidateSaveStateCacheKey& k) const noexcept
{
  return quarn::detail::hashCombine((*this)(k.base), std::hash<SignalEvaluator::Candidates>{}(k.candidates));
}

std::size_t DozoduzService::KeyHash::operator()(const DetailCacheKey& k) const noexcept
{
  std::size_t seed = hashURL(k.url);
  seed = quarn::detail::hashCombine(seed, std::hash<std::int64_t>{}(k.generation));
  seed = quarn::detail::hashCombine(seed, hashVersion(k.version));
  seed = quarn::detail::hashCombine(seed, std::hash<std::int64_t>{}(k.speciesKey));
  return quarn::detail::hashCombine(seed, std::hash<std::string>{}(k.formKey));
}

// Lifecycle

DozoduzService& DozoduzService::shared()
{
  return sharedDozoduzSlot().get([] { return std::make_unique<DozoduzService>(); });
}

void DozoduzService::installShared(std::unique_ptr<DozoduzService> service)
{
  sharedDozoduzSlot().install(std::move(service));
}

std::shared_ptr<const quarn::DozoduzStore> DozoduzService::sharedStore()
{
  return shared().store();
}

DozoduzService::DozoduzService()
    : DozoduzService(
          EncyclopediaStoreOpener([] { return std::make_shared<const quarn::DozoduzSQLiteStore>(); }),
          GameDataStoreOpener([] { return std::make_shared<const quarn::SQLiteGameDataStore>(); }))
{
}

DozoduzService::DozoduzService(std::shared_ptr<const quarn::DozoduzStore> store,
                               std::shared_ptr<const quarn::GameDataStore> moveStore)
{
  QUARN_PRECONDITION(store != nullptr, "DozoduzService needs an encyclopedia store");
  adopt(std::move(store), std::move(moveStore));
}

DozoduzService::DozoduzService(const EncyclopediaStoreOpener& openEncyclopedia,
                               const GameDataStoreOpener& openGameData)
{
  try {
    // Held here until both opened, so a failure of the second releases the first.
    std::shared_ptr<const quarn::DozoduzStore> store = openEncyclopedia();
    if (!store)
      return;
    std::shared_ptr<const quarn::GameDataStore> moveStore = openGameData();
    if (!moveStore)
      return;
    adopt(std::move(store), std::move(moveStore));
  } catch (const std::exception& error) {
    loadError_ = QString::fromUtf8(error.what());
  } catch (...) {
    // No description to keep; the stores stay absent.
  }
}

void DozoduzService::adopt(std::shared_ptr<const quarn::DozoduzStore> store,
                           std::shared_ptr<const quarn::GameDataStore> moveStore)
{
  planner_.emplace(store);
  scoreEngine_.emplace(store, std::move(moveStore));
  store_ = std::move(store);
  loadError_.reset();
}

const quarn::MechanicsLibrary& DozoduzService::mechanics()
{
  if (!mechanics_)
    mechanics_.emplace();
  return *mechanics_;
}

// Save states

DozoduzService::SaveStateCacheKey DozoduzService::keyFor(const OpenSave& document, GameVersion version)
{
  return SaveStateCacheKey{document.fileURL(), document.saveGeneration(), version};
}

std::optional<SaveState> DozoduzService::buildState(const OpenSave& document, GameVersion version,
                                                    const SignalEvaluator::Candidates& candidates) const
{
  const LoadedSave& loaded = document.loaded();
  if (!store_ || !belongs(loaded, version))
    return std::nullopt;
  const quarn::DozoduzStore& store = *store_;
  const quarn::GenderRatioLookup genderRatio = [&store, version](std::int64_t speciesKey) {
    const auto entry = store.entry(version, speciesKey, "base");
    return entry ? std::optional<std::int64_t>(entry->genderRatio) : std::nullopt;
  };
  switch (kind(loaded)) {
  case LoadedSaveKind::gen3:
    return SaveState::from(std::get<quarn::GBASave>(loaded), version, store, candidates.storyVars,
                           candidates.gameStats, candidates.trainers, candidates.flags);
  case LoadedSaveKind::gen1:
    return SaveState::from(std::get<quarn::Gen1Save>(loaded), version, [&store](std::int64_t internalIndex) {
      return store.gen1NationalDex(internalIndex);
    });
  case LoadedSaveKind::gen2:
    return SaveState::from(std::get<quarn::Gen2Save>(loaded), version, genderRatio);
  case LoadedSaveKind::gen4:
    return SaveState::from(std::get<quarn::Gen4Save>(loaded), version, genderRatio);
  case LoadedSaveKind::gen5:
    return SaveState::from(std::get<quarn::Gen5Save>(loaded), version);
  case LoadedSaveKind::none:
    break;
  }
  return std::nullopt;
}

std::optional<SaveState> DozoduzService::saveState(const OpenSave& document, GameVersion version)
{
  if (!store_ || !belongs(document.loaded(), version))
    return std::nullopt;
  SaveStateCacheKey key = keyFor(document, version);
  if (saveStateCache_ && saveStateCache_->first == key)
    return saveStateCache_->second;
  std::optional<SaveState> state = buildState(document, version, {});
  if (state)
    saveStateCache_.emplace(std::move(key), *state);
  return state;
}

std::optional<SaveState> DozoduzService::saveState(const OpenSave& document, GameVersion version,
                                                   const SignalEvaluator::Candidates& candidates)
{
  if (!store_ || !belongs(document.loaded(), version))
    return std::nullopt;
  CandidateSaveStateCacheKey key{keyFor(document, version), candidates};
  if (candidateSaveStateCache_ && candidateSaveStateCache_->first == key)
    return candidateSaveStateCache_->second;
  std::optional<SaveState> state = buildState(document, version, candidates);
  if (state)
    candidateSaveStateCache_.emplace(std::move(key), *state);
  return state;
}

// Details

std::optional<TolvDetail> DozoduzService::detail(const OpenSave& document, GameVersion version,
                                                 const TolvSelection& selection,
                                                 const std::function<std::optional<TolvDetail>()>& build)
{
  DetailCacheKey key{document.fileURL(), document.saveGeneration(), version, selection.speciesKey,
                     selection.formKey};
  if (const auto it = detailCache_.find(key); it != detailCache_.end())
    return it->second;
  std::optional<TolvDetail> built = build ? build() : std::nullopt;
  if (!built)
    return std::nullopt;
  if (detailCache_.size() >= detailCacheLimit)
    detailCache_.clear();
  detailCache_.emplace(std::move(key), *built);
  return built;
}

// Per-version questions

bool DozoduzService::hasTrainers(GameVersion version)
{
  if (const auto it = hasTrainersCache_.find(version); it != hasTrainersCache_.end())
    return it->second;
  const bool answer = store_ ? store_->hasTrainers(version) : false;
  hasTrainersCache_.emplace(version, answer);
  return answer;
}

bool DozoduzService::hasEVTraining(GameVersion version)
{
  if (const auto it = hasEVTrainingCache_.find(version); it != hasEVTrainingCache_.end())
    return it->second;
  bool answer = false;
  if (quarn::generation(version) > 2 && store_)
    answer = !store_->locations(version).empty();
  hasEVTrainingCache_.emplace(version, answer);
  return answer;
}

} // namespace ostrel
