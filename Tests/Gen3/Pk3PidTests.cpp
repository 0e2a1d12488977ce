#include <chrono>
#include <functional>
#include <optional>

#include <gtest/gtest.h>

#include "Gen3/Pk3Fixtures.h"
#include "QuarnKit/Core/PersonalitySearch.h"
#include "QuarnKit/Gen3/Pk3.h"

using namespace quarn;
using namespace pk3test;

namespace {

bool shinyPID(std::uint32_t p, std::uint16_t tid, std::uint16_t sid)
{
  return ((tid ^ sid) ^ (p & 0xFFFFu) ^ (p >> 16)) < 8;
}

// Everything but the PID-derived values (PID, ability bit, shininess, nature).
DecodedPk3 withoutPID(DecodedPk3 d)
{
  d.pid = 0;
  d.abilitySlot = 0;
  d.isShiny = false;
  d.natureIndex = 0;
  return d;
}

// The first two phases written out independently of the library: the first shiny candidate, else the first
// generator value from the fixed seed.
std::uint32_t expectedPID(bool shiny, std::uint16_t tid, std::uint16_t sid,
                          const std::function<bool(std::uint32_t)>& accept)
{
  if (shiny) {
    for (std::uint32_t x = 0; x < 0x10000u; ++x)
      for (std::uint32_t j = 0; j < 8; ++j) {
        const std::uint32_t p = x | (((x ^ tid ^ sid ^ j) & 0xFFFFu) << 16);
        if (shinyPID(p, tid, sid) && accept(p))
          return p;
      }
  }
  std::uint32_t s = PersonalitySearch::seed;
  for (int i = 0; i < 3'000'000; ++i) {
    s = s * 1'664'525u + 1'013'904'223u;
    if (shinyPID(s, tid, sid) == shiny && accept(s))
      return s;
  }
  ADD_FAILURE() << "no candidate in the first two phases";
  return 0;
}

} // namespace

TEST(Pk3Pid, RegenerationKeepsEveryOtherField)
{
  struct Case {
    std::int64_t nature;
    bool shiny;
    std::optional<Gender> gender;
    std::int64_t ability;
  };
  const Case cases[] = {
      {0, false, std::nullopt, 0},
      {24, true, Gender::female, 1},
      {-1, false, Gender::male, 1},
      {12, true, std::nullopt, 0},
  };
  Pk3::Template t = pikachuTemplate();
  t.ivs = IVSpread{1, 2, 3, 4, 5, 6};
  Pk3 base = Pk3::create(t, pikachuBase, 0, true);
  base.setModernFatefulEncounter(true);
  for (const Case& c : cases) {
    Pk3 pk = base;
    pk.regeneratePID(c.nature, c.shiny, c.gender, c.ability, 127);
    const DecodedPk3 d = pk.decoded();
    EXPECT_TRUE(pk.isChecksumValid());
    EXPECT_EQ(withoutPID(d), withoutPID(base.decoded()));
    EXPECT_EQ(d.natureIndex, ((c.nature % 25) + 25) % 25);
    EXPECT_EQ(d.isShiny, c.shiny);
    EXPECT_EQ(d.abilitySlot, c.ability);
    EXPECT_EQ(d.pid & 1u, static_cast<std::uint32_t>(c.ability));
    if (c.gender) {
      EXPECT_EQ(Pk3::gender(d.pid, 127), *c.gender);
    }
    // Header after the PID and the party extension are untouched.
    EXPECT_EQ(Bytes(pk.raw().begin() + 4, pk.raw().begin() + 0x1C),
              Bytes(base.raw().begin() + 4, base.raw().begin() + 0x1C));
    EXPECT_EQ(Bytes(pk.raw().begin() + 0x50, pk.raw().end()),
              Bytes(base.raw().begin() + 0x50, base.raw().end()));
  }
}

TEST(Pk3Pid, SearchFollowsThePhasesDeterministically)
{
  const Pk3 base = Pk3::create(pikachuTemplate(), pikachuBase, 0, false);
  const std::uint16_t tid = base.tid(), sid = base.sid();
  const std::uint32_t nature = base.decoded().natureIndex;
  const Gender gender = Pk3::gender(base.pid(), 127);
  auto accept = [&](std::uint32_t p) {
    return p % 25 == nature && (p & 1u) == 0 && Pk3::gender(p, 127) == gender;
  };

  Pk3 shiny = base;
  shiny.setShiny(true, 127);
  EXPECT_EQ(shiny.pid(), expectedPID(true, tid, sid, accept));
  Pk3 again = base;
  again.setShiny(true, 127);
  EXPECT_EQ(again, shiny);

  Pk3 plain = shiny;
  plain.setShiny(false, 127);
  EXPECT_EQ(plain.pid(), expectedPID(false, tid, sid, accept));
  EXPECT_EQ(Pk3::create(pikachuTemplate(), pikachuBase, 0, false).pid(), base.pid());

  Pk3 natured = base;
  natured.setNature(7, 127);
  EXPECT_EQ(natured.decoded().natureIndex, 7);
  EXPECT_EQ(Pk3::gender(natured.pid(), 127), gender);
  Pk3 slot = base;
  slot.setAbilitySlot(1, 127);
  EXPECT_EQ(slot.decoded().abilitySlot, 1);
  EXPECT_EQ(slot.decoded().natureIndex, nature);
  Pk3 female = base;
  female.setGender(Gender::female, 127);
  EXPECT_EQ(Pk3::gender(female.pid(), 127), Gender::female);
  EXPECT_EQ(female.decoded().natureIndex, nature);
}

