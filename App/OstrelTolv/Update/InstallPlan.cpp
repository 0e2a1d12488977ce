#include "OstrelTolv/Update/InstallPlan.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

#include "OstrelTolv/Update/SemanticVersion.h"

namespace ostrel {

InstallEnvironment InstallEnvironment::detect(const StoredRelease& release, const QString& runningVersion)
{
  InstallEnvironment env;
  env.runningBinary = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
  QDir dir = QFileInfo(env.runningBinary).dir();
  if (dir.cdUp() && dir.cdUp() && dir.cdUp())
    env.root = dir.absolutePath();
  env.runningVersion = runningVersion;
  env.markerPresent = QFileInfo(QDir(env.root).filePath(QStringLiteral("install.json"))).isFile();
  env.writable = !env.root.isEmpty() && ::access(QFile::encodeName(env.root).constData(), W_OK) == 0 &&
                 ::access(QFile::encodeName(env.root + QStringLiteral("/versions")).constData(), W_OK) == 0;
  env.release = release;
  env.token = QUuid::createUuid().toString(QUuid::WithoutBraces);
  return env;
}

InstallPlan buildInstallPlan(const InstallEnvironment& env)
{
  const QString version = env.release.manifest.version;
  if (!SemanticVersion::isStrict(version) || !SemanticVersion::isStrict(env.runningVersion))
    throw UpdateException(UpdateError::badResponse);
  const QDir root(env.root);
  const QString versions = root.filePath(QStringLiteral("versions"));
  const QString expectedBinary =
      QDir(versions).filePath(env.runningVersion + QStringLiteral("/bin/ostreltolv"));
  if (env.root.isEmpty() || !QDir::isAbsolutePath(env.root) || !env.markerPresent || !env.writable ||
      QDir::cleanPath(env.runningBinary) != QDir::cleanPath(expectedBinary))
    throw UpdateException(UpdateError::notWritable);
  static const QRegularExpression tokenForm(QStringLiteral("\\A[0-9a-f-]{1,64}\\z"));
  if (!tokenForm.match(env.token).hasMatch())
    throw UpdateException(UpdateError::installFailed);

  InstallPlan plan;
  plan.root = QDir::cleanPath(env.root);
  plan.version = version;
  plan.lockPath = root.filePath(QStringLiteral(".lock"));
  plan.versionsFolder = versions;
  plan.incoming = QDir(versions).filePath(QStringLiteral(".incoming-") + env.token);
  plan.versionFolder = QDir(versions).filePath(version);
  plan.currentLink = root.filePath(QStringLiteral("current"));
  plan.pendingLink = root.filePath(QStringLiteral(".current-") + env.token);
  plan.previousVersionFolder = QDir(versions).filePath(env.runningVersion);
  plan.release = env.release;
  plan.steps = {
      {InstallStepKind::verifyDownload, env.release.archivePath, {}},
      {InstallStepKind::extract, env.release.archivePath, plan.incoming},
      {InstallStepKind::checkRelease, plan.incoming, {}},
      {InstallStepKind::promote, plan.incoming, plan.versionFolder},
      {InstallStepKind::switchCurrent, QStringLiteral("versions/") + version, plan.currentLink},
  };
  return plan;
}

} // namespace ostrel
