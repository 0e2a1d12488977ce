#include <memory>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include <QLocale>

#include "App/Document/Gen3DocumentFixture.h"
#include "App/Document/Gen45DocumentFixture.h"
#include "OstrelTolv/Companions/ItemTolvModel.h"
#include "OstrelTolv/Document/DozoduzProfile.h"
#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Platform/UserDefaults.h"
#include "OstrelTolv/Services/DozoduzService.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "QuarnKit/Dozoduz/DozoduzSQLiteStore.h"
#include "Support/FakeDozoduzStore.h"
#include "Support/FakeGameDataStore.h"
#include "Support/Gen1ImageBuilder.h"
#include "Support/Gen2ImageBuilder.h"
#include "Support/Gen3ImageBuilder.h"
#include "Support/TempDir.h"
#include "Support/TestGameDb.h"

namespace {

using ostrel::ItemStatusBadge;
using ostrel::ItemTolvDetail;
using ostrel::ItemTolvModel;
using ostrel::ItemTolvScreen;
using quarn::GameVersion;
using quarn::ItemSummary;

ItemSummary item(std::int64_t id, std::string name, std::string pocket = "Items", std::int64_t price = 0,
                 bool sold = false)
{
  return ItemSummary{id, std::move(name), price, sold, std::move(pocket)};
}

class ItemTolvModelTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    data = std::make_shared<quarn::test::FakeGameDataStore>();
    data->itemDescriptions[13] = "Restores 20 HP.";
    gameData = std::make_unique<ostrel::GameDataService>(data);
    store = std::make_shared<quarn::test::FakeDozoduzStore>();
    for (const GameVersion v : {GameVersion::emerald, GameVersion::ruby, GameVersion::fireRed})
      store->itemLists[v] = {item(13, "Potion", "Items", 300, true), item(275, "Eon Ticket", "Key Items"),
                             item(1, "Master Ball", "Poké Balls")};
    store->itemLists[GameVersion::crystal] = {item(20, "Potion"), item(13, "???"), item(1, "Master Ball")};
    store->gen2ItemDescriptions[20] = "Restores 20 HP.";
    service = std::make_unique<ostrel::DozoduzService>(store);
  }

  std::unique_ptr<ItemTolvModel> model(std::optional<std::int64_t> jump = std::nullopt)
  {
    return std::make_unique<ItemTolvModel>(document, *service, profile, *gameData, jump);
  }

  void open(const quarn::Bytes& image, const std::string& name)
  {
    docfix::writeFile(world.save(name), image);
    document.open(docfix::qpath(world.save(name)));
    ASSERT_FALSE(document.errorMessage().has_value());
  }

  docfix::DocumentWorld world;
  quarn::test::TempDir settingsDir;
  ostrel::UserDefaults defaults{docfix::qpath(settingsDir / "defaults.ini")};
  ostrel::DozoduzProfile profile{defaults};
  ostrel::SaveDocument document;
  std::shared_ptr<quarn::test::FakeGameDataStore> data;
  std::unique_ptr<ostrel::GameDataService> gameData;
  std::shared_ptr<quarn::test::FakeDozoduzStore> store;
  std::unique_ptr<ostrel::DozoduzService> service;
};

TEST_F(ItemTolvModelTest, ScreensFollowStoreSaveAndItemData)
{
  ostrel::DozoduzService none(
      []() -> std::shared_ptr<const quarn::DozoduzStore> { throw std::runtime_error("x"); },
      []() -> std::shared_ptr<const quarn::GameDataStore> { return nullptr; });
  EXPECT_EQ(ItemTolvModel(document, none, profile, *gameData).screen(), ItemTolvScreen::unavailable);
  auto tab = model();
  EXPECT_EQ(tab->screen(), ItemTolvScreen::gameChooser);
  profile.setPreferredGame(GameVersion::emerald);
  EXPECT_EQ(tab->screen(), ItemTolvScreen::columns);
  EXPECT_EQ(tab->selection(), 13);
  profile.setPreferredGame(GameVersion::red);
  EXPECT_EQ(tab->screen(), ItemTolvScreen::noItemContent);
  EXPECT_TRUE(tab->allItems().empty());
  EXPECT_EQ(tab->selection(), std::nullopt);
  EXPECT_EQ(tab->detail(), std::nullopt);
}

