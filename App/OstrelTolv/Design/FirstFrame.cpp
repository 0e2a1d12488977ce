#include "OstrelTolv/Design/FirstFrame.h"

#include <deque>
#include <utility>

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

namespace ostrel::FirstFrame {

namespace {

enum class State { idle, pending, painted };

struct Piece {
  QPointer<QObject> context;
  std::function<void()> work;
};

State state = State::idle;

std::deque<Piece>& queue()
{
  static std::deque<Piece> pieces;
  return pieces;
}

// Runs the next piece whose context still exists and schedules the one after it.
void runNext()
{
  while (!queue().empty()) {
    Piece piece = std::move(queue().front());
    queue().pop_front();
    if (!piece.context)
      continue;
    piece.work();
    if (!queue().empty())
      QTimer::singleShot(0, QCoreApplication::instance(), &runNext);
    return;
  }
}

} // namespace

bool pending()
{
  return state == State::pending;
}

void begin()
{
  state = State::pending;
}

void painted()
{
  if (state == State::pending)
    state = State::painted;
}

void release()
{
  const bool waiting = state != State::idle;
  state = State::idle;
  if (waiting && !queue().empty())
    QTimer::singleShot(0, QCoreApplication::instance(), &runNext);
}

void afterFirstFrame(QObject* context, std::function<void()> work)
{
  if (state == State::idle) {
    work();
    return;
  }
  queue().push_back({context, std::move(work)});
}

} // namespace ostrel::FirstFrame
