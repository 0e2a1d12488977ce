#include <cstdint>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include <gtest/gtest.h>

#include "QuarnKit/Gen2/Gen2Save.h"
#include "QuarnKit/Progress/SaveState.h"
#include "QuarnKit/Records/GameStatCatalog.h"
#include "QuarnKit/Records/TrainerRecords.h"
#include "Records/RecordsTestSupport.h"
#include "Support/Gen2ImageBuilder.h"

using namespace quarn;
using namespace quarn::test;
using namespace quarn::test::records;

namespace {

using Achievement = TrainerRecords::Achievement;

// Save block 1 offset of the statistics table per family.
std::size_t statBase(GameVariant variant)
{
  switch (variant) {
  case GameVariant::rubySapphire:
    return 0x1540;
  case GameVariant::emerald:
    return 0x159C;
  case GameVariant::fireRedLeafGreen:
    return 0x1200;
  }
  return 0;
}

// Stores statistic `id` with the value given (XOR the builder's key).
void stat(Gen3ImageBuilder& b, std::int64_t id, std::uint32_t value)
{
  block1U32(b, statBase(b.variant()) + 4 * static_cast<std::size_t>(id), value ^ b.key());
}

// An image whose 64 statistics are all stored as 0, that is as the key itself, the way the games start them.
Gen3ImageBuilder statsImage(GameVariant variant)
{
  Gen3ImageBuilder b(variant);
  for (std::int64_t id = 0; id < 64; ++id)
    stat(b, id, 0);
  return b;
}

void flags(Gen3ImageBuilder& b, std::initializer_list<std::int64_t> numbers)
{
  const std::size_t base = 0x1270; // Emerald's flag array
  std::map<std::size_t, std::uint8_t> bytes;
  for (std::int64_t flag : numbers)
    bytes[base + static_cast<std::size_t>(flag / 8)] |= static_cast<std::uint8_t>(1u << (flag % 8));
  for (const auto& [offset, value] : bytes)
    b.block1(offset, Bytes{value});
}

SaveState stateFor(GameVersion version, std::set<std::int64_t> caught = {})
{
  SaveState state;
  state.version = version;
  state.caughtSpecies = std::move(caught);
  return state;
}

std::set<std::int64_t> range(std::int64_t first, std::int64_t last, std::set<std::int64_t> except = {})
{
  std::set<std::int64_t> numbers;
  for (std::int64_t n = first; n <= last; ++n)
    if (!except.contains(n))
      numbers.insert(n);
  return numbers;
}

std::vector<std::string> labels(const std::vector<TrainerRecords::StatValue>& stats)
{
  std::vector<std::string> out;
  for (const auto& s : stats)
    out.push_back(s.info.label + "=" + std::to_string(s.value));
  return out;
}

const Achievement* find(const TrainerRecords& records, std::string_view key)
{
  for (const Achievement& a : records.achievements)
    if (a.key == key)
      return &a;
  return nullptr;
}

std::string englishGrouping(std::int64_t value)
{
  return groupedDecimal(value, ",");
}

} // namespace

TEST(GameStatCatalog, ListsPerVersion)
{
  const auto& emerald = GameStatCatalog::entries(GameVersion::emerald);
  ASSERT_EQ(emerald.size(), 26u);
  EXPECT_EQ(emerald.front().label, "League Champion");
  EXPECT_EQ(emerald.back().label, "Secret Base moves");
  for (GameVersion version :
       {GameVersion::ruby, GameVersion::fireRed, GameVersion::leafGreen, GameVersion::crystal}) {
    const auto& kanto = GameStatCatalog::entries(version);
    ASSERT_EQ(kanto.size(), 22u);
    EXPECT_EQ(kanto[20].label, "Pokémon fished up");
    EXPECT_EQ(kanto[21].label, "Berry Crush points");
  }
  EXPECT_EQ(GameStatCatalog::info(12, GameVersion::emerald)->label, "Fishing encounters");
  EXPECT_EQ(GameStatCatalog::info(12, GameVersion::leafGreen)->label, "Pokémon fished up");
  EXPECT_EQ(GameStatCatalog::info(12, GameVersion::sapphire)->label, "Pokémon fished up");
  EXPECT_EQ(GameStatCatalog::info(99, GameVersion::emerald), std::nullopt);
  EXPECT_EQ(GameStatCatalog::info(26, GameVersion::ruby),
            (GameStatInfo{26, "Splash used", "Used Splash %@ times", true}));
}

