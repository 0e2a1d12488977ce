#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "QuarnKit/Core/ByteIO.h"
#include "QuarnKit/Gen5/Gen5SaveFile.h"

namespace quarn::test {

// A Generation V image of one layout. By default both copies are valid: every block CRC and mirror
// matches, the copy footers carry the magic, save counter 1 and the table CRC; block data is zero.
class Gen5ImageBuilder {
public:
  using Layout = Gen5SaveFile::Layout;
  using Copy = Gen5SaveFile::Copy;

  explicit Gen5ImageBuilder(Layout layout);

  Layout layout() const { return layout_; }

  Gen5ImageBuilder& setSaveCounter(Copy copy, std::uint32_t counter);

  // Bytes at an offset inside a block (by table index), in one copy or in both.
  Gen5ImageBuilder& write(Copy copy, std::size_t block, std::size_t offset, ByteSpan bytes);
  Gen5ImageBuilder& write(std::size_t block, std::size_t offset, ByteSpan bytes);
  Gen5ImageBuilder& setU8(std::size_t block, std::size_t offset, std::uint8_t value);
  Gen5ImageBuilder& setU16(std::size_t block, std::size_t offset, std::uint16_t value);
  Gen5ImageBuilder& setU32(std::size_t block, std::size_t offset, std::uint32_t value);
  // Fills every block of one copy with a pattern derived from `seed`, so copies can be told apart.
  Gen5ImageBuilder& fillPattern(Copy copy, std::uint8_t seed);

  // After the checksums are written: the block's data changes (its CRC and mirror no longer match).
  Gen5ImageBuilder& corruptBlock(Copy copy, std::size_t block);
  // After the checksums are written: only the mirror slot in the checksum table differs. The table's own
  // CRC is refreshed, so the copy footer stays valid.
  Gen5ImageBuilder& corruptMirror(Copy copy, std::size_t block);
  // No copy footer (magic 0) for that copy.
  Gen5ImageBuilder& omitFooter(Copy copy);
  // Appends a 122-byte DeSmuME trailer; `signed_` false leaves its signature out.
  Gen5ImageBuilder& withTrailer(bool signed_ = true);

  Bytes build() const;

private:
  Layout layout_;
  Bytes image_;
  std::array<std::uint32_t, 2> counters_ = {1, 1};
  std::array<bool, 2> omit_ = {false, false};
  std::vector<std::pair<Copy, std::size_t>> corruptBlocks_;
  std::vector<std::pair<Copy, std::size_t>> corruptMirrors_;
  bool trailer_ = false;
  bool trailerSigned_ = true;
};

} // namespace quarn::test
