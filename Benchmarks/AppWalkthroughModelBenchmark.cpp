// The walkthrough's context reload with a mid-game Emerald save (badges and story flags set), as after every
// tick, note or edit of the save; the save state is read afresh each time (no cache), as on an edit. The
// encyclopedia is the generated game database; the walkthrough is the database's own, and a synthetic one
// of full size (40 chapters of 15 steps, most with a flag, trainer, badge or variable signal). Without the
// database the benchmarks are skipped with a message.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "Support/EmeraldWalkthrough.h"

namespace {

using namespace quarn;

// 40 chapters of 15 steps; each step's signal picks a story flag, a trainer, a badge or a story variable.
class FullSizeStore : public ostrel::bench::FullSizeWalkthrough {
public:
  explicit FullSizeStore(std::vector<std::int64_t> trainers) : trainers_(std::move(trainers)) {}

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

private:
  std::string chapterTitle(std::int64_t chapterID) const override
  {
    return "Chapter " + std::to_string(chapterID);
  }
  std::string stepTitle(std::int64_t stepID) const override { return "Step " + std::to_string(stepID); }

  std::vector<std::int64_t> trainers_;
};

void contextReload(benchmark::State& state, bool fullSize)
{
  ostrel::bench::WalkthroughReplacement replacement;
  if (fullSize)
    replacement = [](const DozoduzSQLiteStore& dozoduz) {
      return std::make_unique<FullSizeStore>(dozoduz.trainerIDs(GameVersion::emerald));
    };
  // Emerald's first five badge flags and a few early story flags.
  const auto opened = ostrel::bench::openEmeraldWalkthrough(
      state, {0x807u, 0x808u, 0x809u, 0x80Au, 0x80Bu, 0x54u, 0x55u, 0x56u}, replacement,
      "no Emerald walkthrough in the database");
  if (!opened)
    return;
  ostrel::WalkthroughModel& model = *opened->model;
  for (auto _ : state) {
    model.reloadContext();
    benchmark::DoNotOptimize(model.grader().progress.frontierIndex());
  }
  state.counters["steps"] = static_cast<double>(model.orderedSpineSteps().size());
}
BENCHMARK_CAPTURE(contextReload, databaseEmerald, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(contextReload, fullSizeEmerald, true)->Unit(benchmark::kMillisecond);

} // namespace
