#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include "DesignTestSupport.h"
#include "OstrelTolv/Design/Art.h"

namespace ostrel {
namespace {

QImage tileImage(const QString& name, SymbolName fallback = "questionmark"_sym, int size = 64)
{
  BronzeIconTile tile(name, size, fallback);
  return tile.grab().toImage();
}

void writePng(const QString& path, const QColor& color, QSize size = QSize(8, 8))
{
  QDir().mkpath(QFileInfo(path).absolutePath());
  QImage image(size, QImage::Format_ARGB32);
  image.fill(color);
  ASSERT_TRUE(image.save(path));
}

TEST(Art, EveryTileDrawsAGlyphWithoutAnyResource)
{
  test::ResourceFolderOverride empty;
  for (const char* name : {"nav-workbench", "nav-dozoduz", "nav-walkthrough", "nav-itemtolv", "nav-records",
                           "act-settings", "nav-box"}) {
    SCOPED_TRACE(name);
    const QImage image = tileImage(QString::fromLatin1(name), "gearshape.fill"_sym);
    ASSERT_EQ(image.size(), QSize(64, 64));
    EXPECT_GT(test::brightPixels(image, test::centre(image)), 20) << "the tile is blank";
  }
}

TEST(Art, DrawnNavigationTilesIgnoreShippedArtwork)
{
  test::ResourceFolderOverride folder;
  const QImage without = tileImage(QStringLiteral("nav-records"));
  writePng(folder.filePath(QStringLiteral("Art/nav-records.png")), Qt::red);
  ASSERT_FALSE(Art::image(QStringLiteral("nav-records"), QStringLiteral("Art")).isNull());
  EXPECT_EQ(tileImage(QStringLiteral("nav-records")), without);
}

TEST(Art, OtherNamesUseArtworkThenTheirSymbol)
{
  test::ResourceFolderOverride folder;
  // Without artwork: the tile surface and the fallback symbol.
  const QImage fallback = tileImage(QStringLiteral("art-test-unknown"));
  EXPECT_GT(test::brightPixels(fallback, test::centre(fallback)), 20);
  // With artwork: the picture, scaled to fit.
  writePng(folder.filePath(QStringLiteral("Art/art-test-shipped.png")), Qt::green);
  const QImage shipped = tileImage(QStringLiteral("art-test-shipped"));
  EXPECT_EQ(shipped.pixelColor(32, 32), QColor(Qt::green));
}

TEST(Art, LookupCachesImagesButNotAbsence)
{
  test::ResourceFolderOverride folder;
  const QString name = QStringLiteral("art-test-late");
  EXPECT_TRUE(Art::image(name, QStringLiteral("Art")).isNull());
  writePng(folder.filePath(QStringLiteral("Art/art-test-late.png")), Qt::blue);
  const QImage found = Art::image(name, QStringLiteral("Art"));
  ASSERT_FALSE(found.isNull());
  // One decode per key: the next lookup is the same image, and another folder is another key.
  EXPECT_EQ(Art::image(name, QStringLiteral("Art")).cacheKey(), found.cacheKey());
  EXPECT_TRUE(Art::image(name, QStringLiteral("Art/Types")).isNull());
  // A corrupt file gives nothing.
  QFile corrupt(folder.filePath(QStringLiteral("Art/art-test-corrupt.png")));
  ASSERT_TRUE(corrupt.open(QIODevice::WriteOnly));
  corrupt.write("not a picture");
  corrupt.close();
  EXPECT_TRUE(Art::image(QStringLiteral("art-test-corrupt"), QStringLiteral("Art")).isNull());

  // ArtImage draws nothing without its file.
  ArtImage missing(QStringLiteral("art-test-missing"), QStringLiteral("Art"));
  missing.resize(16, 16);
  EXPECT_EQ(test::brightPixels(missing.grab().toImage(), QRect(0, 0, 16, 16)), 0);
}

// Pictures decoded ahead on the pool are the pictures a lookup reads, kept as the lookup keeps them; a file
// that does not decode is looked for again, as without decoding ahead.
TEST(Art, DecodedAheadIsWhatTheLookupReads)
{
  test::ResourceFolderOverride folder;
  writePng(folder.filePath(QStringLiteral("Art/art-ahead-red.png")), Qt::red, QSize(6, 4));
  QFile corrupt(folder.filePath(QStringLiteral("Art/art-ahead-corrupt.png")));
  ASSERT_TRUE(corrupt.open(QIODevice::WriteOnly));
  corrupt.write("not a picture");
  corrupt.close();
  Art::decodeAhead({QStringLiteral("art-ahead-red"), QStringLiteral("art-ahead-corrupt"),
                    QStringLiteral("art-ahead-missing")},
                   QStringLiteral("Art"));
  const QImage red = Art::image(QStringLiteral("art-ahead-red"), QStringLiteral("Art"));
  ASSERT_EQ(red.size(), QSize(6, 4));
  EXPECT_EQ(red.pixelColor(2, 2), QColor(Qt::red));
  EXPECT_EQ(Art::image(QStringLiteral("art-ahead-red"), QStringLiteral("Art")).cacheKey(), red.cacheKey());
  EXPECT_TRUE(Art::image(QStringLiteral("art-ahead-corrupt"), QStringLiteral("Art")).isNull());
  writePng(folder.filePath(QStringLiteral("Art/art-ahead-corrupt.png")), Qt::green);
  EXPECT_FALSE(Art::image(QStringLiteral("art-ahead-corrupt"), QStringLiteral("Art")).isNull());
  EXPECT_TRUE(Art::image(QStringLiteral("art-ahead-missing"), QStringLiteral("Art")).isNull());
}

TEST(Art, GlyphStrokeWidthHasAFloor)
{
  EXPECT_DOUBLE_EQ(navGlyphLineWidth(10), 0.85);
  EXPECT_DOUBLE_EQ(navGlyphLineWidth(100), 2.7);
  const QRectF box(0, 0, 100, 100);
  EXPECT_TRUE(box.contains(recordsTrophyGlyph(box).boundingRect()));
  EXPECT_TRUE(box.contains(itemTolvStoreGlyph(box).boundingRect()));
  EXPECT_EQ(dozoduzBallGlyph(box).boundingRect(), QRectF(16, 16, 68, 68));
}

} // namespace
} // namespace ostrel
