#pragma once

#include <cstdint>

namespace quarn {

// Generation III item numbers other parts of the system look for by name.
namespace Gen3ItemIDs {
inline constexpr std::int64_t oldRod = 262;
inline constexpr std::int64_t goodRod = 263;
inline constexpr std::int64_t superRod = 264;
// HM numbers, not item IDs: HM n is item 338 + n in the TM/HM pocket.
inline constexpr std::int64_t hmCut = 1;
inline constexpr std::int64_t hmFly = 2;
inline constexpr std::int64_t hmSurf = 3;
inline constexpr std::int64_t hmStrength = 4;
inline constexpr std::int64_t hmFlash = 5;
inline constexpr std::int64_t hmRockSmash = 6;
inline constexpr std::int64_t hmWaterfall = 7;
inline constexpr std::int64_t hmDive = 8;
} // namespace Gen3ItemIDs

// Generation IV item numbers other parts of the system look for by name.
namespace Gen4ItemIDs {
inline constexpr std::int64_t oldRod = 445;
inline constexpr std::int64_t goodRod = 446;
inline constexpr std::int64_t superRod = 447;
} // namespace Gen4ItemIDs

} // namespace quarn
