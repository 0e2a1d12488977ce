// The shape of the Gold, Silver and Crystal walkthroughs in the generated gamedata.sqlite: sixteen gyms whose
// badge steps meet the right leader, the league opponents, the one-time Pokémon marked missable and the
// Crystal-only content kept out of Gold and Silver. Skipped without the generated database.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameDataGenerated/WalkthroughUnitData.h"
#include "QuarnKit/Gen2/Gen2Save.h"
#include "Support/Gen2ImageBuilder.h"

namespace {

const std::vector<std::string> kGSCVersions = {"gold", "silver", "crystal"};

class JohtoWalkthroughData : public quarn::test::WalkthroughUnitData {};

TEST_F(JohtoWalkthroughData, EachBadgeIsWonOnceInItsLeadersGymChapter)
{
  for (const std::string& v : kGSCVersions) {
    expectEachBadgeInItsLeadersGymChapter(v, 16);
    // Johto's eight come before any Kanto gym.
    EXPECT_EQ(
        count("SELECT MAX(st.chapter_ord) < (SELECT MIN(st2.chapter_ord) FROM walkthrough_step_signal g2 "
              "JOIN (" +
              stepsOf(v) + ") st2 ON st2.id = g2.step_id WHERE g2.version = '" + v +
              "' AND g2.kind = 'badge' AND g2.param > 8) FROM walkthrough_step_signal g JOIN (" + stepsOf(v) +
              ") st ON st.id = g.step_id WHERE g.version = '" + v +
              "' AND g.kind = 'badge' AND g.param <= 8"),
        "1")
        << v;
  }
}

// Clair keeps the Rising Badge after the battle: it is set in Dragon's Den (Gold and Silver: with the Dragon
// Fang; Crystal: after the elder's test), so only the den step carries the badge and its reward.
TEST_F(JohtoWalkthroughData, RisingBadgeIsWonInDragonsDenNotAtClairsBattle)
{
  for (const std::string& v : kGSCVersions) {
    const std::string prefix = v == "crystal" ? "c" : "gs";
    const std::string badgeSteps = "SELECT s.key FROM walkthrough_step s JOIN walkthrough_step_signal g ON g.step_id = "
                                   "s.id WHERE s.version = '" + v + "' AND g.kind = 'badge' AND g.param = 8";
    EXPECT_EQ(column(badgeSteps), std::vector<std::string>{prefix + ".blackthorn-gym.dragons-den"}) << v;
    EXPECT_EQ(column("SELECT s.key FROM walkthrough_step s JOIN walkthrough_step_reward r ON r.step_id = s.id "
                     "WHERE s.version = '" + v + "' AND r.kind = 'badge' AND r.ref = 8"),
              std::vector<std::string>{prefix + ".blackthorn-gym.dragons-den"})
        << v;
    // The battle comes first, in the same chapter.
    EXPECT_EQ(column("SELECT s.key FROM walkthrough_step s JOIN walkthrough_chapter c ON c.id = s.chapter_id "
                     "WHERE s.version = '" + v + "' AND c.key = '" + prefix +
                     ".blackthorn-gym' AND s.key IN ('" + prefix + ".blackthorn-gym.clair', '" + prefix +
                     ".blackthorn-gym.dragons-den') ORDER BY s.ord"),
              (std::vector<std::string>{prefix + ".blackthorn-gym.clair", prefix + ".blackthorn-gym.dragons-den"}))
        << v;
  }
}

TEST_F(JohtoWalkthroughData, LeagueOpponentsHaveOneStepEachAndRedComesAfterTheChampion)
{
  struct Opponent {
    const char* titleKey;
    const char* phase; // "main" for the league, "postgame" for the summit
  };
  const std::vector<Opponent> opponents = {
      {"Will", "main"},  {"Koga", "main"},     {"Bruno", "main"},
      {"Karen", "main"}, {"Champion", "main"}, {"Red", "postgame"},
  };
  for (const std::string& v : kGSCVersions) {
    std::vector<int> ords;
    for (const Opponent& o : opponents) {
      const auto hits = rows("SELECT st.kind, st.chapter_ord * 1000 + st.step_ord FROM (" + stepsOf(v) +
                             ") st WHERE instr(lower(st.title), lower('" + o.titleKey + "')) > 0");
      ASSERT_EQ(hits.size(), 1u) << v << ": " << o.titleKey;
      const std::string kind = hits[0].substr(0, hits[0].find('|'));
      EXPECT_EQ(kind == "postgame" ? "postgame" : "main", std::string(o.phase)) << v << ": " << o.titleKey;
      ords.push_back(std::stoi(hits[0].substr(hits[0].find('|') + 1)));
    }
    for (std::size_t i = 1; i < ords.size(); ++i)
      EXPECT_LT(ords[i - 1], ords[i]) << v << ": " << opponents[i].titleKey << " out of order";
    // The roster names the same opponents.
    EXPECT_EQ(column("SELECT leader_name FROM gym_roster WHERE version = '" + v +
                     "' AND bracket <> 'gym' AND rematch = 0 ORDER BY ord"),
              (std::vector<std::string>{"Will", "Koga", "Bruno", "Karen", "Champion Lance", "Red"}))
        << v;
  }
}

TEST_F(JohtoWalkthroughData, OneTimePokemonAreMissableAndLastingGiftsAreNot)
{
  struct Case {
    int species;
    const char* name;
    bool missable;
    std::vector<std::string> versions;
  };
  const std::vector<Case> cases = {
      {185, "Sudowoodo", true, kGSCVersions}, {130, "Gyarados", true, kGSCVersions},
      {101, "Electrode", true, kGSCVersions}, {143, "Snorlax", true, kGSCVersions},
      {249, "Lugia", true, kGSCVersions},     {250, "Ho-Oh", true, kGSCVersions},
      {243, "Raikou", true, kGSCVersions},    {244, "Entei", true, kGSCVersions},
      {245, "Suicune", true, kGSCVersions},   {175, "Togepi", false, kGSCVersions},
      {133, "Eevee", false, kGSCVersions},    {236, "Tyrogue", false, kGSCVersions},
      {131, "Lapras", false, kGSCVersions},   {147, "Dratini", false, {"crystal"}},
  };
  for (const Case& c : cases) {
    for (const std::string& v : c.versions) {
      const auto flags = column("SELECT DISTINCT st.missable FROM walkthrough_step_reward w JOIN (" +
                                stepsOf(v) + ") st ON st.id = w.step_id WHERE w.version = '" + v +
                                "' AND w.kind = 'species' AND w.ref = " + std::to_string(c.species));
      EXPECT_EQ(flags, std::vector<std::string>{c.missable ? "1" : "0"}) << v << ": " << c.name;
    }
  }
  // A species signal is kept for Pokémon with no other source; it always names a rewarded species.
  for (const std::string& v : kGSCVersions) {
    expectSpeciesSignalsRewarded(v);
  }
}

TEST_F(JohtoWalkthroughData, CrystalOnlyContentStaysOutOfGoldAndSilver)
{
  const std::vector<std::string> crystalOnlySteps = {
      "cianwood-gym.eusine", "suicune.battle",        "blackthorn-gym.dratini",   "sudowoodo.odd-egg",
      "side.battle-tower",   "radio-tower.blue-card", "legendaries.rainbow-wing",
  };
  for (const std::string& suffix : crystalOnlySteps) {
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM walkthrough_step WHERE version = 'crystal' AND key = 'c." + suffix + "'"),
        "1")
        << suffix;
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM walkthrough_step WHERE version IN ('gold','silver') AND key LIKE '%." +
              suffix + "'"),
        "0")
        << suffix;
  }
  // The director's gift and the Pewter old man's wing differ by version.
  struct Gift {
    const char* version;
    const char* stepSuffix;
    const char* item;
  };
  const std::vector<Gift> gifts = {
      {"gold", "radio-tower.director", "Rainbow Wing"},  {"silver", "radio-tower.director", "Silver Wing"},
      {"crystal", "radio-tower.director", "Clear Bell"}, {"gold", "pewter-gym.wing", "Silver Wing"},
      {"silver", "pewter-gym.wing", "Rainbow Wing"},     {"crystal", "pewter-gym.wing", "Silver Wing"},
  };
  for (const Gift& g : gifts) {
    EXPECT_EQ(
        column(std::string("SELECT i.name FROM walkthrough_step_reward w JOIN walkthrough_step s ON s.id = "
                           "w.step_id JOIN gen2_item i ON i.item_id = w.ref WHERE w.version = '") +
               g.version + "' AND w.kind = 'item' AND s.key LIKE '%." + g.stepSuffix + "'"),
        std::vector<std::string>{g.item})
        << g.version << " " << g.stepSuffix;
  }
  for (const char* item : {"Clear Bell", "Blue Card"}) {
    EXPECT_EQ(
        count(std::string("SELECT COUNT(*) FROM walkthrough_step_reward w JOIN gen2_item i ON i.item_id = "
                          "w.ref WHERE w.version IN ('gold','silver') AND w.kind = 'item' AND i.name = '") +
              item + "'"),
        "0")
        << item;
  }
}

