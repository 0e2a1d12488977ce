#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Progress/SaveStateTestSupport.h"
#include "QuarnKit/Gen1/Gen1Save.h"
#include "QuarnKit/Gen2/Gen2Save.h"
#include "QuarnKit/Gen4/Gen4Save.h"
#include "QuarnKit/Gen5/Gen5Save.h"
#include "QuarnKit/Progress/SaveState.h"
#include "Support/FakeDozoduzStore.h"
#include "Support/Gen1ImageBuilder.h"
#include "Support/Gen2ImageBuilder.h"
#include "Support/Gen4ImageBuilder.h"
#include "Support/Gen5ImageBuilder.h"
#include "Support/SpeciesRecords.h"

using namespace quarn;
using namespace quarn::test;

namespace {

using Set = std::set<std::int64_t>;
using Counts = std::map<std::int64_t, std::int64_t>;

// The facts only a Generation III save records are all empty.
void expectNoGen3StoryFacts(const SaveState& state)
{
  EXPECT_TRUE(state.storyFlags.empty());
  EXPECT_TRUE(state.knownStoryFlags.empty());
  EXPECT_TRUE(state.storyVars.empty());
  EXPECT_TRUE(state.gameStats.empty());
  EXPECT_TRUE(state.defeatedTrainers.empty());
  EXPECT_EQ(state.starterChoice, std::nullopt);
  EXPECT_FALSE(state.supplies(SaveFact::storyFlags));
  EXPECT_FALSE(state.supplies(SaveFact::starter));
  EXPECT_FALSE(state.supplies(SaveFact::storyVars));
  EXPECT_FALSE(state.supplies(SaveFact::gameStats));
  EXPECT_FALSE(state.supplies(SaveFact::defeatedTrainers));
}

// Generations I, II and V: no bag, no postgame, ownership not vouched for.
void expectCartridgeBasicsOnly(const SaveState& state)
{
  expectNoGen3StoryFacts(state);
  EXPECT_TRUE(state.hms.empty());
  EXPECT_TRUE(state.keyItems.empty());
  EXPECT_TRUE(state.bagItems.empty());
  EXPECT_FALSE(state.postgameComplete);
  EXPECT_EQ(state.supplied,
            (SaveFacts{SaveFact::badges, SaveFact::nationalDex, SaveFact::pokedex, SaveFact::money}));
}

void expectCountsMatchOwned(const SaveState& state)
{
  Set keys;
  for (const auto& [key, count] : state.ownedCounts) {
    keys.insert(key);
    EXPECT_GE(count, 1);
  }
  EXPECT_EQ(keys, state.ownedSpecies);
}

// --- Generation III ---------------------------------------------------------------------------------------

struct Gen3Fixture {
  FakeDozoduzStore store;

  Gen3Fixture()
  {
    for (GameVersion v : {GameVersion::emerald, GameVersion::fireRed, GameVersion::ruby}) {
      store.resolvedForms[{v, 277}] = SpeciesForm{252, "base"}; // Treecko's internal index
      store.resolvedForms[{v, 25}] = SpeciesForm{25, "base"};
    }
  }

