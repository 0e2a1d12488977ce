// The shipped Ruby, Sapphire, Emerald, FireRed and LeafGreen walkthroughs: their structure per version, the
// version-only entries, and every signal kind they use judged against builder-made saves.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "GameDataGenerated/WalkthroughUnitData.h"
#include "QuarnKit/Gen3/GBASave.h"
#include "QuarnKit/Progress/SaveState.h"
#include "QuarnKit/Walkthrough/SignalEvaluator.h"
#include "QuarnKit/Walkthrough/WalkthroughProgress.h"
#include "QuarnKit/Walkthrough/WalkthroughSQLiteStore.h"
#include "Support/FakeDozoduzStore.h"
#include "Support/Gen3ImageBuilder.h"

namespace {

using quarn::GameVariant;
using quarn::GameVersion;
using Signal = quarn::WalkthroughSignal;

// The families' own numbers, as the games store them: trainer flags start at 0x500 in every family.
struct Family {
  GameVersion version;
  const char* name;
  GameVariant variant;
  std::int64_t gameClearFlag;
  std::size_t nationalDexOffset; // section 0
  std::uint8_t nationalDexMarker;
};

const std::vector<Family>& families()
{
  static const std::vector<Family> list = {
      {GameVersion::ruby, "ruby", GameVariant::rubySapphire, 0x804, 0x1A, 0xDA},
      {GameVersion::sapphire, "sapphire", GameVariant::rubySapphire, 0x804, 0x1A, 0xDA},
      {GameVersion::emerald, "emerald", GameVariant::emerald, 0x864, 0x1A, 0xDA},
      {GameVersion::fireRed, "fireRed", GameVariant::fireRedLeafGreen, 0x82C, 0x1B, 0xB9},
      {GameVersion::leafGreen, "leafGreen", GameVariant::fireRedLeafGreen, 0x82C, 0x1B, 0xB9},
  };
  return list;
}

constexpr std::int64_t trainerFlagBase = 0x500;

using quarn::test::LoadedStep;

class HoennKantoWalkthrough : public quarn::test::WalkthroughUnitData {};

// Sets every fact a signal names in a builder-made save.
void prove(quarn::test::Gen3ImageBuilder& builder, const Family& family, const Signal& signal)
{
  using Kind = Signal::Kind;
  switch (signal.kind) {
  case Kind::badge:
    builder.flag(quarn::test::gen3FieldOffsets(family.variant).firstBadgeFlag +
                 static_cast<std::size_t>(signal.value - 1));
    break;
  case Kind::storyFlag:
  case Kind::eventFlag:
    builder.flag(static_cast<std::size_t>(signal.value));
    break;
  case Kind::trainerFlag:
    builder.flag(static_cast<std::size_t>(trainerFlagBase + signal.value));
    break;
  case Kind::hallOfFame:
    builder.flag(static_cast<std::size_t>(family.gameClearFlag));
    break;
  case Kind::nationalDex: {
    const std::uint8_t marker[] = {family.nationalDexMarker};
    builder.section(0, family.nationalDexOffset, marker);
    break;
  }
  case Kind::bagItem:
  case Kind::keyItem:
    builder.bagSlot(signal.kind == Kind::keyItem ? 1 : 3, 0, static_cast<std::uint16_t>(signal.value), 1);
    break;
  case Kind::storyVar:
    builder.storyVar(static_cast<std::uint16_t>(signal.value), static_cast<std::uint16_t>(signal.min));
    break;
  case Kind::gameStat:
    builder.gameStat(static_cast<std::size_t>(signal.value), static_cast<std::uint32_t>(signal.min));
    break;
  case Kind::speciesCaught:
    builder.caught(static_cast<std::size_t>(signal.value));
    break;
  default:
    ADD_FAILURE() << "no builder fact for signal kind " << quarn::databaseKind(signal.kind);
  }
}

// Sets every fact the signals name, giving each item a bag slot of its own (`nextSlot` by pocket).
void proveAll(quarn::test::Gen3ImageBuilder& builder, const Family& family, const std::vector<Signal>& signals,
              std::array<int, 5>& nextSlot)
{
  for (const Signal& signal : signals) {
    if (signal.kind == Signal::Kind::keyItem || signal.kind == Signal::Kind::bagItem) {
      const int pocket = signal.kind == Signal::Kind::keyItem ? 1 : 3;
      builder.bagSlot(pocket, nextSlot[static_cast<std::size_t>(pocket)]++, static_cast<std::uint16_t>(signal.value),
                      1);
    } else {
      prove(builder, family, signal);
    }
  }
}

quarn::SaveState stateOf(const quarn::test::Gen3ImageBuilder& builder, const Family& family,
                         const std::vector<Signal>& signals)
{
  const quarn::test::FakeDozoduzStore store;
  const auto c = quarn::SignalEvaluator::candidates(signals);
  return quarn::SaveState::from(quarn::GBASave(builder.build()), family.version, store, c.storyVars,
                                c.gameStats, c.trainers, c.flags);
}

TEST_F(HoennKantoWalkthrough, EveryVersionHasItsGymsLeagueAndPostgame)
{
  for (const Family& family : families()) {
    SCOPED_TRACE(family.name);
    const std::string v = family.name;
    const auto steps = load(family.version);
    ASSERT_FALSE(steps.empty());
    // Eight gym chapters, badge n's step also proving the leader's trainer flag.
    EXPECT_EQ(count("SELECT COUNT(*) FROM walkthrough_chapter WHERE version = '" + v + "' AND kind = 'gym'"),
              "8");
    for (std::int64_t badge = 1; badge <= 8; ++badge) {
      const auto holder = std::find_if(steps.begin(), steps.end(), [&](const LoadedStep& s) {
        return std::find(s.signals.begin(), s.signals.end(), Signal::badge(badge)) != s.signals.end();
      });
      ASSERT_NE(holder, steps.end()) << "badge " << badge;
      EXPECT_EQ(holder->chapterKind, "gym") << holder->step.key;
      EXPECT_TRUE(std::any_of(holder->signals.begin(), holder->signals.end(), [](const Signal& s) {
        return s.kind == Signal::Kind::trainerFlag;
      })) << holder->step.key;
    }
    // The Elite Four and Champion steps are keyed after the roster and proven by the save.
    const auto roster = column("SELECT lower(leader_name) FROM gym_roster WHERE version = '" + v +
                               "' AND rematch = 0 AND bracket IN ('elite_four','champion') ORDER BY ord");
    ASSERT_EQ(roster.size(), 5u);
    for (std::size_t i = 0; i < roster.size(); ++i) {
      const std::string suffix =
          i == 4 ? ".league.champion" : ".league." + roster[i].substr(0, roster[i].find(' '));
      const auto step = std::find_if(steps.begin(), steps.end(),
                                     [&](const LoadedStep& s) { return s.step.key.ends_with(suffix); });
      ASSERT_NE(step, steps.end()) << suffix;
      EXPECT_FALSE(step->signals.empty()) << suffix;
    }
    EXPECT_TRUE(std::any_of(steps.begin(), steps.end(), [](const LoadedStep& s) {
      return s.step.key.ends_with(".league.champion") &&
             std::find(s.signals.begin(), s.signals.end(), Signal::hallOfFame()) != s.signals.end();
    }));
    // A postgame chapter with the National Pokédex step.
    EXPECT_TRUE(std::any_of(steps.begin(), steps.end(), [](const LoadedStep& s) {
      return s.chapterKind == "postgame" &&
             std::find(s.signals.begin(), s.signals.end(), Signal::nationalDex()) != s.signals.end();
    }));
    // Every step names its place, and keys are unique within the version.
    std::set<std::string> keys;
    for (const LoadedStep& s : steps) {
      EXPECT_TRUE(s.step.locationID.has_value()) << s.step.key;
      EXPECT_TRUE(keys.insert(s.step.key).second) << s.step.key;
    }
  }
}

TEST_F(HoennKantoWalkthrough, VersionOnlyEntriesStayInTheirVersion)
{
  struct Case {
    const char* version;
    const char* stepKey;
    const char* kind;
    int present;
    int absent;
  };
  // Species and item rewards limited to one version of a pair (the orb the player keeps is 276 Red in Ruby
  // and 277 Blue in Sapphire).
  const std::vector<Case> cases = {
      {"ruby", "rs.seafloor.origin", "species", 383, 382},
      {"sapphire", "rs.seafloor.origin", "species", 382, 383},
      {"ruby", "rs.postgame.roamer", "species", 381, 380},
      {"sapphire", "rs.postgame.roamer", "species", 380, 381},
      {"ruby", "rs.hideout.pyre", "item", 276, 277},
      {"sapphire", "rs.hideout.pyre", "item", 277, 276},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.version) + " " + c.stepKey);
    const std::string rewards =
        "SELECT r.ref FROM walkthrough_step_reward r JOIN walkthrough_step s ON s.id = "
        "r.step_id WHERE s.version = '" +
        std::string(c.version) + "' AND s.key = '" + c.stepKey + "' AND r.kind = '" + c.kind + "'";
    const auto refs = column(rewards);
    EXPECT_NE(std::find(refs.begin(), refs.end(), std::to_string(c.present)), refs.end());
    EXPECT_EQ(std::find(refs.begin(), refs.end(), std::to_string(c.absent)), refs.end());
  }
  // The team arcs name each version's own villains.
  const auto title = [&](const char* version, const char* key) {
    return count("SELECT title FROM walkthrough_step WHERE version = '" + std::string(version) +
                 "' AND key = '" + key + "'");
  };
  EXPECT_NE(title("ruby", "rs.mt-chimney.summit").find("Maxie"), std::string::npos);
  EXPECT_NE(title("sapphire", "rs.mt-chimney.summit").find("Archie"), std::string::npos);
  // Each content unit serves only its own versions.
  EXPECT_EQ(count("SELECT COUNT(*) FROM walkthrough_step WHERE key LIKE 'e.%' AND version <> 'emerald'"),
            "0");
  EXPECT_EQ(count("SELECT COUNT(*) FROM walkthrough_step WHERE key LIKE 'rs.%' AND version NOT IN "
                  "('ruby','sapphire')"),
            "0");
  EXPECT_EQ(count("SELECT COUNT(*) FROM walkthrough_step WHERE key LIKE 'frlg.%' AND version NOT IN "
                  "('fireRed','leafGreen')"),
            "0");
}

