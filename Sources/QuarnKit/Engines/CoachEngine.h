#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Core/StatTypes.h"
#include "QuarnKit/Dozoduz/DozoduzStore.h"
#include "QuarnKit/Engines/InGameScoreEngine.h"
#include "QuarnKit/Progress/SaveState.h"

namespace quarn {

// A species the player could go and catch now, at the most convenient place the save can reach.
struct CatchTarget {
  std::int64_t speciesKey = 0;
  std::int64_t locationID = 0;
  std::string locationName;
  std::string method;                // the encounter method as the store gives it
  std::int64_t grade = 0;            // the intrinsic in-game grade, 0 to 100
  bool toolConfirmed = true;         // false when the save cannot tell whether the method's tool is held
  std::optional<std::string> area{}; // the floor, room or zone of the place; absent for the whole place

  friend bool operator==(const CatchTarget&, const CatchTarget&) = default;
};

// Lists every species the save has not caught that can be met in an area of a place the save can reach, by a
// method whose tool and needs it holds: one target per species where the fewest requirements stand before it
// (the place's and those of its area and method, then the lightest tool, then the lowest location id), best
// grade first, then by species key. A place is reachable when its access requirements are met; when none of
// them tells how far into the game it lies (no badge, HM, key item, story flag, National Pokédex or postgame
// requirement), it must also lie within the save's frontier, the places the save is known to have reached,
// when one is given. An area or method is reachable when the rules the store keeps for it are met as well
// (Surf with its badge, a floor behind Waterfall, the Poké Radar, a swarm). Keeps nothing between calls.
class CoachEngine {
public:
  CoachEngine(std::shared_ptr<const DozoduzStore> store, InGameScoreEngine scoreEngine);

  const DozoduzStore& store() const { return *store_; }
  const InGameScoreEngine& scoreEngine() const { return scoreEngine_; }

  // Never fails; empty when nothing is left to catch within reach.
  std::vector<CatchTarget>
  catchTargets(GameVersion version, const SaveState& state,
               const std::optional<std::set<std::int64_t>>& frontier = std::nullopt) const;

private:
  std::shared_ptr<const DozoduzStore> store_;
  InGameScoreEngine scoreEngine_;
};

} // namespace quarn

template <> struct std::hash<quarn::CatchTarget> {
  std::size_t operator()(const quarn::CatchTarget& t) const noexcept
  {
    return quarn::detail::hashFields(t.speciesKey, t.locationID, t.locationName, t.method, t.grade,
                                     t.toolConfirmed, t.area);
  }
};
