/*
 * Checks the walkthrough step's display rules as plain functions first, then the widgets built
 * from them. Small builders make encounters, save states and step details; the rule tests feed
 * these to the grouping, tool and text functions, and the view tests pass them to
 * WalkStepDetailView and look widgets up by object name. The in-place tests call setDetail on a
 * view that already shows another detail and expect the same result as a newly built view. The
 * place fixtures build on one another, so changing a value in the base one shifts expected titles,
 * counts and card names in several tests. One test swaps the shared encyclopedia service and must
 * replace it again before it ends.
 */
#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLayout>

#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/Tolv/TolvSprite.h"
#include "OstrelTolv/Design/Tolv/TolvStatusMarks.h"
#include "OstrelTolv/Design/TypeStyle.h"
#include "OstrelTolv/Services/DozoduzService.h"
#include "OstrelTolv/Walkthrough/WalkStepBlocks.h"
#include "OstrelTolv/Walkthrough/WalkStepDetailBlocks.h"
#include "OstrelTolv/Walkthrough/WalkStepRules.h"
#include "Support/FakeDozoduzStore.h"

namespace {

using namespace ostrel::WalkStepRules;
using quarn::GameVersion;
using quarn::MoveType;

// Leaves timeOfDay and slot at their defaults; a test that depends on either sets it on the
// returned value. The form defaults to "base", so only entries that differ by form need to spell
// it out.
quarn::LocationEncounterSpecies enc(std::int64_t key, const std::string& method, std::int64_t chance,
                                    std::int64_t lvMin, std::int64_t lvMax, const std::string& form = "base")
{
  quarn::LocationEncounterSpecies e;
  e.speciesKey = key;
  e.formKey = form;
  e.method = method;
  e.slotChance = chance;
  e.levelMin = lvMin;
  e.levelMax = lvMax;
  return e;
}

// Marks every fact as supplied, so an empty set here means "known to have none" rather than "not
// known". Tests for other games or for partial saves change version or supplied afterwards.
// Badges, money and caught species keep their defaults.
quarn::SaveState gen3State(std::set<std::int64_t> hms, std::set<std::int64_t> bag)
{
  quarn::SaveState state;
  state.version = GameVersion::emerald;
  state.supplied = quarn::SaveFacts::all();
  state.hms = std::move(hms);
  state.bagItems = std::move(bag);
  return state;
}

// The ace is the highest level wherever it stands in the team, here 15 in the middle. The average
// is a whole number: 10 + 11 + 13 = 34, and 34 / 3 = 11.33 gives 11. An empty team or party gives
// 0 instead of dividing by zero.
TEST(WalkStepRulesBattle, AceAverageAndWeaknessOrder)
{
  quarn::GymTeam team;
  EXPECT_EQ(aceLevel(team), 0);
  team.members = {{74, 12, {}}, {299, 15, {}}, {75, 9, {}}};
  EXPECT_EQ(aceLevel(team), 15);
  EXPECT_EQ(partyAverage({10, 11, 13}), 11);
  EXPECT_EQ(partyAverage({}), 0);

  // The flag in each pair marks a very weak type, and those come first although the profile keeps
  // them in a separate list. Mystery is dropped from the result, so it must not turn up as a
  // weakness chip.
  quarn::DefensiveProfile profile;
  profile.weak = {MoveType::fighting, MoveType::ground, MoveType::mystery};
  profile.veryWeak = {MoveType::water};
  const auto list = weaknesses(profile);
  const std::vector<std::pair<MoveType, bool>> expected{
      {MoveType::water, true}, {MoveType::fighting, false}, {MoveType::ground, false}};
  EXPECT_EQ(list, expected);
  EXPECT_EQ(typeName(MoveType::fire), "Fire");
}

TEST(WalkStepRulesText, HopsGlitchesSourcesAndTags)
{
  // Hops are split at the arrow and trimmed, and blank pieces are dropped, so a leading or
  // trailing arrow adds no empty hop. A line without an arrow is one hop, and an empty line has
  // none.
  EXPECT_EQ(routeHops(QStringLiteral("Viridian City → Route 2 → Pewter City")),
            (QStringList{"Viridian City", "Route 2", "Pewter City"}));
  EXPECT_EQ(routeHops(QStringLiteral(" → Route 2 →")), QStringList{"Route 2"});
  EXPECT_EQ(routeHops(QStringLiteral("Route 1")), QStringList{"Route 1"});
  EXPECT_TRUE(routeHops(QString()).isEmpty());

  // Tiers match by exact case. "Caution" with a capital keeps a readable label but misses the
  // orange of "caution" and gets the same red as the risky and advanced tiers.
  struct Tier {
    std::string tier;
    QString label;
    QColor color;
  };
  for (const Tier& t :
       {Tier{"safe", "Safe", QColor(52, 199, 89)}, Tier{"caution", "Caution", QColor(255, 149, 0)},
        Tier{"Caution", "Caution", QColor(255, 59, 48)}, Tier{"risky", "Risky", QColor(255, 59, 48)},
        Tier{"advanced", "Advanced", QColor(255, 59, 48)}}) {
    const auto look = glitchLook(t.tier);
    EXPECT_EQ(look.label, t.label) << t.tier;
    EXPECT_EQ(look.color, t.color) << t.tier;
  }
  EXPECT_EQ(glitchLook("risky").help, glitchLook("advanced").help);
  // Splitting at semicolons gives "A", a blank, "B" and an empty tail; only A and B survive. Text
  // made of blanks alone and a missing value both end as an empty list, so callers need just one
  // emptiness check.
  EXPECT_EQ(glitchSources(std::string("A; ;B;")).join(QStringLiteral(" · ")), QStringLiteral("A · B"));
  EXPECT_TRUE(glitchSources(std::string(" ; ;")).isEmpty());
  EXPECT_TRUE(glitchSources(std::nullopt).isEmpty());

  EXPECT_EQ(methodTag("hidden").label, "Hidden");
  EXPECT_EQ(methodTag("gift").label, "Gift");
  // The match is case-sensitive, and a method that is not recognised falls back to the "Ball" tag.
  EXPECT_EQ(methodTag("Hidden").label, "Ball");
  // The count is added only above one, so 1 and 0 both give the bare name.
  EXPECT_EQ(findName(QStringLiteral("Potion"), 3), QStringLiteral("Potion ×3"));
  EXPECT_EQ(findName(QStringLiteral("Potion"), 1), QStringLiteral("Potion"));
  EXPECT_EQ(findName(QStringLiteral("Potion"), 0), QStringLiteral("Potion"));
}

TEST(WalkStepRulesCatch, BucketsAndToolsPerGeneration)
{
  // Hyphens and underscores are equivalent, and the key word may have text before or after it, as
  // in "swarm-surf" and "super_rod_spots". Case does matter: "Surf" is not recognised and lands in
  // the now bucket, as do methods such as "walk" that need no tool.
  const std::vector<std::pair<std::string, CatchBucket>> methods{{"super-rod", CatchBucket::superRod},
                                                                 {"super_rod_spots", CatchBucket::superRod},
                                                                 {"surf", CatchBucket::surf},
                                                                 {"swarm-surf", CatchBucket::surf},
                                                                 {"rock_smash", CatchBucket::rockSmash},
                                                                 {"old_rod", CatchBucket::oldRod},
                                                                 {"Surf", CatchBucket::now},
                                                                 {"", CatchBucket::now},
                                                                 {"walk", CatchBucket::now}};
  for (const auto& [method, bucket] : methods)
    EXPECT_EQ(bucketOf(method), bucket) << method;

  // HM 3 answers for Surf and bag item 263 for the Good Rod; the other tools are then known to be
  // missing, so the answer is false and not unknown.
  const auto emerald = gen3State({3}, {263});
  EXPECT_EQ(toolHeld(CatchBucket::surf, emerald), true);
  EXPECT_EQ(toolHeld(CatchBucket::rockSmash, emerald), false);
  EXPECT_EQ(toolHeld(CatchBucket::oldRod, emerald), false);
  EXPECT_EQ(toolHeld(CatchBucket::goodRod, emerald), true);
  auto platinum = gen3State({}, {447});
  // Rod item numbers depend on the game, so the version has to be set before asking: 447 counts as
  // the Super Rod in Platinum.
  platinum.version = GameVersion::platinum;
  EXPECT_EQ(toolHeld(CatchBucket::superRod, platinum), true);
  EXPECT_EQ(toolHeld(CatchBucket::goodRod, platinum), false);
  // For these games the answer stays unknown even though the state carries an HM and a bag item,
  // since their numbers are not read as tools here. The now bucket needs no tool, so it is true
  // whatever the game.
  for (GameVersion v : {GameVersion::red, GameVersion::crystal, GameVersion::black}) {
    auto other = gen3State({3}, {262});
    other.version = v;
    EXPECT_EQ(toolHeld(CatchBucket::surf, other), std::nullopt);
    EXPECT_EQ(toolHeld(CatchBucket::oldRod, other), std::nullopt);
    EXPECT_EQ(toolHeld(CatchBucket::now, other), true);
  }
  // A Generation III state that does not report its bag cannot tell either.
  auto unsupplied = gen3State({3}, {});
  // The HM set still holds 3, so this passes only if supplied is consulted before the set's
  // contents.
  unsupplied.supplied = quarn::SaveFacts{quarn::SaveFact::badges};
  EXPECT_EQ(toolHeld(CatchBucket::surf, unsupplied), std::nullopt);
}

TEST(WalkStepRulesCatch, GroupsTakeTheEasiestMeansAndSumThere)
{
  // Species 25 appears both walking and surfing. It goes to the easier bucket alone, with chance
  // 20 + 10 = 30 and levels 3 to 8; the surf entry's 30 % and levels 10 to 20 are left out.
  // Species 201 has chance 0 and must still be listed.
  const std::vector<quarn::LocationEncounterSpecies> encounters{
      enc(72, "surf", 60, 5, 30),           enc(129, "old_rod", 70, 5, 5), enc(25, "walk", 20, 3, 5),
      enc(25, "surf", 30, 10, 20),          enc(25, "walk", 10, 6, 8),     enc(201, "walk", 0, 25, 25),
      enc(351, "walk", 5, 20, 20, "sunny"), enc(351, "walk", 5, 22, 22),   enc(1, "walk", 40, 2, 2)};
  auto state = gen3State({}, {});
  // Caught species are left out, which removes species 1 from the now group despite its 40 %
  // chance.
  state.caughtSpecies = {1};
  const auto groups = newSpeciesGroups(encounters, state);
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[0].bucket, CatchBucket::now);
  // Least likely first; the walking Pikachu sums its walking entries only; Castform's forms make one entry.
  const std::vector<CatchSpecies> now{{201, 0, 25, 25}, {351, 10, 20, 22}, {25, 30, 3, 8}};
  EXPECT_EQ(groups[0].species, now);
  EXPECT_EQ(groups[1].bucket, CatchBucket::surf);
  EXPECT_EQ(groups[1].toolHeld, false);
  EXPECT_EQ(groups[2].bucket, CatchBucket::oldRod);

