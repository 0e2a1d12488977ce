/*
 * Sets a save's party against the next gym or Elite Four team, and groups catch targets into
 * routes. The fixture fills two fake stores, one with encyclopedia rows and one with species
 * types, and the tests write synthetic Emerald images with a chosen party. The build helper passes
 * the image, a badge count and both stores to CoachChallenge::build. The encyclopedia store is
 * passed by pointer, so a test can change its rosters between two builds.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "OstrelTolv/Companions/WalkthroughModel.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "QuarnKit/Core/ByteIO.h"
#include "QuarnKit/Gen3/GBASave.h"
#include "Support/FakeDozoduzStore.h"
#include "Support/FakeGameDataStore.h"
#include "Support/Gen3ImageBuilder.h"

using namespace ostrel;
using quarn::GameVersion;
using quarn::MoveType;

namespace {

// Species by internal ID = species key: 1 Paras (bug/grass), 2 Scyther (bug/flying), 3 Poliwag (water),
// 74 Geodude (rock), 4 Charmander (fire), 25 Pikachu (electric).
struct CoachChallengeTest : ::testing::Test {
  quarn::test::FakeDozoduzStore store;
  std::shared_ptr<quarn::test::FakeGameDataStore> data = std::make_shared<quarn::test::FakeGameDataStore>();
  std::unique_ptr<GameDataService> gameData;

  void SetUp() override
  {
    const std::vector<std::tuple<std::int64_t, std::string, std::vector<MoveType>>> species = {
        {1, "Paras", {MoveType::bug, MoveType::grass}},
        {2, "Scyther", {MoveType::bug, MoveType::flying}},
        {3, "Poliwag", {MoveType::water}},
        {74, "Geodude", {MoveType::rock, MoveType::ground}},
        {4, "Charmander", {MoveType::fire}},
        {25, "Pikachu", {MoveType::electric}}};
    for (const auto& [id, name, types] : species) {
      quarn::SpeciesInfo info;
      info.internalID = id;
      info.name = name;
      info.types = types;
      data->addSpecies(info);
      // The party holds internal IDs while encyclopedia rows use species keys. Mapping each ID to
      // itself lets the tests write one number for both.
      store.internalIDs[{GameVersion::emerald, id, "base"}] = id;
    }
    gameData = std::make_unique<GameDataService>(data);
    // The teams are listed as 8, 1, 9 so that a lookup by list position would fail; the match has
    // to be on ord. Sidney stays last because a test drops that team with pop_back.
    store.gymRosterLists[GameVersion::emerald] = {
        team(8, "Wallace", {{25, 46, {}}}), team(1, "Roxanne", {{74, 12, {}}, {4, 14, {}}, {999, 50, {}}}),
        team(9, "Sidney", {{4, 49, {}}})};
  }

  static quarn::GymTeam team(std::int64_t ord, const std::string& leader,
                             std::vector<quarn::TeamMember> members)
  {
    quarn::GymTeam t;
    t.ord = ord;
    t.leader = leader;
    t.bracket = ord > 8 ? "elite_four" : "gym";
    t.members = std::move(members);
    return t;
  }

  static quarn::GBASave save(const std::vector<std::pair<std::uint16_t, std::uint8_t>>& party)
  {
    quarn::test::Gen3ImageBuilder builder(quarn::GameVariant::emerald);
    builder.partyCount(static_cast<std::uint8_t>(party.size()));
    for (std::size_t i = 0; i < party.size(); ++i) {
      // The level is a plain byte of the 100-byte party record and is set in the raw buffer. The
      // species lies in the encrypted part, so it is set through the parsed record, after the
      // words at 0 and 4 that form the key are in place.
      quarn::Bytes raw(100, 0);
      quarn::writeU32LE(raw, 0, 0x1000u + static_cast<std::uint32_t>(i));
      quarn::writeU32LE(raw, 4, 0x0BADF00D);
      raw[0x54] = party[i].second;
      quarn::Pk3 record = *quarn::Pk3::fromRaw(raw);
      record.setSpecies(party[i].first);
      builder.partyRecord(static_cast<int>(i), record.raw());
    }
    return quarn::GBASave(builder.build());
  }

  std::optional<CoachChallenge> build(std::int64_t badges, const quarn::GBASave& party)
  {
    quarn::SaveState state;
    state.version = GameVersion::emerald;
    // Only the count is filled in; the badge mask keeps its default.
    state.badgeCount = badges;
    return CoachChallenge::build(GameVersion::emerald, state, party, &store, *gameData);
  }
};

TEST_F(CoachChallengeTest, TargetOrdFollowsTheBadges)
{
  const auto party = save({{3, 20}});
  struct Case {
    std::int64_t badges;
    std::string label;
    std::string leader;
  };
  // The target is the team whose ord is the badge count plus one: 0 gives ord 1, 7 gives ord 8,
  // and 8 gives ord 9, which also changes the label.
  for (const auto& c :
       {Case{0, "Next Gym", "Roxanne"}, Case{7, "Next Gym", "Wallace"}, Case{8, "Elite Four", "Sidney"}}) {
    const auto challenge = build(c.badges, party);
    ASSERT_TRUE(challenge) << c.badges;
    EXPECT_EQ(challenge->label, c.label);
    EXPECT_EQ(challenge->leader, c.leader);
  }
  EXPECT_FALSE(build(3, party)); // no ord-4 team
  store.gymRosterLists[GameVersion::emerald].pop_back();
  EXPECT_FALSE(build(8, party)); // no ord-9 team
  EXPECT_FALSE(CoachChallenge::build(GameVersion::emerald, {}, party, nullptr, *gameData));
}

TEST_F(CoachChallengeTest, ThreatsKeepTheEarliestOfTheWorst)
{
  // Paras: Geodude's rock 2×, Charmander's fire 4×. Scyther: rock 4×. Poliwag: no threat from
  // rock/ground/fire.
  const auto challenge = build(0, save({{1, 10}, {2, 11}, {25, 13}}));
  ASSERT_TRUE(challenge);
  ASSERT_TRUE(challenge->headline);
  // Paras and Scyther both face a 4× hit, and Paras wins by standing earlier in the party. Its own
  // 2× threat from Geodude comes first but loses to the worse one.
  EXPECT_EQ(*challenge->headline, (MatchupThreat{"Paras", "Charmander", MoveType::fire, 4}));
  // Threats count once per party member: Paras, Scyther and Pikachu (ground, 2×) make three, less
  // the headline. Counting each pairing would give more.
  EXPECT_EQ(challenge->extraThreatCount, 2);
  EXPECT_EQ(challenge->partyCount, 3);
  // (10 + 11 + 13) / 3 is 11.33, reported as 11.
  EXPECT_EQ(challenge->partyAvgLevel, std::optional<std::int64_t>(11));
  // The unresolved member (999) counts toward the peak.
  EXPECT_EQ(challenge->opponentPeakLevel, 50);

  // Against Wallace's Pikachu only Poliwag is weak (2×); it is the headline alone.
  const auto wallace = build(7, save({{1, 40}, {3, 41}}));
  ASSERT_TRUE(wallace && wallace->headline);
  EXPECT_EQ(*wallace->headline, (MatchupThreat{"Poliwag", "Pikachu", MoveType::electric, 2}));
  EXPECT_EQ(wallace->extraThreatCount, 0);
}

TEST_F(CoachChallengeTest, EmptyPartyHasNoAverageAndNoThreat)
{
  const auto challenge = build(0, save({}));
  ASSERT_TRUE(challenge);
  EXPECT_EQ(challenge->partyCount, 0);
  EXPECT_FALSE(challenge->partyAvgLevel);
  EXPECT_FALSE(challenge->headline);
  // A species the game data cannot resolve counts for the average, not for the matchups.
  const auto unknown = build(0, save({{300, 30}}));
  // The count covers resolved species alone, so it cannot serve as the divisor of the average.
  EXPECT_EQ(unknown->partyCount, 0);
  EXPECT_EQ(unknown->partyAvgLevel, std::optional<std::int64_t>(30));
}

TEST(MissedRouteGroup, BestGradeThenCountThenFirstAppearance)
{
  // Routes 101 and 102 tie at grade 80, and 102 leads with two species against one. Routes 103 and
  // 104 tie on grade and count, so they keep their input order.
  const std::vector<quarn::CatchTarget> targets = {{10, 1, "Route 101", "walk", 80},
                                                   {11, 2, "Route 102", "walk", 80},
                                                   {12, 2, "Route 102", "walk", 50},
                                                   {13, 3, "Route 103", "walk", 40},
                                                   {14, 4, "Route 104", "walk", 40}};
  const auto routes = MissedRoute::group(targets);
  ASSERT_EQ(routes.size(), 4U);
  EXPECT_EQ(routes[0].locationID, 2);
  EXPECT_EQ(routes[0].species, (std::vector<std::int64_t>{11, 12}));
  EXPECT_EQ(routes[0].bestGrade, 80);
  EXPECT_EQ(routes[1].locationID, 1);
  EXPECT_EQ(routes[2].locationID, 3);
  EXPECT_EQ(routes[3].locationID, 4);
}

} // namespace
