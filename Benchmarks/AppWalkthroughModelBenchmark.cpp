// The walkthrough's context reload on the generated game database: the full Emerald walkthrough with a
// mid-game save (badges and story flags set), as after every tick, note or edit of the save. The save state
// is read afresh each time (no cache), as on an edit. Without the database the benchmark is skipped with a
// message.
#include <exception>
#include <memory>
#include <optional>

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

class DatabaseSources : public ostrel::WalkthroughSources {
public:
  DatabaseSources(const std::filesystem::path& database, const std::filesystem::path& folder)
      : walkthrough(database.string()), dozoduz(database.string()), progress(folder), notes(folder)
  {
    test::Gen3ImageBuilder builder(GameVariant::emerald);
    // Emerald's first five badge flags and a few early story flags.
    for (std::size_t flag : {0x807u, 0x808u, 0x809u, 0x80Au, 0x80Bu, 0x54u, 0x55u, 0x56u})
      builder.flag(flag);
    save = GBASave(builder.build());
  }

  WalkthroughSQLiteStore walkthrough;
  DozoduzSQLiteStore dozoduz;
  WalkthroughProgressStore progress;
  WalkthroughNotesStore notes;
  ostrel::LoadedSave save;

  const ostrel::LoadedSave& loaded() const override { return save; }
  std::optional<QString> fileURL() const override { return QStringLiteral("/saves/emerald.sav"); }
  std::int64_t saveGeneration() const override { return 1; }
  GameVersion resolvedVersion() const override { return GameVersion::emerald; }
  std::optional<GameVersion> preferredGame() const override { return std::nullopt; }
  void noteOpened() override {}
  const WalkthroughStore* walkthroughStore() const override { return &walkthrough; }
  WalkthroughProgressStore& progressStore() override { return progress; }
  WalkthroughNotesStore& notesStore() override { return notes; }
  const DozoduzStore* encyclopedia() const override { return &dozoduz; }
  std::optional<SaveState> saveState(GameVersion version, const SignalEvaluator::Candidates& c) override
  {
    return SaveState::from(std::get<GBASave>(save), version, dozoduz, c.storyVars, c.gameStats, c.trainers,
                           c.flags);
  }
};

void contextReload(benchmark::State& state)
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
BENCHMARK(contextReload)->Unit(benchmark::kMillisecond);

} // namespace
