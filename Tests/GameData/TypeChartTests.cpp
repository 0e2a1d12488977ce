#include <vector>

#include <gtest/gtest.h>

#include "QuarnKit/GameData/ResolvedTypeChart.h"
#include "QuarnKit/GameData/TypeChart.h"

using namespace quarn;
using T = MoveType;

TEST(TypeChart, SingleAndCombinedEffectiveness)
{
  struct Case {
    MoveType attacking;
    std::vector<MoveType> defending;
    double expected;
  };
  const Case cases[] = {
      {T::normal, {T::ghost}, 0.0},         {T::fighting, {T::ghost}, 0.0},
      {T::mystery, {T::ghost}, 1.0},        {T::ghost, {T::mystery}, 1.0},
      {T::electric, {T::water}, 2.0},       {T::ground, {T::fire, T::rock}, 4.0},
      {T::bug, {T::grass, T::poison}, 1.0}, {T::fire, {}, 1.0},
      {T::water, {T::fire, T::fire}, 4.0}, // a type listed twice counts twice
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TypeChart::effectiveness(c.attacking, c.defending), c.expected) << rawValue(c.attacking);
    if (c.defending.size() == 1) {
      EXPECT_EQ(TypeChart::effectiveness(c.attacking, c.defending[0]), c.expected);
    }
  }
  EXPECT_EQ(TypeChart::attackingTypes().size(), 17u);
  EXPECT_EQ(TypeChart::attackingTypes().back(), T::dark);
}

TEST(TypeChart, DefensiveProfilesOfTheBuiltInChart)
{
  const std::vector<MoveType> grassPoison = {T::grass, T::poison};
  EXPECT_EQ(TypeChart::defensiveProfile(grassPoison),
            (DefensiveProfile{{},
                              {T::grass},
                              {T::fighting, T::water, T::electric},
                              {T::flying, T::fire, T::psychic, T::ice},
                              {}}));

  const std::vector<MoveType> rockGround = {T::rock, T::ground};
  EXPECT_EQ(TypeChart::defensiveProfile(rockGround),
            (DefensiveProfile{{T::electric},
                              {T::poison},
                              {T::normal, T::flying, T::rock, T::fire},
                              {T::fighting, T::ground, T::steel, T::ice},
                              {T::water, T::grass}}));

  EXPECT_EQ(TypeChart::defensiveProfile({}), DefensiveProfile{});
  // Three types: 0.125 and 8 fall in no list.
  const std::vector<MoveType> triple = {T::grass, T::grass, T::grass};
  const auto profile = TypeChart::defensiveProfile(triple);
  EXPECT_TRUE(profile.veryWeak.empty());
  EXPECT_TRUE(profile.veryResistant.empty());
}

TEST(TypeChart, ChartsBuiltFromRows)
{
  const ResolvedTypeChart empty(std::vector<TypeMatchup>{});
  for (auto a : allMoveTypes)
    for (auto d : allMoveTypes)
      EXPECT_EQ(empty.effectiveness(a, d), 1.0);
  const std::vector<MoveType> waterType = {T::water};
  EXPECT_EQ(empty.defensiveProfile(waterType), DefensiveProfile{});

  const ResolvedTypeChart repeated({{T::fire, T::grass, 2.0}, {T::fire, T::grass, 1.0}});
  EXPECT_EQ(repeated.effectiveness(T::fire, T::grass), 1.0);

  // mystery is never an attacking type of a profile, whatever the chart holds.
  const ResolvedTypeChart odd({{T::mystery, T::water, 2.0}, {T::ice, T::water, 3.0}});
  EXPECT_EQ(odd.defensiveProfile(waterType), DefensiveProfile{});
}

TEST(TypeChart, EqualityComparesTablesEntryForEntry)
{
  // The built-in table: every non-neutral gen3 entry as rows still lacks the empty mystery row.
  std::vector<TypeMatchup> rows;
  for (const auto& [attacking, cells] : ResolvedTypeChart::gen3().table)
    for (const auto& [defending, multiplier] : cells)
      rows.push_back({attacking, defending, multiplier});
  const ResolvedTypeChart rebuilt(rows);
  EXPECT_NE(rebuilt, ResolvedTypeChart::gen3());
  EXPECT_EQ(rebuilt.effectiveness(T::normal, T::ghost), 0.0);

  ResolvedTypeChart withMystery = rebuilt;
  withMystery.table[T::mystery];
  EXPECT_EQ(withMystery, ResolvedTypeChart::gen3());
  EXPECT_EQ(std::hash<ResolvedTypeChart>{}(withMystery),
            std::hash<ResolvedTypeChart>{}(ResolvedTypeChart::gen3()));

  // Neutral rows answer alike but do not compare equal.
  const ResolvedTypeChart plain({{T::fire, T::grass, 2.0}});
  const ResolvedTypeChart withNeutral({{T::fire, T::grass, 2.0}, {T::fire, T::water, 1.0}});
  EXPECT_EQ(plain.effectiveness(T::fire, T::water), withNeutral.effectiveness(T::fire, T::water));
  EXPECT_NE(plain, withNeutral);
}
