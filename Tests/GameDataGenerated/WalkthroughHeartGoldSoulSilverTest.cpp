// The shape of the HeartGold and SoulSilver walkthroughs in the generated gamedata.sqlite: sixteen gyms whose
// badge steps meet the roster's leader of that badge bit, the league with the Hall of Fame on the Champion's
// step, Red and the National Pokédex in the postgame, the version-only guardian steps and gifts kept out of
// the counterpart, and the missable marks. Skipped without the generated database.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameDataGenerated/WalkthroughUnitData.h"
#include "QuarnKit/Gen4/Gen4Save.h"
#include "Support/Gen4ImageBuilder.h"

namespace {

const std::vector<std::string> kHGSSVersions = {"heartGold", "soulSilver"};

class HeartGoldSoulSilverWalkthroughData : public quarn::test::WalkthroughUnitData {
protected:
  // The reading position of the single step carrying a signal kind, or "NULL" when not exactly one has it.
  std::string positionOfSignal(const std::string& version, const std::string& kind) const
  {
    const auto hits =
        rows("SELECT st.kind, st.pos FROM walkthrough_step_signal g JOIN (" + stepsOf(version) +
             ") st ON st.id = g.step_id WHERE g.version = '" + version + "' AND g.kind = '" + kind + "'");
    return hits.size() == 1 ? hits[0] : "NULL";
  }
};

TEST_F(HeartGoldSoulSilverWalkthroughData, EachBadgeIsWonOnceInItsLeadersGymChapter)
{
  for (const std::string& v : kHGSSVersions) {
    expectEachBadgeInItsLeadersGymChapter(v, 16);
    // The Storm Badge (Chuck) is bit 5 and the Mineral Badge (Jasmine) bit 6, unlike Gold and Silver;
    // Cianwood is still reached before Jasmine's badge, and every Johto gym comes before any Kanto gym.
    EXPECT_EQ(column("SELECT c.key FROM walkthrough_chapter c WHERE c.version = '" + v +
                     "' AND c.kind = 'gym' ORDER BY c.ord LIMIT 8"),
              (std::vector<std::string>{"hgss.violet-gym", "hgss.azalea-gym", "hgss.goldenrod-gym",
                                        "hgss.ecruteak-gym", "hgss.cianwood-gym", "hgss.olivine-gym",
                                        "hgss.mahogany-gym", "hgss.blackthorn-gym"}))
        << v;
    EXPECT_EQ(count("SELECT MAX(st.pos) < (SELECT MIN(st2.pos) FROM walkthrough_step_signal g2 JOIN (" +
                    stepsOf(v) + ") st2 ON st2.id = g2.step_id WHERE g2.version = '" + v +
                    "' AND g2.kind = 'badge' AND g2.param > 8) FROM walkthrough_step_signal g JOIN (" +
                    stepsOf(v) + ") st ON st.id = g.step_id WHERE g.version = '" + v +
                    "' AND g.kind = 'badge' AND g.param <= 8"),
              "1")
        << v;
  }
}

// Clair gives the Rising Badge in the Dragon Shrine after the elder's test, not after the gym battle: only the
// shrine step, which follows the battle, carries the badge's signal and reward.
TEST_F(HeartGoldSoulSilverWalkthroughData, RisingBadgeIsWonInTheShrineNotAtClairsBattle)
{
  for (const std::string& v : kHGSSVersions) {
    for (const std::string& table : {std::string("walkthrough_step_signal"), std::string("walkthrough_step_reward")}) {
      const std::string param = table == "walkthrough_step_signal" ? "param" : "ref";
      EXPECT_EQ(column("SELECT s.key FROM walkthrough_step s JOIN " + table + " g ON g.step_id = s.id WHERE "
                       "s.version = '" + v + "' AND g.kind = 'badge' AND g." + param + " = 8"),
                std::vector<std::string>{"hgss.blackthorn-gym.dratini"})
          << v << " " << table;
    }
    EXPECT_EQ(column("SELECT s.key FROM walkthrough_step s JOIN walkthrough_chapter c ON c.id = s.chapter_id "
                     "WHERE s.version = '" + v + "' AND c.key = 'hgss.blackthorn-gym' AND s.key IN "
                     "('hgss.blackthorn-gym.clair', 'hgss.blackthorn-gym.dratini') ORDER BY s.ord"),
              (std::vector<std::string>{"hgss.blackthorn-gym.clair", "hgss.blackthorn-gym.dratini"}))
        << v;
  }
}

TEST_F(HeartGoldSoulSilverWalkthroughData, LeagueChampionAndPostgameFollowTheRoster)
{
  struct Opponent {
    const char* titleKey;
    bool postgame;
  };
  const std::vector<Opponent> opponents = {
      {"Will", false},  {"Koga", false},     {"Bruno", false},
      {"Karen", false}, {"Champion", false}, {"Red", true},
  };
  for (const std::string& v : kHGSSVersions) {
    EXPECT_EQ(column("SELECT leader_name FROM gym_roster WHERE version = '" + v +
                     "' AND bracket <> 'gym' AND rematch = 0 ORDER BY ord"),
              (std::vector<std::string>{"Will", "Koga", "Bruno", "Karen", "Champion Lance", "Red"}))
        << v;
    std::vector<int> positions;
    for (const Opponent& o : opponents) {
      const auto hits = rows("SELECT st.kind, st.pos FROM (" + stepsOf(v) +
                             ") st WHERE instr(lower(st.title), lower('" + o.titleKey + "')) > 0");
      ASSERT_EQ(hits.size(), 1u) << v << ": " << o.titleKey;
      EXPECT_EQ(hits[0].rfind("postgame|", 0) == 0, o.postgame) << v << ": " << hits[0];
      positions.push_back(std::stoi(hits[0].substr(hits[0].find('|') + 1)));
    }
    for (std::size_t i = 1; i < positions.size(); ++i)
      EXPECT_LT(positions[i - 1], positions[i]) << v << ": " << opponents[i].titleKey << " out of order";

    // The Hall of Fame is the Champion's step; the National Pokédex comes after it in a postgame chapter,
    // before the first Kanto badge.
    const std::string champion = positionOfSignal(v, "hall_of_fame");
    EXPECT_EQ(champion, "|" + std::to_string(positions[4])) << v;
    const std::string dex = positionOfSignal(v, "national_dex");
    ASSERT_EQ(dex.rfind("postgame|", 0), 0u) << v << ": " << dex;
    const int dexPosition = std::stoi(dex.substr(dex.find('|') + 1));
    EXPECT_GT(dexPosition, positions[4]) << v;
    EXPECT_EQ(count("SELECT COUNT(*) FROM walkthrough_step_signal g JOIN (" + stepsOf(v) +
                    ") st ON st.id = g.step_id WHERE g.version = '" + v +
                    "' AND g.kind = 'badge' AND g.param > 8 AND st.pos < " + std::to_string(dexPosition)),
              "0")
        << v;
  }
}

TEST_F(HeartGoldSoulSilverWalkthroughData, GuardiansAndFeathersFollowTheVersion)
{
  struct Only {
    const char* key;
    const char* version;
    int species; // 0: no species reward
    const char* item;
  };
  const std::vector<Only> cases = {
      {"hgss.kimono-girls.ho-oh", "heartGold", 250, ""},
      {"hgss.kimono-girls.lugia", "soulSilver", 249, ""},
      {"hgss.legendaries.lugia", "heartGold", 249, ""},
      {"hgss.legendaries.ho-oh", "soulSilver", 250, ""},
      {"hgss.radio-tower.director", "heartGold", 0, "Rainbow Wing"},
      {"hgss.radio-tower.director", "soulSilver", 0, "Silver Wing"},
      {"hgss.pewter-gym.wing", "heartGold", 0, "Silver Wing"},
      {"hgss.pewter-gym.wing", "soulSilver", 0, "Rainbow Wing"},
      {"hgss.kimono-girls.bell", "heartGold", 0, "Clear Bell"},
      {"hgss.kimono-girls.bell", "soulSilver", 0, "Tidal Bell"},
  };
  for (const Only& c : cases) {
    const std::string v = c.version;
    const std::string other = v == "heartGold" ? "soulSilver" : "heartGold";
    const std::string where = "s.version = '" + v + "' AND s.key = '" + c.key + "'";
    ASSERT_EQ(count("SELECT COUNT(*) FROM walkthrough_step s WHERE " + where), "1") << v << " " << c.key;
    if (c.species != 0) {
      // A guardian's step is missing from the counterpart.
      EXPECT_EQ(count("SELECT COUNT(*) FROM walkthrough_step WHERE version = '" + other + "' AND key = '" +
                      c.key + "'"),
                "0")
          << c.key;
      EXPECT_EQ(
          column("SELECT w.ref FROM walkthrough_step_reward w JOIN walkthrough_step s ON s.id = w.step_id "
                 "WHERE " +
                 where + " AND w.kind = 'species'"),
          std::vector<std::string>{std::to_string(c.species)})
          << c.key;
      continue;
    }
    // A shared step names the version's own item as its reward and its key-item signal.
    for (const char* table : {"walkthrough_step_reward", "walkthrough_step_signal"}) {
      const std::string ref = std::string(table) == "walkthrough_step_reward" ? "w.ref" : "w.param";
      EXPECT_EQ(column(std::string("SELECT i.name FROM ") + table +
                       " w JOIN walkthrough_step s ON s.id = w.step_id JOIN gen4_item i ON i.item_id = " +
                       ref + " WHERE " + where + " AND w.kind IN ('item', 'key_item')"),
                std::vector<std::string>{c.item})
          << v << " " << c.key << " " << table;
    }
  }
  // Both guardians can be caught in either version: its own during the story, the other after it.
  for (const std::string& v : kHGSSVersions) {
    const std::string mascot = v == "heartGold" ? "250" : "249";
    const std::string other = v == "heartGold" ? "249" : "250";
    EXPECT_EQ(column("SELECT w.ref || ':' || (st.kind = 'postgame') FROM walkthrough_step_reward w JOIN (" +
                     stepsOf(v) + ") st ON st.id = w.step_id WHERE w.version = '" + v +
                     "' AND w.kind = 'species' AND w.ref IN (249, 250) ORDER BY st.pos"),
              (std::vector<std::string>{mascot + ":0", other + ":1"}))
        << v;
  }
}

TEST_F(HeartGoldSoulSilverWalkthroughData, OnlyOneTimeEncountersAndChoicesAreMissable)
{
  // Knocked-out statics and the roaming beasts return at the next Hall of Fame entry; the hideout's Electrode
  // and the choice of a Kanto starter do not come back.
  struct Case {
    int species;
    bool missable;
  };
  const std::vector<Case> cases = {
      {101, true},  {1, true},    {4, true},    {7, true},    {185, false}, {130, false}, {143, false},
      {243, false}, {244, false}, {245, false}, {249, false}, {250, false}, {175, false}, {147, false},
  };
  for (const std::string& v : kHGSSVersions) {
    for (const Case& c : cases) {
      EXPECT_EQ(column("SELECT DISTINCT st.missable FROM walkthrough_step_reward w JOIN (" + stepsOf(v) +
                       ") st ON st.id = w.step_id WHERE w.version = '" + v +
                       "' AND w.kind = 'species' AND w.ref = " + std::to_string(c.species)),
                std::vector<std::string>{c.missable ? "1" : "0"})
          << v << ": species " << c.species;
    }
    // A species signal always names a species the same step rewards.
    expectSpeciesSignalsRewarded(v);
  }
}

TEST_F(HeartGoldSoulSilverWalkthroughData, EachHiddenMachineIsRewardedOnceAndSignalledByItsBagItem)
{
  const std::vector<std::string> machines = {"HM01", "HM02", "HM03", "HM04", "HM05", "HM06", "HM07", "HM08"};
  for (const std::string& v : kHGSSVersions) {
    EXPECT_EQ(
        column("SELECT i.name FROM walkthrough_step_reward w JOIN gen4_item i ON i.item_id = w.ref WHERE "
               "w.version = '" +
               v + "' AND w.kind = 'item' AND i.name LIKE 'HM%' ORDER BY i.name"),
        machines)
        << v;
    // The step that hands over a machine is ticked by that machine in the bag, and only by it.
    EXPECT_EQ(
        column("SELECT i.name FROM walkthrough_step_signal g JOIN gen4_item i ON i.item_id = g.param "
               "JOIN walkthrough_step_reward w ON w.step_id = g.step_id AND w.kind = 'item' AND w.ref = "
               "g.param WHERE g.version = '" +
               v + "' AND g.kind = 'bag_item' ORDER BY i.name"),
        machines)
        << v;
  }
}

// Elm's Master Ball after the Rising Badge: a save with the eight Johto badges has passed Dragon's Den and leaves
// the visit open; one holding Kanto's badges as well presumes it.
TEST_F(HeartGoldSoulSilverWalkthroughData, ElmsMasterBallFollowsTheRisingBadge)
{
  const auto stateOf = [](quarn::GameVersion version, std::uint8_t kanto) {
    quarn::test::Gen4ImageBuilder builder(quarn::Gen4SaveFile::Layout::heartGoldSoulSilver);
    builder.setU8(quarn::Gen4SaveFile::BlockKind::general, 0x7E, 0xFF).setU8(quarn::Gen4SaveFile::BlockKind::general, 0x83, kanto);
    return quarn::SaveState::from(quarn::Gen4Save(builder.build()), version);
  };
  for (const quarn::GameVersion v : {quarn::GameVersion::heartGold, quarn::GameVersion::soulSilver}) {
    expectBeatPresumedOnceALaterStepIsProven(v, "hgss.victory-road.master-ball", "hgss.blackthorn-gym.dratini",
                                             "hgss.viridian-gym.blue", stateOf(v, 0), stateOf(v, 0xFF));
  }
}

// The Kimono Girls dance only after Elm's Master Ball scene, which follows the Rising Badge: with seven badges and
// the guardian's feather the next objective is the Ice Path; with the eighth it is Elm's visit, and the dancers are
// ahead, not presumed done. Holding the bell proves the dancers, Elm's visit before them is presumed and the
// guardian's summons is next.
TEST_F(HeartGoldSoulSilverWalkthroughData, KimonoGirlsFollowTheRisingBadgeAndElmsMessage)
{
  constexpr std::uint16_t kClearBell = 474;
  constexpr std::uint16_t kSilverWing = 482;
  constexpr std::uint16_t kRainbowWing = 483;
  constexpr std::uint16_t kTidalBell = 503;
  const auto stateOf = [](quarn::GameVersion version, std::uint8_t johto, const std::vector<std::uint16_t>& keyItems) {
    quarn::test::Gen4ImageBuilder builder(quarn::Gen4SaveFile::Layout::heartGoldSoulSilver);
    builder.setU8(quarn::Gen4SaveFile::BlockKind::general, 0x7E, johto);
    quarn::Gen4Save save(builder.build());
    for (const std::uint16_t item : keyItems)
      EXPECT_TRUE(save.setBagItem(quarn::Gen4Save::BagPocket::keyItems, item, 1)) << item;
    return quarn::SaveState::from(save, version);
  };
  for (const quarn::GameVersion v : {quarn::GameVersion::heartGold, quarn::GameVersion::soulSilver}) {
    const bool heartGold = v == quarn::GameVersion::heartGold;
    const std::uint16_t wing = heartGold ? kRainbowWing : kSilverWing;
    const std::uint16_t bell = heartGold ? kClearBell : kTidalBell;
    const quarn::SaveState rising = stateOf(v, 0xFF, {wing});
    const quarn::SaveState danced = stateOf(v, 0xFF, {wing, bell});
    expectBeatPresumedOnceALaterStepIsProven(v, "hgss.victory-road.master-ball", "hgss.blackthorn-gym.dratini",
                                             "hgss.kimono-girls.bell", rising, danced);

    std::vector<quarn::WalkthroughProgress::Item> items;
    for (const quarn::test::LoadedStep& s : load(v))
      items.push_back({s.step.id, s.step.key, s.step.missable, s.signals});
    const auto indexOf = [&](const std::string& key) {
      const auto it = std::find_if(items.begin(), items.end(), [&](const auto& i) { return i.key == key; });
      return static_cast<std::int64_t>(it - items.begin());
    };
    const auto idOf = [&](const std::string& key) {
      const auto at = static_cast<std::size_t>(indexOf(key));
      return at < items.size() ? items[at].id : std::int64_t{-1};
    };
    const std::string guardian = heartGold ? "hgss.kimono-girls.ho-oh" : "hgss.kimono-girls.lugia";
    ASSERT_LT(static_cast<std::size_t>(indexOf(guardian)), items.size());
    EXPECT_EQ(indexOf(guardian), indexOf("hgss.kimono-girls.bell") + 1);

    const quarn::WalkthroughProgress seven(items, stateOf(v, 0x7F, {wing}), {});
    EXPECT_EQ(seven.frontierIndex(), indexOf("hgss.radio-tower.director"));
    EXPECT_EQ(seven.nextObjectiveStepID(), idOf("hgss.blackthorn-gym.ice-path"));
    EXPECT_FALSE(seven.isCompleteForProgress(idOf("hgss.kimono-girls.bell")));

    const quarn::WalkthroughProgress before(items, rising, {});
    EXPECT_EQ(before.nextObjectiveStepID(), idOf("hgss.victory-road.master-ball"));
    EXPECT_FALSE(before.isCompleteForProgress(idOf("hgss.kimono-girls.bell")));
    const quarn::WalkthroughProgress after(items, danced, {});
    EXPECT_EQ(after.frontierIndex(), indexOf("hgss.kimono-girls.bell"));
    EXPECT_EQ(after.state(idOf("hgss.kimono-girls.bell")), quarn::WalkthroughStepState::verified);
    EXPECT_EQ(after.nextObjectiveStepID(), idOf(guardian));
  }
}

} // namespace
