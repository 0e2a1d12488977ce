// The walkthrough tab on the generated game database's Emerald walkthrough, and on a full-size one of 40
// chapters of 15 steps, with a mid-game save: one search keystroke (the model's text changes, the view
// filters the spine, dims the scrubber, lists the results and repaints) and one arrow-key chapter change.
// Without the database the benchmarks are skipped. Then a step's detail, built afresh and shown in place.
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStringList>

#include "OstrelTolv/Services/WalkthroughModel.h"
#include "OstrelTolv/Walkthrough/WalkStepBlocks.h"
#include "OstrelTolv/Walkthrough/WalkthroughRootView.h"
#include "QuarnKit/Dozoduz/DozoduzSQLiteStore.h"
#include "QuarnKit/Gen3/GBASave.h"
#include "QuarnKit/Walkthrough/WalkthroughSQLiteStore.h"
#include "Support/BenchmarkApplication.h"
#include "Support/Gen3ImageBuilder.h"
#include "Support/TempDir.h"
#include "Support/TestGameDb.h"

namespace {

using namespace quarn;

// A full-size walkthrough: 40 chapters of 15 steps with titles and bodies to search, every fourth step
// signalled by a badge.
class FullSizeStore : public WalkthroughStore {
public:
  std::vector<WalkthroughChapter> chapters(GameVersion) const override
  {
    std::vector<WalkthroughChapter> list;
    for (std::int64_t c = 1; c <= 40; ++c)
      list.push_back({c, "c" + std::to_string(c), c,
                      "Route " + std::to_string(100 + c) + " and the town beyond",
                      c % 5 == 0 ? "gym" : "story"});
    return list;
  }
  std::vector<WalkthroughStep> steps(GameVersion, std::int64_t chapterID) const override
  {
    std::vector<WalkthroughStep> list;
    for (std::int64_t s = 0; s < 15; ++s) {
      WalkthroughStep step;
      step.id = chapterID * 100 + s;
      step.key = "step-" + std::to_string(step.id);
      step.ord = s;
      step.title = "Battle the rival near the gate " + std::to_string(step.id);
      step.body = "Heal first, then head north through the tall grass; the trainers here use Water types.";
      step.missable = s == 7;
      list.push_back(std::move(step));
    }
    return list;
  }
  std::vector<WalkthroughSignal> stepSignals(GameVersion, std::int64_t stepID) const override
  {
    if (stepID % 4 == 0)
      return {WalkthroughSignal::badge(1 + (stepID / 100) % 8)};
    return {};
  }
  std::vector<Requirement> requirements(GameVersion, std::int64_t) const override { return {}; }
  std::vector<WalkthroughReward> rewards(GameVersion, std::int64_t) const override { return {}; }
  std::optional<std::int64_t> mapLocation(GameVersion, std::int64_t, std::int64_t) const override
  {
    return std::nullopt;
  }
};

class DatabaseSources : public ostrel::WalkthroughSources {
public:
  DatabaseSources(const std::filesystem::path& database, const std::filesystem::path& folder)
      : walkthrough(database.string()), dozoduz(database.string()), progress(folder), notes(folder)
  {
    test::Gen3ImageBuilder builder(GameVariant::emerald);
    for (std::size_t flag : {0x867u, 0x868u, 0x869u})
      builder.flag(flag);
    save = GBASave(builder.build());
  }

  WalkthroughSQLiteStore walkthrough;
  FullSizeStore fullSize;
  bool useFullSize = false;
  DozoduzSQLiteStore dozoduz;
  WalkthroughProgressStore progress;
  WalkthroughNotesStore notes;
  ostrel::LoadedSave save;

