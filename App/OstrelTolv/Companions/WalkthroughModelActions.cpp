/*
 * Carries out the edits a player makes in the walkthrough companion and derives the coach summary,
 * the checklist text and the battle teams from the same state. An edit goes to its store first;
 * once the write succeeds, a revision counter rises, a refresh is scheduled and changed() is
 * emitted, while a thrown error becomes a message and leaves the revision alone. The derived
 * results read spine_, grader_ and the encyclopedia and come back empty when their source is
 * absent. rebuildCoach() relies on saveState_, spine_ and grader_ being up to date when it runs.
 */
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>

#include "OstrelTolv/Companions/WalkthroughModel.h"
#include "OstrelTolv/Services/GameDataService.h"

namespace ostrel {

namespace {

// QString does the folding because the text is UTF-8: lowering it byte by byte would miss letters
// outside ASCII.
std::string lowered(const std::string& text)
{
  return QString::fromStdString(text).toLower().toStdString();
}

} // namespace

void WalkthroughModel::toggleManual(const quarn::WalkthroughStep& step)
{
  const auto identity = saveIdentity();
  if (!identity)
    return;
  const auto minutes = currentPlayTimeMinutes();
  if (!minutes)
    return;
  // The new value is the opposite of what grader_ holds, not of what the store holds. A second
  // call before grader_ takes in the first write asks for the same value again.
  const bool ticked = !grader_.tickedKeys.contains(step.key);
  try {
    sources_.progressStore().setTicked(step.key, ticked, *identity, version(), *minutes,
                                       quarn::referenceDateSeconds(std::chrono::system_clock::now()));
  } catch (const std::exception& error) {
    tickError_ = QStringLiteral("Couldn’t record that step: ") + QString::fromUtf8(error.what());
    emit changed();
    return;
  }
  ++progressRevision_;
  scheduleRefresh();
  emit changed();
}

void WalkthroughModel::toggleManualIfAllowed()
{
  // A chapter comes back only when spine_ is set, which makes the spine_ dereference below valid.
  const auto chapter = selectedChapter();
  if (!chapter || !selectedStepID_)
    return;
  // The lookup runs on the filtered steps, so a selected step hidden by a filter or the search
  // cannot be ticked.
  const auto steps = filteredSteps(*chapter);
  const auto it =
      std::find_if(steps.begin(), steps.end(), [this](const auto& s) { return s.id == *selectedStepID_; });
  if (it == steps.end())
    return;
  // Steps graded from the save are not ticked by hand.
  if (!spine_->stepSignals(it->id).empty())
    return;
  if (std::holds_alternative<std::monostate>(sources_.loaded()))
    return;
  toggleManual(*it);
}

// Unlike a tick, a note needs no play time, so it can be stored when currentPlayTimeMinutes() has
// no value.
void WalkthroughModel::saveNote(const std::string& stepKey, const std::string& text)
{
  const auto identity = saveIdentity();
  if (!identity)
    return;
  try {
    sources_.notesStore().setNote(stepKey, text, *identity, version(),
                                  quarn::referenceDateSeconds(std::chrono::system_clock::now()));
  } catch (const std::exception& error) {
    noteError_ = QStringLiteral("Couldn’t save that note: ") + QString::fromUtf8(error.what());
    emit changed();
    return;
  }
  ++notesRevision_;
  scheduleRefresh();
  emit changed();
}

std::optional<std::string> WalkthroughModel::remainingChecklist() const
{
  if (!spine_)
    return std::nullopt;
  return WalkChecklistExport::markdown(*spine_, version(), grader_);
}

std::optional<WalkthroughNextObjective> WalkthroughModel::nextObjective() const
{
  if (!spine_)
    return std::nullopt;
  const auto next = grader_.progress.nextObjectiveStepID();
  if (!next)
    return std::nullopt;
  // The grader supplies only an id, so the titles are looked up in the spine; an id the spine does
  // not hold gives no objective.
  for (const auto& chapter : spine_->chapters)
    for (const auto& step : spine_->steps(chapter.id))
      if (step.id == *next)
        return WalkthroughNextObjective{chapter.title, step.title};
  return std::nullopt;
}

// Merges targets by location, then ranks locations by best grade and, on a tie, by number of
// species. Taking grades as numbers, location 5 with grades 2 and 3 and location 7 with a single 3
// both have best grade 3, so 5 comes first with two species.
std::vector<MissedRoute> MissedRoute::group(const std::vector<quarn::CatchTarget>& targets)
{
  std::vector<MissedRoute> routes;
  for (const auto& target : targets) {
    auto it = std::find_if(routes.begin(), routes.end(),
                           [&target](const MissedRoute& r) { return r.locationID == target.locationID; });
    if (it == routes.end()) {
      routes.push_back({target.locationID, target.locationName, {}, target.grade});
      // push_back may reallocate and invalidate the iterator, so it is taken again from the
      // vector.
      it = routes.end() - 1;
    }
    it->species.push_back(target.speciesKey);
    it->bestGrade = std::max(it->bestGrade, target.grade);
  }
  // The stable sort leaves routes equal in grade and species count in the order their locations
  // first appeared in targets.
  std::stable_sort(routes.begin(), routes.end(), [](const MissedRoute& a, const MissedRoute& b) {
    if (a.bestGrade != b.bestGrade)
      return a.bestGrade > b.bestGrade;
    return a.species.size() > b.species.size();
  });
  return routes;
}

void WalkthroughModel::rebuildCoach()
{
  // Clearing comes before the checks, so an early return leaves no summary from a previous save.
  coach_.reset();
  missedRoutes_.clear();
  if (!saveState_ || !std::holds_alternative<quarn::GBASave>(sources_.loaded()))
    return;
  const quarn::GameVersion v = version();
  std::optional<std::set<std::int64_t>> frontier;
  if (spine_)
    frontier = spine_->frontier(saveState_->badgeCount, saveState_->postgameComplete);
  const auto targets = sources_.catchTargets(v, *saveState_, frontier);
  CoachSummary summary;
  const quarn::DozoduzStore* encyclopedia = sources_.encyclopedia();
  // The picks are the first three targets in the order catchTargets() returned them; nothing is
  // sorted here.
  for (std::size_t i = 0; i < targets.size() && i < 3; ++i) {
    const auto& target = targets[i];
    std::string name;
    const auto internal =
        encyclopedia ? encyclopedia->internalID(v, target.speciesKey, "base") : std::nullopt;
    // Without an internal ID the species key is shown padded, so 7 becomes "#007". An ID of 0
    // gives a dash, and an ID without a name falls back to that ID, unpadded.
    if (!internal) {
      char text[32];
      std::snprintf(text, sizeof text, "#%03lld", static_cast<long long>(target.speciesKey));
      name = text;
    } else if (*internal == 0) {
      name = "—";
    } else {
      name = sources_.speciesName(*internal).value_or("#" + std::to_string(*internal));
    }
    // A place of several areas names the one the target was found in.
    const std::string place =
        target.area ? target.locationName + " (" + *target.area + ")" : target.locationName;
    summary.topPicks.push_back({target.speciesKey, std::move(name), place});
  }
  summary.objective = nextObjective();
  if (GameDataService* gameData = sources_.gameData())
    summary.challenge = CoachChallenge::build(v, *saveState_, std::get<quarn::GBASave>(sources_.loaded()),
                                              encyclopedia, *gameData);
  coach_ = std::move(summary);
  // Grouping takes in all the targets, not just the three shown as picks.
  missedRoutes_ = MissedRoute::group(targets);
}

std::string WalkChecklistExport::markdown(const WalkthroughSpine& spine, quarn::GameVersion,
                                          const StepGrader& grader)
{
  std::vector<std::string> lines{"# Remaining Walkthrough Checklist", ""};
  for (const auto& chapter : spine.chapters) {
    std::vector<const quarn::WalkthroughStep*> remaining;
    for (const auto& step : spine.steps(chapter.id))
      if (!grader.progress.isCompleteForProgress(step.id))
        remaining.push_back(&step);
    if (remaining.empty())
      continue;
    lines.push_back("## " + chapter.title);
    for (const auto* step : remaining)
      lines.push_back("- [ ] " + step->title + " \u2014 " + chapter.title);
    lines.emplace_back();
  }
  // Two lines means that no chapter added anything after the heading. A single chapter with two
  // open steps would bring the count to 6: its heading, two items and a blank line.
  if (lines.size() == 2)
    lines.emplace_back("_All steps complete for progress._");
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0)
      text += '\n';
    text += lines[i];
  }
  return text;
}

