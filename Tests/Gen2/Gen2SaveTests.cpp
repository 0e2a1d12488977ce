#include <gtest/gtest.h>

#include "QuarnKit/Gen2/Gen2Save.h"
#include "Support/ByteDiff.h"
#include "Support/GameBoyPartyChecks.h"
#include "Support/Gen2ImageBuilder.h"

using namespace quarn;
using namespace quarn::test;
using Family = Gen2SaveFile::Family;
using BagSlot = Gen2Save::BagSlot;
using Pocket = Gen2Save::BagPocket;

namespace {

const Gen2Save::Gen2BaseStats pikachu{35, 55, 30, 90, 50, 40};
constexpr std::array<Family, 2> families = {Family::goldSilver, Family::crystal};

const char* name(Family family)
{
  return family == Family::crystal ? "crystal" : "gold/silver";
}

std::size_t partyAt(Family family)
{
  return gen2FieldOffsets(family).party;
}

std::size_t rec(Family family, int slot)
{
  return partyAt(family) + 8 + 48 * static_cast<std::size_t>(slot);
}

Gen2Mon member(std::uint8_t species)
{
  Gen2Mon mon;
  mon.species = species;
  return mon;
}

Bytes partyImage(Family family, int count)
{
  std::vector<Gen2Mon> members;
  for (int i = 0; i < count; ++i)
    members.push_back(member(static_cast<std::uint8_t>(150 + i)));
  return Gen2ImageBuilder(family).party(members).build();
}

// Every changed byte lies in one of the allowed ranges (the edited fields and the family's checksum).
void expectOnly(const Bytes& before, const Gen2Save& after, std::vector<ByteRange> allowed)
{
  allowed.push_back({gen2FieldOffsets(after.family()).checksum, 2});
  const auto outside = changesOutside(before, after.serialized(), allowed);
  EXPECT_TRUE(outside.empty()) << name(after.family())
                               << ": changed outside the field: " << describe(outside);
  EXPECT_TRUE(after.file.checksumValid());
}

} // namespace

// --- Reads ------------------------------------------------------------------------------------------------

TEST(Gen2Save, ReadsTrainerFieldsAtTheFamilyOffsets)
{
  for (const Family family : families) {
    const Gen2Save save(Gen2ImageBuilder(family)
                            .trainerName("GOLD")
                            .trainerID(0xBEEF)
                            .money(0x0A1B2C)
                            .badges(0xFF, 0x01)
                            .playTime(300, 45, 12, 59)
                            .currentBox(9)
                            .dexOwned({1, 152, 251})
                            .dexSeen({1, 2, 251})
                            .build());
    EXPECT_EQ(save.family(), family);
    EXPECT_EQ(save.trainerName(), "GOLD");
    EXPECT_EQ(save.trainerID(), 0xBEEF);
    EXPECT_EQ(save.money(), 0x0A1B2C);
    EXPECT_EQ(save.johtoBadges(), 0xFF);
    EXPECT_EQ(save.kantoBadges(), 0x01);
    EXPECT_EQ(save.badgeCount(), 9);
    EXPECT_EQ(save.playTime(), (Gen2Save::PlayTime{300, 45, 12, 59}));
    EXPECT_EQ(save.playTimeHours(), 300);
    EXPECT_EQ(save.playTimeMinutes(), 45);
    EXPECT_EQ(save.currentBox(), 9);
    EXPECT_EQ(save.caughtSpecies(), (std::set<std::int64_t>{1, 152, 251}));
    EXPECT_EQ(save.pokedexSeenCount(), 3);
  }
}

TEST(Gen2Save, SameOffsetReadsDifferentlyPerFamily)
{
  // Money bytes written at Crystal's offset 0x23DC: Gold/Silver reads them one byte later in its own field.
  for (const Family family : families) {
    const Bytes moneyBytes = {0x01, 0x02, 0x03, 0x04};
    const Gen2Save save(Gen2ImageBuilder(family).bytes(0x23DB, moneyBytes).build());
    EXPECT_EQ(save.money(), family == Family::crystal ? 0x020304 : 0x010203) << name(family);
  }
  // Dex flags past number 251 are ignored.
  const Gen2Save save(Gen2ImageBuilder(Family::crystal).byte(0x2A27 + 31, 0xFF).build());
  EXPECT_EQ(save.caughtSpecies(), (std::set<std::int64_t>{249, 250, 251}));
}

