#include <functional>

#include <gtest/gtest.h>

#include "QuarnKit/Core/PersonalitySearch.h"
#include "QuarnKit/Gen4/Pk4Crypto.h"
#include "QuarnKit/Gen5/Pk5.h"
#include "Support/Gen45Fixtures.h"

using namespace quarn;
using namespace quarn::test;

namespace {

Pk5 sample()
{
  return Pk5(samplePk5Builder().encrypted(), false);
}

std::vector<std::uint16_t> blockUnits(const Pk5& pk, B::Block block, std::size_t offset, std::size_t count)
{
  const Bytes region = Pk4Crypto::crypt(ByteSpan(pk.raw()).subspan(8, 128), pk.storedChecksum());
  const std::size_t position =
      Gen45RecordBuilder::storedOrder(pk.personality()).find(static_cast<char>('A' + block));
  std::vector<std::uint16_t> out;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = position * 32 + offset + 2 * i;
    out.push_back(static_cast<std::uint16_t>(region[at] | (region[at + 1] << 8)));
  }
  return out;
}

Pk5::Template baseTemplate()
{
  Pk5::Template t;
  t.species = 25;
  t.level = 10;
  t.nature = 5;
  t.ivs = IVSpread::all(31);
  t.moves = {85, 86};
  t.pp = {15, 20};
  t.ability = 9;
  t.friendship = 70;
  t.nickname = "PIKACHU";
  t.otName = "N";
  t.tid = 12345;
  t.sid = 54321;
  t.genderRatio = 127;
  t.metLevel = 10;
  t.metLocation = 6;
  t.originGame = 21;
  t.language = 2;
  return t;
}

Pk5 make(const Pk5::Template& t, bool party = false)
{
  return Pk5::create(t, pikachuBase, 0, party);
}

} // namespace

TEST(Pk5Decode, HandBuiltRecordFields)
{
  const Pk5 pk = sample();
  EXPECT_TRUE(pk.checksumValid());
  EXPECT_EQ(pk.species(), 25);
  EXPECT_EQ(pk.otID(), sampleOTID);
  EXPECT_EQ(pk.ability(), 31);
  EXPECT_EQ(pk.nature(), 24); // stored 30
  EXPECT_TRUE(pk.hiddenAbility());
  EXPECT_EQ(pk.abilitySlot(), 2);
  EXPECT_EQ(pk.regularAbilitySlot(), (samplePID >> 16) & 1);
  EXPECT_EQ(pk.genderCode(), 1);
  EXPECT_EQ(pk.gender(0), Gender::female); // from the bits, not the ratio
  EXPECT_EQ(pk.form(), 1);
  EXPECT_EQ(pk.nickname(), "Pika");
  EXPECT_EQ(pk.otName(), "N♀");
  EXPECT_EQ(pk.originGame(), 21);
  EXPECT_EQ(pk.metLocationID(), 6);
  EXPECT_EQ(pk.eggLocationID(), 0);
  EXPECT_FALSE(pk.wasEgg());
  EXPECT_EQ(pk.metLevel(), 7);
  EXPECT_EQ(pk.otGender(), 1);
  EXPECT_EQ(pk.caughtBall(), 4);
  EXPECT_EQ(pk.movePPUps()[0], 3);
  EXPECT_EQ(pk.ivs(), (std::array<std::int64_t, 6>{31, 30, 29, 28, 27, 26}));
  EXPECT_EQ(pk.ribbonBits(), 0xF0000003u);
  // 2 of the 28 low bits of ribbonBits, 1, and 1 of the 20 low bits of ribbonBitsCondition.
  EXPECT_EQ(pk.ribbonCount(), 4);
  EXPECT_EQ(pk.serialized(), pk.raw());
  EXPECT_FALSE(pk.level().has_value());
}

