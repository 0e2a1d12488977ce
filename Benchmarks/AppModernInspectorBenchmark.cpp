// Selecting another Pokémon of a Generation IV party: the inspector is built for the next member and painted
// once at the browser's inspector size. The services use the generated game data when the build tree has it.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>

#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Gen4/ModernInspectorView.h"
#include "QuarnKit/Gen4/Gen4Save.h"
#include "QuarnKit/Gen4/Pk4.h"
#include "Support/BenchmarkApplication.h"
#include "Support/Gen4ImageBuilder.h"

namespace {

quarn::Bytes platinumParty()
{
  quarn::Gen4Save save(quarn::test::Gen4ImageBuilder(quarn::Gen4SaveFile::Layout::platinum).build());
  const std::vector<std::int64_t> species = {392, 395, 398, 407, 445, 448};
  for (const std::int64_t s : species) {
    quarn::Pk4Template t;
    t.species = s;
    t.level = 50;
    t.nature = 3;
    t.moves = {33, 45, 52, 98};
    t.pp = {35, 40, 25, 30};
    t.ivs = quarn::IVSpread::all(25);
    t.otName = "LUCAS";
    t.originGame = 12;
    t.metLocation = 16;
    t.language = 2;
    save.addToParty(quarn::Pk4::create(t, {70, 80, 70, 80, 70, 80}, 0, true));
  }
  return save.serialized();
}

void SelectAnotherGen4PartyMember(benchmark::State& state)
{
  ostrel::bench::application();
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("Platinum.sav"));
  const quarn::Bytes image = platinumParty();
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    state.SkipWithError("cannot write the save");
  file.write(reinterpret_cast<const char*>(image.data()), static_cast<qint64>(image.size()));
  file.close();
  ostrel::SaveDocument document;
  document.open(path);

  std::int64_t member = 0;
  for (auto _ : state) {
    ostrel::ModernInspectorView view(document, quarn::GameVersion::platinum,
                                     ostrel::SaveDocument::Gen4Slot::party(member));
    view.resize(420, 900);
    const QPixmap painted = view.grab();
    benchmark::DoNotOptimize(painted.cacheKey());
    member = (member + 1) % 6;
  }
}
BENCHMARK(SelectAnotherGen4PartyMember)->Unit(benchmark::kMillisecond);

// The parts of a selection: building the inspector alone, and an edit's in-place refresh with its repaint.
void BuildGen4Inspector(benchmark::State& state)
{
  ostrel::bench::application();
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("Platinum.sav"));
  const quarn::Bytes image = platinumParty();
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    state.SkipWithError("cannot write the save");
  file.write(reinterpret_cast<const char*>(image.data()), static_cast<qint64>(image.size()));
  file.close();
  ostrel::SaveDocument document;
  document.open(path);
  for (auto _ : state) {
    ostrel::ModernInspectorView view(document, quarn::GameVersion::platinum,
                                     ostrel::SaveDocument::Gen4Slot::party(0));
    benchmark::DoNotOptimize(view.member().has_value());
  }
}
BENCHMARK(BuildGen4Inspector)->Unit(benchmark::kMillisecond);

void RefreshGen4InspectorAfterAnEdit(benchmark::State& state)
{
  ostrel::bench::application();
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("Platinum.sav"));
  const quarn::Bytes image = platinumParty();
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    state.SkipWithError("cannot write the save");
  file.write(reinterpret_cast<const char*>(image.data()), static_cast<qint64>(image.size()));
  file.close();
  ostrel::SaveDocument document;
  document.open(path);
  ostrel::ModernInspectorView view(document, quarn::GameVersion::platinum,
                                   ostrel::SaveDocument::Gen4Slot::party(0));
  view.resize(420, 900);
  std::int64_t friendship = 0;
  for (auto _ : state) {
    document.setGen4Friendship(ostrel::SaveDocument::Gen4Slot::party(0), friendship);
    const QPixmap painted = view.grab();
    benchmark::DoNotOptimize(painted.cacheKey());
    friendship = (friendship + 1) % 256;
  }
}
BENCHMARK(RefreshGen4InspectorAfterAnEdit)->Unit(benchmark::kMillisecond);

} // namespace
