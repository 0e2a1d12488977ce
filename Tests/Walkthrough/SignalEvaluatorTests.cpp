#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "QuarnKit/Gen1/Gen1Save.h"
#include "QuarnKit/Gen2/Gen2Save.h"
#include "QuarnKit/Gen3/GBASave.h"
#include "QuarnKit/Gen4/Gen4Save.h"
#include "QuarnKit/Gen5/Gen5Save.h"
#include "QuarnKit/Walkthrough/SignalEvaluator.h"
#include "Support/FakeDozoduzStore.h"
#include "Support/Gen1ImageBuilder.h"
#include "Support/Gen2ImageBuilder.h"
#include "Support/Gen3ImageBuilder.h"
#include "Support/Gen4ImageBuilder.h"
#include "Support/Gen5ImageBuilder.h"

namespace quarn {
namespace {

using Signal = WalkthroughSignal;
using test::FakeDozoduzStore;

// A Generation III state that read flags 7 (set) and 8 (clear), variable 5 = 0 and statistic 10 = 2.
SaveState gen3State()
{
  SaveState s;
  s.version = GameVersion::emerald;
  s.badges = 0b101;
  s.nationalDexUnlocked = true;
  s.caughtSpecies = {1, 4, 25};
  s.keyItems = {259};
  s.bagItems = {13, 259};
  s.storyFlags = {7};
  s.knownStoryFlags = {7, 8};
  s.storyVars = {{5, 0}};
  s.gameStats = {{10, 2}};
  s.defeatedTrainers = {265};
  s.postgameComplete = true;
  s.money = 3000;
  return s;
}

// The same facts as a Generation I or II save gives them: no bag, flags, variables, statistics or trainers.
SaveState cartridgeState()
{
  SaveState s = gen3State();
  s.supplied = {SaveFact::badges, SaveFact::nationalDex, SaveFact::pokedex, SaveFact::money};
  return s;
}

TEST(SignalEvaluator, JudgesEachSignalAgainstSuppliedFacts)
{
  constexpr StepStatus met = StepStatus::met, unmet = StepStatus::unmet, unknown = StepStatus::unknown;
  struct Case {
    Signal signal;
    StepStatus withFact;
    StepStatus withoutFact; // a cartridge-basics state
  };
  const std::vector<Case> cases = {
      {Signal::badge(1), met, met},
      {Signal::badge(2), unmet, unmet},
      {Signal::badge(0), unmet, unmet},
      {Signal::badge(17), unmet, unmet},
      {Signal::storyFlag(7), met, unknown},
      {Signal::eventFlag(8), unmet, unknown},
      {Signal::storyFlag(9), unknown, unknown},
      {Signal::trainerFlag(265), met, unknown},
      {Signal::trainerFlag(1), unmet, unknown},
      {Signal::storyVar(5, 0), met, unknown},
      {Signal::storyVar(5, 1), unmet, unknown},
      {Signal::storyVar(6, 0), unknown, unknown},
      {Signal::gameStat(10, 2), met, unknown},
      {Signal::gameStat(10, 3), unmet, unknown},
      {Signal::gameStat(11, 0), unknown, unknown},
      {Signal::keyItem(259), met, unknown},
      {Signal::keyItem(13), unmet, unknown},
      {Signal::bagItem(13), met, unknown},
      {Signal::speciesCaught(25), met, met},
      {Signal::speciesCaught(26), unmet, unmet},
      {Signal::dexCaughtAtLeast(3), met, met},
      {Signal::dexCaughtAtLeast(4), unmet, unmet},
      {Signal::moneyAtLeast(3000), met, met},
      {Signal::moneyAtLeast(3001), unmet, unmet},
      {Signal::hallOfFame(), met, unknown},
      {Signal::nationalDex(), met, met},
  };
  const SignalEvaluator full(gen3State());
  const SignalEvaluator cartridge(cartridgeState());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(databaseKind(c.signal.kind)) + " " + std::to_string(c.signal.value));
    EXPECT_EQ(full.status(c.signal), c.withFact);
    EXPECT_EQ(cartridge.status(c.signal), c.withoutFact);
  }
  // An empty variable map leaves every variable unknown.
  SaveState noVars = gen3State();
  noVars.storyVars.clear();
  EXPECT_EQ(SignalEvaluator(noVars).status(Signal::storyVar(5, 0)), unknown);
}

