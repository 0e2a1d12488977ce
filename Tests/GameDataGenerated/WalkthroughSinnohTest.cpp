// The shape of the Diamond, Pearl and Platinum walkthroughs in the generated gamedata.sqlite: eight gyms in
// each version's own order whose badge steps meet the right leader, the league in order with the Hall of Fame
// on the Champion, a postgame with the National Pokédex, and a builder-made Platinum save judged against the
// whole walkthrough. Skipped without the generated database.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameDataGenerated/WalkthroughUnitData.h"
#include "QuarnKit/Gen4/Gen4Save.h"
#include "QuarnKit/Progress/SaveState.h"
#include "QuarnKit/Walkthrough/WalkthroughProgress.h"
#include "QuarnKit/Walkthrough/WalkthroughSQLiteStore.h"
#include "Support/Gen4ImageBuilder.h"

namespace {

using quarn::GameVersion;
using Signal = quarn::WalkthroughSignal;

const std::vector<std::string> kSinnohVersions = {"diamond", "pearl", "platinum"};

class SinnohWalkthroughData : public quarn::test::WalkthroughUnitData {};

// Badge numbers are the save's badge bits; the chapters follow each version's own order of gyms.
TEST_F(SinnohWalkthroughData, GymChaptersFollowEachVersionsOrderAndMeetTheRostersLeader)
{
  struct Case {
    std::string version;
    std::vector<std::string> badgesInReadingOrder;
  };
  const std::vector<Case> cases = {
      {"diamond", {"1", "2", "3", "4", "5", "6", "7", "8"}},
      {"pearl", {"1", "2", "3", "4", "5", "6", "7", "8"}},
      {"platinum", {"1", "2", "5", "3", "4", "6", "7", "8"}},
  };
  for (const Case& c : cases) {
    const std::string& v = c.version;
    expectEachBadgeInItsLeadersGymChapter(v, 8);
    EXPECT_EQ(badgesInReadingOrder(v), c.badgesInReadingOrder) << v;
  }
}

TEST_F(SinnohWalkthroughData, LeagueInOrderAfterTheGymsAndAPostgameWithTheNationalDex)
{
  const std::vector<std::string> opponents = {"Aaron", "Bertha", "Flint", "Lucian", "Champion"};
  for (const std::string& v : kSinnohVersions) {
    EXPECT_EQ(column("SELECT leader_name FROM gym_roster WHERE version = '" + v +
                     "' AND bracket <> 'gym' AND rematch = 0 ORDER BY ord"),
              (std::vector<std::string>{"Aaron", "Bertha", "Flint", "Lucian", "Champion Cynthia"}))
        << v;
    int previous = std::stoi(
        count("SELECT MAX(st.chapter_ord * 1000 + st.step_ord) FROM walkthrough_step_signal g "
              "JOIN (" +
              stepsOf(v) + ") st ON st.id = g.step_id WHERE g.version = '" + v + "' AND g.kind = 'badge'"));
    for (const std::string& o : opponents) {
      const auto hits = column("SELECT st.chapter_ord * 1000 + st.step_ord FROM (" + stepsOf(v) +
                               ") st WHERE instr(st.title, '" + o + "') > 0 AND st.kind = ''");
      ASSERT_EQ(hits.size(), 1u) << v << ": " << o;
      EXPECT_LT(previous, std::stoi(hits[0])) << v << ": " << o << " out of order";
      previous = std::stoi(hits[0]);
    }
    // The Hall of Fame is the Champion's signal and nobody else's.
    EXPECT_EQ(column("SELECT st.title FROM walkthrough_step_signal g JOIN (" + stepsOf(v) +
                     ") st ON st.id = g.step_id WHERE g.version = '" + v + "' AND g.kind = 'hall_of_fame'")
                  .size(),
              1u)
        << v;
    EXPECT_EQ(count("SELECT COUNT(*) FROM walkthrough_step_signal g JOIN (" + stepsOf(v) +
                    ") st ON st.id = g.step_id WHERE g.version = '" + v +
                    "' AND g.kind = 'hall_of_fame' AND instr(st.title, 'Champion') > 0"),
              "1")
        << v;
    EXPECT_EQ(count("SELECT COUNT(*) FROM walkthrough_step_signal g JOIN (" + stepsOf(v) +
                    ") st ON st.id = g.step_id WHERE g.version = '" + v +
                    "' AND g.kind = 'national_dex' AND st.kind = 'postgame'"),
              "1")
        << v;
  }
}

TEST_F(SinnohWalkthroughData, EveryHiddenMachineIsRewardedOnceAndSignalledByItsItem)
{
  const std::vector<std::string> hms = {"HM01", "HM02", "HM03", "HM04", "HM05", "HM06", "HM07", "HM08"};
  for (const std::string& v : kSinnohVersions) {
    EXPECT_EQ(
        column("SELECT i.name FROM walkthrough_step_reward w JOIN gen4_item i ON i.item_id = w.ref WHERE "
               "w.version = '" +
               v + "' AND w.kind = 'item' AND i.name LIKE 'HM%' ORDER BY i.name"),
        hms)
        << v;
    // The step that hands out an HM is the one its bag signal ticks.
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM walkthrough_step_signal g JOIN gen4_item i ON i.item_id = g.param WHERE "
              "g.version = '" +
              v +
              "' AND g.kind = 'bag_item' AND i.name LIKE 'HM%' AND NOT EXISTS (SELECT 1 FROM "
              "walkthrough_step_reward w WHERE w.version = g.version AND w.step_id = g.step_id AND "
              "w.kind = 'item' AND w.ref = g.param)"),
        "0")
        << v;
  }
}

