#include "QuarnKit/Core/StatCalculator.h"

#include <algorithm>
#include <array>

namespace quarn::StatCalculator {
namespace {

std::int64_t erratic(std::int64_t n)
{
  const std::int64_t cube = n * n * n;
  if (n <= 49)
    return cube * (100 - n) / 50;
  if (n <= 67)
    return cube * (150 - n) / 100;
  if (n <= 97)
    return cube * ((1911 - 10 * n) / 3) / 500;
  return cube * (160 - n) / 100;
}

std::int64_t fluctuating(std::int64_t n)
{
  const std::int64_t cube = n * n * n;
  if (n <= 14)
    return cube * ((n + 1) / 3 + 24) / 50;
  if (n <= 35)
    return cube * (n + 14) / 50;
  return cube * (n / 2 + 32) / 50;
}

// The curve's threshold for a level of 2 to 100.
std::int64_t curve(std::int64_t n, std::int64_t growthRate)
{
  const std::int64_t cube = n * n * n;
  switch (growthRate) {
  case 1:
    return erratic(n);
  case 2:
    return fluctuating(n);
  case 3:
    return (6 * cube) / 5 - 15 * n * n + 100 * n - 140;
  case 4:
    return (4 * cube) / 5;
  case 5:
    return (5 * cube) / 4;
  default:
    return cube;
  }
}

// Base stats come from the database; bounding them keeps the arithmetic far from overflow without
// touching any real value.
std::int64_t bounded(std::int64_t value)
{
  constexpr std::int64_t limit = std::int64_t{1} << 40;
  return std::clamp(value, -limit, limit);
}

std::int64_t otherStat(std::int64_t base, std::uint8_t iv, std::uint8_t ev, std::int64_t level)
{
  return ((2 * bounded(base) + iv + ev / 4) * level) / 100 + 5;
}

} // namespace

std::uint32_t experience(std::int64_t level, std::int64_t growthRate)
{
  if (level < 2)
    return 1;
  const std::int64_t value = curve(std::min<std::int64_t>(level, 100), growthRate);
  return value < 0 ? 0 : static_cast<std::uint32_t>(value);
}

std::int64_t level(std::uint32_t experience, std::int64_t growthRate)
{
  for (std::int64_t candidate = 2; candidate <= 100; ++candidate) {
    if (StatCalculator::experience(candidate, growthRate) > experience)
      return candidate - 1;
  }
  return 100;
}

BaseStats stats(const BaseStats& base, const IVSpread& ivs, const EVSpread& evs, std::int64_t level,
                std::int64_t nature, std::optional<std::int64_t> speciesInternalID, bool isShedinja)
{
  const std::int64_t lv = std::clamp<std::int64_t>(level, 1, 100);
  const std::int64_t n = ((nature % 25) + 25) % 25;

  BaseStats out;
  if (isShedinja || speciesInternalID == 303)
    out.hp = 1;
  else
    out.hp = ((2 * bounded(base.hp) + ivs.hp + evs.hp / 4) * lv) / 100 + lv + 10;

  // Nature order: attack, defense, speed, specialAttack, specialDefense.
  std::array<std::int64_t, 5> values = {
      otherStat(base.attack, ivs.attack, evs.attack, lv),
      otherStat(base.defense, ivs.defense, evs.defense, lv),
      otherStat(base.speed, ivs.speed, evs.speed, lv),
      otherStat(base.specialAttack, ivs.specialAttack, evs.specialAttack, lv),
      otherStat(base.specialDefense, ivs.specialDefense, evs.specialDefense, lv),
  };
  const auto raised = static_cast<std::size_t>(n / 5);
  const auto lowered = static_cast<std::size_t>(n % 5);
  if (raised != lowered) {
    values[raised] = (values[raised] * 11) / 10;
    values[lowered] = (values[lowered] * 9) / 10;
  }
  out.attack = values[0];
  out.defense = values[1];
  out.speed = values[2];
  out.specialAttack = values[3];
  out.specialDefense = values[4];
  return out;
}

std::int64_t gen1Stat(std::int64_t base, std::int64_t dv, std::int64_t statExp, std::int64_t level, bool isHP)
{
  std::int64_t s = 255;
  for (std::int64_t candidate = 0; candidate <= 255; ++candidate) {
    if (candidate * candidate >= statExp) {
      s = candidate;
      break;
    }
  }
  const std::int64_t lv = std::clamp<std::int64_t>(level, 1, 100);
  const std::int64_t value = ((2 * (bounded(base) + bounded(dv)) + s / 4) * lv) / 100;
  return value + (isHP ? lv + 10 : 5);
}

} // namespace quarn::StatCalculator
