#include "Support/Gen5ImageBuilder.h"

#include <algorithm>

#include "QuarnKit/Gen4/Gen4SaveFile.h"

namespace quarn::test {
namespace {

std::size_t base(Gen5SaveFile::Layout layout, Gen5SaveFile::Copy copy)
{
  return static_cast<std::size_t>(copy) * Gen5SaveFile::stride(layout);
}

std::uint16_t crcOf(const Bytes& image, std::size_t start, std::size_t length)
{
  return Gen4SaveFile::crc16ccitt(image, start, start + length);
}

} // namespace

Gen5ImageBuilder::Gen5ImageBuilder(Layout layout) : layout_(layout), image_(Gen5SaveFile::imageSize, 0) {}

Gen5ImageBuilder& Gen5ImageBuilder::setSaveCounter(Copy copy, std::uint32_t counter)
{
  counters_[static_cast<std::size_t>(copy)] = counter;
  return *this;
}

Gen5ImageBuilder& Gen5ImageBuilder::write(Copy copy, std::size_t block, std::size_t offset, ByteSpan bytes)
{
  const auto& table = Gen5SaveFile::blocks(layout_);
  QUARN_PRECONDITION(block < table.size(), "no such block");
  QUARN_PRECONDITION(offset + bytes.size() <= static_cast<std::size_t>(table[block].length),
                     "builder write outside the block");
  const std::size_t start = base(layout_, copy) + static_cast<std::size_t>(table[block].offset) + offset;
  std::copy(bytes.begin(), bytes.end(), image_.begin() + static_cast<std::ptrdiff_t>(start));
  return *this;
}

Gen5ImageBuilder& Gen5ImageBuilder::write(std::size_t block, std::size_t offset, ByteSpan bytes)
{
  write(Copy::primary, block, offset, bytes);
  return write(Copy::backup, block, offset, bytes);
}

Gen5ImageBuilder& Gen5ImageBuilder::setU8(std::size_t block, std::size_t offset, std::uint8_t value)
{
  const Bytes b = {value};
  return write(block, offset, b);
}

Gen5ImageBuilder& Gen5ImageBuilder::setU16(std::size_t block, std::size_t offset, std::uint16_t value)
{
  Bytes b(2);
  writeU16LE(b, 0, value);
  return write(block, offset, b);
}

Gen5ImageBuilder& Gen5ImageBuilder::setU32(std::size_t block, std::size_t offset, std::uint32_t value)
{
  Bytes b(4);
  writeU32LE(b, 0, value);
  return write(block, offset, b);
}

Gen5ImageBuilder& Gen5ImageBuilder::fillPattern(Copy copy, std::uint8_t seed)
{
  const auto& table = Gen5SaveFile::blocks(layout_);
  // Every block but the checksum table, whose contents the checksums decide.
  for (std::size_t i = 0; i + 1 < table.size(); ++i) {
    Bytes b(static_cast<std::size_t>(table[i].length));
    for (std::size_t k = 0; k < b.size(); ++k)
      b[k] = static_cast<std::uint8_t>((k * 151 + i * 17 + seed * 5) & 0xFF);
    write(copy, i, 0, b);
  }
  return *this;
}

Gen5ImageBuilder& Gen5ImageBuilder::corruptBlock(Copy copy, std::size_t block)
{
  corruptBlocks_.emplace_back(copy, block);
  return *this;
}

Gen5ImageBuilder& Gen5ImageBuilder::corruptMirror(Copy copy, std::size_t block)
{
  corruptMirrors_.emplace_back(copy, block);
  return *this;
}

Gen5ImageBuilder& Gen5ImageBuilder::omitFooter(Copy copy)
{
  omit_[static_cast<std::size_t>(copy)] = true;
  return *this;
}

Gen5ImageBuilder& Gen5ImageBuilder::withTrailer(bool signed_)
{
  trailer_ = true;
  trailerSigned_ = signed_;
  return *this;
}

Bytes Gen5ImageBuilder::build() const
{
  Bytes out = image_;
  const auto& table = Gen5SaveFile::blocks(layout_);
  const std::size_t last = table.size() - 1;
  const std::size_t tableOffset = Gen5SaveFile::checksumTableOffset(layout_);
  const std::size_t tableLength = Gen5SaveFile::checksumTableLength(layout_);
  const std::size_t footer = Gen5SaveFile::footerOffset(layout_);

  auto refreshTable = [&](std::size_t b) {
    writeU16LE(out, b + footer + 14, crcOf(out, b + tableOffset, tableLength));
  };

  for (Copy copy : Gen5SaveFile::allCopies) {
    const std::size_t b = base(layout_, copy);
    for (std::size_t i = 0; i < last; ++i) {
      const auto& d = table[i];
      const std::uint16_t crc =
          crcOf(out, b + static_cast<std::size_t>(d.offset), static_cast<std::size_t>(d.length));
      writeU16LE(out, b + static_cast<std::size_t>(d.checksumOffset), crc);
      writeU16LE(out, b + static_cast<std::size_t>(d.mirrorOffset), crc);
    }
    const std::size_t c = static_cast<std::size_t>(copy);
    writeU32LE(out, b + footer, counters_[c]);
    writeU32LE(out, b + footer + 4, static_cast<std::uint32_t>(footer + 0x10));
    writeU32LE(out, b + footer + 8, omit_[c] ? 0 : Gen5SaveFile::checksumMagic);
    refreshTable(b);
  }
  for (const auto& [copy, block] : corruptBlocks_) {
    const std::size_t at = base(layout_, copy) + static_cast<std::size_t>(table[block].offset);
    out[at] = static_cast<std::uint8_t>(out[at] ^ 0xFF);
  }
  for (const auto& [copy, block] : corruptMirrors_) {
    const std::size_t b = base(layout_, copy);
    const std::size_t at = b + static_cast<std::size_t>(table[block].mirrorOffset);
    writeU16LE(out, at, static_cast<std::uint16_t>(readU16LE(out, at) ^ 0x0101));
    refreshTable(b);
  }

  if (trailer_) {
    Bytes tail(Gen5SaveFile::dsvFooterSize, 0x20);
    if (trailerSigned_) {
      const auto& sig = Gen5SaveFile::dsvSignature;
      std::copy(sig.begin(), sig.end(), tail.end() - static_cast<std::ptrdiff_t>(sig.size()));
    }
    out.insert(out.end(), tail.begin(), tail.end());
  }
  return out;
}

} // namespace quarn::test
