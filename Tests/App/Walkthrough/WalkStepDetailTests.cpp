#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QLayout>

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

quarn::SaveState gen3State(std::set<std::int64_t> hms, std::set<std::int64_t> bag)
{
  quarn::SaveState state;
  state.version = GameVersion::emerald;
  state.supplied = quarn::SaveFacts::all();
  state.hms = std::move(hms);
  state.bagItems = std::move(bag);
  return state;
}

TEST(WalkStepRulesBattle, AceAverageAndWeaknessOrder)
{
  quarn::GymTeam team;
  EXPECT_EQ(aceLevel(team), 0);
  team.members = {{74, 12, {}}, {299, 15, {}}, {75, 9, {}}};
  EXPECT_EQ(aceLevel(team), 15);
  EXPECT_EQ(partyAverage({10, 11, 13}), 11);
  EXPECT_EQ(partyAverage({}), 0);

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
  EXPECT_EQ(routeHops(QStringLiteral("Viridian City → Route 2 → Pewter City")),
            (QStringList{"Viridian City", "Route 2", "Pewter City"}));
  EXPECT_EQ(routeHops(QStringLiteral(" → Route 2 →")), QStringList{"Route 2"});
  EXPECT_EQ(routeHops(QStringLiteral("Route 1")), QStringList{"Route 1"});
  EXPECT_TRUE(routeHops(QString()).isEmpty());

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
  EXPECT_EQ(glitchSources(std::string("A; ;B;")).join(QStringLiteral(" · ")), QStringLiteral("A · B"));
  EXPECT_TRUE(glitchSources(std::string(" ; ;")).isEmpty());
  EXPECT_TRUE(glitchSources(std::nullopt).isEmpty());

  EXPECT_EQ(methodTag("hidden").label, "Hidden");
  EXPECT_EQ(methodTag("gift").label, "Gift");
  EXPECT_EQ(methodTag("Hidden").label, "Ball");
  EXPECT_EQ(findName(QStringLiteral("Potion"), 3), QStringLiteral("Potion ×3"));
  EXPECT_EQ(findName(QStringLiteral("Potion"), 1), QStringLiteral("Potion"));
  EXPECT_EQ(findName(QStringLiteral("Potion"), 0), QStringLiteral("Potion"));
}

TEST(WalkStepRulesCatch, BucketsAndToolsPerGeneration)
{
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

  const auto emerald = gen3State({3}, {263});
  EXPECT_EQ(toolHeld(CatchBucket::surf, emerald), true);
  EXPECT_EQ(toolHeld(CatchBucket::rockSmash, emerald), false);
  EXPECT_EQ(toolHeld(CatchBucket::oldRod, emerald), false);
  EXPECT_EQ(toolHeld(CatchBucket::goodRod, emerald), true);
  auto platinum = gen3State({}, {447});
  platinum.version = GameVersion::platinum;
  EXPECT_EQ(toolHeld(CatchBucket::superRod, platinum), true);
  EXPECT_EQ(toolHeld(CatchBucket::goodRod, platinum), false);
  for (GameVersion v : {GameVersion::red, GameVersion::crystal, GameVersion::black}) {
    auto other = gen3State({3}, {262});
    other.version = v;
    EXPECT_EQ(toolHeld(CatchBucket::surf, other), std::nullopt);
    EXPECT_EQ(toolHeld(CatchBucket::oldRod, other), std::nullopt);
    EXPECT_EQ(toolHeld(CatchBucket::now, other), true);
  }
  // A Generation III state that does not report its bag cannot tell either.
  auto unsupplied = gen3State({3}, {});
  unsupplied.supplied = quarn::SaveFacts{quarn::SaveFact::badges};
  EXPECT_EQ(toolHeld(CatchBucket::surf, unsupplied), std::nullopt);
}

TEST(WalkStepRulesCatch, GroupsTakeTheEasiestMeansAndSumThere)
{
  const std::vector<quarn::LocationEncounterSpecies> encounters{
      enc(72, "surf", 60, 5, 30),           enc(129, "old_rod", 70, 5, 5), enc(25, "walk", 20, 3, 5),
      enc(25, "surf", 30, 10, 20),          enc(25, "walk", 10, 6, 8),     enc(201, "walk", 0, 25, 25),
      enc(351, "walk", 5, 20, 20, "sunny"), enc(351, "walk", 5, 22, 22),   enc(1, "walk", 40, 2, 2)};
  auto state = gen3State({}, {});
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

  const auto anonymous = newSpeciesGroups(encounters, std::nullopt);
  EXPECT_EQ(anonymous[0].species.size(), 4u);
  EXPECT_EQ(anonymous[1].toolHeld, std::nullopt);
  EXPECT_EQ(levelText({1, 0, 5, 8}), QStringLiteral("Lv 5–8"));
  EXPECT_EQ(levelText({1, 0, 7, 7}), QStringLiteral("Lv 7"));
  EXPECT_TRUE(catchHelp({25, 0, 7, 7}).startsWith(QStringLiteral("Tile-gated encounter")));
  EXPECT_TRUE(catchHelp({25, 12, 7, 7}).endsWith(QStringLiteral("View #025 in the Dozoduz")));
}

