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
  };
  return queries;
}

} // namespace quarn::DozoduzQueries
