#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Progress/SaveState.h"

namespace quarn {
class GBASave;
class Gen1Save;
class Gen2Save;
class Gen4Save;
class Gen5Save;
} // namespace quarn

namespace ostrel {

// The open save's trainer progress shown in the walkthrough's trainer strip.
struct WalkthroughMilestones {
  // Sevii Islands story progress of FireRed/LeafGreen.
  struct Sevii {
    bool isles123 = false;
    bool isles4567 = false;
    bool tanoby = false;
    friend bool operator==(const Sevii&, const Sevii&) = default;
  };

  // Story flags of the Sevii milestones.
  static constexpr std::int64_t isles123Flag = 0x845;
  static constexpr std::int64_t isles4567Flag = 0x846;
  static constexpr std::int64_t tanobyFlag = 0x849;

  // In badge order; 16 entries (first region, then Kanto) for Gold/Silver/Crystal and HeartGold/SoulSilver.
  std::vector<bool> badges;
  std::int64_t badgeCount = 0;
  bool leagueCleared = false;
  std::int64_t hallOfFameCount = 0;
  // Caught and seen species among national numbers 1–151, in every generation.
  std::int64_t kantoCaught = 0;
  std::int64_t kantoSeen = 0;
  bool nationalDexUnlocked = false;
  std::int64_t nationalCaught = 0;
  std::int64_t nationalSeen = 0;
  std::optional<Sevii> sevii;
  std::int64_t playHours = 0;
  std::int64_t playMinutes = 0;
  std::int64_t money = 0;
  std::int64_t partyCount = 0;
  std::int64_t storedCount = 0;
  std::int64_t uniqueOwned = 0;
  std::int64_t shinyCount = 0;

  friend bool operator==(const WalkthroughMilestones&, const WalkthroughMilestones&) = default;

  static WalkthroughMilestones build(const quarn::GBASave& save, const quarn::SaveState& state,
                                     quarn::GameVersion version);
  static WalkthroughMilestones build(const quarn::Gen1Save& gen1Save, const quarn::SaveState& state,
                                     quarn::GameVersion version);
  static WalkthroughMilestones build(const quarn::Gen2Save& gen2Save, const quarn::SaveState& state,
                                     quarn::GameVersion version);
  static WalkthroughMilestones build(const quarn::Gen4Save& gen4Save, const quarn::SaveState& state,
                                     quarn::GameVersion version);
  static WalkthroughMilestones build(const quarn::Gen5Save& gen5Save, const quarn::SaveState& state,
                                     quarn::GameVersion version);
};

} // namespace ostrel
