#include <algorithm>
#include <array>

#include "QuarnKit/Core/PersonalitySearch.h"
#include "QuarnKit/Gen3/Pk3.h"

namespace quarn {

namespace PL = Pk3Layout;

namespace {

std::int64_t nonNegativeModulo(std::int64_t value, std::int64_t modulus)
{
  const std::int64_t r = value % modulus;
  return r < 0 ? r + modulus : r;
}

// A request in the form the acceptance test reads. `shiny` absent accepts either shininess.
struct Constraints {
  std::uint32_t nature = 0;
  std::uint32_t abilityBit = 0;
  std::optional<bool> shiny;
  std::optional<Gender> gender;
  std::int64_t ratio = 0;
  std::uint16_t tid = 0;
  std::uint16_t sid = 0;
  std::optional<std::uint32_t> unownLetter;
};

bool genderAccepts(const Constraints& c, std::uint32_t lowByte)
{
  if (!c.gender)
    return true;
  switch (c.ratio) {
  case 0:
    return *c.gender == Gender::male;
  case 254:
    return *c.gender == Gender::female;
  case 255:
    return *c.gender == Gender::genderless;
  default:
    break;
  }
  if (*c.gender == Gender::female)
    return c.ratio > static_cast<std::int64_t>(lowByte);
  if (*c.gender == Gender::male)
    return c.ratio <= static_cast<std::int64_t>(lowByte);
  return false;
}

bool accepts(const Constraints& c, std::uint32_t p)
{
  if (p % 25 != c.nature)
    return false;
  if (!c.unownLetter && (p & 1u) != c.abilityBit)
    return false;
  if (c.shiny) {
    const bool shiny = (static_cast<std::uint32_t>(c.tid ^ c.sid) ^ (p & 0xFFFFu) ^ (p >> 16)) < 8;
    if (shiny != *c.shiny)
      return false;
  }
  if (c.unownLetter && static_cast<std::uint32_t>(Pk3::unownForm(p)) != *c.unownLetter)
    return false;
  return genderAccepts(c, p & 0xFFu);
}

// Whether some low byte meets the conditions that read only the low byte: the gender, the ability bit and,
// for Unown, the letter's lowest bit pair (every v with v % 28 = L has v % 4 = L % 4). Without a shiny
// request nothing else can fail: bits 10-15 of the PID (each step −1 modulo 25) reach every nature, bits
// 16-17 and 24-25 carry the letter's other pairs, and bits 26-31 leave three ways to the same nature, at
// most one of them shiny. With a shiny request the exhaustive phase 1 decides.
bool lowByteSatisfiable(const Constraints& c)
{
  for (std::uint32_t b = 0; b < 256; ++b) {
    const bool pairOK = c.unownLetter ? (b & 3u) == (*c.unownLetter & 3u) : (b & 1u) == c.abilityBit;
    if (pairOK && genderAccepts(c, b))
      return true;
  }
  return false;
}

} // namespace

// A request no PID can meet is relaxed before any open-ended search, dropping in this fixed order: the
// forced gender, then the shiny request, then both. Nature, ability bit and Unown letter are always kept.
std::uint32_t Pk3::searchPID(const PIDRequest& request)
{
  Constraints full;
  full.nature = static_cast<std::uint32_t>(nonNegativeModulo(request.nature, 25));
  full.abilityBit = static_cast<std::uint32_t>(request.abilitySlot & 1);
  full.shiny = request.shiny;
  full.gender = request.forcedGender;
  full.ratio = request.genderRatio;
  full.tid = request.tid;
  full.sid = request.sid;
  if (request.unownLetter)
    full.unownLetter = static_cast<std::uint32_t>(nonNegativeModulo(*request.unownLetter, 28));

  Constraints noGender = full;
  noGender.gender.reset();
  Constraints noShiny = full;
  noShiny.shiny.reset();
  Constraints neither = noGender;
  neither.shiny.reset();

  const std::array<Constraints, 4> attempts = {full, noGender, noShiny, neither};
  for (const Constraints& c : attempts) {
    if (!lowByteSatisfiable(c))
      continue;
    auto accept = [&c](std::uint32_t p) { return accepts(c, p); };
    if (c.shiny.value_or(false)) {
      // Phase 1 lists every shiny PID, so when it finds nothing no later phase could.
      if (auto pid = PersonalitySearch::firstShiny(c.tid, c.sid, accept))
        return *pid;
      continue;
    }
    if (auto pid = PersonalitySearch::search(false, c.tid, c.sid, accept))
      return *pid;
  }
  // `neither` always has a solution (nature and one low bit pair), found by phase 2 or 3.
  QUARN_PRECONDITION(false, "personality search found no value");
  return 0;
}

void Pk3::rebuild(std::uint32_t newPID)
{
  const Bytes oldPlain = decryptedBlock();
  const std::uint32_t oldPID = pid();
  Bytes plain(PL::blockSize, 0);
  for (Substructure s : allSubstructures) {
    const std::size_t from = PL::offset(s, oldPID);
    const std::size_t to = PL::offset(s, newPID);
    std::copy_n(oldPlain.begin() + static_cast<std::ptrdiff_t>(from), PL::substructureSize,
                plain.begin() + static_cast<std::ptrdiff_t>(to));
  }
  const std::size_t ivAt = PL::offset(Substructure::misc, newPID) + PL::Misc::ivWord;
  const std::uint32_t ivWord = (readU32LE(plain, ivAt) & 0x7FFFFFFFu) | ((newPID & 1u) << 31);
  writeU32LE(plain, ivAt, ivWord);

  writeU32LE(raw_, PL::pidOffset, newPID);
  storeData(plain);
}

void Pk3::regeneratePID(std::int64_t nature, bool shiny, std::optional<Gender> forcedGender,
                        std::int64_t abilitySlot, std::int64_t genderRatio)
{
  PIDRequest request;
  request.nature = nature;
  request.abilitySlot = abilitySlot;
  request.shiny = shiny;
  request.forcedGender = forcedGender;
  request.genderRatio = genderRatio;
  request.tid = tid();
  request.sid = sid();
  if (decoded().species == unownSpecies)
    request.unownLetter = unownForm(pid());
  rebuild(searchPID(request));
}

void Pk3::setNature(std::int64_t nature, std::int64_t genderRatio)
{
  const DecodedPk3 d = decoded();
  regeneratePID(nature, d.isShiny, gender(d.pid, genderRatio), d.abilitySlot, genderRatio);
}

void Pk3::setShiny(bool shiny, std::int64_t genderRatio)
{
  const DecodedPk3 d = decoded();
  regeneratePID(d.natureIndex, shiny, gender(d.pid, genderRatio), d.abilitySlot, genderRatio);
}

void Pk3::setAbilitySlot(std::int64_t slot, std::int64_t genderRatio)
{
  const DecodedPk3 d = decoded();
  regeneratePID(d.natureIndex, d.isShiny, gender(d.pid, genderRatio), slot, genderRatio);
}

void Pk3::setGender(Gender gender, std::int64_t genderRatio)
{
  const DecodedPk3 d = decoded();
  regeneratePID(d.natureIndex, d.isShiny, gender, d.abilitySlot, genderRatio);
}

} // namespace quarn
