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

// A date of a Generation IV or V record as stored; the year counts from 2000.
struct Pk4Date {
  std::int64_t year = 0;
  std::int64_t month = 0;
  std::int64_t day = 0;

  // Any of the three is nonzero.
  bool isSet() const { return year != 0 || month != 0 || day != 0; }
  // 2000 + year when set; nothing otherwise.
  std::optional<std::int64_t> calendarYear() const
  {
    return isSet() ? std::optional<std::int64_t>(2000 + year) : std::nullopt;
  }

  friend bool operator==(const Pk4Date&, const Pk4Date&) = default;
};

// One ribbon of a Generation IV record: key "gba_3", "ds1_27", "ds2_19"…, and its display name.
struct Pk4Ribbon {
  std::string key;
  std::string name;

  const std::string& id() const { return key; }

  friend bool operator==(const Pk4Ribbon&, const Pk4Ribbon&) = default;
};

// A Generation IV Pokémon record: the bytes exactly as a save stores them (encrypted; 136 bytes boxed, 236 in
// the party) and every field the system reads, decoded from them. Every edit changes the bytes and decodes
// them again, so the fields always describe `raw()`; bytes no operation names pass through unchanged.
class Pk4 {
public:
  using Template = Pk4Template;

  // A .pk4 file that cannot be read.
  class Pk4ImportError : public Error {
  public:
    enum class Kind { invalidLength, checksumMismatch };

    // The file holds neither 136 nor 236 bytes.
    static Pk4ImportError invalidLength(std::int64_t count);
    // Neither the stored bytes nor their unencrypted reading give an intact record.
    static Pk4ImportError checksumMismatch();

    Kind kind;
    std::int64_t count; // byte count of the file (invalidLength); 0 otherwise

    friend bool operator==(const Pk4ImportError& a, const Pk4ImportError& b)
    {
      return a.kind == b.kind && a.count == b.count;
    }

  private:
    Pk4ImportError(Kind kind, std::int64_t count, const std::string& message);
  };

  // Decodes a record of at least 136 bytes (a party record should hold 236). A checksum mismatch does not
  // stop decoding: checksumValid() reports it.
  Pk4(ByteSpan record, bool isParty);

  // Reads a .pk4 file: 136 or 236 bytes, encrypted as a save stores it or with its blocks (and tail) held
  // decrypted. The encrypted reading is tried first. Throws Pk4ImportError.
  static Pk4 fromPk4Data(ByteSpan data);

  // Builds a new record from a template; boxed, or in party form with level, full HP and stats from `base`.
  static Pk4 create(const Template& tmpl, const BaseStats& base, std::int64_t growthRate, bool party);

  // The personality search behind creation and every PID change: the first candidate with PID % 25 equal to
  // the nature (made non-negative), PID bit 0 equal to the slot's lowest bit, the wanted shininess and, for a
  // mixed-gender ratio, the forced gender. Requests no PID can meet are relaxed first, in this order: a forced
  // genderless drops the gender; a forced gender no PID with the wanted bit 0 can give drops the gender; a
  // shiny wish that no shiny PID meets (with the rest) drops the shininess. The search always ends.
  static std::uint32_t searchPID(std::int64_t nature, bool shiny, std::optional<Gender> forcedGender,
                                 std::int64_t abilitySlot, std::int64_t genderRatio, std::uint16_t tid,
                                 std::uint16_t sid);

