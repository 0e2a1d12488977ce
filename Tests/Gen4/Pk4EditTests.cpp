#include <functional>

#include <gtest/gtest.h>

#include "QuarnKit/Core/PersonalitySearch.h"
#include "QuarnKit/Gen4/Pk4.h"
#include "QuarnKit/Gen4/Pk4Crypto.h"
#include "Support/Gen45Fixtures.h"

using namespace quarn;
using namespace quarn::test;

namespace {

Pk4 editSample()
{
  return Pk4(samplePk4Builder().encrypted(), false);
}

// Decrypted block region in stored order.
Bytes decryptedRegion(const Pk4& pk)
{
  return Pk4Crypto::crypt(ByteSpan(pk.raw()).subspan(8, 128), pk.storedChecksum());
}

// One byte of a decrypted block, found through the independent order table.
std::uint8_t blockByte(const Pk4& pk, B::Block block, std::size_t offset)
{
  const std::string_view order = Gen45RecordBuilder::storedOrder(pk.personality());
  const std::size_t position = order.find(static_cast<char>('A' + block));
  return decryptedRegion(pk)[position * 32 + offset];
}

std::uint16_t blockU16(const Pk4& pk, B::Block block, std::size_t offset)
{
  return static_cast<std::uint16_t>(blockByte(pk, block, offset) | (blockByte(pk, block, offset + 1) << 8));
}

std::vector<std::uint16_t> blockUnits(const Pk4& pk, B::Block block, std::size_t offset, std::size_t count)
{
  std::vector<std::uint16_t> out;
  for (std::size_t i = 0; i < count; ++i)
    out.push_back(blockU16(pk, block, offset + 2 * i));
  return out;
}

Pk4 withOrigin(std::uint8_t origin)
{
  auto b = samplePk4Builder();
  b.u8(B::condition, 0x17, origin).u16(B::misc, 0x18, 0).u16(B::attacks, 0x1E, 0);
  return Pk4(b.encrypted(), false);
}

} // namespace

TEST(Pk4Edit, SetterClamps)
{
  struct Case {
    const char* name;
    std::function<void(Pk4&)> edit;
    std::function<std::int64_t(const Pk4&)> read;
    std::int64_t expected;
  };
  const std::vector<Case> cases = {
      {"friendship 300", [](Pk4& p) { p.setFriendship(300); }, [](const Pk4& p) { return p.friendship(); },
       255},
      {"friendship -5", [](Pk4& p) { p.setFriendship(-5); }, [](const Pk4& p) { return p.friendship(); }, 0},
      {"language 0x1FF", [](Pk4& p) { p.setLanguage(0x1FF); },
       [](const Pk4& p) { return p.originLanguage(); }, 0xFF},
      {"item 0x12345", [](Pk4& p) { p.setHeldItem(0x12345); }, [](const Pk4& p) { return p.heldItem(); },
       0x2345},
      {"move 0x10063", [](Pk4& p) { p.setMove(3, 0x10063); }, [](const Pk4& p) { return p.moves()[3]; },
       0x63},
      {"pp 300", [](Pk4& p) { p.setPP(1, 300); }, [](const Pk4& p) { return p.movePP()[1]; }, 255},
      {"pp -1", [](Pk4& p) { p.setPP(1, -1); }, [](const Pk4& p) { return p.movePP()[1]; }, 0},
      {"pp ups 5", [](Pk4& p) { p.setPPUps(0, 5); }, [](const Pk4& p) { return p.movePPUps()[0]; }, 3},
      {"pp ups -2", [](Pk4& p) { p.setPPUps(2, -2); }, [](const Pk4& p) { return p.movePPUps()[2]; }, 0},
      {"met level 200", [](Pk4& p) { p.setMetLevel(200); }, [](const Pk4& p) { return p.metLevel(); }, 127},
      {"met level keeps OT gender", [](Pk4& p) { p.setMetLevel(200); },
       [](const Pk4& p) { return p.otGender(); }, 1},
      {"OT gender 2", [](Pk4& p) { p.setOTGender(2); }, [](const Pk4& p) { return p.otGender(); }, 0},
      {"OT gender 3", [](Pk4& p) { p.setOTGender(3); }, [](const Pk4& p) { return p.otGender(); }, 1},
      {"OT gender keeps met level", [](Pk4& p) { p.setOTGender(0); },
       [](const Pk4& p) { return p.metLevel(); }, 5},
      {"form 33", [](Pk4& p) { p.setForm(33); }, [](const Pk4& p) { return p.form(); }, 1},
      {"form keeps gender", [](Pk4& p) { p.setForm(7); }, [](const Pk4& p) { return p.genderCode(); }, 1},
      {"origin 0x10C", [](Pk4& p) { p.setOriginGame(0x10C); }, [](const Pk4& p) { return p.originGame(); },
       12},
      {"experience", [](Pk4& p) { p.setExperience(0xFFFFFFFF); }, [](const Pk4& p) { return p.experience(); },
       0xFFFFFFFF},
      {"OT ID", [](Pk4& p) { p.setOTID(0x00010002); },
       [](const Pk4& p) { return std::int64_t{p.secretID()}; }, 1},
  };
  for (const Case& c : cases) {
    Pk4 pk = editSample();
    c.edit(pk);
    EXPECT_EQ(c.read(pk), c.expected) << c.name;
    EXPECT_TRUE(pk.checksumValid()) << c.name;
    EXPECT_EQ(pk.personality(), samplePID) << c.name;
  }
}

