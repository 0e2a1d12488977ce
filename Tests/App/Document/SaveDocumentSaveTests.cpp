#include <cstring>

#include <QFileInfo>

#include "App/Document/DocumentTestSupport.h"
#include "Support/FifoWatchdog.h"
#include "Support/Gen1ImageBuilder.h"
#include "Support/Gen3ImageBuilder.h"
#include "Support/Gen5ImageBuilder.h"

#ifdef Q_OS_UNIX
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

// Its own namespace: this folder mixes two fixture sets, and CI compiles its files together.
namespace save_document_save_tests {

using namespace ostrel;
using namespace docfix;
using quarn::Bytes;
namespace fs = std::filesystem;

namespace {

const QString stampName = QStringLiteral("2025-03-04T05-06-07Z");

Bytes emeraldImage()
{
  return quarn::test::Gen3ImageBuilder(quarn::GameVariant::emerald).trailer(Bytes(16, 0x5A)).build();
}

bool setMoney(SaveDocument& document, std::int64_t amount)
{
  return SaveDocumentTestAccess::editSave<quarn::GBASave>(document, [amount](quarn::GBASave& save) {
    save.setMoney(amount);
    return true;
  });
}

// Counts the writes that reach the point just before the rename, without interrupting them.
struct WriteCounter {
  explicit WriteCounter(SaveDocument& document)
  {
    document.setWriteInterruptionForTesting([this] {
      ++writes;
      return false;
    });
  }
  int writes = 0;
};

// Names of the files in a folder other than `keep`: leftovers of a temporary file.
QStringList otherFiles(const fs::path& folder, const QString& keep)
{
  QStringList names = QDir(qpath(folder)).entryList(QDir::Files | QDir::Hidden | QDir::System);
  names.removeAll(keep);
  return names;
}

struct SaveCase {
  const char* name;
  const char* fileName; // nothing: no file is opened
  bool edit;
  // Backups expected after the save; the write happens exactly when the document was dirty.
  QStringList backups;
  qint64 tokenDelta;
};

TEST(SaveDocumentSave, SaveInPlaceWritesOnlyWhatIsDirtyAndBacksUpFirst)
{
  const std::vector<SaveCase> cases = {
      {"nothing loaded: nothing touched, no confirmation", nullptr, false, {}, 0},
      {"clean document: no write, no backup, confirmed", "Emerald.sav", false, {}, 1},
      {"dirty document: one backup, one write, confirmed twice",
       "Emerald.sav",
       true,
       {QStringLiteral("Emerald-") + stampName + QStringLiteral(".sav")},
       2},
      {"a name without an extension is backed up as .sav",
       "Emerald",
       true,
       {QStringLiteral("Emerald-") + stampName + QStringLiteral(".sav")},
       2},
      {"only the last of several extensions is the extension",
       "my.save.dsv",
       true,
       {QStringLiteral("my.save-") + stampName + QStringLiteral(".dsv")},
       2},
      {"a hidden name's dot is not an extension",
       ".sav",
       true,
       {QStringLiteral(".sav-") + stampName + QStringLiteral(".sav")},
       2},
  };
  for (const SaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    DocumentWorld world;
    SaveDocument document;
    WriteCounter counter(document);
    const Bytes original = emeraldImage();
    if (c.fileName) {
      writeFile(world.save(c.fileName), original);
      document.open(qpath(world.save(c.fileName)));
      ASSERT_EQ(kind(document.loaded()), LoadedSaveKind::gen3);
    }
    if (c.edit) {
      ASSERT_TRUE(setMoney(document, 4321));
    }
    const Bytes expected = document.serializedBytes().value_or(Bytes{});

    document.saveInPlace();
    EXPECT_EQ(document.saveConfirmationToken(), c.tokenDelta);
    EXPECT_EQ(counter.writes, c.edit ? 1 : 0);
    EXPECT_FALSE(document.isDirty());
    EXPECT_FALSE(document.errorMessage().has_value());
    EXPECT_EQ(world.backups(), c.backups);
    if (c.fileName) {
      EXPECT_EQ(readFile(world.save(c.fileName)), c.edit ? expected : original);
      EXPECT_TRUE(otherFiles(world.saves(), QString::fromUtf8(c.fileName)).isEmpty());
    }
    if (!c.backups.isEmpty()) {
      EXPECT_EQ(
          readFile(fs::path(SaveDocument::backupDirectory().toStdString()) / c.backups[0].toStdString()),
          original);
    }

    drainEvents();
    EXPECT_EQ(counter.writes, c.edit ? 1 : 0) << "the delayed attempt writes nothing for an unchanged state";
    EXPECT_EQ(document.saveConfirmationToken(), c.tokenDelta);
  }
}

TEST(SaveDocumentSave, TheDelayedAttemptWritesAnEditCommittedMeanwhile)
{
  DocumentWorld world;
  writeFile(world.save("Emerald.sav"), emeraldImage());
  SaveDocument document;
  WriteCounter counter(document);
  document.open(qpath(world.save("Emerald.sav")));
  // A field that commits its value when editing ends, a turn later.
  QObject::connect(&document, &SaveDocument::endEditingRequested, &document,
                   [&] { QTimer::singleShot(0, &document, [&] { setMoney(document, 777); }); });
  document.saveInPlace();
  EXPECT_EQ(counter.writes, 0);
  EXPECT_EQ(document.saveConfirmationToken(), 1);
  drainEvents();
  EXPECT_EQ(counter.writes, 1);
  EXPECT_FALSE(document.isDirty());
  EXPECT_EQ(readFile(world.save("Emerald.sav")), *document.serializedBytes());
}

TEST(SaveDocumentSave, BackupsFollowTheOpenedFile)
{
  DocumentWorld world;
  const Bytes original = emeraldImage();
  writeFile(world.save("Emerald.sav"), original);
  SaveDocument document;
  document.open(qpath(world.save("Emerald.sav")));

  setMoney(document, 1);
  document.saveInPlace();
  setMoney(document, 2);
  document.saveInPlace();
  EXPECT_EQ(world.backups().size(), 1) << "a second save of the same opened file makes no second backup";
  EXPECT_EQ(readFile(world.save("Emerald.sav")), *document.serializedBytes());

  // Opening the file again starts over: the next write is backed up again, and the same second's name is
  // taken, so the new copy gets "-2" (and then "-3").
  for (int round = 2; round <= 3; ++round) {
    document.open(qpath(world.save("Emerald.sav")));
    const Bytes before = readFile(world.save("Emerald.sav"));
    setMoney(document, 10 + round);
    document.saveInPlace();
    const QString name = QStringLiteral("Emerald-") + stampName + QStringLiteral("-%1.sav").arg(round);
    ASSERT_TRUE(world.backups().contains(name)) << world.backups().join(", ").toStdString();
    EXPECT_EQ(readFile(fs::path(SaveDocument::backupDirectory().toStdString()) / name.toStdString()), before);
  }
  EXPECT_EQ(world.backups().size(), 3);
  EXPECT_EQ(readFile(fs::path(SaveDocument::backupDirectory().toStdString()) /
                     (QStringLiteral("Emerald-") + stampName + QStringLiteral(".sav")).toStdString()),
            original);
}

TEST(SaveDocumentSave, SaveAsToANewPathNeedsNoBackupAndBecomesTheFile)
{
  DocumentWorld world;
  writeFile(world.save("Emerald.sav"), emeraldImage());
  SaveDocument document;
  document.open(qpath(world.save("Emerald.sav")));
  setMoney(document, 500);

  document.write(qpath(world.save("Copy.sav")));
  EXPECT_EQ(document.fileURL(), qpath(world.save("Copy.sav")));
  EXPECT_FALSE(document.isDirty());
  EXPECT_EQ(document.saveConfirmationToken(), 1);
  EXPECT_TRUE(world.backups().isEmpty());
  EXPECT_EQ(readFile(world.save("Copy.sav")), *document.serializedBytes());
  EXPECT_EQ(readFile(world.save("Emerald.sav")), emeraldImage()) << "the opened file is untouched";

  setMoney(document, 600);
  document.saveInPlace();
  EXPECT_TRUE(world.backups().isEmpty()) << "a file this document created needs no backup";
  EXPECT_EQ(readFile(world.save("Copy.sav")), *document.serializedBytes());

  // Edit, save, undo: the baseline is now the saved bytes.
  document.undo();
  EXPECT_TRUE(document.isDirty());
}

TEST(SaveDocumentSave, AFileChangedByAnotherProgramIsBackedUpAgain)
{
  DocumentWorld world;
  writeFile(world.save("Emerald.sav"), emeraldImage());
  SaveDocument document;
  document.open(qpath(world.save("Emerald.sav")));
  setMoney(document, 1);
  document.saveInPlace();
  ASSERT_EQ(world.backups().size(), 1);

  // An emulator writes its own save to the file meanwhile.
  Bytes emulator = emeraldImage();
  emulator.back() ^= 0xFF;
  writeFile(world.save("Emerald.sav"), emulator);

  setMoney(document, 2);
  document.saveInPlace();
  ASSERT_EQ(world.backups().size(), 2);
  EXPECT_EQ(readFile(fs::path(SaveDocument::backupDirectory().toStdString()) /
                     (QStringLiteral("Emerald-") + stampName + QStringLiteral("-2.sav")).toStdString()),
            emulator);

  setMoney(document, 3);
  document.saveInPlace();
  EXPECT_EQ(world.backups().size(), 2) << "the document's own write needs no further copy";
}

TEST(SaveDocumentSave, ABackupThatFailsCancelsTheWrite)
{
  DocumentWorld world;
  // The data folder's place is taken by a file, so the backup folder cannot be created.
  writeFile(world.support(), Bytes{1});
  const Bytes original = emeraldImage();
  writeFile(world.save("Emerald.sav"), original);
  SaveDocument document;
  WriteCounter counter(document);
  document.open(qpath(world.save("Emerald.sav")));
  setMoney(document, 9);

  document.saveInPlace();
  ASSERT_TRUE(document.errorMessage().has_value());
  EXPECT_EQ(document.errorMessage()->toStdString(), "Couldn't back up \u201CEmerald.sav\u201D before saving, "
                                                    "so the save was cancelled to avoid overwriting "
                                                    "your file without a backup. (Not a directory)");
  EXPECT_EQ(counter.writes, 0);
  EXPECT_EQ(readFile(world.save("Emerald.sav")), original);
  EXPECT_TRUE(document.isDirty());
  EXPECT_EQ(document.saveConfirmationToken(), 0);

  // The delayed attempt tries the backup again; once the folder can be made the save goes through.
  fs::remove(world.support());
  drainEvents();
  EXPECT_EQ(counter.writes, 1);
  EXPECT_FALSE(document.isDirty());
  EXPECT_EQ(world.backups().size(), 1);
}

TEST(SaveDocumentSave, AReadOnlyFolderFailsWithoutWritingInPlace)
{
  DocumentWorld world;
  const Bytes original = emeraldImage();
  writeFile(world.save("Emerald.sav"), original);
  SaveDocument document;
  document.open(qpath(world.save("Emerald.sav")));
  setMoney(document, 9);

  // The file itself stays writable: only a fallback to writing in place could change it.
  fs::permissions(world.saves(), fs::perms::owner_read | fs::perms::owner_exec);
  {
    PermissionsEnforced enforced;
    if (!enforced.binding()) {
      fs::permissions(world.saves(), fs::perms::owner_all);
      QUARN_SKIP_OUTSIDE_CI("permissions cannot be enforced here");
    }
    document.write(qpath(world.save("Emerald.sav")));
  }
  fs::permissions(world.saves(), fs::perms::owner_all);

  ASSERT_TRUE(document.errorMessage().has_value());
  EXPECT_TRUE(
      document.errorMessage()->startsWith(QStringLiteral("Couldn't save to \u201CEmerald.sav\u201D: ")))
      << document.errorMessage()->toStdString();
  EXPECT_EQ(readFile(world.save("Emerald.sav")), original);
  EXPECT_TRUE(otherFiles(world.saves(), QStringLiteral("Emerald.sav")).isEmpty());
  EXPECT_TRUE(document.isDirty());
  EXPECT_EQ(document.saveConfirmationToken(), 0);
  EXPECT_EQ(world.backups().size(), 1) << "the backup was taken before the write failed";
}

TEST(SaveDocumentSave, AnInterruptedWriteLeavesTheOriginalByteIdentical)
{
  DocumentWorld world;
  const Bytes original = emeraldImage();
  writeFile(world.save("Emerald.sav"), original);
  SaveDocument document;
  document.open(qpath(world.save("Emerald.sav")));
  setMoney(document, 31337);
  const Bytes edited = *document.serializedBytes();

  int interruptions = 0;
  document.setWriteInterruptionForTesting([&] {
    ++interruptions;
    return true;
  });
  document.saveInPlace();
  drainEvents();

  EXPECT_EQ(interruptions, 2) << "the Save command and its delayed attempt";
  EXPECT_EQ(readFile(world.save("Emerald.sav")), original);
  EXPECT_TRUE(otherFiles(world.saves(), QStringLiteral("Emerald.sav")).isEmpty())
      << "no temporary file is left";
  ASSERT_TRUE(document.errorMessage().has_value());
  EXPECT_TRUE(
      document.errorMessage()->startsWith(QStringLiteral("Couldn't save to \u201CEmerald.sav\u201D: ")));
  EXPECT_TRUE(document.isDirty());
  EXPECT_EQ(document.fileURL(), qpath(world.save("Emerald.sav")));
  EXPECT_EQ(document.saveConfirmationToken(), 0);

  // Once the disk behaves, the same edit is written.
  document.setWriteInterruptionForTesting({});
  document.saveInPlace();
  EXPECT_EQ(readFile(world.save("Emerald.sav")), edited);
  EXPECT_FALSE(document.errorMessage().has_value());
  EXPECT_EQ(world.backups().size(), 1);
}

TEST(SaveDocumentSave, TrailersAndFootersSurviveAWrite)
{
  struct TrailerCase {
    const char* name;
    Bytes image;
    std::function<bool(SaveDocument&)> edit;
    std::size_t trailer;
  };
  const std::vector<TrailerCase> cases = {
      {"Gen III RTC trailer", emeraldImage(), [](SaveDocument& d) { return setMoney(d, 77); }, 16},
      {"Gen I emulator trailer", quarn::test::Gen1ImageBuilder().trailer(Bytes(44, 0xC3)).build(),
       [](SaveDocument& d) {
         return SaveDocumentTestAccess::editSave<quarn::Gen1Save>(d, [](quarn::Gen1Save& s) {
           s.setTrainerName("BLUE");
           return true;
         });
       },
       44},
      {"Gen V DeSmuME footer",
       quarn::test::Gen5ImageBuilder(quarn::Gen5SaveFile::Layout::blackWhite).withTrailer().build(),
       [](SaveDocument& d) {
         return SaveDocumentTestAccess::editSave<quarn::Gen5Save>(d, [](quarn::Gen5Save& s) {
           s.setMoney(4242);
           return true;
         });
       },
       122},
  };
  for (const TrailerCase& c : cases) {
    SCOPED_TRACE(c.name);
    DocumentWorld world;
    writeFile(world.save("game.sav"), c.image);
    SaveDocument document;
    document.open(qpath(world.save("game.sav")));
    ASSERT_NE(kind(document.loaded()), LoadedSaveKind::none);
    ASSERT_TRUE(c.edit(document));
    document.saveInPlace();
    const Bytes written = readFile(world.save("game.sav"));
    ASSERT_EQ(written.size(), c.image.size());
    EXPECT_NE(written, c.image);
    EXPECT_TRUE(std::equal(written.end() - static_cast<std::ptrdiff_t>(c.trailer), written.end(),
                           c.image.end() - static_cast<std::ptrdiff_t>(c.trailer)));
    SaveDocument reopened;
    reopened.open(qpath(world.save("game.sav")));
    EXPECT_EQ(reopened.serializedBytes(), written) << "the written file loads again";
  }
}

TEST(SaveDocumentSave, ASymlinkedSaveKeepsItsLinkAndPermissionsAreKept)
{
  DocumentWorld world;
  fs::create_directories(world.root() / "emulator");
  const fs::path real = world.root() / "emulator" / "pokemon.sav";
  writeFile(real, emeraldImage());
  fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink(real, world.save("Link.sav"));

  SaveDocument document;
  document.open(qpath(world.save("Link.sav")));
  setMoney(document, 1000);
  document.saveInPlace();

  ASSERT_FALSE(document.errorMessage().has_value()) << document.errorMessage()->toStdString();
  EXPECT_TRUE(fs::is_symlink(world.save("Link.sav")));
  EXPECT_EQ(fs::read_symlink(world.save("Link.sav")), real);
  EXPECT_EQ(readFile(real), *document.serializedBytes());
  EXPECT_EQ(fs::status(real).permissions() & fs::perms::mask,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(document.fileURL(), qpath(world.save("Link.sav")));
  EXPECT_EQ(world.backups(), QStringList{QStringLiteral("Link-") + stampName + QStringLiteral(".sav")});
  EXPECT_TRUE(otherFiles(world.root() / "emulator", QStringLiteral("pokemon.sav")).isEmpty());
}

TEST(SaveDocumentSave, NothingLoadedWritesNothing)
{
  DocumentWorld world;
  SaveDocument document;
  document.write(qpath(world.save("new.sav")));
  EXPECT_FALSE(fs::exists(world.save("new.sav")));
  EXPECT_FALSE(document.errorMessage().has_value());
  EXPECT_EQ(document.saveConfirmationToken(), 0);
}

} // namespace

#ifdef Q_OS_UNIX

namespace {

using quarn::test::FifoWatchdog;
using quarn::test::isFifo;

// A listening-less Unix socket bound at `path`; false when the path is too long for a socket address.
bool makeSocket(const fs::path& path, int& fd)
{
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.string().size() >= sizeof(address.sun_path))
    return false;
  std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
  fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  return fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
}

} // namespace

TEST(SaveDocumentSave, ATargetThatIsNoRegularFileIsRefusedBeforeAnyBackup)
{
  DocumentWorld world;
  const Bytes original = emeraldImage();
  writeFile(world.save("Emerald.sav"), original);
  ASSERT_EQ(::mkfifo(world.save("pipe.sav").c_str(), 0600), 0);
  fs::create_directories(world.save("folder.sav"));
  fs::create_symlink(world.save("pipe.sav"), world.save("link.sav"));
  int socketFD = -1;
  const bool haveSocket = makeSocket(world.root() / "s.sav", socketFD);

  struct Target {
    fs::path path;
    const char* reason;
  };
  std::vector<Target> targets = {{world.save("pipe.sav"), "Not a regular file"},
                                 {world.save("link.sav"), "Not a regular file"},
                                 {world.save("folder.sav"), "Is a directory"}};
  if (haveSocket)
    targets.push_back({world.root() / "s.sav", "Not a regular file"});

  SaveDocument document;
  document.open(qpath(world.save("Emerald.sav")));
  ASSERT_TRUE(setMoney(document, 77));
  for (const Target& target : targets) {
    SCOPED_TRACE(target.path.filename().string());
    FifoWatchdog watchdog(world.save("pipe.sav"));
    document.write(qpath(target.path));
    EXPECT_TRUE(watchdog.stop()) << "the save blocked on the FIFO";
    ASSERT_TRUE(document.errorMessage().has_value());
    EXPECT_EQ(document.errorMessage()->toStdString(),
              "Couldn't save to \u201C" + target.path.filename().string() + "\u201D: " + target.reason);
    EXPECT_TRUE(document.isDirty());
    EXPECT_EQ(document.fileURL(), qpath(world.save("Emerald.sav")));
  }
  EXPECT_TRUE(isFifo(world.save("pipe.sav")));
  EXPECT_TRUE(fs::is_directory(world.save("folder.sav")));
  if (haveSocket) {
    EXPECT_TRUE(fs::is_socket(world.root() / "s.sav"));
  }
  EXPECT_TRUE(world.backups().isEmpty());
  EXPECT_EQ(document.saveConfirmationToken(), 0);
  if (socketFD >= 0)
    ::close(socketFD);
}

TEST(SaveDocumentSave, TheOpenedFileReplacedByAFifoIsRefusedWithoutBlocking)
{
  DocumentWorld world;
  writeFile(world.save("Emerald.sav"), emeraldImage());
  SaveDocument document;
  document.open(qpath(world.save("Emerald.sav")));
  ASSERT_TRUE(setMoney(document, 78));
  fs::remove(world.save("Emerald.sav"));
  ASSERT_EQ(::mkfifo(world.save("Emerald.sav").c_str(), 0600), 0);

  FifoWatchdog watchdog(world.save("Emerald.sav"));
  document.saveInPlace();
  drainEvents();
  EXPECT_TRUE(watchdog.stop()) << "the save blocked on the FIFO";
  EXPECT_EQ(document.errorMessage(),
            QStringLiteral("Couldn't save to \u201CEmerald.sav\u201D: Not a regular file"));
  EXPECT_TRUE(isFifo(world.save("Emerald.sav")));
  EXPECT_TRUE(world.backups().isEmpty());
  EXPECT_TRUE(document.isDirty());
}

TEST(SaveDocumentSave, AFifoRenamedIntoPlaceBeforeTheDigestOrTheBackupIsRefusedAtOnce)
{
  // The first read of the save path before a write is its digest (has it changed since?), the second the
  // backup copy; the FIFO takes the file's place right before one of them.
  for (const int nth : {1, 2}) {
    SCOPED_TRACE(nth);
    DocumentWorld world;
    writeFile(world.save("Emerald.sav"), emeraldImage());
    SaveDocument document;
    document.open(qpath(world.save("Emerald.sav")));
    ASSERT_TRUE(setMoney(document, 80));

    FifoSwapAtOpen swap(world.save("Emerald.sav"), nth);
    FifoWatchdog watchdog(world.save("Emerald.sav"));
    document.write(qpath(world.save("Emerald.sav")));
    EXPECT_TRUE(watchdog.stop()) << "the save waited for a writer";
    ASSERT_TRUE(swap.swapped());
    EXPECT_EQ(
        document.errorMessage(),
        QStringLiteral("Couldn't back up \u201CEmerald.sav\u201D before saving, so the save was cancelled "
                       "to avoid overwriting your file without a backup. (Not a regular file)"));
    EXPECT_TRUE(isFifo(world.save("Emerald.sav")));
    EXPECT_TRUE(world.backups().isEmpty());
    EXPECT_TRUE(document.isDirty());
  }
}

TEST(SaveDocumentSave, AFailingWriteGivesTheSystemsReason)
{
  DocumentWorld world;
  writeFile(world.save("Emerald.sav"), emeraldImage());
  SaveDocument document;
  document.open(qpath(world.save("Emerald.sav")));
  ASSERT_TRUE(setMoney(document, 79));

  // A file size limit makes the write fail the way a full disk does, with a reason of the system's own.
  rlimit previous{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limited = previous;
  limited.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  document.write(qpath(world.save("copy.sav")));
  ::setrlimit(RLIMIT_FSIZE, &previous);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_EQ(document.errorMessage(), QStringLiteral("Couldn't save to \u201Ccopy.sav\u201D: File too large"));
  EXPECT_FALSE(fs::exists(world.save("copy.sav")));
  EXPECT_TRUE(otherFiles(world.saves(), QStringLiteral("Emerald.sav")).isEmpty());
  EXPECT_TRUE(document.isDirty());
}

#endif

} // namespace save_document_save_tests
