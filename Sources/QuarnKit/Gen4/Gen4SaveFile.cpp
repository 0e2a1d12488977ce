#include "QuarnKit/Gen4/Gen4SaveFile.h"

#include <algorithm>
#include <string>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "QuarnKit/Gen4/Gen4SaveLayout.h"

namespace quarn {
namespace {

using Gen4SaveLayout::BlockPlace;
using Gen4SaveLayout::FamilyBlocks;

const FamilyBlocks& geometry(Gen4SaveFile::Layout layout)
{
  switch (layout) {
  case Gen4SaveFile::Layout::diamondPearl:
    return Gen4SaveLayout::diamondPearlBlocks;
  case Gen4SaveFile::Layout::platinum:
    return Gen4SaveLayout::platinumBlocks;
  case Gen4SaveFile::Layout::heartGoldSoulSilver:
    break;
  }
  return Gen4SaveLayout::heartGoldSoulSilverBlocks;
}

const BlockPlace& geometry(Gen4SaveFile::Layout layout, Gen4SaveFile::BlockKind kind)
{
  const FamilyBlocks& g = geometry(layout);
  return kind == Gen4SaveFile::BlockKind::general ? g.general : g.storage;
}

constexpr std::array<std::string_view, 3> kLayoutNames = {"diamondPearl", "platinum", "heartGoldSoulSilver"};

// Table-driven CRC-16/CCITT-FALSE.
constexpr std::array<std::uint16_t, 256> makeCRCTable()
{
  std::array<std::uint16_t, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t crc = i << 8;
    for (int bit = 0; bit < 8; ++bit)
      crc = (crc & 0x8000) ? ((crc << 1) ^ 0x1021) : (crc << 1);
    table[i] = static_cast<std::uint16_t>(crc);
  }
  return table;
}

constexpr std::array<std::uint16_t, 256> kCRCTable = makeCRCTable();

// Slicing tables: kCRCSlices[k][b] is the register after byte b followed by k zero bytes, so eight bytes fold
// in with eight independent lookups instead of a chain of eight.
constexpr std::array<std::array<std::uint16_t, 256>, 8> makeCRCSlices()
{
  std::array<std::array<std::uint16_t, 256>, 8> slices{};
  slices[0] = kCRCTable;
  for (std::size_t k = 1; k < slices.size(); ++k)
    for (std::size_t b = 0; b < 256; ++b) {
      const std::uint16_t prev = slices[k - 1][b];
      slices[k][b] = static_cast<std::uint16_t>((prev << 8) ^ kCRCTable[prev >> 8]);
    }
  return slices;
}

constexpr auto kCRCSlices = makeCRCSlices();

// The register after `bytes` bytes fed through the table, eight at a time, from `crc`.
std::uint16_t crcByTable(const std::uint8_t* p, const std::uint8_t* const stop, std::uint16_t crc)
{
  // Raw rows: the lookups carry no per-access checks in instrumented builds.
  std::array<const std::uint16_t*, 8> rows{};
  for (std::size_t k = 0; k < rows.size(); ++k)
    rows[k] = kCRCSlices[k].data();
  const std::uint16_t* const* t = rows.data();
  for (; stop - p >= 8; p += 8)
    crc = static_cast<std::uint16_t>(t[7][p[0] ^ (crc >> 8)] ^ t[6][p[1] ^ (crc & 0xFF)] ^ t[5][p[2]] ^
                                     t[4][p[3]] ^ t[3][p[4]] ^ t[2][p[5]] ^ t[1][p[6]] ^ t[0][p[7]]);
  for (; p != stop; ++p)
    crc = static_cast<std::uint16_t>((crc << 8) ^ t[0][((crc >> 8) ^ *p) & 0xFF]);
  return crc;
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define QUARN_CRC_CARRYLESS 1

// x^n mod P for the CRC's polynomial P = x^16 + x^12 + x^5 + 1.
constexpr std::uint64_t xPowerModP(unsigned n)
{
  std::uint32_t r = 1;
  for (unsigned i = 0; i < n; ++i) {
    r <<= 1;
    if (r & 0x10000)
      r ^= 0x11021;
  }
  return r;
}

// The folding constants, fixed at compile time.
constexpr std::uint64_t xPower64 = xPowerModP(64);
constexpr std::uint64_t xPower128 = xPowerModP(128);
constexpr std::uint64_t xPower192 = xPowerModP(192);
constexpr std::uint64_t xPower512 = xPowerModP(512);
constexpr std::uint64_t xPower576 = xPowerModP(576);

bool hasCarrylessMultiply()
{
  static const bool has = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
  return has;
}

// X * x^128 + next, reduced to 128 bits, for X = H * x^64 + L: H * k.low + L * k.high + next, where `k` holds
// x^192 mod P and x^128 mod P (or, to skip further ahead, x^576 mod P and x^512 mod P).
__attribute__((target("pclmul,sse4.1"))) inline __m128i foldInto(__m128i x, __m128i k, __m128i next)
{
  return _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(x, k, 0x01), _mm_clmulepi64_si128(x, k, 0x10)),
                       next);
}

