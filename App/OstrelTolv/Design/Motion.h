#pragma once

#include <QEasingCurve>
#include <QGraphicsEffect>
#include <QPixmap>
#include <QPointF>
#include <QWidget>

class QVariantAnimation;

namespace ostrel {

// How a widget looks at the hidden end of a transition: its opacity, its offset from its place and its
// scale about its centre. The shown end is always opacity 1, no offset, scale 1.
struct MotionLook {
  double opacity = 0.0;
  QPointF offset;
  double scale = 1.0;

  // The look `progress` of the way from this hidden look to the shown one (0 hidden, 1 shown).
  MotionLook towardShown(double progress) const;
};

// Timing of one transition.
struct MotionTiming {
  int milliseconds = 200;
  QEasingCurve curve = QEasingCurve::InOutQuad;

  // An ease-in-out of `seconds`.
  static MotionTiming easeInOut(double seconds);
  // A spring of `response` seconds; with a damping fraction of 1 it settles without overshoot, below that it
  // settles a little faster and ends with a soft overshoot of position.
  static MotionTiming spring(double response, double dampingFraction);
};

// Draws its widget with a MotionLook: opacity, offset and scale about the widget's centre. The widget keeps
// its geometry; only its picture moves.
class MotionEffect : public QGraphicsEffect {
  Q_OBJECT
public:
  explicit MotionEffect(QObject* parent = nullptr);

  const MotionLook& look() const { return look_; }
  void setLook(const MotionLook& look);

  QRectF boundingRectFor(const QRectF& rect) const override;

protected:
  void draw(QPainter* painter) override;

private:
  MotionLook look_{1.0, {}, 1.0};
};

// A picture of a widget that has just gone, left in its place to play the widget's way out. It ignores the
// mouse and deletes itself when its transition ends.
class MotionGhost : public QWidget {
  Q_OBJECT
public:
  MotionGhost(const QPixmap& picture, const QRect& geometry, QWidget* parent);

  const MotionLook& look() const { return look_; }
  void setLook(const MotionLook& look);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QPixmap picture_;
  MotionLook look_{1.0, {}, 1.0};
};

// The application's transitions. Each honours reduce motion (then nothing animates) and does nothing for a
// widget that is not on screen. The state a transition leads to is in place at once: an entering widget is
// already shown at its place and a leaving one already gone; only the picture follows.
namespace Motion {

// Whether views animate now: false while the reduce-motion preference is on.
bool animates();

// Plays `widget`'s way in from `hidden`; returns the running animation or nullptr when nothing plays.
QVariantAnimation* enter(QWidget* widget, const MotionLook& hidden, const MotionTiming& timing);

// Leaves a ghost of `widget` (still shown, about to be hidden or deleted by the caller) that plays the way
// out to `hidden`; returns it or nullptr when nothing plays.
MotionGhost* leave(QWidget* widget, const MotionLook& hidden, const MotionTiming& timing);

// Fades the present picture of `widget` out over it while its new content (set by the caller after this
// call) shows underneath; returns the ghost or nullptr when nothing plays.
MotionGhost* crossfade(QWidget* widget, const MotionTiming& timing);

// Ends every transition running under `root` at once, in its end state.
void finishAll(QWidget* root);

} // namespace Motion

} // namespace ostrel
