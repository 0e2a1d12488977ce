#include <gtest/gtest.h>

#include "App/Document/Gen45DocumentFixture.h"
#include "OstrelTolv/Gen4/Gen4Catalog.h"
#include "OstrelTolv/Gen45/ModernInspectorModel.h"
#include "OstrelTolv/Gen5/Gen5Catalog.h"
#include "QuarnKit/Gen4/Pk4.h"
#include "QuarnKit/Gen5/Pk5.h"
#include "Support/Gen45Fixtures.h"

using namespace ostrel;
using modern::Section;

namespace {

quarn::Pk4Template templateOf(std::int64_t species, std::int64_t form)
{
  quarn::Pk4Template t;
  t.species = species;
  t.form = form;
  t.level = 30;
  return t;
}

modern::Member gen4Member(std::int64_t species, std::int64_t form, bool party)
{
  return modern::member(quarn::Pk4::create(templateOf(species, form), {50, 50, 50, 50, 50, 50}, 0, party),
                        std::nullopt);
}

modern::Member gen5Member(std::int64_t species, std::int64_t form, bool party)
{
  return modern::member(quarn::Pk5::create(templateOf(species, form), {50, 50, 50, 50, 50, 50}, 0, party),
                        std::nullopt);
}

quarn::DozoduzEntry entryWith(std::vector<std::int64_t> abilities, std::optional<std::int64_t> hidden)
{
  quarn::DozoduzEntry e;
  e.name = "Pikachu";
  e.abilityIDs = std::move(abilities);
  e.hiddenAbilityID = hidden;
  return e;
}

} // namespace

TEST(ModernInspectorModel, SectionsFollowTheSlotKindAndTheFormLock)
{
  const std::vector<modern::SectionState> box = modern::sections(false, true);
  ASSERT_EQ(box.size(), 9U);
  EXPECT_EQ(box.front().section, Section::heldItem);
  EXPECT_EQ(box.back().section, Section::boxActions);
  for (const auto& state : box)
    EXPECT_TRUE(state.enabled) << "box members are never locked";

  const auto party = modern::sections(true, false);
  EXPECT_EQ(party.front().section, Section::stats);
  EXPECT_EQ(party.back().section, Section::partyActions);

  const auto locked = modern::sections(true, true);
  ASSERT_EQ(locked.size(), 11U);
  EXPECT_EQ(locked.front(), (modern::SectionState{Section::formStatLockNote, true}));
  for (const auto& state : locked)
    EXPECT_EQ(state.enabled, state.section != Section::ivs && state.section != Section::evs);
}

TEST(ModernInspectorModel, FormLockSpeciesPerGeneration)
{
  struct Case {
    std::int64_t species;
    bool gen4Lock;
    bool gen5Lock;
  };
  const std::vector<Case> cases = {
      {386, true, true},  {413, true, true},  {479, true, true},  {487, true, true},  {492, true, true},
      {555, false, true}, {641, false, true}, {642, false, true}, {645, false, true}, {646, false, true},
      {648, false, true}, {25, false, false}, {201, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.species);
    EXPECT_EQ(gen4Member(c.species, 1, true).formLock(), c.gen4Lock);
    EXPECT_EQ(gen5Member(c.species, 1, true).formLock(), c.gen5Lock);
    EXPECT_FALSE(gen4Member(c.species, 0, true).formLock()) << "form 0 never locks";
    EXPECT_FALSE(gen5Member(c.species, 1, false).formLock()) << "box members never lock";
  }
}

