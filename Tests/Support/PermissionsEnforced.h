#pragma once

#include "Support/SkipInCI.h"

#ifdef __linux__
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace quarn::test {

// Within its lifetime the thread (even as root) is held to file permissions: the capabilities that
// override them are dropped from the effective set and raised again afterwards. Threads started meanwhile
// inherit the lowered set.
class PermissionsEnforced {
public:
  PermissionsEnforced()
  {
#ifdef __linux__
    if (::geteuid() != 0)
      return;
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    if (::syscall(SYS_capget, &header, saved_) != 0)
      return;
    __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
    const unsigned mask = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);
    lowered[0].effective &= ~mask;
    active_ = ::syscall(SYS_capset, &header, lowered) == 0;
#endif
  }
  ~PermissionsEnforced()
  {
#ifdef __linux__
    if (active_) {
      __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
      ::syscall(SYS_capset, &header, saved_);
    }
#endif
  }
  PermissionsEnforced(const PermissionsEnforced&) = delete;
  PermissionsEnforced& operator=(const PermissionsEnforced&) = delete;

  // Whether permission bits now bind this thread.
  bool binding() const
  {
#ifdef __linux__
    return ::geteuid() != 0 || active_;
#else
    return true;
#endif
  }

private:
#ifdef __linux__
  __user_cap_data_struct saved_[2]{};
#endif
  bool active_ = false;
};

} // namespace quarn::test

// Leaves a test whose permission checks would not bind (`enforced` is not binding): skipped locally, failed
// in CI, where they must run.
#define QUARN_SKIP_UNLESS_BINDING(enforced)                                                                  \
  do {                                                                                                       \
    if (!(enforced).binding())                                                                               \
      QUARN_SKIP_OUTSIDE_CI("permissions cannot be enforced here");                                          \
  } while (false)
