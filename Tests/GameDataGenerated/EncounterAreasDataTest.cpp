// The areas of the generated gamedata.sqlite: every floor, room or zone of a place keeps its own table, so no
// table sums above 100 %. The database is found through QUARNKIT_TEST_DATA_DIR; without it the tests skip.
#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameDataGenerated/GeneratedDatabase.h"
#include "Support/TestGameDb.h"

namespace {

class EncounterAreas : public quarn::test::GeneratedDatabaseTest {
protected:
  // The areas a version's place names in its encounter rows, in name order.
  std::vector<std::string> areasOf(const char* table, const char* version, const char* placeTable,
                                   const char* place) const
  {
    return column(std::string("SELECT DISTINCT e.area FROM ") + table + " e JOIN " + placeTable +
                  " l ON l.version = e.version AND l.location_id = e.location_id WHERE e.version = '" +
                  version + "' AND l.name = '" + place + "' AND e.area IS NOT NULL ORDER BY e.area");
  }
};

// One slot of a group, as the games draw it: a slot holds in its area (every area when it names none), in its
// time of day and season (every band when it names none); slots that share a number replace each other.
struct Slot {
  std::string area;
  std::string time;
  std::string season;
  std::int64_t number = 0;
  double chance = 0;
};

// The worst band sum of one group of a place's method, and that band's name.
std::pair<double, std::string> worstBand(const std::vector<Slot>& slots, const std::string& area)
{
  std::vector<std::pair<std::string, std::string>> bands;
  for (const Slot& s : slots)
    if ((!s.time.empty() || !s.season.empty()) &&
        std::find(bands.begin(), bands.end(), std::pair{s.time, s.season}) == bands.end())
      bands.emplace_back(s.time, s.season);
  if (bands.empty())
    bands.emplace_back();
  std::pair<double, std::string> worst{0, {}};
  for (const auto& [time, season] : bands) {
    double sum = 0;
    std::map<std::int64_t, double> numbered;
    for (const Slot& s : slots) {
      if ((!s.area.empty() && s.area != area) || (!s.time.empty() && s.time != time) ||
          (!s.season.empty() && s.season != season))
        continue;
      if (s.number == 0)
        sum += s.chance;
      else
        numbered[s.number] = std::max(numbered[s.number], s.chance);
    }
    for (const auto& [number, chance] : numbered)
      sum += chance;
    if (sum > worst.first)
      worst = {sum, time + " " + season};
  }
  return worst;
}

// Before the areas were kept, 940 of 6,820 (place, method, time band) groups summed above 100 % (Mt. Silver's
// grass 451 %): the floors of one place were added up.
TEST_F(EncounterAreas, EveryAreaMethodAndBandSumsToAtMostOneHundred)
{
  struct Table {
    const char* name;
    const char* time;
    const char* season;
    const char* chance;
    const char* slot;
  };
  const Table tables[] = {
      {"gen1_encounter", "NULL", "NULL", "slot_chance * 100.0 / 256", "0"},
      {"gen2_encounter", "time_of_day", "NULL", "slot_chance", "slot"},
      {"encounter", "NULL", "NULL", "slot_chance", "slot"},
      {"gen4_encounter", "time_of_day", "NULL", "slot_chance", "slot"},
      {"gen5_encounter", "time_of_day", "season", "slot_chance", "slot"},
  };
  // version|place|method -> slots, and version|place -> its areas.
  std::map<std::string, std::vector<Slot>> groups;
  std::map<std::string, std::set<std::string>> areas;
  for (const Table& t : tables) {
    for (const std::string& row :
         rows(std::string("SELECT version, location_id, method, COALESCE(area, ''), COALESCE(") + t.time +
              ", ''), COALESCE(" + t.season + ", ''), COALESCE(" + t.slot + ", 0), " + t.chance + " FROM " +
              t.name)) {
      std::vector<std::string> f;
      std::size_t start = 0;
      for (std::size_t bar = row.find('|'); bar != std::string::npos; bar = row.find('|', start)) {
        f.push_back(row.substr(start, bar - start));
        start = bar + 1;
      }
      f.push_back(row.substr(start));
      ASSERT_EQ(f.size(), 8u) << row;
      const std::string place = f[0] + "|" + f[1];
      groups[place + "|" + f[2]].push_back({f[3], f[4], f[5], std::stoll(f[6]), std::stod(f[7])});
      if (!f[3].empty())
        areas[place].insert(f[3]);
    }
  }
  std::size_t checked = 0;
  std::vector<std::string> over;
  for (const auto& [key, slots] : groups) {
    const std::string place = key.substr(0, key.rfind('|'));
    const bool named = std::any_of(slots.begin(), slots.end(), [](const Slot& s) { return !s.area.empty(); });
    std::vector<std::string> areaList = {std::string()};
    if (named)
      areaList.assign(areas[place].begin(), areas[place].end());
    for (const std::string& area : areaList) {
      ++checked;
      const auto [sum, band] = worstBand(slots, area);
      if (sum > 100.5)
        over.push_back(key + " " + area + " " + band + ": " + std::to_string(static_cast<int>(sum)) + " %");
    }
  }
  EXPECT_GT(checked, 7000u);
  EXPECT_TRUE(over.empty()) << over.size() << " groups above 100 %, first " << over.front();
}

// The places the players named: each floor or area keeps its own name.
TEST_F(EncounterAreas, PlacesOfSeveralFloorsKeepTheirAreas)
{
  using Areas = std::vector<std::string>;
  struct Case {
    const char* table;
    const char* version;
    const char* placeTable;
    const char* place;
    Areas areas;
  };
  const std::vector<Case> cases = {
      {"encounter", "fireRed", "location", "Seafoam Islands", {"1F", "B1F", "B2F", "B3F", "B4F"}},
      {"encounter", "emerald", "location", "Meteor Falls", {"1F", "1F, back", "B1F", "B1F, back"}},
      {"encounter",
       "emerald",
       "location",
       "Safari Zone",
       {"Expansion, north", "Expansion, south", "Northeast (Acro Bike)", "Northwest (Mach Bike)", "Southeast",
        "Southwest"}},
      {"gen2_encounter",
       "crystal",
       "gen2_location",
       "Mt. Silver",
       {"Item rooms", "Outside", "Room 1", "Room 2", "Room 3"}},
      {"gen4_encounter",
       "heartGold",
       "gen4_location",
       "Mt. Silver",
       {"1F", "1F top", "2F", "3F", "4F", "Mountainside", "Outside", "Top"}},
      {"gen4_encounter",
       "platinum",
       "gen4_location",
       "Great Marsh",
       {"Area 1", "Area 2", "Area 3", "Area 4", "Area 5", "Area 6"}},
      {"gen4_encounter",
       "soulSilver",
       "gen4_location",
       "Safari Zone",
       {"Desert", "Forest", "Marshland", "Meadow", "Mountain", "Peak", "Plains", "Rocky Beach", "Savannah",
        "Swamp", "Wasteland", "Wetland"}},
      {"gen1_encounter", "red", "gen1_location", "Seafoam Islands", {"1F", "B1F", "B2F", "B3F", "B4F"}},
      {"encounter", "emerald", "location", "Route 101", {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(areasOf(c.table, c.version, c.placeTable, c.place), c.areas) << c.version << " " << c.place;
}

} // namespace
