#pragma once

#include <cstddef>
#include <functional>

#include "QuarnKit/Core/StatTypes.h"

namespace quarn::detail {

// Folds the hash of `value` into `seed`.
template <typename T> void hashInto(std::size_t& seed, const T& value)
{
  seed = hashCombine(seed, std::hash<T>{}(value));
}

} // namespace quarn::detail
