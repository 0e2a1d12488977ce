// The main window: the welcome view before a save is open, and the start with an Emerald save.
#include <memory>

#include <QFile>
#include <QTemporaryDir>

#include "OstrelTolv/Platform/UserDefaults.h"
#include "OstrelTolv/Shell/MainWindow.h"
#include "OstrelTolv/Shell/OstrelTolvApp.h"
#include "OstrelTolv/Shell/UpdateManager.h"
#include "ScreenshotRegistry.h"
#ifdef OSTREL_SCREENSHOTS_WITH_BUILDERS
#include "Support/Gen3ImageBuilder.h"
#endif

namespace ostrel::screenshots {
namespace {

// Settings of the pictures live in a temporary folder, never in the user's.
struct SceneWorld {
  QTemporaryDir dir;
  UserDefaults defaults{dir.filePath(QStringLiteral("settings.ini"))};
  UpdateManager updates{defaults};
};

SceneWorld& sceneWorld()
{
  static SceneWorld instance;
  return instance;
}

// The renderer deletes the window it is handed; the application around it lives until the tool exits.
QWidget* mainWindow(const QString& saveFile = {})
{
  auto* app = new OstrelTolvApp({QStringLiteral("OstrelTolv")}, sceneWorld().defaults, sceneWorld().updates);
  if (!saveFile.isEmpty())
    app->openFile(saveFile);
  return &app->window();
}

} // namespace

OSTREL_SCREENSHOT("welcome", QSize(1440, 900), [] { return mainWindow(); });

#ifdef OSTREL_SCREENSHOTS_WITH_BUILDERS
OSTREL_SCREENSHOT("workbench-emerald-start", QSize(1440, 900), [] {
  const quarn::Bytes image = quarn::test::Gen3ImageBuilder(quarn::GameVariant::emerald).money(3000).build();
  const QString path = sceneWorld().dir.filePath(QStringLiteral("Emerald.sav"));
  QFile file(path);
  if (file.open(QIODevice::WriteOnly))
    file.write(reinterpret_cast<const char*>(image.data()), static_cast<qint64>(image.size()));
  file.close();
  return mainWindow(path);
});
#endif

} // namespace ostrel::screenshots
