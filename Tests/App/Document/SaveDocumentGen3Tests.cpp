#include <functional>
#include <tuple>

#include "App/Document/Gen3DocumentFixture.h"
#include "QuarnKit/Core/StatCalculator.h"
#include "QuarnKit/Legality/DistributionEvent.h"
#include "Support/Gen1ImageBuilder.h"

// Its own namespace: this folder mixes two fixture sets, and CI compiles its files together.
namespace save_document_gen3_tests {

using namespace ostrel;
using namespace g3fix;
using quarn::Pk3;
using Dest = SaveDocument::CreateDestination;

namespace {

class SaveDocumentGen3 : public Gen3DocumentTest {};

// What a slot should hold afterwards: a species, or 0 for empty.
struct SlotExpectation {
  SlotLocation location;
  int species = 0;
};

void expectSlots(const std::vector<SlotExpectation>& expected,
                 const std::function<int(const SlotLocation&)>& speciesAt)
{
  for (const SlotExpectation& e : expected)
    EXPECT_EQ(speciesAt(e.location), e.species)
        << (e.location.container.isParty() ? std::string("party")
                                           : "box " + std::to_string(*e.location.container.boxIndex()))
        << " slot " << e.location.slot;
}

// --- Creation
// ------------------------------------------------------------------------------------------------

struct AddCase {
  const char* name;
  SaveContents contents;
  Dest destination;
  std::optional<SlotLocation> stored;
};

std::vector<BoxEntry> occupied(int box, std::initializer_list<int> indices)
{
  std::vector<BoxEntry> entries;
  for (const int slot : indices)
    entries.push_back({box, slot, makePokemon(magnemite, 10, false)});
  return entries;
}

TEST_F(SaveDocumentGen3, CreateStoresOnlyWhereThereIsRoom)
{
  const std::vector<AddCase> cases = {
      {"party with room: appended", {partyOf(2), {}, {}}, Dest::toParty(), SlotLocation::party(2)},
      {"party of six", {partyOf(6), {}, {}}, Dest::toParty(), std::nullopt},
      {"empty box slot", {partyOf(1), {}, {}}, Dest::toBox(3, 5), SlotLocation::box(3, 5)},
      {"occupied slot: first empty slot from 0",
       {partyOf(1), occupied(3, {1, 2, 3, 4, 5}), {}},
       Dest::toBox(3, 5),
       SlotLocation::box(3, 0)},
      {"occupied slot 0: next empty slot",
       {partyOf(1), occupied(3, {0, 5}), {}},
       Dest::toBox(3, 5),
       SlotLocation::box(3, 1)},
      {"full box", {partyOf(1), fullBox(3), {}}, Dest::toBox(3, 5), std::nullopt},
      {"last box, last slot", {partyOf(1), {}, {}}, Dest::toBox(13, 29), SlotLocation::box(13, 29)},
      {"box 14", {partyOf(1), {}, {}}, Dest::toBox(14, 0), std::nullopt},
      {"box -1", {partyOf(1), {}, {}}, Dest::toBox(-1, 0), std::nullopt},
      {"slot 30", {partyOf(1), {}, {}}, Dest::toBox(0, 30), std::nullopt},
      {"slot -1", {partyOf(1), {}, {}}, Dest::toBox(0, -1), std::nullopt},
  };
  const Pk3::Template chansey(g3fix::chansey, 12, 0, quarn::IVSpread{}, quarn::EVSpread{}, {33}, {35}, {0}, 0,
                              70, 0, quarn::Gen3Name::defaultSpeciesName("CHANSEY"), "MAY", 1, 2, false,
                              std::nullopt, 254, 4, 12, 16, 3, 0, 2);
  for (const AddCase& c : cases) {
    SCOPED_TRACE(c.name);
    open(c.contents);
    const DocumentState before = stateOf(document);
    const auto result = document.addPokemon(chansey, {250, 5, 5, 50, 35, 105}, 4, c.destination);
    ASSERT_EQ(result.has_value(), c.stored.has_value());
    if (!c.stored) {
      EXPECT_EQ(stateOf(document), before);
      continue;
    }
    EXPECT_EQ(result->location, *c.stored);
    EXPECT_EQ(undoCount(), 1u);
    EXPECT_EQ(speciesAt(*c.stored), g3fix::chansey);
    const Pk3 stored = *at(*c.stored);
    EXPECT_EQ(stored.isParty(), c.stored->container.isParty());
    EXPECT_EQ(quarn::StatCalculator::level(stored.decoded().experience, 4), 12);
    // An occupied requested slot keeps its Pokémon.
    if (c.destination.kind == Dest::Kind::box &&
        SlotLocation::box(c.destination.box, c.destination.slot) != *c.stored) {
      EXPECT_EQ(speciesAt(SlotLocation::box(c.destination.box, c.destination.slot)), magnemite);
    }
  }
}

TEST_F(SaveDocumentGen3, CreateSlotQueriesReadTheBox)
{
  EXPECT_EQ(document.firstFreeBoxSlot(0), std::nullopt) << "no save loaded";
  EXPECT_FALSE(document.isBoxSlotOccupied(0, 0));
  SaveContents contents{partyOf(1), occupied(2, {0, 1, 3}), {}};
  auto box4 = fullBox(4);
  contents.boxed.insert(contents.boxed.end(), box4.begin(), box4.end());
  open(contents);

  const std::vector<std::tuple<int, std::optional<int>>> firstFree = {
      {0, 0}, {2, 2}, {4, std::nullopt}, {13, 0}, {14, std::nullopt}, {-1, std::nullopt}};
  for (const auto& [box, expected] : firstFree)
    EXPECT_EQ(document.firstFreeBoxSlot(box), expected) << "box " << box;

  const std::vector<std::tuple<int, int, bool>> occupiedCases = {
      {2, 0, true},   {2, 2, false},  {2, 3, true},   {4, 29, true}, {0, 0, false},
      {2, 30, false}, {2, -1, false}, {14, 0, false}, {-1, 0, false}};
  for (const auto& [box, slot, expected] : occupiedCases)
    EXPECT_EQ(document.isBoxSlotOccupied(box, slot), expected) << "box " << box << " slot " << slot;
}

// --- Species change ----------------------------------------------------------------------------------------

TEST_F(SaveDocumentGen3, SpeciesKeepsTheLevelOnTheNewCurve)
{
  open({{makePokemon(pikachu, 37, true)}, {{1, 4, makePokemon(pikachu, 20, false)}}, {}});
  ASSERT_TRUE(document.setGen3Species(SlotLocation::party(0), raichu));
  const Pk3 party = *at(SlotLocation::party(0));
  EXPECT_EQ(party.decoded().species, raichu);
  EXPECT_EQ(party.level(), 37);
  EXPECT_EQ(party.decoded().experience, quarn::StatCalculator::experience(37, growthOf(raichu)));
  EXPECT_EQ(party.decoded().nickname, "RAICHU");
  // Battle stats from Emerald's numbers for Raichu (the resolved version), not the generic row.
  const quarn::BaseStats emerald = quarn::StatCalculator::stats(
      {200, 90, 55, 100, 90, 80}, {31, 30, 29, 28, 27, 26}, quarn::EVSpread{}, 37, 3, raichu, false);
  EXPECT_EQ(party.maxHP(), emerald.hp);
  EXPECT_EQ(undoCount(), 1u);

  // A boxed Pokémon takes its level from its experience on the old curve.
  ASSERT_TRUE(document.setGen3Species(SlotLocation::box(1, 4), raichu));
  const Pk3 boxed = *at(SlotLocation::box(1, 4));
  EXPECT_FALSE(boxed.isParty());
  EXPECT_EQ(boxed.decoded().experience, quarn::StatCalculator::experience(20, growthOf(raichu)));
}

TEST_F(SaveDocumentGen3, SpeciesRenamesOnlyAnEnglishDefaultName)
{
  struct Case {
    const char* name;
    Pk3 record;
    std::string nickname;
  };
  const std::vector<Case> cases = {
      {"English, species name", makePokemon(pikachu, 10, true), "RAICHU"},
      {"English, nicknamed", makePokemon(pikachu, 10, true, "SPARKY"), "SPARKY"},
      {"French, species name", makePokemon(pikachu, 10, true, {}, 3), "PIKACHU"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open({{c.record}, {}, {}});
    ASSERT_TRUE(document.setGen3Species(SlotLocation::party(0), raichu));
    EXPECT_EQ(at(SlotLocation::party(0))->decoded().nickname, c.nickname);
  }
}

// --- Moving, swapping, transferring and releasing ---------------------------------------------------------

struct MoveCase {
  const char* name;
  SaveContents contents;
  std::function<bool(SaveDocument&)> operation;
  bool committed;
  std::vector<SlotExpectation> after;
};

SaveContents partyAndBoxes(int partySize, std::vector<BoxEntry> boxed)
{
  // Party members are told apart by species: Pikachu, Bulbasaur, Magnemite, Nidoran♂, Chansey, Raichu.
  const std::uint16_t species[] = {pikachu, bulbasaur, magnemite, nidoranM, chansey, raichu};
  SaveContents contents;
  for (int i = 0; i < partySize; ++i)
    contents.party.push_back(makePokemon(species[i], 10 + i, true));
  contents.boxed = std::move(boxed);
  return contents;
}

SlotLocation P(int slot)
{
  return SlotLocation::party(slot);
}
SlotLocation B(int box, int slot)
{
  return SlotLocation::box(box, slot);
}

TEST_F(SaveDocumentGen3, MovesFollowTheSlots)
{
  const auto raichuAt = [](int box, int slot) { return BoxEntry{box, slot, makePokemon(raichu, 30, false)}; };
  const auto chanseyAt = [](int box, int slot) {
    return BoxEntry{box, slot, makePokemon(chansey, 30, false)};
  };
  const auto stranger = [](int box, int slot) {
    return BoxEntry{box, slot, makePokemon(unknownSpecies, 30, false)};
  };
  const std::vector<MoveCase> cases = {
      // Within the boxes.
      {"box onto an empty slot moves",
       partyAndBoxes(1, {raichuAt(0, 0)}),
       [](SaveDocument& d) { return d.moveBoxPokemon(B(0, 0), B(5, 29)); },
       true,
       {{B(0, 0), 0}, {B(5, 29), raichu}}},
      {"box onto an occupied slot swaps",
       partyAndBoxes(1, {raichuAt(0, 0), chanseyAt(0, 1)}),
       [](SaveDocument& d) { return d.moveBoxPokemon(B(0, 0), B(0, 1)); },
       true,
       {{B(0, 0), chansey}, {B(0, 1), raichu}}},
      {"box onto itself",
       partyAndBoxes(1, {raichuAt(0, 0)}),
       [](SaveDocument& d) { return d.moveBoxPokemon(B(0, 0), B(0, 0)); },
       false,
       {{B(0, 0), raichu}}},
      {"box from an empty slot",
       partyAndBoxes(1, {raichuAt(0, 0)}),
       [](SaveDocument& d) { return d.moveBoxPokemon(B(0, 1), B(0, 0)); },
       false,
       {{B(0, 0), raichu}}},
      {"box with a party location",
       partyAndBoxes(2, {raichuAt(0, 0)}),
       [](SaveDocument& d) { return d.moveBoxPokemon(B(0, 0), P(1)); },
       false,
       {{B(0, 0), raichu}}},
      {"box to box 14",
       partyAndBoxes(1, {raichuAt(0, 0)}),
       [](SaveDocument& d) { return d.moveBoxPokemon(B(0, 0), B(14, 0)); },
       false,
       {{B(0, 0), raichu}}},
      {"box from box -1",
       partyAndBoxes(1, {raichuAt(0, 0)}),
       [](SaveDocument& d) { return d.moveBoxPokemon(B(-1, 0), B(0, 1)); },
       false,
       {{B(0, 0), raichu}}},
      {"box to slot 30",
       partyAndBoxes(1, {raichuAt(0, 0)}),
       [](SaveDocument& d) { return d.moveBoxPokemon(B(0, 0), B(0, 30)); },
       false,
       {{B(0, 0), raichu}}},
      // Within the party.
      {"party swap",
       partyAndBoxes(3, {}),
       [](SaveDocument& d) { return d.swapPartyPokemon(P(0), P(2)); },
       true,
       {{P(0), magnemite}, {P(1), bulbasaur}, {P(2), pikachu}}},
      {"party swap past the end",
       partyAndBoxes(3, {}),
       [](SaveDocument& d) { return d.swapPartyPokemon(P(0), P(3)); },
       false,
       {{P(0), pikachu}, {P(2), magnemite}}},
      {"party swap with itself",
       partyAndBoxes(3, {}),
       [](SaveDocument& d) { return d.swapPartyPokemon(P(1), P(1)); },
       false,
       {{P(1), bulbasaur}}},
      {"party swap with slot -1",
       partyAndBoxes(3, {}),
       [](SaveDocument& d) { return d.swapPartyPokemon(P(-1), P(1)); },
       false,
       {{P(1), bulbasaur}}},
      {"party swap with a box location",
       partyAndBoxes(3, {raichuAt(0, 0)}),
       [](SaveDocument& d) { return d.swapPartyPokemon(P(0), B(0, 0)); },
       false,
       {{P(0), pikachu}}},
      // Party to box.
      {"only member to an empty box slot",
       partyAndBoxes(1, {}),
       [](SaveDocument& d) { return d.transferAcrossContainers(P(0), B(0, 0)); },
       false,
       {{P(0), pikachu}, {B(0, 0), 0}}},
      {"only member to an occupied box slot swaps",
       partyAndBoxes(1, {raichuAt(2, 7)}),
       [](SaveDocument& d) { return d.transferAcrossContainers(P(0), B(2, 7)); },
       true,
       {{P(0), raichu}, {P(1), 0}, {B(2, 7), pikachu}}},
      {"member to an empty box slot leaves the party",
       partyAndBoxes(3, {}),
       [](SaveDocument& d) { return d.transferAcrossContainers(P(1), B(0, 0)); },
       true,
       {{P(0), pikachu}, {P(1), magnemite}, {P(2), 0}, {B(0, 0), bulbasaur}}},
      {"member to a box slot of an unknown species",
       partyAndBoxes(2, {stranger(0, 0)}),
       [](SaveDocument& d) { return d.transferAcrossContainers(P(0), B(0, 0)); },
       false,
       {{P(0), pikachu}, {B(0, 0), unknownSpecies}}},
      {"slot past the party's end",
       partyAndBoxes(2, {}),
       [](SaveDocument& d) { return d.transferAcrossContainers(P(2), B(0, 0)); },
       false,
       {{B(0, 0), 0}}},
      {"party slot -1",
       partyAndBoxes(2, {}),
       [](SaveDocument& d) { return d.transferAcrossContainers(P(-1), B(0, 0)); },
       false,
       {{B(0, 0), 0}}},
      {"party to box 14",
       partyAndBoxes(2, {}),
       [](SaveDocument& d) { return d.transferAcrossContainers(P(0), B(14, 0)); },
       false,
       {{P(0), pikachu}}},
      // Box to party.
      {"box to party slot 5 of a party of 3 appends",
       partyAndBoxes(3, {raichuAt(1, 2)}),
       [](SaveDocument& d) { return d.transferAcrossContainers(B(1, 2), P(5)); },
       true,
       {{P(3), raichu}, {P(4), 0}, {P(5), 0}, {B(1, 2), 0}}},
      {"box to a member swaps",
       partyAndBoxes(3, {raichuAt(1, 2)}),
       [](SaveDocument& d) { return d.transferAcrossContainers(B(1, 2), P(1)); },
       true,
       {{P(1), raichu}, {P(3), 0}, {B(1, 2), bulbasaur}}},
      {"box to a member of a full party swaps",
       partyAndBoxes(6, {chanseyAt(1, 2)}),
       [](SaveDocument& d) { return d.transferAcrossContainers(B(1, 2), P(5)); },
       true,
       {{P(5), chansey}, {B(1, 2), raichu}}},
      {"box to party slot 6",
       partyAndBoxes(3, {raichuAt(1, 2)}),
       [](SaveDocument& d) { return d.transferAcrossContainers(B(1, 2), P(6)); },
       false,
       {{B(1, 2), raichu}}},
      {"box to party slot -1",
       partyAndBoxes(3, {raichuAt(1, 2)}),
       [](SaveDocument& d) { return d.transferAcrossContainers(B(1, 2), P(-1)); },
       false,
       {{B(1, 2), raichu}}},
      {"box of an unknown species to the party",
       partyAndBoxes(3, {stranger(1, 2)}),
       [](SaveDocument& d) { return d.transferAcrossContainers(B(1, 2), P(3)); },
       false,
       {{P(3), 0}, {B(1, 2), unknownSpecies}}},
      {"empty box slot to the party",
       partyAndBoxes(3, {}),
       [](SaveDocument& d) { return d.transferAcrossContainers(B(1, 2), P(3)); },
       false,
       {{P(3), 0}}},
      {"both in the party",
       partyAndBoxes(3, {}),
       [](SaveDocument& d) { return d.transferAcrossContainers(P(0), P(1)); },
       false,
       {{P(0), pikachu}}},
      {"both in boxes",
       partyAndBoxes(1, {raichuAt(0, 0)}),
       [](SaveDocument& d) { return d.transferAcrossContainers(B(0, 0), B(0, 1)); },
       false,
       {{B(0, 0), raichu}}},
      // Releasing.
      {"release a box Pokémon",
       partyAndBoxes(1, {raichuAt(3, 3)}),
       [](SaveDocument& d) { return d.releasePokemon(B(3, 3)); },
       true,
       {{B(3, 3), 0}}},
      {"release an empty box slot",
       partyAndBoxes(1, {}),
       [](SaveDocument& d) { return d.releasePokemon(B(3, 3)); },
       false,
       {}},
      {"release in box 14",
       partyAndBoxes(1, {}),
       [](SaveDocument& d) { return d.releasePokemon(B(14, 0)); },
       false,
       {}},
      {"release a member",
       partyAndBoxes(3, {}),
       [](SaveDocument& d) { return d.releasePokemon(P(0)); },
       true,
       {{P(0), bulbasaur}, {P(1), magnemite}, {P(2), 0}}},
      {"release the only member",
       partyAndBoxes(1, {}),
       [](SaveDocument& d) { return d.releasePokemon(P(0)); },
       false,
       {{P(0), pikachu}}},
      {"release past the party's end",
       partyAndBoxes(2, {}),
       [](SaveDocument& d) { return d.releasePokemon(P(2)); },
       false,
       {{P(1), bulbasaur}}},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    open(c.contents);
    const DocumentState before = stateOf(document);
    EXPECT_EQ(c.operation(document), c.committed);
    if (c.committed)
      EXPECT_EQ(undoCount(), 1u);
    else
      EXPECT_EQ(stateOf(document), before);
    expectSlots(c.after, [this](const SlotLocation& l) { return speciesAt(l); });
    // Whatever moved, the party holds party records with a level and the boxes boxed ones.
    for (const Pk3& member : save().party()) {
      EXPECT_TRUE(member.isParty());
      EXPECT_GT(member.level(), 0);
    }
  }
}

TEST_F(SaveDocumentGen3, TransferBuildsThePartyFormFromExperience)
{
  open(partyAndBoxes(1, {{0, 0, makePokemon(raichu, 42, false)}}));
  ASSERT_TRUE(document.transferAcrossContainers(B(0, 0), P(1)));
  const Pk3 joined = *at(P(1));
  EXPECT_EQ(joined.level(), 42);
  const quarn::BaseStats stats = quarn::StatCalculator::stats(
      {60, 90, 55, 100, 90, 80}, {31, 30, 29, 28, 27, 26}, quarn::EVSpread{}, 42, 3, raichu, false);
  EXPECT_EQ(joined.maxHP(), stats.hp);
  // Back into the box it is the same 80 bytes it was.
  ASSERT_TRUE(document.transferAcrossContainers(P(1), B(0, 0)));
  EXPECT_EQ(at(B(0, 0))->raw(), makePokemon(raichu, 42, false).raw());
}

// --- Trainer data and events ------------------------------------------------------------------------------

TEST_F(SaveDocumentGen3, TrainerEditsClampAndAlwaysCommit)
{
  open(partyAndBoxes(1, {}));
  ASSERT_TRUE(document.setMoney(2'000'000));
  EXPECT_EQ(save().money(), 999'999);
  EXPECT_EQ(undoCount(), 1u);
  ASSERT_TRUE(document.setMoney(999'999)) << "the same amount is still one undo step";
  EXPECT_EQ(undoCount(), 2u);
  ASSERT_TRUE(document.setMoney(-5));
  EXPECT_EQ(save().money(), 0);

  ASSERT_TRUE(document.setPlayTime(1200, 75));
  EXPECT_EQ(save().playTimeHours(), 999);
  EXPECT_EQ(save().playTimeMinutes(), 59);

  ASSERT_TRUE(document.setTrainerName(QStringLiteral("BRENDANX")));
  EXPECT_EQ(save().trainerName(), "BRENDAN");
  const std::size_t undos = undoCount();
  EXPECT_FALSE(document.setTrainerName(QStringLiteral("\u6F22\u5B57"))) << "no Generation III character";
  EXPECT_EQ(save().trainerName(), "BRENDAN");
  EXPECT_EQ(undoCount(), undos);
}

TEST_F(SaveDocumentGen3, EventsApplyOnlyInTheirFamily)
{
  SaveContents fireRed = partyAndBoxes(1, {});
  fireRed.variant = quarn::GameVariant::fireRedLeafGreen;
  open(fireRed, "FireRed.sav");
  const DocumentState before = stateOf(document);
  EXPECT_FALSE(document.applyEvent(quarn::DistributionEvent::eonTicket));
  EXPECT_EQ(stateOf(document), before);

  open(partyAndBoxes(1, {}));
  ASSERT_TRUE(document.applyEvent(quarn::DistributionEvent::eonTicket));
  EXPECT_EQ(quarn::eventStatus(save(), quarn::DistributionEvent::eonTicket),
            quarn::DistributionEventStatus::active());
  EXPECT_EQ(undoCount(), 1u);
}

// --- Refusals
// -----------------------------------------------------------------------------------------------

// Mail: a party member's Mail comes with a blank letter in the save's mail table (item 121 Orange Mail, the
// letter's item at byte 0x20 of its record); nothing else may hold Mail.
TEST_F(SaveDocumentGen3, MailIsGivenOnlyWithALetterInTheParty)
{
  constexpr std::int64_t orangeMail = 121;
  constexpr std::int64_t potion = 13;
  const auto letterItem = [this](int index) { return quarn::readU16LE(save().mailRecord(index), 0x20); };
  open(partyAndBoxes(3, {{0, 0, makePokemon(raichu, 30, false)}}));

  // A box Pokémon is refused in words; a party member gets the first free letter.
  EXPECT_EQ(document.gen3HeldItemRefusal(B(0, 0), orangeMail),
            QStringLiteral("A Pok\u00E9mon in a box can\u2019t hold Mail. Move it to your party first."));
  EXPECT_FALSE(document.setGen3HeldItem(B(0, 0), orangeMail));
  EXPECT_FALSE(document.gen3HeldItemRefusal(B(0, 0), potion));
  EXPECT_FALSE(document.gen3HeldItemRefusal(P(1), orangeMail));
  const std::size_t before = undoCount();
  ASSERT_TRUE(document.setGen3HeldItem(P(1), orangeMail));
  EXPECT_EQ(undoCount(), before + 1);
  EXPECT_EQ(at(P(1))->decoded().heldItem, orangeMail);
  EXPECT_EQ(at(P(1))->mailIndex(), 0);
  EXPECT_EQ(letterItem(0), orangeMail);

  // Its holder stays out of the boxes, and a copy of it finds no place; each refusal is said in words.
  const DocumentState held = stateOf(document);
  QStringList said;
  QObject::connect(&document, &SaveDocument::refused, [&said](const QString& reason) { said << reason; });
  EXPECT_FALSE(document.transferAcrossContainers(P(1), B(0, 5)));
  EXPECT_FALSE(document.transferAcrossContainers(B(0, 0), P(1)));
  ASSERT_TRUE(document.copyPokemon(P(1)));
  EXPECT_FALSE(document.pastePokemon(B(0, 6)));
  EXPECT_FALSE(document.pastePokemon(P(2)));
  EXPECT_EQ(stateOf(document), held);
  const QString move = QStringLiteral("A Pok\u00E9mon in a box can\u2019t hold Mail. Take its Mail first.");
  EXPECT_EQ(said,
            (QStringList{move, move, QStringLiteral("A Pok\u00E9mon in a box can\u2019t hold Mail."),
                         QStringLiteral("A copy of a Pok\u00E9mon holding Mail comes without its letter, "
                                        "so it can\u2019t join the party.")}));
  EXPECT_EQ(document.gen3MoveRefusal(B(0, 0), P(1)), move);
  EXPECT_FALSE(document.gen3MoveRefusal(B(0, 0), P(0))) << "neither side holds Mail";
  EXPECT_FALSE(document.gen3MoveRefusal(P(1), P(0))) << "the party keeps its letters";

  // A Pokémon pasted over the member takes its place, and the letter is freed with the Mail.
  ASSERT_TRUE(document.copyPokemon(B(0, 0)));
  ASSERT_TRUE(document.pastePokemon(P(1)));
  EXPECT_EQ(letterItem(0), 0);
  document.undo();
  EXPECT_EQ(letterItem(0), orangeMail);

  // Another item gives the letter up; released with its Mail, a member frees its letter.
  ASSERT_TRUE(document.setGen3HeldItem(P(1), potion));
  EXPECT_EQ(letterItem(0), 0);
  EXPECT_EQ(at(P(1))->mailIndex(), 0xFF);
  ASSERT_TRUE(document.setGen3HeldItem(P(2), orangeMail));
  EXPECT_EQ(letterItem(0), orangeMail);
  ASSERT_TRUE(document.releasePokemon(P(2)));
  EXPECT_EQ(letterItem(0), 0);

  // A new Pokémon holding Mail: refused for a box, given its letter in the party.
  Pk3::Template holding(pikachu, 5, 0, quarn::IVSpread{}, quarn::EVSpread{}, {33}, {35}, {0}, 0, 70,
                        static_cast<std::uint16_t>(orangeMail), quarn::Gen3Name::defaultSpeciesName("PIKACHU"),
                        "MAY", 1, 2, false, std::nullopt, 127, 4, 5, 16, 3, 0, 2);
  const quarn::BaseStats base{35, 55, 30, 90, 50, 40};
  EXPECT_FALSE(document.addPokemon(holding, base, 0, Dest::toBox(0, 7)));
  const auto added = document.addPokemon(holding, base, 0, Dest::toParty());
  ASSERT_TRUE(added);
  EXPECT_EQ(at(added->location)->mailIndex(), 0);
  EXPECT_EQ(letterItem(0), orangeMail);
}

struct RefusalCase {
  const char* name;
  std::function<bool(SaveDocument&)> operation;
};

// Every refusal the Generation III operations can answer, on a save that has a party of two, Raichu in box 0
// slot 0, an unknown species in box 0 slot 1 and a full box 1.
std::vector<RefusalCase> refusals()
{
  const Pk3::Template tmpl(pikachu, 5, 0, quarn::IVSpread{}, quarn::EVSpread{}, {33}, {35}, {0}, 0, 70, 0,
                           quarn::Gen3Name::defaultSpeciesName("PIKACHU"), "MAY", 1, 2, false, std::nullopt,
                           127, 4, 5, 16, 3, 0, 2);
  return {
      {"add to box 14",
       [tmpl](SaveDocument& d) { return d.addPokemon(tmpl, {}, 0, Dest::toBox(14, 0)).has_value(); }},
      {"add to a full box",
       [tmpl](SaveDocument& d) { return d.addPokemon(tmpl, {}, 0, Dest::toBox(1, 3)).has_value(); }},
      {"species of an empty slot", [](SaveDocument& d) { return d.setGen3Species(B(0, 2), raichu); }},
      {"species already there", [](SaveDocument& d) { return d.setGen3Species(B(0, 0), raichu); }},
      {"species without data", [](SaveDocument& d) { return d.setGen3Species(P(0), unknownSpecies); }},
      {"species in box 14", [](SaveDocument& d) { return d.setGen3Species(B(14, 0), raichu); }},
      {"species past the party", [](SaveDocument& d) { return d.setGen3Species(P(2), raichu); }},
      {"move onto itself", [](SaveDocument& d) { return d.moveBoxPokemon(B(0, 0), B(0, 0)); }},
      {"move to box 99", [](SaveDocument& d) { return d.moveBoxPokemon(B(0, 0), B(99, 0)); }},
      {"swap past the party", [](SaveDocument& d) { return d.swapPartyPokemon(P(0), P(5)); }},
      {"transfer the unknown species",
       [](SaveDocument& d) { return d.transferAcrossContainers(B(0, 1), P(0)); }},
      {"transfer to party slot 7", [](SaveDocument& d) { return d.transferAcrossContainers(B(0, 0), P(7)); }},
      {"release an empty slot", [](SaveDocument& d) { return d.releasePokemon(B(0, 2)); }},
      {"release slot -1", [](SaveDocument& d) { return d.releasePokemon(P(-1)); }},
      {"name without characters", [](SaveDocument& d) { return d.setTrainerName(QStringLiteral("\u4E2D")); }},
      {"copy an empty slot", [](SaveDocument& d) { return d.copyPokemon(B(0, 2)); }},
      {"paste with an empty clipboard", [](SaveDocument& d) { return d.pastePokemon(B(0, 2)); }},
      {"clear a party slot", [](SaveDocument& d) { return d.clearSlot(P(0)); }},
      {"clear an empty slot", [](SaveDocument& d) { return d.clearSlot(B(0, 2)); }},
      {"clear box 14", [](SaveDocument& d) { return d.clearSlot(B(14, 0)); }},
      {"import into the party",
       [](SaveDocument& d) { return d.importPk3(makePokemon(pikachu, 5, false).raw(), P(0)); }},
      {"import into box 14",
       [](SaveDocument& d) { return d.importPk3(makePokemon(pikachu, 5, false).raw(), B(14, 0)); }},
      {"import into slot 30",
       [](SaveDocument& d) { return d.importPk3(makePokemon(pikachu, 5, false).raw(), B(0, 30)); }},
      {"import a party record",
       [](SaveDocument& d) { return d.importPk3(makePokemon(pikachu, 5, true).raw(), B(0, 2)); }},
  };
}

SaveContents refusalSave()
{
  SaveContents contents = partyAndBoxes(
      2, {{0, 0, makePokemon(raichu, 30, false)}, {0, 1, makePokemon(unknownSpecies, 30, false)}});
  auto full = fullBox(1);
  contents.boxed.insert(contents.boxed.end(), full.begin(), full.end());
  return contents;
}

TEST_F(SaveDocumentGen3, RefusalsLeaveUndoRevisionAndBytesAlone)
{
  open(refusalSave());
  // Give the document a history in both directions, so a refusal that clears either stack shows.
  ASSERT_TRUE(document.setMoney(1));
  ASSERT_TRUE(document.setMoney(2));
  document.undo();
  for (const RefusalCase& c : refusals()) {
    SCOPED_TRACE(c.name);
    const DocumentState before = stateOf(document);
    ASSERT_EQ(before.undos, 1u);
    ASSERT_EQ(before.redos, 1u);
    EXPECT_FALSE(c.operation(document));
    EXPECT_EQ(stateOf(document), before);
    EXPECT_FALSE(document.clipboard().has_value());
  }
}

TEST_F(SaveDocumentGen3, RefusesWithoutAGenerationThreeSave)
{
  const Pk3::Template tmpl(pikachu, 5, 0, quarn::IVSpread{}, quarn::EVSpread{}, {33}, {35}, {0}, 0, 70, 0,
                           quarn::Gen3Name::defaultSpeciesName("PIKACHU"), "MAY", 1, 2, false, std::nullopt,
                           127, 4, 5, 16, 3, 0, 2);
  const std::vector<RefusalCase> everything = {
      {"add", [tmpl](SaveDocument& d) { return d.addPokemon(tmpl, {}, 0, Dest::toParty()).has_value(); }},
      {"species", [](SaveDocument& d) { return d.setGen3Species(P(0), raichu); }},
      {"move", [](SaveDocument& d) { return d.moveBoxPokemon(B(0, 0), B(0, 1)); }},
      {"swap", [](SaveDocument& d) { return d.swapPartyPokemon(P(0), P(1)); }},
      {"transfer", [](SaveDocument& d) { return d.transferAcrossContainers(P(0), B(0, 0)); }},
      {"release", [](SaveDocument& d) { return d.releasePokemon(P(0)); }},
      {"event", [](SaveDocument& d) { return d.applyEvent(quarn::DistributionEvent::eonTicket); }},
      {"money", [](SaveDocument& d) { return d.setMoney(5); }},
      {"name", [](SaveDocument& d) { return d.setTrainerName(QStringLiteral("RED")); }},
      {"play time", [](SaveDocument& d) { return d.setPlayTime(1, 1); }},
      {"copy", [](SaveDocument& d) { return d.copyPokemon(P(0)); }},
      {"paste", [](SaveDocument& d) { return d.pastePokemon(B(0, 0)); }},
      {"clear", [](SaveDocument& d) { return d.clearSlot(B(0, 0)); }},
      {"import", [](SaveDocument& d) { return d.importPk3(makePokemon(pikachu, 5, false).raw(), B(0, 0)); }},
  };
  // Nothing loaded, then a Generation I save.
  for (int round = 0; round < 2; ++round) {
    if (round == 1) {
      docfix::writeFile(world.save("Red.sav"), quarn::test::Gen1ImageBuilder().build());
      document.open(docfix::qpath(world.save("Red.sav")));
      ASSERT_EQ(kind(document.loaded()), LoadedSaveKind::gen1);
    }
    for (const RefusalCase& c : everything) {
      SCOPED_TRACE(std::string(c.name) + (round == 0 ? " with nothing loaded" : " on a Generation I save"));
      const DocumentState before = stateOf(document);
      EXPECT_FALSE(c.operation(document));
      EXPECT_EQ(stateOf(document), before);
    }
    EXPECT_FALSE(document.canPaste(P(0)));
    EXPECT_FALSE(document.canClear(B(0, 0)));
    EXPECT_EQ(document.firstFreeBoxSlot(0), std::nullopt);
  }
}

} // namespace

} // namespace save_document_gen3_tests
