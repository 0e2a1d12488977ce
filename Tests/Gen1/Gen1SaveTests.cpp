#include <gtest/gtest.h>

#include "QuarnKit/Gen1/Gen1Save.h"
#include "Support/ByteDiff.h"
#include "Support/GameBoyPartyChecks.h"
#include "Support/Gen1ImageBuilder.h"

using namespace quarn;
using namespace quarn::test;

namespace {

// Pikachu's base stats.
const Gen1Save::Gen1BaseStats pikachu{35, 55, 30, 90, 50};

constexpr std::size_t kRecords = 0x2F34;
constexpr std::size_t kOTNames = 0x303C;
constexpr std::size_t kNicknames = 0x307E;
constexpr std::size_t kChecksum = 0x3523;

std::size_t rec(int slot)
{
  return kRecords + 44 * static_cast<std::size_t>(slot);
}

Gen1Mon member(std::uint8_t species)
{
  Gen1Mon mon;
  mon.species = species;
  return mon;
}

Gen1Save load(const Gen1ImageBuilder& builder)
{
  return Gen1Save(builder.build());
}

Gen1Save partyOf(int count)
{
  std::vector<Gen1Mon> members;
  for (int i = 0; i < count; ++i)
    members.push_back(member(static_cast<std::uint8_t>(0x10 + i)));
  return load(Gen1ImageBuilder().party(members));
}

// Every changed byte lies in one of the allowed ranges (the edited fields and the main checksum).
void expectOnly(const Bytes& before, const Gen1Save& after, std::vector<ByteRange> allowed)
{
  allowed.push_back({kChecksum, 1});
  const auto outside = changesOutside(before, after.serialized(), allowed);
  EXPECT_TRUE(outside.empty()) << "changed outside the field: " << describe(outside);
  EXPECT_TRUE(after.file.mainChecksumValid());
  EXPECT_TRUE(after.file.boxesAvailable());
}

std::uint16_t u16(const Gen1Save& save, std::size_t offset)
{
  return readU16BE(save.file.raw(), offset);
}

} // namespace

// --- Reads ------------------------------------------------------------------------------------------------

TEST(Gen1Save, ReadsTrainerFields)
{
  const Gen1Save save = load(Gen1ImageBuilder()
                                 .trainerName("RED")
                                 .trainerID(0xA1B2)
                                 .badges(0b10110001)
                                 .playTime(12, 34, 56, true)
                                 .dexOwned({1, 25, 151})
                                 .dexSeen({1, 2, 3, 150, 151})
                                 .byte(0x25A3 + 18, 0x80 | 0x40) // bit of number 152 is ignored
                                 .moneyBytes(0x01, 0x23, 0x45));
  EXPECT_EQ(save.trainerName(), "RED");
  EXPECT_EQ(save.trainerID(), 0xA1B2);
  EXPECT_EQ(save.badges(), 0b10110001);
  EXPECT_EQ(save.badgeCount(), 4);
  EXPECT_EQ(save.playTime(), (Gen1Save::PlayTime{12, 34, 56, true}));
  EXPECT_EQ(save.caughtSpecies(), (std::set<std::int64_t>{1, 25, 151}));
  EXPECT_EQ(save.seenSpecies(), (std::set<std::int64_t>{1, 2, 3, 150, 151}));
  EXPECT_EQ(save.money(), 12345);
}

TEST(Gen1Save, ReadsBCDMoney)
{
  struct Case {
    std::uint8_t b0, b1, b2;
    std::int64_t money;
  };
  const Case cases[] = {
      {0x00, 0x00, 0x00, 0},
      {0x01, 0x23, 0x45, 12345},
      {0x99, 0x99, 0x99, 999999},
      {0x10, 0x00, 0x01, 100001},
      {0x00, 0x00, 0xA0, 100}, // a nibble above 9 counts with its value in its
                               // place
      {0x00, 0x00, 0x0F, 15},
  };
  for (const Case& c : cases)
    EXPECT_EQ(load(Gen1ImageBuilder().moneyBytes(c.b0, c.b1, c.b2)).money(), c.money)
        << std::hex << int(c.b0) << " " << int(c.b1) << " " << int(c.b2);
}

