#include <gtest/gtest.h>

#include "QuarnKit/Gen4/Pk4.h"
#include "Support/Gen45Fixtures.h"

using namespace quarn;
using namespace quarn::test;

namespace {
Pk4 withRibbons(std::uint32_t gba, std::uint32_t ds1, std::uint64_t ds2)
{
  auto b = samplePk4Builder();
  b.u32(B::attacks, 0x14, gba)
      .u32(B::growth, 0x1C, ds1)
      .u32(B::condition, 0x18, static_cast<std::uint32_t>(ds2))
      .u32(B::condition, 0x1C, static_cast<std::uint32_t>(ds2 >> 32));
  return Pk4(b.encrypted(), false);
}
} // namespace

TEST(Pk4Ribbons, NameLists)
{
  ASSERT_EQ(Pk4::gbaRibbonNames().size(), 32u);
  ASSERT_EQ(Pk4::ds1RibbonNames().size(), 28u);
  ASSERT_EQ(Pk4::ds2RibbonNames().size(), 20u);
  EXPECT_EQ(Pk4::gbaRibbonNames()[3], "Cool Master");
  EXPECT_EQ(Pk4::gbaRibbonNames()[5], "Beauty Super");
  EXPECT_EQ(Pk4::gbaRibbonNames()[20], "Champion");
  EXPECT_EQ(Pk4::gbaRibbonNames()[31], "World");
  EXPECT_EQ(Pk4::ds1RibbonNames()[0], "Sinnoh Champion");
  EXPECT_EQ(Pk4::ds1RibbonNames()[27], "Premier");
  EXPECT_EQ(Pk4::ds2RibbonNames()[1], "Cool Great");
  EXPECT_EQ(Pk4::ds2RibbonNames()[18], "Tough Ultra");
}

TEST(Pk4Ribbons, Lists)
{
  struct Case {
    std::uint32_t gba;
    std::uint32_t ds1;
    std::uint64_t ds2;
    std::size_t count;
    std::string firstKey, lastKey, lastName;
  };
  for (const Case& c :
       {Case{0x80000001, 0, 0, 2, "gba_0", "gba_31", "World"},
        Case{0, 0xFFFFFFFF, 0, 28, "ds1_0", "ds1_27", "Premier"},
        Case{0, 0, ~0ull, 20, "ds2_0", "ds2_19", "Tough Master"}, Case{0, 0, 1ull << 20, 0, "", "", ""},
        Case{8, 8, 8, 3, "gba_3", "ds2_3", "Cool Master"}}) {
    const Pk4 pk = withRibbons(c.gba, c.ds1, c.ds2);
    const auto ribbons = pk.ribbons();
    ASSERT_EQ(ribbons.size(), c.count);
    EXPECT_EQ(pk.ribbonCount(), static_cast<std::int64_t>(c.count));
    if (c.count == 0)
      continue;
    EXPECT_EQ(ribbons.front().key, c.firstKey);
    EXPECT_EQ(ribbons.back().key, c.lastKey);
    EXPECT_EQ(ribbons.back().id(), c.lastKey);
    EXPECT_EQ(ribbons.back().name, c.lastName);
  }
  const auto mixed = withRibbons(8, 8, 8).ribbons();
  EXPECT_EQ(mixed[0].name, "Cool Master");
  EXPECT_EQ(mixed[1].name, "Double Ability");
  EXPECT_NE(mixed[0], mixed[2]);
  EXPECT_EQ(withRibbons(0, 0, 0).ribbonCount(), 0);
}
