#include <string>

#include <gtest/gtest.h>

#include "Gen3/Pk3Fixtures.h"
#include "QuarnKit/Gen3/Checksum.h"
#include "QuarnKit/Gen3/Pk3.h"
#include "QuarnKit/Gen3/Pk3Crypto.h"
#include "QuarnKit/Gen3/Pk3Layout.h"

using namespace quarn;
using namespace pk3test;

namespace {

std::string tags(const Pk3Layout::Order& order)
{
  std::string out;
  for (Substructure s : order)
    out += tag(s);
  return out;
}

} // namespace

TEST(Pk3Layout, OrdersAreTheLexicographicPermutations)
{
  const char* expected[24] = {"GAEM", "GAME", "GEAM", "GEMA", "GMAE", "GMEA", "AGEM", "AGME",
                              "AEGM", "AEMG", "AMGE", "AMEG", "EGAM", "EGMA", "EAGM", "EAMG",
                              "EMGA", "EMAG", "MGAE", "MGEA", "MAGE", "MAEG", "MEGA", "MEAG"};
  for (std::size_t k = 0; k < 24; ++k)
    EXPECT_EQ(tags(Pk3Layout::orders[k]), expected[k]) << "order " << k;
}

TEST(Pk3Layout, OrderAndOffsetFollowThePID)
{
  struct Case {
    std::uint32_t pid;
    const char* order;
    std::size_t miscOffset;
  };
  const Case cases[] = {
      {0, "GAEM", 36}, {1, "GAME", 24},           {23, "MEAG", 0},
      {47, "MEAG", 0}, {0xFFFFFFFFu, "EAMG", 24}, {12, "EGAM", 36},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tags(Pk3Layout::order(c.pid)), c.order) << c.pid;
    EXPECT_EQ(Pk3Layout::offset(Substructure::misc, c.pid), c.miscOffset) << c.pid;
  }
}

TEST(Pk3Layout, SubstructureRawValuesAndTags)
{
  EXPECT_EQ(substructureFromRawValue(2), Substructure::evsCondition);
  EXPECT_FALSE(substructureFromRawValue(4).has_value());
  EXPECT_FALSE(substructureFromRawValue(-1).has_value());
  EXPECT_LT(Substructure::growth, Substructure::misc);
  EXPECT_EQ(tag(Substructure::attacks), "A");
}

TEST(Pk3Crypto, CryptTwiceGivesTheBytesBack)
{
  Bytes data(48);
  for (std::size_t i = 0; i < data.size(); ++i)
    data[i] = static_cast<std::uint8_t>(i * 7 + 3);
  for (std::uint32_t key : {0u, 1u, 0xDEADBEEFu, 0xFFFFFFFFu}) {
    const Bytes once = Pk3Crypto::crypt(data, key);
    EXPECT_EQ(Pk3Crypto::crypt(once, key), data);
    if (key != 0) {
      EXPECT_NE(once, data);
    }
  }
  // Words are little-endian: the key's low byte meets the word's first byte.
  const Bytes word = {0, 0, 0, 0};
  EXPECT_EQ(Pk3Crypto::crypt(word, 0x04030201u), (Bytes{1, 2, 3, 4}));
  EXPECT_EQ(Pk3Crypto::crypt(word, 0x04030200u, 0x1u), (Bytes{1, 2, 3, 4}));
}

TEST(Pk3Record, WrapsOnlyEightyOrHundredBytes)
{
  for (std::size_t size : {0u, 79u, 81u, 99u, 101u})
    EXPECT_FALSE(Pk3::fromRaw(Bytes(size, 0)).has_value()) << size;
  Bytes boxed(80);
  for (std::size_t i = 0; i < boxed.size(); ++i)
    boxed[i] = static_cast<std::uint8_t>(i);
  const auto pk = Pk3::fromRaw(boxed);
  ASSERT_TRUE(pk.has_value());
  EXPECT_EQ(pk->raw(), boxed);
  EXPECT_EQ(pk->serialized(), boxed);
  EXPECT_FALSE(pk->isParty());
  EXPECT_EQ(pk->level(), 0);
  EXPECT_EQ(pk->currentHP(), 0);
  EXPECT_EQ(pk->maxHP(), 0);
  EXPECT_TRUE(Pk3::fromRaw(Bytes(100, 0))->isParty());
}

