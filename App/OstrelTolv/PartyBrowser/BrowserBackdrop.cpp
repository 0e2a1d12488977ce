#include "OstrelTolv/PartyBrowser/BrowserBackdrop.h"

#include <QPainter>

namespace ostrel {

BrowserBackdrop::BrowserBackdrop(QWidget* parent) : QAbstractButton(parent)
{
  setAccessibleName(QStringLiteral("Close Inspector"));
  setFocusPolicy(Qt::NoFocus);
}

void BrowserBackdrop::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  painter.fillRect(rect(), QColor(0, 0, 0, qRound(0.52 * 255)));
}

} // namespace ostrel
