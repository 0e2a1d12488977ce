#include <memory>

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleFactory>

#include "OstrelTolv/Design/ChromePainting.h"
#include "OstrelTolv/Design/SlimScrollbar.h"

namespace ostrel {
namespace {

// A tall knob filled in bands of whole device rows, each from the stretch of the pill that reaches it (a
// plain rectangle between the rounded ends), has the pixels of one fill, at any place; under a scale it is
// filled once.
TEST(SlimScrollbar, KnobFilledInBandsIsTheKnobFilledOnce)
{
  struct Case {
    const char* name;
    QRectF pill;
    QPointF origin;
    double dpr;
  };
  const Case cases[] = {
      {"whole pixels", {10, 7, 5, 300}, {3, 4}, 1},
      {"fractional pill", {10.4, 7.3, 4.6, 287.5}, {3, 4}, 1},
      {"fractional place", {10.4, 7.3, 3, 280.2}, {3.5, 4.25}, 1},
      {"last band a row", {10.4, 7.3, 4.6, 72.9}, {3, 4}, 1},
      {"short knob", {10, 7, 5, 20}, {0, 0}, 1},
      {"pixel ratio 2", {10.4, 7.3, 4.6, 287.5}, {3, 4}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto render = [&](bool banded) {
      QImage image(QSize(40, 320) * c.dpr, QImage::Format_ARGB32_Premultiplied);
      image.setDevicePixelRatio(c.dpr);
      image.fill(QColor(20, 24, 28));
      QPainter p(&image);
      p.translate(c.origin);
      p.setRenderHint(QPainter::Antialiasing);
      p.setPen(Qt::NoPen);
      p.setBrush(QColor::fromRgbF(0.52f, 0.42f, 0.28f, 0.6f));
      const qreal radius = std::min(c.pill.width(), c.pill.height()) / 2;
      if (banded)
        SlimBronzeScrollStyle::fillPill(p, c.pill);
      else
        p.drawRoundedRect(c.pill, radius, radius);
      p.end();
      return image;
    };
    EXPECT_EQ(render(true), render(false));
  }
}

TEST(SlimScrollbar, ExtentIsHalfOfFusion)
{
  const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
  const int full = fusion->pixelMetric(QStyle::PM_ScrollBarExtent);
  EXPECT_EQ(SlimBronzeScrollStyle::shared()->pixelMetric(QStyle::PM_ScrollBarExtent), full / 2);

  QScrollArea area;
  slimBronzeScrollbar(&area);
  EXPECT_EQ(area.verticalScrollBar()->sizeHint().width(), full / 2);
  EXPECT_EQ(area.horizontalScrollBar()->sizeHint().height(), full / 2);
  EXPECT_EQ(area.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  // Applying it twice keeps the same configuration.
  slimBronzeScrollbar(&area);
  EXPECT_EQ(area.verticalScrollBar()->style(), SlimBronzeScrollStyle::shared());
}

TEST(SlimScrollbar, HorizontalStripHasNoVerticalBar)
{
  QScrollArea area;
  auto* content = new QLabel(QStringLiteral("wide content"));
  content->setFixedSize(2000, 2000);
  area.setWidget(content);
  area.resize(300, 100);
  slimBronzeScrollbarHorizontal(&area);
  area.show();
  QApplication::processEvents();
  EXPECT_FALSE(area.verticalScrollBar()->isVisible());
  EXPECT_TRUE(area.horizontalScrollBar()->isVisible());
  EXPECT_EQ(area.horizontalScrollBar()->style(), SlimBronzeScrollStyle::shared());

  // While the content fits, the horizontal bar hides.
  content->setFixedSize(100, 50);
  QApplication::processEvents();
  EXPECT_FALSE(area.horizontalScrollBar()->isVisible());
}

TEST(SlimScrollbar, KnobPillShape)
{
  EXPECT_TRUE(SlimBronzeScrollStyle::knobPill(QRectF(0, 0, 1, 40)).isEmpty());
  EXPECT_TRUE(SlimBronzeScrollStyle::knobPill(QRectF(0, 0, 40, 1)).isEmpty());
  // A square knob is a horizontal pill.
  EXPECT_EQ(SlimBronzeScrollStyle::knobPill(QRectF(0, 0, 10, 10)), QRectF(1, 2, 8, 6));
  // A narrow vertical knob keeps a thickness of at least 3.
  EXPECT_EQ(SlimBronzeScrollStyle::knobPill(QRectF(0, 0, 4, 30)), QRectF(0.5, 1, 3, 28));
  // The stretch for a band: cut a width and a row beyond it; a horizontal pill stays whole.
  EXPECT_EQ(SlimBronzeScrollStyle::pillReaching(QRectF(0, 0, 4, 300), QRectF(-1, 100, 6, 24)),
            QRectF(0, 95, 4, 34));
  EXPECT_EQ(SlimBronzeScrollStyle::pillReaching(QRectF(0, 0, 300, 4), QRectF(-1, 0, 302, 4)),
            QRectF(0, 0, 300, 4));
}

} // namespace
} // namespace ostrel
