// Encyclopedia facts of the generated gamedata.sqlite: one fact per table family that a fault in the
// generator would break, and every encyclopedia query answering for a representative species of each
// version. The database is found through QUARNKIT_TEST_DATA_DIR; without it the tests skip.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "GameDataGenerated/FactTable.h"
#include "GameDataGenerated/GeneratedDatabase.h"
#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Dozoduz/DozoduzSQLiteStore.h"
#include "Support/TestGameDb.h"

namespace {

namespace fs = std::filesystem;
using quarn::GameVersion;

// Checks the generated database in two ways: by SQL facts whose rows are compared as text, and by
// asking the store the same kind of questions the program asks. The first group of tests shares a
// fixture that runs such facts, plus helpers that check tables of expected trainers, tutors and
// gym teams and pass over fields left at their defaults. The last test runs once for each version
// in a table and walks nearly the whole query interface, feeding the result of one query into the
// next so that the two must agree. Those runs share one store, opened before the first and
// released after the last, while the other tests open their own when they need one. A missing
// database skips the tests, which is why the bodies use its path without looking.
struct EncyclopediaFact {
  const char* what;
  const char* sql;
  const char* expected; // every row's first column joinedRows with ","
};

// Flattens a one-column result so that a list can be checked against a single literal: rows 261,
// 263 and 265 become "261,263,265". No rows give an empty string, so a query that finds nothing
// fails against any expected text that isn't empty.
std::string joinedRows(const std::vector<std::string>& rows)
{
  std::string out;
  for (const auto& r : rows) {
    // The comma goes in front of a value once something has been written, so the text neither
    // starts nor ends with one and a single row comes out unchanged.
    out += (out.empty() ? "" : ",") + r;
  }
  return out;
}

// Adds the fact check to the base fixture, which supplies column() and the database behind it. It
// holds no store of its own: a test that needs one opens it in its body, so tests share no state
// through this class.
class EncyclopediaData : public quarn::test::GeneratedDatabaseTest {
protected:
  // Takes a span so that both the vectors and the plain arrays of facts below can be passed. A
  // mismatch is recorded and the loop goes on, so one run lists all the wrong facts of a table
  // instead of stopping at the first.
  void expectFacts(std::span<const EncyclopediaFact> facts) const
  {
    for (const EncyclopediaFact& fact : facts) {
      // The comparison is on text and on order. A count must be written as "20", not 20, and a
      // query returning several rows needs its own ORDER BY, since SQLite promises no row order
      // without one. The description is printed on failure because the SQL alone is hard to place.
      EXPECT_EQ(joinedRows(column(fact.sql)), fact.expected) << fact.what;
    }
  }
};

// A trainer's party as (species, level) pairs.
using Party = std::vector<std::pair<std::int64_t, std::int64_t>>;

// Reduces the members to what the expected tables write down and keeps their order, so comparing
// two parties also checks who comes first and last. Moves are left out here and are checked
// separately for the first and last member.
Party party(const quarn::TrainerInfo& t)
{
  Party out;
  for (const auto& m : t.members) {
    out.emplace_back(m.speciesKey, m.level);
  }
  return out;
}

// A trainer by its game number; each field that is set is checked.
struct TrainerCase {
  // The number is meaningful only together with a version: 267 has a party starting at level 61 in
  // Diamond and Pearl, but one starting at level 58 in Platinum. The version is therefore an
  // argument of expectTrainers and not a field here.
  std::int64_t id;
  const char* shownName = nullptr; // class and name, as the browser shows them
  const char* location = nullptr;
  // Empty means "not checked", so a case cannot state that a trainer has no party. When it is set,
  // the whole party must match in order, not just contain these members.
  Party party = {};
  std::vector<std::int64_t> leadMoves = {}; // the first member's
  std::vector<std::int64_t> lastMoves = {}; // the last member's
  // For cases where the number of moves matters but not which they are. Zero switches the check
  // off, so a lead without moves cannot be expected through this field.
  std::size_t leadMoveCount = 0;
  // Goes into the failure label only and is never compared. It has to stay a non-null string,
  // because expectTrainers reads its first character to see whether there is a note.
  const char* note = ""; // what the moves checked are
};

// Looks up each case by number in one version and compares the fields that are set. Failures are
// recorded without leaving the function, so a wrong or absent trainer doesn't hide the cases after
// it. Callers run the same table against two versions by calling this once for each.
void expectTrainers(const quarn::DozoduzSQLiteStore& store, GameVersion version,
                    std::span<const TrainerCase> cases)
{
  for (const TrainerCase& c : cases) {
    const auto trainer = store.trainer(c.id, version);
    if (!trainer.has_value()) {
      // A plain failure with continue is used instead of an ASSERT, which would return from the
      // helper and leave the remaining cases untested. The optional must not be dereferenced past
      // this point when it is empty.
      ADD_FAILURE() << "no trainer " << c.id << " in " << quarn::rawValue(version);
      continue;
    }
    // Builds "30: Rollout, Attract, Stomp, Milk Drink" when there is a note and just "30" when
    // there is none, so a failing list of move numbers can be read without looking them up.
    const std::string label = std::to_string(c.id) + (*c.note != '\0' ? std::string(": ") + c.note : "");
    // The move checks below take front() and back() of the party, which is undefined on an empty
    // vector. The guard covers all three of them and applies only if one was asked for; a case
    // with just a name or a place doesn't need a party.
    if ((!c.leadMoves.empty() || !c.lastMoves.empty() || c.leadMoveCount != 0) && trainer->members.empty()) {
      ADD_FAILURE() << label << ": no party";
      continue;
    }
    if (c.shownName != nullptr) {
      EXPECT_EQ(trainer->displayName(), c.shownName) << label;
    }
    if (c.location != nullptr) {
      // The expected text is wrapped in an optional so that a trainer without a place compares as
      // unequal and is reported, instead of the test dereferencing an empty value.
      EXPECT_EQ(trainer->locationName, std::optional<std::string>(c.location)) << label;
    }
    if (!c.party.empty()) {
      EXPECT_EQ(party(*trainer), c.party) << label;
    }
    if (!c.leadMoves.empty()) {
      // The move list is compared whole and in order, so a missing, additional or swapped move
      // fails even if the right moves are all there.
      EXPECT_EQ(trainer->members.front().moves, c.leadMoves) << label;
    }
    if (!c.lastMoves.empty()) {
      EXPECT_EQ(trainer->members.back().moves, c.lastMoves) << label;
    }
    if (c.leadMoveCount != 0) {
      EXPECT_EQ(trainer->members.front().moves.size(), c.leadMoveCount) << label;
    }
  }
}

// A move tutor of a version by the move it teaches; each field that is set is checked.
struct TutorCase {
  // Held in the case and not passed beside it as for trainers, so one table can mix tutors of
  // several versions.
  GameVersion version;
  std::int64_t moveID;
  // Used in messages only. The lookup goes by moveID, so a wrong name here would mislead a reader
  // without making the test fail.
  const char* move;
  const char* location = nullptr;
  const char* cost = nullptr;
  // Worth setting beside the name when the two say different things: the Black 2 tutor below is
  // named after the Pokémon World Tournament while its number, 352, is noted as placed in
  // Driftveil City.
  std::optional<std::int64_t> locationID = std::nullopt;
  // An optional and not a plain bool, because false is itself something to check: Swagger in
  // Emerald is expected to be taught once, while cases that leave this unset say nothing about
  // repeating.
  std::optional<bool> repeatable = std::nullopt;
  const char* note = ""; // what the place number is
};

// Fetches the tutors of the case's version and finds the one for the move. The result is keyed by
// move, so a version can answer with one tutor per move. As with trainers, an absent entry is
// recorded and the loop moves on.
void expectTutors(const quarn::DozoduzSQLiteStore& store, std::span<const TutorCase> cases)
{
  for (const TutorCase& c : cases) {
    // The map is kept in a local because the iterator found in it is used until the end of the
    // loop body; calling find on a temporary would leave that iterator dangling.
    const auto tutors = store.tutorInfo(c.version);
    const auto tutor = tutors.find(c.moveID);
    if (tutor == tutors.end()) {
      ADD_FAILURE() << "no tutor for " << c.move << " in " << quarn::rawValue(c.version);
      continue;
    }
    if (c.location != nullptr) {
      EXPECT_EQ(tutor->second.locationName, c.location) << c.move;
    }
    if (c.cost != nullptr) {
      EXPECT_EQ(tutor->second.cost, c.cost) << c.move;
    }
    if (c.locationID) {
      // Both sides may be optional here, so a tutor stored without a place number simply compares
      // as unequal to the expected one.
      EXPECT_EQ(tutor->second.locationID, c.locationID) << c.move << ": " << c.note;
    }
    if (c.repeatable) {
      EXPECT_EQ(tutor->second.repeatable, *c.repeatable) << c.move;
    }
  }
}

// A gym team found by the ord of its badge.
struct GymCase {
  GameVersion version;
  // The badge position counted from 1, not the order in which the gyms are fought: Fantina has 5
  // in Platinum although she comes third there. Look it up by badge when adding a case.
  std::int64_t ord;
  std::string leader;
  // Each member is written as species, level and moves, so {74, 12, {33, 111}} is species 74 at
  // level 12 with moves 33 and 111. List the team in the order the roster stores it.
  std::vector<quarn::TeamMember> members;
};

// Compares a leader's complete team, found by ord. Unlike the trainer and tutor helpers it uses
// ASSERT for a missing team: that returns from this function, so later cases are not checked, but
// the calling test carries on after the call.
void expectGymTeams(const quarn::DozoduzSQLiteStore& store, std::span<const GymCase> cases)
{
  for (const GymCase& c : cases) {
    const auto teams = store.gymRoster(c.version);
    // The search goes by ord and not by the leader's name, so a team stored under the wrong badge
    // is caught: either the name or the members then differ from the case.
    const auto team = std::find_if(teams.begin(), teams.end(), [&](const auto& t) { return t.ord == c.ord; });
    ASSERT_NE(team, teams.end()) << c.leader;
    EXPECT_EQ(team->leader, c.leader);
    // The numbering of ord runs on past the gyms, for example to 17 for Crystal's Elite Four, so a
    // matching number alone doesn't prove that the row is a gym.
    EXPECT_EQ(team->bracket, "gym");
    // Compares species, level and move order in one go. The expected table therefore has to give
    // complete movesets; a member with a move left out of the table fails.
    EXPECT_EQ(team->members, c.members) << c.leader;
  }
}

// Covers the database in breadth: at least one row for each kind of table, read directly by SQL,
// so a failure points at the data and not at the store's queries. Rules that must hold for a whole
// table are written as a count of the rows that break them, with "0" expected.
TEST_F(EncyclopediaData, HoldsOneFactPerTableFamily)
{
  // Most lists are built by an inner SELECT with ORDER BY and an outer group_concat, so the text
  // comes out in a fixed order. Several columns are glued with ||, as in "16@2" for species 16 at
  // level 2. The morning slots on Route 29, "30,30,20,10,5,4,1", add up to 100, which makes a lost
  // or doubled slot easy to see.
  const std::vector<EncyclopediaFact> facts = {
      // Encounters.
      {"Route 101 in Emerald has Wurmple, Zigzagoon and Poochyena",
       "SELECT DISTINCT species_key FROM encounter WHERE version = 'emerald' AND location_id = 16 AND method "
       "= 'grass' "
       "ORDER BY species_key",
       "261,263,265"},
      {"Route 101's Generation III place is map section 16",
       "SELECT name || '/' || map_section FROM location WHERE version = 'emerald' AND location_id = 16",
       "Route 101/ROUTE_101"},
      {"Emerald's grass encounter rate on Route 101",
       "SELECT DISTINCT rate FROM encounter WHERE version = 'emerald' AND location_id = 16", "20"},
      {"Pikachu in Viridian Forest in Red with its shares out of 256",
       "SELECT e.level_min || ':' || e.slot_chance FROM gen1_encounter e JOIN gen1_location l "
       "ON l.version = e.version AND l.location_id = e.location_id "
       "WHERE e.version = 'red' AND e.species_key = 25 AND l.name = 'Viridian Forest' ORDER BY e.slot_chance "
       "DESC",
       "3:11,5:3"},
      {"Black 2 has season rows",
       "SELECT count(*) > 0 FROM gen5_encounter WHERE version = 'black2' AND season = 'winter'", "1"},
      {"Crystal Route 29 in the morning: Pidgey, Rattata, Sentret and Hoppip at their levels",
       "SELECT group_concat(x) FROM (SELECT DISTINCT e.species_key || '@' || e.level_min AS x FROM "
       "gen2_encounter e "
       "JOIN gen2_location l ON l.version = e.version AND l.location_id = e.location_id WHERE e.version = "
       "'crystal' "
       "AND l.name = 'Route 29' AND e.method = 'grass' AND e.time_of_day = 'morn' ORDER BY e.species_key, "
       "e.level_min)",
       "16@2,16@3,19@2,161@2,161@3,187@3"},
      {"Generation II grass slots carry the games' percentages",
       "SELECT group_concat(slot_chance) FROM (SELECT e.slot_chance FROM gen2_encounter e JOIN gen2_location "
       "l "
       "ON l.version = e.version AND l.location_id = e.location_id WHERE e.version = 'crystal' AND l.name = "
       "'Route 29' "
       "AND e.method = 'grass' AND e.time_of_day = 'morn' ORDER BY e.slot)",
       "30,30,20,10,5,4,1"},
      {"Gold Route 29 at night has Hoothoot and Rattata",
       "SELECT group_concat(x) FROM (SELECT DISTINCT e.species_key AS x FROM gen2_encounter e JOIN "
       "gen2_location l "
       "ON l.version = e.version AND l.location_id = e.location_id WHERE e.version = 'gold' AND l.name = "
       "'Route 29' "
       "AND e.method = 'grass' AND e.time_of_day = 'nite' ORDER BY 1)",
       "19,163"},
      {"Route 30's morning Ledyba is in Silver and Crystal, not Gold",
       "SELECT group_concat(v) FROM (SELECT DISTINCT e.version AS v FROM gen2_encounter e JOIN gen2_location "
       "l "
       "ON l.version = e.version AND l.location_id = e.location_id WHERE l.name = 'Route 30' AND "
       "e.species_key = 165 "
       "AND e.time_of_day = 'morn' ORDER BY 1)",
       "crystal,silver"},
      {"a Good Rod slot that changes with the time of day (Corsola by day, Staryu at night)",
       "SELECT group_concat(x) FROM (SELECT e.time_of_day || ':' || e.species_key || '@' || e.level_min AS x "
       "FROM gen2_encounter e JOIN gen2_location l ON l.version = e.version AND l.location_id = "
       "e.location_id "
       "WHERE e.version = 'crystal' AND l.name = 'Cianwood City' AND e.method = 'good_rod' AND e.slot = 4 "
       "ORDER BY e.time_of_day)",
       "day:222@20,morn:222@20,nite:120@20"},
      {"Gyarados bites the Good Rod at the Lake of Rage in Silver",
       "SELECT e.level_min || ':' || e.slot_chance FROM gen2_encounter e JOIN gen2_location l "
       "ON l.version = e.version AND l.location_id = e.location_id WHERE e.version = 'silver' AND l.name = "
       "'Lake of Rage' "
       "AND e.species_key = 130 AND e.method = 'good_rod'",
       "20:10"},
      {"Crystal's encounter methods",
       "SELECT group_concat(method) FROM (SELECT DISTINCT method FROM gen2_encounter WHERE version = "
       "'crystal' ORDER BY 1)",
       "good_rod,grass,headbutt,headbutt_rare,old_rod,rock_smash,super_rod,surf"},
      {"Generation IV time-of-day bands use the game's codes",
       "SELECT DISTINCT time_of_day FROM gen4_encounter WHERE version = 'heartGold' AND time_of_day IS NOT "
       "NULL "
       "ORDER BY time_of_day",
       "day,morn,nite"},
      // Gyms and story flags.
      {"Brock's Onix is level 14 in Red",
       "SELECT level FROM gym_member WHERE version = 'red' AND ord = 1 AND rematch = 0 AND species_key = 95",
       "14"},
      {"Roxanne's Nosepass in Emerald, with its moveset",
       "SELECT r.leader_name || ':' || m.level || ':' || m.moves FROM gym_member m JOIN gym_roster r "
       "ON r.version = m.version AND r.ord = m.ord AND r.rematch = m.rematch "
       "WHERE m.version = 'emerald' AND m.ord = 1 AND m.species_key = 299",
       "Roxanne:15:335,106,33,317"},
      {"every version has its eight gym leaders",
       "SELECT count(DISTINCT version) FROM gym_roster WHERE bracket = 'gym' AND ord = 8", "20"},
      {"Yellow's champion is the rival with Jolteon last",
       "SELECT r.leader_name || ':' || group_concat(m.species_key || '@' || m.level) FROM gym_roster r JOIN "
       "gym_member m "
       "ON m.version = r.version AND m.ord = r.ord AND m.rematch = r.rematch WHERE r.version = 'yellow' "
       "AND r.bracket = 'champion' GROUP BY r.leader_name",
       "Champion Blue:28@61,65@59,103@61,91@61,38@63,135@65"},
      {"HeartGold's Kanto leaders are gyms 9-16 in the order of the Kanto badge bits",
       "SELECT group_concat(leader_name) FROM (SELECT leader_name FROM gym_roster WHERE version = "
       "'heartGold' "
       "AND bracket = 'gym' AND ord BETWEEN 9 AND 16 ORDER BY ord)",
       "Brock,Misty,Lt. Surge,Erika,Janine,Sabrina,Blaine,Blue"},
      {"the 16-badge games have sixteen gym rows, the others eight",
       "SELECT group_concat(version || ':' || n) FROM (SELECT version, count(*) AS n FROM gym_roster "
       "WHERE bracket = 'gym' AND version IN ('gold', 'crystal', 'soulSilver', 'red', 'platinum') "
       "GROUP BY version ORDER BY version)",
       "crystal:16,gold:16,platinum:8,red:8,soulSilver:16"},
      {"a gym's ord is its badge bit plus one: Gold/Silver/Crystal hold the Mineral Badge before the Storm "
       "Badge, HeartGold the other way round, and Platinum keeps Diamond's badge bits though Fantina comes "
       "third",
       "SELECT group_concat(version || ':' || names, '|') FROM (SELECT version, group_concat(leader_name) AS "
       "names FROM (SELECT version, leader_name FROM gym_roster WHERE bracket = 'gym' AND rematch = 0 AND "
       "ord "
       "BETWEEN 3 AND 6 AND version IN ('gold', 'crystal', 'heartGold', 'diamond', 'platinum') ORDER BY "
       "version, ord) GROUP BY version ORDER BY version)",
       "crystal:Whitney,Morty,Jasmine,Chuck|diamond:Maylene,Crasher Wake,Fantina,Byron|"
       "gold:Whitney,Morty,Jasmine,Chuck|heartGold:Whitney,Morty,Chuck,Jasmine|"
       "platinum:Maylene,Crasher Wake,Fantina,Byron"},
      {"the League follows the Kanto gyms in Crystal",
       "SELECT group_concat(bracket || ':' || ord) FROM (SELECT DISTINCT bracket, min(ord) AS ord FROM "
       "gym_roster "
       "WHERE version = 'crystal' AND bracket <> 'gym' GROUP BY bracket ORDER BY ord)",
       "elite_four:17,champion:21,postgame:22"},
      {"SoulSilver's Red waits on Mt. Silver with a level 88 Pikachu and its own moves",
       "SELECT r.leader_name || ':' || l.name || ':' || m.species_key || '@' || m.level || ':' || m.moves "
       "FROM gym_roster r "
       "JOIN gym_member m ON m.version = r.version AND m.ord = r.ord AND m.rematch = r.rematch "
       "JOIN gen4_location l ON l.version = r.version AND l.location_id = r.location_id "
       "WHERE r.version = 'soulSilver' AND r.bracket = 'postgame' AND m.member_ord = 0",
       "Red:Mt. Silver:25@88:344,231,98,85"},
      {"the Emerald champion row names the champion",
       "SELECT leader_name FROM gym_roster WHERE version = 'emerald' AND bracket = 'champion'",
       "Champion Wallace"},
      {"Emerald's game-cleared story flag",
       "SELECT flag_id FROM story_flag WHERE version = 'emerald' AND name = 'FLAG_SYS_GAME_CLEAR'", "2148"},
      {"FireRed's first badge flag",
       "SELECT flag_id FROM story_flag WHERE version = 'fireRed' AND name = 'FLAG_BADGE01_GET'", "2080"},
      // Species extras and texts.
      {"Treecko's Emerald Pokédex text and category",
       "SELECT category || ':' || (length(text) > 20) FROM species_flavor WHERE version = 'emerald' AND "
       "species_key = 252 "
       "AND form_key = 'base'",
       "Wood Gecko:1"},
      {"Yellow has its own Pikachu text (Red and Blue share one)",
       "SELECT count(DISTINCT text) FROM gen1_flavor WHERE species_key = 25", "2"},
      {"Chikorita is Johto number 1", "SELECT regional_dex_num FROM gen2_species WHERE species_key = 152",
       "1"},
      {"Turtwig is Sinnoh number 1",
       "SELECT regional_num FROM gen4_regional_dex WHERE species_key = 387 AND dex_kind = 'sinnoh'", "1"},
      {"Snivy is Unova number 1",
       "SELECT regional_num FROM gen5_regional_dex WHERE species_key = 495 AND dex_kind = 'unova'", "1"},
      {"Bulbasaur's Generation IV abilities join their IDs",
       "SELECT a.ability_id FROM gen4_species s JOIN gen4_ability a ON a.ability_constant = s.ability1 WHERE "
       "s.species_key = 1",
       "65"},
      {"Bulbasaur's Generation V hidden ability is Chlorophyll",
       "SELECT a.ability_id FROM gen5_species s JOIN gen5_ability a ON a.ability_constant = s.ability_hidden "
       "WHERE s.species_key = 1",
       "34"},
      {"Chansey may hold a Lucky Egg in Generation II",
       "SELECT i.name FROM gen2_species g JOIN gen2_item i ON i.item_constant = g.item2 WHERE g.species_key "
       "= 113",
       "Lucky Egg"},
      {"Snorlax holds Leftovers in both Generation II slots",
       "SELECT item1 || '/' || item2 FROM gen2_species WHERE species_key = 143", "LEFTOVERS/LEFTOVERS"},
      {"every Generation II held item joins the item table",
       "SELECT count(*) FROM gen2_species g LEFT JOIN gen2_item i ON i.item_constant = g.item1 "
       "WHERE g.item1 != 'NO_ITEM' AND i.item_id IS NULL",
       "0"},
      {"Generation II egg groups read as group names",
       "SELECT egg_group1 || '/' || egg_group2 FROM gen2_species WHERE species_key = 1", "MONSTER/GRASS"},
      {"Unown's letters are listed without the Generation III marks",
       "SELECT count(*) FROM pokemon_form WHERE species_key = 201 AND form_key NOT IN ('emark', 'qmark')",
       "26"},
      // Learnsets.
      {"Bulbasaur learns Vine Whip at 13 in Red",
       "SELECT level FROM gen1_level_up_move WHERE version = 'red' AND species_key = 1 AND move_id = 22",
       "13"},
      {"Crystal's tutor teaches Charmander Flamethrower",
       "SELECT count(*) FROM gen2_tutor_compat WHERE version = 'crystal' AND species_key = 4 AND move_id = "
       "53",
       "1"},
      {"Gold has no move tutor", "SELECT count(*) FROM gen2_tutor_compat WHERE version = 'gold'", "0"},
      {"HM05 is Whirlpool in HeartGold/SoulSilver and Defog in Diamond/Pearl/Platinum",
       "SELECT group_concat(x, '|') FROM (SELECT move_id || ':' || versions AS x FROM gen4_machine "
       "WHERE kind = 'hm' AND number = 5 ORDER BY move_id)",
       "250:heartGold,soulSilver|432:diamond,pearl,platinum"},
      {"every other Generation IV machine is in every version",
       "SELECT count(*) FROM gen4_machine WHERE versions IS NOT NULL AND NOT (kind = 'hm' AND number = 5)",
       "0"},
      {"Pidgey can use Defog only in Diamond/Pearl/Platinum",
       "SELECT group_concat(version) FROM (SELECT version FROM gen4_machine_compat WHERE species_key = 16 "
       "AND move_id = 432 ORDER BY version)",
       "diamond,pearl,platinum"},
      {"Bulbasaur's Generation II egg moves", "SELECT count(*) > 0 FROM gen2_egg_move WHERE species_key = 1",
       "1"},
      // Evolutions.
      {"Eevee becomes Espeon by day friendship in Generation II",
       "SELECT method || ':' || condition FROM gen2_evolution WHERE species_key = 133 AND target_species_key "
       "= 196",
       "happiness:day"},
      {"Charmander evolves at 16 in Generation I",
       "SELECT method || ':' || param FROM gen1_evolution WHERE species_key = 4 AND target_species_key = 5",
       "level:16"},
      {"Magneton evolves at Chargestone Cave in Generation V",
       "SELECT condition FROM gen5_evolution WHERE species_key = 82 AND target_species_key = 462",
       "at_chargestone_cave"},
      // Items.
      {"Generation I TM01 sits at 201", "SELECT name || ':' || category FROM gen1_item WHERE item_id = 201",
       "TM01:tm"},
      {"Gold/Silver/Crystal Leftovers carries its constant",
       "SELECT item_constant FROM gen2_item WHERE item_id = 146", "LEFTOVERS"},
      {"Generation IV Master Ball", "SELECT name || ':' || category FROM gen4_item WHERE item_id = 1",
       "Master Ball:ball"},
      {"Generation V items have descriptions",
       "SELECT length(description) > 10 FROM gen5_item WHERE item_id = 1", "1"},
      {"Generation V held items join the item table",
       "SELECT count(*) > 0 FROM gen5_species_held_item h JOIN gen5_item i ON i.item_constant IN "
       "(h.common_item, h.rare_item)",
       "1"},
      // Places, acquisitions and access.
      {"Black's places carry the games' location numbers",
       "SELECT count(*) > 50 FROM gen5_location WHERE version = 'black'", "1"},
      {"Treecko is Emerald's starter gift on Route 101",
       "SELECT method || ':' || source_location_id || ':' || exclusion_group FROM acquisition WHERE version "
       "= 'emerald' AND species_key = 252 AND method = 'gift'",
       "gift:16:starter"},
      {"Ivysaur evolves from Bulbasaur at 16 in FireRed",
       "SELECT r.kind || ':' || r.param_int FROM acquisition a JOIN acquisition_requirement r ON r.acq_id = "
       "a.acq_id "
       "WHERE a.version = 'fireRed' AND a.species_key = 2 AND a.method = 'evolution' AND "
       "a.source_species_key = 1",
       "level:16"},
      {"every version has wild ways", "SELECT count(DISTINCT version) FROM acquisition WHERE method = 'wild'",
       "20"},
      {"Hoothoot is wild in Gold with the level range of all its slots",
       "SELECT a.level_min || '-' || a.level_max FROM acquisition a WHERE a.version = 'gold' AND "
       "a.species_key = 163 "
       "AND a.method = 'wild'",
       "2-15"},
      {"every version has acquisitions", "SELECT count(DISTINCT version) FROM acquisition", "20"},
      {"Route 105 in Emerald needs Surf and the badge that lets it be used",
       "SELECT kind || ':' || param_int FROM location_access_requirement WHERE version = 'emerald' AND "
       "location_id = 20",
       "hm:3,badge:5"},
      {"Emerald's move reminder is in Fallarbor Town",
       "SELECT location_id FROM move_reminder WHERE version = 'emerald'", "4"},
      // Trainers, shops and item finds.
      {"Youngster Joey on Route 30 in Gold with his Rattata",
       "SELECT t.location || ':' || m.species_key || '@' || m.level FROM gen2_trainer t JOIN "
       "gen2_trainer_member m "
       "ON m.version = t.version AND m.trainer_id = t.id WHERE t.version = 'gold' AND t.class = 'Youngster' "
       "AND t.name = 'Joey' AND t.party_index = 1",
       "Route 30:19@4"},
      {"a Gen II member without a moveset knows its learnset's moves by its level",
       "SELECT m.move1 || ',' || m.move2 || ',' || (m.move3 IS NULL) FROM gen2_trainer t JOIN "
       "gen2_trainer_member m "
       "ON m.version = t.version AND m.trainer_id = t.id WHERE t.version = 'silver' AND t.name = 'Joey' AND "
       "t.party_index = 1",
       "33,39,1"},
      {"Whitney's Miltank keeps her own moves",
       "SELECT m.move1 || ',' || m.move2 || ',' || m.move3 || ',' || m.move4 FROM gen2_trainer t JOIN "
       "gen2_trainer_member m "
       "ON m.version = t.version AND m.trainer_id = t.id WHERE t.version = 'gold' AND t.name = 'Whitney' AND "
       "m.species_key = 241",
       "205,213,23,208"},
      {"Brock's Onix differs between Red and Yellow",
       "SELECT group_concat(x) FROM (SELECT t.version || ':' || m.level AS x FROM gen1_trainer t JOIN "
       "gen1_trainer_member m "
       "ON m.version = t.version AND m.trainer_id = t.id WHERE t.class = 'Brock' AND m.species_key = 95 "
       "AND t.version IN ('red', 'yellow') ORDER BY t.version)",
       "red:14,yellow:12"},
      {"Viridian Forest's Bug Catchers in Blue",
       "SELECT count(*) FROM gen1_trainer WHERE version = 'blue' AND location = 'Viridian Forest'", "3"},
      {"every Gen I and Gen II trainer place names a place of its version",
       "SELECT count(*) FROM gen1_trainer t WHERE t.location IS NOT NULL AND NOT EXISTS (SELECT 1 FROM "
       "gen1_location l "
       "WHERE l.version = t.version AND l.name = t.location)",
       "0"},
      {"a Route 102 trainer in Emerald",
       "SELECT t.class || ' ' || t.name || ':' || m.species_key || '@' || m.level || ':' || m.moves FROM "
       "trainer t "
       "JOIN trainer_member m ON m.version = t.version AND m.trainer_id = t.id WHERE t.version = 'emerald' "
       "AND t.location_id = 17 "
       "AND t.id = 318",
       "Youngster Calvin:261@5:33,336"},
      {"Calvin's rematch stages",
       "SELECT group_concat(rematch_id) FROM (SELECT rematch_id FROM trainer_rematch "
       "WHERE version = 'emerald' AND base_id = 318 ORDER BY stage)",
       "328,329,330,331"},
      {"Roxanne's first battle in Emerald: two Geodude at 12 and Nosepass at 15, with her own moves",
       "SELECT t.id || ':' || t.class || ' ' || t.name || ':' || group_concat(x, ' ') FROM trainer t JOIN "
       "(SELECT trainer_id, "
       "species_key || '@' || level || '/' || moves AS x FROM trainer_member WHERE version = 'emerald' ORDER "
       "BY ord) m "
       "ON m.trainer_id = t.id WHERE t.version = 'emerald' AND t.id = 265 AND t.location_id = 10",
       "265:Leader Roxanne:74@12/33,111,88,317 74@12/33,111,88,317 299@15/335,106,33,317"},
      {"Roxanne's rematches are the double battles 770 to 773",
       "SELECT group_concat(r.rematch_id || ':' || t.double) FROM (SELECT rematch_id FROM trainer_rematch "
       "WHERE version = 'emerald' AND base_id = 265 ORDER BY stage) r JOIN trainer t ON t.version = "
       "'emerald' AND t.id = r.rematch_id",
       "770:1,771:1,772:1,773:1"},
      {"Wallace's team in Emerald",
       "SELECT group_concat(species_key || '@' || level) FROM (SELECT species_key, level FROM trainer_member "
       "WHERE version = 'emerald' AND trainer_id = 335 ORDER BY ord)",
       "321@57,73@55,272@56,340@56,130@56,350@58"},
      {"every Emerald trainer has a party and every rematch stage names a trainer",
       "SELECT (SELECT count(*) FROM trainer t WHERE version = 'emerald' AND NOT EXISTS (SELECT 1 FROM "
       "trainer_member m "
       "WHERE m.version = t.version AND m.trainer_id = t.id)) || ':' || (SELECT count(*) FROM "
       "trainer_rematch r "
       "WHERE NOT EXISTS (SELECT 1 FROM trainer t WHERE t.version = r.version AND t.id = r.rematch_id))",
       "0:0"},
      {"Brock in FireRed and LeafGreen",
       "SELECT group_concat(x) FROM (SELECT t.version || ':' || t.id || ':' || m.species_key || '@' || "
       "m.level AS x FROM trainer t "
       "JOIN trainer_member m ON m.version = t.version AND m.trainer_id = t.id WHERE t.name = 'Brock' ORDER "
       "BY t.version, m.ord)",
       "fireRed:414:74@12,fireRed:414:95@14,leafGreen:414:74@12,leafGreen:414:95@14"},
      {"Misty in FireRed and LeafGreen: her ID, gym, party and moves",
       "SELECT group_concat(x, ' ') FROM (SELECT t.version || ':' || t.id || ':' || t.class || ' ' || t.name "
       "|| ':' || t.location_id "
       "|| ':' || (SELECT group_concat(species_key || '@' || level || '/' || moves, ' ') FROM (SELECT * FROM "
       "trainer_member m "
       "WHERE m.version = t.version AND m.trainer_id = t.id ORDER BY m.ord)) AS x FROM trainer t WHERE "
       "t.name = 'Misty' ORDER BY t.version)",
       "fireRed:415:Leader Misty:91:120@18/33,106,105,352 121@21/129,105,229,352 "
       "leafGreen:415:Leader Misty:91:120@18/33,106,105,352 121@21/129,105,229,352"},
      {"Viridian Forest's Bug Catchers in LeafGreen",
       "SELECT group_concat(id || ' ' || name) FROM (SELECT id, name FROM trainer WHERE version = "
       "'leafGreen' AND location_id = 126 "
       "AND class = 'Bug Catcher' ORDER BY id)",
       "102 Rick,103 Doug,104 Sammy,531 Anthony,532 Charlie"},
      {"Youngster Ben on Route 3 in FireRed and his VS Seeker rematches",
       "SELECT (SELECT group_concat(species_key || '@' || level) FROM (SELECT * FROM trainer_member WHERE "
       "version = 'fireRed' "
       "AND trainer_id = 89 ORDER BY ord)) || ':' || (SELECT location_id FROM trainer WHERE version = "
       "'fireRed' AND id = 89) || ':' "
       "|| (SELECT group_concat(rematch_id) FROM (SELECT rematch_id FROM trainer_rematch WHERE version = "
       "'fireRed' AND base_id = 89 "
       "ORDER BY stage)) || ':' || (SELECT group_concat(species_key || '@' || level) FROM (SELECT * FROM "
       "trainer_member "
       "WHERE version = 'fireRed' AND trainer_id = 499 ORDER BY ord))",
       "19@11,23@11:103:101,498,499:20@48,24@48"},
      {"FireRed and LeafGreen share their trainers; each has a party and each double battle two members",
       "SELECT (SELECT count(*) FROM trainer WHERE version = 'fireRed') || ':' || (SELECT count(*) FROM "
       "trainer t "
       "WHERE version IN ('fireRed', 'leafGreen') AND NOT EXISTS (SELECT 1 FROM trainer_member m WHERE "
       "m.version = t.version "
       "AND m.trainer_id = t.id)) || ':' || (SELECT count(*) FROM trainer a WHERE a.version = 'fireRed' AND "
       "NOT EXISTS "
       "(SELECT 1 FROM trainer b WHERE b.version = 'leafGreen' AND b.id = a.id AND b.name IS a.name)) || ':' "
       "|| (SELECT count(*) "
       "FROM trainer t WHERE t.version = 'fireRed' AND t.double = 1 AND (SELECT count(*) FROM trainer_member "
       "m "
       "WHERE m.version = t.version AND m.trainer_id = t.id) < 2)",
       "622:0:0:0"},
      {"Champion Steven in Ruby",
       "SELECT t.class || ':' || count(*) || ':' || max(m.level) FROM trainer t JOIN trainer_member m "
       "ON m.version = t.version AND m.trainer_id = t.id WHERE t.version = 'ruby' AND t.id = 335",
       "Champion:6:58"},
      {"Roxanne's battle in Ruby and Sapphire: Geodude at 14 and Nosepass at 15 in the Rustboro Gym",
       "SELECT group_concat(x, '|') FROM (SELECT t.version || ':' || t.id || ':' || t.class || ' ' || t.name "
       "|| ':' || "
       "(SELECT group_concat(y, ' ') FROM (SELECT species_key || '@' || level || '/' || moves AS y FROM "
       "trainer_member m "
       "WHERE m.version = t.version AND m.trainer_id = t.id ORDER BY ord)) AS x FROM trainer t "
       "WHERE t.version IN ('ruby', 'sapphire') AND t.id = 265 AND t.location_id = 10 ORDER BY t.version)",
       "ruby:265:Leader Roxanne:74@14/33,111,88,317 299@15/33,106,88,317|"
       "sapphire:265:Leader Roxanne:74@14/33,111,88,317 299@15/33,106,88,317"},
      {"a Route 102 trainer in Sapphire",
       "SELECT t.class || ' ' || t.name || ':' || m.species_key || '@' || m.level || ':' || m.moves FROM "
       "trainer t "
       "JOIN trainer_member m ON m.version = t.version AND m.trainer_id = t.id WHERE t.version = 'sapphire' "
       "AND t.location_id = 17 AND t.id = 318",
       "Youngster Calvin:263@5:33,45,39"},
      {"Ruby/Sapphire rematch chains: Cindy skips her second constant, Wally starts at his Victory Road "
       "battle",
       "SELECT group_concat(x, ' ') FROM (SELECT r.base_id || '>' || group_concat(r.rematch_id) AS x FROM "
       "(SELECT * "
       "FROM trainer_rematch WHERE version = 'sapphire' AND base_id IN (114, 318, 657) ORDER BY base_id, "
       "stage) r "
       "GROUP BY r.base_id ORDER BY r.base_id)",
       "114>120,121,122,123 318>328,329,330,331 657>658,659,660"},
      {"every Ruby and Sapphire trainer has a party, and Ruby has 56 rematch chains",
       "SELECT (SELECT count(*) FROM trainer WHERE version = 'ruby') || ':' || (SELECT count(*) FROM trainer "
       "WHERE version = 'sapphire') || ':' || (SELECT count(*) FROM trainer t WHERE version IN ('ruby', "
       "'sapphire') "
       "AND NOT EXISTS (SELECT 1 FROM trainer_member m WHERE m.version = t.version AND m.trainer_id = t.id)) "
       "|| ':' || "
       "(SELECT count(DISTINCT base_id) FROM trainer_rematch WHERE version = 'ruby')",
       "693:693:0:56"},
      {"Steven's Metagross in Sapphire knows Hyper Beam",
       "SELECT species_key || '@' || level || '/' || moves FROM trainer_member WHERE version = 'sapphire' "
       "AND trainer_id = 335 AND ord = 5",
       "376@58/89,94,309,63"},
      {"the Viridian Mart in Red sells Poké Balls",
       "SELECT i.name || ':' || i.buy_price FROM gen1_mart_stock m JOIN gen1_item i ON i.item_id = m.item_id "
       "WHERE m.version = 'red' AND m.mart_key = 'viridian' AND m.ord = 0",
       "Poké Ball:200"},
      {"Goldenrod's fifth floor sells TM02 Headbutt in Crystal",
       "SELECT count(*) FROM gen2_mart_stock m JOIN gen2_item i ON i.item_id = m.item_id "
       "WHERE m.version = 'crystal' AND m.mart_key = 'goldenrod_5f' AND i.name = 'TM02'",
       "1"},
      {"Verdanturf sells Nest Balls in Emerald",
       "SELECT m.location_id FROM mart_stock m JOIN item i ON i.id = m.item_id WHERE m.version = 'emerald' "
       "AND i.name = 'Nest Ball'",
       "5"},
      {"Emerald's Route 102 item ball holds a Potion",
       "SELECT i.name || ':' || f.method FROM item_find f JOIN item i ON i.id = f.item_id WHERE f.version = "
       "'emerald' "
       "AND f.location_id = 17",
       "Potion:item_ball"},
      {"Crystal's Falkner: Pidgey at 7 and Pidgeotto at 9, both opening with Tackle",
       "SELECT group_concat(x) FROM (SELECT m.species_key || '@' || m.level || '/' || m.move1 AS x FROM "
       "gen2_trainer t "
       "JOIN gen2_trainer_member m ON m.version = t.version AND m.trainer_id = t.id WHERE t.version = "
       "'crystal' "
       "AND t.name = 'Falkner' ORDER BY m.slot)",
       "16@7/33,17@9/33"},
      {"Eusine battles only in Crystal",
       "SELECT t.version || ':' || t.class || ' ' || t.name || ':' || (SELECT group_concat(x) FROM (SELECT "
       "m.species_key || '@' "
       "|| m.level AS x FROM gen2_trainer_member m WHERE m.version = t.version AND m.trainer_id = t.id ORDER "
       "BY m.slot)) "
       "FROM gen2_trainer t WHERE t.name = 'Eusine'",
       "crystal:Mysticalman Eusine:96@23,93@23,101@25"},
      {"Crystal's Fisher Tully is Gold's Fisher Chris",
       "SELECT group_concat(x) FROM (SELECT version || ':' || name AS x FROM gen2_trainer WHERE id = 3707 "
       "AND version IN ('gold', 'crystal') ORDER BY version)",
       "crystal:Tully,gold:Chris"},
      {"Picnicker Liz and her four rematches wait on Route 32 in Crystal",
       "SELECT count(*) FROM gen2_trainer WHERE version = 'crystal' AND name = 'Liz' AND location = 'Route "
       "32'",
       "5"},
      {"every rival battle of Crystal has its place, seven places in all",
       "SELECT sum(location IS NULL) || ':' || count(DISTINCT location) FROM gen2_trainer WHERE version = "
       "'crystal' AND class = 'Rival'",
       "0:7"},
      {"every Gen II trainer place names a place of its version",
       "SELECT count(*) FROM gen2_trainer t WHERE t.location IS NOT NULL AND NOT EXISTS (SELECT 1 FROM "
       "gen2_location l "
       "WHERE l.version = t.version AND l.name = t.location)",
       "0"},
      {"Rustboro's Poké Mart in Ruby adds Timer and Repeat Balls once the Devon employee is met",
       "SELECT group_concat(x) FROM (SELECT i.name || '@' || m.location_id AS x FROM mart_stock m JOIN item "
       "i ON i.id = m.item_id "
       "WHERE m.version = 'ruby' AND m.mart_key = 'rustboro_expanded' AND i.name LIKE '% Ball' ORDER BY "
       "i.name)",
       "Poké Ball@10,Repeat Ball@10,Timer Ball@10"},
      {"Pewter's Poké Mart sells eight items in FireRed and LeafGreen",
       "SELECT group_concat(x) FROM (SELECT version || ':' || count(*) || '@' || min(location_id) AS x FROM "
       "mart_stock "
       "WHERE mart_key = 'pewter' AND version IN ('fireRed', 'leafGreen') GROUP BY version ORDER BY version)",
       "fireRed:8@90,leafGreen:8@90"},
      {"Viridian Forest's item balls in Red",
       "SELECT group_concat(x) FROM (SELECT i.name AS x FROM gen1_item_find f JOIN gen1_item i ON i.item_id "
       "= f.item_id "
       "WHERE f.version = 'red' AND f.location = 'Viridian Forest' AND f.hidden = 0 ORDER BY i.name)",
       "Antidote,Poké Ball,Potion"},
      {"Route 32's item balls and hidden items in Crystal",
       "SELECT group_concat(x) FROM (SELECT i.name || ':' || f.hidden AS x FROM gen2_item_find f JOIN "
       "gen2_item i "
       "ON i.item_id = f.item_id WHERE f.version = 'crystal' AND f.location = 'Route 32' ORDER BY 1)",
       "Great Ball:0,Great Ball:1,Repel:0,Super Potion:1"},
      {"Route 102's item ball holds a Potion in Ruby and Sapphire as in Emerald",
       "SELECT group_concat(x) FROM (SELECT f.version || ':' || i.name AS x FROM item_find f JOIN item i ON "
       "i.id = f.item_id "
       "WHERE f.location_id = 17 AND f.version IN ('ruby', 'sapphire') ORDER BY f.version)",
       "ruby:Potion,sapphire:Potion"},
      {"Viridian Forest's item balls in FireRed",
       "SELECT group_concat(x) FROM (SELECT i.name AS x FROM item_find f JOIN item i ON i.id = f.item_id "
       "WHERE f.version = 'fireRed' "
       "AND f.method = 'item_ball' AND f.location_id = (SELECT location_id FROM location WHERE version = "
       "'fireRed' "
       "AND map_section = 'VIRIDIAN_FOREST') ORDER BY i.name)",
       "Antidote,Poké Ball,Potion,Potion"},
      {"the hideout under Lilycove is Team Magma's in Ruby and Team Aqua's in Sapphire",
       "SELECT group_concat(x) FROM (SELECT DISTINCT f.version || ':' || f.location_name AS x FROM item_find "
       "f JOIN item i "
       "ON i.id = f.item_id WHERE i.name = 'Master Ball' AND f.version IN ('ruby', 'sapphire') ORDER BY 1)",
       "ruby:Magma Hideout B1F,sapphire:Aqua Hideout B1F"},
      // A find on a ship without a map section (the S.S. Tidal) names its place by name alone.
      {"every item find names a place",
       "SELECT (SELECT count(*) FROM gen1_item_find WHERE location IS NULL) + "
       "(SELECT count(*) FROM gen2_item_find WHERE location IS NULL) + (SELECT count(*) FROM item_find WHERE "
       "location_id IS NULL AND coalesce(location_name, '') = '')",
       "0"},
  };
  // Runs after the whole table is built. The rows are independent of each other, so a fact can be
  // added or removed anywhere in the list.
  expectFacts(facts);
}

// Generation IV trainers as the store reads them: the game's trainer numbers, class keys prettified,
// parties with their moves, and the gym leaders found at their towns.
TEST_F(EncyclopediaData, Gen4TrainersAnswerThroughTheStore)
{
  // The path is an optional that is dereferenced without a check. This relies on the fixture
  // having skipped the test when no database was found, and the same holds for the stores opened
  // in the tests below.
  const quarn::DozoduzSQLiteStore store(*quarn::test::generatedGameDataPath());
  // The paired versions are held to one table, so a difference between them fails for whichever
  // departs from it.
  for (const GameVersion v : {GameVersion::heartGold, GameVersion::soulSilver}) {
    EXPECT_TRUE(store.hasTrainers(v));
    // A floor and not an exact count: it catches a table that was filled only in part, but leaves
    // room for trainers to be added without touching the test.
    EXPECT_GE(store.trainers(v).size(), 100U);
    // The cases divide the work: 20 checks the displayed name, 30 the place and the last member's
    // moves, 35 a party in full, and 1 only that its lead has four moves. In the last case the
    // moves come from the level-up list, so the number is tested and not the choice.
    const TrainerCase trainers[] = {
        {.id = 20, .shownName = "Leader Falkner", .party = {{16, 9}, {17, 13}}},
        {.id = 30,
         .location = "Goldenrod City",
         .party = {{35, 17}, {241, 19}},
         .lastMoves = {205, 213, 23, 208},
         .note = "Rollout, Attract, Stomp, Milk Drink"},
        {.id = 35, .party = {{130, 38}, {148, 38}, {148, 38}, {230, 41}}},
        {.id = 1,
         .shownName = "Rival Silver",
         .leadMoveCount = 4,
         .note = "level-up moves fill a party without a moveset"},
    };
    expectTrainers(store, v, trainers);
  }

  EXPECT_TRUE(store.hasTrainers(GameVersion::platinum));
  // The last member of 267 is the one whose moves are checked, which makes the order of the party
  // matter twice: in the party comparison and in picking back().
  const TrainerCase platinum[] = {
      {.id = 267,
       .shownName = "Champion Cynthia",
       .party = {{442, 58}, {407, 58}, {468, 60}, {448, 60}, {350, 58}, {445, 62}},
       .lastMoves = {407, 89, 53, 416},
       .note = "Garchomp"},
      {.id = 246, .party = {{74, 12}, {95, 12}, {408, 14}}},
  };
  expectTrainers(store, GameVersion::platinum, platinum);
  // Only the presence of trainers is asked here. Their parties are compared in the next test,
  // where Diamond and Pearl share a table.
  EXPECT_TRUE(store.hasTrainers(GameVersion::diamond));

  // The first query uses a LEFT JOIN so that a trainer without members still forms a group, with n
  // = 0, and is caught by n < 1; an inner join would drop it and pass. The second leaves out
  // trainers with no place and rejects a place name that the trainer's own version doesn't have.
  const std::vector<EncyclopediaFact> facts = {
      {"every Generation IV party has one to six members",
       "SELECT count(*) FROM (SELECT t.version, t.id, count(m.slot) AS n FROM gen4_trainer t LEFT JOIN "
       "gen4_trainer_member m "
       "ON m.version = t.version AND m.trainer_id = t.id GROUP BY t.version, t.id) WHERE n < 1 OR n > 6",
       "0"},
      {"every placed Generation IV trainer names a place of its version",
       "SELECT count(*) FROM gen4_trainer t WHERE t.location IS NOT NULL AND NOT EXISTS "
       "(SELECT 1 FROM gen4_location l WHERE l.version = t.version AND l.name = t.location)",
       "0"},
  };
  expectFacts(facts);
}

// Diamond/Pearl leaders and the Champion by their game numbers, the same in both versions.
TEST_F(EncyclopediaData, DiamondPearlLeadersAndChampionAnswerThroughTheStore)
{
  const quarn::DozoduzSQLiteStore store(*quarn::test::generatedGameDataPath());
  for (const GameVersion v : {GameVersion::diamond, GameVersion::pearl}) {
    // The numbers repeat some of those used for Platinum, on purpose: 246 has the same party
    // there, while 267 differs in levels and in one species. A store that mixed up the versions
    // would fail one of the two tests.
    const TrainerCase trainers[] = {
        {.id = 246,
         .shownName = "Leader Roark",
         .location = "Oreburgh City",
         .party = {{74, 12}, {95, 12}, {408, 14}},
         .leadMoves = {446, 88},
         .note = "Stealth Rock, Rock Throw"},
        {.id = 267,
         .party = {{442, 61}, {407, 60}, {423, 60}, {448, 63}, {350, 63}, {445, 66}},
         .lastMoves = {407, 89, 280, 416},
         .note = "Garchomp"},
        {.id = 320, .party = {{26, 46}, {424, 47}, {224, 47}, {405, 49}}},
    };
    expectTrainers(store, v, trainers);
  }
  // Asks for the same number in the third Sinnoh version. The table above expects a lead at level
  // 61 for Diamond and Pearl, and 58 here shows that the lookup honours the version and not just
  // the ID.
  const auto platinumCynthia = store.trainer(267, GameVersion::platinum);
  ASSERT_TRUE(platinumCynthia.has_value());
  EXPECT_EQ(platinumCynthia->members.front().level, 58)
      << "Platinum keeps its own party under the same number";
}

// One gym leader's whole team per generation through the store, as the disassemblies give it: Red's Brock
// (level-up moves plus Bide from the gym leaders' special-move table), Crystal's Falkner and Jasmine,
// FireRed's Brock and Platinum's Gardenia and Fantina (each at the ord of their badge bit); and prices of
// Generations I-IV as the games' own price tables give them.
TEST_F(EncyclopediaData, GymTeamsAndPricesMatchTheDisassemblies)
{
  const quarn::DozoduzSQLiteStore store(*quarn::test::generatedGameDataPath());
  // Crystal's row 5 shows how exact the comparison is: two members with the same species, level
  // and moves are both listed, since the team is compared as a sequence and a merged duplicate
  // would shorten it.
  const std::vector<GymCase> cases = {
      {GameVersion::red, 1, "Brock", {{74, 12, {33, 111}}, {95, 14, {33, 103, 117}}}},
      {GameVersion::yellow, 2, "Misty", {{120, 18, {33, 55}}, {121, 21, {33, 55, 106, 61}}}},
      {GameVersion::crystal, 1, "Falkner", {{16, 7, {33, 189}}, {17, 9, {33, 189, 16}}}},
      {GameVersion::crystal,
       5,
       "Jasmine",
       {{81, 30, {85, 48, 49, 86}}, {81, 30, {85, 48, 49, 86}}, {208, 35, {103, 241, 88, 231}}}},
      {GameVersion::fireRed, 1, "Brock", {{74, 12, {33, 111}}, {95, 14, {33, 20, 317}}}},
      {GameVersion::platinum,
       2,
       "Gardenia",
       {{387, 20, {447, 75, 241, 115}}, {421, 20, {447, 73, 345, 219}}, {407, 22, {447, 345, 40, 78}}}},
      {GameVersion::platinum,
       5,
       "Fantina",
       {{355, 24, {261, 228, 425, 248}}, {93, 24, {421, 389, 95, 109}}, {429, 26, {247, 60, 345, 109}}}},
  };
  expectGymTeams(store, cases);

  // Checks the second half of a sixteen-gym roster through the store. The names are collected in
  // the order in which the store returns them, so this also requires the roster to be sorted by
  // ord.
  const auto heartGold = store.gymRoster(GameVersion::heartGold);
  std::vector<std::string> kanto;
  for (const auto& t : heartGold) {
    // Both conditions are needed. Ord 9 and up leaves out the eight Johto gyms, and the bracket
    // leaves out whatever is numbered after the sixteenth gym, since ord has no upper limit here.
    if (t.bracket == "gym" && t.ord >= 9) {
      kanto.push_back(t.leader);
    }
  }
  EXPECT_EQ(kanto, (std::vector<std::string>{"Brock", "Misty", "Lt. Surge", "Erika", "Janine", "Sabrina",
                                             "Blaine", "Blue"}));

  // One query per generation, because each has its own item table and numbering: Potion is 20, 18,
  // 13 and 17 in turn. The Generation III table also names its columns id and price where the
  // others have item_id and buy_price. Key items are stored with price 0, as the Itemfinder shows,
  // and not left out.
  const std::vector<std::pair<std::string, std::string>> prices = {
      {"SELECT name || ':' || buy_price FROM gen1_item WHERE item_id IN (20, 29, 40, 68, 71, 201) ORDER BY "
       "item_id",
       "Potion:300,Escape Rope:550,Rare Candy:4800,X Special:350,Itemfinder:0,TM01:3000"},
      {"SELECT name || ':' || buy_price FROM gen2_item WHERE item_id IN (2, 18, 32, 55, 191) ORDER BY "
       "item_id",
       "Ultra Ball:1200,Potion:300,Rare Candy:4800,Itemfinder:0,TM01:3000"},
      {"SELECT name || ':' || price FROM item WHERE id IN (13, 68, 85) ORDER BY id",
       "Potion:300,Rare Candy:4800,Escape Rope:550"},
      {"SELECT name || ':' || buy_price FROM gen4_item WHERE item_id IN (2, 17, 50, 78) ORDER BY item_id",
       "Ultra Ball:1200,Potion:300,Rare Candy:4800,Escape Rope:550"},
  };
  for (const auto& [sql, expected] : prices) {
    // The statement serves as the failure message, since these pairs carry no description. The
    // expected text must follow the ORDER BY of its query, that is by ascending item number and
    // not by the order of the IN list.
    EXPECT_EQ(joinedRows(column(sql)), expected) << sql;
  }
}

// Black's and White's teams are the records of the trainer table the two share (held by the Black
// decompilation), moves in the order the cartridge stores them: White's Lenora has the moves two public sources
// give, in the record's order. Black 2's and White 2's teams are the Black 2 decompilation's records (normal mode),
// which the two versions share: Elesa, Drayden and Skyla with their moves in the record's order.
// Every version keeps 8 gyms and 13 roster rows, stores trainers, and sells the Potion at its own price of
// 300 (the data set holds the later 200).
TEST_F(EncyclopediaData, GenerationFiveGymTeamsMatchTheirSources)
{
  const quarn::DozoduzSQLiteStore store(*quarn::test::generatedGameDataPath());
  // Skyla appears for Black and for Black 2, both at ord 6 but with another middle member and
  // other levels, so the two pairs of versions cannot be served from one roster. The order of the
  // moves is part of the comparison.
  const std::vector<GymCase> cases = {
      {GameVersion::white, 2, "Lenora", {{507, 18, {36, 44, 514, 43}}, {505, 20, {43, 242, 514, 95}}}},
      {GameVersion::black,
       6,
       "Skyla",
       {{528, 33, {531, 133, 512, 372}}, {521, 33, {98, 403, 43, 13}}, {581, 35, {392, 332, 403, 61}}}},
      {GameVersion::black2,
       4,
       "Elesa",
       {{587, 28, {521, 98, 228}}, {180, 28, {521, 36, 86}}, {523, 30, {521, 488, 98, 228}}}},
      {GameVersion::white2,
       7,
       "Drayden",
       {{621, 46, {525, 279, 163, 242}}, {330, 46, {525, 242, 414, 157}}, {612, 48, {525, 163, 372, 349}}}},
      {GameVersion::black2,
       6,
       "Skyla",
       {{528, 37, {512, 531, 372, 213}}, {227, 37, {314, 211, 31, 97}}, {581, 39, {403, 61, 355, 297}}}},
  };
  expectGymTeams(store, cases);

  // Runs the size checks on all four versions, though only some of their leaders are compared
  // above. A roster that lost or gained a row is noticed even when the row belongs to a leader
  // without a case.
  for (const GameVersion v :
       {GameVersion::black, GameVersion::white, GameVersion::black2, GameVersion::white2}) {
    const auto roster = store.gymRoster(v);
    // Eight gyms and five further rows. The count of the gym bracket that follows keeps the sum
    // from coming out right with the wrong split.
    EXPECT_EQ(roster.size(), 13U);
    EXPECT_EQ(std::count_if(roster.begin(), roster.end(), [](const auto& t) { return t.bracket == "gym"; }),
              8);
    EXPECT_TRUE(store.hasTrainers(v));
    EXPECT_FALSE(store.trainers(v).empty());
  }
  // Kept in a local so that the iterator found next stays valid for the checks after it.
  const auto white2 = store.trainers(GameVersion::white2);
  // Searches by name and place together, because the point is that the leader's battle is stored
  // at her city; a record with that name but another place, or none, doesn't count as found.
  const auto elesa = std::find_if(white2.begin(), white2.end(), [](const auto& t) {
    return t.name == "Elesa" && t.locationName == std::optional<std::string>("Nimbasa City");
  });
  ASSERT_NE(elesa, white2.end());
  // Three members, as many as her gym team has in the Black 2 case above. Here the party comes
  // from the trainer list and not from the gym roster, so the two sources are seen to agree in
  // size.
  EXPECT_EQ(elesa->members.size(), 3U);
  // Reads the price straight from the item table. The value guards against a later game's price
  // reaching this generation.
  EXPECT_EQ(joinedRows(column("SELECT name || ':' || buy_price FROM gen5_item WHERE item_id = 17")),
            "Potion:300");
}

// A trainer's place as the browser and the location detail read it: the location ID (Generation III) or the
// place name (the others), and that place's trainer list.
struct TrainerPlaceCase {
  GameVersion version;
  std::int64_t id;
  // The name must match a place of that version exactly, because the test first finds the place by
  // this name. That makes a misspelt case fail as "no such place" and not as a misplaced trainer.
  const char* place;
  const char* note; // the trainer, and how its map battles it
};

// Trainers whose maps battle them by a trainer object, a script's battle command or the rematch table, each at
// the place of that map (before, every one of these had no place and no place's trainer list held it).
TEST_F(EncyclopediaData, TrainersBattledOnAMapAreMetAtThatMapsPlace)
{
  // Tests the link in both directions for each case: from the trainer to its place, and from the
  // place to the list of trainers met there. Either could be right while the other is broken,
  // because they are separate queries.
  const quarn::DozoduzSQLiteStore store(*quarn::test::generatedGameDataPath());
  // Picks trainers that reach a place by different routes, and includes rematches beside first
  // battles: 37 and 40 are two stages of one trainer, and both must stand on Route 118. The two
  // hideout rows check that Ruby and Sapphire use the same place name for different teams.
  const TrainerPlaceCase cases[] = {
      {GameVersion::gold, 2004, "Radio Tower", "Scientist Marc, an object of the Radio Tower's floors"},
      {GameVersion::crystal, 3116, "Team Rocket HQ", "a Rocket Grunt in the base under Mahogany Town"},
      {GameVersion::crystal, 4011, "Lighthouse", "Sailor Huey's rematch, a loadtrainer of the Lighthouse"},
      {GameVersion::crystal, 2311, "S.S. Aqua", "Schoolboy Nate in the Fast Ship's cabins"},
      {GameVersion::ruby, 567, "Hideout", "Ruby's Team Magma grunt in the Lilycove hideout"},
      {GameVersion::sapphire, 2, "Hideout", "Sapphire's Team Aqua grunt in the same hideout"},
      {GameVersion::emerald, 37, "Route 118", "Aroma Lady Rose, a trainer object"},
      {GameVersion::emerald, 40, "Route 118", "Rose's second stage, from the rematch table"},
      {GameVersion::emerald, 1, "Mt. Chimney", "Hiker Sawyer"},
      {GameVersion::fireRed, 410, "Pokémon League", "Lorelei, in the League's own section"},
      {GameVersion::diamond, 1, "Route 202", "Youngster Tristan, a compiled trainer object"},
      {GameVersion::pearl, 765, "Route 202", "Tristan's first VS Seeker rematch"},
      {GameVersion::diamond, 368, "Jubilife TV", "Roxy & Oli, a battle command of the TV station's script"},
      {GameVersion::diamond, 404, "Spear Pillar", "Cyrus, battled at Spear Pillar in Diamond and Pearl"},
      {GameVersion::heartGold, 279, "Route 30", "Youngster Joey's phone rematch"},
      {GameVersion::soulSilver, 12, "Slowpoke Well", "a Rocket Grunt, battled by the well's script"},
      {GameVersion::heartGold, 260, "Mt. Silver Cave", "Red, on the summit of Mt. Silver Cave"},
  };
  for (const TrainerPlaceCase& c : cases) {
    const std::string label = std::string(quarn::rawValue(c.version)) + " " + std::to_string(c.id) + ": " + c.note;
    const auto places = store.locations(c.version);
    // Turns the readable name into the version's place number, which trainersAtLocation needs
    // below in every generation, even where the trainer itself stores just a name.
    const auto place = std::find_if(places.begin(), places.end(), [&](const auto& p) { return p.name == c.place; });
    // An ASSERT in the test body ends the whole test, so cases after a missing place are not
    // reached. It has to come before place is dereferenced.
    ASSERT_NE(place, places.end()) << label;
    const auto trainer = store.trainer(c.id, c.version);
    ASSERT_TRUE(trainer.has_value()) << label;
    // Generation III trainers refer to their place by number and the others by name. Checking the
    // wrong field would compare against an empty optional, so the branch must be extended with
    // care if another generation stores numbers.
    if (quarn::generation(c.version) == 3) {
      EXPECT_EQ(trainer->locationID, std::optional<std::int64_t>(place->locationID)) << label;
    } else {
      EXPECT_EQ(trainer->locationName, std::optional<std::string>(c.place)) << label;
    }
    // The reverse lookup. It takes the number in all cases, so for versions that store names the
    // store has to match the name behind the number to the trainer's text.
    const auto here = store.trainersAtLocation(c.version, place->locationID);
    EXPECT_TRUE(std::any_of(here.begin(), here.end(), [&](const auto& t) { return t.id == c.id; })) << label;
  }
}

// Every trainer a map of Generations II-IV battles (facts/trainer_places.csv) has a place, unless all its maps
// lack one: the S.S. Tidal, and HeartGold/SoulSilver's League rooms, whose section their place table has not.
TEST_F(EncyclopediaData, EveryTrainerAMapBattlesHasAPlace)
{
  // The list of battles comes from a fact file and not from the database, which keeps the test
  // from confirming the database by its own content.
  const auto table = quarn::test::FactTable::read("trainer_places");
  // A file that can't be read must stop the test here; otherwise the table would be empty and the
  // loops below would have nothing to check.
  ASSERT_TRUE(table.error.empty()) << table.error;
  std::map<std::string, std::set<std::int64_t>> battled; // version -> trainers a map with a place battles
  for (const auto& row : table.rows) {
    const std::string& map = row.at("map");
    // One row can name several versions in a single cell, so a battle shared by Ruby, Sapphire and
    // Emerald is entered under each of them.
    for (const auto& version : quarn::test::FactTable::versionsOf(row.at("versions"))) {
      // The exemption applies to the row, not to the trainer. If a trainer is battled on one of
      // these maps and also on another one, the other row still puts it into the set and it must
      // have a place. The League rule depends on the version, because the same prefix is not
      // exempt elsewhere.
      const bool placeless = map.starts_with("SSTidal") ||
                             ((version == "heartGold" || version == "soulSilver") && map.starts_with("MAP_POKEMON_LEAGUE_"));
      if (!placeless) {
        // A set, so a trainer named by several rows or maps is counted once. std::stoll throws on
        // text that doesn't start with a number, which ends the test with an error and doesn't
        // silently skip the row.
        battled[version].insert(std::stoll(row.at("trainer")));
      }
    }
  }
  // Three versions of Generation II and five each of Generations III and IV make 13. A misspelt or
  // missing version in the fact file changes the count and is caught before the per-version loop.
  ASSERT_EQ(battled.size(), 13U) << "Gold to SoulSilver, Generation V left out";
  const quarn::DozoduzSQLiteStore store(*quarn::test::generatedGameDataPath());
  for (const auto& [raw, ids] : battled) {
    // Converts the file's spelling back to the enum. An unknown name gives an empty optional, and
    // the ASSERT prevents it from being used as a version.
    const auto version = quarn::gameVersionFromRawValue(raw);
    ASSERT_TRUE(version.has_value()) << raw;
    // Counts how many of the listed trainers the store actually returned. Without it, a version
    // whose trainers were missing would leave the list of unplaced ones empty and look correct.
    std::size_t held = 0;
    std::vector<std::int64_t> unplaced;
    for (const auto& t : store.trainers(*version)) {
      // Trainers that no map is listed as battling are passed over, with or without a place. The
      // reverse case, a listed trainer the store doesn't have, is not named one by one but lowers
      // the count checked below.
      if (!ids.contains(t.id)) {
        continue;
      }
      ++held;
      // Either field is enough, since the generations differ in which one they fill. This asks
      // only that there is a place; whether it is the right one is the business of the cases in
      // the previous test.
      if (!t.locationID && !t.locationName) {
        unplaced.push_back(t.id);
      }
    }
    EXPECT_GE(held, 400U) << raw;
    // Reports the number and the first ID instead of one failure per trainer, which could run into
    // hundreds of lines. The branch also keeps front() from being called on an empty list.
    if (!unplaced.empty()) {
      ADD_FAILURE() << raw << ": " << unplaced.size() << " trainers without a place, the first " << unplaced.front();
    }
  }
}

// The later HeartGold/SoulSilver trainers: the League, the Kanto leaders and Red, by their game numbers.
TEST_F(EncyclopediaData, HgssLeagueKantoAndRedTrainersAnswerThroughTheStore)
{
  const quarn::DozoduzSQLiteStore store(*quarn::test::generatedGameDataPath());
  for (const GameVersion v : {GameVersion::heartGold, GameVersion::soulSilver}) {
    // Some of these numbers mean someone else in other Generation IV versions: 246 leads with
    // species 197 here but with species 74 in the Sinnoh versions. Copying cases between the
    // tables by number would therefore be wrong.
    const TrainerCase trainers[] = {
        {.id = 260,
         .location = "Mt. Silver Cave",
         .party = {{25, 88}, {131, 80}, {143, 82}, {3, 84}, {6, 84}, {9, 84}},
         .leadMoves = {344, 231, 98, 85},
         .note = "Volt Tackle, Iron Tail, Quick Attack, Thunderbolt"},
        {.id = 244,
         .shownName = "Champion Lance",
         .location = "Indigo Plateau",
         .party = {{130, 46}, {149, 49}, {149, 49}, {142, 48}, {6, 48}, {149, 50}}},
        {.id = 246, .party = {{197, 42}, {45, 42}, {94, 45}, {198, 44}, {229, 47}}},
        {.id = 418,
         .location = "Indigo Plateau",
         .party = {{237, 42}, {106, 42}, {107, 42}, {95, 43}, {68, 46}}},
        {.id = 253,
         .location = "Pewter City",
         .party = {{75, 51}, {111, 51}, {139, 53}, {95, 54}, {141, 52}}},
        {.id = 727,
         .party = {{103, 67}, {68, 69}, {464, 70}, {59, 68}, {248, 70}, {18, 72}},
         .leadMoves = {437, 94, 153, 433},
         .note = "Leaf Storm, Psychic, Explosion, Trick Room"},
        {.id = 737, .party = {{160, 60}, {169, 58}, {94, 56}}},
    };
    expectTrainers(store, v, trainers);
    // The edge of the numbering: 737 has just been found with a party, and 738 must give an empty
    // optional and not a neighbour or a blank trainer.
    EXPECT_FALSE(store.trainer(738, v).has_value());
  }
}

// The Platinum gym leaders, Elite Four, rival and Team Galactic, by their game numbers and with Platinum's
// own parties (Fantina third, the Elite Four below Diamond and Pearl's levels).
TEST_F(EncyclopediaData, PlatinumLeadersLeagueAndRivalAnswerThroughTheStore)
{
  const quarn::DozoduzSQLiteStore store(*quarn::test::generatedGameDataPath());
  const GameVersion pt = GameVersion::platinum;
  EXPECT_GE(store.trainers(pt).size(), 37U);
  // Written out as pairs because the numbers follow no order that could be computed: 246 and 250
  // lie apart from the run 315 to 320, and inside that run the towns are not in sequence either.
  const std::vector<std::pair<std::int64_t, const char*>> leaders = {
      {246, "Oreburgh City"}, {315, "Eterna City"},   {318, "Hearthome City"}, {317, "Veilstone City"},
      {316, "Pastoria City"}, {250, "Canalave City"}, {319, "Snowpoint City"}, {320, "Sunyshore City"}};
  for (const auto& [id, town] : leaders) {
    const auto leader = store.trainer(id, pt);
    // Ends the test at the first leader that is missing, so the trainer table further down is not
    // checked in that case. The ID is printed because the town would not show which record was
    // asked for.
    ASSERT_TRUE(leader.has_value()) << id;
    EXPECT_EQ(leader->locationName, std::optional<std::string>(town)) << id;
  }

  // Where the name isn't tested, the note carries it, as for 318 and 250, so a failure still says
  // whose party is wrong. The last case gives a count of two moves for a level 5 lead, fewer than
  // the usual four, which shows that the fill stops at the member's level.
  const TrainerCase trainers[] = {
      {.id = 320,
       .shownName = "Leader Volkner",
       .party = {{135, 46}, {26, 46}, {405, 48}, {466, 50}},
       .lastMoves = {9, 7, 98, 416},
       .note = "Electivire: Thunder Punch, Fire Punch, Quick Attack, Giga Impact"},
      {.id = 318, .party = {{355, 24}, {93, 24}, {429, 26}}, .note = "Fantina"},
      {.id = 250, .party = {{82, 37}, {208, 38}, {411, 41}}, .note = "Byron"},
      {.id = 261,
       .shownName = "Elite Four Aaron",
       .location = "Pokémon League",
       .party = {{469, 49}, {212, 49}, {416, 50}, {214, 51}, {452, 53}},
       .lastMoves = {404, 440, 423, 332},
       .note = "Drapion: X-Scissor, Cross Poison, Ice Fang, Aerial Ace"},
      {.id = 264, .party = {{122, 53}, {196, 55}, {437, 54}, {65, 56}, {475, 59}}},
      {.id = 479,
       .shownName = "Rival Barry",
       .party = {{398, 48}, {419, 47}, {214, 48}, {78, 47}, {143, 49}, {389, 51}}},
      {.id = 850, .party = {{387, 5}}, .leadMoveCount = 2, .note = "Turtwig's level-up moves up to level 5"},
  };
  expectTrainers(store, pt, trainers);
  // The same number stands at Spear Pillar in Diamond and in the Distortion World here, so this is
  // the counterpart of the case in TrainersBattledOnAMapAreMetAtThatMapsPlace. It is looked up by
  // hand because only the last member is of interest, not the full party.
  const auto cyrus = store.trainer(404, pt);
  ASSERT_TRUE(cyrus.has_value());
  EXPECT_EQ(cyrus->locationName, std::optional<std::string>("Distortion World"));
  // Compares a single pair of species and level. The helper returns a temporary, which lives until
  // the end of this statement, so its last element must not be kept by reference beyond it.
  EXPECT_EQ(party(*cyrus).back(), (std::pair<std::int64_t, std::int64_t>{461, 48})) << "Weavile";
}

// Move tutors and Generation V machine places, as the store reads them.
TEST_F(EncyclopediaData, TutorsAndGen5MachinePlacesAnswerThroughTheStore)
{
  const quarn::DozoduzSQLiteStore store(*quarn::test::generatedGameDataPath());

  const auto emerald = store.tutorInfo(GameVersion::emerald);
  // The same totals appear in the SQL fact at the end of this test. Checking them here as well
  // shows that the store drops or merges no row, for instance two tutors of one move.
  EXPECT_EQ(emerald.size(), 30u);
  // Needed before at(5) below, which throws if the key is absent; this way the failure names the
  // move.
  ASSERT_TRUE(emerald.count(5) == 1) << "Mega Punch";
  // One tutor is compared as a complete object so that all its fields are covered, including the
  // directions, which TutorCase has no field for. The values are positional: move, place name,
  // place number, cost, whether it repeats, and where to find the tutor.
  const quarn::TutorInfo megaPunch{
      5, "Battle Frontier", 58, "24 BP", true, "Left tutor in the house by the Battle Tower"};
  EXPECT_EQ(emerald.at(5), megaPunch);
  // Costs are free text and not numbers, since they come in different currencies: coins, a doll,
  // and battle points or shards elsewhere. The thousands separator in "4,000 Coins" is therefore
  // part of the comparison.
  const TutorCase tutors[] = {
      {.version = GameVersion::emerald,
       .moveID = 207,
       .move = "Swagger",
       .location = "Slateport City",
       .locationID = 8,
       .repeatable = false},
      {.version = GameVersion::crystal,
       .moveID = 53,
       .move = "Flamethrower",
       .location = "Goldenrod City",
       .cost = "4,000 Coins",
       .repeatable = true},
      {.version = GameVersion::fireRed, .moveID = 102, .move = "Mimic", .cost = "1 Poké Doll"},
  };
  expectTutors(store, tutors);

  const auto crystal = store.tutorInfo(GameVersion::crystal);
  // Exactly three, and all three are named: 53 in the table above, 85 and 58 in the next line. A
  // wrong fourth tutor would fail here.
  ASSERT_EQ(crystal.size(), 3u);
  EXPECT_TRUE(crystal.count(85) == 1 && crystal.count(58) == 1) << "Thunderbolt and Ice Beam";

  const auto fireRed = store.tutorInfo(GameVersion::fireRed);
  EXPECT_EQ(fireRed.size(), 18u);
  // The maps are compared whole, so the paired versions must agree in places, costs and flags and
  // not just in the moves taught.
  EXPECT_EQ(store.tutorInfo(GameVersion::leafGreen), fireRed);
  // A version without tutors must answer with an empty map. Ruby and Gold are the interesting
  // ones, because other versions of their own generations do have tutors.
  EXPECT_TRUE(store.tutorInfo(GameVersion::ruby).empty());
  EXPECT_TRUE(store.tutorInfo(GameVersion::gold).empty());

  const quarn::MachineLocation drayden{"Opelucid City", "Reward for defeating the Gym Leader Drayden"};
  // This call passes "TM" and the following ones "tm", although the table stores lower case, so
  // the lookup has to ignore case. Comparing with the plain value also fails if nothing was found.
  EXPECT_EQ(store.gen5MachineLocation(GameVersion::black, "TM", 82), drayden);
  // The same machine number as in the line above but in the paired version, with another leader in
  // the text. It shows that the place is looked up per version and not per generation.
  EXPECT_EQ(store.gen5MachineLocation(GameVersion::white, "tm", 82)->note,
            "Reward for defeating the Gym Leader Iris");
  EXPECT_EQ(store.gen5MachineLocation(GameVersion::black2, "tm", 55)->location, "Humilau City");
  EXPECT_EQ(store.gen5MachineLocation(GameVersion::white2, "tm", 83)->location, "Aspertia City");
  // No row is expected for this machine, so the store must answer with an empty optional. The
  // place it has in another version must not be offered instead.
  EXPECT_FALSE(store.gen5MachineLocation(GameVersion::black2, "tm", 79).has_value())
      << "Brycen is no Gym Leader there";
  // A version outside Generation V gets no answer even for a number that White 2 does have, so the
  // query must not fall back to another version.
  EXPECT_FALSE(store.gen5MachineLocation(GameVersion::emerald, "tm", 83).has_value());

  // The totals list only versions that have rows, since GROUP BY yields no group for the others:
  // Ruby and Gold are simply absent from the text. Adding tutors to a version changes this string
  // as well as the size checks above.
  const std::vector<EncyclopediaFact> facts = {
      {"tutor rows per version",
       "SELECT group_concat(x) FROM (SELECT version || ':' || count(*) AS x FROM tutor_info "
       "GROUP BY version ORDER BY version)",
       "black:3,black2:3,crystal:3,emerald:30,fireRed:18,heartGold:56,leafGreen:18,platinum:42,soulSilver:56,"
       "white:3,white2:3"},
      {"every tutor row names its place, cost and a 0/1 repeat flag",
       "SELECT count(*) FROM tutor_info WHERE location_id IS NULL "
       "OR location_name IS NULL OR cost IS NULL OR repeatable NOT IN (0, 1)",
       "0"},
      {"machine places per Generation V version",
       "SELECT group_concat(x) FROM (SELECT version || ':' || count(*) AS x "
       "FROM gen5_machine_location GROUP BY version ORDER BY version)",
       "black:10,black2:8,white:10,white2:8"},
      {"every machine place names a Generation V machine",
       "SELECT count(*) FROM gen5_machine_location l WHERE kind NOT IN "
       "('tm', 'hm') OR NOT EXISTS (SELECT 1 FROM gen5_machine m WHERE m.kind = l.kind AND m.number = "
       "l.number)",
       "0"},
  };
  expectFacts(facts);
}

// A species of each version that is wild there, evolves by level from `baseKey`, and has egg moves
// through `baseKey`.
// Item finds of Generations I and II and the places of Generation II trainer parties, taken from the maps'
// object lists and scripts.
TEST_F(EncyclopediaData, Gen1And2ItemFindsAndTrainerPlaces)
{
  const EncyclopediaFact facts[] = {
      {"Route 34's hidden items in Gold",
       "SELECT group_concat(x) FROM (SELECT i.name || ':' || f.hidden AS x FROM gen2_item_find f JOIN "
       "gen2_item i "
       "ON i.item_id = f.item_id WHERE f.version = 'gold' AND f.location = 'Route 34' ORDER BY 1)",
       "Rare Candy:1,Super Potion:1"},
      {"Route 35's item ball holds TM04 in every Generation II version",
       "SELECT group_concat(x) FROM (SELECT f.version || ':' || i.name AS x FROM gen2_item_find f JOIN "
       "gen2_item i "
       "ON i.item_id = f.item_id WHERE f.location = 'Route 35' AND f.hidden = 0 ORDER BY 1)",
       "crystal:TM04,gold:TM04,silver:TM04"},
      {"Route 2's item balls in Yellow",
       "SELECT group_concat(x) FROM (SELECT i.name AS x FROM gen1_item_find f JOIN gen1_item i ON i.item_id "
       "= f.item_id "
       "WHERE f.version = 'yellow' AND f.location = 'Route 2' AND f.hidden = 0 ORDER BY 1)",
       "HP Up,Moon Stone"},
      {"Silph Co.'s item balls on 4F and 7F in Red",
       "SELECT group_concat(x) FROM (SELECT f.location_name || ':' || i.name AS x FROM item_find f JOIN "
       "gen1_item i "
       "ON i.item_id = f.item_id WHERE f.version = 'red' AND f.location_name IN ('Silph Co. 4F', 'Silph Co. "
       "7F') ORDER BY 1)",
       "Silph Co. 4F:Escape Rope,Silph Co. 4F:Full Heal,Silph Co. 4F:Max Revive,Silph Co. 7F:Calcium,Silph "
       "Co. 7F:TM03"},
      {"the Power Plant's item balls in Blue",
       "SELECT group_concat(x) FROM (SELECT i.name AS x FROM gen1_item_find f JOIN gen1_item i ON i.item_id "
       "= f.item_id "
       "WHERE f.version = 'blue' AND f.location = 'Power Plant' AND f.hidden = 0 ORDER BY 1)",
       "Carbos,HP Up,Rare Candy,TM25,TM33"},
      {"Route 36's trainers in Gold",
       "SELECT group_concat(x) FROM (SELECT DISTINCT class || ' ' || name AS x FROM gen2_trainer "
       "WHERE version = 'gold' AND location = 'Route 36' ORDER BY 1)",
       "Psychic Mark,Schoolboy Alan"},
      {"all five of Camper Todd's parties fight on Route 34 in Crystal",
       "SELECT count(*) FROM gen2_trainer WHERE version = 'crystal' AND class = 'Camper' AND name = 'Todd' "
       "AND location = 'Route 34'",
       "5"},
  };
  expectFacts(facts);
}

// Works through shops, finds and tutors from the first generation to the fifth, first by SQL and
// then through the store. The two halves meet at the end, where an item that the tables mark as
// hidden must also be reported as hidden by the store's own query.
TEST_F(EncyclopediaData, ShopsFindsAndTutorsOfEveryGenerationMatchTheDisassemblies)
{
  // Finds and shop lists are ordered differently on purpose. Finds are sorted by their text, which
  // the expected strings follow, while shop lists sort by m.ord because the order on the shelf is
  // itself part of the fact, as in "Poké Ball,Potion,Antidote,Paralyze Heal".
  const EncyclopediaFact facts[] = {
      {"Viridian Forest in Red: three item balls and two hidden items",
       "SELECT group_concat(x) FROM (SELECT i.name || ':' || f.hidden AS x FROM gen1_item_find f JOIN "
       "gen1_item i "
       "ON i.item_id = f.item_id WHERE f.version = 'red' AND f.location = 'Viridian Forest' ORDER BY 1)",
       "Antidote:0,Antidote:1,Poké Ball:0,Potion:0,Potion:1"},
      {"Route 30 in Crystal: an Antidote ball and a hidden Potion",
       "SELECT group_concat(x) FROM (SELECT i.name || ':' || f.hidden AS x FROM gen2_item_find f JOIN "
       "gen2_item i "
       "ON i.item_id = f.item_id WHERE f.version = 'crystal' AND f.location = 'Route 30' ORDER BY 1)",
       "Antidote:0,Potion:1"},
      {"Route 104's hidden items in Emerald",
       "SELECT group_concat(x) FROM (SELECT i.name AS x FROM item_find f JOIN item i ON i.id = f.item_id "
       "WHERE f.version = 'emerald' AND f.location_name = 'Route 104' AND f.method = 'hidden' ORDER BY 1)",
       "Antidote,Heart Scale,Poké Ball,Potion,Super Potion"},
      {"FireRed and LeafGreen each hold 171 hidden items",
       "SELECT group_concat(n) FROM (SELECT count(*) AS n FROM item_find WHERE method = 'hidden' "
       "AND version IN ('fireRed', 'leafGreen') GROUP BY version)",
       "171,171"},
      {"Platinum's standard stock before the first badge",
       "SELECT group_concat(x) FROM (SELECT i.name AS x FROM gen4_mart_stock m JOIN gen4_item i "
       "ON i.item_id = m.item_id WHERE m.version = 'platinum' AND m.mart_key = 'standard-1' ORDER BY m.ord)",
       "Poké Ball,Potion,Antidote,Paralyze Heal"},
      {"Cherrygrove's second clerk in SoulSilver",
       "SELECT group_concat(x) FROM (SELECT i.name AS x FROM gen4_mart_stock m JOIN gen4_item i "
       "ON i.item_id = m.item_id WHERE m.version = 'soulSilver' AND m.mart_key = 'cherrygrove' ORDER BY "
       "m.ord)",
       "Air Mail,Heal Ball"},
      {"Repel in Pearl: the standard stock from one badge and the Veilstone store",
       "SELECT group_concat(x) FROM (SELECT display_name AS x FROM gen4_mart_stock WHERE version = 'pearl' "
       "AND item_id = 79 ORDER BY 1)",
       "Poké Mart, standard stock (from 1 badge),Veilstone Department Store 1F (balls and field items)"},
      {"Route 203's item balls in Diamond",
       "SELECT group_concat(x) FROM (SELECT i.name || ':' || f.hidden AS x FROM gen4_item_find f JOIN "
       "gen4_item i "
       "ON i.item_id = f.item_id WHERE f.version = 'diamond' AND f.location = 'Route 203' ORDER BY 1)",
       "Poké Ball:0,Repel:0"},
      {"the Draco Plate lies hidden in Eterna City in Diamond and Pearl",
       "SELECT group_concat(x) FROM (SELECT f.version || ':' || f.location || ':' || f.hidden AS x FROM "
       "gen4_item_find f JOIN gen4_item i ON i.item_id = f.item_id WHERE i.name = 'Draco Plate' "
       "AND f.version IN ('diamond', 'pearl') ORDER BY 1)",
       "diamond:Eterna City:1,pearl:Eterna City:1"},
      // pokediamond arm9/src/map_header.c and pokeplatinum include/data/map_headers.h: the mansion's rooms name
      // MAPSEC_POKEMON_MANSION; pokeheartgold src/data/map_headers.h: MAP_BELLCHIME_TOWER names MAPSEC_BELLCHIME_TRAIL.
      {"the Pokémon Mansion's TM87 lies in the Mansion, a Sinnoh place, and Bellchime Trail keeps its mushrooms",
       "SELECT group_concat(x) FROM (SELECT f.version || ':' || i.name || ':' || f.location || ':' || l.map_kind AS x "
       "FROM gen4_item_find f JOIN gen4_item i ON i.item_id = f.item_id JOIN gen4_location l ON l.version = "
       "f.version AND l.name = f.location WHERE f.version IN ('diamond', 'platinum', 'heartGold') AND (i.name = "
       "'TM87' OR f.location = 'Bellchime Trail') GROUP BY x ORDER BY 1)",
       "diamond:TM87:Pokémon Mansion:sinnoh,heartGold:Big Mushroom:Bellchime Trail:johto,heartGold:TM87:"
       "Lighthouse:johto,heartGold:Tiny Mushroom:Bellchime Trail:johto,platinum:TM87:Pokémon Mansion:sinnoh"},
      {"Route 30 in HeartGold: item balls and hidden items (the Nugget lies in Cherrygrove City)",
       "SELECT group_concat(x) FROM (SELECT i.name || ':' || f.hidden AS x FROM gen4_item_find f JOIN "
       "gen4_item i "
       "ON i.item_id = f.item_id WHERE f.version = 'heartGold' AND f.location = 'Route 30' ORDER BY 1)",
       "Antidote:0,Potion:0,Potion:1"},
      {"Floccesy Ranch's item balls in White 2",
       "SELECT group_concat(x) FROM (SELECT i.name || ':' || f.hidden AS x FROM gen5_item_find f JOIN "
       "gen5_item i ON i.item_id = f.item_id WHERE f.version = 'white2' AND f.location = 'Floccesy Ranch' "
       "ORDER BY 1)",
       "Poké Ball:0,Potion:0,X Attack:0"},
      {"Route 20's Paralyze Heal is placed on Unova's Route 20 in Black 2 and White 2",
       "SELECT group_concat(x) FROM (SELECT f.version || ':' || l.name AS x FROM item_find f JOIN "
       "gen5_location l "
       "ON l.version = f.version AND l.location_id = f.location_id JOIN gen5_item i ON i.item_id = f.item_id "
       "WHERE i.name = 'Paralyze Heal' AND f.version IN ('black2', 'white2') ORDER BY 1)",
       "black2:Route 20,white2:Route 20"},
  };
  expectFacts(facts);

  const quarn::DozoduzSQLiteStore store(*quarn::test::generatedGameDataPath());
  // Fields that are left out are not checked: the Headbutt case says nothing about repeating, and
  // the Black case tests just the town. The number beside Frenzy Plant is set because the place
  // name alone doesn't tell which location the tutor belongs to.
  const TutorCase tutors[] = {
      {.version = GameVersion::platinum,
       .moveID = 291,
       .move = "Dive",
       .location = "Route 212",
       .cost = "2 Red, 4 Blue, 2 Yellow Shards",
       .repeatable = true},
      {.version = GameVersion::heartGold,
       .moveID = 29,
       .move = "Headbutt",
       .location = "Ilex Forest",
       .cost = "Free"},
      {.version = GameVersion::black, .moveID = 520, .move = "Grass Pledge", .location = "Driftveil City"},
      {.version = GameVersion::black2,
       .moveID = 338,
       .move = "Frenzy Plant",
       .location = "Pokémon World Tournament",
       .locationID = 352,
       .note = "placed in Driftveil City"},
  };
  expectTutors(store, tutors);
  // The paired version is compared with the one checked in the table, so the cases above also hold
  // for it without being written twice.
  EXPECT_EQ(store.tutorInfo(GameVersion::soulSilver), store.tutorInfo(GameVersion::heartGold));
  EXPECT_EQ(store.tutorInfo(GameVersion::white), store.tutorInfo(GameVersion::black));
  const auto black2 = store.tutorInfo(GameVersion::black2);
  // Together with Frenzy Plant from the table these are the three tutors that the per-version
  // totals give for Black 2, so its whole list is covered.
  EXPECT_TRUE(black2.count(307) == 1 && black2.count(308) == 1) << "Blast Burn and Hydro Cannon";
  EXPECT_EQ(store.tutorInfo(GameVersion::white2), black2);

  // The Generation IV table stores a 0/1 flag, whereas the store answers with the word "hidden".
  // This checks that the translation happens, and it accepts other finds of the same item beside
  // the hidden one.
  const auto hidden = store.itemFinds(GameVersion::platinum, 308); // Insect Plate, hidden in Eterna Forest
  EXPECT_TRUE(std::any_of(hidden.begin(), hidden.end(), [](const auto& f) { return f.method == "hidden"; }))
      << "Platinum's hidden items answer through the store";
}

// A Potion, a Repel and a Poké Ball can be bought or found in every version of Generations I to IV; in
// Generation V only what two sources confirm is stored, so far a Potion and a Poké Ball in Black 2 and
// White 2.
TEST_F(EncyclopediaData, CommonItemsCanBeBoughtOrFoundInEveryVersion)
{
  struct Ids {
    int generation;
    std::int64_t pokeBall, potion, repel;
  };
  // The rows must stay in order of generation without gaps, because the loop below picks them by
  // position: generation 3 reads ids[2], which is {3, 4, 13, 86}. The first number of a row is
  // there for the reader and isn't checked.
  const Ids ids[] = {{1, 4, 20, 30}, {2, 5, 18, 20}, {3, 4, 13, 86}, {4, 4, 17, 79}};
  const quarn::DozoduzSQLiteStore store(*quarn::test::generatedGameDataPath());
  // Generation V is left out because the table above has no row for it: a 5 here would read past
  // the end of ids. Its two versions with finds are handled in a loop of their own.
  const std::pair<GameVersion, int> versions[] = {
      {GameVersion::red, 1},        {GameVersion::blue, 1},      {GameVersion::yellow, 1},
      {GameVersion::gold, 2},       {GameVersion::silver, 2},    {GameVersion::crystal, 2},
      {GameVersion::ruby, 3},       {GameVersion::sapphire, 3},  {GameVersion::emerald, 3},
      {GameVersion::fireRed, 3},    {GameVersion::leafGreen, 3}, {GameVersion::diamond, 4},
      {GameVersion::pearl, 4},      {GameVersion::platinum, 4},  {GameVersion::heartGold, 4},
      {GameVersion::soulSilver, 4},
  };
  for (const auto& [version, generation] : versions) {
    const Ids& id = ids[generation - 1];
    for (const std::int64_t item : {id.pokeBall, id.potion, id.repel}) {
      // Fails only when both lists are empty, that is when the item can neither be bought nor
      // found. Being available in one of the two ways is enough here; the stricter demand for a
      // shop is made in a later test.
      EXPECT_FALSE(store.martsSelling(version, item).empty() && store.itemFinds(version, item).empty())
          << quarn::rawValue(version) << " item " << item;
    }
  }
  for (const GameVersion version : {GameVersion::black2, GameVersion::white2}) {
    for (const std::int64_t item : {std::int64_t{4}, std::int64_t{17}}) { // Poké Ball, Potion
      const auto finds = store.itemFinds(version, item);
      // Exactly one find is expected, and the ASSERT has to come first because front() is
      // undefined on an empty result. A second find added to the data will stop the test here and
      // call for an update.
      ASSERT_EQ(finds.size(), 1u) << quarn::rawValue(version) << " item " << item;
      EXPECT_EQ(finds.front().locationName, "Floccesy Ranch");
      // The method word differs from the "item_ball" that the Generation III queries use, so code
      // that filters finds by method can't rely on one word for all generations.
      EXPECT_EQ(finds.front().method, "ground");
    }
  }
  // Diamond and Pearl have their field finds, so an item without any has none modeled.
  for (const GameVersion version : {GameVersion::diamond, GameVersion::pearl})
    EXPECT_TRUE(store.hasItemFinds(version)) << quarn::rawValue(version);
}

// Shops, finds, places, item texts and competitive sets of Generations I to IV, each checked against the
// source named with it.
// Facts that the re-extraction scripts of Tools/gamedata/extract corrected; each row names its source.
TEST_F(EncyclopediaData, ReExtractedFactsMatchTheDisassemblies)
{
  // Where a zero is part of the fact, the versions are spelled out in a small UNION ALL and each
  // gets its own subquery count. That keeps "blue:0" in the text; grouping the matching rows would
  // drop the version altogether. For New Bark Town the LIKE pattern takes in both tree methods, so
  // 6 and 6 slots make the expected 12.
  const EncyclopediaFact facts[] = {
      // pret/pokered data/items/marts.asm CeladonMart4FClerkText.
      {"Red's Celadon Dept. Store 4F sells the evolution stones",
       "SELECT group_concat(x) FROM (SELECT i.name AS x FROM gen1_mart_stock m JOIN gen1_item i ON i.item_id = "
       "m.item_id WHERE m.version = 'red' AND m.mart_key = 'celadon_4f' ORDER BY m.ord)",
       "Poké Doll,Fire Stone,Thunderstone,Water Stone,Leaf Stone"},
      // pret/pokeyellow data/items/marts.asm ViridianMartClerkText adds a Potion to Red/Blue's list.
      {"only Yellow's Viridian Mart sells Potions",
       "SELECT group_concat(x) FROM (SELECT v.version || ':' || (SELECT count(*) FROM gen1_mart_stock m JOIN "
       "gen1_item i ON i.item_id = m.item_id WHERE m.version = v.version AND m.mart_key = 'viridian' AND "
       "i.name = 'Potion') AS x FROM (SELECT 'blue' AS version UNION ALL SELECT 'yellow') v ORDER BY 1)",
       "blue:0,yellow:1"},
      // pret/pokeyellow data/trainers/parties.asm: Jr. Trainer♀ party 2 is unused; Route 6 holds parties 3 and 25.
      {"Jr. Trainer♀ party 2 is met in Blue, not in Yellow",
       "SELECT group_concat(x) FROM (SELECT v.version || ':' || (SELECT count(*) FROM gen1_trainer t WHERE "
       "t.version = v.version AND t.id = 602) AS x FROM (SELECT 'blue' AS version UNION ALL SELECT 'yellow') v "
       "ORDER BY 1)",
       "blue:1,yellow:0"},
      // pret/pokegold data/wild/treemon_maps.asm (New Bark Town: the city set, common and rare, 6 slots each);
      // pret/pokecrystal gives it TREEMON_SET_NONE.
      {"New Bark Town's trees hold Pokémon in Gold and Silver only",
       "SELECT group_concat(x) FROM (SELECT v.version || ':' || (SELECT count(*) FROM gen2_encounter e JOIN "
       "gen2_location l ON l.version = e.version AND l.location_id = e.location_id WHERE e.version = v.version "
       "AND l.name = 'New Bark Town' AND e.method LIKE 'headbutt%') AS x FROM (SELECT 'gold' AS version UNION "
       "ALL SELECT 'crystal') v ORDER BY 1)",
       "crystal:0,gold:12"},
      // pret/pokegold data/maps/maps.asm: Route 44 fishes in FISHGROUP_REMORAID, Crystal's in FISHGROUP_POND.
      {"Route 44's Super Rod brings up Remoraid in Silver, Poliwag in Crystal",
       "SELECT group_concat(x) FROM (SELECT e.version || ':' || e.species_key AS x FROM gen2_encounter e JOIN "
       "gen2_location l ON l.version = e.version AND l.location_id = e.location_id WHERE l.name = 'Route 44' "
       "AND e.method = 'super_rod' AND e.version IN ('silver', 'crystal') AND e.slot = (SELECT max(slot) FROM "
       "gen2_encounter WHERE version = e.version AND location_id = e.location_id AND method = 'super_rod') "
       "ORDER BY 1)",
       "crystal:60,silver:223"},
      // pret/pokediamond files/fielddata/script/scr_seq_release: the LegendaryBattle commands.
      {"Diamond's Darkrai, Shaymin and Arceus levels",
       "SELECT group_concat(x) FROM (SELECT species_key || '@' || level_min AS x FROM acquisition WHERE "
       "version = 'diamond' AND species_key IN (491, 492, 493) ORDER BY species_key)",
       "491@40,492@30,493@80"},
      // pret/pokeemerald data/maps/Underwater_Route126/map.json (MAPSEC_UNDERWATER_126, section 51) and
      // Underwater_Route125 (MAPSEC_UNDERWATER_125, section 207).
      {"the underwater routes land on their own sections",
       "SELECT group_concat(x) FROM (SELECT m.version || ':' || m.map_num || ':' || l.name AS x FROM "
       "map_location m JOIN location l ON l.version = m.version AND l.location_id = m.location_id WHERE "
       "m.version = 'emerald' AND m.map_group = 0 AND m.map_num IN (51, 56) ORDER BY m.map_num)",
       "emerald:51:Underwater (Route 126),emerald:56:Underwater (Route 125)"},
      // pret/pokefirered src/data/trainer_parties.h sParty_BugCatcherColton2.
      {"Bug Catcher Colton's second party in LeafGreen",
       "SELECT group_concat(x) FROM (SELECT species_key || '@' || level AS x FROM trainer_member WHERE "
       "version = 'leafGreen' AND trainer_id = 729 ORDER BY ord)",
       "11@19,13@19,11@19"},
      // pret/pokeheartgold files/poketool/trainer/trainers.json: 707-711 are one level 5 Rattata each.
      {"HeartGold keeps no placeholder party for the Frontier Brains",
       "SELECT count(*) FROM gen4_trainer WHERE version = 'heartGold' AND id BETWEEN 707 AND 711", "0"},
  };
  expectFacts(facts);
}

// Pairs each fact with the source it was taken from, then makes two checks through the store that
// span many versions: common items on sale at a Poké Mart, and two species of the Great Marsh.
TEST_F(EncyclopediaData, GenerationOneToFourShopsPlacesTextsAndSetsMatchTheirSources)
{
  // Standard stock is stored by the tier that adds it, so a shelf is the sum of the tiers up to
  // its own. Tiers of 4, 6, 3, 4 and 1 items give the running totals "4,10,13,17,18", and the
  // sixth brings the nineteenth item. BETWEEN compares the keys as text, which works while the
  // tier is a single digit.
  const EncyclopediaFact facts[] = {
      // pret/pokeheartgold src/scrcmd_mart.c: nineteen items by tier; 0 badges is tier 1, 1-2 tier 2, 3-4 tier 3,
      // 5-6 tier 4, 7 tier 5.
      {"HeartGold's standard stock at 0, 1, 3, 5 and 7 badges",
       "SELECT group_concat(n) FROM (SELECT (SELECT count(*) FROM gen4_mart_stock WHERE version = 'heartGold' "
       "AND mart_key BETWEEN 'standard-1' AND 'standard-' || t) AS n FROM (SELECT 1 AS t UNION ALL SELECT 2 "
       "UNION ALL SELECT 3 UNION ALL SELECT 4 UNION ALL SELECT 5))",
       "4,10,13,17,18"},
      {"HeartGold's standard stock from the start",
       "SELECT group_concat(x) FROM (SELECT i.name AS x FROM gen4_mart_stock m JOIN gen4_item i ON i.item_id = "
       "m.item_id WHERE m.version = 'heartGold' AND m.mart_key = 'standard-1' ORDER BY m.ord)",
       "Poké Ball,Potion,Antidote,Paralyze Heal"},
      {"what 7 badges add in SoulSilver, and 8",
       "SELECT group_concat(x) FROM (SELECT m.mart_key || ':' || i.name AS x FROM gen4_mart_stock m JOIN gen4_item "
       "i ON i.item_id = m.item_id WHERE m.version = 'soulSilver' AND m.mart_key IN ('standard-5', 'standard-6') "
       "ORDER BY 1)",
       "standard-5:Max Potion,standard-6:Full Restore"},
      // pret/pokeemerald and pret/pokeruby data/maps/LavaridgeTown_Mart/scripts.inc.
      {"Lavaridge Town's Poké Mart in Ruby and Emerald",
       "SELECT group_concat(x) FROM (SELECT m.version || ':' || count(*) AS x FROM mart_stock m WHERE "
       "m.mart_key = 'lavaridge' AND m.version IN ('ruby', 'emerald') GROUP BY m.version ORDER BY 1)",
       "emerald:9,ruby:9"},
      {"Lavaridge Town's Poké Mart items",
       "SELECT group_concat(x) FROM (SELECT i.name AS x FROM mart_stock m JOIN item i ON i.id = m.item_id "
       "WHERE m.version = 'sapphire' AND m.mart_key = 'lavaridge' ORDER BY 1)",
       "Antidote,Awakening,Burn Heal,Great Ball,Paralyze Heal,Revive,Super Potion,Super Repel,X Speed"},
      // pret/pokefirered data/maps/TwoIsland/scripts.inc: four stock lists by VAR_MAP_SCENE_TWO_ISLAND.
      {"Two Island's four shop stages in FireRed",
       "SELECT group_concat(n) FROM (SELECT count(*) AS n FROM mart_stock WHERE version = 'fireRed' AND "
       "mart_key LIKE 'two_island_%' GROUP BY mart_key ORDER BY mart_key)",
       "2,4,6,8"},
      {"the Lava Cookie comes with Two Island's last stage only",
       "SELECT group_concat(x) FROM (SELECT m.mart_key AS x FROM mart_stock m JOIN item i ON i.id = m.item_id "
       "WHERE m.version = 'leafGreen' AND i.name = 'Lava Cookie' ORDER BY 1)",
       "two_island_4"},
      // pret/pokeruby data/maps/SSTidalLowerDeck/map.json (a hidden Leftovers; the ship has no map section).
      {"the S.S. Tidal's hidden Leftovers, by place name",
       "SELECT group_concat(x) FROM (SELECT f.version || ':' || f.location_name || ':' || "
       "coalesce(f.location_id, 'none') AS x FROM item_find f JOIN item i ON i.id = f.item_id WHERE "
       "i.name = 'Leftovers' AND f.method = 'hidden' AND f.location_name LIKE 'S.S. Tidal%' ORDER BY 1)",
       "emerald:S.S. Tidal, lower deck:none,ruby:S.S. Tidal, lower deck:none,sapphire:S.S. Tidal, lower "
       "deck:none"},
      // pret/pokeemerald data/maps/map_groups.json (gMapGroup_SpecialArea 4 is BattleFrontier_OutsideWest) and
      // its map.json (MAPSEC_BATTLE_FRONTIER).
      {"Emerald's Battle Frontier maps land on the Battle Frontier",
       "SELECT group_concat(x) FROM (SELECT l.name AS x FROM map_location m JOIN location l ON l.version = "
       "m.version AND l.location_id = m.location_id WHERE m.version = 'emerald' AND m.map_group = 26 AND "
       "m.map_num IN (4, 55))",
       "Battle Frontier,Battle Frontier"},
      // Gold/Silver/Crystal: a machine names its move (pret/pokecrystal data/moves/tmhm_moves.asm); a Potion
      // takes the nearest later game's text.
      {"Crystal's Potion and TM01 are described",
       "SELECT group_concat(x) FROM (SELECT name || ':' || description AS x FROM gen2_item WHERE item_id IN "
       "(18, 191) ORDER BY item_id)",
       "Potion:Restores the HP of a POKéMON by 20 points.,TM01:Teaches Dynamic Punch."},
      {"every Gold/Silver/Crystal item has a description",
       "SELECT count(*) FROM gen2_item WHERE description IS NULL OR description = ''", "0"},
      // The usage-based sets of @smogon/sets (gen4ou.json Porygon-Z: Lum Berry, Download, Timid; gen2ou.json
      // Snorlax: Leftovers).
      {"Porygon-Z's Platinum set holds its item, ability slot and nature",
       "SELECT i.name || '/' || s.ability_slot || '/' || s.nature FROM gen4_competitive_set s JOIN gen4_item i "
       "ON i.item_id = s.item WHERE s.species_key = 474 AND s.format = 'OU'",
       "Lum Berry/1/10"},
      {"Snorlax's Crystal set holds its item",
       "SELECT i.name FROM gen2_competitive_set s JOIN gen2_item i ON i.item_id = s.item WHERE s.species_key = "
       "143 AND s.format = 'OU'",
       "Leftovers"},
  };
  // The facts come first and don't stop the test when they fail, so the store checks below run
  // either way.
  expectFacts(facts);

  // A Potion, a Repel and a Poké Ball can be bought at a Poké Mart in every version of Generations I to IV.
  struct Ids {
    int generation;
    std::int64_t pokeBall, potion, repel;
  };
  // Indexed by generation minus one, so the order of the rows matters: version pairs marked 4 use
  // ids[3], with Potion 17 and Repel 79. Add a row here before listing versions of a further
  // generation.
  const Ids ids[] = {{1, 4, 20, 30}, {2, 5, 18, 20}, {3, 4, 13, 86}, {4, 4, 17, 79}};
  const quarn::DozoduzSQLiteStore store(*quarn::test::generatedGameDataPath());
  const std::pair<GameVersion, int> versions[] = {
      {GameVersion::red, 1},        {GameVersion::blue, 1},      {GameVersion::yellow, 1},
      {GameVersion::gold, 2},       {GameVersion::silver, 2},    {GameVersion::crystal, 2},
      {GameVersion::ruby, 3},       {GameVersion::sapphire, 3},  {GameVersion::emerald, 3},
      {GameVersion::fireRed, 3},    {GameVersion::leafGreen, 3}, {GameVersion::diamond, 4},
      {GameVersion::pearl, 4},      {GameVersion::platinum, 4},  {GameVersion::heartGold, 4},
      {GameVersion::soulSilver, 4},
  };
  for (const auto& [version, generation] : versions) {
    const Ids& id = ids[generation - 1];
    for (const std::int64_t item : {id.pokeBall, id.potion, id.repel}) {
      // Finds are not considered here, in contrast to CommonItemsCanBeBoughtOrFoundInEveryVersion,
      // where an item lying on a route would be enough.
      const auto marts = store.martsSelling(version, item);
      // Searches the displayed shop name for "Poké Mart", so a department store selling the item
      // doesn't count. The match is by bytes, accent included, which ties it to the spelling in
      // the generated names; one matching shop is sufficient.
      EXPECT_TRUE(std::any_of(marts.begin(), marts.end(),
                              [](const quarn::MartEntry& m) { return m.displayName.find("Poké Mart") != std::string::npos; }))
          << quarn::rawValue(version) << " item " << item;
    }
  }

  // Carnivine (455) and Croagunk (453) live in the Great Marsh of all three Sinnoh games (pret/pokediamond
  // files/arc/encdata_ex, pret/pokeplatinum encounters_great_marsh_lookout.json).
  for (const GameVersion version : {GameVersion::diamond, GameVersion::pearl, GameVersion::platinum}) {
    for (const std::int64_t species : {std::int64_t{455}, std::int64_t{453}}) {
      // Asks by species, version and form, and so returns encounters from all over the region. The
      // place is not tested; the method name is what links the answer to the marsh.
      const auto encounters = store.encounters(version, species, "base");
      // The daily method has to be among the results. A species that had only ordinary grass slots
      // would have encounters and still fail.
      EXPECT_TRUE(std::any_of(encounters.begin(), encounters.end(),
                              [](const auto& e) { return e.method == "great_marsh_daily"; }))
          << quarn::rawValue(version) << " species " << species;
    }
  }
}

// What the parameterized test needs to know about one version: the species to ask for and which
// answers are expected to be empty. The flags are compared in both directions, so a false one
// demands that the query returns nothing.
struct VersionCase {
  GameVersion version;
  // Repeats what the version implies, but the test branches on it: egg moves from 2 up, a move
  // reminder from 3 up, story flags for 3 alone, and the choice of the index and header functions.
  int generation;
  // Choose a species that is wild in the version and has an evolution, because the body requires
  // an evolution line with at least one edge and an acquisition with at least one requirement.
  std::int64_t speciesKey;
  // The species asked for egg moves in place of speciesKey; in the table it is always the number
  // just before it. Asking the evolved species instead would test something the data may not hold.
  std::int64_t baseKey;
  // Used twice: for the list of encounters and for a wild entry among the ways to obtain the
  // species. The two come from separate queries and must say the same.
  bool hasEncounters;
  // About the species and not about the version. Black and White have three tutors, as the totals
  // above show, yet carry false here because species 507 is expected to learn nothing from them.
  bool hasTutor;
};

// Twenty rows, one for each version, matching the "20" that the SQL facts expect for versions with
// acquisitions. The values are positional, so the two booleans are easy to swap: encounters come
// first, the tutor second. A version without a row is not run through the test below at all.
const VersionCase kVersionCases[] = {
    {GameVersion::ruby, 3, 264, 263, true, false},   {GameVersion::sapphire, 3, 264, 263, true, false},
    {GameVersion::emerald, 3, 264, 263, true, true}, {GameVersion::fireRed, 3, 17, 16, true, true},
    {GameVersion::leafGreen, 3, 17, 16, true, true}, {GameVersion::red, 1, 17, 16, true, false},
    {GameVersion::blue, 1, 17, 16, true, false},     {GameVersion::yellow, 1, 17, 16, true, false},
    {GameVersion::gold, 2, 20, 19, true, false},     {GameVersion::silver, 2, 20, 19, true, false},
    {GameVersion::crystal, 2, 20, 19, true, true},   {GameVersion::diamond, 4, 397, 396, true, false},
    {GameVersion::pearl, 4, 397, 396, true, false},  {GameVersion::platinum, 4, 397, 396, true, true},
    {GameVersion::heartGold, 4, 17, 16, true, true}, {GameVersion::soulSilver, 4, 17, 16, true, true},
    {GameVersion::black, 5, 507, 506, true, false},  {GameVersion::white, 5, 507, 506, true, false},
    {GameVersion::black2, 5, 507, 506, true, true},  {GameVersion::white2, 5, 507, 506, true, true},
};

// Opens the store once for the whole suite instead of once per version. The store is static for
// that reason and is handed to the test as a const reference, so the twenty runs read the same
// object.
class EncyclopediaDataStore : public ::testing::TestWithParam<VersionCase> {
protected:
  static void SetUpTestSuite()
  {
    // Without a database store_ simply stays null and nothing fails at this point; the decision to
    // skip is left to SetUp, which runs for each version.
    if (const auto path = quarn::test::generatedGameDataPath()) {
      store_ = std::make_unique<quarn::DozoduzSQLiteStore>(*path);
    }
  }
  // Closes the store when the last version is done instead of leaving it to the destruction of
  // statics at program exit.
  static void TearDownTestSuite() { store_.reset(); }

