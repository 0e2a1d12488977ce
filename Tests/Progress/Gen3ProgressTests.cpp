#include <optional>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "Progress/SaveStateTestSupport.h"
#include "QuarnKit/Progress/Gen3Progress.h"

using namespace quarn;
using namespace quarn::test;
namespace P = quarn::Gen3Progress;

namespace {

using Set = std::set<std::int64_t>;

constexpr GameVariant allFamilies[] = {GameVariant::rubySapphire, GameVariant::emerald,
                                       GameVariant::fireRedLeafGreen};

std::string name(GameVariant v)
{
  return std::string(rawValue(v));
}

GBASave load(const Gen3ImageBuilder& builder)
{
  return GBASave(builder.build());
}

} // namespace

TEST(Gen3ProgressFlags, EventFlagsKeepOnlySetCandidatesInRange)
{
  for (GameVariant variant : allFamilies) {
    SCOPED_TRACE(name(variant));
    const ProgressPlaces& at = places(variant);
    Gen3ImageBuilder builder(variant);
    // The last addressable flag lies far past the game's own flag array but still inside save block 1.
    pokeFlags(builder, {at.gameClearedFlag, 0x3FFF, 0});
    const GBASave save = load(builder);

    EXPECT_EQ(P::eventFlags(save, {0x4000, -1, at.gameClearedFlag, at.gameClearedFlag, 1, 0x3FFF, 0}),
              (Set{0, at.gameClearedFlag, 0x3FFF}));
    EXPECT_EQ(P::eventFlags(save, {}), Set{});
    EXPECT_TRUE(P::isGameCleared(save));
    EXPECT_FALSE(P::isGameCleared(load(Gen3ImageBuilder(variant))));
  }
}

