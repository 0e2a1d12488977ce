#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QColor>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "OstrelTolv/Companions/WalkthroughModel.h"
#include "OstrelTolv/Walkthrough/WalkStepKind.h"
#include "OstrelTolv/Walkthrough/WalkWidgets.h"

class QFont;

namespace ostrel {

// How the status square of a step card looks and whether a click ticks.
struct StepStatusLook {
  std::string symbol;
  QColor color;
  QString help;
  bool clickable = false;
  friend bool operator==(const StepStatusLook&, const StepStatusLook&) = default;

  // A step with signals is read from the save and never ticked by hand (a manual tick on it shows as
  // verified); a signal-free step is ticked by hand while a save is open.
  static StepStatusLook of(bool hasSignals, quarn::WalkthroughStepState state, bool hasSave);
};

// The 22-point status square at the start of a step card.
class WalkStatusControl : public QAbstractButton {
  Q_OBJECT
public:
  explicit WalkStatusControl(QWidget* parent = nullptr);
  void setLook(const StepStatusLook& look);
  const StepStatusLook& look() const { return look_; }
  QSize sizeHint() const override { return {22, 22}; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  StepStatusLook look_;
};

// The chapter's progress ring: the done count inside a ring, a checkmark once done reaches a non-zero total.
class WalkProgressRing : public QWidget {
  Q_OBJECT
public:
  explicit WalkProgressRing(int size, QWidget* parent = nullptr);
  void setProgress(int done, int total);
  int done() const { return done_; }
  int total() const { return total_; }
  bool complete() const { return total_ > 0 && done_ >= total_; }
  // The drawn fraction, which eases to a new progress (see WalkFractionTween).
  const WalkFractionTween& fraction() const { return *fraction_; }
  QSize sizeHint() const override { return {size_, size_}; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  int size_;
  int done_ = 0;
  int total_ = 0;
  WalkFractionTween* fraction_;
};

// The first two lines of `text` laid out at `width`, the second elided when more follows.
QStringList twoLineText(const QString& text, const QFont& font, int width);

// What one step card shows.
struct StepCardLook {
  quarn::WalkthroughStep step;
  WalkStepKind kind = WalkStepKind::story;
  StepStatusLook status;
  bool hasNote = false;
  bool selected = false;
  bool playerHere = false;
  bool hasSave = false;
  bool ahead = false;
  friend bool operator==(const StepCardLook&, const StepCardLook&) = default;
};

// One step in the chapter's grid: status square, kind glyph, title, chips, two lines of body and the ahead
// pill; a note's dog-ear in the corner. A click or Return selects it.
class WalkStepCard : public QWidget {
  Q_OBJECT
public:
  explicit WalkStepCard(QWidget* parent = nullptr);
  void setLook(const StepCardLook& look);
  const StepCardLook& look() const { return look_; }
  WalkStatusControl* status() const { return status_; }
  // The chips shown, in order (a glitch tier, "Missable", "No return", "You are here").
  QStringList chips() const;
  // The painted chips, the ahead pill and the note's dog-ear carry help texts of their own.
  struct HelpRegion {
    QRectF rect;
    QString help;
  };
  std::vector<HelpRegion> helpRegions() const;
  // The help text under `point`: a chip's, the dog-ear's, or the card's own.
  QString helpAt(const QPoint& point) const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override { return {260, heightForWidth(260)}; }

signals:
  void tapped(std::int64_t stepID);
  void toggleRequested(std::int64_t stepID);

protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

private:
  int layoutHeight(int width, QPainter* painter, std::vector<HelpRegion>* regions = nullptr) const;

  StepCardLook look_;
  WalkStatusControl* status_;
  mutable int cachedWidth_ = -1;
  mutable int cachedHeight_ = 0;
  // The body's two lines at `linesWidth_`, laid out once per width and look.
  mutable int linesWidth_ = -1;
  mutable QStringList lines_;
};

} // namespace ostrel
