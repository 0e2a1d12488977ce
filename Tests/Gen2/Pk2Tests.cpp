#include <gtest/gtest.h>

#include "QuarnKit/Gen2/Pk2.h"
#include "Support/Gen2ImageBuilder.h"

using namespace quarn;
using namespace quarn::test;

namespace {

Pk2 party(const Gen2Mon& mon)
{
  return Pk2(gen2Record(mon), gen2Name(mon.nickname), gen2Name(mon.otName), true);
}

Pk2 withDVs(std::uint8_t attackDefense, std::uint8_t speedSpecial)
{
  Gen2Mon mon;
  mon.dvAttackDefense = attackDefense;
  mon.dvSpeedSpecial = speedSpecial;
  return party(mon);
}

} // namespace

TEST(Pk2, DecodesAPartyRecord)
{
  Gen2Mon mon;
  mon.species = 249;
  mon.heldItem = 0xAD;
  mon.moves = {1, 2, 3, 251};
  mon.pp = {0xC5, 0x40, 0x3F, 0x80};
  mon.otID = 0x1234;
  mon.experience = 0x0186A0;
  mon.statExp = {1, 2, 3, 4, 0xFFFF};
  mon.dvAttackDefense = 0xA5;
  mon.dvSpeedSpecial = 0x3C;
  mon.friendship = 255;
  mon.pokerus = 0x21;
  mon.level = 70;
  mon.status = 0x10;
  mon.currentHP = 200;
  mon.maxHP = 250;
  mon.attack = 1;
  mon.defense = 2;
  mon.speed = 3;
  mon.spAttack = 4;
  mon.spDefense = 5;
  mon.nickname = "LUGIA";
  mon.otName = "KRIS";
  const Pk2 p = party(mon);
  EXPECT_EQ(p.species, 249);
  EXPECT_EQ(p.heldItem, 0xAD);
  EXPECT_EQ(p.moves, (std::array<std::int64_t, 4>{1, 2, 3, 251}));
  EXPECT_EQ(p.pp, (std::array<std::int64_t, 4>{5, 0, 63, 0}));
  EXPECT_EQ(p.ppUps, (std::array<std::int64_t, 4>{3, 1, 0, 2}));
  EXPECT_EQ(p.otID, 0x1234);
  EXPECT_EQ(p.experience, 100000);
  EXPECT_EQ(p.statExp, (std::array<std::int64_t, 5>{1, 2, 3, 4, 65535}));
  EXPECT_EQ(p.dvAttack, 10);
  EXPECT_EQ(p.dvDefense, 5);
  EXPECT_EQ(p.dvSpeed, 3);
  EXPECT_EQ(p.dvSpecial, 12);
  EXPECT_EQ(p.dvHP(), 6);
  EXPECT_EQ(p.friendship, 255);
  EXPECT_EQ(p.pokerus, 0x21);
  EXPECT_EQ(p.level, 70);
  EXPECT_EQ(p.nickname, "LUGIA");
  EXPECT_EQ(p.otName, "KRIS");
  EXPECT_TRUE(p.isParty);
  EXPECT_EQ(p.status, 0x10);
  EXPECT_EQ(p.currentHP, 200);
  EXPECT_EQ(p.maxHP, 250);
  EXPECT_EQ(p.attack, 1);
  EXPECT_EQ(p.defense, 2);
  EXPECT_EQ(p.speed, 3);
  EXPECT_EQ(p.spAttack, 4);
  EXPECT_EQ(p.spDefense, 5);
}

TEST(Pk2, BoxRecordHasNoPartyFields)
{
  Gen2Mon mon;
  mon.currentHP = 99;
  const Bytes full = gen2Record(mon); // 48 bytes, party fields present
  const Pk2 boxed(full, gen2Name("A"), gen2Name("B"), false);
  EXPECT_FALSE(boxed.isParty);
  for (const auto& field : {boxed.status, boxed.currentHP, boxed.maxHP, boxed.attack, boxed.defense,
                            boxed.speed, boxed.spAttack, boxed.spDefense})
    EXPECT_EQ(field, std::nullopt);
  // 32 bytes suffice for a boxed record.
  EXPECT_EQ(Pk2(ByteSpan(full).first(32), gen2Name("A"), gen2Name("B"), false), boxed);
}

TEST(Pk2, Shininess)
{
  struct Case {
    std::uint8_t ad, ss;
    bool shiny;
  };
  const Case cases[] = {{0xFA, 0xAA, true},  {0xDA, 0xAA, false}, {0xAA, 0xAA, true},  {0x2A, 0xAA, true},
                        {0x3A, 0xAA, true},  {0x1A, 0xAA, false}, {0xAA, 0xAB, false}, {0xAB, 0xAA, false},
                        {0xAA, 0xBA, false}, {0x00, 0x00, false}};
  for (const Case& c : cases)
    EXPECT_EQ(withDVs(c.ad, c.ss).isShiny(), c.shiny) << std::hex << int(c.ad) << " " << int(c.ss);
}

TEST(Pk2, GenderFromRatioAndDVs)
{
  using G = Pk2::Gender;
  struct Case {
    std::uint8_t ratio;
    std::uint8_t ad, ss;
    G gender;
  };
  const Case cases[] = {
      {31, 0x10, 0xF0, G::female}, // v = 31
      {31, 0x20, 0x00, G::male},   // v = 32
      {0, 0x00, 0x00, G::male},     {254, 0xFF, 0xFF, G::female}, {255, 0x00, 0x00, G::genderless},
      {127, 0x7F, 0xF0, G::female}, {127, 0x80, 0x00, G::male},   {253, 0xF0, 0xD0, G::female},
      {253, 0xF0, 0xE0, G::male},
  };
  for (const Case& c : cases)
    EXPECT_EQ(withDVs(c.ad, c.ss).gender(c.ratio), c.gender)
        << int(c.ratio) << " " << std::hex << int(c.ad) << " " << int(c.ss);
}

TEST(Pk2, UnownLetter)
{
  struct Case {
    std::uint8_t ad, ss;
    char letter;
  };
  // n = ((atk & 6)·32 + (def & 6)·8 + (spe & 6)·2 + (spc & 6)/2) / 10.
  const Case cases[] = {
      {0x00, 0x00, 'A'}, {0xFF, 0xFF, 'Z'}, {0x20, 0x00, 'G'}, {0x04, 0x00, 'D'}, {0x06, 0x66, 'G'}};
  for (const Case& c : cases)
    EXPECT_EQ(withDVs(c.ad, c.ss).unownLetter(), c.letter) << std::hex << int(c.ad) << " " << int(c.ss);
}

TEST(Pk2, CaughtDataIsNotPartOfTheValue)
{
  Gen2Mon a;
  Gen2Mon b = a;
  b.caughtData = {0x12, 0x34};
  EXPECT_EQ(party(a), party(b));
  EXPECT_EQ(std::hash<Pk2>{}(party(a)), std::hash<Pk2>{}(party(b)));
  Gen2Mon c = a;
  c.pp = {0x5E, 40, 0, 0}; // PP-ups are part of a Gen II value
  EXPECT_NE(party(a), party(c));
}
