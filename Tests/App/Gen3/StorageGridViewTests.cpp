// The storage grid's widgets: the boards and their cells, the search and its results, the party cards, and
// drops on cells through the slot payload.
#include <algorithm>
#include <cstdlib>

#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QTest>

#include "App/Document/Gen3DocumentFixture.h"
#include "App/Gen3/StorageGridTestSupport.h"
#include "OstrelTolv/Design/AccessibilityPrefs.h"
#include "OstrelTolv/Design/ChromeButton.h"
#include "OstrelTolv/Design/Motion.h"
#include "OstrelTolv/Document/BrowserModel.h"
#include "OstrelTolv/Document/SlotTransfer.h"
#include "OstrelTolv/Gen3/BoxSlotModel.h"
#include "OstrelTolv/Design/ChromeCache.h"
#include "OstrelTolv/Gen3/PartyCards.h"
#include "OstrelTolv/Gen3/StorageGridView.h"
#include "OstrelTolv/Gen3/StorageSearchResults.h"
#include "OstrelTolv/Platform/PoolTask.h"
#include "QuarnKit/Gen3/Pk3Layout.h"

namespace {

using namespace ostrel;

class StorageGridTest : public g3fix::Gen3DocumentTest {
protected:
  void TearDown() override
  {
    grid.reset();
    AccessibilityPrefs::shared().setDifferentiateWithoutColor(false);
  }

  void show(const g3fix::SaveContents& contents)
  {
    open(contents);
    browser.resetSelection(&save());
    grid = std::make_unique<StorageGridView>(document, browser);
    grid->resize(1000, 800);
    grid->show();
    QApplication::processEvents();
  }

  std::unique_ptr<QMimeData> payload(const SlotLocation& from) { return SlotTransfer::from(from).mimeData(); }

