#include <functional>

#include <gtest/gtest.h>

#include "QuarnKit/Gen4/Gen4Charset.h"
#include "QuarnKit/Gen4/Gen4Save.h"
#include "Support/ByteDiff.h"
#include "Support/Gen4ImageBuilder.h"
#include "Support/SpeciesRecords.h"

using namespace quarn;
using quarn::test::Gen4HallOfFameAreaBuilder;
using quarn::test::Gen4ImageBuilder;
using quarn::test::makePk4;
using quarn::test::speciesOf;
using Layout = Gen4SaveFile::Layout;
using BlockKind = Gen4SaveFile::BlockKind;
using Copy = Gen4SaveFile::Copy;
using Pocket = Gen4Save::BagPocket;

namespace {

// General-block offsets the tests write through the builder, per layout.
struct Fields {
  Layout layout;
  std::size_t name, id, money, gender, badges, progress, hours, minutes, seconds, count, party, seen, caught,
      bag;
};

const Fields kFields[] = {
    {Layout::diamondPearl, 0x64, 0x74, 0x78, 0x7C, 0x7E, 0x81, 0x86, 0x88, 0x89, 0x94, 0x98, 0x1320, 0x12E0,
     0x624},
    {Layout::platinum, 0x68, 0x78, 0x7C, 0x80, 0x82, 0x85, 0x8A, 0x8C, 0x8D, 0x9C, 0xA0, 0x136C, 0x132C,
     0x630},
    {Layout::heartGoldSoulSilver, 0x64, 0x74, 0x78, 0x7C, 0x7E, 0x81, 0x86, 0x88, 0x89, 0x94, 0x98, 0x12FC,
     0x12BC, 0x644},
};

const Fields& fields(Layout layout)
{
  return kFields[static_cast<std::size_t>(layout)];
}

Bytes nameBytes(std::string_view name)
{
  const auto units = Gen4Charset::encode(name, 8);
  Bytes b(16);
  for (std::size_t i = 0; i < 8; ++i)
    writeU16LE(b, 2 * i, units[i]);
  return b;
}

Bytes bagSlots(const std::vector<std::pair<std::uint16_t, std::uint16_t>>& entries)
{
  Bytes b(entries.size() * 4);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    writeU16LE(b, 4 * i, entries[i].first);
    writeU16LE(b, 4 * i + 2, entries[i].second);
  }
  return b;
}

Gen4ImageBuilder withParty(Layout layout, const std::vector<std::uint16_t>& species, std::uint32_t count)
{
  Gen4ImageBuilder builder(layout);
  const Fields& f = fields(layout);
  for (std::size_t i = 0; i < species.size(); ++i)
    builder.write(BlockKind::general, f.party + i * 236, makePk4(species[i], true).raw());
  builder.setU32(BlockKind::general, f.count, count);
  return builder;
}

std::vector<std::pair<std::int64_t, std::int64_t>> itemsOf(const std::vector<Gen4Save::BagEntry>& entries)
{
  std::vector<std::pair<std::int64_t, std::int64_t>> out;
  for (const auto& e : entries)
    out.emplace_back(e.itemID, e.count);
  return out;
}

} // namespace

