#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "OstrelTolv/LoadedSave.h"
#include "OstrelTolv/SlotLocation.h"
#include "QuarnKit/ByteIO.h"
#include "QuarnKit/Error.h"
#include "QuarnKit/GBASaveFile.h"
#include "QuarnKit/Gen1/Gen1SaveFile.h"
#include "QuarnKit/Gen4/Gen4SaveFile.h"
#include "QuarnKit/Pk3.h"

namespace ostrel {

// The one open save of the application. It owns the loaded save as a value, the file it came from, the one
// user-facing error text and three counters views observe; every change of the save goes through it (copy,
// mutate, commit, one undo step), and it writes the save back with a first-write backup and an atomic
// replace. Main thread only.
//
// Per-generation edit operations live in their own files (SaveDocumentGen3.cpp, SaveDocumentGen4.cpp, …) and
// are built on the commit path below: `commit` for any case, `editSave<Save>` for one generation.
class SaveDocument : public QObject {
  Q_OBJECT

public:
  using LoadedSave = ostrel::LoadedSave;

  // Where a newly created Generation III Pokémon goes: a box slot or the end of the party.
  struct CreateDestination {
    enum class Kind { box, party };
    Kind kind = Kind::party;
    int box = 0;
    int slot = 0;

    static CreateDestination toBox(int box, int slot) { return {Kind::box, box, slot}; }
    static CreateDestination toParty() { return {Kind::party, 0, 0}; }
    bool operator==(const CreateDestination&) const = default;
  };

  // Undo keeps this many snapshots; older ones are dropped.
  static constexpr std::size_t undoLimit = 100;
  // No save of any generation is larger (512 KiB plus a footer); a larger file is refused unread.
  static constexpr qint64 largestSaveFileSize = 1024 * 1024;

  explicit SaveDocument(QObject* parent = nullptr);
  ~SaveDocument() override;

  // --- State ---------------------------------------------------------------------------------------------

  const LoadedSave& loaded() const { return loaded_; }
  // Moves by one on every change of the loaded save (open, edit, undo, redo).
  qint64 saveGeneration() const { return saveGeneration_; }
  // Absolute path of the file the save came from or was last written to.
  const std::optional<QString>& fileURL() const { return fileURL_; }
  const std::optional<QString>& errorMessage() const { return errorMessage_; }
  // The root view clears it when its alert is dismissed; record-import panels store their texts in it.
  void setErrorMessage(std::optional<QString> message);
  // Whether the serialized save differs from the bytes last opened or written.
  bool isDirty() const { return isDirty_; }
  // Moves by one on every successful open.
  qint64 openGeneration() const { return openGeneration_; }
  // Moves after each save; the "Saved" confirmation shows when it changes.
  qint64 saveConfirmationToken() const { return saveConfirmationToken_; }
  bool canUndo() const { return !undoStack_.empty(); }
  bool canRedo() const { return !redoStack_.empty(); }

  // --- Opening -------------------------------------------------------------------------------------------

  // Reads the file and loads it by size. On failure only errorMessage changes.
  void open(const QString& path);

  // The bytes the loaded save would be written as; nothing when no save is loaded.
  std::optional<quarn::Bytes> serializedBytes() const;

  // --- Undo and redo -------------------------------------------------------------------------------------

  void undo();
  void redo();

  // --- Generation III record edit ------------------------------------------------------------------------

  // Changes the Generation III record at `location` with `change`. False (and nothing changes) without a
  // Generation III save, for a party slot at or beyond the party count, a box or slot out of range, an empty
  // box slot, or a change that turns the record into the other size.
  bool edit(const SlotLocation& location, const std::function<void(quarn::Pk3&)>& change);

  // --- Generation III operations (SaveDocumentGen3.cpp) ---------------------------------------------------

  // --- Generation I and II operations (SaveDocumentGen1.cpp, SaveDocumentGen2.cpp) ------------------------

  // --- Generation IV operations (SaveDocumentGen4.cpp) ----------------------------------------------------

  // --- Generation V operations (SaveDocumentGen5.cpp) -----------------------------------------------------

  // --- Saving --------------------------------------------------------------------------------------------

