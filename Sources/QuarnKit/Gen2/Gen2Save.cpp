#include "QuarnKit/Gen2/Gen2Save.h"

#include <algorithm>
#include <bit>

#include "QuarnKit/Gen2/Gen2Charset.h"
#include "QuarnKit/Gen2/Gen2SaveLayout.h"
#include "QuarnKit/StatCalculator.h"

namespace quarn {

namespace L = Gen2SaveLayout;
namespace R = Gen2SaveLayout::Record;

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
  Bytes field = Gen2Charset::encode(name, Gen2Save::maxTrainerNameLength + 1);
  field.resize(L::nameLength, Gen2Charset::terminator);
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

bool heldItemReadable(std::int64_t item)
{
  return item >= 0 && item <= L::lastItem;
}

// TM/HM numbers 1–57 are item IDs 191–249 without 195 and 220, in order.
constexpr std::array<std::uint8_t, 57> tmHMItems = [] {
  std::array<std::uint8_t, 57> items{};
  std::size_t n = 0;
  for (int id = 191; id <= 249; ++id)
    if (id != 195 && id != 220)
      items[n++] = static_cast<std::uint8_t>(id);
  return items;
}();
static_assert(tmHMItems[0] == 191 && tmHMItems[4] == 196 && tmHMItems[56] == 249);

} // namespace

Gen2Save::Gen2Save(ByteSpan data) : file(data) {}

// --- Reads ------------------------------------------------------------------------------------------------

std::string Gen2Save::trainerName() const
{
  return Gen2Charset::decode(ByteSpan(file.raw()).subspan(L::offsets(family()).trainerName, L::nameLength));
}

std::int64_t Gen2Save::trainerID() const
{
  return readU16BE(file.raw(), L::offsets(family()).trainerID);
}

std::int64_t Gen2Save::money() const
{
  return readU24BE(file.raw(), L::offsets(family()).money);
}

std::uint8_t Gen2Save::johtoBadges() const
{
  return file.raw()[L::offsets(family()).johtoBadges];
}

std::uint8_t Gen2Save::kantoBadges() const
{
  return file.raw()[L::offsets(family()).kantoBadges];
}

std::int64_t Gen2Save::badgeCount() const
{
  return std::popcount(johtoBadges()) + std::popcount(kantoBadges());
}

Gen2Save::PlayTime Gen2Save::playTime() const
{
  const std::size_t at = L::offsets(family()).playTime;
  const Bytes& raw = file.raw();
  return PlayTime{readU16BE(raw, at), raw[at + 2], raw[at + 3], raw[at + 4]};
}

std::optional<Pk2::Gender> Gen2Save::playerGender() const
{
  const std::optional<std::size_t> at = L::offsets(family()).playerGender;
  if (!at)
    return std::nullopt;
  return file.raw()[*at] != 0 ? Pk2::Gender::female : Pk2::Gender::male;
}

std::int64_t Gen2Save::currentBox() const
{
  return file.raw()[L::offsets(family()).currentBox];
}

std::set<std::int64_t> Gen2Save::dexFlags(std::size_t offset) const
{
  std::set<std::int64_t> numbers;
  for (std::int64_t number = 1; number <= 251; ++number) {
    const std::size_t bit = static_cast<std::size_t>(number - 1);
    if ((file.raw()[offset + bit / 8] >> (bit % 8)) & 1)
      numbers.insert(number);
  }
  return numbers;
}

std::set<std::int64_t> Gen2Save::caughtSpecies() const
{
  return dexFlags(L::offsets(family()).dexOwned);
}

std::set<std::int64_t> Gen2Save::seenSpecies() const
{
  return dexFlags(L::offsets(family()).dexSeen);
}

std::size_t Gen2Save::partyStart() const
{
  return L::offsets(family()).party;
}

std::int64_t Gen2Save::partyCount() const
{
  return std::min<std::int64_t>(file.raw()[partyStart()], maxParty);
}

