#include <bit>

#include <gtest/gtest.h>

#include "OstrelTolv/Services/WalkthroughMilestones.h"
#include "QuarnKit/Gen1/Gen1Save.h"
#include "QuarnKit/Gen2/Gen2Save.h"
#include "QuarnKit/Gen3/GBASave.h"
#include "QuarnKit/Gen4/Gen4Save.h"
#include "QuarnKit/Gen5/Gen5Save.h"
#include "Support/Gen1ImageBuilder.h"
#include "Support/Gen2ImageBuilder.h"
#include "Support/Gen3ImageBuilder.h"
#include "Support/Gen45RecordBuilder.h"
#include "Support/Gen4ImageBuilder.h"
#include "Support/Gen5ImageBuilder.h"

namespace {

using ostrel::WalkthroughMilestones;
using quarn::GameVersion;

quarn::SaveState stateWith(std::int64_t badges, bool postgame)
{
  quarn::SaveState state;
  state.badges = badges;
  state.badgeCount = std::popcount(static_cast<std::uint64_t>(badges));
  state.postgameComplete = postgame;
  state.caughtSpecies = {1, 151, 152, 300};
  state.seenSpecies = {1, 2, 151, 152, 300, 400};
  state.ownedSpecies = {1, 300};
  state.money = 1234;
  return state;
}

TEST(WalkthroughMilestones, CommonFieldsComeFromTheState)
{
  const quarn::GBASave save(quarn::test::Gen3ImageBuilder(quarn::GameVariant::emerald).build());
  const auto m = WalkthroughMilestones::build(save, stateWith(0, true), GameVersion::emerald);
  EXPECT_EQ(m.kantoCaught, 2);
  EXPECT_EQ(m.kantoSeen, 3);
  EXPECT_EQ(m.nationalCaught, 4);
  EXPECT_EQ(m.nationalSeen, 6);
  EXPECT_EQ(m.uniqueOwned, 2);
  EXPECT_EQ(m.money, 1234);
  EXPECT_TRUE(m.leagueCleared);
  EXPECT_EQ(m.badges.size(), 8u);
  EXPECT_FALSE(m.sevii);
}

TEST(WalkthroughMilestones, HallOfFameCountOfAnUnwrittenTableIsZero)
{
  // The builder writes no statistics: the untouched words must not read as a count.
  quarn::test::Gen3ImageBuilder builder(quarn::GameVariant::emerald);
  builder.trainerIDs(31337, 4242).money(12840);
  const quarn::GBASave fresh(builder.build());
  EXPECT_EQ(WalkthroughMilestones::build(fresh, stateWith(0, false), GameVersion::emerald).hallOfFameCount,
            0);
}

TEST(WalkthroughMilestones, SeviiOnlyForFireRedAndLeafGreen)
{
  const quarn::GBASave save(quarn::test::Gen3ImageBuilder(quarn::GameVariant::fireRedLeafGreen).build());
  auto state = stateWith(0, false);
  state.storyFlags = {WalkthroughMilestones::isles4567Flag};
  const auto fireRed = WalkthroughMilestones::build(save, state, GameVersion::fireRed);
  ASSERT_TRUE(fireRed.sevii);
  EXPECT_EQ(*fireRed.sevii, (WalkthroughMilestones::Sevii{false, true, false}));
  EXPECT_TRUE(WalkthroughMilestones::build(save, state, GameVersion::leafGreen).sevii);
  EXPECT_FALSE(WalkthroughMilestones::build(save, state, GameVersion::emerald).sevii);
}

TEST(WalkthroughMilestones, OneRowPerGeneration)
{
  const quarn::Gen1Save red(quarn::test::Gen1ImageBuilder().playTime(3, 25, 0, false).build());
  const auto gen1 = WalkthroughMilestones::build(red, stateWith(0b101, false), GameVersion::red);
  EXPECT_EQ(gen1.badges, (std::vector<bool>{true, false, true, false, false, false, false, false}));
  EXPECT_EQ(gen1.playHours, 3);
  EXPECT_EQ(gen1.playMinutes, 25);
  EXPECT_EQ(gen1.shinyCount, 0);
  EXPECT_EQ(gen1.hallOfFameCount, 0);

  // Rule A: Defense, Speed and Special 10 and Attack bit 1 set (3 and 7 count, 4 does not).
  quarn::test::Gen2Mon shiny;
  shiny.dvAttackDefense = 0x3A;
  shiny.dvSpeedSpecial = 0xAA;
  quarn::test::Gen2Mon plain = shiny;
  plain.dvAttackDefense = 0x4A;
  quarn::test::Gen2Mon boxedShiny = shiny;
  boxedShiny.dvAttackDefense = 0x7A;
  const quarn::Gen2Save gold(quarn::test::Gen2ImageBuilder(quarn::Gen2SaveFile::Family::goldSilver)
                                 .party({shiny, plain})
                                 .box(0, {plain, boxedShiny})
                                 .build());
  const auto gen2 = WalkthroughMilestones::build(gold, stateWith(0x0101, false), GameVersion::gold);
  EXPECT_EQ(gen2.badges.size(), 16u);
  EXPECT_TRUE(gen2.badges[0]);
  EXPECT_TRUE(gen2.badges[8]);
  EXPECT_EQ(gen2.shinyCount, 2);
  EXPECT_EQ(gen2.partyCount, 2);
  EXPECT_FALSE(gen2.leagueCleared);

  using Gen4Layout = quarn::Gen4SaveFile::Layout;
  const quarn::Gen4Save diamond(quarn::test::Gen4ImageBuilder(Gen4Layout::diamondPearl).build());
  const quarn::Gen4Save heartGold(quarn::test::Gen4ImageBuilder(Gen4Layout::heartGoldSoulSilver).build());
  EXPECT_EQ(WalkthroughMilestones::build(diamond, stateWith(0, true), GameVersion::diamond).badges.size(),
            8u);
  const auto hgss = WalkthroughMilestones::build(heartGold, stateWith(0x8000, true), GameVersion::heartGold);
  EXPECT_EQ(hgss.badges.size(), 16u);
  EXPECT_TRUE(hgss.badges[15]);
  EXPECT_TRUE(hgss.leagueCleared);
  EXPECT_EQ(hgss.shinyCount, 0);

  const quarn::Gen5Save black(quarn::test::Gen5ImageBuilder(quarn::Gen5SaveFile::Layout::blackWhite).build());
  const auto gen5 = WalkthroughMilestones::build(black, stateWith(1, true), GameVersion::black);
  EXPECT_FALSE(gen5.leagueCleared);
  EXPECT_EQ(gen5.badges.size(), 8u);
  EXPECT_EQ(gen5.kantoCaught, 2);
}

} // namespace

