#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "QuarnKit/ByteIO.h"
#include "QuarnKit/Error.h"
#include "QuarnKit/Gen4/Pk4Frame.h"
#include "QuarnKit/Gen4/Pk4Template.h"
#include "QuarnKit/StatTypes.h"

namespace quarn {

// A Generation V Pokémon record: the bytes exactly as a save stores them (encrypted; 136 bytes boxed, 220 in
// the party) and every field the system reads, decoded from them. Nature and gender are stored bytes, so only
// shininess and the regular ability slot (PID bit 16) depend on the personality value. Every edit changes
// the bytes and decodes them again; bytes no operation names pass through unchanged.
class Pk5 {
public:
  using Template = Pk4Template;

  // A .pk5 file that cannot be read.
  class Pk5ImportError : public Error {
  public:
    enum class Kind { invalidLength, checksumMismatch };

    // The file holds neither 136 nor 220 bytes.
    static Pk5ImportError invalidLength(std::int64_t count);
    // Neither the stored bytes nor their unencrypted reading give an intact record.
    static Pk5ImportError checksumMismatch();

    Kind kind;
    std::int64_t count; // byte count of the file (invalidLength); 0 otherwise

    friend bool operator==(const Pk5ImportError& a, const Pk5ImportError& b)
    {
      return a.kind == b.kind && a.count == b.count;
    }

  private:
    Pk5ImportError(Kind kind, std::int64_t count, const std::string& message);
  };

  // Decodes a record of at least 136 bytes (a party record should hold 220). A checksum mismatch or a
  // nonzero header word does not stop decoding: checksumValid() reports it.
  Pk5(ByteSpan record, bool isParty);

  // Reads a .pk5 file: 136 or 220 bytes, encrypted as a save stores it or with its blocks (and tail) held
  // decrypted. The encrypted reading is tried first. Throws Pk5ImportError.
  static Pk5 fromPk5Data(ByteSpan data);

  // Builds a new record from a template; boxed, or in party form with level, full HP and stats from `base`.
  static Pk5 create(const Template& tmpl, const BaseStats& base, std::int64_t growthRate, bool party);

  // A PID with bit 16 equal to the slot's lowest bit and the wanted shininess for the trainer. Deterministic;
  // a shiny PID has low half 0 and shiny value 0 or 1.
  static std::uint32_t generatePID(bool shiny, std::uint16_t tid, std::uint16_t sid, std::int64_t abilitySlot);

  // --- Stored fields (read-only) ---
  std::uint32_t personality() const { return personality_; }
  // Header word at 0x04: nonzero means not intact (bit 2: the game found the checksum wrong, a "Bad Egg").
  std::uint16_t sanity() const { return sanity_; }
  std::uint16_t storedChecksum() const { return storedChecksum_; }
  std::uint16_t computedChecksum() const { return computedChecksum_; }
  bool isParty() const { return isParty_; }
  const Bytes& raw() const { return raw_; }
  std::int64_t species() const { return species_; }
  std::int64_t heldItem() const { return heldItem_; }
  std::uint32_t otID() const { return otID_; }
  std::int64_t experience() const { return experience_; }
  std::int64_t friendship() const { return friendship_; }
  std::int64_t ability() const { return ability_; }
  std::int64_t originLanguage() const { return originLanguage_; }
  // HP, attack, defense, speed, special attack, special defense.
  const std::array<std::int64_t, 6>& evs() const { return evs_; }
  std::uint32_t ribbonBits() const { return ribbonBits_; }
  std::uint32_t ribbonBitsAttacks() const { return ribbonBitsAttacks_; }
  std::uint32_t ribbonBitsCondition() const { return ribbonBitsCondition_; }
  const std::array<std::int64_t, 4>& moves() const { return moves_; }
  const std::array<std::int64_t, 4>& movePP() const { return movePP_; }
  const std::array<std::int64_t, 4>& movePPUps() const { return movePPUps_; }
  const std::array<std::int64_t, 6>& ivs() const { return ivs_; }
  bool isEgg() const { return isEgg_; }
  bool hasNickname() const { return hasNickname_; }
  // 0 male, 1 female, 2 genderless.
  std::int64_t genderCode() const { return genderCode_; }
  std::int64_t form() const { return form_; }
  // The stored nature byte; above 24 reads as 24.
  std::int64_t nature() const { return nature_; }
  bool hiddenAbility() const { return hiddenAbility_; }
  const std::string& nickname() const { return nickname_; }
  std::int64_t originGame() const { return originGame_; }
  const std::string& otName() const { return otName_; }
  std::int64_t pokeball() const { return pokeball_; }
  std::int64_t metLevel() const { return metLevel_; }
  std::int64_t otGender() const { return otGender_; }
  std::int64_t metLocationID() const { return metLocationID_; }
  std::int64_t eggLocationID() const { return eggLocationID_; }
  // Party values: present only for a party record of at least 220 bytes.
  std::optional<std::int64_t> level() const { return level_; }
  std::optional<std::int64_t> currentHP() const { return currentHP_; }
  std::optional<std::int64_t> maxHP() const { return maxHP_; }
  // Attack, defense, speed, special attack, special defense.
  const std::optional<std::array<std::int64_t, 5>>& stats() const { return stats_; }

