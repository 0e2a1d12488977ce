#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "QuarnKit/Core/ByteIO.h"
#include "QuarnKit/Core/Error.h"

namespace quarn {

// A Generation I cartridge save (Red, Blue, Yellow) as read from disk: the 32 KiB battery RAM image and the
// 0–512 bytes an emulator may have appended. It validates the main-data checksum at load, reports the state
// of the PC box banks, takes writes from the save model and recomputes every checksum afterwards.
class Gen1SaveFile {
public:
  // Why a file could not be loaded, with the evidence.
  class LoadError : public Error {
  public:
    enum class Kind { wrongSize, badMainChecksum };

    static LoadError wrongSize(std::int64_t length);
    static LoadError badMainChecksum(std::uint8_t found, std::uint8_t expected);

    Kind kind() const { return kind_; }
    // The file's length in bytes (wrongSize).
    std::int64_t length() const { return length_; }
    // The stored checksum byte and the one the main data gives (badMainChecksum).
    std::uint8_t found() const { return found_; }
    std::uint8_t expected() const { return expected_; }

    bool operator==(const LoadError& other) const
    {
      return kind_ == other.kind_ && length_ == other.length_ && found_ == other.found_ &&
             expected_ == other.expected_;
    }

  private:
    LoadError(Kind kind, const char* message);
    Kind kind_;
    std::int64_t length_ = 0;
    std::uint8_t found_ = 0;
    std::uint8_t expected_ = 0;
  };

  // One PC box bank: where its six boxes start, its bank checksum byte and its six box checksum bytes.
  struct BoxBank {
    std::size_t start;
    std::size_t bankChecksum;
    std::size_t boxChecksums;
  };

  // The checksums of one bank as stored and as its contents give them.
  struct BankCheck {
    std::uint8_t foundBank = 0;
    std::uint8_t expectedBank = 0;
    std::array<std::uint8_t, 6> foundBoxes{};
    std::array<std::uint8_t, 6> expectedBoxes{};

    bool valid() const { return foundBank == expectedBank && foundBoxes == expectedBoxes; }
    bool operator==(const BankCheck&) const = default;
  };

  static constexpr std::size_t sramSize = 0x8000;
  static constexpr std::size_t maxTrailer = 512;
  // The working copy of the selected PC box inside the main data.
  static constexpr std::size_t currentBox = 0x30C0;
  static constexpr std::array<BoxBank, 2> boxBanks = {BoxBank{0x4000, 0x5A4C, 0x5A4D},
                                                      BoxBank{0x6000, 0x7A4C, 0x7A4D}};

  // Takes 32,768 to 33,280 bytes: the first 32,768 are the image, the rest the trailer. Throws LoadError for
  // any other size (tested first) and for a main-data checksum that does not match. The banks are not tested.
  explicit Gen1SaveFile(ByteSpan data);

  const Bytes& raw() const { return raw_; }
  const Bytes& trailer() const { return trailer_; }

  // The image followed by the trailer.
  Bytes serialized() const;

  // Copies bytes into the image at `offset`; the range must lie inside the image (a precondition). No
  // checksum is touched.
  void write(ByteSpan bytes, std::size_t offset);

  // Stores every checksum: the main data's, then for each bank its six box checksums and its bank checksum.
  void recomputeChecksums();

  bool mainChecksumValid() const;
  // True when all twelve box checksums and both bank checksums match.
  bool boxesAvailable() const;
  // The checksums of bank 0 (boxes 0–5) or 1 (boxes 6–11; any other number is a precondition).
  BankCheck bankCheck(int bank) const;

  // The checksum every Generation I region uses: the complement of the low 8 bits of the byte sum.
  static std::uint8_t checksum(ByteSpan range);

  bool operator==(const Gen1SaveFile&) const = default;

private:
  Bytes raw_;
  Bytes trailer_;
};

} // namespace quarn
