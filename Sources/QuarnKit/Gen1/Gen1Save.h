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
#include "QuarnKit/Gen1/Gen1SaveFile.h"
#include "QuarnKit/Gen1/Pk1.h"

namespace quarn {

// The Generation I save model: reads trainer, Pokédex, party and PC boxes out of a Gen1SaveFile and applies
// the edits offered on a Generation I save. Every edit ends with all checksums recomputed; an edit that
// cannot be made (empty slot, index out of range, a record the games could not read) changes nothing at all.
class Gen1Save {
public:
  struct PlayTime {
    std::int64_t hours = 0;
    std::int64_t minutes = 0;
    std::int64_t seconds = 0;
    bool maxed = false;
    bool operator==(const PlayTime&) const = default;
  };

  struct PartyMember {
    std::int64_t internalSpecies = 0;
    std::int64_t level = 0;
    bool operator==(const PartyMember&) const = default;
  };

  struct BoxMember {
    std::int64_t internalSpecies = 0;
    std::int64_t level = 0;
    std::string nickname;
    bool operator==(const BoxMember&) const = default;
  };

  // A species' base stats as the caller took them from the game data.
  struct Gen1BaseStats {
    std::int64_t hp = 0;
    std::int64_t attack = 0;
    std::int64_t defense = 0;
    std::int64_t speed = 0;
    std::int64_t special = 0;
    bool operator==(const Gen1BaseStats&) const = default;
  };

  // A PC box bank in use whose stored checksums do not match its contents. The boxes are still listed: the
  // games write these checksums but never check them.
  struct BoxBankWarning {
    int bank = 0;                          // 0: boxes 0–5, 1: boxes 6–11
    std::uint8_t found = 0;                // stored bank checksum
    std::uint8_t expected = 0;             // the one the bank's contents give
    std::vector<int> boxesWithBadChecksum; // box numbers whose own checksum byte does not match
    bool operator==(const BoxBankWarning&) const = default;
  };

  // Everything addToParty needs for a new member.
  struct NewPartyMember {
    std::int64_t internalSpecies = 0;
    std::int64_t level = 1;
    Gen1BaseStats base;
    std::int64_t growthRate = 0;
    std::int64_t type1 = 0;
    std::int64_t type2 = 0;
    std::int64_t catchRate = 0;
    std::vector<std::int64_t> moves;
    std::vector<std::int64_t> pp;
    std::int64_t dvAttack = 0;
    std::int64_t dvDefense = 0;
    std::int64_t dvSpeed = 0;
    std::int64_t dvSpecial = 0;
    std::vector<std::int64_t> statExp;
    std::string nickname;
    std::string otName;
    std::int64_t otID = 0;
  };

  static constexpr int maxParty = 6;
  static constexpr std::array<std::size_t, 2> boxBankStarts = {0x4000, 0x6000};
  // The games keep trainer and original-trainer names to seven characters in the 11-byte fields: the naming
  // screen takes no letter past PLAYER_NAME_LENGTH - 1 (pret/pokered engine/menus/naming_screen.asm, with
  // PLAYER_NAME_LENGTH EQU 8 in constants/text_constants.asm). A longer name runs past the games' text boxes.
  static constexpr std::int64_t maxTrainerNameLength = 7;

  // Loads a file through Gen1SaveFile; throws its LoadError.
  explicit Gen1Save(ByteSpan data);

  Gen1SaveFile file;

  Bytes serialized() const { return file.serialized(); }

  // --- Reads (derived from the image on every call) ---
  std::string trainerName() const;
  std::int64_t trainerID() const;
  std::int64_t money() const;
  std::uint8_t badges() const;
  std::int64_t badgeCount() const;
  PlayTime playTime() const;
  // National Pokédex numbers 1–151 whose owned or seen flag is set.
  std::set<std::int64_t> caughtSpecies() const;
  std::set<std::int64_t> seenSpecies() const;
  // The count byte capped at 6.
  std::int64_t partyCount() const;
  std::vector<PartyMember> party() const;
  std::vector<Pk1> partyPokemon() const;
  // Twelve lists, box 0 first. The selected box is read from its working copy in the main data. Until the
  // player first changes box (bit 7 of the selected-box byte clear) the banks are not in use and every other
  // box is empty; afterwards the other boxes are read from the banks.
  std::vector<std::vector<BoxMember>> boxes() const;
  // The banks in use whose checksums did not match when the file was loaded.
  const std::vector<BoxBankWarning>& boxBankWarnings() const { return boxBankWarnings_; }

  // --- Edits. `slot` is a party slot 0–5 (a precondition); a slot not below the count byte changes nothing.
  // Trainer and original-trainer names keep at most seven characters, nicknames ten.
  void setTrainerName(std::string_view name);
  void recomputeStats(int slot, const Gen1BaseStats& base);
  void setPartyLevel(int slot, std::int64_t level, const Gen1BaseStats& base, std::int64_t growthRate);
  void setPartySpecies(int slot, std::int64_t internalSpecies, const Gen1BaseStats& base, std::int64_t type1,
                       std::int64_t type2, std::int64_t catchRate);
  void setPartyDVs(int slot, std::int64_t attack, std::int64_t defense, std::int64_t speed,
                   std::int64_t special, const Gen1BaseStats& base);
  // index 0–4: HP, Attack, Defense, Speed, Special; any other index changes nothing.
  void setPartyStatExp(int slot, int index, std::int64_t value, const Gen1BaseStats& base);
  // index 0–3. The PP byte becomes `pp` clamped to 0–63 (the move's PP-ups are cleared). Changes nothing when
  // the move ID is outside the games' move table or the result would leave the member without a first move
  // or with a move after an empty slot.
  void setPartyMove(int slot, int index, std::int64_t moveID, std::int64_t pp);
  void setPartyNickname(int slot, std::string_view name);
  void setPartyOTName(int slot, std::string_view name);
  void setPartyOTID(int slot, std::int64_t id);
  // Copies a member's record and names to slot `to`; appending (to == count) also extends the species list.
  // False, and nothing changed, when `from` is empty, `to` lies beyond the end or the party is full.
  // `from` is 0–5 and `to` 0–6 (preconditions); `to` 6 is always refused.
  bool copyPartyMember(int from, int to);
  // The new member's slot; nothing (and nothing changed) when the party is full or the moves are not a list
  // the games can read.
  std::optional<int> addToParty(const NewPartyMember& member);
  // Clears the status, recomputes the stats, fills the HP and sets each move's PP count to maxPP[k]
  // (clamped to 0–63), keeping its PP-ups.
  void healParty(int slot, const Gen1BaseStats& base, const std::vector<std::int64_t>& maxPP);

private:
  std::vector<BoxMember> readBox(std::size_t start) const;

  std::vector<BoxBankWarning> boxBankWarnings_;
};

} // namespace quarn
