#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "App/Gen45/CreationTestSupport.h"

namespace creation {
namespace {

using ostrel::AbilityChoice;
using ostrel::CreatedSlot;
using ostrel::CreationModel;
using ostrel::OriginChoice;
using Gen4Slot = ostrel::SaveDocument::Gen4Slot;
using Gen5Slot = ostrel::SaveDocument::Gen5Slot;
using G = GameVersion;

class CreationModelTests : public CreationFixture {};

// --- Seeding -----------------------------------------------------------------------------------------------

TEST_F(CreationModelTests, SeedingReadsTheTrainerTheVersionAndTheParty)
{
  struct Case {
    const char* name;
    std::function<Bytes()> image;
    int generation;
    G version;
    QString otName;
    std::int64_t tid, sid, originGame;
    bool toParty;
  };
  const std::vector<Case> cases = {
      {"Diamond, five members", [] { return gen4Save(L4::diamondPearl, 5); }, 4, G::diamond, "DAWN", 57920, 1,
       10, true},
      {"Pearl, six members", [] { return gen4Save(L4::diamondPearl, 6); }, 4, G::pearl, "DAWN", 57920, 1, 11,
       false},
      {"Platinum", [] { return gen4Save(L4::platinum, 1); }, 4, G::platinum, "DAWN", 57920, 1, 12, true},
      {"HeartGold", [] { return gen4Save(L4::heartGoldSoulSilver, 1); }, 4, G::heartGold, "DAWN", 57920, 1, 7,
       true},
      {"SoulSilver", [] { return gen4Save(L4::heartGoldSoulSilver, 1); }, 4, G::soulSilver, "DAWN", 57920, 1,
       8, true},
      {"Black", [] { return gen5Save(L5::blackWhite, 2); }, 5, G::black, "DAWN", 57920, 1, 21, true},
      {"White", [] { return gen5Save(L5::blackWhite, 2); }, 5, G::white, "DAWN", 57920, 1, 20, true},
      {"Black 2", [] { return gen5Save(L5::black2White2, 2); }, 5, G::black2, "DAWN", 57920, 1, 23, true},
      {"White 2, six members", [] { return gen5Save(L5::black2White2, 6); }, 5, G::white2, "DAWN", 57920, 1,
       22, false},
      // Another generation's save: the trainer fields keep their defaults and the party is no destination.
      {"a Generation V save under the Generation IV sheet", [] { return gen5Save(L5::blackWhite, 1); }, 4,
       G::diamond, "", 0, 0, 10, false},
      {"a Generation IV save under the Generation V sheet", [] { return gen4Save(L4::diamondPearl, 1); }, 5,
       G::black, "", 0, 0, 21, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    open(c.image());
    CreationModel model = c.generation == 4 ? gen4Model(c.version) : gen5Model(c.version);
    model.seed();
    EXPECT_EQ(model.state().otName, c.otName);
    EXPECT_EQ(model.state().tid, c.tid);
    EXPECT_EQ(model.state().sid, c.sid);
    EXPECT_EQ(model.state().originGame, c.originGame);
    EXPECT_EQ(model.state().toParty, c.toParty);
  }
}

TEST_F(CreationModelTests, SeedingRunsOnceAndFillsTheMovesFromTheLearnset)
{
  open(gen4Save(L4::diamondPearl, 1));
  CreationModel fresh = gen4Model();
  EXPECT_EQ(fresh.state().originGame, 12);
  EXPECT_EQ(gen5Model().state().originGame, 21);

  CreationModel model = gen4Model();
  model.pickSpecies(pikachu);
  model.seed();
  // Level 5: the two level-1 moves in the store's order, then empty slots.
  EXPECT_EQ(model.state().moves, (std::array<std::int64_t, 4>{g45::thunderShock, g45::growl, 0, 0}));

  model.state().otName = "LUCAS";
  model.state().moves = {g45::thunderbolt, 0, 0, 0};
  model.seed();
  EXPECT_EQ(model.state().otName, "LUCAS");
  EXPECT_EQ(model.state().moves[0], g45::thunderbolt);

  // A level step re-seeds: at 30 the last four moves of the learnset.
  model.setLevel(30);
  EXPECT_EQ(model.state().moves,
            (std::array<std::int64_t, 4>{g45::thunderShock, g45::growl, g45::quickAttack, g45::thunderbolt}));
  model.setLevel(150);
  EXPECT_EQ(model.state().level, 100);
  model.setLevel(0);
  EXPECT_EQ(model.state().level, 1);

  // Friendship and held item never re-seed.
  model.state().moves = {g45::thunderbolt, 0, 0, 0};
  model.setFriendship(300);
  model.state().heldItem = 12;
  EXPECT_EQ(model.state().friendship, 255);
  EXPECT_EQ(model.state().moves[0], g45::thunderbolt);

  // A species pick resets the ability choice and re-seeds, also for the current species.
  model.setAbilityChoice(1);
  model.pickSpecies(pikachu);
  EXPECT_EQ(model.state().abilityChoice, 0);
  EXPECT_EQ(model.state().moves[0], g45::thunderShock);
  // A species without learnset rows gets four empty slots.
  model.pickSpecies(abra);
  EXPECT_EQ(model.state().moves, (std::array<std::int64_t, 4>{}));
}

TEST_F(CreationModelTests, WithoutAnEncyclopediaTheMovesStayAndTheSpeciesIsANumber)
{
  open(gen4Save(L4::diamondPearl, 1));
  CreationModel::Environment bare = environment();
  bare.encyclopedia = [] { return std::shared_ptr<const quarn::DozoduzStore>(); };
  CreationModel model(document, G::diamond, *gen4Backend, bare);
  model.state().moves = {g45::growl, 0, 0, 0};
  model.seed();
  model.pickSpecies(pikachu);
  EXPECT_EQ(model.state().moves[0], g45::growl);
  EXPECT_TRUE(model.speciesList().empty());
  EXPECT_EQ(model.speciesName(), "#25");
}

// --- Derived values ----------------------------------------------------------------------------------------

TEST_F(CreationModelTests, SpeciesDataDecideGenderAndAbilities)
{
  open(gen5Save(L5::blackWhite, 1));
  struct Case {
    std::int64_t species;
    bool genderEditable;
    QString fixedGender;
    std::vector<AbilityChoice> gen5Choices;
  };
  const std::vector<Case> cases = {
      // Two regular abilities and a hidden one; one regular and a hidden one; none without data.
      {abra, true, "♂", {{28, 0, false}, {39, 1, false}, {98, 2, true}}},
      {pikachu, true, "♂", {{9, 0, false}, {31, 2, true}}},
      {nidoranF, false, "♀", {{38, 0, false}, {79, 1, false}, {55, 2, true}}},
      {tauros, false, "♂", {{22, 0, false}}},
      {magnemite, false, "Genderless", {{42, 0, false}, {5, 1, false}}},
      {unknownSpecies, false, "Genderless", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.species);
    CreationModel model = gen5Model();
    model.pickSpecies(c.species);
    EXPECT_EQ(model.genderEditable(), c.genderEditable);
    if (!c.genderEditable) {
      EXPECT_EQ(model.fixedGenderText(), c.fixedGender);
    }
    EXPECT_EQ(model.abilityChoices(), c.gen5Choices);
  }

  CreationModel model = gen5Model();
  model.pickSpecies(pikachu);
  model.setAbilityChoice(7); // beyond the list: the last choice
  EXPECT_EQ(model.selectedAbility(), (AbilityChoice{31, 2, true}));
  EXPECT_EQ(model.abilityText(model.selectedAbility()), "Lightning Rod · Hidden");
  EXPECT_EQ(model.abilityText({9, 0, false}), "Static");
  EXPECT_EQ(model.abilityName(77), "Ability #77");
  model.pickSpecies(unknownSpecies);
  EXPECT_EQ(model.selectedAbility(), AbilityChoice{});
}

TEST_F(CreationModelTests, TheGenerationIvSheetOffersNoHiddenAbility)
{
  open(gen4Save(L4::diamondPearl, 1));
  CreationModel model = gen4Model();
  model.pickSpecies(abra);
  EXPECT_EQ(model.abilityChoices(), (std::vector<AbilityChoice>{{28, 0, false}, {39, 1, false}}));
}

TEST_F(CreationModelTests, OriginChoicesFollowTheOpenSave)
{
  struct Case {
    const char* name;
    std::function<Bytes()> image;
    int generation;
    std::vector<std::pair<QString, std::int64_t>> choices;
  };
  const std::vector<Case> cases = {
      {"Diamond/Pearl", [] { return gen4Save(L4::diamondPearl, 1); }, 4, {{"Diamond", 10}, {"Pearl", 11}}},
      {"Platinum", [] { return gen4Save(L4::platinum, 1); }, 4, {}},
      {"HeartGold/SoulSilver",
       [] { return gen4Save(L4::heartGoldSoulSilver, 1); },
       4,
       {{"HeartGold", 7}, {"SoulSilver", 8}}},
      {"Black/White", [] { return gen5Save(L5::blackWhite, 1); }, 5, {{"Black", 21}, {"White", 20}}},
      {"Black 2/White 2",
       [] { return gen5Save(L5::black2White2, 1); },
       5,
       {{"Black 2", 23}, {"White 2", 22}}},
      {"another generation's save", [] { return gen5Save(L5::blackWhite, 1); }, 4, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    open(c.image());
    CreationModel model = c.generation == 4 ? gen4Model() : gen5Model();
    std::vector<std::pair<QString, std::int64_t>> shown;
    for (const OriginChoice& choice : model.originChoices())
      shown.emplace_back(choice.title, choice.code);
    EXPECT_EQ(shown, c.choices);
    for (const OriginChoice& choice : model.originChoices()) {
      model.chooseOrigin(choice.version);
      EXPECT_EQ(model.state().originGame, choice.code);
      EXPECT_EQ(model.originGameName(), choice.title);
    }
  }

  open(gen4Save(L4::platinum, 1));
  CreationModel gen4 = gen4Model();
  for (const std::int64_t code : {12, 0, 99}) {
    gen4.state().originGame = code;
    EXPECT_EQ(gen4.originGameName(), "Platinum");
  }
  CreationModel gen5 = gen5Model();
  gen5.state().originGame = 24;
  EXPECT_EQ(gen5.originGameName(), "Game #24");
}

TEST_F(CreationModelTests, TheDestinationDecidesTheWarningAndWhetherAddIsOffered)
{
  struct Case {
    const char* name;
    std::function<Bytes()> image;
    int generation;
    bool toParty;
    std::optional<QString> warning;
    bool canAdd;
  };
  const std::vector<Case> cases = {
      {"party with room", [] { return gen4Save(L4::diamondPearl, 5); }, 4, true, std::nullopt, true},
      {"full party", [] { return gen4Save(L4::diamondPearl, 6); }, 4, true, "Party full (6/6)", false},
      {"full party, box chosen", [] { return gen4Save(L4::diamondPearl, 6); }, 4, false, std::nullopt, true},
      {"full boxes", [] { return gen4Save(L4::diamondPearl, 6, {}, true); }, 4, false, "Storage full", false},
      {"Generation V full boxes", [] { return gen5Save(L5::blackWhite, 1, {}, true); }, 5, false,
       "Storage full", false},
      {"Generation V party with room", [] { return gen5Save(L5::blackWhite, 1, {}, true); }, 5, true,
       std::nullopt, true},
      {"another generation, party", [] { return gen5Save(L5::blackWhite, 1); }, 4, true, "Party full (6/6)",
       false},
      {"another generation, box", [] { return gen5Save(L5::blackWhite, 1); }, 4, false, "Storage full",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    open(c.image());
    CreationModel model = c.generation == 4 ? gen4Model() : gen5Model();
    model.pickSpecies(pikachu);
    model.state().toParty = c.toParty;
    EXPECT_EQ(model.destinationWarning(), c.warning);
    EXPECT_EQ(model.canAdd(), c.canAdd);
    EXPECT_EQ(model.addTitle(), c.toParty ? "Add to Party" : "Add to Box");
  }

  // Add follows the destination alone; a species the encyclopedia has no entry for is refused by add itself.
  open(gen4Save(L4::diamondPearl, 1));
  CreationModel model = gen4Model();
  model.pickSpecies(unknownSpecies);
  EXPECT_EQ(model.destinationWarning(), std::nullopt);
  EXPECT_TRUE(model.canAdd());
  EXPECT_FALSE(model.add().has_value());
  model.pickSpecies(pikachu);
  EXPECT_TRUE(model.add().has_value());
}

TEST_F(CreationModelTests, TheEvTotalSumsTheSixValues)
{
  open(gen4Save(L4::diamondPearl, 1));
  CreationModel model = gen4Model();
  EXPECT_EQ(model.evTotal(), 0);
  for (std::size_t i = 0; i < 6; ++i)
    model.setEV(i, 255);
  EXPECT_EQ(model.evTotal(), 1530);
  model.clearEVs();
  EXPECT_EQ(model.evTotal(), 0);
  model.setIV(3, 4);
  model.maxIVs();
  EXPECT_EQ(model.state().ivs, (std::array<std::int64_t, 6>{31, 31, 31, 31, 31, 31}));
}

// --- Template ----------------------------------------------------------------------------------------------

TEST_F(CreationModelTests, TheTemplateCarriesTheStateAsTheRecordNeedsIt)
{
  struct Case {
    const char* name;
    int generation;
    std::function<void(CreationModel&)> edit;
    std::function<void(const quarn::Pk4Template&)> check;
  };
  const std::vector<Case> cases = {
      {"fixed fields and the met date", 4, [](CreationModel& m) { m.setLevel(17); },
       [](const quarn::Pk4Template& t) {
         EXPECT_EQ(t.species, pikachu);
         EXPECT_EQ(t.level, 17);
         EXPECT_EQ(t.metLevel, 17);
         EXPECT_EQ(t.pokeball, 4);
         EXPECT_EQ(t.form, 0);
         EXPECT_EQ(t.language, 2);
         EXPECT_EQ(t.eggLocation, 0);
         EXPECT_EQ(t.metLocation, 1);
         EXPECT_EQ(t.originGame, 10);
         EXPECT_EQ(t.friendship, 70);
         EXPECT_EQ((std::array<std::int64_t, 3>{t.metYear, t.metMonth, t.metDay}),
                   (std::array<std::int64_t, 3>{25, 3, 5}));
       }},
      {"PP from the base PP; unknown and empty moves get none", 4,
       [](CreationModel& m) {
         m.state().moves = {0, g45::thunderShock, g45::unknownMove, g45::growl};
       },
       [](const quarn::Pk4Template& t) {
         EXPECT_EQ(t.moves, (std::vector<std::int64_t>{0, g45::thunderShock, g45::unknownMove, g45::growl}));
         EXPECT_EQ(t.pp, (std::vector<std::int64_t>{0, 30, 0, 40}));
         EXPECT_EQ(t.ppUps, (std::vector<std::int64_t>{0, 0, 0, 0}));
       }},
      {"Generation IV: the ability at the choice, the slot as chosen", 4,
       [](CreationModel& m) {
         m.pickSpecies(abra);
         m.setAbilityChoice(1);
       },
       [](const quarn::Pk4Template& t) {
         EXPECT_EQ(t.ability, 39);
         EXPECT_EQ(t.abilitySlot, 1);
       }},
      {"Generation IV: a slot beyond the list keeps the last ability and the slot", 4,
       [](CreationModel& m) { m.setAbilityChoice(1); },
       [](const quarn::Pk4Template& t) {
         EXPECT_EQ(t.ability, 9);
         EXPECT_EQ(t.abilitySlot, 1);
       }},
      {"Generation V: the hidden ability has slot 2", 5,
       [](CreationModel& m) {
         m.pickSpecies(abra);
         m.setAbilityChoice(2);
       },
       [](const quarn::Pk4Template& t) {
         EXPECT_EQ(t.ability, 98);
         EXPECT_EQ(t.abilitySlot, 2);
       }},
      {"a mixed-gender species asks for the chosen gender", 4,
       [](CreationModel& m) { m.state().forceFemale = true; },
       [](const quarn::Pk4Template& t) {
         EXPECT_EQ(t.forcedGender, quarn::Gender::female);
         EXPECT_EQ(t.genderRatio, 127);
       }},
      {"male when female is not asked", 4, [](CreationModel&) {},
       [](const quarn::Pk4Template& t) { EXPECT_EQ(t.forcedGender, quarn::Gender::male); }},
      {"a single-gender species asks for none", 4,
       [](CreationModel& m) {
         m.pickSpecies(nidoranF);
         m.state().forceFemale = true;
       },
       [](const quarn::Pk4Template& t) {
         EXPECT_EQ(t.forcedGender, std::nullopt);
         EXPECT_EQ(t.genderRatio, 254);
       }},
      {"no species data: genderless, no ability", 4, [](CreationModel& m) { m.pickSpecies(unknownSpecies); },
       [](const quarn::Pk4Template& t) {
         EXPECT_EQ(t.forcedGender, std::nullopt);
         EXPECT_EQ(t.genderRatio, 255);
         EXPECT_EQ(t.ability, 0);
       }},
      {"an empty nickname names the Pokemon after its species", 4,
       [](CreationModel& m) { m.state().nickname = " \t "; },
       [](const quarn::Pk4Template& t) {
         EXPECT_EQ(t.nickname, "PIKACHU");
         EXPECT_FALSE(t.isNicknamed);
       }},
      {"a nickname is trimmed and marked", 4, [](CreationModel& m) { m.state().nickname = "  Sparky\t"; },
       [](const quarn::Pk4Template& t) {
         EXPECT_EQ(t.nickname, "Sparky");
         EXPECT_TRUE(t.isNicknamed);
       }},
      {"the species name typed is still a nickname", 4,
       [](CreationModel& m) { m.state().nickname = "Pikachu"; },
       [](const quarn::Pk4Template& t) { EXPECT_TRUE(t.isNicknamed); }},
      {"IVs and EVs are clamped, not wrapped", 4,
       [](CreationModel& m) {
         m.setIV(0, 40);
         m.setIV(3, -2);
         m.setEV(1, 300);
         m.setEV(5, -1);
         m.setEV(4, 252);
       },
       [](const quarn::Pk4Template& t) {
         EXPECT_EQ(t.ivs, (quarn::IVSpread{31, 31, 31, 0, 31, 31}));
         EXPECT_EQ(t.evs, (quarn::EVSpread{0, 255, 0, 0, 252, 0}));
       }},
      {"trainer IDs keep their low 16 bits, the name trimmed", 4,
       [](CreationModel& m) {
         m.state().tid = 70000;
         m.state().sid = 65536 + 54321;
         m.state().otName = " LUCAS ";
       },
       [](const quarn::Pk4Template& t) {
         EXPECT_EQ(t.tid, 4464);
         EXPECT_EQ(t.sid, 54321);
         EXPECT_EQ(t.otName, "LUCAS");
       }},
      {"Generation V: Black 2 and White 2 meet elsewhere", 5,
       [](CreationModel& m) { m.state().originGame = 23; },
       [](const quarn::Pk4Template& t) { EXPECT_EQ(t.metLocation, 117); }},
      {"Generation V: White 2", 5, [](CreationModel& m) { m.state().originGame = 22; },
       [](const quarn::Pk4Template& t) { EXPECT_EQ(t.metLocation, 117); }},
      {"Generation V: Black and White", 5, [](CreationModel& m) { m.state().originGame = 20; },
       [](const quarn::Pk4Template& t) { EXPECT_EQ(t.metLocation, 4); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    open(c.generation == 4 ? gen4Save(L4::diamondPearl, 1) : gen5Save(L5::blackWhite, 1));
    CreationModel model = c.generation == 4 ? gen4Model() : gen5Model();
    model.seed();
    model.pickSpecies(pikachu);
    c.edit(model);
    c.check(model.makeTemplate());
  }
}

TEST_F(CreationModelTests, TheMetDateAndTheTrainerGenderComeFromTheDayAndTheSave)
{
  open(gen4Save(L4::diamondPearl, 1, {"DAWN", 7, female}));
  CreationModel model = gen4Model();
  model.seed();
  EXPECT_EQ(model.makeTemplate().otGender, 1);
  today = QDate(1999, 12, 31); // before 2000 counts as 2000
  EXPECT_EQ(model.makeTemplate().metYear, 0);
  today = QDate();
  const auto t = model.makeTemplate();
  EXPECT_EQ((std::array<std::int64_t, 3>{t.metYear, t.metMonth, t.metDay}),
            (std::array<std::int64_t, 3>{0, 1, 1}));

  open(gen5Save(L5::blackWhite, 1, {"HILDA", 7, female}));
  CreationModel gen5 = gen5Model();
  gen5.seed();
  EXPECT_EQ(gen5.makeTemplate().otGender, 1);
}

// --- Add ---------------------------------------------------------------------------------------------------

TEST_F(CreationModelTests, AddWritesOneUndoStepAndReportsTheSlot)
{
  struct Case {
    const char* name;
    std::function<Bytes()> image;
    int generation;
    bool toParty;
    CreatedSlot slot;
  };
  const std::vector<Case> cases = {
      {"Generation IV party", [] { return gen4Save(L4::diamondPearl, 3); }, 4, true, Gen4Slot::party(3)},
      {"Generation IV box", [] { return gen4Save(L4::diamondPearl, 6); }, 4, false, Gen4Slot::boxSlot(0, 0)},
      {"Generation V party", [] { return gen5Save(L5::blackWhite, 1); }, 5, true, Gen5Slot::party(1)},
      {"Generation V box", [] { return gen5Save(L5::blackWhite, 1); }, 5, false, Gen5Slot::boxSlot(0, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    open(c.image());
    CreationModel model = c.generation == 4 ? gen4Model() : gen5Model();
    model.seed();
    model.pickSpecies(abra);
    model.state().toParty = c.toParty;
    model.setAbilityChoice(c.generation == 5 ? 2 : 1);
    model.state().nature = 3;
    const std::size_t before = undos();
    EXPECT_EQ(model.add(), c.slot);
    EXPECT_EQ(undos(), before + 1);
    if (c.generation == 4) {
      const quarn::Pk4 pk = gen4At(std::get<Gen4Slot>(c.slot));
      EXPECT_EQ(pk.species(), abra);
      EXPECT_EQ(pk.personality() % 25, 3u);
      EXPECT_EQ(pk.personality() & 1, 1u);
    } else {
      const quarn::Pk5 pk = gen5At(std::get<Gen5Slot>(c.slot));
      EXPECT_EQ(pk.species(), abra);
      EXPECT_EQ(pk.ability(), 98);
      EXPECT_TRUE(pk.hiddenAbility());
      EXPECT_EQ(pk.nature(), 3);
    }
  }
}

TEST_F(CreationModelTests, RefusedAddsLeaveTheDocumentAlone)
{
  struct Case {
    const char* name;
    std::function<Bytes()> image;
    int generation;
    bool toParty;
    std::int64_t species;
  };
  const std::vector<Case> cases = {
      {"full party", [] { return gen4Save(L4::diamondPearl, 6); }, 4, true, pikachu},
      {"full boxes", [] { return gen4Save(L4::diamondPearl, 6, {}, true); }, 4, false, pikachu},
      {"no entry for the species", [] { return gen4Save(L4::diamondPearl, 1); }, 4, true, unknownSpecies},
      {"another generation's save", [] { return gen5Save(L5::blackWhite, 1); }, 4, true, pikachu},
      {"Generation V full party", [] { return gen5Save(L5::blackWhite, 6); }, 5, true, pikachu},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    open(c.image());
    CreationModel model = c.generation == 4 ? gen4Model() : gen5Model();
    model.seed();
    model.pickSpecies(c.species);
    model.state().toParty = c.toParty;
    const g45::Snapshot before = snapshot();
    EXPECT_EQ(model.canAdd(), c.species == unknownSpecies) << "only the destination decides Add";
    EXPECT_FALSE(model.add().has_value());
    EXPECT_EQ(snapshot(), before);
  }
}

} // namespace
} // namespace creation
