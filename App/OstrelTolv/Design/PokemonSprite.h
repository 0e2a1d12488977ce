#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QCache>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QString>
#include <QUrl>
#include <QWidget>

class QPainter;

namespace ostrel {

struct PoolImage;

// The process-wide cache of small images (Pokémon, item and trainer sprites), keyed by file path. It holds at
// most 1024 images and never an entry for a file that failed to load; one path always hands out the same
// image (same `QImage::cacheKey()`).
class SpriteCache {
public:
  static SpriteCache& shared();

  // The cached image for `path`; null when there is none.
  QImage image(const QString& path) const;
  void insert(const QString& path, const QImage& image);
  int count() const { return cache_.count(); }
  // Decodes the local files of `urls` that are neither cached nor being decoded on the pool, in one task.
  // `loadSpriteImage` takes such a file's picture from its decode, waiting for it if need be.
  void decodeAhead(const std::vector<std::optional<QUrl>>& urls);
  // The decode `decodeAhead` started for `path`, now the caller's; null when there is none.
  std::shared_ptr<PoolImage> takeDecode(const QString& path);

  static constexpr int countLimit = 1024;

private:
  SpriteCache();
  QCache<QString, QImage> cache_;
  QHash<QString, std::shared_ptr<PoolImage>> decoding_;
};

// The sprite image at `url` through the shared cache; null when there is none. Only local files are read.
QImage loadSpriteImage(const std::optional<QUrl>& url);

// A drawn Poké Ball in `tint`: the fallback picture of every sprite.
class PokeballGlyph : public QWidget {
  Q_OBJECT
public:
  explicit PokeballGlyph(const QColor& tint, QWidget* parent = nullptr);

  // Paints the ball as a circle of the largest centred square of `rect`; the band and button keep their size.
  static void paint(QPainter& painter, const QRectF& rect, const QColor& tint);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QColor tint_;
};

// A Pokémon picture from a sprite file (a URL from `GameDataService::spriteURL`), drawn crisp (nearest
// neighbour) at any size, keeping its aspect ratio, or the Poké Ball glyph in `tint` when there is no
// picture. The image is loaded at construction, so a cached sprite draws in the first frame. Callers set the
// size.
class PokemonSprite : public QWidget {
  Q_OBJECT
public:
  PokemonSprite(std::optional<QUrl> url, const QColor& tint, QWidget* parent = nullptr);

  void setUrl(std::optional<QUrl> url);
  const std::optional<QUrl>& url() const { return url_; }
  // The picture shown; null while the glyph is shown.
  const QImage& image() const { return image_; }

  // Paints `image` fitted into `rect` without smoothing, or the glyph when `image` is null.
  static void paint(QPainter& painter, const QRectF& rect, const QImage& image, const QColor& tint);

protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void refreshAfterShow();

  std::optional<QUrl> url_;
  QColor tint_;
  QImage image_;
};

} // namespace ostrel
