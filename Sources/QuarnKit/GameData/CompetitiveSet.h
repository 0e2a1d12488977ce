#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "QuarnKit/Core/HashRange.h"
#include "QuarnKit/Core/StatTypes.h"

namespace quarn {

// One recommended set of a species. Sets of Generations I and II carry no ability slot, nature or effort
// values (and Generation I no item); their individual values are DVs, 15 where the data gives none.
struct CompetitiveSet {
  std::int64_t speciesInternalID =
      0;                  // Generation III internal index, or the species key of other generations
  std::int64_t order = 0; // position among the species' sets; also the set's identity
  std::string name;
  std::string format;
  std::vector<std::int64_t> moves; // the four move slots, 0 for an empty slot
  std::int64_t item = 0;
  std::int64_t abilitySlot = 0;
  std::int64_t nature = 0;
  EVSpread evs;
  IVSpread ivs;
  std::string note;

  std::int64_t id() const { return order; }

  friend bool operator==(const CompetitiveSet&, const CompetitiveSet&) = default;
};

} // namespace quarn

template <> struct std::hash<quarn::CompetitiveSet> {
  std::size_t operator()(const quarn::CompetitiveSet& s) const noexcept
  {
    return quarn::detail::hashFields(s.speciesInternalID, s.order, s.name, s.format,
                                     quarn::detail::hashRange(s.moves), s.item, s.abilitySlot, s.nature,
                                     s.evs, s.ivs, s.note);
  }
};
