#include "QuarnKit/Gen3/GBASave.h"

#include <algorithm>
#include <utility>

#include "QuarnKit/Core/TextUnicode.h"
#include "QuarnKit/Gen3/Gen3Charset.h"
#include "QuarnKit/Gen3/Gen3ItemIDs.h"

namespace quarn {

namespace L = Gen3SaveLayout;

namespace {

constexpr std::size_t partyRecordSize = 100;
constexpr int maxPartySize = 6;
constexpr std::int64_t maxMoney = 999999;
constexpr std::int64_t maxHours = 999;
constexpr std::int64_t maxMinutes = 59;
constexpr std::int64_t maxItemID = 65535;
constexpr std::int64_t nationalDexCount = 386;

std::size_t pocketIndex(GBASave::BagPocket pocket)
{
  return static_cast<std::size_t>(pocket);
}

// Species of a stored record: the first word of the growth substructure, decrypted. An all-zero slot reads 0.
std::uint16_t storedSpecies(ByteSpan record)
{
  const std::uint32_t pid = readU32LE(record, Pk3Layout::pidOffset);
  const std::uint32_t key = pid ^ readU32LE(record, Pk3Layout::otIDOffset);
  const std::size_t growth = Pk3Layout::dataOffset + Pk3Layout::offset(Substructure::growth, pid);
  return static_cast<std::uint16_t>(readU32LE(record, growth) ^ key);
}

} // namespace

std::optional<TrainerGender> trainerGenderFromRawValue(std::uint8_t raw)
{
  if (raw == 0)
    return TrainerGender::male;
  if (raw == 1)
    return TrainerGender::female;
  return std::nullopt;
}

GBASave::BagWriteError::BagWriteError(Kind kind, const char* message) : Error(message), kind_(kind) {}

GBASave::BagWriteError GBASave::BagWriteError::capacityExceeded()
{
  return BagWriteError(Kind::capacityExceeded, "the bag slot cannot hold that many");
}

GBASave::BagWriteError GBASave::BagWriteError::pocketFull()
{
  return BagWriteError(Kind::pocketFull, "the bag pocket is full");
}

GBASave::BagWriteError GBASave::BagWriteError::invalidItem()
{
  return BagWriteError(Kind::invalidItem, "invalid bag item or slot");
}

GBASave::GBASave(ByteSpan data) : file_(data) {}

GBASave::GBASave(GBASaveFile file) : file_(std::move(file)) {}

// --- Save blocks ----------------------------------------------------------------------------------------

std::size_t GBASave::saveBlock1Length() const
{
  return L::block1Length(variant());
}

Bytes GBASave::saveBlock1() const
{
  Bytes block;
  block.reserve(saveBlock1Length());
  for (int id = L::block1FirstSection; id <= L::block1LastSection; ++id) {
    const ByteSpan area = file_.dataArea(id);
    block.insert(block.end(), area.begin(), area.end());
  }
  return block;
}

Bytes GBASave::saveBlock1Slice(std::size_t offset, std::size_t length) const
{
  Bytes slice;
  std::size_t areaStart = 0;
  for (int id = L::block1FirstSection; id <= L::block1LastSection && slice.size() < length; ++id) {
    const ByteSpan area = file_.dataArea(id);
    const std::size_t areaEnd = areaStart + area.size();
    const std::size_t want = offset + slice.size();
    if (want < areaEnd) {
      const std::size_t from = want - areaStart;
      const std::size_t count = std::min(area.size() - from, length - slice.size());
      slice.insert(slice.end(), area.begin() + static_cast<std::ptrdiff_t>(from),
                   area.begin() + static_cast<std::ptrdiff_t>(from + count));
    }
    areaStart = areaEnd;
  }
  return slice;
}

Bytes GBASave::pcBuffer() const
{
  Bytes buffer;
  buffer.reserve(L::pcBufferLength);
  for (int id = L::pcFirstSection; id <= L::pcLastSection; ++id) {
    const ByteSpan area = file_.dataArea(id);
    buffer.insert(buffer.end(), area.begin(), area.end());
  }
  return buffer;
}

std::uint32_t GBASave::encryptionKey() const
{
  const auto& offsets = L::familyOffsets(variant());
  if (!offsets.securityKeyOffset)
    return 0;
  return readU32LE(file_.dataArea(0), *offsets.securityKeyOffset);
}

GBASave::SectionRun GBASave::block1Run() const
{
  return {L::block1FirstSection, L::block1LastSection, saveBlock1Length(), "outside save block 1"};
}

GBASave::SectionRun GBASave::pcRun()
{
  return {L::pcFirstSection, L::pcLastSection, L::pcBufferLength, "outside the PC buffer"};
}

std::pair<int, std::size_t> GBASave::locate(const SectionRun& run, std::size_t offset) const
{
  QUARN_PRECONDITION(offset < run.length, run.outside);
  for (int id = run.first; id < run.last; ++id) {
    const std::size_t length = file_.checksumLength(id);
    if (offset < length)
      return {id, offset};
    offset -= length;
  }
  return {run.last, offset};
}

std::uint8_t GBASave::block1Byte(std::size_t offset) const
{
  const auto [id, at] = locate(block1Run(), offset);
  return file_.dataArea(id)[at];
}

Bytes GBASave::readRun(const SectionRun& run, std::size_t offset, std::size_t count) const
{
  QUARN_PRECONDITION(offset <= run.length && count <= run.length - offset, run.outside);
  Bytes out;
  out.reserve(count);
  while (out.size() < count) {
    const auto [id, at] = locate(run, offset + out.size());
    const ByteSpan area = file_.dataArea(id);
    const std::size_t take = std::min(count - out.size(), area.size() - at);
    out.insert(out.end(), area.begin() + static_cast<std::ptrdiff_t>(at),
               area.begin() + static_cast<std::ptrdiff_t>(at + take));
  }
  return out;
}

Bytes GBASave::readBlock1(std::size_t offset, std::size_t count) const
{
  return readRun(block1Run(), offset, count);
}

Bytes GBASave::readPC(std::size_t offset, std::size_t count) const
{
  return readRun(pcRun(), offset, count);
}

void GBASave::putSection(int sectionID, std::size_t offset, ByteSpan bytes, TouchedSections& touched)
{
  if (bytes.empty())
    return;
  file_.write(bytes, sectionID, offset);
  touched.set(static_cast<std::size_t>(sectionID));
}

void GBASave::putRun(const SectionRun& run, std::size_t offset, ByteSpan bytes, TouchedSections& touched)
{
  QUARN_PRECONDITION(offset <= run.length && bytes.size() <= run.length - offset, run.outside);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const auto [id, at] = locate(run, offset + done);
    const std::size_t take = std::min(bytes.size() - done, file_.checksumLength(id) - at);
    putSection(id, at, bytes.subspan(done, take), touched);
    done += take;
  }
}

