/*
 * Checks the plans AcquisitionPlanner builds for getting a species: the paths, their steps, each
 * step's status, the unmet and unknown counts, and the ranking of paths. A test first fills the
 * fixture's store with rows, requirements, encounters and places, then asks for a plan with or
 * without a save and compares the result. The planner reads the store when the plan is made, so a
 * test may change a list and plan again to see the effect. Requirement lists are keyed by row id,
 * which is also the id of the resulting path, and this ties the setup to the expectations.
 */
#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engines/PlannerTestSupport.h"
#include "QuarnKit/Engines/AcquisitionPlanner.h"

using namespace quarn;
using namespace quarn::test::planner;

namespace {

using K = RequirementKind;
using S = StepStatus;
using M = AcquisitionMethod;

// The aliases below give the suites separate names in the test output while sharing this one
// fixture. GoogleTest builds a new fixture object for each test, so rows and call counters set in
// one test do not reach the next.
class AcquisitionPlannerTest : public ::testing::Test {
protected:
  // Must stay declared before the planner: members are initialised in declaration order, and the
  // planner is constructed from this fixture's store.
  PlannerStore fixture;
  AcquisitionPlanner planner{fixture.store};
  const std::optional<SaveState> noSave;
  // The expectations below depend on what this save contains: species 16 is seen but 25 is not,
  // 129 is owned but 1 and 4 are not, and badges 1 and 3 are held without badge 2. A badge number
  // therefore names one badge and is not a count: badge 3 can be met while badge 2 is unmet.
  const std::optional<SaveState> save = emeraldState();

  // Fixes the version to kVersion and defaults the form to "base". Tests that need another
  // version, such as the breeding ones, call the planner directly.
  AcquisitionPlan plan(std::int64_t speciesKey, const std::optional<SaveState>& state,
                       std::string form = "base") const
  {
    return planner.plan(kVersion, speciesKey, form, state);
  }

