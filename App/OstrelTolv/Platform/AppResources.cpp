#include "OstrelTolv/Platform/AppResources.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

namespace ostrel::AppResources {

QString resourceFolder()
{
  const QString env = qEnvironmentVariable("OSTRELTOLV_RESOURCES_DIR");
  const QString exePath = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
  // Resolving the folder touches the disk several times; a found folder is kept for as long as the inputs
  // that chose it stay the same (tests point the environment elsewhere).
  static QMutex mutex;
  static QString cachedEnv, cachedExe, cachedFolder;
  {
    const QMutexLocker lock(&mutex);
    if (!cachedFolder.isEmpty() && cachedEnv == env && cachedExe == exePath)
      return cachedFolder;
  }
  QStringList candidates;
  if (!env.isEmpty())
    candidates << env;
  if (!exePath.isEmpty()) {
    const QDir exeDir(exePath);
    // Installed (<prefix>/bin), and the build tree's test executables (<build>/Tests/<Area>Tests).
    candidates << exeDir.filePath(QStringLiteral("../share/OstrelTolv"));
    // The build tree's application (<build>/App/OstrelTolv/OstrelTolv).
    candidates << exeDir.filePath(QStringLiteral("../../share/OstrelTolv"));
  }
  for (const QString& c : candidates)
    if (QFileInfo(c).isDir()) {
      const QString folder = QDir(c).canonicalPath();
      const QMutexLocker lock(&mutex);
      cachedEnv = env;
      cachedExe = exePath;
      cachedFolder = folder;
      return folder;
    }
  return {};
}

QString path(const QString& relative)
{
  const QString folder = resourceFolder();
  if (folder.isEmpty())
    return {};
  const QString full = QDir(folder).filePath(relative);
  return QFileInfo::exists(full) ? full : QString();
}

} // namespace ostrel::AppResources
