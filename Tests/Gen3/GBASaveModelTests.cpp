#include <gtest/gtest.h>

#include "Gen3/Gen3SaveTestHelpers.h"
#include "QuarnKit/Gen3/GBASave.h"
#include "QuarnKit/Gen3/Gen3RivalName.h"

using namespace quarn;
using namespace quarn::test;
using Slot = GBASaveFile::Slot;

namespace {

Bytes recordBytes(const Pk3& record)
{
  return record.raw();
}

} // namespace

TEST(GBASaveTrainer, ReadsTrainerFieldsInEveryFamily)
{
  for (GameVariant v : allGameVariants) {
    SCOPED_TRACE(familyName(v));
    Gen3ImageBuilder builder(v);
    builder.scrambled().trainerName(Bytes{0xC7, 0xBB, 0xD3, 0xFF}).trainerIDs(12345, 54321);
    builder.section(0, 0x08, Bytes{1}).section(0, 0x0E, Bytes{0x2C, 0x01, 42});
    const GBASave save(builder.build());
    EXPECT_EQ(save.trainerName(), "MAY");
    EXPECT_EQ(save.trainerGender(), TrainerGender::female);
    EXPECT_EQ(save.trainerID(), 12345);
    EXPECT_EQ(save.secretID(), 54321);
    EXPECT_EQ(save.playTimeHours(), 300);
    EXPECT_EQ(save.playTimeMinutes(), 42);
  }
}

TEST(GBASaveTrainer, GenderByteOtherThanOneIsMaleAndUnterminatedNameDecodesSevenBytes)
{
  Gen3ImageBuilder builder(GameVariant::emerald);
  builder.section(0, 0x08, Bytes{2}).trainerName(Bytes{0xBB, 0xBC, 0xBD, 0xBE, 0xBF, 0xC0, 0xC1, 0xC2});
  const GBASave save(builder.build());
  EXPECT_EQ(save.trainerGender(), TrainerGender::male);
  EXPECT_EQ(save.trainerName(), "ABCDEFG");
  EXPECT_EQ(trainerGenderFromRawValue(2), std::nullopt);
  EXPECT_EQ(trainerGenderFromRawValue(1), TrainerGender::female);
}

// FireRed and LeafGreen keep the rival's name in save block 1; the other families have none to read.
TEST(GBASaveTrainer, RivalNameOfFireRedLeafGreen)
{
  for (GameVariant v : allGameVariants) {
    SCOPED_TRACE(familyName(v));
    Gen3ImageBuilder builder(v);
    builder.scrambled().block1(0x3A4C, Bytes{0xC1, 0xBB, 0xCC, 0xD3, 0xFF});
    const GBASave save(builder.build());
    EXPECT_EQ(gen3RivalName(save),
              v == GameVariant::fireRedLeafGreen ? std::optional<std::string>("GARY") : std::nullopt);
  }
  Gen3ImageBuilder unnamed(GameVariant::fireRedLeafGreen);
  unnamed.block1(0x3A4C, Bytes{0xFF});
  EXPECT_EQ(gen3RivalName(GBASave(unnamed.build())), std::nullopt);
}

