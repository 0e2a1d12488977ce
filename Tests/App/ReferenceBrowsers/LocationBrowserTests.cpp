#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QLabel>

#include "App/ReferenceBrowsers/ReferenceBrowserTestSupport.h"
#include "OstrelTolv/Design/BronzeChrome.h"
#include "OstrelTolv/Design/TypeStyle.h"
#include "OstrelTolv/ReferenceBrowsers/LocationTolvView.h"
#include "OstrelTolv/ReferenceBrowsers/ReferenceBrowserFrame.h"
#include "OstrelTolv/ReferenceBrowsers/ReferenceBrowserText.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "QuarnKit/Dozoduz/DozoduzSQLiteStore.h"
#include "Support/FakeDozoduzStore.h"
#include "Support/FakeGameDataStore.h"
#include "Support/TestGameDb.h"

namespace {

using ostrel::LocationDetail;
using ostrel::LocationTolvView;
using ostrel::test::labelTexts;
using quarn::GameVersion;
using quarn::LocationEncounterSpecies;
using quarn::TolvLocation;

TolvLocation place(std::int64_t id, std::string name, std::optional<std::string> region = std::nullopt)
{
  TolvLocation location;
  location.locationID = id;
  location.name = std::move(name);
  location.parentRegion = std::move(region);
  return location;
}

LocationEncounterSpecies encounter(std::int64_t species, std::string method, std::int64_t low,
                                   std::int64_t high, std::int64_t chance,
                                   std::optional<std::string> time = std::nullopt, std::string form = "base",
                                   std::optional<std::string> season = std::nullopt)
{
  LocationEncounterSpecies row;
  row.speciesKey = species;
  row.formKey = std::move(form);
  row.method = std::move(method);
  row.levelMin = low;
  row.levelMax = high;
  row.slotChance = chance;
  row.timeOfDay = std::move(time);
  row.season = std::move(season);
  return row;
}

class LocationBrowserTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    data = std::make_shared<quarn::test::FakeGameDataStore>();
    data->itemNames[13] = "Potion";
    ostrel::GameDataService::installShared(std::make_unique<ostrel::GameDataService>(data));
    store = std::make_shared<quarn::test::FakeDozoduzStore>();
  }

  std::vector<std::int64_t> listed(const QString& search)
  {
    LocationTolvView view(GameVersion::emerald, store);
    view.frame()->searchField()->setText(search);
    return view.filteredIDs();
  }

  std::shared_ptr<quarn::test::FakeGameDataStore> data;
  std::shared_ptr<quarn::test::FakeDozoduzStore> store;
};

TEST(PlainStringOrder, ComparesCodePointsAfterComposition)
{
  EXPECT_TRUE(ostrel::plainStringLess(QStringLiteral("Route 10"), QStringLiteral("Route 2")));
  EXPECT_TRUE(ostrel::plainStringLess(QStringLiteral("Route 101"), QStringLiteral("Route 11")));
  EXPECT_TRUE(ostrel::plainStringLess(QStringLiteral("Zinnia"), QStringLiteral("abandoned ship")));
  EXPECT_FALSE(ostrel::plainStringLess(QStringLiteral("Pok\u00E9mon"), QStringLiteral("Poke\u0301mon")))
      << "a composed and a decomposed é are equal";
  EXPECT_TRUE(ostrel::plainStringLess(QStringLiteral("\U0001F600"), QStringLiteral("\uFF21")) == false)
      << "a supplementary character sorts by its code point, not its UTF-16 units";
}

TEST_F(LocationBrowserTest, PlacesSortByDisplayNameAndSearchTheDisplayForm)
{
  store->locationLists[GameVersion::emerald] = {place(1, "Route2"),         place(2, "Route10"),
                                                place(3, "abandoned ship"), place(4, "Route101"),
                                                place(5, "Petalburg City"), place(6, "Petalburg City"),
                                                place(7, "Route1")};
  EXPECT_EQ(listed(QString()), (std::vector<std::int64_t>{5, 6, 7, 2, 4, 1, 3}));
  EXPECT_EQ(listed(QStringLiteral("route 1")), (std::vector<std::int64_t>{7, 2, 4}));
  EXPECT_TRUE(listed(QStringLiteral("route101")).empty());
  EXPECT_EQ(listed(QStringLiteral("  PETALBURG \t")), (std::vector<std::int64_t>{5, 6}));
  EXPECT_EQ(listed(QStringLiteral(" \t ")).size(), 7u);

  LocationTolvView view(GameVersion::emerald, store);
  EXPECT_EQ(view.selectedID(), 5) << "opens on the first place";
  view.frame()->searchField()->setText(QStringLiteral(" Nowhere "));
  EXPECT_EQ(view.frame()->countLine(), QStringLiteral("Emerald · 7 places"));
  EXPECT_EQ(labelTexts(view, QStringLiteral("locations.noMatch")),
            QStringList{QStringLiteral("No places match “ Nowhere ”.")});
  EXPECT_EQ(view.selectedID(), 5) << "typing never changes the selection";
  EXPECT_EQ(labelTexts(view, QStringLiteral("locations.detailTitle")),
            QStringList{QStringLiteral("Petalburg City")});
}

