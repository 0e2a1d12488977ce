#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Core/StatTypes.h"
#include "QuarnKit/Dozoduz/DozoduzStore.h"
#include "QuarnKit/Progress/SaveState.h"

namespace quarn {

// The stat whose effort values are trained. Raw values are the case names.
enum class EVStat : std::uint8_t { hp, attack, defense, spAttack, spDefense, speed };

inline constexpr std::array<EVStat, 6> allEVStats = {EVStat::hp,       EVStat::attack,    EVStat::defense,
                                                     EVStat::spAttack, EVStat::spDefense, EVStat::speed};

// "hp", "attack", "defense", "spAttack", "spDefense", "speed".
std::string_view rawValue(EVStat stat);
// Exact, case-sensitive match of the six raw values; nothing for any other text.
std::optional<EVStat> evStatFromRawValue(std::string_view text);
// The stat's field of an effort-value yield.
std::int64_t yieldOf(const BaseStats& evYield, EVStat stat);

// Where to battle one species for effort values in one stat.
struct EVTrainingSpot {
  std::int64_t speciesKey = 0;
  std::int64_t locationID = 0;
  std::string locationName;
  std::string method; // the encounter method as the store gives it
  std::int64_t levelMin = 0;
  std::int64_t levelMax = 0;
  std::int64_t score = 0;            // evYield × spawnPercent
  std::int64_t spawnPercent = 0;     // the species' summed chance by that method at the place
  std::int64_t evYield = 0;          // effort values yielded in the stat
  std::optional<std::string> area{}; // the floor, room or zone of the place; absent for the whole place

  friend bool operator==(const EVTrainingSpot&, const EVTrainingSpot&) = default;
};

// Finds the wild species that yield effort values in one stat in areas of places the save can reach, by
// methods whose tools and needs it holds (the coach's rule), keeps the best spot of each species and ranks
// the spots by yield times the encounter share of that area. Species the save has caught count like any
// other. Keeps nothing between calls.
class EVTrainingEngine {
public:
  explicit EVTrainingEngine(std::shared_ptr<const DozoduzStore> store);

  const DozoduzStore& store() const { return *store_; }

  // The best `limit` spots, highest score first, then by species key; empty for a limit of 0 or less.
  std::vector<EVTrainingSpot> topSpots(GameVersion version, const SaveState& state, EVStat stat,
                                       std::int64_t limit) const;

private:
  std::shared_ptr<const DozoduzStore> store_;
};

} // namespace quarn

template <> struct std::hash<quarn::EVStat> {
  std::size_t operator()(quarn::EVStat stat) const noexcept
  {
    return std::hash<std::string_view>{}(quarn::rawValue(stat));
  }
};

template <> struct std::hash<quarn::EVTrainingSpot> {
  std::size_t operator()(const quarn::EVTrainingSpot& s) const noexcept
  {
    return quarn::detail::hashFields(s.speciesKey, s.locationID, s.locationName, s.method, s.levelMin,
                                     s.levelMax, s.score, s.spawnPercent, s.evYield, s.area);
  }
};
