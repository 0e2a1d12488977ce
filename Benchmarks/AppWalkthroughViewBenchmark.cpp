// The walkthrough tab on the generated game database's Emerald walkthrough, and on a full-size one of 40
// chapters of 15 steps, with a mid-game save: one search keystroke (the model's text changes, the view
// filters the spine, dims the scrubber, lists the results and repaints) and one arrow-key chapter change.
// Without the database the benchmarks are skipped. Then a step's detail, built afresh and shown in place.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStringList>

#include "OstrelTolv/Walkthrough/WalkStepBlocks.h"
#include "OstrelTolv/Walkthrough/WalkthroughRootView.h"
#include "Support/BenchmarkApplication.h"
#include "Support/EmeraldWalkthrough.h"

namespace {

using namespace quarn;

// A full-size walkthrough: 40 chapters of 15 steps with titles and bodies to search, every fourth step
// signalled by a badge.
class FullSizeStore : public ostrel::bench::FullSizeWalkthrough {
public:
  std::vector<WalkthroughSignal> stepSignals(GameVersion, std::int64_t stepID) const override
  {
    if (stepID % 4 == 0)
      return {WalkthroughSignal::badge(1 + (stepID / 100) % 8)};
    return {};
  }

private:
  std::string chapterTitle(std::int64_t chapterID) const override
  {
    return "Route " + std::to_string(100 + chapterID) + " and the town beyond";
  }
  std::string stepTitle(std::int64_t stepID) const override
  {
    return "Battle the rival near the gate " + std::to_string(stepID);
  }
  std::string stepBody(std::int64_t) const override
  {
    return "Heal first, then head north through the tall grass; the trainers here use Water types.";
  }
};

struct Tab {
  std::unique_ptr<ostrel::bench::EmeraldWalkthrough> walkthrough;
  ostrel::WalkthroughModel* model = nullptr;
  std::unique_ptr<ostrel::WalkthroughRootView> view;
};

// The shown tab over the database; nothing (with the state skipped) without it.
std::unique_ptr<Tab> openTab(benchmark::State& state, bool fullSize)
{
  ostrel::bench::application();
  ostrel::bench::WalkthroughReplacement replacement;
  if (fullSize)
    replacement = [](const DozoduzSQLiteStore&) { return std::make_unique<FullSizeStore>(); };
  auto tab = std::make_unique<Tab>();
  tab->walkthrough = ostrel::bench::openEmeraldWalkthrough(state, {0x867u, 0x868u, 0x869u}, replacement,
                                                           "the database holds no Emerald walkthrough");
  if (!tab->walkthrough)
    return nullptr;
  tab->model = tab->walkthrough->model.get();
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

// What sets a gym step's detail apart: the route's trainers share a class, name and party, its finds and wild
// species follow from their numbers.
struct GymStep {
  std::int64_t id;
  std::int64_t locationID;
  const char* routeLine;
  const char* locationName;
  const char* leader;
  std::vector<quarn::TeamMember> team;
  std::vector<std::int64_t> partyLevels;
  std::int64_t firstItem, lastItem;
  quarn::LocatedItemFind (*item)(std::int64_t itemID);
  std::int64_t firstTrainer, lastTrainer;
  const char* trainerClass;
  const char* trainerName;
  std::vector<quarn::TeamMember> trainerParty;
  std::vector<quarn::WalkthroughReward> rewards;
  std::vector<quarn::Requirement> requirements;
  std::vector<const char*> methods;
  std::int64_t encounters, firstSpecies, speciesStep, firstChance, levelMin, levelMax;
};

ostrel::WalkthroughStepDetail stepDetail(const GymStep& gym)
{
  ostrel::WalkthroughStepDetail detail;
  detail.step.id = gym.id;
  detail.step.locationID = gym.locationID;
  detail.step.routeLine = gym.routeLine;
  detail.locationName = gym.locationName;
  quarn::GymTeam team;
  team.leader = gym.leader;
  team.members = gym.team;
  detail.battleTeams = {team};
  detail.partyLevels = gym.partyLevels;
  for (std::int64_t item = gym.firstItem; item <= gym.lastItem; ++item)
    detail.locatedItems.push_back(gym.item(item));
  for (std::int64_t id = gym.firstTrainer; id <= gym.lastTrainer; ++id) {
    quarn::TrainerInfo trainer;
    trainer.id = id;
    trainer.trainerClass = gym.trainerClass;
    trainer.name = gym.trainerName;
    trainer.members = gym.trainerParty;
    detail.routeTrainers.push_back(trainer);
  }
  detail.rewards = gym.rewards;
  detail.requirements = gym.requirements;
  for (std::int64_t i = 0; i < gym.encounters; ++i) {
    quarn::LocationEncounterSpecies e;
    e.speciesKey = gym.firstSpecies + i * gym.speciesStep;
    e.method = gym.methods[static_cast<std::size_t>(i) % gym.methods.size()];
    e.slotChance = gym.firstChance + i;
    e.levelMin = gym.levelMin;
    e.levelMax = gym.levelMax;
    detail.encounters.push_back(e);
  }
  return detail;
}

// The detail of a gym step on a route with items, trainers and wild species.
ostrel::WalkthroughStepDetail gymStepDetail()
{
  return stepDetail({.id = 1,
                     .locationID = 17,
                     .routeLine = "Petalburg City → Route 104 → Rustboro City",
                     .locationName = "Route 104",
                     .leader = "Roxanne",
                     .team = {{74, 12, {}}, {74, 12, {}}, {299, 15, {}}},
                     .partyLevels = {14, 11, 9},
                     .firstItem = 1,
                     .lastItem = 10,
                     .item = [](std::int64_t item) -> quarn::LocatedItemFind {
                       return {item, item % 3 == 0 ? "hidden" : "ball", 1, ""};
                     },
                     .firstTrainer = 1,
                     .lastTrainer = 8,
                     .trainerClass = "Youngster",
                     .trainerName = "Joey",
                     .trainerParty = {{263, 5, {}}, {265, 6, {}}},
                     .rewards = {{"badge", 1, ""}, {"tm", 39, ""}},
                     .requirements = {{quarn::RequirementKind::badge, 1, std::nullopt, 0}},
                     .methods = {"walk", "surf", "old_rod", "good_rod"},
                     .encounters = 12,
                     .firstSpecies = 261,
                     .speciesStep = 1,
                     .firstChance = 10,
                     .levelMin = 4,
                     .levelMax = 8});
}

// Another gym step with fewer finds, trainers and species but a larger team, another route line and a
// requirement more, so rows are hidden and shown when the two alternate.
ostrel::WalkthroughStepDetail otherGymStepDetail()
{
  return stepDetail({.id = 2,
                     .locationID = 23,
                     .routeLine = "Dewford Town → Route 106 → Granite Cave → Dewford Gym",
                     .locationName = "Route 106",
                     .leader = "Brawly",
                     .team = {{66, 16, {}}, {296, 16, {}}, {307, 17, {}}, {296, 19, {}}},
                     .partyLevels = {18, 15},
                     .firstItem = 20,
                     .lastItem = 23,
                     .item = [](std::int64_t item) -> quarn::LocatedItemFind {
                       return {item, "ball", 2, item == 21 ? "on the sand bar" : ""};
                     },
                     .firstTrainer = 20,
                     .lastTrainer = 22,
                     .trainerClass = "Fisherman",
                     .trainerName = "Ned",
                     .trainerParty = {{129, 10, {}}, {72, 12, {}}, {320, 14, {}}},
                     .rewards = {{"badge", 2, ""}, {"tm", 8, ""}, {"item", 13, ""}},
                     .requirements = {{quarn::RequirementKind::badge, 1, std::nullopt, 0},
                                      {quarn::RequirementKind::money, 3000, std::nullopt, 0}},
                     .methods = {"walk", "surf"},
                     .encounters = 5,
                     .firstSpecies = 72,
                     .speciesStep = 10,
                     .firstChance = 20,
                     .levelMin = 10,
                     .levelMax = 15});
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
