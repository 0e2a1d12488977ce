#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "QuarnKit/Core/ByteIO.h"
#include "QuarnKit/Core/Error.h"

namespace quarn {

// The cartridge image of a Black/White or Black 2/White 2 save, with its optional DeSmuME trailer. Each of
// the two copies is a run of CRC-checked blocks; every block's CRC is stored after the block and mirrored
// in a checksum table block, whose own CRC sits in the copy footer with the save counter.
class Gen5SaveFile {
public:
  static constexpr std::size_t imageSize = 0x80000;
  // The trailer DeSmuME appends to a .dsv file; it ends with dsvSignature.
  static constexpr std::size_t dsvFooterSize = 122;
  static constexpr std::string_view dsvSignature = "|-DESMUME SAVE-|";
  static constexpr std::uint32_t checksumMagic = 0x31053527;

  enum class Layout : std::uint8_t { blackWhite, black2White2 };
  static constexpr std::array<Layout, 2> allLayouts = {Layout::blackWhite, Layout::black2White2};
  static std::optional<Layout> layoutFromRawValue(std::string_view text);

  enum class Copy : std::uint8_t { primary = 0, backup = 1 };
  static constexpr std::array<Copy, 2> allCopies = {Copy::primary, Copy::backup};

  // Offsets relative to the start of a copy.
  struct BlockDescriptor {
    std::int64_t offset = 0;
    std::int64_t length = 0;
    std::int64_t checksumOffset = 0;
    std::int64_t mirrorOffset = 0;
    bool operator==(const BlockDescriptor&) const = default;
  };

  struct BlockChecksum {
    std::int64_t index = 0;
    std::uint16_t storedCRC = 0;
    std::uint16_t computedCRC = 0;
    std::uint16_t mirrorStoredCRC = 0;
    // The computed CRC equals both stored values.
    bool valid = false;
    bool operator==(const BlockChecksum&) const = default;
  };

  struct CopyFooter {
    std::uint32_t saveCounter = 0;
    std::uint32_t declaredLength = 0;
    std::uint32_t magic = 0;
    std::uint16_t storedCRC = 0;
    std::uint16_t computedCRC = 0;
    // The magic is checksumMagic and the table block's CRC matches.
    bool valid = false;
    bool operator==(const CopyFooter&) const = default;
  };

  class LoadError : public Error {
  public:
    enum class Kind : std::uint8_t { invalidImageSize, unrecognized, noValidCopy };

    static LoadError invalidImageSize(std::size_t byteCount);
    static LoadError unrecognized();
    static LoadError noValidCopy();

    Kind kind() const { return kind_; }
    // The whole file's byte count, trailer included (invalidImageSize only).
    std::size_t byteCount() const { return byteCount_; }

    bool operator==(const LoadError& other) const
    {
      return kind_ == other.kind_ && byteCount_ == other.byteCount_;
    }

  private:
    LoadError(Kind kind, std::size_t byteCount, const char* message);
    Kind kind_;
    std::size_t byteCount_;
  };

  // Why the active copy was chosen, as the games' load decides: it is the newest copy (`current`), or a newer
  // copy was written but fails its checks, so the game loads the older one and tells the player the newest
  // save is damaged (`fallback`). A copy never written (no checksum magic) does not count as newer.
  enum class GameLoad : std::uint8_t { current, fallback };

  // Splits off a DeSmuME trailer, recognises the layout and picks the newest copy whose blocks all check;
  // throws LoadError.
  explicit Gen5SaveFile(ByteSpan data);
  // The same, keeping the handed buffer as the image instead of copying it.
  explicit Gen5SaveFile(Bytes&& data);

  // The image followed by the trailer, if there was one.
  Bytes serialized() const;

  // The bytes of block `index` in the active copy.
  ByteSpan block(std::size_t index) const;
  // Copies bytes into block `toBlock` of the active copy, `at` bytes into it; the write must stay inside the
  // block. Checksums are not updated: call recomputeBlockChecksum afterwards.
  void write(ByteSpan bytes, std::size_t toBlock, std::size_t at);
  // Refreshes block `index`'s CRC and mirror, then the checksum table block's CRC and the footer CRC.
  void recomputeBlockChecksum(std::size_t index);

  BlockChecksum blockChecksum(std::size_t index, Copy copy) const;
  CopyFooter copyFooter(Copy copy) const;
  // Every block of both copies matches its stored CRC and its mirror.
  bool allBlockChecksumsValid() const;

  std::size_t activeCopyBase() const { return static_cast<std::size_t>(activeCopy_) * stride(layout_); }
  Layout layout() const { return layout_; }
  Copy activeCopy() const { return activeCopy_; }
  GameLoad gameLoad() const { return gameLoad_; }
  const Bytes& raw() const { return raw_; }
  const Bytes& dsvTrailer() const { return dsvTrailer_; }

  // Per-layout geometry.
  static std::size_t stride(Layout layout);
  static std::size_t checksumTableLength(Layout layout);
  static std::size_t checksumTableOffset(Layout layout) { return stride(layout) - 0x100; }
  static std::size_t footerOffset(Layout layout)
  {
    return checksumTableOffset(layout) + checksumTableLength(layout);
  }
  static const std::vector<BlockDescriptor>& blocks(Layout layout);
  static const std::vector<BlockDescriptor>& blocksBW();
  static const std::vector<BlockDescriptor>& blocksB2W2();

  bool operator==(const Gen5SaveFile&) const = default;

private:
  static CopyFooter copyFooter(ByteSpan image, Layout layout, Copy copy);
  static BlockChecksum blockChecksum(ByteSpan image, Layout layout, std::size_t index, Copy copy);
  static std::optional<Copy> pickActiveCopy(ByteSpan image, Layout layout);
  // Whether the copy other than `active` was written after it but fails its checks.
  static bool newerCopyDamaged(ByteSpan image, Layout layout, Copy active);
  void recomputeBlockChecksumCore(std::size_t index);
  void recomputeCopyFooter();
  // Splits off the trailer, recognises the layout and picks the active copy; returns the image's size
  // within `data`. Throws LoadError.
  std::size_t recognise(ByteSpan data);

  Bytes raw_;
  Bytes dsvTrailer_;
  Layout layout_ = Layout::blackWhite;
  Copy activeCopy_ = Copy::primary;
  GameLoad gameLoad_ = GameLoad::current;
};

std::string_view rawValue(Gen5SaveFile::Layout layout);
inline constexpr int rawValue(Gen5SaveFile::Copy copy)
{
  return static_cast<int>(copy);
}

} // namespace quarn
