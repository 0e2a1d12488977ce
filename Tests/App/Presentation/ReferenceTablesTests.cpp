#include <gtest/gtest.h>

#include "OstrelTolv/Presentation/Gen3MetLocation.h"
#include "OstrelTolv/Presentation/Gen3Reference.h"
#include "OstrelTolv/Presentation/GenderPresentation.h"
#include "OstrelTolv/Presentation/PlaceName.h"

using namespace ostrel;

TEST(ReferenceTables, MetLocationsAtTheirBoundaries)
{
  EXPECT_EQ(Gen3MetLocation::count(), 212);
  EXPECT_EQ(Gen3MetLocation::name(0), QStringLiteral("Littleroot Town"));
  EXPECT_EQ(Gen3MetLocation::name(88), QStringLiteral("Pallet Town"));
  EXPECT_EQ(Gen3MetLocation::name(66), QStringLiteral("Aqua Hideout"));
  EXPECT_EQ(Gen3MetLocation::name(66, quarn::GameVersion::ruby), QStringLiteral("Magma Hideout"));
  EXPECT_EQ(Gen3MetLocation::name(135), QStringLiteral("Pokémon Mansion"));
  EXPECT_EQ(Gen3MetLocation::name(212), QStringLiteral("Trainer Hill"));
  for (int absent : {87, 213, -1})
    EXPECT_FALSE(Gen3MetLocation::name(absent).has_value()) << absent;
}

TEST(ReferenceTables, LanguagesNaturesAndOrigins)
{
  EXPECT_EQ(Gen3Reference::languageName(2), QStringLiteral("English"));
  EXPECT_EQ(Gen3Reference::languageName(7), QStringLiteral("Spanish"));
  EXPECT_EQ(Gen3Reference::languageName(6), QStringLiteral("Language #6"));
  EXPECT_EQ(Gen3Reference::languageName(0), QStringLiteral("Language #0"));
  EXPECT_EQ(Gen3Reference::natureName(0), QStringLiteral("Hardy"));
  EXPECT_EQ(Gen3Reference::natureName(24), QStringLiteral("Quirky"));
  EXPECT_EQ(Gen3Reference::natureName(25), QStringLiteral("Nature #25"));
  EXPECT_EQ(Gen3Reference::natureName(-3), QStringLiteral("Nature #-3"));
  EXPECT_EQ(Gen3Reference::natureEffect(3), (Gen3Reference::NatureEffect{"Atk", "SpA"}));
  EXPECT_EQ(Gen3Reference::natureEffect(10), (Gen3Reference::NatureEffect{"Spe", "Atk"}));
  for (int none : {0, 6, 12, 18, 24, 25, -1})
    EXPECT_FALSE(Gen3Reference::natureEffect(none).has_value()) << none;
  EXPECT_EQ(Gen3Reference::originGameName(0), QStringLiteral("—"));
  EXPECT_EQ(Gen3Reference::originGameName(2), QStringLiteral("Ruby"));
  EXPECT_EQ(Gen3Reference::originGameName(6), QStringLiteral("Game #6"));
  EXPECT_EQ(Gen3Reference::originGameName(15), QStringLiteral("Colosseum / XD"));
}

TEST(ReferenceTables, GenderBadges)
{
  EXPECT_EQ(GenderPresentation::badge(0)->symbol, QStringLiteral("♂"));
  EXPECT_EQ(GenderPresentation::badge(1)->tint, PaletteTint::femalePink);
  EXPECT_EQ(GenderPresentation::badge(2)->tint, PaletteTint::bronzeText);
  EXPECT_FALSE(GenderPresentation::badge(3).has_value());
  EXPECT_EQ(genderTint(QStringLiteral("⚲")), PaletteTint::bronzeText);
}

TEST(ReferenceTables, PrettifiedPlaceNames)
{
  const std::pair<QString, QString> cases[] = {
      {"Route101", "Route 101"},
      {"route12b3", "route 12b 3"},
      {"B1F", "B1F"},
      {"R101", "R101"},
      {"Route 101", "Route 101"},
      {"", ""},
      {"12abc", "12abc"},
      {"área٣", "área ٣"},
      {"Café\u0301"
       "7",
       "Café\u0301 7"},
  };
  for (const auto& [in, out] : cases)
    EXPECT_EQ(prettifiedPlaceName(in), out) << in.toStdString();
}
