#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "QuarnKit/Core/ByteIO.h"
#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Gen5/Gen5SaveFile.h"
#include "QuarnKit/Gen5/Pk5.h"

namespace quarn {

// A Black/White or Black 2/White 2 save as the rest of the system sees it: trainer, party, PC boxes and
// Pokédex read from the active copy's blocks, and the edits the document offers. Every write goes into the
// active copy and is followed by that block's checksum refresh; counters and the other copy never change.
class Gen5Save {
public:
  using Layout = Gen5SaveFile::Layout;

  static constexpr std::int64_t boxCount = 24;
  static constexpr std::int64_t monsPerBox = 30;
  static constexpr std::int64_t nationalDexCount = 649;
  static constexpr std::int64_t partySlots = 6;

  // Block numbers of the layouts' tables.
  static constexpr std::size_t partyBlock = 26;
  static constexpr std::size_t trainerBlock = 27;
  static constexpr std::size_t moneyBlock = 52;
  // The Pokédex block of a layout: 55 in Black/White, 54 in Black 2/White 2.
  static std::size_t pokedexBlock(Layout layout) { return layout == Layout::blackWhite ? 55 : 54; }

  struct PlayTime {
    std::int64_t hours = 0;
    std::int64_t minutes = 0;
    std::int64_t seconds = 0;
    bool operator==(const PlayTime&) const = default;
  };

  // Loads through Gen5SaveFile; throws its LoadError unchanged.
  explicit Gen5Save(ByteSpan data);
  // Loads a handed buffer without copying it.
  explicit Gen5Save(Bytes&& data);

  const Gen5SaveFile& file() const { return file_; }
  Bytes serialized() const { return file_.serialized(); }
  Layout layout() const { return file_.layout(); }
  std::int64_t badgeSlots() const { return 8; }

  // --- Party and boxes ---
  // The stored count byte, unclamped.
  std::int64_t partyCount() const;
  // min(count, 6) party records, slot 0 first, not filtered.
  std::vector<Pk5> party() const;
  // Absolute image offset of a box slot (box 0...23, slot 0...29).
  std::size_t boxSlotOffset(std::int64_t box, std::int64_t slot) const;
  ByteSpan boxRecord(std::int64_t box, std::int64_t slot) const;
  // The records of one box in slot order, species 0 left out.
  std::vector<Pk5> box(std::int64_t index) const;
  std::vector<std::vector<Pk5>> boxes() const;
  std::int64_t boxedCount() const;

  // --- Trainer ---
  // The first 7 code units of the name field.
  std::string trainerName() const;
  std::uint32_t fullTrainerID() const;
  std::uint16_t trainerID() const { return static_cast<std::uint16_t>(fullTrainerID() & 0xFFFF); }
  std::uint16_t secretID() const { return static_cast<std::uint16_t>(fullTrainerID() >> 16); }
  // The game the save belongs to, as its trainer data records it (20 White, 21 Black, 22 White 2, 23 Black 2);
  // nothing for another value or a game of the other layout.
  std::optional<GameVersion> recordedVersion() const;
  std::int64_t language() const;
  std::int64_t trainerGender() const;
  std::int64_t money() const;
  std::int64_t badges() const;
  std::int64_t badgeCount() const;
  PlayTime playTime() const;

  // --- Pokédex (national numbers 1...649) ---
  bool hasNationalDex() const;
  // Set in any of the four seen regions.
  std::set<std::int64_t> seenSpecies() const;
  // Caught flags alone, seen or not.
  std::set<std::int64_t> caughtSpecies() const;
  std::int64_t pokedexSeenCount() const { return static_cast<std::int64_t>(seenSpecies().size()); }
  std::int64_t pokedexCaughtCount() const { return static_cast<std::int64_t>(caughtSpecies().size()); }

  // --- Edits ---
  // Slot 0...5, party-form record; the count is not changed.
  void setPartyPokemon(const Pk5& pk, std::int64_t slot);
  // The slot used, or nothing for a count of 6 or more or a boxed-form record.
  std::optional<std::int64_t> addToParty(const Pk5& pk);
  // False, with nothing changed, for fewer than 2 members or a slot at or beyond the count (clamped to 6).
  bool removeFromParty(std::int64_t slot);
  // Box 0...23, slot 0...29, boxed-form record.
  void setBoxPokemon(const Pk5& pk, std::int64_t box, std::int64_t slot);
  // The first 7 characters, encoded for the save's language.
  void setTrainerName(std::string_view name);
  // Clamped to 0...999,999.
  void setMoney(std::int64_t amount);
  // Hours 0...999, minutes and seconds 0...59.
  void setPlayTime(std::int64_t hours, std::int64_t minutes, std::int64_t seconds);

  // --- PC mailbox (slots 0...19) ---
  // The letter of a slot (Pk4Frame::Letter::size bytes).
  Bytes mailboxLetter(std::int64_t slot) const;
  // The first slot without a written letter, or nothing when every slot holds one.
  std::optional<std::int64_t> firstFreeMailboxSlot() const;
  // Stores a letter (Pk4Frame::Letter::size bytes) in a slot.
  void setMailboxLetter(std::int64_t slot, ByteSpan letter);
  // The empty letter the save's game writes (Pk4Frame::emptyLetter with the trainer's language and the
  // save's game number).
  Bytes emptyLetter() const;

  bool operator==(const Gen5Save&) const = default;

private:
  void writeAndRefresh(ByteSpan bytes, std::size_t block, std::size_t at);
  std::set<std::int64_t> flagSet(ByteSpan dex, std::size_t offset) const;

  Gen5SaveFile file_;
};

} // namespace quarn

template <> struct std::hash<quarn::Gen5Save::PlayTime> {
  std::size_t operator()(const quarn::Gen5Save::PlayTime& t) const noexcept
  {
    return std::hash<std::int64_t>{}(t.hours) ^ (std::hash<std::int64_t>{}(t.minutes) << 1) ^
           (std::hash<std::int64_t>{}(t.seconds) << 2);
  }
};
