#include "QuarnKit/Legality/Legendaries.h"

#include "QuarnKit/Legality/Gen3Legendaries.h"

namespace quarn::Legendaries {

const std::set<std::int64_t>& nationalDex()
{
  static const std::set<std::int64_t> numbers = [] {
    std::set<std::int64_t> all = Gen3Legendaries::nationalDex();
    // Sinnoh's lake trio to Arceus, then Victini and Unova's.
    for (std::int64_t n = 480; n <= 494; ++n)
      all.insert(n);
    for (std::int64_t n = 638; n <= 649; ++n)
      all.insert(n);
    return all;
  }();
  return numbers;
}

} // namespace quarn::Legendaries
