// Generated-data checks against the fact tables the extraction scripts read out of the games' own code
// (Tools/gamedata/extract writes them into Tools/gamedata/facts): the one-off Pokémon of each version's scripts,
// the places the notes name, the region of each HeartGold/SoulSilver place, the trainers some script battles,
// the prices the shops ask and every species of the encounter data. Each check covers a class of rows, so a
// row copied from another version, a placeholder or a missing source fails it. The database is found through
// QUARNKIT_TEST_DATA_DIR; without it the tests skip.
#include <algorithm>
#include <cctype>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "GameDataGenerated/FactTable.h"
#include "GameDataGenerated/GeneratedDatabase.h"

namespace {

using quarn::test::FactTable;

std::string joined(const std::vector<std::string>& values)
{
  std::string out;
  for (const auto& v : values) {
    out += (out.empty() ? "" : ",") + v;
  }
  return out;
}

std::string joinLines(const std::vector<std::string>& lines)
{
  std::string out;
  for (const auto& l : lines) {
    out += "\n  " + l;
  }
  return out;
}

// One acquisition row of the database with its place's name.
struct Acquisition {
  std::string version;
  int species = 0;
  std::string method;
  std::optional<int> level;
  std::string place;
  std::string note;
};

// One row of script_encounters.csv for one version.
struct Scripted {
  std::string version;
  std::string species;
  int national = 0;
  std::string level;
  std::string kind;
  std::string place; // the place's name; a roamer's is the place whose script sets it off
};

class SourceChecks : public quarn::test::GeneratedDatabaseTest {
protected:
  // Place names by (version, location ID) for the tables the one-off rows use.
  std::map<std::pair<std::string, int>, std::string> placeNames() const
  {
    std::map<std::pair<std::string, int>, std::string> names;
    for (const char* table : {"location", "gen1_location", "gen2_location", "gen4_location", "gen5_location"}) {
      for (const auto& r : rows(std::string("SELECT version, location_id, name FROM ") + table)) {
        const auto a = r.find('|');
        const auto b = r.find('|', a + 1);
        names[{r.substr(0, a), std::stoi(r.substr(a + 1, b - a - 1))}] = r.substr(b + 1);
      }
    }
    return names;
  }

  std::vector<Acquisition> acquisitions(const std::string& methods) const
  {
    const auto names = placeNames();
    std::vector<Acquisition> out;
    sqlite3_stmt* stmt = nullptr;
    const std::string sql = "SELECT version, species_key, method, level_min, source_location_id, note FROM acquisition "
                            "WHERE method IN (" +
                            methods + ") ORDER BY acq_id";
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << sqlite3_errmsg(db_);
      return out;
    }
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      Acquisition a;
      a.version = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
      a.species = sqlite3_column_int(stmt, 1);
      a.method = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
      if (sqlite3_column_type(stmt, 3) != SQLITE_NULL) {
        a.level = sqlite3_column_int(stmt, 3);
      }
      if (sqlite3_column_type(stmt, 4) != SQLITE_NULL) {
        const auto it = names.find({a.version, sqlite3_column_int(stmt, 4)});
        a.place = it == names.end() ? "#" + std::to_string(sqlite3_column_int(stmt, 4)) : it->second;
      }
      if (sqlite3_column_type(stmt, 5) != SQLITE_NULL) {
        a.note = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 5));
      }
      out.push_back(std::move(a));
    }
    sqlite3_finalize(stmt);
    return out;
  }

  // script_encounters.csv, one entry per version, its place named as the version's location table names it.
  std::vector<Scripted> scripted() const
  {
    const auto table = FactTable::read("script_encounters");
    EXPECT_EQ(table.error, "");
    const auto names = placeNames();
    std::vector<Scripted> out;
    for (const auto& r : table.rows) {
      for (const auto& version : FactTable::versionsOf(r.at("versions"))) {
        Scripted s{version, r.at("species"), std::stoi(r.at("national")), r.at("level"), r.at("kind"), {}};
        if (!r.at("location_id").empty()) {
          const auto it = names.find({version, std::stoi(r.at("location_id"))});
          s.place = it == names.end() ? "#" + r.at("location_id") : it->second;
        } else {
          s.place = r.at("place");
        }
        out.push_back(std::move(s));
      }
    }
    return out;
  }
};