// Elm's Master Ball after the Rising Badge: a save with the eight Johto badges has passed Dragon's Den and leaves
// the visit open; one that has gone on to Kanto's badges presumes it.
TEST_F(JohtoWalkthroughData, ElmsMasterBallFollowsTheRisingBadge)
{
  const auto stateOf = [](quarn::GameVersion version, std::uint8_t kanto) {
    const auto family = version == quarn::GameVersion::crystal ? quarn::test::Gen2ImageBuilder::Family::crystal
                                                               : quarn::test::Gen2ImageBuilder::Family::goldSilver;
    quarn::test::Gen2ImageBuilder builder(family);
    builder.badges(0xFF, kanto);
    return quarn::SaveState::from(quarn::Gen2Save(builder.build()), version);
  };
  for (const quarn::GameVersion v : {quarn::GameVersion::gold, quarn::GameVersion::silver, quarn::GameVersion::crystal}) {
    const std::string p = v == quarn::GameVersion::crystal ? "c" : "gs";
    expectBeatPresumedOnceALaterStepIsProven(v, p + ".victory-road.master-ball", p + ".blackthorn-gym.dragons-den",
                                             p + ".viridian-gym.blue", stateOf(v, 0), stateOf(v, 0xFF));
  }
}

TEST_F(JohtoWalkthroughData, EveryHiddenMachineIsRewardedOnce)
{
  for (const std::string& v : kGSCVersions) {
    EXPECT_EQ(
        column("SELECT i.name FROM walkthrough_step_reward w JOIN gen2_item i ON i.item_id = w.ref WHERE "
               "w.version = '" +
               v + "' AND w.kind = 'item' AND i.name LIKE 'HM%' ORDER BY i.name"),
        (std::vector<std::string>{"HM01", "HM02", "HM03", "HM04", "HM05", "HM06", "HM07"}))
        << v;
  }
}

} // namespace
