// The Dozoduz species search on the generated game database: each keystroke of a typed query re-runs the
// whole list pipeline (one row per species, search, save filter, sort) over every species and form of a
// version, as the browser does on every change of its search field. Black 2 and White 2 list the most
// species; Emerald is measured beside them, and the name sort too (the slowest order). A detail build,
// the work of a selection on a cache miss, is measured last. Without the database
// the benchmarks are skipped with a message.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>

#include "OstrelTolv/Dozoduz/SpeciesListPipeline.h"
#include "OstrelTolv/Dozoduz/TolvDetailBuilder.h"
#include "QuarnKit/Dozoduz/DozoduzSQLiteStore.h"
#include "QuarnKit/Engines/AcquisitionPlanner.h"
#include "QuarnKit/Engines/InGameScoreEngine.h"
#include "QuarnKit/GameData/SQLiteGameDataStore.h"
#include "Support/GeneratedData.h"
#include "Support/TestGameDb.h"

namespace {

using namespace quarn;
namespace P = ostrel::SpeciesListPipeline;

using ostrel::bench::kMissingGameData;

// Opened once for the whole run; null when the database is missing.
const std::shared_ptr<const DozoduzSQLiteStore>& store()
{
  return ostrel::bench::generatedEncyclopedia();
}

// Empty when the database is missing.
const std::vector<TolvListItem>& speciesList(GameVersion version)
{
  static std::map<GameVersion, std::vector<TolvListItem>> lists;
  auto it = lists.find(version);
  if (it == lists.end())
    it = lists.emplace(version, store() ? store()->speciesList(version) : std::vector<TolvListItem>{}).first;
  return it->second;
}

// "Pikachu" typed one key at a time, then "#25" and a colour: every keystroke is one full pass.
const QStringList& keystrokes()
{
  static const QStringList typed = {
      QStringLiteral("P"),     QStringLiteral("Pi"),     QStringLiteral("Pik"),     QStringLiteral("Pika"),
      QStringLiteral("Pikac"), QStringLiteral("Pikach"), QStringLiteral("Pikachu"), QStringLiteral("#"),
      QStringLiteral("#2"),    QStringLiteral("#25"),    QStringLiteral("g"),       QStringLiteral("gr"),
      QStringLiteral("gre"),   QStringLiteral("gree"),   QStringLiteral("green")};
  return typed;
}

void searchKeystroke(benchmark::State& state, GameVersion version, ostrel::TolvSort sort)
{
  const std::vector<TolvListItem>& all = speciesList(version);
  if (all.empty()) {
    state.SkipWithError(kMissingGameData);
    return;
  }
  P::Controls controls;
  controls.sort = sort;
  qsizetype key = 0;
  std::size_t rows = 0;
  for (auto _ : state) {
    controls.search = keystrokes()[key];
    key = (key + 1) % keystrokes().size();
    const auto filtered = P::filteredItems(all, controls, std::nullopt);
    rows += filtered.size();
    benchmark::DoNotOptimize(filtered.data());
  }
  state.counters["species"] = static_cast<double>(all.size());
  state.counters["rows/keystroke"] =
      benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kAvgIterations);
}

void BM_SearchKeystroke_White2National(benchmark::State& state)
{
  searchKeystroke(state, GameVersion::white2, ostrel::TolvSort::national);
}
void BM_SearchKeystroke_White2Name(benchmark::State& state)
{
  searchKeystroke(state, GameVersion::white2, ostrel::TolvSort::name);
}
void BM_SearchKeystroke_EmeraldRegional(benchmark::State& state)
{
  searchKeystroke(state, GameVersion::emerald, ostrel::TolvSort::regional);
}

// The empty search: every row passes every stage and is sorted.
void BM_EmptySearch_White2Name(benchmark::State& state)
{
  const std::vector<TolvListItem>& all = speciesList(GameVersion::white2);
  if (all.empty()) {
    state.SkipWithError(kMissingGameData);
    return;
  }
  P::Controls controls;
  controls.sort = ostrel::TolvSort::name;
  for (auto _ : state)
    benchmark::DoNotOptimize(P::filteredItems(all, controls, std::nullopt).data());
}

// What a selection costs on a cache miss: the whole detail bundle of one species (entry, score, plan,
// learnsets, evolution line, encounters and places), over every species of Emerald in turn.
void BM_DetailBuild_Emerald(benchmark::State& state)
{
  const std::vector<TolvListItem>& all = speciesList(GameVersion::emerald);
  if (all.empty()) {
    state.SkipWithError(kMissingGameData);
    return;
  }
  const AcquisitionPlanner planner(store());
  const InGameScoreEngine scoreEngine(
      store(), std::make_shared<const SQLiteGameDataStore>(*test::findGeneratedGameData()));
  std::size_t next = 0;
  for (auto _ : state) {
    const TolvListItem& item = all[next];
    next = (next + 1) % all.size();
    benchmark::DoNotOptimize(
        ostrel::TolvDetailBuilder::build(store().get(), &planner, &scoreEngine, GameVersion::emerald,
                                         ostrel::TolvSelection{item.speciesKey, item.formKey}, std::nullopt));
  }
}

} // namespace

BENCHMARK(BM_DetailBuild_Emerald)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchKeystroke_White2National)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchKeystroke_White2Name)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchKeystroke_EmeraldRegional)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EmptySearch_White2Name)->Unit(benchmark::kMicrosecond);