  SaveState build(const Gen3ImageBuilder& builder, GameVersion version,
                  const std::vector<std::int64_t>& vars = {}, const std::vector<std::int64_t>& stats = {},
                  const std::vector<std::int64_t>& trainers = {},
                  const std::vector<std::int64_t>& extraFlags = {}) const
  {
    return SaveState::from(GBASave(builder.build()), version, store, vars, stats, trainers, extraFlags);
  }
};

TEST(SaveStateGen3, OwnedSpeciesResolveThroughTheStore)
{
  Gen3Fixture f;
  Gen3ImageBuilder builder(GameVariant::emerald);
  withParty(builder, {gen3Record(277, true), gen3Record(277, true), gen3Record(999, true)});
  builder.boxRecord(3, 7, gen3Record(277, false).raw());
  builder.boxRecord(13, 29, gen3Record(25, false).raw());
  builder.boxRecord(0, 0, gen3Record(411, false).raw()); // not in the version's species table

  const SaveState state = f.build(builder, GameVersion::emerald);
  EXPECT_EQ(state.ownedSpecies, (Set{25, 252}));
  EXPECT_EQ(state.ownedCounts, (Counts{{25, 1}, {252, 3}}));
  expectCountsMatchOwned(state);
  // One lookup per Pokémon, one catalogue query.
  EXPECT_EQ(f.store.calls("resolve"), 6);
  EXPECT_EQ(f.store.calls("storyFlagCatalog"), 1);
}

TEST(SaveStateGen3, KnownStoryFlagsJoinCatalogueFamilyAndExtras)
{
  Gen3Fixture f;
  const struct {
    GameVariant variant;
    GameVersion version;
    Set expected;
  } cases[] = {
      {GameVariant::fireRedLeafGreen, GameVersion::fireRed, {0x82C, 0x845, 0x846, 0x849}},
      {GameVariant::rubySapphire, GameVersion::ruby, {0x804}},
      {GameVariant::emerald, GameVersion::emerald, {0x864}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(rawValue(c.version)));
    const SaveState state = f.build(Gen3ImageBuilder(c.variant), c.version);
    EXPECT_EQ(state.knownStoryFlags, c.expected);
    EXPECT_EQ(state.storyFlags, Set{});
  }

  // Catalogue numbers (even one past the flag range) are known; extra candidates outside 0…0x3FFF are not.
  f.store.storyFlagLists[GameVersion::emerald] = {StoryFlag{0x2BC, "", ""}, StoryFlag{0x5000, "", ""}};
  Gen3ImageBuilder builder(GameVariant::emerald);
  pokeFlags(builder, {0x2BC, 0x864, 0x100, 0x3FFF});
  const SaveState state =
      f.build(builder, GameVersion::emerald, {}, {}, {}, {0x4000, -1, 0x100, 0x3FFF, 0x101});
  EXPECT_EQ(state.knownStoryFlags, (Set{0x100, 0x101, 0x2BC, 0x864, 0x3FFF, 0x5000}));
  EXPECT_EQ(state.storyFlags, (Set{0x100, 0x2BC, 0x864, 0x3FFF}));
  EXPECT_TRUE(state.postgameComplete);
}

TEST(SaveStateGen3, RequestedVariablesStatisticsAndTrainers)
{
  Gen3Fixture f;
  Gen3ImageBuilder builder(GameVariant::emerald);
  pokeU16(builder, 0x139C + 2 * 0x23, 2); // starter variable
  pokeU16(builder, 0x139C + 2 * 0x50, 77);
  pokeU32(builder, 0x159C + 4 * 5, builder.key() ^ 4321u);
  pokeFlags(builder, {0x500 + 12});

  const SaveState empty = f.build(builder, GameVersion::emerald);
  EXPECT_TRUE(empty.storyVars.empty());
  EXPECT_TRUE(empty.gameStats.empty());
  EXPECT_TRUE(empty.defeatedTrainers.empty());
  EXPECT_EQ(empty.starterChoice, 2);

  const SaveState state = f.build(builder, GameVersion::emerald, {0x4050, 0x4100}, {5, 5, 70, -3}, {12, 13});
  EXPECT_EQ(state.storyVars, (Counts{{0x4050, 77}}));
  EXPECT_EQ(state.gameStats, (Counts{{-3, 0}, {5, 4321}, {70, 0}}));
  EXPECT_EQ(state.defeatedTrainers, Set{12});
}

TEST(SaveStateGen3, BadgesBagMoneyAndPokedex)
{
  Gen3Fixture f;
  Gen3ImageBuilder builder(GameVariant::fireRedLeafGreen);
  pokeFlags(builder, {0x820, 0x822, 0x827}); // badges 1, 3 and 8
  builder.money(123456);
  builder.bagSlot(1, 0, 360, 1).bagSlot(3, 0, 339, 1).bagSlot(3, 1, 345, 1).bagSlot(0, 4, 13, 2);
  builder.section(0, 0x1B, Bytes{0xB9}); // national Pokédex
  builder.section(0, 0x5C, Bytes{0x03}).section(0, 0x28, Bytes{0x02});

  const SaveState state = f.build(builder, GameVersion::leafGreen);
  EXPECT_EQ(state.version, GameVersion::leafGreen);
  EXPECT_EQ(state.badges, 0b1000'0101);
  EXPECT_EQ(state.badgeCount, 3);
  EXPECT_EQ(state.money, 123456);
  EXPECT_EQ(state.hms, (Set{1, 7}));
  EXPECT_EQ(state.keyItems, Set{360});
  EXPECT_EQ(state.bagItems, (Set{13, 339, 345, 360}));
  EXPECT_TRUE(state.nationalDexUnlocked);
  EXPECT_EQ(state.seenSpecies, (Set{1, 2}));
  EXPECT_EQ(state.caughtSpecies, Set{2});
  EXPECT_FALSE(state.postgameComplete);
  EXPECT_EQ(state.starterChoice, 0);
  EXPECT_EQ(state.supplied, SaveFacts::all());
}

TEST(SaveStateGen3, EqualStatesFromEqualSaves)
{
  Gen3Fixture f;
  Gen3ImageBuilder builder(GameVariant::emerald);
  withParty(builder, {gen3Record(25, true)});
  const SaveState a = f.build(builder, GameVersion::emerald, {0x4001}, {1});
  EXPECT_EQ(a, f.build(builder, GameVersion::emerald, {0x4001}, {1}));
  EXPECT_NE(a, f.build(builder, GameVersion::emerald, {0x4001}, {2}));
  builder.money(1);
  EXPECT_NE(a, f.build(builder, GameVersion::emerald, {0x4001}, {1}));
  SaveState unsupplied = a;
  unsupplied.supplied = {};
  EXPECT_NE(a, unsupplied);
}

// --- Generation I -----------------------------------------------------------------------------------------

Gen1Mon gen1Mon(std::uint8_t internalSpecies)
{
  Gen1Mon mon;
  mon.species = internalSpecies;
  return mon;
}

// Internal index → National Pokédex number; 0xFF has none.
std::optional<std::int64_t> gen1Dex(std::int64_t internal)
{
  static const std::map<std::int64_t, std::int64_t> table = {{0x54, 25}, {0x99, 1}, {0xB0, 4}, {0xB1, 7}};
  const auto it = table.find(internal);
  return it == table.end() ? std::nullopt : std::optional<std::int64_t>(it->second);
}

TEST(SaveStateGen1, PartyAndTrustedBoxesThroughTheDexMap)
{
  Gen1ImageBuilder builder;
  builder.party({gen1Mon(0x54), gen1Mon(0x54), gen1Mon(0xFF)});
  builder.selectedBoxByte(0x80 | 2); // banks in use, box 2 selected
  builder.currentBox({gen1Mon(0x99)});
  builder.bankBox(0, {gen1Mon(0xB0), gen1Mon(0x54)});
  builder.bankBox(7, {gen1Mon(0xB1)});
  builder.badges(0b0100'0011).moneyBytes(0x01, 0x23, 0x45);
  builder.dexSeen({1, 4, 151}).dexOwned({4});

  const SaveState state = SaveState::from(Gen1Save(builder.build()), GameVersion::blue, gen1Dex);
  EXPECT_EQ(state.ownedSpecies, (Set{1, 4, 7, 25}));
  EXPECT_EQ(state.ownedCounts, (Counts{{1, 1}, {4, 1}, {7, 1}, {25, 3}}));
  expectCountsMatchOwned(state);
  EXPECT_EQ(state.badges, 0b0100'0011);
  EXPECT_EQ(state.badgeCount, 3);
  EXPECT_EQ(state.money, 12345);
  EXPECT_EQ(state.seenSpecies, (Set{1, 4, 151}));
  EXPECT_EQ(state.caughtSpecies, Set{4});
  EXPECT_TRUE(state.nationalDexUnlocked);
  EXPECT_EQ(state.version, GameVersion::blue);
  expectCartridgeBasicsOnly(state);

  // A bank whose checksum does not match is left out; the selected box (main data) still counts.
  Bytes image = builder.build();
  image[Gen1ImageBuilder::bankBoxOffset(7) + 1] = 0x54; // box 7's species list now disagrees with its sums
  const SaveState damaged = SaveState::from(Gen1Save(image), GameVersion::blue, gen1Dex);
  EXPECT_EQ(damaged.ownedSpecies, (Set{1, 4, 25}));
  EXPECT_EQ(damaged.ownedCounts, (Counts{{1, 1}, {4, 1}, {25, 3}}));
}

TEST(SaveStateGen1, PokemonOnlyInThePC)
{
  Gen1ImageBuilder builder;
  builder.currentBox({gen1Mon(0x54)}); // box 0 selected, banks not in use
  const SaveState state = SaveState::from(Gen1Save(builder.build()), GameVersion::red, gen1Dex);
  EXPECT_EQ(state.ownedSpecies, Set{25});
  const SaveState noMap = SaveState::from(Gen1Save(builder.build()), GameVersion::red, nullptr);
  EXPECT_TRUE(noMap.ownedSpecies.empty());
  EXPECT_TRUE(noMap.nationalDexUnlocked);
}

// --- Generation II ----------------------------------------------------------------------------------------

Gen2Mon gen2Mon(std::uint8_t species)
{
  Gen2Mon mon;
  mon.species = species;
  return mon;
}

TEST(SaveStateGen2, BadgeBytesByFamily)
{
  const struct {
    Gen2SaveFile::Family family;
    std::size_t johto;
    std::uint8_t johtoBits, kantoBits;
    std::int64_t badges, count;
  } cases[] = {
      {Gen2SaveFile::Family::goldSilver, 0x23E4, 0xFF, 0xFF, 0xFFFF, 16},
      {Gen2SaveFile::Family::crystal, 0x23E5, 0xFF, 0xFF, 0xFFFF, 16},
      {Gen2SaveFile::Family::crystal, 0x23E5, 0x81, 0x02, 0x0281, 3},
      {Gen2SaveFile::Family::goldSilver, 0x23E4, 0x00, 0x80, 0x8000, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.johto) + " " + std::to_string(c.badges));
    Gen2ImageBuilder builder(c.family);
    builder.byte(c.johto, c.johtoBits).byte(c.johto + 1, c.kantoBits);
    const SaveState state = SaveState::from(Gen2Save(builder.build()), GameVersion::crystal);
    EXPECT_EQ(state.badges, c.badges);
    EXPECT_EQ(state.badgeCount, c.count);
  }
}

TEST(SaveStateGen2, BoxesPartyPokedexAndMoney)
{
  Gen2ImageBuilder builder(Gen2SaveFile::Family::goldSilver);
  builder.party({gen2Mon(25), gen2Mon(152)});
  builder.box(0, {gen2Mon(25)});
  builder.box(13, {gen2Mon(251), gen2Mon(25)});
  builder.money(500000).dexSeen({1, 152, 251}).dexOwned({152});

  const SaveState state = SaveState::from(Gen2Save(builder.build()), GameVersion::gold);
  EXPECT_EQ(state.ownedSpecies, (Set{25, 152, 251}));
  EXPECT_EQ(state.ownedCounts, (Counts{{25, 3}, {152, 1}, {251, 1}}));
  EXPECT_EQ(state.seenSpecies, (Set{1, 152, 251}));
  EXPECT_EQ(state.caughtSpecies, Set{152});
  EXPECT_EQ(state.money, 500000);
  EXPECT_TRUE(state.nationalDexUnlocked);
  EXPECT_EQ(state.badgeSlots(), 16);
  expectCartridgeBasicsOnly(state);
}

// --- Generation IV ----------------------------------------------------------------------------------------

TEST(SaveStateGen4, ProgressByteBadgesAndPokedexByLayout)
{
  using Layout = Gen4SaveFile::Layout;
  using Kind = Gen4SaveFile::BlockKind;
  const struct {
    Layout layout;
    GameVersion version;
    std::size_t progress, badges, dexBase;
  } cases[] = {
      {Layout::diamondPearl, GameVersion::pearl, 0x81, 0x7E, 0x12DC},
      {Layout::platinum, GameVersion::platinum, 0x85, 0x82, 0x1328},
      {Layout::heartGoldSoulSilver, GameVersion::heartGold, 0x81, 0x7E, 0x12B8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(rawValue(c.version)));
    Gen4ImageBuilder builder(c.layout);
    builder.setU8(Kind::general, c.progress, 0x02); // national Pokédex, not cleared
    builder.setU8(Kind::general, c.badges, 0x0F);
    if (c.layout == Layout::heartGoldSoulSilver)
      builder.setU8(Kind::general, 0x83, 0x80);
    builder.setU8(Kind::general, c.dexBase + 0x44, 0x05);      // seen 1 and 3
    builder.setU8(Kind::general, c.dexBase + 4, 0x03);         // caught 1 and 2 (2 is not seen)
    builder.setU8(Kind::general, c.dexBase + 0x44 + 61, 0x10); // seen 493
    const SaveState state = SaveState::from(Gen4Save(builder.build()), c.version);
    EXPECT_TRUE(state.nationalDexUnlocked);
    EXPECT_FALSE(state.postgameComplete);
    EXPECT_EQ(state.seenSpecies, (Set{1, 3, 493}));
    EXPECT_EQ(state.caughtSpecies, Set{1});
    const bool hgss = c.layout == Layout::heartGoldSoulSilver;
    EXPECT_EQ(state.badges, hgss ? 0x800F : 0x0F);
    EXPECT_EQ(state.badgeCount, hgss ? 5 : 4);
    EXPECT_EQ(state.badgeSlots(), hgss ? 16 : 8);

    builder.setU8(Kind::general, c.progress, 0x01);
    const SaveState cleared = SaveState::from(Gen4Save(builder.build()), c.version);
    EXPECT_TRUE(cleared.postgameComplete);
    EXPECT_FALSE(cleared.nationalDexUnlocked);
  }
}

TEST(SaveStateGen4, BagAndOwnedSpecies)
{
  Gen4Save save(Gen4ImageBuilder(Gen4SaveFile::Layout::diamondPearl).build());
  ASSERT_TRUE(save.setBagItem(Gen4Save::BagPocket::tmHMs, 422, 1)); // HM03
  ASSERT_TRUE(save.setBagItem(Gen4Save::BagPocket::tmHMs, 427, 1)); // HM08
  ASSERT_TRUE(save.setBagItem(Gen4Save::BagPocket::tmHMs, 419, 1)); // TM92
  ASSERT_TRUE(save.setBagItem(Gen4Save::BagPocket::items, 423, 1)); // HM04 in the wrong pocket
  ASSERT_TRUE(save.setBagItem(Gen4Save::BagPocket::keyItems, 450, 1));
  ASSERT_TRUE(save.addToParty(makePk4(387, true)).has_value());
  save.setBoxPokemon(makePk4(387, false), 0, 0);
  save.setBoxPokemon(makePk4(493, false), 17, 29);
  save.setMoney(98765);

  const SaveState state = SaveState::from(save, GameVersion::diamond);
  EXPECT_EQ(state.hms, (Set{3, 8}));
  EXPECT_EQ(state.keyItems, Set{450});
  EXPECT_EQ(state.bagItems, (Set{419, 422, 423, 427, 450}));
  EXPECT_EQ(state.ownedSpecies, (Set{387, 493}));
  EXPECT_EQ(state.ownedCounts, (Counts{{387, 2}, {493, 1}}));
  expectCountsMatchOwned(state);
  EXPECT_EQ(state.money, 98765);
  EXPECT_TRUE(state.storyFlags.empty());
  EXPECT_TRUE(state.storyVars.empty());
  EXPECT_EQ(state.starterChoice, std::nullopt);
  EXPECT_EQ(state.supplied,
            (SaveFacts{SaveFact::badges, SaveFact::nationalDex, SaveFact::pokedex, SaveFact::ownedSpecies,
                       SaveFact::bag, SaveFact::postgame, SaveFact::storyFlags, SaveFact::money}));
}

// The event flags close the vars-and-flags chunk after the bag: 2912 bits from 0xFDC (Diamond/Pearl), 0xFEC
// (Platinum) or 0x10C4 (HeartGold/SoulSilver) of the general block. Every one of them is known, set or not.
TEST(SaveStateGen4, EventFlagsByLayout)
{
  using Layout = Gen4SaveFile::Layout;
  using Kind = Gen4SaveFile::BlockKind;
  const struct {
    Layout layout;
    GameVersion version;
    std::size_t flags;
  } cases[] = {
      {Layout::diamondPearl, GameVersion::diamond, 0xFDC},
      {Layout::platinum, GameVersion::platinum, 0xFEC},
      {Layout::heartGoldSoulSilver, GameVersion::soulSilver, 0x10C4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(rawValue(c.version)));
    Gen4ImageBuilder builder(c.layout);
    builder.setU8(Kind::general, c.flags, 0x01);        // flag 0
    builder.setU8(Kind::general, c.flags + 0x27, 0x40); // flag 0x13E
    builder.setU8(Kind::general, c.flags + 363, 0x80);  // flag 2911, the last
    builder.setU8(Kind::general, c.flags - 1, 0xFF);    // the last var's high byte
    builder.setU8(Kind::general, c.flags + 364, 0xFF);  // past the flags
    const SaveState state = SaveState::from(Gen4Save(builder.build()), c.version);
    EXPECT_EQ(state.storyFlags, (Set{0, 0x13E, 2911}));
    EXPECT_TRUE(state.knowsStoryFlag(0));
    EXPECT_TRUE(state.knowsStoryFlag(0x13F));
    EXPECT_TRUE(state.knowsStoryFlag(2911));
    EXPECT_FALSE(state.knowsStoryFlag(2912));
    EXPECT_FALSE(state.knowsStoryFlag(-1));
    EXPECT_TRUE(state.supplies(SaveFact::storyFlags));
  }
}

// HeartGold/SoulSilver keep the player's Safari Zone layout in the Safari Zone chunk of the general block:
// six areas 0x7A bytes apart from 0xC13C, each its area number. A layout that does not name six different
// areas (the zeroed chunk before a new game's set is drawn) and the other layouts tell nothing.
TEST(SaveStateGen4, SafariLayoutFromTheGeneralBlock)
{
  using Layout = Gen4SaveFile::Layout;
  using Areas = std::vector<std::uint8_t>;
  const struct {
    const char* name;
    Layout layout;
    GameVersion version;
    Areas areas;
    std::optional<std::vector<std::int64_t>> expected;
  } cases[] = {
      {"a starting set",
       Layout::heartGoldSoulSilver,
       GameVersion::heartGold,
       {3, 10, 7, 8, 6, 9},
       std::vector<std::int64_t>{3, 10, 7, 8, 6, 9}},
      {"rearranged with the Desert",
       Layout::heartGoldSoulSilver,
       GameVersion::soulSilver,
       {11, 4, 0, 1, 2, 3},
       std::vector<std::int64_t>{11, 4, 0, 1, 2, 3}},
      {"zeroed", Layout::heartGoldSoulSilver, GameVersion::heartGold, {0, 0, 0, 0, 0, 0}, std::nullopt},
      {"an area twice",
       Layout::heartGoldSoulSilver,
       GameVersion::heartGold,
       {0, 7, 1, 5, 3, 7},
       std::nullopt},
      {"no such area",
       Layout::heartGoldSoulSilver,
       GameVersion::heartGold,
       {0, 7, 1, 5, 3, 12},
       std::nullopt},
      {"Platinum", Layout::platinum, GameVersion::platinum, {3, 10, 7, 8, 6, 9}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Gen4ImageBuilder builder(c.layout);
    for (std::size_t slot = 0; slot < c.areas.size(); ++slot) {
      builder.setU8(Gen4SaveFile::BlockKind::general, 0xC13C + slot * 0x7A, c.areas[slot]);
      // The area's object count and first object, which the layout does not read.
      builder.setU8(Gen4SaveFile::BlockKind::general, 0xC13C + slot * 0x7A + 1, 5);
      builder.setU8(Gen4SaveFile::BlockKind::general, 0xC13C + slot * 0x7A + 2, 11);
    }
    const SaveState state = SaveState::from(Gen4Save(builder.build()), c.version);
    EXPECT_EQ(state.safariLayout, c.expected);
  }
}

// --- Generation V -----------------------------------------------------------------------------------------

TEST(SaveStateGen5, BadgesPokedexAndSpecies)
{
  const struct {
    Gen5SaveFile::Layout layout;
    GameVersion version;
    std::size_t dexBlock;
  } cases[] = {{Gen5SaveFile::Layout::blackWhite, GameVersion::white, 55},
               {Gen5SaveFile::Layout::black2White2, GameVersion::black2, 54}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(rawValue(c.version)));
    Gen5ImageBuilder builder(c.layout);
    builder.setU8(52, 4, 0b1010'0001);
    builder.setU8(c.dexBlock, 4, 0x01);
    builder.setU8(c.dexBlock, 0x08, 0x02);      // caught 2
    builder.setU8(c.dexBlock, 0x5C + 81, 0x01); // seen 649
    Gen5Save save(builder.build());
    ASSERT_TRUE(save.addToParty(makePk5(495, true)).has_value());
    save.setBoxPokemon(makePk5(495, false), 23, 29);
    save.setBoxPokemon(makePk5(649, false), 0, 3);
    save.setMoney(4242);

    const SaveState state = SaveState::from(save, c.version);
    EXPECT_EQ(state.badges, 0b1010'0001);
    EXPECT_EQ(state.badgeCount, 3);
    EXPECT_TRUE(state.nationalDexUnlocked);
    EXPECT_EQ(state.caughtSpecies, Set{2});
    EXPECT_EQ(state.seenSpecies, Set{649});
    EXPECT_EQ(state.ownedCounts, (Counts{{495, 2}, {649, 1}}));
    expectCountsMatchOwned(state);
    EXPECT_EQ(state.money, 4242);
    expectCartridgeBasicsOnly(state);
  }
}

} // namespace
