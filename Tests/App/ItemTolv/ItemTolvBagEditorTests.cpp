#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QListView>
#include <QPropertyAnimation>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QApplication>
#include <QTest>
#include <QToolButton>

#include "Support/ChoicePickerTesting.h"

#include "App/Document/DocumentTestSupport.h"
#include "App/Document/Gen45DocumentFixture.h"
#include "OstrelTolv/Design/BronzeChrome.h"
#include "OstrelTolv/Design/Tolv/TolvCards.h"
#include "OstrelTolv/Document/DozoduzProfile.h"
#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/ItemTolv/ItemTolvBagEditors.h"
#include "OstrelTolv/ItemTolv/ItemTolvRootView.h"
#include "OstrelTolv/Platform/UserDefaults.h"
#include "OstrelTolv/Services/DozoduzService.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "Support/FakeDozoduzStore.h"
#include "Support/FakeGameDataStore.h"
#include "Support/Gen2ImageBuilder.h"
#include "Support/Gen3ImageBuilder.h"
#include "Support/Gen4ImageBuilder.h"
#include "Support/TempDir.h"

namespace {

using ostrel::BagEditPanel;
using ostrel::Gen2BagView;
using ostrel::Gen4BagView;
using quarn::Bytes;
using quarn::GameVersion;
using quarn::ItemSummary;
using G3 = quarn::GBASave::BagPocket;
using G2 = quarn::Gen2Save::BagPocket;
using G4 = quarn::Gen4Save::BagPocket;

// The document's state a refused edit must leave alone.
struct State {
  std::size_t undos = 0;
  std::optional<Bytes> bytes;
  bool dirty = false;
  bool operator==(const State&) const = default;
};

class BagEditorTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    store = std::make_shared<quarn::test::FakeDozoduzStore>();
    store->itemLists[GameVersion::crystal] = {
        ItemSummary{1, "Master Ball", 0, false, "Poké Balls"},
        ItemSummary{2, "Ultra Ball", 0, false, "Poké Balls"}, ItemSummary{18, "Potion", 300, true, "Items"},
        ItemSummary{7, "Bicycle", 0, false, "Key Items"}, ItemSummary{191, "TM01", 0, false, "TMs & HMs"}};
    for (const GameVersion v : {GameVersion::diamond, GameVersion::platinum, GameVersion::heartGold})
      store->itemLists[v] = {ItemSummary{1, "Master Ball", 0, false, "Poke\u0301 Balls"},
                             ItemSummary{4, "Poké Ball", 200, true, "Poké Balls"},
                             ItemSummary{17, "Potion", 300, true, "Medicine"},
                             ItemSummary{55, "X Attack", 500, true, "Battle Items"},
                             ItemSummary{450, "Bicycle", 0, false, "Key Items"}};
    ostrel::DozoduzService::installShared(std::make_unique<ostrel::DozoduzService>(store));
  }

  void open(const Bytes& image, const std::string& name)
  {
    docfix::writeFile(world.save(name), image);
    document.open(docfix::qpath(world.save(name)));
    ASSERT_FALSE(document.errorMessage().has_value());
  }

  State state() const
  {
    return {ostrel::SaveDocumentTestAccess::undoCount(document), document.serializedBytes(),
            document.isDirty()};
  }
  const quarn::GBASave& gen3() const { return std::get<quarn::GBASave>(document.loaded()); }
  const quarn::Gen2Save& gen2() const { return std::get<quarn::Gen2Save>(document.loaded()); }
  const quarn::Gen4Save& gen4() const { return std::get<quarn::Gen4Save>(document.loaded()); }

  docfix::DocumentWorld world;
  ostrel::SaveDocument document;
  std::shared_ptr<quarn::test::FakeDozoduzStore> store;
};

QStringList rowNames(const QWidget& editor)
{
  QStringList names;
  for (auto* label : editor.findChildren<QLabel*>(QStringLiteral("itemTolv.bagRow.name")))
    names << label->text();
  return names;
}

// What the header's Add offers now.
QStringList menuTitles(const ostrel::BagEditorBase& editor)
{
  return ostrel::test::pickerTitles(editor.addPicker());
}

