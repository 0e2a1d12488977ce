#include "OstrelTolv/Gen3/StorageGridPainting.h"

#include <map>
#include <tuple>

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
  if (it == chips.end())
    it = chips.insert(key, QPixmap::fromImage(typeChipImage(type, compact, GemOrb::art(type))));
  return *it;
}

QImage typeChipImage(quarn::MoveType type, bool compact, const QImage& art)
{
  // Each thread keeps the chips it drew, by type, size and artwork.
  thread_local std::map<std::tuple<int, bool, qint64>, QImage> drawn;
  const auto key = std::make_tuple(static_cast<int>(type), compact, art.cacheKey());
  if (const auto it = drawn.find(key); it != drawn.end())
    return it->second;
  // Drawn at twice the size, so the chip stays sharp at any pixel ratio up to 2.
  const QSize size = TypeChip::sizeFor(type, compact);
  QImage image(size * 2, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(2);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  TypeChip::paint(painter, QRectF(QPointF(), QSizeF(size)), type, compact, art);
  painter.end();
  drawn.emplace(key, image);
  return image;
}

} // namespace ostrel::StorageGridPainting
