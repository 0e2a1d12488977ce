#include "OstrelTolv/Gen1/Gen1CreationSheet.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "OstrelTolv/Browsers/BronzeStepper.h"
#include "OstrelTolv/Browsers/BrowserCardButton.h"
#include "OstrelTolv/Browsers/BrowserInspectorParts.h"
#include "OstrelTolv/Browsers/BrowserText.h"
#include "OstrelTolv/Design/ChromeButton.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/SlimScrollbar.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/Tolv/TolvSprite.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Design/TypeStyle.h"
#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Gen1/Gen1MoveCatalog.h"
#include "OstrelTolv/Services/DozoduzService.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "QuarnKit/Dozoduz/DozoduzStore.h"
#include "QuarnKit/GameData/GameDataStore.h"

namespace ostrel {
namespace {

QFrame* hairline()
{
  auto* line = new QFrame;
  line->setFixedHeight(1);
  line->setStyleSheet(QStringLiteral("background:%1;").arg(Palette::hairline().name(QColor::HexArgb)));
  return line;
}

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

Gen1CreationSheet::Gen1CreationSheet(SaveDocument& document, quarn::GameVersion version, QWidget* parent)
    : ModalSheet(parent, 16), document_(document), version_(version)
{
  setObjectName(QStringLiteral("gen1.create"));
  setWindowTitle(QStringLiteral("Generate a Pokémon"));
  setFixedSize(560, 720);
  auto* body = new QVBoxLayout(frame());
  body->setContentsMargins(0, 0, 0, 0);
  body->setSpacing(0);

  auto* title = new QHBoxLayout;
  title->setContentsMargins(16, 12, 16, 12);
  title->setSpacing(12);
  sprite_ = new TolvSprite(dex_, false, 40, Palette::bronze());
  title->addWidget(sprite_);
  auto* titles = new QVBoxLayout;
  titles->setSpacing(1);
  titles->addWidget(tolv::label(QStringLiteral("Generate a Pokémon"), tolv::font(20, QFont::DemiBold),
                                Palette::titleText()));
  const auto versionName = quarn::displayName(version);
  titles->addWidget(
      tolv::label(QStringLiteral("Pokémon ") +
                      QString::fromUtf8(versionName.data(), static_cast<qsizetype>(versionName.size())),
                  tolv::font(12, QFont::Normal), Palette::textSecondary()));
  title->addLayout(titles, 1);
  body->addLayout(title);
  body->addWidget(hairline());

  auto* cards = new QWidget;
  auto* stack = new QVBoxLayout(cards);
  stack->setContentsMargins(16, 16, 16, 16);
  stack->setSpacing(12);

  const auto rowLabel = [](const QString& text) {
    return tolv::label(text, tolv::font(13, QFont::Medium), Palette::textSecondary());
  };
  auto* basics = new BrowserSection(QStringLiteral("Basics"));
  basics->contentLayout()->setSpacing(10);
  auto* speciesRow = new QHBoxLayout;
  speciesRow->addWidget(rowLabel(QStringLiteral("Species")));
  speciesRow->addStretch(1);
  auto* speciesButton = new QToolButton;
  speciesButton->setObjectName(QStringLiteral("gen1.create.species"));
  speciesButton->setAutoRaise(true);
  speciesButton->setPopupMode(QToolButton::InstantPopup);
  speciesButton->setStyleSheet(QStringLiteral("QToolButton{border:none;background:transparent;}"
                                              "QToolButton::menu-indicator{image:none;width:0;}"));
  auto* speciesLayout = new QHBoxLayout(speciesButton);
  speciesLayout->setContentsMargins(0, 0, 0, 0);
  speciesLayout->setSpacing(6);
  speciesLabel_ = tolv::label(QString(), tolv::font(14, QFont::DemiBold), Palette::bronzeText());
  speciesLayout->addWidget(speciesLabel_);
  speciesLayout->addWidget(new SymbolView("chevron.up.chevron.down"_sym, 10, Palette::textTertiary()));
  speciesButton->setMinimumSize(160, 24);
  speciesMenu_ = new QMenu(speciesButton);
  speciesButton->setMenu(speciesMenu_);
  connect(speciesMenu_, &QMenu::aboutToShow, this, [this] { speciesMenu(); });
  speciesRow->addWidget(speciesButton);
  basics->contentLayout()->addLayout(speciesRow);

  auto* levelRow = new QHBoxLayout;
  levelRow->addWidget(rowLabel(QStringLiteral("Level")));
  levelRow->addStretch(1);
  levelLabel_ = tolv::label(QString(), tolv::font(14, QFont::Bold, true), Palette::gold());
  levelRow->addWidget(levelLabel_);
  levelStepper_ = new BronzeStepper(1, 100);
  levelStepper_->setObjectName(QStringLiteral("gen1.create.level"));
  levelStepper_->setAccessibleName(QStringLiteral("Level"));
  connect(levelStepper_, &BronzeStepper::valueRequested, this, &Gen1CreationSheet::setLevel);
  levelRow->addWidget(levelStepper_);
  basics->contentLayout()->addLayout(levelRow);

  auto* nicknameRow = new QHBoxLayout;
  nicknameRow->addWidget(rowLabel(QStringLiteral("Nickname")));
  nicknameRow->addStretch(1);
  nickname_ = plainField(QString(), 180, tolv::font(14, QFont::Medium));
  nickname_->setObjectName(QStringLiteral("gen1.create.nickname"));
  nickname_->setAlignment(Qt::AlignRight);
  nicknameRow->addWidget(nickname_);
  basics->contentLayout()->addLayout(nicknameRow);
  stack->addWidget(basics);

  auto* movesCard = new BrowserSection(QStringLiteral("Moves"));
  for (int i = 0; i < 4; ++i) {
    auto* row = new BrowserCardButton(nullptr);
    row->setObjectName(QStringLiteral("gen1.create.move%1").arg(i));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(2, 3, 2, 3);
    line->setSpacing(8);
    moveLabels_[static_cast<std::size_t>(i)] =
        tolv::label(QString(), tolv::font(14, QFont::Medium), Palette::bronzeText());
    line->addWidget(moveLabels_[static_cast<std::size_t>(i)]);
    line->addStretch(1);
    line->addWidget(new SymbolView("chevron.up.chevron.down"_sym, 10, Palette::textTertiary()));
    moveMenus_[static_cast<std::size_t>(i)] = new QMenu(row);
    connect(row, &BrowserCardButton::clicked, this,
            [this, row, i] { moveMenu(i)->popup(row->mapToGlobal(QPoint(0, row->height()))); });
    movesCard->contentLayout()->addWidget(row);
  }
  stack->addWidget(movesCard);

  auto* dvCard = new BrowserSection(QStringLiteral("DVs"), QStringLiteral("0–15"), Palette::gold());
  const std::array<const char*, 4> dvLabels = {"Atk", "Def", "Spe", "Spc"};
  for (std::size_t i = 0; i < 4; ++i) {
    dvSliders_[i] =
        new BrowserStatSlider(QString::fromLatin1(dvLabels[i]), 15, QStringLiteral("DV"), Palette::gold());
    connect(dvSliders_[i], &BrowserStatSlider::valueRequested, this, [this, i](std::int64_t value) {
      dvs_[i] = value;
      refresh();
    });
    dvCard->contentLayout()->addWidget(dvSliders_[i]);
  }
  auto* dvFoot = new QHBoxLayout;
  dvFoot->addStretch(1);
  auto* dvMax = textButton(QStringLiteral("Max"), tolv::font(12, QFont::DemiBold), Palette::gold());
  connect(dvMax, &QToolButton::clicked, this, [this] {
    dvs_ = {15, 15, 15, 15};
    refresh();
  });
  dvFoot->addWidget(dvMax);
  dvCard->contentLayout()->addLayout(dvFoot);
  stack->addWidget(dvCard);

  auto* expCard =
      new BrowserSection(QStringLiteral("Stat Experience"), QStringLiteral("STAT EXP"), Palette::gold());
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
  nameColumn->addWidget(
      tolv::label(QStringLiteral("NAME"), tolv::font(10, QFont::Black), Palette::textTertiary()));
  otName_ = plainField(QStringLiteral("OT"), 150, tolv::font(14, QFont::Medium));
  otName_->setObjectName(QStringLiteral("gen1.create.otName"));
  otName_->setMaxLength(static_cast<int>(quarn::Gen1Save::maxTrainerNameLength));
  otName_->setToolTip(QStringLiteral("At most %1 characters").arg(quarn::Gen1Save::maxTrainerNameLength));
  nameColumn->addWidget(otName_);
  auto* idColumn = new QVBoxLayout;
  idColumn->setSpacing(3);
  idColumn->addWidget(
      tolv::label(QStringLiteral("ID"), tolv::font(10, QFont::Black), Palette::textTertiary()));
  otID_ = plainField(QStringLiteral("ID"), 80, tolv::font(14, QFont::Normal, true));
  otID_->setObjectName(QStringLiteral("gen1.create.otID"));
  idColumn->addWidget(otID_);
  origin->contentLayout()->addLayout(nameColumn);
  origin->contentLayout()->addLayout(idColumn);
  origin->contentLayout()->addStretch(1);
  stack->addWidget(origin);

  auto* area = new QScrollArea;
  area->setWidgetResizable(true);
  area->setFrameShape(QFrame::NoFrame);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area->viewport()->setAutoFillBackground(false);
  cards->setAutoFillBackground(false);
  area->setWidget(cards);
  slimBronzeScrollbar(area);
  body->addWidget(area, 1);
  body->addWidget(hairline());

  auto* bottom = new QHBoxLayout;
  bottom->setContentsMargins(16, 12, 16, 12);
  fullWarning_ = tolv::label(QStringLiteral("Party is full (6/6)"), tolv::font(13, QFont::Normal),
                             Palette::textSecondary());
  fullWarning_->setObjectName(QStringLiteral("gen1.create.full"));
  fullIcon_ = new SymbolView("exclamationmark.triangle"_sym, 13, Palette::textSecondary());
  bottom->addWidget(fullIcon_);
  bottom->addWidget(fullWarning_);
  bottom->addStretch(1);
  auto* cancel = new ChromeButton(ChromeButtonStyle::ghostBronze, QStringLiteral("Cancel"));
  cancel->setObjectName(QStringLiteral("gen1.create.cancel"));
  addButton_ = new ChromeButton(ChromeButtonStyle::ghostBronze, QStringLiteral("Add to Party"));
  addButton_->setObjectName(QStringLiteral("gen1.create.add"));
  bottom->addWidget(cancel);
  bottom->addWidget(addButton_);
  body->addLayout(bottom);
  connect(cancel, &ChromeButton::clicked, this, &QDialog::reject);
  connect(addButton_, &ChromeButton::clicked, this, [this] {
    if (add())
      accept();
  });
  installEscapeClose(this, [this] { reject(); });
  connect(&document_, &SaveDocument::loadedChanged, this, &Gen1CreationSheet::refresh);

  // First appearance: the OT of the open save and the moves of species 1 at level 5.
  if (const auto* save = std::get_if<quarn::Gen1Save>(&document_.loaded())) {
    otName_->setText(QString::fromStdString(save->trainerName()));
    otID_->setText(QString::number(save->trainerID()));
  }
  seedMoves();
  refresh();
}

QString Gen1CreationSheet::speciesName() const
{
  if (const auto& store = DozoduzService::shared().store())
    for (const auto& row : store->speciesList(version_))
      if (row.speciesKey == dex_)
        return QString::fromStdString(row.name);
  return QStringLiteral("#%1").arg(dex_);
}

QMenu* Gen1CreationSheet::speciesMenu()
{
  speciesMenu_->clear();
  if (const auto& store = DozoduzService::shared().store())
    for (const auto& row : store->speciesList(version_))
      connect(speciesMenu_->addAction(QString::fromStdString(row.name)), &QAction::triggered, this,
              [this, key = row.speciesKey] { setSpecies(key); });
  return speciesMenu_;
}

QMenu* Gen1CreationSheet::moveMenu(int index)
{
  QMenu* menu = moveMenus_[static_cast<std::size_t>(index)];
  menu->clear();
  const auto choose = [this, index](std::int64_t id) {
    moves_[static_cast<std::size_t>(index)] = id;
    refresh();
  };
  connect(menu->addAction(QStringLiteral("None")), &QAction::triggered, this, [choose] { choose(0); });
  for (const auto& option : Gen1MoveCatalog::options(dex_, version_, moves_))
    connect(menu->addAction(option.name), &QAction::triggered, this,
            [choose, id = option.id] { choose(id); });
  return menu;
}

void Gen1CreationSheet::setSpecies(std::int64_t dex)
{
  dex_ = dex;
  seedMoves();
  refresh();
}

void Gen1CreationSheet::setLevel(std::int64_t level)
{
  level_ = level;
  seedMoves();
  refresh();
}

void Gen1CreationSheet::seedMoves()
{
  const auto& store = DozoduzService::shared().store();
  if (!store)
    return;
  moves_ = seededMoves(store->levelUpMoves(version_, dex_, "base"), level_);
}

void Gen1CreationSheet::refresh()
{
  sprite_->setNationalDex(dex_);
  const QString name = speciesName();
  speciesLabel_->setText(name);
  nickname_->setPlaceholderText(name.toUpper());
  levelLabel_->setText(QString::number(level_));
  levelStepper_->setValue(level_);
  for (std::size_t i = 0; i < 4; ++i) {
    const auto info = moves_[i] != 0 ? GameDataService::shared().move(moves_[i], version_) : std::nullopt;
    moveLabels_[i]->setText(info ? QString::fromStdString(info->name) : QStringLiteral("— empty —"));
    tolv::setLabelColor(moveLabels_[i], info ? Palette::bronzeText() : Palette::textTertiary());
  }
  for (std::size_t i = 0; i < 4; ++i)
    dvSliders_[i]->setValue(dvs_[i]);
  for (std::size_t i = 0; i < 5; ++i)
    statExpSliders_[i]->setValue(statExp_[i]);
  const auto* save = std::get_if<quarn::Gen1Save>(&document_.loaded());
  const bool canAdd = save && save->partyCount() <= 5;
  fullWarning_->setVisible(!canAdd);
  fullIcon_->setVisible(!canAdd);
  addButton_->setEnabled(canAdd);
}

bool Gen1CreationSheet::add()
{
  const auto& store = DozoduzService::shared().store();
  const auto* save = std::get_if<quarn::Gen1Save>(&document_.loaded());
  if (!store || !save || save->partyCount() > 5)
    return false;
  const auto index = store->gen1InternalIndex(dex_);
  if (!index)
    return false;
  const auto data = document_.gen1Species(*index);
  const auto dex = store->gen1NationalDex(*index);
  const auto header = dex ? store->gen1SpeciesHeader(*dex) : std::nullopt;
  if (!data || !header)
    return false;

  quarn::Gen1Save::NewPartyMember member;
  member.internalSpecies = *index;
  member.level = level_;
  member.base = data->base;
  member.growthRate = data->growth;
  member.type1 = header->type1;
  member.type2 = header->type2;
  member.catchRate = header->catchRate;
  const auto& gameData = GameDataService::shared().store();
  for (const std::int64_t move : moves_) {
    member.moves.push_back(move);
    const auto info = move != 0 && gameData ? gameData->move(move, quarn::GameVersion::red) : std::nullopt;
    member.pp.push_back(info ? info->pp : 0);
  }
  member.dvAttack = dvs_[0];
  member.dvDefense = dvs_[1];
  member.dvSpeed = dvs_[2];
  member.dvSpecial = dvs_[3];
  member.statExp.assign(statExp_.begin(), statExp_.end());
  const QString nickname = browser::trimHorizontalWhitespace(nickname_->text());
  member.nickname = (nickname.isEmpty() ? speciesName().toUpper() : nickname).toStdString();
  member.otName = browser::trimHorizontalWhitespace(otName_->text()).toStdString();
  member.otID = browser::parseCommittedNumber(otID_->text(), 0, 65535).value_or(0);
  return document_.addGen1PartyMember(member);
}

} // namespace ostrel
