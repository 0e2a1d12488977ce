/*
 * Lets a slot drag that rests on an arrow button step through boxes without a click. The event
 * filter turns drag events into setTargeted(), which starts the dwell or resets everything; each
 * timeout then enters fired(), which moves to the next state and starts the next wait. A single
 * timer serves all states, so one wait at most is pending. The overlay only draws what flash_
 * says.
 */
#include "OstrelTolv/Gen3/SpringLoadedBoxArrow.h"

#include <QAbstractButton>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include "OstrelTolv/Design/AccessibilityPrefs.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Document/SlotTransfer.h"

namespace ostrel {

namespace {

// The lit overlay: the selection colour at 0.38 in a rounded rectangle of radius 10, never hit.
class FlashOverlay : public QWidget {
public:
  // Keeps a reference to the owner's flag and not a copy, so setFlash() needs only to change the
  // flag and ask for a repaint.
  FlashOverlay(const bool& flash, QWidget* parent) : QWidget(parent), flash_(flash)
  {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
  }

protected:
  void paintEvent(QPaintEvent*) override
  {
    if (!flash_)
      return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 10, 10);
    painter.fillPath(shape, withOpacity(Palette::selection(), 0.38));
  }

private:
  const bool& flash_;
};

} // namespace

QtArrowTimer::QtArrowTimer()
{
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    if (timeout)
      timeout();
  });
}

void QtArrowTimer::start(int milliseconds)
{
  timer_.start(milliseconds);
}

void QtArrowTimer::stop()
{
  timer_.stop();
}

SpringLoadedBoxArrow::SpringLoadedBoxArrow(QAbstractButton* arrow, std::function<void()> step,
                                           std::unique_ptr<ArrowTimer> timer)
    : QObject(arrow), arrow_(arrow), step_(std::move(step)),
      timer_(timer ? std::move(timer) : std::make_unique<QtArrowTimer>())
{
  timer_->timeout = [this] { fired(); };
  overlay_ = new FlashOverlay(flash_, arrow);
  overlay_->setGeometry(arrow->rect());
  arrow->setAcceptDrops(true);
  arrow->installEventFilter(this);
}

SpringLoadedBoxArrow::~SpringLoadedBoxArrow()
{
  // The callback captures this object, so it is dropped before the timer is stopped.
  timer_->timeout = nullptr;
  timer_->stop();
}

void SpringLoadedBoxArrow::setTargeted(bool targeted)
{
  // Also runs on a repeated enter, which therefore begins a full new dwell.
  targeted_ = targeted;
  // Whatever was running stops; a blink cut short ends dark.
  timer_->stop();
  setFlash(false);
  state_ = State::idle;
  if (targeted) {
    state_ = State::dwelling;
    timer_->start(dwellMs);
  }
}

void SpringLoadedBoxArrow::blinkOrStep()
{
  if (AccessibilityPrefs::shared().reduceMotion()) {
    if (step_)
      step_();
    // step_ may itself have ended the hover through setTargeted(false); starting the timer then
    // would revive a stopped sequence.
    if (!targeted_)
      return;
    state_ = State::waiting;
    timer_->start(repeatMs);
    return;
  }
  setFlash(true);
  state_ = State::lit1;
  timer_->start(litMs);
}

void SpringLoadedBoxArrow::fired()
{
  // A timeout that arrives after the hover has ended goes dark and starts no new wait.
  if (!targeted_) {
    setFlash(false);
    state_ = State::idle;
    return;
  }
  switch (state_) {
  case State::idle:
    break;
  case State::dwelling:
  case State::waiting:
    blinkOrStep();
    break;
  case State::lit1:
    setFlash(false);
    state_ = State::dark1;
    timer_->start(darkMs);
    break;
  case State::dark1:
    setFlash(true);
    state_ = State::lit2;
    timer_->start(litMs);
    break;
  case State::lit2:
    setFlash(false);
    state_ = State::dark2;
    timer_->start(darkMs);
    break;
  // The step comes after both blinks: 450 + 90 + 70 + 90 + 70 = 770 ms after entering, then every
  // 650 + 320 = 970 ms.
  case State::dark2:
    if (step_)
      step_();
    if (!targeted_)
      return;
    state_ = State::waiting;
    timer_->start(repeatMs);
    break;
  }
}

void SpringLoadedBoxArrow::setFlash(bool on)
{
  if (flash_ == on)
    return;
  flash_ = on;
  overlay_->update();
}

bool SpringLoadedBoxArrow::eventFilter(QObject* watched, QEvent* event)
{
  if (watched != arrow_)
    return false;
  switch (event->type()) {
  case QEvent::Resize:
    overlay_->setGeometry(arrow_->rect());
    overlay_->raise();
    // Returning false lets the button handle its own resize, whereas the drag cases return true
    // and keep those events from it.
    return false;
  case QEvent::DragEnter: {
    auto* drag = static_cast<QDragEnterEvent*>(event);
    if (!SlotTransfer::accepts(drag->mimeData())) {
      drag->ignore();
      return true;
    }
    drag->acceptProposedAction();
    setTargeted(true);
    return true;
  }
  case QEvent::DragMove: {
    auto* drag = static_cast<QDragMoveEvent*>(event);
    if (targeted_)
      drag->acceptProposedAction();
    else
      drag->ignore();
    return true;
  }
  case QEvent::DragLeave:
    if (targeted_)
      setTargeted(false);
    return true;
  case QEvent::Drop:
    // Dropping on the arrow moves nothing; it only ends the hover.
    event->ignore();
    if (targeted_)
      setTargeted(false);
    return true;
  default:
    return false;
  }
}

} // namespace ostrel