  // Without a save nothing counts as caught, so species 1 returns and the now group grows from
  // three to four. Whether a tool is held becomes unknown instead of false.
  const auto anonymous = newSpeciesGroups(encounters, std::nullopt);
  EXPECT_EQ(anonymous[0].species.size(), 4u);
  EXPECT_EQ(anonymous[1].toolHeld, std::nullopt);
  EXPECT_EQ(levelText({1, 0, 5, 8}), QStringLiteral("Lv 5–8"));
  EXPECT_EQ(levelText({1, 0, 7, 7}), QStringLiteral("Lv 7"));
  // A chance of 0 is explained as a tile-gated encounter instead of being shown as a percentage.
  EXPECT_TRUE(catchHelp({25, 0, 7, 7}).startsWith(QStringLiteral("Tile-gated encounter")));
  EXPECT_TRUE(catchHelp({25, 12, 7, 7}).endsWith(QStringLiteral("View #025 in the Dozoduz")));
}

// Crystal: Rattata fills Sprout Tower's table by morning and by day and three slots by night; Spearow waits
// in New Bark Town's trees. Neither is ever more than 100 %, and a tree needs Headbutt.
TEST(WalkStepRulesCatch, ChancesStayPerMethodAndPerTimeOfDay)
{
  // Morning and day each add up to 30 + 30 + 20 + 10 + 5 + 4 + 1 = 100, and night to 10 + 4 + 1 =
  // 15. The expected 100 is the best single time of day; adding across times would give 215.
  std::vector<quarn::LocationEncounterSpecies> sproutTower;
  int slot = 0;
  for (const char* time : {"morn", "day"}) {
    slot = 0;
    for (const std::int64_t chance : {30, 30, 20, 10, 5, 4, 1}) {
      auto e = enc(19, "grass", chance, 3, 6);
      e.timeOfDay = time;
      e.slot = ++slot;
      sproutTower.push_back(e);
    }
  }
  for (const std::int64_t chance : {10, 4, 1}) {
    auto e = enc(19, "grass", chance, 3, 6);
    e.timeOfDay = "nite";
    // Gives each night entry the slot that has the same chance in the day table: 10 is slot 4, 4
    // is slot 6 and 1 is slot 7.
    e.slot = chance == 10 ? 4 : chance == 4 ? 6 : 7;
    sproutTower.push_back(e);
  }
  const auto tower = newSpeciesGroups(sproutTower, gen3State({}, {}));
  ASSERT_EQ(tower.size(), 1u);
  EXPECT_EQ(tower[0].species, (std::vector<CatchSpecies>{{19, 100, 3, 6}}));

  std::vector<quarn::LocationEncounterSpecies> newBark;
  // The three "headbutt" slots add up to 50 + 15 + 15 = 80. "headbutt_rare" falls in the same
  // bucket but is a separate method, so its 50 is compared with that 80 and not added, which would
  // give 130.
  for (const auto& [method, chance] : std::vector<std::pair<std::string, std::int64_t>>{
           {"headbutt", 50}, {"headbutt", 15}, {"headbutt", 15}, {"headbutt_rare", 50}}) {
    auto e = enc(21, method, chance, 5, 7);
    e.slot = static_cast<std::int64_t>(newBark.size()) + 1;
    newBark.push_back(e);
  }
  // Species 16 can be met in grass at 30 % and in trees at 90 %. The easier means wins over the
  // better chance, so it shows 30 under now and is absent from the Headbutt group.
  newBark.push_back(enc(16, "grass", 30, 2, 2));
  newBark.push_back(enc(16, "headbutt", 90, 2, 2));
  const auto town = newSpeciesGroups(newBark, gen3State({}, {}));
  ASSERT_EQ(town.size(), 2u);
  EXPECT_EQ(town[0].bucket, CatchBucket::now);
  EXPECT_EQ(town[0].species, (std::vector<CatchSpecies>{{16, 30, 2, 2}}));
  EXPECT_EQ(town[1].bucket, CatchBucket::headbutt);
  EXPECT_EQ(town[1].species, (std::vector<CatchSpecies>{{21, 80, 5, 7}}));
  // Headbutt gives no yes or no even when the state supplies all its facts.
  EXPECT_EQ(town[1].toolHeld, std::nullopt);
  EXPECT_EQ(bucketTitle(CatchBucket::headbutt, true), QStringLiteral("Needs Headbutt"));
}

