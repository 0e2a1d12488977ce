#include "OstrelTolv/Editors/AbilityChoiceField.h"

#include <algorithm>
#include <optional>
#include <utility>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "OstrelTolv/Design/ChromePainting.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Editors/InspectorBlocks.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "QuarnKit/GameData/GameDataStore.h"

namespace ostrel {

namespace {

const QString placeholder = QStringLiteral("No description available.");

QLabel* textLabel(const QString& text, int pixels, QFont::Weight weight, const QColor& color, QWidget* parent)
{
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  QFont f = label->font();
  f.setPixelSize(pixels);
  f.setWeight(weight);
  label->setFont(f);
  QPalette p = label->palette();
  p.setColor(QPalette::WindowText, color);
  label->setPalette(p);
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  return label;
}

} // namespace

// MARK: AbilityCard

AbilityCard::AbilityCard(Inputs inputs, QWidget* parent) : QAbstractButton(parent), inputs_(std::move(inputs))
{
  setFocusPolicy(Qt::TabFocus);
  setEnabled(!inputs_.isOnlyChoice);
  setCheckable(false);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(10, 8, 10, 8);
  row->setSpacing(8);
  auto* mark = new SymbolView(inputs_.isSelected ? "checkmark.circle.fill"_sym : "circle"_sym, 12,
                              inputs_.isSelected ? Palette::selection() : Palette::textSecondary(), this);
  mark->setAttribute(Qt::WA_TransparentForMouseEvents);
  mark->setContentsMargins(0, 2, 0, 0);
  auto* markColumn = new QVBoxLayout;
  markColumn->setContentsMargins(0, 2, 0, 0);
  markColumn->addWidget(mark);
  markColumn->addStretch();
  row->addLayout(markColumn);

  auto* column = new QVBoxLayout;
  column->setSpacing(2);
  auto* titleRow = new QHBoxLayout;
  titleRow->setSpacing(6);
  auto* name = textLabel(inputs_.name, 12, QFont::DemiBold, Palette::titleText(), this);
  name->setObjectName(QStringLiteral("abilityCard.name"));
  titleRow->addWidget(name);
  if (inputs_.isOnlyChoice) {
    auto* only = textLabel(QStringLiteral("Only ability"), 11, QFont::Medium, Palette::textSecondary(), this);
    only->setObjectName(QStringLiteral("abilityCard.only"));
    titleRow->addWidget(only);
  }
  titleRow->addStretch();
  column->addLayout(titleRow);
  if (showsDescription()) {
    auto* description = textLabel(inputs_.description, 11, QFont::Normal, Palette::textSecondary(), this);
    description->setObjectName(QStringLiteral("abilityCard.description"));
    description->setWordWrap(true);
    column->addWidget(description);
  }
  row->addLayout(column, 1);

  const QString help = showsDescription() ? inputs_.description : inputs_.name;
  setToolTip(help);
  setAccessibleName(showsDescription() ? inputs_.name + QStringLiteral(". ") + inputs_.description
                                       : inputs_.name);
}

bool AbilityCard::showsDescription() const
{
  return !inputs_.description.isEmpty() && inputs_.description != placeholder;
}

void AbilityCard::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
  // The application is always dark, so the unselected ground is the dark raised panel.
  p.fillPath(shape, inputs_.isSelected ? withOpacity(Palette::bronze(), 0.22)
                                       : withOpacity(Palette::panelRaisedDark(), 0.85));
  p.setPen(
      QPen(inputs_.isSelected ? Palette::bronzeHighlight() : withOpacity(Palette::bronzeMuted(), 0.45), 1));
  p.drawPath(shape);
  if (hasFocus())
    ChromePaint::focusRing(p, QRectF(rect()).adjusted(1, 1, -1, -1), 9);
}

void AbilityCard::keyPressEvent(QKeyEvent* event)
{
  if (!clickOnReturn(*this, *event))
    QAbstractButton::keyPressEvent(event);
}

// MARK: AbilityChoiceField

AbilityChoiceField::AbilityChoiceField(std::vector<std::int64_t> abilityIDs, std::int64_t selection,
                                       GameDataService& data, QWidget* parent)
    : QWidget(parent), abilityIDs_(std::move(abilityIDs)), selection_(selection), data_(data)
{
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(6);
  // Cards keep their own height; spare height goes below them.
  layout_->addStretch();
  rebuild();
}

