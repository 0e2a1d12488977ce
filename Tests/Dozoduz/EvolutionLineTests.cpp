#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Dozoduz/DozoduzStoreFixture.h"
#include "QuarnKit/Dozoduz/DozoduzLineQueries.h"

namespace quarn::test {
namespace {

EvolutionNode node(std::int64_t key, std::string name, std::int64_t internalID = 0, std::string form = "base")
{
  return EvolutionNode{key, std::move(form), std::move(name), internalID};
}

EvolutionEdge edge(std::int64_t from, std::int64_t to, std::int64_t method, std::int64_t param,
                   std::string label)
{
  return EvolutionEdge{from, to, method, param, std::move(label)};
}

std::string describe(const EvolutionLine& line)
{
  std::string text = "nodes:";
  for (const auto& n : line.nodes)
    text += " " + std::to_string(n.speciesKey) + "/" + n.formKey + "/" + n.name + "/" +
            std::to_string(n.internalID);
  text += "\nedges:";
  for (const auto& e : line.edges)
    text += " " + std::to_string(e.fromSpeciesKey) + ">" + std::to_string(e.toSpeciesKey) + " " +
            std::to_string(e.methodRaw) + "," + std::to_string(e.parameter) + " '" + e.label + "'";
  return text;
}

TEST(EvolutionLineQueries, EveryStatementPreparesAgainstTheSchema)
{
  TestGameDb db;
  const auto connection = db.database();
  for (const auto& q : DozoduzLineQueries::all())
    EXPECT_TRUE(connection->prepare(q.sql)) << q.name << ": " << connection->lastError()->message;
}

TEST(EvolutionLineQueries, EveryStatementPreparesAgainstTheGeneratedDatabase)
{
  const auto path = generatedGameDataPath();
  if (!path)
    QUARN_SKIP_WITHOUT_GENERATED_DATA("no generated gamedata.sqlite in this build");
  SQLiteDatabase connection(path->string());
  for (const auto& q : DozoduzLineQueries::all())
    EXPECT_TRUE(connection.prepare(q.sql)) << q.name << ": " << connection.lastError()->message;
}

// ---------------------------------------------------------------------------------------------------------
// Generation III: evolution rows keyed by internal index, species keys through game_species.

class EvolutionLineGen3 : public DozoduzStoreFixture {
protected:
  void SetUp() override
  {
    insert(
        // internal index -> name
        "INSERT INTO species (internal_id, name) VALUES"
        " (1, 'Treecko'), (2, 'Grovyle'), (3, 'Sceptile'), (10, 'Lonely'),"
        " (20, 'PreA'), (21, 'PreB'), (22, 'Target'), (30, 'CycA'), (31, 'CycB'),"
        " (40, 'Head'), (41, 'Ghost'), (42, 'Tail'),"
        " (50, 'Hub'), (51, 'Spark'), (52, 'Swap'), (53, 'Trader'), (54, 'Rock');"
        // internal index -> species key per version; 60 has no species row; 41 has no game_species row
        "INSERT INTO game_species (version, species_key, form_key, internal_id) VALUES"
        " ('emerald', 252, 'base', 1), ('emerald', 253, 'base', 2), ('emerald', 254, 'base', 3),"
        " ('emerald', 300, 'base', 10), ('emerald', 360, 'base', 60),"
        " ('emerald', 320, 'base', 20), ('emerald', 321, 'base', 21), ('emerald', 322, 'base', 22),"
        " ('emerald', 330, 'base', 30), ('emerald', 331, 'base', 31),"
        " ('emerald', 340, 'base', 40), ('emerald', 342, 'base', 42),"
        " ('emerald', 350, 'base', 50), ('emerald', 351, 'spark', 51), ('emerald', 352, 'base', 52),"
        " ('emerald', 353, 'base', 53), ('emerald', 354, 'base', 54),"
        " ('ruby', 252, 'base', 1);"
        "INSERT INTO item (id, name) VALUES (94, 'THUNDERSTONE'), (95, '?POKE BALL');"
        // Two pre-evolutions of 22: the higher index is stored first.
        "INSERT INTO evolution (species_id, method, parameter, target_id, ord) VALUES"
        " (1, 4, 16, 2, 0), (2, 4, 36, 3, 0),"
        " (21, 4, 30, 22, 0), (20, 4, 20, 22, 0),"
        " (30, 4, 10, 31, 0), (31, 4, 20, 30, 0),"
        " (40, 4, 5, 41, 0), (41, 4, 6, 42, 0),"
        " (50, 7, 94, 51, 2), (50, 6, 95, 52, 1), (50, 5, 0, 53, 3), (50, 7, 999, 54, 4);");
  }
};

TEST_F(EvolutionLineGen3, WalksFamiliesFromTheirRoot)
{
  const EvolutionLine treecko{{node(252, "Treecko", 1), node(253, "Grovyle", 2), node(254, "Sceptile", 3)},
                              {edge(252, 253, 4, 16, "Lv 16"), edge(253, 254, 4, 36, "Lv 36")}};
  const EvolutionLine hub{{node(350, "Hub", 50), node(352, "Swap", 52), node(351, "Spark", 51, "spark"),
                           node(353, "Trader", 53), node(354, "Rock", 54)},
                          {edge(350, 352, 6, 95, "Trade holding item"),
                           edge(350, 351, 7, 94, "Use THUNDERSTONE"), edge(350, 353, 5, 0, "Trade"),
                           edge(350, 354, 7, 999, "Use Stone")}};
  struct Case {
    const char* name;
    std::int64_t key;
    std::string form;
    EvolutionLine expected;
  };
  const std::vector<Case> cases = {
      {"lone species", 300, "base", {{node(300, "Lonely", 10)}, {}}},
      {"lone species without a species row", 360, "base", {{node(360, "", 60)}, {}}},
      {"root", 252, "base", treecko},
      {"middle member", 253, "base", treecko},
      {"last member", 254, "base", treecko},
      {"form without a row", 252, "alt", {}},
      {"species the version lacks", 999, "base", {}},
      {"two pre-evolutions: lowest index",
       322,
       "base",
       {{node(320, "PreA", 20), node(322, "Target", 22)}, {edge(320, 322, 4, 20, "Lv 20")}}},
      {"cycle",
       331,
       "base",
       {{node(330, "CycA", 30), node(331, "CycB", 31)},
        {edge(330, 331, 4, 10, "Lv 10"), edge(331, 330, 4, 20, "Lv 20")}}},
      {"target without a game_species row",
       340,
       "base",
       {{node(340, "Head", 40), node(342, "Tail", 42)}, {}}},
      {"branches in ord order with item labels", 351, "spark", hub},
  };
  for (const auto& c : cases) {
    const auto line = store().evolutionLine(GameVersion::emerald, c.key, c.form);
    EXPECT_EQ(line, c.expected) << c.name << "\n" << describe(line);
  }
}

TEST_F(EvolutionLineGen3, OtherVersionsUseTheirOwnSpeciesTable)
{
  // Ruby knows only index 1: the evolution to index 2 has no target row, so neither node nor edge.
  EXPECT_EQ(store().evolutionLine(GameVersion::ruby, 252, "base"),
            (EvolutionLine{{node(252, "Treecko", 1)}, {}}));
  EXPECT_EQ(store().resolve(GameVersion::emerald, 51), (SpeciesForm{351, "spark"}));
  EXPECT_EQ(store().resolve(GameVersion::ruby, 51), std::nullopt);
}

// ---------------------------------------------------------------------------------------------------------
// Generations I, II, IV and V: evolution rows keyed by species key, one table per generation.

struct NationalGeneration {
  const char* table;
  GameVersion version;
  GameVersion sibling; // another version of the same generation
  std::int64_t levelCode;