TEST(GameStatCatalog, PhraseReplacesThePlaceholderLiterally)
{
  const GameStatInfo steps = *GameStatCatalog::info(5, GameVersion::emerald);
  EXPECT_EQ(steps.phrase(1234, englishGrouping), "Walked 1,234 steps");
  EXPECT_EQ(steps.phrase(0, englishGrouping), "Walked 0 steps");
  // printf-style directives in a verb are text, never formatted.
  const GameStatInfo odd{1, "x", "%@ of %@ at 100%d %s%n", false};
  EXPECT_EQ(odd.phrase(1000000, englishGrouping), "1,000,000 of 1,000,000 at 100%d %s%n");
  EXPECT_EQ((GameStatInfo{1, "x", "No value here", false}).phrase(5, englishGrouping), "No value here");
  EXPECT_EQ(steps.phrase(1234, [](std::int64_t v) { return groupedDecimal(v, "."); }), "Walked 1.234 steps");
}

TEST(GameStatCatalog, GroupedDecimal)
{
  const struct {
    std::int64_t value;
    const char* text;
  } cases[] = {{0, "0"},
               {999, "999"},
               {1000, "1,000"},
               {123456, "123,456"},
               {1234567, "1,234,567"},
               {-1234, "-1,234"},
               {INT64_MIN, "-9,223,372,036,854,775,808"}};
  for (const auto& c : cases)
    EXPECT_EQ(groupedDecimal(c.value, ","), c.text);
}

TEST(TrainerRecordsAchievement, TierMaths)
{
  const struct {
    std::int64_t value;
    std::int64_t tier;
    std::optional<std::int64_t> next;
    bool complete;
  } cases[] = {{49, 1, 50, false}, {150, 3, std::nullopt, true}, {0, 0, 10, false}, {10, 1, 50, false}};
  for (const auto& c : cases) {
    const Achievement a{"k", "t", "u", c.value, {10, 50, 150}};
    EXPECT_EQ(a.earnedTier(), c.tier) << c.value;
    EXPECT_EQ(a.nextThreshold(), c.next) << c.value;
    EXPECT_EQ(a.isComplete(), c.complete) << c.value;
    EXPECT_EQ(a.tierCount(), 3);
  }
  const Achievement none{"k", "t", "u", 5, {}};
  EXPECT_EQ(none.earnedTier(), 0);
  EXPECT_EQ(none.nextThreshold(), std::nullopt);
  EXPECT_FALSE(none.isComplete());
}

TEST(TrainerRecordsBuild, StatisticsSkipZeroWordsButTheChampionCount)
{
  Gen3ImageBuilder b = statsImage(GameVariant::emerald);
  stat(b, 5, 1234);
  stat(b, 12, 7);
  stat(b, 20, 2); // Secret Base moves, last in Emerald's list
  // Every other statistic, 10 included, is stored equal to the key: value 0.
  const TrainerRecords records =
      TrainerRecords::build(load(b), stateFor(GameVersion::emerald), GameVersion::emerald);
  EXPECT_EQ(labels(records.stats), (std::vector<std::string>{"League Champion=0", "Steps taken=1234",
                                                             "Fishing encounters=7", "Secret Base moves=2"}));
  EXPECT_EQ(records.stats[1].info.verb, "Walked %@ steps");
}