// Every battle, roamer, gift and Egg of a version's own scripts has its row at the script's level and place.
TEST_F(SourceChecks, EveryScriptedEncounterHasItsRowAtTheScriptsLevelAndPlace)
{
  // Battles that give nothing to catch.
  const std::set<std::pair<std::string, std::string>> uncatchable = {
      // pret/pokefirered data/maps/PokemonTower_6F: the ghost Marowak, which cannot be caught.
      {"fireRed", "marowak"},
      {"leafGreen", "marowak"},
  };
  // The acquisition methods a kind of script command gives.
  const auto methodsFor = [](const std::string& kind) -> std::set<std::string> {
    if (kind == "battle") {
      return {"static", "event"};
    }
    if (kind == "roamer") {
      return {"roaming"};
    }
    return {"gift", "purchase"};
  };
  const auto acqs = acquisitions("'static', 'event', 'roaming', 'gift', 'purchase'");
  std::vector<std::string> missing;
  for (const auto& s : scripted()) {
    if (uncatchable.contains({s.version, s.species})) {
      continue;
    }
    const auto methods = methodsFor(s.kind);
    const bool found = std::any_of(acqs.begin(), acqs.end(), [&](const Acquisition& a) {
      if (a.version != s.version || a.species != s.national || !methods.contains(a.method)) {
        return false;
      }
      if (s.kind == "egg") {
        return true;
      }
      // A roaming row names no place; a row may stand for a one-time story battle its note names (Platinum's
      // Giratina: the Distortion World during the story, Turnback Cave afterwards).
      return a.level == std::stoi(s.level) &&
             (s.kind == "roamer" || s.place.empty() || a.place == s.place || a.note.find(s.place) != std::string::npos);
    });
    if (!found) {
      missing.push_back(s.version + " " + s.species + " " + s.kind + " " + s.level + " " + s.place);
    }
  }
  EXPECT_TRUE(missing.empty()) << "script commands without their row:" << joinLines(missing);
}

// Every level of a one-off row is one its version's scripts give, and an Egg a version's scripts never hand over
// has no row there (the tables hold the Egg commands of these versions whole).
TEST_F(SourceChecks, EveryOneOffLevelAndEggIsTheVersionsOwn)
{
  const std::set<std::string> eggsWhole = {"ruby",     "sapphire",  "fireRed",   "leafGreen",
                                           "platinum", "heartGold", "soulSilver"};
  const auto source = scripted();
  std::set<std::string> covered;
  for (const auto& s : source) {
    covered.insert(s.version);
  }
  std::vector<std::string> wrong;
  for (const auto& a : acquisitions("'static', 'event', 'roaming', 'gift'")) {
    if (!covered.contains(a.version)) {
      continue;
    }
    const bool egg = a.method == "gift" && a.note.starts_with("Egg");
    std::vector<const Scripted*> own;
    for (const auto& s : source) {
      const bool kindFits = egg ? s.kind == "egg"
                                : (a.method == "gift" ? s.kind == "gift" : (s.kind == "battle" || s.kind == "roamer"));
      if (s.version == a.version && s.national == a.species && kindFits) {
        own.push_back(&s);
      }
    }
    if (egg) {
      if (own.empty() && eggsWhole.contains(a.version)) {
        wrong.push_back(a.version + " " + std::to_string(a.species) + " Egg: no script of the version hands it over");
      }
      continue;
    }
    if (own.empty() || !a.level) {
      continue;
    }
    const bool levelFits =
        std::any_of(own.begin(), own.end(), [&](const Scripted* s) { return std::stoi(s->level) == *a.level; });
    if (!levelFits) {
      std::string levels;
      for (const auto* s : own) {
        levels += " " + s->level;
      }
      wrong.push_back(a.version + " " + std::to_string(a.species) + " " + a.method + " at " +
                      std::to_string(*a.level) + "; the scripts give" + levels);
    }
  }
  EXPECT_TRUE(wrong.empty()) << "one-off rows the version's scripts do not give:" << joinLines(wrong);
}

