#include "OstrelTolv/Shell/ShellDesign.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace ostrel::ShellDesign {
namespace {

QColor rgb(double r, double g, double b, double a = 1.0)
{
  return QColor::fromRgbF(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b),
                          static_cast<float>(a));
}

QColor bronzeText(double opacity)
{
  return rgb(0.88, 0.77, 0.58, opacity);
}

} // namespace

QColor gold()
{
  return rgb(0.894, 0.782, 0.514);
}
QColor hairline()
{
  return rgb(0.64, 0.67, 0.74, 0.17);
}
QColor titleText()
{
  return rgb(0.94, 0.92, 0.87);
}
QColor textSecondary()
{
  return bronzeText(0.8);
}
QColor textTertiary()
{
  return bronzeText(0.68);
}
QColor selection()
{
  return rgb(0.918, 0.792, 0.498);
}
QColor onGold()
{
  return rgb(0.12, 0.09, 0.05);
}
QColor inkTop()
{
  return rgb(0.106, 0.126, 0.149);
}
QColor inkBottom()
{
  return rgb(0.066, 0.08, 0.099);
}

void paintBackground(QPainter& painter, const QRectF& rect)
{
  QLinearGradient ink(rect.topLeft(), rect.bottomLeft());
  ink.setColorAt(0, inkTop());
  ink.setColorAt(1, inkBottom());
  painter.fillRect(rect, ink);
}

void paintTile(QPainter& painter, const QRectF& rect, const QString& name, const QString& fallbackSymbol)
{
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const double radius = rect.width() * 0.22;
  QLinearGradient metal(rect.topLeft(), rect.bottomLeft());
  metal.setColorAt(0, rgb(0.82, 0.68, 0.48));
  metal.setColorAt(1, rgb(0.45, 0.34, 0.22));
  painter.setPen(QPen(rgb(0.30, 0.22, 0.14), 1));
  painter.setBrush(metal);
  painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
  const QRectF inner =
      rect.adjusted(rect.width() * 0.1, rect.height() * 0.1, -rect.width() * 0.1, -rect.height() * 0.1);
  painter.setBrush(rgb(0.08, 0.09, 0.11));
  painter.setPen(Qt::NoPen);
  painter.drawRoundedRect(inner, radius * 0.7, radius * 0.7);
  const QString symbol = name.startsWith(QLatin1String("nav-")) ? name.mid(4) : fallbackSymbol;
  paintSymbol(
      painter,
      inner.adjusted(inner.width() * 0.2, inner.height() * 0.2, -inner.width() * 0.2, -inner.height() * 0.2),
      symbol, gold());
  painter.restore();
}

void paintSymbol(QPainter& painter, const QRectF& rect, const QString& symbol, const QColor& color)
{
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QPen pen(color, std::max(1.5, rect.width() / 12));
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  const QRectF r = rect.adjusted(pen.widthF(), pen.widthF(), -pen.widthF(), -pen.widthF());
  if (symbol == QLatin1String("info.circle")) {
    painter.drawEllipse(r);
    painter.drawLine(QPointF(r.center().x(), r.center().y() - r.height() * 0.05),
                     QPointF(r.center().x(), r.bottom() - r.height() * 0.25));
    painter.drawPoint(QPointF(r.center().x(), r.top() + r.height() * 0.28));
  } else if (symbol == QLatin1String("folder") || symbol == QLatin1String("workbench")) {
    QPainterPath path;
    path.moveTo(r.left(), r.bottom());
    path.lineTo(r.left(), r.top() + r.height() * 0.15);
    path.lineTo(r.left() + r.width() * 0.4, r.top() + r.height() * 0.15);
    path.lineTo(r.left() + r.width() * 0.5, r.top() + r.height() * 0.3);
    path.lineTo(r.right(), r.top() + r.height() * 0.3);
    path.lineTo(r.right(), r.bottom());
    path.closeSubpath();
    painter.drawPath(path);
  } else if (symbol == QLatin1String("dozoduz")) {
    painter.drawEllipse(r);
    painter.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
    painter.drawEllipse(r.center(), r.width() * 0.14, r.width() * 0.14);
  } else if (symbol == QLatin1String("walkthrough")) {
    QPainterPath path;
    path.moveTo(r.left(), r.top() + r.height() * 0.15);
    path.lineTo(r.left() + r.width() / 3, r.top());
    path.lineTo(r.left() + 2 * r.width() / 3, r.top() + r.height() * 0.15);
    path.lineTo(r.right(), r.top());
    path.lineTo(r.right(), r.bottom() - r.height() * 0.15);
    path.lineTo(r.left() + 2 * r.width() / 3, r.bottom());
    path.lineTo(r.left() + r.width() / 3, r.bottom() - r.height() * 0.15);
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    painter.drawPath(path);
  } else if (symbol == QLatin1String("itemtolv") || symbol == QLatin1String("bag")) {
    painter.drawRoundedRect(r.adjusted(0, r.height() * 0.3, 0, 0), 3, 3);
    painter.drawArc(r.adjusted(r.width() * 0.25, 0, -r.width() * 0.25, -r.height() * 0.4), 0, 180 * 16);
  } else if (symbol == QLatin1String("records") || symbol == QLatin1String("trophy")) {
    painter.drawArc(r.adjusted(r.width() * 0.15, -r.height() * 0.5, -r.width() * 0.15, -r.height() * 0.25),
                    180 * 16, 180 * 16);
    painter.drawLine(QPointF(r.center().x(), r.center().y() + r.height() * 0.12),
                     QPointF(r.center().x(), r.bottom() - r.height() * 0.1));
    painter.drawLine(QPointF(r.left() + r.width() * 0.25, r.bottom()),
                     QPointF(r.right() - r.width() * 0.25, r.bottom()));
  } else {
    painter.drawRoundedRect(r, 3, 3);
  }
  painter.restore();
}

void paintPanelCard(QPainter& painter, const QRectF& rect, double radius)
{
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(QColor(0, 0, 0, 51));
  painter.setPen(QPen(hairline(), 1));
  painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
  painter.restore();
}

bool reduceMotion()
{
  return false;
}

} // namespace ostrel::ShellDesign
