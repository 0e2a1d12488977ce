#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QAbstractButton>

#include "OstrelTolv/Design/AccessibilityPrefs.h"
#include "OstrelTolv/Dozoduz/TolvMiniMap.h"

namespace {

namespace mm = ostrel::minimap;

quarn::RegionMapImage map(std::string kind, std::int64_t cols, std::int64_t rows)
{
  quarn::RegionMapImage out;
  out.mapKind = std::move(kind);
  out.imageRef = out.mapKind + ".png";
  out.widthPx = 200;
  out.heightPx = 100;
  out.gridCols = cols;
  out.gridRows = rows;
  return out;
}

void place(mm::Inputs& in, std::int64_t id, std::string kind, std::int64_t x, std::int64_t y)
{
  quarn::TolvLocation location;
  location.locationID = id;
  location.mapKind = std::move(kind);
  location.mapX = x;
  location.mapY = y;
  in.locationsByID[id] = location;
}

TEST(TolvMiniMapLogic, PinsShareACellWithTheSmallerIDAndScaleToTheGrid)
{
  mm::Inputs in;
  in.maps = {map("kanto", 20, 10)};
  place(in, 5, "kanto", 3, 4);
  place(in, 9, "kanto", 3, 4);
  place(in, 11, "hoenn", 1, 1);
  in.pinnedLocationIDs = {5, 9, 11, 40};
  const auto pins = mm::pins(in, "kanto", std::nullopt);
  ASSERT_EQ(pins.size(), 1u);
  EXPECT_EQ(pins[0].id, 5);
  EXPECT_DOUBLE_EQ(pins[0].nx, 0.175);
  EXPECT_DOUBLE_EQ(pins[0].ny, 0.45);
  in.maps.push_back(map("empty", 0, 10));
  EXPECT_TRUE(mm::pins(in, "empty", std::nullopt).empty());
}

TEST(TolvMiniMapLogic, SeviiBandCoversThePagesOfItsPlaces)
{
  mm::Inputs in;
  in.maps = {map("sevii", 10, 45)};
  place(in, 1, "sevii", 0, 17);
  place(in, 2, "sevii", 0, 20);
  in.pinnedLocationIDs = {1, 2};
  EXPECT_EQ(mm::seviiSlice(in), (mm::Slice{1, 1}));
  place(in, 1, "sevii", 0, 2);
  place(in, 2, "sevii", 0, 40);
  EXPECT_EQ(mm::seviiSlice(in), (mm::Slice{0, 3}));
  in.maps = {map("sevii", 10, 15)};
  EXPECT_FALSE(mm::seviiSlice(in));
}

TEST(TolvMiniMapLogic, TheDisplayedMapPrefersAChosenKindThatShowsSomething)
{
  mm::Inputs in;
  in.maps = {map("kanto", 10, 10), map("sevii", 10, 10), map("hoenn", 10, 10)};
  for (std::int64_t id = 1; id <= 3; ++id)
    place(in, id, "kanto", id, 0);
  for (std::int64_t id = 4; id <= 6; ++id)
    place(in, id, "sevii", id, 0);
  in.pinnedLocationIDs = {1, 2, 3, 4, 5, 6};
  EXPECT_EQ(mm::displayedMap(in)->mapKind, "kanto");
  in.chosenKind = "hoenn";
  EXPECT_EQ(mm::displayedMap(in)->mapKind, "kanto");
  in.chosenKind = "sevii";
  EXPECT_EQ(mm::displayedMap(in)->mapKind, "sevii");
  EXPECT_EQ(mm::pinnedKinds(in), (std::vector<std::string>{"kanto", "sevii"}));
  EXPECT_EQ(mm::kindTitle("sevii").toStdString(), "Sevii");
  EXPECT_EQ(mm::kindTitle("orre region").toStdString(), "Orre Region");
  // The generation a map was drawn for is no part of the region's name.
  EXPECT_EQ(mm::kindTitle("johto_gen2").toStdString(), "Johto");
  EXPECT_EQ(mm::kindTitle("Kanto_gen2").toStdString(), "Kanto");
}

TEST(TolvMiniMapLogic, ImageReferencesStayInsideTheMapsFolder)
{
  EXPECT_EQ(mm::mapImageName("kanto.png"), QStringLiteral("kanto"));
  EXPECT_EQ(mm::mapImageName("kanto"), QStringLiteral("kanto"));
  for (const char* bad : {"../x", "/etc/x", "a/b", "a\\b", "", ".png", "..", "C:x"})
    EXPECT_FALSE(mm::mapImageName(bad)) << bad;
  EXPECT_EQ(mm::fittedSize(200, 100, QSizeF(100, 100)), QSizeF(100, 50));
  EXPECT_EQ(mm::fittedSize(0, 100, QSizeF(100, 100)), QSizeF());
}

TEST(TolvMiniMapLogic, WithoutMapsTheWidgetShowsItsPlaceholder)
{
  ostrel::TolvMiniMap mini;
  mini.setData({}, {});
  EXPECT_TRUE(mini.showsPlaceholder());
  mini.setData({map("kanto", 10, 10)}, {});
  EXPECT_TRUE(mini.showsPlaceholder());
}

TEST(TolvMiniMapLogic, KindButtonsNeedTwoMapsAndTwoKindsToShow)
{
  mm::Inputs in;
  in.maps = {map("hoenn", 10, 10), map("kanto", 10, 10), map("sevii", 10, 10)};
  place(in, 1, "kanto", 1, 1);
  place(in, 2, "sevii", 2, 2);
  in.pinnedLocationIDs = {1};
  EXPECT_FALSE(mm::showsKindButtons(in)) << "three maps, one with pins";
  in.playerLocationID = 2;
  EXPECT_TRUE(mm::showsKindButtons(in)) << "the player's place counts as something to show";
  in.maps = {map("kanto", 10, 10)};
  EXPECT_FALSE(mm::showsKindButtons(in));
}

TEST(TolvMiniMapWidget, KindButtonsChooseTheMapAndThePulseRespectsReduceMotion)
{
  ostrel::TolvMiniMap mini;
  mini.resize(300, 180);
  quarn::TolvLocation kanto;
  kanto.locationID = 1;
  kanto.mapKind = "kanto";
  kanto.mapX = 1;
  kanto.mapY = 1;
  quarn::TolvLocation sevii = kanto;
  sevii.locationID = 2;
  sevii.mapKind = "sevii";
  mini.setData({map("kanto", 10, 10), map("sevii", 10, 10)}, {kanto, sevii});
  mini.setPinnedLocationIDs({1, 2});
  auto* button = mini.findChild<QAbstractButton*>(QStringLiteral("dozoduz.miniMap.kind.sevii"));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->toolTip(), QStringLiteral("Show the Sevii map"));
  EXPECT_FALSE(button->isChecked());
  button->click();
  EXPECT_EQ(mm::displayedMap(mini.inputs())->mapKind, "sevii");
  EXPECT_TRUE(button->isChecked());

  mini.setPlayerLocationID(2);
  mini.show();
  EXPECT_TRUE(mini.pulses());
  mini.hide();
  EXPECT_FALSE(mini.pulses());
  ostrel::AccessibilityPrefs::shared().setReduceMotion(true);
  mini.show();
  EXPECT_FALSE(mini.pulses());
  ostrel::AccessibilityPrefs::shared().setReduceMotion(false);
  mini.setPinnedLocationIDs({1});
  mini.setPlayerLocationID(std::nullopt);
  EXPECT_FALSE(mini.findChild<QWidget*>(QStringLiteral("dozoduz.miniMap.kinds"))->isVisibleTo(&mini));
}

} // namespace
