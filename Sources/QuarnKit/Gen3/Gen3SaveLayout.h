#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Core/Precondition.h"

// Geometry of a Generation III cartridge image: two slots of fourteen 4 KiB sections, each section ending in
// a footer that names it, checksums it and carries the slot's save counter.
namespace quarn::Gen3SaveLayout {

// Size of the flash image; anything after it is an emulator's appendix.
inline constexpr std::size_t imageSize = 0x20000;
// One save slot: fourteen sections.
inline constexpr std::size_t slotSize = 0xE000;
inline constexpr std::size_t slotAOffset = 0;
inline constexpr std::size_t slotBOffset = 0xE000;
inline constexpr std::size_t sectionCount = 14;
inline constexpr std::size_t sectionSize = 0x1000;
// Footer, within a section: u16 section ID (0–13).
inline constexpr std::size_t footerSectionIDOffset = 0xFF4;
// Footer: u16 checksum of the section's data area.
inline constexpr std::size_t footerChecksumOffset = 0xFF6;
// Footer: u32 signature, always sectionSignature.
inline constexpr std::size_t footerSignatureOffset = 0xFF8;
// Footer: u32 save counter of the slot.
inline constexpr std::size_t footerCounterOffset = 0xFFC;
inline constexpr std::uint32_t sectionSignature = 0x08012025;
// Within section 0: the FireRed/LeafGreen game code (1), Emerald's security key, or 0 in Ruby/Sapphire
// (unless the Battle Tower record sits there; see GBASaveFile).
inline constexpr std::size_t gameCodeOffset = 0xAC;

static_assert(slotBOffset + slotSize == 0x1C000);
static_assert(sectionCount * sectionSize == slotSize);
static_assert(footerCounterOffset + 4 == sectionSize);

// Bytes of each section the game checksums, by family and section ID. Sections 0 and 4 hold the ends of
// save blocks 2 and 1, whose size differs between the families; the bytes after a family's length up to
// the footer are never checksummed by that game.
inline constexpr std::array<std::size_t, sectionCount> rubySapphireChecksumLengths = {
    2192, 3968, 3968, 3968, 3136, 3968, 3968, 3968, 3968, 3968, 3968, 3968, 3968, 2000};
inline constexpr std::array<std::size_t, sectionCount> emeraldChecksumLengths = {
    3884, 3968, 3968, 3968, 3848, 3968, 3968, 3968, 3968, 3968, 3968, 3968, 3968, 2000};
inline constexpr std::array<std::size_t, sectionCount> fireRedLeafGreenChecksumLengths = {
    3876, 3968, 3968, 3968, 3816, 3968, 3968, 3968, 3968, 3968, 3968, 3968, 3968, 2000};

// The checksummed lengths of the family's fourteen sections.
constexpr const std::array<std::size_t, sectionCount>& checksumLengths(GameVariant variant)
{
  switch (variant) {
  case GameVariant::rubySapphire:
    return rubySapphireChecksumLengths;
  case GameVariant::fireRedLeafGreen:
    return fireRedLeafGreenChecksumLengths;
  case GameVariant::emerald:
    break;
  }
  return emeraldChecksumLengths;
}

// The checksummed length of one section; an ID outside 0–13 is a precondition violation.
inline std::size_t checksumLength(GameVariant variant, int sectionID)
{
  QUARN_PRECONDITION(sectionID >= 0 && static_cast<std::size_t>(sectionID) < sectionCount,
                     "section ID outside 0-13");
  return checksumLengths(variant)[static_cast<std::size_t>(sectionID)];
}

// Save block 1 is the concatenation of the data areas of sections 1–4.
inline constexpr int block1FirstSection = 1;
inline constexpr int block1LastSection = 4;
// The PC buffer is the concatenation of the data areas of sections 5–13.
inline constexpr int pcFirstSection = 5;
inline constexpr int pcLastSection = 13;

// Length of save block 1 as the family's game stores it (sections 1–3 in full, then section 4's share).
constexpr std::size_t block1Length(GameVariant variant)
{
  const auto& lengths = checksumLengths(variant);
  return lengths[1] + lengths[2] + lengths[3] + lengths[4];
}

// Length of the PC buffer: eight sections of 3968 bytes and one of 2000 (the same in every family).
inline constexpr std::size_t pcBufferLength = 8 * 3968 + 2000;

static_assert(block1Length(GameVariant::emerald) == 15752);
static_assert(block1Length(GameVariant::rubySapphire) == 15040);
static_assert(block1Length(GameVariant::fireRedLeafGreen) == 15720);
static_assert(pcBufferLength == 33744);

// Places of the model's fields in one family. Section 0 offsets are within its data area; the rest are save
// block 1 offsets unless noted.
struct FamilyOffsets {
  std::size_t nationalDexMarkerOffset;          // section 0: byte holding the national Pokédex marker
  std::uint8_t nationalDexMarker;               // its value once the national Pokédex is unlocked
  std::optional<std::size_t> securityKeyOffset; // section 0: u32 key (none in Ruby/Sapphire)
  std::size_t partyCount;                       // u8 party count (the next three bytes are padding)
  std::size_t party;                            // 6 × 100-byte party records
  std::size_t money;                            // u32 XOR the security key
  std::size_t eventFlags;                       // flag n is bit n % 8 of byte n / 8
  std::size_t eventFlagBytes;                   // size of the game's flag array
  std::size_t firstBadgeFlag;                   // flag number of the first of eight badges
  std::size_t dexSeenCopy1;                     // 49-byte seen copies kept by the games in save block 1
  std::size_t dexSeenCopy2;
  std::array<std::size_t, 5> pocketOffsets; // items, key items, Poké Balls, TMs/HMs, berries: 4-byte slots
  std::array<std::size_t, 5> pocketSlots;
};

inline constexpr FamilyOffsets rubySapphireOffsets = {
    .nationalDexMarkerOffset = 0x1A,
    .nationalDexMarker = 0xDA,
    .securityKeyOffset = std::nullopt,
    .partyCount = 0x234,
    .party = 0x238,
    .money = 0x490,
    .eventFlags = 0x1220,
    .eventFlagBytes = 0x120,
    .firstBadgeFlag = 0x807,
    .dexSeenCopy1 = 0x938,
    .dexSeenCopy2 = 0x3A8C,
    .pocketOffsets = {0x560, 0x5B0, 0x600, 0x640, 0x740},
    .pocketSlots = {20, 20, 16, 64, 46},
};
inline constexpr FamilyOffsets emeraldOffsets = {
    .nationalDexMarkerOffset = 0x1A,
    .nationalDexMarker = 0xDA,
    .securityKeyOffset = 0xAC,
    .partyCount = 0x234,
    .party = 0x238,
    .money = 0x490,
    .eventFlags = 0x1270,
    .eventFlagBytes = 300,
    .firstBadgeFlag = 0x867,
    .dexSeenCopy1 = 0x988,
    .dexSeenCopy2 = 0x3B24,
    .pocketOffsets = {0x560, 0x5D8, 0x650, 0x690, 0x790},
    .pocketSlots = {30, 30, 16, 64, 46},
};
inline constexpr FamilyOffsets fireRedLeafGreenOffsets = {
    .nationalDexMarkerOffset = 0x1B,
    .nationalDexMarker = 0xB9,
    .securityKeyOffset = 0xF20,
    .partyCount = 0x034,
    .party = 0x038,
    .money = 0x290,
    .eventFlags = 0x0EE0,
    .eventFlagBytes = 0x120,
    .firstBadgeFlag = 0x820,
    .dexSeenCopy1 = 0x5F8,
    .dexSeenCopy2 = 0x3A18,
    .pocketOffsets = {0x310, 0x3B8, 0x430, 0x464, 0x54C},
    .pocketSlots = {42, 30, 13, 58, 43},
};

constexpr const FamilyOffsets& familyOffsets(GameVariant variant)
{
  switch (variant) {
  case GameVariant::rubySapphire:
    return rubySapphireOffsets;
  case GameVariant::fireRedLeafGreen:
    return fireRedLeafGreenOffsets;
  case GameVariant::emerald:
    break;
  }
  return emeraldOffsets;
}

// FireRed/LeafGreen save block 1: the rival's name the player gave, 7 characters and a 0xFF terminator
// (pret/pokefirered include/global.h, SaveBlock1.rivalName at 0x3A4C).
inline constexpr std::size_t fireRedLeafGreenRivalNameOffset = 0x3A4C;
inline constexpr std::size_t rivalNameLength = 7;

// Section 0 (all families).
inline constexpr std::size_t trainerNameOffset = 0x00; // 7 characters and a 0xFF terminator
inline constexpr std::size_t trainerNameLength = 7;
inline constexpr std::size_t trainerGenderOffset = 0x08;   // u8: 1 female
inline constexpr std::size_t trainerIDOffset = 0x0A;       // u16
inline constexpr std::size_t secretIDOffset = 0x0C;        // u16
inline constexpr std::size_t playTimeHoursOffset = 0x0E;   // u16
inline constexpr std::size_t playTimeMinutesOffset = 0x10; // u8 (seconds 0x11, frames 0x12)
inline constexpr std::size_t dexOwnedOffset = 0x28;        // owned bits
inline constexpr std::size_t dexSeenOffset = 0x5C;         // seen bits
inline constexpr std::size_t dexBitBytes = 49;             // national numbers 1–386

// PC buffer.
inline constexpr std::size_t currentBoxOffset = 0; // u8 (padding follows)
inline constexpr std::size_t boxRecordsOffset = 4; // 14 boxes × 30 × 80-byte records
inline constexpr std::size_t boxStride = 2400;
inline constexpr std::size_t boxRecordSize = 80;
inline constexpr std::size_t boxNamesOffset = 0x8344; // 14 × 9 bytes
inline constexpr std::size_t boxNameLength = 9;
static_assert(boxRecordsOffset + 14 * boxStride == boxNamesOffset);
static_assert(boxNamesOffset + 14 * boxNameLength + 14 == pcBufferLength);

// Every bag pocket lies in section 1.
static_assert(emeraldOffsets.pocketOffsets[4] + 4 * emeraldOffsets.pocketSlots[4] == 0x848);
static_assert(rubySapphireOffsets.pocketOffsets[4] + 4 * rubySapphireOffsets.pocketSlots[4] == 0x7F8);
static_assert(fireRedLeafGreenOffsets.pocketOffsets[4] + 4 * fireRedLeafGreenOffsets.pocketSlots[4] ==
              fireRedLeafGreenOffsets.dexSeenCopy1);

} // namespace quarn::Gen3SaveLayout
