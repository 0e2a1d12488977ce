// The shared editors: the held-item and species pickers open with results, and a sidebar-like column of party
// rows (one shiny, one unknown species, one genderless), box jump cards, ability cards, sprite previews and
// provenance marker rows.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QVBoxLayout>

#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Editors/AbilityChoiceField.h"
#include "OstrelTolv/Editors/ItemSearchField.h"
#include "OstrelTolv/Editors/PartyRows.h"
#include "OstrelTolv/Editors/PickerPopup.h"
#include "OstrelTolv/Editors/ProvenanceMarkerRows.h"
#include "OstrelTolv/Editors/SmallSprites.h"
#include "OstrelTolv/Editors/SpeciesSearchField.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "QuarnKit/Gen3/Pk3.h"
#include "ScreenshotRegistry.h"

namespace ostrel::screenshots {
namespace {

QLabel* heading(const QString& text)
{
  auto* label = new QLabel(text);
  QFont f = label->font();
  f.setPixelSize(12);
  f.setWeight(QFont::DemiBold);
  label->setFont(f);
  QPalette p = label->palette();
  p.setColor(QPalette::WindowText, Palette::labelMuted());
  label->setPalette(p);
  return label;
}

void typeInto(QLineEdit* edit, const QString& text)
{
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(edit, &press);
  }
}

void pressKey(QWidget* target, int key)
{
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
}

// A picture of an open picker: the closed field above a snapshot of its popup (a popup is a window of its
// own, so it is grabbed separately and laid under the field where it opens).
template <typename Field> QWidget* pickerScene(Field* field, const QString& query, int downs)
{
  auto* scene = new QWidget;
  scene->setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(scene);
  layout->setContentsMargins(40, 32, 40, 32);
  layout->setSpacing(4);
  field->setFixedWidth(300);
  layout->addWidget(field, 0, Qt::AlignLeft);
  auto* snapshot = new QLabel;
  layout->addWidget(snapshot, 0, Qt::AlignLeft);
  layout->addStretch();
  scene->resize(480, 520);
  scene->show();
  QApplication::processEvents();
  field->open();
  PickerPopup* popup = field->popup();
  typeInto(popup->searchField(), query);
  if (downs > 0) {
    pressKey(popup->searchField(), Qt::Key_Down);
    for (int i = 1; i < downs; ++i)
      pressKey(popup->list(), Qt::Key_Down);
  }
  QApplication::processEvents();
  snapshot->setPixmap(popup->grab());
  popup->hide();
  return scene;
}

std::vector<std::int64_t> offeredItems(GameDataService& data)
{
  auto items = data.availableItemIDs(quarn::GameVariant::emerald);
  if (items.empty())
    for (std::int64_t id = 1; id <= 60; ++id)
      items.push_back(id);
  return items;
}

QWidget* itemPicker()
{
  GameDataService& data = GameDataService::shared();
  auto* field = new ItemSearchField(offeredItems(data), 13, data);
  return pickerScene(field, QStringLiteral("po"), 2);
}

QWidget* speciesPicker()
{
  GameDataService& data = GameDataService::shared();
  auto species = data.allSpecies(quarn::GameVariant::fireRedLeafGreen);
  std::map<std::int64_t, SpeciesRowProvenance> captions;
  std::optional<quarn::SpeciesInfo> current;
  for (const auto& s : species) {
    if (s.nationalDex == 25)
      current = s;
    // A few captions of each tone, as the creation sheet would pass them.
    if (s.nationalDex == 23 || s.nationalDex == 27)
      captions[s.internalID] = {QStringLiteral("LeafGreen only"), QStringLiteral("Found wild in LeafGreen."),
                                SpeciesRowProvenance::Tone::route};
    if (s.nationalDex == 29)
      captions[s.internalID] = {QStringLiteral("trade-only"), QStringLiteral("Trade it in."),
                                SpeciesRowProvenance::Tone::route};
    if (s.nationalDex == 251)
      captions[s.internalID] = {QStringLiteral("event-only"), QStringLiteral("An event gift."),
                                SpeciesRowProvenance::Tone::route};
    if (s.nationalDex == 20)
      captions[s.internalID] = {QStringLiteral("source unknown"), QStringLiteral("No source is known."),
                                SpeciesRowProvenance::Tone::diagnostic};
  }
  auto* field = new SpeciesSearchField(species, current, captions, false);
  return pickerScene(field, QStringLiteral("2"), 3);
}

// A record whose decoded form is replaced by the given fields (the rows read only the decoded form and the
// party level).
PokemonPresentation member(std::uint16_t species, const std::string& nickname, std::int64_t level, bool shiny,
                           std::uint32_t pid)
{
  const quarn::Pk3::Template t(25, level, 0, quarn::IVSpread{}, quarn::EVSpread{}, {33}, {35}, {0}, 0, 70, 0,
                               quarn::Gen3Name::custom("X"), "MAY", 1, 2, false, std::nullopt, 127, 4, level,
                               16, 3, 0, quarn::Pk3::englishLanguage);
  quarn::Pk3 pk = quarn::Pk3::create(t, quarn::BaseStats{35, 55, 30, 90, 50, 40}, 0, true);
  quarn::DecodedPk3 decoded = pk.decoded();
  decoded.species = species;
  decoded.nickname = nickname;
  decoded.isShiny = shiny;
  decoded.pid = pid;
  return PokemonPresentation(pk, decoded, GameDataService::shared());
}

QWidget* partyRows()
{
  GameDataService& data = GameDataService::shared();
  auto* scene = new QWidget;
  scene->setAutoFillBackground(true);
  auto* columns = new QHBoxLayout(scene);
  columns->setContentsMargins(32, 28, 32, 28);
  columns->setSpacing(40);

  auto* sidebar = new QVBoxLayout;
  sidebar->setSpacing(8);
  sidebar->addWidget(heading(QStringLiteral("PARTY ROWS")));
  struct Row {
    std::uint16_t species;
    const char* nickname;
    std::int64_t level;
    bool shiny;
    std::uint32_t pid;
    bool selected;
  };
  // Emerald internal IDs: Pikachu 25, Magnemite 81, Staryu 120, Bulbasaur 1; 999 is unknown.
  const Row rows[] = {{25, "SPARKY", 24, true, 0x10, false},
                      {81, "", 31, false, 0x80, true},
                      {120, "", 18, false, 0x01, false},
                      {999, "MISSINGNO", 7, false, 0, false},
                      {1, "AVERYLONGNAMEINDEED", 12, false, 0xF0, false}};
  for (const Row& r : rows) {
    auto* row = new PartyRow(member(r.species, r.nickname, r.level, r.shiny, r.pid), r.selected, {});
    row->setFixedWidth(300);
    sidebar->addWidget(row);
  }
  sidebar->addSpacing(8);
  sidebar->addWidget(heading(QStringLiteral("BOX JUMP CARDS")));
  for (auto [name, index, selected] :
       {std::tuple{QStringLiteral("PETS"), 0, false}, std::tuple{QStringLiteral("Box 14"), 13, true}}) {
    auto* card = new BoxJumpCard(name, index, selected, {});
    card->setFixedWidth(300);
    sidebar->addWidget(card);
  }
  sidebar->addStretch();
  columns->addLayout(sidebar);

  auto* editors = new QVBoxLayout;
  editors->setSpacing(10);
  editors->addWidget(heading(QStringLiteral("ABILITY CHOICE")));
  auto* abilities = new AbilityChoiceField({42, 5}, 1, data);
  abilities->setFixedWidth(340);
  editors->addWidget(abilities);
  auto* only = new AbilityChoiceField({9}, 0, data);
  only->setFixedWidth(340);
  editors->addWidget(only);
  auto* unknown = new AbilityChoiceField({}, 0, data);
  editors->addWidget(unknown);
  editors->addWidget(heading(QStringLiteral("SPRITE PREVIEWS, BADGES AND INLINE SPRITES")));
  auto* previews = new QHBoxLayout;
  previews->setSpacing(24);
  previews->addWidget(
      new SpeciesSpritePreview({25, true, Palette::gold(), 13, data.itemName(13), 72, true}, data));
  previews->addWidget(new SpeciesSpritePreview(
      {std::nullopt, false, Palette::bronzeMuted(), 9999, data.itemName(9999), 72, true}, data));
  previews->addWidget(new ItemSpriteBadge(data.itemSpriteURL(1)));
  previews->addWidget(new ItemSpriteBadge(std::nullopt));
  auto* inlineSprite = new InlineSprite(data.itemSpriteURL(13));
  inlineSprite->setFixedSize(24, 24);
  previews->addWidget(inlineSprite);
  previews->addStretch();
  editors->addLayout(previews);
  editors->addWidget(heading(QStringLiteral("PROVENANCE MARKERS")));
  auto* markers = new ProvenanceMarkerRows(
      {{"sibling.wild", "Found in the wild only in LeafGreen; trade it over from there.",
        quarn::ProvenanceMarker::Emphasis::warning},
       {"evolution.levelUp",
        "Evolves from a species caught here by levelling up, a longer note that wraps onto a "
        "second line of text.",
        quarn::ProvenanceMarker::Emphasis::info}});
  markers->setFixedWidth(340);
  editors->addWidget(markers);
  editors->addWidget(new ProvenanceMarkerRows({}));
  editors->addStretch();
  columns->addLayout(editors);
  columns->addStretch();
  return scene;
}

OSTREL_SCREENSHOT("editors-item-picker", QSize(480, 520), itemPicker);
OSTREL_SCREENSHOT("editors-species-picker", QSize(480, 520), speciesPicker);
OSTREL_SCREENSHOT("editors-party-rows", QSize(900, 640), partyRows);

} // namespace
} // namespace ostrel::screenshots
