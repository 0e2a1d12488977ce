#include "OstrelTolv/Shell/MenuCommands.h"

#include <variant>

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "OstrelTolv/Desktop/SavePanels.h"
#include "OstrelTolv/Document/BrowserModel.h"
#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Shell/RootView.h"
#include "OstrelTolv/Shell/UpdateManager.h"
#include "QuarnKit/Gen3/GBASave.h"

namespace ostrel {
namespace {

bool hasSave(const SaveDocument& document)
{
  return !std::holds_alternative<std::monostate>(document.loaded());
}

} // namespace

MenuCommands::State MenuCommands::state(const SaveDocument& document, const BrowserModel& browser)
{
  const bool loaded = hasSave(document);
  const auto& slot = browser.selectedSlot();
  State s;
  s.toggleInspector = loaded;
  s.inspectorTitle =
      browser.inspectorPresented() ? QStringLiteral("Hide Inspector") : QStringLiteral("Show Inspector");
  s.undo = document.canUndo();
  s.redo = document.canRedo();
  s.copyPokemon = loaded && slot.has_value();
  s.pastePokemon = document.canPaste(slot);
  s.nextBox = loaded;
  s.previousBox = loaded;
  s.addPokemon = loaded;
  s.exportPk3 = loaded && slot.has_value();
  s.importPk3 = loaded && slot.has_value() && !slot->container.isParty();
  s.clearSlot = document.canClear(slot);
  return s;
}

void MenuCommands::advanceBox(const SaveDocument& document, BrowserModel& browser, int step)
{
  if (!hasSave(document))
    return;
  const StorageSelection current = browser.selection();
  StorageSelection next = current;
  if (current.isParty()) {
    next = StorageSelection::box(step > 0 ? 0 : quarn::GBASave::boxCount - 1);
  } else {
    const int box = *current.boxIndex() + step;
    next =
        box >= 0 && box < quarn::GBASave::boxCount ? StorageSelection::box(box) : StorageSelection::party();
  }
  if (!(next == current))
    browser.setSelection(next);
}

MenuCommands::MenuCommands(SaveDocument& document, BrowserModel& browser, RootView& root,
                           UpdateManager& updates, QMainWindow& window)
    : QObject(&window), document_(document), browser_(browser), root_(root), updates_(updates),
      window_(window)
{
  QMenuBar* bar = window.menuBar();
  QMenu* file = bar->addMenu(QStringLiteral("&File"));
  add(file, QStringLiteral("menu.open"), QStringLiteral("Open Save…"), QKeySequence(Qt::CTRL | Qt::Key_O),
      &MenuCommands::open);
  file->addSeparator();
  add(file, QStringLiteral("menu.save"), QStringLiteral("Save"), QKeySequence(Qt::CTRL | Qt::Key_S),
      &MenuCommands::save);
  add(file, QStringLiteral("menu.saveAs"), QStringLiteral("Save As…"),
      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), &MenuCommands::saveAs);
  file->addSeparator();
  add(file, QStringLiteral("menu.quit"), QStringLiteral("Quit"), QKeySequence(Qt::CTRL | Qt::Key_Q),
      &MenuCommands::quit);

  QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
  add(edit, QStringLiteral("menu.undo"), QStringLiteral("Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z),
      &MenuCommands::undo);
  add(edit, QStringLiteral("menu.redo"), QStringLiteral("Redo"),
      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), &MenuCommands::redo);
  edit->addSeparator();
  add(edit, QStringLiteral("menu.copyPokemon"), QStringLiteral("Copy Pokémon"),
      QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C), &MenuCommands::copyPokemon);
  add(edit, QStringLiteral("menu.pastePokemon"), QStringLiteral("Paste Pokémon"),
      QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_V), &MenuCommands::pastePokemon);
  edit->addSeparator();
  add(edit, QStringLiteral("menu.settings"), QStringLiteral("Settings…"),
      QKeySequence(Qt::CTRL | Qt::Key_Comma), &MenuCommands::settings);

  QMenu* view = bar->addMenu(QStringLiteral("&View"));
  add(view, QStringLiteral("menu.toggleInspector"), QStringLiteral("Show Inspector"),
      QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_I), &MenuCommands::toggleInspector);

  QMenu* box = bar->addMenu(QStringLiteral("&Box"));
  add(box, QStringLiteral("menu.nextBox"), QStringLiteral("Next Box"),
      QKeySequence(Qt::CTRL | Qt::Key_BracketRight), &MenuCommands::nextBox);
  add(box, QStringLiteral("menu.previousBox"), QStringLiteral("Previous Box"),
      QKeySequence(Qt::CTRL | Qt::Key_BracketLeft), &MenuCommands::previousBox);

  QMenu* pokemon = bar->addMenu(QStringLiteral("&Pokémon"));
  add(pokemon, QStringLiteral("menu.addPokemon"), QStringLiteral("Add Pokémon…"),
      QKeySequence(Qt::CTRL | Qt::Key_N), &MenuCommands::addPokemon);
  pokemon->addSeparator();
  add(pokemon, QStringLiteral("menu.exportPk3"), QStringLiteral("Export .pk3…"), QKeySequence(),
      &MenuCommands::exportPk3);
  add(pokemon, QStringLiteral("menu.importPk3"), QStringLiteral("Import .pk3 into Selected Box Slot…"),
      QKeySequence(), &MenuCommands::importPk3);
  pokemon->addSeparator();
  // A focused text field keeps Ctrl+Backspace for deleting a word (it overrides window shortcuts).
  add(pokemon, QStringLiteral("menu.clearSlot"), QStringLiteral("Clear Slot"),
      QKeySequence(Qt::CTRL | Qt::Key_Backspace), &MenuCommands::clearSlot);

  QMenu* help = bar->addMenu(QStringLiteral("&Help"));
  add(help, QStringLiteral("menu.about"), QStringLiteral("About Ostrel Tolv"), QKeySequence(),
      &MenuCommands::about);
  add(help, QStringLiteral("menu.checkForUpdates"), QStringLiteral("Check for Updates…"), QKeySequence(),
      &MenuCommands::checkForUpdates);

  for (auto signal :
       {&SaveDocument::loadedChanged, &SaveDocument::undoRedoChanged, &SaveDocument::clipboardChanged,
        &SaveDocument::gen4ClipboardChanged, &SaveDocument::gen5ClipboardChanged})
    connect(&document_, signal, this, &MenuCommands::refresh);
  connect(&browser_, &BrowserModel::selectionChanged, this, &MenuCommands::refresh);
  connect(&browser_, &BrowserModel::selectedSlotChanged, this, &MenuCommands::refresh);
  connect(&browser_, &BrowserModel::inspectorPresentedChanged, this, &MenuCommands::refresh);
  qApp->installEventFilter(this);
  refresh();
}

