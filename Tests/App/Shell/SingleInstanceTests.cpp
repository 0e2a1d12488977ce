// A second launch hands its file to the running instance of the same user, through a folder of that
// user's own.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTest>
#include <QThread>
#include <QtEndian>

#include "App/Document/DocumentTestSupport.h"
#include "OstrelTolv/Desktop/Alert.h"
#include "OstrelTolv/Platform/FontConfigWarmup.h"
#include "OstrelTolv/Shell/SecondLaunch.h"
#include "OstrelTolv/Shell/SingleInstance.h"
#include "Support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using docfix::qpath;
using ostrel::SingleInstance;

constexpr int waitMilliseconds = 10000;

// A folder of this user's alone, as a runtime folder is.
fs::path privateFolder(const fs::path& path)
{
  fs::create_directories(path);
  fs::permissions(path, fs::perms::owner_all);
  return path;
}

// Sets an environment variable (or unsets it, with nothing) for the life of the value.
class ScopedEnvironment {
public:
  ScopedEnvironment(const char* name, const std::optional<QByteArray>& value)
      : name_(name), had_(qEnvironmentVariableIsSet(name)), previous_(qgetenv(name))
  {
    if (value)
      qputenv(name, *value);
    else
      qunsetenv(name);
  }
  ~ScopedEnvironment()
  {
    if (had_)
      qputenv(name_, previous_);
    else
      qunsetenv(name_);
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
  const char* name_;
  bool had_;
  QByteArray previous_;
};

// Within its lifetime every peer looks like a process of another user.
struct PeerOfAnotherUser {
  PeerOfAnotherUser()
  {
    SingleInstance::setPeerUserForTesting(
        [](qintptr) -> std::optional<unsigned> { return static_cast<unsigned>(::geteuid()) + 1; });
  }
  ~PeerOfAnotherUser() { SingleInstance::setPeerUserForTesting({}); }
  PeerOfAnotherUser(const PeerOfAnotherUser&) = delete;
  PeerOfAnotherUser& operator=(const PeerOfAnotherUser&) = delete;
};

// A message as a second launch sends it: the path's length, then the path.
QByteArray framed(const QByteArray& path, std::optional<quint32> length = std::nullopt)
{
  QByteArray message(SingleInstance::lengthBytes, '\0');
  qToBigEndian(length.value_or(static_cast<quint32>(path.size())), message.data());
  return message + path;
}

// Waits for `future` while this thread's event loop runs.
template <class T> T waitFor(std::future<T>& future)
{
  const auto ready = [&] { return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready; };
  EXPECT_TRUE(QTest::qWaitFor(ready, waitMilliseconds)) << "the launch never ended";
  return future.get();
}

class SingleInstanceTest : public ::testing::Test {
protected:
  // A second launch, on its own thread while this one serves, naming a file by its bytes.
  std::optional<SingleInstance::HandOff> launchNaming(const std::optional<QByteArray>& fileName)
  {
    auto answer =
        std::async(std::launch::async, [this, fileName] { return SingleInstance::handOff(name, fileName); });
    return waitFor(answer);
  }
  // Whether the running instance took `path`; nothing when none answered.
  std::optional<bool> launch(const std::optional<QString>& path)
  {
    const auto handed =
        launchNaming(path ? std::optional<QByteArray>(QFile::encodeName(*path)) : std::nullopt);
    return handed ? std::optional<bool>(handed->taken) : std::nullopt;
  }

