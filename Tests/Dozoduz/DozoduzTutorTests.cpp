#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "Dozoduz/DozoduzStoreFixture.h"

namespace quarn::test {
namespace {

class DozoduzTutor : public DozoduzStoreFixture {};
class DozoduzPlaceMaps : public DozoduzStoreFixture {};

TEST_F(DozoduzTutor, TutorsAreKeyedByMoveAndTheLaterStoredRowWins)
{
  insert("INSERT INTO tutor_info VALUES ('emerald', 38, 'Fortree City', NULL, 'Free', 2, 'once'),"
         " ('emerald', 5, 'Mauville City', 9, '$0', 0, ''), ('emerald', 38, 'Slateport City', 4, 'Free', "
         "NULL, NULL),"
         " ('ruby', 1, 'x', NULL, NULL, NULL, NULL);");
  const std::map<std::int64_t, TutorInfo> expected = {
      {5, TutorInfo{5, "Mauville City", 9, "$0", false, ""}},
      {38, TutorInfo{38, "Slateport City", 4, "Free", false, ""}}};
  EXPECT_EQ(store().tutorInfo(GameVersion::emerald), expected);
  EXPECT_TRUE(store().tutorInfo(GameVersion::sapphire).empty());

  insert("INSERT INTO tutor_info VALUES ('platinum', 7, 'Route 212', NULL, '4 Red Shards', 2, NULL);");
  EXPECT_EQ(store().tutorInfo(GameVersion::platinum).at(7),
            (TutorInfo{7, "Route 212", std::nullopt, "4 Red Shards", true, ""}));
}

TEST_F(DozoduzTutor, MoveReminderIsTheFirstStoredRowOrAbsent)
{
  insert("INSERT INTO move_reminder VALUES ('heartGold', 'Blackthorn City', 12, 'Heart Scale', NULL),"
         " ('heartGold', 'Elsewhere', NULL, NULL, NULL), ('red', NULL, NULL, NULL, NULL);");
  EXPECT_EQ(store().moveReminder(GameVersion::heartGold),
            (MoveReminderInfo{"Blackthorn City", 12, "Heart Scale", ""}));
  EXPECT_EQ(store().moveReminder(GameVersion::red), (MoveReminderInfo{"", std::nullopt, "", ""}));
  EXPECT_EQ(store().moveReminder(GameVersion::blue), std::nullopt);
}

TEST_F(DozoduzTutor, StoryFlagsComeInFlagOrder)
{
  insert("INSERT INTO story_flag VALUES ('emerald', 2145, 'Beat Norman', NULL), ('emerald', 4, 'Got "
         "starter', 'x'),"
         " ('ruby', 1, 'Other', NULL);");
  EXPECT_EQ(store().storyFlagCatalog(GameVersion::emerald),
            (std::vector<StoryFlag>{{4, "Got starter", "x"}, {2145, "Beat Norman", ""}}));
  EXPECT_TRUE(store().storyFlagCatalog(GameVersion::fireRed).empty());
}

TEST_F(DozoduzPlaceMaps, RegionMapIsTheFirstStoredRowAndImagesSortByKind)
{
  insert("INSERT INTO region_map VALUES ('fireRed', 'kanto.png', 240, 160), ('fireRed', 'second.png', 1, 1),"
         " ('leafGreen', NULL, NULL, NULL);"
         "INSERT INTO region_map_image VALUES ('fireRed', 'sevii', 'sevii.png', 240, 160, 22, 15),"
         " ('fireRed', 'kanto', 'kanto.png', 240, 160, NULL, 15), ('fireRed', 'Zeta', 'z.png', 1, 1, 1, 1);");
  EXPECT_EQ(store().regionMap(GameVersion::fireRed), (RegionMap{"kanto.png", 240, 160}));
  EXPECT_EQ(store().regionMap(GameVersion::leafGreen), (RegionMap{"", 0, 0}));
  EXPECT_EQ(store().regionMap(GameVersion::ruby), std::nullopt);
  // Byte order: upper-case letters sort before lower-case ones.
  EXPECT_EQ(store().regionMaps(GameVersion::fireRed),
            (std::vector<RegionMapImage>{{"Zeta", "z.png", 1, 1, 1, 1},
                                         {"kanto", "kanto.png", 240, 160, 0, 15},
                                         {"sevii", "sevii.png", 240, 160, 22, 15}}));
  EXPECT_TRUE(store().regionMaps(GameVersion::leafGreen).empty());
}

} // namespace
} // namespace quarn::test
