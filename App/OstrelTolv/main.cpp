#include <cstdlib>
#include <cstring>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>

#include "OstrelTolv/Design/Theme.h"
#include "OstrelTolv/Services/Diagnostics.h"

namespace {

// Quits once the main window has painted for the first time: the start benchmark's end point.
class QuitAfterFirstPaint : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    if (event->type() == QEvent::Paint && !quitting_) {
      quitting_ = true;
      QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
    return QObject::eventFilter(watched, event);
  }

private:
  bool quitting_ = false;
};

bool hasArgument(int argc, char** argv, const char* argument)
{
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], argument) == 0)
      return true;
  return false;
}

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
  ostrel::Theme::apply(app);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Ostrel Tolv"));
  window.resize(1200, 800);
  QuitAfterFirstPaint quitAfterFirstPaint;
  if (hasArgument(argc, argv, "--quit-after-first-paint"))
    window.installEventFilter(&quitAfterFirstPaint);
  window.show();
  return app.exec();
}
