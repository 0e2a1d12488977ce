#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Core/HashRange.h"
#include "QuarnKit/Dozoduz/AcquisitionModel.h"
#include "QuarnKit/Dozoduz/DozoduzModel.h"
#include "QuarnKit/Dozoduz/DozoduzStore.h"
#include "QuarnKit/GameData/GameDataStore.h"
#include "QuarnKit/GameData/ResolvedTypeChart.h"
#include "QuarnKit/Progress/SaveState.h"

namespace quarn {

// One part of a grade: its name ("Stats", "Ownership", ...), its points and a short reason.
struct ScoreFactor {
  std::string name;
  double points = 0;
  std::string detail;

  friend bool operator==(const ScoreFactor&, const ScoreFactor&) = default;
};

// A grade: letter S to F, 0–100, a label ("Excellent" ... "Poor") and the factors behind it.
struct InGameScore {
  std::string letter;
  std::int64_t numeric = 0;
  std::string label;
  std::vector<ScoreFactor> factors;

  friend bool operator==(const InGameScore&, const InGameScore&) = default;
};

// The grade of the species itself, and, with a save of the same version, the grade adjusted to that save.
struct ScoreResult {
  InGameScore intrinsic;
  std::optional<InGameScore> saveAdjusted;

  friend bool operator==(const ScoreResult&, const ScoreResult&) = default;
};

// Grades how useful a species and form is in a playthrough of one game version: stats with its best
// evolution, level-up movepool breadth, how it fares against the gym leaders' aces, how easy it is to get and
// the effort that takes; with a save, what the player already has. Pure computation over the stores; over a
// store whose content is fixed, the per-version facts every grade reads again (the leaders' aces, evolution
// lines and their base-stat totals) are remembered between calls, shared by copies of the engine and safe
// across threads. Never throws.
class InGameScoreEngine {
public:
  // How obtainable one acquisition way is.
  struct Obtainability {
    double points = 8;          // 0 to 25, higher is easier
    std::int64_t badgeGate = 4; // badges needed before the way opens
    bool postgame = false;
    bool trade = false;
    bool friendship = false;
    bool breed = false;
    std::int64_t stages = 0; // evolution steps on the way
    std::string detail = "no known source";

    // The way of a species the store knows no acquisition for.
    static Obtainability noKnownSource() { return {}; }

    friend bool operator==(const Obtainability&, const Obtainability&) = default;
  };

  // Without a game-data store, the entry's own types stand in for the movepool's damaging types and the
  // built-in Generation III chart serves every version.
  explicit InGameScoreEngine(std::shared_ptr<const DozoduzStore> store,
                             std::shared_ptr<const GameDataStore> moveStore = nullptr);

  const DozoduzStore& store() const { return *store_; }
  const std::shared_ptr<const GameDataStore>& moveStore() const { return moveStore_; }

  // The intrinsic grade, and the save-adjusted one when the save is of this version. An unknown species is
  // "F", 0, "Poor" without factors.
  ScoreResult score(GameVersion version, std::int64_t speciesKey, std::string_view formKey,
                    const std::optional<SaveState>& save) const;

  // How obtainable one acquisition row is. `visiting` holds the species keys ("25-base") already on the
  // evolution chain being followed; depth counts the evolution steps followed so far.
  Obtainability evaluate(const AcquisitionRow& row, GameVersion version,
                         const std::set<std::string>& visiting, std::int64_t depth) const;
  // The grade of the entry with the way it is best obtained.
  InGameScore intrinsicScore(GameVersion version, const DozoduzEntry& entry, const Obtainability& obt) const;
  // Letter and label of a total; numeric is the total clamped to 0...100; factors pass through.
  static InGameScore grade(std::int64_t total, std::vector<ScoreFactor> factors);

  ScoreFactor statsFactor(GameVersion version, const DozoduzEntry& entry) const;
  ScoreFactor movepoolFactor(GameVersion version, const DozoduzEntry& entry) const;
  ScoreFactor matchupFactor(GameVersion version, const DozoduzEntry& entry) const;
  static ScoreFactor effortFactor(const Obtainability& obt);
  // The largest base-stat total among the entry and every member of its evolution line (0 for a member
  // without an entry).
  std::int64_t bestReachableBST(GameVersion version, const DozoduzEntry& entry) const;
  InGameScore overlayScore(GameVersion version, const DozoduzEntry& entry, std::int64_t intrinsic,
                           const Obtainability& obt, const SaveState& save) const;

  // The text naming a species and form on an evolution chain: "25-base".
  static std::string speciesFormKey(std::int64_t speciesKey, std::string_view formKey);

private:
  struct LineMember {
    std::int64_t speciesKey = 0;
    std::int64_t bst = 0; // 0 for a member without an entry
  };
  struct MatchupFacts {
    std::vector<std::vector<MoveType>> aceTypes; // one per leader whose ace has an entry with types
    bool hasRoster = false;
    ResolvedTypeChart chart;
  };
  struct Memo;

  // The members of the entry's evolution line with their base-stat totals, remembered per version and form.
  std::shared_ptr<const std::vector<LineMember>> lineMembers(GameVersion version,
                                                             const DozoduzEntry& entry) const;
  std::shared_ptr<const MatchupFacts> matchupFacts(GameVersion version) const;

  std::shared_ptr<const DozoduzStore> store_;
  std::shared_ptr<const GameDataStore> moveStore_;
  std::shared_ptr<Memo> memo_;
};

} // namespace quarn

template <> struct std::hash<quarn::ScoreFactor> {
  std::size_t operator()(const quarn::ScoreFactor& f) const noexcept
  {
    return quarn::detail::hashFields(f.name, f.points, f.detail);
  }
};

template <> struct std::hash<quarn::InGameScore> {
  std::size_t operator()(const quarn::InGameScore& s) const noexcept
  {
    return quarn::detail::hashFields(s.letter, s.numeric, s.label, quarn::detail::hashRange(s.factors));
  }
};

template <> struct std::hash<quarn::ScoreResult> {
  std::size_t operator()(const quarn::ScoreResult& r) const noexcept
  {
    return quarn::detail::hashFields(r.intrinsic, r.saveAdjusted);
  }
};