// The catalogue of the Generation III tests: the items a store files under a pocket.
std::function<std::vector<ostrel::ItemChoice>()> catalogueOf(std::map<std::int64_t, QString> pockets)
{
  return [pockets] {
    std::vector<ostrel::ItemChoice> items;
    for (const auto& [id, pocket] : pockets)
      if (!pocket.isEmpty())
        items.push_back({id, QStringLiteral("Item %1").arg(id)});
    return items;
  };
}

// --- Generation III --------------------------------------------------------------------------------------

Bytes gen3Image(quarn::GameVariant variant, const std::function<void(quarn::test::Gen3ImageBuilder&)>& fill)
{
  quarn::test::Gen3ImageBuilder builder(variant);
  fill(builder);
  return builder.build();
}

struct Gen3Case {
  const char* name;
  quarn::GameVariant variant;
  std::function<void(quarn::test::Gen3ImageBuilder&)> bag;
  G3 pocket;
  std::optional<std::int64_t> selected;
  std::function<void(BagEditPanel&)> action;
  bool edits; // one undo step, else the document is untouched
  std::vector<quarn::GBASave::BagSlot> after;
};

TEST_F(BagEditorTest, Gen3PanelEditsThroughTheDocumentWithinEachPocketsRules)
{
  const auto E = quarn::GameVariant::emerald;
  const auto FR = quarn::GameVariant::fireRedLeafGreen;
  const std::map<std::int64_t, QString> pockets = {{13, "Items"},     {259, "Key Items"}, {4, "Poké Balls"},
                                                   {1, "Poké Balls"}, {133, "Berries"},   {500, ""}};
  const auto ballsFull = [](quarn::test::Gen3ImageBuilder& b) {
    for (int i = 0; i < 16; ++i)
      b.bagSlot(2, i, 4, 5);
  };
  const std::vector<Gen3Case> cases = {
      {"plus",
       E,
       [](auto& b) { b.bagSlot(0, 0, 13, 5); },
       G3::items,
       {},
       [](auto& p) { p.bump(0, 1); },
       true,
       {{13, 6}}},
      {"minus at 1 removes and renumbers",
       E,
       [](auto& b) { b.bagSlot(0, 0, 13, 1).bagSlot(0, 1, 14, 3); },
       G3::items,
       {},
       [](auto& p) { p.bump(0, -1); },
       true,
       {{14, 3}}},
      {"cap 99",
       E,
       [](auto& b) { b.bagSlot(0, 0, 13, 99); },
       G3::items,
       {},
       [](auto& p) { p.bump(0, 1); },
       false,
       {{13, 99}}},
      {"cap 999 on FireRed",
       FR,
       [](auto& b) { b.bagSlot(0, 0, 13, 999); },
       G3::items,
       {},
       [](auto& p) { p.bump(0, 1); },
       false,
       {{13, 999}}},
      {"999 in Berries",
       E,
       [](auto& b) { b.bagSlot(4, 0, 133, 998); },
       G3::berries,
       {},
       [](auto& p) { p.bump(0, 1); },
       true,
       {{133, 999}}},
      {"over-cap minus sets the cap",
       E,
       [](auto& b) { b.bagSlot(0, 0, 13, 150); },
       G3::items,
       {},
       [](auto& p) { p.bump(0, -1); },
       true,
       {{13, 99}}},
      {"full pocket", E, ballsFull, G3::pokeBalls, 1, [](auto& p) { p.add(); }, false,
       std::vector<quarn::GBASave::BagSlot>(16, {4, 5})},
      {"a second entry of an item already held",
       E,
       [](auto& b) { b.bagSlot(2, 0, 4, 5); },
       G3::pokeBalls,
       4,
       [](auto& p) { p.add(); },
       true,
       {{4, 5}, {4, 1}}},
      {"add appends",
       E,
       [](auto& b) { b.bagSlot(2, 0, 4, 5); },
       G3::pokeBalls,
       1,
       [](auto& p) { p.add(); },
       true,
       {{4, 5}, {1, 1}}},
      {"the shown pocket, whatever the item's own", E, [](auto&) {}, G3::items, 1, [](auto& p) { p.add(); },
       true, {{1, 1}}},
      {"placeholder", E, [](auto&) {}, G3::items, 500, [](auto& p) { p.add(); }, false, {}},
      {"trash",
       E,
       [](auto& b) { b.bagSlot(0, 0, 13, 5).bagSlot(0, 1, 14, 2); },
       G3::items,
       {},
       [](auto& p) { p.remove(0); },
       true,
       {{14, 2}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    open(gen3Image(c.variant, c.bag), "Emerald.sav");
    BagEditPanel panel(
        document, [](std::int64_t id) { return QString::number(id); }, catalogueOf(pockets));
    panel.setPocketIndex(static_cast<int>(c.pocket));
    panel.setSelectedItem(c.selected);
    const State before = state();
    c.action(panel);
    if (c.edits) {
      EXPECT_EQ(state().undos, before.undos + 1);
    } else {
      EXPECT_EQ(state(), before);
    }
    EXPECT_EQ(gen3().bagSlots(c.pocket), c.after);
    EXPECT_EQ(rowNames(panel).size(), static_cast<qsizetype>(c.after.size() + 1))
        << "rows follow the document";
  }
}

TEST_F(BagEditorTest, Gen3KeyItemsTheEmptyRowAndTheAddRefusals)
{
  open(gen3Image(quarn::GameVariant::emerald, [](auto& b) { b.bagSlot(1, 0, 259, 1); }), "Emerald.sav");
  BagEditPanel panel(
      document, [](std::int64_t id) { return QStringLiteral("Item %1").arg(id); },
      catalogueOf({{259, QStringLiteral("Key Items")}, {13, QStringLiteral("Items")}}));
  panel.setPocketIndex(1);
  panel.bump(0, 1); // the first write puts the pocket in the model's own form
  const State before = state();
  panel.bump(0, 1);
  EXPECT_EQ(state().undos, before.undos + 1) << "an accepted edit is one step even when the bytes stay";
  EXPECT_EQ(state().bytes, before.bytes);
  EXPECT_EQ(state().dirty, before.dirty);
  EXPECT_EQ(gen3().bagSlots(G3::keyItems), (std::vector<quarn::GBASave::BagSlot>{{259, 1}}));

  panel.setSelectedItem(13);
  auto* add = panel.findChild<QToolButton*>(QStringLiteral("itemTolv.bag.add"));
  ASSERT_NE(add, nullptr);
  EXPECT_TRUE(add->isEnabled()) << "an item of another pocket is added to the shown one";
  add->click();
  EXPECT_EQ(gen3().bagSlots(G3::keyItems), (std::vector<quarn::GBASave::BagSlot>{{259, 1}, {13, 1}}));
  document.undo();

  // A refused Add stays enabled, changes nothing and says nothing: an item outside the catalogue, a full
  // pocket.
  const auto refusedAdd = [&](std::int64_t item) {
    SCOPED_TRACE(item);
    panel.setSelectedItem(item);
    auto* button = panel.findChild<QToolButton*>(QStringLiteral("itemTolv.bag.add"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(button->toolTip().isEmpty());
    const State unchanged = state();
    const QStringList rows = rowNames(panel);
    button->click();
    EXPECT_EQ(state(), unchanged);
    EXPECT_EQ(rowNames(panel), rows);
  };
  refusedAdd(500);
  for (int slot = 1; slot < static_cast<int>(gen3().pocketSlotCount(G3::keyItems)); ++slot)
    document.setGen3BagItem(G3::keyItems, slot, 259, 1);
  refusedAdd(13);
  for (const char* absent : {"itemTolv.bagAdd", "itemTolv.bagCount", "itemTolv.bagStatus"}) {
    const auto* widget = panel.findChild<QWidget*>(QString::fromLatin1(absent));
    EXPECT_TRUE(!widget || widget->isHidden()) << absent;
  }
  while (gen3().bagSlots(G3::keyItems).size() > 1)
    document.undo();

  panel.setPocketIndex(2);
  EXPECT_EQ(panel.findChild<ostrel::BronzeSectionHeader*>()->text(), QStringLiteral("BAG — POKÉ BALLS"));
  EXPECT_EQ(rowNames(panel), QStringList{QStringLiteral("— empty —")});
  EXPECT_EQ(panel.findChild<QLabel*>(QStringLiteral("itemTolv.bagRow.number"))->text(), QStringLiteral("#1"));
  panel.setSelectedItem(std::nullopt);
  EXPECT_EQ(panel.findChild<QToolButton*>(QStringLiteral("itemTolv.bag.add")), nullptr);

  panel.setPocketIndex(1);
  const QPointer<QToolButton> remove = panel.findChild<QToolButton*>(QStringLiteral("itemTolv.bagRow.remove"));
  remove->click();
  EXPECT_TRUE(remove) << "the rows page goes once the click is over, never inside it";
  EXPECT_EQ(rowNames(panel), QStringList{QStringLiteral("— empty —")});
  document.undo();
  EXPECT_EQ(rowNames(panel), (QStringList{QStringLiteral("Item 259"), QStringLiteral("— empty —")}))
      << "undo redraws at once";
}

// --- Generation II ---------------------------------------------------------------------------------------

Bytes gen2Image(const std::function<void(quarn::Gen2Save&)>& fill)
{
  quarn::Gen2Save save(g45::gen2Image(1));
  fill(save);
  return save.serialized();
}

TEST_F(BagEditorTest, Gen2ViewFiltersByPocketAndKeepsTheCapacities)
{
  const Bytes items = {2, 18, 120, 19, 3, 0xFF}; // a damaged quantity above 99
  const Bytes keys = {1, 7, 0xFF};
  quarn::test::Gen2ImageBuilder builder(quarn::Gen2SaveFile::Family::goldSilver);
  open(builder.trainerName("GOLD").itemsPocket(items).keyItemsPocket(keys).build(), "Gold.sav");
  Gen2BagView view(document, GameVersion::crystal,
                   [](std::int64_t id) { return QStringLiteral("I%1").arg(id); });
  auto* add = view.findChild<QToolButton*>(QStringLiteral("itemTolv.gen2Bag.add"));
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(menuTitles(view), (QStringList{QStringLiteral("Bicycle"), QStringLiteral("Master Ball"),
                                           QStringLiteral("TM01"), QStringLiteral("Ultra Ball")}))
      << "every item of the version but the held Potion, whichever its pocket";
  EXPECT_TRUE(add->isEnabled());
  EXPECT_EQ(add->toolTip(), QStringLiteral("Add an item to this pocket"));

  ASSERT_EQ(gen2().bagSlots(G2::items).front().quantity, 120);
  auto* plus = view.findChild<QToolButton*>(QStringLiteral("itemTolv.bagRow.plus"));
  EXPECT_FALSE(plus->isEnabled());
  view.findChild<QToolButton*>(QStringLiteral("itemTolv.bagRow.minus"))->click();
  EXPECT_EQ(gen2().bagSlots(G2::items).front().quantity, 99);

  view.setPocketIndex(1);
  EXPECT_EQ(view.findChild<ostrel::BronzeSectionHeader*>()->text(), QStringLiteral("SAVE BAG — POKÉ BALLS"));
  EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("itemTolv.bagCount"))->text(), QStringLiteral("0/12"));
  EXPECT_EQ(menuTitles(view), (QStringList{QStringLiteral("Bicycle"), QStringLiteral("Master Ball"),
                                           QStringLiteral("Potion"), QStringLiteral("TM01"),
                                           QStringLiteral("Ultra Ball")}));
  ostrel::test::pickTitled(view.addPicker(), QStringLiteral("Master Ball"));
  EXPECT_EQ(gen2().bagSlots(G2::balls), (std::vector<quarn::Gen2Save::BagSlot>{{1, 1}}));
  EXPECT_EQ(menuTitles(view), (QStringList{QStringLiteral("Bicycle"), QStringLiteral("Potion"),
                                           QStringLiteral("TM01"), QStringLiteral("Ultra Ball")}));

  view.setPocketIndex(2);
  EXPECT_TRUE(view.findChildren<QToolButton*>(QStringLiteral("itemTolv.bagRow.plus")).isEmpty());
  EXPECT_FALSE(menuTitles(view).contains(QStringLiteral("Bicycle"))) << "Bicycle is held";

  view.setPocketIndex(3);
  EXPECT_EQ(view.addPicker()->choices().size(), 57u);
  view.add(quarn::Gen2Save::tmHMItemID(5));
  view.add(quarn::Gen2Save::tmHMItemID(2));
  EXPECT_EQ(rowNames(view), (QStringList{QStringLiteral("I%1").arg(quarn::Gen2Save::tmHMItemID(2)),
                                         QStringLiteral("I%1").arg(quarn::Gen2Save::tmHMItemID(5))}));
}

TEST_F(BagEditorTest, Gen2FullPocketRemoveAndRefusals)
{
  open(gen2Image([](quarn::Gen2Save& s) {
         std::vector<quarn::Gen2Save::BagSlot> balls;
         for (std::int64_t id = 1; id <= 12; ++id)
           balls.push_back({id == 2 ? 3 : id + 100, 1});
         s.setBagPocket(G2::balls, balls);
       }),
       "Gold.sav");
  Gen2BagView view(document, GameVersion::crystal,
                   [](std::int64_t id) { return QStringLiteral("I%1").arg(id); });
  view.setPocketIndex(1);
  auto* add = view.findChild<QToolButton*>(QStringLiteral("itemTolv.gen2Bag.add"));
  EXPECT_FALSE(add->isEnabled());
  EXPECT_EQ(add->toolTip(), QStringLiteral("This pocket is full."));
  const State before = state();
  view.add(1);
  EXPECT_EQ(state(), before);
  view.remove(3);
  EXPECT_EQ(gen2().bagSlots(G2::balls).size(), 11u);
  EXPECT_TRUE(add->isEnabled());
}

// --- Generation IV ---------------------------------------------------------------------------------------

struct Gen4Layout {
  quarn::Gen4SaveFile::Layout layout;
  GameVersion version;
};

TEST_F(BagEditorTest, Gen4ViewInEveryLayout)
{
  using L = quarn::Gen4SaveFile::Layout;
  for (const Gen4Layout& g :
       {Gen4Layout{L::diamondPearl, GameVersion::diamond}, Gen4Layout{L::platinum, GameVersion::platinum},
        Gen4Layout{L::heartGoldSoulSilver, GameVersion::heartGold}}) {
    SCOPED_TRACE(static_cast<int>(g.layout));
    quarn::Gen4Save seed(quarn::test::Gen4ImageBuilder(g.layout).build());
    seed.setBagPocket(G4::items, {{80, 999}, {81, 1}});
    seed.setBagPocket(G4::keyItems, {{450, 1}});
    std::vector<std::pair<std::int64_t, std::int64_t>> battle;
    for (std::int64_t i = 0; i < static_cast<std::int64_t>(seed.bagPocketRange(G4::battleItems).second); ++i)
      battle.push_back({56 + i, 1});
    seed.setBagPocket(G4::battleItems, battle);
    open(seed.serialized(), "Diamond.sav");
    Gen4BagView view(document, g.version, [](std::int64_t id) { return QStringLiteral("I%1").arg(id); });
    auto* add = view.findChild<QToolButton*>(QStringLiteral("itemTolv.gen4Bag.add"));
    ASSERT_NE(add, nullptr);

    const auto pluses = view.findChildren<QToolButton*>(QStringLiteral("itemTolv.bagRow.plus"));
    const auto minuses = view.findChildren<QToolButton*>(QStringLiteral("itemTolv.bagRow.minus"));
    ASSERT_EQ(pluses.size(), 2);
    EXPECT_FALSE(pluses[0]->isEnabled()) << "999";
    EXPECT_TRUE(minuses[0]->isEnabled());
    EXPECT_FALSE(minuses[1]->isEnabled()) << "below 2";
    minuses[0]->click();
    EXPECT_EQ(gen4().bagItems(G4::items).front().count, 998);

    view.setPocketIndex(1);
    EXPECT_TRUE(view.findChildren<QToolButton*>(QStringLiteral("itemTolv.bagRow.plus")).isEmpty());
    EXPECT_FALSE(add->isEnabled()) << "every catalogue item of the pocket is in it";
    view.setPocketIndex(2);
    EXPECT_EQ(view.findChild<ostrel::BronzeSectionHeader*>()->text(), QStringLiteral("SAVE BAG — TM/HM"));

    view.setPocketIndex(6);
    EXPECT_EQ(menuTitles(view), (QStringList{QStringLiteral("Master Ball"), QStringLiteral("Poké Ball")}))
        << "a decomposed pocket text matches";
    ostrel::test::pickTitled(view.addPicker(), QStringLiteral("Master Ball"));
    EXPECT_EQ(gen4().bagItems(G4::balls).size(), 1u);

    // A full pocket still offers its missing items; adding one keeps the bag and the bytes, and is one step.
    view.setPocketIndex(7);
    EXPECT_TRUE(add->isEnabled());
    EXPECT_TRUE(add->toolTip().isEmpty());
    const State before = state();
    ostrel::test::pickTitled(view.addPicker(), QStringLiteral("X Attack"));
    EXPECT_EQ(state().undos, before.undos + 1);
    EXPECT_EQ(state().bytes, before.bytes);
    EXPECT_EQ(state().dirty, before.dirty);
    EXPECT_EQ(gen4().bagItems(G4::battleItems).size(), battle.size());
    document.undo();
    EXPECT_EQ(state().undos, before.undos);
  }
}

TEST_F(BagEditorTest, Gen4CountZeroEntryShowsZeroAndAnotherEditDropsIt)
{
  quarn::Gen4Save seed(quarn::test::Gen4ImageBuilder(quarn::Gen4SaveFile::Layout::diamondPearl).build());
  const auto [offset, count] = seed.bagPocketRange(G4::medicine);
  (void)count;
  quarn::test::Gen4ImageBuilder builder(quarn::Gen4SaveFile::Layout::diamondPearl);
  builder.setU16(quarn::Gen4SaveFile::BlockKind::general, offset, 17);
  builder.setU16(quarn::Gen4SaveFile::BlockKind::general, offset + 4, 18);
  builder.setU16(quarn::Gen4SaveFile::BlockKind::general, offset + 6, 2);
  open(builder.build(), "Diamond.sav");
  Gen4BagView view(document, GameVersion::diamond,
                   [](std::int64_t id) { return QStringLiteral("I%1").arg(id); });
  view.setPocketIndex(4);
  const auto quantities = view.findChildren<QLabel*>(QStringLiteral("itemTolv.bagRow.quantity"));
  ASSERT_EQ(quantities.size(), 2);
  EXPECT_EQ(quantities[0]->text(), QStringLiteral("×0"));
  view.setCount(18, 3);
  EXPECT_EQ(gen4().bagItems(G4::medicine).size(), 1u);
}

// --- The root view ---------------------------------------------------------------------------------------

TEST_F(BagEditorTest, TheRootShowsTheEditorOfTheSavesGenerationAndMenuUndoRedraws)
{
  quarn::test::TempDir settingsDir;
  ostrel::UserDefaults defaults{docfix::qpath(settingsDir / "defaults.ini")};
  ostrel::DozoduzProfile profile{defaults};
  ostrel::GameDataService gameData(std::make_shared<quarn::test::FakeGameDataStore>());
  ostrel::ItemTolvRootView root(
      document, [] {}, std::nullopt, ostrel::DozoduzService::shared(), profile, gameData);
  root.resize(1200, 800);
  open(gen2Image([](quarn::Gen2Save& s) { s.setBagPocket(G2::items, {{18, 4}}); }), "Gold.sav");
  EXPECT_EQ(root.findChild<QWidget*>(QStringLiteral("itemTolv.gen2BagView")), nullptr);
  root.model().setBagEditMode(true);
  auto* view = root.findChild<Gen2BagView*>(QStringLiteral("itemTolv.gen2BagView"));
  ASSERT_NE(view, nullptr);
  view->setPocketIndex(1);
  view->add(1);
  document.undo();
  EXPECT_EQ(root.findChild<Gen2BagView*>(QStringLiteral("itemTolv.gen2BagView")), view) << "kept across undo";
  EXPECT_EQ(view->pocketIndex(), 1);
  EXPECT_TRUE(rowNames(*view).isEmpty());
  document.redo();
  EXPECT_EQ(rowNames(*view).size(), 1);

  open(g45::gen4Image(1), "Diamond.sav");
  EXPECT_EQ(root.findChild<QWidget*>(QStringLiteral("itemTolv.gen2BagView")), nullptr);
  EXPECT_NE(root.findChild<QWidget*>(QStringLiteral("itemTolv.gen4BagView")), nullptr);
  open(g45::gen5Image(1), "Black.sav");
  EXPECT_EQ(root.findChild<QWidget*>(QStringLiteral("itemTolv.gen4BagView")), nullptr);
  open(gen3Image(quarn::GameVariant::emerald, [](auto&) {}), "Emerald.sav");
  EXPECT_NE(root.findChild<QWidget*>(QStringLiteral("itemTolv.bagEditPanel")), nullptr);
}

// A bag row is its number, its name and its controls: no editor draws an item picture in it.
TEST_F(BagEditorTest, RowsShowNoItemPicture)
{
  const Bytes items = {1, 18, 3, 0xFF};
  quarn::test::Gen2ImageBuilder builder(quarn::Gen2SaveFile::Family::goldSilver);
  open(builder.trainerName("GOLD").itemsPocket(items).build(), "Gold.sav");
  const Gen2BagView gen2View(document, GameVersion::crystal,
                             [](std::int64_t id) { return QStringLiteral("I%1").arg(id); });
  quarn::Gen4Save seed(quarn::test::Gen4ImageBuilder(quarn::Gen4SaveFile::Layout::heartGoldSoulSilver).build());
  seed.setBagPocket(G4::items, {{17, 2}});
  const Bytes gen4Bytes = seed.serialized();
  open(gen3Image(quarn::GameVariant::emerald, [](auto& b) { b.bagSlot(0, 0, 13, 5); }), "Emerald.sav");
  const BagEditPanel gen3View(
      document, [](std::int64_t id) { return QString::number(id); }, catalogueOf({{13, "Items"}}));
  open(gen4Bytes, "HeartGold.sav");
  const Gen4BagView gen4View(document, GameVersion::heartGold,
                             [](std::int64_t id) { return QStringLiteral("I%1").arg(id); });
  for (const QWidget* editor : std::initializer_list<const QWidget*>{&gen2View, &gen3View, &gen4View}) {
    SCOPED_TRACE(editor->objectName().toStdString());
    EXPECT_TRUE(editor->findChildren<ostrel::TolvItemSprite*>().isEmpty());
  }
  ASSERT_FALSE(rowNames(gen4View).isEmpty());
}

// The editor is as tall as its rows need, at most 220 pixels, whatever the window's height; the columns above
// take the rest.
TEST_F(BagEditorTest, TheEditorIsAtMost220PixelsHigh)
{
  store->itemLists[GameVersion::emerald] = {ItemSummary{13, "Potion", 300, true, "Items"},
                                             ItemSummary{14, "Antidote", 100, true, "Items"}};
  quarn::test::TempDir settingsDir;
  ostrel::UserDefaults defaults{docfix::qpath(settingsDir / "defaults.ini")};
  ostrel::DozoduzProfile profile{defaults};
  ostrel::GameDataService gameData(std::make_shared<quarn::test::FakeGameDataStore>());
  ostrel::ItemTolvRootView root(
      document, [] {}, std::nullopt, ostrel::DozoduzService::shared(), profile, gameData);
  root.resize(1100, 620);
  root.show();
  open(gen3Image(quarn::GameVariant::emerald,
                 [](quarn::test::Gen3ImageBuilder& b) {
                   for (int slot = 0; slot < 20; ++slot)
                     b.bagSlot(0, slot, static_cast<std::uint16_t>(13 + slot), 1);
                 }),
       "Emerald.sav");
  root.model().setBagEditMode(true);
  auto* host = root.findChild<QWidget*>(QStringLiteral("itemTolv.bagHost"));
  auto* columns = root.findChild<QWidget*>(QStringLiteral("itemTolv.columns"));
  ASSERT_TRUE(host && columns);
  // Laid out: the columns and the editor share the page, 12 pixels apart.
  const auto settled = [&] {
    return host->isVisible() && columns->height() + 12 + host->height() == columns->parentWidget()->height();
  };
  for (const int height : {620, 900}) {
    SCOPED_TRACE(height);
    root.resize(1100, height);
    EXPECT_TRUE(QTest::qWaitFor([&] { return settled() && host->height() == 220; }, 5000)) << host->height();
    auto* rows = root.findChild<QScrollArea*>(QStringLiteral("itemTolv.bagRows"));
    EXPECT_GT(rows->verticalScrollBar()->maximum(), 0) << "twenty rows scroll";
  }

  // A pocket of two rows: the editor is as tall as they need, under 220.
  open(gen3Image(quarn::GameVariant::emerald,
                 [](quarn::test::Gen3ImageBuilder& b) { b.bagSlot(0, 0, 13, 5).bagSlot(0, 1, 14, 2); }),
       "Small.sav");
  const auto fitting = [&] {
    return settled() &&
           root.findChild<QScrollArea*>(QStringLiteral("itemTolv.bagRows"))->verticalScrollBar()->maximum() == 0;
  };
  EXPECT_TRUE(QTest::qWaitFor(fitting, 5000)) << "two rows need no scrolling";
  EXPECT_LT(host->height(), 220);
}

// The selected item stays in view when the bag editor takes its share of the height, whether the list had
// finished scrolling to it or was still on its way.
TEST_F(BagEditorTest, TheSelectedItemStaysInViewWhenTheEditorOpens)
{
  std::vector<ItemSummary> items;
  for (std::int64_t id = 1; id <= 14; ++id)
    items.push_back(ItemSummary{id, "Item " + std::to_string(100 + id), 100, true, "Items"});
  store->itemLists[GameVersion::emerald] = items;
  quarn::test::TempDir settingsDir;
  ostrel::UserDefaults defaults{docfix::qpath(settingsDir / "defaults.ini")};
  ostrel::DozoduzProfile profile{defaults};
  ostrel::GameDataService gameData(std::make_shared<quarn::test::FakeGameDataStore>());
  for (const bool scrolledFirst : {true, false}) {
    SCOPED_TRACE(scrolledFirst ? "scrolled first" : "opened while scrolling");
    ostrel::ItemTolvRootView root(
        document, [] {}, std::nullopt, ostrel::DozoduzService::shared(), profile, gameData);
    root.resize(1100, 620);
    root.show();
    open(gen3Image(quarn::GameVariant::emerald, [](auto&) {}), "Emerald.sav");
    auto* list = root.findChild<QListView*>(QStringLiteral("itemTolv.list"));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->viewport()->height() > 4 * 58; }, 5000));
    root.model().setSelection(8);
    const auto selectedInView = [&] {
      return list->viewport()->rect().contains(list->visualRect(list->model()->index(7, 0)));
    };
    const auto scrolling = [&] {
      return !list->verticalScrollBar()->findChildren<QPropertyAnimation*>().isEmpty();
    };
    if (scrolledFirst)
      ASSERT_TRUE(QTest::qWaitFor([&] { return !scrolling() && selectedInView(); }, 5000));
    else
      ASSERT_TRUE(scrolling());
    root.model().setBagEditMode(true);
    // The layout settles over a few turns of the event loop, and the scroll ends with the row in view.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return list->viewport()->height() < 4 * 58 && !scrolling() && selectedInView(); }, 5000))
        << "height " << list->viewport()->height() << ", scrolled to " << list->verticalScrollBar()->value();
    root.model().setBagEditMode(false);
  }
}

