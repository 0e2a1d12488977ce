#include <gtest/gtest.h>

#include <QApplication>

#include "App/Shell/ShellTestSupport.h"
#include "OstrelTolv/ItemTolv/ItemTolvRootView.h"
#include "OstrelTolv/Shell/AppTab.h"
#include "OstrelTolv/Shell/RootView.h"

namespace {

using ostrel::AppTab;
using ostrel::ItemTolvRootView;

class ItemTolvJumpTest : public shellfix::ShellTest {};

// Another feature's "open in Item Tolv" shows the tab and hands it the item, whether the tab is built
// afresh or already on screen.
TEST_F(ItemTolvJumpTest, OpenInItemTolvHandsTheItemToTheTab)
{
  makeApp();
  ostrel::RootView& root = app->rootView();
  root.setTab(AppTab::walkthrough);
  root.openInItemTolv(13);
  QApplication::processEvents();
  EXPECT_EQ(root.tab(), AppTab::itemTolv);
  auto* view = qobject_cast<ItemTolvRootView*>(root.pane());
  ASSERT_NE(view, nullptr);
  const auto shown = [&] { return view->model().selection() == 13 || view->model().jumpTarget() == 13; };
  EXPECT_TRUE(shown()) << "a fresh tab";

  root.openInItemTolv(25);
  QApplication::processEvents();
  ASSERT_EQ(root.pane(), view) << "the tab already shown is kept";
  EXPECT_TRUE(view->model().selection() == 25 || view->model().jumpTarget() == 25) << "the tab on screen";
}

} // namespace
