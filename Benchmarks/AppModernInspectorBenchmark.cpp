// Selecting another Pokémon of a Generation IV party: the inspector shown takes the next member and is
// painted once at the browser's inspector size, as the browser does. Beside it: a first selection (a new
// inspector built and painted), building alone, and an edit's in-place refresh with its repaint. The services
// open the generated game data as the application opens its bundled database, when the build tree has it;
// without it the benchmarks run on empty catalogs and say so in their label.
#include <memory>

#include <benchmark/benchmark.h>

#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>

#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Gen45/ModernInspectorView.h"
#include "OstrelTolv/Services/DozoduzService.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "QuarnKit/Dozoduz/DozoduzSQLiteStore.h"
#include "QuarnKit/GameData/SQLiteGameDataStore.h"
#include "QuarnKit/Gen4/Gen4Save.h"
#include "QuarnKit/Gen4/Pk4.h"
#include "Support/BenchmarkApplication.h"
#include "Support/Gen4ImageBuilder.h"
#include "Support/TestGameDb.h"

namespace {

constexpr QSize kInspectorSize(420, 900);

// The application object and the services, made once; false when the generated game data is missing.
bool setUp()
{
  static const bool withData = [] {
    ostrel::bench::application();
    const auto path = quarn::test::findGeneratedGameData();
    if (!path)
      return false;
    try {
      // Opened as the application opens its bundled database.
      const auto access = quarn::SQLiteDatabase::Access::immutable;
      auto gameData = std::make_shared<const quarn::SQLiteGameDataStore>(*path, access);
      ostrel::DozoduzService::installShared(std::make_unique<ostrel::DozoduzService>(
          std::make_shared<const quarn::DozoduzSQLiteStore>(*path, access), gameData));
      auto service = std::make_unique<ostrel::GameDataService>(gameData);
      service->setEncyclopediaStoreProvider(&ostrel::DozoduzService::sharedStore);
      ostrel::GameDataService::installShared(std::move(service));
    } catch (const std::exception&) {
      return false;
    }
    return true;
  }();
  return withData;
}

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

// The Platinum party written once to a temporary file; empty when it cannot be written.
const QString& savePath()
{
  static QTemporaryDir dir;
  static const QString path = [] {
    const QString written = dir.filePath(QStringLiteral("Platinum.sav"));
    const quarn::Bytes image = platinumParty();
    QFile file(written);
    if (!file.open(QIODevice::WriteOnly))
      return QString();
    file.write(reinterpret_cast<const char*>(image.data()), static_cast<qint64>(image.size()));
    return written;
  }();
  return path;
}

// The services and the opened save; false (the run skipped) without the save.
bool open(benchmark::State& state, ostrel::SaveDocument& document)
{
  if (!setUp())
    state.SetLabel("no game data");
  if (savePath().isEmpty()) {
    state.SkipWithError("cannot write the save");
    return false;
  }
  document.open(savePath());
  return true;
}

void SelectAnotherGen4PartyMember(benchmark::State& state)
{
  ostrel::SaveDocument document;
  if (!open(state, document))
    return;
  ostrel::ModernInspectorView view(document, quarn::GameVersion::platinum,
                                   ostrel::SaveDocument::Gen4Slot::party(0));
  view.resize(kInspectorSize);
  benchmark::DoNotOptimize(view.grab().cacheKey());
  std::int64_t member = 0;
  for (auto _ : state) {
    member = (member + 1) % 6;
    if (!view.retarget(ostrel::SaveDocument::Gen4Slot::party(member))) {
      state.SkipWithError("the inspector did not take the member");
      return;
    }
    const QPixmap painted = view.grab();
    benchmark::DoNotOptimize(painted.cacheKey());
  }
}
BENCHMARK(SelectAnotherGen4PartyMember)->Unit(benchmark::kMillisecond);

// The first selection: an inspector built for the member and painted.
void FirstSelectionOfAGen4PartyMember(benchmark::State& state)
{
  ostrel::SaveDocument document;
  if (!open(state, document))
    return;
  std::int64_t member = 0;
  for (auto _ : state) {
    ostrel::ModernInspectorView view(document, quarn::GameVersion::platinum,
                                     ostrel::SaveDocument::Gen4Slot::party(member));
    view.resize(kInspectorSize);
    const QPixmap painted = view.grab();
    benchmark::DoNotOptimize(painted.cacheKey());
    member = (member + 1) % 6;
  }
}
BENCHMARK(FirstSelectionOfAGen4PartyMember)->Unit(benchmark::kMillisecond);

void BuildGen4Inspector(benchmark::State& state)
{
  ostrel::SaveDocument document;
  if (!open(state, document))
    return;
  for (auto _ : state) {
    ostrel::ModernInspectorView view(document, quarn::GameVersion::platinum,
                                     ostrel::SaveDocument::Gen4Slot::party(0));
    benchmark::DoNotOptimize(view.member().has_value());
  }
}
BENCHMARK(BuildGen4Inspector)->Unit(benchmark::kMillisecond);

void RefreshGen4InspectorAfterAnEdit(benchmark::State& state)
{
  ostrel::SaveDocument document;
  if (!open(state, document))
    return;
  ostrel::ModernInspectorView view(document, quarn::GameVersion::platinum,
                                   ostrel::SaveDocument::Gen4Slot::party(0));
  view.resize(kInspectorSize);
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
