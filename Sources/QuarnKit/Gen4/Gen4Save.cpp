#include "QuarnKit/Gen4/Gen4Save.h"

#include <algorithm>
#include <bit>

#include "QuarnKit/Core/TextUnicode.h"
#include "QuarnKit/Gen4/Gen4Charset.h"

namespace quarn {

namespace {

constexpr std::size_t partyRecordSize = 236;
constexpr std::size_t boxRecordSize = 136;
constexpr std::int64_t dexBits = 493;

constexpr std::array<std::string_view, 8> kPocketNames = {"items",    "keyItems", "tmHMs", "mail",
                                                          "medicine", "berries",  "balls", "battleItems"};

bool isPartyForm(const Pk4& pk)
{
  return pk.isParty() && pk.raw().size() >= partyRecordSize;
}

Bytes u32Bytes(std::uint32_t value)
{
  Bytes b(4);
  writeU32LE(b, 0, value);
  return b;
}

} // namespace

std::string_view rawValue(Gen4Save::BagPocket pocket)
{
  return kPocketNames[static_cast<std::size_t>(pocket)];
}

std::optional<Gen4Save::BagPocket> Gen4Save::bagPocketFromRawValue(std::string_view text)
{
  for (BagPocket pocket : allBagPockets)
    if (rawValue(pocket) == text)
      return pocket;
  return std::nullopt;
}

Gen4Save::Gen4Save(ByteSpan data) : file_(data) {}

Gen4Save::Gen4Save(Bytes&& data) : file_(std::move(data)) {}

const Gen4Save::Offsets& Gen4Save::offsets() const
{
  switch (layout()) {
  case Gen4SaveFile::Layout::diamondPearl:
    return Gen4SaveLayout::diamondPearlOffsets;
  case Gen4SaveFile::Layout::platinum:
    return Gen4SaveLayout::platinumOffsets;
  case Gen4SaveFile::Layout::heartGoldSoulSilver:
    break;
  }
  return Gen4SaveLayout::heartGoldSoulSilverOffsets;
}

// --- Trainer ---

std::string Gen4Save::trainerName() const
{
  return Gen4Charset::decode(general().subspan(offsets().trainerName, 16));
}

std::uint32_t Gen4Save::fullTrainerID() const
{
  return readU32LE(general(), offsets().trainerID);
}

std::int64_t Gen4Save::money() const
{
  return readU32LE(general(), offsets().money);
}

std::int64_t Gen4Save::trainerGender() const
{
  return readU8(general(), offsets().gender);
}

Gen4Save::PlayTime Gen4Save::playTime() const
{
  const Offsets& o = offsets();
  return {readU16LE(general(), o.hours), readU8(general(), o.minutes), readU8(general(), o.seconds)};
}

std::uint8_t Gen4Save::johtoBadges() const
{
  return readU8(general(), offsets().badges);
}

std::uint8_t Gen4Save::kantoBadges() const
{
  const auto& at = offsets().kantoBadges;
  return at ? readU8(general(), *at) : 0;
}

std::int64_t Gen4Save::badges() const
{
  return johtoBadges() + kantoBadges() * 256;
}

std::int64_t Gen4Save::badgeCount() const
{
  return std::popcount(johtoBadges()) + std::popcount(kantoBadges());
}

bool Gen4Save::isMainStoryCleared() const
{
  return (readU8(general(), offsets().progress) & 0x01) != 0;
}

std::set<std::int64_t> Gen4Save::eventFlags() const
{
  std::set<std::int64_t> out;
  const ByteSpan g = general();
  const std::size_t at = offsets().eventFlags;
  for (std::size_t n = 0; n < Gen4SaveLayout::eventFlagCount; ++n)
    if ((readU8(g, at + n / 8) >> (n % 8)) & 1)
      out.insert(static_cast<std::int64_t>(n));
  return out;
}

bool Gen4Save::hasNationalDex() const
{
  return (readU8(general(), offsets().progress) & 0x02) != 0;
}

Bytes Gen4Save::emptyLetter() const
{
  std::uint8_t version = 0;
  if (const auto recorded = recordedVersion()) {
    switch (*recorded) {
    case GameVersion::heartGold:
      version = 7;
      break;
    case GameVersion::soulSilver:
      version = 8;
      break;
    case GameVersion::diamond:
      version = 10;
      break;
    case GameVersion::pearl:
      version = 11;
      break;
    case GameVersion::platinum:
      version = 12;
      break;
    default:
      break;
    }
  }
  return Pk4Frame::emptyLetter(4, readU8(general(), offsets().language), version);
}

std::optional<std::array<std::uint8_t, 6>> Gen4Save::safariLayout() const
{
  if (layout() != Layout::heartGoldSoulSilver)
    return std::nullopt;
  std::array<std::uint8_t, 6> areas{};
  std::array<bool, Gen4SaveLayout::hgssSafariAreaCount> placed{};
  for (std::size_t slot = 0; slot < areas.size(); ++slot) {
    const std::uint8_t area =
        readU8(general(), Gen4SaveLayout::hgssSafariLayout + slot * Gen4SaveLayout::hgssSafariAreaStride);
    if (area >= placed.size() || placed[area])
      return std::nullopt;
    placed[area] = true;
    areas[slot] = area;
  }
  return areas;
}

std::optional<GameVersion> Gen4Save::recordedVersion() const
{
  const auto versionOf = [this](std::int64_t code) -> std::optional<GameVersion> {
    switch (code) {
    case 7:
      return layout() == Layout::heartGoldSoulSilver ? std::optional(GameVersion::heartGold) : std::nullopt;
    case 8:
      return layout() == Layout::heartGoldSoulSilver ? std::optional(GameVersion::soulSilver) : std::nullopt;
    case 10:
      return layout() == Layout::diamondPearl ? std::optional(GameVersion::diamond) : std::nullopt;
    case 11:
      return layout() == Layout::diamondPearl ? std::optional(GameVersion::pearl) : std::nullopt;
    case 12:
      return layout() == Layout::platinum ? std::optional(GameVersion::platinum) : std::nullopt;
    default:
      return std::nullopt;
    }
  };
  if (const auto recorded = versionOf(readU8(general(), offsets().version)))
    return recorded;
  if (layout() != Layout::diamondPearl)
    return std::nullopt;
  const std::uint32_t player = fullTrainerID();
  const auto ownGame = [&](const Pk4& pk) {
    return pk.otID() == player ? versionOf(pk.originGame()) : std::nullopt;
  };
  for (const Pk4& pk : party())
    if (const auto game = ownGame(pk))
      return game;
  for (std::int64_t b = 0; b < boxCount; ++b)
    for (const Pk4& pk : box(b))
      if (const auto game = ownGame(pk))
        return game;
  return std::nullopt;
}

// --- Pokédex ---

std::set<std::int64_t> Gen4Save::flagSet(std::size_t offset) const
{
  std::set<std::int64_t> out;
  const ByteSpan g = general();
  for (std::int64_t n = 0; n < dexBits; ++n)
    if ((readU8(g, offset + static_cast<std::size_t>(n / 8)) >> (n % 8)) & 1)
      out.insert(n + 1);
  return out;
}

std::set<std::int64_t> Gen4Save::seenSpecies() const
{
  return flagSet(offsets().seen);
}

std::set<std::int64_t> Gen4Save::caughtSpecies() const
{
  const std::set<std::int64_t> seen = seenSpecies();
  std::set<std::int64_t> out;
  for (std::int64_t species : flagSet(offsets().caught))
    if (seen.contains(species))
      out.insert(species);
  return out;
}

// --- Party and boxes ---

std::int64_t Gen4Save::partyCount() const
{
  return readU32LE(general(), offsets().partyCount);
}

std::int64_t Gen4Save::clampedPartyCount() const
{
  return std::min(partyCount(), partySlots);
}

std::vector<Pk4> Gen4Save::party() const
{
  std::vector<Pk4> out;
  const ByteSpan g = general();
  for (std::int64_t i = 0; i < clampedPartyCount(); ++i)
    out.emplace_back(
        g.subspan(offsets().party + static_cast<std::size_t>(i) * partyRecordSize, partyRecordSize), true);
  return out;
}

std::size_t Gen4Save::boxSlotOffset(std::int64_t box, std::int64_t slot) const
{
  QUARN_PRECONDITION(box >= 0 && box < boxCount && slot >= 0 && slot < monsPerBox, "box slot out of range");
  const auto b = static_cast<std::size_t>(box);
  const auto s = static_cast<std::size_t>(slot);
  if (offsets().alignedBoxes)
    return b * 0x1000 + s * boxRecordSize;
  return 4 + (b * static_cast<std::size_t>(monsPerBox) + s) * boxRecordSize;
}

ByteSpan Gen4Save::boxRecord(std::int64_t box, std::int64_t slot) const
{
  return storage().subspan(boxSlotOffset(box, slot), boxRecordSize);
}

std::vector<Pk4> Gen4Save::box(std::int64_t index) const
{
  std::vector<Pk4> out;
  for (std::int64_t slot = 0; slot < monsPerBox; ++slot) {
    // Empty slots (species 0) are told from their species block alone, without decoding the record.
    const ByteSpan record = boxRecord(index, slot);
    if (!Pk4::isEmpty(record))
      out.emplace_back(record, false);
  }
  return out;
}

std::vector<std::vector<Pk4>> Gen4Save::boxes() const
{
  std::vector<std::vector<Pk4>> out;
  for (std::int64_t b = 0; b < boxCount; ++b)
    out.push_back(box(b));
  return out;
}

std::int64_t Gen4Save::boxedCount() const
{
  std::int64_t total = 0;
  for (std::int64_t b = 0; b < boxCount; ++b)
    for (std::int64_t slot = 0; slot < monsPerBox; ++slot)
      total += Pk4::isEmpty(boxRecord(b, slot)) ? 0 : 1;
  return total;
}

// --- Bag ---

std::pair<std::size_t, std::size_t> Gen4Save::bagPocketRange(BagPocket pocket) const
{
  const Offsets& o = offsets();
  std::size_t offset = o.bag;
  const auto index = static_cast<std::size_t>(pocket);
  for (std::size_t i = 0; i < index; ++i)
    offset += 4 * o.pocketSlots[i];
  return {offset, o.pocketSlots[index]};
}

std::vector<Gen4Save::BagEntry> Gen4Save::bagItems(BagPocket pocket) const
{
  std::vector<BagEntry> out;
  const auto [offset, slots] = bagPocketRange(pocket);
  const ByteSpan g = general();
  for (std::size_t i = 0; i < slots; ++i) {
    const std::uint16_t item = readU16LE(g, offset + 4 * i);
    if (item != 0)
      out.push_back({pocket, item, readU16LE(g, offset + 4 * i + 2)});
  }
  return out;
}

std::vector<Gen4Save::BagEntry> Gen4Save::bagItems() const
{
  std::vector<BagEntry> out;
  for (BagPocket pocket : allBagPockets) {
    const std::vector<BagEntry> entries = bagItems(pocket);
    out.insert(out.end(), entries.begin(), entries.end());
  }
  return out;
}

// --- Edits ---

void Gen4Save::writeGeneral(ByteSpan bytes, std::size_t offset)
{
  file_.write(bytes, Gen4SaveFile::BlockKind::general, offset);
}

void Gen4Save::writeStorage(ByteSpan bytes, std::size_t offset)
{
  file_.write(bytes, Gen4SaveFile::BlockKind::storage, offset);
}

void Gen4Save::finalizeGeneral()
{
  file_.recomputeFooter(Gen4SaveFile::BlockKind::general);
}

void Gen4Save::finalizeStorage()
{
  file_.recomputeFooter(Gen4SaveFile::BlockKind::storage);
}

void Gen4Save::setPartyPokemon(const Pk4& pk, std::int64_t slot)
{
  QUARN_PRECONDITION(slot >= 0 && slot < partySlots, "party slot out of range");
  QUARN_PRECONDITION(isPartyForm(pk), "party slots take party-form records");
  writeGeneral(ByteSpan(pk.raw()).first(partyRecordSize),
               offsets().party + static_cast<std::size_t>(slot) * partyRecordSize);
  finalizeGeneral();
}

std::optional<std::int64_t> Gen4Save::addToParty(const Pk4& pk)
{
  const std::int64_t n = partyCount();
  if (n > partySlots - 1 || !isPartyForm(pk))
    return std::nullopt;
  writeGeneral(ByteSpan(pk.raw()).first(partyRecordSize),
               offsets().party + static_cast<std::size_t>(n) * partyRecordSize);
  writeGeneral(u32Bytes(static_cast<std::uint32_t>(n + 1)), offsets().partyCount);
  finalizeGeneral();
  return n;
}

bool Gen4Save::removeFromParty(std::int64_t slot)
{
  QUARN_PRECONDITION(slot >= 0 && slot < partySlots, "party slot out of range");
  // A stored count above 6 is taken as 6: nothing beyond the sixth slot is read or written.
  const std::int64_t n = clampedPartyCount();
  if (slot >= n || n < 2)
    return false;
  const std::size_t party = offsets().party;
  const ByteSpan g = general();
  // The members after the slot, as they were before this call, move up one place; the last used slot is
  // cleared.
  Bytes moved(g.begin() +
                  static_cast<std::ptrdiff_t>(party + static_cast<std::size_t>(slot + 1) * partyRecordSize),
              g.begin() + static_cast<std::ptrdiff_t>(party + static_cast<std::size_t>(n) * partyRecordSize));
  moved.resize(moved.size() + partyRecordSize, 0);
  writeGeneral(moved, party + static_cast<std::size_t>(slot) * partyRecordSize);
  writeGeneral(u32Bytes(static_cast<std::uint32_t>(n - 1)), offsets().partyCount);
  finalizeGeneral();
  return true;
}

void Gen4Save::setBoxPokemon(const Pk4& pk, std::int64_t box, std::int64_t slot)
{
  QUARN_PRECONDITION(!pk.isParty() && pk.raw().size() >= boxRecordSize, "box slots take boxed-form records");
  writeStorage(ByteSpan(pk.raw()).first(boxRecordSize), boxSlotOffset(box, slot));
  finalizeStorage();
}

void Gen4Save::setBagPocket(BagPocket pocket,
                            const std::vector<std::pair<std::int64_t, std::int64_t>>& entries)
{
  const auto [offset, slots] = bagPocketRange(pocket);
  Bytes buffer(slots * 4, 0);
  std::size_t k = 0;
  for (const auto& [item, count] : entries) {
    if (k == slots)
      break;
    if (item == 0 || count <= 0)
      continue;
    writeU16LE(buffer, 4 * k, static_cast<std::uint16_t>(item & 0xFFFF));
    writeU16LE(buffer, 4 * k + 2, static_cast<std::uint16_t>(std::clamp<std::int64_t>(count, 1, 65535)));
    ++k;
  }
  writeGeneral(buffer, offset);
  finalizeGeneral();
}

bool Gen4Save::setBagItem(BagPocket pocket, std::int64_t itemID, std::int64_t count)
{
  // The slot holds 16 bits; matching uses the stored form so the same item is never entered twice.
  const std::int64_t item = itemID & 0xFFFF;
  if (item == 0)
    return false;
  std::vector<std::pair<std::int64_t, std::int64_t>> entries;
  for (const BagEntry& e : bagItems(pocket))
    entries.emplace_back(e.itemID, e.count);
  const auto match =
      std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.first == item; });
  if (match != entries.end()) {
    if (count <= 0)
      entries.erase(match);
    else
      match->second = count;
  } else if (count > 0) {
    // A new item needs a free slot once the pocket is compacted; a full pocket is left as it is.
    const auto kept =
        std::count_if(entries.begin(), entries.end(), [](const auto& e) { return e.second > 0; });
    if (static_cast<std::size_t>(kept) >= bagPocketRange(pocket).second)
      return false;
    entries.emplace_back(item, count);
  }
  setBagPocket(pocket, entries);
  return true;
}

