#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "QuarnKit/Core/GameVersion.h"

// The names of the Generation III met locations (the games' map sections, IDs 0–212, 87 absent), as the
// games write them on the summary screen.
namespace quarn::Gen3MetLocations {

// The name of a met location in a version; without a version, Emerald's. The versions differ at 58 (Ruby
// and Sapphire's Battle Tower), 66 (Ruby's Magma Hideout) and 196 (FireRed and LeafGreen's Celadon Dept.).
// Nothing for an ID without a name.
std::optional<std::string_view> name(std::int64_t id, std::optional<GameVersion> version = std::nullopt);
// The number of IDs with a name.
std::int64_t count();

} // namespace quarn::Gen3MetLocations
