#include "OstrelTolv/PartyBrowser/BrowserCardButton.h"

#include <QLayout>
#include <QPainter>

namespace ostrel {

BrowserCardButton::BrowserCardButton(Painter paintBackground, QWidget* parent)
    : QAbstractButton(parent), paint_(std::move(paintBackground))
{
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
}

void BrowserCardButton::setPrepareBackground(std::function<void(const BrowserCardButton&)> prepare)
{
  prepare_ = std::move(prepare);
}

void BrowserCardButton::resizeEvent(QResizeEvent* event)
{
  QAbstractButton::resizeEvent(event);
  if (prepare_)
    prepare_(*this);
}

void BrowserCardButton::setSelected(bool selected)
{
  if (selected_ == selected)
    return;
  selected_ = selected;
  update();
}

QSize BrowserCardButton::sizeHint() const
{
  return layout() ? layout()->sizeHint() : QSize(40, 40);
}

QSize BrowserCardButton::minimumSizeHint() const
{
  return layout() ? layout()->minimumSize() : QSize(0, 0);
}

void BrowserCardButton::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (paint_)
    paint_(painter, QRectF(rect()), *this);
  if (hasFocus()) {
    painter.setPen(QPen(QColor(255, 255, 255, 60), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 10, 10);
  }
}

} // namespace ostrel