void GBASave::putBlock1(std::size_t offset, ByteSpan bytes, TouchedSections& touched)
{
  putRun(block1Run(), offset, bytes, touched);
}

void GBASave::putPC(std::size_t offset, ByteSpan bytes, TouchedSections& touched)
{
  putRun(pcRun(), offset, bytes, touched);
}

void GBASave::refresh(const TouchedSections& touched)
{
  for (std::size_t id = 0; id < L::sectionCount; ++id) {
    if (touched.test(id))
      file_.recomputeChecksum(static_cast<int>(id));
  }
}

void GBASave::writeBlock1(std::size_t offset, ByteSpan bytes)
{
  TouchedSections touched;
  putBlock1(offset, bytes, touched);
  refresh(touched);
}

// --- Trainer --------------------------------------------------------------------------------------------

std::string GBASave::trainerName() const
{
  return Gen3Charset::decode(file_.dataArea(0).subspan(L::trainerNameOffset, L::trainerNameLength));
}

TrainerGender GBASave::trainerGender() const
{
  return file_.dataArea(0)[L::trainerGenderOffset] == 1 ? TrainerGender::female : TrainerGender::male;
}

std::uint16_t GBASave::trainerID() const
{
  return readU16LE(file_.dataArea(0), L::trainerIDOffset);
}

