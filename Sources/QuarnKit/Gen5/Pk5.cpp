#include "QuarnKit/Gen5/Pk5.h"

#include <algorithm>
#include <bit>

#include "QuarnKit/Core/PersonalitySearch.h"
#include "QuarnKit/Core/Precondition.h"
#include "QuarnKit/Core/StatCalculator.h"
#include "QuarnKit/Gen4/Gen4Charset.h"
#include "QuarnKit/Gen5/Gen5Charset.h"
#include "QuarnKit/Gen5/Pk5Layout.h"

namespace quarn {

using namespace Pk4Frame;

namespace {

// Generation V fields beyond the shared ones.
constexpr std::size_t natureOffset = 0x19; // attacks, u8
constexpr std::size_t hiddenOffset = 0x1A; // attacks, bit 0: hidden ability

std::vector<std::uint16_t> storedNameIn(std::string_view name, std::size_t fieldUnits, std::int64_t language)
{
  return Gen5Charset::encodeName(name, static_cast<std::int64_t>(fieldUnits), language);
}

void writeHidden(PlainBlocks& b, bool hidden)
{
  const std::uint8_t old = u8(b, Pk4Block::attacks, hiddenOffset);
  setU8(b, Pk4Block::attacks, hiddenOffset, static_cast<std::uint8_t>((old & 0xFE) | (hidden ? 1 : 0)));
}

} // namespace

static_assert(Gen5Charset::terminator == Gen4Charset::terminator,
              "names end the same way in both generations");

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

Pk5::Pk5(ByteSpan record, bool isParty) : Base(record, isParty)
{
  decode();
}

void Pk5::decode()
{
  const PlainBlocks b = decodeShared();
  ribbonBits_ = u32(b, Pk4Block::growth, Growth::ribbons);

  ribbonBitsAttacks_ = u32(b, Pk4Block::attacks, Attacks::ribbons);
  nature_ = std::min<std::int64_t>(u8(b, Pk4Block::attacks, natureOffset), 24);
  hiddenAbility_ = u8(b, Pk4Block::attacks, hiddenOffset) & 1;

  nickname_ = Gen5Charset::decode(
      ByteSpan(b).subspan(at(Pk4Block::condition, Condition::nickname), 2 * nicknameUnits));
  ribbonBitsCondition_ = u32(b, Pk4Block::condition, Condition::ribbons);

  otName_ = Gen5Charset::decode(ByteSpan(b).subspan(at(Pk4Block::misc, Misc::otName), 2 * otNameUnits));
  eggLocationID_ = u16(b, Pk4Block::misc, Misc::eggLocation);
  metLocationID_ = u16(b, Pk4Block::misc, Misc::metLocation);
}

std::vector<std::uint16_t> Pk5::storedName(std::string_view name, std::size_t fieldUnits) const
{
  return storedNameIn(name, fieldUnits, originLanguage_);
}

Pk5 Pk5::fromPk5Data(ByteSpan data)
{
  return fromFileData<Pk5ImportError>(data);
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

// --- Field setters ---

void Pk5::setNature(std::int64_t nature)
{
  commit([&](PlainBlocks& b) {
    setU8(b, Pk4Block::attacks, natureOffset, static_cast<std::uint8_t>(clamp(nature, 0, 24)));
  });
}

void Pk5::setMetLocation(std::int64_t location)
{
  commit([&](PlainBlocks& b) {
    setU16(b, Pk4Block::misc, Misc::metLocation, static_cast<std::uint16_t>(clamp(location, 0, 65535)));
  });
}

void Pk5::setPokeball(std::int64_t ball)
{
  commit([&](PlainBlocks& b) {
    setU8(b, Pk4Block::misc, Misc::pokeball, static_cast<std::uint8_t>(ball & 0xFF));
  });
}

// --- Species, ability and the personality value ---

void Pk5::setSpecies(std::int64_t species, std::int64_t genderRatio,
                     const std::vector<std::int64_t>& abilities, std::optional<std::int64_t> hiddenAbilityID,
                     std::int64_t form)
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
    writeGenderForm(b, form, bits);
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
  return PersonalitySearch::search(shiny, tid, sid,
                                   [&](std::uint32_t pid) {
                                     return ((pid >> 16) & 1) == slotBit &&
                                            Pk4Frame::isShiny(pid, otID) == shiny;
                                   })
      .value_or(0);
}

void Pk5::regeneratePID(bool shiny, std::int64_t abilitySlot)
{
  const std::uint32_t pid = generatePID(shiny, visibleTID(), secretID(), abilitySlot);
  commitPID(pid, [](PlainBlocks&) {});
}

void Pk5::setShiny(bool shiny)
{
  regeneratePID(shiny, regularAbilitySlot());
}

bool Pk5::setGender(Gender gender, std::int64_t genderRatio)
{
  if (genderRatio == 0 || genderRatio == 254 || genderRatio == 255 || gender == Gender::genderless)
    return false;
  const std::uint8_t bits = gender == Gender::female ? 0x02 : 0x00;
  commit([&](PlainBlocks& b) { writeGenderBits(b, bits); });
  return true;
}

// --- Creation ---

Pk5 Pk5::create(const Template& t, const BaseStats& base, std::int64_t growthRate, bool party)
{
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
  writeTemplate(b, t, growthRate, storedNameIn(t.nickname, nicknameUnits, t.language),
                storedNameIn(t.otName, otNameUnits, t.language));
  writeGenderForm(b, t.form, static_cast<std::uint8_t>(genderCode << 1));
  setU8(b, Pk4Block::attacks, natureOffset, static_cast<std::uint8_t>(clamp(t.nature, 0, 24)));
  writeHidden(b, hidden);
  setU16(b, Pk4Block::misc, Misc::eggLocation, static_cast<std::uint16_t>(t.eggLocation & 0xFFFF));
  setU16(b, Pk4Block::misc, Misc::metLocation, static_cast<std::uint16_t>(t.metLocation & 0xFFFF));
  setU8(b, Pk4Block::misc, Misc::pokeball, static_cast<std::uint8_t>(t.pokeball & 0xFF));
  return build(b, pid, base, growthRate, party);
}

} // namespace quarn
