#include <gtest/gtest.h>

#include "QuarnKit/Gen4/Pk4.h"
#include "Support/Gen45Fixtures.h"

using namespace quarn;
using namespace quarn::test;

namespace {

Pk4 pidSample()
{
  return Pk4(samplePk4Builder().encrypted(), false);
}
Pk4 sampleParty()
{
  return Pk4(samplePk4PartyBuilder().encrypted(), true);
}

// Every decoded field but the ones the personality value decides.
void expectSameBlocks(const Pk4& a, const Pk4& b)
{
  EXPECT_EQ(a.species(), b.species());
  EXPECT_EQ(a.heldItem(), b.heldItem());
  EXPECT_EQ(a.otID(), b.otID());
  EXPECT_EQ(a.experience(), b.experience());
  EXPECT_EQ(a.evs(), b.evs());
  EXPECT_EQ(a.moves(), b.moves());
  EXPECT_EQ(a.ivs(), b.ivs());
  EXPECT_EQ(a.nickname(), b.nickname());
  EXPECT_EQ(a.otName(), b.otName());
  EXPECT_EQ(a.form(), b.form());
  EXPECT_EQ(a.metLocationID(), b.metLocationID());
  EXPECT_EQ(a.ribbons(), b.ribbons());
  EXPECT_EQ(a.level(), b.level());
  EXPECT_EQ(a.currentHP(), b.currentHP());
  EXPECT_EQ(a.stats(), b.stats());
}

} // namespace

TEST(Pk4PID, SearchVectors)
{
  EXPECT_EQ(Pk4::searchPID(0, true, std::nullopt, 0, 255, 0, 0), 0u);
  EXPECT_EQ(Pk4::searchPID(3, true, Gender::female, 1, 127, 12345, 54321), 0xE40E0001u);
}

TEST(Pk4PID, NonShinySearchMeetsEveryConditionDeterministically)
{
  struct Case {
    std::int64_t nature;
    std::optional<Gender> gender;
    std::int64_t slot;
    std::int64_t ratio;
  };
  for (const Case& c :
       {Case{0, std::nullopt, 0, 255}, Case{24, Gender::male, 1, 31}, Case{-1, Gender::female, 0, 31},
        Case{27, Gender::female, 3, 191}, Case{12, Gender::male, 0, 0}}) {
    const std::uint32_t pid = Pk4::searchPID(c.nature, false, c.gender, c.slot, c.ratio, 12345, 54321);
    EXPECT_EQ(pid, Pk4::searchPID(c.nature, false, c.gender, c.slot, c.ratio, 12345, 54321));
    EXPECT_EQ(pid % 25, static_cast<std::uint32_t>(((c.nature % 25) + 25) % 25));
    EXPECT_EQ(pid & 1, static_cast<std::uint32_t>(c.slot & 1));
    EXPECT_FALSE(Pk4Frame::isShiny(pid, sampleOTID));
    if (c.gender && c.ratio != 0) {
      EXPECT_EQ(Pk4::gender(pid, c.ratio), *c.gender);
    }
  }
}

TEST(Pk4PID, UnsatisfiableRequestsDropTheGender)
{
  // Genderless on a mixed species, and female on ratio 1 with an odd PID (only low byte 0 is female).
  const std::uint32_t genderless = Pk4::searchPID(5, false, Gender::genderless, 0, 127, 1, 2);
  EXPECT_EQ(genderless % 25, 5u);
  EXPECT_EQ(genderless, Pk4::searchPID(5, false, std::nullopt, 0, 127, 1, 2));
  const std::uint32_t female = Pk4::searchPID(7, true, Gender::female, 1, 1, 1, 2);
  EXPECT_EQ(female % 25, 7u);
  EXPECT_EQ(female & 1, 1u);
  EXPECT_TRUE(Pk4Frame::isShiny(female, 1u | (2u << 16)));
  // Female on ratio 1 is reachable with an even PID.
  EXPECT_EQ(Pk4::searchPID(7, false, Gender::female, 0, 1, 1, 2) & 0xFF, 0u);
}

TEST(Pk4PID, SetShinyKeepsNatureSlotAndGender)
{
  const Pk4 before = sampleParty();
  Pk4 pk = before;
  pk.setShiny(true, 127);
  EXPECT_TRUE(pk.isShiny());
  EXPECT_EQ(pk.personality() % 25, before.personality() % 25);
  EXPECT_EQ(pk.personality() & 1, before.personality() & 1);
  EXPECT_EQ(pk.gender(127), before.gender(127));
  EXPECT_EQ(pk.genderCode(), 1);
  EXPECT_TRUE(pk.checksumValid());
  EXPECT_EQ(pk.raw().size(), 236u);
  expectSameBlocks(pk, before);

  Pk4 again = pk;
  again.setShiny(true, 127);
  EXPECT_EQ(again.personality(), pk.personality());
  pk.setShiny(false, 127);
  EXPECT_FALSE(pk.isShiny());
  expectSameBlocks(pk, before);
}

TEST(Pk4PID, NatureAndGenderChanges)
{
  const Pk4 before = sampleParty();
  Pk4 pk = before;
  pk.setNature(3, 127);
  EXPECT_EQ(pk.personality() % 25, 3u);
  EXPECT_EQ(pk.gender(127), Gender::female);
  EXPECT_EQ(pk.personality() & 1, 0u);
  EXPECT_TRUE(pk.checksumValid());
  expectSameBlocks(pk, before);

  EXPECT_TRUE(pk.setGender(Gender::male, 127));
  EXPECT_EQ(pk.gender(127), Gender::male);
  EXPECT_EQ(pk.genderCode(), 0);
  EXPECT_EQ(pk.personality() % 25, 3u);
  EXPECT_TRUE(pk.checksumValid());
  expectSameBlocks(pk, before);

  const Pk4 unchanged = pk;
  EXPECT_FALSE(pk.setGender(Gender::female, 254));
  EXPECT_FALSE(pk.setGender(Gender::female, 0));
  EXPECT_FALSE(pk.setGender(Gender::male, 255));
  EXPECT_FALSE(pk.setGender(Gender::genderless, 127));
  EXPECT_EQ(pk, unchanged);

  // On ratio 1 only low byte 0 is female, which an odd PID (ability slot 1) cannot have.
  auto odd = samplePk4Builder();
  odd.pid(samplePID | 1);
  Pk4 oddPk(odd.encrypted(), false);
  const Pk4 oddBefore = oddPk;
  EXPECT_FALSE(oddPk.setGender(Gender::female, 1));
  EXPECT_EQ(oddPk, oddBefore);
  EXPECT_TRUE(oddPk.setGender(Gender::male, 1));
}

TEST(Pk4PID, RegenerateWithForcedGenderlessEnds)
{
  Pk4 pk = pidSample();
  pk.regeneratePID(10, false, Gender::genderless, 1, 127);
  EXPECT_EQ(pk.personality() % 25, 10u);
  EXPECT_EQ(pk.personality() & 1, 1u);
  EXPECT_TRUE(pk.checksumValid());
  EXPECT_EQ(pk.sanity(), 0);
}