  // A file whose name is `fileName`'s bytes as they are; its full path, as the system spells it.
  QByteArray rawFile(const QByteArray& fileName)
  {
    const QByteArray path = QFile::encodeName(qpath(dir.path())) + '/' + fileName;
    const int descriptor = ::open(path.constData(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
    EXPECT_GE(descriptor, 0) << path.toStdString();
    if (descriptor >= 0) {
      EXPECT_EQ(::write(descriptor, "save", 4), 4);
      ::close(descriptor);
    }
    return path;
  }

  QString file(const char* fileName)
  {
    const QString path = qpath(dir / fileName);
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("save");
    return path;
  }

  quarn::test::TempDir dir;
  QString name = qpath(privateFolder(dir / "runtime") / "instance");
};

TEST_F(SingleInstanceTest, ASecondLaunchHandsItsFileToTheRunningInstance)
{
  EXPECT_EQ(launch(file("Gold.sav")), std::nullopt) << "no instance: start as before";

  SingleInstance running(name);
  ASSERT_TRUE(running.listen());
  std::vector<std::optional<QString>> received;
  QObject::connect(&running, &SingleInstance::received,
                   [&](const std::optional<QString>& path) { received.push_back(path); });
  SingleInstance second(name);
  EXPECT_FALSE(second.listen()) << "one instance listens";

  const QString save = file("Gold.sav");
  EXPECT_EQ(launch(save), std::optional<bool>(true));
  EXPECT_EQ(launch(std::nullopt), std::optional<bool>(true)) << "without a file the window comes forward";
  // A missing file or a folder is the window's to refuse, in the alert a first launch shows.
  EXPECT_EQ(launch(save + QStringLiteral(".missing")), std::optional<bool>(true));
  EXPECT_EQ(launch(qpath(dir.path())), std::optional<bool>(true));
  EXPECT_EQ(launch(qpath(dir / "Gold\u202Evas.sav")), std::optional<bool>(false));
  ASSERT_TRUE(QTest::qWaitFor([&] { return received.size() == 4; }, waitMilliseconds));
  EXPECT_EQ(received[0], QDir::cleanPath(save));
  EXPECT_EQ(received[1], std::nullopt);
  EXPECT_EQ(received[2], QDir::cleanPath(save + QStringLiteral(".missing")));
  EXPECT_EQ(received[3], QDir::cleanPath(qpath(dir.path())));
}

TEST_F(SingleInstanceTest, AMessageNamesAnAbsolutePathWithoutFormatCharactersOutsideProc)
{
  const QString save = file("Crystal.sav");
  fs::create_directories(dir / "proc");
  fs::create_symlink("/proc/self/environ", dir / "environ.sav");
  fs::create_symlink("/proc/self", dir / "self");
  fs::create_symlink(dir / "environ.sav", dir / "chain.sav");
  const auto utf8 = [](const QString& text) { return text.toUtf8(); };
  struct Case {
    QByteArray message;
    bool taken;
  };
  const std::vector<Case> cases{
      {save.toUtf8(), true},
      {utf8(save + QStringLiteral(".missing")), true},
      {qpath(dir.path()).toUtf8(), true}, // a folder
      {qpath(dir / "proc" / "Red.sav").toUtf8(), true},
      {QByteArray("Crystal.sav"), false},
      {save.toUtf8() + QByteArray("\x01"), false},
      {save.toUtf8() + QByteArray("\xC3"), false}, // not UTF-8
      {QByteArray("/") + QByteArray(SingleInstance::maximumMessageBytes, 'a'), false},
      // Format characters: overrides and isolates that reorder what an alert shows, invisible ones, a tag.
      {utf8(qpath(dir / "Crystal\u202Evas.sav")), false},
      {utf8(qpath(dir / "\u2066Crystal.sav\u2069")), false},
      {utf8(qpath(dir / "Crys\u200Btal.sav")), false},
      {utf8(qpath(dir / "Crystal.sav") + QString::fromUcs4(U"\U000E0041")), false},
      // Line and paragraph separators, which break the question's text into made-up lines.
      {utf8(qpath(dir / "Crystal\u2028Open.sav")), false},
      {utf8(qpath(dir / "Crystal\u2029Open.sav")), false},
      // Under /proc, or led there by a link.
      {QByteArray("/proc"), false},
      {QByteArray("/proc/self/environ"), false},
      {QByteArray("/proc/../proc/self/fd/0"), false},
      {QByteArray("/dev/stdin"), false},
      {QByteArray("/dev/fd/0"), false},
      {qpath(dir / "environ.sav").toUtf8(), false},
      {qpath(dir / "chain.sav").toUtf8(), false},
      {qpath(dir / "self" / "environ").toUtf8(), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SingleInstance::acceptedPath(c.message).has_value(), c.taken)
        << c.message.left(80).toStdString();
}

TEST_F(SingleInstanceTest, ASocketLeftByAnInstanceThatEndedIsReplaced)
{
  QFile stale(name);
  ASSERT_TRUE(stale.open(QIODevice::WriteOnly)) << name.toStdString();
  stale.close();
  SingleInstance running(name);
  EXPECT_TRUE(running.listen());
  EXPECT_EQ(launch(std::nullopt), std::optional<bool>(true));
}

TEST_F(SingleInstanceTest, TheSocketLivesOnlyInAFolderOfThisUsersAlone)
{
  const QString own = QStringLiteral("ostreltolv-") + QString::number(::geteuid());
  // The shared temporary folder, as /tmp is.
  const fs::path shared = dir / "tmp";
  fs::create_directories(shared);
  fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
  const fs::path runtime = privateFolder(dir / "run");
  const fs::path enterable = dir / "enterable";
  fs::create_directories(enterable);
  fs::permissions(enterable, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
  fs::create_symlink(runtime, dir / "run-link");
  const QString fallback = qpath(shared / own.toStdString());

  struct Case {
    const char* what;
    QString runtimeFolder;
    std::optional<QString> expected;
  };
  const std::vector<Case> usable{
      {"a private runtime folder", qpath(runtime), qpath(runtime)},
      {"none", QString(), fallback},
      {"a relative one", QStringLiteral("run"), fallback},
      {"one others may enter", qpath(enterable), fallback},
      {"a link", qpath(dir / "run-link"), fallback},
  };
  for (const Case& c : usable) {
    EXPECT_EQ(SingleInstance::socketFolder(c.runtimeFolder, qpath(shared)), c.expected) << c.what;
    if (c.expected == fallback) {
      struct stat status {};
      ASSERT_EQ(::lstat(fallback.toLocal8Bit().constData(), &status), 0);
      EXPECT_EQ(status.st_mode & 0777, 0700u) << "made for this user alone";
    }
  }

  // The fallback folder made beforehand by someone else, or open to others: no hand-off at all.
  const fs::path taken = shared / own.toStdString();
  const auto noHandOffWith = [&](const char* what, const std::function<void()>& prepare) {
    fs::remove_all(taken);
    prepare();
    EXPECT_EQ(SingleInstance::socketFolder(QString(), qpath(shared)), std::nullopt) << what;
    const ScopedEnvironment runtimeFolder("XDG_RUNTIME_DIR", std::nullopt);
    const ScopedEnvironment temporaryFolder("TMPDIR", qpath(shared).toLocal8Bit());
    EXPECT_EQ(SingleInstance::serverName(qpath(dir / "support")), std::nullopt) << what;
  };
  noHandOffWith("open to others", [&] {
    fs::create_directory(taken);
    fs::permissions(taken, fs::perms::owner_all | fs::perms::others_all);
  });
  noHandOffWith("a link to a private folder", [&] { fs::create_symlink(runtime, taken); });
  noHandOffWith("a file", [&] { EXPECT_TRUE(QFile(qpath(taken)).open(QIODevice::WriteOnly)); });
  // Only root can give a folder away.
  const fs::path probe = dir / "probe";
  fs::create_directory(probe);
  if (::chown(probe.c_str(), 65534, 65534) == 0) {
    noHandOffWith("another user's", [&] {
      fs::create_directory(taken);
      fs::permissions(taken, fs::perms::owner_all);
      ASSERT_EQ(::chown(taken.c_str(), 65534, 65534), 0);
    });
    const fs::path othersRuntime = privateFolder(dir / "others-run");
    ASSERT_EQ(::chown(othersRuntime.c_str(), 65534, 65534), 0);
    fs::remove_all(taken);
    EXPECT_EQ(SingleInstance::socketFolder(qpath(othersRuntime), qpath(shared)), fallback)
        << "another user's runtime folder";
  }

  // The socket's path is in the private folder.
  const ScopedEnvironment runtimeFolder("XDG_RUNTIME_DIR", qpath(runtime).toLocal8Bit());
  const std::optional<QString> server = SingleInstance::serverName(qpath(dir / "support"));
  ASSERT_TRUE(server.has_value());
  EXPECT_EQ(QFileInfo(*server).path(), qpath(runtime));
}

TEST_F(SingleInstanceTest, AListenerOfAnotherUserLearnsNothingAndTheLaunchOpensItsWindow)
{
  const QString save = file("Gold.sav");
  QLocalServer listener;
  ASSERT_TRUE(listener.listen(name));
  {
    PeerOfAnotherUser foreign;
    // No instance of ours answered: the launch goes on to open its own window.
    EXPECT_EQ(launch(save), std::nullopt);
  }
  ASSERT_TRUE(QTest::qWaitFor([&] { return listener.hasPendingConnections(); }, waitMilliseconds));
  QLocalSocket* peer = listener.nextPendingConnection();
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return peer->state() == QLocalSocket::UnconnectedState; }, waitMilliseconds))
      << "the launch hung up";
  EXPECT_EQ(peer->readAll(), QByteArray()) << "no path was sent";

  // A listener of the same user gets the path: the credentials are read, not assumed.
  auto answer =
      std::async(std::launch::async, [&] { return SingleInstance::handOff(name, QFile::encodeName(save)); });
  ASSERT_TRUE(QTest::qWaitFor([&] { return listener.hasPendingConnections(); }, waitMilliseconds));
  QLocalSocket* ours = listener.nextPendingConnection();
  const QByteArray message = framed(QFile::encodeName(save));
  ASSERT_TRUE(QTest::qWaitFor([&] { return ours->bytesAvailable() >= message.size(); }, waitMilliseconds));
  EXPECT_EQ(ours->readAll(), message);
  ours->write("OK\n");
  ours->flush();
  const auto handed = waitFor(answer);
  ASSERT_TRUE(handed.has_value());
  EXPECT_TRUE(handed->taken);
}

TEST_F(SingleInstanceTest, TheInstanceTakesNothingFromAnotherUser)
{
  SingleInstance running(name);
  ASSERT_TRUE(running.listen());
  int received = 0;
  QObject::connect(&running, &SingleInstance::received, [&] { ++received; });
  PeerOfAnotherUser foreign;
  QLocalSocket sender;
  sender.connectToServer(name);
  ASSERT_TRUE(sender.waitForConnected(waitMilliseconds));
  sender.write(framed(QFile::encodeName(file("Gold.sav"))));
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return sender.state() == QLocalSocket::UnconnectedState; }, waitMilliseconds));
  EXPECT_EQ(sender.readAll(), QByteArray());
  EXPECT_EQ(received, 0);
}

