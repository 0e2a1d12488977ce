#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "QuarnKit/GameData/GameDataStoreError.h"
#include "QuarnKit/Walkthrough/WalkthroughSQLiteStore.h"
#include "Support/TestGameDb.h"

namespace quarn {
namespace {

using test::TestGameDb;

// Two Emerald chapters out of order, steps with optional fields, signals with an unknown kind, requirements
// out of order and two maps.
constexpr const char* kFixture = R"sql(
INSERT INTO walkthrough_chapter (id, version, key, ord, title, kind) VALUES
  (2, 'emerald', 'e.two', 2, 'Rustboro Gym', 'gym'),
  (1, 'emerald', 'e.one', 1, 'Littleroot Town', ''),
  (3, 'ruby', 'r.one', 1, 'Littleroot Town', '');
INSERT INTO walkthrough_step (id, version, chapter_id, key, ord, title, body, location_id, missable,
                              point_of_no_return, route_line, glitch_tier, glitch_applies) VALUES
  (11, 'emerald', 1, 'e.one.b', 2, 'Second', 'Body', NULL, 2, 1, NULL, NULL, 'Ruby 1.0'),
  (10, 'emerald', 1, 'e.one.a', 1, 'First', '', 0, 0, 0, 'Home → Lab', '', NULL);
INSERT INTO walkthrough_step_signal (version, step_id, ord, kind, param, param2) VALUES
  ('emerald', 10, 3, 'badge', 1, 0),
  ('emerald', 10, 1, 'story_var', 16419, 2),
  ('emerald', 10, 2, 'money ', 500, 0),
  ('emerald', 10, 4, 'money', 0, 0);
INSERT INTO walkthrough_step_requirement (version, step_id, or_group, ord, kind, param) VALUES
  ('emerald', 10, 1, 1, 'hm', 3),
  ('emerald', 10, 0, 2, 'key_item', 259),
  ('emerald', 10, 0, 1, 'warp', 9),
  ('emerald', 10, 0, 3, 'badge', 2);
INSERT INTO walkthrough_step_reward (version, step_id, ord, kind, ref, label) VALUES
  ('emerald', 10, 2, 'badge', 1, ''),
  ('emerald', 10, 1, 'species', 252, 'Treecko');
INSERT INTO map_location (version, map_group, map_num, location_id) VALUES
  ('emerald', 0, 9, 0),
  ('emerald', 0, 16, NULL);
)sql";

TEST(WalkthroughSQLiteStore, RefusesAnotherSchemaVersion)
{
  TestGameDb db(TestGameDb::Options{27, true});
  try {
    WalkthroughSQLiteStore store(db.path().string());
    FAIL() << "schema 27 accepted";
  } catch (const GameDataStoreError& error) {
    EXPECT_EQ(error.kind, GameDataStoreError::Kind::schemaVersionMismatch);
    EXPECT_EQ(error.found, 27);
    EXPECT_EQ(error.expected, 28);
    EXPECT_STREQ(error.what(), "gamedata.sqlite schema version 27 != expected 28");
  }
}

TEST(WalkthroughSQLiteStore, MapsTheRowsOfEachQuery)
{
  TestGameDb db;
  db.exec(kFixture);
  const WalkthroughSQLiteStore store(db.path().string());

  const auto chapters = store.chapters(GameVersion::emerald);
  ASSERT_EQ(chapters.size(), 2u);
  EXPECT_EQ(chapters[0], (WalkthroughChapter{1, "e.one", 1, "Littleroot Town", ""}));
  EXPECT_EQ(chapters[1].kind, "gym");
  EXPECT_TRUE(store.chapters(GameVersion::sapphire).empty());

  const auto steps = store.steps(GameVersion::emerald, 1);
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0].key, "e.one.a");
  EXPECT_EQ(steps[0].locationID, std::optional<std::int64_t>(0));
  EXPECT_FALSE(steps[0].missable);
  EXPECT_EQ(steps[0].routeLine, "Home → Lab");
  EXPECT_TRUE(steps[0].isGlitch());
  EXPECT_EQ(steps[1].locationID, std::nullopt);
  EXPECT_TRUE(steps[1].missable);
  EXPECT_TRUE(steps[1].pointOfNoReturn);
  EXPECT_EQ(steps[1].routeLine, "");
  EXPECT_FALSE(steps[1].isGlitch());
  EXPECT_EQ(steps[1].glitchApplies, std::optional<std::string>("Ruby 1.0"));
  EXPECT_TRUE(store.steps(GameVersion::ruby, 1).empty()) << "a chapter id of another version";

  // "money " is dropped; the rows after it keep their order.
  EXPECT_EQ(
      store.stepSignals(GameVersion::emerald, 10),
      (std::vector<WalkthroughSignal>{WalkthroughSignal::storyVar(16419, 2), WalkthroughSignal::badge(1),
                                      WalkthroughSignal::moneyAtLeast(0)}));

  const auto requirements = store.requirements(GameVersion::emerald, 10);
  ASSERT_EQ(requirements.size(), 3u);
  EXPECT_EQ(requirements[0].kind, RequirementKind::keyItem);
  EXPECT_EQ(requirements[0].paramInt, 259);
  EXPECT_EQ(requirements[1].kind, RequirementKind::badge);
  EXPECT_EQ(requirements[2].kind, RequirementKind::hm);
  EXPECT_EQ(requirements[2].orGroup, 1);
  EXPECT_EQ(requirements[2].param2Int, std::nullopt);

  EXPECT_EQ(store.rewards(GameVersion::emerald, 10),
            (std::vector<WalkthroughReward>{{"species", 252, "Treecko"}, {"badge", 1, ""}}));

  EXPECT_EQ(store.mapLocation(GameVersion::emerald, 0, 9), std::optional<std::int64_t>(0));
  EXPECT_EQ(store.mapLocation(GameVersion::emerald, 0, 16), std::nullopt);
  EXPECT_EQ(store.mapLocation(GameVersion::emerald, 1, 1), std::nullopt);
}

