#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "QuarnKit/Records/Gen3Records.h"
#include "Records/RecordsTestSupport.h"

using namespace quarn;
using namespace quarn::test;
using namespace quarn::test::records;
namespace R = quarn::Gen3Records;

namespace {

// Section 0 places of the minigame records.
struct MinigamePlaces {
  std::size_t berryCrush;
  std::size_t pokemonJump;
  std::size_t berryPicking;
};
constexpr MinigamePlaces emeraldMinigames{0x1EC, 0x1FC, 0x20C};
constexpr MinigamePlaces kantoMinigames{0xAF0, 0xB00, 0xB10};

const MinigamePlaces& minigames(GameVariant variant)
{
  return variant == GameVariant::emerald ? emeraldMinigames : kantoMinigames;
}

void setMinigameScores(Gen3ImageBuilder& b, std::uint32_t jump, std::uint32_t picking)
{
  const MinigamePlaces& at = minigames(b.variant());
  section0U32(b, at.pokemonJump + 12, jump);
  section0U32(b, at.berryPicking, picking);
}

// An 80-byte record of species 25 holding `ribbons` ribbons (the first ones of the ribbon word's flag
// bits). Personality and trainer word 0 give key 0, so the four blocks lie in the clear in the order
// growth, attacks, EVs, misc; the ribbon word is the last word of misc.
Bytes ribbonRecord(int ribbons)
{
  Bytes r(80, 0);
  writeU16LE(r, 0x20, 25);
  std::uint32_t word = 0;
  for (int i = 0; i < ribbons; ++i)
    word |= 1u << (15 + i); // champion, winning, victory, …
  writeU32LE(r, 0x4C, word);
  std::uint16_t sum = 0;
  for (std::size_t at = 0x20; at < 0x50; at += 2)
    sum = static_cast<std::uint16_t>(sum + readU16LE(r, at));
  writeU16LE(r, 0x1C, sum);
  return r;
}

// Every record of the family filled with something non-empty.
Gen3ImageBuilder filledImage(GameVariant variant)
{
  Gen3ImageBuilder b(variant);
  block1U16(b, variant == GameVariant::fireRedLeafGreen ? 0x294 : 0x494, 0x1234);
  for (std::size_t i = 0; i < 5; ++i)
    linkRecord(b, i, "LINK", 7, 1, 2, 3);
  if (variant != GameVariant::rubySapphire) {
    const MinigamePlaces& at = minigames(variant);
    section0U16(b, at.berryCrush, 11);
    section0U32(b, at.berryCrush + 8, 500 ^ b.key());
    section0U16(b, at.pokemonJump, 9);
    setMinigameScores(b, 300, 300);
  }
  if (variant == GameVariant::fireRedLeafGreen) {
    for (std::size_t m = 0; m < 4; ++m) {
      block1U32(b, 0x3D3C + 12 * m, 1000 ^ b.key());
      b.block1(0x3D3C + 12 * m + 4, Bytes{5});
    }
  }
  if (variant == GameVariant::emerald) {
    section0U16(b, 0x9F0, 21);
    section0U16(b, 0x9F2, 22);
    section0U16(b, 0xAB8, 23);
    for (std::size_t i = 0; i < 13; ++i)
      block1U16(b, 0x2E90 + 32 * i + 8, 25);
  }
  return b;
}

} // namespace

