#pragma once

#include <functional>
#include <map>
#include <span>
#include <vector>

#include "QuarnKit/Core/HashRange.h"
#include "QuarnKit/GameData/MoveType.h"
#include "QuarnKit/GameData/TypeMatchup.h"

namespace quarn {

// The defensive summary of a type combination: attacking types filed by their multiplier, each list in the
// order of TypeChart::attackingTypes().
struct DefensiveProfile {
  std::vector<MoveType> immune;        // 0
  std::vector<MoveType> veryResistant; // 0.25
  std::vector<MoveType> resistant;     // 0.5
  std::vector<MoveType> weak;          // 2
  std::vector<MoveType> veryWeak;      // 4

  friend bool operator==(const DefensiveProfile&, const DefensiveProfile&) = default;
};

// A type chart as a value: attacking type -> defending type -> multiplier. A missing entry means 1.0.
class ResolvedTypeChart {
public:
  using Table = std::map<MoveType, std::map<MoveType, double>>;

  // An empty chart: every multiplier is 1.0.
  ResolvedTypeChart() = default;
  // Every row counts (1.0 included); when two rows name the same pair, the later one wins.
  explicit ResolvedTypeChart(const std::vector<TypeMatchup>& matchups);

  // The built-in Generation III chart (only non-neutral entries, and an empty row for mystery).
  static const ResolvedTypeChart& gen3();

  double effectiveness(MoveType attacking, MoveType defending) const;
  // Product over the defending types (a type listed twice counts twice); 1.0 for an empty list.
  double effectiveness(MoveType attacking, std::span<const MoveType> defending) const;
  DefensiveProfile defensiveProfile(std::span<const MoveType> defending) const;

  Table table;

  friend bool operator==(const ResolvedTypeChart&, const ResolvedTypeChart&) = default;
};

} // namespace quarn

template <> struct std::hash<quarn::DefensiveProfile> {
  std::size_t operator()(const quarn::DefensiveProfile& p) const noexcept
  {
    return quarn::detail::hashFields(quarn::detail::hashRange(p.immune),
                                     quarn::detail::hashRange(p.veryResistant),
                                     quarn::detail::hashRange(p.resistant), quarn::detail::hashRange(p.weak),
                                     quarn::detail::hashRange(p.veryWeak));
  }
};

template <> struct std::hash<quarn::ResolvedTypeChart> {
  std::size_t operator()(const quarn::ResolvedTypeChart& chart) const noexcept;
};
