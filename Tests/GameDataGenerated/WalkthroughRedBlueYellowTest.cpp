// The Red, Blue and Yellow walkthroughs of the generated gamedata.sqlite: chapter order and kinds, the badge
// and league steps, the one-time Pokémon marked missable and what only Yellow has. Skips without the
// database.
#include <algorithm>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameDataGenerated/GeneratedDatabase.h"

namespace {

class WalkthroughRedBlueYellow : public quarn::test::GeneratedDatabaseTest {
protected:
  static std::string quoted(const std::string& text) { return "'" + text + "'"; }

  // Rows of the version's steps in reading order, through `select` over s (step) and c (chapter).
  std::vector<std::string> stepRows(const std::string& version, const std::string& select,
                                    const std::string& where = "1") const
  {
    return rows(
        "SELECT " + select +
        " FROM walkthrough_step s JOIN walkthrough_chapter c ON c.id = s.chapter_id WHERE c.version = " +
        quoted(version) + " AND " + where + " ORDER BY c.ord, s.ord");
  }

  // Step keys without their unit prefix ("rb.", "y."), so the versions' keys compare.
  std::set<std::string> stepKeyTails(const std::string& version) const
  {
    std::set<std::string> out;
    for (const std::string& key : stepRows(version, "s.key"))
      out.insert(key.substr(key.find('.') + 1));
    return out;
  }
};

const std::vector<std::string> kRBYVersions = {"red", "blue", "yellow"};

TEST_F(WalkthroughRedBlueYellow, ChaptersFollowTheJourneyWithTheirKinds)
{
  // Chapter key without its unit prefix, and its kind ("" is a story chapter).
  const std::vector<std::string> expected = {
      "opening|",         "viridian|",
      "pewter-gym|gym",   "mt-moon|team",
      "cerulean-gym|gym", "bill|",
      "ss-anne|",         "vermilion-gym|gym",
      "rock-tunnel|",     "celadon|",
      "hideout|team",     "celadon-gym|gym",
      "tower|team",       "snorlax|",
      "fuchsia|",         "safari|optional",
      "fuchsia-gym|gym",  "silph|team",
      "saffron-gym|gym",  "seafoam|optional",
      "cinnabar|",        "cinnabar-lab|optional",
      "cinnabar-gym|gym", "power-plant|optional",
      "viridian-gym|gym", "victory-road|",
      "elite-four|",      "cerulean-cave|postgame",
  };
  for (const std::string& version : kRBYVersions) {
    std::vector<std::string> chapters;
    for (const std::string& row : rows("SELECT substr(key, instr(key, '.') + 1) || '|' || kind FROM "
                                       "walkthrough_chapter WHERE version = " +
                                       quoted(version) + " ORDER BY ord"))
      chapters.push_back(row);
    EXPECT_EQ(chapters, expected) << version;
    // Every step has a place, a title and a body.
    EXPECT_EQ(stepRows(version, "s.key", "(s.location_id IS NULL OR s.title = '' OR s.body = '')"),
              std::vector<std::string>{})
        << version;
  }
}

TEST_F(WalkthroughRedBlueYellow, EachGymChapterHoldsItsBadgeOnceAndInOrder)
{
  for (const std::string& version : kRBYVersions) {
    // Badge signals in reading order, each with its chapter's kind and the step's badge reward.
    const auto badges =
        rows("SELECT g.param || '|' || c.kind || '|' || r.ref FROM walkthrough_step_signal g "
             "JOIN walkthrough_step s ON s.id = g.step_id JOIN walkthrough_chapter c ON c.id = "
             "s.chapter_id LEFT JOIN walkthrough_step_reward r ON r.step_id = s.id AND r.kind = "
             "'badge' WHERE g.version = " +
             quoted(version) + " AND g.kind = 'badge' ORDER BY c.ord, s.ord");
    const std::vector<std::string> expected = {"1|gym|1", "2|gym|2", "3|gym|3", "4|gym|4",
                                               "5|gym|5", "6|gym|6", "7|gym|7", "8|gym|8"};
    EXPECT_EQ(badges, expected) << version << ": one leader step per badge, rewarding that badge";
    // Every gym chapter holds exactly one of them.
    EXPECT_EQ(
        rows("SELECT c.key FROM walkthrough_chapter c WHERE c.version = " + quoted(version) +
             " AND c.kind = 'gym' AND (SELECT COUNT(*) FROM walkthrough_step_signal g JOIN walkthrough_step "
             "s ON s.id = g.step_id WHERE s.chapter_id = c.id AND g.kind = 'badge') <> 1"),
        std::vector<std::string>{})
        << version;
  }
}

TEST_F(WalkthroughRedBlueYellow, LeagueStepsNameTheRosterAndTheChampionBeforeThePostgame)
{
  for (const std::string& version : kRBYVersions) {
    // The league chapter's titles in order, each matched to the roster member it names.
    const auto league = stepRows(version, "s.title", "substr(c.key, instr(c.key, '.') + 1) = 'elite-four'");
    ASSERT_EQ(league.size(), 5u) << version;
    const auto members = rows("SELECT leader_name FROM gym_roster WHERE version = " + quoted(version) +
                              " AND rematch = 0 AND bracket <> 'gym' ORDER BY ord");
    ASSERT_EQ(members.size(), 5u) << version;
    for (std::size_t i = 0; i < 4; ++i)
      EXPECT_EQ(league[i].rfind(members[i], 0), 0u) << version << ": " << league[i];
    EXPECT_NE(league[4].find("Champion"), std::string::npos) << version;
    EXPECT_EQ(stepRows(version, "s.key", "s.title LIKE '%Champion%'").size(), 1u) << version;
    // The postgame comes last and holds the Mewtwo step.
    EXPECT_EQ(firstValue("SELECT kind FROM walkthrough_chapter WHERE version = " + quoted(version) +
                         " ORDER BY ord DESC LIMIT 1"),
              std::optional<std::string>("postgame"))
        << version;
  }
}

TEST_F(WalkthroughRedBlueYellow, OneTimePokemonAreMissableStepsWithTheirReward)
{
  // Species rewarded by missable steps, and how many such steps each has. None carries a caught signal: the
  // Snorlax, the birds and Mewtwo are gone after one battle whatever its outcome, and a Generation I save records
  // only a catch; the Dojo's gift is one of two.
  struct Case {
    int species;
    std::size_t steps;
  };
  const std::vector<Case> cases = {
      {143, 2}, {144, 1}, {145, 1}, {146, 1}, {150, 1}, {106, 1}, {107, 1},
  };
  for (const std::string& version : kRBYVersions) {
    for (const Case& c : cases) {
      const std::string where = "s.missable = 1 AND EXISTS (SELECT 1 FROM walkthrough_step_reward r WHERE "
                                "r.step_id = s.id AND r.kind = 'species' AND r.ref = " +
                                std::to_string(c.species) + ")";
      const auto keys = stepRows(version, "s.key", where);
      EXPECT_EQ(keys.size(), c.steps) << version << " #" << c.species;
      const auto signalled = stepRows(version, "s.key",
                                      where +
                                          " AND EXISTS (SELECT 1 FROM walkthrough_step_signal g WHERE "
                                          "g.step_id = s.id AND g.kind = 'species_caught' AND g.param = " +
                                          std::to_string(c.species) + ")");
      EXPECT_EQ(signalled.size(), 0u) << version << " #" << c.species;
    }
    // The fossil choice: one missable step offering both fossils.
    EXPECT_EQ(
        stepRows(version, "s.key",
                 "s.missable = 1 AND (SELECT COUNT(*) FROM walkthrough_step_reward r WHERE r.step_id = s.id "
                 "AND r.kind = 'item' AND r.label IN ('Dome Fossil', 'Helix Fossil')) = 2")
            .size(),
        1u)
        << version;
    // The ship's departure closes its items.
    EXPECT_EQ(stepRows(version, "substr(s.key, instr(s.key, '.') + 1)", "s.point_of_no_return = 1"),
              std::vector<std::string>{"ss-anne.cut"})
        << version;
  }
}

TEST_F(WalkthroughRedBlueYellow, CaughtSignalsStayOnSpeciesWithoutAnotherSource)
{
  // Gifts only: everything else is ticked by hand or presumed.
  const std::set<std::string> allowedRedBlue = {"131", "133"};
  std::set<std::string> allowedYellow = allowedRedBlue;
  allowedYellow.insert("25");
  for (const std::string& version : kRBYVersions) {
    const auto params =
        rows("SELECT DISTINCT param FROM walkthrough_step_signal WHERE version = " + quoted(version) +
             " AND kind = 'species_caught'");
    const auto& allowed = version == "yellow" ? allowedYellow : allowedRedBlue;
    for (const std::string& p : params)
      EXPECT_TRUE(allowed.contains(p)) << version << " signals species #" << p;
    EXPECT_EQ(rows("SELECT DISTINCT kind FROM walkthrough_step_signal WHERE version = " + quoted(version) +
                   " AND kind NOT IN ('badge', 'species_caught', 'dex_caught_count')"),
              std::vector<std::string>{})
        << version;
  }
}

TEST_F(WalkthroughRedBlueYellow, YellowOnlyStepsStayOutOfRedAndBlue)
{
  const std::set<std::string> yellowOnly = {
      "bill.bulbasaur",       "bill.charmander",    "vermilion-gym.squirtle", "mt-moon.jessie-james",
      "hideout.jessie-james", "tower.jessie-james", "silph.jessie-james",
  };
  const auto yellow = stepKeyTails("yellow");
  for (const std::string& version : {std::string("red"), std::string("blue")}) {
    const auto other = stepKeyTails(version);
    std::vector<std::string> onlyYellow;
    std::vector<std::string> onlyOther;
    std::ranges::set_difference(yellow, other, std::back_inserter(onlyYellow));
    std::ranges::set_difference(other, yellow, std::back_inserter(onlyOther));
    EXPECT_EQ(std::set<std::string>(onlyYellow.begin(), onlyYellow.end()), yellowOnly) << version;
    EXPECT_EQ(onlyOther, std::vector<std::string>{}) << version;
    // Red and Blue choose among three starters; Yellow's opening gives Pikachu alone.
    EXPECT_EQ(rows("SELECT r.ref FROM walkthrough_step_reward r JOIN walkthrough_step s ON s.id = r.step_id "
                   "WHERE s.version = " +
                   quoted(version) + " AND s.key = 'rb.opening.starter' ORDER BY r.ord"),
              (std::vector<std::string>{"1", "4", "7"}));
  }
  EXPECT_EQ(rows("SELECT r.ref FROM walkthrough_step_reward r JOIN walkthrough_step s ON s.id = r.step_id "
                 "WHERE s.version = 'yellow' AND s.key = 'y.opening.starter'"),
            std::vector<std::string>{"25"});
}

} // namespace
