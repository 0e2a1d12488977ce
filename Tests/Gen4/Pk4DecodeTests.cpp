#include <gtest/gtest.h>

#include "QuarnKit/Gen4/Pk4.h"
#include "Support/Gen45Fixtures.h"

using namespace quarn;
using namespace quarn::test;

TEST(Pk4Decode, HandBuiltRecordFields)
{
  const Pk4 pk(samplePk4Builder().encrypted(), false);
  EXPECT_EQ(pk.personality(), samplePID);
  EXPECT_EQ(pk.sanity(), 0);
  EXPECT_TRUE(pk.checksumValid());
  EXPECT_EQ(pk.storedChecksum(), samplePk4Builder().checksum());
  EXPECT_FALSE(pk.isParty());
  EXPECT_EQ(pk.species(), 25);
  EXPECT_EQ(pk.heldItem(), 0x0123);
  EXPECT_EQ(pk.otID(), sampleOTID);
  EXPECT_EQ(pk.visibleTID(), 12345);
  EXPECT_EQ(pk.secretID(), 54321);
  EXPECT_EQ(pk.experience(), 1000);
  EXPECT_EQ(pk.friendship(), 70);
  EXPECT_EQ(pk.ability(), 9);
  EXPECT_EQ(pk.originLanguage(), 2);
  EXPECT_EQ(pk.evs(), (std::array<std::int64_t, 6>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(pk.moves(), (std::array<std::int64_t, 4>{85, 86, 87, 0}));
  EXPECT_EQ(pk.movePP(), (std::array<std::int64_t, 4>{15, 20, 10, 0}));
  EXPECT_EQ(pk.movePPUps(), (std::array<std::int64_t, 4>{1, 2, 3, 0}));
  EXPECT_EQ(pk.ivs(), (std::array<std::int64_t, 6>{31, 30, 29, 28, 27, 26}));
  EXPECT_FALSE(pk.isEgg());
  EXPECT_TRUE(pk.hasNickname());
  EXPECT_EQ(pk.genderCode(), 1);
  EXPECT_EQ(pk.gender(127), Gender::female); // low byte 0x78 < 127
  EXPECT_EQ(pk.form(), 2);
  EXPECT_EQ(pk.nickname(), "Pika");
  EXPECT_EQ(pk.originGame(), 10);
  EXPECT_EQ(pk.otName(), "Ash");
  EXPECT_EQ(pk.pokeball(), 4);
  EXPECT_EQ(pk.metLevel(), 5);
  EXPECT_EQ(pk.otGender(), 1);
  EXPECT_EQ(pk.metLocationDP(), 3002);
  EXPECT_EQ(pk.metLocationPtHGSS(), 2010);
  EXPECT_EQ(pk.metLocationID(), 2010);
  EXPECT_EQ(pk.eggLocationID(), 0);
  EXPECT_FALSE(pk.wasEgg());
  EXPECT_EQ(pk.metDate(), (Pk4Date{9, 3, 14}));
  EXPECT_EQ(pk.metDate().calendarYear(), 2009);
  EXPECT_FALSE(pk.eggDate().isSet());
  EXPECT_FALSE(pk.eggDate().calendarYear().has_value());
  EXPECT_EQ(pk.ribbonsGBA(), 0x80000001u);
  EXPECT_EQ(pk.ribbonsDS1(), 5u);
  EXPECT_EQ(pk.ribbonsDS2(), 8u);
  EXPECT_FALSE(pk.level().has_value());
  EXPECT_FALSE(pk.stats().has_value());
}

TEST(Pk4Decode, PlaintextImportEqualsEncryptedImport)
{
  const Pk4 fromPlain = Pk4::fromPk4Data(samplePk4Builder().plaintext());
  const Pk4 fromEncrypted = Pk4::fromPk4Data(samplePk4Builder().encrypted());
  EXPECT_EQ(fromPlain, fromEncrypted);
  EXPECT_EQ(fromPlain.raw(), samplePk4Builder().encrypted());

  const Pk4 partyPlain = Pk4::fromPk4Data(samplePk4PartyBuilder().plaintext());
  EXPECT_EQ(partyPlain, Pk4(samplePk4PartyBuilder().encrypted(), true));
  EXPECT_EQ(partyPlain.level(), 10);
}

TEST(Pk4Decode, PartyValues)
{
  const Bytes bytes = samplePk4PartyBuilder().encrypted();
  ASSERT_EQ(bytes.size(), 236u);
  const Pk4 party(bytes, true);
  EXPECT_EQ(party.level(), 10);
  EXPECT_EQ(party.currentHP(), 25);
  EXPECT_EQ(party.maxHP(), 30);
  EXPECT_EQ(party.stats(), (std::array<std::int64_t, 5>{20, 21, 22, 23, 24}));

  const Pk4 asBoxedSlice(bytes, false);
  EXPECT_FALSE(asBoxedSlice.level().has_value());
  EXPECT_EQ(asBoxedSlice.raw().size(), 236u);

  const Pk4 shortParty(Bytes(bytes.begin(), bytes.begin() + 200), true);
  EXPECT_TRUE(shortParty.isParty());
  EXPECT_FALSE(shortParty.level().has_value());
}

TEST(Pk4Decode, LocationFields)
{
  struct Case {
    std::uint16_t dp;
    std::uint16_t pt;
    std::int64_t id;
  };
  for (const Case& c : {Case{3002, 2010, 2010}, Case{3002, 0, 3002}, Case{50, 70, 50}, Case{0, 0, 0}}) {
    auto b = samplePk4Builder();
    b.u16(B::misc, 0x18, c.dp)
        .u16(B::attacks, 0x1E, c.pt)
        .u16(B::misc, 0x16, c.dp)
        .u16(B::attacks, 0x1C, c.pt);
    const Pk4 pk(b.encrypted(), false);
    EXPECT_EQ(pk.metLocationID(), c.id) << c.dp << "/" << c.pt;
    EXPECT_EQ(pk.eggLocationID(), c.id) << c.dp << "/" << c.pt;
    EXPECT_EQ(pk.eggLocationDP(), c.dp);
    EXPECT_EQ(pk.eggLocationPtHGSS(), c.pt);
    EXPECT_EQ(pk.wasEgg(), c.dp != 0);
  }
}

TEST(Pk4Decode, CaughtBallByOrigin)
{
  struct Case {
    std::uint8_t origin;
    std::uint8_t hgssBall;
    std::int64_t caught;
  };
  for (const Case& c : {Case{7, 18, 18}, Case{8, 24, 24}, Case{7, 0, 4}, Case{12, 18, 4}, Case{10, 18, 4}}) {
    auto b = samplePk4Builder();
    b.u8(B::condition, 0x17, c.origin).u8(B::misc, 0x1E, c.hgssBall);
    const Pk4 pk(b.encrypted(), false);
    EXPECT_EQ(pk.hgssBall(), c.hgssBall);
    EXPECT_EQ(pk.isHGSSOrigin(), c.origin == 7 || c.origin == 8);
    EXPECT_EQ(pk.caughtBall(), c.caught) << int(c.origin);
  }
}

TEST(Pk4Decode, FormsThatAlterBaseStats)
{
  struct Case {
    std::uint16_t species;
    std::uint8_t form;
    bool alters;
  };
  for (const Case& c : {Case{386, 0, false}, Case{386, 1, true}, Case{487, 1, true}, Case{201, 5, false},
                        Case{201, 0, false}, Case{479, 5, true}}) {
    auto b = samplePk4Builder();
    b.u16(B::growth, 0x00, c.species).u8(B::attacks, 0x18, static_cast<std::uint8_t>(c.form << 3));
    const Pk4 pk(b.encrypted(), false);
    EXPECT_EQ(pk.form(), c.form);
    EXPECT_EQ(pk.formAltersBaseStats(), c.alters) << c.species << "/" << int(c.form);
  }
}

TEST(Pk4Decode, IVWordBitsAndDates)
{
  struct Case {
    std::uint32_t word;
    std::int64_t iv;
    bool egg;
    bool nick;
  };
  for (const Case& c : {Case{0x3FFFFFFF, 31, false, false}, Case{0xC0000000, 0, true, true},
                        Case{0x40000000, 0, true, false}, Case{0x80000000, 0, false, true}}) {
    auto b = samplePk4Builder();
    b.u32(B::attacks, 0x10, c.word);
    const Pk4 pk(b.encrypted(), false);
    EXPECT_EQ(pk.ivs(), (std::array<std::int64_t, 6>{c.iv, c.iv, c.iv, c.iv, c.iv, c.iv}))
        << std::hex << c.word;
    EXPECT_EQ(pk.isEgg(), c.egg);
    EXPECT_EQ(pk.hasNickname(), c.nick);
  }
  EXPECT_FALSE((Pk4Date{0, 0, 0}).isSet());
  EXPECT_TRUE((Pk4Date{0, 0, 1}).isSet());
  EXPECT_EQ((Pk4Date{9, 3, 14}).calendarYear(), 2009);
}

TEST(Pk4Decode, EmptyAndTerminatedNames)
{
  auto b = samplePk4Builder();
  b.units(B::condition, 0x00, std::vector<std::uint16_t>(11, 0xFFFF))
      .units(B::misc, 0x00, {g4('R'), 0x0120, 0xFFFF, g4('Z')});
  const Pk4 pk(b.encrypted(), false);
  EXPECT_EQ(pk.nickname(), "");
  EXPECT_EQ(pk.otName(), "R?");
}

TEST(Pk4Decode, HeaderWordMarksRecordNotIntact)
{
  struct Case {
    std::uint16_t header;
    bool badEgg;
  };
  for (const Case& c : {Case{1, false}, Case{2, false}, Case{4, true}, Case{6, true}}) {
    auto b = samplePk4Builder();
    b.header(c.header);
    const Pk4 pk(b.encrypted(), false);
    EXPECT_EQ(pk.storedChecksum(), pk.computedChecksum());
    EXPECT_EQ(pk.sanity(), c.header);
    EXPECT_FALSE(pk.checksumValid()) << c.header;
    EXPECT_EQ(pk.isBadEgg(), c.badEgg) << c.header;
    EXPECT_EQ(pk.species(), 25);
    EXPECT_THROW(Pk4::fromPk4Data(b.encrypted()), Pk4::Pk4ImportError);
  }
}

TEST(Pk4Decode, ChecksumMismatchStillDecodes)
{
  Bytes bytes = samplePk4Builder().encrypted();
  bytes[6] ^= 0x01;
  const Pk4 pk(bytes, false);
  EXPECT_FALSE(pk.checksumValid());
  EXPECT_EQ(pk.raw(), bytes);
}
