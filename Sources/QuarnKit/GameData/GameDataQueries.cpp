#include "QuarnKit/GameData/GameDataQueries.h"

#include <array>

namespace quarn::GameDataQueries {

std::span<const NamedQuery> all()
{
  static constexpr std::array<NamedQuery, 59> queries = {{
      {"speciesByID", speciesByID},
      {"speciesStatOverride", speciesStatOverride},
      {"allSpecies", allSpecies},
      {"moveByID", moveByID},
      {"allMoves", allMoves},
      {"contestMove", contestMove},
      {"gen4ContestMove", gen4ContestMove},
      {"berry", berry},
      {"natureFlavor", natureFlavor},
      {"growthRate", growthRate},
      {"abilityName", abilityName},
      {"abilityDescription", abilityDescription},
      {"itemName", itemName},
      {"itemDescription", itemDescription},
      {"availableItemIDs", availableItemIDs},
      {"levelUpMoves", levelUpMoves},
      {"versionLevelUpMoves", versionLevelUpMoves},
      {"machineMoves", machineMoves},
      {"tutorMoves", tutorMoves},
      {"specialMovesByVariant", specialMovesByVariant},
      {"specialMovesByVersion", specialMovesByVersion},
      {"eggMoves", eggMoves},
      {"allLevelUpMoves", allLevelUpMoves},
      {"allVersionLevelUpMoves", allVersionLevelUpMoves},
      {"allMachineCompat", allMachineCompat},
      {"allMachineMoveBits", allMachineMoveBits},
      {"allTutorCompat", allTutorCompat},
      {"allTutorMoves", allTutorMoves},
      {"allSpecialMovesByVariant", allSpecialMovesByVariant},
      {"allSpecialMovesByVersion", allSpecialMovesByVersion},
      {"allEggMoves", allEggMoves},
      {"allMoveIDs", allMoveIDs},
      {"evolutions", evolutions},
      {"evolutionEdges", evolutionEdges},
      {"wildSpecies", wildSpecies},
      {"staticSpecies", staticSpecies},
      {"regionalDexSpecies", regionalDexSpecies},
      {"encounterSpecies", encounterSpecies},
      {"encounterRanges", encounterRanges},
      {"acquisitions", acquisitions},
      {"gen1Move", gen1Move},
      {"gen2Move", gen2Move},
      {"gen1MoveEffect", gen1MoveEffect},
      {"gen2MoveEffect", gen2MoveEffect},
      {"gen4MoveForVersion", gen4MoveForVersion},
      {"allGen4Moves", allGen4Moves},
      {"gen5Move", gen5Move},
      {"allGen5Moves", allGen5Moves},
      {"gen1CompetitiveSets", gen1CompetitiveSets},
      {"gen2CompetitiveSets", gen2CompetitiveSets},
      {"gen4CompetitiveSets", gen4CompetitiveSets},
      {"gen5CompetitiveSets", gen5CompetitiveSets},
      {"competitiveSets", competitiveSets},
      {"gen1NationalDex", gen1NationalDex},
      {"gen2NationalDex", gen2NationalDex},
      {"gen4NationalDex", gen4NationalDex},
      {"gen5NationalDex", gen5NationalDex},
      {"mechanicsProfile", mechanicsProfile},
      {"typeChart", typeChart},
  }};
  return queries;
}

} // namespace quarn::GameDataQueries
