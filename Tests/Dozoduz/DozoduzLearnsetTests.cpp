#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Dozoduz/DozoduzStoreFixture.h"

namespace quarn::test {
namespace {

using Ids = std::vector<std::int64_t>;

class DozoduzLearnset : public DozoduzStoreFixture {};
class DozoduzLearnsetLearners : public DozoduzStoreFixture {};

TEST_F(DozoduzLearnset, Gen3MachineBitsBecomeTMAndHMNumbersInBitOrder)
{
  insert("INSERT INTO game_species VALUES ('fireRed', 1, 'base', 1, 1), ('leafGreen', 1, 'base', 1, 1),"
         " ('emerald', 1, 'base', 1, 1);"
         "INSERT INTO machine_compat VALUES ('fireRedLeafGreen', 1, 57), ('fireRedLeafGreen', 1, 0),"
         " ('fireRedLeafGreen', 1, 50), ('fireRedLeafGreen', 1, 49), ('fireRedLeafGreen', 1, 20);"
         "INSERT INTO machine_move VALUES ('fireRedLeafGreen', 0, 264), ('fireRedLeafGreen', 49, 289),"
         " ('fireRedLeafGreen', 50, 15), ('fireRedLeafGreen', 57, 127);");
  // Bit 20 has no machine_move row for the variant and drops out of the join.
  const std::vector<MachineMove> expected = {
      {264, 1, false}, {289, 50, false}, {15, 1, true}, {127, 8, true}};
  EXPECT_EQ(store().machineMoves(GameVersion::fireRed, 1, "base"), expected);
  EXPECT_EQ(store().machineMoves(GameVersion::leafGreen, 1, "base"), expected) << "machines are per variant";
  EXPECT_TRUE(store().machineMoves(GameVersion::emerald, 1, "base").empty());
}

TEST_F(DozoduzLearnset, MachineKindIsHMOnlyForTheExactLowerCaseText)
{
  insert("INSERT INTO gen4_machine (move_id, number, kind, bit_index) VALUES (57, 3, 'hm', 93), (89, 26, "
         "'tm', 25), (100, 7, NULL, 6),"
         " (200, 8, 'HM', 94);"
         "INSERT INTO gen4_machine_compat VALUES ('platinum', 25, 57), ('platinum', 25, 89),"
         " ('platinum', 25, 100), ('platinum', 25, 200);");
  const std::vector<MachineMove> expected = {
      {100, 7, false}, {89, 26, false}, {57, 3, true}, {200, 8, false}};
  EXPECT_EQ(store().machineMoves(GameVersion::platinum, 25, "base"), expected);
}

// Generations I, II, IV and V read their own tables by species key and ignore the form key.
TEST_F(DozoduzLearnset, EachGenerationReadsItsOwnTablesByVersion)
{
  struct Case {
    GameVersion version;
    std::string prefix;
  };
  const std::vector<Case> cases = {{GameVersion::blue, "gen1"},
                                   {GameVersion::silver, "gen2"},
                                   {GameVersion::heartGold, "gen4"},
                                   {GameVersion::white2, "gen5"}};
  for (const auto& c : cases) {
    const std::string v = "'" + std::string(rawValue(c.version)) + "'";
    const auto& p = c.prefix;
    insert("INSERT INTO " + p + "_level_up_move VALUES (" + v + ", 7, 9, 33, 1), (" + v + ", 7, 1, 45, 0)," +
           " ('other', 7, 1, 99, 0);" + "INSERT INTO " + p +
           "_machine (move_id, number, kind, bit_index) VALUES (34, 8, 'tm', 7), (15, 1, 'hm', 50);" +
           "INSERT INTO " + p + "_machine_compat VALUES (" + v + ", 7, 15), (" + v + ", 7, 34);");
    if (p != "gen1")
      insert("INSERT INTO " + p + "_tutor_compat VALUES (" + v + ", 7, 200), (" + v + ", 7, 8);");
    if (p == "gen4" || p == "gen5")
      insert("INSERT INTO " + p + "_egg_move VALUES (" + v + ", 7, 300, 2), (" + v + ", 7, 150, 1);");

    for (const char* form : {"base", "other-form"}) {
      SCOPED_TRACE(std::string(rawValue(c.version)) + " " + form);
      EXPECT_EQ(store().levelUpMoves(c.version, 7, form), (std::vector<LevelUpMove>{{1, 45}, {9, 33}}));
      EXPECT_EQ(store().machineMoves(c.version, 7, form),
                (std::vector<MachineMove>{{34, 8, false}, {15, 1, true}}));
      EXPECT_EQ(store().tutorMoves(c.version, 7, form), (p == "gen1" ? Ids{} : Ids{8, 200}));
      if (p != "gen2") {
        EXPECT_EQ(store().eggMoves(c.version, 7, form), (p == "gen1" ? Ids{} : Ids{150, 300}));
      }
    }
  }
}

TEST_F(DozoduzLearnset, Gen2EggMovesAreSharedByEveryVersion)
{
  insert("INSERT INTO gen2_egg_move VALUES (152, 13, 2), (152, 68, 1), (153, 99, 1);");
  for (const auto version : {GameVersion::gold, GameVersion::silver, GameVersion::crystal})
    EXPECT_EQ(store().eggMoves(version, 152, "base"), (Ids{68, 13})) << rawValue(version);
}

TEST_F(DozoduzLearnset, Gen3EggMovesAppendSpecialBreedingKeepingTheFirstOccurrence)
{
  insert("INSERT INTO game_species VALUES ('emerald', 172, 'base', 172, 1);"
         "INSERT INTO egg_move VALUES (172, 30, 3), (172, 10, 1), (172, 20, 2);"
         "INSERT INTO special_move_compat VALUES ('emerald', 172, 'special_breeding', 20),"
         " ('emerald', 172, 'special_breeding', 5), ('emerald', 172, 'tutor', 1),"
         " ('ruby', 172, 'special_breeding', 2);");
  EXPECT_EQ(store().eggMoves(GameVersion::emerald, 172, "base"), (Ids{10, 20, 30, 5}));
}

TEST_F(DozoduzLearnset, Gen3FormsWithTheirOwnInternalIDHaveTheirOwnLearnsets)
{
  insert(
      "INSERT INTO game_species VALUES ('emerald', 386, 'base', 410, 1), ('emerald', 386, 'attack', 411, 1);"
      "INSERT INTO version_level_up_move VALUES ('emerald', 410, 1, 35, 0), ('emerald', 410, 5, 43, 1),"
      " ('ruby', 410, 1, 1, 0), ('emerald', 411, 1, 33, 0);"
      "INSERT INTO tutor_compat VALUES ('emerald', 410, 5), ('emerald', 410, 7), ('emerald', 411, 5);"
      "INSERT INTO tutor_move VALUES ('emerald', 5);");
  EXPECT_EQ(store().levelUpMoves(GameVersion::emerald, 386, "base"),
            (std::vector<LevelUpMove>{{1, 35}, {5, 43}}));
  EXPECT_EQ(store().levelUpMoves(GameVersion::emerald, 386, "attack"), (std::vector<LevelUpMove>{{1, 33}}));
  // Move 7 is not among the variant's tutor moves.
  EXPECT_EQ(store().tutorMoves(GameVersion::emerald, 386, "base"), (Ids{5}));
}

TEST_F(DozoduzLearnset, UnknownGen3SpeciesOrFormGivesEmptyLists)
{
  insert("INSERT INTO game_species VALUES ('ruby', 25, 'base', 25, 1);"
         "INSERT INTO version_level_up_move VALUES ('ruby', 25, 1, 84, 0);"
         "INSERT INTO egg_move VALUES (25, 1, 0);");
  for (const auto& [key, form] : std::vector<std::pair<std::int64_t, std::string>>{{26, "base"}, {25, "x"}}) {
    EXPECT_TRUE(store().levelUpMoves(GameVersion::ruby, key, form).empty());
    EXPECT_TRUE(store().machineMoves(GameVersion::ruby, key, form).empty());
    EXPECT_TRUE(store().tutorMoves(GameVersion::ruby, key, form).empty());
    EXPECT_TRUE(store().eggMoves(GameVersion::ruby, key, form).empty());
  }
  // Sapphire has no game_species row of its own here.
  EXPECT_TRUE(store().levelUpMoves(GameVersion::sapphire, 25, "base").empty());
}

// Generation I takes the Generation III egg-move branch under its own version text.
TEST_F(DozoduzLearnset, Gen1EggMovesUseTheInternalIDLookupOfTheirOwnVersion)
{
  insert("INSERT INTO egg_move VALUES (25, 1, 0);");
  EXPECT_TRUE(store().eggMoves(GameVersion::red, 25, "base").empty());
  insert("INSERT INTO game_species VALUES ('red', 25, 'base', 25, 1);");
  EXPECT_EQ(store().eggMoves(GameVersion::red, 25, "base"), (Ids{1}));
}

TEST_F(DozoduzLearnset, Gen5MachineLocationPerGeneration)
{
  insert("INSERT INTO gen5_machine_location VALUES ('black', 'tm', 1, 'Route 10', 'Ace Trainer'),"
         " ('black', 'tm', 1, 'Later copy', 'x'), ('black', 'hm', 4, 'Route 6', NULL),"
         " ('diamond', 'tm', 1, 'Nowhere', '');");
  struct Case {
    GameVersion version;
    std::string kind;
    std::int64_t number;
    std::optional<MachineLocation> expected;
  };
  const std::vector<Case> cases = {
      {GameVersion::black, "tm", 1, MachineLocation{"Route 10", "Ace Trainer"}},
      {GameVersion::black, "TM", 1, MachineLocation{"Route 10", "Ace Trainer"}},
      {GameVersion::black, "Hm", 4, MachineLocation{"Route 6", ""}},
      {GameVersion::black, "tm", 2, std::nullopt},
      {GameVersion::white, "tm", 1, std::nullopt},
      {GameVersion::diamond, "tm", 1, std::nullopt},
      {GameVersion::emerald, "tm", 1, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(store().gen5MachineLocation(c.version, c.kind, c.number), c.expected)
        << rawValue(c.version) << " " << c.kind << c.number;
  }
}

TEST_F(DozoduzLearnsetLearners, Gen1HasOnlyLevelUpAndMachineLearners)
{
  insert("INSERT INTO gen1_level_up_move VALUES ('red', 9, 1, 33, 0), ('red', 4, 1, 33, 0), ('red', 4, 5, "
         "33, 1),"
         " ('blue', 1, 1, 33, 0);"
         "INSERT INTO gen1_machine_compat VALUES ('red', 7, 33), ('red', 2, 33);");
  EXPECT_EQ(store().moveLearners(GameVersion::red, 33), (MoveLearners{{4, 9}, {2, 7}, {}, {}}));
}

TEST_F(DozoduzLearnsetLearners, Gen2BreedingLearnersAreSharedAndTutorsPerVersion)
{
  insert("INSERT INTO gen2_egg_move VALUES (152, 13, 0), (4, 13, 0);"
         "INSERT INTO gen2_tutor_compat VALUES ('crystal', 6, 13);");
  EXPECT_EQ(store().moveLearners(GameVersion::gold, 13), (MoveLearners{{}, {}, {}, {4, 152}}));
  EXPECT_EQ(store().moveLearners(GameVersion::crystal, 13), (MoveLearners{{}, {}, {6}, {4, 152}}));
}

TEST_F(DozoduzLearnsetLearners, Gen4And5ReadEveryMethodByVersion)
{
  for (const auto& [version, p] : std::vector<std::pair<GameVersion, std::string>>{
           {GameVersion::pearl, "gen4"}, {GameVersion::black2, "gen5"}}) {
    const std::string v = "'" + std::string(rawValue(version)) + "'";
    insert("INSERT INTO " + p + "_level_up_move VALUES (" + v + ", 5, 1, 10, 0), (" + v + ", 3, 1, 10, 0);" +
           "INSERT INTO " + p + "_machine_compat VALUES (" + v + ", 8, 10), ('other', 9, 10);" +
           "INSERT INTO " + p + "_tutor_compat VALUES (" + v + ", 11, 10);" + "INSERT INTO " + p +
           "_egg_move VALUES (" + v + ", 12, 10, 0), (" + v + ", 1, 10, 0);");
    EXPECT_EQ(store().moveLearners(version, 10), (MoveLearners{{3, 5}, {8}, {11}, {1, 12}})) << p;
  }
}

TEST_F(DozoduzLearnsetLearners, Gen3CountsBaseFormsAndMergesBreedingLists)
{
  insert(
      "INSERT INTO game_species VALUES ('sapphire', 386, 'base', 410, 1), ('sapphire', 386, 'speed', 412, 1),"
      " ('sapphire', 25, 'base', 25, 1), ('sapphire', 1, 'base', 1, 1), ('ruby', 200, 'base', 200, 1);"
      "INSERT INTO version_level_up_move VALUES ('sapphire', 412, 1, 50, 0), ('sapphire', 25, 9, 50, 0),"
      " ('sapphire', 25, 20, 50, 1);"
      "INSERT INTO machine_compat VALUES ('rubySapphire', 410, 3), ('rubySapphire', 1, 3);"
      "INSERT INTO machine_move VALUES ('rubySapphire', 3, 50);"
      // No tutor_move row: compatibility alone makes a tutor learner here.
      "INSERT INTO tutor_compat VALUES ('rubySapphire', 25, 50);"
      "INSERT INTO egg_move VALUES (25, 50, 0), (410, 50, 0), (200, 50, 0);"
      "INSERT INTO special_move_compat VALUES ('sapphire', 1, 'special_breeding', 50),"
      " ('sapphire', 25, 'special_breeding', 50), ('sapphire', 410, 'tutor', 50);");
  EXPECT_EQ(store().moveLearners(GameVersion::sapphire, 50),
            (MoveLearners{{25}, {1, 386}, {25}, {1, 25, 386}}));
  EXPECT_TRUE(store().tutorMoves(GameVersion::sapphire, 25, "base").empty());
}

} // namespace
} // namespace quarn::test
