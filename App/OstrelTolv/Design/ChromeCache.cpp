#include "OstrelTolv/Design/ChromeCache.h"

#include <cmath>

#include <QCache>
#include <QPainter>
#include <QPixmap>
#include <QTransform>

namespace ostrel::ChromeCache {

namespace {

constexpr qint64 defaultLimit = 48LL * 1024 * 1024;

QCache<QByteArray, QPixmap>& cache()
{
  static QCache<QByteArray, QPixmap> pixmaps(defaultLimit);
  return pixmaps;
}

template <typename T> void append(QByteArray& bytes, const T& value)
{
  bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// A coordinate within a millionth of a whole pixel counts as whole, so rounding noise doesn't split entries.
double snapped(double value)
{
  const double whole = std::round(value);
  return std::abs(value - whole) < 1e-6 ? whole : value;
}

} // namespace

Key::Key(const char* tag) : bytes_(tag)
{
  bytes_.append('\0');
}

Key& Key::add(double value)
{
  append(bytes_, value);
  return *this;
}

Key& Key::add(int value)
{
  append(bytes_, value);
  return *this;
}

Key& Key::add(bool value)
{
  bytes_.append(value ? '\1' : '\0');
  return *this;
}

Key& Key::add(const QColor& color)
{
  append(bytes_, color.rgba64());
  return *this;
}

void draw(QPainter& painter, const QRectF& bounds, const Key& key,
          const std::function<void(QPainter&, const QRectF&)>& paint)
{
  const QTransform transform = painter.deviceTransform();
  const double scale = transform.m11();
  // A blit equals direct painting only for opaque source-over drawing under a uniform scale and translation.
  if (bounds.isEmpty() || transform.type() > QTransform::TxScale || scale <= 0 ||
      std::abs(scale - transform.m22()) > 1e-9 || painter.opacity() < 1.0 ||
      painter.compositionMode() != QPainter::CompositionMode_SourceOver) {
    paint(painter, bounds);
    return;
  }
  const QPointF device = transform.map(bounds.topLeft());
  const QPointF origin(std::floor(snapped(device.x())), std::floor(snapped(device.y())));
  const QPointF fraction(snapped(device.x()) - origin.x(), snapped(device.y()) - origin.y());
  const QSize pixels(static_cast<int>(std::ceil(snapped(bounds.width() * scale + fraction.x()))),
                     static_cast<int>(std::ceil(snapped(bounds.height() * scale + fraction.y()))));

  QByteArray id = key.bytes();
  append(id, snapped(bounds.width() * scale));
  append(id, snapped(bounds.height() * scale));
  append(id, fraction.x());
  append(id, fraction.y());
  append(id, scale);
  append(id, static_cast<int>(painter.renderHints()));

  const QPointF target = bounds.topLeft() - fraction / scale;
  if (const QPixmap* cached = cache().object(id)) {
    painter.drawPixmap(target, *cached);
    return;
  }
  QPixmap pixmap(pixels);
  pixmap.setDevicePixelRatio(scale);
  pixmap.fill(Qt::transparent);
  {
    QPainter offscreen(&pixmap);
    offscreen.setRenderHints(painter.renderHints());
    offscreen.translate(fraction / scale - bounds.topLeft());
    paint(offscreen, bounds);
  }
  painter.drawPixmap(target, pixmap);
  const qint64 bytes = static_cast<qint64>(pixels.width()) * pixels.height() * 4;
  cache().insert(id, new QPixmap(std::move(pixmap)), bytes);
}

qint64 limit()
{
  return cache().maxCost();
}

void setLimit(qint64 bytes)
{
  cache().setMaxCost(bytes);
}

qint64 used()
{
  return cache().totalCost();
}

void clear()
{
  cache().clear();
}

} // namespace ostrel::ChromeCache