TEST(Gen3ProgressFlags, GameClearedFlagIsTheFamilysBit)
{
  // Emerald: bit 4 of 0x1270 + 0x10C; FireRed: bit 4 of 0xEE0 + 0x105; Ruby: bit 4 of 0x1220 + 0x100.
  const struct {
    GameVariant variant;
    std::size_t byte;
  } cases[] = {{GameVariant::emerald, 0x1270 + 0x10C},
               {GameVariant::fireRedLeafGreen, 0xEE0 + 0x105},
               {GameVariant::rubySapphire, 0x1220 + 0x100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(name(c.variant));
    Gen3ImageBuilder only(c.variant);
    only.block1(c.byte, Bytes{0x10});
    EXPECT_TRUE(P::isGameCleared(load(only)));
    Gen3ImageBuilder others(c.variant);
    others.block1(c.byte, Bytes{0xEF});
    EXPECT_FALSE(P::isGameCleared(load(others)));
  }
}

TEST(Gen3ProgressFlags, KnownStoryFlagsAndProgress)
{
  EXPECT_EQ(P::knownStoryFlagIDs(GameVariant::rubySapphire), Set{0x804});
  EXPECT_EQ(P::knownStoryFlagIDs(GameVariant::emerald), Set{0x864});
  EXPECT_EQ(P::knownStoryFlagIDs(GameVariant::fireRedLeafGreen), (Set{0x82C, 0x845, 0x846, 0x849}));

  Gen3ImageBuilder builder(GameVariant::fireRedLeafGreen);
  pokeFlags(builder, {0x846, 0x82C, 0x847});
  EXPECT_EQ(P::storyProgressFlags(load(builder)), (Set{0x82C, 0x846}));
}

TEST(Gen3ProgressVars, StoryVariablesReadInsideTheirRange)
{
  Gen3ImageBuilder builder(GameVariant::emerald);
  pokeU16(builder, 0x139C + 0x46, 0xBEEF); // 0x4023
  pokeU16(builder, 0x139C, 7);             // 0x4000
  pokeU16(builder, 0x139C + 0x1FE, 65535); // 0x40FF
  const GBASave save = load(builder);

  EXPECT_EQ(P::storyVar(save, 0x4023), 0xBEEF);
  EXPECT_EQ(P::storyVar(save, 0x4000), 7);
  EXPECT_EQ(P::storyVar(save, 0x40FF), 65535);
  EXPECT_EQ(P::storyVar(save, 0x3FFF), std::nullopt);
  EXPECT_EQ(P::storyVar(save, 0x4100), std::nullopt);
  EXPECT_EQ(P::storyVar(save, -1), std::nullopt);

  const std::map<std::int64_t, std::int64_t> expected = {{0x4000, 7}, {0x4023, 0xBEEF}, {0x4001, 0}};
  EXPECT_EQ(P::storyVars(save, {0x4023, 0x5000, 0x4000, 0x4023, 0x4001, 0x3FFF}), expected);
  EXPECT_TRUE(P::storyVars(save, {}).empty());
}

TEST(Gen3ProgressVars, StarterChoiceMapsTheFamilysVariable)
{
  const struct {
    GameVariant variant;
    std::uint16_t stored;
    std::optional<std::int64_t> expected;
  } cases[] = {
      {GameVariant::rubySapphire, 0, 0},
      {GameVariant::rubySapphire, 1, 1},
      {GameVariant::emerald, 2, 2},
      {GameVariant::emerald, 3, std::nullopt},
      {GameVariant::fireRedLeafGreen, 0, 0},
      {GameVariant::fireRedLeafGreen, 1, 2},
      {GameVariant::fireRedLeafGreen, 2, 1},
      {GameVariant::fireRedLeafGreen, 3, std::nullopt},
      {GameVariant::fireRedLeafGreen, 0xFFFF, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(name(c.variant) + " stored " + std::to_string(c.stored));
    const ProgressPlaces& at = places(c.variant);
    Gen3ImageBuilder builder(c.variant);
    pokeU16(builder, at.varBlock + 2 * static_cast<std::size_t>(at.starterVar - 0x4000), c.stored);
    EXPECT_EQ(P::starterChoice(load(builder)), c.expected);
    EXPECT_EQ(P::starterParam(c.stored, c.variant), c.expected);
  }
  // FireRed's variable is 0x4031: a value at Emerald's 0x4023 place does not count there.
  Gen3ImageBuilder builder(GameVariant::fireRedLeafGreen);
  pokeU16(builder, 0x1000 + 0x46, 1);
  pokeU16(builder, 0x1000 + 0x62, 2);
  EXPECT_EQ(P::starterChoice(load(builder)), 1);
  EXPECT_EQ(P::starterParam(-1, GameVariant::emerald), std::nullopt);
}

TEST(Gen3ProgressFlags, DefeatedTrainersReadTrainerFlags)
{
  Gen3ImageBuilder builder(GameVariant::emerald);
  // 0x4FF would be "trainer −1"; 0x3FFF is trainer 0x3AFF, the last one addressable.
  pokeFlags(builder, {0x501, 0x4FF, 0x3FFF, 0x500 + 40});
  const GBASave save = load(builder);
  EXPECT_EQ(P::defeatedTrainers(save, {1, 2, -1, 0x3AFF, 0x3B00, 40, 1}), (Set{1, 40, 0x3AFF}));
  EXPECT_EQ(P::defeatedTrainers(save, {}), Set{});
  EXPECT_EQ(P::defeatedTrainers(save, {INT64_MAX, INT64_MIN}), Set{});
}

TEST(Gen3ProgressStats, GameStatisticsRemoveTheSecurityKey)
{
  for (GameVariant variant : allFamilies) {
    SCOPED_TRACE(name(variant));
    const ProgressPlaces& at = places(variant);
    Gen3ImageBuilder builder(variant);
    const std::uint32_t key = builder.key();                    // 0 for Ruby/Sapphire
    pokeU32(builder, at.statBlock + 4 * 10, key ^ 3u);          // Hall of Fame entries
    pokeU32(builder, at.statBlock + 4 * 5, key);                // steps: 0
    pokeU32(builder, at.statBlock + 4 * 0, key ^ 1u);           // saved game: 1
    pokeU32(builder, at.statBlock + 4 * 49, key ^ 0xFFFFFFFFu); // largest value
    const GBASave save = load(builder);

    EXPECT_EQ(P::gameStat(save, P::GameStat::enteredHallOfFame), 3);
    EXPECT_EQ(P::hallOfFameCount(save), 3);
    EXPECT_EQ(P::gameStat(save, P::GameStat::steps), 0);
    EXPECT_EQ(P::gameStat(save, P::GameStat::savedGame), 1);
    EXPECT_EQ(P::gameStat(save, 49), 0xFFFFFFFFll);
    EXPECT_EQ(P::gameStat(save, 64), 0);
    EXPECT_EQ(P::gameStat(save, -1), 0);
  }
  EXPECT_EQ(P::storedGameStatCount(GameVariant::rubySapphire), 50);
  EXPECT_EQ(P::storedGameStatCount(GameVariant::emerald), 64);
  EXPECT_EQ(P::storedGameStatCount(GameVariant::fireRedLeafGreen), 64);
}

TEST(Gen3ProgressStats, CountsAreBoundedAndNeverWrittenWordsCountZero)
{
  struct Case {
    const char* what;
    bool writeRaw;       // poke the raw word instead of the keyed value
    std::uint32_t value; // keyed value, or the raw word
    std::int64_t count;
  };
  const Case cases[] = {
      {"written count", false, 2, 2},
      {"game's ceiling", false, 0xFFFFFF, 0xFFFFFF},
      {"past the ceiling", false, 0x1000000, 0},
      {"largest word", false, 0xFFFFFFFF, 0},
      {"never written", true, 0, 0},
  };
  for (GameVariant variant : allFamilies) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(name(variant)) + ": " + c.what);
      Gen3ImageBuilder builder(variant);
      pokeU32(builder, places(variant).statBlock + 4 * 10, c.writeRaw ? c.value : builder.key() ^ c.value);
      const GBASave save = load(builder);
      EXPECT_EQ(P::hallOfFameCount(save), c.count);
      EXPECT_EQ(P::boundedGameStat(save, P::GameStat::enteredHallOfFame), c.count);
    }
  }
}

