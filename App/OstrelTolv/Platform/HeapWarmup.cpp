#include "OstrelTolv/Platform/HeapWarmup.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include "OstrelTolv/Platform/PoolTask.h"

namespace ostrel::HeapWarmup {

void start(std::size_t bytes)
{
  if constexpr (!warms)
    return;
  // Below the allocator's threshold for a mapping of its own (128 KiB), so each block is cut from the heap
  // the GUI thread allocates from.
  constexpr std::size_t block = 120 * 1024;
  auto blocks = std::make_shared<std::vector<void*>>();
  blocks->reserve(bytes / block + 1);
  for (std::size_t taken = 0; taken < bytes; taken += block)
    if (void* memory = std::malloc(block))
      blocks->push_back(memory);
  // Kept for good after the blocks: freed, they then join one another but not the top of the heap, which the
  // allocator would give back to the system at once.
  static void* const fence = std::malloc(16);
  static_cast<void>(fence);
  PoolTask::start([blocks] {
    for (void* memory : *blocks) {
      auto* pages = static_cast<volatile char*>(memory);
      for (std::size_t offset = 0; offset < block; offset += 4096)
        pages[offset] = 0;
    }
    for (void* memory : *blocks)
      std::free(memory);
  });
}

} // namespace ostrel::HeapWarmup
