#pragma once

#include <cstdlib>
#include <string_view>

#include <gtest/gtest.h>

namespace quarn::test {

// Whether the tests run in CI (CI=true), where every test must run: the build has generated its data and the
// tests run as root, whose permission overrides they can drop.
inline bool runningInCI()
{
  const char* ci = std::getenv("CI");
  return ci != nullptr && std::string_view(ci) == "true";
}

} // namespace quarn::test

// Leaves a test that cannot run here: skipped locally, failed in CI.
#define QUARN_SKIP_OUTSIDE_CI(message)                                                                       \
  do {                                                                                                       \
    if (::quarn::test::runningInCI())                                                                        \
      FAIL() << (message);                                                                                   \
    GTEST_SKIP() << (message);                                                                               \
  } while (false)
