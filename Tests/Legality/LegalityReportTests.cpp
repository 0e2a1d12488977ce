#include <array>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LegalityFixtures.h"
#include "QuarnKit/Core/StatCalculator.h"
#include "QuarnKit/Gen3/DecodedPk3.h"
#include "QuarnKit/Gen3/GBASave.h"
#include "QuarnKit/Legality/Gen3Meeting.h"
#include "QuarnKit/Legality/Gen3ProvenanceResolver.h"
#include "QuarnKit/Legality/LegalityReport.h"
#include "QuarnKit/Legality/RulesEngine.h"
#include "QuarnKit/Legality/SpeciesPoolContext.h"
#include "Support/Gen3ImageBuilder.h"

namespace quarn {
namespace {

using legalitytest::makeSpecies;
using legalitytest::makeStore;
using legalitytest::row;
using Severity = LegalityIssue::Severity;
using M = AcquisitionMethod;
using V = GameVersion;

constexpr std::int64_t growth = 0; // medium fast: level n needs n³ experience

MoveInfo makeMove(std::int64_t id, std::string name)
{
  MoveInfo move;
  move.id = id;
  move.name = std::move(name);
  move.power = 40;
  return move;
}

// Species: 1 Plainmon (one ability, wild), 2 Twinmon (two abilities, wild), 151 Mew, 410 Deoxys (national
// 386), 50 Fixedmon (gift at 50 only), 60 Spreadmon (static 20, 30, 40), 70 Tutormon (learns a FireRed/
// LeafGreen tutor move), 80 Familymon (a learnset only for the whole family).
class LegalityReportTest : public ::testing::Test {
protected:
  LegalityReportTest() : store(makeStore())
  {
    store->addSpecies(makeSpecies(1, 1, "Plainmon", {10}));
    store->addSpecies(makeSpecies(2, 2, "Twinmon", {10, 11}));
    store->addSpecies(makeSpecies(151, 151, "Mew", {12}));
    store->addSpecies(makeSpecies(410, 386, "Deoxys", {13}));
    store->addSpecies(makeSpecies(50, 50, "Fixedmon", {10}));
    store->addSpecies(makeSpecies(60, 60, "Spreadmon", {10}));
    store->addSpecies(makeSpecies(70, 70, "Tutormon", {10}));
    store->addSpecies(makeSpecies(80, 80, "Familymon", {10}));
    store->addSpecies(makeSpecies(90, 0, "Glitchmon", {10}));
    store->moves = {
        {33, makeMove(33, "Tackle")}, {34, makeMove(34, "Body Slam")}, {5, makeMove(5, "Mega Punch")}};
    for (const auto variant : allGameVariants)
      for (const std::int64_t s : {1, 2, 151, 410, 50, 60})
        store->levelUpMoveLists[{s, variant}] = {{1, 33}};
    store->tutorMoveLists[{70, GameVariant::fireRedLeafGreen}] = {5};
    store->levelUpMoveLists[{70, GameVariant::emerald}] = {{1, 33}};
    store->levelUpMoveLists[{80, GameVariant::fireRedLeafGreen}] = {{1, 34}};
    store->versionLevelUpMoveLists[{80, V::fireRed}] = {};
    store->wildSpeciesSets[GameVariant::emerald] = {1, 2};
    store->encounterSpeciesSets[V::emerald] = {1, 2};
    store->acquisitionLists[V::ruby] = {row(50, M::gift, 50, 50)};
    store->acquisitionLists[V::fireRed] = {row(60, M::staticEncounter, 40, 40),
                                           row(60, M::staticEncounter, 20, 20),
                                           row(60, M::staticEncounter, 30, 30)};
  }

  // A clean record of the species: level 50, met level 0 (hatched), ability slot 0, origin Emerald.
  static DecodedPk3 pokemon(std::uint16_t species)
  {
    DecodedPk3 pk;
    pk.species = species;
    pk.experience = StatCalculator::experience(50, growth);
    pk.originGame = 3;
    pk.ivs = IVSpread::all(31);
    pk.pid = 0x12345678;
    return pk;
  }

  // A place of the origin game's own map: Pallet Town for the Kanto games, Littleroot Town for the others.
  static std::uint8_t metPlace(std::int64_t originGame)
  {
    return originGame == 4 || originGame == 5 ? 88 : 0;
  }