TEST(ModernInspectorModel, StatRowsReorderTheStoredStatsOnOneScale)
{
  const auto rows = modern::statRows(200, std::array<std::int64_t, 5>{11, 22, 33, 44, 55});
  const std::vector<std::pair<QString, std::int64_t>> expected = {
      {"HP", 200}, {"Attack", 11}, {"Defense", 22}, {"Sp. Atk", 44}, {"Sp. Def", 55}, {"Speed", 33}};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].label, expected[i].first);
    EXPECT_EQ(rows[i].value, expected[i].second);
    EXPECT_EQ(rows[i].field, allStatFields[i]);
  }
  EXPECT_EQ(modern::statScale(rows), 200);

  const auto missing = modern::statRows(std::nullopt, std::nullopt);
  for (const auto& row : missing)
    EXPECT_EQ(row.value, 0);
  EXPECT_EQ(modern::statScale(missing), 1);

  // The sliders show HP, Atk, Def, SpA, SpD, Spe from the record's HP, Atk, Def, Spe, SpA, SpD.
  const std::vector<std::size_t> indices = {0, 1, 2, 4, 5, 3};
  for (std::size_t i = 0; i < modern::sliderRows.size(); ++i) {
    EXPECT_EQ(modern::sliderRows[i].field, allStatFields[i]);
    EXPECT_EQ(modern::sliderRows[i].recordIndex, indices[i]);
  }
}

TEST(ModernInspectorModel, EVTotalTurnsRedAbove510)
{
  const std::vector<std::tuple<std::array<std::int64_t, 6>, std::int64_t, bool>> cases = {
      {{255, 255, 0, 0, 0, 0}, 510, false},
      {{255, 255, 1, 0, 0, 0}, 511, true},
      {{255, 255, 255, 255, 255, 255}, 1530, true},
      {{0, 0, 0, 0, 0, 0}, 0, false}};
  for (const auto& [evs, total, over] : cases) {
    const auto result = modern::evTotal(evs);
    EXPECT_EQ(result.total, total);
    EXPECT_EQ(result.over, over);
    EXPECT_EQ(result.text, QStringLiteral("Total %1 / 510").arg(total));
  }
}

TEST(ModernInspectorModel, AbilityChoicesPerGeneration)
{
  struct Case {
    const char* name;
    int generation;
    std::vector<std::int64_t> regular;
    std::optional<std::int64_t> hidden;
    std::int64_t stored;
    bool hiddenFlag;
    std::vector<std::int64_t> ids;
    std::int64_t selection;
  };
  const std::vector<Case> cases = {
      {"first match", 4, {65, 34}, std::nullopt, 34, false, {65, 34}, 1},
      {"no match selects the first", 4, {65, 34}, std::nullopt, 7, false, {65, 34}, 0},
      {"a repeated ability selects its first card", 4, {65, 65}, std::nullopt, 65, false, {65, 65}, 0},
      {"Generation IV ignores a hidden ability", 4, {65}, 99, 99, true, {65}, 0},
      {"Generation V appends the hidden card", 5, {65, 34}, 99, 34, false, {65, 34, 99}, 1},
      {"the hidden flag selects the hidden card", 5, {65, 34}, 99, 65, true, {65, 34, 99}, 2},
      {"the hidden ability without the flag selects the first", 5, {65, 34}, 99, 99, false, {65, 34, 99}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    modern::Member m;
    m.generation = c.generation;
    m.ability = c.stored;
    m.hiddenAbility = c.hiddenFlag;
    m.entry = entryWith(c.regular, c.hidden);
    const auto choices = modern::abilityChoices(m);
    EXPECT_EQ(choices.ids, c.ids);
    EXPECT_EQ(choices.selection, c.selection);
  }

  modern::Member none;
  EXPECT_TRUE(modern::abilityChoices(none).ids.empty()) << "no entry, no cards";

  const modern::AbilityChoices withHidden{{65, 34, 99}, 0, true};
  EXPECT_FALSE(modern::abilityPick(withHidden, 3).has_value());
  EXPECT_FALSE(modern::abilityPick(withHidden, -1).has_value());
  EXPECT_FALSE(modern::abilityPick(withHidden, 1)->hidden);
  EXPECT_EQ(modern::abilityPick(withHidden, 2)->ability, 99);
  EXPECT_TRUE(modern::abilityPick(withHidden, 2)->hidden);

  EXPECT_EQ(modern::abilityLine(9, QStringLiteral("Static")), QStringLiteral("Ability #9 · Static"));
  EXPECT_EQ(modern::abilityLine(9, QString()), QStringLiteral("Ability #9 · Ability #9"));
}

TEST(ModernInspectorModel, ShownLocationsAndShininess)
{
  EXPECT_EQ(modern::shownGen4Location(3002, 2010), 2010);
  EXPECT_EQ(modern::shownGen4Location(3002, 0), 3002);
  EXPECT_EQ(modern::shownGen4Location(16, 2010), 16);

  // A Diamond/Pearl record holding 3002 shows the Platinum/HeartGold/SoulSilver field; its egg column
  // follows the Diamond/Pearl egg field.
  const quarn::Pk4 sample(quarn::test::samplePk4Builder().encrypted(), false);
  const auto m = modern::member(sample, std::nullopt);
  EXPECT_EQ(m.metLocation, sample.metLocationPtHGSS() != 0 ? sample.metLocationPtHGSS() : 3002);
  EXPECT_EQ(m.eggColumn, sample.eggLocationDP() != 0);
  EXPECT_EQ(m.speciesName(), QStringLiteral("Species #25"));

  // XOR of 7 is shiny, 8 is not.
  EXPECT_TRUE(modern::isShiny(0x00000007u, 0x00000000u));
  EXPECT_FALSE(modern::isShiny(0x00000008u, 0x00000000u));
  EXPECT_TRUE(modern::isShiny(0x12340000u ^ 0x1233u, 0x00000000u));
}

TEST(ModernInspectorModel, NumberCommits)
{
  const std::vector<std::pair<QString, std::optional<std::int64_t>>> cases = {
      {"1,234", 1234},      {"-5", 5},
      {"70000", 70000},     {"12a3", 123},
      {"0150", 150},        {"abc", std::nullopt},
      {"", std::nullopt},   {QString(20, '9'), std::nullopt},
      {"١٢", std::nullopt}, {"99999", 99999}};
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text.toStdString());
    EXPECT_EQ(modern::committedNumber(text), expected);
  }
}

