// The compare sheet's costs on the generated game database, offscreen: one keystroke in the open species
// picker over a 649-species catalog (filter, reset the rows, repaint the popup), and one side reload of a
// species in Platinum against Diamond (entry, planner, score, learnset and encounters of both sides), warm.
// Without the database the catalog is made up and the reload is skipped with a message.
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>

#include "OstrelTolv/Dozoduz/CompareSpeciesPicker.h"
#include "OstrelTolv/Dozoduz/DozoduzCompareModel.h"
#include "QuarnKit/Dozoduz/DozoduzSQLiteStore.h"
#include "QuarnKit/Engines/AcquisitionPlanner.h"
#include "QuarnKit/Engines/InGameScoreEngine.h"
#include "QuarnKit/GameData/SQLiteGameDataStore.h"
#include "Support/BenchmarkApplication.h"
#include "Support/TestGameDb.h"

namespace {

using namespace quarn;

constexpr const char* kMissing =
    "gamedata.sqlite not found (set QUARNKIT_TEST_DATA_DIR or build the gamedata target)";

struct Engines {
  std::shared_ptr<const DozoduzSQLiteStore> store;
  std::shared_ptr<const SQLiteGameDataStore> moves;
  std::unique_ptr<AcquisitionPlanner> planner;
  std::unique_ptr<InGameScoreEngine> score;
};

const Engines& engines()
{
  static const Engines opened = [] {
    Engines e;
    const auto path = test::findGeneratedGameData();
    if (!path)
      return e;
    try {
      e.store = std::make_shared<const DozoduzSQLiteStore>(*path);
      e.moves = std::make_shared<const SQLiteGameDataStore>(*path);
      e.planner = std::make_unique<AcquisitionPlanner>(e.store);
      e.score = std::make_unique<InGameScoreEngine>(e.store, e.moves);
    } catch (const std::exception&) {
      e = {};
    }
    return e;
  }();
  return opened;
}

ostrel::DozoduzCompareModel::Sources sources()
{
  const Engines& e = engines();
  ostrel::DozoduzCompareModel::Sources s;
  if (!e.store)
    return s;
  s.store = e.store;
  s.plan = [&e](GameVersion v, std::int64_t key, std::string_view form) {
    return e.planner->plan(v, key, form, std::nullopt);
  };
  s.score = [&e](GameVersion v, std::int64_t key, std::string_view form) {
    return e.score->score(v, key, form, std::nullopt).intrinsic;
  };
  return s;
}

// Every species of Black 2 and White 2 when the database has them, else 649 made-up ones.
std::vector<TolvListItem> catalog()
{
  if (const auto& e = engines(); e.store) {
    ostrel::DozoduzCompareModel model(sources(), std::nullopt, GameVersion::black2, GameVersion::white2);
    model.loadCatalog();
    if (model.catalog().size() >= 600)
      return model.catalog();
  }
  std::vector<TolvListItem> made;
  for (std::int64_t dex = 1; dex <= 649; ++dex) {
    TolvListItem item;
    item.speciesKey = dex;
    item.nationalDex = dex;
    item.name = "Species" + std::to_string(dex);
    item.types = {MoveType::normal};
    made.push_back(std::move(item));
  }
  return made;
}

void BM_ComparePickerKeystroke(benchmark::State& state)
{
  ostrel::bench::application();
  const auto rows = catalog();
  ostrel::CompareSpeciesPicker picker(QColor(Qt::white));
  picker.setCatalog(rows);
  picker.resize(300, 34);
  picker.show();
  picker.openPopup();
  QApplication::processEvents();
  QLineEdit* search = picker.searchField();
  // Type and erase short queries, so half the keystrokes list (nearly) every species.
  const std::vector<QString> cycle = {"c", "ch", "cha", "ch", "c", "", "a", "ar", "a", ""};
  std::size_t step = 0;
  for (auto _ : state) {
    search->setText(cycle[step++ % cycle.size()]);
    picker.popup()->repaint();
  }
  state.counters["species"] = static_cast<double>(rows.size());
}
BENCHMARK(BM_ComparePickerKeystroke)->Unit(benchmark::kMillisecond);

void BM_CompareSideReload(benchmark::State& state)
{
  ostrel::bench::application();
  if (!engines().store) {
    state.SkipWithError(kMissing);
    return;
  }
  ostrel::DozoduzCompareModel model(sources(), 25, GameVersion::platinum, GameVersion::diamond);
  model.settle();
  model.reload(); // warm
  for (auto _ : state)
    model.reload();
}
BENCHMARK(BM_CompareSideReload)->Unit(benchmark::kMillisecond);

} // namespace