TEST_F(LocationBrowserTest, WithoutAStoreTheEmptyQuotesAndThePlaceholderShow)
{
  LocationTolvView view(GameVersion::emerald, nullptr);
  EXPECT_EQ(view.frame()->countLine(), QStringLiteral("Emerald · 0 places"));
  EXPECT_EQ(labelTexts(view, QStringLiteral("locations.noMatch")),
            QStringList{QStringLiteral("No places match “”.")});
  EXPECT_EQ(view.selectedID(), std::nullopt);
  EXPECT_EQ(view.findChild<QWidget*>(QStringLiteral("locations.unavailableState")), nullptr);
  EXPECT_FALSE(view.findChild<QWidget*>(QStringLiteral("locations.placeholder"))->isHidden());
}

TEST(LocationWildLines, MergeSortAndIdentify)
{
  const auto lines = LocationDetail::wildLines({
      encounter(100, "grass", 5, 6, 20),
      encounter(25, "grass", 3, 4, 60, std::nullopt, "base"),
      encounter(25, "grass", 6, 7, 50, std::nullopt, "alola"),
      encounter(25, "grass", 2, 2, 0, std::string()),
      encounter(25, "grass_spots", 9, 9, 110),
      encounter(25, "grass", 4, 4, 5, std::string("morn")),
      encounter(25, "grass", 4, 4, 5, std::string("day")),
  });
  std::vector<QString> ids;
  for (const auto& line : lines)
    ids.push_back(line.id());
  EXPECT_EQ(ids, (std::vector<QString>{QStringLiteral("25|grass_spots||"), QStringLiteral("25|grass||"),
                                       QStringLiteral("25|grass|day|"), QStringLiteral("25|grass|morn|"),
                                       QStringLiteral("100|grass||")}));
  EXPECT_EQ(lines[1].levelMin, 2) << "forms and an empty time merge";
  EXPECT_EQ(lines[1].levelMax, 7);
  EXPECT_EQ(lines[1].rate, 110);
  EXPECT_EQ(lines[0].rate, 110) << "uncapped; equal rates follow the id";

  // Equal rates follow the id: "grass_spots" before "grass" with a time, a time before none.
  const auto tied =
      LocationDetail::wildLines({encounter(25, "grass", 2, 2, 10), encounter(25, "grass_spots", 2, 2, 10),
                                 encounter(25, "grass", 2, 2, 10, std::string("nite"))});
  EXPECT_EQ(tied[0].method, "grass_spots");
  EXPECT_EQ(tied[1].timeOfDay, std::optional<std::string>("nite"));
  EXPECT_EQ(tied[2].timeOfDay, std::nullopt);
}

TEST(PlainStringOrder, NaturalOrderReadsNumbersByValue)
{
  EXPECT_TRUE(ostrel::naturalLess(QStringLiteral("2F"), QStringLiteral("10F")));
  EXPECT_TRUE(ostrel::naturalLess(QStringLiteral("B2F"), QStringLiteral("B10F")));
  EXPECT_TRUE(ostrel::naturalLess(QStringLiteral("10F"), QStringLiteral("B1F")));
  EXPECT_TRUE(ostrel::naturalLess(QStringLiteral("Room 2"), QStringLiteral("Room 10")));
  EXPECT_TRUE(ostrel::naturalLess(QStringLiteral("Room"), QStringLiteral("Room 1")));
  EXPECT_FALSE(ostrel::naturalLess(QStringLiteral("Room 1"), QStringLiteral("Room 1")));
  EXPECT_FALSE(ostrel::naturalLess(QStringLiteral("Area 07"), QStringLiteral("Area 7")));
}

