#include <gtest/gtest.h>

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTest>
#include <QtEndian>

#include "App/Shell/ShellTestSupport.h"
#include "OstrelTolv/Shell/SingleInstance.h"
#include "Support/SkipInCI.h"

namespace {

using shellfix::Generation;

// The environment of a launch of the real executable under `xvfb-run`, with its settings in `dir`.
QProcessEnvironment launchEnvironment(const quarn::test::TempDir& dir)
{
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  environment.insert(QStringLiteral("OSTRELTOLV_SETTINGS_FILE"), docfix::qpath(dir.path() / "settings.ini"));
  environment.insert(QStringLiteral("OSTRELTOLV_APP_SUPPORT_DIR"), docfix::qpath(dir.path() / "support"));
  // No session bus: without one the D-Bus library starts one by forking the process, and a child forked from
  // a sanitized process whose other threads hold the allocator's lock waits forever.
  environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                     QStringLiteral("unix:path=") + docfix::qpath(dir.path() / "no-session-bus"));
  // Under LeakSanitizer the system's D-Bus library leaks on exit; only its leaks are suppressed.
  const QString leakOptions = environment.value(QStringLiteral("LSAN_OPTIONS"));
  environment.insert(QStringLiteral("LSAN_OPTIONS"),
                     (leakOptions.isEmpty() ? QString() : leakOptions + u':') +
                         QStringLiteral("suppressions=" OSTRELTOLV_SYSTEM_LEAKS));
  return environment;
}

QString xvfbRun()
{
  return QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
}

