#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "QuarnKit/Core/StatTypes.h"
#include "QuarnKit/GameData/DamageClass.h"
#include "QuarnKit/GameData/MoveType.h"

namespace quarn {

// One move as a game knows it.
struct MoveInfo {
  std::int64_t id = 0;
  std::string name;
  MoveType type = MoveType::normal;
  std::int64_t power = 0; // 0 for a move that deals no direct damage
  std::int64_t pp = 0;
  std::int64_t accuracy = 0; // percent, as the table stores it
  std::string effect;        // effect description shown to the user
  std::int64_t effectID = 0; // battle-effect number (0 in Generation IV and V rows)
  std::int64_t priority = 0;
  std::int64_t secondaryChance = 0;
  std::int64_t targetRaw = 0;                     // Generation III target code
  std::int64_t flagsRaw = 0;                      // Generation III move flag bits
  std::optional<DamageClass> damageClassOverride; // Generation IV and V rows carry their own class

  // The override when present; otherwise status for power 0, else the type's class.
  DamageClass damageClass() const;
  // Bit 0x01 of the flags.
  bool makesContact() const;
  std::string targetLabel() const;
  // Labels of flag bits 0x02, 0x04, 0x08, 0x10, 0x20 that are set, in that order.
  std::vector<std::string> flagLabels() const;

  friend bool operator==(const MoveInfo&, const MoveInfo&) = default;
};

// Keyed object; "damageClassOverride" is left out when absent and may be missing or null when decoding.
void to_json(nlohmann::json& j, const MoveInfo& info);
void from_json(const nlohmann::json& j, MoveInfo& info);

} // namespace quarn

template <> struct std::hash<quarn::MoveInfo> {
  std::size_t operator()(const quarn::MoveInfo& m) const noexcept
  {
    return quarn::detail::hashFields(m.id, m.name, m.type, m.power, m.pp, m.accuracy, m.effect, m.effectID,
                                     m.priority, m.secondaryChance, m.targetRaw, m.flagsRaw,
                                     m.damageClassOverride);
  }
};
