#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "QuarnKit/Engines/EncounterTool.h"

using namespace quarn;

namespace {

using T = EncounterTool;

SaveState stateOf(GameVersion version, std::set<std::int64_t> hms, std::set<std::int64_t> bag)
{
  SaveState s;
  s.version = version;
  s.hms = std::move(hms);
  s.bagItems = std::move(bag);
  s.supplied = SaveFacts::all();
  return s;
}

TEST(EncounterTools, NormalizedMethodNames)
{
  EXPECT_EQ(normalizedEncounterMethod("super-rod-spots"), "super_rod");
  EXPECT_EQ(normalizedEncounterMethod("surf"), "surf");
  EXPECT_EQ(normalizedEncounterMethod("spots"), "spots");
  EXPECT_EQ(normalizedEncounterMethod("_spots_spots"), "_spots"); // removed once
  EXPECT_EQ(normalizedEncounterMethod(""), "");
}

TEST(EncounterTools, RequiredToolByMethod)
{
  struct Case {
    const char* method;
    T tool;
  };
  const std::vector<Case> cases = {
      {"surf", T::surf},
      {"swarm-surf", T::surf},
      {"swarm_surf", T::surf},
      {"surf-spots", T::surf},
      {"rock-smash", T::rockSmash},
      {"old_rod", T::oldRod},
      {"good-rod", T::goodRod},
      {"super-rod-spots", T::superRod},
      {"Surf", T::none},
      {"headbutt", T::none},
      {"walk", T::none},
      {"", T::none},
  };
  for (const auto& c : cases)
    EXPECT_EQ(requiredEncounterTool(c.method), c.tool) << c.method;
}

TEST(EncounterTools, NamesAndRawValues)
{
  EXPECT_EQ(toolName(T::none), std::nullopt);
  EXPECT_EQ(toolName(T::surf), "Surf");
  EXPECT_EQ(toolName(T::rockSmash), "Rock Smash");
  EXPECT_EQ(toolName(T::oldRod), "Old Rod");
  EXPECT_EQ(toolName(T::goodRod), "Good Rod");
  EXPECT_EQ(toolName(T::superRod), "Super Rod");
  for (std::int64_t raw = 0; raw < 6; ++raw) {
    ASSERT_TRUE(encounterToolFromRawValue(raw).has_value());
    EXPECT_EQ(rawValue(*encounterToolFromRawValue(raw)), raw);
    EXPECT_EQ(allEncounterTools[static_cast<std::size_t>(raw)], *encounterToolFromRawValue(raw));
  }
  EXPECT_EQ(encounterToolFromRawValue(-1), std::nullopt);
  EXPECT_EQ(encounterToolFromRawValue(6), std::nullopt);
}

TEST(EncounterTools, GoodRodItemPerGeneration)
{
  // Each generation numbers its own rods: 262–264 in Generation III, 445–447 in Generation IV.
  struct Case {
    GameVersion version;
    std::set<std::int64_t> bag;
    std::optional<bool> oldRod, goodRod, superRod;
  };
  const std::vector<Case> cases = {
      {GameVersion::emerald, {263}, false, true, false},
      {GameVersion::fireRed, {262, 264}, true, false, true},
      {GameVersion::ruby, {445, 446, 447}, false, false, false},
      {GameVersion::platinum, {446}, false, true, false},
      {GameVersion::heartGold, {445, 446}, true, true, false},
      {GameVersion::diamond, {263}, false, false, false},
      {GameVersion::crystal, {263, 446}, std::nullopt, std::nullopt, std::nullopt},
      {GameVersion::black2, {263, 446}, std::nullopt, std::nullopt, std::nullopt},
      {GameVersion::red, {263, 446}, std::nullopt, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    const SaveState save = stateOf(c.version, {}, c.bag);
    EXPECT_EQ(isHeld(T::oldRod, save), c.oldRod) << displayName(c.version);
    EXPECT_EQ(isHeld(T::goodRod, save), c.goodRod) << displayName(c.version);
    EXPECT_EQ(isHeld(T::superRod, save), c.superRod) << displayName(c.version);
  }
}

TEST(EncounterTools, FieldMovesNeedTheirHM)
{
  const SaveState withSurf = stateOf(GameVersion::sapphire, {3}, {});
  EXPECT_EQ(isHeld(T::surf, withSurf), true);
  EXPECT_EQ(isHeld(T::rockSmash, withSurf), false);
  EXPECT_EQ(isHeld(T::surf, stateOf(GameVersion::emerald, {6}, {})), false);
  EXPECT_EQ(isHeld(T::rockSmash, stateOf(GameVersion::soulSilver, {6}, {})), true);
  for (GameVersion version : {GameVersion::gold, GameVersion::white, GameVersion::yellow}) {
    const SaveState save = stateOf(version, {3, 6}, {});
    EXPECT_EQ(isHeld(T::surf, save), std::nullopt) << displayName(version);
    EXPECT_EQ(isHeld(T::rockSmash, save), std::nullopt) << displayName(version);
    EXPECT_EQ(isHeld(T::none, save), true) << displayName(version);
  }
}

TEST(EncounterTools, BagTheSaveDoesNotVouchForCannotTell)
{
  SaveState save = stateOf(GameVersion::platinum, {}, {});
  save.supplied = {SaveFact::badges, SaveFact::pokedex};
  EXPECT_EQ(isHeld(T::surf, save), std::nullopt);
  EXPECT_EQ(isHeld(T::goodRod, save), std::nullopt);
  EXPECT_EQ(isHeld(T::none, save), true);
}

} // namespace