TEST(Gen4Save, ReadsTheTrainerAtEachLayoutsOffsets)
{
  for (const Fields& f : kFields) {
    Gen4ImageBuilder builder(f.layout);
    // Decoys at the other layout's offsets must be ignored.
    builder.write(BlockKind::general, 0x64, nameBytes("Decoy")).setU32(BlockKind::general, 0x94, 4);
    builder.write(BlockKind::general, f.name, nameBytes("Lucas"))
        .setU32(BlockKind::general, f.id, 0x0003A1B2)
        .setU32(BlockKind::general, f.money, 123456)
        .setU8(BlockKind::general, f.gender, 1)
        .setU8(BlockKind::general, f.badges, 0x0B)
        .setU8(BlockKind::general, 0x83, 0x03)
        .setU8(BlockKind::general, f.progress, 0x02)
        .setU16(BlockKind::general, f.hours, 321)
        .setU8(BlockKind::general, f.minutes, 45)
        .setU8(BlockKind::general, f.seconds, 6)
        .setU32(BlockKind::general, f.count, 2);
    const Gen4Save save(builder.build());
    const bool johto = f.layout == Layout::heartGoldSoulSilver;
    SCOPED_TRACE(std::string(rawValue(f.layout)));
    EXPECT_EQ(save.trainerName(), "Lucas");
    EXPECT_EQ(save.trainerID(), 0xA1B2);
    EXPECT_EQ(save.secretID(), 0x0003);
    EXPECT_EQ(save.money(), 123456);
    EXPECT_EQ(save.trainerGender(), 1);
    EXPECT_EQ(save.playTime(), (Gen4Save::PlayTime{321, 45, 6}));
    EXPECT_EQ(save.playTimeHours(), 321);
    EXPECT_EQ(save.partyCount(), 2);
    EXPECT_EQ(save.johtoBadges(), 0x0B);
    EXPECT_EQ(save.kantoBadges(), johto ? 0x03 : 0x00);
    EXPECT_EQ(save.badges(), johto ? 0x030B : 0x0B);
    EXPECT_EQ(save.badgeCount(), johto ? 5 : 3);
    EXPECT_EQ(save.badgeSlots(), johto ? 16 : 8);
    EXPECT_FALSE(save.isMainStoryCleared());
    EXPECT_TRUE(save.hasNationalDex());
  }
}

TEST(Gen4Save, JohtoAndKantoBadgesCountTogether)
{
  const Gen4Save save(Gen4ImageBuilder(Layout::heartGoldSoulSilver)
                          .setU8(BlockKind::general, 0x7E, 0xFF)
                          .setU8(BlockKind::general, 0x83, 0x03)
                          .build());
  EXPECT_EQ(save.badgeCount(), 10);
  EXPECT_EQ(save.badges(), 0x03FF);
}

TEST(Gen4Save, PokedexCaughtNeedsSeen)
{
  for (const Fields& f : kFields) {
    // Seen 1, 2, 9 and 493; caught 2, 9 and 25 (25 never seen).
    const Gen4Save save(Gen4ImageBuilder(f.layout)
                            .setU8(BlockKind::general, f.seen, 0x03)
                            .setU8(BlockKind::general, f.seen + 1, 0x01)
                            .setU8(BlockKind::general, f.seen + 61, 0x10)
                            .setU8(BlockKind::general, f.caught, 0x02)
                            .setU8(BlockKind::general, f.caught + 1, 0x01)
                            .setU8(BlockKind::general, f.caught + 3, 0x01)
                            .build());
    EXPECT_EQ(save.seenSpecies(), (std::set<std::int64_t>{1, 2, 9, 493})) << rawValue(f.layout);
    EXPECT_EQ(save.caughtSpecies(), (std::set<std::int64_t>{2, 9})) << rawValue(f.layout);
    EXPECT_EQ(save.pokedexSeenCount(), 4);
    EXPECT_EQ(save.pokedexCaughtCount(), 2);
  }
}

TEST(Gen4Save, PartyReadsAreClampedToSixSlots)
{
  struct Case {
    std::uint32_t stored;
    std::size_t records;
  };
  for (const Case& c : {Case{0, 0}, Case{3, 3}, Case{6, 6}, Case{9, 6}, Case{0xFFFFFFFF, 6}}) {
    Gen4Save save(withParty(Layout::platinum, {1, 2, 3, 4, 5, 6}, c.stored).build());
    EXPECT_EQ(save.partyCount(), static_cast<std::int64_t>(c.stored));
    EXPECT_EQ(save.party().size(), c.records) << c.stored;
    for (const Pk4& pk : save.party())
      EXPECT_TRUE(pk.isParty());
    if (c.stored >= 6) {
      const Bytes before = save.serialized();
      EXPECT_EQ(save.addToParty(makePk4(25, true)), std::nullopt);
      EXPECT_EQ(save.serialized(), before);
    }
  }
}