TEST(GBASaveTrainer, NationalDexMarkerPerFamily)
{
  struct Case {
    GameVariant variant;
    std::size_t offset;
    std::uint8_t marker;
  };
  const Case cases[] = {{GameVariant::rubySapphire, 0x1A, 0xDA},
                        {GameVariant::emerald, 0x1A, 0xDA},
                        {GameVariant::fireRedLeafGreen, 0x1B, 0xB9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(familyName(c.variant));
    Gen3ImageBuilder builder(c.variant);
    EXPECT_FALSE(GBASave(builder.build()).nationalDexUnlocked());
    builder.section(0, c.offset, Bytes{c.marker});
    EXPECT_TRUE(GBASave(builder.build()).nationalDexUnlocked());
    // The other family's marker in the other byte does not count.
    Gen3ImageBuilder other(c.variant);
    other.section(0, c.offset == 0x1A ? 0x1B : 0x1A,
                  Bytes{c.marker == 0xDA ? std::uint8_t{0xB9} : std::uint8_t{0xDA}});
    EXPECT_FALSE(GBASave(other.build()).nationalDexUnlocked());
  }
}

TEST(GBASaveTrainer, SecurityKeyAndMoneyPerFamily)
{
  struct Case {
    GameVariant variant;
    std::optional<std::uint32_t> key;
  };
  const Case cases[] = {{GameVariant::rubySapphire, std::nullopt},
                        {GameVariant::emerald, 0x89ABCDEF},
                        {GameVariant::fireRedLeafGreen, 0x13579BDF}};
  for (const Case& c : cases) {
    SCOPED_TRACE(familyName(c.variant));
    Gen3ImageBuilder builder(c.variant);
    if (c.key)
      builder.securityKey(*c.key);
    builder.money(123456);
    const GBASave save(builder.build());
    const std::uint32_t key = c.key.value_or(0);
    EXPECT_EQ(save.encryptionKey(), key);
    EXPECT_EQ(save.money(), 123456);
    const Bytes block1 = save.saveBlock1();
    EXPECT_EQ(readU32LE(block1, gen3FieldOffsets(c.variant).money), 123456u ^ key);
  }
}

TEST(GBASaveBlocks, SaveBlock1AndPCBufferFollowSectionIDs)
{
  for (GameVariant v : allGameVariants) {
    SCOPED_TRACE(familyName(v));
    const auto& offsets = gen3FieldOffsets(v);
    Gen3ImageBuilder builder(v);
    builder.scrambled().counters(1, 5);
    // A marker at the start of each block-1 section's share and at the last byte.
    builder.block1(0, Bytes{0x11})
        .block1(3968, Bytes{0x22})
        .block1(7936, Bytes{0x33})
        .block1(11904, Bytes{0x44});
    builder.block1(offsets.block1Length - 1, Bytes{0x55});
    builder.pcBuffer(0, Bytes{0x66}).pcBuffer(33743, Bytes{0x77});
    const GBASave save(builder.build());
    EXPECT_EQ(save.file().activeSlot(), Slot::b);
    const Bytes block1 = save.saveBlock1();
    ASSERT_EQ(block1.size(), offsets.block1Length);
    EXPECT_EQ(save.saveBlock1Length(), offsets.block1Length);
    EXPECT_EQ(block1[0], 0x11);
    EXPECT_EQ(block1[3968], 0x22);
    EXPECT_EQ(block1[7936], 0x33);
    EXPECT_EQ(block1[11904], 0x44);
    EXPECT_EQ(block1.back(), 0x55);
    // Slices read across section boundaries and stop where the block ends.
    for (const std::size_t at :
         {std::size_t{0}, std::size_t{3966}, std::size_t{7935}, offsets.block1Length - 2})
      EXPECT_EQ(save.saveBlock1Slice(at, 4),
                Bytes(block1.begin() + static_cast<std::ptrdiff_t>(at),
                      block1.begin() + static_cast<std::ptrdiff_t>(std::min(at + 4, block1.size()))))
          << at;
    EXPECT_TRUE(save.saveBlock1Slice(offsets.block1Length, 4).empty());
    const Bytes pc = save.pcBuffer();
    ASSERT_EQ(pc.size(), 33744u);
    EXPECT_EQ(pc.front(), 0x66);
    EXPECT_EQ(pc.back(), 0x77);
  }
}

TEST(GBASaveParty, CountIsOneByteCappedAtSix)
{
  struct Case {
    std::uint8_t count;
    std::uint8_t padding;
    int expected;
  };
  // A non-zero padding byte after the count must not be read as part of it.
  const Case cases[] = {{0, 0, 0}, {3, 0x01, 3}, {6, 0, 6}, {7, 0, 6}, {200, 0xFF, 6}};
  for (GameVariant v : allGameVariants) {
    for (const Case& c : cases) {
      SCOPED_TRACE(familyName(v) + " count " + std::to_string(c.count));
      Gen3ImageBuilder builder(v);
      builder.partyCount(c.count).block1(gen3FieldOffsets(v).partyCount + 1, Bytes{c.padding});
      for (int i = 0; i < 6; ++i)
        builder.partyRecord(
            i,
            makeRecord(100u + static_cast<std::uint32_t>(i), static_cast<std::uint16_t>(i + 1), true).raw());
      const GBASave save(builder.build());
      EXPECT_EQ(save.partyCount(), c.expected);
      const auto party = save.party();
      ASSERT_EQ(party.size(), static_cast<std::size_t>(c.expected));
      for (int i = 0; i < c.expected; ++i)
        EXPECT_EQ(party[static_cast<std::size_t>(i)].decoded().species, i + 1);
    }
  }
}

TEST(GBASaveParty, AddToPartyWritesRecordAndCountByte)
{
  for (GameVariant v : allGameVariants) {
    SCOPED_TRACE(familyName(v));
    const auto& offsets = gen3FieldOffsets(v);
    Gen3ImageBuilder builder(v);
    builder.scrambled().partyCount(5).block1(offsets.partyCount + 1, Bytes{0xAB, 0xCD, 0xEF});
    const Bytes before = builder.build();
    GBASave save(before);
    const Pk3 newcomer = makeRecord(0xDEADBEEF, 252, true);
    EXPECT_EQ(save.addToParty(newcomer), 5);
    EXPECT_EQ(save.partyCount(), 6);
    EXPECT_EQ(save.party().back(), newcomer);
    std::vector<ByteRange> allowed = block1Bytes(builder, save.file(), offsets.party + 500, 100);
    append(allowed, block1Bytes(builder, save.file(), offsets.partyCount, 1));
    allowed.push_back(checksumField(save.file(), 1));
    expectConfinedTo(before, save, allowed);
    EXPECT_EQ(save.saveBlock1()[offsets.partyCount + 1], 0xAB); // padding kept

    // Full party, or a boxed record: nothing changes.
    const Bytes full = save.serialized();
    EXPECT_EQ(save.addToParty(newcomer), std::nullopt);
    EXPECT_EQ(save.serialized(), full);
    GBASave four(Gen3ImageBuilder(v).partyCount(4).build());
    const Bytes fourBefore = four.serialized();
    EXPECT_EQ(four.addToParty(makeRecord(1, 1, false)), std::nullopt);
    EXPECT_EQ(four.serialized(), fourBefore);
  }
}

TEST(GBASaveParty, RemoveShiftsLaterMembersUp)
{
  for (GameVariant v : allGameVariants) {
    SCOPED_TRACE(familyName(v));
    const auto& offsets = gen3FieldOffsets(v);
    Gen3ImageBuilder builder(v);
    builder.partyCount(4);
    std::vector<Pk3> members;
    for (int i = 0; i < 4; ++i) {
      members.push_back(
          makeRecord(0x1000u + static_cast<std::uint32_t>(i), static_cast<std::uint16_t>(10 + i), true));
      builder.partyRecord(i, members.back().raw());
    }
    const Bytes before = builder.build();
    GBASave save(before);
    ASSERT_TRUE(save.removeFromParty(1));
    EXPECT_EQ(save.partyCount(), 3);
    EXPECT_EQ(save.party(), (std::vector<Pk3>{members[0], members[2], members[3]}));
    const Bytes block1 = save.saveBlock1();
    EXPECT_EQ(Bytes(block1.begin() + static_cast<std::ptrdiff_t>(offsets.party + 300),
                    block1.begin() + static_cast<std::ptrdiff_t>(offsets.party + 400)),
              Bytes(100, 0));
    std::vector<ByteRange> allowed = block1Bytes(builder, save.file(), offsets.party + 100, 300);
    append(allowed, block1Bytes(builder, save.file(), offsets.partyCount, 1));
    allowed.push_back(checksumField(save.file(), 1));
    expectConfinedTo(before, save, allowed);
  }
}

TEST(GBASaveParty, RemoveRefusals)
{
  struct Case {
    std::uint8_t count;
    int slot;
  };
  const Case cases[] = {{1, 0}, {4, 4}, {4, -1}, {0, 0}, {3, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + "/" + std::to_string(c.slot));
    GBASave save(Gen3ImageBuilder(GameVariant::emerald).partyCount(c.count).build());
    const Bytes before = save.serialized();
    EXPECT_FALSE(save.removeFromParty(c.slot));
    EXPECT_EQ(save.serialized(), before);
  }
}

TEST(GBASaveParty, SetPartyPokemonBeyondCountKeepsTheCount)
{
  const GameVariant v = GameVariant::fireRedLeafGreen;
  const auto& offsets = gen3FieldOffsets(v);
  Gen3ImageBuilder builder(v);
  builder.scrambled().partyCount(3);
  const Bytes before = builder.build();
  GBASave save(before);
  const Pk3 record = makeRecord(77, 150, true);
  save.setPartyPokemon(5, record);
  EXPECT_EQ(save.party().size(), 3u);
  const Bytes block1 = save.saveBlock1();
  EXPECT_EQ(Bytes(block1.begin() + static_cast<std::ptrdiff_t>(offsets.party + 500),
                  block1.begin() + static_cast<std::ptrdiff_t>(offsets.party + 600)),
            recordBytes(record));
  std::vector<ByteRange> allowed = block1Bytes(builder, save.file(), offsets.party + 500, 100);
  allowed.push_back(checksumField(save.file(), 1));
  expectConfinedTo(before, save, allowed);
}

TEST(GBASavePartyDeathTest, SlotAndRecordPreconditions)
{
  GBASave save(Gen3ImageBuilder(GameVariant::emerald).partyCount(1).build());
  EXPECT_DEATH(save.setPartyPokemon(6, makeRecord(1, 1, true)), "party slot");
  EXPECT_DEATH(save.setPartyPokemon(0, makeRecord(1, 1, false)), "100-byte");
  EXPECT_DEATH(save.setBoxPokemon(14, 0, makeRecord(1, 1, false)), "box");
  EXPECT_DEATH(save.setBoxPokemon(0, 30, makeRecord(1, 1, false)), "box slot");
  EXPECT_DEATH(save.setBoxPokemon(0, 0, makeRecord(1, 1, true)), "80-byte");
  EXPECT_DEATH(save.box(-1), "box");
}

TEST(GBASaveBoxes, ReadsRecordsNamesAndCurrentBox)
{
  for (GameVariant v : allGameVariants) {
    SCOPED_TRACE(familyName(v));
    Gen3ImageBuilder builder(v);
    const Pk3 first = makeRecord(0x11111111, 25, false);
    const Pk3 straddling = makeRecord(0x22222222, 133, false); // box 1 slot 19 crosses sections 5 and 6
    const Pk3 last = makeRecord(0x33333333, 386, false);
    builder.scrambled()
        .boxRecord(0, 0, first.raw())
        .boxRecord(1, 19, straddling.raw())
        .boxRecord(13, 29, last.raw());
    builder.pcBuffer(0, Bytes{7, 0x01}); // current box, then a non-zero padding byte
    builder.pcBuffer(0x8344 + 13 * 9, Bytes{0xBC, 0xC9, 0xD2, 0x00, 0xA2, 0xA5, 0xFF});
    const GBASave save(builder.build());
    EXPECT_EQ(save.currentBox(), 7);
    EXPECT_EQ(save.box(0)[0], first);
    EXPECT_EQ(save.box(1)[19], straddling);
    EXPECT_EQ(save.box(13)[29], last);
    EXPECT_EQ(save.box(0)[1], std::nullopt);
    EXPECT_EQ(save.storedCount(), 3);
    const auto all = save.boxes();
    ASSERT_EQ(all.size(), 14u);
    EXPECT_EQ(all[1][19], straddling);
    EXPECT_EQ(save.boxName(13), "BOX 14");
    EXPECT_EQ(save.boxName(0), std::string(9, ' ')); // zero bytes are spaces
  }
}

TEST(GBASaveBoxes, SetBoxPokemonRefreshesOnlyTheSectionsItWrote)
{
  struct Case {
    int box;
    int slot;
    std::vector<int> sections;
  };
  const Case cases[] = {{0, 0, {5}}, {1, 19, {5, 6}}, {13, 29, {13}}, {4, 10, {7}}};
  for (GameVariant v : allGameVariants) {
    for (const Case& c : cases) {
      SCOPED_TRACE(familyName(v) + " box " + std::to_string(c.box) + " slot " + std::to_string(c.slot));
      Gen3ImageBuilder builder(v);
      builder.scrambled().counters(8, 9);
      const Bytes before = builder.build();
      GBASave save(before);
      const Pk3 record = makeRecord(0xABCDEF01, 200, false);
      save.setBoxPokemon(c.box, c.slot, record);
      EXPECT_EQ(save.box(c.box)[static_cast<std::size_t>(c.slot)], record);
      const std::size_t at =
          4 + static_cast<std::size_t>(c.box) * 2400 + static_cast<std::size_t>(c.slot) * 80;
      std::vector<ByteRange> allowed = pcBytes(builder, save.file(), at, 80);
      for (int id : c.sections)
        allowed.push_back(checksumField(save.file(), id));
      expectConfinedTo(before, save, allowed);
      for (int id = 5; id <= 13; ++id) {
        if (std::find(c.sections.begin(), c.sections.end(), id) == c.sections.end()) {
          EXPECT_EQ(readU16LE(save.raw(), save.file().offset(id) + 0xFF6),
                    readU16LE(before, save.file().offset(id) + 0xFF6));
        }
      }

      // Eighty zero bytes empty the slot again and restore the image.
      save.setBoxPokemon(c.box, c.slot, *Pk3::fromRaw(Bytes(80, 0)));
      EXPECT_EQ(save.box(c.box)[static_cast<std::size_t>(c.slot)], std::nullopt);
      EXPECT_EQ(save.serialized(), before);
    }
  }
}
