// The walkthrough's context reload with a mid-game Emerald save (badges and story flags set), as after every
// tick, note or edit of the save; the save state is read afresh each time (no cache), as on an edit. The
// encyclopedia is the generated game database; the walkthrough is the database's own, and a synthetic one
// of full size (40 chapters of 15 steps, most with a flag, trainer, badge or variable signal). Without the
// database the benchmarks are skipped with a message.
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "OstrelTolv/Services/WalkthroughModel.h"
#include "QuarnKit/Dozoduz/DozoduzSQLiteStore.h"
#include "QuarnKit/Gen3/GBASave.h"
#include "QuarnKit/Walkthrough/WalkthroughSQLiteStore.h"
#include "Support/Gen3ImageBuilder.h"
#include "Support/TempDir.h"
#include "Support/TestGameDb.h"

namespace {

using namespace quarn;

// 40 chapters of 15 steps; each step's signal picks a story flag, a trainer, a badge or a story variable.
class FullSizeStore : public WalkthroughStore {
public:
  explicit FullSizeStore(std::vector<std::int64_t> trainers) : trainers_(std::move(trainers)) {}

  std::vector<WalkthroughChapter> chapters(GameVersion) const override
  {
    std::vector<WalkthroughChapter> list;
    for (std::int64_t c = 1; c <= 40; ++c)
      list.push_back(
          {c, "c" + std::to_string(c), c, "Chapter " + std::to_string(c), c % 5 == 0 ? "gym" : "story"});
    return list;
  }
  std::vector<WalkthroughStep> steps(GameVersion, std::int64_t chapterID) const override
  {
    std::vector<WalkthroughStep> list;
    for (std::int64_t s = 0; s < 15; ++s) {
      WalkthroughStep step;
      step.id = chapterID * 100 + s;
      step.key = "step-" + std::to_string(step.id);
      step.ord = s;
      step.title = "Step " + std::to_string(step.id);
      step.missable = s == 7;
      list.push_back(std::move(step));
    }
    return list;
  }
  std::vector<WalkthroughSignal> stepSignals(GameVersion, std::int64_t stepID) const override
  {
    switch (stepID % 4) {
    case 0:
      return {WalkthroughSignal::storyFlag(0x50 + stepID % 700)};
    case 1:
      return trainers_.empty() ? std::vector<WalkthroughSignal>{}
                               : std::vector<WalkthroughSignal>{WalkthroughSignal::trainerFlag(
                                     trainers_[static_cast<std::size_t>(stepID) % trainers_.size()])};
    case 2:
      return {WalkthroughSignal::badge(1 + (stepID / 100) % 8)};
    default:
      return {WalkthroughSignal::storyVar(0x4050 + stepID % 40, 1)};
    }
  }
  std::vector<Requirement> requirements(GameVersion, std::int64_t) const override { return {}; }
  std::vector<WalkthroughReward> rewards(GameVersion, std::int64_t) const override { return {}; }
  std::optional<std::int64_t> mapLocation(GameVersion, std::int64_t, std::int64_t) const override
  {
    return std::nullopt;
  }

private:
  std::vector<std::int64_t> trainers_;
};

class DatabaseSources : public ostrel::WalkthroughSources {
public:
  DatabaseSources(const std::filesystem::path& database, const std::filesystem::path& folder)
      : walkthrough(database.string()), dozoduz(database.string()),
        fullSize(dozoduz.trainerIDs(GameVersion::emerald)), progress(folder), notes(folder)
  {
    test::Gen3ImageBuilder builder(GameVariant::emerald);
    // Emerald's first five badge flags and a few early story flags.
    for (std::size_t flag : {0x807u, 0x808u, 0x809u, 0x80Au, 0x80Bu, 0x54u, 0x55u, 0x56u})
      builder.flag(flag);
    save = GBASave(builder.build());
  }

  WalkthroughSQLiteStore walkthrough;
  DozoduzSQLiteStore dozoduz;
  FullSizeStore fullSize;
  bool useFullSize = false;
  WalkthroughProgressStore progress;
  WalkthroughNotesStore notes;
  ostrel::LoadedSave save;

  const ostrel::LoadedSave& loaded() const override { return save; }
  std::optional<QString> fileURL() const override { return QStringLiteral("/saves/emerald.sav"); }
  std::int64_t saveGeneration() const override { return 1; }
  GameVersion resolvedVersion() const override { return GameVersion::emerald; }
  std::optional<GameVersion> preferredGame() const override { return std::nullopt; }
  void noteOpened() override {}
  const WalkthroughStore* walkthroughStore() const override
  {
    return useFullSize ? static_cast<const WalkthroughStore*>(&fullSize) : &walkthrough;
  }
  WalkthroughProgressStore& progressStore() override { return progress; }
  WalkthroughNotesStore& notesStore() override { return notes; }
  const DozoduzStore* encyclopedia() const override { return &dozoduz; }
  std::optional<SaveState> saveState(GameVersion version, const SignalEvaluator::Candidates& c) override
  {
    return SaveState::from(std::get<GBASave>(save), version, dozoduz, c.storyVars, c.gameStats, c.trainers,
                           c.flags);
  }
};

void contextReload(benchmark::State& state, bool fullSize)
{
  const auto path = test::findGeneratedGameData();
  if (!path) {
    state.SkipWithError(
        "gamedata.sqlite not found (set QUARNKIT_TEST_DATA_DIR or build the gamedata target)");
    return;
  }
  test::TempDir folder;
  std::unique_ptr<DatabaseSources> sources;
  try {
    sources = std::make_unique<DatabaseSources>(*path, folder.path());
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
    return;
  }
  sources->useFullSize = fullSize;
  ostrel::WalkthroughModel model(*sources);
  model.refresh();
  if (!model.spine() || model.spine()->chapters.empty()) {
    state.SkipWithError("no Emerald walkthrough in the database");
    return;
  }
  for (auto _ : state) {
    model.reloadContext();
    benchmark::DoNotOptimize(model.grader().progress.frontierIndex());
  }
  state.counters["steps"] = static_cast<double>(model.orderedSpineSteps().size());
}
BENCHMARK_CAPTURE(contextReload, databaseEmerald, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(contextReload, fullSizeEmerald, true)->Unit(benchmark::kMillisecond);

} // namespace
