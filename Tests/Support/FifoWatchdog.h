#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace quarn::test {

// Ends a test that blocks on a FIFO: after a grace period it opens the FIFO for writing and closes it, which
// hands a blocked reader end-of-file, and records that it had to.
class FifoWatchdog {
public:
  explicit FifoWatchdog(const std::filesystem::path& fifo)
      : thread_([this, fifo] {
          std::unique_lock lock(mutex_);
          if (done_.wait_for(lock, std::chrono::seconds(10), [this] { return finished_; }))
            return;
          fired_ = true;
          const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
          if (fd >= 0)
            ::close(fd);
        })
  {
  }
  ~FifoWatchdog() { stop(); }
  FifoWatchdog(const FifoWatchdog&) = delete;
  FifoWatchdog& operator=(const FifoWatchdog&) = delete;

  // Stops the watch; true when the watched code ended by itself.
  bool stop()
  {
    {
      std::lock_guard lock(mutex_);
      finished_ = true;
    }
    done_.notify_all();
    if (thread_.joinable())
      thread_.join();
    return !fired_;
  }

private:
  std::mutex mutex_;
  std::condition_variable done_;
  bool finished_ = false;
  std::atomic<bool> fired_ = false;
  std::thread thread_;
};

// Puts a FIFO where `path` is, as another program would: made beside it, then renamed over it. False when
// the system refused.
inline bool renameFifoOver(const std::filesystem::path& path)
{
  const std::filesystem::path fifo = path.string() + ".fifo";
  return ::mkfifo(fifo.c_str(), 0600) == 0 && ::rename(fifo.c_str(), path.c_str()) == 0;
}

// Whether `path` itself is a FIFO.
inline bool isFifo(const std::filesystem::path& path)
{
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 && S_ISFIFO(status.st_mode);
}

} // namespace quarn::test
