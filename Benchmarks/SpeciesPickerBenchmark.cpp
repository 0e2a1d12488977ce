// One keystroke in the open species picker over every species: the list is filtered anew and the popup
// repainted. The species come from the generated game database when there is one (all species of Emerald),
// else 649 made-up species. Each iteration is one keystroke of a cycle that types and erases short queries,
// so half the keystrokes re-list (nearly) every species.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "OstrelTolv/Editors/PickerPopup.h"
#include "OstrelTolv/Editors/SpeciesSearchField.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "QuarnKit/GameData/SQLiteGameDataStore.h"
#include "Support/BenchmarkApplication.h"
#include "Support/TestGameDb.h"

namespace {

std::vector<quarn::SpeciesInfo> everySpecies()
{
  if (const auto path = quarn::test::findGeneratedGameData()) {
    try {
      ostrel::GameDataService service(std::make_shared<quarn::SQLiteGameDataStore>(*path));
      auto all = service.allSpecies(quarn::GameVariant::emerald);
      if (!all.empty())
        return all;
    } catch (const std::exception&) {
    }
  }
  std::vector<quarn::SpeciesInfo> made;
  for (std::int64_t dex = 1; dex <= 649; ++dex) {
    quarn::SpeciesInfo info;
    info.internalID = dex;
    info.nationalDex = dex;
    info.name = "Species" + std::to_string(dex);
    info.types = {quarn::MoveType::normal};
    made.push_back(std::move(info));
  }
  return made;
}

void press(QWidget* target, int key, const QString& text = {})
{
  QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &event);
}

void BM_SpeciesPickerKeystroke(benchmark::State& state)
{
  ostrel::bench::application();
  const auto species = everySpecies();
  ostrel::SpeciesSearchField field(species, species.front(), {}, false);
  field.resize(280, 30);
  field.show();
  field.open();
  ostrel::PickerPopup* popup = field.popup();
  QLineEdit* search = popup->searchField();
  QApplication::processEvents();
  // Typed text, or an empty string for Backspace.
  const std::vector<QString> cycle = {"c", "h", "a", "", "", "", "2", "5", "", "", "0", ""};
  std::size_t step = 0;
  for (auto _ : state) {
    const QString& typed = cycle[step++ % cycle.size()];
    if (typed.isEmpty())
      press(search, Qt::Key_Backspace);
    else
      press(search, 0, typed);
    popup->repaint();
  }
  state.counters["species"] = static_cast<double>(species.size());
}
BENCHMARK(BM_SpeciesPickerKeystroke)->Unit(benchmark::kMillisecond);

} // namespace
