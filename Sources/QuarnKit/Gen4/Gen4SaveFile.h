#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "QuarnKit/Core/ByteIO.h"
#include "QuarnKit/Core/Error.h"
#include "QuarnKit/Gen4/Gen4HallOfFame.h"

namespace quarn {

// The 512 KiB cartridge image of a Diamond/Pearl, Platinum or HeartGold/SoulSilver save. It holds two copies
// of the save data; each copy has a general block (trainer, party, bag, Pokédex) and a storage block (PC
// boxes), each ending in a footer with counters and a CRC. The copies are chosen as the games' own load check
// chooses them: Diamond/Pearl/Platinum pair the blocks by save counter, HeartGold/SoulSilver load both blocks
// from one copy.
class Gen4SaveFile {
public:
  // The only accepted file size; emulator trailers are not stripped.
  static constexpr std::size_t imageSize = 0x80000;
  // The backup copy starts this many bytes after the primary.
  static constexpr std::size_t copyStride = 0x40000;
  // Stored in every valid footer.
  static constexpr std::uint32_t signature = 0x20060623;

  enum class Layout : std::uint8_t { diamondPearl, platinum, heartGoldSoulSilver };
  static constexpr std::array<Layout, 3> allLayouts = {Layout::diamondPearl, Layout::platinum,
                                                       Layout::heartGoldSoulSilver};
  static std::optional<Layout> layoutFromRawValue(std::string_view text);

  // The raw value is the block ID stored in the footer.
  enum class BlockKind : std::uint8_t { general = 0, storage = 1 };
  static constexpr std::array<BlockKind, 2> allBlockKinds = {BlockKind::general, BlockKind::storage};

  // A copy begins at its raw value × copyStride.
  enum class Copy : std::uint8_t { primary = 0, backup = 1 };
  static constexpr std::array<Copy, 2> allCopies = {Copy::primary, Copy::backup};

  // Half-open absolute byte range [lowerBound, upperBound).
  struct Range {
    std::size_t lowerBound = 0;
    std::size_t upperBound = 0;
    std::size_t size() const { return upperBound - lowerBound; }
    bool operator==(const Range&) const = default;
  };

  // One footer as read, with the CRC computed over its block's data.
  struct Footer {
    std::uint32_t saveCounter = 0;
    // Absent for HeartGold/SoulSilver, whose footer has none.
    std::optional<std::uint32_t> blockCounter;
    std::uint32_t declaredSize = 0;
    std::int64_t blockID = 0;
    std::uint16_t storedCRC = 0;
    std::uint16_t computedCRC = 0;
    // Signature, declared size, block ID and CRC all match.
    bool valid = false;
    bool operator==(const Footer&) const = default;
  };

  class LoadError : public Error {
  public:
    enum class Kind : std::uint8_t { invalidImageSize, blockUnrecoverable, unrecognized };

    static LoadError invalidImageSize(std::size_t byteCount);
    static LoadError blockUnrecoverable(BlockKind kind);
    static LoadError unrecognized();

    Kind kind() const { return kind_; }
    // The rejected data's byte count (invalidImageSize only).
    std::size_t byteCount() const { return byteCount_; }
    // The block without a valid copy (blockUnrecoverable only).
    BlockKind blockKind() const { return blockKind_; }

    bool operator==(const LoadError& other) const
    {
      return kind_ == other.kind_ && byteCount_ == other.byteCount_ && blockKind_ == other.blockKind_;
    }

  private:
    LoadError(Kind kind, std::size_t byteCount, BlockKind blockKind, const char* message);
    Kind kind_;
    std::size_t byteCount_;
    BlockKind blockKind_;
  };

  // How the game's load check treats an image: it loads the newest consistent copies, falls back to older
  // ones (and tells the player the save was corrupted), or refuses the save and starts a new game.
  enum class GameLoad : std::uint8_t { current, fallback, refused };

  // The copies the game loads. When it refuses, each block's newer valid copy, so the data stays readable.
  struct LoadDecision {
    GameLoad result = GameLoad::current;
    Copy general = Copy::primary;
    Copy storage = Copy::primary;
    bool operator==(const LoadDecision&) const = default;
  };

