#include "QuarnKit/Gen3/Pk3.h"

#include <algorithm>
#include <string>
#include <utility>

#include "QuarnKit/Core/StatCalculator.h"
#include "QuarnKit/Gen3/Checksum.h"
#include "QuarnKit/Gen3/Gen3Charset.h"
#include "QuarnKit/Gen3/Pk3Crypto.h"

namespace quarn {

namespace PL = Pk3Layout;

// --- Errors -----------------------------------------------------------------------------------------------

Pk3::EvolveError::EvolveError(Kind kind, const char* message) : Error(message), kind_(kind) {}

Pk3::EvolveError Pk3::EvolveError::boxedRecord()
{
  return EvolveError(Kind::boxedRecord, "only a party record can evolve");
}

Pk3::Pk3ImportError::Pk3ImportError(Kind kind, std::int64_t byteCount, const std::string& message)
    : Error(message), kind_(kind), byteCount_(byteCount)
{
}

Pk3::Pk3ImportError Pk3::Pk3ImportError::invalidLength(std::int64_t byteCount)
{
  return Pk3ImportError(Kind::invalidLength, byteCount,
                        "a .pk3 file holds 80 bytes, not " + std::to_string(byteCount));
}

Pk3::Pk3ImportError Pk3::Pk3ImportError::checksumMismatch()
{
  return Pk3ImportError(Kind::checksumMismatch, 0, "the .pk3 record's checksum does not match its data");
}

// --- Construction -----------------------------------------------------------------------------------------

Pk3::Pk3(Bytes raw) : raw_(std::move(raw))
{
  QUARN_PRECONDITION(raw_.size() == boxedSize || raw_.size() == partySize, "a record is 80 or 100 bytes");
}

std::optional<Pk3> Pk3::fromRaw(ByteSpan raw)
{
  if (raw.size() != boxedSize && raw.size() != partySize)
    return std::nullopt;
  return Pk3(Bytes(raw.begin(), raw.end()));
}

Pk3 Pk3::fromPk3Data(ByteSpan data)
{
  if (data.size() != boxedSize)
    throw Pk3ImportError::invalidLength(static_cast<std::int64_t>(data.size()));
  Pk3 record(Bytes(data.begin(), data.end()));
  if (!record.isChecksumValid())
    throw Pk3ImportError::checksumMismatch();
  return record;
}

// --- Header -----------------------------------------------------------------------------------------------

std::uint32_t Pk3::pid() const
{
  return readU32LE(raw_, PL::pidOffset);
}
std::uint32_t Pk3::otID() const
{
  return readU32LE(raw_, PL::otIDOffset);
}
std::uint16_t Pk3::tid() const
{
  return readU16LE(raw_, PL::tidOffset);
}
std::uint16_t Pk3::sid() const
{
  return readU16LE(raw_, PL::sidOffset);
}
std::uint8_t Pk3::languageRaw() const
{
  return raw_[PL::languageOffset];
}
std::uint8_t Pk3::markings() const
{
  return raw_[PL::markingsOffset];
}
std::uint16_t Pk3::storedChecksum() const
{
  return readU16LE(raw_, PL::checksumOffset);
}

Bytes Pk3::nicknameBytes() const
{
  const auto first = raw_.begin() + static_cast<std::ptrdiff_t>(PL::nicknameOffset);
  return Bytes(first, first + static_cast<std::ptrdiff_t>(PL::nicknameLength));
}

Bytes Pk3::otNameBytes() const
{
  const auto first = raw_.begin() + static_cast<std::ptrdiff_t>(PL::otNameOffset);
  return Bytes(first, first + static_cast<std::ptrdiff_t>(PL::otNameLength));
}

std::string Pk3::nickname() const
{
  return Gen3Charset::decode(nicknameBytes());
}
std::string Pk3::otName() const
{
  return Gen3Charset::decode(otNameBytes());
}

std::int64_t Pk3::level() const
{
  return isParty() ? raw_[PL::levelOffset] : 0;
}
std::int64_t Pk3::currentHP() const
{
  return isParty() ? readU16LE(raw_, PL::currentHPOffset) : 0;
}
std::int64_t Pk3::maxHP() const
{
  return isParty() ? readU16LE(raw_, PL::maxHPOffset) : 0;
}

Bytes Pk3::decryptedBlock() const
{
  return Pk3Crypto::crypt(ByteSpan(raw_).subspan(PL::dataOffset, PL::blockSize), pid(), otID());
}

bool Pk3::isChecksumValid() const
{
  return storedChecksum() == Checksum::block(decryptedBlock());
}

// --- Decoding ---------------------------------------------------------------------------------------------

DecodedPk3 Pk3::decoded() const
{
  const Bytes plain = decryptedBlock();
  const std::uint32_t p = pid();
  const std::size_t g = PL::offset(Substructure::growth, p);
  const std::size_t a = PL::offset(Substructure::attacks, p);
  const std::size_t e = PL::offset(Substructure::evsCondition, p);
  const std::size_t m = PL::offset(Substructure::misc, p);

  DecodedPk3 d;
  d.pid = p;
  d.otID = otID();
  d.tid = tid();
  d.sid = sid();
  d.nickname = nickname();
  d.otName = otName();
  d.language = languageRaw();
  d.species = readU16LE(plain, g + PL::Growth::species);
  d.heldItem = readU16LE(plain, g + PL::Growth::heldItem);
  d.experience = readU32LE(plain, g + PL::Growth::experience);
  d.friendship = plain[g + PL::Growth::friendship];
  for (std::size_t i = 0; i < 4; ++i) {
    d.moves[i] = readU16LE(plain, a + PL::Attacks::moves + 2 * i);
    d.pp[i] = plain[a + PL::Attacks::pp + i];
  }
  d.ppUps = ppUps(plain[g + PL::Growth::ppBonuses]);
  const std::size_t ev = e + PL::EVsCondition::evs;
  d.evs = EVSpread{plain[ev], plain[ev + 1], plain[ev + 2], plain[ev + 3], plain[ev + 4], plain[ev + 5]};
  const std::size_t c = e + PL::EVsCondition::condition;
  d.contest = ContestStats{plain[c], plain[c + 1], plain[c + 2], plain[c + 3], plain[c + 4], plain[c + 5]};
  const std::uint32_t ivWord = readU32LE(plain, m + PL::Misc::ivWord);
  auto iv = [ivWord](int index) { return static_cast<std::uint8_t>((ivWord >> (5 * index)) & 0x1F); };
  d.ivs = IVSpread{iv(0), iv(1), iv(2), iv(3), iv(4), iv(5)};
  d.isEgg = ((ivWord >> 30) & 1) != 0;
  d.abilitySlot = (ivWord >> 31) & 1;
  d.pokerus = plain[m + PL::Misc::pokerus];
  d.metLocation = plain[m + PL::Misc::metLocation];
  const std::uint16_t origins = readU16LE(plain, m + PL::Misc::origins);
  d.metLevel = origins & 0x7F;
  d.originGame = (origins >> 7) & 0xF;
  d.ball = (origins >> 11) & 0xF;
  d.otGender = (origins >> 15) & 1;
  d.ribbons = readU32LE(plain, m + PL::Misc::ribbons);
  d.isShiny = isShiny();
  d.natureIndex = p % 25;
  return d;
}

bool Pk3::isShiny() const
{
  const std::uint32_t p = pid();
  return (static_cast<std::uint32_t>(tid() ^ sid()) ^ (p & 0xFFFFu) ^ (p >> 16)) < 8;
}

Gender Pk3::gender(std::uint32_t pid, std::int64_t ratio)
{
  if (ratio == 0)
    return Gender::male;
  if (ratio == 254)
    return Gender::female;
  if (ratio == 255)
    return Gender::genderless;
  return ratio > static_cast<std::int64_t>(pid & 0xFFu) ? Gender::female : Gender::male;
}

std::int64_t Pk3::unownForm(std::uint32_t pid)
{
  const std::uint32_t v =
      ((pid >> 24) & 3u) << 6 | ((pid >> 16) & 3u) << 4 | ((pid >> 8) & 3u) << 2 | (pid & 3u);
  return v % 28;
}

bool Pk3::isNicknamed(std::string_view defaultName) const
{
  const Bytes expected = Gen3Charset::encode(defaultName, static_cast<std::int64_t>(PL::nicknameLength));
  for (std::size_t i = 0; i < PL::nicknameLength; ++i) {
    const std::uint8_t stored = raw_[PL::nicknameOffset + i];
    const std::uint8_t wanted = expected[i];
    if (stored == Gen3Charset::terminator || wanted == Gen3Charset::terminator)
      return stored != wanted;
    if (stored != wanted)
      return true;
  }
  return false;
}

std::array<std::int64_t, 4> Pk3::ppUps() const
{
  const Bytes plain = decryptedBlock();
  return ppUps(plain[substructureOffset(Substructure::growth) + PL::Growth::ppBonuses]);
}

std::int64_t Pk3::maxPP(std::int64_t base, std::int64_t ppUps)
{
  const std::int64_t ups = std::clamp<std::int64_t>(ppUps, 0, 3);
  return base + (base * 20 * ups) / 100;
}

std::array<std::int64_t, 4> Pk3::ppUps(std::uint8_t bonusByte)
{
  std::array<std::int64_t, 4> counts{};
  for (std::size_t i = 0; i < 4; ++i)
    counts[i] = (bonusByte >> (2 * i)) & 3;
  return counts;
}

std::uint8_t Pk3::ppBonusByte(const std::vector<std::int64_t>& ppUps)
{
  std::uint32_t byte = 0;
  for (std::size_t i = 0; i < ppUps.size() && i < 4; ++i)
    byte |= static_cast<std::uint32_t>(std::clamp<std::int64_t>(ppUps[i], 0, 3)) << (2 * i);
  return static_cast<std::uint8_t>(byte);
}

// --- Data write cycle -------------------------------------------------------------------------------------

std::size_t Pk3::substructureOffset(Substructure s) const
{
  return PL::offset(s, pid());
}

void Pk3::storeData(ByteSpan plain)
{
  QUARN_PRECONDITION(plain.size() == PL::blockSize, "record data is 48 bytes");
  const Bytes encrypted = Pk3Crypto::crypt(plain, pid(), otID());
  std::copy(encrypted.begin(), encrypted.end(), raw_.begin() + static_cast<std::ptrdiff_t>(PL::dataOffset));
  writeU16LE(raw_, PL::checksumOffset, Checksum::block(plain));
}

void Pk3::editData(const std::function<void(MutableByteSpan plain)>& change)
{
  Bytes plain = decryptedBlock();
  change(plain);
  storeData(plain);
}

// Bits 1 ("has species") and 2 ("is an egg") of byte 0x13 follow the data; the games read both.
void Pk3::syncFlags()
{
  const Bytes plain = decryptedBlock();
  const std::size_t g = substructureOffset(Substructure::growth);
  const std::size_t m = substructureOffset(Substructure::misc);
  const std::uint16_t species = readU16LE(plain, g + PL::Growth::species);
  const bool isEgg = ((readU32LE(plain, m + PL::Misc::ivWord) >> 30) & 1) != 0;
  std::uint8_t flags = raw_[PL::flagsOffset];
  flags = static_cast<std::uint8_t>(flags & ~(PL::hasSpeciesFlag | PL::isEggFlag));
  if (species != 0)
    flags |= PL::hasSpeciesFlag;
  if (isEgg)
    flags |= PL::isEggFlag;
  raw_[PL::flagsOffset] = flags;
}

// --- Data setters -----------------------------------------------------------------------------------------

void Pk3::setSpecies(std::uint16_t species)
{
  const std::size_t g = substructureOffset(Substructure::growth);
  editData([&](MutableByteSpan plain) { writeU16LE(plain, g + PL::Growth::species, species); });
  syncFlags();
}

void Pk3::setHeldItem(std::uint16_t item)
{
  const std::size_t g = substructureOffset(Substructure::growth);
  editData([&](MutableByteSpan plain) { writeU16LE(plain, g + PL::Growth::heldItem, item); });
}

void Pk3::setExperience(std::uint32_t experience)
{
  const std::size_t g = substructureOffset(Substructure::growth);
  editData([&](MutableByteSpan plain) { writeU32LE(plain, g + PL::Growth::experience, experience); });
}

void Pk3::setFriendship(std::uint8_t friendship)
{
  const std::size_t g = substructureOffset(Substructure::growth);
  editData([&](MutableByteSpan plain) { plain[g + PL::Growth::friendship] = friendship; });
}

void Pk3::setMove(std::int64_t slot, std::uint16_t move)
{
  QUARN_PRECONDITION(slot >= 0 && slot <= 3, "move slot 0 to 3");
  const std::size_t a = substructureOffset(Substructure::attacks);
  editData([&](MutableByteSpan plain) {
    writeU16LE(plain, a + PL::Attacks::moves + 2 * static_cast<std::size_t>(slot), move);
  });
}

void Pk3::setPP(std::int64_t slot, std::uint8_t pp)
{
  QUARN_PRECONDITION(slot >= 0 && slot <= 3, "move slot 0 to 3");
  const std::size_t a = substructureOffset(Substructure::attacks);
  editData([&](MutableByteSpan plain) { plain[a + PL::Attacks::pp + static_cast<std::size_t>(slot)] = pp; });
}

void Pk3::setPPUps(std::int64_t slot, std::int64_t count)
{
  QUARN_PRECONDITION(slot >= 0 && slot <= 3, "move slot 0 to 3");
  const std::size_t g = substructureOffset(Substructure::growth);
  const unsigned shift = 2 * static_cast<unsigned>(slot);
  const auto value = static_cast<unsigned>(std::clamp<std::int64_t>(count, 0, 3));
  editData([&](MutableByteSpan plain) {
    std::uint8_t& byte = plain[g + PL::Growth::ppBonuses];
    byte = static_cast<std::uint8_t>((byte & ~(3u << shift)) | (value << shift));
  });
}

void Pk3::setEVs(const EVSpread& evs)
{
  const std::size_t e = substructureOffset(Substructure::evsCondition) + PL::EVsCondition::evs;
  editData([&](MutableByteSpan plain) {
    plain[e] = evs.hp;
    plain[e + 1] = evs.attack;
    plain[e + 2] = evs.defense;
    plain[e + 3] = evs.speed;
    plain[e + 4] = evs.specialAttack;
    plain[e + 5] = evs.specialDefense;
  });
}

namespace {
std::uint32_t packIVs(const IVSpread& ivs)
{
  const std::array<std::uint8_t, 6> values = {ivs.hp,    ivs.attack,        ivs.defense,
                                              ivs.speed, ivs.specialAttack, ivs.specialDefense};
  std::uint32_t word = 0;
  for (std::size_t i = 0; i < values.size(); ++i)
    word |= static_cast<std::uint32_t>(values[i] & 0x1Fu) << (5 * i);
  return word;
}
} // namespace

void Pk3::setIVs(const IVSpread& ivs)
{
  const std::size_t at = substructureOffset(Substructure::misc) + PL::Misc::ivWord;
  editData([&](MutableByteSpan plain) {
    const std::uint32_t kept = readU32LE(plain, at) & 0xC0000000u;
    writeU32LE(plain, at, kept | packIVs(ivs));
  });
}

namespace {
void editOrigins(MutableByteSpan plain, std::size_t at, std::uint16_t mask, unsigned shift,
                 std::int64_t value)
{
  const auto field = static_cast<std::uint16_t>((static_cast<std::uint64_t>(value) << shift) & mask);
  writeU16LE(plain, at, static_cast<std::uint16_t>((readU16LE(plain, at) & ~mask) | field));
}
} // namespace

void Pk3::setMetLevel(std::int64_t level)
{
  const std::size_t at = substructureOffset(Substructure::misc) + PL::Misc::origins;
  editData([&](MutableByteSpan plain) { editOrigins(plain, at, 0x007F, 0, level); });
}

void Pk3::setOriginGame(std::int64_t game)
{
  const std::size_t at = substructureOffset(Substructure::misc) + PL::Misc::origins;
  editData([&](MutableByteSpan plain) { editOrigins(plain, at, 0x0780, 7, game); });
}

void Pk3::setBall(std::int64_t ball)
{
  const std::size_t at = substructureOffset(Substructure::misc) + PL::Misc::origins;
  editData([&](MutableByteSpan plain) { editOrigins(plain, at, 0x7800, 11, ball); });
}

void Pk3::setOTGender(std::int64_t gender)
{
  const std::size_t at = substructureOffset(Substructure::misc) + PL::Misc::origins;
  editData([&](MutableByteSpan plain) { editOrigins(plain, at, 0x8000, 15, gender); });
}

void Pk3::setMetLocation(std::int64_t location)
{
  const std::size_t at = substructureOffset(Substructure::misc) + PL::Misc::metLocation;
  editData([&](MutableByteSpan plain) { plain[at] = static_cast<std::uint8_t>(location & 0xFF); });
}

void Pk3::setModernFatefulEncounter(bool on)
{
  const std::size_t at = substructureOffset(Substructure::misc) + PL::Misc::ribbons;
  editData([&](MutableByteSpan plain) {
    const std::uint32_t word = readU32LE(plain, at) & ~modernFatefulEncounterMask;
    writeU32LE(plain, at, on ? (word | modernFatefulEncounterMask) : word);
  });
}

// --- Header and party writers -----------------------------------------------------------------------------

void Pk3::setNickname(std::string_view name)
{
  const Bytes encoded = Gen3Charset::encode(name, static_cast<std::int64_t>(PL::nicknameLength));
  std::copy(encoded.begin(), encoded.end(), raw_.begin() + static_cast<std::ptrdiff_t>(PL::nicknameOffset));
}

void Pk3::clearNickname(std::string_view defaultName)
{
  setNickname(defaultName);
}

void Pk3::setLanguage(std::uint8_t language)
{
  raw_[PL::languageOffset] = language;
}

void Pk3::clearStatus()
{
  if (isParty())
    writeU32LE(raw_, PL::statusOffset, 0);
}

void Pk3::setLevel(std::int64_t level, std::int64_t growthRate)
{
  const std::int64_t clamped = std::clamp<std::int64_t>(level, 1, 100);
  setExperience(StatCalculator::experience(clamped, growthRate));
  if (isParty())
    raw_[PL::levelOffset] = static_cast<std::uint8_t>(clamped);
}

// --- Party form, evolution and files ----------------------------------------------------------------------

void Pk3::writeBattleStats(const BaseStats& stats)
{
  Bytes& raw = raw_;
  auto clampStat = [](std::int64_t v) {
    return static_cast<std::uint16_t>(std::clamp<std::int64_t>(v, 0, 65535));
  };
  writeU16LE(raw, PL::currentHPOffset, clampStat(stats.hp));
  writeU16LE(raw, PL::maxHPOffset, clampStat(stats.hp));
  writeU16LE(raw, PL::attackOffset, clampStat(stats.attack));
  writeU16LE(raw, PL::defenseOffset, clampStat(stats.defense));
  writeU16LE(raw, PL::speedOffset, clampStat(stats.speed));
  writeU16LE(raw, PL::specialAttackOffset, clampStat(stats.specialAttack));
  writeU16LE(raw, PL::specialDefenseOffset, clampStat(stats.specialDefense));
}

void Pk3::recomputeBattleStats(const BaseStats& base)
{
  if (!isParty())
    return;
  const std::int64_t lvl = std::clamp<std::int64_t>(raw_[PL::levelOffset], 1, 100);
  const DecodedPk3 d = decoded();
  const BaseStats stats =
      StatCalculator::stats(base, d.ivs, d.evs, lvl, d.natureIndex, std::int64_t{d.species}, false);
  writeBattleStats(stats);
}

Pk3 Pk3::asBoxed() const
{
  if (!isParty())
    return *this;
  return Pk3(Bytes(raw_.begin(), raw_.begin() + static_cast<std::ptrdiff_t>(boxedSize)));
}

Pk3 Pk3::asParty(const BaseStats& baseStats, std::int64_t growthRate) const
{
  if (isParty())
    return *this;
  Bytes bytes = raw_;
  bytes.resize(partySize, 0);
  Pk3 party(std::move(bytes));
  const std::int64_t lvl = StatCalculator::level(party.decoded().experience, growthRate);
  party.raw_[PL::levelOffset] = static_cast<std::uint8_t>(lvl);
  party.raw_[PL::mailOffset] = 0xFF;
  party.recomputeBattleStats(baseStats);
  return party;
}

void Pk3::evolveAsIfTraded(std::int64_t toSpecies, const BaseStats& baseStats,
                           std::string_view currentDefaultName, std::string_view newDefaultName,
                           bool consumesHeldItem)
{
  if (!isParty())
    throw EvolveError::boxedRecord();
  const bool rename = languageRaw() == englishLanguage && !isNicknamed(currentDefaultName);
  setSpecies(static_cast<std::uint16_t>(static_cast<std::uint64_t>(toSpecies) & 0xFFFFu));
  if (consumesHeldItem)
    setHeldItem(0);
  if (rename)
    setNickname(newDefaultName);
  recomputeBattleStats(baseStats);
}

Bytes Pk3::exportPk3() const
{
  return asBoxed().raw_;
}

} // namespace quarn