std::vector<Pk2> Gen2Save::party() const
{
  const ByteSpan image(file.raw());
  const std::size_t p = partyStart();
  std::vector<Pk2> members;
  for (int slot = 0; slot < partyCount(); ++slot) {
    const auto s = static_cast<std::size_t>(slot);
    members.emplace_back(image.subspan(recordOffset(slot), L::partyRecordSize),
                         image.subspan(p + L::partyNicknames + L::nameLength * s, L::nameLength),
                         image.subspan(p + L::partyOTNames + L::nameLength * s, L::nameLength), true);
  }
  return members;
}

std::size_t Gen2Save::boxStart(int box)
{
  QUARN_PRECONDITION(box >= 0 && box < boxCount, "Generation II box out of range");
  const auto b = static_cast<std::size_t>(box);
  return b < L::boxesPerBank ? L::firstBank + L::boxSize * b
                             : L::secondBank + L::boxSize * (b - L::boxesPerBank);
}

std::int64_t Gen2Save::boxPopulation(int box) const
{
  return std::min<std::int64_t>(file.raw()[boxStart(box) + L::boxCount], monsPerBox);
}

std::vector<Pk2> Gen2Save::box(int box) const
{
  const ByteSpan image(file.raw());
  const std::size_t start = boxStart(box);
  const auto count = static_cast<std::size_t>(boxPopulation(box));
  std::vector<Pk2> members;
  for (std::size_t k = 0; k < count; ++k)
    members.emplace_back(image.subspan(start + L::boxRecords + L::boxRecordSize * k, L::boxRecordSize),
                         image.subspan(start + L::boxNicknames + L::nameLength * k, L::nameLength),
                         image.subspan(start + L::boxOTNames + L::nameLength * k, L::nameLength), false);
  return members;
}

std::vector<std::vector<Pk2>> Gen2Save::boxes() const
{
  std::vector<std::vector<Pk2>> result;
  for (int b = 0; b < boxCount; ++b)
    result.push_back(box(b));
  return result;
}

std::int64_t Gen2Save::boxedCount() const
{
  std::int64_t total = 0;
  for (int b = 0; b < boxCount; ++b)
    total += boxPopulation(b);
  return total;
}

std::vector<Gen2Save::BagSlot> Gen2Save::countedPairs(std::size_t offset, int capacity) const
{
  const Bytes& raw = file.raw();
  const int n = std::min<int>(raw[offset], capacity);
  std::vector<BagSlot> slots;
  for (int k = 0; k < n; ++k) {
    const std::size_t entry = offset + 1 + 2 * static_cast<std::size_t>(k);
    const std::uint8_t id = raw[entry];
    if (id == 0 || id == 0xFF)
      break;
    slots.push_back(BagSlot{id, raw[entry + 1]});
  }
  return slots;
}

std::vector<Gen2Save::BagSlot> Gen2Save::countedIDs(std::size_t offset, int capacity) const
{
  const Bytes& raw = file.raw();
  const int n = std::min<int>(raw[offset], capacity);
  std::vector<BagSlot> slots;
  for (int k = 0; k < n; ++k) {
    const std::uint8_t id = raw[offset + 1 + static_cast<std::size_t>(k)];
    if (id == 0 || id == 0xFF)
      break;
    slots.push_back(BagSlot{id, 1});
  }
  return slots;
}

std::vector<Gen2Save::BagSlot> Gen2Save::tmHMSlots() const
{
  const std::size_t at = L::offsets(family()).tmHMPocket;
  std::vector<BagSlot> slots;
  for (int n = 1; n <= numTMHM; ++n) {
    const std::uint8_t quantity = file.raw()[at + static_cast<std::size_t>(n - 1)];
    if (quantity != 0)
      slots.push_back(BagSlot{tmHMItemID(n), quantity});
  }
  return slots;
}

std::vector<Gen2Save::BagSlot> Gen2Save::bagSlots(BagPocket pocket) const
{
  const L::Offsets o = L::offsets(family());
  switch (pocket) {
  case BagPocket::items:
    return countedPairs(o.itemsPocket, maxBagItems);
  case BagPocket::balls:
    return countedPairs(o.ballsPocket, maxBagBalls);
  case BagPocket::keyItems:
    return countedIDs(o.keyItemsPocket, maxBagKeyItems);
  case BagPocket::tmHM:
    return tmHMSlots();
  }
  return {};
}

