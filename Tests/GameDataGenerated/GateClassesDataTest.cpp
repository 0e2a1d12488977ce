// Classes of gates held against what the games do, over the whole of the generated gamedata.sqlite (the same
// classes the generator checks in Tools/gamedata/lib/gate-checks.js): an area far stronger than the rest of its
// place is entered past a gate of its own, what the games' code tests beyond the road (a wild table chosen by a
// variable or the calendar, a door a story flag opens, a Pokémon chosen by the starter) stands in the gates
// the engines judge, and every gate of Generations I-IV shows the check that closes it. The database is found
// through QUARNKIT_TEST_DATA_DIR; without it the tests skip.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameDataGenerated/FactTable.h"
#include "GameDataGenerated/GeneratedDatabase.h"
#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Dozoduz/DozoduzSQLiteStore.h"
#include "QuarnKit/Engines/EncounterAccess.h"

namespace {

using quarn::GameVersion;
using quarn::Requirement;
using quarn::test::FactTable;
using quarn::test::lines;


std::vector<std::string> split(const std::string& text, char separator)
{
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string part; std::getline(in, part, separator);) {
    part.erase(0, part.find_first_not_of(' '));
    part.erase(part.find_last_not_of(' ') + 1);
    if (!part.empty())
      out.push_back(part);
  }
  return out;
}

std::optional<GameVersion> versionNamed(const std::string& raw)
{
  for (const GameVersion version : quarn::allGameVersions)
    if (quarn::rawValue(version) == raw)
      return version;
  return std::nullopt;
}

// "kind:param" of a requirement, as the fact tables write it.
std::string written(const Requirement& requirement)
{
  return std::string(quarn::rawValue(requirement.kind)) + ":" + std::to_string(requirement.paramInt);
}

// "story_flag:0x5c" -> "story_flag:92".
std::string normalised(const std::string& text)
{
  const auto colon = text.find(':');
  if (colon == std::string::npos)
    return text + ":0";
  return text.substr(0, colon + 1) + std::to_string(std::stoll(text.substr(colon + 1), nullptr, 0));
}

class GateClasses : public quarn::test::GeneratedDatabaseTest {
protected:
  void SetUp() override
  {
    GeneratedDatabaseTest::SetUp();
    if (!IsSkipped() && !HasFatalFailure())
      store_ = std::make_shared<quarn::DozoduzSQLiteStore>(databasePath());
  }

  std::shared_ptr<quarn::DozoduzSQLiteStore> store_;
};

// A wild table met on foot more than ten levels and half again above the weakest one of its place lies in a
// part entered past another gate: a gate row names its area or its method at that place. Before the rows for
// them, the Dreamyard's basement and outer dark grass, Route 1's western dark grass, Relic Castle's lower floors,
// Union Cave's and the Slowpoke Well's lowest floors, the Ruins of Alph's grass outside the chambers, Mt. Coronet's
// tunnel room and Platinum's deeper Turnback Cave rooms had none (34 tables over the versions).
TEST_F(GateClasses, AreasPastAnotherGateCarryTheirOwn)
{
  const std::vector<std::string> failing = rows(R"(
    WITH enc(version, location_id, area, method, lo, hi) AS (
      SELECT version, location_id, coalesce(area, ''), method, min(min_level), max(max_level) FROM encounter
       GROUP BY 1, 2, 3, 4
      UNION ALL SELECT version, location_id, '', method, min(level_min), max(level_max) FROM gen1_encounter
       GROUP BY 1, 2, 3, 4
      UNION ALL SELECT version, location_id, coalesce(area, ''), method, min(level_min), max(level_max)
       FROM gen2_encounter GROUP BY 1, 2, 3, 4
      UNION ALL SELECT version, location_id, coalesce(area, ''), method, min(level_min), max(level_max)
       FROM gen4_encounter GROUP BY 1, 2, 3, 4
      UNION ALL SELECT version, location_id, coalesce(area, ''), method, min(level_min), max(level_max)
       FROM gen5_encounter GROUP BY 1, 2, 3, 4),
    foot AS (SELECT * FROM enc
             WHERE method IN ('grass', 'dark_grass', 'grass_spots', 'cave_spots', 'bridge_spots')),
    weakest AS (SELECT version, location_id, min(hi) AS base FROM foot GROUP BY 1, 2)
    SELECT f.version, f.location_id, f.area, f.method, f.lo, w.base FROM foot f
      JOIN weakest w ON w.version = f.version AND w.location_id = f.location_id
     WHERE f.lo > w.base + 10 AND f.lo > 1.5 * w.base
       AND NOT EXISTS (SELECT 1 FROM location_gate g
                        WHERE g.version = f.version AND g.location_id = f.location_id
                          AND ((f.area <> '' AND g.area = f.area AND (g.method IS NULL OR g.method = f.method))
                               OR (g.area IS NULL AND g.method = f.method)))
     ORDER BY 1, 2, 3, 4)");
  EXPECT_TRUE(failing.empty()) << failing.size() << " tables (version|place|area|method|lowest level|weakest "
                               << "level of the place) have no gate row of their own:" << lines(failing);
}

