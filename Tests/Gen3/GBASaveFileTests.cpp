#include <gtest/gtest.h>

#include "Gen3/Gen3SaveTestHelpers.h"
#include "QuarnKit/Gen3/Checksum.h"
#include "QuarnKit/Gen3/GBASave.h"
#include "QuarnKit/Gen3/GBASaveFile.h"

using namespace quarn;
using namespace quarn::test;
using Slot = GBASaveFile::Slot;
using LoadError = GBASaveFile::LoadError;

namespace {

LoadError loadError(const Bytes& bytes)
{
  try {
    GBASaveFile file(bytes);
  } catch (const LoadError& error) {
    return error;
  }
  ADD_FAILURE() << "expected a load error";
  return LoadError::noValidSlot();
}

} // namespace

TEST(GBASaveFileLoad, SizeTable)
{
  struct Case {
    std::size_t size;
    bool loads;
  };
  const Case cases[] = {{131071, false}, {131072, true}, {131584, true}, {131585, false}, {0, false}};
  const Bytes image = Gen3ImageBuilder(GameVariant::emerald).build();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    Bytes data = image;
    data.resize(c.size, 0x5A);
    if (c.loads) {
      const GBASaveFile file(data);
      EXPECT_EQ(file.raw().size(), 131072u);
      EXPECT_EQ(file.trailer().size(), c.size - 131072);
      EXPECT_EQ(file.serialized(), data);
    } else {
      EXPECT_EQ(loadError(data), LoadError::invalidImageSize(static_cast<std::int64_t>(c.size)));
    }
  }
}

