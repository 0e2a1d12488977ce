#include <functional>

#include <gtest/gtest.h>

#include "QuarnKit/Gen5/Gen5Charset.h"
#include "QuarnKit/Gen5/Gen5Save.h"
#include "Support/ByteDiff.h"
#include "Support/Gen5ImageBuilder.h"
#include "Support/SpeciesRecords.h"

using namespace quarn;
using quarn::test::Gen5ImageBuilder;
using quarn::test::makePk5;
using quarn::test::speciesOf;
using Layout = Gen5SaveFile::Layout;
using Copy = Gen5SaveFile::Copy;

namespace {

constexpr std::size_t partyBlock = 26, trainerBlock = 27, moneyBlock = 52;

Gen5ImageBuilder withParty(Layout layout, const std::vector<std::uint16_t>& species, std::uint8_t count,
                           std::optional<std::uint8_t> primaryPattern = std::nullopt)
{
  Gen5ImageBuilder builder(layout);
  if (primaryPattern)
    builder.fillPattern(Copy::primary, *primaryPattern);
  for (std::size_t i = 0; i < species.size(); ++i)
    builder.write(partyBlock, 8 + 220 * i, makePk5(species[i], true).raw());
  builder.setU8(partyBlock, 4, count);
  return builder;
}

Bytes nameBytes(std::string_view name)
{
  const auto units = Gen5Charset::encode(name, 8, 2);
  Bytes b(16);
  for (std::size_t i = 0; i < 8; ++i)
    writeU16LE(b, 2 * i, units[i]);
  return b;
}

void expectActiveCopyConsistent(const Gen5Save& save, std::size_t block)
{
  const Gen5SaveFile& file = save.file();
  const auto checksum = file.blockChecksum(block, file.activeCopy());
  EXPECT_TRUE(checksum.valid);
  EXPECT_EQ(checksum.storedCRC, checksum.mirrorStoredCRC);
  EXPECT_TRUE(file.copyFooter(file.activeCopy()).valid);
  const std::size_t last = Gen5SaveFile::blocks(file.layout()).size() - 1;
  EXPECT_TRUE(file.blockChecksum(last, file.activeCopy()).valid);
}

} // namespace

TEST(Gen5Save, ReadsTheTrainer)
{
  for (Layout layout : Gen5SaveFile::allLayouts) {
    const Gen5Save save(Gen5ImageBuilder(layout)
                            .write(trainerBlock, 4, nameBytes("Hilda"))
                            .setU32(trainerBlock, 0x14, 0x1234ABCD)
                            .setU8(trainerBlock, 0x1E, 2)
                            .setU8(trainerBlock, 0x21, 1)
                            .setU16(trainerBlock, 0x24, 101)
                            .setU8(trainerBlock, 0x26, 2)
                            .setU8(trainerBlock, 0x27, 3)
                            .setU32(moneyBlock, 0, 424242)
                            .setU8(moneyBlock, 4, 0x2D)
                            .build());
    SCOPED_TRACE(std::string(rawValue(layout)));
    EXPECT_EQ(save.layout(), layout);
    EXPECT_EQ(save.trainerName(), "Hilda");
    EXPECT_EQ(save.trainerID(), 0xABCD);
    EXPECT_EQ(save.secretID(), 0x1234);
    EXPECT_EQ(save.language(), 2);
    EXPECT_EQ(save.trainerGender(), 1);
    EXPECT_EQ(save.playTime(), (Gen5Save::PlayTime{101, 2, 3}));
    EXPECT_EQ(save.money(), 424242);
    EXPECT_EQ(save.badges(), 0x2D);
    EXPECT_EQ(save.badgeCount(), 4);
    EXPECT_EQ(save.badgeSlots(), 8);
  }
}

