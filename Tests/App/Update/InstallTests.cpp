#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QString>
#include <QThread>
#include <QTimer>

#include "OstrelTolv/Update/InstallExecutor.h"
#include "OstrelTolv/Update/InstallPlan.h"
#include "OstrelTolv/Update/ReleaseArchive.h"
#include "OstrelTolv/Update/UpdateError.h"
#include "Support/PermissionsEnforced.h"
#include "Support/TempDir.h"
#include "UpdateTestSupport.h"

namespace {

namespace fs = std::filesystem;
using ostrel::FileOps;
using ostrel::InstallEnvironment;
using ostrel::InstallExecutor;
using ostrel::InstallStepKind;
using ostrel::UpdateError;
using ostrel::UpdateException;

// Fails the n-th file operation (counting from 1) and passes every other one through.
class FaultyFileOps : public FileOps {
public:
  explicit FaultyFileOps(int failAt) : failAt_(failAt) {}
  int calls() const { return calls_; }

  QByteArray readFile(const QString& p, std::int64_t max) override
  {
    return tick(), FileOps::readFile(p, max);
  }
  QByteArray sha256File(const QString& p, std::int64_t* size) override
  {
    return tick(), FileOps::sha256File(p, size);
  }
  void writeFile(const QString& p, const QByteArray& b) override { tick(), FileOps::writeFile(p, b); }
  void makeDirectory(const QString& p) override { tick(), FileOps::makeDirectory(p); }
  void extractRelease(const QString& a, const QString& v, const QString& d,
                      const ostrel::ArchiveLimits& l) override
  {
    tick(), FileOps::extractRelease(a, v, d, l);
  }
  bool isElfExecutable(const QString& p) override { return tick(), FileOps::isElfExecutable(p); }
  void rename(const QString& f, const QString& t) override { tick(), FileOps::rename(f, t); }
  void symlink(const QString& t, const QString& l) override { tick(), FileOps::symlink(t, l); }
  void fsyncDirectory(const QString& p) override { tick(), FileOps::fsyncDirectory(p); }
  void removeTree(const QString& p) override { tick(), FileOps::removeTree(p); }

private:
  void tick()
  {
    if (++calls_ == failAt_)
      throw UpdateException(ostrel::UpdateFailure::other("injected failure"));
  }
  int failAt_;
  int calls_ = 0;
};

class InstallTest : public ::testing::Test {
protected:
  quarn::test::TempDir temp;
  updatetest::SigningKey key = updatetest::SigningKey::fromSeed("2026-a", 0x11);
  ostrel::UpdateConfig config;
  fs::path root;
  ostrel::StoredRelease release;

  void SetUp() override
  {
    root = temp / "root";
    config.feedURL = QUrl("https://releases.example.org/tools/ostrel-tolv/update.json");
    config.publicKeys = {key.pinned()};
    config.currentVersion = "1.0";
    config.architecture = ostrel::buildArchitecture();
    config.systemLibcVersion = ostrel::runningLibcVersion();
    config.updatesFolder = QString::fromStdString((temp / "Updates").string());
    addVersion("1.0");
    std::ofstream(root / "install.json") << R"({"layout":1})";
    std::ofstream(root / ".lock");
    fs::create_directory_symlink("versions/1.0", root / "current");
    storeRelease(updatetest::buildArchive(updatetest::releaseEntries("2.0")));
  }

  void addVersion(const std::string& version, bool byUpdater = false)
  {
    fs::create_directories(root / "versions" / version / "bin");
    std::ofstream(root / "versions" / version / "bin/ostreltolv") << updatetest::elfBinary();
    fs::permissions(root / "versions" / version / "bin/ostreltolv", fs::perms(0755));
    std::ofstream(root / "versions" / version / "release.json")
        << R"({"identifier":"dev.morvane.ostreltolv","version":")" << version << R"("})";
    if (byUpdater)
      std::ofstream(root / "versions" / version / InstallExecutor::stampName().toStdString());
  }

  void storeRelease(const QByteArray& archive)
  {
    const QByteArray feed =
        updatetest::feedFor("2.0", archive, "https://releases.example.org/OstrelTolv-2.0.tar.xz");
    QDir().mkpath(config.updatesFolder);
    release = {ostrel::UpdateManifest::decode(feed), config.updatesFolder + "/OstrelTolv-2.0.tar.xz",
               config.updatesFolder + "/OstrelTolv-2.0.update.json",
               config.updatesFolder + "/OstrelTolv-2.0.update.json.sig"};
    write(release.archivePath, archive);
    write(release.feedPath, feed);
    write(release.signaturePath, key.signFeed(feed));
  }