// A name is carried byte for byte: the running instance opens that file or none. A name it would not take
// (one holding a line break, a tab or a line separator, or bytes that are not UTF-8) is refused before
// anything is sent, and the launch says why; the file whose name is the other's first line never opens.
TEST_F(SingleInstanceTest, AFileNameArrivesWholeOrIsRefusedInWordsBeforeItIsSent)
{
  SingleInstance running(name);
  ASSERT_TRUE(running.listen());
  std::vector<std::optional<QString>> received;
  QObject::connect(&running, &SingleInstance::received,
                   [&](const std::optional<QString>& path) { received.push_back(path); });
  file("Emerald.sav");
  struct Case {
    const char* what;
    QByteArray fileName;
    // Words of the refusal; none when the file is taken.
    const char* refusal;
  };
  const QByteArray accents("\xC3\x89meraude \xC2\xAB copie \xC2\xBB 'n' \"$x\".sav");
  const std::vector<Case> cases{
      {"a line feed", QByteArray("Emerald.sav\nFireRed.sav"), "line break"},
      {"a tab", QByteArray("Emerald.sav\tFireRed.sav"), "a tab"},
      {"a line separator", QStringLiteral("Emerald.sav\u2028FireRed.sav").toUtf8(),
       "line or paragraph separator"},
      {"bytes that are not UTF-8", QByteArray("Emerald.sav\xFF\xFE") + "FireRed.sav", "not UTF-8"},
      {"spaces, quotes and accents", accents, nullptr},
  };
  std::vector<std::optional<QString>> expected;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QByteArray path = rawFile(c.fileName);
    const auto handed = launchNaming(path);
    ASSERT_TRUE(handed.has_value());
    EXPECT_EQ(handed->taken, c.refusal == nullptr);
    if (c.refusal)
      EXPECT_TRUE(handed->refusal.contains(QString::fromUtf8(c.refusal))) << handed->refusal.toStdString();
    else
      expected.push_back(QString::fromUtf8(path));
  }
  // A name relative to the working folder.
  const QString previous = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(qpath(dir.path())));
  const QString current = QDir::currentPath();
  const auto relative = launchNaming(accents);
  QDir::setCurrent(previous);
  ASSERT_TRUE(relative.has_value());
  EXPECT_TRUE(relative->taken);
  expected.push_back(current + QLatin1Char('/') + QString::fromUtf8(accents));

  // Last, the window comes forward: every request before it has been answered by then.
  EXPECT_EQ(launch(std::nullopt), std::optional<bool>(true));
  expected.push_back(std::nullopt);
  ASSERT_TRUE(QTest::qWaitFor([&] { return received.size() >= expected.size(); }, waitMilliseconds));
  EXPECT_EQ(received, expected);
}