TEST(Gen3RecordReaders, EmptySaveGivesEmptyValuesPerFamily)
{
  for (GameVariant variant : allFamilies) {
    SCOPED_TRACE(name(variant));
    Gen3ImageBuilder b = blankImage(variant);
    if (variant == GameVariant::rubySapphire) {
      // Bytes at the other families' minigame and tower places mean nothing to Ruby/Sapphire.
      for (const MinigamePlaces& at : {emeraldMinigames, kantoMinigames}) {
        section0U32(b, at.berryCrush + 8, 50);
        section0U32(b, at.pokemonJump + 12, 300);
        section0U32(b, at.berryPicking, 300);
      }
      section0U16(b, 0x9F0, 5);
      block1U16(b, 0x2E90 + 8, 25);
    }
    const GBASave save = load(b);
    EXPECT_EQ(R::gameCornerCoins(save), 0);
    EXPECT_TRUE(R::linkBattleRecords(save).empty());
    EXPECT_EQ(R::berryCrushRecords(save), BerryCrushRecords{});
    EXPECT_EQ(R::berryCrushRecords(save).pressingSpeeds.size(), 4u);
    EXPECT_EQ(R::pokemonJumpRecords(save), PokemonJumpRecords{});
    EXPECT_EQ(R::berryPickingRecords(save), BerryPickingRecords{});
    EXPECT_FALSE(R::meetsRecordHolderStar(save));
    EXPECT_TRUE(R::contestWinnerRecords(save).empty());
    EXPECT_EQ(R::collectedRibbonCount(save), 0);

    const auto tower = R::trainerTowerRecords(save);
    if (variant == GameVariant::fireRedLeafGreen) {
      // Modes never played still have their records.
      ASSERT_EQ(tower.size(), 4u);
      for (std::size_t m = 0; m < 4; ++m) {
        EXPECT_EQ(tower[m], (TrainerTowerModeRecord{static_cast<std::int64_t>(m), 0, 0}));
        EXPECT_FALSE(tower[m].hasRecord());
      }
    } else {
      EXPECT_TRUE(tower.empty());
    }

    if (variant == GameVariant::emerald) {
      EXPECT_EQ(R::frontierStreakSummary(save), FrontierStreakSummary{});
    } else {
      EXPECT_EQ(R::frontierStreakSummary(save), std::nullopt);
    }
  }
}

TEST(Gen3RecordReaders, CoinsAreTheWordWithoutTheKeysLowHalf)
{
  const struct {
    GameVariant variant;
    std::size_t offset;
  } cases[] = {{GameVariant::rubySapphire, 0x494},
               {GameVariant::emerald, 0x494},
               {GameVariant::fireRedLeafGreen, 0x294}};
  for (const auto& c : cases) {
    SCOPED_TRACE(name(c.variant));
    Gen3ImageBuilder b(c.variant);
    block1U16(b, c.offset, static_cast<std::uint16_t>(9999 ^ b.key()));
    EXPECT_EQ(R::gameCornerCoins(load(b)), 9999);
  }
}

TEST(Gen3RecordReaders, LinkRecordsKeepTheirTablePlace)
{
  for (GameVariant variant : allFamilies) {
    SCOPED_TRACE(name(variant));
    Gen3ImageBuilder b = blankImage(variant);
    linkRecord(b, 0, "MAY", 4321, 5, 2, 0);
    // Record 1 stays blank; record 2 has nothing but draws; record 4 only a name.
    linkRecord(b, 2, "", 0, 0, 0, 3);
    linkRecord(b, 4, "ZED", 0, 0, 0, 0);
    const auto records = R::linkBattleRecords(load(b));
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0], (LinkBattleRecordEntry{0, "MAY", 4321, 5, 2, 0}));
    EXPECT_EQ(records[1], (LinkBattleRecordEntry{2, "", 0, 0, 0, 3}));
    EXPECT_EQ(records[2], (LinkBattleRecordEntry{4, "ZED", 0, 0, 0, 0}));
  }
}

// A table the game never wrote is zero bytes, whose names read as spaces: no record at all, not five
// nameless ones.
TEST(Gen3RecordReaders, AnAllZeroLinkTableHasNoRecords)
{
  for (GameVariant variant : allFamilies) {
    SCOPED_TRACE(name(variant));
    Gen3ImageBuilder b(variant);
    EXPECT_TRUE(R::linkBattleRecords(load(b)).empty());
    linkRecord(b, 3, "", 7, 0, 0, 0);
    EXPECT_EQ(R::linkBattleRecords(load(b)).size(), 1u);
  }
}

TEST(Gen3RecordReaders, RubySapphireLinkRecordsComeFromSaveBlock1)
{
  // Ruby and Sapphire keep the table in save block 1; section 0 + 0xA98 lies past what those games save.
  Gen3ImageBuilder b = blankImage(GameVariant::rubySapphire);
  b.section(0, 0xA98, text("JUNK", 8));
  EXPECT_TRUE(R::linkBattleRecords(load(b)).empty());
  linkRecord(b, 1, "BRENDAN", 1, 2, 3, 4);
  EXPECT_EQ(R::linkBattleRecords(load(b)), (std::vector<LinkBattleRecordEntry>{{1, "BRENDAN", 1, 2, 3, 4}}));
}

