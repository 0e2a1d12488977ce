#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// Geometry of a Generation V cartridge image: two copies of the save, each a run of blocks with a CRC after
// each block, a checksum table mirroring those CRCs 0x100 bytes before the copy's end, and a footer after it.
namespace quarn::Gen5SaveLayout {

struct FamilyGeometry {
  std::string_view raw;
  // Distance from the primary copy to the backup copy.
  std::size_t stride;
  // Length of the checksum table block, which starts 0x100 bytes before the copy's end.
  std::size_t checksumTableLength;
};

inline constexpr FamilyGeometry blackWhiteGeometry = {
    .raw = "blackWhite", .stride = 0x24000, .checksumTableLength = 0x8C};
inline constexpr FamilyGeometry black2White2Geometry = {
    .raw = "black2White2", .stride = 0x26000, .checksumTableLength = 0x94};

// A block's place within a copy: offset and length, the block's CRC stored two bytes after its end.
struct BlockSpan {
  std::int64_t offset;
  std::int64_t length;
};

// Block 0 holds the box names; blocks 1-24 the boxes.
inline constexpr BlockSpan boxNamesBlock = {.offset = 0x0, .length = 0x3E0};
inline constexpr std::int64_t boxCount = 24;
inline constexpr std::int64_t firstBoxOffset = 0x400;
inline constexpr std::int64_t boxStride = 0x1000;
inline constexpr std::int64_t boxBlockLength = 0xFF0;

// Blocks from index 25 up to, not including, the checksum table block: {offset, length}.
inline constexpr std::array<BlockSpan, 44> blackWhiteTail = {{
    {0x18400, 0x9C0}, {0x18E00, 0x534},  {0x19400, 0x68},  {0x19500, 0x9C},  {0x19600, 0x1338},
    {0x1AA00, 0x7C4}, {0x1B200, 0xD54},  {0x1C000, 0x2C},  {0x1C100, 0x658}, {0x1C800, 0xA94},
    {0x1D300, 0x1AC}, {0x1D500, 0x3EC},  {0x1D900, 0x5C},  {0x1DA00, 0x1E0}, {0x1DC00, 0xA8},
    {0x1DD00, 0x460}, {0x1E200, 0x1400}, {0x1F700, 0x2A4}, {0x1FA00, 0x2DC}, {0x1FD00, 0x34C},
    {0x20100, 0x3EC}, {0x20500, 0xF8},   {0x20600, 0x2FC}, {0x20900, 0x94},  {0x20A00, 0x35C},
    {0x20E00, 0x1CC}, {0x21000, 0x168},  {0x21200, 0xEC},  {0x21300, 0x1B0}, {0x21500, 0x1C},
    {0x21600, 0x4D4}, {0x21B00, 0x34},   {0x21C00, 0x3C},  {0x21D00, 0x1AC}, {0x21F00, 0xB90},
    {0x22B00, 0x9C},  {0x22C00, 0x850},  {0x23500, 0x28},  {0x23600, 0x284}, {0x23900, 0x10},
    {0x23A00, 0x5C},  {0x23B00, 0x16C},  {0x23D00, 0x40},  {0x23E00, 0xFC},
}};

inline constexpr std::array<BlockSpan, 48> black2White2Tail = {{
    {0x18400, 0x9EC}, {0x18E00, 0x534},  {0x19400, 0xB0},   {0x19500, 0xA8},  {0x19600, 0x1338},
    {0x1AA00, 0x7C4}, {0x1B200, 0xD54},  {0x1C000, 0x94},   {0x1C100, 0x658}, {0x1C800, 0xA94},
    {0x1D300, 0x1AC}, {0x1D500, 0x3EC},  {0x1D900, 0x5C},   {0x1DA00, 0x1E0}, {0x1DC00, 0xA8},
    {0x1DD00, 0x460}, {0x1E200, 0x1400}, {0x1F700, 0x2A4},  {0x1FA00, 0xE0},  {0x1FB00, 0x34C},
    {0x1FF00, 0x4E0}, {0x20400, 0xF8},   {0x20500, 0x2FC},  {0x20800, 0x94},  {0x20900, 0x35C},
    {0x20D00, 0x1D4}, {0x20F00, 0x1E0},  {0x21100, 0xF0},   {0x21200, 0x1B4}, {0x21400, 0x4DC},
    {0x21900, 0x34},  {0x21A00, 0x3C},   {0x21B00, 0x1AC},  {0x21D00, 0xB90}, {0x22900, 0xAC},
    {0x22A00, 0x850}, {0x23300, 0x284},  {0x23600, 0x10},   {0x23700, 0xA8},  {0x23800, 0x16C},
    {0x23A00, 0x80},  {0x23B00, 0xFC},   {0x23C00, 0x16A8}, {0x25300, 0x498}, {0x25800, 0x60},
    {0x25900, 0xFC},  {0x25A00, 0x3E4},  {0x25E00, 0xF0},
}};

// Party block (26).
inline constexpr std::size_t partyCountOffset = 0x04; // u8
inline constexpr std::size_t partyOffset = 0x08;      // 6 × 220

// Trainer block (27): a 4-byte options word, the player's info from 0x04 and the play time from 0x24 (the
// Black 2 decompilation, fuddlesworth/pokebw2: TrainerDataSave in include/save/trainer_data_savedata.h, the
// block SAVE_BLOCK_TRAINER_DATA in src/system/save_table.c, PlayerInfo in include/save/player_info.h,
// PlayTime in include/save/playtime.h).
inline constexpr std::size_t nameOffset = 0x04; // PlayerInfo.name: 8 code units; the first 7 hold the name
// u32 PlayerInfo.id: trainer ID low half, secret ID high half
inline constexpr std::size_t trainerIDOffset = 0x14;
// u8 PlayerInfo.region, which the battle's traded-Pokémon experience bonus compares with the Pokémon's
// language (src/battle/btl_server_flow_sub.c).
inline constexpr std::size_t languageOffset = 0x1E;
// u8 PlayerInfo.version: the game the save was made in, 20 White, 21 Black, 22 White 2, 23 Black 2
// (PlayerInfo_Init in src/system/mystatus.c sets it to GAME_VERSION; VERSION_WHITE to VERSION_BLACK2 in
// include/constants/version.h).
inline constexpr std::size_t versionOffset = 0x1F;
inline constexpr std::size_t genderOffset = 0x21;  // u8 PlayerInfo.gender
inline constexpr std::size_t hoursOffset = 0x24;   // u16 PlayTime.hours
inline constexpr std::size_t minutesOffset = 0x26; // u8 PlayTime.minutes
inline constexpr std::size_t secondsOffset = 0x27; // u8 PlayTime.seconds

// PC mailbox block (40, 0x1DD00, 0x460 bytes in both layouts): 20 letters of Pk4Frame::Letter::size bytes;
// a slot whose design is past the last Mail is free, and the games fill the first free one (the Black 2
// decompilation, fuddlesworth/pokebw2: mail.c SAVE_BLOCK_MAIL 0x28, func_020097c4 / func_02009818 and
// MAIL_COUNT in include/pml/mail.h).
inline constexpr std::size_t mailboxBlock = 40;
inline constexpr std::size_t mailboxSlots = 20;

// Money block (52).
inline constexpr std::size_t moneyOffset = 0x00;  // u32
inline constexpr std::size_t badgesOffset = 0x04; // u8

// Pokédex block.
inline constexpr std::size_t nationalDexOffset = 0x04; // bit 0
inline constexpr std::size_t caughtOffset = 0x08;
inline constexpr std::array<std::size_t, 4> seenOffsets = {0x5C, 0xB0, 0x104, 0x158};

} // namespace quarn::Gen5SaveLayout
