// Reading files the user names: only regular files, and never a wait on a FIFO or device.
#include <filesystem>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include <QFile>
#include <QString>

#include "OstrelTolv/Platform/RegularFile.h"
#include "Support/ControllingTerminal.h"
#include "Support/FifoWatchdog.h"
#include "Support/SkipInCI.h"
#include "Support/TempDir.h"

namespace {

namespace fs = std::filesystem;
namespace RegularFile = ostrel::RegularFile;

QString qpath(const fs::path& path)
{
  return QString::fromStdString(path.string());
}

void writeText(const fs::path& path, const QByteArray& text)
{
  QFile file(qpath(path));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(text);
}

// Removes the hook when the test ends, however it ends.
struct BeforeOpen {
  explicit BeforeOpen(std::function<void(const QString&)> hook)
  {
    RegularFile::setBeforeOpenForTesting(hook);
  }
  ~BeforeOpen() { RegularFile::setBeforeOpenForTesting({}); }
  BeforeOpen(const BeforeOpen&) = delete;
  BeforeOpen& operator=(const BeforeOpen&) = delete;
};

TEST(RegularFile, OnlyARegularFileIsReadAndNothingElseIsWaitedOn)
{
  quarn::test::TempDir dir;
  writeText(dir / "Emerald.sav", "save");
  fs::create_directories(dir / "folder.sav");
  ASSERT_EQ(::mkfifo((dir / "pipe.sav").c_str(), 0600), 0);
  fs::create_symlink(dir / "Emerald.sav", dir / "link.sav");
  fs::create_symlink(dir / "pipe.sav", dir / "pipe-link.sav");

  struct Case {
    fs::path path;
    std::optional<QByteArray> bytes;
    QString reason;
  };
  const std::vector<Case> cases{
      {dir / "Emerald.sav", "save", {}},
      {dir / "link.sav", "save", {}},
      {dir / "missing.sav", std::nullopt, QStringLiteral("No such file or directory")},
      {dir / "folder.sav", std::nullopt, QStringLiteral("Is a directory")},
      {dir / "pipe.sav", std::nullopt, QStringLiteral("Not a regular file")},
      {dir / "pipe-link.sav", std::nullopt, QStringLiteral("Not a regular file")},
      {"/dev/null", std::nullopt, QStringLiteral("Not a regular file")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.string());
    quarn::test::FifoWatchdog watchdog(dir / "pipe.sav");
    const RegularFile::Read read = RegularFile::readAtMost(qpath(c.path), 3);
    EXPECT_TRUE(watchdog.stop()) << "the read waited on the FIFO";
    EXPECT_EQ(read.bytes, c.bytes ? std::optional<QByteArray>(c.bytes->left(3)) : std::nullopt);
    EXPECT_EQ(read.reason, c.reason);
  }
}

TEST(RegularFile, AFifoRenamedIntoPlaceAfterTheCheckIsRefusedAtOnce)
{
  quarn::test::TempDir dir;
  const fs::path save = dir / "Emerald.sav";
  writeText(save, "save");
  int opens = 0;
  BeforeOpen hook([&](const QString& path) {
    ++opens;
    EXPECT_EQ(path, qpath(save));
    ASSERT_TRUE(quarn::test::renameFifoOver(save));
  });

  quarn::test::FifoWatchdog watchdog(save);
  const RegularFile::Opened opened = RegularFile::openForReading(qpath(save));
  EXPECT_TRUE(watchdog.stop()) << "the open waited for a writer";
  EXPECT_EQ(opens, 1);
  EXPECT_EQ(opened.file, nullptr);
  EXPECT_EQ(opened.reason, QStringLiteral("Not a regular file"));
  EXPECT_TRUE(quarn::test::isFifo(save));
}

// A terminal linked into place after the check is opened only to be refused: it never becomes the program's
// controlling terminal, whose hang-up or job control signals would then reach it.
TEST(RegularFile, ATerminalPutInPlaceIsNotTakenAsTheControllingTerminal)
{
  quarn::test::TempDir dir;
  const fs::path save = dir / "Emerald.sav";
  const auto taken = quarn::test::takesControllingTerminal([&](const std::string& terminal) {
    writeText(save, "save");
    RegularFile::setBeforeOpenForTesting([&](const QString&) {
      fs::remove(save);
      fs::create_symlink(terminal, save);
    });
    RegularFile::openForReading(qpath(save));
  });
  if (!taken)
    QUARN_SKIP_OUTSIDE_CI("no pseudo-terminal can be made here");
  EXPECT_FALSE(*taken);
}

} // namespace
