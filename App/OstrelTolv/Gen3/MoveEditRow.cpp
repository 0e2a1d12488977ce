#include "OstrelTolv/Gen3/MoveEditRow.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Design/Tolv/TolvText.h"
#include "OstrelTolv/Design/TypeStyle.h"
#include "OstrelTolv/Editors/ChoicePicker.h"
#include "OstrelTolv/Editors/InspectorBlocks.h"
#include "OstrelTolv/Editors/PickerPopup.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "QuarnKit/GameData/HiddenPower.h"

namespace ostrel {

namespace {

QString moveItemText(const quarn::MoveInfo& move)
{
  return QString::fromStdString(move.name) + QStringLiteral("  \u00b7  ") + tolv::typeName(move.type);
}

QLabel* smallCaption(const QString& text, QWidget* parent)
{
  return tolv::label(text, tolv::font(11, QFont::Bold), Palette::textSecondary(), parent);
}

} // namespace

std::int64_t ppUpBonus(std::int64_t basePP, std::int64_t ppUps)
{
  return basePP * 20 * std::clamp<std::int64_t>(ppUps, 0, 3) / 100;
}

MoveEditRow::MoveEditRow(int index, bool editsPP, GameDataService& data, QWidget* parent)
    : QWidget(parent), index_(index), data_(data)
{
  setObjectName(QStringLiteral("inspector.move.") + QString::number(index));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 10, 0, 10);
  column->setSpacing(10);
  const QString title = QStringLiteral("Move ") + QString::number(index + 1);
  auto* header = new QHBoxLayout;
  header->addWidget(tolv::label(title, tolv::font(11, QFont::DemiBold), Palette::textSecondary(), this));
  header->addStretch(1);
  button_ = new PickerButton(this);
  button_->setObjectName(QStringLiteral("inspector.move.") + QString::number(index) + QStringLiteral(".menu"));
  button_->setAccessibleName(title);
  button_->setMaximumWidth(184);
  button_->setMinimumWidth(150);
  header->addWidget(button_);
  column->addLayout(header);
  details_ = new QVBoxLayout;
  details_->setSpacing(6);
  column->addLayout(details_);
  picker_ = new ChoicePicker(QStringLiteral("Search moves"), QStringLiteral("moves"), this);
  picker_->setPopupObjectName(objectName() + QStringLiteral(".picker"));
  connect(picker_, &ChoicePicker::chosen, this, &MoveEditRow::moveChosen);
  connect(button_, &PickerButton::clicked, this, [this] { picker_->open(button_); });

  if (editsPP) {
    ppLine_ = new QWidget(this);
    auto* line = new QHBoxLayout(ppLine_);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(14);
    auto* ppGroup = new QHBoxLayout;
    ppGroup->setSpacing(6);
    ppGroup->addWidget(smallCaption(QStringLiteral("PP"), ppLine_));
    ppStepper_ = new InspectorStepper(0, 0, ppLine_);
    ppStepper_->setObjectName(objectName() + QStringLiteral(".pp"));
    ppStepper_->setAccessibleName(title + QStringLiteral(" PP"));
    ppGroup->addWidget(ppStepper_);
    line->addLayout(ppGroup);
    line->addStretch(1);
    ppUpsGroup_ = new QWidget(ppLine_);
    auto* upsGroup = new QHBoxLayout(ppUpsGroup_);
    upsGroup->setContentsMargins(0, 0, 0, 0);
    upsGroup->setSpacing(6);
    upsGroup->addWidget(smallCaption(QStringLiteral("PP UPS"), ppUpsGroup_));
    ppUpsStepper_ = new InspectorStepper(0, 3, ppUpsGroup_);
    ppUpsStepper_->setObjectName(objectName() + QStringLiteral(".ppUps"));
    ppUpsStepper_->setAccessibleName(title + QStringLiteral(" PP Ups"));
    upsGroup->addWidget(ppUpsStepper_);
    line->addWidget(ppUpsGroup_);
    column->addWidget(ppLine_);
    connect(ppStepper_, &InspectorStepper::stepped, this, [this](int v) {
      if (pp_ && pp_->setPP)
        pp_->setPP(v);
    });
    connect(ppUpsStepper_, &InspectorStepper::stepped, this, [this](int v) {
      if (pp_ && pp_->setPPUps)
        pp_->setPPUps(v);
    });
  }
}

