#pragma once

#include <cstdint>
#include <vector>

#include "QuarnKit/Gen4/Pk4.h"
#include "QuarnKit/Gen5/Pk5.h"

namespace quarn::test {

// Intact Generation IV and V records holding only a species, sealed by the library's frame code under `pid`;
// `party` gives the party form with a level in its tail (50 for IV, 30 for V).
Pk4 makePk4(std::uint16_t species, bool party, std::uint32_t pid = 0x2468ACE1);
Pk5 makePk5(std::uint16_t species, bool party, std::uint32_t pid = 0x13579BDF);

// The records' species in order.
template <class Record> std::vector<std::int64_t> speciesOf(const std::vector<Record>& records)
{
  std::vector<std::int64_t> out;
  for (const Record& pk : records)
    out.push_back(pk.species());
  return out;
}

} // namespace quarn::test