std::uint16_t GBASave::secretID() const
{
  return readU16LE(file_.dataArea(0), L::secretIDOffset);
}

std::int64_t GBASave::playTimeHours() const
{
  return readU16LE(file_.dataArea(0), L::playTimeHoursOffset);
}

std::int64_t GBASave::playTimeMinutes() const
{
  return file_.dataArea(0)[L::playTimeMinutesOffset];
}

bool GBASave::nationalDexUnlocked() const
{
  const auto& offsets = L::familyOffsets(variant());
  return file_.dataArea(0)[offsets.nationalDexMarkerOffset] == offsets.nationalDexMarker;
}

std::int64_t GBASave::money() const
{
  const Bytes stored = readBlock1(L::familyOffsets(variant()).money, 4);
  return readU32LE(stored, 0) ^ encryptionKey();
}

bool GBASave::eventFlag(std::int64_t flag) const
{
  const auto& offsets = L::familyOffsets(variant());
  if (flag < 0 || static_cast<std::uint64_t>(flag) / 8 >= offsets.eventFlagBytes)
    return false;
  const auto n = static_cast<std::size_t>(flag);
  return (block1Byte(offsets.eventFlags + n / 8) >> (n % 8) & 1) != 0;
}

std::array<bool, 8> GBASave::badges() const
{
  std::array<bool, 8> result{};
  const auto first = static_cast<std::int64_t>(L::familyOffsets(variant()).firstBadgeFlag);
  for (std::size_t i = 0; i < result.size(); ++i)
    result[i] = eventFlag(first + static_cast<std::int64_t>(i));
  return result;
}

int GBASave::badgeCount() const
{
  const auto all = badges();
  return static_cast<int>(std::count(all.begin(), all.end(), true));
}

// --- Party and boxes ------------------------------------------------------------------------------------

int GBASave::partyCount() const
{
  return std::min<int>(block1Byte(L::familyOffsets(variant()).partyCount), maxPartySize);
}

std::vector<Pk3> GBASave::party() const
{
  const std::size_t base = L::familyOffsets(variant()).party;
  const int count = partyCount();
  std::vector<Pk3> members;
  members.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const Bytes record = readBlock1(base + static_cast<std::size_t>(i) * partyRecordSize, partyRecordSize);
    members.push_back(*Pk3::fromRaw(record));
  }
  return members;
}

int GBASave::currentBox() const
{
  return readPC(L::currentBoxOffset, 1)[0];
}

std::array<std::optional<Pk3>, 30> GBASave::box(int box) const
{
  QUARN_PRECONDITION(box >= 0 && box < boxCount, "box outside 0-13");
  std::array<std::optional<Pk3>, 30> slots;
  const Bytes records =
      readPC(L::boxRecordsOffset + static_cast<std::size_t>(box) * L::boxStride, L::boxStride);
  for (std::size_t s = 0; s < slots.size(); ++s) {
    const ByteSpan record = ByteSpan(records).subspan(s * L::boxRecordSize, L::boxRecordSize);
    if (storedSpecies(record) != 0)
      slots[s] = Pk3::fromRaw(record);
  }
  return slots;
}

std::vector<std::array<std::optional<Pk3>, 30>> GBASave::boxes() const
{
  std::vector<std::array<std::optional<Pk3>, 30>> all;
  all.reserve(boxCount);
  for (int b = 0; b < boxCount; ++b)
    all.push_back(box(b));
  return all;
}

