// A player's saves of HeartGold, Crystal, Platinum, Emerald, FireRed, Black and Black 2 at 0, 3, 5 and 8 badges,
// and what the engines offer them: every wild table (place, area, method) EncounterAccess finds open, and every
// gift or static Pokémon of a place whose path the acquisition planner shows READY, is one the game allows there.
//
// Each save stands where the version's walkthrough leaves a player: the badges in the order its steps win them,
// and the HMs, TMs, key items, story flags and variables and the National Pokédex of every step up to the one that
// wins the next badge (or enters the Hall of Fame), whose way there it has walked. A Generation II or V save
// records only the badges of these.
//
// The ground truth reads none of the gate tables the engines judge by:
//  - Crystal, Emerald, FireRed and Platinum: the walk of the games' maps (walk_verdict, lib/mapwalk.js over the
//    maps' blocks). A table is allowed where the walk reaches its encounter tiles, a one-off where it enters a map
//    of its place, with the field moves the save can use: an HM it holds (Crystal's Rock Smash: TM08) with the
//    badge the version's field-move code checks, or a bike it holds; refused where those moves do not reach them.
//    A way no set of moves reaches (a script's door, the tide, an island the walk cannot see), a table the walk
//    has no tiles for (Headbutt trees, honey trees) and a place it does not name fall to the story order.
//  - HeartGold, Black and Black 2, whose maps are not walked: the walkthrough's story order is their ground
//    truth. A row is allowed where a step at or before the save's point reaches its place and the field
//    move its method needs (Surf, Rock Smash) is usable with the save's HMs and badges; refused where that move is
//    not usable. A place no step has reached by then is left unconfirmed and listed: the games let a player go
//    ahead of the walkthrough's order and aside from its path, so the story order cannot refuse it.
// Rods, the time of day, swarms and radio shows are advice rather than gates and are not judged; roaming Pokémon
// have no place and are left out.
#include <algorithm>
#include <array>
#include <cstdint>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "GameDataGenerated/GeneratedDatabase.h"
#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Dozoduz/DozoduzSQLiteStore.h"
#include "QuarnKit/Engines/AcquisitionPlanner.h"
#include "QuarnKit/Engines/EncounterAccess.h"
#include "QuarnKit/Gen2/Gen2Save.h"
#include "QuarnKit/Gen3/GBASave.h"
#include "QuarnKit/Gen3/Gen3SaveLayout.h"
#include "QuarnKit/Gen4/Gen4Save.h"
#include "QuarnKit/Gen4/Gen4SaveLayout.h"
#include "QuarnKit/Gen5/Gen5Save.h"
#include "QuarnKit/Gen5/Gen5SaveLayout.h"
#include "QuarnKit/Progress/RequirementEvaluator.h"
#include "QuarnKit/Progress/SaveState.h"
#include "Support/Gen2ImageBuilder.h"
#include "Support/Gen3ImageBuilder.h"
#include "Support/Gen4ImageBuilder.h"
#include "Support/Gen5ImageBuilder.h"