TEST(TrainerRecordsBuild, StatisticsTableByFamilyCatalogueByVersion)
{
  const struct {
    GameVariant variant;
    GameVersion version;
    std::vector<std::string> expected;
  } cases[] = {
      {GameVariant::fireRedLeafGreen,
       GameVersion::fireRed,
       {"League Champion=3", "Steps taken=1234", "Pokémon fished up=7", "Berry Crush points=51"}},
      // Ruby/Sapphire keep fifty statistics; the word where a 52nd would be belongs to other data.
      {GameVariant::rubySapphire,
       GameVersion::ruby,
       {"League Champion=3", "Steps taken=1234", "Pokémon fished up=7"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(name(c.variant));
    Gen3ImageBuilder b = statsImage(c.variant);
    stat(b, 10, 3);
    stat(b, 5, 1234);
    stat(b, 12, 7);
    stat(b, 51, 51);
    stat(b, 36, 0); // stored as the key itself
    const TrainerRecords records = TrainerRecords::build(load(b), stateFor(c.version), c.version);
    EXPECT_EQ(labels(records.stats), c.expected);
    EXPECT_EQ(records.version, c.version);
    EXPECT_TRUE(records.frontierSymbols.empty());
    EXPECT_EQ(records.achievements.size(), 14u);
  }
}

TEST(TrainerRecordsBuild, FrontierSymbolsAndStar)
{
  Gen3ImageBuilder b(GameVariant::emerald);
  flags(b, {2244, 2245, 2257});
  const TrainerRecords records =
      TrainerRecords::build(load(b), stateFor(GameVersion::emerald), GameVersion::emerald);
  ASSERT_EQ(records.frontierSymbols.size(), 7u);
  EXPECT_EQ(records.frontierSymbols[0],
            (TrainerRecords::FrontierSymbol{"Battle Tower", "Ability", true, true}));
  EXPECT_EQ(records.frontierSymbols[6],
            (TrainerRecords::FrontierSymbol{"Battle Pyramid", "Brave", false, true}));
  EXPECT_TRUE(records.frontierSymbols[6].earned());
  EXPECT_FALSE(records.frontierSymbols[3].earned());
  ASSERT_EQ(records.stars.size(), 4u);
  EXPECT_EQ(records.stars[3].criterion, "Earn all 14 Battle Frontier symbols (3/14)");
  EXPECT_FALSE(records.stars[3].earned);
  ASSERT_EQ(records.achievements.size(), 15u);
  EXPECT_EQ(records.achievements.back().key, "frontier");
  EXPECT_EQ(records.achievements.back().value, 3);

  Gen3ImageBuilder all(GameVariant::emerald);
  flags(all, {2244, 2245, 2246, 2247, 2248, 2249, 2250, 2251, 2252, 2253, 2254, 2255, 2256, 2257, 2258});
  const TrainerRecords full =
      TrainerRecords::build(load(all), stateFor(GameVersion::emerald), GameVersion::emerald);
  EXPECT_TRUE(full.stars[3].earned);
  EXPECT_EQ(full.stars[3].criterion, "Earn all 14 Battle Frontier symbols (14/14)");
  EXPECT_EQ(full.achievements.back().earnedTier(), 2);
  EXPECT_TRUE(full.achievements.back().isComplete());
}

TEST(TrainerRecordsBuild, StarsPerFamily)
{
  struct StarView {
    std::string title;
    bool earned;
    bool determinable;
  };
  const std::set<std::int64_t> national = range(1, 386, {151, 249, 250, 251, 385, 386});
  const struct {
    const char* label;
    GameVariant variant;
    GameVersion version;
    std::set<std::int64_t> caught;
    std::uint32_t jump, picking, champion;
    std::vector<StarView> stars;
  } cases[] = {
      {"emerald champion",
       GameVariant::emerald,
       GameVersion::emerald,
       range(1, 386),
       200,
       200,
       1,
       {{"Champion", true, true},
        {"Hoenn Dex", false, false},
        {"Contest Master", false, false},
        {"Frontier Brain", false, true}}},
      {"fireRed all met",
       GameVariant::fireRedLeafGreen,
       GameVersion::fireRed,
       national,
       200,
       200,
       2,
       {{"Champion", true, true},
        {"Kanto Dex", true, true},
        {"National Dex", true, true},
        {"Record Holder", true, true}}},
      {"leafGreen one short",
       GameVariant::fireRedLeafGreen,
       GameVersion::leafGreen,
       range(1, 386, {150, 300}),
       200,
       199,
       0,
       {{"Champion", false, true},
        {"Kanto Dex", false, true},
        {"National Dex", false, true},
        {"Record Holder", false, true}}},
      {"kanto only",
       GameVariant::fireRedLeafGreen,
       GameVersion::fireRed,
       range(1, 150),
       0,
       0,
       0,
       {{"Champion", false, true},
        {"Kanto Dex", true, true},
        {"National Dex", false, true},
        {"Record Holder", false, true}}},
      {"ruby",
       GameVariant::rubySapphire,
       GameVersion::ruby,
       national,
       0,
       0,
       1,
       // Ruby and Sapphire's card has its own goals, none of them Kanto's or the minigames'.
       {{"Champion", true, true},
        {"Hoenn Dex", false, false},
        {"Tower Streak", false, false},
        {"Contest Master", false, false}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Gen3ImageBuilder b = statsImage(c.variant);
    stat(b, 10, c.champion);
    if (c.variant != GameVariant::rubySapphire) {
      const std::size_t jump = c.variant == GameVariant::emerald ? 0x1FC : 0xB00;
      section0U32(b, jump + 12, c.jump);
      section0U32(b, jump + 16, c.picking); // Dodrio Berry-Picking follows Pokémon Jump
    }
    const TrainerRecords records = TrainerRecords::build(load(b), stateFor(c.version, c.caught), c.version);
    ASSERT_EQ(records.stars.size(), 4u);
    std::int64_t earned = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      SCOPED_TRACE(c.stars[i].title);
      EXPECT_EQ(records.stars[i].index, static_cast<std::int64_t>(i + 1));
      EXPECT_EQ(records.stars[i].title, c.stars[i].title);
      EXPECT_EQ(records.stars[i].earned, c.stars[i].earned);
      EXPECT_EQ(records.stars[i].determinable, c.stars[i].determinable);
      earned += c.stars[i].earned ? 1 : 0;
    }
    EXPECT_EQ(records.starsEarned(), earned);
    EXPECT_EQ(records.starsMax(), 4);
  }
  // Each card states its own goals: Sapphire's are Ruby's.
  const TrainerRecords sapphire =
      TrainerRecords::build(load(Gen3ImageBuilder(GameVariant::rubySapphire)),
                            stateFor(GameVersion::sapphire), GameVersion::sapphire);
  EXPECT_EQ(sapphire.stars[2].criterion, "Win 50 battles in a row at the Battle Tower");
  EXPECT_EQ(sapphire.stars[3].criterion, "Hang all five Master Rank paintings in the Lilycove Museum");
}

TEST(TrainerRecordsBuild, AchievementValues)
{
  Gen3ImageBuilder b = statsImage(GameVariant::fireRedLeafGreen);
  const struct {
    std::int64_t id;
    std::uint32_t value;
  } stats[] = {{10, 2}, {5, 123456}, {11, 300}, {12, 25}, {13, 9}, {14, 151}, {7, 1000}, {21, 4}, {26, 10}};
  for (const auto& s : stats)
    stat(b, s.id, s.value);
  SaveState state = stateFor(GameVersion::fireRed, range(1, 60));
  state.money = 999998;
  state.badgeCount = 8;
  const TrainerRecords records = TrainerRecords::build(load(b), state, GameVersion::fireRed);
  const struct {
    const char* key;
    std::int64_t value;
    std::int64_t tier;
  } expected[] = {{"league", 2, 1},  {"walker", 123456, 2}, {"catcher", 300, 2}, {"pokedex", 60, 1},
                  {"angler", 25, 1}, {"breeder", 9, 0},     {"evolver", 151, 3}, {"battler", 1000, 2},
                  {"trader", 4, 0},  {"tycoon", 999998, 2}, {"badges", 8, 3},    {"shiny", 0, 0},
                  {"ribbons", 0, 0}, {"splash", 10, 1}};
  ASSERT_EQ(records.achievements.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(expected[i].key);
    EXPECT_EQ(records.achievements[i].key, expected[i].key);
    EXPECT_EQ(records.achievements[i].value, expected[i].value);
    EXPECT_EQ(records.achievements[i].earnedTier(), expected[i].tier);
  }
  EXPECT_EQ(find(records, "tycoon")->nextThreshold(), 999999);
  EXPECT_EQ(find(records, "tycoon")->unit, "₽");
  EXPECT_EQ(find(records, "frontier"), nullptr);
}

TEST(TrainerRecordsGen2, AchievementsPerFamily)
{
  using Family = Gen2SaveFile::Family;
  for (Family family : {Family::crystal, Family::goldSilver}) {
    SCOPED_TRACE(family == Family::crystal ? "crystal" : "gold");
    Gen2ImageBuilder b(family);
    b.badges(0xFF, 0x05).money(123456).playTime(51, 2, 3, 4);
    b.dexOwned({1, 2, 3}).dexSeen({1, 2, 3, 4, 251});
    b.party({Gen2Mon{}, Gen2Mon{}});
    b.box(0, {Gen2Mon{}, Gen2Mon{}, Gen2Mon{}});
    b.box(5, {Gen2Mon{}});
    const auto achievements = TrainerRecords::gen2Achievements(Gen2Save(b.build()));
    const std::vector<std::pair<std::string, std::int64_t>> expected = {
        {"badges", 10}, {"pokedex", 3}, {"seer", 5}, {"tycoon", 123456}, {"collector", 6}, {"clock", 51}};
    ASSERT_EQ(achievements.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(achievements[i].key, expected[i].first);
      EXPECT_EQ(achievements[i].value, expected[i].second) << expected[i].first;
    }
    EXPECT_EQ(achievements[0].tiers, (std::vector<std::int64_t>{1, 4, 8, 16}));
    EXPECT_EQ(achievements[5].earnedTier(), 2);
  }
  // A party count byte above six counts six.
  Gen2ImageBuilder crystal(Family::crystal);
  crystal.party({Gen2Mon{}}).partyCountByte(7);
  EXPECT_EQ(TrainerRecords::gen2Achievements(Gen2Save(crystal.build()))[4].value, 6);
}

TEST(TrainerRecordsValues, HashAsTheyCompare)
{
  const Achievement a{"k", "t", "u", 5, {1, 2}};
  Achievement b = a;
  std::unordered_set<Achievement> set = {a, b};
  EXPECT_EQ(set.size(), 1u);
  b.tiers.push_back(3);
  set.insert(b);
  EXPECT_EQ(set.size(), 2u);
  const std::unordered_set<GameStatInfo> infos(GameStatCatalog::entries(GameVersion::emerald).begin(),
                                               GameStatCatalog::entries(GameVersion::emerald).end());
  EXPECT_EQ(infos.size(), 26u);
}
