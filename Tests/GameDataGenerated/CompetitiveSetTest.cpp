// Competitive sets of the generated gamedata.sqlite, checked against the usage-set files of the installed
// package they come from. The database is found through QUARNKIT_TEST_DATA_DIR, the package through the
// generator's module folder; without either the tests skip.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "GameDataGenerated/GeneratedDatabase.h"
#include "QuarnKit/GameData/SQLiteGameDataStore.h"

namespace {

namespace fs = std::filesystem;

// The usage-based half of one format file of the sets package, or nullopt when it is not installed.
std::optional<nlohmann::json> usageSets(const std::string& file)
{
#ifdef OSTREL_GAMEDATA_MODULES
  const fs::path path = fs::path(OSTREL_GAMEDATA_MODULES) / "@smogon" / "sets" / file;
  std::ifstream in(path);
  if (!in) {
    return std::nullopt;
  }
  return nlohmann::json::parse(in).at("stats");
#else
  (void)file;
  return std::nullopt;
#endif
}

class CompetitiveSets : public quarn::test::GeneratedDatabaseTest {
protected:
  std::string scalar(const std::string& sql)
  {
    const auto values = column(sql);
    return values.empty() ? "<no row>" : values.front();
  }
};

std::vector<std::string> sorted(std::vector<std::string> v)
{
  std::sort(v.begin(), v.end());
  return v;
}

TEST_F(CompetitiveSets, EveryGenerationHasSetsWithRankedFormatsAndNamedFormats)
{
  for (const char* table :
       {"gen1_competitive_set", "gen2_competitive_set", "gen4_competitive_set", "gen5_competitive_set"}) {
    EXPECT_GT(std::stoi(scalar(std::string("SELECT count(*) FROM ") + table)), 100) << table;
    EXPECT_EQ(scalar(std::string("SELECT count(*) FROM ") + table +
                     " WHERE format NOT IN ('OU','Ubers','UU','RU','NU','PU','LC','DOU')"),
              "0")
        << table;
  }
  for (const char* variant : {"rubySapphire", "emerald", "fireRedLeafGreen"}) {
    EXPECT_GT(std::stoi(scalar(std::string("SELECT count(*) FROM competitive_set WHERE variant = '") +
                               variant + "'")),
              100)
        << variant;
  }
  EXPECT_EQ(scalar("SELECT name FROM gen4_competitive_set WHERE species_key = 248 AND format = 'OU'"),
            "OU usage set");
  // One set per species and format.
  EXPECT_EQ(scalar("SELECT count(*) FROM (SELECT species_key, format FROM gen5_competitive_set "
                   "GROUP BY 1, 2 HAVING count(*) > 1)"),
            "0");
}

TEST_F(CompetitiveSets, NoSetNamesAMoveTheGenerationLacks)
{
  struct Case {
    const char* sets;
    const char* moves;
    const char* idColumn;
  };
  const std::vector<Case> cases = {
      {"gen1_competitive_set", "gen1_move", "move_id"},
      {"gen2_competitive_set", "gen2_move", "move_id"},
      {"competitive_set", "move", "id"},
      {"gen4_competitive_set", "gen4_move", "move_id"},
      {"gen5_competitive_set", "gen5_move", "move_id"},
  };
  for (const Case& c : cases) {
    for (const char* slot : {"move1", "move2", "move3", "move4"}) {
      const std::string sql = std::string("SELECT count(*) FROM ") + c.sets + " s WHERE s." + slot +
                              " != 0 AND NOT EXISTS (SELECT 1 FROM " + c.moves + " m WHERE m." + c.idColumn +
                              " = s." + slot + ")";
      EXPECT_EQ(scalar(sql), "0") << c.sets << " " << slot;
    }
    EXPECT_EQ(scalar(std::string("SELECT count(*) FROM ") + c.sets + " WHERE move1 = 0"), "0") << c.sets;
  }
  // Generation III items exist in the family that carries the set.
  EXPECT_EQ(scalar("SELECT count(*) FROM competitive_set s WHERE item != 0 AND NOT EXISTS (SELECT 1 FROM "
                   "item_availability a WHERE a.variant = s.variant AND a.item_id = s.item)"),
            "0");
}

TEST_F(CompetitiveSets, MatchTheUsageSetsOfThePackage)
{
  const auto gen3 = usageSets("gen3ou.json");
  const auto gen4 = usageSets("gen4ou.json");
  if (!gen3 || !gen4) {
    GTEST_SKIP() << "the sets package is not installed in the generator's module folder";
  }
  // Swampert's Generation III OU set: moves by name, EVs, nature and ability slot.
  const nlohmann::json& swampert = gen3->at("Swampert").begin().value();
  std::vector<std::string> expectedMoves;
  for (const auto& m : swampert.at("moves")) {
    expectedMoves.push_back(m.get<std::string>());
  }
  const std::string where = "FROM competitive_set s JOIN species p ON p.internal_id = s.species_id "
                            "WHERE p.national_dex = 260 AND s.variant = 'emerald' AND s.format = 'OU'";
  const auto moves = column("SELECT m.name FROM move m JOIN (SELECT move1 AS id " + where +
                            " UNION ALL SELECT move2 " + where + " UNION ALL SELECT move3 " + where +
                            " UNION ALL SELECT move4 " + where + ") x ON x.id = m.id");
  EXPECT_EQ(sorted(moves), sorted(expectedMoves));

  std::map<std::string, int> evs;
  for (const auto& [stat, value] : swampert.at("evs").items()) {
    evs[stat] = value.get<int>();
  }
  const std::string expectedEVs = std::to_string(evs["hp"]) + "/" + std::to_string(evs["atk"]) + "/" +
                                  std::to_string(evs["def"]) + "/" + std::to_string(evs["spe"]) + "/" +
                                  std::to_string(evs["spa"]) + "/" + std::to_string(evs["spd"]);
  EXPECT_EQ(scalar("SELECT s.ev_hp || '/' || s.ev_atk || '/' || s.ev_def || '/' || s.ev_spe || '/' || "
                   "s.ev_spa || '/' || "
                   "s.ev_spd " +
                   where),
            expectedEVs);
  EXPECT_EQ(expectedEVs, "248/0/216/0/0/44");
  // Relaxed is nature 7; Torrent is Swampert's only ability.
  EXPECT_EQ(scalar("SELECT nature || '/' || ability_slot || '/' || iv_hp " + where), "7/0/31");

  // Tyranitar's Generation IV OU set: the moves by name, the item, nature and spread in their columns.
  const nlohmann::json& tyranitar = gen4->at("Tyranitar").begin().value();
  std::vector<std::string> tyranitarMoves;
  for (const auto& m : tyranitar.at("moves")) {
    tyranitarMoves.push_back(m.get<std::string>());
  }
  const std::string where4 = "FROM gen4_competitive_set WHERE species_key = 248 AND format = 'OU'";
  const auto moves4 = column("SELECT m.name FROM gen4_move m JOIN (SELECT move1 AS id " + where4 +
                             " UNION ALL SELECT move2 " + where4 + " UNION ALL SELECT move3 " + where4 +
                             " UNION ALL SELECT move4 " + where4 + ") x ON x.id = m.move_id");
  EXPECT_EQ(sorted(moves4), sorted(tyranitarMoves));
  static const char* const natures[] = {"Hardy", "Lonely", "Brave",   "Adamant", "Naughty", "Bold",    "Docile",
                                        "Relaxed", "Impish", "Lax",   "Timid",   "Hasty",   "Serious", "Jolly",
                                        "Naive", "Modest", "Mild",    "Quiet",   "Bashful", "Rash",    "Calm",
                                        "Gentle", "Sassy", "Careful", "Quirky"};
  const auto nature = std::find(std::begin(natures), std::end(natures), tyranitar.at("nature").get<std::string>());
  ASSERT_NE(nature, std::end(natures));
  EXPECT_EQ(scalar("SELECT nature " + where4), std::to_string(nature - std::begin(natures)));
  EXPECT_EQ(scalar("SELECT i.name FROM gen4_item i JOIN gen4_competitive_set s ON s.item = i.item_id "
                   "WHERE s.species_key = 248 AND s.format = 'OU'"),
            tyranitar.at("item").get<std::string>());
  const nlohmann::json& tyranitarEVs = tyranitar.at("evs");
  const auto ev = [&tyranitarEVs](const char* stat) { return std::to_string(tyranitarEVs.value(stat, 0)); };
  EXPECT_EQ(scalar("SELECT ev_hp || '/' || ev_atk || '/' || ev_def || '/' || ev_spe || '/' || ev_spa || '/' || "
                   "ev_spd " + where4),
            ev("hp") + "/" + ev("atk") + "/" + ev("def") + "/" + ev("spe") + "/" + ev("spa") + "/" + ev("spd"));
}

TEST_F(CompetitiveSets, EveryGenerationAnswersThroughTheStore)
{
  const quarn::SQLiteGameDataStore store(*quarn::test::generatedGameDataPath());
  // Snorlax (143) has an OU set in every generation; its Generation III internal index is 143 too.
  for (const auto& [generation, sets] : std::vector<std::pair<int, std::vector<quarn::CompetitiveSet>>>{
           {1, store.gen1CompetitiveSets(143)},
           {2, store.gen2CompetitiveSets(143)},
           {3, store.competitiveSets(143, quarn::GameVariant::emerald)},
           {4, store.gen4CompetitiveSets(143)},
           {5, store.gen5CompetitiveSets(143)},
       }) {
    ASSERT_FALSE(sets.empty()) << "generation " << generation;
    EXPECT_EQ(sets.front().format, "OU") << "generation " << generation;
    EXPECT_EQ(sets.front().name, "OU usage set") << "generation " << generation;
    EXPECT_NE(sets.front().moves.at(0), 0) << "generation " << generation;
  }
  const auto gen3 = store.competitiveSets(143, quarn::GameVariant::fireRedLeafGreen);
  ASSERT_FALSE(gen3.empty());
  EXPECT_NE(gen3.front().item, 0); // Leftovers
  EXPECT_GT(gen3.front().evs.hp + gen3.front().evs.attack + gen3.front().evs.defense, 0);
}

TEST_F(CompetitiveSets, HiddenPowerSetsCarryIndividualValuesOfItsType)
{
  // Salamence's Generation III OU set runs Hidden Power Flying: the spread with the fewest 30s that gives
  // Flying keeps HP, Attack and Defense odd (31) and Speed, Special Attack and Special Defense even (30).
  EXPECT_EQ(
      scalar("SELECT iv_hp || '/' || iv_atk || '/' || iv_def || '/' || iv_spe || '/' || iv_spa || '/' || "
             "iv_spd FROM competitive_set s JOIN species p ON p.internal_id = s.species_id "
             "WHERE p.national_dex = 373 AND s.variant = 'emerald' AND s.format = 'OU'"),
      "31/31/31/30/30/30");
}

} // namespace
