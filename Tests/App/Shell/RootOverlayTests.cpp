// The root view's alert, "Saved" toast, dropped saves and sheets.
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QUrl>

#include "FakeUpdateBackend.h"
#include "OstrelTolv/Design/AccessibilityPrefs.h"
#include "OstrelTolv/Design/Motion.h"
#include "OstrelTolv/Document/BrowserModel.h"
#include "OstrelTolv/Shell/ChangelogView.h"
#include "OstrelTolv/Shell/SettingsView.h"
#include "OstrelTolv/Shell/UpdateSheet.h"
#include "ShellTestSupport.h"

namespace {

using ostrel::RootView;
using shellfix::Generation;

void wait(int milliseconds)
{
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

QList<QUrl> urls(const QStringList& paths)
{
  QList<QUrl> result;
  for (const QString& path : paths)
    result.append(QUrl::fromLocalFile(path));
  return result;
}

class RootOverlayTest : public shellfix::ShellTest {
protected:
  RootView& root() { return app->rootView(); }
  void showWindow()
  {
    app->window().resize(1200, 800);
    app->window().show();
    drain();
  }
  shellfix::AlertRecorder alerts;
};

TEST(RootViewDrops, TheFirstSaveByExtensionIsTaken)
{
  struct Case {
    QStringList paths;
    std::optional<QString> expected;
  };
  const std::vector<Case> cases{
      {{"/d/a.txt", "/d/B.SAV", "/d/c.sav"}, "/d/B.SAV"},
      {{"/d/one.pk3"}, std::nullopt},
      {{"/d/x.srm", "/d/y.sav"}, "/d/x.srm"},
      {{"/d/emerald.Sa1"}, "/d/emerald.Sa1"},
      {{"/d/platinum.dsv"}, "/d/platinum.dsv"},
      {{"/d/sav", "/d/.txt"}, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto taken = RootView::firstDroppedSave(urls(c.paths));
    EXPECT_EQ(taken ? std::optional<QString>(taken->toLocalFile()) : std::nullopt, c.expected)
        << c.paths.join(' ').toStdString();
  }
  EXPECT_FALSE(RootView::firstDroppedSave({QUrl("https://example.org/a.sav")}));
}

TEST_F(RootOverlayTest, ADroppedSaveOpensAfterTheQuestionAndCancelOpensNothing)
{
  makeApp();
  const QString gen3 = writeSave(Generation::gen3);
  const QString gen4 = writeSave(Generation::gen4);
  EXPECT_FALSE(root().openDroppedSave(urls({gen3 + ".pk3"})));
  EXPECT_TRUE(root().openDroppedSave(urls({"/nowhere/a.txt", gen3, gen4})));
  EXPECT_EQ(ostrel::kind(app->document().loaded()), ostrel::LoadedSaveKind::gen3);
  EXPECT_TRUE(alerts.requests.empty());

  ASSERT_TRUE(app->document().setMoney(77));
  app->document().setErrorMessage(QStringLiteral("earlier failure"));
  alerts.answer = 1; // Cancel
  EXPECT_TRUE(root().openDroppedSave(urls({gen4})));
  EXPECT_EQ(alerts.requests.size(), 1u);
  EXPECT_EQ(ostrel::kind(app->document().loaded()), ostrel::LoadedSaveKind::gen3);
  EXPECT_EQ(app->document().errorMessage(), QStringLiteral("earlier failure"));
}

TEST_F(RootOverlayTest, AnErrorTextShowsTheAlertAndOKClearsIt)
{
  makeApp();
  showWindow();
  app->document().setErrorMessage(QStringLiteral("Couldn't save \u201Cx.sav\u201D: disk full"));
  drain();
  ASSERT_EQ(alerts.requests.size(), 1u);
  EXPECT_EQ(alerts.requests[0].title, "Couldn\u2019t Open Save");
  EXPECT_EQ(alerts.requests[0].body, "Couldn't save \u201Cx.sav\u201D: disk full");
  EXPECT_EQ(alerts.requests[0].buttons, QStringList{"OK"});
  EXPECT_FALSE(app->document().errorMessage());
  // The next failure shows it again.
  app->document().setErrorMessage(QStringLiteral("again"));
  drain();
  EXPECT_EQ(alerts.requests.size(), 2u);
  EXPECT_FALSE(app->document().errorMessage());
}

TEST_F(RootOverlayTest, TheToastStaysUntilTheTimeAfterTheLastConfirmation)
{
  makeApp();
  showWindow();
  open(Generation::gen3);
  QWidget* toast = root().savedToast();
  ASSERT_NE(toast, nullptr);
  EXPECT_TRUE(toast->isHidden()) << "an open confirms nothing";
  EXPECT_TRUE(toast->testAttribute(Qt::WA_TransparentForMouseEvents));

  const QString path = *app->document().fileURL();
  QElapsedTimer clock;
  app->document().write(path);
  clock.start();
  EXPECT_TRUE(toast->isVisible());
  EXPECT_NEAR(toast->geometry().center().x(), root().width() / 2, 1);
  wait(1000);
  app->document().write(path);
  const qint64 second = clock.elapsed();
  wait(1200);
  EXPECT_TRUE(toast->isVisible()) << "1.2 s after the second save";
  wait(static_cast<int>(second + RootView::savedToastMilliseconds + 250 - clock.elapsed()));
  EXPECT_FALSE(toast->isVisible());
}

TEST_F(RootOverlayTest, TheToastMovesInAndOutFromTheTopUnlessMotionIsReduced)
{
  makeApp();
  showWindow();
  open(Generation::gen3);
  QWidget* toast = root().savedToast();
  const QString path = *app->document().fileURL();
  for (const bool reduce : {false, true}) {
    SCOPED_TRACE(reduce ? "reduce motion" : "motion");
    ostrel::AccessibilityPrefs::shared().setReduceMotion(reduce);
    app->document().write(path);
    ASSERT_TRUE(toast->isVisible());
    auto* effect = dynamic_cast<ostrel::MotionEffect*>(toast->graphicsEffect());
    EXPECT_EQ(effect != nullptr, !reduce) << "the way in plays on the toast itself";
    if (effect) {
      EXPECT_LT(effect->look().opacity, 1.0);
      EXPECT_LE(effect->look().offset.y(), 0.0);
    }
    wait(RootView::savedToastMilliseconds + 100);
    EXPECT_FALSE(toast->isVisible());
    EXPECT_EQ(root().findChildren<ostrel::MotionGhost*>().size(), reduce ? 0u : 1u)
        << "the way out plays on a picture of it";
    wait(400);
    EXPECT_TRUE(root().findChildren<ostrel::MotionGhost*>().empty());
  }
  ostrel::AccessibilityPrefs::shared().setReduceMotion(false);
}

TEST_F(RootOverlayTest, SheetsFollowTheirFlagsAndTheirCloseControls)
{
  makeApp();
  showWindow();
  app->browser().setSettingsPresented(true);
  drain();
  QDialog* settings = root().sheet("settings");
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->size(), ostrel::SettingsView::sheetSize);
  auto* close = settings->findChild<QAbstractButton*>("modalHeader.close");
  ASSERT_NE(close, nullptr);
  close->click();
  drain();
  EXPECT_FALSE(app->browser().settingsPresented());
  EXPECT_EQ(root().sheet("settings"), nullptr);

  // What's New through the header's tile; its footer's Close.
  find<QAbstractButton>("header.act-info")->click();
  drain();
  QDialog* whatsNew = root().sheet("whatsNew");
  ASSERT_NE(whatsNew, nullptr);
  EXPECT_EQ(whatsNew->size(), ostrel::ChangelogView::sheetSize);
  whatsNew->findChild<QAbstractButton*>("whatsNew.close")->click();
  drain();
  EXPECT_FALSE(root().presentation().showWhatsNew);

  // A reference sheet clears its initial selection when dismissed.
  root().openTolvGuide(QStringLiteral("breeding-basics"));
  drain();
  QDialog* guides = root().sheet("tolvGuides");
  ASSERT_NE(guides, nullptr);
  EXPECT_EQ(guides->size(), QSize(920, 640));
  guides->findChild<QAbstractButton*>("referenceSheet.close")->click();
  drain();
  EXPECT_FALSE(root().presentation().showTolvGuides);
  EXPECT_FALSE(root().presentation().guidesInitialGuideID);

  // The update sheet opens with the manager's flag, and its close dismisses through the manager.
  updates.checkManually();
  drain();
  QDialog* update = root().sheet("update.sheet");
  ASSERT_NE(update, nullptr);
  EXPECT_EQ(update->size(), ostrel::UpdateSheet::sheetSize);
  update->findChild<QAbstractButton*>("update.close")->click();
  drain();
  EXPECT_FALSE(updates.showSheet());
  EXPECT_EQ(root().sheet("update.sheet"), nullptr);
  EXPECT_EQ(updates.phase().kind, ostrel::UpdatePhase::Kind::idle);
}

TEST_F(RootOverlayTest, TheCompareTileOpensTheCompareSheetOnTheDozoduzTab)
{
  makeApp();
  showWindow();
  root().setTab(ostrel::AppTab::dozoduz);
  drain();
  auto* tile = find<QAbstractButton>("header.act-compare");
  ASSERT_NE(tile, nullptr);
  tile->click();
  drain();
  QDialog* sheet = root().sheet("tolvCompare");
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->size(), QSize(1080, 720));
  EXPECT_NE(sheet->findChild<QWidget*>("tolvCompare"), nullptr);
  sheet->findChild<QAbstractButton*>("referenceSheet.close")->click();
  drain();
  EXPECT_FALSE(root().presentation().showTolvCompare);
  EXPECT_EQ(root().sheet("tolvCompare"), nullptr);
}

TEST_F(RootOverlayTest, InstallingWithUnsavedEditsAsksFirstAndCancelKeepsTheUpdateReady)
{
  auto owned = std::make_unique<shellfix::FakeUpdateBackend>();
  auto* backend = owned.get();
  ostrel::UpdateManager manager(defaults, std::move(owned));
  app = std::make_unique<ostrel::OstrelTolvApp>(QStringList{"OstrelTolv"}, defaults, manager);
  app->openFile(writeSave(Generation::gen3));
  ASSERT_TRUE(app->document().setMoney(99));
  manager.checkManually();
  backend->answerFeed("2.0");
  backend->answerDownload();
  ASSERT_EQ(manager.phase().kind, ostrel::UpdatePhase::Kind::ready);

  alerts.answer = 1; // Cancel
  manager.installUpdate();
  ASSERT_EQ(alerts.requests.size(), 1u);
  EXPECT_EQ(alerts.requests[0].body,
            "\u201CEmerald.sav\u201D has unsaved edits. Quitting will discard them. This "
            "can't be undone.");
  EXPECT_EQ(manager.phase().kind, ostrel::UpdatePhase::Kind::ready);
  EXPECT_EQ(backend->installs, 0);
  EXPECT_TRUE(app->document().isDirty());
  app.reset();
}

} // namespace
