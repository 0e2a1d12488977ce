#pragma once

#include <array>
#include <cstddef>
#include <optional>

// Geometry of a Generation IV cartridge image: two copies 0x40000 bytes apart, each with a general block
// (trainer, party, bag, Pokédex) and a storage block (PC boxes), each ending in a footer.
namespace quarn::Gen4SaveLayout {

// A block's place within a copy; the size includes the footer.
struct BlockPlace {
  std::size_t start;
  std::size_t size;
};

struct FamilyBlocks {
  BlockPlace general;
  BlockPlace storage;
  // Diamond/Pearl and Platinum footers carry a block counter; HeartGold/SoulSilver's are 4 bytes shorter.
  std::size_t footerSize;
};

inline constexpr FamilyBlocks diamondPearlBlocks = {
    .general = {.start = 0x0, .size = 0xC100},
    .storage = {.start = 0xC100, .size = 0x121E0},
    .footerSize = 20,
};
inline constexpr FamilyBlocks platinumBlocks = {
    .general = {.start = 0x0, .size = 0xCF2C},
    .storage = {.start = 0xCF2C, .size = 0x121E4},
    .footerSize = 20,
};
// The 0xD8 bytes between the general block's end (0xF628) and the storage block belong to neither block.
inline constexpr FamilyBlocks heartGoldSoulSilverBlocks = {
    .general = {.start = 0x0, .size = 0xF628},
    .storage = {.start = 0xF700, .size = 0x12310},
    .footerSize = 16,
};

// General-block offsets of the model's fields in one family.
struct GeneralOffsets {
  std::size_t trainerName;                // 8 code units
  std::size_t trainerID;                  // u32: trainer ID low half, secret ID high half
  std::size_t money;                      // u32
  std::size_t gender;                     // u8
  // u8: the language of the game the trainer data was made in (pokeplatinum include/trainer_info.h
  // TrainerInfo.language, pokeheartgold and pokediamond include/player_data.h PlayerProfile.language)
  std::size_t language;
  std::size_t badges;                     // u8 (Johto badges in HeartGold/SoulSilver)
  // u8: the game the trainer data was made in: 7 HeartGold, 8 SoulSilver, 12 Platinum; 0 in Diamond/Pearl
  // (pokeheartgold include/player_data.h PlayerProfile.version, pokeplatinum include/trainer_info.h
  // TrainerInfo.gameCode; pokediamond arm9/src/player_data.c leaves it unset)
  std::size_t version;
  std::size_t progress;                   // u8: bit 0 main story cleared, bit 1 national Pokédex
  std::optional<std::size_t> kantoBadges; // u8, HeartGold/SoulSilver only
  std::size_t hours;                      // u16
  std::size_t minutes;                    // u8
  std::size_t seconds;                    // u8
  std::size_t partyCount;                 // u32
  std::size_t party;                      // 6 × 236
  std::size_t seen;                       // 493 flag bits
  std::size_t caught;                     // 493 flag bits, 0x40 before the seen flags
  // The pockets follow each other from here in BagPocket order. Diamond/Pearl and Platinum keep 4 bytes
  // of padding after the party.
  std::size_t bag;
  std::array<std::size_t, 8> pocketSlots;
  // The event flags: eventFlagCount bits, flag n at bit n % 8 of byte n / 8. They close the vars-and-flags
  // chunk that follows the bag chunk (u16 vars[NUM_VARS], then u8 flags[NUM_FLAGS / 8]): the bag chunk is
  // the pockets and the registered item(s), rounded up as the family's save code rounds each chunk.
  std::size_t eventFlags;
  // HeartGold/SoulSilver boxes start on 4096-byte boundaries; the others follow each other from offset 4.
  bool alignedBoxes;
};

inline constexpr GeneralOffsets diamondPearlOffsets = {
    .trainerName = 0x64,
    .trainerID = 0x74,
    .money = 0x78,
    .gender = 0x7C,
    .language = 0x7D,
    .badges = 0x7E,
    .version = 0x80,
    .progress = 0x81,
    .kantoBadges = std::nullopt,
    .hours = 0x86,
    .minutes = 0x88,
    .seconds = 0x89,
    .partyCount = 0x94,
    .party = 0x98,
    .seen = 0x1320,
    .caught = 0x12E0,
    .bag = 0x624,
    .pocketSlots = {165, 50, 100, 12, 40, 64, 15, 30},
    // pokediamond arm9/src/save.c SaveArray_sizeof adds 4 - size % 4 to a chunk: the bag (476 slots and a
    // u32, include/bag.h) takes 0x778 bytes from 0x624, and the 0x120 vars (include/constants/vars.h) 0x240
    // more.
    .eventFlags = 0xFDC,
    .alignedBoxes = false,
};
inline constexpr GeneralOffsets platinumOffsets = {
    .trainerName = 0x68,
    .trainerID = 0x78,
    .money = 0x7C,
    .gender = 0x80,
    .language = 0x81,
    .badges = 0x82,
    .version = 0x84,
    .progress = 0x85,
    .kantoBadges = std::nullopt,
    .hours = 0x8A,
    .minutes = 0x8C,
    .seconds = 0x8D,
    .partyCount = 0x9C,
    .party = 0xA0,
    .seen = 0x136C,
    .caught = 0x132C,
    .bag = 0x630,
    .pocketSlots = {165, 50, 100, 12, 40, 64, 15, 30},
    // pokeplatinum src/savedata.c SaveTableEntry_BodySize adds 4 - size % 4 and a 4-byte checksum: the bag
    // (include/bag.h) takes 0x77C bytes from 0x630, and the 0x120 vars (VARS_END - VARS_START of
    // generated/vars_flags.txt) 0x240 more.
    .eventFlags = 0xFEC,
    .alignedBoxes = false,
};
inline constexpr GeneralOffsets heartGoldSoulSilverOffsets = {
    .trainerName = 0x64,
    .trainerID = 0x74,
    .money = 0x78,
    .gender = 0x7C,
    .language = 0x7D,
    .badges = 0x7E,
    .version = 0x80,
    .progress = 0x81,
    .kantoBadges = 0x83,
    .hours = 0x86,
    .minutes = 0x88,
    .seconds = 0x89,
    .partyCount = 0x94,
    .party = 0x98,
    .seen = 0x12FC,
    .caught = 0x12BC,
    .bag = 0x644,
    .pocketSlots = {165, 50, 101, 12, 40, 64, 24, 30},
    // pokeheartgold src/save.c GetSaveChunkSizePlusCRC: the bag (486 slots and two u16 registered items,
    // include/bag_types_def.h) takes 0x7A0 bytes from 0x644, and the 0x170 vars (include/constants/vars.h)
    // 0x2E0 more.
    .eventFlags = 0x10C4,
    .alignedBoxes = true,
};

// NUM_FLAGS of every family (pokediamond include/constants/flags.h, pokeplatinum include/vars_flags.h,
// pokeheartgold include/constants/flags.h).
inline constexpr std::size_t eventFlagCount = 2912;

// HeartGold/SoulSilver's Safari Zone layout: the six areas the player's own area set places, each a byte
// naming the area (0 Plains, 1 Meadow, 2 Savannah, 3 Peak, 4 Rocky Beach, 5 Wetland, 6 Forest, 7 Swamp,
// 8 Marshland, 9 Wasteland, 10 Mountain, 11 Desert: pokeheartgold include/constants/safari.h).
// The general block is the chunks of src/save_arrays.c gSaveChunkHeaders in order, each its size rounded up
// to 4 plus a 4-byte CRC (src/save.c GetSaveChunkSizePlusCRC), with the 16-byte footer after the last. The
// Safari Zone chunk (SAVE_SAFARI_ZONE, 0x5FC bytes) is followed by the photo album (0x1294), the Pokéathlon
// (0xB80), the Apricorn Box (0x80), the Pokéwalker (0x134) and the Trainer House (0xF00), the sizes their
// _sizeof functions return; so it starts at 0xF628 - 16 - (0x600 + 0x1298 + 0xB84 + 0x84 + 0x138 + 0xF04) =
// 0xC13C. SafariZone.area_sets[0] (include/safari_zone.h) opens it: six SAFARIZONE_AREA of 0x7A bytes
// (area_no, object count, 30 four-byte objects), area_no first. A new game fills the set from one of the ten
// default sets of src/safari_zone.c (src/overlay_36.c InitGameStateAfterOakSpeech_Internal); the second set
// is a linked friend's.
inline constexpr std::size_t hgssSafariLayout = 0xC13C;
inline constexpr std::size_t hgssSafariAreaStride = 0x7A;
inline constexpr std::size_t hgssSafariAreaCount = 12;

} // namespace quarn::Gen4SaveLayout
