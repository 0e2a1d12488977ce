#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Dozoduz/DozoduzStoreFixture.h"
#include "QuarnKit/Dozoduz/TrainerTexts.h"

namespace quarn::test {
namespace {

using IDs = std::vector<std::int64_t>;

TEST(GymMoveList, ParsesCommaSeparatedIDs)
{
  struct Case {
    const char* text;
    IDs expected;
  };
  const std::vector<Case> cases = {
      {"", {}},
      {"33,45,0", {33, 45, 0}},
      {"1,,2,", {1, 2}},
      {",,", {}},
      {"1, 2", {1}},
      {" 1", {}},
      {"0,0", {0, 0}},
      {"7,7", {7, 7}},
      {"abc,7", {7}},
      {"+5", {5}},
      {"-5", {-5}},
      {"+", {}},
      {"-", {}},
      {"+-5", {}},
      {"-+5", {}},
      {"5x", {}},
      {"0x10", {}},
      {"1.5", {}},
      {"9223372036854775807,9223372036854775808,-9223372036854775808,-9223372036854775809,4",
       {INT64_MAX, INT64_MIN, 4}},
      {"99999999999999999999999,3", {3}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TrainerTexts::parseMoveList(c.text), c.expected) << "'" << c.text << "'";
}

TEST(TrainerClassName, PrettifiesGen4ClassKeys)
{
  struct Case {
    const char* key;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"", ""},
      {"ACE_TRAINER_FEMALE", "Ace Trainer \u2640"},
      {"ACE_TRAINER_F", "Ace Trainer \u2640"},
      {"ACE_TRAINER_MALE", "Ace Trainer \u2642"},
      {"PKMN_BREEDER_M", "Pok\u00e9mon Breeder \u2642"},
      {"POKEFAN_F", "Pok\u00e9 Fan \u2640"},
      {"POKE_KID", "Pok\u00e9 Kid"},
      {"PICNICKER", "Picnicker"},
      {"LEADER", "Leader"},
      {"FEMALE", "Female"},
      {"_M", " \u2642"},
      {"A__B", "A B"},
      {"_LEADER_", "Leader"},
      {"FRONTIER_BRAIN_GS", "Frontier Brain GS"},
      {"RICH_BOY_AND_LADY", "Rich Boy and Lady"},
      {"pkmn_ranger", "Pkmn Ranger"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TrainerTexts::prettyGen4TrainerClass(c.key), c.expected) << c.key;
}

// ---------------------------------------------------------------------------------------------------------
// Gym rosters

class GymRosterStore : public DozoduzStoreFixture {};

TEST_F(GymRosterStore, ReadsTeamsAndRematchesInOrder)
{
  // Rows stored out of order; ord 2 has a second rematch (2) with its own party; ord 3 has no members.
  insert("INSERT INTO gym_roster (version, ord, rematch, leader_name, location_id, bracket) VALUES"
         " ('emerald', 2, 2, 'Wattson', 11, NULL), ('emerald', 2, 0, 'Wattson', 11, 'gym'),"
         " ('emerald', 1, 0, 'Roxanne', 10, 'gym'), ('emerald', 3, 0, NULL, NULL, 'elite'),"
         " ('emerald', 1, 1, 'Roxanne', 10, 'gym'), ('ruby', 1, 0, 'Roxanne', 10, 'gym');"
         "INSERT INTO gym_member (version, ord, rematch, species_key, level, moves, member_ord) VALUES"
         " ('emerald', 1, 0, 75, 14, '33,111,0', 2), ('emerald', 1, 0, 74, 12, '', 1),"
         " ('emerald', 1, 1, 76, 40, NULL, 1),"
         " ('emerald', 2, 0, 81, 20, '1,,2,', 1), ('emerald', 2, 2, 82, 50, 'abc,7', 1),"
         " ('emerald', 2, 1, 99, 99, '1', 1);");
  const std::vector<GymTeam> expected = {
      {1, "Roxanne", 10, "gym", false, {{74, 12, {}}, {75, 14, {33, 111, 0}}}},
      {1, "Roxanne", 10, "gym", true, {{76, 40, {}}}},
      {2, "Wattson", 11, "gym", false, {{81, 20, {1, 2}}}},
      {2, "Wattson", 11, "gym", true, {{82, 50, {7}}}},
      {3, "", std::nullopt, "elite", false, {}},
  };
  EXPECT_EQ(store().gymTeams(GameVersion::emerald), expected);
  EXPECT_EQ(store().gymRoster(GameVersion::emerald),
            (std::vector<GymTeam>{expected[0], expected[2], expected[4]}));
}

TEST_F(GymRosterStore, EmptyAndAllRematchVersions)
{
  insert("INSERT INTO gym_roster (version, ord, rematch, leader_name, location_id, bracket) VALUES"
         " ('black', 1, 1, 'Cilan', 5, NULL);");
  EXPECT_TRUE(store().gymTeams(GameVersion::sapphire).empty());
  EXPECT_TRUE(store().gymRoster(GameVersion::sapphire).empty());
  EXPECT_EQ(store().gymTeams(GameVersion::black), (std::vector<GymTeam>{{1, "Cilan", 5, "gym", true, {}}}));
  EXPECT_TRUE(store().gymRoster(GameVersion::black).empty());
}

// ---------------------------------------------------------------------------------------------------------
// Trainers

class TrainerStore : public DozoduzStoreFixture {
protected:
  void SetUp() override
  {
    insert(
        // Generation III
        "INSERT INTO trainer (version, id, class, name, location_id, double) VALUES"
        " ('emerald', 5, 'YOUNGSTER', 'CALVIN', 16, 0), ('emerald', 3, 'LASS', 'TIANA', 16, NULL),"
        " ('emerald', 4, 'YOUNGSTER', 'ALLEN', 17, 2), ('emerald', 2, 'YOUNGSTER', 'ALLEN', 16, 1),"
        " ('emerald', 9, NULL, NULL, NULL, NULL), ('ruby', 5, 'YOUNGSTER', 'CALVIN', 16, 0),"
        " ('fireRed', 326, 'Rival', 'Terry', 88, 0), ('leafGreen', 438, 'Champion', 'Terry', 97, 0),"
        " ('fireRed', 500, 'Camper', 'Terry', 101, 0), ('ruby', 10, 'Rival', 'Terry', 16, 0);"
        "INSERT INTO trainer_member (version, trainer_id, species_key, level, moves, ord) VALUES"
        " ('emerald', 5, 261, 5, '0,33', 2), ('emerald', 5, 263, 4, NULL, 1), ('ruby', 5, 1, 1, '1', 1);"
        "INSERT INTO trainer_rematch (version, base_id, stage, rematch_id) VALUES"
        " ('emerald', 5, 2, 402), ('emerald', 5, 1, 401), ('emerald', 6, 1, 500), ('ruby', 5, 1, 999);"
        // Generation I: no moves
        "INSERT INTO gen1_trainer (version, id, class, location, party_index) VALUES"
        " ('red', 1, 'BUG CATCHER', 'VIRIDIAN FOREST', 2), ('red', 2, 'BUG CATCHER', 'VIRIDIAN FOREST', 1),"
        " ('red', 3, 'LASS', 'ROUTE 3', 1), ('red', 4, 'LASS', 'NOWHERE', 2);"
        "INSERT INTO gen1_trainer_member (version, trainer_id, species_key, level, slot) VALUES"
        " ('red', 1, 13, 9, 1), ('red', 1, 10, 9, 0);"
        "INSERT INTO gen1_location (version, location_id, name) VALUES"
        " ('red', 50, 'VIRIDIAN FOREST'), ('red', 51, 'ROUTE 3'), ('blue', 50, 'NOWHERE');"
        // Generation II: move columns with NULL and 0 gaps, classes unchanged
        "INSERT INTO gen2_trainer (version, id, class, location, party_index, name) VALUES"
        " ('gold', 1, 'FALKNER_LEADER', 'VIOLET CITY', 0, NULL), ('gold', 2, 'Leader', 'GOLDENROD CITY', 1, "
        "'Whitney');"
        "INSERT INTO gen2_trainer_member (version, trainer_id, species_key, level, move1, move2, move3, "
        "move4, slot)"
        " VALUES ('gold', 1, 16, 7, 33, 0, NULL, 45, 0);"
        // Generation IV: class keys prettified
        "INSERT INTO gen4_trainer (version, id, class, location, party_index) VALUES"
        " ('platinum', 7, 'ACE_TRAINER_FEMALE', 'ROUTE 210', 3), ('platinum', 8, NULL, NULL, 1);"
        "INSERT INTO gen4_trainer_member (version, trainer_id, species_key, level, move1, move2, move3, "
        "move4, slot)"
        " VALUES ('platinum', 7, 36, 38, 0, 0, 0, 0, 0);"
        "INSERT INTO gen4_location (version, location_id, name) VALUES ('platinum', 210, 'ROUTE 210');");
  }

  static std::vector<std::int64_t> ids(const std::vector<TrainerInfo>& trainers)
  {
    std::vector<std::int64_t> result;
    for (const auto& t : trainers)
      result.push_back(t.id);
    return result;
  }
};

TEST_F(TrainerStore, Gen3TrainersCarryNameLocationAndDoubleFlag)
{
  const auto all = store().trainers(GameVersion::emerald);
  // By class (NULL first), name, then ID.
  EXPECT_EQ(ids(all), (IDs{9, 3, 2, 4, 5}));
  const TrainerInfo calvin(5, "YOUNGSTER", "CALVIN", 16, false, {{263, 4, {}}, {261, 5, {0, 33}}});
  EXPECT_EQ(all.back(), calvin);
  EXPECT_EQ(all.back().locationName, std::nullopt);
  EXPECT_EQ(store().trainer(5, GameVersion::emerald), calvin);
  EXPECT_TRUE(store().trainer(4, GameVersion::emerald)->isDouble); // double = 2
  EXPECT_FALSE(store().trainer(3, GameVersion::emerald)->isDouble);
  EXPECT_EQ(store().trainer(9, GameVersion::emerald), TrainerInfo(9, "", "", std::nullopt, false, {}));
  EXPECT_EQ(store().trainer(77, GameVersion::emerald), std::nullopt);
  EXPECT_EQ(ids(store().trainersAtLocation(GameVersion::emerald, 16)), (IDs{3, 2, 5}));
  EXPECT_TRUE(store().trainersAtLocation(GameVersion::emerald, 99).empty());
}

// The FireRed/LeafGreen rival and Champion carry the games' placeholder name in the tables; no player sees
// it, so they read "Rival" and "Champion". Another trainer of that name keeps it.
TEST_F(TrainerStore, TheFireRedLeafGreenRivalHasNoPlaceholderName)
{
  EXPECT_EQ(store().trainer(326, GameVersion::fireRed)->displayName(), "Rival");
  EXPECT_EQ(store().trainer(438, GameVersion::leafGreen)->displayName(), "Champion");
  EXPECT_EQ(store().trainer(500, GameVersion::fireRed)->displayName(), "Camper Terry");
  EXPECT_EQ(store().trainer(10, GameVersion::ruby)->displayName(), "Rival Terry");
}

TEST_F(TrainerStore, NationalTrainersCarryPlaceNamesAndParties)
{
  const auto red = store().trainers(GameVersion::red);
  EXPECT_EQ(ids(red), (IDs{2, 1, 3, 4})); // by class, then party index
  EXPECT_EQ(store().trainer(1, GameVersion::red), TrainerInfo(1, "BUG CATCHER", "", std::nullopt, false,
                                                              {{10, 9, {}}, {13, 9, {}}}, "VIRIDIAN FOREST"));
  // Only trainers whose place name is one of the version's places with that ID.
  EXPECT_EQ(ids(store().trainersAtLocation(GameVersion::red, 50)), (IDs{2, 1}));
  EXPECT_TRUE(store().trainersAtLocation(GameVersion::red, 52).empty());

  EXPECT_EQ(store().trainer(1, GameVersion::gold),
            TrainerInfo(1, "FALKNER_LEADER", "", std::nullopt, false, {{16, 7, {33, 45}}}, "VIOLET CITY"));
  // A table that names its trainers gives the name: "Leader Whitney", as Generation III's trainers read.
  EXPECT_EQ(store().trainer(2, GameVersion::gold)->displayName(), "Leader Whitney");
  EXPECT_EQ(store().trainers(GameVersion::gold).back().name, "Whitney");
  EXPECT_EQ(store().trainer(7, GameVersion::platinum),
            TrainerInfo(7, "Ace Trainer \u2640", "", std::nullopt, false, {{36, 38, {}}}, "ROUTE 210"));
  EXPECT_EQ(store().trainer(8, GameVersion::platinum), TrainerInfo(8, "", "", std::nullopt, false, {}));
  EXPECT_EQ(ids(store().trainersAtLocation(GameVersion::platinum, 210)), (IDs{7}));
  EXPECT_EQ(store().trainer(7, GameVersion::diamond), std::nullopt);
}

TEST_F(TrainerStore, IDsPresenceAndRematches)
{
  auto emeraldIDs = store().trainerIDs(GameVersion::emerald);
  std::sort(emeraldIDs.begin(), emeraldIDs.end());
  EXPECT_EQ(emeraldIDs, (IDs{2, 3, 4, 5, 9}));
  EXPECT_TRUE(store().trainerIDs(GameVersion::black).empty());
  const std::vector<std::pair<GameVersion, bool>> presence = {
      {GameVersion::emerald, true}, {GameVersion::sapphire, false}, {GameVersion::red, true},
      {GameVersion::yellow, false}, {GameVersion::gold, true},      {GameVersion::platinum, true},
      {GameVersion::black, false}};
  for (const auto& [version, expected] : presence)
    EXPECT_EQ(store().hasTrainers(version), expected) << rawValue(version);

  EXPECT_EQ(store().trainerRematches(GameVersion::emerald, 5),
            (std::vector<TrainerRematchStage>{{1, 401}, {2, 402}}));
  EXPECT_TRUE(store().trainerRematches(GameVersion::emerald, 3).empty());
}

} // namespace
} // namespace quarn::test
