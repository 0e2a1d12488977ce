#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "QuarnKit/GameData/AcquisitionMethod.h"
#include "QuarnKit/GameData/BerryInfo.h"
#include "QuarnKit/GameData/CompetitiveSet.h"
#include "QuarnKit/GameData/ContestMoveInfo.h"
#include "QuarnKit/GameData/MechanicsProfile.h"
#include "QuarnKit/GameData/MoveInfo.h"
#include "QuarnKit/GameData/MoveType.h"
#include "QuarnKit/GameData/NatureFlavor.h"
#include "QuarnKit/GameData/SpeciesAcquisition.h"
#include "QuarnKit/GameData/SpeciesInfo.h"
#include "QuarnKit/GameData/TypeMatchup.h"

using namespace quarn;
using json = nlohmann::json;

TEST(GameDataStoreModelTypes, MoveTypeRawValuesAndGen3Numbers)
{
  EXPECT_EQ(moveTypeFromRawValue("mystery"), MoveType::mystery);
  EXPECT_EQ(damageClass(MoveType::mystery), DamageClass::special);
  EXPECT_EQ(damageClass(MoveType::steel), DamageClass::physical);
  EXPECT_EQ(moveTypeFromRawValue("Fire"), std::nullopt);
  EXPECT_EQ(moveTypeFromRawValue(""), std::nullopt);
  for (auto type : allMoveTypes)
    EXPECT_EQ(moveTypeFromRawValue(rawValue(type)), type);

  struct Case {
    std::int64_t number;
    MoveType type;
  };
  const Case cases[] = {{0, MoveType::normal}, {8, MoveType::steel}, {9, MoveType::mystery},
                        {10, MoveType::fire},  {17, MoveType::dark}, {18, MoveType::normal},
                        {-1, MoveType::normal}};
  for (const auto& c : cases)
    EXPECT_EQ(moveTypeFromGen3Number(c.number), c.type) << c.number;
  EXPECT_EQ(damageClassFromRawValue("Status"), std::nullopt);
  EXPECT_EQ(damageClassFromRawValue("status"), DamageClass::status);
}

TEST(GameDataStoreModelTypes, MoveDerivedValues)
{
  MoveInfo move{1, "X", MoveType::fire, 0, 10, 100, "", 0, 0, 0, 0, 0, std::nullopt};
  EXPECT_EQ(move.damageClass(), DamageClass::status);
  move.type = MoveType::normal;
  move.power = 40;
  EXPECT_EQ(move.damageClass(), DamageClass::physical);
  move.type = MoveType::fire;
  move.damageClassOverride = DamageClass::physical;
  EXPECT_EQ(move.damageClass(), DamageClass::physical);

  for (std::int64_t target : {0, 1, 3, 128, -2}) {
    move.targetRaw = target;
    EXPECT_EQ(move.targetLabel(), "Selected target") << target;
  }
  move.targetRaw = 64;
  EXPECT_EQ(move.targetLabel(), "Opponents' side");

  move.flagsRaw = 0x3F;
  EXPECT_EQ(move.flagLabels(), (std::vector<std::string>{"Protectable", "Magic Coat", "Snatchable",
                                                         "Mirror Move", "King's Rock"}));
  EXPECT_TRUE(move.makesContact());
  move.flagsRaw = 0x01;
  EXPECT_TRUE(move.flagLabels().empty());
  EXPECT_TRUE(move.makesContact());
  move.flagsRaw = 0x40;
  EXPECT_TRUE(move.flagLabels().empty());
  EXPECT_FALSE(move.makesContact());
}

TEST(GameDataStoreModelTypes, LabelsOfContestBerryAndNature)
{
  EXPECT_EQ((ContestMoveInfo{1, 3, 0, 0}).categoryName(), "Smart");
  EXPECT_EQ((ContestMoveInfo{1, 5, 0, 0}).categoryName(), "\u2014");
  EXPECT_EQ((ContestMoveInfo{1, -1, 0, 0}).categoryName(), "\u2014");
  BerryInfo berry{};
  EXPECT_EQ(berry.firmnessName(), "Unknown");
  berry.firmness = 6;
  EXPECT_EQ(berry.firmnessName(), "\u2014");
  berry.dry = 4;
  EXPECT_EQ(berry.flavors()[1], (std::pair<std::string, std::int64_t>{"Dry", 4}));
  EXPECT_EQ(berry.flavors().size(), 5u);

  EXPECT_EQ((NatureFlavor{0, 0, 0, 0, 0, 0}).likedFlavor(), std::nullopt);
  EXPECT_EQ((NatureFlavor{0, 0, 0, 0, 0, 0}).dislikedFlavor(), std::nullopt);
  EXPECT_EQ((NatureFlavor{1, 1, -1, 0, 0, 0}).likedFlavor(), "Spicy");
  EXPECT_EQ((NatureFlavor{1, 1, -1, 0, 0, 0}).dislikedFlavor(), "Dry");
}

