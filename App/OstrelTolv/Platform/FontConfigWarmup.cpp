#include "OstrelTolv/Platform/FontConfigWarmup.h"

#include <dlfcn.h>

#include <utility>

#include "OstrelTolv/Platform/PoolTask.h"

namespace ostrel {

FontConfigWarmup::FontConfigWarmup()
{
  using Init = int (*)();
  auto* init = reinterpret_cast<Init>(dlsym(RTLD_DEFAULT, "FcInit"));
  if (!init)
    return;
  read_ = std::make_shared<PoolSignal>();
  PoolTask::start([init, read = read_] {
    init();
    read->release();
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
