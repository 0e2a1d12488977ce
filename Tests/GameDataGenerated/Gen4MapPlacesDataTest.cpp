// Generation IV finds and areas of the generated gamedata.sqlite placed as the games' own maps place them: a
// find several maps' event files list is one find at one place, and an area's floor is the floor of its map.
// The database is found through QUARNKIT_TEST_DATA_DIR; without it the tests skip.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameDataGenerated/GeneratedDatabase.h"

namespace {

class Gen4MapPlaces : public quarn::test::GeneratedDatabaseTest {};

// Before each find was listed once, HeartGold's hidden Nugget of Cherrygrove City also lay on Routes 29 and
// 30 (the three maps' event files hold it), Diamond's Lake Valor TM25 twice at the lake (its two stages) and
// its TM28 in the Ruin Maniac Cave twice and in the Maniac Tunnel.
TEST_F(Gen4MapPlaces, AFindSeveralMapsListLiesAtOnePlace)
{
  struct Case {
    const char* version;
    const char* item;
    int hidden;
    const char* place;
    const char* count;
  };
  const std::vector<Case> cases = {
      {"heartGold", "NUGGET", 1, "Cherrygrove City", "2"}, {"heartGold", "NUGGET", 1, "Route 29", "0"},
      {"soulSilver", "NUGGET", 1, "Route 30", "0"},        {"diamond", "TM25", 0, "Lake Valor", "1"},
      {"pearl", "TM28", 0, "Ruin Maniac Cave", "1"},       {"diamond", "TM28", 0, "Maniac Tunnel", "0"},
      {"heartGold", "TM28", 0, "National Park", "1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(
        firstValue(
            std::string("SELECT count(*) FROM gen4_item_find f JOIN gen4_item i ON i.item_id = f.item_id "
                        "WHERE f.version = '") +
            c.version + "' AND i.item_constant = '" + c.item +
            "' AND f.hidden = " + std::to_string(c.hidden) + " AND f.location = '" + c.place + "'")
            .value_or("no answer"),
        std::string(c.count))
        << c.version << " " << c.item << " at " << c.place;
  }
}

// The data set named Pearl's Oreburgh Mine floors 1F and B1F, the Slowpoke Well's likewise, Mt. Coronet's 4F
// room 3, 5F and 6F as 5F, 6F and 7F, Solaceon Ruins' rooms on floors down to a B5F, Mt. Silver's 2F "1F top"
// and its 3F "4F", and HeartGold's one-floor Mt. Moon 1F and 2F.
TEST_F(Gen4MapPlaces, AreasNameTheFloorsOfTheGamesMaps)
{
  struct Case {
    const char* version;
    const char* place;
    std::vector<std::string> areas;
  };
  const std::vector<Case> cases = {
      {"pearl", "Oreburgh Mine", {"B1F", "B2F"}},
      {"soulSilver", "Slowpoke Well", {"B1F", "B2F"}},
      {"diamond",
       "Mt. Coronet",
       {"2F", "3F", "4F", "4F, room 3", "5F", "6F", "B1F", "Blizzard", "Cave", "Route 207", "Route 211",
        "Route 216", "Snowfall"}},
      {"platinum",
       "Solaceon Ruins",
       {"1F, room 1", "1F, room 2", "2F", "B1F, main room", "B1F, room 1", "B1F, room 2", "B2F, main room",
        "B2F, room 1", "B2F, room 2", "B3F, main room 1", "B3F, main room 2", "B3F, room 1", "B3F, room 2",
        "B3F, room 3", "B4F, main room", "B4F, room 1", "B4F, room 2", "B4F, room 3"}},
      {"heartGold",
       "Mt. Silver",
       {"1F", "2F", "3F", "Expert Belt chamber", "Moltres's chamber", "Mountainside", "Outside", "Top"}},
      {"heartGold", "Mt. Moon", {"Cave", "Mt. Moon Square", "Square entrance"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(
        column(std::string("SELECT DISTINCT e.area FROM gen4_encounter e JOIN gen4_location l ON l.version = "
                           "e.version AND l.location_id = e.location_id WHERE e.version = '") +
               c.version + "' AND l.name = '" + c.place + "' AND e.area IS NOT NULL ORDER BY e.area"),
        c.areas)
        << c.version << " " << c.place;
  }
}

} // namespace