// Seafoam Islands: each floor has its own table, so Zubat reads each floor's chance, never their 85 % sum;
// the summary names the floors.
TEST_F(LocationBrowserTest, APlaceOfSeveralAreasShowsItsRatesAreaByArea)
{
  const auto version = GameVersion::fireRed;
  const auto floor = [](LocationEncounterSpecies row, const char* area) {
    row.area = area;
    return row;
  };
  store->locationLists[version] = {place(139, "Seafoam Islands", std::string("Kanto"))};
  store->locationEncounterLists[{version, 139}] = {
      floor(encounter(41, "grass", 22, 24, 45), "1F"), floor(encounter(41, "grass", 26, 28, 40), "B10F"),
      floor(encounter(86, "surf", 25, 35, 60), "B4F"), floor(encounter(86, "surf", 30, 35, 5), "B2F"),
      floor(encounter(86, "surf", 30, 35, 5), "B2F"),  encounter(129, "old_rod", 5, 5, 100)};
  const auto lines = LocationDetail::wildLines(store->locationEncounterLists[{version, 139}]);
  EXPECT_EQ(lines[0].id(), QStringLiteral("41|grass|||1F"));
  EXPECT_EQ(LocationDetail::areas(store->locationEncounterLists[{version, 139}]),
            (std::vector<std::string>{"1F", "B2F", "B4F", "B10F"}));

  LocationTolvView view(version, store);
  view.select(139);
  EXPECT_EQ(labelTexts(view, QStringLiteral("locations.areas")),
            QStringList{QStringLiteral("Areas: 1F, B2F, B4F, B10F")});
  EXPECT_EQ(labelTexts(view, QStringLiteral("locations.areaHeading")),
            (QStringList{QStringLiteral("Every area"), QStringLiteral("1F"), QStringLiteral("B2F"),
                         QStringLiteral("B4F"), QStringLiteral("B10F")}));
  EXPECT_EQ(labelTexts(view, QStringLiteral("locations.wildSpecies")),
            (QStringList{QStringLiteral("#129"), QStringLiteral("#041"), QStringLiteral("#086"),
                         QStringLiteral("#086"), QStringLiteral("#041")}));
  EXPECT_EQ(labelTexts(view, QStringLiteral("locations.rateText")),
            (QStringList{QStringLiteral("100%"), QStringLiteral("45%"), QStringLiteral("10%"),
                         QStringLiteral("60%"), QStringLiteral("40%")}));

  // A place of one table names no area.
  store->locationLists[version].push_back(place(102, "Route 2"));
  store->locationEncounterLists[{version, 102}] = {encounter(16, "grass", 3, 5, 45)};
  view.select(102);
  EXPECT_TRUE(labelTexts(view, QStringLiteral("locations.areas")).isEmpty());
  EXPECT_TRUE(labelTexts(view, QStringLiteral("locations.areaHeading")).isEmpty());
}

// The generated data: Seafoam Islands shows its five floors, and no floor's rate passes 100 %.
TEST_F(LocationBrowserTest, SeafoamIslandsShowsItsFloorsFromTheGeneratedData)
{
  const auto path = quarn::test::generatedGameDataPath();
  if (!path)
    QUARN_SKIP_WITHOUT_GENERATED_DATA("the generated gamedata.sqlite is missing");
  auto generated = std::make_shared<quarn::DozoduzSQLiteStore>(*path);
  LocationTolvView view(GameVersion::fireRed, generated);
  std::optional<std::int64_t> seafoam;
  for (const TolvLocation& location : generated->locations(GameVersion::fireRed))
    if (location.name == "Seafoam Islands")
      seafoam = location.locationID;
  ASSERT_TRUE(seafoam);
  view.select(*seafoam);
  EXPECT_EQ(labelTexts(view, QStringLiteral("locations.areas")),
            QStringList{QStringLiteral("Areas: 1F, B1F, B2F, B3F, B4F")});
  EXPECT_EQ(labelTexts(view, QStringLiteral("locations.areaHeading")),
            (QStringList{QStringLiteral("1F"), QStringLiteral("B1F"), QStringLiteral("B2F"),
                         QStringLiteral("B3F"), QStringLiteral("B4F")}));
  const QStringList rates = labelTexts(view, QStringLiteral("locations.rateText"));
  EXPECT_GT(rates.size(), 20);
  for (const QString& rate : rates)
    EXPECT_LE(QString(rate).remove(u'%').toInt(), 100) << rate.toStdString();
}

