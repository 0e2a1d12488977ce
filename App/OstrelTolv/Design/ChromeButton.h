#pragma once

#include <optional>

#include <QAbstractButton>
#include <QString>

#include "OstrelTolv/Design/SymbolIcon.h"

class QPainter;
class QVariantAnimation;

namespace ostrel {

// The button looks of the chrome: the bronze text buttons and icon buttons, the artwork tiles of the window
// header, the gold primary action, the ghost bronze button and the square icon button.
enum class ChromeButtonStyle {
  bronze,
  bronzeProminent,
  bronzeIcon,
  artTile,
  primaryAction,
  ghostBronze,
  ghostBronzeProminent,
  squareIcon,
};

// How a style shows a state: the whole button's opacity and its scale about the centre.
struct ButtonStateLook {
  double opacity;
  double scale;
  friend bool operator==(const ButtonStateLook&, const ButtonStateLook&) = default;
};
ButtonStateLook buttonStateLook(ChromeButtonStyle style, bool enabled, bool pressed);

// A button drawn in one chrome style. Its label is a text, a symbol, or (for `artTile`) an icon tile: the
// artwork of `tileName` from "Art", else `symbol` on a plain tile.
class ChromeButton : public QAbstractButton {
  Q_OBJECT
public:
  ChromeButton(ChromeButtonStyle style, const QString& text, QWidget* parent = nullptr);
  ChromeButton(ChromeButtonStyle style, SymbolName symbol, QWidget* parent = nullptr);

  // A header tile of side `size` showing `tileName`'s artwork or `fallbackSymbol`.
  static ChromeButton* artTile(const QString& tileName, SymbolName fallbackSymbol, int size,
                               QWidget* parent = nullptr);

  ChromeButtonStyle style() const { return style_; }
  // A symbol drawn before the text of a text button (none by default).
  void setLeadingSymbol(SymbolName symbol);
  QString leadingSymbol() const { return leadingSymbol_; }
  // Puts the leading symbol and the text at the button's leading edge (inside its padding), `gap` apart,
  // instead of centring them together.
  void setLabelAtLeadingEdge(double gap);
  // Where the leading symbol and the text are drawn, in the button's coordinates; empty without them.
  struct LabelGeometry {
    QRectF symbol;
    QRectF text;
  };
  LabelGeometry labelGeometry() const;
  // Side of a square icon button (default 28).
  void setSquareSize(int size);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void init();
  void paintSurface(QPainter& painter, const QRectF& rect) const;
  void paintLabel(QPainter& painter, const QRectF& rect) const;
  // The side of the square a symbol label fills.
  double symbolSide() const;
  QFont labelFont() const;
  QColor labelColor() const;

  ChromeButtonStyle style_;
  QString symbol_;
  QString tileName_;
  QString leadingSymbol_;
  // The gap of a label kept at the leading edge; centred when absent.
  std::optional<double> leadingEdgeGap_;
  int squareSize_ = 28;
  int tileSize_ = 44;
  // 0 at rest, 1 fully pressed; eased for the artwork tiles, immediate for the others.
  double pressAmount_ = 0.0;
  QVariantAnimation* pressAnimation_ = nullptr;
};

} // namespace ostrel
