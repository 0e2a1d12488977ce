#include "QuarnKit/Gen1/Gen1Save.h"

#include <algorithm>
#include <bit>

#include "QuarnKit/Gen1/Gen1Charset.h"
#include "QuarnKit/Gen1/Gen1SaveLayout.h"
#include "QuarnKit/StatCalculator.h"

namespace quarn {

namespace L = Gen1SaveLayout;
namespace R = Gen1SaveLayout::Record;

namespace {

std::int64_t clampTo(std::int64_t value, std::int64_t low, std::int64_t high)
{
  return std::clamp(value, low, high);
}

std::uint8_t low8(std::int64_t value)
{
  return static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) & 0xFF);
}

// An 11-byte trainer or original-trainer name field holding at most seven characters, as the games allow.
Bytes encodeTrainerName(std::string_view name)
{
  Bytes field = Gen1Charset::encode(name, Gen1Save::maxTrainerNameLength + 1);
  field.resize(L::nameLength, Gen1Charset::terminator);
  return field;
}

// Whether the games can read this move list: every ID in the move table, a first move, and no move after an
// empty slot (the games stop at the first empty slot).
bool movesReadable(const std::array<std::int64_t, 4>& moves)
{
  if (moves[0] == 0)
    return false;
  bool emptySeen = false;
  for (const std::int64_t move : moves) {
    if (move < 0 || move > L::lastMove)
      return false;
    if (move == 0)
      emptySeen = true;
    else if (emptySeen)
      return false;
  }
  return true;
}

} // namespace

Gen1Save::Gen1Save(ByteSpan data) : file(data)
{
  // The banks only hold boxes once the player has changed box; before that they may hold anything.
  if ((file.raw()[L::selectedBox] & L::boxBanksInUseFlag) == 0)
    return;
  for (int bank = 0; bank < 2; ++bank) {
    const Gen1SaveFile::BankCheck check = file.bankCheck(bank);
    if (check.valid())
      continue;
    BoxBankWarning warning;
    warning.bank = bank;
    warning.found = check.foundBank;
    warning.expected = check.expectedBank;
    for (std::size_t i = 0; i < L::boxesPerBank; ++i)
      if (check.foundBoxes[i] != check.expectedBoxes[i])
        warning.boxesWithBadChecksum.push_back(bank * static_cast<int>(L::boxesPerBank) +
                                               static_cast<int>(i));
    boxBankWarnings_.push_back(std::move(warning));
  }
}

// --- Reads ------------------------------------------------------------------------------------------------

std::string Gen1Save::trainerName() const
{
  return Gen1Charset::decode(ByteSpan(file.raw()).subspan(L::trainerName, L::nameLength));
}

std::int64_t Gen1Save::trainerID() const
{
  return readU16BE(file.raw(), L::trainerID);
}

std::int64_t Gen1Save::money() const
{
  std::int64_t value = 0;
  for (std::size_t i = 0; i < 3; ++i) {
    const std::uint8_t b = file.raw()[L::money + i];
    // Nibbles above 9 are not rejected; they count with their value in their digit place.
    value = value * 100 + (b >> 4) * 10 + (b & 0x0F);
  }
  return value;
}

std::uint8_t Gen1Save::badges() const
{
  return file.raw()[L::badges];
}

std::int64_t Gen1Save::badgeCount() const
{
  return std::popcount(badges());
}

Gen1Save::PlayTime Gen1Save::playTime() const
{
  const Bytes& raw = file.raw();
  return PlayTime{raw[L::playHours], raw[L::playMinutes], raw[L::playSeconds], raw[L::playMaxed] != 0};
}

std::set<std::int64_t> Gen1Save::dexFlags(const Bytes& image, std::size_t offset)
{
  std::set<std::int64_t> numbers;
  for (std::int64_t number = 1; number <= 151; ++number) {
    const std::size_t bit = static_cast<std::size_t>(number - 1);
    if ((image[offset + bit / 8] >> (bit % 8)) & 1)
      numbers.insert(number);
  }
  return numbers;
}

std::set<std::int64_t> Gen1Save::caughtSpecies() const
{
  return dexFlags(file.raw(), L::dexOwned);
}

std::set<std::int64_t> Gen1Save::seenSpecies() const
{
  return dexFlags(file.raw(), L::dexSeen);
}

std::int64_t Gen1Save::partyCount() const
{
  return std::min<std::int64_t>(file.raw()[L::partyCount], maxParty);
}

std::vector<Gen1Save::PartyMember> Gen1Save::party() const
{
  std::vector<PartyMember> members;
  for (int slot = 0; slot < partyCount(); ++slot) {
    const std::size_t r = recordOffset(slot);
    members.push_back(PartyMember{file.raw()[r + R::species], file.raw()[r + R::level]});
  }
  return members;
}

