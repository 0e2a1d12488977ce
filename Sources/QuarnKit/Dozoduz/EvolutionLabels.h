#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// The readable texts of evolution edges, and the method codes of the generations whose evolution rows name
// their method in words. Every input gives a label.
//
// Codes: Generation III rows carry their own code, which Generations IV and V share (1-3 friendship, 4 level,
// 5-6 trade, 7 item, 8 stats, 15 beauty; 8-14 further level kinds in Generation III). Generations I and II
// number their methods 1 level, 2 item, 3 trade, 4 happiness, 5 stats.
namespace quarn::EvolutionLabels {

// (method code, label).
using MethodLabel = std::pair<std::int64_t, std::string>;

// The Generation III label of a code and parameter. `itemName` is the name of the parameter as an item,
// used by codes 6 and 7 (nothing falls back to "item" and "Stone").
std::string gen3Label(std::int64_t methodRaw, std::int64_t parameter,
                      const std::optional<std::string>& itemName);

// The item name of an item-table name: nothing when it is empty or begins with "?" (placeholder rows).
std::optional<std::string> usableItemName(const std::optional<std::string>& name);

// Generation I rows: "level", "item", "trade".
MethodLabel gen1EvoLabel(std::string_view method, std::int64_t param, const std::optional<std::string>& item);
// Generation II rows: also "happiness" and "stats".
MethodLabel gen2EvoLabel(std::string_view method, std::int64_t param, const std::optional<std::string>& item,
                         std::string_view condition);
// Generation IV and V rows (codes in the Generation III numbering).
MethodLabel gen4EvoLabel(std::string_view method, std::int64_t param, const std::optional<std::string>& item,
                         std::string_view condition);

// Every word (run between spaces, tabs and line ends) with its first character upper case, the rest lower.
std::string capitalised(std::string_view text);

} // namespace quarn::EvolutionLabels
