#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QLocale>

#include "OstrelTolv/Dozoduz/DozoduzViewText.h"
#include "QuarnKit/Dozoduz/DozoduzSQLiteStore.h"
#include "Support/TestGameDb.h"

namespace {

namespace dz = ostrel::dozoduz;
using quarn::GameVersion;
using quarn::MoveType;

std::string s(const QString& text)
{
  return text.toStdString();
}

TEST(DozoduzBrowserText, VersionLabelJoinsExactlyTwoCandidates)
{
  EXPECT_EQ(s(dz::versionLabel({GameVersion::ruby, GameVersion::sapphire}, GameVersion::sapphire)),
            "Ruby / Sapphire");
  EXPECT_EQ(s(dz::versionLabel({GameVersion::fireRed}, GameVersion::fireRed)), "FireRed");
  EXPECT_EQ(s(dz::versionLabel({GameVersion::fireRed, GameVersion::leafGreen}, GameVersion::leafGreen)),
            "FireRed / LeafGreen");
  EXPECT_EQ(
      s(dz::versionLabel({GameVersion::red, GameVersion::blue, GameVersion::yellow}, GameVersion::blue)),
      "Blue");
  EXPECT_EQ(s(dz::playTimeText({54321, 5, 7})), "5:07");
  EXPECT_FALSE(dz::trainerMeta(ostrel::LoadedSave{}));
}

TEST(DozoduzBrowserText, ActiveNarrowingNamesEachNarrowingInOrder)
{
  ostrel::SpeciesListPipeline::Controls controls;
  controls.sort = ostrel::TolvSort::national;
  EXPECT_EQ(s(dz::activeNarrowing(controls)), "");
  controls.sort = ostrel::TolvSort::regional;
  controls.typeFilter = MoveType::mystery;
  controls.search = QStringLiteral("  pika \n");
  controls.filter = ostrel::TolvFilter::caught;
  EXPECT_EQ(s(dz::activeNarrowing(controls)),
            "regional dex only \u00B7 Typeless type \u00B7 \u201Cpika\u201D \u00B7 caught");
  quarn::TolvListItem item;
  item.name = "Pikachu";
  item.nationalDex = 25;
  EXPECT_EQ(s(dz::speciesAccessibleName(item)), "Pikachu, Pok\u00E9dex 25");
}

TEST(DozoduzEntryText, CatchChanceFollowsTheGenerationFormula)
{
  struct Case {
    std::int64_t rate;
    GameVersion version;
    const char* text;
  };
  const std::vector<Case> cases = {
      {45, GameVersion::emerald, "\u22486%"},   {45, GameVersion::red, "\u22486%"},
      {255, GameVersion::emerald, "\u224833%"}, {255, GameVersion::black, "\u224833%"},
      {255, GameVersion::red, "\u224834%"},     {255, GameVersion::yellow, "\u224834%"},
      {1, GameVersion::emerald, "<1%"},         {3, GameVersion::gold, "<1%"},
      {0, GameVersion::emerald, "\u2014"},      {-4, GameVersion::red, "\u2014"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(s(dz::catchChanceText(c.rate, c.version)), c.text) << c.rate;
  EXPECT_EQ(s(dz::difficultyLabel(0)), "Very Hard");
  EXPECT_EQ(dz::difficultyColor(0), QColor::fromRgbF(0.88f, 0.42f, 0.31f));
}

TEST(DozoduzEntryText, BodyBreedingAndAbilityFigures)
{
  quarn::DozoduzEntry entry;
  EXPECT_FALSE(dz::heightText(entry));
  entry.flavor = quarn::SpeciesFlavor{"", 7, 69, ""};
  EXPECT_EQ(s(*dz::heightText(entry)), "0.7 m");
  EXPECT_EQ(s(*dz::weightText(entry)), "6.9 kg");
  entry.flavor->heightDm = 0;
  EXPECT_FALSE(dz::heightText(entry));
  EXPECT_EQ(s(dz::eggCyclesText(20)), "20  \u00B7  \u22485355 steps");
  EXPECT_EQ(s(*dz::eggGroupName(15)), "Undiscovered");
  EXPECT_EQ(s(*dz::eggGroupName(8)), "Human-Like");
  EXPECT_FALSE(dz::eggGroupName(0));
  EXPECT_FALSE(dz::eggGroupName(16));
  entry.abilityIDs = {65, 0, 65, 34};
  EXPECT_EQ(dz::abilityList(entry), (std::vector<std::int64_t>{65, 34}));
}

TEST(DozoduzEntryText, MatchupBucketsKeepTheirOrderAndDropEmptyOnes)
{
  quarn::DefensiveProfile profile;
  profile.immune = {MoveType::ghost};
  profile.veryWeak = {MoveType::ice};
  profile.resistant = {MoveType::water, MoveType::grass};
  const auto buckets = dz::matchupBuckets(profile);
  ASSERT_EQ(buckets.size(), 3u);
  EXPECT_EQ(s(buckets[0].label), "\u00D74");
  EXPECT_EQ(s(buckets[1].label), "\u00D70.5");
  EXPECT_EQ(buckets[1].types, (std::vector<MoveType>{MoveType::water, MoveType::grass}));
  EXPECT_EQ(s(buckets[2].label), "\u00D70");
  EXPECT_TRUE(dz::matchupBuckets({}).empty());
}

TEST(DozoduzChipFlow, WalksGreedilyWithoutShrinking)
{
  const std::vector<QSize> three(3, QSize(30, 20));
  const auto wrapped = dz::flowLayout(three, 6, 6, 70);
  EXPECT_EQ(wrapped.positions, (std::vector<QPoint>{{0, 0}, {36, 0}, {0, 26}}));
  EXPECT_EQ(wrapped.size, QSize(66, 46));
  const auto oneLine = dz::flowLayout(three, 6, 6, std::nullopt);
  EXPECT_EQ(oneLine.size, QSize(102, 20));
  const auto zero = dz::flowLayout(three, 6, 6, 0);
  EXPECT_EQ(zero.positions, (std::vector<QPoint>{{0, 0}, {0, 26}, {0, 52}}));
  EXPECT_EQ(zero.size, QSize(0, 72));
  // Reaching the limit exactly stays on the line; nothing gives 0 by 0.
  EXPECT_EQ(dz::flowLayout(three, 6, 6, 66).positions[1], QPoint(36, 0));
  EXPECT_EQ(dz::flowLayout({}, 6, 6, 100).size, QSize(0, 0));
}

TEST(DozoduzLearnset, TabsHelpAndFallback)
{
  dz::LearnsetCounts counts{12, 0, 0, 3, true};
  EXPECT_TRUE(dz::tabEnabled(dz::LearnTab::tutor, counts));
  EXPECT_FALSE(dz::tabEnabled(dz::LearnTab::machine, counts));
  EXPECT_EQ(s(dz::tabHelp(dz::LearnTab::levelUp, counts)), "Level: 12 moves");
  EXPECT_EQ(s(dz::tabHelp(dz::LearnTab::tutor, counts)), "Tutor: 0 moves");
  EXPECT_EQ(dz::fallbackTab(dz::LearnTab::egg, counts), dz::LearnTab::egg);
  EXPECT_EQ(dz::fallbackTab(dz::LearnTab::egg, {0, 4, 0, 0, false}), dz::LearnTab::machine);
  EXPECT_EQ(dz::fallbackTab(dz::LearnTab::egg, {}), dz::LearnTab::levelUp);
  EXPECT_EQ(dz::learnTabFromRawValue(QStringLiteral("TM/HM")), dz::LearnTab::machine);
  EXPECT_FALSE(dz::learnTabFromRawValue(QStringLiteral("level")));
  EXPECT_EQ(s(dz::levelLabel(0)), "\u2014");
  EXPECT_EQ(s(dz::levelLabel(42)), "Lv 42");
  EXPECT_EQ(s(dz::machineLabel({1, 5, false})), "TM05");
  EXPECT_EQ(s(dz::machineLabel({1, 1, true})), "HM01");
  EXPECT_EQ(s(dz::machineLabel({1, 100, false})), "TM100");
  quarn::MoveInfo move;
  move.power = 90;
  move.accuracy = 100;
  move.pp = 15;
  EXPECT_EQ(s(dz::figuresText(move)), "90/100%  \u00B7  15 PP");
  move.power = 0;
  move.accuracy = 0;
  move.pp = 20;
  EXPECT_EQ(s(dz::figuresText(move)), "\u2014/\u2014  \u00B7  20 PP");
  EXPECT_EQ(s(*dz::priorityText(-6)), "PRI -6");
  EXPECT_EQ(s(*dz::priorityText(1)), "PRI +1");
  EXPECT_FALSE(dz::priorityText(0));
}

quarn::EvolutionLine line(std::vector<std::int64_t> nodes,
                          std::vector<std::pair<std::int64_t, std::int64_t>> edges,
                          std::vector<std::string> labels = {})
{
  quarn::EvolutionLine out;
  for (const auto key : nodes)
    out.nodes.push_back({key, "base", "N" + std::to_string(key), key});
  for (std::size_t i = 0; i < edges.size(); ++i)
    out.edges.push_back({edges[i].first, edges[i].second, 4, 16, i < labels.size() ? labels[i] : "Level 16"});
  return out;
}

TEST(DozoduzEvolution, RootsCaptionAndSpriteSize)
{
  const auto straight = line({1, 2, 3}, {{1, 2}, {2, 3}}, {"Level 16", "Level 32"});
  EXPECT_EQ(dz::evolutionRootKeys(straight), (std::vector<std::int64_t>{1}));
  EXPECT_EQ(s(*dz::evolutionMethodCaption(straight)), "Level 16, Level 32");
  EXPECT_EQ(dz::evolutionSpriteSize(straight), 52);
  const auto branched = line({133, 134, 135}, {{133, 134}, {133, 135}}, {"Water Stone", "Water Stone"});
  EXPECT_EQ(dz::evolutionSpriteSize(branched), 42);
  EXPECT_EQ(s(*dz::evolutionMethodCaption(branched)), "Water Stone");
  const auto cyclic = line({5, 6}, {{5, 6}, {6, 5}});
  EXPECT_EQ(dz::evolutionRootKeys(cyclic), (std::vector<std::int64_t>{5}));
  EXPECT_FALSE(dz::evolutionMethodCaption(line({7}, {})));
  EXPECT_TRUE(dz::evolutionRootKeys({}).empty());
}

quarn::AcquisitionPath path(quarn::AcquisitionMethod method, std::int64_t unmet, std::int64_t unknown)
{
  quarn::AcquisitionPath p;
  p.method = method;
  p.unmetCount = unmet;
  p.unknownCount = unknown;
  return p;
}

TEST(DozoduzAcquisitionText, VerdictsPreferUnmetOverUnknown)
{
  using M = quarn::AcquisitionMethod;
  EXPECT_EQ(s(dz::pathVerdict(path(M::wild, 1, 3)).text), "1 UNMET");
  EXPECT_EQ(s(dz::pathVerdict(path(M::wild, 0, 2)).text), "2 UNKNOWN");
  EXPECT_EQ(s(dz::pathVerdict(path(M::wild, 0, 0)).text), "READY");
  EXPECT_EQ(s(dz::otherRoutesText(1)), "1 other route");
  EXPECT_EQ(s(dz::otherRoutesText(3)), "3 other routes");
  EXPECT_EQ(dz::methodSymbol(M::roaming).name, "mappin.and.ellipse");
  EXPECT_EQ(dz::methodSymbol(M::tradeCrossVersion).name, "arrow.left.arrow.right");
  EXPECT_EQ(dz::methodSymbol(M::event).name, "star.circle.fill");
}

TEST(DozoduzAcquisitionText, TipsByMethod)
{
  using M = quarn::AcquisitionMethod;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  ostrel::TolvDetail detail;
  detail.entry.speciesKey = 65;
  detail.entry.catchRate = 50;
  detail.entry.eggCycles = 20;
  EXPECT_EQ(s(dz::contextualTip(detail, path(M::breed, 0, 0))->text),
            "Breed a compatible pair at the Day Care; the egg hatches in about 5,355 steps.");
  EXPECT_EQ(s(dz::contextualTip(detail, path(M::wild, 0, 0))->text), "Catch rate 50 \u2014 Hard");
  EXPECT_FALSE(dz::contextualTip(detail, path(M::evolution, 0, 0)));
  detail.evolutionLine.edges.push_back({64, 65, 5, 0, "Trade"});
  EXPECT_EQ(dz::contextualTip(detail, path(M::evolution, 0, 0))->icon.name, "arrow.left.arrow.right");
  EXPECT_FALSE(dz::contextualTip(detail, path(M::gift, 0, 0)));
  QLocale::setDefault(QLocale::c());

  const auto place = [](std::int64_t id) {
    quarn::TolvLocation location;
    location.locationID = id;
    return location;
  };
  detail.encounterLocations = {place(5), place(9)};
  detail.acquisitionLocations = {place(9), place(12)};
  EXPECT_EQ(dz::pinnedLocationIDs(detail), (std::set<std::int64_t>{5, 9, 12}));
  detail.entry.name = "Alakazam";
  detail.entry.version = GameVersion::emerald;
  EXPECT_EQ(
      s(dz::pathEmptyMessage(detail.entry)),
      "The bundled data has no catch, gift, trade, breeding, or evolution route for Alakazam in Emerald. "
      "This "
      "is not proof that every obscure source is impossible; trade it from another Generation III game or "
      "use Actions to create one directly.");
}

} // namespace

namespace {

quarn::Encounter encounter(std::int64_t place, std::string method, std::int64_t low, std::int64_t high,
                           std::int64_t chance, std::optional<std::string> time = std::nullopt)
{
  quarn::Encounter row;
  row.locationID = place;
  row.method = std::move(method);
  row.minLevel = low;
  row.maxLevel = high;
  row.slotChance = chance;
  row.timeOfDay = std::move(time);
  return row;
}

TEST(DozoduzWhereToCatch, RowsMergeIntoLinesAndPlacesSortByTheirBestLine)
{
  quarn::TolvLocation route;
  route.locationID = 3;
  route.name = "Route 3";
  const std::vector<quarn::Encounter> rows = {
      encounter(3, "grass", 3, 5, 20),         encounter(3, "grass", 5, 7, 15),
      encounter(3, "grass", 2, 2, 10, "morn"), encounter(9, "old-rod", 5, 5, 70),
      encounter(9, "old_rod", 5, 5, 30),       encounter(4, "super_rod", 20, 30, 0)};
  const auto groups = dz::locationGroups(rows, {route});
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(s(groups[0].name), "Unknown Area");
  ASSERT_EQ(groups[0].methods.size(), 2u);
  EXPECT_EQ(s(groups[0].methods[0].id()), "old-rod||");
  EXPECT_EQ(s(dz::methodLabel(groups[0].methods[1].method)), "Old Rod");
  EXPECT_EQ(dz::methodGlyph("old-rod").name, "figure.fishing");
  const auto& grass = groups[1];
  EXPECT_EQ(s(grass.name), "Route 3");
  ASSERT_EQ(grass.methods.size(), 2u);
  EXPECT_EQ(s(grass.methods[0].id()), "grass||");
  EXPECT_EQ(grass.methods[0].rate, 35);
  EXPECT_EQ(s(dz::levelsText(grass.methods[0].minLevel, grass.methods[0].maxLevel)), "Lv 3\u20137");
  EXPECT_EQ(s(dz::rarityWord(grass.methods[0].rate)), "Common");
  EXPECT_EQ(s(grass.methods[1].id()), "grass|morn|");
  EXPECT_EQ(s(*dz::timeBandLabel(grass.methods[1].timeOfDay)), "Morning");
  EXPECT_EQ(s(dz::levelsText(12, 12)), "Lv 12");
}

// A place of several floors: each floor's line holds that floor's chance, so a species on one floor of five
// never reads as certain.
TEST(DozoduzWhereToCatch, EachAreaIsALineOfItsOwn)
{
  quarn::TolvLocation cave;
  cave.locationID = 82;
  cave.name = "Mt. Silver";
  std::vector<quarn::Encounter> rows;
  for (const char* room : {"Room 1", "Room 2", "Room 3"}) {
    for (const std::int64_t chance : {30, 20}) {
      rows.push_back(encounter(82, "grass", 40, 45, chance, "nite"));
      rows.back().area = room;
    }
  }
  rows.push_back(encounter(82, "grass", 40, 45, 10, "nite"));
  rows.back().area = "Room 2";
  const auto groups = dz::locationGroups(rows, {cave});
  ASSERT_EQ(groups.size(), 1u);
  ASSERT_EQ(groups[0].methods.size(), 3u);
  EXPECT_EQ(s(groups[0].methods[0].id()), "grass|nite||Room 2");
  EXPECT_EQ(groups[0].methods[0].rate, 60);
  EXPECT_EQ(groups[0].methods[1].rate, 50);
  EXPECT_EQ(groups[0].methods[2].area, std::optional<std::string>("Room 3"));
}

// The generated data: Psyduck on Seafoam Islands' five floors, 165 % summed, is a line per floor.
TEST(DozoduzWhereToCatch, SeafoamIslandsShowsOneLinePerFloor)
{
  const auto path = quarn::test::generatedGameDataPath();
  if (!path)
    QUARN_SKIP_WITHOUT_GENERATED_DATA("the generated gamedata.sqlite is missing");
  const quarn::DozoduzSQLiteStore store(*path);
  const auto groups = dz::locationGroups(store.encounters(GameVersion::fireRed, 54, "base"),
                                         store.locations(GameVersion::fireRed));
  const auto seafoam = std::find_if(groups.begin(), groups.end(), [](const dz::LocationGroup& g) {
    return s(g.name) == "Seafoam Islands";
  });
  ASSERT_NE(seafoam, groups.end());
  std::vector<std::string> grassFloors;
  for (const auto& line : seafoam->methods) {
    ASSERT_TRUE(line.area) << s(line.id());
    EXPECT_LE(line.rate, 100) << s(line.id());
    if (line.method == "grass")
      grassFloors.push_back(*line.area + " " + std::to_string(line.rate));
  }
  EXPECT_EQ(grassFloors, (std::vector<std::string>{"1F 55", "B1F 40", "B2F 40", "B3F 20", "B4F 10"}));
}

TEST(DozoduzWhereToCatch, LabelTables)
{
  const std::vector<std::pair<std::int64_t, const char*>> rarity = {
      {20, "Common"}, {19, "Uncommon"}, {10, "Uncommon"}, {9, "Rare"},
      {5, "Rare"},    {4, "Very Rare"}, {1, "Very Rare"}};
  for (const auto& [rate, word] : rarity)
    EXPECT_EQ(s(dz::rarityWord(rate)), word) << rate;
  EXPECT_EQ(s(dz::specialRateLabel("super_rod", GameVersion::emerald)), "Hidden tiles");
  EXPECT_NE(s(dz::specialRateHelp("super_rod", GameVersion::emerald)).find("Feebas"), std::string::npos);
  EXPECT_EQ(s(dz::specialRateLabel("super_rod", GameVersion::platinum)), "Variable rate");
  EXPECT_EQ(s(dz::specialRateHelp("super_rod", GameVersion::platinum)),
            "The source table does not provide a reliable standalone percentage for this encounter bucket.");
  EXPECT_EQ(s(dz::specialRateLabel("gift", GameVersion::emerald)), "Scripted");
  EXPECT_EQ(s(dz::methodLabel("headbutt_rare")), "Headbutt Rare");
  EXPECT_EQ(s(dz::methodLabel("")), "");
  EXPECT_EQ(dz::methodGlyph("swarm").name, "pawprint.fill");
  EXPECT_EQ(s(*dz::seasonLabel(std::string("spring"))), "Spring");
  EXPECT_FALSE(dz::seasonLabel(std::string("Spring")));
  EXPECT_FALSE(dz::timeBandLabel(std::nullopt));
}

} // namespace