// Version mascots and version-only gifts stay in their own version.
TEST_F(SinnohWalkthroughData, VersionOnlyRewardsStayInTheirVersion)
{
  struct Case {
    int species;
    std::vector<std::string> versions; // where the walkthrough rewards it
  };
  const std::vector<Case> cases = {
      {483, {"diamond", "platinum"}},
      {484, {"pearl", "platinum"}},
      {487, {"platinum"}},
      {387, {"diamond", "pearl", "platinum"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(
        column("SELECT DISTINCT version FROM walkthrough_step_reward WHERE kind = 'species' AND ref = " +
               std::to_string(c.species) +
               " AND version IN ('diamond','pearl','platinum') ORDER BY CASE version WHEN 'diamond' "
               "THEN 1 WHEN 'pearl' THEN 2 ELSE 3 END"),
        c.versions)
        << c.species;
  }
}

// A Platinum save with the first four badges of the game's own order (Coal, Forest, Relic, Cobble), the
// Bicycle and HM01: those steps are verified, the frontier is the fourth leader and nothing after it counts
// as done.
TEST_F(SinnohWalkthroughData, PlatinumFourBadgesBicycleAndCutPutTheFrontierAtTheFourthLeader)
{
  const quarn::WalkthroughSQLiteStore store(path_.string());
  std::vector<quarn::WalkthroughProgress::Item> items;
  for (const quarn::WalkthroughChapter& chapter : store.chapters(GameVersion::platinum)) {
    for (const quarn::WalkthroughStep& step : store.steps(GameVersion::platinum, chapter.id)) {
      items.push_back({step.id, step.key, step.missable, store.stepSignals(GameVersion::platinum, step.id)});
    }
  }
  ASSERT_FALSE(items.empty());

  quarn::test::Gen4ImageBuilder builder(quarn::Gen4SaveFile::Layout::platinum);
  builder.setU8(quarn::Gen4SaveFile::BlockKind::general, 0x82, 0b0001'0111); // badges 1, 2, 3 and 5
  quarn::Gen4Save save(builder.build());
  ASSERT_TRUE(save.setBagItem(quarn::Gen4Save::BagPocket::keyItems, 450, 1)); // Bicycle
  ASSERT_TRUE(save.setBagItem(quarn::Gen4Save::BagPocket::tmHMs, 420, 1));    // HM01
  const quarn::WalkthroughProgress progress(items, quarn::SaveState::from(save, GameVersion::platinum), {});

  // A missing key fails the test and reads as the first step, so lookups stay in range.
  const auto indexOf = [&](const std::string& key) {
    const auto it = std::find_if(items.begin(), items.end(), [&](const auto& i) { return i.key == key; });
    if (it == items.end()) {
      ADD_FAILURE() << "no step " << key;
      return std::int64_t{0};
    }
    return static_cast<std::int64_t>(it - items.begin());
  };
  const auto at = [&](const char* key) { return items[static_cast<std::size_t>(indexOf(key))].id; };
  for (const char* key :
       {"pt.oreburgh-gym.roark", "pt.eterna-gym.gardenia", "pt.eterna-gym.cut", "pt.eterna-building.bicycle",
        "pt.hearthome-gym.fantina", "pt.veilstone-gym.maylene"}) {
    EXPECT_EQ(progress.state(at(key)), quarn::WalkthroughStepState::verified) << key;
  }
  const std::int64_t frontier = progress.frontierIndex();
  EXPECT_EQ(frontier, indexOf("pt.veilstone-gym.maylene"));
  ASSERT_LT(static_cast<std::size_t>(frontier) + 1, items.size());
  // Earlier unproven steps are presumed, HMs not in the bag included.
  EXPECT_EQ(progress.state(at("pt.jubilife.rock-smash")), quarn::WalkthroughStepState::presumed);
  // After it nothing is presumed: the next step is open and the next objective, the tag battle outside the
  // gym stays open, the missing HM02 contradicts its step and the fifth badge is not won.
  const auto& next = items[static_cast<std::size_t>(frontier) + 1];
  EXPECT_EQ(progress.state(next.id), quarn::WalkthroughStepState::open) << next.key;
  EXPECT_EQ(progress.nextObjectiveStepID(), std::optional<std::int64_t>(next.id));
  EXPECT_EQ(progress.state(at("pt.veilstone-gym.grunts")), quarn::WalkthroughStepState::open);
  for (const char* key : {"pt.veilstone-gym.warehouse", "pt.pastoria-gym.wake"})
    EXPECT_EQ(progress.state(at(key)), quarn::WalkthroughStepState::unmetSignal) << key;
}

// The Canalave Library meeting after the Mine Badge, before the blast at Lake Valor: a save with the first six
// badges leaves it open, one that has gone on to the seventh presumes it.
TEST_F(SinnohWalkthroughData, CanalaveLibraryMeetingFollowsTheMineBadge)
{
  const auto stateOf = [](quarn::GameVersion version, std::uint8_t badges) {
    const bool platinum = version == quarn::GameVersion::platinum;
    quarn::test::Gen4ImageBuilder builder(platinum ? quarn::Gen4SaveFile::Layout::platinum
                                                   : quarn::Gen4SaveFile::Layout::diamondPearl);
    builder.setU8(quarn::Gen4SaveFile::BlockKind::general, platinum ? 0x82 : 0x7E, badges);
    return quarn::SaveState::from(quarn::Gen4Save(builder.build()), version);
  };
  for (const quarn::GameVersion v : {quarn::GameVersion::diamond, quarn::GameVersion::pearl, quarn::GameVersion::platinum}) {
    const std::string p = v == quarn::GameVersion::platinum ? "pt" : "dp";
    expectBeatPresumedOnceALaterStepIsProven(v, p + ".lakes.library", p + ".canalave-gym.byron",
                                             p + ".snowpoint-gym.candice", stateOf(v, 0x3F), stateOf(v, 0x7F));
  }
}

} // namespace
