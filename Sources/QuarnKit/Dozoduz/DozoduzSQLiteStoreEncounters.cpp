// Encounters and places.

#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "QuarnKit/Dozoduz/DozoduzQueries.h"
#include "QuarnKit/Dozoduz/DozoduzRows.h"
#include "QuarnKit/Dozoduz/DozoduzSQLiteStore.h"

namespace quarn {

namespace {

using DozoduzRows::textOr;
using DozoduzRows::versionParam;

// Unown: Generation II lists every letter, but the encounter tables hold its slots under "base" only.
constexpr std::int64_t unownSpeciesKey = 201;

// A Generation I slot's share out of 256 as a whole percent, a half rounded away from zero (51 -> 20,
// 128 -> 50, 1 -> 0).
std::int64_t gen1Percent(std::int64_t shareOf256)
{
  return static_cast<std::int64_t>(std::lround(static_cast<double>(shareOf256) * 100.0 / 256.0));
}

// The names of the level columns: Generation III calls them min_level and max_level.
struct LevelColumns {
  std::string min;
  std::string max;
};

LevelColumns levelColumns(int generation)
{
  return generation == 3 ? LevelColumns{"min_level", "max_level"} : LevelColumns{"level_min", "level_max"};
}

std::int64_t slotChance(int generation, const SQLiteRow& row)
{
  const auto stored = row.integer("slot_chance");
  return generation == 1 ? gen1Percent(stored) : stored;
}

// Time of day where the generation records it (II, IV, V), season only in Generation V.
std::optional<std::string> timeOfDay(int generation, const SQLiteRow& row)
{
  return generation == 2 || generation == 4 || generation == 5 ? row.optionalText("time_of_day")
                                                               : std::nullopt;
}

std::optional<std::string> season(int generation, const SQLiteRow& row)
{
  return generation == 5 ? row.optionalText("season") : std::nullopt;
}

} // namespace

std::vector<Encounter> DozoduzSQLiteStore::encounters(GameVersion version, std::int64_t speciesKey,
                                                      std::string_view formKey) const
{
  const int gen = generation(version);
  std::vector<SQLiteRow> rows;
  switch (gen) {
  case 1:
    rows = query(DozoduzQueries::gen1Encounters, {versionParam(version), speciesKey});
    break;
  case 2: {
    const std::string_view form = speciesKey == unownSpeciesKey ? std::string_view("base") : formKey;
    rows = query(DozoduzQueries::gen2Encounters, {versionParam(version), speciesKey, form});
    break;
  }
  case 4:
    rows = query(DozoduzQueries::gen4Encounters, {versionParam(version), speciesKey, formKey});
    break;
  case 5:
    rows = query(DozoduzQueries::gen5Encounters, {versionParam(version), speciesKey, formKey});
    break;
  default:
    rows = query(DozoduzQueries::gen3Encounters, {versionParam(version), speciesKey, formKey});
    break;
  }

  const auto levels = levelColumns(gen);
  std::vector<Encounter> result;
  result.reserve(rows.size());
  for (const auto& row : rows) {
    Encounter e;
    e.locationID = row.integer("location_id");
    e.method = row.text("method");
    e.minLevel = row.integer(levels.min);
    e.maxLevel = row.integer(levels.max);
    e.rate = gen == 3 ? row.integer("rate") : 0;
    e.slot = gen == 1 ? 0 : row.integer("slot");
    e.slotChance = slotChance(gen, row);
    e.timeOfDay = timeOfDay(gen, row);
    e.season = season(gen, row);
    e.area = row.optionalText("area");
    result.push_back(std::move(e));
  }
  return result;
}

std::vector<LocationEncounterSpecies> DozoduzSQLiteStore::encountersAtLocation(GameVersion version,
                                                                               std::int64_t locationID) const
{
  const int gen = generation(version);
  std::string_view sql;
  switch (gen) {
  case 1:
    sql = DozoduzQueries::gen1EncountersAtLocation;
    break;
  case 2:
    sql = DozoduzQueries::gen2EncountersAtLocation;
    break;
  case 4:
    sql = DozoduzQueries::gen4EncountersAtLocation;
    break;
  case 5:
    sql = DozoduzQueries::gen5EncountersAtLocation;
    break;
  default:
    sql = DozoduzQueries::gen3EncountersAtLocation;
    break;
  }

  const auto levels = levelColumns(gen);
  std::vector<LocationEncounterSpecies> result;
  for (const auto& row : query(sql, {versionParam(version), locationID})) {
    LocationEncounterSpecies s;
    s.speciesKey = row.integer("species_key");
    s.formKey = gen == 1 ? std::string("base") : textOr(row, "form_key", "base");
    s.method = row.text("method");
    s.levelMin = row.integer(levels.min);
    s.levelMax = row.integer(levels.max);
    s.slotChance = slotChance(gen, row);
    s.timeOfDay = timeOfDay(gen, row);
    s.season = season(gen, row);
    s.slot = row.optionalInteger("slot").value_or(0);
    s.area = row.optionalText("area");
    result.push_back(std::move(s));
  }
  return result;
}

std::vector<TolvLocation> DozoduzSQLiteStore::locations(GameVersion version) const
{
  const int gen = generation(version);
  std::string_view sql;
  switch (gen) {
  case 1:
    sql = DozoduzQueries::gen1Locations;
    break;
  case 2:
    sql = DozoduzQueries::gen2Locations;
    break;
  case 4:
    sql = DozoduzQueries::gen4Locations;
    break;
  case 5:
    sql = DozoduzQueries::gen5Locations;
    break;
  default:
    sql = DozoduzQueries::gen3Locations;
    break;
  }

  std::vector<TolvLocation> result;
  for (const auto& row : query(sql, {versionParam(version)})) {
    TolvLocation place;
    place.locationID = row.integer("location_id");
    place.name = row.text("name");
    place.mapX = row.optionalInteger("map_x");
    place.mapY = row.optionalInteger("map_y");
    switch (gen) {
    case 1:
      // The Generation I table has neither region nor map kind: every place is on the one Kanto map.
      place.parentRegion = "Kanto";
      place.mapKind = "kanto_gen1";
      break;
    case 2:
      place.parentRegion = "Johto";
      place.mapKind = textOr(row, "map_kind", "johto_gen2");
      break;
    case 3:
      place.parentRegion = row.optionalText("parent_region");
      place.mapSection = row.optionalText("map_section");
      place.mapKind = row.optionalText("map_kind");
      break;
    default:
      place.parentRegion = std::string(region(version));
      place.mapKind = row.optionalText("map_kind");
      break;
    }
    result.push_back(std::move(place));
  }
  return result;
}

} // namespace quarn
