#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QString>

#include "OstrelTolv/Editors/SearchPickerModel.h"

namespace {

using ostrel::PickerFocus;
using ostrel::PickerKeyResult;
using ItemPicker = ostrel::SearchPickerModel<std::int64_t, std::int64_t>;
using SpeciesPicker = ostrel::SearchPickerModel<quarn::SpeciesInfo, std::int64_t>;

const std::map<std::int64_t, QString> itemNames = {{1, "Master Ball"},  {13, "Potion"},       {113, "Elixir"},
                                                   {121, "Orange Mail"}, {139, "Oran Berry"},  {149, "Berry"},
                                                   {150, "Berry Juice"}, {151, "Lum Berry"}, {152, "Strawberry"}};

QString itemName(std::int64_t id)
{
  if (id == 0)
    return QStringLiteral("None");
  const auto found = itemNames.find(id);
  return found == itemNames.end() ? QStringLiteral("Item #%1").arg(id) : found->second;
}

ItemPicker itemPicker(const std::vector<std::int64_t>& options, std::vector<std::int64_t>* selected = nullptr)
{
  ItemPicker picker([](const std::int64_t& id) { return id; },
                    [](const std::int64_t& id, const QString& needle) {
                      return ostrel::itemPickerMatch(id, itemName(id), needle);
                    },
                    [selected](const std::int64_t& id) {
                      if (selected)
                        selected->push_back(id);
                    });
  picker.setOptions(ostrel::itemPickerRows(options));
  return picker;
}

quarn::SpeciesInfo species(std::int64_t internalID, std::int64_t dex, const std::string& name)
{
  quarn::SpeciesInfo info;
  info.internalID = internalID;
  info.nationalDex = dex;
  info.name = name;
  return info;
}

SpeciesPicker speciesPicker(std::vector<quarn::SpeciesInfo> options, std::vector<std::int64_t>* selected)
{
  SpeciesPicker picker([](const quarn::SpeciesInfo& s) { return s.internalID; }, &ostrel::speciesPickerMatch,
                       [selected](const std::int64_t& id) { selected->push_back(id); });
  picker.setOptions(std::move(options));
  return picker;
}

TEST(SearchPickerModel, ItemFilterTable)
{
  struct Case {
    const char* name;
    std::vector<std::int64_t> options;
    QString query;
    std::vector<std::int64_t> expected;
  };
  const std::vector<std::int64_t> many = {1, 13, 113, 130, 200, 213};
  const Case cases[] = {
      {"empty options still list None", {}, "", {0}},
      {"a zero among the options gives one None, first", {13, 0, 1, 0}, "", {0, 13, 1}},
      {"other repeats stay", {13, 13}, "", {0, 13, 13}},
      {"None is found by its own text", {}, "NO", {0}},
      {"a query None lacks leaves nothing", {}, "x", {}},
      {"digits match the decimal ID", many, "13", {13, 113, 130, 213}},
      {"the Item # prefix finds every unnamed item", many, "item #", {130, 200, 213}},
      {"names are matched case-blind", many, "POT", {13}},
      {"spaces and tabs around the word are trimmed", many, " \tpotion \t", {13}},
      {"a line break is not trimmed", many, "potion\n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ItemPicker picker = itemPicker(c.options);
    picker.setQuery(c.query);
    EXPECT_EQ(picker.filteredIDs(), c.expected);
  }
}

// Matches keep the options' order, except that a name that is exactly what was typed comes first, so that
// Return with nothing highlighted takes it.
TEST(SearchPickerModel, MatchesKeepTheOptionsOrderAfterAnExactName)
{
  const std::vector<std::int64_t> items = {121, 139, 149, 150, 151, 152};
  const struct {
    const char* name;
    QString query;
    std::vector<std::int64_t> expected;
  } cases[] = {
      {"no ranking by where the name matches", "oran", {121, 139}},
      {"the exact name first, the rest in order", "berry", {149, 139, 150, 151, 152}},
      {"a start and a middle alike", "b", {139, 149, 150, 151, 152}},
      {"case and spaces do not count", " ORAN BERRY ", {139}},
      {"None is an exact name too", "none", {0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::int64_t> selected;
    ItemPicker picker = itemPicker(items, &selected);
    picker.present();
    picker.setQuery(c.query);
    EXPECT_EQ(picker.filteredIDs(), c.expected);
    EXPECT_TRUE(picker.searchReturn().consumed);
    EXPECT_EQ(selected, (std::vector<std::int64_t>{c.expected.front()}));
  }

  // Dex order lists Mewtwo before Mew; "mew" and Return take Mew. Two species of one name keep their order.
  std::vector<std::int64_t> picked;
  SpeciesPicker mons = speciesPicker(
      {species(150, 150, "Mewtwo"), species(151, 151, "Mew"), species(410, 0, "Egg"), species(412, 0, "Egg")},
      &picked);
  mons.present();
  mons.setQuery(QStringLiteral("mew"));
  EXPECT_EQ(mons.filteredIDs(), (std::vector<std::int64_t>{151, 150}));
  EXPECT_TRUE(mons.searchReturn().consumed);
  EXPECT_EQ(picked, std::vector<std::int64_t>{151});
  mons.setQuery(QStringLiteral("mewt"));
  EXPECT_EQ(mons.filteredIDs(), std::vector<std::int64_t>{150});
  mons.setQuery(QStringLiteral("EGG"));
  EXPECT_EQ(mons.filteredIDs(), (std::vector<std::int64_t>{410, 412}));
}

TEST(SearchPickerModel, SpeciesFilterTable)
{
  std::vector<quarn::SpeciesInfo> options;
  for (std::int64_t dex : {5, 25, 99, 100, 125, 225, 250, 259, 386})
    options.push_back(species(dex + 1000, dex, "Mon" + std::to_string(dex)));
  options.push_back(species(7, 0, "Egg"));
  options.push_back(species(8, 111, "Pikachu"));
  const auto dexes = [&](const QString& query) {
    std::vector<std::int64_t> out;
    std::vector<std::int64_t> unused;
    SpeciesPicker picker = speciesPicker(options, &unused);
    picker.setQuery(query);
    for (const auto& s : picker.filtered())
      out.push_back(s.nationalDex);
    return out;
  };
  EXPECT_EQ(dexes("025"), (std::vector<std::int64_t>{25}));
  EXPECT_EQ(dexes("25"), (std::vector<std::int64_t>{25, 125, 225, 250, 259}));
  // "0" matches every number below 100 through the padded form (0 itself as "000") and those with a zero.
  EXPECT_EQ(dexes("0"), (std::vector<std::int64_t>{5, 25, 99, 100, 250, 0}));
  EXPECT_EQ(dexes("000"), (std::vector<std::int64_t>{0}));
  EXPECT_EQ(dexes(" PIKA "), (std::vector<std::int64_t>{111}));
  EXPECT_EQ(dexes("").size(), options.size());
}

// Each step runs on the state the previous steps left.
TEST(SearchPickerModel, KeyboardTable)
{
  std::vector<std::int64_t> selected;
  ItemPicker picker = itemPicker({1, 13, 113}, &selected);
  picker.present();
  EXPECT_EQ(picker.focus(), PickerFocus::search);

  // Down with no results is left to the text field.
  picker.setQuery(QStringLiteral("zzz"));
  EXPECT_EQ(picker.searchDown(), PickerKeyResult{});
  EXPECT_EQ(picker.searchReturn(), PickerKeyResult{});
  EXPECT_EQ(picker.focus(), PickerFocus::search);

  // Down with results highlights the first row and moves into the list without scrolling.
  picker.setQuery(QString());
  EXPECT_EQ(picker.searchDown(), (PickerKeyResult{true, std::nullopt}));
  EXPECT_EQ(picker.highlighted(), 0);
  EXPECT_EQ(picker.focus(), PickerFocus::list);

  // Down to the last row and past it.
  EXPECT_EQ(picker.moveHighlight(1), (PickerKeyResult{true, 1}));
  EXPECT_EQ(picker.moveHighlight(1), (PickerKeyResult{true, 2}));
  EXPECT_EQ(picker.moveHighlight(1), (PickerKeyResult{true, 3}));
  EXPECT_EQ(picker.moveHighlight(1), (PickerKeyResult{true, 3}));
  EXPECT_EQ(picker.highlighted(), 113);

  // Back up to the first row, then Up hands the keyboard back and keeps the highlight.
  for (int i = 0; i < 3; ++i)
    picker.moveHighlight(-1);
  EXPECT_EQ(picker.highlighted(), 0);
  EXPECT_EQ(picker.moveHighlight(-1), (PickerKeyResult{true, std::nullopt}));
  EXPECT_EQ(picker.focus(), PickerFocus::search);
  EXPECT_EQ(picker.highlighted(), 0);

  // A still-listed highlight survives Down from the search field.
  picker.searchDown();
  picker.moveHighlight(1);
  picker.moveHighlight(-1);
  picker.moveHighlight(1);
  EXPECT_EQ(picker.searchDown().consumed, true);
  EXPECT_EQ(picker.highlighted(), 1);

  // Typing clears the highlight; Return in the list then does nothing; Up with nothing highlighted goes back.
  picker.setQuery(QStringLiteral("1"));
  EXPECT_FALSE(picker.highlighted());
  EXPECT_EQ(picker.listReturn(), PickerKeyResult{});
  EXPECT_EQ(picker.moveHighlight(-1), (PickerKeyResult{true, std::nullopt}));
  EXPECT_EQ(picker.focus(), PickerFocus::search);
  EXPECT_TRUE(selected.empty());
  EXPECT_TRUE(picker.isPresented());

  // Return with nothing highlighted commits the first listed row, once, and closes; query and highlight stay.
  EXPECT_EQ(picker.searchReturn(), (PickerKeyResult{true, std::nullopt}));
  EXPECT_EQ(selected, (std::vector<std::int64_t>{1}));
  EXPECT_FALSE(picker.isPresented());
  EXPECT_EQ(picker.query(), QStringLiteral("1"));

  // Reopening keeps the query; Down and Return in the list commit the second row.
  picker.present();
  picker.searchDown();
  picker.moveHighlight(1);
  EXPECT_EQ(picker.highlighted(), 13);
  EXPECT_EQ(picker.listReturn(), (PickerKeyResult{true, std::nullopt}));
  EXPECT_EQ(selected, (std::vector<std::int64_t>{1, 13}));
}

TEST(SearchPickerModel, SpeciesWithTheSameNameAreSeparateRows)
{
  std::vector<std::int64_t> selected;
  SpeciesPicker picker = speciesPicker(
      {species(201, 201, "Unown"), species(412, 201, "Unown"), species(25, 25, "Pikachu")}, &selected);
  picker.present();
  picker.setQuery(QStringLiteral("unown"));
  picker.searchDown();
  picker.moveHighlight(1);
  EXPECT_EQ(picker.highlighted(), 412);
  picker.pick(201);
  EXPECT_EQ(selected, (std::vector<std::int64_t>{201}));
  EXPECT_FALSE(picker.isPresented());
  // An empty option list: nothing listed, Down and Return left alone.
  SpeciesPicker empty = speciesPicker({}, &selected);
  empty.present();
  EXPECT_FALSE(empty.searchDown().consumed);
  EXPECT_FALSE(empty.searchReturn().consumed);
}

} // namespace