std::int64_t Gen2Save::tmHMItemID(std::int64_t number)
{
  if (number < 1 || number > numTMHM)
    return 0;
  return tmHMItems[static_cast<std::size_t>(number - 1)];
}

std::int64_t Gen2Save::tmHMNumber(std::int64_t itemID)
{
  for (std::size_t n = 0; n < tmHMItems.size(); ++n)
    if (tmHMItems[n] == itemID)
      return static_cast<std::int64_t>(n) + 1;
  return 0;
}

// --- Edits ------------------------------------------------------------------------------------------------

std::size_t Gen2Save::recordOffset(int slot) const
{
  QUARN_PRECONDITION(slot >= 0 && slot < maxParty, "Generation II party slot out of range");
  return partyStart() + L::partyRecords + L::partyRecordSize * static_cast<std::size_t>(slot);
}

bool Gen2Save::slotLive(int slot) const
{
  QUARN_PRECONDITION(slot >= 0 && slot < maxParty, "Generation II party slot out of range");
  return slot < file.raw()[partyStart()];
}

void Gen2Save::put8(std::size_t offset, std::uint8_t value)
{
  const std::array<std::uint8_t, 1> bytes = {value};
  file.write(bytes, offset);
}

void Gen2Save::put16(std::size_t offset, std::uint16_t value)
{
  std::array<std::uint8_t, 2> bytes{};
  writeU16BE(bytes, 0, value);
  file.write(bytes, offset);
}

void Gen2Save::setTrainerName(std::string_view name)
{
  file.write(encodeTrainerName(name), L::offsets(family()).trainerName);
  file.recomputeChecksum();
}

