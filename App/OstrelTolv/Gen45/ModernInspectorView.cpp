#include "OstrelTolv/Gen45/ModernInspectorView.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include "OstrelTolv/Design/ChromeButton.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/Tolv/TolvSprite.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Design/TypeStyle.h"
#include "OstrelTolv/Editors/AbilityChoiceField.h"
#include "OstrelTolv/Editors/ChoicePicker.h"
#include "OstrelTolv/Editors/InspectorBlocks.h"
#include "OstrelTolv/Editors/InspectorStatSlider.h"
#include "OstrelTolv/Editors/PickerPopup.h"
#include "OstrelTolv/Gen45/Gen4EditField.h"
#include "OstrelTolv/PartyBrowser/BronzeStepper.h"
#include "OstrelTolv/PartyBrowser/BrowserCardButton.h"
#include "OstrelTolv/PartyBrowser/BrowserInspectorParts.h"
#include "OstrelTolv/Presentation/Gen3Reference.h"
#include "OstrelTolv/Presentation/GenderPresentation.h"
#include "OstrelTolv/Services/DozoduzService.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "QuarnKit/Dozoduz/DozoduzStore.h"
#include "QuarnKit/GameData/GameDataStore.h"

namespace ostrel {
namespace {

QLabel* caption(const QString& text, int width)
{
  auto* label = inspectorCaption(text);
  if (width > 0)
    label->setFixedWidth(width);
  return label;
}

// A row of the traits and origin sections: the caption column, the controls, a stretch.
QHBoxLayout* captionedRow(const QString& text, int captionWidth)
{
  auto* row = new QHBoxLayout;
  row->setSpacing(10);
  row->addWidget(caption(text, captionWidth));
  return row;
}

// One segment of the gender picker.
QToolButton* segment(const QString& text, const QString& name)
{
  auto* button = new QToolButton;
  button->setObjectName(name);
  button->setText(text);
  button->setCheckable(true);
  button->setCursor(Qt::PointingHandCursor);
  button->setFont(tolv::font(12, QFont::Medium));
  button->setStyleSheet(QStringLiteral("QToolButton{border:none;border-radius:5px;padding:3px 10px;color:%1;"
                                       "background:transparent;}"
                                       "QToolButton:checked{background:%2;color:%3;}")
                            .arg(Palette::textSecondary().name(),
                                 withOpacity(Palette::gold(), 0.22).name(QColor::HexArgb),
                                 Palette::bronzeText().name()));
  return button;
}

QColor genderColor(std::int64_t code)
{
  switch (code) {
  case 0:
    return Palette::maleBlue();
  case 1:
    return Palette::femalePink();
  case 2:
    return Palette::bronzeText();
  default:
    return Palette::textTertiary();
  }
}

// The amber note above the stats of a form with base stats of its own.
class LockNote : public QWidget {
public:
  LockNote()
  {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(8);
    layout->addWidget(new SymbolView("exclamationmark.triangle.fill"_sym, 14, QColor(255, 149, 0)), 0,
                      Qt::AlignTop);
    auto* text = tolv::label(
        QStringLiteral(
            "Alternate forme — only base-forme stats are bundled, so level, IV, EV and nature edits "
            "are disabled here; changing them would leave this Pokémon's stored battle stats "
            "inconsistent."),
        tolv::font(13, QFont::Normal), Palette::textSecondary());
    text->setWordWrap(true);
    layout->addWidget(text, 1);
  }

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(QColor(255, 149, 0, 102), 1));
    painter.setBrush(QColor(255, 149, 0, 31));
    painter.drawRoundedRect(r, 10, 10);
  }
};

} // namespace

ModernInspectorView::ModernInspectorView(SaveDocument& document, quarn::GameVersion version,
                                         ModernInspectorBackend::Slot slot, std::function<void()> dismiss,
                                         QWidget* parent)
    : PartyInspectorBase(
          std::holds_alternative<SaveDocument::Gen5Slot>(slot) ? QStringLiteral("gen5")
                                                               : QStringLiteral("gen4"),
          static_cast<int>(std::visit([](const auto& s) { return s.slot; }, slot)), version, hooks(this),
          new Gen4EditField(120, true, [this](const QString& text) { backend_.setNickname(text); }), parent),
      backend_(document, version, slot), dismiss_(std::move(dismiss)),
      gen5_(std::holds_alternative<SaveDocument::Gen5Slot>(slot))
{
  member_ = backend_.read();
  const bool party = backend_.isParty();
  if (!party)
    setTitle(QStringLiteral("Inspector · PC"));
  healButton()->setVisible(party);
  healButton()->setToolTip(QStringLiteral("Heal — full HP & clear status"));
  healButton()->setAccessibleName(healButton()->toolTip());
  duplicateButton()->setVisible(party);
  buildActionRow();

  formBadge_ = tolv::label(QString(), tolv::font(10, QFont::Bold), Palette::bronzeText());
  formBadge_->setObjectName(id(QStringLiteral("formBadge")));
  formBadge_->setStyleSheet(QStringLiteral("QLabel{background:%1;border-radius:8px;padding:2px 6px;}")
                                .arg(withOpacity(Palette::gold(), 0.18).name(QColor::HexArgb)));
  speciesRow()->insertWidget(1, formBadge_);
  levelRow()->addWidget(buildBadges());

  if (party) {
    lockNote_ = buildFormLockNote();
    addSection(lockNote_);
    addStatsSection({QStringLiteral("HP"), QStringLiteral("Attack"), QStringLiteral("Defense"),
                     QStringLiteral("Sp. Atk"), QStringLiteral("Sp. Def"), QStringLiteral("Speed")},
                    {statTint(StatField::hp), statTint(StatField::attack), statTint(StatField::defense),
                     statTint(StatField::specialAttack), statTint(StatField::specialDefense),
                     statTint(StatField::speed)});
  }
  addSection(buildHeldItem());
  addMovesSection(QStringLiteral("+PP UP"), [this](int index) { return buildPPUp(index); });
  addSection(buildIVs());
  finishSections();
  addLaterSections({[this] { addSection(buildEVs()); }, [this] { addSection(buildAbility()); },
                    [this] { addSection(buildFriendship()); }, [this] { addSection(buildTraits()); },
                    [this] { addSection(buildOrigin()); },
                    [this, party] { addSection(party ? buildPartyActions() : buildBoxActions()); }},
                   [this] {
                     if (member_)
                       showLaterSections(*member_);
                   });

  connect(&document, &SaveDocument::loadedChanged, this, &ModernInspectorView::refresh);
  connect(&document, gen5_ ? &SaveDocument::gen5ClipboardChanged : &SaveDocument::gen4ClipboardChanged, this,
          [this] { paste_->setEnabled(backend_.canPaste()); });
  if (member_)
    show(*member_);
}