TEST(Gen2Save, PlayerGenderOnlyOnCrystal)
{
  EXPECT_EQ(Gen2Save(Gen2ImageBuilder(Family::goldSilver).genderByte(1).build()).playerGender(),
            std::nullopt);
  EXPECT_EQ(Gen2Save(Gen2ImageBuilder(Family::crystal).genderByte(1).build()).playerGender(),
            Pk2::Gender::female);
  EXPECT_EQ(Gen2Save(Gen2ImageBuilder(Family::crystal).genderByte(0).build()).playerGender(),
            Pk2::Gender::male);
}

TEST(Gen2Save, PartyAndBoxes)
{
  for (const Family family : families) {
    Gen2Mon a = member(25);
    a.nickname = "ZAP";
    const Gen2Save save(Gen2ImageBuilder(family)
                            .party({a, member(26)})
                            .partyCountByte(9)
                            .box(0, {member(1), member(2)})
                            .box(6, {member(3)})
                            .box(7, {member(4)})
                            .box(13, std::vector<Gen2Mon>(20, member(5)), 30)
                            .build());
    EXPECT_EQ(save.partyCount(), 6);
    EXPECT_EQ(save.party().size(), 6u);
    EXPECT_EQ(save.party()[0].nickname, "ZAP");
    EXPECT_EQ(save.party()[1].species, 26);
    EXPECT_EQ(save.boxPopulation(0), 2);
    EXPECT_EQ(save.box(6)[0].species, 3);
    EXPECT_EQ(save.box(7)[0].species, 4);
    EXPECT_FALSE(save.box(7)[0].isParty);
    EXPECT_EQ(save.boxPopulation(13), 20);
    EXPECT_EQ(save.box(13).size(), 20u);
    EXPECT_TRUE(save.box(12).empty());
    EXPECT_EQ(save.boxes().size(), 14u);
    EXPECT_EQ(save.boxedCount(), 24);
  }
}

TEST(Gen2Save, EveryBoxIsReadFromItsBankSlotAndSelectedBoxEditsReachBothCopies)
{
  constexpr std::size_t records = 0x016;
  constexpr std::size_t nicknames = 0x372;
  for (const Family family : families) {
    SCOPED_TRACE(name(family));
    // The working copy holds a deposit made after the last save; the game loads the bank slot over it.
    const Bytes image = Gen2ImageBuilder(family)
                            .currentBox(3)
                            .box(3, {member(1), member(5)})
                            .activeBox({member(7), member(8), member(9)})
                            .box(4, {member(2)})
                            .build();
    Gen2Save save(image);
    ASSERT_EQ(save.box(3).size(), 2u);
    EXPECT_EQ(save.box(3)[0].species, 1);
    EXPECT_EQ(save.box(3)[1].species, 5);
    EXPECT_EQ(save.boxPopulation(3), 2);
    EXPECT_EQ(save.boxedCount(), 3);

    const std::size_t bank = Gen2ImageBuilder::boxOffset(3);
    const std::size_t working = Gen2ImageBuilder::activeBoxOffset(family);
    save.setBoxSpecies(3, 1, 9);
    save.setBoxNickname(3, 0, "ZED");
    EXPECT_EQ(save.box(3)[1].species, 9);
    EXPECT_EQ(save.box(3)[0].nickname, "ZED");
    const Bytes& raw = save.file.raw();
    for (const std::size_t at : {std::size_t{0x001 + 1}, records + 32 + 0x00}) {
      EXPECT_EQ(raw[bank + at], 9) << at;
      EXPECT_EQ(raw[working + at], 9) << at;
    }
    for (std::size_t k = 0; k < 11; ++k)
      EXPECT_EQ(raw[bank + nicknames + k], raw[working + nicknames + k]) << k;
    // Nothing else of the working copy moves: its stale third Pokémon stays where the game will drop it.
    expectOnly(image, save,
               {{bank + 0x002, 1}, {bank + records + 32, 1}, {bank + nicknames, 11},
                {working + 0x002, 1}, {working + records + 32, 1}, {working + nicknames, 11}});

    // An edit in another box leaves the working copy alone.
    const Bytes beforeOther = save.serialized();
    save.setBoxSpecies(4, 0, 6);
    save.setBoxHeldItem(4, 0, 0xAD);
    EXPECT_EQ(save.box(4)[0].species, 6);
    const std::size_t other = Gen2ImageBuilder::boxOffset(4);
    expectOnly(beforeOther, save, {{other + 0x001, 1}, {other + records, 2}});
  }
}

