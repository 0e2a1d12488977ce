// The walkthrough tab on the generated game database's full Emerald walkthrough with a mid-game save: one
// search keystroke (the model's text changes, the view filters the spine, dims the scrubber, lists the
// results and repaints) and one arrow-key chapter change. Without the database the benchmarks are skipped.
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStringList>

#include "OstrelTolv/Services/WalkthroughModel.h"
#include "OstrelTolv/Walkthrough/WalkthroughRootView.h"
#include "QuarnKit/Dozoduz/DozoduzSQLiteStore.h"
#include "QuarnKit/Gen3/GBASave.h"
#include "QuarnKit/Walkthrough/WalkthroughSQLiteStore.h"
#include "Support/Gen3ImageBuilder.h"
#include "Support/TempDir.h"
#include "Support/TestGameDb.h"

namespace {

using namespace quarn;

QApplication& application()
{
  static int argc = 1;
  static char name[] = "AppWalkthroughViewBenchmark";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication app(argc, argv);
  return app;
}

class DatabaseSources : public ostrel::WalkthroughSources {
public:
  DatabaseSources(const std::filesystem::path& database, const std::filesystem::path& folder)
      : walkthrough(database.string()), dozoduz(database.string()), progress(folder), notes(folder)
  {
    test::Gen3ImageBuilder builder(GameVariant::emerald);
    for (std::size_t flag : {0x867u, 0x868u, 0x869u})
      builder.flag(flag);
    save = GBASave(builder.build());
  }

  WalkthroughSQLiteStore walkthrough;
  DozoduzSQLiteStore dozoduz;
  WalkthroughProgressStore progress;
  WalkthroughNotesStore notes;
  ostrel::LoadedSave save;

  const ostrel::LoadedSave& loaded() const override { return save; }
  std::optional<QString> fileURL() const override { return QStringLiteral("/saves/emerald.sav"); }
  std::int64_t saveGeneration() const override { return 1; }
  GameVersion resolvedVersion() const override { return GameVersion::emerald; }
  std::optional<GameVersion> preferredGame() const override { return std::nullopt; }
  void noteOpened() override {}
  const WalkthroughStore* walkthroughStore() const override { return &walkthrough; }
  WalkthroughProgressStore& progressStore() override { return progress; }
  WalkthroughNotesStore& notesStore() override { return notes; }
  const DozoduzStore* encyclopedia() const override { return &dozoduz; }
  std::optional<SaveState> saveState(GameVersion version, const SignalEvaluator::Candidates& c) override
  {
    return SaveState::from(std::get<GBASave>(save), version, dozoduz, c.storyVars, c.gameStats, c.trainers,
                           c.flags);
  }
};

struct Tab {
  test::TempDir folder;
  std::unique_ptr<DatabaseSources> sources;
  std::unique_ptr<ostrel::WalkthroughModel> model;
  std::unique_ptr<ostrel::WalkthroughRootView> view;
};

// The shown tab over the database; nothing (with the state skipped) without it.
std::unique_ptr<Tab> openTab(benchmark::State& state)
{
  application();
  const auto path = test::findGeneratedGameData();
  if (!path) {
    state.SkipWithError(
        "gamedata.sqlite not found (set QUARNKIT_TEST_DATA_DIR or build the gamedata target)");
    return nullptr;
  }
  auto tab = std::make_unique<Tab>();
  try {
    tab->sources = std::make_unique<DatabaseSources>(*path, tab->folder.path());
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
    return nullptr;
  }
  tab->model = std::make_unique<ostrel::WalkthroughModel>(*tab->sources);
  tab->model->refresh();
  if (!tab->model->spine() || tab->model->spine()->chapters.empty()) {
    state.SkipWithError("the database holds no Emerald walkthrough");
    return nullptr;
  }
  tab->view = std::make_unique<ostrel::WalkthroughRootView>(*tab->model, ostrel::WalkthroughViewHost{});
  tab->view->resize(1440, 900);
  tab->view->show();
  QApplication::processEvents();
  return tab;
}

void BM_WalkthroughSearchKeystroke(benchmark::State& state)
{
  auto tab = openTab(state);
  if (!tab)
    return;
  // A query typed letter by letter, then cleared.
  const QStringList keystrokes{
      QStringLiteral("r"),     QStringLiteral("ri"),     QStringLiteral("riv"),     QStringLiteral("riva"),
      QStringLiteral("rival"), QStringLiteral("rival "), QStringLiteral("rival b"), QString()};
  qsizetype next = 0;
  for (auto _ : state) {
    tab->model->setSearchText(keystrokes[next]);
    tab->view->repaint();
    next = (next + 1) % keystrokes.size();
  }
}
BENCHMARK(BM_WalkthroughSearchKeystroke)->Unit(benchmark::kMillisecond);

void BM_WalkthroughChapterArrow(benchmark::State& state)
{
  auto tab = openTab(state);
  if (!tab)
    return;
  int delta = 1;
  int steps = 0;
  for (auto _ : state) {
    tab->model->navigateChapter(delta);
    tab->model->refresh();
    tab->view->repaint();
    if (++steps % 6 == 0)
      delta = -delta;
  }
}
BENCHMARK(BM_WalkthroughChapterArrow)->Unit(benchmark::kMillisecond);

} // namespace
