#include "OstrelTolv/PartyBrowser/PartyInspectorBase.h"

#include <algorithm>

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/FirstFrame.h"
#include "OstrelTolv/Design/SheetChrome.h"
#include "OstrelTolv/Design/SlimScrollbar.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/Tolv/TolvSprite.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Design/TypeInsignia.h"
#include "OstrelTolv/Design/TypeStyle.h"
#include "OstrelTolv/Editors/ChoicePicker.h"
#include "OstrelTolv/Editors/PickerPopup.h"
#include "OstrelTolv/PartyBrowser/BronzeStepper.h"
#include "OstrelTolv/PartyBrowser/BrowserCardButton.h"
#include "OstrelTolv/PartyBrowser/BrowserInspectorParts.h"
#include "OstrelTolv/Services/GameDataService.h"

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

constexpr std::array<const char*, 4> dvLabels = {"Atk", "Def", "Spe", "Spc"};
constexpr std::array<const char*, 5> statExpLabels = {"HP", "Atk", "Def", "Spe", "Spc"};

} // namespace

QColor gen12Accent(const std::vector<quarn::MoveType>& types)
{
  return types.empty() ? Palette::gold() : tint(types.front());
}

PartyInspectorBase::PartyInspectorBase(const QString& prefix, int slot, quarn::GameVersion version,
                                       Hooks hooks, CommitLineEdit* nickname, QWidget* parent)
    : QWidget(parent), prefix_(prefix), slot_(slot), version_(version), hooks_(std::move(hooks))
{
  setObjectName(prefix + QStringLiteral(".inspector"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  auto* title = new QHBoxLayout;
  titleRow_ = title;
  title->setContentsMargins(14, 14, 14, 6);
  title->setSpacing(8);
  title_ = new PaneTitleLabel(QStringLiteral("Inspector"));
  title->addWidget(title_);
  title->addStretch(1);
  title->addSpacing(8);
  heal_ = titleButton("cross.case.fill"_sym, QStringLiteral("Heal — full HP, PP & clear status"),
                      prefix + QStringLiteral(".heal"));
  duplicate_ = titleButton("plus.square.on.square"_sym, QStringLiteral("Duplicate into a free party slot"),
                           prefix + QStringLiteral(".duplicate"));
  title->addWidget(heal_);
  title->addWidget(duplicate_);
  layout->addLayout(title);
  connect(heal_, &QToolButton::clicked, this, [this] { hooks_.heal(); });
  connect(duplicate_, &QToolButton::clicked, this, [this] { hooks_.duplicate(); });

  layout->addWidget(buildHeader(nickname));

  auto* area = new QScrollArea;
  area->setWidgetResizable(true);
  area->setFrameShape(QFrame::NoFrame);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area->viewport()->setAutoFillBackground(false);
  slimBronzeScrollbar(area);
  auto* host = new QWidget;
  host->setAutoFillBackground(false);
  sections_ = new QVBoxLayout(host);
  sections_->setContentsMargins(22, 14, 22, 8);
  sections_->setSpacing(14);
  area->setWidget(host);
  layout->addWidget(area, 1);
  sectionArea_ = area;
}

void PartyInspectorBase::scrollToTop()
{
  sectionArea_->verticalScrollBar()->setValue(sectionArea_->verticalScrollBar()->minimum());
}

QWidget* PartyInspectorBase::buildHeader(CommitLineEdit* nickname)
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
  sprite_ = new TolvSprite(std::nullopt, false, 64, Palette::bronze());
  spriteLayout->addWidget(sprite_);
  identity->addWidget(spriteCard, 0, Qt::AlignTop);

  auto* names = new QVBoxLayout;
  names->setSpacing(3);
  speciesButton_ = new QToolButton;
  speciesButton_->setObjectName(prefix_ + QStringLiteral(".speciesPicker"));
  speciesButton_->setAutoRaise(true);
  speciesButton_->setFocusPolicy(Qt::StrongFocus);
  speciesButton_->setFont(tolv::font(19, QFont::DemiBold));
  speciesButton_->setStyleSheet(
      QStringLiteral("QToolButton{border:none;background:transparent;color:%1;padding:0;}")
          .arg(Palette::gold().name()));
  speciesPicker_ = new ChoicePicker(QStringLiteral("Search species"), QStringLiteral("species"), this);
  speciesPicker_->setPopupObjectName(prefix_ + QStringLiteral(".speciesPicker.popup"));
  connect(speciesPicker_, &ChoicePicker::chosen, this, [this](std::int64_t key) {
    if (hooks_.setSpecies)
      hooks_.setSpecies(key);
  });
  connect(speciesButton_, &QToolButton::clicked, this, [this] { speciesPicker()->open(speciesButton_); });
  auto* speciesRow = new QHBoxLayout;
  speciesRow_ = speciesRow;
  speciesRow->setSpacing(6);
  speciesRow->addWidget(speciesButton_);
  speciesRow->addWidget(new SymbolView("chevron.up.chevron.down"_sym, 12, Palette::textTertiary()));
  speciesRow->addStretch(1);
  names->addLayout(speciesRow);

  auto* nicknameRow = new QHBoxLayout;
  nicknameRow->setSpacing(4);
  nicknameRow->addWidget(
      tolv::label(QStringLiteral("“"), tolv::font(14, QFont::Normal), Palette::textTertiary()));
  nickname->setObjectName(prefix_ + QStringLiteral(".nickname"));
  nickname->setAccessibleName(QStringLiteral("Nickname"));
  nicknameRow->addWidget(nickname);
  nicknameRow->addWidget(
      tolv::label(QStringLiteral("”"), tolv::font(14, QFont::Normal), Palette::textTertiary()));
  nicknameRow->addStretch(1);
  names->addLayout(nicknameRow);

  levelRow_ = new QHBoxLayout;
  levelRow_->setContentsMargins(0, 2, 0, 0);
  levelRow_->setSpacing(8);
  level_ = new QLabel;
  level_->setObjectName(prefix_ + QStringLiteral(".level"));
  level_->setFont(tolv::font(16, QFont::DemiBold, true));
  level_->setTextFormat(Qt::RichText);
  levelRow_->addWidget(level_);
  levelStepper_ = new BronzeStepper(1, 100);
  levelStepper_->setObjectName(prefix_ + QStringLiteral(".levelStepper"));
  levelStepper_->setAccessibleName(QStringLiteral("Level"));
  connect(levelStepper_, &BronzeStepper::valueRequested, this,
          [this](std::int64_t level) { hooks_.setLevel(level); });
  levelRow_->addWidget(levelStepper_);
  levelRow_->addStretch(1);
  names->addLayout(levelRow_);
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

void PartyInspectorBase::setTitle(const QString& title)
{
  auto* label = new PaneTitleLabel(title);
  delete titleRow_->replaceWidget(title_, label);
  delete title_;
  title_ = label;
}

void PartyInspectorBase::addSection(QWidget* section)
{
  sections_->insertWidget(sections_->count() - (sectionsFinished_ ? 1 : 0), section);
  // A section added to the shown view shows at once, not on the layout's next turn.
  if (sections_->parentWidget()->isVisible())
    section->show();
}

void PartyInspectorBase::finishSections()
{
  sections_->addStretch(1);
  sectionsFinished_ = true;
}

void PartyInspectorBase::addLaterSections(std::vector<std::function<void()>> sections,
                                          std::function<void()> added)
{
  laterSections_.assign(std::make_move_iterator(sections.begin()), std::make_move_iterator(sections.end()));
  laterAdded_ = std::move(added);
  if (!FirstFrame::pending()) {
    while (!laterSections_.empty())
      addLaterSection();
    return;
  }
  // The first frame shows the sections down to the bottom of the area, as laid out when it shows.
  sectionArea_->viewport()->installEventFilter(this);
  for (std::size_t i = 0; i < laterSections_.size(); ++i)
    FirstFrame::afterFirstFrame(this, [this] {
      if (laterSections_.empty())
        return;
      addLaterSection();
      laterAdded_();
    });
}

void PartyInspectorBase::addAllLaterSections()
{
  if (laterSections_.empty())
    return;
  while (!laterSections_.empty())
    addLaterSection();
  laterAdded_();
}

void PartyInspectorBase::addLaterSection()
{
  auto add = std::move(laterSections_.front());
  laterSections_.pop_front();
  add();
}

void PartyInspectorBase::fillVisibleArea()
{
  QWidget* viewport = sectionArea_->viewport();
  QWidget* host = sectionArea_->widget();
  const int bottom = viewport->height() + sectionArea_->verticalScrollBar()->value();
  const auto contentHeight = [host, viewport] {
    return host->hasHeightForWidth() ? host->heightForWidth(viewport->width()) : host->sizeHint().height();
  };
  bool added = false;
  while (!laterSections_.empty() && contentHeight() < bottom) {
    addLaterSection();
    laterAdded_();
    added = true;
  }
  if (added)
    host->layout()->activate();
}

bool PartyInspectorBase::eventFilter(QObject* watched, QEvent* event)
{
  if (watched == sectionArea_->viewport() &&
      (event->type() == QEvent::Show || event->type() == QEvent::Resize) && FirstFrame::pending() &&
      sectionArea_->viewport()->isVisible())
    fillVisibleArea();
  return QWidget::eventFilter(watched, event);
}

void PartyInspectorBase::addStatsSection(const std::vector<QString>& labels, const std::vector<QColor>& tints)
{
  auto* statsSection = new BrowserSection(QStringLiteral("Stats"));
  statsSection->setObjectName(prefix_ + QStringLiteral(".stats"));
  for (std::size_t i = 0; i < labels.size(); ++i) {
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    auto* label = tolv::label(labels[i], tolv::font(13, QFont::Medium), Palette::textSecondary());
    label->setFixedWidth(62);
    row->addWidget(label);
    statBars_.push_back(new BrowserStatBar(tints[i], 9));
    row->addWidget(statBars_.back(), 1);
    auto* value = tolv::label(QString(), tolv::font(13, QFont::DemiBold, true), QColor(255, 255, 255, 217));
    value->setFixedWidth(34);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value->setObjectName(prefix_ + QStringLiteral(".stat.%1").arg(i));
    statValues_.push_back(value);
    row->addWidget(value);
    statsSection->contentLayout()->addLayout(row);
  }
  addSection(statsSection);
}

void PartyInspectorBase::addMovesSection(const std::optional<QString>& tag,
                                         const std::function<QWidget*(int)>& trailing)
{
  auto* movesSection = new BrowserSection(QStringLiteral("Moves"), tag, Palette::gold());
  for (int i = 0; i < 4; ++i) {
    auto* row =
        new BrowserCardButton([](QPainter& painter, const QRectF& rect, const BrowserCardButton& button) {
          if (button.underMouse()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(255, 255, 255, 10));
            painter.drawRoundedRect(rect, 8, 8);
          }
        });
    row->setObjectName(prefix_ + QStringLiteral(".move%1").arg(i));
    row->setAttribute(Qt::WA_Hover);
    auto* picker = new ChoicePicker(QStringLiteral("Search moves"), QStringLiteral("moves"), this);
    picker->setPopupObjectName(prefix_ + QStringLiteral(".movePicker%1").arg(i));
    // Every choice is written, the move the slot holds too (base PP, no PP Ups, one undo step).
    connect(picker, &ChoicePicker::chosen, this, [this, i](std::int64_t id) { hooks_.setMove(i, id); });
    movePickers_[static_cast<std::size_t>(i)] = picker;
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
    connect(row, &BrowserCardButton::clicked, this, [this, row, i] { movePicker(i)->open(row); });
    moveRows_[static_cast<std::size_t>(i)] = row;
    QWidget* after = trailing ? trailing(i) : nullptr;
    if (!after) {
      movesSection->contentLayout()->addWidget(row);
      continue;
    }
    auto* withTrailing = new QHBoxLayout;
    withTrailing->setSpacing(8);
    withTrailing->addWidget(row, 1);
    withTrailing->addWidget(after);
    movesSection->contentLayout()->addLayout(withTrailing);
  }
  addSection(movesSection);
}

BrowserSection* PartyInspectorBase::addDVSection(const QColor& accent)
{
  auto* dvSection = new BrowserSection(QStringLiteral("DVs"), QStringLiteral("0–15"), Palette::gold());
  for (std::size_t i = 0; i < dvLabels.size(); ++i) {
    dvSliders_[i] = new BrowserStatSlider(QString::fromLatin1(dvLabels[i]), 15, QStringLiteral("DV"), accent);
    dvSliders_[i]->setObjectName(prefix_ + QStringLiteral(".dv.%1").arg(QString::fromLatin1(dvLabels[i])));
    connect(dvSliders_[i], &BrowserStatSlider::valueRequested, this, [this, i](std::int64_t value) {
      auto values = dvs_;
      values[i] = value;
      hooks_.setDVs(values);
    });
    dvSection->contentLayout()->addWidget(dvSliders_[i]);
  }
  auto* dvFoot = new QHBoxLayout;
  hpDV_ = tolv::label(QString(), tolv::font(12, QFont::Normal), Palette::textTertiary());
  hpDV_->setObjectName(prefix_ + QStringLiteral(".hpDV"));
  dvFoot->addWidget(hpDV_);
  dvFoot->addStretch(1);
  auto* dvMax = inspectorTextButton(QStringLiteral("Max"), tolv::font(12, QFont::DemiBold), Palette::gold());
  dvMax->setObjectName(prefix_ + QStringLiteral(".dvMax"));
  connect(dvMax, &QToolButton::clicked, this, [this] { hooks_.setDVs({15, 15, 15, 15}); });
  dvFoot->addWidget(dvMax);
  dvSection->contentLayout()->addLayout(dvFoot);
  addSection(dvSection);
  return dvSection;
}

BrowserSection* PartyInspectorBase::addStatExpSection(const QColor& accent)
{
  auto* expSection =
      new BrowserSection(QStringLiteral("Stat Experience"), QStringLiteral("STAT EXP"), Palette::gold());
  for (std::size_t i = 0; i < statExpLabels.size(); ++i) {
    statExpSliders_[i] = new BrowserStatSlider(QString::fromLatin1(statExpLabels[i]), 65535,
                                               QStringLiteral("Stat Exp"), accent);
    statExpSliders_[i]->setObjectName(prefix_ + QStringLiteral(".statExp.%1").arg(i));
    connect(statExpSliders_[i], &BrowserStatSlider::valueRequested, this,
            [this, i](std::int64_t value) { hooks_.setStatExp(static_cast<int>(i), value); });
    expSection->contentLayout()->addWidget(statExpSliders_[i]);
  }
  auto* expFoot = new QHBoxLayout;
  expFoot->addStretch(1);
  auto* expMax = inspectorTextButton(QStringLiteral("Max"), tolv::font(12, QFont::DemiBold), Palette::gold());
  expMax->setObjectName(prefix_ + QStringLiteral(".statExpMax"));
  auto* expClear =
      inspectorTextButton(QStringLiteral("Clear"), tolv::font(12, QFont::Normal), Palette::textSecondary());
  expClear->setObjectName(prefix_ + QStringLiteral(".statExpClear"));
  // Max and Clear are five edits, HP to Special, each on the save the one before left: five undo steps.
  const auto setAll = [this](std::int64_t value) {
    for (int index = 0; index < static_cast<int>(statExpLabels.size()); ++index)
      hooks_.setStatExp(index, value);
  };
  connect(expMax, &QToolButton::clicked, this, [setAll] { setAll(65535); });
  connect(expClear, &QToolButton::clicked, this, [setAll] { setAll(0); });
  expFoot->addWidget(expMax);
  expFoot->addWidget(expClear);
  expSection->contentLayout()->addLayout(expFoot);
  addSection(expSection);
  return expSection;
}

BrowserSection* PartyInspectorBase::addOriginSection(CommitLineEdit* name, CommitLineEdit* id)
{
  auto* origin = new BrowserSection(QStringLiteral("Original Trainer"));
  origin->setHorizontalContent(18);
  auto* nameColumn = new QVBoxLayout;
  nameColumn->setSpacing(2);
  nameColumn->addWidget(inspectorCaption(QStringLiteral("NAME")));
  name->setObjectName(prefix_ + QStringLiteral(".otName"));
  name->setAccessibleName(QStringLiteral("Original trainer name"));
  nameColumn->addWidget(name);
  auto* idColumn = new QVBoxLayout;
  idColumn->setSpacing(2);
  idColumn->addWidget(inspectorCaption(QStringLiteral("ID")));
  id->setObjectName(prefix_ + QStringLiteral(".otID"));
  id->setAccessibleName(QStringLiteral("Original trainer ID"));
  idColumn->addWidget(id);
  origin->contentLayout()->addLayout(nameColumn);
  origin->contentLayout()->addLayout(idColumn);
  origin->contentLayout()->addStretch(1);
  addSection(origin);
  return origin;
}

void PartyInspectorBase::showHeader(std::optional<std::int64_t> nationalDex, const QString& speciesName,
                                    std::int64_t level, const std::vector<quarn::MoveType>& types,
                                    bool duplicateAllowed)
{
  duplicate_->setEnabled(duplicateAllowed);
  species_ = nationalDex;
  speciesPicker_->setCurrent(nationalDex);
  sprite_->setNationalDex(nationalDex);
  speciesButton_->setText(speciesName);
  speciesButton_->setAccessibleName(speciesName);
  level_->setText(QStringLiteral("<span style='color:%1'>Lv. </span><span style='color:%2'>%3</span>")
                      .arg(Palette::textSecondary().name(), Palette::gold().name())
                      .arg(level));
  levelStepper_->setValue(level);
  while (auto* item = types_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  for (const auto type : types)
    types_->addWidget(new TypeChip(type, false));
  types_->addStretch(1);
}

void PartyInspectorBase::showStats(const std::vector<std::int64_t>& values)
{
  const std::int64_t reference = std::max<std::int64_t>(*std::max_element(values.begin(), values.end()), 1);
  for (std::size_t i = 0; i < values.size() && i < statBars_.size(); ++i) {
    statBars_[i]->setValues(values[i], reference);
    statValues_[i]->setText(QString::number(values[i]));
  }
}

void PartyInspectorBase::showMoves(const std::array<std::int64_t, 4>& moves,
                                   const std::array<std::int64_t, 4>& pp)
{
  moves_ = moves;
  for (std::size_t i = 0; i < 4; ++i) {
    const std::int64_t moveID = moves[i];
    const auto info = moveID != 0 ? GameDataService::shared().move(moveID, version_) : std::nullopt;
    MoveRowParts& parts = moveParts_[i];
    const bool named = moveID != 0 && hooks_.unknownMoveName;
    parts.glyph->setVisible(info.has_value());
    parts.pp->setVisible(info.has_value() || named);
    if (!info && named) {
      parts.name->setText(hooks_.unknownMoveName(moveID));
      tolv::setLabelColor(parts.name, Palette::bronzeText());
      parts.name->setFont(tolv::font(14, QFont::Medium));
      parts.pp->setText(QStringLiteral("PP %1").arg(pp[i]));
    } else if (info) {
      parts.glyph->setSymbol(glyph(info->type));
      parts.glyph->setColor(tint(info->type));
      parts.name->setText(QString::fromStdString(info->name));
      tolv::setLabelColor(parts.name, Palette::bronzeText());
      parts.name->setFont(tolv::font(14, QFont::Medium));
      parts.pp->setText(QStringLiteral("PP %1").arg(pp[i]));
    } else {
      parts.name->setText(QStringLiteral("— empty —"));
      tolv::setLabelColor(parts.name, Palette::textTertiary());
      parts.name->setFont(tolv::font(14, QFont::Normal));
    }
    moveRows_[i]->setAccessibleName(parts.name->text());
  }
}

void PartyInspectorBase::showDVs(const std::array<std::int64_t, 4>& dvs, const QString& hpLine)
{
  dvs_ = dvs;
  for (std::size_t i = 0; i < dvs.size(); ++i)
    dvSliders_[i]->setValue(dvs[i]);
  hpDV_->setText(hpLine);
}

void PartyInspectorBase::showStatExp(const std::array<std::int64_t, 5>& statExp)
{
  for (std::size_t i = 0; i < 5; ++i)
    statExpSliders_[i]->setValue(statExp[i]);
}

ChoicePicker* PartyInspectorBase::speciesPicker()
{
  speciesPicker_->setChoices(hooks_.speciesOptions ? speciesChoices(hooks_.speciesOptions())
                                                   : std::vector<PickerChoice>{});
  speciesPicker_->setCurrent(species_);
  return speciesPicker_;
}

ChoicePicker* PartyInspectorBase::movePicker(int index)
{
  fillMovePicker(index);
  return movePickers_[static_cast<std::size_t>(index)];
}

void PartyInspectorBase::fillMovePicker(int index)
{
  auto choices = hooks_.moveChoices();
  if (choices.empty()) {
    // Without data the picker still offers what the member knows.
    for (const std::int64_t move : moves_)
      if (move != 0)
        choices.push_back({move, Gen1MoveCatalog::moveName(move, version_)});
    Gen1MoveCatalog::sortByName(choices);
  }
  ChoicePicker* picker = movePickers_[static_cast<std::size_t>(index)];
  picker->setChoices(namedChoices(choices, true));
  picker->setCurrent(moves_[static_cast<std::size_t>(index)]);
}

} // namespace ostrel
