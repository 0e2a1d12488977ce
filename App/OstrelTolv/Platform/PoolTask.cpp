#include "OstrelTolv/Platform/PoolTask.h"

#include <algorithm>
#include <deque>
#include <utility>

#include <QCoreApplication>
#include <QRunnable>
#include <QThread>
#include <QThreadPool>

#if defined(__SANITIZE_THREAD__)
#define OSTREL_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define OSTREL_THREAD_SANITIZER 1
#endif
#endif
#ifdef OSTREL_THREAD_SANITIZER
#include <sanitizer/tsan_interface.h>
#endif

namespace ostrel::PoolTask {

namespace {

// The pool passes a task to its thread under Qt's own locks, which ThreadSanitizer does not see (Qt is not
// built with it): the task says that hand-over itself, so what the starting thread wrote is ordered before
// the run.
class Task : public QRunnable {
public:
  explicit Task(std::function<void()> work) : work_(std::move(work))
  {
#ifdef OSTREL_THREAD_SANITIZER
    __tsan_release(this);
#endif
  }

  void run() override
  {
#ifdef OSTREL_THREAD_SANITIZER
    __tsan_acquire(this);
#endif
    work_();
  }

private:
  std::function<void()> work_;
};

// The application's tasks that do not paint have a pool of their own: Qt's global pool takes the raster
// engine's fills and the paintings, and a fill would otherwise wait behind a task.
QThreadPool& pool()
{
  static QThreadPool* const made = [] {
    // Kept for the life of the process, like the global pool.
    auto* created = new QThreadPool;
    // Tasks still running end before the application's objects go, as the global pool's do.
    qAddPostRoutine(waitForAll);
    return created;
  }();
  return *made;
}

// Qt 6.4's raster engine (which this builds against) cuts a fill of the main thread taller than some 40 pixels
// into slices and hands them to Qt's global pool, as many at once as the pool has free threads, then waits;
// later Qt releases give those slices a pool of their own. Each slice handed over costs a thread's wake-up,
// so beside the painters at work the pool leaves the fills only the threads that shorten them: two, measured on
// eight cores (one thread more slows a live resize, more cost the smaller fills their wake-ups).
constexpr int defaultFillThreads = 2;

class Painters {
public:
  enum class Place { last, first };

  // Runs `work` on a free painter, or queues it last or first.
  void add(std::function<void()> work, Place place)
  {
    {
      std::scoped_lock guard(lock_);
      balance();
      if (running_ >= painterCount()) {
        if (place == Place::first)
          queued_.push_front(std::move(work));
        else
          queued_.push_back(std::move(work));
        return;
      }
      ++running_;
      balance();
    }
    QThreadPool::globalInstance()->start(
        new Task([this, first = std::move(work)]() mutable { drain(std::move(first)); }));
  }

  void waitForAll()
  {
    std::unique_lock guard(lock_);
    idle_.wait(guard, [this] { return running_ == 0; });
  }

  // Sizes the global pool for every painter and `fills` threads more. The places of the painters not at work
  // are reserved, so the main thread's fills take only their own threads, and the pool's threads do not end
  // and start again as painters come and go.
  void setUp(int fills)
  {
    std::scoped_lock guard(lock_);
    QThreadPool::globalInstance()->setMaxThreadCount(painterCount() + fills);
    setUp_ = true;
    balance();
  }

private:
  // Reserves the global pool's places of the painters not at work. A place still taken (by the ending
  // painter's own thread, or a fill's slice) is reserved later, at the next painting: a reservation over the
  // pool's size would end the next thread that finishes a task. Called under the lock.
  void balance()
  {
    if (!setUp_)
      return;
    QThreadPool& global = *QThreadPool::globalInstance();
    const int idle = painterCount() - running_;
    for (; reserved_ < idle && global.activeThreadCount() < global.maxThreadCount(); ++reserved_)
      global.reserveThread();
    for (; reserved_ > idle; --reserved_)
      global.releaseThread();
  }

  void drain(std::function<void()> work)
  {
    while (work) {
      work();
      // Destroyed before the count drops: what it holds goes before a waiter is let through.
      work = nullptr;
      std::scoped_lock guard(lock_);
      if (queued_.empty()) {
        --running_;
        balance();
        idle_.notify_all();
        return;
      }
      work = std::move(queued_.front());
      queued_.pop_front();
    }
  }

  std::mutex lock_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> queued_;
  int running_ = 0;
  int reserved_ = 0;
  bool setUp_ = false;
};

Painters& painters()
{
  static Painters* const made = [] {
    // Painting ends before the application's objects go, like the other tasks.
    qAddPostRoutine(waitForAll);
    return new Painters;
  }();
  return *made;
}

// The works painted in turn: one painting task runs them while they keep coming.
class InTurn {
public:
  void add(std::function<void()> work)
  {
    {
      std::scoped_lock guard(lock_);
      queued_.push_back(std::move(work));
      if (running_)
        return;
      running_ = true;
    }
    painters().add([this] { drain(); }, Painters::Place::last);
  }

private:
  void drain()
  {
    for (;;) {
      std::function<void()> work;
      {
        std::scoped_lock guard(lock_);
        if (queued_.empty()) {
          running_ = false;
          return;
        }
        work = std::move(queued_.front());
        queued_.pop_front();
      }
      work();
    }
  }

  std::mutex lock_;
  std::deque<std::function<void()>> queued_;
  bool running_ = false;
};

} // namespace

void startPaintingInTurn(std::function<void()> work)
{
  static InTurn* const inTurn = new InTurn;
  inTurn->add(std::move(work));
}

void startPainting(std::function<void()> work)
{
  painters().add(std::move(work), Painters::Place::last);
}

void startPaintingFirst(std::function<void()> work)
{
  painters().add(std::move(work), Painters::Place::first);
}

void start(std::function<void()> work)
{
  pool().start(new Task(std::move(work)));
}

void startFirst(std::function<void()> work)
{
  pool().start(new Task(std::move(work)), 1);
}

void waitForAll()
{
  pool().waitForDone();
  painters().waitForAll();
}

// Painting tasks run on Qt's global pool, where the raster engine fills in place: at most the backdrop's four
// bands at once, where the machine has the cores.
int painterCount()
{
  static const int count = std::clamp(QThread::idealThreadCount() - 1, 1, 4);
  return count;
}

void setUpPools(int fillThreads)
{
  painters().setUp(fillThreads > 0 ? fillThreads : defaultFillThreads);
}

} // namespace ostrel::PoolTask

namespace ostrel {

void PoolSignal::release(int count)
{
  // Raised under the lock: a waiter let through may end the signal's life as soon as the lock is free.
  std::scoped_lock guard(lock_);
  available_ += count;
  raised_.notify_all();
}

void PoolSignal::acquire(int count)
{
  std::unique_lock guard(lock_);
  raised_.wait(guard, [&] { return available_ >= count; });
  available_ -= count;
}

int PoolSignal::available() const
{
  std::scoped_lock guard(lock_);
  return available_;
}

} // namespace ostrel
