#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Core/HashRange.h"
#include "QuarnKit/Core/StatTypes.h"
#include "QuarnKit/Gen3/GBASave.h"
#include "QuarnKit/Records/GameStatCatalog.h"

namespace quarn {

struct SaveState;
class Gen2Save;

// A trainer's history read from a Generation III save for one game version: the four trainer-card stars,
// the lifetime statistics, tiered achievements and (Emerald) the Battle Frontier symbols. A plain value,
// built in one pass; the records panels only lay it out.
struct TrainerRecords {
  struct Star {
    std::int64_t index = 0; // 1–4
    std::string title;
    bool earned = false;
    // False when no save can tell whether the goal is met; such a star is never earned.
    bool determinable = true;
    std::string criterion;

    friend bool operator==(const Star&, const Star&) = default;
  };

  struct StatValue {
    GameStatInfo info;
    std::int64_t value = 0;

    friend bool operator==(const StatValue&, const StatValue&) = default;
  };

  struct Achievement {
    std::string key; // stable identity
    std::string title;
    std::string unit; // shown after the value
    std::int64_t value = 0;
    std::vector<std::int64_t> tiers; // ascending thresholds

    // Tiers the value reaches: one plus the place of the last tier it reaches; 0 when it reaches none.
    std::int64_t earnedTier() const;
    std::int64_t tierCount() const { return static_cast<std::int64_t>(tiers.size()); }
    // The first threshold above the value; nothing once every tier is reached.
    std::optional<std::int64_t> nextThreshold() const;
    // At least one tier, and the value reaches the last.
    bool isComplete() const;

    friend bool operator==(const Achievement&, const Achievement&) = default;
  };

  struct FrontierSymbol {
    std::string facility;
    std::string symbol;
    bool silver = false;
    bool gold = false;

    bool earned() const { return silver || gold; }

    friend bool operator==(const FrontierSymbol&, const FrontierSymbol&) = default;
  };

  GameVersion version = GameVersion::emerald;
  std::vector<Star> stars;                     // four, index 1 first
  std::vector<StatValue> stats;                // catalogue order
  std::vector<Achievement> achievements;       // fourteen, fifteen on Emerald
  std::vector<FrontierSymbol> frontierSymbols; // seven on Emerald, else none

  TrainerRecords() = default;
  TrainerRecords(GameVersion version, std::vector<Star> stars, std::vector<StatValue> stats,
                 std::vector<Achievement> achievements, std::vector<FrontierSymbol> frontierSymbols);

  std::int64_t starsEarned() const;
  std::int64_t starsMax() const { return static_cast<std::int64_t>(stars.size()); }

  // National Pokédex numbers the National Dex star leaves out: the event-only species.
  static const std::set<std::int64_t>& eventExcluded();

  // The records of a save for a version; `state` holds the facts of the same save for that version. The
  // statistics are read from the table of the save's family and chosen from the catalogue by `version`.
  static TrainerRecords build(const GBASave& save, const SaveState& state, GameVersion version);
  // The six achievements of a Generation II save.
  static std::vector<Achievement> gen2Achievements(const Gen2Save& save);

  friend bool operator==(const TrainerRecords&, const TrainerRecords&) = default;
};

} // namespace quarn

template <> struct std::hash<quarn::TrainerRecords::Star> {
  std::size_t operator()(const quarn::TrainerRecords::Star& s) const noexcept
  {
    return quarn::detail::hashFields(s.index, s.title, s.earned, s.determinable, s.criterion);
  }
};
template <> struct std::hash<quarn::TrainerRecords::StatValue> {
  std::size_t operator()(const quarn::TrainerRecords::StatValue& v) const noexcept
  {
    return quarn::detail::hashFields(v.info, v.value);
  }
};
template <> struct std::hash<quarn::TrainerRecords::Achievement> {
  std::size_t operator()(const quarn::TrainerRecords::Achievement& a) const noexcept
  {
    return quarn::detail::hashFields(a.key, a.title, a.unit, a.value, quarn::detail::hashRange(a.tiers));
  }
};
template <> struct std::hash<quarn::TrainerRecords::FrontierSymbol> {
  std::size_t operator()(const quarn::TrainerRecords::FrontierSymbol& f) const noexcept
  {
    return quarn::detail::hashFields(f.facility, f.symbol, f.silver, f.gold);
  }
};
