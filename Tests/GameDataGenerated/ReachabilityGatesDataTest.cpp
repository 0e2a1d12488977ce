// The gates of the generated gamedata.sqlite: wherever the coach, the effort-value board and the acquisition
// planner say a place or a way of meeting wild Pokémon is open, the save has what the game asks before it.
// The checks run over every version: the regions and field moves every save must show, and the story order of
// the walkthrough, past which no place may open without a gate table row naming its source; saves built at
// chosen points of HeartGold, Black, Platinum and Emerald are judged by the engines themselves. The database
// is found through QUARNKIT_TEST_DATA_DIR; without it the tests skip.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameDataGenerated/GeneratedDatabase.h"
#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Dozoduz/DozoduzSQLiteStore.h"
#include "QuarnKit/Engines/AcquisitionPlanner.h"
#include "QuarnKit/Engines/CoachEngine.h"
#include "QuarnKit/Engines/EVTrainingEngine.h"
#include "QuarnKit/Engines/EncounterAccess.h"
#include "QuarnKit/Engines/InGameScoreEngine.h"
#include "QuarnKit/GameData/SQLiteGameDataStore.h"
#include "QuarnKit/Gen2/Gen2Save.h"
#include "QuarnKit/Gen3/GBASave.h"
#include "QuarnKit/Gen3/Gen3SaveLayout.h"
#include "QuarnKit/Gen4/Gen4Save.h"
#include "QuarnKit/Gen4/Gen4SaveLayout.h"
#include "QuarnKit/Gen5/Gen5Save.h"
#include "QuarnKit/Gen5/Gen5SaveLayout.h"
#include "QuarnKit/Legality/Gen3ProvenanceResolver.h"
#include "QuarnKit/Progress/RequirementEvaluator.h"
#include "QuarnKit/Progress/SaveState.h"
#include "Support/Gen2ImageBuilder.h"
#include "Support/Gen3ImageBuilder.h"
#include "Support/Gen4ImageBuilder.h"
#include "Support/Gen5ImageBuilder.h"
#include "Support/TestGameDb.h"

namespace {

using quarn::GameVersion;
using quarn::RequirementEvaluator;
using quarn::SaveFact;
using quarn::SaveState;

// The facts a save of the version's generation records (as the save-state builders supply them).
quarn::SaveFacts factsOf(GameVersion version)
{
  switch (quarn::generation(version)) {
  case 3:
    return quarn::SaveFacts::all();
  case 4:
    return {SaveFact::badges, SaveFact::nationalDex, SaveFact::pokedex, SaveFact::ownedSpecies,
            SaveFact::bag,    SaveFact::postgame,    SaveFact::money};
  default:
    return {SaveFact::badges, SaveFact::nationalDex, SaveFact::pokedex, SaveFact::money};
  }
}

SaveState blankState(GameVersion version)
{
  SaveState s;
  s.version = version;
  s.supplied = factsOf(version);
  s.nationalDexUnlocked = quarn::generation(version) <= 2;
  s.money = 999999;
  return s;
}

void setBadges(SaveState& s, std::int64_t bits)
{
  s.badges = bits;
  s.badgeCount = std::popcount(static_cast<std::uint64_t>(bits));
}

// One wild encounter group of a place: where, in which area, by which method.
struct Way {
  std::int64_t locationID = 0;
  std::string place;
  std::optional<std::string> area;
  std::string method;
  std::optional<std::string> mapKind;
};

// A Generation IV save: the badge bytes, the progress byte (bit 0 cleared, bit 1 National Pokédex), key items
// and HMs in their pockets, and in HeartGold/SoulSilver the Safari Zone's six areas (left zeroed, which tells
// nothing, when not given).
SaveState gen4Save(quarn::Gen4SaveFile::Layout layout, GameVersion version, std::uint8_t badges,
                   std::uint8_t kantoBadges, std::uint8_t progress,
                   const std::vector<std::uint16_t>& keyItems, std::uint16_t hmCount,
                   const std::vector<std::uint8_t>& safariAreas = {})
{
  using Block = quarn::Gen4SaveFile::BlockKind;
  const auto& at = layout == quarn::Gen4SaveFile::Layout::heartGoldSoulSilver
                       ? quarn::Gen4SaveLayout::heartGoldSoulSilverOffsets
                   : layout == quarn::Gen4SaveFile::Layout::diamondPearl ? quarn::Gen4SaveLayout::diamondPearlOffsets
                                                                          : quarn::Gen4SaveLayout::platinumOffsets;
  quarn::test::Gen4ImageBuilder builder(layout);
  builder.setU8(Block::general, at.badges, badges).setU8(Block::general, at.progress, progress);
  if (at.kantoBadges)
    builder.setU8(Block::general, *at.kantoBadges, kantoBadges);
  const std::size_t keyPocket = at.bag + 4 * at.pocketSlots[0];
  const std::size_t machinePocket = keyPocket + 4 * at.pocketSlots[1];
  for (std::size_t i = 0; i < keyItems.size(); ++i)
    builder.setU16(Block::general, keyPocket + 4 * i, keyItems[i])
        .setU16(Block::general, keyPocket + 4 * i + 2, 1);
  for (std::uint16_t hm = 0; hm < hmCount; ++hm)
    builder.setU16(Block::general, machinePocket + 4 * hm, static_cast<std::uint16_t>(420 + hm))
        .setU16(Block::general, machinePocket + 4 * hm + 2, 1);
  for (std::size_t slot = 0; slot < safariAreas.size(); ++slot)
    builder.setU8(Block::general,
                  quarn::Gen4SaveLayout::hgssSafariLayout +
                      slot * quarn::Gen4SaveLayout::hgssSafariAreaStride,
                  safariAreas[slot]);
  return SaveState::from(quarn::Gen4Save(builder.build()), version);
}

SaveState blackSave(std::uint8_t badges)
{
  quarn::test::Gen5ImageBuilder builder(quarn::Gen5SaveFile::Layout::blackWhite);
  builder.setU8(quarn::Gen5Save::moneyBlock, quarn::Gen5SaveLayout::badgesOffset, badges);
  return SaveState::from(quarn::Gen5Save(builder.build()), GameVersion::black);
}

// READY as the legendary board and the encyclopedia show it: nothing unmet or unknown, and a met requirement.
bool ready(const quarn::AcquisitionPath& path)
{
  return path.unmetCount == 0 && path.unknownCount == 0 &&
         std::any_of(path.steps.begin(), path.steps.end(), [](const quarn::AcquisitionStep& step) {
           return step.requirement && step.status == quarn::StepStatus::met;
         });
}

// What the engines offer a save: the coach's targets and every stat's effort-value spots, as "place|method".
struct Offers {
  std::vector<std::pair<std::int64_t, std::string>> rows; // location id, method
  std::set<std::string> places;
};

class ReachabilityGates : public quarn::test::GeneratedDatabaseTest {
protected:
  void SetUp() override
  {
    GeneratedDatabaseTest::SetUp();
    if (!IsSkipped() && !HasFatalFailure())
      store_ = std::make_shared<quarn::DozoduzSQLiteStore>(databasePath());
  }