std::string GBASave::boxName(int box) const
{
  QUARN_PRECONDITION(box >= 0 && box < boxCount, "box outside 0-13");
  return Gen3Charset::decode(
      readPC(L::boxNamesOffset + static_cast<std::size_t>(box) * L::boxNameLength, L::boxNameLength));
}

int GBASave::storedCount() const
{
  const Bytes records = readPC(L::boxRecordsOffset, boxCount * L::boxStride);
  int count = 0;
  for (std::size_t i = 0; i < static_cast<std::size_t>(boxCount * slotsPerBox); ++i) {
    if (storedSpecies(ByteSpan(records).subspan(i * L::boxRecordSize, L::boxRecordSize)) != 0)
      ++count;
  }
  return count;
}

void GBASave::setPartyPokemon(int slot, const Pk3& record)
{
  QUARN_PRECONDITION(slot >= 0 && slot < maxPartySize, "party slot outside 0-5");
  QUARN_PRECONDITION(record.raw().size() == partyRecordSize, "party slots take 100-byte records");
  writeBlock1(L::familyOffsets(variant()).party + static_cast<std::size_t>(slot) * partyRecordSize,
              record.raw());
}

std::optional<int> GBASave::addToParty(const Pk3& record)
{
  const int count = partyCount();
  if (count >= maxPartySize || record.raw().size() != partyRecordSize)
    return std::nullopt;
  const auto& offsets = L::familyOffsets(variant());
  TouchedSections touched;
  putBlock1(offsets.party + static_cast<std::size_t>(count) * partyRecordSize, record.raw(), touched);
  const Bytes newCount{static_cast<std::uint8_t>(count + 1)};
  putBlock1(offsets.partyCount, newCount, touched);
  refresh(touched);
  return count;
}

bool GBASave::removeFromParty(int slot)
{
  const int count = partyCount();
  if (slot < 0 || slot >= count || count < 2)
    return false;
  const auto& offsets = L::familyOffsets(variant());
  const std::size_t from = offsets.party + static_cast<std::size_t>(slot) * partyRecordSize;
  const std::size_t length = static_cast<std::size_t>(count - slot) * partyRecordSize;
  // Members after the removed one move up by one; the last position is cleared.
  Bytes members = readBlock1(from, length);
  TouchedSections touched;
  if (const auto letter = heldLetter(*Pk3::fromRaw(ByteSpan(members).first(partyRecordSize))))
    freeLetter(*letter, touched);
  std::copy(members.begin() + partyRecordSize, members.end(), members.begin());
  std::fill(members.end() - partyRecordSize, members.end(), 0);
  putBlock1(from, members, touched);
  const Bytes newCount{static_cast<std::uint8_t>(count - 1)};
  putBlock1(offsets.partyCount, newCount, touched);
  refresh(touched);
  return true;
}

std::optional<std::size_t> GBASave::heldLetter(const Pk3& member)
{
  const std::uint8_t index = member.mailIndex();
  if (index >= L::Mail::count || !Gen3ItemIDs::isMail(member.decoded().heldItem))
    return std::nullopt;
  return index;
}

void GBASave::freeLetter(std::size_t index, TouchedSections& touched)
{
  const Bytes none(2, 0);
  putBlock1(L::familyOffsets(variant()).mail + index * L::Mail::size + L::Mail::item, none, touched);
}

Bytes GBASave::mailRecord(int index) const
{
  QUARN_PRECONDITION(index >= 0 && static_cast<std::size_t>(index) < L::Mail::count, "mail record outside 0-15");
  return readBlock1(L::familyOffsets(variant()).mail + static_cast<std::size_t>(index) * L::Mail::size,
                    L::Mail::fieldsSize);
}