// --- The detail view -------------------------------------------------------------------------------------

ostrel::WalkthroughStepDetail placeDetail()
{
  // Base fixture whose numbers are spelled out in the view tests: an ace of level 15, a party
  // averaging 11, five trainers with ids 1 to 5, and one walking and one surfing species, which
  // give two catch cards.
  ostrel::WalkthroughStepDetail detail;
  detail.step.id = 1;
  detail.step.locationID = 16;
  detail.locationName = "Route 104";
  quarn::GymTeam team;
  team.leader = "Roxanne";
  team.members = {{74, 12, {}}, {299, 15, {}}};
  detail.battleTeams = {team};
  detail.partyLevels = {10, 11, 13};
  detail.locatedItems = {{13, "hidden", 1, ""}, {17, "ball", 2, "by the tree"}};
  for (std::int64_t id = 1; id <= 5; ++id) {
    quarn::TrainerInfo trainer;
    trainer.id = id;
    trainer.trainerClass = "Youngster";
    trainer.name = "T" + std::to_string(id);
    trainer.members = {{25, 4, {}}};
    detail.routeTrainers.push_back(trainer);
  }
  detail.rewards = {{"badge", 1, ""}};
  detail.requirements = {{quarn::RequirementKind::hm, 3, std::nullopt, 0}};
  detail.encounters = {enc(25, "walk", 20, 3, 5), enc(72, "surf", 60, 5, 30)};
  return detail;
}

