/*
 * Gathers everything the Generation III records page needs from a save into one plain value,
 * asking a different Gen3Records reader for each field.
 */
#include "OstrelTolv/Records/Gen3SaveReadings.h"

namespace ostrel::records {

Gen3SaveReadings Gen3SaveReadings::read(const quarn::GBASave& save)
{
  namespace r = quarn::Gen3Records;
  Gen3SaveReadings readings;
  readings.collectedRibbonCount = r::collectedRibbonCount(save);
  readings.minigames.gameCornerCoins = r::gameCornerCoins(save);
  readings.minigames.trainerTower = r::trainerTowerRecords(save);
  readings.minigames.berryCrush = r::berryCrushRecords(save);
  readings.minigames.pokemonJump = r::pokemonJumpRecords(save);
  readings.minigames.berryPicking = r::berryPickingRecords(save);
  readings.minigames.linkBattles = r::linkBattleRecords(save);
  readings.minigames.frontierStreaks = r::frontierStreakSummary(save);
  readings.contestWinners = r::contestWinnerRecords(save);
  // The entries keep the order the reader returns, so the field's newest-first promise rests on
  // hallOfFameEntries().
  readings.hallOfFame = r::hallOfFameEntries(save);
  return readings;
}

} // namespace ostrel::records
