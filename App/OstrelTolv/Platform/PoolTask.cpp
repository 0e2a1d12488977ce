#include "OstrelTolv/Platform/PoolTask.h"

#include <utility>

#include <QCoreApplication>
#include <QRunnable>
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

// The application's tasks have a pool of their own: Qt's global pool takes the raster engine's fills, and a
// fill would otherwise wait behind a task (and a task behind the slices of fills).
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

} // namespace

void start(std::function<void()> work)
{
  pool().start(new Task(std::move(work)));
}

bool tryStart(std::function<void()> work)
{
  auto* task = new Task(std::move(work));
  if (pool().tryStart(task))
    return true;
  delete task;
  return false;
}

void waitForAll()
{
  pool().waitForDone();
}

void keepQtFillsOnOneThread()
{
  QThreadPool::globalInstance()->setMaxThreadCount(1);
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