std::vector<QString> cardOrder(QWidget& view)
{
  // Reads the layout and not the child list, because the order on screen is what matters. Layout
  // items without a widget are skipped, and a view without the card container gives an empty list.
  // Cards that are hidden after a setDetail can appear with an empty name, so callers that reuse a
  // view filter those out.
  std::vector<QString> names;
  auto* cards = view.findChild<QWidget*>(QStringLiteral("walkDetail.cards"));
  for (int i = 0; cards && i < cards->layout()->count(); ++i)
    if (QWidget* w = cards->layout()->itemAt(i)->widget())
      names.push_back(w->objectName());
  return names;
}

TEST(WalkStepDetailView, CardOrderTitlesAndDimmedToolChips)
{
  auto state = gen3State({}, {});
  state.defeatedTrainers = {2, 4};
  // The callback writes to this variable by reference, so it is declared before the view and
  // outlives it.
  int opened = 0;
  ostrel::WalkStepDetailView view(
      placeDetail(), state, GameVersion::emerald,
      {.openInDozoduz = [&opened](int key) { opened = key; }, .openTrainer = {}, .openItem = {}});
  const std::vector<QString> expected{"walkDetail.battle",   "walkDetail.where",   "walkDetail.items",
                                      "walkDetail.trainers", "walkDetail.rewards", "walkDetail.requirements",
                                      "walkDetail.catch.0",  "walkDetail.catch.1"};
  EXPECT_EQ(cardOrder(view), expected);

  // Takes the first label findChild reaches in the card as its title, so a label placed ahead of
  // the title would break these checks. A missing card gives an empty string, which fails the
  // comparison instead of crashing.
  const auto titleOf = [&view](const QString& name) {
    auto* card = view.findChild<QWidget*>(name);
    return card ? card->findChild<QLabel*>()->text() : QString();
  };
  // Trainers 2 and 4 of the five are in the defeated set, hence 2/5. Both sides are upper-cased so
  // the check does not depend on how the title style treats case.
  EXPECT_EQ(titleOf(QStringLiteral("walkDetail.trainers")).toUpper(),
            QStringLiteral("Trainers Here — 2/5 beaten").toUpper());
  EXPECT_EQ(view.findChild<ostrel::TagChip*>(QStringLiteral("walkBattle.party"))->text(),
            QStringLiteral("Party avg Lv 11"));
  EXPECT_EQ(view.findChild<ostrel::TagChip*>(QStringLiteral("walkBattle.aim"))->text(),
            QStringLiteral("Aim ~Lv 15"));
  EXPECT_TRUE(view.findChild<QLabel*>(QStringLiteral("walkStep.requirement.0.status")) == nullptr);

  // Species 72 needs Surf, which this state is known to lack. Dimming is only visual: the button
  // stays enabled, and a click must still pass its species key to openInDozoduz.
  auto* surfer = view.findChild<QAbstractButton*>(QStringLiteral("walkCatch.species.72"));
  ASSERT_TRUE(surfer);
  EXPECT_TRUE(surfer->property("walkDimmed").toBool());
  EXPECT_TRUE(surfer->isEnabled());
  // The whole cell is dimmed to half, and its dex number reads "#%03d".
  auto* fade = qobject_cast<QGraphicsOpacityEffect*>(surfer->graphicsEffect());
  ASSERT_TRUE(fade);
  EXPECT_TRUE(fade->isEnabled());
  EXPECT_DOUBLE_EQ(fade->opacity(), 0.5);
  EXPECT_EQ(surfer->findChild<QLabel*>(QStringLiteral("walkCatch.number"))->text(), QStringLiteral("#072"));
  surfer->click();
  EXPECT_EQ(opened, 72);
  auto* tool = view.findChild<QLabel*>(QStringLiteral("walkCatch.tool"));
  ASSERT_TRUE(tool);
  EXPECT_EQ(tool->text(), QStringLiteral("Tool not yet held"));
}

