/*
 * Drives the Generation V editing operations of SaveDocument on synthetic save images and reads
 * back the resulting records. The first test is a table: a row builds an image, runs an operation,
 * names the answer it should give and checks the document afterwards. Later tests open images
 * directly to cover species data, personality values and .pk5 files. The Mail tests build on one
 * another's images: mailImage puts letters into party records, and mailboxImage adds a PC mailbox
 * to it. They check the refused signal as well as the answer, and parse the written save again to
 * see what was stored.
 */
#include <algorithm>
#include <chrono>
#include <functional>
#include <iostream>
#include <utility>
#include <vector>

#include "App/Document/Gen45DocumentFixture.h"
#include "QuarnKit/Core/ByteIO.h"
#include "QuarnKit/Core/StatCalculator.h"

// Its own namespace: this folder mixes two fixture sets, and CI compiles its files together.
namespace save_document_gen5_tests {

using namespace g45;
using quarn::Gen5Save;
using quarn::Pk5;
using P = Gen5Slot;

namespace {

// The case lambdas receive an F& and are not members of the fixture, so what they touch has to be
// public here. The using declarations and doc() open up just those parts of the base fixture.
class SaveDocumentGen5 : public DocumentFixture {
public:
  // White is chosen for the whole fixture because species data depend on the resolved version.
  // With no preference a Black/White save resolves to Black, whose Pikachu has other base stats in
  // this test data.
  SaveDocumentGen5() { profile.setPreferredGame(GameVersion::white); }
  using DocumentFixture::bytes;
  using DocumentFixture::gen5;
  using DocumentFixture::gen5At;
  using DocumentFixture::undos;
  SaveDocument& doc() { return document; }
  // The count is cast to a signed type so that it compares with plain integer literals without
  // mixing signedness.
  std::int64_t partySize() const { return static_cast<std::int64_t>(gen5().party().size()); }
  bool occupied(std::int64_t box, std::int64_t slot) const
  {
    return !Pk5::isEmpty(gen5().boxRecord(box, slot));
  }
};

using Case = ImageCase<SaveDocumentGen5>;

Bytes party(int members, const std::vector<BoxedPokemon>& boxed = {})
{
  return gen5Image(members, boxed);
}

TEST_F(SaveDocumentGen5, EdgeCases)
{
  using F = SaveDocumentGen5;
  // Party places count from zero, so this image has only P::party(0), and P::party(1) is the place
  // where a new member would be appended.
  const auto one = [] { return party(1); };
  // Two members, with the boxed Pokemon at opposite ends of storage: boxes and slots count from
  // zero, so 23, 29 is the last slot of the last of 24 boxes of 30. Slot 0, 1 is therefore the
  // first free one, which the creation case below relies on.
  const auto withBox = [] { return party(2, {{0, 0, pikachuTemplate()}, {23, 29, nicknamed()}}); };
  // A row reads: name, image builder, operation, the answer expected from it, then a check that
  // gets the fixture and the bytes from before the operation. Where an operation joins calls with
  // &&, a refusal stops the later calls and makes the row's answer false.
  const std::vector<Case> cases = {
      // Record edits
      {"level 0 stores 1 and recomputes the stats and HP", one,
       [](F& f) { return f.doc().setGen5Level(P::party(0), 0); }, true,
       [](F& f, const Bytes&) {
         const Pk5 pk = f.gen5At(P::party(0));
         EXPECT_EQ(pk.level(), 1);
         EXPECT_EQ(pk.currentHP(), pk.maxHP());
       }},
      {"level 250 stores 100", one, [](F& f) { return f.doc().setGen5Level(P::party(0), 250); }, true,
       [](F& f, const Bytes&) { EXPECT_EQ(f.gen5At(P::party(0)).level(), 100); }},
      {"the level of a box slot rewrites the experience only", withBox,
       [](F& f) { return f.doc().setGen5Level(P::boxSlot(23, 29), 30); }, true,
       [](F& f, const Bytes&) {
         const Pk5 pk = f.gen5At(P::boxSlot(23, 29));
         // A boxed record has no stored stats, so the new level can only be expressed through
         // experience. The expected value is the experience at which level 30 begins, and the
         // absent stats show that the edit did not turn the record into its party form.
         EXPECT_EQ(pk.experience(), quarn::StatCalculator::experience(30, 0));
         EXPECT_FALSE(pk.stats().has_value());
       }},
      {"a nickname of spaces restores the species name; a padded one is trimmed", withBox,
       [](F& f) {
         return f.doc().setGen5Nickname(P::boxSlot(23, 29), "   ") &&
                f.doc().setGen5Nickname(P::party(0), " Zap ");
       },
       true,
       [](F& f, const Bytes&) {
         // Trimming comes before the test for an empty name. Three spaces become nothing, which
         // brings back the species name and clears the nickname flag, while \" Zap \" still has
         // text after trimming and sets the flag.
         EXPECT_EQ(f.gen5At(P::boxSlot(23, 29)).nickname(), "PIKACHU");
         EXPECT_FALSE(f.gen5At(P::boxSlot(23, 29)).hasNickname());
         EXPECT_EQ(f.gen5At(P::party(0)).nickname(), "Zap");
         EXPECT_TRUE(f.gen5At(P::party(0)).hasNickname());
       }},
      {"5 PP Ups on a 40 PP move store 3 and 64; an empty move gets PP 0", one,
       [](F& f) {
         return f.doc().setGen5MovePPUps(P::party(0), 1, 5) && f.doc().setGen5MovePPUps(P::party(0), 2, 5);
       },
       true,
       [](F& f, const Bytes&) {
         const Pk5 pk = f.gen5At(P::party(0));
         // PP Ups are capped at 3, and each adds a fifth of the base PP: 40 + 3 * 8 = 64. The
         // current PP is raised to that maximum too. Move place 2 is empty, so there is no base PP
         // to build on and the result is 0.
         EXPECT_EQ(pk.movePPUps()[1], 3);
         EXPECT_EQ(pk.movePP()[1], 64);
         EXPECT_EQ(pk.movePP()[2], 0);
       }},
      {"a new move resets its PP Ups and takes its base PP", one,
       [](F& f) {
         // Two PP Ups are stored first, so that a move change which left them in place would show
         // up in the check as 2 instead of 0.
         return f.doc().setGen5MovePPUps(P::party(0), 0, 2) &&
                f.doc().setGen5Move(P::party(0), 0, quickAttack);
       },
       true,
       [](F& f, const Bytes&) {
         const Pk5 pk = f.gen5At(P::party(0));
         EXPECT_EQ(pk.moves()[0], quickAttack);
         EXPECT_EQ(pk.movePPUps()[0], 0);
         EXPECT_EQ(pk.movePP()[0], 30);
       }},
      {"a species change keeps nickname and level, names an unnicknamed one", withBox,
       [](F& f) {
         return f.doc().setGen5Species(P::boxSlot(23, 29), raichu) &&
                f.doc().setGen5Species(P::party(1), raichu);
       },
       true,
       [](F& f, const Bytes&) {
         // Both halves of the naming rule are covered: SPARKY is a real nickname and survives the
         // change, while the member that only carried its species name is renamed to RAICHU.
         EXPECT_EQ(f.gen5At(P::boxSlot(23, 29)).nickname(), "SPARKY");
         const Pk5 member = f.gen5At(P::party(1));
         EXPECT_EQ(member.species(), raichu);
         EXPECT_EQ(member.nickname(), "RAICHU");
         EXPECT_EQ(member.level(), 20);
         EXPECT_EQ(member.form(), 0);
       }},
      {"a species change keeps a flagged hidden ability as the new species' one", one,
       [](F& f) {
         // The flag matters here, not the ability number. 31 is stored as hidden on the old
         // species, and after the change the record must hold the new species' hidden ability, 98,
         // with the flag still set.
         return f.doc().setGen5Ability(P::party(0), 31, true) && f.doc().setGen5Species(P::party(0), abra);
       },
       true,
       [](F& f, const Bytes&) {
         const Pk5 pk = f.gen5At(P::party(0));
         EXPECT_TRUE(pk.hiddenAbility());
         EXPECT_EQ(pk.ability(), 98);
       }},
      {"gender of a female-only species is refused",
       [] {
         return party(1, {{0, 0, withSpecies(nidoranF, 254, 38)}});
       },
       [](F& f) {
         // The query and the setter must agree: the slot reported as not editable is also the one
         // whose setter answers false. The party member serves as the counterexample.
         EXPECT_FALSE(f.doc().gen5GenderIsEditable(P::boxSlot(0, 0)));
         EXPECT_TRUE(f.doc().gen5GenderIsEditable(P::party(0)));
         return f.doc().setGen5Gender(P::boxSlot(0, 0), quarn::Gender::male);
       },
       false, [](F&, const Bytes&) {}},
      {"nature 27 stores 24", one, [](F& f) { return f.doc().setGen5Nature(P::party(0), 27); }, true,
       [](F& f, const Bytes&) { EXPECT_EQ(f.gen5At(P::party(0)).nature(), 24); }},
      {"a visible trainer ID of 70000 stores 65535 and keeps the secret ID", one,
       [](F& f) { return f.doc().setGen5VisibleTID(P::party(0), 70000); }, true,
       [](F& f, const Bytes&) {
         // The ID is clamped, not wrapped: 70000 cut to 16 bits would be 4464. The secret ID is
         // checked because an oversized visible ID must not spill into it.
         EXPECT_EQ(f.gen5At(P::party(0)).visibleTID(), 65535);
         EXPECT_EQ(f.gen5At(P::party(0)).secretID(), 54321);
       }},
      {"healing a box slot commits and changes no byte", withBox,
       [](F& f) { return f.doc().healGen5(P::boxSlot(0, 0)); }, true,
       [](F& f, const Bytes& before) {
         EXPECT_EQ(f.bytes(), before);
         // An edit without effect still counts as a commit: it answers true and leaves an undo
         // step, although the bytes are equal. A boxed record has no current HP to restore.
         EXPECT_EQ(f.undos(), 1u);
       }},
      {"item 0 removes the held item", one,
       [](F& f) {
         // An item is given first, so that the second call has something to remove.
         return f.doc().setGen5HeldItem(P::party(0), 234) && f.doc().setGen5HeldItem(P::party(0), 0);
       },
       true, [](F& f, const Bytes&) { EXPECT_EQ(f.gen5At(P::party(0)).heldItem(), 0); }},
      {"fields without species data are written", withBox,
       [](F& f) {
         const P s = P::boxSlot(0, 0);
         return f.doc().setGen5Friendship(s, -3) && f.doc().setGen5Ball(s, 2) &&
                f.doc().setGen5MetLevel(s, 200) && f.doc().setGen5MetLocation(s, 70000) &&
                f.doc().setGen5Language(s, 5) && f.doc().setGen5OTName(s, "HILBERTS") &&
                f.doc().setGen5IVs(s, {31, 31, 31, 31, 31, 40}) &&
                f.doc().setGen5EVs(s, {300, 0, 0, 0, 0, 0});
       },
       true,
       [](F& f, const Bytes&) {
         const Pk5 pk = f.gen5At(P::boxSlot(0, 0));
         // Out-of-range values stop at the nearest limit of their field: friendship -3 becomes 0,
         // met level 200 becomes 127, met location 70000 becomes 65535, an IV of 40 becomes 31 and
         // an EV of 300 becomes 255. Plain truncation would give other numbers, for example 300 -
         // 256 = 44 for the EV. The trainer name keeps 7 of its 8 letters.
         EXPECT_EQ(pk.friendship(), 0);
         EXPECT_EQ(pk.pokeball(), 2);
         EXPECT_EQ(pk.metLevel(), 127);
         EXPECT_EQ(pk.metLocationID(), 65535);
         EXPECT_EQ(pk.originLanguage(), 5);
         EXPECT_EQ(pk.otName(), "HILBERT");
         EXPECT_EQ(pk.ivs()[5], 31);
         EXPECT_EQ(pk.evs()[0], 255);
       }},
      // Storage
      {"a box Pokemon dropped on an occupied party place swaps", withBox,
       [](F& f) { return f.doc().transferGen5(P::boxSlot(23, 29), P::party(0)); }, true,
       [](F& f, const Bytes&) {
         const Pk5 joined = f.gen5At(P::party(0));
         EXPECT_EQ(joined.nickname(), "SPARKY");
         // Changing places also changes the record's form. The Pokemon that joins the party gains
         // stats and full HP, and the one that goes to the box loses its party part.
         EXPECT_EQ(joined.currentHP(), joined.maxHP());
         EXPECT_FALSE(f.gen5At(P::boxSlot(23, 29)).isParty());
         EXPECT_EQ(f.gen5At(P::boxSlot(23, 29)).nickname(), "PIKACHU");
       }},
      {"a box Pokemon dropped after the last member is appended", withBox,
       [](F& f) { return f.doc().transferGen5(P::boxSlot(0, 0), P::party(2)); }, true,
       [](F& f, const Bytes&) {
         // The place index equal to the party size means \"append\". With two members that is
         // P::party(2), and a box Pokemon dropped there is moved, so its slot ends up empty.
         EXPECT_EQ(f.partySize(), 3);
         EXPECT_FALSE(f.occupied(0, 0));
       }},
      {"with six members there is no place after the last",
       [] {
         return party(6, {{0, 0, pikachuTemplate()}});
       },
       [](F& f) { return f.doc().transferGen5(P::boxSlot(0, 0), P::party(6)); }, false,
       [](F&, const Bytes&) {}},
      {"the only member dropped on an empty box slot is refused", one,
       [](F& f) { return f.doc().transferGen5(P::party(0), P::boxSlot(4, 4)); }, false,
       [](F&, const Bytes&) {}},
      {"the only member dropped on an occupied box slot swaps",
       [] {
         return party(1, {{4, 4, nicknamed()}});
       },
       [](F& f) { return f.doc().transferGen5(P::party(0), P::boxSlot(4, 4)); }, true,
       [](F& f, const Bytes&) { EXPECT_EQ(f.gen5At(P::party(0)).nickname(), "SPARKY"); }},
      {"a member dropped on an empty party place is refused", [] { return party(2); },
       [](F& f) { return f.doc().transferGen5(P::party(0), P::party(2)); }, false, [](F&, const Bytes&) {}},
      {"two members swap", [] { return party(2, {}); },
       [](F& f) {
         // The second member gets a name of its own, since otherwise the check could not tell
         // which of the two ended up in place 0.
         f.doc().setGen5Nickname(P::party(1), "SECOND");
         return f.doc().transferGen5(P::party(0), P::party(1));
       },
       true, [](F& f, const Bytes&) { EXPECT_EQ(f.gen5At(P::party(0)).nickname(), "SECOND"); }},
      {"duplicating a member of five gives an identical sixth", [] { return party(5); },
       [](F& f) { return f.doc().duplicateGen5PartyMember(2); }, true,
       [](F& f, const Bytes&) { EXPECT_EQ(f.gen5At(P::party(5)).raw(), f.gen5At(P::party(2)).raw()); }},
      {"duplicating with six is refused", [] { return party(6); },
       [](F& f) { return f.doc().duplicateGen5PartyMember(0); }, false, [](F&, const Bytes&) {}},
      {"depositing with every box full is refused", [] { return gen5Image(2, {}, true); },
       [](F& f) {
         EXPECT_FALSE(f.doc().firstFreeGen5BoxSlot().has_value());
         return f.doc().depositGen5PartyMember(0);
       },
       false, [](F&, const Bytes&) {}},
      {"depositing the last member is refused", one, [](F& f) { return f.doc().depositGen5PartyMember(0); },
       false, [](F&, const Bytes&) {}},
      {"withdrawing with six members is refused",
       [] {
         return party(6, {{0, 0, pikachuTemplate()}});
       },
       [](F& f) {
         EXPECT_FALSE(f.doc().canWithdrawGen5(0, 0));
         return f.doc().withdrawGen5BoxSlot(0, 0);
       },
       false, [](F&, const Bytes&) {}},
      {"an empty box slot cannot be withdrawn or released", withBox,
       [](F& f) {
         EXPECT_FALSE(f.doc().canWithdrawGen5(0, 1));
         // Joined with ||, the answer is false only if the withdrawal and the release are both
         // refused.
         return f.doc().withdrawGen5BoxSlot(0, 1) || f.doc().releaseGen5BoxSlot(0, 1);
       },
       false, [](F&, const Bytes&) {}},
      {"withdrawing appends the Pokemon in party form", withBox,
       [](F& f) { return f.doc().withdrawGen5BoxSlot(23, 29); }, true,
       [](F& f, const Bytes&) {
         EXPECT_EQ(f.partySize(), 3);
         EXPECT_EQ(f.gen5At(P::party(2)).level(), 20);
         EXPECT_FALSE(f.occupied(23, 29));
       }},
      {"creating for a full party answers none", [] { return party(6); },
       [](F& f) { return f.doc().addGen5Pokemon(pikachuTemplate(), true).has_value(); }, false,
       [](F&, const Bytes&) {}},
      {"creating for the boxes fills the first free slot", withBox,
       [](F& f) { return f.doc().addGen5Pokemon(pikachuTemplate(raichu), false) == P::boxSlot(0, 1); }, true,
       [](F& f, const Bytes&) { EXPECT_EQ(f.gen5At(P::boxSlot(0, 1)).species(), raichu); }},
      {"money and play time are clamped; a long name keeps 7 letters", one,
       [](F& f) {
         return f.doc().setGen5Money(1234567) && f.doc().setGen5PlayTime(1000, 75, 75) &&
                f.doc().setGen5TrainerName("HILDAHILDA");
       },
       true,
       [](F& f, const Bytes&) {
         EXPECT_EQ(f.gen5().money(), 999999);
         // Hours, minutes and seconds are clamped one by one without carrying: 75 seconds become
         // 59 and do not add a minute.
         EXPECT_EQ(f.gen5().playTime(), (Gen5Save::PlayTime{999, 59, 59}));
         EXPECT_EQ(f.gen5().trainerName(), "HILDAHI");
         // Each of the three setters leaves its own undo step.
         EXPECT_EQ(f.undos(), 3u);
       }},
      {"a name whose seventh character needs two units is cut before it", one,
       [](F& f) { return f.doc().setGen5TrainerName(QString::fromUtf8("ABCDEF\xF0\x9F\x98\x80Z")); }, true,
       [](F& f, const Bytes&) { EXPECT_EQ(f.gen5().trainerName(), "ABCDEF"); }},
  };
  runCases(cases);
}

TEST_F(SaveDocumentGen5, SpeciesDataComeFromTheResolvedVersion)
{
  // White's Pikachu has base HP 35, Black's 200.
  const auto maxHPAt50 = [this](std::optional<GameVersion> preferred) {
    profile.setPreferredGame(preferred);
    open(party(1));
    EXPECT_TRUE(document.setGen5Level(P::party(0), 50));
    // value_or(0) turns a missing maximum HP into a number that fails the comparison below, so the
    // failure is reported as an ordinary mismatch.
    return gen5At(P::party(0)).maxHP().value_or(0);
  };
  // At level 50 a point of base HP adds exactly one point of maximum HP, so the two results differ
  // by 200 - 35 = 165, which is 270 - 105. This makes the number show which version's table was
  // used.
  EXPECT_EQ(maxHPAt50(GameVersion::white), 105);
  EXPECT_EQ(maxHPAt50(std::nullopt), 270);        // a Black/White save resolves to Black
  EXPECT_EQ(maxHPAt50(GameVersion::black2), 270); // not this save's game
}

TEST_F(SaveDocumentGen5, TraitChangesKeepTheOthers)
{
  struct Traits {
    std::int64_t nature;
    bool shiny;
    std::int64_t gender;
    std::int64_t abilitySlot;
    bool hidden;
    bool operator==(const Traits&) const = default;
  };
  // Collects the traits that an edit of one of them could disturb. The test changes one field of
  // the expected value per edit and compares the whole set, so a side effect on another trait
  // fails as well.
  const auto traits = [](const Pk5& pk) {
    return Traits{pk.nature(), pk.isShiny(), pk.genderCode(), pk.regularAbilitySlot(), pk.hiddenAbility()};
  };
  quarn::Pk4Template shinyAbra = withSpecies(abra, 63, 28);
  shinyAbra.shiny = true;
  // The same steps run on a boxed and a party record, because only the latter has stats to
  // recompute.
  for (const P slot : {P::boxSlot(0, 0), P::party(1)}) {
    SCOPED_TRACE(slot.isParty() ? "party" : "box");
    quarn::Gen5Save save(party(1, {{0, 0, shinyAbra}}));
    // The image starts with one member, so the added Abra becomes P::party(1), the second place in
    // the loop.
    save.addToParty(Pk5::create(shinyAbra, {25, 20, 15, 90, 105, 55}, 3, true));
    open(save.serialized());
    const Pk5 start = gen5At(slot);
    Traits expected = traits(start);
    ASSERT_TRUE(expected.shiny);

    ASSERT_TRUE(document.setGen5Nature(slot, 10));
    expected.nature = 10;
    EXPECT_EQ(gen5At(slot).personality(), start.personality()) << "nature keeps the PID";
    EXPECT_EQ(traits(gen5At(slot)), expected);
    if (slot.isParty()) {
      EXPECT_NE(gen5At(slot).stats(), start.stats()) << "a new nature recomputes the stats";
    }

    // Taken after the nature edit, which changes a party member's stats, so that the comparison
    // further down covers gender and shininess alone.
    const auto statsBefore = gen5At(slot).stats();
    ASSERT_TRUE(document.setGen5Gender(slot, quarn::Gender::male));
    expected.gender = 0;
    EXPECT_EQ(gen5At(slot).personality(), start.personality()) << "gender keeps the PID";
    EXPECT_EQ(traits(gen5At(slot)), expected);

    ASSERT_TRUE(document.setGen5Shiny(slot, false));
    expected.shiny = false;
    EXPECT_EQ(traits(gen5At(slot)), expected) << "shininess keeps nature, gender and ability slot";
    EXPECT_EQ(gen5At(slot).stats(), statsBefore) << "gender and shininess leave the stats";

    // The hidden ability keeps the PID; the second regular one flips bit 16 and keeps the shininess.
    const std::uint32_t pid = gen5At(slot).personality();
    ASSERT_TRUE(document.setGen5Ability(slot, 98, true));
    EXPECT_TRUE(gen5At(slot).hiddenAbility());
    EXPECT_EQ(gen5At(slot).personality(), pid);
    // The test asks for the regular ability that the Pokemon does not have: 28 belongs to slot 0
    // and 39 to slot 1, so from slot 0 it sets 39. Setting the same one again would not exercise
    // the change of bit 16.
    ASSERT_TRUE(document.setGen5Ability(slot, expected.abilitySlot == 0 ? 39 : 28, false));
    expected.abilitySlot = 1 - expected.abilitySlot;
    EXPECT_EQ(traits(gen5At(slot)), expected) << "a regular ability clears the flag and keeps the rest";
    // An ability the species does not have changes nothing but still commits.
    const Bytes before = bytes();
    EXPECT_TRUE(document.setGen5Ability(slot, 1, false));
    EXPECT_EQ(bytes(), before);
  }
}

TEST_F(SaveDocumentGen5, PersonalitySearchesArePrompt)
{
  open(party(1, {{0, 0, withSpecies(abra, 63, 28)}}));
  using Clock = std::chrono::steady_clock;
  Clock::duration slowest{};
  const P slot = P::boxSlot(0, 0);
  for (int round = 0; round < 25; ++round) {
    // The four requests form a cycle: shiny on, second ability, shiny off, first ability. A round
    // ends in the state in which the next one starts, so later rounds have to find new personality
    // values again and do not meet a record that already fits.
    for (const auto& op :
         std::vector<std::function<bool()>>{[&] { return document.setGen5Shiny(slot, true); },
                                            [&] { return document.setGen5Ability(slot, 39, false); },
                                            [&] { return document.setGen5Shiny(slot, false); },
                                            [&] { return document.setGen5Ability(slot, 28, false); }}) {
      const auto start = Clock::now();
      EXPECT_TRUE(op());
      slowest = std::max(slowest, Clock::now() - start);
    }
  }
  // The slowest of the 100 requests is printed and recorded as a test property, not compared with
  // a limit. The assertions concern the answers only.
  const auto ms = std::chrono::duration<double, std::milli>(slowest).count();
  std::cout << "[ slowest Generation V PID request: " << ms << " ms ]" << std::endl;
  RecordProperty("slowestPIDRequestMs", std::to_string(ms));
}

TEST_F(SaveDocumentGen5, ExportedPartyMemberImportsIntoABoxAsItsFirst136Bytes)
{
  open(party(3));
  document.setGen5Nickname(P::party(2), "THIRD");
  const auto file = document.exportPk5(P::party(2));
  ASSERT_TRUE(file.has_value());
  ASSERT_EQ(file->size(), 136u);
  ASSERT_TRUE(document.importPk5(*file, P::boxSlot(20, 3)));
  const Bytes member = gen5At(P::party(2)).raw();
  const auto stored = gen5().boxRecord(20, 3);
  // The party record is 220 bytes long and its first 136 are the boxed form. Export writes just
  // that part, so the box slot must match it byte for byte.
  EXPECT_EQ(Bytes(stored.begin(), stored.end()), Bytes(member.begin(), member.begin() + 136));
}

TEST_F(SaveDocumentGen5, ImportsPk5Files)
{
  const Pk5 partyRecord = Pk5::create(nicknamed(), pikachuBase, 0, true);
  open(party(5));
  // 100 bytes, or 136 bytes whose checksum does not match, are refused.
  EXPECT_FALSE(document.importPk5(Bytes(100, 0), P::boxSlot(0, 0)));
  Bytes damaged = partyRecord.exportPk5();
  // One byte is changed and the length stays at 136, so the size check passes and the checksum has
  // to catch it.
  damaged[0x40] ^= 0x5A;
  EXPECT_FALSE(document.importPk5(damaged, P::boxSlot(0, 0)));
  // A 220-byte party file enters a box boxed, and the party with stats computed afresh.
  ASSERT_TRUE(document.importPk5(partyRecord.raw(), P::boxSlot(0, 0)));
  EXPECT_EQ(gen5At(P::boxSlot(0, 0)).raw(), partyRecord.asBoxed().raw());
  ASSERT_TRUE(document.importPk5(partyRecord.raw(), P::party(5)));
  const Pk5 appended = gen5At(P::party(5));
  EXPECT_EQ(appended.nickname(), "SPARKY");
  // The expected record is built from the boxed part alone, so battle values in the file's tail
  // would show up as a difference if they were taken over.
  EXPECT_EQ(appended.raw(), partyRecord.asBoxed().asParty(pikachuBase, 0).raw());
  // Any place beyond the one after the last member is refused.
  open(party(2));
  EXPECT_FALSE(document.importPk5(partyRecord.exportPk5(), P::party(4)));
}

// --- Mail and its letter ---------------------------------------------------------------------------------

constexpr std::int64_t greetMail = 137, favoredMail = 138;

// A letter as the game writes one when Greet Mail (design 0) is given: the writer's ID, sex, region, version
// and design, the writer's name, the party's icons and three sentences.
Bytes gameLetter(std::uint8_t design = 0)
{
  // The 56 bytes are filled as follows: the header up to 0x07, eight name units from 0x08, three
  // icons from 0x18 and twelve sentence units from 0x20 to 0x37. The two bytes at 0x1E stay zero.
  Bytes letter(56, 0);
  quarn::writeU32LE(letter, 0x00, 0xD4313039u);
  letter[0x04] = 1;
  letter[0x05] = 2;
  // This differs from the 20 that mailImage stores as the save's game, so a letter restamped with
  // the save's own values would no longer compare equal.
  letter[0x06] = 21;
  letter[0x07] = design;
  const std::vector<std::uint16_t> name = {'H', 'i', 'l', 'd', 'a', 0xFFFF, 0xFFFF, 0xFFFF};
  for (std::size_t i = 0; i < name.size(); ++i)
    quarn::writeU16LE(letter, 0x08 + 2 * i, name[i]);
  for (std::size_t i = 0; i < 3; ++i)
    quarn::writeU16LE(letter, 0x18 + 2 * i, static_cast<std::uint16_t>(0x1019 + i));
  for (std::size_t i = 0; i < 12; ++i)
    quarn::writeU16LE(letter, 0x20 + 2 * i, static_cast<std::uint16_t>(0x0100 + 7 * i));
  return letter;
}

// A White save: member 0 holds Greet Mail with the letter the game wrote for it, member 1 Greet Mail with the
// empty letter of a record the game never gave Mail to, member 2 nothing; box 0 slot 0 holds a Pikachu
// holding Greet Mail, as a save may.
Bytes mailImage()
{
  quarn::Pk4Template boxedHolder = pikachuTemplate();
  boxedHolder.heldItem = greetMail;
  // A White save in English: language 2, game 20.
  const Bytes blank = quarn::test::Gen5ImageBuilder(quarn::Gen5SaveFile::Layout::blackWhite)
                          .setU8(27, 0x1E, 2)
                          .setU8(27, 0x1F, 20)
                          .build();
  Gen5Save save(storedImage<Gen5Save, Pk5>(blank, 3, {{0, 0, boxedHolder}}, false));
  auto members = save.party();
  members[0].setHeldItem(greetMail);
  members[0].setLetter(gameLetter());
  members[1].setHeldItem(greetMail);
  // The edited members are stored back before serializing, so that the image contains the items
  // and the letter.
  save.setPartyPokemon(members[0], 0);
  save.setPartyPokemon(members[1], 1);
  return save.serialized();
}

const QString lettersWords =
    QStringLiteral("Mail can only be given in the game, which writes the letter that goes with it.");
const QString boxWords = QStringLiteral("A Pok\u00E9mon in a box can\u2019t hold Mail.");

class Gen5Mail : public SaveDocumentGen5 {
protected:
  // Runs `operation` on the opened save; returns its answer and what it said through the refused signal.
  std::pair<bool, std::vector<QString>> attempt(const std::function<bool()>& operation)
  {
    // The slot lambda writes to this local list through a reference. The connection therefore has
    // to be cut before the function returns, or a later refusal would write to a list that no
    // longer exists.
    std::vector<QString> said;
    const auto connection = QObject::connect(&document, &SaveDocument::refused,
                                             [&said](const QString& reason) { said.push_back(reason); });
    const bool answer = operation();
    QObject::disconnect(connection);
    return {answer, said};
  }
  // Expects the operation refused in `words`, with the document and the written save as they were.
  void expectRefused(const std::function<bool()>& operation, const QString& words)
  {
    const Snapshot before = snapshot();
    const Bytes opened = bytes();
    // Comparing the whole pair demands exactly one message, so a second refused signal or a silent
    // refusal fails too.
    EXPECT_EQ(attempt(operation), std::make_pair(false, std::vector<QString>{words}));
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(Gen5Save(written()).party(), Gen5Save(opened).party());
  }
};

// Duplicate copies the member's whole party record: a Mail holder's letter travels with it into the written
// save. A member holding Mail without its letter (or with a letter of other Mail) is refused in words.
TEST_F(Gen5Mail, DuplicateCarriesTheLetterOrIsRefused)
{
  open(mailImage());
  ASSERT_EQ(attempt([&] { return document.duplicateGen5PartyMember(0); }),
            std::make_pair(true, std::vector<QString>{}));
  const Gen5Save saved(written());
  ASSERT_EQ(saved.partyCount(), 4);
  const Pk5 copy = saved.party()[3];
  EXPECT_EQ(copy.heldItem(), greetMail);
  EXPECT_EQ(copy.letter(), gameLetter());
  EXPECT_EQ(copy.raw(), saved.party()[0].raw());

  open(mailImage());
  expectRefused([&] { return document.duplicateGen5PartyMember(1); }, lettersWords);
  // Member 0 keeps its design 0 letter but now holds Favored Mail, which needs design 1. The
  // letter is not empty, so the refusal must come from the mismatch.
  Gen5Save otherMail(mailImage());
  Pk5 member = otherMail.party()[0];
  member.setHeldItem(favoredMail);
  otherMail.setPartyPokemon(member, 0);
  open(otherMail.serialized());
  expectRefused([&] { return document.duplicateGen5PartyMember(0); }, lettersWords);

  // A member holding no Mail is copied as before.
  open(mailImage());
  ASSERT_TRUE(document.duplicateGen5PartyMember(2));
  EXPECT_EQ(Gen5Save(written()).party()[3].heldItem(), 0);
}

// The clipboard holds a Pokémon's boxed form, which carries no letter: a Mail holder's paste is refused in
// words into the party, with or without the letter it had there, and into a box. Other Pokémon paste.
TEST_F(Gen5Mail, PasteOfAMailHolderIsRefused)
{
  for (const std::int64_t member : {0, 1}) {
    SCOPED_TRACE(member);
    open(mailImage());
    document.copyGen5(P::party(member));
    const Bytes copied = document.gen5Clipboard()->boxedRaw;
    // The paste is offered even for a Mail holder, because this query answers true for the append
    // place. The refusal with its words comes from the import itself.
    ASSERT_TRUE(document.canPasteGen5(P::party(3)));
    // With three members, place 3 appends and place 2 replaces the member without Mail. Neither is
    // a way around the missing letter, and the box has its own wording.
    expectRefused([&] { return document.importPk5(copied, P::party(3)); }, lettersWords);
    expectRefused([&] { return document.importPk5(copied, P::party(2)); }, lettersWords);
    expectRefused([&] { return document.importPk5(copied, P::boxSlot(1, 0)); }, boxWords);
    EXPECT_TRUE(Pk5::isEmpty(Gen5Save(written()).boxRecord(1, 0)));
  }
  open(mailImage());
  document.copyGen5(P::party(2));
  ASSERT_TRUE(document.importPk5(document.gen5Clipboard()->boxedRaw, P::party(3)));
  const Pk5 pasted = Gen5Save(written()).party()[3];
  EXPECT_EQ(pasted.heldItem(), 0);
  // Byte 7 is the design, and 0xFF there marks an empty letter.
  EXPECT_EQ((*pasted.letter())[7], 0xFF);
}

// A 220-byte .pk5 of a member holding Mail with its letter joins the party with that letter (its battle
// values computed afresh); without the letter, as a 136-byte file, or into a box it is refused in words.
TEST_F(Gen5Mail, ImportedPartyFileKeepsItsLetterOrIsRefused)
{
  const Gen5Save source(mailImage());
  const Pk5 withLetter = source.party()[0];
  const Pk5 withoutLetter = source.party()[1];
  ASSERT_EQ(withLetter.raw().size(), 220u);
  // The file's tail says level 60 while its boxed part says level 20: the battle values are computed afresh
  // from the boxed part, and the letter is kept.
  Pk5 leveled = withLetter;
  leveled.setLevel(60, 0);
  Bytes file = withLetter.raw();
  // Bytes 136 to 219 come from the level 60 copy, including the letter, which raising the level
  // leaves alone. The boxed part in front stays at level 20, so the two halves of the file
  // disagree on purpose.
  std::copy(leveled.raw().begin() + 136, leveled.raw().end(), file.begin() + 136);
  Pk5 expected = withLetter.asBoxed().asParty(pikachuBase, 0);
  expected.setLetter(gameLetter());

  for (const P place : {P::party(3), P::party(2)}) {
    SCOPED_TRACE(place.slot);
    open(mailImage());
    // The query must agree with the import: no refusal here, and in the cases below the same words
    // that the refused signal carries.
    EXPECT_EQ(document.gen5ImportRefusal(file, place), std::nullopt);
    ASSERT_EQ(attempt([&] { return document.importPk5(file, place); }),
              std::make_pair(true, std::vector<QString>{}));
    const Pk5 imported = Gen5Save(written()).party()[static_cast<std::size_t>(place.slot)];
    EXPECT_EQ(imported.heldItem(), greetMail);
    EXPECT_EQ(imported.letter(), gameLetter());
    EXPECT_EQ(imported.raw(), expected.raw());
  }

  Pk5 otherMail = withLetter;
  otherMail.setHeldItem(favoredMail);
  const std::vector<std::pair<const char*, Bytes>> refused = {
      {"a party file without the letter", withoutLetter.raw()},
      {"a party file with the letter of other Mail", otherMail.raw()},
      {"a boxed file", withLetter.exportPk5()},
  };
  for (const auto& entry : refused) {
    SCOPED_TRACE(entry.first);
    const Bytes& file = entry.second;
    open(mailImage());
    EXPECT_EQ(document.gen5ImportRefusal(file, P::party(3)), lettersWords);
    expectRefused([&] { return document.importPk5(file, P::party(3)); }, lettersWords);
  }
  open(mailImage());
  EXPECT_EQ(document.gen5ImportRefusal(withLetter.raw(), P::boxSlot(1, 0)), boxWords);
  expectRefused([&] { return document.importPk5(withLetter.raw(), P::boxSlot(1, 0)); }, boxWords);
  EXPECT_TRUE(Pk5::isEmpty(Gen5Save(written()).boxRecord(1, 0)));
}

// The empty letter White writes (ResetMailData in the Black 2 decompilation): no author, English (2),
// White (20), design 0xFF, a name of terminators, 0xFFFF icons and word at 0x1E, three empty sentences.
Bytes whiteEmptyLetter()
{
  Bytes letter = {0, 0, 0, 0, 0, 2, 20, 0xFF};
  // 24 bytes of 0xFF cover offsets 0x08 to 0x1F: 16 for the name, 6 for the icons and the 2 at
  // 0x1E. With the 8 before them and three sentences of 8 bytes, the letter comes to 56.
  letter.insert(letter.end(), 16 + 6 + 2, 0xFF);
  for (int i = 0; i < 3; ++i)
    letter.insert(letter.end(), {0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF});
  return letter;
}

// mailImage with its PC mailbox set up as the game keeps it: the first `kept` slots hold letters of Favored
// Mail, the others the empty letter.
Bytes mailboxImage(std::int64_t kept)
{
  Gen5Save save(mailImage());
  for (std::int64_t slot = 0; slot < 20; ++slot)
    save.setMailboxLetter(slot, slot < kept ? gameLetter(1) : whiteEmptyLetter());
  return save.serialized();
}

constexpr std::int64_t leftovers = 234;
const QString fullWords = QStringLiteral("The PC mailbox is full, so the letter of its Mail has nowhere to "
                                         "go. Make room in the mailbox in the game "
                                         "first.");

// Taking the Mail of a member whose letter is written moves the letter to the first free mailbox slot and
// leaves White's empty letter in the record, as the game does; undo gives the save back. A member whose Mail
// holds the empty letter just gives up the item. A paste over a member gives up its Mail the same way.
TEST_F(Gen5Mail, TakingMailMovesItsLetterToTheMailbox)
{
  const Bytes image = mailboxImage(2);
  open(image);
  const Bytes opened = bytes();
  ASSERT_EQ(attempt([&] { return document.setGen5HeldItem(P::party(0), leftovers); }),
            std::make_pair(true, std::vector<QString>{}));
  ASSERT_TRUE(document.setGen5HeldItem(P::party(1), 0));
  {
    const Gen5Save saved(written());
    EXPECT_EQ(saved.party()[0].heldItem(), leftovers);
    EXPECT_EQ(saved.party()[0].letter(), whiteEmptyLetter());
    EXPECT_EQ(saved.party()[1].heldItem(), 0);
    // This member's letter was already empty, so it is compared with the record in the image: only
    // the item may change, and no mailbox slot is used.
    EXPECT_EQ(saved.party()[1].letter(), Gen5Save(image).party()[1].letter());
    EXPECT_EQ(saved.mailboxLetter(0), gameLetter(1));
    EXPECT_EQ(saved.mailboxLetter(1), gameLetter(1));
    EXPECT_EQ(saved.mailboxLetter(2), gameLetter());
    EXPECT_EQ(saved.mailboxLetter(3), whiteEmptyLetter());
    EXPECT_TRUE(saved.file().allBlockChecksumsValid());
  }
  // The two held-item changes are separate undo steps. The first of them changed both the record
  // and the mailbox, and a single undo has to take back both.
  document.undo();
  document.undo();
  EXPECT_EQ(bytes(), opened);

  open(image);
  document.copyGen5(P::party(2));
  ASSERT_TRUE(document.importPk5(document.gen5Clipboard()->boxedRaw, P::party(0)));
  const Gen5Save saved(written());
  EXPECT_EQ(saved.party()[0].heldItem(), 0);
  EXPECT_EQ(saved.mailboxLetter(2), gameLetter());
}

// With every mailbox slot written, taking such Mail (by a held-item change or a paste over the member) is
// refused in words and changes nothing.
TEST_F(Gen5Mail, TakingMailIntoAFullMailboxIsRefused)
{
  open(mailboxImage(20));
  document.copyGen5(P::party(2));
  const Bytes copied = document.gen5Clipboard()->boxedRaw;
  expectRefused([&] { return document.setGen5HeldItem(P::party(0), leftovers); }, fullWords);
  // Removing the item and swapping it for another are refused alike, since the letter needs a
  // mailbox slot in both cases.
  expectRefused([&] { return document.setGen5HeldItem(P::party(0), 0); }, fullWords);
  expectRefused([&] { return document.importPk5(copied, P::party(0)); }, fullWords);
  EXPECT_EQ(Gen5Save(written()).serialized(), Gen5Save(mailboxImage(20)).serialized());
}

// A new party member, added or withdrawn, holds the empty letter White writes.
TEST_F(Gen5Mail, NewPartyMembersHoldTheGamesEmptyLetter)
{
  open(mailboxImage(0));
  ASSERT_TRUE(document.addGen5Pokemon(pikachuTemplate(), true).has_value());
  // The boxed Pikachu holding Mail is released first, so that slot 0, 0 is free. The next Pokemon
  // created for the boxes lands there and can be withdrawn from a known place.
  ASSERT_TRUE(document.releaseGen5BoxSlot(0, 0));
  ASSERT_TRUE(document.addGen5Pokemon(pikachuTemplate(), false).has_value());
  ASSERT_TRUE(document.withdrawGen5BoxSlot(0, 0));
  const Gen5Save saved(written());
  // Three members from the image plus the added and the withdrawn one make five, so the new
  // records are at places 3 and 4.
  ASSERT_EQ(saved.partyCount(), 5);
  EXPECT_EQ(saved.party()[3].letter(), whiteEmptyLetter());
  EXPECT_EQ(saved.party()[4].letter(), whiteEmptyLetter());
}

} // namespace

} // namespace save_document_gen5_tests