// Sixteen bytes at `p`, most significant first.
__attribute__((target("pclmul,sse4.1"))) inline __m128i loadBlock(const std::uint8_t* p)
{
  const __m128i reverse = _mm_setr_epi8(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
  return _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), reverse);
}

// Folds `blocks` sixteen-byte blocks into the register `crc` with carry-less multiplication: no table, so
// whole images cost a fraction of the table's time (and of its per-byte checks in instrumented builds). The
// CRC is not reflected, so the bytes are read most significant first; the accumulator is the message so far
// reduced modulo P to 128 bits, four of them interleaved over long runs. The register enters as the first
// two bytes' complement; the result is (X * x^16) mod P.
__attribute__((target("pclmul,sse4.1"))) std::uint16_t crcFolded(const std::uint8_t* p, std::size_t blocks,
                                                                 std::uint16_t crc)
{
  const __m128i byOne = _mm_set_epi64x(static_cast<long long>(xPower128), static_cast<long long>(xPower192));
  const __m128i byFour = _mm_set_epi64x(static_cast<long long>(xPower512), static_cast<long long>(xPower576));
  const __m128i x64 = _mm_set_epi64x(0, static_cast<long long>(xPower64));
  __m128i x =
      _mm_xor_si128(loadBlock(p), _mm_set_epi64x(static_cast<long long>(std::uint64_t{crc} << 48), 0));
  std::size_t i = 1;
  if (blocks >= 8) {
    // Four accumulators, each a block of every four, so the multiplications do not wait on each other.
    __m128i a1 = loadBlock(p + 16);
    __m128i a2 = loadBlock(p + 32);
    __m128i a3 = loadBlock(p + 48);
    for (i = 4; i + 4 <= blocks; i += 4) {
      x = foldInto(x, byFour, loadBlock(p + 16 * i));
      a1 = foldInto(a1, byFour, loadBlock(p + 16 * (i + 1)));
      a2 = foldInto(a2, byFour, loadBlock(p + 16 * (i + 2)));
      a3 = foldInto(a3, byFour, loadBlock(p + 16 * (i + 3)));
    }
    x = foldInto(foldInto(foldInto(x, byOne, a1), byOne, a2), byOne, a3);
  }
  for (; i < blocks; ++i)
    x = foldInto(x, byOne, loadBlock(p + 16 * i));
  // Down to 64 bits: X = H * x^64 + L becomes H * (x^64 mod P) + L, twice (the first leaves 80 bits).
  for (int round = 0; round < 2; ++round)
    x = _mm_xor_si128(_mm_clmulepi64_si128(x, x64, 0x01), _mm_move_epi64(x));
  const auto z = static_cast<std::uint64_t>(_mm_cvtsi128_si64(x));
  std::array<std::uint8_t, 8> tail{};
  for (std::size_t k = 0; k < tail.size(); ++k)
    tail[k] = static_cast<std::uint8_t>(z >> (56 - 8 * k));
  return crcByTable(tail.data(), tail.data() + tail.size(), 0);
}
#endif

} // namespace

std::string_view rawValue(Gen4SaveFile::Layout layout)
{
  return kLayoutNames[static_cast<std::size_t>(layout)];
}

std::optional<Gen4SaveFile::Layout> Gen4SaveFile::layoutFromRawValue(std::string_view text)
{
  for (Layout layout : allLayouts)
    if (rawValue(layout) == text)
      return layout;
  return std::nullopt;
}

Gen4SaveFile::LoadError::LoadError(Kind kind, std::size_t byteCount, BlockKind blockKind, const char* message)
    : Error(message), kind_(kind), byteCount_(byteCount), blockKind_(blockKind)
{
}