// Platinum's saves are not read for defeated trainers: the card never calls Maylene unbeaten, it does not
// know.
TEST(WalkStepDetailView, TrainersTheSaveDoesNotRecordAreUnknown)
{
  auto state = gen3State({}, {});
  state.version = GameVersion::platinum;
  // Nothing is marked as reported, so the empty defeated set says nothing about the five trainers.
  // The title then gives the bare count, and a mark with a tooltip takes the place of a beaten
  // tally.
  state.supplied = quarn::SaveFacts{};
  ostrel::WalkStepDetailView view(placeDetail(), state, GameVersion::platinum);
  auto* card = view.findChild<QWidget*>(QStringLiteral("walkDetail.trainers"));
  ASSERT_TRUE(card);
  EXPECT_EQ(card->findChild<QLabel*>()->text().toUpper(), QStringLiteral("Trainers Here — 5").toUpper());
  auto* mark = card->findChild<ostrel::SymbolView*>();
  ASSERT_TRUE(mark);
  EXPECT_FALSE(mark->toolTip().isEmpty());
}

// Every means of catching has its own card, the last one (Headbutt) included.
TEST(WalkStepDetailView, EveryCatchMeansHasItsCard)
{
  auto detail = placeDetail();
  // One encounter for each means, spelled with hyphens where other fixtures use underscores. The
  // loop below runs to catchBucketCount, so a newly added bucket fails here until it gets an
  // encounter in this list.
  detail.encounters = {enc(25, "walk", 20, 3, 5),     enc(72, "surf", 60, 5, 30),   enc(74, "rock-smash", 50, 5, 9),
                       enc(129, "old-rod", 70, 5, 5), enc(118, "good-rod", 60, 10, 10), enc(130, "super-rod", 5, 20, 25),
                       enc(165, "headbutt", 50, 10, 14)};
  ostrel::WalkStepDetailView view(detail, std::nullopt, GameVersion::crystal);
  for (int bucket = 0; bucket < static_cast<int>(ostrel::WalkStepRules::catchBucketCount); ++bucket)
    EXPECT_TRUE(view.findChild<QWidget*>(QStringLiteral("walkDetail.catch.%1").arg(bucket))) << bucket;
}

TEST(WalkStepDetailView, WithoutASaveOrPlaceOnlyWhatIsThere)
{
  ostrel::WalkStepDetailView anonymous(placeDetail(), std::nullopt, GameVersion::emerald);
  EXPECT_FALSE(anonymous.findChild<QLabel*>(QStringLiteral("walkCatch.tool")));
  auto* here = anonymous.findChild<QWidget*>(QStringLiteral("walkDetail.catch.0"));
  ASSERT_TRUE(here);
  EXPECT_EQ(here->findChild<QLabel*>()->text().toUpper(), QStringLiteral("CATCHABLE HERE"));
  auto* bright = anonymous.findChild<QAbstractButton*>(QStringLiteral("walkCatch.species.72"));
  EXPECT_FALSE(bright->property("walkDimmed").toBool());
  // An opacity effect may exist as long as it is disabled, so the view is free to keep one
  // attached and switch it on only for dimmed cells.
  EXPECT_FALSE(bright->graphicsEffect() && bright->graphicsEffect()->isEnabled());

  // A default detail must give a view without cards, not cards with empty contents.
  ostrel::WalkthroughStepDetail empty;
  ostrel::WalkStepDetailView nothing(empty, std::nullopt, GameVersion::emerald);
  EXPECT_TRUE(cardOrder(nothing).empty());
  EXPECT_FALSE(nothing.findChild<QWidget*>(QStringLiteral("walkRouteLine")));
  EXPECT_FALSE(nothing.findChild<QWidget*>(QStringLiteral("walkGlitchMeta")));

  // A glitch and a route line alone, with no place. The untidy source and route strings go through
  // the same splitting as in the rule tests, leaving two sources and a single hop chip.
  ostrel::WalkthroughStepDetail glitch;
  glitch.step.glitchTier = "caution";
  glitch.step.glitchApplies = "";
  glitch.step.glitchSources = "A; ;B;";
  glitch.step.routeLine = " → Route 2 →";
  ostrel::WalkStepDetailView notes(glitch, std::nullopt, GameVersion::emerald);
  EXPECT_EQ(notes.findChild<QLabel*>(QStringLiteral("walkGlitchMeta.title"))->text(),
            QStringLiteral("CAUTION GLITCH"));
  EXPECT_FALSE(notes.findChild<QLabel*>(QStringLiteral("walkGlitchMeta.Works on")));
  EXPECT_EQ(notes.findChild<QLabel*>(QStringLiteral("walkGlitchMeta.Sources"))->text(),
            QStringLiteral("A · B"));
  EXPECT_EQ(notes.findChildren<ostrel::TagChip*>(QStringLiteral("walkRouteLine.hop")).size(), 1);
}

