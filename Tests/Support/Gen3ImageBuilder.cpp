#include "Support/Gen3ImageBuilder.h"

#include <algorithm>

#include "QuarnKit/Core/Precondition.h"

namespace quarn::test {

namespace {

constexpr std::size_t kImageSize = 0x20000;
constexpr std::size_t kSlotSize = 0xE000;
constexpr std::size_t kSectionSize = 0x1000;
constexpr std::size_t kDexOwnedOffset = 0x28; // section 0

Gen3FieldOffsets makeRubySapphire()
{
  Gen3FieldOffsets o;
  o.partyCount = 0x234;
  o.party = 0x238;
  o.money = 0x490;
  o.flags = 0x1220;
  o.flagBytes = 0x120;
  o.firstBadgeFlag = 0x807;
  o.dexSeenCopy1 = 0x938;
  o.dexSeenCopy2 = 0x3A8C;
  o.storyVars = 0x1340;
  o.gameStats = 0x1540;
  o.mail = 0x2B4C;
  o.pocketStart = {0x560, 0x5B0, 0x600, 0x640, 0x740};
  o.pocketSlots = {20, 20, 16, 64, 46};
  o.checksumLengths = {2192, 3968, 3968, 3968, 3136, 3968, 3968, 3968, 3968, 3968, 3968, 3968, 3968, 2000};
  return o;
}

Gen3FieldOffsets makeEmerald()
{
  Gen3FieldOffsets o;
  o.partyCount = 0x234;
  o.party = 0x238;
  o.money = 0x490;
  o.flags = 0x1270;
  o.flagBytes = 300;
  o.firstBadgeFlag = 0x867;
  o.dexSeenCopy1 = 0x988;
  o.dexSeenCopy2 = 0x3B24;
  o.storyVars = 0x139C;
  o.gameStats = 0x159C;
  o.securityKey = 0xAC;
  o.mail = 0x2BE0;
  o.pocketStart = {0x560, 0x5D8, 0x650, 0x690, 0x790};
  o.pocketSlots = {30, 30, 16, 64, 46};
  o.checksumLengths = {3884, 3968, 3968, 3968, 3848, 3968, 3968, 3968, 3968, 3968, 3968, 3968, 3968, 2000};
  return o;
}

Gen3FieldOffsets makeFireRedLeafGreen()
{
  Gen3FieldOffsets o;
  o.partyCount = 0x34;
  o.party = 0x38;
  o.money = 0x290;
  o.flags = 0xEE0;
  o.flagBytes = 0x120;
  o.firstBadgeFlag = 0x820;
  o.dexSeenCopy1 = 0x5F8;
  o.dexSeenCopy2 = 0x3A18;
  o.storyVars = 0x1000;
  o.gameStats = 0x1200;
  o.securityKey = 0xF20;
  o.mail = 0x2CD0;
  o.pocketStart = {0x310, 0x3B8, 0x430, 0x464, 0x54C};
  o.pocketSlots = {42, 30, 13, 58, 43};
  o.checksumLengths = {3876, 3968, 3968, 3968, 3816, 3968, 3968, 3968, 3968, 3968, 3968, 3968, 3968, 2000};
  return o;
}

Gen3FieldOffsets withBlock1Length(Gen3FieldOffsets o)
{
  o.block1Length = o.checksumLengths[1] + o.checksumLengths[2] + o.checksumLengths[3] + o.checksumLengths[4];
  return o;
}

// The section checksum, written out independently of the library's.
std::uint16_t sectionSum(const std::uint8_t* data, std::size_t length)
{
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i + 4 <= length; i += 4)
    sum += static_cast<std::uint32_t>(data[i]) | static_cast<std::uint32_t>(data[i + 1]) << 8 |
           static_cast<std::uint32_t>(data[i + 2]) << 16 | static_cast<std::uint32_t>(data[i + 3]) << 24;
  return static_cast<std::uint16_t>((sum & 0xFFFF) + (sum >> 16));
}

void putU16(std::uint8_t* p, std::uint16_t v)
{
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}

void putU32(std::uint8_t* p, std::uint32_t v)
{
  for (int i = 0; i < 4; ++i)
    p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

Bytes u32Bytes(std::uint32_t v)
{
  Bytes b(4);
  putU32(b.data(), v);
  return b;
}

} // namespace

const Gen3FieldOffsets& gen3FieldOffsets(GameVariant variant)
{
  static const Gen3FieldOffsets rs = withBlock1Length(makeRubySapphire());
  static const Gen3FieldOffsets e = withBlock1Length(makeEmerald());
  static const Gen3FieldOffsets frlg = withBlock1Length(makeFireRedLeafGreen());
  switch (variant) {
  case GameVariant::rubySapphire:
    return rs;
  case GameVariant::fireRedLeafGreen:
    return frlg;
  case GameVariant::emerald:
    break;
  }
  return e;
}

Gen3ImageBuilder::Gen3ImageBuilder(GameVariant variant) : variant_(variant)
{
  for (auto& slot : slots_)
    for (int p = 0; p < 14; ++p)
      slot.idAtPosition[static_cast<std::size_t>(p)] = p;
  slots_[0].counter = 1;
  slots_[1].counter = 0;
  switch (variant) {
  case GameVariant::rubySapphire:
    break;
  case GameVariant::emerald:
    securityKey(0x5EC0A1B7);
    break;
  case GameVariant::fireRedLeafGreen:
    section(0, 0xAC, u32Bytes(1));
    securityKey(0x1A2B3C4D);
    break;
  }
}

template <typename F> void Gen3ImageBuilder::forTargets(F&& f)
{
  if (target_ != Target::slotB)
    f(slots_[0]);
  if (target_ != Target::slotA)
    f(slots_[1]);
}

Gen3ImageBuilder& Gen3ImageBuilder::counters(std::uint32_t slotA, std::uint32_t slotB)
{
  slots_[0].counter = slotA;
  slots_[1].counter = slotB;
  return *this;
}

Gen3ImageBuilder& Gen3ImageBuilder::order(Slot slot, const std::array<int, 14>& idAtPosition)
{
  std::array<bool, 14> seen{};
  for (int id : idAtPosition) {
    QUARN_PRECONDITION(id >= 0 && id < 14 && !seen[static_cast<std::size_t>(id)], "order must permute 0-13");
    seen[static_cast<std::size_t>(id)] = true;
  }
  slots_[rawValue(slot)].idAtPosition = idAtPosition;
  return *this;
}

Gen3ImageBuilder& Gen3ImageBuilder::scrambled()
{
  order(Slot::a, {3, 7, 0, 12, 5, 1, 9, 13, 2, 11, 4, 8, 6, 10});
  order(Slot::b, {10, 2, 13, 0, 8, 4, 11, 1, 6, 12, 3, 9, 5, 7});
  return *this;
}

Gen3ImageBuilder& Gen3ImageBuilder::erased(Slot slot)
{
  slots_[rawValue(slot)].erased = true;
  return *this;
}

Gen3ImageBuilder& Gen3ImageBuilder::target(Target target)
{
  target_ = target;
  return *this;
}

Gen3ImageBuilder& Gen3ImageBuilder::section(int sectionID, std::size_t offset, ByteSpan bytes)
{
  QUARN_PRECONDITION(sectionID >= 0 && sectionID < 14, "section ID outside 0-13");
  QUARN_PRECONDITION(offset <= sectionDataSpace && bytes.size() <= sectionDataSpace - offset,
                     "payload reaches the footer");
  forTargets([&](SlotContent& slot) {
    std::copy(bytes.begin(), bytes.end(),
              slot.sections[static_cast<std::size_t>(sectionID)].begin() +
                  static_cast<std::ptrdiff_t>(offset));
  });
  return *this;
}

std::pair<int, std::size_t> Gen3ImageBuilder::mapBlock1(std::size_t offset) const
{
  const auto& lengths = gen3FieldOffsets(variant_).checksumLengths;
  for (int id = 1; id <= 4; ++id) {
    if (offset < lengths[static_cast<std::size_t>(id)])
      return {id, offset};
    offset -= lengths[static_cast<std::size_t>(id)];
  }
  QUARN_PRECONDITION(false, "offset beyond save block 1");
  return {0, 0};
}

std::pair<int, std::size_t> Gen3ImageBuilder::mapPCBuffer(std::size_t offset) const
{
  const auto& lengths = gen3FieldOffsets(variant_).checksumLengths;
  for (int id = 5; id <= 13; ++id) {
    if (offset < lengths[static_cast<std::size_t>(id)])
      return {id, offset};
    offset -= lengths[static_cast<std::size_t>(id)];
  }
  QUARN_PRECONDITION(false, "offset beyond the PC buffer");
  return {0, 0};
}

Gen3ImageBuilder& Gen3ImageBuilder::block1(std::size_t offset, ByteSpan bytes)
{
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto [id, at] = mapBlock1(offset + i);
    section(id, at, bytes.subspan(i, 1));
  }
  return *this;
}

