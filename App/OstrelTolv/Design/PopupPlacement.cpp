#include "OstrelTolv/Design/PopupPlacement.h"

#include <algorithm>

#include <QRect>
#include <QScreen>
#include <QWidget>

namespace ostrel {

QPoint keptOnScreen(const QWidget* anchor, QPoint topLeft, QSize size, int gap)
{
  const QScreen* screen = anchor->screen();
  if (!screen)
    return topLeft;
  const QRect screenArea = screen->availableGeometry();
  // The main window (a sheet's popup may overhang the sheet) holds the popup on its part of the screen, along
  // each direction it is large enough for.
  const QWidget* host = anchor->window();
  while (host->parentWidget())
    host = host->parentWidget()->window();
  const QRect window = host->frameGeometry() & screenArea;
  QRect area = screenArea;
  if (window.width() >= size.width())
    area.setLeft(window.left()), area.setRight(window.right());
  if (window.height() >= size.height())
    area.setTop(window.top()), area.setBottom(window.bottom());
  topLeft.setX(std::clamp(topLeft.x(), area.left(), std::max(area.left(), area.right() + 1 - size.width())));
  if (topLeft.y() + size.height() > area.bottom() + 1)
    topLeft.setY(std::max(area.top(), anchor->mapToGlobal(QPoint(0, 0)).y() - size.height() - gap));
  return topLeft;
}

} // namespace ostrel