// What the games' code tests beyond the road (facts/script_conditions.csv) stands in the gates the engines
// judge: among those of the place, area and method, or among the requirements of every gift, one-off
// encounter and roamer of the species with its place's gates. Before, none of them stood there (84 missing
// requirements over the versions): the Altering Cave's other tables, Mirage Island, the Regi doors, FireRed
// and LeafGreen's roamer, Black and White's monkeys, and the Surf and Strength the red Gyarados, the Friday
// Lapras, Kiyo and the Rocket hideout ask of Gold/Silver/Crystal and HeartGold/SoulSilver.
TEST_F(GateClasses, WhatTheCodeTestsStandsInTheGates)
{
  const FactTable table = FactTable::read("script_conditions");
  ASSERT_TRUE(table.error.empty()) << table.error;
  ASSERT_FALSE(table.rows.empty());
  std::vector<std::string> failing;
  std::size_t judged = 0;
  for (const auto& row : table.rows) {
    std::set<std::string> needed;
    for (const std::string& text : split(row.at("requirements"), ';'))
      needed.insert(normalised(text));
    const std::vector<std::string> areas = split(row.at("area"), ';');
    const std::string& method = row.at("method");
    for (const std::string& raw : FactTable::versionsOf(row.at("versions"))) {
      const auto version = versionNamed(raw);
      ASSERT_TRUE(version) << raw;
      const std::string where = raw + " " + row.at("place") + " " + row.at("area") + " " + method + " #" +
                                row.at("species");
      const auto lacks = [&](const std::vector<Requirement>& held, const std::string& what) {
        ++judged;
        std::set<std::string> have;
        for (const Requirement& requirement : held)
          have.insert(written(requirement));
        for (const std::string& need : needed)
          if (!have.contains(need))
            failing.push_back(where + ": " + what + " lacks " + need);
      };
      std::vector<std::int64_t> places;
      for (const quarn::TolvLocation& place : store_->locations(*version))
        if (place.name == row.at("place"))
          places.push_back(place.locationID);
      if (!row.at("place").empty() && places.empty()) {
        failing.push_back(where + ": no such place");
        continue;
      }
      if (!row.at("species").empty()) {
        bool found = false;
        for (const quarn::AcquisitionRow& way : store_->acquisitions(*version, std::stoll(row.at("species")), "base")) {
          using M = quarn::AcquisitionMethod;
          if (way.method != M::gift && way.method != M::staticEncounter && way.method != M::roaming)
            continue;
          if (!places.empty() && (!way.sourceLocationID || std::find(places.begin(), places.end(),
                                                                     *way.sourceLocationID) == places.end()))
            continue;
          found = true;
          std::vector<Requirement> held = store_->requirements(way.acqID);
          if (way.sourceLocationID)
            for (const Requirement& gate : store_->locationAccess(*version, *way.sourceLocationID))
              held.push_back(gate);
          lacks(held, "a one-off way");
        }
        if (!found)
          failing.push_back(where + ": no gift, one-off encounter or roamer");
        continue;
      }
      for (const std::int64_t place : places) {
        const quarn::EncounterAccess access = quarn::EncounterAccess::of(*store_, *version, place);
        if (areas.empty() && method.empty()) {
          lacks(access.placeAccess(), "the place");
          continue;
        }
        std::set<std::pair<std::optional<std::string>, std::string>> tables;
        for (const auto& e : store_->encountersAtLocation(*version, place))
          if ((areas.empty() || (e.area && std::find(areas.begin(), areas.end(), *e.area) != areas.end())) &&
              (method.empty() || e.method == method))
            tables.emplace(e.area, e.method);
        if (tables.empty())
          failing.push_back(where + ": no wild table");
        for (const auto& [area, way] : tables)
          lacks(access.gates(area, way), "the table " + area.value_or("") + " by " + way);
      }
    }
  }
  EXPECT_GT(judged, 30U);
  EXPECT_TRUE(failing.empty()) << failing.size() << " conditions do not stand in the gates:" << lines(failing);
}

// A gate of Generations I-IV shows the check that closes it: its source names a file of the game's code or
// scripts, a field move or a constant the script tests, and never rests on another version's or the
// walkthrough's order. Before, Gold/Silver/Crystal's and HeartGold/SoulSilver's Route 42 rows (placed after
// the Fog Badge by the walkthrough) and six Sinnoh rows that named no script failed (21 gates over the versions).
TEST_F(GateClasses, EveryGateShowsTheCheckThatClosesIt)
{
  const std::vector<std::regex> shows = {
      std::regex(R"([\w/.-]+\.(asm|s|inc|c|h|json|csv|txt)\b)"),
      std::regex(R"(\bdata/maps/\w+|\bscr_seq_\w+|\bscripts_\w+)"),
      std::regex(R"(\b(Cut|Surf|Strength|Rock Smash|Waterfall|Whirlpool|Dive|Rock Climb|Flash|Fly|Defog)\b)"),
      std::regex(R"(\b(FLAG|VAR|ITEM|EVENT|SCENE|MAPSEC|MAP)_[A-Z0-9_]+)"),
  };
  const std::regex borrowed(R"(\bwalkthrough\b|\bas in\b|\bplaced? (it )?after\b)", std::regex::icase);
  std::vector<std::string> failing;
  std::size_t judged = 0;
  for (const GameVersion version : quarn::allGameVersions) {
    if (quarn::generation(version) > 4)
      continue;
    const std::string v(quarn::rawValue(version));
    for (const std::string& row :
         rows("SELECT DISTINCT requirements || '|' || source FROM location_gate WHERE version = '" + v +
              "' AND requirements <> ''")) {
      ++judged;
      const std::string source = row.substr(row.find('|') + 1);
      const bool named = std::any_of(shows.begin(), shows.end(),
                                     [&](const std::regex& re) { return std::regex_search(source, re); });
      if (!named || std::regex_search(source, borrowed))
        failing.push_back(v + " " + row);
    }
  }
  EXPECT_GT(judged, 100U);
  EXPECT_TRUE(failing.empty()) << failing.size() << " gates show no check that closes them:" << lines(failing);
}

} // namespace