PartyInspectorBase::Hooks ModernInspectorView::hooks(ModernInspectorView* self)
{
  // Built before the view: the hooks reach its members only once it exists.
  Hooks h;
  h.heal = [self] { self->backend_.heal(); };
  h.duplicate = [self] { self->backend_.duplicate(); };
  h.setLevel = [self](std::int64_t level) { self->backend_.setLevel(level); };
  h.speciesOptions = [self] {
    const auto& store = DozoduzService::shared().store();
    return store ? store->speciesList(self->version()) : std::vector<quarn::TolvListItem>{};
  };
  h.setSpecies = [self](std::int64_t key) { self->backend_.setSpecies(key); };
  h.moveChoices = [self] {
    if (!self->member_)
      return std::vector<MoveChoice>{};
    const auto& moves = self->member_->moves;
    return self->backend_.moveOptions(self->member_->species, {moves.begin(), moves.end()});
  };
  h.setMove = [self](int index, std::int64_t moveID) { self->backend_.setMove(index, moveID); };
  h.unknownMoveName = [self](std::int64_t moveID) { return self->backend_.moveName(moveID); };
  return h;
}

QString ModernInspectorView::id(const QString& control) const
{
  return prefix() + QLatin1Char('.') + control;
}

void ModernInspectorView::buildActionRow()
{
  const QString extension = modern::recordExtension(backend_.generation());
  slotButton_ = new QToolButton;
  slotButton_->setObjectName(id(QStringLiteral("slotMenu")));
  slotButton_->setAutoRaise(true);
  slotButton_->setIcon(SymbolIcon::icon("ellipsis.circle"_sym, withOpacity(Palette::bronzeText(), 0.85)));
  slotButton_->setIconSize(QSize(16, 16));
  slotButton_->setToolTip(QStringLiteral("Copy / paste · Import / export .") + extension);
  slotButton_->setAccessibleName(slotButton_->toolTip());
  slotButton_->setStyleSheet(QStringLiteral("QToolButton{border:none;background:transparent;padding:3px;}"));
  slotMenu_ = new QMenu(slotButton_);
  const QColor iconColor = Palette::bronzeText();
  connect(slotMenu_->addAction(SymbolIcon::icon("doc.on.doc"_sym, iconColor), QStringLiteral("Copy Pokémon")),
          &QAction::triggered, this, [this] { backend_.copy(); });
  paste_ = slotMenu_->addAction(SymbolIcon::icon("doc.on.clipboard"_sym, iconColor),
                                QStringLiteral("Paste Pokémon"));
  connect(paste_, &QAction::triggered, this, [this] { backend_.paste(); });
  slotMenu_->addSeparator();
  connect(slotMenu_->addAction(SymbolIcon::icon("square.and.arrow.up"_sym, iconColor),
                               QStringLiteral("Export .%1…").arg(extension)),
          &QAction::triggered, this, [this] {
            if (member_)
              backend_.exportRecord(member_->speciesName(), member_->nickname, window());
          });
  connect(slotMenu_->addAction(SymbolIcon::icon("square.and.arrow.down"_sym, iconColor),
                               QStringLiteral("Import .%1…").arg(extension)),
          &QAction::triggered, this, [this] { backend_.importRecord(window()); });
  connect(slotMenu_, &QMenu::aboutToShow, this, [this] { paste_->setEnabled(backend_.canPaste()); });
  // The menu opens leftwards from the button's right edge, into the window rather than past its edge.
  connect(slotButton_, &QToolButton::clicked, this, [this] {
    const QSize menu = slotMenu_->sizeHint();
    slotMenu_->popup(
        slotButton_->mapToGlobal(QPoint(slotButton_->width() - menu.width(), slotButton_->height())));
  });
  titleRow()->addWidget(slotButton_);
}

