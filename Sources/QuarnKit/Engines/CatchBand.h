#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace quarn {

// How hard a species is to catch, from its catch rate (0–255 in the games).
enum class CatchBand : std::uint8_t {
  veryEasy, // 200 and above
  easy,     // 150–199
  moderate, // 90–149
  hard,     // 45–89
  veryHard, // 44 and below, negative rates included
};

inline constexpr std::array<CatchBand, 5> allCatchBands = {
    CatchBand::veryEasy, CatchBand::easy, CatchBand::moderate, CatchBand::hard, CatchBand::veryHard};

// Shown beside the bands: what they assume.
inline constexpr std::string_view catchBandOddsHelp =
    "Bands assume a full-HP target and a plain Pok\u00e9 Ball. Lower HP and sleep or paralysis raise your "
    "odds.";

// The band of a catch rate; rates outside 0–255 fall in the outer bands.
CatchBand catchBand(std::int64_t catchRate);

// "Very Easy", "Easy", "Moderate", "Hard", "Very Hard".
std::string_view label(CatchBand band);

// "Catch rate 45 — Hard".
std::string catchBandDisplayLine(std::int64_t catchRate);

} // namespace quarn

template <> struct std::hash<quarn::CatchBand> {
  std::size_t operator()(quarn::CatchBand band) const noexcept
  {
    return std::hash<std::uint8_t>{}(static_cast<std::uint8_t>(band));
  }
};
