#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "QuarnKit/Core/StatTypes.h"

namespace quarn {

// One named ribbon of a Generation III ribbon word. `value` is the contest rank as stored (0–7) for the five
// contest ribbons, 0 or 1 for the others.
struct Pk3Ribbon {
  std::string key;
  std::string name;
  std::string detail;
  std::int64_t value = 0;

  const std::string& id() const { return key; }
  bool isEarned() const { return value > 0; }

  friend bool operator==(const Pk3Ribbon&, const Pk3Ribbon&) = default;
};

} // namespace quarn

template <> struct std::hash<quarn::Pk3Ribbon> {
  std::size_t operator()(const quarn::Pk3Ribbon& r) const noexcept
  {
    return quarn::detail::hashFields(r.key, r.name, r.detail, r.value);
  }
};