  // The game's decision from the footers of both copies (indexed by Copy) of each block; each block needs at
  // least one valid copy.
  static LoadDecision decideCopies(Layout layout, const std::array<Footer, 2>& general,
                                   const std::array<Footer, 2>& storage);

  // Checks the size, recognises the layout and chooses the copies; throws LoadError.
  explicit Gen4SaveFile(ByteSpan data);
  // The same, keeping the handed buffer as the image instead of copying it.
  explicit Gen4SaveFile(Bytes&& data);

  // The footer of a block under a given layout, in any image of at least imageSize bytes.
  static Footer footer(ByteSpan image, Layout layout, BlockKind kind, Copy copy);
  // The footer of a block of this image under its own layout.
  Footer footer(BlockKind kind, Copy copy) const;
  // The block's absolute byte range, footer included.
  Range blockRange(BlockKind kind, Copy copy) const;
  static Range blockRange(Layout layout, BlockKind kind, Copy copy);
  // The block's size, footer included, and its footer's size.
  static std::size_t blockSize(Layout layout, BlockKind kind);
  static std::size_t footerSize(Layout layout);
  // The bytes of the block in its active copy, footer included, indexed from the block's start.
  ByteSpan activeBlock(BlockKind kind) const;
  // Both blocks valid in both copies.
  bool allFootersValid() const;

  // Copies bytes into the active copy of a block, `offset` bytes after its start. The write must stay
  // before the footer. Does not touch the CRC.
  void write(ByteSpan bytes, BlockKind kind, std::size_t offset);
  // Stores the CRC of the active copy of a block in its footer; counters and the other copy stay as they are.
  void recomputeFooter(BlockKind kind);

  // CRC-16/CCITT-FALSE (init 0xFFFF, poly 0x1021, MSB first, no final XOR) of bytes[begin, end).
  static std::uint16_t crc16ccitt(ByteSpan bytes, std::size_t begin, std::size_t end);
  static std::uint16_t crc16ccitt(ByteSpan bytes) { return crc16ccitt(bytes, 0, bytes.size()); }
  // Whether footer `a` is at least as new as `b`: counters wrap only from 0xFFFFFFFF to 0; ties go to `a`.
  static bool newer(const Footer& a, const Footer& b);
  // Newer-counter rule alone: true when `a` is at least as new as `b`.
  static bool counterAtLeastAsNew(std::uint32_t a, std::uint32_t b);

  // The image to write to disk.
  Bytes serialized() const { return raw_; }
  const Bytes& raw() const { return raw_; }
  Layout layout() const { return layout_; }
  Copy activeCopy(BlockKind kind) const { return activeCopy_[static_cast<std::size_t>(kind)]; }
  GameLoad gameLoad() const { return gameLoad_; }
  // The game would refuse this save: what is shown and edited may not be what the game has.
  bool isDamaged() const { return gameLoad_ == GameLoad::refused; }

  // Hall of Fame (read only): entries newest first, at most 30; empty when neither area copy is valid.
  std::vector<Gen4HallOfFameEntry> hallOfFameEntries() const;
  // The active area's lifetime count, at most 9,999; 0 when neither copy is valid.
  std::int64_t hallOfFameLifetimeClears() const;
  // Where the Hall of Fame area of a copy begins in an image of the given layout.
  static std::size_t hallOfFameOffset(Layout layout, Copy copy);

  bool operator==(const Gen4SaveFile&) const = default;

private:
  // Recognises the layout and chooses the copies of `data`; throws LoadError.
  void recognise(ByteSpan data);
  bool hallOfFameFooterValid(std::size_t base) const;
  std::optional<std::size_t> activeHallOfFameOffset() const;

  Bytes raw_;
  Layout layout_ = Layout::diamondPearl;
  std::array<Copy, 2> activeCopy_ = {Copy::primary, Copy::primary};
  GameLoad gameLoad_ = GameLoad::current;
};

std::string_view rawValue(Gen4SaveFile::Layout layout);
inline constexpr int rawValue(Gen4SaveFile::BlockKind kind)
{
  return static_cast<int>(kind);
}
inline constexpr int rawValue(Gen4SaveFile::Copy copy)
{
  return static_cast<int>(copy);
}

} // namespace quarn
