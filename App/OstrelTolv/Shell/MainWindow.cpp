#include "OstrelTolv/Shell/MainWindow.h"

#include <algorithm>

#include <QCloseEvent>
#include <QScreen>

#include "OstrelTolv/Desktop/Alert.h"
#include "OstrelTolv/Desktop/SavePanels.h"
#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Platform/SettingsKeys.h"
#include "OstrelTolv/Platform/UserDefaults.h"

namespace ostrel {

QSize MainWindow::firstContentSize(const QRect& available)
{
  return {std::min(available.width() - 60, 1560), std::min(available.height() - 80, 980)};
}

QSize MainWindow::minimumContentSize(const QRect& available)
{
  return {std::min(1100, available.width()), std::min(720, available.height())};
}

MainWindow::MainWindow(SaveDocument& document, UserDefaults& defaults, QWidget* parent)
    : QMainWindow(parent), document_(document), defaults_(defaults)
{
  setObjectName(QStringLiteral("main"));
  // "[*]" shows the unsaved-edits mark where the desktop draws the title.
  setWindowTitle(QStringLiteral("Ostrel Tolv[*]"));
  connect(&document_, &SaveDocument::isDirtyChanged, this, &MainWindow::followDocument);
  connect(&document_, &SaveDocument::fileURLChanged, this, &MainWindow::followDocument);
  followDocument();
  frameSave_.setSingleShot(true);
  frameSave_.setInterval(400);
  connect(&frameSave_, &QTimer::timeout, this, &MainWindow::saveFrame);
}

void MainWindow::configure(std::optional<QRect> available)
{
  if (!available) {
    const QScreen* screen = this->screen();
    available = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
  }
  // The root view's minimum may exceed a small screen; the window never does. The menu bar, where the window
  // holds it, takes its height from the content's share of the screen.
  const int menuHeight = menuWidget() ? menuWidget()->sizeHint().height() : 0;
  const QSize content = minimumContentSize(available->adjusted(0, 0, 0, -menuHeight));
  if (QWidget* root = centralWidget())
    root->setMinimumSize(content);
  setMinimumSize(content + QSize(0, menuHeight));
  configured_ = true;
  if (const auto saved = defaults_.dataValue(SettingsKeys::mainWindowFrame); saved && restoreGeometry(*saved))
    return;
  resize(firstContentSize(*available).expandedTo(minimumSize()));
  move(available->center() - rect().center());
}

void MainWindow::saveFrame()
{
  defaults_.setData(SettingsKeys::mainWindowFrame, saveGeometry());
}

void MainWindow::closeEvent(QCloseEvent* event)
{
  if (confirmsClose_ && document_.isDirty()) {
    const AlertRequest request{
        QStringLiteral("Discard unsaved changes?"),
        SavePanels::unsavedEditsBody(document_, QStringLiteral("Quitting will discard them.")),
        {QStringLiteral("Discard Changes"), QStringLiteral("Cancel")}};
    if (Alert::ask(this, request) != 0) {
      event->ignore();
      return;
    }
  }
  saveFrame();
  event->accept();
}

void MainWindow::moveEvent(QMoveEvent* event)
{
  QMainWindow::moveEvent(event);
  scheduleFrameSave();
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
  QMainWindow::resizeEvent(event);
  scheduleFrameSave();
}

void MainWindow::scheduleFrameSave()
{
  if (configured_ && isVisible())
    frameSave_.start();
}

void MainWindow::followDocument()
{
  setWindowModified(document_.isDirty());
  setWindowFilePath(document_.fileURL().value_or(QString()));
}

} // namespace ostrel
