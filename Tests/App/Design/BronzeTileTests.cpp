#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "OstrelTolv/Design/AdaptiveGridLayout.h"
#include "OstrelTolv/Design/BronzeTile.h"

namespace {

TEST(AdaptiveGrid, ColumnsFollowWidthMinimumAndSpacing)
{
  struct Case {
    int width, minimum, spacing, columns;
  };
  const Case cases[] = {
      {0, 100, 10, 1},   {99, 100, 10, 1},  {100, 100, 10, 1}, {209, 100, 10, 1}, {210, 100, 10, 2},
      {320, 100, 10, 3}, {319, 100, 10, 2}, {300, 100, 0, 3},  {640, 150, 12, 4}, {-20, 50, 5, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ostrel::adaptiveGridColumns(c.width, c.minimum, c.spacing), c.columns)
        << c.width << " / " << c.minimum << " / " << c.spacing;
}

TEST(AdaptiveGrid, TheExtraWidthIsSharedAndRowsWrap)
{
  QWidget holder;
  auto* grid = new ostrel::AdaptiveGridLayout(100, 10, 4, &holder);
  grid->setContentsMargins(0, 0, 0, 0);
  std::vector<QWidget*> cells;
  for (int i = 0; i < 5; ++i) {
    auto* cell = new QWidget(&holder);
    cell->setMinimumHeight(20);
    cell->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    grid->addWidget(cell);
    cells.push_back(cell);
  }
  grid->setGeometry(QRect(0, 0, 330, 200)); // three columns of 103
  EXPECT_EQ(cells[0]->geometry().width(), 103);
  EXPECT_EQ(cells[1]->geometry().x(), 113);
  EXPECT_EQ(cells[3]->geometry().topLeft(), QPoint(0, 24));
  EXPECT_EQ(grid->heightForWidth(330), 44);
  EXPECT_EQ(grid->heightForWidth(100), 5 * 20 + 4 * 4);
}

// Where the tile paints anything, on a clear image with the tile 10 px in from every side.
QImage renderedTile(bool selected)
{
  QImage image(120, 60, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  ostrel::paintBronzeTile(painter, QRectF(10, 10, 100, 40), selected, 10);
  return image;
}

TEST(BronzeTile, TheBorderLiesInsideTheFrameInBothStates)
{
  for (const bool selected : {false, true}) {
    const QImage image = renderedTile(selected);
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (x < 10 || x >= 110 || y < 10 || y >= 50) {
          ASSERT_EQ(qAlpha(image.pixel(x, y)), 0)
              << "outside at " << x << "," << y << " selected " << selected;
        }
    // The edge pixels at mid-height carry the border, which is brighter than the fill next to it.
    const QRgb edge = image.pixel(10, 30);
    const QRgb inner = image.pixel(14, 30);
    EXPECT_GT(qAlpha(edge), 0);
    EXPECT_GT(qGray(edge), qGray(inner)) << "selected " << selected;
  }
}

TEST(BronzeTile, TogglingSelectionKeepsTheSizeOfTheDecoratedView)
{
  ostrel::BronzeTile tile(false, 10);
  auto* column = new QVBoxLayout(&tile);
  column->setContentsMargins(10, 10, 10, 10);
  column->addWidget(new QLabel(QStringLiteral("Youngster Calvin")));
  tile.adjustSize();
  const QSize before = tile.size();
  tile.setSelected(true);
  tile.adjustSize();
  EXPECT_TRUE(tile.isSelected());
  EXPECT_EQ(tile.size(), before);
  EXPECT_NE(renderedTile(true).pixel(60, 30), renderedTile(false).pixel(60, 30)) << "the fill changes";
}

} // namespace
