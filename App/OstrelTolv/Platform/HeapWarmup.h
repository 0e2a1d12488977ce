#pragma once

#include <cstddef>
// Under the GNU C library, any of its headers defines __GLIBC__, which `warms` reads.
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define OSTREL_HEAP_WARMUP_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define OSTREL_HEAP_WARMUP_SANITIZED 1
#endif
#endif

namespace ostrel::HeapWarmup {

// Whether `start` does anything in this build: with the GNU C library's allocator, not a sanitizer's.
#if defined(__GLIBC__) && !defined(OSTREL_HEAP_WARMUP_SANITIZED)
inline constexpr bool warms = true;
#else
inline constexpr bool warms = false;
#endif

// The first touch of a fresh page of memory costs a fault, and on a virtual machine a costly one: the GUI
// thread would take one for every page its heap grows into while it builds the first window. `start` takes
// `bytes` of the GUI thread's heap now and touches its pages on a thread of the pool, then hands it back to
// the allocator, where the GUI thread's next allocations find it, faulted in. Called once, first thing on the
// GUI thread, before the application object is made. Only with the GNU C library's allocator; elsewhere, and
// under a sanitizer's allocator, it does nothing.
void start(std::size_t bytes);

// The memory `start` takes when a save is opened at launch, and when none is.
inline constexpr std::size_t launchWithSave = 4u << 20;
inline constexpr std::size_t launchWithoutSave = 1u << 20;

} // namespace ostrel::HeapWarmup
