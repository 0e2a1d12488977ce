// Region maps of the generated gamedata.sqlite: places' cells against the games' own town-map tables,
// every place of every version pinned on a map of its version, and the painted map images matching
// their rows. The database is found through QUARNKIT_TEST_DATA_DIR; without it the tests skip.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "GameDataGenerated/GeneratedDatabase.h"
#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Dozoduz/DozoduzSQLiteStore.h"

namespace {

namespace fs = std::filesystem;

class RegionMaps : public quarn::test::GeneratedDatabaseTest {
protected:
  std::string scalar(const std::string& sql)
  {
    const auto r = rows(sql);
    return r.empty() ? "<no row>" : r.front();
  }
};

TEST_F(RegionMaps, PlacesSitOnTheCellsOfTheGamesTownMaps)
{
  struct Case {
    const char* what;
    const char* sql;
    const char* expected; // map_x|map_y|map_kind
  };
  const std::vector<Case> cases = {
      // pokered town map entries: Pallet Town at 2, 11.
      {"Pallet Town in Red",
       "SELECT map_x, map_y, 'kanto_gen1' FROM gen1_location WHERE version = 'red' AND name = 'Pallet Town'",
       "2|11|kanto_gen1"},
      // pokecrystal landmarks: New Bark Town at pixel 140, 100 (cells of 4 pixels).
      {"New Bark Town in Crystal",
       "SELECT map_x, map_y, map_kind FROM gen2_location WHERE version = 'crystal' AND name = 'New Bark "
       "Town'",
       "35|25|johto_gen2"},
      {"New Bark Town in HeartGold",
       "SELECT map_x, map_y, map_kind FROM gen4_location WHERE version = 'heartGold' AND name = 'New Bark "
       "Town'",
       "35|25|johto"},
      // pokeemerald region map sections: Littleroot Town at 4, 11.
      {"Littleroot Town in Emerald",
       "SELECT map_x, map_y, map_kind FROM location WHERE version = 'emerald' AND map_section = "
       "'LITTLEROOT_TOWN'",
       "4|11|hoenn"},
      // pokefirered Kanto layout: Pallet Town at column 4, row 11.
      {"Pallet Town in FireRed",
       "SELECT map_x, map_y, map_kind FROM location WHERE version = 'fireRed' AND map_section = "
       "'PALLET_TOWN'",
       "4|11|kanto"},
      // pokefirered Sevii 6-7 layout, stacked two pages down.
      {"Seven Island in LeafGreen",
       "SELECT map_x, map_y, map_kind FROM location WHERE version = 'leafGreen' AND map_section = "
       "'SEVEN_ISLAND'",
       "5|38|sevii"},
      // pokeplatinum town map blocks: Twinleaf Town's block at 3, 27.
      {"Twinleaf Town in Platinum",
       "SELECT map_x, map_y, map_kind FROM gen4_location WHERE version = 'platinum' AND name = 'Twinleaf "
       "Town'",
       "3|27|sinnoh"},
      // Black 2/White 2 town map, 8-pixel cells: Nuvema Town as both public sources pin it.
      {"Nuvema Town in Black 2",
       "SELECT map_x, map_y, map_kind FROM gen5_location WHERE version = 'black2' AND name = 'Nuvema Town'",
       "28|19|unova"},
      // An interior takes its surroundings' cell: the Tanoby chambers sit on Tanoby Ruins.
      {"Monean Chamber on Tanoby Ruins",
       "SELECT c.map_x || '|' || c.map_y || '|' || c.map_kind FROM location c JOIN location r "
       "ON r.version = c.version AND r.map_section = 'TANOBY_RUINS' "
       "WHERE c.version = 'fireRed' AND c.map_section = 'MONEAN_CHAMBER' AND c.map_x = r.map_x "
       "AND c.map_y = r.map_y",
       "6|42|sevii"},
      {"Lake Verity on Verity Lakefront",
       "SELECT l.map_x || '|' || l.map_y || '|' || l.map_kind FROM gen4_location l JOIN gen4_location f "
       "ON f.version = l.version AND f.name = 'Verity Lakefront' WHERE l.version = 'diamond' "
       "AND l.name = 'Lake Verity' AND l.map_x = f.map_x AND l.map_y = f.map_y",
       "1|25|sinnoh"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(scalar(c.sql), c.expected) << c.what;
  }
}

TEST_F(RegionMaps, EveryPlaceOfEveryVersionHasACellOnAMapOfItsVersion)
{
  struct Table {
    const char* name;
    const char* kind; // the place's map kind as the store reads it
  };
  const std::vector<Table> tables = {
      {"gen1_location", "'kanto_gen1'"}, {"gen2_location", "map_kind"}, {"location", "map_kind"},
      {"gen4_location", "map_kind"},     {"gen5_location", "map_kind"},
  };
  for (const Table& t : tables) {
    const std::string table = t.name;
    EXPECT_GT(std::stoi(scalar("SELECT count(*) FROM " + table)), 40) << table;
    EXPECT_EQ(scalar("SELECT count(*) FROM " + table + " WHERE map_x IS NULL OR map_y IS NULL"), "0")
        << table;
    // The place's kind names one of its version's maps and the cell lies on that map's grid.
    EXPECT_EQ(rows("SELECT l.version || ' ' || l.name FROM " + table +
                   " l WHERE NOT EXISTS (SELECT 1 FROM region_map_image m WHERE m.version = l.version "
                   "AND m.map_kind = " +
                   t.kind +
                   " AND l.map_x BETWEEN 0 AND m.grid_cols - 1 AND l.map_y BETWEEN 0 AND m.grid_rows - 1) "
                   "LIMIT 5"),
              std::vector<std::string>{})
        << table;
  }
  for (const char* version :
       {"red", "blue", "yellow", "gold", "silver", "crystal", "ruby", "sapphire", "emerald", "fireRed",
        "leafGreen", "diamond", "pearl", "platinum", "heartGold", "soulSilver"}) {
    EXPECT_EQ(scalar(std::string("SELECT count(*) FROM region_map WHERE version = '") + version + "'"), "1")
        << version;
  }
  EXPECT_EQ(scalar("SELECT group_concat(map_kind) FROM (SELECT map_kind FROM region_map_image "
                   "WHERE version = 'fireRed' ORDER BY map_kind)"),
            "kanto,sevii");
  // The island map is three pages of 15 rows.
  EXPECT_EQ(
      scalar("SELECT grid_rows FROM region_map_image WHERE version = 'leafGreen' AND map_kind = 'sevii'"),
      "45");
}

TEST_F(RegionMaps, MapsAndPinnedPlacesAnswerThroughTheStore)
{
  const quarn::DozoduzSQLiteStore store(path_);
  const auto maps = store.regionMaps(quarn::GameVersion::fireRed);
  ASSERT_EQ(maps.size(), 2U);
  EXPECT_EQ(maps[0].mapKind, "kanto");
  EXPECT_EQ(maps[0].imageRef, "region_kanto_frlg");
  EXPECT_EQ(maps[0].gridCols, 22);
  EXPECT_EQ(maps[0].widthPx, 22 * 16);
  EXPECT_EQ(maps[1].mapKind, "sevii");

  // Red's places all sit on the one Kanto map the store names for Generation I.
  const auto redMaps = store.regionMaps(quarn::GameVersion::red);
  ASSERT_EQ(redMaps.size(), 1U);
  EXPECT_EQ(redMaps[0].mapKind, "kanto_gen1");
  const auto places = store.locations(quarn::GameVersion::red);
  ASSERT_FALSE(places.empty());
  for (const auto& place : places) {
    EXPECT_EQ(place.mapKind.value_or(""), "kanto_gen1") << place.name;
    EXPECT_TRUE(place.mapX.has_value() && place.mapY.has_value()) << place.name;
  }
}

// Width and height from a PNG file's header, or nullopt when it is no PNG.
std::optional<std::array<std::uint32_t, 2>> pngSize(const fs::path& path)
{
  std::ifstream in(path, std::ios::binary);
  std::array<unsigned char, 24> head{};
  if (!in.read(reinterpret_cast<char*>(head.data()), head.size()) || head[1] != 'P' || head[2] != 'N' ||
      head[3] != 'G') {
    return std::nullopt;
  }
  const auto be32 = [&head](std::size_t at) {
    return (std::uint32_t{head[at]} << 24) | (std::uint32_t{head[at + 1]} << 16) |
           (std::uint32_t{head[at + 2]} << 8) | std::uint32_t{head[at + 3]};
  };
  return std::array<std::uint32_t, 2>{be32(16), be32(20)};
}

TEST_F(RegionMaps, PaintedImagesMatchTheirRows)
{
  const fs::path maps = path_.parent_path() / ".." / "OstrelTolv" / "Art" / "Dozoduz" / "maps";
  if (!fs::exists(maps)) {
    GTEST_SKIP() << "region maps are painted with the application only";
  }
  const auto images = rows("SELECT DISTINCT image_ref, width_px, height_px FROM region_map_image ORDER BY 1");
  ASSERT_FALSE(images.empty());
  for (const std::string& row : images) {
    const auto bar = row.find('|');
    const auto bar2 = row.find('|', bar + 1);
    const std::string name = row.substr(0, bar);
    const auto size = pngSize(maps / (name + ".png"));
    ASSERT_TRUE(size.has_value()) << name;
    EXPECT_EQ(std::to_string((*size)[0]) + "|" + std::to_string((*size)[1]),
              row.substr(bar + 1, bar2 - bar - 1) + "|" + row.substr(bar2 + 1))
        << name;
  }
}

} // namespace