// The two versions of each pair hold the same one-off rows but for those named here (the version exclusives
// their scripts give; the Black 2/White 2 rows from the public tables acquisitions_gen5.csv names).
TEST_F(SourceChecks, VersionPairsDifferOnlyInTheirNamedRows)
{
  struct Pair {
    const char* first;
    const char* second;
    std::vector<std::string> onlyFirst;
    std::vector<std::string> onlySecond;
  };
  const std::vector<Pair> pairs = {
      {"red", "blue", {}, {}},
      {"gold",
       "silver",
       {"static 249@70 Whirl Islands", "static 250@40 Bell Tower"},
       {"static 249@40 Whirl Islands", "static 250@70 Bell Tower"}},
      {"ruby",
       "sapphire",
       {"event 380@50 Southern Island (Eon Ticket event)", "roaming 381@40 (Roams Hoenn after the Hall of Fame)",
        "static 383@45 Cave of Origin"},
       {"event 381@50 Southern Island (Eon Ticket event)", "roaming 380@40 (Roams Hoenn after the Hall of Fame)",
        "static 382@45 Cave of Origin"}},
      {"fireRed", "leafGreen", {}, {}},
      {"diamond",
       "pearl",
       {"gift 408@20 Oreburgh City (Revived from the Skull Fossil)", "static 483@47 Spear Pillar (Spear Pillar)"},
       {"gift 410@20 Oreburgh City (Revived from the Armor Fossil)", "static 484@47 Spear Pillar (Spear Pillar)"}},
      {"heartGold",
       "soulSilver",
       {"event 381@40 Pewter City (Enigma Stone event: met in Pewter City)",
        "gift 138@20 Pewter City (Revived from the Helix Fossil found with Rock Smash in the Ruins of Alph)",
        "gift 347@20 Pewter City (Revived from the Claw Fossil found with Rock Smash in Cliff Cave)",
        "roaming 380@35 (Roams Kanto after meeting Steven in Vermilion City)", "static 249@70 Whirl Islands",
        "static 250@45 Bell Tower", "static 382@50 Embedded Tower (With the Blue Orb)"},
       {"event 380@40 Pewter City (Enigma Stone event: met in Pewter City)",
        "gift 140@20 Pewter City (Revived from the Dome Fossil found with Rock Smash in the Ruins of Alph)",
        "gift 345@20 Pewter City (Revived from the Root Fossil found with Rock Smash in Cliff Cave)",
        "roaming 381@35 (Roams Kanto after meeting Steven in Vermilion City)", "static 249@45 Whirl Islands",
        "static 250@70 Bell Tower", "static 383@50 Embedded Tower (With the Red Orb)"}},
      {"black",
       "white",
       {"roaming 641@40 (Roams Unova after the Hall of Fame)",
        "static 643@50 Dragonspiral Tower (If it was not caught at N's Castle)",
        "static 643@50 N's Castle (N's Castle)"},
       {"roaming 642@40 (Roams Unova after the Hall of Fame)",
        "static 644@50 Dragonspiral Tower (If it was not caught at N's Castle)",
        "static 644@50 N's Castle (N's Castle)"}},
      // Black 2's dragon is revived from the Dark Stone (supercheats.com Black 2 walkthrough, Lacunosa Town).
      {"black2",
       "white2",
       {"static 381@68 Dreamyard", "static 644@70 Dragonspiral Tower (Needs the Dark Stone)"},
       {"static 380@68 Dreamyard", "static 643@70 Dragonspiral Tower (Needs the Light Stone)"}},
  };
  std::map<std::string, std::multiset<std::string>> byVersion;
  for (const auto& a : acquisitions("'static', 'event', 'roaming', 'gift'")) {
    std::string text = a.method + " " + std::to_string(a.species) + "@" + (a.level ? std::to_string(*a.level) : "");
    if (!a.place.empty()) {
      text += " " + a.place;
    }
    if (!a.note.empty()) {
      text += " (" + a.note + ")";
    }
    byVersion[a.version].insert(text);
  }
  for (const Pair& p : pairs) {
    const auto& a = byVersion[p.first];
    const auto& b = byVersion[p.second];
    std::vector<std::string> onlyA;
    std::vector<std::string> onlyB;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(onlyA));
    std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(onlyB));
    auto sorted = [](std::vector<std::string> v) {
      std::sort(v.begin(), v.end());
      return v;
    };
    EXPECT_EQ(onlyA, sorted(p.onlyFirst)) << "rows only " << p.first << " holds against " << p.second << ":"
                                          << joinLines(onlyA);
    EXPECT_EQ(onlyB, sorted(p.onlySecond)) << "rows only " << p.second << " holds against " << p.first << ":"
                                           << joinLines(onlyB);
  }
}