// --- Bag --------------------------------------------------------------------------------------------------

TEST(Gen2Save, ReadsCountedPocketsUpToTheFirstEmptyEntry)
{
  struct Case {
    Bytes pocket;
    std::vector<BagSlot> slots;
  };
  const Case cases[] = {
      {{5, 1, 10, 2, 20, 0, 30, 4, 40, 5, 50, 0xFF}, {{1, 10}, {2, 20}}},
      {{2, 1, 10, 0xFF, 20, 0xFF}, {{1, 10}}},
      {{0, 0xFF}, {}},
      {{3, 7, 1, 8, 99, 9, 0, 0xFF}, {{7, 1}, {8, 99}, {9, 0}}},
  };
  for (const Family family : families)
    for (const Case& c : cases)
      EXPECT_EQ(Gen2Save(Gen2ImageBuilder(family).itemsPocket(c.pocket).build()).bagSlots(Pocket::items),
                c.slots);

  // A count above the capacity reads at most the capacity.
  Bytes balls = {200};
  for (int k = 0; k < 20; ++k) {
    balls.push_back(static_cast<std::uint8_t>(k + 1));
    balls.push_back(1);
  }
  EXPECT_EQ(
      Gen2Save(Gen2ImageBuilder(Family::crystal).ballsPocket(balls).build()).bagSlots(Pocket::balls).size(),
      12u);
  const Bytes keys = {3, 7, 8, 9, 0xFF};
  EXPECT_EQ(
      Gen2Save(Gen2ImageBuilder(Family::goldSilver).keyItemsPocket(keys).build()).bagSlots(Pocket::keyItems),
      (std::vector<BagSlot>{{7, 1}, {8, 1}, {9, 1}}));
  Bytes counts(57, 0);
  counts[0] = 2;
  counts[4] = 3;
  counts[56] = 1;
  EXPECT_EQ(Gen2Save(Gen2ImageBuilder(Family::crystal).tmHMPocket(counts).build()).bagSlots(Pocket::tmHM),
            (std::vector<BagSlot>{{191, 2}, {196, 3}, {249, 1}}));
}

TEST(Gen2Save, TMHMNumbering)
{
  struct Case {
    std::int64_t number;
    std::int64_t item;
  };
  const Case cases[] = {{1, 191}, {4, 194}, {5, 196}, {28, 219}, {29, 221}, {50, 242}, {51, 243}, {57, 249}};
  for (const Case& c : cases) {
    EXPECT_EQ(Gen2Save::tmHMItemID(c.number), c.item);
    EXPECT_EQ(Gen2Save::tmHMNumber(c.item), c.number);
  }
  for (const std::int64_t number : {0, 58, -1})
    EXPECT_EQ(Gen2Save::tmHMItemID(number), 0);
  for (const std::int64_t item : {0, 190, 195, 220, 250, 255, 447})
    EXPECT_EQ(Gen2Save::tmHMNumber(item), 0);
}