TEST(Gen4Save, AddToPartyAppendsAfterTheLastMember)
{
  for (const Fields& f : kFields) {
    Gen4Save save(withParty(f.layout, {1, 4, 7}, 3).build());
    const Bytes before = save.serialized();
    EXPECT_EQ(save.addToParty(makePk4(25, false)), std::nullopt);
    EXPECT_EQ(save.serialized(), before);

    EXPECT_EQ(save.addToParty(makePk4(25, true)), 3);
    EXPECT_EQ(save.partyCount(), 4);
    EXPECT_EQ(speciesOf(save.party()), (std::vector<std::int64_t>{1, 4, 7, 25})) << rawValue(f.layout);
    EXPECT_EQ(save.party()[3].level(), 50);
  }
}

TEST(Gen4Save, RemoveFromPartyShiftsAndClears)
{
  struct Case {
    const char* name;
    std::vector<std::uint16_t> species;
    std::uint32_t stored;
    std::int64_t slot;
    bool removed;
    std::vector<std::int64_t> after;
    std::uint32_t countAfter;
  };
  const Case cases[] = {
      {"first of four", {1, 4, 7, 25}, 4, 0, true, {4, 7, 25}, 3},
      {"middle of three", {1, 4, 7}, 3, 1, true, {1, 7}, 2},
      {"last of three", {1, 4, 7}, 3, 2, true, {1, 4}, 2},
      {"party of one keeps its member", {1}, 1, 0, false, {1}, 1},
      {"slot beyond the count", {1, 4}, 2, 3, false, {1, 4}, 2},
      {"stored count above six is taken as six", {1, 2, 3, 4, 5, 6}, 9, 5, true, {1, 2, 3, 4, 5}, 5},
      {"from the top of an overfull party", {1, 2, 3, 4, 5, 6}, 200, 0, true, {2, 3, 4, 5, 6}, 5},
  };
  for (const Case& c : cases) {
    const Fields& f = fields(Layout::diamondPearl);
    Gen4Save save(withParty(Layout::diamondPearl, c.species, c.stored).build());
    const Bytes before = save.serialized();
    EXPECT_EQ(save.removeFromParty(c.slot), c.removed) << c.name;
    EXPECT_EQ(speciesOf(save.party()), c.after) << c.name;
    EXPECT_EQ(save.partyCount(), c.countAfter) << c.name;
    if (!c.removed) {
      EXPECT_EQ(save.serialized(), before) << c.name;
      continue;
    }
    // The freed slot is zero and nothing past the sixth slot changed.
    const std::size_t freed = f.party + (c.after.size()) * 236;
    const ByteSpan g = save.file().activeBlock(BlockKind::general);
    EXPECT_TRUE(std::all_of(g.begin() + static_cast<std::ptrdiff_t>(freed),
                            g.begin() + static_cast<std::ptrdiff_t>(freed + 236),
                            [](std::uint8_t b) { return b == 0; }))
        << c.name;
    const std::vector<test::ByteRange> allowed = {{f.count, 4}, {f.party, 6 * 236}, {0xC100 - 2, 2}};
    EXPECT_TRUE(test::changesOutside(before, save.serialized(), allowed).empty()) << c.name;
  }
}

TEST(Gen4Save, BoxSlotsFollowTheLayout)
{
  struct Case {
    Layout layout;
    std::int64_t box, slot;
    std::size_t offset;
  };
  const Case cases[] = {
      {Layout::diamondPearl, 0, 0, 4},
      {Layout::diamondPearl, 1, 0, 4084},
      {Layout::platinum, 17, 29, 4 + 539 * 136},
      {Layout::heartGoldSoulSilver, 1, 0, 0x1000},
      {Layout::heartGoldSoulSilver, 17, 29, 0x11000 + 29 * 136},
  };
  for (const Case& c : cases) {
    Gen4Save save(Gen4ImageBuilder(c.layout).build());
    EXPECT_EQ(save.boxSlotOffset(c.box, c.slot), c.offset) << rawValue(c.layout);
    const Bytes before = save.serialized();
    const Pk4 pk = makePk4(151, false);
    save.setBoxPokemon(pk, c.box, c.slot);
    const auto range = save.file().blockRange(BlockKind::storage, Copy::primary);
    EXPECT_TRUE(test::changesOutside(before, save.serialized(),
                                     {{range.lowerBound + c.offset, 136}, {range.upperBound - 2, 2}})
                    .empty());
    EXPECT_TRUE(std::equal(pk.raw().begin(), pk.raw().end(), save.boxRecord(c.box, c.slot).begin()));
    EXPECT_EQ(speciesOf(save.box(c.box)), std::vector<std::int64_t>{151});
    EXPECT_EQ(save.boxedCount(), 1);
    EXPECT_TRUE(save.file().footer(BlockKind::storage, Copy::primary).valid);
  }
}

