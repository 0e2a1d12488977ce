#include "OstrelTolv/Platform/FontConfigWarmup.h"

#include <dlfcn.h>
#include <utility>

#include "OstrelTolv/Platform/PoolTask.h"

namespace ostrel {

namespace {

// The library's initialisation, where the process has the library.
std::function<void()> fontConfigInit()
{
  using Init = int (*)();
  auto* init = reinterpret_cast<Init>(dlsym(RTLD_DEFAULT, "FcInit"));
  if (!init)
    return {};
  return [init] { init(); };
}

} // namespace

FontConfigWarmup::FontConfigWarmup() : FontConfigWarmup(fontConfigInit()) {}

FontConfigWarmup::FontConfigWarmup(std::function<void()> read)
{
  if (!read)
    return;
  read_ = std::make_shared<PoolSignal>();
  PoolTask::start([read = std::move(read), done = read_] {
    read();
    done->release();
  });
}

FontConfigWarmup::~FontConfigWarmup()
{
  wait();
}

void FontConfigWarmup::wait()
{
  if (read_)
    std::exchange(read_, nullptr)->acquire();
}

} // namespace ostrel