TEST(Pk5Decode, PlaintextImportEqualsEncryptedImport)
{
  EXPECT_EQ(Pk5::fromPk5Data(samplePk5Builder().plaintext()),
            Pk5::fromPk5Data(samplePk5Builder().encrypted()));
  auto party = samplePk5Builder();
  party.partyTail(84).tailU8(4, 12).tailU16(6, 33).tailU16(8, 34);
  const Pk5 pk = Pk5::fromPk5Data(party.plaintext());
  EXPECT_TRUE(pk.isParty());
  EXPECT_EQ(pk.level(), 12);
  EXPECT_EQ(pk.currentHP(), 33);
  EXPECT_EQ(pk, Pk5(party.encrypted(), true));
}

TEST(Pk5Decode, HeaderWordAndFormsAndEggs)
{
  auto b = samplePk5Builder();
  b.header(4);
  const Pk5 bad(b.encrypted(), false);
  EXPECT_EQ(bad.storedChecksum(), bad.computedChecksum());
  EXPECT_FALSE(bad.checksumValid());
  EXPECT_TRUE(bad.isBadEgg());
  b.header(1);
  EXPECT_FALSE(Pk5(b.encrypted(), false).isBadEgg());
  try {
    Pk5::fromPk5Data(b.encrypted());
    ADD_FAILURE() << "header word 1 accepted";
  } catch (const Pk5::Pk5ImportError& e) {
    EXPECT_EQ(e, Pk5::Pk5ImportError::checksumMismatch());
  }

  struct Case {
    std::uint16_t species;
    std::uint8_t form;
    bool alters;
  };
  for (const Case& c : {Case{641, 1, true}, Case{641, 0, false}, Case{648, 1, true}, Case{25, 1, false}}) {
    auto f = samplePk5Builder();
    f.u16(B::growth, 0, c.species).u8(B::attacks, 0x18, static_cast<std::uint8_t>(c.form << 3));
    EXPECT_EQ(Pk5(f.encrypted(), false).formAltersBaseStats(), c.alters) << c.species;
  }
  auto egg = samplePk5Builder();
  egg.u32(B::attacks, 0x10, 1u << 30);
  EXPECT_TRUE(Pk5(egg.encrypted(), false).wasEgg());
  egg.u32(B::attacks, 0x10, 0).u16(B::misc, 0x16, 60002);
  EXPECT_TRUE(Pk5(egg.encrypted(), false).wasEgg());
}

TEST(Pk5PID, GeneratorVectors)
{
  EXPECT_EQ(Pk5::generatePID(true, 12345, 54321, 0), 0xE4080000u);
  EXPECT_EQ(Pk5::generatePID(true, 12345, 54321, 1), 0xE4090000u);
  EXPECT_EQ(Pk5::generatePID(true, 12345, 54321, 3), 0xE4090000u);

  for (std::int64_t slot : {0, 1}) {
    std::uint32_t x = PersonalitySearch::seed;
    std::uint32_t expected = 0;
    for (int i = 0; i < 1000; ++i) {
      x = x * 1664525u + 1013904223u;
      if (((x >> 16) & 1) == static_cast<std::uint32_t>(slot) && !Pk4Frame::isShiny(x, sampleOTID)) {
        expected = x;
        break;
      }
    }
    EXPECT_EQ(Pk5::generatePID(false, 12345, 54321, slot), expected) << slot;
    // Trainer IDs matter only through shininess.
    EXPECT_EQ(Pk5::generatePID(false, 1, 2, slot), expected) << slot;
  }
}