TEST(Pk4Edit, SpreadsAreClampedAndFlagsKept)
{
  Pk4 pk = editSample();
  pk.setEVs({300, -1, 0, 255, 4, 5});
  EXPECT_EQ(pk.evs(), (std::array<std::int64_t, 6>{255, 0, 0, 255, 4, 5}));
  pk.setIVs({40, -3, 0, 31, 16, 1});
  EXPECT_EQ(pk.ivs(), (std::array<std::int64_t, 6>{31, 0, 0, 31, 16, 1}));
  EXPECT_TRUE(pk.hasNickname());
  EXPECT_FALSE(pk.isEgg());
}

TEST(Pk4Edit, EditsCarryUndecodedBytes)
{
  Pk4 pk = editSample();
  pk.setFriendship(1);
  pk.setIVs({1, 2, 3, 4, 5, 6});
  pk.setMetLevel(9);
  pk.setNature(3, 127);
  EXPECT_EQ(blockByte(pk, B::growth, 0x0E), 0xAB);
  EXPECT_EQ(blockByte(pk, B::attacks, 0x19), 0xCD);
  EXPECT_EQ(blockByte(pk, B::misc, 0x1F), 0xEF);
  EXPECT_EQ(blockByte(pk, B::attacks, 0x18) & 1, 1); // bit 0 of the gender/form byte
  EXPECT_EQ(pk.ribbonsGBA(), 0x80000001u);
}

TEST(Pk4Edit, NicknameKeepsATerminator)
{
  struct Case {
    const char* name;
    std::vector<std::uint16_t> units;
    bool nicknamed;
  };
  const std::uint16_t F = 0xFFFF;
  const std::vector<Case> cases = {
      {"Abcdefghi",
       {g4('A'), g4('b'), g4('c'), g4('d'), g4('e'), g4('f'), g4('g'), g4('h'), g4('i'), F, F},
       true},
      {"Abcdefghijk",
       {g4('A'), g4('b'), g4('c'), g4('d'), g4('e'), g4('f'), g4('g'), g4('h'), g4('i'), g4('j'), F},
       true},
      {"", std::vector<std::uint16_t>(11, F), false},
      {"PIKACHU", {g4('P'), g4('I'), g4('K'), g4('A'), g4('C'), g4('H'), g4('U'), F, F, F, F}, false},
  };
  for (const Case& c : cases) {
    Pk4 pk = editSample();
    pk.setNickname(c.name, "PIKACHU");
    EXPECT_EQ(blockUnits(pk, B::condition, 0, 11), c.units) << c.name;
    EXPECT_EQ(pk.hasNickname(), c.nicknamed) << c.name;
    EXPECT_TRUE(pk.checksumValid());
  }
  Pk4 pk = editSample();
  pk.clearNickname("PIKACHU");
  EXPECT_EQ(pk.nickname(), "PIKACHU");
  EXPECT_FALSE(pk.hasNickname());
}

TEST(Pk4Edit, OTNameKeepsATerminator)
{
  Pk4 pk = editSample();
  pk.setOTName("Abcdefghi");
  EXPECT_EQ(blockUnits(pk, B::misc, 0, 8), (std::vector<std::uint16_t>{g4('A'), g4('b'), g4('c'), g4('d'),
                                                                       g4('e'), g4('f'), g4('g'), 0xFFFF}));
  EXPECT_EQ(pk.otName(), "Abcdefg");
}

