#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "Gen3/Pk3Fixtures.h"
#include "QuarnKit/Core/StatCalculator.h"
#include "QuarnKit/Gen3/Checksum.h"
#include "QuarnKit/Gen3/Pk3.h"
#include "Support/Gen3RecordEdits.h"

using namespace quarn;
using namespace pk3test;

namespace {

// The hand-built record has key 0 and order GAEM, so each data setter shows at a fixed record offset.
struct SetterCase {
  const char* name;
  std::function<void(Pk3&)> apply;
  std::size_t offset;
  Bytes bytes;
};

} // namespace

TEST(Pk3Setters, WriteTheirFieldMaskedAndRefreshTheChecksum)
{
  const SetterCase cases[] = {
      {"species", [](Pk3& p) { p.setSpecies(0x0123); }, 0x20, {0x23, 0x01}},
      {"held item", [](Pk3& p) { p.setHeldItem(0xBEEF); }, 0x22, {0xEF, 0xBE}},
      {"experience", [](Pk3& p) { p.setExperience(0x01020304u); }, 0x24, {0x04, 0x03, 0x02, 0x01}},
      {"friendship", [](Pk3& p) { p.setFriendship(255); }, 0x29, {0xFF}},
      {"move 3", [](Pk3& p) { p.setMove(3, 0x0102); }, 0x32, {0x02, 0x01}},
      {"move 0", [](Pk3& p) { p.setMove(0, 0); }, 0x2C, {0x00, 0x00}},
      {"pp 0", [](Pk3& p) { p.setPP(0, 61); }, 0x34, {61}},
      {"pp 3", [](Pk3& p) { p.setPP(3, 0); }, 0x37, {0}},
      {"pp-ups clamp high", [](Pk3& p) { p.setPPUps(2, 7); }, 0x28, {0xF4}},
      {"pp-ups clamp low", [](Pk3& p) { p.setPPUps(2, -1); }, 0x28, {0xC4}},
      {"pp-ups slot 0", [](Pk3& p) { p.setPPUps(0, 2); }, 0x28, {0xE6}},
      {"evs",
       [](Pk3& p) {
         p.setEVs(EVSpread{255, 0, 1, 2, 3, 4});
       },
       0x38,
       {0xFF, 0x00, 0x01, 0x02, 0x03, 0x04}},
      {"ivs masked, egg and ability kept",
       [](Pk3& p) {
         p.setIVs(IVSpread{1, 40, 0, 0, 0, 31});
       },
       0x48,
       {0x01, 0x01, 0x00, 0xFE}},
      {"met level & 0x7F", [](Pk3& p) { p.setMetLevel(200); }, 0x46, {0xC8, 0xA1}},
      {"origin game & 0xF", [](Pk3& p) { p.setOriginGame(0x1F); }, 0x46, {0x85, 0xA7}},
      {"ball & 0xF", [](Pk3& p) { p.setBall(17); }, 0x46, {0x85, 0x89}},
      {"OT gender & 1", [](Pk3& p) { p.setOTGender(2); }, 0x46, {0x85, 0x21}},
      {"met location low byte", [](Pk3& p) { p.setMetLocation(0x1FF); }, 0x45, {0xFF}},
      {"met location negative", [](Pk3& p) { p.setMetLocation(-2); }, 0x45, {0xFE}},
      {"fateful off", [](Pk3& p) { p.setModernFatefulEncounter(false); }, 0x4C, {0x01, 0x00, 0x00, 0x00}},
      {"fateful on keeps others",
       [](Pk3& p) { p.setModernFatefulEncounter(true); },
       0x4C,
       {0x01, 0x00, 0x00, 0x80}},
  };
  for (const SetterCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes before = handBuiltRecord();
    Pk3 pk = record(before);
    c.apply(pk);
    Bytes expected = before;
    std::copy(c.bytes.begin(), c.bytes.end(), expected.begin() + static_cast<std::ptrdiff_t>(c.offset));
    const std::uint16_t sum = wordSum(Bytes(expected.begin() + 0x20, expected.end()));
    expected[0x1C] = static_cast<std::uint8_t>(sum);
    expected[0x1D] = static_cast<std::uint8_t>(sum >> 8);
    if (c.offset == 0x20)
      expected[0x13] = 0x06; // "has species" and, from the IV word, "is an egg"
    EXPECT_EQ(pk.raw(), expected);
    EXPECT_TRUE(pk.isChecksumValid());
  }
}