bool GBASave::setPartyHeldItem(int slot, std::uint16_t item)
{
  if (slot < 0 || slot >= partyCount())
    return false;
  Pk3 member = party()[static_cast<std::size_t>(slot)];
  const std::size_t mail = L::familyOffsets(variant()).mail;
  const std::optional<std::size_t> held = heldLetter(member);
  // The same Mail again keeps its letter as written.
  if (held && member.decoded().heldItem == item)
    return true;
  std::optional<std::size_t> letter;
  if (Gen3ItemIDs::isMail(item)) {
    // The record the member gives up counts as free.
    for (std::size_t i = 0; i < L::Mail::partyCount && !letter; ++i)
      if (i == held || readU16LE(readBlock1(mail + i * L::Mail::size + L::Mail::item, 2), 0) == 0)
        letter = i;
    if (!letter)
      return false;
  }
  TouchedSections touched;
  if (held)
    freeLetter(*held, touched);
  member.setMailIndex(0xFF);
  if (letter) {
    Bytes record(L::Mail::fieldsSize, 0);
    std::fill_n(record.begin() + L::Mail::words, 2 * L::Mail::wordCount, 0xFF);
    // The player's name, padded with spaces to six characters, then terminators.
    const ByteSpan name = file_.dataArea(0).subspan(L::trainerNameOffset, L::trainerNameLength);
    std::size_t length = 0;
    while (length < name.size() && name[length] != Gen3Charset::terminator)
      ++length;
    for (std::size_t i = 0; i < L::Mail::playerNameLength; ++i)
      record[L::Mail::playerName + i] =
          i < length ? name[i] : (i < 6 ? Gen3Charset::space : Gen3Charset::terminator);
    writeU16LE(record, L::Mail::trainerID, trainerID());
    writeU16LE(record, L::Mail::trainerID + 2, secretID());
    const DecodedPk3 decoded = member.decoded();
    const std::uint16_t species =
        decoded.species == Pk3::unownSpecies
            ? static_cast<std::uint16_t>(L::Mail::unownBase + Pk3::unownForm(decoded.pid))
            : decoded.species;
    writeU16LE(record, L::Mail::species, species);
    writeU16LE(record, L::Mail::item, item);
    putBlock1(mail + *letter * L::Mail::size, record, touched);
    member.setMailIndex(static_cast<std::uint8_t>(*letter));
  }
  member.setHeldItem(item);
  putBlock1(L::familyOffsets(variant()).party + static_cast<std::size_t>(slot) * partyRecordSize, member.raw(),
            touched);
  refresh(touched);
  return true;
}

void GBASave::setBoxPokemon(int box, int slot, const Pk3& record)
{
  QUARN_PRECONDITION(box >= 0 && box < boxCount, "box outside 0-13");
  QUARN_PRECONDITION(slot >= 0 && slot < slotsPerBox, "box slot outside 0-29");
  QUARN_PRECONDITION(record.raw().size() == L::boxRecordSize, "box slots take 80-byte records");
  TouchedSections touched;
  putPC(L::boxRecordsOffset + static_cast<std::size_t>(box) * L::boxStride +
            static_cast<std::size_t>(slot) * L::boxRecordSize,
        record.raw(), touched);
  refresh(touched);
}

// --- World state ----------------------------------------------------------------------------------------

bool GBASave::setEventFlag(std::int64_t flag, bool value)
{
  const auto& offsets = L::familyOffsets(variant());
  if (flag < 0 || static_cast<std::uint64_t>(flag) / 8 >= offsets.eventFlagBytes)
    return false;
  const auto n = static_cast<std::size_t>(flag);
  const std::size_t at = offsets.eventFlags + n / 8;
  const auto bit = static_cast<std::uint8_t>(1u << (n % 8));
  const std::uint8_t old = block1Byte(at);
  const Bytes updated{static_cast<std::uint8_t>(value ? (old | bit) : (old & ~bit))};
  writeBlock1(at, updated);
  return true;
}

void GBASave::setMoney(std::int64_t amount)
{
  const auto stored =
      static_cast<std::uint32_t>(std::clamp<std::int64_t>(amount, 0, maxMoney)) ^ encryptionKey();
  Bytes bytes(4);
  writeU32LE(bytes, 0, stored);
  writeBlock1(L::familyOffsets(variant()).money, bytes);
}

