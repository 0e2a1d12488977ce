#include "Support/Gen4ImageBuilder.h"

#include <algorithm>
#include <utility>

#include "QuarnKit/Gen4/Gen4Charset.h"
#include "QuarnKit/Gen4/Gen4HallOfFame.h"

namespace quarn::test {

namespace HoF = Gen4HallOfFameLayout;

namespace {

// Block places written out from the public descriptions of the formats (and the games' own save tables),
// independently of the library's constants: offsets within a copy, sizes with the footer.
struct BuilderGeometry {
  std::size_t generalStart;
  std::size_t generalSize;
  std::size_t storageStart;
  std::size_t storageSize;
  std::size_t footerSize;
};

constexpr std::size_t copyStride = 0x40000;
constexpr std::uint32_t footerSignature = 0x20060623;

BuilderGeometry builderGeometry(Gen4SaveFile::Layout layout)
{
  switch (layout) {
  case Gen4SaveFile::Layout::diamondPearl:
    return {.generalStart = 0x0,
            .generalSize = 0xC100,
            .storageStart = 0xC100,
            .storageSize = 0x121E0,
            .footerSize = 0x14};
  case Gen4SaveFile::Layout::platinum:
    return {.generalStart = 0x0,
            .generalSize = 0xCF2C,
            .storageStart = 0xCF2C,
            .storageSize = 0x121E4,
            .footerSize = 0x14};
  case Gen4SaveFile::Layout::heartGoldSoulSilver:
    break;
  }
  return {.generalStart = 0x0,
          .generalSize = 0xF628,
          .storageStart = 0xF700,
          .storageSize = 0x12310,
          .footerSize = 0x10};
}

// [start, end) of a block in the image, footer included.
std::pair<std::size_t, std::size_t> builderRange(Gen4SaveFile::Layout layout, Gen4SaveFile::BlockKind kind,
                                                 Gen4SaveFile::Copy copy)
{
  const BuilderGeometry g = builderGeometry(layout);
  const bool general = kind == Gen4SaveFile::BlockKind::general;
  const std::size_t start =
      (copy == Gen4SaveFile::Copy::backup ? copyStride : 0) + (general ? g.generalStart : g.storageStart);
  return {start, start + (general ? g.generalSize : g.storageSize)};
}

} // namespace

Gen4HallOfFameAreaBuilder::Gen4HallOfFameAreaBuilder() : area_(HoF::areaSize, 0) {}

Gen4HallOfFameAreaBuilder& Gen4HallOfFameAreaBuilder::setSlot(std::size_t slot,
                                                              const std::vector<Member>& members,
                                                              std::uint16_t year, std::uint8_t month,
                                                              std::uint8_t day)
{
  QUARN_PRECONDITION(slot < HoF::slotCount && members.size() <= HoF::membersPerSlot, "bad Hall of Fame slot");
  const std::size_t start = slot * HoF::slotSize;
  std::fill(area_.begin() + static_cast<std::ptrdiff_t>(start),
            area_.begin() + static_cast<std::ptrdiff_t>(start + HoF::slotSize), 0);
  for (std::size_t k = 0; k < members.size(); ++k) {
    const Member& m = members[k];
    const std::size_t at = start + k * HoF::memberSize;
    writeU16LE(area_, at + HoF::memberSpecies, m.species);
    writeU8(area_, at + HoF::memberLevel, m.level);
    writeU8(area_, at + HoF::memberForm, m.form);
    writeU32LE(area_, at + HoF::memberPersonality, m.personality);
    writeU32LE(area_, at + HoF::memberOTID, m.otID);
    const std::vector<std::uint16_t> nick = Gen4Charset::encode(m.nickname, 11);
    for (std::size_t u = 0; u < nick.size(); ++u)
      writeU16LE(area_, at + HoF::memberNickname + 2 * u, nick[u]);
    const std::vector<std::uint16_t> ot = Gen4Charset::encode(m.otName, 8);
    for (std::size_t u = 0; u < ot.size(); ++u)
      writeU16LE(area_, at + HoF::memberOTName + 2 * u, ot[u]);
    for (std::size_t u = 0; u < 4; ++u)
      writeU16LE(area_, at + HoF::memberMoves + 2 * u, m.moves[u]);
  }
  writeU16LE(area_, start + HoF::yearOffset, year);
  writeU8(area_, start + HoF::monthOffset, month);
  writeU8(area_, start + HoF::dayOffset, day);
  return *this;
}

Gen4HallOfFameAreaBuilder& Gen4HallOfFameAreaBuilder::setNextSlot(std::uint32_t next)
{
  writeU32LE(area_, HoF::nextSlotOffset, next);
  return *this;
}

Gen4HallOfFameAreaBuilder& Gen4HallOfFameAreaBuilder::setCount(std::uint32_t count)
{
  writeU32LE(area_, HoF::countOffset, count);
  return *this;
}

Gen4HallOfFameAreaBuilder& Gen4HallOfFameAreaBuilder::setSaveCounter(std::uint32_t counter)
{
  writeU32LE(area_, HoF::saveCounterOffset, counter);
  return *this;
}

Gen4HallOfFameAreaBuilder& Gen4HallOfFameAreaBuilder::corrupt()
{
  corrupt_ = true;
  return *this;
}

Gen4HallOfFameAreaBuilder& Gen4HallOfFameAreaBuilder::setNonZeroReservedField()
{
  writeU16LE(area_, HoF::zeroFieldOffset, 1);
  return *this;
}

Bytes Gen4HallOfFameAreaBuilder::build() const
{
  Bytes out = area_;
  writeU32LE(out, HoF::signatureOffset, Gen4SaveFile::signature);
  writeU32LE(out, HoF::declaredSizeOffset, HoF::declaredSize);
  std::uint16_t crc = Gen4SaveFile::crc16ccitt(out, 0, HoF::crcOffset);
  if (corrupt_)
    crc = static_cast<std::uint16_t>(crc ^ 0x5A5A);
  writeU16LE(out, HoF::crcOffset, crc);
  return out;
}

Gen4ImageBuilder::Gen4ImageBuilder(Layout layout) : layout_(layout), image_(0x80000, 0) {}

Gen4ImageBuilder::FooterPlan& Gen4ImageBuilder::plan(BlockKind kind, Copy copy)
{
  return plans_[static_cast<std::size_t>(kind) * 2 + static_cast<std::size_t>(copy)];
}

std::size_t Gen4ImageBuilder::dataSize(BlockKind kind) const
{
  const auto [start, end] = builderRange(layout_, kind, Copy::primary);
  return end - start - builderGeometry(layout_).footerSize;
}

Gen4ImageBuilder& Gen4ImageBuilder::setCounters(BlockKind kind, Copy copy, std::uint32_t saveCounter,
                                                std::uint32_t blockCounter)
{
  plan(kind, copy).saveCounter = saveCounter;
  plan(kind, copy).blockCounter = blockCounter;
  return *this;
}

Gen4ImageBuilder& Gen4ImageBuilder::setSaveCounter(Copy copy, std::uint32_t saveCounter)
{
  plan(BlockKind::general, copy).saveCounter = saveCounter;
  plan(BlockKind::storage, copy).saveCounter = saveCounter;
  return *this;
}

Gen4ImageBuilder& Gen4ImageBuilder::write(BlockKind kind, Copy copy, std::size_t offset, ByteSpan bytes)
{
  QUARN_PRECONDITION(offset + bytes.size() <= dataSize(kind), "builder write outside the block's data");
  const std::size_t start = builderRange(layout_, kind, copy).first + offset;
  std::copy(bytes.begin(), bytes.end(), image_.begin() + static_cast<std::ptrdiff_t>(start));
  return *this;
}

Gen4ImageBuilder& Gen4ImageBuilder::write(BlockKind kind, std::size_t offset, ByteSpan bytes)
{
  write(kind, Copy::primary, offset, bytes);
  return write(kind, Copy::backup, offset, bytes);
}

Gen4ImageBuilder& Gen4ImageBuilder::setU8(BlockKind kind, std::size_t offset, std::uint8_t value)
{
  const Bytes b = {value};
  return write(kind, offset, b);
}

Gen4ImageBuilder& Gen4ImageBuilder::setU16(BlockKind kind, std::size_t offset, std::uint16_t value)
{
  Bytes b(2);
  writeU16LE(b, 0, value);
  return write(kind, offset, b);
}

Gen4ImageBuilder& Gen4ImageBuilder::setU32(BlockKind kind, std::size_t offset, std::uint32_t value)
{
  Bytes b(4);
  writeU32LE(b, 0, value);
  return write(kind, offset, b);
}

Gen4ImageBuilder& Gen4ImageBuilder::fillPattern(BlockKind kind, Copy copy, std::uint8_t seed)
{
  Bytes b(dataSize(kind));
  for (std::size_t i = 0; i < b.size(); ++i)
    b[i] = static_cast<std::uint8_t>((i * 131 + seed * 7 + (i >> 8)) & 0xFF);
  return write(kind, copy, 0, b);
}

Gen4ImageBuilder& Gen4ImageBuilder::corrupt(BlockKind kind, Copy copy)
{
  plan(kind, copy).corrupt = true;
  return *this;
}

Gen4ImageBuilder& Gen4ImageBuilder::omitFooter(BlockKind kind, Copy copy)
{
  plan(kind, copy).omit = true;
  return *this;
}

Gen4ImageBuilder& Gen4ImageBuilder::setHallOfFame(Copy copy, const Bytes& area)
{
  QUARN_PRECONDITION(area.size() == HoF::areaSize, "Hall of Fame area of the wrong size");
  const std::size_t start = Gen4SaveFile::hallOfFameOffset(layout_, copy);
  std::copy(area.begin(), area.end(), image_.begin() + static_cast<std::ptrdiff_t>(start));
  return *this;
}

Bytes Gen4ImageBuilder::build() const
{
  Bytes out = image_;
  const bool johto = layout_ == Layout::heartGoldSoulSilver;
  for (BlockKind kind : Gen4SaveFile::allBlockKinds) {
    for (Copy copy : Gen4SaveFile::allCopies) {
      const FooterPlan& p = plans_[static_cast<std::size_t>(kind) * 2 + static_cast<std::size_t>(copy)];
      if (p.omit)
        continue;
      const auto [start, end] = builderRange(layout_, kind, copy);
      const std::size_t footer = end - builderGeometry(layout_).footerSize;
      const auto size = static_cast<std::uint32_t>(end - start);
      writeU32LE(out, footer, p.saveCounter);
      if (johto) {
        writeU32LE(out, footer + 4, size);
        writeU32LE(out, footer + 8, footerSignature);
        writeU16LE(out, footer + 12, static_cast<std::uint16_t>(kind));
      } else {
        writeU32LE(out, footer + 4, p.blockCounter);
        writeU32LE(out, footer + 8, size);
        writeU32LE(out, footer + 12, footerSignature);
        writeU8(out, footer + 16, static_cast<std::uint8_t>(kind));
      }
      std::uint16_t crc = Gen4SaveFile::crc16ccitt(out, start, footer);
      if (p.corrupt)
        crc = static_cast<std::uint16_t>(crc ^ 0xA5A5);
      writeU16LE(out, end - 2, crc);
    }
  }
  return out;
}

} // namespace quarn::test
