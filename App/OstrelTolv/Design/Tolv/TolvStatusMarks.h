#pragma once

#include <cstdint>

#include <QWidget>

#include "QuarnKit/Dozoduz/AcquisitionModel.h"

namespace ostrel {

// Seen, caught and owned marks of a species in the open save; the compact form drops the labels (they stay
// in the help texts) and shows the owned count without its "×".
class TolvSeenCaughtOwned : public QWidget {
  Q_OBJECT
public:
  TolvSeenCaughtOwned(bool seen, bool caught, std::int64_t ownedCount, bool compact,
                      QWidget* parent = nullptr);
};

// The MET / UNMET / UNKNOWN capsule of a step; nothing for a descriptive step or with chips off.
class TolvStatusChip : public QWidget {
  Q_OBJECT
public:
  TolvStatusChip(quarn::StepStatus status, bool showChips, QWidget* parent = nullptr);

  // Hides the chip when the status has no chip.
  void setStatus(quarn::StepStatus status, bool showChips);
  QString text() const { return text_; }
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QString text_;
  QColor base_;
};

// One step of an acquisition plan: icon, title, detail (or "Trade Required." for an unmet trade) and chip.
class TolvStepRow : public QWidget {
  Q_OBJECT
public:
  TolvStepRow(const quarn::AcquisitionStep& step, bool showChips, QWidget* parent = nullptr);
  // The second line shown, empty when there is none.
  QString secondLine() const { return secondLine_; }

private:
  QString secondLine_;
};

} // namespace ostrel
