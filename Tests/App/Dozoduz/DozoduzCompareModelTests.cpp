#include <gtest/gtest.h>

#include <QCoreApplication>

#include "App/Dozoduz/CompareFixture.h"

namespace {

using namespace cmpfix;
using ostrel::CompareSide;
using ostrel::DozoduzCompareModel;
using quarn::AcquisitionMethod;
namespace compare = ostrel::compare;

TEST(DozoduzCompareModel, VersionsStayInOneGeneration)
{
  struct Case {
    GameVersion from;
    GameVersion counterpart;
  };
  for (const Case& c : std::vector<Case>{{GameVersion::emerald, GameVersion::ruby},
                                         {GameVersion::ruby, GameVersion::sapphire},
                                         {GameVersion::leafGreen, GameVersion::ruby},
                                         {GameVersion::red, GameVersion::blue},
                                         {GameVersion::yellow, GameVersion::red},
                                         {GameVersion::gold, GameVersion::silver},
                                         {GameVersion::crystal, GameVersion::gold},
                                         {GameVersion::diamond, GameVersion::pearl},
                                         {GameVersion::platinum, GameVersion::diamond},
                                         {GameVersion::soulSilver, GameVersion::diamond},
                                         {GameVersion::black, GameVersion::white},
                                         {GameVersion::black2, GameVersion::black},
                                         {GameVersion::white2, GameVersion::black}})
    EXPECT_EQ(DozoduzCompareModel::sameGenCounterpart(c.from), c.counterpart) << quarn::rawValue(c.from);

  World world;
  // Different generations at opening: the right side moves to the left's partner.
  auto model = world.open(std::nullopt, GameVersion::crystal, GameVersion::emerald);
  EXPECT_EQ(model->rightVersion(), GameVersion::gold);
  // A menu choice of another generation moves the other side; one of the same generation leaves it.
  model->setVersion(true, GameVersion::fireRed);
  EXPECT_EQ(model->leftVersion(), GameVersion::fireRed);
  EXPECT_EQ(model->rightVersion(), GameVersion::ruby);
  model->setVersion(true, GameVersion::sapphire);
  EXPECT_EQ(model->rightVersion(), GameVersion::ruby);
  model->setVersion(false, GameVersion::sapphire);
  EXPECT_EQ(model->leftVersion(), GameVersion::sapphire);
  model->setVersion(false, GameVersion::platinum);
  EXPECT_EQ(model->leftVersion(), GameVersion::diamond);
}

TEST(DozoduzCompareModel, CatalogIsTheUnionInDexOrderAndPicksTheInitialItem)
{
  World world;
  const auto deoxys = item(386, "Deoxys", "attack");
  const auto deoxysBase = item(386, "Deoxys");
  const auto pikachuLeft = item(25, "Pikachu");
  auto pikachuRight = item(25, "Pikachu (right)");
  world.add(GameVersion::emerald, {item(252, "Treecko"), deoxys, pikachuLeft});
  world.add(GameVersion::ruby,
            {pikachuRight, item(1, "Bulbasaur"), deoxysBase, item(386, "Deoxys", "speed")});

  auto model = world.open(std::nullopt, GameVersion::emerald, GameVersion::ruby);
  std::vector<std::string> ids;
  for (const auto& i : model->catalog())
    ids.push_back(i.id() + ":" + i.name);
  EXPECT_EQ(ids, (std::vector<std::string>{"1-base:Bulbasaur", "25-base:Pikachu", "252-base:Treecko",
                                           "386-attack:Deoxys", "386-base:Deoxys", "386-speed:Deoxys"}));

  struct Case {
    std::optional<std::int64_t> key;
    std::string expected;
  };
  for (const Case& c : std::vector<Case>{{386, "386-base"}, {std::nullopt, "1-base"}, {999, "1-base"}}) {
    auto opened = world.open(c.key, GameVersion::emerald, GameVersion::ruby);
    ASSERT_TRUE(opened->leftItem());
    EXPECT_EQ(opened->leftItem()->id(), c.expected);
    EXPECT_EQ(opened->rightItem(), opened->leftItem()) << "opens linked";
    EXPECT_TRUE(opened->linked());
  }
  // Without the base form the first form of the key in catalog order.
  World forms;
  forms.add(GameVersion::diamond, {item(413, "Wormadam", "trash"), item(413, "Wormadam", "sandy")});
  EXPECT_EQ(forms.open(413, GameVersion::diamond, GameVersion::pearl)->leftItem()->id(), "413-sandy");
  // An empty catalog leaves both sides without a species.
  World empty;
  auto none = empty.open(25, GameVersion::red, GameVersion::blue);
  EXPECT_FALSE(none->leftItem());
  ASSERT_TRUE(none->leftSide());
  EXPECT_EQ(compare::placeholderText(*none->leftSide()), QStringLiteral("No species picked"));
}

TEST(DozoduzCompareModel, LinkSelectAndSwap)
{
  World world;
  const auto a = item(1, "Bulbasaur");
  const auto b = item(4, "Charmander");
  const auto c = item(7, "Squirtle");
  world.add(GameVersion::red, {a, b, c});
  auto model = world.open(1, GameVersion::red, GameVersion::blue);

  model->selectLeft(b); // linked: both sides
  EXPECT_EQ(model->rightItem(), b);
  model->selectRight(c); // a choice on the right unlinks
  EXPECT_FALSE(model->linked());
  EXPECT_EQ(model->leftItem(), b);
  EXPECT_EQ(model->rightItem(), c);
  model->selectLeft(a); // unlinked: the left only
  EXPECT_EQ(model->rightItem(), c);

  model->swap(); // unlinked: species travel with their versions
  EXPECT_EQ(model->leftVersion(), GameVersion::blue);
  EXPECT_EQ(model->leftItem(), c);
  EXPECT_EQ(model->rightItem(), a);

  model->setLinked(true); // linking copies the left species
  EXPECT_EQ(model->rightItem(), c);
  model->swap(); // linked: only the versions move
  EXPECT_EQ(model->leftVersion(), GameVersion::red);
  EXPECT_EQ(model->leftItem(), c);
  EXPECT_EQ(model->rightItem(), c);
  model->setLinked(false);
  EXPECT_EQ(model->rightItem(), c) << "unlinking keeps the sides";
}

TEST(DozoduzCompareModel, OneUserActionGivesOneReload)
{
  World world;
  for (const GameVersion v : {GameVersion::emerald, GameVersion::ruby, GameVersion::sapphire,
                              GameVersion::diamond, GameVersion::pearl})
    world.add(v, {item(25, "Pikachu")});
  auto model =
      std::make_unique<DozoduzCompareModel>(world.sources(), 25, GameVersion::emerald, GameVersion::ruby);
  QCoreApplication::processEvents();
  ASSERT_TRUE(model->leftSide() && model->rightSide());
  EXPECT_EQ(*world.planCalls, 2) << "the opening loads the catalog, then both sides once";
  EXPECT_EQ(world.store->calls("speciesList"), 2);

  struct Step {
    const char* what;
    std::function<void()> act;
    int plans;        // planner calls the action costs
    int speciesLists; // catalog queries it costs
  };
  const std::vector<Step> steps = {
      {"version", [&] { model->setVersion(false, GameVersion::sapphire); }, 2, 2},
      {"other generation", [&] { model->setVersion(true, GameVersion::diamond); }, 2, 2},
      {"swap", [&] { model->swap(); }, 2, 2},
      {"unlink", [&] { model->setLinked(false); }, 0, 0},
      {"shiny", [&] { model->setShiny(true); }, 0, 0},
      {"same version", [&] { model->setVersion(true, model->leftVersion()); }, 0, 0},
  };
  for (const Step& step : steps) {
    const int plans = *world.planCalls;
    const int lists = world.store->calls("speciesList");
    step.act();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(*world.planCalls - plans, step.plans) << step.what;
    EXPECT_EQ(*world.scoreCalls, *world.planCalls) << step.what;
    EXPECT_EQ(world.store->calls("speciesList") - lists, step.speciesLists) << step.what;
  }
}

TEST(DozoduzCompareModel, EncounterRowsAreGroupedLabelledAndRanked)
{
  World world;
  const auto zubat = item(41, "Zubat");
  world.add(GameVersion::ruby, {zubat});
  auto encounter = [](std::int64_t location, std::string method, std::int64_t lo, std::int64_t hi,
                      std::int64_t chance) {
    quarn::Encounter e;
    e.locationID = location;
    e.method = std::move(method);
    e.minLevel = lo;
    e.maxLevel = hi;
    e.slotChance = chance;
    return e;
  };
  world.store->encounterLists[{GameVersion::ruby, 41, "base"}] = {
      encounter(10, "surf", 3, 7, 10),  encounter(10, "grass", 5, 10, 20),
      encounter(10, "grass", 5, 5, 10), encounter(20, "old_rod", 5, 5, 30),
      encounter(30, "grass", 5, 5, 45), encounter(40, "rock_smash", 8, 8, 30)};
  const auto place = [](std::int64_t id, const char* name) {
    quarn::TolvLocation location;
    location.locationID = id;
    location.name = name;
    return location;
  };
  world.store->locationLists[GameVersion::ruby] = {place(10, "Route 101"), place(20, "Granite Cave"),
                                                   place(30, "Route 102"), place(10, "Duplicate")};
  const auto rows = DozoduzCompareModel::compareEncounters(*world.store, GameVersion::ruby, zubat);
  std::vector<std::tuple<std::int64_t, std::string, std::string, std::string, std::int64_t>> shown;
  for (const auto& r : rows)
    shown.emplace_back(r.id, r.location.toStdString(), r.methods.toStdString(), r.levels.toStdString(),
                       r.rate);
  using T = decltype(shown)::value_type;
  EXPECT_EQ(shown, (std::vector<T>{{30, "Route 102", "Grass", "Lv 5", 45},
                                   {20, "Granite Cave", "Old Rod", "Lv 5", 30},
                                   {10, "Route 101", "Grass, Surf", "Lv 3\u201310", 30},
                                   {40, "Unknown Area", "Rock Smash", "Lv 8", 30}}));

  // No encounters: the place list is never read.
  const auto locations = world.store->calls("locations");
  EXPECT_TRUE(DozoduzCompareModel::compareEncounters(*world.store, GameVersion::sapphire, zubat).empty());
  EXPECT_EQ(world.store->calls("locations"), locations);

  for (const auto& [code, label] :
       std::vector<std::pair<std::string, std::string>>{{"grass", "Grass"},
                                                        {"super_rod", "Super Rod"},
                                                        {"_surf__", "Surf"},
                                                        {"", ""},
                                                        {"grass_spots", "Grass Spots"},
                                                        {"only_one", "Only One"},
                                                        {"walk-fast", "Walk-Fast"},
                                                        {"OLD_ROD", "Old Rod"}})
    EXPECT_EQ(compare::methodLabel(code).toStdString(), label) << code;
}

// Two sides built by hand for the difference tables.
CompareSide side(GameVersion version, bool withEntry = true)
{
  CompareSide s;
  s.version = version;
  s.item = item(25, "Pikachu");
  if (withEntry)
    s.entry = entry(version, *s.item);
  return s;
}

TEST(DozoduzCompareCards, AvailabilityAndExclusivity)
{
  const auto wild = path(AcquisitionMethod::wild, "Catch in Route 1");
  const auto wildElsewhere = path(AcquisitionMethod::wild, "Catch in Route 2");
  const auto gift = path(AcquisitionMethod::gift, "Catch in Route 1");
  struct Case {
    const char* what;
    std::optional<quarn::AcquisitionPath> left, right;
    bool leftEntry, rightEntry;
    bool differs;
    std::optional<std::string> banner;
  };
  const std::string rubyOnly = "Version exclusive \u2014 obtainable in Ruby, but not in Sapphire.";
  const std::vector<Case> cases = {
      {"left only", wild, std::nullopt, true, true, true, rubyOnly},
      {"right only", std::nullopt, wild, true, true, true,
       "Version exclusive \u2014 obtainable in Sapphire, but not in Ruby."},
      {"same", wild, wild, true, true, false, std::nullopt},
      {"other summary", wild, wildElsewhere, true, true, true, std::nullopt},
      {"other method", wild, gift, true, true, true, std::nullopt},
      {"neither", std::nullopt, std::nullopt, true, true, false, std::nullopt},
      {"missing right", wild, std::nullopt, true, false, true, std::nullopt},
      {"both missing", std::nullopt, std::nullopt, false, false, false, std::nullopt},
  };
  for (const Case& c : cases) {
    CompareSide l = side(GameVersion::ruby, c.leftEntry);
    CompareSide r = side(GameVersion::sapphire, c.rightEntry);
    l.bestPath = c.left;
    r.bestPath = c.right;
    EXPECT_EQ(compare::availabilityDiffers(l, r), c.differs) << c.what;
    const auto banner = compare::exclusivityText(l, r);
    EXPECT_EQ(banner ? std::optional(banner->toStdString()) : std::nullopt, c.banner) << c.what;
  }
  EXPECT_EQ(
      compare::notObtainableText(GameVersion::sapphire).toStdString(),
      "Can\u2019t be caught, bred, or evolved in Sapphire. Trade it in from another Generation III game.");
  EXPECT_FALSE(compare::routesText(1));
  EXPECT_EQ(compare::routesText(3), QStringLiteral("3 routes in total"));
  EXPECT_EQ(compare::methodName(AcquisitionMethod::breed), QStringLiteral("Breeding"));
  EXPECT_EQ(compare::methodName(AcquisitionMethod::tradeNPC), QStringLiteral("In-game trade"));
  EXPECT_EQ(compare::placeholderText(side(GameVersion::ruby, false)),
            QStringLiteral("Not available in Ruby"));
}

TEST(DozoduzCompareCards, EncounterFlavorAndLearnsetDifferences)
{
  const auto row = [](std::int64_t id, const char* name, std::int64_t rate, const char* methods) {
    return ostrel::CompareEncRow{id, QString::fromUtf8(name), QString::fromUtf8(methods),
                                 QStringLiteral("Lv 5"), rate};
  };
  CompareSide l = side(GameVersion::ruby);
  CompareSide r = side(GameVersion::sapphire);
  l.encounters = {row(1, "Route 101", 30, "Grass"), row(2, "Route 102", 10, "Grass")};
  r.encounters = {row(2, "Route 102", 45, "Surf"), row(1, "Route 101", 5, "Grass")};
  EXPECT_FALSE(compare::encountersDiffer(l, r)) << "rates, methods and order do not count";
  r.encounters.pop_back();
  EXPECT_TRUE(compare::encountersDiffer(l, r));

  struct Flavor {
    std::optional<std::string> left, right;
    bool differs;
  };
  for (const Flavor& f : std::vector<Flavor>{{std::nullopt, std::nullopt, false},
                                             {"", std::nullopt, true},
                                             {"Sparks.", "Sparks.", false},
                                             {"Sparks.", "Sparks!", true}}) {
    CompareSide a = side(GameVersion::ruby);
    CompareSide b = side(GameVersion::sapphire);
    if (f.left)
      a.entry->flavor = quarn::SpeciesFlavor{*f.left, 0, 0, ""};
    if (f.right)
      b.entry->flavor = quarn::SpeciesFlavor{*f.right, 0, 0, ""};
    EXPECT_EQ(compare::flavorDiffers(a, b), f.differs)
        << f.left.value_or("-") << "/" << f.right.value_or("-");
  }

  struct Learn {
    std::vector<quarn::LevelUpMove> left, right;
    bool differs;
  };
  for (const Learn& c : std::vector<Learn>{{{{1, 33}, {15, 45}}, {{15, 45}, {1, 33}}, false},
                                           {{{15, 33}}, {{16, 33}}, true},
                                           {{{1, 33}, {1, 33}}, {{1, 33}}, false},
                                           {{}, {{1, 33}}, true}}) {
    CompareSide a = side(GameVersion::ruby);
    CompareSide b = side(GameVersion::sapphire);
    a.levelUpMoves = c.left;
    b.levelUpMoves = c.right;
    EXPECT_EQ(compare::learnsetDiffers(a, b), c.differs);
  }
  EXPECT_EQ(compare::learnsetKey({15, 33}), QStringLiteral("15-33"));
}

TEST(DozoduzCompareCards, ScoreAndDelta)
{
  struct Case {
    std::optional<quarn::InGameScore> left, right;
    bool differs;
    bool shown;
    bool leftHigher;
    const char* text;
  };
  for (const Case& c : std::vector<Case>{{score(84), score(72), true, true, true, "\u039412"},
                                         {score(72), score(84), true, true, false, "\u039412"},
                                         {score(72, "B"), score(72, "C"), true, false, false, ""},
                                         {score(72), score(72), false, false, false, ""},
                                         {score(72), std::nullopt, true, false, false, ""},
                                         {std::nullopt, std::nullopt, false, false, false, ""}}) {
    CompareSide a = side(GameVersion::ruby);
    CompareSide b = side(GameVersion::sapphire);
    a.score = c.left;
    b.score = c.right;
    EXPECT_EQ(compare::scoreDiffers(a, b), c.differs);
    const auto delta = compare::scoreDelta(a, b);
    EXPECT_EQ(delta.shown, c.shown);
    if (c.shown) {
      EXPECT_EQ(delta.leftHigher, c.leftHigher);
      EXPECT_EQ(delta.text, QString::fromUtf8(c.text));
    }
  }
}

TEST(DozoduzCompareCards, StatsTypesAndLayout)
{
  CompareSide a = side(GameVersion::ruby);
  CompareSide b = side(GameVersion::sapphire);
  EXPECT_FALSE(compare::statsDiffer(a, b));
  EXPECT_EQ(compare::statLines(a, b).size(), 6u);
  b.entry->types = {MoveType::electric, MoveType::normal};
  a.entry->types = {MoveType::normal, MoveType::electric};
  EXPECT_TRUE(compare::typesDiffer(a, b)) << "order counts";
  EXPECT_TRUE(compare::statsDiffer(a, b));
  b.entry->types = a.entry->types;
  b.entry->baseStats.speed = 90;
  EXPECT_TRUE(compare::statsDiffer(a, b));
  const auto lines = compare::statLines(a, b);
  EXPECT_FALSE(lines.back().same());
  EXPECT_TRUE(lines.front().same());

  CompareSide missing = side(GameVersion::sapphire, false);
  EXPECT_TRUE(compare::statsDiffer(a, missing));
  EXPECT_TRUE(compare::totalsDiffer(a, missing));
  EXPECT_FALSE(compare::statLines(a, missing).front().right);
  EXPECT_FALSE(compare::statsDiffer(side(GameVersion::ruby, false), missing));

  // The one-special layout: five rows, "Spc" fourth, no SpD.
  const auto red = compare::statLines(side(GameVersion::red), side(GameVersion::blue));
  QStringList labels;
  for (const auto& line : red)
    labels << line.label;
  EXPECT_EQ(labels, (QStringList{"HP", "Atk", "Def", "Spc", "Spe"}));

  for (const auto& [value, width] :
       std::vector<std::pair<std::int64_t, double>>{{255, 100}, {100, 50}, {0, 3}, {200, 100}})
    EXPECT_DOUBLE_EQ(compare::statBarWidth(100, value), width) << value;
}

TEST(DozoduzCompareCards, HeroGenderGlyph)
{
  const auto gen3 = [](std::int64_t internalID) -> std::optional<int> {
    if (internalID == 25)
      return 127;
    return std::nullopt;
  };
  // A Generation IV species reads its own entry (its internal ID is no Generation III number).
  World world;
  auto nidoran = item(32, "Nidoran\u2642");
  world.store->speciesLists[GameVersion::diamond] = {nidoran};
  world.store->addEntry(entry(GameVersion::diamond, nidoran, {}, 0));
  auto model = world.open(32, GameVersion::diamond, GameVersion::pearl);
  EXPECT_EQ(compare::heroGenderRatio(GameVersion::diamond, model->leftSide(), model->leftItem(), gen3), 0);
  // Without a loaded entry: the Generation III lookup, else genderless.
  EXPECT_EQ(compare::heroGenderRatio(GameVersion::pearl, model->rightSide(), model->rightItem(), gen3), 255);
  EXPECT_EQ(
      compare::heroGenderRatio(GameVersion::ruby, std::nullopt, item(25, "Pikachu", "base", {}, 25), gen3),
      127);
  // Generation I has no genders.
  EXPECT_FALSE(compare::heroGenderRatio(GameVersion::red, std::nullopt, item(25, "Pikachu"), gen3));
  EXPECT_FALSE(compare::heroGenderRatio(GameVersion::ruby, std::nullopt, std::nullopt, gen3));
}

TEST(DozoduzCompareModel, SidesWithoutStoreOrSpecies)
{
  World world;
  const auto deoxys = item(386, "Deoxys");
  world.add(GameVersion::emerald, {deoxys});
  world.store->speciesLists[GameVersion::ruby] = {};
  world.plans[{GameVersion::emerald, 386, "base"}] = {path(AcquisitionMethod::event, "Event"),
                                                      path(AcquisitionMethod::wild, "x", 2)};
  world.store->levelUpMoveLists[{GameVersion::emerald, 386, "base"}] = {{1, 43}, {1, 35}};
  auto model = world.open(386, GameVersion::emerald, GameVersion::ruby);
  ASSERT_TRUE(model->leftSide() && model->rightSide());
  EXPECT_EQ(model->leftSide()->pathCount, 2);
  EXPECT_EQ(model->leftSide()->bestPath->method, AcquisitionMethod::event);
  EXPECT_EQ(model->leftSide()->levelUpMoves.size(), 2u);
  EXPECT_TRUE(model->leftSide()->score);
  EXPECT_EQ(compare::placeholderText(*model->rightSide()), QStringLiteral("Not available in Ruby"));
  EXPECT_FALSE(model->rightSide()->score);

  DozoduzCompareModel noStore({}, 25, GameVersion::ruby, GameVersion::sapphire);
  noStore.settle();
  EXPECT_FALSE(noStore.hasStore());
  EXPECT_TRUE(noStore.catalog().empty());
  ASSERT_TRUE(noStore.leftSide());
  EXPECT_FALSE(noStore.leftSide()->item);
}

} // namespace
