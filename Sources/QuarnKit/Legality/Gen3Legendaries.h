#pragma once

#include <cstdint>
#include <set>

namespace quarn::Gen3Legendaries {

// National Pokédex numbers of the 21 legendary and mythical Pokémon of Generations I–III.
const std::set<std::int64_t>& nationalDex();

} // namespace quarn::Gen3Legendaries