  LegalityReport emeraldReport(const DecodedPk3& pk) const
  {
    return RulesEngine(store).legality(pk, GameVariant::emerald, V::emerald);
  }

  static std::vector<std::string> messages(const LegalityReport& report)
  {
    std::vector<std::string> result;
    for (const auto& issue : report.issues)
      result.push_back(issue.message);
    return result;
  }

  std::shared_ptr<test::FakeGameDataStore> store;
};

TEST_F(LegalityReportTest, InvalidSpecies)
{
  for (const std::uint16_t species : {0, 90, 999}) {
    SCOPED_TRACE(species);
    const auto report = emeraldReport(pokemon(species));
    EXPECT_EQ(report,
              (LegalityReport{{{Severity::error, "Not a valid Generation III species"}}, {}, std::nullopt}));
    EXPECT_FALSE(report.isLegal());
    EXPECT_TRUE(report.hasErrors());
  }
}

TEST_F(LegalityReportTest, CleanRecordCarriesProvenanceAndMarkers)
{
  DecodedPk3 pk = pokemon(1);
  pk.moves = {33, 0, 0, 0};
  pk.evs = {255, 255, 0, 0, 0, 0};
  const auto report = emeraldReport(pk);
  EXPECT_TRUE(report.issues.empty()) << testing::PrintToString(messages(report));
  EXPECT_TRUE(report.isLegal());
  EXPECT_FALSE(report.hasErrors());
  ASSERT_TRUE(report.provenance);
  EXPECT_EQ(report.provenance->speciesInternalID, 1);
  EXPECT_TRUE(report.provenance->flags.contains(ProvenanceFlags::localWild));
  EXPECT_TRUE(report.markers.empty());

  // A Ruby gift is trade-only on Emerald; the National Dex is taken as unlocked without a save.
  const auto traded = emeraldReport(pokemon(50));
  ASSERT_TRUE(traded.provenance);
  EXPECT_EQ(traded.provenance->version, V::emerald);
  EXPECT_EQ(traded.provenance->importableFrom, std::set<GameVersion>{V::ruby});
  EXPECT_EQ(traded.markers,
            (std::vector<ProvenanceMarker>{
                {"trade.plain", "Trade-only here — obtainable in Ruby.", ProvenanceMarker::Emphasis::info}}));
}

TEST_F(LegalityReportTest, IndividualAndEffortValues)
{
  DecodedPk3 pk = pokemon(1);
  pk.ivs.speed = 32;
  pk.ivs.hp = 40;
  pk.evs = {255, 255, 1, 0, 0, 0};
  const auto report = emeraldReport(pk);
  EXPECT_EQ(report.issues, (std::vector<LegalityIssue>{
                               {Severity::error, "HP IV (40) exceeds the maximum of 31"},
                               {Severity::error, "Speed IV (32) exceeds the maximum of 31"},
                               {Severity::warning, "EV total (511) exceeds the legal maximum of 510"},
                           }));

  pk = pokemon(1);
  pk.ivs = {32, 33, 34, 35, 36, 37};
  EXPECT_EQ(messages(emeraldReport(pk)), (std::vector<std::string>{
                                             "HP IV (32) exceeds the maximum of 31",
                                             "Attack IV (33) exceeds the maximum of 31",
                                             "Defense IV (34) exceeds the maximum of 31",
                                             "Speed IV (35) exceeds the maximum of 31",
                                             "Sp. Atk IV (36) exceeds the maximum of 31",
                                             "Sp. Def IV (37) exceeds the maximum of 31",
                                         }));
}

TEST_F(LegalityReportTest, FatefulEncounterPerFamily)
{
  const std::string message =
      "Mew and Deoxys need their fateful-encounter flag: without it this Pokémon disobeys "
      "in battle and can never be traded on FireRed/LeafGreen/Emerald.";
  struct Case {
    std::uint16_t species;
    GameVariant variant;
    bool fateful;
    bool flagged;
  };
  const std::vector<Case> cases = {
      {151, GameVariant::emerald, false, true},          {151, GameVariant::fireRedLeafGreen, false, true},
      {151, GameVariant::rubySapphire, false, false},    {151, GameVariant::emerald, true, false},
      {151, GameVariant::fireRedLeafGreen, true, false}, {410, GameVariant::fireRedLeafGreen, false, true},
      {410, GameVariant::rubySapphire, false, false},    {1, GameVariant::emerald, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.species) + " " + std::string(rawValue(c.variant)) +
                 (c.fateful ? " fateful" : ""));
    DecodedPk3 pk = pokemon(c.species);
    pk.ribbons = c.fateful ? 0x80000001u : 0x7FFFFFFFu;
    const auto report = RulesEngine(store).legality(pk, c.variant);
    const std::vector<LegalityIssue> expected =
        c.flagged ? std::vector<LegalityIssue>{{Severity::error, message}} : std::vector<LegalityIssue>{};
    EXPECT_EQ(report.issues, expected);
  }
}

TEST_F(LegalityReportTest, AbilitySlotAndPID)
{
  struct Case {
    std::uint16_t species;
    std::int64_t slot;
    std::uint32_t pid;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {1, 1, 0x11, {"Plainmon doesn't have a second ability"}},
      {1, 1, 0x10, {"Plainmon doesn't have a second ability"}},
      {1, 0, 0x11, {}},
      {2, 1, 0x10, {"Twinmon's ability doesn't match its PID — Gen III sets the ability from PID bit 0"}},
      {2, 0, 0x11, {"Twinmon's ability doesn't match its PID — Gen III sets the ability from PID bit 0"}},
      {2, 1, 0x11, {}},
      {2, 0, 0x10, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.species) + " slot " + std::to_string(c.slot) + " pid " +
                 std::to_string(c.pid));
    DecodedPk3 pk = pokemon(c.species);
    pk.abilitySlot = c.slot;
    pk.pid = c.pid;
    const auto report = emeraldReport(pk);
    EXPECT_EQ(messages(report), c.expected);
    for (const auto& issue : report.issues)
      EXPECT_EQ(issue.severity, Severity::warning);
  }
}

