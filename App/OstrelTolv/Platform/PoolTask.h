#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>

// Work handed to the application's thread pool, or, for work that paints, to Qt's global one. A task shares
// nothing mutable with the thread that starts it: it receives what it needs by value (resolved on the starting thread) and hands its
// result back through a `PoolSignal` it holds with the waiting thread.
namespace ostrel::PoolTask {

// Runs `work` on a thread of the pool.
void start(std::function<void()> work);
// As `start`, ahead of the tasks still waiting for a thread.
void startFirst(std::function<void()> work);
// Runs `work`, which paints, on a thread of Qt's global pool: there the raster engine fills in place, where
// on any other thread it cuts each fill of more than about a hundred spans (any shape taller than some 40
// pixels) into slices, hands them to that pool and waits.
void startPainting(std::function<void()> work);
// As `startPainting`, ahead of the paintings still waiting for a thread: for what a frame paints first.
void startPaintingFirst(std::function<void()> work);
// As `startPainting`, after every work given so before it: works given while one runs follow it on the same
// thread, which sets up its fonts once for all of them.
void startPaintingInTurn(std::function<void()> work);
// Waits until every task started, painting or not, has ended. The application's end waits so too.
void waitForAll();
// Sizes Qt's global pool: the painting tasks at work, at most `painterCount()` at once, and beside them
// `fillThreads` (a default when not above 0) for the slices of the main thread's fills. Called before the
// application is made.
void setUpPools(int fillThreads = 0);
// The painting tasks that run at once.
int painterCount();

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
