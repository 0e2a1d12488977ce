#include <array>
#include <cstdint>
#include <unordered_set>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "QuarnKit/Core/StatCalculator.h"

using namespace quarn;

namespace {

struct ThresholdCase {
  std::int64_t growthRate;
  std::int64_t level;
  std::uint32_t experience;
};

// Thresholds of the six curves, worked out by hand from each curve's published formula.
constexpr std::array<ThresholdCase, 30> thresholdCases = {{
    {0, 2, 8},         {1, 2, 15},       {2, 2, 4},         {3, 2, 9},        {4, 2, 6},
    {5, 2, 10},        {0, 50, 125000},  {1, 50, 125000},   {2, 50, 142500},  {3, 50, 117360},
    {4, 50, 100000},   {5, 50, 156250},  {0, 100, 1000000}, {1, 100, 600000}, {2, 100, 1640000},
    {3, 100, 1059860}, {4, 100, 800000}, {5, 100, 1250000}, {2, 15, 1957},    {1, 68, 257834},
    {2, 14, 1591},     {2, 36, 46656},   {1, 49, 120001},   {1, 67, 249633},  {1, 97, 571333},
    {1, 98, 583539},   {3, 3, 57},       {0, 150, 1000000}, {6, 50, 125000},  {-1, 50, 125000},
}};

} // namespace

TEST(StatCalculatorExperience, CurveThresholds)
{
  for (const auto& c : thresholdCases)
    EXPECT_EQ(StatCalculator::experience(c.level, c.growthRate), c.experience)
        << "curve " << c.growthRate << " level " << c.level;
}

TEST(StatCalculatorExperience, LevelsBelowTwoNeedOnePoint)
{
  for (std::int64_t curve = -1; curve <= 6; ++curve) {
    for (const std::int64_t level : {std::int64_t{1}, std::int64_t{0}, std::int64_t{-5}})
      EXPECT_EQ(StatCalculator::experience(level, curve), 1u) << "curve " << curve << " level " << level;
  }
}

TEST(StatCalculatorLevel, LevelFromExperience)
{
  EXPECT_EQ(StatCalculator::level(0, 0), 1);
  EXPECT_EQ(StatCalculator::level(7, 0), 1);
  EXPECT_EQ(StatCalculator::level(8, 0), 2);
  EXPECT_EQ(StatCalculator::level(1000000, 0), 100);
  EXPECT_EQ(StatCalculator::level(0xFFFFFFFFu, 0), 100);
  EXPECT_EQ(StatCalculator::level(599999, 1), 99);
  EXPECT_EQ(StatCalculator::level(600000, 1), 100);
  EXPECT_EQ(StatCalculator::level(1957, 2), 15);
  EXPECT_EQ(StatCalculator::level(1956, 2), 14);
  EXPECT_EQ(StatCalculator::level(8, 6), 2);
  EXPECT_EQ(StatCalculator::level(7, -1), 1);
}

TEST(StatCalculatorLevel, EveryThresholdStartsItsLevel)
{
  for (std::int64_t curve = 0; curve <= 5; ++curve) {
    for (std::int64_t level = 2; level <= 100; ++level) {
      const std::uint32_t threshold = StatCalculator::experience(level, curve);
      EXPECT_EQ(StatCalculator::level(threshold, curve), level) << "curve " << curve << " level " << level;
      EXPECT_EQ(StatCalculator::level(threshold - 1, curve), level - 1)
          << "curve " << curve << " level " << level;
    }
  }
}

namespace {
const BaseStats garchompBase{108, 130, 95, 102, 80, 85};
const IVSpread someIVs{31, 30, 29, 28, 27, 26};
const EVSpread someEVs{4, 252, 0, 252, 0, 3};
} // namespace

TEST(StatCalculatorStats, NeutralNature)
{
  // HP: ((216 + 31 + 1) * 50) / 100 + 60; others: ((2b + iv + ev/4) * 50) / 100 + 5.
  const BaseStats expected{184, 181, 114, 152, 98, 103};
  EXPECT_EQ(StatCalculator::stats(garchompBase, someIVs, someEVs, 50, 12, 445, false), expected);
  EXPECT_EQ(StatCalculator::stats(garchompBase, someIVs, someEVs, 50, 0, std::nullopt, false), expected);
}

TEST(StatCalculatorStats, NatureRaisesAndLowers)
{
  struct Case {
    std::int64_t nature;
    BaseStats expected;
  };
  const std::array<Case, 4> cases = {{
      {3, {184, 199, 114, 152, 88, 103}},  // attack up, special attack down
      {-1, {184, 181, 114, 152, 98, 103}}, // counts as 24, neutral
      {10, {184, 162, 114, 167, 98, 103}}, // speed up, attack down
      {23, {184, 181, 114, 152, 88, 113}}, // special defense up, special attack down
  }};
  for (const auto& c : cases)
    EXPECT_EQ(StatCalculator::stats(garchompBase, someIVs, someEVs, 50, c.nature, std::nullopt, false),
              c.expected)
        << "nature " << c.nature;
  // Negative natures wrap: −6 is 19.
  EXPECT_EQ(StatCalculator::stats(garchompBase, someIVs, someEVs, 50, -6, std::nullopt, false),
            StatCalculator::stats(garchompBase, someIVs, someEVs, 50, 19, std::nullopt, false));
}