Gen4SaveFile::LoadError Gen4SaveFile::LoadError::invalidImageSize(std::size_t byteCount)
{
  return LoadError(Kind::invalidImageSize, byteCount, BlockKind::general, "invalid Generation IV image size");
}

Gen4SaveFile::LoadError Gen4SaveFile::LoadError::blockUnrecoverable(BlockKind kind)
{
  return LoadError(Kind::blockUnrecoverable, 0, kind,
                   kind == BlockKind::general ? "no valid copy of the general block"
                                              : "no valid copy of the storage block");
}

Gen4SaveFile::LoadError Gen4SaveFile::LoadError::unrecognized()
{
  return LoadError(Kind::unrecognized, 0, BlockKind::general, "no valid Generation IV save block");
}

std::uint16_t Gen4SaveFile::crc16ccitt(ByteSpan bytes, std::size_t begin, std::size_t end)
{
  QUARN_PRECONDITION(begin <= end && end <= bytes.size(), "CRC range outside the buffer");
  const std::uint8_t* p = bytes.data() + begin;
  const std::uint8_t* const stop = bytes.data() + end;
  std::uint16_t crc = 0xFFFF;
#if defined(QUARN_CRC_CARRYLESS)
  if (const auto blocks = static_cast<std::size_t>(stop - p) / 16; blocks > 0 && hasCarrylessMultiply()) {
    crc = crcFolded(p, blocks, crc);
    p += 16 * blocks;
  }
#endif
  return crcByTable(p, stop, crc);
}

bool Gen4SaveFile::counterAtLeastAsNew(std::uint32_t a, std::uint32_t b)
{
  if (a == 0 && b == 0xFFFFFFFFu)
    return true;
  if (a == 0xFFFFFFFFu && b == 0)
    return false;
  return a >= b;
}

bool Gen4SaveFile::newer(const Footer& a, const Footer& b)
{
  if (a.saveCounter != b.saveCounter)
    return counterAtLeastAsNew(a.saveCounter, b.saveCounter);
  if (!a.blockCounter || !b.blockCounter)
    return true;
  return counterAtLeastAsNew(*a.blockCounter, *b.blockCounter);
}

namespace {

// One block kind's copies as the game ranks them: how many are valid, the newer valid one and the other.
struct Ranking {
  int validCount = 0;
  Gen4SaveFile::Copy newer = Gen4SaveFile::Copy::primary;
  Gen4SaveFile::Copy older = Gen4SaveFile::Copy::backup;
};

Ranking rank(const std::array<Gen4SaveFile::Footer, 2>& footers)
{
  using Copy = Gen4SaveFile::Copy;
  const bool primary = footers[0].valid;
  const bool backup = footers[1].valid;
  if (primary && backup) {
    const bool primaryNewer = Gen4SaveFile::newer(footers[0], footers[1]);
    return {2, primaryNewer ? Copy::primary : Copy::backup, primaryNewer ? Copy::backup : Copy::primary};
  }
  if (primary)
    return {1, Copy::primary, Copy::backup};
  if (backup)
    return {1, Copy::backup, Copy::primary};
  return {0, Copy::primary, Copy::backup};
}

std::size_t at(Gen4SaveFile::Copy copy)
{
  return static_cast<std::size_t>(copy);
}

} // namespace

