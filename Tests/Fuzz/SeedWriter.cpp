// Writes the seed corpora of the fuzzers: one valid file per family and layout (and a few variants), built
// with the test image builders. Usage: quarn_fuzz_seeds <output folder>; each fuzzer gets a subfolder.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "QuarnKit/Gen3/Checksum.h"
#include "QuarnKit/Gen3/Gen3Charset.h"
#include "QuarnKit/Gen3/Pk3Crypto.h"
#include "QuarnKit/Gen3/Pk3Layout.h"
#include "QuarnKit/Gen4/Gen4Save.h"
#include "QuarnKit/Gen4/Pk4.h"
#include "QuarnKit/Gen5/Gen5Save.h"
#include "QuarnKit/Gen5/Pk5.h"
#include "Support/Gen1ImageBuilder.h"
#include "Support/Gen2ImageBuilder.h"
#include "Support/Gen3ImageBuilder.h"
#include "Support/Gen45RecordBuilder.h"
#include "Support/Gen4ImageBuilder.h"
#include "Support/Gen5ImageBuilder.h"

using namespace quarn;
using namespace quarn::test;
namespace fs = std::filesystem;

namespace {

fs::path gRoot;

void put(const std::string& fuzzer, const std::string& name, const Bytes& bytes)
{
  const fs::path folder = gRoot / fuzzer;
  fs::create_directories(folder);
  std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out)
    throw std::runtime_error("cannot write " + (folder / name).string());
}

// --- Generation I and II ---

void gen1Seeds()
{
  Gen1Mon second;
  second.species = 0x99;
  second.level = 12;
  second.nickname = "BULBASAUR";
  Gen1ImageBuilder base;
  base.trainerName("ASH")
      .trainerID(4321)
      .moneyBytes(0x01, 0x23, 0x45)
      .badges(0x0F)
      .playTime(12, 34, 56, false)
      .dexOwned({1, 25, 151})
      .dexSeen({1, 4, 25, 150, 151})
      .party({Gen1Mon{}, second})
      .currentBox({second});
  put("gen1_save", "party.sav", base.build());

  Gen1ImageBuilder banks = base;
  banks.selectedBoxByte(0x83).bankBox(0, {Gen1Mon{}}).bankBox(7, {second, Gen1Mon{}}).bankBox(11, {second});
  put("gen1_save", "banks.sav", banks.build());
  const Bytes trailer(48, 0x5A);
  put("gen1_save", "trailer.sav", Gen1ImageBuilder(banks).trailer(trailer).build());
}

void gen2Seeds()
{
  for (const auto family : {Gen2SaveFile::Family::goldSilver, Gen2SaveFile::Family::crystal}) {
    const std::string name = family == Gen2SaveFile::Family::crystal ? "crystal" : "goldsilver";
    Gen2Mon second;
    second.species = 155;
    second.level = 14;
    second.heldItem = 0x12;
    second.nickname = "CYNDAQUIL";
    const Bytes items = {2, 0x12, 5, 0x13, 1, 0xFF};
    const Bytes balls = {1, 0x05, 10, 0xFF};
    const Bytes keys = {1, 0x3B, 0xFF};
    Bytes tms(57, 0);
    tms[0] = 1;
    tms[50] = 1;
    Gen2ImageBuilder builder(family);
    builder.trainerName("GOLD")
        .trainerID(777)
        .money(123456)
        .badges(0x3F, 0x01)
        .playTime(20, 15, 10, 30)
        .dexOwned({1, 152, 251})
        .dexSeen({1, 152, 155, 251})
        .currentBox(2)
        .genderByte(1)
        .itemsPocket(items)
        .ballsPocket(balls)
        .keyItemsPocket(keys)
        .tmHMPocket(tms)
        .party({Gen2Mon{}, second})
        .box(0, {second})
        .box(13, {Gen2Mon{}, second, Gen2Mon{}});
    put("gen2_save", name + ".sav", builder.build());
    const Bytes trailer(44, 0xA5);
    put("gen2_save", name + "-trailer.sav", Gen2ImageBuilder(builder).trailer(trailer).build());
  }
}

// --- Generation III ---

