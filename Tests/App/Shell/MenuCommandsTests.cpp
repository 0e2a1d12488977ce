#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>

#include "App/Shell/ShellTestSupport.h"

namespace {

using ostrel::MenuCommands;
using ostrel::SlotLocation;
using ostrel::StorageSelection;
using shellfix::Generation;

class MenuCommandsTest : public shellfix::ShellTest {
protected:
  // Every action's enabled state and the inspector item's title, as the menu shows them.
  MenuCommands::State shown() const
  {
    const auto on = [this](const char* name) {
      return app->menus().action(QLatin1String(name))->isEnabled();
    };
    MenuCommands::State s;
    s.open = on("menu.open");
    s.toggleInspector = on("menu.toggleInspector");
    s.inspectorTitle = app->menus().action(QStringLiteral("menu.toggleInspector"))->text();
    s.save = on("menu.save");
    s.saveAs = on("menu.saveAs");
    s.undo = on("menu.undo");
    s.redo = on("menu.redo");
    s.copyPokemon = on("menu.copyPokemon");
    s.pastePokemon = on("menu.pastePokemon");
    s.nextBox = on("menu.nextBox");
    s.previousBox = on("menu.previousBox");
    s.addPokemon = on("menu.addPokemon");
    s.exportPk3 = on("menu.exportPk3");
    s.importPk3 = on("menu.importPk3");
    s.clearSlot = on("menu.clearSlot");
    s.about = on("menu.about");
    s.checkForUpdates = on("menu.checkForUpdates");
    s.settings = on("menu.settings");
    s.quit = on("menu.quit");
    return s;
  }
};

// The state with a save loaded and nothing selected.
MenuCommands::State withSave(std::function<void(MenuCommands::State&)> change = {})
{
  MenuCommands::State s;
  s.inspectorTitle = QStringLiteral("Show Inspector");
  s.toggleInspector = s.nextBox = s.previousBox = s.addPokemon = true;
  if (change)
    change(s);
  return s;
}

TEST_F(MenuCommandsTest, EnabledStatesAndTitlesFollowTheDocumentAndTheSelection)
{
  makeApp();
  struct Case {
    std::string name;
    std::function<void()> arrange;
    MenuCommands::State expected;
  };
  MenuCommands::State none;
  none.inspectorTitle = QStringLiteral("Show Inspector");
  const std::vector<Case> cases{
      {"no save", [] {}, none},
      {"Generation III, no slot",
       [this] {
         open(Generation::gen3);
         app->browser().setSelectedSlot(std::nullopt);
         app->browser().setInspectorPresented(false);
       },
       withSave()},
      {"party slot",
       [this] {
         app->browser().setSelectedSlot(SlotLocation::party(0));
         app->browser().setInspectorPresented(true);
       },
       withSave([](MenuCommands::State& s) {
         s.copyPokemon = s.exportPk3 = true;
         s.inspectorTitle = QStringLiteral("Hide Inspector");
       })},
      {"occupied box slot", [this] { app->browser().setSelectedSlot(SlotLocation::box(0, 3)); },
       withSave([](MenuCommands::State& s) {
         s.copyPokemon = s.exportPk3 = s.importPk3 = s.clearSlot = true;
         s.inspectorTitle = QStringLiteral("Hide Inspector");
       })},
      {"copied, then an empty box slot",
       [this] {
         app->menus().action(QStringLiteral("menu.copyPokemon"))->trigger();
         app->browser().setSelectedSlot(SlotLocation::box(0, 4));
       },
       withSave([](MenuCommands::State& s) {
         s.copyPokemon = s.exportPk3 = s.importPk3 = s.pastePokemon = true;
         s.inspectorTitle = QStringLiteral("Hide Inspector");
       })},
      {"pasted: undo", [this] { app->menus().action(QStringLiteral("menu.pastePokemon"))->trigger(); },
       withSave([](MenuCommands::State& s) {
         s.copyPokemon = s.exportPk3 = s.importPk3 = s.pastePokemon = s.clearSlot = s.undo = true;
         s.inspectorTitle = QStringLiteral("Hide Inspector");
       })},
      {"undone: redo", [this] { app->menus().action(QStringLiteral("menu.undo"))->trigger(); },
       withSave([](MenuCommands::State& s) {
         s.copyPokemon = s.exportPk3 = s.importPk3 = s.pastePokemon = s.redo = true;
         s.inspectorTitle = QStringLiteral("Hide Inspector");
       })},
      {"inspector toggled",
       [this] { app->menus().action(QStringLiteral("menu.toggleInspector"))->trigger(); },
       withSave([](MenuCommands::State& s) {
         s.copyPokemon = s.exportPk3 = s.importPk3 = s.pastePokemon = s.redo = true;
       })},
      // Opening another file resets the selection; the Generation III clipboard stays but pastes nowhere.
      {"Generation IV save", [this] { open(Generation::gen4); }, withSave()},
  };
  for (const Case& c : cases) {
    c.arrange();
    EXPECT_EQ(MenuCommands::state(app->document(), app->browser()), c.expected) << c.name;
    EXPECT_EQ(shown(), c.expected) << c.name;
  }
}

TEST_F(MenuCommandsTest, NextAndPreviousBoxCycleThroughTheParty)
{
  makeApp();
  auto& browser = app->browser();
  int changes = 0;
  QObject::connect(&browser, &ostrel::BrowserModel::selectionChanged, &browser, [&changes] { ++changes; });
  // Without a save nothing changes.
  MenuCommands::advanceBox(app->document(), browser, 1);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(browser.selection(), StorageSelection::party());

  open(Generation::gen3);
  changes = 0;
  struct Step {
    StorageSelection from;
    int step;
    StorageSelection to;
  };
  const std::vector<Step> steps{
      {StorageSelection::party(), 1, StorageSelection::box(0)},
      {StorageSelection::party(), -1, StorageSelection::box(13)},
      {StorageSelection::box(0), 1, StorageSelection::box(1)},
      {StorageSelection::box(0), -1, StorageSelection::party()},
      {StorageSelection::box(13), 1, StorageSelection::party()},
      {StorageSelection::box(13), -1, StorageSelection::box(12)},
  };
  for (const Step& s : steps) {
    browser.setSelection(s.from);
    changes = 0;
    MenuCommands::advanceBox(app->document(), browser, s.step);
    EXPECT_EQ(browser.selection(), s.to);
    EXPECT_EQ(changes, 1);
  }
  // Through the menu: box 13, party, box 0.
  browser.setSelection(StorageSelection::box(13));
  app->menus().action(QStringLiteral("menu.nextBox"))->trigger();
  EXPECT_EQ(browser.selection(), StorageSelection::party());
  app->menus().action(QStringLiteral("menu.nextBox"))->trigger();
  EXPECT_EQ(browser.selection(), StorageSelection::box(0));
  app->menus().action(QStringLiteral("menu.previousBox"))->trigger();
  app->menus().action(QStringLiteral("menu.previousBox"))->trigger();
  EXPECT_EQ(browser.selection(), StorageSelection::box(13));
}

TEST_F(MenuCommandsTest, ShortcutsMapCommandToControl)
{
  makeApp();
  const std::vector<std::pair<const char*, const char*>> shortcuts{
      {"menu.open", "Ctrl+O"},
      {"menu.save", "Ctrl+S"},
      {"menu.saveAs", "Ctrl+Shift+S"},
      {"menu.quit", "Ctrl+Q"},
      {"menu.undo", "Ctrl+Z"},
      {"menu.redo", "Ctrl+Shift+Z"},
      {"menu.copyPokemon", "Ctrl+Alt+C"},
      {"menu.pastePokemon", "Ctrl+Alt+V"},
      {"menu.settings", "Ctrl+,"},
      {"menu.toggleInspector", "Ctrl+Alt+I"},
      {"menu.nextBox", "Ctrl+]"},
      {"menu.previousBox", "Ctrl+["},
      {"menu.addPokemon", "Ctrl+N"},
      {"menu.clearSlot", "Ctrl+Backspace"},
      {"menu.exportPk3", ""},
      {"menu.importPk3", ""},
      {"menu.about", ""},
      {"menu.checkForUpdates", ""},
  };
  for (const auto& [name, keys] : shortcuts)
    EXPECT_EQ(app->menus().action(QLatin1String(name))->shortcut().toString(), QLatin1String(keys)) << name;
  EXPECT_EQ(app->menus().action(QStringLiteral("menu.importPk3"))->text(),
            QStringLiteral("Import .pk3 into Selected Box Slot…"));
}

} // namespace

namespace {

// A focused text field keeps Ctrl+Backspace (delete a word) and Ctrl+Z for itself: it claims the shortcut
// override, so the menu's Clear Slot and Undo do not fire while it has focus.
TEST_F(MenuCommandsTest, AFocusedTextFieldKeepsItsEditingKeys)
{
  makeApp();
  QLineEdit field(&app->rootView());
  field.setText(QStringLiteral("two words"));
  for (const auto& [key, modifiers] : std::vector<std::pair<int, Qt::KeyboardModifiers>>{
           {Qt::Key_Backspace, Qt::ControlModifier}, {Qt::Key_Z, Qt::ControlModifier}}) {
    QKeyEvent override(QEvent::ShortcutOverride, key, modifiers);
    override.ignore();
    QCoreApplication::sendEvent(&field, &override);
    EXPECT_TRUE(override.isAccepted()) << key;
  }
}

} // namespace