QWidget* ModernInspectorView::buildBadges()
{
  auto* badges = new QWidget;
  badges->setObjectName(id(QStringLiteral("genderShiny")));
  badges->setToolTip(modern::genderShinyHelp(backend_.generation()));
  auto* layout = new QHBoxLayout(badges);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);
  gender_ = tolv::label(QString(), tolv::font(14, QFont::Bold), Palette::textTertiary());
  gender_->setObjectName(id(QStringLiteral("genderBadge")));
  layout->addWidget(gender_);
  shinyChip_ = new BrowserShinyChip(id(QStringLiteral("shinyChip")));
  layout->addWidget(shinyChip_);
  return badges;
}

QWidget* ModernInspectorView::buildFormLockNote()
{
  auto* note = new LockNote;
  note->setObjectName(id(QStringLiteral("formStatLockNote")));
  return note;
}

ModernInspectorView::MenuCard ModernInspectorView::menuCard(const QString& objectName,
                                                            std::optional<SymbolName> glyph, bool fullWidth)
{
  MenuCard card;
  card.button = new BrowserCardButton([](QPainter&, const QRectF&, const BrowserCardButton&) {});
  card.button->setObjectName(objectName);
  card.menu = new QMenu(card.button);
  auto* line = new QHBoxLayout(card.button);
  line->setContentsMargins(0, 2, 0, 2);
  line->setSpacing(glyph && fullWidth ? 8 : 6);
  if (glyph) {
    card.glyph = new SymbolView(*glyph, 12, Palette::gold());
    line->addWidget(card.glyph);
  }
  card.name = tolv::label(QString(), tolv::font(14, QFont::Medium), Palette::bronzeText());
  card.name->setObjectName(QStringLiteral("name"));
  line->addWidget(card.name);
  if (fullWidth)
    line->addStretch(1);
  line->addWidget(new SymbolView("chevron.up.chevron.down"_sym, 10, Palette::textTertiary()));
  return card;
}

BrowserSection* ModernInspectorView::buildHeldItem()
{
  auto* section = new BrowserSection(QStringLiteral("Held Item"));
  heldItem_ = menuCard(id(QStringLiteral("heldItem")), "nosign"_sym, true);
  heldItemPicker_ = new ChoicePicker(QStringLiteral("Search items"), QStringLiteral("items"), this);
  heldItemPicker_->setPopupObjectName(id(QStringLiteral("heldItemPicker")));
  // A refused item is said under the card, which keeps showing the item held.
  heldItemRefusal_ = tolv::label(QString(), tolv::font(11, QFont::Normal), Palette::negative());
  heldItemRefusal_->setObjectName(id(QStringLiteral("heldItem.refusal")));
  heldItemRefusal_->setWordWrap(true);
  heldItemRefusal_->hide();
  connect(heldItemPicker_, &ChoicePicker::chosen, this, [this](std::int64_t item) {
    const auto refusal = backend_.heldItemRefusal(item);
    heldItemRefusal_->setText(refusal.value_or(QString()));
    heldItemRefusal_->setVisible(refusal.has_value());
    if (!refusal)
      backend_.setHeldItem(item);
  });
  connect(heldItem_.button, &BrowserCardButton::clicked, this,
          [this] { heldItemPicker()->open(heldItem_.button); });
  section->contentLayout()->addWidget(heldItem_.button);
  section->contentLayout()->addWidget(heldItemRefusal_);
  return section;
}

ChoicePicker* ModernInspectorView::heldItemPicker()
{
  heldItemPicker_->setChoices(namedChoices(backend_.itemOptions(), true));
  heldItemPicker_->setCurrent(member_ ? std::optional<std::int64_t>(member_->heldItem) : std::nullopt);
  return heldItemPicker_;
}

QWidget* ModernInspectorView::buildPPUp(int index)
{
  const auto i = static_cast<std::size_t>(index);
  auto* box = new QWidget;
  auto* layout = new QHBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(3);
  layout->addWidget(
      tolv::label(QStringLiteral("PP Up"), tolv::font(10, QFont::DemiBold), Palette::textTertiary()));
  ppUpCount_[i] = tolv::label(QString(), tolv::font(12, QFont::Bold, true), Palette::gold());
  layout->addWidget(ppUpCount_[i]);
  ppUpStepper_[i] = new BronzeStepper(0, 3);
  ppUpStepper_[i]->setObjectName(id(QStringLiteral("ppup%1").arg(index)));
  ppUpStepper_[i]->setAccessibleName(QStringLiteral("PP Ups"));
  connect(ppUpStepper_[i], &BronzeStepper::valueRequested, this,
          [this, index](std::int64_t ups) { backend_.setMovePPUps(index, ups); });
  layout->addWidget(ppUpStepper_[i]);
  ppUp_[i] = box;
  return box;
}

