// The shipped Black 2 and White 2 walkthrough: its structure per version, the version-only entries, and its
// signals judged against builder-made Generation V saves.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameDataGenerated/Gen5WalkthroughSave.h"
#include "GameDataGenerated/WalkthroughUnitData.h"
#include "QuarnKit/Gen5/Gen5Save.h"
#include "QuarnKit/Progress/SaveState.h"
#include "QuarnKit/Walkthrough/SignalEvaluator.h"
#include "QuarnKit/Walkthrough/WalkthroughProgress.h"
#include "QuarnKit/Walkthrough/WalkthroughSQLiteStore.h"

namespace {

using quarn::GameVersion;
using Signal = quarn::WalkthroughSignal;

struct Version {
  GameVersion version;
  const char* name;
};

const std::vector<Version> kB2W2Versions = {{GameVersion::black2, "black2"}, {GameVersion::white2, "white2"}};

std::string quoted(const std::string& text)
{
  return "'" + text + "'";
}

using quarn::test::LoadedStep;

class WalkthroughBlack2White2 : public quarn::test::WalkthroughUnitData {
protected:
  std::set<std::string> stepKeys(const std::string& version) const
  {
    const auto keys = column("SELECT key FROM walkthrough_step WHERE version = " + quoted(version));
    return {keys.begin(), keys.end()};
  }
};

bool carries(const LoadedStep& step, const Signal& signal)
{
  return std::find(step.signals.begin(), step.signals.end(), signal) != step.signals.end();
}

// A Black 2/White 2 image holding the given badge bits, caught species and National Pokédex flag.
quarn::SaveState stateOf(GameVersion version, std::uint8_t badges, const std::set<int>& caught,
                         bool nationalDex)
{
  return quarn::test::gen5WalkthroughState(quarn::Gen5Save::Layout::black2White2, version, badges, caught,
                                           nationalDex);
}

TEST_F(WalkthroughBlack2White2, EachVersionHasItsGymsLeagueAndPostgame)
{
  for (const Version& v : kB2W2Versions) {
    SCOPED_TRACE(v.name);
    const auto steps = load(v.version);
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(firstValue("SELECT COUNT(*) FROM walkthrough_chapter WHERE version = " + quoted(v.name) +
                         " AND kind = 'gym'"),
              std::optional<std::string>("8"));
    // Badge n is signalled by exactly one step, in the gym chapter of badge n, and the gyms come in order.
    std::size_t previous = 0;
    for (std::int64_t badge = 1; badge <= 8; ++badge) {
      std::vector<std::size_t> holders;
      for (std::size_t i = 0; i < steps.size(); ++i) {
        if (carries(steps[i], Signal::badge(badge)))
          holders.push_back(i);
      }
      ASSERT_EQ(holders.size(), 1u) << "badge " << badge;
      EXPECT_EQ(steps[holders[0]].chapterKind, "gym") << steps[holders[0]].step.key;
      EXPECT_GT(holders[0], previous) << "badge " << badge;
      previous = holders[0];
    }
    // The Elite Four and Champion steps are keyed after the roster, Iris before every postgame chapter.
    const auto roster = column("SELECT lower(leader_name) FROM gym_roster WHERE version = " + quoted(v.name) +
                               " AND rematch = 0 AND bracket <> 'gym' ORDER BY ord");
    ASSERT_EQ(roster.size(), 5u);
    std::size_t champion = steps.size();
    for (std::size_t r = 0; r < roster.size(); ++r) {
      const std::string key =
          r == 4 ? "b2w2.league.champion" : "b2w2.league." + roster[r].substr(0, roster[r].find(' '));
      const auto it =
          std::find_if(steps.begin(), steps.end(), [&](const LoadedStep& s) { return s.step.key == key; });
      ASSERT_NE(it, steps.end()) << key;
      if (r == 4) {
        champion = static_cast<std::size_t>(it - steps.begin());
        EXPECT_NE(it->step.title.find("Champion"), std::string::npos) << it->step.title;
        EXPECT_NE(it->step.title.find("Iris"), std::string::npos) << it->step.title;
      }
    }
    const auto firstPostgame = std::find_if(steps.begin(), steps.end(),
                                            [](const LoadedStep& s) { return s.chapterKind == "postgame"; });
    ASSERT_NE(firstPostgame, steps.end());
    EXPECT_LT(champion, static_cast<std::size_t>(firstPostgame - steps.begin()));
    EXPECT_EQ(rows("SELECT key FROM walkthrough_step WHERE version = " + quoted(v.name) +
                   " AND title LIKE '%Champion%'"),
              std::vector<std::string>{"b2w2.league.champion"});
    // The postgame chapter holds the one National Pokédex step.
    const auto national = std::count_if(steps.begin(), steps.end(), [](const LoadedStep& s) {
      return s.chapterKind == "postgame" && carries(s, Signal::nationalDex());
    });
    EXPECT_EQ(national, 1);
  }
}

// Each leader's step rewards the TM the machine table places with that leader's gym: the badge step in the
// gym's city gives exactly that machine,
TEST_F(WalkthroughBlack2White2, EachLeaderRewardsTheGymsMachine)
{
  for (const Version& v : kB2W2Versions) {
    SCOPED_TRACE(v.name);
    const auto missing = rows(
        "SELECT m.number, m.location FROM gen5_machine_location m WHERE m.version = " + quoted(v.name) +
        " AND m.kind = 'tm' AND m.note LIKE 'Reward for defeating the Gym Leader%' AND NOT EXISTS (SELECT 1 FROM "
        "walkthrough_step s JOIN walkthrough_step_signal g ON g.step_id = s.id AND g.kind = 'badge' JOIN "
        "walkthrough_step_reward w ON w.step_id = s.id AND w.kind = 'tm' AND w.ref = m.number JOIN gen5_location "
        "l ON l.version = s.version AND l.location_id = s.location_id WHERE s.version = m.version AND l.name = "
        "m.location)");
    EXPECT_EQ(missing, std::vector<std::string>{});
    // and no leader's step goes without a machine.
    EXPECT_EQ(rows("SELECT s.key FROM walkthrough_step s JOIN walkthrough_step_signal g ON g.step_id = s.id AND "
                   "g.kind = 'badge' WHERE s.version = " +
                   quoted(v.name) +
                   " AND NOT EXISTS (SELECT 1 FROM walkthrough_step_reward w WHERE w.step_id = s.id AND w.kind = "
                   "'tm')"),
              std::vector<std::string>{});
  }
}

// A Generation V save proves badges, caught species, the caught count and the National Pokédex only, and a
// caught signal names a species with no wild encounter in that version (a gift or one-time encounter).
TEST_F(WalkthroughBlack2White2, SignalsStayWithinWhatTheSaveProves)
{
  for (const Version& v : kB2W2Versions) {
    SCOPED_TRACE(v.name);
    EXPECT_EQ(rows("SELECT DISTINCT g.kind FROM walkthrough_step_signal g JOIN walkthrough_step s ON s.id = "
                   "g.step_id WHERE s.version = " +
                   quoted(v.name) +
                   " AND s.key LIKE 'b2w2.%' AND g.kind NOT IN ('badge', 'species_caught', "
                   "'dex_caught_count', 'national_dex')"),
              std::vector<std::string>{});
    EXPECT_EQ(
        rows("SELECT DISTINCT g.param FROM walkthrough_step_signal g WHERE g.version = " + quoted(v.name) +
             " AND g.kind = 'species_caught' AND EXISTS (SELECT 1 FROM gen5_encounter e WHERE e.version = "
             "g.version AND e.species_key = g.param)"),
        std::vector<std::string>{});
    // Every step has a body that describes the game; what ticks a step is its signals, not its text.
    for (const LoadedStep& s : load(v.version)) {
      EXPECT_FALSE(s.step.body.empty()) << s.step.key;
      for (const char* aboutTheProgram : {"Tick ", " tick ", "Done when", "done when", "Done once", "done once"})
        EXPECT_EQ(s.step.body.find(aboutTheProgram), std::string::npos) << s.step.key << ": " << aboutTheProgram;
    }
  }
}

TEST_F(WalkthroughBlack2White2, VersionOnlyStepsStayInTheirVersion)
{
  const auto black2 = stepKeys("black2");
  const auto white2 = stepKeys("white2");
  struct Case {
    const char* key;
    bool inBlack2;
    bool inWhite2;
  };
  for (const Case& c :
       {Case{"b2w2.postgame.black-tower", true, false}, Case{"b2w2.postgame.white-treehollow", false, true},
        Case{"b2w2.postgame.dragon", true, true}}) {
    EXPECT_EQ(black2.contains(c.key), c.inBlack2) << c.key;
    EXPECT_EQ(white2.contains(c.key), c.inWhite2) << c.key;
  }
  // Every other step is shared by both versions.
  std::vector<std::string> onlyOne;
  std::ranges::set_symmetric_difference(black2, white2, std::back_inserter(onlyOne));
  EXPECT_EQ(onlyOne,
            (std::vector<std::string>{"b2w2.postgame.black-tower", "b2w2.postgame.white-treehollow"}));
  // The mascot fusion and N's dragon follow the version: Zekrom in Black 2, Reshiram in White 2.
  struct Dragon {
    const char* version;
    const char* fusion;
    int caught;
    int other;
  };
  for (const Dragon& d :
       {Dragon{"black2", "Black Kyurem", 644, 643}, Dragon{"white2", "White Kyurem", 643, 644}}) {
    SCOPED_TRACE(d.version);
    const auto title = firstValue("SELECT title FROM walkthrough_step WHERE version = " + quoted(d.version) +
                                  " AND key = 'b2w2.plasma-frigate.kyurem'");
    ASSERT_TRUE(title.has_value());
    EXPECT_EQ(title->rfind(d.fusion, 0), 0u) << *title;
    const std::string step = "(SELECT id FROM walkthrough_step WHERE version = " + quoted(d.version) +
                             " AND key = 'b2w2.postgame.dragon')";
    EXPECT_EQ(column("SELECT param FROM walkthrough_step_signal WHERE step_id = " + step),
              std::vector<std::string>{std::to_string(d.caught)});
    EXPECT_EQ(column("SELECT ref FROM walkthrough_step_reward WHERE step_id = " + step),
              std::vector<std::string>{std::to_string(d.caught)});
  }
  // The unit serves only its own two versions.
  EXPECT_EQ(firstValue("SELECT COUNT(*) FROM walkthrough_step WHERE key LIKE 'b2w2.%' AND version NOT IN "
                       "('black2', 'white2')"),
            std::optional<std::string>("0"));
}

// A White 2 or Black 2 save with the first four badges: the frontier is Elesa's step, earlier unsignalled
// steps are presumed, Clay's step is contradicted and later unsignalled steps stay open. The postgame signals
// read as met once the save holds the National Pokédex and the version's dragon.
TEST_F(WalkthroughBlack2White2, BuiltSavesPlaceTheFrontierAndProveThePostgame)
{
  for (const Version& v : kB2W2Versions) {
    SCOPED_TRACE(v.name);
    const auto steps = load(v.version);
    std::vector<quarn::WalkthroughProgress::Item> items;
    for (const LoadedStep& s : steps)
      items.push_back({s.step.id, s.step.key, s.step.missable, s.signals});
    const quarn::WalkthroughProgress progress(items, stateOf(v.version, 0x0F, {495, 519}, false), {});

    ASSERT_GE(progress.frontierIndex(), 0);
    const auto frontier = static_cast<std::size_t>(progress.frontierIndex());
    EXPECT_EQ(steps[frontier].step.key, "b2w2.nimbasa-gym.elesa");
    for (std::size_t i = 0; i < frontier; ++i) {
      // The starter's and Route 19's caught counts are met by the two caught species.
      const auto expected = steps[i].signals.empty() ? quarn::WalkthroughStepState::presumed
                                                     : quarn::WalkthroughStepState::verified;
      EXPECT_EQ(progress.state(steps[i].step.id), expected) << steps[i].step.key;
    }
    for (std::size_t i = frontier + 1; i < steps.size(); ++i) {
      const auto expected = steps[i].signals.empty() ? quarn::WalkthroughStepState::open
                                                     : quarn::WalkthroughStepState::unmetSignal;
      EXPECT_EQ(progress.state(steps[i].step.id), expected) << steps[i].step.key;
    }

    const int dragon = v.version == GameVersion::black2 ? 644 : 643;
    const auto dragonStep = std::find_if(
        steps.begin(), steps.end(), [](const LoadedStep& s) { return s.step.key == "b2w2.postgame.dragon"; });
    const auto dexStep = std::find_if(steps.begin(), steps.end(), [](const LoadedStep& s) {
      return s.step.key == "b2w2.postgame.national-dex";
    });
    ASSERT_NE(dragonStep, steps.end());
    ASSERT_NE(dexStep, steps.end());
    const quarn::SignalEvaluator cleared(stateOf(v.version, 0xFF, {495, dragon}, true));
    EXPECT_EQ(cleared.autoStatus(dragonStep->signals), quarn::StepStatus::met);
    EXPECT_EQ(cleared.autoStatus(dexStep->signals), quarn::StepStatus::met);
    const quarn::SignalEvaluator counterpart(stateOf(v.version, 0xFF, {495, 643 + 644 - dragon}, false));
    EXPECT_EQ(counterpart.autoStatus(dragonStep->signals), quarn::StepStatus::unmet);
    EXPECT_EQ(counterpart.autoStatus(dexStep->signals), quarn::StepStatus::unmet);
  }
}

// Each HM step sits where the story hands the machine out, in reading order: Roxie's Cut at the Virbank
// docks, Strength in the sewers, Bianca's Fly on Route 5, Cheren's Surf on Route 6 and, after the credits,
// Hugh's Dive in Undella Town. Kyurem is caught in the Giant Chasm only after the credits, and a save holding
// it meets the step.
TEST_F(WalkthroughBlack2White2, HmGiftsAndTheChasmKyuremSitWhereTheStoryPutsThem)
{
  for (const Version& v : kB2W2Versions) {
    SCOPED_TRACE(v.name);
    EXPECT_EQ(
        column(
            "SELECT i.name || '|' || st.kind || '|' || l.name FROM walkthrough_step_reward w JOIN gen5_item "
            "i ON i.item_id = w.ref JOIN (" +
            stepsOf(v.name) +
            ") st ON st.id = w.step_id JOIN walkthrough_step s ON s.id = w.step_id JOIN gen5_location l ON "
            "l.version = s.version AND l.location_id = s.location_id WHERE w.version = " +
            quoted(v.name) + " AND w.kind = 'item' AND i.name LIKE 'HM%' ORDER BY st.pos"),
        (std::vector<std::string>{"HM01|gym|Virbank City", "HM04|team|Castelia Sewers",
                                  "HM02|gym|Driftveil Drawbridge", "HM03|gym|Route 6",
                                  "HM06|postgame|Undella Town"}));
    EXPECT_EQ(
        column("SELECT s.key FROM walkthrough_step s JOIN walkthrough_step_reward w ON w.step_id = s.id AND "
               "w.kind = 'item' AND w.label = 'HM06' JOIN walkthrough_step_requirement q ON q.step_id = s.id "
               "AND q.kind = 'postgame' WHERE s.version = " +
               quoted(v.name)),
        std::vector<std::string>{"b2w2.postgame.dive"});

    const auto steps = load(v.version);
    const auto kyurem = std::find_if(steps.begin(), steps.end(), [](const LoadedStep& s) {
      return carries(s, Signal::speciesCaught(646));
    });
    ASSERT_NE(kyurem, steps.end());
    EXPECT_EQ(kyurem->step.key, "b2w2.postgame.kyurem");
    EXPECT_EQ(kyurem->chapterKind, "postgame");
    EXPECT_EQ(firstValue("SELECT COUNT(*) FROM walkthrough_step_requirement WHERE step_id = " +
                         std::to_string(kyurem->step.id) + " AND kind = 'postgame'"),
              std::optional<std::string>("1"));
    EXPECT_EQ(quarn::SignalEvaluator(stateOf(v.version, 0xFF, {495, 646}, true)).autoStatus(kyurem->signals),
              quarn::StepStatus::met);
    EXPECT_EQ(quarn::SignalEvaluator(stateOf(v.version, 0xFF, {495}, true)).autoStatus(kyurem->signals),
              quarn::StepStatus::unmet);
  }
}

// Zinzolin and Colress aboard the landed Plasma Frigate and Hugh on Victory Road come after the Wave Badge and
// before the credits: a save with the eight badges leaves them open, a save past the credits with the National
// Pokédex presumes them.
TEST_F(WalkthroughBlack2White2, FrigateAndVictoryRoadBattlesFollowTheWaveBadge)
{
  for (const Version& v : kB2W2Versions) {
    for (const char* beat : {"b2w2.plasma-frigate.zinzolin", "b2w2.plasma-frigate.colress", "b2w2.victory-road.hugh"}) {
      expectBeatPresumedOnceALaterStepIsProven(v.version, beat, "b2w2.humilau-gym.marlon", "b2w2.postgame.national-dex",
                                               stateOf(v.version, 0xFF, {}, false), stateOf(v.version, 0xFF, {}, true));
    }
    // Both battles aboard come before Kyurem and Ghetsis, Hugh's after the climb.
    const auto steps = load(v.version);
    const auto at = [&](const char* key) {
      return std::find_if(steps.begin(), steps.end(), [&](const LoadedStep& s) { return s.step.key == key; });
    };
    EXPECT_LT(at("b2w2.plasma-frigate.chasm"), at("b2w2.plasma-frigate.zinzolin"));
    EXPECT_LT(at("b2w2.plasma-frigate.colress"), at("b2w2.plasma-frigate.kyurem"));
    EXPECT_LT(at("b2w2.victory-road.road"), at("b2w2.victory-road.hugh"));
  }
}

} // namespace
