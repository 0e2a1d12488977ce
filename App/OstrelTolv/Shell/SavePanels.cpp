#include "OstrelTolv/Shell/SavePanels.h"

#include <variant>

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>
#include <QWidget>

#include "OstrelTolv/Document/BrowserModel.h"
#include "OstrelTolv/Document/PokemonPresentation.h"
#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "OstrelTolv/Shell/Alert.h"

namespace ostrel::SavePanels {
namespace {

struct Panels {
  OpenPanel open;
  SavePanel save;
};

Panels& testPanels()
{
  static Panels panels;
  return panels;
}

const QString saveFilter =
    QStringLiteral("Pokémon save files (*.sav *.srm *.sa1 *.dsv *.SAV *.SRM *.SA1 *.DSV)");
const QString pk3Filter = QStringLiteral("Generation III Pokémon (*.pk3 *.PK3)");

std::optional<QString> askOpen(QWidget* parent, const QString& caption, const QString& filter)
{
  if (testPanels().open)
    return testPanels().open(parent, caption, filter);
  const QString path = QFileDialog::getOpenFileName(parent, caption, QString(), filter);
  return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
}

std::optional<QString> askSave(QWidget* parent, const QString& caption, const QString& suggestedName,
                               const QString& filter)
{
  if (testPanels().save)
    return testPanels().save(parent, caption, suggestedName, filter);
  const QString path = QFileDialog::getSaveFileName(parent, caption, suggestedName, filter);
  return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
}

// Ends text editing in progress so that a field being edited commits its value first.
void endEditing()
{
  if (QWidget* focused = QApplication::focusWidget())
    focused->clearFocus();
}

} // namespace

void setPanelsForTesting(OpenPanel open, SavePanel save)
{
  testPanels() = {std::move(open), std::move(save)};
}

QString unsavedEditsBody(const SaveDocument& document, const QString& consequence)
{
  const QString name =
      document.fileURL() ? QFileInfo(*document.fileURL()).fileName() : QStringLiteral("This save");
  return QStringLiteral("\u201C%1\u201D has unsaved edits. %2 This can't be undone.").arg(name, consequence);
}

bool confirmDiscardIfDirty(SaveDocument& document, QWidget* parent)
{
  if (!document.isDirty())
    return true;
  const AlertRequest request{
      QStringLiteral("Discard unsaved changes?"),
      unsavedEditsBody(document, QStringLiteral("Opening another save will discard them.")),
      {QStringLiteral("Discard Changes"), QStringLiteral("Cancel")}};
  return Alert::ask(parent, request) == 0;
}

bool openFile(const QString& path, SaveDocument& document, BrowserModel& browser, QWidget* parent)
{
  if (!confirmDiscardIfDirty(document, parent))
    return false;
  document.open(path);
  browser.resetSelection(std::get_if<quarn::GBASave>(&document.loaded()));
  return true;
}

void open(SaveDocument& document, BrowserModel& browser, QWidget* parent)
{
  const auto path =
      askOpen(parent, QStringLiteral("Choose a Pokémon save file (.sav, .srm, .sa1, .dsv)"), saveFilter);
  if (!path)
    return;
  openFile(*path, document, browser, parent);
}

void exportSave(SaveDocument& document, QWidget* parent)
{
  if (std::holds_alternative<std::monostate>(document.loaded()))
    return;
  endEditing();
  const QString name =
      document.fileURL() ? QFileInfo(*document.fileURL()).fileName() : QStringLiteral("save.sav");
  if (const auto path = askSave(parent, QStringLiteral("Save As"), name, saveFilter))
    document.write(*path);
}

QString pk3FileName(const PokemonPresentation& presentation)
{
  QString name = presentation.nickname() + QLatin1Char('-') + presentation.speciesName();
  name.replace(QLatin1Char('/'), QLatin1Char('-'));
  return name + QStringLiteral(".pk3");
}

void exportPk3(const SlotLocation& location, SaveDocument& document, QWidget* parent,
               const PokemonPresentation* presentation)
{
  const auto* save = std::get_if<quarn::GBASave>(&document.loaded());
  if (!save)
    return;
  const auto pokemon = BrowserModel::pokemon(location, *save);
  if (!pokemon)
    return;
  const QString suggested = presentation
                                ? pk3FileName(*presentation)
                                : pk3FileName(PokemonPresentation(*pokemon, GameDataService::shared()));
  const auto path = askSave(parent, QStringLiteral("Export .pk3"), suggested, pk3Filter);
  if (!path)
    return;
  const quarn::Bytes bytes = pokemon->exportPk3();
  // Atomic: a failed export leaves any existing file as it was.
  QSaveFile file(*path);
  const bool written = file.open(QIODevice::WriteOnly) &&
                       file.write(reinterpret_cast<const char*>(bytes.data()),
                                  static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size()) &&
                       file.commit();
  if (!written)
    document.setErrorMessage(QStringLiteral("Couldn't export \u201C%1\u201D: %2")
                                 .arg(QFileInfo(*path).fileName(), file.errorString()));
}

void importPk3(const SlotLocation& location, SaveDocument& document, QWidget* parent)
{
  if (const auto path = askOpen(parent, QStringLiteral("Import .pk3"), pk3Filter))
    document.importPk3File(*path, location);
}

} // namespace ostrel::SavePanels