TEST_F(LegalityReportTest, MetLevelRules)
{
  const std::string fixedAt50 = "Fixedmon can't have been met at level ";
  struct Case {
    std::string name;
    std::uint16_t species;
    std::int64_t level;
    std::int64_t metLevel;
    std::int64_t originGame;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"met above the current level", 1, 25, 30, 3, {"Met at level 30 but is only level 25 — impossible"}},
      {"met at the current level", 1, 25, 25, 3, {}},
      {"hatched", 1, 1, 0, 3, {}},
      {"met above 100, fixed levels still checked",
       50,
       100,
       101,
       2,
       {"Met level (101) exceeds 100",
        "Fixedmon can't have been met at level 101 — its only Generation III encounters are at level 50."}},
      {"one fixed level",
       50,
       60,
       40,
       2,
       {"Fixedmon can't have been met at level 40 — its only Generation III encounters are at level 50."}},
      {"the fixed level", 50, 60, 50, 2, {}},
      {"several fixed levels",
       60,
       60,
       35,
       4,
       {"Spreadmon can't have been met at level 35 — its only Generation III encounters are at levels 20, 30 "
        "or "
        "40."}},
      {"one of several fixed levels", 60, 60, 30, 4, {}},
      {"wild species are not restricted", 1, 60, 7, 3, {}},
      {"a GameCube origin is not restricted", 50, 60, 40, 15, {}},
      {"an unknown origin is not restricted", 50, 60, 40, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DecodedPk3 pk = pokemon(c.species);
    pk.experience = StatCalculator::experience(c.level, growth);
    pk.metLevel = c.metLevel;
    pk.originGame = c.originGame;
    pk.metLocation = metPlace(c.originGame);
    const auto report = emeraldReport(pk);
    EXPECT_EQ(messages(report), c.expected);
    for (const auto& issue : report.issues)
      EXPECT_EQ(issue.severity, Severity::error);
  }
}

