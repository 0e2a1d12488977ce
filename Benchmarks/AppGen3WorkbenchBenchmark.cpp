// The Generation III workbench on the generated game database: opening a save with a full party and
// fourteen full boxes to the painted workbench, and one keystroke of the storage search (filter and repaint
// of the results panel). Without the database the benchmarks are skipped with a message.
#include <memory>
#include <optional>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>

#include "OstrelTolv/Document/BrowserModel.h"
#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Gen3/BrowserView.h"
#include "OstrelTolv/Gen3/StorageGridView.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "QuarnKit/Gen3/Pk3.h"
#include "Support/Gen3ImageBuilder.h"
#include "Support/GeneratedData.h"
#include "Support/TestGameDb.h"

namespace {

// The application object and the game data, opened as the application opens its bundled database
// (immutable, memory-mapped); false without the database.
bool setUp()
{
  return ostrel::bench::installGeneratedServices(ostrel::bench::SharedServices::gameData);
}

quarn::Pk3 record(std::uint16_t species, bool party)
{
  auto& data = ostrel::GameDataService::shared();
  const auto info = data.species(species);
  const quarn::Pk3::Template t(species, 30, species % 25, quarn::IVSpread{20, 20, 20, 20, 20, 20},
                               quarn::EVSpread{}, {33, 98}, {35, 30}, {0, 0}, 0, 70, 0,
                               quarn::Gen3Name::custom("MON"), "MAY", 1, 2, species % 7 == 0, std::nullopt,
                               info ? info->genderRatio : 127, 4, 5, 16, 3, 0, quarn::Pk3::englishLanguage);
  return quarn::Pk3::create(t, info ? info->baseStats : quarn::BaseStats{50, 50, 50, 50, 50, 50},
                            data.growthRate(species), party);
}

// A full Emerald save written once to a temporary file.
const QString& savePath()
{
  static QTemporaryDir dir;
  static const QString path = [] {
    quarn::test::Gen3ImageBuilder builder(quarn::GameVariant::emerald);
    builder.partyCount(6);
    for (int i = 0; i < 6; ++i)
      builder.partyRecord(i, record(static_cast<std::uint16_t>(1 + i * 20), true).raw());
    for (int box = 0; box < 14; ++box)
      for (int slot = 0; slot < 30; ++slot)
        builder.boxRecord(box, slot,
                          record(static_cast<std::uint16_t>(1 + (box * 30 + slot) % 250), false).raw());
    return ostrel::bench::writeSaveFile(dir, QStringLiteral("Emerald.sav"), builder.build());
  }();
  return path;
}

void BM_OpenToPaintedWorkbench(benchmark::State& state)
{
  if (!setUp()) {
    state.SkipWithError(ostrel::bench::kMissingGameData);
    return;
  }
  const QString path = savePath();
  for (auto _ : state) {
    ostrel::SaveDocument document;
    ostrel::BrowserModel browser;
    document.open(path);
    const auto* save = std::get_if<quarn::GBASave>(&document.loaded());
    browser.resetSelection(save);
    ostrel::BrowserView view(document, browser);
    view.resize(1440, 860);
    view.show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(view.grab());
  }
}
BENCHMARK(BM_OpenToPaintedWorkbench)->Unit(benchmark::kMillisecond);

void BM_StorageSearchKeystroke(benchmark::State& state)
{
  if (!setUp()) {
    state.SkipWithError(ostrel::bench::kMissingGameData);
    return;
  }
  ostrel::SaveDocument document;
  ostrel::BrowserModel browser;
  document.open(savePath());
  browser.resetSelection(std::get_if<quarn::GBASave>(&document.loaded()));
  browser.setSelection(ostrel::StorageSelection::box(0));
  ostrel::StorageGridView grid(document, browser);
  grid.resize(1000, 860);
  grid.show();
  grid.toggleSearch();
  QApplication::processEvents();
  const QString queries[] = {QStringLiteral("m"), QStringLiteral("mo")};
  int i = 0;
  for (auto _ : state) {
    browser.setSearchText(queries[i++ % 2]);
    benchmark::DoNotOptimize(grid.resultsPanel()->grab());
  }
}
BENCHMARK(BM_StorageSearchKeystroke)->Unit(benchmark::kMillisecond);

} // namespace
