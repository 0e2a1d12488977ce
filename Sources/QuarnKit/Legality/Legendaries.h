#pragma once

#include <cstdint>
#include <set>

namespace quarn::Legendaries {

// National Pokédex numbers of every legendary and mythical Pokémon of Generations I–V (Phione included).
const std::set<std::int64_t>& nationalDex();

} // namespace quarn::Legendaries
