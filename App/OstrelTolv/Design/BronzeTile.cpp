/*
 * Draws the tile as a translucent rounded fill with a border inside it, both picked by the
 * selected flag. The drawing is a free function, so code without a BronzeTile widget can paint the
 * same tile; the widget just stores the flag and radius and passes them on.
 */
#include "OstrelTolv/Design/BronzeTile.h"

#include <QPainter>

#include "OstrelTolv/Design/ChromePainting.h"
#include "OstrelTolv/Design/DesignTokens.h"

namespace ostrel {

void paintBronzeTile(QPainter& painter, const QRectF& rect, bool selected, double cornerRadius)
{
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  // An alpha of 41 out of 255 is about 16 % black.
  painter.setBrush(selected ? withOpacity(Palette::gold(), 0.06) : QColor(0, 0, 0, 41));
  painter.drawPath(ChromePaint::roundedRect(rect, cornerRadius));
  if (selected)
    ChromePaint::strokeRoundedRectInside(painter, rect, cornerRadius, withOpacity(Palette::selection(), 0.9),
                                         1.5);
  else
    ChromePaint::strokeRoundedRectInside(painter, rect, cornerRadius, Palette::hairline(), 1);
  painter.restore();
}

BronzeTile::BronzeTile(bool selected, double cornerRadius, QWidget* parent)
    : QWidget(parent), selected_(selected), cornerRadius_(cornerRadius)
{
}

void BronzeTile::setSelected(bool selected)
{
  // Setting the same value again costs no repaint, so callers may call this freely on each
  // selection change.
  if (selected_ == selected)
    return;
  selected_ = selected;
  update();
}

void BronzeTile::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  paintBronzeTile(painter, QRectF(rect()), selected_, cornerRadius_);
}

} // namespace ostrel
