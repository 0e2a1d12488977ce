#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "QuarnKit/GameData/MoveType.h"

// Decoders the encyclopedia store applies to the values its tables hold: type numbers and texts, egg-group
// names and the cartridges' own type numbering.
namespace quarn::DozoduzDecoding {

// Two Generation III type numbers as a type list: the first type (normal for a number 0-17 does not hold),
// then the second when its number differs from the first's (compared before conversion).
std::vector<MoveType> gen3Types(std::int64_t type1, std::int64_t type2);

// Two MoveType raw values (Generations I, II, IV, V): no types when the first is missing or names no type;
// otherwise the first, then the second when it is present, names a type and differs from the first.
std::vector<MoveType> gen1Types(std::optional<std::string_view> type1, std::optional<std::string_view> type2);

// An egg-group name ("MONSTER", "EGG_WATER_1", "Human-Like", ...) as its number 1-15; nothing for a name the
// table lacks. Upper-cased, "EGG_" removed, then blanks turned into "_".
std::optional<std::int64_t> gen2EggGroupID(std::string_view name);

// A MoveType raw value as the type byte of a Generation I, II or IV/V record; nothing for a type the
// generation's numbering lacks (steel and dark in Generation I, mystery everywhere).
std::optional<std::int64_t> gen1TypeByte(std::string_view type);
std::optional<std::int64_t> gen2TypeByte(std::string_view type);
std::optional<std::int64_t> gen4TypeByte(std::string_view type);

} // namespace quarn::DozoduzDecoding