TEST(Gen4Save, BoxSkipsEmptySlotsAndKeepsOrder)
{
  Gen4Save save(Gen4ImageBuilder(Layout::heartGoldSoulSilver).build());
  save.setBoxPokemon(makePk4(250, false), 3, 5);
  save.setBoxPokemon(makePk4(249, false), 3, 0);
  save.setBoxPokemon(makePk4(1, false), 17, 29);
  EXPECT_EQ(speciesOf(save.box(3)), (std::vector<std::int64_t>{249, 250}));
  const auto boxes = save.boxes();
  ASSERT_EQ(boxes.size(), 18u);
  EXPECT_EQ(speciesOf(boxes[17]), std::vector<std::int64_t>{1});
  EXPECT_TRUE(boxes[0].empty());
  EXPECT_EQ(save.boxedCount(), 3);
}

TEST(Gen4Save, BagPocketsStartAfterThePartyPadding)
{
  struct Case {
    Layout layout;
    Pocket pocket;
    std::size_t offset, slots;
  };
  const Case cases[] = {
      {Layout::diamondPearl, Pocket::items, 0x624, 165},
      {Layout::diamondPearl, Pocket::keyItems, 0x8B8, 50},
      {Layout::diamondPearl, Pocket::tmHMs, 0x980, 100},
      {Layout::diamondPearl, Pocket::mail, 0xB10, 12},
      {Layout::diamondPearl, Pocket::medicine, 0xB40, 40},
      {Layout::diamondPearl, Pocket::berries, 0xBE0, 64},
      {Layout::diamondPearl, Pocket::balls, 0xCE0, 15},
      {Layout::diamondPearl, Pocket::battleItems, 0xD1C, 30},
      {Layout::platinum, Pocket::items, 0x630, 165},
      {Layout::platinum, Pocket::keyItems, 0x8C4, 50},
      {Layout::platinum, Pocket::tmHMs, 0x98C, 100},
      {Layout::platinum, Pocket::mail, 0xB1C, 12},
      {Layout::platinum, Pocket::medicine, 0xB4C, 40},
      {Layout::platinum, Pocket::berries, 0xBEC, 64},
      {Layout::platinum, Pocket::balls, 0xCEC, 15},
      {Layout::platinum, Pocket::battleItems, 0xD28, 30},
      {Layout::heartGoldSoulSilver, Pocket::items, 0x644, 165},
      {Layout::heartGoldSoulSilver, Pocket::tmHMs, 0x644 + 4 * 215, 101},
      {Layout::heartGoldSoulSilver, Pocket::balls, 0x644 + 4 * 432, 24},
      {Layout::heartGoldSoulSilver, Pocket::battleItems, 0x644 + 4 * 456, 30},
  };
  for (const Case& c : cases) {
    const Gen4Save empty(Gen4ImageBuilder(c.layout).build());
    EXPECT_EQ(empty.bagPocketRange(c.pocket), std::make_pair(c.offset, c.slots))
        << rawValue(c.layout) << " " << rawValue(c.pocket);
    // Entries are read from there, gaps skipped, a zero count kept.
    const Gen4Save save(Gen4ImageBuilder(c.layout)
                            .write(BlockKind::general, c.offset, bagSlots({{17, 3}, {0, 0}, {18, 0}}))
                            .write(BlockKind::general, c.offset + 4 * (c.slots - 1), bagSlots({{99, 1}}))
                            .build());
    const std::vector<Gen4Save::BagEntry> expected = {
        {c.pocket, 17, 3}, {c.pocket, 18, 0}, {c.pocket, 99, 1}};
    EXPECT_EQ(save.bagItems(c.pocket), expected) << rawValue(c.layout) << " " << rawValue(c.pocket);
  }
}

