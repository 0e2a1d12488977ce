#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Dozoduz/DozoduzStoreFixture.h"
#include "QuarnKit/Dozoduz/DozoduzDecoding.h"

namespace quarn::test {
namespace {

TEST(DozoduzStoreTypeBytes, TablesOfEachGeneration)
{
  struct Case {
    std::string_view type;
    std::optional<std::int64_t> gen1, gen2, gen4;
  };
  const std::vector<Case> cases = {
      {"normal", 0, 0, 0},      {"fighting", 1, 1, 1},   {"flying", 2, 2, 2},   {"poison", 3, 3, 3},
      {"ground", 4, 4, 4},      {"rock", 5, 5, 5},       {"bug", 7, 7, 6},      {"ghost", 8, 8, 7},
      {"steel", {}, 9, 8},      {"fire", 20, 20, 10},    {"water", 21, 21, 11}, {"grass", 22, 22, 12},
      {"electric", 23, 23, 13}, {"psychic", 24, 24, 14}, {"ice", 25, 25, 15},   {"dragon", 26, 26, 16},
      {"dark", {}, 27, 17},     {"mystery", {}, {}, {}}, {"Fire", {}, {}, {}},  {"", {}, {}, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DozoduzDecoding::gen1TypeByte(c.type), c.gen1) << c.type;
    EXPECT_EQ(DozoduzDecoding::gen2TypeByte(c.type), c.gen2) << c.type;
    EXPECT_EQ(DozoduzDecoding::gen4TypeByte(c.type), c.gen4) << c.type;
  }
}

class DozoduzStoreHeaders : public DozoduzStoreFixture {
protected:
  void SetUp() override
  {
    const std::string species =
        " (species_key, type1, type2, catch_rate) VALUES"
        " (1, 'grass', 'poison', 45), (16, 'normal', NULL, 255), (126, 'fire', 'steel', 30),"
        " (212, 'bug', 'steel', 25), (999, 'mystery', 'fire', 3), (998, 'Fire', 'bogus', 7),"
        " (997, NULL, NULL, NULL);";
    for (const auto* table : {"gen1_species", "gen2_species", "gen4_species", "gen5_species"})
      insert(std::string("INSERT INTO ") + table + species);
    insert("INSERT INTO gen1_species_index (internal_id, species_key) VALUES (153, 1), (36, 16), (7, NULL);"
           "INSERT INTO gen2_species_index (internal_id, species_key) VALUES (1, 1), (16, 16);"
           "INSERT INTO gen4_species_index (internal_id, species_key) VALUES (494, 494), (500, 387);"
           "INSERT INTO gen5_species_index (internal_id, species_key) VALUES (650, 386);");
  }
};

TEST_F(DozoduzStoreHeaders, TypeBytesAndCatchRatePerGeneration)
{
  struct Case {
    std::int64_t key;
    SpeciesHeader gen1, gen2, gen4;
  };
  const std::vector<Case> cases = {
      {1, {22, 3, 45}, {22, 3, 45}, {12, 3, 45}},
      {16, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}}, // a single type is stored twice
      {126,
       {20, 20, 30},
       {20, 9, 30},
       {10, 8, 30}}, // Generation I has no steel: the second repeats the first
      {212, {7, 7, 25}, {7, 9, 25}, {6, 8, 25}},
      {999, {0, 20, 3}, {0, 20, 3}, {0, 10, 3}}, // mystery has no byte
      {998, {0, 0, 7}, {0, 0, 7}, {0, 0, 7}},
      {997, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(store().gen1SpeciesHeader(c.key), c.gen1) << c.key;
    EXPECT_EQ(store().gen2SpeciesHeader(c.key), c.gen2) << c.key;
    EXPECT_EQ(store().gen4SpeciesHeader(c.key), c.gen4) << c.key;
    EXPECT_EQ(store().gen5SpeciesHeader(c.key), c.gen4) << c.key;
  }
  EXPECT_EQ(store().gen1SpeciesHeader(2), std::nullopt);
  EXPECT_EQ(store().gen2SpeciesHeader(2), std::nullopt);
  EXPECT_EQ(store().gen4SpeciesHeader(2), std::nullopt);
  EXPECT_EQ(store().gen5SpeciesHeader(2), std::nullopt);
}

TEST_F(DozoduzStoreHeaders, IndexMapsBothWays)
{
  EXPECT_EQ(store().gen1NationalDex(153), 1);
  EXPECT_EQ(store().gen1InternalIndex(1), 153);
  EXPECT_EQ(store().gen1NationalDex(36), 16);
  EXPECT_EQ(store().gen1InternalIndex(16), 36);
  EXPECT_EQ(store().gen1NationalDex(7), 0); // row with a null species key
  EXPECT_EQ(store().gen1NationalDex(8), std::nullopt);
  EXPECT_EQ(store().gen1InternalIndex(2), std::nullopt);

  EXPECT_EQ(store().gen2NationalDex(16), 16);
  EXPECT_EQ(store().gen2InternalIndex(1), 1);
  EXPECT_EQ(store().gen2NationalDex(153), std::nullopt);

  EXPECT_EQ(store().gen4NationalDex(500), 387);
  EXPECT_EQ(store().gen4InternalIndex(387), 500);
  EXPECT_EQ(store().gen4InternalIndex(1), std::nullopt);

  EXPECT_EQ(store().gen5NationalDex(650), 386);
  EXPECT_EQ(store().gen5InternalIndex(386), 650);
  EXPECT_EQ(store().gen5NationalDex(1), std::nullopt);

  // The interface's own answers for an implementation that does not give them.
  const DozoduzStore& base = store();
  EXPECT_EQ(base.gen4NationalDex(500), 387);
}

} // namespace
} // namespace quarn::test
