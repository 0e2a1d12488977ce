// The areas of the generated gamedata.sqlite: every floor, room or zone of a place keeps its own table, so no
// table sums above 100 %, and the coach and the effort-value board keep to the areas and methods a save can
// reach. The database is found through QUARNKIT_TEST_DATA_DIR; without it the tests skip.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameDataGenerated/GeneratedDatabase.h"
#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Dozoduz/DozoduzSQLiteStore.h"
#include "QuarnKit/Engines/CoachEngine.h"
#include "QuarnKit/Engines/EVTrainingEngine.h"
#include "QuarnKit/Engines/InGameScoreEngine.h"
#include "QuarnKit/Progress/SaveState.h"
#include "Support/TestGameDb.h"

namespace {

using quarn::GameVersion;

class EncounterAreas : public quarn::test::GeneratedDatabaseTest {
protected:
  std::shared_ptr<quarn::DozoduzSQLiteStore> store() const
  {
    return std::make_shared<quarn::DozoduzSQLiteStore>(databasePath());
  }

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
       {"1F", "2F", "3F", "Expert Belt chamber", "Moltres's chamber", "Mountainside", "Outside", "Top"}},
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

// A save at a given point of the game, with the facts its generation records.
quarn::SaveState saveAt(GameVersion version, std::int64_t badges, std::set<std::int64_t> hms = {},
                        std::set<std::int64_t> keyItems = {})
{
  quarn::SaveState s;
  s.version = version;
  s.badges = badges;
  s.badgeCount = std::popcount(static_cast<std::uint64_t>(badges));
  s.hms = std::move(hms);
  s.keyItems = std::move(keyItems);
  s.money = 3000;
  if (quarn::generation(version) == 4)
    s.supplied = {quarn::SaveFact::badges,       quarn::SaveFact::nationalDex, quarn::SaveFact::pokedex,
                  quarn::SaveFact::ownedSpecies, quarn::SaveFact::bag,         quarn::SaveFact::postgame,
                  quarn::SaveFact::money};
  return s;
}

// Places and ways the player could not reach yet that the coach and the effort-value board offered.
TEST_F(EncounterAreas, TheCoachAndTheBoardKeepToTheAreasAndMethodsTheSaveReaches)
{
  const auto s = store();
  const quarn::CoachEngine coach(s, quarn::InGameScoreEngine(s));
  const quarn::EVTrainingEngine board(s);

  quarn::SaveState fireRedStart = saveAt(GameVersion::fireRed, 0);
  fireRedStart.knownStoryFlags = {0x829}; // FLAG_SYS_POKEDEX_GET, unset: Oak's Parcel not yet delivered
  quarn::SaveState emerald3 = saveAt(GameVersion::emerald, 0b111, {1, 5, 6});
  // Past Fortree with the Devon Scope and Surf, before the Hall of Fame.
  quarn::SaveState emerald7 = saveAt(GameVersion::emerald, 0b1111111, {1, 3, 4, 5, 6, 8}, {288, 259});
  // Both have sailed with Mr. Briney to Slateport (FLAG_RETURNED_DEVON_GOODS, FLAG_DELIVERED_STEVEN_LETTER).
  for (quarn::SaveState* emerald : {&emerald3, &emerald7})
    emerald->knownStoryFlags = emerald->storyFlags = {0x90, 0xbd};
  const quarn::SaveState platinum3 = saveAt(GameVersion::platinum, 0b10011, {1});
  const quarn::SaveState platinumStart = saveAt(GameVersion::platinum, 0);

  struct Case {
    const char* what;
    const quarn::SaveState* state;
    const char* place;
    std::optional<std::string> area;     // absent: every area
    std::optional<std::string> method;   // absent: every method
    std::set<std::int64_t> species = {}; // empty: every species
  };
  const std::vector<Case> cases = {
      {"Golbat in Meteor Falls, behind Waterfall and Surf",
       &emerald3,
       "Meteor Falls",
       std::nullopt,
       std::nullopt,
       {42}},
      {"Meteor Falls' back room", &emerald3, "Meteor Falls", "1F, back", std::nullopt},
      {"Route 119 before Surf", &emerald3, "Route 119", std::nullopt, std::nullopt},
      {"Route 119's water before Surf", &emerald3, "Route 119", std::nullopt, "surf"},
      {"the Safari Zone at three badges", &emerald3, "Safari Zone", std::nullopt, std::nullopt},
      {"the Safari Zone's south expansion before the Hall of Fame", &emerald7, "Safari Zone",
       "Expansion, south", std::nullopt},
      {"the Safari Zone's north expansion before the Hall of Fame", &emerald7, "Safari Zone",
       "Expansion, north", std::nullopt},
      {"Route 2 before Oak's Parcel", &fireRedStart, "Route 2", std::nullopt, std::nullopt},
      {"Viridian Forest before Oak's Parcel", &fireRedStart, "Viridian Forest", std::nullopt, std::nullopt},
      {"Snowpoint Temple at three badges", &platinum3, "Snowpoint Temple", std::nullopt, std::nullopt},
      {"Route 222 at three badges", &platinum3, "Route 222", std::nullopt, std::nullopt},
      {"Route 201's Doduo, Growlithe and Nidoran at the start",
       &platinumStart,
       "Route 201",
       std::nullopt,
       std::nullopt,
       {84, 58, 29, 32}},
  };
  for (const Case& c : cases) {
    const GameVersion version = c.state->version;
    std::optional<std::int64_t> placeID;
    for (const quarn::TolvLocation& place : s->locations(version))
      if (place.name == c.place)
        placeID = place.locationID;
    ASSERT_TRUE(placeID) << c.what;
    // The case names something the version's tables hold.
    const auto rows = s->encountersAtLocation(version, *placeID);
    ASSERT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const quarn::LocationEncounterSpecies& row) {
      return (!c.area || row.area == c.area) && (!c.method || row.method == *c.method) &&
             (c.species.empty() || c.species.contains(row.speciesKey));
    })) << c.what;
    const auto matches = [&](std::int64_t location, const std::optional<std::string>& area,
                             const std::string& method, std::int64_t species) {
      return location == *placeID && (!c.area || area == c.area) && (!c.method || method == *c.method) &&
             (c.species.empty() || c.species.contains(species));
    };
    for (const quarn::CatchTarget& t : coach.catchTargets(version, *c.state))
      EXPECT_FALSE(matches(t.locationID, t.area, t.method, t.speciesKey))
          << "coach: " << c.what << " (#" << t.speciesKey << " " << t.method << ")";
    for (const quarn::EVStat stat : quarn::allEVStats)
      for (const quarn::EVTrainingSpot& spot : board.topSpots(version, *c.state, stat, 1000))
        EXPECT_FALSE(matches(spot.locationID, spot.area, spot.method, spot.speciesKey))
            << "board: " << c.what << " (#" << spot.speciesKey << " " << spot.method << ")";
  }

  // Once the save holds what they need, the same places count.
  quarn::SaveState fireRedDex = fireRedStart;
  fireRedDex.storyFlags = {0x829};
  const auto offeredAt = [&](const quarn::SaveState& state, const char* place) {
    const auto targets = coach.catchTargets(state.version, state);
    return std::any_of(targets.begin(), targets.end(),
                       [&](const quarn::CatchTarget& t) { return t.locationName == place; });
  };
  EXPECT_TRUE(offeredAt(fireRedDex, "Viridian Forest"));
  EXPECT_TRUE(offeredAt(emerald7, "Safari Zone"));
  // Bagon lives only in Meteor Falls' back room of B1F, across the water of a basement entered from above the
  // falls: Surf is not enough, Waterfall with the eighth badge is.
  const auto bagonAt = [&](const quarn::SaveState& state) -> std::optional<std::string> {
    for (const quarn::CatchTarget& t : coach.catchTargets(GameVersion::emerald, state))
      if (t.speciesKey == 371)
        return t.locationName + " / " + t.area.value_or("");
    return std::nullopt;
  };
  EXPECT_EQ(bagonAt(emerald3), std::nullopt);
  EXPECT_EQ(bagonAt(emerald7), std::nullopt);
  quarn::SaveState emerald8 = saveAt(GameVersion::emerald, 0b11111111, {1, 3, 4, 5, 6, 7, 8}, {288, 259});
  emerald8.knownStoryFlags = emerald8.storyFlags = {0x90, 0xbd};
  EXPECT_EQ(bagonAt(emerald8), "Meteor Falls / B1F, back");
}

} // namespace
