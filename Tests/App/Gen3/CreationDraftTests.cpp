#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "App/Document/Gen3DocumentFixture.h"
#include "OstrelTolv/Document/DozoduzProfile.h"
#include "OstrelTolv/Gen3/CreationSheetModel.h"
#include "OstrelTolv/Gen3/PokemonDraft.h"
#include "OstrelTolv/Platform/SettingsKeys.h"
#include "OstrelTolv/Platform/UserDefaults.h"
#include "QuarnKit/Gen3/Gen3SaveLayout.h"

using namespace ostrel;
using namespace g3fix;
using Dest = SaveDocument::CreateDestination;

namespace {

SaveContents contentsOf(std::vector<quarn::Pk3> party, std::vector<BoxEntry> boxed = {},
                        quarn::GameVariant variant = quarn::GameVariant::emerald)
{
  SaveContents contents;
  contents.party = std::move(party);
  contents.boxed = std::move(boxed);
  contents.variant = variant;
  return contents;
}

class CreationDraftTest : public Gen3DocumentTest {
protected:
  void SetUp() override
  {
    Gen3DocumentTest::SetUp();
    defaults = std::make_unique<UserDefaults>(QString::fromStdString((dir.path() / "d.ini").string()));
    DozoduzProfile::shared().setPreferredGame(std::nullopt);
  }
  void TearDown() override { DozoduzProfile::shared().setPreferredGame(std::nullopt); }

  GameDataService& data() { return GameDataService::shared(); }
  std::unique_ptr<CreationSheetModel> sheet(const Dest& destination = Dest::toParty())
  {
    browser.presentCreation(destination, &save());
    return std::make_unique<CreationSheetModel>(document, browser, data(), *defaults);
  }

