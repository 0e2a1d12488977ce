#include "OstrelTolv/Update/UpdaterModule.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace ostrel::UpdaterModule {

const OstrelUpdaterModule* loadFrom(const QStringList& folders)
{
  for (const QString& folder : folders) {
    // A relative folder would be taken from the working folder.
    if (folder.isEmpty() || QDir::isRelativePath(folder))
      continue;
    const QString path = QDir(folder).filePath(QString::fromLatin1(fileName));
    if (!QFileInfo::exists(path))
      continue;
    // Never unloaded (QLibrary's destructor leaves it loaded): the table stays valid for the process's life.
    QLibrary library(path);
    const auto entry =
        reinterpret_cast<OstrelUpdaterModuleEntry>(library.resolve(OSTREL_UPDATER_MODULE_SYMBOL));
    if (entry) {
      if (const OstrelUpdaterModule* module = entry())
        return module;
    }
    if (library.isLoaded())
      library.unload();
  }
  return nullptr;
}

const OstrelUpdaterModule* get()
{
  static const OstrelUpdaterModule* const module = [] {
    const QString executable = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (executable.isEmpty())
      return static_cast<const OstrelUpdaterModule*>(nullptr);
    const QString folder = QFileInfo(executable).absolutePath();
    return loadFrom({folder, QDir::cleanPath(folder + QStringLiteral("/../lib"))});
  }();
  return module;
}

} // namespace ostrel::UpdaterModule