TEST_F(ItemTolvModelTest, AVersionChangeKeepsAListedSelectionAndPlaceholdersNeverList)
{
  profile.setPreferredGame(GameVersion::emerald);
  auto tab = model();
  tab->setSelection(1);
  profile.setPreferredGame(GameVersion::fireRed);
  EXPECT_EQ(tab->selection(), 1);
  profile.setPreferredGame(GameVersion::crystal);
  EXPECT_EQ(tab->selection(), 1) << "Master Ball is item 1 in Crystal too";
  tab->setSelection(20);
  profile.setPreferredGame(GameVersion::emerald);
  EXPECT_EQ(tab->selection(), 13) << "no item 20: the first item";

  EXPECT_FALSE(ItemTolvModel::isRealItem(item(1, "???")));
  EXPECT_FALSE(ItemTolvModel::isRealItem(item(1, " ? ")));
  EXPECT_FALSE(ItemTolvModel::isRealItem(item(1, " \t")));
  EXPECT_TRUE(ItemTolvModel::isRealItem(item(1, "?a")));
  EXPECT_TRUE(ItemTolvModel::isRealItem(item(1, "\n?")));
}

TEST_F(ItemTolvModelTest, AJumpTargetAppliesWhenListedAndOtherwiseWaits)
{
  profile.setPreferredGame(GameVersion::crystal);
  auto tab = model(275);
  EXPECT_EQ(tab->jumpTarget(), 275) << "Crystal lists no Eon Ticket";
  EXPECT_EQ(tab->selection(), 20);
  profile.setPreferredGame(GameVersion::emerald);
  EXPECT_EQ(tab->selection(), 275);
  EXPECT_EQ(tab->jumpTarget(), std::nullopt);
  tab->setJumpTarget(1);
  EXPECT_EQ(tab->selection(), 1);
  EXPECT_EQ(tab->jumpTarget(), std::nullopt);
}

TEST_F(ItemTolvModelTest, SearchTrimsLineBreaksAndMatchesNameOrPocket)
{
  const std::vector<ItemSummary> items = {item(1, "Master Ball", "Poké Balls"), item(2, "Potion"),
                                          item(3, "Great Ball", "Balls")};
  const auto ids = [&](const QString& search) {
    std::vector<std::int64_t> list;
    for (const auto& it : ItemTolvModel::filterItems(items, search))
      list.push_back(it.id);
    return list;
  };
  EXPECT_EQ(ids(QStringLiteral(" \n BALL \t")), (std::vector<std::int64_t>{1, 3}));
  EXPECT_EQ(ids(QStringLiteral("poké")), (std::vector<std::int64_t>{1}));
  EXPECT_EQ(ids(QStringLiteral("   ")), (std::vector<std::int64_t>{1, 2, 3}));
}

// The search filters the list only: the selection and its detail stay, hidden or not.
TEST_F(ItemTolvModelTest, ASearchThatHidesTheSelectionKeepsItsDetail)
{
  profile.setPreferredGame(GameVersion::emerald);
  auto tab = model();
  tab->setSelection(1);
  ASSERT_TRUE(tab->detail());
  const int reloads = tab->detailReloads();
  tab->setSearch(QStringLiteral("potion"));
  EXPECT_EQ(tab->selection(), 1);
  ASSERT_TRUE(tab->detail());
  EXPECT_EQ(tab->detail()->summary.id, 1);
  tab->setSearch(QString());
  EXPECT_EQ(tab->selection(), 1);
  EXPECT_EQ(tab->detailReloads(), reloads) << "typing reloads no detail";
}