TEST(Gen3RecordReaders, TrainerTowerTimesAndFloors)
{
  const struct {
    std::uint32_t time;
    std::uint8_t floors;
    std::int64_t expectTime;
    std::int64_t expectFloors;
    bool hasRecord;
  } cases[] = {
      {215999, 8, 0, 8, false},     // the games' "no record" time
      {215998, 9, 215998, 0, true}, // longest real time; more than eight floors is not a count
      {0, 1, 0, 1, false},
      {0xFFFFFFFF, 255, 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.time);
    Gen3ImageBuilder b(GameVariant::fireRedLeafGreen);
    // Mode 2 carries the case; its neighbours stay empty.
    block1U32(b, 0x3D3C + 24, c.time ^ b.key());
    b.block1(0x3D3C + 24 + 4, Bytes{c.floors});
    const auto tower = R::trainerTowerRecords(load(b));
    ASSERT_EQ(tower.size(), 4u);
    EXPECT_EQ(tower[2], (TrainerTowerModeRecord{2, c.expectTime, c.expectFloors}));
    EXPECT_EQ(tower[2].hasRecord(), c.hasRecord);
    EXPECT_EQ(tower[1], (TrainerTowerModeRecord{1, 0, 0}));
  }
}

TEST(Gen3RecordReaders, TrainerTowerTimeReadsAsTheBoardShowsIt)
{
  // Frames at 60 per second; the games show the leftover frames as hundredths, frames × 168 / 100.
  const struct {
    std::int64_t frames, minutes, seconds, hundredths;
  } cases[] = {{215998, 59, 59, 97}, {3723, 1, 2, 5}, {60, 0, 1, 0}, {59, 0, 0, 99}};
  for (const auto& c : cases) {
    const TrainerTowerModeRecord record{0, c.frames, 0};
    EXPECT_EQ(record.minutes(), c.minutes) << c.frames;
    EXPECT_EQ(record.seconds(), c.seconds) << c.frames;
    EXPECT_EQ(record.hundredths(), c.hundredths) << c.frames;
  }
}

TEST(Gen3RecordReaders, BerryCrushSpeedsAndPowder)
{
  for (GameVariant variant : {GameVariant::emerald, GameVariant::fireRedLeafGreen}) {
    for (const auto& [stored, expected] :
         {std::pair<std::uint32_t, std::int64_t>{99999, 99999}, {100000, 0}}) {
      SCOPED_TRACE(name(variant) + " " + std::to_string(stored));
      Gen3ImageBuilder b(variant);
      const std::size_t at = minigames(variant).berryCrush;
      for (std::uint16_t i = 0; i < 4; ++i)
        section0U16(b, at + 2 * i, static_cast<std::uint16_t>(100 + i)); // speeds are not keyed
      section0U32(b, at + 8, stored ^ b.key());
      EXPECT_EQ(R::berryCrushRecords(load(b)), (BerryCrushRecords{{100, 101, 102, 103}, expected}));
    }
  }
}

TEST(Gen3RecordReaders, MinigameFieldsAndRecordHolder)
{
  const struct {
    std::uint32_t jump, picking;
    bool holder;
  } cases[] = {{200, 199, false}, {199, 200, false}, {200, 200, true}, {65536, 1000, true}};
  for (GameVariant variant : {GameVariant::emerald, GameVariant::fireRedLeafGreen}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(name(variant) + " " + std::to_string(c.jump) + "/" + std::to_string(c.picking));
      Gen3ImageBuilder b(variant);
      const MinigamePlaces& at = minigames(variant);
      section0U16(b, at.pokemonJump, 31);
      section0U16(b, at.pokemonJump + 2, 0xEEEE); // not a record
      section0U16(b, at.pokemonJump + 4, 32);
      section0U16(b, at.pokemonJump + 6, 33);
      section0U16(b, at.berryPicking + 4, 41);
      section0U16(b, at.berryPicking + 6, 42);
      setMinigameScores(b, c.jump, c.picking);
      const GBASave save = load(b);
      EXPECT_EQ(R::pokemonJumpRecords(save), (PokemonJumpRecords{31, 32, 33, c.jump}));
      EXPECT_EQ(R::berryPickingRecords(save), (BerryPickingRecords{c.picking, 41, 42}));
      EXPECT_EQ(R::meetsRecordHolderStar(save), c.holder);
    }
  }
}