  // Keeps the order of the paths, so comparing the result with a list of ids checks the ranking as
  // well as which paths exist.
  static std::vector<std::int64_t> ids(const AcquisitionPlan& p)
  {
    std::vector<std::int64_t> result;
    for (const auto& path : p.paths)
      result.push_back(path.id);
    return result;
  }
};

using AcquisitionPlannerWild = AcquisitionPlannerTest;
using AcquisitionPlannerOneStep = AcquisitionPlannerTest;
using AcquisitionPlannerEvolution = AcquisitionPlannerTest;
using AcquisitionPlannerRanking = AcquisitionPlannerTest;

TEST_F(AcquisitionPlannerTest, NoRowsGiveNoPathsAndSaveEditFollowsTheSave)
{
  // The second member of the plan tells whether save editing is offered. It depends on a save
  // being given, even when the species has no rows and thus no paths.
  EXPECT_EQ(plan(25, noSave), (AcquisitionPlan{{}, false}));
  EXPECT_EQ(plan(25, save), (AcquisitionPlan{{}, true}));
}

TEST_F(AcquisitionPlannerWild, WithoutSaveOnlyTheCatchStep)
{
  fixture.rows(16, {row(3, M::wild)});
  // Two slots at one location become one step whose range runs from the lowest minimum to the
  // highest maximum: 2 to 4 and 3 to 5 give "Lv 2–5".
  fixture.encounters(16, {slot(101, 2, 4), slot(101, 3, 5)});
  fixture.place(101, "Route 101", {req(K::badge, 2)});
  const auto result = plan(16, noSave);
  ASSERT_EQ(result.paths.size(), 1u);
  const AcquisitionPath& path = result.paths[0];
  EXPECT_EQ(path.id, 3);
  EXPECT_EQ(path.method, M::wild);
  EXPECT_EQ(path.summary, "Wild");
  ASSERT_EQ(path.steps.size(), 1u);
  // The badge comes from the place, not from the wild row, and becomes the requirement of the
  // catch step. With no save to check it against, the step is unknown and adds one to
  // unknownCount.
  EXPECT_EQ(path.steps[0], (AcquisitionStep{0, "Catch a Pidgey in Route 101", "Lv 2\u20135", req(K::badge, 2),
                                            S::unknown, StepIcon::location}));
  EXPECT_EQ(path.unknownCount, 1);
  EXPECT_EQ(path.unmetCount, 0);
}

TEST_F(AcquisitionPlannerWild, WithSaveTheSeenStepComesFirst)
{
  fixture.rows(16, {row(3, M::wild)});
  fixture.rows(25, {row(4, M::wild)});
  // Minimum and maximum are equal here, which gives "Around Lv 2" in place of a range.
  fixture.encounters(16, {slot(101, 2, 2)});
  fixture.encounters(25, {slot(102, 3, 5)});
  fixture.place(101, "Route 101");
  fixture.place(102, "Viridian Forest", {req(K::badge, 2)});

  const auto seen = plan(16, save).paths.at(0);
  ASSERT_EQ(seen.steps.size(), 2u);
  EXPECT_EQ(seen.steps[0], (AcquisitionStep{0, "Encountered in the wild", "Already registered as seen.",
                                            std::nullopt, S::met, StepIcon::seen}));
  EXPECT_EQ(seen.steps[1], (AcquisitionStep{1, "Catch a Pidgey in Route 101", "Around Lv 2", std::nullopt,
                                            S::met, StepIcon::location}));
  EXPECT_EQ(seen.unmetCount + seen.unknownCount, 0);

  // Both counts come from separate steps of one path: the missing sighting gives one unknown, and
  // badge 2, which the save lacks, gives one unmet.
  const auto unseen = plan(25, save).paths.at(0);
  ASSERT_EQ(unseen.steps.size(), 2u);
  EXPECT_EQ(unseen.steps[0].detail, "Not yet seen in this save.");
  EXPECT_EQ(unseen.steps[0].status, S::unknown); // not unmet: the save only lacks a sighting
  EXPECT_EQ(unseen.steps[1].title, "Catch a Pikachu in Viridian Forest");
  EXPECT_EQ(unseen.steps[1].status, S::unmet);
  EXPECT_EQ(unseen.steps[1].requirement, req(K::badge, 2));
  EXPECT_EQ(unseen.unmetCount, 1);
  EXPECT_EQ(unseen.unknownCount, 1);
}

// Without encounters there is no place to name or to judge, so the catch step stays unknown even
// with a save. Species 99 has no entry in the store, and its number stands in for the name.
TEST_F(AcquisitionPlannerWild, NoEncountersNameTheWild)
{
  fixture.rows(99, {row(8, M::wild)});
  for (const auto& state : {noSave, save}) {
    const auto path = plan(99, state).paths.at(0);
    // The last step is taken because a save puts the seen step in front of the catch step, while
    // without a save the catch step is the first and last one.
    const AcquisitionStep& catchStep = path.steps.back();
    EXPECT_EQ(catchStep.title, "Catch a #99 in the wild");
    EXPECT_EQ(catchStep.detail, "");
    EXPECT_EQ(catchStep.requirement, std::nullopt);
    EXPECT_EQ(catchStep.status, S::unknown);
  }
}

TEST_F(AcquisitionPlannerWild, TwoWildRowsGiveTwoPathsLowerIDFirst)
{
  // The rows are stored with the higher id first, so the expected order 2, 9 can come only from
  // the planner's sorting and not from the order of insertion.
  fixture.rows(16, {row(9, M::wild), row(2, M::wild)});
  fixture.encounters(16, {slot(101, 2, 2)});
  fixture.place(101, "Route 101");
  const auto result = plan(16, save);
  EXPECT_EQ(ids(result), (std::vector<std::int64_t>{2, 9}));
  // A wild path takes its content from the species' encounters, so two wild rows differ in nothing
  // but their id. Setting the copy's id to 2 lets one comparison cover all the other members.
  AcquisitionPath other = result.paths[1];
  other.id = 2;
  EXPECT_EQ(other, result.paths[0]);
}

// Covers the methods that give one plain step when a row has no note, requirement or source place.
// Wild and evolution are left out because they build their steps differently and have tests of
// their own.
TEST_F(AcquisitionPlannerOneStep, DefaultTitlesIconsAndSummaries)
{
  struct Case {
    M method;
    const char* title;
    StepIcon icon;
    const char* summary;
  };
  const std::vector<Case> cases = {
      {M::staticEncounter, "Find Pikachu (fixed encounter)", StepIcon::location, "Static encounter"},
      {M::gift, "Receive Pikachu as a gift", StepIcon::gift, "Gift"},
      {M::purchase, "Purchase Pikachu", StepIcon::item, "Purchase"},
      {M::tradeNPC, "In-game trade for Pikachu", StepIcon::trade, "In-game trade"},
      {M::tradeCrossVersion, "Trade Pikachu from another game", StepIcon::trade, "Trade (other version)"},
      {M::roaming, "Track down the roaming Pikachu", StepIcon::roam, "Roaming"},
      {M::breed, "Breed for Pikachu", StepIcon::breed, "Breed"},
      {M::event, "Obtain Pikachu via an event", StepIcon::event, "Event"},
  };
  for (const auto& c : cases) {
    // Setting the rows again replaces the earlier list, so at(0) in each round is the path of the
    // current method. With appended rows the ranking would decide which path came first.
    fixture.rows(25, {row(40, c.method)});
    const auto path = plan(25, noSave).paths.at(0);
    ASSERT_EQ(path.steps.size(), 1u);
    EXPECT_EQ(path.method, c.method);
    EXPECT_EQ(path.summary, c.summary);
    EXPECT_EQ(path.steps[0], (AcquisitionStep{0, c.title, "", std::nullopt, S::descriptive, c.icon}))
        << c.title;
    // No requirement: descriptive without a save, met with one; breeding also needs a parent in the save.
    EXPECT_EQ(plan(25, save).paths.at(0).steps[0].status, c.method == M::breed ? S::unmet : S::met)
        << c.title;
  }
}

// Breeding is met only while the save holds a pair the Day Care would breed whose Egg is the species, and,
// for an incense baby, the incense. Species: 183 Marill and 184 Azumarill (Water 1, Fairy), 298 Azurill
// (Undiscovered), 132 Ditto, 440 Happiny (Undiscovered) and 113 Chansey (Fairy) in Platinum, 18 Pidgeot
// (Flying).
class AcquisitionPlannerBreeding : public AcquisitionPlannerTest {
protected:
  AcquisitionPlannerBreeding()
  {
    const auto add = [this](GameVersion version, std::int64_t key, std::string name,
                            std::vector<std::int64_t> groups) {
      DozoduzEntry entry;
      entry.version = version;
      entry.speciesKey = key;
      entry.name = std::move(name);
      entry.eggGroups = std::move(groups);
      fixture.store->addEntry(entry);
    };
    // Both versions get the Azurill and Pidgey lines, so a case can change the version without
    // changing the setup. Happiny and Chansey are added to Platinum alone, where their case runs.
    // Species 17 and 242 appear in a line without an entry, as no case owns them or plans for
    // them.
    for (const GameVersion version : {kVersion, GameVersion::platinum}) {
      add(version, 183, "Marill", {2, 6});
      add(version, 184, "Azumarill", {2, 6});
      add(version, 298, "Azurill", {15});
      add(version, 132, "Ditto", {13});
      add(version, 18, "Pidgeot", {4});
      add(version, 16, "Pidgey", {4});
      line(version, {298, 183, 184});
      line(version, {16, 17, 18});
    }
    add(GameVersion::platinum, 440, "Happiny", {15});
    add(GameVersion::platinum, 113, "Chansey", {6});
    line(GameVersion::platinum, {440, 113, 242});
  }