// A price shows only where a shop sells the item; a version without any shop rows never reads "not sold".
TEST_F(ItemTolvModelTest, BuyPriceAndShopLinesFollowTheShopData)
{
  ItemTolvDetail detail;
  detail.version = GameVersion::crystal;
  detail.summary = item(20, "Potion", "Items", 150, false);
  EXPECT_FALSE(detail.showsBuyPrice()) << "priced, but no shop sells it";
  detail.summary.isSold = true;
  EXPECT_TRUE(detail.showsBuyPrice());
  detail.summary.price = 0;
  EXPECT_FALSE(detail.showsBuyPrice());

  detail.version = GameVersion::black;
  detail.summary = item(17, "Potion", "Items", 300, false);
  detail.shopDataKnown = false;
  EXPECT_TRUE(detail.showsBuyPrice());
  EXPECT_EQ(ItemTolvModel::buyEmptyLine(detail).text, QStringLiteral("No shop data for Black yet."));
  // The list rows follow the same rule.
  EXPECT_FALSE(ostrel::itemShowsBuyPrice(150, false, true));
  EXPECT_TRUE(ostrel::itemShowsBuyPrice(150, true, true));
  EXPECT_TRUE(ostrel::itemShowsBuyPrice(150, false, false));
  EXPECT_FALSE(ostrel::itemShowsBuyPrice(0, true, false));

  // The model knows a version's shops from whether any of its items is sold.
  profile.setPreferredGame(GameVersion::crystal);
  auto tab = model();
  tab->setSelection(20);
  ASSERT_TRUE(tab->detail());
  EXPECT_FALSE(tab->detail()->shopDataKnown);
  profile.setPreferredGame(GameVersion::emerald);
  tab->setSelection(13);
  ASSERT_TRUE(tab->detail());
  EXPECT_TRUE(tab->detail()->shopDataKnown);
}

// Black's shops are not known: an item a Generation IV or V shop sells shows its price, a ball no shop sells
// (the Cherish Ball, the Apricorn balls) shows none, and the tag never claims "NOT SOLD" without the shops.
TEST_F(ItemTolvModelTest, NoPriceWhereNoShopOfTheSameNumberingSellsIt)
{
  store->itemLists[GameVersion::black] = {item(4, "Pok\u00e9 Ball", "Items", 200),
                                          item(16, "Cherish Ball", "Items", 200),
                                          item(492, "Fast Ball", "Items", 300)};
  store->itemLists[GameVersion::heartGold] = {item(4, "Pok\u00e9 Ball", "Items", 200, true),
                                              item(16, "Cherish Ball", "Items", 200),
                                              item(492, "Fast Ball", "Items", 300)};
  profile.setPreferredGame(GameVersion::black);
  auto tab = model();
  ASSERT_TRUE(tab->kindredSoldItems());
  EXPECT_EQ(*tab->kindredSoldItems(), std::set<std::int64_t>{4});
  struct Case {
    std::int64_t id;
    ostrel::ItemPriceShown shown;
  };
  for (const Case& c : {Case{4, ostrel::ItemPriceShown::buyPrice}, Case{16, ostrel::ItemPriceShown::nothing},
                        Case{492, ostrel::ItemPriceShown::nothing}}) {
    SCOPED_TRACE(c.id);
    tab->setSelection(c.id);
    ASSERT_TRUE(tab->detail());
    EXPECT_EQ(tab->detail()->priceShown(), c.shown);
  }
  // A version whose shops are known needs no other game's.
  profile.setPreferredGame(GameVersion::heartGold);
  EXPECT_FALSE(tab->kindredSoldItems());
  tab->setSelection(16);
  ASSERT_TRUE(tab->detail());
  EXPECT_EQ(tab->detail()->priceShown(), ostrel::ItemPriceShown::notSold);
}

