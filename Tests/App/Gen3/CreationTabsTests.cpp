#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QSlider>
#include <QToolButton>
#include <QVariantAnimation>

#include "App/Document/Gen3DocumentFixture.h"
#include "OstrelTolv/Design/AccessibilityPrefs.h"
#include "OstrelTolv/Design/Tolv/TolvText.h"
#include "OstrelTolv/Design/TypeStyle.h"
#include "OstrelTolv/Editors/AbilityChoiceField.h"
#include "OstrelTolv/Editors/ChoicePicker.h"
#include "OstrelTolv/Editors/InspectorBlocks.h"
#include "OstrelTolv/Editors/InspectorStatSlider.h"
#include "OstrelTolv/Editors/SpeciesSearchField.h"
#include "OstrelTolv/Gen3/CompactPresetCard.h"
#include "OstrelTolv/Gen3/CreationSheet.h"
#include "OstrelTolv/Gen3/CreationTabs.h"
#include "OstrelTolv/Gen3/MoveEditRow.h"
#include "OstrelTolv/Platform/UserDefaults.h"
#include "QuarnKit/GameData/HiddenPower.h"

using namespace ostrel;
using namespace g3fix;

namespace {

class CreationTabsTest : public Gen3DocumentTest {
protected:
  void SetUp() override
  {
    Gen3DocumentTest::SetUp();
    defaults = std::make_unique<UserDefaults>(QString::fromStdString((dir.path() / "d.ini").string()));
    AccessibilityPrefs::shared().setReduceMotion(true);
  }
  void TearDown() override
  {
    sheet.reset();
    AccessibilityPrefs::shared().setReduceMotion(false);
  }

  // A shown sheet on a save of the variant, seeded, with Pikachu drafted.
  CreationSheet& openSheet(quarn::GameVariant variant = quarn::GameVariant::emerald)
  {
    SaveContents contents;
    contents.party = partyOf(1);
    contents.variant = variant;
    open(contents, variant == quarn::GameVariant::fireRedLeafGreen ? "FireRed.sav" : "Emerald.sav");
    browser.resetSelection(&save());
    browser.presentCreation(SaveDocument::CreateDestination::toBox(0, 0), &save());
    sheet = std::make_unique<CreationSheet>(document, browser, *defaults, nullptr);
    sheet->show();
    QApplication::processEvents();
    draft().changeSpecies(pikachu, GameDataService::shared());
    return *sheet;
  }

  PokemonDraft& draft() { return sheet->model().draft(); }
  template <class Page> Page& page(CreationTab tab)
  {
    sheet->setTab(tab);
    auto* shown = dynamic_cast<Page*>(sheet->page());
    EXPECT_NE(shown, nullptr);
    return *shown;
  }