namespace quarn::test::playertable {
namespace {

enum class Truth { walk, story };

// How a version's field moves are had: the move each HM (and TM) teaches, in the walk's names, and the badge bit
// its field-move code checks before the move is used outside battle (pokecrystal engine/events/overworld.asm,
// pokeemerald src/party_menu.c, pokefirered src/party_menu.c, pokeplatinum src/field_move_tasks.c,
// pokeheartgold src/field_move.c; Generation V checks none), and the key items the walk counts as moves: bikes.
struct VersionRules {
  GameVersion version;
  Truth truth;
  std::int64_t firstHMItem;
  std::map<std::int64_t, std::string> hmMoves;
  std::map<std::int64_t, std::string> tmMoves;
  std::map<std::string, std::int64_t> moveBadges;
  std::map<std::int64_t, std::string> itemMoves; // key items that are moves to the walk: the bikes
};

const std::vector<VersionRules>& versionRules()
{
  static const std::vector<VersionRules> rules = {
      {GameVersion::heartGold,
       Truth::story,
       420,
       {{1, "cut"}, {3, "surf"}, {4, "strength"}, {5, "whirlpool"}, {6, "rock_smash"}, {7, "waterfall"}},
       {},
       {{"rock_smash", 1}, {"cut", 2}, {"strength", 3}, {"surf", 4}, {"whirlpool", 7}, {"waterfall", 8}},
       {}},
      {GameVersion::crystal,
       Truth::walk,
       243,
       {{1, "cut"}, {3, "surf"}, {4, "strength"}, {6, "whirlpool"}, {7, "waterfall"}},
       {{8, "rock_smash"}},
       {{"cut", 2}, {"strength", 3}, {"surf", 4}, {"whirlpool", 7}, {"waterfall", 8}},
       {}},
      {GameVersion::platinum,
       Truth::walk,
       420,
       {{1, "cut"}, {3, "surf"}, {4, "strength"}, {6, "rock_smash"}, {7, "waterfall"}, {8, "rock_climb"}},
       {},
       {{"rock_smash", 1}, {"cut", 2}, {"surf", 4}, {"strength", 6}, {"rock_climb", 7}, {"waterfall", 8}},
       {{450, "bicycle"}}},
      {GameVersion::emerald,
       Truth::walk,
       339,
       {{1, "cut"}, {3, "surf"}, {4, "strength"}, {6, "rock_smash"}, {7, "waterfall"}, {8, "dive"}},
       {},
       {{"cut", 1}, {"rock_smash", 3}, {"strength", 4}, {"surf", 5}, {"dive", 7}, {"waterfall", 8}},
       {{259, "mach_bike"}, {272, "acro_bike"}}},
      {GameVersion::fireRed,
       Truth::walk,
       339,
       {{1, "cut"}, {3, "surf"}, {4, "strength"}, {6, "rock_smash"}, {7, "waterfall"}},
       {},
       {{"cut", 2}, {"strength", 4}, {"surf", 5}, {"rock_smash", 6}, {"waterfall", 7}},
       {}},
      {GameVersion::black,
       Truth::story,
       420,
       {{1, "cut"}, {3, "surf"}, {4, "strength"}, {5, "waterfall"}, {6, "dive"}},
       {},
       {},
       {}},
      {GameVersion::black2,
       Truth::story,
       420,
       {{1, "cut"}, {3, "surf"}, {4, "strength"}, {5, "waterfall"}, {6, "dive"}},
       {},
       {},
       {}},
  };
  return rules;
}

// The field move an encounter method is the use of, where the method needs one.
std::optional<std::string> methodMove(const std::string& method)
{
  if (method == "surf" || method == "surf_spots" || method == "swarm_surf")
    return "surf";
  if (method == "rock_smash")
    return "rock_smash";
  return std::nullopt;
}

// One step of the story with what it reaches and gives.
struct StoryStep {
  std::string title;
  std::set<std::int64_t> places;
  std::vector<std::int64_t> badges; // badge bits, first 1
  std::vector<std::int64_t> items;
  std::vector<std::int64_t> tms;
  std::vector<std::int64_t> flags;
  std::vector<std::pair<std::int64_t, std::int64_t>> vars;
  bool nationalDex = false;
  bool hallOfFame = false;
};

// Where a save stands: what the story's steps up to that point have reached and given.
struct StoryPoint {
  std::int64_t badges = 0;
  std::set<std::int64_t> places;
  std::vector<std::int64_t> items;
  std::set<std::int64_t> tms;
  std::vector<std::int64_t> flags;
  std::vector<std::pair<std::int64_t, std::int64_t>> vars;
  bool nationalDex = false;
};

StoryPoint pointAt(const std::vector<StoryStep>& steps, std::size_t badgeCount)
{
  StoryPoint point;
  std::size_t won = 0;
  for (const StoryStep& step : steps) {
    // The way to the next badge's leader, or to the League, is walked before the battle.
    point.places.insert(step.places.begin(), step.places.end());
    if (step.hallOfFame || (!step.badges.empty() && won == badgeCount))
      break;
    for (const std::int64_t badge : step.badges)
      point.badges |= std::int64_t{1} << (badge - 1);
    won += step.badges.size();
    for (const std::int64_t item : step.items)
      if (std::find(point.items.begin(), point.items.end(), item) == point.items.end())
        point.items.push_back(item);
    point.tms.insert(step.tms.begin(), step.tms.end());
    point.flags.insert(point.flags.end(), step.flags.begin(), step.flags.end());
    point.vars.insert(point.vars.end(), step.vars.begin(), step.vars.end());
    point.nationalDex = point.nationalDex || step.nationalDex;
  }
  return point;
}

// The items the point's save holds: a Generation III save holds one of Rydel's two bikes at a time, the Mach Bike.
std::vector<std::int64_t> heldItems(const VersionRules& rules, const StoryPoint& point)
{
  std::vector<std::int64_t> items = point.items;
  if (generation(rules.version) == 3 && std::find(items.begin(), items.end(), 259) != items.end())
    std::erase(items, 272);
  return items;
}

// The field moves the point's save can use.
std::set<std::string> usableMoves(const VersionRules& rules, const StoryPoint& point)
{
  std::set<std::string> out;
  const auto badgeHeld = [&](const std::string& move) {
    const auto badge = rules.moveBadges.find(move);
    return badge == rules.moveBadges.end() || ((point.badges >> (badge->second - 1)) & 1) != 0;
  };
  for (const std::int64_t item : heldItems(rules, point)) {
    if (const auto hm = rules.hmMoves.find(item - rules.firstHMItem + 1);
        item >= rules.firstHMItem && hm != rules.hmMoves.end() && badgeHeld(hm->second))
      out.insert(hm->second);
    if (const auto bike = rules.itemMoves.find(item); bike != rules.itemMoves.end())
      out.insert(bike->second);
  }
  for (const std::int64_t tm : point.tms)
    if (const auto move = rules.tmMoves.find(tm); move != rules.tmMoves.end() && badgeHeld(move->second))
      out.insert(move->second);
  return out;
}

std::string joined(const std::set<std::string>& moves)
{
  std::string out;
  for (const std::string& m : moves)
    out += (out.empty() ? "" : "+") + m;
  return out.empty() ? "no move" : out;
}

// The save a player holds at the point.
SaveState saveAt(const VersionRules& rules, const StoryPoint& point, const DozoduzStore& store)
{
  switch (generation(rules.version)) {
  case 2: {
    Gen2ImageBuilder builder(Gen2SaveFile::Family::crystal);
    builder.badges(static_cast<std::uint8_t>(point.badges & 0xFF), static_cast<std::uint8_t>(point.badges >> 8));
    return SaveState::from(Gen2Save(builder.build()), rules.version);
  }
  case 3: {
    const GameVariant variant =
        rules.version == GameVersion::emerald ? GameVariant::emerald : GameVariant::fireRedLeafGreen;
    const auto& at = Gen3SaveLayout::familyOffsets(variant);
    Gen3ImageBuilder builder(variant);
    builder.money(30000);
    for (std::size_t bit = 0; bit < 8; ++bit)
      if ((point.badges >> bit) & 1)
        builder.flag(at.firstBadgeFlag + bit);
    for (const std::int64_t flag : point.flags)
      builder.flag(static_cast<std::size_t>(flag));
    for (const auto& [number, value] : point.vars)
      builder.storyVar(static_cast<std::uint16_t>(number), static_cast<std::uint16_t>(value));
    // HMs in the TM case, key items in their pocket.
    int hmSlot = 0;
    int keySlot = 0;
    for (const std::int64_t item : heldItems(rules, point)) {
      const auto id = static_cast<std::uint16_t>(item);
      if (item >= 339 && item <= 346)
        builder.bagSlot(3, hmSlot++, id, 1);
      else if ((item >= 259 && item <= 288) || (item >= 349 && item <= 376))
        builder.bagSlot(1, keySlot++, id, 1);
    }
    if (point.nationalDex) {
      const std::uint8_t marker[] = {at.nationalDexMarker};
      builder.section(0, at.nationalDexMarkerOffset, marker);
    }
    return SaveState::from(GBASave(builder.build()), rules.version, store, {}, {}, {}, {});
  }
  case 4: {
    using Block = Gen4SaveFile::BlockKind;
    const auto layout = rules.version == GameVersion::heartGold ? Gen4SaveFile::Layout::heartGoldSoulSilver
                                                                : Gen4SaveFile::Layout::platinum;
    const auto& at = layout == Gen4SaveFile::Layout::heartGoldSoulSilver
                         ? Gen4SaveLayout::heartGoldSoulSilverOffsets
                         : Gen4SaveLayout::platinumOffsets;
    Gen4ImageBuilder builder(layout);
    builder.setU8(Block::general, at.badges, static_cast<std::uint8_t>(point.badges & 0xFF))
        .setU8(Block::general, at.progress, static_cast<std::uint8_t>(point.nationalDex ? 0x02 : 0x00));
    if (at.kantoBadges)
      builder.setU8(Block::general, *at.kantoBadges, static_cast<std::uint8_t>(point.badges >> 8));
    const std::size_t keyPocket = at.bag + 4 * at.pocketSlots[0];
    const std::size_t machinePocket = keyPocket + 4 * at.pocketSlots[1];
    std::size_t keySlot = 0;
    std::size_t machineSlot = 0;
    for (const std::int64_t item : point.items) {
      const auto id = static_cast<std::uint16_t>(item);
      if (item >= 420 && item <= 427) {
        builder.setU16(Block::general, machinePocket + 4 * machineSlot, id)
            .setU16(Block::general, machinePocket + 4 * machineSlot + 2, 1);
        ++machineSlot;
      } else if (item >= 428) {
        builder.setU16(Block::general, keyPocket + 4 * keySlot, id)
            .setU16(Block::general, keyPocket + 4 * keySlot + 2, 1);
        ++keySlot;
      }
    }
    return SaveState::from(Gen4Save(builder.build()), rules.version);
  }
  default: {
    Gen5ImageBuilder builder(rules.version == GameVersion::black ? Gen5SaveFile::Layout::blackWhite
                                                                 : Gen5SaveFile::Layout::black2White2);
    builder.setU8(Gen5Save::moneyBlock, Gen5SaveLayout::badgesOffset, static_cast<std::uint8_t>(point.badges));
    return SaveState::from(Gen5Save(builder.build()), rules.version);
  }
  }
}

// READY as the planner's paths show it: nothing unmet or unknown, and a met requirement.
bool readyPath(const AcquisitionPath& path)
{
  return path.unmetCount == 0 && path.unknownCount == 0 &&
         std::any_of(path.steps.begin(), path.steps.end(), [](const AcquisitionStep& step) {
           return step.requirement && step.status == StepStatus::met;
         });
}

// A table of the walk's verdicts: (place, area, method) to the smallest move sets; method "" for the place.
using WalkKey = std::tuple<std::int64_t, std::optional<std::string>, std::string>;
using MoveSets = std::vector<std::optional<std::set<std::string>>>;

class PlayerSaveOffers : public GeneratedDatabaseTest {
protected:
  void SetUp() override
  {
    GeneratedDatabaseTest::SetUp();
    if (!IsSkipped() && !HasFatalFailure())
      store_ = std::make_shared<DozoduzSQLiteStore>(databasePath());
  }

