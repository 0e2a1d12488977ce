// The Dozoduz tab's views on the generated game database, offscreen: one frame of scrolling the full species
// list of White 2 (move a page, paint the list), one keystroke of a search (filter the list, hand the rows to
// the browser, paint), and one repaint of the acquisition column for a species whose detail is built. Without
// the database the benchmarks are skipped with a message.
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListView>
#include <QPixmap>
#include <QScrollBar>

#include "OstrelTolv/Dozoduz/DozoduzAcquisitionColumn.h"
#include "OstrelTolv/Dozoduz/DozoduzBrowserColumn.h"
#include "OstrelTolv/Dozoduz/SpeciesListPipeline.h"
#include "OstrelTolv/Dozoduz/TolvDetailBuilder.h"
#include "QuarnKit/Dozoduz/DozoduzSQLiteStore.h"
#include "QuarnKit/Engines/AcquisitionPlanner.h"
#include "QuarnKit/Engines/InGameScoreEngine.h"
#include "QuarnKit/GameData/SQLiteGameDataStore.h"
#include "Support/BenchmarkApplication.h"
#include "Support/GeneratedData.h"
#include "Support/TestGameDb.h"

namespace {

using namespace quarn;

using ostrel::bench::kMissingGameData;

const std::shared_ptr<const DozoduzSQLiteStore>& store()
{
  return ostrel::bench::generatedEncyclopedia();
}

std::unique_ptr<ostrel::DozoduzBrowserColumn> browser(const std::vector<TolvListItem>& rows)
{
  auto column = std::make_unique<ostrel::DozoduzBrowserColumn>(ostrel::DozoduzBrowserColumn::Callbacks{});
  ostrel::DozoduzBrowserColumn::Inputs inputs;
  inputs.version = GameVersion::white2;
  inputs.items = rows;
  inputs.controls.sort = ostrel::TolvSort::national;
  column->setInputs(inputs);
  column->resize(324, 860);
  column->show();
  QApplication::processEvents();
  return column;
}

std::vector<TolvListItem> allRows()
{
  if (!store())
    return {};
  ostrel::SpeciesListPipeline::Controls controls;
  controls.sort = ostrel::TolvSort::national;
  return ostrel::SpeciesListPipeline::filteredItems(store()->speciesList(GameVersion::white2), controls,
                                                    std::nullopt);
}

void BM_SpeciesListScrollFrame_White2(benchmark::State& state)
{
  ostrel::bench::application();
  const auto rows = allRows();
  if (rows.empty()) {
    state.SkipWithError(kMissingGameData);
    return;
  }
  auto column = browser(rows);
  QListView* list = column->listView();
  QScrollBar* bar = list->verticalScrollBar();
  const int page = list->viewport()->height();
  for (auto _ : state) {
    const int next = bar->value() + page;
    bar->setValue(next > bar->maximum() ? 0 : next);
    benchmark::DoNotOptimize(list->viewport()->grab());
  }
}

void BM_SpeciesSearchKeystrokeWithPaint_White2(benchmark::State& state)
{
  ostrel::bench::application();
  if (!store()) {
    state.SkipWithError(kMissingGameData);
    return;
  }
  const auto all = store()->speciesList(GameVersion::white2);
  auto column = browser(allRows());
  const QStringList typed = {QStringLiteral("P"), QStringLiteral("Pi"), QStringLiteral("Pik"),
                             QStringLiteral("Pika"), QString()};
  ostrel::DozoduzBrowserColumn::Inputs inputs;
  inputs.version = GameVersion::white2;
  inputs.controls.sort = ostrel::TolvSort::national;
  qsizetype next = 0;
  for (auto _ : state) {
    inputs.controls.search = typed[next];
    next = (next + 1) % typed.size();
    inputs.items = ostrel::SpeciesListPipeline::filteredItems(all, inputs.controls, std::nullopt);
    column->setInputs(inputs);
    benchmark::DoNotOptimize(column->listView()->viewport()->grab());
  }
}

void BM_AcquisitionColumnRepaint_Emerald(benchmark::State& state)
{
  ostrel::bench::application();
  if (!store()) {
    state.SkipWithError(kMissingGameData);
    return;
  }
  const AcquisitionPlanner planner(store());
  const InGameScoreEngine scoreEngine(
      store(), std::make_shared<const SQLiteGameDataStore>(*test::findGeneratedGameData()));
  std::vector<ostrel::TolvDetail> details;
  for (const std::int64_t key : {1, 25, 129, 280, 350}) {
    if (auto detail =
            ostrel::TolvDetailBuilder::build(store().get(), &planner, &scoreEngine, GameVersion::emerald,
                                             ostrel::TolvSelection{key, "base"}, std::nullopt))
      details.push_back(std::move(*detail));
  }
  if (details.empty()) {
    state.SkipWithError("no Emerald details");
    return;
  }
  ostrel::DozoduzAcquisitionColumn column({});
  column.resize(380, 860);
  column.show();
  std::size_t next = 0;
  for (auto _ : state) {
    ostrel::DozoduzAcquisitionColumn::Inputs inputs;
    inputs.detail = details[next];
    inputs.create.disabledReason = QStringLiteral("Open a save file first.");
    next = (next + 1) % details.size();
    column.setInputs(std::move(inputs));
    benchmark::DoNotOptimize(column.grab());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

} // namespace

BENCHMARK(BM_SpeciesListScrollFrame_White2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpeciesSearchKeystrokeWithPaint_White2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AcquisitionColumnRepaint_Emerald)->Unit(benchmark::kMillisecond);
