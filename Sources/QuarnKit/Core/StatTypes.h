#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include <nlohmann/json_fwd.hpp>

// Small value types shared by every generation's records, editors and game-data rows. None of the spreads
// clamps: the limits of a format are applied where a record is written.
namespace quarn {

// Individual values. Speed is the fourth field, before the two special stats.
struct IVSpread {
  std::uint8_t hp = 0;
  std::uint8_t attack = 0;
  std::uint8_t defense = 0;
  std::uint8_t speed = 0;
  std::uint8_t specialAttack = 0;
  std::uint8_t specialDefense = 0;

  // All six fields 0.
  static const IVSpread zero;
  // All six fields set to one value.
  static constexpr IVSpread all(std::uint8_t value) { return {value, value, value, value, value, value}; }

  friend constexpr bool operator==(const IVSpread&, const IVSpread&) = default;
};
inline constexpr IVSpread IVSpread::zero{};

// Effort values, in the same field order as IVSpread.
struct EVSpread {
  std::uint8_t hp = 0;
  std::uint8_t attack = 0;
  std::uint8_t defense = 0;
  std::uint8_t speed = 0;
  std::uint8_t specialAttack = 0;
  std::uint8_t specialDefense = 0;

  static const EVSpread zero;

  // Sum of the six fields (0 to 1,530).
  constexpr std::int64_t total() const
  {
    return std::int64_t{hp} + attack + defense + speed + specialAttack + specialDefense;
  }

  friend constexpr bool operator==(const EVSpread&, const EVSpread&) = default;
};
inline constexpr EVSpread EVSpread::zero{};

// Contest conditions.
struct ContestStats {
  std::uint8_t coolness = 0;
  std::uint8_t beauty = 0;
  std::uint8_t cuteness = 0;
  std::uint8_t smartness = 0;
  std::uint8_t toughness = 0;
  std::uint8_t sheen = 0;

  static const ContestStats zero;

  friend constexpr bool operator==(const ContestStats&, const ContestStats&) = default;
};
inline constexpr ContestStats ContestStats::zero{};

// Six stats: a species' base stats or effort-value yield, or the battle stats computed for one Pokémon.
struct BaseStats {
  std::int64_t hp = 0;
  std::int64_t attack = 0;
  std::int64_t defense = 0;
  std::int64_t speed = 0;
  std::int64_t specialAttack = 0;
  std::int64_t specialDefense = 0;

  friend constexpr bool operator==(const BaseStats&, const BaseStats&) = default;
};

// One keyed object with the field names as keys; decoding requires all six keys and throws
// nlohmann::json::exception otherwise.
void to_json(nlohmann::json& j, const BaseStats& stats);
void from_json(const nlohmann::json& j, BaseStats& stats);

enum class Gender : std::uint8_t { male, female, genderless };

namespace detail {
inline std::size_t hashCombine(std::size_t seed, std::size_t value)
{
  return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

template <typename... Fields> std::size_t hashFields(const Fields&... fields)
{
  std::size_t seed = 0;
  ((seed = hashCombine(seed, std::hash<Fields>{}(fields))), ...);
  return seed;
}
} // namespace detail

} // namespace quarn

template <> struct std::hash<quarn::IVSpread> {
  std::size_t operator()(const quarn::IVSpread& s) const noexcept
  {
    return quarn::detail::hashFields(s.hp, s.attack, s.defense, s.speed, s.specialAttack, s.specialDefense);
  }
};

template <> struct std::hash<quarn::EVSpread> {
  std::size_t operator()(const quarn::EVSpread& s) const noexcept
  {
    return quarn::detail::hashFields(s.hp, s.attack, s.defense, s.speed, s.specialAttack, s.specialDefense);
  }
};

template <> struct std::hash<quarn::ContestStats> {
  std::size_t operator()(const quarn::ContestStats& s) const noexcept
  {
    return quarn::detail::hashFields(s.coolness, s.beauty, s.cuteness, s.smartness, s.toughness, s.sheen);
  }
};

template <> struct std::hash<quarn::BaseStats> {
  std::size_t operator()(const quarn::BaseStats& s) const noexcept
  {
    return quarn::detail::hashFields(s.hp, s.attack, s.defense, s.speed, s.specialAttack, s.specialDefense);
  }
};
