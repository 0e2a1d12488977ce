#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "OstrelTolv/Dozoduz/TolvDetailBuilder.h"
#include "OstrelTolv/Services/DozoduzService.h"
#include "Support/FakeDozoduzStore.h"

namespace {

using ostrel::TolvEncounterRow;
using quarn::GameVersion;

quarn::Encounter encounter(std::int64_t location, std::string method, std::int64_t minLevel,
                           std::int64_t maxLevel, std::int64_t chance)
{
  quarn::Encounter e;
  e.locationID = location;
  e.method = std::move(method);
  e.minLevel = minLevel;
  e.maxLevel = maxLevel;
  e.slotChance = chance;
  return e;
}

quarn::TolvLocation place(std::int64_t id, std::string name)
{
  quarn::TolvLocation location;
  location.locationID = id;
  location.name = std::move(name);
  return location;
}

quarn::AcquisitionRow fromPlace(std::int64_t acqID, std::optional<std::int64_t> location)
{
  quarn::AcquisitionRow row;
  row.acqID = acqID;
  row.sourceLocationID = location;
  return row;
}

struct TolvDetailBuilderTest : ::testing::Test {
  std::shared_ptr<quarn::test::FakeDozoduzStore> fake = std::make_shared<quarn::test::FakeDozoduzStore>();
  ostrel::DozoduzService service{fake};

  std::optional<ostrel::TolvDetail> build(std::int64_t key = 25)
  {
    return ostrel::TolvDetailBuilder::build(fake.get(), &*service.planner(), &*service.scoreEngine(),
                                            GameVersion::emerald, ostrel::TolvSelection{key, "base"},
                                            std::nullopt);
  }
};

TEST_F(TolvDetailBuilderTest, TopEncountersAreTheFourBestPlacesWithTheirLevels)
{
  quarn::DozoduzEntry entry;
  entry.version = GameVersion::emerald;
  entry.speciesKey = 25;
  entry.name = "Pikachu";
  fake->addEntry(entry);
  const quarn::test::FakeDozoduzStore::SpeciesRef ref{GameVersion::emerald, 25, "base"};
  fake->encounterLists[ref] = {
      encounter(10, "walk", 3, 5, 20),   encounter(10, "walk", 4, 7, 10), // 30 at Route A, Lv 3–7
      encounter(11, "walk", 12, 12, 30),                                  // 30 at Forest, Lv 12
      encounter(12, "walk", 5, 5, 50),   encounter(12, "surf", 5, 5, 60), // 60: the best method
      encounter(13, "walk", 2, 2, 5),    encounter(14, "walk", 2, 2, 40),
      encounter(15, "walk", 2, 2, 90), // a place the list does not hold
  };
  fake->locationLists[GameVersion::emerald] = {place(10, "Route A"), place(11, "Forest"),
                                               place(12, "Lake"),    place(13, "Cave"),
                                               place(14, "Tower"),   place(11, "Shadow")};
  fake->acquisitionLists[ref] = {fromPlace(1, 14), fromPlace(2, std::nullopt), fromPlace(3, 99),
                                 fromPlace(4, 14), fromPlace(5, 10)};
  const auto detail = build();
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->topEncounters, (std::vector<TolvEncounterRow>{{12, "Lake", 60, "Lv 5"},
                                                                  {14, "Tower", 40, "Lv 2"},
                                                                  {11, "Forest", 30, "Lv 12"},
                                                                  {10, "Route A", 30, "Lv 3\u20137"}}));
  EXPECT_EQ(detail->encounterLocations.size(), 5u); // 15 is unknown
  std::vector<std::int64_t> acquired;
  for (const auto& location : detail->acquisitionLocations)
    acquired.push_back(location.locationID);
  EXPECT_EQ(acquired, (std::vector<std::int64_t>{14, 10}));
}

TEST_F(TolvDetailBuilderTest, NoEntryNoDetailAndNoFurtherQuestions)
{
  EXPECT_FALSE(build(404));
  EXPECT_EQ(fake->totalCalls(), fake->calls("entry"));
  EXPECT_FALSE(ostrel::TolvDetailBuilder::build(fake.get(), nullptr, &*service.scoreEngine(),
                                                GameVersion::emerald, ostrel::TolvSelection{25, "base"},
                                                std::nullopt));
  EXPECT_EQ(ostrel::TolvDetailBuilder::levelsText(3, 7), "Lv 3\u20137");
}

} // namespace