TEST(SignalEvaluator, AutoStatusStopsAtTheFirstUnknown)
{
  const SignalEvaluator e(gen3State());
  const Signal met = Signal::badge(1), unmet = Signal::badge(2), unknown = Signal::storyFlag(9);
  EXPECT_EQ(e.autoStatus({}), std::nullopt);
  EXPECT_EQ(e.autoStatus({met, met}), StepStatus::met);
  EXPECT_EQ(e.autoStatus({met, unmet}), StepStatus::unmet);
  EXPECT_EQ(e.autoStatus({unmet, unknown}), StepStatus::unknown);
  EXPECT_EQ(e.autoStatus({unknown, unmet}), StepStatus::unknown);
}

TEST(SignalEvaluator, CandidatesAreDistinctInFirstSeenOrder)
{
  const auto c = SignalEvaluator::candidates(
      {Signal::storyFlag(7), Signal::eventFlag(3), Signal::storyFlag(7), Signal::gameStat(10, 1),
       Signal::gameStat(10, 5), Signal::trainerFlag(2), Signal::storyVar(9, 0), Signal::badge(1)});
  EXPECT_EQ(c.flags, (std::vector<std::int64_t>{7, 3}));
  EXPECT_EQ(c.storyVars, (std::vector<std::int64_t>{9}));
  EXPECT_EQ(c.gameStats, (std::vector<std::int64_t>{10}));
  EXPECT_EQ(c.trainers, (std::vector<std::int64_t>{2}));
  EXPECT_EQ(std::hash<SignalEvaluator::Candidates>{}(c), std::hash<SignalEvaluator::Candidates>{}(c));
}

// The content lint's table of which signal kinds each generation may use.
std::map<std::string, std::vector<int>> signalKindsTable()
{
  const auto file =
      std::filesystem::path(QUARN_SOURCE_DIR) / "Tools" / "gamedata" / "walkthrough" / "signal-kinds.csv";
  std::ifstream in(file);
  EXPECT_TRUE(in.good()) << file;
  std::map<std::string, std::vector<int>> table;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line.front() == '#' || line.rfind("kind,", 0) == 0)
      continue;
    const auto comma = line.find(',');
    std::istringstream gens(line.substr(comma + 1));
    int g = 0;
    auto& list = table[line.substr(0, comma)];
    while (gens >> g)
      list.push_back(g);
  }
  return table;
}

// Every kind the lint allows a generation is judged from facts that generation's save states supply, so
// shipped signals never come out unknown for want of a fact.
TEST(SignalEvaluator, LintTableMatchesWhatEachGenerationSupplies)
{
  FakeDozoduzStore store;
  const std::map<int, SaveState> states = {
      {1, SaveState::from(Gen1Save(test::Gen1ImageBuilder().build()), GameVersion::red, nullptr)},
      {2, SaveState::from(Gen2Save(test::Gen2ImageBuilder(Gen2SaveFile::Family::goldSilver).build()),
                          GameVersion::gold)},
      {3, SaveState::from(GBASave(test::Gen3ImageBuilder(GameVariant::emerald).build()), GameVersion::emerald,
                          store, {}, {}, {}, {})},
      {4, SaveState::from(Gen4Save(test::Gen4ImageBuilder(Gen4SaveFile::Layout::platinum).build()),
                          GameVersion::platinum)},
      {5, SaveState::from(Gen5Save(test::Gen5ImageBuilder(Gen5SaveFile::Layout::blackWhite).build()),
                          GameVersion::black)},
  };
  const auto table = signalKindsTable();
  ASSERT_EQ(table.size(), 13u);
  for (const auto& [kind, generations] : table) {
    SCOPED_TRACE(kind);
    const auto parsed = Signal::fromRow(kind, 1, 0);
    ASSERT_TRUE(parsed.has_value());
    if (parsed->kind == Signal::Kind::moneyAtLeast) {
      EXPECT_TRUE(generations.empty()) << "money signals are never shipped";
    }
    for (const int g : generations) {
      SaveState state = states.at(g);
      // With every value read, nothing the generation supplies is unknown.
      state.knownStoryFlags.insert(1);
      state.storyVars[1] = 0;
      state.gameStats[1] = 0;
      EXPECT_NE(SignalEvaluator(state).status(*parsed), StepStatus::unknown) << "Generation " << g;
    }
  }
}

} // namespace
} // namespace quarn
