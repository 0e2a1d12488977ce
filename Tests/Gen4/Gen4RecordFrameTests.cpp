#include <gtest/gtest.h>

#include "QuarnKit/Gen4/Pk4.h"
#include "QuarnKit/Gen4/Pk4Crypto.h"
#include "QuarnKit/Gen4/Pk4Frame.h"
#include "QuarnKit/Gen4/Pk4Layout.h"
#include "QuarnKit/Gen5/Pk5.h"
#include "QuarnKit/Gen5/Pk5Crypto.h"
#include "QuarnKit/Gen5/Pk5Layout.h"
#include "Support/Gen45Fixtures.h"

using namespace quarn;
using quarn::test::Gen45RecordBuilder;

TEST(Gen4RecordFrame, StreamWordsForSeedZero)
{
  const Bytes stream = Pk4Crypto::crypt(Bytes(8, 0), 0);
  EXPECT_EQ(stream, (Bytes{0x00, 0x00, 0x7E, 0xE9, 0x71, 0x52, 0xB0, 0x31}));
  EXPECT_EQ(Pk5Crypto::crypt(Bytes(8, 0), 0), stream);
  EXPECT_EQ(Pk4Crypto::lcrngMultiplier, 0x41C64E6Du);
  EXPECT_EQ(Pk4Crypto::lcrngIncrement, 0x6073u);
}

TEST(Gen4RecordFrame, StreamIsItsOwnInverseAndMatchesIndependentStream)
{
  Bytes data(128);
  for (std::size_t i = 0; i < data.size(); ++i)
    data[i] = static_cast<std::uint8_t>(i * 37 + 11);
  for (std::uint32_t seed : {0u, 1u, 0xBDDAu, 0xFFFFu, 0x12345678u, 0xFFFFFFFFu}) {
    const Bytes once = Pk4Crypto::crypt(data, seed);
    EXPECT_EQ(once, Gen45RecordBuilder::stream(data, seed)) << seed;
    EXPECT_EQ(Pk4Crypto::crypt(once, seed), data) << seed;
  }
}

TEST(Gen4RecordFrame, EmptyBoxRecordBytes)
{
  const Bytes& empty = Pk4::emptyBoxRecord();
  ASSERT_EQ(empty.size(), 136u);
  EXPECT_EQ(Bytes(empty.begin(), empty.begin() + 8), Bytes(8, 0));
  EXPECT_EQ(Bytes(empty.begin() + 8, empty.begin() + 16),
            (Bytes{0x00, 0x00, 0x7E, 0xE9, 0x71, 0x52, 0xB0, 0x31}));
  EXPECT_EQ(empty, Gen45RecordBuilder().encrypted());
  EXPECT_EQ(Pk5::emptyBoxRecord(), empty);

  const Pk4 pk4(empty, false);
  EXPECT_EQ(pk4.species(), 0);
  EXPECT_TRUE(pk4.checksumValid());
  EXPECT_FALSE(pk4.level().has_value());
  // 0x0000 has no character in the Generation IV set.
  EXPECT_EQ(pk4.nickname(), std::string(11, '?'));
  EXPECT_EQ(pk4.otName(), std::string(8, '?'));
  const Pk5 pk5(empty, false);
  EXPECT_EQ(pk5.species(), 0);
  EXPECT_TRUE(pk5.checksumValid());
  EXPECT_EQ(pk5.nickname(), "");
}

TEST(Gen4RecordFrame, AllZeroSlotIsEmptyButNotIntact)
{
  const Bytes zeros(136, 0);
  const Pk4 pk(zeros, false);
  EXPECT_EQ(pk.species(), 0);
  EXPECT_EQ(pk.computedChecksum(), 0xBDDA);
  EXPECT_FALSE(pk.checksumValid());
  EXPECT_TRUE(Pk4::isEmpty(zeros));
  EXPECT_TRUE(Pk5::isEmpty(zeros));
  EXPECT_FALSE(Pk4::isEmpty(quarn::test::samplePk4Builder().encrypted()));
}

// Reading one field straight from the encrypted record must agree with decrypting and ordering every block,
// for all twenty-four block orders and every field position.
TEST(Gen4RecordFrame, OneFieldReadsAsTheDecryptedBlocksDo)
{
  Bytes record(136);
  std::uint32_t state = 0x13579BDF;
  for (std::uint32_t order = 0; order < 24; ++order) {
    for (auto& byte : record) {
      state = state * 1103515245u + 12345u;
      byte = static_cast<std::uint8_t>(state >> 23);
    }
    // The shuffle index is bits 13-17 of the personality value, modulo 24.
    writeU32LE(record, 0, (readU32LE(record, 0) & ~(0x1Fu << 13)) | (order << 13));
    const Pk4Frame::PlainBlocks blocks = Pk4Frame::readBlocks(record);
    for (Pk4Block block : allPk4Blocks)
      for (std::size_t offset = 0; offset < static_cast<std::size_t>(Pk4Layout::blockSize); offset += 2)
        ASSERT_EQ(Pk4Frame::plainU16(record, block, offset), Pk4Frame::u16(blocks, block, offset))
            << "order " << order << " offset " << offset;
  }
}

