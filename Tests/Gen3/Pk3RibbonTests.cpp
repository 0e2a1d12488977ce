#include <gtest/gtest.h>

#include "Gen3/Pk3Fixtures.h"
#include "QuarnKit/Gen3/Pk3.h"

using namespace quarn;
using namespace pk3test;

namespace {

std::int64_t earned(std::uint32_t word)
{
  std::int64_t n = 0;
  for (const Pk3Ribbon& r : Pk3::decodeRibbonWord(word))
    n += r.isEarned() ? 1 : 0;
  return n;
}

} // namespace

TEST(Pk3Ribbons, EmptyWordListsAllSeventeen)
{
  const auto ribbons = Pk3::decodeRibbonWord(0);
  ASSERT_EQ(ribbons.size(), 17u);
  const char* keys[17] = {"cool",    "beauty",  "cute",     "smart",  "tough",  "champion",
                          "winning", "victory", "artist",   "effort", "marine", "land",
                          "sky",     "country", "national", "earth",  "world"};
  for (std::size_t i = 0; i < 17; ++i) {
    EXPECT_EQ(ribbons[i].key, keys[i]);
    EXPECT_EQ(ribbons[i].id(), keys[i]);
    EXPECT_EQ(ribbons[i].value, 0);
  }
  EXPECT_EQ(ribbons[0].detail, "No Cool contest ribbon");
  EXPECT_EQ(ribbons[4].detail, "No Tough contest ribbon");
  EXPECT_EQ(ribbons[5], (Pk3Ribbon{"champion", "Champion", "Defeated the Champion", 0}));
  EXPECT_EQ(ribbons[6].detail, "Battle Tower Lv. 50 streak ≥ 56");
  EXPECT_EQ(ribbons[16].detail, "Pokémon Festa tournament winner");
}

TEST(Pk3Ribbons, WordsAndCounts)
{
  struct Case {
    std::uint32_t word;
    std::int64_t count;
  };
  const Case cases[] = {
      {0, 0},        {0x80000000u, 0}, {0x78000000u, 0}, {0x07FFFFFFu, 17}, {0x7u, 1},
      {1u << 15, 1}, {1u << 26, 1},    {0x00000249u, 4}, // rank 1 in cool, beauty, cute and smart
  };
  for (const Case& c : cases) {
    EXPECT_EQ(earned(c.word), c.count) << std::hex << c.word;
    EXPECT_EQ(Pk3::ribbonCount(c.word), c.count) << std::hex << c.word;
  }

  const auto ranks = Pk3::decodeRibbonWord(7u | 4u << 3 | 2u << 6 | 1u << 9 | 3u << 12);
  EXPECT_EQ(ranks[0].value, 7);
  EXPECT_EQ(ranks[0].detail, "Master Rank Cool");
  EXPECT_EQ(ranks[1].detail, "Master Rank Beauty");
  EXPECT_EQ(ranks[2].detail, "Super Rank Cute");
  EXPECT_EQ(ranks[3].detail, "Normal Rank Smart");
  EXPECT_EQ(ranks[4].detail, "Hyper Rank Tough");
  // Bits 27-30 change no entry.
  EXPECT_EQ(Pk3::decodeRibbonWord(0x12345u | 0x78000000u), Pk3::decodeRibbonWord(0x12345u));
}

TEST(Pk3Ribbons, RecordCountsItsWord)
{
  Pk3 pk = record(handBuiltRecord()); // ribbon word 0x80000001: cool rank 1 and the fateful flag
  EXPECT_EQ(pk.ribbonCount(), 1);
  EXPECT_EQ(pk.namedRibbons()[0].detail, "Normal Rank Cool");
  pk.setModernFatefulEncounter(false);
  EXPECT_EQ(pk.decoded().ribbons, 1u);
  EXPECT_EQ(pk.ribbonCount(), 1);
}