// A note that names places of its version names one where that version's scripts put the Pokémon (for a roamer,
// the place whose script sets it off).
TEST_F(SourceChecks, NotesNameThePlacesTheirScriptsUse)
{
  std::map<std::string, std::set<std::string>> namesOf;
  for (const auto& [key, name] : placeNames()) {
    namesOf[key.first].insert(name);
  }
  std::map<std::string, std::set<std::string>> placesOf; // "version species group" -> places
  for (const auto& s : scripted()) {
    const std::string group = s.kind == "roamer" ? "roaming" : s.kind == "battle" ? "battle" : "gift";
    if (!s.place.empty()) {
      placesOf[s.version + " " + std::to_string(s.national) + " " + group].insert(s.place);
    }
  }
  std::vector<std::string> wrong;
  for (const auto& a : acquisitions("'static', 'event', 'roaming', 'gift'")) {
    if (a.note.empty()) {
      continue;
    }
    const std::string group = a.method == "roaming" ? "roaming" : a.method == "gift" ? "gift" : "battle";
    const auto own = placesOf.find(a.version + " " + std::to_string(a.species) + " " + group);
    if (own == placesOf.end()) {
      continue;
    }
    std::vector<std::string> named;
    for (const auto& name : namesOf[a.version]) {
      if (name.size() < 4) {
        continue;
      }
      for (auto at = a.note.find(name); at != std::string::npos; at = a.note.find(name, at + 1)) {
        const bool startsWord = at == 0 || !std::isalnum(static_cast<unsigned char>(a.note[at - 1]));
        const std::size_t end = at + name.size();
        const bool endsWord = end == a.note.size() || !std::isalnum(static_cast<unsigned char>(a.note[end]));
        if (startsWord && endsWord) {
          named.push_back(name);
          break;
        }
      }
    }
    if (named.empty()) {
      continue;
    }
    const bool fits = std::any_of(named.begin(), named.end(), [&](const std::string& n) {
      return std::any_of(own->second.begin(), own->second.end(),
                         [&](const std::string& p) { return p == n || p.find(n) != std::string::npos; });
    });
    if (!fits) {
      std::string places;
      for (const auto& p : own->second) {
        places += " [" + p + "]";
      }
      wrong.push_back(a.version + " " + std::to_string(a.species) + " \"" + a.note + "\"; the scripts:" + places);
    }
  }
  EXPECT_TRUE(wrong.empty()) << "notes naming a place the scripts do not use:" << joinLines(wrong);
}

