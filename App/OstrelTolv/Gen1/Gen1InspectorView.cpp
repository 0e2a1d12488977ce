#include "OstrelTolv/Gen1/Gen1InspectorView.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include "OstrelTolv/Browsers/BronzeStepper.h"
#include "OstrelTolv/Browsers/BrowserCardButton.h"
#include "OstrelTolv/Browsers/BrowserInspectorParts.h"
#include "OstrelTolv/Browsers/BrowserText.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/SheetChrome.h"
#include "OstrelTolv/Design/SlimScrollbar.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/Tolv/TolvSprite.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Design/TypeInsignia.h"
#include "OstrelTolv/Design/TypeStyle.h"
#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Gen1/Gen1EditField.h"
#include "OstrelTolv/Gen1/Gen1MoveCatalog.h"
#include "OstrelTolv/Services/DozoduzService.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "QuarnKit/Dozoduz/DozoduzStore.h"

namespace ostrel {
namespace {

QToolButton* titleButton(SymbolName symbol, const QString& help, const QString& id)
{
  auto* button = new QToolButton;
  button->setObjectName(id);
  button->setAutoRaise(true);
  button->setIcon(SymbolIcon::icon(symbol, withOpacity(Palette::bronzeText(), 0.85)));
  button->setIconSize(QSize(16, 16));
  button->setToolTip(help);
  button->setAccessibleName(help);
  button->setStyleSheet(QStringLiteral("QToolButton{border:none;background:transparent;padding:3px;}"));
  return button;
}

QToolButton* textButton(const QString& text, const QFont& font, const QColor& color)
{
  auto* button = new QToolButton;
  button->setText(text);
  button->setFont(font);
  button->setAutoRaise(true);
  button->setCursor(Qt::PointingHandCursor);
  button->setStyleSheet(
      QStringLiteral("QToolButton{border:none;background:transparent;color:%1;padding:2px 4px;}")
          .arg(color.name()));
  return button;
}

// A small heavy caption above a field.
QLabel* fieldCaption(const QString& text)
{
  return tolv::label(text, tolv::font(10, QFont::Black), Palette::textTertiary());
}

constexpr std::array<const char*, 5> statLabels = {"HP", "Attack", "Defense", "Speed", "Special"};
constexpr std::array<StatKind, 5> statKinds = {StatKind::hp, StatKind::attack, StatKind::defense,
                                               StatKind::speed, StatKind::spAttack};
constexpr std::array<const char*, 4> dvLabels = {"Atk", "Def", "Spe", "Spc"};
constexpr std::array<const char*, 5> statExpLabels = {"HP", "Atk", "Def", "Spe", "Spc"};

std::array<std::int64_t, 5> stats(const quarn::Pk1& pk)
{
  return {pk.maxHP, pk.attack, pk.defense, pk.speed, pk.special};
}

std::array<std::int64_t, 4> dvs(const quarn::Pk1& pk)
{
  return {pk.dvAttack, pk.dvDefense, pk.dvSpeed, pk.dvSpecial};
}

} // namespace

QColor gen12Accent(const std::vector<quarn::MoveType>& types)
{
  return types.empty() ? Palette::gold() : tint(types.front());
}

Gen1InspectorView::Gen1InspectorView(SaveDocument& document, const Gen1PokemonPresentation& member,
                                     quarn::GameVersion version, QWidget* parent)
    : QWidget(parent), document_(document), version_(version), slot_(member.id), member_(member)
{
  setObjectName(QStringLiteral("gen1.inspector"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  auto* title = new QHBoxLayout;
  title->setContentsMargins(14, 14, 14, 6);
  title->setSpacing(8);
  title->addWidget(new PaneTitleLabel(QStringLiteral("Inspector")));
  title->addStretch(1);
  title->addSpacing(8);
  heal_ = titleButton("cross.case.fill"_sym, QStringLiteral("Heal — full HP, PP & clear status"),
                      QStringLiteral("gen1.heal"));
  duplicate_ = titleButton("plus.square.on.square"_sym, QStringLiteral("Duplicate into a free party slot"),
                           QStringLiteral("gen1.duplicate"));
  title->addWidget(heal_);
  title->addWidget(duplicate_);
  layout->addLayout(title);
  connect(heal_, &QToolButton::clicked, this, [this] { document_.healGen1Party(slot_); });
  connect(duplicate_, &QToolButton::clicked, this, [this] { document_.duplicateGen1PartyMember(slot_); });

  layout->addWidget(buildHeader());

  auto* area = new QScrollArea;
  area->setWidgetResizable(true);
  area->setFrameShape(QFrame::NoFrame);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area->viewport()->setAutoFillBackground(false);
  slimBronzeScrollbar(area);
  area->setWidget(buildSections());
  layout->addWidget(area, 1);
  refresh(member);
}

QWidget* Gen1InspectorView::buildHeader()
{
  auto* header = new QWidget;
  auto* layout = new QVBoxLayout(header);
  layout->setContentsMargins(14, 4, 14, 4);
  layout->setSpacing(12);

  auto* identity = new QHBoxLayout;
  identity->setSpacing(16);
  auto* spriteCard = new QFrame;
  spriteCard->setStyleSheet(QStringLiteral("QFrame{background:rgba(0,0,0,56);border-radius:10px;}"));
  auto* spriteLayout = new QVBoxLayout(spriteCard);
  spriteLayout->setContentsMargins(8, 8, 8, 8);
  sprite_ = new TolvSprite(member_.nationalDex, false, 64, Palette::bronze());
  spriteLayout->addWidget(sprite_);
  identity->addWidget(spriteCard, 0, Qt::AlignTop);

  auto* names = new QVBoxLayout;
  names->setSpacing(3);
  speciesButton_ = new QToolButton;
  speciesButton_->setObjectName(QStringLiteral("gen1.speciesPicker"));
  speciesButton_->setAutoRaise(true);
  speciesButton_->setPopupMode(QToolButton::InstantPopup);
  speciesButton_->setFont(tolv::font(19, QFont::DemiBold));
  speciesButton_->setStyleSheet(
      QStringLiteral("QToolButton{border:none;background:transparent;color:%1;padding:0;}"
                     "QToolButton::menu-indicator{image:none;width:0;}")
          .arg(Palette::gold().name()));
  speciesMenu_ = new QMenu(speciesButton_);
  speciesButton_->setMenu(speciesMenu_);
  connect(speciesMenu_, &QMenu::aboutToShow, this, [this] { speciesMenu(); });
  auto* speciesRow = new QHBoxLayout;
  speciesRow->setSpacing(6);
  speciesRow->addWidget(speciesButton_);
  speciesRow->addWidget(new SymbolView("chevron.up.chevron.down"_sym, 12, Palette::textTertiary()));
  speciesRow->addStretch(1);
  names->addLayout(speciesRow);

  auto* nicknameRow = new QHBoxLayout;
  nicknameRow->setSpacing(4);
  nicknameRow->addWidget(
      tolv::label(QStringLiteral("“"), tolv::font(14, QFont::Normal), Palette::textTertiary()));
  nickname_ = new Gen1EditField(120, true,
                                [this](const QString& text) { document_.setGen1PartyNickname(slot_, text); });
  nickname_->setObjectName(QStringLiteral("gen1.nickname"));
  nickname_->setAccessibleName(QStringLiteral("Nickname"));
  nickname_->setMaxLength(10);
  nicknameRow->addWidget(nickname_);
  nicknameRow->addWidget(
      tolv::label(QStringLiteral("”"), tolv::font(14, QFont::Normal), Palette::textTertiary()));
  nicknameRow->addStretch(1);
  names->addLayout(nicknameRow);

  auto* levelRow = new QHBoxLayout;
  levelRow->setContentsMargins(0, 2, 0, 0);
  levelRow->setSpacing(8);
  level_ = new QLabel;
  level_->setObjectName(QStringLiteral("gen1.level"));
  level_->setFont(tolv::font(16, QFont::DemiBold, true));
  level_->setTextFormat(Qt::RichText);
  levelRow->addWidget(level_);
  levelStepper_ = new BronzeStepper(1, 100);
  levelStepper_->setObjectName(QStringLiteral("gen1.levelStepper"));
  levelStepper_->setAccessibleName(QStringLiteral("Level"));
  connect(levelStepper_, &BronzeStepper::valueRequested, this,
          [this](std::int64_t level) { document_.setGen1PartyLevel(slot_, level); });
  levelRow->addWidget(levelStepper_);
  levelRow->addStretch(1);
  names->addLayout(levelRow);
  identity->addLayout(names, 1);
  layout->addLayout(identity);

  auto* divider = new QFrame;
  divider->setFixedHeight(1);
  divider->setStyleSheet(
      QStringLiteral("background:%1;").arg(withOpacity(Palette::hairline(), 0.6).name(QColor::HexArgb)));
  layout->addWidget(divider);
  types_ = new QHBoxLayout;
  types_->setSpacing(12);
  layout->addLayout(types_);
  return header;
}

QWidget* Gen1InspectorView::buildSections()
{
  auto* host = new QWidget;
  host->setAutoFillBackground(false);
  auto* layout = new QVBoxLayout(host);
  layout->setContentsMargins(22, 14, 22, 8);
  layout->setSpacing(14);

  auto* statsSection = new BrowserSection(QStringLiteral("Stats"));
  statsSection->setObjectName(QStringLiteral("gen1.stats"));
  for (std::size_t i = 0; i < statLabels.size(); ++i) {
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    auto* label = tolv::label(QString::fromLatin1(statLabels[i]), tolv::font(13, QFont::Medium),
                              Palette::textSecondary());
    label->setFixedWidth(62);
    row->addWidget(label);
    statBars_[i] = new BrowserStatBar(tint(statKinds[i]), 9);
    row->addWidget(statBars_[i], 1);
    statValues_[i] =
        tolv::label(QString(), tolv::font(13, QFont::DemiBold, true), QColor(255, 255, 255, 217));
    statValues_[i]->setFixedWidth(34);
    statValues_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    statValues_[i]->setObjectName(QStringLiteral("gen1.stat.%1").arg(i));
    row->addWidget(statValues_[i]);
    statsSection->contentLayout()->addLayout(row);
  }
  layout->addWidget(statsSection);

  auto* movesSection = new BrowserSection(QStringLiteral("Moves"));
  for (int i = 0; i < 4; ++i) {
    auto* row =
        new BrowserCardButton([](QPainter& painter, const QRectF& rect, const BrowserCardButton& button) {
          if (button.underMouse()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(255, 255, 255, 10));
            painter.drawRoundedRect(rect, 8, 8);
          }
        });
    row->setObjectName(QStringLiteral("gen1.move%1").arg(i));
    row->setAttribute(Qt::WA_Hover);
    moveMenus_[static_cast<std::size_t>(i)] = new QMenu(row);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(4, 4, 4, 4);
    line->setSpacing(8);
    MoveRowParts& parts = moveParts_[static_cast<std::size_t>(i)];
    parts.glyph = new SymbolView("circle"_sym, 12, Palette::textTertiary());
    parts.name = tolv::label(QString(), tolv::font(14, QFont::Medium), Palette::bronzeText());
    parts.name->setObjectName(QStringLiteral("name"));
    parts.pp = tolv::label(QString(), tolv::font(12, QFont::Normal, true), Palette::textTertiary());
    parts.pp->setObjectName(QStringLiteral("pp"));
    line->addWidget(parts.glyph);
    line->addWidget(parts.name);
    line->addWidget(parts.pp);
    line->addStretch(1);
    line->addWidget(new SymbolView("chevron.up.chevron.down"_sym, 10, Palette::textTertiary()));
    connect(row, &BrowserCardButton::clicked, this, [this, row, i] {
      QMenu* menu = moveMenu(i);
      menu->popup(row->mapToGlobal(QPoint(0, row->height())));
    });
    moveRows_[static_cast<std::size_t>(i)] = row;
    movesSection->contentLayout()->addWidget(row);
  }
  layout->addWidget(movesSection);

  auto* dvSection = new BrowserSection(QStringLiteral("DVs"), QStringLiteral("0–15"), Palette::gold());
  for (std::size_t i = 0; i < dvLabels.size(); ++i) {
    dvSliders_[i] = new BrowserStatSlider(QString::fromLatin1(dvLabels[i]), 15, QStringLiteral("DV"),
                                          gen12Accent(member_.types()));
    dvSliders_[i]->setObjectName(QStringLiteral("gen1.dv.%1").arg(QString::fromLatin1(dvLabels[i])));
    connect(dvSliders_[i], &BrowserStatSlider::valueRequested, this,
            [this, i](std::int64_t value) { setDV(static_cast<int>(i), value); });
    dvSection->contentLayout()->addWidget(dvSliders_[i]);
  }
  auto* dvFoot = new QHBoxLayout;
  hpDV_ = tolv::label(QString(), tolv::font(12, QFont::Normal), Palette::textTertiary());
  hpDV_->setObjectName(QStringLiteral("gen1.hpDV"));
  dvFoot->addWidget(hpDV_);
  dvFoot->addStretch(1);
  auto* dvMax = textButton(QStringLiteral("Max"), tolv::font(12, QFont::DemiBold), Palette::gold());
  dvMax->setObjectName(QStringLiteral("gen1.dvMax"));
  connect(dvMax, &QToolButton::clicked, this, [this] { document_.setGen1PartyDVs(slot_, 15, 15, 15, 15); });
  dvFoot->addWidget(dvMax);
  dvSection->contentLayout()->addLayout(dvFoot);
  layout->addWidget(dvSection);

  auto* expSection =
      new BrowserSection(QStringLiteral("Stat Experience"), QStringLiteral("STAT EXP"), Palette::gold());
  for (std::size_t i = 0; i < statExpLabels.size(); ++i) {
    statExpSliders_[i] = new BrowserStatSlider(QString::fromLatin1(statExpLabels[i]), 65535,
                                               QStringLiteral("Stat Exp"), gen12Accent(member_.types()));
    statExpSliders_[i]->setObjectName(QStringLiteral("gen1.statExp.%1").arg(i));
    connect(statExpSliders_[i], &BrowserStatSlider::valueRequested, this, [this, i](std::int64_t value) {
      document_.setGen1PartyStatExp(slot_, static_cast<std::int64_t>(i), value);
    });
    expSection->contentLayout()->addWidget(statExpSliders_[i]);
  }
  auto* expFoot = new QHBoxLayout;
  expFoot->addStretch(1);
  auto* expMax = textButton(QStringLiteral("Max"), tolv::font(12, QFont::DemiBold), Palette::gold());
  expMax->setObjectName(QStringLiteral("gen1.statExpMax"));
  auto* expClear =
      textButton(QStringLiteral("Clear"), tolv::font(12, QFont::Normal), Palette::textSecondary());
  expClear->setObjectName(QStringLiteral("gen1.statExpClear"));
  connect(expMax, &QToolButton::clicked, this, [this] { document_.setGen1PartyStatExpAll(slot_, 65535); });
  connect(expClear, &QToolButton::clicked, this, [this] { document_.setGen1PartyStatExpAll(slot_, 0); });
  expFoot->addWidget(expMax);
  expFoot->addWidget(expClear);
  expSection->contentLayout()->addLayout(expFoot);
  layout->addWidget(expSection);

  auto* origin = new BrowserSection(QStringLiteral("Original Trainer"));
  origin->setHorizontalContent(18);
  auto* nameColumn = new QVBoxLayout;
  nameColumn->setSpacing(2);
  nameColumn->addWidget(fieldCaption(QStringLiteral("NAME")));
  otName_ = new Gen1EditField(140, false,
                              [this](const QString& text) { document_.setGen1PartyOTName(slot_, text); });
  otName_->setObjectName(QStringLiteral("gen1.otName"));
  otName_->setAccessibleName(QStringLiteral("Original trainer name"));
  otName_->setMaxLength(static_cast<int>(quarn::Gen1Save::maxTrainerNameLength));
  otName_->setToolTip(QStringLiteral("At most %1 characters").arg(quarn::Gen1Save::maxTrainerNameLength));
  nameColumn->addWidget(otName_);
  auto* idColumn = new QVBoxLayout;
  idColumn->setSpacing(2);
  idColumn->addWidget(fieldCaption(QStringLiteral("ID")));
  otID_ = new Gen1EditField(80, false, [this](const QString& text) {
    if (const auto id = browser::parseCommittedNumber(text, 0, 65535))
      document_.setGen1PartyOTID(slot_, *id);
  });
  otID_->setObjectName(QStringLiteral("gen1.otID"));
  otID_->setAccessibleName(QStringLiteral("Original trainer ID"));
  idColumn->addWidget(otID_);
  origin->contentLayout()->addLayout(nameColumn);
  origin->contentLayout()->addLayout(idColumn);
  origin->contentLayout()->addStretch(1);
  layout->addWidget(origin);
  layout->addStretch(1);
  return host;
}

void Gen1InspectorView::refresh(const Gen1PokemonPresentation& member)
{
  member_ = member;
  const quarn::Pk1& pk = member.pk;
  const auto* loaded = std::get_if<quarn::Gen1Save>(&document_.loaded());
  duplicate_->setEnabled(loaded && loaded->partyCount() <= 5);

  sprite_->setNationalDex(member.nationalDex);
  speciesButton_->setText(member.speciesName());
  speciesButton_->setAccessibleName(member.speciesName());
  nickname_->setValue(QString::fromStdString(pk.nickname));
  level_->setText(QStringLiteral("<span style='color:%1'>Lv. </span><span style='color:%2'>%3</span>")
                      .arg(Palette::textSecondary().name(), Palette::gold().name())
                      .arg(pk.level));
  levelStepper_->setValue(pk.level);

  while (auto* item = types_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  for (const auto type : member.types())
    types_->addWidget(new TypeChip(type, false));
  types_->addStretch(1);

  const auto values = stats(pk);
  const std::int64_t reference = std::max<std::int64_t>(*std::max_element(values.begin(), values.end()), 1);
  for (std::size_t i = 0; i < values.size(); ++i) {
    statBars_[i]->setValues(values[i], reference);
    statValues_[i]->setText(QString::number(values[i]));
  }

  for (std::size_t i = 0; i < 4; ++i) {
    const std::int64_t moveID = pk.moves[i];
    const auto info = moveID != 0 ? GameDataService::shared().move(moveID, version_) : std::nullopt;
    MoveRowParts& parts = moveParts_[i];
    parts.glyph->setVisible(info.has_value());
    parts.pp->setVisible(info.has_value());
    if (info) {
      parts.glyph->setSymbol(glyph(info->type));
      parts.glyph->setColor(tint(info->type));
      parts.name->setText(QString::fromStdString(info->name));
      tolv::setLabelColor(parts.name, Palette::bronzeText());
      parts.name->setFont(tolv::font(14, QFont::Medium));
      parts.pp->setText(QStringLiteral("PP %1").arg(pk.pp[i]));
    } else {
      parts.name->setText(QStringLiteral("— empty —"));
      tolv::setLabelColor(parts.name, Palette::textTertiary());
      parts.name->setFont(tolv::font(14, QFont::Normal));
    }
    moveRows_[i]->setAccessibleName(parts.name->text());
  }

  const auto dvValues = dvs(pk);
  for (std::size_t i = 0; i < dvValues.size(); ++i)
    dvSliders_[i]->setValue(dvValues[i]);
  hpDV_->setText(QStringLiteral("HP DV %1 (derived)").arg(pk.dvHP()));
  for (std::size_t i = 0; i < 5; ++i)
    statExpSliders_[i]->setValue(pk.statExp[i]);
  otName_->setValue(QString::fromStdString(pk.otName));
  otID_->setValue(QString::number(pk.otID));
}

QMenu* Gen1InspectorView::speciesMenu()
{
  speciesMenu_->clear();
  const auto& store = DozoduzService::shared().store();
  if (!store)
    return speciesMenu_;
  for (const auto& row : store->speciesList(version_)) {
    auto* action = speciesMenu_->addAction(QString::fromStdString(row.name));
    connect(action, &QAction::triggered, this, [this, key = row.speciesKey] {
      const auto& current = DozoduzService::shared().store();
      if (!current)
        return;
      if (const auto index = current->gen1InternalIndex(key))
        document_.setGen1PartySpecies(slot_, *index);
    });
  }
  return speciesMenu_;
}

QMenu* Gen1InspectorView::moveMenu(int index)
{
  fillMoveMenu(index);
  return moveMenus_[static_cast<std::size_t>(index)];
}

void Gen1InspectorView::fillMoveMenu(int index)
{
  QMenu* menu = moveMenus_[static_cast<std::size_t>(index)];
  menu->clear();
  connect(menu->addAction(QStringLiteral("None")), &QAction::triggered, this,
          [this, index] { chooseMove(index, 0); });
  auto choices = Gen1MoveCatalog::options(member_.nationalDex, version_, member_.pk.moves);
  if (choices.empty()) {
    // Without data the menu still offers what the member knows.
    for (const std::int64_t move : member_.pk.moves)
      if (move != 0)
        choices.push_back({move, Gen1MoveCatalog::moveName(move, version_)});
    Gen1MoveCatalog::sortByName(choices);
  }
  for (const auto& choice : choices)
    connect(menu->addAction(choice.name), &QAction::triggered, this,
            [this, index, id = choice.id] { chooseMove(index, id); });
}

void Gen1InspectorView::chooseMove(int index, std::int64_t moveID)
{
  // Choosing the move the slot holds is no edit (it would reset the PP and drop the PP Ups).
  if (member_.pk.moves[static_cast<std::size_t>(index)] == moveID)
    return;
  document_.setGen1PartyMove(slot_, index, moveID);
}

void Gen1InspectorView::setDV(int index, std::int64_t value)
{
  auto values = dvs(member_.pk);
  values[static_cast<std::size_t>(index)] = value;
  document_.setGen1PartyDVs(slot_, values[0], values[1], values[2], values[3]);
}

} // namespace ostrel
