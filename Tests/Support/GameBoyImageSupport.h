#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string_view>
#include <vector>

#include "QuarnKit/Core/ByteIO.h"

// Pieces the Generation I and II image builders share.
namespace quarn::test::gameboy {

// Sets the bits of the 1-based `numbers` in the flag array at `offset` (a Pokédex's owned or seen flags).
inline void setFlags(Bytes& raw, std::size_t offset, const std::set<int>& numbers)
{
  for (const int n : numbers) {
    const auto bit = static_cast<std::size_t>(n - 1);
    raw[offset + bit / 8] = static_cast<std::uint8_t>(raw[offset + bit / 8] | (1u << (bit % 8)));
  }
}

// Where a Pokémon list (the party or a box) keeps its parts, counted from the list's start: the count byte
// at the start and the species bytes after it (ended by 0xFF), then the records, OT names and nicknames.
struct MonListLayout {
  std::size_t capacity;
  std::size_t records;
  std::size_t recordSize; // a box keeps the first bytes of each record only
  std::size_t otNames;
  std::size_t nicknames;
};

constexpr std::size_t nameLength = 11;

// Writes `countByte` and the first `capacity` members at `start`, `record` and `name` encoding a member's
// record and names.
template <class Mon, class Record, class Name>
void writeMonList(Bytes& raw, std::size_t start, std::uint8_t countByte, const std::vector<Mon>& members,
                  const MonListLayout& layout, Record record, Name name)
{
  const auto put = [&raw](std::size_t offset, ByteSpan data) {
    std::copy(data.begin(), data.end(), raw.begin() + static_cast<std::ptrdiff_t>(offset));
  };
  raw[start] = countByte;
  const std::size_t stored = std::min(members.size(), layout.capacity);
  for (std::size_t k = 0; k < stored; ++k) {
    raw[start + 1 + k] = members[k].species;
    const Bytes encoded = record(members[k]);
    put(start + layout.records + layout.recordSize * k, ByteSpan(encoded).first(layout.recordSize));
    put(start + layout.otNames + nameLength * k, name(members[k].otName));
    put(start + layout.nicknames + nameLength * k, name(members[k].nickname));
  }
  raw[start + 1 + stored] = 0xFF;
}

} // namespace quarn::test::gameboy
