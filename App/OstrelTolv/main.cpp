#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include <QApplication>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QScopeGuard>
#include <QThread>

#include "OstrelTolv/Design/Theme.h"
#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Platform/AppPaths.h"
#include "OstrelTolv/Platform/FontConfigWarmup.h"
#include "OstrelTolv/Platform/HeapWarmup.h"
#include "OstrelTolv/Platform/PoolTask.h"
#include "OstrelTolv/Platform/UserDefaults.h"
#include "OstrelTolv/Services/Diagnostics.h"
#include "OstrelTolv/Shell/AfterUpdate.h"
#include "OstrelTolv/Shell/BuildInfo.h"
#include "OstrelTolv/Shell/MainWindow.h"
#include "OstrelTolv/Shell/OstrelTolvApp.h"
#include "OstrelTolv/Shell/RootView.h"
#include "OstrelTolv/Shell/SecondLaunch.h"
#include "OstrelTolv/Shell/SingleInstance.h"
#include "OstrelTolv/Shell/UpdateManager.h"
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
      // Queued rather than timed, so the exit follows the paint and comes before any work the window
      // scheduled.
      QMetaObject::invokeMethod(
          qApp,
          [this] {
            const auto& error = app_.document().errorMessage();
            if (error)
              std::fprintf(stderr, "%s\n", qPrintable(*error));
            app_.window().setConfirmsClose(false);
            QCoreApplication::exit(error ? 2 : 0);
            // The loop ends after this turn, which would still run the work queued for it: the start task,
            // the repaint of what changed since the frame. None of it belongs to the start being measured.
            for (const QEvent::Type type :
                 {QEvent::MetaCall, QEvent::UpdateRequest, QEvent::UpdateLater, QEvent::LayoutRequest})
              QCoreApplication::removePostedEvents(nullptr, type);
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

  ostrel::PoolTask::setUpPools();
  // A save named at launch has its workbench built for the first frame: the heap grows by more.
  const bool namesFile = std::any_of(argv + 1, argv + argc, [](const char* argument) { return *argument != '-'; });
  ostrel::HeapWarmup::start(namesFile ? ostrel::HeapWarmup::launchWithSave
                                      : ostrel::HeapWarmup::launchWithoutSave);
  // The font configuration is read while the application connects to the display.
  ostrel::FontConfigWarmup fontConfig;
  QApplication app(argc, argv);
  // On a desktop the accessibility bridge connects to the session bus when the first widget is built, and the
  // GUI thread waits for the connection (and for the bus library to load): it is made on the pool meanwhile.
  if (const QString platform = QGuiApplication::platformName();
      platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland")))
    ostrel::PoolTask::start([] { QDBusConnection::sessionBus(); });
  // The application's end tears down the font configuration the warm-up reads: every return below waits for
  // the warm-up first.
  const auto joinFontConfig = qScopeGuard([&fontConfig] { fontConfig.wait(); });
  const QStringList arguments = QCoreApplication::arguments();
  if (ostrel::OstrelTolvApp::hasOption(arguments, QStringLiteral("--version"))) {
    std::printf("Ostrel Tolv %s\n", qPrintable(ostrel::BuildInfo::version()));
    return 0;
  }
  if (ostrel::OstrelTolvApp::hasOption(arguments, QStringLiteral("--install-user"))) {
    const auto failure = ostrel::UserInstall::install(ostrel::UserInstall::Locations::standard());
    if (failure)
      std::fprintf(stderr, "%s\n", qPrintable(*failure));
    return failure ? 1 : 0;
  }
  // One instance holds the lock; the first start of a new version waits for the old one to end, then
  // removes the downloads it was installed from. A launch while an instance runs hands its file to that
  // instance's window and ends; not after an update (the old instance is ending) nor when measuring the
  // first paint.
  const bool afterUpdate =
      ostrel::OstrelTolvApp::hasOption(arguments, QLatin1String(ostrel::AfterUpdate::argument));
  // Without a folder of the user's own for the socket there is no hand-off: every launch opens a window.
  QDir().mkpath(ostrel::AppPaths::applicationSupport());
  const auto instanceName = ostrel::SingleInstance::serverName(ostrel::AppPaths::applicationSupport());
  const bool quitsAfterFirstPaint =
      ostrel::OstrelTolvApp::hasOption(arguments, QStringLiteral("--quit-after-first-paint"));
  const bool joinsRunning = instanceName && !afterUpdate && !quitsAfterFirstPaint;
  // The file's name as the system spells it (the application took the options of its own out of argv), so
  // that a name that is not UTF-8 reaches the hand-off as it is. An option the application does not have
  // is refused in words: the running instance is sent nothing.
  const auto byteName = [&](qsizetype index) {
    return arguments.size() == argc ? QByteArray(argv[index]) : QFile::encodeName(arguments[index]);
  };
  std::optional<QByteArray> fileName;
  QString refusal;
  const auto commandLine = ostrel::OstrelTolvApp::commandLine(arguments);
  const auto fileIndex = ostrel::OstrelTolvApp::fileArgumentIndex(arguments);
  if (commandLine.unknownOption) {
    fileName = byteName(*commandLine.unknownOption);
    refusal = ostrel::OstrelTolvApp::unknownOptionRefusal();
  } else if (fileIndex) {
    fileName = byteName(*fileIndex);
  }
  // An instance that took the connection ends the launch, whether or not it answered: the message is sent
  // once, and no second window opens on the file the instance may still open. A refusal shows in a box.
  constexpr int answerMilliseconds = 2000;
  const auto handedOff = [&]() -> std::optional<int> {
    const auto ending =
        ostrel::SecondLaunch::handOff(*instanceName, fileName, answerMilliseconds, fontConfig, refusal);
    if (!ending)
      return std::nullopt;
    if (ending->status != 0)
      ostrel::Theme::apply(app);
    ostrel::SecondLaunch::tell(*ending);
    return ending->status;
  };
  if (joinsRunning)
    if (const auto status = handedOff())
      return *status;
  QLockFile instanceLock(
      QDir(ostrel::AppPaths::applicationSupport()).filePath(QStringLiteral("instance.lock")));
  const bool locked = ostrel::AfterUpdate::takeInstanceLock(instanceLock, afterUpdate);
  if (locked && afterUpdate)
    ostrel::AfterUpdate::clearDownloads(ostrel::AppPaths::updatesFolder());
  // The lock's holder may still be starting: it listens once its window exists.
  for (int attempt = 0; joinsRunning && !locked && attempt < 10; ++attempt) {
    if (const auto status = handedOff())
      return *status;
    QThread::msleep(200);
  }
  // The application is always dark; the theme is in place before anything is built.
  fontConfig.wait();
  ostrel::Theme::apply(app);
  // A name that is not UTF-8 reaches the arguments with replacement characters in place of its bytes: it
  // names another file, or none. Nothing opens, and the window says why.
  QStringList appArguments = arguments;
  std::optional<QString> unreadableName;
  if (fileName && QFile::encodeName(arguments[*fileIndex]) != *fileName) {
    unreadableName = QStringLiteral("Couldn't open \u201C%1\u201D: its name is not UTF-8 text.")
                         .arg(QFileInfo(arguments[*fileIndex]).fileName());
    appArguments.removeAt(*fileIndex);
  }
  ostrel::OstrelTolvApp ostrelTolv(appArguments, ostrel::UserDefaults::standard(),
                                   ostrel::UpdateManager::shared());
  if (unreadableName)
    ostrelTolv.document().setErrorMessage(unreadableName);
  QuitAfterFirstPaint quitAfterFirstPaint(ostrelTolv);
  if (quitsAfterFirstPaint)
    ostrelTolv.rootView().installEventFilter(&quitAfterFirstPaint);
  ostrelTolv.start();
  ostrel::SingleInstance instance(instanceName.value_or(QString()));
  if (joinsRunning) {
    QObject::connect(&instance, &ostrel::SingleInstance::received, &app,
                     [&ostrelTolv](const std::optional<QString>& path) { ostrelTolv.receiveHandOff(path); });
    QObject::connect(&instance, &ostrel::SingleInstance::refused, &app,
                     [&ostrelTolv](const QString& name, const QString& reason) {
                       ostrelTolv.refuseHandOff(name, reason);
                     });
    instance.listen();
  }
  return app.exec();
}
