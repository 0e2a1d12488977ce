#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "QuarnKit/Core/ByteIO.h"
#include "QuarnKit/Gen4/Gen4SaveFile.h"

namespace quarn::test {

// One Hall of Fame area (0x2AC0 bytes) with a valid footer unless told otherwise.
class Gen4HallOfFameAreaBuilder {
public:
  struct Member {
    std::uint16_t species = 0;
    std::uint8_t level = 0;
    std::uint8_t form = 0;
    std::uint32_t personality = 0;
    std::uint32_t otID = 0;
    std::string nickname;
    std::string otName;
    std::array<std::uint16_t, 4> moves{};
  };

  Gen4HallOfFameAreaBuilder();

  // Writes up to six members into a slot (0...29), then the date; unused member places stay zero.
  Gen4HallOfFameAreaBuilder& setSlot(std::size_t slot, const std::vector<Member>& members,
                                     std::uint16_t year = 2009, std::uint8_t month = 4, std::uint8_t day = 1);
  Gen4HallOfFameAreaBuilder& setNextSlot(std::uint32_t next);
  Gen4HallOfFameAreaBuilder& setCount(std::uint32_t count);
  Gen4HallOfFameAreaBuilder& setSaveCounter(std::uint32_t counter);
  // The stored CRC no longer matches.
  Gen4HallOfFameAreaBuilder& corrupt();
  // The must-be-zero field at 0x2ABC is set (with a CRC that matches).
  Gen4HallOfFameAreaBuilder& setNonZeroReservedField();

  Bytes build() const;

private:
  Bytes area_;
  bool corrupt_ = false;
};

// A 512 KiB Generation IV image of one layout. By default every block of both copies has a valid footer
// (save and block counters 1, data zero) and the Hall of Fame areas are zero (invalid).
class Gen4ImageBuilder {
public:
  using Layout = Gen4SaveFile::Layout;
  using BlockKind = Gen4SaveFile::BlockKind;
  using Copy = Gen4SaveFile::Copy;

  explicit Gen4ImageBuilder(Layout layout);

  Layout layout() const { return layout_; }

  // Counters of one block's footer in one copy; the block counter is ignored by HeartGold/SoulSilver.
  Gen4ImageBuilder& setCounters(BlockKind kind, Copy copy, std::uint32_t saveCounter,
                                std::uint32_t blockCounter = 1);
  // The save counter of both blocks of a copy.
  Gen4ImageBuilder& setSaveCounter(Copy copy, std::uint32_t saveCounter);

  // Bytes at a block-relative offset in one copy, or in both copies.
  Gen4ImageBuilder& write(BlockKind kind, Copy copy, std::size_t offset, ByteSpan bytes);
  Gen4ImageBuilder& write(BlockKind kind, std::size_t offset, ByteSpan bytes);
  Gen4ImageBuilder& setU8(BlockKind kind, std::size_t offset, std::uint8_t value);
  Gen4ImageBuilder& setU16(BlockKind kind, std::size_t offset, std::uint16_t value);
  Gen4ImageBuilder& setU32(BlockKind kind, std::size_t offset, std::uint32_t value);
  // Fills a block's data area in one copy with a pattern derived from `seed`, so copies can be told apart.
  Gen4ImageBuilder& fillPattern(BlockKind kind, Copy copy, std::uint8_t seed);

  // The block's CRC will not match in that copy.
  Gen4ImageBuilder& corrupt(BlockKind kind, Copy copy);
  // No footer at all is written for the block in that copy.
  Gen4ImageBuilder& omitFooter(BlockKind kind, Copy copy);

  // Installs a Hall of Fame area in one copy.
  Gen4ImageBuilder& setHallOfFame(Copy copy, const Bytes& area);

  Bytes build() const;

private:
  struct FooterPlan {
    std::uint32_t saveCounter = 1;
    std::uint32_t blockCounter = 1;
    bool corrupt = false;
    bool omit = false;
  };
  FooterPlan& plan(BlockKind kind, Copy copy);
  std::size_t dataSize(BlockKind kind) const;

  Layout layout_;
  Bytes image_;
  std::array<FooterPlan, 4> plans_{};
};

} // namespace quarn::test