TEST(Gen5Save, PokedexReadsTheLayoutsBlock)
{
  for (Layout layout : Gen5SaveFile::allLayouts) {
    const std::size_t dex = Gen5Save::pokedexBlock(layout);
    // Seen 1 (first region), 10 (third), 649 (fourth); caught 10 and 25 (25 never seen).
    const Gen5Save save(Gen5ImageBuilder(layout)
                            .setU8(dex, 0x04, 0x01)
                            .setU8(dex, 0x5C, 0x01)
                            .setU8(dex, 0x104 + 1, 0x02)
                            .setU8(dex, 0x158 + 81, 0x01)
                            .setU8(dex, 0x08 + 1, 0x02)
                            .setU8(dex, 0x08 + 3, 0x01)
                            .build());
    EXPECT_TRUE(save.hasNationalDex());
    EXPECT_EQ(save.seenSpecies(), (std::set<std::int64_t>{1, 10, 649})) << rawValue(layout);
    EXPECT_EQ(save.caughtSpecies(), (std::set<std::int64_t>{10, 25})) << rawValue(layout);
    EXPECT_EQ(save.pokedexSeenCount(), 3);
    EXPECT_EQ(save.pokedexCaughtCount(), 2);
  }
  EXPECT_FALSE(Gen5Save(Gen5ImageBuilder(Layout::blackWhite).build()).hasNationalDex());
}

TEST(Gen5Save, PartyCountIsClampedForReads)
{
  struct Case {
    std::uint8_t stored;
    std::size_t records;
  };
  for (const Case& c : {Case{0, 0}, Case{2, 2}, Case{6, 6}, Case{7, 6}, Case{255, 6}}) {
    Gen5Save save(withParty(Layout::blackWhite, {1, 2, 3, 4, 5, 6}, c.stored).build());
    EXPECT_EQ(save.partyCount(), c.stored);
    EXPECT_EQ(save.party().size(), c.records) << int{c.stored};
    if (c.stored >= 6) {
      const Bytes before = save.serialized();
      EXPECT_EQ(save.addToParty(makePk5(25, true)), std::nullopt);
      EXPECT_EQ(save.serialized(), before);
    }
  }
}

TEST(Gen5Save, AddToPartyFillsTheNextSlot)
{
  Gen5Save save(withParty(Layout::black2White2, {1, 2, 3, 4, 5}, 5).build());
  const Bytes before = save.serialized();
  EXPECT_EQ(save.addToParty(makePk5(25, false)), std::nullopt);
  EXPECT_EQ(save.serialized(), before);
  EXPECT_EQ(save.addToParty(makePk5(25, true)), 5);
  EXPECT_EQ(save.partyCount(), 6);
  EXPECT_EQ(speciesOf(save.party()), (std::vector<std::int64_t>{1, 2, 3, 4, 5, 25}));
  EXPECT_EQ(save.party()[5].level(), 30);
  expectActiveCopyConsistent(save, partyBlock);
}

TEST(Gen5Save, RemoveFromPartyShiftsAndClears)
{
  struct Case {
    const char* name;
    std::vector<std::uint16_t> species;
    std::uint8_t stored;
    std::int64_t slot;
    bool removed;
    std::vector<std::int64_t> after;
  };
  const Case cases[] = {
      {"first of three", {1, 4, 7}, 3, 0, true, {4, 7}},
      {"last of two", {1, 4}, 2, 1, true, {1}},
      {"party of one", {1}, 1, 0, false, {1}},
      {"slot beyond the count", {1, 4, 7}, 3, 3, false, {1, 4, 7}},
      {"count above six is taken as six", {1, 2, 3, 4, 5, 6}, 9, 2, true, {1, 2, 4, 5, 6}},
  };
  for (const Case& c : cases) {
    Gen5Save save(withParty(Layout::blackWhite, c.species, c.stored).build());
    const Bytes before = save.serialized();
    EXPECT_EQ(save.removeFromParty(c.slot), c.removed) << c.name;
    EXPECT_EQ(speciesOf(save.party()), c.after) << c.name;
    if (!c.removed) {
      EXPECT_EQ(save.serialized(), before) << c.name;
      continue;
    }
    EXPECT_EQ(save.partyCount(), static_cast<std::int64_t>(c.after.size())) << c.name;
    const ByteSpan block = save.file().block(partyBlock);
    const std::size_t freed = 8 + 220 * c.after.size();
    EXPECT_TRUE(std::all_of(block.begin() + static_cast<std::ptrdiff_t>(freed),
                            block.begin() + static_cast<std::ptrdiff_t>(freed + 220),
                            [](std::uint8_t b) { return b == 0; }))
        << c.name;
    // Nothing after the sixth slot (0x530 onwards) changes.
    EXPECT_TRUE(std::equal(block.begin() + 0x530, block.end(), before.begin() + 0x18E00 + 0x530)) << c.name;
    expectActiveCopyConsistent(save, partyBlock);
  }
}