TEST(Pk3Setters, EncryptedRecordKeepsItsKeyAndOrder)
{
  Pk3 pk = Pk3::create(pikachuTemplate(), pikachuBase, 0, true);
  const Pk3 before = pk;
  pk.setHeldItem(0x0102);
  pk.setMove(1, 0x0203);
  pk.setIVs(IVSpread::all(7));
  EXPECT_EQ(pk.pid(), before.pid());
  EXPECT_TRUE(pk.isChecksumValid());
  DecodedPk3 expected = before.decoded();
  expected.heldItem = 0x0102;
  expected.moves[1] = 0x0203;
  expected.ivs = IVSpread::all(7);
  EXPECT_EQ(pk.decoded(), expected);
  EXPECT_EQ(Bytes(pk.raw().begin() + 0x50, pk.raw().end()),
            Bytes(before.raw().begin() + 0x50, before.raw().end()));
}

TEST(Pk3Setters, FlagsByteFollowsSpeciesAndEgg)
{
  Bytes bytes = handBuiltRecord();
  bytes[0x13] = 0x09; // bad-egg and box-block bits are not ours to change
  Pk3 pk = record(bytes);
  pk.setSpecies(0);
  EXPECT_EQ(pk.raw()[0x13], 0x0D); // no species, egg (IV word bit 30)
  pk.setIVs(IVSpread::zero);       // the egg bit survives
  pk.setSpecies(252);
  EXPECT_EQ(pk.raw()[0x13], 0x0F);
  EXPECT_EQ(Pk3::create(pikachuTemplate(), pikachuBase, 0, false).raw()[0x13], 0x02);
}

TEST(Pk3Setters, HeaderAndPartyWritersLeaveTheData)
{
  Pk3 pk = Pk3::create(pikachuTemplate(), pikachuBase, 0, true);
  const Bytes before = pk.raw();
  pk.setNickname("SPARKY");
  pk.setLanguage(5);
  EXPECT_EQ(pk.nickname(), "SPARKY");
  EXPECT_EQ(pk.languageRaw(), 5);
  EXPECT_TRUE(pk.isChecksumValid());
  EXPECT_EQ(Bytes(pk.raw().begin() + 0x1C, pk.raw().end()), Bytes(before.begin() + 0x1C, before.end()));
  pk.clearNickname("PIKACHU");
  EXPECT_FALSE(pk.isNicknamed("PIKACHU"));

  Bytes party = pk.raw();
  writeU32LE(party, 0x50, 0x40u); // poisoned
  Pk3 sick = record(party);
  sick.clearStatus();
  EXPECT_EQ(readU32LE(sick.raw(), 0x50), 0u);
  Pk3 boxed = pk.asBoxed();
  const Pk3 boxedBefore = boxed;
  boxed.clearStatus();
  EXPECT_EQ(boxed, boxedBefore);
}