TEST(Pk3Pid, UnownKeepsItsLetter)
{
  Pk3::Template t = pikachuTemplate();
  t.species = 201;
  t.genderRatio = 255;
  t.unownForm = 17;
  Pk3 unown = Pk3::create(t, pikachuBase, 0, false);
  ASSERT_EQ(Pk3::unownForm(unown.pid()), 17);
  for (std::int64_t nature : {0, 5, 11, 24}) {
    unown.setNature(nature, 255);
    EXPECT_EQ(Pk3::unownForm(unown.pid()), 17);
    EXPECT_EQ(unown.decoded().natureIndex, nature);
    EXPECT_EQ(unown.decoded().abilitySlot, unown.pid() & 1u); // follows the new PID
  }
  unown.setShiny(true, 255);
  EXPECT_TRUE(unown.isShiny());
  EXPECT_EQ(Pk3::unownForm(unown.pid()), 17);
}

// A request no PID can meet drops the forced gender, then the shiny request, then both, and gives exactly
// what the request without them gives.
TEST(Pk3Pid, UnsatisfiableRequestsEndPromptly)
{
  struct Case {
    const char* name;
    std::function<void(Pk3::Template&)> request;
    std::function<void(Pk3::Template&)> relaxed;
  };
  auto noGender = [](Pk3::Template& t) { t.forcedGender.reset(); };
  auto noShiny = [](Pk3::Template& t) { t.shiny = false; };
  auto unownShinyNoMatch = [](Pk3::Template& t) {
    // Trainer 65535/0: a shiny Unown A can only have natures 0, 2, 3, 4 modulo 5.
    t.species = 201;
    t.unownForm = 0;
    t.nature = 1;
    t.shiny = true;
    t.tid = 65535;
    t.sid = 0;
  };
  const Case cases[] = {
      {"male, ratio 254",
       [](Pk3::Template& t) {
         t.forcedGender = Gender::male;
         t.genderRatio = 254;
       },
       noGender},
      {"female, ratio 0",
       [](Pk3::Template& t) {
         t.forcedGender = Gender::female;
         t.genderRatio = 0;
       },
       noGender},
      {"female, ratio 255",
       [](Pk3::Template& t) {
         t.forcedGender = Gender::female;
         t.genderRatio = 255;
       },
       noGender},
      {"genderless, ratio 127", [](Pk3::Template& t) { t.forcedGender = Gender::genderless; }, noGender},
      {"male, ratio 255, shiny",
       [](Pk3::Template& t) {
         t.forcedGender = Gender::male;
         t.genderRatio = 255;
         t.shiny = true;
       },
       noGender},
      {"female, ratio 1, ability 1",
       [](Pk3::Template& t) {
         t.forcedGender = Gender::female;
         t.genderRatio = 1;
         t.abilitySlot = 1;
       },
       noGender},
      {"Unown B female, ratio 1",
       [](Pk3::Template& t) {
         t.species = 201;
         t.unownForm = 1;
         t.forcedGender = Gender::female;
         t.genderRatio = 1;
       },
       noGender},
      {"shiny Unown A, nature 1", unownShinyNoMatch, noShiny},
      {"shiny Unown A, nature 1, male by 254",
       [&](Pk3::Template& t) {
         unownShinyNoMatch(t);
         t.forcedGender = Gender::male;
         t.genderRatio = 254;
       },
       [&](Pk3::Template& t) {
         noGender(t);
         noShiny(t);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pk3::Template t = pikachuTemplate();
    c.request(t);
    Pk3::Template relaxed = t;
    c.relaxed(relaxed);
    const auto start = std::chrono::steady_clock::now();
    const Pk3 made = Pk3::create(t, pikachuBase, 0, false);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(made, Pk3::create(relaxed, pikachuBase, 0, false));
    EXPECT_EQ(made.decoded().natureIndex, ((t.nature % 25) + 25) % 25);
    if (t.species == 201) {
      EXPECT_EQ(Pk3::unownForm(made.pid()), *t.unownForm);
    } else {
      EXPECT_EQ(made.decoded().abilitySlot, t.abilitySlot);
    }

    Pk3 edited = Pk3::create(relaxed, pikachuBase, 0, false);
    const Pk3 before = edited;
    edited.regeneratePID(t.nature, t.shiny, t.forcedGender, t.abilitySlot, t.genderRatio);
    EXPECT_TRUE(edited.isChecksumValid());
    EXPECT_EQ(edited.decoded().species, before.decoded().species);
  }
}

TEST(Pk3Pid, NarrowGendersStillSolve)
{
  Pk3::Template t = pikachuTemplate();
  t.forcedGender = Gender::female;
  t.genderRatio = 1;
  const Pk3 female = Pk3::create(t, pikachuBase, 0, false);
  EXPECT_EQ(female.pid() & 0xFFu, 0u);
  t.forcedGender = Gender::male;
  t.genderRatio = 253;
  t.abilitySlot = 1;
  t.shiny = true;
  const Pk3 male = Pk3::create(t, pikachuBase, 0, false);
  EXPECT_GE(male.pid() & 0xFFu, 253u);
  EXPECT_TRUE(male.isShiny());
  EXPECT_EQ(male.decoded().abilitySlot, 1);
}