TEST(Gen2Save, SetItemsPocketPacksAndCaps)
{
  for (const Family family : families) {
    const std::size_t items = gen2FieldOffsets(family).items;
    const Bytes before = Gen2ImageBuilder(family).build();

    std::vector<BagSlot> many;
    for (int id = 1; id <= 25; ++id)
      many.push_back({id, 5});
    Gen2Save full(before);
    full.setBagPocket(Pocket::items, many);
    EXPECT_EQ(full.file.raw()[items], 20);
    EXPECT_EQ(full.bagSlots(Pocket::items), std::vector<BagSlot>(many.begin(), many.begin() + 20));
    EXPECT_EQ(full.file.raw()[items + 41], before[items + 41]); // no terminator after a full pocket
    expectOnly(before, full, {{items, 41}});

    Gen2Save packed(before);
    packed.setBagPocket(Pocket::items, {{3, 0}, {4, 150}, {5, 2}, {4, 7}, {0, 9}, {255, 9}});
    EXPECT_EQ(packed.bagSlots(Pocket::items), (std::vector<BagSlot>{{4, 99}, {5, 2}}));
    const Bytes expected = {2, 4, 99, 5, 2, 0xFF};
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), packed.file.raw().begin() + items));
    expectOnly(before, packed, {{items, 6}});
  }
}

TEST(Gen2Save, SetBallsAndKeyItems)
{
  const Bytes before = Gen2ImageBuilder(Family::crystal).build();
  const std::size_t keys = gen2FieldOffsets(Family::crystal).keyItems;
  Gen2Save save(before);
  // An ID that does not fit a byte cannot be stored and is dropped like an empty slot.
  save.setBagPocket(Pocket::keyItems, {{7, 1}, {0x107, 1}, {8, 0}, {9, 5}});
  EXPECT_EQ(save.bagSlots(Pocket::keyItems), (std::vector<BagSlot>{{7, 1}, {9, 1}}));
  expectOnly(before, save, {{keys, 4}});

  std::vector<BagSlot> balls;
  for (int id = 1; id <= 14; ++id)
    balls.push_back({id, 1});
  save.setBagPocket(Pocket::balls, balls);
  EXPECT_EQ(save.bagSlots(Pocket::balls).size(), 12u);
}

TEST(Gen2Save, SetTMHMPocket)
{
  for (const Family family : families) {
    const std::size_t tm = gen2FieldOffsets(family).tmHM;
    Bytes counts(57, 9);
    const Bytes before = Gen2ImageBuilder(family).tmHMPocket(counts).build();
    Gen2Save save(before);
    save.setBagPocket(Pocket::tmHM, {{196, 3}, {195, 5}, {1, 5}, {249, 150}, {191, 2}, {191, 4}});
    Bytes expected(57, 0);
    expected[4] = 3;
    expected[56] = 99;
    expected[0] = 4; // a later slot replaces an earlier one
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), save.file.raw().begin() + tm));
    expectOnly(before, save, {{tm, 57}});
  }
}

TEST(Gen2Save, SetMoneyClamps)
{
  struct Case {
    std::int64_t value;
    std::array<std::uint8_t, 3> bytes;
  };
  const Case cases[] = {{1234567, {0x0F, 0x42, 0x3F}}, {-5, {0, 0, 0}}, {3000, {0x00, 0x0B, 0xB8}}};
  for (const Family family : families) {
    const std::size_t money = gen2FieldOffsets(family).money;
    const Bytes before = Gen2ImageBuilder(family).money(777).build();
    for (const Case& c : cases) {
      Gen2Save save(before);
      save.setMoney(c.value);
      EXPECT_TRUE(std::equal(c.bytes.begin(), c.bytes.end(), save.file.raw().begin() + money)) << c.value;
      expectOnly(before, save, {{money, 3}});
    }
  }
}

TEST(Gen2Save, TrainerNameIsCappedAtSevenCharacters)
{
  for (const Family family : families) {
    const Bytes before = Gen2ImageBuilder(family).trainerName("GOLD").build();
    Gen2Save save(before);
    save.setTrainerName("KRISTOPHER");
    EXPECT_EQ(save.trainerName(), "KRISTOP");
    expectOnly(before, save, {{0x200B, 11}});
  }
}

// --- Party edits ------------------------------------------------------------------------------------------