TEST(WalkStepDetailView, RedMemberIsNamedAndTypedFromItsOwnEntry)
{
  // Only species 131 has an entry. The service must be installed before the card is built, since
  // the card takes names and types from it; species 25 has no entry and falls back to its padded
  // number, "#025".
  auto store = std::make_shared<quarn::test::FakeDozoduzStore>();
  quarn::DozoduzEntry lapras;
  lapras.version = GameVersion::red;
  lapras.speciesKey = 131;
  lapras.name = "LAPRAS";
  lapras.types = {MoveType::water, MoveType::ice};
  store->addEntry(lapras);
  ostrel::DozoduzService::installShared(std::make_unique<ostrel::DozoduzService>(store));

  quarn::GymTeam lorelei;
  lorelei.leader = "Lorelei";
  lorelei.members = {{131, 56, {}}, {25, 50, {}}};
  // The card is created without a parent, so the test owns it and has to delete it.
  std::unique_ptr<QWidget> card(ostrel::makeWalkBattleCard(lorelei, GameVersion::red, {}));
  const auto names = card->findChildren<QLabel*>(QStringLiteral("walkBattle.member.name"));
  ASSERT_EQ(names.size(), 2);
  EXPECT_EQ(names[0]->text(), QStringLiteral("LAPRAS"));
  EXPECT_EQ(names[1]->text(), QStringLiteral("#025"));
  EXPECT_FALSE(card->findChild<ostrel::TagChip*>(QStringLiteral("walkBattle.party")));
  QStringList weak;
  for (auto* chip : card->findChildren<ostrel::TagChip*>(QStringLiteral("walkBattle.weak")))
    weak.append(chip->text());
  EXPECT_TRUE(weak.contains(QStringLiteral("Electric")) && weak.contains(QStringLiteral("Fighting")));
  // Species 131 gets weakness chips from its Water and Ice types. The one label without weaknesses
  // belongs to species 25, whose types are not known.
  EXPECT_EQ(card->findChildren<QLabel*>(QStringLiteral("walkBattle.member.noWeakness")).size(), 1);
  // The shared service outlives this test, so the fake is replaced here; otherwise later tests,
  // whose bigger fixture also has a species 131 member, would run against its entry. The new
  // service's store factory throws when called, standing for an encyclopedia that cannot be
  // opened.
  ostrel::DozoduzService::installShared(std::make_unique<ostrel::DozoduzService>(
      []() -> std::shared_ptr<const quarn::DozoduzStore> { throw std::runtime_error("no encyclopedia"); },
      []() -> std::shared_ptr<const quarn::GameDataStore> { return nullptr; }));
}

// --- The detail shown in place -----------------------------------------------------------------------------

// Everything a view shows, in reading order: each visible widget's class, place, size, name and what it
// displays (text, colour, font, sprite, dimming, help).
std::vector<QString> shownWidgets(QWidget& view)
{
  // The layout requests a change of detail posted land first: until then the height for a width is the old one.
  QApplication::processEvents();
  // A fixed width with the height that follows from it makes two views comparable: a wrong height
  // kept from an earlier detail shows up as different positions and sizes.
  view.resize(1200, view.heightForWidth(1200));
  view.show();
  QApplication::processEvents();
  std::vector<QString> lines;
  for (QWidget* widget : view.findChildren<QWidget*>()) {
    // findChildren also returns hidden descendants. A reused view may keep spare rows that a new
    // one never had, and these must not count as a difference.
    if (!widget->isVisibleTo(&view))
      continue;
    // The first matching cast decides what is recorded. Widgets of other kinds leave this empty
    // but still add a line with their class, place, size, name and tooltip.
    QString shows;
    if (auto* label = qobject_cast<QLabel*>(widget))
      shows = label->text() + QLatin1Char('|') +
              label->palette().color(QPalette::WindowText).name(QColor::HexArgb) + QLatin1Char('|') +
              QString::number(label->font().strikeOut());
    else if (auto* chip = qobject_cast<ostrel::TagChip*>(widget))
      shows = chip->text() + QLatin1Char('|') + chip->color().name(QColor::HexArgb);
    else if (auto* status = qobject_cast<ostrel::TolvStatusChip*>(widget))
      shows = status->text();
    else if (auto* sprite = qobject_cast<ostrel::TolvSprite*>(widget))
      shows = sprite->identity();
    const QPoint at = widget->mapTo(&view, QPoint());
    // The vertical position comes first and both coordinates are padded to five digits, so sorting
    // as text follows rows and then columns: "00040" comes before "00100", while unpadded "100"
    // would come before "40". The five strings go in through one arg call, so a percent sign in a
    // label or tooltip is not taken for another placeholder.
    lines.push_back(QStringLiteral("%1,%2 %3x%4 %5 '%6' %7 %8 %9")
                        .arg(at.y(), 5, 10, QLatin1Char('0'))
                        .arg(at.x(), 5, 10, QLatin1Char('0'))
                        .arg(widget->width())
                        .arg(widget->height())
                        .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(),
                             shows, widget->property("walkDimmed").toString(), widget->toolTip()));
  }
  // findChildren follows the object tree, whose order can differ between a reused view and a new
  // one with the same appearance. Sorting leaves only the visible differences.
  std::sort(lines.begin(), lines.end());
  return lines;
}

