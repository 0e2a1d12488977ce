#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include <gtest/gtest.h>

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QSslCertificate>
#include <QSslSocket>
#include <QTimer>

#include "OstrelTolv/Update/UpdateDownloader.h"
#include "Support/TempDir.h"
#include "TestHttpsServer.h"
#include "UpdateTestSupport.h"

namespace {

using ostrel::UpdateConfig;
using ostrel::UpdateDownloader;
using ostrel::UpdateError;
using ostrel::UpdateFailure;
using ostrel::UpdateManifest;
using ostrel::VerifiedFeed;
using Route = updatetest::TestHttpsServer::Route;
using updatetest::Entry;

const QString feedPath = QStringLiteral("/tools/ostrel-tolv/update.json");
const QString archivePath = QStringLiteral("/releases/OstrelTolv-2.0.tar.xz");

template <class T> T await(const std::function<void(std::function<void(T)>)>& start)
{
  std::optional<T> result;
  QEventLoop loop;
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
  guard.start(15000);
  start([&](T value) {
    result = std::move(value);
    loop.quit();
  });
  if (!result)
    loop.exec();
  if (!result)
    throw std::runtime_error("no answer within 15 s");
  return std::move(*result);
}

// Runs the event loop for `milliseconds`.
void spin(int milliseconds)
{
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

class UpdateDownloadTest : public ::testing::Test {
protected:
  quarn::test::TempDir temp;
  updatetest::TestHttpsServer server;
  updatetest::SigningKey key = updatetest::SigningKey::fromSeed("2026-a", 0x11);
  UpdateConfig config;
  std::map<std::string, std::string> rootBefore;

  void SetUp() override
  {
    // The suite needs TLS: without it every case would pass for the wrong reason.
    ASSERT_TRUE(QSslSocket::supportsSsl()) << "Qt was built without a TLS backend";
    config.feedURL = QUrl(server.url(feedPath));
    config.publicKeys = {key.pinned()};
    config.currentVersion = QStringLiteral("1.0");
    config.architecture = ostrel::buildArchitecture();
    config.systemLibcVersion = ostrel::runningLibcVersion();
    config.updatesFolder = QString::fromStdString((temp / "Updates").string());
    config.caCertificates = QSslCertificate::fromPath(updatetest::tlsPath("test-ca.pem"));
    ASSERT_EQ(config.caCertificates.size(), 1);
    config.transferTimeout = std::chrono::milliseconds(1500);
    config.feedDeadline = std::chrono::milliseconds(3000);
    config.archiveDeadline = std::chrono::milliseconds(700);
    config.archiveLimits = {100, 256 * 1024, 200};
    // A stand-in install root beside the updates folder; no download may touch it.
    std::filesystem::create_directories(temp / "root/versions/1.0/bin");
    std::ofstream(temp / "root/install.json") << "{}";
    std::ofstream(temp / "root/versions/1.0/bin/ostreltolv") << updatetest::elfBinary();
    std::filesystem::create_directory_symlink("versions/1.0", temp / "root/current");
    rootBefore = updatetest::snapshot(temp.path());
  }

  void serveFeed(const QByteArray& feed, const QByteArray& signature)
  {
    server.route(feedPath, {200, feed, {}, Route::whole});
    server.route(feedPath + ".sig", {200, signature, {}, Route::whole});
  }
  void serveSignedFeed(const QByteArray& feed) { serveFeed(feed, key.signFeed(feed)); }

  ostrel::UpdateResult<VerifiedFeed> fetch()
  {
    UpdateDownloader downloader(config);
    return await<ostrel::UpdateResult<VerifiedFeed>>([&](auto done) { downloader.fetchFeed(done); });
  }

  ostrel::UpdateResult<ostrel::StoredRelease> download(const VerifiedFeed& feed)
  {
    UpdateDownloader downloader(config);
    return await<ostrel::UpdateResult<ostrel::StoredRelease>>(
        [&](auto done) { downloader.download(feed, done); });
  }

  VerifiedFeed feedFor(const QByteArray& archive, const QString& url)
  {
    const QByteArray feed = updatetest::feedFor("2.0", archive, url);
    return {UpdateManifest::decode(feed), feed, key.signFeed(feed)};
  }

  // Nothing stays in the updates folder and nothing changed anywhere else.
  void expectNothingWritten(const char* what)
  {
    QDir updates(config.updatesFolder);
    EXPECT_TRUE(
        updates.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).isEmpty())
        << what << ": " << updates.entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(' ').toStdString();
    auto after = updatetest::snapshot(temp.path());
    after.erase("Updates");
    EXPECT_EQ(after, rootBefore) << what;
  }

  void expectFetchFails(std::optional<UpdateError> kind, const char* what)
  {
    const auto result = fetch();
    EXPECT_FALSE(result.ok()) << what;
    EXPECT_EQ(result.failure.kind, kind) << what << ": " << result.failure.message.toStdString();
    expectNothingWritten(what);
  }

  void expectDownloadFails(const VerifiedFeed& feed, std::optional<UpdateError> kind, const char* what)
  {
    const auto result = download(feed);
    EXPECT_FALSE(result.ok()) << what;
    if (kind) {
      EXPECT_EQ(result.failure.kind, kind) << what << ": " << result.failure.message.toStdString();
    }
    expectNothingWritten(what);
  }
};

TEST_F(UpdateDownloadTest, ASignedFeedAndItsArchiveAreStoredPrivately)
{
  const QByteArray archive = updatetest::buildArchive(updatetest::releaseEntries("2.0"));
  // One same-origin redirect on the way to the archive.
  const QByteArray feed = updatetest::feedFor("2.0", archive, server.url("/latest"));
  serveSignedFeed(feed);
  server.route("/latest", {302, {}, {{"Location", archivePath.toLatin1()}}, Route::whole});
  server.route(archivePath, {200, archive, {}, Route::whole});
  QDir().mkpath(config.updatesFolder);
  QFile old(config.updatesFolder + "/OstrelTolv-1.5-" + config.architecture + ".tar.xz");
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.close();

  const auto fetched = fetch();
  ASSERT_TRUE(fetched.ok()) << fetched.failure.message.toStdString();
  EXPECT_EQ(fetched.value->manifest.version, "2.0");
  EXPECT_EQ(fetched.value->feed, feed);

  VerifiedFeed altered = *fetched.value;
  altered.manifest.downloadURL = QUrl(server.url("/elsewhere"));
  altered.manifest.sha256 = QString(64, u'0');
  const auto stored = download(altered);
  ASSERT_TRUE(stored.ok()) << stored.failure.message.toStdString();
  EXPECT_EQ(stored.value->manifest, fetched.value->manifest) << "the signed bytes decide";
  EXPECT_EQ(QFileInfo(stored.value->archivePath).fileName(),
            "OstrelTolv-2.0-" + config.architecture + ".tar.xz");
  QFile file(stored.value->archivePath);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), archive);
  EXPECT_EQ(std::filesystem::status(stored.value->archivePath.toStdString()).permissions(),
            std::filesystem::perms(0600));
  EXPECT_EQ(std::filesystem::status(config.updatesFolder.toStdString()).permissions(),
            std::filesystem::perms(0700));
  EXPECT_EQ(std::filesystem::status(stored.value->feedPath.toStdString()).permissions(),
            std::filesystem::perms(0600));
  QFile storedFeed(stored.value->feedPath);
  ASSERT_TRUE(storedFeed.open(QIODevice::ReadOnly));
  EXPECT_EQ(storedFeed.readAll(), feed);
  EXPECT_TRUE(QFileInfo::exists(stored.value->signaturePath));
  EXPECT_EQ(QDir(config.updatesFolder).entryList(QDir::Files).size(), 3)
      << "older release pruned, no part file";
}

