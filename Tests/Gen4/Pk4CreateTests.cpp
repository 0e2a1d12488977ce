#include <functional>

#include <gtest/gtest.h>

#include "QuarnKit/Gen4/Pk4.h"
#include "QuarnKit/Gen4/Pk4Crypto.h"
#include "Support/Gen45Fixtures.h"

using namespace quarn;
using namespace quarn::test;

namespace {

Pk4::Template baseTemplate()
{
  Pk4::Template t;
  t.species = 25;
  t.level = 10;
  t.nature = 5;
  t.ivs = IVSpread::all(31);
  t.evs = {1, 2, 3, 4, 5, 6};
  t.moves = {85, 86};
  t.pp = {15, 20};
  t.ppUps = {0, 1};
  t.ability = 9;
  t.abilitySlot = 0;
  t.friendship = 70;
  t.nickname = "PIKACHU";
  t.otName = "Ash";
  t.tid = 12345;
  t.sid = 54321;
  t.genderRatio = 127;
  t.pokeball = 4;
  t.metLevel = 10;
  t.metLocation = 50;
  t.originGame = 12;
  t.language = 2;
  t.metYear = 9;
  t.metMonth = 3;
  t.metDay = 14;
  return t;
}

Pk4 make(const Pk4::Template& t, bool party = false)
{
  return Pk4::create(t, pikachuBase, 0, party);
}

} // namespace

