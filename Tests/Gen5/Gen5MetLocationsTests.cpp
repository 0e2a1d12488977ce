#include <string_view>

#include <gtest/gtest.h>

#include "QuarnKit/Gen5/Gen5MetLocations.h"

namespace quarn {
namespace {

// Every place code of Black/White and Black 2/White 2 has its name; codes the games leave unused have none.
TEST(Gen5MetLocations, EveryPlaceCodeHasItsName)
{
  for (std::int64_t code = 1; code <= Gen5MetLocations::maxCode; ++code) {
    SCOPED_TRACE(code);
    const auto name = Gen5MetLocations::name(code);
    EXPECT_EQ(name.has_value(), code != 3 && code != 138);
    if (name) {
      EXPECT_FALSE(name->empty());
    }
  }
  EXPECT_EQ(Gen5MetLocations::count(), Gen5MetLocations::maxCode - 2);
  struct Case {
    std::int64_t code;
    std::string_view name;
  };
  for (const Case& c : {Case{4, "Nuvema Town"}, Case{19, "Route 6"}, Case{40, "Victory Road"},
                        Case{60, "Poké Transfer Lab"}, Case{94, "Route 6"}, Case{117, "Aspertia City"},
                        Case{134, "Victory Road"}, Case{153, "Pledge Grove"}})
    EXPECT_EQ(Gen5MetLocations::name(c.code), c.name) << c.code;
  for (const std::int64_t absent : {0, 154, 30001, 60002})
    EXPECT_FALSE(Gen5MetLocations::name(absent)) << absent;
}

} // namespace
} // namespace quarn