  std::vector<StoryStep> story(GameVersion version) const
  {
    const std::string v(rawValue(version));
    std::map<std::string, std::int64_t> placeIDs;
    for (const TolvLocation& place : store_->locations(version))
      placeIDs.try_emplace(place.name, place.locationID);
    std::vector<StoryStep> steps;
    std::map<std::string, std::size_t> index;
    for (const std::string& row :
         rows("SELECT s.id, coalesce(s.location_id, ''), coalesce(s.route_line, ''), s.title FROM walkthrough_step s "
              "JOIN walkthrough_chapter c ON c.id = s.chapter_id WHERE s.version = '" +
              v + "' AND c.kind NOT IN ('postgame', 'glitch') ORDER BY c.ord, s.ord")) {
      std::istringstream fields(row);
      std::string id, location, route;
      StoryStep step;
      std::getline(fields, id, '|');
      std::getline(fields, location, '|');
      std::getline(fields, route, '|');
      std::getline(fields, step.title);
      if (!location.empty())
        step.places.insert(std::stoll(location));
      quarn::test::addRoutePlaces(route, placeIDs, step.places);
      index[id] = steps.size();
      steps.push_back(std::move(step));
    }
    const auto each = [&](const std::string& sql, const auto& apply) {
      for (const std::string& row : rows(sql)) {
        std::istringstream fields(row);
        std::string id, kind, a, b;
        std::getline(fields, id, '|');
        std::getline(fields, kind, '|');
        std::getline(fields, a, '|');
        std::getline(fields, b);
        if (const auto at = index.find(id); at != index.end())
          apply(steps[at->second], kind, std::stoll(a), std::stoll(b));
      }
    };
    each("SELECT step_id, kind, ref, 0 FROM walkthrough_step_reward WHERE version = '" + v + "' ORDER BY ord",
         [](StoryStep& step, const std::string& kind, std::int64_t ref, std::int64_t) {
           if (kind == "badge")
             step.badges.push_back(ref);
           else if (kind == "item")
             step.items.push_back(ref);
           else if (kind == "tm")
             step.tms.push_back(ref);
         });
    each("SELECT step_id, kind, param, param2 FROM walkthrough_step_signal WHERE version = '" + v +
             "' ORDER BY ord",
         [](StoryStep& step, const std::string& kind, std::int64_t param, std::int64_t param2) {
           if (kind == "story_flag")
             step.flags.push_back(param);
           else if (kind == "story_var")
             step.vars.emplace_back(param, param2);
           else if (kind == "key_item" || kind == "bag_item")
             step.items.push_back(param);
           else if (kind == "national_dex")
             step.nationalDex = true;
           else if (kind == "hall_of_fame")
             step.hallOfFame = true;
         });
    return steps;
  }

