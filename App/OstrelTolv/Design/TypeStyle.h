#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include <QColor>
#include <QString>
#include <QWidget>

#include "OstrelTolv/Design/SymbolIcon.h"
#include "QuarnKit/GameData/DamageClass.h"
#include "QuarnKit/GameData/MoveInfo.h"
#include "QuarnKit/GameData/MoveType.h"

class QFontMetrics;

namespace ostrel {

// The colour of a move type (type chips, orbs, badges, move rows, filter strips, match-up tables).
QColor tint(quarn::MoveType type);
// The symbol of a move type.
SymbolName glyph(quarn::MoveType type);

// The six stats, in the order the editors list them.
enum class StatKind : std::uint8_t { hp, attack, defense, spAttack, spDefense, speed };
inline constexpr std::array<StatKind, 6> allStatKinds = {StatKind::hp,        StatKind::attack,
                                                         StatKind::defense,   StatKind::spAttack,
                                                         StatKind::spDefense, StatKind::speed};
// The colour of a stat's bars, chips and editor fields.
QColor tint(StatKind stat);

// A move's damage class as the move rows and the move browser show it: "Physical", "Special", "Status",
// with its chip colour and symbol.
QString damageClassName(quarn::DamageClass damageClass);
QColor damageClassColor(quarn::DamageClass damageClass);
SymbolName damageClassSymbol(quarn::DamageClass damageClass);

// A multi-part description of a move for help texts (tooltips) of the move pickers and move lines.
QString editorHelpText(const quarn::MoveInfo& move);

// A small capsule label: an optional symbol and a one-line caption in a pale tint of `color`, on `color` at a
// low opacity with a stronger border.
class TagChip : public QWidget {
  Q_OBJECT
public:
  TagChip(const QString& text, const QColor& color, std::optional<SymbolName> systemImage = std::nullopt,
          std::optional<int> labelWidth = std::nullopt, QWidget* parent = nullptr);

  QString text() const { return text_; }
  QColor color() const { return color_; }
  // Each setter repaints, and relays out only when the chip's size may change.
  void setText(const QString& text);
  void setColor(const QColor& color);
  void setSymbol(std::optional<SymbolName> systemImage);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  QFont labelFont() const;
  static double symbolSide(const QFontMetrics& metrics);
  int labelWidth() const;

  QString text_;
  QColor color_;
  QString systemImage_;
  std::optional<int> labelWidth_;
  // The symbol and height whose mask was last asked for ahead.
  QString preparedSymbol_;
};

} // namespace ostrel
