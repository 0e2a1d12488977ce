// Generation V rows of the generated gamedata.sqlite checked against their sources: Black's trainers, finds
// and prices come from the Black decompilation's data archives (github pokemodding/pokeblack, read by
// Tools/gamedata/extract/gen5_black.js), White's trainers from the same table, which the two versions share;
// the Black 2/White 2 rows from the Black 2 decompilation or two public sources as each fact table names per
// row. The database is found through QUARNKIT_TEST_DATA_DIR; without it the tests skip.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "GameDataGenerated/FactTable.h"
#include "GameDataGenerated/GeneratedDatabase.h"
#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Dozoduz/DozoduzSQLiteStore.h"
#include "Support/TestGameDb.h"

namespace {

using quarn::GameVersion;

struct Member {
  std::int64_t species;
  std::int64_t level;
  std::vector<std::int64_t> moves;
};

struct PartyCase {
  const char* what;
  GameVersion version;
  std::int64_t id;
  const char* location;
  std::vector<Member> party;
};

class GenerationFiveData : public quarn::test::GeneratedDatabaseTest {};

// Trainers through the store, as the trainer browser and the location detail read them.
TEST_F(GenerationFiveData, TrainerPartiesMatchTheirSources)
{
  const quarn::DozoduzSQLiteStore store(*quarn::test::generatedGameDataPath());
  const std::vector<PartyCase> cases = {
      // pokeblack a/0/9/2-3, trainer 22: Whirlipede, Dwebble, Leavanny with the record's moves.
      {"Black Burgh",
       GameVersion::black,
       22,
       "Castelia City",
       {{544, 21, {342, 522, 228, 103}}, {557, 21, {479, 522, 185, 28}}, {542, 23, {75, 522, 81, 182}}}},
      // pokeblack trainer 56: Cheren on Route 3 after choosing Oshawott; the record carries no moves.
      {"Black Cheren", GameVersion::black, 56, "Route 3", {{498, 14, {}}, {509, 12, {}}}},
      // White shares Black's table: record 132, Iris leading the Opelucid Gym, with the record's moves.
      {"White Iris",
       GameVersion::white,
       132,
       "Opelucid City",
       {{611, 41, {349, 82, 525, 372}}, {621, 41, {498, 279, 525, 400}}, {612, 43, {349, 163, 525, 372}}}},
      // The shared table's Worker on Route 4: Roggenrola and Timburr.
      {"White Route 4 Worker", GameVersion::white, 35, "Route 4", {{524, 18, {}}, {532, 18, {}}}},
      // pokebw2 data/trainers/0156_cheren.s, which White 2 shares: Work Up, Bite, Tackle on both members.
      {"White 2 Cheren",
       GameVersion::white2,
       156,
       "Aspertia City",
       {{504, 11, {526, 44, 33}}, {506, 13, {526, 44, 33}}}},
      // pokebw2 0041_caitlin.s: Musharna leads with Charge Beam, Dream Eater, Yawn, Reflect.
      {"White 2 Caitlin",
       GameVersion::white2,
       41,
       "Pokémon League",
       {{518, 56, {451, 138, 281, 115}},
        {579, 56, {94, 412, 411, 105}},
        {561, 56, {94, 247, 58, 403}},
        {576, 58, {94, 247, 85, 347}}}},
      // pokebw2 0693_rival.s: Hugh after the League with the Tepig line, six members at 62 and 64, in Undella
      // Town.
      {"Black 2 Hugh",
       GameVersion::black2,
       693,
       "Undella Town",
       {{521, 62, {263, 332, 369, 207}},
        {516, 62, {157, 242, 280, 57}},
        {626, 62, {543, 528, 224, 89}},
        {330, 62, {89, 126, 337, 444}},
        {604, 62, {528, 53, 337, 242}},
        {500, 64, {126, 457, 359, 503}}}},
  };
  for (const PartyCase& c : cases) {
    const auto trainer = store.trainer(c.id, c.version);
    ASSERT_TRUE(trainer.has_value()) << c.what;
    EXPECT_EQ(trainer->locationName.value_or(""), c.location) << c.what;
    ASSERT_EQ(trainer->members.size(), c.party.size()) << c.what;
    for (std::size_t i = 0; i < c.party.size(); ++i) {
      const auto& m = trainer->members[i];
      EXPECT_EQ(std::make_pair(m.speciesKey, m.level), std::make_pair(c.party[i].species, c.party[i].level))
          << c.what << " member " << i;
      EXPECT_EQ(m.moves, c.party[i].moves) << c.what << " member " << i;
    }
  }

  // The walkthrough's "trainers here" and the location detail find Cheren on Route 3 (location 358).
  const auto route3 = store.trainersAtLocation(GameVersion::black, 358);
  EXPECT_TRUE(std::any_of(route3.begin(), route3.end(), [](const auto& t) { return t.id == 56; }));
  // Each version keeps the shared table's battles but those met only in the other: Iris (132) and White
  // Forest's trainers (530) in White, Drayden (133), Black City's trainers (528) and its residents (463) in
  // Black.
  const std::vector<std::pair<GameVersion, std::int64_t>> absent = {
      {GameVersion::black, 132}, {GameVersion::black, 530}, {GameVersion::white, 133},
      {GameVersion::white, 528}, {GameVersion::white, 463},
  };
  for (const auto& [version, id] : absent) {
    EXPECT_FALSE(store.trainer(id, version).has_value()) << id;
  }
  EXPECT_EQ(store.trainer(463, GameVersion::black)->locationName.value_or(""), "Black City");
  EXPECT_EQ(store.trainer(530, GameVersion::white)->locationName.value_or(""), "White Forest");
  // White's Elite Four Marshal as his record orders him: Conkeldurr at 48, Mienshao at 50.
  EXPECT_EQ(column("SELECT group_concat(species_key || '@' || level, ' ') FROM (SELECT * FROM gym_member "
                   "WHERE version = 'white' AND ord = 12 AND rematch = 0 ORDER BY member_ord)"),
            std::vector<std::string>{"538@48 539@48 534@48 620@50"});
}

// Item balls and hidden items by place, as the location detail lists them.
TEST_F(GenerationFiveData, BlackFindsListVisibleAndHiddenItems)
{
  const quarn::DozoduzSQLiteStore store(*quarn::test::generatedGameDataPath());
  // pokeblack: Pinwheel Forest (location 375) hides a Rare Candy (item 50) and holds TM86 (item 413) in a
  // ball; the store reads a visible find as "ground".
  const auto pinwheel = store.itemFindsAtLocation(GameVersion::black, 375);
  const auto has = [&](std::int64_t item, const char* method) {
    return std::any_of(pinwheel.begin(), pinwheel.end(),
                       [&](const auto& f) { return f.itemID == item && f.method == method; });
  };
  EXPECT_TRUE(has(50, "hidden"));
  EXPECT_TRUE(has(413, "ground"));
  EXPECT_FALSE(has(50, "ground"));

  const auto rareCandy = store.itemFinds(GameVersion::black, 50);
  EXPECT_TRUE(std::any_of(rareCandy.begin(), rareCandy.end(), [](const auto& f) {
    return f.locationName == "Pinwheel Forest" && f.method == "hidden";
  }));
  EXPECT_EQ(column("SELECT count(*) || ':' || sum(hidden) FROM gen5_item_find WHERE version = 'black'"),
            std::vector<std::string>{"458:182"});
}

// Every Black 2/White 2 leader, Elite Four member and Champion of the roster has a trainer row of that name
// and class whose party is the roster's team, and the rival Hugh has a record for each of his three starters
// at each of his six single battles, in both versions (the two share the Black 2 trainer table).
TEST_F(GenerationFiveData, Black2White2LeagueAndRivalBattlesHaveTrainerRows)
{
  const std::string partyOf =
      "(SELECT group_concat(species_key || '@' || level, ' ') FROM (SELECT * FROM "
      "gen5_trainer_member m WHERE m.version = t.version AND m.trainer_id = t.id ORDER BY slot))";
  const std::string teamOf =
      "(SELECT group_concat(species_key || '@' || level, ' ') FROM (SELECT * FROM "
      "gym_member g WHERE g.version = r.version AND g.ord = r.ord AND g.rematch = 0 ORDER BY "
      "member_ord))";
  EXPECT_EQ(
      column("SELECT r.version || ':' || count(*) FROM gym_roster r WHERE r.version IN ('black2', 'white2') "
             "AND r.rematch = 0 AND EXISTS (SELECT 1 FROM gen5_trainer t WHERE t.version = r.version AND "
             "t.class IN ('GYM_LEADER', 'ELITE_FOUR', 'CHAMPION') AND t.name = replace(r.leader_name, "
             "'Champion ', '') AND " +
             partyOf + " = " + teamOf + ") GROUP BY r.version ORDER BY r.version"),
      (std::vector<std::string>{"black2:13", "white2:13"}));
  EXPECT_EQ(column("SELECT version || ':' || count(*) FROM gen5_trainer WHERE name = 'Hugh' AND version IN "
                   "('black2', 'white2') GROUP BY version ORDER BY version"),
            (std::vector<std::string>{"black2:18", "white2:18"}));
  // Every Black 2/White 2 trainer row is a record of the decompilation: its fact row names the record file
  // that carries the trainer's own number.
  const auto table = quarn::test::FactTable::read("gen5_trainers_b2w2");
  ASSERT_EQ(table.error, "");
  std::set<std::string> recorded;
  for (const auto& r : table.rows) {
    char file[32];
    std::snprintf(file, sizeof file, "data/trainers/%04d_", std::stoi(r.at("id")));
    if (r.at("source").starts_with(std::string("pokebw2 ") + file)) {
      recorded.insert(r.at("id"));
    }
  }
  for (const auto& id :
       column("SELECT DISTINCT id FROM gen5_trainer WHERE version IN ('black2', 'white2')")) {
    EXPECT_TRUE(recorded.contains(id)) << "Black 2/White 2 trainer " << id << " names no record of its own";
  }
  // Route 20's first three trainers carry the game's numbers (Terrell 164, Isabel 165, Petey 392).
  const auto route20 =
      column("SELECT group_concat(id, ' ') FROM (SELECT id FROM gen5_trainer WHERE version = "
             "'white2' AND location = 'Route 20' ORDER BY id)");
  EXPECT_EQ(route20, std::vector<std::string>{"164 165 392"});
  // The first battle: Tepig, Oshawott or Snivy alone at level 5 (records 161-163).
  EXPECT_EQ(
      column("SELECT group_concat(species_key || '@' || level, ' ') FROM (SELECT * FROM gen5_trainer_member "
             "WHERE version = 'white2' AND trainer_id BETWEEN 161 AND 163 ORDER BY trainer_id)"),
      std::vector<std::string>{"498@5 501@5 495@5"});
}

// The Generation V shop rows a public source gives whole: Opelucid City's second clerk in Black 2 and White 2
// (azurilland.com's walkthrough: Dusk, Timer and Quick Balls at 1000), found through the store as the item
// browser asks it, with the version's positive price.
TEST_F(GenerationFiveData, ShopRowsNameTheirClerkAndAPositivePrice)
{
  const quarn::DozoduzSQLiteStore store(*quarn::test::generatedGameDataPath());
  for (const GameVersion v : {GameVersion::black2, GameVersion::white2}) {
    for (const std::int64_t item : {13, 10, 15}) {
      const auto marts = store.martsSelling(v, item);
      ASSERT_EQ(marts.size(), 1U) << quarn::rawValue(v) << " item " << item;
      EXPECT_EQ(marts[0].displayName, "Opelucid City Poké Mart, second clerk");
      EXPECT_EQ(marts[0].price, 1000);
    }
  }
  EXPECT_EQ(column("SELECT count(*) FROM gen5_mart_stock s JOIN gen5_item i ON i.item_id = s.item_id WHERE "
                   "i.buy_price > 0"),
            column("SELECT count(*) FROM gen5_mart_stock"));
}

// The cartridge's prices (in tens in the item records), not the later games' ones the data set holds.
TEST_F(GenerationFiveData, ItemsCarryTheGenerationFivePrices)
{
  EXPECT_EQ(column("SELECT name || ':' || buy_price FROM gen5_item WHERE item_id IN (4, 17, 50, 79, 540) "
                   "ORDER BY item_id"),
            (std::vector<std::string>{"Poké Ball:200", "Potion:300", "Rare Candy:4800", "Repel:350",
                                      "Rocky Helmet:200"}));
}

// What the generator checks of every Generation V row holds in the database it wrote.
TEST_F(GenerationFiveData, RowsPassTheConsistencyChecks)
{
  const std::vector<std::pair<const char*, const char*>> zeroes = {
      {"a trainer's place outside its version's location list",
       "SELECT count(*) FROM gen5_trainer t WHERE t.location IS NOT NULL AND NOT EXISTS "
       "(SELECT 1 FROM gen5_location l WHERE l.version = t.version AND l.name = t.location)"},
      {"a party member outside the Pokédex or the level range",
       "SELECT count(*) FROM gen5_trainer_member WHERE species_key NOT BETWEEN 1 AND 649 OR level NOT "
       "BETWEEN "
       "1 AND 100"},
      {"a find of an unknown item",
       "SELECT count(*) FROM gen5_item_find f WHERE NOT EXISTS (SELECT 1 FROM gen5_item i WHERE i.item_id = "
       "f.item_id)"},
      {"a shop item without a price",
       "SELECT count(*) FROM gen5_mart_stock s LEFT JOIN gen5_item i ON i.item_id = s.item_id WHERE "
       "coalesce(i.buy_price, 0) <= 0"},
  };
  for (const auto& [what, sql] : zeroes) {
    EXPECT_EQ(column(sql), std::vector<std::string>{"0"}) << what;
  }
  // Every trainer of the shared Black/White table each version meets, and how many have a place (the 27
  // unnamed placeholder records no script starts are left out).
  EXPECT_EQ(
      column("SELECT version || ':' || count(*) || ':' || count(location) FROM gen5_trainer WHERE version "
             "IN ('black', 'white') GROUP BY version ORDER BY version"),
      (std::vector<std::string>{"black:585:477", "white:555:447"}));
}

// Black's and White's item lists hold only their own items: the Generation IV key items the numbering keeps
// (pokeblack a/0/2/4: no field use, 100 at byte 15) are left out, the Generation V ones of that block stay.
TEST_F(GenerationFiveData, BlackAndWhiteListOnlyTheirOwnItems)
{
  const quarn::DozoduzSQLiteStore store(*quarn::test::generatedGameDataPath());
  // Potion 17, Bicycle 450, Super Rod 447, Dowsing Machine 471, Pal Pad 437 / Secret Potion 464, Coin Case
  // 444, Old Rod 445, Red Chain 441, GB Sounds 502, Data Card 01 505.
  const std::vector<std::int64_t> kept = {17, 437, 447, 450, 471};
  const std::vector<std::int64_t> dropped = {441, 444, 445, 464, 502, 505};
  for (const GameVersion v : {GameVersion::black, GameVersion::white}) {
    std::set<std::int64_t> ids;
    for (const auto& item : store.searchableItems(v))
      ids.insert(item.id);
    for (const std::int64_t id : kept)
      EXPECT_TRUE(ids.contains(id)) << quarn::rawValue(v) << " lacks item " << id;
    for (const std::int64_t id : dropped)
      EXPECT_FALSE(ids.contains(id)) << quarn::rawValue(v) << " lists item " << id;
  }
}

} // namespace
