// Load + validate + serialize of every save layout against the floor of any loader: one copy of the same
// bytes and one checksum pass over them. Each iteration times the loader and the floor one after the other,
// so both see the same caches and allocator, and the "ratio" counter is loader time / floor time.
//
// The allocator is pinned before the first benchmark runs: large blocks come from the heap and freed memory
// stays mapped, so a loader's fresh 512 KiB buffer costs no page faults and the figures do not swing with the
// allocator's state. The cost of fresh pages is measured on its own (FreshPages).
#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <malloc.h>
#include <string>
#include <sys/mman.h>
#include <utility>

#include <benchmark/benchmark.h>

#include "QuarnKit/Gen1/Gen1Save.h"
#include "QuarnKit/Gen2/Gen2Save.h"
#include "QuarnKit/Gen3/Checksum.h"
#include "QuarnKit/Gen3/GBASave.h"
#include "QuarnKit/Gen4/Gen4Save.h"
#include "QuarnKit/Gen4/Gen4SaveFile.h"
#include "QuarnKit/Gen5/Gen5Save.h"
#include "Support/Gen1ImageBuilder.h"
#include "Support/Gen2ImageBuilder.h"
#include "Support/Gen3ImageBuilder.h"
#include "Support/Gen4ImageBuilder.h"
#include "Support/Gen5ImageBuilder.h"

namespace {

using namespace quarn;
using Clock = std::chrono::steady_clock;

// Large blocks from the heap, never trimmed: the same memory serves every iteration.
const bool allocatorPinned = [] {
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  return true;
}();

Bytes gen3Image(GameVariant variant)
{
  test::Gen3ImageBuilder builder(variant);
  builder.scrambled().counters(10, 11).tailFill(0x3A).restFill(0x5C).money(123456).partyCount(3);
  for (std::uint16_t i = 0; i < 200; ++i)
    builder.pcBuffer(4 + i * 80u, Bytes(80, static_cast<std::uint8_t>(i)));
  return builder.build();
}

Bytes gen4Image(Gen4SaveFile::Layout layout)
{
  using Kind = Gen4SaveFile::BlockKind;
  using Copy = Gen4SaveFile::Copy;
  return test::Gen4ImageBuilder(layout)
      .fillPattern(Kind::general, Copy::primary, 1)
      .fillPattern(Kind::storage, Copy::primary, 2)
      .fillPattern(Kind::general, Copy::backup, 3)
      .fillPattern(Kind::storage, Copy::backup, 4)
      .build();
}

Bytes gen5Image(Gen5SaveFile::Layout layout)
{
  return test::Gen5ImageBuilder(layout)
      .fillPattern(Gen5SaveFile::Copy::primary, 1)
      .fillPattern(Gen5SaveFile::Copy::backup, 2)
      .build();
}

// One pass of an 8-bit sum, the kind of checksum Generations I and II keep.
std::uint32_t byteSum(const Bytes& bytes)
{
  std::uint32_t sum = 0;
  for (const std::uint8_t b : bytes)
    sum += b;
  return sum;
}

template <typename Save> void loadValidateSerialize(const Bytes& image)
{
  const Save save(image);
  Bytes out = save.serialized();
  benchmark::DoNotOptimize(out.data());
  benchmark::ClobberMemory();
}

template <typename Checksum> void copyAndChecksum(const Bytes& image, Checksum&& checksum)
{
  Bytes copy(image);
  auto sum = checksum(copy);
  benchmark::DoNotOptimize(copy.data());
  benchmark::DoNotOptimize(sum);
  benchmark::ClobberMemory();
}

double nanoseconds(Clock::duration d)
{
  return static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(d).count());
}

// Times the loader (the benchmark's own time) and the floor beside it.
void measure(benchmark::State& state, const Bytes& image, const std::function<void(const Bytes&)>& loader,
             const std::function<void(const Bytes&)>& floor)
{
  benchmark::DoNotOptimize(allocatorPinned);
  loader(image); // warms the heap to the loader's largest block
  floor(image);
  double loaderNs = 0;
  double floorNs = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    loader(image);
    const auto t1 = Clock::now();
    floor(image);
    const auto t2 = Clock::now();
    loaderNs += nanoseconds(t1 - t0);
    floorNs += nanoseconds(t2 - t1);
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["loader_us"] = loaderNs / n / 1000;
  state.counters["floor_us"] = floorNs / n / 1000;
  state.counters["ratio"] = floorNs > 0 ? loaderNs / floorNs : 0;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * image.size()));
}

template <typename Save, typename Checksum>
void registerLayout(const std::string& name, Bytes image, Checksum checksum)
{
  benchmark::RegisterBenchmark(("SaveLoader/" + name).c_str(),
                               [image = std::move(image), checksum](benchmark::State& state) {
                                 measure(state, image, loadValidateSerialize<Save>,
                                         [&](const Bytes& bytes) { copyAndChecksum(bytes, checksum); });
                               })
      ->UseManualTime()
      ->Unit(benchmark::kMicrosecond);
}

const bool registered = [] {
  const auto gen3Sum = [](const Bytes& b) { return Checksum::section(b); };
  const auto crc = [](const Bytes& b) { return Gen4SaveFile::crc16ccitt(b); };
  registerLayout<GBASave>("RubySapphire", gen3Image(GameVariant::rubySapphire), gen3Sum);
  registerLayout<GBASave>("Emerald", gen3Image(GameVariant::emerald), gen3Sum);
  registerLayout<GBASave>("FireRedLeafGreen", gen3Image(GameVariant::fireRedLeafGreen), gen3Sum);
  registerLayout<Gen4Save>("DiamondPearl", gen4Image(Gen4SaveFile::Layout::diamondPearl), crc);
  registerLayout<Gen4Save>("Platinum", gen4Image(Gen4SaveFile::Layout::platinum), crc);
  registerLayout<Gen4Save>("HeartGoldSoulSilver", gen4Image(Gen4SaveFile::Layout::heartGoldSoulSilver), crc);
  registerLayout<Gen5Save>("BlackWhite", gen5Image(Gen5SaveFile::Layout::blackWhite), crc);
  registerLayout<Gen5Save>("Black2White2", gen5Image(Gen5SaveFile::Layout::black2White2), crc);
  registerLayout<Gen1Save>("Gen1", test::Gen1ImageBuilder().build(), byteSum);
  registerLayout<Gen2Save>("Gen2GoldSilver", test::Gen2ImageBuilder(Gen2SaveFile::Family::goldSilver).build(),
                           byteSum);
  registerLayout<Gen2Save>("Gen2Crystal", test::Gen2ImageBuilder(Gen2SaveFile::Family::crystal).build(),
                           byteSum);
  return true;
}();

// What a fresh 512 KiB mapping costs when it is touched once: the page faults the pinned allocator avoids.
void FreshPages(benchmark::State& state)
{
  constexpr std::size_t size = 512 * 1024;
  for (auto _ : state) {
    void* block = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) {
      state.SkipWithError("mmap failed");
      break;
    }
    std::memset(block, 0x5A, size);
    benchmark::DoNotOptimize(block);
    benchmark::ClobberMemory();
    munmap(block, size);
  }
}
BENCHMARK(FreshPages)->Unit(benchmark::kMicrosecond);

} // namespace
