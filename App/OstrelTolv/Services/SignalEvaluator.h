#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "QuarnKit/Core/HashRange.h"

namespace ostrel {

// Judges the walkthrough's signals against a save. For now only the candidate lists it hands the encyclopedia
// service, so the save state it is given reads the facts its signals name.
class SignalEvaluator {
public:
  // The IDs the walkthrough's signals name, by kind. Equal and hashed over the four lists in this order;
  // the order inside a list matters.
  struct Candidates {
    std::vector<std::int64_t> flags;
    std::vector<std::int64_t> storyVars;
    std::vector<std::int64_t> gameStats;
    std::vector<std::int64_t> trainers;

    friend bool operator==(const Candidates&, const Candidates&) = default;
  };
};

} // namespace ostrel

template <> struct std::hash<ostrel::SignalEvaluator::Candidates> {
  std::size_t operator()(const ostrel::SignalEvaluator::Candidates& c) const noexcept
  {
    std::size_t seed = quarn::detail::hashRange(c.flags);
    seed = quarn::detail::hashCombine(seed, quarn::detail::hashRange(c.storyVars));
    seed = quarn::detail::hashCombine(seed, quarn::detail::hashRange(c.gameStats));
    return quarn::detail::hashCombine(seed, quarn::detail::hashRange(c.trainers));
  }
};
