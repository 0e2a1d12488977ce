#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "QuarnKit/Gen3/GBASave.h"
#include "QuarnKit/Records/Gen3HallOfFame.h"
#include "QuarnKit/Records/Gen3Records.h"

namespace ostrel::records {

// What the Generation III records page reads from the save itself, beside the trainer records: read once per
// revision of the document and handed to the panels by value.
struct MinigameReadings {
  std::int64_t gameCornerCoins = 0;
  std::vector<quarn::TrainerTowerModeRecord> trainerTower;
  quarn::BerryCrushRecords berryCrush;
  quarn::PokemonJumpRecords pokemonJump;
  quarn::BerryPickingRecords berryPicking;
  std::vector<quarn::LinkBattleRecordEntry> linkBattles;
  std::optional<quarn::FrontierStreakSummary> frontierStreaks;

  friend bool operator==(const MinigameReadings&, const MinigameReadings&) = default;
};

struct Gen3SaveReadings {
  std::int64_t collectedRibbonCount = 0;
  MinigameReadings minigames;
  std::vector<quarn::ContestWinnerRecord> contestWinners;
  std::vector<quarn::HallOfFameEntry> hallOfFame; // newest first

  static Gen3SaveReadings read(const quarn::GBASave& save);

  friend bool operator==(const Gen3SaveReadings&, const Gen3SaveReadings&) = default;
};

} // namespace ostrel::records