TEST_F(LegalityReportTest, MovesJudgedHereOrAtOrigin)
{
  struct Case {
    std::string name;
    std::uint16_t species;
    std::array<std::uint16_t, 4> moves;
    std::int64_t originGame;
    GameVariant variant;
    GameVersion version;
    std::vector<std::string> expected;
  };
  const auto emerald = GameVariant::emerald;
  const auto frlg = GameVariant::fireRedLeafGreen;
  const std::vector<Case> cases = {
      {"a FireRed tutor move on a FireRed record in Emerald", 70, {33, 5, 0, 0}, 4, emerald, V::emerald, {}},
      {"the same move on an Emerald record",
       70,
       {33, 5, 0, 0},
       3,
       emerald,
       V::emerald,
       {"Tutormon can't legally learn Mega Punch in this game"}},
      {"the same move from an unknown origin",
       70,
       {5, 0, 0, 0},
       0,
       emerald,
       V::emerald,
       {"Tutormon can't legally learn Mega Punch in this game"}},
      {"unknown moves by number, in slot order",
       1,
       {999, 33, 34, 1000},
       3,
       emerald,
       V::emerald,
       {"Plainmon can't legally learn Move #999 in this game",
        "Plainmon can't legally learn Body Slam in this game",
        "Plainmon can't legally learn Move #1000 in this game"}},
      {"no learnset here or at origin: the family's", 80, {34, 0, 0, 0}, 0, frlg, V::fireRed, {}},
      {"the family's learnset still rejects others",
       80,
       {33, 0, 0, 0},
       0,
       frlg,
       V::fireRed,
       {"Familymon can't legally learn Tackle in this game"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DecodedPk3 pk = pokemon(c.species);
    pk.moves = c.moves;
    pk.originGame = c.originGame;
    pk.metLocation = metPlace(c.originGame);
    const auto report = RulesEngine(store).legality(pk, c.variant, c.version);
    EXPECT_EQ(messages(report), c.expected);
    for (const auto& issue : report.issues)
      EXPECT_EQ(issue.severity, Severity::warning);
  }
}

TEST_F(LegalityReportTest, ContextDefaults)
{
  const RulesEngine engine(store);
  DecodedPk3 pk = pokemon(410);
  pk.ribbons = 0x80000000u;
  // Deoxys has no source: the marker names the version the report was made for.
  const auto name = [&](const LegalityReport& report) { return report.markers.at(0).text; };
  EXPECT_EQ(name(engine.legality(pk, GameVariant::fireRedLeafGreen)),
            "No known Generation III source in FireRed.");
  EXPECT_EQ(name(engine.legality(pk, GameVariant::rubySapphire)), "No known Generation III source in Ruby.");
  EXPECT_EQ(name(engine.legality(pk, GameVariant::rubySapphire, V::sapphire)),
            "No known Generation III source in Sapphire.");

  const GBASave save(test::Gen3ImageBuilder(GameVariant::fireRedLeafGreen).build());
  const auto fromSave = engine.legality(pk, save);
  EXPECT_EQ(fromSave.provenance->version, V::fireRed);
  EXPECT_EQ(engine.legality(pk, save, V::leafGreen).provenance->version, V::leafGreen);
  EXPECT_EQ(fromSave, engine.legality(pk, GameVariant::fireRedLeafGreen,
                                      SpeciesPoolContext{V::fireRed, false, false, {}}));
}

TEST_F(LegalityReportTest, RepeatedReportsReuseLearnsets)
{
  const RulesEngine engine(store);
  DecodedPk3 pk = pokemon(70);
  pk.moves = {33, 5, 0, 0};
  pk.originGame = 4;
  const auto first = engine.legality(pk, GameVariant::emerald, V::emerald);
  const int learnsetReads = store->calls("levelUpMoves");
  EXPECT_GT(learnsetReads, 0);
  EXPECT_EQ(engine.legality(pk, GameVariant::emerald, V::emerald), first);
  EXPECT_EQ(store->calls("levelUpMoves"), learnsetReads);
}

TEST_F(LegalityReportTest, WarmedVersionLeavesOnlyTheSpeciesRows)
{
  struct Case {
    GameVersion version;
    GameVariant family;
    std::uint16_t species;
    std::uint8_t originGame;
  };
  const std::vector<Case> cases = {
      {V::emerald, GameVariant::emerald, 1, 3},
      {V::fireRed, GameVariant::fireRedLeafGreen, 60, 4},
      {V::ruby, GameVariant::rubySapphire, 50, 2},
  };
  const std::vector<std::string> versionWide = {
      "acquisitions", "encounterSpecies",   "encounterRanges",        "allSpecies",
      "wildSpecies",  "regionalDexSpecies", "staticObtainableSpecies"};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(rawValue(c.version)));
    Gen3ProvenanceResolver::shared(store)->warmUp(c.version);
    store->resetCalls();
    DecodedPk3 pk = pokemon(c.species);
    pk.originGame = c.originGame;
    pk.metLevel = 20;
    pk.metLocation = metPlace(c.originGame);
    pk.moves = {33, 0, 0, 0};
    RulesEngine(store).legality(pk, c.family, c.version);
    for (const std::string& operation : versionWide)
      EXPECT_EQ(store->calls(operation), 0) << operation;
  }
}

