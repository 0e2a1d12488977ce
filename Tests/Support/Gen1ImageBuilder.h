#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string_view>
#include <vector>

#include "QuarnKit/Core/ByteIO.h"

// Builds valid Generation I (Red, Blue, Yellow) cartridge images for tests: trainer fields, party, the
// working copy of the selected box and the twelve bank boxes, with every checksum right. The builder keeps
// its own copy of the format's offsets so that tests do not merely repeat the library's constants.
namespace quarn::test {

// One Pokémon as the builder writes it: the 44-byte party record (a box keeps its first 33 bytes, with the
// level copy at +0x03) and its two names.
struct Gen1Mon {
  std::uint8_t species = 0x54; // internal index (Pikachu)
  std::uint8_t level = 5;
  std::uint16_t currentHP = 20;
  std::uint16_t maxHP = 20;
  std::uint16_t attack = 11;
  std::uint16_t defense = 9;
  std::uint16_t speed = 15;
  std::uint16_t special = 10;
  std::uint8_t status = 0;
  std::uint8_t type1 = 0x17;
  std::uint8_t type2 = 0x17;
  std::uint8_t catchRate = 190;
  std::array<std::uint8_t, 4> moves = {0x54, 0x2D, 0, 0};
  std::array<std::uint8_t, 4> pp = {30, 40, 0, 0}; // whole bytes, PP-up bits included
  std::uint16_t otID = 12345;
  std::uint32_t experience = 125;
  std::array<std::uint16_t, 5> statExp = {0, 0, 0, 0, 0};
  std::uint8_t dvAttackDefense = 0xA5;
  std::uint8_t dvSpeedSpecial = 0x3C;
  std::string_view nickname = "PIKACHU";
  std::string_view otName = "RED";
};

// The 44 bytes of a party record (the first 33 are the box record).
Bytes gen1Record(const Gen1Mon& mon);
// An 11-byte Generation I name field.
Bytes gen1Name(std::string_view text);
// The Generation I checksum: complement of the low 8 bits of the byte sum.
std::uint8_t gen1Checksum(ByteSpan bytes);

class Gen1ImageBuilder {
public:
  // Field offsets as the games store them.
  static constexpr std::size_t trainerNameOffset = 0x2598;
  static constexpr std::size_t dexOwnedOffset = 0x25A3;
  static constexpr std::size_t dexSeenOffset = 0x25B6;
  static constexpr std::size_t moneyOffset = 0x25F3;
  static constexpr std::size_t badgesOffset = 0x2602;
  static constexpr std::size_t trainerIDOffset = 0x2605;
  static constexpr std::size_t selectedBoxOffset = 0x284C;
  static constexpr std::size_t playTimeOffset = 0x2CED; // hours, maxed, minutes, seconds
  static constexpr std::size_t partyOffset = 0x2F2C;    // count, species list, records, OT names, nicknames
  static constexpr std::size_t partyRecordsOffset = 0x2F34;
  static constexpr std::size_t partyOTNamesOffset = 0x303C;
  static constexpr std::size_t partyNicknamesOffset = 0x307E;
  static constexpr std::size_t currentBoxOffset = 0x30C0;
  static constexpr std::size_t mainChecksumOffset = 0x3523;
  static constexpr std::size_t boxSize = 0x462;

  // The start of box 0–11 in its bank.
  static std::size_t bankBoxOffset(int box);

  // An all-zero image with an empty party and an empty selected box (count 0, list terminated), box 0
  // selected and the banks not yet in use.
  Gen1ImageBuilder();

  // Raw bytes at an offset of the image.
  Gen1ImageBuilder& bytes(std::size_t offset, ByteSpan data);
  Gen1ImageBuilder& byte(std::size_t offset, std::uint8_t value);
  Gen1ImageBuilder& trainerName(std::string_view text);
  Gen1ImageBuilder& trainerID(std::uint16_t id);
  // Three BCD bytes, most significant first.
  Gen1ImageBuilder& moneyBytes(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2);
  Gen1ImageBuilder& badges(std::uint8_t bits);
  Gen1ImageBuilder& playTime(std::uint8_t hours, std::uint8_t minutes, std::uint8_t seconds, bool maxed);
  Gen1ImageBuilder& dexOwned(const std::set<int>& numbers);
  Gen1ImageBuilder& dexSeen(const std::set<int>& numbers);
  // The raw selected-box byte (low 7 bits: the box; bit 7: the banks are in use).
  Gen1ImageBuilder& selectedBoxByte(std::uint8_t value);
  // Count, species list with terminator, records and names of up to six members.
  Gen1ImageBuilder& party(const std::vector<Gen1Mon>& members);
  // Overwrites the party count byte only.
  Gen1ImageBuilder& partyCountByte(std::uint8_t count);
  // A box at its place in its bank (box 0–11) or the working copy of the selected box.
  Gen1ImageBuilder& bankBox(int box, const std::vector<Gen1Mon>& members);
  Gen1ImageBuilder& currentBox(const std::vector<Gen1Mon>& members);
  // Fills both banks (0x4000–0x5A52 and 0x6000–0x7A52) with one value; box writes after this land on top.
  Gen1ImageBuilder& bankFill(std::uint8_t value);
  Gen1ImageBuilder& trailer(ByteSpan data);
  // Whether build() writes the bank checksums (on by default).
  Gen1ImageBuilder& bankChecksums(bool write);

  // The image with its main checksum (and bank checksums unless turned off), then the trailer.
  Bytes build() const;

private:
  Gen1ImageBuilder& writeBox(std::size_t start, const std::vector<Gen1Mon>& members);
  Bytes raw_;
  Bytes trailer_;
  bool bankChecksums_ = true;
};

} // namespace quarn::test
