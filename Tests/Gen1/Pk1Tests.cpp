#include <gtest/gtest.h>

#include "QuarnKit/Gen1/Pk1.h"
#include "Support/Gen1ImageBuilder.h"

using namespace quarn;
using namespace quarn::test;

namespace {

Pk1 decode(const Gen1Mon& mon)
{
  return Pk1(gen1Record(mon), gen1Name(mon.nickname), gen1Name(mon.otName));
}

} // namespace

TEST(Pk1, DecodesEveryFieldOfTheRecord)
{
  Gen1Mon mon;
  mon.species = 0x99;
  mon.level = 42;
  mon.currentHP = 0x0102;
  mon.maxHP = 0x0203;
  mon.attack = 300;
  mon.defense = 301;
  mon.speed = 302;
  mon.special = 303;
  mon.status = 0x40;
  mon.moves = {1, 2, 3, 165};
  mon.pp = {0xE3, 0x05, 0x40, 0x3F};
  mon.otID = 0xBEEF;
  mon.experience = 0x0186A0;
  mon.statExp = {1, 256, 0xFFFF, 4, 5};
  mon.dvAttackDefense = 0xA5;
  mon.dvSpeedSpecial = 0x3C;
  mon.nickname = "SPARKY";
  mon.otName = "ASH";
  const Pk1 p = decode(mon);
  EXPECT_EQ(p.internalSpecies, 0x99);
  EXPECT_EQ(p.level, 42);
  EXPECT_EQ(p.currentHP, 0x0102);
  EXPECT_EQ(p.maxHP, 0x0203);
  EXPECT_EQ((std::array<std::int64_t, 4>{p.attack, p.defense, p.speed, p.special}),
            (std::array<std::int64_t, 4>{300, 301, 302, 303}));
  EXPECT_EQ(p.status, 0x40);
  EXPECT_EQ(p.moves, (std::array<std::int64_t, 4>{1, 2, 3, 165}));
  // PP-up bits are dropped: 0xE3 is PP 35 with three PP-ups.
  EXPECT_EQ(p.pp, (std::array<std::int64_t, 4>{35, 5, 0, 63}));
  EXPECT_EQ(p.otID, 0xBEEF);
  EXPECT_EQ(p.experience, 100000);
  EXPECT_EQ(p.statExp, (std::array<std::int64_t, 5>{1, 256, 65535, 4, 5}));
  EXPECT_EQ(p.dvAttack, 10);
  EXPECT_EQ(p.dvDefense, 5);
  EXPECT_EQ(p.dvSpeed, 3);
  EXPECT_EQ(p.dvSpecial, 12);
  EXPECT_EQ(p.dvHP(), 6);
  EXPECT_EQ(p.nickname, "SPARKY");
  EXPECT_EQ(p.otName, "ASH");
}

TEST(Pk1, HPDVTakesTheLowBitOfEachDV)
{
  struct Case {
    std::uint8_t ad, ss;
    std::int64_t hp;
  };
  const Case cases[] = {
      {0x00, 0x00, 0}, {0xFF, 0xFF, 15}, {0x10, 0x11, 11}, {0x01, 0x00, 4}, {0xA5, 0x3C, 6}};
  for (const Case& c : cases) {
    Gen1Mon mon;
    mon.dvAttackDefense = c.ad;
    mon.dvSpeedSpecial = c.ss;
    EXPECT_EQ(decode(mon).dvHP(), c.hp) << int(c.ad) << " " << int(c.ss);
  }
}

TEST(Pk1, NamesStopAtTheTerminatorOrFillTheField)
{
  const Bytes record = gen1Record(Gen1Mon{});
  const Bytes noTerminator(11, 0x80); // eleven A's
  const Bytes allTerminators(11, 0x50);
  const Pk1 p(record, noTerminator, allTerminators);
  EXPECT_EQ(p.nickname, "AAAAAAAAAAA");
  EXPECT_EQ(p.otName, "");
}

TEST(Pk1, RecordsDifferingOnlyInPPUpsAreEqual)
{
  Gen1Mon a;
  a.pp = {0x05, 0x0A, 0, 0};
  Gen1Mon b = a;
  b.pp = {0xC5, 0x4A, 0, 0};
  EXPECT_EQ(decode(a), decode(b));
  EXPECT_EQ(std::hash<Pk1>{}(decode(a)), std::hash<Pk1>{}(decode(b)));
  Gen1Mon c = a;
  c.otID = 1;
  EXPECT_NE(decode(a), decode(c));
}

TEST(Pk1, ReadsOnlyTheFirst44Bytes)
{
  Bytes record = gen1Record(Gen1Mon{});
  const Pk1 plain(record, gen1Name("A"), gen1Name("B"));
  record.resize(60, 0xEE);
  EXPECT_EQ(Pk1(record, gen1Name("A"), gen1Name("B")), plain);
}
