#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include "App/Gen45/CreationTestSupport.h"
#include "App/Layout/ScreenWindow.h"
#include "OstrelTolv/Editors/ChoicePicker.h"
#include "OstrelTolv/Editors/PickerPopup.h"
#include "OstrelTolv/Gen1/Gen1CreationSheet.h"
#include "OstrelTolv/Gen2/Gen2CreationSheet.h"
#include "OstrelTolv/Gen4/Gen4CreationSheet.h"
#include "OstrelTolv/Gen5/Gen5CreationSheet.h"
#include "OstrelTolv/ItemTolv/ItemTolvBagEditors.h"

namespace {

using creation::GameVersion;
using creation::L4;
using creation::L5;
using ostrel::PickerPopup;

// Every species of a generation, named "Species <n>" but for the few the tests look for.
std::vector<quarn::TolvListItem> everySpecies(std::int64_t last, const std::string& form)
{
  const std::map<std::int64_t, std::string> named = {{1, "Bulbasaur"}, {25, "Pikachu"}, {494, "Victini"},
                                                     {643, "Reshiram"}, {644, "Zekrom"},  {649, "Genesect"}};
  std::vector<quarn::TolvListItem> rows;
  for (std::int64_t n = 1; n <= last; ++n) {
    quarn::TolvListItem row;
    row.speciesKey = n;
    row.nationalDex = n;
    row.formKey = form;
    row.name = named.contains(n) ? named.at(n) : "Species " + std::to_string(n);
    rows.push_back(row);
  }
  return rows;
}

class PickerPopupTest : public creation::CreationFixture {
protected:
  PickerPopupTest()
  {
    store->speciesLists[GameVersion::red] = everySpecies(151, "");
    store->speciesLists[GameVersion::gold] = everySpecies(251, "base");
    store->speciesLists[GameVersion::platinum] = everySpecies(493, "base");
    store->speciesLists[GameVersion::black] = everySpecies(649, "base");
    std::vector<quarn::ItemSummary> items;
    for (std::int64_t id = 1; id <= 250; ++id)
      items.push_back({id, "Item " + std::to_string(id), 0, false, "Items"});
    for (const GameVersion v : {GameVersion::gold, GameVersion::platinum, GameVersion::black})
      store->itemLists[v] = items;
  }

  // A window of the minimum size filling the screen, holding `content` or parenting the sheet.
  QWidget* window() { return ostrel::test::screenWindow(window_); }

  template <class Sheet> Sheet* shown(Sheet* sheet)
  {
    sheet->open();
    QApplication::processEvents();
    return sheet;
  }

  // Clicks `anchor` with the mouse and returns the popup it opened.
  static PickerPopup* clickOpen(QWidget* root, const QString& anchor)
  {
    auto* button = root->findChild<QWidget*>(anchor);
    EXPECT_NE(button, nullptr) << anchor.toStdString();
    if (!button)
      return nullptr;
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    QApplication::processEvents();
    for (auto* popup : root->findChildren<PickerPopup*>())
      if (popup->isVisible())
        return popup;
    return nullptr;
  }

  void TearDown() override
  {
    if (QWidget* popup = QApplication::activePopupWidget())
      popup->close();
    window_.reset();
  }

  std::unique_ptr<QWidget> window_;
};

TEST_F(PickerPopupTest, BlackSpeciesPickerFindsZekromByTypingAndTheChoiceReachesTheDraft)
{
  open(creation::gen5Save(L5::blackWhite, 1));
  auto* sheet = shown(new ostrel::Gen5CreationSheet(document, GameVersion::black, {}, window(), environment()));
  PickerPopup* popup = clickOpen(sheet, "gen5.create.species");
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->searchField()->hasFocus()) << "typing goes to the search field at once";
  QTest::keyClicks(popup->searchField(), QStringLiteral("zek"));
  ASSERT_EQ(popup->list()->model()->rowCount(), 1);
  QTest::keyClick(popup->searchField(), Qt::Key_Return);
  EXPECT_FALSE(popup->isVisible());
  EXPECT_EQ(sheet->model().state().species, 644);
  EXPECT_EQ(sheet->findChild<QWidget*>("gen5.create.species")->findChild<QLabel*>()->text(), "Zekrom");