// Sprout (3) is met in FireRed's wild from level 3 at Route 1 (101), Route 4 (104) and Route 20 (120), hatched
// or traded for,
// becomes Shoot (4) at level 16 (also a gift at 20 in Silph Co., 134) and Bloom (5) at 32. Plainmon (1) is not
// found in FireRed at all.
TEST_F(LegalityReportTest, LowestLevelAndPlaceOfTheOriginGame)
{
  store->addSpecies(makeSpecies(3, 3, "Sprout", {10}));
  store->addSpecies(makeSpecies(4, 4, "Shoot", {10}));
  store->addSpecies(makeSpecies(5, 5, "Bloom", {10}));
  store->evolutionEdgeList = {{3, 4}, {4, 5}};
  store->evolutionLists[3] = {{4, 16, 4}};
  store->evolutionLists[4] = {{4, 32, 5}};
  store->encounterRangeLists[V::fireRed] = {{3, 101, 3, {}}, {3, 104, 5, {}}, {3, 120, 9, {}}};
  store->acquisitionLists[V::fireRed].push_back(row(3, M::breed, std::nullopt, std::nullopt));
  store->acquisitionLists[V::fireRed].push_back(row(4, M::gift, 20, 20, {}, 134));
  store->acquisitionLists[V::fireRed].push_back(row(4, M::evolution, std::nullopt, std::nullopt));
  store->acquisitionLists[V::fireRed].push_back(row(3, M::tradeNPC, std::nullopt, std::nullopt));

  const auto resolver = RulesEngine(store).provenanceResolver();
  EXPECT_EQ(resolver->lowestMeeting(5, V::fireRed), (Gen3Meeting{32, 3, 101, 3, false}));
  // Its own gift comes later than the wild line's, so the record is the line's.
  EXPECT_EQ(resolver->lowestMeeting(4, V::fireRed), (Gen3Meeting{16, 3, 101, 3, false}));
  EXPECT_EQ(resolver->lowestPossibleLevel(4, V::fireRed), 16);
  EXPECT_EQ(resolver->lowestPossibleLevel(3, V::fireRed), 3);
  EXPECT_FALSE(resolver->lowestMeeting(5, V::emerald));

  struct Case {
    std::string name;
    std::uint16_t species;
    std::int64_t level;
    std::int64_t metLevel;
    std::int64_t metLocation;
    std::int64_t originGame;
    bool egg;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"below the lowest level",
       5,
       5,
       5,
       101,
       4,
       false,
       {"Bloom from FireRed is at least level 32 — level 5 is impossible"}},
      {"at the lowest level", 5, 32, 3, 101, 4, false, {}},
      {"the lowest level counts through a higher own source", 4, 16, 3, 101, 4, false, {}},
      {"hatched", 3, 5, 0, 146, 4, false, {}},
      {"another region's place", 3, 10, 5, 0, 4, false, {"Met location 0 is not a place in FireRed"}},
      {"a Kanto place from Emerald", 1, 10, 5, 101, 3, false, {"Met location 101 is not a place in Emerald"}},
      {"Emerald's own islands", 1, 10, 5, 201, 3, false, {}},
      {"Ruby has none of Emerald's places",
       1,
       10,
       5,
       201,
       2,
       false,
       {"Met location 201 is not a place in Ruby"}},
      {"an in-game trade keeps the level it was given at", 5, 12, 12, 254, 4, false, {}},
      {"met where neither it nor its line is found",
       5,
       40,
       30,
       102,
       4,
       false,
       {"Bloom can't have been met at Route 2 in FireRed — neither it nor a Pokémon it evolves from is found "
        "there."}},
      {"met where its line's first stage is found", 5, 40, 30, 120, 4, false, {}},
      {"the other section of Route 4 is Route 4 too", 5, 40, 30, 99, 4, false, {}},
      {"met at its own gift's place", 4, 20, 20, 134, 4, false, {}},
      {"a species its origin game does not have",
       1,
       10,
       5,
       101,
       4,
       false,
       {"Plainmon can't have been met in FireRed — neither it nor a Pokémon it evolves from is found there."}},
      {"a fateful encounter says nothing of the species", 1, 10, 5, 255, 4, false, {}},
      {"an unknown origin is not judged", 5, 5, 5, 0, 0, false, {}},
      {"an egg has no place yet", 3, 5, 0, 0, 4, true, {}},
      {"met above the current level",
       5,
       40,
       45,
       101,
       4,
       false,
       {"Met at level 45 but is only level 40 — impossible"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DecodedPk3 pk = pokemon(c.species);
    pk.experience = StatCalculator::experience(c.level, growth);
    pk.metLevel = c.metLevel;
    pk.metLocation = static_cast<std::uint8_t>(c.metLocation);
    pk.originGame = c.originGame;
    pk.isEgg = c.egg;
    const auto report = RulesEngine(store).legality(pk, GameVariant::fireRedLeafGreen, V::fireRed);
    EXPECT_EQ(messages(report), c.expected);
    for (const auto& issue : report.issues)
      EXPECT_EQ(issue.severity, Severity::error);
  }
}

// Karp (6) is met in FireRed on Route 19 (119) at levels 5–10 and 25–30, on Route 1 (101) at 2–4 and given on
// Route 19 at 40; it becomes Dragonkarp (7) at level 20. Spotmon (8) is met on Route 19 from level 7 up, the
// data giving no top.
TEST_F(LegalityReportTest, AMetLevelIsOneMetAtThatPlace)
{
  store->addSpecies(makeSpecies(6, 6, "Karp", {10}));
  store->addSpecies(makeSpecies(7, 7, "Dragonkarp", {10}));
  store->addSpecies(makeSpecies(8, 8, "Spotmon", {10}));
  store->evolutionEdgeList = {{6, 7}};
  store->evolutionLists[6] = {{4, 20, 7}};
  store->encounterRangeLists[V::fireRed] = {
      {6, 119, 5, 10}, {6, 119, 25, 30}, {6, 101, 2, 4}, {8, 119, 7, {}}};
  store->acquisitionLists[V::fireRed].push_back(row(6, M::gift, 40, 40, {}, 119));
  store->encounterSpeciesSets[V::fireRed] = {6, 8};

  const auto resolver = RulesEngine(store).provenanceResolver();
  std::set<std::int64_t> karpAt119 = {40};
  for (std::int64_t level = 5; level <= 10; ++level)
    karpAt119.insert(level);
  for (std::int64_t level = 25; level <= 30; ++level)
    karpAt119.insert(level);
  EXPECT_EQ(resolver->metLevels(7, V::fireRed, 119), karpAt119);
  EXPECT_EQ(resolver->metLevels(7, V::fireRed, 102), std::set<std::int64_t>{});
  std::set<std::int64_t> fromSeven;
  for (std::int64_t level = 7; level <= 100; ++level)
    fromSeven.insert(level);
  EXPECT_EQ(resolver->metLevels(8, V::fireRed, 119), fromSeven)
      << "a range without its top reaches level 100";

  struct Case {
    std::string name;
    std::uint16_t species;
    std::int64_t metLevel;
    std::int64_t metLocation;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"below the place's levels",
       7,
       3,
       119,
       {"Dragonkarp can't have been met at level 3 at Route 19 in FireRed — it or a Pokémon it evolves from "
        "is "
        "met there at levels 5\u201310, 25\u201330 or 40."}},
      {"between the place's ranges",
       6,
       15,
       119,
       {"Karp can't have been met at level 15 at Route 19 in FireRed — it or a Pokémon it evolves from is "
        "met "
        "there at levels 5\u201310, 25\u201330 or 40."}},
      {"in a range", 7, 27, 119, {}},
      {"the gift's level", 6, 40, 119, {}},
      {"another place's levels",
       6,
       5,
       101,
       {"Karp can't have been met at level 5 at Route 1 in FireRed — it or a Pokémon it evolves from is met "
        "there at levels 2\u20134."}},
      {"an open range", 8, 45, 119, {}},
      {"below an open range",
       8,
       5,
       119,
       {"Spotmon can't have been met at level 5 at Route 19 in FireRed — it or a Pokémon it evolves from is "
        "met "
        "there at levels 7\u2013100."}},
      {"hatched", 7, 0, 119, {}},
      {"an in-game trade", 7, 3, 254, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DecodedPk3 pk = pokemon(c.species);
    pk.metLevel = c.metLevel;
    pk.metLocation = static_cast<std::uint8_t>(c.metLocation);
    pk.originGame = 4;
    EXPECT_EQ(messages(RulesEngine(store).legality(pk, GameVariant::fireRedLeafGreen, V::fireRed)),
              c.expected);
  }
}

// Eggs: Abramon (20) is bred and becomes Kadamon (21); Legendmon (22) is never bred; Azumon (23, national
// 298) is bred and becomes Marimon (24, national 183), which hatches from Azumon's line's Eggs without the
// incense.
TEST_F(LegalityReportTest, AnEggHoldsAHatchingSpeciesAtLevelFive)
{
  store->addSpecies(makeSpecies(20, 63, "Abramon", {10}));
  store->addSpecies(makeSpecies(21, 64, "Kadamon", {10}));
  store->addSpecies(makeSpecies(22, 150, "Legendmon", {10}));
  store->addSpecies(makeSpecies(23, 298, "Azumon", {10}));
  store->addSpecies(makeSpecies(24, 183, "Marimon", {10}));
  store->evolutionEdgeList = {{20, 21}, {23, 24}};
  store->evolutionLists[20] = {{4, 16, 21}};
  store->evolutionLists[23] = {{1, 0, 24}};
  store->acquisitionLists[V::emerald] = {row(20, M::breed, std::nullopt, std::nullopt),
                                         row(23, M::breed, std::nullopt, std::nullopt),
                                         row(22, M::staticEncounter, 70, 70, {}, 73)};

  struct Case {
    std::string name;
    std::uint16_t species;
    std::int64_t level;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"a bred species at level 5", 20, 5, {}},
      {"an evolved species one level up",
       21,
       6,
       {"Kadamon can't be an Egg — no Egg hatches as Kadamon.",
        "An Egg is level 5 until it hatches — level 6 is impossible"}},
      {"a species never bred", 22, 5, {"Legendmon can't be an Egg — no Egg hatches as Legendmon."}},
      {"hatched without the incense", 24, 5, {}},
      {"a bred species one level up", 23, 6, {"An Egg is level 5 until it hatches — level 6 is impossible"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DecodedPk3 pk = pokemon(c.species);
    pk.experience = StatCalculator::experience(c.level, growth);
    pk.isEgg = true;
    pk.metLocation = 253;
    const auto report = emeraldReport(pk);
    EXPECT_EQ(messages(report), c.expected);
    for (const auto& issue : report.issues)
      EXPECT_EQ(issue.severity, Severity::error);
  }
  // A store that lists nothing bred says nothing of the species.
  const auto bare = makeStore();
  bare->addSpecies(makeSpecies(21, 64, "Kadamon", {10}));
  DecodedPk3 pk = pokemon(21);
  pk.experience = StatCalculator::experience(5, growth);
  pk.isEgg = true;
  EXPECT_TRUE(RulesEngine(bare).legality(pk, GameVariant::emerald, V::emerald).isLegal());
}

TEST(LegalityReportIssue, IdentityFromSeverityAndMessage)
{
  const LegalityIssue a(Severity::warning, "EV total (511) exceeds the legal maximum of 510");
  const LegalityIssue b(Severity::warning, "EV total (511) exceeds the legal maximum of 510");
  const LegalityIssue c(Severity::error, "EV total (511) exceeds the legal maximum of 510");
  EXPECT_EQ(a.id(), "warning-EV total (511) exceeds the legal maximum of 510");
  EXPECT_EQ(a.id(), b.id());
  EXPECT_EQ(c.id(), "error-EV total (511) exceeds the legal maximum of 510");
  const LegalityReport warningsOnly{{a}, {}, std::nullopt};
  const LegalityReport withError{{a, c}, {}, std::nullopt};
  EXPECT_FALSE(warningsOnly.hasErrors());
  EXPECT_FALSE(warningsOnly.isLegal());
  EXPECT_TRUE(withError.hasErrors());
}

} // namespace
} // namespace quarn
