#include <gtest/gtest.h>

#include "QuarnKit/Gen4/Pk4.h"
#include "QuarnKit/Gen4/Pk4Crypto.h"
#include "Support/Gen45Fixtures.h"

using namespace quarn;
using namespace quarn::test;

namespace {
Pk4 sample()
{
  return Pk4(samplePk4Builder().encrypted(), false);
}
Pk4 sampleParty()
{
  return Pk4(samplePk4PartyBuilder().encrypted(), true);
}

Bytes decryptedTail(const Pk4& pk)
{
  return Pk4Crypto::crypt(ByteSpan(pk.raw()).subspan(136, 100), pk.personality());
}
} // namespace

TEST(Pk4Party, PartyOperationsLeaveBoxedBytes)
{
  Pk4 pk = sample();
  const Bytes before = pk.raw();
  pk.clearStatus();
  pk.restoreHP();
  pk.recomputeBattleStats(pikachuBase);
  EXPECT_EQ(pk.raw(), before);
  pk.setLevel(20, 0);
  EXPECT_EQ(pk.raw().size(), 136u);
  EXPECT_EQ(pk.experience(), 8000);
  EXPECT_FALSE(pk.level().has_value());

  // A party record too short for its tail is left alone too.
  const Bytes full = samplePk4PartyBuilder().encrypted();
  const Bytes shortBytes(full.begin(), full.begin() + 200);
  Pk4 shortParty(shortBytes, true);
  shortParty.clearStatus();
  shortParty.restoreHP();
  shortParty.recomputeBattleStats(pikachuBase);
  EXPECT_EQ(shortParty.raw(), shortBytes);
}

TEST(Pk4Party, StatusHPAndStats)
{
  Pk4 pk = sampleParty();
  pk.clearStatus();
  EXPECT_EQ(decryptedTail(pk)[0], 0);
  pk.restoreHP();
  EXPECT_EQ(pk.currentHP(), 30);
  pk.recomputeBattleStats(pikachuBase);
  // Level 10: HP ((70 + 31 + 0) * 10) / 100 + 20 = 30.
  EXPECT_EQ(pk.maxHP(), 30);
  EXPECT_EQ(pk.currentHP(), 30);
  // Nature 21 raises special defense and lowers defense; attack ((110 + 30 + 0) * 10) / 100 + 5 = 19,
  // defense ((60 + 29 + 0) * 10) / 100 + 5 = 13 * 0.9 = 11, special defense (80 + 26 + 1) -> 15 * 1.1 = 16.
  EXPECT_EQ(pk.stats(), (std::array<std::int64_t, 5>{19, 11, 25, 17, 16}));
  EXPECT_TRUE(pk.checksumValid());

  auto shedinja = samplePk4PartyBuilder();
  shedinja.u16(B::growth, 0, 292);
  Pk4 one(shedinja.encrypted(), true);
  one.recomputeBattleStats({1, 90, 45, 40, 30, 30});
  EXPECT_EQ(one.maxHP(), 1);
  EXPECT_EQ(one.currentHP(), 1);
}

TEST(Pk4Party, SetLevelClampsAndWritesTheTail)
{
  struct Case {
    std::int64_t level;
    std::int64_t stored;
    std::int64_t experience;
  };
  for (const Case& c : {Case{0, 1, 1}, Case{-4, 1, 1}, Case{50, 50, 125000}, Case{150, 100, 1000000}}) {
    Pk4 pk = sampleParty();
    pk.setLevel(c.level, 0);
    EXPECT_EQ(pk.experience(), c.experience) << c.level;
    EXPECT_EQ(pk.level(), c.stored) << c.level;
    EXPECT_TRUE(pk.checksumValid());
  }
}

TEST(Pk4Party, AsPartyAndAsBoxedRoundTrip)
{
  const Pk4 boxed = sample();
  const Pk4 party = boxed.asParty(pikachuBase, 0);
  ASSERT_EQ(party.raw().size(), 236u);
  EXPECT_TRUE(party.isParty());
  EXPECT_EQ(Bytes(party.raw().begin(), party.raw().begin() + 136), boxed.raw());
  EXPECT_EQ(party.level(), 10);
  EXPECT_EQ(party.currentHP(), party.maxHP());
  EXPECT_EQ(party.maxHP(), 30);
  EXPECT_EQ(party.asBoxed(), boxed);
  EXPECT_EQ(party.asParty(pikachuBase, 5), party);
  EXPECT_EQ(boxed.asBoxed(), boxed);

  // The held-mail area says "no mail", as the games write it.
  const Bytes tail = decryptedTail(party);
  EXPECT_EQ(tail[0x14 + 0x07], 0xFF);
  for (std::size_t i = 0x14 + 0x08; i < 0x14 + 0x1E; ++i)
    EXPECT_EQ(tail[i], 0xFF) << i;
  EXPECT_EQ(tail[0], 0);
}

TEST(Pk4File, ExportImportRoundTrip)
{
  const Pk4 boxed = sample();
  const Bytes file = boxed.exportPk4();
  EXPECT_EQ(file, samplePk4Builder().encrypted());
  EXPECT_EQ(Pk4::fromPk4Data(file), boxed);

  const Pk4 party = sampleParty();
  EXPECT_EQ(party.exportPk4(), file);
  EXPECT_EQ(Pk4::fromPk4Data(party.raw()), party);
  EXPECT_EQ(Pk4::fromPk4Data(samplePk4PartyBuilder().plaintext()), party);
}

TEST(Pk4File, RefusesWrongLengthsAndDamage)
{
  for (std::size_t size : {0u, 135u, 137u, 220u, 235u, 237u}) {
    try {
      Pk4::fromPk4Data(Bytes(size, 0));
      ADD_FAILURE() << size;
    } catch (const Pk4::Pk4ImportError& e) {
      EXPECT_EQ(e, Pk4::Pk4ImportError::invalidLength(static_cast<std::int64_t>(size)));
    }
  }
  Bytes damaged = samplePk4Builder().encrypted();
  damaged[40] ^= 0x10;
  try {
    Pk4::fromPk4Data(damaged);
    ADD_FAILURE() << "damaged record accepted";
  } catch (const Pk4::Pk4ImportError& e) {
    EXPECT_EQ(e.kind, Pk4::Pk4ImportError::Kind::checksumMismatch);
  }
  // All zeros is the unencrypted form of the empty box record.
  EXPECT_EQ(Pk4::fromPk4Data(Bytes(136, 0)).raw(), Pk4::emptyBoxRecord());
}
