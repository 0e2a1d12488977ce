#include <gtest/gtest.h>

#include "QuarnKit/Gen4/Gen4SaveFile.h"
#include "Support/Gen4ImageBuilder.h"

using namespace quarn;
using quarn::test::Gen4HallOfFameAreaBuilder;
using quarn::test::Gen4ImageBuilder;
using Layout = Gen4SaveFile::Layout;
using Copy = Gen4SaveFile::Copy;
using Member = Gen4HallOfFameAreaBuilder::Member;

namespace {

// A one-member party that tells which slot it was written to: species slot + 1, level slot.
Member marker(std::size_t slot)
{
  Member m;
  m.species = static_cast<std::uint16_t>(slot + 1);
  m.level = static_cast<std::uint8_t>(slot);
  return m;
}

// An area whose every slot holds its marker.
Gen4HallOfFameAreaBuilder filledArea(std::uint32_t count, std::uint32_t next)
{
  Gen4HallOfFameAreaBuilder area;
  for (std::size_t slot = 0; slot < 30; ++slot)
    area.setSlot(slot, {marker(slot)});
  area.setCount(count).setNextSlot(next).setSaveCounter(1);
  return area;
}

Gen4SaveFile fileWith(Layout layout, const Bytes& primary, const Bytes& backup)
{
  Gen4ImageBuilder builder(layout);
  if (!primary.empty())
    builder.setHallOfFame(Copy::primary, primary);
  if (!backup.empty())
    builder.setHallOfFame(Copy::backup, backup);
  return Gen4SaveFile(builder.build());
}

std::vector<std::int64_t> slotsOf(const std::vector<Gen4HallOfFameEntry>& entries)
{
  std::vector<std::int64_t> out;
  for (const auto& e : entries)
    out.push_back(e.members.front().level);
  return out;
}

} // namespace

TEST(HallOfFame, DamagedAreasGiveNothing)
{
  const Bytes bad = filledArea(3, 3).corrupt().build();
  const Bytes reserved = filledArea(3, 3).setNonZeroReservedField().build();
  for (const Bytes& primary : {Bytes{}, bad, reserved}) {
    const Gen4SaveFile file = fileWith(Layout::diamondPearl, primary, bad);
    EXPECT_TRUE(file.hallOfFameEntries().empty());
    EXPECT_EQ(file.hallOfFameLifetimeClears(), 0);
  }
}

TEST(HallOfFame, ReadsNewestFirstAroundTheRing)
{
  struct Case {
    const char* name;
    std::uint32_t count, next;
    std::vector<std::int64_t> slots;
    std::int64_t firstIndex;
  };
  std::vector<std::int64_t> wrap;
  for (int s = 14; s >= 0; --s)
    wrap.push_back(s);
  for (int s = 29; s >= 15; --s)
    wrap.push_back(s);
  const Case cases[] = {
      {"one entry", 1, 1, {0}, 1},
      {"three entries", 3, 3, {2, 1, 0}, 3},
      {"next slot 0 wraps to 29", 2, 0, {29, 28}, 2},
      {"next slot taken modulo 30", 2, 31, {0, 29}, 2},
      {"45 entries, 30 kept", 45, 15, wrap, 45},
      {"no entries", 0, 5, {}, 0},
  };
  for (const Case& c : cases) {
    const Gen4SaveFile file = fileWith(Layout::platinum, filledArea(c.count, c.next).build(), {});
    const auto entries = file.hallOfFameEntries();
    EXPECT_EQ(slotsOf(entries), c.slots) << c.name;
    for (std::size_t d = 0; d < entries.size(); ++d)
      EXPECT_EQ(entries[d].index, c.firstIndex - static_cast<std::int64_t>(d)) << c.name;
    EXPECT_EQ(file.hallOfFameLifetimeClears(), c.count) << c.name;
  }
}

TEST(HallOfFame, LifetimeCountIsCappedButIndexIsNot)
{
  const Gen4SaveFile file = fileWith(Layout::diamondPearl, filledArea(12000, 7).build(), {});
  EXPECT_EQ(file.hallOfFameLifetimeClears(), 9999);
  const auto entries = file.hallOfFameEntries();
  ASSERT_EQ(entries.size(), 30u);
  EXPECT_EQ(entries.front().index, 12000);
  EXPECT_EQ(entries.back().index, 11971);
}

