#pragma once

#include <cstddef>
#include <functional>

#include "QuarnKit/Core/StatTypes.h"

namespace quarn::detail {

// Hash of a sequence: its length and each element in order.
template <typename Range> std::size_t hashRange(const Range& range)
{
  std::size_t seed = std::hash<std::size_t>{}(static_cast<std::size_t>(std::size(range)));
  for (const auto& element : range)
    seed = hashCombine(seed, std::hash<std::decay_t<decltype(element)>>{}(element));
  return seed;
}

} // namespace quarn::detail