std::vector<Pk1> Gen1Save::partyPokemon() const
{
  const ByteSpan image(file.raw());
  std::vector<Pk1> members;
  for (int slot = 0; slot < partyCount(); ++slot) {
    const auto s = static_cast<std::size_t>(slot);
    members.emplace_back(image.subspan(recordOffset(slot), L::partyRecordSize),
                         image.subspan(L::partyNicknames + L::nameLength * s, L::nameLength),
                         image.subspan(L::partyOTNames + L::nameLength * s, L::nameLength));
  }
  return members;
}

std::vector<Gen1Save::BoxMember> Gen1Save::readBox(std::size_t start) const
{
  const ByteSpan image(file.raw());
  const std::size_t count = std::min<std::size_t>(image[start + L::boxCount], L::monsPerBox);
  std::vector<BoxMember> members;
  for (std::size_t k = 0; k < count; ++k) {
    const std::size_t record = start + L::boxRecords + L::boxRecordSize * k;
    members.push_back(BoxMember{
        image[record + R::species], image[record + R::boxLevel],
        Gen1Charset::decode(image.subspan(start + L::boxNicknames + L::nameLength * k, L::nameLength))});
  }
  return members;
}

std::vector<std::vector<Gen1Save::BoxMember>> Gen1Save::boxes() const
{
  const std::uint8_t selectedByte = file.raw()[L::selectedBox];
  const std::size_t selected = selectedByte & 0x7F;
  const bool banksInUse = (selectedByte & L::boxBanksInUseFlag) != 0;
  std::vector<std::vector<BoxMember>> result(L::numBoxes);
  for (std::size_t box = 0; box < L::numBoxes; ++box) {
    if (box == selected)
      result[box] = readBox(L::currentBox);
    else if (banksInUse)
      result[box] = readBox(boxBankStarts[box / L::boxesPerBank] + L::boxSize * (box % L::boxesPerBank));
  }
  return result;
}

// --- Edits ------------------------------------------------------------------------------------------------

std::size_t Gen1Save::recordOffset(int slot) const
{
  QUARN_PRECONDITION(slot >= 0 && slot < maxParty, "Generation I party slot out of range");
  return L::partyRecords + L::partyRecordSize * static_cast<std::size_t>(slot);
}

bool Gen1Save::slotLive(int slot) const
{
  QUARN_PRECONDITION(slot >= 0 && slot < maxParty, "Generation I party slot out of range");
  return slot < file.raw()[L::partyCount];
}

void Gen1Save::put8(std::size_t offset, std::uint8_t value)
{
  const std::array<std::uint8_t, 1> bytes = {value};
  file.write(bytes, offset);
}

void Gen1Save::put16(std::size_t offset, std::uint16_t value)
{
  std::array<std::uint8_t, 2> bytes{};
  writeU16BE(bytes, 0, value);
  file.write(bytes, offset);
}

void Gen1Save::put24(std::size_t offset, std::uint32_t value)
{
  std::array<std::uint8_t, 3> bytes{};
  writeU24BE(bytes, 0, value);
  file.write(bytes, offset);
}

void Gen1Save::setTrainerName(std::string_view name)
{
  file.write(encodeTrainerName(name), L::trainerName);
  file.recomputeChecksums();
}

void Gen1Save::storeStats(int slot, const Gen1BaseStats& base)
{
  const std::size_t r = recordOffset(slot);
  const Bytes& raw = file.raw();
  const std::int64_t level = clampTo(raw[r + R::level], 1, 100);
  const std::int64_t dvAttack = raw[r + R::dvs] >> 4;
  const std::int64_t dvDefense = raw[r + R::dvs] & 0x0F;
  const std::int64_t dvSpeed = raw[r + R::dvs + 1] >> 4;
  const std::int64_t dvSpecial = raw[r + R::dvs + 1] & 0x0F;
  const std::int64_t dvHP = (dvAttack & 1) * 8 + (dvDefense & 1) * 4 + (dvSpeed & 1) * 2 + (dvSpecial & 1);

  struct Row {
    std::int64_t base;
    std::int64_t dv;
    std::size_t statExp;
    std::size_t target;
    bool isHP;
  };
  const std::array<Row, 5> rows = {Row{base.hp, dvHP, R::statExp, R::maxHP, true},
                                   Row{base.attack, dvAttack, R::statExp + 2, R::attack, false},
                                   Row{base.defense, dvDefense, R::statExp + 4, R::defense, false},
                                   Row{base.speed, dvSpeed, R::statExp + 6, R::speed, false},
                                   Row{base.special, dvSpecial, R::statExp + 8, R::special, false}};
  for (const Row& row : rows) {
    const std::int64_t statExp = readU16BE(file.raw(), r + row.statExp);
    const std::int64_t value = StatCalculator::gen1Stat(row.base, row.dv, statExp, level, row.isHP);
    put16(r + row.target, static_cast<std::uint16_t>(value));
  }
  const std::uint16_t maxHP = readU16BE(file.raw(), r + R::maxHP);
  if (readU16BE(file.raw(), r + R::currentHP) > maxHP)
    put16(r + R::currentHP, maxHP);
}