Gen3ImageBuilder& Gen3ImageBuilder::pcBuffer(std::size_t offset, ByteSpan bytes)
{
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto [id, at] = mapPCBuffer(offset + i);
    section(id, at, bytes.subspan(i, 1));
  }
  return *this;
}

Gen3ImageBuilder& Gen3ImageBuilder::tailFill(std::uint8_t value)
{
  const auto& lengths = gen3FieldOffsets(variant_).checksumLengths;
  forTargets([&](SlotContent& slot) {
    for (std::size_t id = 0; id < 14; ++id)
      std::fill(slot.sections[id].begin() + static_cast<std::ptrdiff_t>(lengths[id]), slot.sections[id].end(),
                value);
  });
  return *this;
}

Gen3ImageBuilder& Gen3ImageBuilder::restFill(std::uint8_t value)
{
  restFill_ = value;
  return *this;
}

Gen3ImageBuilder& Gen3ImageBuilder::trailer(ByteSpan bytes)
{
  trailer_.assign(bytes.begin(), bytes.end());
  return *this;
}

Gen3ImageBuilder& Gen3ImageBuilder::securityKey(std::uint32_t key)
{
  const auto& offsets = gen3FieldOffsets(variant_);
  QUARN_PRECONDITION(offsets.securityKey.has_value(), "Ruby/Sapphire saves have no security key");
  key_ = key;
  return section(0, *offsets.securityKey, u32Bytes(key));
}