  // Stores the whole line under the key of each member, so a lookup from the baby or from any of
  // its later stages finds the same relatives. The first key is the earliest stage, as in 298,
  // 183, 184.
  void line(GameVersion version, const std::vector<std::int64_t>& keys)
  {
    EvolutionLine evolutionLine;
    for (const std::int64_t key : keys) {
      EvolutionNode node;
      node.speciesKey = key;
      evolutionLine.nodes.push_back(node);
    }
    for (const std::int64_t key : keys)
      fixture.store->evolutionLines[{version, key, "base"}] = evolutionLine;
  }
};

// Each case isolates one reason for a breeding status: no relative, no valid pair, no incense, or
// a fact the save cannot tell. A definite lack gives unmet with a text saying what is needed,
// while missing knowledge gives unknown.
TEST_F(AcquisitionPlannerBreeding, NeedsAPairTheDayCareBreedsAndTheIncense)
{
  // Item numbers depend on the generation: Sea Incense is 220 for kVersion and 254 in Generation
  // IV. A Marill holding item 254 in a kVersion save therefore does not count as holding the
  // incense.
  constexpr std::int64_t seaIncense = 220, gen4SeaIncense = 254, luckIncense = 319;
  // Item 0 means that nothing is held, so a parent built without a second argument brings no
  // incense to the pair.
  const auto male = [](std::int64_t key, std::int64_t item = 0) { return OwnedPokemon{key, Gender::male, item}; };
  const auto female = [](std::int64_t key, std::int64_t item = 0) {
    return OwnedPokemon{key, Gender::female, item};
  };
  const OwnedPokemon ditto{132, Gender::genderless, 0};
  const std::string noPair = "No pair the Day Care would breed for Azurill: a female of its line with a male "
                             "sharing an Egg group, or a Pok\u00e9mon of its line with a Ditto.";
  const std::string noIncense = "A parent must hold a Sea Incense, or the Egg is a Marill. This save has none.";
  struct Case {
    const char* name;
    GameVersion version;
    std::int64_t species;
    std::vector<OwnedPokemon> owned;
    std::set<std::int64_t> bag;
    SaveFacts supplied;
    S status;
    std::string detail;
  };
  const SaveFacts all = SaveFacts::all();
  // Ownership is supplied but the bag is not. The pair can be judged, yet incense might lie in the
  // bag, so the result is unknown and the text leaves out "This save has none."
  const SaveFacts noBag = {SaveFact::ownedSpecies, SaveFact::badges};
  // Ownership itself is not supplied, so an empty list of Pokémon proves nothing. The result is
  // unknown with no detail, where the same empty list from a full save would count as a lack.
  const SaveFacts unvouched = {SaveFact::badges};
  // Two males share Egg groups 2 and 6 but still make no pair. A Ditto and a male Pidgeot would
  // breed, but not for Azurill, and get a text of their own. The Marill of unknown gender already
  // holds the incense, so its gender is the only open question: as a female it would pair with the
  // male Azumarill, as a male it would not.
  const std::vector<Case> cases = {
      {"a male Marill alone", kVersion, 298, {male(183)}, {}, all, S::unmet, noPair},
      {"two males", kVersion, 298, {male(183), male(184)}, {}, all, S::unmet, noPair},
      {"no Pok\u00e9mon of its line", kVersion, 298, {ditto, male(18)}, {}, all, S::unmet,
       "No Pok\u00e9mon of its line to breed from in this save."},
      {"a Ditto pair without the incense", kVersion, 298, {male(183), ditto}, {}, all, S::unmet, noIncense},
      {"a Ditto pair holding the incense", kVersion, 298, {male(183, seaIncense), ditto}, {}, all, S::met, ""},
      {"the partner holds the incense", kVersion, 298, {female(183), male(184, seaIncense)}, {}, all, S::met,
       ""},
      {"the incense in the bag", kVersion, 298, {male(183), ditto}, {seaIncense}, all, S::met, ""},
      {"a later generation's incense number", kVersion, 298, {male(183, gen4SeaIncense), ditto}, {}, all,
       S::unmet, noIncense},
      {"a bag the save does not tell", kVersion, 298, {male(183), ditto}, {}, noBag, S::unknown,
       "A parent must hold a Sea Incense, or the Egg is a Marill."},
      {"a gender the save cannot tell", kVersion, 298, {OwnedPokemon{183, std::nullopt, seaIncense}, male(184)},
       {}, all, S::unknown, ""},
      {"ownership the save does not vouch for", kVersion, 298, {}, {}, unvouched, S::unknown, ""},
      {"Marill needs no incense", kVersion, 183, {female(183), male(184)}, {}, all, S::met, ""},
      {"a Pidgeot with a Ditto", kVersion, 16, {male(18), ditto}, {}, all, S::met, ""},
      {"Generation IV's incense babies", GameVersion::platinum, 440, {female(113, luckIncense), ditto}, {}, all,
       S::met, ""},
      {"Generation IV without the Luck Incense", GameVersion::platinum, 440, {female(113), ditto}, {}, all,
       S::unmet, "A parent must hold a Luck Incense, or the Egg is a Chansey. This save has none."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fixture.store->acquisitionLists[{c.version, c.species, "base"}] = {row(1, M::breed)};
    // Each case starts from a new copy of the save, so the bag, ownership or supplied facts of one
    // case cannot leak into the next.
    SaveState state = *save;
    state.version = c.version;
    state.ownedPokemon = c.owned;
    // The species set and the counts are emptied and rebuilt from the case's list, so all three
    // views of ownership agree. Otherwise species from the original save would remain and could
    // contradict a case that owns nothing.
    state.ownedSpecies.clear();
    state.ownedCounts.clear();
    for (const OwnedPokemon& p : c.owned) {
      state.ownedSpecies.insert(p.speciesKey);
      ++state.ownedCounts[p.speciesKey];
    }
    state.bagItems = c.bag;
    state.supplied = c.supplied;
    const auto step = planner.plan(c.version, c.species, "base", state).paths.at(0).steps.at(0);
    EXPECT_EQ(step.status, c.status);
    EXPECT_EQ(step.detail, c.detail);
  }
  // Uses the breed row that the loop left in the store for 298 in kVersion. Without a save the
  // missing pair and incense are not held against the step, which stays descriptive rather than
  // unknown.
  EXPECT_EQ(planner.plan(kVersion, 298, "base", noSave).paths.at(0).steps.at(0).status, S::descriptive);
}

// A note replaces the default title and also fills the detail. An empty note is present but has no
// text to show, so it must fall back to the default title rather than leave the step without one.
TEST_F(AcquisitionPlannerOneStep, NoteIsTitleAndDetailAndEmptyNoteCountsAsNone)
{
  fixture.rows(25, {row(1, M::gift, "Given by a scientist in the lab")});
  const auto noted = plan(25, noSave).paths.at(0).steps.at(0);
  EXPECT_EQ(noted.title, "Given by a scientist in the lab");
  EXPECT_EQ(noted.detail, "Given by a scientist in the lab");

  fixture.rows(25, {row(1, M::gift, "")});
  const auto empty = plan(25, noSave).paths.at(0).steps.at(0);
  EXPECT_EQ(empty.title, "Receive Pikachu as a gift");
  EXPECT_EQ(empty.detail, "");
}

TEST_F(AcquisitionPlannerOneStep, FirstRequirementShownAllRequirementsJudged)
{
  fixture.rows(25, {row(5, M::staticEncounter)});
  // The save holds badge 1 but not badge 2. Judging only the requirement on show would give met,
  // so the expected unmet proves that the second one counts too.
  fixture.store->requirementLists[5] = {req(K::badge, 1, 1), req(K::badge, 2, 2)};
  const auto step = plan(25, save).paths.at(0).steps.at(0);
  EXPECT_EQ(step.requirement, req(K::badge, 1, 1));
  EXPECT_EQ(step.status, S::unmet);
  EXPECT_EQ(plan(25, noSave).paths.at(0).steps.at(0).status, S::unknown);
}

// A gift, one-off encounter, purchase or trade at a place is open only once the save reaches the place.
TEST_F(AcquisitionPlannerOneStep, WaysAtAPlaceNeedThePlace)
{
  // The badge belongs to the place, and the rows reach it through sourceLocationID. The gift has
  // no requirement of its own, and the trade asks for 129, which the save owns, so the place alone
  // makes both unmet.
  fixture.place(70, "Lab Island", {req(K::badge, 2)});
  AcquisitionRow gift = row(7, M::gift);
  gift.sourceLocationID = 70;
  AcquisitionRow trade = row(8, M::tradeNPC);
  trade.sourceLocationID = 70;
  fixture.rows(25, {gift, trade});
  fixture.store->requirementLists[8] = {req(K::giveSpecies, 129)};
  for (const AcquisitionPath& path : plan(25, save).paths) {
    EXPECT_EQ(path.steps.at(0).status, S::unmet) << path.summary;
    EXPECT_EQ(path.unmetCount, 1) << path.summary;
  }
  // Replaces the access list of the place with badge 3, which the save holds. The rows are
  // unchanged, so both steps turn to met through the place alone.
  fixture.store->locationAccessLists[{kVersion, 70}] = {req(K::badge, 3)};
  for (const AcquisitionPath& path : plan(25, save).paths)
    EXPECT_EQ(path.steps.at(0).status, S::met) << path.summary;
  // Without a save a gated place cannot be judged.
  EXPECT_EQ(plan(25, noSave).paths.at(0).steps.at(0).status, S::unknown);
}

TEST_F(AcquisitionPlannerOneStep, InGameTradeNamesTheSpeciesToGive)
{
  fixture.rows(25, {row(6, M::tradeNPC, "Trade in the town house")});
  // The badge comes first in the list, yet the step shows the first species to give. The save
  // lacks species 1, and the step is still met by owning 129, so a second species to give is not
  // judged either.
  fixture.store->requirementLists[6] = {req(K::badge, 2), req(K::giveSpecies, 129), req(K::giveSpecies, 1)};
  const auto withoutSave = plan(25, noSave).paths.at(0);
  EXPECT_EQ(withoutSave.summary, "In-game trade");
  EXPECT_EQ(withoutSave.steps.at(0),
            (AcquisitionStep{0, "In-game trade \u2014 give #129", "Trade in the town house",
                             req(K::giveSpecies, 129), S::unknown, StepIcon::trade}));
  // Only the species requirement is judged: the player owns 129, the missing badge does not count.
  EXPECT_EQ(plan(25, save).paths.at(0).steps.at(0).status, S::met);

  // With species 1 as the first to give, the step becomes unmet because the save does not own it.
  // Bulbasaur has an entry and is named, while 129 has none and appears as a number.
  fixture.store->requirementLists[6] = {req(K::giveSpecies, 1)};
  EXPECT_EQ(plan(25, save).paths.at(0).steps.at(0).title, "In-game trade \u2014 give Bulbasaur");
  EXPECT_EQ(plan(25, save).paths.at(0).steps.at(0).status, S::unmet);

  // A trade without a species to give is an ordinary one-step path.
  fixture.rows(25, {row(6, M::tradeNPC)});
  // With no species to give, the usual rule returns and the badge is judged: badge 2 is missing,
  // so the step is unmet.
  fixture.store->requirementLists[6] = {req(K::badge, 2)};
  const auto plain = plan(25, save).paths.at(0).steps.at(0);
  EXPECT_EQ(plain.title, "In-game trade for Pikachu");
  EXPECT_EQ(plain.status, S::unmet);
}

// A row that names no source species leaves nothing to obtain first, so the path has no step
// before the evolve step and the texts speak of "the pre-evolution".
TEST_F(AcquisitionPlannerEvolution, WithoutSourceTheEvolveStepStandsAlone)
{
  fixture.rows(5, {evolutionRow(11, std::nullopt)});
  const auto path = plan(5, noSave).paths.at(0);
  EXPECT_EQ(path.summary, "Evolve from the pre-evolution");
  ASSERT_EQ(path.steps.size(), 1u);
  EXPECT_EQ(path.steps[0], (AcquisitionStep{0, "Evolve the pre-evolution", "", std::nullopt, S::descriptive,
                                            StepIcon::evolve}));
}

TEST_F(AcquisitionPlannerEvolution, EvolveStepTitleFollowsTheFirstRequirement)
{
  struct Case {
    std::vector<Requirement> requirements;
    const char* title;
    StepIcon icon;
  };
  // The order of the list matters: level before item gives the level title, and item before level
  // gives the item title. A time requirement has no wording of its own and shares the plain title
  // with an empty list.
  const std::vector<Case> cases = {
      {{req(K::level, 16), req(K::item, 93)}, "Level Charmander up to Lv 16", StepIcon::level},
      {{req(K::trade)}, "Trade Charmander to evolve", StepIcon::trade},
      {{req(K::friendship, 220)}, "Raise Charmander's friendship", StepIcon::evolve},
      {{req(K::item, 93), req(K::level, 30)}, "Use an evolution item on Charmander", StepIcon::item},
      {{req(K::time, 1)}, "Evolve Charmander", StepIcon::evolve},
      {{}, "Evolve Charmander", StepIcon::evolve},
  };
  // One row serves all cases. Only the requirement list under its id 12 changes between rounds,
  // and each plan call reads it afresh.
  fixture.rows(5, {evolutionRow(12, 4)});
  for (const auto& c : cases) {
    fixture.store->requirementLists[12] = c.requirements;
    const auto path = plan(5, noSave).paths.at(0);
    EXPECT_EQ(path.summary, "Evolve from Charmander");
    ASSERT_EQ(path.steps.size(), 2u) << c.title; // Charmander has no way of its own: obtain it, then evolve
    const AcquisitionStep& step = path.steps[1];
    EXPECT_EQ(step.title, c.title);
    EXPECT_EQ(step.icon, c.icon) << c.title;
    EXPECT_EQ(step.requirement,
              c.requirements.empty() ? std::nullopt : std::optional<Requirement>(c.requirements.front()));
  }
}

// The steps of the pre-evolution's best path are placed before the evolve step, and their counts
// are added to it. The gift is unmet once and the level step is met, so the whole path has one
// unmet and no unknown.
TEST_F(AcquisitionPlannerEvolution, InheritsThePreEvolutionsBestPathAndItsCounts)
{
  AcquisitionRow evolution = evolutionRow(20, 4);
  evolution.note = "Level up";
  fixture.rows(5, {evolution});
  // Charmander: a gift and a trade, each unmet once behind badge 2; the gift ranks first by method.
  fixture.rows(4, {row(30, M::tradeCrossVersion), row(31, M::gift)});
  fixture.store->requirementLists[30] = {req(K::badge, 2), req(K::event, 0, 1)};
  fixture.store->requirementLists[31] = {req(K::badge, 2)};
  fixture.store->requirementLists[20] = {req(K::level, 16)};

  const auto path = plan(5, save).paths.at(0);
  // The path keeps the id and method of the evolution row, not those of the gift row 31 whose step
  // it took over.
  EXPECT_EQ(path.id, 20);
  EXPECT_EQ(path.method, M::evolution);
  ASSERT_EQ(path.steps.size(), 2u);
  EXPECT_EQ(path.steps[0], (AcquisitionStep{0, "Receive Charmander as a gift", "", req(K::badge, 2), S::unmet,
                                            StepIcon::gift}));
  // Step ids run through the joined path, so the evolve step gets 1 after the inherited step 0.
  // The note appears here as detail only, since an evolve step takes its title from the first
  // requirement.
  EXPECT_EQ(path.steps[1], (AcquisitionStep{1, "Level Charmander up to Lv 16", "Level up", req(K::level, 16),
                                            S::met, StepIcon::level}));
  EXPECT_EQ(path.unmetCount, 1);
  EXPECT_EQ(path.unknownCount, 0);
}

// A pre-evolution the version gives no way to get must be in the save already: the path names it before the
// evolve step, so an evolve step the save would meet (a level, friendship) never makes the path ready alone.
TEST_F(AcquisitionPlannerEvolution, PreEvolutionWithoutAWayOfItsOwnMustBeOwned)
{
  const std::string none = "None in the party or PC, and no way to get one in this game is recorded.";
  const std::string unrecorded = "No way to get one in this game is recorded.";
  const std::string owned = "One is already in the party or PC.";
  SaveState ownsIt = *save; // vouches for its Pokémon and has a Charmander
  ownsIt.ownedSpecies.insert(4);
  SaveState cannotTell = *save; // a cartridge save that lists no Pokémon it can vouch for
  // The ownedSpecies fact is left out, so the lack of a Charmander in the set is no evidence that
  // the player has none, and the obtain step becomes unknown.
  cannotTell.supplied = {SaveFact::badges, SaveFact::nationalDex, SaveFact::pokedex, SaveFact::money};
  // Presence and absence are treated differently: a listed Charmander counts as owned even when
  // the save does not vouch for its list, while a missing one counts as absent only when it does.
  SaveState cannotTellButHasOne = cannotTell;
  cannotTellButHasOne.ownedSpecies.insert(4);

  struct Case {
    const char* name;
    Requirement evolve;
    bool tradeOnlyRow; // a trade from another game beside the evolution
    std::optional<SaveState> state;
    StepStatus obtain;
    // Points to one of the three strings above, which must outlive the cases.
    const std::string* detail;
    const char* evolveTitle;
  };
  const std::vector<Case> cases = {
      {"level, owns none", req(K::level, 40), false, save, S::unmet, &none, "Level Charmander up to Lv 40"},
      {"level, owns one", req(K::level, 40), false, ownsIt, S::met, &owned, "Level Charmander up to Lv 40"},
      {"level, no save", req(K::level, 40), false, noSave, S::unknown, &unrecorded,
       "Level Charmander up to Lv 40"},
      {"friendship beside a trade, owns none", req(K::friendship, 220), true, save, S::unmet, &none,
       "Raise Charmander's friendship"},
      {"friendship beside a trade, owns one", req(K::friendship, 220), true, ownsIt, S::met, &owned,
       "Raise Charmander's friendship"},
      {"level, save cannot tell", req(K::level, 16), false, cannotTell, S::unknown, &unrecorded,
       "Level Charmander up to Lv 16"},
      {"level, save cannot tell but lists one", req(K::level, 16), false, cannotTellButHasOne, S::met, &owned,
       "Level Charmander up to Lv 16"},
  };
  for (const Case& c : cases) {
    AcquisitionRow trade = row(41, M::tradeCrossVersion, std::string("Trade-only here"));
    fixture.rows(5, c.tradeOnlyRow ? std::vector<AcquisitionRow>{evolutionRow(40, 4), trade}
                                   : std::vector<AcquisitionRow>{evolutionRow(40, 4)});
    fixture.store->requirementLists[40] = {c.evolve};
    fixture.store->requirementLists[41] = {req(K::versionExclusive)};
    const auto result = plan(5, c.state);
    // Searched by id because the trade in some cases adds a second path, and the ranking decides
    // which of the two stands first.
    const auto evolution = std::find_if(result.paths.begin(), result.paths.end(),
                                        [](const AcquisitionPath& p) { return p.id == 40; });
    ASSERT_NE(evolution, result.paths.end()) << c.name;
    ASSERT_EQ(evolution->steps.size(), 2u) << c.name;
    EXPECT_EQ(evolution->steps[0],
              (AcquisitionStep{0, "Obtain Charmander", *c.detail, std::nullopt, c.obtain, StepIcon::event}))
        << c.name;
    EXPECT_EQ(evolution->steps[1].title, c.evolveTitle) << c.name;
    EXPECT_EQ(evolution->steps[1].id, 1) << c.name;
    EXPECT_EQ(evolution->summary, "Evolve from Charmander") << c.name;
    // Ready (nothing unmet, nothing unknown) only with a Charmander in hand, and no other path reads ready.
    const bool ownsCharmander = c.obtain == S::met;
    // Going through all paths also catches the trade path 41, whose version requirement must keep
    // it from reading as ready.
    for (const AcquisitionPath& path : result.paths) {
      const bool ready = path.unmetCount == 0 && path.unknownCount == 0;
      EXPECT_EQ(ready, ownsCharmander && path.id == 40) << c.name << ", path " << path.id;
    }
  }
}

TEST_F(AcquisitionPlannerEvolution, SourceFormIsFollowedAndDefaultsToBase)
{
  AcquisitionRow formed = evolutionRow(21, 4, "alola");
  fixture.rows(5, {formed});
  // The two forms get different methods, so the title tells which list was followed: a gift for
  // "alola" and a purchase for "base". A row with no source form must lead to the purchase.
  fixture.rows(4, {row(32, M::gift)}, "alola");
  fixture.rows(4, {row(33, M::purchase)}, "base");
  EXPECT_EQ(plan(5, noSave).paths.at(0).steps.at(0).title, "Receive #4 as a gift"); // no entry for that form
  fixture.rows(5, {evolutionRow(21, 4)});
  EXPECT_EQ(plan(5, noSave).paths.at(0).steps.at(0).title, "Purchase Charmander");
}

// Following both rows without a stop would go round for good. The planner carries the species
// already planned and, on meeting one again, ends the inner path with its evolve step alone.
TEST_F(AcquisitionPlannerEvolution, ChainReturningToAPlannedSpeciesStops)
{
  // Bulbasaur evolves from Charmander, and the store also lists Charmander as evolving from Bulbasaur.
  fixture.rows(1, {evolutionRow(50, 4)});
  fixture.rows(4, {evolutionRow(51, 1)});
  const auto result = plan(1, noSave);
  ASSERT_EQ(result.paths.size(), 1u);
  const auto& steps = result.paths[0].steps;
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0].title, "Evolve Bulbasaur"); // Charmander's own path: its evolve step only
  EXPECT_EQ(steps[1].title, "Evolve Charmander");
  EXPECT_EQ(steps[1].id, 1);
  // One read for Bulbasaur and one for Charmander. A third would mean that the planner had gone
  // back to Bulbasaur's rows.
  EXPECT_EQ(fixture.store->calls("acquisitions"), 2);

