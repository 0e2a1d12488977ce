// The floor of a launch: a bare Qt Widgets window of the application's first size, shown and quit once its
// first frame is painted and flushed, exactly as the application's `--quit-after-first-paint` quits.
#include <algorithm>

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>

namespace {

class QuitAfterFirstPaint : public QObject {
protected:
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    if (event->type() == QEvent::Paint && !quitting_) {
      quitting_ = true;
      // Queued, so the frame is flushed to the display before the exit.
      QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
  }

private:
  bool quitting_ = false;
};

} // namespace

int main(int argc, char** argv)
{
  QApplication app(argc, argv);
  QWidget window;
  // The size the application's window first takes on this screen.
  const QRect visible = window.screen() ? window.screen()->availableGeometry() : QRect(0, 0, 1280, 800);
  window.resize(std::min(visible.width() - 60, 1560), std::min(visible.height() - 80, 980));
  QuitAfterFirstPaint quit;
  window.installEventFilter(&quit);
  window.show();
  return app.exec();
}