  quarn::test::TempDir dir;
  std::unique_ptr<UserDefaults> defaults;
  BrowserModel browser;
  std::unique_ptr<CreationSheet> sheet;
};

TEST_F(CreationTabsTest, NicknameKeepsTenCharactersAsThePlayerSeesThem)
{
  openSheet();
  auto& basics = page<CreationBasicsTab>(CreationTab::basics);
  struct Case {
    QString typed;
    QString stored;
  };
  const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");
  const std::vector<Case> cases = {
      {QStringLiteral("ABCDEFGHIJ"), QStringLiteral("ABCDEFGHIJ")},
      {QStringLiteral("ABCDEFGHIJK"), QStringLiteral("ABCDEFGHIJ")},
      {QStringLiteral("ABCDEFGHI") + family + QStringLiteral("Z"), QStringLiteral("ABCDEFGHI") + family},
      {QString(), QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    basics.nicknameField()->setText(c.typed);
    EXPECT_EQ(draft().nickname(), c.stored);
    EXPECT_EQ(basics.nicknameField()->text(), c.stored);
  }
  EXPECT_EQ(basics.nicknameField()->placeholderText(), QStringLiteral("PIKACHU"));

  // The caption stands for every language but English.
  EXPECT_TRUE(basics.nicknameCaption()->isHidden());
  draft().setLanguage(1);
  EXPECT_FALSE(basics.nicknameCaption()->isHidden());
  EXPECT_EQ(basics.nicknameCaption()->text(),
            QStringLiteral("Default names are English-only \u2014 on a Japanese cartridge this counts as a "
                           "nickname."));
}

TEST_F(CreationTabsTest, GenderSegmentsFollowTheSpecies)
{
  openSheet();
  auto& basics = page<CreationBasicsTab>(CreationTab::basics);
  struct Case {
    std::uint16_t species;
    int active; // male, female, genderless
    bool choosable;
  };
  const std::vector<Case> cases = {
      {nidoranM, 0, false}, {chansey, 1, false}, {magnemite, 2, false}, {pikachu, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.species);
    draft().changeSpecies(c.species, GameDataService::shared());
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(basics.genderSegment(i)->isOn(), i == c.active) << i;
      EXPECT_EQ(basics.genderSegment(i)->isEnabled(), c.choosable && i != 2) << i;
    }
  }
  // Female and back; Genderless never writes.
  basics.genderSegment(1)->click();
  EXPECT_EQ(draft().forcedGender(), quarn::Gender::female);
  EXPECT_TRUE(basics.genderSegment(1)->isOn());
  sheet->model().chooseGender(GenderSeg::genderless);
  EXPECT_EQ(draft().forcedGender(), quarn::Gender::female);
  basics.genderSegment(0)->click();
  EXPECT_EQ(draft().forcedGender(), quarn::Gender::male);

  // The nature menu's face and items use the shared labels.
  draft().setNature(1);
  EXPECT_EQ(basics.natureMenu()->title(), QStringLiteral("Lonely  (+Atk / \u2212Def)"));
  EXPECT_EQ(basics.natureMenu()->listedValues().size(), 25u);
  basics.natureMenu()->choose(0);
  EXPECT_EQ(draft().nature(), 0);
  EXPECT_EQ(basics.natureMenu()->title(), QStringLiteral("Hardy  (neutral)"));
}

TEST_F(CreationTabsTest, SpeciesPickerListsTheCurrentSpeciesInDexOrder)
{
  openSheet();
  const auto row = [](std::int64_t id, std::int64_t dex) {
    quarn::SpeciesInfo info = speciesRow(id, "x", {}, 127, {});
    info.nationalDex = dex;
    return info;
  };
  // Pikachu (dex 25) is missing from the offered list; two species share dex 30.
  const std::vector<quarn::SpeciesInfo> offered = {row(300, 30), row(26, 26), row(200, 30)};
  std::vector<std::int64_t> ids;
  for (const auto& s : sheet->model().speciesPickerOptions(offered))
    ids.push_back(s.internalID);
  EXPECT_EQ(ids, (std::vector<std::int64_t>{pikachu, 26, 200, 300}));
  // Offered already: unchanged.
  const std::vector<quarn::SpeciesInfo> withIt = {row(26, 26), row(pikachu, 25)};
  EXPECT_EQ(sheet->model().speciesPickerOptions(withIt).front().internalID, 26);

  // Choosing in the field changes the species and keeps a nickname of the player's own.
  auto& basics = page<CreationBasicsTab>(CreationTab::basics);
  basics.nicknameField()->setText(QStringLiteral("ZAPPY"));
  emit basics.speciesField()->speciesSelected(raichu);
  EXPECT_EQ(draft().species(), raichu);
  EXPECT_EQ(draft().nickname(), QStringLiteral("ZAPPY"));
  EXPECT_EQ(basics.nicknameField()->placeholderText(), QStringLiteral("RAICHU"));
}

TEST_F(CreationTabsTest, TraitsWriteTheDraftWithinTheirRanges)
{
  openSheet();
  auto& basics = page<CreationBasicsTab>(CreationTab::basics);
  draft().setMoves({tackle, quickAttack, 0, 0});
  basics.levelStepper()->setFocus();
  draft().setLevel(100);
  basics.levelStepper()->stepBy(1);
  EXPECT_EQ(draft().level(), 100);
  EXPECT_FALSE(basics.levelStepper()->upButton()->isEnabled());
  draft().setLevel(1);
  basics.levelStepper()->stepBy(-1);
  EXPECT_EQ(draft().level(), 1);
  basics.levelStepper()->stepBy(1);
  EXPECT_EQ(draft().level(), 2);
  EXPECT_EQ(draft().moves(), (std::array<std::int64_t, 4>{tackle, quickAttack, 0, 0}));

  basics.friendshipSlider()->setValue(128);
  EXPECT_EQ(draft().friendship(), 128);
  EXPECT_EQ(basics.friendshipValue()->text(), QStringLiteral("128"));
  draft().setFriendship(255);
  EXPECT_EQ(basics.friendshipSlider()->value(), 255);

  // Magnemite has two abilities: clicking the second card stores slot 1.
  draft().changeSpecies(magnemite, GameDataService::shared());
  ASSERT_EQ(basics.abilityField()->cards().size(), 2u);
  basics.abilityField()->cards()[1]->click();
  EXPECT_EQ(draft().abilitySlot(), 1);
}

TEST_F(CreationTabsTest, StatsShowTheBudgetAndTheBaseStatTotal)
{
  openSheet();
  auto& stats = page<CreationStatsTab>(CreationTab::stats);
  StatVector evs;
  evs[StatField::hp] = 252;
  evs[StatField::attack] = 252;
  evs[StatField::defense] = 252;
  draft().setEVs(evs);
  EXPECT_EQ(stats.evTotalLabel()->text(), QStringLiteral("756 / 510"));
  EXPECT_EQ(stats.evBar()->value(), 510);
  EXPECT_FALSE(stats.evWarning()->isHidden());
  EXPECT_EQ(stats.evWarning()->toolTip(), QStringLiteral("EV total exceeds the legal cap of 510"));

  // A slider writes through the clamped binding while it is dragged.
  QSlider* hp = stats.evSlider(0)->slider();
  hp->setSliderDown(true);
  hp->setValue(100);
  EXPECT_EQ(draft().evs()[StatField::hp], 6);
  hp->setSliderDown(false);
  EXPECT_EQ(stats.evTotalLabel()->text(), QStringLiteral("510 / 510"));
  EXPECT_TRUE(stats.evWarning()->isHidden());
  QSlider* attackIV = stats.ivSlider(1)->slider();
  attackIV->setSliderDown(true);
  attackIV->setValue(20);
  EXPECT_EQ(draft().ivs()[StatField::attack], 20);
  attackIV->setSliderDown(false);

  draft().changeSpecies(bulbasaur, GameDataService::shared());
  EXPECT_FALSE(stats.baseStatRow()->isHidden());
  EXPECT_EQ(stats.baseStatLabel()->text(), QStringLiteral("318"));
  draft().changeSpecies(unknownSpecies, GameDataService::shared());
  EXPECT_TRUE(stats.baseStatRow()->isHidden());
}

TEST_F(CreationTabsTest, MovesFollowTheModeAndOfferThreePresets)
{
  const auto set = [](int order, std::vector<std::int64_t> moves) {
    quarn::CompetitiveSet s;
    s.name = "Set " + std::to_string(order);
    s.order = order;
    s.moves = std::move(moves);
    return s;
  };
  store->competitiveSetLists[{pikachu, quarn::GameVariant::fireRedLeafGreen}] = {
      set(0, {thunderbolt, quickAttack}), set(1, {tackle}), set(2, {tackle}), set(3, {tackle}),
      set(4, {tackle})};
  store->competitiveSetLists[{raichu, quarn::GameVariant::fireRedLeafGreen}] = {set(1, {tackle}),
                                                                                set(2, {tackle})};
  store->levelUpMoveLists[{pikachu, quarn::GameVariant::fireRedLeafGreen}] = {{1, tackle}, {9, thunderbolt}};
  openSheet(quarn::GameVariant::fireRedLeafGreen);
  auto& moves = page<CreationMovesTab>(CreationTab::moves);
  const auto choose = [&moves](int slot, std::int64_t id) {
    const auto listed = moves.row(slot)->listedIDs();
    ASSERT_NE(std::find(listed.begin(), listed.end(), id), listed.end()) << id;
    moves.row(slot)->picker()->pick(id);
  };

  draft().setStrict(true);
  EXPECT_EQ(moves.modeNote()->text(),
            QStringLiteral("Move list = legal movepool for Pikachu in FireRed / LeafGreen."));
  const std::vector<std::int64_t> listed = moves.row(0)->listedIDs();
  EXPECT_NE(std::find(listed.begin(), listed.end(), thunderbolt), listed.end());
  EXPECT_EQ(listed.front(), 0);

  // The same move in two slots; None empties one slot only.
  choose(0, thunderbolt);
  choose(1, thunderbolt);
  EXPECT_EQ(draft().moves()[0], thunderbolt);
  EXPECT_EQ(draft().moves()[1], thunderbolt);
  choose(1, 0);
  EXPECT_EQ(draft().moves()[1], 0);
  EXPECT_EQ(draft().moves()[0], thunderbolt);

  // Permissive keeps the slots as they are.
  draft().setStrict(false);
  EXPECT_EQ(moves.modeNote()->text(),
            QStringLiteral("Permissive: every move is offered, regardless of legality."));
  EXPECT_EQ(draft().moves()[0], thunderbolt);
  EXPECT_EQ(moves.row(0)->currentID(), thunderbolt);

  std::vector<CompactPresetCard*> cards = moves.presetCards();
  ASSERT_EQ(cards.size(), 3u);
  EXPECT_FALSE(moves.presetsColumn()->isHidden());
  EXPECT_TRUE(cards[0]->isBest());
  EXPECT_FALSE(cards[1]->isBest());
  EXPECT_EQ(cards[2]->set().order, 2);
  cards[0]->click();
  EXPECT_EQ(draft().moves(), (std::array<std::int64_t, 4>{thunderbolt, quickAttack, 0, 0}));

  draft().changeSpecies(raichu, GameDataService::shared());
  cards = moves.presetCards();
  ASSERT_EQ(cards.size(), 2u);
  EXPECT_FALSE(cards[0]->isBest());
  draft().changeSpecies(bulbasaur, GameDataService::shared());
  EXPECT_TRUE(moves.presetCards().empty());
  EXPECT_TRUE(moves.presetsColumn()->isHidden());
}

// Strict never offers a preset it would then refuse: a move the species can't know is left out of the set,
// and a set over the effort cap is not offered; Permissive offers them as they are.
TEST_F(CreationTabsTest, StrictPresetsCarryOnlyWhatStrictCommits)
{
  quarn::CompetitiveSet surfer;
  surfer.name = "NU";
  surfer.moves = {thunderbolt, selfDestruct, quickAttack};
  quarn::CompetitiveSet heavy = surfer;
  heavy.name = "Heavy";
  heavy.order = 1;
  heavy.evs = quarn::EVSpread{252, 252, 252, 0, 0, 0};
  store->competitiveSetLists[{pikachu, quarn::GameVariant::fireRedLeafGreen}] = {surfer, heavy};
  store->levelUpMoveLists[{pikachu, quarn::GameVariant::fireRedLeafGreen}] = {{1, quickAttack},
                                                                              {9, thunderbolt}};
  openSheet(quarn::GameVariant::fireRedLeafGreen);
  auto& moves = page<CreationMovesTab>(CreationTab::moves);
  draft().setStrict(true);
  auto cards = moves.presetCards();
  ASSERT_EQ(cards.size(), 1u);
  cards[0]->click();
  EXPECT_EQ(draft().moves(), (std::array<std::int64_t, 4>{thunderbolt, quickAttack, 0, 0}));
  EXPECT_FALSE(sheet->model().strictCommitBlock());

  draft().setStrict(false);
  cards = moves.presetCards();
  ASSERT_EQ(cards.size(), 2u);
  cards[0]->click();
  EXPECT_EQ(draft().moves(), (std::array<std::int64_t, 4>{thunderbolt, selfDestruct, quickAttack, 0}));
}

// Hidden Power shows the type and power the drafted Pokémon's individual values give it, never the table's 1.
TEST_F(CreationTabsTest, HiddenPowerShowsItsOwnTypeAndPower)
{
  quarn::MoveInfo hiddenPower;
  hiddenPower.id = quarn::HiddenPower::moveID;
  hiddenPower.name = "Hidden Power";
  hiddenPower.power = 1;
  hiddenPower.accuracy = 100;
  hiddenPower.pp = 15;
  store->moves[hiddenPower.id] = hiddenPower;
  openSheet(quarn::GameVariant::fireRedLeafGreen);
  auto& moves = page<CreationMovesTab>(CreationTab::moves);
  draft().setStrict(false);
  draft().setIVs(StatVector::from(quarn::IVSpread{30, 31, 31, 31, 30, 31}));
  draft().setMoves({hiddenPower.id, 0, 0, 0});
  const auto shown = [&moves] {
    QStringList texts;
    for (auto* label : moves.row(0)->findChildren<QLabel*>())
      texts << label->text();
    for (auto* chip : moves.row(0)->findChildren<ostrel::TagChip*>())
      texts << chip->text();
    return texts;
  };
  EXPECT_TRUE(shown().contains(QStringLiteral("70")));
  EXPECT_FALSE(shown().contains(QStringLiteral("1")));
  EXPECT_TRUE(shown().contains(ostrel::tolv::typeName(quarn::MoveType::grass)));
  draft().setIVs(StatVector::from(quarn::IVSpread::all(0)));
  EXPECT_TRUE(shown().contains(QStringLiteral("30")));
  EXPECT_TRUE(shown().contains(ostrel::tolv::typeName(quarn::MoveType::fighting)));
}

TEST_F(CreationTabsTest, OriginFieldsClampAndNameWhatTheyHold)
{
  openSheet(quarn::GameVariant::fireRedLeafGreen);
  auto& origin = page<CreationOriginTab>(CreationTab::origin);
  draft().setLevel(5);
  draft().setMetLevel(5);
  EXPECT_EQ(
      origin.note()->text(),
      QStringLiteral("Defaults match FireRed / LeafGreen; adjust if this Pok\u00e9mon came from elsewhere."));
  draft().setMetLevel(6);
  EXPECT_EQ(origin.note()->text(),
            QStringLiteral("Met level is above the current level \u2014 it'll be clamped "
                           "to 5 on Add (you can't be met above your level)."));
  draft().setMetLevel(0);
  EXPECT_EQ(origin.metLevelStepper()->label()->text(), QStringLiteral("0 (hatched)"));
  EXPECT_TRUE(origin.note()->text().startsWith(QStringLiteral("Defaults match")));
  origin.metLevelStepper()->stepBy(-1);
  EXPECT_EQ(draft().metLevel(), 0);

  struct Typed {
    QString text;
    std::int64_t stored;
    QString place;
  };
  const std::vector<Typed> typed = {{QStringLiteral("300"), 255, QStringLiteral("Unknown location")},
                                    {QStringLiteral("-4"), 0, QString()},
                                    {QStringLiteral("oops"), 0, QString()}};
  for (const Typed& t : typed) {
    SCOPED_TRACE(t.text.toStdString());
    origin.metLocationField()->setText(t.text);
    emit origin.metLocationField()->returnPressed();
    EXPECT_EQ(draft().metLocation(), t.stored);
    EXPECT_EQ(origin.metLocationField()->text(), QString::number(t.stored));
    if (!t.place.isEmpty()) {
      EXPECT_EQ(origin.placeLabel()->text(), t.place);
    }
  }

  const std::vector<std::int64_t> languages = {1, 2, 3, 4, 5, 7};
  draft().setLanguage(6);
  EXPECT_EQ(origin.languageMenu()->title(), QStringLiteral("Language #6"));
  EXPECT_EQ(origin.languageMenu()->listedValues(), languages);
  draft().setOriginGame(0);
  EXPECT_EQ(origin.gameMenu()->title(), QStringLiteral("\u2014"));
  EXPECT_EQ(origin.gameMenu()->listedValues(), (std::vector<std::int64_t>{2, 1, 3, 4, 5, 15}));
  origin.gameMenu()->choose(15);
  EXPECT_EQ(draft().originGame(), 15);

  origin.otGenderSegment(1)->click();
  EXPECT_EQ(draft().otGender(), 1);
  EXPECT_TRUE(origin.otGenderSegment(1)->isOn());
  EXPECT_FALSE(origin.otGenderSegment(0)->isOn());
  EXPECT_EQ(origin.ballMenu()->listedValues().size(), 12u);
}

TEST_F(CreationTabsTest, TabChangesAnimateUnlessMotionIsReduced)
{
  openSheet();
  // Reduced: the page switches at once, nothing runs.
  sheet->findChild<CreationSegment*>(QStringLiteral("creation.tab.stats"))->click();
  EXPECT_NE(dynamic_cast<CreationStatsTab*>(sheet->page()), nullptr);
  EXPECT_EQ(sheet->transition(), nullptr);

  AccessibilityPrefs::shared().setReduceMotion(false);
  sheet->findChild<CreationSegment*>(QStringLiteral("creation.tab.moves"))->click();
  EXPECT_EQ(sheet->tab(), CreationTab::moves);
  // The new page is in place at once; the picture of the change runs over it.
  EXPECT_NE(dynamic_cast<CreationMovesTab*>(sheet->page()), nullptr);
  QVariantAnimation* transition = sheet->transition();
  ASSERT_NE(transition, nullptr);
  EXPECT_EQ(transition->state(), QAbstractAnimation::Running);
  transition->setCurrentTime(transition->duration());
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(sheet->transition(), nullptr);

  // A change during a change replaces the running one.
  sheet->setTab(CreationTab::origin);
  sheet->setTab(CreationTab::basics);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(sheet->findChildren<QVariantAnimation*>(QStringLiteral("creation.transition")).size(), 1u);
  EXPECT_NE(dynamic_cast<CreationBasicsTab*>(sheet->page()), nullptr);
}

} // namespace
