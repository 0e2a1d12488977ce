#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "QuarnKit/Core/ByteIO.h"
#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Gen3/GBASaveFile.h"

// Builds valid Generation III cartridge images for tests: both slots with chosen save counters, sections in
// any physical order, chosen payloads in the data areas, correct footers and checksums. The builder keeps its
// own copy of the format's geometry so that tests do not merely repeat the library's constants.
namespace quarn::test {

// Field places of one family, as the games store them (save block 1 offsets unless noted).
struct Gen3FieldOffsets {
  std::size_t partyCount = 0;
  std::size_t party = 0;
  std::size_t money = 0;
  std::size_t flags = 0;
  std::size_t flagBytes = 0;
  std::size_t firstBadgeFlag = 0;
  std::size_t dexSeenCopy1 = 0;
  std::size_t dexSeenCopy2 = 0;
  // Story variables 0x4000… (u16 each) and game statistics (u32 each, stored XOR the security key).
  std::size_t storyVars = 0;
  std::size_t gameStats = 0;
  // The 16 mail records of 36 bytes (the first six the party's).
  std::size_t mail = 0;
  // Section 0 offset of the security key; nothing for Ruby/Sapphire.
  std::optional<std::size_t> securityKey;
  // Bag pockets in the order items, key items, Poké Balls, TMs/HMs, berries.
  std::array<std::size_t, 5> pocketStart{};
  std::array<std::size_t, 5> pocketSlots{};
  // Lengths of the data areas the family's game checksums, by section ID.
  std::array<std::size_t, 14> checksumLengths{};
  std::size_t block1Length = 0;
};

const Gen3FieldOffsets& gen3FieldOffsets(GameVariant variant);

class Gen3ImageBuilder {
public:
  using Slot = GBASaveFile::Slot;
  // Which slots the payload calls write.
  enum class Target { both, slotA, slotB };

  static constexpr std::size_t pcBufferLength = 33744;
  static constexpr std::size_t sectionDataSpace = 0xFF4; // everything before the footer

  // Emerald images get security key 0x5EC0A1B7, FireRed/LeafGreen 0x1A2B3C4D, Ruby/Sapphire none. Slot A has
  // counter 1 and slot B counter 0, so slot A is active; both slots get the same payloads.
  explicit Gen3ImageBuilder(GameVariant variant);

  GameVariant variant() const { return variant_; }

  Gen3ImageBuilder& counters(std::uint32_t slotA, std::uint32_t slotB);
  // Physical order of a slot: entry p is the ID of the section stored at position p.
  Gen3ImageBuilder& order(Slot slot, const std::array<int, 14>& idAtPosition);
  // A fixed scrambled order, different in the two slots.
  Gen3ImageBuilder& scrambled();
  // Fills the slot with 0xFF as erased flash, so it has no valid section.
  Gen3ImageBuilder& erased(Slot slot);
  // Payload calls after this one write the given slots.
  Gen3ImageBuilder& target(Target target);

  // Raw payload writes into the data areas.
  Gen3ImageBuilder& section(int sectionID, std::size_t offset, ByteSpan bytes);
  Gen3ImageBuilder& block1(std::size_t offset, ByteSpan bytes);
  Gen3ImageBuilder& pcBuffer(std::size_t offset, ByteSpan bytes);
  // Fills the bytes after each section's checksummed length (up to the footer) with a value; the games never
  // checksum them.
  Gen3ImageBuilder& tailFill(std::uint8_t value);
  // The bytes from 0x1C000 to the end of the image.
  Gen3ImageBuilder& restFill(std::uint8_t value);
  // Bytes appended after the image.
  Gen3ImageBuilder& trailer(ByteSpan bytes);

  // Field helpers (family offsets from gen3FieldOffsets).
  Gen3ImageBuilder& securityKey(std::uint32_t key); // Emerald and FireRed/LeafGreen only
  std::uint32_t key() const { return key_; }
  Gen3ImageBuilder& trainerName(ByteSpan bytes); // up to 8 bytes at section 0 + 0x00
  Gen3ImageBuilder& trainerIDs(std::uint16_t trainerID, std::uint16_t secretID);
  Gen3ImageBuilder& money(std::uint32_t amount); // stored XOR the key
  Gen3ImageBuilder& partyCount(std::uint8_t count);
  Gen3ImageBuilder& partyRecord(int index, ByteSpan record100);
  Gen3ImageBuilder& boxRecord(int box, int slot, ByteSpan record80);
  // Pocket index 0–4 as in Gen3FieldOffsets; the quantity is stored XOR the key's low half.
  Gen3ImageBuilder& bagSlot(int pocket, int slot, std::uint16_t item, std::uint16_t quantity);
  Gen3ImageBuilder& flag(std::size_t number);
  Gen3ImageBuilder& storyVar(std::uint16_t number, std::uint16_t value); // number 0x4000–0x40FF
  Gen3ImageBuilder& gameStat(std::size_t index, std::uint32_t value);
  // Marks a national Pokédex number as caught (section 0's owned bits).
  Gen3ImageBuilder& caught(std::size_t nationalNumber);

  // The image (and trailer).
  Bytes build() const;

  // Absolute offset of a section of a slot in the built image.
  std::size_t sectionOffset(Slot slot, int sectionID) const;
  // Absolute offset in the built image of a save block 1 or PC buffer offset in a slot.
  std::size_t block1Offset(Slot slot, std::size_t offset) const;
  std::size_t pcBufferOffset(Slot slot, std::size_t offset) const;

private:
  using SectionData = std::array<std::uint8_t, sectionDataSpace>;
  struct SlotContent {
    std::array<SectionData, 14> sections{};
    std::array<int, 14> idAtPosition{};
    std::uint32_t counter = 0;
    bool erased = false;
  };

  template <typename F> void forTargets(F&& f);
  std::pair<int, std::size_t> mapBlock1(std::size_t offset) const;
  std::pair<int, std::size_t> mapPCBuffer(std::size_t offset) const;

  GameVariant variant_;
  std::array<SlotContent, 2> slots_{};
  Target target_ = Target::both;
  std::uint32_t key_ = 0;
  std::uint8_t restFill_ = 0;
  Bytes trailer_;
};

} // namespace quarn::test
