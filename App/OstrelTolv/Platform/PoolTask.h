#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>

// Work handed to the application's thread pool (not Qt's global one). A task shares nothing mutable with the
// thread that starts it: it receives what it needs by value (resolved on the starting thread) and hands its
// result back through a `PoolSignal` it holds with the waiting thread.
namespace ostrel::PoolTask {

// Runs `work` on a thread of the pool.
void start(std::function<void()> work);
// Runs `work` on a thread of the pool when one is free now; false, and `work` is not run, otherwise.
bool tryStart(std::function<void()> work);
// Waits until every task started has ended. The application's end waits so too.
void waitForAll();
// Qt's raster engine cuts a fill of more than about a hundred spans (any shape taller than some 40 pixels)
// into slices, hands them to Qt's global pool and waits: for the fills of a window the hand-overs cost more
// than they share out. Given one thread, the pool takes each fill in one hand-over. Called before the
// application is made.
void keepQtFillsOnOneThread();

} // namespace ostrel::PoolTask

namespace ostrel {

// A count that pool tasks raise when their result is ready and another thread waits on: everything a task
// wrote before `release` is there for the thread that `acquire` lets through.
class PoolSignal {
public:
  void release(int count = 1);
  // Waits until `count` releases are available and takes them.
  void acquire(int count = 1);
  // The releases not taken yet.
  int available() const;

private:
  mutable std::mutex lock_;
  std::condition_variable raised_;
  int available_ = 0;
};

} // namespace ostrel
