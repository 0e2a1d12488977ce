#pragma once

#include <functional>

#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

class QBrush;
class QPainter;

// Drawing helpers shared by the window chrome and the insignia: inside borders, soft shadows and glows drawn
// with gradients (no blur effects), and the fonts of the chrome.
namespace ostrel::ChromePaint {

// A rounded rectangle path.
QPainterPath roundedRect(const QRectF& rect, double radius);
// A capsule (fully rounded ends) in `rect`.
QPainterPath capsule(const QRectF& rect);
// The border of a rounded rectangle stroked inside its edge.
void strokeRoundedRectInside(QPainter& painter, const QRectF& rect, double radius, const QBrush& brush,
                             double lineWidth);
// The keyboard focus mark of a control: the bronze highlight ring the chrome's buttons show, inside `rect`.
void focusRing(QPainter& painter, const QRectF& rect, double radius);
// The border of the circle inscribed in `rect`, stroked inside its edge.
void strokeCircleInside(QPainter& painter, const QRectF& rect, const QBrush& brush, double lineWidth);
// A soft shadow of `shape` in `color`, spread over about `radius` and moved by `offset`; nothing for a clear
// colour.
void softShadow(QPainter& painter, const QPainterPath& shape, const QColor& color, double radius,
                const QPointF& offset);
// An elliptical glow: `color` at the centre of `rect` fading to clear at its edge.
void glow(QPainter& painter, const QRectF& rect, const QColor& color);
// Qt's raster engine hands a fill of more than about 95 spans to its thread pool and waits for it. This runs
// `paint` once per band of `rows` device rows across `area`, each band clipped to itself and handed to
// `paint` (in the painter's coordinates), so that a tall, narrow shape is filled on the calling thread. The
// pixels are the same, since each band's edges are whole device rows. The rasterizer sweeps every row of what
// it fills, clipped or not: `paint` fills only what reaches its band. Under a transform beyond a translation,
// or for an area of `rows` rows or fewer, `paint` runs once, with `area` as its band.
void inRowBands(QPainter& painter, const QRectF& area, int rows,
                const std::function<void(const QRectF&)>& paint);
// The UI font at `pixelSize` and `weight`, with `tracking` pixels between letters.
QFont font(double pixelSize, QFont::Weight weight, double tracking = 0.0);
// `rect` shrunk to a centred square of side `side`.
QRectF centredSquare(const QRectF& rect, double side);

} // namespace ostrel::ChromePaint
