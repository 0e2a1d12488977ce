#include "OstrelTolv/Update/FileOps.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include "OstrelTolv/Update/ReleaseArchive.h"
#include "OstrelTolv/Update/UpdateError.h"

namespace ostrel {
namespace {

[[noreturn]] void failWithErrno(const QString& what, const QString& path)
{
  throw UpdateException(UpdateFailure::other(
      QStringLiteral("%1 %2: %3").arg(what, path, QString::fromLocal8Bit(std::strerror(errno)))));
}

QByteArray native(const QString& path)
{
  return QFile::encodeName(path);
}

} // namespace

QByteArray FileOps::readFile(const QString& path, std::int64_t maxBytes)
{
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw UpdateException(UpdateFailure::other(file.errorString()));
  QByteArray bytes = file.read(maxBytes + 1);
  if (bytes.size() > maxBytes)
    throw UpdateException(UpdateFailure::other(QStringLiteral("%1 is too large.").arg(path)));
  return bytes;
}

QByteArray FileOps::sha256File(const QString& path, std::int64_t* size)
{
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw UpdateException(UpdateFailure::other(file.errorString()));
  QCryptographicHash hash(QCryptographicHash::Sha256);
  *size = 0;
  while (!file.atEnd()) {
    const QByteArray chunk = file.read(1 << 20);
    if (chunk.isEmpty() && file.error() != QFile::NoError)
      throw UpdateException(UpdateFailure::other(file.errorString()));
    hash.addData(chunk);
    *size += chunk.size();
  }
  return hash.result().toHex();
}

void FileOps::writeFile(const QString& path, const QByteArray& bytes)
{
  const int fd =
      ::open(native(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0)
    failWithErrno(QStringLiteral("Couldn't create"), path);
  const bool written = ::write(fd, bytes.constData(), static_cast<std::size_t>(bytes.size())) == bytes.size();
  if (::close(fd) != 0 || !written)
    failWithErrno(QStringLiteral("Couldn't write"), path);
}

void FileOps::makeDirectory(const QString& path)
{
  if (::mkdir(native(path).constData(), 0755) != 0)
    failWithErrno(QStringLiteral("Couldn't create"), path);
}

void FileOps::extractRelease(const QString& archivePath, const QString& version, const QString& destination,
                             const ArchiveLimits& limits)
{
  ReleaseArchive::extract(archivePath, version, destination, limits);
}

bool FileOps::isElfExecutable(const QString& path)
{
  return ReleaseArchive::isElfExecutable(path);
}

void FileOps::rename(const QString& from, const QString& to)
{
  if (::rename(native(from).constData(), native(to).constData()) != 0)
    failWithErrno(QStringLiteral("Couldn't move"), from);
}

void FileOps::symlink(const QString& target, const QString& linkPath)
{
  if (::symlink(native(target).constData(), native(linkPath).constData()) != 0)
    failWithErrno(QStringLiteral("Couldn't create"), linkPath);
}

void FileOps::fsyncDirectory(const QString& path)
{
  const int fd = ::open(native(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0)
    failWithErrno(QStringLiteral("Couldn't open"), path);
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  if (!synced)
    failWithErrno(QStringLiteral("Couldn't flush"), path);
}

void FileOps::removeTree(const QString& path)
{
  struct stat info {};
  if (::lstat(native(path).constData(), &info) != 0) {
    if (errno == ENOENT)
      return;
    failWithErrno(QStringLiteral("Couldn't remove"), path);
  }
  if (!S_ISDIR(info.st_mode)) {
    if (::unlink(native(path).constData()) != 0)
      failWithErrno(QStringLiteral("Couldn't remove"), path);
    return;
  }
  // Depth first, never following symlinks, never leaving the file system.
  const auto remove = [](const char* entry, const struct stat*, int, struct FTW*) -> int {
    return ::remove(entry);
  };
  if (::nftw(native(path).constData(), remove, 32, FTW_DEPTH | FTW_PHYS | FTW_MOUNT) != 0)
    failWithErrno(QStringLiteral("Couldn't remove"), path);
}

} // namespace ostrel
