// A drag from an occupied box tile made with the mouse: press, move past the drag distance, hover the box
// arrow until the next box opens, drop on a tile. Every step goes through the widgets' own event handlers.
#include <memory>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QTest>
#include <QTimer>

#include "App/Document/Gen3DocumentFixture.h"
#include "App/Gen3/StorageGridTestSupport.h"
#include "OstrelTolv/Design/ChromeButton.h"
#include "OstrelTolv/Document/BrowserModel.h"
#include "OstrelTolv/Gen3/BoxSlotModel.h"
#include "OstrelTolv/Gen3/StorageGridView.h"

namespace {

using namespace ostrel;

class BoxDragTest : public g3fix::Gen3DocumentTest {
protected:
  void TearDown() override { grid.reset(); }

  BrowserModel browser;
  std::unique_ptr<StorageGridView> grid;
};

TEST_F(BoxDragTest, AMouseDragFromAnOccupiedTileHoversTheArrowAndDropsInTheNextBox)
{
  open(gridfix::saveWith(g3fix::partyOf(1), {{0, 0, g3fix::makePokemon(g3fix::pikachu, 5, false)}}));
  browser.resetSelection(&save());
  grid = std::make_unique<StorageGridView>(document, browser);
  grid->resize(1000, 800);
  grid->show();
  browser.setSelection(StorageSelection::box(0));
  QApplication::processEvents();
  QListView* view = grid->boxView();
  QWidget* viewport = view->viewport();
  const QPoint from = view->visualRect(grid->boxModel()->index(0)).center();
  const QPoint to = view->visualRect(grid->boxModel()->index(7)).center();
  QAbstractButton* arrow = grid->nextArrow();

  // While the drag's own loop runs, one step every 50 ms: hover the arrow, wait until the box turns (at most
  // 10 s), move onto slot 8 and drop there.
  bool turned = false;
  int step = 0;
  QElapsedTimer hovering;
  QTimer steps;
  QObject::connect(&steps, &QTimer::timeout, [&] {
    switch (step) {
    case 0:
      QTest::mouseMove(arrow, arrow->rect().center());
      hovering.start();
      break;
    case 1:
      QTest::mouseMove(arrow, arrow->rect().center() + QPoint(1, 0));
      break;
    case 2:
      turned = browser.selection() != StorageSelection::box(0);
      if (!turned && hovering.elapsed() < 10000)
        return;
      QTest::mouseMove(viewport, to);
      break;
    case 3:
      QTest::mouseMove(viewport, to + QPoint(1, 1));
      break;
    default:
      QTest::mouseRelease(viewport, Qt::LeftButton, {}, to + QPoint(1, 1));
      steps.stop();
    }
    ++step;
  });
  steps.start(50);

  QTest::mousePress(viewport, Qt::LeftButton, {}, from);
  QTest::mouseMove(viewport, from + QPoint(QApplication::startDragDistance() + 4, 0));
  QElapsedTimer waited;
  waited.start();
  while (steps.isActive() && waited.elapsed() < 20000)
    QTest::qWait(20);
  ASSERT_FALSE(steps.isActive()) << "the drag ended";

  EXPECT_TRUE(turned) << "hovering the arrow turned to the next box";
  EXPECT_EQ(speciesAt(SlotLocation::box(1, 7)), g3fix::pikachu);
  EXPECT_EQ(speciesAt(SlotLocation::box(0, 0)), 0);
  EXPECT_EQ(undoCount(), 1u);
}

TEST_F(BoxDragTest, APressOnAnEmptyTileStartsNoDrag)
{
  open(gridfix::saveWith(g3fix::partyOf(1), {{0, 0, g3fix::makePokemon(g3fix::pikachu, 5, false)}}));
  browser.resetSelection(&save());
  grid = std::make_unique<StorageGridView>(document, browser);
  grid->resize(1000, 800);
  grid->show();
  browser.setSelection(StorageSelection::box(0));
  QApplication::processEvents();
  QListView* view = grid->boxView();
  QWidget* viewport = view->viewport();
  const QPoint from = view->visualRect(grid->boxModel()->index(3)).center();
  const QPoint to = view->visualRect(grid->boxModel()->index(0)).center();
  QTest::mousePress(viewport, Qt::LeftButton, {}, from);
  QTest::mouseMove(viewport, to);
  QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
  EXPECT_EQ(speciesAt(SlotLocation::box(0, 0)), g3fix::pikachu);
  EXPECT_EQ(undoCount(), 0u);
}

} // namespace