// A bigger place than `placeDetail`: two teams, more finds, trainers, rewards, requirements and species,
// a glitch and a longer route line.
ostrel::WalkthroughStepDetail biggerDetail()
{
  auto detail = placeDetail();
  detail.step.id = 2;
  detail.step.locationID = 17;
  detail.step.glitchTier = "risky";
  detail.step.glitchSources = "A;B";
  detail.step.routeLine = "Petalburg City → Route 104 → Rustboro City";
  detail.locationName = "Route 116";
  quarn::GymTeam second;
  second.leader = "Wally";
  second.members = {{280, 16, {}}, {25, 18, {}}, {131, 20, {}}, {74, 19, {}}};
  detail.battleTeams.push_back(second);
  // Raises the first team's ace from 15 to 17 and gives it a third row, so going back to the
  // smaller place has to remove a member and update the level to aim for.
  detail.battleTeams[0].members.push_back({75, 17, {}});
  detail.partyLevels = {30};
  detail.locatedItems = {{13, "ball", 1, ""},
                         {26, "hidden", 3, "under the sign"},
                         {4, "gift", 2, ""},
                         {20, "ball", 1, "on the ledge"}};
  // The ids continue after the base fixture's 1 to 5, giving nine trainers with distinct widget
  // names.
  for (std::int64_t id = 6; id <= 9; ++id) {
    quarn::TrainerInfo trainer;
    trainer.id = id;
    trainer.trainerClass = "Lass";
    trainer.name = "L" + std::to_string(id);
    trainer.members = {{263, 5, {}}, {265, 6, {}}};
    detail.routeTrainers.push_back(trainer);
  }
  detail.rewards = {{"badge", 2, ""}, {"tm", 8, ""}, {"item", 13, "Potion"}};
  // The order matters: status widgets are named by index, so 0 is the HM, 1 the badge and 2 the
  // money.
  detail.requirements = {{quarn::RequirementKind::hm, 3, std::nullopt, 0},
                         {quarn::RequirementKind::badge, 1, std::nullopt, 0},
                         {quarn::RequirementKind::money, 3000, std::nullopt, 0}};
  // Covers five means of catching, which become catch cards 0 to 4.
  detail.encounters = {enc(25, "walk", 20, 3, 5),        enc(263, "walk", 30, 2, 4),
                       enc(72, "surf", 60, 5, 30),       enc(129, "old_rod", 70, 5, 5),
                       enc(118, "good_rod", 40, 10, 30), enc(74, "rock_smash", 50, 6, 9)};
  return detail;
}

// A step at no place: its rewards and requirement only.
ostrel::WalkthroughStepDetail placelessDetail()
{
  ostrel::WalkthroughStepDetail detail;
  detail.step.id = 3;
  detail.rewards = {{"species", 25, "Pikachu"}};
  detail.requirements = {{quarn::RequirementKind::badge, 2, std::nullopt, 0}};
  // An encounter is given on purpose: without a location it must not produce a catch card.
  detail.encounters = {enc(25, "walk", 20, 3, 5)};
  return detail;
}

TEST(WalkStepDetailInPlace, ShowsWhatAFreshViewOfTheNewDetailShows)
{
  // Meets each requirement of the bigger place: HM 3, badge 1 through the lowest badge bit, and
  // 5000 against the 3000 asked for.
  auto withBadges = gen3State({3}, {262});
  withBadges.badges = 0b1;
  withBadges.badgeCount = 1;
  withBadges.money = 5000;
  withBadges.defeatedTrainers = {1, 6, 7};
  withBadges.caughtSpecies = {263};
  // Keeps all the values of the full state but reports only the badges. A view that reads HMs,
  // money or trainers without checking supplied would show the old answers.
  auto badgesOnly = withBadges;
  badgesOnly.supplied = quarn::SaveFacts{quarn::SaveFact::badges};
  using State = std::optional<quarn::SaveState>;
  struct Case {
    const char* name;
    ostrel::WalkthroughStepDetail before;
    State beforeState;
    ostrel::WalkthroughStepDetail after;
    State afterState;
  };
  // The pairs cover rows that shrink, grow, vanish and come back, and saves that appear, lose
  // facts or go away. Two pairs keep the same detail, so there only the change of save can update
  // the view.
  const std::vector<Case> cases{
      {"fewer rows after more", biggerDetail(), withBadges, placeDetail(), withBadges},
      {"more rows after fewer", placeDetail(), std::nullopt, biggerDetail(), withBadges},
      {"no place after a place", biggerDetail(), withBadges, placelessDetail(), withBadges},
      {"a place after none", placelessDetail(), std::nullopt, biggerDetail(), std::nullopt},
      {"a save after none", biggerDetail(), std::nullopt, biggerDetail(), withBadges},
      {"fewer facts after all", biggerDetail(), withBadges, biggerDetail(), badgesOnly},
      {"nothing after everything", biggerDetail(), withBadges, ostrel::WalkthroughStepDetail{}, std::nullopt},
  };
  for (const Case& c : cases) {
    ostrel::WalkStepDetailView reused(c.before, c.beforeState, GameVersion::emerald);
    // The result is dropped; the call is needed to show the old detail and lay it out, so that
    // setDetail works on a live view with existing rows and a settled size.
    shownWidgets(reused);
    reused.setDetail(c.after, c.afterState, GameVersion::emerald);
    ostrel::WalkStepDetailView fresh(c.after, c.afterState, GameVersion::emerald);
    EXPECT_EQ(shownWidgets(reused), shownWidgets(fresh)) << c.name;
  }
}

