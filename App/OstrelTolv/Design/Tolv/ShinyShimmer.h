#pragma once

#include <functional>
#include <optional>

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QTimer>
#include <QWidget>

class QPainter;

namespace ostrel {

class PokemonPresentation;

// A Generation III Pokémon's muted accent: its species' first type tint, desaturated by 22 %; the system
// accent (the highlight colour) when the species or its types are unknown.
QColor accentColor(const PokemonPresentation& presentation);

// Seconds on a monotonic clock; tests pass a clock they step by hand.
using ShimmerClock = std::function<double()>;
ShimmerClock steadyShimmerClock();

// The sweep of one diagonal band of light across a shiny Pokémon's card or slot. It sweeps once when the
// view appears, again on a trigger change when the caller asks for replays, and when the Pokémon becomes
// shiny. `phase` runs from 0 (band parked before the card) to 1 (swept past it): 0.12 s of delay, then
// 0.9 s ease-in-out. With reduce motion on the state still changes but nothing animates or draws.
class ShinyShimmer : public QObject {
  Q_OBJECT
public:
  static constexpr double startDelay = 0.12;
  static constexpr double duration = 0.9;

  explicit ShinyShimmer(bool isShiny, ShimmerClock clock = steadyShimmerClock(), QObject* parent = nullptr);

  void setReplayWhen(bool replay) { replayWhen_ = replay; }
  void setHaptics(bool haptics) { haptics_ = haptics; }
  void setReduceMotion(bool reduce) { reduceMotion_ = reduce; }

  // Events of the view.
  void appear();
  void triggerChanged();
  void setShiny(bool isShiny);

  bool isShiny() const { return isShiny_; }
  bool hasSwept() const { return hasSwept_; }
  std::optional<double> sweptAt() const { return sweptAt_; }
  // Where the band is now.
  double phase() const;
  // A sweep is under way (in its start delay or moving).
  bool isAnimating() const;
  // Sweeps that asked for a haptic tap; the desktop has no haptic engine, so they are only counted.
  int hapticRequests() const { return hapticRequests_; }

  // Paints the band over `rect`, clipped to its rounded corners, with additive blending. Nothing when not
  // shiny or with reduce motion on.
  void paint(QPainter& painter, const QRectF& rect, double cornerRadius) const;

signals:
  // The band moved; the host repaints.
  void frame();

private:
  void park();
  void sweep(bool withHaptic);

  ShimmerClock clock_;
  bool isShiny_ = false;
  bool replayWhen_ = false;
  bool haptics_ = false;
  bool reduceMotion_ = false;
  bool hasSwept_ = false;
  std::optional<double> sweptAt_;
  double targetPhase_ = 0;
  std::optional<double> animationStart_; // when the band starts moving toward 1
  int hapticRequests_ = 0;
  QTimer ticker_;
};

// A transparent, click-through child that covers its parent and draws the parent's shimmer over it (and
// over nothing else). It follows the parent's size and the display preferences' reduce motion.
class ShinyShimmerOverlay : public QWidget {
  Q_OBJECT
public:
  ShinyShimmerOverlay(ShinyShimmer* shimmer, double cornerRadius, QWidget* parent);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  QPointer<ShinyShimmer> shimmer_;
  double cornerRadius_;
};

} // namespace ostrel
