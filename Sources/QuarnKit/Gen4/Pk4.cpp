#include "QuarnKit/Gen4/Pk4.h"

#include <algorithm>

#include "QuarnKit/Gen4/Gen4Charset.h"
#include "QuarnKit/Gen4/Pk4Crypto.h"
#include "QuarnKit/PersonalitySearch.h"
#include "QuarnKit/Precondition.h"
#include "QuarnKit/StatCalculator.h"

namespace quarn {

using namespace Pk4Frame;

namespace {

constexpr std::size_t tailSize = Pk4Layout::partySize - Pk4Layout::partyTailOffset; // 100

// Generation IV fields beyond the shared ones.
constexpr std::size_t eggLocationPtHGSSOffset = 0x1C; // attacks, u16
constexpr std::size_t metLocationPtHGSSOffset = 0x1E; // attacks, u16
constexpr std::size_t hgssBallOffset = 0x1E;          // misc, u8

constexpr std::int64_t heartGold = 7;
constexpr std::int64_t soulSilver = 8;
constexpr std::int64_t diamond = 10;
constexpr std::int64_t pearl = 11;
constexpr std::int64_t platinum = 12;

bool isHGSS(std::int64_t origin) { return origin == heartGold || origin == soulSilver; }

// Names keep one unit for the terminator: at most 10 characters in the 11-unit nickname field, 7 in the
// 8-unit OT name field.
std::vector<std::uint16_t> storedNickname(std::string_view name)
{
  auto units = Gen4Charset::encode(name, static_cast<std::int64_t>(Pk4Frame::nicknameUnits));
  units.back() = Gen4Charset::terminator;
  return units;
}

std::vector<std::uint16_t> storedOTName(std::string_view name)
{
  auto units = Gen4Charset::encode(name, static_cast<std::int64_t>(Pk4Frame::otNameUnits));
  units.back() = Gen4Charset::terminator;
  return units;
}

// Whether some PID with the given lowest bit has this gender for a mixed-gender ratio.
bool genderReachable(Gender gender, std::int64_t ratio, std::uint32_t lowBit)
{
  switch (gender) {
  case Gender::female: // some low byte below the ratio with that parity
    return static_cast<std::int64_t>(lowBit) < ratio;
  case Gender::male: // some low byte at or above the ratio with that parity
    return 254 + static_cast<std::int64_t>(lowBit) >= ratio;
  case Gender::genderless:
    return false;
  }
  return false;
}

void writeBall(PlainBlocks& b, std::int64_t ball, std::int64_t origin)
{
  const auto value = static_cast<std::uint8_t>(ball & 0xFF);
  if (!isHGSS(origin)) {
    setU8(b, Pk4Block::misc, Misc::pokeball, value);
  } else if (value >= 17 && value <= 24) {
    // Balls new to HeartGold and SoulSilver: the older games see a Poké Ball.
    setU8(b, Pk4Block::misc, hgssBallOffset, value);
    setU8(b, Pk4Block::misc, Misc::pokeball, 4);
  } else {
    setU8(b, Pk4Block::misc, hgssBallOffset, value);
    setU8(b, Pk4Block::misc, Misc::pokeball, value);
  }
}

// A location the Diamond/Pearl field cannot hold is stored there as "faraway place" (3002), with the real
// number in the Platinum/HGSS field. `alsoExtended` says whether the latter receives fitting numbers too.
void writeLocation(PlainBlocks& b, std::int64_t location, std::size_t dpOffset, std::size_t ptOffset,
                   bool alsoExtended)
{
  const auto id = static_cast<std::uint16_t>(location & 0xFFFF);
  if (!fitsDPLocationField(id)) {
    setU16(b, Pk4Block::misc, dpOffset, static_cast<std::uint16_t>(Pk4::farawayPlace));
    setU16(b, Pk4Block::attacks, ptOffset, id);
    return;
  }
  setU16(b, Pk4Block::misc, dpOffset, id);
  // Storing 3002 itself must not leave an older number in the other field to be read in its place.
  if (alsoExtended || id == Pk4::farawayPlace)
    setU16(b, Pk4Block::attacks, ptOffset, id);
}

} // namespace

Pk4::Pk4ImportError::Pk4ImportError(Kind kind, std::int64_t count, const std::string& message)
    : Error(message), kind(kind), count(count)
{
}

Pk4::Pk4ImportError Pk4::Pk4ImportError::invalidLength(std::int64_t count)
{
  return {Kind::invalidLength, count, "a .pk4 file holds 136 or 236 bytes, not " + std::to_string(count)};
}

Pk4::Pk4ImportError Pk4::Pk4ImportError::checksumMismatch()
{
  return {Kind::checksumMismatch, 0, "the .pk4 record's checksum does not match"};
}

Pk4::Pk4(ByteSpan record, bool isParty) : isParty_(isParty), raw_(record.begin(), record.end())
{
  QUARN_PRECONDITION(record.size() >= static_cast<std::size_t>(Pk4Layout::boxSize),
                     "a Generation IV record holds at least 136 bytes");
  decode();
}

void Pk4::decode()
{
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
  ribbonsDS1_ = u32(b, Pk4Block::growth, Growth::ribbons);

  for (std::size_t i = 0; i < 4; ++i) {
    moves_[i] = u16(b, Pk4Block::attacks, Attacks::moves + 2 * i);
    movePP_[i] = u8(b, Pk4Block::attacks, Attacks::pp + i);
    movePPUps_[i] = u8(b, Pk4Block::attacks, Attacks::ppUps + i);
  }
  const std::uint32_t ivWord = u32(b, Pk4Block::attacks, Attacks::ivWord);
  ivs_ = Pk4Frame::ivs(ivWord);
  isEgg_ = (ivWord >> 30) & 1;
  hasNickname_ = (ivWord >> 31) & 1;
  ribbonsGBA_ = u32(b, Pk4Block::attacks, Attacks::ribbons);
  const std::uint8_t genderForm = u8(b, Pk4Block::attacks, Attacks::genderForm);
  genderCode_ = (genderForm >> 1) & 3;
  form_ = genderForm >> 3;
  eggLocationPtHGSS_ = u16(b, Pk4Block::attacks, eggLocationPtHGSSOffset);
  metLocationPtHGSS_ = u16(b, Pk4Block::attacks, metLocationPtHGSSOffset);

  nickname_ = Gen4Charset::decode(units(b, Pk4Block::condition, Condition::nickname, Pk4Frame::nicknameUnits));
  originGame_ = u8(b, Pk4Block::condition, Condition::originGame);
  ribbonsDS2_ = static_cast<std::uint64_t>(u32(b, Pk4Block::condition, Condition::ribbons)) |
                (static_cast<std::uint64_t>(u32(b, Pk4Block::condition, Condition::ribbons + 4)) << 32);

  otName_ = Gen4Charset::decode(units(b, Pk4Block::misc, Misc::otName, Pk4Frame::otNameUnits));
  eggDate_ = {u8(b, Pk4Block::misc, Misc::eggDate), u8(b, Pk4Block::misc, Misc::eggDate + 1),
              u8(b, Pk4Block::misc, Misc::eggDate + 2)};
  metDate_ = {u8(b, Pk4Block::misc, Misc::metDate), u8(b, Pk4Block::misc, Misc::metDate + 1),
              u8(b, Pk4Block::misc, Misc::metDate + 2)};
  eggLocationDP_ = u16(b, Pk4Block::misc, Misc::eggLocation);
  metLocationDP_ = u16(b, Pk4Block::misc, Misc::metLocation);
  pokeball_ = u8(b, Pk4Block::misc, Misc::pokeball);
  const std::uint8_t metLevelByte = u8(b, Pk4Block::misc, Misc::metLevel);
  metLevel_ = metLevelByte & 0x7F;
  otGender_ = metLevelByte >> 7;
  hgssBall_ = u8(b, Pk4Block::misc, hgssBallOffset);

  level_.reset();
  currentHP_.reset();
  maxHP_.reset();
  stats_.reset();
  if (isParty_ && raw_.size() >= static_cast<std::size_t>(Pk4Layout::partySize)) {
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

template <typename Change> void Pk4::commit(Change&& change)
{
  PlainBlocks blocks = readBlocks(raw_);
  change(blocks);
  storeBlocks(raw_, blocks, personality_);
  decode();
}

template <typename Change> void Pk4::commitTail(Change&& change)
{
  if (!isParty_ || raw_.size() < static_cast<std::size_t>(Pk4Layout::partySize))
    return;
  Bytes tail = readTail(raw_, tailSize);
  change(tail);
  storeTail(raw_, tail);
  decode();
}

// --- Import ---

Pk4 Pk4::fromPk4Data(ByteSpan data)
{
  const std::size_t count = data.size();
  if (count != static_cast<std::size_t>(Pk4Layout::boxSize) &&
      count != static_cast<std::size_t>(Pk4Layout::partySize))
    throw Pk4ImportError::invalidLength(static_cast<std::int64_t>(count));
  const bool party = count == static_cast<std::size_t>(Pk4Layout::partySize);
  // The encrypted reading first, so an encrypted file is never taken for plain data.
  Pk4 stored(data, party);
  if (stored.checksumValid())
    return stored;
  if (auto encrypted = encryptPlaintext(data, tailSize)) {
    Pk4 plain(*encrypted, party);
    if (plain.checksumValid())
      return plain;
  }
  throw Pk4ImportError::checksumMismatch();
}

// --- Derived ---

std::int64_t Pk4::metLocationID() const
{
  if (metLocationDP_ != farawayPlace)
    return metLocationDP_;
  return metLocationPtHGSS_ != 0 ? metLocationPtHGSS_ : farawayPlace;
}

std::int64_t Pk4::eggLocationID() const
{
  if (eggLocationDP_ != farawayPlace)
    return eggLocationDP_;
  return eggLocationPtHGSS_ != 0 ? eggLocationPtHGSS_ : farawayPlace;
}

bool Pk4::formAltersBaseStats() const
{
  // Deoxys, Wormadam, Rotom, Giratina, Shaymin.
  static constexpr std::array<std::int64_t, 5> speciesWithStatForms = {386, 413, 479, 487, 492};
  return form_ != 0 && std::find(speciesWithStatForms.begin(), speciesWithStatForms.end(), species_) !=
                           speciesWithStatForms.end();
}

bool Pk4::metLocationIsExtendedOnly(std::int64_t id) { return !fitsDPLocationField(id & 0xFFFF); }

bool Pk4::isEmpty(ByteSpan slice)
{
  QUARN_PRECONDITION(slice.size() >= static_cast<std::size_t>(Pk4Layout::boxSize),
                     "a Generation IV record holds at least 136 bytes");
  const PlainBlocks b = readBlocks(slice.first(static_cast<std::size_t>(Pk4Layout::boxSize)));
  return u16(b, Pk4Block::growth, Growth::species) == 0;
}

// --- Ribbons ---

namespace {
std::vector<std::string> contestRibbonNames(const std::array<std::string, 3>& ranks)
{
  std::vector<std::string> names;
  for (const char* category : {"Cool", "Beauty", "Cute", "Smart", "Tough"}) {
    names.emplace_back(category);
    for (const std::string& rank : ranks)
      names.push_back(std::string(category) + " " + rank);
  }
  return names;
}

void appendRibbons(std::vector<Pk4Ribbon>& out, std::uint64_t bits, const std::vector<std::string>& names,
                   const char* prefix)
{
  for (std::size_t i = 0; i < names.size(); ++i) {
    if ((bits >> i) & 1)
      out.push_back({prefix + std::to_string(i), names[i]});
  }
}
} // namespace

const std::vector<std::string>& Pk4::gbaRibbonNames()
{
  static const std::vector<std::string> names = [] {
    std::vector<std::string> list = contestRibbonNames({"Super", "Hyper", "Master"});
    for (const char* name : {"Champion", "Winning", "Victory", "Artist", "Effort", "Marine", "Land", "Sky",
                             "Country", "National", "Earth", "World"})
      list.emplace_back(name);
    return list;
  }();
  return names;
}

const std::vector<std::string>& Pk4::ds1RibbonNames()
{
  static const std::vector<std::string> names = {
      "Sinnoh Champion", "Ability", "Great Ability", "Double Ability", "Multi Ability", "Pair Ability",
      "World Ability",   "Alert",   "Shock",         "Downcast",       "Careless",      "Relax",
      "Snooze",          "Smile",   "Gorgeous",      "Royal",          "Gorgeous Royal", "Footprint",
      "Record",          "History", "Legend",        "Red",            "Green",         "Blue",
      "Festival",        "Carnival", "Classic",      "Premier"};
  return names;
}

const std::vector<std::string>& Pk4::ds2RibbonNames()
{
  static const std::vector<std::string> names = contestRibbonNames({"Great", "Ultra", "Master"});
  return names;
}

std::vector<Pk4Ribbon> Pk4::ribbons() const
{
  std::vector<Pk4Ribbon> out;
  appendRibbons(out, ribbonsGBA_, gbaRibbonNames(), "gba_");
  appendRibbons(out, ribbonsDS1_, ds1RibbonNames(), "ds1_");
  appendRibbons(out, ribbonsDS2_, ds2RibbonNames(), "ds2_");
  return out;
}

// --- Field setters ---

void Pk4::setHeldItem(std::int64_t item)
{
  commit([&](PlainBlocks& b) { writeHeldItem(b, item); });
}

void Pk4::setOTID(std::uint32_t otID)
{
  commit([&](PlainBlocks& b) { setU32(b, Pk4Block::growth, Growth::otID, otID); });
}

void Pk4::setExperience(std::uint32_t experience)
{
  commit([&](PlainBlocks& b) { setU32(b, Pk4Block::growth, Growth::experience, experience); });
}

void Pk4::setFriendship(std::int64_t friendship)
{
  commit([&](PlainBlocks& b) { writeFriendship(b, friendship); });
}

void Pk4::setLanguage(std::int64_t language)
{
  commit([&](PlainBlocks& b) { writeLanguage(b, language); });
}

void Pk4::setEVs(const std::array<std::int64_t, 6>& evs)
{
  commit([&](PlainBlocks& b) { writeEVs(b, evs); });
}

void Pk4::setMove(std::size_t index, std::int64_t move)
{
  commit([&](PlainBlocks& b) { writeMove(b, index, move); });
}

void Pk4::setPP(std::size_t index, std::int64_t pp)
{
  commit([&](PlainBlocks& b) { writePP(b, index, pp); });
}

void Pk4::setPPUps(std::size_t index, std::int64_t ppUps)
{
  commit([&](PlainBlocks& b) { writePPUps(b, index, ppUps); });
}

void Pk4::setIVs(const std::array<std::int64_t, 6>& ivs)
{
  commit([&](PlainBlocks& b) { writeIVs(b, ivs); });
}

void Pk4::setForm(std::int64_t form)
{
  commit([&](PlainBlocks& b) { writeForm(b, form); });
}

void Pk4::setNickname(std::string_view name, std::string_view defaultName)
{
  const auto stored = storedNickname(name);
  const bool nicknamed = stored.front() != Gen4Charset::terminator && stored != storedNickname(defaultName);
  commit([&](PlainBlocks& b) {
    setUnits(b, Pk4Block::condition, Condition::nickname, stored);
    writeNicknameFlag(b, nicknamed);
  });
}

void Pk4::clearNickname(std::string_view defaultName)
{
  commit([&](PlainBlocks& b) {
    setUnits(b, Pk4Block::condition, Condition::nickname, storedNickname(defaultName));
    writeNicknameFlag(b, false);
  });
}

void Pk4::setOriginGame(std::int64_t game)
{
  commit([&](PlainBlocks& b) { writeOriginGame(b, game); });
}

void Pk4::setOTName(std::string_view name)
{
  commit([&](PlainBlocks& b) { setUnits(b, Pk4Block::misc, Misc::otName, storedOTName(name)); });
}

void Pk4::setMetLevel(std::int64_t level)
{
  commit([&](PlainBlocks& b) { writeMetLevel(b, level); });
}

void Pk4::setOTGender(std::int64_t gender)
{
  commit([&](PlainBlocks& b) { writeOTGender(b, gender); });
}

void Pk4::setPokeball(std::int64_t ball)
{
  commit([&](PlainBlocks& b) { writeBall(b, ball, originGame_); });
}

void Pk4::setMetLocation(std::int64_t location)
{
  const bool ptHGSS = originGame_ == heartGold || originGame_ == soulSilver || originGame_ == platinum;
  commit([&](PlainBlocks& b) {
    writeLocation(b, location, Misc::metLocation, metLocationPtHGSSOffset, ptHGSS);
  });
}

// --- Species, ability and the personality value ---

void Pk4::setSpecies(std::int64_t species, std::int64_t genderRatio, const std::vector<std::int64_t>& abilities,
                     std::int64_t form)
{
  std::int64_t ability = ability_;
  if (abilities.size() == 1)
    ability = abilities[0];
  else if (abilities.size() >= 2)
    ability = abilities[personality_ & 1];
  const std::uint8_t bits = genderBits(personality_, genderRatio);
  commit([&](PlainBlocks& b) {
    setU16(b, Pk4Block::growth, Growth::species, static_cast<std::uint16_t>(species & 0xFFFF));
    setU8(b, Pk4Block::growth, Growth::ability, static_cast<std::uint8_t>(ability & 0xFF));
    const std::uint8_t old = u8(b, Pk4Block::attacks, Attacks::genderForm);
    const auto formBits = static_cast<std::uint8_t>((static_cast<std::uint64_t>(form) << 3) & 0xFF);
    setU8(b, Pk4Block::attacks, Attacks::genderForm, static_cast<std::uint8_t>(formBits | bits | (old & 1)));
  });
}

std::int64_t Pk4::setAbility(std::int64_t ability, const std::vector<std::int64_t>& abilities,
                             std::int64_t genderRatio)
{
  std::int64_t written = ability;
  if (abilities.size() == 1 || (abilities.size() >= 2 && abilities[0] == abilities[1])) {
    written = abilities[0];
  } else if (abilities.size() >= 2) {
    const std::int64_t current = personality_ & 1;
    std::int64_t wanted = current;
    if (ability == abilities[0])
      wanted = 0;
    else if (ability == abilities[1])
      wanted = 1;
    if (wanted != current)
      regeneratePID(personality_ % 25, isShiny(), gender(genderRatio), wanted, genderRatio);
    written = abilities[personality_ & 1];
  }
  commit([&](PlainBlocks& b) {
    setU8(b, Pk4Block::growth, Growth::ability, static_cast<std::uint8_t>(written & 0xFF));
  });
  return written;
}

std::uint32_t Pk4::searchPID(std::int64_t nature, bool shiny, std::optional<Gender> forcedGender,
                             std::int64_t abilitySlot, std::int64_t genderRatio, std::uint16_t tid,
                             std::uint16_t sid)
{
  const auto wantedNature = static_cast<std::uint32_t>(((nature % 25) + 25) % 25);
  const auto lowBit = static_cast<std::uint32_t>(abilitySlot & 1);
  const std::uint32_t otID = static_cast<std::uint32_t>(tid) | (static_cast<std::uint32_t>(sid) << 16);

  // Single-gender and genderless species take any PID; a gender no PID can give is dropped.
  std::optional<Gender> wantedGender = forcedGender;
  if (genderRatio == 0 || genderRatio == 254 || genderRatio == 255)
    wantedGender.reset();
  if (wantedGender && !genderReachable(*wantedGender, genderRatio, lowBit))
    wantedGender.reset();

  auto meetsRest = [&](std::uint32_t pid) {
    if ((pid & 1) != lowBit || pid % 25 != wantedNature)
      return false;
    if (!wantedGender)
      return true;
    const auto low = static_cast<std::int64_t>(pid & 0xFF);
    return *wantedGender == Gender::female ? low < genderRatio : low >= genderRatio;
  };

  if (shiny) {
    if (auto pid = PersonalitySearch::firstShiny(tid, sid, meetsRest))
      return *pid;
    // Phase 1 lists every shiny PID: none meets the rest, so shininess is left free below.
  }
  auto accept = [&](std::uint32_t pid) { return meetsRest(pid) && (shiny || !Pk4Frame::isShiny(pid, otID)); };
  if (auto pid = PersonalitySearch::firstGenerated(accept))
    return *pid;
  // What remains (bit 0, PID % 25, a range of the low byte, not shiny) is met well below 2^32.
  return PersonalitySearch::firstFromZero(accept).value_or(0);
}

void Pk4::regeneratePID(std::int64_t nature, bool shiny, std::optional<Gender> forcedGender,
                        std::int64_t abilitySlot, std::int64_t genderRatio)
{
  const std::uint32_t pid = searchPID(nature, shiny, forcedGender, abilitySlot, genderRatio, visibleTID(),
                                      secretID());
  const std::uint8_t bits = genderBits(pid, genderRatio);
  changePID(raw_, pid, tailSize, [&](PlainBlocks& b) {
    const std::uint8_t old = u8(b, Pk4Block::attacks, Attacks::genderForm);
    setU8(b, Pk4Block::attacks, Attacks::genderForm, static_cast<std::uint8_t>((old & 0xF9) | bits));
  });
  decode();
}

void Pk4::setNature(std::int64_t nature, std::int64_t genderRatio)
{
  regeneratePID(nature, isShiny(), gender(genderRatio), personality_ & 1, genderRatio);
}

void Pk4::setShiny(bool shiny, std::int64_t genderRatio)
{
  regeneratePID(personality_ % 25, shiny, gender(genderRatio), personality_ & 1, genderRatio);
}

bool Pk4::setGender(Gender gender, std::int64_t genderRatio)
{
  if (genderRatio == 0 || genderRatio == 254 || genderRatio == 255)
    return false;
  if (!genderReachable(gender, genderRatio, personality_ & 1))
    return false;
  regeneratePID(personality_ % 25, isShiny(), gender, personality_ & 1, genderRatio);
  return true;
}

// --- Level and party values ---

void Pk4::setLevel(std::int64_t level, std::int64_t growthRate)
{
  const std::int64_t clamped = clamp(level, 1, 100);
  const std::uint32_t experience = StatCalculator::experience(clamped, growthRate);
  commit([&](PlainBlocks& b) { setU32(b, Pk4Block::growth, Growth::experience, experience); });
  commitTail([&](Bytes& tail) { writeU8(tail, Tail::level, static_cast<std::uint8_t>(clamped)); });
}

void Pk4::clearStatus()
{
  commitTail([](Bytes& tail) { writeU32LE(tail, Tail::status, 0); });
}

void Pk4::restoreHP()
{
  commitTail([](Bytes& tail) { writeU16LE(tail, Tail::currentHP, readU16LE(tail, Tail::maxHP)); });
}

void Pk4::recomputeBattleStats(const BaseStats& base)
{
  if (!isParty_ || !level_)
    return;
  const BaseStats stats = battleStats(species_, base, ivs_, evs_, *level_, personality_ % 25);
  commitTail([&](Bytes& tail) { writeBattleStats(tail, stats); });
}

// --- Conversions and files ---

Pk4 Pk4::asBoxed() const
{
  if (!isParty_)
    return *this;
  return Pk4(ByteSpan(raw_).first(static_cast<std::size_t>(Pk4Layout::boxSize)), false);
}

Pk4 Pk4::asParty(const BaseStats& base, std::int64_t growthRate) const
{
  if (isParty_)
    return *this;
  const std::int64_t level =
      clamp(StatCalculator::level(static_cast<std::uint32_t>(experience_), growthRate), 0, 255);
  Bytes bytes(raw_.begin(), raw_.begin() + Pk4Layout::boxSize);
  bytes.resize(static_cast<std::size_t>(Pk4Layout::partySize), 0);
  storeTail(bytes, newPartyTail(tailSize, level));
  Pk4 party(bytes, true);
  party.recomputeBattleStats(base);
  return party;
}

Bytes Pk4::exportPk4() const { return Bytes(raw_.begin(), raw_.begin() + Pk4Layout::boxSize); }

// --- Creation ---

Pk4 Pk4::create(const Template& t, const BaseStats& base, std::int64_t growthRate, bool party)
{
  const std::int64_t level = clamp(t.level, 1, 100);
  const std::uint32_t pid = searchPID(t.nature, t.shiny, t.forcedGender, t.abilitySlot, t.genderRatio, t.tid, t.sid);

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
  setU8(b, Pk4Block::attacks, Attacks::genderForm,
        static_cast<std::uint8_t>(formBits | genderBits(pid, t.genderRatio)));
  // Diamond and Pearl leave the Platinum/HGSS fields empty unless a location does not fit their own field.
  const bool ptHGSS = t.originGame != diamond && t.originGame != pearl;
  writeLocation(b, t.metLocation, Misc::metLocation, metLocationPtHGSSOffset, ptHGSS);
  writeLocation(b, t.eggLocation, Misc::eggLocation, eggLocationPtHGSSOffset, ptHGSS);

  setUnits(b, Pk4Block::condition, Condition::nickname, storedNickname(t.nickname));
  writeOriginGame(b, t.originGame);

  setUnits(b, Pk4Block::misc, Misc::otName, storedOTName(t.otName));
  setU8(b, Pk4Block::misc, Misc::metDate, static_cast<std::uint8_t>(t.metYear & 0xFF));
  setU8(b, Pk4Block::misc, Misc::metDate + 1, static_cast<std::uint8_t>(t.metMonth & 0xFF));
  setU8(b, Pk4Block::misc, Misc::metDate + 2, static_cast<std::uint8_t>(t.metDay & 0xFF));
  writeBall(b, t.pokeball, t.originGame);
  setU8(b, Pk4Block::misc, Misc::metLevel,
        static_cast<std::uint8_t>(((t.otGender & 1) << 7) | clamp(t.metLevel, 0, 127)));

  Bytes record(static_cast<std::size_t>(Pk4Layout::boxSize), 0);
  storeBlocks(record, b, pid);
  Pk4 boxed(record, false);
  return party ? boxed.asParty(base, growthRate) : boxed;
}

} // namespace quarn