// An empty pocket's text stands in line with the rows' numbers, off the rows area's edge, in both editors
// that show it.
TEST_F(BagEditorTest, TheEmptyPocketTextIsInsetLikeTheRows)
{
  open(g45::gen2Image(1), "Gold.sav");
  Gen2BagView gen2View(document, GameVersion::crystal, [](std::int64_t id) { return QString::number(id); });
  quarn::Gen4Save platinum(quarn::test::Gen4ImageBuilder(quarn::Gen4SaveFile::Layout::platinum).build());
  platinum.setBagPocket(G4::items, {});
  ostrel::SaveDocument gen4Document;
  docfix::writeFile(world.save("Platinum.sav"), platinum.serialized());
  gen4Document.open(docfix::qpath(world.save("Platinum.sav")));
  Gen4BagView gen4View(gen4Document, GameVersion::platinum, [](std::int64_t id) { return QString::number(id); });
  for (QWidget* view : {static_cast<QWidget*>(&gen2View), static_cast<QWidget*>(&gen4View)}) {
    SCOPED_TRACE(view->objectName().toStdString());
    view->resize(800, 300);
    view->show();
    QApplication::processEvents();
    auto* empty = view->findChild<QLabel*>(QStringLiteral("itemTolv.bagEmpty"));
    ASSERT_NE(empty, nullptr);
    auto* rows = view->findChild<QScrollArea*>(QStringLiteral("itemTolv.bagRows"));
    const QPoint text = empty->mapTo(rows, empty->contentsRect().topLeft());
    EXPECT_GE(text.x(), 8);
    EXPECT_GE(text.y(), 8);
  }
}

} // namespace