bool MenuCommands::eventFilter(QObject* watched, QEvent* event)
{
  if (event->type() == QEvent::ShortcutOverride) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool editable = qobject_cast<QLineEdit*>(watched) || qobject_cast<QTextEdit*>(watched) ||
                          qobject_cast<QPlainTextEdit*>(watched) || qobject_cast<QAbstractSpinBox*>(watched);
    if (editable && key->key() == Qt::Key_Backspace && key->modifiers() == Qt::ControlModifier)
      event->accept();
  }
  return QObject::eventFilter(watched, event);
}

QAction* MenuCommands::add(QMenu* menu, const QString& name, const QString& title,
                           const QKeySequence& shortcut, void (MenuCommands::*run)())
{
  auto* action = menu->addAction(title);
  action->setObjectName(name);
  action->setShortcut(shortcut);
  // Window-wide, also while the menus are hidden or native.
  action->setShortcutContext(Qt::WindowShortcut);
  window_.addAction(action);
  connect(action, &QAction::triggered, this, run);
  actions_.insert(name, action);
  return action;
}

void MenuCommands::refresh()
{
  const State s = state(document_, browser_);
  const auto set = [this](const char* name, bool enabled) {
    actions_.value(QLatin1String(name))->setEnabled(enabled);
  };
  set("menu.open", s.open);
  set("menu.toggleInspector", s.toggleInspector);
  actions_.value(QStringLiteral("menu.toggleInspector"))->setText(s.inspectorTitle);
  set("menu.save", s.save);
  set("menu.saveAs", s.saveAs);
  set("menu.quit", s.quit);
  set("menu.undo", s.undo);
  set("menu.redo", s.redo);
  set("menu.copyPokemon", s.copyPokemon);
  set("menu.pastePokemon", s.pastePokemon);
  set("menu.settings", s.settings);
  set("menu.nextBox", s.nextBox);
  set("menu.previousBox", s.previousBox);
  set("menu.addPokemon", s.addPokemon);
  set("menu.exportPk3", s.exportPk3);
  set("menu.importPk3", s.importPk3);
  set("menu.clearSlot", s.clearSlot);
  set("menu.about", s.about);
  set("menu.checkForUpdates", s.checkForUpdates);
}

void MenuCommands::open()
{
  SavePanels::open(document_, browser_, &window_);
}

void MenuCommands::toggleInspector()
{
  browser_.setInspectorPresented(!browser_.inspectorPresented());
}

void MenuCommands::save()
{
  document_.saveInPlace();
}

void MenuCommands::saveAs()
{
  SavePanels::exportSave(document_, &window_);
}

void MenuCommands::quit()
{
  window_.close();
}

void MenuCommands::undo()
{
  document_.undo();
}

void MenuCommands::redo()
{
  document_.redo();
}

void MenuCommands::copyPokemon()
{
  if (const auto slot = browser_.selectedSlot())
    document_.copyPokemon(*slot);
}

void MenuCommands::pastePokemon()
{
  if (const auto slot = browser_.selectedSlot())
    document_.pastePokemon(*slot);
}

void MenuCommands::settings()
{
  browser_.setSettingsPresented(true);
}

void MenuCommands::nextBox()
{
  advanceBox(document_, browser_, 1);
}

void MenuCommands::previousBox()
{
  advanceBox(document_, browser_, -1);
}

void MenuCommands::addPokemon()
{
  // The same road as the header's tile: each generation's own creation sheet.
  root_.addPokemon();
}

void MenuCommands::exportPk3()
{
  if (const auto slot = browser_.selectedSlot())
    SavePanels::exportPk3(*slot, document_, &window_, nullptr, &browser_);
}

void MenuCommands::importPk3()
{
  if (const auto slot = browser_.selectedSlot())
    SavePanels::importPk3(*slot, document_, &window_, &browser_);
}

void MenuCommands::clearSlot()
{
  if (const auto slot = browser_.selectedSlot())
    document_.clearSlot(*slot);
}

QMessageBox* MenuCommands::aboutBox(QWidget* parent)
{
  auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("About Ostrel Tolv"),
                              QStringLiteral("Ostrel Tolv %1").arg(QCoreApplication::applicationVersion()),
                              QMessageBox::Ok, parent);
  box->setWindowModality(Qt::WindowModal);
  return box;
}

void MenuCommands::about()
{
  QMessageBox* box = aboutBox(&window_);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}

void MenuCommands::checkForUpdates()
{
  updates_.checkManually();
}

} // namespace ostrel
