#pragma once

#include <functional>
#include <memory>

namespace ostrel {

class PoolSignal;

// Reads the system's font configuration and font cache on a thread of the pool from the start of the
// process, while the application object connects to the display; the font database then finds them read
// instead of reading them on the GUI thread. The library is the one Qt itself loaded, found by name; where
// the process has none, nothing runs. The library is safe to initialise from two threads at once.
class FontConfigWarmup {
public:
  FontConfigWarmup();
  // Runs `read` on the pool in place of the library's initialisation (tests stand in a slow one).
  explicit FontConfigWarmup(std::function<void()> read);
  ~FontConfigWarmup();
  FontConfigWarmup(const FontConfigWarmup&) = delete;
  FontConfigWarmup& operator=(const FontConfigWarmup&) = delete;

  // Waits until the configuration is read.
  void wait();

private:
  std::shared_ptr<PoolSignal> read_;
};

} // namespace ostrel
