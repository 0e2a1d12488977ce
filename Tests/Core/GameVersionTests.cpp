#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "QuarnKit/Core/GameVersion.h"

using namespace quarn;

TEST(GameVersion, RawValuesMatchExactlyAndCaseSensitively)
{
  struct Case {
    const char* text;
    std::optional<GameVersion> expected;
  };
  const Case cases[] = {{"ruby", GameVersion::ruby},     {"Ruby", std::nullopt},    {"RUBY", std::nullopt},
                        {"black2", GameVersion::black2}, {"Black 2", std::nullopt}, {"", std::nullopt}};
  for (const auto& c : cases)
    EXPECT_EQ(gameVersionFromRawValue(c.text), c.expected) << c.text;
  for (GameVersion v : allGameVersions)
    EXPECT_EQ(gameVersionFromRawValue(rawValue(v)), v);
}

TEST(GameVersion, OriginGameIDIsTheInverseOnGeneration3)
{
  EXPECT_EQ(gameVersionFromOriginGameID(2), GameVersion::ruby);
  EXPECT_EQ(gameVersionFromOriginGameID(1), GameVersion::sapphire);
  for (std::int64_t bad : {0, 6, 15, -1})
    EXPECT_EQ(gameVersionFromOriginGameID(bad), std::nullopt) << bad;
  for (GameVersion v : GameVersions::gen3Versions())
    EXPECT_EQ(gameVersionFromOriginGameID(originGameID(v)), v);
  EXPECT_EQ(originGameID(GameVersion::diamond), 0);
}

TEST(GameVersion, FamiliesCounterpartsAndRegions)
{
  EXPECT_EQ(familyVersions(GameVersion::emerald), std::vector<GameVersion>{GameVersion::emerald});
  EXPECT_EQ(familyVersions(GameVersion::ruby),
            (std::vector<GameVersion>{GameVersion::ruby, GameVersion::sapphire}));
  EXPECT_EQ(familyVersions(GameVersion::gold), std::vector<GameVersion>{GameVersion::gold});
  const std::pair<GameVersion, GameVersion> partners[] = {
      {GameVersion::ruby, GameVersion::sapphire},     {GameVersion::sapphire, GameVersion::ruby},
      {GameVersion::emerald, GameVersion::leafGreen}, {GameVersion::fireRed, GameVersion::leafGreen},
      {GameVersion::leafGreen, GameVersion::fireRed}, {GameVersion::yellow, GameVersion::red},
      {GameVersion::crystal, GameVersion::gold},      {GameVersion::platinum, GameVersion::diamond},
      {GameVersion::white2, GameVersion::black2}};
  for (auto [v, partner] : partners)
    EXPECT_EQ(compareCounterpart(v), partner) << rawValue(v);
  EXPECT_EQ(region(GameVersion::heartGold), "Johto");
  EXPECT_EQ(region(GameVersion::fireRed), "Kanto");
  EXPECT_EQ(generation(GameVersion::heartGold), 4);
  EXPECT_EQ(generationName(GameVersion::black2), "Generation V");
  EXPECT_EQ(displayName(GameVersion::black2), "Black 2");
}

TEST(GameVersion, ListsAndVariants)
{
  EXPECT_EQ(GameVersions::gen5Versions().size(), 4u);
  EXPECT_EQ(GameVersions::gen4Versions().front(), GameVersion::diamond);
  EXPECT_EQ(titles(GameVariant::fireRedLeafGreen), (std::vector<std::string>{"FireRed", "LeafGreen"}));
  EXPECT_FALSE(usesSecurityKey(GameVariant::rubySapphire));
  EXPECT_TRUE(usesSecurityKey(GameVariant::emerald));
  EXPECT_EQ(gameVariantFromRawValue("emerald"), GameVariant::emerald);
  EXPECT_EQ(gameVariantFromRawValue("Emerald"), std::nullopt);
  EXPECT_EQ(variant(GameVersion::red), std::nullopt);
}

TEST(GameVersion, JsonRoundTripAndCorruptText)
{
  nlohmann::json j = GameVersion::soulSilver;
  EXPECT_EQ(j, "soulSilver");
  EXPECT_EQ(j.get<GameVersion>(), GameVersion::soulSilver);
  EXPECT_THROW(nlohmann::json("Soul Silver").get<GameVersion>(), nlohmann::json::type_error);
  EXPECT_THROW(nlohmann::json(3).get<GameVariant>(), nlohmann::json::type_error);
}
