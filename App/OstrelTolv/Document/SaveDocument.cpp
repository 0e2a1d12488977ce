#include "OstrelTolv/Document/SaveDocument.h"

#include <array>
#include <cstring>
#include <span>
#include <utility>

#include <QFile>
#include <QFileInfo>

#include "OstrelTolv/Platform/PoolTask.h"
#include "OstrelTolv/Platform/RegularFile.h"

namespace ostrel {

namespace {

// Sizes that pick the loaders: the two DS image sizes (with and without DeSmuME's footer), the limit below
// which only the Game Boy loaders apply, and the limit from which no family (other than the DS sizes) has a
// save.
constexpr qsizetype dsImageSize = 524288;
constexpr qsizetype dsImageWithFooterSize = 524410;
constexpr qsizetype gameBoyLimit = 65536;
constexpr qsizetype gameBoyAdvanceLimit = 262144;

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

// A size that no family's save has.
QString unsupportedSize(qulonglong byteCount)
{
  return thatFileIs(byteCount) +
         QStringLiteral(
             " \u2014 no supported save has that size: Generation I and II saves are 32,768 bytes "
             "(32 KiB), Generation III saves 131,072 bytes (128 KiB) and Generation IV and V saves "
             "524,288 bytes (512 KiB), some with a small emulator trailer.");
}

// Neither Game Boy loader took a file below 64 KiB.
QString describeGameBoy(qulonglong byteCount, const quarn::Gen1SaveFile::LoadError& error)
{
  if (error.kind() == quarn::Gen1SaveFile::LoadError::Kind::wrongSize)
    return thatFileIs(byteCount) +
           QStringLiteral(
               " \u2014 a Generation I or II save is 32,768 bytes (32 KiB), optionally with a small "
               "emulator trailer.");
  return QStringLiteral(
      "That doesn't look like a valid Generation I or II save: it has the size of a 32 KiB Game Boy save, "
      "but "
      "it matches neither the Gold/Silver/Crystal layout and checksums nor the Generation I main-data "
      "checksum. It may be corrupt, or a Japanese/Korean cartridge (which uses a different, unsupported "
      "layout).");
}

// Neither DS loader took a file of a DS image size: the Generation V error is used when that loader
// recognised its layout, then the Generation IV one when it did, else the size says what was looked for.
QString describeDS(qulonglong byteCount, const quarn::Gen5SaveFile::LoadError& gen5,
                   const quarn::Gen4SaveFile::LoadError& gen4)
{
  using Gen5Kind = quarn::Gen5SaveFile::LoadError::Kind;
  using Gen4Kind = quarn::Gen4SaveFile::LoadError::Kind;
  const bool withFooter = byteCount == static_cast<qulonglong>(dsImageWithFooterSize);
  if (gen5.kind() == Gen5Kind::noValidCopy)
    return withFooter
               ? QStringLiteral("The save appears corrupt: it is laid out as a 512 KiB Generation V save "
                                "with a DeSmuME .dsv footer, but neither copy passed block checksum "
                                "validation.")
               : QStringLiteral("The save appears corrupt: it is laid out as a 512 KiB Generation V save, "
                                "but neither copy passed block checksum validation.");
  if (gen4.kind() == Gen4Kind::blockUnrecoverable)
    return QStringLiteral(
               "The save appears corrupt: it is laid out as a 512 KiB Generation IV save, but both "
               "copies of the %1 block failed their checksum.")
        .arg(gen4.blockKind() == quarn::Gen4SaveFile::BlockKind::general ? QStringLiteral("general")
                                                                         : QStringLiteral("storage"));
  if (withFooter && gen5.kind() == Gen5Kind::invalidImageSize)
    return thatFileIs(byteCount) +
           QStringLiteral(
               " \u2014 the size of a 512 KiB DS save with a DeSmuME .dsv footer, but the footer's "
               "signature is missing. Generation IV .dsv images aren't supported yet.");
  if (withFooter)
    return QStringLiteral(
        "That doesn't look like a Generation V save: it is a 512 KiB DS save with a DeSmuME "
        ".dsv footer, but no valid Black/White or Black 2/White 2 save block was found (it "
        "may be corrupt, or a Japanese/Korean cartridge, which uses a different, unsupported "
        "layout). Generation IV .dsv images aren't supported yet.");
  return QStringLiteral(
      "That doesn't look like a Generation IV or V save: it has the size of a 512 KiB DS save, "
      "but no valid Diamond/Pearl, Platinum, HeartGold/SoulSilver, Black/White, or Black "
      "2/White 2 save block was found (it may be corrupt, or a Japanese/Korean cartridge, which "
      "uses a different, unsupported layout).");
}

// The Generation III loader's refusal of a file between 64 KiB and 256 KiB.
QString describeGBA(const quarn::GBASaveFile::LoadError& error)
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

// The loaders of the file's size class in order; the first that accepts the bytes wins. When none does,
// the message comes from every loader's error together with what the size means.
std::optional<LoadedSave> loadBySize(quarn::ByteSpan data, QString& failure)
{
  const auto n = static_cast<qsizetype>(data.size());
  const auto count = static_cast<qulonglong>(n);
  if (n == dsImageWithFooterSize || n == dsImageSize) {
    try {
      return LoadedSave(std::in_place_type<quarn::Gen5Save>, data);
    } catch (const quarn::Gen5SaveFile::LoadError& gen5) {
      try {
        return LoadedSave(std::in_place_type<quarn::Gen4Save>, data);
      } catch (const quarn::Gen4SaveFile::LoadError& gen4) {
        failure = describeDS(count, gen5, gen4);
      }
    }
    return std::nullopt;
  }
  if (n < gameBoyLimit) {
    try {
      return LoadedSave(std::in_place_type<quarn::Gen2Save>, data);
    } catch (const quarn::Gen2SaveFile::LoadError&) {
    }
    try {
      return LoadedSave(std::in_place_type<quarn::Gen1Save>, data);
    } catch (const quarn::Gen1SaveFile::LoadError& gen1) {
      failure = describeGameBoy(count, gen1);
    }
    return std::nullopt;
  }
  if (n >= gameBoyAdvanceLimit) {
    failure = unsupportedSize(count);
    return std::nullopt;
  }
  try {
    return LoadedSave(std::in_place_type<quarn::GBASave>, data);
  } catch (const quarn::GBASaveFile::LoadError& error) {
    failure = describeGBA(error);
  }
  return std::nullopt;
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

struct SaveDocument::FileRead {
  std::optional<LoadedSave> save;
  quarn::Bytes baseline;
  QString failure;
};

struct SaveDocument::ReadAhead {
  QString path;
  PoolSignal done;
  // Written by the pool task before `done` is raised: the bytes read and what they loaded as.
  std::optional<QByteArray> bytes;
  FileRead read;
};

namespace {

// A file's bytes as read, or the message for the user.
struct FileBytes {
  std::optional<QByteArray> bytes;
  QString failure;
};

FileBytes readBytes(const QString& path)
{
  // Only a regular file is read: a folder, FIFO or device (one put in place at any moment) is refused
  // without waiting on it.
  const RegularFile::Opened opened = RegularFile::openForReading(path);
  if (!opened.file)
    return {std::nullopt, couldntOpen(path, opened.reason)};
  QFile& file = *opened.file;
  if (file.size() > SaveDocument::largestSaveFileSize)
    return {std::nullopt, unsupportedSize(static_cast<qulonglong>(file.size()))};
  // Read at most one byte past the limit, so a file that grew after the size check is still refused unread.
  QByteArray data = file.read(SaveDocument::largestSaveFileSize + 1);
  if (file.error() != QFileDevice::NoError)
    return {std::nullopt, couldntOpen(path, file.errorString())};
  if (data.size() > SaveDocument::largestSaveFileSize)
    return {std::nullopt, unsupportedSize(static_cast<qulonglong>(data.size()))};
  return {std::move(data), {}};
}

// Whether `path` names a regular file that holds exactly `expected`, compared piece by piece as it is read.
bool holdsBytes(const QString& path, const QByteArray& expected)
{
  const RegularFile::Opened opened = RegularFile::openForReading(path);
  if (!opened.file)
    return false;
  constexpr qint64 pieceSize = 64 * 1024;
  std::array<char, pieceSize> piece;
  qint64 offset = 0;
  while (true) {
    const qint64 count = opened.file->read(piece.data(), pieceSize);
    if (count < 0)
      return false;
    if (count == 0)
      return offset == expected.size();
    if (count > expected.size() - offset ||
        std::memcmp(piece.data(), expected.constData() + offset, static_cast<std::size_t>(count)) != 0)
      return false;
    offset += count;
  }
}

} // namespace

SaveDocument::FileRead SaveDocument::load(const QByteArray& data)
{
  const quarn::ByteSpan bytes(reinterpret_cast<const std::uint8_t*>(data.constData()),
                              static_cast<std::size_t>(data.size()));
  FileRead read;
  read.save = loadBySize(bytes, read.failure);
  if (read.save)
    read.baseline = ostrel::serializedBytes(*read.save).value_or(quarn::Bytes{});
  return read;
}

void SaveDocument::readAhead(const QString& path, std::function<void(const LoadedSave*)> then)
{
  auto job = std::make_shared<ReadAhead>();
  job->path = path;
  readAhead_ = job;
  PoolTask::start([job, then = std::move(then)] {
    FileBytes read = readBytes(job->path);
    if (read.bytes)
      job->read = load(*read.bytes);
    job->bytes = std::move(read.bytes);
    if (then)
      then(job->read.save ? &*job->read.save : nullptr);
    job->done.release();
  });
}

const LoadedSave* SaveDocument::readAheadSave() const
{
  if (!readAhead_ || readAhead_->done.available() == 0 || !readAhead_->read.save)
    return nullptr;
  return &*readAhead_->read.save;
}

SaveDocument::FileRead SaveDocument::readForOpen(const QString& path)
{
  const std::shared_ptr<ReadAhead> job = std::exchange(readAhead_, nullptr);
  const bool readAhead = job && job->path == path;
  if (readAhead)
    job->done.acquire();
  // The save read ahead is taken only while the file holds the same bytes. One rewritten, replaced or
  // re-pointed since, even at the same size and with its time kept, is read again and loads as it is.
  if (readAhead && job->read.save && job->bytes && holdsBytes(path, *job->bytes)) {
    ++readAheadsTaken_;
    return std::move(job->read);
  }
  const FileBytes now = readBytes(path);
  if (!now.bytes)
    return {std::nullopt, {}, now.failure};
  return load(*now.bytes);
}

void SaveDocument::open(const QString& path)
{
  FileRead read = readForOpen(path);
  if (!read.save) {
    setErrorMessage(read.failure);
    return;
  }
  LoadedSave loadedSave = std::move(*read.save);

  // Settle every piece of state first, then notify.
  baselineImage_ = std::move(read.baseline);
  loaded_ = std::move(loadedSave);
  ++saveGeneration_;
  const std::optional<QString> oldFile = std::exchange(fileURL_, QFileInfo(path).absoluteFilePath());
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

} // namespace ostrel
