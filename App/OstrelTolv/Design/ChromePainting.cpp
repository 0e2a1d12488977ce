#include "OstrelTolv/Design/ChromePainting.h"

#include <algorithm>

#include <QBrush>
#include <QPainter>
#include <QPen>
#include <QRadialGradient>

#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/Theme.h"

namespace ostrel::ChromePaint {

QPainterPath roundedRect(const QRectF& rect, double radius)
{
  QPainterPath path;
  const double r = std::clamp(radius, 0.0, std::min(rect.width(), rect.height()) / 2);
  path.addRoundedRect(rect, r, r);
  return path;
}

QPainterPath capsule(const QRectF& rect)
{
  return roundedRect(rect, std::min(rect.width(), rect.height()) / 2);
}

namespace {

QPen insidePen(const QBrush& brush, double lineWidth)
{
  QPen pen(brush, lineWidth);
  pen.setCapStyle(Qt::FlatCap);
  pen.setJoinStyle(Qt::MiterJoin);
  pen.setMiterLimit(10);
  return pen;
}

} // namespace

void strokeRoundedRectInside(QPainter& painter, const QRectF& rect, double radius, const QBrush& brush,
                             double lineWidth)
{
  if (lineWidth <= 0)
    return;
  const double half = lineWidth / 2;
  painter.save();
  painter.setBrush(Qt::NoBrush);
  painter.setPen(insidePen(brush, lineWidth));
  painter.drawPath(roundedRect(rect.adjusted(half, half, -half, -half), std::max(0.0, radius - half)));
  painter.restore();
}

void focusRing(QPainter& painter, const QRectF& rect, double radius)
{
  strokeRoundedRectInside(painter, rect, radius, withOpacity(Palette::bronzeHighlight(), 0.6), 1);
}

void strokeCircleInside(QPainter& painter, const QRectF& rect, const QBrush& brush, double lineWidth)
{
  if (lineWidth <= 0)
    return;
  const double half = lineWidth / 2;
  painter.save();
  painter.setBrush(Qt::NoBrush);
  painter.setPen(insidePen(brush, lineWidth));
  painter.drawEllipse(rect.adjusted(half, half, -half, -half));
  painter.restore();
}

void softShadow(QPainter& painter, const QPainterPath& shape, const QColor& color, double radius,
                const QPointF& offset)
{
  if (color.alpha() == 0 || shape.isEmpty())
    return;
  // Rings of growing width and falling opacity around the moved shape approximate a Gaussian spread.
  constexpr int steps = 4;
  const QPainterPath moved = shape.translated(offset);
  painter.save();
  painter.setBrush(Qt::NoBrush);
  for (int i = steps; i >= 1; --i) {
    const double width = 2.0 * radius * i / steps;
    QColor ring = color;
    ring.setAlphaF(color.alphaF() * 0.5f / steps);
    QPen pen(ring, width);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.drawPath(moved);
  }
  QColor core = color;
  core.setAlphaF(color.alphaF() * 0.6f);
  painter.setPen(Qt::NoPen);
  painter.setBrush(core);
  painter.drawPath(moved);
  painter.restore();
}

void glow(QPainter& painter, const QRectF& rect, const QColor& color)
{
  if (rect.isEmpty())
    return;
  QRadialGradient g(0.5, 0.5, 0.5);
  g.setCoordinateMode(QGradient::ObjectBoundingMode);
  QColor clear = color;
  clear.setAlpha(0);
  QColor mid = color;
  mid.setAlphaF(color.alphaF() * 0.55f);
  g.setColorAt(0.0, color);
  g.setColorAt(0.5, mid);
  g.setColorAt(1.0, clear);
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(g);
  painter.drawEllipse(rect);
  painter.restore();
}

QFont font(double pixelSize, QFont::Weight weight, double tracking)
{
  QFont f = Theme::uiFont();
  f.setPixelSize(std::max(1, static_cast<int>(pixelSize + 0.5)));
  f.setWeight(weight);
  if (tracking != 0.0)
    f.setLetterSpacing(QFont::AbsoluteSpacing, tracking);
  return f;
}

void inRowBands(QPainter& painter, const QRectF& area, int rows,
                const std::function<void(const QRectF&)>& paint)
{
  const QTransform& transform = painter.deviceTransform();
  const QRect device = transform.mapRect(area).toAlignedRect();
  if (rows <= 0 || transform.type() > QTransform::TxTranslate || device.height() <= rows) {
    paint(area);
    return;
  }
  const QTransform back = transform.inverted();
  for (int top = device.top(); top <= device.bottom(); top += rows) {
    const QRect band(device.left() - 1, top, device.width() + 2, std::min(rows, device.bottom() + 1 - top));
    const QRectF bandArea = back.mapRect(QRectF(band));
    painter.save();
    painter.setClipRect(bandArea, Qt::IntersectClip);
    paint(bandArea);
    painter.restore();
  }
}

QRectF centredSquare(const QRectF& rect, double side)
{
  return {rect.center().x() - side / 2, rect.center().y() - side / 2, side, side};
}

} // namespace ostrel::ChromePaint