TEST(Gen4Save, SetBagItemEditsAndCompactsThePocket)
{
  const std::size_t balls = 0xCE0;
  std::vector<std::pair<std::uint16_t, std::uint16_t>> fourteen;
  for (std::uint16_t id = 1; id <= 14; ++id)
    fourteen.emplace_back(id == 4 ? 15 : id, 1);
  struct Case {
    const char* name;
    std::vector<std::pair<std::uint16_t, std::uint16_t>> stored;
    std::int64_t item, count;
    bool result;
    std::vector<std::pair<std::int64_t, std::int64_t>> after;
  };
  std::vector<std::pair<std::int64_t, std::int64_t>> fifteenAfter;
  for (const auto& [id, n] : fourteen)
    fifteenAfter.emplace_back(id, n);
  fifteenAfter.emplace_back(4, 5);
  const Case cases[] = {
      {"append a new ball", {{1, 2}, {3, 1}}, 4, 5, true, {{1, 2}, {3, 1}, {4, 5}}},
      {"append into the last free slot", fourteen, 4, 5, true, fifteenAfter},
      {"set an existing count", {{1, 2}, {3, 1}}, 3, 9, true, {{1, 2}, {3, 9}}},
      {"remove moves the rest up", {{1, 2}, {3, 1}, {5, 7}}, 1, 0, true, {{3, 1}, {5, 7}}},
      {"negative count removes", {{1, 2}, {3, 1}}, 3, -4, true, {{1, 2}}},
      {"count capped at 65535", {{1, 2}}, 1, 70000, true, {{1, 65535}}},
      {"removing an absent item compacts", {{0, 0}, {1, 2}, {6, 0}}, 9, 0, true, {{1, 2}}},
      {"item 0 is ignored", {{0, 0}, {1, 2}}, 0, 5, false, {{1, 2}}},
  };
  for (const Case& c : cases) {
    Gen4Save save(
        Gen4ImageBuilder(Layout::diamondPearl).write(BlockKind::general, balls, bagSlots(c.stored)).build());
    EXPECT_EQ(save.setBagItem(Pocket::balls, c.item, c.count), c.result) << c.name;
    EXPECT_EQ(itemsOf(save.bagItems(Pocket::balls)), c.after) << c.name;
    EXPECT_TRUE(save.file().allFootersValid()) << c.name;
  }
}

TEST(Gen4Save, SetBagItemOnAFullPocketStoresNothing)
{
  std::vector<std::pair<std::uint16_t, std::uint16_t>> full;
  for (std::uint16_t id = 1; id <= 15; ++id)
    full.emplace_back(id + 20, 1);
  Gen4Save save(
      Gen4ImageBuilder(Layout::diamondPearl).write(BlockKind::general, 0xCE0, bagSlots(full)).build());
  const Bytes before = save.serialized();
  EXPECT_FALSE(save.setBagItem(Pocket::balls, 4, 5));
  EXPECT_EQ(save.serialized(), before);
  // An item already held can still change.
  EXPECT_TRUE(save.setBagItem(Pocket::balls, 21, 3));
  EXPECT_EQ(save.bagItems(Pocket::balls).front().count, 3);
  // HeartGold/SoulSilver's ball pocket has 24 slots: the same fifteen leave room.
  Gen4Save johto(Gen4ImageBuilder(Layout::heartGoldSoulSilver)
                     .write(BlockKind::general, 0x644 + 4 * 432, bagSlots(full))
                     .build());
  EXPECT_TRUE(johto.setBagItem(Pocket::balls, 4, 5));
  EXPECT_EQ(johto.bagItems(Pocket::balls).size(), 16u);
}

TEST(Gen4Save, SetBagPocketDropsEmptiesAndOverflow)
{
  Gen4Save save(Gen4ImageBuilder(Layout::platinum).build());
  std::vector<std::pair<std::int64_t, std::int64_t>> entries = {{0, 5}, {7, 0}, {0x10004, 3}};
  for (std::int64_t id = 100; id < 120; ++id)
    entries.emplace_back(id, 1);
  save.setBagPocket(Pocket::mail, entries);
  const auto mail = save.bagItems(Pocket::mail);
  ASSERT_EQ(mail.size(), 12u);
  EXPECT_EQ(mail[0], (Gen4Save::BagEntry{Pocket::mail, 4, 3}));
  EXPECT_EQ(mail[11].itemID, 110);
  // The next pocket is untouched.
  EXPECT_TRUE(save.bagItems(Pocket::medicine).empty());
  EXPECT_EQ(Gen4Save::bagPocketFromRawValue("battleItems"), Pocket::battleItems);
  EXPECT_EQ(Gen4Save::bagPocketFromRawValue("Balls"), std::nullopt);
}

