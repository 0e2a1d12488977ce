#include <set>
#include <string>

#include <gtest/gtest.h>

#include "QuarnKit/Progress/RequirementEvaluator.h"

using namespace quarn;

namespace {

using K = RequirementKind;
using S = StepStatus;

// A Generation III state holding a little of everything.
SaveState gen3State()
{
  SaveState s;
  s.version = GameVersion::emerald;
  s.badges = 0b1000'0101; // badges 1, 3, 8
  s.badgeCount = 3;
  s.nationalDexUnlocked = false;
  s.ownedSpecies = {252};
  s.ownedCounts = {{252, 1}};
  s.hms = {3};
  s.keyItems = {259};
  s.bagItems = {13, 259, 341};
  s.storyFlags = {0x864};
  s.knownStoryFlags = {0x864, 0x2BC};
  s.postgameComplete = false;
  s.money = 3000;
  s.starterChoice = 1;
  s.supplied = SaveFacts::all();
  return s;
}

// A state as the Generation I, II and V builders leave it: badges, Pokédex, owned species and money only.
SaveState cartridgeState(GameVersion version, std::int64_t badges)
{
  SaveState s;
  s.version = version;
  s.badges = badges;
  s.nationalDexUnlocked = true;
  s.ownedSpecies = {25};
  s.ownedCounts = {{25, 1}};
  s.money = 500;
  s.supplied = {SaveFact::badges, SaveFact::nationalDex, SaveFact::pokedex, SaveFact::money};
  return s;
}

// Generation IV: bag and postgame supplied, no story flags or starter.
SaveState gen4State()
{
  SaveState s;
  s.version = GameVersion::heartGold;
  s.badges = 0x8001; // Zephyr and Earth badges
  s.nationalDexUnlocked = true;
  s.ownedSpecies = {155};
  s.ownedCounts = {{155, 1}};
  s.hms = {1};
  s.keyItems = {450};
  s.bagItems = {450, 420};
  s.postgameComplete = true;
  s.money = 10;
  s.supplied = {SaveFact::badges, SaveFact::nationalDex, SaveFact::pokedex, SaveFact::ownedSpecies,
                SaveFact::bag,    SaveFact::postgame,    SaveFact::money};
  return s;
}

struct Case {
  std::string name;
  SaveState state;
  RequirementKind kind;
  std::int64_t param;
  StepStatus expected;
};

} // namespace

