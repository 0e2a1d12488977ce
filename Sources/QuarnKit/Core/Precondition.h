#pragma once

#include <cstdio>
#include <cstdlib>

namespace quarn::detail {
[[noreturn]] inline void preconditionFailed(const char* condition, const char* message, const char* file,
                                            int line)
{
  std::fprintf(stderr, "%s:%d: precondition failed: %s (%s)\n", file, line, message, condition);
  std::abort();
}
} // namespace quarn::detail

// Aborts with a message when a caller breaks a documented precondition. Anything a user's file or action
// can reach must be validated before it gets here.
#define QUARN_PRECONDITION(cond, message)                                                                    \
  do {                                                                                                       \
    if (!(cond))                                                                                             \
      ::quarn::detail::preconditionFailed(#cond, message, __FILE__, __LINE__);                               \
  } while (false)
