// The reference browsers over the generated game database: a keystroke in the search field filters the full
// list and repaints the window (HeartGold's 737 trainers, Emerald's places, Black's moves); a scroll step of
// the trainer list repaints it; opening the Move Dex again builds the window from the game data's kept list;
// a keystroke in the Item Tolv's search filters Emerald's items and repaints the tab.
// Without the database the benchmarks are skipped with a message.
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>

#include "OstrelTolv/Design/BronzeChrome.h"
#include "OstrelTolv/Document/DozoduzProfile.h"
#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/ItemTolv/ItemTolvRootView.h"
#include "OstrelTolv/Platform/UserDefaults.h"
#include "OstrelTolv/ReferenceBrowsers/DozoduzTrainersView.h"
#include "OstrelTolv/ReferenceBrowsers/LocationTolvView.h"
#include "OstrelTolv/ReferenceBrowsers/MoveTolvView.h"
#include "OstrelTolv/ReferenceBrowsers/ReferenceBrowserFrame.h"
#include "OstrelTolv/Services/DozoduzService.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "QuarnKit/Dozoduz/DozoduzSQLiteStore.h"
#include "QuarnKit/GameData/SQLiteGameDataStore.h"
#include "Support/BenchmarkApplication.h"
#include "Support/GeneratedData.h"
#include "Support/Keystrokes.h"
#include "Support/TempDir.h"
#include "Support/TestGameDb.h"

namespace {

// The encyclopedia store and the game-data service over the generated database; null when it is missing.
std::shared_ptr<const quarn::DozoduzStore> store()
{
  static const std::shared_ptr<const quarn::DozoduzStore> opened =
      []() -> std::shared_ptr<const quarn::DozoduzStore> {
    const auto path = quarn::test::findGeneratedGameData();
    if (!path)
      return nullptr;
    ostrel::GameDataService::installShared(std::make_unique<ostrel::GameDataService>(
        std::shared_ptr<const quarn::GameDataStore>(std::make_shared<quarn::SQLiteGameDataStore>(*path))));
    return std::make_shared<quarn::DozoduzSQLiteStore>(*path);
  }();
  return opened;
}

// The application object and the store; false, with the state skipped, without the database.
bool ready(benchmark::State& state)
{
  ostrel::bench::application();
  if (store())
    return true;
  state.SkipWithError(ostrel::bench::kMissingGameData);
  return false;
}

// Types a query one key at a time and clears it again, repainting the whole window after each key.
template <class View> void showAndType(benchmark::State& state, View& view, const QString& query)
{
  view.resize(920, 640);
  view.show();
  QApplication::processEvents();
  ostrel::bench::typeAndRepaint(state, *view.frame()->searchField()->lineEdit(), view, query);
  state.counters["rows"] = static_cast<double>(view.filteredIDs().size());
}

void BM_TrainerSearchKeystroke(benchmark::State& state)
{
  if (!ready(state))
    return;
  ostrel::DozoduzTrainersView view(quarn::GameVersion::heartGold, store(), std::nullopt);
  showAndType(state, view, QStringLiteral("youngster"));
}
BENCHMARK(BM_TrainerSearchKeystroke)->Unit(benchmark::kMillisecond);

void BM_TrainerListScrollFrame(benchmark::State& state)
{
  if (!ready(state))
    return;
  ostrel::DozoduzTrainersView view(quarn::GameVersion::heartGold, store(), std::nullopt);
  view.resize(920, 640);
  view.show();
  QApplication::processEvents();
  QListView* list = view.frame()->masterList();
  QScrollBar* bar = list->verticalScrollBar();
  int value = 0;
  for (auto _ : state) {
    value = value >= bar->maximum() ? 0 : value + 120;
    bar->setValue(value);
    list->viewport()->repaint();
  }
  state.counters["trainers"] = static_cast<double>(view.filteredIDs().size());
}
BENCHMARK(BM_TrainerListScrollFrame)->Unit(benchmark::kMillisecond);

void BM_LocationSearchKeystroke(benchmark::State& state)
{
  if (!ready(state))
    return;
  ostrel::LocationTolvView view(quarn::GameVersion::emerald, store());
  showAndType(state, view, QStringLiteral("route 1"));
}
BENCHMARK(BM_LocationSearchKeystroke)->Unit(benchmark::kMillisecond);

void BM_MoveSearchKeystroke(benchmark::State& state)
{
  if (!ready(state))
    return;
  ostrel::MoveTolvView view(quarn::GameVersion::black, std::nullopt, store(),
                            ostrel::GameDataService::shared());
  showAndType(state, view, QStringLiteral("thunder"));
}
BENCHMARK(BM_MoveSearchKeystroke)->Unit(benchmark::kMillisecond);

void BM_MoveDexReopen(benchmark::State& state)
{
  if (!ready(state))
    return;
  (void)ostrel::GameDataService::shared().allMoves(quarn::GameVersion::black);
  for (auto _ : state) {
    ostrel::MoveTolvView view(quarn::GameVersion::black, std::nullopt, store(),
                              ostrel::GameDataService::shared());
    benchmark::DoNotOptimize(view.filteredIDs().size());
  }
}
BENCHMARK(BM_MoveDexReopen)->Unit(benchmark::kMillisecond);

// The Item Tolv tab with Emerald preferred, shown at full size; made after the store.
struct ItemTab {
  quarn::test::TempDir dir;
  ostrel::UserDefaults defaults{QString::fromStdString((dir.path() / "defaults.ini").string())};
  ostrel::DozoduzProfile profile{defaults};
  ostrel::SaveDocument document;
  ostrel::DozoduzService service{store()};
  std::unique_ptr<ostrel::ItemTolvRootView> view;

  ItemTab()
  {
    profile.setPreferredGame(quarn::GameVersion::emerald);
    view = std::make_unique<ostrel::ItemTolvRootView>(document, std::function<void()>{}, std::nullopt,
                                                      service, profile, ostrel::GameDataService::shared());
    view->resize(1440, 860);
    view->show();
    QApplication::processEvents();
  }
};

// The Item Tolv's search over Emerald's full item list: filter and repaint the tab per keystroke.
void BM_ItemSearchKeystroke(benchmark::State& state)
{
  if (!ready(state))
    return;
  ItemTab tab;
  ostrel::ItemTolvRootView& view = *tab.view;
  QLineEdit* edit = view.findChild<ostrel::BronzeSearchField*>(QStringLiteral("itemTolv.search"))->lineEdit();
  ostrel::bench::typeAndRepaint(state, *edit, view, QStringLiteral("poti"));
  state.counters["items"] = static_cast<double>(view.model().allItems().size());
}
BENCHMARK(BM_ItemSearchKeystroke)->Unit(benchmark::kMillisecond);

// The Item Tolv's version switch: reload the chosen game's item list and repaint the tab.
void BM_ItemVersionSwitch(benchmark::State& state)
{
  if (!ready(state))
    return;
  ItemTab tab;
  ostrel::ItemTolvRootView& view = *tab.view;
  const quarn::GameVersion versions[] = {quarn::GameVersion::platinum, quarn::GameVersion::emerald,
                                         quarn::GameVersion::crystal, quarn::GameVersion::black2};
  std::size_t step = 0;
  for (auto _ : state) {
    view.model().setVersion(versions[step++ % std::size(versions)]);
    view.repaint();
  }
  state.counters["items"] = static_cast<double>(view.model().allItems().size());
}
BENCHMARK(BM_ItemVersionSwitch)->Unit(benchmark::kMillisecond);

} // namespace
