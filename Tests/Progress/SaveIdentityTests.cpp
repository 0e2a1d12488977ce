#include <unordered_set>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "QuarnKit/Gen1/Gen1Save.h"
#include "QuarnKit/Gen2/Gen2Save.h"
#include "QuarnKit/Gen3/GBASave.h"
#include "QuarnKit/Gen3/Gen3Charset.h"
#include "QuarnKit/Gen4/Gen4Charset.h"
#include "QuarnKit/Gen4/Gen4Save.h"
#include "QuarnKit/Gen5/Gen5Charset.h"
#include "QuarnKit/Gen5/Gen5Save.h"
#include "QuarnKit/Progress/SaveIdentity.h"
#include "Support/Gen1ImageBuilder.h"
#include "Support/Gen2ImageBuilder.h"
#include "Support/Gen3ImageBuilder.h"
#include "Support/Gen4ImageBuilder.h"
#include "Support/Gen5ImageBuilder.h"

using namespace quarn;
using nlohmann::json;

namespace {

Bytes units(const std::vector<std::uint16_t>& u)
{
  Bytes b(u.size() * 2);
  for (std::size_t i = 0; i < u.size(); ++i)
    writeU16LE(b, 2 * i, u[i]);
  return b;
}

} // namespace

TEST(SaveIdentity, SlugsNameTheTrainerSafely)
{
  struct Case {
    const char* name;
    SaveIdentity identity;
    std::string slug;
  };
  const Case cases[] = {
      {"two words", SaveIdentity(GameVariant::emerald, 1, 2, "Brendan Birch", 1),
       "emerald-1-2-Brendan_Birch-1"},
      {"no family", SaveIdentity(), "unknown-0-0-_unnamed_-0"},
      {"punctuation only", SaveIdentity("gen4", 5, 6, "?!..", 0), "gen4-5-6-_unnamed_-0"},
      {"non-ASCII only", SaveIdentity("gen5", 7, 8, "ユウキ", 1), "gen5-7-8-_unnamed_-1"},
      {"accent inside", SaveIdentity("gen4", 9, 10, "JoséMaría", 0), "gen4-9-10-Jos_Mar_a-0"},
      {"accent at the end", SaveIdentity("gen4", 9, 10, "Chloé", 0), "gen4-9-10-Chlo-0"},
      {"spaces around and between", SaveIdentity("gen2", 3, 0, "  RED  BLUE ", 0), "gen2-3-0-RED_BLUE-0"},
      {"case and digits kept", SaveIdentity(GameVariant::fireRedLeafGreen, 65535, 65535, "aB3-x", 0),
       "fireRedLeafGreen-65535-65535-aB3_x-0"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.identity.slug(), c.slug) << c.name;
}

TEST(SaveIdentity, FamilyNamesAndKeys)
{
  EXPECT_EQ(SaveIdentity(GameVariant::rubySapphire, 1, 2, "A", 0).family(), "rubySapphire");
  EXPECT_EQ(SaveIdentity("gen1", 1, 0, "A", 0).family(), "gen1");
  EXPECT_EQ(SaveIdentity::familyKeyFor(GameVersion::emerald), "gen3");
  EXPECT_EQ(SaveIdentity::familyKeyFor(GameVersion::platinum), "gen4");
  EXPECT_EQ(SaveIdentity::familyKeyFor(GameVersion::white2), "gen5");
  EXPECT_EQ(SaveIdentity::familyKeyFor(GameVersion::yellow), "gen1");
}

TEST(SaveIdentity, EqualityAndHashCoverEveryField)
{
  const SaveIdentity a("gen4", 1, 2, "Dawn", 0);
  const SaveIdentity b("gen4", 1, 2, "Dawn", 1);
  EXPECT_NE(a, b);
  EXPECT_NE(a.slug(), b.slug());
  const std::unordered_set<SaveIdentity> set = {a, b, SaveIdentity("gen4", 1, 2, "Dawn", 0),
                                                SaveIdentity(GameVariant::emerald, 1, 2, "Dawn", 0)};
  EXPECT_EQ(set.size(), 3u);
}

TEST(SaveIdentity, JsonLeavesOutAbsentFamilies)
{
  const json gen3 = SaveIdentity(GameVariant::emerald, 1, 2, "May", 1);
  EXPECT_EQ(gen3, json::parse(R"({"variant":"emerald","tid":1,"sid":2,"otName":"May","otGender":1})"));
  EXPECT_FALSE(gen3.contains("familyKey"));
  const json gen4 = SaveIdentity("gen4", 3, 4, "Lucas", 0);
  EXPECT_EQ(gen4, json::parse(R"({"familyKey":"gen4","tid":3,"sid":4,"otName":"Lucas","otGender":0})"));
  EXPECT_FALSE(gen4.contains("variant"));

  for (const SaveIdentity& id : {SaveIdentity(GameVariant::fireRedLeafGreen, 9, 8, "Leaf", 1),
                                 SaveIdentity("gen1", 7, 0, "RED", 0), SaveIdentity()}) {
    EXPECT_EQ(json(id).get<SaveIdentity>(), id);
  }
  for (const char* key : {"tid", "sid", "otName", "otGender"}) {
    json j = gen4;
    j.erase(key);
    EXPECT_THROW(j.get<SaveIdentity>(), json::exception) << key;
  }
  EXPECT_THROW(
      json::parse(R"({"variant":"sapphire","tid":1,"sid":2,"otName":"x","otGender":0})").get<SaveIdentity>(),
      json::exception);
}

TEST(SaveIdentity, ReadsGenerationIIISaves)
{
  for (GameVariant variant : allGameVariants) {
    test::Gen3ImageBuilder builder(variant);
    builder.trainerName(Gen3Charset::encode("Wally", 7)).trainerIDs(4321, 8765);
    const Bytes gender = {1};
    builder.section(0, 8, gender);
    const SaveIdentity id{GBASave(builder.build())};
    EXPECT_EQ(id, SaveIdentity(variant, 4321, 8765, "Wally", 1)) << rawValue(variant);
    EXPECT_EQ(id.familyKey, std::nullopt);
  }
  test::Gen3ImageBuilder male(GameVariant::emerald);
  male.section(0, 8, Bytes{2});
  EXPECT_EQ(SaveIdentity(GBASave(male.build())).otGender, 0);
}

TEST(SaveIdentity, ReadsGenerationIAndIISaves)
{
  const SaveIdentity gen1{Gen1Save(test::Gen1ImageBuilder().trainerName("ASH").trainerID(0xBEEF).build())};
  EXPECT_EQ(gen1, SaveIdentity("gen1", 0xBEEF, 0, "ASH", 0));

  using Family = Gen2SaveFile::Family;
  struct Case {
    Family family;
    std::uint8_t genderByte;
    std::int64_t expected;
  };
  for (const Case& c : {Case{Family::crystal, 1, 1}, Case{Family::crystal, 0, 0}, Case{Family::crystal, 7, 1},
                        Case{Family::goldSilver, 1, 0}}) {
    const SaveIdentity id{Gen2Save(test::Gen2ImageBuilder(c.family)
                                       .trainerName("KRIS")
                                       .trainerID(512)
                                       .genderByte(c.genderByte)
                                       .build())};
    EXPECT_EQ(id, SaveIdentity("gen2", 512, 0, "KRIS", c.expected));
    EXPECT_EQ(id.slug(), "gen2-512-0-KRIS-" + std::to_string(c.expected));
  }
}

TEST(SaveIdentity, ReadsGenerationIVSaves)
{
  using BlockKind = Gen4SaveFile::BlockKind;
  struct Case {
    Gen4SaveFile::Layout layout;
    std::size_t name, id, gender;
  };
  for (const Case& c : {Case{Gen4SaveFile::Layout::diamondPearl, 0x64, 0x74, 0x7C},
                        Case{Gen4SaveFile::Layout::platinum, 0x68, 0x78, 0x80},
                        Case{Gen4SaveFile::Layout::heartGoldSoulSilver, 0x64, 0x74, 0x7C}}) {
    const Gen4Save save(test::Gen4ImageBuilder(c.layout)
                            .write(BlockKind::general, c.name, units(Gen4Charset::encode("Lyra", 8)))
                            .setU32(BlockKind::general, c.id, 0x00070006)
                            .setU8(BlockKind::general, c.gender, 1)
                            .build());
    EXPECT_EQ(SaveIdentity(save), SaveIdentity("gen4", 6, 7, "Lyra", 1)) << rawValue(c.layout);
  }
}

TEST(SaveIdentity, ReadsGenerationVSaves)
{
  for (Gen5SaveFile::Layout layout : Gen5SaveFile::allLayouts) {
    const Gen5Save save(test::Gen5ImageBuilder(layout)
                            .write(27, 4, units(Gen5Charset::encode("Hilbert", 8, 2)))
                            .setU32(27, 0x14, 0xFFFF0001)
                            .setU8(27, 0x21, 0)
                            .build());
    const SaveIdentity id(save);
    EXPECT_EQ(id, SaveIdentity("gen5", 1, 0xFFFF, "Hilbert", 0)) << rawValue(layout);
    EXPECT_EQ(id.slug(), "gen5-1-65535-Hilbert-0");
  }
}
