#pragma once

#include <functional>
#include <utility>

#include <QObject>
#include <QTimer>

namespace ostrel {

// Coalesces requests to settle a model into one call on the next turn of the event loop. A settle run
// directly in between calls done(), which drops the queued one.
class DeferredSettle {
public:
  // Queues `settle` on `owner` unless a call is already queued; nothing runs once `owner` is gone.
  void schedule(QObject* owner, std::function<void()> settle)
  {
    if (scheduled_)
      return;
    scheduled_ = true;
    QTimer::singleShot(0, owner, [this, settle = std::move(settle)] {
      if (scheduled_)
        settle();
    });
  }
  void done() { scheduled_ = false; }

private:
  bool scheduled_ = false;
};

} // namespace ostrel