TEST(Gen2Save, SetPartyLevelAndStats)
{
  for (const Family family : families) {
    const Bytes before = partyImage(family, 2);
    Gen2Save save(before);
    save.setPartyLevel(1, 50, pikachu, 0);
    const Pk2 p = save.party()[1];
    gameboy::expectLevel50Pikachu(p);
    // Both special stats use the special DV (12) and the special stat experience.
    EXPECT_EQ(p.spAttack, 67);
    EXPECT_EQ(p.spDefense, (2 * (40 + 12) * 50) / 100 + 5);
    EXPECT_EQ(p.currentHP, 20);
    expectOnly(before, save,
               {{rec(family, 1) + 0x08, 3}, {rec(family, 1) + 0x1F, 1}, {rec(family, 1) + 0x24, 12}});

    save.setPartyStatExp(1, 4, 65535, pikachu);
    EXPECT_EQ(save.party()[1].spAttack, ((2 * 62 + 63) * 50) / 100 + 5);
    EXPECT_EQ(save.party()[1].spDefense, ((2 * 52 + 63) * 50) / 100 + 5);

    save.setPartyLevel(1, 0, pikachu, 0);
    EXPECT_EQ(save.party()[1].level, 1);
    EXPECT_EQ(save.party()[1].experience, 1);
    EXPECT_EQ(save.party()[1].currentHP, save.party()[1].maxHP); // lowered to the new maximum
  }
}

TEST(Gen2Save, SetPartyDVsAndStatExp)
{
  for (const Family family : families) {
    const Bytes before = partyImage(family, 1);
    Gen2Save save(before);
    save.setPartyDVs(0, -3, 20, 7, 7, pikachu);
    EXPECT_EQ(readU16BE(save.file.raw(), rec(family, 0) + 0x15), 0x0F77);
    expectOnly(before, save, {{rec(family, 0) + 0x15, 2}, {rec(family, 0) + 0x22, 14}});
    const Bytes afterDVs = save.serialized();
    save.setPartyStatExp(0, 5, 100, pikachu);
    EXPECT_EQ(save.serialized(), afterDVs);
    save.setPartyStatExp(0, 0, 70000, pikachu);
    EXPECT_EQ(save.party()[0].statExp[0], 65535);
  }
}

TEST(Gen2Save, SpeciesMoveHeldItemAndFriendship)
{
  for (const Family family : families) {
    const Bytes before = partyImage(family, 3);
    const std::size_t r = rec(family, 2);
    Gen2Save save(before);
    save.setPartySpecies(2, 0x100 + 249, pikachu);
    EXPECT_EQ(save.file.raw()[r], 249);
    EXPECT_EQ(save.file.raw()[partyAt(family) + 1 + 2], 249);
    expectOnly(before, save, {{partyAt(family) + 3, 1}, {r, 1}, {r + 0x22, 14}});

    Gen2Save moves(before);
    moves.setPartyMove(2, 1, 251, 99);
    EXPECT_EQ(moves.party()[2].moves[1], 251);
    EXPECT_EQ(moves.file.raw()[r + 0x18], 63);
    moves.setPartyMove(2, 1, 252, 5); // outside the move table
    moves.setPartyMove(2, 3, 5, 5);   // after an empty slot
    moves.setPartyMove(2, 0, 0, 0);   // no first move
    EXPECT_EQ(moves.party()[2].moves, (std::array<std::int64_t, 4>{84, 251, 0, 0}));
    expectOnly(before, moves, {{r + 0x03, 1}, {r + 0x18, 1}});

    Gen2Save items(before);
    items.setPartyHeldItem(2, 249);
    EXPECT_EQ(items.party()[2].heldItem, 249);
    items.setPartyHeldItem(2, 250);
    items.setPartyHeldItem(2, 255);
    items.setPartyHeldItem(2, 0x1AD);
    items.setPartyHeldItem(2, -1);
    EXPECT_EQ(items.party()[2].heldItem, 249);
    items.setPartyFriendship(2, 300);
    EXPECT_EQ(items.party()[2].friendship, 255);
    items.setPartyFriendship(2, -3);
    EXPECT_EQ(items.party()[2].friendship, 0);
    expectOnly(before, items, {{r + 0x01, 1}, {r + 0x1B, 1}});
  }
}