  // --- Derived ---
  bool checksumValid() const { return storedChecksum_ == computedChecksum_ && sanity_ == 0; }
  bool isBadEgg() const { return (sanity_ & 0x4) != 0; }
  std::uint16_t visibleTID() const { return static_cast<std::uint16_t>(otID_ & 0xFFFF); }
  std::uint16_t secretID() const { return static_cast<std::uint16_t>(otID_ >> 16); }
  bool isShiny() const { return Pk4Frame::isShiny(personality_, otID_); }
  // From the stored gender bits alone; the ratio is not consulted.
  Gender gender(std::int64_t genderRatio) const;
  static Gender gender(std::uint32_t pid, std::int64_t ratio) { return Pk4Frame::gender(pid, ratio); }
  // PID bit 16.
  std::int64_t regularAbilitySlot() const { return (personality_ >> 16) & 1; }
  // 2 for the hidden ability, else the regular slot.
  std::int64_t abilitySlot() const { return hiddenAbility_ ? 2 : regularAbilitySlot(); }
  std::int64_t caughtBall() const { return pokeball_; }
  bool wasEgg() const { return eggLocationID_ != 0 || isEgg_; }
  // Set ribbon bits: 28 of ribbonBits, 32 of ribbonBitsAttacks, 20 of ribbonBitsCondition.
  std::int64_t ribbonCount() const;
  bool formAltersBaseStats() const;
  const Bytes& serialized() const { return raw_; }

  static bool isEmpty(ByteSpan slice);
  static const Bytes& emptyBoxRecord() { return Pk4Frame::emptyBoxRecord(); }

  // --- Editing (each re-checksums, re-encrypts and decodes again) ---
  void setHeldItem(std::int64_t item);
  void setOTID(std::uint32_t otID);
  void setExperience(std::uint32_t experience);
  void setFriendship(std::int64_t friendship);
  void setLanguage(std::int64_t language);
  void setEVs(const std::array<std::int64_t, 6>& evs);
  void setMove(std::size_t index, std::int64_t move);
  void setPP(std::size_t index, std::int64_t pp);
  // Clamped to 0…3.
  void setPPUps(std::size_t index, std::int64_t ppUps);
  void setIVs(const std::array<std::int64_t, 6>& ivs);
  void setForm(std::int64_t form);
  // Clamped to 0…24; the PID is not touched.
  void setNature(std::int64_t nature);
  // Stores at most 10 UTF-16 units (never half a surrogate pair) and a terminator. The nickname bit is set
  // only when the stored name is not empty and differs from `defaultName` (the species' name in the record's
  // language) stored the same way.
  void setNickname(std::string_view name, std::string_view defaultName);
  void clearNickname(std::string_view defaultName);
  void setOriginGame(std::int64_t game);
  // Stores at most 7 UTF-16 units and a terminator.
  void setOTName(std::string_view name);
  void setMetLocation(std::int64_t location);
  void setPokeball(std::int64_t ball);
  void setMetLevel(std::int64_t level);
  void setOTGender(std::int64_t gender);

