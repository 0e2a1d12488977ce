#include <cstdlib>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include "OstrelTolv/Platform/HeapWarmup.h"
#include "OstrelTolv/Platform/PoolTask.h"

namespace ostrel {
namespace {

// Page faults this thread has taken so far.
long threadFaults()
{
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_minflt;
}

// Faults taken while this thread allocates and writes `bytes` in small pieces, which it keeps in `kept`.
long faultsToAllocate(std::size_t bytes, std::vector<void*>& kept)
{
  const long before = threadFaults();
  for (std::size_t taken = 0; taken < bytes; taken += 200) {
    void* memory = std::malloc(200);
    std::memset(memory, 1, 200);
    kept.push_back(memory);
  }
  return threadFaults() - before;
}

// The warmed memory goes back to the allocator with its pages faulted in: the thread that started the warm-up
// then allocates into it without faults of its own, where the same allocations before took a fault a page.
TEST(HeapWarmup, TheStartingThreadAllocatesIntoPagesFaultedInAhead)
{
  if (!HeapWarmup::warms)
    GTEST_SKIP() << "the warm-up serves the GNU C library's own allocator";
#if defined(__GLIBC__)
  constexpr std::size_t bytes = 2u << 20;
  constexpr long pages = static_cast<long>(bytes / 4096);
  std::vector<void*> kept;
  kept.reserve(4 * bytes / 200);
  // What the heap held free is taken first, so the next allocations grow it.
  faultsToAllocate(8u << 20, kept);
  ASSERT_GT(faultsToAllocate(bytes, kept), pages / 2);

  HeapWarmup::start(2 * bytes);
  PoolTask::waitForAll();
  EXPECT_LT(faultsToAllocate(bytes, kept), pages / 10);
  for (void* memory : kept)
    std::free(memory);
#endif
}

} // namespace
} // namespace ostrel
