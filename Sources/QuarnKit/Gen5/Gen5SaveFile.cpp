#include "QuarnKit/Gen5/Gen5SaveFile.h"

#include <algorithm>
#include <utility>

#include "QuarnKit/Gen4/Gen4SaveFile.h"
#include "QuarnKit/Gen5/Gen5SaveLayout.h"

namespace quarn {
namespace {

const Gen5SaveLayout::FamilyGeometry& info(Gen5SaveFile::Layout layout)
{
  return layout == Gen5SaveFile::Layout::blackWhite ? Gen5SaveLayout::blackWhiteGeometry
                                                    : Gen5SaveLayout::black2White2Geometry;
}

using Span = Gen5SaveLayout::BlockSpan;

template <std::size_t N>
std::vector<Gen5SaveFile::BlockDescriptor> buildBlocks(Gen5SaveFile::Layout layout,
                                                       const std::array<Span, N>& tail)
{
  const auto stride = static_cast<std::int64_t>(info(layout).stride);
  const auto tableLength = static_cast<std::int64_t>(info(layout).checksumTableLength);
  const std::int64_t table = stride - 0x100;
  std::vector<Span> spans;
  spans.push_back(Gen5SaveLayout::boxNamesBlock);
  for (std::int64_t box = 0; box < Gen5SaveLayout::boxCount; ++box)
    spans.push_back(
        {Gen5SaveLayout::firstBoxOffset + box * Gen5SaveLayout::boxStride, Gen5SaveLayout::boxBlockLength});
  spans.insert(spans.end(), tail.begin(), tail.end());

  std::vector<Gen5SaveFile::BlockDescriptor> out;
  for (std::size_t i = 0; i < spans.size(); ++i) {
    const auto [offset, length] = spans[i];
    out.push_back({offset, length, offset + length + 2, table + 2 * static_cast<std::int64_t>(i)});
  }
  // The checksum table block: its CRC is the copy footer's CRC field.
  const std::int64_t footerCRC = table + tableLength + 14;
  out.push_back({table, tableLength, footerCRC, footerCRC});
  return out;
}

std::uint16_t crc(ByteSpan bytes, std::size_t begin, std::size_t length)
{
  return Gen4SaveFile::crc16ccitt(bytes, begin, begin + length);
}

bool counterNewer(std::uint32_t a, std::uint32_t b)
{
  if (a == b)
    return false;
  return Gen4SaveFile::counterAtLeastAsNew(a, b);
}

} // namespace

std::string_view rawValue(Gen5SaveFile::Layout layout)
{
  return info(layout).raw;
}

std::optional<Gen5SaveFile::Layout> Gen5SaveFile::layoutFromRawValue(std::string_view text)
{
  for (Layout layout : allLayouts)
    if (rawValue(layout) == text)
      return layout;
  return std::nullopt;
}

std::size_t Gen5SaveFile::stride(Layout layout)
{
  return info(layout).stride;
}

std::size_t Gen5SaveFile::checksumTableLength(Layout layout)
{
  return info(layout).checksumTableLength;
}

const std::vector<Gen5SaveFile::BlockDescriptor>& Gen5SaveFile::blocksBW()
{
  static const std::vector<BlockDescriptor> table =
      buildBlocks(Layout::blackWhite, Gen5SaveLayout::blackWhiteTail);
  return table;
}

const std::vector<Gen5SaveFile::BlockDescriptor>& Gen5SaveFile::blocksB2W2()
{
  static const std::vector<BlockDescriptor> table =
      buildBlocks(Layout::black2White2, Gen5SaveLayout::black2White2Tail);
  return table;
}

const std::vector<Gen5SaveFile::BlockDescriptor>& Gen5SaveFile::blocks(Layout layout)
{
  return layout == Layout::blackWhite ? blocksBW() : blocksB2W2();
}

Gen5SaveFile::LoadError::LoadError(Kind kind, std::size_t byteCount, const char* message)
    : Error(message), kind_(kind), byteCount_(byteCount)
{
}

Gen5SaveFile::LoadError Gen5SaveFile::LoadError::invalidImageSize(std::size_t byteCount)
{
  return LoadError(Kind::invalidImageSize, byteCount, "invalid Generation V image size");
}

Gen5SaveFile::LoadError Gen5SaveFile::LoadError::unrecognized()
{
  return LoadError(Kind::unrecognized, 0, "no valid Black/White or Black 2/White 2 save block");
}

Gen5SaveFile::LoadError Gen5SaveFile::LoadError::noValidCopy()
{
  return LoadError(Kind::noValidCopy, 0, "neither copy passed block checksum validation");
}

Gen5SaveFile::CopyFooter Gen5SaveFile::copyFooter(ByteSpan image, Layout layout, Copy copy)
{
  QUARN_PRECONDITION(image.size() >= imageSize, "image too small");
  const std::size_t base = static_cast<std::size_t>(copy) * stride(layout);
  const std::size_t footer = base + footerOffset(layout);
  CopyFooter f;
  f.saveCounter = readU32LE(image, footer);
  f.declaredLength = readU32LE(image, footer + 4);
  f.magic = readU32LE(image, footer + 8);
  f.storedCRC = readU16LE(image, footer + 14);
  f.computedCRC = crc(image, base + checksumTableOffset(layout), checksumTableLength(layout));
  f.valid = f.magic == checksumMagic && f.storedCRC == f.computedCRC;
  return f;
}

Gen5SaveFile::BlockChecksum Gen5SaveFile::blockChecksum(ByteSpan image, Layout layout, std::size_t index,
                                                        Copy copy)
{
  const std::vector<BlockDescriptor>& table = blocks(layout);
  QUARN_PRECONDITION(index < table.size(), "block index outside the layout's table");
  QUARN_PRECONDITION(image.size() >= imageSize, "image too small");
  const BlockDescriptor& d = table[index];
  const std::size_t base = static_cast<std::size_t>(copy) * stride(layout);
  BlockChecksum c;
  c.index = static_cast<std::int64_t>(index);
  c.storedCRC = readU16LE(image, base + static_cast<std::size_t>(d.checksumOffset));
  c.mirrorStoredCRC = readU16LE(image, base + static_cast<std::size_t>(d.mirrorOffset));
  c.computedCRC = crc(image, base + static_cast<std::size_t>(d.offset), static_cast<std::size_t>(d.length));
  c.valid = c.computedCRC == c.storedCRC && c.computedCRC == c.mirrorStoredCRC;
  return c;
}

std::optional<Gen5SaveFile::Copy> Gen5SaveFile::pickActiveCopy(ByteSpan image, Layout layout)
{
  std::optional<Copy> best;
  std::uint32_t bestCounter = 0;
  for (Copy copy : allCopies) {
    const CopyFooter footer = copyFooter(image, layout, copy);
    if (!footer.valid)
      continue;
    bool allValid = true;
    for (std::size_t i = 0; i < blocks(layout).size() && allValid; ++i)
      allValid = blockChecksum(image, layout, i, copy).valid;
    if (!allValid)
      continue;
    if (!best || counterNewer(footer.saveCounter, bestCounter)) {
      best = copy;
      bestCounter = footer.saveCounter;
    }
  }
  return best;
}

bool Gen5SaveFile::newerCopyDamaged(ByteSpan image, Layout layout, Copy active)
{
  const Copy other = active == Copy::primary ? Copy::backup : Copy::primary;
  const CopyFooter otherFooter = copyFooter(image, layout, other);
  // The copy the games would have loaded had it checked: written (its magic stands) and newer.
  return otherFooter.magic == checksumMagic &&
         counterNewer(otherFooter.saveCounter, copyFooter(image, layout, active).saveCounter);
}

Gen5SaveFile::Gen5SaveFile(ByteSpan data)
{
  const std::size_t image = recognise(data);
  raw_.assign(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(image));
  dsvTrailer_.assign(data.begin() + static_cast<std::ptrdiff_t>(image), data.end());
}

Gen5SaveFile::Gen5SaveFile(Bytes&& data)
{
  const std::size_t image = recognise(data);
  dsvTrailer_.assign(data.begin() + static_cast<std::ptrdiff_t>(image), data.end());
  data.resize(image);
  raw_ = std::move(data);
}

std::size_t Gen5SaveFile::recognise(ByteSpan data)
{
  ByteSpan image = data;
  if (data.size() == imageSize + dsvFooterSize) {
    const ByteSpan tail = data.last(dsvSignature.size());
    if (std::equal(tail.begin(), tail.end(), dsvSignature.begin(), dsvSignature.end(),
                   [](std::uint8_t b, char c) { return b == static_cast<std::uint8_t>(c); }))
      image = data.first(imageSize);
  }
  if (image.size() != imageSize)
    throw LoadError::invalidImageSize(data.size());

  for (Layout layout : allLayouts) {
    if (!copyFooter(image, layout, Copy::primary).valid && !copyFooter(image, layout, Copy::backup).valid)
      continue;
    const std::optional<Copy> active = pickActiveCopy(image, layout);
    if (!active)
      throw LoadError::noValidCopy();
    layout_ = layout;
    activeCopy_ = *active;
    gameLoad_ = newerCopyDamaged(image, layout, *active) ? GameLoad::fallback : GameLoad::current;
    return image.size();
  }
  throw LoadError::unrecognized();
}

Bytes Gen5SaveFile::serialized() const
{
  Bytes out;
  out.reserve(raw_.size() + dsvTrailer_.size());
  out.insert(out.end(), raw_.begin(), raw_.end());
  out.insert(out.end(), dsvTrailer_.begin(), dsvTrailer_.end());
  return out;
}

ByteSpan Gen5SaveFile::block(std::size_t index) const
{
  const std::vector<BlockDescriptor>& table = blocks(layout_);
  QUARN_PRECONDITION(index < table.size(), "block index outside the layout's table");
  const BlockDescriptor& d = table[index];
  return ByteSpan(raw_).subspan(activeCopyBase() + static_cast<std::size_t>(d.offset),
                                static_cast<std::size_t>(d.length));
}

void Gen5SaveFile::write(ByteSpan bytes, std::size_t toBlock, std::size_t at)
{
  const std::vector<BlockDescriptor>& table = blocks(layout_);
  QUARN_PRECONDITION(toBlock < table.size(), "block index outside the layout's table");
  const BlockDescriptor& d = table[toBlock];
  const auto length = static_cast<std::size_t>(d.length);
  QUARN_PRECONDITION(at <= length && bytes.size() <= length - at, "write crosses the block's end");
  const std::size_t start = activeCopyBase() + static_cast<std::size_t>(d.offset) + at;
  std::copy(bytes.begin(), bytes.end(), raw_.begin() + static_cast<std::ptrdiff_t>(start));
}

void Gen5SaveFile::recomputeBlockChecksumCore(std::size_t index)
{
  const BlockDescriptor& d = blocks(layout_)[index];
  const std::size_t base = activeCopyBase();
  const std::uint16_t value =
      crc(raw_, base + static_cast<std::size_t>(d.offset), static_cast<std::size_t>(d.length));
  writeU16LE(raw_, base + static_cast<std::size_t>(d.checksumOffset), value);
  writeU16LE(raw_, base + static_cast<std::size_t>(d.mirrorOffset), value);
}

void Gen5SaveFile::recomputeCopyFooter()
{
  const std::size_t base = activeCopyBase();
  writeU16LE(raw_, base + footerOffset(layout_) + 14,
             crc(raw_, base + checksumTableOffset(layout_), checksumTableLength(layout_)));
}

void Gen5SaveFile::recomputeBlockChecksum(std::size_t index)
{
  const std::size_t last = blocks(layout_).size() - 1;
  QUARN_PRECONDITION(index <= last, "block index outside the layout's table");
  recomputeBlockChecksumCore(index);
  if (index != last)
    recomputeBlockChecksumCore(last);
  recomputeCopyFooter();
}

Gen5SaveFile::BlockChecksum Gen5SaveFile::blockChecksum(std::size_t index, Copy copy) const
{
  return blockChecksum(raw_, layout_, index, copy);
}

Gen5SaveFile::CopyFooter Gen5SaveFile::copyFooter(Copy copy) const
{
  return copyFooter(raw_, layout_, copy);
}

bool Gen5SaveFile::allBlockChecksumsValid() const
{
  for (Copy copy : allCopies)
    for (std::size_t i = 0; i < blocks(layout_).size(); ++i)
      if (!blockChecksum(i, copy).valid)
        return false;
  return true;
}

} // namespace quarn