Gen4SaveFile::LoadDecision Gen4SaveFile::decideCopies(Layout layout, const std::array<Footer, 2>& general,
                                                      const std::array<Footer, 2>& storage)
{
  const Ranking g = rank(general);
  const Ranking s = rank(storage);
  QUARN_PRECONDITION(g.validCount > 0 && s.validCount > 0, "a block without a valid copy");
  const LoadDecision refused = {GameLoad::refused, g.newer, s.newer};

  if (layout != Layout::heartGoldSoulSilver) {
    // The general block's copy decides; the storage copy must carry the same save counter, or the general
    // block falls back to its older copy.
    const auto counter = [](const std::array<Footer, 2>& f, Copy copy) { return f[at(copy)].saveCounter; };
    const bool newestMatch = counter(general, g.newer) == counter(storage, s.newer);
    if (g.validCount == 2 && s.validCount == 2)
      return newestMatch ? LoadDecision{GameLoad::current, g.newer, s.newer}
                         : LoadDecision{GameLoad::fallback, g.older, s.newer};
    if (g.validCount == 1 && s.validCount == 2) {
      if (newestMatch)
        return {GameLoad::fallback, g.newer, s.newer};
      if (counter(general, g.newer) == counter(storage, s.older))
        return {GameLoad::fallback, g.newer, s.older};
      return refused;
    }
    if (g.validCount == 2 && s.validCount == 1)
      return newestMatch ? LoadDecision{GameLoad::current, g.newer, s.newer}
                         : LoadDecision{GameLoad::fallback, g.older, s.newer};
    return {g.newer == s.newer ? GameLoad::current : GameLoad::fallback, g.newer, s.newer};
  }

  // HeartGold/SoulSilver load both blocks from one copy whose save counters agree (an invalid footer counts
  // as 0), the newer general copy first, the older one as a fallback.
  const auto counter = [](const std::array<Footer, 2>& f, Copy copy) {
    return f[at(copy)].valid ? f[at(copy)].saveCounter : 0u;
  };
  const auto consistent = [&](Copy copy) { return counter(general, copy) == counter(storage, copy); };
  const auto load = [&](GameLoad result, Copy copy) {
    // The game cannot read a block whose footer is invalid.
    if (!general[at(copy)].valid || !storage[at(copy)].valid)
      return refused;
    return LoadDecision{result, copy, copy};
  };
  if (g.validCount == 2 && s.validCount == 2) {
    if (consistent(g.newer))
      return load(GameLoad::current, g.newer);
    return consistent(g.older) ? load(GameLoad::fallback, g.older) : refused;
  }
  if (g.validCount == 1 && s.validCount == 2)
    return consistent(g.newer) ? load(GameLoad::fallback, g.newer) : refused;
  if (g.validCount == 2 && s.validCount == 1) {
    if (consistent(g.newer))
      return load(GameLoad::current, g.newer);
    return consistent(g.older) ? load(GameLoad::fallback, g.older) : refused;
  }
  return g.newer == s.newer ? load(GameLoad::current, g.newer) : refused;
}

std::size_t Gen4SaveFile::blockSize(Layout layout, BlockKind kind)
{
  return geometry(layout, kind).size;
}

std::size_t Gen4SaveFile::footerSize(Layout layout)
{
  return geometry(layout).footerSize;
}

Gen4SaveFile::Range Gen4SaveFile::blockRange(Layout layout, BlockKind kind, Copy copy)
{
  const BlockPlace& g = geometry(layout, kind);
  const std::size_t start = static_cast<std::size_t>(copy) * copyStride + g.start;
  return {start, start + g.size};
}

Gen4SaveFile::Range Gen4SaveFile::blockRange(BlockKind kind, Copy copy) const
{
  return blockRange(layout_, kind, copy);
}

namespace {
// The footer's signature, declared size and block ID fit the layout: the checks that cost nothing, made
// before a layout's blocks are summed.
bool footerFieldsFit(ByteSpan image, Gen4SaveFile::Layout layout, Gen4SaveFile::BlockKind kind,
                     Gen4SaveFile::Copy copy)
{
  const Gen4SaveFile::Range range = Gen4SaveFile::blockRange(layout, kind, copy);
  const std::size_t footerStart = range.upperBound - Gen4SaveFile::footerSize(layout);
  const bool hgss = layout == Gen4SaveFile::Layout::heartGoldSoulSilver;
  const std::uint32_t declaredSize = readU32LE(image, footerStart + (hgss ? 4 : 8));
  const std::uint32_t storedSignature = readU32LE(image, footerStart + (hgss ? 8 : 12));
  const std::int64_t blockID = hgss ? readU16LE(image, footerStart + 12) : readU8(image, footerStart + 16);
  return storedSignature == Gen4SaveFile::signature && declaredSize == range.size() &&
         blockID == static_cast<std::int64_t>(kind);
}
} // namespace

