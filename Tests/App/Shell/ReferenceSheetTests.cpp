#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>

#include "App/Shell/ShellTestSupport.h"
#include "OstrelTolv/Design/ChromeButton.h"
#include "OstrelTolv/Design/GuideLinks.h"
#include "OstrelTolv/ReferenceBrowsers/DozoduzTrainersView.h"

Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text, bool autorep, ushort count);

namespace {

using ostrel::AppTab;
using ostrel::ReferenceSheet;

class ReferenceSheetTest : public shellfix::ShellTest {
protected:
  ReferenceSheet* sheet() const { return app->window().findChild<ReferenceSheet*>(); }

  static void pressEscape(QWidget* target)
  {
    target->activateWindow();
    QApplication::processEvents();
    if (qt_sendShortcutOverrideEvent(target, 0, Qt::Key_Escape, Qt::NoModifier, QString(), false, 1))
      return;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
  }
};

TEST_F(ReferenceSheetTest, TheTrainerSheetOpensOnItsTrainerAndEitherDismissalForgetsIt)
{
  makeApp();
  app->rootView().setTab(AppTab::walkthrough);
  for (const bool escape : {false, true}) {
    app->rootView().openTrainer(42);
    ReferenceSheet* shown = sheet();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->size(), QSize(920, 640));
    auto* view = shown->findChild<ostrel::DozoduzTrainersView*>();
    ASSERT_NE(view, nullptr);
    EXPECT_NE(view->findChild<QWidget*>(QStringLiteral("trainers.unavailableState")), nullptr)
        << "the test encyclopedia has no store";
    if (escape)
      pressEscape(shown);
    else
      shown->findChild<QAbstractButton*>(QStringLiteral("referenceSheet.close"))->click();
    QApplication::processEvents();
    EXPECT_FALSE(app->rootView().presentation().showTolvTrainers) << escape;
    EXPECT_EQ(app->rootView().presentation().trainersInitialID, std::nullopt) << escape;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(sheet(), nullptr) << escape;
  }
}

} // namespace
