#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "QuarnKit/Core/ByteIO.h"
#include "QuarnKit/Core/HashRange.h"
#include "QuarnKit/Core/StatTypes.h"
#include "QuarnKit/Gen3/GBASave.h"
#include "QuarnKit/Gen3/GBASaveFile.h"

// The Hall of Fame of a Generation III save: up to fifty teams kept outside the two save slots, in the
// special sectors 28 and 29 of the cartridge image. Reading never fails; a save whose two sectors are
// missing or not valid has no teams.
namespace quarn {

struct HallOfFameMember {
  std::int64_t species = 0; // internal species number, 9 bits
  std::int64_t level = 0;   // 7 bits
  std::string nickname;
  std::uint32_t tid = 0; // the stored trainer ID word
  std::uint32_t personality = 0;

  friend bool operator==(const HallOfFameMember&, const HallOfFameMember&) = default;
};

// One team; `winNumber` is its place in storage counted from 1, and identifies it.
struct HallOfFameEntry {
  std::int64_t winNumber = 0;
  std::vector<HallOfFameMember> members; // 1–6, in storage order

  std::int64_t id() const { return winNumber; }

  friend bool operator==(const HallOfFameEntry&, const HallOfFameEntry&) = default;
};

namespace Gen3Records {

// Teams the Hall of Fame keeps.
inline constexpr std::size_t hallOfFameTeamLimit = 50;

// The teams of a Hall of Fame data block (sector 28's data followed by sector 29's), in storage order.
// Reading stops at the first team whose first member is empty.
std::vector<HallOfFameEntry> parseHallOfFame(ByteSpan data);
// The teams of a cartridge image in storage order; empty when either sector is short or fails its ID or
// signature check (the sectors' checksums are not checked).
std::vector<HallOfFameEntry> hallOfFameEntries(ByteSpan image);
// The teams of the file's image in storage order (win number 1 first).
std::vector<HallOfFameEntry> hallOfFameEntries(const GBASaveFile& file);
// The teams newest first (highest win number first), as the records page lists them.
std::vector<HallOfFameEntry> hallOfFameEntries(const GBASave& save);

} // namespace Gen3Records

} // namespace quarn

template <> struct std::hash<quarn::HallOfFameMember> {
  std::size_t operator()(const quarn::HallOfFameMember& m) const noexcept
  {
    return quarn::detail::hashFields(m.species, m.level, m.nickname, m.tid, m.personality);
  }
};
template <> struct std::hash<quarn::HallOfFameEntry> {
  std::size_t operator()(const quarn::HallOfFameEntry& e) const noexcept
  {
    return quarn::detail::hashFields(e.winNumber, quarn::detail::hashRange(e.members));
  }
};
