#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include "Support/ChoicePickerTesting.h"
#include <QPointer>

#include "App/Gen45/CreationTestSupport.h"
#include "OstrelTolv/Design/ChromeButton.h"
#include "OstrelTolv/Editors/InspectorBlocks.h"
#include "OstrelTolv/Editors/InspectorStatSlider.h"
#include "OstrelTolv/Gen3/CreationSheet.h"
#include "OstrelTolv/Gen4/Gen4BrowserView.h"
#include "OstrelTolv/Gen4/Gen4CreationSheet.h"
#include "OstrelTolv/Gen5/Gen5BrowserView.h"
#include "OstrelTolv/Gen5/Gen5CreationSheet.h"
#include "OstrelTolv/PartyBrowser/BronzeStepper.h"

namespace creation {
namespace {

using ostrel::ChromeButton;
using ostrel::CreatedSlot;
using ostrel::ModernCreationSheet;
using Gen4Slot = ostrel::SaveDocument::Gen4Slot;

using ostrel::test::pickerTitles;

// The titles a menu lists, in order.
QStringList titles(QMenu* menu)
{
  QStringList list;
  for (QAction* action : menu->actions())
    list << action->text();
  return list;
}

void choose(QMenu* menu, const QString& title)
{
  for (QAction* action : menu->actions())
    if (action->text() == title) {
      action->trigger();
      return;
    }
  ADD_FAILURE() << "no menu item " << title.toStdString();
}

QStringList titles(ostrel::ChoicePicker* picker)
{
  return pickerTitles(picker);
}

void choose(ostrel::ChoicePicker* picker, const QString& title)
{
  if (!ostrel::test::pickTitled(picker, title))
    ADD_FAILURE() << "no picker row " << title.toStdString();
}

class CreationSheetTests : public CreationFixture {
protected:
  // Opens the sheet of the generation over the save, shown as the browser shows it.
  ModernCreationSheet* present(int generation, GameVersion version)
  {
    window = std::make_unique<QWidget>();
    window->resize(1200, 900);
    window->show();
    const auto report = [this](CreatedSlot slot) { created = slot; };
    ModernCreationSheet* sheet =
        generation == 4
            ? static_cast<ModernCreationSheet*>(
                  new ostrel::Gen4CreationSheet(document, version, report, window.get(), environment()))
            : new ostrel::Gen5CreationSheet(document, version, report, window.get(), environment());
    sheet->open();
    QApplication::processEvents();
    return sheet;
  }

  template <class T> static T* find(QWidget* sheet, const QString& name)
  {
    T* widget = sheet->findChild<T*>(name);
    EXPECT_NE(widget, nullptr) << name.toStdString();
    return widget;
  }

  static QString labelOf(QWidget* sheet, const QString& name)
  {
    auto* button = find<QWidget>(sheet, name);
    const auto labels = button->findChildren<QLabel*>();
    return labels.isEmpty() ? QString() : labels.front()->text();
  }

  void TearDown() override { window.reset(); }

