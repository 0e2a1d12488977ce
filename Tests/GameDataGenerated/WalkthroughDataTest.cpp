// The walkthrough tables of the generated gamedata.sqlite: map locations, the opening chapters and the
// store's statements. The database is found through QUARNKIT_TEST_DATA_DIR; without it the tests skip.
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "GameDataGenerated/GeneratedDatabase.h"

namespace {

namespace fs = std::filesystem;

class WalkthroughData : public quarn::test::GeneratedDatabaseTest {
protected:
  std::optional<std::string> scalar(const std::string& sql) const { return firstValue(sql); }
};

TEST_F(WalkthroughData, MapsResolveToTheirRegionMapSection)
{
  struct Case {
    const char* version;
    int group;
    int num;
    const char* location;
  };
  const std::vector<Case> cases = {
      {"emerald", 0, 9, "Littleroot Town"}, {"ruby", 0, 16, "Route 101"},
      {"emerald", 24, 85, "Sky Pillar"},    {"fireRed", 3, 12, "One Island"},
      {"leafGreen", 3, 12, "One Island"},
  };
  for (const Case& c : cases) {
    const std::string sql = "SELECT l.name FROM map_location m JOIN location l ON l.version = m.version AND "
                            "l.location_id = m.location_id WHERE m.version = '" +
                            std::string(c.version) + "' AND m.map_group = " + std::to_string(c.group) +
                            " AND m.map_num = " + std::to_string(c.num);
    EXPECT_EQ(scalar(sql), std::optional<std::string>(c.location))
        << c.version << " " << c.group << "." << c.num;
  }
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM map_location m LEFT JOIN location l ON l.version = m.version AND "
                   "l.location_id = m.location_id WHERE l.location_id IS NULL"),
            std::optional<std::string>("0"))
      << "every map's location exists in its version";
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM map_location WHERE version NOT IN "
                   "('ruby','sapphire','emerald','fireRed','leafGreen')"),
            std::optional<std::string>("0"));
}

TEST_F(WalkthroughData, EveryVersionOpensWithItsStarterStep)
{
  for (const char* version :
       {"ruby",      "sapphire",   "emerald", "fireRed", "leafGreen", "red",   "blue",
        "yellow",    "gold",       "silver",  "crystal", "diamond",   "pearl", "platinum",
        "heartGold", "soulSilver", "black",   "white",   "black2",    "white2"}) {
    const std::string sql =
        "SELECT s.key FROM walkthrough_step s JOIN walkthrough_chapter c ON c.id = s.chapter_id "
        "WHERE c.version = '" +
        std::string(version) + "' AND c.ord = 1 AND s.ord = 1";
    const auto key = scalar(sql);
    ASSERT_TRUE(key.has_value()) << version;
    EXPECT_NE(key->find(".opening.starter"), std::string::npos) << version;
  }
  // Every step's place was resolved.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM walkthrough_step WHERE location_id IS NULL"),
            std::optional<std::string>("0"));
}

// Facts a second reading corrected against the games' scripts: the step's body says what the game does and no
// longer what it does not.
TEST_F(WalkthroughData, CorrectedFactsStayInTheirSteps)
{
  struct Case {
    const char* version;
    const char* stepKey;
    const char* says;
    const char* saysNot; // empty: nothing refused
  };
  const std::vector<Case> cases = {
      {"platinum", "pt.pastoria-gym.rival", "door of the gym", "Great Marsh"},
      {"red", "rb.hideout.lift-key", "speak to him again", "the Lift Key he dropped lies"},
      {"yellow", "y.hideout.lift-key", "as the battle ends", "by the locked"},
      {"emerald", "e.weather-institute.fly", "east of the institute", "bridge"},
      {"ruby", "rs.weather-institute.fly", "east of the institute", "further north"},
      {"gold", "gs.power-plant.fixed", "Zap Cannon", "Expansion card"},
      {"gold", "gs.power-plant.expn", "EXPN Card", ""},
      {"crystal", "c.power-plant.expn", "EXPN Card", ""},
      {"heartGold", "hgss.power-plant.expn", "music director", ""},
      {"diamond", "dp.eterna-building.bicycle", "gives you a Bicycle", "lends"},
      {"platinum", "pt.eterna-building.bicycle", "gives you a Bicycle", "lends"},
      {"yellow", "y.viridian-gym.trainers", "eight", ""},
      {"red", "rb.viridian-gym.trainers", "eight", ""},
      {"gold", "gs.lake-of-rage.gyarados", "whatever the outcome", "at least defeat it"},
      {"crystal", "c.lake-of-rage.gyarados", "whatever the outcome", "at least defeat it"},
      {"soulSilver", "hgss.lake-of-rage.gyarados", "knock it out or run", ""},
      {"fireRed", "frlg.optional.zapdos", "back when you return", "met once"},
      {"leafGreen", "frlg.optional.articuno", "back when you return", "met once"},
      {"gold", "gs.mahogany-hideout.electrode", "running from one leaves it in place", "single battle"},
      {"heartGold", "hgss.mahogany-hideout.electrode", "leaves it in place", "single battle"},
      {"white", "bw.postgame.national-dex", "Cedric Juniper", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.version) + " " + c.stepKey);
    const auto body = scalar("SELECT body FROM walkthrough_step WHERE version = '" + std::string(c.version) +
                             "' AND key = '" + c.stepKey + "'");
    ASSERT_TRUE(body.has_value());
    EXPECT_NE(body->find(c.says), std::string::npos) << *body;
    if (*c.saysNot != '\0') {
      EXPECT_EQ(body->find(c.saysNot), std::string::npos) << *body;
    }
  }
}

