/*
 * Decides which chapter and step are selected and how the chapters are grouped, filtered and
 * stepped through. Chapters are sorted into phases by kind, the selected chapter determines the
 * phase, and that phase's chapters form the range that navigateChapter() moves in. Selection lives
 * in selectedChapterID_ and selectedStepID_; methods that change it then either refresh at once or
 * schedule a refresh and emit changed(), except resolveSelection(), which leaves that to its
 * caller. Completion comes from the grader, so the landing step and the current chapter follow the
 * player's progress.
 */
#include <algorithm>

#include "OstrelTolv/Companions/WalkthroughModel.h"
#include "QuarnKit/Gen3/GBASave.h"
#include "QuarnKit/Progress/Gen3Progress.h"

namespace ostrel {

namespace {

// This order sets both the sequence of the summaries and the order in which phases are searched.
constexpr WalkPhase phaseOrder[] = {WalkPhase::start, WalkPhase::main, WalkPhase::postgame};

bool holds(const std::vector<quarn::WalkthroughChapter>& chapters, std::int64_t id)
{
  return std::any_of(chapters.begin(), chapters.end(), [id](const auto& c) { return c.id == id; });
}

} // namespace

bool WalkthroughFilterLogic::matchesSearch(const QString& query, const quarn::WalkthroughStep& step,
                                           const std::string& chapterTitle)
{
  // Query and text are both brought to composed form, so an accented letter typed as one code
  // point matches the same letter stored as a base plus a combining mark.
  const QString q = query.trimmed().toLower().normalized(QString::NormalizationForm_C);
  if (q.isEmpty())
    return true;
  const auto contains = [&q](const std::string& text) {
    return QString::fromStdString(text).toLower().normalized(QString::NormalizationForm_C).contains(q);
  };
  return contains(step.title) || contains(step.body) || contains(chapterTitle);
}

std::map<WalkPhase, std::vector<quarn::WalkthroughChapter>> WalkthroughModel::chaptersByPhase() const
{
  std::map<WalkPhase, std::vector<quarn::WalkthroughChapter>> phases;
  if (!spine_)
    return phases;
  // Indexing creates an empty entry for each phase, so with a spine all three keys exist even if
  // no chapter falls into them.
  for (WalkPhase phase : phaseOrder)
    phases[phase];
  // From the first gym on, chapters other than postgame ones belong to main. Kinds story, gym,
  // story, postgame, story land in start, main, main, postgame, main.
  bool gymSeen = false;
  for (const auto& chapter : spine_->chapters) {
    if (chapter.kind == "postgame")
      phases[WalkPhase::postgame].push_back(chapter);
    else if (chapter.kind == "gym" || gymSeen) {
      phases[WalkPhase::main].push_back(chapter);
      gymSeen = true;
    } else
      phases[WalkPhase::start].push_back(chapter);
  }
  // With no gym chapter, all but the postgame chapters were put in start; the swap moves them to
  // main and leaves start empty.
  if (phases[WalkPhase::main].empty())
    std::swap(phases[WalkPhase::main], phases[WalkPhase::start]);
  return phases;
}

std::vector<PhaseSummary> WalkthroughModel::phaseSummaries() const
{
  auto phases = chaptersByPhase();
  std::vector<PhaseSummary> summaries;
  for (WalkPhase phase : phaseOrder) {
    PhaseSummary summary;
    summary.phase = phase;
    // Without a spine the map is empty and indexing yields no chapters, so three zero summaries
    // result and the spine_ dereference below is not reached.
    summary.chapters = phases[phase];
    for (const auto& chapter : summary.chapters) {
      const auto& steps = spine_->steps(chapter.id);
      const auto done =
          std::count_if(steps.begin(), steps.end(), [&](const auto& s) { return isComplete(s.id); });
      summary.stepsTotal += static_cast<int>(steps.size());
      summary.stepsDone += static_cast<int>(done);
      // A chapter without steps is not counted as done, although 0 of 0 would match.
      if (!steps.empty() && done == static_cast<std::ptrdiff_t>(steps.size()))
        ++summary.chaptersDone;
    }
    summaries.push_back(std::move(summary));
  }
  return summaries;
}

WalkPhase WalkthroughModel::selectedPhase() const
{
  const auto chapter = selectedChapter();
  if (!chapter)
    return WalkPhase::main;
  auto phases = chaptersByPhase();
  for (WalkPhase phase : phaseOrder)
    if (holds(phases[phase], chapter->id))
      return phase;
  return WalkPhase::main;
}

std::vector<quarn::WalkthroughChapter> WalkthroughModel::scrubberChapters() const
{
  auto phases = chaptersByPhase();
  const auto it = phases.find(selectedPhase());
  return it == phases.end() ? std::vector<quarn::WalkthroughChapter>{} : it->second;
}

std::optional<std::int64_t> WalkthroughModel::currentChapterID() const
{
  if (!spine_)
    return std::nullopt;
  // The chapter of the next objective wins. When there is no objective, or the spine does not hold
  // it, the last chapter stands in.
  if (const auto next = grader_.progress.nextObjectiveStepID())
    for (const auto& chapter : spine_->chapters)
      for (const auto& step : spine_->steps(chapter.id))
        if (step.id == *next)
          return chapter.id;
  if (spine_->chapters.empty())
    return std::nullopt;
  return spine_->chapters.back().id;
}

std::optional<std::int64_t> WalkthroughModel::playerChapterID() const
{
  if (!currentLocationID_ || !spine_)
    return std::nullopt;
  // When several chapters have a step at this location, the first in spine order is taken.
  for (const auto& chapter : spine_->chapters)
    for (const auto& step : spine_->steps(chapter.id))
      if (step.locationID == currentLocationID_)
        return chapter.id;
  return std::nullopt;
}

std::optional<quarn::WalkthroughChapter> WalkthroughModel::selectedChapter() const
{
  if (!spine_ || !selectedChapterID_)
    return std::nullopt;
  for (const auto& chapter : spine_->chapters)
    if (chapter.id == *selectedChapterID_)
      return chapter;
  return std::nullopt;
}

std::vector<quarn::WalkthroughStep>
WalkthroughModel::filteredSteps(const quarn::WalkthroughChapter& chapter) const
{
  std::vector<quarn::WalkthroughStep> kept;
  if (!spine_)
    return kept;
  for (const auto& step : spine_->steps(chapter.id)) {
    if (filterIncomplete_ && isComplete(step.id))
      continue;
    if (filterMissables_ && !step.missable)
      continue;
    // The filters add up: a step must pass all of them. A search term found in the chapter title
    // matches each of its steps, leaving the other two filters to decide.
    if (!WalkthroughFilterLogic::matchesSearch(searchText_, step, chapter.title))
      continue;
    kept.push_back(step);
  }
  return kept;
}

bool WalkthroughModel::searchActive() const
{
  return !searchText_.trimmed().isEmpty();
}

// Picks the first incomplete step, or the first step when all are complete, so it is empty only
// for an empty list.
std::optional<std::int64_t>
WalkthroughModel::landingStepID(const std::vector<quarn::WalkthroughStep>& steps) const
{
  if (steps.empty())
    return std::nullopt;
  for (const auto& step : steps)
    if (!isComplete(step.id))
      return step.id;
  return steps.front().id;
}

void WalkthroughModel::selectChapter(std::optional<std::int64_t> chapterID)
{
  selectedChapterID_ = chapterID;
  if (chapterID && spine_)
    selectedStepID_ = landingStepID(spine_->steps(*chapterID));
  // The landing step's detail is loaded now, so the views redraw once, with it.
  refresh();
}

void WalkthroughModel::selectPhase(WalkPhase phase)
{
  auto phases = chaptersByPhase();
  const auto& chapters = phases[phase];
  if (chapters.empty())
    return;
  // The lens is dropped only once the phase is known to have chapters; choosing an empty phase
  // changes nothing.
  lens_.reset();
  const auto current = currentChapterID();
  // The player's current chapter is preferred if it lies in this phase; otherwise the phase opens
  // at its first chapter.
  if (current && holds(chapters, *current)) {
    selectedChapterID_ = current;
    selectedStepID_ = landingStepID(spine_->steps(*current));
    scheduleRefresh();
    emit changed();
  } else {
    selectChapter(chapters.front().id);
  }
}

void WalkthroughModel::toggleLens(WalkLens lens)
{
  if (lens_ == lens) {
    lens_.reset();
    emit changed();
    return;
  }
  lens_ = lens;
  // The lens change is announced before any move, because the paths below may return without
  // touching the selection.
  emit changed();
  if (lens != WalkLens::gyms || !spine_)
    return;
  std::vector<quarn::WalkthroughChapter> gyms;
  for (const auto& chapter : spine_->chapters)
    if (chapter.kind == "gym")
      gyms.push_back(chapter);
  // A gym chapter that is already selected stays selected, even if it is complete.
  if (gyms.empty() || (selectedChapterID_ && holds(gyms, *selectedChapterID_)))
    return;
  // Goes to the first gym with an incomplete step; if there is none, the last gym is chosen after
  // the loop.
  for (const auto& chapter : gyms) {
    const auto& steps = spine_->steps(chapter.id);
    if (std::any_of(steps.begin(), steps.end(), [&](const auto& s) { return !isComplete(s.id); })) {
      selectChapter(chapter.id);
      return;
    }
  }
  selectChapter(gyms.back().id);
}

void WalkthroughModel::selectSearchResult(std::int64_t chapterID, std::int64_t stepID)
{
  // The search is cleared so that it cannot hide the chosen step from filteredSteps(); the
  // incomplete and missable filters stay on.
  searchText_.clear();
  searchExpanded_ = false;
  selectedChapterID_ = chapterID;
  selectedStepID_ = stepID;
  scheduleRefresh();
  emit changed();
}

void WalkthroughModel::navigateChapter(int delta)
{
  if (!selectedChapterID_)
    return;
  // Only the chapters of the selected phase are in range, so stepping stops at the phase's edge
  // instead of crossing into the next one.
  const auto chapters = scrubberChapters();
  const auto it = std::find_if(chapters.begin(), chapters.end(),
                               [this](const auto& c) { return c.id == *selectedChapterID_; });
  if (it == chapters.end())
    return;
  // The sum is signed so that stepping back from index 0 gives -1 and is caught by the range
  // check.
  const auto target = (it - chapters.begin()) + delta;
  if (target < 0 || target >= static_cast<std::ptrdiff_t>(chapters.size()))
    return;
  selectChapter(chapters[static_cast<std::size_t>(target)].id);
}

void WalkthroughModel::navigateStep(int delta)
{
  const auto chapter = selectedChapter();
  if (!chapter)
    return;
  const auto steps = filteredSteps(*chapter);
  if (steps.empty())
    return;
  const std::int64_t start = selectedStepID_.value_or(steps.front().id);
  const auto it = std::find_if(steps.begin(), steps.end(), [start](const auto& s) { return s.id == start; });
  // If the selected step has been filtered out, the first visible step is taken whatever delta is.
  // With nothing selected, the search starts at the first step, so a delta of 1 leads to the
  // second.
  std::int64_t next = steps.front().id;
  if (it != steps.end()) {
    const auto target = (it - steps.begin()) + delta;
    if (target < 0 || target >= static_cast<std::ptrdiff_t>(steps.size()))
      return;
    next = steps[static_cast<std::size_t>(target)].id;
  }
  // A key press loads the step's detail at once, so the views redraw once, with it.
  selectedStepID_ = next;
  refresh();
}

void WalkthroughModel::resolveSelection(bool withSave)
{
  if (!spine_ || spine_->chapters.empty())
    return;
  // A valid selection is kept, except on the first call with a save, which moves to the player's
  // current chapter once. After that didResolveWithSave_ is set, and later refreshes leave the
  // user's choice alone.
  const bool keep = selectedChapterID_ && holds(spine_->chapters, *selectedChapterID_) &&
                    (!withSave || didResolveWithSave_);
  if (!keep) {
    selectedChapterID_ = currentChapterID().value_or(spine_->chapters.front().id);
    if (withSave)
      didResolveWithSave_ = true;
  }
  // The chapter ID is certain to be set here: it was either kept or just assigned. The step is
  // checked against this chapter, so one left over from another chapter is replaced by the landing
  // step.
  const auto& steps = spine_->steps(*selectedChapterID_);
  const bool stepExists = selectedStepID_ && std::any_of(steps.begin(), steps.end(), [this](const auto& s) {
                            return s.id == *selectedStepID_;
                          });
  if (!stepExists)
    selectedStepID_ = landingStepID(steps);
}

std::optional<std::int64_t> WalkthroughModel::resolveCurrentLocation() const
{
  // Only a loaded GBASave can give a location; for anything else get_if returns null and the
  // location stays unknown.
  const auto* save = std::get_if<quarn::GBASave>(&sources_.loaded());
  if (save == nullptr)
    return std::nullopt;
  const auto map = quarn::Gen3Progress::currentMap(*save);
  if (!map)
    return std::nullopt;
  const quarn::WalkthroughStore* store = sources_.walkthroughStore();
  if (store == nullptr)
    return std::nullopt;
  return store->mapLocation(version(), map->group, map->num);
}

} // namespace ostrel