TEST(Pk5Edit, SetterClamps)
{
  struct Case {
    const char* name;
    std::function<void(Pk5&)> edit;
    std::function<std::int64_t(const Pk5&)> read;
    std::int64_t expected;
  };
  const std::vector<Case> cases = {
      {"nature 30", [](Pk5& p) { p.setNature(30); }, [](const Pk5& p) { return p.nature(); }, 24},
      {"nature -1", [](Pk5& p) { p.setNature(-1); }, [](const Pk5& p) { return p.nature(); }, 0},
      {"met location 70000", [](Pk5& p) { p.setMetLocation(70000); },
       [](const Pk5& p) { return p.metLocationID(); }, 65535},
      {"met location -1", [](Pk5& p) { p.setMetLocation(-1); },
       [](const Pk5& p) { return p.metLocationID(); }, 0},
      {"ball 260", [](Pk5& p) { p.setPokeball(260); }, [](const Pk5& p) { return p.pokeball(); }, 4},
      {"pp ups 9", [](Pk5& p) { p.setPPUps(1, 9); }, [](const Pk5& p) { return p.movePPUps()[1]; }, 3},
      {"friendship 999", [](Pk5& p) { p.setFriendship(999); }, [](const Pk5& p) { return p.friendship(); },
       255},
      {"met level 128", [](Pk5& p) { p.setMetLevel(128); }, [](const Pk5& p) { return p.metLevel(); }, 127},
      {"OT gender 0", [](Pk5& p) { p.setOTGender(0); }, [](const Pk5& p) { return p.otGender(); }, 0},
      {"form 2", [](Pk5& p) { p.setForm(2); }, [](const Pk5& p) { return p.genderCode(); }, 1},
  };
  for (const Case& c : cases) {
    Pk5 pk = sample();
    c.edit(pk);
    EXPECT_EQ(c.read(pk), c.expected) << c.name;
    EXPECT_EQ(pk.personality(), samplePID) << c.name;
    EXPECT_TRUE(pk.checksumValid()) << c.name;
    EXPECT_TRUE(pk.hiddenAbility()) << c.name;
  }
}

