#include "QuarnKit/Gen4/Gen4HallOfFame.h"

#include <algorithm>

#include "QuarnKit/Core/StatTypes.h"
#include "QuarnKit/Gen4/Gen4Charset.h"
#include "QuarnKit/Gen4/Gen4SaveFile.h"

namespace quarn {
namespace {

namespace L = Gen4HallOfFameLayout;

void combine(std::size_t& seed, std::size_t value)
{
  seed = detail::hashCombine(seed, value);
}

bool isMemberSpecies(std::uint16_t species)
{
  return species >= 1 && species <= 493;
}

Gen4HallOfFameMember readMember(ByteSpan image, std::size_t at)
{
  Gen4HallOfFameMember m;
  m.species = readU16LE(image, at + L::memberSpecies);
  m.level = readU8(image, at + L::memberLevel);
  m.form = readU8(image, at + L::memberForm);
  m.personality = readU32LE(image, at + L::memberPersonality);
  m.otID = readU32LE(image, at + L::memberOTID);
  m.nickname = Gen4Charset::decode(image.subspan(at + L::memberNickname, 22));
  m.otName = Gen4Charset::decode(image.subspan(at + L::memberOTName, 16));
  for (std::size_t k = 0; k < 4; ++k)
    m.moves.push_back(readU16LE(image, at + L::memberMoves + 2 * k));
  return m;
}

} // namespace

std::size_t Gen4SaveFile::hallOfFameOffset(Layout layout, Copy copy)
{
  const std::size_t base = layout == Layout::heartGoldSoulSilver ? L::areaOffsetJohto : L::areaOffsetSinnoh;
  return base + static_cast<std::size_t>(copy) * copyStride;
}

bool Gen4SaveFile::hallOfFameFooterValid(std::size_t base) const
{
  if (base > raw_.size() || raw_.size() - base < L::areaSize)
    return false;
  return readU32LE(raw_, base + L::signatureOffset) == signature &&
         readU32LE(raw_, base + L::declaredSizeOffset) == L::declaredSize &&
         readU16LE(raw_, base + L::zeroFieldOffset) == 0 &&
         readU16LE(raw_, base + L::crcOffset) == crc16ccitt(raw_, base, base + L::crcOffset);
}

std::optional<std::size_t> Gen4SaveFile::activeHallOfFameOffset() const
{
  const std::size_t primary = hallOfFameOffset(layout_, Copy::primary);
  const std::size_t backup = hallOfFameOffset(layout_, Copy::backup);
  const bool primaryValid = hallOfFameFooterValid(primary);
  const bool backupValid = hallOfFameFooterValid(backup);
  if (primaryValid && backupValid) {
    const std::uint32_t p = readU32LE(raw_, primary + L::saveCounterOffset);
    const std::uint32_t b = readU32LE(raw_, backup + L::saveCounterOffset);
    // Equal counters keep the primary.
    return (p != b && counterAtLeastAsNew(b, p)) ? backup : primary;
  }
  if (primaryValid)
    return primary;
  if (backupValid)
    return backup;
  return std::nullopt;
}

std::vector<Gen4HallOfFameEntry> Gen4SaveFile::hallOfFameEntries() const
{
  std::vector<Gen4HallOfFameEntry> entries;
  const std::optional<std::size_t> base = activeHallOfFameOffset();
  if (!base)
    return entries;
  const std::int64_t total = readU32LE(raw_, *base + L::countOffset);
  if (total == 0)
    return entries;
  const std::int64_t slots = static_cast<std::int64_t>(L::slotCount);
  const std::int64_t n = std::min<std::int64_t>(total, slots);
  const std::int64_t next = readU32LE(raw_, *base + L::nextSlotOffset) % slots;
  for (std::int64_t d = 0; d < n; ++d) {
    const std::int64_t slot = ((next - 1 - d) % slots + slots) % slots;
    const std::size_t slotStart = *base + static_cast<std::size_t>(slot) * L::slotSize;
    Gen4HallOfFameEntry entry;
    for (std::size_t k = 0; k < L::membersPerSlot; ++k) {
      const std::size_t at = slotStart + k * L::memberSize;
      if (!isMemberSpecies(readU16LE(raw_, at + L::memberSpecies)))
        break;
      entry.members.push_back(readMember(raw_, at));
    }
    if (entry.members.empty())
      continue;
    entry.index = total - d;
    entry.year = readU16LE(raw_, slotStart + L::yearOffset);
    entry.month = readU8(raw_, slotStart + L::monthOffset);
    entry.day = readU8(raw_, slotStart + L::dayOffset);
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::int64_t Gen4SaveFile::hallOfFameLifetimeClears() const
{
  const std::optional<std::size_t> base = activeHallOfFameOffset();
  if (!base)
    return 0;
  return std::min<std::int64_t>(readU32LE(raw_, *base + L::countOffset), L::lifetimeCap);
}

} // namespace quarn

std::size_t
std::hash<quarn::Gen4HallOfFameMember>::operator()(const quarn::Gen4HallOfFameMember& m) const noexcept
{
  std::size_t seed = 0;
  quarn::combine(seed, std::hash<std::int64_t>{}(m.species));
  quarn::combine(seed, std::hash<std::int64_t>{}(m.level));
  quarn::combine(seed, std::hash<std::int64_t>{}(m.form));
  quarn::combine(seed, std::hash<std::string>{}(m.nickname));
  quarn::combine(seed, std::hash<std::string>{}(m.otName));
  quarn::combine(seed, std::hash<std::uint32_t>{}(m.personality));
  quarn::combine(seed, std::hash<std::uint32_t>{}(m.otID));
  for (std::int64_t move : m.moves)
    quarn::combine(seed, std::hash<std::int64_t>{}(move));
  return seed;
}

std::size_t
std::hash<quarn::Gen4HallOfFameEntry>::operator()(const quarn::Gen4HallOfFameEntry& e) const noexcept
{
  std::size_t seed = 0;
  quarn::combine(seed, std::hash<std::int64_t>{}(e.index));
  for (const quarn::Gen4HallOfFameMember& m : e.members)
    quarn::combine(seed, std::hash<quarn::Gen4HallOfFameMember>{}(m));
  quarn::combine(seed, std::hash<std::int64_t>{}(e.year));
  quarn::combine(seed, std::hash<std::int64_t>{}(e.month));
  quarn::combine(seed, std::hash<std::int64_t>{}(e.day));
  return seed;
}