TEST(RequirementEvaluator, EveryKindAgainstSuppliedAndUnsuppliedFacts)
{
  const SaveState g3 = gen3State();
  const SaveState g4 = gen4State();
  const SaveState red = cartridgeState(GameVersion::red, 0xFF);
  const SaveState crystal = cartridgeState(GameVersion::crystal, 0xFFFF);
  const SaveState white = cartridgeState(GameVersion::white, 0x80);
  SaveState noStarter = g3;
  noStarter.starterChoice.reset();
  SaveState locked = red;
  locked.nationalDexUnlocked = false;
  SaveState gen3Starter0 = g3;
  gen3Starter0.starterChoice = 0;
  SaveState gen3Starter2 = g3;
  gen3Starter2.starterChoice = 2;
  // A regional Pokédex of three, the first two caught.
  SaveState regional = g3;
  regional.regionalDex = {252, 255, 258};
  regional.caughtSpecies = {252, 255};
  // A HeartGold Safari Zone laid out as one of the games' starting sets: Plains, Swamp, Meadow, Wetland,
  // Peak, Forest.
  SaveState safari = g4;
  safari.safariLayout = std::vector<std::int64_t>{0, 7, 1, 5, 3, 6};

  const Case cases[] = {
      // badge: 1–8, or 1–16 where the save carries two regions' badges
      {"badge held", g3, K::badge, 1, S::met},
      {"badge 8 with 0x80", white, K::badge, 8, S::met},
      {"badge not held", g3, K::badge, 2, S::unmet},
      {"badge 0", crystal, K::badge, 0, S::unmet},
      {"badge 9 in an 8-badge game", red, K::badge, 9, S::unmet},
      {"badge 9 Kanto in Crystal", crystal, K::badge, 9, S::met},
      {"badge 16 Kanto in Crystal", crystal, K::badge, 16, S::met},
      {"badge 17 in Crystal", crystal, K::badge, 17, S::unmet},
      {"Kanto badge 16 in HeartGold", g4, K::badge, 16, S::met},
      {"Kanto badge 10 not held in HeartGold", g4, K::badge, 10, S::unmet},
      {"badge negative", g3, K::badge, -1, S::unmet},
      // bag: supplied by III and IV only
      {"hm held", g3, K::hm, 3, S::met},
      {"hm not held", g3, K::hm, 4, S::unmet},
      {"hm Gen IV", g4, K::hm, 1, S::met},
      {"hm Gen I", red, K::hm, 1, S::unknown},
      {"hm Gen II", crystal, K::hm, 1, S::unknown},
      {"hm Gen V", white, K::hm, 1, S::unknown},
      {"key item held", g3, K::keyItem, 259, S::met},
      {"key item not held", g4, K::keyItem, 451, S::unmet},
      {"key item Gen V", white, K::keyItem, 259, S::unknown},
      {"item held", g3, K::item, 341, S::met},
      {"item not held", g3, K::item, 1, S::unmet},
      {"item Gen I", red, K::item, 13, S::unknown},
      {"item Gen V", white, K::item, 13, S::unknown},
      // story flags: only those the state knows can be unmet
      {"story flag set", g3, K::storyFlag, 0x864, S::met},
      {"story flag known clear", g3, K::storyFlag, 0x2BC, S::unmet},
      {"story flag unknown", g3, K::storyFlag, 0x100, S::unknown},
      {"story flag Gen II", crystal, K::storyFlag, 0x864, S::unknown},
      {"story flag Gen IV", g4, K::storyFlag, 0x864, S::unknown},
      // a flag still clear: the reverse of a known flag, unknown where the state cannot speak for it
      {"story flag unset but set", g3, K::storyFlagUnset, 0x864, S::unmet},
      {"story flag unset and known clear", g3, K::storyFlagUnset, 0x2BC, S::met},
      {"story flag unset unknown", g3, K::storyFlagUnset, 0x100, S::unknown},
      {"story flag unset Gen II", crystal, K::storyFlagUnset, 0x864, S::unknown},
      // national Pokédex
      {"national dex locked", g3, K::nationalDex, 0, S::unmet},
      {"national dex Gen I", red, K::nationalDex, 0, S::met},
      {"national dex Gen II", crystal, K::nationalDex, 0, S::met},
      {"national dex locked flag on Gen I", locked, K::nationalDex, 0, S::unmet},
      // regional Pokédex: its first p species caught; more than the state holds cannot be told
      {"regional dex first two caught", regional, K::regionalDex, 2, S::met},
      {"regional dex third not caught", regional, K::regionalDex, 3, S::unmet},
      {"regional dex longer than the state's", regional, K::regionalDex, 4, S::unknown},
      {"regional dex without a store", g4, K::regionalDex, 1, S::unknown},
      // Safari Zone area: in the save's layout; a save that cannot tell its layout cannot tell
      {"safari area in the layout", safari, K::safariArea, 3, S::met},
      {"safari area not in the layout", safari, K::safariArea, 11, S::unmet},
      {"safari area without a layout", g4, K::safariArea, 0, S::unknown},
      // advice only
      {"time", g3, K::time, 0, S::descriptive},
      {"rod", red, K::rod, 2, S::descriptive},
      {"bike", g4, K::bike, 0, S::descriptive},
      {"contest stat", g3, K::contestStat, 1, S::descriptive},
      {"pid branch", white, K::pidBranch, 0, S::descriptive},
      // fixed verdicts
      {"trade", g3, K::trade, 0, S::unmet},
      {"trade Gen I", red, K::trade, 0, S::unmet},
      {"event", g3, K::event, 0, S::unknown},
      {"version exclusive", g4, K::versionExclusive, 0, S::unknown},
      {"friendship", red, K::friendship, 0, S::met},
      {"level", white, K::level, 100, S::met},
      // species to hand over: owned species prove it; their absence only where ownership is vouched for
      {"give species owned", g3, K::giveSpecies, 252, S::met},
      {"give species not owned", g3, K::giveSpecies, 25, S::unmet},
      {"give species Gen IV not owned", g4, K::giveSpecies, 25, S::unmet},
      {"give species Gen I owned", red, K::giveSpecies, 25, S::met},
      {"give species Gen I not owned", red, K::giveSpecies, 1, S::unknown},
      {"give species Gen II not owned", crystal, K::giveSpecies, 1, S::unknown},
      {"give species Gen V not owned", white, K::giveSpecies, 1, S::unknown},
      // postgame: recorded by III and IV only
      {"postgame not cleared", g3, K::postgame, 0, S::unmet},
      {"postgame cleared Gen IV", g4, K::postgame, 0, S::met},
      {"postgame Gen I", red, K::postgame, 0, S::unknown},
      {"postgame Gen II", crystal, K::postgame, 0, S::unknown},
      {"postgame Gen V", white, K::postgame, 0, S::unknown},
      // starter
      {"starter matches", g3, K::starterChoice, 1, S::met},
      {"starter 0 vs 1", gen3Starter0, K::starterChoice, 1, S::unmet},
      {"starter 2 vs 1", gen3Starter2, K::starterChoice, 1, S::unmet},
      {"starter absent", noStarter, K::starterChoice, 1, S::unknown},
      {"starter Gen IV", g4, K::starterChoice, 0, S::unknown},
      // money
      {"money equal", g3, K::money, 3000, S::met},
      {"money one more", g3, K::money, 3001, S::unmet},
      {"money Gen I", red, K::money, 500, S::met},
      {"money Gen V short", white, K::money, 501, S::unmet},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RequirementEvaluator evaluator(c.state);
    EXPECT_EQ(evaluator.status(Requirement{c.kind, c.param, std::nullopt, 0}), c.expected);
    // The second parameter and the alternative group never change the verdict.
    EXPECT_EQ(evaluator.status(Requirement{c.kind, c.param, 7, 3}), c.expected);
  }

  // Every kind is covered.
  std::set<RequirementKind> covered;
  for (const Case& c : cases)
    covered.insert(c.kind);
  EXPECT_EQ(covered.size(), allRequirementKinds.size());
}

TEST(RequirementEvaluator, UnsuppliedFactsAreUnknownNeverUnmet)
{
  // The same empty facts judge unmet where the state vouches for them and unknown where it cannot.
  SaveState vouched;
  vouched.supplied = SaveFacts::all();
  SaveState silent = vouched;
  silent.supplied = {};
  for (RequirementKind kind :
       {K::badge, K::hm, K::keyItem, K::item, K::nationalDex, K::giveSpecies, K::postgame, K::money}) {
    SCOPED_TRACE(std::string(rawValue(kind)));
    const Requirement requirement{kind, 1, std::nullopt, 0};
    EXPECT_EQ(RequirementEvaluator(vouched).status(requirement), S::unmet);
    EXPECT_EQ(RequirementEvaluator(silent).status(requirement), S::unknown);
  }
  EXPECT_EQ(RequirementEvaluator(silent).status({K::storyFlag, 1, std::nullopt, 0}), S::unknown);
  EXPECT_EQ(RequirementEvaluator(silent).status({K::starterChoice, 1, std::nullopt, 0}), S::unknown);
  // A default-built state vouches for every fact, as the record's plain reading has it.
  EXPECT_EQ(SaveState{}.supplied, SaveFacts::all());
}
