/*
 * Checks the item view against fake stores and save files written to disk: which game it shows,
 * what its list, cards and badges say, and how clicks and keys reach the model. The fixture fills
 * the stores, builds the root view around its own profile and document, and opens a save on
 * request; tests then find child widgets by object name and compare them with the model. Because
 * those objects are shared, a new preferred game or a newly opened save reaches a tab that already
 * exists. Extra store data goes in before the view is built. The last test needs no fixture and
 * checks a plain length function.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QTest>

#include <QAbstractButton>
#include <QColor>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QToolTip>

#include "App/Document/Gen3DocumentFixture.h"
#include "App/Document/Gen45DocumentFixture.h"
#include "App/ItemTolv/ItemPictures.h"
#include "OstrelTolv/Design/BronzeChrome.h"
#include "OstrelTolv/Design/Tolv/TolvCards.h"
#include "OstrelTolv/Document/DozoduzProfile.h"
#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/ItemTolv/ItemTolvDetailView.h"
#include "OstrelTolv/ItemTolv/ItemTolvRootView.h"
#include "OstrelTolv/Platform/UserDefaults.h"
#include "OstrelTolv/Services/DozoduzService.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "Support/FakeDozoduzStore.h"
#include "Support/FakeGameDataStore.h"
#include "Support/TempDir.h"

namespace {

using ostrel::ItemTolvRootView;
using quarn::GameVersion;
using quarn::ItemSummary;

// The view gets this fixture's document, profile and services, so a test must let its view die
// first; a local `tab` does, since the fixture outlives the test body.
class ItemTolvViewTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    gameData = std::make_unique<ostrel::GameDataService>(std::make_shared<quarn::test::FakeGameDataStore>());
    store = std::make_shared<quarn::test::FakeDozoduzStore>();
    // Both games get the same three items, and only Potion has the sold flag. Tests lean on this:
    // Potion shows a status badge and Master Ball none, and a search for "ball" leaves one item of
    // three.
    for (const GameVersion v : {GameVersion::emerald, GameVersion::crystal})
      store->itemLists[v] = {ItemSummary{13, "Potion", 300, true, "Items"},
                             ItemSummary{275, "Eon Ticket", 0, false, "Key Items"},
                             ItemSummary{1, "Master Ball", 0, false, "Poké Balls"}};
    // The ticket is given a shop although its flag is false, so a missing buy card on its page
    // can't be explained by missing shop data.
    store->martLists[{GameVersion::emerald, 275}] = {
        quarn::MartEntry{GameVersion::emerald, "m", "Mart", {}, 10}};
    // The service and the fixture hold the same store object, which lets a test add lists after
    // SetUp and before it calls view().
    service = std::make_unique<ostrel::DozoduzService>(store);
  }

  // `jump` is the item selected from the start: view(275) opens with selection 275. The callback
  // only counts its calls, so a test can tell that the button fired exactly once.
  std::unique_ptr<ItemTolvRootView> view(std::optional<std::int64_t> jump = std::nullopt)
  {
    auto made = std::make_unique<ItemTolvRootView>(
        document, [this] { ++specialEvents; }, jump, *service, profile, *gameData);
    made->resize(1200, 800);
    return made;
  }

  // The text of the find card's line for an item without finds; empty when the view shows none.
  static QString emptyFindLine(const QWidget& tab)
  {
    // Each lookup is guarded, so a missing card, line or label ends as an empty string and a
    // failed comparison, not as a null dereference.
    auto* find = tab.findChild<QWidget*>(QStringLiteral("itemTolv.findCard"));
    auto* line = find ? find->findChild<QWidget*>(QStringLiteral("itemTolv.emptyLine")) : nullptr;
    auto* text = line ? line->findChild<QLabel*>() : nullptr;
    return text ? text->text() : QString();
  }

  // ASSERT needs a function returning void, and its failure leaves only this helper: the calling
  // test is marked failed but runs on.
  void open(const quarn::Bytes& image, const std::string& name)
  {
    docfix::writeFile(world.save(name), image);
    document.open(docfix::qpath(world.save(name)));
    ASSERT_FALSE(document.errorMessage().has_value());
  }

  docfix::DocumentWorld world;
  // The order of these members matters. The settings file lies in this directory, the defaults use
  // that file and the profile uses the defaults; destruction runs in reverse, so the directory
  // goes last of the four.
  quarn::test::TempDir settingsDir;
  ostrel::UserDefaults defaults{docfix::qpath(settingsDir / "defaults.ini")};
  ostrel::DozoduzProfile profile{defaults};
  ostrel::SaveDocument document;
  std::unique_ptr<ostrel::GameDataService> gameData;
  std::shared_ptr<quarn::test::FakeDozoduzStore> store;
  std::unique_ptr<ostrel::DozoduzService> service;
  int specialEvents = 0;
};

TEST_F(ItemTolvViewTest, TheChooserKeepsTwentyGamesEnabledAndStoresThePreferredGame)
{
  auto tab = view();
  QStringList tips;
  for (const GameVersion version : quarn::allGameVersions) {
    auto* button = tab->findChild<QAbstractButton*>(QStringLiteral("itemTolv.choose.") +
                                                    QString::fromUtf8(quarn::rawValue(version).data()));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isEnabled());
    tips << button->toolTip();
  }
  // Relies on Ruby being the first entry of `allGameVersions`, since the tips are gathered in that
  // order.
  EXPECT_EQ(tips.first(), QStringLiteral("Browse Item Tolv for Pokémon Ruby"));
  // One tip is added per version, so this also pins the number of games at twenty.
  EXPECT_EQ(tips.size(), 20);

  open(g45::gen2Image(1), "Crystal.sav");
  // Without a game that the save rules out, the loop below would prove nothing about such games.
  ASSERT_LT(tab->model().candidateVersions().size(), 20u);
  // Kept from before the click, to show that choosing Ruby leaves the displayed version alone.
  const GameVersion resolved = tab->model().version();
  for (const GameVersion version : quarn::allGameVersions) {
    auto* button = tab->findChild<QAbstractButton*>(QStringLiteral("itemTolv.choose.") +
                                                    QString::fromUtf8(quarn::rawValue(version).data()));
    EXPECT_TRUE(button->isEnabled()) << quarn::displayName(version) << ": every game stays choosable";
    EXPECT_FALSE(button->toolTip().contains(QStringLiteral("another game")));
  }
  // A game the save cannot be is stored as the preferred game; the save's own version stays shown.
  tab->findChild<QAbstractButton*>(QStringLiteral("itemTolv.choose.ruby"))->click();
  EXPECT_EQ(profile.preferredGame(), GameVersion::ruby);
  EXPECT_EQ(tab->model().version(), resolved);
}

TEST_F(ItemTolvViewTest, TheBagSwitchFollowsTheSaveAndKeepsItsValue)
{
  profile.setPreferredGame(GameVersion::emerald);
  auto tab = view();
  auto* toggle = tab->findChild<QWidget*>(QStringLiteral("itemTolv.bagEditToggle"));
  // The tab is never shown in this test, so isVisible() would be false in every case. isHidden()
  // reports the widget's own state and works without a shown parent.
  EXPECT_TRUE(toggle->isHidden()) << "no save, no bag";
  open(g3fix::buildSave({}), "Emerald.sav");
  EXPECT_FALSE(toggle->isHidden());
  // Turned on while the switch is available; the next save hides the switch, and the mode must
  // still be on afterwards.
  tab->model().setBagEditMode(true);
  open(g45::gen5Image(1), "Black.sav");
  EXPECT_TRUE(toggle->isHidden());
  EXPECT_TRUE(tab->model().bagEditMode());
  EXPECT_EQ(tab->findChild<QLabel*>(QStringLiteral("itemTolv.trainerIDText")) != nullptr, true);
}

TEST_F(ItemTolvViewTest, AnEventShowsItsTicketCardAndTheButtonOpensSpecialEvents)
{
  profile.setPreferredGame(GameVersion::emerald);
  auto tab = view(275);
  EXPECT_EQ(tab->model().selection(), 275);
  EXPECT_EQ(tab->findChild<QWidget*>(QStringLiteral("itemTolv.buyCard")), nullptr)
      << "marts exist but stay hidden";
  EXPECT_EQ(tab->findChild<QWidget*>(QStringLiteral("itemTolv.findCard")), nullptr);
  auto* button = tab->findChild<QAbstractButton*>(QStringLiteral("itemTolv.recreateEvent"));
  ASSERT_NE(button, nullptr);
  button->click();
  EXPECT_EQ(specialEvents, 1);

  // SetUp stores no shop entry for Potion, yet its page has a buy card: the card's absence above
  // belongs to the event item, not to an empty shop list.
  tab->openItem(13);
  EXPECT_EQ(tab->model().selection(), 13);
  EXPECT_NE(tab->findChild<QWidget*>(QStringLiteral("itemTolv.buyCard")), nullptr);
  EXPECT_EQ(tab->findChild<QLabel*>(QStringLiteral("itemTolv.detailName"))->text(), QStringLiteral("Potion"));
  // Only "Master Ball" matches, and only when case is ignored.
  tab->findChild<ostrel::BronzeSearchField*>(QStringLiteral("itemTolv.search"))
      ->setText(QStringLiteral("ball"));
  EXPECT_EQ(tab->findChild<QLabel*>(QStringLiteral("itemTolv.countLine"))->text(),
            QStringLiteral("1 of 3 items"));
  EXPECT_EQ(tab->findChild<QListView*>(QStringLiteral("itemTolv.list"))->model()->rowCount(), 1);
}

TEST_F(ItemTolvViewTest, TheCountLineHasItsBagAndTheInShopsBadgeItsHelp)
{
  profile.setPreferredGame(GameVersion::emerald);
  auto tab = view(13);
  tab->show();
  EXPECT_TRUE(tab->findChild<QWidget*>(QStringLiteral("itemTolv.countLine.icon")));
  auto* list = tab->findChild<QListView*>(QStringLiteral("itemTolv.list"));
  auto* delegate = qobject_cast<ostrel::ItemTolvRowDelegate*>(list->itemDelegate());
  ASSERT_TRUE(delegate);
  // Each row is judged by its own sold role, so the test doesn't depend on how the list is sorted.
  for (int row = 0; row < list->model()->rowCount(); ++row) {
    const QModelIndex index = list->model()->index(row, 0);
    const bool sold = index.data(ostrel::ItemTolvListModel::soldRole).toBool();
    const QRectF badge = ostrel::ItemTolvRowDelegate::inShopsBadgeRect(list->visualRect(index), index);
    EXPECT_EQ(!badge.isEmpty(), sold) << row;
    if (!sold)
      continue;
    QStyleOptionViewItem option;
    option.rect = list->visualRect(index);
    // The help event is built by hand and passed straight to the delegate, so no real hovering is
    // needed. It takes the badge's centre twice: in viewport coordinates, the same as
    // visualRect(), and in global ones.
    QHelpEvent help(QEvent::ToolTip, badge.center().toPoint(),
                    list->viewport()->mapToGlobal(badge.center().toPoint()));
    EXPECT_TRUE(delegate->helpEvent(&help, list, option, index));
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Sold in a shop in this game"));
    QToolTip::hideText();
  }
}

// Where the data holds no shop lists for the game, the list says so as the detail's buy card does; a game whose
// shops are known shows no such line.
TEST_F(ItemTolvViewTest, TheListSaysSoWhereTheGameHasNoShopLists)
{
  // The game gets items but no shop lists. Dusk Ball's sold flag is true all the same, so the note
  // must appear even when a row claims to be sold.
  store->itemLists[GameVersion::black2] = {ItemSummary{4, "Pok\u00e9 Ball", 200, false, "Items"},
                                           ItemSummary{17, "Potion", 300, false, "Items"},
                                           ItemSummary{576, "Dusk Ball", 1000, true, "Items"}};
  profile.setPreferredGame(GameVersion::black2);
  auto tab = view(17);
  tab->show();
  auto* note = tab->findChild<QLabel*>(QStringLiteral("itemTolv.noShopData"));
  ASSERT_TRUE(note);
  // isVisible() is true only when the parents are shown too, hence the show() above.
  EXPECT_TRUE(note->isVisible());
  EXPECT_EQ(note->text(), QStringLiteral("No shop data for Black 2 yet."));
  QStringList texts;
  for (const QLabel* label : tab->findChildren<QLabel*>())
    if (label->isVisible())
      texts << label->text();
  EXPECT_TRUE(texts.contains(QStringLiteral("No shop data for Black 2 yet."))) << texts.join(u'|').toStdString();
  // Contains() on a string list matches whole entries only; joining the texts allows a search for
  // a phrase inside any label.
  EXPECT_FALSE(texts.join(u'|').contains(QStringLiteral("Not sold in shops")));

  profile.setPreferredGame(GameVersion::emerald);
  // Lets queued updates run before the check. The same label is asked again, so it has to survive
  // the change of game.
  QApplication::processEvents();
  EXPECT_FALSE(note->isVisible());
}

TEST_F(ItemTolvViewTest, TheModeSwitchWritesTheModeAndShowsTheModelsValue)
{
  profile.setPreferredGame(GameVersion::emerald);
  auto tab = view();
  open(g3fix::buildSave({}), "Emerald.sav");
  auto* toggle = tab->findChild<QWidget*>(QStringLiteral("itemTolv.bagEditToggle"));
  ASSERT_NE(toggle, nullptr);
  QStringList titles;
  for (auto* segment : toggle->findChildren<QAbstractButton*>())
    titles << segment->text();
  // Fixes the number and order of the segments before they are used by index below.
  ASSERT_EQ(titles, (QStringList{QStringLiteral("Browse Items"), QStringLiteral("Edit Save Bag")}));
  const auto segments = toggle->findChildren<QAbstractButton*>();
  EXPECT_TRUE(segments[0]->isChecked());
  // The switch is tested in both directions: this click must reach the model, and the model's
  // change afterwards must move the checked segment back.
  segments[1]->click();
  EXPECT_TRUE(tab->model().bagEditMode());
  tab->model().setBagEditMode(false);
  EXPECT_TRUE(segments[0]->isChecked());
  EXPECT_FALSE(segments[1]->isChecked());
}

TEST_F(ItemTolvViewTest, ANewItemUpdatesTheDetailInPlace)
{
  profile.setPreferredGame(GameVersion::emerald);
  auto tab = view(13);
  auto* name = tab->findChild<QLabel*>(QStringLiteral("itemTolv.detailName"));
  auto* scroll = tab->findChild<QWidget*>(QStringLiteral("itemTolv.detailScroll"));
  ASSERT_TRUE(name && scroll);
  EXPECT_EQ(name->text(), QStringLiteral("Potion"));
  tab->openItem(1);
  // Comparing pointers shows that the label is reused; a rebuilt detail would hold a different
  // widget even if its text were right.
  EXPECT_EQ(tab->findChild<QLabel*>(QStringLiteral("itemTolv.detailName")), name);
  EXPECT_EQ(tab->findChild<QWidget*>(QStringLiteral("itemTolv.detailScroll")), scroll);
  EXPECT_EQ(name->text(), QStringLiteral("Master Ball"));
  // Counting instead of finding one also catches a card left over from the previous item.
  EXPECT_EQ(tab->findChildren<QWidget*>(QStringLiteral("itemTolv.buyCard")).size(), 1);
  EXPECT_EQ(tab->findChildren<QWidget*>(QStringLiteral("itemTolv.statusBadge")).size(), 0)
      << "unsold without finds: no badge";
  tab->openItem(13);
  EXPECT_EQ(tab->findChildren<QWidget*>(QStringLiteral("itemTolv.statusBadge")).size(), 1);
}

TEST_F(ItemTolvViewTest, DiamondAndPearlSayTheirFieldItemsAreNotCatalogued)
{
  // No find is stored for any Diamond item, which is what calls for the long text instead of the
  // general line.
  store->itemLists[GameVersion::diamond] = {ItemSummary{17, "Potion", 300, true, "Medicine"}};
  profile.setPreferredGame(GameVersion::diamond);
  auto tab = view(17);
  EXPECT_EQ(emptyFindLine(*tab),
            QStringLiteral("Field-item locations aren’t catalogued for Diamond & Pearl yet — their overworld "
                           "item data ships in a binary event file we don’t decode. Platinum and "
                           "HeartGold/SoulSilver ARE fully mapped, and this item may still be findable in "
                           "D/P."));
}

// Once the data holds Diamond's finds, an item without any says only that no source is modeled.
TEST_F(ItemTolvViewTest, ADiamondItemWithoutFindsAmongCataloguedFindsHasNoSourceModeled)
{
  store->itemLists[GameVersion::diamond] = {ItemSummary{17, "Potion", 300, true, "Medicine"},
                                            ItemSummary{2, "Ultra Ball", 1200, true, "Poke Balls"}};
  // The find belongs to Ultra Ball (2) while the view opens Potion (17), so the wording depends on
  // the whole game having finds, not on the item shown.
  store->itemFindLists[{GameVersion::diamond, 2}] = {{"ground", "Route 210", std::nullopt, 1, ""}};
  profile.setPreferredGame(GameVersion::diamond);
  auto tab = view(17);
  EXPECT_EQ(emptyFindLine(*tab),
            QStringLiteral("No acquisition source is modeled for this item in this game."));
}

TEST_F(ItemTolvViewTest, ArrowKeysWalkTheItemList)
{
  profile.setPreferredGame(GameVersion::emerald);
  auto tab = view();
  auto* list = tab->findChild<QListView*>(QStringLiteral("itemTolv.list"));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->model()->rowCount(), 3);
  // Ids are read from the list's model, so the expected values hold for any sort order.
  const auto idAt = [&](int row) {
    return list->model()->index(row, 0).data(ostrel::ItemTolvListModel::idRole).toLongLong();
  };
  // -1 stands for no selection and matches none of the stored ids.
  const auto chosen = [&] { return tab->model().selection().value_or(-1); };
  // Home gives a known start whatever was selected before. The keys then walk rows 0, 1, 2, 2, 1;
  // the final Up also shows that the Down at the end left nothing to undo.
  QTest::keyClick(list, Qt::Key_Home);
  EXPECT_EQ(chosen(), idAt(0));
  QTest::keyClick(list, Qt::Key_Down);
  EXPECT_EQ(chosen(), idAt(1));
  QTest::keyClick(list, Qt::Key_End);
  EXPECT_EQ(chosen(), idAt(2));
  QTest::keyClick(list, Qt::Key_Down);
  EXPECT_EQ(chosen(), idAt(2)) << "Down on the last row stays there";
  QTest::keyClick(list, Qt::Key_Up);
  EXPECT_EQ(chosen(), idAt(1));
}

// A list row shows the item's picture in a Generation III game only; elsewhere it draws the bag, while the
// detail still shows the picture of the version's generation: Crystal's Potion (18) from the Generation II
// pictures, the same number in Emerald from the Generation III ones.
TEST_F(ItemTolvViewTest, RowsShowPicturesInGenerationThreeOnly)
{
  // Each picture has one plain colour under the same number, so a single pixel tells which folder
  // it came from.
  const itemtest::ItemPictures pictures({{"Sprites/items-gen2/18.png", Qt::red}, {"Sprites/items/18.png", Qt::blue}});
  store->itemLists[GameVersion::crystal] = {ItemSummary{18, "Potion", 300, true, "Items"}};
  store->itemLists[GameVersion::emerald] = {ItemSummary{18, "Parlyz Heal", 200, true, "Items"}};
  profile.setPreferredGame(GameVersion::crystal);
  auto tab = view(18);
  auto* list = tab->findChild<QListView*>(QStringLiteral("itemTolv.list"));
  ASSERT_NE(list, nullptr);
  auto* delegate = qobject_cast<ostrel::ItemTolvRowDelegate*>(list->itemDelegate());
  ASSERT_NE(delegate, nullptr);
  EXPECT_TRUE(delegate->rowSprite(18).isNull()) << "the Crystal row draws the bag";
  auto* detail = tab->findChild<QWidget*>(QStringLiteral("itemTolv.detail"));
  ASSERT_NE(detail, nullptr);
  // Found by type, not by name, so the search is limited to the detail panel.
  auto* sprite = detail->findChild<ostrel::TolvItemSprite*>();
  ASSERT_NE(sprite, nullptr);
  ASSERT_FALSE(sprite->image().isNull());
  EXPECT_EQ(sprite->image().pixelColor(0, 0), QColor(Qt::red));

  // The delegate obtained for Crystal is used again without a new view: it must follow the change
  // of game by itself.
  profile.setPreferredGame(GameVersion::emerald);
  ASSERT_FALSE(delegate->rowSprite(18).isNull());
  EXPECT_EQ(delegate->rowSprite(18).pixelColor(0, 0), QColor(Qt::blue));
  EXPECT_TRUE(delegate->rowSprite(19).isNull()) << "an item without a picture keeps the drawn bag";
}


// With a full width of 100 the bar grows by 2.5 per unit: 20 gives 50 and 40 fills it. A value of
// 1 would give 2.5 and is raised to 4, as are zero and negative values; 60 would give 150 and is
// cut to 100.
TEST(ItemTolvBerryBar, TheLengthFollowsTheValueWithAFloorAndACap)
{
  const struct {
    std::int64_t value;
    double length;
  } cases[] = {{0, 4}, {-3, 4}, {1, 4}, {20, 50}, {40, 100}, {60, 100}};
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(ostrel::itemTolvBerryBarLength(c.value, 100), c.length) << c.value;
  // The available width wins over the floor: with no room the length is 0, not 4.
  EXPECT_DOUBLE_EQ(ostrel::itemTolvBerryBarLength(10, 0), 0);
}

} // namespace