TEST(Pk3Setters, SetLevelClampsAndWritesExperience)
{
  struct Case {
    std::int64_t level;
    std::int64_t growthRate;
    std::uint32_t experience;
    std::uint8_t levelByte;
  };
  const Case cases[] = {
      {0, 0, 1, 1}, {-5, 3, 1, 1}, {150, 0, 1'000'000, 100}, {50, 5, 156'250, 50}, {2, 2, 4, 2}};
  for (const Case& c : cases) {
    Pk3 party = Pk3::create(pikachuTemplate(), pikachuBase, 0, true);
    party.setLevel(c.level, c.growthRate);
    EXPECT_EQ(party.decoded().experience, c.experience) << c.level;
    EXPECT_EQ(party.level(), c.levelByte) << c.level;
    Pk3 boxed = Pk3::create(pikachuTemplate(), pikachuBase, 0, false);
    boxed.setLevel(c.level, c.growthRate);
    EXPECT_EQ(boxed.decoded().experience, c.experience) << c.level;
    EXPECT_EQ(boxed.raw().size(), 80u);
  }
}

TEST(Pk3Party, AsPartyAndAsBoxedRoundTrip)
{
  Pk3 full = Pk3::create(pikachuTemplate(), pikachuBase, 0, false);
  full.setExperience(1'000'000);
  std::vector<Pk3> records = {record(handBuiltRecord()), full,
                              Pk3::create(pikachuTemplate(), pikachuBase, 0, false)};
  for (const Pk3& boxed : records) {
    const Pk3 party = boxed.asParty(pikachuBase, 0);
    ASSERT_EQ(party.raw().size(), 100u);
    EXPECT_EQ(Bytes(party.raw().begin(), party.raw().begin() + 80), boxed.raw());
    EXPECT_EQ(party.asBoxed(), boxed);
    EXPECT_EQ(party.raw()[0x55], 0xFF);
    EXPECT_EQ(readU32LE(party.raw(), 0x50), 0u);
    EXPECT_EQ(party.level(), StatCalculator::level(boxed.decoded().experience, 0));
    EXPECT_EQ(party.currentHP(), party.maxHP());
    EXPECT_EQ(party.asParty(pikachuBase, 0), party);
  }
  const Pk3 hundred = full.asParty(pikachuBase, 0);
  EXPECT_EQ(hundred.level(), 100);
  const BaseStats stats = StatCalculator::stats(pikachuBase, full.decoded().ivs, full.decoded().evs, 100,
                                                full.decoded().natureIndex, 25, false);
  EXPECT_EQ(hundred.maxHP(), stats.hp);
  EXPECT_EQ(readU16LE(hundred.raw(), 0x5E), stats.speed);
  EXPECT_EQ(readU16LE(hundred.raw(), 0x62), stats.specialDefense);
}

TEST(Pk3Party, RecomputeBattleStatsClampsAndFillsHP)
{
  Pk3 pk = Pk3::create(pikachuTemplate(), pikachuBase, 0, true);
  Bytes hurt = pk.raw();
  writeU16LE(hurt, 0x56, 1);
  pk = record(hurt);
  pk.recomputeBattleStats(BaseStats{70000, 70000, 1, 1, 1, 1});
  EXPECT_EQ(pk.maxHP(), 65535);
  EXPECT_EQ(pk.currentHP(), 65535);
  EXPECT_EQ(readU16LE(pk.raw(), 0x5A), 65535);
  EXPECT_LT(readU16LE(pk.raw(), 0x5C), 100);

  Bytes levelZero = pk.raw();
  levelZero[0x54] = 0; // read as level 1
  Pk3 low = record(levelZero);
  low.recomputeBattleStats(pikachuBase);
  const DecodedPk3 d = low.decoded();
  EXPECT_EQ(low.maxHP(), StatCalculator::stats(pikachuBase, d.ivs, d.evs, 1, d.natureIndex, 25, false).hp);

  Pk3 boxed = pk.asBoxed();
  const Pk3 before = boxed;
  boxed.recomputeBattleStats(pikachuBase);
  EXPECT_EQ(boxed, before);
}

TEST(Pk3Files, ExportIsEightyBytesAndImportChecks)
{
  const Pk3 party = Pk3::create(pikachuTemplate(), pikachuBase, 0, true);
  const Bytes file = party.exportPk3();
  ASSERT_EQ(file.size(), 80u);
  EXPECT_EQ(Pk3::fromPk3Data(file), party.asBoxed());
  EXPECT_EQ(Pk3::fromPk3Data(handBuiltRecord()).raw(), handBuiltRecord()); // key 0: plain is fine

  auto importError = [](const Bytes& data) -> std::optional<Pk3::Pk3ImportError> {
    try {
      (void)Pk3::fromPk3Data(data);
    } catch (const Pk3::Pk3ImportError& e) {
      return e;
    }
    return std::nullopt;
  };
  EXPECT_EQ(importError(party.raw()), Pk3::Pk3ImportError::invalidLength(100));
  EXPECT_EQ(importError(Bytes{}), Pk3::Pk3ImportError::invalidLength(0));
  EXPECT_EQ(importError(Bytes(81, 0)), Pk3::Pk3ImportError::invalidLength(81));
  Bytes altered = file;
  altered[0x30] ^= 0x01;
  EXPECT_EQ(importError(altered), Pk3::Pk3ImportError::checksumMismatch());
  // A decrypted record under a non-zero key is refused.
  Bytes plain = file;
  const Bytes block = party.decryptedBlock();
  std::copy(block.begin(), block.end(), plain.begin() + 0x20);
  EXPECT_EQ(importError(plain), Pk3::Pk3ImportError::checksumMismatch());
  EXPECT_EQ(importError(altered)->kind(), Pk3::Pk3ImportError::Kind::checksumMismatch);
}

TEST(Pk3Evolve, TradeEvolutionRenamesOnlyUnnamedEnglishRecords)
{
  struct Case {
    const char* name;
    std::uint8_t language;
    const char* nickname;
    const char* expected;
  };
  const Case cases[] = {
      {"English default name", 2, "KADABRA", "ALAKAZAM"},
      {"English nickname", 2, "SPOON", "SPOON"},
      {"English name one letter short", 2, "KADABR", "KADABR"},
      {"French default name", 3, "KADABRA", "KADABRA"},
  };
  const BaseStats alakazam{55, 50, 45, 120, 135, 95};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pk3::Template t = pikachuTemplate();
    t.species = 64;
    t.heldItem = 0xC5;
    t.language = c.language;
    t.nickname = Gen3Name::custom(c.nickname);
    Pk3 pk = Pk3::create(t, pikachuBase, 0, true);
    pk.evolveAsIfTraded(65 + 0x10000, alakazam, "KADABRA", "ALAKAZAM", true);
    EXPECT_EQ(pk.nickname(), c.expected);
    EXPECT_EQ(pk.decoded().species, 65);
    EXPECT_EQ(pk.decoded().heldItem, 0);
    EXPECT_TRUE(pk.isChecksumValid());
    const DecodedPk3 d = pk.decoded();
    EXPECT_EQ(pk.maxHP(), StatCalculator::stats(alakazam, d.ivs, d.evs, 50, d.natureIndex, 65, false).hp);
  }

  Pk3 keepsItem = Pk3::create(pikachuTemplate(), pikachuBase, 0, true);
  keepsItem.evolveAsIfTraded(26, pikachuBase, "PIKACHU", "RAICHU", false);
  EXPECT_EQ(keepsItem.decoded().heldItem, 13);

  // A boxed record and an Egg (even in the party) are refused and left as they were.
  const struct {
    const char* name;
    Pk3 record;
    Pk3::EvolveError error;
  } refused[] = {
      {"boxed record", Pk3::create(pikachuTemplate(), pikachuBase, 0, false), Pk3::EvolveError::boxedRecord()},
      {"party Egg", test::asEgg(Pk3::create(pikachuTemplate(), pikachuBase, 0, true)), Pk3::EvolveError::egg()},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    Pk3 record = c.record;
    try {
      record.evolveAsIfTraded(26, pikachuBase, "PIKACHU", "RAICHU", true);
      ADD_FAILURE() << "the record evolved";
    } catch (const Pk3::EvolveError& e) {
      EXPECT_EQ(e, c.error);
    }
    EXPECT_EQ(record, c.record);
  }
}
