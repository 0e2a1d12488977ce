#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "QuarnKit/Core/ByteIO.h"
#include "QuarnKit/Core/Error.h"
#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Gen3/GBASaveFile.h"
#include "QuarnKit/Gen3/Pk3.h"

namespace quarn {

// The trainer's gender byte: 1 is female, anything else reads as male.
enum class TrainerGender : std::uint8_t { male = 0, female = 1 };

constexpr std::uint8_t rawValue(TrainerGender gender)
{
  return static_cast<std::uint8_t>(gender);
}
// The gender with this raw byte (0 or 1); nothing for any other byte.
std::optional<TrainerGender> trainerGenderFromRawValue(std::uint8_t raw);

// The Generation III save model: a loaded image whose properties read the trainer, party, boxes, bag and
// world state out of the active slot, and whose writers change them. Reads always go to the current bytes;
// nothing is cached. Every writer changes only the active slot's data areas and refreshes the checksums of
// exactly the sections it wrote; save counters, section IDs, signatures, the other slot, the bytes after the
// slots and the trailer are never touched.
class GBASave {
public:
  static constexpr int boxCount = 14;
  static constexpr int slotsPerBox = 30;
  // Length of save block 1 in Emerald, the longest of the three families; saveBlock1Length() gives the
  // length of the loaded save's family.
  static constexpr std::size_t block1Length = 15752;

  enum class BagPocket : std::uint8_t { items, keyItems, pokeBalls, tmHM, berries };
  static constexpr std::array<BagPocket, 5> allBagPockets = {
      BagPocket::items, BagPocket::keyItems, BagPocket::pokeBalls, BagPocket::tmHM, BagPocket::berries};

  // One bag entry: the item and its real count (key removed).
  struct BagSlot {
    std::int64_t itemID = 0;
    std::int64_t quantity = 0;
    bool operator==(const BagSlot&) const = default;
  };

  // A bag write the pocket cannot take; thrown before anything is written.
  class BagWriteError : public Error {
  public:
    enum class Kind { capacityExceeded, pocketFull, invalidItem };

    static BagWriteError capacityExceeded();
    static BagWriteError pocketFull();
    static BagWriteError invalidItem();

    Kind kind() const { return kind_; }
    bool operator==(const BagWriteError& other) const { return kind_ == other.kind_; }

  private:
    BagWriteError(Kind kind, const char* message);
    Kind kind_;
  };

  // Loads a file (throws GBASaveFile::LoadError).
  explicit GBASave(ByteSpan data);
  explicit GBASave(GBASaveFile file);

  const GBASaveFile& file() const { return file_; }
  const Bytes& raw() const { return file_.raw(); }
  GameVariant variant() const { return file_.variant(); }
  // The image followed by the trailer.
  Bytes serialized() const { return file_.serialized(); }

  // --- Save blocks ---------------------------------------------------------------------------------------

  // Save block 1: the data areas of sections 1–4 of the active slot, concatenated in ID order.
  Bytes saveBlock1() const;
  // `length` bytes of save block 1 from `offset`, read across section boundaries without assembling the
  // block; shorter (or empty) where the block ends first.
  Bytes saveBlock1Slice(std::size_t offset, std::size_t length) const;
  // Length of save block 1 in the loaded family (15,040 Ruby/Sapphire, 15,752 Emerald, 15,720
  // FireRed/LeafGreen).
  std::size_t saveBlock1Length() const;
  // The PC buffer: the data areas of sections 5–13 concatenated in ID order (33,744 bytes).
  Bytes pcBuffer() const;
  // The security key: 0 for Ruby/Sapphire, the word at section 0 + 0xAC for Emerald and at section 0 + 0xF20
  // for FireRed/LeafGreen. Money is stored XOR the key, bag quantities XOR its low 16 bits.
  std::uint32_t encryptionKey() const;

  // --- Trainer -------------------------------------------------------------------------------------------

  std::string trainerName() const;
  TrainerGender trainerGender() const;
  std::uint16_t trainerID() const;
  std::uint16_t secretID() const;
  std::int64_t playTimeHours() const;
  std::int64_t playTimeMinutes() const;
  bool nationalDexUnlocked() const;
  // The stored amount with the key removed, not clamped.
  std::int64_t money() const;
  // Whether an event flag is set; false for a number outside the family's flag array.
  bool eventFlag(std::int64_t flag) const;
  // The eight badge flags in order.
  std::array<bool, 8> badges() const;
  int badgeCount() const;

  // --- Party and boxes -----------------------------------------------------------------------------------

  // The stored count byte, capped at 6.
  int partyCount() const;
  std::vector<Pk3> party() const;
  // The current box byte of the PC buffer.
  int currentBox() const;
  // The 30 slots of a box (0–13, a precondition); a slot is empty when its record's species is 0.
  std::array<std::optional<Pk3>, 30> box(int box) const;
  std::vector<std::array<std::optional<Pk3>, 30>> boxes() const;
  // The name of a box (0–13, a precondition).
  std::string boxName(int box) const;
  // Occupied slots over all boxes.
  int storedCount() const;