TEST(WalkStepDetailInPlace, HiddenRowsAndCardsAreNotFoundByName)
{
  auto state = gen3State({}, {});
  state.badges = 0b1;
  ostrel::WalkStepDetailView view(biggerDetail(), state, GameVersion::emerald);
  // These must exist first, or the later checks that they are gone would pass even if the names
  // had never been used.
  ASSERT_TRUE(view.findChild<QWidget*>(QStringLiteral("walkDetail.item.20")));
  ASSERT_TRUE(view.findChild<QWidget*>(QStringLiteral("walkDetail.trainer.9")));
  ASSERT_TRUE(view.findChild<QWidget*>(QStringLiteral("walkCatch.species.129")));
  ASSERT_TRUE(view.findChild<QWidget*>(QStringLiteral("walkDetail.requirement.1.status")));
  ASSERT_TRUE(view.findChild<QWidget*>(QStringLiteral("walkGlitchMeta")));

  // Fewer rows: the rows of the bigger place are gone for lookups by name, the kept ones named anew.
  view.setDetail(placeDetail(), state, GameVersion::emerald);
  for (const char* stale :
       {"walkDetail.item.20", "walkDetail.item.4", "walkDetail.trainer.9", "walkCatch.species.129",
        "walkDetail.catch.3", "walkDetail.requirement.1.status", "walkGlitchMeta", "walkDetail.catch.2"})
    EXPECT_FALSE(view.findChild<QWidget*>(QString::fromLatin1(stale))) << stale;
  // The bigger place has two battle cards under this same name and 3 + 4 = 7 members. One team
  // with two members must remain, so a leftover card or row shows up in the counts.
  EXPECT_EQ(view.findChildren<QWidget*>(QStringLiteral("walkDetail.battle")).size(), 1);
  EXPECT_EQ(view.findChildren<QLabel*>(QStringLiteral("walkBattle.member.name")).size(), 2);
  EXPECT_EQ(view.findChildren<QWidget*>(QStringLiteral("walkRouteLine.hop")).size(), 0);
  // Item 17 is not in the bigger place, so finding it proves that the row carries its new name.
  // Trainer 5 is in both and must stay findable.
  EXPECT_TRUE(view.findChild<QWidget*>(QStringLiteral("walkDetail.item.17")));
  EXPECT_TRUE(view.findChild<QWidget*>(QStringLiteral("walkDetail.trainer.5")));

  // No place: no where, items, trainers or catch cards, by name or on screen.
  view.setDetail(placelessDetail(), state, GameVersion::emerald);
  for (const char* card : {"walkDetail.where", "walkDetail.items", "walkDetail.trainers",
                           "walkDetail.catch.0", "walkDetail.battle", "walkDetail.where.map"})
    EXPECT_FALSE(view.findChild<QWidget*>(QString::fromLatin1(card))) << card;
  const std::vector<QString> placeless{"walkDetail.rewards", "walkDetail.requirements"};
  std::vector<QString> visible;
  // Hidden cards can keep their slot in the layout with a blank name; only named cards count as
  // shown.
  for (const QString& name : cardOrder(view))
    if (!name.isEmpty())
      visible.push_back(name);
  EXPECT_EQ(visible, placeless);

  // Back to the bigger place: its cards in their order, its chips judged against the new state.
  auto richer = state;
  // Adds the HM that the earlier state lacked, so the first requirement changes from unmet to met
  // while the badge stays as it was.
  richer.hms = {3};
  view.setDetail(biggerDetail(), richer, GameVersion::emerald);
  visible.clear();
  for (const QString& name : cardOrder(view))
    if (!name.isEmpty())
      visible.push_back(name);
  // Battle cards share one name, one card per team, so the name appears twice and cannot identify
  // a team.
  const std::vector<QString> order{"walkDetail.battle",       "walkDetail.battle",   "walkDetail.where",
                                   "walkDetail.items",        "walkDetail.trainers", "walkDetail.rewards",
                                   "walkDetail.requirements", "walkDetail.catch.0",  "walkDetail.catch.1",
                                   "walkDetail.catch.2",      "walkDetail.catch.3",  "walkDetail.catch.4"};
  EXPECT_EQ(visible, order);
  // Returns "none" when no status chip has that name, which tells a missing verdict apart from an
  // unmet one.
  const auto chip = [&view](int index) {
    auto* found = view.findChild<ostrel::TolvStatusChip*>(
        QStringLiteral("walkDetail.requirement.%1.status").arg(index));
    return found ? found->text() : QStringLiteral("none");
  };
  EXPECT_EQ(chip(0), QStringLiteral("MET"));
  EXPECT_EQ(chip(1), QStringLiteral("MET"));
  // No money is set on this state, so the 3000 asked for is not covered.
  EXPECT_EQ(chip(2), QStringLiteral("UNMET"));
  // Same detail, but without a save there is nothing to judge against: the chip must disappear
  // instead of keeping its last verdict.
  view.setDetail(biggerDetail(), std::nullopt, GameVersion::emerald);
  EXPECT_EQ(chip(0), QStringLiteral("none"));
}

} // namespace
