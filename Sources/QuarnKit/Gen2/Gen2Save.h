#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "QuarnKit/Core/ByteIO.h"
#include "QuarnKit/Gen1/GameBoyParty.h"
#include "QuarnKit/Gen2/Gen2SaveFile.h"
#include "QuarnKit/Gen2/Pk2.h"

namespace quarn {

// The Generation II save model: reads trainer, badges, play time, money, Pokédex, bag, party and PC boxes at
// the offsets of the file's family and applies the edits offered on a Generation II save. Every edit inside
// the main data ends with the checksum refreshed; an edit that cannot be made changes nothing at all.
class Gen2Save {
public:
  struct PlayTime {
    std::int64_t hours = 0;
    std::int64_t minutes = 0;
    std::int64_t seconds = 0;
    std::int64_t frames = 0;
    bool operator==(const PlayTime&) const = default;
  };

  enum class BagPocket : std::uint8_t { items, balls, keyItems, tmHM };
  static constexpr std::array<BagPocket, 4> allBagPockets = {BagPocket::items, BagPocket::balls,
                                                             BagPocket::keyItems, BagPocket::tmHM};

  struct BagSlot {
    std::int64_t itemID = 0;
    std::int64_t quantity = 0;
    bool operator==(const BagSlot&) const = default;
  };

  // A species' base stats as the caller took them from the game data.
  struct Gen2BaseStats {
    std::int64_t hp = 0;
    std::int64_t attack = 0;
    std::int64_t defense = 0;
    std::int64_t speed = 0;
    std::int64_t spAttack = 0;
    std::int64_t spDefense = 0;
    bool operator==(const Gen2BaseStats&) const = default;
  };

  // Everything addToParty needs for a new member.
  struct NewPartyMember {
    std::int64_t species = 0;
    std::int64_t level = 1;
    Gen2BaseStats base;
    std::int64_t growthRate = 0;
    std::int64_t heldItem = 0;
    std::vector<std::int64_t> moves;
    std::vector<std::int64_t> pp;
    std::int64_t dvAttack = 0;
    std::int64_t dvDefense = 0;
    std::int64_t dvSpeed = 0;
    std::int64_t dvSpecial = 0;
    std::vector<std::int64_t> statExp;
    std::int64_t friendship = 0;
    std::string nickname;
    std::string otName;
    std::int64_t otID = 0;
  };

  static constexpr std::int64_t nameLength = 11;
  static constexpr int maxParty = 6;
  static constexpr int boxCount = 14;
  static constexpr int monsPerBox = 20;
  static constexpr int maxBagItems = 20;
  static constexpr int maxBagBalls = 12;
  static constexpr int maxBagKeyItems = 25;
  static constexpr int numTMHM = 57;
  static constexpr int maxBagStack = 99;
  // The games keep trainer and original-trainer names to seven characters in the 11-byte fields: the naming
  // screen's limit for the player is PLAYER_NAME_LENGTH - 1 (pret/pokecrystal engine/menus/naming_screen.asm,
  // .StoreSpriteIconParams, with PLAYER_NAME_LENGTH EQU 8 in constants/text_constants.asm). A longer name
  // runs past the games' text boxes.
  static constexpr std::int64_t maxTrainerNameLength = 7;

  // Loads a file through Gen2SaveFile; throws its LoadError.
  explicit Gen2Save(ByteSpan data);

  Gen2SaveFile file;

  Bytes serialized() const { return file.serialized(); }
  Gen2SaveFile::Family family() const { return file.family(); }

  // --- Reads (derived from the image on every call) ---
  std::string trainerName() const;
  std::int64_t trainerID() const;
  std::int64_t money() const;
  std::uint8_t johtoBadges() const;
  std::uint8_t kantoBadges() const;
  std::int64_t badgeCount() const;
  PlayTime playTime() const;
  std::int64_t playTimeHours() const { return playTime().hours; }
  std::int64_t playTimeMinutes() const { return playTime().minutes; }
  // Crystal only; nothing for Gold/Silver.
  std::optional<Pk2::Gender> playerGender() const;
  // The selected-box byte as stored.
  std::int64_t currentBox() const;
  // National Pokédex numbers 1–251 whose owned or seen flag is set.
  std::set<std::int64_t> caughtSpecies() const;
  std::set<std::int64_t> seenSpecies() const;
  std::int64_t pokedexCaughtCount() const { return static_cast<std::int64_t>(caughtSpecies().size()); }
  std::int64_t pokedexSeenCount() const { return static_cast<std::int64_t>(seenSpecies().size()); }
  // The count byte capped at 6.
  std::int64_t partyCount() const;
  std::vector<Pk2> party() const;
  // min(count byte, 20) of box 0–13 (a precondition). Every box, the selected one included, is read from its
  // bank slot: the game copies the selected box's slot over its working copy when it loads the save.
  std::int64_t boxPopulation(int box) const;
  std::vector<Pk2> box(int box) const;
  std::vector<std::vector<Pk2>> boxes() const;
  std::int64_t boxedCount() const;
  std::vector<BagSlot> bagSlots(BagPocket pocket) const;

