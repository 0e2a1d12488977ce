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
#include "QuarnKit/Gen3/DecodedPk3.h"
#include "QuarnKit/Gen3/Gen3Name.h"
#include "QuarnKit/Gen3/Pk3Layout.h"
#include "QuarnKit/Gen3/Pk3Ribbon.h"

namespace quarn {

// A Generation III Pokémon record exactly as the cartridge stores it: 80 bytes in a PC box, 100 in the
// party. The 48 data bytes are always kept encrypted; every reader decrypts, every data setter decrypts,
// changes, re-encrypts and refreshes the checksum. Bytes no operation names pass through unchanged.
class Pk3 {
public:
  static constexpr std::size_t boxedSize = Pk3Layout::boxedSize;
  static constexpr std::size_t partySize = Pk3Layout::partySize;
  static constexpr std::uint8_t japaneseLanguage = 1;
  static constexpr std::uint8_t englishLanguage = 2;
  static constexpr std::uint32_t modernFatefulEncounterMask = 0x80000000u;
  static constexpr std::uint16_t unownSpecies = 201;
  static constexpr std::uint16_t shedinjaSpecies = 303;

  struct Template;

  // Why a trade evolution was refused: the record is not a party record, or it is an Egg.
  class EvolveError : public Error {
  public:
    enum class Kind { boxedRecord, egg };

    static EvolveError boxedRecord();
    static EvolveError egg();

    Kind kind() const { return kind_; }
    bool operator==(const EvolveError& other) const { return kind_ == other.kind_; }

  private:
    EvolveError(Kind kind, const char* message);
    Kind kind_;
  };

  // Why a .pk3 file was refused.
  class Pk3ImportError : public Error {
  public:
    enum class Kind { invalidLength, checksumMismatch };

    static Pk3ImportError invalidLength(std::int64_t byteCount);
    static Pk3ImportError checksumMismatch();

    Kind kind() const { return kind_; }
    // The file's size (invalidLength); 0 otherwise.
    std::int64_t byteCount() const { return byteCount_; }
    bool operator==(const Pk3ImportError& other) const
    {
      return kind_ == other.kind_ && byteCount_ == other.byteCount_;
    }

  private:
    Pk3ImportError(Kind kind, std::int64_t byteCount, const std::string& message);
    Kind kind_;
    std::int64_t byteCount_ = 0;
  };

  // --- Construction ---------------------------------------------------------------------------------------

  // Wraps stored (encrypted) bytes; nothing unless there are exactly 80 or 100. Nothing else is checked.
  static std::optional<Pk3> fromRaw(ByteSpan raw);
  // The record of a .pk3 file: exactly 80 bytes whose stored checksum matches the decrypted data, taken as
  // read. Throws Pk3ImportError.
  static Pk3 fromPk3Data(ByteSpan data);
  // A new record from a template, 100 bytes when `party` is true, else 80. Never fails.
  static Pk3 create(const Template& t, const BaseStats& baseStats, std::int64_t growthRate, bool party);

  // --- Raw bytes and header ------------------------------------------------------------------------------

  const Bytes& raw() const { return raw_; }
  Bytes serialized() const { return raw_; }
  bool isParty() const { return raw_.size() == partySize; }

  std::uint32_t pid() const;
  std::uint32_t otID() const;
  std::uint16_t tid() const;
  std::uint16_t sid() const;
  std::uint8_t languageRaw() const;
  std::uint8_t markings() const;
  std::uint16_t storedChecksum() const;
  Bytes nicknameBytes() const;
  Bytes otNameBytes() const;
  // Decoded in the record's language: the Japanese table for language 1 (the trainer's name of an Egg
  // excepted: the games store the player's own name there), the Western table otherwise.
  std::string nickname() const;
  std::string otName() const;

  // Party extension; 0 for an 80-byte record.
  std::int64_t level() const;
  // The index into the save's mail table of the letter a party member holds; 0xFF (none) for an 80-byte
  // record.
  std::uint8_t mailIndex() const;
  std::int64_t currentHP() const;
  std::int64_t maxHP() const;

  // The 48 data bytes decrypted, in stored substructure order.
  Bytes decryptedBlock() const;
  bool isChecksumValid() const;

  // --- Decoding ------------------------------------------------------------------------------------------

