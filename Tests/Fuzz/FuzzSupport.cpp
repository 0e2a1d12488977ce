#include "FuzzSupport.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <vector>

#include "QuarnKit/Gen1/Gen1SaveFile.h"
#include "QuarnKit/Gen1/Gen1SaveLayout.h"
#include "QuarnKit/Gen2/Gen2SaveFile.h"
#include "QuarnKit/Gen3/Checksum.h"
#include "QuarnKit/Gen3/GBASaveFile.h"
#include "QuarnKit/Gen3/Gen3SaveLayout.h"
#include "QuarnKit/Gen3/Pk3Crypto.h"
#include "QuarnKit/Gen4/Gen4HallOfFame.h"
#include "QuarnKit/Gen4/Gen4SaveFile.h"
#include "QuarnKit/Gen5/Gen5SaveFile.h"

namespace {

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUARN_FUZZ_ASAN 1
#endif
#endif

#if !defined(QUARN_FUZZ_ASAN)
// Without AddressSanitizer's allocator, keep the save images' buffers on the heap: glibc would map and unmap
// each one afresh, and the page faults of that dominate a run.
[[maybe_unused]] const bool heapKeepsLargeBuffers = [] {
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  return true;
}();
#endif

} // namespace

namespace quarn::fuzz {

namespace {
volatile std::uint64_t gSink = 0;

bool chance(Rng& rng, unsigned oneIn)
{
  return rng() % oneIn == 0;
}
} // namespace

void requireSame(ByteSpan got, ByteSpan expected, const char* what)
{
  if (got.size() == expected.size() && std::equal(got.begin(), got.end(), expected.begin()))
    return;
  std::size_t at = 0;
  while (at < got.size() && at < expected.size() && got[at] == expected[at])
    ++at;
  std::fprintf(stderr, "%s: serialized %zu bytes differ from the %zu loaded at offset %zu\n", what,
               got.size(), expected.size(), at);
  std::abort();
}

void require(bool condition, const char* what)
{
  if (condition)
    return;
  std::fprintf(stderr, "invariant failed: %s\n", what);
  std::abort();
}

void sink(std::uint64_t value)
{
  gSink = gSink + value;
}

// --- Generation I: main-data checksum, and usually the bank checksums too ---

void repairGen1(MutableByteSpan file, Rng& rng)
{
  namespace L = Gen1SaveLayout;
  if (file.size() < Gen1SaveFile::sramSize || file.size() > Gen1SaveFile::sramSize + Gen1SaveFile::maxTrailer)
    return;
  if (!chance(rng, 4)) {
    for (const Gen1SaveFile::BoxBank& bank : Gen1SaveFile::boxBanks) {
      for (std::size_t i = 0; i < L::boxesPerBank; ++i)
        file[bank.boxChecksums + i] =
            Gen1SaveFile::checksum(file.subspan(bank.start + L::boxSize * i, L::boxSize));
      file[bank.bankChecksum] = Gen1SaveFile::checksum(file.subspan(bank.start, L::bankDataSize));
    }
  }
  file[L::mainChecksum] =
      Gen1SaveFile::checksum(file.subspan(L::mainDataStart, L::mainDataEnd - L::mainDataStart));
}

// --- Generation II: check byte, marker and the 16-bit sum of one family ---

void repairGen2(MutableByteSpan file, Rng& rng)
{
  using F = Gen2SaveFile::Family;
  if (file.size() < Gen2SaveFile::sramSize || file.size() > Gen2SaveFile::sramSize + Gen2SaveFile::maxTrailer)
    return;
  const auto crystal = Gen2SaveFile::layout(F::crystal);
  const auto goldSilver = Gen2SaveFile::layout(F::goldSilver);
  const auto layout = file[crystal.marker] == Gen2SaveFile::markerValue ? crystal : goldSilver;
  if (!chance(rng, 8)) {
    file[Gen2SaveFile::checkByte] = Gen2SaveFile::checkByteValue;
    file[layout.marker] = Gen2SaveFile::markerValue;
  }
  std::uint16_t sum = 0;
  for (std::size_t i = layout.checksumStart; i < layout.checksumEnd; ++i)
    sum = static_cast<std::uint16_t>(sum + file[i]);
  writeU16LE(file, layout.checksum, sum);
}

// --- Generation III: every section of both slots that carries a signature and an ID ---

namespace {

void repairGen3Sections(MutableByteSpan image, GameVariant variant)
{
  namespace L = Gen3SaveLayout;
  const auto& lengths = L::checksumLengths(variant);
  for (std::size_t base : {L::slotAOffset, L::slotBOffset}) {
    for (std::size_t position = 0; position < L::sectionCount; ++position) {
      const std::size_t section = base + position * L::sectionSize;
      if (readU32LE(image, section + L::footerSignatureOffset) != L::sectionSignature)
        continue;
      const std::uint16_t id = readU16LE(image, section + L::footerSectionIDOffset);
      if (id >= L::sectionCount)
        continue;
      writeU16LE(image, section + L::footerChecksumOffset,
                 Checksum::section(image.subspan(section, lengths[id])));
    }
  }
}

} // namespace

void repairGen3(MutableByteSpan file, Rng&)
{
  namespace L = Gen3SaveLayout;
  if (file.size() < L::imageSize || file.size() > L::imageSize + GBASaveFile::maxTrailer)
    return;
  // The family decides the checksummed lengths; the loader reads it from the active slot, which the
  // checksums do not decide, so it is known before the repair.
  const MutableByteSpan image = file.first(L::imageSize);
  if (const auto variant = GBASaveFile::recogniseVariant(image))
    repairGen3Sections(image, *variant);
}

// --- Generation IV: block CRCs of the layout whose general footer carries the signature, and the Hall of
// Fame areas ---

void repairGen4(MutableByteSpan file, Rng& rng)
{
  using S = Gen4SaveFile;
  namespace H = Gen4HallOfFameLayout;
  if (file.size() != S::imageSize)
    return;
  for (S::Layout layout : S::allLayouts) {
    const std::size_t footer = S::footerSize(layout);
    const std::size_t signatureAt = layout == S::Layout::heartGoldSoulSilver ? 8 : 12;
    bool signed_ = false;
    for (S::Copy copy : S::allCopies) {
      const S::Range range = S::blockRange(layout, S::BlockKind::general, copy);
      signed_ = signed_ || readU32LE(file, range.upperBound - footer + signatureAt) == S::signature;
    }
    if (!signed_)
      continue;
    for (S::BlockKind kind : S::allBlockKinds) {
      for (S::Copy copy : S::allCopies) {
        if (chance(rng, 16))
          continue;
        const S::Range range = S::blockRange(layout, kind, copy);
        writeU16LE(file, range.upperBound - 2,
                   S::crc16ccitt(file, range.lowerBound, range.upperBound - footer));
      }
    }
    for (S::Copy copy : S::allCopies) {
      const std::size_t base = S::hallOfFameOffset(layout, copy);
      if (readU32LE(file, base + H::signatureOffset) == S::signature)
        writeU16LE(file, base + H::crcOffset, S::crc16ccitt(file, base, base + H::crcOffset));
    }
    return;
  }
}

// --- Generation V: every block CRC and mirror, then the table CRC, of the layout whose footer carries the
// magic ---

void repairGen5(MutableByteSpan file, Rng& rng)
{
  using S = Gen5SaveFile;
  if (file.size() != S::imageSize && file.size() != S::imageSize + S::dsvFooterSize)
    return;
  const MutableByteSpan image = file.first(S::imageSize);
  for (S::Layout layout : S::allLayouts) {
    bool magic = false;
    for (S::Copy copy : S::allCopies) {
      const std::size_t base = static_cast<std::size_t>(copy) * S::stride(layout);
      magic = magic || readU32LE(image, base + S::footerOffset(layout) + 8) == S::checksumMagic;
    }
    if (!magic)
      continue;
    const auto& blocks = S::blocks(layout);
    for (S::Copy copy : S::allCopies) {
      if (chance(rng, 16))
        continue;
      const std::size_t base = static_cast<std::size_t>(copy) * S::stride(layout);
      for (std::size_t i = 0; i + 1 < blocks.size(); ++i) {
        const auto& d = blocks[i];
        const std::size_t start = base + static_cast<std::size_t>(d.offset);
        const std::uint16_t crc =
            Gen4SaveFile::crc16ccitt(image, start, start + static_cast<std::size_t>(d.length));
        writeU16LE(image, base + static_cast<std::size_t>(d.checksumOffset), crc);
        writeU16LE(image, base + static_cast<std::size_t>(d.mirrorOffset), crc);
      }
      const std::size_t table = base + S::checksumTableOffset(layout);
      writeU16LE(image, base + S::footerOffset(layout) + 14,
                 Gen4SaveFile::crc16ccitt(image, table, table + S::checksumTableLength(layout)));
    }
    return;
  }
}

// --- Records ---

void repairPk3(MutableByteSpan file, Rng&)
{
  if (file.size() != 80 && file.size() != 100)
    return;
  const Bytes plain = Pk3Crypto::crypt(file.subspan(0x20, 48), readU32LE(file, 0), readU32LE(file, 4));
  writeU16LE(file, 0x1C, Checksum::block(plain));
}

void repairPk45(MutableByteSpan file, Rng& rng)
{
  if (file.size() != 136 && file.size() != 220 && file.size() != 236)
    return;
  if (!chance(rng, 8)) {
    file[4] = 0;
    file[5] = 0;
  }
  std::uint16_t sum = 0;
  for (std::size_t i = 8; i < 136; i += 2)
    sum = static_cast<std::uint16_t>(sum + readU16LE(file, i));
  writeU16LE(file, 6, sum);
}

// --- Mutator ---

std::size_t mutate(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed, Repair repair)
{
  Rng rng(seed);
  std::size_t newSize = size;
  if (size > 4096 && !chance(rng, 3)) {
    // A size-preserving change to one window of a large image: libFuzzer's mutations spread over half a
    // megabyte would rarely land on the same structure twice.
    const std::size_t window = std::size_t{16} << (rng() % 9);
    const std::size_t start = rng() % (size - window + 1);
    std::vector<std::uint8_t> buffer(data + start, data + start + window);
    const std::size_t got = LLVMFuzzerMutate(buffer.data(), window, window);
    std::copy(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(std::min(got, window)),
              data + start);
  } else {
    newSize = LLVMFuzzerMutate(data, size, maxSize);
  }
  if (!chance(rng, 8))
    repair(MutableByteSpan(data, newSize), rng);
  return newSize;
}

} // namespace quarn::fuzz