  void setSpecies(std::int64_t species, std::int64_t genderRatio, const std::vector<std::int64_t>& abilities,
                  std::optional<std::int64_t> hiddenAbilityID, std::int64_t form);
  // Returns the ability number actually written (the current one when `ability` is none of the species').
  std::int64_t setAbility(std::int64_t ability, const std::vector<std::int64_t>& abilities, bool hidden,
                          std::optional<std::int64_t> hiddenAbilityID);
  void regeneratePID(bool shiny, std::int64_t abilitySlot);
  void setShiny(bool shiny);
  // False, and no change, for ratios 0, 254 and 255 and for a genderless request.
  bool setGender(Gender gender, std::int64_t genderRatio);
  void setLevel(std::int64_t level, std::int64_t growthRate);

  // Party records of at least 220 bytes only; nothing otherwise.
  void clearStatus();
  void restoreHP();
  void recomputeBattleStats(const BaseStats& base);

  Pk5 asBoxed() const;
  Pk5 asParty(const BaseStats& base, std::int64_t growthRate) const;
  // The boxed form's bytes, encrypted, as a save stores them.
  Bytes exportPk5() const;

  friend bool operator==(const Pk5&, const Pk5&) = default;

private:
  template <typename Change> void commit(Change&& change);
  template <typename Change> void commitTail(Change&& change);
  void decode();

  std::uint32_t personality_ = 0;
  std::uint16_t sanity_ = 0;
  std::uint16_t storedChecksum_ = 0;
  std::uint16_t computedChecksum_ = 0;
  bool isParty_ = false;
  Bytes raw_;
  std::int64_t species_ = 0;
  std::int64_t heldItem_ = 0;
  std::uint32_t otID_ = 0;
  std::int64_t experience_ = 0;
  std::int64_t friendship_ = 0;
  std::int64_t ability_ = 0;
  std::int64_t originLanguage_ = 0;
  std::array<std::int64_t, 6> evs_{};
  std::uint32_t ribbonBits_ = 0;
  std::uint32_t ribbonBitsAttacks_ = 0;
  std::uint32_t ribbonBitsCondition_ = 0;
  std::array<std::int64_t, 4> moves_{};
  std::array<std::int64_t, 4> movePP_{};
  std::array<std::int64_t, 4> movePPUps_{};
  std::array<std::int64_t, 6> ivs_{};
  bool isEgg_ = false;
  bool hasNickname_ = false;
  std::int64_t genderCode_ = 0;
  std::int64_t form_ = 0;
  std::int64_t nature_ = 0;
  bool hiddenAbility_ = false;
  std::string nickname_;
  std::int64_t originGame_ = 0;
  std::string otName_;
  std::int64_t pokeball_ = 0;
  std::int64_t metLevel_ = 0;
  std::int64_t otGender_ = 0;
  std::int64_t metLocationID_ = 0;
  std::int64_t eggLocationID_ = 0;
  std::optional<std::int64_t> level_;
  std::optional<std::int64_t> currentHP_;
  std::optional<std::int64_t> maxHP_;
  std::optional<std::array<std::int64_t, 5>> stats_;
};

} // namespace quarn

// Every decoded field follows from the bytes and the party flag, so hashing those two agrees with ==.
template <> struct std::hash<quarn::Pk5> {
  std::size_t operator()(const quarn::Pk5& p) const noexcept
  {
    std::size_t seed = std::hash<bool>{}(p.isParty());
    for (std::uint8_t byte : p.raw())
      seed = quarn::detail::hashCombine(seed, byte);
    return seed;
  }
};
