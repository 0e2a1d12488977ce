// The in-game score of every species and form of Emerald on the generated game database: intrinsic only, and
// with a mid-game save state (the save-adjusted score reads the evolution line a second time). The coach's
// catch targets for the same state are measured beside them. Without the database the benchmarks are skipped
// with a message.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "QuarnKit/Dozoduz/DozoduzSQLiteStore.h"
#include "QuarnKit/Engines/CoachEngine.h"
#include "QuarnKit/Engines/InGameScoreEngine.h"
#include "QuarnKit/GameData/SQLiteGameDataStore.h"
#include "QuarnKit/Progress/SaveState.h"
#include "Support/TestGameDb.h"

namespace {

using namespace quarn;

constexpr GameVersion kVersion = GameVersion::emerald;
constexpr const char* kMissing =
    "gamedata.sqlite not found (set QUARNKIT_TEST_DATA_DIR or build the gamedata target)";

struct Stores {
  std::shared_ptr<const DozoduzStore> dozoduz;
  std::shared_ptr<const GameDataStore> gameData;
  std::vector<TolvListItem> species;
};

// Opened once for the whole run; empty when the database is missing or cannot be opened.
const Stores& stores()
{
  static const Stores opened = [] {
    Stores s;
    const auto path = test::findGeneratedGameData();
    if (!path)
      return s;
    try {
      // Opened as the application opens its bundled database.
      s.dozoduz = std::make_shared<DozoduzSQLiteStore>(*path, SQLiteDatabase::Access::immutable);
      s.gameData = std::make_shared<SQLiteGameDataStore>(*path, SQLiteDatabase::Access::immutable);
      s.species = s.dozoduz->speciesList(kVersion);
    } catch (const std::exception&) {
      s = Stores{};
    }
    return s;
  }();
  return opened;
}

// Four badges, HM03 and the Old Rod, a handful of species caught and owned.
SaveState midGameState()
{
  SaveState s;
  s.version = kVersion;
  s.badges = 0x0F;
  s.badgeCount = 4;
  s.caughtSpecies = {252, 253, 261, 263, 270, 276, 278, 280};
  s.seenSpecies = s.caughtSpecies;
  s.ownedSpecies = {253, 263, 278, 280};
  for (std::int64_t key : s.ownedSpecies)
    s.ownedCounts[key] = 1;
  s.hms = {1, 3, 5};
  s.bagItems = {262};
  s.supplied = SaveFacts::all();
  return s;
}

bool ready(benchmark::State& state)
{
  if (stores().dozoduz == nullptr) {
    state.SkipWithError(kMissing);
    return false;
  }
  if (stores().species.empty()) {
    state.SkipWithError("gamedata.sqlite has no Emerald species");
    return false;
  }
  return true;
}

// Cold: a new engine per iteration, so the per-version facts it remembers are read again each time; warm:
// one engine for the whole run, as a list that scrolls uses it.
void scoreAll(benchmark::State& state, const std::optional<SaveState>& save, bool cold)
{
  if (!ready(state))
    return;
  std::optional<InGameScoreEngine> warm;
  if (!cold)
    warm.emplace(stores().dozoduz, stores().gameData);
  std::int64_t total = 0;
  for (auto _ : state) {
    const InGameScoreEngine engine = cold ? InGameScoreEngine(stores().dozoduz, stores().gameData) : *warm;
    for (const TolvListItem& item : stores().species) {
      const ScoreResult result = engine.score(kVersion, item.speciesKey, item.formKey, save);
      total += result.intrinsic.numeric;
      benchmark::DoNotOptimize(result);
    }
  }
  benchmark::DoNotOptimize(total);
  const auto count = static_cast<double>(stores().species.size());
  state.counters["species"] = count;
  state.counters["per_species"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * count,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void InGameScoreEmeraldIntrinsic(benchmark::State& state)
{
  scoreAll(state, std::nullopt, true);
}
BENCHMARK(InGameScoreEmeraldIntrinsic)->Unit(benchmark::kMillisecond);

void InGameScoreEmeraldWithSave(benchmark::State& state)
{
  scoreAll(state, midGameState(), true);
}
BENCHMARK(InGameScoreEmeraldWithSave)->Unit(benchmark::kMillisecond);

void InGameScoreEmeraldIntrinsicWarm(benchmark::State& state)
{
  scoreAll(state, std::nullopt, false);
}
BENCHMARK(InGameScoreEmeraldIntrinsicWarm)->Unit(benchmark::kMillisecond);

void CoachEmeraldTargets(benchmark::State& state)
{
  if (!ready(state))
    return;
  const SaveState save = midGameState();
  std::size_t targets = 0;
  for (auto _ : state) {
    const CoachEngine coach(stores().dozoduz, InGameScoreEngine(stores().dozoduz, stores().gameData));
    const auto result = coach.catchTargets(kVersion, save);
    targets = result.size();
    benchmark::DoNotOptimize(result);
  }
  state.counters["targets"] = static_cast<double>(targets);
}
BENCHMARK(CoachEmeraldTargets)->Unit(benchmark::kMillisecond);

} // namespace