TEST_F(UpdateDownloadTest, FeedFailures)
{
  const QByteArray archive = updatetest::buildArchive(updatetest::releaseEntries("2.0"));
  const QByteArray good = updatetest::feedFor("2.0", archive, server.url(archivePath));

  server.route(feedPath, {404, "missing", {}, Route::whole});
  expectFetchFails(UpdateError::badResponse, "404");
  server.route(feedPath, {500, "oops", {}, Route::whole});
  expectFetchFails(UpdateError::badResponse, "500");
  server.route(feedPath, {200, good, {}, Route::whole});
  server.route(feedPath + ".sig", {404, "missing", {}, Route::whole});
  expectFetchFails(UpdateError::badResponse, "signature 404");

  serveSignedFeed("<html>maintenance</html>");
  expectFetchFails(std::nullopt, "non-JSON");
  serveSignedFeed(QByteArray(300 * 1024, ' ') + good);
  expectFetchFails(UpdateError::badResponse, "oversize feed");
  serveFeed(good, updatetest::SigningKey::fromSeed("2026-a", 0x44).signFeed(good));
  expectFetchFails(UpdateError::signatureInvalid, "unpinned signer");
  serveFeed(good + "\n", key.signFeed(good));
  expectFetchFails(UpdateError::signatureInvalid, "feed changed after signing");

  const struct {
    QString url;
    const char* what;
  } addresses[] = {
      {server.url(archivePath).replace("https://", "http://"), "http download"},
      {QStringLiteral("file:///etc/passwd"), "file download"},
      {server.url(archivePath).replace("127.0.0.1", "localhost"), "other host"},
      {QStringLiteral("https://127.0.0.1:%1%2").arg(server.port() + 1).arg(archivePath), "other port"},
      {QStringLiteral("https://user@127.0.0.1:%1%2").arg(server.port()).arg(archivePath), "user-info"},
  };
  for (const auto& a : addresses) {
    serveSignedFeed(updatetest::feedFor("2.0", archive, a.url));
    expectFetchFails(UpdateError::badResponse, a.what);
  }
  for (const char* version : {"../../x", "1.2$(touch P)", "1.2/..", "9.0.$(x)"}) {
    serveSignedFeed(updatetest::feedFor(version, archive, server.url(archivePath)));
    expectFetchFails(UpdateError::badResponse, version);
  }
  serveSignedFeed(updatetest::feedFor("2.0", archive, server.url(archivePath), "linux-riscv64"));
  expectFetchFails(UpdateError::unsupportedRelease, "architecture");
  config.systemLibcVersion = "2.10";
  serveSignedFeed(good);
  expectFetchFails(UpdateError::unsupportedRelease, "old C library");
}

