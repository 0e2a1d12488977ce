#include "OstrelTolv/Update/InstallExecutor.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QThread>

#include "OstrelTolv/Update/FeedSignature.h"
#include "OstrelTolv/Update/ReleaseArchive.h"
#include "OstrelTolv/Update/ReleasePolicy.h"

namespace ostrel {
namespace {

// Holds the root's advisory lock for the length of a run.
class RootLock {
public:
  explicit RootLock(const QString& path)
      : fd_(::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC,
                   0600))
  {
    if (fd_ < 0 || ::flock(fd_, LOCK_EX | LOCK_NB) != 0)
      throw UpdateException(UpdateError::installFailed);
  }
  ~RootLock()
  {
    if (fd_ >= 0)
      ::close(fd_);
  }
  RootLock(const RootLock&) = delete;
  RootLock& operator=(const RootLock&) = delete;

private:
  int fd_;
};

bool exists(const QString& path)
{
  return QFileInfo(path).exists() || QFileInfo(path).isSymLink();
}

} // namespace

QString InstallExecutor::stampName()
{
  return QStringLiteral(".ostreltolv-updater");
}

void InstallExecutor::run(const InstallPlan& plan)
{
  RootLock lock(plan.lockPath);
  removeLeftovers(plan);
  // Where `current` points now, as the relative text a restored link gets.
  const QString previousTarget = QFile::symLinkTarget(plan.currentLink);
  const QString previousLink = QDir(plan.root).relativeFilePath(
      previousTarget.isEmpty() ? plan.previousVersionFolder : previousTarget);
  try {
    for (const InstallStep& step : plan.steps) {
      switch (step.kind) {
      case InstallStepKind::verifyDownload:
        verifyDownload(plan);
        break;
      case InstallStepKind::extract:
        ops_.makeDirectory(plan.incoming);
        ops_.extractRelease(plan.release.archivePath, plan.version, plan.incoming, config_.archiveLimits);
        break;
      case InstallStepKind::checkRelease:
        checkRelease(plan);
        break;
      case InstallStepKind::promote:
        promote(plan);
        break;
      case InstallStepKind::switchCurrent:
        switchCurrent(plan);
        break;
      }
    }
  } catch (const UpdateException& error) {
    rollBack(plan, previousLink);
    const auto kind = error.failure().kind;
    if (kind == UpdateError::checksumMismatch || kind == UpdateError::signatureInvalid)
      throw;
    throw UpdateException(UpdateError::installFailed);
  }
  pruneVersions(plan);
}

void InstallExecutor::verifyDownload(const InstallPlan& plan)
{
  const QByteArray feed = ops_.readFile(plan.release.feedPath, config_.maxFeedBytes);
  const QByteArray signature = ops_.readFile(plan.release.signaturePath, config_.maxFeedBytes);
  FeedSignature::verify(feed, signature, config_.publicKeys);
  const UpdateManifest manifest = UpdateManifest::decode(feed);
  ReleasePolicy::checkFeed(manifest, config_);
  std::int64_t size = 0;
  const QByteArray digest = ops_.sha256File(plan.release.archivePath, &size);
  if (manifest.version != plan.version || size != manifest.sizeBytes ||
      digest != manifest.sha256.toLower().toLatin1())
    throw UpdateException(UpdateError::checksumMismatch);
}

void InstallExecutor::checkRelease(const InstallPlan& plan)
{
  const QByteArray info =
      ops_.readFile(QDir(plan.incoming).filePath(QStringLiteral("release.json")), 64 * 1024);
  ReleaseArchive::checkReleaseInfo(info, plan.version, config_.currentVersion);
  if (!ops_.isElfExecutable(QDir(plan.incoming).filePath(QStringLiteral("bin/ostreltolv"))))
    throw UpdateException(UpdateError::appNotFound);
  ops_.writeFile(QDir(plan.incoming).filePath(stampName()), plan.version.toUtf8());
}

