#include <functional>

#include <gtest/gtest.h>

#include "Gen3/Pk3Fixtures.h"
#include "QuarnKit/Core/StatCalculator.h"
#include "QuarnKit/Gen3/Gen3Charset.h"
#include "QuarnKit/Gen3/Pk3.h"

using namespace quarn;
using namespace pk3test;

namespace {

struct CreateCase {
  const char* name;
  std::function<void(Pk3::Template&)> change;
  bool party;
};

std::int64_t mod(std::int64_t v, std::int64_t m)
{
  return ((v % m) + m) % m;
}

} // namespace

TEST(Pk3Create, RoundTripsThroughDecoded)
{
  const CreateCase cases[] = {
      {"boxed", [](Pk3::Template&) {}, false},
      {"party", [](Pk3::Template&) {}, true},
      {"shiny party", [](Pk3::Template& t) { t.shiny = true; }, true},
      {"male", [](Pk3::Template& t) { t.forcedGender = Gender::male; }, false},
      {"female, ability 1",
       [](Pk3::Template& t) {
         t.forcedGender = Gender::female;
         t.abilitySlot = 1;
       },
       false},
      {"female only",
       [](Pk3::Template& t) {
         t.forcedGender = Gender::female;
         t.genderRatio = 254;
       },
       false},
      {"male only, shiny",
       [](Pk3::Template& t) {
         t.forcedGender = Gender::male;
         t.genderRatio = 0;
         t.shiny = true;
       },
       true},
      {"genderless",
       [](Pk3::Template& t) {
         t.forcedGender = Gender::genderless;
         t.genderRatio = 255;
       },
       false},
      {"Unown ?",
       [](Pk3::Template& t) {
         t.species = 201;
         t.genderRatio = 255;
         t.unownForm = 27;
       },
       false},
      {"Unown -1 is ?",
       [](Pk3::Template& t) {
         t.species = 201;
         t.genderRatio = 255;
         t.unownForm = -1;
       },
       false},
      {"Unown default A, shiny",
       [](Pk3::Template& t) {
         t.species = 201;
         t.genderRatio = 255;
         t.shiny = true;
       },
       true},
      {"letter ignored off Unown",
       [](Pk3::Template& t) {
         t.unownForm = 5;
         t.abilitySlot = 1;
       },
       false},
      {"Shedinja",
       [](Pk3::Template& t) {
         t.species = 303;
         t.genderRatio = 255;
       },
       true},
      {"level 0", [](Pk3::Template& t) { t.level = 0; }, true},
      {"level 120", [](Pk3::Template& t) { t.level = 120; }, true},
      {"level 100", [](Pk3::Template& t) { t.level = 100; }, true},
      {"PP-ups packed",
       [](Pk3::Template& t) {
         t.ppUps = {3, 3, 3, 3, 3};
       },
       false},
      {"PP-ups clamped",
       [](Pk3::Template& t) {
         t.ppUps = {5, -2, 1};
       },
       false},
      {"two moves",
       [](Pk3::Template& t) {
         t.moves = {33, 45};
         t.pp = {35};
       },
       false},
      {"five moves",
       [](Pk3::Template& t) {
         t.moves = {1, 2, 3, 4, 5};
         t.pp = {1, 2, 3, 4, 5};
       },
       false},
      {"wide IVs, negative nature",
       [](Pk3::Template& t) {
         t.ivs = IVSpread{40, 31, 63, 0, 32, 255};
         t.nature = -1;
       },
       true},
      {"wide origins",
       [](Pk3::Template& t) {
         t.metLevel = 200;
         t.ball = 17;
         t.originGame = 31;
         t.otGender = 3;
         t.metLocation = 0x1FF;
       },
       false},
      {"Mew by default fateful",
       [](Pk3::Template& t) {
         t.species = 151;
         t.modernFatefulEncounter = true;
       },
       false},
  };
  for (const CreateCase& c : cases) {
    SCOPED_TRACE(c.name);
    Pk3::Template t = pikachuTemplate();
    c.change(t);
    const Pk3 pk = Pk3::create(t, pikachuBase, 0, c.party);
    ASSERT_EQ(pk.raw().size(), c.party ? 100u : 80u);
    EXPECT_TRUE(pk.isChecksumValid());
    EXPECT_EQ(pk.raw()[0x13], 0x02);
    EXPECT_EQ(pk.markings(), 0);
    EXPECT_EQ(readU16LE(pk.raw(), 0x1E), 0);

    const DecodedPk3 d = pk.decoded();
    EXPECT_EQ(d.species, t.species);
    EXPECT_EQ(d.heldItem, t.heldItem);
    EXPECT_EQ(d.experience, StatCalculator::experience(t.level, 0));
    EXPECT_EQ(d.friendship, t.friendship);
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(d.moves[i], i < t.moves.size() ? t.moves[i] : 0) << i;
      EXPECT_EQ(d.pp[i], i < t.pp.size() ? t.pp[i] : 0) << i;
      EXPECT_EQ(d.ppUps[i], i < t.ppUps.size() ? std::clamp<std::int64_t>(t.ppUps[i], 0, 3) : 0) << i;
    }
    EXPECT_EQ(d.evs, t.evs);
    EXPECT_EQ(
        d.ivs,
        (IVSpread{static_cast<std::uint8_t>(t.ivs.hp & 31), static_cast<std::uint8_t>(t.ivs.attack & 31),
                  static_cast<std::uint8_t>(t.ivs.defense & 31), static_cast<std::uint8_t>(t.ivs.speed & 31),
                  static_cast<std::uint8_t>(t.ivs.specialAttack & 31),
                  static_cast<std::uint8_t>(t.ivs.specialDefense & 31)}));
    EXPECT_EQ(d.contest, ContestStats::zero);
    EXPECT_FALSE(d.isEgg);
    EXPECT_EQ(d.pokerus, 0);
    EXPECT_EQ(d.natureIndex, mod(t.nature, 25));
    EXPECT_EQ(d.isShiny, t.shiny);
    EXPECT_EQ(d.abilitySlot, d.pid & 1u);
    if (t.species == 201) {
      EXPECT_EQ(Pk3::unownForm(d.pid), mod(t.unownForm.value_or(0), 28));
    } else {
      EXPECT_EQ(d.abilitySlot, t.abilitySlot & 1);
    }
    if (t.forcedGender) {
      EXPECT_EQ(Pk3::gender(d.pid, t.genderRatio), *t.forcedGender);
    }
    EXPECT_EQ(d.metLevel, t.metLevel & 0x7F);
    EXPECT_EQ(d.ball, t.ball & 0xF);
    EXPECT_EQ(d.originGame, t.originGame & 0xF);
    EXPECT_EQ(d.otGender, t.otGender & 1);
    EXPECT_EQ(d.metLocation, t.metLocation & 0xFF);
    EXPECT_EQ(d.ribbons, t.modernFatefulEncounter ? 0x80000000u : 0u);
    EXPECT_EQ(d.tid, t.tid);
    EXPECT_EQ(d.sid, t.sid);
    EXPECT_EQ(d.otID, t.tid | (std::uint32_t{t.sid} << 16));
    EXPECT_EQ(d.language, t.language);
    EXPECT_EQ(pk.nicknameBytes(), Gen3Charset::encode(t.nickname.text, 10));
    EXPECT_EQ(pk.otNameBytes(), Gen3Charset::encode(t.otName, 7));

    if (c.party) {
      const std::int64_t level = std::clamp<std::int64_t>(t.level, 1, 100);
      EXPECT_EQ(pk.level(), level);
      EXPECT_EQ(pk.raw()[0x55], 0xFF);
      EXPECT_EQ(readU32LE(pk.raw(), 0x50), 0u);
      // Party stats use the template's full IVs.
      const BaseStats s =
          StatCalculator::stats(pikachuBase, t.ivs, t.evs, level, d.natureIndex, t.species, false);
      EXPECT_EQ(pk.maxHP(), s.hp);
      EXPECT_EQ(pk.currentHP(), s.hp);
      EXPECT_EQ(readU16LE(pk.raw(), 0x5A), s.attack);
      EXPECT_EQ(readU16LE(pk.raw(), 0x5C), s.defense);
      EXPECT_EQ(readU16LE(pk.raw(), 0x5E), s.speed);
      EXPECT_EQ(readU16LE(pk.raw(), 0x60), s.specialAttack);
      EXPECT_EQ(readU16LE(pk.raw(), 0x62), s.specialDefense);
      if (t.species == 303) {
        EXPECT_EQ(pk.maxHP(), 1);
      }
    }
  }
}