// For every family and every signal kind its walkthrough uses, the first step carrying that kind reads as met
// once a builder-made save holds the facts of its signals, and as unmet on an empty save.
TEST_F(HoennKantoWalkthrough, EachSignalKindIsVerifiedFromABuiltSave)
{
  for (const Family& family : families()) {
    SCOPED_TRACE(family.name);
    std::set<Signal::Kind> covered;
    for (const LoadedStep& s : load(family.version)) {
      bool adds = false;
      for (const Signal& signal : s.signals)
        adds = covered.insert(signal.kind).second || adds;
      if (!adds)
        continue;
      SCOPED_TRACE(s.step.key);
      quarn::test::Gen3ImageBuilder proven(family.variant);
      for (const Signal& signal : s.signals)
        prove(proven, family, signal);
      const quarn::SignalEvaluator met(stateOf(proven, family, s.signals));
      EXPECT_EQ(met.autoStatus(s.signals), quarn::StepStatus::met);
      const quarn::SignalEvaluator empty(
          stateOf(quarn::test::Gen3ImageBuilder(family.variant), family, s.signals));
      EXPECT_EQ(empty.autoStatus(s.signals), quarn::StepStatus::unmet);
    }
    std::vector<Signal::Kind> expected = {Signal::Kind::badge,       Signal::Kind::storyFlag,
                                          Signal::Kind::trainerFlag, Signal::Kind::hallOfFame,
                                          Signal::Kind::nationalDex, Signal::Kind::keyItem};
    if (family.variant != GameVariant::fireRedLeafGreen)
      expected.insert(expected.end(), {Signal::Kind::storyVar, Signal::Kind::gameStat});
    for (Signal::Kind kind : expected)
      EXPECT_TRUE(covered.contains(kind)) << quarn::databaseKind(kind);
  }
}