TEST(Gen5Save, BoxesSkipEmptySlotsInTheActiveCopy)
{
  Gen5ImageBuilder builder(Layout::black2White2);
  builder.setSaveCounter(Copy::backup, 2);
  builder.write(Copy::backup, 4, 136 * 7, makePk5(494, false).raw());
  builder.write(Copy::backup, 4, 136 * 2, makePk5(495, false).raw());
  builder.write(Copy::primary, 4, 0, makePk5(1, false).raw());
  Gen5Save save(builder.build());
  ASSERT_EQ(save.file().activeCopy(), Copy::backup);
  EXPECT_EQ(save.boxSlotOffset(3, 7), 0x26000u + 0x400 + 0x3000 + 136 * 7);
  EXPECT_EQ(speciesOf(save.box(3)), (std::vector<std::int64_t>{495, 494}));
  EXPECT_EQ(save.boxes().size(), 24u);
  EXPECT_TRUE(save.box(0).empty());
  EXPECT_EQ(save.boxedCount(), 2);

  save.setBoxPokemon(makePk5(643, false), 23, 29);
  EXPECT_EQ(save.box(23).size(), 1u);
  EXPECT_EQ(save.boxRecord(23, 29)[0], makePk5(643, false).raw()[0]);
  expectActiveCopyConsistent(save, 24);
}

TEST(Gen5Save, ValueEditsAreClamped)
{
  struct Case {
    std::int64_t money, expectedMoney;
    std::int64_t h, m, s;
    Gen5Save::PlayTime expectedTime;
  };
  const Case cases[] = {
      {-5, 0, 1000, 75, -1, {999, 59, 0}},
      {1000000, 999999, -2, 60, 61, {0, 59, 59}},
      {12345, 12345, 5, 6, 7, {5, 6, 7}},
  };
  for (const Case& c : cases) {
    Gen5Save save(Gen5ImageBuilder(Layout::blackWhite).build());
    save.setMoney(c.money);
    save.setPlayTime(c.h, c.m, c.s);
    EXPECT_EQ(save.money(), c.expectedMoney);
    EXPECT_EQ(save.playTime(), c.expectedTime);
  }
}

TEST(Gen5Save, TrainerNameKeepsSevenCharacters)
{
  Gen5Save save(Gen5ImageBuilder(Layout::black2White2).setU8(trainerBlock, 0x1E, 2).build());
  save.setTrainerName("Nate Hero");
  EXPECT_EQ(save.trainerName(), "Nate He");
  const ByteSpan t = save.file().block(trainerBlock);
  EXPECT_EQ(readU16LE(t, 4 + 14), 0xFFFF);
  save.setTrainerName("Rosa");
  EXPECT_EQ(save.trainerName(), "Rosa");
  EXPECT_EQ(readU16LE(t, 4 + 8), 0xFFFF);
  EXPECT_EQ(readU16LE(t, 4 + 10), 0x0000);
  EXPECT_EQ(save.language(), 2);
  // A character beyond the seventh unit is left out whole: never half a surrogate pair.
  save.setTrainerName("Abcdef\xF0\x9F\x98\x80");
  EXPECT_EQ(readU16LE(t, 4 + 10), 'f');
  EXPECT_EQ(readU16LE(t, 4 + 12), 0xFFFF);
  EXPECT_EQ(save.trainerName(), "Abcdef");
}

