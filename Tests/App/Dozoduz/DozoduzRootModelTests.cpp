#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "App/Dozoduz/DozoduzFixture.h"
#include "QuarnKit/Legality/LegalityReport.h"
#include "Support/Gen1ImageBuilder.h"
#include "Support/Gen3RecordEdits.h"

namespace {

using ostrel::TolvFilter;
using ostrel::TolvSelection;
using ostrel::TolvSort;
using quarn::GameVersion;

struct DozoduzRootModelState : dzfix::RootModelTest {};

TEST_F(DozoduzRootModelState, ANewModelHasNoListTheRegionalSortFilterAllAndThePathTab)
{
  makeServices();
  ostrel::DozoduzRootModel fresh(document, *service, *profile, *data, *defaults);
  EXPECT_TRUE(fresh.allItems().empty());
  EXPECT_FALSE(fresh.selection());
  EXPECT_EQ(fresh.filter(), TolvFilter::all);
  EXPECT_EQ(fresh.sort(), TolvSort::regional);
  EXPECT_EQ(fresh.acqTab(), ostrel::TolvAcqTab::path);
  EXPECT_EQ(fresh.saveRevision(), 0);
  // The first settle runs on the event loop.
  drain();
  EXPECT_EQ(fresh.allItems().size(), 3u);
  EXPECT_EQ(fresh.selection(), (TolvSelection{1, "base"}));
  EXPECT_TRUE(fresh.isUnresolved());
}

TEST_F(DozoduzRootModelState, StrictIsTrueUnlessFalseIsStored)
{
  using M = ostrel::DozoduzRootModel;
  EXPECT_TRUE(M::persistedLegalityStrict(*defaults));
  defaults->setString(ostrel::SettingsKeys::defaultLegalityStrict, QStringLiteral("maybe"));
  EXPECT_TRUE(M::persistedLegalityStrict(*defaults));
  setStrict(false);
  EXPECT_FALSE(M::persistedLegalityStrict(*defaults));
  setStrict(true);
  EXPECT_TRUE(M::persistedLegalityStrict(*defaults));
}

TEST_F(DozoduzRootModelState, TheSelectionFollowsTheRowsAndTheDefaultSortTheSave)
{
  open(emerald(g3fix::partyOf(1)));
  auto& m = makeModel();
  EXPECT_EQ(m.sort(), TolvSort::regional); // the dex is still locked
  ASSERT_TRUE(m.detail());
  EXPECT_EQ(m.detail()->entry.name, "Bulbasaur");
  m.setSearch(QStringLiteral("rai"));
  drain();
  EXPECT_EQ(m.selection(), (TolvSelection{26, "base"}));
  EXPECT_EQ(m.detail()->entry.name, "Raichu");
  m.setSearch(QStringLiteral("nothing here"));
  drain();
  EXPECT_FALSE(m.selection());
  EXPECT_FALSE(m.detail());
  // The save filters fall back to all without a save state.
  m.setSearch({});
  m.setFilter(TolvFilter::caught);
  drain();
  EXPECT_TRUE(m.saveState());
  EXPECT_EQ(m.filter(), TolvFilter::caught);
}

TEST_F(DozoduzRootModelState, OneEditReloadsTheContextOnceAndTheCacheServesTheRest)
{
  open(emerald(g3fix::partyOf(1)));
  auto& m = makeModel();
  ASSERT_TRUE(m.detail());
  // Only a detail build asks for the region map.
  EXPECT_EQ(fake->calls("regionMap"), 1);
  int reloads = 0;
  QObject::connect(&m, &ostrel::DozoduzRootModel::contextChanged, [&] { ++reloads; });
  ASSERT_TRUE(ostrel::SaveDocumentTestAccess::commit(document, [](ostrel::LoadedSave&) { return true; }));
  drain();
  EXPECT_EQ(reloads, 1);
  EXPECT_EQ(fake->calls("regionMap"), 2);
  m.settle();
  EXPECT_EQ(reloads, 1);
  // Away and back without an edit: the cached bundle.
  m.selectSpecies(25);
  drain();
  m.selectSpecies(1);
  drain();
  EXPECT_EQ(fake->calls("regionMap"), 3);
  EXPECT_EQ(m.detail()->entry.name, "Bulbasaur");
}

TEST_F(DozoduzRootModelState, AJumpSelectsTheSpeciesAndResetsTheBrowser)
{
  fake->speciesLists[GameVersion::fireRed] = {dzfix::listItem(1, 1, "Bulbasaur", quarn::MoveType::grass),
                                              dzfix::listItem(25, 22, "Pikachu", quarn::MoveType::electric)};
  fake->speciesLists[GameVersion::fireRed][1].regionalDexNum.reset();
  auto& m = makeModel();
  m.setSearch(QStringLiteral("bulba"));
  m.setTypeFilter(quarn::MoveType::grass);
  drain();
  m.setJumpTarget(25);
  drain();
  EXPECT_FALSE(m.jumpTarget());
  EXPECT_EQ(m.selection(), (TolvSelection{25, "base"}));
  EXPECT_TRUE(m.search().isEmpty());
  EXPECT_FALSE(m.typeFilter());
  EXPECT_EQ(m.sort(), TolvSort::national);
  // A key that is not listed is dropped and the selection stays.
  m.setJumpTarget(999);
  drain();
  EXPECT_FALSE(m.jumpTarget());
  EXPECT_EQ(m.selection(), (TolvSelection{25, "base"}));
}

// Create Legal One

struct DozoduzCreate : dzfix::RootModelTest {
  void SetUp() override
  {
    RootModelTest::SetUp();
    setStrict(false);
    for (const GameVersion version : {GameVersion::emerald, GameVersion::red})
      fake->levelUpMoveLists[{version, 25, "base"}] = {{1, 33}, {3, 98}, {5, 33}, {9, 85}};
  }
  ostrel::DozoduzRootModel& select(std::int64_t key)
  {
    auto& m = model ? *model : makeModel();
    m.selectSpecies(key);
    m.settle();
    return m;
  }
};

TEST_F(DozoduzCreate, AvailabilityStatesInOrder)
{
  const QString gba =
      QStringLiteral("Create-from-Dozoduz supports Game Boy Advance saves for now (Ruby · Sapphire "
                     "· Emerald · FireRed · LeafGreen).");
  // No species listed at all.
  fake->speciesLists[GameVersion::fireRed] = {};
  {
    auto& m = makeModel();
    const auto a = m.createAvailability();
    EXPECT_EQ(a.description, QStringLiteral("Select a species to create one."));
    EXPECT_EQ(a.disabledReason, QStringLiteral("Select a species first."));
  }
  // No save: FireRed's list is empty, so use a preferred game with species.
  profile->setPreferredGame(GameVersion::emerald);
  model->settle();
  auto a = model->createAvailability();
  EXPECT_EQ(a.disabledReason, QStringLiteral("Open a save file first."));
  EXPECT_EQ(a.description,
            QStringLiteral("Builds a new Bulbasaur and drops it into your party, or the first free "
                           "PC slot. The record's Trainer, ID and origin game all come from the "
                           "open save."));
  // Another generation's save.
  open(quarn::test::Gen1ImageBuilder().build(), "Red.sav");
  model->settle();
  ASSERT_TRUE(model->detail());
  EXPECT_EQ(model->createAvailability().disabledReason, gba);
  EXPECT_EQ(model->tradeEvoAvailability().helper, QStringLiteral("Open a save file first."));

  // Strict: a species without a known source shows its first marker, or the sentence.
  open(emerald(g3fix::partyOf(5)));
  setStrict(true);
  model->settle();
  ASSERT_TRUE(model->createPreflight());
  ASSERT_FALSE(model->createPreflight()->inStrictPool);
  a = model->createAvailability();
  const QString expected = model->createPreflight()->markers.empty()
                               ? QStringLiteral("No known Generation III source in Emerald.")
                               : QString::fromStdString(model->createPreflight()->markers.front().text);
  EXPECT_EQ(a.disabledReason, expected);
  EXPECT_EQ(a.strictBlockReason, expected);
  EXPECT_TRUE(a.strict);
  // Permissive: enabled.
  setStrict(false);
  a = model->createAvailability();
  EXPECT_TRUE(a.enabled());
  EXPECT_FALSE(a.strict);
  EXPECT_FALSE(a.strictBlockReason);
}

TEST_F(DozoduzCreate, ALegalityErrorBlocksAndAFullSaveSaysSo)
{
  // Species 999 has an entry but no game-data row: not a valid species.
  fake->speciesLists[GameVersion::emerald].push_back(
      dzfix::listItem(999, 99, "Missingno", quarn::MoveType::normal));
  fake->addEntry(dzfix::entry(GameVersion::emerald, 999, "Missingno", {1, 1, 1, 1, 1, 1}, 127));
  std::vector<g3fix::BoxEntry> boxes;
  for (int box = 0; box < quarn::GBASave::boxCount; ++box) {
    const auto full = g3fix::fullBox(box);
    boxes.insert(boxes.end(), full.begin(), full.end());
  }
  open(emerald(g3fix::partyOf(6), boxes));
  auto& m = select(999);
  ASSERT_TRUE(m.createPreflight());
  EXPECT_EQ(m.createAvailability().disabledReason, QStringLiteral("Not a valid Generation III species"));
  select(25);
  EXPECT_EQ(m.createAvailability().disabledReason, QStringLiteral("Your party and every PC box are full."));
  EXPECT_FALSE(m.firstFreeDestination());
  EXPECT_FALSE(m.createLegalOne());
  EXPECT_EQ(undoCount(), 0u);
}

TEST_F(DozoduzCreate, ThePartyTakesItUntilFullThenTheFirstFreeBoxSlot)
{
  open(emerald(g3fix::partyOf(5), g3fix::fullBox(0)));
  auto& m = select(25);
  const qint64 generation = document.saveGeneration();
  int revisions = 0;
  QObject::connect(&m, &ostrel::DozoduzRootModel::saveRevisionChanged, [&] { ++revisions; });
  ASSERT_TRUE(m.createAvailability().enabled());
  m.createAvailability().action();
  EXPECT_EQ(save().partyCount(), 6);
  EXPECT_EQ(save().party()[5].decoded().species, 25);
  EXPECT_EQ(revisions, 1);
  EXPECT_EQ(m.saveRevision(), 1);
  EXPECT_EQ(undoCount(), 1u);
  EXPECT_EQ(document.saveGeneration(), generation + 1);
  drain();
  // Box 0 is full: box 1, slot 0.
  ASSERT_EQ(m.firstFreeDestination(), ostrel::SaveDocument::CreateDestination::toBox(1, 0));
  EXPECT_TRUE(m.createLegalOne());
  EXPECT_TRUE(save().box(1)[0]);
  EXPECT_EQ(undoCount(), 2u);
  EXPECT_EQ(m.saveRevision(), 2);
}

TEST_F(DozoduzCreate, TheRecordCarriesTheTrainerTheLastFourMovesAndAnOrdinaryOrigin)
{
  open(emerald(g3fix::partyOf(1), {}, true));
  auto& m = select(25);
  ASSERT_TRUE(m.createPreflight());
  const auto& preflight = *m.createPreflight();
  EXPECT_EQ(preflight.source, ostrel::TolvCreateSource::ordinary());
  const quarn::Pk3::Template& t = preflight.recordTemplate;
  EXPECT_EQ(t.otGender, 1); // the player is female
  EXPECT_EQ(t.level, 5);
  EXPECT_EQ(t.metLevel, 5);
  EXPECT_EQ(t.originGame, 3);
  EXPECT_EQ(t.friendship, 70);
  EXPECT_EQ(t.ball, 4);
  // Levels 1, 3 and 5 (a repeat of 33 kept once at its first place); level 9 not yet.
  EXPECT_EQ(t.moves, (std::vector<std::uint16_t>{33, 98, 0, 0}));
  EXPECT_EQ(t.pp, (std::vector<std::uint8_t>{35, 30, 0, 0}));
  EXPECT_EQ(
      preflight.description,
      QStringLiteral("Adds a new Lv 5 Pikachu to your party, or the first free PC slot: your save's Trainer "
                     "as OT, the moves it knows at Lv 5, and met at Lv 5 in Emerald."));
  const auto [moves, pp] = m.defaultMoves(*m.detail(), 100);
  EXPECT_EQ(moves, (std::vector<std::uint16_t>{33, 98, 85, 0}));
  EXPECT_TRUE(m.createLegalOne());
  EXPECT_EQ(save().party()[1].decoded().otGender, 1);
}

// FireRed: Pikachu is met from Lv 3 in Viridian Forest (126) and here becomes Raichu at Lv 30. A created
// Raichu is a Lv 30 one met at Lv 3 in the forest, knowing its Lv 30 moves; a Lv 5 one is impossible.
TEST_F(DozoduzCreate, AnEvolvedSpeciesStartsAtTheLowestLevelItsLineReachesInTheGame)
{
  gameStore->evolutionEdgeList = {{25, 26}};
  gameStore->evolutionLists[25] = {{4, 30, 26}};
  gameStore->encounterRangeLists[GameVersion::fireRed] = {{25, 126, 3, {}}};
  gameStore->encounterSpeciesSets[GameVersion::fireRed] = {25};
  fake->levelUpMoveLists[{GameVersion::fireRed, 26, "base"}] = {
      {1, 33}, {3, 98}, {9, 85}, {30, 120}, {31, 33}};
  g3fix::SaveContents contents;
  contents.party = g3fix::partyOf(1);
  contents.variant = quarn::GameVariant::fireRedLeafGreen;
  open(g3fix::buildSave(contents), "FireRed.sav");
  auto& m = select(26);
  ASSERT_TRUE(m.createPreflight());
  const auto& preflight = *m.createPreflight();
  EXPECT_EQ(preflight.source, ostrel::TolvCreateSource::ordinary());
  const quarn::Pk3::Template& t = preflight.recordTemplate;
  EXPECT_EQ(t.level, 30);
  EXPECT_EQ(t.metLevel, 3);
  EXPECT_EQ(t.metLocation, 126);
  EXPECT_EQ(t.originGame, 4);
  EXPECT_EQ(t.moves, (std::vector<std::uint16_t>{33, 98, 85, 120}));
  EXPECT_TRUE(preflight.errors.isEmpty()) << preflight.errors.join(QStringLiteral("; ")).toStdString();
  EXPECT_TRUE(preflight.description.contains(QStringLiteral("Lv 30 Raichu")));
  ASSERT_TRUE(m.createLegalOne());
  EXPECT_EQ(save().party()[1].level(), 30);

  quarn::Pk3::Template low = t;
  low.level = 5;
  low.metLevel = 5;
  const auto report = data->rules()->legality(
      quarn::Pk3::create(low, preflight.baseStats, preflight.growthRate, true).decoded(), save(),
      GameVersion::fireRed);
  ASSERT_TRUE(report.hasErrors());
  EXPECT_EQ(report.issues.back().message, "Raichu from FireRed is at least level 30 — level 5 is impossible");
}

TEST_F(DozoduzCreate, ARecommendedSetBuildsALevel100RecordOnTheOrdinaryOrigin)
{
  open(emerald(g3fix::partyOf(5)));
  auto& m = select(25);
  quarn::CompetitiveSet set;
  set.moves = {85, 0, 98};
  set.item = 0;
  set.abilitySlot = 1; // Pikachu has one ability
  set.nature = 10;
  set.evs = quarn::EVSpread{4, 252, 0, 252, 0, 0};
  set.ivs = quarn::IVSpread{31, 31, 31, 31, 31, 30};
  ASSERT_TRUE(m.loadCompetitiveSet(set));
  const quarn::DecodedPk3 made = save().party()[5].decoded();
  EXPECT_EQ(made.species, 25);
  EXPECT_EQ(made.moves, (std::array<std::uint16_t, 4>{85, 0, 98, 0}));
  EXPECT_EQ(made.pp, (std::array<std::uint8_t, 4>{15, 0, 30, 0}));
  EXPECT_EQ(made.metLevel, 5);
  EXPECT_EQ(made.originGame, 3);
  EXPECT_EQ(made.heldItem, 0);
  EXPECT_EQ(made.evs, set.evs);
  EXPECT_EQ(save().party()[5].level(), 100);
  EXPECT_EQ(m.saveRevision(), 1);
  EXPECT_FALSE(m.loadRefusal());
  // Strict refuses a species without a known source, and an EV total over 510, and says why.
  setStrict(true);
  EXPECT_FALSE(m.loadCompetitiveSet(set));
  EXPECT_EQ(undoCount(), 1u);
  ASSERT_TRUE(m.loadRefusal());
  EXPECT_FALSE(m.loadRefusal()->isEmpty());
}

// Trade evolution: Pikachu (25) into Raichu (26), by a plain trade or holding item 199.

struct DozoduzTradeEvolution : dzfix::RootModelTest {
  static constexpr std::uint16_t neededItem = 199;
  static constexpr std::uint16_t potion = 13;