// Story scenes whose proof is a fact the game leaves for good: a save holding only that fact meets the step, an
// empty save does not. The Space Center tag battle sets no trainer flag and its story flag is cleared again by a
// later call, so a save with HM08 alone must count the step as done. A legend met once counts whatever the
// battle's outcome: a save where it was knocked out (its flag set, the species not caught) meets its step.
TEST_F(HoennKantoWalkthrough, SceneStepsAreMetByTheFactTheGameKeeps)
{
  struct Case {
    std::size_t family; // index into families()
    const char* stepKey;
    std::vector<std::size_t> flags;
    std::vector<std::pair<std::uint16_t, std::uint16_t>> vars;
    std::uint16_t tmCaseItem; // 0: none
  };
  const std::vector<Case> cases = {
      {2, "e.seafloor.space-center", {0x7B}, {}, 346}, // FLAG_RECEIVED_HM08 and HM08 in the TM case
      {2, "e.hideouts.harbor", {0x61}, {}, 0},         // FLAG_MET_TEAM_AQUA_HARBOR
      {0, "rs.hideout.harbor", {}, {{0x40A0, 2}}, 0},  // VAR_SLATEPORT_HARBOR_STATE after the scene
      {1, "rs.hideout.harbor", {}, {{0x40A0, 2}}, 0},
      {3, "frlg.cerulean-gym.rival", {}, {{0x4052, 1}}, 0},
      {3, "frlg.pokemon-tower.rival", {}, {{0x405D, 1}}, 0},
      {4, "frlg.victory-road.route22-rival", {}, {{0x4054, 4}}, 0},
      {3, "frlg.celadon-gym.tea", {0x2A6}, {}, 0}, // FLAG_GOT_TEA alone: the Eevee is a step of its own
      {4, "frlg.celadon-gym.tea", {0x2A6}, {}, 0},
      {3, "frlg.celadon-gym.eevee", {0x263}, {}, 0}, // FLAG_GOT_EEVEE
      {0, "rs.postgame.rayquaza", {0x305}, {}, 0},      // FLAG_HIDE_RAYQUAZA, set as the battle starts
      {1, "rs.optional.golems", {0x3A7, 0x3A8, 0x3A9}, {}, 0},
      {2, "e.postgame.weather-trio", {0x1BE, 0x1BF}, {}, 0}, // FLAG_DEFEATED_KYOGRE and _GROUDON
      {2, "e.optional.golems", {0x1BB, 0x1BC, 0x1BD}, {}, 0},
      {2, "e.optional.rayquaza", {0x1C0}, {}, 0},
      {2, "e.devon.rival", {0xD3}, {}, 0}, // FLAG_DEFEATED_RIVAL_RUSTBORO
  };
  for (const Case& c : cases) {
    const Family& family = families()[c.family];
    SCOPED_TRACE(std::string(family.name) + " " + c.stepKey);
    const auto steps = load(family.version);
    const auto step =
        std::find_if(steps.begin(), steps.end(), [&](const LoadedStep& s) { return s.step.key == c.stepKey; });
    ASSERT_NE(step, steps.end());
    ASSERT_FALSE(step->signals.empty());
    quarn::test::Gen3ImageBuilder builder(family.variant);
    for (std::size_t flag : c.flags)
      builder.flag(flag);
    for (const auto& [number, value] : c.vars)
      builder.storyVar(number, value);
    if (c.tmCaseItem != 0)
      builder.bagSlot(3, 0, c.tmCaseItem, 1);
    EXPECT_EQ(quarn::SignalEvaluator(stateOf(builder, family, step->signals)).autoStatus(step->signals),
              quarn::StepStatus::met);
    EXPECT_EQ(quarn::SignalEvaluator(stateOf(quarn::test::Gen3ImageBuilder(family.variant), family, step->signals))
                  .autoStatus(step->signals),
              quarn::StepStatus::unmet);
  }
  // The harbour scene comes before the hideout whose door it opens; the Rustboro battle comes with the PokéNav,
  // before Briney's boat.
  for (const auto& [version, harbor, hideout] :
       {std::tuple{GameVersion::emerald, "e.hideouts.harbor", "e.hideouts.aqua"},
        std::tuple{GameVersion::ruby, "rs.hideout.harbor", "rs.hideout.base"},
        std::tuple{GameVersion::emerald, "e.devon.pokenav", "e.devon.rival"},
        std::tuple{GameVersion::emerald, "e.devon.rival", "e.devon.briney"}}) {
    const auto steps = load(version);
    const auto at = [&](const char* key) {
      return std::find_if(steps.begin(), steps.end(), [&](const LoadedStep& s) { return s.step.key == key; });
    };
    ASSERT_NE(at(hideout), steps.end());
    EXPECT_LT(at(harbor), at(hideout)) << harbor;
  }
}