TEST(Gen4RecordFrame, ShuffleIndexFromPIDBits13To17)
{
  struct Case {
    std::uint32_t pid;
    int index;
  };
  for (const Case& c : {Case{0, 0}, Case{0x2000, 1}, Case{0x1FFF, 0}, Case{23u << 13, 23}, Case{24u << 13, 0},
                        Case{0x30000, 0}, Case{31u << 13, 7}, Case{0xFFFC1FFF, 0}, Case{0xFFFFFFFF, 7}}) {
    EXPECT_EQ(Pk4Layout::shuffleIndex(c.pid), c.index) << std::hex << c.pid;
    EXPECT_EQ(Pk5Layout::shuffleIndex(c.pid), c.index) << std::hex << c.pid;
  }
}

TEST(Gen4RecordFrame, BlockPositionsAreTheLexicographicOrders)
{
  for (std::uint32_t index = 0; index < 24; ++index) {
    const std::uint32_t pid = index << 13;
    const std::string_view order = Gen45RecordBuilder::storedOrder(pid);
    for (int position = 0; position < 4; ++position) {
      const int block = order[static_cast<std::size_t>(position)] - 'A';
      EXPECT_EQ(Pk4Layout::blockPositions[index][static_cast<std::size_t>(block)], position) << index;
      EXPECT_EQ(Pk4Layout::offset(*pk4BlockFromRawValue(block), pid), 32 * position);
    }
  }
  EXPECT_EQ(Pk5Layout::blockPositions, Pk4Layout::blockPositions);
  EXPECT_EQ(Pk4Layout::offset(Pk4Block::misc, 0x2000), 64);
  EXPECT_EQ(Pk4Layout::offset(Pk4Block::misc, 0x2000) + Pk4Layout::blockRegionOffset, 72);
}

TEST(Gen4RecordFrame, BlockEnumeration)
{
  EXPECT_EQ(pk4BlockFromRawValue(0), Pk4Block::growth);
  EXPECT_EQ(pk4BlockFromRawValue(3), Pk4Block::misc);
  EXPECT_FALSE(pk4BlockFromRawValue(4).has_value());
  EXPECT_FALSE(pk4BlockFromRawValue(-1).has_value());
  EXPECT_EQ(rawValue(allPk4Blocks[2]), 2);
}

TEST(Gen4RecordFrame, ChecksumWrapsModulo65536)
{
  EXPECT_EQ(Pk4Crypto::checksum(Bytes(128, 0)), 0);
  EXPECT_EQ(Pk4Crypto::checksum(Bytes{0xFF, 0xFF, 0x02, 0x00}), 0x0001);
  EXPECT_EQ(Pk4Crypto::checksum(Bytes(128, 0xFF)), static_cast<std::uint16_t>(64 * 0xFFFF));
  EXPECT_EQ(Pk5Crypto::checksum(Bytes{0x34, 0x12}), 0x1234);
}

TEST(Gen4RecordFrame, ShininessFromTrainerAndPID)
{
  const std::uint32_t otID = 1000u | (2000u << 16);
  for (auto [k, shiny] : {std::pair{7u, true}, std::pair{8u, false}, std::pair{0u, true}}) {
    const std::uint32_t pid = (1000u ^ 2000u ^ k) << 16;
    quarn::test::Gen45RecordBuilder b;
    b.pid(pid).u16(quarn::test::B::growth, 0, 1).u32(quarn::test::B::growth, 4, otID);
    const Pk4 pk4(b.encrypted(), false);
    const Pk5 pk5(b.encrypted(), false);
    EXPECT_EQ(pk4.isShiny(), shiny) << k;
    EXPECT_EQ(pk5.isShiny(), shiny) << k;
    EXPECT_EQ(pk4.visibleTID(), 1000);
    EXPECT_EQ(pk4.secretID(), 2000);
  }
}

TEST(Gen4RecordFrame, GenderFromPIDAndRatio)
{
  struct Case {
    std::uint32_t pid;
    std::int64_t ratio;
    Gender gender;
  };
  for (const Case& c :
       {Case{0xFF, 254, Gender::female}, Case{0x7F, 127, Gender::male}, Case{0x7E, 127, Gender::female},
        Case{0x00, 0, Gender::male}, Case{0xFF, 0, Gender::male}, Case{0x00, 255, Gender::genderless},
        Case{0x12345600, 31, Gender::female}, Case{0x1234561F, 31, Gender::male}}) {
    EXPECT_EQ(Pk4::gender(c.pid, c.ratio), c.gender) << c.pid << " " << c.ratio;
    EXPECT_EQ(Pk5::gender(c.pid, c.ratio), c.gender);
  }
}
