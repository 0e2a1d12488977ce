#include <gtest/gtest.h>

#include "QuarnKit/Gen2/Gen2SaveFile.h"
#include "Support/ByteDiff.h"
#include "Support/Gen2ImageBuilder.h"

using namespace quarn;
using namespace quarn::test;
using Family = Gen2SaveFile::Family;

namespace {

Gen2SaveFile::LoadError loadError(const Bytes& data)
{
  try {
    Gen2SaveFile file(data);
  } catch (const Gen2SaveFile::LoadError& error) {
    return error;
  }
  ADD_FAILURE() << "image loaded";
  return Gen2SaveFile::LoadError::unrecognizedOrCorrupt();
}

} // namespace

TEST(Gen2SaveFile, AcceptsOnlyTheImageSizeWithUpTo512TrailerBytes)
{
  for (const Family family : {Family::goldSilver, Family::crystal}) {
    const Bytes image = Gen2ImageBuilder(family).trainerName("GOLD").build();
    for (const std::size_t size : {std::size_t{0}, std::size_t{32767}, std::size_t{33281}}) {
      Bytes data = image;
      data.resize(size, 0);
      EXPECT_EQ(loadError(data), Gen2SaveFile::LoadError::wrongSize(static_cast<std::int64_t>(size)));
    }
    for (const std::size_t size : {std::size_t{32768}, std::size_t{33280}}) {
      Bytes data = image;
      data.resize(size, 0x5A);
      const Gen2SaveFile file(data);
      EXPECT_EQ(file.family(), family);
      EXPECT_EQ(file.trailer().size(), size - 32768);
      EXPECT_EQ(file.serialized(), data);
      EXPECT_TRUE(file.checksumValid());
    }
  }
}

TEST(Gen2SaveFile, DetectsTheFamilyCrystalFirst)
{
  struct Case {
    const char* name;
    Bytes image;
    std::optional<Family> family;
  };
  const Case cases[] = {
      {"crystal", Gen2ImageBuilder(Family::crystal).build(), Family::crystal},
      {"gold/silver", Gen2ImageBuilder(Family::goldSilver).build(), Family::goldSilver},
      {"both", Gen2ImageBuilder(Family::goldSilver).validForBothFamilies().build(), Family::crystal},
      {"zero", Bytes(32768, 0), std::nullopt},
      {"short", Bytes(0x2D6B, 0), std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Gen2SaveFile::detectFamily(c.image), c.family) << c.name;
    if (c.family) {
      EXPECT_EQ(Gen2SaveFile(c.image).family(), *c.family) << c.name;
    }
  }
}

TEST(Gen2SaveFile, RefusesImagesThatMatchNoLayout)
{
  // The check byte at 0x2008 must be 99 for both families.
  Bytes crystal = Gen2ImageBuilder(Family::crystal).build();
  crystal[0x2008] = 98;
  EXPECT_EQ(loadError(crystal), Gen2SaveFile::LoadError::unrecognizedOrCorrupt());

  // A correct sum without the marker.
  Bytes goldSilver = Gen2ImageBuilder(Family::goldSilver).byte(0x2D6B, 0x00).build();
  goldSilver[0x2D6B] = 0x00;
  EXPECT_EQ(loadError(goldSilver), Gen2SaveFile::LoadError::unrecognizedOrCorrupt());

  // A wrong sum.
  Bytes badSum = Gen2ImageBuilder(Family::crystal).build();
  badSum[0x2100] ^= 0x01;
  EXPECT_EQ(loadError(badSum).kind(), Gen2SaveFile::LoadError::Kind::unrecognizedOrCorrupt);
}

TEST(Gen2SaveFile, ChecksumIsStoredLowByteFirst)
{
  // A Crystal range summing to 0x1234: eighteen 0xFF bytes and one 0x46.
  Bytes image(32768, 0);
  image[0x2008] = 99;
  image[0x2D0F] = 0x7F;
  for (std::size_t i = 0; i < 18; ++i)
    image[0x2100 + i] = 0xFF;
  image[0x2200] = 0x46;
  image[0x2D0D] = 0x34;
  image[0x2D0E] = 0x12;
  EXPECT_EQ(Gen2SaveFile::detectFamily(image), Family::crystal);
  image[0x2D0D] = 0x12;
  image[0x2D0E] = 0x34;
  EXPECT_EQ(Gen2SaveFile::detectFamily(image), std::nullopt);
}

TEST(Gen2SaveFile, WritesInsideTheRangeNeedARecompute)
{
  for (const Family family : {Family::goldSilver, Family::crystal}) {
    const Bytes image = Gen2ImageBuilder(family).build();
    const std::size_t checksum = gen2FieldOffsets(family).checksum;
    Gen2SaveFile file(image);
    const Bytes value = {0x42};
    file.write(value, 0x2009);
    EXPECT_FALSE(file.checksumValid());
    file.recomputeChecksum();
    EXPECT_TRUE(file.checksumValid());
    const auto outside = changesOutside(image, file.serialized(), {{0x2009, 1}, {checksum, 2}});
    EXPECT_TRUE(outside.empty()) << describe(outside);
    EXPECT_EQ(file.family(), family);

    // The box banks lie outside the summed range.
    Gen2SaveFile banked(image);
    banked.write(value, 0x4000);
    banked.write(value, 0x7FFF);
    EXPECT_TRUE(banked.checksumValid());
    banked.write(Bytes{}, 0x8000);
    EXPECT_EQ(changedByteCount(image, banked.serialized()), 2u);
  }
}
