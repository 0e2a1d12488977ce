#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QLockFile>

#include "OstrelTolv/Design/Theme.h"
#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Platform/AppPaths.h"
#include "OstrelTolv/Services/Diagnostics.h"
#include "OstrelTolv/Shell/AfterUpdate.h"
#include "OstrelTolv/Shell/BuildInfo.h"
#include "OstrelTolv/Shell/MainWindow.h"
#include "OstrelTolv/Shell/OstrelTolvApp.h"
#include "OstrelTolv/Shell/RootView.h"
#include "OstrelTolv/Shell/UserInstall.h"

namespace {

// "--quit-after-first-paint": quits once the main window has painted for the first time (the start
// benchmark and the smoke test). The exit status is 2 when a save named on the command line did not open.
class QuitAfterFirstPaint : public QObject {
public:
  explicit QuitAfterFirstPaint(ostrel::OstrelTolvApp& app) : app_(app) {}

protected:
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    if (event->type() == QEvent::Paint && !quitting_) {
      quitting_ = true;
      // Queued rather than timed, so the exit follows the paint before any work the window scheduled.
      QMetaObject::invokeMethod(
          qApp,
          [this] {
            const auto& error = app_.document().errorMessage();
            if (error)
              std::fprintf(stderr, "%s\n", qPrintable(*error));
            app_.window().setConfirmsClose(false);
            QCoreApplication::exit(error ? 2 : 0);
          },
          Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
  }

private:
  ostrel::OstrelTolvApp& app_;
  bool quitting_ = false;
};

} // namespace

int main(int argc, char** argv)
{
  // Decided before any window or model exists: the report needs neither.
  if (ostrel::Diagnostics::isRequested(std::getenv(ostrel::Diagnostics::environmentVariable))) {
    QCoreApplication app(argc, argv);
    ostrel::Diagnostics::run();
    return 0;
  }

  QApplication app(argc, argv);
  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.contains(QStringLiteral("--version"))) {
    std::printf("Ostrel Tolv %s\n", qPrintable(ostrel::BuildInfo::version()));
    return 0;
  }
  if (arguments.contains(QStringLiteral("--install-user"))) {
    const auto failure = ostrel::UserInstall::install(ostrel::UserInstall::Locations::standard());
    if (failure)
      std::fprintf(stderr, "%s\n", qPrintable(*failure));
    return failure ? 1 : 0;
  }
  // One instance holds the lock; the first start of a new version waits for the old one to end, then
  // removes the downloads it was installed from.
  const bool afterUpdate = arguments.contains(QLatin1String(ostrel::AfterUpdate::argument));
  QDir().mkpath(ostrel::AppPaths::applicationSupport());
  QLockFile instanceLock(
      QDir(ostrel::AppPaths::applicationSupport()).filePath(QStringLiteral("instance.lock")));
  if (ostrel::AfterUpdate::takeInstanceLock(instanceLock, afterUpdate) && afterUpdate)
    ostrel::AfterUpdate::clearDownloads(ostrel::AppPaths::updatesFolder());
  // The application is always dark; the theme is in place before anything is built.
  ostrel::Theme::apply(app);
  ostrel::OstrelTolvApp ostrelTolv;
  QuitAfterFirstPaint quitAfterFirstPaint(ostrelTolv);
  if (arguments.contains(QStringLiteral("--quit-after-first-paint")))
    ostrelTolv.rootView().installEventFilter(&quitAfterFirstPaint);
  ostrelTolv.start();
  return app.exec();
}
