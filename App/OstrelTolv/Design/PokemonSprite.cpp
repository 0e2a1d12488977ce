/*
 * Loads small images from local files through a shared in-memory cache and paints them in widgets,
 * with a drawn ball in place of an image that is missing. A batch of paths can be handed to
 * `PoolImage` for decoding in advance; `loadSpriteImage` later collects such a result, or reads
 * the file itself when there is none. Widgets load when built or given a new URL, and look once
 * more after being shown. The caches take no lock here, so calls have to come from one thread, the
 * GUI thread where pixmaps are involved.
 */
#include "OstrelTolv/Design/PokemonSprite.h"

#include <algorithm>
#include <utility>

#include <QCache>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPointer>
#include <QTimer>

#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/PoolImage.h"

namespace ostrel {

SpriteCache::SpriteCache()
{
  // Each image costs 1, so the cost limit is the count limit.
  cache_.setMaxCost(countLimit);
}

SpriteCache& SpriteCache::shared()
{
  static SpriteCache instance;
  return instance;
}

// Returns a copy that shares its pixels with the entry, so it stays valid if a later insert evicts
// that entry. A miss gives a null image.
QImage SpriteCache::image(const QString& path) const
{
  const QImage* found = cache_.object(path);
  return found ? *found : QImage();
}

void SpriteCache::insert(const QString& path, const QImage& image)
{
  if (!image.isNull())
    cache_.insert(path, new QImage(image), 1);
}

// Each new path is entered in `decoding_` inside the loop, so a URL listed twice starts one job.
// The entry stays there until `takeDecode` removes it.
void SpriteCache::decodeAhead(const std::vector<std::optional<QUrl>>& urls)
{
  std::vector<PoolImage::FileJob> files;
  for (const auto& url : urls) {
    if (!url || !url->isLocalFile())
      continue;
    const QString path = url->toLocalFile();
    if (cache_.contains(path) || decoding_.contains(path))
      continue;
    auto job = std::make_shared<PoolImage>();
    decoding_.insert(path, job);
    files.emplace_back(std::move(job), path);
  }
  PoolImage::decodeFiles(std::move(files));
}

std::shared_ptr<PoolImage> SpriteCache::takeDecode(const QString& path)
{
  return decoding_.take(path);
}

// The only reader and writer of Pokémon sprite images in the cache. Nothing is fetched for a URL that is not
// a local file, and a file that cannot be read leaves no entry, so the next sprite tries it again.
QImage loadSpriteImage(const std::optional<QUrl>& url)
{
  if (!url)
    return {};
  const QString key = url->isLocalFile() ? url->toLocalFile() : url->toString();
  if (QImage cached = SpriteCache::shared().image(key); !cached.isNull())
    return cached;
  if (!url->isLocalFile())
    return {};
  if (const std::shared_ptr<PoolImage> decode = SpriteCache::shared().takeDecode(key)) {
    // Waits for the job to finish, since its image may only be read after that. `takeDecode` has
    // already removed the job, so after a failed decode the next call reads the file directly.
    decode->done.acquire();
    if (decode->image.isNull())
      return {};
    SpriteCache::shared().insert(key, decode->image);
    return SpriteCache::shared().image(key);
  }
  QImage loaded(key);
  if (loaded.isNull())
    return {};
  SpriteCache::shared().insert(key, loaded);
  return SpriteCache::shared().image(key);
}

namespace {

// The largest square that fits, centred: a 100 × 60 rect at the origin gives side 60 at (20, 0).
QRectF centredSquare(const QRectF& rect)
{
  const qreal side = std::min(rect.width(), rect.height());
  return QRectF(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
}

} // namespace

PokeballGlyph::PokeballGlyph(const QColor& tint, QWidget* parent) : QWidget(parent), tint_(tint)
{
  setAttribute(Qt::WA_TranslucentBackground);
}

namespace {

// Leaves its clip, pen and brush set on the painter, so give it one that is discarded afterwards.
// For a ball 40 wide at the origin the halves meet at y = 20, the band covers 18.5 to 21.5 and the
// button 14 to 26.
void drawPokeball(QPainter& painter, const QRectF& ball, const QColor& tint)
{
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath circle;
  circle.addEllipse(ball);
  painter.setClipPath(circle, Qt::IntersectClip);
  painter.setPen(Qt::NoPen);
  // A translucent ground in place of a blur.
  painter.fillRect(ball, withOpacity(Palette::surfaceRaised(), 0.6));
  const QRectF upper(ball.left(), ball.top(), ball.width(), ball.height() / 2);
  const QRectF lower(ball.left(), ball.center().y(), ball.width(), ball.height() / 2);
  painter.fillRect(upper, withOpacity(tint, 0.9));
  painter.fillRect(lower, QColor::fromRgbF(0.9f, 0.9f, 0.9f));
  painter.fillRect(QRectF(ball.left(), ball.center().y() - 1.5, ball.width(), 3),
                   QColor::fromRgbF(0, 0, 0, 0.45f));
  const QRectF button(ball.center().x() - 6, ball.center().y() - 6, 12, 12);
  painter.setBrush(QColor::fromRgbF(0.95f, 0.95f, 0.95f));
  painter.drawEllipse(button);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(QColor::fromRgbF(0, 0, 0, 0.45f), 2));
  // Inset by half the pen's width, so the stroke's outer edge meets the button's edge.
  painter.drawEllipse(button.adjusted(1, 1, -1, -1));
  painter.setPen(QPen(Palette::hairline(), 1));
  painter.drawEllipse(ball.adjusted(0.5, 0.5, -0.5, -0.5));
}

} // namespace

void PokeballGlyph::paint(QPainter& painter, const QRectF& rect, const QColor& tint)
{
  const QRectF ball = centredSquare(rect);
  if (ball.width() <= 0)
    return;
  // The clipped ball is costly to draw: each size and tint is drawn once and reused.
  static QCache<QString, QPixmap> balls(4 * 1024 * 1024);
  const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  const QString key = QStringLiteral("%1|%2|%3").arg(ball.width()).arg(tint.rgba()).arg(ratio);
  const QPixmap* found = balls.object(key);
  QPixmap drawn;
  if (!found) {
    drawn = QPixmap((ball.size() * ratio).toSize());
    drawn.setDevicePixelRatio(ratio);
    drawn.fill(Qt::transparent);
    {
      QPainter ballPainter(&drawn);
      drawPokeball(ballPainter, QRectF(QPointF(0, 0), ball.size()), tint);
    }
    // The cost is in bytes: a 40-unit ball at ratio 2 is 80 × 80 × 4 = 25600. The cache owns the
    // new pixmap and may delete it at once if it exceeds the limit, so this paint uses the local
    // `drawn`.
    balls.insert(key, new QPixmap(drawn), static_cast<qsizetype>(drawn.width()) * drawn.height() * 4);
    found = &drawn;
  }
  painter.drawPixmap(ball.topLeft(), *found);
}

void PokeballGlyph::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  paint(p, rect(), tint_);
}

