#include "OstrelTolv/Document/SaveDocument.h"

#include <span>
#include <utility>

#include <QFile>
#include <QFileInfo>

namespace ostrel {

namespace {

// Sizes that pick the loaders: the two DS image sizes (with and without DeSmuME's footer), and the limit
// below which only the Game Boy loaders apply.
constexpr qsizetype dsImageSize = 524288;
constexpr qsizetype dsImageWithFooterSize = 524410;
constexpr qsizetype gameBoyLimit = 65536;

QString couldntOpen(const QString& path, const QString& reason)
{
  return QStringLiteral("Couldn't open \u201C%1\u201D: %2").arg(QFileInfo(path).fileName(), reason);
}

// "That file is 1 byte", "That file is 2 bytes".
QString thatFileIs(qulonglong byteCount)
{
  return byteCount == 1 ? QStringLiteral("That file is 1 byte")
                        : QStringLiteral("That file is %1 bytes").arg(byteCount);
}

// The loaders of the file's size class in order; the first that accepts the bytes wins. A failure of any
// loader but the last is dropped; the last one's error propagates.
LoadedSave loadBySize(quarn::ByteSpan data)
{
  const auto n = static_cast<qsizetype>(data.size());
  if (n == dsImageWithFooterSize || n == dsImageSize) {
    try {
      return LoadedSave(std::in_place_type<quarn::Gen5Save>, data);
    } catch (const quarn::Gen5SaveFile::LoadError&) {
    }
    return LoadedSave(std::in_place_type<quarn::Gen4Save>, data);
  }
  if (n < gameBoyLimit) {
    try {
      return LoadedSave(std::in_place_type<quarn::Gen2Save>, data);
    } catch (const quarn::Gen2SaveFile::LoadError&) {
    }
    return LoadedSave(std::in_place_type<quarn::Gen1Save>, data);
  }
  return LoadedSave(std::in_place_type<quarn::GBASave>, data);
}

} // namespace

SaveDocument::SaveDocument(QObject* parent) : QObject(parent) {}

SaveDocument::~SaveDocument() = default;

void SaveDocument::setErrorMessage(std::optional<QString> message)
{
  if (errorMessage_ == message)
    return;
  errorMessage_ = std::move(message);
  emit errorMessageChanged();
}

void SaveDocument::setDirty(bool dirty)
{
  if (isDirty_ == dirty)
    return;
  isDirty_ = dirty;
  emit isDirtyChanged(dirty);
}

void SaveDocument::setFileURL(std::optional<QString> path)
{
  if (fileURL_ == path)
    return;
  fileURL_ = std::move(path);
  emit fileURLChanged();
}

std::optional<quarn::Bytes> SaveDocument::serializedBytes() const
{
  return ostrel::serializedBytes(loaded_);
}

void SaveDocument::open(const QString& path)
{
  const QFileInfo info(path);
  if (info.exists() && !info.isFile()) {
    // Directories and devices: reading them would fail or never end.
    setErrorMessage(couldntOpen(path, info.isDir() ? QStringLiteral("Is a directory")
                                                   : QStringLiteral("Not a regular file")));
    return;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    setErrorMessage(couldntOpen(path, file.errorString()));
    return;
  }
  if (file.size() > largestSaveFileSize) {
    setErrorMessage(describe(quarn::GBASaveFile::LoadError::invalidImageSize(file.size())));
    return;
  }
  // Read at most one byte past the limit, so a file that grew after the size check is still refused unread.
  const QByteArray data = file.read(largestSaveFileSize + 1);
  if (file.error() != QFileDevice::NoError) {
    setErrorMessage(couldntOpen(path, file.errorString()));
    return;
  }
  if (data.size() > largestSaveFileSize) {
    setErrorMessage(describe(quarn::GBASaveFile::LoadError::invalidImageSize(data.size())));
    return;
  }

  const quarn::ByteSpan bytes(reinterpret_cast<const std::uint8_t*>(data.constData()),
                              static_cast<std::size_t>(data.size()));
  LoadedSave loadedSave;
  try {
    loadedSave = loadBySize(bytes);
  } catch (const quarn::GBASaveFile::LoadError& error) {
    setErrorMessage(describe(error));
    return;
  } catch (const quarn::Gen1SaveFile::LoadError& error) {
    setErrorMessage(describeGen1(error));
    return;
  } catch (const quarn::Gen4SaveFile::LoadError& error) {
    setErrorMessage(describeGen4(error));
    return;
  }

  // Settle every piece of state first, then notify.
  baselineImage_ = ostrel::serializedBytes(loadedSave).value_or(quarn::Bytes{});
  loaded_ = std::move(loadedSave);
  ++saveGeneration_;
  const std::optional<QString> oldFile = std::exchange(fileURL_, info.absoluteFilePath());
  const std::optional<QString> oldError = std::exchange(errorMessage_, std::nullopt);
  const bool wasDirty = std::exchange(isDirty_, false);
  backedUpURLs_.clear();
  knownContents_.clear();
  const bool hadSnapshots = !undoStack_.empty() || !redoStack_.empty();
  undoStack_.clear();
  redoStack_.clear();
  ++openGeneration_;

  emit loadedChanged();
  emit saveGenerationChanged(saveGeneration_);
  if (oldFile != fileURL_)
    emit fileURLChanged();
  if (oldError)
    emit errorMessageChanged();
  if (wasDirty)
    emit isDirtyChanged(false);
  if (hadSnapshots)
    emit undoRedoChanged();
  emit openGenerationChanged(openGeneration_);
}

QString SaveDocument::describe(const quarn::GBASaveFile::LoadError& error)
{
  using Kind = quarn::GBASaveFile::LoadError::Kind;
  switch (error.kind()) {
  case Kind::invalidImageSize:
    return thatFileIs(static_cast<qulonglong>(error.byteCount())) +
           QStringLiteral(" \u2014 a Generation III save needs a 131,072-byte (128 KiB) cartridge image, "
                          "optionally followed by a small emulator RTC trailer.");
  case Kind::sectionChecksumMismatch:
    return QStringLiteral("The save appears corrupt (checksum mismatch in section %1).")
        .arg(error.sectionID());
  case Kind::noValidSlot:
    break;
  }
  return QStringLiteral("That doesn't look like a Generation III save: no valid save slot was found.");
}

QString SaveDocument::describeGen1(const quarn::Gen1SaveFile::LoadError& error)
{
  using Kind = quarn::Gen1SaveFile::LoadError::Kind;
  if (error.kind() == Kind::wrongSize)
    return thatFileIs(static_cast<qulonglong>(error.length())) +
           QStringLiteral(" \u2014 a Generation I save is 32,768 bytes (32 KiB), optionally with a small "
                          "emulator trailer.");
  return QStringLiteral(
      "That doesn't look like a valid Generation I save: the main-data checksum doesn't match. "
      "It may be corrupt, or a Japanese/Korean cartridge (which uses a different, unsupported "
      "layout).");
}

QString SaveDocument::describeGen4(const quarn::Gen4SaveFile::LoadError& error)
{
  using Kind = quarn::Gen4SaveFile::LoadError::Kind;
  switch (error.kind()) {
  case Kind::invalidImageSize:
    return thatFileIs(static_cast<qulonglong>(error.byteCount())) +
           QStringLiteral(" \u2014 a Generation IV DS save is 524,288 bytes (512 KiB). DeSmuME .dsv images "
                          "(which append a footer) aren't supported yet.");
  case Kind::blockUnrecoverable:
    return QStringLiteral("The save appears corrupt: both copies of the %1 block failed their checksum.")
        .arg(error.blockKind() == quarn::Gen4SaveFile::BlockKind::general ? QStringLiteral("general")
                                                                          : QStringLiteral("storage"));
  case Kind::unrecognized:
    break;
  }
  return QStringLiteral("That doesn't look like a Generation IV save: no valid Diamond/Pearl, Platinum, or "
                        "HeartGold/SoulSilver save block was found (it may be corrupt, or a Japanese/Korean "
                        "cartridge, which uses a different, unsupported layout).");
}

} // namespace ostrel