  DecodedPk3 decoded() const;
  bool isShiny() const;
  // Male, female or genderless from the PID's low byte and the species' gender ratio.
  static Gender gender(std::uint32_t pid, std::int64_t ratio);
  // The Unown letter 0–27 (26 "!", 27 "?").
  static std::int64_t unownForm(std::uint32_t pid);
  // Whether the stored nickname differs from the default name encoded at 10 bytes.
  bool isNicknamed(std::string_view defaultName) const;
  std::array<std::int64_t, 4> ppUps() const;
  // base + base·20·ppUps/100, ppUps clamped to 0…3.
  static std::int64_t maxPP(std::int64_t base, std::int64_t ppUps);
  // The four 2-bit counts of a PP-up byte, slot 0 in the lowest bits.
  static std::array<std::int64_t, 4> ppUps(std::uint8_t bonusByte);
  // Packs up to four PP-up counts (each clamped to 0…3), slot i in bits 2i and 2i+1.
  static std::uint8_t ppBonusByte(const std::vector<std::int64_t>& ppUps);

  // --- Ribbons -------------------------------------------------------------------------------------------

  // The 17 named ribbons of a ribbon word, always all 17, in display order.
  static std::vector<Pk3Ribbon> decodeRibbonWord(std::uint32_t word);
  std::vector<Pk3Ribbon> namedRibbons() const;
  std::int64_t ribbonCount() const;
  // How many ribbons a ribbon word holds (those decodeRibbonWord reports with a value above 0).
  static std::int64_t ribbonCount(std::uint32_t word);

  // --- Data setters (re-encrypt with the unchanged key and refresh the checksum) --------------------------

  // Also keeps the "has species" bit of byte 0x13 in step. Ability, gender and PID are not touched.
  void setSpecies(std::uint16_t species);
  void setHeldItem(std::uint16_t item);
  void setExperience(std::uint32_t experience);
  void setFriendship(std::uint8_t friendship);
  // Slot 0–3 is a precondition.
  void setMove(std::int64_t slot, std::uint16_t move);
  void setPP(std::int64_t slot, std::uint8_t pp);
  // The count is clamped to 0…3; the other slots' bits stay.
  void setPPUps(std::int64_t slot, std::int64_t count);
  void setEVs(const EVSpread& evs);
  // The low five bits of each value; the egg and ability bits stay.
  void setIVs(const IVSpread& ivs);
  void setMetLevel(std::int64_t level);
  void setOriginGame(std::int64_t game);
  void setBall(std::int64_t ball);
  void setOTGender(std::int64_t gender);
  void setMetLocation(std::int64_t location);
  void setModernFatefulEncounter(bool on);

  // --- Header and party writers (no re-encryption) -------------------------------------------------------

  void setNickname(std::string_view name);
  void clearNickname(std::string_view defaultName);
  void setLanguage(std::uint8_t language);
  // Party records: status cleared. 80-byte records are left unchanged.
  void clearStatus();
  // Party records: the mail byte. 80-byte records are left unchanged.
  void setMailIndex(std::uint8_t index);
  // Level clamped to 1…100; experience from the curve; a party record also gets the level byte.
  void setLevel(std::int64_t level, std::int64_t growthRate);

  // --- Personality value ---------------------------------------------------------------------------------

  // Searches a new PID for the request and rebuilds the record around it. A request no PID can meet drops
  // the forced gender first, then the shiny request, then both; nature, ability bit and Unown letter are
  // always kept (they can always be met together).
  void regeneratePID(std::int64_t nature, bool shiny, std::optional<Gender> forcedGender,
                     std::int64_t abilitySlot, std::int64_t genderRatio);
  void setNature(std::int64_t nature, std::int64_t genderRatio);
  void setShiny(bool shiny, std::int64_t genderRatio);
  void setAbilitySlot(std::int64_t slot, std::int64_t genderRatio);
  void setGender(Gender gender, std::int64_t genderRatio);

  // --- Party form, evolution and files -------------------------------------------------------------------

