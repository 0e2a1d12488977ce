#include <vector>

#include <gtest/gtest.h>

#include "QuarnKit/Records/Gen3HallOfFame.h"
#include "Records/RecordsTestSupport.h"

using namespace quarn;
using namespace quarn::test;
using namespace quarn::test::records;
namespace R = quarn::Gen3Records;

namespace {

constexpr std::size_t sector28 = 0x1C000;
constexpr std::size_t sector29 = 0x1D000;
constexpr std::size_t dataPerSector = 0xF80;
constexpr std::size_t teamBytes = 120;

struct Member {
  std::uint16_t species;
  std::uint8_t level;
  std::string_view nickname = "MON";
  std::uint32_t tid = 0x00010002;
  std::uint32_t personality = 0xCAFEF00D;
};

// 7936 bytes of Hall of Fame data, the two sectors' data joined.
Bytes emptyData()
{
  return Bytes(2 * dataPerSector, 0);
}

void putMember(Bytes& data, std::size_t team, std::size_t slot, const Member& m)
{
  const std::size_t at = teamBytes * team + 20 * slot;
  writeU32LE(data, at, m.tid);
  writeU32LE(data, at + 4, m.personality);
  writeU16LE(data, at + 8, static_cast<std::uint16_t>(m.species | m.level << 9));
  const Bytes nickname = text(m.nickname, 10);
  std::copy(nickname.begin(), nickname.end(), data.begin() + static_cast<std::ptrdiff_t>(at + 10));
}

struct Footer {
  std::uint16_t id28 = 28;
  std::uint16_t id29 = 29;
  std::uint32_t signature29 = 0x08012025;
};

// An Emerald image carrying the data in sectors 28 and 29 with the given footers.
Bytes imageWith(const Bytes& data, Footer footer = {})
{
  Bytes image = Gen3ImageBuilder(GameVariant::emerald).build();
  std::copy(data.begin(), data.begin() + dataPerSector, image.begin() + sector28);
  std::copy(data.begin() + dataPerSector, data.end(), image.begin() + sector29);
  writeU16LE(image, sector28 + 0xFF4, footer.id28);
  writeU32LE(image, sector28 + 0xFF8, 0x08012025);
  writeU16LE(image, sector29 + 0xFF4, footer.id29);
  writeU32LE(image, sector29 + 0xFF8, footer.signature29);
  // The checksum word is left as garbage: it is not checked.
  writeU16LE(image, sector28 + 0xFF6, 0xDEAD);
  return image;
}

std::vector<std::int64_t> winNumbers(const std::vector<HallOfFameEntry>& teams)
{
  std::vector<std::int64_t> numbers;
  for (const HallOfFameEntry& team : teams)
    numbers.push_back(team.winNumber);
  return numbers;
}

} // namespace

TEST(Gen3HallOfFame, TeamsInStorageAndNewestFirstOrder)
{
  Bytes data = emptyData();
  for (std::size_t t = 0; t < 3; ++t)
    putMember(data, t, 0, {static_cast<std::uint16_t>(t + 1), 50});
  // Team 1's fourth member is empty: it keeps three, and team 2 is still read.
  putMember(data, 1, 1, {2, 51});
  putMember(data, 1, 2, {3, 52});
  putMember(data, 1, 4, {4, 53});
  const GBASave save(imageWith(data));

  const auto stored = R::hallOfFameEntries(save.file());
  EXPECT_EQ(winNumbers(stored), (std::vector<std::int64_t>{1, 2, 3}));
  EXPECT_EQ(winNumbers(R::hallOfFameEntries(save)), (std::vector<std::int64_t>{3, 2, 1}));
  ASSERT_EQ(stored.size(), 3u);
  EXPECT_EQ(stored[1].members.size(), 3u);
  EXPECT_EQ(stored[0].members[0], (HallOfFameMember{1, 50, "MON", 0x00010002, 0xCAFEF00D}));
  EXPECT_EQ(stored[0].id(), 1);
}

TEST(Gen3HallOfFame, SpeciesAndLevelShareOneWord)
{
  const struct {
    std::uint8_t low, high;
    std::int64_t species, level;
  } cases[] = {{0x19, 0xFE, 25, 127}, {0x19, 0x03, 281, 1}, {0xFF, 0xFF, 511, 127}};
  for (const auto& c : cases) {
    Bytes data = emptyData();
    putMember(data, 0, 0, {1, 1});
    data[8] = c.low;
    data[9] = c.high;
    const auto teams = R::parseHallOfFame(data);
    ASSERT_EQ(teams.size(), 1u);
    EXPECT_EQ(teams[0].members[0].species, c.species);
    EXPECT_EQ(teams[0].members[0].level, c.level);
  }
}