TEST(Gen2Save, SetPartyMoveClearsPPUpsWhileHealKeepsThem)
{
  for (const Family family : families) {
    Gen2Mon mon = member(25);
    mon.moves = {1, 2, 3, 4};
    mon.pp = {0xC1, 0x82, 0x43, 0x04};
    mon.status = 0x40;
    mon.currentHP = 1;
    const Bytes before = Gen2ImageBuilder(family).party({mon}).build();
    const std::size_t r = rec(family, 0);
    Gen2Save save(before);
    save.setPartyMove(0, 0, 5, 10);
    EXPECT_EQ(save.party()[0].ppUps, (std::array<std::int64_t, 4>{0, 2, 1, 0}));
    save.healParty(0, pikachu, {35, 30, 20});
    const Pk2 p = save.party()[0];
    EXPECT_EQ(p.pp, (std::array<std::int64_t, 4>{35, 30, 20, 4}));
    EXPECT_EQ(p.ppUps, (std::array<std::int64_t, 4>{0, 2, 1, 0}));
    EXPECT_EQ(p.status, 0);
    EXPECT_EQ(p.currentHP, p.maxHP);
    expectOnly(before, save, {{r + 0x02, 1}, {r + 0x17, 3}, {r + 0x20, 1}, {r + 0x22, 14}});
  }
}

TEST(Gen2Save, NamesAndOTID)
{
  for (const Family family : families) {
    const Bytes before = partyImage(family, 2);
    const std::size_t p = partyAt(family);
    Gen2Save save(before);
    save.setPartyNickname(1, "ABCDEFGHIJKL");
    save.setPartyOTName(1, "ABCDEFGHIJKL");
    save.setPartyOTID(1, 99999);
    EXPECT_EQ(save.party()[1].nickname, "ABCDEFGHIJ");
    EXPECT_EQ(save.party()[1].otName, "ABCDEFG");
    EXPECT_EQ(save.party()[1].otID, 65535);
    expectOnly(before, save, {{p + 0x16A + 11, 11}, {p + 0x128 + 11, 11}, {rec(family, 1) + 0x06, 2}});
  }
}

TEST(Gen2Save, EditsOfEmptySlotsChangeNothing)
{
  const Bytes before = partyImage(Family::crystal, 1);
  Gen2Save save(before);
  for (int slot = 1; slot < 6; ++slot) {
    save.setPartyLevel(slot, 50, pikachu, 0);
    save.setPartySpecies(slot, 1, pikachu);
    save.setPartyDVs(slot, 1, 2, 3, 4, pikachu);
    save.setPartyStatExp(slot, 0, 1, pikachu);
    save.setPartyMove(slot, 0, 1, 1);
    save.setPartyHeldItem(slot, 1);
    save.setPartyFriendship(slot, 1);
    save.setPartyNickname(slot, "X");
    save.setPartyOTName(slot, "X");
    save.setPartyOTID(slot, 1);
    save.healParty(slot, pikachu, {1});
    save.recomputeStats(slot, pikachu);
  }
  EXPECT_EQ(save.serialized(), before);
}

TEST(Gen2Save, CopyPartyMember)
{
  for (const Family family : families) {
    const std::size_t p = partyAt(family);
    const Bytes before = partyImage(family, 3);
    Gen2Save save(before);
    ASSERT_TRUE(save.copyPartyMember(0, 3));
    EXPECT_EQ(save.file.raw()[p], 4);
    EXPECT_EQ(save.file.raw()[p + 4], 150);
    EXPECT_EQ(save.file.raw()[p + 5], 0xFF);
    EXPECT_EQ(save.party()[3], save.party()[0]);
    expectOnly(before, save,
               {{p, 1}, {p + 4, 2}, {rec(family, 3), 48}, {p + 0x128 + 33, 11}, {p + 0x16A + 33, 11}});

    for (const auto& [from, to] : std::vector<std::pair<int, int>>{{3, 3}, {0, 4}, {5, 0}}) {
      Gen2Save refused(before);
      EXPECT_FALSE(refused.copyPartyMember(from, to));
      EXPECT_EQ(refused.serialized(), before);
    }
    Gen2Save full(partyImage(family, 6));
    EXPECT_FALSE(full.copyPartyMember(0, 6));
  }
}