void Gen1Save::recomputeStats(int slot, const Gen1BaseStats& base)
{
  if (!slotLive(slot))
    return;
  storeStats(slot, base);
  file.recomputeChecksums();
}

void Gen1Save::setPartyLevel(int slot, std::int64_t level, const Gen1BaseStats& base, std::int64_t growthRate)
{
  if (!slotLive(slot))
    return;
  const std::size_t r = recordOffset(slot);
  const std::int64_t clamped = clampTo(level, 1, 100);
  put8(r + R::level, static_cast<std::uint8_t>(clamped));
  put24(r + R::experience, StatCalculator::experience(clamped, growthRate));
  recomputeStats(slot, base);
}

void Gen1Save::setPartySpecies(int slot, std::int64_t internalSpecies, const Gen1BaseStats& base,
                               std::int64_t type1, std::int64_t type2, std::int64_t catchRate)
{
  if (!slotLive(slot))
    return;
  const std::size_t r = recordOffset(slot);
  put8(r + R::species, low8(internalSpecies));
  put8(L::partySpeciesList + static_cast<std::size_t>(slot), low8(internalSpecies));
  put8(r + R::type1, low8(type1));
  put8(r + R::type2, low8(type2));
  put8(r + R::catchRate, low8(catchRate));
  recomputeStats(slot, base);
}

void Gen1Save::setPartyDVs(int slot, std::int64_t attack, std::int64_t defense, std::int64_t speed,
                           std::int64_t special, const Gen1BaseStats& base)
{
  if (!slotLive(slot))
    return;
  const auto packed =
      static_cast<std::uint16_t>(clampTo(attack, 0, 15) * 4096 + clampTo(defense, 0, 15) * 256 +
                                 clampTo(speed, 0, 15) * 16 + clampTo(special, 0, 15));
  put16(recordOffset(slot) + R::dvs, packed);
  recomputeStats(slot, base);
}

void Gen1Save::setPartyStatExp(int slot, int index, std::int64_t value, const Gen1BaseStats& base)
{
  if (!slotLive(slot) || index < 0 || index > 4)
    return;
  put16(recordOffset(slot) + R::statExp + 2 * static_cast<std::size_t>(index),
        static_cast<std::uint16_t>(clampTo(value, 0, 65535)));
  recomputeStats(slot, base);
}

void Gen1Save::setPartyMove(int slot, int index, std::int64_t moveID, std::int64_t pp)
{
  if (!slotLive(slot) || index < 0 || index > 3)
    return;
  const std::size_t r = recordOffset(slot);
  std::array<std::int64_t, 4> moves{};
  for (std::size_t k = 0; k < 4; ++k)
    moves[k] = file.raw()[r + R::moves + k];
  moves[static_cast<std::size_t>(index)] = moveID;
  if (!movesReadable(moves))
    return;
  put8(r + R::moves + static_cast<std::size_t>(index), static_cast<std::uint8_t>(moveID));
  put8(r + R::pp + static_cast<std::size_t>(index), static_cast<std::uint8_t>(clampTo(pp, 0, 63)));
  file.recomputeChecksums();
}

void Gen1Save::setPartyNickname(int slot, std::string_view name)
{
  if (!slotLive(slot))
    return;
  file.write(Gen1Charset::encode(name, L::nameLength),
             L::partyNicknames + L::nameLength * static_cast<std::size_t>(slot));
  file.recomputeChecksums();
}

void Gen1Save::setPartyOTName(int slot, std::string_view name)
{
  if (!slotLive(slot))
    return;
  file.write(encodeTrainerName(name), L::partyOTNames + L::nameLength * static_cast<std::size_t>(slot));
  file.recomputeChecksums();
}

void Gen1Save::setPartyOTID(int slot, std::int64_t id)
{
  if (!slotLive(slot))
    return;
  put16(recordOffset(slot) + R::otID, static_cast<std::uint16_t>(clampTo(id, 0, 65535)));
  file.recomputeChecksums();
}