  // The last species of the list can be reached with the mouse: scroll, then click its row.
  popup = clickOpen(sheet, "gen5.create.species");
  ASSERT_NE(popup, nullptr);
  QTest::mouseClick(popup->clearButton(), Qt::LeftButton);
  QListView* list = popup->list();
  ASSERT_EQ(list->model()->rowCount(), 649);
  const QModelIndex last = list->model()->index(648, 0);
  list->scrollTo(last);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(last).center());
  EXPECT_EQ(sheet->model().state().species, 649);

  // Down walks the list from the search field; Return in the list chooses.
  popup = clickOpen(sheet, "gen5.create.species");
  ASSERT_NE(popup, nullptr);
  QTest::keyClicks(popup->searchField(), QStringLiteral("vic"));
  QTest::keyClick(popup->searchField(), Qt::Key_Down);
  QTest::keyClick(popup->list(), Qt::Key_Return);
  EXPECT_EQ(sheet->model().state().species, 494);
}

// A search left behind by Escape does not hide the current value the next time the picker opens.
TEST_F(PickerPopupTest, ReopeningStartsFromTheWholeListAtTheCurrentValue)
{
  open(creation::gen5Save(L5::blackWhite, 1));
  auto* sheet = shown(new ostrel::Gen5CreationSheet(document, GameVersion::black, {}, window(), environment()));
  PickerPopup* popup = clickOpen(sheet, "gen5.create.species");
  ASSERT_NE(popup, nullptr);
  QTest::keyClicks(popup->searchField(), QStringLiteral("reshi"));
  QTest::keyClick(popup->searchField(), Qt::Key_Return);
  ASSERT_EQ(sheet->model().state().species, 643);
  popup = clickOpen(sheet, "gen5.create.species");
  ASSERT_NE(popup, nullptr);
  QTest::keyClicks(popup->searchField(), QStringLiteral("nothing like this"));
  QTest::keyClick(popup->searchField(), Qt::Key_Escape);
  QApplication::processEvents();
  ASSERT_FALSE(popup->isVisible());
  popup = clickOpen(sheet, "gen5.create.species");
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->searchField()->text().isEmpty());
  QListView* list = popup->list();
  EXPECT_EQ(list->model()->rowCount(), 649);
  const QRect current = list->visualRect(list->model()->index(642, 0));
  EXPECT_GE(list->viewport()->rect().intersected(current).height(), current.height() - 2)
      << "the current species is in view";
}

TEST_F(PickerPopupTest, EveryPickerOpensInsideTheScreen)
{
  const QRect screen = QApplication::primaryScreen()->availableGeometry();
  ASSERT_EQ(screen.size(), QSize(1100, 720)) << "the tests run on a screen of the minimum size";
  const auto gen1Sheet = [this] {
    open(g45::gen1Image(1));
    return static_cast<QWidget*>(shown(new ostrel::Gen1CreationSheet(document, GameVersion::red, window())));
  };
  const auto gen2Sheet = [this] {
    open(g45::gen2Image(1));
    return static_cast<QWidget*>(shown(new ostrel::Gen2CreationSheet(document, GameVersion::gold, window())));
  };
  const auto gen4Sheet = [this] {
    open(creation::gen4Save(L4::platinum, 1));
    return static_cast<QWidget*>(
        shown(new ostrel::Gen4CreationSheet(document, GameVersion::platinum, {}, window(), environment())));
  };
  const auto gen5Sheet = [this] {
    open(creation::gen5Save(L5::blackWhite, 1));
    return static_cast<QWidget*>(
        shown(new ostrel::Gen5CreationSheet(document, GameVersion::black, {}, window(), environment())));
  };
  const auto bag = [this](auto make) {
    return [this, make] {
      QWidget* host = window();
      QWidget* editor = make(host);
      editor->setGeometry(host->rect().adjusted(0, host->height() / 2, 0, 0));
      editor->show();
      QApplication::processEvents();
      return editor;
    };
  };
  const std::vector<std::pair<std::string, std::pair<std::function<QWidget*()>, QString>>> cases = {
      {"Gen I species", {gen1Sheet, "gen1.create.species"}},
      {"Gen I move", {gen1Sheet, "gen1.create.move3"}},
      {"Gen II species", {gen2Sheet, "gen2.create.species"}},
      {"Gen II held item", {gen2Sheet, "gen2.create.heldItem"}},
      {"Gen IV species", {gen4Sheet, "gen4.create.species"}},
      {"Gen IV held item", {gen4Sheet, "gen4.create.heldItem"}},
      {"Gen IV move", {gen4Sheet, "gen4.create.move3"}},
      {"Gen V species", {gen5Sheet, "gen5.create.species"}},
      {"Gen II bag add",
       {bag([this](QWidget* host) {
          open(g45::gen2Image(1));
          return new ostrel::Gen2BagView(
              document, GameVersion::gold, [](std::int64_t id) { return QString::number(id); }, host);
        }),
        "itemTolv.gen2Bag.add"}},
      {"Gen IV bag add",
       {bag([this](QWidget* host) {
          open(creation::gen4Save(L4::platinum, 1));
          return new ostrel::Gen4BagView(
              document, GameVersion::platinum, [](std::int64_t id) { return QString::number(id); }, host);
        }),
        "itemTolv.gen4Bag.add"}},
  };
  for (const auto& [name, c] : cases) {
    SCOPED_TRACE(name);
    QWidget* root = c.first();
    PickerPopup* popup = clickOpen(root, c.second);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(screen.contains(popup->frameGeometry()))
        << popup->frameGeometry().x() << "," << popup->frameGeometry().y() << " "
        << popup->frameGeometry().width() << "×" << popup->frameGeometry().height();
    EXPECT_GT(popup->list()->model()->rowCount(), 0);
    popup->close();
    window_.reset();
  }
}