// The instance acts only on a whole message followed by nothing: one cut short, one with more after it,
// one with a length no path has, and one in another form are never taken.
TEST_F(SingleInstanceTest, APartialOrMalformedMessageIsNotActedOn)
{
  SingleInstance running(name);
  ASSERT_TRUE(running.listen());
  std::vector<std::optional<QString>> received;
  QObject::connect(&running, &SingleInstance::received,
                   [&](const std::optional<QString>& path) { received.push_back(path); });
  const QByteArray path = QFile::encodeName(file("Gold.sav"));
  struct Case {
    const char* what;
    QByteArray sent;
    // Whether the sender hangs up after sending; otherwise the instance answers `answer`.
    bool hangsUp;
    QByteArray answer;
  };
  const std::vector<Case> cases{
      {"cut short", framed(path.left(5), static_cast<quint32>(path.size())), true, {}},
      {"its length cut short", QByteArray(2, '\0'), true, {}},
      {"more after it", framed(path) + "/Red.sav", false, "NO\n"},
      {"two messages", framed(path) + framed(path), false, "NO\n"},
      {"a length no path has", framed(QByteArray(SingleInstance::maximumMessageBytes + 1, 'a')), false,
       "NO\n"},
      {"a line", path + '\n', false, "NO\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QLocalSocket sender;
    sender.connectToServer(name);
    ASSERT_TRUE(sender.waitForConnected(waitMilliseconds));
    sender.write(c.sent);
    ASSERT_TRUE(sender.waitForBytesWritten(waitMilliseconds));
    if (c.hangsUp) {
      sender.disconnectFromServer();
      QTest::qWait(100);
      continue;
    }
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return sender.state() == QLocalSocket::UnconnectedState; }, waitMilliseconds));
    EXPECT_EQ(sender.readAll(), c.answer);
  }
  EXPECT_EQ(launch(std::nullopt), std::optional<bool>(true));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !received.empty(); }, waitMilliseconds));
  QTest::qWait(50);
  EXPECT_EQ(received, std::vector<std::optional<QString>>{std::nullopt})
      << "only the whole message was taken";
}

