#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "OstrelTolv/Services/WalkthroughBoards.h"
#include "Support/FakeDozoduzStore.h"

using namespace ostrel;
using quarn::GameVersion;

namespace {

quarn::GymTeam team(std::int64_t ord, const std::string& leader, const std::string& bracket = "gym",
                    bool rematch = false)
{
  quarn::GymTeam t;
  t.ord = ord;
  t.leader = leader;
  t.bracket = bracket;
  t.rematch = rematch;
  return t;
}

std::vector<std::string> leaders(const std::vector<quarn::GymTeam>& teams)
{
  std::vector<std::string> names;
  for (const auto& t : teams)
    names.push_back(t.leader);
  return names;
}

quarn::SaveState state(std::int64_t badges, bool postgame = false)
{
  quarn::SaveState s;
  s.badges = badges;
  s.postgameComplete = postgame;
  return s;
}

quarn::AcquisitionStep step(const std::string& title,
                            std::optional<quarn::RequirementKind> kind = std::nullopt)
{
  quarn::AcquisitionStep s;
  s.title = title;
  if (kind)
    s.requirement = quarn::Requirement{*kind, 0, std::nullopt, 0};
  return s;
}

} // namespace

TEST(GymRoster, SplitsLeadersAndLeagueByBracketAndRematch)
{
  // Store order: by ord, then rematch; "Sidney 2" shares ord 1 with the first league team.
  const std::vector<quarn::GymTeam> teams = {team(2, "Brawly"),
                                             team(1, "Roxanne"),
                                             team(1, "Roxanne+", "gym", true),
                                             team(1, "Sidney", "e4"),
                                             team(1, "Sidney 2", "e4"),
                                             team(5, "Wallace", "champion"),
                                             team(1, "Sidney R", "e4", true)};
  EXPECT_EQ(leaders(GymRoster::gymLeaders(teams)), (std::vector<std::string>{"Roxanne", "Brawly"}));
  EXPECT_EQ(leaders(GymRoster::league(teams, false)),
            (std::vector<std::string>{"Sidney", "Sidney 2", "Wallace"}));
  EXPECT_EQ(leaders(GymRoster::league(teams, true)), (std::vector<std::string>{"Sidney R"}));
  EXPECT_TRUE(GymRoster::hasRematch(teams));
  // A gym leader's rematch alone still shows the toggle.
  EXPECT_TRUE(GymRoster::hasRematch({team(1, "A"), team(1, "A+", "gym", true)}));
  EXPECT_FALSE(GymRoster::hasRematch({team(1, "A"), team(9, "E", "e4")}));
}

// Platinum fights Fantina (Relic, badge 5) third: the walkthrough's order wins, badges it does not name
// follow.
// The cards follow each roster's own `ord`, whatever order the store gives them in.
TEST(GymRoster, LeadersFollowTheirOrd)
{
  std::vector<quarn::GymTeam> teams;
  for (const auto& [ord, name] : std::vector<std::pair<std::int64_t, std::string>>{
           {3, "Maylene"}, {1, "Roark"}, {5, "Fantina"}, {2, "Gardenia"}, {4, "Wake"}, {6, "Byron"}})
    teams.push_back(team(ord, name));
  EXPECT_EQ(leaders(GymRoster::gymLeaders(teams)),
            (std::vector<std::string>{"Roark", "Gardenia", "Maylene", "Wake", "Fantina", "Byron"}));
}

