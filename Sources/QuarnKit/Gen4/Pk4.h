#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "QuarnKit/Core/ByteIO.h"
#include "QuarnKit/Core/Error.h"
#include "QuarnKit/Core/StatTypes.h"
#include "QuarnKit/Gen4/Pk4Frame.h"
#include "QuarnKit/Gen4/Pk4RecordBase.h"
#include "QuarnKit/Gen4/Pk4Template.h"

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
// them again, so the fields always describe `raw()`; bytes no operation names pass through unchanged. The
// fields and edits it shares with Pk5 are in Pk4RecordBase.
class Pk4 : public Pk4RecordBase<Pk4, static_cast<std::size_t>(Pk4Layout::partySize)> {
  using Base = Pk4RecordBase<Pk4, static_cast<std::size_t>(Pk4Layout::partySize)>;
  friend Base;

public:
  using Template = Pk4Template;
  static constexpr int generation = 4;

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
  // mixed-gender ratio, the forced gender. Requests no PID can meet are relaxed first, in this order: a
  // forced genderless drops the gender; a forced gender no PID with the wanted bit 0 can give drops the
  // gender; a shiny wish that no shiny PID meets (with the rest) drops the shininess. The search always ends.
  static std::uint32_t searchPID(std::int64_t nature, bool shiny, std::optional<Gender> forcedGender,
                                 std::int64_t abilitySlot, std::int64_t genderRatio, std::uint16_t tid,
                                 std::uint16_t sid);

  // --- Stored fields (read-only), beyond the shared ones ---
  std::int64_t hgssBall() const { return hgssBall_; }
  std::int64_t metLocationDP() const { return metLocationDP_; }
  std::int64_t eggLocationDP() const { return eggLocationDP_; }
  std::int64_t metLocationPtHGSS() const { return metLocationPtHGSS_; }
  std::int64_t eggLocationPtHGSS() const { return eggLocationPtHGSS_; }
  const Pk4Date& metDate() const { return metDate_; }
  const Pk4Date& eggDate() const { return eggDate_; }
  std::uint32_t ribbonsGBA() const { return ribbonsGBA_; }
  std::uint32_t ribbonsDS1() const { return ribbonsDS1_; }
  std::uint64_t ribbonsDS2() const { return ribbonsDS2_; }

  // --- Derived ---
  // The gender the PID gives for a species ratio (genderCode is what the bytes say).
  Gender gender(std::int64_t genderRatio) const { return gender(personality_, genderRatio); }
  using Base::gender;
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
  static const std::vector<std::string>& gbaRibbonNames();
  static const std::vector<std::string>& ds1RibbonNames();
  static const std::vector<std::string>& ds2RibbonNames();

  // --- Editing, beyond the shared edits (each re-checksums, re-encrypts and decodes again) ---
  void setPokeball(std::int64_t ball);
  void setMetLocation(std::int64_t location);

  void setSpecies(std::int64_t species, std::int64_t genderRatio, const std::vector<std::int64_t>& abilities,
                  std::int64_t form);
  // Returns the ability number actually written.
  std::int64_t setAbility(std::int64_t ability, const std::vector<std::int64_t>& abilities,
                          std::int64_t genderRatio);
  void regeneratePID(std::int64_t nature, bool shiny, std::optional<Gender> forcedGender,
                     std::int64_t abilitySlot, std::int64_t genderRatio);
  void setNature(std::int64_t nature, std::int64_t genderRatio);
  void setShiny(bool shiny, std::int64_t genderRatio);
  // False, and no change, for ratios 0, 254 and 255 and for a genderless request.
  bool setGender(Gender gender, std::int64_t genderRatio);

  // The boxed form's bytes, encrypted, as a save stores them.
  Bytes exportPk4() const { return boxedBytes(); }

  friend bool operator==(const Pk4&, const Pk4&) = default;

private:
  static constexpr const char* tooShortMessage = "a Generation IV record holds at least 136 bytes";

  void decode();
  // Names keep one unit for the terminator: at most 10 characters in the 11-unit nickname field, 7 in the
  // 8-unit OT name field.
  static std::vector<std::uint16_t> storedName(std::string_view name, std::size_t fieldUnits);
  std::int64_t battleNature() const { return personality_ % 25; }

  std::int64_t hgssBall_ = 0;
  std::int64_t metLocationDP_ = 0;
  std::int64_t eggLocationDP_ = 0;
  std::int64_t metLocationPtHGSS_ = 0;
  std::int64_t eggLocationPtHGSS_ = 0;
  Pk4Date metDate_;
  Pk4Date eggDate_;
  std::uint32_t ribbonsGBA_ = 0;
  std::uint32_t ribbonsDS1_ = 0;
  std::uint64_t ribbonsDS2_ = 0;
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
