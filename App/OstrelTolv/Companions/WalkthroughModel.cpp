#include "OstrelTolv/Companions/WalkthroughModel.h"

#include <algorithm>
#include <tuple>

#include <QTimer>

#include "OstrelTolv/Document/DozoduzProfile.h"
#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Services/DozoduzService.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "OstrelTolv/Services/WalkthroughService.h"
#include "QuarnKit/Gen3/Pk3.h"
#include "QuarnKit/Progress/Gen3Progress.h"

namespace ostrel {

// --- Sources over the application --------------------------------------------------------------------------

DocumentWalkthroughSources::DocumentWalkthroughSources(SaveDocument& document, DozoduzProfile& profile)
    : document_(document), profile_(profile)
{
}

const LoadedSave& DocumentWalkthroughSources::loaded() const
{
  return document_.loaded();
}
std::optional<QString> DocumentWalkthroughSources::fileURL() const
{
  return document_.fileURL();
}
std::int64_t DocumentWalkthroughSources::saveGeneration() const
{
  return document_.saveGeneration();
}
quarn::GameVersion DocumentWalkthroughSources::resolvedVersion() const
{
  return profile_.resolvedVersion(document_);
}
std::optional<quarn::GameVersion> DocumentWalkthroughSources::preferredGame() const
{
  return profile_.preferredGame();
}
void DocumentWalkthroughSources::noteOpened()
{
  profile_.noteOpened(document_);
}
const quarn::WalkthroughStore* DocumentWalkthroughSources::walkthroughStore() const
{
  return WalkthroughService::shared().store();
}
quarn::WalkthroughProgressStore& DocumentWalkthroughSources::progressStore()
{
  return WalkthroughService::shared().progress();
}
quarn::WalkthroughNotesStore& DocumentWalkthroughSources::notesStore()
{
  return WalkthroughService::shared().notes();
}
const quarn::DozoduzStore* DocumentWalkthroughSources::encyclopedia() const
{
  return DozoduzService::shared().store().get();
}
std::optional<quarn::SaveState>
DocumentWalkthroughSources::saveState(quarn::GameVersion version,
                                      const quarn::SignalEvaluator::Candidates& candidates)
{
  return DozoduzService::shared().saveState(document_, version, candidates);
}

const quarn::AcquisitionPlanner* DocumentWalkthroughSources::planner() const
{
  const auto& planner = DozoduzService::shared().planner();
  return planner ? &*planner : nullptr;
}

std::vector<quarn::CatchTarget>
DocumentWalkthroughSources::catchTargets(quarn::GameVersion version, const quarn::SaveState& state,
                                         const std::optional<std::set<std::int64_t>>& frontier) const
{
  const DozoduzService& service = DozoduzService::shared();
  if (!service.store() || !service.scoreEngine())
    return {};
  return quarn::CoachEngine(service.store(), *service.scoreEngine()).catchTargets(version, state, frontier);
}

std::optional<std::string> DocumentWalkthroughSources::speciesName(std::int64_t internalID) const
{
  const auto species = GameDataService::shared().species(internalID);
  return species ? std::optional<std::string>(species->name) : std::nullopt;
}
GameDataService* DocumentWalkthroughSources::gameData() const
{
  return &GameDataService::shared();
}

// --- Spine -------------------------------------------------------------------------------------------------

quarn::SignalEvaluator::Candidates WalkthroughSpine::signalCandidates() const
{
  std::vector<quarn::WalkthroughSignal> all;
  for (const auto& chapter : chapters)
    for (const auto& step : steps(chapter.id)) {
      const auto& list = stepSignals(step.id);
      all.insert(all.end(), list.begin(), list.end());
    }
  return quarn::SignalEvaluator::candidates(all);
}

const std::vector<quarn::WalkthroughStep>& WalkthroughSpine::steps(std::int64_t chapterID) const
{
  static const std::vector<quarn::WalkthroughStep> none;
  const auto it = stepsByChapter.find(chapterID);
  return it == stepsByChapter.end() ? none : it->second;
}

const std::vector<quarn::WalkthroughSignal>& WalkthroughSpine::stepSignals(std::int64_t stepID) const
{
  static const std::vector<quarn::WalkthroughSignal> none;
  const auto it = signalsByStep.find(stepID);
  return it == signalsByStep.end() ? none : it->second;
}

std::vector<std::int64_t> WalkthroughSpine::badgeOrder() const
{
  std::vector<std::int64_t> order;
  for (const auto& chapter : chapters)
    for (const auto& step : steps(chapter.id))
      for (const auto& signal : stepSignals(step.id))
        if (signal.kind == quarn::WalkthroughSignal::Kind::badge &&
            std::find(order.begin(), order.end(), signal.value) == order.end())
          order.push_back(signal.value);
  return order;
}

std::set<std::int64_t> WalkthroughSpine::frontier(std::int64_t badgeCount, bool postgame) const
{
  // The places of the story read in order, up to the step that wins the next badge; with every badge, the
  // whole story, and after the credits the postgame too.
  std::set<std::int64_t> places;
  const std::vector<std::int64_t> order = badgeOrder();
  const bool badgeAhead = badgeCount >= 0 && static_cast<std::size_t>(badgeCount) < order.size();
  const std::int64_t nextBadge = badgeAhead ? order[static_cast<std::size_t>(badgeCount)] : 0;
  for (const auto& chapter : chapters) {
    if (chapter.kind == "optional" || chapter.kind == "glitch" || (chapter.kind == "postgame" && !postgame))
      continue;
    for (const auto& step : steps(chapter.id)) {
      if (step.locationID)
        places.insert(*step.locationID);
      for (const QString& part : QString::fromStdString(step.routeLine).split(QStringLiteral("\u2192"))) {
        const auto place = placeIDs.find(part.trimmed().toStdString());
        if (place != placeIDs.end())
          places.insert(place->second);
      }
      if (!badgeAhead)
        continue;
      for (const auto& signal : stepSignals(step.id))
        if (signal.kind == quarn::WalkthroughSignal::Kind::badge && signal.value == nextBadge)
          return places;
    }
  }
  return places;
}

QString ChapterKind::label(const std::string& kind)
{
  if (kind == "gym")
    return QStringLiteral("Gym");
  if (kind == "team")
    return QStringLiteral("Team");
  if (kind == "optional")
    return QStringLiteral("Optional");
  if (kind == "postgame")
    return QStringLiteral("Postgame");
  if (kind == "glitch")
    return QStringLiteral("Glitches");
  return QStringLiteral("Story");
}

QString ChapterKind::glyph(const std::string& kind)
{
  if (kind == "gym")
    return QStringLiteral("rosette");
  if (kind == "team")
    return QStringLiteral("shield.lefthalf.filled");
  if (kind == "optional")
    return QStringLiteral("sparkle");
  if (kind == "postgame")
    return QStringLiteral("crown.fill");
  if (kind == "glitch")
    return QStringLiteral("exclamationmark.triangle.fill");
  return QStringLiteral("book.closed.fill");
}

// --- Model -------------------------------------------------------------------------------------------------

WalkthroughModel::WalkthroughModel(WalkthroughSources& sources, QObject* parent)
    : QObject(parent), sources_(sources)
{
}

WalkthroughModel::WalkthroughModel(std::unique_ptr<WalkthroughSources> sources, QObject* parent)
    : QObject(parent), ownedSources_(std::move(sources)), sources_(*ownedSources_)
{
}

WalkthroughModel* WalkthroughModel::forDocument(SaveDocument& document, DozoduzProfile& profile,
                                                QObject* parent)
{
  auto* model = new WalkthroughModel(std::make_unique<DocumentWalkthroughSources>(document, profile), parent);
  const auto queue = [model] { model->scheduleRefresh(); };
  connect(&document, &SaveDocument::loadedChanged, model, queue);
  connect(&document, &SaveDocument::saveGenerationChanged, model, queue);
  connect(&document, &SaveDocument::fileURLChanged, model, queue);
  connect(&profile, &DozoduzProfile::preferredGameChanged, model, queue);
  model->scheduleRefresh();
  return model;
}

WalkthroughModel::ContextKey WalkthroughModel::contextKey() const
{
  return ContextKey{version(), sources_.fileURL(), progressRevision_, sources_.saveGeneration(),
                    notesRevision_};
}

WalkthroughModel::DetailKey WalkthroughModel::detailKey() const
{
  return DetailKey{version(), selectedStepID_};
}

void WalkthroughModel::scheduleRefresh()
{
  if (refreshQueued_)
    return;
  refreshQueued_ = true;
  QTimer::singleShot(0, this, [this] {
    if (refreshQueued_ && !away_)
      refresh();
  });
}

void WalkthroughModel::refresh()
{
  refreshQueued_ = false;
  reloadStale();
  emit changed();
}

void WalkthroughModel::reloadStale()
{
  const quarn::GameVersion current = version();
  if (spineKey_ != current) {
    spineKey_ = current;
    reloadSpine();
  }
  if (loadedContextKey_ != contextKey())
    reloadContext();
  if (loadedDetailKey_ != detailKey())
    reloadDetail();
}

void WalkthroughModel::setAway(bool away)
{
  away_ = away;
  if (!away_ && refreshQueued_)
    refresh();
}

void WalkthroughModel::showDefaultState()
{
  // What the views last drew; when the reset leaves all of it as it was, they need not draw again.
  const auto shown = [this] {
    return std::tuple{lens_,           searchText_,       searchExpanded_, filterIncomplete_,
                      filterMissables_, selectedChapterID_, selectedStepID_, spineLoads_,
                      contextLoads_,    detailLoads_};
  };
  const auto before = shown();
  away_ = false;
  refreshQueued_ = false;
  lens_.reset();
  searchText_.clear();
  searchExpanded_ = false;
  filterIncomplete_ = false;
  filterMissables_ = false;
  selectedChapterID_.reset();
  selectedStepID_.reset();
  if (spineKey_ != version()) {
    // A spine loaded anew resolves the selection over itself alone first, as in a new model.
    saveState_.reset();
    manualTicks_.clear();
  } else {
    // Otherwise the context catches up with the save, then the selection is resolved as over the first loads.
    if (loadedContextKey_ != contextKey())
      reloadContext();
    resolveAsNew();
  }
  reloadStale();
  if (shown() != before)
    emit changed();
}

void WalkthroughModel::resolveAsNew()
{
  selectedChapterID_.reset();
  selectedStepID_.reset();
  didResolveWithSave_ = false;
  if (!spine_)
    return;
  StepGrader loaded = std::move(grader_);
  grader_ = makeGrader(std::nullopt, {});
  resolveSelection(false);
  grader_ = std::move(loaded);
  resolveSelection(true);
}

void WalkthroughModel::reloadSpine()
{
  const quarn::WalkthroughStore* store = sources_.walkthroughStore();
  if (store == nullptr)
    return;
  ++spineLoads_;
  const quarn::GameVersion v = version();
  WalkthroughSpine spine;
  spine.chapters = store->chapters(v);
  if (const quarn::DozoduzStore* encyclopedia = sources_.encyclopedia())
    for (const quarn::TolvLocation& location : encyclopedia->locations(v))
      spine.placeIDs.emplace(location.name, location.locationID);
  for (const auto& chapter : spine.chapters) {
    auto steps = store->steps(v, chapter.id);
    for (const auto& step : steps)
      spine.signalsByStep[step.id] = store->stepSignals(v, step.id);
    spine.stepsByChapter[chapter.id] = std::move(steps);
  }
  spine_ = std::move(spine);
  didResolveWithSave_ = false;
  if (selectedChapterID_) {
    const bool exists = std::any_of(spine_->chapters.begin(), spine_->chapters.end(),
                                    [&](const auto& c) { return c.id == *selectedChapterID_; });
    if (!exists)
      selectedChapterID_.reset();
  }
  rebuildGrader();
  resolveSelection(false);
  reloadContext();
}

void WalkthroughModel::reloadContext()
{
  ++contextLoads_;
  loadedContextKey_ = contextKey();
  const quarn::GameVersion v = version();

  quarn::SignalEvaluator::Candidates candidates =
      spine_ ? spine_->signalCandidates() : quarn::SignalEvaluator::Candidates{};
  if (const quarn::DozoduzStore* encyclopedia = sources_.encyclopedia()) {
    const auto trainers = encyclopedia->trainerIDs(v);
    candidates.trainers.insert(candidates.trainers.end(), trainers.begin(), trainers.end());
  }
  saveState_ = sources_.saveState(v, candidates);

  const auto identity = saveIdentity();
  manualTicks_ = identity ? sources_.progressStore().ticks(*identity, v) : std::vector<quarn::ManualTick>{};
  notesByKey_.clear();
  if (identity)
    for (auto& note : sources_.notesStore().notes(*identity, v))
      notesByKey_.try_emplace(note.stepKey, std::move(note));

  rebuildGrader();
  sources_.noteOpened();

  milestones_.reset();
  if (saveState_) {
    std::visit(
        [&](const auto& save) {
          if constexpr (!std::is_same_v<std::decay_t<decltype(save)>, std::monostate>)
            milestones_ = WalkthroughMilestones::build(save, *saveState_, v);
        },
        sources_.loaded());
  }
  currentLocationID_ = resolveCurrentLocation();
  resolveSelection(true);
  rebuildCoach();
}

void WalkthroughModel::reloadDetail()
{
  ++detailLoads_;
  loadedDetailKey_ = detailKey();
  detail_.reset();
  const quarn::WalkthroughStore* store = sources_.walkthroughStore();
  if (store == nullptr || !selectedStepID_ || !spine_)
    return;
  const quarn::WalkthroughStep* found = findStep(*selectedStepID_);
  if (found == nullptr)
    return;
  const quarn::GameVersion v = version();

  WalkthroughStepDetail detail;
  detail.step = *found;
  if (found->locationID) {
    const std::int64_t location = *found->locationID;
    const quarn::DozoduzStore* encyclopedia = sources_.encyclopedia();
    if (encyclopedia != nullptr) {
      for (const auto& place : encyclopedia->locations(v))
        if (place.locationID == location) {
          detail.locationName = place.name;
          break;
        }
      detail.encounters = encyclopedia->encountersAtLocation(v, location);
    }
    detail.battleTeams = resolveBattleTeams(*found);
    if (encyclopedia != nullptr) {
      detail.locatedItems = encyclopedia->itemFindsAtLocation(v, location);
      detail.routeTrainers = encyclopedia->trainersAtLocation(v, location);
    }
  } else {
    detail.battleTeams = resolveBattleTeams(*found);
  }
  if (const auto* save = std::get_if<quarn::GBASave>(&sources_.loaded()))
    for (const quarn::Pk3& pokemon : save->party()) {
      const auto decoded = pokemon.decoded();
      if (decoded.isEgg || decoded.species == 0)
        continue;
      detail.partyLevels.push_back(pokemon.level());
    }
  detail.requirements = store->requirements(v, *selectedStepID_);
  detail.rewards = store->rewards(v, *selectedStepID_);
  detail_ = std::move(detail);
}

const quarn::WalkthroughStep* WalkthroughModel::findStep(std::int64_t stepID) const
{
  if (!spine_)
    return nullptr;
  for (const auto& chapter : spine_->chapters)
    for (const auto& step : spine_->steps(chapter.id))
      if (step.id == stepID)
        return &step;
  return nullptr;
}

// --- Grader ------------------------------------------------------------------------------------------------

std::vector<std::pair<quarn::WalkthroughStep, std::vector<quarn::WalkthroughSignal>>>
WalkthroughModel::orderedSpineSteps() const
{
  std::vector<std::pair<quarn::WalkthroughStep, std::vector<quarn::WalkthroughSignal>>> ordered;
  if (!spine_)
    return ordered;
  for (const auto& chapter : spine_->chapters)
    for (const auto& step : spine_->steps(chapter.id))
      ordered.emplace_back(step, spine_->stepSignals(step.id));
  return ordered;
}

std::optional<quarn::SaveIdentity> WalkthroughModel::saveIdentity() const
{
  return std::visit(
      [](const auto& save) -> std::optional<quarn::SaveIdentity> {
        if constexpr (std::is_same_v<std::decay_t<decltype(save)>, std::monostate>)
          return std::nullopt;
        else
          return quarn::SaveIdentity(save);
      },
      sources_.loaded());
}

std::optional<std::int64_t> WalkthroughModel::currentPlayTimeMinutes() const
{
  return std::visit(
      [](const auto& save) -> std::optional<std::int64_t> {
        using Save = std::decay_t<decltype(save)>;
        if constexpr (std::is_same_v<Save, std::monostate>)
          return std::nullopt;
        else if constexpr (std::is_same_v<Save, quarn::GBASave>)
          return save.playTimeHours() * 60 + save.playTimeMinutes();
        else {
          const auto time = save.playTime();
          return time.hours * 60 + time.minutes;
        }
      },
      sources_.loaded());
}

void WalkthroughModel::rebuildGrader()
{
  grader_ = makeGrader(saveState_, manualTicks_);
}

StepGrader WalkthroughModel::makeGrader(const std::optional<quarn::SaveState>& saveState,
                                        const std::vector<quarn::ManualTick>& ticks) const
{
  StepGrader grader;
  grader.saveState = saveState;
  for (const auto& tick : ticks) {
    grader.tickedKeys.insert(tick.stepKey);
    grader.ticksByKey.try_emplace(tick.stepKey, tick);
  }
  grader.currentPlayTimeMinutes = currentPlayTimeMinutes();
  std::vector<quarn::WalkthroughProgress::Item> items;
  for (auto& [step, stepSignals] : orderedSpineSteps())
    items.push_back({step.id, step.key, step.missable, std::move(stepSignals)});
  grader.progress = quarn::WalkthroughProgress(items, saveState, grader.tickedKeys);
  return grader;
}

bool WalkthroughModel::isUnresolved() const
{
  return std::holds_alternative<std::monostate>(sources_.loaded()) && !sources_.preferredGame();
}

bool WalkthroughModel::isComplete(std::int64_t stepID) const
{
  return grader_.progress.isCompleteForProgress(stepID);
}

// --- Simple state ------------------------------------------------------------------------------------------

void WalkthroughModel::clearTickError()
{
  tickError_.reset();
  emit changed();
}

void WalkthroughModel::clearNoteError()
{
  noteError_.reset();
  emit changed();
}

void WalkthroughModel::setSearchText(const QString& text)
{
  searchText_ = text;
  emit changed();
}

void WalkthroughModel::setSearchExpanded(bool expanded)
{
  searchExpanded_ = expanded;
  emit changed();
}

void WalkthroughModel::setFilterIncomplete(bool on)
{
  filterIncomplete_ = on;
  emit changed();
}

void WalkthroughModel::setFilterMissables(bool on)
{
  filterMissables_ = on;
  emit changed();
}

void WalkthroughModel::selectStep(std::optional<std::int64_t> stepID)
{
  selectedStepID_ = stepID;
  scheduleRefresh();
  emit changed();
}

} // namespace ostrel
