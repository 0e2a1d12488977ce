#include "QuarnKit/Legality/Gen3Meeting.h"

namespace quarn {

namespace {

// The map sections of the handheld games: Hoenn's places, shared by the three Hoenn games; Kanto's and the
// Sevii Islands'; the places only Emerald adds; the special met locations every game writes.
constexpr std::int64_t hoennFirst = 0, hoennLast = 86;
constexpr std::int64_t kantoFirst = 88, kantoLast = 196;
constexpr std::int64_t emeraldFirst = 197, emeraldLast = 212;
constexpr std::int64_t specialFirst = 253, specialLast = 255;

bool within(std::int64_t value, std::int64_t first, std::int64_t last)
{
  return value >= first && value <= last;
}

} // namespace

bool Gen3Meeting::isPlaceOf(std::int64_t metLocation, GameVersion origin)
{
  if (within(metLocation, specialFirst, specialLast))
    return true;
  switch (origin) {
  case GameVersion::ruby:
  case GameVersion::sapphire:
    return within(metLocation, hoennFirst, hoennLast);
  case GameVersion::emerald:
    return within(metLocation, hoennFirst, hoennLast) || within(metLocation, emeraldFirst, emeraldLast);
  case GameVersion::fireRed:
  case GameVersion::leafGreen:
    return within(metLocation, kantoFirst, kantoLast);
  default:
    return true;
  }
}

std::int64_t Gen3Meeting::dayCareLocation(GameVersion version)
{
  constexpr std::int64_t route117 = 32;
  constexpr std::int64_t fourIsland = 146;
  return version == GameVersion::fireRed || version == GameVersion::leafGreen ? fourIsland : route117;
}

} // namespace quarn
