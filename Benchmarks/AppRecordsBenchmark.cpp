// The Records tab of a Platinum save with every box slot filled (540 boxed Pokémon and a party of six):
// building and painting the Generation IV page as the tab switch does (the save decoded, the ribbon walk,
// the Hall of Fame read), and repainting the page already built, as a frame after an edit does.
#include <memory>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>

#include "OstrelTolv/Records/GenerationRecordsViews.h"
#include "QuarnKit/Gen4/Gen4Save.h"
#include "QuarnKit/Gen4/Pk4.h"
#include "Support/BenchmarkApplication.h"
#include "Support/Gen45Fixtures.h"
#include "Support/Gen4ImageBuilder.h"

namespace {

const quarn::Gen4Save& fullPlatinum()
{
  static const quarn::Gen4Save save = [] {
    quarn::Gen4Save s(quarn::test::Gen4ImageBuilder(quarn::Gen4SaveFile::Layout::platinum).build());
    const quarn::Pk4 pk = quarn::Pk4::fromPk4Data(quarn::test::samplePk4Builder().plaintext());
    for (int i = 0; i < 6; ++i)
      s.addToParty(pk);
    for (std::int64_t box = 0; box < quarn::Gen4Save::boxCount; ++box)
      for (std::int64_t slot = 0; slot < quarn::Gen4Save::monsPerBox; ++slot)
        s.setBoxPokemon(pk, box, slot);
    return s;
  }();
  return save;
}

void BM_RecordsTabSwitchPlatinum(benchmark::State& state)
{
  ostrel::bench::application();
  const quarn::Gen4Save& save = fullPlatinum();
  {
    // Fonts, symbol icons and sprites load once per process, before the first switch.
    ostrel::records::Gen4RecordsView warm(save, quarn::GameVersion::platinum, nullptr);
    warm.resize(1240, 780);
    (void)warm.grab();
  }
  for (auto _ : state) {
    ostrel::records::Gen4RecordsView page(save, quarn::GameVersion::platinum, nullptr);
    page.resize(1240, 780);
    benchmark::DoNotOptimize(page.grab());
  }
}
BENCHMARK(BM_RecordsTabSwitchPlatinum)->Unit(benchmark::kMillisecond);

void BM_RibbonWalkPlatinum(benchmark::State& state)
{
  const quarn::Gen4Save& save = fullPlatinum();
  for (auto _ : state)
    benchmark::DoNotOptimize(ostrel::records::ribbonCandidates(save));
}
BENCHMARK(BM_RibbonWalkPlatinum)->Unit(benchmark::kMillisecond);

void BM_SaveReadingsPlatinum(benchmark::State& state)
{
  const quarn::Gen4Save& save = fullPlatinum();
  for (auto _ : state) {
    benchmark::DoNotOptimize(save.pokedexCaughtCount() + save.pokedexSeenCount() + save.badgeCount());
    benchmark::DoNotOptimize(save.file().hallOfFameEntries());
  }
}
BENCHMARK(BM_SaveReadingsPlatinum)->Unit(benchmark::kMillisecond);

void BM_RecordsRepaintPlatinum(benchmark::State& state)
{
  ostrel::bench::application();
  ostrel::records::Gen4RecordsView page(fullPlatinum(), quarn::GameVersion::platinum, nullptr);
  page.resize(1240, 780);
  (void)page.grab();
  for (auto _ : state)
    benchmark::DoNotOptimize(page.grab());
}
BENCHMARK(BM_RecordsRepaintPlatinum)->Unit(benchmark::kMillisecond);

} // namespace
