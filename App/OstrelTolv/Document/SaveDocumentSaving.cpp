#include <filesystem>
#include <system_error>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTimer>

#include "OstrelTolv/Document/SaveDocument.h"

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

#include "OstrelTolv/Platform/AppPaths.h"
#include "OstrelTolv/Platform/Clock.h"
#include "OstrelTolv/Platform/RegularFile.h"

namespace ostrel {

namespace {

// Symbolic links followed before a chain is taken for a loop.
constexpr int maxLinkHops = 40;
// Numbered backup names tried for one second's stamp.
constexpr int maxBackupSuffix = 10000;

QString standardizedPath(const QString& path)
{
  return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QString fileName(const QString& path)
{
  return QFileInfo(path).fileName();
}

QString backupFailure(const QString& path, const QString& reason)
{
  return QStringLiteral("Couldn't back up \u201C%1\u201D before saving, so the save was cancelled to avoid "
                        "overwriting your file without a backup. (%2)")
      .arg(fileName(path), reason);
}

QString couldntSave(const QString& path, const QString& reason)
{
  return QStringLiteral("Couldn't save to \u201C%1\u201D: %2").arg(fileName(path), reason);
}

// Why an existing path (followed through links) cannot be saved onto; nothing for a regular file or no file.
// Reading or replacing a FIFO, socket or device would block or destroy the node.
std::optional<QString> notARegularFile(const QString& path)
{
  const QFileInfo info(path);
  if (!info.exists() || info.isFile())
    return std::nullopt;
  return info.isDir() ? QStringLiteral("Is a directory") : QStringLiteral("Not a regular file");
}

// Writes everything, or gives the system's reason. A short write (a disk filling up) records no error of its
// own; writing the rest then fails with the reason.
std::optional<QString> writeAll(QFileDevice& file, const char* data, qint64 size)
{
  qint64 written = 0;
  while (written < size) {
    const qint64 n = file.write(data + written, size - written);
    if (n <= 0)
      return file.errorString();
    written += n;
  }
  return std::nullopt;
}

// Copies a regular file to a new file; anything else is refused without being read. The error text is the
// system's reason.
std::optional<QString> copyRegularFile(const QString& from, const QString& to)
{
  const RegularFile::Opened opened = RegularFile::openForReading(from);
  if (!opened.file)
    return opened.reason;
  QFile& source = *opened.file;
  const QByteArray data = source.readAll();
  if (source.error() != QFileDevice::NoError)
    return source.errorString();
  QFile destination(to);
  if (!destination.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
    return destination.errorString();
  std::optional<QString> reason = writeAll(destination, data.constData(), data.size());
  if (!reason && !destination.flush())
    reason = destination.errorString();
  if (reason) {
    destination.close();
    destination.remove();
    return reason;
  }
  return std::nullopt;
}

// SHA-256 of a regular file's contents; nothing when it cannot be read. A file larger than any save is not
// read: it is named by its size, which never equals a digest, so it always counts as changed.
std::optional<QByteArray> contentDigest(const QString& path)
{
  const RegularFile::Opened opened = RegularFile::openForReading(path);
  if (!opened.file)
    return std::nullopt;
  const qint64 size = opened.file->size();
  if (size > SaveDocument::largestSaveFileSize)
    return QByteArray("size:") + QByteArray::number(size);
  QCryptographicHash hash(QCryptographicHash::Sha256);
  if (!hash.addData(opened.file.get()))
    return std::nullopt;
  return hash.result();
}

QByteArray digestOf(const quarn::Bytes& bytes)
{
  return QCryptographicHash::hash(
      QByteArrayView(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())),
      QCryptographicHash::Sha256);
}

// The last extension of a file name, as the document names backups: none for a name without a dot, with
// the dot only in front (a hidden file) or at the end.
QString pathExtension(const QString& name)
{
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  if (dot <= 0 || dot == name.size() - 1)
    return {};
  return name.mid(dot + 1);
}

} // namespace

QString SaveDocument::backupDirectory()
{
  return AppPaths::backupsFolder();
}

void SaveDocument::bumpSaveConfirmationToken()
{
  ++saveConfirmationToken_;
  emit saveConfirmationTokenChanged(saveConfirmationToken_);
}

void SaveDocument::attemptWrite()
{
  if (fileURL_ && isDirty_)
    write(*fileURL_);
}

void SaveDocument::saveInPlace()
{
  emit endEditingRequested();
  attemptWrite();
  // A value committed by the end of editing may arrive a turn or two later; the retry writes only if the
  // document is dirty then. The timers die with the document, so a pending retry never keeps it alive.
  QTimer::singleShot(0, this, [this] { QTimer::singleShot(0, this, [this] { attemptWrite(); }); });
  if (fileURL_ && !isDirty_)
    bumpSaveConfirmationToken();
}

void SaveDocument::write(const QString& path)
{
  const std::optional<quarn::Bytes> bytes = serializedBytes();
  if (!bytes)
    return;
  const QString target = QFileInfo(path).absoluteFilePath();
  // Refused before any backup: a FIFO would block the copy, a device would be replaced by a file.
  if (const std::optional<QString> reason = notARegularFile(target)) {
    setErrorMessage(couldntSave(target, *reason));
    return;
  }
  if (const std::optional<QString> failure = backUpIfNeeded(target)) {
    setErrorMessage(*failure);
    return;
  }
  if (const std::optional<QString> reason = writeAtomically(target, *bytes)) {
    setErrorMessage(couldntSave(target, *reason));
    return;
  }
  knownContents_.insert(standardizedPath(target), digestOf(*bytes));
  setFileURL(target);
  setErrorMessage(std::nullopt);
  baselineImage_ = *bytes;
  setDirty(false);
  bumpSaveConfirmationToken();
}

std::optional<QString> SaveDocument::backUpIfNeeded(const QString& path)
{
  const QString key = standardizedPath(path);
  const QFileInfo info(path);
  if (!info.exists()) {
    // Nothing to protect (a dangling link counts as no file): later writes need no backup until the next
    // open, as long as they find the file this document wrote.
    backedUpURLs_.insert(key);
    knownContents_.insert(key, QByteArray());
    return std::nullopt;
  }
  // A path already backed up needs no new copy while the file still holds what this document backed up or
  // wrote; another program (an emulator) that rewrote it meanwhile gets its version backed up too.
  const std::optional<QByteArray> current = contentDigest(path);
  if (backedUpURLs_.contains(key) && current && knownContents_.value(key) == *current)
    return std::nullopt;

  const QString folder = backupDirectory();
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(folder.toStdString()), error);
  if (error)
    return backupFailure(path, QString::fromLocal8Bit(error.message()));
  if (!QFileInfo(folder).isDir())
    return backupFailure(path,
                         QStringLiteral("The backup folder \u201C%1\u201D is not a folder.").arg(folder));