// `xvfb-run`'s options before the command. The server never resets: after a reset (when its last client, the
// application, leaves) it signals `xvfb-run`, and a signal that arrives while `xvfb-run` removes its
// temporary folder makes it fail with status 5.
QStringList xvfbOptions()
{
  return {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-noreset -screen 0 1280x1024x24")};
}

// The real executable under a real X server: it opens a save of each generation from the command line,
// paints its window and quits with status 0. Under CI it must run: there it is the only start of the released
// executable with a save.
TEST(Smoke, TheApplicationOpensASaveOfEachGenerationUnderX)
{
  const QString xvfb = xvfbRun();
  if (xvfb.isEmpty())
    QUARN_SKIP_OUTSIDE_CI("xvfb-run is not installed");
  quarn::test::TempDir dir;
  const QProcessEnvironment environment = launchEnvironment(dir);
  for (const Generation generation :
       {Generation::gen1, Generation::gen2, Generation::gen3, Generation::gen4, Generation::gen5}) {
    const auto path = dir.path() / shellfix::fileName(generation);
    docfix::writeFile(path, shellfix::saveImage(generation));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(xvfb, xvfbOptions() + QStringList{QStringLiteral(OSTRELTOLV_APP_PATH),
                                                    QStringLiteral("--quit-after-first-paint"),
                                                    docfix::qpath(path)});
    ASSERT_TRUE(process.waitForFinished(60000)) << shellfix::fileName(generation);
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << shellfix::fileName(generation) << ": "
                                     << process.readAllStandardError().toStdString();
  }
}

// A first launch naming a file whose name is not UTF-8 opens nothing and says why: the arguments carry the
// name with a replacement character in place of the byte, which names another save here.
TEST(Smoke, AFileNameThatIsNotUtf8OpensNothingAndSaysWhy)
{
  const QString xvfb = xvfbRun();
  if (xvfb.isEmpty())
    QUARN_SKIP_OUTSIDE_CI("xvfb-run is not installed");
  quarn::test::TempDir dir;
  docfix::writeFile(dir.path() / "Emerald\xEF\xBF\xBD.sav", shellfix::saveImage(Generation::gen3));
  docfix::writeFile(dir.path() / "Emerald\xFF.sav", shellfix::saveImage(Generation::gen1));
  QProcess process;
  process.setProcessEnvironment(launchEnvironment(dir));
  // The shell spells the byte (a QProcess argument is text) after `xvfb-run`'s options and the application.
  process.start(QStringLiteral("/bin/sh"),
                QStringList{QStringLiteral("-c"),
                            QStringLiteral("dir=$1; shift; exec \"$0\" \"$@\" --quit-after-first-paint "
                                           "\"$dir/Emerald$(printf '\\377').sav\""),
                            xvfb, docfix::qpath(dir.path())} +
                    xvfbOptions() + QStringList{QStringLiteral(OSTRELTOLV_APP_PATH)});
  ASSERT_TRUE(process.waitForFinished(60000));
  const QString error = QString::fromUtf8(process.readAllStandardError());
  EXPECT_EQ(process.exitCode(), 2) << error.toStdString();
  EXPECT_TRUE(error.contains(
      QStringLiteral("Couldn't open \u201CEmerald\uFFFD.sav\u201D: its name is not UTF-8 text.")))
      << error.toStdString();
}

// A second launch of the real executable while an instance holds the lock and listens but never answers: the
// launch sends its message once, opens no window of its own and says why. One with an option the application
// does not have sends nothing and says why.
TEST(Smoke, ASecondLaunchToAnInstanceThatDoesNotAnswerSendsOnceAndSaysSo)
{
  quarn::test::TempDir dir;
  const auto runtime = dir.path() / "runtime";
  std::filesystem::create_directories(runtime);
  std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
  const auto save = dir.path() / "Gold.sav";
  docfix::writeFile(save, shellfix::saveImage(Generation::gen2));
  QProcessEnvironment environment = launchEnvironment(dir);
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), docfix::qpath(runtime));
  // The instance's folder, lock and socket, as the launch finds them.
  const QString support = QDir(docfix::qpath(dir.path() / "support")).filePath(QStringLiteral("OstrelTolv"));
  ASSERT_TRUE(QDir().mkpath(support));
  QLockFile lock(QDir(support).filePath(QStringLiteral("instance.lock")));
  ASSERT_TRUE(lock.tryLock(0));
  const bool hadRuntime = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
  const QByteArray previousRuntime = qgetenv("XDG_RUNTIME_DIR");
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(docfix::qpath(runtime)));
  const std::optional<QString> name = ostrel::SingleInstance::serverName(support);
  if (hadRuntime)
    qputenv("XDG_RUNTIME_DIR", previousRuntime);
  else
    qunsetenv("XDG_RUNTIME_DIR");
  ASSERT_TRUE(name.has_value());
  QLocalServer stalled;
  ASSERT_TRUE(stalled.listen(*name));
  std::vector<QLocalSocket*> connections;
  QObject::connect(&stalled, &QLocalServer::newConnection, [&] {
    while (QLocalSocket* connection = stalled.nextPendingConnection())
      connections.push_back(connection);
  });

  struct Case {
    QString argument;
    QString said;
    QByteArray sent;
  };
  const QString gold = docfix::qpath(save);
  const std::vector<Case> cases{
      {gold,
       QStringLiteral("Ostrel Tolv is running but did not answer. \u201C%1\u201D was handed to it").arg(gold),
       QFile::encodeName(gold)},
      {QStringLiteral("--bogus"),
       QStringLiteral("Ostrel Tolv is running and could not open \u201C--bogus\u201D: there is no such file"),
       QByteArray()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argument.toStdString());
    connections.clear();
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(OSTRELTOLV_APP_PATH), {c.argument});
    QString error;
    // The launch then shows what it said in a box, and waits for the player.
    const bool said = QTest::qWaitFor(
        [&] {
          error += QString::fromUtf8(process.readAllStandardError());
          return error.contains(c.said) || process.state() == QProcess::NotRunning;
        },
        30000);
    EXPECT_TRUE(said && error.contains(c.said)) << error.toStdString();
    QTest::qWait(1000);
    EXPECT_EQ(process.state(), QProcess::Running) << "the box waits for the player";
    process.kill();
    process.waitForFinished(10000);
    ASSERT_EQ(connections.size(), 1u) << "one connection";
    QByteArray received = connections[0]->readAll();
    const QByteArray expected = c.sent.isEmpty() ? QByteArray() : [&] {
      QByteArray message(ostrel::SingleInstance::lengthBytes, '\0');
      qToBigEndian(static_cast<quint32>(c.sent.size()), message.data());
      return message + c.sent;
    }();
    EXPECT_EQ(received, expected) << "the message, once";
  }
}

} // namespace
