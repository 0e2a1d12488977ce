#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "QuarnKit/Dozoduz/AcquisitionModel.h"
#include "QuarnKit/Dozoduz/DozoduzModel.h"
#include "QuarnKit/Engines/InGameScoreEngine.h"
#include "QuarnKit/GameData/LevelUpMove.h"

namespace ostrel {

// One of the best wild encounter places of a species.
struct TolvEncounterRow {
  std::int64_t id = 0; // location ID
  std::string name;
  std::int64_t rate = 0; // the best percentage of one method there
  std::string levels;    // "Lv 12" or "Lv 3–7"

  friend bool operator==(const TolvEncounterRow&, const TolvEncounterRow&) = default;
};

// Everything the Dozoduz shows about one species and form in one game version, built once per save state
// and cached by the encyclopedia service without being looked into. Never changed after it is built.
struct TolvDetail {
  quarn::DozoduzEntry entry;
  // Intrinsic, and adjusted to the save when one was given.
  quarn::ScoreResult score;
  // Built with the open save's state when there is one.
  quarn::AcquisitionPlan plan;
  std::vector<quarn::LevelUpMove> levelUpMoves;
  std::vector<quarn::MachineMove> machineMoves;
  std::vector<std::int64_t> tutorMoves;
  std::vector<std::int64_t> eggMoves;
  // Every tutor of the version, by move ID.
  std::map<std::int64_t, quarn::TutorInfo> tutorInfo;
  std::optional<quarn::MoveReminderInfo> moveReminder;
  quarn::EvolutionLine evolutionLine;
  // Each known place with wild encounters once, in no particular order.
  std::vector<quarn::TolvLocation> encounterLocations;
  // Each known source place of the acquisition rows once, in row order.
  std::vector<quarn::TolvLocation> acquisitionLocations;
  // Every wild encounter row of the species and form, in the store's order.
  std::vector<quarn::Encounter> encounters;
  // At most four, best first.
  std::vector<TolvEncounterRow> topEncounters;
  std::optional<quarn::RegionMap> regionMap;

  friend bool operator==(const TolvDetail&, const TolvDetail&) = default;
};

} // namespace ostrel