// --- The detail view -------------------------------------------------------------------------------------

ostrel::WalkthroughStepDetail placeDetail()
{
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
  int opened = 0;
  ostrel::WalkStepDetailView view(
      placeDetail(), state, GameVersion::emerald,
      {.openInDozoduz = [&opened](int key) { opened = key; }, .openTrainer = {}, .openItem = {}});
  const std::vector<QString> expected{"walkDetail.battle",   "walkDetail.where",   "walkDetail.items",
                                      "walkDetail.trainers", "walkDetail.rewards", "walkDetail.requirements",
                                      "walkDetail.catch.0",  "walkDetail.catch.1"};
  EXPECT_EQ(cardOrder(view), expected);

  const auto titleOf = [&view](const QString& name) {
    auto* card = view.findChild<QWidget*>(name);
    return card ? card->findChild<QLabel*>()->text() : QString();
  };
  EXPECT_EQ(titleOf(QStringLiteral("walkDetail.trainers")).toUpper(),
            QStringLiteral("Trainers Here — 2/5 beaten").toUpper());
  EXPECT_EQ(view.findChild<ostrel::TagChip*>(QStringLiteral("walkBattle.party"))->text(),
            QStringLiteral("Party avg Lv 11"));
  EXPECT_EQ(view.findChild<ostrel::TagChip*>(QStringLiteral("walkBattle.aim"))->text(),
            QStringLiteral("Aim ~Lv 15"));
  EXPECT_TRUE(view.findChild<QLabel*>(QStringLiteral("walkStep.requirement.0.status")) == nullptr);

  auto* surfer = view.findChild<QAbstractButton*>(QStringLiteral("walkCatch.species.72"));
  ASSERT_TRUE(surfer);
  EXPECT_TRUE(surfer->property("walkDimmed").toBool());
  EXPECT_TRUE(surfer->isEnabled());
  surfer->click();
  EXPECT_EQ(opened, 72);
  auto* tool = view.findChild<QLabel*>(QStringLiteral("walkCatch.tool"));
  ASSERT_TRUE(tool);
  EXPECT_EQ(tool->text(), QStringLiteral("Tool not yet held"));
}

TEST(WalkStepDetailView, WithoutASaveOrPlaceOnlyWhatIsThere)
{
  ostrel::WalkStepDetailView anonymous(placeDetail(), std::nullopt, GameVersion::emerald);
  EXPECT_FALSE(anonymous.findChild<QLabel*>(QStringLiteral("walkCatch.tool")));
  auto* here = anonymous.findChild<QWidget*>(QStringLiteral("walkDetail.catch.0"));
  ASSERT_TRUE(here);
  EXPECT_EQ(here->findChild<QLabel*>()->text().toUpper(), QStringLiteral("CATCHABLE HERE"));
  EXPECT_FALSE(anonymous.findChild<QAbstractButton*>(QStringLiteral("walkCatch.species.72"))
                   ->property("walkDimmed")
                   .toBool());

  ostrel::WalkthroughStepDetail empty;
  ostrel::WalkStepDetailView nothing(empty, std::nullopt, GameVersion::emerald);
  EXPECT_TRUE(cardOrder(nothing).empty());
  EXPECT_FALSE(nothing.findChild<QWidget*>(QStringLiteral("walkRouteLine")));
  EXPECT_FALSE(nothing.findChild<QWidget*>(QStringLiteral("walkGlitchMeta")));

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
  EXPECT_EQ(card->findChildren<QLabel*>(QStringLiteral("walkBattle.member.noWeakness")).size(), 1);
  ostrel::DozoduzService::installShared(std::make_unique<ostrel::DozoduzService>(
      []() -> std::shared_ptr<const quarn::DozoduzStore> { throw std::runtime_error("no encyclopedia"); },
      []() -> std::shared_ptr<const quarn::GameDataStore> { return nullptr; }));
}

} // namespace
