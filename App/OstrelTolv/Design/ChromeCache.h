#pragma once

#include <functional>

#include <QByteArray>
#include <QColor>
#include <QPainter>
#include <QRectF>

class QWidget;

// Frames, fills and soft shadows of cards and panels drawn once per size into a pixmap and blitted
// afterwards. Anti-aliased outlines of tall shapes are costly for the raster engine; their pixmaps are kept
// in one process-wide cache, bounded in bytes (least recently used first out).
namespace ostrel::ChromeCache {

// The parts of a cache key besides the size, placement and pixel ratio, which `draw` adds itself.
class Key {
public:
  explicit Key(const char* tag);
  Key& add(double value);
  Key& add(int value);
  Key& add(bool value);
  Key& add(const QColor& color);
  Key& add(qint64 value);
  Key& add(const QString& text);
  const QByteArray& bytes() const { return bytes_; }

private:
  QByteArray bytes_;
};

// Paints what `paint` draws inside `bounds` from the cached pixmap for `key`, rendering it first when
// missing. `paint` receives a painter and `bounds` in the caller's coordinates and must not draw outside
// `bounds`. The pixmap keeps the fraction of a device pixel `bounds` starts at, so blitting it gives the
// pixels direct painting gives; under a rotating or shearing transform `paint` draws directly. The cache
// belongs to the GUI thread: on any other thread (a painting task) `paint` draws directly too.
void draw(QPainter& painter, const QRectF& bounds, const Key& key,
          const std::function<void(QPainter&, const QRectF&)>& paint);
// Starts rendering on a thread of the pool the pixmap `draw` will want for `bounds` and `key` when
// it paints with `hints` under a translation to `devicePosition` at `scale` (a widget's paint: its position
// in its window's device pixels); nothing when that pixmap is kept or under way. `paint` runs on the pool
// thread and must use only its painter and what it holds by value. A `draw` that wants the pixmap waits
// for it instead of rendering it again. Renderings asked for `together` are drawn in turn
// (`PoolTask::startPaintingInTurn`), so those asked for at once share one thread's fonts.
void prepare(const QRectF& bounds, const QPointF& devicePosition, double scale, QPainter::RenderHints hints,
             const Key& key, std::function<void(QPainter&, const QRectF&)> paint, bool together = false);

// `prepare` for what `widget` will `draw` inside `bounds` (its own coordinates) in its paint with `hints`: at
// its place in its window and at its pixel ratio; nothing while its window is hidden. A widget keeps the
// pixmaps of its last three sizes or places; asking at another gives up the oldest, unless another widget
// asked for it too, and its memory is drawn in again.
void prepareFor(const QWidget& widget, const QRectF& bounds, QPainter::RenderHints hints, const Key& key,
                std::function<void(QPainter&, const QRectF&)> paint, bool together = false);
// The render hints a widget's paint holds when it draws: a new painter's, with antialiasing or without.
QPainter::RenderHints painterHints(bool antialiased);

// How many pixmaps `draw` has rendered itself on the GUI thread, finding none kept or prepared.
int drawnInPlace();

// The cache's bound in bytes and its present use; `setLimit` drops entries until the use fits.
qint64 limit();
void setLimit(qint64 bytes);
qint64 used();
// Empties the cache.
void clear();

} // namespace ostrel::ChromeCache
