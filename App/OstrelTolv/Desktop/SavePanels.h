#pragma once

#include <functional>
#include <optional>

#include <QString>

#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Document/SlotLocation.h"

class QWidget;

namespace ostrel {

class AlertDismissal;
class BrowserModel;
class PokemonPresentation;

// The file panels of the shell: choosing a save to open, Save As, and single-Pokémon files. The panels go
// through seams so tests can answer them.
namespace SavePanels {

// Asks a file to open; nothing when cancelled.
using OpenPanel =
    std::function<std::optional<QString>(QWidget* parent, const QString& caption, const QString& filter)>;
// Asks where to write, starting from `suggestedName`; nothing when cancelled.
using SavePanel = std::function<std::optional<QString>(QWidget* parent, const QString& caption,
                                                       const QString& suggestedName, const QString& filter)>;
// Empty panels restore the file dialogs.
void setPanelsForTesting(OpenPanel open, SavePanel save);

// The open panel's caption for saves, and the file filters of saves and single-Pokémon records (upper-case
// patterns too, for file systems that match case).
QString openSaveCaption();
QString saveFilter();
QString recordFilter(const QString& extension);
// The proposed name of an exported record: `nickname` ("pokemon" when empty), "-", `speciesName`, with every
// "/" made "-", then "." and the extension.
QString recordFileName(const QString& nickname, const QString& speciesName, const QString& extension);
// Writes `bytes` to `path` all at once (a temporary file renamed over it); a failure leaves any existing file
// untouched and sets the document's error text "Couldn't export “<name>”: <reason>". True when written.
bool writeRecord(const QString& path, const QByteArray& bytes, SaveDocument& document);

// "“<name>” has unsaved edits. <consequence> This can't be undone.", the name being the document's file
// name or "This save".
QString unsavedEditsBody(const SaveDocument& document, const QString& consequence);
// True without asking when the document is clean; otherwise asks "Discard unsaved changes?" ("Opening
// another save will discard them.") and answers whether "Discard Changes" was chosen. The question closes
// unanswered (false) when `dismissal` is told to.
bool confirmDiscardIfDirty(SaveDocument& document, QWidget* parent, AlertDismissal* dismissal = nullptr);
// The same question before quitting ("Quitting will discard them.").
bool confirmQuitIfDirty(SaveDocument& document, QWidget* parent);
// The open-file road shared by the panel, the command line and dropped files: asks to discard unsaved
// edits, opens the file (a failure shows in the document's error text) and resets the browsing selection
// for whatever the document then holds. False when the user kept the current save.
bool openFile(const QString& path, SaveDocument& document, BrowserModel& browser, QWidget* parent);
// The same once the question was asked: opens the file and resets the browsing selection.
void openConfirmed(const QString& path, SaveDocument& document, BrowserModel& browser);
// "Open Save…": the open panel, then openFile.
void open(SaveDocument& document, BrowserModel& browser, QWidget* parent);
// "Save As…": nothing without a save; otherwise the save panel and a write to the chosen file.
void exportSave(SaveDocument& document, QWidget* parent);
// Writes the Pokémon of a Generation III slot to a .pk3 file. The proposed name comes from `presentation`,
// else from the record when a browsing model is given, else "pokemon-species.pk3".
void exportPk3(const SlotLocation& location, SaveDocument& document, QWidget* parent,
               const PokemonPresentation* presentation = nullptr, const BrowserModel* browser = nullptr);
// Reads a .pk3 file into a Generation III box slot; on success the browsing model (when given) shows its
// inspector.
void importPk3(const SlotLocation& location, SaveDocument& document, QWidget* parent,
               BrowserModel* browser = nullptr);
// Generation IV and V records (136 bytes); the names come from the caller.
void exportPk4(const SaveDocument::Gen4Slot& slot, const QString& speciesName, const QString& nickname,
               SaveDocument& document, QWidget* parent);
void importPk4(const SaveDocument::Gen4Slot& slot, SaveDocument& document, QWidget* parent);
void exportPk5(const SaveDocument::Gen5Slot& slot, const QString& speciesName, const QString& nickname,
               SaveDocument& document, QWidget* parent);
void importPk5(const SaveDocument::Gen5Slot& slot, SaveDocument& document, QWidget* parent);

} // namespace SavePanels
} // namespace ostrel