TEST(Gen3HallOfFame, TeamAcrossTheSectorJoinIsRead)
{
  // Team 33 starts at byte 3960, eight bytes before sector 29's data: its first member's trainer ID and
  // personality lie in sector 28, its species and nickname in sector 29.
  Bytes data = emptyData();
  for (std::size_t t = 0; t < 34; ++t)
    putMember(data, t, 0, {static_cast<std::uint16_t>(t + 1), 10});
  putMember(data, 33, 0, {386, 70, "DEOXYS", 0x11223344, 0x55667788});
  putMember(data, 33, 1, {385, 71, "JIRACHI"});
  const auto teams = R::hallOfFameEntries(imageWith(data));
  ASSERT_EQ(teams.size(), 34u);
  EXPECT_EQ(teams[33].winNumber, 34);
  ASSERT_EQ(teams[33].members.size(), 2u);
  EXPECT_EQ(teams[33].members[0], (HallOfFameMember{386, 70, "DEOXYS", 0x11223344, 0x55667788}));
  EXPECT_EQ(teams[33].members[1].nickname, "JIRACHI");
}

TEST(Gen3HallOfFame, InvalidSectorsOrAnEmptyFirstTeamGiveNoTeams)
{
  Bytes filled = emptyData();
  for (std::size_t t = 0; t < 3; ++t)
    putMember(filled, t, 0, {25, 5});
  Bytes firstEmpty = emptyData();
  putMember(firstEmpty, 1, 0, {25, 5}); // team 1 holds data but team 0 does not

  const struct {
    const char* label;
    Bytes image;
  } cases[] = {
      {"sector 29 names itself 30", imageWith(filled, {28, 30, 0x08012025})},
      {"sector 28 names itself 29", imageWith(filled, {29, 29, 0x08012025})},
      {"sector 29 without signature", imageWith(filled, {28, 29, 0})},
      {"first team empty", imageWith(firstEmpty)},
      {"image ends before sector 28", Bytes(filled.begin(), filled.end())},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_TRUE(R::hallOfFameEntries(c.image).empty());
  }
  const Bytes whole = imageWith(filled);
  EXPECT_EQ(R::hallOfFameEntries(whole).size(), 3u);
  EXPECT_TRUE(R::hallOfFameEntries(ByteSpan(whole).first(sector29 + 0xFFF)).empty());
}

TEST(Gen3HallOfFame, FiftyTeamsAtMost)
{
  Bytes data = emptyData();
  // Teams 50 to 65 fit in the data but lie past the fifty the games keep.
  for (std::size_t t = 0; t * teamBytes + 20 <= data.size(); ++t)
    putMember(data, t, 0, {static_cast<std::uint16_t>(t + 1), 5});
  const GBASave save(imageWith(data));
  const auto newest = R::hallOfFameEntries(save);
  ASSERT_EQ(newest.size(), 50u);
  EXPECT_EQ(newest.front().winNumber, 50);
  EXPECT_EQ(newest.front().members[0].species, 50);
  EXPECT_EQ(newest.back().winNumber, 1);
}

TEST(Gen3HallOfFame, ShortDataStopsAtItsEnd)
{
  Bytes data = emptyData();
  for (std::size_t s = 0; s < 6; ++s)
    putMember(data, 0, s, {static_cast<std::uint16_t>(s + 1), 5});
  putMember(data, 1, 0, {7, 5});
  // Fresh buffers of exactly the cut length, so that a read past them is caught by the sanitizers.
  const struct {
    std::size_t length;
    std::size_t teams;
    std::size_t firstTeamMembers;
  } cases[] = {{19, 0, 0}, {20, 1, 1}, {59, 1, 2}, {139, 1, 6}, {140, 2, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    const Bytes cut(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(c.length));
    const auto teams = R::parseHallOfFame(cut);
    ASSERT_EQ(teams.size(), c.teams);
    if (!teams.empty()) {
      EXPECT_EQ(teams[0].members.size(), c.firstTeamMembers);
    }
  }
}