// The FireRed/LeafGreen beats walked out of pokefirered's map scripts (rival, Team Rocket and biker battles,
// forced scenes, the Sevii errand's end, Celio's link) sit between the steps the scripts put around them; a save
// made just after each one, holding the facts of every step up to it, ticks it and has it as the frontier, and
// the same save made just before it leaves it unmet.
TEST_F(HoennKantoWalkthrough, FireRedLeafGreenStoryBeatsTickOnASaveMadeJustAfterThem)
{
  struct Beat {
    const char* key;
    const char* after;  // a step the scripts require first
    const char* before; // a step the beat opens or that the scripts put later
  };
  const std::vector<Beat> beats = {
      {"frlg.viridian.old-man", "frlg.viridian.parcel", "frlg.viridian.forest"},
      {"frlg.pewter-gym.running-shoes", "frlg.pewter-gym.brock", "frlg.mt-moon.fossil"},
      {"frlg.cerulean-gym.nugget-bridge", "frlg.cerulean-gym.rival", "frlg.cerulean-gym.bill"},
      {"frlg.cerulean-gym.burglar", "frlg.cerulean-gym.bill", "frlg.vermilion-gym.cut"},
      {"frlg.vermilion-gym.rival", "frlg.cerulean-gym.bill", "frlg.vermilion-gym.cut"},
      {"frlg.silph.card-key", "frlg.celadon-gym.tea", "frlg.silph.giovanni"},
      {"frlg.silph.rival", "frlg.silph.card-key", "frlg.silph.giovanni"},
      {"frlg.sevii.bikers", "frlg.sevii.one-island", "frlg.sevii.lostelle"},
      {"frlg.sevii.home", "frlg.sevii.lostelle", "frlg.viridian-gym.giovanni"},
      {"frlg.postgame.network", "frlg.postgame.warehouse", "frlg.postgame.mewtwo"},
  };
  for (const std::size_t index : {std::size_t{3}, std::size_t{4}}) {
    const Family& family = families()[index];
    SCOPED_TRACE(family.name);
    const auto steps = load(family.version);
    std::vector<quarn::WalkthroughProgress::Item> items;
    std::vector<Signal> all;
    for (const LoadedStep& s : steps) {
      items.push_back({s.step.id, s.step.key, s.step.missable, s.signals});
      all.insert(all.end(), s.signals.begin(), s.signals.end());
    }
    const auto indexOf = [&](const std::string& key) {
      return static_cast<std::size_t>(
          std::find_if(steps.begin(), steps.end(), [&](const LoadedStep& s) { return s.step.key == key; }) -
          steps.begin());
    };
    // A save holding the facts of the first `count` steps.
    const auto saveThrough = [&](std::size_t count) {
      quarn::test::Gen3ImageBuilder builder(family.variant);
      std::array<int, 5> nextSlot{};
      for (std::size_t i = 0; i < count; ++i)
        proveAll(builder, family, steps[i].signals, nextSlot);
      return stateOf(builder, family, all);
    };
    for (const Beat& beat : beats) {
      SCOPED_TRACE(beat.key);
      const std::size_t at = indexOf(beat.key);
      ASSERT_LT(at, steps.size());
      ASSERT_FALSE(steps[at].signals.empty());
      EXPECT_LT(indexOf(beat.after), at);
      EXPECT_LT(at, indexOf(beat.before));
      EXPECT_LT(indexOf(beat.before), steps.size());
      const quarn::WalkthroughProgress after(items, saveThrough(at + 1), {});
      EXPECT_EQ(after.state(steps[at].step.id), quarn::WalkthroughStepState::verified);
      EXPECT_EQ(after.frontierIndex(), static_cast<std::int64_t>(at));
      const quarn::WalkthroughProgress before(items, saveThrough(at), {});
      EXPECT_NE(before.state(steps[at].step.id), quarn::WalkthroughStepState::verified);
      EXPECT_LT(before.frontierIndex(), static_cast<std::int64_t>(at));
    }
  }
}