  friend void PrintTo(const NationalGeneration& g, std::ostream* os) { *os << g.table; }
};

class EvolutionLineNational : public DozoduzStoreFixture,
                              public ::testing::WithParamInterface<NationalGeneration> {
protected:
  void SetUp() override
  {
    const std::string t = GetParam().table;
    insert("INSERT INTO pokemon_species (species_key, name) VALUES"
           " (1, 'Bulbasaur'), (2, 'Ivysaur'), (3, 'Venusaur'), (10, 'Lone'), (12, NULL),"
           " (20, 'PreA'), (21, 'PreB'), (22, 'Target'), (30, 'CycA'), (31, 'CycB'), (40, 'Head');");
    // Two pre-evolutions of 22 with the higher key first; 41 has no pokemon_species row.
    insert("INSERT INTO " + t +
           " (species_key, target_species_key, method, param, ord) VALUES"
           " (1, 2, 'level', 16, 0), (2, 3, 'level', 36, 0),"
           " (21, 22, 'level', 30, 0), (20, 22, 'level', 20, 0),"
           " (30, 31, 'level', 10, 0), (31, 30, 'level', 20, 0),"
           " (40, 41, 'level', 5, 0);");
  }
};

TEST_P(EvolutionLineNational, WalksFamiliesFromTheirRoot)
{
  const auto code = GetParam().levelCode;
  const EvolutionLine bulbasaur{{node(1, "Bulbasaur"), node(2, "Ivysaur"), node(3, "Venusaur")},
                                {edge(1, 2, code, 16, "Lv 16"), edge(2, 3, code, 36, "Lv 36")}};
  struct Case {
    const char* name;
    std::int64_t key;
    EvolutionLine expected;
  };
  const std::vector<Case> cases = {
      {"lone species", 10, {{node(10, "Lone")}, {}}},
      {"species without a name row", 11, {}},
      {"species with a NULL name", 12, {}},
      {"root", 1, bulbasaur},
      {"middle member", 2, bulbasaur},
      {"two pre-evolutions: lowest key",
       22,
       {{node(20, "PreA"), node(22, "Target")}, {edge(20, 22, code, 20, "Lv 20")}}},
      {"cycle",
       31,
       {{node(30, "CycA"), node(31, "CycB")},
        {edge(30, 31, code, 10, "Lv 10"), edge(31, 30, code, 20, "Lv 20")}}},
      {"target without a name row keeps its edge", 40, {{node(40, "Head")}, {edge(40, 41, code, 5, "Lv 5")}}},
  };
  for (const auto& c : cases) {
    const auto line = store().evolutionLine(GetParam().version, c.key, "base");
    EXPECT_EQ(line, c.expected) << c.name << "\n" << describe(line);
    EXPECT_EQ(store().evolutionLine(GetParam().sibling, c.key, "anything"), line)
        << c.name << ": versions of one generation share their lines";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Generations, EvolutionLineNational,
    ::testing::Values(NationalGeneration{"gen1_evolution", GameVersion::red, GameVersion::yellow, 1},
                      NationalGeneration{"gen2_evolution", GameVersion::gold, GameVersion::crystal, 1},
                      NationalGeneration{"gen4_evolution", GameVersion::diamond, GameVersion::soulSilver, 4},
                      NationalGeneration{"gen5_evolution", GameVersion::black, GameVersion::white2, 4}),
    [](const auto& info) { return std::string(info.param.table); });

class EvolutionLineNationalLabels : public DozoduzStoreFixture {};

TEST_F(EvolutionLineNationalLabels, EdgesCarryEachGenerationsRule)
{
  insert("INSERT INTO pokemon_species (species_key, name) VALUES (25, 'Pikachu'), (26, 'Raichu'), (79, "
         "'Slowpoke'),"
         " (199, 'Slowking'), (133, 'Eevee'), (196, 'Espeon');"
         "INSERT INTO gen1_evolution (species_key, target_species_key, method, param, item, ord) VALUES"
         " (25, 26, 'item', 0, 'THUNDER_STONE', 0);"
         "INSERT INTO gen2_evolution (species_key, target_species_key, method, param, item, condition, ord) "
         "VALUES"
         " (79, 199, 'trade', 0, 'kings_rock', NULL, 0), (133, 196, 'happiness', 0, NULL, 'day', 0);"
         "INSERT INTO gen4_evolution (species_key, target_species_key, method, param, item, condition, ord) "
         "VALUES"
         " (133, 196, 'happiness', 0, NULL, 'day', 0), (25, 26, NULL, 0, NULL, NULL, 0);");
  EXPECT_EQ(store().evolutionLine(GameVersion::blue, 26, "base").edges,
            (std::vector<EvolutionEdge>{edge(25, 26, 2, 0, "Thunder Stone")}));
  EXPECT_EQ(store().evolutionLine(GameVersion::silver, 199, "base").edges,
            (std::vector<EvolutionEdge>{edge(79, 199, 3, 0, "Trade holding Kings Rock")}));
  EXPECT_EQ(store().evolutionLine(GameVersion::silver, 133, "base").edges,
            (std::vector<EvolutionEdge>{edge(133, 196, 4, 0, "Happiness (Day)")}));
  EXPECT_EQ(store().evolutionLine(GameVersion::platinum, 196, "base").edges,
            (std::vector<EvolutionEdge>{edge(133, 196, 2, 0, "Friendship during the day")}));
  // A row without a method text: code 0 and an empty label.
  EXPECT_EQ(store().evolutionLine(GameVersion::pearl, 25, "base").edges,
            (std::vector<EvolutionEdge>{edge(25, 26, 0, 0, "")}));
}

} // namespace
} // namespace quarn::test
