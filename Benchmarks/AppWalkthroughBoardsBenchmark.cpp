// The walkthrough boards over the generated game database: the legendary rows of a FireRed save built cold
// (a fresh planner and store, so no query is cached), the model's cached rows on a redraw, and the coach's
// next challenge for a mid-game Emerald save. Without the database the benchmarks are skipped.
#include <exception>
#include <memory>
#include <optional>

#include <benchmark/benchmark.h>

#include "OstrelTolv/Companions/WalkthroughModel.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "OstrelTolv/Services/WalkthroughBoards.h"
#include "QuarnKit/Dozoduz/DozoduzSQLiteStore.h"
#include "QuarnKit/GameData/SQLiteGameDataStore.h"
#include "QuarnKit/Gen3/GBASave.h"
#include "Support/Gen3ImageBuilder.h"
#include "Support/TestGameDb.h"

namespace {

using namespace quarn;

std::shared_ptr<const DozoduzStore> openStore(benchmark::State& state)
{
  const auto path = test::findGeneratedGameData();
  if (!path) {
    state.SkipWithError(
        "gamedata.sqlite not found (set QUARNKIT_TEST_DATA_DIR or build the gamedata target)");
    return nullptr;
  }
  try {
    return std::make_shared<DozoduzSQLiteStore>(*path);
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
    return nullptr;
  }
}

GBASave fireRedSave()
{
  test::Gen3ImageBuilder builder(GameVariant::fireRedLeafGreen);
  builder.trainerIDs(1996, 2024);
  return GBASave(builder.build());
}

void legendaryRowsCold(benchmark::State& state)
{
  const auto path = test::findGeneratedGameData();
  if (!path) {
    state.SkipWithError(
        "gamedata.sqlite not found (set QUARNKIT_TEST_DATA_DIR or build the gamedata target)");
    return;
  }
  const GBASave save = fireRedSave();
  std::size_t rows = 0;
  for (auto _ : state) {
    auto store = std::make_shared<DozoduzSQLiteStore>(*path);
    const AcquisitionPlanner planner(store);
    const auto saveState = SaveState::from(save, GameVersion::fireRed, *store, {}, {}, {}, {});
    rows =
        ostrel::WalkthroughLegendaryRowsBuilder::build(GameVersion::fireRed, saveState, store.get(), &planner)
            .size();
    benchmark::DoNotOptimize(rows);
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(legendaryRowsCold)->Unit(benchmark::kMillisecond);

void legendaryRowsWarm(benchmark::State& state)
{
  const auto store = openStore(state);
  if (!store)
    return;
  const AcquisitionPlanner planner(store);
  const auto saveState = SaveState::from(fireRedSave(), GameVersion::fireRed, *store, {}, {}, {}, {});
  for (auto _ : state)
    benchmark::DoNotOptimize(ostrel::WalkthroughLegendaryRowsBuilder::build(GameVersion::fireRed, saveState,
                                                                            store.get(), &planner));
}
BENCHMARK(legendaryRowsWarm)->Unit(benchmark::kMillisecond);

void coachChallenge(benchmark::State& state)
{
  const auto path = test::findGeneratedGameData();
  const auto store = openStore(state);
  if (!store || !path)
    return;
  ostrel::GameDataService gameData(std::make_shared<SQLiteGameDataStore>(*path));
  test::Gen3ImageBuilder builder(GameVariant::emerald);
  for (std::size_t flag : {0x867u, 0x868u, 0x869u}) // the first three badges
    builder.flag(flag);
  const GBASave save(builder.build());
  SaveState saveState = SaveState::from(save, GameVersion::emerald, *store, {}, {}, {}, {});
  for (auto _ : state)
    benchmark::DoNotOptimize(
        ostrel::CoachChallenge::build(GameVersion::emerald, saveState, save, store.get(), gameData));
}
BENCHMARK(coachChallenge)->Unit(benchmark::kMillisecond);

} // namespace