// Each HeartGold/SoulSilver place lies in the region its maps' headers give, and its cell is on that region's map.
TEST_F(SourceChecks, HeartGoldSoulSilverPlacesLieInTheRegionOfTheirMapHeaders)
{
  const auto table = FactTable::read("gen4_map_regions");
  ASSERT_EQ(table.error, "");
  std::map<int, std::string> region;
  for (const auto& r : table.rows) {
    region[std::stoi(r.at("location_id"))] = r.at("region");
  }
  std::vector<std::string> wrong;
  for (const auto& r : rows("SELECT version, location_id, name, map_kind FROM gen4_location "
                            "WHERE version IN ('heartGold', 'soulSilver') ORDER BY version, location_id")) {
    std::vector<std::string> f;
    std::istringstream in(r);
    for (std::string part; std::getline(in, part, '|');) {
      f.push_back(part);
    }
    const auto it = region.find(std::stoi(f[1]));
    if (it != region.end() && f[3] != it->second) {
      wrong.push_back(f[0] + " " + f[2] + ": " + f[3] + ", the map headers say " + it->second);
    }
  }
  EXPECT_TRUE(wrong.empty()) << "places drawn in the wrong region:" << joinLines(wrong);
  EXPECT_EQ(joined(column("SELECT map_kind || ':' || map_x || ',' || map_y FROM gen4_location WHERE "
                          "version = 'heartGold' AND name IN ('Safari Zone', 'Safari Zone Gate') ORDER BY location_id")),
            "johto:5,25,johto:5,25")
      << "the Safari Zone sits by its gate west of Cianwood City";
}

// Black and White list only trainers some script battles: an overworld person's script or a battle command, or a
// record the game names (the stadiums and Black City start those from their tables). The unnamed records no
// script starts are placeholders.
TEST_F(SourceChecks, BlackWhiteTrainersAreOnesSomeScriptBattles)
{
  for (const char* version : {"black", "white"}) {
    const auto table = FactTable::read(std::string("gen5_trainers_") + version);
    ASSERT_EQ(table.error, "");
    std::set<int> battled;
    for (const auto& r : table.rows) {
      if (!r.at("started_by").empty() || !r.at("name").empty()) {
        battled.insert(std::stoi(r.at("id")));
      }
    }
    std::vector<std::string> placeholders;
    for (const auto& id : column(std::string("SELECT id FROM gen5_trainer WHERE version = '") + version + "'")) {
      if (!battled.contains(std::stoi(id))) {
        placeholders.push_back(id);
      }
    }
    EXPECT_TRUE(placeholders.empty()) << version << " lists trainers no script battles:" << joinLines(placeholders);
  }
}

