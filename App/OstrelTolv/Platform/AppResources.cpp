#include "OstrelTolv/Platform/AppResources.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace ostrel::AppResources {

QString resourceFolder()
{
  QStringList candidates;
  const QString env = qEnvironmentVariable("OSTRELTOLV_RESOURCES_DIR");
  if (!env.isEmpty())
    candidates << env;
  if (QCoreApplication::instance()) {
    const QDir exeDir(QCoreApplication::applicationDirPath());
    // Installed (<prefix>/bin), and the build tree's test executables (<build>/Tests/<Area>Tests).
    candidates << exeDir.filePath(QStringLiteral("../share/OstrelTolv"));
    // The build tree's application (<build>/App/OstrelTolv/OstrelTolv).
    candidates << exeDir.filePath(QStringLiteral("../../share/OstrelTolv"));
  }
  for (const QString& c : candidates)
    if (QFileInfo(c).isDir())
      return QDir(c).canonicalPath();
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