  const std::optional<QString> destination = uniqueBackupURL(path);
  if (!destination)
    return backupFailure(path, QStringLiteral("Every backup name for this second is taken."));
  if (const std::optional<QString> reason = copyRegularFile(path, *destination))
    return backupFailure(path, *reason);

  backedUpURLs_.insert(key);
  knownContents_.insert(key, current ? *current : contentDigest(*destination).value_or(QByteArray()));
  return std::nullopt;
}

std::optional<QString> SaveDocument::uniqueBackupURL(const QString& path) const
{
  const QString name = fileName(path);
  const QString extension = pathExtension(name);
  const QString base = extension.isEmpty() ? name : name.left(name.size() - extension.size() - 1);
  const QString ext = extension.isEmpty() ? QStringLiteral("sav") : extension;
  const QString stamp =
      Clock::now().toUTC().toString(Qt::ISODate).replace(QLatin1Char(':'), QLatin1Char('-'));
  const QDir folder(backupDirectory());

  QString candidate = folder.filePath(QStringLiteral("%1-%2.%3").arg(base, stamp, ext));
  for (int n = 2; QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink(); ++n) {
    if (n > maxBackupSuffix)
      return std::nullopt;
    candidate = folder.filePath(QStringLiteral("%1-%2-%3.%4").arg(base, stamp, QString::number(n), ext));
  }
  return candidate;
}

std::optional<QString> SaveDocument::writeAtomically(const QString& path, const quarn::Bytes& bytes)
{
  // A symbolic link stays a link: the file at the end of the chain is the one replaced.
  QString target = path;
  for (int hops = 0; QFileInfo(target).isSymLink(); ++hops) {
    if (hops == maxLinkHops)
      return QStringLiteral("Too many levels of symbolic links");
    target = QFileInfo(target).symLinkTarget();
  }

  // The rename would replace a FIFO, socket or device node that took the file's place meanwhile.
  if (const std::optional<QString> reason = notARegularFile(target))
    return reason;

  QSaveFile file(target);
  // Never fall back to writing the target in place: a folder that takes no new file fails instead.
  file.setDirectWriteFallback(false);
  // Unbuffered, so a failing write reports the system's reason (a full disk) rather than a later flush's.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
    return file.errorString();

#ifdef Q_OS_UNIX
  // The replacement keeps the permission bits of the file it replaces.
  struct stat existing {};
  if (::stat(QFile::encodeName(target).constData(), &existing) == 0 && S_ISREG(existing.st_mode) &&
      ::fchmod(file.handle(), existing.st_mode & 07777) != 0) {
    file.cancelWriting();
    return QStringLiteral("The file's permissions couldn't be kept.");
  }
#endif

  if (const std::optional<QString> reason =
          writeAll(file, reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()))) {
    file.cancelWriting();
    return reason;
  }
  if (writeInterruption_ && writeInterruption_()) {
    file.cancelWriting();
    file.commit();
    return file.errorString();
  }
  if (!file.commit())
    return file.errorString();
  return std::nullopt;
}

} // namespace ostrel