// `image_` is loaded from `url_`, not from the moved-from parameter, so `url_` must be declared
// before it.
PokemonSprite::PokemonSprite(std::optional<QUrl> url, const QColor& tint, QWidget* parent)
    : QWidget(parent), url_(std::move(url)), tint_(tint), image_(loadSpriteImage(url_))
{
  setAttribute(Qt::WA_TranslucentBackground);
}

void PokemonSprite::setUrl(std::optional<QUrl> url)
{
  if (url == url_)
    return;
  url_ = std::move(url);
  image_ = loadSpriteImage(url_);
  update();
  // A hidden widget needs no second look here, as `showEvent` schedules one.
  if (isVisible())
    refreshAfterShow();
}

void PokemonSprite::paint(QPainter& painter, const QRectF& rect, const QImage& image, const QColor& tint)
{
  if (image.isNull()) {
    PokeballGlyph::paint(painter, rect, tint);
    return;
  }
  // Scales up as well as down: a 40 × 30 image in an 80 × 80 rect becomes 80 × 60, starting 10
  // below the top.
  const QSizeF fitted = QSizeF(image.size()).scaled(rect.size(), Qt::KeepAspectRatio);
  const QRectF target(rect.center().x() - fitted.width() / 2, rect.center().y() - fitted.height() / 2,
                      fitted.width(), fitted.height());
  painter.save();
  // Without smoothing, enlarged pixels keep hard edges.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(target, image);
  painter.restore();
}

void PokemonSprite::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  paint(p, rect(), image_, tint_);
}

void PokemonSprite::showEvent(QShowEvent* event)
{
  QWidget::showEvent(event);
  refreshAfterShow();
}

void PokemonSprite::refreshAfterShow()
{
  // Once shown, look again on the next turn of the event loop; a different image (for example a file that
  // appeared since) replaces the one shown, the same image changes nothing.
  QTimer::singleShot(0, this, [this, url = url_] {
    if (url != url_)
      return;
    const QImage loaded = loadSpriteImage(url_);
    // Copies of one cached image share a `cacheKey`, so an unchanged entry causes no repaint.
    if (loaded.isNull() == image_.isNull() && loaded.cacheKey() == image_.cacheKey())
      return;
    image_ = loaded;
    update();
  });
}

} // namespace ostrel
