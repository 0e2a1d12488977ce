#include "OstrelTolv/Platform/RegularFile.h"

#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace ostrel::RegularFile {
namespace {

std::function<void(const QString&)>& beforeOpen()
{
  static std::function<void(const QString&)> hook;
  return hook;
}

Opened refused(QString reason)
{
  return {nullptr, std::move(reason)};
}

#ifdef Q_OS_UNIX
QString systemReason(int error)
{
  return QString::fromLocal8Bit(std::strerror(error));
}

QString notRegular(mode_t mode)
{
  return S_ISDIR(mode) ? QStringLiteral("Is a directory") : QStringLiteral("Not a regular file");
}
#endif

} // namespace

Opened openForReading(const QString& path)
{
#ifdef Q_OS_UNIX
  const QByteArray native = QFile::encodeName(path);
  // Looked at before opening: opening a device can have effects of its own (a tape rewinds, a modem line
  // drops), so one already in place is never opened. A missing file is left to the open to report.
  struct stat before {};
  if (::stat(native.constData(), &before) == 0 && !S_ISREG(before.st_mode))
    return refused(notRegular(before.st_mode));
  if (beforeOpen())
    beforeOpen()(path);
  // O_NONBLOCK: whatever took the file's place since is opened without waiting for a writer or a carrier,
  // and then refused by its own type below.
  const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0)
    return refused(systemReason(errno));
  struct stat opened {};
  if (::fstat(fd, &opened) != 0) {
    const int error = errno;
    ::close(fd);
    return refused(systemReason(error));
  }
  if (!S_ISREG(opened.st_mode)) {
    ::close(fd);
    return refused(notRegular(opened.st_mode));
  }
  // A regular file ignores the flag; it is cleared so the reads are plain blocking reads all the same.
  const int status = ::fcntl(fd, F_GETFL);
  if (status == -1 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) == -1) {
    const int error = errno;
    ::close(fd);
    return refused(systemReason(error));
  }
  auto file = std::make_unique<QFile>();
  if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return refused(file->errorString());
  }
  return {std::move(file), QString()};
#else
  const QFileInfo info(path);
  if (info.exists() && !info.isFile())
    return refused(info.isDir() ? QStringLiteral("Is a directory") : QStringLiteral("Not a regular file"));
  if (beforeOpen())
    beforeOpen()(path);
  auto file = std::make_unique<QFile>(path);
  if (!file->open(QIODevice::ReadOnly))
    return refused(file->errorString());
  return {std::move(file), QString()};
#endif
}

Read readAtMost(const QString& path, qint64 limit)
{
  Opened opened = openForReading(path);
  if (!opened.file)
    return {std::nullopt, opened.reason};
  QByteArray bytes = opened.file->read(limit);
  if (opened.file->error() != QFileDevice::NoError)
    return {std::nullopt, opened.file->errorString()};
  return {std::move(bytes), QString()};
}

void setBeforeOpenForTesting(std::function<void(const QString& path)> hook)
{
  beforeOpen() = std::move(hook);
}

} // namespace ostrel::RegularFile
