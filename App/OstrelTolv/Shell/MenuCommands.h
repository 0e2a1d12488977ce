#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;
class QMessageBox;
class QWidget;

namespace ostrel {

class BrowserModel;
class RootView;
class SaveDocument;
class UpdateManager;

// The menu bar: File, Edit, View, Box, Pokémon and Help. Every action is named ("menu.open", …) so tests can
// trigger it; titles and enabled states follow the document and the browsing model, and every action reads
// the selection when it runs.
class MenuCommands : public QObject {
  Q_OBJECT

public:
  // Enabled states and the inspector item's title for a document and browsing state.
  struct State {
    bool open = true;
    bool toggleInspector = false;
    QString inspectorTitle;
    bool save = true;
    bool saveAs = true;
    bool undo = false;
    bool redo = false;
    bool copyPokemon = false;
    bool pastePokemon = false;
    bool nextBox = false;
    bool previousBox = false;
    bool addPokemon = false;
    bool exportPk3 = false;
    bool importPk3 = false;
    bool clearSlot = false;
    bool about = true;
    bool checkForUpdates = true;
    bool settings = true;
    bool quit = true;
    friend bool operator==(const State&, const State&) = default;
  };
  static State state(const SaveDocument& document, const BrowserModel& browser);

  // "Next Box" (+1) and "Previous Box" (−1): party, box 0 … box 13, party; nothing without a save. The
  // selection is assigned only when it changes.
  static void advanceBox(const SaveDocument& document, BrowserModel& browser, int step);

  // "About Ostrel Tolv": the name and version, window-modal on `parent`, not yet shown.
  static QMessageBox* aboutBox(QWidget* parent);

  // Builds the menus into the window's menu bar.
  MenuCommands(SaveDocument& document, BrowserModel& browser, RootView& root, UpdateManager& updates,
               QMainWindow& window);

  // The action of that name ("menu.undo"); null for an unknown name.
  QAction* action(const QString& name) const { return actions_.value(name); }
  void refresh();

protected:
  // Leaves Ctrl+Backspace to a focused text field, which deletes a word with it.
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QAction* add(QMenu* menu, const QString& name, const QString& title, const QKeySequence& shortcut,
               void (MenuCommands::*run)());

  void open();
  void toggleInspector();
  void save();
  void saveAs();
  void quit();
  void undo();
  void redo();
  void copyPokemon();
  void pastePokemon();
  void settings();
  void nextBox();
  void previousBox();
  void addPokemon();
  void exportPk3();
  void importPk3();
  void clearSlot();
  void about();
  void checkForUpdates();

  SaveDocument& document_;
  BrowserModel& browser_;
  RootView& root_;
  UpdateManager& updates_;
  QMainWindow& window_;
  QHash<QString, QAction*> actions_;
};

} // namespace ostrel