std::vector<quarn::GymTeam> WalkthroughModel::resolveBattleTeams(const quarn::WalkthroughStep& step) const
{
  const quarn::DozoduzStore* encyclopedia = sources_.encyclopedia();
  if (encyclopedia == nullptr)
    return {};
  std::vector<quarn::GymTeam> firstBattles;
  for (auto& team : encyclopedia->gymTeams(version()))
    if (!team.rematch)
      firstBattles.push_back(std::move(team));

  std::optional<std::int64_t> badge;
  if (spine_)
    for (const auto& signal : spine_->stepSignals(step.id))
      if (signal.kind == quarn::WalkthroughSignal::Kind::badge) {
        badge = signal.value;
        break;
      }

  std::vector<quarn::GymTeam> chosen;
  // A badge signal settles the choice: if no gym team has that ord, the result is empty and the
  // title is not tried.
  if (badge) {
    for (const auto& team : firstBattles)
      if (team.bracket == "gym" && team.ord == *badge)
        chosen.push_back(team);
    return chosen;
  }
  const std::string title = lowered(step.title);
  for (const auto& team : firstBattles) {
    if (team.bracket == "gym")
      continue;
    const std::string leader = lowered(team.leader);
    std::string key;
    if (leader.find("champion") != std::string::npos)
      key = "champion";
    else {
      // The key is the leader's first word. For "  anna bell" begin is 2 and the next space is at
      // 6, giving "anna"; when no space follows, substr stops at the end of the string.
      const auto begin = leader.find_first_not_of(' ');
      key = begin == std::string::npos ? leader : leader.substr(begin, leader.find(' ', begin) - begin);
    }
    // An empty key has to be refused, since find() reports an empty string as present in any
    // title.
    if (!key.empty() && title.find(key) != std::string::npos)
      chosen.push_back(team);
  }
  return chosen;
}

} // namespace ostrel