// Return in a species search with nothing listed stays in the search: the popup stays open, the sheet keeps
// its draft, and the key reaches neither a shortcut nor the sheet.
TEST_F(PickerPopupTest, ReturnWithNoMatchStaysInEveryCreationSheetsSpeciesSearch)
{
  const std::vector<std::pair<std::string, std::function<QWidget*()>>> sheets = {
      {"gen1.create.species",
       [this] {
         open(g45::gen1Image(1));
         return static_cast<QWidget*>(
             shown(new ostrel::Gen1CreationSheet(document, GameVersion::red, window())));
       }},
      {"gen2.create.species",
       [this] {
         open(g45::gen2Image(1));
         return static_cast<QWidget*>(
             shown(new ostrel::Gen2CreationSheet(document, GameVersion::gold, window())));
       }},
      {"gen4.create.species",
       [this] {
         open(creation::gen4Save(L4::platinum, 1));
         return static_cast<QWidget*>(shown(
             new ostrel::Gen4CreationSheet(document, GameVersion::platinum, {}, window(), environment())));
       }},
      {"gen5.create.species",
       [this] {
         open(creation::gen5Save(L5::blackWhite, 1));
         return static_cast<QWidget*>(
             shown(new ostrel::Gen5CreationSheet(document, GameVersion::black, {}, window(), environment())));
       }},
  };
  for (const auto& [anchor, make] : sheets) {
    SCOPED_TRACE(anchor);
    QPointer<QWidget> sheet = make();
    PickerPopup* popup = clickOpen(sheet, QString::fromStdString(anchor));
    ASSERT_NE(popup, nullptr);
    const QString before = sheet->findChild<QWidget*>(QString::fromStdString(anchor))->accessibleName();
    QTest::keyClicks(popup->searchField(), QStringLiteral("zzz"));
    ASSERT_TRUE(popup->noMatchLabel()->isVisible());
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter}) {
      QKeyEvent override(QEvent::ShortcutOverride, key, Qt::NoModifier);
      override.ignore();
      QApplication::sendEvent(popup->searchField(), &override);
      EXPECT_TRUE(override.isAccepted());
      QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
      QApplication::sendEvent(popup->searchField(), &press);
      EXPECT_TRUE(press.isAccepted());
      QTest::keyClick(popup->searchField(), key);
      QApplication::processEvents();
      ASSERT_TRUE(sheet);
      EXPECT_TRUE(sheet->isVisible());
      EXPECT_TRUE(popup->isVisible());
      EXPECT_EQ(sheet->findChild<QWidget*>(QString::fromStdString(anchor))->accessibleName(), before);
    }
    popup->close();
    window_.reset();
  }
}

// A window smaller than the screen: a popup opened from a button at its right edge stays inside the window
// (not merely on the screen), above the button when there is no room below.
TEST_F(PickerPopupTest, ABagsAddListOpensInsideItsWindow)
{
  QWidget host;
  host.setGeometry(200, 60, 700, 620);
  host.show();
  open(creation::gen4Save(L4::platinum, 1));
  auto* bag = new ostrel::Gen4BagView(
      document, GameVersion::platinum, [](std::int64_t id) { return QString::number(id); }, &host);
  bag->setGeometry(host.rect().adjusted(0, 430, 0, 0));
  bag->show();
  QApplication::processEvents();
  PickerPopup* popup = clickOpen(bag, QStringLiteral("itemTolv.gen4Bag.add"));
  ASSERT_NE(popup, nullptr);
  const QRect placed = popup->frameGeometry();
  EXPECT_TRUE(host.frameGeometry().contains(placed))
      << placed.x() << "," << placed.y() << " " << placed.width() << "×" << placed.height();
  auto* add = bag->findChild<QWidget*>(QStringLiteral("itemTolv.gen4Bag.add"));
  EXPECT_LE(placed.bottom(), add->mapToGlobal(QPoint(0, 0)).y()) << "above the button";
  popup->close();
}

} // namespace
