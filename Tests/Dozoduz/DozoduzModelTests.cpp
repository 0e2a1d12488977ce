#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "QuarnKit/Dozoduz/AcquisitionModel.h"
#include "QuarnKit/Dozoduz/DozoduzModel.h"

namespace quarn {
namespace {

TEST(DozoduzModel, BodyColorNamesOnlyInsideTheTable)
{
  EXPECT_EQ(Gen3BodyColor::name(0), std::optional<std::string_view>("Red"));
  EXPECT_EQ(Gen3BodyColor::name(9), std::optional<std::string_view>("Pink"));
  EXPECT_EQ(Gen3BodyColor::name(10), std::nullopt);
  EXPECT_EQ(Gen3BodyColor::name(-1), std::nullopt);
  TolvListItem item;
  item.bodyColor = 7;
  EXPECT_EQ(item.bodyColorName(), std::optional<std::string_view>("Gray"));
}

TEST(DozoduzModel, GrowthRateNamesFallBackToMediumFast)
{
  const std::vector<std::pair<std::int64_t, std::string_view>> cases = {
      {0, "Medium Fast"}, {1, "Erratic"}, {2, "Fluctuating"}, {3, "Medium Slow"},
      {4, "Fast"},        {5, "Slow"},    {6, "Medium Fast"}, {-1, "Medium Fast"},
  };
  for (const auto& [rate, name] : cases) {
    EXPECT_EQ(Gen3GrowthRate::name(rate), name) << rate;
    DozoduzEntry entry;
    entry.growthRate = rate;
    EXPECT_EQ(entry.growthRateName(), name) << rate;
  }
}

TEST(DozoduzModel, EntryBreedableUnlessNoEggsGroup)
{
  const std::vector<std::pair<std::vector<std::int64_t>, bool>> cases = {
      {{15}, false}, {{1, 15}, false}, {{}, true}, {{1, 4}, true}};
  for (const auto& [groups, breedable] : cases) {
    DozoduzEntry entry;
    entry.eggGroups = groups;
    EXPECT_EQ(entry.isBreedable(), breedable) << testing::PrintToString(groups);
  }
}

TEST(DozoduzModel, IdentitiesJoinKeysWithHyphens)
{
  DozoduzEntry entry;
  entry.version = GameVersion::black2;
  entry.speciesKey = 25;
  entry.formKey = "base";
  EXPECT_EQ(entry.id(), "black2-25-base");
  EXPECT_EQ((TolvListItem{201, "b", 0, 201, std::nullopt, "Unown B", {}, 0}).id(), "201-b");
  EXPECT_EQ((EvolutionNode{133, "base", "Eevee", 0}).id(), "133-base");
}

TEST(DozoduzModel, MoveLearnersCountsEachSpeciesOnce)
{
  const MoveLearners learners{{1, 2}, {2, 3}, {}, {1}};
  EXPECT_EQ(learners.totalSpecies(), 3);
  EXPECT_FALSE(learners.isEmpty());
  EXPECT_TRUE(MoveLearners{}.isEmpty());
  EXPECT_FALSE((MoveLearners{{}, {}, {}, {7}}).isEmpty());
}

TEST(DozoduzModel, TrainerDisplayNameHasNoTrailingSpace)
{
  const TrainerInfo named(3, "Youngster", "Joey", 12, false, {}, "Route 30");
  const TrainerInfo unnamed(4, "Rocket Grunt", "", std::nullopt, true, {});
  EXPECT_EQ(named.displayName(), "Youngster Joey");
  EXPECT_EQ(unnamed.displayName(), "Rocket Grunt");
  EXPECT_EQ(named.locationName, std::optional<std::string>("Route 30"));
  EXPECT_EQ(unnamed.locationName, std::nullopt);
}

TEST(DozoduzModel, SpecialEncounterIsZeroSlotChance)
{
  Encounter encounter;
  encounter.slotChance = 0;
  EXPECT_TRUE(encounter.isSpecialEncounter());
  encounter.slotChance = 1;
  EXPECT_FALSE(encounter.isSpecialEncounter());
  LocationEncounterSpecies atPlace;
  EXPECT_TRUE(atPlace.isSpecialEncounter());
  atPlace.slotChance = 20;
  EXPECT_FALSE(atPlace.isSpecialEncounter());
}

TEST(DozoduzModel, EqualValuesHashEqualAndEveryFieldCounts)
{
  DozoduzEntry a;
  a.version = GameVersion::emerald;
  a.speciesKey = 1;
  a.flavor = SpeciesFlavor{"A strange seed.", 7, 69, "Seed"};
  DozoduzEntry b = a;
  EXPECT_EQ(a, b);
  EXPECT_EQ(std::hash<DozoduzEntry>{}(a), std::hash<DozoduzEntry>{}(b));
  b.heldVeryRareItem = 0;
  EXPECT_NE(a, b);
  b = a;
  b.flavor->category = "Other";
  EXPECT_NE(a, b);
}

TEST(DozoduzModel, RequirementKindRawValuesAreExact)
{
  EXPECT_EQ(requirementKindFromRawValue("version_exclusive"), RequirementKind::versionExclusive);
  EXPECT_EQ(requirementKindFromRawValue("key_item"), RequirementKind::keyItem);
  EXPECT_EQ(requirementKindFromRawValue("safari_area"), RequirementKind::safariArea);
  EXPECT_EQ(acquisitionMethodFromRawValue("trade_cross_version"), AcquisitionMethod::tradeCrossVersion);
  for (const auto* text : {"keyItem", "Badge", "", "storyFlag", " badge"})
    EXPECT_EQ(requirementKindFromRawValue(text), std::nullopt) << text;
  for (const auto* text : {"staticEncounter", "tradeNPC", "Wild", ""})
    EXPECT_EQ(acquisitionMethodFromRawValue(text), std::nullopt) << text;
  for (const auto kind : allRequirementKinds)
    EXPECT_EQ(requirementKindFromRawValue(rawValue(kind)), kind);
  EXPECT_EQ(rawValue(allRequirementKinds.back()), "money");
}

TEST(DozoduzModel, PathRenumbersStepsAndCountsStatuses)
{
  const Requirement badge{RequirementKind::badge, 3, std::nullopt, 0};
  std::vector<AcquisitionStep> steps = {
      {7, "Get badge 3", "", badge, StepStatus::unmet, StepIcon::item},
      {7, "Go to Route 5", "", std::nullopt, StepStatus::unknown, StepIcon::location},
      {7, "Catch it", "", std::nullopt, StepStatus::met, StepIcon::seen},
      {7, "Trade", "", std::nullopt, StepStatus::unmet, StepIcon::trade},
  };
  const auto path = AcquisitionPath::make(42, AcquisitionMethod::wild, steps, "Wild on Route 5");
  ASSERT_EQ(path.steps.size(), 4u);
  for (std::size_t i = 0; i < path.steps.size(); ++i)
    EXPECT_EQ(path.steps[i].id, static_cast<std::int64_t>(i));
  EXPECT_EQ(path.id, 42);
  EXPECT_EQ(path.unmetCount, 2);
  EXPECT_EQ(path.unknownCount, 1);

  const auto empty = AcquisitionPath::make(1, AcquisitionMethod::gift, {}, "");
  EXPECT_EQ(empty.unmetCount, 0);
  EXPECT_EQ(empty.unknownCount, 0);
}

TEST(DozoduzModel, StepRequirementTakesPartInEqualityAndHash)
{
  const AcquisitionStep plain{0, "Step", "Detail", std::nullopt, StepStatus::met, StepIcon::seen};
  AcquisitionStep withRequirement = plain;
  withRequirement.requirement = Requirement{RequirementKind::postgame, 0, std::nullopt, 0};
  EXPECT_NE(plain, withRequirement);
  EXPECT_NE(std::hash<AcquisitionStep>{}(plain), std::hash<AcquisitionStep>{}(withRequirement));

  const Requirement noSecond{RequirementKind::item, 5, std::nullopt, 1};
  const Requirement zeroSecond{RequirementKind::item, 5, 0, 1};
  EXPECT_NE(noSecond, zeroSecond);
}

} // namespace
} // namespace quarn
