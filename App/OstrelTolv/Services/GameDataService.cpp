/*
 * Answers lookups of species, moves, items, species pools and legality, usually by trying a cache,
 * then the store or rules engine, then filling the cache. The store comes in through adopt(),
 * which sets it, its SQLite view and the rules engine together; without a store, lookups fall back
 * to empty results, placeholder texts or built-in defaults. Opening may start on a pool thread
 * before the service exists, and the service built from it blocks until that ends. A legality
 * warm-up may also run on the pool; reports and species pools wait for it before using the rules
 * engine.
 */
#include "OstrelTolv/Services/GameDataService.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "OstrelTolv/Platform/AppResources.h"
#include "OstrelTolv/Platform/PoolTask.h"
#include "OstrelTolv/Platform/SharedInstance.h"
#include "OstrelTolv/Services/DozoduzService.h"
#include "QuarnKit/Core/HashRange.h"
#include "QuarnKit/Core/Precondition.h"
#include "QuarnKit/Dozoduz/DozoduzStore.h"
#include "QuarnKit/GameData/SQLiteGameDataStore.h"
#include "QuarnKit/Legality/Gen3ProvenanceResolver.h"

namespace ostrel {

using quarn::GameVariant;
using quarn::GameVersion;
using quarn::MoveInfo;
using quarn::SpeciesInfo;

namespace {

// The slot is a function-local static, so it is constructed on the first call, whatever the order
// in which other static objects are initialised.
SharedInstance<GameDataService>& sharedGameDataSlot()
{
  static SharedInstance<GameDataService> slot;
  return slot;
}

QString fromStd(const std::string& text)
{
  return QString::fromStdString(text);
}

// Builds the fallback text for an ID without a name: prefix "Move #" and id 467 give "Move #467".
QString numbered(const char* prefix, std::int64_t id)
{
  return QLatin1String(prefix) + QString::number(id);
}

// The application resource `Sprites/<folder>/<n>.png`, when the file exists.
std::optional<QUrl> spriteResource(const char* folder, std::int64_t number)
{
  // Folder "regular" and number 25 give "Sprites/regular/25.png". An empty path from AppResources
  // means there is no such resource, and the caller gets nothing instead of a broken URL.
  const QString relative = QStringLiteral("Sprites/%1/%2.png").arg(QLatin1String(folder)).arg(number);
  const QString path = AppResources::path(relative);
  if (path.isEmpty())
    return std::nullopt;
  return QUrl::fromLocalFile(path);
}

} // namespace

// The hashes combine the same fields that the defaulted operator== compares, so equal keys hash
// equally. A field added to a key is compared automatically, but affects the hash only when it is
// added here too.
std::size_t GameDataService::KeyHash::operator()(const SpeciesVersionKey& k) const noexcept
{
  return quarn::detail::hashFields(k.speciesID, quarn::rawValue(k.version));
}

std::size_t GameDataService::KeyHash::operator()(const SpeciesVariantKey& k) const noexcept
{
  return quarn::detail::hashFields(k.speciesID, quarn::rawValue(k.variant));
}

std::size_t GameDataService::KeyHash::operator()(const SpeciesPoolKey& k) const noexcept
{
  return quarn::detail::hashFields(k.context, k.mode);
}

std::size_t GameDataService::KeyHash::operator()(const SpeciesEntryKey& k) const noexcept
{
  return quarn::detail::hashFields(k.speciesID, k.context);
}

// Lifecycle

// Legality warm-ups: the one under way, and the store opened ahead of the shared instance.

struct GameDataService::WarmUp {
  // None for the one started for the save read ahead, whose version the pool resolves.
  std::optional<quarn::GameVersion> version;
  // Released once when the warm-up is over and acquired at most once, by awaitLegalityWarmUp().
  PoolSignal done;
};

// State shared by the opening task, the warm-up function with its copies, and the service made
// over the store. It is held by shared_ptr because any of them may be the last to need it.
struct GameDataService::OpenedAhead {
  // Raised once the store has opened or failed to; what it wrote is read only after.
  PoolSignal opened;
  std::shared_ptr<const quarn::GameDataStore> store;
  // Set when the opener threw, in which case `store` stays null. The exception is carried from the
  // pool thread to the thread that constructs the service.
  std::exception_ptr failure;
  // Exists from the start, so the service can take it over and wait on it even if the warm-up
  // function has not been called yet.
  std::shared_ptr<WarmUp> warmUp = std::make_shared<WarmUp>();
};

namespace {

// Ends a warm-up when its last holder goes, whether or not it ran.
class WarmUpEnd {
public:
  explicit WarmUpEnd(PoolSignal& done) : done_(done) {}
  // A copy would release the signal a second time, so holders share one object through a
  // shared_ptr instead.
  WarmUpEnd(const WarmUpEnd&) = delete;
  WarmUpEnd& operator=(const WarmUpEnd&) = delete;
  ~WarmUpEnd() { done_.release(); }

private:
  // Only a reference: whoever holds the WarmUpEnd must also keep the WarmUp alive. The lambdas in
  // openAhead() do so by capturing `ahead` beside `end`.
  PoolSignal& done_;
};

// The store opened ahead of the shared instance, until it is made.
std::shared_ptr<GameDataService::OpenedAhead>& sharedAhead()
{
  static std::shared_ptr<GameDataService::OpenedAhead> slot;
  return slot;
}

} // namespace

// Starts the opening at once and hands back two things: the shared state for the service's
// constructor, and a function that may queue the legality reading. The two are tied by
// `ahead->warmUp`, which the service waits on and which ends when the last copy of the function
// and its queued task are gone.
std::pair<std::shared_ptr<GameDataService::OpenedAhead>, GameDataService::LegalityWarmUp>
GameDataService::openAhead(StoreOpener open)
{
  auto ahead = std::make_shared<OpenedAhead>();
  PoolTask::start([ahead, open = std::move(open)] {
    try {
      ahead->store = open();
    } catch (...) {
      // Thrown again where the service is made, as if it opened the store itself.
      ahead->failure = std::current_exception();
    }
    // Reached after success and failure alike, since the catch takes every exception. Without it
    // the service's constructor would wait forever after a failed opening.
    ahead->opened.release();
  });
  // From here on `end` is held by the warm-up function, its copies and any task it queues. A
  // caller that keeps a copy for long also holds up the first report or species pool of the
  // service, which waits for `done`.
  auto end = std::make_shared<WarmUpEnd>(ahead->warmUp->done);
  LegalityWarmUp warmUp = [ahead, end](std::optional<quarn::GameVersion> version) {
    // Returning here does not end the warm-up by itself; that happens when the function's last
    // copy is destroyed.
    if (!version || quarn::generation(*version) != 3)
      return;
    // Ahead of the decoding of art queued meanwhile: the first frame waits for these tables first.
    PoolTask::startFirst([ahead, end, version = *version] {
      // Taking the signal and putting it straight back lets the other waiter through as well: both
      // this task and the service's constructor wait for the same single release.
      ahead->opened.acquire();
      ahead->opened.release();
      // The cast also gives null for a null store, so a failed opening ends here without a
      // separate check of `failure`.
      if (!dynamic_cast<const quarn::SQLiteGameDataStore*>(ahead->store.get()))
        return;
      try {
        quarn::Gen3ProvenanceResolver::shared(ahead->store)->warmUp(version);
      } catch (const std::exception&) {
        // The reports read what they need themselves, and say what fails.
      }
    });
  };
  return {std::move(ahead), std::move(warmUp)};
}

// Delegates to the opener constructor with an opener that waits for the pool's result. Rethrowing
// the stored exception inside it lets that constructor's catch blocks fill loadError_ as for a
// direct opening. Capturing `ahead` by reference is enough because the opener is called before the
// delegated constructor returns.
GameDataService::GameDataService(const std::shared_ptr<OpenedAhead>& ahead)
    : GameDataService(StoreOpener([&ahead] {
        ahead->opened.acquire();
        ahead->opened.release();
        if (ahead->failure)
          std::rethrow_exception(ahead->failure);
        return ahead->store;
      }))
{
  // Assigned after the delegated constructor, even when the opening failed. The first report or
  // species pool then waits for the reading that was started before this service existed.
  legalityWarmUp_ = ahead->warmUp;
}

// Does nothing if the shared instance exists or an earlier call's store is still waiting to be
// taken, so at most one store is held ahead. The returned function is then an empty one, which the
// caller can call or drop as usual.
GameDataService::LegalityWarmUp GameDataService::openSharedAhead()
{
  if (sharedGameDataSlot().exists() || sharedAhead())
    return [](std::optional<quarn::GameVersion>) {};
  auto [ahead, warmUp] = openAhead([] { return std::make_shared<const quarn::SQLiteGameDataStore>(); });
  sharedAhead() = std::move(ahead);
  return warmUp;
}

GameDataService& GameDataService::shared()
{
  return sharedGameDataSlot().get([] {
    // Empties the slot while taking its content, so the state opened ahead is used for one service
    // only and is not kept alive by the slot afterwards.
    const auto ahead = std::exchange(sharedAhead(), nullptr);
    auto service = ahead ? std::make_unique<GameDataService>(ahead) : std::make_unique<GameDataService>();
    // Later versions' item names come from the encyclopedia service's store, opened when first needed.
    service->setEncyclopediaStoreProvider(&DozoduzService::sharedStore);
    return service;
  });
}

void GameDataService::installShared(std::unique_ptr<GameDataService> service)
{
  sharedGameDataSlot().install(std::move(service));
}

GameDataService::GameDataService()
    : GameDataService(StoreOpener([] { return std::make_shared<const quarn::SQLiteGameDataStore>(); }))
{
}

GameDataService::GameDataService(std::shared_ptr<const quarn::GameDataStore> store)
{
  QUARN_PRECONDITION(store != nullptr, "GameDataService needs a store");
  adopt(std::move(store));
}

// An opener that returns null leaves the service without a store and with no loadError_, so the
// absence of an error text does not prove that a store is there.
GameDataService::GameDataService(const StoreOpener& open)
{
  try {
    if (auto store = open())
      adopt(std::move(store));
  } catch (const std::exception& error) {
    loadError_ = QString::fromUtf8(error.what());
  } catch (...) {
    // No description to keep; the diagnostics report says "unknown error".
  }
}

// Called from the constructors only, so the store does not change during the service's life and
// cached answers cannot go stale through a switch of stores.
void GameDataService::adopt(std::shared_ptr<const quarn::GameDataStore> store)
{
  store_ = std::move(store);
  // Borrowed from store_, which keeps the object alive. It is null for any other kind of store,
  // and the queries that only SQLite offers test it first.
  sqlite_ = dynamic_cast<const quarn::SQLiteGameDataStore*>(store_.get());
  rules_.emplace(store_);
  loadError_.reset();
}

void GameDataService::setEncyclopediaStoreProvider(EncyclopediaStoreProvider provider)
{
  encyclopediaStore_ = std::move(provider);
}

// Species and names

std::optional<SpeciesInfo> GameDataService::species(std::int64_t internalID)
{
  // Only species that were found are kept. An unknown ID asks the store again on each call.
  if (const auto it = speciesCache_.find(internalID); it != speciesCache_.end())
    return it->second;
  if (!store_)
    return std::nullopt;
  auto found = store_->species(internalID);
  if (found)
    speciesCache_.emplace(internalID, *found);
  return found;
}

std::optional<SpeciesInfo> GameDataService::species(std::int64_t internalID, GameVersion version)
{
  // Kept apart from speciesCache_, because the same ID can have different stats in another
  // version.
  const SpeciesVersionKey key{internalID, version};
  if (const auto it = versionSpeciesCache_.find(key); it != versionSpeciesCache_.end())
    return it->second;
  if (!store_)
    return std::nullopt;
  auto found = store_->species(internalID, version);
  if (found)
    versionSpeciesCache_.emplace(key, *found);
  return found;
}

QString GameDataService::speciesName(std::int64_t internalID)
{
  if (internalID == 0)
    return QStringLiteral("—");
  if (const auto info = species(internalID))
    return fromStd(info->name);
  return numbered("#", internalID);
}

std::int64_t GameDataService::growthRate(std::int64_t internalID)
{
  if (const auto it = growthRateCache_.find(internalID); it != growthRateCache_.end())
    return it->second;
  // The result is cached even when it is the 0 used without a store. That is sound because a
  // service that starts without a store never gets one later.
  const std::int64_t rate = store_ ? store_->growthRate(internalID) : 0;
  growthRateCache_.emplace(internalID, rate);
  return rate;
}

std::vector<SpeciesInfo> GameDataService::allSpecies(GameVariant variant)
{
  if (const auto it = allSpeciesCache_.find(variant); it != allSpeciesCache_.end())
    return it->second;
  if (!store_)
    return {};
  std::vector<SpeciesInfo> list;
  for (auto& info : store_->allSpecies(variant))
    if (info.internalID != 0 && info.nationalDex > 0)
      list.push_back(std::move(info));
  // National number comes first and internal ID breaks ties: (dex 5, ID 9), (dex 2, ID 7), (dex 5,
  // ID 4) become 7, 4, 9.
  std::stable_sort(list.begin(), list.end(), [](const SpeciesInfo& a, const SpeciesInfo& b) {
    if (a.nationalDex != b.nationalDex)
      return a.nationalDex < b.nationalDex;
    return a.internalID < b.internalID;
  });
  // Seeds the lookup by ID so that later species() calls need no query. A row already cached for
  // an ID is replaced by the one from this list.
  for (const auto& info : list)
    speciesCache_.insert_or_assign(info.internalID, info);
  allSpeciesCache_.emplace(variant, list);
  return list;
}

std::vector<SpeciesInfo> GameDataService::availableSpecies(GameVariant variant)
{
  if (const auto it = availableSpeciesCache_.find(variant); it != availableSpeciesCache_.end())
    return it->second;
  // An empty list is cached as well, so a service without a rules engine answers from the cache
  // from the second call on.
  auto list = rules_ ? rules_->availableSpecies(variant) : std::vector<SpeciesInfo>{};
  availableSpeciesCache_.emplace(variant, list);
  return list;
}

// Moves

std::optional<MoveInfo> GameDataService::move(std::int64_t id)
{
  if (id == 0)
    return std::nullopt;
  if (const auto it = moveCache_.find(id); it != moveCache_.end())
    return it->second;
  if (!store_)
    return std::nullopt;
  auto found = store_->move(id);
  if (found)
    moveCache_.emplace(id, *found);
  return found;
}

QString GameDataService::moveName(std::int64_t id)
{
  if (id == 0)
    return QStringLiteral("—");
  if (const auto info = move(id))
    return fromStd(info->name);
  return numbered("Move #", id);
}

std::vector<MoveInfo> GameDataService::allMoves()
{
  if (allMovesCache_)
    return *allMovesCache_;
  // Without the SQLite store the list is empty, and that empty list is remembered. The per-version
  // lists built from this one are then empty too.
  std::vector<MoveInfo> list = sqlite_ ? sqlite_->allMoves() : std::vector<MoveInfo>{};
  for (const auto& info : list)
    moveCache_.insert_or_assign(info.id, info);
  allMovesCache_ = list;
  return list;
}

std::optional<MoveInfo> GameDataService::gen4Move(std::int64_t id)
{
  if (id == 0)
    return std::nullopt;
  if (const auto it = gen4MoveCache_.find(id); it != gen4MoveCache_.end())
    return it->second;
  if (!store_)
    return std::nullopt;
  auto found = store_->gen4Move(id);
  if (found)
    gen4MoveCache_.emplace(id, *found);
  return found;
}

std::optional<MoveInfo> GameDataService::gen5Move(std::int64_t id)
{
  if (id == 0)
    return std::nullopt;
  if (const auto it = gen5MoveCache_.find(id); it != gen5MoveCache_.end())
    return it->second;
  if (!store_)
    return std::nullopt;
  auto found = store_->gen5Move(id);
  if (found)
    gen5MoveCache_.emplace(id, *found);
  return found;
}

std::optional<MoveInfo> GameDataService::gen4Move(std::int64_t id, GameVersion version)
{
  if (id == 0)
    return std::nullopt;
  // Creates the version's inner map when it is missing. allMoves(version) fills the same map for
  // Generation IV, so listing a version's moves first saves the single lookups.
  auto& versionMap = gen4MoveVersionCache_[version];
  if (const auto it = versionMap.find(id); it != versionMap.end())
    return it->second;
  if (!store_)
    return std::nullopt;
  // Only the SQLite store knows the versions' accuracy overrides; another store gives its plain row.
  auto found = sqlite_ ? sqlite_->gen4Move(id, version) : store_->gen4Move(id);
  if (found)
    versionMap.emplace(id, *found);
  return found;
}

std::optional<MoveInfo> GameDataService::move(std::int64_t id, GameVersion version)
{
  if (id == 0)
    return std::nullopt;
  switch (quarn::generation(version)) {
  case 5:
    if (auto found = gen5Move(id))
      return found;
    return move(id);
  case 1:
  case 2:
    if (!store_)
      return std::nullopt;
    return store_->move(id, version);
  case 4:
    if (auto found = gen4Move(id, version))
      return found;
    return move(id);
  default:
    return move(id);
  }
}

QString GameDataService::moveName(std::int64_t id, GameVersion version)
{
  if (id == 0)
    return QStringLiteral("—");
  const int gen = quarn::generation(version);
  std::optional<MoveInfo> later;
  if (gen == 4)
    later = gen4Move(id);
  else if (gen == 5)
    later = gen5Move(id);
  if (later)
    return fromStd(later->name);
  if (const auto info = move(id))
    return fromStd(info->name);
  return numbered("Move #", id);
}

std::vector<MoveInfo> GameDataService::allMoves(GameVersion version)
{
  const int gen = quarn::generation(version);
  if (gen == 3)
    return allMoves();
  // Generation III has returned already, because allMoves() keeps its own cache; the map holds
  // lists of the other generations only.
  if (const auto it = versionAllMovesCache_.find(version); it != versionAllMovesCache_.end())
    return it->second;
  std::vector<MoveInfo> list;
  switch (gen) {
  case 4:
    list = sqlite_ ? sqlite_->allGen4Moves(version) : allMoves();
    for (const auto& info : list)
      gen4MoveVersionCache_[version].insert_or_assign(info.id, info);
    break;
  case 5:
    list = sqlite_ ? sqlite_->allGen5Moves() : allMoves();
    // Generation V rows are cached by ID alone, as the query takes no version; its versions
    // therefore share these entries.
    for (const auto& info : list)
      gen5MoveCache_.insert_or_assign(info.id, info);
    break;
  default:
    // Generations I and II: the moves the generation has, with its stats, in the Generation III list's
    // name order.
    if (store_)
      for (const auto& base : allMoves()) {
        // Whether the generation has the move is decided by its own row, gen1Move or gen2Move;
        // only then is the versioned lookup asked for the stats. A move missing from either answer
        // is left out.
        const bool known =
            gen == 1 ? store_->gen1Move(base.id).has_value() : store_->gen2Move(base.id).has_value();
        if (known)
          if (auto info = store_->move(base.id, version))
            list.push_back(std::move(*info));
      }
    // Sorted by the names in the versioned rows. The sort is stable, so moves with equal names
    // keep the order of the base list.
    std::stable_sort(list.begin(), list.end(),
                     [](const MoveInfo& a, const MoveInfo& b) { return a.name < b.name; });
    break;
  }
  versionAllMovesCache_.emplace(version, list);
  return list;
}

std::vector<MoveInfo> GameDataService::legalMoves(std::int64_t speciesInternalID, GameVersion version)
{
  const SpeciesVersionKey key{speciesInternalID, version};
  if (const auto it = legalVersionMoveCache_.find(key); it != legalVersionMoveCache_.end())
    return it->second;
  // Keyed by species and version together. An empty result, including the one given without a
  // rules engine, is remembered like any other.
  auto list = rules_ ? rules_->legalMoves(speciesInternalID, version) : std::vector<MoveInfo>{};
  legalVersionMoveCache_.emplace(key, list);
  return list;
}

// Items and balls

QString GameDataService::itemName(std::int64_t id)
{
  if (id == 0)
    return QStringLiteral("None");
  if (store_)
    if (const auto name = store_->itemName(id))
      return fromStd(*name);
  return numbered("Item #", id);
}

QString GameDataService::itemName(std::int64_t id, GameVersion version)
{
  if (id == 0)
    return QStringLiteral("None");
  // Generation I has its own item numbers: its names come from the encyclopedia's Generation I table.
  if (quarn::generation(version) == 3)
    return itemName(id);

  // The whole name table of a version is built on the first request and then used for each ID. It
  // is stored even when there is no encyclopedia, so the provider must be set before a version's
  // first lookup: setting it later does not refresh a table already built.
  auto names = versionedItemNames_.find(version);
  if (names == versionedItemNames_.end()) {
    std::unordered_map<std::int64_t, QString> built;
    const auto encyclopedia = encyclopediaStore_ ? encyclopediaStore_() : nullptr;
    if (encyclopedia)
      for (const auto& item : encyclopedia->searchableItems(version))
        built.try_emplace(item.id, fromStd(item.name)); // the first name of an ID wins
    names = versionedItemNames_.emplace(version, std::move(built)).first;
  }
  if (const auto it = names->second.find(id); it != names->second.end())
    return it->second;
  return numbered("Item #", id);
}

std::vector<std::int64_t> GameDataService::availableItemIDs(GameVariant variant)
{
  if (const auto it = availableItemsCache_.find(variant); it != availableItemsCache_.end())
    return it->second;
  auto list = rules_ ? rules_->data().availableItemIDs(variant) : std::vector<std::int64_t>{};
  availableItemsCache_.emplace(variant, list);
  return list;
}

std::vector<std::int64_t> GameDataService::availableBallIDs() const
{
  // The engine's list is the same fixed one; it needs no store.
  return quarn::RulesEngine::availableBallIDs();
}

// Legality

void GameDataService::warmUpLegality(quarn::GameVersion version)
{
  // rules_ is tested along with sqlite_ because the resolver handed to the task comes from the
  // rules engine.
  if (!sqlite_ || !rules_ || quarn::generation(version) != 3)
    return;
  // One under way for the version serves, as does the one for the save read ahead: the save opened.
  if (legalityWarmUp_ && (!legalityWarmUp_->version || legalityWarmUp_->version == version))
    return;
  // A warm-up for another version is waited for before the new one starts, so this call can block.
  // The field has room for one job, and replacing it unwaited would let readers run beside the
  // older task.
  awaitLegalityWarmUp();
  auto job = std::make_shared<WarmUp>();
  job->version = version;
  legalityWarmUp_ = job;
  // The task captures the job, the resolver and the version, not `this`, so it touches none of the
  // service's unguarded members.
  PoolTask::start([job, resolver = rules_->provenanceResolver(), version] {
    resolver->warmUp(version);
    job->done.release();
  });
}

void GameDataService::awaitLegalityWarmUp()
{
  // Clearing the field while taking the job makes the wait happen once. The signal is released a
  // single time, so a second acquire on the same job would block forever; later calls find null
  // and return at once.
  if (const auto job = std::exchange(legalityWarmUp_, nullptr))
    job->done.acquire();
}

std::optional<quarn::LegalityReport> GameDataService::legality(const quarn::DecodedPk3& pokemon,
                                                               const quarn::GBASave& save,
                                                               quarn::GameVersion version)
{
  if (!rules_)
    return std::nullopt;
  // Waits so that the report does not read the shared tables while the pool is still reading them.
  // The report itself is not cached here, unlike the species pools.
  awaitLegalityWarmUp();
  return rules_->legality(pokemon, save, version);
}

// Species pools, suggested sets and type charts

std::vector<quarn::SpeciesPoolPolicy::Entry>
GameDataService::speciesPool(const quarn::SpeciesPoolContext& context, quarn::SpeciesPoolPolicy::Mode mode)
{
  const SpeciesPoolKey key{context, mode};
  if (const auto it = speciesPoolCache_.find(key); it != speciesPoolCache_.end())
    return it->second;
  std::vector<quarn::SpeciesPoolPolicy::Entry> entries;
  // A cache hit above returns without waiting; only a pool that has to be computed waits for the
  // warm-up.
  awaitLegalityWarmUp();
  if (rules_)
    entries = rules_->speciesPool().entries(context, mode);
  speciesPoolCache_.emplace(key, entries);
  // The pool's rows also feed species() by internal ID, replacing whatever was cached for those
  // species.
  for (const auto& entry : entries)
    speciesCache_.insert_or_assign(entry.species.internalID, entry.species);
  return entries;
}

std::map<std::int64_t, SpeciesRowProvenance>
GameDataService::speciesRowProvenance(const quarn::SpeciesPoolContext& context,
                                      quarn::SpeciesPoolPolicy::Mode mode)
{
  const SpeciesPoolKey key{context, mode};
  if (const auto it = speciesRowProvenanceCache_.find(key); it != speciesRowProvenanceCache_.end())
    return it->second;
  std::map<std::int64_t, SpeciesRowProvenance> rows;
  // Goes through speciesPool(), which does any waiting for the warm-up and caches the entries
  // under the same key. Entries for which make() gives nothing are skipped, so the map can be
  // smaller than the pool.
  for (const auto& entry : speciesPool(context, mode))
    if (auto row = SpeciesRowProvenance::make(entry))
      rows.insert_or_assign(entry.species.internalID, std::move(*row));
  speciesRowProvenanceCache_.emplace(key, rows);
  return rows;
}

std::optional<quarn::SpeciesPoolPolicy::Entry>
GameDataService::speciesPoolEntry(std::int64_t speciesInternalID, const quarn::SpeciesPoolContext& context)
{
  const SpeciesEntryKey key{speciesInternalID, context};
  // The cached value is itself an optional, so a hit may return "no entry". That differs from a
  // missing key and saves asking again for species that have none.
  if (const auto it = speciesPoolEntryCache_.find(key); it != speciesPoolEntryCache_.end())
    return it->second;
  std::optional<quarn::SpeciesPoolPolicy::Entry> entry;
  awaitLegalityWarmUp();
  if (rules_) {
    const quarn::SpeciesPoolPolicy policy = rules_->speciesPool();
    // A row with national number 0 is treated like an unknown species, and the entry stays empty.
    if (auto row = policy.data().species(speciesInternalID); row && row->nationalDex >= 1) {
      auto provenance = policy.resolver().provenance(speciesInternalID, context.version);
      // The markers are worked out from the provenance, so this has to come before the next
      // statement moves the provenance into the entry.
      auto markers = policy.markers(provenance, context);
      entry = quarn::SpeciesPoolPolicy::Entry{std::move(*row), std::move(provenance), std::move(markers)};
    }
  }
  speciesPoolEntryCache_.emplace(key, entry);
  return entry;
}

std::vector<quarn::CompetitiveSet> GameDataService::suggestedSets(std::int64_t speciesInternalID,
                                                                  GameVariant variant)
{
  const SpeciesVariantKey key{speciesInternalID, variant};
  if (const auto it = suggestedSetCache_.find(key); it != suggestedSetCache_.end())
    return it->second;
  auto list = rules_ ? rules_->data().competitiveSets(speciesInternalID, variant)
                     : std::vector<quarn::CompetitiveSet>{};
  suggestedSetCache_.emplace(key, list);
  return list;
}

quarn::ResolvedTypeChart GameDataService::typeChart(GameVersion version)
{
  const int gen = quarn::generation(version);
  // Keyed by generation, not version, so versions of one generation share a chart. Without a
  // store, the Generation III chart is cached under whatever generation was asked for.
  if (const auto it = typeChartCache_.find(gen); it != typeChartCache_.end())
    return it->second;
  quarn::ResolvedTypeChart chart = store_ ? store_->resolvedTypeChart(gen) : quarn::ResolvedTypeChart::gen3();
  typeChartCache_.emplace(gen, chart);
  return chart;
}

// Sprites

std::optional<QUrl> GameDataService::spriteURL(std::int64_t nationalDex, bool shiny)
{
  if (nationalDex < 1)
    return std::nullopt;
  return spriteResource(shiny ? "shiny" : "regular", nationalDex);
}

std::optional<QUrl> GameDataService::itemSpriteURL(std::int64_t itemID) const
{
  // Item IDs are never negative; a negative one has no file either.
  if (itemID < 1)
    return std::nullopt;
  return spriteResource("items", itemID);
}

std::optional<QUrl> GameDataService::itemSpriteURL(std::int64_t itemID, GameVersion version) const
{
  const int generation = quarn::generation(version);
  if (generation == 3)
    return itemSpriteURL(itemID);
  if (itemID < 1)
    return std::nullopt;
  // The string is a named local because spriteResource() takes a plain pointer, which must stay
  // valid during the call. Generation 4 and item 17 lead to "Sprites/items-gen4/17.png".
  const std::string folder = "items-gen" + std::to_string(generation);
  return spriteResource(folder.c_str(), itemID);
}

} // namespace ostrel
