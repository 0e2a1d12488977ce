#include <gtest/gtest.h>

#include "App/Design/DesignTestSupport.h"
#include "OstrelTolv/PartyBrowser/BrowserCardButton.h"
#include "OstrelTolv/PartyBrowser/BrowserInspectorParts.h"
#include "OstrelTolv/PartyBrowser/ContentBlock.h"
#include "OstrelTolv/PartyBrowser/PartyCards.h"

namespace ostrel {
namespace {

TEST(BrowserChrome, SectionsAndCardButtonsDrawOnThePoolWhatTheirPaintDraws)
{
  test::expectPreparedChromeAsPainted({
      {"inspector section", [] { return new BrowserSection(QStringLiteral("Stats")); }, {320, 200}},
      {"box card", [] { return makeBoxJumpCard(QStringLiteral("test")); }, {260, 70}},
      {"selected box card",
       [] {
         auto* card = makeBoxJumpCard(QStringLiteral("test"));
         card->setSelected(true);
         return card;
       },
       {260, 70}},
  });
}

// The block's hairline is painted only where it can touch a pixel: its mask holds every pixel its drawing
// touches, at any size and rounding, and leaves out the middle of a card large enough to have one.
TEST(BrowserChrome, ContentBlockBorderIsMaskedToItsHairline)
{
  for (const double radius : {0.0, 6.0, 14.0, 22.5})
    for (const QSize size : {QSize(300, 220), QSize(61, 47), QSize(40, 30)}) {
      SCOPED_TRACE(testing::Message() << radius << " " << size.width() << "x" << size.height());
      ContentBlock block(new QWidget, radius, 0.2);
      block.resize(size);
      // A hidden widget hears of its size when it is drawn.
      block.grab();
      QWidget* border = nullptr;
      for (QWidget* child : block.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child != block.content())
          border = child;
      ASSERT_NE(border, nullptr);
      const QRegion ring = border->mask();
      ASSERT_FALSE(ring.isEmpty());
      // A widget's own grab draws all of it, its mask aside.
      const QImage drawn = border->grab().toImage().convertToFormat(QImage::Format_ARGB32);
      ASSERT_EQ(drawn.size(), border->size());
      int outside = 0;
      for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
          if (qAlpha(drawn.pixel(x, y)) != 0 && !ring.contains(QPoint(x, y)))
            ++outside;
      EXPECT_EQ(outside, 0);
      if (size.width() > 2 * radius + 12 && size.height() > 2 * radius + 30) {
        EXPECT_FALSE(ring.contains(QRect(QPoint(), border->size()).center()));
      }
    }
}

} // namespace
} // namespace ostrel
