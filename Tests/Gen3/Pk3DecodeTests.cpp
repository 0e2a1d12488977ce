#include <gtest/gtest.h>

#include "Gen3/Pk3Fixtures.h"
#include "QuarnKit/Gen3/Pk3.h"
#include "Support/Gen3RecordEdits.h"

using namespace quarn;
using namespace pk3test;

namespace {

Bytes withHeader(std::uint32_t pid, std::uint16_t tid, std::uint16_t sid)
{
  Bytes r(80, 0);
  writeU32LE(r, 0, pid);
  writeU16LE(r, 4, tid);
  writeU16LE(r, 6, sid);
  return r;
}

} // namespace

TEST(Pk3Decode, ShinyBelowEight)
{
  // TID ^ SID ^ low ^ high: 7 is shiny, 8 is not.
  EXPECT_TRUE(record(withHeader(0x00000007u, 0, 0)).isShiny());
  EXPECT_FALSE(record(withHeader(0x00000008u, 0, 0)).isShiny());
  EXPECT_TRUE(record(withHeader(0x12341234u ^ 5u, 0x00F0, 0x00F0)).isShiny());
  EXPECT_FALSE(record(withHeader(0x00010000u | 9u, 0, 0)).isShiny()); // 9 ^ 1 = 8
}

TEST(Pk3Decode, GenderFromRatio)
{
  struct Case {
    std::uint32_t pid;
    std::int64_t ratio;
    Gender gender;
  };
  const Case cases[] = {
      {0x00, 254, Gender::female},
      {0xFF, 254, Gender::female},
      {0x00, 0, Gender::male},
      {0xFF, 0, Gender::male},
      {0x7F, 127, Gender::male},
      {0x7E, 127, Gender::female},
      {0x12345600, 255, Gender::genderless},
      {0x000000FF, 255, Gender::genderless},
      {0x100, 31, Gender::female},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Pk3::gender(c.pid, c.ratio), c.gender) << c.pid << " / " << c.ratio;
}

TEST(Pk3Decode, UnownLetterFromBitPairs)
{
  EXPECT_EQ(Pk3::unownForm(0), 0);
  EXPECT_EQ(Pk3::unownForm(0x03030303u), 255 % 28);
  EXPECT_EQ(Pk3::unownForm(0x01000000u), 64 % 28); // byte 3's pair is highest
  EXPECT_EQ(Pk3::unownForm(0x00000002u), 2);
  EXPECT_EQ(Pk3::unownForm(0xFCFCFCFCu), 0); // only the low pairs count
}

TEST(Pk3Decode, NicknameTestComparesEncodedBytes)
{
  Pk3 pk = record(handBuiltRecord());
  pk.setNickname("PIKACHU");
  EXPECT_FALSE(pk.isNicknamed("PIKACHU"));
  EXPECT_TRUE(pk.isNicknamed("PIKACH"));
  EXPECT_TRUE(pk.isNicknamed("PIKACHUU"));
  EXPECT_TRUE(pk.isNicknamed("PIKACHV"));
  pk.setNickname("ABCDEFGHIJ"); // ten letters, no terminator
  EXPECT_FALSE(pk.isNicknamed("ABCDEFGHIJ"));
  EXPECT_FALSE(pk.isNicknamed("ABCDEFGHIJK")); // the default name is cut at ten bytes too
}

TEST(Pk3Decode, NamesAreReadInTheRecordsLanguage)
{
  // Nickname bytes "ピカチュウ" and trainer bytes "サトシ" in the Japanese table.
  const Bytes pikachu = {0x9C, 0x56, 0x61, 0x85, 0x53, 0xFF};
  const Bytes satoshi = {0x5B, 0x64, 0x5C, 0xFF};
  Bytes raw = handBuiltRecord();
  std::copy(pikachu.begin(), pikachu.end(), raw.begin() + 0x08);
  std::copy(satoshi.begin(), satoshi.end(), raw.begin() + 0x14);
  raw[0x12] = Pk3::japaneseLanguage;
  const Pk3 japanese = record(raw);
  EXPECT_EQ(japanese.nickname(), "ピカチュウ");
  EXPECT_EQ(japanese.otName(), "サトシ");
  EXPECT_EQ(japanese.decoded().nickname, "ピカチュウ");
  // The same bytes in an English record read in the Western table.
  raw[0x12] = Pk3::englishLanguage;
  EXPECT_EQ(record(raw).nickname(), "???" "<?");
  // An Egg made in a Western game: its name is Japanese, its trainer the player.
  const Pk3 egg = test::asEgg(record(handBuiltRecord()));
  EXPECT_TRUE(egg.decoded().isEgg);
  EXPECT_EQ(egg.nickname(), "タマゴ");
  EXPECT_EQ(egg.otName(), "C");
}

TEST(Pk3Decode, MaxPPAndPPUpBytes)
{
  EXPECT_EQ(Pk3::maxPP(35, 3), 56);
  EXPECT_EQ(Pk3::maxPP(40, 5), 64);
  EXPECT_EQ(Pk3::maxPP(10, -1), 10);
  EXPECT_EQ(Pk3::maxPP(5, 1), 6);
  EXPECT_EQ(Pk3::ppUps(std::uint8_t{0xE4}), (std::array<std::int64_t, 4>{0, 1, 2, 3}));
  EXPECT_EQ(Pk3::ppBonusByte({}), 0);
  EXPECT_EQ(Pk3::ppBonusByte({5, -2, 1}), 0x13);
  EXPECT_EQ(Pk3::ppBonusByte({3, 3, 3, 3, 3}), 0xFF);
  EXPECT_EQ(record(handBuiltRecord()).ppUps(), (std::array<std::int64_t, 4>{0, 1, 2, 3}));
}

TEST(Pk3Decode, NatureAndPartyForm)
{
  EXPECT_EQ(record(withHeader(0xFFFFFFFFu, 0, 0)).decoded().natureIndex, 20);
  Bytes party = handBuiltRecord();
  party.resize(100, 0xAB);
  EXPECT_EQ(record(party).decoded(), record(handBuiltRecord()).decoded());
  EXPECT_EQ(record(party).level(), 0xAB);
  EXPECT_EQ(record(party).currentHP(), 0xABAB);
  EXPECT_EQ(record(party).maxHP(), 0xABAB);
}