TEST(Gen1Save, PartyCountIsClampedToSix)
{
  struct Case {
    std::uint8_t countByte;
    std::int64_t count;
  };
  const Case cases[] = {{0, 0}, {1, 1}, {6, 6}, {7, 6}, {9, 6}, {255, 6}};
  std::vector<Gen1Mon> six;
  for (int i = 0; i < 6; ++i)
    six.push_back(member(static_cast<std::uint8_t>(0x20 + i)));
  for (const Case& c : cases) {
    const Gen1Save save = load(Gen1ImageBuilder().party(six).partyCountByte(c.countByte));
    EXPECT_EQ(save.partyCount(), c.count) << int(c.countByte);
    EXPECT_EQ(static_cast<std::int64_t>(save.party().size()), c.count);
    EXPECT_EQ(static_cast<std::int64_t>(save.partyPokemon().size()), c.count);
  }
}

TEST(Gen1Save, PartyListsSpeciesLevelAndDecodedMembers)
{
  Gen1Mon a = member(0x54);
  a.level = 12;
  a.nickname = "SPARKY";
  a.otName = "ASH";
  Gen1Mon b = member(0x99);
  b.level = 30;
  const Gen1Save save = load(Gen1ImageBuilder().party({a, b}));
  EXPECT_EQ(save.party(), (std::vector<Gen1Save::PartyMember>{{0x54, 12}, {0x99, 30}}));
  const std::vector<Pk1> mons = save.partyPokemon();
  ASSERT_EQ(mons.size(), 2u);
  EXPECT_EQ(mons[0].nickname, "SPARKY");
  EXPECT_EQ(mons[0].otName, "ASH");
  EXPECT_EQ(mons[1].internalSpecies, 0x99);
}

// --- Boxes ------------------------------------------------------------------------------------------------

namespace {
Gen1Mon boxMon(std::uint8_t species, std::uint8_t level, std::string_view nickname)
{
  Gen1Mon mon = member(species);
  mon.level = level;
  mon.nickname = nickname;
  return mon;
}

std::vector<std::size_t> sizes(const std::vector<std::vector<Gen1Save::BoxMember>>& boxes)
{
  std::vector<std::size_t> out;
  for (const auto& box : boxes)
    out.push_back(box.size());
  return out;
}
} // namespace

TEST(Gen1Save, SelectedBoxComesFromTheWorkingCopy)
{
  // Box 1 is selected and the banks are in use: box 1 is read at 0x30C0, never from its bank.
  const Gen1Save save = load(Gen1ImageBuilder()
                                 .selectedBoxByte(0x81)
                                 .currentBox({boxMon(0x54, 7, "WORK")})
                                 .bankBox(1, {boxMon(0x01, 1, "STALE"), boxMon(0x02, 2, "STALE")})
                                 .bankBox(0, {boxMon(0x03, 3, "BANK")}));
  const auto boxes = save.boxes();
  ASSERT_EQ(boxes.size(), 12u);
  EXPECT_EQ(boxes[1], (std::vector<Gen1Save::BoxMember>{{0x54, 7, "WORK"}}));
  EXPECT_EQ(boxes[0], (std::vector<Gen1Save::BoxMember>{{0x03, 3, "BANK"}}));
  EXPECT_TRUE(save.boxBankWarnings().empty());
}

