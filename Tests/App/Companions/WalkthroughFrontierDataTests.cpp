// The coach's frontier over the generated game data: at 0 badges a save of any version is sent only to the
// places before its first gym's town (that town included), and every place the story walks through on the
// way there counts. The database is found through QUARNKIT_TEST_DATA_DIR; without it the test skips.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "OstrelTolv/Companions/WalkthroughModel.h"
#include "QuarnKit/Dozoduz/DozoduzSQLiteStore.h"
#include "QuarnKit/Engines/CoachEngine.h"
#include "QuarnKit/Engines/InGameScoreEngine.h"
#include "QuarnKit/Walkthrough/WalkthroughSQLiteStore.h"
#include "Support/TestGameDb.h"

using quarn::GameVersion;

namespace {

// FireRed/LeafGreen's FLAG_SYS_POKEDEX_GET, set when Oak takes the parcel.
constexpr std::int64_t pokedexFlag = 0x829;

// The version's walkthrough read as the walkthrough model reads it, with the encyclopedia's place names.
ostrel::WalkthroughSpine spineOf(const quarn::WalkthroughStore& walkthrough, const quarn::DozoduzStore& store,
                                 GameVersion version)
{
  ostrel::WalkthroughSpine spine;
  spine.chapters = walkthrough.chapters(version);
  for (const auto& location : store.locations(version))
    spine.placeIDs.emplace(location.name, location.locationID);
  for (const auto& chapter : spine.chapters) {
    auto steps = walkthrough.steps(version, chapter.id);
    for (const auto& step : steps)
      spine.signalsByStep[step.id] = walkthrough.stepSignals(version, step.id);
    spine.stepsByChapter[chapter.id] = std::move(steps);
  }
  return spine;
}

TEST(WalkthroughFrontierData, AtNoBadgesTheCoachStaysBeforeTheFirstGymsTown)
{
  const auto path = quarn::test::generatedGameDataPath();
  if (!path)
    QUARN_SKIP_WITHOUT_GENERATED_DATA("the generated gamedata.sqlite is missing");
  auto store = std::make_shared<quarn::DozoduzSQLiteStore>(*path);
  const quarn::WalkthroughSQLiteStore walkthrough(path->string());
  const quarn::CoachEngine coach(store, quarn::InGameScoreEngine(store));

  // The places of each game up to its first gym's town, by the stored place names.
  const std::set<std::string> kanto = {"Pallet Town", "Route 1",         "Viridian City", "Route 22",
                                       "Route 2",     "Viridian Forest", "Pewter City"};
  const std::set<std::string> johto = {"New Bark Town", "Route 29",     "Cherrygrove City", "Route 30",
                                       "Route 31",      "Violet City", "Sprout Tower"};
  const std::set<std::string> hoenn = {"Littleroot Town", "Route 101",      "Oldale Town",    "Route 103",
                                       "Route 102",       "Petalburg City", "Route 104",      "Petalburg Woods",
                                       "Rustboro City"};
  const std::set<std::string> sinnoh = {"Twinleaf Town",  "Route 201",  "Lake Verity",   "Verity Lakefront",
                                        "Sandgem Town",   "Route 202",  "Jubilife City", "Route 203",
                                        "Oreburgh Gate",  "Oreburgh City", "Oreburgh Mine"};
  const std::set<std::string> unova = {"Nuvema Town", "Route 1", "Accumula Town", "Route 2", "Striaton City",
                                       "Dreamyard"};
  const std::set<std::string> unova2 = {"Aspertia City", "Route 19", "Floccesy Town", "Route 20",
                                        "Floccesy Ranch"};
  const std::map<GameVersion, const std::set<std::string>*> before = {
      {GameVersion::red, &kanto},        {GameVersion::blue, &kanto},       {GameVersion::yellow, &kanto},
      {GameVersion::gold, &johto},       {GameVersion::silver, &johto},     {GameVersion::crystal, &johto},
      {GameVersion::ruby, &hoenn},       {GameVersion::sapphire, &hoenn},   {GameVersion::emerald, &hoenn},
      {GameVersion::fireRed, &kanto},    {GameVersion::leafGreen, &kanto},  {GameVersion::diamond, &sinnoh},
      {GameVersion::pearl, &sinnoh},     {GameVersion::platinum, &sinnoh},  {GameVersion::heartGold, &johto},
      {GameVersion::soulSilver, &johto}, {GameVersion::black, &unova},      {GameVersion::white, &unova},
      {GameVersion::black2, &unova2},    {GameVersion::white2, &unova2},
  };
  for (const auto& [version, places] : before) {
    const std::string label(quarn::displayName(version));
    const ostrel::WalkthroughSpine spine = spineOf(walkthrough, *store, version);
    const std::set<std::int64_t> frontier = spine.frontier(0, false);
    quarn::SaveState state;
    state.version = version;
    // Generations I and II always hold the National Pokédex.
    state.nationalDexUnlocked = quarn::generation(version) <= 2;
    // FireRed and LeafGreen open Route 2 once Oak has the parcel and hands over the Pokédex.
    if (version == GameVersion::fireRed || version == GameVersion::leafGreen)
      state.knownStoryFlags = state.storyFlags = {pokedexFlag};
    std::set<std::string> suggested;
    for (const quarn::CatchTarget& target : coach.catchTargets(version, state, frontier)) {
      suggested.insert(target.locationName);
      EXPECT_TRUE(places->contains(target.locationName))
          << label << ": " << target.locationName << " is past the first gym's town";
    }
    EXPECT_GE(suggested.size(), 3U) << label;
  }

  // FireRed's road to Pewter: every place the story passes through counts, Route 2 and Viridian Forest once
  // the old man of Viridian City lets the player by.
  const ostrel::WalkthroughSpine fireRed = spineOf(walkthrough, *store, GameVersion::fireRed);
  const std::set<std::int64_t> frontier = fireRed.frontier(0, false);
  for (const char* place : {"Route 1", "Route 2", "Route 22", "Viridian Forest"})
    EXPECT_TRUE(frontier.contains(fireRed.placeIDs.at(place))) << place;
  quarn::SaveState state;
  state.version = GameVersion::fireRed;
  state.knownStoryFlags = {pokedexFlag};
  const auto suggestedPlaces = [&] {
    std::set<std::string> suggested;
    for (const quarn::CatchTarget& target : coach.catchTargets(GameVersion::fireRed, state, frontier))
      suggested.insert(target.locationName);
    return suggested;
  };
  EXPECT_EQ(suggestedPlaces(), (std::set<std::string>{"Route 1", "Route 22"}));
  state.storyFlags = {pokedexFlag};
  const std::set<std::string> suggested = suggestedPlaces();
  for (const char* place : {"Route 1", "Route 2", "Route 22", "Viridian Forest"})
    EXPECT_TRUE(suggested.contains(place)) << place;
}

} // namespace
