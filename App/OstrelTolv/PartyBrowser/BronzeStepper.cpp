#include "OstrelTolv/PartyBrowser/BronzeStepper.h"

#include <algorithm>

#include <QHBoxLayout>

#include "OstrelTolv/Design/ChromeButton.h"
#include "OstrelTolv/Design/SymbolIcon.h"

namespace ostrel {

BronzeStepper::BronzeStepper(std::int64_t minimum, std::int64_t maximum, QWidget* parent)
    : QWidget(parent), minimum_(minimum), maximum_(maximum), value_(minimum)
{
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  decrement_ = new ChromeButton(ChromeButtonStyle::squareIcon, "minus"_sym, this);
  increment_ = new ChromeButton(ChromeButtonStyle::squareIcon, "plus"_sym, this);
  decrement_->setObjectName(QStringLiteral("decrement"));
  increment_->setObjectName(QStringLiteral("increment"));
  decrement_->setAccessibleName(QStringLiteral("Decrement"));
  increment_->setAccessibleName(QStringLiteral("Increment"));
  for (auto* button : {decrement_, increment_}) {
    button->setSquareSize(24);
    layout->addWidget(button);
  }
  connect(decrement_, &ChromeButton::clicked, this, [this] { step(-1); });
  connect(increment_, &ChromeButton::clicked, this, [this] { step(1); });
  setValue(minimum);
}

void BronzeStepper::setValue(std::int64_t value)
{
  value_ = value;
  decrement_->setEnabled(value_ > minimum_);
  increment_->setEnabled(value_ < maximum_);
}

void BronzeStepper::step(std::int64_t delta)
{
  const std::int64_t target = std::clamp(value_ + delta, minimum_, maximum_);
  if (target != value_)
    emit valueRequested(target);
}

} // namespace ostrel