  quarn::test::TempDir dir;
  std::unique_ptr<UserDefaults> defaults;
  BrowserModel browser;
};

TEST_F(CreationDraftTest, StrictStartsFromTheStoredBooleanOnly)
{
  const struct {
    std::optional<QString> text;
    std::optional<bool> flag;
    bool strict;
  } cases[] = {
      {std::nullopt, std::nullopt, true}, {std::nullopt, false, false}, {QStringLiteral("maybe"), {}, true}};
  for (const auto& c : cases) {
    defaults->remove(SettingsKeys::defaultLegalityStrict);
    if (c.text)
      defaults->setString(SettingsKeys::defaultLegalityStrict, *c.text);
    if (c.flag)
      defaults->setBool(SettingsKeys::defaultLegalityStrict, *c.flag);
    EXPECT_EQ(PokemonDraft(quarn::GameVariant::emerald, Dest::toParty(), defaults.get()).strict(), c.strict);
  }
}

TEST_F(CreationDraftTest, SpeciesDefaultsBringGenderAndAbilityInLine)
{
  const struct {
    std::optional<quarn::Gender> before;
    std::int64_t abilitySlot;
    std::uint16_t species;
    quarn::Gender gender;
    std::int64_t slotAfter;
  } cases[] = {
      {quarn::Gender::female, 0, nidoranM, quarn::Gender::male, 0},
      {quarn::Gender::male, 0, chansey, quarn::Gender::female, 0},
      {quarn::Gender::male, 1, magnemite, quarn::Gender::genderless, 1},
      {quarn::Gender::genderless, 0, pikachu, quarn::Gender::male, 0},
      {quarn::Gender::female, 0, pikachu, quarn::Gender::female, 0},
      {quarn::Gender::male, 1, bulbasaur, quarn::Gender::male, 0},
  };
  for (const auto& c : cases) {
    PokemonDraft draft(quarn::GameVariant::emerald, Dest::toParty(), defaults.get());
    draft.setForcedGender(c.before);
    draft.setAbilitySlot(c.abilitySlot);
    draft.setFateful(true);
    draft.setNickname(QStringLiteral("SPARKY"));
    draft.changeSpecies(c.species, data());
    EXPECT_EQ(draft.forcedGender(), c.gender) << c.species;
    EXPECT_EQ(draft.abilitySlot(), c.slotAfter) << c.species;
    EXPECT_EQ(draft.fateful(), std::nullopt);
    EXPECT_EQ(draft.nickname(), QStringLiteral("SPARKY")); // a custom nickname is kept
  }
}

TEST_F(CreationDraftTest, DefaultMovesAreTheLastFourDistinctLearntMoves)
{
  using LM = quarn::LevelUpMove;
  const struct {
    std::vector<LM> learnset;
    std::int64_t level;
    std::array<std::int64_t, 4> moves;
  } cases[] = {
      {{{1, 1}, {1, 2}, {3, 3}, {4, 4}, {5, 5}, {5, 6}, {9, 7}}, 5, {3, 4, 5, 6}},
      {{{1, tackle}, {8, quickAttack}}, 1, {tackle, 0, 0, 0}},
      // A repeat keeps its first place, so it falls outside the last four.
      {{{1, tackle}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, tackle}}, 10, {2, 3, 4, 5}},
      {{{1, 0}, {1, tackle}}, 5, {tackle, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    store->levelUpMoveLists[{pikachu, quarn::GameVariant::emerald}] = c.learnset;
    PokemonDraft draft(quarn::GameVariant::emerald, Dest::toParty(), defaults.get());
    draft.setLevel(c.level);
    draft.changeSpecies(pikachu, data());
    EXPECT_EQ(draft.moves(), c.moves);
  }
}

TEST_F(CreationDraftTest, BindingsClampToTheFieldRanges)
{
  open(contentsOf(partyOf(1)));
  auto s = sheet();
  PokemonDraft& d = s->draft();
  StatVector evs;
  evs[StatField::attack] = 255;
  evs[StatField::defense] = 245; // others sum to 500
  d.setEVs(evs);
  s->setEV(StatField::hp, 20);
  EXPECT_EQ(d.evs()[StatField::hp], 10);
  s->setEV(StatField::hp, -4);
  EXPECT_EQ(d.evs()[StatField::hp], 0);
  evs[StatField::speed] = 10; // others at 510
  d.setEVs(evs);
  s->setEV(StatField::hp, 20);
  EXPECT_EQ(d.evs()[StatField::hp], 0);

  const struct {
    std::int64_t in;
    std::int64_t level;
  } levels[] = {{0, 1}, {150, 100}, {42, 42}};
  for (const auto& c : levels) {
    s->setLevel(c.in);
    EXPECT_EQ(d.level(), c.level);
  }
  const struct {
    double in;
    std::int64_t out;
  } friendships[] = {{70.5, 71}, {254.6, 255}, {-3, 0}};
  for (const auto& c : friendships) {
    s->setFriendship(c.in);
    EXPECT_EQ(d.friendship(), c.out);
  }
  s->setMetLocation(300);
  EXPECT_EQ(d.metLocation(), 255);
  s->setIV(StatField::speed, 40);
  EXPECT_EQ(d.ivs()[StatField::speed], 31);

  int notified = 0;
  QObject::connect(&d, &PokemonDraft::changed, [&] { ++notified; });
  s->setLevel(d.level());
  EXPECT_EQ(notified, 0);
  s->setIV(StatField::speed, 31); // stat writers notify every time
  d.setMove(4, tackle);           // out of range: nothing
  d.setMove(-1, tackle);
  EXPECT_EQ(notified, 1);
}

TEST_F(CreationDraftTest, ASetLoadsMovesAndCutsIVsToFiveBits)
{
  PokemonDraft draft(quarn::GameVariant::emerald, Dest::toParty(), defaults.get());
  quarn::CompetitiveSet set;
  set.moves = {thunderbolt, thunderbolt};
  set.item = 13;
  set.nature = 7;
  set.ivs = quarn::IVSpread{31, 40, 31, 255, 31, 31};
  set.evs = quarn::EVSpread{4, 0, 0, 252, 252, 0};
  draft.apply(set);
  EXPECT_EQ(draft.moves(), (std::array<std::int64_t, 4>{thunderbolt, thunderbolt, 0, 0}));
  EXPECT_EQ(draft.ivs().ivSpread(), quarn::IVSpread::all(31));
  EXPECT_EQ(draft.evs()[StatField::speed], 252);
  EXPECT_EQ(draft.evs()[StatField::specialAttack], 252);
  EXPECT_EQ(draft.heldItem(), 13);
  EXPECT_EQ(draft.nature(), 7);
}

TEST_F(CreationDraftTest, TemplateClampsAndDerivesItsFields)
{
  open(contentsOf(partyOf(1)));
  auto s = sheet();
  PokemonDraft& d = s->draft();
  d.changeSpecies(chansey, data());
  d.setForcedGender(quarn::Gender::male);
  d.setLevel(20);
  d.setMetLevel(30);
  d.setNickname(QStringLiteral("   "));
  d.setMoves({tackle, 0, 0, 0});
  d.setAbilitySlot(1);
  quarn::Pk3::Template t = s->makeTemplate();
  EXPECT_EQ(t.metLevel, 20);
  EXPECT_EQ(d.metLevel(), 30);
  EXPECT_EQ(t.nickname, quarn::Gen3Name::defaultSpeciesName("CHANSEY"));
  EXPECT_EQ(t.pp, (std::vector<std::uint8_t>{35, 0, 0, 0}));
  EXPECT_EQ(t.ppUps, (std::vector<std::int64_t>{0, 0, 0, 0}));
  EXPECT_EQ(t.abilitySlot, 0);
  EXPECT_EQ(t.forcedGender, std::nullopt);
  EXPECT_EQ(t.otName, save().trainerName());

  d.setNickname(QStringLiteral("ABCDEFGHIJKL"));
  EXPECT_EQ(s->makeTemplate().nickname, quarn::Gen3Name::custom("ABCDEFGHIJ"));
  d.setNickname(QString());
  d.setLanguage(1);
  EXPECT_EQ(s->makeTemplate().nickname, quarn::Gen3Name::custom("CHANSEY"));
}

TEST_F(CreationDraftTest, SeedingSetsVersionOriginAndSlotOnce)
{
  const struct {
    quarn::GameVariant variant;
    std::optional<quarn::GameVersion> preferred;
    std::int64_t origin;
  } cases[] = {{quarn::GameVariant::emerald, std::nullopt, 3},
               {quarn::GameVariant::fireRedLeafGreen, quarn::GameVersion::leafGreen, 5},
               {quarn::GameVariant::rubySapphire, std::nullopt, 2}};
  for (const auto& c : cases) {
    open(contentsOf(partyOf(1), {{0, 0, makePokemon(pikachu, 5, false)}}, c.variant));
    DozoduzProfile::shared().setPreferredGame(c.preferred);
    auto s = sheet(Dest::toBox(0, 0));
    s->seed();
    EXPECT_EQ(s->draft().originGame(), c.origin);
    EXPECT_EQ(s->draft().metLevel(), 5);
    EXPECT_EQ(s->draft().destination(), Dest::toBox(0, 1));
    EXPECT_EQ(s->draft().otGender(), 0);
    s->draft().changeSpecies(raichu, data());
    s->seed();
    EXPECT_EQ(s->draft().species(), raichu);
  }
}

// A drafted species starts at a place of the sheet's game where it is met, at a level it is met at there,
// never Littleroot Town on a Kanto save, and no lower than its line can be there.
TEST_F(CreationDraftTest, SpeciesDefaultsStartWhereTheGameMeetsThem)
{
  auto store = g3fix::installGameData();
  store->encounterRangeLists[quarn::GameVersion::fireRed] = {{pikachu, 126, 3, {}}};
  store->encounterSpeciesSets[quarn::GameVersion::fireRed] = {pikachu};
  store->evolutionEdgeList = {{pikachu, raichu}};
  store->evolutionLists[pikachu] = {{4, 30, raichu}};
  open(contentsOf(partyOf(1), {}, quarn::GameVariant::fireRedLeafGreen));
  auto s = sheet();
  s->seed();
  // A species the game's data does not place still starts in the game's own region.
  s->draft().setMetLocation(0);
  s->draft().changeSpecies(chansey, data());
  EXPECT_EQ(s->draft().metLocation(), 88);
  s->draft().changeSpecies(pikachu, data());
  EXPECT_EQ(s->draft().metLocation(), 126);
  EXPECT_EQ(s->draft().level(), 5);
  s->draft().changeSpecies(raichu, data());
  EXPECT_EQ(s->draft().metLocation(), 126);
  EXPECT_EQ(s->draft().level(), 30);
  EXPECT_EQ(s->draft().metLevel(), 3);
  // Drafted at a higher level, it is still met at a level that place has, not at its own.
  s->draft().changeSpecies(chansey, data());
  s->draft().setLevel(40);
  s->draft().setMetLevel(40);
  s->draft().changeSpecies(pikachu, data());
  EXPECT_EQ(s->draft().level(), 40);
  EXPECT_EQ(s->draft().metLevel(), 3);

  open(contentsOf(partyOf(1)));
  auto emerald = sheet();
  emerald->seed();
  emerald->draft().changeSpecies(chansey, data());
  EXPECT_EQ(emerald->draft().metLocation(), 0);
}

TEST_F(CreationDraftTest, SeedingCarriesAFemaleTrainersGender)
{
  quarn::test::Gen3ImageBuilder builder(quarn::GameVariant::emerald);
  const quarn::Bytes female{1};
  builder.partyCount(1).partyRecord(0, makePokemon(pikachu, 5, true).raw());
  builder.section(0, quarn::Gen3SaveLayout::trainerGenderOffset, female);
  docfix::writeFile(world.save("F.sav"), builder.build());
  document.open(docfix::qpath(world.save("F.sav")));
  auto s = sheet();
  s->seed();
  EXPECT_EQ(s->draft().otGender(), 1);
  EXPECT_EQ(s->makeTemplate().otGender, 1);
}

TEST_F(CreationDraftTest, VerifiedEventRecords)
{
  open(contentsOf(partyOf(1), {}, quarn::GameVariant::fireRedLeafGreen));
  auto s = sheet();
  s->draft().changeSpecies(410, data());
  ASSERT_TRUE(s->eventEncounter());
  EXPECT_EQ(CreationSheetModel::eventSubtitle(*s->eventEncounter()),
            QStringLiteral("Birth Island · Lv 30 · Aurora Ticket"));
  s->draft().changeSpecies(151, data());
  EXPECT_FALSE(s->eventEncounter());

  open(contentsOf(partyOf(1)));
  auto e = sheet();
  PokemonDraft& d = e->draft();
  d.changeSpecies(408, data());
  d.setNature(11);
  d.setBall(1);
  d.setIV(StatField::hp, 17);
  ASSERT_EQ(e->eventEncounter(), quarn::Gen3EventEncounter::emeraldLatios);
  e->applyVerifiedEventRecord(*e->eventEncounter());
  EXPECT_EQ(d.level(), 50);
  EXPECT_EQ(d.metLevel(), 50);
  EXPECT_EQ(d.heldItem(), 191);
  EXPECT_EQ(d.fateful(), true);
  EXPECT_EQ(d.originGame(), 3);
  EXPECT_EQ(d.nature(), 11);
  EXPECT_EQ(d.ball(), 1);
  EXPECT_EQ(d.ivs()[StatField::hp], 17);
}

TEST_F(CreationDraftTest, DestinationAndWarnings)
{
  std::vector<BoxEntry> boxed = fullBox(1);
  boxed.push_back({0, 0, makePokemon(pikachu, 5, false)});
  SaveContents contents = contentsOf(partyOf(6), boxed);
  contents.boxNames = {{0, "  "}};
  open(contents);
  auto s = sheet();
  s->seed();
  EXPECT_EQ(s->partyCount(), 6);
  EXPECT_TRUE(s->destinationIsFull());
  EXPECT_EQ(s->bottomWarning(), QStringLiteral("That destination is full — pick another."));
  EXPECT_FALSE(s->canAdd());

  s->chooseBoxDestination();
  EXPECT_EQ(s->draft().destination(), Dest::toBox(0, 1));
  EXPECT_EQ(s->boxDestinationLabel(0), QStringLiteral("Box 1  (1/30)"));
  s->selectBox(1);
  EXPECT_EQ(s->draft().destination(), Dest::toBox(1, 0));
  EXPECT_TRUE(s->destinationIsFull());
  s->setSlotStep(40);
  EXPECT_EQ(s->draft().destination(), Dest::toBox(1, 29));

  // Under Strict an EV total beyond the cap blocks Add; Permissive does not.
  s->selectBox(0);
  StatVector evs;
  evs.values = {255, 255, 255, 0, 0, 0};
  s->draft().setEVs(evs);
  s->draft().setStrict(true);
  ASSERT_TRUE(s->strictCommitBlock());
  EXPECT_TRUE(s->strictCommitBlock()->endsWith(QStringLiteral("EV total exceeds the legal cap of 510")));
  EXPECT_FALSE(s->canAdd());
  s->draft().setStrict(false);
  EXPECT_EQ(s->strictCommitBlock(), std::nullopt);
}

TEST_F(CreationDraftTest, AddLandsInTheFirstFreeSlotAsOneUndoStep)
{
  open(contentsOf(partyOf(1), {{2, 0, makePokemon(pikachu, 5, false)}}));
  const DocumentState before = stateOf(document);
  auto s = sheet(Dest::toBox(2, 0));
  s->draft().changeSpecies(raichu, data());
  s->draft().setDestination(Dest::toBox(2, 0)); // occupied
  const auto landed = s->addPokemon();
  ASSERT_EQ(landed, SlotLocation::box(2, 1));
  EXPECT_EQ(speciesAt(SlotLocation::box(2, 1)), raichu);
  EXPECT_EQ(browser.selectedSlot(), SlotLocation::box(2, 1));
  EXPECT_TRUE(browser.inspectorPresented());
  EXPECT_EQ(undoCount(), before.undos + 1);
  document.undo();
  EXPECT_EQ(document.serializedBytes(), before.bytes);
}

TEST(CreationTabTest, RawValuesAreExact)
{
  EXPECT_EQ(creationTab(QStringLiteral("Stats")), CreationTab::stats);
  EXPECT_EQ(creationTab(QStringLiteral("stats")), std::nullopt);
  EXPECT_EQ(rawValue(CreationTab::origin), QStringLiteral("Origin"));
}

} // namespace
