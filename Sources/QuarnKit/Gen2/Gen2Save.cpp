#include "QuarnKit/Gen2/Gen2Save.h"

#include <algorithm>
#include <bit>

#include "QuarnKit/Core/StatCalculator.h"
#include "QuarnKit/Gen1/GameBoyParty.h"
#include "QuarnKit/Gen2/Gen2Charset.h"
#include "QuarnKit/Gen2/Gen2SaveLayout.h"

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
  return GameBoyParty::trainerNameField(Gen2Charset::encode(name, Gen2Save::maxTrainerNameLength + 1),
                                        Gen2Charset::terminator);
}

static_assert(L::nameLength == GameBoyParty::nameLength && Gen2Save::maxParty == GameBoyParty::maxParty);

// The party region starting at `start` (it moves with the family).
GameBoyParty::PartyLayout partyLayout(std::size_t start)
{
  static_assert(L::partySpeciesList == 1 && L::partyRecords == 8);
  return {start,
          L::partyRecordSize,
          L::partyOTNames,
          L::partyNicknames,
          {R::species, R::moves, R::otID, R::experience, R::statExp, R::dvs, R::pp, R::level, R::status,
           R::currentHP, R::maxHP},
          L::lastMove,
          "Generation II party slot out of range"};
}

// HP, Attack, Defense and Speed from their own DVs and stat experience; both special stats use the special
// DV and the special stat experience.
std::array<GameBoyParty::StatSlot, 6> statSlots(const Gen2Save::Gen2BaseStats& base)
{
  return {{{base.hp, 0, R::maxHP},
           {base.attack, 1, R::attack},
           {base.defense, 2, R::defense},
           {base.speed, 3, R::speed},
           {base.spAttack, 4, R::spAttack},
           {base.spDefense, 4, R::spDefense}}};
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

std::set<std::int64_t> Gen2Save::caughtSpecies() const
{
  return GameBoyParty::dexFlags(file.raw(), L::offsets(family()).dexOwned, 251);
}

std::set<std::int64_t> Gen2Save::seenSpecies() const
{
  return GameBoyParty::dexFlags(file.raw(), L::offsets(family()).dexSeen, 251);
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

std::size_t Gen2Save::boxStart(int box) const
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
  return GameBoyParty::recordOffset(partyLayout(partyStart()), slot);
}

GameBoyParty::Editor Gen2Save::edit()
{
  return GameBoyParty::Editor::of(file, &Gen2SaveFile::recomputeChecksum, partyLayout(partyStart()));
}

void Gen2Save::put8(std::size_t offset, std::uint8_t value)
{
  edit().put8(offset, value);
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

void Gen2Save::recomputeStats(int slot, const Gen2BaseStats& base)
{
  edit().recomputeStats(slot, statSlots(base));
}

void Gen2Save::setPartyLevel(int slot, std::int64_t level, const Gen2BaseStats& base, std::int64_t growthRate)
{
  edit().setLevel(slot, level, growthRate, statSlots(base));
}

void Gen2Save::setPartySpecies(int slot, std::int64_t species, const Gen2BaseStats& base)
{
  auto party = edit();
  if (!party.slotLive(slot))
    return;
  party.put8(recordOffset(slot) + R::species, low8(species));
  party.put8(partyStart() + L::partySpeciesList + static_cast<std::size_t>(slot), low8(species));
  party.recomputeStats(slot, statSlots(base));
}

void Gen2Save::setPartyDVs(int slot, std::int64_t attack, std::int64_t defense, std::int64_t speed,
                           std::int64_t special, const Gen2BaseStats& base)
{
  edit().setDVs(slot, {attack, defense, speed, special}, statSlots(base));
}

void Gen2Save::setPartyStatExp(int slot, int index, std::int64_t value, const Gen2BaseStats& base)
{
  edit().setStatExp(slot, index, value, statSlots(base));
}

void Gen2Save::setPartyMove(int slot, int index, std::int64_t moveID, std::int64_t pp)
{
  edit().setMove(slot, index, moveID, pp);
}

void Gen2Save::setPartyHeldItem(int slot, std::int64_t item)
{
  auto party = edit();
  if (!party.slotLive(slot) || !heldItemReadable(item))
    return;
  party.put8(recordOffset(slot) + R::heldItem, static_cast<std::uint8_t>(item));
  file.recomputeChecksum();
}

void Gen2Save::setPartyFriendship(int slot, std::int64_t value)
{
  auto party = edit();
  if (!party.slotLive(slot))
    return;
  party.put8(recordOffset(slot) + R::friendship, static_cast<std::uint8_t>(clampTo(value, 0, 255)));
  file.recomputeChecksum();
}

void Gen2Save::setPartyNickname(int slot, std::string_view name)
{
  edit().setNickname(slot, Gen2Charset::encode(name, nameLength));
}

void Gen2Save::setPartyOTName(int slot, std::string_view name)
{
  edit().setOTName(slot, encodeTrainerName(name));
}

void Gen2Save::setPartyOTID(int slot, std::int64_t id)
{
  edit().setOTID(slot, id);
}

void Gen2Save::healParty(int slot, const Gen2BaseStats& base, const std::vector<std::int64_t>& maxPP)
{
  edit().heal(slot, statSlots(base), maxPP);
}

bool Gen2Save::copyPartyMember(int from, int to)
{
  return edit().copyMember(from, to);
}

std::optional<int> Gen2Save::addToParty(const NewPartyMember& member)
{
  if (file.raw()[partyStart()] > 5)
    return std::nullopt;
  const std::array<std::int64_t, 4> moves = GameBoyParty::firstFourMoves(member.moves);
  if (!GameBoyParty::movesReadable(moves, L::lastMove) || !heldItemReadable(member.heldItem))
    return std::nullopt;

  Bytes record = GameBoyParty::newRecord(
      partyLayout(partyStart()), {member.species,
                                  member.level,
                                  member.growthRate,
                                  moves,
                                  member.pp,
                                  member.otID,
                                  {member.dvAttack, member.dvDefense, member.dvSpeed, member.dvSpecial},
                                  member.statExp});
  record[R::heldItem] = static_cast<std::uint8_t>(member.heldItem);
  record[R::friendship] = static_cast<std::uint8_t>(clampTo(member.friendship, 0, 255));
  return edit().append(record, statSlots(member.base), Gen2Charset::encode(member.nickname, nameLength),
                       encodeTrainerName(member.otName));
}

bool Gen2Save::liveBoxSlot(int box, int slot) const
{
  QUARN_PRECONDITION(slot >= 0 && slot < monsPerBox, "Generation II box slot out of range");
  return slot < boxPopulation(box);
}

void Gen2Save::writeBox(int box, std::size_t offset, ByteSpan bytes)
{
  file.write(bytes, boxStart(box) + offset);
  if (box == currentBox())
    file.write(bytes, L::activeBox(family()) + offset);
}

void Gen2Save::setBoxSpecies(int box, int slot, std::int64_t species)
{
  if (!liveBoxSlot(box, slot))
    return;
  const auto s = static_cast<std::size_t>(slot);
  const std::uint8_t value[] = {low8(species)};
  writeBox(box, L::boxRecords + L::boxRecordSize * s + R::species, value);
  writeBox(box, L::boxSpeciesList + s, value);
}

void Gen2Save::setBoxHeldItem(int box, int slot, std::int64_t item)
{
  if (!liveBoxSlot(box, slot) || !heldItemReadable(item))
    return;
  const std::uint8_t value[] = {static_cast<std::uint8_t>(item)};
  writeBox(box, L::boxRecords + L::boxRecordSize * static_cast<std::size_t>(slot) + R::heldItem, value);
}

void Gen2Save::setBoxNickname(int box, int slot, std::string_view name)
{
  if (!liveBoxSlot(box, slot))
    return;
  writeBox(box, L::boxNicknames + L::nameLength * static_cast<std::size_t>(slot),
           Gen2Charset::encode(name, nameLength));
}

} // namespace quarn
