#include <algorithm>
#include <cstdlib>
#include <functional>

#include <gtest/gtest.h>

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTransform>
#include <QWidget>

#include "OstrelTolv/Design/ChromeCache.h"
#include "OstrelTolv/Design/ChromePainting.h"
#include "OstrelTolv/Design/PoolImage.h"
#include "OstrelTolv/Platform/PoolTask.h"

namespace ostrel {
namespace {

// Chrome with everything a cached frame holds: a clipped soft shadow, a translucent fill and a border.
void paintFrame(QPainter& p, const QRectF& bounds)
{
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF card = bounds.adjusted(9, 7, -9, -11);
  const QPainterPath shape = ChromePaint::roundedRect(card, 13);
  QPainterPath outside;
  outside.addRect(bounds);
  p.save();
  p.setClipPath(outside.subtracted(shape), Qt::IntersectClip);
  ChromePaint::softShadow(p, shape, QColor(0, 0, 0, 90), 6, QPointF(0, 3));
  p.restore();
  p.fillPath(shape, QColor(0, 0, 0, 51));
  ChromePaint::strokeRoundedRectInside(p, card, 13, QColor(200, 160, 90, 180), 1.5);
  p.restore();
}

// An opaque ground with a gradient, so the blend over it is checked too.
QImage ground(QSize size, double dpr)
{
  QImage image(size * dpr, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(dpr);
  QPainter p(&image);
  QLinearGradient g(0, 0, size.width(), size.height());
  g.setColorAt(0, QColor(30, 60, 90));
  g.setColorAt(1, QColor(140, 90, 40));
  p.fillRect(QRectF(QPointF(), QSizeF(size)), g);
  return image;
}

int largestDifference(const QImage& a, const QImage& b)
{
  int worst = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                        std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
    }
  return worst;
}

struct Placement {
  const char* name;
  double dpr;
  QTransform world;
  double opacity;
  QRectF bounds;
  bool cached;
};

TEST(ChromeCache, BlitMatchesDirectPaintingAndRendersOncePerPlacement)
{
  const Placement placements[] = {
      {"whole pixels", 1, QTransform(), 1, {12, 8, 140, 260}, true},
      {"fractional origin", 1, QTransform(), 1, {12.5, 8.25, 140, 260}, true},
      {"translated painter", 1, QTransform::fromTranslate(3.5, 2), 1, {12, 8, 140, 260}, true},
      {"pixel ratio 2", 2, QTransform(), 1, {12, 8, 140, 260}, true},
      {"scaled painter", 1, QTransform::fromScale(1.5, 1.5), 1, {12, 8, 100, 150}, true},
      {"rotated painter", 1, QTransform().rotate(10), 1, {40, 8, 100, 150}, false},
      {"painter opacity", 1, QTransform(), 0.5, {12, 8, 140, 260}, false},
  };
  for (const auto& placement : placements) {
    SCOPED_TRACE(placement.name);
    ChromeCache::clear();
    const auto render = [&](const std::function<void(QPainter&)>& draw) {
      QImage image = ground(QSize(300, 300), placement.dpr);
      QPainter p(&image);
      p.setWorldTransform(placement.world);
      p.setOpacity(placement.opacity);
      draw(p);
      p.end();
      return image;
    };
    const QImage direct = render([&](QPainter& p) { paintFrame(p, placement.bounds); });
    int renders = 0;
    const auto counted = [&](QPainter& p, const QRectF& bounds) {
      ++renders;
      paintFrame(p, bounds);
    };
    const ChromeCache::Key key("test.frame");
    const QImage first = render([&](QPainter& p) { ChromeCache::draw(p, placement.bounds, key, counted); });
    const QImage second = render([&](QPainter& p) { ChromeCache::draw(p, placement.bounds, key, counted); });
    // Layered source-over blending rounds differently from direct blending by at most a step or two.
    EXPECT_LE(largestDifference(direct, first), 2);
    EXPECT_EQ(first, second);
    EXPECT_EQ(renders, placement.cached ? 1 : 2);
  }
}

TEST(ChromeCache, KeysSizesAndPlacementsKeepSeparateEntries)
{
  ChromeCache::clear();
  int renders = 0;
  const auto counted = [&](QPainter& p, const QRectF& bounds) {
    ++renders;
    paintFrame(p, bounds);
  };
  QImage image = ground(QSize(400, 400), 1);
  QPainter p(&image);
  ChromeCache::draw(p, QRectF(0, 0, 100, 200), ChromeCache::Key("a").add(14.0), counted);
  ChromeCache::draw(p, QRectF(150, 20, 100, 200), ChromeCache::Key("a").add(14.0), counted);
  EXPECT_EQ(renders, 1) << "the same size at another whole-pixel place reuses the pixmap";
  ChromeCache::draw(p, QRectF(0, 0, 100, 200), ChromeCache::Key("a").add(16.0), counted);
  ChromeCache::draw(p, QRectF(0, 0, 100, 201), ChromeCache::Key("a").add(14.0), counted);
  ChromeCache::draw(p, QRectF(0, 0.5, 100, 200), ChromeCache::Key("a").add(14.0), counted);
  ChromeCache::draw(p, QRectF(0, 0, 100, 200), ChromeCache::Key("b").add(14.0), counted);
  ChromeCache::draw(p, QRectF(0, 0, 100, 200), ChromeCache::Key("a").add(QColor(Qt::red)), counted);
  ChromeCache::draw(p, QRectF(0, 0, 100, 200), ChromeCache::Key("a").add(QColor(Qt::blue)), counted);
  EXPECT_EQ(renders, 7);
  EXPECT_EQ(ChromeCache::used(), (100 * 200 + 100 * 201 + 100 * 201 + 100 * 200 * 4) * 4);
}

TEST(ChromeCache, StaysWithinItsBoundAndStillDrawsWhatDoesNotFit)
{
  const qint64 previous = ChromeCache::limit();
  ChromeCache::clear();
  ChromeCache::setLimit(100 * 100 * 4 * 3);
  QImage image = ground(QSize(300, 300), 1);
  QPainter p(&image);
  for (int i = 0; i < 8; ++i) {
    ChromeCache::draw(p, QRectF(0, 0, 100, 100), ChromeCache::Key("bounded").add(i), paintFrame);
    EXPECT_LE(ChromeCache::used(), ChromeCache::limit());
  }
  EXPECT_EQ(ChromeCache::used(), 100 * 100 * 4 * 3);

  const QImage before = image.copy();
  ChromeCache::draw(p, QRectF(0, 0, 260, 260), ChromeCache::Key("too large"), paintFrame);
  p.end();
  EXPECT_NE(image, before) << "an entry over the bound is drawn, only not kept";
  EXPECT_LE(ChromeCache::used(), ChromeCache::limit());
  ChromeCache::setLimit(previous);
  ChromeCache::clear();
}

// A pixmap prepared on the pool for the placement a paint will have is the one that paint blits: the same
// pixels as drawing it there, without drawing it again. Another placement draws its own.
TEST(ChromeCache, PreparedPixmapsAreThoseThePaintWouldDraw)
{
  struct Case {
    const char* name;
    double dpr;
    QPointF origin; // the painter's translation, as a widget's position in its window
    QRectF bounds;
    QPointF preparedAt;
    bool taken;
    bool together = false;
  };
  const Case cases[] = {
      {"whole pixels", 1, {30, 20}, {0, 0, 140, 260}, {30, 20}, true},
      {"another whole-pixel place", 1, {30, 20}, {0, 0, 140, 260}, {31, 60}, true},
      {"fractional place", 1, {30.5, 20}, {0, 0, 140, 260}, {30.5, 20}, true},
      {"pixel ratio 2", 2, {30, 20}, {0, 0, 140, 260}, {60, 40}, true},
      {"not the fraction painted at", 1, {30.5, 20}, {0, 0, 140, 260}, {30, 20}, false},
      {"drawn in turn", 1, {30, 20}, {0, 0, 140, 260}, {30, 20}, true, true},
      {"drawn in turn at pixel ratio 2", 2, {30, 20}, {0, 0, 140, 260}, {60, 40}, true, true},
  };
  const ChromeCache::Key key("test.prepared");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChromeCache::clear();
    const auto render = [&](const std::function<void(QPainter&)>& draw) {
      QImage image = ground(QSize(300, 320), c.dpr);
      QPainter p(&image);
      p.translate(c.origin);
      p.setRenderHint(QPainter::Antialiasing);
      draw(p);
      p.end();
      return image;
    };
    int renders = 0;
    const auto counted = [&](QPainter& p, const QRectF& bounds) {
      ++renders;
      paintFrame(p, bounds);
    };
    const QImage drawn = render([&](QPainter& p) { ChromeCache::draw(p, c.bounds, key, counted); });
    ChromeCache::clear();
    QPainter::RenderHints hints;
    render([&](QPainter& p) { hints = p.renderHints(); });
    ChromeCache::prepare(c.bounds, c.preparedAt, c.dpr, hints, key, paintFrame, c.together);
    renders = 0;
    const QImage prepared = render([&](QPainter& p) { ChromeCache::draw(p, c.bounds, key, counted); });
    EXPECT_EQ(prepared, drawn);
    EXPECT_EQ(renders, c.taken ? 0 : 1);
  }
  ChromeCache::clear();
}

// A widget keeps the pixmaps of its last three sizes, so going back to one of them renders nothing; at a
// fourth size the oldest pixmap gives way (its memory draws the new one). Another widget's pixmap of the same
// key stays, and the paint takes the prepared pixmap.
TEST(ChromeCache, AWidgetKeepsItsLastSizesAndTheOldestGivesWay)
{
  ChromeCache::clear();
  QWidget window;
  window.resize(400, 300);
  auto* a = new QWidget(&window);
  a->setGeometry(10, 10, 100, 100);
  auto* b = new QWidget(&window);
  b->setGeometry(200, 10, 80, 80);
  const ChromeCache::Key key("test.resized");
  const QPainter::RenderHints hints = ChromeCache::painterHints(true);
  int renders = 0;
  const auto counted = [&](QPainter& p, const QRectF& bounds) {
    ++renders;
    paintFrame(p, bounds);
  };
  // Paints `widget`'s chrome as its paint would, at its place in the window.
  const auto paint = [&](const QWidget& widget, const QSizeF& size) {
    QImage image = ground(window.size(), 1);
    QPainter p(&image);
    p.setRenderHints(hints);
    p.translate(widget.mapTo(&window, QPoint()));
    ChromeCache::draw(p, QRectF(QPointF(), size), key, counted);
  };
  const auto bytes = [](const QSizeF& size) { return static_cast<qint64>(size.width() * size.height() * 4); };
  // `fourth` fits in the memory drawn for `large`.
  const QSizeF small(100, 100), large(104, 100), third(102, 100), fourth(98, 100), other(80, 80);
  // Nothing is prepared for a hidden window.
  ChromeCache::prepareFor(*a, QRectF(QPointF(), small), hints, key, paintFrame);
  PoolTask::waitForAll();
  paint(*a, small);
  EXPECT_EQ(renders, 1);
  ChromeCache::clear();
  renders = 0;
  window.show();
  ChromeCache::prepareFor(*a, QRectF(QPointF(), small), hints, key, paintFrame);
  ChromeCache::prepareFor(*b, QRectF(QPointF(), other), hints, key, paintFrame);
  paint(*a, small);
  paint(*b, other);
  EXPECT_EQ(ChromeCache::used(), bytes(small) + bytes(other));
  ChromeCache::prepareFor(*a, QRectF(QPointF(), large), hints, key, paintFrame);
  paint(*a, large);
  EXPECT_EQ(ChromeCache::used(), bytes(small) + bytes(large) + bytes(other));
  // Back to the size before: it is kept, and so is a third size.
  const qint64 made = ImageMemory::made();
  ChromeCache::prepareFor(*a, QRectF(QPointF(), small), hints, key, paintFrame);
  paint(*a, small);
  EXPECT_EQ(ImageMemory::made(), made);
  ChromeCache::prepareFor(*a, QRectF(QPointF(), third), hints, key, paintFrame);
  paint(*a, third);
  EXPECT_EQ(ChromeCache::used(), bytes(small) + bytes(large) + bytes(third) + bytes(other));
  // A fourth size takes the place, and the memory, of the size asked for least lately (`large`).
  const qint64 madeForThree = ImageMemory::made();
  ChromeCache::prepareFor(*a, QRectF(QPointF(), fourth), hints, key, paintFrame);
  EXPECT_EQ(ChromeCache::used(), bytes(small) + bytes(third) + bytes(other));
  paint(*a, fourth);
  EXPECT_EQ(ImageMemory::made(), madeForThree) << "the new size is drawn in the oldest size's memory";
  paint(*b, other);
  EXPECT_EQ(renders, 0);
  EXPECT_EQ(ChromeCache::used(), bytes(small) + bytes(third) + bytes(fourth) + bytes(other));
  // Asking again for the size it has keeps it.
  ChromeCache::prepareFor(*a, QRectF(QPointF(), fourth), hints, key, paintFrame);
  EXPECT_EQ(ChromeCache::used(), bytes(small) + bytes(third) + bytes(fourth) + bytes(other));
  ChromeCache::clear();
}

// Cards of one size share a pixmap: it stays while another widget that asked for it is there, whatever sizes
// one of them moves through, and gives way once the last of them has moved on or gone.
TEST(ChromeCache, APixmapSharedByWidgetsStaysUntilTheLastMovesOn)
{
  ChromeCache::clear();
  QWidget window;
  window.resize(400, 300);
  auto* a = new QWidget(&window);
  auto* b = new QWidget(&window);
  auto* c = new QWidget(&window);
  window.show();
  const ChromeCache::Key key("test.shared");
  const QPainter::RenderHints hints = ChromeCache::painterHints(true);
  const auto bytes = [](const QSizeF& size) { return static_cast<qint64>(size.width() * size.height() * 4); };
  const auto ask = [&](QWidget* widget, const QSizeF& size) {
    ChromeCache::prepareFor(*widget, QRectF(QPointF(), size), hints, key, paintFrame);
    PoolTask::waitForAll();
    QImage image = ground(window.size(), 1);
    QPainter p(&image);
    p.setRenderHints(hints);
    ChromeCache::draw(p, QRectF(QPointF(), size), key, paintFrame);
  };
  const QSizeF card(60, 80), others[] = {{62, 80}, {64, 80}, {66, 80}};
  const qint64 othersBytes = bytes(others[0]) + bytes(others[1]) + bytes(others[2]);
  ask(a, card);
  ask(b, card);
  for (const QSizeF& size : others)
    ask(a, size);
  EXPECT_EQ(ChromeCache::used(), bytes(card) + othersBytes) << "b still shows the card";
  ask(c, card);
  delete b;
  for (const QSizeF& size : others)
    ask(c, size);
  EXPECT_EQ(ChromeCache::used(), othersBytes) << "nothing that is left shows the card";
  ChromeCache::clear();
}

// The cache belongs to the GUI thread: a painting task that draws through it paints directly, every time,
// and leaves the cache as it was.
TEST(ChromeCache, OffTheGuiThreadDrawsDirectly)
{
  ChromeCache::clear();
  const ChromeCache::Key key("test.offThread");
  const QRectF bounds(0, 0, 140, 260);
  const auto drawOnce = [&](const std::function<void(QPainter&, const QRectF&)>& paint) {
    QImage image = ground(QSize(200, 300), 1);
    QPainter p(&image);
    p.translate(30, 20);
    p.setRenderHint(QPainter::Antialiasing);
    ChromeCache::draw(p, bounds, key, paint);
    p.end();
    return image;
  };
  int renders = 0;
  const auto counted = [&](QPainter& p, const QRectF& r) {
    ++renders;
    paintFrame(p, r);
  };
  QImage first;
  QImage second;
  PoolSignal done;
  PoolTask::startPainting([&] {
    first = drawOnce(counted);
    second = drawOnce(counted);
    done.release();
  });
  done.acquire();
  EXPECT_EQ(renders, 2);
  EXPECT_EQ(ChromeCache::used(), 0);
  EXPECT_EQ(first, second);
  // What the GUI thread blits from its cache is what the task painted directly, up to the rounding of
  // layered blending.
  EXPECT_LE(largestDifference(drawOnce(counted), first), 2);
  EXPECT_EQ(renders, 3);
  EXPECT_GT(ChromeCache::used(), 0);
  ChromeCache::clear();
}

TEST(ChromeCache, BlitKeepsToThePaintersClip)
{
  ChromeCache::clear();
  QImage image = ground(QSize(200, 200), 1);
  const QImage before = image.copy();
  QPainter p(&image);
  p.setClipRect(QRect(0, 0, 200, 60));
  ChromeCache::draw(p, QRectF(10, 10, 150, 150), ChromeCache::Key("clipped"), paintFrame);
  p.end();
  EXPECT_EQ(image.copy(0, 60, 200, 140), before.copy(0, 60, 200, 140));
  EXPECT_NE(image.copy(0, 0, 200, 60), before.copy(0, 0, 200, 60));
}

} // namespace
} // namespace ostrel