  void edges(std::vector<quarn::EvolutionEdge> list)
  {
    fake->evolutionLines[{GameVersion::emerald, 26, "base"}] = quarn::EvolutionLine{{}, std::move(list)};
  }
  static quarn::Pk3 holding(quarn::Pk3 record, std::uint16_t item)
  {
    record.setHeldItem(item);
    return record;
  }
  ostrel::DozoduzRootModel& onRaichu(std::vector<quarn::Pk3> party)
  {
    open(emerald(std::move(party)));
    auto& m = makeModel();
    m.selectSpecies(26);
    m.settle();
    return m;
  }
};

TEST_F(DozoduzTradeEvolution, OnlyTheFirstTradeEdgeCountsAndTheFirstMemberEvolves)
{
  // A level edge first, then a plain trade from Bulbasaur, then the item trade from Pikachu.
  edges({{25, 26, 4, 20, "Level 20"}, {1, 26, 5, 0, "Trade"}, {25, 26, 6, neededItem, "Trade holding"}});
  auto& m =
      onRaichu({g3fix::makePokemon(g3fix::pikachu, 20, true), g3fix::makePokemon(g3fix::bulbasaur, 20, true),
                holding(g3fix::makePokemon(g3fix::bulbasaur, 20, true), potion)});
  const auto match = m.tradeEvoMatch();
  ASSERT_TRUE(match);
  EXPECT_EQ(match->partySlot, 1);
  EXPECT_EQ(match->preEvoDefaultName, QStringLiteral("BULBASAUR"));
  EXPECT_FALSE(match->consumesHeldItem);
  const auto availability = m.tradeEvoAvailability();
  ASSERT_TRUE(availability.enabled);
  availability.action();
  EXPECT_EQ(save().party()[1].decoded().species, 26);
  EXPECT_EQ(save().party()[1].nickname(), "RAICHU");
  EXPECT_EQ(save().party()[2].decoded().species, g3fix::bulbasaur);
  EXPECT_EQ(m.saveRevision(), 1);
  EXPECT_EQ(undoCount(), 1u);
  drain();
  // The other Bulbasaur is next; then nothing.
  ASSERT_TRUE(m.tradeEvoMatch());
  EXPECT_EQ(m.tradeEvoMatch()->partySlot, 2);
  m.applyTradeEvo(*m.tradeEvoMatch());
  EXPECT_EQ(save().party()[2].decoded().heldItem, potion); // a plain trade keeps the item
  drain();
  EXPECT_EQ(m.tradeEvoAvailability().helper,
            QStringLiteral("No party Pokémon can be trade-evolved into this species."));
}

TEST_F(DozoduzTradeEvolution, AnEggIsPassedOverAndNeverEvolves)
{
  edges({{25, 26, 5, 0, "Trade"}});
  const quarn::Pk3 egg = quarn::test::asEgg(g3fix::makePokemon(g3fix::pikachu, 5, true));
  auto& m = onRaichu({egg, g3fix::makePokemon(g3fix::pikachu, 20, true)});
  ASSERT_TRUE(m.tradeEvoMatch());
  EXPECT_EQ(m.tradeEvoMatch()->partySlot, 1);
  // An Egg alone offers nothing; applied to it anyway, the record stays an Egg of its species.
  auto& alone = onRaichu({egg});
  EXPECT_FALSE(alone.tradeEvoMatch());
  EXPECT_EQ(alone.tradeEvoAvailability().helper,
            QStringLiteral("No party Pokémon can be trade-evolved into this species."));
  alone.applyTradeEvo(ostrel::TradeEvoMatch{0, QStringLiteral("PIKACHU"), false, 0});
  EXPECT_EQ(save().party()[0].decoded().species, g3fix::pikachu);
  EXPECT_TRUE(save().party()[0].decoded().isEgg);
}

TEST_F(DozoduzTradeEvolution, OnlyTheNeededItemIsTakenAndCustomOrForeignNamesStay)
{
  edges({{25, 26, 6, neededItem, "Trade holding"}});
  auto& m = onRaichu({holding(g3fix::makePokemon(g3fix::pikachu, 20, true), neededItem),
                      holding(g3fix::makePokemon(g3fix::pikachu, 20, true, "SPARKY"), potion),
                      g3fix::makePokemon(g3fix::pikachu, 20, true, {}, 1)});
  const std::string foreignName = save().party()[2].nickname();
  for (int slot = 0; slot < 3; ++slot) {
    const auto match = m.tradeEvoMatch();
    ASSERT_TRUE(match) << slot;
    EXPECT_EQ(match->partySlot, slot);
    EXPECT_TRUE(match->consumesHeldItem);
    m.applyTradeEvo(*match);
    drain();
  }
  EXPECT_EQ(save().party()[0].decoded().heldItem, 0);
  EXPECT_EQ(save().party()[0].nickname(), "RAICHU");
  EXPECT_EQ(save().party()[1].decoded().heldItem, potion);
  EXPECT_EQ(save().party()[1].nickname(), "SPARKY");
  EXPECT_EQ(save().party()[2].nickname(), foreignName);
  for (int slot = 0; slot < 3; ++slot)
    EXPECT_EQ(save().party()[static_cast<std::size_t>(slot)].decoded().species, 26);
  // A slot outside the party changes nothing but still moves the revision.
  const auto bytes = document.serializedBytes();
  m.applyTradeEvo(ostrel::TradeEvoMatch{5, QStringLiteral("PIKACHU"), false, 0});
  EXPECT_EQ(document.serializedBytes(), bytes);
  EXPECT_EQ(m.saveRevision(), 4);
}

} // namespace

