// The whole self-update over loopback HTTPS: a signed feed, a download, ready, the install into a temporary
// root and the relaunch of the new version.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslSocket>
#include <QTimer>

#include "OstrelTolv/Platform/UserDefaults.h"
#include "OstrelTolv/Shell/AfterUpdate.h"
#include "OstrelTolv/Shell/UpdateManager.h"
#include "OstrelTolv/Update/FeedSignature.h"
#include "OstrelTolv/Update/InstallExecutor.h"
#include "Support/TempDir.h"
#include "TestHttpsServer.h"
#include "UpdateTestSupport.h"

namespace {

namespace fs = std::filesystem;
using Kind = ostrel::UpdatePhase::Kind;
using Route = updatetest::TestHttpsServer::Route;

// Runs the event loop until `done` holds or `milliseconds` pass.
bool waitFor(const std::function<bool()>& done, int milliseconds = 15000)
{
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    loop.exec();
  }
  return done();
}

std::string readText(const fs::path& path)
{
  std::ifstream file(path);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

QString q(const fs::path& path)
{
  return QString::fromStdString(path.string());
}

TEST(UpdateEndToEnd, DownloadsInstallsAndRelaunchesTheNewVersion)
{
  ASSERT_TRUE(QSslSocket::supportsSsl()) << "Qt was built without a TLS backend";
  quarn::test::TempDir temp;
  updatetest::TestHttpsServer server;
  const auto key = updatetest::SigningKey::fromSeed("2026-a", 0x11);
  const fs::path root = temp / "root";

  // The running copy 1.0 and two older versions this updater installed earlier.
  for (const std::string version : {"0.8", "0.9", "1.0"}) {
    fs::create_directories(root / "versions" / version / "bin");
    std::ofstream(root / "versions" / version / "bin/ostreltolv") << updatetest::elfBinary();
    std::ofstream(root / "versions" / version / "release.json")
        << R"({"identifier":"dev.morvane.ostreltolv","version":")" << version << R"("})";
    if (version != "1.0")
      std::ofstream(root / "versions" / version / ostrel::InstallExecutor::stampName().toStdString());
  }
  std::ofstream(root / "install.json") << R"({"layout":1})";
  std::ofstream(root / ".lock");
  fs::create_directory_symlink("versions/1.0", root / "current");

  // Release 2.0 holds the stand-in application.
  QFile fake(QStringLiteral(UPDATE_TEST_FAKE_RELEASE_BINARY));
  ASSERT_TRUE(fake.open(QIODevice::ReadOnly));
  auto entries = updatetest::releaseEntries("2.0");
  for (auto& entry : entries)
    if (entry.path.ends_with("/bin/ostreltolv"))
      entry.data = fake.readAll().toStdString();
  const QByteArray archive = updatetest::buildArchive(entries);
  const QString archivePath = QStringLiteral("/releases/OstrelTolv-2.0.tar.xz");
  const QString feedPath = QStringLiteral("/tools/ostrel-tolv/update.json");
  const QByteArray feed = updatetest::feedFor("2.0", archive, server.url(archivePath));
  server.route(feedPath, {200, feed, {}, Route::whole});
  server.route(feedPath + ".sig", {200, key.signFeed(feed), {}, Route::whole});
  server.route(archivePath, {200, archive, {}, Route::whole});

  ostrel::UpdateConfig config;
  config.feedURL = QUrl(server.url(feedPath));
  config.publicKeys = {key.pinned()};
  config.currentVersion = QStringLiteral("1.0");
  config.architecture = ostrel::buildArchitecture();
  config.systemLibcVersion = ostrel::runningLibcVersion();
  config.updatesFolder = q(temp / "Updates");
  config.caCertificates = QSslCertificate::fromPath(updatetest::tlsPath("test-ca.pem"));
  auto backend = ostrel::makeUpdateBackend(config, [&](const ostrel::StoredRelease& release) {
    ostrel::InstallEnvironment env;
    env.root = q(root);
    env.runningVersion = QStringLiteral("1.0");
    env.runningBinary = q(root / "versions/1.0/bin/ostreltolv");
    env.markerPresent = true;
    env.writable = true;
    env.release = release;
    env.token = QStringLiteral("0123abcd-4567");
    return env;
  });
  ASSERT_NE(backend, nullptr);

  ostrel::UserDefaults defaults(q(temp / "settings.ini"));
  ostrel::UpdateManager manager(defaults, std::move(backend));
  int asked = 0;
  int quits = 0;
  manager.setConfirmQuit([&] { return ++asked, true; });
  manager.setQuit([&] { ++quits; });

  const fs::path marker = temp / "relaunched.txt";
  qputenv("OSTREL_FAKE_MARKER", QFile::encodeName(q(marker)));
  manager.checkManually();
  ASSERT_TRUE(
      waitFor([&] { return manager.phase().kind == Kind::ready || manager.phase().kind == Kind::error; }));
  ASSERT_EQ(manager.phase().kind, Kind::ready)
      << manager.phase().failure.value_or(ostrel::UpdateFailure{}).message.toStdString();
  EXPECT_TRUE(manager.showSheet());
  EXPECT_EQ(fs::read_symlink(root / "current"), "versions/1.0") << "nothing changes before the install";

  manager.installUpdate();
  ASSERT_TRUE(waitFor([&] { return quits > 0 || manager.phase().kind == Kind::error; }));
  ASSERT_EQ(quits, 1) << manager.phase().failure.value_or(ostrel::UpdateFailure{}).message.toStdString();
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(waitFor([&] { return fs::exists(marker); })) << "the new version was not started";
  qunsetenv("OSTREL_FAKE_MARKER");
  EXPECT_EQ(readText(marker), "2.0");
  EXPECT_EQ(fs::read_symlink(root / "current"), "versions/2.0");
  EXPECT_TRUE(fs::exists(root / "versions/1.0/bin/ostreltolv")) << "the previous version stays";
  EXPECT_FALSE(fs::exists(root / "versions/0.8"));
  EXPECT_FALSE(fs::exists(root / "versions/0.9"));

  // The new version's first start clears the downloads it came from, and nothing else.
  std::ofstream(temp / "Updates" / "keep.txt") << "mine";
  EXPECT_GE(ostrel::AfterUpdate::clearDownloads(config.updatesFolder), 1);
  QStringList left = QDir(config.updatesFolder).entryList(QDir::Files | QDir::Hidden);
  EXPECT_EQ(left, QStringList{"keep.txt"});
}

#ifdef UPDATE_TEST_SIGN_RELEASE
TEST(SignRelease, AKeyItMakesSignsFeedsTheUpdaterAccepts)
{
  quarn::test::TempDir temp;
  const auto run = [&](const QStringList& arguments) {
    QProcess tool;
    tool.start(QStringLiteral(UPDATE_TEST_SIGN_RELEASE), arguments);
    EXPECT_TRUE(tool.waitForFinished(20000));
    return std::pair(tool.exitCode(), tool.readAllStandardOutput().trimmed());
  };
  const QString secret = q(temp / "secret.key");
  const auto [made, pinned] = run({"keygen", "2026-b", secret});
  ASSERT_EQ(made, 0);
  EXPECT_EQ(QFile::permissions(secret) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
  EXPECT_NE(run({"keygen", "2026-b", secret}).first, 0) << "an existing key is never overwritten";
  const QByteArray feed = R"({"version":"2.0"})";
  std::ofstream(temp / "update.json") << feed.toStdString();
  ASSERT_EQ(run({"sign", "2026-b", secret, q(temp / "update.json")}).first, 0);
  QFile signature(q(temp / "update.json.sig"));
  ASSERT_TRUE(signature.open(QIODevice::ReadOnly));
  const QByteArray document = signature.readAll();
  const auto keys = ostrel::parsePublicKeys(QString::fromLatin1(pinned));
  ASSERT_EQ(keys.size(), 1);
  EXPECT_NO_THROW(ostrel::FeedSignature::verify(feed, document, keys));
  EXPECT_THROW(ostrel::FeedSignature::verify(feed + " ", document, keys), ostrel::UpdateException);
}
#endif

} // namespace
