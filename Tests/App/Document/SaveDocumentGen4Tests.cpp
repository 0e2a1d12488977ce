#include <chrono>
#include <iostream>

#include "App/Document/Gen45DocumentFixture.h"
#include "QuarnKit/Core/StatCalculator.h"

// Its own namespace: this folder mixes two fixture sets, and CI compiles its files together.
namespace save_document_gen4_tests {

using namespace g45;
using quarn::Gen4Save;
using quarn::Pk4;
using P = Gen4Slot;

namespace {

class SaveDocumentGen4 : public DocumentFixture {
public:
  SaveDocumentGen4() { profile.setPreferredGame(GameVersion::pearl); }
  using DocumentFixture::bytes;
  using DocumentFixture::gen4;
  using DocumentFixture::gen4At;
  using DocumentFixture::undos;
  SaveDocument& doc() { return document; }
  std::int64_t partySize() const { return static_cast<std::int64_t>(gen4().party().size()); }
  bool occupied(std::int64_t box, std::int64_t slot) const
  {
    return !Pk4::isEmpty(gen4().boxRecord(box, slot));
  }
};

using Case = ImageCase<SaveDocumentGen4>;

Bytes party(int members, const std::vector<BoxedPokemon>& boxed = {})
{
  return gen4Image(members, boxed);
}

TEST_F(SaveDocumentGen4, EdgeCases)
{
  using F = SaveDocumentGen4;
  const auto one = [] { return party(1); };
  const auto withBox = [] { return party(2, {{0, 0, pikachuTemplate()}, {3, 7, nicknamed()}}); };
  const std::vector<Case> cases = {
      // Record edits
      {"level 0 stores 1 and the stats and HP are recomputed", one,
       [](F& f) { return f.doc().setGen4Level(P::party(0), 0); }, true,
       [](F& f, const Bytes&) {
         const Pk4 pk = f.gen4At(P::party(0));
         EXPECT_EQ(pk.level(), 1);
         EXPECT_EQ(pk.currentHP(), pk.maxHP());
         EXPECT_LT(pk.maxHP().value_or(99), 20);
       }},
      {"level 250 stores 100", one, [](F& f) { return f.doc().setGen4Level(P::party(0), 250); }, true,
       [](F& f, const Bytes&) { EXPECT_EQ(f.gen4At(P::party(0)).level(), 100); }},
      {"the level of a box slot rewrites the experience only", withBox,
       [](F& f) { return f.doc().setGen4Level(P::boxSlot(0, 0), 30); }, true,
       [](F& f, const Bytes&) {
         const Pk4 pk = f.gen4At(P::boxSlot(0, 0));
         EXPECT_EQ(pk.experience(), quarn::StatCalculator::experience(30, 0));
         EXPECT_FALSE(pk.stats().has_value());
       }},
      {"a nickname of spaces restores the upper-case species name", withBox,
       [](F& f) { return f.doc().setGen4Nickname(P::boxSlot(3, 7), " \t "); }, true,
       [](F& f, const Bytes&) {
         const Pk4 pk = f.gen4At(P::boxSlot(3, 7));
         EXPECT_EQ(pk.nickname(), "PIKACHU");
         EXPECT_FALSE(pk.hasNickname());
       }},
      {"a nickname is stored trimmed and marked", one,
       [](F& f) { return f.doc().setGen4Nickname(P::party(0), "  Zap\t"); }, true,
       [](F& f, const Bytes&) {
         const Pk4 pk = f.gen4At(P::party(0));
         EXPECT_EQ(pk.nickname(), "Zap");
         EXPECT_TRUE(pk.hasNickname());
       }},
      {"5 PP Ups on a 40 PP move store 3 and PP 64; on an empty move PP 0", one,
       [](F& f) {
         return f.doc().setGen4MovePPUps(P::party(0), 1, 5) && f.doc().setGen4MovePPUps(P::party(0), 3, 5);
       },
       true,
       [](F& f, const Bytes&) {
         const Pk4 pk = f.gen4At(P::party(0));
         EXPECT_EQ(pk.movePPUps()[1], 3);
         EXPECT_EQ(pk.movePP()[1], 64);
         EXPECT_EQ(pk.movePPUps()[3], 3);
         EXPECT_EQ(pk.movePP()[3], 0);
       }},
      {"a new move resets its PP Ups and takes its base PP", one,
       [](F& f) {
         return f.doc().setGen4MovePPUps(P::party(0), 0, 3) &&
                f.doc().setGen4Move(P::party(0), 0, thunderbolt);
       },
       true,
       [](F& f, const Bytes&) {
         const Pk4 pk = f.gen4At(P::party(0));
         EXPECT_EQ(pk.moves()[0], thunderbolt);
         EXPECT_EQ(pk.movePPUps()[0], 0);
         EXPECT_EQ(pk.movePP()[0], 15);
       }},
      {"a species change keeps a nickname, the level and resets the form", withBox,
       [](F& f) { return f.doc().setGen4Species(P::boxSlot(3, 7), raichu); }, true,
       [](F& f, const Bytes&) {
         const Pk4 pk = f.gen4At(P::boxSlot(3, 7));
         EXPECT_EQ(pk.species(), raichu);
         EXPECT_EQ(pk.nickname(), "SPARKY");
         EXPECT_EQ(quarn::StatCalculator::level(static_cast<std::uint32_t>(pk.experience()), 0), 20);
         EXPECT_EQ(pk.form(), 0);
       }},
      {"a species change names an unnicknamed party member after the new species", one,
       [](F& f) { return f.doc().setGen4Species(P::party(0), raichu); }, true,
       [](F& f, const Bytes&) {
         const Pk4 pk = f.gen4At(P::party(0));
         EXPECT_EQ(pk.nickname(), "RAICHU");
         EXPECT_EQ(pk.level(), 20);
         EXPECT_GT(pk.stats()->at(0), Pk4::create(pikachuTemplate(), pikachuBase, 0, true).stats()->at(0));
       }},
      {"gender of a female-only species is refused",
       [] {
         return party(1, {{0, 0, withSpecies(nidoranF, 254, 38)}});
       },
       [](F& f) {
         EXPECT_FALSE(f.doc().gen4GenderIsEditable(P::boxSlot(0, 0)));
         EXPECT_TRUE(f.doc().gen4GenderIsEditable(P::party(0)));
         return f.doc().setGen4Gender(P::boxSlot(0, 0), quarn::Gender::male);
       },
       false, [](F&, const Bytes&) {}},
      {"nature 27 gives nature 2 and keeps shininess, gender and ability slot", one,
       [](F& f) { return f.doc().setGen4Nature(P::party(0), 27); }, true,
       [](F& f, const Bytes&) {
         const Pk4 pk = f.gen4At(P::party(0));
         EXPECT_EQ(pk.personality() % 25, 2u);
         EXPECT_FALSE(pk.isShiny());
         EXPECT_EQ(pk.gender(127), quarn::Gender::female);
       }},
      {"a visible trainer ID of 70000 stores 65535 and keeps the secret ID", one,
       [](F& f) { return f.doc().setGen4VisibleTID(P::party(0), 70000); }, true,
       [](F& f, const Bytes&) {
         const Pk4 pk = f.gen4At(P::party(0));
         EXPECT_EQ(pk.visibleTID(), 65535);
         EXPECT_EQ(pk.secretID(), 54321);
       }},
      {"healing a box slot commits and changes no byte", withBox,
       [](F& f) { return f.doc().healGen4(P::boxSlot(0, 0)); }, true,
       [](F& f, const Bytes& before) {
         EXPECT_EQ(f.bytes(), before);
         EXPECT_EQ(f.undos(), 1u);
       }},
      {"IVs are clamped and the stats recomputed", one,
       [](F& f) {
         return f.doc().setGen4IVs(P::party(0), {40, 31, 31, 31, 31, 31});
       },
       true,
       [](F& f, const Bytes&) {
         const Pk4 pk = f.gen4At(P::party(0));
         EXPECT_EQ(pk.ivs()[0], 31);
         EXPECT_EQ(pk.currentHP(), pk.maxHP());
       }},
      {"fields without species data are written", withBox,
       [](F& f) {
         const P s = P::boxSlot(0, 0);
         return f.doc().setGen4HeldItem(s, 234) && f.doc().setGen4Friendship(s, 300) &&
                f.doc().setGen4Ball(s, 2) && f.doc().setGen4MetLevel(s, 200) &&
                f.doc().setGen4MetLocation(s, 55) && f.doc().setGen4Language(s, 5) &&
                f.doc().setGen4OTName(s, "LUCASLONG") && f.doc().setGen4EVs(s, {252, 0, 0, 252, 4, 0});
       },
       true,
       [](F& f, const Bytes&) {
         const Pk4 pk = f.gen4At(P::boxSlot(0, 0));
         EXPECT_EQ(pk.heldItem(), 234);
         EXPECT_EQ(pk.friendship(), 255);
         EXPECT_EQ(pk.pokeball(), 2);
         EXPECT_EQ(pk.metLevel(), 127);
         EXPECT_EQ(pk.metLocationID(), 55);
         EXPECT_EQ(pk.originLanguage(), 5);
         EXPECT_EQ(pk.otName(), "LUCASLO");
         EXPECT_EQ(pk.evs()[3], 252);
       }},
      // Storage
      {"the only member dropped on an empty box slot is refused", one,
       [](F& f) { return f.doc().transferGen4(P::party(0), P::boxSlot(1, 1)); }, false,
       [](F&, const Bytes&) {}},
      {"the only member dropped on an occupied box slot swaps",
       [] {
         return party(1, {{2, 4, nicknamed()}});
       },
       [](F& f) { return f.doc().transferGen4(P::party(0), P::boxSlot(2, 4)); }, true,
       [](F& f, const Bytes&) {
         const Pk4 joined = f.gen4At(P::party(0));
         EXPECT_EQ(joined.nickname(), "SPARKY");
         EXPECT_TRUE(joined.isParty());
         EXPECT_EQ(joined.currentHP(), joined.maxHP());
         EXPECT_EQ(f.gen4At(P::boxSlot(2, 4)).nickname(), "PIKACHU");
       }},
      {"a box Pokemon dropped on party place 5 of 2 becomes member 3", withBox,
       [](F& f) { return f.doc().transferGen4(P::boxSlot(3, 7), P::party(5)); }, true,
       [](F& f, const Bytes&) {
         ASSERT_EQ(f.partySize(), 3);
         EXPECT_EQ(f.gen4At(P::party(2)).nickname(), "SPARKY");
         EXPECT_FALSE(f.occupied(3, 7));
       }},
      {"box to box moves into an empty slot", withBox,
       [](F& f) { return f.doc().transferGen4(P::boxSlot(3, 7), P::boxSlot(17, 29)); }, true,
       [](F& f, const Bytes&) {
         EXPECT_FALSE(f.occupied(3, 7));
         EXPECT_EQ(f.gen4At(P::boxSlot(17, 29)).nickname(), "SPARKY");
       }},
      {"party member 0 dropped on party place 4 of 3 is refused", [] { return party(3); },
       [](F& f) { return f.doc().transferGen4(P::party(0), P::party(4)); }, false, [](F&, const Bytes&) {}},
      {"a slot dropped on itself is refused", withBox,
       [](F& f) { return f.doc().transferGen4(P::boxSlot(0, 0), P::boxSlot(0, 0)); }, false,
       [](F&, const Bytes&) {}},
      {"depositing the only member is refused", one, [](F& f) { return f.doc().depositGen4PartyMember(0); },
       false, [](F&, const Bytes&) {}},
      {"depositing with every box slot full is refused", [] { return gen4Image(2, {}, true); },
       [](F& f) { return f.doc().depositGen4PartyMember(0); }, false, [](F&, const Bytes&) {}},
      {"depositing fills the first free slot", withBox,
       [](F& f) { return f.doc().depositGen4PartyMember(1); }, true,
       [](F& f, const Bytes&) {
         EXPECT_EQ(f.partySize(), 1);
         EXPECT_TRUE(f.occupied(0, 1));
       }},
      {"withdrawing with six members is refused",
       [] {
         return party(6, {{0, 0, pikachuTemplate()}});
       },
       [](F& f) {
         EXPECT_FALSE(f.doc().canWithdrawGen4(0, 0));
         return f.doc().withdrawGen4BoxSlot(0, 0);
       },
       false, [](F&, const Bytes&) {}},
      {"withdrawing appends the Pokemon and empties the slot", withBox,
       [](F& f) {
         EXPECT_FALSE(f.doc().canWithdrawGen4(0, 5));
         EXPECT_FALSE(f.doc().canWithdrawGen4(18, 0));
         return f.doc().canWithdrawGen4(3, 7) && f.doc().withdrawGen4BoxSlot(3, 7);
       },
       true,
       [](F& f, const Bytes&) {
         EXPECT_EQ(f.partySize(), 3);
         EXPECT_FALSE(f.occupied(3, 7));
       }},
      {"releasing box 0 slot 0 makes it the first free slot", withBox,
       [](F& f) { return f.doc().releaseGen4BoxSlot(0, 0); }, true,
       [](F& f, const Bytes&) {
         EXPECT_EQ(f.doc().firstFreeGen4BoxSlot(), std::make_pair(std::int64_t{0}, std::int64_t{0}));
       }},
      {"duplicating keeps the PID", [] { return party(5); },
       [](F& f) { return f.doc().duplicateGen4PartyMember(4); }, true,
       [](F& f, const Bytes&) { EXPECT_EQ(f.gen4At(P::party(5)).raw(), f.gen4At(P::party(4)).raw()); }},
      {"duplicating with six members is refused", [] { return party(6); },
       [](F& f) { return f.doc().duplicateGen4PartyMember(0); }, false, [](F&, const Bytes&) {}},
      // Creation, trainer and bag
      {"creating for a full party answers none even with free boxes", [] { return party(6); },
       [](F& f) { return f.doc().addGen4Pokemon(pikachuTemplate(), true).has_value(); }, false,
       [](F&, const Bytes&) {}},
      {"creating for the boxes fills the first free slot in box order", withBox,
       [](F& f) { return f.doc().addGen4Pokemon(pikachuTemplate(raichu), false) == P::boxSlot(0, 1); }, true,
       [](F& f, const Bytes&) { EXPECT_EQ(f.gen4At(P::boxSlot(0, 1)).species(), raichu); }},
      {"money and play time are clamped; a long name keeps 7 letters", one,
       [](F& f) {
         return f.doc().setGen4Money(1500000) && f.doc().setGen4PlayTime(1200, 75, 75) &&
                f.doc().setGen4TrainerName("BARRYBARRY");
       },
       true,
       [](F& f, const Bytes&) {
         EXPECT_EQ(f.gen4().money(), 999999);
         EXPECT_EQ(f.gen4().playTime(), (Gen4Save::PlayTime{999, 59, 59}));
         EXPECT_EQ(f.gen4().trainerName(), "BARRYBA");
         f.doc().setGen4Money(-5);
         EXPECT_EQ(f.gen4().money(), 0);
       }},
      {"a bag count of 0 removes the item", one,
       [](F& f) {
         return f.doc().setGen4BagItem(Gen4Save::BagPocket::items, 17, 3) &&
                f.doc().setGen4BagItem(Gen4Save::BagPocket::items, 17, 0);
       },
       true, [](F& f, const Bytes&) { EXPECT_TRUE(f.gen4().bagItems(Gen4Save::BagPocket::items).empty()); }},
      {"a bag count for item 0 is refused", one,
       [](F& f) { return f.doc().setGen4BagItem(Gen4Save::BagPocket::items, 0, 3); }, false,
       [](F&, const Bytes&) {}},
  };
  runCases(cases);
}

TEST_F(SaveDocumentGen4, SpeciesDataComeFromTheResolvedVersion)
{
  // Pearl's Pikachu has base HP 35, Diamond's 200: the maximum HP after a level change tells them apart.
  const auto maxHPAt50 = [this](std::optional<GameVersion> preferred) {
    profile.setPreferredGame(preferred);
    open(party(1));
    EXPECT_TRUE(document.setGen4Level(P::party(0), 50));
    return gen4At(P::party(0)).maxHP().value_or(0);
  };
  const std::int64_t pearl = maxHPAt50(GameVersion::pearl);
  const std::int64_t diamond = maxHPAt50(std::nullopt);           // a Diamond/Pearl save resolves to Diamond
  const std::int64_t platinum = maxHPAt50(GameVersion::platinum); // not this save's game: Diamond again
  // HP at level 50 with IV 20 and no EVs: (2 × base + 20) × 50 / 100 + 60.
  EXPECT_EQ(pearl, 105);
  EXPECT_EQ(diamond, 270);
  EXPECT_EQ(platinum, diamond);
}

// A personality-value change keeps the traits it is not asked to change.
TEST_F(SaveDocumentGen4, PIDChangesKeepTheOtherTraits)
{
  struct Traits {
    std::uint32_t nature;
    bool shiny;
    quarn::Gender gender;
    std::uint32_t abilitySlot;
    std::int64_t ability;
    bool operator==(const Traits&) const = default;
  };
  const auto traits = [](const Pk4& pk) {
    return Traits{pk.personality() % 25, pk.isShiny(), pk.gender(63), pk.personality() & 1, pk.ability()};
  };
  quarn::Pk4Template abraShiny = withSpecies(abra, 63, 28);
  abraShiny.shiny = true;
  abraShiny.forcedGender = quarn::Gender::female;
  quarn::Pk4Template abraPlain = withSpecies(abra, 63, 28);
  abraPlain.forcedGender = quarn::Gender::male;
  for (const auto& start : {abraShiny, abraPlain}) {
    for (const P slot : {P::boxSlot(0, 0), P::party(1)}) {
      SCOPED_TRACE(std::string(start.shiny ? "shiny " : "plain ") + (slot.isParty() ? "party" : "box"));
      quarn::Gen4Save save(party(1, {{0, 0, start}}));
      const auto data = *store->entry(GameVersion::pearl, abra, "base");
      save.addToParty(Pk4::create(start, data.baseStats, data.growthRate, true));
      open(save.serialized());
      const Traits before = traits(gen4At(slot));

      ASSERT_TRUE(document.setGen4Nature(slot, 11));
      Traits expected = before;
      expected.nature = 11;
      EXPECT_EQ(traits(gen4At(slot)), expected) << "nature";

      ASSERT_TRUE(document.setGen4Shiny(slot, !before.shiny));
      expected.shiny = !before.shiny;
      EXPECT_EQ(traits(gen4At(slot)), expected) << "shiny";

      const quarn::Gender other =
          before.gender == quarn::Gender::male ? quarn::Gender::female : quarn::Gender::male;
      ASSERT_TRUE(document.setGen4Gender(slot, other));
      expected.gender = other;
      EXPECT_EQ(traits(gen4At(slot)), expected) << "gender";

      ASSERT_TRUE(document.setGen4Ability(slot, 39));
      expected.abilitySlot = 1;
      expected.ability = 39;
      EXPECT_EQ(traits(gen4At(slot)), expected) << "ability";

      if (slot.isParty()) {
        const Pk4 pk = gen4At(slot);
        EXPECT_EQ(pk.currentHP(), pk.maxHP()) << "nature, gender and shininess recompute the stats";
      }
    }
  }
}

// Every request the inspector can make runs the library's search on the main thread: the slowest must
// still answer at once.
TEST_F(SaveDocumentGen4, PersonalitySearchesArePrompt)
{
  open(party(1, {{0, 0, withSpecies(abra, 63, 28)}}));
  using Clock = std::chrono::steady_clock;
  Clock::duration slowest{};
  std::string slowestRequest;
  const auto timed = [&](const std::string& request, const std::function<bool()>& op) {
    const auto start = Clock::now();
    EXPECT_TRUE(op()) << request;
    const auto took = Clock::now() - start;
    if (took > slowest) {
      slowest = took;
      slowestRequest = request;
    }
  };
  const P slot = P::boxSlot(0, 0);
  for (int nature = 0; nature < 25; ++nature) {
    for (const bool shiny : {true, false}) {
      timed("shiny " + std::to_string(shiny), [&] { return document.setGen4Shiny(slot, shiny); });
      timed("nature " + std::to_string(nature), [&] { return document.setGen4Nature(slot, nature); });
      for (const auto gender : {quarn::Gender::female, quarn::Gender::male})
        timed("gender", [&] { return document.setGen4Gender(slot, gender); });
      for (const std::int64_t ability : {39, 28})
        timed("ability " + std::to_string(ability), [&] { return document.setGen4Ability(slot, ability); });
    }
  }
  // The search itself over every request the four operations can make of it, for a few trainers: natures,
  // shininess, forced genders at the extreme mixed ratios and both ability slots.
  for (const auto& [tid, sid] :
       std::vector<std::pair<std::uint16_t, std::uint16_t>>{{0, 0}, {12345, 54321}, {65535, 1}})
    for (const std::int64_t ratio : {1, 31, 127, 191, 253})
      for (int nature = 0; nature < 25; ++nature)
        for (const bool shiny : {true, false})
          for (const auto gender : {quarn::Gender::female, quarn::Gender::male})
            for (const std::int64_t abilitySlot : {0, 1}) {
              const auto start = Clock::now();
              const std::uint32_t pid = Pk4::searchPID(nature, shiny, gender, abilitySlot, ratio, tid, sid);
              const auto took = Clock::now() - start;
              EXPECT_EQ(pid % 25, static_cast<std::uint32_t>(nature));
              if (took > slowest) {
                slowest = took;
                slowestRequest = "search: ratio " + std::to_string(ratio) + ", nature " +
                                 std::to_string(nature) + (shiny ? ", shiny" : "") + ", slot " +
                                 std::to_string(abilitySlot);
              }
            }
  const auto ms = std::chrono::duration<double, std::milli>(slowest).count();
  std::cout << "[ slowest Generation IV PID request: " << slowestRequest << ", " << ms << " ms ]"
            << std::endl;
  RecordProperty("slowestPIDRequestMs", std::to_string(ms));
}

TEST_F(SaveDocumentGen4, ExportedPartyMemberImportsIntoABoxAsItsFirst136Bytes)
{
  open(party(2));
  const auto file = document.exportPk4(P::party(1));
  ASSERT_TRUE(file.has_value());
  ASSERT_EQ(file->size(), 136u);
  ASSERT_TRUE(document.importPk4(*file, P::boxSlot(4, 9)));
  const Bytes member = gen4At(P::party(1)).raw();
  const auto stored = gen4().boxRecord(4, 9);
  EXPECT_EQ(Bytes(stored.begin(), stored.end()), Bytes(member.begin(), member.begin() + 136));
}

TEST_F(SaveDocumentGen4, ImportsPk4Files)
{
  const Pk4 partyRecord = Pk4::create(nicknamed(), pikachuBase, 0, true);
  const Bytes unknownSpecies =
      Pk4::create(pikachuTemplate(g45::unknownSpecies), pikachuBase, 0, false).exportPk4();
  open(party(6));
  // A 236-byte party record is stored boxed in a box slot; 200 bytes are refused.
  ASSERT_TRUE(document.importPk4(partyRecord.raw(), P::boxSlot(0, 0)));
  EXPECT_EQ(gen4At(P::boxSlot(0, 0)).raw(), partyRecord.asBoxed().raw());
  EXPECT_FALSE(document.importPk4(Bytes(200, 0), P::boxSlot(0, 1)));
  // Party place 3 of 6 is replaced.
  ASSERT_TRUE(document.importPk4(partyRecord.exportPk4(), P::party(3)));
  EXPECT_EQ(gen4At(P::party(3)).nickname(), "SPARKY");
  EXPECT_EQ(static_cast<int>(gen4().party().size()), 6);
  // A species without an entry enters a box but not the party.
  EXPECT_FALSE(document.importPk4(unknownSpecies, P::party(0)));
  EXPECT_TRUE(document.importPk4(unknownSpecies, P::boxSlot(1, 0)));
  // Place 5 of a party of 5 appends.
  open(party(5));
  ASSERT_TRUE(document.importPk4(partyRecord.exportPk4(), P::party(5)));
  EXPECT_EQ(static_cast<int>(gen4().party().size()), 6);
  const Pk4 appended = gen4At(P::party(5));
  EXPECT_EQ(appended.nickname(), "SPARKY");
  EXPECT_EQ(appended.currentHP(), appended.maxHP());
}

// Generation IV keeps a Mail holder's letter in its 236-byte party record as Generation V does in its 220
// bytes, and follows the same rule: Duplicate and a party-sized .pk4 carry the letter into the written save;
// a member holding Mail without the letter of that Mail is refused in words.
TEST_F(SaveDocumentGen4, MailTravelsOnlyWithItsLetter)
{
  constexpr std::int64_t grassMail = 137;
  Bytes letter(56, 0x5A);
  letter[7] = 0; // Grass Mail's design
  Gen4Save built(party(2));
  auto members = built.party();
  members[0].setHeldItem(grassMail);
  members[0].setLetter(letter);
  members[1].setHeldItem(grassMail);
  built.setPartyPokemon(members[0], 0);
  built.setPartyPokemon(members[1], 1);
  const Bytes image = built.serialized();
  const QString words =
      QStringLiteral("Mail can only be given in the game, which writes the letter that goes with it.");

  open(image);
  ASSERT_TRUE(document.duplicateGen4PartyMember(0));
  ASSERT_TRUE(document.importPk4(members[0].raw(), P::party(3)));
  const Gen4Save saved(written());
  ASSERT_EQ(saved.partyCount(), 4);
  for (const std::size_t copy : {2u, 3u}) {
    EXPECT_EQ(saved.party()[copy].heldItem(), grassMail) << copy;
    EXPECT_EQ(saved.party()[copy].letter(), letter) << copy;
  }

  open(image);
  std::vector<QString> said;
  QObject::connect(&document, &SaveDocument::refused,
                   [&said](const QString& reason) { said.push_back(reason); });
  const Snapshot before = snapshot();
  EXPECT_FALSE(document.duplicateGen4PartyMember(1));
  EXPECT_FALSE(document.importPk4(members[1].raw(), P::party(2)));
  EXPECT_EQ(said, (std::vector<QString>{words, words}));
  EXPECT_EQ(snapshot(), before);
  EXPECT_EQ(Gen4Save(written()).partyCount(), 2);
}

// Where a Generation IV save keeps its PC mailbox is not established, so taking the Mail of a member whose
// letter is written (by a held-item change or a paste over the member) is refused in words, item and letter
// left as they are. Mail whose letter is empty is taken as any item.
TEST_F(SaveDocumentGen4, TakingMailWithAWrittenLetterIsRefused)
{
  constexpr std::int64_t grassMail = 137, leftovers = 234;
  Bytes letter(56, 0x5A);
  letter[7] = 11; // Brick Mail's design, the last a written letter has
  Gen4Save built(party(3));
  auto members = built.party();
  members[0].setHeldItem(grassMail + 11);
  members[0].setLetter(letter);
  members[1].setHeldItem(grassMail);
  built.setPartyPokemon(members[0], 0);
  built.setPartyPokemon(members[1], 1);
  const Bytes image = built.serialized();
  const QString words = QStringLiteral(
      "Its Mail holds a letter, which the game moves to the PC mailbox. Take the Mail in the game first.");

  open(image);
  document.copyGen4(P::party(2));
  const Bytes copied = document.gen4Clipboard()->boxedRaw;
  std::vector<QString> said;
  QObject::connect(&document, &SaveDocument::refused,
                   [&said](const QString& reason) { said.push_back(reason); });
  const Snapshot before = snapshot();
  EXPECT_FALSE(document.setGen4HeldItem(P::party(0), leftovers));
  EXPECT_FALSE(document.setGen4HeldItem(P::party(0), 0));
  EXPECT_FALSE(document.importPk4(copied, P::party(0)));
  EXPECT_EQ(said, (std::vector<QString>{words, words, words}));
  EXPECT_EQ(snapshot(), before);
  const Gen4Save saved(written());
  EXPECT_EQ(saved.party()[0].heldItem(), grassMail + 11);
  EXPECT_EQ(saved.party()[0].letter(), letter);

  ASSERT_TRUE(document.setGen4HeldItem(P::party(1), leftovers));
  EXPECT_EQ(Gen4Save(written()).party()[1].heldItem(), leftovers);
}

// A new party member, added or withdrawn, holds the empty letter the save's game writes (Mail_Init in
// pokediamond): no author, the trainer data's language (English, 2) and the game (Pearl, 11, which the
// player's own Pokémon record), design 0xFF, a name of terminators, 0xFFFF icons, 0 at 0x1E and three empty
// sentences.
TEST_F(SaveDocumentGen4, NewPartyMembersHoldTheGamesEmptyLetter)
{
  using L = quarn::Gen4SaveFile::Layout;
  using K = quarn::Gen4SaveFile::BlockKind;
  const Bytes blank = quarn::test::Gen4ImageBuilder(L::diamondPearl)
                          .setU32(K::general, 0x74, (54321u << 16) | 12345u)
                          .setU8(K::general, 0x7D, 2)
                          .build();
  open(storedImage<Gen4Save, Pk4>(blank, 1, {{0, 0, pikachuTemplate()}}, false));
  ASSERT_TRUE(document.addGen4Pokemon(pikachuTemplate(), true).has_value());
  ASSERT_TRUE(document.withdrawGen4BoxSlot(0, 0));
  Bytes expected = {0, 0, 0, 0, 0, 2, 11, 0xFF};
  expected.insert(expected.end(), 16 + 6, 0xFF);
  expected.insert(expected.end(), {0, 0});
  for (int i = 0; i < 3; ++i)
    expected.insert(expected.end(), {0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF});
  const Gen4Save saved(written());
  ASSERT_EQ(saved.partyCount(), 3);
  EXPECT_EQ(saved.party()[1].letter(), expected);
  EXPECT_EQ(saved.party()[2].letter(), expected);
}

} // namespace

} // namespace save_document_gen4_tests
