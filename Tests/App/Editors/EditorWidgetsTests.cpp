#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "App/Design/DesignTestSupport.h"
#include "App/Document/Gen3DocumentFixture.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/PokemonSprite.h"
#include "OstrelTolv/Design/TypeStyle.h"
#include "OstrelTolv/Editors/AbilityChoiceField.h"
#include "OstrelTolv/Editors/ItemSearchField.h"
#include "OstrelTolv/Editors/PartyRows.h"
#include "OstrelTolv/Editors/PickerPopup.h"
#include "OstrelTolv/Editors/ProvenanceMarkerRows.h"
#include "OstrelTolv/Editors/SmallSprites.h"
#include "OstrelTolv/Editors/SpeciesSearchField.h"

using namespace ostrel;
using namespace g3fix;

namespace {

QImage solid(const QColor& color)
{
  QImage image(8, 8, QImage::Format_ARGB32);
  image.fill(color);
  return image;
}

// Game data over the fixture store, with item sprites for items 1 and 13 in a fresh resource folder.
class EditorsTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    store = installGameData();
    QDir().mkpath(folder.filePath(QStringLiteral("Sprites/items")));
    ASSERT_TRUE(solid(Qt::red).save(folder.filePath(QStringLiteral("Sprites/items/1.png"))));
    ASSERT_TRUE(solid(Qt::green).save(folder.filePath(QStringLiteral("Sprites/items/13.png"))));
  }

  GameDataService& data() { return GameDataService::shared(); }

  test::ResourceFolderOverride folder;
  std::shared_ptr<quarn::test::FakeGameDataStore> store;
};

void key(QWidget* target, Qt::Key k)
{
  QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier);
  QApplication::sendEvent(target, &release);
}

// Types `text` into a widget as key presses, so the line edit reports it as typed.
void typeText(QWidget* target, const QString& text)
{
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(target, &press);
  }
}