Gen3ImageBuilder& Gen3ImageBuilder::trainerName(ByteSpan bytes)
{
  QUARN_PRECONDITION(bytes.size() <= 8, "trainer name field is 8 bytes");
  return section(0, 0, bytes);
}

Gen3ImageBuilder& Gen3ImageBuilder::trainerIDs(std::uint16_t trainerID, std::uint16_t secretID)
{
  Bytes b(4);
  putU16(b.data(), trainerID);
  putU16(b.data() + 2, secretID);
  return section(0, 0x0A, b);
}

Gen3ImageBuilder& Gen3ImageBuilder::money(std::uint32_t amount)
{
  return block1(gen3FieldOffsets(variant_).money, u32Bytes(amount ^ key_));
}

Gen3ImageBuilder& Gen3ImageBuilder::partyCount(std::uint8_t count)
{
  const Bytes b{count};
  return block1(gen3FieldOffsets(variant_).partyCount, b);
}

Gen3ImageBuilder& Gen3ImageBuilder::partyRecord(int index, ByteSpan record100)
{
  QUARN_PRECONDITION(index >= 0 && index < 6 && record100.size() == 100, "party record");
  return block1(gen3FieldOffsets(variant_).party + static_cast<std::size_t>(index) * 100, record100);
}

Gen3ImageBuilder& Gen3ImageBuilder::boxRecord(int box, int slot, ByteSpan record80)
{
  QUARN_PRECONDITION(box >= 0 && box < 14 && slot >= 0 && slot < 30 && record80.size() == 80, "box record");
  return pcBuffer(4 + static_cast<std::size_t>(box) * 2400 + static_cast<std::size_t>(slot) * 80, record80);
}

Gen3ImageBuilder& Gen3ImageBuilder::bagSlot(int pocket, int slot, std::uint16_t item, std::uint16_t quantity)
{
  const auto& offsets = gen3FieldOffsets(variant_);
  QUARN_PRECONDITION(pocket >= 0 && pocket < 5, "pocket index 0-4");
  const auto p = static_cast<std::size_t>(pocket);
  QUARN_PRECONDITION(slot >= 0 && static_cast<std::size_t>(slot) < offsets.pocketSlots[p], "pocket slot");
  Bytes b(4);
  putU16(b.data(), item);
  putU16(b.data() + 2, static_cast<std::uint16_t>(quantity ^ (key_ & 0xFFFF)));
  return block1(offsets.pocketStart[p] + static_cast<std::size_t>(slot) * 4, b);
}

