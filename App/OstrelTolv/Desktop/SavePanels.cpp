#include "OstrelTolv/Desktop/SavePanels.h"

#include <variant>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QWidget>

#include "OstrelTolv/Desktop/Alert.h"
#include "OstrelTolv/Document/BrowserModel.h"
#include "OstrelTolv/Document/PokemonPresentation.h"
#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Platform/RegularFile.h"
#include "OstrelTolv/Services/GameDataService.h"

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

// A record file is a few hundred bytes at most; reading a little more is enough to refuse a larger one.
constexpr qint64 recordReadLimit = 4096;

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

// The whole file, or nothing when it cannot be read (nothing but a regular file is read).
std::optional<quarn::Bytes> readRecord(const QString& path)
{
  const RegularFile::Read read = RegularFile::readAtMost(path, recordReadLimit);
  if (!read.bytes)
    return std::nullopt;
  return quarn::Bytes(read.bytes->begin(), read.bytes->end());
}

QString importFailure(const QString& path, const QString& reason)
{
  return QStringLiteral("Couldn't import \u201C") + QFileInfo(path).fileName() +
         QStringLiteral("\u201D \u2014 ") + reason;
}

void exportBytes(const quarn::Bytes& bytes, const QString& suggestedName, const QString& extension,
                 SaveDocument& document, QWidget* parent)
{
  const auto path =
      askSave(parent, QStringLiteral("Export .") + extension, suggestedName, recordFilter(extension));
  if (path)
    writeRecord(*path,
                QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())),
                document);
}

} // namespace

QString openSaveCaption()
{
  return QStringLiteral("Choose a Pokémon save file (.sav, .srm, .sa1, .dsv) \u2014 Generation I to V.");
}

QString saveFilter()
{
  return QStringLiteral("Pokémon save files (*.sav *.srm *.sa1 *.dsv *.SAV *.SRM *.SA1 *.DSV)");
}

QString recordFilter(const QString& extension)
{
  static const QHash<QString, QString> titles{
      {QStringLiteral("pk3"), QStringLiteral("Generation III Pokémon")},
      {QStringLiteral("pk4"), QStringLiteral("Generation IV Pokémon")},
      {QStringLiteral("pk5"), QStringLiteral("Generation V Pokémon")}};
  return QStringLiteral("%1 (*.%2 *.%3)").arg(titles.value(extension), extension, extension.toUpper());
}

QString recordFileName(const QString& nickname, const QString& speciesName, const QString& extension)
{
  QString name = (nickname.isEmpty() ? QStringLiteral("pokemon") : nickname) + QLatin1Char('-') + speciesName;
  name.replace(QLatin1Char('/'), QLatin1Char('-'));
  return name + QLatin1Char('.') + extension;
}

bool writeRecord(const QString& path, const QByteArray& bytes, SaveDocument& document)
{
  QSaveFile file(path);
  const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
  if (!written)
    document.setErrorMessage(QStringLiteral("Couldn't export \u201C%1\u201D: %2")
                                 .arg(QFileInfo(path).fileName(), file.errorString()));
  return written;
}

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

bool confirmDiscardIfDirty(SaveDocument& document, QWidget* parent, AlertDismissal* dismissal)
{
  if (!document.isDirty())
    return true;
  const AlertRequest request{
      QStringLiteral("Discard unsaved changes?"),
      unsavedEditsBody(document, QStringLiteral("Opening another save will discard them.")),
      {QStringLiteral("Discard Changes"), QStringLiteral("Cancel")}};
  return Alert::ask(parent, request, dismissal) == 0;
}

bool confirmQuitIfDirty(SaveDocument& document, QWidget* parent)
{
  if (!document.isDirty())
    return true;
  const AlertRequest request{QStringLiteral("Discard unsaved changes?"),
                             unsavedEditsBody(document, QStringLiteral("Quitting will discard them.")),
                             {QStringLiteral("Discard Changes"), QStringLiteral("Cancel")}};
  return Alert::ask(parent, request) == 0;
}

