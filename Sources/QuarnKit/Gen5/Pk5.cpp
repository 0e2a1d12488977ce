#include "QuarnKit/Gen5/Pk5.h"

#include <algorithm>
#include <bit>

#include "QuarnKit/Gen5/Gen5Charset.h"
#include "QuarnKit/Gen5/Pk5Layout.h"
#include "QuarnKit/PersonalitySearch.h"
#include "QuarnKit/Precondition.h"
#include "QuarnKit/StatCalculator.h"
#include "QuarnKit/TextUnicode.h"

namespace quarn {

using namespace Pk4Frame;

namespace {

constexpr std::size_t tailSize = Pk5Layout::partySize - Pk5Layout::partyTailOffset; // 84

// Generation V fields beyond the shared ones.
constexpr std::size_t natureOffset = 0x19; // attacks, u8
constexpr std::size_t hiddenOffset = 0x1A; // attacks, bit 0: hidden ability

// The first characters of a name that fit `maxUnits` UTF-16 units, cut between scalars so that a
// surrogate pair is never split.
std::string fittingName(std::string_view name, std::size_t maxUnits)
{
  const std::string prefix = TextUnicode::nfc(TextUnicode::prefixCharacters(name, maxUnits));
  std::string out;
  std::size_t used = 0;
  for (char32_t scalar : TextUnicode::scalars(prefix)) {
    const std::size_t width = scalar > 0xFFFF ? 2 : 1;
    if (used + width > maxUnits)
      break;
    used += width;
    out += TextUnicode::utf8(scalar);
  }
  return out;
}

std::vector<std::uint16_t> storedName(std::string_view name, std::size_t fieldUnits, std::int64_t language)
{
  return Gen5Charset::encode(fittingName(name, fieldUnits - 1), static_cast<std::int64_t>(fieldUnits), language);
}

void writeHidden(PlainBlocks& b, bool hidden)
{
  const std::uint8_t old = u8(b, Pk4Block::attacks, hiddenOffset);
  setU8(b, Pk4Block::attacks, hiddenOffset, static_cast<std::uint8_t>((old & 0xFE) | (hidden ? 1 : 0)));
}

} // namespace

Pk5::Pk5ImportError::Pk5ImportError(Kind kind, std::int64_t count, const std::string& message)
    : Error(message), kind(kind), count(count)
{
}

Pk5::Pk5ImportError Pk5::Pk5ImportError::invalidLength(std::int64_t count)
{
  return {Kind::invalidLength, count, "a .pk5 file holds 136 or 220 bytes, not " + std::to_string(count)};
}

Pk5::Pk5ImportError Pk5::Pk5ImportError::checksumMismatch()
{
  return {Kind::checksumMismatch, 0, "the .pk5 record's checksum does not match"};
}

Pk5::Pk5(ByteSpan record, bool isParty) : isParty_(isParty), raw_(record.begin(), record.end())
{
  QUARN_PRECONDITION(record.size() >= static_cast<std::size_t>(Pk5Layout::boxSize),
                     "a Generation V record holds at least 136 bytes");
  decode();
}

void Pk5::decode()
{
  personality_ = readU32LE(raw_, Pk5Layout::personalityOffset);
  sanity_ = readU16LE(raw_, Pk5Layout::sanityOffset);
  storedChecksum_ = readU16LE(raw_, Pk5Layout::checksumOffset);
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
  ribbonBits_ = u32(b, Pk4Block::growth, Growth::ribbons);

  for (std::size_t i = 0; i < 4; ++i) {
    moves_[i] = u16(b, Pk4Block::attacks, Attacks::moves + 2 * i);
    movePP_[i] = u8(b, Pk4Block::attacks, Attacks::pp + i);
    movePPUps_[i] = u8(b, Pk4Block::attacks, Attacks::ppUps + i);
  }
  const std::uint32_t ivWord = u32(b, Pk4Block::attacks, Attacks::ivWord);
  ivs_ = Pk4Frame::ivs(ivWord);
  isEgg_ = (ivWord >> 30) & 1;
  hasNickname_ = (ivWord >> 31) & 1;
  ribbonBitsAttacks_ = u32(b, Pk4Block::attacks, Attacks::ribbons);
  const std::uint8_t genderForm = u8(b, Pk4Block::attacks, Attacks::genderForm);
  genderCode_ = (genderForm >> 1) & 3;
  form_ = genderForm >> 3;
  nature_ = std::min<std::int64_t>(u8(b, Pk4Block::attacks, natureOffset), 24);
  hiddenAbility_ = u8(b, Pk4Block::attacks, hiddenOffset) & 1;

  nickname_ = Gen5Charset::decode(units(b, Pk4Block::condition, Condition::nickname, nicknameUnits));
  originGame_ = u8(b, Pk4Block::condition, Condition::originGame);
  ribbonBitsCondition_ = u32(b, Pk4Block::condition, Condition::ribbons);

  otName_ = Gen5Charset::decode(units(b, Pk4Block::misc, Misc::otName, otNameUnits));
  eggLocationID_ = u16(b, Pk4Block::misc, Misc::eggLocation);
  metLocationID_ = u16(b, Pk4Block::misc, Misc::metLocation);
  pokeball_ = u8(b, Pk4Block::misc, Misc::pokeball);
  const std::uint8_t metLevelByte = u8(b, Pk4Block::misc, Misc::metLevel);
  metLevel_ = metLevelByte & 0x7F;
  otGender_ = metLevelByte >> 7;

  level_.reset();
  currentHP_.reset();
  maxHP_.reset();
  stats_.reset();
  if (isParty_ && raw_.size() >= static_cast<std::size_t>(Pk5Layout::partySize)) {
    const Bytes tail = readTail(raw_, tailSize);
    level_ = readU8(tail, Tail::level);
    currentHP_ = readU16LE(tail, Tail::currentHP);
    maxHP_ = readU16LE(tail, Tail::maxHP);
    std::array<std::int64_t, 5> five{};
    for (std::size_t i = 0; i < 5; ++i)
      five[i] = readU16LE(tail, Tail::stats + 2 * i);
    stats_ = five;
  }
}

template <typename Change> void Pk5::commit(Change&& change)
{
  PlainBlocks blocks = readBlocks(raw_);
  change(blocks);
  storeBlocks(raw_, blocks, personality_);
  decode();
}

template <typename Change> void Pk5::commitTail(Change&& change)
{
  if (!isParty_ || raw_.size() < static_cast<std::size_t>(Pk5Layout::partySize))
    return;
  Bytes tail = readTail(raw_, tailSize);
  change(tail);
  storeTail(raw_, tail);
  decode();
}

Pk5 Pk5::fromPk5Data(ByteSpan data)
{
  const std::size_t count = data.size();
  if (count != static_cast<std::size_t>(Pk5Layout::boxSize) &&
      count != static_cast<std::size_t>(Pk5Layout::partySize))
    throw Pk5ImportError::invalidLength(static_cast<std::int64_t>(count));
  const bool party = count == static_cast<std::size_t>(Pk5Layout::partySize);
  // The encrypted reading first, so an encrypted file is never taken for plain data.
  Pk5 stored(data, party);
  if (stored.checksumValid())
    return stored;
  if (auto encrypted = encryptPlaintext(data, tailSize)) {
    Pk5 plain(*encrypted, party);
    if (plain.checksumValid())
      return plain;
  }
  throw Pk5ImportError::checksumMismatch();
}

// --- Derived ---

Gender Pk5::gender(std::int64_t) const
{
  if (genderCode_ == 0)
    return Gender::male;
  if (genderCode_ == 1)
    return Gender::female;
  return Gender::genderless;
}

std::int64_t Pk5::ribbonCount() const
{
  return std::popcount(ribbonBits_ & 0x0FFFFFFFu) + std::popcount(ribbonBitsAttacks_) +
         std::popcount(ribbonBitsCondition_ & 0x000FFFFFu);
}

bool Pk5::formAltersBaseStats() const
{
  // Deoxys, Wormadam, Rotom, Giratina, Shaymin, Darmanitan, Tornadus, Thundurus, Landorus, Kyurem, Meloetta.
  static constexpr std::array<std::int64_t, 11> speciesWithStatForms = {386, 413, 479, 487, 492, 555,
                                                                        641, 642, 645, 646, 648};
  return form_ != 0 && std::find(speciesWithStatForms.begin(), speciesWithStatForms.end(), species_) !=
                           speciesWithStatForms.end();
}

bool Pk5::isEmpty(ByteSpan slice)
{
  QUARN_PRECONDITION(slice.size() >= static_cast<std::size_t>(Pk5Layout::boxSize),
                     "a Generation V record holds at least 136 bytes");
  const PlainBlocks b = readBlocks(slice.first(static_cast<std::size_t>(Pk5Layout::boxSize)));
  return u16(b, Pk4Block::growth, Growth::species) == 0;
}

// --- Field setters ---

void Pk5::setHeldItem(std::int64_t item)
{
  commit([&](PlainBlocks& b) { writeHeldItem(b, item); });
}

void Pk5::setOTID(std::uint32_t otID)
{
  commit([&](PlainBlocks& b) { setU32(b, Pk4Block::growth, Growth::otID, otID); });
}

void Pk5::setExperience(std::uint32_t experience)
{
  commit([&](PlainBlocks& b) { setU32(b, Pk4Block::growth, Growth::experience, experience); });
}

void Pk5::setFriendship(std::int64_t friendship)
{
  commit([&](PlainBlocks& b) { writeFriendship(b, friendship); });
}

void Pk5::setLanguage(std::int64_t language)
{
  commit([&](PlainBlocks& b) { writeLanguage(b, language); });
}

void Pk5::setEVs(const std::array<std::int64_t, 6>& evs)
{
  commit([&](PlainBlocks& b) { writeEVs(b, evs); });
}

void Pk5::setMove(std::size_t index, std::int64_t move)
{
  commit([&](PlainBlocks& b) { writeMove(b, index, move); });
}

void Pk5::setPP(std::size_t index, std::int64_t pp)
{
  commit([&](PlainBlocks& b) { writePP(b, index, pp); });
}

void Pk5::setPPUps(std::size_t index, std::int64_t ppUps)
{
  commit([&](PlainBlocks& b) { writePPUps(b, index, ppUps); });
}

void Pk5::setIVs(const std::array<std::int64_t, 6>& ivs)
{
  commit([&](PlainBlocks& b) { writeIVs(b, ivs); });
}

void Pk5::setForm(std::int64_t form)
{
  commit([&](PlainBlocks& b) { writeForm(b, form); });
}

void Pk5::setNature(std::int64_t nature)
{
  commit([&](PlainBlocks& b) {
    setU8(b, Pk4Block::attacks, natureOffset, static_cast<std::uint8_t>(clamp(nature, 0, 24)));
  });
}

void Pk5::setNickname(std::string_view name, std::string_view defaultName)
{
  const auto stored = storedName(name, nicknameUnits, originLanguage_);
  const bool nicknamed = stored.front() != Gen5Charset::terminator &&
                         stored != storedName(defaultName, nicknameUnits, originLanguage_);
  commit([&](PlainBlocks& b) {
    setUnits(b, Pk4Block::condition, Condition::nickname, stored);
    writeNicknameFlag(b, nicknamed);
  });
}

void Pk5::clearNickname(std::string_view defaultName)
{
  const auto stored = storedName(defaultName, nicknameUnits, originLanguage_);
  commit([&](PlainBlocks& b) {
    setUnits(b, Pk4Block::condition, Condition::nickname, stored);
    writeNicknameFlag(b, false);
  });
}

void Pk5::setOriginGame(std::int64_t game)
{
  commit([&](PlainBlocks& b) { writeOriginGame(b, game); });
}

void Pk5::setOTName(std::string_view name)
{
  const auto stored = storedName(name, otNameUnits, originLanguage_);
  commit([&](PlainBlocks& b) { setUnits(b, Pk4Block::misc, Misc::otName, stored); });
}

void Pk5::setMetLocation(std::int64_t location)
{
  commit([&](PlainBlocks& b) {
    setU16(b, Pk4Block::misc, Misc::metLocation, static_cast<std::uint16_t>(clamp(location, 0, 65535)));
  });
}

void Pk5::setPokeball(std::int64_t ball)
{
  commit([&](PlainBlocks& b) { setU8(b, Pk4Block::misc, Misc::pokeball, static_cast<std::uint8_t>(ball & 0xFF)); });
}

void Pk5::setMetLevel(std::int64_t level)
{
  commit([&](PlainBlocks& b) { writeMetLevel(b, level); });
}

void Pk5::setOTGender(std::int64_t gender)
{
  commit([&](PlainBlocks& b) { writeOTGender(b, gender); });
}

// --- Species, ability and the personality value ---

void Pk5::setSpecies(std::int64_t species, std::int64_t genderRatio, const std::vector<std::int64_t>& abilities,
                     std::optional<std::int64_t> hiddenAbilityID, std::int64_t form)
{
  const std::int64_t first = abilities.empty() ? ability_ : abilities[0];
  const std::int64_t second = abilities.size() >= 2 ? abilities[1] : first;
  const bool keepHidden = hiddenAbility_ && hiddenAbilityID.has_value();
  const std::int64_t ability = keepHidden ? *hiddenAbilityID : (regularAbilitySlot() == 1 ? second : first);
  std::uint8_t bits = 0;
  if (genderRatio == 255)
    bits = 0x04;
  else if (genderRatio == 254)
    bits = 0x02;
  else if (genderRatio != 0 && genderCode_ == 1)
    bits = 0x02;
  commit([&](PlainBlocks& b) {
    setU16(b, Pk4Block::growth, Growth::species, static_cast<std::uint16_t>(species & 0xFFFF));
    setU8(b, Pk4Block::growth, Growth::ability, static_cast<std::uint8_t>(ability & 0xFF));
    const std::uint8_t old = u8(b, Pk4Block::attacks, Attacks::genderForm);
    const auto formBits = static_cast<std::uint8_t>((static_cast<std::uint64_t>(form) << 3) & 0xFF);
    setU8(b, Pk4Block::attacks, Attacks::genderForm, static_cast<std::uint8_t>(formBits | bits | (old & 1)));
    writeHidden(b, keepHidden);
  });
}

std::int64_t Pk5::setAbility(std::int64_t ability, const std::vector<std::int64_t>& abilities, bool hidden,
                             std::optional<std::int64_t> hiddenAbilityID)
{
  if (hidden && hiddenAbilityID && ability == *hiddenAbilityID) {
    commit([&](PlainBlocks& b) {
      setU8(b, Pk4Block::growth, Growth::ability, static_cast<std::uint8_t>(ability & 0xFF));
      writeHidden(b, true);
    });
    return ability;
  }
  const std::int64_t first = abilities.empty() ? ability : abilities[0];
  const std::int64_t second = abilities.size() >= 2 ? abilities[1] : first;
  if (ability != first && ability != second)
    return ability_;
  if (first != second) {
    if (ability == first && regularAbilitySlot() == 1)
      regeneratePID(isShiny(), 0);
    else if (ability == second && regularAbilitySlot() == 0)
      regeneratePID(isShiny(), 1);
  }
  const std::int64_t written = regularAbilitySlot() == 1 ? second : first;
  commit([&](PlainBlocks& b) {
    setU8(b, Pk4Block::growth, Growth::ability, static_cast<std::uint8_t>(written & 0xFF));
    writeHidden(b, false);
  });
  return written;
}

std::uint32_t Pk5::generatePID(bool shiny, std::uint16_t tid, std::uint16_t sid, std::int64_t abilitySlot)
{
  const auto slotBit = static_cast<std::uint32_t>(abilitySlot & 1);
  const std::uint32_t otID = static_cast<std::uint32_t>(tid) | (static_cast<std::uint32_t>(sid) << 16);
  // Always satisfiable: phase 1 meets any shiny request at low half 0, and non-shiny PIDs are most values.
  return PersonalitySearch::search(shiny, tid, sid, [&](std::uint32_t pid) {
           return ((pid >> 16) & 1) == slotBit && Pk4Frame::isShiny(pid, otID) == shiny;
         })
      .value_or(0);
}

void Pk5::regeneratePID(bool shiny, std::int64_t abilitySlot)
{
  const std::uint32_t pid = generatePID(shiny, visibleTID(), secretID(), abilitySlot);
  changePID(raw_, pid, tailSize, [](PlainBlocks&) {});
  decode();
}

void Pk5::setShiny(bool shiny) { regeneratePID(shiny, regularAbilitySlot()); }

bool Pk5::setGender(Gender gender, std::int64_t genderRatio)
{
  if (genderRatio == 0 || genderRatio == 254 || genderRatio == 255 || gender == Gender::genderless)
    return false;
  const std::uint8_t bits = gender == Gender::female ? 0x02 : 0x00;
  commit([&](PlainBlocks& b) {
    const std::uint8_t old = u8(b, Pk4Block::attacks, Attacks::genderForm);
    setU8(b, Pk4Block::attacks, Attacks::genderForm, static_cast<std::uint8_t>((old & 0xF9) | bits));
  });
  return true;
}

// --- Level and party values ---

void Pk5::setLevel(std::int64_t level, std::int64_t growthRate)
{
  const std::int64_t clamped = clamp(level, 1, 100);
  const std::uint32_t experience = StatCalculator::experience(clamped, growthRate);
  commit([&](PlainBlocks& b) { setU32(b, Pk4Block::growth, Growth::experience, experience); });
  commitTail([&](Bytes& tail) { writeU8(tail, Tail::level, static_cast<std::uint8_t>(clamped)); });
}

void Pk5::clearStatus()
{
  commitTail([](Bytes& tail) { writeU32LE(tail, Tail::status, 0); });
}

void Pk5::restoreHP()
{
  commitTail([](Bytes& tail) { writeU16LE(tail, Tail::currentHP, readU16LE(tail, Tail::maxHP)); });
}

void Pk5::recomputeBattleStats(const BaseStats& base)
{
  if (!isParty_ || !level_)
    return;
  const BaseStats stats = battleStats(species_, base, ivs_, evs_, *level_, nature_);
  commitTail([&](Bytes& tail) { writeBattleStats(tail, stats); });
}

// --- Conversions and files ---

Pk5 Pk5::asBoxed() const
{
  if (!isParty_)
    return *this;
  return Pk5(ByteSpan(raw_).first(static_cast<std::size_t>(Pk5Layout::boxSize)), false);
}

Pk5 Pk5::asParty(const BaseStats& base, std::int64_t growthRate) const
{
  if (isParty_)
    return *this;
  const std::int64_t level =
      clamp(StatCalculator::level(static_cast<std::uint32_t>(experience_), growthRate), 0, 255);
  Bytes bytes(raw_.begin(), raw_.begin() + Pk5Layout::boxSize);
  bytes.resize(static_cast<std::size_t>(Pk5Layout::partySize), 0);
  storeTail(bytes, newPartyTail(tailSize, level));
  Pk5 party(bytes, true);
  party.recomputeBattleStats(base);
  return party;
}

Bytes Pk5::exportPk5() const { return Bytes(raw_.begin(), raw_.begin() + Pk5Layout::boxSize); }

// --- Creation ---

Pk5 Pk5::create(const Template& t, const BaseStats& base, std::int64_t growthRate, bool party)
{
  const std::int64_t level = clamp(t.level, 1, 100);
  const bool hidden = t.abilitySlot == 2;
  const std::uint32_t pid = generatePID(t.shiny, t.tid, t.sid, hidden ? 0 : t.abilitySlot);

  std::uint8_t genderCode = 0;
  if (t.genderRatio == 255)
    genderCode = 2;
  else if (t.genderRatio == 254)
    genderCode = 1;
  else if (t.genderRatio != 0) {
    if (t.forcedGender)
      genderCode = *t.forcedGender == Gender::male ? 0 : (*t.forcedGender == Gender::female ? 1 : 2);
    else
      genderCode = static_cast<std::int64_t>(pid & 0xFF) < t.genderRatio ? 1 : 0;
  }

  PlainBlocks b{};
  setU16(b, Pk4Block::growth, Growth::species, static_cast<std::uint16_t>(t.species & 0xFFFF));
  writeHeldItem(b, t.heldItem);
  setU16(b, Pk4Block::growth, Growth::otID, t.tid);
  setU16(b, Pk4Block::growth, Growth::otID + 2, t.sid);
  setU32(b, Pk4Block::growth, Growth::experience, StatCalculator::experience(level, growthRate));
  writeFriendship(b, t.friendship);
  setU8(b, Pk4Block::growth, Growth::ability, static_cast<std::uint8_t>(t.ability & 0xFF));
  writeLanguage(b, t.language);
  writeEVs(b, {t.evs.hp, t.evs.attack, t.evs.defense, t.evs.speed, t.evs.specialAttack, t.evs.specialDefense});

  for (std::size_t i = 0; i < 4; ++i) {
    writeMove(b, i, i < t.moves.size() ? t.moves[i] : 0);
    writePP(b, i, i < t.pp.size() ? t.pp[i] : 0);
    writePPUps(b, i, i < t.ppUps.size() ? t.ppUps[i] : 0);
  }
  writeIVs(b, {t.ivs.hp, t.ivs.attack, t.ivs.defense, t.ivs.speed, t.ivs.specialAttack, t.ivs.specialDefense});
  writeNicknameFlag(b, t.isNicknamed);
  const auto formBits = static_cast<std::uint8_t>((static_cast<std::uint64_t>(t.form) << 3) & 0xFF);
  setU8(b, Pk4Block::attacks, Attacks::genderForm, static_cast<std::uint8_t>(formBits | (genderCode << 1)));
  setU8(b, Pk4Block::attacks, natureOffset, static_cast<std::uint8_t>(clamp(t.nature, 0, 24)));
  writeHidden(b, hidden);

  setUnits(b, Pk4Block::condition, Condition::nickname, storedName(t.nickname, nicknameUnits, t.language));
  writeOriginGame(b, t.originGame);

  setUnits(b, Pk4Block::misc, Misc::otName, storedName(t.otName, otNameUnits, t.language));
  setU8(b, Pk4Block::misc, Misc::metDate, static_cast<std::uint8_t>(t.metYear & 0xFF));
  setU8(b, Pk4Block::misc, Misc::metDate + 1, static_cast<std::uint8_t>(t.metMonth & 0xFF));
  setU8(b, Pk4Block::misc, Misc::metDate + 2, static_cast<std::uint8_t>(t.metDay & 0xFF));
  setU16(b, Pk4Block::misc, Misc::eggLocation, static_cast<std::uint16_t>(t.eggLocation & 0xFFFF));
  setU16(b, Pk4Block::misc, Misc::metLocation, static_cast<std::uint16_t>(t.metLocation & 0xFFFF));
  setU8(b, Pk4Block::misc, Misc::pokeball, static_cast<std::uint8_t>(t.pokeball & 0xFF));
  setU8(b, Pk4Block::misc, Misc::metLevel,
        static_cast<std::uint8_t>(((t.otGender & 1) << 7) | clamp(t.metLevel, 0, 127)));

  Bytes record(static_cast<std::size_t>(Pk5Layout::boxSize), 0);
  storeBlocks(record, b, pid);
  Pk5 boxed(record, false);
  return party ? boxed.asParty(base, growthRate) : boxed;
}

} // namespace quarn
