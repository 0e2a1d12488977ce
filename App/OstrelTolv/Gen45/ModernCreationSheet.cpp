#include "OstrelTolv/Gen45/ModernCreationSheet.h"

#include <utility>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include "OstrelTolv/Design/BronzeChrome.h"
#include "OstrelTolv/Design/ChromeButton.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/Tolv/TolvSprite.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Design/TypeStyle.h"
#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Editors/ChoicePicker.h"
#include "OstrelTolv/Editors/CreationSegment.h"
#include "OstrelTolv/Editors/InspectorBlocks.h"
#include "OstrelTolv/Editors/InspectorStatSlider.h"
#include "OstrelTolv/Editors/PickerPopup.h"
#include "OstrelTolv/Editors/StatField.h"
#include "OstrelTolv/PartyBrowser/BronzeStepper.h"
#include "OstrelTolv/PartyBrowser/BrowserCardButton.h"
#include "OstrelTolv/PartyBrowser/BrowserInspectorParts.h"
#include "OstrelTolv/PartyBrowser/PartyCreationSheet.h"
#include "OstrelTolv/PartyBrowser/PartyStorageBoard.h"
#include "OstrelTolv/Presentation/Gen3Reference.h"
#include "QuarnKit/Gen3/Gen3ItemIDs.h"

namespace ostrel {
namespace {

// The IV and EV rows in display order, with their index in the record order of the state.
struct StatRow {
  StatField field;
  std::size_t index;
};
constexpr std::array<StatRow, 6> creationStatRows = {{{StatField::hp, 0},
                                              {StatField::attack, 1},
                                              {StatField::defense, 2},
                                              {StatField::specialAttack, 4},
                                              {StatField::specialDefense, 5},
                                              {StatField::speed, 3}}};

// A card: the titled section on the bronze inspector card.
QWidget* card(InspectorSection* section)
{
  auto* frame = new BronzeInspectorCard;
  auto* layout = new QVBoxLayout(frame);
  layout->setContentsMargins(14, 14, 14, 14);
  layout->addWidget(section);
  return frame;
}

// A row: the title at the leading edge, the control at the trailing edge.
QWidget* row(const QString& title, QWidget* control)
{
  auto* widget = new QWidget;
  auto* line = new QHBoxLayout(widget);
  line->setContentsMargins(0, 0, 0, 0);
  line->addWidget(tolv::label(title, tolv::font(13, QFont::Medium), Palette::textSecondary()));
  line->addStretch(1);
  line->addWidget(control);
  return widget;
}

// A gold value label beside a stepper over `minimum`…`maximum` named `objectName`.
QWidget* steppedValue(const QString& objectName, std::int64_t minimum, std::int64_t maximum, QLabel*& label,
                      BronzeStepper*& stepper)
{
  auto* widget = new QWidget;
  auto* line = new QHBoxLayout(widget);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(8);
  label = tolv::label(QString(), tolv::font(14, QFont::Bold, true), Palette::gold());
  stepper = new BronzeStepper(minimum, maximum);
  stepper->setObjectName(objectName);
  line->addWidget(label);
  line->addWidget(stepper);
  return widget;
}

// The closed look of a menu: the value's text and the up-down chevron; the menu opens on a click.
QToolButton* menuButton(const QString& objectName, QLabel*& label, QMenu*& menu)
{
  auto* button = new QToolButton;
  button->setObjectName(objectName);
  button->setAutoRaise(true);
  button->setPopupMode(QToolButton::InstantPopup);
  button->setCursor(Qt::PointingHandCursor);
  button->setStyleSheet(QStringLiteral("QToolButton{border:none;background:transparent;}"
                                       "QToolButton::menu-indicator{image:none;width:0;}"));
  auto* layout = new QHBoxLayout(button);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);
  label = tolv::label(QString(), tolv::font(14, QFont::DemiBold), Palette::bronzeText());
  layout->addWidget(label);
  layout->addWidget(new SymbolView("chevron.up.chevron.down"_sym, 10, Palette::textTertiary()));
  button->setMinimumHeight(24);
  menu = new QMenu(button);
  button->setMenu(menu);
  return button;
}

// The closed look of a searchable picker: the value's text and the up-down chevron; the owner opens the
// picker on a click.
QToolButton* pickerButton(const QString& objectName, QLabel*& label)
{
  auto* button = new QToolButton;
  button->setObjectName(objectName);
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::StrongFocus);
  button->setCursor(Qt::PointingHandCursor);
  button->setStyleSheet(QStringLiteral("QToolButton{border:none;background:transparent;}"));
  auto* layout = new QHBoxLayout(button);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);
  label = tolv::label(QString(), tolv::font(14, QFont::DemiBold), Palette::bronzeText());
  layout->addWidget(label);
  layout->addWidget(new SymbolView("chevron.up.chevron.down"_sym, 10, Palette::textTertiary()));
  button->setMinimumHeight(24);
  return button;
}

