#include "OstrelTolv/Shell/UserInstall.h"

#include <filesystem>
#include <system_error>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUuid>

#include "OstrelTolv/Update/SemanticVersion.h"
#include "OstrelTolv/Update/UpdateConfig.h"

namespace ostrel::UserInstall {
namespace {

namespace fs = std::filesystem;

fs::path native(const QString& path)
{
  return fs::path(QFile::encodeName(path).toStdString());
}

bool writeWhole(const QString& path, const QByteArray& bytes)
{
  QSaveFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// Points `link` at `target` by renaming a fresh link over it.
std::optional<QString> replaceLink(const QString& target, const QString& link)
{
  const QFileInfo existing(link);
  if (existing.exists() && !existing.isSymLink())
    return QStringLiteral("%1 exists and is not a link.").arg(link);
  const QString pending =
      link + QStringLiteral(".pending-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
  std::error_code error;
  fs::create_symlink(native(target), native(pending), error);
  if (!error)
    fs::rename(native(pending), native(link), error);
  if (error) {
    fs::remove(native(pending));
    return QStringLiteral("Couldn't link %1: %2").arg(link, QString::fromLocal8Bit(error.message()));
  }
  return std::nullopt;
}

} // namespace

Locations Locations::standard()
{
  Locations locations;
  QDir tree = QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).dir();
  tree.cdUp();
  locations.releaseTree = tree.absolutePath();
  const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  locations.root = QDir(data).filePath(QStringLiteral("ostreltolv"));
  locations.binFolder = QDir::homePath() + QStringLiteral("/.local/bin");
  locations.applicationsFolder = QDir(data).filePath(QStringLiteral("applications"));
  return locations;
}

std::optional<QString> install(const Locations& locations)
{
  QFile info(QDir(locations.releaseTree).filePath(QStringLiteral("release.json")));
  if (!info.open(QIODevice::ReadOnly))
    return QStringLiteral("%1 is not a release tree (no release.json).").arg(locations.releaseTree);
  const QJsonObject release = QJsonDocument::fromJson(info.readAll()).object();
  const QString version = release.value(QStringLiteral("version")).toString();
  if (release.value(QStringLiteral("identifier")).toString() != releaseIdentifier ||
      !SemanticVersion::isStrict(version))
    return QStringLiteral("%1 holds no valid release.json.").arg(locations.releaseTree);
  if (!QFileInfo(QDir(locations.releaseTree).filePath(QStringLiteral("bin/ostreltolv"))).isExecutable())
    return QStringLiteral("%1 has no bin/ostreltolv.").arg(locations.releaseTree);

  const QDir root(locations.root);
  const QString versions = root.filePath(QStringLiteral("versions"));
  if (!QDir().mkpath(versions))
    return QStringLiteral("Couldn't create %1.").arg(versions);
  const QString versionFolder = QDir(versions).filePath(version);
  if (!QFileInfo::exists(versionFolder)) {
    // Copied beside the final place, then renamed into it: a version folder is whole or absent.
    const QString incoming = QDir(versions).filePath(QStringLiteral(".incoming-") +
                                                     QUuid::createUuid().toString(QUuid::WithoutBraces));
    std::error_code error;
    fs::copy(native(locations.releaseTree), native(incoming),
             fs::copy_options::recursive | fs::copy_options::copy_symlinks, error);
    if (!error)
      fs::rename(native(incoming), native(versionFolder), error);
    if (error) {
      fs::remove_all(native(incoming));
      return QStringLiteral("Couldn't copy the release: %1").arg(QString::fromLocal8Bit(error.message()));
    }
  }
  const QString marker = root.filePath(QStringLiteral("install.json"));
  if (!QFileInfo::exists(marker) &&
      !writeWhole(marker,
                  QJsonDocument(QJsonObject{{QStringLiteral("layout"), 1}}).toJson(QJsonDocument::Compact)))
    return QStringLiteral("Couldn't write %1.").arg(marker);
  if (auto failure =
          replaceLink(QStringLiteral("versions/") + version, root.filePath(QStringLiteral("current"))))
    return failure;

  const QString command = root.filePath(QStringLiteral("current/bin/ostreltolv"));
  if (!QDir().mkpath(locations.binFolder))
    return QStringLiteral("Couldn't create %1.").arg(locations.binFolder);
  if (auto failure = replaceLink(command, QDir(locations.binFolder).filePath(QStringLiteral("ostreltolv"))))
    return failure;
  if (!QDir().mkpath(locations.applicationsFolder))
    return QStringLiteral("Couldn't create %1.").arg(locations.applicationsFolder);
  const QByteArray entry = QStringLiteral("[Desktop Entry]\n"
                                          "Type=Application\n"
                                          "Name=Ostrel Tolv\n"
                                          "Comment=Open and edit Pokémon save files\n"
                                          "Exec=\"%1\" %f\n"
                                          "Terminal=false\n"
                                          "Categories=Utility;\n"
                                          "MimeType=application/x-dev.morvane.ostreltolv.sav;\n")
                               .arg(command)
                               .toUtf8();
  const QString desktopFile =
      QDir(locations.applicationsFolder).filePath(QStringLiteral("dev.morvane.ostreltolv.desktop"));
  if (!writeWhole(desktopFile, entry))
    return QStringLiteral("Couldn't write %1.").arg(desktopFile);
  return std::nullopt;
}

} // namespace ostrel::UserInstall
