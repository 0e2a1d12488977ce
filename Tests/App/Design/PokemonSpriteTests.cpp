#include <gtest/gtest.h>

#include <QImage>
#include <QSet>
#include <QUrl>

#include "DesignTestSupport.h"
#include "OstrelTolv/Design/PokemonSprite.h"

namespace ostrel {
namespace {

QImage checkerboard(int side)
{
  QImage image(side, side, QImage::Format_ARGB32);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x)
      image.setPixelColor(x, y, (x + y) % 2 ? QColor(Qt::black) : QColor(Qt::white));
  return image;
}

TEST(PokemonSprite, WithoutAFileUrlDrawsTheBallAndReadsNothing)
{
  const int before = SpriteCache::shared().count();
  const QColor tintColor(220, 40, 40);
  for (const std::optional<QUrl>& url :
       {std::optional<QUrl>(), std::optional<QUrl>(QUrl("https://example.org/25.png"))}) {
    PokemonSprite sprite(url, tintColor);
    sprite.resize(72, 72);
    EXPECT_TRUE(sprite.image().isNull());
    const QImage grab = sprite.grab().toImage();
    // The upper half is the tint, the lower half light grey, the corners outside the ball empty.
    const QColor upper = grab.pixelColor(36, 16);
    EXPECT_GT(upper.red(), 150);
    EXPECT_LT(upper.green(), 90);
    EXPECT_GT(grab.pixelColor(36, 58).green(), 200);
    EXPECT_EQ(grab.pixelColor(1, 1).alpha(), 0);
  }
  EXPECT_EQ(SpriteCache::shared().count(), before);
}

TEST(PokemonSprite, SpritesOfOnePathShareOneCachedImage)
{
  test::ResourceFolderOverride folder;
  const QString path = folder.filePath(QStringLiteral("shared.png"));
  ASSERT_TRUE(checkerboard(16).save(path));
  PokemonSprite first(QUrl::fromLocalFile(path), Qt::red);
  PokemonSprite second(QUrl::fromLocalFile(path), Qt::red);
  ASSERT_FALSE(first.image().isNull());
  EXPECT_EQ(first.image().cacheKey(), second.image().cacheKey());

  // Changing the URL to none shows the ball at once; changing it back restores the cached picture.
  first.setUrl(std::nullopt);
  EXPECT_TRUE(first.image().isNull());
  first.setUrl(QUrl::fromLocalFile(path));
  EXPECT_EQ(first.image().cacheKey(), second.image().cacheKey());
}

TEST(PokemonSprite, SmallSpritesStayBlockyWhenEnlarged)
{
  test::ResourceFolderOverride folder;
  const QString path = folder.filePath(QStringLiteral("blocky.png"));
  ASSERT_TRUE(checkerboard(16).save(path));
  PokemonSprite sprite(QUrl::fromLocalFile(path), Qt::red);
  sprite.resize(72, 72);
  const QImage grab = sprite.grab().toImage().convertToFormat(QImage::Format_ARGB32);
  // Nearest-neighbour scaling leaves only the source's two colours, in runs of at least four pixels.
  QSet<QRgb> colours;
  int equalNeighbours = 0;
  for (int y = 0; y < grab.height(); ++y)
    for (int x = 0; x < grab.width(); ++x) {
      colours.insert(grab.pixel(x, y));
      if (x + 1 < grab.width() && grab.pixel(x, y) == grab.pixel(x + 1, y))
        ++equalNeighbours;
    }
  EXPECT_EQ(colours, (QSet<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)}));
  EXPECT_GT(equalNeighbours, 72 * 71 * 3 / 4);
}