void fitMenuButton(QLabel* label)
{
  if (auto* button = label->parentWidget())
    button->setMinimumWidth(label->sizeHint().width() + 22);
}

QLineEdit* plainField(const QString& objectName, const QString& placeholder, int width, bool grows,
                      const QFont& font)
{
  auto* field = new QLineEdit;
  field->setObjectName(objectName);
  field->setPlaceholderText(placeholder);
  if (grows)
    field->setMinimumWidth(width);
  else
    field->setFixedWidth(width);
  field->setFont(font);
  field->setStyleSheet(
      QStringLiteral("QLineEdit{background:transparent;border:none;border-bottom:1px solid %1;color:%2;}")
          .arg(Palette::hairline().name(QColor::HexArgb), Palette::bronzeText().name()));
  return field;
}

// Two segments side by side on a recessed well.
QWidget* segmentPair(CreationSegment* first, CreationSegment* second)
{
  auto* well = new FieldWell(8);
  auto* layout = new QHBoxLayout(well);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(2);
  layout->addWidget(first, 1);
  layout->addWidget(second, 1);
  return well;
}

// The text shown for a number field: the locale's digits with its grouping.
QString localeNumber(std::int64_t value)
{
  return QLocale().toString(static_cast<qlonglong>(value));
}

} // namespace

ModernCreationSheet::ModernCreationSheet(SaveDocument& document, quarn::GameVersion version,
                                         std::unique_ptr<CreationBackend> backend, OnCreate onCreate,
                                         QWidget* parent, CreationModel::Environment environment)
    : ModalSheet(parent, 16), backend_(std::move(backend)),
      model_(std::make_unique<CreationModel>(document, version, *backend_, std::move(environment))),
      onCreate_(std::move(onCreate))
{
  setObjectName(backend_->idPrefix() + QStringLiteral("sheet"));
  setWindowTitle(QStringLiteral("Generate a Pokémon"));
  setWindowModality(Qt::WindowModal);
  fitSheetToWindow(this, QSize(580, 780));
  auto* body = new QVBoxLayout(frame());
  body->setContentsMargins(0, 0, 0, 0);
  body->setSpacing(0);
  body->addWidget(buildTitleBar());
  body->addWidget(creationHairline());

  auto* cards = new QWidget;
  auto* stack = new QVBoxLayout(cards);
  stack->setContentsMargins(16, 16, 16, 16);
  stack->setSpacing(12);
  stack->addWidget(buildBasics());
  stack->addWidget(buildTraits());
  stack->addWidget(buildMoves());
  stack->addWidget(buildStatCard(true));
  stack->addWidget(buildStatCard(false));
  stack->addWidget(buildOrigin());
  stack->addStretch(1);
  auto* area = boardScrollArea(cards);
  area->setObjectName(id("scroll"));
  body->addWidget(area, 1);
  body->addWidget(creationHairline());
  body->addWidget(buildBottomBar());

  installEscapeClose(this, [this] { reject(); });
  connect(&model_->document(), &SaveDocument::loadedChanged, this, &ModernCreationSheet::refresh);
  refresh();
}

ModernCreationSheet::~ModernCreationSheet() = default;

QString ModernCreationSheet::id(const char* field) const
{
  return backend_->idPrefix() + QLatin1String(field);
}

void ModernCreationSheet::showEvent(QShowEvent* event)
{
  ModalSheet::showEvent(event);
  if (!model_->state().didSeed) {
    model_->seed();
    refresh();
  }
}

// --- Title bar ---------------------------------------------------------------------------------------------

QWidget* ModernCreationSheet::buildTitleBar()
{
  auto* bar = new QWidget;
  sprite_ = fillCreationTitle(new QHBoxLayout(bar), model_->state().species, model_->subtitle());
  sprite_->setObjectName(id("sprite"));
  return bar;
}

// --- Basics ------------------------------------------------------------------------------------------------

QWidget* ModernCreationSheet::buildBasics()
{
  auto* section = new InspectorSection(QStringLiteral("Basics"));
  section->body()->setSpacing(10);

  auto* species = pickerButton(id("species"), speciesLabel_);
  speciesPicker_ = new ChoicePicker(QStringLiteral("Search species"), QStringLiteral("species"), this);
  speciesPicker_->setPopupObjectName(id("speciesPicker"));
  connect(speciesPicker_, &ChoicePicker::chosen, this, [this](std::int64_t key) {
    model_->pickSpecies(key);
    refresh();
  });
  connect(species, &QToolButton::clicked, this, [this, species] { speciesPicker()->open(species); });
  section->body()->addWidget(row(QStringLiteral("Species"), species));

  auto* level = steppedValue(id("level"), 1, 100, levelLabel_, levelStepper_);
  connect(levelStepper_, &BronzeStepper::valueRequested, this, [this](std::int64_t value) {
    model_->setLevel(value);
    refresh();
  });
  section->body()->addWidget(row(QStringLiteral("Level"), level));

  auto* held = pickerButton(id("heldItem"), heldItemLabel_);
  heldItemPicker_ = new ChoicePicker(QStringLiteral("Search items"), QStringLiteral("items"), this);
  heldItemPicker_->setPopupObjectName(id("heldItemPicker"));
  connect(heldItemPicker_, &ChoicePicker::chosen, this, [this](std::int64_t item) {
    model_->state().heldItem = item;
    refresh();
  });
  connect(held, &QToolButton::clicked, this, [this, held] { heldItemPicker()->open(held); });
  section->body()->addWidget(row(QStringLiteral("Held Item"), held));

  nickname_ =
      plainField(id("nickname"), QString(), 180, backend_->fieldsGrow(), tolv::font(14, QFont::Medium));
  nickname_->setAlignment(Qt::AlignRight);
  connect(nickname_, &QLineEdit::textEdited, this,
          [this](const QString& text) { model_->state().nickname = text; });
  section->body()->addWidget(row(QStringLiteral("Nickname"), nickname_));

  auto* friendship = steppedValue(id("friendship"), 0, 255, friendshipLabel_, friendshipStepper_);
  connect(friendshipStepper_, &BronzeStepper::valueRequested, this, [this](std::int64_t value) {
    model_->setFriendship(value);
    refresh();
  });
  section->body()->addWidget(row(QStringLiteral("Friendship"), friendship));
  return card(section);
}

ChoicePicker* ModernCreationSheet::speciesPicker()
{
  speciesPicker_->setChoices(speciesChoices(model_->speciesList()));
  speciesPicker_->setCurrent(model_->state().species);
  return speciesPicker_;
}

ChoicePicker* ModernCreationSheet::heldItemPicker()
{
  // A new Pokémon has no letter, so Mail is not offered (the document refuses it too).
  std::vector<ItemChoice> items = backend_->heldItems(model_->version());
  std::erase_if(items, [](const ItemChoice& item) { return quarn::Gen4ItemIDs::isMail(item.id); });
  heldItemPicker_->setChoices(namedChoices(items, true));
  heldItemPicker_->setCurrent(model_->state().heldItem);
  return heldItemPicker_;
}

// --- Traits ------------------------------------------------------------------------------------------------

QWidget* ModernCreationSheet::buildTraits()
{
  auto* section = new InspectorSection(QStringLiteral("Traits"),
                                       InspectorSection::Tag{backend_->traitsTag(), Palette::gold()});
  section->body()->setSpacing(10);

  auto* nature = menuButton(id("nature"), natureLabel_, natureMenu_);
  connect(natureMenu_, &QMenu::aboutToShow, this, [this] { natureMenu(); });
  section->body()->addWidget(row(QStringLiteral("Nature"), nature));

  auto* ability = menuButton(id("ability"), abilityLabel_, abilityMenu_);
  connect(abilityMenu_, &QMenu::aboutToShow, this, [this] { abilityMenu(); });
  abilityMenuRow_ = row(QStringLiteral("Ability"), ability);
  section->body()->addWidget(abilityMenuRow_);
  abilityText_ = tolv::label(QString(), tolv::font(14, QFont::Medium), Palette::bronzeText());
  abilityText_->setObjectName(id("abilityText"));
  abilityTextRow_ = row(QStringLiteral("Ability"), abilityText_);
  section->body()->addWidget(abilityTextRow_);

  auto* gender = new QWidget;
  auto* genderLine = new QHBoxLayout(gender);
  genderLine->setContentsMargins(0, 0, 0, 0);
  male_ = new CreationSegment(QStringLiteral("♂"), SymbolName{}, 14, 6);
  male_->setObjectName(id("gender.male"));
  female_ = new CreationSegment(QStringLiteral("♀"), SymbolName{}, 14, 6);
  female_->setObjectName(id("gender.female"));
  genderPicker_ = segmentPair(male_, female_);
  genderPicker_->setObjectName(id("gender"));
  genderPicker_->setFixedWidth(96);
  connect(male_, &QAbstractButton::clicked, this, [this] {
    model_->state().forceFemale = false;
    refresh();
  });
  connect(female_, &QAbstractButton::clicked, this, [this] {
    model_->state().forceFemale = true;
    refresh();
  });
  genderText_ = tolv::label(QString(), tolv::font(14, QFont::Medium), Palette::textSecondary());
  genderText_->setObjectName(id("genderText"));
  genderLine->addWidget(genderPicker_);
  genderLine->addWidget(genderText_);
  section->body()->addWidget(row(QStringLiteral("Gender"), gender));

  shiny_ = new InspectorSwitch;
  shiny_->setObjectName(id("shiny"));
  shiny_->setAccessibleName(QStringLiteral("Shiny"));
  connect(shiny_, &QAbstractButton::toggled, this, [this](bool on) {
    if (model_->state().shiny == on)
      return;
    model_->state().shiny = on;
    refresh();
  });
  section->body()->addWidget(row(QStringLiteral("Shiny"), shiny_));
  return card(section);
}

QMenu* ModernCreationSheet::natureMenu()
{
  natureMenu_->clear();
  const QStringList& names = Gen3Reference::natureNames();
  for (int i = 0; i < names.size(); ++i)
    connect(natureMenu_->addAction(names[i]), &QAction::triggered, this, [this, i] {
      model_->setNature(i);
      refresh();
    });
  return natureMenu_;
}

QMenu* ModernCreationSheet::abilityMenu()
{
  abilityMenu_->clear();
  const auto choices = model_->abilityChoices();
  for (std::size_t i = 0; i < choices.size(); ++i)
    connect(abilityMenu_->addAction(model_->abilityText(choices[i])), &QAction::triggered, this, [this, i] {
      model_->setAbilityChoice(static_cast<std::int64_t>(i));
      refresh();
    });
  return abilityMenu_;
}

// --- Moves, IVs and EVs ------------------------------------------------------------------------------------

QWidget* ModernCreationSheet::buildMoves()
{
  auto* section = new InspectorSection(QStringLiteral("Moves"));
  section->body()->setSpacing(6);
  for (int i = 0; i < 4; ++i) {
    const auto slot = static_cast<std::size_t>(i);
    auto* button = new BrowserCardButton(nullptr);
    button->setObjectName(id("move") + QString::number(i));
    auto* line = new QHBoxLayout(button);
    line->setContentsMargins(2, 3, 2, 3);
    line->setSpacing(8);
    moveGlyphs_[slot] = new SymbolView(SymbolName{}, 12, Palette::textTertiary());
    moveLabels_[slot] = tolv::label(QString(), tolv::font(14, QFont::Medium), Palette::bronzeText());
    line->addWidget(moveGlyphs_[slot]);
    line->addWidget(moveLabels_[slot]);
    line->addStretch(1);
    line->addWidget(new SymbolView("chevron.up.chevron.down"_sym, 10, Palette::textTertiary()));
    movePickers_[slot] = new ChoicePicker(QStringLiteral("Search moves"), QStringLiteral("moves"), this);
    movePickers_[slot]->setPopupObjectName(id("movePicker") + QString::number(i));
    connect(movePickers_[slot], &ChoicePicker::chosen, this, [this, slot](std::int64_t move) {
      model_->setMove(slot, move);
      refresh();
    });
    connect(button, &BrowserCardButton::clicked, this, [this, button, i] { movePicker(i)->open(button); });
    section->body()->addWidget(button);
  }
  return card(section);
}

ChoicePicker* ModernCreationSheet::movePicker(int index)
{
  const auto slot = static_cast<std::size_t>(index);
  const CreationState& state = model_->state();
  movePickers_[slot]->setChoices(
      namedChoices(backend_->moveOptions(state.species, model_->version(), state.moves), true));
  movePickers_[slot]->setCurrent(state.moves[slot]);
  return movePickers_[slot];
}

QWidget* ModernCreationSheet::buildStatCard(bool ivs)
{
  auto* section = new InspectorSection(
      ivs ? QStringLiteral("IVs") : QStringLiteral("EVs"),
      InspectorSection::Tag{ivs ? QStringLiteral("0–31") : QStringLiteral("0–255"), Palette::gold()});
  section->body()->setSpacing(6);
  auto& sliders = ivs ? ivSliders_ : evSliders_;
  for (std::size_t r = 0; r < creationStatRows.size(); ++r) {
    const StatRow stat = creationStatRows[r];
    const QString label = rawValue(stat.field);
    auto* slider =
        new InspectorStatSlider(label, ivs ? 31 : 0, ivs ? 31 : 255,
                                ivs ? InspectorStatSlider::Kind::iv : InspectorStatSlider::Kind::ev);
    slider->setObjectName(id(ivs ? "iv." : "ev.") + label);
    connect(slider, &InspectorStatSlider::valueCommitted, this, [this, ivs, stat](std::int64_t value) {
      if (ivs)
        model_->setIV(stat.index, value);
      else
        model_->setEV(stat.index, value);
      refresh();
    });
    sliders[r] = slider;
    section->body()->addWidget(slider);
  }
  auto* footer = new QHBoxLayout;
  if (ivs) {
    footer->addStretch(1);
    auto* max = inspectorTextButton(QStringLiteral("Max"), tolv::font(12, QFont::DemiBold), Palette::gold());
    max->setObjectName(id("ivMax"));
    connect(max, &QToolButton::clicked, this, [this] {
      model_->maxIVs();
      refresh();
    });
    footer->addWidget(max);
  } else {
    evTotal_ = tolv::label(QString(), tolv::font(12, QFont::DemiBold, true), Palette::textTertiary());
    evTotal_->setObjectName(id("evTotal"));
    footer->addWidget(evTotal_);
    footer->addStretch(1);
    auto* clear =
        inspectorTextButton(QStringLiteral("Clear"), tolv::font(12, QFont::Normal), Palette::textSecondary());
    clear->setObjectName(id("evClear"));
    connect(clear, &QToolButton::clicked, this, [this] {
      model_->clearEVs();
      refresh();
    });
    footer->addWidget(clear);
  }
  section->body()->addLayout(footer);
  return card(section);
}

// --- Original trainer --------------------------------------------------------------------------------------

QWidget* ModernCreationSheet::buildOrigin()
{
  auto* section = new InspectorSection(QStringLiteral("Original Trainer"));
  auto* columns = new QHBoxLayout;
  columns->setSpacing(18);
  const bool grows = backend_->fieldsGrow();
  const auto column = [&](const QString& title, QWidget* control) {
    auto* widget = new QWidget;
    auto* stack = new QVBoxLayout(widget);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(3);
    stack->addWidget(inspectorCaption(title));
    stack->addWidget(control);
    columns->addWidget(widget);
    return widget;
  };
  otName_ = plainField(id("otName"), QStringLiteral("OT"), 130, grows, tolv::font(14, QFont::Medium));
  connect(otName_, &QLineEdit::textEdited, this,
          [this](const QString& text) { model_->state().otName = text; });
  column(QStringLiteral("NAME"), otName_);
  const auto numberField = [&](const char* field, const QString& placeholder,
                               std::int64_t CreationState::*member) {
    QLineEdit* edit = plainField(id(field), placeholder, 70, grows, tolv::font(14, QFont::Normal, true));
    // Only text that reads as a whole number in the user's locale changes the value.
    connect(edit, &QLineEdit::textEdited, this, [this, member](const QString& text) {
      bool ok = false;
      const qlonglong value = QLocale().toLongLong(text, &ok);
      if (ok)
        model_->state().*member = value;
    });
    connect(edit, &QLineEdit::editingFinished, this, &ModernCreationSheet::refresh);
    column(placeholder, edit);
    return edit;
  };
  tid_ = numberField("tid", QStringLiteral("TID"), &CreationState::tid);
  sid_ = numberField("sid", QStringLiteral("SID"), &CreationState::sid);
  auto* origin = menuButton(id("origin"), originLabel_, originMenu_);
  connect(originMenu_, &QMenu::aboutToShow, this, [this] { originMenu(); });
  originColumn_ = column(QStringLiteral("ORIGIN"), origin);
  originColumn_->setObjectName(id("originColumn"));
  columns->addStretch(1);
  section->body()->addLayout(columns);
  return card(section);
}

QMenu* ModernCreationSheet::originMenu()
{
  originMenu_->clear();
  for (const OriginChoice& choice : model_->originChoices())
    connect(originMenu_->addAction(choice.title), &QAction::triggered, this,
            [this, version = choice.version] {
              model_->chooseOrigin(version);
              refresh();
            });
  return originMenu_;
}

// --- Bottom bar --------------------------------------------------------------------------------------------

QWidget* ModernCreationSheet::buildBottomBar()
{
  auto* bar = new QWidget;
  auto* line = new QHBoxLayout(bar);
  line->setContentsMargins(16, 12, 16, 12);
  line->setSpacing(12);
  partySegment_ = new CreationSegment(QStringLiteral("Party"), SymbolName{}, 13, 6);
  partySegment_->setObjectName(id("destination.party"));
  boxSegment_ = new CreationSegment(QStringLiteral("PC Box"), SymbolName{}, 13, 6);
  boxSegment_->setObjectName(id("destination.box"));
  auto* picker = segmentPair(partySegment_, boxSegment_);
  picker->setObjectName(id("destination"));
  picker->setFixedWidth(160);
  connect(partySegment_, &QAbstractButton::clicked, this, [this] {
    model_->state().toParty = true;
    refresh();
  });
  connect(boxSegment_, &QAbstractButton::clicked, this, [this] {
    model_->state().toParty = false;
    refresh();
  });
  line->addWidget(picker);
  warningIcon_ = new SymbolView("exclamationmark.triangle"_sym, 13, Palette::textSecondary());
  warning_ = tolv::label(QString(), tolv::font(13, QFont::Normal), Palette::textSecondary());
  warning_->setObjectName(id("warning"));
  line->addWidget(warningIcon_);
  line->addWidget(warning_);
  line->addStretch(1);
  auto* cancel = new ChromeButton(ChromeButtonStyle::ghostBronze, QStringLiteral("Cancel"));
  cancel->setObjectName(id("cancel"));
  connect(cancel, &ChromeButton::clicked, this, &QDialog::reject);
  addButton_ = new ChromeButton(ChromeButtonStyle::ghostBronze, QStringLiteral("Add to Party"));
  addButton_->setObjectName(id("add"));
  connect(addButton_, &ChromeButton::clicked, this, [this] { add(); });
  line->addWidget(cancel);
  line->addWidget(addButton_);
  return bar;
}

bool ModernCreationSheet::add()
{
  if (!model_->canAdd())
    return false;
  const auto slot = model_->add();
  if (!slot)
    return false;
  if (onCreate_)
    onCreate_(*slot);
  accept();
  return true;
}

// --- Redraw ------------------------------------------------------------------------------------------------

void ModernCreationSheet::refresh()
{
  const CreationState& state = model_->state();
  sprite_->setNationalDex(state.species);
  sprite_->setShiny(state.shiny);

  const QString species = model_->speciesName();
  speciesLabel_->setText(species);
  fitMenuButton(speciesLabel_);
  levelLabel_->setText(QString::number(state.level));
  levelStepper_->setValue(state.level);
  levelStepper_->setAccessibleName(QString::number(state.level));
  heldItemLabel_->setText(model_->heldItemName());
  fitMenuButton(heldItemLabel_);
  nickname_->setPlaceholderText(species.toUpper());
  if (nickname_->text() != state.nickname)
    nickname_->setText(state.nickname);
  friendshipLabel_->setText(QString::number(state.friendship));
  friendshipStepper_->setValue(state.friendship);
  friendshipStepper_->setAccessibleName(QString::number(state.friendship));

  natureLabel_->setText(Gen3Reference::natureName(static_cast<int>(state.nature)));
  fitMenuButton(natureLabel_);
  const auto choices = model_->abilityChoices();
  abilityMenuRow_->setVisible(choices.size() >= 2);
  abilityTextRow_->setVisible(choices.size() == 1);
  if (!choices.empty()) {
    const QString text = model_->abilityText(model_->selectedAbility());
    abilityLabel_->setText(text);
    fitMenuButton(abilityLabel_);
    abilityText_->setText(model_->abilityText(choices.front()));
  }
  const bool genderEditable = model_->genderEditable();
  genderPicker_->setVisible(genderEditable);
  genderText_->setVisible(!genderEditable);
  genderText_->setText(model_->fixedGenderText());
  male_->setOn(!state.forceFemale);
  female_->setOn(state.forceFemale);
  {
    const QSignalBlocker block(shiny_);
    shiny_->setChecked(state.shiny);
  }

  for (std::size_t i = 0; i < 4; ++i) {
    const std::int64_t move = state.moves[i];
    const auto info = move != 0 ? backend_->move(move) : std::nullopt;
    moveLabels_[i]->setText(info ? QString::fromStdString(info->name) : QStringLiteral("— empty —"));
    tolv::setLabelColor(moveLabels_[i], info ? Palette::bronzeText() : Palette::textTertiary());
    moveGlyphs_[i]->setVisible(info.has_value());
    if (info) {
      moveGlyphs_[i]->setSymbol(glyph(info->type));
      moveGlyphs_[i]->setColor(tint(info->type));
    }
  }
  for (std::size_t r = 0; r < creationStatRows.size(); ++r) {
    ivSliders_[r]->setValue(state.ivs[creationStatRows[r].index]);
    evSliders_[r]->setValue(state.evs[creationStatRows[r].index]);
  }
  const std::int64_t total = model_->evTotal();
  evTotal_->setText(QStringLiteral("Total %1 / 510").arg(total));
  tolv::setLabelColor(evTotal_, total > 510 ? Palette::negative() : Palette::textTertiary());

  if (!otName_->hasFocus() && otName_->text() != state.otName)
    otName_->setText(state.otName);
  if (!tid_->hasFocus())
    tid_->setText(localeNumber(state.tid));
  if (!sid_->hasFocus())
    sid_->setText(localeNumber(state.sid));
  originColumn_->setVisible(!model_->originChoices().empty());
  originLabel_->setText(model_->originGameName());
  fitMenuButton(originLabel_);

  partySegment_->setOn(state.toParty);
  boxSegment_->setOn(!state.toParty);
  const auto warning = model_->destinationWarning();
  warning_->setText(warning.value_or(QString()));
  warning_->setVisible(warning.has_value());
  warningIcon_->setVisible(warning.has_value());
  addButton_->setText(model_->addTitle());
  addButton_->setEnabled(model_->canAdd());
}

} // namespace ostrel