TEST(HallOfFame, MemberListsStopAtTheFirstInvalidSpecies)
{
  Member a = marker(0), b = marker(0), c = marker(0), zero, tooHigh;
  tooHigh.species = 494;
  Member legend = marker(0);
  legend.species = 493;
  Gen4HallOfFameAreaBuilder area;
  area.setSlot(0, {a, b, c, zero, a, a})
      .setSlot(1, {zero, a}) // first member empty: no entry, still counts as a step
      .setSlot(2, {legend, tooHigh, a})
      .setCount(3)
      .setNextSlot(3);
  const Gen4SaveFile file = fileWith(Layout::diamondPearl, area.build(), {});
  const auto entries = file.hallOfFameEntries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].index, 3);
  EXPECT_EQ(entries[0].members.size(), 1u);
  EXPECT_EQ(entries[0].members[0].species, 493);
  EXPECT_EQ(entries[1].index, 1);
  EXPECT_EQ(entries[1].members.size(), 3u);
}

TEST(HallOfFame, DecodesMemberFieldsAndDate)
{
  Member m;
  m.species = 445;
  m.level = 62;
  m.form = 1;
  m.personality = 0x89ABCDEF;
  m.otID = 0x00120034;
  m.nickname = "Garchomp";
  m.otName = "Lucas";
  m.moves = {337, 89, 0, 14};
  Gen4HallOfFameAreaBuilder area;
  area.setSlot(4, {m}, 2010, 3, 14).setCount(5).setNextSlot(5);
  const Gen4SaveFile file = fileWith(Layout::heartGoldSoulSilver, area.build(), {});
  const auto entries = file.hallOfFameEntries();
  ASSERT_EQ(entries.size(), 1u);
  const Gen4HallOfFameEntry& e = entries[0];
  EXPECT_EQ(e.index, 5);
  EXPECT_EQ(e.year, 2010);
  EXPECT_EQ(e.month, 3);
  EXPECT_EQ(e.day, 14);
  const Gen4HallOfFameMember expected{445,     62,         1,          "Garchomp",
                                      "Lucas", 0x89ABCDEF, 0x00120034, {337, 89, 0, 14}};
  EXPECT_EQ(e.members, std::vector<Gen4HallOfFameMember>{expected});
  EXPECT_EQ(std::hash<Gen4HallOfFameEntry>{}(e), std::hash<Gen4HallOfFameEntry>{}(entries[0]));
}

TEST(HallOfFame, ChoosesTheNewerCopy)
{
  struct Case {
    const char* name;
    std::uint32_t primaryCounter, backupCounter;
    bool primaryValid, backupValid;
    std::uint32_t expectedCount;
  };
  // The primary area records 10 clears, the backup 20.
  const Case cases[] = {
      {"backup newer", 7, 8, true, true, 20},
      {"primary newer", 8, 7, true, true, 10},
      {"equal counters", 7, 7, true, true, 10},
      {"primary wrapped", 0, 0xFFFFFFFF, true, true, 10},
      {"backup wrapped", 0xFFFFFFFF, 0, true, true, 20},
      {"only backup valid", 9, 1, false, true, 20},
      {"only primary valid", 1, 9, true, false, 10},
  };
  for (Layout layout : Gen4SaveFile::allLayouts) {
    for (const Case& c : cases) {
      auto primary = filledArea(10, 10).setSaveCounter(c.primaryCounter);
      auto backup = filledArea(20, 20).setSaveCounter(c.backupCounter);
      if (!c.primaryValid)
        primary.corrupt();
      if (!c.backupValid)
        backup.corrupt();
      const Gen4SaveFile file = fileWith(layout, primary.build(), backup.build());
      EXPECT_EQ(file.hallOfFameLifetimeClears(), c.expectedCount) << rawValue(layout) << ": " << c.name;
      EXPECT_EQ(file.hallOfFameEntries().front().index, c.expectedCount)
          << rawValue(layout) << ": " << c.name;
    }
  }
}

TEST(HallOfFame, AreaSitsWhereTheLayoutPutsIt)
{
  EXPECT_EQ(Gen4SaveFile::hallOfFameOffset(Layout::diamondPearl, Copy::primary), 0x20000u);
  EXPECT_EQ(Gen4SaveFile::hallOfFameOffset(Layout::platinum, Copy::backup), 0x60000u);
  EXPECT_EQ(Gen4SaveFile::hallOfFameOffset(Layout::heartGoldSoulSilver, Copy::primary), 0x23000u);
  // An area at the Sinnoh offset means nothing to a HeartGold/SoulSilver image.
  Bytes image = Gen4ImageBuilder(Layout::heartGoldSoulSilver).build();
  const Bytes area = filledArea(2, 2).build();
  std::copy(area.begin(), area.end(), image.begin() + 0x20000);
  EXPECT_TRUE(Gen4SaveFile(image).hallOfFameEntries().empty());
}