  static void write(const QString& path, const QByteArray& bytes)
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
  }

  InstallEnvironment environment() const
  {
    InstallEnvironment env;
    env.root = QString::fromStdString(root.string());
    env.runningVersion = "1.0";
    env.runningBinary = QString::fromStdString((root / "versions/1.0/bin/ostreltolv").string());
    env.markerPresent = fs::exists(root / "install.json");
    env.writable = true;
    env.release = release;
    env.token = "0123abcd-4567";
    return env;
  }

  std::optional<ostrel::UpdateFailure> install(FileOps& ops)
  {
    try {
      InstallExecutor(config, ops).run(ostrel::buildInstallPlan(environment()));
      return std::nullopt;
    } catch (const UpdateException& error) {
      return error.failure();
    }
  }

  std::string currentTarget() const { return fs::read_symlink(root / "current").string(); }

  // `current` leads to a whole version and no temporary entry is left.
  void expectConsistent(const std::string& what)
  {
    EXPECT_TRUE(ostrel::ReleaseArchive::isElfExecutable(
        QString::fromStdString((root / "current/bin/ostreltolv").string())))
        << what;
    EXPECT_TRUE(fs::exists(root / "current/release.json")) << what;
    for (const auto& entry : fs::directory_iterator(root / "versions"))
      EXPECT_FALSE(entry.path().filename().string().starts_with(".incoming-")) << what;
    for (const auto& entry : fs::directory_iterator(root))
      EXPECT_FALSE(entry.path().filename().string().starts_with(".current-")) << what;
  }
};

TEST_F(InstallTest, ThePlanIsFiveStepsInsideTheRoot)
{
  const auto plan = ostrel::buildInstallPlan(environment());
  const QString r = QString::fromStdString(root.string());
  ASSERT_EQ(plan.steps.size(), 5u);
  EXPECT_EQ(plan.steps[0].kind, InstallStepKind::verifyDownload);
  EXPECT_EQ(plan.steps[1], (ostrel::InstallStep{InstallStepKind::extract, release.archivePath,
                                                r + "/versions/.incoming-0123abcd-4567"}));
  EXPECT_EQ(plan.steps[2].kind, InstallStepKind::checkRelease);
  EXPECT_EQ(plan.steps[3],
            (ostrel::InstallStep{InstallStepKind::promote, r + "/versions/.incoming-0123abcd-4567",
                                 r + "/versions/2.0"}));
  EXPECT_EQ(plan.steps[4],
            (ostrel::InstallStep{InstallStepKind::switchCurrent, "versions/2.0", r + "/current"}));
  EXPECT_EQ(plan.pendingLink, r + "/.current-0123abcd-4567");
}

TEST_F(InstallTest, OnlyTheUserLayoutOfTheRunningCopyIsUpdated)
{
  const auto before = updatetest::snapshot(root);
  auto expectNotWritable = [&](InstallEnvironment env, const char* what) {
    try {
      ostrel::buildInstallPlan(env);
      ADD_FAILURE() << what;
    } catch (const UpdateException& error) {
      EXPECT_EQ(error.failure().kind, UpdateError::notWritable) << what;
    }
  };
  InstallEnvironment env = environment();
  env.markerPresent = false;
  expectNotWritable(env, "no marker");
  env = environment();
  env.runningBinary = "/usr/bin/ostreltolv";
  expectNotWritable(env, "system copy");
  env.runningBinary = QString::fromStdString((root / "versions/0.9/bin/ostreltolv").string());
  expectNotWritable(env, "other version");
  env = environment();
  env.writable = false;
  expectNotWritable(env, "read-only root");

  fs::remove(root / "install.json");
  EXPECT_FALSE(environment().markerPresent);
  FileOps ops;
  EXPECT_EQ(install(ops)->kind, UpdateError::notWritable);

  for (const char* version : {"../../x", "1.2$(touch P)", "1.2/..", "9.0.$(x)"}) {
    env = environment();
    env.release.manifest.version = version;
    EXPECT_THROW(ostrel::buildInstallPlan(env), UpdateException) << version;
    env = environment();
    env.runningVersion = version;
    EXPECT_THROW(ostrel::buildInstallPlan(env), UpdateException) << version;
  }
  auto after = updatetest::snapshot(root);
  after.emplace("install.json", before.at("install.json"));
  EXPECT_EQ(after, before);
  EXPECT_FALSE(fs::exists("P"));
}