TEST(WalkthroughSQLiteStore, NullColumnsReadAsZeroEmptyOrAbsent)
{
  // A looser table than the schema's, as an older or hand-made file may have.
  TestGameDb db;
  db.exec(R"sql(
DROP TABLE walkthrough_step;
CREATE TABLE walkthrough_step (id INTEGER, version TEXT, chapter_id INTEGER, key TEXT, ord INTEGER, title TEXT,
  body TEXT, location_id INTEGER, missable INTEGER, point_of_no_return INTEGER, route_line TEXT,
  glitch_tier TEXT, glitch_applies TEXT, glitch_patch TEXT, glitch_sources TEXT);
INSERT INTO walkthrough_step (id, version, chapter_id, ord) VALUES (5, 'red', 1, 1);
DROP TABLE walkthrough_step_signal;
CREATE TABLE walkthrough_step_signal (version TEXT, step_id INTEGER, ord INTEGER, kind TEXT, param INTEGER,
  param2 INTEGER);
INSERT INTO walkthrough_step_signal VALUES ('red', 5, 1, 'money', NULL, NULL), ('red', 5, 2, NULL, 1, 1);
)sql");
  const WalkthroughSQLiteStore store(db.path().string());
  const auto steps = store.steps(GameVersion::red, 1);
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0], (WalkthroughStep{5, "", 1, "", "", std::nullopt, false, false, "", std::nullopt,
                                       std::nullopt, std::nullopt, std::nullopt}));
  EXPECT_EQ(store.stepSignals(GameVersion::red, 5),
            std::vector<WalkthroughSignal>{WalkthroughSignal::moneyAtLeast(0)});
}

TEST(WalkthroughSQLiteStore, AMissingTableReadsAsEmpty)
{
  TestGameDb db;
  db.exec("DROP TABLE walkthrough_step_reward;");
  const WalkthroughSQLiteStore store(db.path().string());
  EXPECT_TRUE(store.rewards(GameVersion::emerald, 10).empty());
}

} // namespace
} // namespace quarn