TEST(PokemonSprite, AspectRatioIsKept)
{
  test::ResourceFolderOverride folder;
  const QString path = folder.filePath(QStringLiteral("wide.png"));
  QImage wide(20, 10, QImage::Format_ARGB32);
  wide.fill(Qt::blue);
  ASSERT_TRUE(wide.save(path));
  PokemonSprite sprite(QUrl::fromLocalFile(path), Qt::red);
  sprite.resize(40, 40);
  const QImage grab = sprite.grab().toImage();
  EXPECT_EQ(grab.pixelColor(20, 20), QColor(Qt::blue));
  EXPECT_EQ(grab.pixelColor(20, 5).alpha(), 0);
  EXPECT_EQ(grab.pixelColor(20, 34).alpha(), 0);
}

TEST(PokemonSprite, MissingOrCorruptFilesAreTriedAgain)
{
  test::ResourceFolderOverride folder;
  const QString path = folder.filePath(QStringLiteral("late.png"));
  const int before = SpriteCache::shared().count();
  PokemonSprite missing(QUrl::fromLocalFile(path), Qt::red);
  EXPECT_TRUE(missing.image().isNull());
  QFile corrupt(path);
  ASSERT_TRUE(corrupt.open(QIODevice::WriteOnly));
  corrupt.write("not a picture");
  corrupt.close();
  EXPECT_TRUE(PokemonSprite(QUrl::fromLocalFile(path), Qt::red).image().isNull());
  EXPECT_EQ(SpriteCache::shared().count(), before);
  ASSERT_TRUE(checkerboard(4).save(path, "PNG"));
  EXPECT_FALSE(PokemonSprite(QUrl::fromLocalFile(path), Qt::red).image().isNull());
}

// A decode started ahead serves the sprite that asks for its file, through the cache like a read of its own;
// one that found no picture leaves nothing behind, so the file is read again once it is there.
TEST(PokemonSprite, ADecodeAheadServesItsFileOnceAndAFailedOneIsTriedAgain)
{
  test::ResourceFolderOverride folder;
  const QString ready = folder.filePath(QStringLiteral("ahead.png"));
  const QString late = folder.filePath(QStringLiteral("ahead-late.png"));
  ASSERT_TRUE(checkerboard(8).save(ready, "PNG"));
  SpriteCache& cache = SpriteCache::shared();
  cache.decodeAhead({QUrl::fromLocalFile(ready), QUrl::fromLocalFile(late), std::nullopt,
                     QUrl(QStringLiteral("https://example.org/25.png"))});

  const PokemonSprite first(QUrl::fromLocalFile(ready), Qt::red);
  ASSERT_FALSE(first.image().isNull());
  EXPECT_EQ(first.image().pixelColor(1, 0), QColor(Qt::black));
  EXPECT_EQ(first.image().cacheKey(), PokemonSprite(QUrl::fromLocalFile(ready), Qt::red).image().cacheKey());
  EXPECT_EQ(cache.takeDecode(ready), nullptr);
  // A cached file is not decoded again.
  cache.decodeAhead({QUrl::fromLocalFile(ready)});
  EXPECT_EQ(cache.takeDecode(ready), nullptr);

  EXPECT_TRUE(PokemonSprite(QUrl::fromLocalFile(late), Qt::red).image().isNull());
  ASSERT_TRUE(checkerboard(4).save(late, "PNG"));
  EXPECT_FALSE(PokemonSprite(QUrl::fromLocalFile(late), Qt::red).image().isNull());
}

TEST(PokeballGlyph, KeepsACircleOfTheShorterSide)
{
  const QImage image = test::renderImage(QSize(120, 60), [](QPainter& p) {
    PokeballGlyph::paint(p, QRectF(0, 0, 120, 60), QColor(40, 40, 220));
  });
  EXPECT_EQ(image.pixelColor(10, 30).alpha(), 0); // outside the centred 60 px circle
  EXPECT_GT(image.pixelColor(60, 15).blue(), 150);
  // The 12 px button stays 12 px: its light fill at the centre, the ball's lower half beyond it.
  EXPECT_GT(image.pixelColor(60, 30).lightness(), 200);
}

} // namespace
} // namespace ostrel