  // Writes a 100-byte record into party slot 0–5 (both preconditions); the count is not changed.
  void setPartyPokemon(int slot, const Pk3& record);
  // Appends a 100-byte record; nothing (and no change) when the party is full or the record is boxed.
  std::optional<int> addToParty(const Pk3& record);
  // Removes a member and moves the later ones up; false (and no change) unless the slot is occupied and
  // another member remains. A letter the member held is freed with it.
  bool removeFromParty(int slot);
  // Gives a party member an item, keeping its mail as the games keep it. A member holding a letter gives it
  // up first: its mail record's item becomes none and the member's mail byte 0xFF, as when the games take
  // mail. A Mail item gets a blank letter in the first free party mail record, as the games' give-mail code
  // writes one: no words, the player's name (padded with spaces) and trainer and secret IDs, the member's
  // species (Unown as 30000 plus its letter) and the item; the member's mail byte points at it. False, and
  // no change, when the slot holds no member or no party mail record is free for a Mail item. The Mail a
  // member holds given again keeps its letter unchanged.
  bool setPartyHeldItem(int slot, std::uint16_t item);
  // Mail record 0–15 (a precondition) as stored: its 34 bytes of fields (the two bytes of padding after them
  // left out).
  Bytes mailRecord(int index) const;
  // Writes an 80-byte record into box 0–13, slot 0–29 (all preconditions); 80 zero bytes empty the slot.
  void setBoxPokemon(int box, int slot, const Pk3& record);

  // --- World-state writers -------------------------------------------------------------------------------

  // Writes bytes at a save block 1 offset; the range must lie inside the family's save block 1.
  void writeBlock1(std::size_t offset, ByteSpan bytes);
  // Sets or clears an event flag; a number outside the family's flag array is refused (false, no write).
  bool setEventFlag(std::int64_t flag, bool value);
  // Stores the amount clamped to 0…999,999.
  void setMoney(std::int64_t amount);
  // Writes the first seven characters; false and no write when they cannot be stored as given.
  bool setTrainerName(std::string_view name);
  // Hours clamped to 0…999, minutes to 0…59; seconds and frames stay.
  void setPlayTime(std::int64_t hours, std::int64_t minutes);

  // The non-empty entries of a pocket in slot order (empty slots are skipped, the walk goes to the end).
  std::vector<BagSlot> bagSlots(BagPocket pocket) const;
  // Adds an item as the games do when the player receives one. Throws BagWriteError.
  void giveBagItem(std::int64_t id, std::int64_t quantity, BagPocket pocket);
  // Replaces, appends or (item or quantity ≤ 0) removes one entry of the pocket's list, then rewrites the
  // pocket compacted. Throws BagWriteError.
  void setBagItem(BagPocket pocket, std::int64_t slot, std::int64_t item, std::int64_t quantity);
  // Number of slots of a pocket in the loaded family.
  std::size_t pocketSlotCount(BagPocket pocket) const;
  // Most a slot of the pocket may hold in the loaded family.
  std::int64_t quantityCap(BagPocket pocket) const;

  // Sets the seen bit (and for caught also the owned bit) of a national number 1–386; others are ignored.
  void setPokedexSeen(std::int64_t nationalDex);
  void setPokedexCaught(std::int64_t nationalDex);

  bool operator==(const GBASave&) const = default;

private:
  using TouchedSections = std::bitset<Gen3SaveLayout::sectionCount>;

  // Consecutive sections whose data areas read as one buffer: save block 1 or the PC buffer.
  struct SectionRun {
    int first;
    int last;
    std::size_t length;
    const char* outside; // precondition message for an access beyond `length`
  };
  SectionRun block1Run() const;
  static SectionRun pcRun();

  // Section and offset within it of an offset into the run.
  std::pair<int, std::size_t> locate(const SectionRun& run, std::size_t offset) const;
  std::uint8_t block1Byte(std::size_t offset) const;
  Bytes readRun(const SectionRun& run, std::size_t offset, std::size_t count) const;
  Bytes readBlock1(std::size_t offset, std::size_t count) const;
  Bytes readPC(std::size_t offset, std::size_t count) const;
  // Writes without refreshing; the sections written are added to `touched`.
  void putRun(const SectionRun& run, std::size_t offset, ByteSpan bytes, TouchedSections& touched);
  void putBlock1(std::size_t offset, ByteSpan bytes, TouchedSections& touched);
  void putPC(std::size_t offset, ByteSpan bytes, TouchedSections& touched);
  void putSection(int sectionID, std::size_t offset, ByteSpan bytes, TouchedSections& touched);
  void refresh(const TouchedSections& touched);

  // The mail record a party member's letter is in: its mail byte, when it holds a Mail item and the byte
  // names one of the 16 records.
  static std::optional<std::size_t> heldLetter(const Pk3& member);
  // Marks a mail record free (its item none), as the games do when mail is taken.
  void freeLetter(std::size_t index, TouchedSections& touched);

  std::size_t pocketOffset(BagPocket pocket) const;
  Bytes encodeBagSlot(std::int64_t item, std::int64_t quantity) const;
  void setDexBit(std::int64_t nationalDex, bool includeOwned);

  GBASaveFile file_;
};

} // namespace quarn