Bytes pk3Record(std::uint32_t pid, std::uint32_t otID, std::uint16_t species, bool party)
{
  namespace L = Pk3Layout;
  Bytes raw(party ? 100 : 80, 0);
  writeU32LE(raw, 0, pid);
  writeU32LE(raw, 4, otID);
  const Bytes nickname = Gen3Charset::encode("SEED", 10);
  std::copy(nickname.begin(), nickname.end(), raw.begin() + 0x08);
  raw[0x12] = 2;
  const Bytes ot = Gen3Charset::encode("MAY", 7);
  std::copy(ot.begin(), ot.end(), raw.begin() + 0x14);
  Bytes plain(48, 0);
  const std::size_t growth = L::offset(Substructure::growth, pid);
  const std::size_t attacks = L::offset(Substructure::attacks, pid);
  const std::size_t evs = L::offset(Substructure::evsCondition, pid);
  const std::size_t misc = L::offset(Substructure::misc, pid);
  writeU16LE(plain, growth + L::Growth::species, species);
  writeU16LE(plain, growth + L::Growth::heldItem, 13);
  writeU32LE(plain, growth + L::Growth::experience, 1000);
  plain[growth + L::Growth::ppBonuses] = 0x1B;
  plain[growth + L::Growth::friendship] = 70;
  writeU16LE(plain, attacks + L::Attacks::moves, 33);
  writeU16LE(plain, attacks + L::Attacks::moves + 2, 45);
  plain[attacks + L::Attacks::pp] = 35;
  plain[attacks + L::Attacks::pp + 1] = 40;
  plain[evs] = 12;
  plain[evs + 6] = 3;
  plain[misc + L::Misc::metLocation] = 16;
  writeU16LE(plain, misc + L::Misc::origins, 5 | (3 << 7) | (4 << 11));
  writeU32LE(plain, misc + L::Misc::ivWord, 0x3FFFFFFF);
  writeU32LE(plain, misc + L::Misc::ribbons, 0x80000007);
  writeU16LE(raw, 0x1C, Checksum::block(plain));
  const Bytes cipher = Pk3Crypto::crypt(plain, pid, otID);
  std::copy(cipher.begin(), cipher.end(), raw.begin() + 0x20);
  if (party) {
    raw[0x54] = 5;
    raw[0x55] = 0xFF;
    writeU16LE(raw, 0x56, 19);
    writeU16LE(raw, 0x58, 20);
  }
  return raw;
}

void gen3Seeds()
{
  const std::vector<std::pair<GameVariant, std::string>> variants = {
      {GameVariant::rubySapphire, "rubysapphire"},
      {GameVariant::emerald, "emerald"},
      {GameVariant::fireRedLeafGreen, "fireredleafgreen"}};
  for (const auto& [variant, name] : variants) {
    const Bytes trainer = Gen3Charset::encode("BRENDAN", 8);
    Gen3ImageBuilder builder(variant);
    builder.trainerName(trainer)
        .trainerIDs(12345, 54321)
        .money(31337)
        .partyCount(2)
        .partyRecord(0, pk3Record(0x12345678, 0xD4310030, 252, true))
        .partyRecord(1, pk3Record(0xFFFFFFFF, 0x00000001, 25, true))
        .boxRecord(0, 0, pk3Record(0xCAFEBABE, 0xD4310030, 280, false))
        .boxRecord(13, 29, pk3Record(23, 47, 201, false))
        .bagSlot(0, 0, 13, 5)
        .bagSlot(2, 0, 4, 10)
        .bagSlot(4, 1, 133, 3)
        .flag(0x807);
    put("gen3_save", name + ".sav", builder.build());
    Gen3ImageBuilder scrambled = builder;
    const Bytes trailer(16, 0x11);
    scrambled.scrambled().counters(5, 6).trailer(trailer);
    put("gen3_save", name + "-scrambled.sav", scrambled.build());
  }
  put("pk3_import", "boxed.pk3", pk3Record(0x12345678, 0xD4310030, 252, false));
  put("pk3_import", "order23.pk3", pk3Record(23, 0, 201, false));
}

// --- Generations IV and V ---

