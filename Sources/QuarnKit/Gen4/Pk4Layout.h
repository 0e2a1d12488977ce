#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "QuarnKit/Gen4/Pk4Block.h"

// The frame shared by Generation IV and V records: an 8-byte header, four 32-byte blocks stored in an order
// chosen by the personality value and encrypted with a stream seeded by the checksum, and for party members
// a tail of battle values encrypted with a stream seeded by the personality value.
namespace quarn::Pk4Layout {

// One data block.
inline constexpr int blockSize = 32;
// The four blocks together.
inline constexpr int blockRegionSize = 128;
// A boxed record: header and block region.
inline constexpr int boxSize = 136;
// A Generation IV party record: the boxed record and a 100-byte tail.
inline constexpr int partySize = 236;
// 0x00, u32: personality value (PID).
inline constexpr int personalityOffset = 0;
// 0x04, u16: header flags (bits 0 and 1: data held decrypted, bit 2: checksum failed, a "Bad Egg").
inline constexpr int sanityOffset = 4;
// 0x06, u16: sum of the decrypted block words; also the seed of the block stream.
inline constexpr int checksumOffset = 6;
// 0x08, 128 bytes: the four blocks, shuffled and encrypted.
inline constexpr int blockRegionOffset = 8;
// 0x88: party tail, encrypted with the personality value as seed.
inline constexpr int partyTailOffset = 136;

static_assert(blockRegionOffset + blockRegionSize == boxSize);
static_assert(4 * blockSize == blockRegionSize);
static_assert(partyTailOffset == boxSize);

namespace detail {
// Row i, column b: the position of block b when the shuffle index is i. The stored orders are the 24
// permutations of the blocks in lexicographic order.
constexpr std::array<std::array<int, 4>, 24> makeBlockPositions()
{
  std::array<std::array<int, 4>, 24> table{};
  std::array<int, 4> order = {0, 1, 2, 3}; // stored order: position -> block
  for (std::size_t row = 0; row < 24; ++row) {
    for (int position = 0; position < 4; ++position)
      table[row][static_cast<std::size_t>(order[static_cast<std::size_t>(position)])] = position;
    // next lexicographic permutation of `order`
    int i = 2;
    while (i >= 0 && order[static_cast<std::size_t>(i)] > order[static_cast<std::size_t>(i + 1)])
      --i;
    if (i < 0)
      break;
    int j = 3;
    while (order[static_cast<std::size_t>(j)] < order[static_cast<std::size_t>(i)])
      --j;
    std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(j)]);
    for (int lo = i + 1, hi = 3; lo < hi; ++lo, --hi)
      std::swap(order[static_cast<std::size_t>(lo)], order[static_cast<std::size_t>(hi)]);
  }
  return table;
}
} // namespace detail

// Position (0 to 3) of each block (growth, attacks, condition, misc) for each of the 24 shuffle indices.
inline constexpr std::array<std::array<int, 4>, 24> blockPositions = detail::makeBlockPositions();

// ((pid >> 13) & 31) % 24: the values 24 to 31 of those five bits select orders 0 to 7 again.
constexpr int shuffleIndex(std::uint32_t pid)
{
  return static_cast<int>(((pid >> 13) & 31u) % 24u);
}

// Offset of a block from the start of the block region (add blockRegionOffset for a record offset).
constexpr int offset(Pk4Block block, std::uint32_t pid)
{
  return blockPositions[static_cast<std::size_t>(shuffleIndex(pid))]
                       [static_cast<std::size_t>(rawValue(block))] *
         blockSize;
}

} // namespace quarn::Pk4Layout
