// The legality report of every record of a full Generation III save (14 boxes of 30) on the generated game
// database: warm (the provenance caches of the store already filled) and cold (a new store, so a new
// resolver, for every pass). Without the database the benchmarks are skipped with a message.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "QuarnKit/Core/StatCalculator.h"
#include "QuarnKit/GameData/SQLiteGameDataStore.h"
#include "QuarnKit/Gen3/GBASave.h"
#include "QuarnKit/Gen3/Pk3.h"
#include "QuarnKit/Legality/LegalityReport.h"
#include "QuarnKit/Legality/RulesEngine.h"
#include "Support/Gen3ImageBuilder.h"
#include "Support/TestGameDb.h"

namespace {

using namespace quarn;

constexpr int boxCount = 14;
constexpr int slotsPerBox = 30;

std::shared_ptr<const GameDataStore> openStore()
{
  const auto path = test::findGeneratedGameData();
  if (!path)
    return nullptr;
  try {
    // Opened as the application opens its bundled database.
    return std::make_shared<SQLiteGameDataStore>(*path, SQLiteDatabase::Access::immutable);
  } catch (const std::exception&) {
    return nullptr;
  }
}

// An Emerald save whose 420 box slots hold every species in turn, each at level 40 with up to four moves of
// its own level-up learnset, caught at level 20 in Emerald, one IV out of range every seventh record.
std::optional<GBASave> fullSave(const GameDataStore& store)
{
  std::vector<SpeciesInfo> species = store.allSpecies(GameVariant::emerald);
  std::erase_if(species, [](const SpeciesInfo& s) { return s.nationalDex <= 0; });
  if (species.empty())
    return std::nullopt;
  test::Gen3ImageBuilder builder(GameVariant::emerald);
  int index = 0;
  for (int box = 0; box < boxCount; ++box) {
    for (int slot = 0; slot < slotsPerBox; ++slot, ++index) {
      const SpeciesInfo& s = species[static_cast<std::size_t>(index) % species.size()];
      std::vector<std::uint16_t> moves;
      for (const LevelUpMove& m : store.levelUpMoves(s.internalID, GameVariant::emerald))
        if (moves.size() < 4 && m.moveID > 0 && m.moveID < 0x10000)
          moves.push_back(static_cast<std::uint16_t>(m.moveID));
      moves.resize(4, 0);
      const IVSpread ivs = index % 7 == 0 ? IVSpread{40, 31, 31, 31, 31, 31} : IVSpread::all(20);
      const Pk3::Template t(static_cast<std::uint16_t>(s.internalID), 40, index % 25, ivs, EVSpread::zero,
                            moves, {}, {}, 0, 70, 0, Gen3Name::custom(""), "BENCH", 12345, 54321, false,
                            std::nullopt, s.genderRatio, 4, 20, 16, 3, 0, Pk3::englishLanguage);
      const Pk3 record = Pk3::create(t, s.baseStats, store.growthRate(s.internalID), false);
      builder.boxRecord(box, slot, record.raw());
    }
  }
  return GBASave(builder.build());
}

// Every occupied box slot's report; the number of issues found, so nothing is optimised away.
std::size_t reportAll(const RulesEngine& engine, const GBASave& save)
{
  std::size_t issues = 0;
  for (const auto& box : save.boxes())
    for (const auto& record : box)
      if (record)
        issues += engine.legality(record->decoded(), save).issues.size();
  return issues;
}

void LegalityReportFullSaveWarm(benchmark::State& state)
{
  const auto store = openStore();
  if (!store) {
    state.SkipWithError(
        "gamedata.sqlite not found (set QUARNKIT_TEST_DATA_DIR or build the gamedata target)");
    return;
  }
  const auto save = fullSave(*store);
  if (!save) {
    state.SkipWithError("gamedata.sqlite has no Emerald species");
    return;
  }
  const RulesEngine engine(store);
  benchmark::DoNotOptimize(reportAll(engine, *save)); // fills the resolver's caches
  for (auto _ : state)
    benchmark::DoNotOptimize(reportAll(engine, *save));
  state.counters["records"] = boxCount * slotsPerBox;
  state.counters["per_record"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * boxCount * slotsPerBox,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(LegalityReportFullSaveWarm)->Unit(benchmark::kMillisecond);

void LegalityReportFullSaveCold(benchmark::State& state)
{
  const auto first = openStore();
  if (!first) {
    state.SkipWithError(
        "gamedata.sqlite not found (set QUARNKIT_TEST_DATA_DIR or build the gamedata target)");
    return;
  }
  const auto save = fullSave(*first);
  if (!save) {
    state.SkipWithError("gamedata.sqlite has no Emerald species");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    const RulesEngine engine(openStore()); // a new store object: a new resolver with empty caches
    state.ResumeTiming();
    benchmark::DoNotOptimize(reportAll(engine, *save));
  }
  state.counters["per_record"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * boxCount * slotsPerBox,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// Each pass leaves its store in the resolver registry, so the pass count is kept small.
BENCHMARK(LegalityReportFullSaveCold)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