Gen4SaveFile::Footer Gen4SaveFile::footer(ByteSpan image, Layout layout, BlockKind kind, Copy copy)
{
  QUARN_PRECONDITION(image.size() >= imageSize, "image too small for a footer");
  const Range range = blockRange(layout, kind, copy);
  const std::size_t footerStart = range.upperBound - footerSize(layout);
  Footer f;
  std::uint32_t storedSignature = 0;
  f.saveCounter = readU32LE(image, footerStart);
  if (layout == Layout::heartGoldSoulSilver) {
    f.declaredSize = readU32LE(image, footerStart + 4);
    storedSignature = readU32LE(image, footerStart + 8);
    f.blockID = readU16LE(image, footerStart + 12);
    f.storedCRC = readU16LE(image, footerStart + 14);
  } else {
    f.blockCounter = readU32LE(image, footerStart + 4);
    f.declaredSize = readU32LE(image, footerStart + 8);
    storedSignature = readU32LE(image, footerStart + 12);
    f.blockID = readU8(image, footerStart + 16);
    f.storedCRC = readU16LE(image, footerStart + 18);
  }
  f.computedCRC = crc16ccitt(image, range.lowerBound, footerStart);
  f.valid = storedSignature == signature && f.declaredSize == range.size() &&
            f.blockID == static_cast<std::int64_t>(kind) && f.storedCRC == f.computedCRC;
  return f;
}

Gen4SaveFile::Footer Gen4SaveFile::footer(BlockKind kind, Copy copy) const
{
  return footer(raw_, layout_, kind, copy);
}

Gen4SaveFile::Gen4SaveFile(ByteSpan data)
{
  recognise(data);
  raw_.assign(data.begin(), data.end());
}

Gen4SaveFile::Gen4SaveFile(Bytes&& data)
{
  recognise(data);
  raw_ = std::move(data);
}

void Gen4SaveFile::recognise(ByteSpan data)
{
  if (data.size() != imageSize)
    throw LoadError::invalidImageSize(data.size());

  // The layout is the first whose general footer holds in either copy; the footers read on the way are
  // kept, so no block is checksummed twice.
  std::optional<Layout> found;
  std::array<std::optional<Footer>, 2> generalFooters;
  for (Layout layout : allLayouts) {
    generalFooters = {};
    bool fits = false;
    for (Copy copy : allCopies) {
      if (!footerFieldsFit(data, layout, BlockKind::general, copy))
        continue;
      auto& seen = generalFooters[static_cast<std::size_t>(copy)];
      seen = footer(data, layout, BlockKind::general, copy);
      if (seen->valid) {
        fits = true;
        break;
      }
    }
    if (fits) {
      found = layout;
      break;
    }
  }
  if (!found)
    throw LoadError::unrecognized();
  layout_ = *found;

  std::array<std::array<Footer, 2>, 2> footers;
  for (BlockKind kind : allBlockKinds) {
    auto& pair = footers[static_cast<std::size_t>(kind)];
    for (Copy copy : allCopies) {
      const auto c = static_cast<std::size_t>(copy);
      const bool seen = kind == BlockKind::general && generalFooters[c];
      pair[c] = seen ? *generalFooters[c] : footer(data, layout_, kind, copy);
    }
    if (!pair[0].valid && !pair[1].valid)
      throw LoadError::blockUnrecoverable(kind);
  }
  const LoadDecision decision = decideCopies(layout_, footers[0], footers[1]);
  activeCopy_ = {decision.general, decision.storage};
  gameLoad_ = decision.result;
}

ByteSpan Gen4SaveFile::activeBlock(BlockKind kind) const
{
  const Range range = blockRange(kind, activeCopy(kind));
  return ByteSpan(raw_).subspan(range.lowerBound, range.size());
}

bool Gen4SaveFile::allFootersValid() const
{
  for (BlockKind kind : allBlockKinds)
    for (Copy copy : allCopies)
      if (!footer(kind, copy).valid)
        return false;
  return true;
}

void Gen4SaveFile::write(ByteSpan bytes, BlockKind kind, std::size_t offset)
{
  const std::size_t dataSize = blockSize(layout_, kind) - footerSize(layout_);
  QUARN_PRECONDITION(offset <= dataSize && bytes.size() <= dataSize - offset,
                     "write outside the block's data area");
  const Range range = blockRange(kind, activeCopy(kind));
  std::copy(bytes.begin(), bytes.end(),
            raw_.begin() + static_cast<std::ptrdiff_t>(range.lowerBound + offset));
}

void Gen4SaveFile::recomputeFooter(BlockKind kind)
{
  const Range range = blockRange(kind, activeCopy(kind));
  const std::size_t footerStart = range.upperBound - footerSize(layout_);
  writeU16LE(raw_, range.upperBound - 2, crc16ccitt(raw_, range.lowerBound, footerStart));
}

} // namespace quarn
