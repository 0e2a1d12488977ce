#include <gtest/gtest.h>

#include "QuarnKit/Gen1/Gen1SaveFile.h"
#include "Support/ByteDiff.h"
#include "Support/Gen1ImageBuilder.h"

using namespace quarn;
using namespace quarn::test;

namespace {

Bytes validImage()
{
  return Gen1ImageBuilder().trainerName("RED").party({Gen1Mon{}}).bankBox(2, {Gen1Mon{}, Gen1Mon{}}).build();
}

} // namespace

TEST(Gen1SaveFile, AcceptsOnlyTheImageSizeWithUpTo512TrailerBytes)
{
  struct Case {
    std::size_t size;
    bool loads;
  };
  const Case cases[] = {{0, false},    {32767, false}, {32768, true},
                        {33280, true}, {33281, false}, {65536, false}};
  const Bytes image = validImage();
  for (const Case& c : cases) {
    Bytes data = image;
    data.resize(c.size, 0xAB);
    if (c.loads) {
      const Gen1SaveFile file(data);
      EXPECT_EQ(file.raw().size(), 32768u);
      EXPECT_EQ(file.trailer().size(), c.size - 32768) << c.size;
      EXPECT_EQ(file.serialized(), data) << c.size;
    } else {
      try {
        Gen1SaveFile file(data);
        ADD_FAILURE() << "size " << c.size << " loaded";
      } catch (const Gen1SaveFile::LoadError& error) {
        EXPECT_EQ(error, Gen1SaveFile::LoadError::wrongSize(static_cast<std::int64_t>(c.size)));
      }
    }
  }
}

TEST(Gen1SaveFile, RefusesABadMainChecksumWithFoundAndExpected)
{
  Bytes zero(32768, 0);
  try {
    Gen1SaveFile file(zero);
    ADD_FAILURE() << "all-zero image loaded";
  } catch (const Gen1SaveFile::LoadError& error) {
    EXPECT_EQ(error.kind(), Gen1SaveFile::LoadError::Kind::badMainChecksum);
    EXPECT_EQ(error, Gen1SaveFile::LoadError::badMainChecksum(0x00, 0xFF));
  }
  zero[0x3523] = 0xFF;
  EXPECT_NO_THROW(Gen1SaveFile file(zero));

  // A short file is refused for its size before any checksum is read.
  EXPECT_THROW(Gen1SaveFile(Bytes(100, 0)), Gen1SaveFile::LoadError);
}

TEST(Gen1SaveFile, BankByteChangeMakesBoxesUnavailableUntilRecomputed)
{
  const Bytes image = validImage();
  Gen1SaveFile file(image);
  EXPECT_TRUE(file.boxesAvailable());

  const std::size_t inBox2 = Gen1ImageBuilder::bankBoxOffset(2) + 0x20;
  const Bytes changed = {static_cast<std::uint8_t>(image[inBox2] + 1)};
  file.write(changed, inBox2);
  EXPECT_TRUE(file.mainChecksumValid());
  EXPECT_FALSE(file.boxesAvailable());
  EXPECT_FALSE(file.bankCheck(0).valid());
  EXPECT_TRUE(file.bankCheck(1).valid());

  file.recomputeChecksums();
  EXPECT_TRUE(file.boxesAvailable());
  // Only the byte, box 2's checksum and the first bank's checksum differ from the original.
  const auto outside = changesOutside(image, file.serialized(), {{inBox2, 1}, {0x5A4C, 1}, {0x5A4D + 2, 1}});
  EXPECT_TRUE(outside.empty()) << describe(outside);
}

TEST(Gen1SaveFile, MainDataWritesOnlyMoveTheMainChecksum)
{
  const Bytes image = validImage();
  Gen1SaveFile file(image);
  const Bytes name = {0x80, 0x81};
  file.write(name, 0x2598);
  EXPECT_FALSE(file.mainChecksumValid());
  file.recomputeChecksums();
  EXPECT_TRUE(file.mainChecksumValid());
  EXPECT_TRUE(file.boxesAvailable());

  // A change inside the selected box's working copy is covered by the main checksum alone.
  Gen1SaveFile boxed(image);
  const Bytes count = {3};
  boxed.write(count, 0x30C0);
  boxed.recomputeChecksums();
  EXPECT_EQ(normalized(changedRanges(image, boxed.serialized())), normalized({{0x30C0, 1}, {0x3523, 1}}));
}

TEST(Gen1SaveFile, RecomputeRewritesDamagedBankChecksumsAndKeepsTheTrailer)
{
  const Bytes trailer = {1, 2, 3, 4};
  const Bytes image = Gen1ImageBuilder().bankFill(0xFF).bankChecksums(false).trailer(trailer).build();
  Gen1SaveFile file(image);
  EXPECT_FALSE(file.boxesAvailable());
  EXPECT_EQ(file.serialized(), image);

  file.recomputeChecksums();
  EXPECT_TRUE(file.boxesAvailable());
  EXPECT_EQ(file.trailer(), trailer);
  // A bank of 0xFF: each box sums to 0x462·0xFF; the complement of its low byte.
  EXPECT_EQ(file.raw()[0x5A4D], gen1Checksum(Bytes(0x462, 0xFF)));
  EXPECT_EQ(file.raw()[0x7A4C], gen1Checksum(Bytes(0x1A4C, 0xFF)));
  const auto outside = changesOutside(image, file.serialized(), {{0x5A4C, 7}, {0x7A4C, 7}});
  EXPECT_TRUE(outside.empty()) << describe(outside);
}

TEST(Gen1SaveFile, EmptyWriteChangesNothing)
{
  const Bytes image = validImage();
  Gen1SaveFile file(image);
  file.write(Bytes{}, 0x8000);
  EXPECT_EQ(file.serialized(), image);
}
