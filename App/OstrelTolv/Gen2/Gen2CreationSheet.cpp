#include "OstrelTolv/Gen2/Gen2CreationSheet.h"

#include <QBoxLayout>
#include <QLabel>
#include <QToolButton>

#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Editors/ChoicePicker.h"
#include "OstrelTolv/Editors/PickerPopup.h"
#include "OstrelTolv/PartyBrowser/BronzeStepper.h"
#include "OstrelTolv/PartyBrowser/Gen2Catalogs.h"
#include "QuarnKit/Gen3/Gen3ItemIDs.h"

namespace ostrel {

Gen2CreationSheet::Gen2CreationSheet(SaveDocument& document, quarn::GameVersion version, QWidget* parent)
    : PartyCreationSheet(document, version, {.prefix = QStringLiteral("gen2"), .height = 740, .species = 152},
                         parent)
{
  // Basics: Species, Level, Held Item, Nickname, Friendship.
  heldItemLabel_ = tolv::label(QString(), tolv::font(14, QFont::DemiBold), Palette::bronzeText());
  auto* heldItem = pickerButton(objectNameFor(QStringLiteral("heldItem")), heldItemLabel_);
  heldItemPicker_ = new ChoicePicker(QStringLiteral("Search items"), QStringLiteral("items"), this);
  heldItemPicker_->setPopupObjectName(objectNameFor(QStringLiteral("heldItemPicker")));
  connect(heldItemPicker_, &ChoicePicker::chosen, this, [this](std::int64_t item) {
    heldItem_ = item;
    refresh();
  });
  connect(heldItem, &QToolButton::clicked, this, [this, heldItem] { heldItemPicker()->open(heldItem); });
  basicsLayout()->insertLayout(2, basicsRow(QStringLiteral("Held Item"), heldItem));

  auto* friendship = new QWidget;
  auto* friendshipLine = new QHBoxLayout(friendship);
  friendshipLine->setContentsMargins(0, 0, 0, 0);
  friendshipLabel_ = tolv::label(QString(), tolv::font(14, QFont::Bold, true), Palette::gold());
  friendshipLabel_->setObjectName(objectNameFor(QStringLiteral("friendshipValue")));
  friendshipLine->addWidget(friendshipLabel_);
  friendshipStepper_ = new BronzeStepper(0, 255);
  friendshipStepper_->setObjectName(objectNameFor(QStringLiteral("friendship")));
  friendshipStepper_->setAccessibleName(QStringLiteral("Friendship"));
  connect(friendshipStepper_, &BronzeStepper::valueRequested, this, [this](std::int64_t value) {
    friendship_ = value;
    refresh();
  });
  friendshipLine->addWidget(friendshipStepper_);
  basicsLayout()->addLayout(basicsRow(QStringLiteral("Friendship"), friendship));

  // A fixed note: the sheet itself works out neither gender nor shininess.
  dvFooter()->insertWidget(0, tolv::label(QStringLiteral("Gender & shiny follow the DVs"),
                                          tolv::font(12, QFont::Normal), Palette::textTertiary()));

  // First appearance: the OT of the open save and the moves of species 152 at level 5.
  const auto* save = std::get_if<quarn::Gen2Save>(&document.loaded());
  start(save ? QString::fromStdString(save->trainerName()) : QString(), save ? save->trainerID() : 0);
}

std::vector<quarn::TolvListItem> Gen2CreationSheet::speciesOptions() const
{
  return Gen2SpeciesCatalog::pickerOptions(version());
}

std::vector<MoveChoice> Gen2CreationSheet::moveOptions() const
{
  return Gen2MoveCatalog::options(species(), version(), moves());
}

std::int64_t Gen2CreationSheet::partyCount() const
{
  const auto* save = std::get_if<quarn::Gen2Save>(&document().loaded());
  return save ? save->partyCount() : -1;
}

ChoicePicker* Gen2CreationSheet::heldItemPicker()
{
  // A new Pokémon has no letter, so Mail is not offered (the document refuses it too).
  auto items = Gen2ItemCatalog::options(version());
  std::erase_if(items, [](const ItemChoice& item) { return quarn::Gen2ItemIDs::isMail(item.id); });
  heldItemPicker_->setChoices(namedChoices(items, true));
  heldItemPicker_->setCurrent(heldItem_);
  return heldItemPicker_;
}

void Gen2CreationSheet::refreshOwn()
{
  heldItemLabel_->setText(Gen2ItemCatalog::name(heldItem_, version()));
  friendshipLabel_->setText(QString::number(friendship_));
  friendshipStepper_->setValue(friendship_);
}

bool Gen2CreationSheet::commit()
{
  // Base stats and growth come from Gold, whatever the sheet's version; the friendship is the sheet's own.
  const auto data = document().gen2Species(species());
  if (!data)
    return false;

  quarn::Gen2Save::NewPartyMember member;
  member.species = species();
  member.heldItem = heldItem_;
  member.friendship = friendship_;
  fillMember(member, *data, quarn::GameVersion::gold);
  return document().addGen2PartyMember(member);
}

} // namespace ostrel