TEST(Gen1Save, BanksAreUnusedUntilThePlayerFirstChangesBox)
{
  // Bit 7 clear: the banks hold an earlier game's boxes, which the game would never show.
  const Gen1Save save = load(Gen1ImageBuilder()
                                 .bankFill(0xFF)
                                 .bankBox(0, {boxMon(0x03, 3, "OLD")})
                                 .bankBox(7, {boxMon(0x03, 3, "OLD")})
                                 .bankChecksums(false)
                                 .selectedBoxByte(0x03)
                                 .currentBox({boxMon(0x54, 9, "NEW"), boxMon(0x55, 9, "NEW")}));
  EXPECT_EQ(sizes(save.boxes()), (std::vector<std::size_t>{0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(save.boxes()[3][1].internalSpecies, 0x55);
  EXPECT_TRUE(save.boxBankWarnings().empty());
}

TEST(Gen1Save, BoxSelectionTable)
{
  struct Case {
    std::uint8_t selected;
    std::vector<std::size_t> sizes;
  };
  // Bank box b holds b + 1 members (capped at 20 below); the working copy holds 20 members.
  const Case cases[] = {
      {0x80, {20, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}}, {0x8B, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 20}},
      {0x8C, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}}, // no box 12: every box from its bank
      {0x0C, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},    // neither selected nor in use
      {0x05, {0, 0, 0, 0, 0, 20, 0, 0, 0, 0, 0, 0}},
  };
  Gen1ImageBuilder builder;
  for (int b = 0; b < 12; ++b)
    builder.bankBox(b, std::vector<Gen1Mon>(static_cast<std::size_t>(b + 1), member(0x10)));
  builder.currentBox(std::vector<Gen1Mon>(25, member(0x20))); // count byte 25 lists 20
  for (const Case& c : cases) {
    builder.selectedBoxByte(c.selected);
    EXPECT_EQ(sizes(load(builder).boxes()), c.sizes) << std::hex << int(c.selected);
  }
}

TEST(Gen1Save, DamagedBankIsListedWithAWarning)
{
  Bytes image = Gen1ImageBuilder()
                    .selectedBoxByte(0x80)
                    .bankBox(2, {boxMon(0x54, 5, "A"), boxMon(0x55, 6, "B")})
                    .bankBox(8, {boxMon(0x56, 7, "C")})
                    .build();
  const std::size_t inBox2 = Gen1ImageBuilder::bankBoxOffset(2) + 0x16 + 33 + 0x03; // second member's level
  image[inBox2] = 60;
  const Gen1Save save(image);
  ASSERT_EQ(save.boxBankWarnings().size(), 1u);
  const Gen1Save::BoxBankWarning& warning = save.boxBankWarnings()[0];
  EXPECT_EQ(warning.bank, 0);
  EXPECT_EQ(warning.found, image[0x5A4C]);
  EXPECT_EQ(warning.expected, gen1Checksum(ByteSpan(image).subspan(0x4000, 0x1A4C)));
  EXPECT_EQ(warning.boxesWithBadChecksum, std::vector<int>{2});
  // The boxes are still shown, damaged byte included.
  const auto boxes = save.boxes();
  EXPECT_EQ(boxes[2], (std::vector<Gen1Save::BoxMember>{{0x54, 5, "A"}, {0x55, 60, "B"}}));
  EXPECT_EQ(boxes[8].size(), 1u);

  // The first edit rewrites the bank checksums; the warning stays with the loaded value.
  Gen1Save edited = save;
  edited.setTrainerName("BLUE");
  EXPECT_TRUE(edited.file.boxesAvailable());
  EXPECT_EQ(edited.boxBankWarnings(), save.boxBankWarnings());
  EXPECT_TRUE(Gen1Save(edited.serialized()).boxBankWarnings().empty());
}

// --- Edits ------------------------------------------------------------------------------------------------

TEST(Gen1Save, TrainerNameIsCappedAtSevenCharacters)
{
  struct Case {
    std::string_view name;
    std::string_view stored;
  };
  const Case cases[] = {{"ASH", "ASH"}, {"ABCDEFG", "ABCDEFG"}, {"ABCDEFGHIJ", "ABCDEFG"}, {"", ""}};
  const Bytes before = Gen1ImageBuilder().trainerName("RED").party({Gen1Mon{}}).build();
  for (const Case& c : cases) {
    Gen1Save save(before);
    save.setTrainerName(c.name);
    EXPECT_EQ(save.trainerName(), c.stored);
    EXPECT_EQ(Bytes(save.file.raw().begin() + 0x2598, save.file.raw().begin() + 0x2598 + 11),
              gen1Name(c.stored));
    expectOnly(before, save, {{0x2598, 11}});
  }
}

TEST(Gen1Save, SetPartyLevelWritesLevelExperienceAndStats)
{
  const Bytes before = Gen1ImageBuilder().party({Gen1Mon{}, Gen1Mon{}}).build();
  Gen1Save save(before);
  save.setPartyLevel(1, 50, pikachu, 0);
  const Pk1 p = save.partyPokemon()[1];
  // DVs 10/5/3/12, HP DV 6, no stat experience.
  gameboy::expectLevel50Pikachu(p);
  EXPECT_EQ(p.special, 67);
  EXPECT_EQ(p.currentHP, 20);                   // raising the level leaves the current HP alone
  EXPECT_EQ(save.file.raw()[rec(1) + 0x03], 5); // the box level copy is not touched
  expectOnly(before, save, {{rec(1) + 0x0E, 3}, {rec(1) + 0x21, 11}});
}

TEST(Gen1Save, SetPartyLevelClampsAndLowersCurrentHP)
{
  struct Case {
    std::int64_t level;
    std::int64_t stored;
    std::int64_t experience;
  };
  const Case cases[] = {{0, 1, 1}, {-7, 1, 1}, {250, 100, 1000000}, {100, 100, 1000000}, {2, 2, 8}};
  Gen1Mon strong;
  strong.currentHP = 150;
  strong.maxHP = 150;
  for (const Case& c : cases) {
    Gen1Save save = load(Gen1ImageBuilder().party({strong}));
    save.setPartyLevel(0, c.level, pikachu, 0);
    const Pk1 p = save.partyPokemon()[0];
    EXPECT_EQ(p.level, c.stored) << c.level;
    EXPECT_EQ(p.experience, c.experience) << c.level;
    EXPECT_EQ(p.currentHP, std::min<std::int64_t>(150, p.maxHP)) << c.level;
  }
}

TEST(Gen1Save, SetPartyDVsClampsPacksAndRecomputes)
{
  const Bytes before = Gen1ImageBuilder().party({Gen1Mon{}}).build();
  Gen1Save save(before);
  save.setPartyDVs(0, -3, 20, 7, 7, pikachu);
  EXPECT_EQ(u16(save, rec(0) + 0x1B), 0x0F77);
  expectOnly(before, save, {{rec(0) + 0x1B, 2}, {rec(0) + 0x22, 10}, {rec(0) + 0x01, 2}});

  // Attack 1, defense 0, speed 1, special 1: HP DV 11, which the max HP uses.
  save.setPartyDVs(0, 1, 0, 1, 1, pikachu);
  const Pk1 p = save.partyPokemon()[0];
  EXPECT_EQ(p.dvHP(), 11);
  EXPECT_EQ(p.maxHP, (2 * (35 + 11) * 5) / 100 + 5 + 10);
  EXPECT_EQ(p.attack, (2 * (55 + 1) * 5) / 100 + 5);
  // The new maximum (19) is below the old current HP (20): current HP follows it down.
  EXPECT_EQ(p.currentHP, p.maxHP);
}

TEST(Gen1Save, SetPartyStatExpChecksIndexAndClamps)
{
  const Bytes before = Gen1ImageBuilder().party({Gen1Mon{}}).build();
  Gen1Save save(before);
  save.setPartyStatExp(0, 5, 1000, pikachu);
  save.setPartyStatExp(0, -1, 1000, pikachu);
  EXPECT_EQ(save.serialized(), before);

  save.setPartyStatExp(0, 4, 70000, pikachu);
  EXPECT_EQ(save.partyPokemon()[0].statExp[4], 65535);
  // s = 255: special ((2·62 + 63)·5)/100 + 5.
  EXPECT_EQ(save.partyPokemon()[0].special, ((2 * 62 + 63) * 5) / 100 + 5);
  expectOnly(before, save, {{rec(0) + 0x19, 2}, {rec(0) + 0x01, 2}, {rec(0) + 0x22, 10}});

  save.setPartyStatExp(0, 0, -5, pikachu);
  EXPECT_EQ(save.partyPokemon()[0].statExp[0], 0);
}

TEST(Gen1Save, SetPartyMoveClearsPPUpsAndKeepsTheListReadable)
{
  Gen1Mon mon;
  mon.moves = {0x54, 0x2D, 0, 0};
  mon.pp = {0xDE, 0x68, 0, 0}; // PP-ups 3 and 1
  const Bytes before = Gen1ImageBuilder().party({mon}).build();

  Gen1Save save(before);
  save.setPartyMove(0, 0, 0x55, 99);
  EXPECT_EQ(save.file.raw()[rec(0) + 0x08], 0x55);
  EXPECT_EQ(save.file.raw()[rec(0) + 0x1D], 63); // clamped, PP-ups cleared
  expectOnly(before, save, {{rec(0) + 0x08, 1}, {rec(0) + 0x1D, 1}});

  save.setPartyMove(0, 2, 165, -4); // fills the next empty slot
  EXPECT_EQ(save.partyPokemon()[0].moves, (std::array<std::int64_t, 4>{0x55, 0x2D, 165, 0}));
  EXPECT_EQ(save.file.raw()[rec(0) + 0x1F], 0);

  // Refused: outside the move table, a move after an empty slot, emptying the first slot, bad indexes.
  const Bytes settled = save.serialized();
  save.setPartyMove(0, 3, 166, 10);
  save.setPartyMove(0, 3, -1, 10);
  save.setPartyMove(0, 0, 0, 0);
  save.setPartyMove(0, 4, 1, 10);
  save.setPartyMove(0, -1, 1, 10);
  save.setPartyMove(1, 0, 1, 10); // empty slot
  EXPECT_EQ(save.serialized(), settled);
  Gen1Save gap(before);
  gap.setPartyMove(0, 3, 10, 10);
  EXPECT_EQ(gap.serialized(), before);

  // Clearing the last move is allowed; the list stays packed.
  save.setPartyMove(0, 2, 0, 0);
  EXPECT_EQ(save.partyPokemon()[0].moves, (std::array<std::int64_t, 4>{0x55, 0x2D, 0, 0}));
}

TEST(Gen1Save, HealRestoresPPAndKeepsPPUps)
{
  Gen1Mon mon;
  mon.status = 0x08;
  mon.currentHP = 3;
  mon.pp = {0xC0, 0x41, 0x05, 0x07};
  mon.moves = {1, 2, 3, 4};
  const Bytes before = Gen1ImageBuilder().party({mon}).build();
  Gen1Save save(before);
  save.setPartyMove(0, 0, 1, 99); // clears move 1's PP-ups
  save.healParty(0, pikachu, {35, 99, 20});
  const Bytes& raw = save.file.raw();
  EXPECT_EQ(raw[rec(0) + 0x04], 0);
  EXPECT_EQ(raw[rec(0) + 0x1D], 35);
  EXPECT_EQ(raw[rec(0) + 0x1E], 0x40 | 63);
  EXPECT_EQ(raw[rec(0) + 0x1F], 20);
  EXPECT_EQ(raw[rec(0) + 0x20], 0x07); // beyond maxPP: unchanged
  const Pk1 p = save.partyPokemon()[0];
  EXPECT_EQ(p.currentHP, p.maxHP);
  EXPECT_EQ(p.maxHP, 19);
  expectOnly(
      before, save,
      {{rec(0) + 0x01, 2}, {rec(0) + 0x04, 1}, {rec(0) + 0x08, 1}, {rec(0) + 0x1D, 4}, {rec(0) + 0x22, 10}});
}

TEST(Gen1Save, SetPartySpeciesKeepsTheSpeciesListInSync)
{
  const Bytes before = partyOf(3).serialized();
  Gen1Save save(before);
  save.setPartySpecies(2, 0x154, pikachu, 0x14, 0x15, 45);
  const Bytes& raw = save.file.raw();
  EXPECT_EQ(raw[rec(2)], 0x54);
  EXPECT_EQ(raw[0x2F2F], 0x54);
  EXPECT_EQ(raw[rec(2) + 0x05], 0x14);
  EXPECT_EQ(raw[rec(2) + 0x06], 0x15);
  EXPECT_EQ(raw[rec(2) + 0x07], 45);
  expectOnly(before, save, {{0x2F2F, 1}, {rec(2), 3}, {rec(2) + 0x05, 3}, {rec(2) + 0x22, 10}});
}

TEST(Gen1Save, NamesAndOTIDEdits)
{
  const Bytes before = partyOf(2).serialized();
  Gen1Save save(before);
  save.setPartyNickname(1, "ABCDEFGHIJKL");
  save.setPartyOTName(1, "ABCDEFGHIJKL");
  save.setPartyOTID(1, 70000);
  const Pk1 p = save.partyPokemon()[1];
  EXPECT_EQ(p.nickname, "ABCDEFGHIJ");
  EXPECT_EQ(p.otName, "ABCDEFG");
  EXPECT_EQ(p.otID, 65535);
  expectOnly(before, save, {{kNicknames + 11, 11}, {kOTNames + 11, 11}, {rec(1) + 0x0C, 2}});
  save.setPartyOTID(1, -1);
  EXPECT_EQ(save.partyPokemon()[1].otID, 0);
}

TEST(Gen1Save, EditsOfEmptySlotsChangeNothing)
{
  const Bytes before = partyOf(2).serialized();
  Gen1Save save(before);
  save.setTrainerName("RED"); // the image already carries valid checksums, so this only names
  const Bytes named = save.serialized();
  for (int slot = 2; slot < 6; ++slot) {
    save.setPartyLevel(slot, 50, pikachu, 0);
    save.setPartyDVs(slot, 1, 2, 3, 4, pikachu);
    save.setPartyStatExp(slot, 0, 100, pikachu);
    save.setPartyMove(slot, 0, 1, 1);
    save.setPartySpecies(slot, 1, pikachu, 0, 0, 0);
    save.setPartyNickname(slot, "X");
    save.setPartyOTName(slot, "X");
    save.setPartyOTID(slot, 1);
    save.healParty(slot, pikachu, {1});
    save.recomputeStats(slot, pikachu);
  }
  EXPECT_EQ(save.serialized(), named);
}

TEST(Gen1Save, CountAboveSixAcceptsEditsOnEverySlot)
{
  std::vector<Gen1Mon> six(6, Gen1Mon{});
  Gen1Save save = load(Gen1ImageBuilder().party(six).partyCountByte(9));
  for (int slot = 0; slot < 6; ++slot)
    save.setPartyOTID(slot, 100 + slot);
  for (int slot = 0; slot < 6; ++slot)
    EXPECT_EQ(save.partyPokemon()[static_cast<std::size_t>(slot)].otID, 100 + slot);
  EXPECT_TRUE(save.copyPartyMember(5, 0));
  EXPECT_EQ(save.file.raw()[0x2F2C], 9);
}

TEST(Gen1Save, CopyPartyMemberAppends)
{
  const Bytes before = partyOf(3).serialized();
  Gen1Save save(before);
  ASSERT_TRUE(save.copyPartyMember(0, 3));
  const Bytes& raw = save.file.raw();
  EXPECT_EQ(raw[0x2F2C], 4);
  EXPECT_EQ(raw[0x2F2D + 3], 0x10);
  EXPECT_EQ(raw[0x2F2D + 4], 0xFF);
  EXPECT_TRUE(std::equal(raw.begin() + rec(0), raw.begin() + rec(1), raw.begin() + rec(3)));
  EXPECT_EQ(save.partyPokemon()[3], save.partyPokemon()[0]);
  expectOnly(before, save,
             {{0x2F2C, 1}, {0x2F30, 2}, {rec(3), 44}, {kOTNames + 33, 11}, {kNicknames + 33, 11}});

  // Onto an occupied slot: record, names and that species entry; the count stays.
  Gen1Save over(before);
  ASSERT_TRUE(over.copyPartyMember(2, 0));
  EXPECT_EQ(over.file.raw()[0x2F2C], 3);
  EXPECT_EQ(over.file.raw()[0x2F2D], 0x12);
  EXPECT_EQ(over.party()[0], over.party()[2]);
}

TEST(Gen1Save, CopyPartyMemberRefusals)
{
  struct Case {
    int count, from, to;
    bool accepted;
  };
  const Case cases[] = {
      {3, 0, 3, true}, {3, 3, 3, false}, {3, 0, 4, false}, {6, 0, 6, false},
      {5, 4, 5, true}, {0, 0, 0, false}, {6, 5, 1, true},
  };
  for (const Case& c : cases) {
    const Bytes before = partyOf(c.count).serialized();
    Gen1Save save(before);
    EXPECT_EQ(save.copyPartyMember(c.from, c.to), c.accepted) << c.count << " " << c.from << "->" << c.to;
    if (!c.accepted) {
      EXPECT_EQ(save.serialized(), before);
    }
  }
  // Appending the sixth member writes no terminator after the list.
  const Bytes five = partyOf(5).serialized();
  Gen1Save save(five);
  ASSERT_TRUE(save.copyPartyMember(0, 5));
  EXPECT_EQ(save.file.raw()[0x2F2D + 6], five[0x2F2D + 6]);
}

TEST(Gen1Save, AddToPartyBuildsACompleteMember)
{
  const Bytes before = partyOf(2).serialized();
  Gen1Save save(before);
  Gen1Save::NewPartyMember m;
  m.internalSpecies = 0x54;
  m.level = 50;
  m.base = pikachu;
  m.growthRate = 0;
  m.type1 = 0x17;
  m.type2 = 0x17;
  m.catchRate = 190;
  m.moves = {0x54, 0x2D};
  m.pp = {30, 99};
  m.dvAttack = 10;
  m.dvDefense = 5;
  m.dvSpeed = 3;
  m.dvSpecial = 12;
  m.statExp = {0, 70000};
  m.nickname = "SPARKY";
  m.otName = "ASHKETCHUM";
  m.otID = 4242;
  ASSERT_EQ(save.addToParty(m), 2);
  const Bytes& raw = save.file.raw();
  EXPECT_EQ(raw[0x2F2C], 3);
  EXPECT_EQ(raw[0x2F2D + 2], 0x54);
  EXPECT_EQ(raw[0x2F2D + 3], 0xFF);
  const Pk1 p = save.partyPokemon()[2];
  EXPECT_EQ(p.level, 50);
  EXPECT_EQ(p.experience, 125000);
  EXPECT_EQ(p.moves, (std::array<std::int64_t, 4>{0x54, 0x2D, 0, 0}));
  EXPECT_EQ(p.pp, (std::array<std::int64_t, 4>{30, 63, 0, 0}));
  EXPECT_EQ(p.statExp, (std::array<std::int64_t, 5>{0, 65535, 0, 0, 0}));
  EXPECT_EQ(p.maxHP, 101);
  EXPECT_EQ(p.currentHP, 101);
  EXPECT_EQ(p.otID, 4242);
  EXPECT_EQ(p.nickname, "SPARKY");
  EXPECT_EQ(p.otName, "ASHKETC");
  EXPECT_EQ(raw[rec(2) + 0x03], 0); // box level copy, status and PP-ups stay 0
  EXPECT_EQ(raw[rec(2) + 0x04], 0);
  EXPECT_EQ(raw[rec(2) + 0x05], 0x17);
  EXPECT_EQ(raw[rec(2) + 0x07], 190);
  expectOnly(before, save,
             {{0x2F2C, 1}, {0x2F2F, 2}, {rec(2), 44}, {kOTNames + 22, 11}, {kNicknames + 22, 11}});
}

TEST(Gen1Save, AddToPartyFillsTheLastSlotAndThenRefuses)
{
  Gen1Save::NewPartyMember m;
  m.internalSpecies = 0x54;
  m.moves = {1};
  m.base = pikachu;
  const Bytes five = partyOf(5).serialized();
  Gen1Save save(five);
  ASSERT_EQ(save.addToParty(m), 5);
  EXPECT_EQ(save.file.raw()[0x2F2C], 6);
  EXPECT_EQ(save.file.raw()[0x2F2D + 5], 0x54);
  EXPECT_EQ(save.file.raw()[0x2F2D + 6], five[0x2F2D + 6]); // no terminator after a full list
  const Bytes full = save.serialized();
  EXPECT_EQ(save.addToParty(m), std::nullopt);
  EXPECT_EQ(save.serialized(), full);

  // Moves the games could not read are refused.
  Gen1Save other(five);
  for (const std::vector<std::int64_t>& moves :
       std::vector<std::vector<std::int64_t>>{{}, {0, 1}, {166}, {1, 0, 2}}) {
    m.moves = moves;
    EXPECT_EQ(other.addToParty(m), std::nullopt);
    EXPECT_EQ(other.serialized(), five);
  }
}
