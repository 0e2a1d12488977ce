#include <optional>

#include "App/Document/Gen45DocumentFixture.h"

// Its own namespace: this folder mixes two fixture sets, and CI compiles its files together.
namespace save_document_repick_tests {

using namespace g45;

namespace {

class SaveDocumentRepick : public DocumentFixture {
public:
  using DocumentFixture::gen1;
  using DocumentFixture::gen2;
  using DocumentFixture::gen4At;
  using DocumentFixture::gen5At;
  SaveDocument& doc() { return document; }
  Bytes image() const { return bytes(); }
};

// The PP byte (PP-up bits included) of move `index` of the first Generation I party member.
std::uint8_t gen1FirstPPByte(const Bytes& image, int index)
{
  return image.at(quarn::test::Gen1ImageBuilder::partyRecordsOffset + 0x1D + static_cast<std::size_t>(index));
}

// Choosing, in any generation's inspector, what the slot already holds (its move, held item, nature, ability
// or gender) writes it again: the operation applies, records exactly one undo step and moves the revision on.
// A move chosen again returns to its base PP with its PP Ups cleared; a nature, ability or gender chosen again
// keeps every trait the record had.
TEST_F(SaveDocumentRepick, ChoosingWhatTheSlotHoldsIsOneEdit)
{
  using F = SaveDocumentRepick;
  struct Case {
    const char* name;
    std::function<Bytes()> image;
    std::optional<GameVersion> game;
    // Brings the record into the state the case starts from (not counted).
    std::function<void(F&)> prepare;
    std::function<bool(F&)> repick;
    std::function<void(F&)> check;
  };
  const auto g1 = [] { return gen1Image(1); };
  const auto g2 = [] { return gen2Image(1); };
  const auto g4 = [] { return gen4Image(1); };
  const auto g5 = [] { return gen5Image(1); };
  const auto p4 = Gen4Slot::party(0);
  const auto p5 = Gen5Slot::party(0);
  const auto none = [](F&) {};
  // The traits of the record before the re-pick, to compare with after it.
  struct Traits {
    std::int64_t nature = 0, ability = 0;
    quarn::Gender gender = quarn::Gender::genderless;
    bool shiny = false;
    bool operator==(const Traits&) const = default;
  };
  static Traits before;
  const auto traits4 = [](const quarn::Pk4& pk) {
    return Traits{pk.personality() % 25, pk.ability(), pk.gender(127), pk.isShiny()};
  };
  const auto traits5 = [](const quarn::Pk5& pk) {
    return Traits{pk.nature(), pk.ability(), pk.gender(127), pk.isShiny()};
  };
  const auto keep4 = [p4, traits4](F& f) { before = traits4(f.gen4At(p4)); };
  const auto kept4 = [p4, traits4](F& f) { EXPECT_EQ(traits4(f.gen4At(p4)), before); };
  const auto keep5 = [p5, traits5](F& f) { before = traits5(f.gen5At(p5)); };
  const auto kept5 = [p5, traits5](F& f) { EXPECT_EQ(traits5(f.gen5At(p5)), before); };

  const std::vector<Case> cases = {
      {"Gen I: the move held, with three PP Ups and 10 PP, returns to 30 PP and no PP Ups", g1, std::nullopt,
       none, [](F& f) { return f.doc().setGen1PartyMove(0, 0, thunderShock); },
       [](F& f) {
         EXPECT_EQ(f.gen1().partyPokemon()[0].moves[0], thunderShock);
         EXPECT_EQ(gen1FirstPPByte(f.image(), 0), 30);
       }},
      {"Gen I: None on an empty last slot", g1, std::nullopt, none,
       [](F& f) { return f.doc().setGen1PartyMove(0, 3, 0); },
       [](F& f) { EXPECT_EQ(f.gen1().partyPokemon()[0].moves[3], 0); }},
      {"Gen II: the move held returns to its base PP and no PP Ups", g2, std::nullopt, none,
       [](F& f) { return f.doc().setGen2PartyMove(0, 0, thunderShock); },
       [](F& f) {
         const quarn::Pk2 pk = f.gen2().party()[0];
         EXPECT_EQ(pk.moves[0], thunderShock);
         EXPECT_EQ(pk.pp[0], 30);
         EXPECT_EQ(pk.ppUps[0], 0);
       }},
      {"Gen II: None while no item is held", g2, std::nullopt, none,
       [](F& f) { return f.doc().setGen2PartyHeldItem(0, 0); },
       [](F& f) { EXPECT_EQ(f.gen2().party()[0].heldItem, 0); }},
      {"Gen IV: the move held returns to its base PP and no PP Ups", g4, GameVersion::pearl,
       [p4](F& f) { ASSERT_TRUE(f.doc().setGen4MovePPUps(p4, 0, 3)); },
       [p4](F& f) { return f.doc().setGen4Move(p4, 0, thunderShock); },
       [p4](F& f) {
         EXPECT_EQ(f.gen4At(p4).moves()[0], thunderShock);
         EXPECT_EQ(f.gen4At(p4).movePP()[0], 30);
         EXPECT_EQ(f.gen4At(p4).movePPUps()[0], 0);
       }},
      {"Gen IV: None while no item is held", g4, GameVersion::pearl, none,
       [p4](F& f) { return f.doc().setGen4HeldItem(p4, 0); },
       [p4](F& f) { EXPECT_EQ(f.gen4At(p4).heldItem(), 0); }},
      {"Gen IV: the nature held re-derives the PID with the same traits", g4, GameVersion::pearl, keep4,
       [p4](F& f) { return f.doc().setGen4Nature(p4, 3); }, kept4},
      {"Gen IV: the ability held", g4, GameVersion::pearl, keep4,
       [p4](F& f) { return f.doc().setGen4Ability(p4, 9); }, kept4},
      {"Gen IV: the gender held", g4, GameVersion::pearl, keep4,
       [p4](F& f) { return f.doc().setGen4Gender(p4, quarn::Gender::female); }, kept4},
      {"Gen V: the move held returns to its base PP and no PP Ups", g5, GameVersion::white,
       [p5](F& f) { ASSERT_TRUE(f.doc().setGen5MovePPUps(p5, 0, 3)); },
       [p5](F& f) { return f.doc().setGen5Move(p5, 0, thunderShock); },
       [p5](F& f) {
         EXPECT_EQ(f.gen5At(p5).moves()[0], thunderShock);
         EXPECT_EQ(f.gen5At(p5).movePP()[0], 30);
         EXPECT_EQ(f.gen5At(p5).movePPUps()[0], 0);
       }},
      {"Gen V: None while no item is held", g5, GameVersion::white, none,
       [p5](F& f) { return f.doc().setGen5HeldItem(p5, 0); },
       [p5](F& f) { EXPECT_EQ(f.gen5At(p5).heldItem(), 0); }},
      {"Gen V: the nature held", g5, GameVersion::white, keep5,
       [p5](F& f) { return f.doc().setGen5Nature(p5, 3); }, kept5},
      {"Gen V: the ability held", g5, GameVersion::white, keep5,
       [p5](F& f) { return f.doc().setGen5Ability(p5, 9, false); }, kept5},
      {"Gen V: the gender held", g5, GameVersion::white, keep5,
       [p5](F& f) { return f.doc().setGen5Gender(p5, quarn::Gender::female); }, kept5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.game)
      profile.setPreferredGame(*c.game);
    open(c.image());
    c.prepare(*this);
    const std::size_t steps = undos();
    const qint64 revision = document.saveGeneration();
    EXPECT_TRUE(c.repick(*this));
    EXPECT_EQ(undos(), steps + 1);
    EXPECT_EQ(document.saveGeneration(), revision + 1);
    c.check(*this);
  }
}

} // namespace

} // namespace save_document_repick_tests
