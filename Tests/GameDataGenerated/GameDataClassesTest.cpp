// Classes of generated rows held against what the games' own code does, over every version: the in-game
// trades of the trade tables and scripts, the wild slots a condition replaces, the species every way of a
// version gives, the level-1 order of the learnsets, the place codes and find places of Generations IV and V,
// the regions of the Sevii Islands, the shops and the places of trainers. The facts come from the tables the
// extraction scripts write (Tools/gamedata/extract); the database is found through QUARNKIT_TEST_DATA_DIR and
// without it the tests skip.
#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "GameDataGenerated/FactTable.h"
#include "GameDataGenerated/GeneratedDatabase.h"

namespace {

using quarn::test::FactTable;

const std::vector<std::string> kAllVersions = {
    "red",       "blue",    "yellow",   "gold",       "silver", "crystal", "ruby",
    "sapphire",  "emerald", "fireRed",  "leafGreen",  "diamond", "pearl",  "platinum",
    "heartGold", "soulSilver", "black", "white",      "black2", "white2",
};

std::vector<std::string> fields(const std::string& row)
{
  std::vector<std::string> out;
  std::size_t start = 0;
  for (std::size_t bar = row.find('|'); bar != std::string::npos; bar = row.find('|', start)) {
    out.push_back(row.substr(start, bar - start));
    start = bar + 1;
  }
  out.push_back(row.substr(start));
  return out;
}

using quarn::test::lines;

class GameDataClasses : public quarn::test::GeneratedDatabaseTest {};

// Every trade a version's scripts start is an in-game trade row there, giving its species for the one the
// trader asks for, at a place; and no version holds a trade its scripts do not start. Before the trade table,
// 32 of the 104 trades of Generations I-IV had a row (only Red/Blue and FireRed/LeafGreen).
TEST_F(GameDataClasses, EveryInGameTradeOfTheScriptsHasItsRow)
{
  const auto table = FactTable::read("npc_trades");
  ASSERT_EQ(table.error, "");
  std::set<std::string> expected;
  for (const auto& r : table.rows) {
    for (const auto& version : FactTable::versionsOf(r.at("versions"))) {
      expected.insert(version + " " + r.at("national") + " for " + r.at("give_national"));
    }
  }
  std::set<std::string> held;
  std::vector<std::string> placeless;
  for (const auto& version : kAllVersions) {
    for (const auto& row : rows("SELECT a.species_key, r.param_int, a.source_location_id FROM acquisition a "
                                "LEFT JOIN acquisition_requirement r ON r.acq_id = a.acq_id AND r.kind = 'give_species' "
                                "WHERE a.method = 'trade_npc' AND a.version = '" +
                                version + "'")) {
      const auto f = fields(row);
      const std::string text = version + " " + f[0] + " for " + f[1];
      held.insert(text);
      if (f[2] == "NULL") {
        placeless.push_back(text);
      }
    }
  }
  std::vector<std::string> missing;
  std::vector<std::string> extra;
  std::set_difference(expected.begin(), expected.end(), held.begin(), held.end(), std::back_inserter(missing));
  std::set_difference(held.begin(), held.end(), expected.begin(), expected.end(), std::back_inserter(extra));
  EXPECT_GE(expected.size(), 104u);
  EXPECT_TRUE(missing.empty()) << missing.size() << " trades of the scripts without their row:" << lines(missing);
  EXPECT_TRUE(extra.empty()) << "trade rows no script starts:" << lines(extra);
  EXPECT_TRUE(placeless.empty()) << "trade rows without a place:" << lines(placeless);
}

// The methods whose species hold a slot of another method only under a condition (a swarm, the radio, the
// cartridge in the second slot, the Poké Radar, a daily list), with the method whose slots they replace.
const std::map<std::string, std::string>& conditionalMethods()
{
  static const std::map<std::string, std::string> methods = {
      {"swarm", "grass"},
      {"swarm_surf", "surf"},
      {"swarm_old_rod", "old_rod"},
      {"swarm_good_rod", "good_rod"},
      {"swarm_super_rod", "super_rod"},
      {"poke_radar", "grass"},
      {"hoenn_sound", "grass"},
      {"sinnoh_sound", "grass"},
      {"great_marsh_daily", "grass"},
      {"great_marsh_daily_national", "grass"},
      {"trophy_garden_daily", "grass"},
      {"dual_slot_ruby", "grass"},
      {"dual_slot_sapphire", "grass"},
      {"dual_slot_emerald", "grass"},
      {"dual_slot_firered", "grass"},
      {"dual_slot_leafgreen", "grass"},
  };
  return methods;
}

// The games fill a table's slots from one list per place, area, time of day and season, and a condition
// (a swarm, the radio, a daily list …) puts its species into some of those slots. So in each (area, method,
// time, season) set a slot holds one species and the slots sum to at most 100 %, and every conditional row
// stands for a slot of its base method there, at that slot's chance. Before the mend HeartGold/SoulSilver's
// Vermilion City held the swarm table as an area of its own (Surf summing to 160 %, Wingull 60 % without a
// swarm), and the Great Marsh's daily Pokémon took one slot at the chance of two.
TEST_F(GameDataClasses, ConditionalSpeciesReplaceASlotOfTheirSet)
{
  struct Table {
    const char* name;
    const char* time;
    const char* season;
  };
  const Table tables[] = {
      {"gen2_encounter", "time_of_day", "NULL"},
      {"encounter", "NULL", "NULL"},
      {"gen4_encounter", "time_of_day", "NULL"},
      {"gen5_encounter", "time_of_day", "season"},
  };
  struct Slot {
    std::string condition; // empty for the base method
    std::string area, time, season;
    long slot = 0;
    int chance = 0;
    std::string species;
  };
  std::vector<std::string> wrong;
  std::size_t sets = 0;
  for (const Table& t : tables) {
    // version|place|base method -> its rows; version|place -> its areas.
    std::map<std::string, std::vector<Slot>> groups;
    std::map<std::string, std::set<std::string>> areas;
    for (const auto& row : rows(std::string("SELECT version, location_id, method, COALESCE(area, ''), COALESCE(") + t.time +
                                ", ''), COALESCE(" + t.season + ", ''), slot, slot_chance, species_key FROM " + t.name)) {
      const auto f = fields(row);
      const auto conditional = conditionalMethods().find(f[2]);
      const std::string base = conditional == conditionalMethods().end() ? f[2] : conditional->second;
      const std::string place = f[0] + " " + t.name + " place " + f[1];
      groups[place + " " + base].push_back({conditional == conditionalMethods().end() ? "" : f[2], f[3], f[4], f[5],
                                            std::stol(f[6]), std::stoi(f[7]), f[8]});
      if (!f[3].empty()) {
        areas[place].insert(f[3]);
      }
    }
    for (const auto& [key, slots] : groups) {
      const std::string place = key.substr(0, key.rfind(' '));
      std::vector<std::string> areaList = {std::string()};
      if (std::any_of(slots.begin(), slots.end(), [](const Slot& s) { return !s.area.empty(); })) {
        areaList.assign(areas[place].begin(), areas[place].end());
      }
      std::set<std::pair<std::string, std::string>> bands;
      for (const Slot& s : slots) {
        if (!s.time.empty() || !s.season.empty()) {
          bands.insert({s.time, s.season});
        }
      }
      if (bands.empty()) {
        bands.insert({});
      }
      for (const auto& area : areaList) {
        for (const auto& band : bands) {
          const std::string& time = band.first;
          const std::string& season = band.second;
          const auto holds = [&](const Slot& s) {
            return (s.area.empty() || s.area == area) && (s.time.empty() || s.time == time) &&
                   (s.season.empty() || s.season == season);
          };
          const std::string where = key + (area.empty() ? "" : " [" + area + "]") +
                                    (time.empty() && season.empty() ? "" : " (" + time + " " + season + ")");
          std::map<long, std::pair<int, std::set<std::string>>> base; // slot -> chance, species
          int sum = 0;
          bool hasBase = false;
          for (const Slot& s : slots) {
            if (!holds(s) || !s.condition.empty()) {
              continue;
            }
            hasBase = true;
            auto& entry = base[s.slot];
            if (entry.second.empty()) {
              entry.first = s.chance;
              sum += s.chance;
            }
            entry.second.insert(s.species);
          }
          ++sets;
          for (const auto& [number, entry] : base) {
            if (entry.second.size() > 1) {
              wrong.push_back(where + ": slot " + std::to_string(number) + " holds " +
                              std::to_string(entry.second.size()) + " species");
            }
          }
          if (sum > 100) {
            wrong.push_back(where + ": the slots sum to " + std::to_string(sum) + " %");
          }
          for (const Slot& s : slots) {
            if (!holds(s) || s.condition.empty()) {
              continue;
            }
            const auto replaced = base.find(s.slot);
            if (!hasBase || replaced == base.end()) {
              wrong.push_back(where + ": " + s.condition + " species " + s.species + " replaces no slot " +
                              std::to_string(s.slot));
            } else if (replaced->second.first != s.chance) {
              wrong.push_back(where + ": " + s.condition + " species " + s.species + " at " + std::to_string(s.chance) +
                              " % replaces slot " + std::to_string(s.slot) + " of " +
                              std::to_string(replaced->second.first) + " %");
            }
          }
        }
      }
    }
  }
  EXPECT_GT(sets, 3000u);
  EXPECT_TRUE(wrong.empty()) << wrong.size() << " wrong slots:" << lines(wrong);
}

// Every species a version's own data puts in front of the player (its wild tables, its Headbutt trees, the
// battles, gifts and Eggs of its scripts, its in-game trades) has a way to get it there besides evolving,
// breeding or another version. Before the Headbutt trees, 29 version/species pairs had none (HeartGold's
// Heracross, Pineco, Aipom, Exeggcute … read "No Modeled In-Game Route").
TEST_F(GameDataClasses, EverySpeciesAVersionGivesHasAWay)
{
  std::map<std::string, std::set<std::string>> sources; // "version|species" -> where the data gives it
  const auto add = [&](const std::string& versions, const std::string& national, const std::string& what) {
    for (const auto& version : FactTable::versionsOf(versions)) {
      sources[version + "|" + national].insert(what);
    }
  };
  for (const auto* name : {"wild_species", "script_encounters", "npc_trades", "gen4_headbutt"}) {
    const auto table = FactTable::read(name);
    ASSERT_EQ(table.error, "") << name;
    for (const auto& r : table.rows) {
      if (std::string(name) == "gen4_headbutt") {
        std::istringstream slots(r.at("slots"));
        for (std::string slot; std::getline(slots, slot, ';');) {
          add(r.at("versions"), slot.substr(0, slot.find('@')), "Headbutt " + r.at("maps"));
        }
      } else if (std::string(name) == "script_encounters") {
        // The ghost Marowak of FireRed/LeafGreen's Pokémon Tower cannot be caught.
        if (r.at("species") != "marowak" || !r.at("map").starts_with("PokemonTower")) {
          add(r.at("versions"), r.at("national"), r.at("kind") + " " + r.at("map"));
        }
      } else {
        add(r.at("versions"), r.at("national"), name);
      }
    }
  }
  std::set<std::string> ways;
  for (const auto& row : rows("SELECT DISTINCT version || '|' || species_key FROM acquisition "
                              "WHERE method NOT IN ('evolution', 'breed', 'trade_cross_version')")) {
    ways.insert(row);
  }
  std::vector<std::string> missing;
  for (const auto& [key, from] : sources) {
    if (!ways.contains(key)) {
      missing.push_back(key + " (" + *from.begin() + ")");
    }
  }
  EXPECT_GT(sources.size(), 1900u);
  EXPECT_TRUE(missing.empty()) << missing.size() << " species without a way:" << lines(missing);
}

// Each version's level-1 moves come in the order its own learnset lists them, which decides the four moves a
// Pokémon created at a level knows. Before the mend FireRed's Dugtrio had LeafGreen's order and Yellow's Rhydon
// knew one of its four level-1 moves. (Emerald's learnsets and Black 2/White 2's cannot be read yet.)
TEST_F(GameDataClasses, LevelOneMovesFollowEachVersionsLearnset)
{
  const auto table = FactTable::read("level_one_moves");
  ASSERT_EQ(table.error, "");
  std::map<std::string, std::string> game; // "version|national" -> move IDs in order
  for (const auto& r : table.rows) {
    for (const auto& version : FactTable::versionsOf(r.at("versions"))) {
      game[version + "|" + r.at("national")] = r.at("moves");
    }
  }
  std::map<std::string, std::string> held;
  const auto collect = [&](const std::string& sql) {
    for (const auto& row : rows(sql)) {
      const auto f = fields(row);
      auto& list = held[f[0] + "|" + f[1]];
      list += (list.empty() ? "" : " ") + f[2];
    }
  };
  for (const char* t : {"gen1_level_up_move", "gen2_level_up_move", "gen4_level_up_move", "gen5_level_up_move"}) {
    collect(std::string("SELECT version, species_key, move_id FROM ") + t +
            " WHERE level = 1 ORDER BY version, species_key, ord");
  }
  collect("SELECT l.version, g.species_key, l.move_id FROM version_level_up_move l JOIN game_species g "
          "ON g.version = l.version AND g.internal_id = l.species_id AND g.form_key = 'base' "
          "WHERE l.level = 1 ORDER BY l.version, g.species_key, l.ord");
  std::set<std::string> versions;
  std::vector<std::string> wrong;
  for (const auto& [key, moves] : game) {
    versions.insert(key.substr(0, key.find('|')));
    const auto it = held.find(key);
    const std::string have = it == held.end() ? std::string() : it->second;
    if (have != moves) {
      wrong.push_back(key + ": the game lists " + moves + ", the data " + have);
    }
  }
  EXPECT_EQ(versions.size(), 17u) << "versions whose learnsets were read";
  EXPECT_TRUE(wrong.empty()) << wrong.size() << " level-1 lists out of the game's order:" << lines(wrong);
}

// The find tables of Generations I, II, IV and V name their place as the version's place table does, and the
// location detail, which joins them by that name, lists every find of the place. Before, 36 of Platinum's 179 and
// 40 of HeartGold/SoulSilver's 147 find places were floor or item names no place has ("Mt Coronet",
// "Route 210 South Ultra Ball 1"), so 17 Diamond/Pearl, 39 Platinum and 38 HeartGold/SoulSilver places listed only
// part of their finds.
TEST_F(GameDataClasses, EveryFindBelongsToANamedPlaceOfItsVersion)
{
  std::vector<std::string> wrong;
  for (const char* gen : {"gen1", "gen2", "gen4", "gen5"}) {
    const std::string finds = std::string(gen) + "_item_find";
    const std::string places = std::string(gen) + "_location";
    for (const auto& row : rows("SELECT version, location, count(*) FROM " + finds + " f WHERE NOT EXISTS (SELECT 1 FROM " +
                                places + " l WHERE l.version = f.version AND l.name = f.location) GROUP BY 1, 2")) {
      wrong.push_back(row + " finds at no place of the version");
    }
    // Each place's finds by name, against the finds the generator placed there.
    for (const auto& row : rows(
             "SELECT l.version, l.name, (SELECT count(*) FROM " + finds +
             " f WHERE f.version = l.version AND f.location = l.name), (SELECT count(*) FROM item_find i WHERE "
             "i.version = l.version AND i.location_id IN (SELECT location_id FROM " +
             places + " x WHERE x.version = l.version AND x.name = l.name)) FROM " + places +
             " l GROUP BY l.version, l.name")) {
      const auto f = fields(row);
      if (f[2] != f[3]) {
        wrong.push_back(f[0] + " " + f[1] + ": lists " + f[2] + " of its " + f[3] + " finds");
      }
    }
  }
  EXPECT_GT(std::stoi(firstValue("SELECT count(*) FROM gen4_item_find").value_or("0")), 2000);
  EXPECT_TRUE(wrong.empty()) << wrong.size() << " wrong find places:" << lines(wrong);
}

// A FireRed/LeafGreen place lies in the Sevii Islands exactly when the game's town map draws its section on the
// islands' maps. Before, the seven Tanoby chambers were "Kanto".
TEST_F(GameDataClasses, SeviiIslandsAreTheSectionsOfTheIslandsTownMaps)
{
  const auto table = FactTable::read("gen3_sevii_sections");
  ASSERT_EQ(table.error, "");
  std::set<std::string> sevii;
  for (const auto& r : table.rows) {
    sevii.insert(r.at("constant"));
  }
  std::vector<std::string> wrong;
  for (const auto& row : rows("SELECT version, map_section, name, parent_region FROM location "
                              "WHERE version IN ('fireRed', 'leafGreen')")) {
    const auto f = fields(row);
    const std::string expected = sevii.contains(f[1]) ? "Sevii Islands" : "Kanto";
    if (f[3] != expected) {
      wrong.push_back(f[0] + " " + f[2] + ": " + f[3] + ", the town map draws it in " + expected);
    }
  }
  EXPECT_GT(sevii.size(), 40u);
  EXPECT_TRUE(wrong.empty()) << wrong.size() << " places in the wrong region:" << lines(wrong);
}

// Every Generation V leader, Elite Four member, Champion and story rival (Cheren and Bianca in Black and
// White, Hugh in Black 2 and White 2) names the place of the battle, so the trainer browser and the location
// detail show where it happens. The rival holds one record per starter he may have; the three records of one
// battle, told apart from his other battles by their top level, name one place. Before, Hugh's 18 rows in
// each of Black 2 and White 2 named none.
TEST_F(GameDataClasses, GenerationFiveStoryBattlesNameTheirPlace)
{
  const std::string rival = "t.class = 'PKMN_TRAINER' AND (t.version IN ('black', 'white') AND t.name IN "
                            "('Cheren', 'Bianca') OR t.version IN ('black2', 'white2') AND t.name = 'Hugh')";
  const std::string story =
      "FROM gen5_trainer t WHERE (t.class IN ('GYM_LEADER', 'ELITE_FOUR', 'CHAMPION') OR " + rival + ")";
  std::vector<std::string> wrong;
  for (const auto& row : rows("SELECT t.version, t.id, t.class, t.name " + story +
                              " AND COALESCE(t.location, '') = '' ORDER BY t.version, t.id")) {
    wrong.push_back(row + " names no place");
  }
  const std::string topLevel =
      "(SELECT max(level) FROM gen5_trainer_member m WHERE m.version = t.version AND m.trainer_id = t.id)";
  std::map<std::string, int> battles;
  for (const auto& row :
       rows("SELECT version, name, top, count(*), count(DISTINCT COALESCE(location, '')), "
            "group_concat(DISTINCT location) FROM (SELECT t.version, t.name, t.location, " +
            topLevel + " AS top " + story + " AND t.name = 'Hugh') GROUP BY version, name, top")) {
    const auto f = fields(row);
    ++battles[f[0]];
    if (f[3] != "3" || f[4] != "1") {
      wrong.push_back(f[0] + " " + f[1] + " at level " + f[2] + ": " + f[3] + " records at " + f[5]);
    }
  }
  EXPECT_EQ(battles, (std::map<std::string, int>{{"black2", 6}, {"white2", 6}}));
  EXPECT_TRUE(wrong.empty()) << wrong.size() << " story battles without one place:" << lines(wrong);
}

} // namespace
