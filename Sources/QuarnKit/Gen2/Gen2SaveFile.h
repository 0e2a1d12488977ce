#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "QuarnKit/Core/ByteIO.h"
#include "QuarnKit/Core/Error.h"

namespace quarn {

// A Generation II cartridge save (Gold, Silver, Crystal) as read from disk: the 32 KiB battery RAM image,
// the family whose main-data checksum and marker it carries, and the 0–512 bytes an emulator may have
// appended. The family decides every offset of the save model.
class Gen2SaveFile {
public:
  enum class Family : std::uint8_t { goldSilver, crystal };

  // Why a file could not be loaded, with the evidence.
  class LoadError : public Error {
  public:
    enum class Kind { wrongSize, unrecognizedOrCorrupt };

    static LoadError wrongSize(std::int64_t length);
    static LoadError unrecognizedOrCorrupt();

    Kind kind() const { return kind_; }
    // The file's length in bytes (wrongSize).
    std::int64_t length() const { return length_; }

    bool operator==(const LoadError& other) const { return kind_ == other.kind_ && length_ == other.length_; }

  private:
    LoadError(Kind kind, const char* message);
    Kind kind_;
    std::int64_t length_ = 0;
  };

  // Where a family keeps its checksummed main data, its 16-bit checksum and its marker byte.
  struct Layout {
    std::size_t checksumStart; // first byte summed
    std::size_t checksumEnd;   // one past the last byte summed
    std::size_t checksum;      // 2 bytes, low byte first
    std::size_t marker;        // holds 0x7F in a valid image
  };

  static constexpr std::size_t sramSize = 0x8000;
  static constexpr std::size_t maxTrailer = 512;
  // A byte both families set to 99 in a valid image.
  static constexpr std::size_t checkByte = 0x2008;
  static constexpr std::uint8_t checkByteValue = 99;
  static constexpr std::uint8_t markerValue = 0x7F;

  static constexpr Layout layout(Family family)
  {
    return family == Family::crystal ? Layout{0x2009, 0x2B83, 0x2D0D, 0x2D0F}
                                     : Layout{0x2009, 0x2D69, 0x2D69, 0x2D6B};
  }

  // Takes 32,768 to 33,280 bytes: the first 32,768 are the image, the rest the trailer. Crystal is tried
  // first, then Gold/Silver. Throws LoadError for another size or an image that matches neither.
  explicit Gen2SaveFile(ByteSpan data);

  // Crystal when the image matches the Crystal layout, else Gold/Silver when it matches that one, else
  // nothing. Any image shorter than the bytes the tests read gives nothing.
  static std::optional<Family> detectFamily(ByteSpan raw);

  const Bytes& raw() const { return raw_; }
  const Bytes& trailer() const { return trailer_; }
  Family family() const { return family_; }

  // Whether the image still matches its own family's layout.
  bool checksumValid() const;
  // Stores the family's checksum; nothing else changes.
  void recomputeChecksum();
  // Copies bytes into the image at `offset`; the range must lie inside the image (a precondition). No
  // checksum is touched.
  void write(ByteSpan bytes, std::size_t offset);
  // The image followed by the trailer.
  Bytes serialized() const;

  bool operator==(const Gen2SaveFile&) const = default;

private:
  static bool validates(ByteSpan raw, const Layout& layout);
  static std::uint16_t sum(ByteSpan raw, const Layout& layout);

  Bytes raw_;
  Bytes trailer_;
  Family family_ = Family::crystal;
};

} // namespace quarn