BrowserSection* ModernInspectorView::buildIVs()
{
  ivSection_ = new BrowserSection(QStringLiteral("IVs"), QStringLiteral("0–31"), Palette::gold());
  ivSection_->setObjectName(id(QStringLiteral("ivSection")));
  for (std::size_t row = 0; row < modern::sliderRows.size(); ++row) {
    const auto [field, recordIndex] = modern::sliderRows[row];
    auto* slider = new InspectorStatSlider(rawValue(field), 0, 31, InspectorStatSlider::Kind::iv);
    slider->setObjectName(id(QStringLiteral("iv.") + rawValue(field)));
    connect(slider, &InspectorStatSlider::valueCommitted, this, [this, index = recordIndex](std::int64_t v) {
      if (!member_)
        return;
      std::vector<std::int64_t> ivs(member_->ivs.begin(), member_->ivs.end());
      ivs[index] = v;
      backend_.setIVs(ivs);
    });
    ivSliders_[row] = slider;
    ivSection_->contentLayout()->addWidget(slider);
  }
  auto* foot = new QHBoxLayout;
  foot->addStretch(1);
  auto* max = inspectorTextButton(QStringLiteral("Max"), tolv::font(12, QFont::DemiBold), Palette::gold(),
                                  Palette::textTertiary());
  max->setObjectName(id(QStringLiteral("ivMax")));
  connect(max, &QToolButton::clicked, this, [this] { backend_.setIVs(std::vector<std::int64_t>(6, 31)); });
  foot->addWidget(max);
  ivSection_->contentLayout()->addLayout(foot);
  return ivSection_;
}

BrowserSection* ModernInspectorView::buildEVs()
{
  evSection_ = new BrowserSection(QStringLiteral("EVs"), QStringLiteral("0–255"), Palette::gold());
  evSection_->setObjectName(id(QStringLiteral("evSection")));
  for (std::size_t row = 0; row < modern::sliderRows.size(); ++row) {
    const auto [field, recordIndex] = modern::sliderRows[row];
    auto* slider = new InspectorStatSlider(rawValue(field), 0, 255, InspectorStatSlider::Kind::ev);
    slider->setObjectName(id(QStringLiteral("ev.") + rawValue(field)));
    connect(slider, &InspectorStatSlider::valueCommitted, this, [this, index = recordIndex](std::int64_t v) {
      if (!member_)
        return;
      std::vector<std::int64_t> evs(member_->evs.begin(), member_->evs.end());
      evs[index] = v;
      backend_.setEVs(evs);
    });
    evSliders_[row] = slider;
    evSection_->contentLayout()->addWidget(slider);
  }
  auto* foot = new QHBoxLayout;
  evTotal_ = tolv::label(QString(), tolv::font(12, QFont::DemiBold, true), Palette::textTertiary());
  evTotal_->setObjectName(id(QStringLiteral("evTotal")));
  foot->addWidget(evTotal_);
  foot->addStretch(1);
  auto* clear = inspectorTextButton(QStringLiteral("Clear"), tolv::font(12, QFont::Normal),
                                    Palette::textSecondary(), Palette::textTertiary());
  clear->setObjectName(id(QStringLiteral("evClear")));
  connect(clear, &QToolButton::clicked, this, [this] { backend_.setEVs(std::vector<std::int64_t>(6, 0)); });
  foot->addWidget(clear);
  evSection_->contentLayout()->addLayout(foot);
  return evSection_;
}

BrowserSection* ModernInspectorView::buildAbility()
{
  auto* section = new BrowserSection(QStringLiteral("Ability"));
  abilityField_ = new AbilityChoiceField({}, 0, GameDataService::shared());
  abilityField_->setObjectName(id(QStringLiteral("ability")));
  connect(abilityField_, &AbilityChoiceField::selectionChanged, this, [this](std::int64_t index) {
    if (const auto pick = modern::abilityPick(abilityChoices_, index))
      backend_.setAbility(*pick);
  });
  section->contentLayout()->addWidget(abilityField_);
  abilityLine_ = tolv::label(QString(), tolv::font(14, QFont::Medium), Palette::bronzeText());
  abilityLine_->setObjectName(id(QStringLiteral("abilityLine")));
  section->contentLayout()->addWidget(abilityLine_);
  hiddenLabel_ = new QWidget;
  hiddenLabel_->setObjectName(id(QStringLiteral("hiddenAbility")));
  auto* hidden = new QHBoxLayout(hiddenLabel_);
  hidden->setContentsMargins(0, 0, 0, 0);
  hidden->setSpacing(4);
  hidden->addWidget(new SymbolView("sparkles"_sym, 10, Palette::gold()));
  hidden->addWidget(
      tolv::label(QStringLiteral("Hidden Ability"), tolv::font(10, QFont::Bold), Palette::gold()));
  hidden->addStretch(1);
  hiddenLabel_->setVisible(false);
  section->contentLayout()->addWidget(hiddenLabel_);
  return section;
}

