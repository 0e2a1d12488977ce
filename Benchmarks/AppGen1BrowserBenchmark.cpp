// Opening a Generation I save to the painted browser: the document reads the file, the pane is built for a
// full party and a filled box and rendered once at 1440 × 900. The services use the generated game data when
// the build tree has it.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>

#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Gen1/Gen1BrowserView.h"
#include "Support/BenchmarkApplication.h"
#include "Support/Gen1ImageBuilder.h"

namespace {

void OpenGen1SaveToPaintedBrowser(benchmark::State& state)
{
  ostrel::bench::application();
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("Red.sav"));
  std::vector<quarn::test::Gen1Mon> party(6);
  const quarn::Bytes image = quarn::test::Gen1ImageBuilder()
                                 .trainerName("RED")
                                 .selectedBoxByte(0x80)
                                 .currentBox(std::vector<quarn::test::Gen1Mon>(20))
                                 .party(party)
                                 .build();
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    state.SkipWithError("cannot write the save");
  file.write(reinterpret_cast<const char*>(image.data()), static_cast<qint64>(image.size()));
  file.close();

  for (auto _ : state) {
    ostrel::SaveDocument document;
    document.open(path);
    ostrel::Gen1BrowserView view(document, quarn::GameVersion::red);
    view.resize(1440, 900);
    const QPixmap painted = view.grab();
    benchmark::DoNotOptimize(painted.cacheKey());
  }
}
BENCHMARK(OpenGen1SaveToPaintedBrowser)->Unit(benchmark::kMillisecond);

} // namespace
