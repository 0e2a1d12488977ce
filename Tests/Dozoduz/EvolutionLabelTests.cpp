#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "QuarnKit/Dozoduz/EvolutionLabels.h"

namespace quarn::test {
namespace {

using EvolutionLabels::MethodLabel;
using Item = std::optional<std::string>;

TEST(EvolutionLabelGen3, LabelsEveryCode)
{
  struct Case {
    std::int64_t method;
    std::int64_t param;
    Item item;
    const char* label;
  };
  const std::vector<Case> cases = {
      {1, 0, {}, "Friendship"},
      {2, 0, {}, "Friendship (Day)"},
      {3, 0, {}, "Friendship (Night)"},
      {4, 16, {}, "Lv 16"},
      {8, 20, {}, "Lv 20"},
      {14, -3, {}, "Lv -3"},
      {5, 0, {}, "Trade"},
      {6, 198, "KING'S ROCK", "Trade holding KING'S ROCK"},
      {6, 198, {}, "Trade holding item"},
      {7, 94, "THUNDERSTONE", "Use THUNDERSTONE"},
      {7, 999, {}, "Use Stone"},
      {15, 170, {}, "Beauty"},
      {0, 5, {}, "Evolve"},
      {16, 5, {}, "Evolve"},
      {-1, 5, {}, "Evolve"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(EvolutionLabels::gen3Label(c.method, c.param, c.item), c.label) << "code " << c.method;
}

TEST(EvolutionLabelGen3, PlaceholderItemNamesAreNoNames)
{
  EXPECT_EQ(EvolutionLabels::usableItemName(Item("?BALL")), std::nullopt);
  EXPECT_EQ(EvolutionLabels::usableItemName(Item("")), std::nullopt);
  EXPECT_EQ(EvolutionLabels::usableItemName(std::nullopt), std::nullopt);
  EXPECT_EQ(EvolutionLabels::usableItemName(Item("SUN STONE")), Item("SUN STONE"));
}

struct TextCase {
  const char* method;
  std::int64_t param;
  Item item;
  const char* condition;
  MethodLabel expected;
};

TEST(EvolutionLabelGen1, LabelsEveryMethod)
{
  const std::vector<TextCase> cases = {
      {"level", 16, {}, "", {1, "Lv 16"}},
      {"item", 0, "MOON_STONE", "", {2, "Moon Stone"}},
      {"item", 0, {}, "", {2, "Stone"}},
      {"trade", 0, {}, "", {3, "Trade"}},
      {"", 0, {}, "", {0, ""}},
      {"Level", 5, {}, "", {0, "Level"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(EvolutionLabels::gen1EvoLabel(c.method, c.param, c.item), c.expected) << c.method;
}

TEST(EvolutionLabelGen2, LabelsEveryMethod)
{
  const std::vector<TextCase> cases = {
      {"level", 16, {}, "", {1, "Lv 16"}},
      {"level", 16, {}, "day", {1, "Lv 16"}}, // no suffix for level-up
      {"item", 0, "sun_stone", "", {2, "Sun Stone"}},
      {"item", 0, {}, "", {2, "Stone"}},
      {"trade", 0, {}, "", {3, "Trade"}},
      {"trade", 0, "KINGS_ROCK", "", {3, "Trade holding Kings Rock"}},
      {"happiness", 0, {}, "", {4, "Happiness"}},
      {"happiness", 0, {}, "nite", {4, "Happiness (Nite)"}},
      {"stats", 0, {}, "atk_lt_def", {5, "Level (Atk Lt Def)"}},
      {"stats", 20, {}, "atk_lt_def", {5, "Lv 20 (Atk Lt Def)"}},
      {"stats", 20, {}, "", {5, "Lv 20"}},
      {"LEVEL", 20, {}, "", {0, "LEVEL"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(EvolutionLabels::gen2EvoLabel(c.method, c.param, c.item, c.condition), c.expected)
        << c.method << " / " << c.condition;
}

TEST(EvolutionLabelGen4, WorkedExamplesAndRuleOrder)
{
  const std::vector<TextCase> cases = {
      // Worked examples.
      {"level", 1, {}, "knows_ancient-power", {4, "Level up knowing Ancient Power"}},
      {"level", 1, "razor_fang", "nite", {4, "Level up holding Razor Fang at night"}},
      {"level", 30, {}, "day", {4, "Lv 30 during the day"}},
      {"level", 30, {}, "female", {4, "Lv 30"}},
      {"level", 1, {}, "female", {4, "Level up (Female)"}},
      {"trade", 0, {}, "for_species_616", {5, "Trade for Shelmet"}},
      {"happiness", 0, {}, "", {1, "Friendship"}},
      {"stats", 20, {}, "atk_gt_def", {8, "Lv 20 (Atk Gt Def)"}},
      // Level-up rows, first matching test wins.
      {"level", 170, "prism_scale", "beauty", {15, "Max Beauty (170)"}},
      {"level", 1, "oval_stone", "day", {4, "Level up holding Oval Stone during the day"}},
      {"level", 1, "razor_claw", "knows_x", {4, "Level up holding Razor Claw"}},
      {"level", 1, {}, "with_species_223", {4, "Level up with Remoraid in party"}},
      {"level", 1, {}, "at_mt_coronet", {4, "Level up at Mt Coronet"}},
      {"level", 1, {}, "at_moss-rock", {4, "Level up at Moss Rock"}},
      {"level", 1, {}, "nite", {4, "Level up (Nite)"}},
      {"level", 0, {}, "", {4, "Level up"}},
      {"level", 2, {}, "", {4, "Lv 2"}},
      {"level", 36, {}, "nite", {4, "Lv 36 at night"}},
      // Items and trades.
      {"item", 0, "shiny_stone", "", {7, "Shiny Stone"}},
      {"item", 0, {}, "male", {7, "Stone (Male)"}},
      {"item", 0, "dawn_stone", "female", {7, "Dawn Stone (Female)"}},
      {"trade", 0, {}, "", {5, "Trade"}},
      {"trade", 0, "metal_coat", "", {6, "Trade holding Metal Coat"}},
      {"trade", 0, "dubious_disc", "day", {6, "Trade holding Dubious Disc (Day)"}},
      {"trade", 0, "metal_coat", "for_species_588", {5, "Trade for Karrablast"}},
      {"trade", 0, {}, "for_species_999", {5, "Trade for species #999"}},
      {"trade", 0, {}, "for_species_", {5, "Trade for species #"}},
      // Friendship and stats.
      {"happiness", 0, {}, "day", {2, "Friendship during the day"}},
      {"happiness", 0, {}, "nite", {3, "Friendship at night"}},
      {"happiness", 0, {}, "night", {1, "Friendship"}},
      {"stats", 0, {}, "atk_eq_def", {8, "Level (Atk Eq Def)"}},
      // Unknown method texts are kept as they are.
      {"Level", 5, {}, "", {0, "Level"}},
      {"LEVEL", 5, {}, "", {0, "LEVEL"}},
      {"", 0, {}, "", {0, ""}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(EvolutionLabels::gen4EvoLabel(c.method, c.param, c.item, c.condition), c.expected)
        << c.method << " / " << c.param << " / " << c.item.value_or("-") << " / " << c.condition;
}

TEST(EvolutionLabelText, CapitalisesEachWord)
{
  EXPECT_EQ(EvolutionLabels::capitalised("tHUNDER  sTONE\tx\ny"), "Thunder  Stone\tX\nY");
  EXPECT_EQ(EvolutionLabels::capitalised(""), "");
}

} // namespace
} // namespace quarn::test
