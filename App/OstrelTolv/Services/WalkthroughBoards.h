#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Dozoduz/AcquisitionModel.h"
#include "QuarnKit/Dozoduz/DozoduzModel.h"
#include "QuarnKit/Dozoduz/DozoduzStore.h"
#include "QuarnKit/Engines/AcquisitionPlanner.h"
#include "QuarnKit/Progress/SaveState.h"

namespace ostrel {

// Readiness of the best way to obtain a legendary: unmet requirements win over undecidable ones.
struct LegendaryVerdict {
  enum class Kind { unmet, unknown, ready };
  Kind kind = Kind::ready;
  std::int64_t count = 0; // unmet or unknown requirements; 0 when ready

  static LegendaryVerdict unmet(std::int64_t n) { return {Kind::unmet, n}; }
  static LegendaryVerdict unknown(std::int64_t n) { return {Kind::unknown, n}; }
  static LegendaryVerdict ready() { return {Kind::ready, 0}; }
  friend bool operator==(const LegendaryVerdict&, const LegendaryVerdict&) = default;
};

// One row of the legendaries board.
struct LegendaryRow {
  std::int64_t nationalDex = 0;
  std::string name;
  std::optional<bool> caught;              // absent without a save state
  std::optional<LegendaryVerdict> verdict; // absent without a save state, without a path and on the roamer
  std::string routeText;                   // the best path's summary; "Roaming" on the roamer row
  std::optional<std::string> locationHint; // where to go
  bool isEvent = false;
  bool isRoamer = false;

  // −1 on the roamer row, so it never collides with the beast's own row.
  std::int64_t id() const { return isRoamer ? -1 : nationalDex; }
  friend bool operator==(const LegendaryRow&, const LegendaryRow&) = default;
};

// The rows of the legendaries board: every legendary and mythical obtainable in the version (Generations I–V),
// ascending, then (FireRed and LeafGreen) the roaming beast. Stateless; main thread.
namespace WalkthroughLegendaryRowsBuilder {

// Empty without a store or planner.
std::vector<LegendaryRow> build(quarn::GameVersion version, const std::optional<quarn::SaveState>& save,
                                const quarn::DozoduzStore* store, const quarn::AcquisitionPlanner* planner);

// The verdict of a best path; absent without a save.
std::optional<LegendaryVerdict> verdict(const quarn::AcquisitionPath& path, bool hasSave);
// An event path, or a path with a step requiring an event.
bool isEvent(const quarn::AcquisitionPath& path);
// The step title without a trailing "event_kind:" marker (any case); unchanged when nothing precedes it.
std::string cleanedHint(const std::string& text);
// The beast that roams the save's FireRed/LeafGreen: chosen by the starter, "Roamer" when not recorded.
LegendaryRow roamerRow(quarn::GameVersion version, const std::optional<quarn::SaveState>& save,
                       const quarn::DozoduzStore* store);

} // namespace WalkthroughLegendaryRowsBuilder

// The roster rules of the gyms board.
namespace GymRoster {

// First battles of the gym leaders, stably by ord.
std::vector<quarn::GymTeam> gymLeaders(const std::vector<quarn::GymTeam>& teams);
// The non-gym teams of the chosen battle (first or rematch), stably by ord.
std::vector<quarn::GymTeam> league(const std::vector<quarn::GymTeam>& teams, bool showRematch);
// Any team of any bracket is a rematch.
bool hasRematch(const std::vector<quarn::GymTeam>& teams);
// A gym leader by its badge bit (ords 1 … max(8, leader count)); a league team by the postgame.
bool isBeaten(const quarn::GymTeam& team, std::size_t gymLeaderCount,
              const std::optional<quarn::SaveState>& save);
// Location names by ID; the first name given for an ID wins.
std::map<std::int64_t, std::string> locationNames(const std::vector<quarn::TolvLocation>& locations);

} // namespace GymRoster

} // namespace ostrel