bool GBASave::setTrainerName(std::string_view name)
{
  const std::string prefix = TextUnicode::prefixCharacters(name, L::trainerNameLength);
  Bytes bytes = Gen3Charset::encode(prefix, static_cast<std::int64_t>(L::trainerNameLength));
  if (!TextUnicode::canonicallyEqual(Gen3Charset::decode(bytes), prefix))
    return false;
  bytes.push_back(Gen3Charset::terminator);
  TouchedSections touched;
  putSection(0, L::trainerNameOffset, bytes, touched);
  refresh(touched);
  return true;
}

void GBASave::setPlayTime(std::int64_t hours, std::int64_t minutes)
{
  Bytes h(2);
  writeU16LE(h, 0, static_cast<std::uint16_t>(std::clamp<std::int64_t>(hours, 0, maxHours)));
  const Bytes m{static_cast<std::uint8_t>(std::clamp<std::int64_t>(minutes, 0, maxMinutes))};
  TouchedSections touched;
  putSection(0, L::playTimeHoursOffset, h, touched);
  putSection(0, L::playTimeMinutesOffset, m, touched);
  refresh(touched);
}

// --- Bag ------------------------------------------------------------------------------------------------

std::size_t GBASave::pocketOffset(BagPocket pocket) const
{
  return L::familyOffsets(variant()).pocketOffsets[pocketIndex(pocket)];
}

std::size_t GBASave::pocketSlotCount(BagPocket pocket) const
{
  return L::familyOffsets(variant()).pocketSlots[pocketIndex(pocket)];
}

std::int64_t GBASave::quantityCap(BagPocket pocket) const
{
  if (pocket == BagPocket::keyItems)
    return 1;
  if (variant() == GameVariant::fireRedLeafGreen || pocket == BagPocket::berries)
    return 999;
  return 99;
}

Bytes GBASave::encodeBagSlot(std::int64_t item, std::int64_t quantity) const
{
  // An empty slot is item 0 with quantity 0, keyed like any other: the games store it that way, and
  // Emerald and FireRed/LeafGreen take a slot as empty only when its decoded quantity is 0.
  const auto mask = static_cast<std::uint16_t>(encryptionKey() & 0xFFFF);
  Bytes bytes(4);
  writeU16LE(bytes, 0, static_cast<std::uint16_t>(item));
  writeU16LE(bytes, 2, static_cast<std::uint16_t>(static_cast<std::uint16_t>(quantity) ^ mask));
  return bytes;
}

std::vector<GBASave::BagSlot> GBASave::bagSlots(BagPocket pocket) const
{
  const auto mask = static_cast<std::uint16_t>(encryptionKey() & 0xFFFF);
  const std::size_t count = pocketSlotCount(pocket);
  const Bytes raw = readBlock1(pocketOffset(pocket), count * 4);
  std::vector<BagSlot> slots;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint16_t item = readU16LE(raw, i * 4);
    if (item == 0)
      continue; // a gap left by the game; later slots still count
    slots.push_back({item, static_cast<std::uint16_t>(readU16LE(raw, i * 4 + 2) ^ mask)});
  }
  return slots;
}