// A version whose data holds special clerks but not its standard stock (Black 2/White 2: Opelucid City's second
// clerk only) has no shop lists: a priced item there says so and never "not sold", while the clerk's own
// items read as sold.
TEST_F(ItemTolvModelTest, AVersionWithoutItsStandardStockHasNoShopLists)
{
  store->itemLists[GameVersion::black2] = {item(4, "Pok\u00e9 Ball", "Items", 200), item(17, "Potion", "Items", 300),
                                           item(576, "Dusk Ball", "Items", 1000, true)};
  EXPECT_FALSE(ItemTolvModel::shopListsKnown(store->itemLists[GameVersion::black2]));
  profile.setPreferredGame(GameVersion::black2);
  auto tab = model();
  tab->setSelection(17);
  ASSERT_TRUE(tab->detail());
  EXPECT_FALSE(tab->detail()->shopDataKnown);
  EXPECT_NE(tab->detail()->priceShown(), ostrel::ItemPriceShown::notSold);
  EXPECT_EQ(ItemTolvModel::buyEmptyLine(*tab->detail()).text, QStringLiteral("No shop data for Black 2 yet."));
  tab->setSelection(576);
  ASSERT_TRUE(tab->detail());
  EXPECT_EQ(tab->detail()->priceShown(), ostrel::ItemPriceShown::buyPrice);
  // With its Poké Ball sold, the version's shops are known.
  store->itemLists[GameVersion::black2][0].isSold = true;
  EXPECT_TRUE(ItemTolvModel::shopListsKnown(store->itemLists[GameVersion::black2]));
}

// In the generated data every version but the four Generation V ones holds its standard stock.
TEST_F(ItemTolvModelTest, TheGeneratedDataHoldsTheShopListsOfEveryVersionButGenerationFive)
{
  const auto path = quarn::test::generatedGameDataPath();
  if (!path)
    QUARN_SKIP_WITHOUT_GENERATED_DATA("the generated gamedata.sqlite is missing");
  const quarn::DozoduzSQLiteStore generated(*path);
  std::vector<std::string> unknown;
  for (const GameVersion v : quarn::allGameVersions)
    if (!ItemTolvModel::shopListsKnown(generated.searchableItems(v)))
      unknown.emplace_back(quarn::rawValue(v));
  EXPECT_EQ(unknown, (std::vector<std::string>{"black", "white", "black2", "white2"}));
}

TEST_F(ItemTolvModelTest, DetailPerGeneration)
{
  profile.setPreferredGame(GameVersion::emerald);
  auto tab = model();
  ASSERT_TRUE(tab->detail());
  EXPECT_EQ(tab->detail()->effect, std::optional<std::string>("Restores 20 HP."));
  EXPECT_EQ(tab->detail()->version, GameVersion::emerald) << "the sprite follows the version's numbering";
  tab->setSelection(275);
  EXPECT_EQ(tab->detail()->event, quarn::DistributionEvent::eonTicket);
  EXPECT_EQ(ItemTolvModel::statusBadge(*tab->detail()), ItemStatusBadge::eventExclusive);
  for (const GameVersion v : {GameVersion::ruby, GameVersion::fireRed}) {
    profile.setPreferredGame(v);
    EXPECT_EQ(tab->detail()->event.has_value(), v == GameVersion::ruby) << quarn::displayName(v);
  }
  profile.setPreferredGame(GameVersion::crystal);
  tab->setSelection(20);
  EXPECT_EQ(tab->detail()->effect, std::optional<std::string>("Restores 20 HP."));
  EXPECT_EQ(tab->detail()->version, GameVersion::crystal);
  EXPECT_EQ(tab->detail()->berry, std::nullopt);

  ItemTolvDetail gen1;
  gen1.generation = 1;
  EXPECT_EQ(ItemTolvModel::effectText(gen1),
            std::make_pair(QStringLiteral("Generation I games don't show in-game item descriptions."), true));
  gen1.generation = 4;
  EXPECT_EQ(ItemTolvModel::effectText(gen1).first,
            QStringLiteral("No effect information is bundled for this item."));
}