  BrowserModel browser;
  std::unique_ptr<StorageGridView> grid;
};

TEST_F(StorageGridTest, PartyBoardShowsMembersAndEmptyCardsAndOpensCreation)
{
  show(gridfix::saveWith(g3fix::partyOf(2)));
  ASSERT_TRUE(grid->showsPartyBoard());
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(grid->partyCell(i)->hasPokemon(), i < 2) << i;
  EXPECT_EQ(grid->partyCell(4)->accessibleName(), QStringLiteral("Empty party slot 5"));
  EXPECT_TRUE(grid->partyCell(0)->accessibleName().startsWith(QStringLiteral("Pikachu, level 5")));

  ASSERT_EQ(browser.selectedSlot(), SlotLocation::party(0));
  grid->partyCell(4)->activate();
  EXPECT_EQ(browser.selectedSlot(), std::nullopt);
  EXPECT_TRUE(browser.creationPresented());
  EXPECT_EQ(browser.creationDestination(), SaveDocument::CreateDestination::toParty());

  grid->partyCell(1)->activate();
  EXPECT_EQ(browser.selectedSlot(), SlotLocation::party(1));
  EXPECT_TRUE(grid->partyCell(1)->isSelected());
  EXPECT_FALSE(grid->partyCell(0)->isSelected());
}

TEST_F(StorageGridTest, OnlyTheSelectedCellShowsTheCheckWithDifferentiateWithoutColour)
{
  show(gridfix::saveWith(g3fix::partyOf(2), {{0, 4, g3fix::makePokemon(g3fix::pikachu, 5, false)}}));
  const auto checks = [&] {
    std::vector<bool> marks;
    for (int i = 0; i < 6; ++i)
      marks.push_back(grid->partyCell(i)->showsSelectionCheck());
    for (int s = 0; s < 30; ++s)
      marks.push_back(grid->boxView()->showsSelectionCheck(s));
    return marks;
  };
  std::vector<bool> none(36, false);
  EXPECT_EQ(checks(), none);
  AccessibilityPrefs::shared().setDifferentiateWithoutColor(true);
  std::vector<bool> first = none;
  first[0] = true;
  EXPECT_EQ(checks(), first);
  browser.setSelection(StorageSelection::box(0));
  browser.setSelectedSlot(SlotLocation::box(0, 4));
  std::vector<bool> boxed = none;
  boxed[6 + 4] = true;
  EXPECT_EQ(checks(), boxed);
}

TEST_F(StorageGridTest, BoxBoardUpdatesTilesInPlace)
{
  show(gridfix::saveWith(g3fix::partyOf(1), {{1, 0, g3fix::makePokemon(g3fix::pikachu, 5, false)}},
                         {{1, "  "}}));
  grid->nextArrow()->click();
  grid->nextArrow()->click();
  ASSERT_EQ(browser.selection(), StorageSelection::box(1));
  EXPECT_EQ(grid->boxTitleLabel()->text(), QStringLiteral("Box 2"));
  EXPECT_EQ(grid->pagerLabel()->text(), QStringLiteral("1 of 30 stored  \u00B7  Box 2 of 14"));
  BoxSlotModel* model = grid->boxModel();
  EXPECT_EQ(model->index(0).data(Qt::AccessibleTextRole).toString().left(7), QStringLiteral("Pikachu"));
  EXPECT_EQ(model->index(3).data(Qt::AccessibleTextRole).toString(), QStringLiteral("Empty box slot 4"));

  QListView* view = grid->boxView();
  const QPersistentModelIndex before = model->index(0);
  ASSERT_TRUE(document.moveBoxPokemon(SlotLocation::box(1, 0), SlotLocation::box(1, 3)));
  EXPECT_TRUE(before.isValid());
  EXPECT_EQ(view->model(), model);
  EXPECT_FALSE(model->data(model->index(0), BoxSlotModel::OccupiedRole).toBool());
  EXPECT_TRUE(model->data(model->index(3), BoxSlotModel::OccupiedRole).toBool());
  EXPECT_EQ(grid->pagerLabel()->text(), QStringLiteral("1 of 30 stored  \u00B7  Box 2 of 14"));
}

TEST_F(StorageGridTest, BoxDropsGoThroughTheDocumentOneUndoStepEach)
{
  show(gridfix::saveWith(g3fix::partyOf(1), {{0, 0, g3fix::makePokemon(g3fix::pikachu, 5, false)},
                                             {2, 1, g3fix::makePokemon(g3fix::magnemite, 5, false)}}));
  browser.setSelection(StorageSelection::box(0));
  BoxSlotModel* model = grid->boxModel();
  // Box to box, across boxes.
  auto data = payload(SlotLocation::box(2, 1));
  EXPECT_TRUE(model->dropMimeData(data.get(), Qt::MoveAction, -1, -1, model->index(5)));
  EXPECT_EQ(speciesAt(SlotLocation::box(0, 5)), g3fix::magnemite);
  EXPECT_EQ(speciesAt(SlotLocation::box(2, 1)), 0);
  EXPECT_EQ(undoCount(), 1u);

  // The only party member onto an empty box slot is refused.
  const auto before = g3fix::stateOf(document);
  data = payload(SlotLocation::party(0));
  EXPECT_FALSE(model->dropMimeData(data.get(), Qt::MoveAction, -1, -1, model->index(9)));
  // Foreign and malformed data change nothing.
  QMimeData foreign;
  foreign.setText(QStringLiteral("{\"container\":{\"party\":{}},\"slot\":0}"));
  EXPECT_FALSE(model->dropMimeData(&foreign, Qt::MoveAction, -1, -1, model->index(9)));
  QMimeData malformed;
  malformed.setData(SlotTransfer::contentType.mimeTypeName(), "{not json");
  malformed.setData(QString::fromLatin1(DragOrigin::originMimeType), DragOrigin::processToken());
  EXPECT_FALSE(model->dropMimeData(&malformed, Qt::MoveAction, -1, -1, model->index(9)));
  EXPECT_EQ(g3fix::stateOf(document), before);

  // A synthetic drop event on a tile performs the same move.
  QListView* view = grid->boxView();
  QApplication::processEvents();
  data = payload(SlotLocation::box(0, 0));
  const QPoint target = view->visualRect(model->index(7)).center();
  EXPECT_TRUE(gridfix::dropOn(view->viewport(), target, data.get()));
  EXPECT_EQ(speciesAt(SlotLocation::box(0, 7)), g3fix::pikachu);
  EXPECT_EQ(undoCount(), 2u);
}

TEST_F(StorageGridTest, PartyDropsSwapBelowTheCountAndAppendFromABox)
{
  show(gridfix::saveWith(g3fix::partyOf(2), {{0, 3, g3fix::makePokemon(g3fix::magnemite, 5, false)}}));
  auto data = payload(SlotLocation::party(0));
  grid->partyCell(1)->drop(data.get());
  EXPECT_EQ(speciesAt(SlotLocation::party(1)), g3fix::pikachu);
  EXPECT_EQ(undoCount(), 1u);
  // Onto an empty party cell a party payload changes nothing.
  data = payload(SlotLocation::party(0));
  grid->partyCell(4)->drop(data.get());
  EXPECT_EQ(undoCount(), 1u);
  // A box Pokémon dropped on an empty cell joins the end of the party.
  data = payload(SlotLocation::box(0, 3));
  EXPECT_TRUE(gridfix::dropOn(grid->partyCell(5), QPoint(10, 10), data.get()));
  EXPECT_EQ(save().partyCount(), 3);
  EXPECT_EQ(speciesAt(SlotLocation::party(2)), g3fix::magnemite);
  EXPECT_EQ(speciesAt(SlotLocation::box(0, 3)), 0);
  EXPECT_EQ(undoCount(), 2u);
  EXPECT_TRUE(grid->partyCell(2)->hasPokemon());
}

TEST_F(StorageGridTest, SlotMenuIsBuiltWhenOpened)
{
  show(gridfix::saveWith(g3fix::partyOf(1)));
  std::unique_ptr<QMenu> menu(grid->slotContextMenu(SlotLocation::party(0), true));
  QStringList texts;
  for (QAction* action : menu->actions())
    if (!action->isSeparator())
      texts << action->text() + (action->isEnabled() ? QString() : QStringLiteral(" (off)"));
  EXPECT_EQ(texts, (QStringList{QStringLiteral("Copy"), QStringLiteral("Release (off)")}));
  menu->actions().front()->trigger();
  EXPECT_TRUE(document.clipboard().has_value());
  std::unique_ptr<QMenu> empty(grid->slotContextMenu(SlotLocation::box(0, 0), false));
  ASSERT_EQ(empty->actions().size(), 1);
  EXPECT_TRUE(empty->actions().front()->isEnabled());
}

TEST_F(StorageGridTest, SearchOpensFocusedClosesOnEscapeAndJumpsToAResult)
{
  show(gridfix::saveWith(g3fix::partyOf(1), {{4, 2, g3fix::makePokemon(g3fix::magnemite, 5, false)}},
                         {{4, "FIELD"}}));
  grid->window()->activateWindow();
  browser.setSelection(StorageSelection::box(0));
  grid->searchToggle()->click();
  EXPECT_TRUE(grid->isSearchActive());
  EXPECT_EQ(grid->searchToggleSymbol(), QStringLiteral("xmark"));
  EXPECT_TRUE(grid->searchField()->hasFocus() || QApplication::focusWidget() == grid->searchField());

  gridfix::typeInto(grid->searchField(), QStringLiteral("  "));
  EXPECT_TRUE(grid->resultsPanel()->isVisible());
  EXPECT_EQ(grid->resultsCountLabel()->text().toLower(), QStringLiteral("0 results found"));
  EXPECT_EQ(grid->noMatchLabel()->text(), QStringLiteral("No Pok\u00E9mon match \u201C  \u201D."));
  gridfix::pressKey(grid->searchField(), Qt::Key_Escape);
  EXPECT_FALSE(grid->isSearchActive());
  EXPECT_TRUE(browser.searchText().isEmpty());
  EXPECT_FALSE(grid->resultsPanel()->isVisible());

  grid->searchToggle()->click();
  gridfix::typeInto(grid->searchField(), QStringLiteral("magne"));
  ASSERT_EQ(grid->resultsModel()->rowCount(), 1);
  EXPECT_EQ(grid->resultsCountLabel()->text().toLower(), QStringLiteral("1 result found"));
  EXPECT_TRUE(grid->resultsModel()->row(0).caption.startsWith(QStringLiteral("FIELD \u00B7 Lv. ")));
  // A click on the result while the party shows switches box, selects it and closes the search.
  browser.setSelection(StorageSelection::party());
  browser.setInspectorPresented(false);
  grid->activateResult(0);
  EXPECT_EQ(browser.selection(), StorageSelection::box(4));
  EXPECT_EQ(browser.selectedSlot(), SlotLocation::box(4, 2));
  EXPECT_TRUE(browser.inspectorPresented());
  EXPECT_FALSE(grid->isSearchActive());
  EXPECT_TRUE(browser.searchText().isEmpty());
}

// Switching boards, toggling the search and the results panel play short transitions; with or without
// them, the grid is in its new state at once and nothing of the old picture remains once they end.
TEST_F(StorageGridTest, BoardAndSearchTransitionsEndInTheirNewState)
{
  for (const bool reduce : {false, true}) {
    SCOPED_TRACE(reduce);
    AccessibilityPrefs::shared().setReduceMotion(reduce);
    show(gridfix::saveWith(g3fix::partyOf(1), {{0, 2, g3fix::makePokemon(g3fix::magnemite, 5, false)}}));
    const auto ghosts = [&] {
      int shown = 0;
      for (auto* ghost : grid->findChildren<MotionGhost*>())
        shown += ghost->isVisible() ? 1 : 0;
      return shown;
    };
    browser.setSelection(StorageSelection::box(0));
    EXPECT_FALSE(grid->showsPartyBoard());
    EXPECT_EQ(ghosts(), reduce ? 0 : 1);
    Motion::finishAll(grid.get());
    EXPECT_EQ(ghosts(), 0);

    grid->searchToggle()->click();
    EXPECT_EQ(grid->searchToggleSymbol(), QStringLiteral("xmark"));
    EXPECT_EQ(ghosts(), reduce ? 0 : 2);
    gridfix::typeInto(grid->searchField(), QStringLiteral("ma"));
    ASSERT_TRUE(grid->resultsPanel()->isVisible());
    EXPECT_EQ(grid->resultsPanel()->graphicsEffect() != nullptr, !reduce);
    Motion::finishAll(grid.get());
    EXPECT_EQ(ghosts(), 0);
    EXPECT_EQ(grid->resultsPanel()->graphicsEffect(), nullptr);
    EXPECT_EQ(grid->resultsPanel()->y(), 64);

    gridfix::pressKey(grid->searchField(), Qt::Key_Escape);
    EXPECT_FALSE(grid->resultsPanel()->isVisible());
    EXPECT_EQ(ghosts(), reduce ? 0 : 1);
    Motion::finishAll(grid.get());
    EXPECT_EQ(ghosts(), 0);
    grid.reset();
  }
  AccessibilityPrefs::shared().setReduceMotion(false);
}

TEST_F(StorageGridTest, AutoHealShowsItsSymbolAndBoxTilesKeepTheirHeight)
{
  show(gridfix::saveWith(g3fix::partyOf(1), {{0, 0, g3fix::makePokemon(g3fix::pikachu, 5, false)}}));
  EXPECT_EQ(grid->autoHealButton()->leadingSymbol(), QStringLiteral("cross.case.fill"));
  browser.setSelection(StorageSelection::box(0));
  for (const int width : {700, 1000, 1600}) {
    SCOPED_TRACE(width);
    grid->resize(width, 800);
    QApplication::processEvents();
    for (int s = 0; s < 30; ++s)
      ASSERT_EQ(grid->boxView()->tileRect(s).height(), 92) << s;
  }
}

TEST_F(StorageGridTest, AutoHealButtonHealsThroughTheDocument)
{
  show(gridfix::saveWith(g3fix::partyOf(3)));
  grid->autoHealButton()->click();
  EXPECT_EQ(undoCount(), 3u);
}

TEST_F(StorageGridTest, PartyCardShowsHPItemAndNatureRules)
{
  open(gridfix::saveWith(g3fix::partyOf(1)));
  auto& data = GameDataService::shared();
  quarn::Pk3 member = g3fix::makePokemon(g3fix::pikachu, 12, true);
  PartyCardContent card = PartyCardContent::make(PokemonPresentation(member, data), data);
  ASSERT_TRUE(card.hp.has_value());
  EXPECT_EQ(card.hp->second, member.maxHP());
  EXPECT_EQ(card.heldItem, QStringLiteral("\u2014"));
  // A boxed record has no HP row; an out-of-range nature is named by number.
  quarn::Bytes raw = member.asBoxed().raw();
  PartyCardContent boxed = PartyCardContent::make(PokemonPresentation(*quarn::Pk3::fromRaw(raw), data), data);
  EXPECT_FALSE(boxed.hp.has_value());
  quarn::Bytes partyRaw = member.raw();
  partyRaw[quarn::Pk3Layout::maxHPOffset] = 0;
  partyRaw[quarn::Pk3Layout::maxHPOffset + 1] = 0;
  EXPECT_FALSE(
      PartyCardContent::make(PokemonPresentation(*quarn::Pk3::fromRaw(partyRaw), data), data).hp.has_value());
  EXPECT_EQ(boxed.level, 12);
  quarn::DecodedPk3 decoded = member.decoded();
  decoded.natureIndex = 30;
  PartyCardContent odd = PartyCardContent::make(PokemonPresentation(member, decoded, data), data);
  EXPECT_EQ(odd.nature, QStringLiteral("Nature #30"));
  member.setHeldItem(13);
  EXPECT_EQ(PartyCardContent::make(PokemonPresentation(member, data), data).heldItem,
            QStringLiteral("Potion"));
}

// A party card drawn ahead by a painting task, with that thread's fonts and the artwork handed to it, is the
// card the GUI thread draws; another content is a card of its own.
TEST(PartyOverviewCard, CardDrawnAheadIsTheCardDrawnInPlace)
{
  PartyCardContent content;
  content.nickname = QStringLiteral("PIKACHU");
  content.genderSymbol = QStringLiteral("\u2640");
  content.level = 41;
  content.hp = std::pair<std::int64_t, std::int64_t>{30, 92};
  content.accent = QColor(240, 200, 60);
  content.sprite = QImage(64, 64, QImage::Format_ARGB32_Premultiplied);
  content.sprite.fill(QColor(200, 160, 40));
  content.types = {quarn::MoveType::electric, quarn::MoveType::flying};
  for (int i = 0; i < 2; ++i) {
    QImage art(40, 40, QImage::Format_ARGB32_Premultiplied);
    art.fill(i == 0 ? QColor(250, 210, 40) : QColor(140, 170, 240));
    content.typeArt.push_back(art);
  }
  content.heldItem = QStringLiteral("Light Ball");
  content.nature = QStringLiteral("Hardy");
  content.ability = QStringLiteral("Static");
  QWidget window;
  window.resize(260, 420);
  window.show();
  const QRectF rect(1, 1, 201, PartyOverviewCard::height(content));
  const auto drawn = [&] {
    QImage image(260, 420, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(20, 24, 30));
    QPainter painter(&image);
    PartyOverviewCard::paint(painter, rect, content, 1, true);
    painter.end();
    return image;
  };
  ChromeCache::clear();
  const QImage inPlace = drawn();
  ChromeCache::clear();
  PartyOverviewCard::prepare(window, rect, content, 1, true);
  PoolTask::waitForAll();
  const QImage ahead = drawn();
  ASSERT_EQ(ahead.size(), inPlace.size());
  int worst = 0;
  for (int y = 0; y < ahead.height(); ++y)
    for (int x = 0; x < ahead.width(); ++x) {
      const QRgb a = ahead.pixel(x, y), b = inPlace.pixel(x, y);
      worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                        std::abs(qBlue(a) - qBlue(b))});
    }
  EXPECT_LE(worst, 2);
  // Another content at the same place is drawn anew, not taken from the kept card: here only the chrome
  // (pedestal and HP bar) differs.
  PartyCardContent recoloured = content;
  recoloured.accent = QColor(90, 140, 250);
  QImage other(260, 420, QImage::Format_ARGB32_Premultiplied);
  other.fill(QColor(20, 24, 30));
  {
    QPainter painter(&other);
    PartyOverviewCard::paint(painter, rect, recoloured, 1, true);
  }
  EXPECT_NE(other, ahead);
  ChromeCache::clear();
}

} // namespace

TEST_F(StorageGridTest, ArrowKeysSelectTheNextOccupiedTile)
{
  show(gridfix::saveWith(g3fix::partyOf(1), {{0, 0, g3fix::makePokemon(g3fix::pikachu, 5, false)},
                                             {0, 2, g3fix::makePokemon(g3fix::magnemite, 5, false)},
                                             {0, 8, g3fix::makePokemon(g3fix::pikachu, 7, false)}}));
  browser.setSelection(StorageSelection::box(0));
  QApplication::processEvents();
  QListView* view = grid->boxView();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(grid->boxModel()->index(0)).center());
  view->setFocus();
  const struct {
    Qt::Key key;
    int slot;
  } steps[] = {{Qt::Key_Right, 2}, {Qt::Key_Down, 8}, {Qt::Key_Left, 2}, {Qt::Key_Up, 2}, {Qt::Key_Left, 0}};
  for (const auto& step : steps) {
    QTest::keyClick(view, step.key);
    EXPECT_EQ(grid->boxModel()->data(grid->boxModel()->index(step.slot), BoxSlotModel::SelectedRole).toBool(),
              true)
        << step.slot;
  }
}
