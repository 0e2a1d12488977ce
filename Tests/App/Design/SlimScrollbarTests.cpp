#include <memory>

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleFactory>

#include "OstrelTolv/Design/SlimScrollbar.h"

namespace ostrel {
namespace {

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
}

} // namespace
} // namespace ostrel