TEST_F(ItemTolvModelTest, ItemZeroOfGenerationIIIHasNeitherEffectNorBerry)
{
  store->itemLists[GameVersion::emerald].push_back(item(0, "Nothing"));
  data->itemDescriptions[0] = "Should not show.";
  profile.setPreferredGame(GameVersion::emerald);
  auto tab = model();
  tab->setSelection(0);
  ASSERT_TRUE(tab->detail());
  EXPECT_EQ(tab->detail()->effect, std::nullopt);
  EXPECT_EQ(tab->detail()->berry, std::nullopt);
}

TEST_F(ItemTolvModelTest, MartsFindsBadgesAndEmptyLines)
{
  quarn::MartEntry a;
  a.displayName = "Mart";
  a.price = 200;
  quarn::MartEntry b = a;
  b.price = 999;
  quarn::MartEntry c = a;
  c.displayName = "mart";
  const auto marts = ItemTolvModel::dedupedMarts({a, b, c});
  ASSERT_EQ(marts.size(), 2u);
  EXPECT_EQ(marts[0].price, 200);

  const std::vector<quarn::ItemFind> finds = {{"gift", "Town", {}, 1, ""},
                                              {"hidden", "Route", {}, 1, ""},
                                              {"trade", "Elsewhere", {}, 1, ""},
                                              {"ground", "Cave", {}, 3, ""},
                                              {"hidden", "Beach", {}, 1, ""}};
  const auto groups = ItemTolvModel::findGroups(finds);
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[0].label, QStringLiteral("Item Balls"));
  EXPECT_EQ(groups[1].finds.size(), 2u);
  EXPECT_EQ(groups[1].finds[1].locationName, "Beach");
  EXPECT_EQ(groups[2].id, QStringLiteral("gift"));

  ItemTolvDetail detail;
  detail.version = GameVersion::diamond;
  // A Diamond without any find in the data: its field items are not catalogued.
  detail.findDataKnown = false;
  EXPECT_EQ(ItemTolvModel::statusBadge(detail), ItemStatusBadge::none);
  EXPECT_EQ(ItemTolvModel::findEmptyLine(detail).icon, QStringLiteral("exclamationmark.triangle"));
  EXPECT_EQ(ItemTolvModel::findEmptyLine(detail).text,
            QStringLiteral("Field-item locations aren’t catalogued for Diamond & Pearl yet — their overworld "
                           "item data ships in a binary event file we don’t decode. Platinum and "
                           "HeartGold/SoulSilver ARE fully mapped, and this item may still be findable in "
                           "D/P."));
  EXPECT_EQ(ItemTolvModel::buyEmptyLine(detail).text, QStringLiteral("Not sold in shops in this game."));
  // With finds of other items in the data, this one simply has none.
  detail.findDataKnown = true;
  EXPECT_EQ(ItemTolvModel::findEmptyLine(detail),
            (ostrel::ItemTolvEmptyLine{
                QStringLiteral("mappin.slash"),
                QStringLiteral("No acquisition source is modeled for this item in this game.")}));
  detail.findDataKnown = false;
  detail.finds = {{"trade", "Elsewhere", {}, 1, ""}};
  EXPECT_EQ(ItemTolvModel::statusBadge(detail), ItemStatusBadge::fieldFind);
  EXPECT_EQ(ItemTolvModel::buyEmptyLine(detail).text,
            QStringLiteral("Not sold in shops — see where to find it below."));
  detail.marts = {a};
  EXPECT_EQ(ItemTolvModel::findEmptyLine(detail).text,
            QStringLiteral("No item-ball, hidden, or gift spots — buy it in shops above."));
  detail.marts.clear();
  detail.version = GameVersion::platinum;
  EXPECT_EQ(ItemTolvModel::findEmptyLine(detail).text,
            QStringLiteral("No acquisition source is modeled for this item in this game."));
  detail.summary.isSold = true;
  EXPECT_EQ(ItemTolvModel::statusBadge(detail), ItemStatusBadge::inShops);
  EXPECT_TRUE(ItemTolvModel::eventSentence(quarn::DistributionEvent::eonTicket)
                  .endsWith(QStringLiteral("Southern Island — Latias or Latios.")));
}

