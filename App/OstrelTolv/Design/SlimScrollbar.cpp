#include "OstrelTolv/Design/SlimScrollbar.h"

#include <algorithm>

#include <QAbstractScrollArea>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionSlider>

#include "OstrelTolv/Design/ChromePainting.h"

namespace ostrel {

SlimBronzeScrollStyle::SlimBronzeScrollStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
}

SlimBronzeScrollStyle* SlimBronzeScrollStyle::shared()
{
  static SlimBronzeScrollStyle* style = new SlimBronzeScrollStyle;
  return style;
}

QRectF SlimBronzeScrollStyle::knobPill(const QRectF& k)
{
  if (k.width() <= 1 || k.height() <= 1)
    return {};
  if (k.width() >= k.height()) {
    const qreal t = std::max(k.height() * 0.6, 3.0);
    return QRectF(k.left() + 1, k.center().y() - t / 2, k.width() - 2, t);
  }
  const qreal t = std::max(k.width() * 0.6, 3.0);
  return QRectF(k.center().x() - t / 2, k.top() + 1, t, k.height() - 2);
}

QRectF SlimBronzeScrollStyle::pillReaching(const QRectF& pill, const QRectF& band)
{
  if (pill.height() <= pill.width())
    return pill;
  // Cut two radii and a row beyond the band, a cut end's rounding stays outside the band's rows, and the cut
  // pill is never shorter than its rounding.
  const qreal margin = pill.width() + 1;
  const qreal top = std::max(pill.top(), band.top() - margin);
  const qreal bottom = std::min(pill.bottom(), band.bottom() + margin);
  if (bottom <= top)
    return {};
  return QRectF(pill.left(), top, pill.width(), bottom - top);
}

int SlimBronzeScrollStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                       const QWidget* widget) const
{
  const int base = QProxyStyle::pixelMetric(metric, option, widget);
  if (metric == PM_ScrollBarExtent)
    return std::max(1, base / 2);
  return base;
}

void SlimBronzeScrollStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                               QPainter* painter, const QWidget* widget) const
{
  if (control != CC_ScrollBar) {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    return;
  }
  // No track and no buttons: only the knob.
  const QRectF knob = subControlRect(CC_ScrollBar, option, SC_ScrollBarSlider, widget);
  const QRectF pill = knobPill(knob);
  if (pill.isEmpty())
    return;
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setPen(Qt::NoPen);
  painter->setBrush(QColor::fromRgbF(0.52f, 0.42f, 0.28f, 0.6f));
  fillPill(*painter, pill);
  painter->restore();
}

void SlimBronzeScrollStyle::fillPill(QPainter& painter, const QRectF& pill)
{
  const qreal radius = std::min(pill.width(), pill.height()) / 2;
  // A tall knob in bands of 24 rows (about three spans a row) is filled here rather than handed to Qt's pool,
  // each band from the stretch of the pill that reaches it. A stretch short of both ends is a rectangle,
  // whose sides cover the pixels the pill's sides do, and it has no curves to flatten.
  ChromePaint::inRowBands(painter, pill, 24, [&](const QRectF& band) {
    const QRectF reach = pillReaching(pill, band);
    if (reach.top() > pill.top() && reach.bottom() < pill.bottom()) {
      QPainterPath stretch;
      stretch.addRect(reach);
      painter.drawPath(stretch);
    } else {
      painter.drawRoundedRect(reach, radius, radius);
    }
  });
}

namespace {

void adopt(QScrollBar* bar)
{
  if (bar->style() != SlimBronzeScrollStyle::shared())
    bar->setStyle(SlimBronzeScrollStyle::shared());
}

} // namespace

void slimBronzeScrollbar(QAbstractScrollArea* area)
{
  if (!area)
    return;
  adopt(area->verticalScrollBar());
  adopt(area->horizontalScrollBar());
  if (area->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOn)
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void slimBronzeScrollbarHorizontal(QAbstractScrollArea* area)
{
  if (!area)
    return;
  if (area->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  adopt(area->horizontalScrollBar());
  if (area->horizontalScrollBarPolicy() != Qt::ScrollBarAsNeeded)
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

} // namespace ostrel