TEST(Pk5Edit, NicknameCut)
{
  struct Case {
    std::string name;
    std::vector<std::uint16_t> units;
    std::string decoded;
  };
  const std::uint16_t F = 0xFFFF;
  const std::vector<Case> cases = {
      {"Abcdefghi", {'A', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', F, 0}, "Abcdefghi"},
      {"Abcdefghijk", {'A', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', F}, "Abcdefghij"},
      {"", {F, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, ""},
      // A character outside the BMP that would straddle the cut is left out whole.
      {"Abcdefghi\xF0\x9F\x98\x80", {'A', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', F, 0}, "Abcdefghi"},
      {"Abcdefgh\xF0\x9F\x98\x80", {'A', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 0xD83D, 0xDE00, F}, "Abcdefgh??"},
  };
  for (const Case& c : cases) {
    Pk5 pk = sample();
    pk.setNickname(c.name, "PIKACHU");
    EXPECT_EQ(blockUnits(pk, B::condition, 0, 11), c.units) << c.name;
    EXPECT_EQ(pk.nickname(), c.decoded) << c.name;
    EXPECT_EQ(pk.hasNickname(), !c.name.empty()) << c.name;
  }
  Pk5 pk = sample();
  pk.setNickname("PIKACHU", "PIKACHU");
  EXPECT_FALSE(pk.hasNickname());
  pk.setNickname("Sparky", "PIKACHU");
  pk.clearNickname("PIKACHU");
  EXPECT_EQ(pk.nickname(), "PIKACHU");
  EXPECT_FALSE(pk.hasNickname());
  pk.setOTName("Abcdefghi");
  EXPECT_EQ(blockUnits(pk, B::misc, 0, 8),
            (std::vector<std::uint16_t>{'A', 'b', 'c', 'd', 'e', 'f', 'g', F}));
}

TEST(Pk5Edit, SpeciesAndAbility)
{
  Pk5 pk = sample(); // hidden flag set
  pk.setSpecies(26, 127, {9, 31}, 207, 0);
  EXPECT_EQ(pk.ability(), 207);
  EXPECT_TRUE(pk.hiddenAbility());
  EXPECT_EQ(pk.genderCode(), 1);
  pk.setSpecies(26, 127, {9, 31}, std::nullopt, 0);
  EXPECT_FALSE(pk.hiddenAbility());
  EXPECT_EQ(pk.ability(), pk.regularAbilitySlot() == 1 ? 31 : 9);
  pk.setSpecies(81, 255, {}, std::nullopt, 0);
  EXPECT_EQ(pk.genderCode(), 2);
  pk.setSpecies(25, 127, {}, std::nullopt, 0); // was genderless: male
  EXPECT_EQ(pk.genderCode(), 0);

  Pk5 ab = sample();
  const bool shiny = ab.isShiny();
  ASSERT_EQ(ab.regularAbilitySlot(), 0);
  EXPECT_EQ(ab.setAbility(66, {65, 66}, false, std::nullopt), 66);
  EXPECT_EQ(ab.regularAbilitySlot(), 1);
  EXPECT_EQ(ab.isShiny(), shiny);
  EXPECT_FALSE(ab.hiddenAbility());
  EXPECT_EQ(ab.nature(), 24);
  EXPECT_TRUE(ab.checksumValid());
  const Pk5 before = ab;
  EXPECT_EQ(ab.setAbility(70, {65, 66}, false, std::nullopt), 66);
  EXPECT_EQ(ab, before);
  EXPECT_EQ(ab.setAbility(66, {65}, false, std::nullopt), 66);
  EXPECT_EQ(ab, before);
  EXPECT_EQ(ab.setAbility(200, {65, 66}, true, 200), 200);
  EXPECT_TRUE(ab.hiddenAbility());
  EXPECT_EQ(ab.personality(), before.personality());
  EXPECT_EQ(ab.setAbility(65, {65, 66}, false, 200), 65);
  EXPECT_EQ(ab.regularAbilitySlot(), 0);
  EXPECT_FALSE(ab.hiddenAbility());
}

TEST(Pk5Edit, GenderAndShininess)
{
  Pk5 pk = sample();
  EXPECT_TRUE(pk.setGender(Gender::male, 127));
  EXPECT_EQ(pk.genderCode(), 0);
  EXPECT_EQ(pk.form(), 1);
  EXPECT_TRUE(pk.setGender(Gender::female, 127));
  EXPECT_EQ(pk.genderCode(), 1);
  EXPECT_EQ(pk.personality(), samplePID);
  const Pk5 unchanged = pk;
  EXPECT_FALSE(pk.setGender(Gender::male, 0));
  EXPECT_FALSE(pk.setGender(Gender::genderless, 127));
  EXPECT_EQ(pk, unchanged);

  pk.setShiny(true);
  EXPECT_TRUE(pk.isShiny());
  EXPECT_EQ(pk.regularAbilitySlot(), unchanged.regularAbilitySlot());
  EXPECT_EQ(pk.nature(), 24);
  EXPECT_EQ(pk.genderCode(), 1);
  EXPECT_TRUE(pk.hiddenAbility());
  EXPECT_EQ(pk.nickname(), unchanged.nickname());
  EXPECT_EQ(pk.ribbonCount(), unchanged.ribbonCount());
  EXPECT_TRUE(pk.checksumValid());
}

TEST(Pk5Party, ConversionsAndFiles)
{
  const Pk5 boxed = sample();
  const Pk5 party = boxed.asParty(pikachuBase, 0);
  ASSERT_EQ(party.raw().size(), 220u);
  EXPECT_EQ(Bytes(party.raw().begin(), party.raw().begin() + 136), boxed.raw());
  EXPECT_EQ(party.level(), 10);
  EXPECT_EQ(party.currentHP(), party.maxHP());
  EXPECT_EQ(party.asBoxed(), boxed);

  Pk5 edited = party;
  edited.setShiny(true);
  EXPECT_EQ(edited.level(), 10);
  EXPECT_EQ(edited.stats(), party.stats());
  edited.setLevel(0, 0);
  EXPECT_EQ(edited.level(), 1);
  EXPECT_EQ(edited.experience(), 1);

  EXPECT_EQ(Pk5::fromPk5Data(boxed.exportPk5()), boxed);
  EXPECT_EQ(party.exportPk5(), boxed.raw());
  EXPECT_EQ(Pk5::fromPk5Data(party.raw()), party);
  for (std::size_t size : {135u, 137u, 221u, 236u}) {
    try {
      Pk5::fromPk5Data(Bytes(size, 0));
      ADD_FAILURE() << size;
    } catch (const Pk5::Pk5ImportError& e) {
      EXPECT_EQ(e, Pk5::Pk5ImportError::invalidLength(static_cast<std::int64_t>(size)));
    }
  }
  Bytes damaged = boxed.exportPk5();
  damaged[100] ^= 0x01;
  EXPECT_THROW(Pk5::fromPk5Data(damaged), Pk5::Pk5ImportError);
}

// A party member's Mail carries its letter in the party tail (56 bytes at +0x14 of the 84); the record holds
// Mail with its letter only when the letter's design is the held Mail's (Greet Mail 137 is design 0).
TEST(Pk5Party, LetterInThePartyTail)
{
  Pk5::Template t = baseTemplate();
  t.heldItem = 137;
  Pk5 party = make(t, true);
  const Pk5 boxed = make(t, false);
  // A new party record's letter is empty, as the game writes it for a Pokémon without Mail.
  ASSERT_TRUE(party.letter().has_value());
  EXPECT_EQ(party.letter()->size(), 56u);
  EXPECT_EQ((*party.letter())[7], 0xFF);
  EXPECT_FALSE(party.holdsMailWithLetter());
  EXPECT_FALSE(boxed.letter().has_value());
  EXPECT_FALSE(boxed.holdsMailWithLetter());

  Bytes letter(56, 0);
  for (std::size_t i = 0; i < letter.size(); ++i)
    letter[i] = static_cast<std::uint8_t>(0x40 + i);
  letter[7] = 0;
  const Pk5 before = party;
  party.setLetter(letter);
  EXPECT_EQ(party.letter(), letter);
  EXPECT_TRUE(party.holdsMailWithLetter());
  // Only the letter's bytes change; the record stays intact and its battle values as they were.
  EXPECT_EQ(Bytes(party.raw().begin(), party.raw().begin() + 136), boxed.raw());
  EXPECT_TRUE(party.checksumValid());
  EXPECT_EQ(party.stats(), before.stats());
  EXPECT_EQ(party.currentHP(), before.currentHP());
  const Bytes tail = Pk4Crypto::crypt(ByteSpan(party.raw()).subspan(136, 84), party.personality());
  EXPECT_EQ(Bytes(tail.begin() + 0x14, tail.begin() + 0x14 + 56), letter);
  EXPECT_EQ(Bytes(tail.begin() + 0x4C, tail.end()), Bytes(8, 0));
  // The letter stays through edits and a new PID, and reads back from the file.
  party.setShiny(true);
  party.setLevel(30, 0);
  EXPECT_EQ(party.letter(), letter);
  EXPECT_EQ(Pk5::fromPk5Data(party.raw()).letter(), letter);

  // A letter of another design, or other Mail, or no Mail at all.
  Pk5 other = party;
  other.setHeldItem(138);
  EXPECT_FALSE(other.holdsMailWithLetter());
  letter[7] = 1;
  other.setLetter(letter);
  EXPECT_TRUE(other.holdsMailWithLetter());
  other.setHeldItem(0);
  EXPECT_FALSE(other.holdsMailWithLetter());
  other.setHeldItem(149);
  EXPECT_FALSE(other.holdsMailWithLetter());
}

TEST(Pk5Create, Fields)
{
  Pk5::Template t = baseTemplate();
  t.abilitySlot = 2;
  const Pk5 hidden = make(t);
  EXPECT_EQ(hidden.regularAbilitySlot(), 0);
  EXPECT_TRUE(hidden.hiddenAbility());
  EXPECT_TRUE(hidden.checksumValid());
  EXPECT_EQ(hidden.sanity(), 0);
  EXPECT_FALSE(hidden.isEgg());
  EXPECT_EQ(hidden.ribbonCount(), 0);
  EXPECT_EQ(hidden.nature(), 5);
  EXPECT_EQ(hidden.moves(), (std::array<std::int64_t, 4>{85, 86, 0, 0}));
  EXPECT_EQ(hidden.movePP(), (std::array<std::int64_t, 4>{15, 20, 0, 0}));
  EXPECT_EQ(hidden.movePPUps(), (std::array<std::int64_t, 4>{0, 0, 0, 0}));
  EXPECT_EQ(Pk5::fromPk5Data(hidden.exportPk5()), hidden);

  t.abilitySlot = 3;
  const Pk5 slot3 = make(t);
  EXPECT_EQ(slot3.regularAbilitySlot(), 1);
  EXPECT_FALSE(slot3.hiddenAbility());

  struct Case {
    const char* name;
    std::function<void(Pk5::Template&)> change;
    std::function<std::int64_t(const Pk5&)> read;
    std::int64_t expected;
  };
  const std::vector<Case> cases = {
      {"level 0", [](auto& t) { t.level = 0; }, [](const Pk5& p) { return p.experience(); }, 1},
      {"level 150", [](auto& t) { t.level = 150; }, [](const Pk5& p) { return p.experience(); }, 1000000},
      {"iv 40", [](auto& t) { t.ivs.hp = 40; }, [](const Pk5& p) { return p.ivs()[0]; }, 31},
      {"friendship 300", [](auto& t) { t.friendship = 300; }, [](const Pk5& p) { return p.friendship(); },
       255},
      {"nature 30", [](auto& t) { t.nature = 30; }, [](const Pk5& p) { return p.nature(); }, 24},
      {"met level 200", [](auto& t) { t.metLevel = 200; }, [](const Pk5& p) { return p.metLevel(); }, 127},
      {"pp ups 4", [](auto& t) { t.ppUps = {4}; }, [](const Pk5& p) { return p.movePPUps()[0]; }, 3},
      {"ratio 254 forced male",
       [](auto& t) {
         t.genderRatio = 254;
         t.forcedGender = Gender::male;
       },
       [](const Pk5& p) { return p.genderCode(); }, 1},
      {"ratio 0 forced female",
       [](auto& t) {
         t.genderRatio = 0;
         t.forcedGender = Gender::female;
       },
       [](const Pk5& p) { return p.genderCode(); }, 0},
      {"ratio 127 forced male", [](auto& t) { t.forcedGender = Gender::male; },
       [](const Pk5& p) { return p.genderCode(); }, 0},
      {"ratio 127 by PID", [](auto&) {},
       [](const Pk5& p) { return p.genderCode() == ((p.personality() & 0xFF) < 127 ? 1 : 0); }, 1},
      {"egg location", [](auto& t) { t.eggLocation = 0x1EA62; },
       [](const Pk5& p) { return p.eggLocationID(); }, 0xEA62},
  };
  for (const Case& c : cases) {
    Pk5::Template tc = baseTemplate();
    c.change(tc);
    EXPECT_EQ(c.read(make(tc)), c.expected) << c.name;
  }

  Pk5::Template names = baseTemplate();
  names.nickname = "Abcdefghijkl";
  names.otName = "Abcdefghi";
  const Pk5 named = make(names);
  EXPECT_EQ(named.nickname(), "Abcdefghij");
  EXPECT_EQ(named.otName(), "Abcdefg");

  Pk5::Template partyT = baseTemplate();
  partyT.level = 150;
  const Pk5 party = make(partyT, true);
  EXPECT_EQ(party.raw().size(), 220u);
  EXPECT_EQ(party.level(), 100);
  EXPECT_EQ(party.currentHP(), party.maxHP());
  EXPECT_EQ(party, make(partyT).asParty(pikachuBase, 0));
}