void Gen2Save::setMoney(std::int64_t value)
{
  std::array<std::uint8_t, 3> bytes{};
  writeU24BE(bytes, 0, static_cast<std::uint32_t>(clampTo(value, 0, 999'999)));
  file.write(bytes, L::offsets(family()).money);
  file.recomputeChecksum();
}

std::vector<Gen2Save::BagSlot> Gen2Save::packable(const std::vector<BagSlot>& slots, int capacity)
{
  std::vector<BagSlot> kept;
  for (const BagSlot& slot : slots) {
    if (static_cast<int>(kept.size()) >= capacity)
      break;
    // 0 and 255 end a list; an ID above 255 does not fit the byte it would be stored in.
    if (slot.quantity <= 0 || slot.itemID <= 0 || slot.itemID >= 255)
      continue;
    const bool seen =
        std::any_of(kept.begin(), kept.end(), [&](const BagSlot& k) { return k.itemID == slot.itemID; });
    if (seen)
      continue;
    kept.push_back(BagSlot{slot.itemID, std::min<std::int64_t>(slot.quantity, maxBagStack)});
  }
  return kept;
}

void Gen2Save::writeCountedPairs(std::size_t offset, int capacity, const std::vector<BagSlot>& slots)
{
  const std::vector<BagSlot> kept = packable(slots, capacity);
  Bytes bytes = {static_cast<std::uint8_t>(kept.size())};
  for (const BagSlot& slot : kept) {
    bytes.push_back(low8(slot.itemID));
    bytes.push_back(static_cast<std::uint8_t>(slot.quantity));
  }
  if (static_cast<int>(kept.size()) < capacity)
    bytes.push_back(0xFF);
  file.write(bytes, offset);
}

void Gen2Save::writeCountedIDs(std::size_t offset, int capacity, const std::vector<BagSlot>& slots)
{
  const std::vector<BagSlot> kept = packable(slots, capacity);
  Bytes bytes = {static_cast<std::uint8_t>(kept.size())};
  for (const BagSlot& slot : kept)
    bytes.push_back(low8(slot.itemID));
  if (static_cast<int>(kept.size()) < capacity)
    bytes.push_back(0xFF);
  file.write(bytes, offset);
}

void Gen2Save::writeTMHM(const std::vector<BagSlot>& slots)
{
  Bytes counts(numTMHM, 0);
  for (const BagSlot& slot : slots) {
    const std::int64_t n = tmHMNumber(slot.itemID);
    if (n != 0)
      counts[static_cast<std::size_t>(n - 1)] =
          static_cast<std::uint8_t>(clampTo(slot.quantity, 0, maxBagStack));
  }
  file.write(counts, L::offsets(family()).tmHMPocket);
}

void Gen2Save::setBagPocket(BagPocket pocket, const std::vector<BagSlot>& slots)
{
  const L::Offsets o = L::offsets(family());
  switch (pocket) {
  case BagPocket::items:
    writeCountedPairs(o.itemsPocket, maxBagItems, slots);
    break;
  case BagPocket::balls:
    writeCountedPairs(o.ballsPocket, maxBagBalls, slots);
    break;
  case BagPocket::keyItems:
    writeCountedIDs(o.keyItemsPocket, maxBagKeyItems, slots);
    break;
  case BagPocket::tmHM:
    writeTMHM(slots);
    break;
  }
  file.recomputeChecksum();
}

void Gen2Save::storeStats(int slot, const Gen2BaseStats& base)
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
  // Both special stats use the special DV and the special stat experience.
  const std::array<Row, 6> rows = {Row{base.hp, dvHP, R::statExp, R::maxHP, true},
                                   Row{base.attack, dvAttack, R::statExp + 2, R::attack, false},
                                   Row{base.defense, dvDefense, R::statExp + 4, R::defense, false},
                                   Row{base.speed, dvSpeed, R::statExp + 6, R::speed, false},
                                   Row{base.spAttack, dvSpecial, R::statExp + 8, R::spAttack, false},
                                   Row{base.spDefense, dvSpecial, R::statExp + 8, R::spDefense, false}};
  for (const Row& row : rows) {
    const std::int64_t statExp = readU16BE(file.raw(), r + row.statExp);
    const std::int64_t value = StatCalculator::gen1Stat(row.base, row.dv, statExp, level, row.isHP);
    put16(r + row.target, static_cast<std::uint16_t>(value));
  }
  const std::uint16_t maxHP = readU16BE(file.raw(), r + R::maxHP);
  if (readU16BE(file.raw(), r + R::currentHP) > maxHP)
    put16(r + R::currentHP, maxHP);
}

void Gen2Save::recomputeStats(int slot, const Gen2BaseStats& base)
{
  if (!slotLive(slot))
    return;
  storeStats(slot, base);
  file.recomputeChecksum();
}

void Gen2Save::setPartyLevel(int slot, std::int64_t level, const Gen2BaseStats& base, std::int64_t growthRate)
{
  if (!slotLive(slot))
    return;
  const std::size_t r = recordOffset(slot);
  const std::int64_t clamped = clampTo(level, 1, 100);
  put8(r + R::level, static_cast<std::uint8_t>(clamped));
  std::array<std::uint8_t, 3> exp{};
  writeU24BE(exp, 0, StatCalculator::experience(clamped, growthRate));
  file.write(exp, r + R::experience);
  recomputeStats(slot, base);
}

void Gen2Save::setPartySpecies(int slot, std::int64_t species, const Gen2BaseStats& base)
{
  if (!slotLive(slot))
    return;
  put8(recordOffset(slot) + R::species, low8(species));
  put8(partyStart() + L::partySpeciesList + static_cast<std::size_t>(slot), low8(species));
  recomputeStats(slot, base);
}

void Gen2Save::setPartyDVs(int slot, std::int64_t attack, std::int64_t defense, std::int64_t speed,
                           std::int64_t special, const Gen2BaseStats& base)
{
  if (!slotLive(slot))
    return;
  const auto packed =
      static_cast<std::uint16_t>(clampTo(attack, 0, 15) * 4096 + clampTo(defense, 0, 15) * 256 +
                                 clampTo(speed, 0, 15) * 16 + clampTo(special, 0, 15));
  put16(recordOffset(slot) + R::dvs, packed);
  recomputeStats(slot, base);
}

void Gen2Save::setPartyStatExp(int slot, int index, std::int64_t value, const Gen2BaseStats& base)
{
  if (!slotLive(slot) || index < 0 || index > 4)
    return;
  put16(recordOffset(slot) + R::statExp + 2 * static_cast<std::size_t>(index),
        static_cast<std::uint16_t>(clampTo(value, 0, 65535)));
  recomputeStats(slot, base);
}

void Gen2Save::setPartyMove(int slot, int index, std::int64_t moveID, std::int64_t pp)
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
  file.recomputeChecksum();
}

void Gen2Save::setPartyHeldItem(int slot, std::int64_t item)
{
  if (!slotLive(slot) || !heldItemReadable(item))
    return;
  put8(recordOffset(slot) + R::heldItem, static_cast<std::uint8_t>(item));
  file.recomputeChecksum();
}

void Gen2Save::setPartyFriendship(int slot, std::int64_t value)
{
  if (!slotLive(slot))
    return;
  put8(recordOffset(slot) + R::friendship, static_cast<std::uint8_t>(clampTo(value, 0, 255)));
  file.recomputeChecksum();
}

void Gen2Save::setPartyNickname(int slot, std::string_view name)
{
  if (!slotLive(slot))
    return;
  file.write(Gen2Charset::encode(name, nameLength),
             partyStart() + L::partyNicknames + L::nameLength * static_cast<std::size_t>(slot));
  file.recomputeChecksum();
}

void Gen2Save::setPartyOTName(int slot, std::string_view name)
{
  if (!slotLive(slot))
    return;
  file.write(encodeTrainerName(name),
             partyStart() + L::partyOTNames + L::nameLength * static_cast<std::size_t>(slot));
  file.recomputeChecksum();
}

void Gen2Save::setPartyOTID(int slot, std::int64_t id)
{
  if (!slotLive(slot))
    return;
  put16(recordOffset(slot) + R::otID, static_cast<std::uint16_t>(clampTo(id, 0, 65535)));
  file.recomputeChecksum();
}

void Gen2Save::healParty(int slot, const Gen2BaseStats& base, const std::vector<std::int64_t>& maxPP)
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
  file.recomputeChecksum();
}