  // --- Stored fields (read-only) ---
  std::uint32_t personality() const { return personality_; }
  // Header word at 0x04: bits 0 and 1 mean the data is held decrypted, bit 2 that the game found its checksum
  // wrong (a "Bad Egg"). Any nonzero value makes the record not intact.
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
  const std::array<std::int64_t, 4>& moves() const { return moves_; }
  const std::array<std::int64_t, 4>& movePP() const { return movePP_; }
  const std::array<std::int64_t, 4>& movePPUps() const { return movePPUps_; }
  const std::array<std::int64_t, 6>& ivs() const { return ivs_; }
  bool isEgg() const { return isEgg_; }
  bool hasNickname() const { return hasNickname_; }
  // What the bytes say: 0 male, 1 female, 2 genderless.
  std::int64_t genderCode() const { return genderCode_; }
  std::int64_t form() const { return form_; }
  const std::string& nickname() const { return nickname_; }
  std::int64_t originGame() const { return originGame_; }
  const std::string& otName() const { return otName_; }
  std::int64_t pokeball() const { return pokeball_; }
  std::int64_t hgssBall() const { return hgssBall_; }
  std::int64_t metLevel() const { return metLevel_; }
  std::int64_t otGender() const { return otGender_; }
  std::int64_t metLocationDP() const { return metLocationDP_; }
  std::int64_t eggLocationDP() const { return eggLocationDP_; }
  std::int64_t metLocationPtHGSS() const { return metLocationPtHGSS_; }
  std::int64_t eggLocationPtHGSS() const { return eggLocationPtHGSS_; }
  const Pk4Date& metDate() const { return metDate_; }
  const Pk4Date& eggDate() const { return eggDate_; }
  std::uint32_t ribbonsGBA() const { return ribbonsGBA_; }
  std::uint32_t ribbonsDS1() const { return ribbonsDS1_; }
  std::uint64_t ribbonsDS2() const { return ribbonsDS2_; }
  // Party values: present only for a party record of at least 236 bytes.
  std::optional<std::int64_t> level() const { return level_; }
  std::optional<std::int64_t> currentHP() const { return currentHP_; }
  std::optional<std::int64_t> maxHP() const { return maxHP_; }
  // Attack, defense, speed, special attack, special defense.
  const std::optional<std::array<std::int64_t, 5>>& stats() const { return stats_; }

  // --- Derived ---
  // Stored and computed checksum agree and the header word is 0.
  bool checksumValid() const { return storedChecksum_ == computedChecksum_ && sanity_ == 0; }
  // The game marked the record as failing its checksum.
  bool isBadEgg() const { return (sanity_ & 0x4) != 0; }
  std::uint16_t visibleTID() const { return static_cast<std::uint16_t>(otID_ & 0xFFFF); }
  std::uint16_t secretID() const { return static_cast<std::uint16_t>(otID_ >> 16); }
  bool isShiny() const { return Pk4Frame::isShiny(personality_, otID_); }
  // The gender the PID gives for a species ratio (genderCode is what the bytes say).
  Gender gender(std::int64_t genderRatio) const { return gender(personality_, genderRatio); }
  static Gender gender(std::uint32_t pid, std::int64_t ratio) { return Pk4Frame::gender(pid, ratio); }
  // The Diamond/Pearl field, or the Platinum/HeartGold/SoulSilver field when the former holds 3002.
  std::int64_t metLocationID() const;
  std::int64_t eggLocationID() const;
  bool wasEgg() const { return eggLocationDP_ != 0; }
  bool isHGSSOrigin() const { return originGame_ == 7 || originGame_ == 8; }
  std::int64_t caughtBall() const { return isHGSSOrigin() && hgssBall_ != 0 ? hgssBall_ : pokeball_; }
  bool formAltersBaseStats() const;
  std::vector<Pk4Ribbon> ribbons() const;
  std::int64_t ribbonCount() const { return static_cast<std::int64_t>(ribbons().size()); }

  // "Faraway place": the Diamond/Pearl field's stand-in for locations it cannot hold.
  static constexpr std::int64_t farawayPlace = 3002;
  // A location number (low 16 bits) the Diamond/Pearl field cannot hold: anything but 0–111, 2000–2010 and
  // 3000–3076. Such a number is stored as 3002 there and as itself in the Platinum/HGSS field.
  static bool metLocationIsExtendedOnly(std::int64_t id);
  // Whether the first 136 bytes decode to species 0.
  static bool isEmpty(ByteSpan slice);
  static const Bytes& emptyBoxRecord() { return Pk4Frame::emptyBoxRecord(); }
  static const std::vector<std::string>& gbaRibbonNames();
  static const std::vector<std::string>& ds1RibbonNames();
  static const std::vector<std::string>& ds2RibbonNames();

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
  // Stores at most 10 characters and a terminator. The nickname bit is set only when the stored name is not
  // empty and differs from `defaultName` (the species' name in the record's language) stored the same way.
  void setNickname(std::string_view name, std::string_view defaultName);
  // Stores the species' default name and clears the nickname bit.
  void clearNickname(std::string_view defaultName);
  void setOriginGame(std::int64_t game);
  // Stores at most 7 characters and a terminator.
  void setOTName(std::string_view name);
  void setMetLevel(std::int64_t level);
  void setOTGender(std::int64_t gender);
  void setPokeball(std::int64_t ball);
  void setMetLocation(std::int64_t location);