  // Every place, area and method of the version's encounter data that the engines can offer.
  std::vector<Way> waysOf(GameVersion version) const
  {
    std::vector<Way> ways;
    for (const quarn::TolvLocation& place : store_->locations(version)) {
      std::set<std::pair<std::optional<std::string>, std::string>> seen;
      for (const auto& e : store_->encountersAtLocation(version, place.locationID))
        if (seen.emplace(e.area, e.method).second)
          ways.push_back({place.locationID, place.name, e.area, e.method, place.mapKind});
    }
    return ways;
  }

  // The ways of one place of the version.
  std::vector<Way> waysAt(GameVersion version, const std::string& place) const
  {
    std::vector<Way> out;
    for (const Way& way : waysOf(version))
      if (way.place == place)
        out.push_back(way);
    return out;
  }

  bool reachable(const Way& way, const SaveState& state) const
  {
    return quarn::EncounterAccess::of(*store_, state.version, way.locationID)
        .reachable(way.area, way.method, RequirementEvaluator(state));
  }

  // What the coach and the effort-value board offer the save, every stat's spots included.
  Offers offers(const SaveState& state) const
  {
    Offers out;
    const quarn::CoachEngine coach(store_, quarn::InGameScoreEngine(store_));
    for (const quarn::CatchTarget& t : coach.catchTargets(state.version, state)) {
      out.rows.emplace_back(t.locationID, t.method);
      out.places.insert(t.locationName);
    }
    const quarn::EVTrainingEngine board(store_);
    for (const quarn::EVStat stat : quarn::allEVStats)
      for (const quarn::EVTrainingSpot& spot : board.topSpots(state.version, state, stat, 1000)) {
        out.rows.emplace_back(spot.locationID, spot.method);
        out.places.insert(spot.locationName);
      }
    return out;
  }

  // The catch step of the species' best wild path, when it has one.
  std::optional<quarn::AcquisitionStep> bestCatch(const SaveState& state, std::int64_t species) const
  {
    const quarn::AcquisitionPlanner planner(store_);
    for (const quarn::AcquisitionPath& path : planner.plan(state.version, species, "base", state).paths)
      if (path.method == quarn::AcquisitionMethod::wild)
        return path.steps.back();
    return std::nullopt;
  }

  // The paths of the species' plan made by a method.
  std::vector<quarn::AcquisitionPath> pathsBy(const SaveState& state, std::int64_t species,
                                              quarn::AcquisitionMethod method) const
  {
    std::vector<quarn::AcquisitionPath> out;
    const quarn::AcquisitionPlanner planner(store_);
    for (const quarn::AcquisitionPath& path : planner.plan(state.version, species, "base", state).paths)
      if (path.method == method)
        out.push_back(path);
    return out;
  }

  std::optional<std::int64_t> placeID(GameVersion version, const std::string& name) const
  {
    for (const quarn::TolvLocation& place : store_->locations(version))
      if (place.name == name)
        return place.locationID;
    return std::nullopt;
  }

  std::map<std::int64_t, std::string> placeNames(GameVersion version) const
  {
    std::map<std::int64_t, std::string> names;
    for (const quarn::TolvLocation& place : store_->locations(version))
      names.try_emplace(place.locationID, place.name);
    return names;
  }