TEST(Gen5Save, EditsKeepTheActiveCopyConsistentAndTheOtherUntouched)
{
  struct Edit {
    const char* name;
    std::size_t block; // the block the edit writes
    std::function<void(Gen5Save&)> apply;
  };
  const Edit edits[] = {
      {"party slot", partyBlock, [](Gen5Save& s) { s.setPartyPokemon(makePk5(9, true), 0); }},
      {"add", partyBlock, [](Gen5Save& s) { ASSERT_TRUE(s.addToParty(makePk5(9, true))); }},
      {"remove", partyBlock, [](Gen5Save& s) { ASSERT_TRUE(s.removeFromParty(0)); }},
      {"box", 6, [](Gen5Save& s) { s.setBoxPokemon(makePk5(9, false), 5, 4); }},
      {"name", trainerBlock, [](Gen5Save& s) { s.setTrainerName("Cheren"); }},
      {"money", moneyBlock, [](Gen5Save& s) { s.setMoney(31337); }},
      {"time", trainerBlock, [](Gen5Save& s) { s.setPlayTime(9, 8, 7); }},
  };
  for (Layout layout : Gen5SaveFile::allLayouts) {
    for (const Edit& edit : edits) {
      Gen5ImageBuilder builder = withParty(layout, {1, 4}, 2, 5);
      builder.setSaveCounter(Copy::primary, 0).setSaveCounter(Copy::backup, 0xFFFFFFFF);
      for (bool trailer : {false, true}) {
        if (trailer)
          builder.withTrailer();
        const Bytes image = builder.build();
        Gen5Save save(image);
        ASSERT_EQ(save.file().activeCopy(), Copy::primary);
        ASSERT_TRUE(save.file().allBlockChecksumsValid());

        edit.apply(save);

        SCOPED_TRACE(std::string(rawValue(layout)) + ": " + edit.name);
        expectActiveCopyConsistent(save, edit.block);
        EXPECT_TRUE(save.file().allBlockChecksumsValid());
        const Bytes written = save.serialized();
        ASSERT_EQ(written.size(), image.size());
        const std::size_t stride = Gen5SaveFile::stride(layout);
        EXPECT_TRUE(test::changesOutside(image, written, {{0, stride}}).empty())
            << test::describe(test::changedRanges(image, written));
        EXPECT_EQ(save.file().copyFooter(Copy::primary).saveCounter, 0u);
        const Gen5Save reloaded(written);
        EXPECT_EQ(reloaded.file().activeCopy(), Copy::primary);
      }
    }
  }
}

// The PC mailbox is block 40 in both layouts: 20 letters of 56 bytes. A slot whose design is past the last
// Mail (11) is free, so an all-zero block (design 0 everywhere) has none; a letter goes into the slot given
// and the block's checksum follows. The empty letter is the game's own (ResetMailData in the Black 2
// decompilation): the trainer's language and the game's number, 0xFFFF at 0x1E.
TEST(Gen5Save, MailboxAndEmptyLetter)
{
  constexpr std::size_t mailboxBlock = 40, slotSize = 56;
  Bytes emptyLetter = {0, 0, 0, 0, 0, 2, 21, 0xFF};
  emptyLetter.insert(emptyLetter.end(), 16 + 6 + 2, 0xFF);
  for (int i = 0; i < 3; ++i)
    emptyLetter.insert(emptyLetter.end(), {0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF});
  Bytes written(slotSize, 0x33);
  written[7] = 11;

  for (Layout layout : Gen5SaveFile::allLayouts) {
    SCOPED_TRACE(std::string(rawValue(layout)));
    Gen5ImageBuilder builder = withParty(layout, {1}, 1);
    builder.setU8(trainerBlock, 0x1E, 2).setU8(trainerBlock, 0x1F, 21);
    EXPECT_EQ(Gen5Save(builder.build()).firstFreeMailboxSlot(), std::nullopt);
    for (std::size_t slot = 0; slot < 20; ++slot)
      builder.write(mailboxBlock, slot * slotSize, emptyLetter);
    builder.write(mailboxBlock, 0, written);
    Gen5Save save(builder.build());
    EXPECT_EQ(save.emptyLetter(), emptyLetter);
    EXPECT_EQ(save.mailboxLetter(0), written);
    ASSERT_EQ(save.firstFreeMailboxSlot(), 1);

    save.setMailboxLetter(1, written);
    EXPECT_EQ(save.firstFreeMailboxSlot(), 2);
    expectActiveCopyConsistent(save, mailboxBlock);
    const Gen5Save reloaded(save.serialized());
    EXPECT_EQ(reloaded.mailboxLetter(1), written);
    const auto mailbox = reloaded.file().block(mailboxBlock);
    EXPECT_EQ(Bytes(mailbox.begin() + slotSize, mailbox.begin() + 2 * slotSize), written);
    EXPECT_EQ(mailbox.size(), 20 * slotSize);
  }
}