TEST(Gen4Save, MoneyAndPlayTimeAreClamped)
{
  struct Case {
    std::int64_t money, expectedMoney;
    std::int64_t h, m, s;
    Gen4Save::PlayTime expectedTime;
  };
  const Case cases[] = {
      {1500000, 999999, 1200, 75, -1, {999, 59, 0}},
      {-5, 0, -3, -1, 60, {0, 0, 59}},
      {999999, 999999, 999, 59, 59, {999, 59, 59}},
      {42, 42, 12, 3, 4, {12, 3, 4}},
  };
  for (const Fields& f : kFields) {
    for (const Case& c : cases) {
      Gen4Save save(Gen4ImageBuilder(f.layout).build());
      save.setMoney(c.money);
      save.setPlayTime(c.h, c.m, c.s);
      EXPECT_EQ(save.money(), c.expectedMoney);
      EXPECT_EQ(save.playTime(), c.expectedTime);
      EXPECT_EQ(readU32LE(save.file().activeBlock(BlockKind::general), f.money), c.expectedMoney);
    }
  }
}

TEST(Gen4Save, TrainerNameKeepsSevenCharacters)
{
  for (const Fields& f : kFields) {
    Gen4Save save(Gen4ImageBuilder(f.layout).build());
    save.setTrainerName("Barrywinkle");
    EXPECT_EQ(save.trainerName(), "Barrywi") << rawValue(f.layout);
    EXPECT_EQ(readU16LE(save.file().activeBlock(BlockKind::general), f.name + 14), 0xFFFF);
    save.setTrainerName("Dawn");
    EXPECT_EQ(save.trainerName(), "Dawn");
  }
}

TEST(Gen4Save, EditsTouchOnlyTheActiveCopyOfOneBlock)
{
  struct Edit {
    const char* name;
    BlockKind block;
    std::function<void(Gen4Save&)> apply;
  };
  const Edit edits[] = {
      {"party slot", BlockKind::general, [](Gen4Save& s) { s.setPartyPokemon(makePk4(9, true), 1); }},
      {"add", BlockKind::general, [](Gen4Save& s) { ASSERT_TRUE(s.addToParty(makePk4(9, true))); }},
      {"remove", BlockKind::general, [](Gen4Save& s) { ASSERT_TRUE(s.removeFromParty(0)); }},
      {"box", BlockKind::storage, [](Gen4Save& s) { s.setBoxPokemon(makePk4(9, false), 2, 3); }},
      {"bag", BlockKind::general, [](Gen4Save& s) { ASSERT_TRUE(s.setBagItem(Pocket::items, 17, 4)); }},
      {"name", BlockKind::general, [](Gen4Save& s) { s.setTrainerName("Cyrus"); }},
      {"money", BlockKind::general, [](Gen4Save& s) { s.setMoney(777); }},
      {"time", BlockKind::general, [](Gen4Save& s) { s.setPlayTime(1, 2, 3); }},
  };
  for (Layout layout : Gen4SaveFile::allLayouts) {
    for (const Edit& edit : edits) {
      // General active in the backup, storage in the primary (the newest of each carry save counter 5);
      // Hall of Fame present in both copies.
      Gen4ImageBuilder builder = withParty(layout, {1, 4}, 2);
      builder.fillPattern(BlockKind::storage, Copy::backup, 9);
      builder.setCounters(BlockKind::general, Copy::primary, 4, 1)
          .setCounters(BlockKind::general, Copy::backup, 5, 1);
      builder.setCounters(BlockKind::storage, Copy::primary, 5, 1)
          .setCounters(BlockKind::storage, Copy::backup, 4, 1);
      builder.setHallOfFame(Copy::primary, Gen4HallOfFameAreaBuilder().setCount(0).build());
      builder.setHallOfFame(Copy::backup, Gen4HallOfFameAreaBuilder().setCount(0).setSaveCounter(2).build());
      const Bytes image = builder.build();
      Gen4Save save(image);
      const Copy active = edit.block == BlockKind::general ? Copy::backup : Copy::primary;
      ASSERT_EQ(save.file().activeCopy(edit.block), active);
      const Gen4SaveFile::Footer before = save.file().footer(edit.block, active);

      edit.apply(save);

      SCOPED_TRACE(std::string(rawValue(layout)) + ": " + edit.name);
      const Gen4SaveFile::Footer after = save.file().footer(edit.block, active);
      EXPECT_TRUE(after.valid);
      EXPECT_EQ(after.saveCounter, before.saveCounter);
      EXPECT_EQ(after.blockCounter, before.blockCounter);
      const auto range = save.file().blockRange(edit.block, active);
      const Bytes written = save.serialized();
      EXPECT_TRUE(test::changesOutside(image, written, {{range.lowerBound, range.size()}}).empty())
          << test::describe(test::changedRanges(image, written));
      EXPECT_NE(image, written);

      const Gen4Save reloaded(written);
      EXPECT_EQ(reloaded.file().activeCopy(BlockKind::general), Copy::backup);
      EXPECT_EQ(reloaded.file().activeCopy(BlockKind::storage), Copy::primary);
      EXPECT_TRUE(reloaded.file().allFootersValid());
    }
  }
}