BrowserSection* ModernInspectorView::buildFriendship()
{
  auto* section = new BrowserSection(QStringLiteral("Friendship"), QStringLiteral("0–255"), Palette::gold());
  section->setHorizontalContent(10);
  section->contentLayout()->addWidget(
      new SymbolView("heart.fill"_sym, 14, QColor::fromRgbF(0.9f, 0.45f, 0.55f)));
  friendship_ = tolv::label(QString(), tolv::font(16, QFont::Bold, true), Palette::gold());
  friendship_->setObjectName(id(QStringLiteral("friendshipValue")));
  friendship_->setMinimumWidth(40);
  section->contentLayout()->addWidget(friendship_);
  friendshipStepper_ = new BronzeStepper(0, 255);
  friendshipStepper_->setObjectName(id(QStringLiteral("friendship")));
  friendshipStepper_->setAccessibleName(QStringLiteral("Friendship"));
  connect(friendshipStepper_, &BronzeStepper::valueRequested, this,
          [this](std::int64_t value) { backend_.setFriendship(value); });
  section->contentLayout()->addWidget(friendshipStepper_);
  section->contentLayout()->addStretch(1);
  return section;
}

BrowserSection* ModernInspectorView::buildTraits()
{
  auto* section =
      new BrowserSection(QStringLiteral("Traits"), modern::traitsTag(backend_.generation()), Palette::gold());
  section->contentLayout()->setSpacing(10);

  auto* natureRow = captionedRow(QStringLiteral("NATURE"), 58);
  nature_ = menuCard(id(QStringLiteral("nature")), std::nullopt, false);
  connect(nature_.button, &BrowserCardButton::clicked, this,
          [this] { natureMenu()->popup(nature_.button->mapToGlobal(QPoint(0, nature_.button->height()))); });
  natureRow->addWidget(nature_.button);
  natureRow->addStretch(1);
  section->contentLayout()->addLayout(natureRow);

  auto* genderRow = captionedRow(QStringLiteral("GENDER"), 58);
  genderPicker_ = new QWidget;
  genderPicker_->setObjectName(id(QStringLiteral("gender")));
  genderPicker_->setStyleSheet(
      QStringLiteral("#%1{background:rgba(0,0,0,60);border-radius:6px;}")
          .arg(genderPicker_->objectName().replace(QLatin1Char('.'), QStringLiteral("\\."))));
  auto* segments = new QHBoxLayout(genderPicker_);
  segments->setContentsMargins(2, 2, 2, 2);
  segments->setSpacing(2);
  male_ = segment(QStringLiteral("♂ Male"), QStringLiteral("male"));
  female_ = segment(QStringLiteral("♀ Female"), QStringLiteral("female"));
  segments->addWidget(male_);
  segments->addWidget(female_);
  // Choosing the segment already shown changes nothing, as a segmented picker does.
  const auto choose = [this](quarn::Gender gender) {
    const bool female = member_ && member_->genderCode == 1;
    if ((gender == quarn::Gender::female) != female)
      backend_.setGender(gender);
    else if (member_)
      show(*member_);
  };
  connect(male_, &QAbstractButton::clicked, this, [choose] { choose(quarn::Gender::male); });
  connect(female_, &QAbstractButton::clicked, this, [choose] { choose(quarn::Gender::female); });
  genderRow->addWidget(genderPicker_);
  genderFixed_ = new QWidget;
  genderFixed_->setObjectName(id(QStringLiteral("genderFixed")));
  auto* fixed = new QHBoxLayout(genderFixed_);
  fixed->setContentsMargins(0, 0, 0, 0);
  fixed->setSpacing(6);
  genderFixedText_ = tolv::label(QString(), tolv::font(14, QFont::Medium), Palette::textSecondary());
  genderFixedText_->setObjectName(QStringLiteral("text"));
  fixed->addWidget(genderFixedText_);
  fixed->addWidget(tolv::label(QString::fromUtf8(modern::fixedBySpecies), tolv::font(10, QFont::Normal),
                               Palette::textTertiary()));
  genderRow->addWidget(genderFixed_);
  genderRow->addStretch(1);
  section->contentLayout()->addLayout(genderRow);

  auto* shinyRow = captionedRow(QStringLiteral("SHINY"), 58);
  shiny_ = new InspectorSwitch;
  shiny_->setObjectName(id(QStringLiteral("shiny")));
  shiny_->setAccessibleName(QStringLiteral("Shiny"));
  connect(shiny_, &QAbstractButton::clicked, this, [this](bool on) {
    if (!backend_.setShiny(on) && member_)
      show(*member_);
  });
  shinyRow->addWidget(shiny_);
  shinySparkles_ = new SymbolView("sparkles"_sym, 12, Palette::gold());
  shinyRow->addWidget(shinySparkles_);
  shinyRow->addStretch(1);
  section->contentLayout()->addLayout(shinyRow);
  return section;
}

QMenu* ModernInspectorView::natureMenu()
{
  addAllLaterSections();
  QMenu* menu = nature_.menu;
  menu->clear();
  const QStringList& names = Gen3Reference::natureNames();
  for (int n = 0; n < names.size(); ++n)
    connect(menu->addAction(names[n]), &QAction::triggered, this, [this, n] { backend_.setNature(n); });
  return menu;
}