TEST(Gen3ProgressStats, RubySapphireStopsAtFiftyStatistics)
{
  // What follows Ruby/Sapphire's 50 statistics is berry-tree data, not statistics.
  Gen3ImageBuilder rs(GameVariant::rubySapphire);
  pokeU32(rs, 0x1540 + 4 * 50, 1234);
  pokeU32(rs, 0x1540 + 4 * 63, 99);
  const GBASave rubySave = load(rs);
  EXPECT_EQ(P::gameStat(rubySave, 50), 0);
  EXPECT_EQ(P::gameStat(rubySave, 63), 0);

  Gen3ImageBuilder emerald(GameVariant::emerald);
  pokeU32(emerald, 0x159C + 4 * 63, emerald.key() ^ 99u);
  EXPECT_EQ(P::gameStat(load(emerald), 63), 99);
}

TEST(Gen3ProgressBag, ItemSetsSkipEmptySlots)
{
  for (GameVariant variant : allFamilies) {
    SCOPED_TRACE(name(variant));
    Gen3ImageBuilder builder(variant);
    builder.bagSlot(0, 0, 13, 5).bagSlot(0, 3, 17, 1); // items, a gap before 17
    builder.bagSlot(1, 1, 259, 1);                     // key items
    builder.bagSlot(2, 0, 4, 10);                      // Poké Balls
    builder.bagSlot(3, 0, 289, 1)
        .bagSlot(3, 2, 340, 1)
        .bagSlot(3, 5, 346, 1)
        .bagSlot(3, 6, 338, 1)
        .bagSlot(3, 7, 347, 1);    // TM, HM02, HM08, TM50, non-HM
    builder.bagSlot(4, 0, 133, 3); // berries
    const GBASave save = load(builder);

    EXPECT_EQ(P::ownedHMs(save), (Set{2, 8}));
    EXPECT_EQ(P::keyItems(save), Set{259});
    EXPECT_EQ(P::ownedItems(save), (Set{4, 13, 17, 133, 259, 289, 338, 340, 346, 347}));
  }
}

