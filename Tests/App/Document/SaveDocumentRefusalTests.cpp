#include <limits>

#include "App/Document/Gen45DocumentFixture.h"

// Its own namespace: this folder mixes two fixture sets, and CI compiles its files together.
namespace save_document_refusal_tests {

using namespace g45;
using quarn::Gen2Save;
using quarn::Gen4Save;

namespace {

constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

quarn::Pk4Template template_(std::int64_t species, std::int64_t ratio = 127)
{
  quarn::Pk4Template t = pikachuTemplate(species);
  t.genderRatio = ratio;
  return t;
}

class Refusals : public DocumentFixture {
public:
  SaveDocument& doc() { return document; }
  std::size_t redos() const { return ostrel::SaveDocumentTestAccess::redoCount(document); }
  // Opens the image and leaves one step on the undo stack and one on the redo stack, so that a refusal
  // touching either would show.
  void openWithHistory(const Bytes& image)
  {
    open(image);
    const auto edit = [this] {
      return document.setGen1TrainerName("ASH") || document.setGen2TrainerName("ASH") ||
             document.setGen4Money(1) || document.setGen5Money(1);
    };
    ASSERT_TRUE(edit());
    ASSERT_TRUE(edit());
    document.undo();
    ASSERT_EQ(undos(), 1u);
    ASSERT_EQ(redos(), 1u);
  }
};

class SaveDocumentGen1To5Refusals : public Refusals {};

// Every refusal of the document's edit operations: the answer is false (or nothing) and the undo and redo
// stacks, the revision, the dirty flag and every byte stay as they were.
TEST_F(SaveDocumentGen1To5Refusals, LeaveTheDocumentUntouched)
{
  using D = SaveDocument;
  using G4 = Gen4Slot;
  using G5 = Gen5Slot;
  struct Case {
    const char* name;
    std::function<Bytes()> image; // null: nothing loaded
    std::function<bool(D&)> operation;
  };
  const auto g1 = [] { return gen1Image(3); };
  const auto g1Full = [] { return gen1Image(6); };
  const auto g2 = [] { return gen2Image(2); };
  const auto g4 = [] {
    return gen4Image(1, {{0, 0, template_(nidoranF, 254)}, {0, 1, template_(unknownSpecies)}});
  };
  const auto g4Full = [] { return gen4Image(6, {{0, 0, pikachuTemplate()}}); };
  const auto g4Boxes = [] { return gen4Image(2, {}, true); };
  const auto g5 = [] {
    return gen5Image(1, {{0, 0, template_(nidoranF, 254)}, {0, 1, template_(unknownSpecies)}});
  };
  const auto g5Full = [] { return gen5Image(6, {{0, 0, pikachuTemplate()}}); };
  // Two members, the first holding Mail the game gave it (Grass Mail / Greet Mail, item 137).
  const auto withMail = [](auto save) {
    auto member = save.party()[0];
    member.setHeldItem(137);
    save.setPartyPokemon(member, 0);
    return save.serialized();
  };
  const auto g4Mail = [&] { return withMail(Gen4Save(gen4Image(2, {{0, 0, pikachuTemplate()}}))); };
  const auto g5Mail = [&] { return withMail(quarn::Gen5Save(gen5Image(2, {{0, 0, pikachuTemplate()}}))); };
  quarn::Pk4Template mailTemplate = pikachuTemplate();
  mailTemplate.heldItem = 137;
  const auto g5Boxes = [] { return gen5Image(2, {}, true); };
  const Bytes unknownPk4 = quarn::Pk4::create(template_(unknownSpecies), pikachuBase, 0, false).exportPk4();
  const Bytes unknownPk5 = quarn::Pk5::create(template_(unknownSpecies), pikachuBase, 0, false).exportPk5();
  const Bytes goodPk5 = quarn::Pk5::create(pikachuTemplate(), pikachuBase, 0, false).exportPk5();
  const std::vector<Case> cases = {
      // No save, or another generation's save
      {"Gen I edit with nothing loaded", nullptr, [](D& d) { return d.setGen1TrainerName("ASH"); }},
      {"Gen IV edit with nothing loaded", nullptr, [](D& d) { return d.setGen4Money(5); }},
      {"Gen I edit on a Gen II save", g2, [](D& d) { return d.healGen1Party(0); }},
      {"Gen II edit on a Gen I save", g1, [](D& d) { return d.setGen2PartyFriendship(0, 9); }},
      {"Gen IV edit on a Gen V save", g5, [](D& d) { return d.setGen4TrainerName("X"); }},
      {"Gen V edit on a Gen IV save", g4, [](D& d) { return d.healGen5(G5::party(0)); }},
      // Generation I
      {"Gen I heal beyond the party", g1, [](D& d) { return d.healGen1Party(3); }},
      {"Gen I duplicate with six", g1Full, [](D& d) { return d.duplicateGen1PartyMember(0); }},
      {"Gen I species without a national number", g1,
       [](D& d) { return d.setGen1PartySpecies(0, indexWithoutDex); }},
      {"Gen I stat experience index 5", g1, [](D& d) { return d.setGen1PartyStatExp(0, 5, 1); }},
      {"Gen I move index 4", g1, [](D& d) { return d.setGen1PartyMove(0, 4, thunderbolt); }},
      {"Gen I nickname beyond the party", g1, [](D& d) { return d.setGen1PartyNickname(4, "X"); }},
      // Generation II
      {"Gen II held item beyond the party", g2, [](D& d) { return d.setGen2PartyHeldItem(2, 3); }},
      // Mail: its letter is the game's to write (Generation II, IV and V).
      {"Gen II Flower Mail", g2, [](D& d) { return d.setGen2PartyHeldItem(0, 0x9E); }},
      {"Gen II Mirage Mail", g2, [](D& d) { return d.setGen2PartyHeldItem(1, 0xBD); }},
      {"Gen IV Grass Mail to a member", g4, [](D& d) { return d.setGen4HeldItem(G4::party(0), 137); }},
      {"Gen IV Brick Mail to a box Pok\u00e9mon", g4,
       [](D& d) { return d.setGen4HeldItem(G4::boxSlot(0, 0), 148); }},
      {"Gen IV creation holding Mail", g4,
       [&](D& d) { return d.addGen4Pokemon(mailTemplate, true).has_value(); }},
      {"Gen IV deposit of a member holding Mail", g4Mail, [](D& d) { return d.depositGen4PartyMember(0); }},
      {"Gen IV member holding Mail to a box", g4Mail,
       [](D& d) { return d.transferGen4(G4::party(0), G4::boxSlot(3, 3)); }},
      {"Gen IV box Pok\u00e9mon swapped with a member holding Mail", g4Mail,
       [](D& d) { return d.transferGen4(G4::boxSlot(0, 0), G4::party(0)); }},
      {"Gen V Thanks Mail to a member", g5, [](D& d) { return d.setGen5HeldItem(G5::party(0), 140); }},
      {"Gen V creation holding Mail", g5,
       [&](D& d) {
         quarn::Pk4Template t = pikachuTemplate();
         t.heldItem = 148;
         return d.addGen5Pokemon(t, false).has_value();
       }},
      {"Gen V member holding Mail to a box", g5Mail,
       [](D& d) { return d.transferGen5(G5::party(0), G5::boxSlot(0, 0)); }},
      {"Gen V deposit of a member holding Mail", g5Mail, [](D& d) { return d.depositGen5PartyMember(0); }},
      {"Gen II species without a Gold entry", g2,
       [](D& d) { return d.setGen2PartySpecies(0, unknownSpecies); }},
      {"Gen II unknown pocket", g2,
       [](D& d) {
         return d.setGen2Bag(static_cast<Gen2Save::BagPocket>(9), {{1, 1}});
       }},
      // Generation IV record edits
      {"Gen IV edit of an empty box slot", g4,
       [](D& d) { return d.setGen4Friendship(G4::boxSlot(0, 2), 1); }},
      {"Gen IV edit of box 18", g4, [](D& d) { return d.healGen4(G4::boxSlot(18, 0)); }},
      {"Gen IV edit of party 5 of 1", g4, [](D& d) { return d.setGen4Ball(G4::party(5), 1); }},
      {"Gen IV gender of a female-only species", g4,
       [](D& d) { return d.setGen4Gender(G4::boxSlot(0, 0), quarn::Gender::male); }},
      {"Gen IV species without an entry", g4,
       [](D& d) { return d.setGen4Species(G4::party(0), unknownSpecies); }},
      {"Gen IV level of a species without an entry", g4,
       [](D& d) { return d.setGen4Level(G4::boxSlot(0, 1), 9); }},
      {"Gen IV five IVs", g4,
       [](D& d) {
         return d.setGen4IVs(G4::party(0), {1, 2, 3, 4, 5});
       }},
      {"Gen IV move index 4", g4, [](D& d) { return d.setGen4Move(G4::party(0), 4, thunderbolt); }},
      {"Gen IV PP Ups of move index -1", g4, [](D& d) { return d.setGen4MovePPUps(G4::party(0), -1, 1); }},
      {"Gen IV held item beyond 16 bits", g4, [](D& d) { return d.setGen4HeldItem(G4::party(0), 70000); }},
      // Generation IV storage
      {"Gen IV drop on itself", g4,
       [](D& d) { return d.transferGen4(G4::boxSlot(0, 0), G4::boxSlot(0, 0)); }},
      {"Gen IV only member to an empty box slot", g4,
       [](D& d) { return d.transferGen4(G4::party(0), G4::boxSlot(5, 5)); }},
      {"Gen IV empty box slot dragged", g4,
       [](D& d) { return d.transferGen4(G4::boxSlot(5, 5), G4::party(0)); }},
      {"Gen IV unknown species into the party", g4,
       [](D& d) { return d.transferGen4(G4::boxSlot(0, 1), G4::party(1)); }},
      {"Gen IV drop on an empty party place", g4,
       [](D& d) { return d.transferGen4(G4::party(0), G4::party(3)); }},
      {"Gen IV deposit of the last member", g4, [](D& d) { return d.depositGen4PartyMember(0); }},
      {"Gen IV deposit with full boxes", g4Boxes, [](D& d) { return d.depositGen4PartyMember(0); }},
      {"Gen IV withdraw with six", g4Full, [](D& d) { return d.withdrawGen4BoxSlot(0, 0); }},
      {"Gen IV withdraw of an unknown species", g4, [](D& d) { return d.withdrawGen4BoxSlot(0, 1); }},
      {"Gen IV release of an empty slot", g4, [](D& d) { return d.releaseGen4BoxSlot(3, 3); }},
      {"Gen IV duplicate with six", g4Full, [](D& d) { return d.duplicateGen4PartyMember(0); }},
      {"Gen IV import of 200 bytes", g4, [](D& d) { return d.importPk4(Bytes(200, 0), G4::boxSlot(1, 1)); }},
      {"Gen IV import of an unknown species into the party", g4,
       [&](D& d) { return d.importPk4(unknownPk4, G4::party(0)); }},
      {"Gen IV import beyond party place 5", g4Full,
       [](D& d) { return d.importPk4(*d.exportPk4(G4::party(0)), G4::party(6)); }},
      {"Gen IV creation for a full party", g4Full,
       [](D& d) { return d.addGen4Pokemon(pikachuTemplate(), true).has_value(); }},
      {"Gen IV creation with full boxes", g4Boxes,
       [](D& d) { return d.addGen4Pokemon(pikachuTemplate(), false).has_value(); }},
      {"Gen IV creation of an unknown species", g4,
       [](D& d) { return d.addGen4Pokemon(template_(unknownSpecies), false).has_value(); }},
      {"Gen IV bag item 0", g4, [](D& d) { return d.setGen4BagItem(Gen4Save::BagPocket::items, 0, 1); }},
      {"Gen IV bag item beyond 16 bits", g4,
       [](D& d) { return d.setGen4BagItem(Gen4Save::BagPocket::items, 65536 + 17, 1); }},
      // Generation V
      {"Gen V edit of an empty box slot", g5, [](D& d) { return d.setGen5Nature(G5::boxSlot(1, 0), 3); }},
      {"Gen V edit of box 24", g5, [](D& d) { return d.restoreGen5HP(G5::boxSlot(24, 0)); }},
      {"Gen V gender of a female-only species", g5,
       [](D& d) { return d.setGen5Gender(G5::boxSlot(0, 0), quarn::Gender::male); }},
      {"Gen V ability of a species without an entry", g5,
       [](D& d) { return d.setGen5Ability(G5::boxSlot(0, 1), 9, false); }},
      {"Gen V seven EVs", g5,
       [](D& d) {
         return d.setGen5EVs(G5::party(0), {1, 2, 3, 4, 5, 6, 7});
       }},
      {"Gen V drop on itself", g5, [](D& d) { return d.transferGen5(G5::party(0), G5::party(0)); }},
      {"Gen V only member to an empty box slot", g5,
       [](D& d) { return d.transferGen5(G5::party(0), G5::boxSlot(9, 9)); }},
      {"Gen V box to a full party", g5Full,
       [](D& d) { return d.transferGen5(G5::boxSlot(0, 0), G5::party(6)); }},
      {"Gen V deposit with full boxes", g5Boxes, [](D& d) { return d.depositGen5PartyMember(1); }},
      {"Gen V withdraw with six", g5Full, [](D& d) { return d.withdrawGen5BoxSlot(0, 0); }},
      {"Gen V release of an empty slot", g5, [](D& d) { return d.releaseGen5BoxSlot(23, 29); }},
      {"Gen V import of a damaged record", g5,
       [&](D& d) {
         Bytes damaged = goodPk5;
         damaged[100] ^= 1;
         return d.importPk5(damaged, G5::boxSlot(2, 2));
       }},
      {"Gen V import beyond the place after the last member", g5,
       [&](D& d) { return d.importPk5(goodPk5, G5::party(2)); }},
      {"Gen V import of an unknown species into the party", g5,
       [&](D& d) { return d.importPk5(unknownPk5, G5::party(1)); }},
      {"Gen V creation for a full party", g5Full,
       [](D& d) { return d.addGen5Pokemon(pikachuTemplate(), true).has_value(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SaveDocument fresh;
    if (c.image) {
      openWithHistory(c.image());
    } else {
      // A document that never opened a save.
      EXPECT_FALSE(c.operation(fresh));
      EXPECT_FALSE(fresh.canUndo());
      EXPECT_EQ(fresh.saveGeneration(), 0);
      continue;
    }
    const Snapshot before = snapshot();
    const std::size_t redosBefore = redos();
    EXPECT_FALSE(c.operation(document));
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(redos(), redosBefore);
  }
}

// Each Mail refusal of a Generation IV or V storage operation is said in words through the refused signal;
// the document stays as it was. Other refusals say nothing there.
TEST_F(SaveDocumentGen1To5Refusals, MailRefusalsAreSaidInWords)
{
  using D = SaveDocument;
  using G4 = Gen4Slot;
  using G5 = Gen5Slot;
  quarn::Pk4Template holding = pikachuTemplate();
  holding.heldItem = 137;
  const auto withMailMember = [](auto save) {
    auto member = save.party()[0];
    member.setHeldItem(137);
    save.setPartyPokemon(member, 0);
    return save.serialized();
  };
  // Member 0 holds Mail the game gave it; box 0 slot 0 holds a Pikachu, slot 1 a Pikachu holding Mail.
  const auto g4 = [&] {
    return withMailMember(Gen4Save(gen4Image(2, {{0, 0, pikachuTemplate()}, {0, 1, holding}})));
  };
  const auto g5 = [&] {
    return withMailMember(quarn::Gen5Save(gen5Image(2, {{0, 0, pikachuTemplate()}, {0, 1, holding}})));
  };
  const Bytes pk4 = quarn::Pk4::create(holding, pikachuBase, 0, false).exportPk4();
  const Bytes pk5 = quarn::Pk5::create(holding, pikachuBase, 0, false).exportPk5();
  const QString move = QStringLiteral("A Pok\u00E9mon in a box can\u2019t hold Mail. Take its Mail first.");
  const QString inBox = QStringLiteral("A Pok\u00E9mon in a box can\u2019t hold Mail.");
  const QString inParty =
      QStringLiteral("Mail can only be given in the game, which writes the letter that goes with it.");
  struct Case {
    const char* name;
    std::function<Bytes()> image;
    std::function<bool(D&)> operation;
    std::optional<QString> words;
  };
  const std::vector<Case> cases = {
      {"Gen IV member holding Mail dragged to a box", g4,
       [](D& d) { return d.transferGen4(G4::party(0), G4::boxSlot(3, 3)); }, move},
      {"Gen IV box Pok\u00e9mon dropped on a member holding Mail", g4,
       [](D& d) { return d.transferGen4(G4::boxSlot(0, 0), G4::party(0)); }, move},
      {"Gen IV boxed holder moved into the party", g4,
       [](D& d) { return d.transferGen4(G4::boxSlot(0, 1), G4::party(1)); }, move},
      {"Gen IV deposit of a member holding Mail", g4, [](D& d) { return d.depositGen4PartyMember(0); }, move},
      {"Gen IV withdrawal of a boxed holder", g4, [](D& d) { return d.withdrawGen4BoxSlot(0, 1); }, move},
      {"Gen IV paste of a holder into a box", g4, [&](D& d) { return d.importPk4(pk4, G4::boxSlot(2, 2)); },
       inBox},
      {"Gen IV paste of a holder into the party", g4, [&](D& d) { return d.importPk4(pk4, G4::party(1)); },
       inParty},
      {"Gen IV drop on itself says nothing", g4,
       [](D& d) { return d.transferGen4(G4::party(0), G4::party(0)); }, std::nullopt},
      {"Gen V member holding Mail dragged to a box", g5,
       [](D& d) { return d.transferGen5(G5::party(0), G5::boxSlot(3, 3)); }, move},
      {"Gen V deposit of a member holding Mail", g5, [](D& d) { return d.depositGen5PartyMember(0); }, move},
      {"Gen V withdrawal of a boxed holder", g5, [](D& d) { return d.withdrawGen5BoxSlot(0, 1); }, move},
      {"Gen V paste of a holder into the party", g5, [&](D& d) { return d.importPk5(pk5, G5::party(2)); },
       inParty},
      {"Gen V only member to a box says nothing", [] { return gen5Image(1); },
       [](D& d) { return d.transferGen5(G5::party(0), G5::boxSlot(9, 9)); }, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    open(c.image());
    std::vector<QString> said;
    const auto connection = QObject::connect(&document, &SaveDocument::refused,
                                             [&said](const QString& reason) { said.push_back(reason); });
    const Snapshot before = snapshot();
    EXPECT_FALSE(c.operation(document));
    EXPECT_EQ(snapshot(), before);
    QObject::disconnect(connection);
    EXPECT_EQ(said, c.words ? std::vector<QString>{*c.words} : std::vector<QString>{});
  }
}

class SaveDocumentGen1To5BadIndices : public Refusals {};

// No public operation reaches a save model's or record's precondition, whatever the indices: each refuses
// (and the process does not stop).
TEST_F(SaveDocumentGen1To5BadIndices, AreRefusedWithoutAborting)
{
  const std::vector<std::int64_t> badParty = {kMin, -1, 6, 7, 255, 1LL << 32, kMax};
  const std::vector<std::int64_t> badIndex = {kMin, -1, 4, 5, 6, 1LL << 32, kMax};
  const auto expectRefused = [this](const std::string& what, const std::function<bool()>& op) {
    const Snapshot before = snapshot();
    EXPECT_FALSE(op()) << what;
    EXPECT_EQ(snapshot(), before) << what;
  };

  open(gen1Image(6));
  for (const std::int64_t s : badParty) {
    const std::string at = " slot " + std::to_string(s);
    auto& d = document;
    expectRefused("heal1" + at, [&] { return d.healGen1Party(s); });
    expectRefused("duplicate1" + at, [&] { return d.duplicateGen1PartyMember(s); });
    expectRefused("species1" + at, [&] { return d.setGen1PartySpecies(s, raichuIndex); });
    expectRefused("nickname1" + at, [&] { return d.setGen1PartyNickname(s, "X"); });
    expectRefused("level1" + at, [&] { return d.setGen1PartyLevel(s, 5); });
    expectRefused("move1" + at, [&] { return d.setGen1PartyMove(s, 0, thunderbolt); });
    expectRefused("statExp1" + at, [&] { return d.setGen1PartyStatExp(s, 0, 5); });
    expectRefused("otName1" + at, [&] { return d.setGen1PartyOTName(s, "X"); });
    expectRefused("otID1" + at, [&] { return d.setGen1PartyOTID(s, 5); });
    expectRefused("dvs1" + at, [&] { return d.setGen1PartyDVs(s, 1, 1, 1, 1); });
  }
  for (const std::int64_t i : badIndex) {
    expectRefused("move index " + std::to_string(i),
                  [&] { return document.setGen1PartyMove(0, i, thunderbolt); });
    if (i != 4)
      expectRefused("stat index " + std::to_string(i), [&] { return document.setGen1PartyStatExp(0, i, 5); });
  }

  open(gen2Image(6));
  for (const std::int64_t s : badParty) {
    const std::string at = " slot " + std::to_string(s);
    auto& d = document;
    expectRefused("heal2" + at, [&] { return d.healGen2Party(s); });
    expectRefused("duplicate2" + at, [&] { return d.duplicateGen2PartyMember(s); });
    expectRefused("species2" + at, [&] { return d.setGen2PartySpecies(s, raichu); });
    expectRefused("nickname2" + at, [&] { return d.setGen2PartyNickname(s, "X"); });
    expectRefused("level2" + at, [&] { return d.setGen2PartyLevel(s, 5); });
    expectRefused("item2" + at, [&] { return d.setGen2PartyHeldItem(s, 1); });
    expectRefused("move2" + at, [&] { return d.setGen2PartyMove(s, 0, thunderbolt); });
    expectRefused("statExp2" + at, [&] { return d.setGen2PartyStatExp(s, 0, 5); });
    expectRefused("friendship2" + at, [&] { return d.setGen2PartyFriendship(s, 5); });
    expectRefused("otName2" + at, [&] { return d.setGen2PartyOTName(s, "X"); });
    expectRefused("otID2" + at, [&] { return d.setGen2PartyOTID(s, 5); });
    expectRefused("dvs2" + at, [&] { return d.setGen2PartyDVs(s, 1, 1, 1, 1); });
  }
  for (const std::int64_t i : badIndex) {
    expectRefused("move index " + std::to_string(i),
                  [&] { return document.setGen2PartyMove(0, i, thunderbolt); });
    if (i != 4)
      expectRefused("stat index " + std::to_string(i), [&] { return document.setGen2PartyStatExp(0, i, 5); });
  }

  // Generations IV and V: every slot-taking operation over slots outside the save or the party (a party of
  // two, box 0 slot 0 occupied).
  const auto slotOps4 = [this](const Gen4Slot& s) {
    auto& d = document;
    const Bytes file = *d.exportPk4(Gen4Slot::party(0));
    return std::vector<std::pair<std::string, std::function<bool()>>>{
        {"heal", [&d, s] { return d.healGen4(s); }},
        {"restore", [&d, s] { return d.restoreGen4HP(s); }},
        {"species", [&d, s] { return d.setGen4Species(s, raichu); }},
        {"nickname", [&d, s] { return d.setGen4Nickname(s, "X"); }},
        {"level", [&d, s] { return d.setGen4Level(s, 9); }},
        {"item", [&d, s] { return d.setGen4HeldItem(s, 1); }},
        {"move", [&d, s] { return d.setGen4Move(s, 0, thunderbolt); }},
        {"ppUps", [&d, s] { return d.setGen4MovePPUps(s, 0, 1); }},
        {"ivs",
         [&d, s] {
           return d.setGen4IVs(s, {1, 1, 1, 1, 1, 1});
         }},
        {"evs",
         [&d, s] {
           return d.setGen4EVs(s, {1, 1, 1, 1, 1, 1});
         }},
        {"ability", [&d, s] { return d.setGen4Ability(s, 9); }},
        {"friendship", [&d, s] { return d.setGen4Friendship(s, 1); }},
        {"ball", [&d, s] { return d.setGen4Ball(s, 1); }},
        {"metLevel", [&d, s] { return d.setGen4MetLevel(s, 1); }},
        {"metLocation", [&d, s] { return d.setGen4MetLocation(s, 1); }},
        {"language", [&d, s] { return d.setGen4Language(s, 1); }},
        {"tid", [&d, s] { return d.setGen4VisibleTID(s, 1); }},
        {"otName", [&d, s] { return d.setGen4OTName(s, "X"); }},
        {"nature", [&d, s] { return d.setGen4Nature(s, 1); }},
        {"gender", [&d, s] { return d.setGen4Gender(s, quarn::Gender::male); }},
        {"shiny", [&d, s] { return d.setGen4Shiny(s, true); }},
        {"genderEditable", [&d, s] { return d.gen4GenderIsEditable(s); }},
        {"export", [&d, s] { return d.exportPk4(s).has_value(); }},
        {"transferFrom", [&d, s] { return d.transferGen4(s, Gen4Slot::boxSlot(1, 1)); }},
        {"transferTo", [&d, s] { return d.transferGen4(Gen4Slot::boxSlot(0, 0), s); }},
        {"copy",
         [&d, s] {
           const auto clipboard = d.gen4Clipboard();
           d.copyGen4(s);
           return d.gen4Clipboard() != clipboard;
         }},
        {"canPaste", [&d, s] { return !s.isParty() && d.canPasteGen4(s); }},
    };
  };
  const std::vector<Gen4Slot> badSlots4 = {Gen4Slot::party(kMin),      Gen4Slot::party(-1),
                                           Gen4Slot::party(2),         Gen4Slot::party(6),
                                           Gen4Slot::party(kMax),      Gen4Slot::boxSlot(-1, 0),
                                           Gen4Slot::boxSlot(0, -1),   Gen4Slot::boxSlot(18, 0),
                                           Gen4Slot::boxSlot(0, 30),   Gen4Slot::boxSlot(kMin, kMax),
                                           Gen4Slot::boxSlot(kMax, 0), Gen4Slot::boxSlot(0, 5) /* empty */};
  const auto holdsNoRecord4 = [](const Gen4Slot& slot) {
    return slot == Gen4Slot::party(2) || slot == Gen4Slot::boxSlot(0, 5);
  };
  open(gen4Image(2, {{0, 0, pikachuTemplate()}}));
  document.copyGen4(Gen4Slot::party(0));
  for (const auto& slot : badSlots4)
    for (const auto& [name, op] : slotOps4(slot))
      // Place 2 of a party of two and an empty box slot are fine destinations.
      if (!(holdsNoRecord4(slot) && (name == "transferTo" || name == "canPaste")))
        expectRefused("Gen IV " + name + " at " + std::to_string(slot.box) + "/" + std::to_string(slot.slot),
                      op);
  const Bytes pk4 = *document.exportPk4(Gen4Slot::party(0));
  for (const auto& slot : badSlots4)
    if (!holdsNoRecord4(slot))
      expectRefused("Gen IV import", [&] { return document.importPk4(pk4, slot); });
  for (const std::int64_t i : badIndex) {
    expectRefused("Gen IV move index",
                  [&] { return document.setGen4Move(Gen4Slot::party(0), i, thunderbolt); });
    expectRefused("Gen IV PP Ups index", [&] { return document.setGen4MovePPUps(Gen4Slot::party(0), i, 1); });
  }
  for (const auto& spread :
       std::vector<std::vector<std::int64_t>>{{}, {1}, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5, 6, 7}}) {
    expectRefused("Gen IV IVs", [&] { return document.setGen4IVs(Gen4Slot::party(0), spread); });
    expectRefused("Gen IV EVs", [&] { return document.setGen4EVs(Gen4Slot::party(0), spread); });
  }
  for (const auto& [b, s] : std::vector<std::pair<std::int64_t, std::int64_t>>{
           {-1, 0}, {0, -1}, {18, 0}, {0, 30}, {kMin, kMax}, {kMax, kMin}}) {
    expectRefused("Gen IV canWithdraw", [&, b = b, s = s] { return document.canWithdrawGen4(b, s); });
    expectRefused("Gen IV withdraw", [&, b = b, s = s] { return document.withdrawGen4BoxSlot(b, s); });
    expectRefused("Gen IV release", [&, b = b, s = s] { return document.releaseGen4BoxSlot(b, s); });
  }
  for (const std::int64_t s : badParty) {
    expectRefused("Gen IV duplicate", [&] { return document.duplicateGen4PartyMember(s); });
    expectRefused("Gen IV deposit", [&] { return document.depositGen4PartyMember(s); });
  }
  expectRefused("Gen IV pocket",
                [&] { return document.setGen4BagItem(static_cast<Gen4Save::BagPocket>(200), 1, 1); });

  const auto slotOps5 = [this](const Gen5Slot& s) {
    auto& d = document;
    return std::vector<std::pair<std::string, std::function<bool()>>>{
        {"heal", [&d, s] { return d.healGen5(s); }},
        {"restore", [&d, s] { return d.restoreGen5HP(s); }},
        {"species", [&d, s] { return d.setGen5Species(s, raichu); }},
        {"nickname", [&d, s] { return d.setGen5Nickname(s, "X"); }},
        {"level", [&d, s] { return d.setGen5Level(s, 9); }},
        {"item", [&d, s] { return d.setGen5HeldItem(s, 1); }},
        {"move", [&d, s] { return d.setGen5Move(s, 0, thunderbolt); }},
        {"ppUps", [&d, s] { return d.setGen5MovePPUps(s, 0, 1); }},
        {"ivs",
         [&d, s] {
           return d.setGen5IVs(s, {1, 1, 1, 1, 1, 1});
         }},
        {"evs",
         [&d, s] {
           return d.setGen5EVs(s, {1, 1, 1, 1, 1, 1});
         }},
        {"ability", [&d, s] { return d.setGen5Ability(s, 9, false); }},
        {"friendship", [&d, s] { return d.setGen5Friendship(s, 1); }},
        {"ball", [&d, s] { return d.setGen5Ball(s, 1); }},
        {"metLevel", [&d, s] { return d.setGen5MetLevel(s, 1); }},
        {"metLocation", [&d, s] { return d.setGen5MetLocation(s, 1); }},
        {"language", [&d, s] { return d.setGen5Language(s, 1); }},
        {"tid", [&d, s] { return d.setGen5VisibleTID(s, 1); }},
        {"otName", [&d, s] { return d.setGen5OTName(s, "X"); }},
        {"nature", [&d, s] { return d.setGen5Nature(s, 1); }},
        {"gender", [&d, s] { return d.setGen5Gender(s, quarn::Gender::male); }},
        {"shiny", [&d, s] { return d.setGen5Shiny(s, true); }},
        {"genderEditable", [&d, s] { return d.gen5GenderIsEditable(s); }},
        {"export", [&d, s] { return d.exportPk5(s).has_value(); }},
        {"transferFrom", [&d, s] { return d.transferGen5(s, Gen5Slot::boxSlot(1, 1)); }},
        {"transferTo", [&d, s] { return d.transferGen5(Gen5Slot::boxSlot(0, 0), s); }},
        {"copy",
         [&d, s] {
           const auto clipboard = d.gen5Clipboard();
           d.copyGen5(s);
           return d.gen5Clipboard() != clipboard;
         }},
        {"canPaste", [&d, s] { return !s.isParty() && d.canPasteGen5(s); }},
    };
  };
  const std::vector<Gen5Slot> badSlots5 = {Gen5Slot::party(kMin),      Gen5Slot::party(-1),
                                           Gen5Slot::party(2),         Gen5Slot::party(6),
                                           Gen5Slot::party(kMax),      Gen5Slot::boxSlot(-1, 0),
                                           Gen5Slot::boxSlot(0, -1),   Gen5Slot::boxSlot(24, 0),
                                           Gen5Slot::boxSlot(0, 30),   Gen5Slot::boxSlot(kMin, kMax),
                                           Gen5Slot::boxSlot(kMax, 0), Gen5Slot::boxSlot(0, 5) /* empty */};
  const auto holdsNoRecord5 = [](const Gen5Slot& slot) {
    return slot == Gen5Slot::party(2) || slot == Gen5Slot::boxSlot(0, 5);
  };
  open(gen5Image(2, {{0, 0, pikachuTemplate()}}));
  document.copyGen5(Gen5Slot::party(0));
  for (const auto& slot : badSlots5)
    for (const auto& [name, op] : slotOps5(slot))
      // Place 2 of a party of two and an empty box slot are fine destinations.
      if (!(holdsNoRecord5(slot) && (name == "transferTo" || name == "canPaste")))
        expectRefused("Gen V " + name + " at " + std::to_string(slot.box) + "/" + std::to_string(slot.slot),
                      op);
  const Bytes pk5 = *document.exportPk5(Gen5Slot::party(0));
  for (const auto& slot : badSlots5)
    if (!holdsNoRecord5(slot))
      expectRefused("Gen V import", [&] { return document.importPk5(pk5, slot); });
  for (const std::int64_t i : badIndex) {
    expectRefused("Gen V move index",
                  [&] { return document.setGen5Move(Gen5Slot::party(0), i, thunderbolt); });
    expectRefused("Gen V PP Ups index", [&] { return document.setGen5MovePPUps(Gen5Slot::party(0), i, 1); });
  }
  for (const auto& spread :
       std::vector<std::vector<std::int64_t>>{{}, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5, 6, 7}}) {
    expectRefused("Gen V IVs", [&] { return document.setGen5IVs(Gen5Slot::party(0), spread); });
    expectRefused("Gen V EVs", [&] { return document.setGen5EVs(Gen5Slot::party(0), spread); });
  }
  for (const auto& [b, s] : std::vector<std::pair<std::int64_t, std::int64_t>>{
           {-1, 0}, {0, -1}, {24, 0}, {0, 30}, {kMin, kMax}, {kMax, kMin}}) {
    expectRefused("Gen V canWithdraw", [&, b = b, s = s] { return document.canWithdrawGen5(b, s); });
    expectRefused("Gen V withdraw", [&, b = b, s = s] { return document.withdrawGen5BoxSlot(b, s); });
    expectRefused("Gen V release", [&, b = b, s = s] { return document.releaseGen5BoxSlot(b, s); });
  }
  for (const std::int64_t s : badParty) {
    expectRefused("Gen V duplicate", [&] { return document.duplicateGen5PartyMember(s); });
    expectRefused("Gen V deposit", [&] { return document.depositGen5PartyMember(s); });
  }
}

} // namespace

} // namespace save_document_refusal_tests
