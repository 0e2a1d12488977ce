#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The Generation IV Hall of Fame: the parties that entered it, as recorded in an area of the 512 KiB image
// outside the general and storage blocks. The area is only read; Gen4SaveFile does the reading.
namespace quarn {

// Offsets inside one copy of the Hall of Fame area (little-endian).
namespace Gen4HallOfFameLayout {
// Area start in each copy: Diamond/Pearl and Platinum, HeartGold/SoulSilver.
inline constexpr std::size_t areaOffsetSinnoh = 0x20000;
inline constexpr std::size_t areaOffsetJohto = 0x23000;
// Whole area, footer included.
inline constexpr std::size_t areaSize = 0x2AC0;
inline constexpr std::size_t slotCount = 30;
// Six 60-byte members, then year u16, month u8, day u8.
inline constexpr std::size_t slotSize = 364;
inline constexpr std::size_t memberSize = 60;
inline constexpr std::size_t membersPerSlot = 6;
inline constexpr std::size_t yearOffset = 0x168;
inline constexpr std::size_t monthOffset = 0x16A;
inline constexpr std::size_t dayOffset = 0x16B;
// u32: the slot the next entry goes into.
inline constexpr std::size_t nextSlotOffset = 0x2AA8;
// u32: entries ever recorded.
inline constexpr std::size_t countOffset = 0x2AAC;
// u32: 0x20060623.
inline constexpr std::size_t signatureOffset = 0x2AB0;
// u32: save counter of this copy.
inline constexpr std::size_t saveCounterOffset = 0x2AB4;
// u32: declared size, must equal declaredSize.
inline constexpr std::size_t declaredSizeOffset = 0x2AB8;
inline constexpr std::uint32_t declaredSize = 0x2AB0;
// u16: must be 0.
inline constexpr std::size_t zeroFieldOffset = 0x2ABC;
// u16: CRC-16/CCITT-FALSE of the area's first 0x2ABE bytes.
inline constexpr std::size_t crcOffset = 0x2ABE;
static_assert(slotCount * slotSize <= nextSlotOffset);
static_assert(crcOffset + 2 == areaSize);

// Member record fields.
inline constexpr std::size_t memberSpecies = 0x00;     // u16 national number; 1...493 is a member
inline constexpr std::size_t memberLevel = 0x02;       // u8
inline constexpr std::size_t memberForm = 0x03;        // u8
inline constexpr std::size_t memberPersonality = 0x04; // u32
inline constexpr std::size_t memberOTID = 0x08;        // u32, trainer ID low, secret ID high
inline constexpr std::size_t memberNickname = 0x0C;    // 11 code units
inline constexpr std::size_t memberOTName = 0x22;      // 8 code units
inline constexpr std::size_t memberMoves = 0x32;       // 4 × u16
static_assert(memberMoves + 8 + 2 == memberSize);

// Lifetime counts above this are reported as this.
inline constexpr std::int64_t lifetimeCap = 9999;
} // namespace Gen4HallOfFameLayout

struct Gen4HallOfFameMember {
  std::int64_t species = 0;
  std::int64_t level = 0;
  std::int64_t form = 0;
  std::string nickname;
  std::string otName;
  std::uint32_t personality = 0;
  std::uint32_t otID = 0;
  // Four moves, zeros included.
  std::vector<std::int64_t> moves;
  bool operator==(const Gen4HallOfFameMember&) const = default;
};

struct Gen4HallOfFameEntry {
  // The entry's number in the lifetime count; the newest entry carries the count itself.
  std::int64_t index = 0;
  // One to six members.
  std::vector<Gen4HallOfFameMember> members;
  std::int64_t year = 0;
  std::int64_t month = 0;
  std::int64_t day = 0;
  bool operator==(const Gen4HallOfFameEntry&) const = default;
};

} // namespace quarn

template <> struct std::hash<quarn::Gen4HallOfFameMember> {
  std::size_t operator()(const quarn::Gen4HallOfFameMember& m) const noexcept;
};

template <> struct std::hash<quarn::Gen4HallOfFameEntry> {
  std::size_t operator()(const quarn::Gen4HallOfFameEntry& e) const noexcept;
};
