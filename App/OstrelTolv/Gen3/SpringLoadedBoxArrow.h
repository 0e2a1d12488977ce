#pragma once

#include <functional>
#include <memory>

#include <QObject>
#include <QPointer>
#include <QTimer>

class QAbstractButton;
class QWidget;

namespace ostrel {

// The one-shot timer the arrow waits on; tests put in one they fire by hand.
class ArrowTimer {
public:
  virtual ~ArrowTimer() = default;
  virtual void start(int milliseconds) = 0;
  virtual void stop() = 0;
  std::function<void()> timeout;
};

// A single-shot QTimer.
class QtArrowTimer : public ArrowTimer {
public:
  QtArrowTimer();
  void start(int milliseconds) override;
  void stop() override;

private:
  QTimer timer_;
};

// Makes a box arrow spring-loaded: while a slot drag rests on it, after 0.45 s it flashes twice (lit 0.09 s,
// dark 0.07 s) and steps one box, then every 0.65 s it flashes and steps again. With reduce motion nothing
// flashes: the first step comes at 0.45 s, then one every 0.65 s. Leaving or dropping stops it at once with
// the flash off; a drop on the arrow is refused. Other drags never target it.
class SpringLoadedBoxArrow : public QObject {
  Q_OBJECT
public:
  static constexpr int dwellMs = 450;
  static constexpr int litMs = 90;
  static constexpr int darkMs = 70;
  static constexpr int repeatMs = 650;

  enum class State { idle, dwelling, lit1, dark1, lit2, dark2, waiting };

  SpringLoadedBoxArrow(QAbstractButton* arrow, std::function<void()> step,
                       std::unique_ptr<ArrowTimer> timer = nullptr);
  ~SpringLoadedBoxArrow() override;

  // A slot drag entered (true) or left (false) the arrow.
  void setTargeted(bool targeted);
  bool isTargeted() const { return targeted_; }
  bool isFlashing() const { return flash_; }
  State state() const { return state_; }
  // The click-through overlay that shows the flash.
  QWidget* flashOverlay() const { return overlay_; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void fired();
  void blinkOrStep();
  void setFlash(bool on);

  QPointer<QAbstractButton> arrow_;
  std::function<void()> step_;
  std::unique_ptr<ArrowTimer> timer_;
  QWidget* overlay_ = nullptr;
  bool targeted_ = false;
  bool flash_ = false;
  State state_ = State::idle;
};

} // namespace ostrel