bool openFile(const QString& path, SaveDocument& document, BrowserModel& browser, QWidget* parent)
{
  if (!confirmDiscardIfDirty(document, parent))
    return false;
  openConfirmed(path, document, browser);
  return true;
}

void openConfirmed(const QString& path, SaveDocument& document, BrowserModel& browser)
{
  document.open(path);
  browser.resetSelection(std::get_if<quarn::GBASave>(&document.loaded()));
}

void open(SaveDocument& document, BrowserModel& browser, QWidget* parent)
{
  const auto path = askOpen(parent, openSaveCaption(), saveFilter());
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
  if (const auto path = askSave(parent, QStringLiteral("Save As"), name, saveFilter()))
    document.write(*path);
}

void exportPk3(const SlotLocation& location, SaveDocument& document, QWidget* parent,
               const PokemonPresentation* presentation, const BrowserModel* browser)
{
  const auto* save = std::get_if<quarn::GBASave>(&document.loaded());
  if (!save)
    return;
  const auto pokemon = BrowserModel::pokemon(location, *save);
  if (!pokemon)
    return;
  std::optional<PokemonPresentation> built;
  if (!presentation && browser)
    presentation = &built.emplace(*pokemon, GameDataService::shared());
  const QString name = presentation ? recordFileName(presentation->nickname(), presentation->speciesName(),
                                                     QStringLiteral("pk3"))
                                    : QStringLiteral("pokemon-species.pk3");
  exportBytes(pokemon->exportPk3(), name, QStringLiteral("pk3"), document, parent);
}

void importPk3(const SlotLocation& location, SaveDocument& document, QWidget* parent, BrowserModel* browser)
{
  const auto path = askOpen(parent, QStringLiteral("Import .pk3"), recordFilter(QStringLiteral("pk3")));
  if (!path)
    return;
  if (document.importPk3File(*path, location) && browser)
    browser->setInspectorPresented(true);
}

void exportPk4(const SaveDocument::Gen4Slot& slot, const QString& speciesName, const QString& nickname,
               SaveDocument& document, QWidget* parent)
{
  if (const auto bytes = document.exportPk4(slot))
    exportBytes(*bytes, recordFileName(nickname, speciesName, QStringLiteral("pk4")), QStringLiteral("pk4"),
                document, parent);
}

void importPk4(const SaveDocument::Gen4Slot& slot, SaveDocument& document, QWidget* parent)
{
  const auto path = askOpen(parent, QStringLiteral("Import .pk4"), recordFilter(QStringLiteral("pk4")));
  if (!path)
    return;
  const auto bytes = readRecord(*path);
  if (!bytes)
    return;
  if (const auto refusal = document.gen4ImportRefusal(*bytes, slot))
    document.setErrorMessage(SaveDocument::mailImportFailureMessage(QFileInfo(*path).fileName(), *refusal));
  else if (!document.importPk4(*bytes, slot))
    document.setErrorMessage(importFailure(*path, QStringLiteral("not a valid 136-byte .pk4 file.")));
}

void exportPk5(const SaveDocument::Gen5Slot& slot, const QString& speciesName, const QString& nickname,
               SaveDocument& document, QWidget* parent)
{
  if (const auto bytes = document.exportPk5(slot))
    exportBytes(*bytes, recordFileName(nickname, speciesName, QStringLiteral("pk5")), QStringLiteral("pk5"),
                document, parent);
}

void importPk5(const SaveDocument::Gen5Slot& slot, SaveDocument& document, QWidget* parent)
{
  const auto path = askOpen(parent, QStringLiteral("Import .pk5"), recordFilter(QStringLiteral("pk5")));
  if (!path)
    return;
  const auto bytes = readRecord(*path);
  if (!bytes)
    return;
  if (const auto refusal = document.gen5ImportRefusal(*bytes, slot))
    document.setErrorMessage(SaveDocument::mailImportFailureMessage(QFileInfo(*path).fileName(), *refusal));
  else if (!document.importPk5(*bytes, slot))
    document.setErrorMessage(importFailure(*path, QStringLiteral("not a valid 136-byte .pk5 file.")));
}

} // namespace ostrel::SavePanels