std::int64_t AbilityChoiceField::effectiveSelection(std::int64_t selection, std::size_t count)
{
  if (count < 2)
    return 0;
  return std::clamp<std::int64_t>(selection, 0, static_cast<std::int64_t>(count) - 1);
}

std::vector<AbilityCard::Inputs> AbilityChoiceField::cardInputs(const std::vector<std::int64_t>& abilityIDs,
                                                                std::int64_t selection,
                                                                const quarn::GameDataStore* store)
{
  std::vector<AbilityCard::Inputs> cards;
  const std::int64_t chosen = effectiveSelection(selection, abilityIDs.size());
  for (std::size_t i = 0; i < abilityIDs.size(); ++i) {
    const std::int64_t id = abilityIDs[i];
    AbilityCard::Inputs card;
    card.name = QStringLiteral("Ability #%1").arg(id);
    card.description = placeholder;
    if (store) {
      if (const auto name = store->abilityName(id))
        card.name = QString::fromStdString(*name);
      if (const auto description = store->abilityDescription(id))
        card.description = QString::fromStdString(*description);
    }
    card.isSelected = static_cast<std::int64_t>(i) == chosen;
    card.isOnlyChoice = abilityIDs.size() < 2;
    cards.push_back(std::move(card));
  }
  return cards;
}

void AbilityChoiceField::setAbilityIDs(std::vector<std::int64_t> abilityIDs)
{
  if (abilityIDs == abilityIDs_)
    return;
  abilityIDs_ = std::move(abilityIDs);
  rebuild();
}

void AbilityChoiceField::setSelection(std::int64_t selection)
{
  if (selection == selection_)
    return;
  selection_ = selection;
  rebuild();
}

void AbilityChoiceField::rebuild()
{
  // The new cards take the old ones' place in the Tab chain, and the focus of a focused one.
  std::optional<std::size_t> focused;
  QWidget* before = nullptr;
  if (!cards_.empty()) {
    for (std::size_t i = 0; i < cards_.size(); ++i)
      if (cards_[i]->hasFocus())
        focused = i;
    for (QWidget* w = cards_.front()->previousInFocusChain(); w && w != cards_.front();
         w = w->previousInFocusChain())
      if (w->focusPolicy() != Qt::NoFocus && !isAncestorOf(w)) {
        before = w;
        break;
      }
  }
  // Old widgets leave the layout and are deleted later (a clicked card may still be on the stack).
  std::vector<QWidget*> old(cards_.begin(), cards_.end());
  if (empty_)
    old.push_back(empty_);
  cards_.clear();
  empty_ = nullptr;
  if (abilityIDs_.empty()) {
    empty_ = new QWidget(this);
    empty_->setObjectName(QStringLiteral("abilityChoice.empty"));
    auto* row = new QHBoxLayout(empty_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(new SymbolView("questionmark.circle"_sym, 12, Palette::textSecondary(), empty_));
    row->addWidget(
        textLabel(QStringLiteral("No ability data"), 12, QFont::Normal, Palette::textSecondary(), empty_));
    row->addStretch();
    layout_->insertWidget(layout_->count() - 1, empty_);
  } else {
    const auto inputs = cardInputs(abilityIDs_, selection_, data_.store().get());
    std::vector<QWidget*> chain{before};
    for (std::size_t i = 0; i < inputs.size(); ++i) {
      auto* card = new AbilityCard(inputs[i], this);
      card->setObjectName(QStringLiteral("abilityChoice.card%1").arg(i));
      const auto position = static_cast<std::int64_t>(i);
      connect(card, &AbilityCard::clicked, this, [this, position] {
        selection_ = position;
        emit selectionChanged(position);
        rebuild();
      });
      layout_->insertWidget(layout_->count() - 1, card);
      cards_.push_back(card);
      chain.push_back(card);
    }
    chainTabOrder(chain);
    // Shown now, not when the layout gets to it, so that it takes the focus before the old card goes.
    if (focused && *focused < cards_.size() && cards_[*focused]->isEnabled()) {
      cards_[*focused]->show();
      cards_[*focused]->setFocus(Qt::OtherFocusReason);
    }
  }
  for (QWidget* widget : old) {
    layout_->removeWidget(widget);
    widget->hide();
    widget->deleteLater();
  }
}

} // namespace ostrel
