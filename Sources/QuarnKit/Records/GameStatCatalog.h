#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Core/StatTypes.h"

namespace quarn {

// Writes an integer for display, digit grouping included (the caller's locale decides how).
using IntegerFormatter = std::function<std::string(std::int64_t)>;

// One Generation III game statistic the records show: its index in the save's statistics table, a short
// label, a sentence with "%@" where the value goes, and whether it is a fun fact rather than a main figure.
struct GameStatInfo {
  std::int64_t id = 0;
  std::string label;
  std::string verb;
  bool novelty = false;

  GameStatInfo() = default;
  GameStatInfo(std::int64_t id, std::string label, std::string verb, bool novelty)
      : id(id), label(std::move(label)), verb(std::move(verb)), novelty(novelty)
  {
  }

  // The verb with every "%@" replaced by the value as `format` writes it. The verb is never used as a
  // format string.
  std::string phrase(std::int64_t value, const IntegerFormatter& format) const;

  friend bool operator==(const GameStatInfo&, const GameStatInfo&) = default;
};

// Decimal digits in groups of three joined by `separator` ("12,345" with ","); a minus sign for negatives.
std::string groupedDecimal(std::int64_t value, std::string_view separator);

// The statistics the records page shows for a version, in display order.
namespace GameStatCatalog {

// Emerald: the common list and Emerald's own (26 entries). Any other version: the common list and the
// Kanto list (22 entries).
const std::vector<GameStatInfo>& entries(GameVersion version);
// The first entry of entries(version) with this id; nothing when there is none.
std::optional<GameStatInfo> info(std::int64_t id, GameVersion version);

} // namespace GameStatCatalog

} // namespace quarn

template <> struct std::hash<quarn::GameStatInfo> {
  std::size_t operator()(const quarn::GameStatInfo& i) const noexcept
  {
    return quarn::detail::hashFields(i.id, i.label, i.verb, i.novelty);
  }
};
