// The Generation IV and V browsers: opening a save to the painted pane (full party, a full first box) and
// scrolling the box grid of a pane too short for its five rows, one step and repaint per iteration. The
// stores are opened as the application opens its bundled database (read-only, immutable).
#include <memory>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Gen4/Gen4BrowserView.h"
#include "OstrelTolv/Gen5/Gen5BrowserView.h"
#include "QuarnKit/Gen4/Gen4Save.h"
#include "QuarnKit/Gen5/Gen5Save.h"
#include "Support/Gen4ImageBuilder.h"
#include "Support/Gen5ImageBuilder.h"
#include "Support/GeneratedData.h"
#include "Support/TestGameDb.h"

namespace {

// The application object and the shared stores over the generated database, made once; false without it.
bool setUp()
{
  return ostrel::bench::installGeneratedServices(ostrel::bench::SharedServices::gameDataAndEncyclopedia);
}

template <class Save, class Record> quarn::Bytes filled(const quarn::Bytes& blank)
{
  constexpr quarn::BaseStats base{70, 80, 70, 80, 70, 70};
  Save save(blank);
  for (int i = 0; i < 6; ++i) {
    quarn::Pk4Template t;
    t.species = 390 + i;
    t.level = 30 + i;
    t.moves = {33, 45};
    save.addToParty(Record::create(t, base, 0, true));
  }
  for (std::int64_t slot = 0; slot < Save::monsPerBox; ++slot) {
    quarn::Pk4Template t;
    t.species = 1 + slot * 7;
    t.level = 5 + slot;
    save.setBoxPokemon(Record::create(t, base, 0, false), 0, slot);
  }
  return save.serialized();
}

QString writeSave(const QTemporaryDir& dir, const quarn::Bytes& image)
{
  return ostrel::bench::writeSaveFile(dir, QStringLiteral("game.sav"), image);
}

template <class View>
void openToPainted(benchmark::State& state, const quarn::Bytes& image, quarn::GameVersion version)
{
  if (!setUp()) {
    state.SkipWithError(ostrel::bench::kMissingGameData);
    return;
  }
  QTemporaryDir dir;
  const QString path = writeSave(dir, image);
  for (auto _ : state) {
    ostrel::SaveDocument document;
    document.open(path);
    View view(document, version);
    view.resize(1440, 900);
    const QPixmap painted = view.grab();
    benchmark::DoNotOptimize(painted.cacheKey());
  }
}

void OpenGen4SaveToPaintedBrowser(benchmark::State& state)
{
  openToPainted<ostrel::Gen4BrowserView>(
      state,
      filled<quarn::Gen4Save, quarn::Pk4>(
          quarn::test::Gen4ImageBuilder(quarn::Gen4SaveFile::Layout::platinum).build()),
      quarn::GameVersion::platinum);
}
BENCHMARK(OpenGen4SaveToPaintedBrowser)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void OpenGen5SaveToPaintedBrowser(benchmark::State& state)
{
  openToPainted<ostrel::Gen5BrowserView>(
      state,
      filled<quarn::Gen5Save, quarn::Pk5>(
          quarn::test::Gen5ImageBuilder(quarn::Gen5SaveFile::Layout::black2White2).build()),
      quarn::GameVersion::black2);
}
BENCHMARK(OpenGen5SaveToPaintedBrowser)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// One scroll step of the box grid and the repaint of the board: one frame.
void ScrollGen4BoxGridFrame(benchmark::State& state)
{
  if (!setUp()) {
    state.SkipWithError(ostrel::bench::kMissingGameData);
    return;
  }
  QTemporaryDir dir;
  const QString path =
      writeSave(dir, filled<quarn::Gen4Save, quarn::Pk4>(
                         quarn::test::Gen4ImageBuilder(quarn::Gen4SaveFile::Layout::platinum).build()));
  ostrel::SaveDocument document;
  document.open(path);
  ostrel::Gen4BrowserView view(document, quarn::GameVersion::platinum);
  view.resize(1440, 420); // short enough that the five rows scroll
  view.setCenter(ostrel::PartyBrowserCenter::boxAt(0));
  view.grab();
  auto* area = view.findChild<QScrollArea*>(QStringLiteral("gen4.boxGrid"));
  if (!area || area->verticalScrollBar()->maximum() == 0)
    state.SkipWithError("the box grid does not scroll");
  QScrollBar* bar = area ? area->verticalScrollBar() : nullptr;
  int direction = 1;
  for (auto _ : state) {
    if (!bar)
      break;
    int next = bar->value() + direction * 40;
    if (next > bar->maximum() || next < 0) {
      direction = -direction;
      next = bar->value() + direction * 40;
    }
    bar->setValue(next);
    const QPixmap painted = area->grab();
    benchmark::DoNotOptimize(painted.cacheKey());
  }
}
BENCHMARK(ScrollGen4BoxGridFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace
