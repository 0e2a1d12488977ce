#include "OstrelTolv/PartyBrowser/PartyCreationSheet.h"

#include <algorithm>
#include <iterator>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "OstrelTolv/Design/ChromeButton.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/Tolv/TolvSprite.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Design/TypeStyle.h"
#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Editors/ChoicePicker.h"
#include "OstrelTolv/Editors/PickerPopup.h"
#include "OstrelTolv/PartyBrowser/BronzeStepper.h"
#include "OstrelTolv/PartyBrowser/BrowserCardButton.h"
#include "OstrelTolv/PartyBrowser/BrowserInspectorParts.h"
#include "OstrelTolv/PartyBrowser/BrowserText.h"
#include "OstrelTolv/PartyBrowser/PartyStorageBoard.h"
#include "OstrelTolv/Services/DozoduzService.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "QuarnKit/Dozoduz/DozoduzStore.h"
#include "QuarnKit/GameData/GameDataStore.h"

namespace ostrel {
namespace {

QLineEdit* plainField(const QString& placeholder, int width, const QFont& font)
{
  auto* field = new QLineEdit;
  field->setPlaceholderText(placeholder);
  field->setFixedWidth(width);
  field->setFont(font);
  field->setStyleSheet(
      QStringLiteral("QLineEdit{background:transparent;border:none;border-bottom:1px solid %1;"
                     "color:%2;}")
          .arg(Palette::hairline().name(QColor::HexArgb), Palette::bronzeText().name()));
  return field;
}

QToolButton* textButton(const QString& text, const QFont& font, const QColor& color)
{
  auto* button = new QToolButton;
  button->setText(text);
  button->setFont(font);
  button->setAutoRaise(true);
  button->setStyleSheet(
      QStringLiteral("QToolButton{border:none;background:transparent;color:%1;padding:2px 4px;}")
          .arg(color.name()));
  return button;
}

} // namespace

QFrame* creationHairline()
{
  auto* line = new QFrame;
  line->setFixedHeight(1);
  line->setStyleSheet(QStringLiteral("background:%1;").arg(Palette::hairline().name(QColor::HexArgb)));
  return line;
}

TolvSprite* fillCreationTitle(QHBoxLayout* title, std::int64_t species, const QString& subtitle)
{
  title->setContentsMargins(16, 12, 16, 12);
  title->setSpacing(12);
  auto* sprite = new TolvSprite(species, false, 40, Palette::bronze());
  title->addWidget(sprite);
  auto* titles = new QVBoxLayout;
  titles->setSpacing(1);
  titles->addWidget(tolv::label(QStringLiteral("Generate a Pokémon"), tolv::font(20, QFont::DemiBold),
                                Palette::titleText()));
  titles->addWidget(tolv::label(subtitle, tolv::font(12, QFont::Normal), Palette::textSecondary()));
  title->addLayout(titles, 1);
  return sprite;
}

std::array<std::int64_t, 4> seededMoves(const std::vector<quarn::LevelUpMove>& learnset, std::int64_t level)
{
  std::vector<quarn::LevelUpMove> learnt;
  std::copy_if(learnset.begin(), learnset.end(), std::back_inserter(learnt),
               [level](const quarn::LevelUpMove& m) { return m.level <= level; });
  std::stable_sort(
      learnt.begin(), learnt.end(),
      [](const quarn::LevelUpMove& a, const quarn::LevelUpMove& b) { return a.level < b.level; });
  std::array<std::int64_t, 4> moves{};
  const std::size_t first = learnt.size() > 4 ? learnt.size() - 4 : 0;
  for (std::size_t i = first; i < learnt.size(); ++i)
    moves[i - first] = learnt[i].moveID;
  return moves;
}

QHBoxLayout* PartyCreationSheet::basicsRow(const QString& label, QWidget* control)
{
  auto* row = new QHBoxLayout;
  row->addWidget(tolv::label(label, tolv::font(13, QFont::Medium), Palette::textSecondary()));
  row->addStretch(1);
  row->addWidget(control);
  return row;
}

QToolButton* PartyCreationSheet::pickerButton(const QString& objectName, QLabel* label)
{
  auto* button = new QToolButton;
  button->setObjectName(objectName);
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::StrongFocus);
  button->setStyleSheet(QStringLiteral("QToolButton{border:none;background:transparent;}"));
  auto* layout = new QHBoxLayout(button);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);
  layout->addStretch(1);
  layout->addWidget(label);
  layout->addWidget(new SymbolView("chevron.up.chevron.down"_sym, 10, Palette::textTertiary()));
  button->setMinimumSize(160, 24);
  return button;
}

PartyCreationSheet::PartyCreationSheet(SaveDocument& document, quarn::GameVersion version, const Setup& setup,
                                       QWidget* parent)
    : ModalSheet(parent, 16), document_(document), version_(version), prefix_(setup.prefix),
      species_(setup.species)
{
  setObjectName(prefix_ + QStringLiteral(".create"));
  setWindowTitle(QStringLiteral("Generate a Pokémon"));
  fitSheetToWindow(this, QSize(560, setup.height));
  auto* body = new QVBoxLayout(frame());
  body->setContentsMargins(0, 0, 0, 0);
  body->setSpacing(0);

  auto* title = new QHBoxLayout;
  const auto versionName = quarn::displayName(version);
  sprite_ = fillCreationTitle(
      title, species_,
      QStringLiteral("Pokémon ") +
          QString::fromUtf8(versionName.data(), static_cast<qsizetype>(versionName.size())));
  body->addLayout(title);
  body->addWidget(creationHairline());

  auto* cards = new QWidget;
  auto* stack = new QVBoxLayout(cards);
  stack->setContentsMargins(16, 16, 16, 16);
  stack->setSpacing(12);

  auto* basics = new BrowserSection(QStringLiteral("Basics"));
  basics_ = basics->contentLayout();
  basics_->setSpacing(10);
  speciesLabel_ = tolv::label(QString(), tolv::font(14, QFont::DemiBold), Palette::bronzeText());
  auto* speciesButton = pickerButton(objectNameFor(QStringLiteral("species")), speciesLabel_);
  speciesPicker_ = new ChoicePicker(QStringLiteral("Search species"), QStringLiteral("species"), this);
  speciesPicker_->setPopupObjectName(objectNameFor(QStringLiteral("speciesPicker")));
  connect(speciesPicker_, &ChoicePicker::chosen, this, &PartyCreationSheet::setSpecies);
  connect(speciesButton, &QToolButton::clicked, this,
          [this, speciesButton] { speciesPicker()->open(speciesButton); });
  basics_->addLayout(basicsRow(QStringLiteral("Species"), speciesButton));

  auto* level = new QWidget;
  auto* levelLine = new QHBoxLayout(level);
  levelLine->setContentsMargins(0, 0, 0, 0);
  levelLabel_ = tolv::label(QString(), tolv::font(14, QFont::Bold, true), Palette::gold());
  levelLine->addWidget(levelLabel_);
  levelStepper_ = new BronzeStepper(1, 100);
  levelStepper_->setObjectName(objectNameFor(QStringLiteral("level")));
  levelStepper_->setAccessibleName(QStringLiteral("Level"));
  connect(levelStepper_, &BronzeStepper::valueRequested, this, &PartyCreationSheet::setLevel);
  levelLine->addWidget(levelStepper_);
  basics_->addLayout(basicsRow(QStringLiteral("Level"), level));

  nickname_ = plainField(QString(), 180, tolv::font(14, QFont::Medium));
  nickname_->setObjectName(objectNameFor(QStringLiteral("nickname")));
  nickname_->setAlignment(Qt::AlignRight);
  basics_->addLayout(basicsRow(QStringLiteral("Nickname"), nickname_));
  stack->addWidget(basics);

  auto* movesCard = new BrowserSection(QStringLiteral("Moves"));
  movesCard->contentLayout()->setSpacing(6);
  for (int i = 0; i < 4; ++i) {
    const auto index = static_cast<std::size_t>(i);
    auto* row = new BrowserCardButton(nullptr);
    row->setObjectName(objectNameFor(QStringLiteral("move%1").arg(i)));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(2, 3, 2, 3);
    line->setSpacing(8);
    moveGlyphs_[index] = new SymbolView(glyph(quarn::MoveType::normal), 12, tint(quarn::MoveType::normal));
    line->addWidget(moveGlyphs_[index]);
    moveLabels_[index] = tolv::label(QString(), tolv::font(14, QFont::Medium), Palette::bronzeText());
    line->addWidget(moveLabels_[index]);
    line->addStretch(1);
    line->addWidget(new SymbolView("chevron.up.chevron.down"_sym, 10, Palette::textTertiary()));
    movePickers_[index] = new ChoicePicker(QStringLiteral("Search moves"), QStringLiteral("moves"), this);
    movePickers_[index]->setPopupObjectName(objectNameFor(QStringLiteral("movePicker%1").arg(i)));
    connect(movePickers_[index], &ChoicePicker::chosen, this, [this, index](std::int64_t id) {
      moves_[index] = id;
      refresh();
    });
    connect(row, &BrowserCardButton::clicked, this, [this, row, i] { movePicker(i)->open(row); });
    movesCard->contentLayout()->addWidget(row);
  }
  stack->addWidget(movesCard);

  auto* dvCard = new BrowserSection(QStringLiteral("DVs"), QStringLiteral("0–15"), Palette::gold());
  dvCard->contentLayout()->setSpacing(6);
  const std::array<const char*, 4> dvLabels = {"Atk", "Def", "Spe", "Spc"};
  for (std::size_t i = 0; i < 4; ++i) {
    dvSliders_[i] =
        new BrowserStatSlider(QString::fromLatin1(dvLabels[i]), 15, QStringLiteral("DV"), Palette::gold());
    dvSliders_[i]->setObjectName(objectNameFor(QStringLiteral("dv%1").arg(i)));
    connect(dvSliders_[i], &BrowserStatSlider::valueRequested, this, [this, i](std::int64_t value) {
      dvs_[i] = value;
      refresh();
    });
    dvCard->contentLayout()->addWidget(dvSliders_[i]);
  }
  dvFooter_ = new QHBoxLayout;
  dvFooter_->addStretch(1);
  auto* dvMax = textButton(QStringLiteral("Max"), tolv::font(12, QFont::DemiBold), Palette::gold());
  dvMax->setObjectName(objectNameFor(QStringLiteral("dvMax")));
  connect(dvMax, &QToolButton::clicked, this, [this] {
    dvs_ = {15, 15, 15, 15};
    refresh();
  });
  dvFooter_->addWidget(dvMax);
  dvCard->contentLayout()->addLayout(dvFooter_);
  stack->addWidget(dvCard);

  auto* expCard =
      new BrowserSection(QStringLiteral("Stat Experience"), QStringLiteral("STAT EXP"), Palette::gold());
  expCard->contentLayout()->setSpacing(6);
  const std::array<const char*, 5> expLabels = {"HP", "Atk", "Def", "Spe", "Spc"};
  for (std::size_t i = 0; i < 5; ++i) {
    statExpSliders_[i] = new BrowserStatSlider(QString::fromLatin1(expLabels[i]), 65535,
                                               QStringLiteral("Stat Exp"), Palette::gold());
    connect(statExpSliders_[i], &BrowserStatSlider::valueRequested, this, [this, i](std::int64_t value) {
      statExp_[i] = value;
      refresh();
    });
    expCard->contentLayout()->addWidget(statExpSliders_[i]);
  }
  auto* expFoot = new QHBoxLayout;
  expFoot->addStretch(1);
  auto* expMax = textButton(QStringLiteral("Max"), tolv::font(12, QFont::DemiBold), Palette::gold());
  auto* expClear =
      textButton(QStringLiteral("Clear"), tolv::font(12, QFont::Normal), Palette::textSecondary());
  connect(expMax, &QToolButton::clicked, this, [this] {
    statExp_.fill(65535);
    refresh();
  });
  connect(expClear, &QToolButton::clicked, this, [this] {
    statExp_.fill(0);
    refresh();
  });
  expFoot->addWidget(expMax);
  expFoot->addWidget(expClear);
  expCard->contentLayout()->addLayout(expFoot);
  stack->addWidget(expCard);

  auto* origin = new BrowserSection(QStringLiteral("Original Trainer"));
  origin->setHorizontalContent(18);
  auto* nameColumn = new QVBoxLayout;
  nameColumn->setSpacing(3);
  nameColumn->addWidget(inspectorCaption(QStringLiteral("NAME")));
  otName_ = plainField(QStringLiteral("OT"), 150, tolv::font(14, QFont::Medium));
  otName_->setObjectName(objectNameFor(QStringLiteral("otName")));
  nameColumn->addWidget(otName_);
  auto* idColumn = new QVBoxLayout;
  idColumn->setSpacing(3);
  idColumn->addWidget(inspectorCaption(QStringLiteral("ID")));
  otID_ = plainField(QStringLiteral("ID"), 80, tolv::font(14, QFont::Normal, true));
  otID_->setObjectName(objectNameFor(QStringLiteral("otID")));
  // Leaving the field keeps what it reads and shows the value it holds, in the locale's digits.
  connect(otID_, &QLineEdit::editingFinished, this, [this] {
    otIDValue_ = otIDRead();
    otID_->setText(QLocale().toString(static_cast<qlonglong>(otIDValue_)));
  });
  idColumn->addWidget(otID_);
  origin->contentLayout()->addLayout(nameColumn);
  origin->contentLayout()->addLayout(idColumn);
  origin->contentLayout()->addStretch(1);
  stack->addWidget(origin);

  body->addWidget(boardScrollArea(cards), 1);
  body->addWidget(creationHairline());

  auto* bottom = new QHBoxLayout;
  bottom->setContentsMargins(16, 12, 16, 12);
  fullWarning_ = tolv::label(QStringLiteral("Party is full (6/6)"), tolv::font(13, QFont::Normal),
                             Palette::textSecondary());
  fullWarning_->setObjectName(objectNameFor(QStringLiteral("full")));
  fullIcon_ = new SymbolView("exclamationmark.triangle"_sym, 13, Palette::textSecondary());
  bottom->addWidget(fullIcon_);
  bottom->addWidget(fullWarning_);
  bottom->addStretch(1);
  auto* cancel = new ChromeButton(ChromeButtonStyle::ghostBronze, QStringLiteral("Cancel"));
  cancel->setObjectName(objectNameFor(QStringLiteral("cancel")));
  addButton_ = new ChromeButton(ChromeButtonStyle::ghostBronze, QStringLiteral("Add to Party"));
  addButton_->setObjectName(objectNameFor(QStringLiteral("add")));
  bottom->addWidget(cancel);
  bottom->addWidget(addButton_);
  body->addLayout(bottom);
  connect(cancel, &ChromeButton::clicked, this, &QDialog::reject);
  connect(addButton_, &ChromeButton::clicked, this, [this] {
    if (add())
      accept();
  });
  installEscapeClose(this, [this] { reject(); });
  connect(&document_, &SaveDocument::loadedChanged, this, &PartyCreationSheet::refresh);
}

QString PartyCreationSheet::objectNameFor(const QString& control) const
{
  return prefix_ + QStringLiteral(".create.") + control;
}

void PartyCreationSheet::start(const QString& otName, std::int64_t otID)
{
  otName_->setText(otName);
  otIDValue_ = otID;
  otID_->setText(QLocale().toString(static_cast<qlonglong>(otID)));
  seedMoves();
  refresh();
}

QString PartyCreationSheet::speciesName() const
{
  for (const auto& row : speciesOptions())
    if (row.speciesKey == species_)
      return QString::fromStdString(row.name);
  return QStringLiteral("#%1").arg(species_);
}

std::string PartyCreationSheet::nicknameToWrite() const
{
  const QString nickname = browser::trimHorizontalWhitespace(nickname_->text());
  return (nickname.isEmpty() ? speciesName().toUpper() : nickname).toStdString();
}

std::string PartyCreationSheet::otNameToWrite() const
{
  return browser::trimHorizontalWhitespace(otName_->text()).toStdString();
}

std::int64_t PartyCreationSheet::otIDRead() const
{
  bool ok = false;
  const qlonglong value = QLocale().toLongLong(otID_->text(), &ok);
  return ok ? value : otIDValue_;
}

std::int64_t PartyCreationSheet::otID() const
{
  return std::clamp<std::int64_t>(otIDRead(), 0, 65535);
}

std::vector<std::int64_t> PartyCreationSheet::fullPP(quarn::GameVersion ppVersion) const
{
  std::vector<std::int64_t> pp;
  const auto& gameData = GameDataService::shared().store();
  for (const std::int64_t move : moves_) {
    const auto info = move != 0 && gameData ? gameData->move(move, ppVersion) : std::nullopt;
    pp.push_back(info ? info->pp : 0);
  }
  return pp;
}

ChoicePicker* PartyCreationSheet::speciesPicker()
{
  speciesPicker_->setChoices(speciesChoices(speciesOptions()));
  speciesPicker_->setCurrent(species_);
  return speciesPicker_;
}

ChoicePicker* PartyCreationSheet::movePicker(int index)
{
  ChoicePicker* picker = movePickers_[static_cast<std::size_t>(index)];
  picker->setChoices(namedChoices(moveOptions(), true));
  picker->setCurrent(moves_[static_cast<std::size_t>(index)]);
  return picker;
}

void PartyCreationSheet::setSpecies(std::int64_t species)
{
  species_ = species;
  seedMoves();
  refresh();
}

void PartyCreationSheet::setLevel(std::int64_t level)
{
  level_ = level;
  seedMoves();
  refresh();
}

void PartyCreationSheet::seedMoves()
{
  const auto& store = DozoduzService::shared().store();
  if (!store)
    return;
  moves_ = seededMoves(store->levelUpMoves(version_, species_, "base"), level_);
}

void PartyCreationSheet::refresh()
{
  sprite_->setNationalDex(species_);
  const QString name = speciesName();
  speciesLabel_->setText(name);
  nickname_->setPlaceholderText(name.toUpper());
  levelLabel_->setText(QString::number(level_));
  levelStepper_->setValue(level_);
  for (std::size_t i = 0; i < 4; ++i) {
    const auto info = moves_[i] != 0 ? GameDataService::shared().move(moves_[i], version_) : std::nullopt;
    moveLabels_[i]->setText(info ? QString::fromStdString(info->name) : QStringLiteral("— empty —"));
    moveLabels_[i]->setFont(tolv::font(14, info ? QFont::Medium : QFont::Normal));
    tolv::setLabelColor(moveLabels_[i], info ? Palette::bronzeText() : Palette::textTertiary());
    moveGlyphs_[i]->setVisible(info.has_value());
    if (info) {
      moveGlyphs_[i]->setSymbol(glyph(info->type));
      moveGlyphs_[i]->setColor(tint(info->type));
    }
  }
  for (std::size_t i = 0; i < 4; ++i)
    dvSliders_[i]->setValue(dvs_[i]);
  for (std::size_t i = 0; i < 5; ++i)
    statExpSliders_[i]->setValue(statExp_[i]);
  const std::int64_t count = partyCount();
  const bool canAdd = count >= 0 && count <= 5;
  fullWarning_->setVisible(!canAdd);
  fullIcon_->setVisible(!canAdd);
  addButton_->setEnabled(canAdd);
  refreshOwn();
}

bool PartyCreationSheet::add()
{
  const std::int64_t count = partyCount();
  if (count < 0 || count > 5)
    return false;
  return commit();
}

} // namespace ostrel
