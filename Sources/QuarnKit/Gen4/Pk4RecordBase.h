#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "QuarnKit/Core/ByteIO.h"
#include "QuarnKit/Core/Precondition.h"
#include "QuarnKit/Core/StatCalculator.h"
#include "QuarnKit/Core/StatTypes.h"
#include "QuarnKit/Gen3/Gen3ItemIDs.h"
#include "QuarnKit/Gen4/Gen4Charset.h"
#include "QuarnKit/Gen4/Pk4Frame.h"

namespace quarn {

// What the Generation IV and V records (Pk4, Pk5) share: the bytes exactly as a save stores them, the fields
// both decode from the same places, the edits both make the same way and the conversions between boxed and
// party form. `Record` derives from it and provides, for this base only:
//   void decode();  calls decodeShared() and reads its own fields;
//   std::vector<std::uint16_t> storedName(std::string_view name, std::size_t fieldUnits) const;
//                   a name as the record stores it, terminator included;
//   std::int64_t battleNature() const;  the nature its battle stats are computed with;
//   static constexpr const char* tooShortMessage;  the precondition text for fewer than 136 bytes.
//   static constexpr int generation;  4 or 5.
// `PartySize` is the size of a party record (a boxed record and its tail).
template <typename Record, std::size_t PartySize> class Pk4RecordBase {
public:
  // --- Stored fields (read-only) ---
  std::uint32_t personality() const { return personality_; }
  // Header word at 0x04: nonzero means not intact (bits 0 and 1: the data is held decrypted; bit 2: the game
  // found the checksum wrong, a "Bad Egg").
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
  std::int64_t metLevel() const { return metLevel_; }
  std::int64_t otGender() const { return otGender_; }
  // Party values: present only for a party record of at least PartySize bytes.
  std::optional<std::int64_t> level() const { return level_; }
  std::optional<std::int64_t> currentHP() const { return currentHP_; }
  std::optional<std::int64_t> maxHP() const { return maxHP_; }
  // Attack, defense, speed, special attack, special defense.
  const std::optional<std::array<std::int64_t, 5>>& stats() const { return stats_; }
  // The letter in the party tail, decrypted (Pk4Frame::Letter::size bytes).
  std::optional<Bytes> letter() const;

  // --- Derived ---
  // Stored and computed checksum agree and the header word is 0.
  bool checksumValid() const { return storedChecksum_ == computedChecksum_ && sanity_ == 0; }
  // The game marked the record as failing its checksum.
  bool isBadEgg() const { return (sanity_ & 0x4) != 0; }
  std::uint16_t visibleTID() const { return static_cast<std::uint16_t>(otID_ & 0xFFFF); }
  std::uint16_t secretID() const { return static_cast<std::uint16_t>(otID_ >> 16); }
  bool isShiny() const { return Pk4Frame::isShiny(personality_, otID_); }
  // Whether the record holds one of the Mail items and its party tail the letter the game wrote for it: a
  // letter whose design is that Mail's (the designs number the Mail items in order). False for a boxed
  // record, whose Mail has no letter.
  bool holdsMailWithLetter() const;
  // Whether the record holds one of the Mail items and its party tail a written letter (a Mail design), the
  // letter the games move to the PC mailbox when the Mail is taken.
  bool holdsMailWithWrittenLetter() const;
  // The gender a PID gives for a species ratio.
  static Gender gender(std::uint32_t pid, std::int64_t ratio) { return Pk4Frame::gender(pid, ratio); }
  // Whether the first 136 bytes decode to species 0.
  static bool isEmpty(ByteSpan slice);
  static const Bytes& emptyBoxRecord() { return Pk4Frame::emptyBoxRecord(); }

  // --- Editing (each re-checksums, re-encrypts and decodes again) ---
  void setHeldItem(std::int64_t item)
  {
    commit([&](Pk4Frame::PlainBlocks& b) { Pk4Frame::writeHeldItem(b, item); });
  }
  void setOTID(std::uint32_t otID)
  {
    commit([&](Pk4Frame::PlainBlocks& b) {
      Pk4Frame::setU32(b, Pk4Block::growth, Pk4Frame::Growth::otID, otID);
    });
  }
  void setExperience(std::uint32_t experience)
  {
    commit([&](Pk4Frame::PlainBlocks& b) {
      Pk4Frame::setU32(b, Pk4Block::growth, Pk4Frame::Growth::experience, experience);
    });
  }
  void setFriendship(std::int64_t friendship)
  {
    commit([&](Pk4Frame::PlainBlocks& b) { Pk4Frame::writeFriendship(b, friendship); });
  }
  void setLanguage(std::int64_t language)
  {
    commit([&](Pk4Frame::PlainBlocks& b) { Pk4Frame::writeLanguage(b, language); });
  }
  void setEVs(const std::array<std::int64_t, 6>& evs)
  {
    commit([&](Pk4Frame::PlainBlocks& b) { Pk4Frame::writeEVs(b, evs); });
  }
  void setMove(std::size_t index, std::int64_t move)
  {
    commit([&](Pk4Frame::PlainBlocks& b) { Pk4Frame::writeMove(b, index, move); });
  }
  void setPP(std::size_t index, std::int64_t pp)
  {
    commit([&](Pk4Frame::PlainBlocks& b) { Pk4Frame::writePP(b, index, pp); });
  }
  // Clamped to 0…3.
  void setPPUps(std::size_t index, std::int64_t ppUps)
  {
    commit([&](Pk4Frame::PlainBlocks& b) { Pk4Frame::writePPUps(b, index, ppUps); });
  }
  void setIVs(const std::array<std::int64_t, 6>& ivs)
  {
    commit([&](Pk4Frame::PlainBlocks& b) { Pk4Frame::writeIVs(b, ivs); });
  }
  void setForm(std::int64_t form)
  {
    commit([&](Pk4Frame::PlainBlocks& b) { Pk4Frame::writeForm(b, form); });
  }
  // Stores at most 10 characters and a terminator. The nickname bit is set only when the stored name is not
  // empty and differs from `defaultName` (the species' name in the record's language) stored the same way.
  void setNickname(std::string_view name, std::string_view defaultName);
  // Stores the species' default name and clears the nickname bit.
  void clearNickname(std::string_view defaultName);
  void setOriginGame(std::int64_t game)
  {
    commit([&](Pk4Frame::PlainBlocks& b) { Pk4Frame::writeOriginGame(b, game); });
  }
  // Stores at most 7 characters and a terminator.
  void setOTName(std::string_view name);
  void setMetLevel(std::int64_t level)
  {
    commit([&](Pk4Frame::PlainBlocks& b) { Pk4Frame::writeMetLevel(b, level); });
  }
  void setOTGender(std::int64_t gender)
  {
    commit([&](Pk4Frame::PlainBlocks& b) { Pk4Frame::writeOTGender(b, gender); });
  }
  void setLevel(std::int64_t level, std::int64_t growthRate);

  // Party records of at least PartySize bytes only; nothing otherwise.
  void clearStatus()
  {
    commitTail([](Bytes& tail) { writeU32LE(tail, Pk4Frame::Tail::status, 0); });
  }
  void restoreHP()
  {
    commitTail([](Bytes& tail) {
      writeU16LE(tail, Pk4Frame::Tail::currentHP, readU16LE(tail, Pk4Frame::Tail::maxHP));
    });
  }
  void recomputeBattleStats(const BaseStats& base);
  // Stores a letter (Pk4Frame::Letter::size bytes, decrypted) in the party tail.
  void setLetter(ByteSpan letter);

  Record asBoxed() const;
  // A new party tail holds `emptyLetter` (Pk4Frame::emptyLetter for the save's game); without one, the
  // empty letter with language and version 0.
  Record asParty(const BaseStats& base, std::int64_t growthRate, ByteSpan emptyLetter = {}) const;

  friend bool operator==(const Pk4RecordBase&, const Pk4RecordBase&) = default;

protected:
  static constexpr std::size_t tailSize = PartySize - static_cast<std::size_t>(Pk4Layout::partyTailOffset);
  static constexpr std::size_t boxSize = static_cast<std::size_t>(Pk4Layout::boxSize);

  // Keeps the bytes; the record decodes them once it is constructed.
  Pk4RecordBase(ByteSpan record, bool isParty);

  // Reads the header, checksum, shared block fields and party values; returns the decrypted blocks for the
  // record's own fields.
  Pk4Frame::PlainBlocks decodeShared();
  // Applies `change` to the decrypted blocks, stores them and decodes again.
  template <typename Change> void commit(Change&& change);
  // Applies `change` to the decrypted party tail, stores it and decodes again; nothing for a boxed record.
  template <typename Change> void commitTail(Change&& change);
  // Gives the record a new PID (see Pk4Frame::changePID) and decodes again.
  template <typename Change> void commitPID(std::uint32_t pid, Change&& change);
  // Reads a file of 136 or PartySize bytes, encrypted or with its blocks (and tail) held decrypted; the
  // encrypted reading is tried first. Throws ImportError.
  template <typename ImportError> static Record fromFileData(ByteSpan data);
  // The record with these decrypted blocks and PID: boxed, or in party form from `base` and `growthRate`.
  static Record build(const Pk4Frame::PlainBlocks& blocks, std::uint32_t pid, const BaseStats& base,
                      std::int64_t growthRate, bool party);
  // The boxed form's bytes, encrypted, as a save stores them.
  Bytes boxedBytes() const
  {
    return Bytes(raw_.begin(), raw_.begin() + static_cast<std::ptrdiff_t>(boxSize));
  }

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
  std::int64_t metLevel_ = 0;
  std::int64_t otGender_ = 0;
  std::optional<std::int64_t> level_;
  std::optional<std::int64_t> currentHP_;
  std::optional<std::int64_t> maxHP_;
  std::optional<std::array<std::int64_t, 5>> stats_;

private:
  Record& self() { return static_cast<Record&>(*this); }
  const Record& self() const { return static_cast<const Record&>(*this); }
  bool holdsTail() const { return isParty_ && raw_.size() >= PartySize; }
};

// --- Construction and decoding ---

template <typename Record, std::size_t PartySize>
Pk4RecordBase<Record, PartySize>::Pk4RecordBase(ByteSpan record, bool isParty)
    : isParty_(isParty), raw_(record.begin(), record.end())
{
  QUARN_PRECONDITION(record.size() >= boxSize, Record::tooShortMessage);
}

template <typename Record, std::size_t PartySize>
Pk4Frame::PlainBlocks Pk4RecordBase<Record, PartySize>::decodeShared()
{
  using namespace Pk4Frame;
  personality_ = readU32LE(raw_, Pk4Layout::personalityOffset);
  sanity_ = readU16LE(raw_, Pk4Layout::sanityOffset);
  storedChecksum_ = readU16LE(raw_, Pk4Layout::checksumOffset);
  const PlainBlocks b = readBlocks(raw_);
  computedChecksum_ = checksum(b);

  species_ = u16(b, Pk4Block::growth, Growth::species);
  heldItem_ = u16(b, Pk4Block::growth, Growth::heldItem);
  otID_ = u32(b, Pk4Block::growth, Growth::otID);
  experience_ = u32(b, Pk4Block::growth, Growth::experience);
  friendship_ = u8(b, Pk4Block::growth, Growth::friendship);
  ability_ = u8(b, Pk4Block::growth, Growth::ability);
  originLanguage_ = u8(b, Pk4Block::growth, Growth::language);
  for (std::size_t i = 0; i < 6; ++i)
    evs_[i] = u8(b, Pk4Block::growth, Growth::evs + i);

  for (std::size_t i = 0; i < 4; ++i) {
    moves_[i] = u16(b, Pk4Block::attacks, Attacks::moves + 2 * i);
    movePP_[i] = u8(b, Pk4Block::attacks, Attacks::pp + i);
    movePPUps_[i] = u8(b, Pk4Block::attacks, Attacks::ppUps + i);
  }
  const std::uint32_t ivWord = u32(b, Pk4Block::attacks, Attacks::ivWord);
  ivs_ = Pk4Frame::ivs(ivWord);
  isEgg_ = (ivWord >> 30) & 1;
  hasNickname_ = (ivWord >> 31) & 1;
  const std::uint8_t genderForm = u8(b, Pk4Block::attacks, Attacks::genderForm);
  genderCode_ = (genderForm >> 1) & 3;
  form_ = genderForm >> 3;

  originGame_ = u8(b, Pk4Block::condition, Condition::originGame);

  pokeball_ = u8(b, Pk4Block::misc, Misc::pokeball);
  const std::uint8_t metLevelByte = u8(b, Pk4Block::misc, Misc::metLevel);
  metLevel_ = metLevelByte & 0x7F;
  otGender_ = metLevelByte >> 7;

  level_.reset();
  currentHP_.reset();
  maxHP_.reset();
  stats_.reset();
  if (holdsTail()) {
    const Bytes tail = readTail(raw_, tailSize);
    level_ = readU8(tail, Tail::level);
    currentHP_ = readU16LE(tail, Tail::currentHP);
    maxHP_ = readU16LE(tail, Tail::maxHP);
    std::array<std::int64_t, 5> five{};
    for (std::size_t i = 0; i < 5; ++i)
      five[i] = readU16LE(tail, Tail::stats + 2 * i);
    stats_ = five;
  }
  return b;
}

template <typename Record, std::size_t PartySize>
template <typename Change>
void Pk4RecordBase<Record, PartySize>::commit(Change&& change)
{
  Pk4Frame::PlainBlocks blocks = Pk4Frame::readBlocks(raw_);
  change(blocks);
  Pk4Frame::storeBlocks(raw_, blocks, personality_);
  self().decode();
}

template <typename Record, std::size_t PartySize>
template <typename Change>
void Pk4RecordBase<Record, PartySize>::commitTail(Change&& change)
{
  if (!holdsTail())
    return;
  Bytes tail = Pk4Frame::readTail(raw_, tailSize);
  change(tail);
  Pk4Frame::storeTail(raw_, tail);
  self().decode();
}

template <typename Record, std::size_t PartySize>
template <typename Change>
void Pk4RecordBase<Record, PartySize>::commitPID(std::uint32_t pid, Change&& change)
{
  Pk4Frame::changePID(raw_, pid, tailSize, std::forward<Change>(change));
  self().decode();
}

template <typename Record, std::size_t PartySize>
template <typename ImportError>
Record Pk4RecordBase<Record, PartySize>::fromFileData(ByteSpan data)
{
  const std::size_t count = data.size();
  if (count != boxSize && count != PartySize)
    throw ImportError::invalidLength(static_cast<std::int64_t>(count));
  const bool party = count == PartySize;
  // The encrypted reading first, so an encrypted file is never taken for plain data.
  Record stored(data, party);
  if (stored.checksumValid())
    return stored;
  if (auto encrypted = Pk4Frame::encryptPlaintext(data, tailSize)) {
    Record plain(*encrypted, party);
    if (plain.checksumValid())
      return plain;
  }
  throw ImportError::checksumMismatch();
}

template <typename Record, std::size_t PartySize>
Record Pk4RecordBase<Record, PartySize>::build(const Pk4Frame::PlainBlocks& blocks, std::uint32_t pid,
                                               const BaseStats& base, std::int64_t growthRate, bool party)
{
  Bytes record(boxSize, 0);
  Pk4Frame::storeBlocks(record, blocks, pid);
  Record boxed(record, false);
  return party ? boxed.asParty(base, growthRate) : boxed;
}

template <typename Record, std::size_t PartySize>
bool Pk4RecordBase<Record, PartySize>::isEmpty(ByteSpan slice)
{
  QUARN_PRECONDITION(slice.size() >= boxSize, Record::tooShortMessage);
  return Pk4Frame::plainU16(slice, Pk4Block::growth, Pk4Frame::Growth::species) == 0;
}

// --- Field setters ---

template <typename Record, std::size_t PartySize>
void Pk4RecordBase<Record, PartySize>::setNickname(std::string_view name, std::string_view defaultName)
{
  const auto stored = self().storedName(name, Pk4Frame::nicknameUnits);
  // Both generations end a name with 0xFFFF.
  const bool nicknamed = stored.front() != Gen4Charset::terminator &&
                         stored != self().storedName(defaultName, Pk4Frame::nicknameUnits);
  commit([&](Pk4Frame::PlainBlocks& b) {
    Pk4Frame::setUnits(b, Pk4Block::condition, Pk4Frame::Condition::nickname, stored);
    Pk4Frame::writeNicknameFlag(b, nicknamed);
  });
}

template <typename Record, std::size_t PartySize>
void Pk4RecordBase<Record, PartySize>::clearNickname(std::string_view defaultName)
{
  const auto stored = self().storedName(defaultName, Pk4Frame::nicknameUnits);
  commit([&](Pk4Frame::PlainBlocks& b) {
    Pk4Frame::setUnits(b, Pk4Block::condition, Pk4Frame::Condition::nickname, stored);
    Pk4Frame::writeNicknameFlag(b, false);
  });
}

template <typename Record, std::size_t PartySize>
void Pk4RecordBase<Record, PartySize>::setOTName(std::string_view name)
{
  const auto stored = self().storedName(name, Pk4Frame::otNameUnits);
  commit([&](Pk4Frame::PlainBlocks& b) {
    Pk4Frame::setUnits(b, Pk4Block::misc, Pk4Frame::Misc::otName, stored);
  });
}

// --- Level and party values ---

template <typename Record, std::size_t PartySize>
void Pk4RecordBase<Record, PartySize>::setLevel(std::int64_t level, std::int64_t growthRate)
{
  const std::int64_t clamped = Pk4Frame::clamp(level, 1, 100);
  const std::uint32_t experience = StatCalculator::experience(clamped, growthRate);
  commit([&](Pk4Frame::PlainBlocks& b) {
    Pk4Frame::setU32(b, Pk4Block::growth, Pk4Frame::Growth::experience, experience);
  });
  commitTail([&](Bytes& tail) { writeU8(tail, Pk4Frame::Tail::level, static_cast<std::uint8_t>(clamped)); });
}

template <typename Record, std::size_t PartySize>
void Pk4RecordBase<Record, PartySize>::recomputeBattleStats(const BaseStats& base)
{
  if (!isParty_ || !level_)
    return;
  const BaseStats stats = Pk4Frame::battleStats(species_, base, ivs_, evs_, *level_, self().battleNature());
  commitTail([&](Bytes& tail) { Pk4Frame::writeBattleStats(tail, stats); });
}

template <typename Record, std::size_t PartySize>
std::optional<Bytes> Pk4RecordBase<Record, PartySize>::letter() const
{
  if (!holdsTail())
    return std::nullopt;
  const Bytes tail = Pk4Frame::readTail(raw_, tailSize);
  const auto start = tail.begin() + static_cast<std::ptrdiff_t>(Pk4Frame::Tail::mail);
  return Bytes(start, start + static_cast<std::ptrdiff_t>(Pk4Frame::Letter::size));
}

template <typename Record, std::size_t PartySize>
bool Pk4RecordBase<Record, PartySize>::holdsMailWithLetter() const
{
  if (!Gen4ItemIDs::isMail(heldItem_))
    return false;
  const auto held = letter();
  return held && (*held)[Pk4Frame::Letter::design] == heldItem_ - Gen4ItemIDs::firstMail;
}

template <typename Record, std::size_t PartySize>
bool Pk4RecordBase<Record, PartySize>::holdsMailWithWrittenLetter() const
{
  if (!Gen4ItemIDs::isMail(heldItem_))
    return false;
  const auto held = letter();
  return held && Pk4Frame::isWrittenLetter(*held);
}

template <typename Record, std::size_t PartySize>
void Pk4RecordBase<Record, PartySize>::setLetter(ByteSpan letter)
{
  QUARN_PRECONDITION(letter.size() == Pk4Frame::Letter::size, "a letter holds 56 bytes");
  commitTail([&](Bytes& tail) {
    std::copy(letter.begin(), letter.end(), tail.begin() + static_cast<std::ptrdiff_t>(Pk4Frame::Tail::mail));
  });
}

// --- Conversions ---

template <typename Record, std::size_t PartySize> Record Pk4RecordBase<Record, PartySize>::asBoxed() const
{
  if (!isParty_)
    return self();
  return Record(ByteSpan(raw_).first(boxSize), false);
}

template <typename Record, std::size_t PartySize>
Record Pk4RecordBase<Record, PartySize>::asParty(const BaseStats& base, std::int64_t growthRate,
                                                 ByteSpan emptyLetter) const
{
  if (isParty_)
    return self();
  const std::int64_t level =
      Pk4Frame::clamp(StatCalculator::level(static_cast<std::uint32_t>(experience_), growthRate), 0, 255);
  Bytes bytes = boxedBytes();
  bytes.resize(PartySize, 0);
  const Bytes letter = emptyLetter.size() == Pk4Frame::Letter::size
                           ? Bytes(emptyLetter.begin(), emptyLetter.end())
                           : Pk4Frame::emptyLetter(Record::generation, 0, 0);
  Pk4Frame::storeTail(bytes, Pk4Frame::newPartyTail(tailSize, level, letter));
  Record party(bytes, true);
  party.recomputeBattleStats(base);
  return party;
}

} // namespace quarn
