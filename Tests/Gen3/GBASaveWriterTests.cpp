#include <gtest/gtest.h>

#include "Gen3/Gen3SaveTestHelpers.h"
#include "QuarnKit/Gen3/GBASave.h"
#include "QuarnKit/Gen3/Gen3ItemIDs.h"
#include "QuarnKit/Legality/Gen3Legendaries.h"

using namespace quarn;
using namespace quarn::test;
using Pocket = GBASave::BagPocket;
using BagSlot = GBASave::BagSlot;
using BagWriteError = GBASave::BagWriteError;

namespace {

int pocketIndex(Pocket p)
{
  return static_cast<int>(p);
}

BagWriteError::Kind bagErrorOf(const std::function<void()>& action)
{
  try {
    action();
  } catch (const BagWriteError& error) {
    return error.kind();
  }
  ADD_FAILURE() << "expected a bag write error";
  return BagWriteError::Kind::invalidItem;
}

// Image range of one bag slot.
std::vector<ByteRange> bagSlotBytes(const Gen3ImageBuilder& b, const GBASave& s, Pocket p, std::size_t slot)
{
  return block1Bytes(b, s.file(),
                     gen3FieldOffsets(s.variant()).pocketStart[static_cast<std::size_t>(p)] + slot * 4, 4);
}

} // namespace

TEST(GBASaveBlock1Write, WriteAcrossASectionBoundaryRefreshesBothSections)
{
  for (GameVariant v : allGameVariants) {
    SCOPED_TRACE(familyName(v));
    Gen3ImageBuilder builder(v);
    builder.scrambled().counters(3, 4);
    const Bytes before = builder.build();
    GBASave save(before);
    const Bytes bytes = {0xA1, 0xA2, 0xA3, 0xA4};
    save.writeBlock1(3966, bytes);
    const auto& f = save.file();
    EXPECT_EQ(changedRanges(before, save.serialized()).size() >= 2, true);
    expectConfinedTo(
        before, save,
        {sectionBytes(f, 1, 3966, 2), sectionBytes(f, 2, 0, 2), checksumField(f, 1), checksumField(f, 2)});
    EXPECT_EQ(readU32LE(save.saveBlock1(), 3966), 0xA4A3A2A1u);
    EXPECT_NE(readU16LE(save.raw(), f.offset(1) + 0xFF6), readU16LE(before, f.offset(1) + 0xFF6));
    EXPECT_NE(readU16LE(save.raw(), f.offset(2) + 0xFF6), readU16LE(before, f.offset(2) + 0xFF6));

    // The last bytes of the family's block are writable; an empty write changes nothing.
    const std::size_t length = save.saveBlock1Length();
    save.writeBlock1(length - 2, Bytes{1, 2});
    EXPECT_EQ(save.saveBlock1()[length - 1], 2);
    const Bytes now = save.serialized();
    save.writeBlock1(length, Bytes{});
    EXPECT_EQ(save.serialized(), now);
  }
}

TEST(GBASaveBlock1WriteDeathTest, OutsideTheFamilysBlockAborts)
{
  GBASave rs(Gen3ImageBuilder(GameVariant::rubySapphire).build());
  EXPECT_DEATH(rs.writeBlock1(15039, Bytes{1, 2}), "save block 1");
  EXPECT_DEATH(rs.writeBlock1(15752, Bytes{1}), "save block 1");
}

TEST(GBASaveBlock1Write, SectionTailsStayOutOfChecksums)
{
  // Bytes after a family's checksummed length are carried but never summed, even when the edit is in that
  // section: the stored sum is the one the game computes over its own length.
  for (GameVariant v : allGameVariants) {
    SCOPED_TRACE(familyName(v));
    const auto& lengths = gen3FieldOffsets(v).checksumLengths;
    Gen3ImageBuilder builder(v);
    builder.tailFill(0xE7).scrambled();
    GBASave save(builder.build());
    save.setPlayTime(12, 34); // section 0
    save.setPokedexSeen(25);  // sections 0, 1 and 4
    for (int id : {0, 1, 4}) {
      const std::size_t start = save.file().offset(id);
      const std::size_t length = lengths[static_cast<std::size_t>(id)];
      EXPECT_EQ(readU16LE(save.raw(), start + 0xFF6),
                independentSum(ByteSpan(save.raw()).subspan(start), length))
          << "section " << id;
    }
  }
}

