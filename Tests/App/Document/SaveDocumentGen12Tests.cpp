#include "App/Document/Gen45DocumentFixture.h"
#include "QuarnKit/Core/StatCalculator.h"

// Its own namespace: this folder mixes two fixture sets, and CI compiles its files together.
namespace save_document_gen12_tests {

using namespace g45;
using quarn::Gen1Save;
using quarn::Gen2Save;

namespace {

// The PP byte (PP-up bits included) of move `index` of party member `slot`, read from the image.
std::uint8_t gen1PPByte(const Bytes& image, int slot, int index)
{
  return image.at(quarn::test::Gen1ImageBuilder::partyRecordsOffset + 44 * static_cast<std::size_t>(slot) +
                  0x1D + static_cast<std::size_t>(index));
}

// One edge case: an operation on a fresh save, its expected answer and what must hold afterwards.
template <class Fixture> struct EdgeCase {
  const char* name;
  int members;
  std::function<bool(Fixture&)> operation;
  bool answer;
  std::function<void(Fixture&)> check;
  // Opens another save in place of the default one.
  std::function<void(Fixture&)> setup = nullptr;
};

class SaveDocumentGen1 : public DocumentFixture {
public:
  using DocumentFixture::bytes;
  using DocumentFixture::gen1;
  using DocumentFixture::undos;
  SaveDocument& doc() { return document; }
  void openParty(int members, std::uint8_t firstSpecies = pikachuIndex)
  {
    open(gen1Image(members, firstSpecies));
  }
};

TEST_F(SaveDocumentGen1, EdgeCases)
{
  using F = SaveDocumentGen1;
  const std::vector<EdgeCase<F>> cases = {
      {"duplicating with five members appends the copy last", 5,
       [](F& f) { return f.doc().duplicateGen1PartyMember(2); }, true,
       [](F& f) {
         ASSERT_EQ(f.gen1().partyCount(), 6);
         EXPECT_EQ(f.gen1().partyPokemon()[5], f.gen1().partyPokemon()[2]);
       }},
      {"duplicating with six members is refused", 6, [](F& f) { return f.doc().duplicateGen1PartyMember(0); },
       false, [](F& f) { EXPECT_EQ(f.gen1().partyCount(), 6); }},
      {"level 150 stores level 100 and its experience", 2,
       [](F& f) { return f.doc().setGen1PartyLevel(1, 150); }, true,
       [](F& f) {
         const auto member = f.gen1().partyPokemon()[1];
         EXPECT_EQ(member.level, 100);
         EXPECT_EQ(member.experience, quarn::StatCalculator::experience(100, 0));
       }},
      {"level 0 stores level 1", 1, [](F& f) { return f.doc().setGen1PartyLevel(0, 0); }, true,
       [](F& f) { EXPECT_EQ(f.gen1().partyPokemon()[0].level, 1); }},
      {"HP stat experience 70000 stores 65535 and recomputes the stats", 1,
       [](F& f) { return f.doc().setGen1PartyStatExp(0, 0, 70000); }, true,
       [](F& f) {
         const auto member = f.gen1().partyPokemon()[0];
         EXPECT_EQ(member.statExp[0], 65535);
         EXPECT_GT(member.maxHP, 20); // the builder's stored value was 20
       }},
      {"healing keeps PP Ups; a move the game data lacks gets 0 PP", 1,
       [](F& f) {
         // Give move 2 a move the store does not know (Gust, 16) while keeping three PP Ups on move 0.
         return f.doc().setGen1PartyMove(0, 2, 16) && f.doc().healGen1Party(0);
       },
       true,
       [](F& f) {
         EXPECT_EQ(gen1PPByte(f.bytes(), 0, 0), 0xC0 | 30) << "Thunder Shock: 30 PP, PP Ups kept";
         EXPECT_EQ(gen1PPByte(f.bytes(), 0, 1), 40);
         EXPECT_EQ(gen1PPByte(f.bytes(), 0, 2), 0);
       }},
      {"a new move takes the move's PP with its PP Ups cleared", 1,
       [](F& f) { return f.doc().setGen1PartyMove(0, 0, thunderbolt); }, true,
       [](F& f) {
         EXPECT_EQ(f.gen1().partyPokemon()[0].moves[0], thunderbolt);
         EXPECT_EQ(gen1PPByte(f.bytes(), 0, 0), 15);
       }},
      {"a species change writes the new header and recomputes the stats", 1,
       [](F& f) { return f.doc().setGen1PartySpecies(0, raichuIndex); }, true,
       [](F& f) {
         const auto member = f.gen1().partyPokemon()[0];
         EXPECT_EQ(member.internalSpecies, raichuIndex);
         EXPECT_EQ(f.gen1().party()[0].internalSpecies, raichuIndex);
         EXPECT_EQ(f.bytes().at(quarn::test::Gen1ImageBuilder::partyRecordsOffset + 7), 75) << "catch rate";
       }},
      {"an internal index without a national number is refused", 1,
       [](F& f) { return f.doc().setGen1PartySpecies(0, indexWithoutDex); }, false, [](F&) {}},
      {"a member whose species has no national number cannot be levelled", 1,
       [](F& f) { return f.doc().setGen1PartyLevel(0, 30); }, false, [](F&) {},
       [](F& f) { f.openParty(1, indexWithoutDex); }},
      {"stat experience index 5 is refused", 1, [](F& f) { return f.doc().setGen1PartyStatExp(0, 5, 100); },
       false, [](F&) {}},
      {"the nickname of slot 4 in a party of 3 is refused", 3,
       [](F& f) { return f.doc().setGen1PartyNickname(4, "SPARKY"); }, false, [](F&) {}},
      {"an original-trainer ID of 70000 stores 65535", 1,
       [](F& f) { return f.doc().setGen1PartyOTID(0, 70000); }, true,
       [](F& f) { EXPECT_EQ(f.gen1().partyPokemon()[0].otID, 65535); }},
      {"nickname and original-trainer name are written", 2,
       [](F& f) {
         return f.doc().setGen1PartyNickname(1, "SPARKY") && f.doc().setGen1PartyOTName(1, "BLUE");
       },
       true,
       [](F& f) {
         EXPECT_EQ(f.gen1().partyPokemon()[1].nickname, "SPARKY");
         EXPECT_EQ(f.gen1().partyPokemon()[1].otName, "BLUE");
       }},
      {"DVs are clamped and the stats recomputed", 1,
       [](F& f) { return f.doc().setGen1PartyDVs(0, 20, 0, 0, 0); }, true,
       [](F& f) { EXPECT_EQ(f.gen1().partyPokemon()[0].dvAttack, 15); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    openParty(c.members);
    if (c.setup)
      c.setup(*this);
    const Snapshot before = snapshot();
    EXPECT_EQ(c.operation(*this), c.answer);
    if (c.answer) {
      EXPECT_GT(undos(), before.undos);
    } else {
      EXPECT_EQ(snapshot(), before);
    }
    c.check(*this);
  }
}

TEST_F(SaveDocumentGen1, RenamingToTheSameNameCommitsAndUndoRestoresTheBytes)
{
  open(gen1Image(1));
  const Bytes opened = bytes();
  EXPECT_TRUE(document.setGen1TrainerName("RED"));
  EXPECT_EQ(undos(), 1u);
  EXPECT_EQ(bytes(), opened);
  EXPECT_TRUE(document.setGen1TrainerName("ASH"));
  EXPECT_EQ(gen1().trainerName(), "ASH");
  document.undo();
  document.undo();
  EXPECT_EQ(bytes(), opened);
}

TEST_F(SaveDocumentGen1, SpeciesDataNeedAStore)
{
  open(gen1Image(1));
  document.setEncyclopediaStoreProvider([] { return std::shared_ptr<const quarn::DozoduzStore>(); });
  EXPECT_FALSE(document.gen1Species(pikachuIndex).has_value());
  EXPECT_FALSE(document.setGen1PartyLevel(0, 10));
  EXPECT_FALSE(document.healGen1Party(0));
  // Edits that need no species data still work.
  EXPECT_TRUE(document.setGen1PartyMove(0, 1, thunderbolt));
}

class SaveDocumentGen2 : public DocumentFixture {
public:
  using DocumentFixture::bytes;
  using DocumentFixture::gen2;
  SaveDocument& doc() { return document; }
};

TEST_F(SaveDocumentGen2, EdgeCases)
{
  using F = SaveDocumentGen2;
  using Pocket = Gen2Save::BagPocket;
  using Slot = Gen2Save::BagSlot;
  std::vector<Slot> twentyFive;
  for (int i = 1; i <= 25; ++i)
    twentyFive.push_back({i, 1});
  const std::vector<EdgeCase<F>> cases = {
      {"friendship 300 stores 255", 1, [](F& f) { return f.doc().setGen2PartyFriendship(0, 300); }, true,
       [](F& f) { EXPECT_EQ(f.gen2().party()[0].friendship, 255); }},
      {"friendship -5 stores 0", 1, [](F& f) { return f.doc().setGen2PartyFriendship(0, -5); }, true,
       [](F& f) { EXPECT_EQ(f.gen2().party()[0].friendship, 0); }},
      {"the held item of a slot beyond the party is refused", 2,
       [](F& f) { return f.doc().setGen2PartyHeldItem(3, 12); }, false, [](F&) {}},
      {"the nickname of a slot beyond the party is refused", 2,
       [](F& f) { return f.doc().setGen2PartyNickname(2, "SPARKY"); }, false, [](F&) {}},
      {"a held item is written", 2, [](F& f) { return f.doc().setGen2PartyHeldItem(1, 12); }, true,
       [](F& f) { EXPECT_EQ(f.gen2().party()[1].heldItem, 12); }},
      {"25 distinct items keep the first 20", 1,
       [&](F& f) { return f.doc().setGen2Bag(Pocket::items, twentyFive); }, true,
       [](F& f) {
         const auto items = f.gen2().bagSlots(Pocket::items);
         ASSERT_EQ(items.size(), 20u);
         EXPECT_EQ(items.back().itemID, 20);
       }},
      {"empty, 255 and repeated slots are dropped; 150 is stored as 99", 1,
       [](F& f) {
         return f.doc().setGen2Bag(Pocket::items, {{3, 0}, {255, 4}, {5, 150}, {5, 7}, {6, 2}});
       },
       true,
       [](F& f) {
         EXPECT_EQ(f.gen2().bagSlots(Pocket::items), (std::vector<Slot>{{5, 99}, {6, 2}}));
       }},
      {"an empty TM and HM list sets all 57 counts to 0", 1,
       [](F& f) {
         return f.doc().setGen2Bag(Pocket::tmHM, {{Gen2Save::tmHMItemID(1), 3}}) &&
                f.doc().setGen2Bag(Pocket::tmHM, {});
       },
       true, [](F& f) { EXPECT_TRUE(f.gen2().bagSlots(Pocket::tmHM).empty()); }},
      {"healing keeps each move's PP Ups", 1, [](F& f) { return f.doc().healGen2Party(0); }, true,
       [](F& f) {
         const auto member = f.gen2().party()[0];
         EXPECT_EQ(member.ppUps[0], 3);
         EXPECT_EQ(member.pp[0], 30);
         EXPECT_EQ(member.pp[1], 40);
       }},
      {"a species change recomputes the stats from Gold's entry", 1,
       [](F& f) { return f.doc().setGen2PartySpecies(0, raichu); }, true,
       [](F& f) {
         EXPECT_EQ(f.gen2().party()[0].species, raichu);
         EXPECT_GT(f.gen2().party()[0].attack.value_or(0), 11);
       }},
      {"a species without a Gold entry is refused", 1,
       [](F& f) { return f.doc().setGen2PartySpecies(0, unknownSpecies); }, false, [](F&) {}},
      {"duplicating with five members appends a sixth", 5,
       [](F& f) { return f.doc().duplicateGen2PartyMember(4); }, true,
       [](F& f) { EXPECT_EQ(f.gen2().partyCount(), 6); }},
      {"duplicating with six members is refused", 6, [](F& f) { return f.doc().duplicateGen2PartyMember(0); },
       false, [](F&) {}},
      {"level 250 stores 100", 1, [](F& f) { return f.doc().setGen2PartyLevel(0, 250); }, true,
       [](F& f) { EXPECT_EQ(f.gen2().party()[0].level, 100); }},
      {"move index 4 is refused", 1, [](F& f) { return f.doc().setGen2PartyMove(0, 4, thunderbolt); }, false,
       [](F&) {}},
      {"a new move takes Gold's PP", 1, [](F& f) { return f.doc().setGen2PartyMove(0, 1, thunderbolt); },
       true,
       [](F& f) {
         EXPECT_EQ(f.gen2().party()[0].moves[1], thunderbolt);
         EXPECT_EQ(f.gen2().party()[0].pp[1], 15);
       }},
      {"the trainer name is written", 1, [](F& f) { return f.doc().setGen2TrainerName("KRIS"); }, true,
       [](F& f) { EXPECT_EQ(f.gen2().trainerName(), "KRIS"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    open(gen2Image(c.members));
    const Snapshot before = snapshot();
    EXPECT_EQ(c.operation(*this), c.answer);
    if (!c.answer) {
      EXPECT_EQ(snapshot(), before);
    }
    c.check(*this);
  }
}

} // namespace

} // namespace save_document_gen12_tests
