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

std::string lines(const std::vector<std::string>& list, std::size_t limit = 40)
{
  std::string out;
  for (std::size_t i = 0; i < list.size() && i < limit; ++i) {
    out += "\n  " + list[i];
  }
  if (list.size() > limit) {
    out += "\n  … and " + std::to_string(list.size() - limit) + " more";
  }
  return out;
}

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

} // namespace