BrowserSection* ModernInspectorView::buildOrigin()
{
  auto* section = new BrowserSection(QStringLiteral("Origin"));
  section->contentLayout()->setSpacing(12);

  auto* ballRow = captionedRow(QStringLiteral("BALL"), 46);
  ball_ = menuCard(id(QStringLiteral("ball")), "circle.circle"_sym, false);
  ballPicker_ = new ChoicePicker(QStringLiteral("Search balls"), QStringLiteral("balls"), this);
  ballPicker_->setPopupObjectName(id(QStringLiteral("ballPicker")));
  connect(ballPicker_, &ChoicePicker::chosen, this, [this](std::int64_t ball) { backend_.setBall(ball); });
  connect(ball_.button, &BrowserCardButton::clicked, this, [this] { ballPicker()->open(ball_.button); });
  ballRow->addWidget(ball_.button);
  ballRow->addStretch(1);
  section->contentLayout()->addLayout(ballRow);

  auto* levelRow = captionedRow(QStringLiteral("MET LV"), 46);
  metLevel_ = tolv::label(QString(), tolv::font(14, QFont::DemiBold, true), Palette::gold());
  metLevel_->setObjectName(id(QStringLiteral("metLevelValue")));
  metLevel_->setMinimumWidth(28);
  levelRow->addWidget(metLevel_);
  metLevelStepper_ = new BronzeStepper(0, 100);
  metLevelStepper_->setObjectName(id(QStringLiteral("metLevel")));
  metLevelStepper_->setAccessibleName(QStringLiteral("Met level"));
  connect(metLevelStepper_, &BronzeStepper::valueRequested, this,
          [this](std::int64_t level) { backend_.setMetLevel(level); });
  levelRow->addWidget(metLevelStepper_);
  levelRow->addStretch(1);
  section->contentLayout()->addLayout(levelRow);

  // Generation IV fields keep fixed widths; Generation V ones fit their text.
  const auto field = [this](double gen4Width, std::function<void(const QString&)> commit) {
    return new Gen4EditField(gen5_ ? 120 : gen4Width, gen5_, std::move(commit));
  };
  auto* metRow = captionedRow(QStringLiteral("MET"), 46);
  auto* metColumn = new QVBoxLayout;
  metColumn->setSpacing(2);
  metLocation_ = field(76, [this](const QString& text) {
    if (const auto number = modern::committedNumber(text))
      backend_.setMetLocation(*number);
  });
  metLocation_->setObjectName(id(QStringLiteral("metLocationField")));
  metLocation_->setAccessibleName(QStringLiteral("Met location"));
  metColumn->addWidget(metLocation_);
  metLocationName_ = tolv::label(QString(), tolv::font(10, QFont::Normal), Palette::textSecondary());
  metLocationName_->setObjectName(id(QStringLiteral("metLocationName")));
  metColumn->addWidget(metLocationName_);
  metRow->addLayout(metColumn);
  metRow->addStretch(1);
  eggColumn_ = new QWidget;
  eggColumn_->setObjectName(id(QStringLiteral("egg")));
  auto* egg = new QVBoxLayout(eggColumn_);
  egg->setContentsMargins(0, 0, 0, 0);
  egg->setSpacing(2);
  egg->addWidget(caption(QStringLiteral("EGG"), 0), 0, Qt::AlignRight);
  eggName_ = tolv::label(QString(), tolv::font(10, QFont::Normal), Palette::textSecondary());
  eggName_->setObjectName(QStringLiteral("name"));
  egg->addWidget(eggName_, 0, Qt::AlignRight);
  metRow->addWidget(eggColumn_);
  section->contentLayout()->addLayout(metRow);

  auto* languageRow = captionedRow(QStringLiteral("LANG"), 46);
  language_ = menuCard(id(QStringLiteral("language")), std::nullopt, false);
  connect(language_.button, &BrowserCardButton::clicked, this, [this] {
    languageMenu()->popup(language_.button->mapToGlobal(QPoint(0, language_.button->height())));
  });
  languageRow->addWidget(language_.button);
  languageRow->addStretch(1);
  section->contentLayout()->addLayout(languageRow);

  section->contentLayout()->addWidget(new InspectorDivider);

  auto* trainer = new QHBoxLayout;
  trainer->setSpacing(18);
  const auto column = [](const QString& text, QWidget* value) {
    auto* layout = new QVBoxLayout;
    layout->setSpacing(2);
    layout->addWidget(caption(text, 0));
    layout->addWidget(value);
    return layout;
  };
  otName_ = field(130, [this](const QString& text) { backend_.setOTName(text); });
  otName_->setObjectName(id(QStringLiteral("otName")));
  otName_->setAccessibleName(QStringLiteral("Original trainer name"));
  tid_ = field(70, [this](const QString& text) {
    if (const auto number = modern::committedNumber(text))
      backend_.setVisibleTID(*number);
  });
  tid_->setObjectName(id(QStringLiteral("tid")));
  tid_->setAccessibleName(QStringLiteral("Trainer ID"));
  sid_ = tolv::label(QString(), tolv::font(14, QFont::Medium, true), Palette::textSecondary());
  sid_->setObjectName(id(QStringLiteral("sid")));
  trainer->addLayout(column(QStringLiteral("OT NAME"), otName_));
  trainer->addLayout(column(QStringLiteral("TID"), tid_));
  trainer->addLayout(column(QStringLiteral("SID"), sid_));
  trainer->addStretch(1);
  section->contentLayout()->addLayout(trainer);
  return section;
}

ChoicePicker* ModernInspectorView::ballPicker()
{
  addAllLaterSections();
  if (!member_) {
    ballPicker_->setChoices({});
    return ballPicker_;
  }
  const bool apricorn =
      modern::offersApricornBalls(backend_.generation(), member_->originGame, member_->storedBall);
  ballPicker_->setChoices(namedChoices(backend_.ballOptions(apricorn), false));
  ballPicker_->setCurrent(member_->ball);
  return ballPicker_;
}

