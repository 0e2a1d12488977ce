#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QFile>
#include <QString>

// Reading a file the user names. Only a regular file is read, and opening never waits: a FIFO, socket or
// device found at the path (or put there after an earlier check) is refused by the opened descriptor's own
// type, so it can neither block the program nor be consumed.
namespace ostrel::RegularFile {

// An opened file, or the reason it was not opened in the system's words ("No such file or directory",
// "Is a directory", "Not a regular file", "Permission denied").
struct Opened {
  std::unique_ptr<QFile> file;
  QString reason;
};

// Opens `path` for reading when it names a regular file (through any symbolic links); otherwise `file` is
// empty and `reason` says why.
Opened openForReading(const QString& path);

// The first `limit` bytes of a regular file (the whole file when it is shorter), or the reason it could
// not be read. Reading one byte past a size limit tells a file that is too large without reading it all.
struct Read {
  std::optional<QByteArray> bytes;
  QString reason;
};
Read readAtMost(const QString& path, qint64 limit);

// Called with the path just before it is opened, after any check of what it names: lets a test put
// something else there at exactly that moment. An empty hook removes it.
void setBeforeOpenForTesting(std::function<void(const QString& path)> hook);

} // namespace ostrel::RegularFile