void InstallExecutor::promote(const InstallPlan& plan)
{
  if (exists(plan.versionFolder)) {
    // A leftover of an earlier run of ours may be replaced; anything else stays and the install stops.
    const bool ours = QFileInfo(QDir(plan.versionFolder).filePath(stampName())).isFile() &&
                      !QFileInfo(plan.versionFolder).isSymLink();
    if (!ours ||
        QFileInfo(plan.currentLink).canonicalFilePath() == QFileInfo(plan.versionFolder).canonicalFilePath())
      throw UpdateException(UpdateError::installFailed);
    ops_.removeTree(plan.versionFolder);
  }
  ops_.rename(plan.incoming, plan.versionFolder);
}

void InstallExecutor::switchCurrent(const InstallPlan& plan)
{
  ops_.symlink(QStringLiteral("versions/") + plan.version, plan.pendingLink);
  ops_.rename(plan.pendingLink, plan.currentLink);
  ops_.fsyncDirectory(plan.root);
}

void InstallExecutor::rollBack(const InstallPlan& plan, const QString& previousLink)
{
  // Each clean-up is tried even when an earlier one fails.
  auto attempt = [](auto&& action) {
    try {
      action();
    } catch (const UpdateException&) {
    }
  };
  if (QFile::symLinkTarget(plan.currentLink) == QFileInfo(plan.versionFolder).absoluteFilePath()) {
    attempt([&] { ops_.removeTree(plan.pendingLink); });
    attempt([&] {
      ops_.symlink(previousLink, plan.pendingLink);
      ops_.rename(plan.pendingLink, plan.currentLink);
      ops_.fsyncDirectory(plan.root);
    });
  }
  attempt([&] { ops_.removeTree(plan.pendingLink); });
  attempt([&] { ops_.removeTree(plan.incoming); });
  const bool promotedByThisRun =
      QFileInfo(QDir(plan.versionFolder).filePath(stampName())).isFile() &&
      QFileInfo(plan.currentLink).canonicalFilePath() != QFileInfo(plan.versionFolder).canonicalFilePath();
  if (promotedByThisRun)
    attempt([&] { ops_.removeTree(plan.versionFolder); });
}

void InstallExecutor::removeLeftovers(const InstallPlan& plan)
{
  // Entries only this updater names, left by a run that was interrupted; the lock rules out a live one.
  const auto clear = [this](const QString& folder, const QString& pattern) {
    const QDir dir(folder);
    for (const QString& name : dir.entryList({pattern}, QDir::AllEntries | QDir::Hidden | QDir::System)) {
      try {
        ops_.removeTree(dir.filePath(name));
      } catch (const UpdateException&) {
      }
    }
  };
  clear(plan.versionsFolder, QStringLiteral(".incoming-*"));
  clear(plan.root, QStringLiteral(".current-*"));
}

void InstallExecutor::pruneVersions(const InstallPlan& plan)
{
  const QDir versions(plan.versionsFolder);
  for (const QString& name : versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
    const QString path = versions.filePath(name);
    if (path == plan.versionFolder || path == plan.previousVersionFolder || QFileInfo(path).isSymLink() ||
        !QFileInfo(QDir(path).filePath(stampName())).isFile())
      continue;
    try {
      ops_.removeTree(path);
    } catch (const UpdateException&) {
    }
  }
}

void InstallExecutor::runAsync(const InstallPlan& plan, QObject* context,
                               std::function<void(std::optional<UpdateFailure>)> done)
{
  QPointer<QObject> target(context);
  QThread* thread = QThread::create([this, plan, target, done = std::move(done)] {
    std::optional<UpdateFailure> failure;
    try {
      run(plan);
    } catch (const UpdateException& error) {
      failure = error.failure();
    }
    QMetaObject::invokeMethod(
        target.data(), [done, failure] { done(failure); }, Qt::QueuedConnection);
  });
  QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
  thread->start();
}

} // namespace ostrel