// A second launch ends, and its process with it, only once the font warm-up started with it has read: the
// application's end tears down what the warm-up reads. It says why a file was not handed over.
TEST_F(SingleInstanceTest, ASecondLaunchEndsOnlyOnceTheFontWarmUpHasRead)
{
  SingleInstance running(name);
  ASSERT_TRUE(running.listen());
  const QByteArray gold = QFile::encodeName(file("Gold.sav"));
  const QByteArray odd = rawFile("Gold.sav\nRed.sav");
  struct Case {
    QByteArray fileName;
    int status;
    QString message;
  };
  const std::vector<Case> cases{
      {gold, 0, QString()},
      {odd, 1,
       QStringLiteral(
           "Ostrel Tolv is running and could not open \u201C%1/Gold.sav\\u{A}Red.sav\u201D: its path "
           "holds a line break, a tab or another control or format character, or a line or "
           "paragraph separator.")
           .arg(qpath(dir.path()))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    std::atomic<bool> read = false;
    ostrel::FontConfigWarmup fontConfig([&read] {
      QThread::msleep(300);
      read = true;
    });
    // The launch's main thread; this one serves as the running instance.
    auto launched = std::async(std::launch::async, [&] {
      auto ending = ostrel::SecondLaunch::handOff(name, c.fileName, waitMilliseconds, fontConfig);
      return std::pair(ending, read.load());
    });
    const auto [ending, readFirst] = waitFor(launched);
    ASSERT_TRUE(ending.has_value());
    EXPECT_TRUE(readFirst) << "the launch ended while the warm-up still read";
    EXPECT_EQ(ending->status, c.status);
    EXPECT_EQ(ending->message, c.message);
  }

  // With the warm-up of the system's font configuration, as the application starts it.
  ostrel::FontConfigWarmup fontConfig;
  auto launched = std::async(std::launch::async, [&] {
    return ostrel::SecondLaunch::handOff(name, gold, waitMilliseconds, fontConfig);
  });
  const auto ending = waitFor(launched);
  ASSERT_TRUE(ending.has_value());
  EXPECT_EQ(ending->status, 0);
}

// An instance that takes the connection and gives no answer is still an instance: the launch sends its
// message once, opens no window of its own (which would put two editors on one save) and says so in words.
// The same when the instance has not even taken the connection: its queue of connections is full.
TEST_F(SingleInstanceTest, AnInstanceThatDoesNotAnswerEndsTheLaunchWithItsMessageSentOnce)
{
  const QByteArray gold = QFile::encodeName(file("Gold.sav"));
  const QString shown = QString::fromUtf8(gold);
  {
    SCOPED_TRACE("accepts and never answers");
    QLocalServer stalled;
    ASSERT_TRUE(stalled.listen(name));
    std::vector<QLocalSocket*> connections;
    QObject::connect(&stalled, &QLocalServer::newConnection, [&] {
      while (QLocalSocket* connection = stalled.nextPendingConnection())
        connections.push_back(connection);
    });
    for (const bool named : {true, false}) {
      SCOPED_TRACE(named);
      connections.clear();
      ostrel::FontConfigWarmup fontConfig([] {});
      const std::optional<QByteArray> fileName = named ? std::optional<QByteArray>(gold) : std::nullopt;
      auto launched = std::async(
          std::launch::async, [&] { return ostrel::SecondLaunch::handOff(name, fileName, 300, fontConfig); });
      const auto ending = waitFor(launched);
      ASSERT_TRUE(ending.has_value()) << "taken for no instance: the launch would open a second window";
      EXPECT_EQ(ending->status, 1);
      EXPECT_EQ(
          ending->message,
          named ? QStringLiteral("Ostrel Tolv is running but did not answer. \u201C%1\u201D was handed to "
                                 "it and may still open in its window; it was not opened in a second one.")
                      .arg(shown)
                : QStringLiteral("Ostrel Tolv is running but did not answer."));
      QTest::qWait(50);
      ASSERT_EQ(connections.size(), 1u) << "one connection";
      EXPECT_EQ(connections[0]->readAll(), framed(named ? gold : QByteArray())) << "one message";
    }
  }
  {
    SCOPED_TRACE("a queue of connections that is full");
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(name);
    ASSERT_LT(static_cast<size_t>(path.size()), sizeof(address.sun_path));
    std::copy(path.begin(), path.end(), address.sun_path);
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(::listen(listener, 0), 0);
    // Connections the listener never takes, until one is left waiting.
    std::vector<std::unique_ptr<QLocalSocket>> queued;
    for (int i = 0; i < 4; ++i) {
      queued.push_back(std::make_unique<QLocalSocket>());
      queued.back()->connectToServer(name);
      queued.back()->waitForConnected(100);
    }
    ASSERT_EQ(queued.back()->state(), QLocalSocket::ConnectingState) << "the queue is full";
    ostrel::FontConfigWarmup fontConfig([] {});
    const auto ending = ostrel::SecondLaunch::handOff(name, gold, 300, fontConfig);
    ASSERT_TRUE(ending.has_value());
    EXPECT_EQ(ending->status, 1);
    EXPECT_EQ(
        ending->message,
        QStringLiteral("Ostrel Tolv is running but did not answer. \u201C%1\u201D was not handed to it.")
            .arg(shown));
    queued.clear();
    ::close(listener);
  }
}

// Nothing listening is no instance, and the launch opens its own window: no socket, a socket file left by
// an instance that ended, or another file in its place.
TEST_F(SingleInstanceTest, NoListenerIsNoInstance)
{
  const QByteArray gold = QFile::encodeName(file("Gold.sav"));
  EXPECT_EQ(launchNaming(gold), std::nullopt) << "no socket";
  {
    const int left = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(left, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(name);
    std::copy(path.begin(), path.end(), address.sun_path);
    ASSERT_EQ(::bind(left, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    ::close(left);
    ASSERT_TRUE(QFileInfo::exists(name));
    EXPECT_EQ(launchNaming(gold), std::nullopt) << "a socket file no one listens on";
  }
  QFile::remove(name);
  ASSERT_TRUE(QFile(name).open(QIODevice::WriteOnly));
  EXPECT_EQ(launchNaming(gold), std::nullopt) << "a plain file";
}

// However a message is split across writes, with turns of the instance's event loop between them, the
// instance takes it once, whole.
TEST_F(SingleInstanceTest, AMessageSplitAcrossWritesIsTakenOnceWhole)
{
  SingleInstance running(name);
  ASSERT_TRUE(running.listen());
  std::vector<std::optional<QString>> received;
  QObject::connect(&running, &SingleInstance::received,
                   [&](const std::optional<QString>& path) { received.push_back(path); });
  const QByteArray path = QFile::encodeName(file("Gold.sav"));
  const QByteArray message = framed(path);
  for (const qsizetype cut : {qsizetype(1), SingleInstance::lengthBytes - 1, SingleInstance::lengthBytes,
                              SingleInstance::lengthBytes + 3, message.size() - 1}) {
    SCOPED_TRACE(cut);
    received.clear();
    QLocalSocket sender;
    sender.connectToServer(name);
    ASSERT_TRUE(sender.waitForConnected(waitMilliseconds));
    sender.write(message.left(cut));
    ASSERT_TRUE(sender.waitForBytesWritten(waitMilliseconds));
    QTest::qWait(30);
    EXPECT_TRUE(received.empty()) << "nothing is taken before the message is whole";
    sender.write(message.mid(cut));
    ASSERT_TRUE(sender.waitForBytesWritten(waitMilliseconds));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return sender.state() == QLocalSocket::UnconnectedState; }, waitMilliseconds));
    EXPECT_EQ(sender.readAll(), QByteArray("OK\n"));
    QTest::qWait(30);
    EXPECT_EQ(received, std::vector<std::optional<QString>>{QString::fromUtf8(path)});
  }
}

// A refusal says what is wrong with the path: a loop of symbolic links is no path into /proc, and a chain
// of links is followed as far as the system follows one.
TEST_F(SingleInstanceTest, ARefusalSaysWhatIsWrongWithThePath)
{
  fs::create_symlink(dir / "there.sav", dir / "here.sav");
  fs::create_symlink(dir / "here.sav", dir / "there.sav");
  fs::create_symlink("itself.sav", dir / "itself.sav");
  // A chain of 41 links to a save: more than the system follows.
  file("End.sav");
  fs::create_symlink(dir / "End.sav", dir / "chain0.sav");
  for (int i = 1; i <= 40; ++i)
    fs::create_symlink(dir / ("chain" + std::to_string(i - 1) + ".sav"),
                       dir / ("chain" + std::to_string(i) + ".sav"));
  fs::create_symlink("/proc/self/environ", dir / "environ.sav");
  struct Case {
    fs::path path;
    const char* refusal;
  };
  const std::vector<Case> cases{
      {dir / "here.sav", "its path leads into a loop of symbolic links"},
      {dir / "itself.sav", "its path leads into a loop of symbolic links"},
      {dir / "chain40.sav", "its path leads through more than 40 symbolic links"},
      {dir / "environ.sav", "its path leads into /proc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.string());
    QString refusal;
    EXPECT_EQ(SingleInstance::acceptedPath(QFile::encodeName(qpath(c.path)), &refusal), std::nullopt);
    EXPECT_EQ(refusal, QString::fromUtf8(c.refusal));
  }
  EXPECT_TRUE(SingleInstance::acceptedPath(QFile::encodeName(qpath(dir / "chain39.sav"))).has_value())
      << "40 links are followed";

  // A second launch says it in its words.
  SingleInstance running(name);
  ASSERT_TRUE(running.listen());
  ostrel::FontConfigWarmup fontConfig([] {});
  auto launched = std::async(std::launch::async, [&] {
    return ostrel::SecondLaunch::handOff(name, QFile::encodeName(qpath(dir / "here.sav")), waitMilliseconds,
                                         fontConfig);
  });
  const auto ending = waitFor(launched);
  ASSERT_TRUE(ending.has_value());
  EXPECT_EQ(ending->message,
            QStringLiteral("Ostrel Tolv is running and could not open \u201C%1\u201D: its path "
                           "leads into a loop of symbolic links.")
                .arg(qpath(dir / "here.sav")));
}

// A second launch that refuses its own request (an option the application does not have) sends nothing,
// and says why where the player sees it, in a box as well as on the standard error.
TEST_F(SingleInstanceTest, ASecondLaunchSaysItsRefusalInABoxAndSendsNothing)
{
  SingleInstance running(name);
  ASSERT_TRUE(running.listen());
  int received = 0;
  QObject::connect(&running, &SingleInstance::received, [&] { ++received; });
  ostrel::FontConfigWarmup fontConfig([] {});
  auto launched = std::async(std::launch::async, [&] {
    return ostrel::SecondLaunch::handOff(name, QByteArray("--bogus"), waitMilliseconds, fontConfig,
                                         QStringLiteral("there is no such file"));
  });
  const auto ending = waitFor(launched);
  ASSERT_TRUE(ending.has_value());
  EXPECT_EQ(ending->status, 1);
  EXPECT_EQ(ending->message,
            QStringLiteral(
                "Ostrel Tolv is running and could not open \u201C--bogus\u201D: there is no such file."));
  QTest::qWait(50);
  EXPECT_EQ(received, 0) << "nothing was sent";

  std::vector<ostrel::AlertRequest> boxes;
  ostrel::Alert::setPresenterForTesting([&](QWidget*, const ostrel::AlertRequest& request) {
    boxes.push_back(request);
    return 0;
  });
  ostrel::SecondLaunch::tell(*ending);
  ostrel::SecondLaunch::tell(ostrel::SecondLaunch::Ending{0, {}});
  ostrel::Alert::setPresenterForTesting({});
  ASSERT_EQ(boxes.size(), 1u) << "a failure only";
  EXPECT_EQ(boxes[0].body, ending->message);
  EXPECT_EQ(boxes[0].buttons, QStringList{QStringLiteral("OK")});
}

} // namespace