QMenu* ModernInspectorView::languageMenu()
{
  addAllLaterSections();
  QMenu* menu = language_.menu;
  menu->clear();
  for (const auto& choice : backend_.languages())
    connect(menu->addAction(choice.name), &QAction::triggered, this,
            [this, language = choice.id] { backend_.setLanguage(language); });
  return menu;
}

QMenu* ModernInspectorView::slotMenu()
{
  paste_->setEnabled(backend_.canPaste());
  return slotMenu_;
}

BrowserSection* ModernInspectorView::buildPartyActions()
{
  auto* section = new BrowserSection(QStringLiteral("Actions"));
  auto* restore = new ChromeButton(ChromeButtonStyle::ghostBronze, QStringLiteral("Restore HP"));
  restore->setObjectName(id(QStringLiteral("restoreHP")));
  restore->setLeadingSymbol("heart.circle.fill"_sym);
  connect(restore, &QAbstractButton::clicked, this, [this] { backend_.restoreHP(); });
  deposit_ = new ChromeButton(ChromeButtonStyle::ghostBronze, QStringLiteral("Deposit to PC"));
  deposit_->setObjectName(id(QStringLiteral("deposit")));
  deposit_->setLeadingSymbol("tray.and.arrow.down.fill"_sym);
  deposit_->setToolTip(QStringLiteral("Move this Pokémon to the first free PC box slot"));
  connect(deposit_, &QAbstractButton::clicked, this, [this] { afterMove(backend_.deposit()); });
  addActionButtons(section, {restore, deposit_});
  return section;
}

BrowserSection* ModernInspectorView::buildBoxActions()
{
  auto* section = new BrowserSection(QStringLiteral("Storage"));
  withdraw_ = new ChromeButton(ChromeButtonStyle::ghostBronze, QStringLiteral("Withdraw to party"));
  withdraw_->setObjectName(id(QStringLiteral("withdraw")));
  withdraw_->setLeadingSymbol("tray.and.arrow.up.fill"_sym);
  connect(withdraw_, &QAbstractButton::clicked, this, [this] { afterMove(backend_.withdraw()); });
  auto* release = new ChromeButton(ChromeButtonStyle::ghostBronze, QStringLiteral("Release"));
  release->setObjectName(id(QStringLiteral("release")));
  release->setLeadingSymbol("trash.fill"_sym);
  connect(release, &QAbstractButton::clicked, this, [this] { afterMove(backend_.release()); });
  addActionButtons(section, {withdraw_, release});
  return section;
}

// The section buttons span the card, their symbol and title at the leading edge.
void ModernInspectorView::addActionButtons(BrowserSection* section,
                                           std::initializer_list<ChromeButton*> buttons)
{
  for (ChromeButton* button : buttons) {
    button->setLabelAtLeadingEdge(8);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    section->contentLayout()->addWidget(button);
  }
}

void ModernInspectorView::afterMove(bool moved)
{
  if (!moved)
    return;
  emit dismissed();
  if (dismiss_)
    dismiss_();
}

void ModernInspectorView::refresh()
{
  if (auto member = backend_.read()) {
    member_ = std::move(member);
    show(*member_);
  }
}

bool ModernInspectorView::retarget(const ModernInspectorBackend::Slot& slot)
{
  if (slot == backend_.slot()) {
    refresh();
    return true;
  }
  const bool party = std::visit([](const auto& s) { return s.isParty(); }, slot);
  if (std::holds_alternative<SaveDocument::Gen5Slot>(slot) != gen5_ || party != backend_.isParty())
    return false;
  const ModernInspectorBackend next(backend_.document(), backend_.version(), slot);
  auto member = next.read();
  if (!member)
    return false;
  // The draft belongs to the slot it was typed for, as when the view goes away; its edit is read again.
  if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused)) {
    focused->clearFocus();
    member = next.read();
    if (!member)
      return false;
  }
  backend_.setSlot(slot);
  setSlot(static_cast<int>(backend_.index()));
  heldItemRefusal_->hide();
  member_ = std::move(member);
  show(*member_);
  scrollToTop();
  return true;
}

