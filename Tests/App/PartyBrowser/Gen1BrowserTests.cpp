#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

#include "Support/ChoicePickerTesting.h"
#include <QSlider>

#include "App/PartyBrowser/BrowserTestSupport.h"
#include "OstrelTolv/Design/AccessibilityPrefs.h"
#include "OstrelTolv/Design/ChromeButton.h"
#include "OstrelTolv/Design/Motion.h"
#include "OstrelTolv/Design/Tolv/TolvText.h"
#include "OstrelTolv/Gen1/Gen1BrowserView.h"
#include "OstrelTolv/Gen1/Gen1CreationSheet.h"
#include "OstrelTolv/Gen1/Gen1InspectorView.h"
#include "OstrelTolv/PartyBrowser/BronzeStepper.h"
#include "OstrelTolv/PartyBrowser/BrowserInspectorParts.h"

using namespace ostrel;
using quarn::test::Gen1ImageBuilder;
using quarn::test::Gen1Mon;

namespace {

std::vector<Gen1Mon> pikachus(int count)
{
  std::vector<Gen1Mon> party;
  for (int i = 0; i < count; ++i)
    party.push_back(g45::gen1Mon());
  return party;
}

void pressReturn(QWidget* widget)
{
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
  QApplication::processEvents();
}

} // namespace

class Gen1Browser : public BrowserFixture {
protected:
  std::unique_ptr<Gen1BrowserView> show(const quarn::Bytes& image, int width = 1440)
  {
    open(image);
    auto view = std::make_unique<Gen1BrowserView>(document, quarn::GameVersion::red);
    view->resize(width, 900);
    view->show();
    QApplication::processEvents();
    return view;
  }
  std::unique_ptr<Gen1BrowserView> showParty(int members) { return show(g45::gen1Image(members)); }
};