TEST(StatCalculatorStats, ShedinjaHasOneHP)
{
  const BaseStats shedinja{1, 90, 45, 40, 30, 30};
  const BaseStats normal = StatCalculator::stats(shedinja, someIVs, someEVs, 50, 0, std::nullopt, false);
  EXPECT_GT(normal.hp, 1);
  for (const auto& result : {StatCalculator::stats(shedinja, someIVs, someEVs, 50, 0, 303, false),
                             StatCalculator::stats(shedinja, someIVs, someEVs, 50, 0, std::nullopt, true)}) {
    EXPECT_EQ(result.hp, 1);
    BaseStats others = result;
    others.hp = normal.hp;
    EXPECT_EQ(others, normal);
  }
}

TEST(StatCalculatorStats, LevelClampedAndIVsUnmasked)
{
  EXPECT_EQ(StatCalculator::stats(garchompBase, someIVs, someEVs, 0, 0, std::nullopt, false),
            StatCalculator::stats(garchompBase, someIVs, someEVs, 1, 0, std::nullopt, false));
  EXPECT_EQ(StatCalculator::stats(garchompBase, someIVs, someEVs, 250, 0, std::nullopt, false),
            StatCalculator::stats(garchompBase, someIVs, someEVs, 100, 0, std::nullopt, false));
  // An individual value of 255 enters whole: ((2 + 255) * 100) / 100 + 5.
  const BaseStats stats = StatCalculator::stats({1, 1, 1, 1, 1, 1}, IVSpread::all(255), EVSpread::zero, 100,
                                                0, std::nullopt, false);
  EXPECT_EQ(stats.attack, 262);
  EXPECT_EQ(stats.hp, 367);
}

TEST(StatCalculatorGen1, StatFormula)
{
  struct Case {
    std::int64_t base, dv, statExp, level;
    bool isHP;
    std::int64_t expected;
  };
  const std::array<Case, 7> cases = {{
      {106, 15, 65535, 100, true, 415},  // s = 255
      {106, 15, 0, 100, true, 352},      // s = 0
      {106, 15, 1, 100, false, 247},     // s = 1, 1/4 = 0
      {106, 15, 17, 100, false, 248},    // s = 5
      {106, 15, 64516, 100, false, 310}, // s = 254
      {45, 8, 100, 0, false, 6},         // level 0 counts as 1
      {45, 8, 100, 5, true, 20},
  }};
  for (const auto& c : cases)
    EXPECT_EQ(StatCalculator::gen1Stat(c.base, c.dv, c.statExp, c.level, c.isHP), c.expected)
        << "base " << c.base << " statExp " << c.statExp << " level " << c.level;
}

TEST(StatTypes, ZeroAllAndTotal)
{
  EXPECT_EQ(IVSpread::zero, (IVSpread{0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(IVSpread::all(31), (IVSpread{31, 31, 31, 31, 31, 31}));
  EXPECT_EQ(EVSpread{}.total(), 0);
  EXPECT_EQ((EVSpread{255, 255, 255, 255, 255, 255}).total(), 1530);
  EXPECT_NE((ContestStats{1, 0, 0, 0, 0, 0}), ContestStats::zero);
}

TEST(StatTypes, HashFollowsFieldOrder)
{
  const std::unordered_set<IVSpread> set = {IVSpread{1, 2, 3, 4, 5, 6}, IVSpread{6, 5, 4, 3, 2, 1},
                                            IVSpread{1, 2, 3, 4, 5, 6}};
  EXPECT_EQ(set.size(), 2u);
  EXPECT_NE(std::hash<BaseStats>{}(BaseStats{1, 2, 3, 4, 5, 6}),
            std::hash<BaseStats>{}(BaseStats{2, 1, 3, 4, 5, 6}));
}

TEST(StatTypes, BaseStatsJSON)
{
  const BaseStats stats{45, 49, 49, 45, 65, 65};
  const nlohmann::json j = stats;
  EXPECT_EQ(j,
            nlohmann::json::parse(
                R"({"hp":45,"attack":49,"defense":49,"speed":45,"specialAttack":65,"specialDefense":65})"));
  EXPECT_EQ(j.get<BaseStats>(), stats);
  nlohmann::json missing = j;
  missing.erase("speed");
  EXPECT_THROW(missing.get<BaseStats>(), nlohmann::json::exception);
}