TEST(Gen2Save, AddToParty)
{
  for (const Family family : families) {
    const std::size_t p = partyAt(family);
    const Bytes before = partyImage(family, 5);
    Gen2Save save(before);
    Gen2Save::NewPartyMember m;
    m.species = 25;
    m.level = 50;
    m.base = pikachu;
    m.heldItem = 0xAD;
    m.moves = {84, 45};
    m.pp = {30};
    m.dvAttack = 10;
    m.dvDefense = 5;
    m.dvSpeed = 3;
    m.dvSpecial = 12;
    m.friendship = 999;
    m.nickname = "PIKA";
    m.otName = "KRISTOPHER";
    m.otID = 7;
    ASSERT_EQ(save.addToParty(m), 5);
    const Bytes& raw = save.file.raw();
    EXPECT_EQ(raw[p], 6);
    EXPECT_EQ(raw[p + 6], 25);
    EXPECT_EQ(raw[p + 7], before[p + 7]); // no terminator after a full list
    const Pk2 added = save.party()[5];
    EXPECT_EQ(added.heldItem, 0xAD);
    EXPECT_EQ(added.moves, (std::array<std::int64_t, 4>{84, 45, 0, 0}));
    EXPECT_EQ(added.pp, (std::array<std::int64_t, 4>{30, 0, 0, 0}));
    EXPECT_EQ(added.friendship, 255);
    EXPECT_EQ(added.experience, 125000);
    EXPECT_EQ(added.maxHP, 101);
    EXPECT_EQ(added.currentHP, 101);
    EXPECT_EQ(added.status, 0);
    EXPECT_EQ(added.otName, "KRISTOP");
    EXPECT_EQ(added.nickname, "PIKA");
    expectOnly(before, save,
               {{p, 1}, {p + 6, 1}, {rec(family, 5), 48}, {p + 0x128 + 55, 11}, {p + 0x16A + 55, 11}});

    const Bytes full = save.serialized();
    EXPECT_EQ(save.addToParty(m), std::nullopt);
    EXPECT_EQ(save.serialized(), full);

    Gen2Save refused(partyImage(family, 2));
    const Bytes two = refused.serialized();
    m.heldItem = 250;
    EXPECT_EQ(refused.addToParty(m), std::nullopt);
    m.heldItem = 0;
    m.moves = {300};
    EXPECT_EQ(refused.addToParty(m), std::nullopt);
    EXPECT_EQ(refused.serialized(), two);
    m.moves = {1};
    ASSERT_EQ(refused.addToParty(m), 2);
    EXPECT_EQ(refused.file.raw()[p + 4], 0xFF);
  }
}

TEST(Gen2Save, BoxEditsTouchOnlyTheBoxBytes)
{
  for (const Family family : families) {
    const std::size_t box9 = Gen2ImageBuilder::boxOffset(9);
    const Bytes before = Gen2ImageBuilder(family).box(9, {member(1), member(2)}).build();
    Gen2Save save(before);
    save.setBoxSpecies(9, 1, 0x1FA);
    save.setBoxHeldItem(9, 1, 0xAD);
    save.setBoxHeldItem(9, 0, 250); // not an item the games hold
    save.setBoxNickname(9, 1, "MEW");
    save.setBoxSpecies(9, 2, 5);    // beyond the count
    save.setBoxNickname(8, 0, "X"); // empty box
    const Pk2 p = save.box(9)[1];
    EXPECT_EQ(p.species, 0xFA);
    EXPECT_EQ(p.heldItem, 0xAD);
    EXPECT_EQ(p.nickname, "MEW");
    EXPECT_EQ(save.box(9)[0].heldItem, 0);
    EXPECT_EQ(normalized(changedRanges(before, save.serialized())),
              normalized(
                  {{box9 + 2, 1}, {box9 + 0x16 + 32, 2}, {box9 + 0x372 + 11, 7}})); // "PIKACHU" becomes "MEW"
    EXPECT_TRUE(save.file.checksumValid());
  }
}