TEST(Pk4Edit, MetLocationFields)
{
  struct Case {
    std::uint8_t origin;
    std::int64_t location;
    std::int64_t dp;
    std::int64_t pt;
  };
  // withOrigin() starts with both fields 0.
  for (const Case& c :
       {Case{10, 150, 3002, 150}, Case{10, 50, 50, 0}, Case{12, 50, 50, 50}, Case{7, 2010, 2010, 2010},
        Case{10, 2011, 3002, 2011}, Case{11, 3076, 3076, 0}, Case{11, 3077, 3002, 3077},
        Case{10, 1999, 3002, 1999}, Case{10, 70000, 3002, 70000 & 0xFFFF}, Case{10, 0, 0, 0},
        Case{10, 3002, 3002, 3002}}) {
    Pk4 pk = withOrigin(c.origin);
    pk.setMetLocation(c.location);
    EXPECT_EQ(pk.metLocationDP(), c.dp) << int(c.origin) << " " << c.location;
    EXPECT_EQ(pk.metLocationPtHGSS(), c.pt) << int(c.origin) << " " << c.location;
    EXPECT_EQ(Pk4::metLocationIsExtendedOnly(c.location), c.dp == 3002 && c.location != 3002);
  }
  // A fitting number on a Diamond record leaves the other field as it was.
  Pk4 pk = withOrigin(10);
  pk.setMetLocation(150);
  pk.setMetLocation(50);
  EXPECT_EQ(pk.metLocationPtHGSS(), 150);
  EXPECT_EQ(pk.metLocationID(), 50);
}

TEST(Pk4Edit, PokeballBytes)
{
  struct Case {
    std::uint8_t origin;
    std::int64_t ball;
    std::int64_t common;
    std::int64_t hgss;
  };
  for (const Case& c : {Case{7, 20, 4, 20}, Case{7, 3, 3, 3}, Case{8, 17, 4, 17}, Case{8, 24, 4, 24},
                        Case{8, 25, 25, 25}, Case{12, 20, 20, 0}, Case{10, 0x105, 5, 0}}) {
    Pk4 pk = withOrigin(c.origin);
    pk.setPokeball(c.ball);
    EXPECT_EQ(pk.pokeball(), c.common) << int(c.origin) << " " << c.ball;
    EXPECT_EQ(pk.hgssBall(), c.hgss) << int(c.origin) << " " << c.ball;
  }
}

TEST(Pk4Edit, SetSpecies)
{
  Pk4 pk = editSample(); // even PID, low byte 0x78, female, form 2, bit 0 set
  pk.setSpecies(26, 127, {9, 31}, 0);
  EXPECT_EQ(pk.species(), 26);
  EXPECT_EQ(pk.ability(), 9);
  EXPECT_EQ(pk.form(), 0);
  EXPECT_EQ(pk.genderCode(), 1);
  EXPECT_EQ(blockByte(pk, B::attacks, 0x18) & 1, 1);
  EXPECT_EQ(pk.personality(), samplePID);
  EXPECT_EQ(pk.nickname(), "Pika");

  pk.setSpecies(81, 255, {}, 0);
  EXPECT_EQ(pk.ability(), 9);
  EXPECT_EQ(pk.genderCode(), 2);
  pk.setSpecies(25, 0, {42}, 1);
  EXPECT_EQ(pk.ability(), 42);
  EXPECT_EQ(pk.genderCode(), 0);
  EXPECT_EQ(pk.form(), 1);
  pk.setSpecies(25, 100, {1, 2}, 0); // 0x78 >= 100: male
  EXPECT_EQ(pk.genderCode(), 0);
  EXPECT_TRUE(pk.checksumValid());
}

TEST(Pk4Edit, SetAbility)
{
  Pk4 pk = editSample();
  const Gender gender = pk.gender(127);
  EXPECT_EQ(pk.setAbility(66, {65, 66}, 127), 66);
  EXPECT_EQ(pk.personality() & 1, 1u);
  EXPECT_EQ(pk.personality() % 25, samplePID % 25);
  EXPECT_EQ(pk.isShiny(), false);
  EXPECT_EQ(pk.gender(127), gender);
  EXPECT_EQ(pk.ability(), 66);
  EXPECT_TRUE(pk.checksumValid());

  const std::uint32_t pid = pk.personality();
  EXPECT_EQ(pk.setAbility(70, {65, 66}, 127), 66);
  EXPECT_EQ(pk.personality(), pid);
  EXPECT_EQ(pk.setAbility(70, {65}, 127), 65);
  EXPECT_EQ(pk.setAbility(70, {}, 127), 70);
  EXPECT_EQ(pk.setAbility(65, {65, 65}, 127), 65);
  EXPECT_EQ(pk.personality(), pid);
}