// A save as the game leaves it after the credits: every badge, the Elite Four's and the Champion's trainers
// beaten and the game-clear flag set, while the League's own progress flags are cleared again (Ruby/Sapphire
// clear FLAG_DEFEATED_ELITE_4_* after the credits and every loss; FireRed/LeafGreen also clear FLAG_DEFEATED_CHAMP
// and the Champion's trainer flags in the Hall of Fame). Every step of the League chapter reads as met.
TEST_F(HoennKantoWalkthrough, ASavePastTheCreditsMeetsTheLeagueSteps)
{
  struct Case {
    std::size_t family; // index into families()
    const char* chapter;
    std::vector<std::int64_t> beatenTrainers;
    std::vector<std::size_t> keptFlags;
  };
  const std::vector<Case> cases = {
      {0, "rs.league", {261, 262, 263, 264, 335}, {}}, // Sidney, Phoebe, Glacia, Drake, Steven
      {1, "rs.league", {261, 262, 263, 264, 335}, {}},
      {2, "e.league", {261, 262, 263, 264, 335}, {0x107}}, // ... Wallace; FLAG_ENTERED_ELITE_FOUR
      {3, "frlg.league", {410, 411, 412, 413}, {}}, // Lorelei, Bruno, Agatha, Lance; the Champion's are cleared
      {4, "frlg.league", {410, 411, 412, 413}, {}},
  };
  for (const Case& c : cases) {
    const Family& family = families()[c.family];
    SCOPED_TRACE(family.name);
    quarn::test::Gen3ImageBuilder builder(family.variant);
    for (std::size_t badge = 0; badge < 8; ++badge)
      builder.flag(quarn::test::gen3FieldOffsets(family.variant).firstBadgeFlag + badge);
    for (std::int64_t trainer : c.beatenTrainers)
      builder.flag(static_cast<std::size_t>(trainerFlagBase + trainer));
    for (std::size_t flag : c.keptFlags)
      builder.flag(flag);
    builder.flag(static_cast<std::size_t>(family.gameClearFlag));
    std::size_t leagueSteps = 0;
    for (const LoadedStep& s : load(family.version)) {
      if (s.chapterKey != c.chapter)
        continue;
      ++leagueSteps;
      SCOPED_TRACE(s.step.key);
      ASSERT_FALSE(s.signals.empty());
      EXPECT_EQ(quarn::SignalEvaluator(stateOf(builder, family, s.signals)).autoStatus(s.signals),
                quarn::StepStatus::met);
    }
    EXPECT_EQ(leagueSteps, 5u);
  }
}