TEST(Gen3RecordReaders, EmeraldStreaksAndContestWinners)
{
  Gen3ImageBuilder b(GameVariant::emerald);
  section0U16(b, 0x9F0, 56);
  section0U16(b, 0x9F2, 7);
  section0U16(b, 0xAB8, 1234);
  // Winner 0 has no species and is skipped; winner 1 keeps its place.
  b.block1(0x2E90 + 11, text("GHOST", 11));
  Bytes winner(32, 0xFF);
  writeU16LE(winner, 8, 281);
  winner[10] = 3;
  const Bytes nickname = text("KIRLIA", 11);
  std::copy(nickname.begin(), nickname.end(), winner.begin() + 11);
  const Bytes trainer = text("WALLY", 8);
  std::copy(trainer.begin(), trainer.end(), winner.begin() + 22);
  winner[30] = 4;
  b.block1(0x2E90 + 32, winner);
  const GBASave save = load(b);

  EXPECT_EQ(R::frontierStreakSummary(save), (FrontierStreakSummary{56, 7, 1234}));
  EXPECT_EQ(R::contestWinnerRecords(save),
            (std::vector<ContestWinnerRecord>{{1, 281, 3, 4, "KIRLIA", "WALLY"}}));
}

TEST(Gen3RecordReaders, RibbonsOfPartyAndEveryBox)
{
  Bytes partyRecord = ribbonRecord(1);
  partyRecord.resize(100, 0);
  Gen3ImageBuilder b(GameVariant::emerald);
  b.partyCount(1)
      .partyRecord(0, partyRecord)
      .boxRecord(0, 0, ribbonRecord(2))
      .boxRecord(13, 29, ribbonRecord(4));
  b.boxRecord(5, 5, ribbonRecord(0));
  EXPECT_EQ(R::collectedRibbonCount(load(b)), 7);
}

TEST(Gen3RecordReaders, ShortDataGivesEmptyValuesWithoutReadingPastIt)
{
  for (GameVariant variant : allFamilies) {
    SCOPED_TRACE(name(variant));
    const GBASave save = load(filledImage(variant));
    const Bytes full = save.saveBlock1();
    const std::size_t section0 = save.file().sectionOffsets()[0];
    // The filled image gives non-empty values, so every empty value below comes from the cut.
    ASSERT_FALSE(R::linkBattleRecords(save).empty());
    ASSERT_NE(R::gameCornerCoins(save), 0);

    // Each cut ends one byte short of the first record of its source: Emerald's Berry Crush in section 0,
    // FireRed/LeafGreen's coins in save block 1.
    for (std::size_t imageLength : {std::size_t{0}, section0, section0 + 0x1F7}) {
      for (std::size_t block1Length : {std::size_t{0}, std::size_t{0x295}}) {
        SCOPED_TRACE(std::to_string(imageLength) + " " + std::to_string(block1Length));
        // Fresh buffers of exactly the cut length, so that a read past them is caught by the sanitizers.
        const Bytes image(save.raw().begin(), save.raw().begin() + static_cast<std::ptrdiff_t>(imageLength));
        const Bytes block1(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(block1Length));
        const Gen3RecordSource source{variant, save.encryptionKey(), image, section0, block1};
        EXPECT_EQ(R::gameCornerCoins(source), 0);
        EXPECT_TRUE(R::linkBattleRecords(source).empty());
        EXPECT_TRUE(R::trainerTowerRecords(source).empty());
        EXPECT_EQ(R::berryCrushRecords(source), BerryCrushRecords{});
        EXPECT_EQ(R::pokemonJumpRecords(source), PokemonJumpRecords{});
        EXPECT_EQ(R::berryPickingRecords(source), BerryPickingRecords{});
        EXPECT_FALSE(R::meetsRecordHolderStar(source));
        EXPECT_EQ(R::frontierStreakSummary(source), std::nullopt);
        EXPECT_TRUE(R::contestWinnerRecords(source).empty());
      }
    }
  }
}

TEST(Gen3RecordReaders, StreakSummaryNeedsTheBattlePointsInsideTheImage)
{
  const GBASave save = load(filledImage(GameVariant::emerald));
  const std::size_t section0 = save.file().sectionOffsets()[0];
  const Bytes block1 = save.saveBlock1();
  // The Battle Points end at section 0 + 0xABA, past the streaks at 0x9F0.
  for (const auto& [end, present] :
       {std::pair<std::size_t, bool>{0xA00, false}, {0xAB9, false}, {0xABA, true}}) {
    SCOPED_TRACE(end);
    const Bytes image(save.raw().begin(), save.raw().begin() + static_cast<std::ptrdiff_t>(section0 + end));
    const Gen3RecordSource source{GameVariant::emerald, save.encryptionKey(), image, section0, block1};
    EXPECT_EQ(R::frontierStreakSummary(source).has_value(), present);
  }
}
