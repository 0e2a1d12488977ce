/*
 * Builds the rows of the miss report (missable steps left behind, species exclusive to the
 * version, rewards not yet claimed) and serves them, along with the legendary rows, from caches.
 * The builders work only from their arguments, and the model's accessors pass them spine_,
 * grader_, saveState_ and the stores. Each accessor compares a context key with the cached one and
 * rebuilds when they differ, so a change that does not alter the key does not show up in the rows.
 */
#include <algorithm>
#include <cstdio>
#include <set>

#include <QCollator>

#include "OstrelTolv/Companions/WalkthroughModel.h"

namespace ostrel {

namespace {

// The result points into spine.chapters, so it must not outlive the spine; it is null when no
// chapter holds the step.
const quarn::WalkthroughChapter* chapterHolding(const WalkthroughSpine& spine, std::int64_t stepID)
{
  for (const auto& chapter : spine.chapters)
    for (const auto& step : spine.steps(chapter.id))
      if (step.id == stepID)
        return &chapter;
  return nullptr;
}

std::string paddedNumber(std::int64_t key)
{
  char text[32];
  std::snprintf(text, sizeof text, "#%03lld", static_cast<long long>(key));
  return text;
}

} // namespace

std::vector<WalkMissReportRow> WalkMissReportBuilder::missableRows(const WalkthroughSpine& spine,
                                                                   const StepGrader& grader,
                                                                   const OrderedSteps& ordered)
{
  std::vector<WalkMissReportRow> rows;
  const std::int64_t frontier = grader.progress.frontierIndex();
  for (std::size_t i = 0; i < ordered.size(); ++i) {
    const quarn::WalkthroughStep& step = ordered[i].first;
    // The position in ordered is compared with the frontier index, so both must count steps in the
    // same order. A frontier of 4 admits positions 0 to 4. The cast keeps the comparison signed;
    // unsigned, a negative frontier would let every step through.
    if (!step.missable || static_cast<std::int64_t>(i) > frontier)
      continue;
    const auto state = grader.progress.state(step.id);
    if (state != quarn::WalkthroughStepState::unmetSignal && state != quarn::WalkthroughStepState::open)
      continue;
    const auto* chapter = chapterHolding(spine, step.id);
    WalkMissReportRow row;
    row.id = "miss-" + step.key;
    row.kind = WalkMissReportRow::Kind::missableStep;
    row.title = step.title;
    row.subtitle = chapter ? chapter->title : std::string();
    row.chapterID = chapter ? std::optional<std::int64_t>(chapter->id) : std::nullopt;
    row.stepID = step.id;
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<WalkMissReportRow> WalkMissReportBuilder::versionExclusiveRows(
    quarn::GameVersion version, const std::optional<quarn::SaveState>& saveState,
    const quarn::DozoduzStore* store, const quarn::AcquisitionPlanner* planner)
{
  std::vector<WalkMissReportRow> rows;
  if (!saveState || store == nullptr || planner == nullptr)
    return rows;
  // Exclusive to the version: no other version of its generation can obtain it.
  std::vector<quarn::GameVersion> others;
  for (const quarn::GameVersion other : quarn::GameVersions::versions(quarn::generation(version)))
    if (other != version)
      others.push_back(other);
  const std::string subtitle = "Exclusive to " + std::string(quarn::displayName(version));
  // A species key listed more than once is judged only the first time, which also keeps the
  // "excl-" row ids unique.
  std::set<std::int64_t> seen;
  for (const auto& item : store->speciesList(version)) {
    const std::int64_t key = item.speciesKey;
    if (!seen.insert(key).second || saveState->caughtSpecies.contains(key))
      continue;
    // Every way counts, whether the save can take it now or only later: a save early in the game sees them.
    if (planner->plan(version, key, "base", saveState).paths.empty())
      continue;
    // The other versions are planned without a save, so this player's progress does not affect
    // what they offer. If the generation has no other version, any_of is false and each
    // obtainable, uncaught species counts as exclusive.
    if (std::any_of(others.begin(), others.end(), [&](quarn::GameVersion other) {
          return !planner->plan(other, key, "base", std::nullopt).paths.empty();
        }))
      continue;
    WalkMissReportRow row;
    row.id = "excl-" + std::to_string(key);
    row.kind = WalkMissReportRow::Kind::versionExclusive;
    const auto entry = store->entry(version, key, "base");
    row.title = entry ? entry->name : paddedNumber(key);
    row.subtitle = subtitle;
    row.speciesKey = key;
    rows.push_back(std::move(row));
  }
  // Numeric mode compares runs of digits by value, so "Form 2" sorts before "Form 10".
  QCollator collator;
  collator.setNumericMode(true);
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  std::stable_sort(rows.begin(), rows.end(), [&collator](const auto& a, const auto& b) {
    return collator.compare(QString::fromStdString(a.title), QString::fromStdString(b.title)) < 0;
  });
  return rows;
}

std::vector<WalkMissReportRow>
WalkMissReportBuilder::unclaimedRewardRows(quarn::GameVersion version, const WalkthroughSpine& spine,
                                           const StepGrader& grader, const quarn::WalkthroughStore* store)
{
  std::vector<WalkMissReportRow> rows;
  if (store == nullptr)
    return rows;
  for (const auto& chapter : spine.chapters)
    for (const auto& step : spine.steps(chapter.id)) {
      // There is no frontier check here, unlike in missableRows(), so steps still ahead are listed
      // too. One step can appear in both lists; the "miss-" and "reward-" prefixes keep the row
      // ids apart.
      if (!step.missable || grader.progress.isCompleteForProgress(step.id))
        continue;
      const auto rewards = store->rewards(version, step.id);
      if (rewards.empty())
        continue;
      WalkMissReportRow row;
      row.id = "reward-" + step.key;
      row.kind = WalkMissReportRow::Kind::unclaimedReward;
      row.title = step.title;
      // Labels are joined with a comma between them, so two rewards A and B read "A, B".
      for (std::size_t i = 0; i < rewards.size(); ++i)
        row.subtitle += (i > 0 ? ", " : "") + rewards[i].label;
      row.chapterID = chapter.id;
      row.stepID = step.id;
      rows.push_back(std::move(row));
    }
  return rows;
}

// The returned reference stays valid only until a later call rebuilds the cache, because emplace
// destroys the old report. Without a spine the shared empty report is returned and the cache is
// left as it was.
const WalkMissReport& WalkthroughModel::missReport() const
{
  static const WalkMissReport empty;
  if (!spine_)
    return empty;
  // Keyed by the context that was loaded, so a report never mixes a new key with the old grader.
  const ContextKey key = loadedContextKey_.value_or(contextKey());
  if (!missReportCache_ || missReportCache_->first != key) {
    ++missReportBuilds_;
    const quarn::GameVersion v = version();
    WalkMissReport report;
    report.missableSteps = WalkMissReportBuilder::missableRows(*spine_, grader_, orderedSpineSteps());
    report.versionExclusives = WalkMissReportBuilder::versionExclusiveRows(
        v, saveState_, sources_.encyclopedia(), sources_.planner());
    report.unclaimedRewards =
        WalkMissReportBuilder::unclaimedRewardRows(v, *spine_, grader_, sources_.walkthroughStore());
    missReportCache_.emplace(key, std::move(report));
  }
  return missReportCache_->second;
}

const std::vector<LegendaryRow>& WalkthroughModel::legendaryRows() const
{
  // Ticks and notes do not change the rows: only the version, the file and the save's generation do.
  ContextKey key = loadedContextKey_.value_or(contextKey());
  // Both counters are zeroed before the key is compared and stored. Zeroing it for only one of the
  // two would make the keys differ after a tick or note and force a rebuild.
  key.revision = 0;
  key.notesRevision = 0;
  if (!legendaryRowsCache_ || legendaryRowsCache_->first != key) {
    ++legendaryRowBuilds_;
    legendaryRowsCache_.emplace(key, WalkthroughLegendaryRowsBuilder::build(
                                         version(), saveState_, sources_.encyclopedia(), sources_.planner()));
  }
  return legendaryRowsCache_->second;
}

} // namespace ostrel