std::vector<std::int64_t> MoveEditRow::listedIDs() const
{
  std::vector<std::int64_t> ids;
  for (const PickerChoice& choice : picker_->choices())
    ids.push_back(choice.id);
  return ids;
}

void MoveEditRow::setMove(std::int64_t currentID, const std::vector<quarn::MoveInfo>& pool,
                          std::optional<MovePPControls> pp)
{
  const bool moveChanged = currentID != currentID_;
  currentID_ = currentID;
  pp_ = std::move(pp);
  rebuildMenu(pool);
  if (moveChanged)
    rebuildDetails();
  if (ppLine_) {
    const std::int64_t maxPP = pp_ ? pp_->basePP + ppUpBonus(pp_->basePP, pp_->ppUps) : 0;
    ppLine_->setEnabled(pp_.has_value());
    ppStepper_->setRange(0, static_cast<int>(maxPP));
    ppStepper_->setValue(pp_ ? static_cast<int>(pp_->currentPP) : 0,
                         QString::number(pp_ ? pp_->currentPP : 0) + QStringLiteral(" / ") +
                             QString::number(maxPP));
    ppUpsStepper_->setValue(pp_ ? static_cast<int>(pp_->ppUps) : 0,
                            QString::number(pp_ ? pp_->ppUps : 0) + QStringLiteral(" / 3"));
    ppUpsGroup_->setEnabled(pp_.has_value() && maxPP >= 5);
    if (!pp_)
      ppUpsGroup_->setToolTip(QStringLiteral("PP Ups need a move in this slot."));
    else if (maxPP < 5)
      ppUpsGroup_->setToolTip(
          QStringLiteral("The games refuse PP Ups on a move with fewer than 5 PP (Struggle, Sketch)."));
    else
      ppUpsGroup_->setToolTip(
          QStringLiteral("Each PP Up raises this move's maximum by 20% of its base PP, up to ") +
          QString::number(pp_->basePP + ppUpBonus(pp_->basePP, 3)) +
          QStringLiteral(". Adding one adds the difference to current PP (it doesn't refill); "
                         "removing one clamps it."));
  }
}

void MoveEditRow::rebuildMenu(const std::vector<quarn::MoveInfo>& pool)
{
  std::vector<std::int64_t> key;
  key.reserve(pool.size() + 2);
  key.push_back(currentID_);
  for (const quarn::MoveInfo& move : pool)
    key.push_back(move.id);
  if (key != menuKey_) {
    menuKey_ = std::move(key);
    std::vector<PickerChoice> choices;
    choices.push_back({0, QStringLiteral("None"), std::nullopt, Palette::textSecondary(), "circle.slash"_sym,
                       QString()});
    bool listed = currentID_ == 0;
    const auto addMove = [&choices](const quarn::MoveInfo& move) {
      choices.push_back({move.id, moveItemText(move), std::nullopt, damageClassColor(move.damageClass()),
                         damageClassSymbol(move.damageClass()), editorHelpText(move)});
    };
    for (const quarn::MoveInfo& move : pool) {
      addMove(move);
      listed = listed || move.id == currentID_;
    }
    if (!listed) {
      if (const auto move = data_.move(currentID_))
        addMove(*move);
      else
        choices.push_back({currentID_, data_.moveName(currentID_), std::nullopt, Palette::textSecondary(),
                           "questionmark.circle"_sym, QString()});
    }
    picker_->setChoices(std::move(choices));
  }
  picker_->setCurrent(currentID_);
  // The button shows the present move as the picker lists it.
  QString title = QStringLiteral("None");
  std::optional<SymbolName> symbol = "circle.slash"_sym;
  QColor tint = Palette::textSecondary();
  for (const PickerChoice& choice : picker_->choices())
    if (choice.id == currentID_) {
      title = choice.title;
      symbol = choice.symbol;
      tint = choice.tint;
      break;
    }
  button_->setTitle(title);
  button_->setGlyph([symbol, tint](QPainter& p, const QRectF& r) {
    if (symbol)
      SymbolIcon::paint(p, QRectF(r.center().x() - 7, r.center().y() - 7, 14, 14), *symbol, tint);
  });
}