Gen45RecordBuilder gen45Record(std::uint32_t pid, std::uint16_t species, bool party, std::size_t tailSize)
{
  Gen45RecordBuilder b;
  b.pid(pid)
      .u16(Gen45RecordBuilder::growth, 0x00, species)
      .u16(Gen45RecordBuilder::growth, 0x02, 17)
      .u32(Gen45RecordBuilder::growth, 0x04, 0x0BEE1234)
      .u32(Gen45RecordBuilder::growth, 0x08, 1059860)
      .u8(Gen45RecordBuilder::growth, 0x0C, 70)
      .u8(Gen45RecordBuilder::growth, 0x0D, 65)
      .u8(Gen45RecordBuilder::growth, 0x0F, 2)
      .u32(Gen45RecordBuilder::growth, 0x1C, 0x00000101)
      .u16(Gen45RecordBuilder::attacks, 0x00, 33)
      .u16(Gen45RecordBuilder::attacks, 0x02, 45)
      .u8(Gen45RecordBuilder::attacks, 0x08, 35)
      .u8(Gen45RecordBuilder::attacks, 0x09, 40)
      .u32(Gen45RecordBuilder::attacks, 0x10, 0x3FFFFFFF)
      .u8(Gen45RecordBuilder::attacks, 0x18, 0x0A)
      .units(Gen45RecordBuilder::condition, 0x00, {0x012B, 0x0133, 0x0137, 0xFFFF})
      .u8(Gen45RecordBuilder::condition, 0x17, 10)
      .units(Gen45RecordBuilder::misc, 0x00, {0x012B, 0x012C, 0xFFFF})
      .u8(Gen45RecordBuilder::misc, 0x13, 9)
      .u8(Gen45RecordBuilder::misc, 0x14, 4)
      .u8(Gen45RecordBuilder::misc, 0x15, 1)
      .u16(Gen45RecordBuilder::misc, 0x18, 3002)
      .u8(Gen45RecordBuilder::misc, 0x1B, 4)
      .u8(Gen45RecordBuilder::misc, 0x1C, 5);
  if (party)
    b.partyTail(tailSize).tailU8(4, 50).tailU16(6, 100).tailU16(8, 120).tailU16(0x0A, 60);
  return b;
}

void gen4Seeds()
{
  using Layout = Gen4SaveFile::Layout;
  const std::vector<std::pair<Layout, std::string>> layouts = {{Layout::diamondPearl, "diamondpearl"},
                                                               {Layout::platinum, "platinum"},
                                                               {Layout::heartGoldSoulSilver, "hgss"}};
  Gen4HallOfFameAreaBuilder::Member member;
  member.species = 483;
  member.level = 47;
  member.personality = 0x12345678;
  member.otID = 0x0BEE1234;
  member.nickname = "DIALGA";
  member.otName = "LUCAS";
  member.moves = {33, 45, 0, 0};
  const Bytes hallOfFame = Gen4HallOfFameAreaBuilder()
                               .setSlot(0, {member, member})
                               .setSlot(1, {member})
                               .setCount(2)
                               .setNextSlot(2)
                               .setSaveCounter(3)
                               .build();
  for (const auto& [layout, name] : layouts) {
    for (bool backup : {false, true}) {
      Gen4ImageBuilder builder(layout);
      builder.setHallOfFame(Gen4SaveFile::Copy::primary, hallOfFame);
      if (backup)
        builder.setSaveCounter(Gen4SaveFile::Copy::backup, 2)
            .setHallOfFame(Gen4SaveFile::Copy::backup, hallOfFame)
            .corrupt(Gen4SaveFile::BlockKind::general, Gen4SaveFile::Copy::primary);
      Gen4Save save(builder.build());
      save.addToParty(Pk4(gen45Record(0x12345678, 483, true, 100).encrypted(), true));
      save.addToParty(Pk4(gen45Record(0x0000A000, 25, true, 100).encrypted(), true));
      save.setBoxPokemon(Pk4(gen45Record(0xDEADBEEF, 387, false, 0).encrypted(), false), 0, 0);
      save.setBoxPokemon(Pk4(gen45Record(7, 493, false, 0).encrypted(), false), 17, 29);
      save.setBagPocket(Gen4Save::BagPocket::items, {{1, 5}, {17, 3}});
      save.setBagPocket(Gen4Save::BagPocket::balls, {{4, 30}});
      save.setTrainerName("LUCAS");
      save.setMoney(12345);
      save.setPlayTime(10, 20, 30);
      put("gen4_save", name + (backup ? "-backup.sav" : ".sav"), save.serialized());
    }
  }
  put("pk4_import", "boxed.pk4", gen45Record(0x12345678, 483, false, 0).encrypted());
  put("pk4_import", "party.pk4", gen45Record(0x0000A000, 25, true, 100).encrypted());
  put("pk4_import", "plain.pk4", gen45Record(0xDEADBEEF, 387, false, 0).plaintext());
}