TEST(GymRoster, ClearedMarksFollowBadgeBitsAndPostgame)
{
  struct Case {
    quarn::GymTeam team;
    std::size_t leaderCount;
    std::optional<quarn::SaveState> save;
    bool cleared;
  };
  const auto bits0and2 = state(0b101);
  const Case cases[] = {
      {team(1, "first"), 8, bits0and2, true},
      {team(2, "second"), 8, bits0and2, false},
      {team(3, "third"), 8, bits0and2, true},
      {team(0, "ord 0"), 8, state(0xFFFF), false},
      {team(9, "ord 9, 8 leaders"), 8, state(0x1FF), false},
      {team(9, "ord 9, fewer leaders"), 5, state(0x1FF), false},
      {team(9, "ord 9, 16 leaders"), 16, state(0x100), true},
      {team(16, "ord 16, 16 leaders"), 16, state(0x8000), true},
      {team(1, "no save"), 8, std::nullopt, false},
      {team(1, "league", "e4"), 8, state(0xFF, true), true},
      {team(1, "league", "e4"), 8, state(0xFF, false), false},
      {team(1, "rematch league", "champion", true), 8, state(0, true), true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GymRoster::isBeaten(c.team, c.leaderCount, c.save), c.cleared) << c.team.leader;
}

TEST(GymRoster, FirstNameOfAPlaceWins)
{
  std::vector<quarn::TolvLocation> places(3);
  places[0].locationID = 7;
  places[0].name = "Rustboro City";
  places[1].locationID = 7;
  places[1].name = "Rustboro Gym";
  places[2].locationID = 8;
  places[2].name = "Dewford Town";
  const auto names = GymRoster::locationNames(places);
  EXPECT_EQ(names.at(7), "Rustboro City");
  EXPECT_EQ(names.at(8), "Dewford Town");
}

TEST(LegendaryRows, CleanedHintDropsTheEventMarker)
{
  const std::pair<std::string, std::string> cases[] = {
      {"Southern Island event_kind:eon_ticket", "Southern Island"},
      {"Navel Rock EVENT_KIND:mystic", "Navel Rock"},
      {"Faraway Island\u3000\tEvent_Kind:old_map", "Faraway Island"},
      {"event_kind:aurora_ticket", "event_kind:aurora_ticket"},
      {"  event_kind:x", "  event_kind:x"},
      {"  Sky Pillar  ", "  Sky Pillar  "},
      // Line breaks are not trimmed.
      {"Birth Island\n event_kind:aurora", "Birth Island\n"},
  };
  for (const auto& [text, hint] : cases)
    EXPECT_EQ(WalkthroughLegendaryRowsBuilder::cleanedHint(text), hint) << text;
}

TEST(LegendaryRows, VerdictPrefersUnmetOverUnknownAndEventsComeFromSteps)
{
  quarn::AcquisitionPath path;
  path.unmetCount = 2;
  path.unknownCount = 3;
  EXPECT_EQ(WalkthroughLegendaryRowsBuilder::verdict(path, true), LegendaryVerdict::unmet(2));
  EXPECT_EQ(WalkthroughLegendaryRowsBuilder::verdict(path, false), std::nullopt);
  path.unmetCount = 0;
  EXPECT_EQ(WalkthroughLegendaryRowsBuilder::verdict(path, true), LegendaryVerdict::unknown(3));
  path.unknownCount = 0;
  // READY needs the save to meet a requirement: none recorded (Crystal's beasts before the Burned Tower),
  // or only advice the save cannot check, leaves it unknown.
  EXPECT_EQ(WalkthroughLegendaryRowsBuilder::verdict(path, true), LegendaryVerdict::unknown(1));
  path.steps = {step("Walk there"), step("In the evening", quarn::RequirementKind::time)};
  path.steps[1].status = quarn::StepStatus::descriptive;
  EXPECT_EQ(WalkthroughLegendaryRowsBuilder::verdict(path, true), LegendaryVerdict::unknown(1));
  path.steps.push_back(step("Surf", quarn::RequirementKind::hm));
  path.steps[2].status = quarn::StepStatus::met;
  EXPECT_EQ(WalkthroughLegendaryRowsBuilder::verdict(path, true), LegendaryVerdict::ready());

  path.method = quarn::AcquisitionMethod::staticEncounter;
  path.steps = {step("Go"), step("Ticket", quarn::RequirementKind::badge)};
  EXPECT_FALSE(WalkthroughLegendaryRowsBuilder::isEvent(path));
  path.steps.push_back(step("Ferry", quarn::RequirementKind::event));
  EXPECT_TRUE(WalkthroughLegendaryRowsBuilder::isEvent(path));
  path.steps.clear();
  path.method = quarn::AcquisitionMethod::event;
  EXPECT_TRUE(WalkthroughLegendaryRowsBuilder::isEvent(path));
}

TEST(LegendaryRows, RoamerFollowsTheStarter)
{
  struct Case {
    std::optional<std::int64_t> starter;
    std::int64_t dex;
    std::string name;
  };
  auto store = std::make_shared<quarn::test::FakeDozoduzStore>();
  for (const auto& [dex, name] :
       {std::pair<std::int64_t, std::string>{243, "Raikou"}, {244, "Entei"}, {245, "Suicune"}}) {
    quarn::DozoduzEntry entry;
    entry.version = GameVersion::fireRed;
    entry.speciesKey = dex;
    entry.nationalDex = dex;
    entry.name = name;
    store->addEntry(entry);
  }
  const Case cases[] = {
      {0, 244, "Entei"}, {1, 245, "Suicune"}, {2, 243, "Raikou"}, {std::nullopt, 243, "Roamer"}};
  for (const auto& c : cases) {
    quarn::SaveState save;
    save.starterChoice = c.starter;
    save.caughtSpecies = {c.dex};
    const LegendaryRow row =
        WalkthroughLegendaryRowsBuilder::roamerRow(GameVersion::fireRed, save, store.get());
    EXPECT_EQ(row.nationalDex, c.dex);
    EXPECT_EQ(row.name, c.name);
    EXPECT_EQ(row.caught, std::optional<bool>(true));
    EXPECT_EQ(row.id(), -1);
    EXPECT_EQ(row.routeText, "Roaming");
    EXPECT_FALSE(row.verdict);
    EXPECT_EQ(*row.locationHint, c.starter ? "Roams Kanto routes at Lv 50 after Celio's machine links"
                                           : "Bulbasaur→Entei · Charmander→Suicune · Squirtle→Raikou");
  }
  EXPECT_FALSE(
      WalkthroughLegendaryRowsBuilder::roamerRow(GameVersion::fireRed, std::nullopt, store.get()).caught);
}

TEST(LegendaryRows, BuildsObtainableSpeciesInOrderWithTheRoamerLast)
{
  auto store = std::make_shared<quarn::test::FakeDozoduzStore>();
  const quarn::AcquisitionPlanner planner(store);
  quarn::AcquisitionRow row;
  row.acqID = 1;
  row.method = quarn::AcquisitionMethod::staticEncounter;
  for (const auto version : {GameVersion::fireRed, GameVersion::emerald})
    for (const std::int64_t dex : {150, 144, 386}) {
      row.acqID = dex;
      store->acquisitionLists[{version, dex, "base"}] = {row};
    }
  // Every legendary and mythical the game has rows for, not only those of the first three generations.
  for (const std::int64_t dex : {643, 494, 489, 637}) {
    row.acqID = dex;
    store->acquisitionLists[{GameVersion::black, dex, "base"}] = {row};
  }
  std::vector<std::int64_t> black;
  for (const auto& r :
       WalkthroughLegendaryRowsBuilder::build(GameVersion::black, std::nullopt, store.get(), &planner))
    black.push_back(r.id());
  EXPECT_EQ(black, (std::vector<std::int64_t>{489, 494, 643})) << "Volcarona (637) is no legendary";
  quarn::DozoduzEntry mewtwo;
  mewtwo.version = GameVersion::fireRed;
  mewtwo.speciesKey = 150;
  mewtwo.name = "Mewtwo";
  store->addEntry(mewtwo);

  const auto withoutSave =
      WalkthroughLegendaryRowsBuilder::build(GameVersion::fireRed, std::nullopt, store.get(), &planner);
  std::vector<std::int64_t> ids;
  for (const auto& r : withoutSave) {
    ids.push_back(r.id());
    EXPECT_FALSE(r.caught);
    EXPECT_FALSE(r.verdict);
  }
  EXPECT_EQ(ids, (std::vector<std::int64_t>{144, 150, 386, -1}));
  EXPECT_EQ(withoutSave[0].name, "#144");
  EXPECT_EQ(withoutSave[1].name, "Mewtwo");
  EXPECT_FALSE(withoutSave[0].routeText.empty());

  quarn::SaveState save;
  save.version = GameVersion::emerald;
  save.caughtSpecies = {150};
  const auto emerald =
      WalkthroughLegendaryRowsBuilder::build(GameVersion::emerald, save, store.get(), &planner);
  ASSERT_EQ(emerald.size(), 3U); // no roamer outside FireRed and LeafGreen
  EXPECT_EQ(emerald[1].caught, std::optional<bool>(true));
  EXPECT_EQ(emerald[0].caught, std::optional<bool>(false));
  EXPECT_TRUE(emerald[0].verdict);

  // Sinnoh's and Unova's legendaries count where the version has a way to them; other species never do.
  for (const std::int64_t dex : {487, 493, 646, 495}) {
    row.acqID = dex;
    store->acquisitionLists[{GameVersion::platinum, dex, "base"}] = {row};
  }
  std::vector<std::int64_t> platinumIDs;
  for (const auto& r : WalkthroughLegendaryRowsBuilder::build(GameVersion::platinum, std::nullopt, store.get(),
                                                              &planner))
    platinumIDs.push_back(r.id());
  EXPECT_EQ(platinumIDs, (std::vector<std::int64_t>{487, 493, 646}));

  EXPECT_TRUE(WalkthroughLegendaryRowsBuilder::build(GameVersion::fireRed, save, nullptr, &planner).empty());
  EXPECT_TRUE(
      WalkthroughLegendaryRowsBuilder::build(GameVersion::fireRed, save, store.get(), nullptr).empty());
}
