#include <QLocale>

#include "App/Document/Gen3DocumentFixture.h"

// Its own namespace: this folder mixes two fixture sets, and CI compiles its files together.
namespace browser_model_tests {

using namespace ostrel;
using namespace g3fix;
using Dest = SaveDocument::CreateDestination;

namespace {

SlotLocation P(int slot)
{
  return SlotLocation::party(slot);
}
SlotLocation B(int box, int slot)
{
  return SlotLocation::box(box, slot);
}

class BrowserModelTest : public Gen3DocumentTest {
protected:
  // The hits of `query` in the open save, as locations.
  std::vector<SlotLocation> search(const QString& query)
  {
    browser.setSearchText(query);
    std::vector<SlotLocation> locations;
    for (const SearchResult& hit : browser.searchResults(save(), document.saveGeneration()))
      locations.push_back(hit.location);
    return locations;
  }

  BrowserModel browser;
};

class BrowserModelSelection : public BrowserModelTest {};
class BrowserModelSearch : public BrowserModelTest {};

TEST_F(BrowserModelSelection, StartsOnThePartyWithNothingOpen)
{
  EXPECT_EQ(browser.selection(), StorageSelection::party());
  EXPECT_EQ(browser.selectedSlot(), std::nullopt);
  EXPECT_FALSE(browser.inspectorPresented());
  EXPECT_FALSE(browser.settingsPresented());
  EXPECT_FALSE(browser.creationPresented());
  EXPECT_EQ(browser.creationDestination(), Dest::toParty());
  EXPECT_TRUE(browser.searchText().isEmpty());
}

TEST_F(BrowserModelSelection, ResetSelectsTheFirstPokemon)
{
  struct Case {
    const char* name;
    std::optional<SaveContents> contents; // none: no Generation III save
    std::optional<SlotLocation> selected;
  };
  const std::vector<Case> cases = {
      {"party member first", SaveContents{partyOf(2), {{0, 0, makePokemon(raichu, 5, false)}}, {}}, P(0)},
      {"empty party: lowest slot of the first non-empty box",
       SaveContents{{},
                    {{3, 9, makePokemon(raichu, 5, false)},
                     {3, 4, makePokemon(chansey, 5, false)},
                     {5, 0, makePokemon(chansey, 5, false)}},
                    {}},
       B(3, 4)},
      {"no Pokémon at all", SaveContents{}, std::nullopt},
      {"another generation", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // State a previous file left behind.
    browser.setSelection(StorageSelection::box(7));
    browser.setSelectedSlot(B(7, 7));
    browser.setInspectorPresented(!c.selected.has_value());
    browser.setSearchText(QStringLiteral("pika"));
    std::optional<quarn::GBASave> loaded;
    if (c.contents)
      loaded.emplace(buildSave(*c.contents));
    browser.resetSelection(loaded ? &*loaded : nullptr);
    EXPECT_EQ(browser.selection(), StorageSelection::party()) << "the grid shows the party";
    EXPECT_EQ(browser.selectedSlot(), c.selected);
    EXPECT_EQ(browser.inspectorPresented(), c.selected.has_value());
    EXPECT_TRUE(browser.searchText().isEmpty());
  }
}

TEST_F(BrowserModelSelection, NavigateShowsTheContainerAndOpensTheInspector)
{
  int inspectorSignals = 0;
  QObject::connect(&browser, &BrowserModel::inspectorPresentedChanged, [&] { ++inspectorSignals; });
  ASSERT_TRUE(browser.navigate(B(2, 0)));
  EXPECT_EQ(browser.selection(), StorageSelection::box(2));
  EXPECT_EQ(browser.selectedSlot(), B(2, 0));
  EXPECT_TRUE(browser.inspectorPresented());
  EXPECT_EQ(inspectorSignals, 1);
  ASSERT_TRUE(browser.navigate(P(3)));
  EXPECT_EQ(browser.selection(), StorageSelection::party());
  EXPECT_EQ(inspectorSignals, 1) << "already open: nobody is told again";

  for (const SlotLocation& invalid : {B(14, 0), B(-1, 0), B(0, 30), P(6), P(-1)}) {
    EXPECT_FALSE(browser.navigate(invalid));
    EXPECT_FALSE(browser.setSelectedSlot(invalid));
    EXPECT_EQ(browser.selectedSlot(), P(3));
  }
  EXPECT_FALSE(browser.setSelection(StorageSelection::box(14)));
  EXPECT_FALSE(browser.setSelection(StorageSelection::box(-1)));
  EXPECT_EQ(browser.selection(), StorageSelection::party());
}

TEST_F(BrowserModelSelection, SmartDestinationFindsRoom)
{
  const auto fullBoxes = [](int count) {
    std::vector<BoxEntry> all;
    for (int box = 0; box < count; ++box) {
      auto one = fullBox(box);
      all.insert(all.end(), one.begin(), one.end());
    }
    return all;
  };
  struct Case {
    const char* name;
    std::optional<SaveContents> contents;
    StorageSelection shown;
    Dest expected;
  };
  std::vector<BoxEntry> twoFullAndSome = fullBoxes(2);
  twoFullAndSome.push_back({2, 0, makePokemon(raichu, 5, false)});
  std::vector<BoxEntry> shownBoxPartial = {{4, 0, makePokemon(raichu, 5, false)},
                                           {4, 1, makePokemon(raichu, 5, false)}};
  const std::vector<Case> cases = {
      {"no save, party shown", std::nullopt, StorageSelection::party(), Dest::toParty()},
      {"no save, box shown", std::nullopt, StorageSelection::box(4), Dest::toBox(4, 0)},
      {"shown box with room", SaveContents{partyOf(6), shownBoxPartial, {}}, StorageSelection::box(4),
       Dest::toBox(4, 2)},
      {"shown box full, party of 5", SaveContents{partyOf(5), fullBoxes(1), {}}, StorageSelection::box(0),
       Dest::toParty()},
      {"party shown, party of 6", SaveContents{partyOf(6), twoFullAndSome, {}}, StorageSelection::party(),
       Dest::toBox(2, 1)},
      {"shown box full, party of 6", SaveContents{partyOf(6), fullBoxes(1), {}}, StorageSelection::box(0),
       Dest::toBox(1, 0)},
      {"everything full, box shown", SaveContents{partyOf(6), fullBoxes(14), {}}, StorageSelection::box(5),
       Dest::toBox(5, 0)},
      {"everything full, party shown", SaveContents{partyOf(6), fullBoxes(14), {}}, StorageSelection::party(),
       Dest::toParty()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(browser.setSelection(c.shown));
    std::optional<quarn::GBASave> loaded;
    if (c.contents)
      loaded.emplace(buildSave(*c.contents));
    EXPECT_EQ(browser.smartDefaultDestination(loaded ? &*loaded : nullptr), c.expected);
    browser.setCreationPresented(false);
    ASSERT_TRUE(browser.presentCreation(std::nullopt, loaded ? &*loaded : nullptr));
    EXPECT_EQ(browser.creationDestination(), c.expected);
    EXPECT_TRUE(browser.creationPresented());
  }
}

TEST_F(BrowserModelSelection, PresentCreationTakesAGivenDestination)
{
  ASSERT_TRUE(browser.presentCreation(Dest::toBox(13, 29), nullptr));
  EXPECT_EQ(browser.creationDestination(), Dest::toBox(13, 29));
  browser.setCreationPresented(false);
  for (const Dest& invalid : {Dest::toBox(14, 0), Dest::toBox(0, 30), Dest::toBox(-1, 0)}) {
    EXPECT_FALSE(browser.presentCreation(invalid, nullptr));
    EXPECT_FALSE(browser.creationPresented());
    EXPECT_EQ(browser.creationDestination(), Dest::toBox(13, 29));
  }
}

// --- Search ------------------------------------------------------------------------------------------------

SaveContents searchSave()
{
  SaveContents contents;
  contents.party = {makePokemon(pikachu, 5, true), makePokemon(bulbasaur, 5, true, "SPARKY")};
  contents.boxed = {{0, 3, makePokemon(raichu, 5, false)},
                    {6, 0, makePokemon(magnemite, 5, false, "ZAPPY")},
                    {6, 2, makePokemon(chansey, 5, false)},
                    {9, 1, makePokemon(raichu, 5, false)}};
  contents.boxNames = {{0, "  FARM  "}, {6, ""}, {9, "   "}};
  return contents;
}

TEST_F(BrowserModelSearch, FindsSpeciesAndNicknamesInIndexOrder)
{
  open(searchSave());
  const std::vector<std::tuple<QString, std::vector<SlotLocation>>> cases = {
      {QStringLiteral("chu"), {P(0), B(0, 3), B(9, 1)}},
      {QStringLiteral("RAI"), {B(0, 3), B(9, 1)}},
      {QStringLiteral("sparky"), {P(1)}},
      {QStringLiteral("saur"), {P(1)}},   // species of a nicknamed Pokémon
      {QStringLiteral("Zap"), {B(6, 0)}}, // nickname in a box
      {QStringLiteral("  chansey\n"), {B(6, 2)}},
      {QStringLiteral("mew"), {}},
  };
  for (const auto& [query, expected] : cases)
    EXPECT_EQ(search(query), expected) << query.toStdString();

  browser.setSearchText(QStringLiteral("a"));
  const std::vector<SearchResult> all = browser.searchResults(save(), document.saveGeneration());
  std::vector<QString> labels;
  for (const SearchResult& hit : all)
    labels.push_back(hit.containerLabel);
  EXPECT_EQ(labels, (std::vector<QString>{"Party", "Party", "FARM", "Box 7", "Box 7", "Box 10"}));
  EXPECT_EQ(all[1].presentation.nickname(), QStringLiteral("SPARKY"));
}

TEST_F(BrowserModelSearch, BlankQueriesFindNothingAndBuildNoIndex)
{
  open(searchSave());
  for (const QString& blank : {QString(), QStringLiteral("   "), QStringLiteral("\n\t \r\n")})
    EXPECT_TRUE(search(blank).empty());
  EXPECT_EQ(browser.recordsDecodedForTesting(), 0);
}

TEST_F(BrowserModelSearch, IndexIsRebuiltOncePerRevision)
{
  open(searchSave());
  constexpr std::int64_t stored = 6; // 2 party members and 4 box Pokémon
  ASSERT_EQ(search(QStringLiteral("p")).size(), 3u);
  EXPECT_EQ(browser.recordsDecodedForTesting(), stored);
  search(QStringLiteral("pi"));
  search(QStringLiteral("pik"));
  EXPECT_EQ(browser.recordsDecodedForTesting(), stored) << "typing reuses the index";
  const int speciesQueries = store->calls("species");
  search(QStringLiteral("pika"));
  EXPECT_EQ(store->calls("species"), speciesQueries) << "names come from the index, not the store";

  // An edit moves the revision: the next search sees the new nickname.
  ASSERT_TRUE(document.edit(P(0), [](quarn::Pk3& pk) { pk.setNickname("VOLT"); }));
  EXPECT_EQ(search(QStringLiteral("volt")), std::vector<SlotLocation>{P(0)});
  EXPECT_EQ(browser.recordsDecodedForTesting(), 2 * stored);

  // Opening another file resets the index even at the same revision number.
  browser.resetSelection(&save());
  EXPECT_EQ(search(QStringLiteral("volt")), std::vector<SlotLocation>{P(0)});
  EXPECT_EQ(browser.recordsDecodedForTesting(), 3 * stored);
}

TEST_F(BrowserModelSearch, MatchingIgnoresCaseButNotAccents)
{
  store->addSpecies(speciesRow(300, "Flab\u00E9b\u00E9", {44, 38, 39, 42, 61, 79}, 254, {}));
  store->addSpecies(speciesRow(301, "\u0130pek", {44, 38, 39, 42, 61, 79}, 254, {}));
  open({{makePokemon(pikachu, 5, true)},
        {{0, 0, makePokemon(300, 5, false, "FLOWER")}, {0, 1, makePokemon(301, 5, false, "SILK")}},
        {}});
  EXPECT_EQ(search(QStringLiteral("FLAB\u00C9")), std::vector<SlotLocation>{B(0, 0)});
  EXPECT_EQ(search(QStringLiteral("flabe\u0301")), std::vector<SlotLocation>{B(0, 0)}) << "decomposed accent";
  EXPECT_TRUE(search(QStringLiteral("flabeb")).empty()) << "a plain letter does not match an accented one";
  EXPECT_TRUE(search(QStringLiteral("p\u00CDka")).empty());

  // The case rules are the current locale's: in Turkish, dotted capital İ lowers to a plain i.
  const QLocale previous;
  EXPECT_TRUE(search(QStringLiteral("ipek")).empty());
  QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
  EXPECT_EQ(search(QStringLiteral("ipek")), std::vector<SlotLocation>{B(0, 1)});
  QLocale::setDefault(previous);
}

} // namespace

} // namespace browser_model_tests