TEST_F(Gen1Browser, TrainerCardTexts)
{
  const auto view = show(Gen1ImageBuilder()
                             .trainerName("")
                             .trainerID(42)
                             .moneyBytes(0x00, 0x30, 0x00)
                             .playTime(0, 5, 9, false)
                             .badges(0b1010'0001)
                             .party(pikachus(1))
                             .build());
  EXPECT_EQ(text(view.get(), "gen1.trainerName"), QStringLiteral("—"));
  EXPECT_EQ(text(view.get(), "gen1.trainerCard.id"), QStringLiteral("00042"));
  EXPECT_EQ(text(view.get(), "gen1.trainerCard.money"), QStringLiteral("₽3,000"));
  EXPECT_EQ(text(view.get(), "gen1.trainerCard.playTime"), QStringLiteral("0:05"));
  EXPECT_EQ(text(view.get(), "gen1.trainerCard.badges"), QStringLiteral("3 / 8"));
}

TEST_F(Gen1Browser, TrainerNameWritesOnlyAChangedName)
{
  const auto view = showParty(1);
  auto* field = find<QLineEdit>(view.get(), "gen1.trainerNameField");
  const auto start = undos();

  click(view.get(), "gen1.trainerNameEdit");
  EXPECT_EQ(field->text(), QStringLiteral("RED"));
  field->setText(QStringLiteral("   "));
  click(view.get(), "gen1.trainerNameEdit"); // Save
  EXPECT_EQ(undos(), start) << "a blank name writes nothing";
  EXPECT_EQ(text(view.get(), "gen1.trainerName"), QStringLiteral("RED"));

  click(view.get(), "gen1.trainerNameEdit");
  pressReturn(field);
  EXPECT_EQ(undos(), start) << "an unchanged name writes nothing";

  click(view.get(), "gen1.trainerNameEdit");
  field->setText(QStringLiteral(" ASH "));
  field->clearFocus(); // focus loss neither commits nor closes the editor
  QApplication::processEvents();
  EXPECT_TRUE(field->isVisible());
  EXPECT_EQ(undos(), start);
  pressReturn(field);
  EXPECT_EQ(undos(), start + 1);
  EXPECT_EQ(gen1().trainerName(), "ASH");

  // The field takes any length; the save keeps what its name field holds.
  click(view.get(), "gen1.trainerNameEdit");
  field->setText(QStringLiteral("REDREDREDREDRED"));
  EXPECT_EQ(field->text(), QStringLiteral("REDREDREDREDRED"));
  pressReturn(field);
  EXPECT_EQ(undos(), start + 2);
  EXPECT_EQ(gen1().trainerName(), "REDREDR");
  EXPECT_EQ(view->findChild<QLabel*>(QStringLiteral("gen1.trainerNameLimit")), nullptr) << "no counter";
}

TEST_F(Gen1Browser, PartyCellsAndAddZone)
{
  for (const int members : {0, 4, 5, 6}) {
    SCOPED_TRACE(members);
    const auto view = showParty(members);
    for (int slot = 0; slot < 6; ++slot)
      EXPECT_EQ(view->findChild<QWidget*>(QStringLiteral("gen1.partyCard.%1").arg(slot)) != nullptr,
                slot < members);
    EXPECT_EQ(find(view.get(), "gen1.addZone")->isVisible(), members <= 5);
    EXPECT_EQ(view->inspector() != nullptr, members > 0) << "the first member is selected on appearing";
  }
}

TEST_F(Gen1Browser, ChoosingACardSelectsItsMember)
{
  const auto view = showParty(4);
  click(view.get(), "gen1.partyCard.2");
  EXPECT_EQ(view->selectedSlot(), 2);
  ASSERT_NE(view->inspector(), nullptr);
  EXPECT_EQ(view->inspector()->slot(), 2);
}

TEST_F(Gen1Browser, TheInspectorAndTheBoardMoveUnlessMotionIsReduced)
{
  // Entrances play on the widgets themselves, exits and crossfades on pictures left in their place.
  const auto entering = [](QWidget* root) {
    int count = 0;
    for (auto* widget : root->findChildren<QWidget*>())
      count += qobject_cast<ostrel::MotionEffect*>(widget->graphicsEffect()) ? 1 : 0;
    return count;
  };
  const auto leaving = [](QWidget* root) {
    int count = 0;
    for (auto* ghost : root->findChildren<ostrel::MotionGhost*>())
      count += ghost->isVisible() ? 1 : 0;
    return count;
  };
  struct Case {
    const char* name;
    int width;
    bool reduce;
  };
  for (const Case c :
       {Case{"column", 1440, false}, Case{"floating card", 1100, false}, Case{"reduce motion", 1440, true}}) {
    SCOPED_TRACE(c.name);
    ostrel::AccessibilityPrefs::shared().setReduceMotion(c.reduce);
    const auto view = show(g45::gen1Image(2), c.width);
    ASSERT_NE(view->inspector(), nullptr);
    const int layers = c.reduce ? 0 : c.width < 1250 ? 2 : 1; // card and backdrop, or the column
    view->setSelectedSlot(std::nullopt);                      // the inspector leaves
    EXPECT_EQ(leaving(view.get()), layers);
    ostrel::Motion::finishAll(view.get());
    view->setSelectedSlot(1); // and comes back
    EXPECT_EQ(entering(view.get()), layers);
    ostrel::Motion::finishAll(view.get());
    view->setSelectedSlot(0); // another member: the old inspector fades into the new
    EXPECT_EQ(leaving(view.get()), c.reduce ? 0 : 1);
    ostrel::Motion::finishAll(view.get());
    view->setCenter(Gen1Center::boxAt(0)); // another board fades in; the inspector leaves with the party
    EXPECT_EQ(leaving(view.get()), c.reduce ? 0 : 1 + layers);
    ostrel::Motion::finishAll(view.get());
  }
  ostrel::AccessibilityPrefs::shared().setReduceMotion(false);
}

TEST_F(Gen1Browser, BoxesStepAndReturnToTheParty)
{
  auto seven = pikachus(7);
  const auto view =
      show(Gen1ImageBuilder().selectedBoxByte(0x80).bankBox(2, seven).party(pikachus(1)).build());
  click(view.get(), "gen1.boxJump");
  EXPECT_EQ(view->center(), Gen1Center::boxAt(0));
  EXPECT_EQ(text(view.get(), "gen1.boxEmpty"), QStringLiteral("Box 1 is empty"));
  EXPECT_EQ(view->inspector(), nullptr) << "no inspector while a box shows";
  click(view.get(), "gen1.boxForward");
  click(view.get(), "gen1.boxForward");
  EXPECT_EQ(text(view.get(), "gen1.boxTitle"), QStringLiteral("Box 3"));
  EXPECT_EQ(text(view.get(), "gen1.boxFooter"), QStringLiteral("7 stored  ·  Box 3 of 12"));
  EXPECT_EQ(text(view.get(), "gen1.boxJumpLine"), QStringLiteral("Box 3  ·  7 stored"));
  for (int i = 0; i < 3; ++i)
    click(view.get(), "gen1.boxBack");
  EXPECT_EQ(view->center(), Gen1Center::party());
  EXPECT_NE(view->inspector(), nullptr) << "the still-selected member shows again";
}

TEST_F(Gen1Browser, DuplicateNeedsRoom)
{
  const auto view = showParty(5);
  auto* duplicate = find<QAbstractButton>(view.get(), "gen1.duplicate");
  EXPECT_TRUE(duplicate->isEnabled());
  duplicate->click();
  EXPECT_EQ(gen1().partyCount(), 6);
  EXPECT_FALSE(find<QAbstractButton>(view.get(), "gen1.duplicate")->isEnabled());
}

TEST_F(Gen1Browser, LevelStepperStaysInRange)
{
  for (const std::uint8_t level : {std::uint8_t{1}, std::uint8_t{100}}) {
    SCOPED_TRACE(level);
    auto mon = g45::gen1Mon();
    mon.level = level;
    const auto view = show(Gen1ImageBuilder().party({mon}).build());
    auto* stepper = find<BronzeStepper>(view.get(), "gen1.levelStepper");
    EXPECT_EQ(stepper->decrementButton()->isEnabled(), level > 1);
    EXPECT_EQ(stepper->incrementButton()->isEnabled(), level < 100);
    (level == 1 ? stepper->incrementButton() : stepper->decrementButton())->click();
    EXPECT_EQ(gen1().partyPokemon()[0].level, level == 1 ? 2 : 99);
  }
}

TEST_F(Gen1Browser, DVSliderWritesOnceAtDragEnd)
{
  auto mon = g45::gen1Mon();
  mon.dvAttackDefense = 0xEF; // Attack 14, Defense 15
  mon.dvSpeedSpecial = 0xEF;  // Speed 14, Special 15
  const auto view = show(Gen1ImageBuilder().party({mon}).build());
  EXPECT_EQ(text(view.get(), "gen1.hpDV"), QStringLiteral("HP DV 5 (derived)"));
  auto* slider = find<QWidget>(view.get(), "gen1.dv.Def")->findChild<QSlider*>();
  const auto start = undos();
  slider->setSliderDown(true);
  for (const int position : {12, 10, 9})
    slider->setSliderPosition(position);
  EXPECT_EQ(undos(), start) << "nothing is written during the drag";
  slider->setSliderDown(false);
  QApplication::processEvents();
  EXPECT_EQ(undos(), start + 1);
  const auto member = gen1().partyPokemon()[0];
  EXPECT_EQ(member.dvDefense, 9);
  EXPECT_EQ(member.dvAttack, 14);
  EXPECT_EQ(member.dvSpeed, 14);
  EXPECT_EQ(member.dvSpecial, 15);
}

TEST_F(Gen1Browser, DVMaxIsOneUndoStepAndStatExpMaxAndClearAreFive)
{
  const auto view = showParty(1);
  const auto start = undos();
  auto* attack = find<ostrel::BrowserStatSlider>(view.get(), "gen1.dv.Atk");
  ASSERT_NE(attack, nullptr);
  const QColor plain = attack->tintFor(0);
  click(view.get(), "gen1.dvMax");
  EXPECT_EQ(undos(), start + 1);
  // At the maximum the slider turns green; below it keeps the row's tint.
  attack = find<ostrel::BrowserStatSlider>(view.get(), "gen1.dv.Atk");
  EXPECT_EQ(attack->shownTint(), ostrel::tolv::statusGreen());
  EXPECT_EQ(attack->tintFor(14), plain);
  EXPECT_EQ(attack->tintFor(16), ostrel::tolv::statusRed());
  click(view.get(), "gen1.statExpMax");
  EXPECT_EQ(undos(), start + 6) << "one edit per stat";
  EXPECT_EQ(gen1().partyPokemon()[0].statExp,
            (std::array<std::int64_t, 5>{65535, 65535, 65535, 65535, 65535}));
  document.undo();
  EXPECT_EQ(gen1().partyPokemon()[0].statExp, (std::array<std::int64_t, 5>{65535, 65535, 65535, 65535, 0}));
  for (int i = 0; i < 4; ++i)
    document.undo();
  EXPECT_EQ(gen1().partyPokemon()[0].statExp, (std::array<std::int64_t, 5>{}));
  click(view.get(), "gen1.statExpClear");
  EXPECT_EQ(undos(), start + 6) << "also when nothing changes";
}

TEST_F(Gen1Browser, ChoosingTheHeldMoveWritesItAgain)
{
  const auto view = showParty(1); // Thunder Shock with three PP Ups and 10 PP
  const auto start = undos();
  ostrel::ChoicePicker* picker = view->inspector()->movePicker(0);
  ASSERT_TRUE(ostrel::test::pickerTitles(picker).contains("Move 84")) << "the current move is offered";
  ostrel::test::pickTitled(picker, "Move 84");
  EXPECT_EQ(undos(), start + 1);
  EXPECT_EQ(bytes().at(Gen1ImageBuilder::partyRecordsOffset + 0x1D), 30) << "base PP, no PP Ups";
  ostrel::test::pickTitled(view->inspector()->movePicker(0), "None");
  EXPECT_EQ(undos(), start + 1) << "an empty first move slot is refused, without an undo step";
  EXPECT_EQ(gen1().partyPokemon()[0].moves[0], g45::thunderShock);
  ostrel::test::pickTitled(view->inspector()->movePicker(1), "None");
  EXPECT_EQ(undos(), start + 2);
  EXPECT_EQ(gen1().partyPokemon()[0].moves[1], 0);
}

TEST_F(Gen1Browser, OriginalTrainerIDParsesTheCommittedText)
{
  const auto view = showParty(1);
  auto* field = find<QLineEdit>(view.get(), "gen1.otID");
  field->setText(QStringLiteral("65,536"));
  pressReturn(field);
  EXPECT_EQ(gen1().partyPokemon()[0].otID, 65535);
  const auto start = undos();
  field->setText(QStringLiteral("abc"));
  pressReturn(field);
  EXPECT_EQ(undos(), start);
}

TEST_F(Gen1Browser, NarrowPaneFloatsTheInspectorOverABackdrop)
{
  const auto view = showParty(2);
  EXPECT_FALSE(view->isInspectorFloating());
  view->resize(1000, 800);
  QApplication::processEvents();
  EXPECT_TRUE(view->isInspectorFloating());
  EXPECT_EQ(find(view.get(), "gen1.floatingInspector")->size(), QSize(460, 720));
  click(view.get(), "gen1.inspectorBackdrop");
  EXPECT_EQ(view->selectedSlot(), std::nullopt);
  EXPECT_FALSE(find(view.get(), "gen1.inspectorBackdrop")->isVisible());

  // The keyboard closes it too: the card takes the focus as it opens, and Escape closes it.
  view->activateWindow();
  click(view.get(), "gen1.partyRow.1");
  ASSERT_TRUE(view->isInspectorFloating());
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr);
  EXPECT_TRUE(find(view.get(), "gen1.floatingInspector")->isAncestorOf(focus) ||
              focus == find(view.get(), "gen1.floatingInspector"));
  QTest::keyClick(focus, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(view->selectedSlot(), std::nullopt);
  EXPECT_FALSE(view->isInspectorFloating());
}

// The inspector is built where a wide pane shows it; a pane first shown narrow moves it to the card.
TEST_F(Gen1Browser, InspectorStartsInThePlaceTheFirstWidthGives)
{
  for (const int width : {1440, 1000}) {
    SCOPED_TRACE(width);
    const auto view = show(g45::gen1Image(2), width);
    QWidget* inspector = find(view.get(), "gen1.inspector");
    ASSERT_NE(inspector, nullptr);
    EXPECT_TRUE(inspector->isVisible());
    EXPECT_EQ(view->isInspectorFloating(), width < 1250);
    EXPECT_EQ(inspector->parentWidget() == find(view.get(), "gen1.floatingInspector"), width < 1250);
  }
}

TEST(Gen1Creation, SeededMovesAreTheLastFourLearnt)
{
  const std::vector<quarn::LevelUpMove> learnset = {{1, 33}, {5, 45}, {1, 22}, {3, 73}, {5, 77}, {9, 75}};
  EXPECT_EQ(seededMoves(learnset, 5), (std::array<std::int64_t, 4>{22, 73, 45, 77}))
      << "equal levels keep the store's order; the earliest learnt is dropped";
  EXPECT_EQ(seededMoves(learnset, 2), (std::array<std::int64_t, 4>{33, 22, 0, 0}));
  EXPECT_EQ(seededMoves({}, 50), (std::array<std::int64_t, 4>{}));
}

class Gen1CreationSheetTest : public BrowserFixture {
protected:
  void SetUp() override
  {
    using SpeciesRef = quarn::test::FakeDozoduzStore::SpeciesRef;
    store->levelUpMoveLists[SpeciesRef{quarn::GameVersion::red, g45::pikachu, "base"}] = {
        {1, g45::thunderShock}, {1, g45::growl}, {9, g45::thunderbolt}};
    store->gen1Headers[g45::pikachu] = {23, 23, 190};
  }
};

TEST_F(Gen1CreationSheetTest, OpensWithTheSaveOTAndAddsOneUndoableMember)
{
  open(quarn::test::Gen1ImageBuilder().trainerName("RED").trainerID(4321).party(pikachus(5)).build());
  Gen1CreationSheet sheet(document, quarn::GameVersion::red);
  EXPECT_EQ(find<QLineEdit>(&sheet, "gen1.create.otName")->text(), QStringLiteral("RED"));
  EXPECT_EQ(find<QLineEdit>(&sheet, "gen1.create.otID")->text(), QStringLiteral("4,321"));
  EXPECT_EQ(sheet.species(), 1);
  EXPECT_EQ(sheet.moves(), (std::array<std::int64_t, 4>{})) << "species 1 has no learnset in the fake store";
  ASSERT_TRUE(ostrel::test::pickTitled(sheet.speciesPicker(), QStringLiteral("Pikachu")));
  EXPECT_EQ(sheet.moves(), (std::array<std::int64_t, 4>{g45::thunderShock, g45::growl, 0, 0}));
  EXPECT_TRUE(find<QAbstractButton>(&sheet, "gen1.create.add")->isEnabled());

  const quarn::Bytes before = bytes();
  find<QAbstractButton>(&sheet, "gen1.create.add")->click();
  ASSERT_EQ(gen1().partyCount(), 6);
  const auto added = gen1().partyPokemon()[5];
  EXPECT_EQ(added.nickname, "PIKACHU") << "a blank nickname is the species name";
  EXPECT_EQ(added.otName, "RED");
  EXPECT_EQ(added.otID, 4321);
  EXPECT_EQ(added.pp[0], 30);
  EXPECT_FALSE(find<QAbstractButton>(&sheet, "gen1.create.add")->isEnabled());
  EXPECT_FALSE(find(&sheet, "gen1.create.full")->isHidden());
  document.undo();
  EXPECT_EQ(bytes(), before);
}

TEST_F(Gen1Browser, ArrowKeysWalkThePartyRows)
{
  const auto view = showParty(3);
  click(view.get(), "gen1.partyRow.0");
  ASSERT_NE(view->inspector(), nullptr);
  ASSERT_EQ(view->inspector()->slot(), 0);
  const auto key = [&](Qt::Key k, int row) {
    QTest::keyClick(find(view.get(), QStringLiteral("gen1.partyRow.%1").arg(row)), k);
    QApplication::processEvents();
  };
  key(Qt::Key_Down, 0);
  EXPECT_EQ(view->inspector()->slot(), 1);
  key(Qt::Key_Down, 1);
  key(Qt::Key_Down, 2);
  EXPECT_EQ(view->inspector()->slot(), 2) << "the last row stays chosen";
  key(Qt::Key_Up, 2);
  EXPECT_EQ(view->inspector()->slot(), 1);
}
