#pragma once

#include <cstdint>

#include <QWidget>

namespace ostrel {

class ChromeButton;

// A stepper of two small bronze buttons ("decrement", "increment"). It shows no number and keeps no draft:
// a click asks for the shown value one step away, within the range, and the owner writes it and hands the
// stored value back with setValue. A button at the end of the range is disabled.
class BronzeStepper : public QWidget {
  Q_OBJECT
public:
  BronzeStepper(std::int64_t minimum, std::int64_t maximum, QWidget* parent = nullptr);

  std::int64_t value() const { return value_; }
  void setValue(std::int64_t value);
  ChromeButton* decrementButton() const { return decrement_; }
  ChromeButton* incrementButton() const { return increment_; }

signals:
  void valueRequested(std::int64_t value);

private:
  void step(std::int64_t delta);

  std::int64_t minimum_;
  std::int64_t maximum_;
  std::int64_t value_;
  ChromeButton* decrement_;
  ChromeButton* increment_;
};

} // namespace ostrel
