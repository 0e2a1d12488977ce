#include "QuarnKit/Gen1/Gen1Save.h"

#include <algorithm>
#include <bit>

#include "QuarnKit/Core/StatCalculator.h"
#include "QuarnKit/Gen1/GameBoyParty.h"
#include "QuarnKit/Gen1/Gen1Charset.h"
#include "QuarnKit/Gen1/Gen1SaveLayout.h"

namespace quarn {

namespace L = Gen1SaveLayout;
namespace R = Gen1SaveLayout::Record;

namespace {

std::uint8_t low8(std::int64_t value)
{
  return static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) & 0xFF);
}

// An 11-byte trainer or original-trainer name field holding at most seven characters, as the games allow.
Bytes encodeTrainerName(std::string_view name)
{
  return GameBoyParty::trainerNameField(Gen1Charset::encode(name, Gen1Save::maxTrainerNameLength + 1),
                                        Gen1Charset::terminator);
}

static_assert(L::partySpeciesList == L::partyCount + 1 && L::partyRecords == L::partyCount + 8);
static_assert(L::nameLength == GameBoyParty::nameLength && Gen1Save::maxParty == GameBoyParty::maxParty);

constexpr GameBoyParty::PartyLayout partyLayout{L::partyCount,
                                                L::partyRecordSize,
                                                L::partyOTNames - L::partyCount,
                                                L::partyNicknames - L::partyCount,
                                                {R::species, R::moves, R::otID, R::experience, R::statExp,
                                                 R::dvs, R::pp, R::level, R::status, R::currentHP, R::maxHP},
                                                L::lastMove,
                                                "Generation I party slot out of range"};

GameBoyParty::Editor edit(Gen1SaveFile& file)
{
  return GameBoyParty::Editor::of(file, &Gen1SaveFile::recomputeChecksums, partyLayout);
}

std::size_t recordOffset(int slot)
{
  return GameBoyParty::recordOffset(partyLayout, slot);
}

// HP, Attack, Defense, Speed and Special, each from its own DV and stat experience.
std::array<GameBoyParty::StatSlot, 5> statSlots(const Gen1Save::Gen1BaseStats& base)
{
  return {{{base.hp, 0, R::maxHP},
           {base.attack, 1, R::attack},
           {base.defense, 2, R::defense},
           {base.speed, 3, R::speed},
           {base.special, 4, R::special}}};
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

std::set<std::int64_t> Gen1Save::caughtSpecies() const
{
  return GameBoyParty::dexFlags(file.raw(), L::dexOwned, 151);
}

std::set<std::int64_t> Gen1Save::seenSpecies() const
{
  return GameBoyParty::dexFlags(file.raw(), L::dexSeen, 151);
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

void Gen1Save::setTrainerName(std::string_view name)
{
  file.write(encodeTrainerName(name), L::trainerName);
  file.recomputeChecksums();
}

void Gen1Save::recomputeStats(int slot, const Gen1BaseStats& base)
{
  edit(file).recomputeStats(slot, statSlots(base));
}

void Gen1Save::setPartyLevel(int slot, std::int64_t level, const Gen1BaseStats& base, std::int64_t growthRate)
{
  edit(file).setLevel(slot, level, growthRate, statSlots(base));
}

void Gen1Save::setPartySpecies(int slot, std::int64_t internalSpecies, const Gen1BaseStats& base,
                               std::int64_t type1, std::int64_t type2, std::int64_t catchRate)
{
  auto party = edit(file);
  if (!party.slotLive(slot))
    return;
  const std::size_t r = recordOffset(slot);
  party.put8(r + R::species, low8(internalSpecies));
  party.put8(L::partySpeciesList + static_cast<std::size_t>(slot), low8(internalSpecies));
  party.put8(r + R::type1, low8(type1));
  party.put8(r + R::type2, low8(type2));
  party.put8(r + R::catchRate, low8(catchRate));
  party.recomputeStats(slot, statSlots(base));
}

void Gen1Save::setPartyDVs(int slot, std::int64_t attack, std::int64_t defense, std::int64_t speed,
                           std::int64_t special, const Gen1BaseStats& base)
{
  edit(file).setDVs(slot, {attack, defense, speed, special}, statSlots(base));
}

void Gen1Save::setPartyStatExp(int slot, int index, std::int64_t value, const Gen1BaseStats& base)
{
  edit(file).setStatExp(slot, index, value, statSlots(base));
}

void Gen1Save::setPartyMove(int slot, int index, std::int64_t moveID, std::int64_t pp)
{
  edit(file).setMove(slot, index, moveID, pp);
}

void Gen1Save::setPartyNickname(int slot, std::string_view name)
{
  edit(file).setNickname(slot, Gen1Charset::encode(name, L::nameLength));
}

void Gen1Save::setPartyOTName(int slot, std::string_view name)
{
  edit(file).setOTName(slot, encodeTrainerName(name));
}

void Gen1Save::setPartyOTID(int slot, std::int64_t id)
{
  edit(file).setOTID(slot, id);
}

bool Gen1Save::copyPartyMember(int from, int to)
{
  return edit(file).copyMember(from, to);
}

std::optional<int> Gen1Save::addToParty(const NewPartyMember& member)
{
  if (file.raw()[L::partyCount] > 5)
    return std::nullopt;
  const std::array<std::int64_t, 4> moves = GameBoyParty::firstFourMoves(member.moves);
  if (!GameBoyParty::movesReadable(moves, L::lastMove))
    return std::nullopt;

  Bytes record = GameBoyParty::newRecord(
      partyLayout, {member.internalSpecies,
                    member.level,
                    member.growthRate,
                    moves,
                    member.pp,
                    member.otID,
                    {member.dvAttack, member.dvDefense, member.dvSpeed, member.dvSpecial},
                    member.statExp});
  record[R::type1] = low8(member.type1);
  record[R::type2] = low8(member.type2);
  record[R::catchRate] = low8(member.catchRate);
  return edit(file).append(record, statSlots(member.base),
                           Gen1Charset::encode(member.nickname, L::nameLength),
                           encodeTrainerName(member.otName));
}

void Gen1Save::healParty(int slot, const Gen1BaseStats& base, const std::vector<std::int64_t>& maxPP)
{
  edit(file).heal(slot, statSlots(base), maxPP);
}

} // namespace quarn
