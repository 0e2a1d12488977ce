#include "OstrelTolv/Gen3/StorageGridPainting.h"

#include <QHash>
#include <QPainter>

#include "OstrelTolv/Design/TypeInsignia.h"

namespace ostrel::StorageGridPainting {

QFont uiFont(int pixelSize, QFont::Weight weight)
{
  QFont f;
  f.setPixelSize(pixelSize);
  f.setWeight(weight);
  return f;
}

QFont monoFont(int pixelSize, QFont::Weight weight)
{
  QFont f(QStringLiteral("monospace"));
  f.setStyleHint(QFont::Monospace);
  f.setPixelSize(pixelSize);
  f.setWeight(weight);
  return f;
}

const QPixmap& typeChipPixmap(quarn::MoveType type, bool compact)
{
  static QHash<int, QPixmap> chips;
  const int key = static_cast<int>(type) * 2 + (compact ? 1 : 0);
  auto it = chips.find(key);
  if (it == chips.end()) {
    const QSize size = TypeChip::sizeFor(type, compact);
    QPixmap pixmap(size * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    TypeChip::paint(painter, QRectF(QPointF(), QSizeF(size)), type, compact);
    painter.end();
    it = chips.insert(key, pixmap);
  }
  return *it;
}

} // namespace ostrel::StorageGridPainting
