// Loading, validating and serializing a 512 KiB Generation IV or V image, against the floor of any loader:
// one copy of the bytes plus one CRC pass over them. The ratio of the two is the loaders' overhead.
#include <benchmark/benchmark.h>

#include "QuarnKit/Gen4/Gen4Save.h"
#include "QuarnKit/Gen4/Gen4SaveFile.h"
#include "QuarnKit/Gen5/Gen5Save.h"
#include "Support/Gen4ImageBuilder.h"
#include "Support/Gen5ImageBuilder.h"

namespace {

using namespace quarn;

const Bytes& gen4Image()
{
  static const Bytes image =
      test::Gen4ImageBuilder(Gen4SaveFile::Layout::platinum)
          .fillPattern(Gen4SaveFile::BlockKind::general, Gen4SaveFile::Copy::primary, 1)
          .fillPattern(Gen4SaveFile::BlockKind::storage, Gen4SaveFile::Copy::primary, 2)
          .fillPattern(Gen4SaveFile::BlockKind::general, Gen4SaveFile::Copy::backup, 3)
          .fillPattern(Gen4SaveFile::BlockKind::storage, Gen4SaveFile::Copy::backup, 4)
          .build();
  return image;
}

const Bytes& gen5Image()
{
  static const Bytes image = test::Gen5ImageBuilder(Gen5SaveFile::Layout::black2White2)
                                 .fillPattern(Gen5SaveFile::Copy::primary, 1)
                                 .fillPattern(Gen5SaveFile::Copy::backup, 2)
                                 .build();
  return image;
}

void baseline(benchmark::State& state, const Bytes& image)
{
  for (auto _ : state) {
    Bytes copy(image);
    benchmark::DoNotOptimize(Gen4SaveFile::crc16ccitt(copy));
    benchmark::DoNotOptimize(copy.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * image.size()));
}

void BM_Gen4CopyAndCRC(benchmark::State& state)
{
  baseline(state, gen4Image());
}
BENCHMARK(BM_Gen4CopyAndCRC);

void BM_Gen4LoadSerialize(benchmark::State& state)
{
  const Bytes& image = gen4Image();
  for (auto _ : state) {
    const Gen4Save save(image);
    Bytes out = save.serialized();
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * image.size()));
}
BENCHMARK(BM_Gen4LoadSerialize);

void BM_Gen5CopyAndCRC(benchmark::State& state)
{
  baseline(state, gen5Image());
}
BENCHMARK(BM_Gen5CopyAndCRC);

void BM_Gen5LoadSerialize(benchmark::State& state)
{
  const Bytes& image = gen5Image();
  for (auto _ : state) {
    const Gen5Save save(image);
    Bytes out = save.serialized();
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * image.size()));
}
BENCHMARK(BM_Gen5LoadSerialize);

} // namespace