namespace {

TEST(WalkthroughMilestones, KantoCountsTakeTheFirst151NationalNumbersInEveryGeneration)
{
  // 1 and 151 count, 152 and above never do, whatever the game's own region.
  const quarn::GBASave emerald(quarn::test::Gen3ImageBuilder(quarn::GameVariant::emerald).build());
  const quarn::Gen5Save black(quarn::test::Gen5ImageBuilder(quarn::Gen5SaveFile::Layout::blackWhite).build());
  const auto hoenn = WalkthroughMilestones::build(emerald, stateWith(0, false), GameVersion::emerald);
  const auto unova = WalkthroughMilestones::build(black, stateWith(0, false), GameVersion::black);
  for (const auto& m : {hoenn, unova}) {
    EXPECT_EQ(m.kantoCaught, 2); // 1 and 151
    EXPECT_EQ(m.kantoSeen, 3);   // 1, 2 and 151
    EXPECT_EQ(m.nationalCaught, 4);
  }
}

} // namespace

namespace {

// Rule B: personality XOR OT ID, folded to 16 bits, below 8.
quarn::Pk4 pk4WithShinyValue(std::uint32_t k)
{
  const std::uint32_t otID = 1000u | (2000u << 16);
  quarn::test::Gen45RecordBuilder b;
  b.pid((1000u ^ 2000u ^ k) << 16)
      .u16(quarn::test::Gen45RecordBuilder::growth, 0, 1)
      .u32(quarn::test::Gen45RecordBuilder::growth, 4, otID);
  return quarn::Pk4(b.encrypted(), false);
}

TEST(WalkthroughMilestones, GenerationFourCountsShiniesInTheBoxes)
{
  quarn::Gen4Save save(quarn::test::Gen4ImageBuilder(quarn::Gen4SaveFile::Layout::platinum).build());
  save.setBoxPokemon(pk4WithShinyValue(7), 0, 0);
  save.setBoxPokemon(pk4WithShinyValue(8), 0, 1);
  save.setBoxPokemon(pk4WithShinyValue(0), 5, 3);
  const auto m = WalkthroughMilestones::build(save, stateWith(0, false), GameVersion::platinum);
  EXPECT_EQ(m.shinyCount, 2);
  EXPECT_EQ(m.storedCount, 3);
}

} // namespace