TEST(Pk3Create, LevelBoundsAndPacking)
{
  Pk3::Template t = pikachuTemplate();
  t.level = 0;
  Pk3 low = Pk3::create(t, pikachuBase, 0, true);
  EXPECT_EQ(low.decoded().experience, 1u);
  EXPECT_EQ(low.level(), 1);
  t.level = 120;
  Pk3 high = Pk3::create(t, pikachuBase, 0, true);
  EXPECT_EQ(high.decoded().experience, 1'000'000u);
  EXPECT_EQ(high.level(), 100);
  t.ppUps = {3, 3, 3, 3, 3};
  EXPECT_EQ(Pk3::create(t, pikachuBase, 0, false).ppUps(), (std::array<std::int64_t, 4>{3, 3, 3, 3}));
}

TEST(Pk3Create, DeterministicAndIndependentOfNameKind)
{
  const Pk3::Template t = pikachuTemplate();
  EXPECT_EQ(Pk3::create(t, pikachuBase, 0, true), Pk3::create(t, pikachuBase, 0, true));
  Pk3::Template custom = t;
  custom.nickname = Gen3Name::custom(t.nickname.text);
  EXPECT_NE(custom.nickname, t.nickname);
  EXPECT_EQ(custom.nickname.text, t.nickname.text);
  EXPECT_EQ(Pk3::create(custom, pikachuBase, 0, false), Pk3::create(t, pikachuBase, 0, false));
  // Boxed and party creation agree on the first 80 bytes.
  EXPECT_EQ(Pk3::create(t, pikachuBase, 0, true).asBoxed(), Pk3::create(t, pikachuBase, 0, false));
}

TEST(Pk3Create, FatefulEncounterDefaultsBySpecies)
{
  auto make = [](std::uint16_t species, std::optional<bool> fateful) {
    return Pk3::Template(species, 5, 0, IVSpread::zero, EVSpread::zero, {}, {}, {}, 0, 0, 0,
                         Gen3Name::defaultSpeciesName("X"), "OT", 1, 2, false, std::nullopt, 255, 4, 5, 0, 3,
                         0, 2, fateful);
  };
  EXPECT_TRUE(make(151, std::nullopt).modernFatefulEncounter);
  EXPECT_TRUE(make(410, std::nullopt).modernFatefulEncounter);
  EXPECT_FALSE(make(25, std::nullopt).modernFatefulEncounter);
  EXPECT_FALSE(make(151, false).modernFatefulEncounter);
  EXPECT_TRUE(make(25, true).modernFatefulEncounter);
  EXPECT_FALSE(make(25, std::nullopt).unownForm.has_value());
  EXPECT_EQ(Pk3::create(make(151, std::nullopt), pikachuBase, 0, false).decoded().ribbons, 0x80000000u);
  EXPECT_EQ(Pk3::create(make(25, std::nullopt), pikachuBase, 0, false).decoded().ribbons, 0u);
}
