#include "QuarnKit/Dozoduz/DozoduzQueries.h"

#include <array>

namespace quarn::DozoduzQueries {

std::string_view trainerIDs(GameVersion version)
{
  switch (generation(version)) {
  case 1:
    return gen1TrainerIDs;
  case 2:
    return gen2TrainerIDs;
  case 4:
    return gen4TrainerIDs;
  case 5:
    return gen5TrainerIDs;
  default:
    return gen3TrainerIDs;
  }
}

std::string_view hasTrainers(GameVersion version)
{
  switch (generation(version)) {
  case 1:
    return gen1HasTrainers;
  case 2:
    return gen2HasTrainers;
  case 4:
    return gen4HasTrainers;
  case 5:
    return gen5HasTrainers;
  default:
    return gen3HasTrainers;
  }
}

std::string_view gen4SearchableItems(GameVersion version)
{
  switch (version) {
  case GameVersion::platinum:
    return gen4SearchableItemsPlatinum;
  case GameVersion::heartGold:
  case GameVersion::soulSilver:
    return gen4SearchableItemsHeartGoldSoulSilver;
  default:
    return gen4SearchableItemsDiamondPearl;
  }
}

std::span<const NamedQuery> all()
{
  static constexpr std::array queries = {
      NamedQuery{"versions", versions},
      NamedQuery{"gen3SpeciesList", gen3SpeciesList},
      NamedQuery{"gen1SpeciesList", gen1SpeciesList},
      NamedQuery{"gen2ListedForms", gen2ListedForms},
      NamedQuery{"gen2SpeciesList", gen2SpeciesList},
      NamedQuery{"gen4SpeciesList", gen4SpeciesList},
      NamedQuery{"gen5SpeciesList", gen5SpeciesList},
      NamedQuery{"gen3Entry", gen3Entry},
      NamedQuery{"gen3Flavor", gen3Flavor},
      NamedQuery{"gen3InternalID", gen3InternalID},
      NamedQuery{"gen1Entry", gen1Entry},
      NamedQuery{"gen2Entry", gen2Entry},
      NamedQuery{"gen4Entry", gen4Entry},
      NamedQuery{"gen5Entry", gen5Entry},
      NamedQuery{"gen1NationalDex", gen1NationalDex},
      NamedQuery{"gen1InternalIndex", gen1InternalIndex},
      NamedQuery{"gen1SpeciesHeader", gen1SpeciesHeader},
      NamedQuery{"gen2NationalDex", gen2NationalDex},
      NamedQuery{"gen2InternalIndex", gen2InternalIndex},
      NamedQuery{"gen2SpeciesHeader", gen2SpeciesHeader},
      NamedQuery{"gen4NationalDex", gen4NationalDex},
      NamedQuery{"gen4InternalIndex", gen4InternalIndex},
      NamedQuery{"gen4SpeciesHeader", gen4SpeciesHeader},
      NamedQuery{"gen5NationalDex", gen5NationalDex},
      NamedQuery{"gen5InternalIndex", gen5InternalIndex},
      NamedQuery{"gen5SpeciesHeader", gen5SpeciesHeader},
      NamedQuery{"gen3TrainerIDs", gen3TrainerIDs},
      NamedQuery{"gen1TrainerIDs", gen1TrainerIDs},
      NamedQuery{"gen2TrainerIDs", gen2TrainerIDs},
      NamedQuery{"gen4TrainerIDs", gen4TrainerIDs},
      NamedQuery{"gen5TrainerIDs", gen5TrainerIDs},
      NamedQuery{"gen3HasTrainers", gen3HasTrainers},
      NamedQuery{"gen1HasTrainers", gen1HasTrainers},
      NamedQuery{"gen2HasTrainers", gen2HasTrainers},
      NamedQuery{"gen4HasTrainers", gen4HasTrainers},
      NamedQuery{"gen5HasTrainers", gen5HasTrainers},
      NamedQuery{"gen4SearchableItemsDiamondPearl", gen4SearchableItemsDiamondPearl},
      NamedQuery{"gen4SearchableItemsPlatinum", gen4SearchableItemsPlatinum},
      NamedQuery{"gen4SearchableItemsHeartGoldSoulSilver", gen4SearchableItemsHeartGoldSoulSilver},
      NamedQuery{"gen1LevelUpMoves", gen1LevelUpMoves},
      NamedQuery{"gen2LevelUpMoves", gen2LevelUpMoves},
      NamedQuery{"gen4LevelUpMoves", gen4LevelUpMoves},
      NamedQuery{"gen5LevelUpMoves", gen5LevelUpMoves},
      NamedQuery{"gen3LevelUpMoves", gen3LevelUpMoves},
      NamedQuery{"gen1MachineMoves", gen1MachineMoves},
      NamedQuery{"gen2MachineMoves", gen2MachineMoves},
      NamedQuery{"gen4MachineMoves", gen4MachineMoves},
      NamedQuery{"gen5MachineMoves", gen5MachineMoves},
      NamedQuery{"gen3MachineMoves", gen3MachineMoves},
      NamedQuery{"gen2TutorMoves", gen2TutorMoves},
      NamedQuery{"gen4TutorMoves", gen4TutorMoves},
      NamedQuery{"gen5TutorMoves", gen5TutorMoves},
      NamedQuery{"gen3TutorMoves", gen3TutorMoves},
      NamedQuery{"gen2EggMoves", gen2EggMoves},
      NamedQuery{"gen4EggMoves", gen4EggMoves},
      NamedQuery{"gen5EggMoves", gen5EggMoves},
      NamedQuery{"gen3EggMoves", gen3EggMoves},
      NamedQuery{"gen3SpecialBreedingMoves", gen3SpecialBreedingMoves},
      NamedQuery{"gen5MachineLocation", gen5MachineLocation},
      NamedQuery{"gen1LevelUpLearners", gen1LevelUpLearners},
      NamedQuery{"gen1MachineLearners", gen1MachineLearners},
      NamedQuery{"gen2LevelUpLearners", gen2LevelUpLearners},
      NamedQuery{"gen2MachineLearners", gen2MachineLearners},
      NamedQuery{"gen2TutorLearners", gen2TutorLearners},
      NamedQuery{"gen4LevelUpLearners", gen4LevelUpLearners},
      NamedQuery{"gen4MachineLearners", gen4MachineLearners},
      NamedQuery{"gen4TutorLearners", gen4TutorLearners},
      NamedQuery{"gen4EggLearners", gen4EggLearners},
      NamedQuery{"gen5LevelUpLearners", gen5LevelUpLearners},
      NamedQuery{"gen5MachineLearners", gen5MachineLearners},
      NamedQuery{"gen5TutorLearners", gen5TutorLearners},
      NamedQuery{"gen5EggLearners", gen5EggLearners},
      NamedQuery{"gen2EggLearners", gen2EggLearners},
      NamedQuery{"gen3LevelUpLearners", gen3LevelUpLearners},
      NamedQuery{"gen3MachineLearners", gen3MachineLearners},
      NamedQuery{"gen3TutorLearners", gen3TutorLearners},
      NamedQuery{"gen3EggLearners", gen3EggLearners},
      NamedQuery{"gen3SpecialBreedingLearners", gen3SpecialBreedingLearners},
      NamedQuery{"gen1Encounters", gen1Encounters},
      NamedQuery{"gen2Encounters", gen2Encounters},
      NamedQuery{"gen3Encounters", gen3Encounters},
      NamedQuery{"gen4Encounters", gen4Encounters},
      NamedQuery{"gen5Encounters", gen5Encounters},
      NamedQuery{"gen1EncountersAtLocation", gen1EncountersAtLocation},
      NamedQuery{"gen2EncountersAtLocation", gen2EncountersAtLocation},
      NamedQuery{"gen3EncountersAtLocation", gen3EncountersAtLocation},
      NamedQuery{"gen4EncountersAtLocation", gen4EncountersAtLocation},
      NamedQuery{"gen5EncountersAtLocation", gen5EncountersAtLocation},
      NamedQuery{"gen1Locations", gen1Locations},
      NamedQuery{"gen2Locations", gen2Locations},
      NamedQuery{"gen3Locations", gen3Locations},
      NamedQuery{"gen4Locations", gen4Locations},
      NamedQuery{"gen5Locations", gen5Locations},
      NamedQuery{"acquisitions", acquisitions},
      NamedQuery{"acquisitionRequirements", acquisitionRequirements},
      NamedQuery{"locationAccess", locationAccess},
      NamedQuery{"encounterAccess", encounterAccess},
      NamedQuery{"gen3MartsSelling", gen3MartsSelling},
      NamedQuery{"gen1MartsSelling", gen1MartsSelling},
      NamedQuery{"gen2MartsSelling", gen2MartsSelling},
      NamedQuery{"gen4MartsSelling", gen4MartsSelling},
      NamedQuery{"gen5MartsSelling", gen5MartsSelling},
      NamedQuery{"gen3ItemFinds", gen3ItemFinds},
      NamedQuery{"gen1ItemFinds", gen1ItemFinds},
      NamedQuery{"gen2ItemFinds", gen2ItemFinds},
      NamedQuery{"gen4ItemFinds", gen4ItemFinds},
      NamedQuery{"gen5ItemFinds", gen5ItemFinds},
      NamedQuery{"gen3HasItemFinds", gen3HasItemFinds},
      NamedQuery{"gen1HasItemFinds", gen1HasItemFinds},
      NamedQuery{"gen2HasItemFinds", gen2HasItemFinds},
      NamedQuery{"gen4HasItemFinds", gen4HasItemFinds},
      NamedQuery{"gen5HasItemFinds", gen5HasItemFinds},
      NamedQuery{"itemFindsAtLocation", itemFindsAtLocation},
      NamedQuery{"gen1ItemFindsAtLocation", gen1ItemFindsAtLocation},
      NamedQuery{"gen2ItemFindsAtLocation", gen2ItemFindsAtLocation},
      NamedQuery{"gen4ItemFindsAtLocation", gen4ItemFindsAtLocation},
      NamedQuery{"gen5ItemFindsAtLocation", gen5ItemFindsAtLocation},
      NamedQuery{"gen3SearchableItems", gen3SearchableItems},
      NamedQuery{"gen1SearchableItems", gen1SearchableItems},
      NamedQuery{"gen2SearchableItems", gen2SearchableItems},
      NamedQuery{"gen5SearchableItems", gen5SearchableItems},
      NamedQuery{"gen2ItemDescription", gen2ItemDescription},
      NamedQuery{"gen5ItemDescription", gen5ItemDescription},
      NamedQuery{"gen4ItemDescription", gen4ItemDescription},
      NamedQuery{"gen3HasItems", gen3HasItems},
      NamedQuery{"gen1HasItems", gen1HasItems},
      NamedQuery{"gen2HasItems", gen2HasItems},
      NamedQuery{"gen4HasItems", gen4HasItems},
      NamedQuery{"gen5HasItems", gen5HasItems},
      NamedQuery{"regionMap", regionMap},
      NamedQuery{"regionMaps", regionMaps},
      NamedQuery{"tutorInfo", tutorInfo},
      NamedQuery{"moveReminder", moveReminder},
      NamedQuery{"storyFlagCatalog", storyFlagCatalog},
  };
  return queries;
}

} // namespace quarn::DozoduzQueries
