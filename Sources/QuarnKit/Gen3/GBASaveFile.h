#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "QuarnKit/Core/ByteIO.h"
#include "QuarnKit/Core/Error.h"
#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Gen3/Gen3SaveLayout.h"

namespace quarn {

// A Generation III cartridge image as loaded: the 128 KiB flash image with its active slot found, its family
// recognised and every section of that slot checked, plus whatever trailer an emulator appended. Edits land
// in the image; serialized() gives the file back byte for byte.
class GBASaveFile {
public:
  // The two save slots of the image.
  enum class Slot : std::uint8_t { a = 0, b = 1 };
  // The slot with this raw value (0 or 1); nothing for any other number.
  static std::optional<Slot> slotFromRawValue(std::int64_t raw);

  // Why a file could not be loaded, with the evidence.
  class LoadError : public Error {
  public:
    enum class Kind { invalidImageSize, sectionChecksumMismatch, noValidSlot };

    static LoadError invalidImageSize(std::int64_t byteCount);
    static LoadError sectionChecksumMismatch(int sectionID, std::uint16_t stored, std::uint16_t computed);
    static LoadError noValidSlot();

    Kind kind() const { return kind_; }
    // The file's size (invalidImageSize).
    std::int64_t byteCount() const { return byteCount_; }
    // The failing section and its sums (sectionChecksumMismatch).
    int sectionID() const { return sectionID_; }
    std::uint16_t stored() const { return stored_; }
    std::uint16_t computed() const { return computed_; }

    bool operator==(const LoadError& other) const
    {
      return kind_ == other.kind_ && byteCount_ == other.byteCount_ && sectionID_ == other.sectionID_ &&
             stored_ == other.stored_ && computed_ == other.computed_;
    }

  private:
    LoadError(Kind kind, const char* message);
    Kind kind_;
    std::int64_t byteCount_ = 0;
    int sectionID_ = 0;
    std::uint16_t stored_ = 0;
    std::uint16_t computed_ = 0;
  };

  // Most bytes an emulator may append after the image.
  static constexpr std::size_t maxTrailer = 512;

  // Loads a file: checks the size, picks the active slot, recognises the family and validates the checksum
  // of every section of the active slot. Throws LoadError.
  explicit GBASaveFile(ByteSpan data);

  // The family the loader reads a 128 KiB `image` as: that of its active slot, which the sections'
  // signatures, IDs and counters decide before any checksum is tested. Nothing without a usable slot.
  static std::optional<GameVariant> recogniseVariant(ByteSpan image);

  const Bytes& raw() const { return raw_; }
  const Bytes& trailer() const { return trailer_; }
  GameVariant variant() const { return variant_; }
  Slot activeSlot() const { return activeSlot_; }
  // The active slot's save counter as read at load time.
  std::uint32_t saveCounter() const { return saveCounter_; }
  // Entry id: the absolute offset in raw() of the active slot's section with that ID.
  const std::array<std::size_t, Gen3SaveLayout::sectionCount>& sectionOffsets() const
  {
    return sectionOffsets_;
  }

  // The image followed by the trailer.
  Bytes serialized() const;

  // The absolute offset of the active slot's section with this ID (0–13, a precondition).
  std::size_t offset(int sectionID) const;
  // Bytes of the section the family's game checksums (0–13, a precondition).
  std::size_t checksumLength(int sectionID) const;
  // The checksummed data area of the active slot's section (0–13, a precondition).
  ByteSpan dataArea(int sectionID) const;

  // Copies bytes into the active slot's section at `at`. The bytes must lie inside the section's checksummed
  // data area (a precondition), so a write can never reach a footer, the other slot or the bytes after the
  // slots. The checksum is not refreshed: callers follow with recomputeChecksum.
  void write(ByteSpan bytes, int sectionID, std::size_t at);
  // Stores the checksum of the section's data area in its footer (ID 0–13, a precondition).
  void recomputeChecksum(int sectionID);

  bool operator==(const GBASaveFile&) const = default;

private:
  Bytes raw_;
  Bytes trailer_;
  GameVariant variant_ = GameVariant::emerald;
  Slot activeSlot_ = Slot::a;
  std::uint32_t saveCounter_ = 0;
  std::array<std::size_t, Gen3SaveLayout::sectionCount> sectionOffsets_{};
};

// Raw value of a slot: 0 for a, 1 for b.
constexpr std::uint8_t rawValue(GBASaveFile::Slot slot)
{
  return static_cast<std::uint8_t>(slot);
}

} // namespace quarn
