#pragma once

#include <array>
#include <optional>

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QWidget>

#include "QuarnKit/Core/GameVersion.h"

namespace ostrel {

// The verdict a legality seal shows. `unavailable` is the neutral seal for "no verdict" (no rules engine):
// muted bronze with a question mark, never in a verdict colour.
enum class LegalityTone { legal, warning, illegal, unavailable };

// The seal's colour and its shipped art name (none for `unavailable`, which is always drawn).
QColor legalityToneColor(LegalityTone tone);
std::optional<QString> legalitySealArtName(LegalityTone tone);

// A toothed outline: 2 × `teeth` points alternating between the outer radius and 0.85 of it, starting at the
// right and running clockwise. Empty for 0 teeth.
QPainterPath sealPath(const QRectF& rect, int teeth);
// A four-pointed star with inner radius 0.3 of the outer, first point up.
QPainterPath compassStarPath(const QRectF& rect);

class LegalitySeal : public QWidget {
  Q_OBJECT
public:
  LegalitySeal(LegalityTone tone, double size, QWidget* parent = nullptr);

  void setTone(LegalityTone tone);
  LegalityTone tone() const { return tone_; }
  QSize sizeHint() const override;
  static void paint(QPainter& painter, const QRectF& rect, LegalityTone tone, double size);

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  LegalityTone tone_;
  double size_;
};

// The eight badge colours by index, and the row an index picks: any integer, taken modulo 8 and made
// non-negative.
const std::array<QColor, 8>& gymBadgePalette();
int gymBadgePaletteIndex(long long index);

// The drawn badge: a gem diamond in the badge's colour when earned, a faint dimmed one when not.
class GymBadge : public QWidget {
  Q_OBJECT
public:
  GymBadge(long long index, bool earned, double size, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  static void paint(QPainter& painter, const QRectF& rect, long long index, bool earned, double size);
  // Starts drawing on the pool the gem `widget` will paint with `paint` into `rect` from a painter holding
  // `hints`.
  static void prepare(const QWidget& widget, const QRectF& rect, long long index, bool earned, double size,
                      QPainter::RenderHints hints);

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  long long index_;
  bool earned_;
  double size_;
};

// One gym badge of a game: its art from "Art/Badges" (greyed and faded when not earned), else the drawn
// badge.
class GymBadgeArt : public QWidget {
  Q_OBJECT
public:
  GymBadgeArt(quarn::GameVariant variant, long long index, bool earned, double size,
              QWidget* parent = nullptr);

  // "<game>_<badge>_<n>" for index 0...7; none outside.
  static std::optional<QString> resource(quarn::GameVariant variant, long long index);
  QSize sizeHint() const override;
  static void paint(QPainter& painter, const QRectF& rect, quarn::GameVariant variant, long long index,
                    bool earned, double size);

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  quarn::GameVariant variant_;
  long long index_;
  bool earned_;
  double size_;
};

// The emblem of a game: its art from "Art/Games", else a plain orb of the game's type.
class GameEmblem : public QWidget {
  Q_OBJECT
public:
  GameEmblem(quarn::GameVariant variant, double size, QWidget* parent = nullptr);

  static QString artName(quarn::GameVariant variant);
  QSize sizeHint() const override;
  static void paint(QPainter& painter, const QRectF& rect, quarn::GameVariant variant, double size);

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  quarn::GameVariant variant_;
  double size_;
};

// The round compass crest of the drawn title plaque.
class Crest : public QWidget {
  Q_OBJECT
public:
  explicit Crest(double size, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  static void paint(QPainter& painter, const QRectF& rect, double size);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  double size_;
};

} // namespace ostrel