void GBASave::giveBagItem(std::int64_t id, std::int64_t quantity, BagPocket pocket)
{
  if (id < 1 || id > maxItemID)
    throw BagWriteError::invalidItem();
  const bool keyItem = pocket == BagPocket::keyItems;
  if (keyItem)
    quantity = 1;
  else if (quantity <= 0)
    throw BagWriteError::invalidItem();
  const std::int64_t cap = quantityCap(pocket);

  // Like the games: add to a slot already holding the item anywhere in the pocket, else take the first
  // empty slot.
  const auto mask = static_cast<std::uint16_t>(encryptionKey() & 0xFFFF);
  const std::size_t count = pocketSlotCount(pocket);
  const Bytes raw = readBlock1(pocketOffset(pocket), count * 4);
  std::optional<std::size_t> match;
  std::optional<std::size_t> freeSlot;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint16_t item = readU16LE(raw, i * 4);
    if (item == id) {
      match = i;
      break;
    }
    if (item == 0 && !freeSlot)
      freeSlot = i;
  }

  std::size_t target = 0;
  std::int64_t total = 0;
  if (match) {
    target = *match;
    if (keyItem) {
      total = 1;
    } else {
      const std::int64_t existing = static_cast<std::uint16_t>(readU16LE(raw, target * 4 + 2) ^ mask);
      if (quantity > cap - existing)
        throw BagWriteError::capacityExceeded();
      total = existing + quantity;
    }
  } else {
    if (!freeSlot)
      throw BagWriteError::pocketFull();
    if (quantity > cap)
      throw BagWriteError::capacityExceeded();
    target = *freeSlot;
    total = quantity;
  }
  writeBlock1(pocketOffset(pocket) + target * 4, encodeBagSlot(id, total));
}

void GBASave::setBagItem(BagPocket pocket, std::int64_t slot, std::int64_t item, std::int64_t quantity)
{
  const std::size_t slotCount = pocketSlotCount(pocket);
  if (slot < 0 || static_cast<std::uint64_t>(slot) >= slotCount)
    throw BagWriteError::invalidItem();
  const auto index = static_cast<std::size_t>(slot);
  std::vector<BagSlot> list = bagSlots(pocket);

  if (item <= 0 || quantity <= 0) {
    if (index >= list.size())
      return;
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
  } else {
    if (item > maxItemID)
      throw BagWriteError::invalidItem();
    if (pocket == BagPocket::keyItems)
      quantity = 1;
    if (quantity > quantityCap(pocket))
      throw BagWriteError::capacityExceeded();
    if (index < list.size())
      list[index] = {item, quantity};
    else if (index == list.size())
      list.push_back({item, quantity});
    else
      throw BagWriteError::pocketFull();
  }

  Bytes pocketBytes;
  pocketBytes.reserve(slotCount * 4);
  for (std::size_t i = 0; i < slotCount; ++i) {
    const Bytes entry =
        i < list.size() ? encodeBagSlot(list[i].itemID, list[i].quantity) : encodeBagSlot(0, 0);
    pocketBytes.insert(pocketBytes.end(), entry.begin(), entry.end());
  }
  writeBlock1(pocketOffset(pocket), pocketBytes);
}

// --- Pokédex --------------------------------------------------------------------------------------------

void GBASave::setPokedexSeen(std::int64_t nationalDex)
{
  setDexBit(nationalDex, false);
}

void GBASave::setPokedexCaught(std::int64_t nationalDex)
{
  setDexBit(nationalDex, true);
}

void GBASave::setDexBit(std::int64_t nationalDex, bool includeOwned)
{
  if (nationalDex < 1 || nationalDex > nationalDexCount)
    return;
  const auto index = static_cast<std::size_t>(nationalDex - 1);
  const std::size_t byte = index / 8;
  const auto bit = static_cast<std::uint8_t>(1u << (index % 8));
  const ByteSpan section0 = file_.dataArea(0);

  TouchedSections touched;
  const Bytes seen{static_cast<std::uint8_t>(section0[L::dexSeenOffset + byte] | bit)};
  putSection(0, L::dexSeenOffset + byte, seen, touched);
  if (includeOwned) {
    const Bytes owned{static_cast<std::uint8_t>(section0[L::dexOwnedOffset + byte] | bit)};
    putSection(0, L::dexOwnedOffset + byte, owned, touched);
  }
  const auto& offsets = L::familyOffsets(variant());
  for (const std::size_t copy : {offsets.dexSeenCopy1, offsets.dexSeenCopy2}) {
    const Bytes value{static_cast<std::uint8_t>(block1Byte(copy + byte) | bit)};
    putBlock1(copy + byte, value, touched);
  }
  refresh(touched);
}

} // namespace quarn