TEST_F(ItemTolvModelTest, AmbiguityTrainerLineAndPrices)
{
  auto tab = model();
  EXPECT_TRUE(tab->isAmbiguous()) << "no save: every version";
  open(g3fix::buildSave({}), "Emerald.sav");
  EXPECT_FALSE(tab->isAmbiguous());
  EXPECT_TRUE(tab->bagAvailable());
  g3fix::SaveContents ruby;
  ruby.variant = quarn::GameVariant::rubySapphire;
  open(g3fix::buildSave(ruby), "Ruby.sav");
  EXPECT_TRUE(tab->isAmbiguous());
  open(g45::gen5Image(1), "Black.sav");
  EXPECT_FALSE(tab->bagAvailable());
  ASSERT_TRUE(ItemTolvModel::trainerLine(document.loaded()));
  EXPECT_EQ(ItemTolvModel::trainerLine(ostrel::LoadedSave{}), std::nullopt);

  EXPECT_EQ(ItemTolvModel::playTimeText(0, 7), QStringLiteral("0:07"));
  EXPECT_EQ(ItemTolvModel::playTimeText(123, 45), QStringLiteral("123:45"));
  EXPECT_EQ(ItemTolvModel::priceText(0), QStringLiteral("NOT SOLD"));
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(ItemTolvModel::priceText(1200), QStringLiteral("1,200"));
  QLocale::setDefault(before);
  EXPECT_EQ(ItemTolvModel::regionLabel(GameVersion::yellow), QStringLiteral("Kanto"));
  EXPECT_EQ(ItemTolvModel::regionLabel(GameVersion::white2), QStringLiteral("Unova"));
}

TEST_F(ItemTolvModelTest, TheTrainerLineReadsEveryGenerationsIDUnsigned)
{
  using quarn::test::Gen1ImageBuilder;
  using quarn::test::Gen2ImageBuilder;
  using quarn::test::Gen3ImageBuilder;
  const struct {
    quarn::Bytes image;
    const char* name;
  } highIDs[] = {
      {Gen1ImageBuilder().trainerID(65535).build(), "Red.sav"},
      {Gen2ImageBuilder(Gen2ImageBuilder::Family::crystal).trainerID(65535).build(), "Crystal.sav"},
      {Gen3ImageBuilder(quarn::GameVariant::emerald).trainerIDs(65535, 65535).build(), "Emerald.sav"},
  };
  for (const auto& save : highIDs) {
    open(save.image, save.name);
    const auto line = ItemTolvModel::trainerLine(document.loaded());
    ASSERT_TRUE(line) << save.name;
    EXPECT_EQ(line->trainerID, 65535) << save.name;
  }
  // Generations IV and V store the secret ID in the high half: the line shows the low 16 bits.
  for (const auto& [image, name] :
       {std::pair{g45::gen4Image(1), "Diamond.sav"}, {g45::gen5Image(1), "Black.sav"}}) {
    open(image, name);
    const auto line = ItemTolvModel::trainerLine(document.loaded());
    ASSERT_TRUE(line) << name;
    const std::uint32_t full = std::visit(
        [](const auto& loaded) -> std::uint32_t {
          using T = std::decay_t<decltype(loaded)>;
          if constexpr (std::is_same_v<T, quarn::Gen4Save> || std::is_same_v<T, quarn::Gen5Save>)
            return loaded.fullTrainerID();
          else
            return 0;
        },
        document.loaded());
    EXPECT_EQ(line->trainerID, static_cast<std::uint16_t>(full & 0xFFFF)) << name;
  }
}

TEST_F(ItemTolvModelTest, EditingTheSaveReloadsNeitherListNorDetail)
{
  open(g3fix::buildSave({}), "Emerald.sav");
  auto tab = model();
  const int items = tab->itemReloads();
  const int details = tab->detailReloads();
  document.setMoney(4321);
  document.undo();
  EXPECT_EQ(tab->itemReloads(), items);
  EXPECT_EQ(tab->detailReloads(), details);
}

} // namespace
