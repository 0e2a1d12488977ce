#pragma once

#include <cstddef>
#include <optional>

#include "QuarnKit/Gen2/Gen2SaveFile.h"

// Where a Generation II save (Gold, Silver, Crystal; Western layout) keeps its data: the fields that move
// between the two families, the layouts shared by both, and the record offsets. Multi-byte numbers are
// big-endian unless said otherwise.
namespace quarn::Gen2SaveLayout {

// The fields whose offset depends on the family.
struct Offsets {
  std::size_t trainerID;                   // 2 bytes
  std::size_t trainerName;                 // 11 bytes, Gen2Charset
  std::size_t playTime;                    // hours (2 bytes), minutes, seconds, frames
  std::size_t money;                       // 3 bytes
  std::size_t johtoBadges;                 // 1 byte, one bit per badge
  std::size_t kantoBadges;                 // 1 byte, one bit per badge
  std::size_t tmHMPocket;                  // 57 bytes, the count of TM/HM number n at byte n − 1
  std::size_t itemsPocket;                 // counted (item, quantity) list, capacity 20
  std::size_t keyItemsPocket;              // counted item list, capacity 25
  std::size_t ballsPocket;                 // counted (item, quantity) list, capacity 12
  std::size_t currentBox;                  // 1 byte, the selected PC box
  std::size_t party;                       // the party region
  std::size_t dexOwned;                    // 32 bytes; bit i of byte b is dex number 8b + i + 1
  std::size_t dexSeen;                     // 32 bytes
  std::optional<std::size_t> playerGender; // Crystal only: zero is male, anything else female
};

constexpr Offsets offsets(Gen2SaveFile::Family family)
{
  if (family == Gen2SaveFile::Family::crystal)
    return Offsets{0x2009, 0x200B, 0x2052, 0x23DC, 0x23E5, 0x23E6, 0x23E7, 0x2420,
                   0x244A, 0x2465, 0x2700, 0x2865, 0x2A27, 0x2A47, 0x3E3D};
  return Offsets{0x2009, 0x200B, 0x2053, 0x23DB, 0x23E4, 0x23E5, 0x23E6,      0x241F,
                 0x2449, 0x2464, 0x2724, 0x288A, 0x2A4C, 0x2A6C, std::nullopt};
}

inline constexpr std::size_t nameLength = 11;
inline constexpr std::size_t dexFlagBytes = 32;

// The party region, from its start: count, species list (six entries and 0xFF), six records, six OT
// names, six nicknames.
inline constexpr std::size_t partySpeciesList = 1;
inline constexpr std::size_t partyRecords = 8;
inline constexpr std::size_t partyRecordSize = 48;
inline constexpr std::size_t partyOTNames = 0x128;
inline constexpr std::size_t partyNicknames = 0x16A;
static_assert(partyRecords + 6 * partyRecordSize == partyOTNames);
static_assert(partyOTNames + 6 * nameLength == partyNicknames);

// PC boxes: fourteen of boxSize bytes, boxes 0–6 in the first bank, 7–13 in the second; never summed by the
// main checksum.
inline constexpr std::size_t boxSize = 0x450;
inline constexpr std::size_t firstBank = 0x4000;
inline constexpr std::size_t secondBank = 0x6000;
inline constexpr std::size_t boxesPerBank = 7;
inline constexpr std::size_t boxCount = 0x000;       // 1 byte
inline constexpr std::size_t boxSpeciesList = 0x001; // 20 entries and 0xFF
inline constexpr std::size_t boxRecords = 0x016;     // twenty 32-byte records
inline constexpr std::size_t boxRecordSize = 32;
inline constexpr std::size_t boxOTNames = 0x296;   // twenty 11-byte names
inline constexpr std::size_t boxNicknames = 0x372; // twenty 11-byte names
static_assert(boxRecords + 20 * boxRecordSize == boxOTNames);
static_assert(boxOTNames + 20 * nameLength == boxNicknames);
static_assert(boxNicknames + 20 * nameLength <= boxSize);

// The game's working copy of the selected box, after the main data and laid out as a bank box. Loading a save
// copies the box's bank slot over it and every save copies it back, so the bank slot is what the game loads.
constexpr std::size_t activeBox(Gen2SaveFile::Family family)
{
  return family == Gen2SaveFile::Family::crystal ? 0x2D10 : 0x2D6C;
}

// The 48-byte party record; a box record is its first 32 bytes.
namespace Record {
inline constexpr std::size_t species = 0x00;
inline constexpr std::size_t heldItem = 0x01;
inline constexpr std::size_t moves = 0x02;      // 4 move IDs
inline constexpr std::size_t otID = 0x06;       // 2 bytes
inline constexpr std::size_t experience = 0x08; // 3 bytes
inline constexpr std::size_t statExp = 0x0B;    // 5 × 2 bytes: HP, Attack, Defense, Speed, Special
inline constexpr std::size_t dvs = 0x15;        // 2 bytes: attack|defense, speed|special nibbles
inline constexpr std::size_t pp = 0x17;         // 4 bytes: PP-ups in the top 2 bits, PP in the low 6
inline constexpr std::size_t friendship = 0x1B;
inline constexpr std::size_t pokerus = 0x1C;
inline constexpr std::size_t caughtData = 0x1D; // 2 bytes
inline constexpr std::size_t level = 0x1F;
inline constexpr std::size_t status = 0x20;    // party only from here
inline constexpr std::size_t currentHP = 0x22; // 2 bytes each from here
inline constexpr std::size_t maxHP = 0x24;
inline constexpr std::size_t attack = 0x26;
inline constexpr std::size_t defense = 0x28;
inline constexpr std::size_t speed = 0x2A;
inline constexpr std::size_t spAttack = 0x2C;
inline constexpr std::size_t spDefense = 0x2E;
static_assert(spDefense + 2 == partyRecordSize);
static_assert(level + 1 == boxRecordSize);
} // namespace Record

// Highest move ID the games' move table holds (Beat Up).
inline constexpr int lastMove = 251;
// Highest item ID of the games' item list (HM07); the IDs above it are placeholders.
inline constexpr int lastItem = 249;

} // namespace quarn::Gen2SaveLayout
