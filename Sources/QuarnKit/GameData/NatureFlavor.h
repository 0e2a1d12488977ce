#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "QuarnKit/Core/StatTypes.h"

namespace quarn {

// A nature's flavour preferences: positive liked, negative disliked, 0 indifferent.
struct NatureFlavor {
  std::int64_t natureID = 0;
  std::int64_t spicy = 0;
  std::int64_t dry = 0;
  std::int64_t sweet = 0;
  std::int64_t bitter = 0;
  std::int64_t sour = 0;

  // The first of Spicy, Dry, Sweet, Bitter, Sour above 0; absent when none is.
  std::optional<std::string> likedFlavor() const;
  // The first of the same order below 0; absent when none is.
  std::optional<std::string> dislikedFlavor() const;

  friend bool operator==(const NatureFlavor&, const NatureFlavor&) = default;
};

void to_json(nlohmann::json& j, const NatureFlavor& flavor);
void from_json(const nlohmann::json& j, NatureFlavor& flavor);

} // namespace quarn

template <> struct std::hash<quarn::NatureFlavor> {
  std::size_t operator()(const quarn::NatureFlavor& n) const noexcept
  {
    return quarn::detail::hashFields(n.natureID, n.spicy, n.dry, n.sweet, n.bitter, n.sour);
  }
};
