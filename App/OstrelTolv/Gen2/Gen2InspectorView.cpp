#include "OstrelTolv/Gen2/Gen2InspectorView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "OstrelTolv/Design/ChromePainting.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Design/TypeStyle.h"
#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Editors/ChoicePicker.h"
#include "OstrelTolv/Editors/PickerPopup.h"
#include "OstrelTolv/Gen2/Gen2EditField.h"
#include "OstrelTolv/PartyBrowser/BronzeStepper.h"
#include "OstrelTolv/PartyBrowser/BrowserCardButton.h"
#include "OstrelTolv/PartyBrowser/BrowserInspectorParts.h"
#include "OstrelTolv/PartyBrowser/BrowserText.h"
#include "OstrelTolv/PartyBrowser/Gen2Catalogs.h"

namespace ostrel {
namespace {

QColor genderColor(quarn::Pk2::Gender gender)
{
  switch (gender) {
  case quarn::Pk2::Gender::male:
    return QColor::fromRgbF(0.42f, 0.6f, 0.9f);
  case quarn::Pk2::Gender::female:
    return QColor::fromRgbF(0.9f, 0.45f, 0.62f);
  case quarn::Pk2::Gender::genderless:
    break;
  }
  return Palette::textTertiary();
}

} // namespace

Gen2InspectorView::Gen2InspectorView(SaveDocument& document, const Gen2PokemonPresentation& member,
                                     quarn::GameVersion version, QWidget* parent)
    : PartyInspectorBase(QStringLiteral("gen2"), member.id, version, hooks(this),
                         new Gen2EditField(150,
                                           [&document, slot = member.id](const QString& text) {
                                             document.setGen2PartyNickname(slot, text);
                                           }),
                         parent),
      document_(document), member_(member)
{
  nickname_ = findChild<Gen2EditField*>(QStringLiteral("gen2.nickname"));
  levelRow()->addWidget(buildGenderShiny());

  addStatsSection({QStringLiteral("HP"), QStringLiteral("Attack"), QStringLiteral("Defense"),
                   QStringLiteral("Sp. Atk"), QStringLiteral("Sp. Def"), QStringLiteral("Speed")},
                  {tint(StatKind::hp), tint(StatKind::attack), tint(StatKind::defense),
                   tint(StatKind::spAttack), tint(StatKind::spDefense), tint(StatKind::speed)});
  auto* held = new BrowserSection(QStringLiteral("Held Item"));
  held->contentLayout()->addWidget(buildHeldItem());
  // A refused item is said under the card, which keeps showing the item held.
  heldItemRefusal_ = tolv::label(QString(), tolv::font(11, QFont::Normal), Palette::negative());
  heldItemRefusal_->setObjectName(QStringLiteral("gen2.heldItem.refusal"));
  heldItemRefusal_->setWordWrap(true);
  heldItemRefusal_->hide();
  held->contentLayout()->addWidget(heldItemRefusal_);
  addSection(held);
  addMovesSection();
  addDVSection(gen12Accent(member.types()));
  addStatExpSection(gen12Accent(member.types()));
  auto* friendship =
      new BrowserSection(QStringLiteral("Friendship"), QStringLiteral("0–255"), Palette::gold());
  friendship->setHorizontalContent(10);
  friendship->contentLayout()->addWidget(buildFriendship());
  addSection(friendship);

  const int slot = member.id;
  otName_ =
      new Gen2EditField(140, [this, slot](const QString& text) { document_.setGen2PartyOTName(slot, text); });
  otID_ = new Gen2EditField(80, [this, slot](const QString& text) {
    if (const auto id = browser::parseCommittedNumber(text, 0, 65535))
      document_.setGen2PartyOTID(slot, *id);
  });
  addOriginSection(otName_, otID_);
  finishSections();
  refresh(member);
}

PartyInspectorBase::Hooks Gen2InspectorView::hooks(Gen2InspectorView* self)
{
  // Built before the view: the hooks reach its members only once it exists.
  Hooks h;
  h.heal = [self] { self->document_.healGen2Party(self->slot()); };
  h.duplicate = [self] { self->document_.duplicateGen2PartyMember(self->slot()); };
  h.setLevel = [self](std::int64_t level) { self->document_.setGen2PartyLevel(self->slot(), level); };
  h.speciesOptions = [self] { return Gen2SpeciesCatalog::pickerOptions(self->version()); };
  h.setSpecies = [self](std::int64_t key) { self->document_.setGen2PartySpecies(self->slot(), key); };
  h.moveChoices = [self] {
    return Gen2MoveCatalog::options(self->member_.pk.species, self->version(), self->member_.pk.moves);
  };
  h.setMove = [self](int index, std::int64_t moveID) {
    self->document_.setGen2PartyMove(self->slot(), index, moveID);
  };
  h.setDVs = [self](const std::array<std::int64_t, 4>& v) {
    self->document_.setGen2PartyDVs(self->slot(), v[0], v[1], v[2], v[3]);
  };
  h.setStatExp = [self](int index, std::int64_t value) {
    self->document_.setGen2PartyStatExp(self->slot(), index, value);
  };
  return h;
}

QWidget* Gen2InspectorView::buildGenderShiny()
{
  auto* badges = new QWidget;
  badges->setObjectName(QStringLiteral("gen2.genderShiny"));
  badges->setToolTip(QStringLiteral(
      "Gender and shininess are determined by the DVs in Gen 2 — edit the DVs below to change them."));
  auto* layout = new QHBoxLayout(badges);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);
  gender_ = tolv::label(QString(), tolv::font(14, QFont::Bold), Palette::textTertiary());
  gender_->setObjectName(QStringLiteral("gen2.gender"));
  layout->addWidget(gender_);
  shinyChip_ = new BrowserShinyChip(QStringLiteral("gen2.shinyChip"));
  layout->addWidget(shinyChip_);
  return badges;
}