TEST(GameDataStoreModelTypes, EventKindInNotes)
{
  struct Case {
    std::string note;
    std::optional<std::string> kind;
    std::string stripped;
  };
  const Case cases[] = {
      {"plain note", std::nullopt, "plain note"},
      {"  spaced  ", std::nullopt, "  spaced  "},
      {"ends event_kind:", std::nullopt, "ends"},
      {"word event_kind:   tag more", "tag", "word"},
      {"word event_kind:\ntag", "tag", "word"},
      {"  word  event_kind:tag", "tag", "word"},
      {"event_kind:tag", "tag", ""},
      {"EVENT_KIND:tag", std::nullopt, "EVENT_KIND:tag"},
      {"a event_kind:x b event_kind:y", "x", "a"},
  };
  for (const auto& c : cases) {
    SpeciesAcquisition acquisition{1,           AcquisitionMethod::event, std::nullopt, std::nullopt, c.note,
                                   std::nullopt};
    EXPECT_EQ(acquisition.eventKind(), c.kind) << c.note;
    EXPECT_EQ(SpeciesAcquisition::strippingEventKind(c.note), c.stripped) << c.note;
  }
}

TEST(GameDataStoreModelTypes, AcquisitionMethodAndEquality)
{
  EXPECT_EQ(acquisitionMethodFromRawValue("static"), AcquisitionMethod::staticEncounter);
  EXPECT_EQ(acquisitionMethodFromRawValue("trade_cross_version"), AcquisitionMethod::tradeCrossVersion);
  EXPECT_EQ(acquisitionMethodFromRawValue("Static"), std::nullopt);
  EXPECT_EQ(acquisitionMethodFromRawValue("staticEncounter"), std::nullopt);
  for (auto method : allAcquisitionMethods)
    EXPECT_EQ(acquisitionMethodFromRawValue(rawValue(method)), method);

  const SpeciesAcquisition absent{1, AcquisitionMethod::wild, std::nullopt, 5, "", std::nullopt};
  const SpeciesAcquisition zero{1, AcquisitionMethod::wild, 0, 5, "", std::nullopt};
  EXPECT_NE(absent, zero);

  CompetitiveSet a{1, 3, "A", "OU", {1, 2, 3, 4}, 0, 0, 0, {}, {}, ""};
  CompetitiveSet b = a;
  b.speciesInternalID = 2;
  EXPECT_EQ(a.id(), b.id());
  EXPECT_NE(a, b);

  EXPECT_FALSE((SpeciesInfo{1, 1, "", {}, {}, {}, {}, 0, {15}}).isBreedable());
  EXPECT_FALSE((SpeciesInfo{1, 1, "", {}, {}, {}, {}, 0, {1, 15}}).isBreedable());
  EXPECT_TRUE((SpeciesInfo{1, 1, "", {}, {}, {}, {}, 0, {}}).isBreedable());
}

TEST(GameDataStoreModelTypes, JsonRoundTripsAndStrictDecoding)
{
  const MoveInfo move{52, "Ember", MoveType::fire, 40, 25, 100, "May burn.", 4, 0, 10, 0, 0x13, std::nullopt};
  const json encoded = move;
  EXPECT_FALSE(encoded.contains("damageClassOverride"));
  EXPECT_EQ(encoded.at("type"), "fire");
  EXPECT_EQ(encoded.get<MoveInfo>(), move);

  json withNull = encoded;
  withNull["damageClassOverride"] = nullptr;
  EXPECT_EQ(withNull.get<MoveInfo>().damageClassOverride, std::nullopt);
  json withOverride = encoded;
  withOverride["damageClassOverride"] = "special";
  EXPECT_EQ(withOverride.get<MoveInfo>().damageClassOverride, DamageClass::special);

  json missingEffect = encoded;
  missingEffect.erase("effect");
  EXPECT_THROW(missingEffect.get<MoveInfo>(), json::exception);
  json badType = encoded;
  badType["type"] = "Fire";
  EXPECT_THROW(badType.get<MoveInfo>(), json::exception);
  json wrongKind = encoded;
  wrongKind["power"] = "40";
  EXPECT_THROW(wrongKind.get<MoveInfo>(), json::exception);

  const SpeciesInfo species{
      277,  252, "Treecko", {40, 45, 35, 70, 65, 55}, {0, 0, 0, 1, 0, 0}, {MoveType::grass},
      {65}, 31,  {1, 14}};
  const json speciesJSON = species;
  EXPECT_EQ(speciesJSON.at("baseStats").at("specialAttack"), 65);
  EXPECT_EQ(speciesJSON.get<SpeciesInfo>(), species);

  const MechanicsProfile profile{1,         MechanicsProfile::StatModel::combinedSpecial,
                                 "by_type", "gen1",
                                 false,     false,
                                 false,     false,
                                 false,     false,
                                 false,     true,
                                 false,     false};
  const json profileJSON = profile;
  EXPECT_EQ(profileJSON.at("statModel"), "combined_special");
  EXPECT_EQ(profileJSON.get<MechanicsProfile>(), profile);

  const TypeMatchup matchup{MoveType::ghost, MoveType::psychic, 0.0};
  EXPECT_EQ(json(matchup).get<TypeMatchup>(), matchup);
}