  // A species listed as its own pre-evolution stops at once.
  fixture.store->resetCalls();
  fixture.rows(25, {evolutionRow(52, 25)});
  const auto self = plan(25, noSave);
  // The species is read once as the target and once as its own pre-evolution, and the chain ends
  // there. This gives two evolve steps and two reads, counted from zero after the reset above.
  EXPECT_EQ(self.paths.at(0).steps.size(), 2u);
  EXPECT_EQ(fixture.store->calls("acquisitions"), 2);
}

// Paths are compared key by key, and a later key counts only when all earlier ones are equal. Path
// 2 comes before 3 although it has more steps, since no unknown beats one unknown. Path 1 is last
// despite its low id because it alone has something unmet.
TEST_F(AcquisitionPlannerRanking, FullRankingOrder)
{
  // Species 25 with one row of each shape; keys: unmet, unknown, steps, latest badge, method, id.
  fixture.rows(25, {
                       row(9, M::gift),               // (0,0,1,0,gift,9)
                       row(1, M::gift),               // (1,0,1,2,gift,1): badge 2 unmet
                       row(3, M::purchase),           // (0,1,1,0,...): an event is unknown
                       evolutionRow(2, 4),            // (0,0,2,0,evolution,2)
                       row(5, M::breed),              // (0,0,1,1,breed,5)
                       row(4, M::staticEncounter),    // (0,0,1,3,static,4)
                       row(7, M::roaming),            // (0,0,1,0,roaming,7)
                       row(6, M::event),              // (0,0,1,0,event,6)
                       row(8, M::gift),               // (0,0,1,0,gift,8)
                       row(10, M::tradeCrossVersion), // (0,0,1,0,tradeCrossVersion,10)
                       row(11, M::tradeNPC),          // (0,0,1,0,tradeNPC,11)
                   });
  fixture.store->requirementLists[1] = {req(K::badge, 2)};
  fixture.store->requirementLists[3] = {req(K::event)};
  // Badges 1 and 3 are held, so both steps are met, but their numbers still count as the latest
  // badge. This puts 5 before 4, and both behind the one-step paths that need no badge.
  fixture.store->requirementLists[5] = {req(K::badge, 1)};
  fixture.store->requirementLists[4] = {req(K::badge, 3)};
  fixture.rows(4, {row(60, M::gift)});
  SaveState withParent = *save; // breeding needs a Pikachu pair
  // Pikachu's entry is copied, given Egg groups and stored again, so that the two parents share a
  // group. Together with the parents in the save this makes the breed step met; otherwise path 5
  // would be unmet and rank near the end.
  DozoduzEntry pikachu = *fixture.store->entry(kVersion, 25, "base");
  pikachu.eggGroups = {5, 6};
  fixture.store->addEntry(pikachu);
  withParent.ownedPokemon = {{25, Gender::female, 0}, {25, Gender::male, 0}};
  withParent.ownedSpecies.insert(25);
  EXPECT_EQ(ids(plan(25, withParent)), (std::vector<std::int64_t>{8, 9, 7, 11, 10, 6, 5, 4, 2, 3, 1}));
}