void Gen4Save::setTrainerName(std::string_view name)
{
  const std::vector<std::uint16_t> units = Gen4Charset::encode(TextUnicode::prefixCharacters(name, 7), 8);
  Bytes bytes(units.size() * 2);
  for (std::size_t i = 0; i < units.size(); ++i)
    writeU16LE(bytes, 2 * i, units[i]);
  writeGeneral(bytes, offsets().trainerName);
  finalizeGeneral();
}

void Gen4Save::setMoney(std::int64_t amount)
{
  writeGeneral(u32Bytes(static_cast<std::uint32_t>(std::clamp<std::int64_t>(amount, 0, 999999))),
               offsets().money);
  finalizeGeneral();
}

void Gen4Save::setPlayTime(std::int64_t hours, std::int64_t minutes, std::int64_t seconds)
{
  const Offsets& o = offsets();
  Bytes h(2);
  writeU16LE(h, 0, static_cast<std::uint16_t>(std::clamp<std::int64_t>(hours, 0, 999)));
  writeGeneral(h, o.hours);
  writeGeneral(Bytes{static_cast<std::uint8_t>(std::clamp<std::int64_t>(minutes, 0, 59))}, o.minutes);
  writeGeneral(Bytes{static_cast<std::uint8_t>(std::clamp<std::int64_t>(seconds, 0, 59))}, o.seconds);
  finalizeGeneral();
}

} // namespace quarn