void MoveEditRow::setHiddenPowerIVs(std::optional<quarn::IVSpread> ivs)
{
  const bool changed = ivs != hiddenPowerIVs_;
  hiddenPowerIVs_ = ivs;
  if (changed && currentID_ == quarn::HiddenPower::moveID)
    rebuildDetails();
}

void MoveEditRow::rebuildDetails()
{
  clearInspectorLayout(details_);
  empty_ = nullptr;
  auto move = currentID_ != 0 ? data_.move(currentID_) : std::nullopt;
  // Hidden Power's type and power are its Pokémon's, not the move table's placeholder.
  if (move && move->id == quarn::HiddenPower::moveID && hiddenPowerIVs_) {
    const quarn::HiddenPower hiddenPower = quarn::HiddenPower::of(*hiddenPowerIVs_);
    move->type = hiddenPower.type;
    move->power = hiddenPower.power;
  }
  if (!move) {
    empty_ = tolv::label(QStringLiteral("Empty slot"), tolv::font(11, QFont::Normal), Palette::textTertiary(),
                         this);
    empty_->setObjectName(objectName() + QStringLiteral(".empty"));
    details_->addWidget(empty_);
    return;
  }
  const QString help = editorHelpText(*move);
  auto* chips = new QHBoxLayout;
  chips->setSpacing(6);
  auto* typeChip =
      new TagChip(tolv::typeName(move->type), tint(move->type), std::nullopt, std::nullopt, this);
  typeChip->setToolTip(help);
  chips->addWidget(typeChip);
  const quarn::DamageClass dc = move->damageClass();
  auto* classChip =
      new TagChip(damageClassName(dc), damageClassColor(dc), damageClassSymbol(dc), std::nullopt, this);
  classChip->setToolTip(dc == quarn::DamageClass::status
                            ? QStringLiteral("Status move")
                            : damageClassName(dc) + QStringLiteral(" \u2014 Gen III class follows the ") +
                                  tolv::typeName(move->type) + QStringLiteral(" type"));
  chips->addWidget(classChip);
  chips->addStretch(1);
  const auto number = [this, chips](const QString& value, const QString& label) {
    auto* group = new QHBoxLayout;
    group->setSpacing(4);
    QLabel* v = tolv::label(value, tolv::font(13, QFont::DemiBold, true),
                            palette().color(QPalette::WindowText), this);
    v->setMinimumWidth(26);
    v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    group->addWidget(v);
    group->addWidget(tolv::label(label, tolv::font(11, QFont::Bold), Palette::textSecondary(), this));
    chips->addLayout(group);
    chips->addSpacing(8);
  };
  const QString dash = QStringLiteral("\u2014");
  number(move->power >= 1 ? QString::number(move->power) : dash, QStringLiteral("POW"));
  number(move->accuracy >= 1 ? QString::number(move->accuracy) : dash, QStringLiteral("ACC"));
  number(QString::number(move->pp), QStringLiteral("PP"));
  details_->addLayout(chips);
  if (dc == quarn::DamageClass::status && !move->effect.empty()) {
    QLabel* effect = tolv::label(QString::fromStdString(move->effect), tolv::font(10, QFont::Normal),
                                 Palette::textSecondary(), this);
    effect->setWordWrap(true);
    details_->addWidget(effect);
  }
}

} // namespace ostrel