// An Emerald save with the first four badges, their flags and leaders beaten: the frontier is Flannery's
// step, earlier steps without signals are presumed and nothing after it counts as done.
TEST_F(HoennKantoWalkthrough, EmeraldFourBadgesPutTheFrontierAtTheFourthLeader)
{
  const Family& emerald = families()[2];
  const auto steps = load(GameVersion::emerald);
  quarn::test::Gen3ImageBuilder builder(GameVariant::emerald);
  std::vector<Signal> all;
  for (const LoadedStep& s : steps) {
    const bool gymLeader = std::any_of(s.signals.begin(), s.signals.end(), [](const Signal& g) {
      return g.kind == Signal::Kind::badge && g.value <= 4;
    });
    if (gymLeader) {
      for (const Signal& signal : s.signals)
        prove(builder, emerald, signal);
    }
    all.insert(all.end(), s.signals.begin(), s.signals.end());
  }
  const quarn::SaveState state = stateOf(builder, emerald, all);
  std::vector<quarn::WalkthroughProgress::Item> items;
  for (const LoadedStep& s : steps)
    items.push_back({s.step.id, s.step.key, s.step.missable, s.signals});
  const quarn::WalkthroughProgress progress(items, state, {});

  ASSERT_GE(progress.frontierIndex(), 0);
  const auto frontier = static_cast<std::size_t>(progress.frontierIndex());
  EXPECT_EQ(steps[frontier].step.key, "e.lavaridge-gym.flannery");
  for (std::size_t i = 0; i < frontier; ++i) {
    SCOPED_TRACE(steps[i].step.key);
    if (steps[i].signals.empty()) {
      EXPECT_EQ(progress.state(steps[i].step.id), quarn::WalkthroughStepState::presumed);
    }
  }
  for (const char* leader : {"e.rustboro-gym.roxanne", "e.dewford-gym.brawly", "e.mauville-gym.wattson"}) {
    const auto it =
        std::find_if(steps.begin(), steps.end(), [&](const LoadedStep& s) { return s.step.key == leader; });
    ASSERT_NE(it, steps.end());
    EXPECT_EQ(progress.state(it->step.id), quarn::WalkthroughStepState::verified) << leader;
  }
  // Past the frontier nothing is presumed: the Go-Goggles flag is unset and unsignalled steps stay open.
  EXPECT_EQ(progress.state(steps[frontier + 1].step.id), quarn::WalkthroughStepState::unmetSignal);
  EXPECT_EQ(progress.nextObjectiveStepID(), std::optional<std::int64_t>(steps[frontier + 1].step.id));
  const auto later = std::find_if(steps.begin() + static_cast<std::ptrdiff_t>(frontier) + 1, steps.end(),
                                  [](const LoadedStep& s) { return s.signals.empty(); });
  ASSERT_NE(later, steps.end());
  EXPECT_EQ(progress.state(later->step.id), quarn::WalkthroughStepState::open) << later->step.key;
}

} // namespace
