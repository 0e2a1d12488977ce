#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// Geometry of the Generation III Pokémon record: 80 bytes in a PC box, 100 in the party. All multi-byte
// fields are little-endian. The 48 data bytes hold four 12-byte substructures in an order chosen by the
// personality value, XOR-encrypted with PID ^ OT ID; the header and the party extension are plain.
namespace quarn {

// The four 12-byte parts of the record's data, in case order.
enum class Substructure : std::uint8_t { growth = 0, attacks = 1, evsCondition = 2, misc = 3 };

inline constexpr std::array<Substructure, 4> allSubstructures = {
    Substructure::growth, Substructure::attacks, Substructure::evsCondition, Substructure::misc};

constexpr int rawValue(Substructure s)
{
  return static_cast<int>(s);
}

// The substructure with raw value 0–3; nothing for any other number.
constexpr std::optional<Substructure> substructureFromRawValue(std::int64_t raw)
{
  if (raw < 0 || raw > 3)
    return std::nullopt;
  return static_cast<Substructure>(raw);
}

// One-letter tag: "G", "A", "E", "M".
constexpr std::string_view tag(Substructure s)
{
  switch (s) {
  case Substructure::growth:
    return "G";
  case Substructure::attacks:
    return "A";
  case Substructure::evsCondition:
    return "E";
  case Substructure::misc:
    return "M";
  }
  return "?";
}

namespace Pk3Layout {

// The encrypted data: four substructures.
inline constexpr std::size_t blockSize = 48;
inline constexpr std::size_t substructureSize = 12;

// Record header (plain, not covered by the checksum).
inline constexpr std::size_t pidOffset = 0x00;      // u32: personality value
inline constexpr std::size_t otIDOffset = 0x04;     // u32: original trainer ID; low half TID, high half SID
inline constexpr std::size_t tidOffset = 0x04;      // u16: trainer ID
inline constexpr std::size_t sidOffset = 0x06;      // u16: secret ID
inline constexpr std::size_t nicknameOffset = 0x08; // 10 bytes: nickname, Generation III text, 0xFF-padded
inline constexpr std::size_t nicknameLength = 10;
inline constexpr std::size_t languageOffset = 0x12; // u8: language (2 = English)
// u8: bit 1 "has species", bit 2 "is an egg"; the games read both
inline constexpr std::size_t flagsOffset = 0x13;
inline constexpr std::size_t otNameOffset = 0x14; // 7 bytes: original trainer's name, 0xFF-padded
inline constexpr std::size_t otNameLength = 7;
inline constexpr std::size_t markingsOffset = 0x1B; // u8: markings
inline constexpr std::size_t checksumOffset = 0x1C; // u16: word sum of the 48 decrypted data bytes
inline constexpr std::size_t dataOffset = 0x20;     // 48 bytes: the substructures, encrypted
inline constexpr std::size_t boxedSize = 0x50;

// Party extension (plain, 100-byte records only).
inline constexpr std::size_t statusOffset = 0x50;         // u32: status condition
inline constexpr std::size_t levelOffset = 0x54;          // u8: level
inline constexpr std::size_t mailOffset = 0x55;           // u8: mail slot, 0xFF for none
inline constexpr std::size_t currentHPOffset = 0x56;      // u16
inline constexpr std::size_t maxHPOffset = 0x58;          // u16
inline constexpr std::size_t attackOffset = 0x5A;         // u16
inline constexpr std::size_t defenseOffset = 0x5C;        // u16
inline constexpr std::size_t speedOffset = 0x5E;          // u16
inline constexpr std::size_t specialAttackOffset = 0x60;  // u16
inline constexpr std::size_t specialDefenseOffset = 0x62; // u16
inline constexpr std::size_t partySize = 0x64;

// Bits of the flags byte at 0x13.
inline constexpr std::uint8_t hasSpeciesFlag = 0x02;
inline constexpr std::uint8_t isEggFlag = 0x04;

static_assert(nicknameOffset + nicknameLength == languageOffset);
static_assert(otNameOffset + otNameLength == markingsOffset);
static_assert(dataOffset + blockSize == boxedSize);
static_assert(4 * substructureSize == blockSize);
static_assert(specialDefenseOffset + 2 == partySize);

// Fields inside the substructures (offsets from the start of their substructure).
namespace Growth {
inline constexpr std::size_t species = 0;    // u16: internal species number
inline constexpr std::size_t heldItem = 2;   // u16
inline constexpr std::size_t experience = 4; // u32
inline constexpr std::size_t ppBonuses = 8;  // u8: PP-up counts, two bits per move slot, slot 0 lowest
inline constexpr std::size_t friendship = 9; // u8
                                             // 10–11: not decoded
} // namespace Growth
namespace Attacks {
inline constexpr std::size_t moves = 0; // 4 × u16: move IDs of slots 0–3
inline constexpr std::size_t pp = 8;    // 4 × u8: current PP of slots 0–3
} // namespace Attacks
namespace EVsCondition {
inline constexpr std::size_t evs = 0;       // 6 × u8: HP, attack, defense, speed, sp. attack, sp. defense
inline constexpr std::size_t condition = 6; // 6 × u8: coolness, beauty, cuteness, smartness, toughness, sheen
} // namespace EVsCondition
namespace Misc {
inline constexpr std::size_t pokerus = 0;     // u8
inline constexpr std::size_t metLocation = 1; // u8
inline constexpr std::size_t origins = 2;     // u16: met level 0-6, game 7-10, ball 11-14, OT gender 15
inline constexpr std::size_t ivWord = 4;      // u32: IVs 5 bits each from bit 0, egg bit 30, ability bit 31
inline constexpr std::size_t ribbons = 8;     // u32: ribbon word
static_assert(ribbons + 4 == substructureSize);
} // namespace Misc

using Order = std::array<Substructure, 4>;

namespace detail {
constexpr std::array<Order, 24> makeOrders()
{
  std::array<Order, 24> table{};
  Order order = allSubstructures;
  for (auto& row : table) {
    row = order;
    std::next_permutation(order.begin(), order.end());
  }
  return table;
}
} // namespace detail

// The 24 orders: order k is the k-th permutation of (growth, attacks, evsCondition, misc) in lexicographic
// order of the case order (GAEM, GAME, GEAM, … MEAG).
inline constexpr std::array<Order, 24> orders = detail::makeOrders();

constexpr const Order& order(std::uint32_t pid)
{
  return orders[pid % 24];
}

// Offset of a substructure from the start of the data (add dataOffset for a record offset).
constexpr std::size_t offset(Substructure s, std::uint32_t pid)
{
  const Order& o = order(pid);
  for (std::size_t position = 0; position < o.size(); ++position) {
    if (o[position] == s)
      return position * substructureSize;
  }
  return 0;
}

} // namespace Pk3Layout
} // namespace quarn