  // Party records: HP (full) and the five stats from the base stats, the stored IVs, EVs, level and nature.
  void recomputeBattleStats(const BaseStats& base);
  // A party record's first 80 bytes; an 80-byte record unchanged.
  Pk3 asBoxed() const;
  // A boxed record with the party extension added (level from experience, no mail, stats computed); a
  // party record unchanged.
  Pk3 asParty(const BaseStats& baseStats, std::int64_t growthRate) const;
  // Party records that are not Eggs only (throws EvolveError otherwise, unchanged). An English record that
  // is not nicknamed takes the new default name.
  void evolveAsIfTraded(std::int64_t toSpecies, const BaseStats& baseStats,
                        std::string_view currentDefaultName, std::string_view newDefaultName,
                        bool consumesHeldItem);
  // The boxed record, always 80 bytes.
  Bytes exportPk3() const;

  friend bool operator==(const Pk3&, const Pk3&) = default;

private:
  // What a personality search must meet.
  struct PIDRequest {
    std::int64_t nature = 0;
    std::int64_t abilitySlot = 0;
    bool shiny = false;
    std::optional<Gender> forcedGender;
    std::int64_t genderRatio = 0;
    std::uint16_t tid = 0;
    std::uint16_t sid = 0;
    // Unown only: the letter to keep (0–27); the ability bit is then not constrained.
    std::optional<std::int64_t> unownLetter;
  };

  explicit Pk3(Bytes raw);

  // The PID for a request; always ends, relaxing a request no PID can meet (see regeneratePID).
  static std::uint32_t searchPID(const PIDRequest& request);
  // Re-lays the data out for a new PID, sets the ability bit to the PID's bit 0, re-encrypts.
  void rebuild(std::uint32_t newPID);

  // Offset in the plain data of a substructure under the current PID.
  std::size_t substructureOffset(Substructure s) const;
  // Decrypt, let `change` edit the plain data laid out in the current order, re-encrypt, store the checksum.
  void editData(const std::function<void(MutableByteSpan plain)>& change);
  // Store plain data under the current key and its checksum.
  void storeData(ByteSpan plain);
  void syncFlags();
  // Party extension: current and maximum HP, then the five stats, each clamped to 0…65,535.
  void writeBattleStats(const BaseStats& stats);

  Bytes raw_;
};

// Every choice of a new record.
struct Pk3::Template {
  std::uint16_t species = 0;
  std::int64_t level = 1;
  std::int64_t nature = 0;
  IVSpread ivs;
  EVSpread evs;
  std::vector<std::uint16_t> moves;
  std::vector<std::uint8_t> pp;
  std::vector<std::int64_t> ppUps;
  std::int64_t abilitySlot = 0;
  std::uint8_t friendship = 0;
  std::uint16_t heldItem = 0;
  Gen3Name nickname;
  std::string otName;
  std::uint16_t tid = 0;
  std::uint16_t sid = 0;
  bool shiny = false;
  std::optional<Gender> forcedGender;
  std::int64_t genderRatio = 0;
  std::int64_t ball = 0;
  std::int64_t metLevel = 0;
  std::int64_t metLocation = 0;
  std::int64_t originGame = 0;
  std::int64_t otGender = 0;
  std::uint8_t language = Pk3::englishLanguage;
  bool modernFatefulEncounter = false;
  std::optional<std::int64_t> unownForm;

  // Without a `modernFatefulEncounter` argument the flag is set exactly for internal species 151 and 410.
  Template(std::uint16_t species, std::int64_t level, std::int64_t nature, IVSpread ivs, EVSpread evs,
           std::vector<std::uint16_t> moves, std::vector<std::uint8_t> pp, std::vector<std::int64_t> ppUps,
           std::int64_t abilitySlot, std::uint8_t friendship, std::uint16_t heldItem, Gen3Name nickname,
           std::string otName, std::uint16_t tid, std::uint16_t sid, bool shiny,
           std::optional<Gender> forcedGender, std::int64_t genderRatio, std::int64_t ball,
           std::int64_t metLevel, std::int64_t metLocation, std::int64_t originGame, std::int64_t otGender,
           std::uint8_t language, std::optional<bool> modernFatefulEncounter = std::nullopt,
           std::optional<std::int64_t> unownForm = std::nullopt);

  friend bool operator==(const Template&, const Template&) = default;
};

} // namespace quarn

template <> struct std::hash<quarn::Pk3::EvolveError> {
  std::size_t operator()(const quarn::Pk3::EvolveError& e) const noexcept
  {
    return std::hash<int>{}(static_cast<int>(e.kind()));
  }
};
