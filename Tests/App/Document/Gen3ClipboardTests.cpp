#include <filesystem>

#include "App/Document/Gen3DocumentFixture.h"

// Its own namespace: this folder mixes two fixture sets, and CI compiles its files together.
namespace gen3_clipboard_tests {

using namespace ostrel;
using namespace g3fix;
using quarn::Pk3;

namespace {

class Gen3Clipboard : public Gen3DocumentTest {};

SlotLocation P(int slot)
{
  return SlotLocation::party(slot);
}
SlotLocation B(int box, int slot)
{
  return SlotLocation::box(box, slot);
}

// A party of `count` (Pikachu first) and Raichu in box 0, slot 0.
SaveContents withRaichuInBox(int count)
{
  return {partyOf(count), {{0, 0, makePokemon(raichu, 30, false)}}, {}};
}

TEST_F(Gen3Clipboard, CopyTakesTheBoxedFormAndTheSpeciesName)
{
  open(withRaichuInBox(2));
  int changed = 0;
  QObject::connect(&document, &SaveDocument::clipboardChanged, [&changed] { ++changed; });
  const DocumentState before = stateOf(document);
  ASSERT_TRUE(document.copyPokemon(P(0)));
  ASSERT_TRUE(document.clipboard().has_value());
  const Pk3 member = *at(P(0));
  EXPECT_EQ(document.clipboard()->boxedRaw, quarn::Bytes(member.raw().begin(), member.raw().begin() + 80));
  EXPECT_EQ(document.clipboard()->speciesName, QStringLiteral("Pikachu"));
  EXPECT_EQ(stateOf(document), before) << "copying is not an edit";
  EXPECT_EQ(changed, 1);
  ASSERT_TRUE(document.copyPokemon(P(0)));
  EXPECT_EQ(changed, 1) << "the same Pokémon again notifies nobody";
  ASSERT_TRUE(document.copyPokemon(B(0, 0)));
  EXPECT_EQ(document.clipboard()->speciesName, QStringLiteral("Raichu"));
  EXPECT_EQ(document.clipboard()->boxedRaw, at(B(0, 0))->raw());
  EXPECT_EQ(changed, 2);
}

TEST_F(Gen3Clipboard, PartyToBoxAndBackRoundTrips)
{
  open(withRaichuInBox(2));
  const Pk3 member = *at(P(0));
  ASSERT_TRUE(document.copyPokemon(P(0)));
  ASSERT_TRUE(document.pastePokemon(B(4, 9)));
  EXPECT_EQ(at(B(4, 9))->raw(), member.asBoxed().raw());

  // Pasting into the party rebuilds the party form: level from experience, battle stats recomputed.
  ASSERT_TRUE(document.copyPokemon(B(4, 9)));
  ASSERT_TRUE(document.pastePokemon(P(1)));
  const Pk3 pasted = *at(P(1));
  EXPECT_EQ(pasted.level(), member.level());
  EXPECT_EQ(pasted.maxHP(), member.maxHP());
  EXPECT_EQ(pasted.asBoxed().raw(), member.asBoxed().raw());
  EXPECT_EQ(save().partyCount(), 2);
  EXPECT_EQ(undoCount(), 2u);
}

TEST_F(Gen3Clipboard, PasteReplacesOrAppends)
{
  struct Case {
    const char* name;
    int partySize;
    SlotLocation target;
    int partyAfter;
    SlotLocation landed;
  };
  const std::vector<Case> cases = {
      {"occupied box slot is replaced", 1, B(0, 0), 1, B(0, 0)},
      {"empty box slot", 1, B(13, 29), 1, B(13, 29)},
      {"member 2 of 4 is replaced", 4, P(2), 4, P(2)},
      {"slot 5 of a party of 4 appends as member 5", 4, P(5), 5, P(4)},
      {"slot 4 of a party of 4 appends", 4, P(4), 5, P(4)},
      {"slot 5 of a full party is replaced", 6, P(5), 6, P(5)},
      {"slot 0 of a full party is replaced", 6, P(0), 6, P(0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open({partyOf(c.partySize),
          {{0, 0, makePokemon(raichu, 30, false)}, {0, 1, makePokemon(chansey, 9, false)}},
          {}});
    ASSERT_TRUE(document.copyPokemon(B(0, 1)));
    EXPECT_TRUE(document.canPaste(c.target));
    ASSERT_TRUE(document.pastePokemon(c.target));
    EXPECT_EQ(save().partyCount(), c.partyAfter);
    EXPECT_EQ(speciesAt(c.landed), chansey);
    EXPECT_EQ(undoCount(), 1u);
  }
  // Undo brings back the replaced Pokémon.
  open(withRaichuInBox(1));
  ASSERT_TRUE(document.copyPokemon(P(0)));
  ASSERT_TRUE(document.pastePokemon(B(0, 0)));
  EXPECT_EQ(speciesAt(B(0, 0)), pikachu);
  document.undo();
  EXPECT_EQ(speciesAt(B(0, 0)), raichu);
  EXPECT_FALSE(document.isDirty());
}

TEST_F(Gen3Clipboard, CanPasteFollowsTheParty)
{
  open(withRaichuInBox(6));
  EXPECT_FALSE(document.canPaste(B(0, 0))) << "empty clipboard";
  ASSERT_TRUE(document.copyPokemon(B(0, 0)));
  const std::vector<std::tuple<std::optional<SlotLocation>, bool>> fullParty = {
      {std::nullopt, false}, {P(0), true},      {P(5), true},      {P(6), false},     {P(-1), false},
      {B(0, 0), true},       {B(13, 29), true}, {B(14, 0), false}, {B(0, 30), false}, {B(-1, 0), false}};
  for (const auto& [location, expected] : fullParty)
    EXPECT_EQ(document.canPaste(location), expected) << (location ? location->slot : -99);

  open(withRaichuInBox(4), "Four.sav");
  EXPECT_TRUE(document.canPaste(P(4)));
  EXPECT_TRUE(document.canPaste(P(5))) << "past the end, with room: appended";
}

TEST_F(Gen3Clipboard, SurvivesOpeningAnotherFile)
{
  open(withRaichuInBox(1), "First.sav");
  ASSERT_TRUE(document.copyPokemon(B(0, 0)));
  const auto copied = document.clipboard();
  open({partyOf(1), {}, {}}, "Second.sav");
  EXPECT_EQ(document.clipboard(), copied);
  ASSERT_TRUE(document.pastePokemon(B(2, 2)));
  EXPECT_EQ(speciesAt(B(2, 2)), raichu);
  EXPECT_EQ(document.fileURL(), docfix::qpath(world.save("Second.sav")));
}

TEST_F(Gen3Clipboard, PasteOfAnUnknownSpeciesIntoThePartyDoesNothing)
{
  open({partyOf(2), {{0, 0, makePokemon(unknownSpecies, 30, false)}}, {}});
  ASSERT_TRUE(document.copyPokemon(B(0, 0)));
  EXPECT_EQ(document.clipboard()->speciesName, QStringLiteral("#999"));
  const DocumentState before = stateOf(document);
  EXPECT_FALSE(document.pastePokemon(P(0)));
  EXPECT_FALSE(document.pastePokemon(P(2)));
  EXPECT_EQ(stateOf(document), before);
  // A box takes it as it is.
  EXPECT_TRUE(document.pastePokemon(B(0, 1)));
}

TEST_F(Gen3Clipboard, ClearEmptiesOccupiedBoxSlotsOnly)
{
  open(withRaichuInBox(3));
  const std::vector<std::tuple<std::optional<SlotLocation>, bool>> cases = {
      {std::nullopt, false}, {P(0), false},     {P(2), false},     {B(0, 1), false},
      {B(14, 0), false},     {B(0, 30), false}, {B(-1, 0), false}, {B(0, 0), true}};
  for (const auto& [location, expected] : cases)
    EXPECT_EQ(document.canClear(location), expected) << (location ? location->slot : -99);
  ASSERT_TRUE(document.clearSlot(B(0, 0)));
  EXPECT_FALSE(at(B(0, 0)).has_value());
  EXPECT_EQ(undoCount(), 1u);
  EXPECT_FALSE(document.canClear(B(0, 0)));
}

// --- .pk3 import ------------------------------------------------------------------------------------------

TEST_F(Gen3Clipboard, ImportTakesOnlyValidRecordsIntoBoxSlots)
{
  const quarn::Bytes valid = makePokemon(chansey, 20, false).exportPk3();
  quarn::Bytes corrupt = valid;
  corrupt[0x20] ^= 0x01; // a byte of the encrypted data: the stored checksum no longer matches
  struct Case {
    const char* name;
    quarn::Bytes data;
    SlotLocation target;
    bool imported;
  };
  const std::vector<Case> cases = {
      {"valid into an occupied slot", valid, B(0, 0), true},
      {"valid into the last slot", valid, B(13, 29), true},
      {"100-byte party form", makePokemon(chansey, 20, true).raw(), B(0, 1), false},
      {"checksum mismatch", corrupt, B(0, 1), false},
      {"79 bytes", quarn::Bytes(valid.begin(), valid.end() - 1), B(0, 1), false},
      {"empty file", {}, B(0, 1), false},
      {"party slot", valid, P(0), false},
      {"box 14", valid, B(14, 0), false},
      {"slot 30", valid, B(0, 30), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open(withRaichuInBox(1));
    const DocumentState before = stateOf(document);
    EXPECT_EQ(document.importPk3(c.data, c.target), c.imported);
    if (!c.imported) {
      EXPECT_EQ(stateOf(document), before);
      continue;
    }
    EXPECT_EQ(at(c.target)->raw(), valid);
    EXPECT_EQ(undoCount(), 1u);
  }
}

// A .pk3 holding Mail finds no box slot: the games keep Mail out of the boxes, and the file brings no letter.
// The refusal is said in words, and the written file keeps the box slot and the party's letters as they were.
TEST_F(Gen3Clipboard, ImportOfARecordHoldingMailIsRefusedInWords)
{
  constexpr std::uint16_t orangeMail = 121;
  Pk3 holder = makePokemon(chansey, 20, false);
  holder.setHeldItem(orangeMail);
  const quarn::Bytes file = holder.exportPk3();
  docfix::writeFile(world.save("Orange Mail.pk3"), file);
  open(withRaichuInBox(1));
  const quarn::GBASave opened = save();
  const DocumentState before = stateOf(document);

  EXPECT_FALSE(document.importPk3(file, B(0, 0)));
  EXPECT_FALSE(document.importPk3File(docfix::qpath(world.save("Orange Mail.pk3")), B(0, 1)));
  EXPECT_EQ(document.errorMessage(),
            QStringLiteral("Couldn't import \u201COrange Mail.pk3\u201D \u2014 it holds "
                           "Mail. A Pok\u00E9mon in a box can\u2019t hold Mail."));
  EXPECT_EQ(stateOf(document), before);

  const quarn::GBASave back = written();
  EXPECT_EQ(back.box(0)[0]->raw(), opened.box(0)[0]->raw());
  EXPECT_FALSE(back.box(0)[1].has_value());
  for (int letter = 0; letter < 16; ++letter)
    EXPECT_EQ(back.mailRecord(letter), opened.mailRecord(letter)) << "letter " << letter;
}

TEST_F(Gen3Clipboard, ImportFileStoresTheFailureText)
{
  open(withRaichuInBox(1));
  const auto write = [this](const std::string& name, const quarn::Bytes& bytes) {
    docfix::writeFile(world.save(name), bytes);
    return docfix::qpath(world.save(name));
  };
  const QString good = write("Chansey.pk3", makePokemon(chansey, 20, false).exportPk3());
  const QString party = write("Party Form.pk3", makePokemon(chansey, 20, true).raw());

  EXPECT_FALSE(document.importPk3File(party, B(0, 1)));
  EXPECT_EQ(
      document.errorMessage(),
      QStringLiteral("Couldn't import \u201CParty Form.pk3\u201D \u2014 invalid .pk3 or not a box slot."));
  document.setErrorMessage(std::nullopt);
  EXPECT_FALSE(document.importPk3File(good, P(0)));
  EXPECT_EQ(document.errorMessage(),
            QStringLiteral("Couldn't import \u201CChansey.pk3\u201D \u2014 invalid .pk3 or not a box slot."));
  document.setErrorMessage(std::nullopt);

  // A file that cannot be read is ignored without a message.
  EXPECT_FALSE(document.importPk3File(docfix::qpath(world.save("missing.pk3")), B(0, 1)));
  EXPECT_EQ(document.errorMessage(), std::nullopt);

  EXPECT_TRUE(document.importPk3File(good, B(0, 1)));
  EXPECT_EQ(document.errorMessage(), std::nullopt);
  EXPECT_EQ(speciesAt(B(0, 1)), chansey);
}

} // namespace

} // namespace gen3_clipboard_tests
