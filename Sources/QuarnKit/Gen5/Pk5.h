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
#include "QuarnKit/Gen5/Pk5Layout.h"

namespace quarn {

// A Generation V Pokémon record: the bytes exactly as a save stores them (encrypted; 136 bytes boxed, 220 in
// the party) and every field the system reads, decoded from them. Nature and gender are stored bytes, so only
// shininess and the regular ability slot (PID bit 16) depend on the personality value. Every edit changes
// the bytes and decodes them again; bytes no operation names pass through unchanged. The fields and edits it
// shares with Pk4 are in Pk4RecordBase; its names store at most 10 (nickname) or 7 (OT name) UTF-16 units and
// a terminator, never half a surrogate pair.
class Pk5 : public Pk4RecordBase<Pk5, static_cast<std::size_t>(Pk5Layout::partySize)> {
  using Base = Pk4RecordBase<Pk5, static_cast<std::size_t>(Pk5Layout::partySize)>;
  friend Base;

public:
  using Template = Pk4Template;
  static constexpr int generation = 5;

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
  static std::uint32_t generatePID(bool shiny, std::uint16_t tid, std::uint16_t sid,
                                   std::int64_t abilitySlot);

  // --- Stored fields (read-only), beyond the shared ones ---
  std::uint32_t ribbonBits() const { return ribbonBits_; }
  std::uint32_t ribbonBitsAttacks() const { return ribbonBitsAttacks_; }
  std::uint32_t ribbonBitsCondition() const { return ribbonBitsCondition_; }
  // The stored nature byte; above 24 reads as 24.
  std::int64_t nature() const { return nature_; }
  bool hiddenAbility() const { return hiddenAbility_; }
  std::int64_t metLocationID() const { return metLocationID_; }
  std::int64_t eggLocationID() const { return eggLocationID_; }

  // --- Derived ---
  // From the stored gender bits alone; the ratio is not consulted.
  Gender gender(std::int64_t genderRatio) const;
  using Base::gender;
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

  // --- Editing, beyond the shared edits (each re-checksums, re-encrypts and decodes again) ---
  // Clamped to 0…24; the PID is not touched.
  void setNature(std::int64_t nature);
  void setMetLocation(std::int64_t location);
  void setPokeball(std::int64_t ball);

  void setSpecies(std::int64_t species, std::int64_t genderRatio, const std::vector<std::int64_t>& abilities,
                  std::optional<std::int64_t> hiddenAbilityID, std::int64_t form);
  // Returns the ability number actually written (the current one when `ability` is none of the species').
  std::int64_t setAbility(std::int64_t ability, const std::vector<std::int64_t>& abilities, bool hidden,
                          std::optional<std::int64_t> hiddenAbilityID);
  void regeneratePID(bool shiny, std::int64_t abilitySlot);
  void setShiny(bool shiny);
  // False, and no change, for ratios 0, 254 and 255 and for a genderless request.
  bool setGender(Gender gender, std::int64_t genderRatio);

  // The boxed form's bytes, encrypted, as a save stores them.
  Bytes exportPk5() const { return boxedBytes(); }

  friend bool operator==(const Pk5&, const Pk5&) = default;

private:
  static constexpr const char* tooShortMessage = "a Generation V record holds at least 136 bytes";

  void decode();
  // A name cut to `fieldUnits` - 1 UTF-16 units, encoded for the record's language in `fieldUnits` units.
  std::vector<std::uint16_t> storedName(std::string_view name, std::size_t fieldUnits) const;
  std::int64_t battleNature() const { return nature_; }

  std::uint32_t ribbonBits_ = 0;
  std::uint32_t ribbonBitsAttacks_ = 0;
  std::uint32_t ribbonBitsCondition_ = 0;
  std::int64_t nature_ = 0;
  bool hiddenAbility_ = false;
  std::int64_t metLocationID_ = 0;
  std::int64_t eggLocationID_ = 0;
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
