// The Generation III workbench: layout and the inspector's placements, the sidebar's rows and box card,
// the trainer card's drafts, the spring-loaded box arrow and the drag preview.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

#include "App/Document/Gen3DocumentFixture.h"
#include "App/Gen3/StorageGridTestSupport.h"
#include "OstrelTolv/Design/AccessibilityPrefs.h"
#include "OstrelTolv/Design/Motion.h"
#include "OstrelTolv/Document/BrowserModel.h"
#include "OstrelTolv/Document/SlotTransfer.h"
#include "OstrelTolv/Editors/PartyRows.h"
#include "OstrelTolv/Editors/RefusalNote.h"
#include "OstrelTolv/Gen3/BrowserView.h"
#include "OstrelTolv/Gen3/DragPreview.h"
#include "OstrelTolv/Gen3/SidebarView.h"
#include "OstrelTolv/Gen3/SpringLoadedBoxArrow.h"
#include "OstrelTolv/Gen3/TrainerCard.h"

namespace {

using namespace ostrel;

// A timer the test fires by hand; it records what the arrow asked for.
class FakeTimer : public ArrowTimer {
public:
  void start(int milliseconds) override { pending = milliseconds; }
  void stop() override { pending.reset(); }
  // Fires the pending wait; false when nothing waits.
  bool fire()
  {
    if (!pending)
      return false;
    pending.reset();
    timeout();
    return true;
  }
  std::optional<int> pending;
};

struct ArrowHarness {
  ArrowHarness()
  {
    auto owned = std::make_unique<FakeTimer>();
    timer = owned.get();
    arrow = new SpringLoadedBoxArrow(
        &button, [this] { ++steps; }, std::move(owned));
  }
  QPushButton button;
  FakeTimer* timer = nullptr;
  SpringLoadedBoxArrow* arrow = nullptr;
  int steps = 0;
};

TEST(SpringLoadedBoxArrow, DwellsFlashesTwiceThenStepsSteadily)
{
  AccessibilityPrefs::shared().setReduceMotion(false);
  ArrowHarness h;
  h.arrow->setTargeted(true);
  EXPECT_EQ(h.timer->pending, 450);
  std::vector<std::pair<int, bool>> seen; // wait asked for, flash after the previous wait
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(h.timer->fire());
    seen.emplace_back(*h.timer->pending, h.arrow->isFlashing());
  }
  EXPECT_EQ(seen, (std::vector<std::pair<int, bool>>{
                      {90, true}, {70, false}, {90, true}, {70, false}, {650, false}}));
  EXPECT_EQ(h.steps, 1);
  // The next round: two more flashes, then a step.
  for (int i = 0; i < 5; ++i)
    ASSERT_TRUE(h.timer->fire());
  EXPECT_EQ(h.steps, 2);
}

