// The meta-object code of every target comes from moc run without the C++ standard library's include folders.
#include "App/Platform/MetaObjectCodeTests.h"

#include <gtest/gtest.h>

// Its own namespace: CI compiles this folder's files together.
namespace meta_object_code_tests {
namespace {

TEST(MetaObjectCode, ASignalGuardedByASystemHeaderMacroIsInTheMetaObject)
{
  ASSERT_TRUE(SystemGuardedSignal::declared) << "the system's headers do not define both macros here";
  EXPECT_GE(SystemGuardedSignal::staticMetaObject.indexOfSignal("threadsAvailable()"), 0);
}

} // namespace
} // namespace meta_object_code_tests