TEST(Gen3ProgressBag, HMsCountOnlyInTheTMPocket)
{
  Gen3ImageBuilder builder(GameVariant::fireRedLeafGreen);
  builder.bagSlot(0, 0, 341, 1).bagSlot(1, 0, 342, 1);
  const GBASave save = load(builder);
  EXPECT_EQ(P::ownedHMs(save), Set{});
  EXPECT_EQ(P::ownedItems(save), (Set{341, 342}));
}

TEST(Gen3ProgressPokedex, SpeciesBitsOfSectionZero)
{
  for (GameVariant variant : allFamilies) {
    SCOPED_TRACE(name(variant));
    Gen3ImageBuilder builder(variant);
    builder.scrambled(); // section 0 is not at the start of its slot
    builder.section(0, 0x5C, Bytes{0x01});
    builder.section(0, 0x5C + 48, Bytes{0x02 | 0x04 | 0x80}); // 386, then bits past the last species
    builder.section(0, 0x28, Bytes{0x00, 0x80});              // caught: 16
    builder.section(0, 0x28 + 48, Bytes{0xFC});               // all past 386
    const GBASave save = load(builder);
    EXPECT_EQ(P::seenSpecies(save), (Set{1, 386}));
    EXPECT_EQ(P::caughtSpecies(save), Set{16});
  }
}

TEST(Gen3ProgressMap, MapBytesAreSigned)
{
  const struct {
    std::uint8_t group, num;
    std::optional<P::MapPosition> expected;
  } cases[] = {
      {0x00, 0x09, P::MapPosition{0, 9}},    {0xFF, 0x00, P::MapPosition{-1, 0}},
      {0x00, 0xFF, P::MapPosition{0, -1}},   {0x80, 0xFE, P::MapPosition{-128, -2}},
      {0x7F, 0x10, P::MapPosition{127, 16}}, {0xFF, 0xFF, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.group) + "," + std::to_string(c.num));
    Gen3ImageBuilder builder(GameVariant::emerald);
    builder.block1(4, Bytes{c.group, c.num});
    EXPECT_EQ(P::currentMap(load(builder)), c.expected);
  }
}

TEST(Gen3ProgressShiny, CountsPartyAndEveryBox)
{
  // PID 0x12345678 with trainer ID 0x5678 and secret ID 0x1234 XORs to 0; PID 7 with trainer word 0 gives 7.
  const std::uint32_t pid = 0x12345678;
  const std::uint32_t shinyTrainer = 0x12345678;
  Gen3ImageBuilder builder(GameVariant::emerald);
  withParty(builder, {gen3Record(25, true, pid, shinyTrainer), gen3Record(25, true, pid, 0x00080000)});
  builder.boxRecord(13, 29, gen3Record(25, false, pid, shinyTrainer).raw());
  builder.boxRecord(0, 0, gen3Record(25, false, 0x00000007, 0).raw());    // XOR 7: shiny
  builder.boxRecord(0, 1, gen3Record(25, false, 0x00000008, 0).raw());    // XOR 8: not shiny
  builder.boxRecord(5, 5, gen3Record(0, false, pid, shinyTrainer).raw()); // empty slot
  const GBASave save = load(builder);
  EXPECT_EQ(P::shinyCount(save), 3);
  EXPECT_EQ(P::shinyCount(load(Gen3ImageBuilder(GameVariant::fireRedLeafGreen))), 0);
}