TEST(ModernInspectorModel, BallMenusByGenerationAndOrigin)
{
  struct Case {
    int generation;
    std::int64_t origin;
    std::int64_t ball;
    std::size_t count;
  };
  const std::vector<Case> cases = {{4, 12, 4, 16},  {4, 7, 4, 24},   {4, 8, 4, 24},
                                   {4, 10, 20, 16}, {5, 21, 4, 17},  {5, 7, 4, 25},
                                   {5, 22, 17, 25}, {5, 22, 24, 25}, {5, 22, 25, 17}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.generation << " origin " << c.origin << " ball " << c.ball);
    const bool apricorn = modern::offersApricornBalls(c.generation, c.origin, c.ball);
    const auto options = c.generation == 4 ? Gen4BallCatalog::options(quarn::GameVersion::platinum, apricorn)
                                           : Gen5BallCatalog::options(quarn::GameVersion::white2, apricorn);
    EXPECT_EQ(options.size(), c.count);
  }
}

TEST(ModernInspectorModel, GenderRowAndFixedTexts)
{
  EXPECT_EQ(modern::genderRow(true, 1), (modern::GenderRow{true, QString()}));
  EXPECT_EQ(modern::genderRow(false, 2), (modern::GenderRow{false, QStringLiteral("⚲ Genderless")}));
  EXPECT_EQ(modern::genderRow(false, 0), (modern::GenderRow{false, QStringLiteral("♂")}));
  EXPECT_EQ(modern::genderRow(false, 1), (modern::GenderRow{false, QStringLiteral("♀")}));
  EXPECT_EQ(modern::genderRow(false, 3), (modern::GenderRow{false, QStringLiteral("—")}));
  EXPECT_EQ(QString::fromUtf8(modern::fixedBySpecies), QStringLiteral("· fixed by species"));
  EXPECT_EQ(modern::traitsTag(4), QStringLiteral("PID"));
  EXPECT_EQ(modern::traitsTag(5), QStringLiteral("GEN V"));
  EXPECT_EQ(modern::withdrawHelp(false), QStringLiteral("The party is full (6/6)."));
}
