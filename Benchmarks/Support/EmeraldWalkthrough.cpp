#include "Support/EmeraldWalkthrough.h"

#include <exception>
#include <utility>
#include <variant>

#include <benchmark/benchmark.h>

#include "QuarnKit/Gen3/GBASave.h"
#include "Support/Gen3ImageBuilder.h"
#include "Support/GeneratedData.h"
#include "Support/TestGameDb.h"

namespace ostrel::bench {

std::vector<quarn::WalkthroughChapter> FullSizeWalkthrough::chapters(quarn::GameVersion) const
{
  std::vector<quarn::WalkthroughChapter> list;
  for (std::int64_t c = 1; c <= 40; ++c)
    list.push_back({c, "c" + std::to_string(c), c, chapterTitle(c), c % 5 == 0 ? "gym" : "story"});
  return list;
}

std::vector<quarn::WalkthroughStep> FullSizeWalkthrough::steps(quarn::GameVersion,
                                                               std::int64_t chapterID) const
{
  std::vector<quarn::WalkthroughStep> list;
  for (std::int64_t s = 0; s < 15; ++s) {
    quarn::WalkthroughStep step;
    step.id = chapterID * 100 + s;
    step.key = "step-" + std::to_string(step.id);
    step.ord = s;
    step.title = stepTitle(step.id);
    step.body = stepBody(step.id);
    step.missable = s == 7;
    list.push_back(std::move(step));
  }
  return list;
}

EmeraldWalkthroughSources::EmeraldWalkthroughSources(const std::filesystem::path& database,
                                                     const std::filesystem::path& folder,
                                                     std::initializer_list<std::size_t> flags)
    : walkthrough(database.string()), dozoduz(database.string()), progress(folder), notes(folder)
{
  quarn::test::Gen3ImageBuilder builder(quarn::GameVariant::emerald);
  for (std::size_t flag : flags)
    builder.flag(flag);
  save = quarn::GBASave(builder.build());
}

std::optional<QString> EmeraldWalkthroughSources::fileURL() const
{
  return QStringLiteral("/saves/emerald.sav");
}

const quarn::WalkthroughStore* EmeraldWalkthroughSources::walkthroughStore() const
{
  return replacement ? replacement.get() : static_cast<const quarn::WalkthroughStore*>(&walkthrough);
}

std::optional<quarn::SaveState>
EmeraldWalkthroughSources::saveState(quarn::GameVersion version, const quarn::SignalEvaluator::Candidates& c)
{
  return quarn::SaveState::from(std::get<quarn::GBASave>(save), version, dozoduz, c.storyVars, c.gameStats,
                                c.trainers, c.flags);
}

std::unique_ptr<EmeraldWalkthrough> openEmeraldWalkthrough(benchmark::State& state,
                                                           std::initializer_list<std::size_t> flags,
                                                           const WalkthroughReplacement& replacement,
                                                           const char* noWalkthrough)
{
  const auto path = quarn::test::findGeneratedGameData();
  if (!path) {
    state.SkipWithError(kMissingGameData);
    return nullptr;
  }
  auto opened = std::make_unique<EmeraldWalkthrough>();
  try {
    opened->sources = std::make_unique<EmeraldWalkthroughSources>(*path, opened->folder.path(), flags);
    if (replacement)
      opened->sources->replacement = replacement(opened->sources->dozoduz);
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
    return nullptr;
  }
  opened->model = std::make_unique<WalkthroughModel>(*opened->sources);
  opened->model->refresh();
  if (!opened->model->spine() || opened->model->spine()->chapters.empty()) {
    state.SkipWithError(noWalkthrough);
    return nullptr;
  }
  return opened;
}

} // namespace ostrel::bench