TEST_F(UpdateDownloadTest, RedirectsStayOnTheOriginAndAreCounted)
{
  const QByteArray archive = updatetest::buildArchive(updatetest::releaseEntries("2.0"));
  const QByteArray good = updatetest::feedFor("2.0", archive, server.url(archivePath));
  server.route(feedPath + ".sig", {200, key.signFeed(good), {}, Route::whole});
  server.route("/feed", {200, good, {}, Route::whole});
  const struct {
    QByteArray location;
    const char* what;
  } redirects[] = {
      {server.url("/feed").replace("https://", "http://").toLatin1(), "to http"},
      {QStringLiteral("https://127.0.0.1:%1/feed").arg(server.port() + 1).toLatin1(), "to another port"},
      {"https://localhost:" + QByteArray::number(server.port()) + "/feed", "to another host"},
      {"/hop1", "too many hops"},
  };
  for (int i = 1; i <= 4; ++i)
    server.route(QStringLiteral("/hop%1").arg(i),
                 {302, {}, {{"Location", "/hop" + QByteArray::number(i + 1)}}, Route::whole});
  for (const auto& r : redirects) {
    server.route(feedPath, {302, {}, {{"Location", r.location}}, Route::whole});
    expectFetchFails(UpdateError::badResponse, r.what);
  }
  server.route(feedPath, {301, {}, {{"Location", "/feed"}}, Route::whole});
  EXPECT_TRUE(fetch().ok()) << "one same-origin redirect";
}

TEST_F(UpdateDownloadTest, AnUnknownCertificateAuthorityIsRefused)
{
  updatetest::TestHttpsServer stranger(QStringLiteral("other"));
  const QByteArray archive = updatetest::buildArchive(updatetest::releaseEntries("2.0"));
  const QByteArray good = updatetest::feedFor("2.0", archive, stranger.url(archivePath));
  stranger.route(feedPath, {200, good, {}, Route::whole});
  stranger.route(feedPath + ".sig", {200, key.signFeed(good), {}, Route::whole});
  config.feedURL = QUrl(stranger.url(feedPath));
  expectFetchFails(std::nullopt, "unknown CA");
  EXPECT_EQ(stranger.requestCount(), 0);
  stranger.route(archivePath, {200, archive, {}, Route::whole});
  expectDownloadFails(feedFor(archive, stranger.url(archivePath)), std::nullopt, "unknown CA archive");
}

TEST_F(UpdateDownloadTest, ArchiveTransferFailures)
{
  const QByteArray archive = updatetest::buildArchive(updatetest::releaseEntries("2.0"));
  const VerifiedFeed feed = feedFor(archive, server.url(archivePath));

  server.route(archivePath, {404, "missing", {}, Route::whole});
  expectDownloadFails(feed, UpdateError::badResponse, "404");
  server.route(archivePath, {500, "oops", {}, Route::whole});
  expectDownloadFails(feed, UpdateError::badResponse, "500");
  server.route(archivePath, {200, archive, {}, Route::truncated});
  expectDownloadFails(feed, std::nullopt, "truncated");
  server.route(archivePath, {200, archive + QByteArray(4096, 'x'), {}, Route::whole});
  expectDownloadFails(feed, UpdateError::checksumMismatch, "oversize");
  QByteArray flipped = archive;
  flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x01);
  server.route(archivePath, {200, flipped, {}, Route::whole});
  expectDownloadFails(feed, UpdateError::checksumMismatch, "flipped byte");
  server.route(archivePath, {200, archive, {}, Route::drip});
  expectDownloadFails(feed, std::nullopt, "slow drip");
  server.route("/away", {302,
                         {},
                         {{"Location", server.url(archivePath).replace("https://", "http://").toLatin1()}},
                         Route::whole});
  expectDownloadFails(feedFor(archive, server.url("/away")), UpdateError::badResponse, "redirect to http");
  server.route(
      "/port",
      {302,
       {},
       {{"Location",
         QStringLiteral("https://127.0.0.1:%1%2").arg(server.port() + 1).arg(archivePath).toLatin1()}},
       Route::whole});
  expectDownloadFails(feedFor(archive, server.url("/port")), UpdateError::badResponse,
                      "redirect to another port");
}

