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
  const QRect area = screen->availableGeometry();
  topLeft.setX(std::clamp(topLeft.x(), area.left(), std::max(area.left(), area.right() - size.width())));
  if (topLeft.y() + size.height() > area.bottom())
    topLeft.setY(std::max(area.top(), anchor->mapToGlobal(QPoint(0, 0)).y() - size.height() - gap));
  return topLeft;
}

} // namespace ostrel