// Beats that were missing come where the game puts them: Skyla's Celestial Tower before her badge, the fight
// beside Hugh after Nimbasa's badge and before Route 5, Looker before Cedric Juniper's National Pokédex.
TEST_F(WalkthroughData, StoryBeatsComeInTheGamesOrder)
{
  struct Case {
    const char* version;
    const char* before;
    const char* after;
  };
  const std::vector<Case> cases = {
      {"black", "bw.mistralton-gym.celestial-tower", "bw.mistralton-gym.skyla"},
      {"white", "bw.mistralton-gym.celestial-tower", "bw.mistralton-gym.skyla"},
      {"black", "bw.postgame.sages", "bw.postgame.national-dex"},
      {"white", "bw.postgame.sages", "bw.postgame.national-dex"},
      {"black2", "b2w2.nimbasa-gym.elesa", "b2w2.nimbasa-gym.west-gate"},
      {"black2", "b2w2.nimbasa-gym.west-gate", "b2w2.driftveil-gym.drawbridge"},
      {"white2", "b2w2.nimbasa-gym.elesa", "b2w2.nimbasa-gym.west-gate"},
      {"white2", "b2w2.nimbasa-gym.west-gate", "b2w2.driftveil-gym.drawbridge"},
      {"gold", "gs.ecruteak-gym.surf", "gs.side.lapras"},
      {"red", "rb.ss-anne.cut", "rb.pewter-gym.amber"},
  };
  const auto position = [&](const char* version, const char* key) {
    return scalar("SELECT c.ord * 1000 + s.ord FROM walkthrough_step s JOIN walkthrough_chapter c ON c.id = "
                  "s.chapter_id WHERE s.version = '" +
                  std::string(version) + "' AND s.key = '" + key + "'");
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.version) + " " + c.before + " < " + c.after);
    const auto before = position(c.version, c.before);
    const auto after = position(c.version, c.after);
    ASSERT_TRUE(before.has_value());
    ASSERT_TRUE(after.has_value());
    EXPECT_LT(std::stoi(*before), std::stoi(*after));
  }
}

TEST_F(WalkthroughData, StoreStatementsPrepare)
{
  const std::vector<const char*> statements = {
      "SELECT id, key, ord, title, kind FROM walkthrough_chapter\nWHERE version = ? ORDER BY ord",
      "SELECT id, key, ord, title, body, location_id, missable, point_of_no_return, route_line,\n"
      "       glitch_tier, glitch_applies, glitch_patch, glitch_sources\nFROM walkthrough_step\n"
      "WHERE version = ? AND chapter_id = ? ORDER BY ord",
      "SELECT kind, param, param2 FROM walkthrough_step_signal\nWHERE version = ? AND step_id = ? ORDER BY "
      "ord",
      "SELECT or_group, kind, param FROM walkthrough_step_requirement\n"
      "WHERE version = ? AND step_id = ? ORDER BY or_group, ord",
      "SELECT kind, ref, label FROM walkthrough_step_reward\nWHERE version = ? AND step_id = ? ORDER BY ord",
      "SELECT location_id FROM map_location\nWHERE version = ? AND map_group = ? AND map_num = ?",
  };
  for (const char* sql : statements) {
    sqlite3_stmt* stmt = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db_) << " in: " << sql;
    sqlite3_finalize(stmt);
  }
}

} // namespace