namespace {

TEST_F(DozoduzCreate, EventRecordsCarryThePlayersGenderAndTheirPlace)
{
  open(emerald(g3fix::partyOf(1), {}, true));
  auto& m = select(25);
  ASSERT_TRUE(m.detail());
  struct Case {
    quarn::Gen3EventEncounter encounter;
    bool holdsItem;
  };
  for (const Case c : {Case{quarn::Gen3EventEncounter::emeraldDeoxys, false},
                       Case{quarn::Gen3EventEncounter::emeraldLatios, true}}) {
    ostrel::TolvDetail detail = *m.detail();
    detail.entry.internalID = quarn::speciesInternalID(c.encounter);
    const auto record = m.buildCreateRecord(detail, save());
    ASSERT_TRUE(record);
    EXPECT_EQ(record->source, ostrel::TolvCreateSource::verifiedEvent(c.encounter));
    EXPECT_EQ(record->recordTemplate.otGender, 1);
    EXPECT_TRUE(record->recordTemplate.modernFatefulEncounter);
    const QString text = m.createDescription(record->source, detail, record->recordTemplate);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Builds the real "))) << text.toStdString();
    EXPECT_EQ(text.contains(QStringLiteral(", holding the ")), c.holdsItem) << text.toStdString();
  }
}

TEST_F(DozoduzCreate, StrictRefusesASetOverTheLegalEffortTotal)
{
  // Pikachu is wild in Emerald, so Strict finds a source.
  gameStore->wildSpeciesSets[quarn::GameVariant::emerald] = {25};
  gameStore->encounterSpeciesSets[GameVersion::emerald] = {25};
  setStrict(true);
  open(emerald(g3fix::partyOf(1)));
  auto& m = select(25);
  ASSERT_TRUE(m.poolEntry(25));
  ASSERT_TRUE(m.poolEntry(25)->provenance.hasAnyKnownGen3Source());
  quarn::CompetitiveSet set;
  set.moves = {85};
  set.evs = quarn::EVSpread{252, 252, 252, 0, 0, 0};
  int contextChanges = 0;
  QObject::connect(&m, &ostrel::DozoduzRootModel::contextChanged, [&] { ++contextChanges; });
  EXPECT_FALSE(m.loadCompetitiveSet(set));
  EXPECT_EQ(undoCount(), 0u);
  EXPECT_EQ(m.loadRefusal(), QStringLiteral("This set's effort values add up to more than 510."));
  EXPECT_EQ(contextChanges, 1) << "the card is redrawn to say it";
  set.evs = quarn::EVSpread{252, 252, 6, 0, 0, 0};
  EXPECT_TRUE(m.loadCompetitiveSet(set));
  EXPECT_EQ(undoCount(), 1u);
}

TEST_F(DozoduzCreate, ASpeciesOnlyOtherGamesHaveIsATradeInFromTheAlphabeticallyFirst)
{
  // Wild in Ruby and in FireRed/LeafGreen, nowhere in Emerald.
  gameStore->wildSpeciesSets[quarn::GameVariant::rubySapphire] = {25};
  gameStore->wildSpeciesSets[quarn::GameVariant::fireRedLeafGreen] = {25};
  for (const GameVersion version : {GameVersion::ruby, GameVersion::fireRed, GameVersion::leafGreen})
    gameStore->encounterSpeciesSets[version] = {25};
  open(emerald(g3fix::partyOf(1)));
  auto& m = select(25);
  ASSERT_TRUE(m.poolEntry(25));
  ASSERT_FALSE(m.poolEntry(25)->provenance.importableFrom.empty());
  ASSERT_TRUE(m.createPreflight());
  const auto& preflight = *m.createPreflight();
  EXPECT_EQ(preflight.source, ostrel::TolvCreateSource::importedFrom(GameVersion::fireRed));
  EXPECT_EQ(preflight.recordTemplate.originGame, 4);
  EXPECT_EQ(
      preflight.description,
      QStringLiteral("Pikachu has no source in Emerald, so this builds it as a trade-in: a Lv 5 record with "
                     "FireRed as its origin game, met at Lv 5, your save's Trainer as OT."));
}

} // namespace