bool Gen1Save::copyPartyMember(int from, int to)
{
  QUARN_PRECONDITION(from >= 0 && from < maxParty && to >= 0 && to <= maxParty,
                     "Generation I party slot out of range");
  // Slot 6 is the append position of a full party: refused like any copy onto a full party.
  if (to == maxParty)
    return false;
  const int count = file.raw()[L::partyCount];
  if (count <= maxParty && (from >= count || to > count || (to == count && count == maxParty)))
    return false;
  const Bytes record(file.raw().begin() + static_cast<std::ptrdiff_t>(recordOffset(from)),
                     file.raw().begin() +
                         static_cast<std::ptrdiff_t>(recordOffset(from) + L::partyRecordSize));
  file.write(record, recordOffset(to));
  for (const std::size_t table : {L::partyNicknames, L::partyOTNames}) {
    const std::size_t source = table + L::nameLength * static_cast<std::size_t>(from);
    const Bytes name(file.raw().begin() + static_cast<std::ptrdiff_t>(source),
                     file.raw().begin() + static_cast<std::ptrdiff_t>(source + L::nameLength));
    file.write(name, table + L::nameLength * static_cast<std::size_t>(to));
  }
  // The species list follows the record in every case, so it never disagrees with the party.
  put8(L::partySpeciesList + static_cast<std::size_t>(to), record[R::species]);
  if (to == count) {
    put8(L::partyCount, static_cast<std::uint8_t>(count + 1));
    if (to + 1 <= 5)
      put8(L::partySpeciesList + static_cast<std::size_t>(to) + 1, 0xFF);
  }
  file.recomputeChecksums();
  return true;
}

std::optional<int> Gen1Save::addToParty(const NewPartyMember& member)
{
  const int t = file.raw()[L::partyCount];
  if (t > 5)
    return std::nullopt;
  std::array<std::int64_t, 4> moves{};
  for (std::size_t k = 0; k < 4 && k < member.moves.size(); ++k)
    moves[k] = member.moves[k];
  if (!movesReadable(moves))
    return std::nullopt;

  const std::size_t r = recordOffset(t);
  const std::int64_t level = clampTo(member.level, 1, 100);
  Bytes record(L::partyRecordSize, 0);
  record[R::species] = low8(member.internalSpecies);
  record[R::type1] = low8(member.type1);
  record[R::type2] = low8(member.type2);
  record[R::catchRate] = low8(member.catchRate);
  for (std::size_t k = 0; k < 4; ++k) {
    record[R::moves + k] = static_cast<std::uint8_t>(moves[k]);
    record[R::pp + k] = k < member.pp.size() ? static_cast<std::uint8_t>(clampTo(member.pp[k], 0, 63)) : 0;
  }
  writeU16BE(record, R::otID, static_cast<std::uint16_t>(clampTo(member.otID, 0, 65535)));
  writeU24BE(record, R::experience, StatCalculator::experience(level, member.growthRate));
  writeU16BE(record, R::dvs,
             static_cast<std::uint16_t>(
                 clampTo(member.dvAttack, 0, 15) * 4096 + clampTo(member.dvDefense, 0, 15) * 256 +
                 clampTo(member.dvSpeed, 0, 15) * 16 + clampTo(member.dvSpecial, 0, 15)));
  for (std::size_t k = 0; k < 5; ++k)
    writeU16BE(record, R::statExp + 2 * k,
               k < member.statExp.size() ? static_cast<std::uint16_t>(clampTo(member.statExp[k], 0, 65535))
                                         : 0);
  record[R::level] = static_cast<std::uint8_t>(level);
  file.write(record, r);

  const auto slot = static_cast<std::size_t>(t);
  put8(L::partyCount, static_cast<std::uint8_t>(t + 1));
  put8(L::partySpeciesList + slot, record[R::species]);
  if (t != 5)
    put8(L::partySpeciesList + slot + 1, 0xFF);
  storeStats(t, member.base);
  put16(r + R::currentHP, readU16BE(file.raw(), r + R::maxHP));
  file.write(Gen1Charset::encode(member.nickname, L::nameLength), L::partyNicknames + L::nameLength * slot);
  file.write(encodeTrainerName(member.otName), L::partyOTNames + L::nameLength * slot);
  file.recomputeChecksums();
  return t;
}

void Gen1Save::healParty(int slot, const Gen1BaseStats& base, const std::vector<std::int64_t>& maxPP)
{
  if (!slotLive(slot))
    return;
  const std::size_t r = recordOffset(slot);
  put8(r + R::status, 0);
  storeStats(slot, base);
  put16(r + R::currentHP, readU16BE(file.raw(), r + R::maxHP));
  for (std::size_t k = 0; k < 4 && k < maxPP.size(); ++k) {
    const std::uint8_t ppUps = file.raw()[r + R::pp + k] & 0xC0;
    put8(r + R::pp + k, static_cast<std::uint8_t>(ppUps | clampTo(maxPP[k], 0, 63)));
  }
  file.recomputeChecksums();
}

} // namespace quarn