// The methods are listed in exactly the reverse of the expected order and numbered from 1. Event
// has id 1 and wild has id 10, so a ranking that ignored the method would fall back to the id and
// give the opposite result.
TEST_F(AcquisitionPlannerRanking, MethodOrderBetweenOtherwiseEqualPaths)
{
  // Without a save every path below has one unknown step and no badge: only the method decides.
  const std::vector<M> methods = {M::event, M::tradeCrossVersion, M::tradeNPC, M::evolution,       M::roaming,
                                  M::breed, M::purchase,          M::gift,     M::staticEncounter, M::wild};
  std::vector<AcquisitionRow> rows;
  for (std::size_t i = 0; i < methods.size(); ++i) {
    const std::int64_t id = static_cast<std::int64_t>(i) + 1;
    // An evolution with a source would gain a step for obtaining it and lose on step count before
    // the method was compared.
    rows.push_back(methods[i] == M::evolution ? evolutionRow(id, std::nullopt) : row(id, methods[i]));
    // The shared event requirement levels the statuses. Without it a wild path with no encounters
    // would be unknown while a gift would be descriptive, and the unknown count would decide
    // instead of the method.
    fixture.store->requirementLists[id] = {req(K::event)};
  }
  fixture.rows(25, rows);
  std::vector<M> order;
  for (const auto& path : plan(25, noSave).paths)
    order.push_back(path.method);
  EXPECT_EQ(order, (std::vector<M>{M::wild, M::staticEncounter, M::gift, M::purchase, M::breed, M::roaming,
                                   M::evolution, M::tradeNPC, M::tradeCrossVersion, M::event}));
}

