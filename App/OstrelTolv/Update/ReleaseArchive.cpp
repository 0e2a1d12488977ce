#include "OstrelTolv/Update/ReleaseArchive.h"

#include <sys/stat.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include "OstrelTolv/Update/SemanticVersion.h"
#include "OstrelTolv/Update/UpdateError.h"
#include "OstrelTolv/Update/UpdaterModule.h"

namespace ostrel::ReleaseArchive {
namespace {

constexpr std::size_t maxReleaseInfoBytes = 64 * 1024;

[[noreturn]] void reject()
{
  throw UpdateException(UpdateError::unzipFailed);
}

// The module that reads archives; without it no archive can be unpacked.
const OstrelUpdaterModule& loadedModule()
{
  const OstrelUpdaterModule* loaded = UpdaterModule::get();
  if (!loaded)
    reject();
  return *loaded;
}

OstrelArchiveLimits moduleLimits(const ArchiveLimits& limits)
{
  return {limits.maxEntries, limits.maxTotalBytes, limits.maxPathLength};
}

void throwOnFailure(int status)
{
  if (status == ostrelArchiveAppNotFound)
    throw UpdateException(UpdateError::appNotFound);
  if (status != ostrelArchiveOk)
    reject();
}

} // namespace

QString topFolderName(const QString& version)
{
  return QStringLiteral("ostreltolv-") + version;
}

void checkReleaseInfo(const QByteArray& json, const QString& expectedVersion, const QString& currentVersion)
{
  const QJsonObject info = QJsonDocument::fromJson(json).object();
  if (info.value(QStringLiteral("identifier")).toString() != releaseIdentifier)
    throw UpdateException(UpdateError::invalidBundleID);
  const QString version = info.value(QStringLiteral("version")).toString();
  if (!SemanticVersion::isStrict(version) ||
      SemanticVersion::compare(version, expectedVersion) != SemanticVersion::Order::same ||
      SemanticVersion::compare(version, currentVersion) != SemanticVersion::Order::descending)
    throw UpdateException(UpdateError::notNewer);
}

bool isElfExecutable(const QString& path)
{
  struct stat info {};
  if (lstat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode) ||
      (info.st_mode & S_IXUSR) == 0)
    return false;
  QFile file(path);
  return file.open(QIODevice::ReadOnly) && file.read(4) == QByteArray("\x7f"
                                                                      "ELF",
                                                                      4);
}

void inspect(const QString& archivePath, const QString& expectedVersion, const QString& currentVersion,
             const ArchiveLimits& limits)
{
  if (!SemanticVersion::isStrict(expectedVersion))
    reject();
  const OstrelUpdaterModule& reader = loadedModule();
  const OstrelArchiveLimits bounds = moduleLimits(limits);
  QByteArray releaseInfo(static_cast<qsizetype>(maxReleaseInfoBytes), Qt::Uninitialized);
  std::size_t releaseInfoSize = 0;
  int hasReleaseInfo = 0;
  int binaryFound = 0;
  throwOnFailure(reader.inspectArchive(
      QFile::encodeName(archivePath).constData(), topFolderName(expectedVersion).toUtf8().constData(),
      &bounds, releaseInfo.data(), maxReleaseInfoBytes, &releaseInfoSize, &hasReleaseInfo, &binaryFound));
  if (!hasReleaseInfo || !binaryFound)
    throw UpdateException(UpdateError::appNotFound);
  releaseInfo.truncate(static_cast<qsizetype>(releaseInfoSize));
  checkReleaseInfo(releaseInfo, expectedVersion, currentVersion);
}

void extract(const QString& archivePath, const QString& expectedVersion, const QString& destination,
             const ArchiveLimits& limits)
{
  if (!SemanticVersion::isStrict(expectedVersion))
    reject();
  const OstrelUpdaterModule& reader = loadedModule();
  const OstrelArchiveLimits bounds = moduleLimits(limits);
  throwOnFailure(reader.extractArchive(QFile::encodeName(archivePath).constData(),
                                       topFolderName(expectedVersion).toUtf8().constData(),
                                       QFile::encodeName(destination).constData(), &bounds));
}

} // namespace ostrel::ReleaseArchive