Gen3ImageBuilder& Gen3ImageBuilder::flag(std::size_t number)
{
  const auto& offsets = gen3FieldOffsets(variant_);
  QUARN_PRECONDITION(number / 8 < offsets.flagBytes, "flag beyond the flag array");
  const std::size_t at = offsets.flags + number / 8;
  const auto [id, within] = mapBlock1(at);
  forTargets([&, id = id, within = within](SlotContent& slot) {
    slot.sections[static_cast<std::size_t>(id)][within] |= static_cast<std::uint8_t>(1u << (number % 8));
  });
  return *this;
}

Gen3ImageBuilder& Gen3ImageBuilder::storyVar(std::uint16_t number, std::uint16_t value)
{
  QUARN_PRECONDITION(number >= 0x4000 && number <= 0x40FF, "story variable 0x4000-0x40FF");
  Bytes b(2);
  putU16(b.data(), value);
  return block1(gen3FieldOffsets(variant_).storyVars + 2 * static_cast<std::size_t>(number - 0x4000), b);
}

Gen3ImageBuilder& Gen3ImageBuilder::gameStat(std::size_t index, std::uint32_t value)
{
  QUARN_PRECONDITION(index < 64, "game statistic index");
  return block1(gen3FieldOffsets(variant_).gameStats + 4 * index, u32Bytes(value ^ key_));
}

Gen3ImageBuilder& Gen3ImageBuilder::caught(std::size_t nationalNumber)
{
  QUARN_PRECONDITION(nationalNumber >= 1 && nationalNumber <= 386, "national Pokédex number");
  const std::size_t bit = nationalNumber - 1;
  forTargets([&](SlotContent& slot) {
    slot.sections[0][kDexOwnedOffset + bit / 8] |= static_cast<std::uint8_t>(1u << (bit % 8));
  });
  return *this;
}

Bytes Gen3ImageBuilder::build() const
{
  Bytes image(kImageSize, restFill_);
  const auto& lengths = gen3FieldOffsets(variant_).checksumLengths;
  for (std::size_t s = 0; s < 2; ++s) {
    const SlotContent& slot = slots_[s];
    const std::size_t base = s * kSlotSize;
    if (slot.erased) {
      std::fill(image.begin() + static_cast<std::ptrdiff_t>(base),
                image.begin() + static_cast<std::ptrdiff_t>(base + kSlotSize), 0xFF);
      continue;
    }
    for (std::size_t p = 0; p < 14; ++p) {
      const auto id = static_cast<std::size_t>(slot.idAtPosition[p]);
      std::uint8_t* sec = image.data() + base + p * kSectionSize;
      std::copy(slot.sections[id].begin(), slot.sections[id].end(), sec);
      putU16(sec + 0xFF4, static_cast<std::uint16_t>(id));
      putU16(sec + 0xFF6, sectionSum(slot.sections[id].data(), lengths[id]));
      putU32(sec + 0xFF8, 0x08012025);
      putU32(sec + 0xFFC, slot.counter);
    }
  }
  image.insert(image.end(), trailer_.begin(), trailer_.end());
  return image;
}

std::size_t Gen3ImageBuilder::sectionOffset(Slot slot, int sectionID) const
{
  const SlotContent& content = slots_[rawValue(slot)];
  const auto it = std::find(content.idAtPosition.begin(), content.idAtPosition.end(), sectionID);
  QUARN_PRECONDITION(it != content.idAtPosition.end(), "section ID outside 0-13");
  return rawValue(slot) * kSlotSize +
         static_cast<std::size_t>(it - content.idAtPosition.begin()) * kSectionSize;
}

std::size_t Gen3ImageBuilder::block1Offset(Slot slot, std::size_t offset) const
{
  const auto [id, at] = mapBlock1(offset);
  return sectionOffset(slot, id) + at;
}

std::size_t Gen3ImageBuilder::pcBufferOffset(Slot slot, std::size_t offset) const
{
  const auto [id, at] = mapPCBuffer(offset);
  return sectionOffset(slot, id) + at;
}

} // namespace quarn::test