// The hand-built record pins every field's place independently of the layout tables.
TEST(Pk3Record, HandBuiltPlainRecordDecodes)
{
  const Bytes bytes = handBuiltRecord();
  const Pk3 pk = record(bytes);
  EXPECT_TRUE(pk.isChecksumValid());
  EXPECT_EQ(pk.decryptedBlock(), Bytes(bytes.begin() + 0x20, bytes.end()));
  EXPECT_EQ(pk.markings(), 5);
  EXPECT_EQ(pk.nicknameBytes().size(), 10u);
  EXPECT_EQ(pk.otNameBytes().size(), 7u);

  DecodedPk3 e;
  e.nickname = "AB";
  e.otName = "C";
  e.language = 2;
  e.species = 25;
  e.heldItem = 13;
  e.experience = 123456;
  e.friendship = 70;
  e.moves = {85, 98, 1, 354};
  e.pp = {15, 30, 35, 5};
  e.ppUps = {0, 1, 2, 3};
  e.evs = EVSpread{1, 2, 3, 4, 5, 6};
  e.contest = ContestStats{7, 8, 9, 10, 11, 12};
  e.ivs = IVSpread{31, 0, 15, 1, 30, 2};
  e.isEgg = true;
  e.abilitySlot = 1;
  e.pokerus = 0x11;
  e.metLocation = 16;
  e.metLevel = 5;
  e.originGame = 3;
  e.ball = 4;
  e.otGender = 1;
  e.ribbons = 0x80000001u;
  e.isShiny = true; // TID, SID and PID all 0
  e.natureIndex = 0;
  EXPECT_EQ(pk.decoded(), e);
  EXPECT_TRUE(pk.decoded().modernFatefulEncounter());
}

TEST(Pk3Record, EncryptedRecordReadsThroughTheKey)
{
  // The hand-built data moved to PID 23 (order MEAG) and OT ID 0x11223344, encrypted by hand.
  const Bytes hand = handBuiltRecord();
  const Bytes plain0(hand.begin() + 0x20, hand.end());
  Bytes plain(48);
  const std::size_t from[4] = {36, 24, 12, 0}; // M, E, A, G from the GAEM layout
  for (std::size_t slot = 0; slot < 4; ++slot)
    std::copy_n(plain0.begin() + static_cast<std::ptrdiff_t>(from[slot]), 12,
                plain.begin() + static_cast<std::ptrdiff_t>(slot * 12));
  Bytes r = handBuiltRecord();
  const std::uint32_t pid = 23, otID = 0x11223344u, key = pid ^ otID;
  r[0x00] = 23;
  r[0x04] = 0x44;
  r[0x05] = 0x33;
  r[0x06] = 0x22;
  r[0x07] = 0x11;
  for (std::size_t i = 0; i < 48; ++i)
    r[0x20 + i] = static_cast<std::uint8_t>(plain[i] ^ (key >> (8 * (i % 4))));
  const Pk3 pk = record(r);
  EXPECT_EQ(pk.pid(), 23u);
  EXPECT_EQ(pk.otID(), otID);
  EXPECT_EQ(pk.tid(), 0x3344);
  EXPECT_EQ(pk.sid(), 0x1122);
  EXPECT_EQ(pk.decryptedBlock(), plain);
  EXPECT_TRUE(pk.isChecksumValid()); // a word sum does not depend on the order
  EXPECT_EQ(pk.decoded().species, 25);
  EXPECT_EQ(pk.decoded().ivs, (IVSpread{31, 0, 15, 1, 30, 2}));
  EXPECT_EQ(pk.decoded().ribbons, 0x80000001u);

  r[0x1C] ^= 1;
  EXPECT_FALSE(record(r).isChecksumValid());
  EXPECT_EQ(record(r).decoded(), pk.decoded()); // a bad checksum still decodes
}

// Any 80 or 100 bytes a save can hold decode and edit without failing.
TEST(Pk3Record, ArbitraryBytesDecodeAndEdit)
{
  std::uint32_t s = 1;
  for (int n = 0; n < 64; ++n) {
    Bytes bytes(n % 2 == 0 ? 80 : 100);
    for (auto& b : bytes) {
      s = s * 1103515245u + 12345u;
      b = static_cast<std::uint8_t>(s >> 16);
    }
    Pk3 pk = record(bytes);
    const DecodedPk3 before = pk.decoded();
    EXPECT_EQ(pk.namedRibbons().size(), 17u);
    pk.setNature(before.natureIndex + 1, static_cast<std::int64_t>(s % 256));
    EXPECT_TRUE(pk.isChecksumValid());
    EXPECT_EQ(pk.decoded().species, before.species);
    const Pk3 party = pk.asParty(BaseStats{255, 255, 255, 255, 255, 255}, static_cast<std::int64_t>(s % 8));
    EXPECT_EQ(party.asBoxed(), pk.asBoxed());
    EXPECT_EQ(Pk3::fromPk3Data(pk.exportPk3()), pk.asBoxed());
  }
}