bool Gen2Save::copyPartyMember(int from, int to)
{
  QUARN_PRECONDITION(from >= 0 && from < maxParty && to >= 0 && to <= maxParty,
                     "Generation II party slot out of range");
  // Slot 6 is the append position of a full party: refused like any copy onto a full party.
  if (to == maxParty)
    return false;
  const std::size_t p = partyStart();
  const int count = file.raw()[p];
  if (count <= maxParty && (from >= count || to > count || (to == count && count == maxParty)))
    return false;
  const auto copyBytes = [this](std::size_t source, std::size_t length, std::size_t target) {
    const Bytes bytes(file.raw().begin() + static_cast<std::ptrdiff_t>(source),
                      file.raw().begin() + static_cast<std::ptrdiff_t>(source + length));
    file.write(bytes, target);
  };
  const auto f = static_cast<std::size_t>(from);
  const auto t = static_cast<std::size_t>(to);
  copyBytes(recordOffset(from), L::partyRecordSize, recordOffset(to));
  copyBytes(p + L::partyNicknames + L::nameLength * f, L::nameLength,
            p + L::partyNicknames + L::nameLength * t);
  copyBytes(p + L::partyOTNames + L::nameLength * f, L::nameLength, p + L::partyOTNames + L::nameLength * t);
  // The species list follows the record in every case, so it never disagrees with the party.
  put8(p + L::partySpeciesList + t, file.raw()[recordOffset(to) + R::species]);
  if (to == count) {
    put8(p, static_cast<std::uint8_t>(count + 1));
    if (to <= 4)
      put8(p + L::partySpeciesList + t + 1, 0xFF);
  }
  file.recomputeChecksum();
  return true;
}

