#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QString>

#include "OstrelTolv/Dozoduz/SpeciesListPipeline.h"
#include "Support/Gen3ImageBuilder.h"

namespace {

namespace Pipeline = ostrel::SpeciesListPipeline;
using ostrel::TolvFilter;
using ostrel::TolvSelection;
using ostrel::TolvSort;
using quarn::MoveType;
using quarn::TolvListItem;

TolvListItem item(std::int64_t key, std::string form, std::int64_t dex, std::optional<std::int64_t> regional,
                  std::string name, std::vector<MoveType> types = {MoveType::normal}, std::int64_t color = 99)
{
  TolvListItem i;
  i.speciesKey = key;
  i.formKey = std::move(form);
  i.nationalDex = dex;
  i.regionalDexNum = regional;
  i.name = std::move(name);
  i.types = std::move(types);
  i.bodyColor = color;
  return i;
}

std::vector<std::string> names(const std::vector<TolvListItem>& items)
{
  std::vector<std::string> out;
  for (const TolvListItem& i : items)
    out.push_back(i.name + (i.formKey == "base" ? "" : "/" + i.formKey));
  return out;
}

std::vector<std::string> formKeys(const std::vector<TolvListItem>& items)
{
  std::vector<std::string> out;
  for (const TolvListItem& i : items)
    out.push_back(i.formKey);
  return out;
}

// A small list: Pikachu 25 (regional 22), Charmander 4 (no regional number), Castform with forms a, base,
// b; Unown listed only as a and b; a name with digits; a Typeless species.
std::vector<TolvListItem> sampleList()
{
  return {
      item(4, "base", 4, std::nullopt, "Charmander", {MoveType::fire}, 0),
      item(351, "a", 351, 300, "Castform", {MoveType::water}),
      item(25, "base", 25, 22, "Pikachu", {MoveType::electric}, 2),
      item(351, "base", 351, 300, "Castform", {MoveType::normal}),
      item(351, "b", 351, 300, "Castform", {MoveType::fire}),
      item(201, "a", 201, 25, "Unown"),
      item(201, "b", 201, 25, "Unown"),
      item(1, "base", 1, 1, "Bulbasaur", {MoveType::grass, MoveType::poison}, 3),
      item(900, "base", 900, 40, "Glitch", {MoveType::mystery}),
  };
}

TEST(SpeciesListPipeline, DedupKeepsTheBaseFormAtTheFirstFormsPlace)
{
  EXPECT_EQ(names(Pipeline::deduped(sampleList())), (std::vector<std::string>{"Charmander", "Castform", "Pikachu",
                                                                       "Unown/a", "Bulbasaur", "Glitch"}));
  // Several "base" items: the last wins.
  auto twice = std::vector<TolvListItem>{item(7, "base", 7, 7, "First"), item(7, "base", 7, 7, "Second")};
  EXPECT_EQ(names(Pipeline::deduped(twice)), (std::vector<std::string>{"Second"}));
}

TEST(SpeciesListPipeline, SearchByTextAndByNumber)
{
  const TolvListItem pikachu = item(25, "base", 25, 22, "Pikachu", {MoveType::electric}, 2);
  const TolvListItem regional25 = item(201, "base", 201, 25, "Unown");
  const TolvListItem charmander = item(4, "base", 4, std::nullopt, "Charmander", {MoveType::fire}, 3);
  const TolvListItem glitch = item(900, "base", 900, 40, "Glitch", {MoveType::mystery});
  const TolvListItem accented = item(669, "base", 669, 1, "Flabébé");
  struct Case {
    const TolvListItem* item;
    const char* query;
    bool matches;
  };
  const Case cases[] = {
      {&pikachu, "", true},
      {&pikachu, "chu", true},
      {&pikachu, "PIKA", true},
      {&pikachu, "25", true},
      {&pikachu, "025", true},
      {&pikachu, "+25", true},
      {&pikachu, "#25", true},
      {&pikachu, "#025", true},
      {&pikachu, "#+25", true},
      {&regional25, "25", true},
      {&regional25, "#25", true},
      {&pikachu, "#", false},
      {&pikachu, "# 25", false},
      {&pikachu, "##25", false},
      {&pikachu, "-25", false},
      {&pikachu, "#-25", false},
      {&pikachu, "+-25", false},
      {&pikachu, "2 5", false},
      {&pikachu, "99999999999999999999", false},
      {&pikachu, "22", true},
      {&charmander, "ire", true},
      {&charmander, "FIRE", true},
      {&charmander, "green", true},
      {&charmander, "red", false},
      {&glitch, "typeless", true},
      {&glitch, "mystery", false},
      {&pikachu, "yellow", true},
      {&pikachu, "electric", true},
      {&pikachu, "４", false},
      {&accented, "FLABÉBÉ", true},
      {&accented, "flabebe", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Pipeline::matchesSearch(*c.item, QString::fromUtf8(c.query)), c.matches)
        << c.item->name << " / " << c.query;
}

TEST(SpeciesListPipeline, SaveFilterWithAndWithoutASaveState)
{
  quarn::SaveState state;
  state.seenSpecies = {1, 25};
  state.caughtSpecies = {25};
  state.ownedSpecies = {25};
  const TolvListItem pikachu = item(25, "base", 25, 22, "Pikachu");
  const TolvListItem bulbasaur = item(1, "base", 1, 1, "Bulbasaur");
  const std::optional<quarn::SaveState> none;
  struct Case {
    TolvFilter filter;
    bool pikachuWithSave, bulbasaurWithSave, withoutSave;
  };
  const Case cases[] = {
      {TolvFilter::all, true, true, true},      {TolvFilter::seen, true, true, false},
      {TolvFilter::caught, true, false, false}, {TolvFilter::owned, true, false, false},
      {TolvFilter::missing, false, true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Pipeline::matchesFilter(pikachu, c.filter, state), c.pikachuWithSave)
        << rawValue(c.filter).toStdString();
    EXPECT_EQ(Pipeline::matchesFilter(bulbasaur, c.filter, state), c.bulbasaurWithSave)
        << rawValue(c.filter).toStdString();
    EXPECT_EQ(Pipeline::matchesFilter(pikachu, c.filter, none), c.withoutSave) << rawValue(c.filter).toStdString();
  }
}

TEST(SpeciesListPipeline, RowsGateSearchTypeFilterAndSort)
{
  const auto all = sampleList();
  Pipeline::Controls controls; // regional sort, empty search, filter all
  // Charmander has no regional number and is left out; the regional order follows.
  EXPECT_EQ(names(Pipeline::filteredItems(all, controls, std::nullopt)),
            (std::vector<std::string>{"Bulbasaur", "Pikachu", "Unown/a", "Glitch", "Castform"}));
  controls.search = QStringLiteral(" \n pika\t");
  EXPECT_EQ(names(Pipeline::filteredItems(all, controls, std::nullopt)), (std::vector<std::string>{"Pikachu"}));
  controls.search = QStringLiteral("   ");
  EXPECT_EQ(Pipeline::filteredItems(all, controls, std::nullopt).size(), 5u);

  controls.search.clear();
  controls.sort = TolvSort::national;
  EXPECT_EQ(
      names(Pipeline::filteredItems(all, controls, std::nullopt)),
      (std::vector<std::string>{"Bulbasaur", "Charmander", "Pikachu", "Unown/a", "Castform", "Glitch"}));
  // A second type counts; a form's own type does not (Castform is represented by its normal base form).
  controls.typeFilter = MoveType::poison;
  EXPECT_EQ(names(Pipeline::filteredItems(all, controls, std::nullopt)), (std::vector<std::string>{"Bulbasaur"}));
  controls.typeFilter = MoveType::water;
  EXPECT_TRUE(Pipeline::filteredItems(all, controls, std::nullopt).empty());
  controls.typeFilter.reset();
  controls.filter = TolvFilter::seen;
  EXPECT_TRUE(Pipeline::filteredItems(all, controls, std::nullopt).empty());
  EXPECT_TRUE(Pipeline::speciesKeys(Pipeline::filteredItems(all, controls, std::nullopt)).empty());
}

TEST(SpeciesListPipeline, NameSortComparesDigitRunsByValueAndIgnoresCase)
{
  const std::vector<TolvListItem> list = {item(1, "base", 1, 1, "X10"),  item(2, "base", 2, 2, "x2"),
                                          item(3, "base", 3, 3, "Abra"), item(4, "base", 4, 4, "X2"),
                                          item(5, "base", 5, 5, "X"),    item(6, "base", 6, 6, "x02b"),
                                          item(7, "base", 7, 7, "X2a"),  item(8, "base", 8, 8, "ABRA")};
  // Equal names keep their order; "x02b" counts as 2 followed by "b".
  EXPECT_EQ(names(Pipeline::sortItems(list, TolvSort::name)),
            (std::vector<std::string>{"Abra", "ABRA", "X", "x2", "X2", "X2a", "x02b", "X10"}));
}

TEST(SpeciesListPipeline, SelectedFormsRankBaseLettersEmarkQmark)
{
  const std::vector<TolvListItem> list = {
      item(201, "qmark", 201, 1, "Unown"), item(201, "b", 201, 1, "Unown"),
      item(201, "base", 201, 1, "Unown"),  item(7, "base", 7, 7, "Squirtle"),
      item(201, "emark", 201, 1, "Unown"), item(201, "a", 201, 1, "Unown")};
  EXPECT_EQ(formKeys(Pipeline::selectedForms(list, TolvSelection{201, "b"})),
            (std::vector<std::string>{"base", "a", "b", "emark", "qmark"}));
  EXPECT_TRUE(Pipeline::selectedForms(list, std::nullopt).empty());
}

TEST(SpeciesListPipeline, ScopeHintOnlyForALockedGen3DexUnderTheRegionalSort)
{
  const auto gen3 = [](quarn::GameVariant variant) {
    return ostrel::LoadedSave(quarn::GBASave(quarn::test::Gen3ImageBuilder(variant).build()));
  };
  const ostrel::LoadedSave fireRed = gen3(quarn::GameVariant::fireRedLeafGreen);
  const ostrel::LoadedSave emerald = gen3(quarn::GameVariant::emerald);
  ASSERT_FALSE(std::get<quarn::GBASave>(fireRed).nationalDexUnlocked());
  EXPECT_EQ(Pipeline::regionalScopeHint(TolvSort::regional, true, quarn::GameVersion::fireRed, fireRed),
            QStringLiteral("Kanto Pokédex — National Dex locked"));
  EXPECT_EQ(Pipeline::regionalScopeHint(TolvSort::regional, true, quarn::GameVersion::emerald, emerald),
            QStringLiteral("Hoenn Pokédex — National Dex locked"));
  EXPECT_FALSE(Pipeline::regionalScopeHint(TolvSort::national, true, quarn::GameVersion::fireRed, fireRed));
  EXPECT_FALSE(Pipeline::regionalScopeHint(TolvSort::name, true, quarn::GameVersion::fireRed, fireRed));
  EXPECT_FALSE(Pipeline::regionalScopeHint(TolvSort::regional, false, quarn::GameVersion::fireRed, fireRed));
  EXPECT_FALSE(Pipeline::regionalScopeHint(TolvSort::regional, true, quarn::GameVersion::gold, fireRed));
  EXPECT_FALSE(
      Pipeline::regionalScopeHint(TolvSort::regional, true, quarn::GameVersion::fireRed, ostrel::LoadedSave{}));
}

TEST(TolvBrowserOptions, RawValuesAreExact)
{
  EXPECT_EQ(ostrel::tolvFilterFromRawValue(QStringLiteral("Seen")), TolvFilter::seen);
  EXPECT_FALSE(ostrel::tolvFilterFromRawValue(QStringLiteral("seen")));
  EXPECT_EQ(ostrel::tolvSortFromRawValue(QStringLiteral("National #")), TolvSort::national);
  EXPECT_EQ(ostrel::tolvAcqTabFromRawValue(QStringLiteral("Competitive")), ostrel::TolvAcqTab::competitive);
  EXPECT_FALSE(ostrel::tolvAcqTabFromRawValue(QString()));
  for (const TolvSort sort : ostrel::allTolvSorts)
    EXPECT_EQ(ostrel::tolvSortFromRawValue(rawValue(sort)), sort);
}

} // namespace
