#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <QTimer>

#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Platform/Clock.h"
#include "OstrelTolv/Platform/RegularFile.h"
#include "QuarnKit/Core/ByteIO.h"
#include "QuarnKit/Core/GameVersion.h"
#include "Support/FifoWatchdog.h"
#include "Support/PermissionsEnforced.h"
#include "Support/TempDir.h"

namespace ostrel {

// Reaches the document's internal commit path, which the per-generation operations use.
class SaveDocumentTestAccess {
public:
  static bool commit(SaveDocument& document, const std::function<bool(LoadedSave&)>& change)
  {
    return document.commit(change);
  }
  template <class Save> static bool editSave(SaveDocument& document, const std::function<bool(Save&)>& change)
  {
    return document.editSave<Save>(change);
  }
  static std::size_t undoCount(const SaveDocument& document) { return document.undoStack_.size(); }
  static std::size_t redoCount(const SaveDocument& document) { return document.redoStack_.size(); }
  static int readAheadsTaken(const SaveDocument& document) { return document.readAheadsTaken_; }
};

} // namespace ostrel

namespace docfix {

inline QString qpath(const std::filesystem::path& path)
{
  return QString::fromStdString(path.string());
}

inline void writeFile(const std::filesystem::path& path, const quarn::Bytes& bytes)
{
  QFile file(qpath(path));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path;
  ASSERT_EQ(file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())),
            static_cast<qint64>(bytes.size()));
}

inline quarn::Bytes readFile(const std::filesystem::path& path)
{
  QFile file(qpath(path));
  if (!file.open(QIODevice::ReadOnly))
    return {};
  const QByteArray data = file.readAll();
  return quarn::Bytes(data.begin(), data.end());
}

// Runs the event loop's pending work a few turns, so two-turn retries have run.
inline void drainEvents()
{
  for (int turn = 0; turn < 5; ++turn) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
}

// A temporary world for one test: the application's data folder under a temporary folder, a folder for
// save files and a pinned clock. Everything is put back afterwards.
class DocumentWorld {
public:
  DocumentWorld()
  {
    previousSupport_ = qgetenv("OSTRELTOLV_APP_SUPPORT_DIR");
    hadSupport_ = qEnvironmentVariableIsSet("OSTRELTOLV_APP_SUPPORT_DIR");
    qputenv("OSTRELTOLV_APP_SUPPORT_DIR", qpath(dir_ / "support").toLocal8Bit());
    std::filesystem::create_directories(dir_ / "saves");
    ostrel::Clock::setFixedNow(stamp());
  }
  ~DocumentWorld()
  {
    ostrel::Clock::setFixedNow(std::nullopt);
    if (hadSupport_)
      qputenv("OSTRELTOLV_APP_SUPPORT_DIR", previousSupport_);
    else
      qunsetenv("OSTRELTOLV_APP_SUPPORT_DIR");
  }
  DocumentWorld(const DocumentWorld&) = delete;
  DocumentWorld& operator=(const DocumentWorld&) = delete;

  // 4 March 2025, 05:06:07 UTC.
  static QDateTime stamp() { return QDateTime(QDate(2025, 3, 4), QTime(5, 6, 7), QTimeZone::utc()); }

  const std::filesystem::path& root() const { return dir_.path(); }
  std::filesystem::path saves() const { return dir_ / "saves"; }
  std::filesystem::path save(const std::string& name) const { return saves() / name; }
  std::filesystem::path support() const { return dir_ / "support"; }

  // File names in the backup folder, sorted.
  QStringList backups() const
  {
    return QDir(ostrel::SaveDocument::backupDirectory()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
  }

private:
  quarn::test::TempDir dir_;
  QByteArray previousSupport_;
  bool hadSupport_ = false;
};

using quarn::test::PermissionsEnforced;

// Within its lifetime, renames a FIFO over `path` just before its `nth` opening for reading (counting from
// 1), after every check of what it names: another program can do that at any moment.
class FifoSwapAtOpen {
public:
  explicit FifoSwapAtOpen(std::filesystem::path path, int nth = 1) : path_(std::move(path)), nth_(nth)
  {
    ostrel::RegularFile::setBeforeOpenForTesting([this](const QString& opened) {
      if (opened != qpath(path_) || ++opens_ != nth_)
        return;
      std::filesystem::remove(path_.string() + ".fifo");
      swapped_ = quarn::test::renameFifoOver(path_);
    });
  }
  ~FifoSwapAtOpen() { ostrel::RegularFile::setBeforeOpenForTesting({}); }
  FifoSwapAtOpen(const FifoSwapAtOpen&) = delete;
  FifoSwapAtOpen& operator=(const FifoSwapAtOpen&) = delete;

  // Whether the FIFO took the file's place.
  bool swapped() const { return swapped_; }

private:
  std::filesystem::path path_;
  int nth_;
  int opens_ = 0;
  bool swapped_ = false;
};

} // namespace docfix
