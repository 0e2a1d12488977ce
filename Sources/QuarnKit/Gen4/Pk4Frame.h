#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "QuarnKit/Core/ByteIO.h"
#include "QuarnKit/Core/StatTypes.h"
#include "QuarnKit/Gen4/Pk4Block.h"
#include "QuarnKit/Gen4/Pk4Layout.h"
#include "QuarnKit/Gen4/Pk4Template.h"

// The work shared by the Generation IV and V records: reading and writing the shuffled, encrypted blocks and
// the party tail, the byte operations both records apply to the same fields, and the values both derive
// from the header. Records keep their bytes encrypted; these helpers decrypt, change and re-encrypt.
namespace quarn::Pk4Frame {

// The 128 decrypted block bytes in canonical order: growth at 0, attacks at 32, condition at 64, misc at 96.
using PlainBlocks = std::array<std::uint8_t, 128>;

// Offset of a field inside PlainBlocks.
constexpr std::size_t at(Pk4Block block, std::size_t offset)
{
  return static_cast<std::size_t>(rawValue(block)) * Pk4Layout::blockSize + offset;
}

// Field offsets inside the decrypted blocks shared by both generations.
namespace Growth {
inline constexpr std::size_t species = 0x00;    // u16
inline constexpr std::size_t heldItem = 0x02;   // u16
inline constexpr std::size_t otID = 0x04;       // u32: TID low half, SID high half
inline constexpr std::size_t experience = 0x08; // u32
inline constexpr std::size_t friendship = 0x0C; // u8
inline constexpr std::size_t ability = 0x0D;    // u8
inline constexpr std::size_t language = 0x0F;   // u8: language of origin
inline constexpr std::size_t evs = 0x10;     // 6 × u8: HP, attack, defense, speed, sp. attack, sp. defense
inline constexpr std::size_t ribbons = 0x1C; // u32
} // namespace Growth
namespace Attacks {
inline constexpr std::size_t moves = 0x00;   // 4 × u16
inline constexpr std::size_t pp = 0x08;      // 4 × u8
inline constexpr std::size_t ppUps = 0x0C;   // 4 × u8
inline constexpr std::size_t ivWord = 0x10;  // u32: six 5-bit IVs, bit 30 egg, bit 31 nicknamed
inline constexpr std::size_t ribbons = 0x14; // u32
inline constexpr std::size_t genderForm =
    0x18; // u8: bit 0 kept, bit 1 female, bit 2 genderless, bits 3-7 form
} // namespace Attacks
namespace Condition {
inline constexpr std::size_t nickname = 0x00;   // 11 × u16
inline constexpr std::size_t originGame = 0x17; // u8
inline constexpr std::size_t ribbons = 0x18;    // Generation IV: u64; Generation V: u32
} // namespace Condition
namespace Misc {
inline constexpr std::size_t otName = 0x00;      // 8 × u16
inline constexpr std::size_t eggDate = 0x10;     // 3 × u8: year since 2000, month, day
inline constexpr std::size_t metDate = 0x13;     // 3 × u8
inline constexpr std::size_t eggLocation = 0x16; // u16
inline constexpr std::size_t metLocation = 0x18; // u16
inline constexpr std::size_t pokeball = 0x1B;    // u8
inline constexpr std::size_t metLevel = 0x1C;    // u8: bits 0-6 met level, bit 7 OT gender
} // namespace Misc
namespace Tail {
inline constexpr std::size_t status = 0x00;    // u32
inline constexpr std::size_t level = 0x04;     // u8
inline constexpr std::size_t currentHP = 0x06; // u16
inline constexpr std::size_t maxHP = 0x08;     // u16
inline constexpr std::size_t stats = 0x0A;     // 5 × u16: attack, defense, speed, sp. attack, sp. defense
inline constexpr std::size_t mail = 0x14;      // 56 bytes: the letter of the Mail held
} // namespace Tail
// The letter of a party member's Mail, at Tail::mail: the games write it when the Mail is given and keep it
// in no other place, so it travels with the party record alone. Taking the Mail moves the letter to the PC
// mailbox and leaves the empty letter in the record. Generation IV: pokeplatinum include/mail.h (Mail),
// pokeheartgold include/mail.h, pokediamond include/mail.h; Generation V: the Black 2 decompilation
// (fuddlesworth/pokebw2) include/pml/mail.h (MailData) and include/pml/poke_party.h (PartyPkm.mail).
namespace Letter {
inline constexpr std::size_t size = 0x38;
inline constexpr std::size_t authorID = 0x00;     // u32
inline constexpr std::size_t authorGender = 0x04; // u8
inline constexpr std::size_t language = 0x05;     // u8: the language of the game that wrote it
inline constexpr std::size_t version = 0x06;      // u8: the game that wrote it
inline constexpr std::size_t design = 0x07;       // u8: the Mail's index among the Mail items; 0xFF for none
inline constexpr std::size_t authorName = 0x08;   // 8 × u16
inline constexpr std::size_t icons = 0x18;        // 3 × u16
// u16: Platinum and HeartGold/SoulSilver's forms of the icons (0 in an empty letter; Diamond/Pearl leave
// it unused), Generation V's stamp word (0xFFFF in an empty letter)
inline constexpr std::size_t extraWord = 0x1E;
inline constexpr std::size_t sentences = 0x20; // 3 × (u16 type, u16 sentence, 2 × u16 word)
inline constexpr std::size_t sentenceSize = 8;
inline constexpr std::size_t sentenceCount = 3;
// The highest design of a written letter: the twelve Mail items (Mail_IsValid / Mail_TypeIsValid in the
// Generation IV decompilations, func_020096a8 with MAIL_DESIGN_MAX in the Black 2 one).
inline constexpr std::uint8_t lastDesign = 11;
} // namespace Letter

// Whether a letter (Letter::size bytes) is written: its design names one of the Mail items.
bool isWrittenLetter(ByteSpan letter);

// The empty letter the games leave in a party record (Mail_Init / Mail_Reset in pokediamond, pokeheartgold
// and pokeplatinum src/mail.c; ResetMailData in the Black 2 decompilation's mail.c): author ID and gender 0,
// the game's language and version, design 0xFF, author name of terminators (0xFFFF), icons 0xFFFF, the word
// at 0x1E 0 in Generation IV and 0xFFFF in Generation V, and three empty sentences (type and words 0xFFFF).
// The games leave each sentence's number as the memory held it; it is 0 here.
Bytes emptyLetter(int generation, std::uint8_t language, std::uint8_t version);

inline constexpr std::size_t nicknameUnits = 11;
inline constexpr std::size_t otNameUnits = 8;

// Decrypts the block region of a record (at least 136 bytes) with its stored checksum and puts the blocks in
// canonical order for the record's personality value.
PlainBlocks readBlocks(ByteSpan record);

// One decrypted 16-bit field of a record (at least 136 bytes) read without decrypting the rest: `offset` is
// even and within the block.
std::uint16_t plainU16(ByteSpan record, Pk4Block block, std::size_t offset);

// Sum of the 16-bit words of the blocks (the order does not matter).
std::uint16_t checksum(const PlainBlocks& blocks);

// Lays the blocks out for `pid`, checksums and encrypts them, and stores PID, checksum and region in the
// record (at least 136 bytes). The header word at 0x04 and every byte after 0x88 stay as they are.
void storeBlocks(Bytes& record, const PlainBlocks& blocks, std::uint32_t pid);

// The decrypted party tail record[136 ..< 136 + tailSize], keyed with the record's PID.
Bytes readTail(ByteSpan record, std::size_t tailSize);

// Encrypts a tail with the record's PID and stores it at 136.
void storeTail(Bytes& record, ByteSpan tail);

// Gives the record a new personality value: the blocks keep their contents (after `change`), are laid out
// for the new PID and re-encrypted; a tail of `tailSize` bytes, when the record holds one, is re-keyed.
template <typename Change>
void changePID(Bytes& record, std::uint32_t newPID, std::size_t tailSize, Change&& change)
{
  PlainBlocks blocks = readBlocks(record);
  std::optional<Bytes> tail;
  if (record.size() >= Pk4Layout::partyTailOffset + tailSize)
    tail = readTail(record, tailSize);
  change(blocks);
  storeBlocks(record, blocks, newPID);
  if (tail)
    storeTail(record, *tail);
}

// The record's bytes with blocks (and a tail of `tailSize` bytes, if present) encrypted, when they are held
// decrypted: the stored checksum equals the sum of bytes 8 ..< 136 as they stand. Nothing otherwise.
std::optional<Bytes> encryptPlaintext(ByteSpan file, std::size_t tailSize);

// The empty box record: zero header, 128 zero bytes encrypted with seed 0.
const Bytes& emptyBoxRecord();

// Shiny when TID ^ SID ^ upper half ^ lower half of the PID is below 8.
constexpr bool isShiny(std::uint32_t pid, std::uint32_t otID)
{
  const std::uint32_t x = pid ^ otID;
  return (((x >> 16) ^ x) & 0xFFF8u) == 0;
}

// Gender from a personality value and a species ratio: 0 male, 254 female, 255 genderless; otherwise female
// when PID & 0xFF is below the ratio.
Gender gender(std::uint32_t pid, std::int64_t ratio);

// Gender bits of the attacks byte for a PID: 254 female, 255 genderless, any other ratio female when
// PID & 0xFF is below it (so ratio 0 gives male).
std::uint8_t genderBits(std::uint32_t pid, std::int64_t ratio);

// Whether a location number fits the Diamond/Pearl location field: 0 to 111, 2000 to 2010, 3000 to 3076.
constexpr bool fitsDPLocationField(std::int64_t id)
{
  return (id >= 0 && id <= 111) || (id >= 2000 && id <= 2010) || (id >= 3000 && id <= 3076);
}

constexpr std::int64_t clamp(std::int64_t value, std::int64_t low, std::int64_t high)
{
  return value < low ? low : (value > high ? high : value);
}

// Reads of the decrypted blocks.
std::uint8_t u8(const PlainBlocks& b, Pk4Block block, std::size_t offset);
std::uint16_t u16(const PlainBlocks& b, Pk4Block block, std::size_t offset);
std::uint32_t u32(const PlainBlocks& b, Pk4Block block, std::size_t offset);
std::vector<std::uint16_t> units(const PlainBlocks& b, Pk4Block block, std::size_t offset, std::size_t count);

// Writes of the decrypted blocks.
void setU8(PlainBlocks& b, Pk4Block block, std::size_t offset, std::uint8_t value);
void setU16(PlainBlocks& b, Pk4Block block, std::size_t offset, std::uint16_t value);
void setU32(PlainBlocks& b, Pk4Block block, std::size_t offset, std::uint32_t value);
void setUnits(PlainBlocks& b, Pk4Block block, std::size_t offset, const std::vector<std::uint16_t>& units);

// Field writes shared by both records, with their clamps.
void writeHeldItem(PlainBlocks& b, std::int64_t item);
void writeFriendship(PlainBlocks& b, std::int64_t friendship);
void writeLanguage(PlainBlocks& b, std::int64_t language);
void writeEVs(PlainBlocks& b, const std::array<std::int64_t, 6>& evs);
void writeMove(PlainBlocks& b, std::size_t index, std::int64_t move);
void writePP(PlainBlocks& b, std::size_t index, std::int64_t pp);
void writePPUps(PlainBlocks& b, std::size_t index, std::int64_t ppUps);
void writeIVs(PlainBlocks& b, const std::array<std::int64_t, 6>& ivs);
void writeForm(PlainBlocks& b, std::int64_t form);
// The attacks byte at 0x18: form bits from `form`, gender bits (1 and 2) from `genderBits`, bit 0 kept.
void writeGenderForm(PlainBlocks& b, std::int64_t form, std::uint8_t genderBits);
// Gender bits (1 and 2) of the attacks byte at 0x18; form bits and bit 0 kept.
void writeGenderBits(PlainBlocks& b, std::uint8_t genderBits);
void writeNicknameFlag(PlainBlocks& b, bool nicknamed);
void writeOriginGame(PlainBlocks& b, std::int64_t game);
void writeMetLevel(PlainBlocks& b, std::int64_t level);
void writeOTGender(PlainBlocks& b, std::int64_t gender);

// The fields a template sets the same way in both records: species, item, trainer, experience for the
// template's level (clamped to 1…100), friendship, ability, language, EVs, moves, PP, PP Ups, IVs, the
// nickname bit, the stored nickname and OT name, origin game, met date, met level and OT gender.
void writeTemplate(PlainBlocks& b, const Pk4Template& t, std::int64_t growthRate,
                   const std::vector<std::uint16_t>& nickname, const std::vector<std::uint16_t>& otName);

// Decoded six IVs (bits 0-29 of the IV word).
std::array<std::int64_t, 6> ivs(std::uint32_t ivWord);

// HP and the five other stats for a party tail: the Generation III formula, HP 1 for Shedinja (292).
BaseStats battleStats(std::int64_t species, const BaseStats& base, const std::array<std::int64_t, 6>& ivs,
                      const std::array<std::int64_t, 6>& evs, std::int64_t level, std::int64_t nature);

// Writes current and maximum HP and the five stats into a decrypted tail, each clamped to 0…65535.
void writeBattleStats(Bytes& tail, const BaseStats& stats);

// A new decrypted party tail: zeros, the level at +4 and `letter` (emptyLetter for the save's game, as the
// games write for a Pokémon that holds no Mail).
Bytes newPartyTail(std::size_t tailSize, std::int64_t level, ByteSpan letter);

} // namespace quarn::Pk4Frame