void click(QWidget* target, QPoint at = QPoint(-1, -1))
{
  if (at == QPoint(-1, -1))
    at = target->rect().center();
  const QPointF global = target->mapToGlobal(QPointF(at));
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(target, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(target, &release);
}

// Records each value a signal carries.
template <typename Sender, typename Signal>
std::shared_ptr<std::vector<std::int64_t>> record(Sender* sender, Signal signal)
{
  auto values = std::make_shared<std::vector<std::int64_t>>();
  QObject::connect(sender, signal, [values](std::int64_t v) { values->push_back(v); });
  return values;
}

TEST_F(EditorsTest, ItemFieldKeysWriteTheSelectionOnceAndClose)
{
  ItemSearchField field({1, 13, 200}, 0, data());
  field.resize(260, 30);
  field.show();
  const auto written = record(&field, &ItemSearchField::selectionChanged);
  EXPECT_EQ(field.button()->title(), QStringLiteral("None"));

  field.open();
  ASSERT_TRUE(field.popup()->isVisible());
  QLineEdit* search = field.popup()->searchField();
  EXPECT_EQ(search->placeholderText(), QStringLiteral("Search items"));
  EXPECT_EQ(field.shownRows(), (std::vector<std::int64_t>{0, 1, 13, 200}));

  // A query that matches nothing shows the no-match text quoting it as typed; Down is not consumed.
  typeText(search, QStringLiteral(" zz "));
  EXPECT_TRUE(field.shownRows().empty());
  EXPECT_EQ(field.popup()->noMatchLabel()->text(), QStringLiteral("No items match \" zz \"."));
  EXPECT_TRUE(field.popup()->noMatchLabel()->isVisibleTo(field.popup()));
  key(search, Qt::Key_Down);
  EXPECT_EQ(field.picker().focus(), PickerFocus::search);

  // Typing clears the highlight; Down moves into the list; Return there commits and closes.
  search->clear();
  typeText(search, QStringLiteral("t"));
  EXPECT_EQ(field.shownRows(), (std::vector<std::int64_t>{1, 13, 200}));
  key(search, Qt::Key_Down);
  EXPECT_EQ(field.picker().highlighted(), 1);
  key(field.popup()->list(), Qt::Key_Down);
  key(field.popup()->list(), Qt::Key_Down);
  EXPECT_EQ(field.picker().highlighted(), 200);
  typeText(search, QStringLiteral("e"));
  EXPECT_FALSE(field.picker().highlighted());
  EXPECT_EQ(field.shownRows(), (std::vector<std::int64_t>{1, 200}));
  key(search, Qt::Key_Down);
  key(field.popup()->list(), Qt::Key_Down);
  key(field.popup()->list(), Qt::Key_Return);
  ASSERT_EQ(written->size(), 1u);
  EXPECT_EQ(written->front(), 200);
  EXPECT_EQ(field.selection(), 200);
  EXPECT_FALSE(field.popup()->isVisible());
  EXPECT_EQ(field.button()->title(), QStringLiteral("Item #200"));

  // Reopening keeps the query and highlight; Return in the search field commits the highlight.
  field.open();
  EXPECT_EQ(search->text(), QStringLiteral("te"));
  EXPECT_EQ(field.picker().highlighted(), 200);
  key(search, Qt::Key_Return);
  EXPECT_EQ(written->size(), 2u);
}

TEST_F(EditorsTest, ItemFieldReturnWithoutHighlightPicksTheFirstRowAndClicksPick)
{
  ItemSearchField field({13, 1}, 1, data());
  field.show();
  const auto written = record(&field, &ItemSearchField::selectionChanged);
  field.open();
  typeText(field.popup()->searchField(), QStringLiteral("master"));
  key(field.popup()->searchField(), Qt::Key_Return);
  ASSERT_EQ(written->size(), 1u);
  EXPECT_EQ(written->front(), 1);

  // A click on the second row ("Potion" under the query "o") writes it.
  field.open();
  field.popup()->searchField()->clear();
  typeText(field.popup()->searchField(), QStringLiteral("o"));
  QListView* list = field.popup()->list();
  const QRect second = list->visualRect(list->model()->index(1, 0));
  click(list->viewport(), second.center());
  ASSERT_EQ(written->size(), 2u);
  EXPECT_EQ(written->back(), field.shownRows()[1]);
  EXPECT_FALSE(field.popup()->isVisible());
}

TEST_F(EditorsTest, SpeciesFieldTitleAndCommit)
{
  const auto pika = *data().species(pikachu);
  auto egg = pika;
  egg.internalID = 400;
  egg.nationalDex = 0;
  egg.name = "Egg";
  EXPECT_EQ(SpeciesSearchField::buttonTitle(std::nullopt), QStringLiteral("Select species"));
  EXPECT_EQ(SpeciesSearchField::buttonTitle(pika), QStringLiteral("#025  Pikachu"));
  EXPECT_EQ(SpeciesSearchField::buttonTitle(egg), QStringLiteral("Egg"));

  std::vector<quarn::SpeciesInfo> options = {*data().species(bulbasaur), pika, *data().species(magnemite)};
  SpeciesSearchField field(options, pika, {}, false);
  field.show();
  const auto picked = record(&field, &SpeciesSearchField::speciesSelected);
  field.open();
  EXPECT_EQ(field.popup()->searchField()->placeholderText(), QStringLiteral("Search species"));
  typeText(field.popup()->searchField(), QStringLiteral("081"));
  ASSERT_EQ(field.shownRows().size(), 1u);
  key(field.popup()->searchField(), Qt::Key_Return);
  ASSERT_EQ(picked->size(), 1u);
  EXPECT_EQ(picked->front(), magnemite);
  // The field never changes the current species itself.
  EXPECT_EQ(field.button()->title(), QStringLiteral("#025  Pikachu"));
}

TEST_F(EditorsTest, AbilityFieldClampsForDisplayAndWritesOnlyOnClick)
{
  store->abilityDescriptions = {{42, "Traps Steel-type foes."}, {9, "No description available."}};
  struct Case {
    std::vector<std::int64_t> ids;
    std::int64_t bound;
    int selectedCard;
  };
  const Case cases[] = {{{42, 5}, 5, 1}, {{42, 5}, -1, 0}, {{42, 5}, 1, 1}, {{9}, 7, 0}};
  for (const Case& c : cases) {
    AbilityChoiceField field(c.ids, c.bound, data());
    const auto written = record(&field, &AbilityChoiceField::selectionChanged);
    ASSERT_EQ(field.cards().size(), c.ids.size());
    for (std::size_t i = 0; i < field.cards().size(); ++i)
      EXPECT_EQ(field.cards()[i]->inputs().isSelected, static_cast<int>(i) == c.selectedCard);
    EXPECT_EQ(field.selection(), c.bound);
    EXPECT_EQ(written->size(), 0u);
  }

  // One ability: a single checked, disabled "Only ability" card; the placeholder description is not shown.
  AbilityChoiceField only({9}, 3, data());
  ASSERT_EQ(only.cards().size(), 1u);
  AbilityCard* card = only.cards().front();
  EXPECT_TRUE(card->inputs().isOnlyChoice);
  EXPECT_FALSE(card->isEnabled());
  EXPECT_NE(card->findChild<QLabel*>(QStringLiteral("abilityCard.only")), nullptr);
  EXPECT_EQ(card->findChild<QLabel*>(QStringLiteral("abilityCard.description")), nullptr);
  EXPECT_EQ(card->toolTip(), QStringLiteral("Static"));
  EXPECT_EQ(card->accessibleName(), QStringLiteral("Static"));

  // Unknown IDs read "Ability #n"; the same ID twice gives two cards, and a click writes the position.
  AbilityChoiceField twice({77, 77}, 0, data());
  const auto written = record(&twice, &AbilityChoiceField::selectionChanged);
  EXPECT_EQ(twice.cards()[1]->inputs().name, QStringLiteral("Ability #77"));
  EXPECT_EQ(twice.cards()[1]->inputs().description, QStringLiteral("No description available."));
  click(twice.cards()[1]);
  ASSERT_EQ(written->size(), 1u);
  EXPECT_EQ(written->front(), 1);
  EXPECT_TRUE(twice.cards()[1]->inputs().isSelected);

  // A known description shows and is the tooltip; an empty list shows only "No ability data".
  AbilityChoiceField magnet({42, 5}, 0, data());
  EXPECT_EQ(magnet.cards()[0]->toolTip(), QStringLiteral("Traps Steel-type foes."));
  EXPECT_EQ(magnet.cards()[0]->accessibleName(), QStringLiteral("Magnet Pull. Traps Steel-type foes."));
  AbilityChoiceField none({}, 4, data());
  EXPECT_TRUE(none.cards().empty());
  EXPECT_NE(none.emptyLabel(), nullptr);

  // Without game data every card is numbered and has no description.
  const auto cards = AbilityChoiceField::cardInputs({42}, 0, nullptr);
  EXPECT_EQ(cards.front().name, QStringLiteral("Ability #42"));
  EXPECT_EQ(cards.front().description, QStringLiteral("No description available."));
}

TEST_F(EditorsTest, ItemBadgeShowsTheBagWhenTheNewItemHasNoPicture)
{
  ItemSpriteBadge badge(data().itemSpriteURL(13));
  badge.show();
  ASSERT_FALSE(badge.image().isNull());
  // Item 200 has no sprite file: no URL, the bag.
  badge.setUrl(data().itemSpriteURL(200));
  EXPECT_TRUE(badge.image().isNull());
  badge.setUrl(data().itemSpriteURL(1));
  ASSERT_FALSE(badge.image().isNull());
  // A URL whose file does not read as a picture shows the bag too, not the last item's picture.
  QFile broken(folder.filePath(QStringLiteral("broken.png")));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("not a png");
  broken.close();
  badge.setUrl(QUrl::fromLocalFile(broken.fileName()));
  EXPECT_TRUE(badge.image().isNull());

  // An inline sprite without a URL or file has no picture and stays that way.
  InlineSprite missing(QUrl::fromLocalFile(folder.filePath(QStringLiteral("none.png"))));
  EXPECT_TRUE(missing.image().isNull());
  InlineSprite present(data().itemSpriteURL(1));
  EXPECT_FALSE(present.image().isNull());
}

TEST_F(EditorsTest, PreviewCaptionsOnlyItemsWithoutASpriteFile)
{
  struct Case {
    std::int64_t item;
    bool showsCaption;
    bool badge;
    bool caption;
  };
  const Case cases[] = {
      {13, true, true, false}, {200, true, true, true}, {200, false, true, false}, {0, true, false, false}};
  for (const Case& c : cases) {
    SpeciesSpritePreview preview(
        {std::nullopt, true, Palette::gold(), c.item, data().itemName(c.item), 64, c.showsCaption}, data());
    EXPECT_EQ(preview.itemBadge() != nullptr, c.badge) << c.item;
    EXPECT_EQ(preview.heldCaption() != nullptr, c.caption) << c.item;
    if (preview.heldCaption()) {
      EXPECT_EQ(preview.heldCaption()->text(), QStringLiteral("holding Item #200"));
    }
    EXPECT_TRUE(preview.sprite()->image().isNull());
    EXPECT_TRUE(preview.showsSparkles());
  }
}

TEST_F(EditorsTest, PartyRowDerivesAccentLevelAndSelectionBar)
{
  auto water = speciesRow(pikachu, "Pikachu", {35, 55, 30, 90, 50, 40}, 127, {9});
  water.types = {quarn::MoveType::water, quarn::MoveType::fire};
  store->addSpecies(water);
  GameDataService::installShared(std::make_unique<GameDataService>(store));
  const PokemonPresentation boxed(makePokemon(pikachu, 23, false), data());
  const PokemonPresentation party(makePokemon(pikachu, 23, true), data());
  EXPECT_EQ(PartyRow::accent(boxed), tint(quarn::MoveType::water));
  EXPECT_EQ(PartyRow::level(boxed), 23);
  EXPECT_EQ(PartyRow::level(party), 23);
  const PokemonPresentation unknown(makePokemon(unknownSpecies, 5, false), data());
  EXPECT_EQ(PartyRow::accent(unknown), Palette::bronzeMuted());
  EXPECT_FALSE(PartyRow::spriteURL(unknown));

  // The selected row's leading bar is the accent; the unselected row has none there.
  PartyRow selected(party, true, {});
  PartyRow plain(party, false, {});
  for (PartyRow* row : {&selected, &plain})
    row->resize(260, row->sizeHint().height());
  const QImage on = selected.grab().toImage();
  const QImage off = plain.grab().toImage();
  const int mid = on.height() / 2;
  const QColor bar = on.pixelColor(2, mid);
  EXPECT_GT(bar.blue(), bar.red() + 40);
  EXPECT_LT(std::abs(off.pixelColor(2, mid).blue() - off.pixelColor(2, mid).red()), 30);
  EXPECT_TRUE(selected.isSelectedRow());
}

TEST(PartyPieces, GenderBoxCardAndMarkerRows)
{
  EXPECT_EQ(GenderGlyph::color(QStringLiteral("\u2640")), Palette::femalePink());
  EXPECT_EQ(GenderGlyph::color(QStringLiteral("\u2642")), Palette::maleBlue());
  EXPECT_EQ(GenderGlyph::color(QStringLiteral("\u26B2")), Palette::bronzeText());
  EXPECT_EQ(BoxJumpCard::positionText(0), QStringLiteral("Box 1 of 14"));
  EXPECT_EQ(BoxJumpCard::positionText(13), QStringLiteral("Box 14 of 14"));
  int clicks = 0;
  BoxJumpCard card(QStringLiteral("PC BOX"), 13, true, [&clicks] { ++clicks; });
  card.resize(card.sizeHint());
  click(&card);
  EXPECT_EQ(clicks, 1);

  // No markers: hidden and no space taken in a layout; markers: one row each, in order.
  QWidget host;
  auto* layout = new QVBoxLayout(&host);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(10);
  auto* empty = new ProvenanceMarkerRows({});
  auto* filler = new QWidget;
  filler->setFixedHeight(20);
  layout->addWidget(empty);
  layout->addWidget(filler);
  host.show();
  EXPECT_TRUE(empty->isHidden());
  EXPECT_EQ(host.sizeHint().height(), 20);
  ProvenanceMarkerRows rows(
      {{"sibling.wild", "Caught in LeafGreen.", quarn::ProvenanceMarker::Emphasis::warning},
       {"trade.plain", "Trade it over.", quarn::ProvenanceMarker::Emphasis::info}});
  ASSERT_EQ(rows.rows().size(), 2u);
  EXPECT_EQ(rows.rows()[0]->accessibleName(), QStringLiteral("Caught in LeafGreen."));
}

} // namespace

namespace {

// Without game data: the item list holds only "None", the chosen item keeps its numbered name, there are no
// species to offer and every ability card is numbered.
TEST(EditorsWithoutGameData, NothingFails)
{
  GameDataService missing(
      []() -> std::shared_ptr<const quarn::GameDataStore> { throw std::runtime_error("no database"); });
  ItemSearchField items(missing.availableItemIDs(quarn::GameVariant::emerald), 13, missing);
  items.show();
  items.open();
  EXPECT_EQ(items.shownRows(), (std::vector<std::int64_t>{0}));
  EXPECT_EQ(items.button()->title(), QStringLiteral("Item #13"));
  SpeciesSearchField species(missing.allSpecies(quarn::GameVariant::emerald), std::nullopt, {}, false);
  species.show();
  species.open();
  EXPECT_TRUE(species.shownRows().empty());
  EXPECT_EQ(species.button()->title(), QStringLiteral("Select species"));
  AbilityChoiceField abilities({65, 66}, 0, missing);
  EXPECT_EQ(abilities.cards()[1]->inputs().name, QStringLiteral("Ability #66"));
}

} // namespace
