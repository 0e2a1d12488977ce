// The guides browser: a keystroke in its search field re-filters, re-groups and repaints the whole sheet,
// over the shipped guides and over a library of 240 made-up guides; choosing another guide builds its body.
#include <vector>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>

#include "OstrelTolv/Design/BronzeChrome.h"
#include "OstrelTolv/Dozoduz/DozoduzGuidesView.h"
#include "OstrelTolv/ReferenceBrowsers/ReferenceBrowserFrame.h"
#include "QuarnKit/Dozoduz/MechanicsLibrary.h"
#include "Support/BenchmarkApplication.h"
#include "Support/Keystrokes.h"

namespace {

quarn::MechanicsLibrary manyGuides()
{
  const quarn::MechanicsLibrary shipped = quarn::MechanicsLibrary::load(QUARN_MECHANICS_DIR);
  std::vector<quarn::MechanicsGuide> guides;
  for (int copy = 0; guides.size() < 240 && !shipped.guidesByOrder.empty(); ++copy)
    for (quarn::MechanicsGuide guide : shipped.guidesByOrder) {
      guide.id += "-" + std::to_string(copy);
      guide.title += " " + std::to_string(copy);
      guides.push_back(std::move(guide));
    }
  return quarn::MechanicsLibrary(std::move(guides));
}

void typeAndRepaint(benchmark::State& state, const quarn::MechanicsLibrary& library, const QString& query)
{
  ostrel::bench::application();
  if (library.guidesByOrder.empty()) {
    state.SkipWithError("no mechanics guides found");
    return;
  }
  ostrel::DozoduzGuidesView view(library, std::nullopt);
  view.show();
  QApplication::processEvents();
  ostrel::bench::typeAndRepaint(state, *view.frame()->searchField()->lineEdit(), view, query);
}

void BM_GuidesSearchKeystroke(benchmark::State& state)
{
  typeAndRepaint(state, quarn::MechanicsLibrary::load(QUARN_MECHANICS_DIR), QStringLiteral("evolution"));
}
BENCHMARK(BM_GuidesSearchKeystroke)->Unit(benchmark::kMillisecond);

void BM_GuidesSearchKeystroke240(benchmark::State& state)
{
  typeAndRepaint(state, manyGuides(), QStringLiteral("evolution"));
}
BENCHMARK(BM_GuidesSearchKeystroke240)->Unit(benchmark::kMillisecond);

void BM_GuideSelection(benchmark::State& state)
{
  ostrel::bench::application();
  const quarn::MechanicsLibrary library = quarn::MechanicsLibrary::load(QUARN_MECHANICS_DIR);
  if (library.guidesByOrder.size() < 2) {
    state.SkipWithError("no mechanics guides found");
    return;
  }
  ostrel::DozoduzGuidesView view(library, std::nullopt);
  view.show();
  QApplication::processEvents();
  std::size_t next = 0;
  for (auto _ : state) {
    view.select(QString::fromStdString(library.guidesByOrder[next++ % library.guidesByOrder.size()].id));
    view.repaint();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}
BENCHMARK(BM_GuideSelection)->Unit(benchmark::kMillisecond);

} // namespace