  std::shared_ptr<quarn::DozoduzSQLiteStore> store_;
};

std::string describe(const Way& way)
{
  return way.place + (way.area ? " (" + *way.area + ")" : "") + " by " + way.method;
}

// Kanto opens in HeartGold/SoulSilver and Gold/Silver/Crystal only once the League is beaten; before it only
// the League's own road (Routes 26 and 27, Tohjo Falls, Victory Road) is walked.
TEST_F(ReachabilityGates, KantoWaitsForTheLeague)
{
  const std::set<std::string> leagueRoad = {"Route 26", "Route 27", "Tohjo Falls", "Victory Road",
                                            "Indigo Plateau"};
  for (const GameVersion version : {GameVersion::heartGold, GameVersion::soulSilver, GameVersion::gold,
                                    GameVersion::silver, GameVersion::crystal}) {
    // Every Johto badge and everything a save can hold, short of the Hall of Fame.
    SaveState johto = blankState(version);
    setBadges(johto, 0xFF);
    johto.hms = {1, 2, 3, 4, 5, 6, 7, 8};
    johto.nationalDexUnlocked = true;
    std::size_t kanto = 0;
    for (const Way& way : waysOf(version)) {
      const bool inKanto = way.mapKind && way.mapKind->starts_with("kanto");
      if (!inKanto || leagueRoad.contains(way.place))
        continue;
      ++kanto;
      EXPECT_FALSE(reachable(way, johto)) << quarn::rawValue(version) << ": " << describe(way);
    }
    EXPECT_GT(kanto, 40U) << quarn::rawValue(version);
  }
}

// Surf, Waterfall and Rock Smash encounters need their HM where a save records HMs, and a badge the story
// wins only after the HM where it does not.
TEST_F(ReachabilityGates, FieldMoveWaysNeedTheirMove)
{
  const std::map<std::string, std::int64_t> hmOfMethod = {
      {"surf", 3}, {"surf_spots", 3}, {"swarm_surf", 3}, {"rock_smash", 6}, {"waterfall", 7}, {"dive", 8}};
  for (const GameVersion version : quarn::allGameVersions) {
    for (const Way& way : waysOf(version)) {
      const auto hm = hmOfMethod.find(way.method);
      // Rock Smash is a TM in Gold/Silver/Crystal, an HM from Generation III on.
      if (hm == hmOfMethod.end() || (way.method == "rock_smash" && quarn::generation(version) <= 2))
        continue;
      SaveState state = blankState(version);
      if (factsOf(version).contains(SaveFact::bag)) {
        // Everything but the move's HM.
        setBadges(state, (std::int64_t{1} << state.badgeSlots()) - 1);
        state.hms = {1, 2, 3, 4, 5, 6, 7, 8};
        state.hms.erase(hm->second);
        state.postgameComplete = true;
        state.nationalDexUnlocked = true;
      }
      // Without the bag the save shows the move only by its badges: none here.
      EXPECT_FALSE(reachable(way, state)) << quarn::rawValue(version) << ": " << describe(way);
    }
  }
}

// The story order of each version's walkthrough: with a save at k badges, holding everything the walkthrough
// collects before the next badge, every place the engines offer is one the walkthrough has reached by then,
// or one a gate table row names with its source (a side road the story does not walk, opened at that point).
TEST_F(ReachabilityGates, NoPlaceOpensAheadOfTheStoryWithoutAGateRow)
{
  for (const GameVersion version : quarn::allGameVersions) {
    const std::string v(quarn::rawValue(version));
    std::map<std::string, std::int64_t> placeIDs;
    for (const quarn::TolvLocation& place : store_->locations(version))
      placeIDs.try_emplace(place.name, place.locationID);
    std::set<std::int64_t> named;
    for (const std::string& id :
         column("SELECT DISTINCT location_id FROM location_gate WHERE version = '" + v +
                "' AND location_id IS NOT NULL AND area IS NULL AND method IS NULL"))
      named.insert(std::stoll(id));
    std::set<std::int64_t> knownFlags;
    for (const std::string& id : column("SELECT flag_id FROM story_flag WHERE version = '" + v + "'"))
      knownFlags.insert(std::stoll(id));

    // The story's steps in order, with their places and what they give.
    struct Step {
      std::set<std::int64_t> places;
      std::vector<std::pair<std::string, std::int64_t>> signals;
    };
    std::vector<Step> steps;
    for (const std::string& row :
         rows("SELECT s.id, coalesce(s.location_id, ''), coalesce(s.route_line, '') FROM walkthrough_step s "
              "JOIN walkthrough_chapter c ON c.id = s.chapter_id WHERE s.version = '" +
              v + "' AND c.kind NOT IN ('optional', 'glitch', 'postgame') ORDER BY c.ord, s.ord")) {
      std::istringstream fields(row);
      std::string id, location, route;
      std::getline(fields, id, '|');
      std::getline(fields, location, '|');
      std::getline(fields, route);
      Step step;
      if (!location.empty())
        step.places.insert(std::stoll(location));
      quarn::test::addRoutePlaces(route, placeIDs, step.places);
      for (const std::string& signal :
           rows("SELECT kind, param FROM walkthrough_step_signal WHERE step_id = " + id + " ORDER BY ord")) {
        const auto bar = signal.find('|');
        step.signals.emplace_back(signal.substr(0, bar), std::stoll(signal.substr(bar + 1)));
      }
      steps.push_back(std::move(step));
    }
    std::vector<std::int64_t> badgeOrder;
    for (const Step& step : steps)
      for (const auto& [kind, param] : step.signals)
        if (kind == "badge" && std::find(badgeOrder.begin(), badgeOrder.end(), param) == badgeOrder.end())
          badgeOrder.push_back(param);
    ASSERT_GE(badgeOrder.size(), 8U) << v;

    const std::vector<Way> ways = waysOf(version);
    for (std::size_t k = 0; k <= 8; ++k) {
      SaveState state = blankState(version);
      state.knownStoryFlags = knownFlags;
      std::set<std::int64_t> frontier;
      std::int64_t badges = 0;
      for (const Step& step : steps) {
        frontier.insert(step.places.begin(), step.places.end());
        bool next = false;
        for (const auto& [kind, param] : step.signals) {
          if (kind == "badge") {
            const bool held =
                std::find(badgeOrder.begin(), badgeOrder.begin() + static_cast<std::ptrdiff_t>(k), param) !=
                badgeOrder.begin() + static_cast<std::ptrdiff_t>(k);
            if (held)
              badges |= std::int64_t{1} << (param - 1);
            else if (k < badgeOrder.size() && param == badgeOrder[k])
              next = true;
          } else if (kind == "key_item") {
            state.keyItems.insert(param);
            state.bagItems.insert(param);
          } else if (kind == "bag_item") {
            state.bagItems.insert(param);
            if (quarn::generation(version) == 3 && param >= 339 && param <= 346)
              state.hms.insert(param - 338);
            if (quarn::generation(version) == 4 && param >= 420 && param <= 427)
              state.hms.insert(param - 419);
          } else if (kind == "story_flag" && knownFlags.contains(param)) {
            state.storyFlags.insert(param);
          } else if (kind == "national_dex") {
            state.nationalDexUnlocked = true;
          }
        }
        if (next)
          break;
      }
      setBadges(state, badges);
      std::set<std::string> ahead;
      for (const Way& way : ways)
        if (!frontier.contains(way.locationID) && !named.contains(way.locationID) && reachable(way, state))
          ahead.insert(way.place);
      for (const std::string& place : ahead)
        ADD_FAILURE() << v << " at " << k << " badges: " << place
                      << " opens before the walkthrough reaches it, and no gate row names it";
    }
  }
}

// Every row of the gate tables names where it comes from.
TEST_F(ReachabilityGates, EveryGateNamesItsSource)
{
  EXPECT_EQ(firstValue("SELECT count(*) FROM location_gate WHERE trim(source) = ''"), "0");
  for (const GameVersion version : quarn::allGameVersions)
    EXPECT_NE(firstValue(std::string("SELECT count(*) FROM location_gate WHERE version = '") +
                         std::string(quarn::rawValue(version)) + "'"),
              "0")
        << quarn::rawValue(version);
}

// HeartGold at five Johto badges: the coach and the board offer no place of Kanto, and the planner neither
// sends the player there (Pikachu lives only in Kanto) nor prefers it over Johto (Spearow at four badges).
TEST_F(ReachabilityGates, HeartGoldBeforeTheLeagueKeepsToJohto)
{
  using Layout = quarn::Gen4SaveFile::Layout;
  // Five Johto badges with the key items and HMs of that point of the story.
  const SaveState five =
      gen4Save(Layout::heartGoldSoulSilver, GameVersion::heartGold, 0x1F, 0, 0, {450, 445, 446, 477}, 6);
  // Kanto past the League's road; Route 27 and Tohjo Falls lie across the water Surf crosses at four badges.
  std::map<std::int64_t, std::string> kanto;
  for (const quarn::TolvLocation& place : store_->locations(GameVersion::heartGold))
    if (place.mapKind == "kanto" && place.name != "Route 27" && place.name != "Tohjo Falls")
      kanto.emplace(place.locationID, place.name);
  const Offers offered = offers(five);
  ASSERT_GT(offered.rows.size(), 20U);
  for (const auto& [location, method] : offered.rows)
    EXPECT_FALSE(kanto.contains(location)) << kanto[location] << " by " << method;

  const auto pikachu = bestCatch(five, 25);
  ASSERT_TRUE(pikachu);
  EXPECT_NE(pikachu->status, quarn::StepStatus::met) << pikachu->title;

  const SaveState four =
      gen4Save(Layout::heartGoldSoulSilver, GameVersion::heartGold, 0x0F, 0, 0, {450, 445, 477}, 6);
  const auto spearow = bestCatch(four, 21);
  ASSERT_TRUE(spearow);
  EXPECT_EQ(spearow->status, quarn::StepStatus::met) << spearow->title;
  EXPECT_TRUE(spearow->title.ends_with("Route 46") || spearow->title.ends_with("Route 33")) << spearow->title;

  // After the Hall of Fame with a Kanto badge, Kanto counts.
  const SaveState cleared = gen4Save(Layout::heartGoldSoulSilver, GameVersion::heartGold, 0xFF, 0x01, 0x03,
                                     {450, 445, 446, 477, 456}, 7);
  const auto kantoPikachu = bestCatch(cleared, 25);
  ASSERT_TRUE(kantoPikachu);
  EXPECT_EQ(kantoPikachu->status, quarn::StepStatus::met) << kantoPikachu->title;
}

// HeartGold's Safari Zone holds the six areas of the save's own layout. A cleared save laid out as one of the
// starting sets (Plains, Swamp, Meadow, Wetland, Peak, Forest) is offered none of the other areas' Pokémon:
// Trapinch lives only in the Desert, which no starting set holds. Laid out with the Desert, it is offered the
// Desert, and a save that cannot tell its layout is offered no area at all.
TEST_F(ReachabilityGates, HeartGoldSafariZoneOffersTheSaveLayoutsAreas)
{
  using Layout = quarn::Gen4SaveFile::Layout;
  const std::vector<std::string> areaNames = {"Plains",      "Meadow",    "Savannah", "Peak",
                                              "Rocky Beach", "Wetland",   "Forest",   "Swamp",
                                              "Marshland",   "Wasteland", "Mountain", "Desert"};
  const auto zone = placeID(GameVersion::heartGold, "Safari Zone");
  ASSERT_TRUE(zone);
  const std::vector<std::uint16_t> keyItems = {450, 445, 446, 477, 456};
  const auto save = [&](const std::vector<std::uint8_t>& layout) {
    return gen4Save(Layout::heartGoldSoulSilver, GameVersion::heartGold, 0xFF, 0xFF, 0x03, keyItems, 8,
                    layout);
  };
  const std::vector<std::uint8_t> starting = {0, 7, 1, 5, 3, 6};
  const std::vector<std::uint8_t> desert = {11, 4, 0, 1, 2, 3};
  std::vector<Way> safariWays;
  for (const Way& way : waysOf(GameVersion::heartGold))
    if (way.locationID == *zone)
      safariWays.push_back(way);
  ASSERT_GT(safariWays.size(), 60U);

  for (const auto& layout : {starting, desert}) {
    const SaveState state = save(layout);
    ASSERT_TRUE(state.safariLayout);
    std::set<std::string> held;
    for (const std::uint8_t area : layout)
      held.insert(areaNames[area]);
    std::set<std::string> reached;
    for (const Way& way : safariWays) {
      ASSERT_TRUE(way.area) << describe(way);
      const bool open = reachable(way, state);
      EXPECT_EQ(open && !held.contains(*way.area), false) << describe(way);
      if (open)
        reached.insert(*way.area);
    }
    EXPECT_EQ(reached, held);
    const quarn::CoachEngine coach(store_, quarn::InGameScoreEngine(store_));
    bool trapinchOffered = false;
    for (const quarn::CatchTarget& t : coach.catchTargets(state.version, state)) {
      if (t.locationID == *zone) {
        ASSERT_TRUE(t.area);
        EXPECT_TRUE(held.contains(*t.area)) << *t.area;
      }
      trapinchOffered = trapinchOffered || t.speciesKey == 328;
    }
    const auto trapinch = bestCatch(state, 328);
    ASSERT_TRUE(trapinch);
    if (layout == desert) {
      EXPECT_TRUE(trapinchOffered);
      EXPECT_EQ(trapinch->status, quarn::StepStatus::met) << trapinch->title;
    } else {
      EXPECT_FALSE(trapinchOffered);
      EXPECT_EQ(trapinch->status, quarn::StepStatus::unmet) << trapinch->title;
    }
  }

  // A zeroed Safari chunk tells no layout: every area is unknown, none offered.
  const SaveState untold = save({});
  EXPECT_FALSE(untold.safariLayout);
  for (const Way& way : safariWays)
    EXPECT_EQ(quarn::EncounterAccess::of(*store_, GameVersion::heartGold, *zone)
                  .status(way.area, way.method, RequirementEvaluator(untold)),
              quarn::StepStatus::unknown)
        << describe(way);
  const auto trapinch = bestCatch(untold, 328);
  ASSERT_TRUE(trapinch);
  EXPECT_EQ(trapinch->status, quarn::StepStatus::unknown) << trapinch->title;
}

// Black at five badges: no Surf way and no place the story opens only after later badges or the Hall of Fame,
// on the boards or as a met step of the planner.
TEST_F(ReachabilityGates, BlackAtFiveBadgesOffersNoSurfAndNoLaterPlace)
{
  const SaveState five = blackSave(0x1F);
  const std::set<std::string> later = {
      "Twist Mountain",   "Icirrus City", "Dragonspiral Tower", "Route 8",     "Moor of Icirrus",
      "Route 9",          "Route 10",     "Undella Town",       "Undella Bay", "Village Bridge",
      "Marvelous Bridge", "Route 11",     "Route 14",           "Route 17",    "Route 18",
      "Victory Road",     "Giant Chasm",  "Abundant Shrine"};
  const std::map<std::int64_t, std::string> names = placeNames(GameVersion::black);
  const Offers offered = offers(five);
  ASSERT_GT(offered.rows.size(), 20U);
  for (const auto& [location, method] : offered.rows) {
    const std::string& place = names.at(location);
    EXPECT_FALSE(method.starts_with("surf")) << place << " by " << method;
    EXPECT_FALSE(later.contains(place)) << place << " by " << method;
  }

  // A species met only at such places or by surfing is never met on the planner's word.
  std::map<std::int64_t, bool> onlyLater;
  for (const std::string& row :
       rows("SELECT e.species_key, l.name, e.method FROM gen5_encounter e JOIN "
            "gen5_location l ON l.version = e.version AND l.location_id = e.location_id "
            "WHERE e.version = 'black'")) {
    std::istringstream fields(row);
    std::string species, place, method;
    std::getline(fields, species, '|');
    std::getline(fields, place, '|');
    std::getline(fields, method);
    const bool isLater = later.contains(place) || method.starts_with("surf");
    const auto [it, added] = onlyLater.try_emplace(std::stoll(species), isLater);
    if (!added)
      it->second = it->second && isLater;
  }
  std::size_t judged = 0;
  for (const auto& [species, laterOnly] : onlyLater) {
    if (!laterOnly)
      continue;
    ++judged;
    if (const auto step = bestCatch(five, species)) {
      EXPECT_NE(step->status, quarn::StepStatus::met) << "#" << species << ": " << step->title;
    }
  }
  EXPECT_GT(judged, 10U);
}

// Platinum's Trophy Garden shows its daily species only once the National Pokédex is held.
TEST_F(ReachabilityGates, PlatinumTrophyGardenWaitsForTheNationalDex)
{
  using Layout = quarn::Gen4SaveFile::Layout;
  const std::vector<std::uint16_t> keyItems = {450, 431};
  const SaveState without = gen4Save(Layout::platinum, GameVersion::platinum, 0xFF, 0, 0x01, keyItems, 8);
  const SaveState with = gen4Save(Layout::platinum, GameVersion::platinum, 0xFF, 0, 0x03, keyItems, 8);
  for (const std::int64_t species : {440, 298}) { // Happiny, Azurill
    const auto before = bestCatch(without, species);
    ASSERT_TRUE(before) << species;
    EXPECT_NE(before->status, quarn::StepStatus::met) << before->title;
    const auto after = bestCatch(with, species);
    ASSERT_TRUE(after) << species;
    EXPECT_EQ(after->status, quarn::StepStatus::met) << after->title;
  }
  const auto daily = [](const Offers& offered) {
    return std::any_of(offered.rows.begin(), offered.rows.end(),
                       [](const auto& row) { return row.second == "trophy_garden_daily"; });
  };
  EXPECT_FALSE(daily(offers(without)));
  EXPECT_TRUE(daily(offers(with)));
}

// Emerald's Magma Hideout opens only to the Magma Emblem.
TEST_F(ReachabilityGates, EmeraldMagmaHideoutWaitsForTheEmblem)
{
  const auto emerald = [&](bool emblem) {
    quarn::test::Gen3ImageBuilder builder(quarn::GameVariant::emerald);
    builder.money(30000);
    // Six badges, the errands up to Fortree done, HM01 to HM06, the Go-Goggles and the Devon Scope.
    for (std::size_t badge = 0; badge < 6; ++badge)
      builder.flag(0x867 + badge);
    for (std::size_t flag : {0x90, 0xbd, 0xdd, 0x11d})
      builder.flag(flag);
    for (int hm = 0; hm < 6; ++hm)
      builder.bagSlot(3, hm, static_cast<std::uint16_t>(339 + hm), 1);
    int slot = 0;
    for (std::uint16_t item : {279, 288, 259})
      builder.bagSlot(1, slot++, item, 1);
    if (emblem)
      builder.bagSlot(1, slot, 375, 1);
    return SaveState::from(quarn::GBASave(builder.build()), GameVersion::emerald, *store_, {}, {}, {}, {});
  };
  EXPECT_FALSE(offers(emerald(false)).places.contains("Magma Hideout"));
  EXPECT_TRUE(offers(emerald(true)).places.contains("Magma Hideout"));
}

// Feebas is fished on its tiles of Route 119 in Ruby, Sapphire and Emerald: a wild species of the version,
// planned there behind Route 119's Surf.
TEST_F(ReachabilityGates, FeebasComesFromItsRoute119Tiles)
{
  const auto data = std::make_shared<quarn::SQLiteGameDataStore>(databasePath());
  const quarn::Gen3ProvenanceResolver resolver(data);
  for (const GameVersion version : {GameVersion::ruby, GameVersion::sapphire, GameVersion::emerald}) {
    const quarn::SpeciesProvenance feebas = resolver.provenance(328, version); // Feebas's internal index
    EXPECT_TRUE(feebas.flags.contains(quarn::ProvenanceFlags::localWild)) << quarn::rawValue(version);
    EXPECT_FALSE(feebas.dataGapReason)
        << quarn::rawValue(version) << ": " << feebas.dataGapReason.value_or("");
  }
  SaveState surfer = blankState(GameVersion::emerald);
  setBadges(surfer, 0x1F);
  surfer.hms = {1, 3, 4, 5, 6};
  surfer.bagItems = {262};
  const auto step = bestCatch(surfer, 349);
  ASSERT_TRUE(step);
  EXPECT_EQ(step->title, "Catch a Feebas in Route 119");
  EXPECT_EQ(step->status, quarn::StepStatus::met);
  surfer.hms.erase(3);
  EXPECT_NE(bestCatch(surfer, 349)->status, quarn::StepStatus::met);
}

// A Generation III save: the first `badges` badges, the HMs given (HM01 to HM08 unless told), the flags and story
// variables given, and the National Pokédex and the game-cleared flag when asked.
struct Gen3Progress {
  quarn::GameVariant variant = quarn::GameVariant::emerald;
  std::size_t badges = 8;
  std::vector<std::uint16_t> hms{1, 2, 3, 4, 5, 6, 7, 8};
  std::vector<std::size_t> flags;
  std::vector<std::pair<std::uint16_t, std::uint16_t>> vars;
  std::vector<std::uint16_t> keyItems;
  bool nationalDex = false;
};

SaveState gen3Save(const Gen3Progress& p, GameVersion version, const quarn::DozoduzStore& store)
{
  const auto& at = quarn::Gen3SaveLayout::familyOffsets(p.variant);
  quarn::test::Gen3ImageBuilder builder(p.variant);
  builder.money(30000);
  for (std::size_t badge = 0; badge < p.badges; ++badge)
    builder.flag(at.firstBadgeFlag + badge);
  for (const std::size_t flag : p.flags)
    builder.flag(flag);
  for (const auto& [number, value] : p.vars)
    builder.storyVar(number, value);
  int hmSlot = 0;
  for (const std::uint16_t hm : p.hms)
    builder.bagSlot(3, hmSlot++, static_cast<std::uint16_t>(338 + hm), 1);
  int slot = 0;
  for (const std::uint16_t item : p.keyItems)
    builder.bagSlot(1, slot++, item, 1);
  if (p.nationalDex) {
    const std::uint8_t marker[] = {at.nationalDexMarker};
    builder.section(0, at.nationalDexMarkerOffset, marker);
  }
  return SaveState::from(quarn::GBASave(builder.build()), version, store, {}, {}, {}, {});
}

// Black at five badges: the Dreamyard's basement and outer dark grass open only after N and Ghetsis, Route 1's
// dark grass only by surfing to its western half; neither is offered, and no monkey of the Dreamyard gift is
// READY, since the gift follows the starter, which a Generation V save does not record.
TEST_F(ReachabilityGates, BlackAtFiveBadgesLeavesTheDreamyardBasementRouteOnesWestAndTheMonkeysOut)
{
  const SaveState five = blackSave(0x1F);
  const std::map<std::int64_t, std::string> names = placeNames(GameVersion::black);
  const auto closed = [&](std::int64_t location, const std::string& method) {
    const std::string& place = names.at(location);
    return (place == "Dreamyard" || place == "Route 1") && method == "dark_grass";
  };
  const Offers offered = offers(five);
  ASSERT_GT(offered.rows.size(), 20U);
  for (const auto& [location, method] : offered.rows)
    EXPECT_FALSE(closed(location, method)) << names.at(location) << " by " << method;

  std::size_t ways = 0;
  for (const Way& way : waysOf(GameVersion::black)) {
    if (!closed(way.locationID, way.method))
      continue;
    ++ways;
    EXPECT_FALSE(reachable(way, five)) << describe(way);
  }
  EXPECT_EQ(ways, 3U); // the basement, the outer dark grass and Route 1's west
  // Surf opens Route 1's west with the seventh badge; the Dreamyard's parts stay unknown to the save.
  const SaveState seven = blackSave(0x7F);
  for (const Way& way : waysOf(GameVersion::black)) {
    if (closed(way.locationID, way.method)) {
      EXPECT_EQ(reachable(way, seven), way.place == "Route 1") << describe(way);
    }
  }

  // A species the two places hold only in those tables is never caught there on the planner's word.
  for (const std::string& place : {std::string("Dreamyard"), std::string("Route 1")}) {
    const auto id = placeID(GameVersion::black, place);
    ASSERT_TRUE(id) << place;
    std::map<std::int64_t, bool> onlyClosed;
    for (const auto& e : store_->encountersAtLocation(GameVersion::black, *id)) {
      const auto [it, added] = onlyClosed.try_emplace(e.speciesKey, e.method == "dark_grass");
      if (!added)
        it->second = it->second && e.method == "dark_grass";
    }
    for (const auto& [species, closedOnly] : onlyClosed) {
      const auto step = bestCatch(five, species);
      if (closedOnly && step && step->status == quarn::StepStatus::met) {
        EXPECT_FALSE(step->title.ends_with(" " + place)) << "#" << species << ": " << step->title;
      }
    }
  }

  for (const SaveState& state : {five, blackSave(0xFF)})
    for (const std::int64_t monkey : {511, 513, 515}) {
      const auto gifts = pathsBy(state, monkey, quarn::AcquisitionMethod::gift);
      ASSERT_EQ(gifts.size(), 1U) << monkey;
      EXPECT_FALSE(ready(gifts.front())) << monkey;
      EXPECT_EQ(gifts.front().unknownCount, 1) << monkey;
    }
}

// Emerald: the Regi doors open only once the Sealed Chamber sets FLAG_REGI_DOORS_OPENED (0xE4); until then no
// Regi is READY, whatever else the save holds. Mirage Island's grass (on Route 130) is never offered as open now.
TEST_F(ReachabilityGates, EmeraldRegisWaitForTheSealedChamberAndMirageIslandIsNeverNow)
{
  Gen3Progress p;
  p.flags = {0x90, 0xbd, 0xdd, 0x11d, 0x864}; // the errands to Fortree and the Hall of Fame
  p.keyItems = {279, 288, 259};
  p.nationalDex = true;
  const SaveState shut = gen3Save(p, GameVersion::emerald, *store_);
  p.flags.push_back(0xe4);
  const SaveState open = gen3Save(p, GameVersion::emerald, *store_);
  ASSERT_TRUE(shut.knownStoryFlags.contains(0xe4));
  for (const std::int64_t regi : {377, 378, 379}) {
    const auto before = pathsBy(shut, regi, quarn::AcquisitionMethod::staticEncounter);
    ASSERT_EQ(before.size(), 1U) << regi;
    EXPECT_FALSE(ready(before.front())) << regi;
    EXPECT_GT(before.front().unmetCount, 0) << regi;
    const auto after = pathsBy(open, regi, quarn::AcquisitionMethod::staticEncounter);
    ASSERT_EQ(after.size(), 1U) << regi;
    EXPECT_TRUE(ready(after.front())) << regi << ": " << after.front().steps.front().title;
  }

  const auto route130 = placeID(GameVersion::emerald, "Route 130");
  ASSERT_TRUE(route130);
  for (const auto& [location, method] : offers(open).rows)
    EXPECT_FALSE(location == *route130 && method == "grass");
  const auto wynaut = bestCatch(open, 360);
  ASSERT_TRUE(wynaut);
  EXPECT_NE(wynaut->status, quarn::StepStatus::met) << wynaut->title;
}

// FireRed after the League: the Altering Cave holds Zubat until a Mystery Event changes its table, and the one
// roamer Celio's link sets off is the starter's (a Bulbasaur save gets Entei), READY only after the link.
TEST_F(ReachabilityGates, FireRedAfterTheLeagueOffersAlteringCaveZubatAndTheStartersRoamer)
{
  Gen3Progress p;
  p.variant = quarn::GameVariant::fireRedLeafGreen;
  p.flags = {0x82C, 0x829, 0x846};                  // the Hall of Fame, the Pokédex, the Rainbow Pass
  p.vars = {{0x4031, 0}};                            // VAR_STARTER_MON: Bulbasaur
  p.keyItems = {};
  p.nationalDex = true;
  const SaveState beforeLink = gen3Save(p, GameVersion::fireRed, *store_);
  p.flags.push_back(0x5c); // FLAG_HIDE_CERULEAN_CAVE_GUARD, set as Celio's machine links
  const SaveState linked = gen3Save(p, GameVersion::fireRed, *store_);
  ASSERT_EQ(linked.starterChoice, std::optional<std::int64_t>(0));

  const auto cave = placeID(GameVersion::fireRed, "Altering Cave");
  ASSERT_TRUE(cave);
  // The engines pick each species' best place, so the cave's Zubat may be offered elsewhere; nothing else is
  // offered there.
  const quarn::CoachEngine coach(store_, quarn::InGameScoreEngine(store_));
  for (const quarn::CatchTarget& t : coach.catchTargets(GameVersion::fireRed, linked))
    EXPECT_TRUE(t.locationID != *cave || t.speciesKey == 41) << "#" << t.speciesKey;
  std::size_t tables = 0;
  for (const Way& way : waysOf(GameVersion::fireRed)) {
    if (way.locationID != *cave)
      continue;
    ++tables;
    EXPECT_EQ(reachable(way, linked), way.area == "A") << describe(way);
  }
  EXPECT_EQ(tables, 9U);
  const auto mareep = bestCatch(linked, 179);
  ASSERT_TRUE(mareep);
  EXPECT_NE(mareep->status, quarn::StepStatus::met) << mareep->title;

  const std::map<std::int64_t, bool> readyAfterLink = {{243, false}, {244, true}, {245, false}};
  for (const auto& [beast, expected] : readyAfterLink) {
    const auto before = pathsBy(beforeLink, beast, quarn::AcquisitionMethod::roaming);
    ASSERT_EQ(before.size(), 1U) << beast;
    EXPECT_FALSE(ready(before.front())) << beast;
    const auto after = pathsBy(linked, beast, quarn::AcquisitionMethod::roaming);
    ASSERT_EQ(after.size(), 1U) << beast;
    EXPECT_EQ(ready(after.front()), expected) << beast;
  }
}

// Gates the games' maps decide, as the walk of their blocks finds them: Route 115's grass lies across water
// (Surf), Meteor Falls' basement is entered from above the falls (Waterfall), the Fiery Path has no boulder on its
// way through (no Strength), and FireRed's Ruby Path is a wall until Celio asks for the Ruby (National Pokédex).
TEST_F(ReachabilityGates, Gen3GatesFollowTheWalkOfTheMaps)
{
  // Offers name a place and a method; Route 115 has one grass table.
  const auto offered = [&](const SaveState& state, const Way& way) {
    const Offers o = offers(state);
    return std::any_of(o.rows.begin(), o.rows.end(), [&](const auto& row) {
      return row.first == way.locationID && row.second == way.method;
    });
  };

  // Emerald at no badge: Route 115's fishing, not its grass.
  Gen3Progress start;
  start.badges = 0;
  start.hms = {};
  const SaveState fresh = gen3Save(start, GameVersion::emerald, *store_);
  std::size_t grass = 0;
  for (const Way& way : waysAt(GameVersion::emerald, "Route 115")) {
    if (way.method != "grass")
      continue;
    ++grass;
    EXPECT_FALSE(reachable(way, fresh)) << describe(way);
    EXPECT_FALSE(offered(fresh, way)) << describe(way);
  }
  EXPECT_EQ(grass, 1U);

  // Emerald at five badges with Surf: Meteor Falls' first floor, not its basement.
  Gen3Progress surfer;
  surfer.badges = 5;
  surfer.flags = {0x90, 0xbd};
  const SaveState five = gen3Save(surfer, GameVersion::emerald, *store_);
  std::size_t basement = 0;
  for (const Way& way : waysAt(GameVersion::emerald, "Meteor Falls")) {
    const bool below = way.area && way.area->starts_with("B1F");
    basement += below ? 1 : 0;
    if (below || way.area == std::optional<std::string>("1F")) {
      EXPECT_EQ(reachable(way, five), !below) << describe(way);
    }
  }
  EXPECT_EQ(basement, 10U); // grass, surfing and three rods on B1F and its back room
  surfer.badges = 8;
  const SaveState eight = gen3Save(surfer, GameVersion::emerald, *store_);
  for (const Way& way : waysAt(GameVersion::emerald, "Meteor Falls"))
    EXPECT_TRUE(reachable(way, eight)) << describe(way);

  // Emerald at three badges without HM04: the Fiery Path.
  Gen3Progress noStrength;
  noStrength.badges = 3;
  noStrength.flags = {0x90, 0xbd};
  noStrength.hms = {1, 2, 3, 5, 6};
  const SaveState three = gen3Save(noStrength, GameVersion::emerald, *store_);
  const auto fiery = waysAt(GameVersion::emerald, "Fiery Path");
  ASSERT_FALSE(fiery.empty());
  for (const Way& way : fiery)
    EXPECT_TRUE(reachable(way, three)) << describe(way);
  for (const GameVersion version : {GameVersion::ruby, GameVersion::emerald}) {
    const auto id = placeID(version, "Fiery Path");
    ASSERT_TRUE(id);
    const auto access = quarn::EncounterAccess::of(*store_, version, *id);
    EXPECT_TRUE(access.placeReachable(RequirementEvaluator(gen3Save(noStrength, version, *store_))))
        << quarn::rawValue(version);
  }

  // FireRed at eight badges before the League: Mt. Ember's slopes, not the Ruby Path behind its wall.
  Gen3Progress kanto;
  kanto.variant = quarn::GameVariant::fireRedLeafGreen;
  kanto.flags = {0x829};
  const SaveState beforeLeague = gen3Save(kanto, GameVersion::fireRed, *store_);
  const std::set<std::string> rubyPath{"1F, cave behind Team Rocket", "B1F", "B2F", "B3F"};
  std::size_t ruby = 0;
  for (const Way& way : waysAt(GameVersion::fireRed, "Mt. Ember")) {
    const bool inside = way.area && rubyPath.contains(*way.area);
    ruby += inside ? 1 : 0;
    EXPECT_EQ(reachable(way, beforeLeague), !inside) << describe(way);
  }
  EXPECT_EQ(ruby, 8U); // grass and Rock Smash on each of the four floors
  kanto.flags.push_back(0x82C);
  kanto.nationalDex = true;
  const SaveState linked = gen3Save(kanto, GameVersion::fireRed, *store_);
  for (const Way& way : waysAt(GameVersion::fireRed, "Mt. Ember"))
    EXPECT_TRUE(reachable(way, linked)) << describe(way);
}

// Crystal at three badges: Route 42, Mt. Mortar, Mahogany Town, Route 43 and the Lake of Rage open with Ecruteak
// City (their gates only talk or take a toll); at two badges the Sudowoodo still closes them.
TEST_F(ReachabilityGates, CrystalAtThreeBadgesReachesRoute42AndMahogany)
{
  const auto crystal = [](std::uint8_t johto) {
    quarn::test::Gen2ImageBuilder builder(quarn::Gen2SaveFile::Family::crystal);
    builder.badges(johto, 0);
    return SaveState::from(quarn::Gen2Save(builder.build()), GameVersion::crystal);
  };
  const SaveState three = crystal(0x07);
  const SaveState two = crystal(0x03);
  const RequirementEvaluator atThree(three), atTwo(two);
  for (const std::string place : {"Route 42", "Mt. Mortar", "Mahogany Town", "Route 43", "Lake of Rage"}) {
    const auto id = placeID(GameVersion::crystal, place);
    ASSERT_TRUE(id) << place;
    const auto access = quarn::EncounterAccess::of(*store_, GameVersion::crystal, *id);
    EXPECT_TRUE(access.placeReachable(atThree)) << place;
    EXPECT_FALSE(access.placeReachable(atTwo)) << place;
  }
  EXPECT_TRUE(offers(three).places.contains("Route 42"));
  EXPECT_FALSE(offers(two).places.contains("Route 42"));
}

// Diamond's field-move code asks Surf for the Relic Badge (the fifth bit), Platinum's for the Fen Badge (the
// fourth): Diamond at four badges with HM03 is offered no Surf spot and plans no catch by surfing; at five it is.
TEST_F(ReachabilityGates, DiamondSurfsWithTheRelicBadge)
{
  using Layout = quarn::Gen4SaveFile::Layout;
  // The Bicycle and HM01 to HM04.
  const SaveState four = gen4Save(Layout::diamondPearl, GameVersion::diamond, 0x0F, 0, 0, {450}, 4);
  const SaveState five = gen4Save(Layout::diamondPearl, GameVersion::diamond, 0x1F, 0, 0, {450}, 4);
  ASSERT_TRUE(four.hms.contains(3));
  const auto surfing = [](const Offers& offered) {
    return std::count_if(offered.rows.begin(), offered.rows.end(),
                         [](const auto& row) { return row.second.starts_with("surf"); });
  };
  const Offers atFour = offers(four);
  ASSERT_GT(atFour.rows.size(), 20U);
  EXPECT_EQ(surfing(atFour), 0);
  EXPECT_GT(surfing(offers(five)), 0);
  std::size_t waters = 0;
  for (const Way& way : waysOf(GameVersion::diamond)) {
    if (way.method != "surf")
      continue;
    ++waters;
    EXPECT_FALSE(reachable(way, four)) << describe(way);
  }
  EXPECT_GT(waters, 10U);
  // Platinum's Fen Badge is its fourth bit.
  const SaveState platinum = gen4Save(Layout::platinum, GameVersion::platinum, 0x0F, 0, 0, {450}, 4);
  EXPECT_GT(surfing(offers(platinum)), 0);
}

// One-off ways judged as the scripts that give them: Emerald's Johto starters wait for the first 200 Hoenn
// species caught, not the National Pokédex; the Lavaridge Egg is READY at three badges, the old woman asking for
// nothing; Crystal's roaming beasts read UNKNOWN at three badges (the Burned Tower's scene may have released
// them; the save cannot tell) and READY with the Fog Badge.
TEST_F(ReachabilityGates, OneOffWaysFollowTheirScripts)
{
  Gen3Progress cleared;
  cleared.flags = {0x90, 0xbd, 0xdd, 0x11d, 0x864};
  cleared.keyItems = {279, 288, 259};
  cleared.nationalDex = true;
  const auto starterPath = [&](const SaveState& state) {
    const auto gifts = pathsBy(state, 155, quarn::AcquisitionMethod::gift);
    EXPECT_EQ(gifts.size(), 1U);
    return gifts.empty() ? quarn::AcquisitionPath{} : gifts.front();
  };
  const SaveState national = gen3Save(cleared, GameVersion::emerald, *store_);
  EXPECT_FALSE(ready(starterPath(national)));
  EXPECT_GT(starterPath(national).unmetCount, 0);

  // The same save with the first 200 Hoenn numbers caught.
  const auto& at = quarn::Gen3SaveLayout::familyOffsets(quarn::GameVariant::emerald);
  quarn::test::Gen3ImageBuilder builder(quarn::GameVariant::emerald);
  builder.money(30000);
  for (std::size_t badge = 0; badge < 8; ++badge)
    builder.flag(at.firstBadgeFlag + badge);
  for (const std::size_t flag : cleared.flags)
    builder.flag(flag);
  const std::uint8_t marker[] = {at.nationalDexMarker};
  builder.section(0, at.nationalDexMarkerOffset, marker);
  std::size_t hoenn = 0;
  for (const quarn::TolvListItem& item : store_->speciesList(GameVersion::emerald))
    if (item.regionalDexNum && *item.regionalDexNum <= 200 && item.formKey == "base") {
      builder.caught(static_cast<std::size_t>(item.nationalDex));
      ++hoenn;
    }
  ASSERT_EQ(hoenn, 200U);
  const SaveState complete =
      SaveState::from(quarn::GBASave(builder.build()), GameVersion::emerald, *store_, {}, {}, {}, {});
  EXPECT_TRUE(ready(starterPath(complete)));

  // Three badges, Route 111's rocks broken (HM06 and the Dynamo Badge) on the way to Lavaridge Town.
  Gen3Progress three;
  three.badges = 3;
  three.flags = {0x90, 0xbd};
  const SaveState atThree = gen3Save(three, GameVersion::emerald, *store_);
  const auto eggs = pathsBy(atThree, 360, quarn::AcquisitionMethod::gift);
  ASSERT_EQ(eggs.size(), 1U);
  // READY as the encyclopedia shows it: the egg asks for nothing, the town's road is open.
  EXPECT_EQ(eggs.front().unmetCount, 0);
  EXPECT_EQ(eggs.front().unknownCount, 0);
  ASSERT_FALSE(eggs.front().steps.empty());
  EXPECT_EQ(eggs.front().steps.back().status, quarn::StepStatus::met);
  // Short of the Dynamo Badge the road to the town is still closed.
  three.badges = 2;
  const auto early = pathsBy(gen3Save(three, GameVersion::emerald, *store_), 360, quarn::AcquisitionMethod::gift);
  ASSERT_EQ(early.size(), 1U);
  EXPECT_GT(early.front().unmetCount, 0);

  const auto crystal = [](std::uint8_t johto) {
    quarn::test::Gen2ImageBuilder gen2(quarn::Gen2SaveFile::Family::crystal);
    gen2.badges(johto, 0);
    return SaveState::from(quarn::Gen2Save(gen2.build()), GameVersion::crystal);
  };
  for (const std::int64_t beast : {243, 244}) {
    const auto before = pathsBy(crystal(0x07), beast, quarn::AcquisitionMethod::roaming);
    ASSERT_EQ(before.size(), 1U) << beast;
    EXPECT_EQ(before.front().unmetCount, 0) << beast;
    EXPECT_GT(before.front().unknownCount, 0) << beast;
    const auto after = pathsBy(crystal(0x0F), beast, quarn::AcquisitionMethod::roaming);
    ASSERT_EQ(after.size(), 1U) << beast;
    EXPECT_TRUE(ready(after.front())) << beast;
  }
}

// Gold, Silver and Crystal follow the walk of their maps too: the Ice Path's first floors open with Route 44
// and only its B3F and Blackthorn side wait for the boulders Strength pushes (Blackthorn City and Route 45
// beyond them), Route 40's shore is fished once Olivine is open, and the Ruins of Alph's grass lies across
// the river.
TEST_F(ReachabilityGates, GoldSilverCrystalGatesFollowTheWalkOfTheMaps)
{
  const auto save = [](GameVersion version, std::uint8_t johto) {
    quarn::test::Gen2ImageBuilder builder(version == GameVersion::crystal
                                              ? quarn::Gen2SaveFile::Family::crystal
                                              : quarn::Gen2SaveFile::Family::goldSilver);
    builder.badges(johto, 0);
    return SaveState::from(quarn::Gen2Save(builder.build()), version);
  };
  const auto placeOpen = [&](const SaveState& state, const std::string& place) {
    const auto id = placeID(state.version, place);
    return id && quarn::EncounterAccess::of(*store_, state.version, *id)
                     .placeReachable(RequirementEvaluator(state));
  };

  for (const GameVersion version : {GameVersion::gold, GameVersion::crystal}) {
    const SaveState seven = save(version, 0x7F);
    const SaveState eight = save(version, 0xFF);
    const std::set<std::string> pastBoulders{"B2F, Blackthorn side", "B3F"};
    std::size_t floors = 0;
    for (const Way& way : waysAt(version, "Ice Path")) {
      ASSERT_TRUE(way.area) << describe(way);
      floors += pastBoulders.contains(*way.area) ? 1 : 0;
      EXPECT_EQ(reachable(way, seven), !pastBoulders.contains(*way.area))
          << quarn::rawValue(version) << ": " << describe(way);
      EXPECT_TRUE(reachable(way, eight)) << quarn::rawValue(version) << ": " << describe(way);
    }
    EXPECT_EQ(floors, 2U) << quarn::rawValue(version);
    for (const std::string place : {"Blackthorn City", "Route 45"}) {
      EXPECT_FALSE(placeOpen(seven, place)) << quarn::rawValue(version) << ": " << place;
      EXPECT_TRUE(placeOpen(eight, place)) << quarn::rawValue(version) << ": " << place;
    }

    // The Fog Badge without the Storm Badge: Route 40's rods and rocks from the shore, not Cianwood City.
    const SaveState four = save(version, 0x0F);
    EXPECT_TRUE(placeOpen(four, "Sea Route 40")) << quarn::rawValue(version);
    EXPECT_FALSE(placeOpen(four, "Cianwood City")) << quarn::rawValue(version);
    std::size_t rods = 0;
    for (const Way& way : waysAt(version, "Sea Route 40")) {
      if (!way.method.ends_with("_rod"))
        continue;
      ++rods;
      EXPECT_TRUE(reachable(way, four)) << quarn::rawValue(version) << ": " << describe(way);
    }
    EXPECT_EQ(rods, 3U) << quarn::rawValue(version);

    // The Ruins of Alph's grass: not at three badges, with Surf's badges yes.
    std::size_t grass = 0;
    for (const Way& way : waysAt(version, "Ruins of Alph")) {
      if (way.area != std::optional<std::string>("Outside") || way.method != "grass")
        continue;
      ++grass;
      EXPECT_FALSE(reachable(way, save(version, 0x07))) << quarn::rawValue(version) << ": " << describe(way);
      EXPECT_TRUE(reachable(way, save(version, 0x1F))) << quarn::rawValue(version) << ": " << describe(way);
    }
    EXPECT_EQ(grass, 1U) << quarn::rawValue(version);
  }
}

} // namespace