TEST_F(AcquisitionPlannerRanking, LatestBadgeOfAPathDecidesItsAccess)
{
  // Without a save both evolution paths have two unknown steps; 70 needs badges 2 and 5, 71 badges 4 and 3.
  fixture.rows(5, {evolutionRow(70, 4), evolutionRow(71, 1)});
  fixture.rows(4, {row(72, M::purchase)});
  fixture.rows(1, {row(73, M::gift)});
  fixture.store->requirementLists[72] = {req(K::badge, 2)};
  fixture.store->requirementLists[70] = {req(K::badge, 5)};
  fixture.store->requirementLists[73] = {req(K::badge, 4)};
  fixture.store->requirementLists[71] = {req(K::badge, 3)};
  // The highest badge over all steps counts: 5 for path 70 and 4 for path 71, so 71 comes first.
  // Looking at the first step alone would compare 2 with 4 and put 70 first, and adding the badges
  // would give 7 for both and leave it to the id.
  EXPECT_EQ(ids(plan(5, noSave)), (std::vector<std::int64_t>{71, 70}));

  // The earlier badge wins over the method order.
  fixture.rows(16, {row(81, M::staticEncounter), row(80, M::gift)});
  fixture.store->requirementLists[81] = {req(K::badge, 6)};
  fixture.store->requirementLists[80] = {req(K::badge, 4)};
  // By method the fixed encounter 81 would come before the gift 80. Access is compared earlier,
  // and badge 4 comes before badge 6.
  EXPECT_EQ(ids(plan(16, noSave)), (std::vector<std::int64_t>{80, 81}));
}

} // namespace