TEST(Gen4Save, ForwardsTheHallOfFame)
{
  Gen4HallOfFameAreaBuilder::Member m;
  m.species = 487;
  m.level = 70;
  const Bytes area = Gen4HallOfFameAreaBuilder().setSlot(0, {m}).setCount(1).setNextSlot(1).build();
  const Gen4Save save(Gen4ImageBuilder(Layout::platinum).setHallOfFame(Copy::backup, area).build());
  EXPECT_TRUE(save.hasHallOfFameRoster());
  EXPECT_EQ(save.hallOfFameLifetimeClears(), 1);
  ASSERT_EQ(save.hallOfFameEntries().size(), 1u);
  EXPECT_EQ(save.hallOfFameEntries()[0].members[0].species, 487);

  const Gen4Save none(Gen4ImageBuilder(Layout::platinum).build());
  EXPECT_FALSE(none.hasHallOfFameRoster());
  EXPECT_EQ(none.hallOfFameLifetimeClears(), 0);
  // A valid area with no entries recorded is no roster either.
  const Gen4Save emptyArea(Gen4ImageBuilder(Layout::platinum)
                               .setHallOfFame(Copy::primary, Gen4HallOfFameAreaBuilder().build())
                               .build());
  EXPECT_FALSE(emptyArea.hasHallOfFameRoster());
}

// The empty letter a party record gets is the one the game writes (Mail_Init in pokeplatinum and
// pokeheartgold): the trainer data's language and the game's number, design 0xFF, terminators, no icons,
// 0 at 0x1E and three empty sentences. A boxed record made a party one carries it in its tail.
TEST(Gen4Save, EmptyLetterIsTheGamesOwn)
{
  struct Case {
    Layout layout;
    std::size_t language, version;
    std::uint8_t languageCode, versionCode;
  };
  const Case cases[] = {
      {Layout::platinum, 0x81, 0x84, 2, 12},
      {Layout::heartGoldSoulSilver, 0x7D, 0x80, 1, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(rawValue(c.layout)));
    Gen4ImageBuilder builder(c.layout);
    builder.setU8(Gen4SaveFile::BlockKind::general, c.language, c.languageCode);
    builder.setU8(Gen4SaveFile::BlockKind::general, c.version, c.versionCode);
    const Gen4Save save(builder.build());
    Bytes expected = {0, 0, 0, 0, 0, c.languageCode, c.versionCode, 0xFF};
    expected.insert(expected.end(), 16 + 6, 0xFF);
    expected.insert(expected.end(), {0, 0});
    for (int i = 0; i < 3; ++i)
      expected.insert(expected.end(), {0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF});
    EXPECT_EQ(save.emptyLetter(), expected);

    const Pk4 party = makePk4(25, false).asParty(BaseStats{35, 55, 40, 90, 50, 50}, 0, save.emptyLetter());
    EXPECT_EQ(party.letter(), expected);
  }
}