TEST_F(InstallTest, InstallSwitchesCurrentAndPrunesOnlyItsOwnOldVersions)
{
  addVersion("0.8");
  addVersion("0.9", true);
  FileOps ops;
  const auto failure = install(ops);
  ASSERT_FALSE(failure) << failure->message.toStdString();
  EXPECT_EQ(currentTarget(), "versions/2.0");
  expectConsistent("installed");
  EXPECT_TRUE(fs::exists(root / "versions/1.0/bin/ostreltolv")) << "previous version kept";
  EXPECT_TRUE(fs::exists(root / "versions/0.8")) << "not made by the updater";
  EXPECT_FALSE(fs::exists(root / "versions/0.9")) << "older updater version pruned";
  EXPECT_EQ(updatetest::snapshot(root / "versions/2.0").at("share/readme"), "120777 notes.txt");
}

TEST_F(InstallTest, AFailureAtAnyOperationLeavesCurrentWhole)
{
  const auto before = updatetest::snapshot(root);
  int failAt = 1;
  for (;; ++failAt) {
    FaultyFileOps ops(failAt);
    const auto failure = install(ops);
    const std::string what = "failing operation " + std::to_string(failAt);
    expectConsistent(what);
    if (!failure) {
      EXPECT_EQ(currentTarget(), "versions/2.0");
      break;
    }
    EXPECT_EQ(failure->kind, UpdateError::installFailed) << what;
    EXPECT_EQ(updatetest::snapshot(root), before) << what;
    ASSERT_LT(failAt, 60);
  }
  EXPECT_GE(failAt, 10) << "every step was reached";
}

TEST_F(InstallTest, AnArchiveOrFeedChangedAfterReadyIsRefused)
{
  const auto before = updatetest::snapshot(root);
  QFile archive(release.archivePath);
  ASSERT_TRUE(archive.open(QIODevice::ReadWrite));
  QByteArray bytes = archive.readAll();
  bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x01);
  archive.seek(0);
  archive.write(bytes);
  archive.close();
  FileOps ops;
  EXPECT_EQ(install(ops)->kind, UpdateError::checksumMismatch);
  EXPECT_EQ(updatetest::snapshot(root), before);

  storeRelease(updatetest::buildArchive(updatetest::releaseEntries("2.0")));
  QFile feed(release.feedPath);
  ASSERT_TRUE(feed.open(QIODevice::Append));
  feed.write(" ");
  feed.close();
  EXPECT_EQ(install(ops)->kind, UpdateError::signatureInvalid);
  EXPECT_EQ(updatetest::snapshot(root), before);
}

TEST_F(InstallTest, TheAsynchronousRunReportsOnTheCallersThread)
{
  FileOps ops;
  InstallExecutor executor(config, ops);
  QObject context;
  QEventLoop loop;
  std::optional<std::optional<ostrel::UpdateFailure>> outcome;
  Qt::HANDLE reportedOn = nullptr;
  executor.runAsync(ostrel::buildInstallPlan(environment()), &context,
                    [&](std::optional<ostrel::UpdateFailure> failure) {
                      outcome = failure;
                      reportedOn = QThread::currentThreadId();
                      loop.quit();
                    });
  QTimer::singleShot(10000, &loop, &QEventLoop::quit);
  loop.exec();
  ASSERT_TRUE(outcome);
  EXPECT_FALSE(*outcome);
  EXPECT_EQ(reportedOn, QThread::currentThreadId());
  EXPECT_EQ(currentTarget(), "versions/2.0");
}

TEST_F(InstallTest, LeftoversOfAnInterruptedRunAreCleared)
{
  fs::create_directories(root / "versions/.incoming-dead/bin");
  fs::create_directory_symlink("versions/1.0", root / ".current-dead");
  FileOps ops;
  ASSERT_FALSE(install(ops));
  expectConsistent("after leftovers");
}

TEST_F(InstallTest, AVersionFolderTheUpdaterDidNotMakeIsNeverReplaced)
{
  addVersion("2.0");
  const auto before = updatetest::snapshot(root);
  FileOps ops;
  EXPECT_EQ(install(ops)->kind, UpdateError::installFailed);
  EXPECT_EQ(updatetest::snapshot(root), before);
}

TEST_F(InstallTest, AReadOnlyVersionsFolderFailsCleanly)
{
  fs::permissions(root / "versions", fs::perms(0555));
  const auto before = updatetest::snapshot(root);
  std::optional<ostrel::UpdateFailure> failure;
  {
    quarn::test::PermissionsEnforced enforced;
    if (!enforced.binding())
      fs::permissions(root / "versions", fs::perms(0755));
    QUARN_SKIP_UNLESS_BINDING(enforced);
    FileOps ops;
    failure = install(ops);
  }
  EXPECT_EQ(updatetest::snapshot(root), before);
  fs::permissions(root / "versions", fs::perms(0755));
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->kind, UpdateError::installFailed);
}

} // namespace
