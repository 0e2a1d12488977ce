#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include <QRunnable>
#include <QScopeGuard>
#include <QThread>
#include <QThreadPool>

#include <gtest/gtest.h>

#if defined(__SANITIZE_THREAD__)
#define OSTREL_TEST_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define OSTREL_TEST_THREAD_SANITIZER 1
#endif
#endif
#ifdef OSTREL_TEST_THREAD_SANITIZER
#include <sanitizer/tsan_interface.h>
#endif

#include "OstrelTolv/Platform/PoolTask.h"

namespace ostrel {
namespace {

// Starts `work` on Qt's global pool, as the raster engine starts a fill's slice. The pool hands it to a thread
// under Qt's own locks, which ThreadSanitizer does not see: the hand-over is said here.
class Slice : public QRunnable {
public:
  explicit Slice(std::function<void()> work) : work_(std::move(work))
  {
#ifdef OSTREL_TEST_THREAD_SANITIZER
    __tsan_release(this);
#endif
  }

  static void start(std::function<void()> work) { QThreadPool::globalInstance()->start(new Slice(std::move(work))); }

  void run() override
  {
#ifdef OSTREL_TEST_THREAD_SANITIZER
    __tsan_acquire(this);
#endif
    work_();
  }

private:
  std::function<void()> work_;
};

// A painting task runs where the raster engine fills in place (a thread of Qt's global pool); other tasks
// never take that pool's threads.
TEST(PoolTask, PaintingRunsOnQtsGlobalPoolAndOtherWorkOnTheApplicationsOwn)
{
  std::atomic<bool> paintingOnGlobal{false};
  std::atomic<bool> workOnGlobal{true};
  PoolSignal done;
  PoolTask::startPainting([&] {
    paintingOnGlobal = QThreadPool::globalInstance()->contains(QThread::currentThread());
    done.release();
  });
  PoolTask::start([&] {
    workOnGlobal = QThreadPool::globalInstance()->contains(QThread::currentThread());
    done.release();
  });
  done.acquire(2);
  EXPECT_TRUE(paintingOnGlobal);
  EXPECT_FALSE(workOnGlobal);
}

// The main thread's fills take only their own threads of Qt's global pool while no painter is at work; while
// every painter is busy, paintings queue (one queued first ahead of those before it) and a fill's slices still
// find their threads.
TEST(PoolTask, FillsKeepTheirOwnThreadsBesideThePainters)
{
  constexpr int fillThreads = 2;
  // A painting of an earlier test gives its thread's place back as it ends: sized while it does, the pool
  // would count that place twice.
  PoolTask::waitForAll();
  PoolTask::setUpPools(fillThreads);
  const auto restore = qScopeGuard([] { PoolTask::setUpPools(); });
  {
    PoolSignal started;
    PoolSignal release;
    PoolSignal finished;
    for (int i = 0; i <= fillThreads; ++i)
      Slice::start([&] {
        started.release();
        release.acquire();
        finished.release();
      });
    started.acquire(fillThreads);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(started.available(), 0) << "a slice beyond the fill threads waits";
    release.release(fillThreads + 1);
    finished.acquire(fillThreads + 1);
  }
  const int painters = PoolTask::painterCount();
  PoolSignal started;
  PoolSignal release;
  for (int i = 0; i < painters; ++i)
    PoolTask::startPainting([&] {
      started.release();
      release.acquire();
    });
  started.acquire(painters);
  std::mutex lock;
  std::vector<int> order;
  const auto record = [&](int n) {
    std::scoped_lock guard(lock);
    order.push_back(n);
  };
  PoolTask::startPainting([&] { record(1); });
  PoolTask::startPainting([&] { record(2); });
  PoolTask::startPaintingFirst([&] { record(0); });
  // What a fill hands over runs now, beside the busy painters.
  PoolSignal slicesRan;
  for (int i = 0; i < fillThreads; ++i)
    Slice::start([&] { slicesRan.release(); });
  slicesRan.acquire(fillThreads);
  {
    std::scoped_lock guard(lock);
    EXPECT_TRUE(order.empty());
  }
  // One painter freed runs the queue in its order.
  release.release();
  PoolSignal unblocked;
  PoolTask::startPainting([&] { unblocked.release(); });
  unblocked.acquire();
  release.release(painters - 1);
  PoolTask::waitForAll();
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

// Work started first runs ahead of the work still waiting for a thread of the application's pool.
TEST(PoolTask, WorkStartedFirstRunsAheadOfTheWaiting)
{
  const int threads = QThread::idealThreadCount();
  PoolSignal started;
  PoolSignal release;
  // Said last by each blocking task: the pool's own wait is under Qt's locks, which ThreadSanitizer does not
  // see.
  PoolSignal finished;
  for (int i = 0; i < threads; ++i)
    PoolTask::start([&] {
      started.release();
      release.acquire();
      finished.release();
    });
  started.acquire(threads);
  std::mutex lock;
  std::vector<int> order;
  PoolSignal ran;
  const auto record = [&](int n) {
    {
      std::scoped_lock guard(lock);
      order.push_back(n);
    }
    ran.release();
  };
  PoolTask::start([&] { record(1); });
  PoolTask::start([&] { record(2); });
  PoolTask::startFirst([&] { record(0); });
  // One thread freed runs the waiting work in its order.
  release.release();
  ran.acquire(3);
  release.release(threads - 1);
  finished.acquire(threads);
  PoolTask::waitForAll();
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

// Works painted in turn run in the order given; those given while one runs follow it on its thread.
TEST(PoolTask, WorksPaintedInTurnKeepTheirOrderOnOneThread)
{
  PoolSignal release;
  PoolSignal done;
  std::mutex lock;
  std::vector<int> order;
  std::vector<QThread*> threads;
  const auto record = [&](int n) {
    std::scoped_lock guard(lock);
    order.push_back(n);
    threads.push_back(QThread::currentThread());
  };
  PoolTask::startPaintingInTurn([&] {
    release.acquire();
    record(0);
  });
  for (int n = 1; n < 5; ++n)
    PoolTask::startPaintingInTurn([&, n] {
      record(n);
      done.release();
    });
  release.release();
  done.acquire(4);
  PoolTask::waitForAll();
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(std::count(threads.begin(), threads.end(), threads.front()), 5);
  EXPECT_TRUE(QThreadPool::globalInstance()->contains(threads.front()));
}

} // namespace
} // namespace ostrel
