#pragma once

#include <optional>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QWidget>

#include "OstrelTolv/Design/SymbolIcon.h"
#include "QuarnKit/GameData/MoveType.h"

namespace ostrel {

// The rhombus that badges, corner gems and tiles are cut from: corners at the middles of `rect`'s edges.
QPainterPath gemDiamondPath(const QRectF& rect);

// A glossy drawn orb in a metal ring, in a move type's colour with its symbol (or `glyphOverride`).
class ElementalOrb : public QWidget {
  Q_OBJECT
public:
  ElementalOrb(quarn::MoveType type, double size, std::optional<SymbolName> glyphOverride = std::nullopt,
               bool glowing = false, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  // Draws the orb in the square of side `size` centred in `rect`.
  static void paint(QPainter& painter, const QRectF& rect, quarn::MoveType type, double size,
                    std::optional<SymbolName> glyphOverride, bool glowing);
  // Starts drawing on the pool the glow, ring and gem `widget` will paint with `paint` into `rect` from a
  // painter holding `hints`.
  static void prepare(const QWidget& widget, const QRectF& rect, quarn::MoveType type, double size,
                      bool glowing, QPainter::RenderHints hints);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  quarn::MoveType type_;
  double size_;
  std::optional<SymbolName> glyphOverride_;
  bool glowing_;
};

// The type gem: the type's artwork from "Art/Types", else its glowing elemental orb.
class GemOrb : public QWidget {
  Q_OBJECT
public:
  GemOrb(quarn::MoveType type, double size, QWidget* parent = nullptr);

  // "type_unknown" for mystery, else "type_" and the raw name.
  static QString artName(quarn::MoveType type);
  // Starts decoding every type's artwork on the pool, for a first frame that shows gems.
  static void decodeArtAhead();
  QSize sizeHint() const override;
  static void paint(QPainter& painter, const QRectF& rect, quarn::MoveType type, double size);
  // The type's artwork as `paint` reads it.
  static QImage art(quarn::MoveType type);
  // `paint` with the artwork read already: on any thread when `art` is not null.
  static void paint(QPainter& painter, const QRectF& rect, quarn::MoveType type, double size, const QImage& art);
  // Starts drawing on the pool the shadow or orb `widget` will paint with `paint` into `rect` from a painter
  // holding `hints`.
  static void prepare(const QWidget& widget, const QRectF& rect, quarn::MoveType type, double size,
                      QPainter::RenderHints hints);

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  quarn::MoveType type_;
  double size_;
};

// A capsule naming a move type beside its gem, compact or full.
class TypeChip : public QWidget {
  Q_OBJECT
public:
  TypeChip(quarn::MoveType type, bool compact, QWidget* parent = nullptr);

  // "Typeless" for mystery, else the raw name capitalised (shown upper-cased).
  static QString displayName(quarn::MoveType type);
  // The chip's size, and the chip drawn filling `bounds`: what the widget shows, for painting without one.
  static QSize sizeFor(quarn::MoveType type, bool compact);
  static void paint(QPainter& painter, const QRectF& bounds, quarn::MoveType type, bool compact);
  // `paint` with the gem's artwork (`GemOrb::art`) read already: on any thread when `art` is not null.
  static void paint(QPainter& painter, const QRectF& bounds, quarn::MoveType type, bool compact,
                    const QImage& art);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  quarn::MoveType type_;
  bool compact_;
};

// Width of a stat bar's fill: `width` × value / maxValue clamped to 0...1 (0 when maxValue < 1), but at least
// `height` when the fraction is above 0, so a small value shows as a dot. Never negative.
double statBarFillWidth(long long value, long long maxValue, double width, double height);

// A capsule bar for a value out of a maximum, `height` high across the full width.
class StatBar : public QWidget {
  Q_OBJECT
public:
  StatBar(long long value, long long maxValue, const QColor& tint, double height, QWidget* parent = nullptr);

  void setValue(long long value, long long maxValue);
  QSize sizeHint() const override;
  static void paint(QPainter& painter, const QRectF& rect, long long value, long long maxValue,
                    const QColor& tint);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  long long value_;
  long long maxValue_;
  QColor tint_;
  double height_;
};

} // namespace ostrel
