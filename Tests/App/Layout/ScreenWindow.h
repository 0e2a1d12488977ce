#pragma once

#include <memory>

#include <QApplication>
#include <QScreen>
#include <QWidget>

namespace ostrel::test {

// A shown window filling the screen's available area, made in `window` on first use: the minimum window on
// the layout tests' screen, holding content or parenting a sheet.
inline QWidget* screenWindow(std::unique_ptr<QWidget>& window)
{
  if (!window) {
    window = std::make_unique<QWidget>();
    window->setGeometry(QApplication::primaryScreen()->availableGeometry());
    window->show();
  }
  return window.get();
}

} // namespace ostrel::test
