#include <memory>

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

#include "App/Document/Gen3DocumentFixture.h"
#include "OstrelTolv/Design/ChromeButton.h"
#include "OstrelTolv/Gen3/BrowserView.h"
#include "OstrelTolv/Gen3/CreationSheet.h"
#include "OstrelTolv/Platform/UserDefaults.h"

using namespace ostrel;
using namespace g3fix;

namespace {

class CreationSheetTest : public Gen3DocumentTest {
protected:
  void SetUp() override
  {
    Gen3DocumentTest::SetUp();
    defaults = std::make_unique<UserDefaults>(QString::fromStdString((dir.path() / "d.ini").string()));
  }
  void TearDown() override { view.reset(); }

  // The workbench with the sheet factory wired as the application wires it.
  void showWorkbench()
  {
    SaveContents contents;
    contents.party = partyOf(2);
    contents.boxed = {{0, 0, makePokemon(pikachu, 5, false)}};
    open(contents);
    browser.resetSelection(&save());
    view = std::make_unique<BrowserView>(document, browser);
    view->setCreationSheetFactory([this](SaveDocument& d, BrowserModel& b, QWidget* parent) {
      return new CreationSheet(d, b, *defaults, parent);
    });
    view->resize(1440, 900);
    view->show();
    QApplication::processEvents();
  }

  CreationSheet* present()
  {
    browser.presentCreation(SaveDocument::CreateDestination::toParty(), &save());
    QApplication::processEvents();
    return view->findChild<CreationSheet*>();
  }

  quarn::test::TempDir dir;
  std::unique_ptr<UserDefaults> defaults;
  BrowserModel browser;
  std::unique_ptr<BrowserView> view;
};

TEST_F(CreationSheetTest, OpensSeededOnBasicsAndEscapeDismisses)
{
  showWorkbench();
  QPointer<CreationSheet> sheet = present();
  ASSERT_TRUE(sheet);
  EXPECT_TRUE(sheet->isVisible());
  EXPECT_EQ(sheet->size(), QSize(1000, 752));
  EXPECT_EQ(sheet->tab(), CreationTab::basics);
  EXPECT_TRUE(sheet->model().draft().seeded());
  EXPECT_EQ(sheet->model().draft().originGame(), 3);

  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(sheet, &escape);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(sheet);
  EXPECT_FALSE(browser.creationPresented());

  // A new presentation builds a new draft.
  CreationSheet* again = present();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->model().draft().level(), 5);
}

TEST_F(CreationSheetTest, SegmentsActWhenThePressEndsOutside)
{
  showWorkbench();
  CreationSheet* sheet = present();
  ASSERT_NE(sheet, nullptr);
  auto* stats = sheet->findChild<CreationSegment*>(QStringLiteral("creation.tab.stats"));
  ASSERT_NE(stats, nullptr);
  const QPointF inside(5, 5);
  const QPointF outside(-40, -40);
  QMouseEvent press(QEvent::MouseButtonPress, inside, stats->mapToGlobal(inside), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(stats, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, outside, stats->mapToGlobal(outside), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(stats, &release);
  EXPECT_EQ(sheet->tab(), CreationTab::stats);
  EXPECT_TRUE(stats->isOn());
}

TEST_F(CreationSheetTest, AddWritesNavigatesAndCloses)
{
  showWorkbench();
  QPointer<CreationSheet> sheet = present();
  ASSERT_TRUE(sheet);
  sheet->model().draft().setStrict(false);
  sheet->model().draft().changeSpecies(raichu, GameDataService::shared());
  ASSERT_TRUE(sheet->model().canAdd()) << sheet->model().bottomWarning().value_or(QString()).toStdString();
  EXPECT_TRUE(sheet->addButton()->isEnabled());
  sheet->addButton()->click();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(sheet);
  EXPECT_EQ(speciesAt(SlotLocation::party(2)), raichu);
  EXPECT_EQ(browser.selectedSlot(), SlotLocation::party(2));
  EXPECT_FALSE(browser.creationPresented());
}

} // namespace
