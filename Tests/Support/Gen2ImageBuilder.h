#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "QuarnKit/Core/ByteIO.h"
#include "QuarnKit/Gen2/Gen2SaveFile.h"

// Builds valid Generation II (Gold/Silver or Crystal) cartridge images for tests: trainer fields, bag,
// party, Pokédex and the fourteen bank boxes at the family's offsets, with the check byte, the marker and
// the 16-bit checksum right. The builder keeps its own copy of the offsets so that tests do not merely repeat
// the library's constants.
namespace quarn::test {

// One Pokémon as the builder writes it: the 48-byte party record (a box keeps its first 32 bytes) and its
// two names.
struct Gen2Mon {
  std::uint8_t species = 25;
  std::uint8_t heldItem = 0;
  std::array<std::uint8_t, 4> moves = {84, 45, 0, 0};
  std::uint16_t otID = 54321;
  std::uint32_t experience = 125;
  std::array<std::uint16_t, 5> statExp = {0, 0, 0, 0, 0};
  std::uint8_t dvAttackDefense = 0xA5;
  std::uint8_t dvSpeedSpecial = 0x3C;
  std::array<std::uint8_t, 4> pp = {30, 40, 0, 0}; // whole bytes, PP-up bits included
  std::uint8_t friendship = 70;
  std::uint8_t pokerus = 0;
  std::array<std::uint8_t, 2> caughtData = {0, 0};
  std::uint8_t level = 5;
  std::uint8_t status = 0;
  std::uint16_t currentHP = 20;
  std::uint16_t maxHP = 20;
  std::uint16_t attack = 11;
  std::uint16_t defense = 9;
  std::uint16_t speed = 15;
  std::uint16_t spAttack = 10;
  std::uint16_t spDefense = 10;
  std::string_view nickname = "PIKACHU";
  std::string_view otName = "GOLD";
};

// The 48 bytes of a party record (the first 32 are the box record).
Bytes gen2Record(const Gen2Mon& mon);
// An 11-byte Generation II name field.
Bytes gen2Name(std::string_view text);

// Field places of one family, as the games store them.
struct Gen2FieldOffsets {
  std::size_t playTime;
  std::size_t money;
  std::size_t johtoBadges;
  std::size_t kantoBadges;
  std::size_t tmHM;
  std::size_t items;
  std::size_t keyItems;
  std::size_t balls;
  std::size_t currentBox;
  std::size_t party;
  std::size_t dexOwned;
  std::size_t dexSeen;
  std::size_t checksumEnd; // exclusive end of the summed range (which starts at 0x2009)
  std::size_t checksum;
  std::size_t marker;
};

const Gen2FieldOffsets& gen2FieldOffsets(Gen2SaveFile::Family family);

class Gen2ImageBuilder {
public:
  using Family = Gen2SaveFile::Family;
  static constexpr std::size_t trainerIDOffset = 0x2009;
  static constexpr std::size_t trainerNameOffset = 0x200B;
  static constexpr std::size_t crystalGenderOffset = 0x3E3D;
  static constexpr std::size_t boxSize = 0x450;

  // The start of box 0–13 in its bank.
  static std::size_t boxOffset(int box);
  // The game's working copy of the selected box, right after the check byte.
  static std::size_t activeBoxOffset(Family family);

  // An all-zero image with the check byte, the family's marker, an empty party and empty, terminated
  // item, ball and key-item pockets.
  explicit Gen2ImageBuilder(Family family);

  Family family() const { return family_; }
  const Gen2FieldOffsets& offsets() const { return gen2FieldOffsets(family_); }

  Gen2ImageBuilder& bytes(std::size_t offset, ByteSpan data);
  Gen2ImageBuilder& byte(std::size_t offset, std::uint8_t value);
  Gen2ImageBuilder& trainerName(std::string_view text);
  Gen2ImageBuilder& trainerID(std::uint16_t id);
  Gen2ImageBuilder& money(std::uint32_t value);
  Gen2ImageBuilder& badges(std::uint8_t johto, std::uint8_t kanto);
  Gen2ImageBuilder& playTime(std::uint16_t hours, std::uint8_t minutes, std::uint8_t seconds,
                             std::uint8_t frames);
  Gen2ImageBuilder& dexOwned(const std::set<int>& numbers);
  Gen2ImageBuilder& dexSeen(const std::set<int>& numbers);
  Gen2ImageBuilder& currentBox(std::uint8_t value);
  // The Crystal player-gender byte (written at 0x3E3D in either family).
  Gen2ImageBuilder& genderByte(std::uint8_t value);
  // A pocket's raw bytes starting at its count byte.
  Gen2ImageBuilder& itemsPocket(ByteSpan data);
  Gen2ImageBuilder& ballsPocket(ByteSpan data);
  Gen2ImageBuilder& keyItemsPocket(ByteSpan data);
  Gen2ImageBuilder& tmHMPocket(ByteSpan counts);
  Gen2ImageBuilder& party(const std::vector<Gen2Mon>& members);
  Gen2ImageBuilder& partyCountByte(std::uint8_t count);
  // A box: count, species list with terminator, records and names. The count byte may be overridden.
  Gen2ImageBuilder& box(int box, const std::vector<Gen2Mon>& members,
                        std::optional<std::uint8_t> countByte = {});
  // The game's working copy of the selected box. Without it, build() copies the selected box's bank slot
  // there, as a consistent save has it.
  Gen2ImageBuilder& activeBox(const std::vector<Gen2Mon>& members);
  Gen2ImageBuilder& trailer(ByteSpan data);
  // Also gives the image the other family's marker and checksum, so that it matches both layouts.
  Gen2ImageBuilder& validForBothFamilies();

  // The image with its checksum(s), then the trailer.
  Bytes build() const;

private:
  Family family_;
  Bytes raw_;
  Bytes trailer_;
  bool both_ = false;
  bool activeWritten_ = false;
};

} // namespace quarn::test