std::optional<int> Gen2Save::addToParty(const NewPartyMember& member)
{
  const std::size_t p = partyStart();
  const int t = file.raw()[p];
  if (t > 5)
    return std::nullopt;
  std::array<std::int64_t, 4> moves{};
  for (std::size_t k = 0; k < 4 && k < member.moves.size(); ++k)
    moves[k] = member.moves[k];
  if (!movesReadable(moves) || !heldItemReadable(member.heldItem))
    return std::nullopt;

  const std::size_t r = recordOffset(t);
  const std::int64_t level = clampTo(member.level, 1, 100);
  Bytes record(L::partyRecordSize, 0);
  record[R::species] = low8(member.species);
  record[R::heldItem] = static_cast<std::uint8_t>(member.heldItem);
  for (std::size_t k = 0; k < 4; ++k) {
    record[R::moves + k] = static_cast<std::uint8_t>(moves[k]);
    record[R::pp + k] = k < member.pp.size() ? static_cast<std::uint8_t>(clampTo(member.pp[k], 0, 63)) : 0;
  }
  writeU16BE(record, R::otID, static_cast<std::uint16_t>(clampTo(member.otID, 0, 65535)));
  writeU24BE(record, R::experience, StatCalculator::experience(level, member.growthRate));
  for (std::size_t k = 0; k < 5; ++k)
    writeU16BE(record, R::statExp + 2 * k,
               k < member.statExp.size() ? static_cast<std::uint16_t>(clampTo(member.statExp[k], 0, 65535))
                                         : 0);
  writeU16BE(record, R::dvs,
             static_cast<std::uint16_t>(
                 clampTo(member.dvAttack, 0, 15) * 4096 + clampTo(member.dvDefense, 0, 15) * 256 +
                 clampTo(member.dvSpeed, 0, 15) * 16 + clampTo(member.dvSpecial, 0, 15)));
  record[R::friendship] = static_cast<std::uint8_t>(clampTo(member.friendship, 0, 255));
  record[R::level] = static_cast<std::uint8_t>(level);
  file.write(record, r);

  const auto slot = static_cast<std::size_t>(t);
  put8(p, static_cast<std::uint8_t>(t + 1));
  put8(p + L::partySpeciesList + slot, record[R::species]);
  if (t != 5)
    put8(p + L::partySpeciesList + slot + 1, 0xFF);
  storeStats(t, member.base);
  put16(r + R::currentHP, readU16BE(file.raw(), r + R::maxHP));
  file.write(Gen2Charset::encode(member.nickname, nameLength), p + L::partyNicknames + L::nameLength * slot);
  file.write(encodeTrainerName(member.otName), p + L::partyOTNames + L::nameLength * slot);
  file.recomputeChecksum();
  return t;
}

bool Gen2Save::liveBoxSlot(int box, int slot) const
{
  QUARN_PRECONDITION(slot >= 0 && slot < monsPerBox, "Generation II box slot out of range");
  return slot < boxPopulation(box);
}

void Gen2Save::setBoxSpecies(int box, int slot, std::int64_t species)
{
  if (!liveBoxSlot(box, slot))
    return;
  const std::size_t start = boxStart(box);
  const auto s = static_cast<std::size_t>(slot);
  put8(start + L::boxRecords + L::boxRecordSize * s + R::species, low8(species));
  put8(start + L::boxSpeciesList + s, low8(species));
}

void Gen2Save::setBoxHeldItem(int box, int slot, std::int64_t item)
{
  if (!liveBoxSlot(box, slot) || !heldItemReadable(item))
    return;
  put8(boxStart(box) + L::boxRecords + L::boxRecordSize * static_cast<std::size_t>(slot) + R::heldItem,
       static_cast<std::uint8_t>(item));
}

void Gen2Save::setBoxNickname(int box, int slot, std::string_view name)
{
  if (!liveBoxSlot(box, slot))
    return;
  file.write(Gen2Charset::encode(name, nameLength),
             boxStart(box) + L::boxNicknames + L::nameLength * static_cast<std::size_t>(slot));
}

} // namespace quarn