  void setSpecies(std::int64_t species, std::int64_t genderRatio, const std::vector<std::int64_t>& abilities,
                  std::int64_t form);
  // Returns the ability number actually written.
  std::int64_t setAbility(std::int64_t ability, const std::vector<std::int64_t>& abilities,
                          std::int64_t genderRatio);
  void regeneratePID(std::int64_t nature, bool shiny, std::optional<Gender> forcedGender, std::int64_t abilitySlot,
                     std::int64_t genderRatio);
  void setNature(std::int64_t nature, std::int64_t genderRatio);
  void setShiny(bool shiny, std::int64_t genderRatio);
  // False, and no change, for ratios 0, 254 and 255 and for a genderless request.
  bool setGender(Gender gender, std::int64_t genderRatio);
  void setLevel(std::int64_t level, std::int64_t growthRate);

  // Party records of at least 236 bytes only; nothing otherwise.
  void clearStatus();
  void restoreHP();
  void recomputeBattleStats(const BaseStats& base);

  Pk4 asBoxed() const;
  Pk4 asParty(const BaseStats& base, std::int64_t growthRate) const;
  // The boxed form's bytes, encrypted, as a save stores them.
  Bytes exportPk4() const;

  friend bool operator==(const Pk4&, const Pk4&) = default;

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
  std::array<std::int64_t, 4> moves_{};
  std::array<std::int64_t, 4> movePP_{};
  std::array<std::int64_t, 4> movePPUps_{};
  std::array<std::int64_t, 6> ivs_{};
  bool isEgg_ = false;
  bool hasNickname_ = false;
  std::int64_t genderCode_ = 0;
  std::int64_t form_ = 0;
  std::string nickname_;
  std::int64_t originGame_ = 0;
  std::string otName_;
  std::int64_t pokeball_ = 0;
  std::int64_t hgssBall_ = 0;
  std::int64_t metLevel_ = 0;
  std::int64_t otGender_ = 0;
  std::int64_t metLocationDP_ = 0;
  std::int64_t eggLocationDP_ = 0;
  std::int64_t metLocationPtHGSS_ = 0;
  std::int64_t eggLocationPtHGSS_ = 0;
  Pk4Date metDate_;
  Pk4Date eggDate_;
  std::uint32_t ribbonsGBA_ = 0;
  std::uint32_t ribbonsDS1_ = 0;
  std::uint64_t ribbonsDS2_ = 0;
  std::optional<std::int64_t> level_;
  std::optional<std::int64_t> currentHP_;
  std::optional<std::int64_t> maxHP_;
  std::optional<std::array<std::int64_t, 5>> stats_;
};

} // namespace quarn

template <> struct std::hash<quarn::Pk4Date> {
  std::size_t operator()(const quarn::Pk4Date& d) const noexcept
  {
    return quarn::detail::hashFields(d.year, d.month, d.day);
  }
};

template <> struct std::hash<quarn::Pk4Ribbon> {
  std::size_t operator()(const quarn::Pk4Ribbon& r) const noexcept
  {
    return quarn::detail::hashFields(r.key, r.name);
  }
};

// Every decoded field follows from the bytes and the party flag, so hashing those two agrees with ==.
template <> struct std::hash<quarn::Pk4> {
  std::size_t operator()(const quarn::Pk4& p) const noexcept
  {
    std::size_t seed = std::hash<bool>{}(p.isParty());
    for (std::uint8_t byte : p.raw())
      seed = quarn::detail::hashCombine(seed, byte);
    return seed;
  }
};