void gen5Seeds()
{
  using Layout = Gen5SaveFile::Layout;
  const std::vector<std::pair<Layout, std::string>> layouts = {{Layout::blackWhite, "blackwhite"},
                                                               {Layout::black2White2, "black2white2"}};
  for (const auto& [layout, name] : layouts) {
    for (bool trailer : {false, true}) {
      Gen5ImageBuilder builder(layout);
      builder.setSaveCounter(Gen5SaveFile::Copy::backup, 2);
      if (trailer)
        builder.withTrailer(true);
      Gen5Save save(builder.build());
      save.addToParty(Pk5(gen45Record(0x12345678, 643, true, 84).encrypted(), true));
      save.addToParty(Pk5(gen45Record(0x0000A000, 25, true, 84).encrypted(), true));
      save.setBoxPokemon(Pk5(gen45Record(0xDEADBEEF, 495, false, 0).encrypted(), false), 0, 0);
      save.setBoxPokemon(Pk5(gen45Record(7, 649, false, 0).encrypted(), false), 23, 29);
      save.setTrainerName("HILDA");
      save.setMoney(54321);
      save.setPlayTime(1, 2, 3);
      put("gen5_save", name + (trailer ? "-dsv.sav" : ".sav"), save.serialized());
    }
  }
  put("pk5_import", "boxed.pk5", gen45Record(0x12345678, 643, false, 0).encrypted());
  put("pk5_import", "party.pk5", gen45Record(0x0000A000, 25, true, 84).encrypted());
  put("pk5_import", "plain.pk5", gen45Record(0xDEADBEEF, 495, false, 0).plaintext());
}

void put(const std::string& fuzzer, const std::string& name, std::string_view text)
{
  put(fuzzer, name, Bytes(text.begin(), text.end()));
}

void mechanicsSeeds()
{
  std::ifstream shipped(QUARN_SHIPPED_MANIFEST, std::ios::binary);
  const std::string manifest((std::istreambuf_iterator<char>(shipped)), std::istreambuf_iterator<char>());
  if (!manifest.empty())
    put("mechanics_manifest", "shipped.json", manifest);
  put("mechanics_manifest", "small.json", std::string_view(R"({"guides": [
  {"id": "trade", "title": "Trading", "summary": "How trade evolution works.", "body": "body.md",
   "predicates": [{"kind": "evolution_method", "method": "trade"}, {"kind": "always", "section": "x"},
                  {"kind": "event_kind", "value": "wonder_card"}, {"kind": "egg_group", "group": 15},
                  {"kind": "egg_group"}, {"kind": "has_held_item"}, {"kind": "mystery"}],
   "generations": [3, 4, 5]},
  {"id": "nested", "title": "T", "summary": "S", "body": "sub/nested.md", "predicates": [], "generations": null},
  {"id": "escape", "title": "T", "summary": "S", "body": "../outside.txt", "predicates": [{"kind": "always"}]}
]})"));
  put("mechanics_manifest", "empty.json", std::string_view(R"({"guides": []})"));
}

} // namespace

int main(int argc, char** argv)
{
  if (argc != 2) {
    std::cerr << "usage: " << argv[0] << " <output folder>\n";
    return 2;
  }
  gRoot = argv[1];
  try {
    gen1Seeds();
    gen2Seeds();
    gen3Seeds();
    gen4Seeds();
    gen5Seeds();
    mechanicsSeeds();
  } catch (const std::exception& e) {
    std::cerr << "seed writer: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
