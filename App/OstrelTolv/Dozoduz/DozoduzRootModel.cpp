#include "OstrelTolv/Dozoduz/DozoduzRootModel.h"

#include <algorithm>
#include <variant>

#include "OstrelTolv/Document/DozoduzProfile.h"
#include "OstrelTolv/Dozoduz/TolvDetailBuilder.h"
#include "OstrelTolv/Platform/SettingsKeys.h"
#include "OstrelTolv/Platform/UserDefaults.h"
#include "OstrelTolv/Services/DozoduzService.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "QuarnKit/Gen4/Gen4Save.h"
#include "QuarnKit/Gen5/Gen5Save.h"

namespace ostrel {

using quarn::GameVersion;
using quarn::TolvListItem;

DozoduzRootModel::DozoduzRootModel(SaveDocument& document, DozoduzService& service, DozoduzProfile& profile,
                                   GameDataService& data, UserDefaults& defaults, QObject* parent)
    : QObject(parent), document_(document), service_(service), profile_(profile), data_(data),
      defaults_(defaults)
{
  connect(&document_, &SaveDocument::loadedChanged, this, &DozoduzRootModel::scheduleSettle);
  connect(&document_, &SaveDocument::fileURLChanged, this, &DozoduzRootModel::scheduleSettle);
  connect(&profile_, &DozoduzProfile::preferredGameChanged, this, &DozoduzRootModel::scheduleSettle);
  scheduleSettle();
}

DozoduzRootModel::DozoduzRootModel(SaveDocument& document, QObject* parent)
    : DozoduzRootModel(document, DozoduzService::shared(), DozoduzProfile::shared(),
                       GameDataService::shared(), UserDefaults::standard(), parent)
{
}

bool DozoduzRootModel::persistedLegalityStrict(const UserDefaults& defaults)
{
  return defaults.boolValue(SettingsKeys::defaultLegalityStrict)
      .value_or(SettingsKeys::defaultLegalityStrictDefault);
}

bool DozoduzRootModel::persistedLegalityStrict()
{
  return persistedLegalityStrict(UserDefaults::standard());
}

bool DozoduzRootModel::legalityStrict() const
{
  return persistedLegalityStrict(defaults_);
}

// State

void DozoduzRootModel::setSelection(std::optional<TolvSelection> selection)
{
  if (selection == selection_)
    return;
  selection_ = std::move(selection);
  scheduleSettle();
  emit selectionChanged();
}

void DozoduzRootModel::setSearch(const QString& search)
{
  if (search == controls_.search)
    return;
  controls_.search = search;
  scheduleSettle();
  emit controlsChanged();
}

void DozoduzRootModel::setFilter(TolvFilter filter)
{
  if (filter == controls_.filter)
    return;
  controls_.filter = filter;
  scheduleSettle();
  emit controlsChanged();
}

void DozoduzRootModel::setTypeFilter(std::optional<quarn::MoveType> type)
{
  if (type == controls_.typeFilter)
    return;
  controls_.typeFilter = type;
  scheduleSettle();
  emit controlsChanged();
}

void DozoduzRootModel::setSort(TolvSort sort)
{
  if (sort == controls_.sort)
    return;
  controls_.sort = sort;
  scheduleSettle();
  emit controlsChanged();
}

void DozoduzRootModel::setAcqTab(TolvAcqTab tab)
{
  if (tab == acqTab_)
    return;
  acqTab_ = tab;
  emit displayOptionsChanged();
}

void DozoduzRootModel::setShiny(bool shiny)
{
  if (shiny == shiny_)
    return;
  shiny_ = shiny;
  emit displayOptionsChanged();
}

void DozoduzRootModel::setBrowserShiny(bool shiny)
{
  if (shiny == browserShiny_)
    return;
  browserShiny_ = shiny;
  emit displayOptionsChanged();
}

void DozoduzRootModel::showDefaultState()
{
  const SpeciesListPipeline::Controls fresh;
  setSearch(fresh.search);
  setFilter(fresh.filter);
  setTypeFilter(fresh.typeFilter);
  applyDefaultDexSort();
  setAcqTab(TolvAcqTab::path);
  setShiny(false);
  setBrowserShiny(false);
  if (allItems_.empty())
    setSelection(std::nullopt);
  else
    setSelection(TolvSelection{allItems_.front().speciesKey, allItems_.front().formKey});
}

void DozoduzRootModel::setJumpTarget(std::optional<std::int64_t> speciesKey)
{
  if (speciesKey == jumpTarget_)
    return;
  jumpTarget_ = speciesKey;
  emit jumpTargetChanged();
  if (jumpTarget_) {
    jumpPending_ = true;
    scheduleSettle();
  }
}

bool DozoduzRootModel::hasStore() const
{
  return service_.store() != nullptr;
}

bool DozoduzRootModel::isUnresolved() const
{
  return kind(document_.loaded()) == LoadedSaveKind::none && !profile_.preferredGame();
}

GameVersion DozoduzRootModel::resolvedVersion() const
{
  return profile_.resolvedVersion(document_);
}

DozoduzRootModel::ContextKey DozoduzRootModel::contextKey() const
{
  return ContextKey{resolvedVersion(), document_.fileURL(), saveRevision_, selection_,
                    document_.saveGeneration()};
}

// Species list

std::vector<TolvListItem> DozoduzRootModel::dedupedItems() const
{
  return SpeciesListPipeline::deduped(allItems_);
}

std::vector<TolvListItem> DozoduzRootModel::filteredItems() const
{
  return SpeciesListPipeline::filteredItems(allItems_, controls_, saveState_);
}

std::vector<std::int64_t> DozoduzRootModel::filteredSpeciesKeys() const
{
  return SpeciesListPipeline::speciesKeys(filteredItems());
}

std::vector<TolvListItem> DozoduzRootModel::selectedForms() const
{
  return SpeciesListPipeline::selectedForms(allItems_, selection_);
}

std::optional<QString> DozoduzRootModel::regionalScopeHint() const
{
  return SpeciesListPipeline::regionalScopeHint(controls_.sort, saveState_.has_value(), resolvedVersion(),
                                                document_.loaded());
}

// Reloads

// A setter queues the settle before it signals: a view's refresh queued by the signal then runs after the
// settle and builds once, from the settled state.
void DozoduzRootModel::scheduleSettle()
{
  settleQueue_.schedule(this, [this] { settle(); });
}

void DozoduzRootModel::settle()
{
  settleQueue_.done();
  // Each pass may move another key (a reload resets the filter, a reconcile moves the selection); a few
  // passes always reach a state where none moves.
  for (int pass = 0; pass < 8; ++pass) {
    bool moved = false;
    const std::optional<QString> url = document_.fileURL();
    if (!lastFileURL_ || *lastFileURL_ != url) {
      lastFileURL_ = url;
      applyDefaultDexSort();
      moved = true;
    }
    const GameVersion version = resolvedVersion();
    if (listVersion_ != version || jumpPending_) {
      listVersion_ = version;
      jumpPending_ = false;
      reloadList();
      moved = true;
    }
    const std::vector<std::int64_t> keys = filteredSpeciesKeys();
    if (!lastKeys_) {
      lastKeys_ = keys;
    } else if (*lastKeys_ != keys) {
      lastKeys_ = keys;
      reconcileSelection(keys);
      moved = true;
    }
    const ContextKey key = contextKey();
    if (lastContextKey_ != key) {
      lastContextKey_ = key;
      reloadContext();
      moved = true;
    }
    if (!moved)
      break;
  }
  settleQueue_.done();
}

void DozoduzRootModel::reloadList()
{
  if (!service_.store())
    return;
  const GameVersion version = resolvedVersion();
  allItems_ = service_.store()->speciesList(version);
  availableTypes_.clear();
  for (const quarn::MoveType type : quarn::allMoveTypes) {
    const bool occurs = std::any_of(allItems_.begin(), allItems_.end(), [type](const TolvListItem& item) {
      return std::find(item.types.begin(), item.types.end(), type) != item.types.end();
    });
    if (occurs)
      availableTypes_.push_back(type);
  }
  if (controls_.typeFilter && std::find(availableTypes_.begin(), availableTypes_.end(),
                                        *controls_.typeFilter) == availableTypes_.end())
    controls_.typeFilter.reset();
  profile_.noteOpened(document_);
  emit listChanged();
  emit controlsChanged();

  if (jumpTarget_) {
    const std::int64_t target = *jumpTarget_;
    jumpTarget_.reset();
    emit jumpTargetChanged();
    if (const auto item = findSpeciesItem(target)) {
      controls_.search.clear();
      controls_.typeFilter.reset();
      controls_.filter = TolvFilter::all;
      if (controls_.sort == TolvSort::regional && !item->regionalDexNum)
        controls_.sort = TolvSort::national;
      emit controlsChanged();
      setSelection(TolvSelection{target, item->formKey});
      return;
    }
  }
  if (selection_) {
    const bool listed = std::any_of(allItems_.begin(), allItems_.end(), [this](const TolvListItem& item) {
      return item.speciesKey == selection_->speciesKey && item.formKey == selection_->formKey;
    });
    if (listed)
      return;
  }
  if (allItems_.empty())
    setSelection(std::nullopt);
  else
    setSelection(TolvSelection{allItems_.front().speciesKey, allItems_.front().formKey});
}

void DozoduzRootModel::reloadContext()
{
  const GameVersion version = resolvedVersion();
  saveState_ = service_.saveState(document_, version);
  if (!saveState_ && controls_.filter != TolvFilter::all) {
    controls_.filter = TolvFilter::all;
    emit controlsChanged();
  }
  detail_ = loadDetail(saveState_);
  createPreflight_ = buildCreatePreflight(detail_);
  loadRefusal_.reset();
  if (createPreflight_) {
    routeMarkers_ = createPreflight_->markers;
  } else if (!detail_) {
    routeMarkers_.clear();
  } else if (const auto entry = poolEntry(detail_->entry.internalID)) {
    routeMarkers_ = entry->markers;
  } else {
    routeMarkers_.clear();
  }
  emit contextChanged();
}

void DozoduzRootModel::reconcileSelection(const std::vector<std::int64_t>& keys)
{
  if (selection_ && std::find(keys.begin(), keys.end(), selection_->speciesKey) != keys.end())
    return;
  const std::vector<TolvListItem> rows = filteredItems();
  if (rows.empty())
    setSelection(std::nullopt);
  else
    setSelection(TolvSelection{rows.front().speciesKey, rows.front().formKey});
}

void DozoduzRootModel::applyDefaultDexSort()
{
  bool national = false;
  const LoadedSave& loaded = document_.loaded();
  if (const auto* gen3 = std::get_if<quarn::GBASave>(&loaded))
    national = gen3->nationalDexUnlocked();
  else if (const auto* gen4 = std::get_if<quarn::Gen4Save>(&loaded))
    national = gen4->hasNationalDex();
  else if (const auto* gen5 = std::get_if<quarn::Gen5Save>(&loaded))
    national = gen5->hasNationalDex();
  setSort(national ? TolvSort::national : TolvSort::regional);
}

std::optional<TolvListItem> DozoduzRootModel::findSpeciesItem(std::int64_t speciesKey) const
{
  const TolvListItem* first = nullptr;
  for (const TolvListItem& item : allItems_) {
    if (item.speciesKey != speciesKey)
      continue;
    if (item.formKey == "base")
      return item;
    if (!first)
      first = &item;
  }
  if (first)
    return *first;
  return std::nullopt;
}

void DozoduzRootModel::selectSpecies(std::int64_t speciesKey)
{
  if (selection_ && selection_->speciesKey == speciesKey)
    return;
  if (const auto item = findSpeciesItem(speciesKey))
    setSelection(TolvSelection{speciesKey, item->formKey});
}

void DozoduzRootModel::selectForm(const std::string& formKey)
{
  if (!selection_ || selection_->formKey == formKey)
    return;
  setSelection(TolvSelection{selection_->speciesKey, formKey});
}

// Detail

std::optional<TolvDetail> DozoduzRootModel::loadDetail(const std::optional<quarn::SaveState>& saveState)
{
  if (!selection_)
    return std::nullopt;
  const TolvSelection selection = *selection_;
  return service_.detail(document_, resolvedVersion(), selection,
                         [&] { return buildDetail(selection, saveState); });
}

std::optional<TolvDetail>
DozoduzRootModel::buildDetail(const TolvSelection& selection,
                              const std::optional<quarn::SaveState>& saveState) const
{
  return TolvDetailBuilder::build(service_.store().get(), service_.planner() ? &*service_.planner() : nullptr,
                                  service_.scoreEngine() ? &*service_.scoreEngine() : nullptr,
                                  resolvedVersion(), selection, saveState);
}

// Shared by the writes

const quarn::GBASave* DozoduzRootModel::gen3Save() const
{
  return std::get_if<quarn::GBASave>(&document_.loaded());
}

const quarn::GBASave* DozoduzRootModel::matchingSave() const
{
  const quarn::GBASave* save = gen3Save();
  const auto family = quarn::variant(resolvedVersion());
  if (!save || quarn::generation(resolvedVersion()) != 3 || !family || *family != save->variant())
    return nullptr;
  return save;
}

bool DozoduzRootModel::place(const quarn::Pk3::Template& recordTemplate, const quarn::BaseStats& baseStats,
                             std::int64_t growth)
{
  const auto destination = firstFreeDestination();
  if (!destination)
    return false;
  if (!document_.addPokemon(recordTemplate, baseStats, growth, *destination))
    return false;
  bumpRevision();
  return true;
}

void DozoduzRootModel::bumpRevision()
{
  ++saveRevision_;
  scheduleSettle();
  emit saveRevisionChanged();
}

} // namespace ostrel
