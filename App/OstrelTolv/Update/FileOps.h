#pragma once

#include <cstdint>

#include <QByteArray>
#include <QString>

#include "OstrelTolv/Update/UpdateConfig.h"

namespace ostrel {

// The file-system operations the installer performs, one virtual each so that tests can fail any of them.
// Every failure throws an UpdateException of kind "other" with the system's text.
class FileOps {
public:
  virtual ~FileOps() = default;

  virtual QByteArray readFile(const QString& path, std::int64_t maxBytes);
  // SHA-256 (lower-case hex) and size of a file, read in pieces.
  virtual QByteArray sha256File(const QString& path, std::int64_t* size);
  virtual void writeFile(const QString& path, const QByteArray& bytes);
  // One folder; fails when anything exists at `path`.
  virtual void makeDirectory(const QString& path);
  virtual void extractRelease(const QString& archivePath, const QString& version, const QString& destination,
                              const ArchiveLimits& limits);
  virtual bool isElfExecutable(const QString& path);
  virtual void rename(const QString& from, const QString& to);
  virtual void symlink(const QString& target, const QString& linkPath);
  virtual void fsyncDirectory(const QString& path);
  // Removes a file, a symlink or a whole folder without following symlinks inside it.
  virtual void removeTree(const QString& path);
};

} // namespace ostrel
