#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "QuarnKit/Progress/SaveState.h"

namespace quarn {

// The field move or item a wild encounter method needs before the player can have it. Raw values are the
// case indices 0–5.
enum class EncounterTool : std::uint8_t { none, surf, rockSmash, oldRod, goodRod, superRod };

inline constexpr std::array<EncounterTool, 6> allEncounterTools = {
    EncounterTool::none,   EncounterTool::surf,    EncounterTool::rockSmash,
    EncounterTool::oldRod, EncounterTool::goodRod, EncounterTool::superRod,
};

constexpr std::int64_t rawValue(EncounterTool tool)
{
  return static_cast<std::int64_t>(tool);
}

// The tool of raw value 0–5; nothing for any other value.
constexpr std::optional<EncounterTool> encounterToolFromRawValue(std::int64_t raw)
{
  if (raw < 0 || raw >= static_cast<std::int64_t>(allEncounterTools.size()))
    return std::nullopt;
  return allEncounterTools[static_cast<std::size_t>(raw)];
}

// A stored encounter method with "-" written as "_" and one "_spots" ending removed ("super-rod-spots" reads
// "super_rod").
std::string normalizedEncounterMethod(std::string_view method);

// The tool an encounter method needs (case-sensitive after normalising); none for every method needing none.
EncounterTool requiredEncounterTool(std::string_view method);

// "Surf", "Rock Smash", "Old Rod", "Good Rod", "Super Rod"; nothing for none.
std::optional<std::string_view> toolName(EncounterTool tool);

// Whether the save holds the tool: HM03/HM06 for Surf and Rock Smash, the generation's rod item for the
// rods. none is always held. Nothing when the save cannot tell: a Generation I, II or V save, or a save that
// does not vouch for its bag.
std::optional<bool> isHeld(EncounterTool tool, const SaveState& save);

} // namespace quarn

template <> struct std::hash<quarn::EncounterTool> {
  std::size_t operator()(quarn::EncounterTool tool) const noexcept
  {
    return std::hash<std::int64_t>{}(quarn::rawValue(tool));
  }
};