TEST(GBASaveMoney, StoredXorTheKeyAndClamped)
{
  struct Case {
    std::int64_t amount;
    std::uint32_t stored;
  };
  const Case cases[] = {{1500000, 999999}, {-5, 0}, {123456, 123456}, {999999, 999999}};
  for (GameVariant v : allGameVariants) {
    for (const Case& c : cases) {
      SCOPED_TRACE(familyName(v) + " " + std::to_string(c.amount));
      Gen3ImageBuilder builder(v);
      builder.scrambled().money(777);
      const Bytes before = builder.build();
      GBASave save(before);
      save.setMoney(c.amount);
      const std::size_t at = gen3FieldOffsets(v).money;
      EXPECT_EQ(readU32LE(save.saveBlock1(), at), c.stored ^ builder.key());
      EXPECT_EQ(save.money(), c.stored);
      std::vector<ByteRange> allowed = block1Bytes(builder, save.file(), at, 4);
      allowed.push_back(checksumField(save.file(), 1));
      expectConfinedTo(before, save, allowed);
    }
  }
}

TEST(GBASaveTrainerName, NameRules)
{
  struct Case {
    const char* name;
    bool written;
    Bytes stored;
  };
  const Case cases[] = {
      {"ALEXANDRA", true, {0xBB, 0xC6, 0xBF, 0xD2, 0xBB, 0xC8, 0xBE, 0xFF}},
      {"May", true, {0xC7, 0xD5, 0xED, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {"", true, Bytes(8, 0xFF)},
      {"A\xF0\x9F\x98\x80"
       "B",
       false,
       {}},                  // an emoji
      {"O'Neil", false, {}}, // the ASCII apostrophe is stored as ’
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Gen3ImageBuilder builder(GameVariant::emerald);
    builder.scrambled().trainerName(Bytes{0xCC, 0xBF, 0xCE, 0xFF, 0x11, 0x22, 0x33, 0x44});
    const Bytes before = builder.build();
    GBASave save(before);
    EXPECT_EQ(save.setTrainerName(c.name), c.written);
    if (!c.written) {
      EXPECT_EQ(save.serialized(), before);
      continue;
    }
    EXPECT_EQ(Bytes(save.file().dataArea(0).begin(), save.file().dataArea(0).begin() + 8), c.stored);
    expectConfinedTo(before, save, {sectionBytes(save.file(), 0, 0, 8), checksumField(save.file(), 0)});
  }
}

TEST(GBASaveTrainerName, CombiningAccentEqualsPrecomposed)
{
  GBASave save(Gen3ImageBuilder(GameVariant::rubySapphire).build());
  EXPECT_TRUE(save.setTrainerName("Jose\xCC\x81"));
  EXPECT_EQ(save.trainerName(), "Jos\xC3\xA9");
}

TEST(GBASavePlayTime, ClampedAndSecondsKept)
{
  Gen3ImageBuilder builder(GameVariant::fireRedLeafGreen);
  builder.section(0, 0x0E, Bytes{5, 0, 6, 7, 8});
  const Bytes before = builder.build();
  GBASave save(before);
  save.setPlayTime(1200, 75);
  EXPECT_EQ(save.playTimeHours(), 999);
  EXPECT_EQ(save.playTimeMinutes(), 59);
  EXPECT_EQ(save.file().dataArea(0)[0x11], 7);
  EXPECT_EQ(save.file().dataArea(0)[0x12], 8);
  expectConfinedTo(before, save, {sectionBytes(save.file(), 0, 0x0E, 3), checksumField(save.file(), 0)});
  save.setPlayTime(-3, -1);
  EXPECT_EQ(save.playTimeHours(), 0);
  EXPECT_EQ(save.playTimeMinutes(), 0);
}

TEST(GBASaveFlags, BadgesStraddleBytes)
{
  struct Case {
    GameVariant variant;
    std::size_t firstByte, firstBit, lastByte, lastBit;
  };
  const Case cases[] = {{GameVariant::rubySapphire, 0x100, 7, 0x101, 6},
                        {GameVariant::emerald, 0x10C, 7, 0x10D, 6},
                        {GameVariant::fireRedLeafGreen, 0x104, 0, 0x104, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(familyName(c.variant));
    const auto& offsets = gen3FieldOffsets(c.variant);
    Gen3ImageBuilder builder(c.variant);
    builder.scrambled();
    const Bytes before = builder.build();
    GBASave save(before);
    EXPECT_EQ(save.badgeCount(), 0);
    ASSERT_TRUE(save.setEventFlag(static_cast<std::int64_t>(offsets.firstBadgeFlag), true));
    ASSERT_TRUE(save.setEventFlag(static_cast<std::int64_t>(offsets.firstBadgeFlag + 7), true));
    const Bytes block1 = save.saveBlock1();
    EXPECT_EQ(block1[offsets.flags + c.firstByte] >> c.firstBit & 1, 1);
    EXPECT_EQ(block1[offsets.flags + c.lastByte] >> c.lastBit & 1, 1);
    EXPECT_EQ(save.badges(), (std::array<bool, 8>{true, false, false, false, false, false, false, true}));
    EXPECT_EQ(save.badgeCount(), 2);
    std::vector<ByteRange> allowed = block1Bytes(builder, save.file(), offsets.flags + c.firstByte, 2);
    for (int id = 1; id <= 4; ++id)
      allowed.push_back(checksumField(save.file(), id));
    expectConfinedTo(before, save, allowed);

    // Badges set by the builder read the same way; clearing one clears only its bit.
    Gen3ImageBuilder all(c.variant);
    for (std::size_t i = 0; i < 8; ++i)
      all.flag(offsets.firstBadgeFlag + i);
    GBASave full(all.build());
    EXPECT_EQ(full.badgeCount(), 8);
    full.setEventFlag(static_cast<std::int64_t>(offsets.firstBadgeFlag + 3), false);
    EXPECT_EQ(full.badgeCount(), 7);
    EXPECT_FALSE(full.badges()[3]);
  }
}

TEST(GBASaveFlags, FlagsBeyondTheGamesArrayAreRefused)
{
  struct Case {
    GameVariant variant;
    std::int64_t lastFlag;
  };
  // Ruby/Sapphire and FireRed/LeafGreen keep 0x900 flags, Emerald 0x960.
  const Case cases[] = {{GameVariant::rubySapphire, 0x8FF},
                        {GameVariant::emerald, 0x95F},
                        {GameVariant::fireRedLeafGreen, 0x8FF}};
  for (const Case& c : cases) {
    SCOPED_TRACE(familyName(c.variant));
    GBASave save(Gen3ImageBuilder(c.variant).build());
    const Bytes before = save.serialized();
    for (std::int64_t flag : {c.lastFlag + 1, std::int64_t{0x4000}, std::int64_t{-1}}) {
      EXPECT_FALSE(save.setEventFlag(flag, true)) << flag;
      EXPECT_FALSE(save.eventFlag(flag));
    }
    EXPECT_EQ(save.serialized(), before);
    EXPECT_TRUE(save.setEventFlag(c.lastFlag, true));
    EXPECT_TRUE(save.eventFlag(c.lastFlag));
    EXPECT_EQ(save.saveBlock1()[gen3FieldOffsets(c.variant).flags + static_cast<std::size_t>(c.lastFlag) / 8],
              0x80);
  }
}

TEST(GBASavePokedex, CaughtSetsSectionZeroAndBothBlock1Copies)
{
  for (GameVariant v : allGameVariants) {
    SCOPED_TRACE(familyName(v));
    const auto& offsets = gen3FieldOffsets(v);
    Gen3ImageBuilder builder(v);
    builder.scrambled().tailFill(0x5A);
    const Bytes before = builder.build();
    GBASave save(before);
    save.setPokedexCaught(386); // byte 48, bit 1
    const auto& f = save.file();
    EXPECT_EQ(f.dataArea(0)[0x28 + 48], 0x02);
    EXPECT_EQ(f.dataArea(0)[0x5C + 48], 0x02);
    const Bytes block1 = save.saveBlock1();
    EXPECT_EQ(block1[offsets.dexSeenCopy1 + 48], 0x02);
    EXPECT_EQ(block1[offsets.dexSeenCopy2 + 48], 0x02);
    std::vector<ByteRange> allowed = {sectionBytes(f, 0, 0x28 + 48, 1), sectionBytes(f, 0, 0x5C + 48, 1),
                                      checksumField(f, 0), checksumField(f, 1), checksumField(f, 4)};
    append(allowed, block1Bytes(builder, f, offsets.dexSeenCopy1 + 48, 1));
    append(allowed, block1Bytes(builder, f, offsets.dexSeenCopy2 + 48, 1));
    expectConfinedTo(before, save, allowed);
    EXPECT_EQ(changedByteCount(before, save.serialized()) >= 4, true);

    // Seen leaves the owned bits alone; numbers outside 1–386 are ignored.
    save.setPokedexSeen(1);
    EXPECT_EQ(save.file().dataArea(0)[0x5C], 0x01);
    EXPECT_EQ(save.file().dataArea(0)[0x28], 0x00);
    const Bytes now = save.serialized();
    save.setPokedexSeen(0);
    save.setPokedexCaught(387);
    EXPECT_EQ(save.serialized(), now);
  }
}

TEST(GBASaveBag, PocketSizesAndCaps)
{
  struct Case {
    GameVariant variant;
    Pocket pocket;
    std::size_t slots;
    std::int64_t cap;
  };
  const Case cases[] = {
      {GameVariant::rubySapphire, Pocket::items, 20, 99},
      {GameVariant::rubySapphire, Pocket::keyItems, 20, 1},
      {GameVariant::rubySapphire, Pocket::pokeBalls, 16, 99},
      {GameVariant::rubySapphire, Pocket::tmHM, 64, 99},
      {GameVariant::rubySapphire, Pocket::berries, 46, 999},
      {GameVariant::emerald, Pocket::items, 30, 99},
      {GameVariant::emerald, Pocket::keyItems, 30, 1},
      {GameVariant::emerald, Pocket::pokeBalls, 16, 99},
      {GameVariant::emerald, Pocket::tmHM, 64, 99},
      {GameVariant::emerald, Pocket::berries, 46, 999},
      {GameVariant::fireRedLeafGreen, Pocket::items, 42, 999},
      {GameVariant::fireRedLeafGreen, Pocket::keyItems, 30, 1},
      {GameVariant::fireRedLeafGreen, Pocket::pokeBalls, 13, 999},
      {GameVariant::fireRedLeafGreen, Pocket::tmHM, 58, 999},
      {GameVariant::fireRedLeafGreen, Pocket::berries, 43, 999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(familyName(c.variant) + " pocket " + std::to_string(pocketIndex(c.pocket)));
    GBASave save(Gen3ImageBuilder(c.variant).build());
    EXPECT_EQ(save.pocketSlotCount(c.pocket), c.slots);
    EXPECT_EQ(save.quantityCap(c.pocket), c.cap);
    const auto slots = static_cast<std::int64_t>(c.slots);
    EXPECT_EQ(bagErrorOf([&] { save.setBagItem(c.pocket, slots, 1, 1); }), BagWriteError::Kind::invalidItem);
    EXPECT_EQ(bagErrorOf([&] { save.setBagItem(c.pocket, -1, 1, 1); }), BagWriteError::Kind::invalidItem);
    EXPECT_EQ(bagErrorOf([&] { save.setBagItem(c.pocket, slots - 1, 1, 1); }),
              BagWriteError::Kind::pocketFull);
    if (c.pocket != Pocket::keyItems) {
      EXPECT_EQ(bagErrorOf([&] { save.giveBagItem(5, c.cap + 1, c.pocket); }),
                BagWriteError::Kind::capacityExceeded);
      EXPECT_EQ(bagErrorOf([&] { save.setBagItem(c.pocket, 0, 5, c.cap + 1); }),
                BagWriteError::Kind::capacityExceeded);
    }
    save.giveBagItem(5, c.cap, c.pocket);
    EXPECT_EQ(save.bagSlots(c.pocket), (std::vector<BagSlot>{{5, c.cap}}));

    // Filling every slot makes the pocket full for a new item.
    for (std::int64_t i = 1; i < slots; ++i)
      save.giveBagItem(100 + i, 1, c.pocket);
    EXPECT_EQ(save.bagSlots(c.pocket).size(), c.slots);
    EXPECT_EQ(bagErrorOf([&] { save.giveBagItem(999, 1, c.pocket); }), BagWriteError::Kind::pocketFull);
  }
}

TEST(GBASaveBag, GiveAddsToAStackOrTakesAnEmptySlot)
{
  // Emerald items cap at 99; FireRed/LeafGreen at 999.
  for (GameVariant v : {GameVariant::emerald, GameVariant::fireRedLeafGreen}) {
    SCOPED_TRACE(familyName(v));
    Gen3ImageBuilder builder(v);
    builder.scrambled().bagSlot(0, 0, 13, 98);
    const Bytes before = builder.build();
    GBASave save(before);
    if (v == GameVariant::emerald) {
      EXPECT_EQ(bagErrorOf([&] { save.giveBagItem(13, 2, Pocket::items); }),
                BagWriteError::Kind::capacityExceeded);
      EXPECT_EQ(save.serialized(), before);
      save.giveBagItem(13, 1, Pocket::items);
      EXPECT_EQ(save.bagSlots(Pocket::items), (std::vector<BagSlot>{{13, 99}}));
    } else {
      save.giveBagItem(13, 2, Pocket::items);
      EXPECT_EQ(save.bagSlots(Pocket::items), (std::vector<BagSlot>{{13, 100}}));
    }
    std::vector<ByteRange> allowed = bagSlotBytes(builder, save, Pocket::items, 0);
    allowed.push_back(checksumField(save.file(), 1));
    expectConfinedTo(before, save, allowed);

    // A new item takes the next slot, keyed like the rest.
    const Bytes mid = save.serialized();
    save.giveBagItem(4, 3, Pocket::items);
    EXPECT_EQ(save.bagSlots(Pocket::items).back(), (BagSlot{4, 3}));
    EXPECT_EQ(readU16LE(save.saveBlock1(), gen3FieldOffsets(v).pocketStart[0] + 6),
              3 ^ (builder.key() & 0xFFFF));
    allowed = bagSlotBytes(builder, save, Pocket::items, 1);
    allowed.push_back(checksumField(save.file(), 1));
    expectConfinedTo(mid, save, allowed);
  }
}

TEST(GBASaveBag, GiveRefusals)
{
  GBASave save(Gen3ImageBuilder(GameVariant::emerald).build());
  const Bytes before = save.serialized();
  EXPECT_EQ(bagErrorOf([&] { save.giveBagItem(0, 1, Pocket::items); }), BagWriteError::Kind::invalidItem);
  EXPECT_EQ(bagErrorOf([&] { save.giveBagItem(65536, 1, Pocket::items); }), BagWriteError::Kind::invalidItem);
  EXPECT_EQ(bagErrorOf([&] { save.giveBagItem(13, 0, Pocket::items); }), BagWriteError::Kind::invalidItem);
  EXPECT_EQ(bagErrorOf([&] { save.giveBagItem(13, -4, Pocket::berries); }), BagWriteError::Kind::invalidItem);
  EXPECT_EQ(bagErrorOf([&] { save.giveBagItem(13, INT64_MAX, Pocket::items); }),
            BagWriteError::Kind::capacityExceeded);
  EXPECT_EQ(save.serialized(), before);
  save.giveBagItem(65535, 1, Pocket::items);
  EXPECT_EQ(save.bagSlots(Pocket::items), (std::vector<BagSlot>{{65535, 1}}));
}

TEST(GBASaveBag, KeyItemsAlwaysHoldOne)
{
  for (GameVariant v : allGameVariants) {
    SCOPED_TRACE(familyName(v));
    GBASave save(Gen3ImageBuilder(v).build());
    save.giveBagItem(259, 5, Pocket::keyItems);
    EXPECT_EQ(save.bagSlots(Pocket::keyItems), (std::vector<BagSlot>{{259, 1}}));
    EXPECT_NO_THROW(save.giveBagItem(259, 0, Pocket::keyItems));
    EXPECT_EQ(save.bagSlots(Pocket::keyItems), (std::vector<BagSlot>{{259, 1}}));
    save.setBagItem(Pocket::keyItems, 1, 260, 40);
    EXPECT_EQ(save.bagSlots(Pocket::keyItems), (std::vector<BagSlot>{{259, 1}, {260, 1}}));
  }
}

// A pocket written by a game can hold a gap: [A, empty, B].
TEST(GBASaveBag, GapsAreSkippedAndKept)
{
  for (GameVariant v : allGameVariants) {
    SCOPED_TRACE(familyName(v));
    Gen3ImageBuilder builder(v);
    builder.bagSlot(0, 0, 13, 5).bagSlot(0, 2, 17, 7);
    const Bytes before = builder.build();
    GBASave save(before);
    EXPECT_EQ(save.bagSlots(Pocket::items), (std::vector<BagSlot>{{13, 5}, {17, 7}}));

    // B is added to where it stands, not duplicated into the gap.
    save.giveBagItem(17, 1, Pocket::items);
    EXPECT_EQ(save.bagSlots(Pocket::items), (std::vector<BagSlot>{{13, 5}, {17, 8}}));
    std::vector<ByteRange> allowed = bagSlotBytes(builder, save, Pocket::items, 2);
    allowed.push_back(checksumField(save.file(), 1));
    expectConfinedTo(before, save, allowed);

    // A new item fills the gap.
    save.giveBagItem(20, 1, Pocket::items);
    EXPECT_EQ(save.bagSlots(Pocket::items), (std::vector<BagSlot>{{13, 5}, {20, 1}, {17, 8}}));

    // A rewrite keeps everything, compacted.
    GBASave other(before);
    other.setBagItem(Pocket::items, 0, 14, 9);
    EXPECT_EQ(other.bagSlots(Pocket::items), (std::vector<BagSlot>{{14, 9}, {17, 7}}));
    EXPECT_EQ(readU16LE(other.saveBlock1(), gen3FieldOffsets(v).pocketStart[0] + 4), 17);
  }
}

TEST(GBASaveBag, SetBagItemListEdits)
{
  struct Case {
    const char* name;
    std::int64_t slot, item, quantity;
    std::optional<BagWriteError::Kind> error;
    std::vector<BagSlot> expected;
  };
  const std::vector<BagSlot> start = {{1, 1}, {2, 2}};
  const Case cases[] = {
      {"replace", 1, 9, 9, std::nullopt, {{1, 1}, {9, 9}}},
      {"append", 2, 3, 3, std::nullopt, {{1, 1}, {2, 2}, {3, 3}}},
      {"beyond the end", 3, 3, 3, BagWriteError::Kind::pocketFull, start},
      {"remove first", 0, 5, 0, std::nullopt, {{2, 2}}},
      {"remove with item 0", 1, 0, 5, std::nullopt, {{1, 1}}},
      {"remove past the list", 5, 0, 0, std::nullopt, start},
      {"item too large", 0, 65536, 1, BagWriteError::Kind::invalidItem, start},
      {"over the cap", 0, 4, 100, BagWriteError::Kind::capacityExceeded, start},
  };
  for (GameVariant v : allGameVariants) {
    for (const Case& c : cases) {
      SCOPED_TRACE(familyName(v) + " " + c.name);
      const auto& offsets = gen3FieldOffsets(v);
      Gen3ImageBuilder builder(v);
      builder.bagSlot(0, 0, 1, 1).bagSlot(0, 1, 2, 2);
      const Bytes before = builder.build();
      GBASave save(before);
      if (c.error) {
        if (v == GameVariant::fireRedLeafGreen && *c.error == BagWriteError::Kind::capacityExceeded)
          continue; // 100 fits under FireRed/LeafGreen's cap
        EXPECT_EQ(bagErrorOf([&] { save.setBagItem(Pocket::items, c.slot, c.item, c.quantity); }), *c.error);
        EXPECT_EQ(save.serialized(), before);
        continue;
      }
      save.setBagItem(Pocket::items, c.slot, c.item, c.quantity);
      EXPECT_EQ(save.bagSlots(Pocket::items), c.expected);
      if (c.expected == start) {
        EXPECT_EQ(save.serialized(), before); // nothing to remove: no rewrite
        continue;
      }
      // The list lies contiguously from the first slot; every later slot holds item 0 and quantity 0 keyed.
      const Bytes block1 = save.saveBlock1();
      const auto mask = static_cast<std::uint16_t>(builder.key() & 0xFFFF);
      for (std::size_t i = 0; i < offsets.pocketSlots[0]; ++i) {
        const std::size_t at = offsets.pocketStart[0] + i * 4;
        if (i < c.expected.size()) {
          EXPECT_EQ(readU16LE(block1, at), c.expected[i].itemID);
        } else {
          EXPECT_EQ(readU16LE(block1, at), 0) << i;
          EXPECT_EQ(readU16LE(block1, at + 2), mask) << i;
        }
      }
      std::vector<ByteRange> allowed =
          block1Bytes(builder, save.file(), offsets.pocketStart[0], offsets.pocketSlots[0] * 4);
      allowed.push_back(checksumField(save.file(), 1));
      expectConfinedTo(before, save, allowed);
    }
  }
}

TEST(GBASaveBag, SlotWithItemZeroReadsEmptyWhateverItsQuantity)
{
  Gen3ImageBuilder builder(GameVariant::emerald);
  builder.bagSlot(1, 0, 0, 7).bagSlot(1, 1, 265, 1);
  GBASave save(builder.build());
  EXPECT_EQ(save.bagSlots(Pocket::keyItems), (std::vector<BagSlot>{{265, 1}}));
}

TEST(GBASaveNamedIDs, Tables)
{
  EXPECT_EQ(Gen3ItemIDs::superRod, 264);
  EXPECT_EQ(Gen3ItemIDs::hmDive, 8);
  EXPECT_EQ(Gen4ItemIDs::oldRod, 445);
  const auto& legendaries = Gen3Legendaries::nationalDex();
  EXPECT_EQ(legendaries.size(), 21u);
  EXPECT_TRUE(legendaries.contains(151));
  EXPECT_TRUE(legendaries.contains(386));
  EXPECT_FALSE(legendaries.contains(152));
}
