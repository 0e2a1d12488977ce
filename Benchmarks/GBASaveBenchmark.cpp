// Loading a Generation III save (size check, slot scan, family, fourteen section checksums) and writing it
// back, against the floor of one copy of the same bytes and one checksum pass over them.
#include <benchmark/benchmark.h>

#include "QuarnKit/Gen3/Checksum.h"
#include "QuarnKit/Gen3/GBASave.h"
#include "Support/Gen3ImageBuilder.h"

namespace {

const quarn::Bytes& sampleImage()
{
  static const quarn::Bytes image = [] {
    quarn::test::Gen3ImageBuilder builder(quarn::GameVariant::emerald);
    builder.scrambled().counters(10, 11).tailFill(0x3A).restFill(0x5C).money(123456).partyCount(3);
    for (std::uint16_t i = 0; i < 200; ++i)
      builder.pcBuffer(4 + i * 80u, quarn::Bytes(80, static_cast<std::uint8_t>(i)));
    return builder.build();
  }();
  return image;
}

void GBASaveLoadValidateSerialize(benchmark::State& state)
{
  const quarn::Bytes& image = sampleImage();
  for (auto _ : state) {
    const quarn::GBASave save(image);
    quarn::Bytes out = save.serialized();
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * image.size()));
}
BENCHMARK(GBASaveLoadValidateSerialize);

void BareCopyPlusOneChecksumPass(benchmark::State& state)
{
  const quarn::Bytes& image = sampleImage();
  for (auto _ : state) {
    quarn::Bytes copy(image);
    std::uint16_t sum = quarn::Checksum::section(copy);
    benchmark::DoNotOptimize(copy.data());
    benchmark::DoNotOptimize(sum);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * image.size()));
}
BENCHMARK(BareCopyPlusOneChecksumPass);

} // namespace