TEST_F(UpdateDownloadTest, ARunningDownloadKeepsItsPartFileWhenAnotherManagerStarts)
{
  const QByteArray archive = updatetest::buildArchive(updatetest::releaseEntries("2.0"));
  server.route(archivePath, {200, archive, {}, Route::drip});
  config.archiveDeadline = std::chrono::milliseconds(3000);
  UpdateDownloader downloader(config);
  std::optional<ostrel::UpdateResult<ostrel::StoredRelease>> result;
  downloader.download(feedFor(archive, server.url(archivePath)), [&](auto value) { result = value; });
  const QDir updates(config.updatesFolder);
  QStringList parts;
  for (int i = 0; i < 300 && parts.isEmpty() && !result; ++i) {
    spin(10);
    parts = updates.entryList({QStringLiteral("download-*.part")}, QDir::Files);
  }
  ASSERT_EQ(parts.size(), 1) << "the download is under way";
  EXPECT_EQ(UpdateDownloader::clearStalePartFiles(config.updatesFolder), 0);
  EXPECT_TRUE(updates.exists(parts.front())) << "locked by the running download";
  for (int i = 0; i < 1000 && !result; ++i)
    spin(10);
  ASSERT_TRUE(result.has_value());
  EXPECT_FALSE(result->ok()) << "the drip outlasts the deadline";
  expectNothingWritten("after the drip");
}

TEST_F(UpdateDownloadTest, HostileArchivesAreNeverStoredOrUnpacked)
{
  const std::string top = "ostreltolv-2.0/";
  const struct {
    const char* what;
    std::vector<Entry> extra;
  } cases[] = {
      {"../evil", {{top + "../evil", Entry::file, "x", 0644, {}}}},
      {"absolute path", {{"/tmp/ostrel-evil-download", Entry::file, "x", 0644, {}}}},
      {"outside symlink",
       {{top + "lib", Entry::symlink, {}, 0777, "../../../.."},
        {top + "lib/evil", Entry::file, "x", 0644, {}}}},
      {"setuid", {{top + "bin/helper", Entry::file, "x", 04755, {}}}},
      {"hard link", {{top + "bin/copy", Entry::hardlink, {}, 0755, top + "bin/ostreltolv"}}},
      {"two top folders", {{"ostreltolv-2.1/", Entry::directory, {}, 0755, {}}}},
      {"over-cap file", {{top + "big.bin", Entry::file, std::string(300 * 1024, 'z'), 0644, {}}}},
      {"fifo", {{top + "pipe", Entry::fifo, {}, 0644, {}}}},
  };
  for (const auto& c : cases) {
    auto entries = updatetest::releaseEntries("2.0");
    entries.insert(entries.end(), c.extra.begin(), c.extra.end());
    const QByteArray archive = updatetest::buildArchive(entries);
    server.route(archivePath, {200, archive, {}, Route::whole});
    expectDownloadFails(feedFor(archive, server.url(archivePath)), UpdateError::unzipFailed, c.what);
  }
  VerifiedFeed tampered = feedFor(QByteArray("x"), server.url(archivePath));
  tampered.feed.append(' ');
  expectDownloadFails(tampered, UpdateError::signatureInvalid, "feed bytes changed after verification");
  EXPECT_FALSE(std::filesystem::exists("/tmp/ostrel-evil-download"));

  const QByteArray foreign = updatetest::buildArchive(updatetest::releaseEntries("2.0", "dev.other.app"));
  server.route(archivePath, {200, foreign, {}, Route::whole});
  expectDownloadFails(feedFor(foreign, server.url(archivePath)), UpdateError::invalidBundleID, "identifier");
  config.currentVersion = "2.0";
  const QByteArray same = updatetest::buildArchive(updatetest::releaseEntries("2.0"));
  server.route(archivePath, {200, same, {}, Route::whole});
  expectDownloadFails(feedFor(same, server.url(archivePath)), UpdateError::notNewer, "not newer");
}

} // namespace
