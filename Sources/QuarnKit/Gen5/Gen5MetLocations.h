#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The names of the Generation V met locations (the place codes 1–153 a Pokémon record stores), as the games
// show them; Black/White and Black 2/White 2 share the numbering.
namespace quarn::Gen5MetLocations {

// The name of a place code; nothing for a code without one (0, the codes the games leave unused, and the
// special codes from 30001 on).
std::optional<std::string_view> name(std::int64_t code);
// The highest code with a name.
inline constexpr std::int64_t maxCode = 153;
// The number of codes with a name.
std::int64_t count();

} // namespace quarn::Gen5MetLocations
