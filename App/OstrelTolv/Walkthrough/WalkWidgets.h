#pragma once

#include <optional>
#include <string>

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include "OstrelTolv/Design/SymbolIcon.h"
#include "QuarnKit/Core/GameVersion.h"

class QVBoxLayout;
class QVariantAnimation;

namespace ostrel {

class TolvCard;

// A progress fraction that eases (in-out, 0.25 s) from the shown value to a new one, repainting its widget as
// it goes. It jumps at once under reduce motion, while the widget is hidden, and for the first value.
class WalkFractionTween : public QObject {
  Q_OBJECT
public:
  explicit WalkFractionTween(QWidget* owner);
  void setTarget(double fraction);
  double shown() const { return shown_; }
  double target() const { return target_; }
  // The running animation, or nullptr.
  QVariantAnimation* animation() const { return animation_; }

private:
  QWidget* owner_;
  double shown_ = 0;
  double target_ = 0;
  bool started_ = false;
  QVariantAnimation* animation_ = nullptr;
};

// The walkthrough's content card: black at 20 % on a rounded rectangle with a hairline edge and a soft
// shadow below. Children are laid out inside.
class WalkContentBlock : public QWidget {
  Q_OBJECT
public:
  explicit WalkContentBlock(double radius, QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  double radius_;
  QPixmap cache_;
};

// The selection look of the journey bar's segments, chips and lens buttons: bronze at 22 % with a gold edge.
void paintWalkSelectedBackground(QPainter& painter, const QRectF& rect);

// A painted plain button of the walkthrough bars: an optional symbol, a title, an optional trailing count and
// an optional progress line under them. Its colours and selection come from its owner.
class WalkPillButton : public QAbstractButton {
  Q_OBJECT
public:
  WalkPillButton(std::optional<SymbolName> symbol, const QString& title, double titleSize,
                 QWidget* parent = nullptr);

  void setColor(const QColor& color);
  void setSelectedLook(bool selected);
  bool selectedLook() const { return selected_; }
  // Empty hides the count.
  void setCount(const QString& count);
  const QString& count() const { return count_; }
  // Nothing hides the progress line; otherwise the filled fraction (0...1).
  void setProgress(std::optional<double> fraction);
  std::optional<double> progress() const { return progress_; }
  void setPadding(int horizontal, int vertical);
  void setMinimumHeightHint(int height) { minimumHeight_ = height; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  std::string symbol_;
  double titleSize_;
  QColor color_;
  bool selected_ = false;
  QString count_;
  std::optional<double> progress_;
  int padX_ = 12;
  int padY_ = 8;
  int minimumHeight_ = 0;
};

// A round symbol button: the symbol centred over a filled circle of `circle` (clear for none).
class WalkRoundButton : public QAbstractButton {
  Q_OBJECT
public:
  WalkRoundButton(SymbolName symbol, int symbolSize, int side, QWidget* parent = nullptr);
  void setColors(const QColor& symbol, const QColor& circle);
  void setSymbol(SymbolName symbol);
  const std::string& symbol() const { return symbol_; }
  QSize sizeHint() const override { return {side_, side_}; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  std::string symbol_;
  int symbolSize_;
  int side_;
  QColor symbolColor_;
  QColor circleColor_;
};

// Escapes `text` for a tooltip, which Qt may read as rich text.
QString walkTooltip(const QString& text);

// The column of a card's content, added under its title.
QVBoxLayout* walkCardContent(TolvCard* card, int spacing);

// The version's display name.
QString walkVersionName(quarn::GameVersion version);

} // namespace ostrel