  std::unique_ptr<QWidget> window;
  std::optional<CreatedSlot> created;
};

TEST_F(CreationSheetTests, OpensSeededAtItsFixedSize)
{
  open(gen4Save(L4::diamondPearl, 2));
  ModernCreationSheet* sheet = present(4, GameVersion::pearl);
  EXPECT_EQ(sheet->size(), QSize(580, 780));
  EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
  EXPECT_EQ(find<QLineEdit>(sheet, "gen4.create.otName")->text(), "DAWN");
  EXPECT_EQ(find<QLineEdit>(sheet, "gen4.create.tid")->text(), QLocale().toString(57920));
  EXPECT_EQ(labelOf(sheet, "gen4.create.origin"), "Pearl");
  EXPECT_EQ(labelOf(sheet, "gen4.create.species"), "Bulbasaur");
  EXPECT_EQ(find<QLineEdit>(sheet, "gen4.create.nickname")->placeholderText(), "BULBASAUR");
}

TEST_F(CreationSheetTests, SpeciesAndLevelReseedTheMovesFriendshipAndItemDoNot)
{
  for (const int generation : {4, 5}) {
    SCOPED_TRACE(generation);
    open(generation == 4 ? gen4Save(L4::diamondPearl, 1) : gen5Save(L5::blackWhite, 1));
    ModernCreationSheet* sheet =
        present(generation, generation == 4 ? GameVersion::diamond : GameVersion::black);
    const QString p = generation == 4 ? "gen4.create." : "gen5.create.";
    auto& state = sheet->model().state();

    choose(sheet->speciesPicker(), "Abra");
    sheet->model().setAbilityChoice(1);
    choose(sheet->speciesPicker(), "Pikachu");
    EXPECT_EQ(state.species, pikachu);
    EXPECT_EQ(state.abilityChoice, 0);
    EXPECT_EQ(state.moves[0], g45::thunderShock);
    EXPECT_EQ(labelOf(sheet, p + "move0"), "Move 84");
    EXPECT_EQ(labelOf(sheet, p + "move2"), "— empty —");

    // A move the game data does not know reads as empty and is kept; the menus offer the learnset.
    state.moves[1] = g45::unknownMove;
    EXPECT_EQ(titles(sheet->movePicker(2)).front(), "None");
    EXPECT_TRUE(titles(sheet->movePicker(2)).contains("Move 85"));
    choose(sheet->movePicker(0), "None");
    EXPECT_EQ(labelOf(sheet, p + "move1"), "— empty —");
    EXPECT_EQ(state.moves[1], g45::unknownMove);
    find<ostrel::BronzeStepper>(sheet, p + "friendship")->incrementButton()->click();
    choose(sheet->heldItemPicker(), "None");
    EXPECT_EQ(state.friendship, 71);
    EXPECT_EQ(state.moves[0], 0);
    EXPECT_EQ(labelOf(sheet, p + "move0"), "— empty —");

    auto* level = find<ostrel::BronzeStepper>(sheet, p + "level");
    for (int i = 0; i < 3; ++i)
      level->incrementButton()->click();
    EXPECT_EQ(state.level, 8);
    EXPECT_EQ(state.moves, (std::array<std::int64_t, 4>{g45::thunderShock, g45::growl, g45::quickAttack, 0}));
  }
}

TEST_F(CreationSheetTests, TheAbilityRowIsAMenuPlainTextOrAbsent)
{
  struct Case {
    int generation;
    std::int64_t species;
    QStringList menu; // empty: no menu row
    QString text;     // empty: no text row
  };
  const std::vector<Case> cases = {
      {5, abra, {"Ability #28", "Ability #39", "Ability #98 · Hidden"}, ""},
      {5, pikachu, {"Static", "Lightning Rod · Hidden"}, ""},
      {4, abra, {"Ability #28", "Ability #39"}, ""},
      {4, pikachu, {}, "Static"},
      {5, tauros, {}, "Ability #22"},
      {4, unknownSpecies, {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.species);
    open(c.generation == 4 ? gen4Save(L4::diamondPearl, 1) : gen5Save(L5::blackWhite, 1));
    ModernCreationSheet* sheet =
        present(c.generation, c.generation == 4 ? GameVersion::diamond : GameVersion::black);
    const QString p = c.generation == 4 ? "gen4.create." : "gen5.create.";
    sheet->model().pickSpecies(c.species);
    choose(sheet->speciesPicker(), sheet->model().speciesName());
    auto* menuButton = find<QWidget>(sheet, p + "ability");
    auto* text = find<QLabel>(sheet, p + "abilityText");
    EXPECT_EQ(menuButton->isVisibleTo(sheet), !c.menu.isEmpty());
    EXPECT_EQ(text->isVisibleTo(sheet), !c.text.isEmpty());
    if (!c.menu.isEmpty()) {
      EXPECT_EQ(titles(sheet->abilityMenu()), c.menu);
      choose(sheet->abilityMenu(), c.menu.back());
      EXPECT_EQ(labelOf(sheet, p + "ability"), c.menu.back());
    }
    if (!c.text.isEmpty()) {
      EXPECT_EQ(text->text(), c.text);
    }
  }
}

TEST_F(CreationSheetTests, TheOriginColumnNeedsTwoCandidateVersions)
{
  struct Case {
    const char* name;
    std::function<Bytes()> image;
    int generation;
    GameVersion version;
    QStringList menu;
  };
  const std::vector<Case> cases = {
      {"Diamond/Pearl",
       [] { return gen4Save(L4::diamondPearl, 1); },
       4,
       GameVersion::diamond,
       {"Diamond", "Pearl"}},
      {"Platinum", [] { return gen4Save(L4::platinum, 1); }, 4, GameVersion::platinum, {}},
      {"HeartGold/SoulSilver",
       [] { return gen4Save(L4::heartGoldSoulSilver, 1); },
       4,
       GameVersion::heartGold,
       {"HeartGold", "SoulSilver"}},
      {"Black 2/White 2",
       [] { return gen5Save(L5::black2White2, 1); },
       5,
       GameVersion::black2,
       {"Black 2", "White 2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    open(c.image());
    ModernCreationSheet* sheet = present(c.generation, c.version);
    const QString p = c.generation == 4 ? "gen4.create." : "gen5.create.";
    EXPECT_EQ(find<QWidget>(sheet, p + "originColumn")->isVisibleTo(sheet), !c.menu.isEmpty());
    if (c.menu.isEmpty())
      continue;
    EXPECT_EQ(titles(sheet->originMenu()), c.menu);
    choose(sheet->originMenu(), c.menu.back());
    EXPECT_EQ(labelOf(sheet, p + "origin"), c.menu.back());
  }
}

TEST_F(CreationSheetTests, TheDestinationPickerTitlesTheAddButtonAndWarns)
{
  open(gen4Save(L4::diamondPearl, 6, {}, true));
  ModernCreationSheet* sheet = present(4, GameVersion::diamond);
  choose(sheet->speciesPicker(), "Pikachu");
  auto* add = find<ChromeButton>(sheet, "gen4.create.add");
  auto* warning = find<QLabel>(sheet, "gen4.create.warning");
  EXPECT_FALSE(sheet->model().state().toParty); // seeded: the party is full
  EXPECT_EQ(add->text(), "Add to Box");
  EXPECT_EQ(warning->text(), "Storage full");
  EXPECT_FALSE(add->isEnabled());
  find<ostrel::CreationSegment>(sheet, "gen4.create.destination.party")->click();
  EXPECT_EQ(add->text(), "Add to Party");
  EXPECT_EQ(warning->text(), "Party full (6/6)");
  EXPECT_TRUE(warning->isVisibleTo(sheet));
  EXPECT_FALSE(add->isEnabled());

  // Releasing a box slot makes room: the warning goes and Add comes back.
  ASSERT_TRUE(document.releaseGen4BoxSlot(4, 2));
  find<ostrel::CreationSegment>(sheet, "gen4.create.destination.box")->click();
  EXPECT_FALSE(warning->isVisibleTo(sheet));
  EXPECT_TRUE(add->isEnabled());
}

TEST_F(CreationSheetTests, StatCardsEditTheirIndexAndShowTheTotal)
{
  open(gen5Save(L5::blackWhite, 1));
  ModernCreationSheet* sheet = present(5, GameVersion::black);
  auto& state = sheet->model().state();
  auto* speed = find<ostrel::InspectorStatSlider>(sheet, "gen5.create.ev.Spe");
  auto* spAtk = find<ostrel::InspectorStatSlider>(sheet, "gen5.create.ev.SpA");
  emit speed->valueCommitted(255);
  emit spAtk->valueCommitted(256);
  EXPECT_EQ(state.evs[3], 255);
  EXPECT_EQ(state.evs[4], 256);
  auto* total = find<QLabel>(sheet, "gen5.create.evTotal");
  EXPECT_EQ(total->text(), "Total 511 / 510");
  find<QAbstractButton>(sheet, "gen5.create.evClear")->click();
  EXPECT_EQ(total->text(), "Total 0 / 510");

  emit find<ostrel::InspectorStatSlider>(sheet, "gen5.create.iv.SpD")->valueCommitted(4);
  EXPECT_EQ(state.ivs[5], 4);
  find<QAbstractButton>(sheet, "gen5.create.ivMax")->click();
  EXPECT_EQ(state.ivs[5], 31);
}

TEST_F(CreationSheetTests, AddReportsTheSlotAndClosesARefusalKeepsItOpen)
{
  // Boxes 1 to 4 full: the new Pokémon lands in box 5 (index 4), slot 1.
  open(withFullBoxes<quarn::Gen4Save, quarn::Pk4>(gen4Save(L4::diamondPearl, 6), 4));
  QPointer<ModernCreationSheet> sheet = present(4, GameVersion::diamond);
  choose(sheet->speciesPicker(), "Pikachu");
  find<QLineEdit>(sheet, "gen4.create.nickname")->setText("Volt");
  emit find<QLineEdit>(sheet, "gen4.create.nickname")->textEdited("Volt");
  const std::size_t before = undos();
  find<ChromeButton>(sheet, "gen4.create.add")->click();
  EXPECT_EQ(created, CreatedSlot(Gen4Slot::boxSlot(4, 0)));
  EXPECT_EQ(undos(), before + 1);
  EXPECT_EQ(gen4At(Gen4Slot::boxSlot(4, 0)).nickname(), "Volt");
  EXPECT_FALSE(sheet && sheet->isVisible());

  // A species without an entry: Add stays offered; pressing it writes nothing and the sheet stays open,
  // saying nothing.
  created.reset();
  open(gen4Save(L4::diamondPearl, 1));
  ModernCreationSheet* refused = present(4, GameVersion::diamond);
  refused->model().pickSpecies(unknownSpecies);
  auto* add = find<ChromeButton>(refused, "gen4.create.add");
  auto* warning = find<QLabel>(refused, "gen4.create.warning");
  const g45::Snapshot snap = snapshot();
  add->click();
  EXPECT_FALSE(refused->add());
  EXPECT_TRUE(add->isEnabled());
  EXPECT_EQ(snapshot(), snap);
  EXPECT_TRUE(refused->isVisible());
  EXPECT_FALSE(created.has_value());
  EXPECT_FALSE(warning->isVisibleTo(refused));
  for (QLabel* label : refused->findChildren<QLabel*>())
    EXPECT_FALSE(label->text().contains(QStringLiteral("can’t be added"))) << label->text().toStdString();

  // Cancel leaves the document alone.
  find<ChromeButton>(refused, "gen4.create.cancel")->click();
  EXPECT_FALSE(refused->isVisible());
  EXPECT_EQ(snapshot(), snap);
}

TEST_F(CreationSheetTests, TheBrowserShowsAndSelectsTheCreatedPokemon)
{
  for (const int generation : {4, 5}) {
    SCOPED_TRACE(generation);
    std::unique_ptr<ostrel::ModernBrowserView> view;
    if (generation == 4) {
      open(withFullBoxes<quarn::Gen4Save, quarn::Pk4>(gen4Save(L4::diamondPearl, 6), 4));
      view = std::make_unique<ostrel::Gen4BrowserView>(document, GameVersion::diamond);
    } else {
      open(withFullBoxes<quarn::Gen5Save, quarn::Pk5>(gen5Save(L5::blackWhite, 6), 4));
      view = std::make_unique<ostrel::Gen5BrowserView>(document, GameVersion::black);
    }
    view->resize(1440, 900);
    view->show();
    view->presentCreation();
    QApplication::processEvents();
    auto* sheet = view->findChild<ModernCreationSheet*>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    choose(sheet->speciesPicker(), "Pikachu");
    const QString p = generation == 4 ? "gen4.create." : "gen5.create.";
    EXPECT_EQ(find<ChromeButton>(sheet, p + "add")->text(), "Add to Box");
    find<ChromeButton>(sheet, p + "add")->click();
    EXPECT_EQ(view->center(), ostrel::PartyBrowserCenter::boxAt(4));
    EXPECT_EQ(view->selectedSlot(), ostrel::ModernSlot::boxSlot(4, 0));
  }
}

} // namespace
} // namespace creation