  // The item ID of TM/HM number 1–57; 0 for any other number.
  static std::int64_t tmHMItemID(std::int64_t number);
  // The TM/HM number 1–57 of an item ID; 0 when it is none.
  static std::int64_t tmHMNumber(std::int64_t itemID);

  // --- Edits. `slot` is a party slot 0–5 (a precondition); a slot not below the count byte changes nothing.
  // Trainer and original-trainer names keep at most seven characters, nicknames ten.
  void setTrainerName(std::string_view name);
  // Clamped to 0–999,999.
  void setMoney(std::int64_t value);
  // Never fails: empty, duplicate and surplus slots are dropped and quantities capped.
  void setBagPocket(BagPocket pocket, const std::vector<BagSlot>& slots);
  void recomputeStats(int slot, const Gen2BaseStats& base);
  void setPartyLevel(int slot, std::int64_t level, const Gen2BaseStats& base, std::int64_t growthRate);
  void setPartySpecies(int slot, std::int64_t species, const Gen2BaseStats& base);
  void setPartyDVs(int slot, std::int64_t attack, std::int64_t defense, std::int64_t speed,
                   std::int64_t special, const Gen2BaseStats& base);
  // index 0–4: HP, Attack, Defense, Speed, Special; any other index changes nothing.
  void setPartyStatExp(int slot, int index, std::int64_t value, const Gen2BaseStats& base);
  // index 0–3. The PP byte becomes `pp` clamped to 0–63 (the move's PP-ups are cleared). Changes nothing when
  // the move ID is outside the games' move table or the result would leave the member without a first move
  // or with a move after an empty slot.
  void setPartyMove(int slot, int index, std::int64_t moveID, std::int64_t pp);
  // Changes nothing for an item ID outside 0–249.
  void setPartyHeldItem(int slot, std::int64_t item);
  void setPartyFriendship(int slot, std::int64_t value);
  void setPartyNickname(int slot, std::string_view name);
  void setPartyOTName(int slot, std::string_view name);
  void setPartyOTID(int slot, std::int64_t id);
  void healParty(int slot, const Gen2BaseStats& base, const std::vector<std::int64_t>& maxPP);
  // Copies a member's record and names to slot `to`; appending (to == count) also extends the species list.
  // False, and nothing changed, when `from` is empty, `to` lies beyond the end or the party is full.
  // `from` is 0–5 and `to` 0–6 (preconditions); `to` 6 is always refused.
  bool copyPartyMember(int from, int to);
  // The new member's slot; nothing (and nothing changed) when the party is full, the held item is outside
  // 0–249 or the moves are not a list the games can read.
  std::optional<int> addToParty(const NewPartyMember& member);
  // Box edits: box 0–13 and slot 0–19 (preconditions); a slot not below min(count, 20) changes nothing.
  // An edit goes to the box's bank slot and, for the selected box, the same bytes to the working copy, so
  // both copies agree. Both lie outside the checksummed data, so no checksum changes.
  void setBoxSpecies(int box, int slot, std::int64_t species);
  void setBoxHeldItem(int box, int slot, std::int64_t item);
  void setBoxNickname(int box, int slot, std::string_view name);

private:
  std::size_t partyStart() const;
  std::size_t recordOffset(int slot) const;
  GameBoyParty::Editor edit();
  std::size_t boxStart(int box) const;
  bool liveBoxSlot(int box, int slot) const;
  // Writes `bytes` at `offset` of a box in its bank slot, and into the working copy when it is selected.
  void writeBox(int box, std::size_t offset, ByteSpan bytes);
  void put8(std::size_t offset, std::uint8_t value);
  std::vector<BagSlot> countedPairs(std::size_t offset, int capacity) const;
  std::vector<BagSlot> countedIDs(std::size_t offset, int capacity) const;
  std::vector<BagSlot> tmHMSlots() const;
  static std::vector<BagSlot> packable(const std::vector<BagSlot>& slots, int capacity);
  void writeCountedPairs(std::size_t offset, int capacity, const std::vector<BagSlot>& slots);
  void writeCountedIDs(std::size_t offset, int capacity, const std::vector<BagSlot>& slots);
  void writeTMHM(const std::vector<BagSlot>& slots);
};

} // namespace quarn
