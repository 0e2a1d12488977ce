#include <optional>

#include "App/Document/Gen45DocumentFixture.h"

using namespace g45;

namespace {

class SaveDocumentRepick : public DocumentFixture {
public:
  using DocumentFixture::gen1;
  using DocumentFixture::gen2;
  using DocumentFixture::gen4At;
  using DocumentFixture::gen5At;
  SaveDocument& doc() { return document; }
};

// Choosing, in any generation's inspector, what the slot already holds (its move, held item, nature, ability
// or gender) is no edit: the save keeps every byte (no PP refill, no PP Ups lost, no PID re-roll) and no undo
// step is recorded.
TEST_F(SaveDocumentRepick, ChoosingWhatTheSlotHoldsChangesNothing)
{
  using F = SaveDocumentRepick;
  struct Case {
    const char* name;
    std::function<Bytes()> image;
    std::optional<GameVersion> game;
    std::function<bool(F&)> repick;
  };
  const auto g4 = [] { return gen4Image(1); };
  const auto g5 = [] { return gen5Image(1); };
  const auto p4 = Gen4Slot::party(0);
  const auto p5 = Gen5Slot::party(0);
  const std::vector<Case> cases = {
      {"Gen I move with three PP Ups", [] { return gen1Image(1); }, std::nullopt,
       [](F& f) { return f.doc().setGen1PartyMove(0, 0, f.gen1().partyPokemon()[0].moves[0]); }},
      {"Gen I empty slot, None again", [] { return gen1Image(1); }, std::nullopt,
       [](F& f) { return f.doc().setGen1PartyMove(0, 3, 0); }},
      {"Gen II move with three PP Ups", [] { return gen2Image(1); }, std::nullopt,
       [](F& f) { return f.doc().setGen2PartyMove(0, 0, f.gen2().party()[0].moves[0]); }},
      {"Gen II held item", [] { return gen2Image(1); }, std::nullopt,
       [](F& f) { return f.doc().setGen2PartyHeldItem(0, f.gen2().party()[0].heldItem); }},
      {"Gen IV move", g4, GameVersion::pearl, [p4](F& f) { return f.doc().setGen4Move(p4, 1, growl); }},
      {"Gen IV held item", g4, GameVersion::pearl,
       [p4](F& f) { return f.doc().setGen4HeldItem(p4, f.gen4At(p4).heldItem()); }},
      {"Gen IV nature", g4, GameVersion::pearl, [p4](F& f) { return f.doc().setGen4Nature(p4, 3); }},
      {"Gen IV nature named past 24", g4, GameVersion::pearl,
       [p4](F& f) { return f.doc().setGen4Nature(p4, 28); }},
      {"Gen IV ability", g4, GameVersion::pearl,
       [p4](F& f) { return f.doc().setGen4Ability(p4, f.gen4At(p4).ability()); }},
      {"Gen IV gender", g4, GameVersion::pearl,
       [p4](F& f) { return f.doc().setGen4Gender(p4, quarn::Gender::female); }},
      {"Gen V move", g5, GameVersion::white, [p5](F& f) { return f.doc().setGen5Move(p5, 0, thunderShock); }},
      {"Gen V nature", g5, GameVersion::white, [p5](F& f) { return f.doc().setGen5Nature(p5, 3); }},
      {"Gen V ability", g5, GameVersion::white,
       [p5](F& f) {
         const quarn::Pk5 pk = f.gen5At(p5);
         return f.doc().setGen5Ability(p5, pk.ability(), pk.hiddenAbility());
       }},
      {"Gen V gender", g5, GameVersion::white,
       [p5](F& f) { return f.doc().setGen5Gender(p5, quarn::Gender::female); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.game)
      profile.setPreferredGame(*c.game);
    open(c.image());
    const Snapshot before = snapshot();
    EXPECT_FALSE(c.repick(*this));
    EXPECT_EQ(snapshot(), before);
  }

  // Choosing something else is still one edit.
  profile.setPreferredGame(GameVersion::pearl);
  open(gen4Image(1));
  const std::size_t start = undos();
  EXPECT_TRUE(doc().setGen4Nature(Gen4Slot::party(0), 4));
  EXPECT_TRUE(doc().setGen4Move(Gen4Slot::party(0), 1, thunderbolt));
  EXPECT_EQ(undos(), start + 2);
}

} // namespace
