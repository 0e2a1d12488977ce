#include "OstrelTolv/Shell/AfterUpdate.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

namespace ostrel::AfterUpdate {

bool takeInstanceLock(QLockFile& lock, bool afterUpdate, int waitMilliseconds)
{
  lock.setStaleLockTime(0);
  return lock.tryLock(afterUpdate ? waitMilliseconds : 0);
}

int clearDownloads(const QString& updatesFolder)
{
  if (updatesFolder.isEmpty())
    return 0;
  const QDir folder(updatesFolder);
  int removed = 0;
  // Plain files only: links and folders are left alone.
  const auto entries = folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
  for (const QFileInfo& entry : entries) {
    const QString name = entry.fileName();
    if ((name.startsWith(QLatin1String("OstrelTolv-")) || name.endsWith(QLatin1String(".part"))) &&
        QFile::remove(entry.absoluteFilePath()))
      ++removed;
  }
  return removed;
}

} // namespace ostrel::AfterUpdate