QWidget* Gen2InspectorView::buildHeldItem()
{
  heldItem_ = new BrowserCardButton([](QPainter&, const QRectF&, const BrowserCardButton&) {});
  heldItem_->setObjectName(QStringLiteral("gen2.heldItem"));
  heldItemPicker_ = new ChoicePicker(QStringLiteral("Search items"), QStringLiteral("items"), this);
  heldItemPicker_->setPopupObjectName(QStringLiteral("gen2.heldItemPicker"));
  connect(heldItemPicker_, &ChoicePicker::chosen, this, [this](std::int64_t item) {
    const auto refusal = SaveDocument::mailRefusal(2, member_.pk.heldItem, item);
    heldItemRefusal_->setText(refusal.value_or(QString()));
    heldItemRefusal_->setVisible(refusal.has_value());
    if (!refusal)
      document_.setGen2PartyHeldItem(slot(), item);
  });
  auto* line = new QHBoxLayout(heldItem_);
  line->setContentsMargins(0, 2, 0, 2);
  line->setSpacing(8);
  heldGlyph_ = new SymbolView("nosign"_sym, 12, Palette::textTertiary());
  heldName_ = tolv::label(QString(), tolv::font(14, QFont::Medium), Palette::bronzeText());
  heldName_->setObjectName(QStringLiteral("name"));
  line->addWidget(heldGlyph_);
  line->addWidget(heldName_);
  line->addStretch(1);
  line->addWidget(new SymbolView("chevron.up.chevron.down"_sym, 10, Palette::textTertiary()));
  connect(heldItem_, &BrowserCardButton::clicked, this, [this] { heldItemPicker()->open(heldItem_); });
  return heldItem_;
}

ChoicePicker* Gen2InspectorView::heldItemPicker()
{
  heldItemPicker_->setChoices(namedChoices(Gen2ItemCatalog::options(version()), true));
  heldItemPicker_->setCurrent(member_.pk.heldItem);
  return heldItemPicker_;
}

QWidget* Gen2InspectorView::buildFriendship()
{
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(10);
  layout->addWidget(new SymbolView("heart.fill"_sym, 14, QColor::fromRgbF(0.9f, 0.45f, 0.55f)));
  friendship_ = tolv::label(QString(), tolv::font(16, QFont::Bold, true), Palette::gold());
  friendship_->setObjectName(QStringLiteral("gen2.friendshipValue"));
  friendship_->setFixedWidth(40);
  layout->addWidget(friendship_);
  friendshipStepper_ = new BronzeStepper(0, 255);
  friendshipStepper_->setObjectName(QStringLiteral("gen2.friendship"));
  friendshipStepper_->setAccessibleName(QStringLiteral("Friendship"));
  connect(friendshipStepper_, &BronzeStepper::valueRequested, this,
          [this](std::int64_t value) { document_.setGen2PartyFriendship(slot(), value); });
  layout->addWidget(friendshipStepper_);
  layout->addStretch(1);
  return row;
}

void Gen2InspectorView::refresh(const Gen2PokemonPresentation& member)
{
  member_ = member;
  const quarn::Pk2& pk = member.pk;
  const auto* loaded = std::get_if<quarn::Gen2Save>(&document_.loaded());
  showHeader(pk.species, member.speciesName(), pk.level, member.types(), loaded && loaded->partyCount() <= 5);
  nickname_->setValue(QString::fromStdString(pk.nickname));

  const auto gender = pk.gender(member.genderRatio());
  gender_->setText(gen2GenderSymbol(gender));
  tolv::setLabelColor(gender_, genderColor(gender));
  shinyChip_->setVisible(pk.isShiny());

  showStats({pk.maxHP.value_or(0), pk.attack.value_or(0), pk.defense.value_or(0), pk.spAttack.value_or(0),
             pk.spDefense.value_or(0), pk.speed.value_or(0)});
  const bool holding = pk.heldItem != 0;
  heldGlyph_->setSymbol(holding ? "bag.fill"_sym : "nosign"_sym);
  heldGlyph_->setColor(holding ? Palette::gold() : Palette::textTertiary());
  heldName_->setText(Gen2ItemCatalog::name(pk.heldItem, version()));
  heldItem_->setAccessibleName(QStringLiteral("Held item: ") + heldName_->text());
  showMoves(pk.moves, pk.pp);
  showDVs({pk.dvAttack, pk.dvDefense, pk.dvSpeed, pk.dvSpecial},
          QStringLiteral("HP DV %1 (derived)  ·  drives gender & shiny").arg(pk.dvHP()));
  showStatExp(pk.statExp);
  friendship_->setText(QString::number(pk.friendship));
  friendshipStepper_->setValue(pk.friendship);
  otName_->setValue(QString::fromStdString(pk.otName));
  otID_->setValue(QString::number(pk.otID));
}

} // namespace ostrel
