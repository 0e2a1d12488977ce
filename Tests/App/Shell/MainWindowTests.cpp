#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QElapsedTimer>

#include "App/Shell/ShellTestSupport.h"

namespace {

using ostrel::MainWindow;
using shellfix::Generation;

class MainWindowTest : public shellfix::ShellTest {};

TEST_F(MainWindowTest, TheModifiedMarkAndTheFileFollowTheDocument)
{
  open(Generation::gen3);
  auto& window = app->window();
  auto& document = app->document();
  EXPECT_FALSE(window.isWindowModified());
  EXPECT_EQ(window.windowFilePath(), *document.fileURL());
  ASSERT_TRUE(document.setMoney(4321));
  EXPECT_TRUE(window.isWindowModified());
  document.undo();
  EXPECT_FALSE(window.isWindowModified());
  document.redo();
  EXPECT_TRUE(window.isWindowModified());
  const QString copy = docfix::qpath(world.saves() / "Copy.sav");
  document.write(copy);
  EXPECT_FALSE(window.isWindowModified());
  EXPECT_EQ(window.windowFilePath(), copy);
}

TEST_F(MainWindowTest, TheFrameRoundTripsAndTheFirstLaunchFitsTheScreen)
{
  makeApp();
  app->window().configure(QRect(0, 0, 2560, 1415));
  EXPECT_EQ(app->window().size(), QSize(1560, 980));
  app->window().show();
  drain();
  EXPECT_FALSE(defaults.contains(QStringLiteral("OstrelTolvMainWindow")));
  // A resize by the user is stored shortly after, without closing the window.
  app->window().resize(1300, 800);
  QElapsedTimer waited;
  waited.start();
  while (!defaults.contains(QStringLiteral("OstrelTolvMainWindow")) && waited.elapsed() < 3000)
    drain();
  ASSERT_TRUE(defaults.contains(QStringLiteral("OstrelTolvMainWindow")));
  app->window().setConfirmsClose(false);

  makeApp();
  app->window().configure(QRect(0, 0, 2560, 1415));
  EXPECT_EQ(app->window().size(), QSize(1300, 800)) << "the saved frame wins over the first-launch size";

  // A small screen: neither the minimum nor the window exceeds it.
  quarn::test::TempDir other;
  ostrel::UserDefaults fresh(docfix::qpath(other.path() / "fresh.ini"));
  MainWindow small(app->document(), fresh);
  small.setCentralWidget(new QWidget);
  small.configure(QRect(0, 0, 1024, 600));
  EXPECT_EQ(small.minimumSize(), QSize(1024, 600));
  EXPECT_LE(small.width(), 1024);
  EXPECT_LE(small.height(), 600);
}

// With its menu bar the window still fits a screen of the minimum size: the bar's height comes out of the
// content's share; on a larger screen the content keeps its full minimum under the bar.
TEST_F(MainWindowTest, TheMenuBarFitsInsideTheMinimum)
{
  makeApp();
  MainWindow& window = app->window();
  ASSERT_NE(window.menuWidget(), nullptr);
  const int bar = window.menuWidget()->sizeHint().height();
  window.configure(QRect(0, 0, 1100, 720));
  window.show();
  drain();
  EXPECT_EQ(window.minimumSize(), QSize(1100, 720));
  EXPECT_LE(window.minimumSizeHint().height(), 720);
  EXPECT_LE(window.height(), 720);
  window.configure(QRect(0, 0, 2560, 1415));
  EXPECT_EQ(window.centralWidget()->minimumSize(), QSize(1100, 720));
  EXPECT_EQ(window.minimumSize(), QSize(1100, 720 + bar));
  window.setConfirmsClose(false);
}

TEST_F(MainWindowTest, ClosingWithUnsavedEditsAsksAndCancelKeepsThem)
{
  open(Generation::gen3);
  app->start();
  auto& window = app->window();
  shellfix::AlertRecorder alerts;

  ASSERT_TRUE(app->document().setMoney(77));
  alerts.answer = 1; // Cancel
  EXPECT_FALSE(window.close());
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(app->document().isDirty());
  ASSERT_EQ(alerts.requests.size(), 1u);
  EXPECT_EQ(alerts.requests[0].title, QStringLiteral("Discard unsaved changes?"));
  EXPECT_EQ(alerts.requests[0].body,
            QStringLiteral("\u201CEmerald.sav\u201D has unsaved edits. Quitting will "
                           "discard them. This can't be undone."));
  EXPECT_EQ(alerts.requests[0].buttons,
            (QStringList{QStringLiteral("Discard Changes"), QStringLiteral("Cancel")}));

  // Quit goes through the same question.
  app->menus().action(QStringLiteral("menu.quit"))->trigger();
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(alerts.requests.size(), 2u);

  alerts.answer = 0; // Discard Changes
  EXPECT_TRUE(window.close());
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(alerts.requests.size(), 3u);

  // A clean document closes without a question (opening over the discarded edits asked once more).
  open(Generation::gen2);
  ASSERT_EQ(alerts.requests.size(), 4u);
  app->start();
  EXPECT_TRUE(app->window().close());
  EXPECT_EQ(alerts.requests.size(), 4u);
}

TEST_F(MainWindowTest, OpeningAFileOverUnsavedEditsAsksFirst)
{
  open(Generation::gen3);
  shellfix::AlertRecorder alerts;
  ASSERT_TRUE(app->document().setMoney(5));
  const QString gen4 = writeSave(Generation::gen4);
  alerts.answer = 1;
  app->openFile(gen4);
  EXPECT_EQ(ostrel::kind(app->document().loaded()), ostrel::LoadedSaveKind::gen3);
  EXPECT_TRUE(app->document().isDirty());
  ASSERT_EQ(alerts.requests.size(), 1u);
  EXPECT_EQ(alerts.requests[0].body,
            QStringLiteral("\u201CEmerald.sav\u201D has unsaved edits. Opening another save will discard "
                           "them. This can't be undone."));
  alerts.answer = 0;
  app->openFile(gen4);
  EXPECT_EQ(ostrel::kind(app->document().loaded()), ostrel::LoadedSaveKind::gen4);
  EXPECT_EQ(app->browser().selectedSlot(), std::nullopt);
}

} // namespace