  std::map<WalkKey, MoveSets> walkVerdicts(GameVersion version) const
  {
    std::map<WalkKey, MoveSets> out;
    for (const std::string& row :
         rows("SELECT location_id, area IS NULL, coalesce(area, ''), coalesce(method, ''), moves IS NULL, "
              "coalesce(moves, '') FROM walk_verdict WHERE version = '" +
              std::string(rawValue(version)) + "'")) {
      std::istringstream fields(row);
      std::string location, noArea, area, method, unreached, moves;
      std::getline(fields, location, '|');
      std::getline(fields, noArea, '|');
      std::getline(fields, area, '|');
      std::getline(fields, method, '|');
      std::getline(fields, unreached, '|');
      std::getline(fields, moves);
      std::optional<std::set<std::string>> set;
      if (unreached == "0") {
        set.emplace();
        std::istringstream parts(moves);
        for (std::string move; std::getline(parts, move, '+');)
          if (!move.empty())
            set->insert(move);
      }
      out[{std::stoll(location), noArea == "1" ? std::nullopt : std::optional<std::string>(area), method}]
          .push_back(std::move(set));
    }
    return out;
  }

  std::shared_ptr<DozoduzSQLiteStore> store_;
};

// A row's verdict: allowed, refused (with the reason), or left unconfirmed by a story order the player may leave.
struct Verdict {
  enum Kind { allowed, unconfirmed, refused } kind = allowed;
  std::string reason;
};

// The walk's verdict from its smallest move sets; nothing where no set of moves reaches the tiles (a script's
// door, the tide or an island the walk cannot see), which the story order judges instead.
std::optional<Verdict> walkVerdict(const MoveSets& sets, const std::set<std::string>& usable)
{
  std::string needs;
  for (const auto& set : sets) {
    if (!set)
      return std::nullopt;
    if (std::all_of(set->begin(), set->end(), [&](const std::string& m) { return usable.contains(m); }))
      return Verdict{};
    needs += (needs.empty() ? "" : " or ") + joined(*set);
  }
  return Verdict{Verdict::refused, "the walk reaches it only with " + needs + ", the save uses " + joined(usable)};
}

// Gold, Silver and Crystal have no tide, hidden island or switch door: the walk reaches every wild table of their
// maps with some set of moves, and a table it never reaches is one the maps hold no tile for.
TEST_F(PlayerSaveOffers, TheWalkReachesEveryGoldSilverCrystalTable)
{
  for (const std::string& row :
       rows("SELECT w.version, l.name, coalesce(w.area, ''), coalesce(w.method, '') FROM walk_verdict w JOIN "
            "gen2_location l ON l.version = w.version AND l.location_id = w.location_id WHERE w.moves IS NULL"))
    ADD_FAILURE() << row << ": no set of moves reaches its tiles";
  EXPECT_GT(std::stoll(firstValue("SELECT count(*) FROM walk_verdict WHERE version = 'crystal' AND method IS NOT "
                                  "NULL")
                           .value_or("0")),
            300);
}

// FireRed's Three Isle Port holds its grass on a shore reached only through the Dunsparce Tunnel, which its map
// script digs out once the National Pokédex is enabled: no field move reaches it on the walk, and the save at eight
// badges, short of the National Pokédex, is not offered it.
TEST_F(PlayerSaveOffers, FireRedThreeIslePortGrassWaitsForTheDugOutTunnel)
{
  const auto rules = std::find_if(versionRules().begin(), versionRules().end(),
                                  [](const VersionRules& r) { return r.version == GameVersion::fireRed; });
  ASSERT_NE(rules, versionRules().end());
  std::optional<std::int64_t> port;
  for (const TolvLocation& place : store_->locations(GameVersion::fireRed))
    if (place.name == "Three Isle Port")
      port = place.locationID;
  ASSERT_TRUE(port);
  StoryPoint point = pointAt(story(GameVersion::fireRed), 8);
  ASSERT_FALSE(point.nationalDex);
  const auto access = EncounterAccess::of(*store_, GameVersion::fireRed, *port);
  EXPECT_FALSE(access.reachable(std::nullopt, "grass", RequirementEvaluator(saveAt(*rules, point, *store_))));
  point.nationalDex = true;
  EXPECT_TRUE(access.reachable(std::nullopt, "grass", RequirementEvaluator(saveAt(*rules, point, *store_))));
}

// Verity Lakefront leads to one of Lake Verity's two maps by event flag 0x13E, which Valor Cavern's script
// sets after its battle (pokeplatinum scripts_verity_lakefront.s, FLAG_DEFEATED_COMMANDER_SATURN_VALOR_CAVERN;
// pokediamond scr_seq_release narc_0379.bin): a save with the flag clear is offered the lake's table before
// the Galactic intervention alone, one with the flag set the table after it alone.
TEST_F(PlayerSaveOffers, LakeVerityOffersOnlyTheTableOfTheSavesSideOfTheGalacticIntervention)
{
  using Layout = Gen4SaveFile::Layout;
  const std::string before = "Before Galactic intervention";
  const std::string after = "After Galactic intervention";
  constexpr std::size_t flag = 0x13E;
  const struct {
    GameVersion version;
    Layout layout;
    std::size_t flags;
  } cases[] = {
      {GameVersion::platinum, Layout::platinum, Gen4SaveLayout::platinumOffsets.eventFlags},
      {GameVersion::diamond, Layout::diamondPearl, Gen4SaveLayout::diamondPearlOffsets.eventFlags},
      {GameVersion::pearl, Layout::diamondPearl, Gen4SaveLayout::diamondPearlOffsets.eventFlags},
  };
  for (const auto& c : cases) {
    const std::string v(rawValue(c.version));
    std::optional<std::int64_t> lake;
    for (const TolvLocation& place : store_->locations(c.version))
      if (place.name == "Lake Verity")
        lake = place.locationID;
    ASSERT_TRUE(lake) << v;
    std::set<std::pair<std::string, std::string>> tables;
    for (const auto& e : store_->encountersAtLocation(c.version, *lake))
      tables.emplace(e.area.value_or(""), e.method);
    ASSERT_TRUE(tables.contains({before, "grass"})) << v;
    ASSERT_TRUE(tables.contains({after, "grass"})) << v;
    const auto access = EncounterAccess::of(*store_, c.version, *lake);
    for (const bool set : {false, true}) {
      Gen4ImageBuilder builder(c.layout);
      if (set)
        builder.setU8(Gen4SaveFile::BlockKind::general, c.flags + flag / 8,
                      static_cast<std::uint8_t>(1U << (flag % 8)));
      const RequirementEvaluator save(SaveState::from(Gen4Save(builder.build()), c.version));
      const std::string& own = set ? after : before;
      EXPECT_TRUE(access.reachable(own, "grass", save)) << v << (set ? " after" : " before") << " the flag";
      for (const auto& [area, method] : tables) {
        if (area != own) {
          EXPECT_FALSE(access.reachable(area, method, save))
              << v << (set ? " after" : " before") << " the flag: " << area << " by " << method;
        }
      }
    }
  }
}

TEST_F(PlayerSaveOffers, EveryOfferedRowIsOneTheGameAllowsAtThatPoint)
{
  const AcquisitionPlanner planner(store_);
  std::ostringstream table;
  std::ostringstream unconfirmedRows;
  table << "version, badges: allowed/offered (wild tables; gifts and static Pokemon), unconfirmed\n";
  for (const VersionRules& rules : versionRules()) {
    const GameVersion version = rules.version;
    const std::string v(rawValue(version));
    const std::vector<StoryStep> steps = story(version);
    ASSERT_FALSE(steps.empty()) << v;
    const std::map<WalkKey, MoveSets> walk =
        rules.truth == Truth::walk ? walkVerdicts(version) : std::map<WalkKey, MoveSets>{};
    if (rules.truth == Truth::walk) {
      ASSERT_FALSE(walk.empty()) << v << ": no walk verdict in the database";
    }
    std::map<std::int64_t, std::string> names;
    for (const TolvLocation& place : store_->locations(version))
      names.try_emplace(place.locationID, place.name);

    // Every wild table of the version, with its place's gates.
    struct Table {
      std::int64_t place;
      std::optional<std::string> area;
      std::string method;
    };
    std::vector<Table> tables;
    std::map<std::int64_t, EncounterAccess> access;
    for (const TolvLocation& place : store_->locations(version)) {
      std::set<std::pair<std::optional<std::string>, std::string>> seen;
      for (const auto& e : store_->encountersAtLocation(version, place.locationID))
        if (seen.emplace(e.area, e.method).second)
          tables.push_back({place.locationID, e.area, e.method});
      access.try_emplace(place.locationID, EncounterAccess::of(*store_, version, place.locationID));
    }
    // The gifts and static Pokémon of a place.
    struct OneOff {
      std::int64_t acqID, species, place;
      std::string form, method;
    };
    std::vector<OneOff> oneOffs;
    for (const std::string& row :
         rows("SELECT acq_id, species_key, source_location_id, coalesce(form_key, 'base'), method FROM acquisition "
              "WHERE version = '" +
              v + "' AND method IN ('gift', 'static') AND source_location_id IS NOT NULL")) {
      std::istringstream fields(row);
      std::string acq, species, place, form, method;
      std::getline(fields, acq, '|');
      std::getline(fields, species, '|');
      std::getline(fields, place, '|');
      std::getline(fields, form, '|');
      std::getline(fields, method);
      oneOffs.push_back({std::stoll(acq), std::stoll(species), std::stoll(place), form, method});
    }

    for (const std::size_t badgeCount : {0U, 3U, 5U, 8U}) {
      const StoryPoint point = pointAt(steps, badgeCount);
      const SaveState save = saveAt(rules, point, *store_);
      ASSERT_EQ(save.badgeCount, static_cast<std::int64_t>(badgeCount)) << v;
      const std::set<std::string> usable = usableMoves(rules, point);
      const RequirementEvaluator evaluator(save);

      // The story order: allowed where a step reaches the place by then; otherwise unconfirmed, since a player
      // may go ahead of the walkthrough's order or aside from its path.
      const auto storyVerdict = [&](std::int64_t place) {
        if (point.places.contains(place))
          return Verdict{};
        return Verdict{Verdict::unconfirmed, "no step of the story reaches it by then"};
      };
      const auto placeVerdict = [&](std::int64_t place) {
        if (rules.truth == Truth::walk)
          if (const auto sets = walk.find({place, std::nullopt, ""}); sets != walk.end())
            if (auto verdict = walkVerdict(sets->second, usable))
              return *verdict;
        return storyVerdict(place);
      };
      const auto tableVerdict = [&](const Table& t) {
        if (rules.truth == Truth::walk)
          if (const auto sets = walk.find({t.place, t.area, t.method}); sets != walk.end())
            if (auto verdict = walkVerdict(sets->second, usable))
              return *verdict;
        // A table the walk has no verdict on (Headbutt trees, a script's way), and every table of the story's
        // versions: its method's field move, then its place.
        if (const auto move = methodMove(t.method); move && !usable.contains(*move))
          return Verdict{Verdict::refused, *move + " is not usable: the save uses " + joined(usable)};
        return placeVerdict(t.place);
      };

      std::array<std::size_t, 3> wild{}, once{};
      const auto judge = [&](std::array<std::size_t, 3>& counts, const Verdict& verdict, const std::string& what) {
        ++counts[verdict.kind];
        if (verdict.kind == Verdict::refused)
          ADD_FAILURE() << v << " at " << badgeCount << " badges offers " << what << ": " << verdict.reason;
        if (verdict.kind == Verdict::unconfirmed)
          unconfirmedRows << "  " << v << " at " << badgeCount << ": " << what << "\n";
      };
      for (const Table& t : tables)
        if (access.at(t.place).reachable(t.area, t.method, evaluator))
          judge(wild, tableVerdict(t),
                names[t.place] + (t.area ? " (" + *t.area + ")" : "") + " by " + t.method);
      for (const OneOff& o : oneOffs) {
        const AcquisitionPlan plan = planner.plan(version, o.species, o.form, save);
        const auto path = std::find_if(plan.paths.begin(), plan.paths.end(),
                                       [&](const AcquisitionPath& p) { return p.id == o.acqID; });
        if (path != plan.paths.end() && readyPath(*path))
          judge(once, placeVerdict(o.place),
                "the " + o.method + " #" + std::to_string(o.species) + " at " + names[o.place] + " as READY");
      }
      const auto offered = [](const std::array<std::size_t, 3>& c) { return c[0] + c[1] + c[2]; };
      table << v << ", " << badgeCount << ": " << wild[0] + once[0] << "/" << offered(wild) + offered(once)
            << " (" << wild[0] << "/" << offered(wild) << "; " << once[0] << "/" << offered(once) << "), "
            << wild[1] + once[1] << "\n";
      RecordProperty(v + "_" + std::to_string(badgeCount) + "_badges",
                     std::to_string(wild[0] + once[0]) + "/" + std::to_string(offered(wild) + offered(once)));
      // A save past its first badges is offered something: the judgement has rows to judge.
      if (badgeCount > 0) {
        EXPECT_GT(offered(wild), 0U) << v << " at " << badgeCount << " badges";
      }
    }
  }
  std::cout << table.str() << "offered rows the story order does not confirm:\n" << unconfirmedRows.str();
}

} // namespace
} // namespace quarn::test::playertable