TEST(LocationLabels, MethodsTimesSeasonsAndLevels)
{
  const std::pair<const char*, const char*> methods[] = {
      {"old-rod", "Old Rod"},
      {"old_rod", "Old Rod"},
      {"rock_climb", "Rock Climb"},
      {"SURF", "Surf"},
      {"surf", "Surfing"},
      {"walk", "Tall Grass"},
      {"", ""},
      {"__odd__code", "Odd Code"},
      {"only_one", "Fixed Encounter"},
      {"super-rod-spots", "Rippling Water (Rod)"},
  };
  for (const auto& [code, label] : methods)
    EXPECT_EQ(LocationDetail::methodLabel(QString::fromUtf8(code)), QString::fromUtf8(label)) << code;
  EXPECT_EQ(LocationDetail::timeBandLabel(std::string("nite")), QStringLiteral("Night"));
  EXPECT_EQ(LocationDetail::timeBandLabel(std::string("Morn")), std::nullopt);
  EXPECT_EQ(LocationDetail::timeBandLabel(std::string("night")), std::nullopt);
  EXPECT_EQ(LocationDetail::seasonLabel(std::string("winter")), QStringLiteral("Winter"));
  EXPECT_EQ(LocationDetail::seasonLabel(std::string("fall")), std::nullopt);
  EXPECT_EQ(LocationDetail::seasonLabel(std::nullopt), std::nullopt);
  EXPECT_EQ(LocationDetail::levelText(5, 7), QStringLiteral("Lv 5\u20137"));
  EXPECT_EQ(LocationDetail::levelText(5, 5), QStringLiteral("Lv 5"));
  EXPECT_EQ(LocationDetail::timeHelp(QStringLiteral("Morning")),
            QStringLiteral("Grass encounters differ by time of day — this species appears in the morning."));
  EXPECT_EQ(LocationDetail::seasonHelp(QStringLiteral("Winter")),
            QStringLiteral("Generation V wild tables differ by season — this species appears in Winter."));
  EXPECT_EQ(LocationDetail::findMethodLabel(QStringLiteral("hidden ITEM")), QStringLiteral("Hidden Item"));
}

TEST_F(LocationBrowserTest, TheDetailShowsItsSectionsOnlyWhenTheyHaveRows)
{
  const auto version = GameVersion::emerald;
  store->locationLists[version] = {place(1, "Route101", std::string("Hoenn")), place(2, "Oldale Town", ""),
                                   place(3, "Route102")};
  store->locationEncounterLists[{version, 1}] = {
      encounter(7, "grass", 5, 7, 20, std::string("morn")),
      encounter(1234, "surf", 3, 3, 0, std::nullopt, "base", std::string("summer"))};
  store->trainerLists[version] = {quarn::TrainerInfo(9, "Youngster", "Calvin", 1, false, {{7, 5, {}}}),
                                  quarn::TrainerInfo(10, "Team Aqua Grunt", "", 1, false, {})};
  store->locatedFindLists[{version, 2}] = {{13, "hidden", 1, "behind the sign"}, {13, "ground item", 2, ""}};

  LocationTolvView view(version, store);
  view.select(1);
  EXPECT_EQ(labelTexts(view, QStringLiteral("locations.detailTitle")),
            QStringList{QStringLiteral("Route 101")});
  EXPECT_EQ(labelTexts(view, QStringLiteral("locations.region")), QStringList{QStringLiteral("Hoenn")});
  EXPECT_EQ(labelTexts(view, QStringLiteral("locations.sectionTitle")),
            (QStringList{QStringLiteral("Wild Pokémon"), QStringLiteral("Trainers — 2")}));
  EXPECT_EQ(labelTexts(view, QStringLiteral("locations.wildSpecies")),
            (QStringList{QStringLiteral("#007"), QStringLiteral("#1234")}));
  EXPECT_EQ(labelTexts(view, QStringLiteral("locations.levelText")),
            (QStringList{QStringLiteral("Lv 5\u20137"), QStringLiteral("Lv 3")}));
  EXPECT_EQ(labelTexts(view, QStringLiteral("locations.rateText")), QStringList{QStringLiteral("20%")});
  EXPECT_EQ(labelTexts(view, QStringLiteral("locations.trainerName")),
            (QStringList{QStringLiteral("Youngster Calvin"), QStringLiteral("Team Aqua Grunt")}));
  ASSERT_EQ(view.findChildren<ostrel::TagChip*>(QStringLiteral("locations.timeChip")).size(), 1);
  EXPECT_EQ(view.findChild<ostrel::TagChip*>(QStringLiteral("locations.seasonChip"))->text(),
            QStringLiteral("Summer"));

  view.select(2);
  EXPECT_TRUE(labelTexts(view, QStringLiteral("locations.region")).isEmpty())
      << "an empty region shows no line";
  EXPECT_EQ(labelTexts(view, QStringLiteral("locations.sectionTitle")), QStringList{QStringLiteral("Items")});
  EXPECT_EQ(labelTexts(view, QStringLiteral("locations.itemName")),
            (QStringList{QStringLiteral("Potion"), QStringLiteral("Potion ×2")}));
  EXPECT_TRUE(labelTexts(view, QStringLiteral("locations.emptySentence")).isEmpty());

  view.select(3);
  EXPECT_EQ(labelTexts(view, QStringLiteral("locations.emptySentence")),
            QStringList{QStringLiteral("No catalogued encounters, items, or trainers here.")});
}

} // namespace
