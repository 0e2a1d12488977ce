// The shape of the Black and White walkthroughs in the generated gamedata.sqlite: eight gyms whose badge
// steps meet the roster's leader, the Elite Four as the roster names them, Alder as the postgame Champion,
// the National Pokédex step, and the version-only steps kept out of the counterpart. Skipped without the
// generated database.
#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameDataGenerated/Gen5WalkthroughSave.h"
#include "GameDataGenerated/WalkthroughUnitData.h"
#include "QuarnKit/Gen5/Gen5Save.h"

namespace {

const std::vector<std::string> kBWVersions = {"black", "white"};

class UnovaWalkthroughData : public quarn::test::WalkthroughUnitData {};

TEST_F(UnovaWalkthroughData, EachBadgeIsWonOnceInItsLeadersGymChapter)
{
  for (const std::string& v : kBWVersions) {
    expectEachBadgeInItsLeadersGymChapter(v, 8);
    // Badges come in order along the walkthrough.
    EXPECT_EQ(badgesInReadingOrder(v), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8"}))
        << v;
  }
  // The eighth leader differs by version.
  EXPECT_EQ(count("SELECT title FROM walkthrough_chapter WHERE version = 'black' AND kind = 'gym' AND ord = "
                  "(SELECT MAX(ord) FROM walkthrough_chapter WHERE version = 'black' AND kind = 'gym')"),
            "Drayden: Opelucid Gym");
  EXPECT_EQ(count("SELECT title FROM walkthrough_chapter WHERE version = 'white' AND kind = 'gym' AND ord = "
                  "(SELECT MAX(ord) FROM walkthrough_chapter WHERE version = 'white' AND kind = 'gym')"),
            "Iris: Opelucid Gym");
}

TEST_F(UnovaWalkthroughData, EliteFourMatchTheRosterAndAlderIsThePostgameChampion)
{
  struct Opponent {
    const char* titleKey; // the roster key a battle title carries
    const char* leader;   // the roster's stored name
    bool postgame;
  };
  const std::vector<Opponent> opponents = {
      {"shauntal", "Shauntal", false}, {"grimsley", "Grimsley", false},      {"caitlin", "Caitlin", false},
      {"marshal", "Marshal", false},   {"champion", "Champion Alder", true},
  };
  for (const std::string& v : kBWVersions) {
    EXPECT_EQ(column("SELECT leader_name FROM gym_roster WHERE version = '" + v +
                     "' AND IFNULL(bracket, 'gym') <> 'gym' AND rematch = 0 ORDER BY ord"),
              (std::vector<std::string>{"Shauntal", "Grimsley", "Caitlin", "Marshal", "Champion Alder"}))
        << v;
    int lastLeagueChapter = 0;
    int championChapter = 0;
    for (const Opponent& o : opponents) {
      const auto hits = rows("SELECT st.kind, st.chapter_ord FROM (" + stepsOf(v) +
                             ") st WHERE instr(lower(st.title), '" + o.titleKey + "') > 0");
      ASSERT_EQ(hits.size(), 1u) << v << ": " << o.titleKey;
      const std::string kind = hits[0].substr(0, hits[0].find('|'));
      const int chapter = std::stoi(hits[0].substr(hits[0].find('|') + 1));
      EXPECT_EQ(kind == "postgame", o.postgame) << v << ": " << o.titleKey;
      if (o.postgame)
        championChapter = chapter;
      else
        lastLeagueChapter = std::max(lastLeagueChapter, chapter);
    }
    EXPECT_LT(lastLeagueChapter, championChapter) << v;
    // The Champion's title carries the word with its capital, and no step before the postgame names a
    // Champion.
    EXPECT_EQ(count("SELECT COUNT(*) FROM (" + stepsOf(v) + ") st WHERE instr(st.title, 'Champion') > 0"),
              "1")
        << v;
    // One National Pokédex step, in a postgame chapter.
    EXPECT_EQ(column("SELECT st.kind FROM walkthrough_step_signal g JOIN (" + stepsOf(v) +
                     ") st ON st.id = g.step_id WHERE g.version = '" + v + "' AND g.kind = 'national_dex'"),
              std::vector<std::string>{"postgame"})
        << v;
  }
}

TEST_F(UnovaWalkthroughData, VersionOnlyContentStaysInItsVersion)
{
  struct Only {
    const char* version;
    const char* other;
    const char* stepKey;
  };
  const std::vector<Only> steps = {
      {"black", "white", "bw.opelucid-gym.drayden"},
      {"black", "white", "bw.postgame.black-city"},
      {"white", "black", "bw.opelucid-gym.iris"},
      {"white", "black", "bw.postgame.white-forest"},
  };
  for (const Only& o : steps) {
    EXPECT_EQ(count(std::string("SELECT COUNT(*) FROM walkthrough_step WHERE version = '") + o.version +
                    "' AND key = '" + o.stepKey + "'"),
              "1")
        << o.stepKey;
    EXPECT_EQ(count(std::string("SELECT COUNT(*) FROM walkthrough_step WHERE version = '") + o.other +
                    "' AND key = '" + o.stepKey + "'"),
              "0")
        << o.stepKey;
  }
  // The mascot caught in N's Castle, the stone that wakes it and the roaming genie follow the version.
  struct Exclusive {
    const char* version;
    const char* mascot;
    const char* stone;
    std::vector<std::string> species; // of the version's own legendaries, as rewarded
  };
  const std::vector<Exclusive> exclusives = {{"black", "643", "Light Stone", {"641", "643"}},
                                             {"white", "644", "Dark Stone", {"642", "644"}}};
  for (const Exclusive& e : exclusives) {
    const std::string v = e.version;
    EXPECT_EQ(
        column("SELECT g.param FROM walkthrough_step_signal g JOIN walkthrough_step s ON s.id = g.step_id "
               "WHERE g.version = '" +
               v + "' AND g.kind = 'species_caught' AND s.key = 'bw.ns-castle.mascot'"),
        std::vector<std::string>{e.mascot})
        << v;
    EXPECT_EQ(column("SELECT DISTINCT w.ref FROM walkthrough_step_reward w WHERE w.version = '" + v +
                     "' AND w.kind = 'species' AND w.ref IN (641, 642, 643, 644) ORDER BY w.ref"),
              e.species)
        << v;
    EXPECT_EQ(
        column("SELECT i.name FROM walkthrough_step_reward w JOIN gen5_item i ON i.item_id = w.ref WHERE "
               "w.version = '" +
               v + "' AND w.kind = 'item' AND i.name IN ('Light Stone', 'Dark Stone')"),
        std::vector<std::string>{e.stone})
        << v;
  }
}

TEST_F(UnovaWalkthroughData, SignalsStayWithinWhatAGenerationFiveSaveProves)
{
  for (const std::string& v : kBWVersions) {
    EXPECT_EQ(column("SELECT DISTINCT kind FROM walkthrough_step_signal WHERE version = '" + v +
                     "' AND kind NOT IN ('badge', 'species_caught', 'dex_caught_count', 'national_dex')"),
              std::vector<std::string>{})
        << v;
    // Species signals only for one-time Pokémon, and each names a species the step rewards.
    EXPECT_EQ(
        column("SELECT DISTINCT param FROM walkthrough_step_signal WHERE version = '" + v +
               "' AND kind = 'species_caught' AND param NOT IN (638, 639, 640, 641, 642, 643, 644, 645, 646)"),
        std::vector<std::string>{})
        << v;
    expectSpeciesSignalsRewarded(v);
    // Bodies describe the game: what ticks a step is its signals, never a sentence of the body.
    EXPECT_EQ(column("SELECT s.key FROM walkthrough_step s WHERE s.version = '" + v +
                     "' AND (s.body = '' OR instr(lower(' ' || s.body), ' tick ') > 0 OR instr(lower(s.body), 'done "
                     "when') > 0 OR instr(lower(s.body), 'done once') > 0)"),
              std::vector<std::string>{})
        << v;
  }
}

// Where each HM is handed out (the zone scripts of the Black decompilation; Waterfall an item ball), and every HM
// a step requires comes from a step before it in reading order: Cobalion's cave needs Surf and Strength.
TEST_F(UnovaWalkthroughData, EveryRequiredHmIsHandedOutBeforeItIsNeeded)
{
  const std::vector<std::string> hms = {"HM01|Striaton City", "HM02|Driftveil City", "HM03|Twist Mountain",
                                        "HM04|Nimbasa City", "HM05|Route 18"};
  for (const std::string& v : kBWVersions) {
    EXPECT_EQ(column("SELECT i.name || '|' || l.name FROM walkthrough_step_reward w JOIN gen5_item i ON i.item_id "
                     "= w.ref JOIN walkthrough_step s ON s.id = w.step_id JOIN gen5_location l ON l.version = "
                     "s.version AND l.location_id = s.location_id WHERE w.version = '" +
                     v + "' AND w.kind = 'item' AND i.name LIKE 'HM%' ORDER BY i.name"),
              hms)
        << v;
    EXPECT_EQ(column("SELECT st.key || ' needs HM' || q.param FROM walkthrough_step_requirement q JOIN (" +
                     stepsOf(v) + ") st ON st.id = q.step_id WHERE q.version = '" + v +
                     "' AND q.kind = 'hm' AND NOT EXISTS (SELECT 1 FROM walkthrough_step_reward w JOIN gen5_item "
                     "i ON i.item_id = w.ref JOIN (" +
                     stepsOf(v) + ") giver ON giver.id = w.step_id WHERE w.version = q.version AND w.kind = "
                                  "'item' AND i.name = printf('HM%02d', q.param) AND giver.pos < st.pos)"),
              std::vector<std::string>{})
        << v;
  }
}

// The friends' battles the Black decompilation's zone scripts start (Bianca on Route 2, at the Castelia gate and
// on Route 8; Cheren in the Trainers' School and on Routes 3, 4 and 5): a Generation V save keeps no fact of
// them, so each carries no signal, is open while the save's furthest proof is the badge step before it and is
// presumed once the next badge is proven.
TEST_F(UnovaWalkthroughData, FriendsBattlesSitBetweenTheBadgesAroundThem)
{
  struct Beat {
    const char* key;
    const char* proven;
    const char* later;
    std::uint8_t provenBadges;
  };
  for (const auto version : {quarn::GameVersion::black, quarn::GameVersion::white}) {
    const char* eighth = version == quarn::GameVersion::black ? "bw.opelucid-gym.drayden" : "bw.opelucid-gym.iris";
    const std::vector<Beat> beats = {
        {"bw.opening.route2", "bw.opening.starter", "bw.striaton-gym.leaders", 0x00},
        {"bw.striaton-gym.cheren", "bw.opening.starter", "bw.striaton-gym.leaders", 0x00},
        {"bw.dreamyard.cheren", "bw.striaton-gym.leaders", "bw.nacrene-gym.lenora", 0x01},
        {"bw.castelia-gym.bianca", "bw.castelia-gym.burgh", "bw.nimbasa-gym.elesa", 0x07},
        {"bw.castelia-gym.cheren", "bw.castelia-gym.burgh", "bw.nimbasa-gym.elesa", 0x07},
        {"bw.nimbasa-gym.cheren", "bw.nimbasa-gym.elesa", "bw.driftveil-gym.clay", 0x0F},
        {"bw.opelucid-gym.bianca", "bw.icirrus-gym.brycen", eighth, 0x7F},
    };
    for (const Beat& b : beats) {
      const auto next = static_cast<std::uint8_t>((b.provenBadges << 1) | 1);
      expectBeatPresumedOnceALaterStepIsProven(
          version, b.key, b.proven, b.later,
          quarn::test::gen5WalkthroughState(quarn::Gen5Save::Layout::blackWhite, version, b.provenBadges, {495}, false),
          quarn::test::gen5WalkthroughState(quarn::Gen5Save::Layout::blackWhite, version, next, {495}, false));
    }
  }
}

} // namespace