TEST(GBASaveFileLoad, SlotChoiceTable)
{
  enum class Damage { none, badSignatureA, duplicateIDB, erasedA, bothBroken };
  struct Case {
    const char* name;
    std::uint32_t counterA;
    std::uint32_t counterB;
    Damage damage;
    std::optional<Slot> expected; // nothing: noValidSlot
  };
  const Case cases[] = {
      {"5/6 picks B", 5, 6, Damage::none, Slot::b},
      {"6/6 keeps A", 6, 6, Damage::none, Slot::a},
      {"no wrap-around", 0xFFFFFFFF, 0, Damage::none, Slot::a},
      {"bad signature in A", 9, 1, Damage::badSignatureA, Slot::b},
      {"duplicate ID in B", 1, 9, Damage::duplicateIDB, Slot::a},
      {"erased A", 9, 1, Damage::erasedA, Slot::b},
      {"none valid", 1, 2, Damage::bothBroken, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Gen3ImageBuilder builder(GameVariant::fireRedLeafGreen);
    builder.scrambled().counters(c.counterA, c.counterB);
    if (c.damage == Damage::erasedA)
      builder.erased(Slot::a);
    Bytes image = builder.build();
    if (c.damage == Damage::badSignatureA || c.damage == Damage::bothBroken)
      image[builder.sectionOffset(Slot::a, 11) + 0xFF8] ^= 0x01;
    if (c.damage == Damage::duplicateIDB || c.damage == Damage::bothBroken)
      writeU16LE(image, builder.sectionOffset(Slot::b, 8) + 0xFF4, 3);

    if (!c.expected) {
      EXPECT_EQ(loadError(image), LoadError::noValidSlot());
      continue;
    }
    const GBASaveFile file(image);
    EXPECT_EQ(file.activeSlot(), *c.expected);
    EXPECT_EQ(file.saveCounter(), *c.expected == Slot::a ? c.counterA : c.counterB);
    for (int id = 0; id < 14; ++id)
      EXPECT_EQ(file.offset(id), builder.sectionOffset(*c.expected, id)) << "section " << id;
  }
}

TEST(GBASaveFileLoad, SectionIDAboveThirteenInvalidatesTheSlot)
{
  Gen3ImageBuilder builder(GameVariant::emerald);
  builder.counters(7, 2);
  Bytes image = builder.build();
  writeU16LE(image, builder.sectionOffset(Slot::a, 13) + 0xFF4, 14);
  EXPECT_EQ(GBASaveFile(image).activeSlot(), Slot::b);
}

TEST(GBASaveFileLoad, FamilyFromTheWordAt0xAC)
{
  struct Case {
    const char* name;
    GameVariant built;
    std::optional<std::uint32_t> key;
    GameVariant expected;
  };
  const Case cases[] = {
      {"word 0", GameVariant::rubySapphire, std::nullopt, GameVariant::rubySapphire},
      {"word 1", GameVariant::fireRedLeafGreen, std::nullopt, GameVariant::fireRedLeafGreen},
      {"any other word", GameVariant::emerald, 0x5EC0A1B7, GameVariant::emerald},
      {"word 2", GameVariant::emerald, 2, GameVariant::emerald},
      {"word 0xFFFFFFFF", GameVariant::emerald, 0xFFFFFFFF, GameVariant::emerald},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Gen3ImageBuilder builder(c.built);
    if (c.key)
      builder.securityKey(*c.key);
    EXPECT_EQ(GBASaveFile(builder.build()).variant(), c.expected);
  }
}

// Ruby/Sapphire copy the player's name and trainer ID to 0xAC once the player battles in the Battle Tower.
TEST(GBASaveFileLoad, RubySapphireBattleTowerRecordIsNotTakenForEmerald)
{
  const Bytes name = {0xBB, 0xBC, 0xFF};                                   // "AB"
  const Bytes fullName = {0xBB, 0xBC, 0xBD, 0xBE, 0xBF, 0xC0, 0xC1, 0xFF}; // seven letters
  const Bytes ids = {0x39, 0x30, 0x31, 0xD4};                              // TID 12345, SID 54321
  struct Case {
    const char* name;
    Bytes trainerName;
    Bytes towerName;
    Bytes towerIDs;
    GameVariant expected;
  };
  const Case cases[] = {
      {"name and ID copied", name, name, ids, GameVariant::rubySapphire},
      {"seven-letter name copied", fullName, fullName, ids, GameVariant::rubySapphire},
      {"ID differs", name, name, {0x39, 0x30, 0x31, 0xD5}, GameVariant::emerald},
      {"name differs", name, {0xBB, 0xBD, 0xFF}, ids, GameVariant::emerald},
      {"terminator missing", name, {0xBB, 0xBC, 0x00}, ids, GameVariant::emerald},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Built with Ruby/Sapphire's checksum lengths when that is the expected family, else Emerald's.
    Gen3ImageBuilder builder(c.expected);
    builder.trainerName(c.trainerName).trainerIDs(12345, 54321);
    builder.section(0, 0xAC, c.towerName).section(0, 0xB4, c.towerIDs);
    const GBASave save(builder.build());
    EXPECT_EQ(save.variant(), c.expected);
    if (c.expected == GameVariant::rubySapphire) {
      EXPECT_EQ(save.encryptionKey(), 0u);
    }
  }
}

TEST(GBASaveFileLoad, CorruptInactiveSlotStillLoads)
{
  Gen3ImageBuilder builder(GameVariant::emerald);
  builder.scrambled().counters(3, 2);
  Bytes image = builder.build();
  image[builder.sectionOffset(Slot::b, 2) + 100] ^= 0xFF;
  const GBASaveFile file(image);
  EXPECT_EQ(file.activeSlot(), Slot::a);
  EXPECT_EQ(file.serialized(), image);
}

TEST(GBASaveFileLoad, CorruptActiveSectionReportsItsIDAndBothSums)
{
  for (GameVariant v : allGameVariants) {
    SCOPED_TRACE(familyName(v));
    Gen3ImageBuilder builder(v);
    builder.scrambled().counters(2, 3); // B active, A intact
    Bytes image = builder.build();
    const std::size_t section9 = builder.sectionOffset(Slot::b, 9);
    const std::size_t section3 = builder.sectionOffset(Slot::b, 3);
    image[section9 + 10] ^= 0x40;
    image[section3 + 3000] ^= 0x01;
    const std::uint16_t stored = readU16LE(image, section3 + 0xFF6);
    const std::uint16_t computed = independentSum(ByteSpan(image).subspan(section3, 3968), 3968);
    ASSERT_NE(stored, computed);
    // The lowest failing ID is reported, and the intact other slot is not used instead.
    EXPECT_EQ(loadError(image), LoadError::sectionChecksumMismatch(3, stored, computed));
  }
}

TEST(GBASaveFileLoad, ChecksumsCoverEachFamilysOwnLengths)
{
  for (GameVariant v : allGameVariants) {
    SCOPED_TRACE(familyName(v));
    const auto& lengths = gen3FieldOffsets(v).checksumLengths;
    Gen3ImageBuilder builder(v);
    builder.tailFill(0xA5).scrambled();
    const Bytes image = builder.build();
    const GBASaveFile file(image); // a non-zero tail after the family's length does not fail the load
    for (int id = 0; id < 14; ++id)
      EXPECT_EQ(file.checksumLength(id), lengths[static_cast<std::size_t>(id)]) << "section " << id;

    // A byte changed just inside the family's length fails; just past it does not.
    for (int id : {0, 4}) {
      const std::size_t length = lengths[static_cast<std::size_t>(id)];
      Bytes inside = image;
      inside[builder.sectionOffset(Slot::a, id) + length - 1] ^= 0x10;
      EXPECT_EQ(loadError(inside).sectionID(), id);
      Bytes outside = image;
      outside[builder.sectionOffset(Slot::a, id) + length] ^= 0x10;
      EXPECT_NO_THROW(GBASaveFile{outside});
    }
  }
}

TEST(GBASaveFileLoad, UneditedRoundTripIsExact)
{
  const Bytes trailer(512, 0xC3);
  for (GameVariant v : allGameVariants) {
    SCOPED_TRACE(familyName(v));
    Gen3ImageBuilder builder(v);
    builder.scrambled().counters(40, 41).tailFill(0x77).restFill(0x3C).trailer(trailer);
    builder.trainerName(Bytes{0xCC, 0xBF, 0xCE, 0xFF}).money(4321).partyCount(1);
    const Bytes image = builder.build();
    const GBASave save(image);
    EXPECT_EQ(save.serialized(), image);
    EXPECT_EQ(save.file().trailer(), trailer);
    EXPECT_EQ(save.variant(), v);
  }
}

TEST(GBASaveFileWrite, WriteStaysInTheActiveSectionAndRecomputeFixesTheChecksum)
{
  Gen3ImageBuilder builder(GameVariant::emerald);
  builder.scrambled().counters(1, 2);
  const Bytes before = builder.build();
  GBASaveFile file(before);
  const Bytes payload = {1, 2, 3, 4};
  file.write(payload, 6, 3964);
  file.write({}, 6, 3968);
  file.recomputeChecksum(6);
  const auto changed = changedRanges(before, file.serialized());
  const std::vector<ByteRange> allowed = {sectionBytes(file, 6, 3964, 4), checksumField(file, 6)};
  EXPECT_EQ(changesOutside(before, file.serialized(), allowed), std::vector<ByteRange>{});
  EXPECT_EQ(changed.front(), sectionBytes(file, 6, 3964, 4));
  EXPECT_NO_THROW(GBASaveFile{file.serialized()});
}

TEST(GBASaveFileWriteDeathTest, PreconditionsAbort)
{
  GBASaveFile file(Gen3ImageBuilder(GameVariant::rubySapphire).build());
  const Bytes four(4, 1);
  EXPECT_DEATH(file.offset(14), "section ID");
  EXPECT_DEATH(file.recomputeChecksum(-1), "section ID");
  // Ruby/Sapphire's section 0 data area ends at 2192: the footer and other sections are out of reach.
  EXPECT_DEATH(file.write(four, 0, 2190), "data area");
  EXPECT_DEATH(file.write(four, 13, 0xFF4), "data area");
}

TEST(GBASaveFileLoad, SlotRawValues)
{
  EXPECT_EQ(GBASaveFile::slotFromRawValue(0), Slot::a);
  EXPECT_EQ(GBASaveFile::slotFromRawValue(1), Slot::b);
  EXPECT_EQ(GBASaveFile::slotFromRawValue(2), std::nullopt);
  EXPECT_EQ(GBASaveFile::slotFromRawValue(-1), std::nullopt);
}