// No shop shows a price of 0, and each shop asks its version's own price: FireRed/LeafGreen's item table, Red/
// Blue/Yellow's price table or the shop's own script (the Bike Shop).
TEST_F(SourceChecks, ShopsAskEachVersionsOwnPrice)
{
  EXPECT_EQ(joined(column(
                "SELECT m.version || ' ' || m.mart_key || ' ' || i.name FROM mart_stock m JOIN item i ON i.id = m.item_id "
                "WHERE COALESCE(i.price, 0) <= 0 "
                "UNION ALL SELECT m.version || ' ' || m.mart_key || ' ' || i.name FROM gen1_mart_stock m JOIN gen1_item i "
                "ON i.item_id = m.item_id WHERE COALESCE(i.buy_price, 0) <= 0 "
                "UNION ALL SELECT m.version || ' ' || m.mart_key || ' ' || i.name FROM gen2_mart_stock m JOIN gen2_item i "
                "ON i.item_id = m.item_id WHERE COALESCE(i.buy_price, 0) <= 0 "
                "UNION ALL SELECT m.version || ' ' || m.mart_key || ' ' || i.name FROM gen4_mart_stock m JOIN gen4_item i "
                "ON i.item_id = m.item_id WHERE COALESCE(i.buy_price, 0) <= 0 "
                "UNION ALL SELECT m.version || ' ' || m.mart_key || ' ' || i.name FROM gen5_mart_stock m JOIN gen5_item i "
                "ON i.item_id = m.item_id WHERE COALESCE(i.buy_price, 0) <= 0")),
            "")
      << "shops showing a price of 0";

  const auto frlg = FactTable::read("gen3_item_price_frlg");
  ASSERT_EQ(frlg.error, "");
  std::map<int, int> frlgPrice;
  for (const auto& r : frlg.rows) {
    frlgPrice[std::stoi(r.at("item_id"))] = std::stoi(r.at("price"));
  }
  std::vector<std::string> wrong;
  for (const auto& r : rows("SELECT DISTINCT m.item_id, i.name, i.price FROM mart_stock m JOIN item i ON i.id = m.item_id "
                            "WHERE m.version IN ('fireRed', 'leafGreen') ORDER BY m.item_id")) {
    const auto a = r.find('|');
    const auto b = r.rfind('|');
    const int id = std::stoi(r.substr(0, a));
    if (!frlgPrice.contains(id) || frlgPrice.at(id) != std::stoi(r.substr(b + 1))) {
      wrong.push_back("FireRed/LeafGreen " + r.substr(a + 1, b - a - 1) + " at " + r.substr(b + 1));
    }
  }

  const auto items = FactTable::read("gen1_items");
  const auto marts = FactTable::read("marts");
  ASSERT_EQ(items.error, "");
  ASSERT_EQ(marts.error, "");
  std::map<int, int> gen1Price;              // by item index
  std::map<std::string, int> gen1Index;      // by item constant
  for (const auto& r : items.rows) {
    gen1Price[std::stoi(r.at("index"))] = r.at("price").empty() ? 0 : std::stoi(r.at("price"));
    gen1Index[r.at("constant")] = std::stoi(r.at("index"));
  }
  std::map<std::pair<std::string, int>, int> shopPrice; // (mart key, item index) -> the shop script's own price
  for (const auto& r : marts.rows) {
    std::istringstream entries(r.count("prices") != 0 ? r.at("prices") : std::string());
    for (std::string entry; entries >> entry;) {
      const auto colon = entry.find(':');
      shopPrice[{r.at("mart_key"), gen1Index[entry.substr(0, colon)]}] = std::stoi(entry.substr(colon + 1));
    }
  }
  for (const auto& r : rows("SELECT DISTINCT m.mart_key, i.item_id, i.name, i.buy_price FROM gen1_mart_stock m "
                            "JOIN gen1_item i ON i.item_id = m.item_id ORDER BY 1, 2")) {
    std::vector<std::string> f;
    std::istringstream in(r);
    for (std::string part; std::getline(in, part, '|');) {
      f.push_back(part);
    }
    const int id = std::stoi(f[1]);
    const auto own = shopPrice.find({f[0], id});
    const int expected = own != shopPrice.end() ? own->second : gen1Price[id];
    if (std::stoi(f[3]) != expected) {
      wrong.push_back("Generation I " + f[0] + " " + f[2] + " at " + f[3] + "; the game asks " + std::to_string(expected));
    }
  }
  EXPECT_TRUE(wrong.empty()) << "shop prices other than the version's own:" << joinLines(wrong);
}

// Every species a version's encounter data can put in front of the player has a wild row there.
TEST_F(SourceChecks, EverySpeciesOfTheEncounterDataHasAWildRow)
{
  const auto table = FactTable::read("wild_species");
  ASSERT_EQ(table.error, "");
  std::set<std::string> wild;
  for (const auto& r : rows("SELECT DISTINCT version, species_key FROM acquisition WHERE method = 'wild'")) {
    wild.insert(r);
  }
  std::vector<std::string> missing;
  for (const auto& r : table.rows) {
    for (const auto& version : FactTable::versionsOf(r.at("versions"))) {
      if (!wild.contains(version + "|" + r.at("national"))) {
        missing.push_back(version + " " + r.at("species") + " (" + r.at("methods") + ")");
      }
    }
  }
  EXPECT_TRUE(missing.empty()) << "species of the encounter data without a wild row:" << joinLines(missing);
}

} // namespace