void ModernInspectorView::show(const modern::Member& m)
{
  const bool lock = m.formLock();
  showHeader(m.species, m.speciesName(), m.level, m.types(), backend_.duplicateAllowed());
  sprite()->setShiny(m.shiny);
  levelStepper()->setEnabled(!lock);
  if (auto* nickname = findChild<Gen4EditField*>(id(QStringLiteral("nickname"))))
    nickname->setValue(m.nickname);
  const auto form = backend_.formLabel(m.species, m.form);
  formBadge_->setVisible(form.has_value());
  formBadge_->setText(form.value_or(QString()));
  formBadge_->setAccessibleName(QStringLiteral("Forme: ") + form.value_or(QString()));
  const auto badge = GenderPresentation::badge(static_cast<int>(m.genderCode));
  gender_->setText(badge ? badge->symbol : QStringLiteral("—"));
  tolv::setLabelColor(gender_, badge ? genderColor(m.genderCode) : Palette::textTertiary());
  shinyChip_->setVisible(m.shiny);
  paste_->setEnabled(backend_.canPaste());

  for (const auto& state : modern::sections(m.party, lock))
    if (state.section == modern::Section::ivs)
      ivSection_->setEnabled(state.enabled);
  if (lockNote_)
    lockNote_->setVisible(lock);
  if (m.party) {
    const auto rows = modern::statRows(m.maxHP, m.stats);
    std::vector<std::int64_t> values;
    for (const auto& row : rows)
      values.push_back(row.value);
    showStats(values);
  }

  const bool holding = m.heldItem != 0;
  heldItem_.glyph->setSymbol(holding ? "bag.fill"_sym : "nosign"_sym);
  heldItem_.glyph->setColor(holding ? Palette::gold() : Palette::textTertiary());
  heldItem_.name->setText(backend_.itemName(m.heldItem));
  heldItem_.button->setAccessibleName(QStringLiteral("Held item: ") + heldItem_.name->text());

  showMoves(m.moves, m.movePP);
  for (std::size_t i = 0; i < 4; ++i) {
    ppUp_[i]->setVisible(m.moves[i] != 0);
    ppUpCount_[i]->setText(QString::number(m.movePPUps[i]));
    ppUpStepper_[i]->setValue(m.movePPUps[i]);
  }
  for (std::size_t row = 0; row < modern::sliderRows.size(); ++row)
    ivSliders_[row]->setValue(m.ivs[modern::sliderRows[row].recordIndex]);
  showLaterSections(m);
}

void ModernInspectorView::showLaterSections(const modern::Member& m)
{
  const bool lock = m.formLock();
  if (evSection_) {
    for (const auto& state : modern::sections(m.party, lock))
      if (state.section == modern::Section::evs)
        evSection_->setEnabled(state.enabled);
    for (std::size_t row = 0; row < modern::sliderRows.size(); ++row)
      evSliders_[row]->setValue(m.evs[modern::sliderRows[row].recordIndex]);
    const auto total = modern::evTotal(m.evs);
    evTotal_->setText(total.text);
    tolv::setLabelColor(evTotal_, total.over ? QColor(Qt::red) : Palette::textTertiary());
  }
  if (abilityField_)
    showAbility(m);
  if (friendship_) {
    friendship_->setText(QString::number(m.friendship));
    friendshipStepper_->setValue(m.friendship);
  }
  if (nature_.name)
    showTraits(m);
  if (ball_.name)
    showOrigin(m);
  if (deposit_)
    deposit_->setEnabled(backend_.depositAllowed());
  if (withdraw_) {
    const bool allowed = backend_.withdrawAllowed();
    withdraw_->setEnabled(allowed);
    withdraw_->setToolTip(modern::withdrawHelp(allowed));
  }
}

void ModernInspectorView::showAbility(const modern::Member& m)
{
  const auto choices = modern::abilityChoices(m);
  const bool sameCards = choices.ids == abilityChoices_.ids && !abilityField_->cards().empty();
  abilityChoices_ = choices;
  const bool choosing = !abilityChoices_.ids.empty();
  abilityField_->setVisible(choosing);
  abilityLine_->setVisible(!choosing);
  if (choosing) {
    // The cards are built again only for another list.
    if (!sameCards)
      abilityField_->setAbilityIDs(abilityChoices_.ids);
    abilityField_->setSelection(abilityChoices_.selection);
  } else {
    QString name;
    if (const auto& store = GameDataService::shared().store())
      name = QString::fromStdString(store->abilityName(m.ability).value_or(std::string()));
    abilityLine_->setText(modern::abilityLine(m.ability, name));
  }
  hiddenLabel_->setVisible(gen5_ && m.hiddenAbility && choosing);
}

void ModernInspectorView::showTraits(const modern::Member& m)
{
  nature_.name->setText(Gen3Reference::natureName(static_cast<int>(m.nature)));
  nature_.button->setEnabled(!m.formLock());
  const auto genderRow = modern::genderRow(backend_.genderEditable(), m.genderCode);
  genderPicker_->setVisible(genderRow.picker);
  genderFixed_->setVisible(!genderRow.picker);
  genderFixedText_->setText(genderRow.fixedText);
  male_->setChecked(m.genderCode != 1);
  female_->setChecked(m.genderCode == 1);
  {
    const QSignalBlocker blocker(shiny_);
    shiny_->setChecked(m.shiny);
  }
  shinySparkles_->setVisible(m.shiny);
}

void ModernInspectorView::showOrigin(const modern::Member& m)
{
  ball_.name->setText(backend_.ballName(m.ball));
  metLevel_->setText(QString::number(m.metLevel));
  metLevelStepper_->setValue(m.metLevel);
  metLocation_->setValue(QString::number(m.metLocation));
  metLocationName_->setText(backend_.locationName(m.metLocation));
  eggColumn_->setVisible(m.eggColumn);
  eggName_->setText(backend_.locationName(m.eggLocation));
  language_.name->setText(backend_.languageName(m.language));
  otName_->setValue(m.otName);
  tid_->setValue(QString::number(m.tid));
  sid_->setText(QString::number(m.sid));
}

} // namespace ostrel