TEST(SpringLoadedBoxArrow, LeavingStopsEverythingWithTheFlashOff)
{
  AccessibilityPrefs::shared().setReduceMotion(false);
  ArrowHarness early;
  early.arrow->setTargeted(true);
  early.arrow->setTargeted(false);
  EXPECT_FALSE(early.timer->fire());
  EXPECT_EQ(early.steps, 0);

  ArrowHarness mid;
  mid.arrow->setTargeted(true);
  mid.timer->fire();
  ASSERT_TRUE(mid.arrow->isFlashing());
  mid.arrow->setTargeted(false);
  EXPECT_FALSE(mid.arrow->isFlashing());
  EXPECT_FALSE(mid.timer->fire());
  EXPECT_EQ(mid.steps, 0);
  EXPECT_TRUE(mid.arrow->flashOverlay()->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST(SpringLoadedBoxArrow, ReduceMotionStepsWithoutFlashing)
{
  AccessibilityPrefs::shared().setReduceMotion(true);
  ArrowHarness h;
  h.arrow->setTargeted(true);
  ASSERT_TRUE(h.timer->fire());
  EXPECT_EQ(h.steps, 1);
  EXPECT_FALSE(h.arrow->isFlashing());
  EXPECT_EQ(h.timer->pending, 650);
  ASSERT_TRUE(h.timer->fire());
  EXPECT_EQ(h.steps, 2);
  AccessibilityPrefs::shared().setReduceMotion(false);
}

TEST(SpringLoadedBoxArrow, OnlySlotDragsTargetItAndADropIsRefused)
{
  ArrowHarness h;
  QMimeData files;
  files.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/x.sav"))});
  QDragEnterEvent fileEnter(QPoint(5, 5), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&h.button, &fileEnter);
  EXPECT_FALSE(h.arrow->isTargeted());

  const auto slot = SlotTransfer::from(SlotLocation::box(0, 1)).mimeData();
  QDragEnterEvent enter(QPoint(5, 5), Qt::MoveAction, slot.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&h.button, &enter);
  EXPECT_TRUE(h.arrow->isTargeted());
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(5, 5), Qt::MoveAction, slot.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&h.button, &drop);
  EXPECT_FALSE(drop.isAccepted());
  EXPECT_FALSE(h.arrow->isTargeted());
  EXPECT_FALSE(h.timer->fire());
}

TEST(TrainerSprite, CropsTheTopLeftOfTheSheet)
{
  QImage sheet(64, 128, QImage::Format_ARGB32);
  sheet.fill(Qt::blue);
  sheet.setPixel(15, 31, qRgb(255, 0, 0));
  const QImage sprite = TrainerSprite::crop(sheet);
  EXPECT_EQ(sprite.size(), QSize(16, 32));
  EXPECT_EQ(sprite.pixel(15, 31), qRgb(255, 0, 0));
  EXPECT_EQ(TrainerSprite::crop(QImage(12, 20, QImage::Format_ARGB32)).size(), QSize(12, 20));
  EXPECT_EQ(TrainerCard::spriteName(quarn::GameVariant::emerald, quarn::TrainerGender::female), "rs_girl");
  EXPECT_EQ(TrainerCard::spriteName(quarn::GameVariant::fireRedLeafGreen, quarn::TrainerGender::male),
            "frlg_boy");
}

class WorkbenchTest : public g3fix::Gen3DocumentTest {
protected:
  void TearDown() override { view.reset(); }

  void showWorkbench(const g3fix::SaveContents& contents, QSize size = QSize(1440, 900))
  {
    open(contents);
    browser.resetSelection(&save());
    view = std::make_unique<BrowserView>(document, browser);
    view->resize(size);
    view->show();
    QApplication::processEvents();
  }

  void resize(int width, int height = 900)
  {
    view->resize(width, height);
    QApplication::processEvents();
  }

  BrowserModel browser;
  std::unique_ptr<BrowserView> view;
};

TEST_F(WorkbenchTest, InspectorIsAColumnFromTheBreakpointAndACardBelow)
{
  showWorkbench(gridfix::saveWith(g3fix::partyOf(2)), QSize(1250, 900));
  ASSERT_TRUE(browser.inspectorPresented());
  EXPECT_FALSE(view->isCompact());
  ASSERT_NE(view->inspectorColumn(), nullptr);
  EXPECT_EQ(view->inspectorColumn()->width(), 392);
  EXPECT_EQ(view->gridPanel()->width(), 1250 - 312 - 392 - 24);
  EXPECT_FALSE(view->backdrop()->isVisible());

  QWidget* first = view->inspector();
  resize(1249);
  EXPECT_TRUE(view->isCompact());
  EXPECT_EQ(view->inspectorColumn(), nullptr);
  ASSERT_NE(view->inspectorCard(), nullptr);
  EXPECT_NE(view->inspector(), first);
  EXPECT_EQ(view->inspectorCard()->size(), QSize(440, 700));
  EXPECT_TRUE(view->backdrop()->isVisible());
  EXPECT_EQ(view->backdrop()->objectName(), QStringLiteral("inspector.backdrop"));
  EXPECT_EQ(view->backdrop()->accessibleName(), QStringLiteral("Close Inspector"));

  view->backdrop()->click();
  EXPECT_FALSE(browser.inspectorPresented());
  EXPECT_EQ(browser.selectedSlot(), SlotLocation::party(0));
  EXPECT_EQ(view->inspector(), nullptr);
  EXPECT_FALSE(view->backdrop()->isVisible());

  // Widening with a slot selected brings it back as a column; without one it stays closed.
  resize(1300);
  EXPECT_TRUE(browser.inspectorPresented());
  ASSERT_NE(view->inspectorColumn(), nullptr);
  resize(1000);
  browser.setInspectorPresented(false);
  browser.setSelectedSlot(std::nullopt);
  resize(1400);
  EXPECT_FALSE(browser.inspectorPresented());

  EXPECT_EQ(BrowserView::overlayCardSize(QSize(20, 500)), QSize(0, 468));
  EXPECT_EQ(BrowserView::overlayCardSize(QSize(900, 31)), QSize(440, 0));
}

// The inspector's transitions, with and without reduce motion: the state is in place at once and the
// pictures that play the way in or out are gone once the transitions end.
TEST_F(WorkbenchTest, InspectorTransitionsEndInTheirPlaces)
{
  for (const bool reduce : {false, true}) {
    SCOPED_TRACE(reduce);
    AccessibilityPrefs::shared().setReduceMotion(reduce);
    showWorkbench(gridfix::saveWith(g3fix::partyOf(2)));
    // Opening the pane shows the inspector as it is, without a transition.
    ASSERT_NE(view->inspectorColumn(), nullptr);
    EXPECT_EQ(view->inspectorColumn()->graphicsEffect(), nullptr);
    const auto ghosts = [&] {
      int shown = 0;
      for (auto* ghost : view->findChildren<MotionGhost*>())
        shown += ghost->isVisible() ? 1 : 0;
      return shown;
    };

    browser.setInspectorPresented(false);
    EXPECT_EQ(view->inspector(), nullptr);
    EXPECT_EQ(view->gridPanel()->width(), 1440 - 312 - 12);
    EXPECT_EQ(ghosts(), reduce ? 0 : 1);
    Motion::finishAll(view.get());
    EXPECT_EQ(ghosts(), 0);

    browser.setInspectorPresented(true);
    ASSERT_NE(view->inspectorColumn(), nullptr);
    EXPECT_EQ(view->inspectorColumn()->graphicsEffect() != nullptr, !reduce);
    Motion::finishAll(view.get());
    EXPECT_EQ(view->inspectorColumn()->graphicsEffect(), nullptr);
    EXPECT_EQ(view->inspectorColumn()->geometry(), QRect(1440 - 392, 0, 392, 900));

    // Crossing the breakpoint moves the inspector without a transition.
    resize(1200);
    ASSERT_NE(view->inspectorCard(), nullptr);
    EXPECT_EQ(view->inspectorCard()->graphicsEffect(), nullptr);
    EXPECT_EQ(ghosts(), 0);

    view->backdrop()->click();
    EXPECT_FALSE(view->backdrop()->isVisible());
    EXPECT_EQ(ghosts(), reduce ? 0 : 2);
    Motion::finishAll(view.get());
    EXPECT_EQ(ghosts(), 0);

    browser.setInspectorPresented(true);
    ASSERT_NE(view->inspectorCard(), nullptr);
    EXPECT_EQ(view->inspectorCard()->graphicsEffect() != nullptr, !reduce);
    EXPECT_EQ(view->backdrop()->graphicsEffect() != nullptr, !reduce);
    Motion::finishAll(view.get());
    EXPECT_EQ(view->inspectorCard()->graphicsEffect(), nullptr);
    EXPECT_EQ(view->backdrop()->graphicsEffect(), nullptr);
    EXPECT_TRUE(view->backdrop()->isVisible());
    EXPECT_EQ(view->inspectorCard()->geometry(), QRect(380, 100, 440, 700));
    view.reset();
  }
  AccessibilityPrefs::shared().setReduceMotion(false);
}

TEST_F(WorkbenchTest, InspectorCloseControlClosesAndKeepsTheSelection)
{
  showWorkbench(gridfix::saveWith(g3fix::partyOf(2)));
  auto* close = view->inspector()->findChild<QAbstractButton*>(QStringLiteral("inspector.close"));
  ASSERT_NE(close, nullptr);
  close->click();
  EXPECT_FALSE(browser.inspectorPresented());
  EXPECT_EQ(browser.selectedSlot(), SlotLocation::party(0));
}

TEST_F(WorkbenchTest, SidebarRowsSelectAndTakeDrops)
{
  showWorkbench(
      gridfix::saveWith(g3fix::partyOf(3), {{0, 0, g3fix::makePokemon(g3fix::magnemite, 5, false)}}));
  SidebarView* sidebar = view->sidebar();
  ASSERT_EQ(sidebar->partyRows().size(), 3u);
  browser.setSelection(StorageSelection::box(2));
  browser.setInspectorPresented(false);
  sidebar->partyRows()[2]->click();
  EXPECT_EQ(browser.selection(), StorageSelection::party());
  EXPECT_EQ(browser.selectedSlot(), SlotLocation::party(2));
  EXPECT_TRUE(browser.inspectorPresented());

  // Onto itself: accepted, nothing changes.
  auto data = SlotTransfer::from(SlotLocation::party(0)).mimeData();
  EXPECT_TRUE(sidebar->dropOnRow(0, data.get()));
  EXPECT_EQ(undoCount(), 0u);
  EXPECT_TRUE(sidebar->dropOnRow(2, data.get()));
  EXPECT_EQ(speciesAt(SlotLocation::party(2)), g3fix::pikachu);
  EXPECT_EQ(undoCount(), 1u);
  // A box Pokémon exchanges with the member, who is boxed.
  data = SlotTransfer::from(SlotLocation::box(0, 0)).mimeData();
  QApplication::processEvents();
  EXPECT_TRUE(gridfix::dropOn(sidebar->partyRows()[1], QPoint(5, 5), data.get()));
  EXPECT_EQ(speciesAt(SlotLocation::party(1)), g3fix::magnemite);
  EXPECT_EQ(speciesAt(SlotLocation::box(0, 0)), g3fix::bulbasaur);
  EXPECT_EQ(undoCount(), 2u);
}

// A drop the document refuses for Mail is said in words over the workbench, until the save next changes.
TEST_F(WorkbenchTest, ARefusedMoveOfMailIsSaidOverTheWorkbench)
{
  showWorkbench(
      gridfix::saveWith(g3fix::partyOf(3), {{0, 0, g3fix::makePokemon(g3fix::magnemite, 5, false)}}));
  ASSERT_TRUE(document.setGen3HeldItem(SlotLocation::party(1), 121));
  auto* note = view->findChild<RefusalNote*>(QStringLiteral("refusalNote"));
  ASSERT_NE(note, nullptr);
  EXPECT_FALSE(note->isVisible());

  const auto data = SlotTransfer::from(SlotLocation::box(0, 0)).mimeData();
  view->sidebar()->dropOnRow(1, data.get());
  EXPECT_EQ(speciesAt(SlotLocation::box(0, 0)), g3fix::magnemite);
  EXPECT_TRUE(note->isVisible());
  EXPECT_EQ(note->text(),
            QStringLiteral("A Pok\u00E9mon in a box can\u2019t hold Mail. Take its Mail first."));
  EXPECT_TRUE(view->rect().contains(note->geometry()));

  ASSERT_TRUE(document.setGen3HeldItem(SlotLocation::party(1), 0));
  EXPECT_FALSE(note->isVisible()) << "the next change of the save takes the words away";
  EXPECT_TRUE(view->sidebar()->dropOnRow(1, data.get()));
  EXPECT_EQ(speciesAt(SlotLocation::party(1)), g3fix::magnemite);
  EXPECT_FALSE(note->isVisible());
}

TEST_F(WorkbenchTest, ArrowKeysWalkTheSidebarPartyRows)
{
  showWorkbench(gridfix::saveWith(g3fix::partyOf(3), {}));
  SidebarView* sidebar = view->sidebar();
  sidebar->partyRows()[0]->click();
  ASSERT_EQ(browser.selectedSlot(), SlotLocation::party(0));
  QTest::keyClick(sidebar->partyRows()[0], Qt::Key_Down);
  EXPECT_EQ(browser.selectedSlot(), SlotLocation::party(1));
  QTest::keyClick(sidebar->partyRows()[1], Qt::Key_Down);
  QTest::keyClick(sidebar->partyRows()[2], Qt::Key_Down);
  EXPECT_EQ(browser.selectedSlot(), SlotLocation::party(2)) << "the last row stays chosen";
  QTest::keyClick(sidebar->partyRows()[2], Qt::Key_Up);
  EXPECT_EQ(browser.selectedSlot(), SlotLocation::party(1));
  EXPECT_EQ(undoCount(), 0u);
}

TEST_F(WorkbenchTest, BoxJumpCardClampsTheCurrentBox)
{
  showWorkbench(gridfix::saveWith(g3fix::partyOf(1), {}, {{13, "LAST"}}));
  BoxJumpCard* card = view->sidebar()->boxJumpCard();
  ASSERT_NE(card, nullptr);
  EXPECT_FALSE(card->isSelectedCard());
  card->click();
  const int current = std::clamp(save().currentBox(), 0, 13);
  EXPECT_EQ(browser.selection(), StorageSelection::box(current));
  browser.setSelection(StorageSelection::box(13));
  QApplication::processEvents();
  EXPECT_EQ(view->sidebar()->boxJumpCard()->name(), QStringLiteral("LAST"));
  EXPECT_TRUE(view->sidebar()->boxJumpCard()->isSelectedCard());
  EXPECT_EQ(BoxJumpCard::positionText(13), QStringLiteral("Box 14 of 14"));
}

TEST_F(WorkbenchTest, TrainerCardCommitsOnReturnAndRefills)
{
  showWorkbench(gridfix::saveWith(g3fix::partyOf(1)));
  TrainerCard* card = view->sidebar()->trainerCard();
  QLineEdit* name = card->nameField();

  name->setText(QStringLiteral("ABCDEFGHI"));
  card->commitName();
  EXPECT_EQ(QString::fromStdString(save().trainerName()), QStringLiteral("ABCDEFG"));
  EXPECT_EQ(name->text(), QStringLiteral("ABCDEFG"));

  name->setText(QStringLiteral("\u6F22\u5B57"));
  card->commitName();
  EXPECT_FALSE(card->nameErrorLabel()->isHidden());
  EXPECT_EQ(card->nameErrorLabel()->text(), QStringLiteral("Name uses characters this game can't store."));
  EXPECT_EQ(name->text(), QStringLiteral("ABCDEFG"));
  gridfix::typeInto(name, QStringLiteral("X"));
  EXPECT_TRUE(card->nameErrorLabel()->isHidden());

  const auto commitMoney = [&](const QString& text) {
    card->moneyField()->setText(text);
    card->commitMoney();
    return save().money();
  };
  EXPECT_EQ(commitMoney(QLocale().toString(1500000)), 999999);
  EXPECT_EQ(card->moneyField()->text(), QLocale().toString(999999));
  EXPECT_EQ(commitMoney(QStringLiteral("-40")), 0);

  card->hoursField()->setText(QStringLiteral("1200"));
  card->minutesField()->setText(QStringLiteral("75"));
  card->commitPlayTime();
  EXPECT_EQ(save().playTimeHours(), 999);
  EXPECT_EQ(save().playTimeMinutes(), 59);

  // Losing focus commits nothing; an edit elsewhere restores the typed, uncommitted amount.
  const std::size_t undos = undoCount();
  card->moneyField()->setFocus();
  card->moneyField()->setText(QStringLiteral("1234"));
  card->nameField()->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(undoCount(), undos);
  ASSERT_TRUE(document.edit(SlotLocation::party(0), [](quarn::Pk3& pk) { pk.setFriendship(1); }));
  EXPECT_EQ(card->moneyField()->text(), QLocale().toString(0));
}

TEST_F(WorkbenchTest, SaveFileCardAndDragPreview)
{
  showWorkbench(gridfix::saveWith(g3fix::partyOf(1)));
  EXPECT_EQ(SaveFileCard::timeText(7, 5), QStringLiteral("7:05"));
  EXPECT_TRUE(view->sidebar()->saveFileCard()->lineText().startsWith(QStringLiteral("ID: ")));
  EXPECT_TRUE(view->sidebar()->saveFileCard()->lineText().contains(QStringLiteral("   Time: ")));

  const DragPreview known(PokemonPresentation(save().party()[0], GameDataService::shared()));
  EXPECT_EQ(known.name(), QStringLiteral("PIKACHU"));
  const DragPreview unknown(
      PokemonPresentation(g3fix::makePokemon(g3fix::unknownSpecies, 5, true), GameDataService::shared()));
  EXPECT_EQ(unknown.tint(), QColor(Qt::gray));
  EXPECT_TRUE(unknown.sprite().isNull());
}

} // namespace
