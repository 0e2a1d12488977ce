#pragma once

#include <cstddef>
#include <cstdint>

// Where a Generation I save (Red, Blue, Yellow; Western layout) keeps its data: offsets into the 32 KiB image
// and into its records. Multi-byte numbers are big-endian.
namespace quarn::Gen1SaveLayout {

// --- Checksummed regions --------------------------------------------------------------------------------

// The main data: 0x2598 up to and including 0x3522, checked by one byte at 0x3523.
inline constexpr std::size_t mainDataStart = 0x2598;
inline constexpr std::size_t mainDataEnd = 0x3523; // exclusive; also the checksum byte
inline constexpr std::size_t mainChecksum = 0x3523;

// Each PC box bank holds six boxes of boxSize bytes, then a bank checksum, then one checksum per box.
inline constexpr std::size_t boxesPerBank = 6;
inline constexpr std::size_t bankDataSize = 0x1A4C;
static_assert(boxesPerBank * 0x462 == bankDataSize);

// --- Main data fields -----------------------------------------------------------------------------------

inline constexpr std::size_t nameLength = 11;      // every name field
inline constexpr std::size_t trainerName = 0x2598; // 11 bytes, Gen1Charset
inline constexpr std::size_t dexOwned = 0x25A3;    // 19 bytes, bit i of byte b is dex number 8b + i + 1
inline constexpr std::size_t dexSeen = 0x25B6;     // 19 bytes, as above
inline constexpr std::size_t dexFlagBytes = 19;
inline constexpr std::size_t money = 0x25F3;       // 3 bytes, six BCD digits, most significant first
inline constexpr std::size_t badges = 0x2602;      // 1 byte, one bit per badge
inline constexpr std::size_t trainerID = 0x2605;   // 2 bytes
inline constexpr std::size_t selectedBox = 0x284C; // low 7 bits: box 0–11; bit 7: the banks are in use
inline constexpr std::uint8_t boxBanksInUseFlag = 0x80;
inline constexpr std::size_t playHours = 0x2CED;   // 1 byte
inline constexpr std::size_t playMaxed = 0x2CEE;   // non-zero once the clock stopped
inline constexpr std::size_t playMinutes = 0x2CEF; // 1 byte
inline constexpr std::size_t playSeconds = 0x2CF0; // 1 byte

// The party: count, species list (six entries and 0xFF), six records, six OT names, six nicknames.
inline constexpr std::size_t partyCount = 0x2F2C;
inline constexpr std::size_t partySpeciesList = 0x2F2D;
inline constexpr std::size_t partyRecords = 0x2F34;
inline constexpr std::size_t partyRecordSize = 44;
inline constexpr std::size_t partyOTNames = 0x303C;
inline constexpr std::size_t partyNicknames = 0x307E;
inline constexpr std::size_t maxParty = 6;
static_assert(partyRecords + maxParty * partyRecordSize == partyOTNames);
static_assert(partyOTNames + maxParty * nameLength == partyNicknames);

// The working copy of the selected PC box.
inline constexpr std::size_t currentBox = 0x30C0;

// --- PC box layout (offsets from the box start) ---------------------------------------------------------

inline constexpr std::size_t boxSize = 0x462;
inline constexpr std::size_t boxCount = 0x000;       // 1 byte
inline constexpr std::size_t boxSpeciesList = 0x001; // 20 entries and 0xFF
inline constexpr std::size_t boxRecords = 0x016;     // twenty 33-byte records
inline constexpr std::size_t boxRecordSize = 33;
inline constexpr std::size_t boxOTNames = 0x2AA;   // twenty 11-byte names
inline constexpr std::size_t boxNicknames = 0x386; // twenty 11-byte names
inline constexpr std::size_t monsPerBox = 20;
inline constexpr std::size_t numBoxes = 12;
static_assert(boxRecords + monsPerBox * boxRecordSize == boxOTNames);
static_assert(boxNicknames + monsPerBox * nameLength == boxSize);
static_assert(currentBox + boxSize <= mainDataEnd);

// --- Party record (44 bytes; a box record is its first 33) ----------------------------------------------

namespace Record {
inline constexpr std::size_t species = 0x00;   // internal species index
inline constexpr std::size_t currentHP = 0x01; // 2 bytes
inline constexpr std::size_t boxLevel = 0x03;  // level copy the PC listing reads
inline constexpr std::size_t status = 0x04;
inline constexpr std::size_t type1 = 0x05;
inline constexpr std::size_t type2 = 0x06;
inline constexpr std::size_t catchRate = 0x07;
inline constexpr std::size_t moves = 0x08;      // 4 move IDs
inline constexpr std::size_t otID = 0x0C;       // 2 bytes
inline constexpr std::size_t experience = 0x0E; // 3 bytes
inline constexpr std::size_t statExp = 0x11;    // 5 × 2 bytes: HP, Attack, Defense, Speed, Special
inline constexpr std::size_t dvs = 0x1B;        // 2 bytes: attack|defense, speed|special nibbles
inline constexpr std::size_t pp = 0x1D;         // 4 bytes: PP-ups in the top 2 bits, PP in the low 6
inline constexpr std::size_t level = 0x21;
inline constexpr std::size_t maxHP = 0x22;  // 2 bytes each from here: max HP, Attack, Defense,
inline constexpr std::size_t attack = 0x24; // Speed, Special
inline constexpr std::size_t defense = 0x26;
inline constexpr std::size_t speed = 0x28;
inline constexpr std::size_t special = 0x2A;
static_assert(special + 2 == partyRecordSize);
static_assert(pp + 4 == boxRecordSize);
} // namespace Record

// Highest move ID the games' move table holds (Struggle).
inline constexpr int lastMove = 165;

} // namespace quarn::Gen1SaveLayout
