#include "QuarnKit/Gen4/Pk4.h"

#include <algorithm>

#include "QuarnKit/Core/PersonalitySearch.h"
#include "QuarnKit/Core/Precondition.h"
#include "QuarnKit/Core/StatCalculator.h"
#include "QuarnKit/Gen4/Gen4Charset.h"
#include "QuarnKit/Gen4/Pk4Crypto.h"

namespace quarn {

using namespace Pk4Frame;

namespace {

// Generation IV fields beyond the shared ones.
constexpr std::size_t eggLocationPtHGSSOffset = 0x1C; // attacks, u16
constexpr std::size_t metLocationPtHGSSOffset = 0x1E; // attacks, u16
constexpr std::size_t hgssBallOffset = 0x1E;          // misc, u8

constexpr std::int64_t heartGold = 7;
constexpr std::int64_t soulSilver = 8;
constexpr std::int64_t diamond = 10;
constexpr std::int64_t pearl = 11;
constexpr std::int64_t platinum = 12;

bool isHGSS(std::int64_t origin)
{
  return origin == heartGold || origin == soulSilver;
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

Pk4::Pk4(ByteSpan record, bool isParty) : Base(record, isParty)
{
  decode();
}

void Pk4::decode()
{
  const PlainBlocks b = decodeShared();
  ribbonsDS1_ = u32(b, Pk4Block::growth, Growth::ribbons);

  ribbonsGBA_ = u32(b, Pk4Block::attacks, Attacks::ribbons);
  eggLocationPtHGSS_ = u16(b, Pk4Block::attacks, eggLocationPtHGSSOffset);
  metLocationPtHGSS_ = u16(b, Pk4Block::attacks, metLocationPtHGSSOffset);

  nickname_ = Gen4Charset::decode(
      ByteSpan(b).subspan(at(Pk4Block::condition, Condition::nickname), 2 * nicknameUnits));
  ribbonsDS2_ = static_cast<std::uint64_t>(u32(b, Pk4Block::condition, Condition::ribbons)) |
                (static_cast<std::uint64_t>(u32(b, Pk4Block::condition, Condition::ribbons + 4)) << 32);

  otName_ = Gen4Charset::decode(ByteSpan(b).subspan(at(Pk4Block::misc, Misc::otName), 2 * otNameUnits));
  eggDate_ = {u8(b, Pk4Block::misc, Misc::eggDate), u8(b, Pk4Block::misc, Misc::eggDate + 1),
              u8(b, Pk4Block::misc, Misc::eggDate + 2)};
  metDate_ = {u8(b, Pk4Block::misc, Misc::metDate), u8(b, Pk4Block::misc, Misc::metDate + 1),
              u8(b, Pk4Block::misc, Misc::metDate + 2)};
  eggLocationDP_ = u16(b, Pk4Block::misc, Misc::eggLocation);
  metLocationDP_ = u16(b, Pk4Block::misc, Misc::metLocation);
  hgssBall_ = u8(b, Pk4Block::misc, hgssBallOffset);
}

std::vector<std::uint16_t> Pk4::storedName(std::string_view name, std::size_t fieldUnits)
{
  auto units = Gen4Charset::encode(name, static_cast<std::int64_t>(fieldUnits));
  units.back() = Gen4Charset::terminator;
  return units;
}

// --- Import ---

Pk4 Pk4::fromPk4Data(ByteSpan data)
{
  return fromFileData<Pk4ImportError>(data);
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

bool Pk4::metLocationIsExtendedOnly(std::int64_t id)
{
  return !fitsDPLocationField(id & 0xFFFF);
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
      "Sinnoh Champion", "Ability",      "Great Ability", "Double Ability",
      "Multi Ability",   "Pair Ability", "World Ability", "Alert",
      "Shock",           "Downcast",     "Careless",      "Relax",
      "Snooze",          "Smile",        "Gorgeous",      "Royal",
      "Gorgeous Royal",  "Footprint",    "Record",        "History",
      "Legend",          "Red",          "Green",         "Blue",
      "Festival",        "Carnival",     "Classic",       "Premier"};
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

void Pk4::setSpecies(std::int64_t species, std::int64_t genderRatio,
                     const std::vector<std::int64_t>& abilities, std::int64_t form)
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
    writeGenderForm(b, form, bits);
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
  const std::uint32_t pid =
      searchPID(nature, shiny, forcedGender, abilitySlot, genderRatio, visibleTID(), secretID());
  const std::uint8_t bits = genderBits(pid, genderRatio);
  commitPID(pid, [&](PlainBlocks& b) { writeGenderBits(b, bits); });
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

// --- Creation ---

Pk4 Pk4::create(const Template& t, const BaseStats& base, std::int64_t growthRate, bool party)
{
  const std::uint32_t pid =
      searchPID(t.nature, t.shiny, t.forcedGender, t.abilitySlot, t.genderRatio, t.tid, t.sid);

  PlainBlocks b{};
  writeTemplate(b, t, growthRate, storedName(t.nickname, nicknameUnits), storedName(t.otName, otNameUnits));
  writeGenderForm(b, t.form, genderBits(pid, t.genderRatio));
  // Diamond and Pearl leave the Platinum/HGSS fields empty unless a location does not fit their own field.
  const bool ptHGSS = t.originGame != diamond && t.originGame != pearl;
  writeLocation(b, t.metLocation, Misc::metLocation, metLocationPtHGSSOffset, ptHGSS);
  writeLocation(b, t.eggLocation, Misc::eggLocation, eggLocationPtHGSSOffset, ptHGSS);
  writeBall(b, t.pokeball, t.originGame);
  return build(b, pid, base, growthRate, party);
}

} // namespace quarn