  // The Save command: writes to fileURL when the document is dirty, tries once more two turns of the event
  // loop later, and confirms when the file is up to date.
  void saveInPlace();
  // Writes the loaded save to `path` (Save As, and the Save command's write): backup first, then an atomic
  // replace. The outcome shows in fileURL, isDirty, errorMessage and saveConfirmationToken.
  void write(const QString& path);
  // The backup folder: OstrelTolv/Backups under the application's data folder.
  static QString backupDirectory();

  // Test seam: called after the new bytes are in the temporary file and before it replaces the target; true
  // abandons the write there, as a failing disk would.
  void setWriteInterruptionForTesting(std::function<bool()> interrupt) { writeInterruption_ = std::move(interrupt); }

signals:
  // The loaded save changed (saveGeneration moved with it).
  void loadedChanged();
  void saveGenerationChanged(qint64 value);
  void fileURLChanged();
  void errorMessageChanged();
  void isDirtyChanged(bool dirty);
  void openGenerationChanged(qint64 value);
  void saveConfirmationTokenChanged(qint64 value);
  // A snapshot was pushed to or taken from the undo or redo stack.
  void undoRedoChanged();
  // The Save command is about to write: a text field being edited should commit its value now.
  void endEditingRequested();

private:
  friend class SaveDocumentTestAccess;

  // --- Commit path (used by every edit operation) --------------------------------------------------------

  // Copies the loaded save, lets `change` mutate the copy and, when it answers true, records the previous
  // value for undo, installs the copy and recomputes the dirty flag. An exception thrown by `change` (a
  // quarn::Error from the library) counts as a refusal. Answers whether the change was committed.
  bool commit(const std::function<bool(LoadedSave&)>& change);

  // The commit path for one generation's save model; refuses (false) unless the loaded save is a `Save`.
  template <class Save> bool editSave(const std::function<bool(Save&)>& change)
  {
    if (!std::holds_alternative<Save>(loaded_))
      return false;
    return commit([&change](LoadedSave& copy) { return change(std::get<Save>(copy)); });
  }

  // Records the value the save had before a commit; empties the redo stack. Notifies nobody.
  void pushUndo(LoadedSave previous);
  // After loaded_ was replaced by a commit, undo or redo: moves saveGeneration, recomputes the dirty flag
  // and notifies.
  void installed();
  bool computeDirty() const;
  void setDirty(bool dirty);
  void setFileURL(std::optional<QString> path);
  void bumpSaveConfirmationToken();

  // --- Loading -------------------------------------------------------------------------------------------

  static QString describe(const quarn::GBASaveFile::LoadError& error);
  static QString describeGen1(const quarn::Gen1SaveFile::LoadError& error);
  static QString describeGen4(const quarn::Gen4SaveFile::LoadError& error);

  // --- Saving --------------------------------------------------------------------------------------------

  // Writes when there is a file and unsaved changes.
  void attemptWrite();
  // Backs up the file at `path` unless it needs none; the complete message when the backup failed.
  std::optional<QString> backUpIfNeeded(const QString& path);
  // Where the next backup of `path` goes; nothing when every numbered name is taken.
  std::optional<QString> uniqueBackupURL(const QString& path) const;
  // Replaces the file at `path` (or at the end of its symbolic links) with `bytes` atomically, keeping its
  // permissions; the system's reason on failure.
  std::optional<QString> writeAtomically(const QString& path, const quarn::Bytes& bytes);

  LoadedSave loaded_;
  qint64 saveGeneration_ = 0;
  std::optional<QString> fileURL_;
  std::optional<QString> errorMessage_;
  bool isDirty_ = false;
  qint64 openGeneration_ = 0;
  qint64 saveConfirmationToken_ = 0;
  // The serialized bytes last opened or written: the reference of the dirty test.
  quarn::Bytes baselineImage_;
  // Standardized paths that need no further backup since the last open, as long as the file there still
  // holds what was backed up or written (knownContents_; an empty digest means there was no file).
  QSet<QString> backedUpURLs_;
  QHash<QString, QByteArray> knownContents_;
  // Oldest first; at most undoLimit.
  std::deque<LoadedSave> undoStack_;
  std::vector<LoadedSave> redoStack_;
  std::function<bool()> writeInterruption_;
};

} // namespace ostrel