  void SetUp() override
  {
    // Has to run before the test body, which dereferences store_ without a further check.
    if (!store_) {
      QUARN_SKIP_WITHOUT_GENERATED_DATA(
          "gamedata.sqlite not generated (QUARNKIT_TEST_DATA_DIR unset or file absent)");
    }
  }

  static std::unique_ptr<quarn::DozoduzSQLiteStore> store_;
};

// A static member that isn't inline needs this one definition outside the class; without it the
// program doesn't link. It starts out as null, which SetUp reads as "no database".
std::unique_ptr<quarn::DozoduzSQLiteStore> EncyclopediaDataStore::store_;

// Calls the queries in a chain: an ID returned by one is passed to another, which must find it
// again. Most checks ask whether an answer is empty or not, because exact contents are tested
// above. ASSERT is used where the next lines would dereference or take front() of an empty result;
// other failures let the walk go on.
TEST_P(EncyclopediaDataStore, EveryFilledQueryAnswersForARepresentativeSpecies)
{
  const VersionCase& c = GetParam();
  const quarn::DozoduzSQLiteStore& s = *store_;
  const GameVersion v = c.version;
  const std::int64_t key = c.speciesKey;

  // The version must be listed before anything else is asked of it, since callers can be expected
  // to start from this list.
  const auto versions = s.versions();
  EXPECT_NE(std::find(versions.begin(), versions.end(), v), versions.end());
  const auto list = s.speciesList(v);
  EXPECT_TRUE(
      std::any_of(list.begin(), list.end(), [&](const auto& item) { return item.speciesKey == key; }));

  const auto entry = s.entry(v, key, "base");
  // The lines below dereference the entry, so an absent species ends this version's run here. The
  // other versions are separate tests and still run.
  ASSERT_TRUE(entry.has_value());
  EXPECT_FALSE(entry->name.empty());
  EXPECT_GT(entry->bst, 0);
  EXPECT_TRUE(entry->flavor.has_value() && !entry->flavor->text.empty());

  // Also supplies the move for the reverse lookup a few lines down, which is why an empty list
  // stops the test.
  const auto levelUp = s.levelUpMoves(v, key, "base");
  ASSERT_FALSE(levelUp.empty());
  EXPECT_FALSE(s.machineMoves(v, key, "base").empty());
  // Equality of two booleans, so it fails both when an expected tutor move is missing and when one
  // turns up for a species marked without.
  EXPECT_EQ(!s.tutorMoves(v, key, "base").empty(), c.hasTutor);
  // Breeding starts with the second generation, so for the first one the query must answer with an
  // empty list and not with data borrowed from a later one.
  EXPECT_EQ(!s.eggMoves(v, c.baseKey, "base").empty(), c.generation >= 2);
  // The reverse of the level-up query: the first move the species learns must have at least one
  // learner by level. It doesn't check that the species itself is among them.
  EXPECT_FALSE(s.moveLearners(v, levelUp.front().moveID).levelUp.empty());

  const auto places = s.locations(v);
  EXPECT_FALSE(places.empty());
  const auto encounters = s.encounters(v, key, "base");
  EXPECT_EQ(!encounters.empty(), c.hasEncounters);
  // If encounters were expected and none came, the line above has already failed; the branch just
  // keeps front() from being called on an empty list.
  if (!encounters.empty()) {
    EXPECT_FALSE(s.encountersAtLocation(v, encounters.front().locationID).empty());
    // A place number returned with an encounter must exist in the version's own list, otherwise it
    // could not be shown by name. One encounter stands for all of them.
    EXPECT_TRUE(std::any_of(places.begin(), places.end(), [&](const auto& p) {
      return p.locationID == encounters.front().locationID;
    })) << "the encounter's place is in the version's list";
  }
  // Looks for a single place with an entry requirement, since many places are open from the start.
  // With any_of the search ends at the first hit, so a passing run doesn't query all the places.
  EXPECT_TRUE(std::any_of(places.begin(), places.end(),
                          [&](const auto& p) { return !s.locationAccess(v, p.locationID).empty(); }));

  // The numbers of these ways are used to ask for their requirements in the next check, and again
  // one way with a requirement is enough: a wild catch may need none, an evolution by level does.
  const auto ways = s.acquisitions(v, key, "base");
  ASSERT_FALSE(ways.empty());
  EXPECT_TRUE(
      std::any_of(ways.begin(), ways.end(), [&](const auto& w) { return !s.requirements(w.acqID).empty(); }));
  // Compared with the flag and not just expected to be true, so a species marked as not wild must
  // have no wild entry either.
  EXPECT_EQ(std::any_of(ways.begin(), ways.end(),
                        [](const auto& w) { return w.method == quarn::AcquisitionMethod::wild; }),
            c.hasEncounters);
  EXPECT_FALSE(s.evolutionLine(v, key, "base").edges.empty());

  const auto gyms = s.gymRoster(v);
  ASSERT_FALSE(gyms.empty());
  ASSERT_FALSE(gyms.front().members.empty());
  // Generation V members carry only the moves two sources confirm, so some have none.
  EXPECT_TRUE(std::any_of(gyms.begin(), gyms.end(), [](const auto& g) {
    // One member with moves anywhere in the roster satisfies the check. Asking it of each member
    // would fail for the generation whose moves are stored only in part.
    return std::any_of(g.members.begin(), g.members.end(), [](const auto& m) { return !m.moves.empty(); });
  }));
  // Allows gymTeams to return more than the roster but never less, so nothing the roster shows may
  // be missing from it in number. The contents are not compared.
  EXPECT_GE(s.gymTeams(v).size(), gyms.size());

  EXPECT_FALSE(s.searchableItems(v).empty());
  // Every generation now stores trainers (Generation V only the battles two sources confirm).
  const bool hasTrainerRows = true;
  EXPECT_EQ(s.hasTrainers(v), hasTrainerRows);
  const auto trainerList = s.trainers(v);
  EXPECT_EQ(!trainerList.empty(), hasTrainerRows);
  if (!trainerList.empty()) {
    // The first trainer of the list is fetched again by its ID and must be equal in all fields,
    // which shows that the list query and the single query build the same object.
    const auto& first = trainerList.front();
    EXPECT_FALSE(first.members.empty());
    const auto again = s.trainer(first.id, v);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(*again, first);
    EXPECT_EQ(s.trainerIDs(v).size(), trainerList.size());
    // Takes the first trainer that has a place at all, as some have none. At least one must exist,
    // or the check of the place's trainer list would have nothing to work with.
    const auto placed = std::find_if(trainerList.begin(), trainerList.end(),
                                     [](const auto& t) { return t.locationID || t.locationName; });
    ASSERT_NE(placed, trainerList.end());
    // Uses the number where the trainer has one. Otherwise it starts at 0 and is filled from the
    // name by the loop below; if no place has that name it stays 0, and the check that the trainer
    // is met there is left to fail.
    std::int64_t placeID = placed->locationID.value_or(0);
    if (!placed->locationID) {
      for (const auto& p : places) {
        // Dereferencing the name needs no check of its own: placed was chosen for having a number
        // or a name, and this branch is entered only without a number. The loop doesn't stop at a
        // hit, so with two places of one name the later one counts.
        if (p.name == *placed->locationName) {
          placeID = p.locationID;
        }
      }
    }
    const auto here = s.trainersAtLocation(v, placeID);
    EXPECT_TRUE(std::any_of(here.begin(), here.end(), [&](const auto& t) { return t.id == placed->id; }));
  }
  // Generation V keeps only the shop lists a source gives whole: Black 2/White 2's Opelucid clerk.
  const bool hasMarts = c.generation <= 4 || v == GameVersion::black2 || v == GameVersion::white2;
  // The sold flag is taken from the search list and then tested against the shops, so an item
  // shown as buyable must lead to a shop that sells it.
  const auto items = s.searchableItems(v);
  // In a version whose shop lists aren't stored, no item may be marked as sold; a stray mark fails
  // here instead of sending the user to an empty list of shops.
  EXPECT_EQ(std::any_of(items.begin(), items.end(), [](const auto& i) { return i.isSold; }), hasMarts);
  const auto sold = std::find_if(items.begin(), items.end(), [](const auto& i) { return i.isSold; });
  // Skips the shop lookup when nothing is sold, which is the expected outcome for the versions
  // without shop lists.
  if (sold != items.end()) {
    EXPECT_FALSE(s.martsSelling(v, sold->id).empty());
  }
  if (c.generation <= 3) {
    // Viridian Forest in Red, Blue and FireRed/LeafGreen, Route 32 in Johto, Route 102 in Hoenn.
    std::int64_t place = 17;
    // Place numbers belong to the version's generation, so the same forest is 155 here and 126 in
    // FireRed and LeafGreen. The starting value 17 is left in place for the three Hoenn versions.
    if (c.generation == 1) {
      place = 155;
    } else if (c.generation == 2) {
      place = 112;
    } else if (v == GameVersion::fireRed || v == GameVersion::leafGreen) {
      place = 126;
    }
    // Checks finds both ways: from the place to its items, and from the first item back to its
    // finds. The ASSERT protects the front() in the second step.
    const auto finds = s.itemFindsAtLocation(v, place);
    ASSERT_FALSE(finds.empty());
    EXPECT_FALSE(s.itemFinds(v, finds.front().itemID).empty());
  }
  if (v == GameVersion::emerald) {
    const auto finds = s.itemFindsAtLocation(v, 17);
    ASSERT_FALSE(finds.empty());
    EXPECT_FALSE(s.itemFinds(v, finds.front().itemID).empty());
    // The four stages are the ones the SQL facts list for this trainer, 328 to 331, so the store
    // must return the complete chain and not just the next battle.
    EXPECT_EQ(s.trainerRematches(v, 318).size(), 4U);
  }
  EXPECT_TRUE(s.hasItems(v));
  // Holds in both directions: from the third generation on there must be a reminder, and the two
  // earlier ones must give an empty optional.
  EXPECT_EQ(s.moveReminder(v).has_value(), c.generation >= 3);
  // The catalog of story flags is filled for the third generation alone. Code that depends on it
  // has to cope with an empty list for the other versions, as this line demands one.
  EXPECT_EQ(!s.storyFlagCatalog(v).empty(), c.generation == 3);

  switch (c.generation) {
  case 1:
    // A round trip from species number to the game's internal index and back. If the index is
    // missing, 0 is looked up instead, so the comparison decides the outcome and no empty optional
    // is dereferenced. The same pattern is used for the other generations that have functions of
    // their own.
    EXPECT_EQ(s.gen1NationalDex(s.gen1InternalIndex(key).value_or(0)), key);
    EXPECT_TRUE(s.gen1SpeciesHeader(key).has_value());
    break;
  case 2:
    EXPECT_EQ(s.gen2NationalDex(s.gen2InternalIndex(key).value_or(0)), key);
    EXPECT_TRUE(s.gen2SpeciesHeader(key).has_value());
    break;
  case 3: {
    // The third generation goes through general functions that take the version and the form
    // instead of functions named after the generation. Both steps return optionals, so each is
    // asserted before its value is used.
    const auto internal = s.internalID(v, key, "base");
    ASSERT_TRUE(internal.has_value());
    const auto back = s.resolve(v, *internal);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->speciesKey, key);
    break;
  }
  case 4:
    EXPECT_EQ(s.gen4NationalDex(s.gen4InternalIndex(key).value_or(0)), key);
    EXPECT_TRUE(s.gen4SpeciesHeader(key).has_value());
    // Needs the version as well as the item, while the Generation V call below takes the item
    // alone.
    EXPECT_TRUE(s.gen4ItemDescription(1, v).has_value());
    break;
  // Stands for generation 5. A row with any higher number would land here too and be tested with
  // the Generation V functions, so a new generation needs its own case.
  default:
    EXPECT_EQ(s.gen5NationalDex(s.gen5InternalIndex(key).value_or(0)), key);
    EXPECT_TRUE(s.gen5SpeciesHeader(key).has_value());
    EXPECT_TRUE(s.gen5ItemDescription(1).has_value());
    break;
  }
}

// Creates one test for each row of the table. The generator names them after the version, so a
// single one can be chosen by filter, as in
// "EncyclopediaData/EncyclopediaDataStore.EveryFilledQueryAnswersForARepresentativeSpecies/emerald".
// GoogleTest requires these names to be unique and made of letters, digits and underscores, so two
// rows for the same version would clash.
INSTANTIATE_TEST_SUITE_P(EncyclopediaData, EncyclopediaDataStore, ::testing::ValuesIn(kVersionCases),
                         [](const ::testing::TestParamInfo<VersionCase>& info) {
                           return std::string(quarn::rawValue(info.param.version));
                         });

} // namespace
