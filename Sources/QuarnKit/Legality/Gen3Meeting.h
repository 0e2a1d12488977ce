#pragma once

#include <cstdint>
#include <optional>

#include "QuarnKit/Core/GameVersion.h"

namespace quarn {

// Where and how low a Pokémon of a species can first be had in one Generation III version: the lowest of its
// own wild, gift, static, roaming, purchase or event sources there and its pre-evolutions' raised along the
// evolution chain. For an evolved species the meeting is the pre-evolution's, as a player's record would be.
struct Gen3Meeting {
  std::int64_t level = 0;                  // the lowest level the species can have there
  std::int64_t metLevel = 0;               // the level the record was met at (0 for a hatched egg)
  std::optional<std::int64_t> metLocation; // Generation III met-location ID; absent when the source has none
  std::int64_t metSpeciesInternalID = 0;   // the species that was met or hatched
  bool hatched = false;                    // the record comes from an egg

  // The special met locations the games write: an unhatched gift egg, an in-game trade, a fateful encounter.
  static constexpr std::int64_t giftEggLocation = 253;
  static constexpr std::int64_t inGameTradeLocation = 254;
  static constexpr std::int64_t fatefulEncounterLocation = 255;

  // Whether a met-location ID names a place of the version's own map (or one of the games' special met
  // locations: a gift egg, an in-game trade, a fateful encounter).
  static bool isPlaceOf(std::int64_t metLocation, GameVersion origin);
  // The place eggs are handed out in the version (its Day Care), for a hatched record.
  static std::int64_t dayCareLocation(GameVersion version);

  friend bool operator==(const Gen3Meeting&, const Gen3Meeting&) = default;
};

} // namespace quarn