TEST(Pk4Create, FieldsOfABoxedRecord)
{
  const Pk4 pk = make(baseTemplate());
  EXPECT_TRUE(pk.checksumValid());
  EXPECT_EQ(pk.sanity(), 0);
  EXPECT_EQ(pk.raw().size(), 136u);
  EXPECT_EQ(pk.species(), 25);
  EXPECT_EQ(pk.experience(), 1000);
  EXPECT_EQ(pk.personality() % 25, 5u);
  EXPECT_EQ(pk.personality() & 1, 0u);
  EXPECT_FALSE(pk.isShiny());
  EXPECT_EQ(pk.otID(), sampleOTID);
  EXPECT_EQ(pk.evs(), (std::array<std::int64_t, 6>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(pk.moves(), (std::array<std::int64_t, 4>{85, 86, 0, 0}));
  EXPECT_EQ(pk.movePP(), (std::array<std::int64_t, 4>{15, 20, 0, 0}));
  EXPECT_EQ(pk.movePPUps(), (std::array<std::int64_t, 4>{0, 1, 0, 0}));
  EXPECT_EQ(pk.ivs(), (std::array<std::int64_t, 6>{31, 31, 31, 31, 31, 31}));
  EXPECT_FALSE(pk.isEgg());
  EXPECT_FALSE(pk.hasNickname());
  EXPECT_EQ(pk.nickname(), "PIKACHU");
  EXPECT_EQ(pk.otName(), "Ash");
  EXPECT_EQ(pk.metDate(), (Pk4Date{9, 3, 14}));
  EXPECT_FALSE(pk.eggDate().isSet());
  EXPECT_EQ(pk.ribbonsGBA(), 0u);
  EXPECT_EQ(pk.ribbonsDS1(), 0u);
  EXPECT_EQ(pk.ribbonsDS2(), 0u);
  EXPECT_EQ(pk.metLocationDP(), 50);
  EXPECT_EQ(pk.metLocationPtHGSS(), 50);
  EXPECT_EQ(pk.genderCode(), pk.gender(127) == Gender::female ? 1 : 0);
  // The record goes through the plaintext-free import path unchanged.
  EXPECT_EQ(Pk4::fromPk4Data(pk.exportPk4()), pk);
}

TEST(Pk4Create, Clamps)
{
  struct Case {
    const char* name;
    std::function<void(Pk4::Template&)> change;
    std::function<std::int64_t(const Pk4&)> read;
    std::int64_t expected;
  };
  const std::vector<Case> cases = {
      {"level 0", [](auto& t) { t.level = 0; }, [](const Pk4& p) { return p.experience(); }, 1},
      {"level -3", [](auto& t) { t.level = -3; }, [](const Pk4& p) { return p.experience(); }, 1},
      {"level 150", [](auto& t) { t.level = 150; }, [](const Pk4& p) { return p.experience(); }, 1000000},
      {"nature 27", [](auto& t) { t.nature = 27; }, [](const Pk4& p) { return p.personality() % 25; }, 2},
      {"nature -1", [](auto& t) { t.nature = -1; }, [](const Pk4& p) { return p.personality() % 25; }, 24},
      {"slot 3", [](auto& t) { t.abilitySlot = 3; }, [](const Pk4& p) { return p.personality() & 1; }, 1},
      {"iv 40", [](auto& t) { t.ivs.attack = 40; }, [](const Pk4& p) { return p.ivs()[1]; }, 31},
      {"friendship 300", [](auto& t) { t.friendship = 300; }, [](const Pk4& p) { return p.friendship(); },
       255},
      {"met level 200", [](auto& t) { t.metLevel = 200; }, [](const Pk4& p) { return p.metLevel(); }, 127},
      {"OT gender 2", [](auto& t) { t.otGender = 2; }, [](const Pk4& p) { return p.otGender(); }, 0},
      {"OT gender 3", [](auto& t) { t.otGender = 3; }, [](const Pk4& p) { return p.otGender(); }, 1},
      {"pp 300", [](auto& t) { t.pp = {300}; }, [](const Pk4& p) { return p.movePP()[0]; }, 255},
      {"pp ups 5", [](auto& t) { t.ppUps = {5}; }, [](const Pk4& p) { return p.movePPUps()[0]; }, 3},
      {"fifth move",
       [](auto& t) {
         t.moves = {1, 2, 3, 4, 5};
       },
       [](const Pk4& p) { return p.moves()[3]; }, 4},
      {"species 0x10019", [](auto& t) { t.species = 0x10019; }, [](const Pk4& p) { return p.species(); }, 25},
      {"form 3", [](auto& t) { t.form = 3; }, [](const Pk4& p) { return p.form(); }, 3},
      {"ratio 0, forced female",
       [](auto& t) {
         t.genderRatio = 0;
         t.forcedGender = Gender::female;
       },
       [](const Pk4& p) { return p.genderCode(); }, 0},
      {"ratio 254", [](auto& t) { t.genderRatio = 254; }, [](const Pk4& p) { return p.genderCode(); }, 1},
      {"ratio 255", [](auto& t) { t.genderRatio = 255; }, [](const Pk4& p) { return p.genderCode(); }, 2},
      {"forced male", [](auto& t) { t.forcedGender = Gender::male; },
       [](const Pk4& p) { return p.genderCode(); }, 0},
      {"forced female", [](auto& t) { t.forcedGender = Gender::female; },
       [](const Pk4& p) { return std::int64_t{p.gender(127) == Gender::female}; }, 1},
  };
  for (const Case& c : cases) {
    Pk4::Template t = baseTemplate();
    c.change(t);
    const Pk4 pk = make(t);
    EXPECT_EQ(c.read(pk), c.expected) << c.name;
    EXPECT_TRUE(pk.checksumValid()) << c.name;
  }
}

TEST(Pk4Create, ShinyTemplatesGiveTheFirstShinyPID)
{
  Pk4::Template t = baseTemplate();
  t.shiny = true;
  const Pk4 a = make(t);
  EXPECT_TRUE(a.isShiny());
  EXPECT_EQ(a.personality(), Pk4::searchPID(t.nature, true, std::nullopt, 0, 127, t.tid, t.sid));
  EXPECT_EQ(make(t), a);

  Pk4::Template zero = baseTemplate();
  zero.nature = 0;
  zero.shiny = true;
  zero.genderRatio = 255;
  zero.tid = 0;
  zero.sid = 0;
  EXPECT_EQ(make(zero).personality(), 0u);
}

TEST(Pk4Create, ForcedGenderlessOnAMixedSpeciesStillCreates)
{
  Pk4::Template t = baseTemplate();
  t.forcedGender = Gender::genderless;
  const Pk4 pk = make(t);
  EXPECT_EQ(pk.personality() % 25, 5u);
  EXPECT_TRUE(pk.checksumValid());
}

TEST(Pk4Create, LocationsByOrigin)
{
  struct Case {
    std::int64_t origin;
    std::int64_t met;
    std::int64_t egg;
    std::int64_t metDP, metPt, eggDP, eggPt;
  };
  for (const Case& c : {Case{10, 50, 2000, 50, 0, 2000, 0}, Case{12, 50, 2000, 50, 50, 2000, 2000},
                        Case{10, 150, 0, 3002, 150, 0, 0}, Case{11, 50, 2500, 50, 0, 3002, 2500},
                        Case{7, 200, 3001, 3002, 200, 3001, 3001}, Case{8, 0x10032, 0, 50, 50, 0, 0}}) {
    Pk4::Template t = baseTemplate();
    t.originGame = c.origin;
    t.metLocation = c.met;
    t.eggLocation = c.egg;
    const Pk4 pk = make(t);
    EXPECT_EQ(pk.metLocationDP(), c.metDP) << c.origin << " " << c.met;
    EXPECT_EQ(pk.metLocationPtHGSS(), c.metPt) << c.origin << " " << c.met;
    EXPECT_EQ(pk.eggLocationDP(), c.eggDP) << c.origin << " " << c.egg;
    EXPECT_EQ(pk.eggLocationPtHGSS(), c.eggPt) << c.origin << " " << c.egg;
  }
}

TEST(Pk4Create, BallsByOrigin)
{
  struct Case {
    std::int64_t origin;
    std::int64_t ball;
    std::int64_t common, hgss;
  };
  for (const Case& c : {Case{8, 20, 4, 20}, Case{7, 5, 5, 5}, Case{12, 20, 20, 0}}) {
    Pk4::Template t = baseTemplate();
    t.originGame = c.origin;
    t.pokeball = c.ball;
    const Pk4 pk = make(t);
    EXPECT_EQ(pk.pokeball(), c.common);
    EXPECT_EQ(pk.hgssBall(), c.hgss);
  }
}

TEST(Pk4Create, NamesKeepATerminator)
{
  Pk4::Template t = baseTemplate();
  t.nickname = "Abcdefghijkl";
  t.otName = "Abcdefghi";
  t.isNicknamed = true;
  const Pk4 pk = make(t);
  EXPECT_EQ(pk.nickname(), "Abcdefghij");
  EXPECT_EQ(pk.otName(), "Abcdefg");
  EXPECT_TRUE(pk.hasNickname());
}

TEST(Pk4Create, PartyForm)
{
  Pk4::Template t = baseTemplate();
  t.level = 150;
  const Pk4 party = make(t, true);
  ASSERT_EQ(party.raw().size(), 236u);
  EXPECT_EQ(party.level(), 100);
  EXPECT_EQ(party.currentHP(), party.maxHP());
  EXPECT_EQ(party, make(t, false).asParty(pikachuBase, 0));
  EXPECT_TRUE(party.checksumValid());
}
