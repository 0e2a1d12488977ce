#include "OstrelTolv/Platform/AppPaths.h"

#include <QDir>
#include <QStandardPaths>

namespace ostrel::AppPaths {

QString applicationSupport()
{
  QString base = qEnvironmentVariable("OSTRELTOLV_APP_SUPPORT_DIR");
  if (base.isEmpty())
    base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  return QDir(base).filePath(QStringLiteral("OstrelTolv"));
}

QString backupsFolder()
{
  return QDir(applicationSupport()).filePath(QStringLiteral("Backups"));
}
QString walkthroughFolder()
{
  return QDir(applicationSupport()).filePath(QStringLiteral("Walkthrough"));
}
QString updatesFolder()
{
  return QDir(applicationSupport()).filePath(QStringLiteral("Updates"));
}

} // namespace ostrel::AppPaths