  const ostrel::LoadedSave& loaded() const override { return save; }
  std::optional<QString> fileURL() const override { return QStringLiteral("/saves/emerald.sav"); }
  std::int64_t saveGeneration() const override { return 1; }
  GameVersion resolvedVersion() const override { return GameVersion::emerald; }
  std::optional<GameVersion> preferredGame() const override { return std::nullopt; }
  void noteOpened() override {}
  const WalkthroughStore* walkthroughStore() const override
  {
    return useFullSize ? static_cast<const WalkthroughStore*>(&fullSize) : &walkthrough;
  }
  WalkthroughProgressStore& progressStore() override { return progress; }
  WalkthroughNotesStore& notesStore() override { return notes; }
  const DozoduzStore* encyclopedia() const override { return &dozoduz; }
  std::optional<SaveState> saveState(GameVersion version, const SignalEvaluator::Candidates& c) override
  {
    return SaveState::from(std::get<GBASave>(save), version, dozoduz, c.storyVars, c.gameStats, c.trainers,
                           c.flags);
  }
};

struct Tab {
  test::TempDir folder;
  std::unique_ptr<DatabaseSources> sources;
  std::unique_ptr<ostrel::WalkthroughModel> model;
  std::unique_ptr<ostrel::WalkthroughRootView> view;
};

// The shown tab over the database; nothing (with the state skipped) without it.
std::unique_ptr<Tab> openTab(benchmark::State& state, bool fullSize)
{
  ostrel::bench::application();
  const auto path = test::findGeneratedGameData();
  if (!path) {
    state.SkipWithError(
        "gamedata.sqlite not found (set QUARNKIT_TEST_DATA_DIR or build the gamedata target)");
    return nullptr;
  }
  auto tab = std::make_unique<Tab>();
  try {
    tab->sources = std::make_unique<DatabaseSources>(*path, tab->folder.path());
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
    return nullptr;
  }
  tab->sources->useFullSize = fullSize;
  tab->model = std::make_unique<ostrel::WalkthroughModel>(*tab->sources);
  tab->model->refresh();
  if (!tab->model->spine() || tab->model->spine()->chapters.empty()) {
    state.SkipWithError("the database holds no Emerald walkthrough");
    return nullptr;
  }
  tab->view = std::make_unique<ostrel::WalkthroughRootView>(*tab->model, ostrel::WalkthroughViewHost{});
  tab->view->resize(1440, 900);
  tab->view->show();
  QApplication::processEvents();
  return tab;
}

void BM_WalkthroughSearchKeystroke(benchmark::State& state)
{
  auto tab = openTab(state, state.range(0) != 0);
  if (!tab)
    return;
  // A query typed letter by letter, then cleared.
  const QStringList keystrokes{
      QStringLiteral("r"),     QStringLiteral("ri"),     QStringLiteral("riv"),     QStringLiteral("riva"),
      QStringLiteral("rival"), QStringLiteral("rival "), QStringLiteral("rival b"), QString()};
  qsizetype next = 0;
  for (auto _ : state) {
    tab->model->setSearchText(keystrokes[next]);
    tab->view->repaint();
    next = (next + 1) % keystrokes.size();
  }
}
// Argument 0: the database's Emerald walkthrough; 1: the full-size one.
BENCHMARK(BM_WalkthroughSearchKeystroke)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_WalkthroughChapterArrow(benchmark::State& state)
{
  auto tab = openTab(state, state.range(0) != 0);
  if (!tab)
    return;
  int delta = 1;
  int steps = 0;
  for (auto _ : state) {
    tab->model->navigateChapter(delta);
    tab->model->refresh();
    tab->view->repaint();
    if (++steps % 6 == 0)
      delta = -delta;
  }
}
BENCHMARK(BM_WalkthroughChapterArrow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The detail of a gym step on a route with items, trainers and wild species.
ostrel::WalkthroughStepDetail gymStepDetail()
{
  ostrel::WalkthroughStepDetail detail;
  detail.step.id = 1;
  detail.step.locationID = 17;
  detail.step.routeLine = "Petalburg City → Route 104 → Rustboro City";
  detail.locationName = "Route 104";
  quarn::GymTeam team;
  team.leader = "Roxanne";
  team.members = {{74, 12, {}}, {74, 12, {}}, {299, 15, {}}};
  detail.battleTeams = {team};
  detail.partyLevels = {14, 11, 9};
  for (std::int64_t item = 1; item <= 10; ++item)
    detail.locatedItems.push_back({item, item % 3 == 0 ? "hidden" : "ball", 1, ""});
  for (std::int64_t id = 1; id <= 8; ++id) {
    quarn::TrainerInfo trainer;
    trainer.id = id;
    trainer.trainerClass = "Youngster";
    trainer.name = "Joey";
    trainer.members = {{263, 5, {}}, {265, 6, {}}};
    detail.routeTrainers.push_back(trainer);
  }
  detail.rewards = {{"badge", 1, ""}, {"tm", 39, ""}};
  detail.requirements = {{quarn::RequirementKind::badge, 1, std::nullopt, 0}};
  const char* methods[] = {"walk", "surf", "old_rod", "good_rod"};
  for (std::int64_t i = 0; i < 12; ++i) {
    quarn::LocationEncounterSpecies e;
    e.speciesKey = 261 + i;
    e.method = methods[i % 4];
    e.slotChance = 10 + i;
    e.levelMin = 4;
    e.levelMax = 8;
    detail.encounters.push_back(e);
  }
  return detail;
}

// Another gym step with fewer finds, trainers and species but a larger team, another route line and a
// requirement more, so rows are hidden and shown when the two alternate.
ostrel::WalkthroughStepDetail otherGymStepDetail()
{
  ostrel::WalkthroughStepDetail detail;
  detail.step.id = 2;
  detail.step.locationID = 23;
  detail.step.routeLine = "Dewford Town → Route 106 → Granite Cave → Dewford Gym";
  detail.locationName = "Route 106";
  quarn::GymTeam team;
  team.leader = "Brawly";
  team.members = {{66, 16, {}}, {296, 16, {}}, {307, 17, {}}, {296, 19, {}}};
  detail.battleTeams = {team};
  detail.partyLevels = {18, 15};
  for (std::int64_t item = 20; item <= 23; ++item)
    detail.locatedItems.push_back({item, "ball", 2, item == 21 ? "on the sand bar" : ""});
  for (std::int64_t id = 20; id <= 22; ++id) {
    quarn::TrainerInfo trainer;
    trainer.id = id;
    trainer.trainerClass = "Fisherman";
    trainer.name = "Ned";
    trainer.members = {{129, 10, {}}, {72, 12, {}}, {320, 14, {}}};
    detail.routeTrainers.push_back(trainer);
  }
  detail.rewards = {{"badge", 2, ""}, {"tm", 8, ""}, {"item", 13, ""}};
  detail.requirements = {{quarn::RequirementKind::badge, 1, std::nullopt, 0},
                         {quarn::RequirementKind::money, 3000, std::nullopt, 0}};
  const char* methods[] = {"walk", "surf"};
  for (std::int64_t i = 0; i < 5; ++i) {
    quarn::LocationEncounterSpecies e;
    e.speciesKey = 72 + i * 10;
    e.method = methods[i % 2];
    e.slotChance = 20 + i;
    e.levelMin = 10;
    e.levelMax = 15;
    detail.encounters.push_back(e);
  }
  return detail;
}

quarn::SaveState midGameState()
{
  quarn::SaveState save;
  save.version = quarn::GameVersion::emerald;
  save.supplied = quarn::SaveFacts::all();
  return save;
}

// The gym step's detail built and laid out afresh; the shared services are warm after the first pass.
void BM_WalkthroughStepDetailBuild(benchmark::State& state)
{
  ostrel::bench::application();
  const ostrel::WalkthroughStepDetail detail = gymStepDetail();
  const quarn::SaveState save = midGameState();
  for (auto _ : state) {
    ostrel::WalkStepDetailView view(detail, save, quarn::GameVersion::emerald);
    view.resize(1200, view.heightForWidth(1200) > 0 ? view.heightForWidth(1200) : 800);
    view.grab();
  }
}
BENCHMARK(BM_WalkthroughStepDetailBuild)->Unit(benchmark::kMillisecond);

// A selection: one view shows the two gym steps in turn, each laid out and drawn at 1200 wide.
void BM_WalkthroughStepDetailSelect(benchmark::State& state)
{
  ostrel::bench::application();
  const ostrel::WalkthroughStepDetail details[] = {gymStepDetail(), otherGymStepDetail()};
  const quarn::SaveState save = midGameState();
  ostrel::WalkStepDetailView view(details[1], save, quarn::GameVersion::emerald);
  std::size_t next = 0;
  for (auto _ : state) {
    view.setDetail(details[next], save, quarn::GameVersion::emerald);
    const int height = view.heightForWidth(1200);
    view.resize(1200, height > 0 ? height : 800);
    view.grab();
    next = 1 - next;
  }
}
BENCHMARK(BM_WalkthroughStepDetailSelect)->Unit(benchmark::kMillisecond);

} // namespace
