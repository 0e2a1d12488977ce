#include <fstream>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QSlider>
#include <QTest>
#include <QVBoxLayout>

#include "App/PartyBrowser/BrowserTestSupport.h"
#include "OstrelTolv/Design/ChromeButton.h"
#include "OstrelTolv/Design/FirstFrame.h"
#include "OstrelTolv/Desktop/SavePanels.h"
#include "OstrelTolv/Editors/AbilityChoiceField.h"
#include "OstrelTolv/Editors/InspectorBlocks.h"
#include "OstrelTolv/Editors/InspectorStatSlider.h"
#include "OstrelTolv/Gen45/Gen4EditField.h"
#include "OstrelTolv/Gen45/ModernInspectorSeam.h"
#include "OstrelTolv/Gen45/ModernInspectorView.h"
#include "OstrelTolv/PartyBrowser/BronzeStepper.h"
#include "Support/ChoicePickerTesting.h"
#include "Support/TempDir.h"

using namespace ostrel;
using g45::Gen4Slot;
using g45::Gen5Slot;

namespace {

// The browser fixture with Generation IV and V move data and the Pearl and White species lists.
class ModernInspector : public BrowserFixture {
protected:
  ModernInspector()
  {
    for (const auto& [id, pp] : std::vector<std::pair<std::int64_t, std::int64_t>>{
             {g45::thunderShock, 30}, {g45::growl, 40}, {g45::thunderbolt, 15}, {g45::quickAttack, 30}}) {
      gameData->gen4Moves[id] = g45::moveInfo(id, pp);
      gameData->gen5Moves[id] = g45::moveInfo(id, pp);
    }
    gameData->gen4Moves[33] = g45::moveInfo(33, 35);
    gameData->gen4Moves[71] = g45::moveInfo(71, 5);
    profile.setPreferredGame(quarn::GameVersion::pearl);
  }
  ~ModernInspector() override { SavePanels::setPanelsForTesting({}, {}); }

  std::unique_ptr<ModernInspectorView> inspect4(const Gen4Slot& slot)
  {
    return std::make_unique<ModernInspectorView>(document, quarn::GameVersion::pearl, slot);
  }
  std::unique_ptr<ModernInspectorView> inspect5(const Gen5Slot& slot)
  {
    return std::make_unique<ModernInspectorView>(document, quarn::GameVersion::white, slot);
  }
  static QAction* action(QMenu* menu, const QString& text)
  {
    for (QAction* a : menu->actions())
      if (a->text() == text)
        return a;
    ADD_FAILURE() << "no item " << text.toStdString();
    return nullptr;
  }
};

} // namespace

TEST_F(ModernInspector, ActionRowDuplicateHealAndTitle)
{
  open(g45::gen4Image(6, {{0, 0, g45::pikachuTemplate()}}));
  auto view = inspect4(Gen4Slot::party(0));
  EXPECT_FALSE(find<QAbstractButton>(view.get(), "gen4.duplicate")->isEnabled());
  EXPECT_EQ(find<QAbstractButton>(view.get(), "gen4.heal")->toolTip(),
            QStringLiteral("Heal — full HP & clear status"));

  open(g45::gen4Image(5));
  view = inspect4(Gen4Slot::party(0));
  click(view.get(), "gen4.duplicate");
  EXPECT_EQ(gen4().partyCount(), 6);
  EXPECT_FALSE(find<QAbstractButton>(view.get(), "gen4.duplicate")->isEnabled()) << "refreshed in place";

  // Heal at full HP still records one step and leaves the dirty flag.
  const auto steps = undos();
  const bool dirty = document.isDirty();
  click(view.get(), "gen4.heal");
  EXPECT_EQ(undos(), steps + 1);
  EXPECT_EQ(document.isDirty(), dirty);

  // A box member: no heal or duplicate, no stats, the storage section last.
  open(g45::gen4Image(2, {{1, 4, g45::pikachuTemplate()}}));
  auto box = inspect4(Gen4Slot::boxSlot(1, 4));
  EXPECT_TRUE(find<QAbstractButton>(box.get(), "gen4.heal")->isHidden());
  EXPECT_TRUE(find<QAbstractButton>(box.get(), "gen4.duplicate")->isHidden());
  EXPECT_EQ(box->findChild<QWidget*>("gen4.stats"), nullptr);
  EXPECT_NE(box->findChild<QWidget*>("gen4.withdraw"), nullptr);
}

// The nickname field of either generation carries no help text.
TEST_F(ModernInspector, TheNicknameFieldHasNoHelpText)
{
  open(g45::gen4Image(1));
  auto four = inspect4(Gen4Slot::party(0));
  EXPECT_TRUE(find<Gen4EditField>(four.get(), "gen4.nickname")->toolTip().isEmpty());
  open(g45::gen5Image(1));
  auto five = inspect5(Gen5Slot::party(0));
  EXPECT_TRUE(find<Gen4EditField>(five.get(), "gen5.nickname")->toolTip().isEmpty());
}

// Mail's letter is the game's to write: picking Mail is refused in words under the held item, which stays.
TEST_F(ModernInspector, MailIsRefusedInWordsBesideTheHeldItem)
{
  const QString why =
      QStringLiteral("Mail can only be given in the game, which writes the letter that goes with it.");
  for (const int generation : {4, 5}) {
    SCOPED_TRACE(generation);
    std::unique_ptr<ModernInspectorView> view;
    if (generation == 4) {
      open(g45::gen4Image(2));
      view = inspect4(Gen4Slot::party(0));
    } else {
      open(g45::gen5Image(2));
      view = inspect5(Gen5Slot::party(0));
    }
    const QString prefix = generation == 4 ? QStringLiteral("gen4.") : QStringLiteral("gen5.");
    auto* refusal = view->findChild<QLabel*>(prefix + QStringLiteral("heldItem.refusal"));
    ASSERT_NE(refusal, nullptr);
    EXPECT_FALSE(refusal->isVisibleTo(view.get()));
    const auto steps = undos();
    view->heldItemPicker()->pick(137);
    EXPECT_TRUE(refusal->isVisibleTo(view.get()));
    EXPECT_EQ(refusal->text(), why);
    EXPECT_EQ(undos(), steps);
    // Any other item is given and the words go.
    view->heldItemPicker()->pick(1);
    EXPECT_FALSE(refusal->isVisibleTo(view.get()));
    EXPECT_EQ(undos(), steps + 1);
  }
}

TEST_F(ModernInspector, TheSlotMenuOpensInwardFromItsButton)
{
  open(g45::gen4Image(1));
  auto view = inspect4(Gen4Slot::party(0));
  view->resize(420, 700);
  static_cast<QWidget*>(view.get())->show();
  QApplication::processEvents();
  auto* button = find<QAbstractButton>(view.get(), "gen4.slotMenu");
  QTest::mouseClick(button, Qt::LeftButton);
  QMenu* menu = view->slotMenu();
  ASSERT_TRUE(menu->isVisible());
  const int buttonRight = button->mapToGlobal(QPoint(button->width(), 0)).x();
  EXPECT_LE(menu->geometry().right(), buttonRight) << "the menu opens leftwards, into the window";
  menu->close();
}

TEST_F(ModernInspector, CopyPasteExportAndImport)
{
  open(g45::gen4Image(2, {{0, 0, g45::nicknamed()}}));
  auto target = inspect4(Gen4Slot::party(1));
  QAction* paste = action(target->slotMenu(), "Paste Pokémon");
  EXPECT_FALSE(paste->isEnabled()) << "nothing copied yet";

  auto source = inspect4(Gen4Slot::boxSlot(0, 0));
  action(source->slotMenu(), "Copy Pokémon")->trigger();
  EXPECT_TRUE(paste->isEnabled());
  paste->trigger();
  EXPECT_EQ(gen4At(Gen4Slot::party(1)).nickname(), "SPARKY");
  EXPECT_EQ(target->member()->nickname, QStringLiteral("SPARKY"));

  quarn::test::TempDir dir;
  QString suggested;
  const QString written = QString::fromStdString((dir / "out.pk4").string());
  const QString bad = QString::fromStdString((dir / "bad.pk4").string());
  std::ofstream(bad.toStdString(), std::ios::binary) << std::string(100, 'x');
  SavePanels::setPanelsForTesting([&](QWidget*, const QString&, const QString&) { return bad; },
                                  [&](QWidget*, const QString&, const QString& name, const QString&) {
                                    suggested = name;
                                    return written;
                                  });
  action(source->slotMenu(), "Export .pk4…")->trigger();
  EXPECT_EQ(suggested, QStringLiteral("SPARKY-Pikachu.pk4"));
  EXPECT_EQ(QFileInfo(written).size(), 136);

  const auto steps = undos();
  action(source->slotMenu(), "Import .pk4…")->trigger();
  EXPECT_EQ(document.errorMessage().value_or(QString()),
            QStringLiteral("Couldn't import “bad.pk4” — not a valid 136-byte .pk4 file."));
  EXPECT_EQ(undos(), steps);
}

TEST_F(ModernInspector, SlotActionsDismissOnlyOnSuccess)
{
  open(g45::gen4Image(1));
  auto only = inspect4(Gen4Slot::party(0));
  EXPECT_FALSE(find<QAbstractButton>(only.get(), "gen4.deposit")->isEnabled());

  open(g45::gen4Image(2));
  auto member = inspect4(Gen4Slot::party(1));
  int deposited = 0;
  QObject::connect(member.get(), &ModernInspectorView::dismissed, [&deposited] { ++deposited; });
  click(member.get(), "gen4.deposit");
  EXPECT_EQ(deposited, 1);
  EXPECT_EQ(gen4().partyCount(), 1);

  open(g45::gen4Image(6, {{2, 3, g45::pikachuTemplate()}}));
  auto boxed = inspect4(Gen4Slot::boxSlot(2, 3));
  int dismissed = 0;
  QObject::connect(boxed.get(), &ModernInspectorView::dismissed, [&dismissed] { ++dismissed; });
  auto* withdraw = find<QAbstractButton>(boxed.get(), "gen4.withdraw");
  EXPECT_FALSE(withdraw->isEnabled());
  EXPECT_EQ(withdraw->toolTip(), QStringLiteral("The party is full (6/6)."));
  EXPECT_EQ(dismissed, 0);
  click(boxed.get(), "gen4.release");
  EXPECT_EQ(dismissed, 1);
  EXPECT_TRUE(quarn::Pk4::isEmpty(gen4().boxRecord(2, 3)));

  open(g45::gen4Image(5, {{2, 3, g45::pikachuTemplate()}}));
  auto five = inspect4(Gen4Slot::boxSlot(2, 3));
  int withdrawn = 0;
  QObject::connect(five.get(), &ModernInspectorView::dismissed, [&withdrawn] { ++withdrawn; });
  click(five.get(), "gen4.withdraw");
  EXPECT_EQ(withdrawn, 1);
  EXPECT_EQ(gen4().partyCount(), 6);
}

TEST_F(ModernInspector, SlotActionsCarryTheirSymbols)
{
  struct Case {
    const char* button;
    const char* symbol;
    bool party;
  };
  const std::vector<Case> cases = {{"restoreHP", "heart.circle.fill", true},
                                   {"deposit", "tray.and.arrow.down.fill", true},
                                   {"withdraw", "tray.and.arrow.up.fill", false},
                                   {"release", "trash.fill", false}};
  open(g45::gen4Image(2, {{0, 0, g45::pikachuTemplate()}}));
  auto member = inspect4(Gen4Slot::party(1));
  auto boxed = inspect4(Gen4Slot::boxSlot(0, 0));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    auto* button = find<ostrel::ChromeButton>(c.party ? member.get() : boxed.get(),
                                              QStringLiteral("gen4.") + QString::fromLatin1(c.button));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->leadingSymbol(), QString::fromLatin1(c.symbol));
  }
}

TEST_F(ModernInspector, TraitsKeepWhatTheGenerationKeeps)
{
  // Generation IV: a new nature draws a PID with the same gender, shininess and ability slot.
  open(g45::gen4Image(1, {{0, 0, g45::withSpecies(g45::abra, 63, 28)}}));
  auto view = inspect4(Gen4Slot::boxSlot(0, 0));
  const quarn::Pk4 before = gen4At(Gen4Slot::boxSlot(0, 0));
  action(view->natureMenu(), "Modest")->trigger();
  const quarn::Pk4 after = gen4At(Gen4Slot::boxSlot(0, 0));
  EXPECT_EQ(after.personality() % 25, 15U);
  EXPECT_EQ(after.gender(63), before.gender(63));
  EXPECT_EQ(after.isShiny(), before.isShiny());
  EXPECT_EQ(after.personality() & 1, before.personality() & 1);
  EXPECT_EQ(find<QWidget>(view.get(), "gen4.nature")->findChild<QLabel*>("name")->text(), "Modest");

  // Without the species' entry nature and shininess are refused: no edit, no step.
  open(g45::gen4Image(1, {{0, 1, g45::withSpecies(g45::unknownSpecies, 127, 1)}}));
  auto unknown = inspect4(Gen4Slot::boxSlot(0, 1));
  const auto steps = undos();
  action(unknown->natureMenu(), "Modest")->trigger();
  click(unknown.get(), "gen4.shiny");
  EXPECT_EQ(undos(), steps);
  EXPECT_FALSE(find<QAbstractButton>(unknown.get(), "gen4.shiny")->isChecked());
  EXPECT_TRUE(find<QWidget>(unknown.get(), "gen4.gender")->isHidden());
  EXPECT_EQ(text(unknown.get(), "gen4.abilityLine"), QStringLiteral("Ability #1 · Ability #1"));

  // Generation V: nature and gender are stored apart from the PID.
  profile.setPreferredGame(quarn::GameVersion::white);
  open(g45::gen5Image(1, {{0, 0, g45::withSpecies(g45::abra, 63, 28)}}));
  auto five = inspect5(Gen5Slot::boxSlot(0, 0));
  const quarn::Pk5 pk5 = gen5At(Gen5Slot::boxSlot(0, 0));
  action(five->natureMenu(), "Timid")->trigger();
  auto* female = find<QWidget>(five.get(), "gen5.gender")->findChild<QAbstractButton*>("female");
  auto* male = find<QWidget>(five.get(), "gen5.gender")->findChild<QAbstractButton*>("male");
  (pk5.genderCode() == 1 ? male : female)->click();
  const quarn::Pk5 changed = gen5At(Gen5Slot::boxSlot(0, 0));
  EXPECT_EQ(changed.nature(), 10);
  EXPECT_NE(changed.genderCode(), pk5.genderCode());
  EXPECT_EQ(changed.personality(), pk5.personality());
  EXPECT_EQ(find<QWidget>(five.get(), "gen5.ability")->findChildren<AbilityCard*>().size(), 3U)
      << "two abilities and the hidden one";
}

TEST_F(ModernInspector, UndoStepsOfSlidersMovesAndPPUps)
{
  open(g45::gen4Image(1));
  auto view = inspect4(Gen4Slot::party(0));
  auto* slider = find<InspectorStatSlider>(view.get(), "gen4.iv.SpA")->slider();
  const auto steps = undos();
  slider->setSliderDown(true);
  for (int v : {21, 24, 27, 30})
    slider->setValue(v);
  slider->setSliderDown(false);
  EXPECT_EQ(undos(), steps + 1) << "one drag, one step";
  EXPECT_EQ(gen4At(Gen4Slot::party(0)).ivs()[4], 30) << "Sp. Atk is record index 4";

  // Choosing the move a slot holds writes it again: base PP, no PP Ups, one step; so does another move.
  ASSERT_TRUE(document.setGen4MovePPUps(Gen4Slot::party(0), 0, 3));
  ASSERT_TRUE(ostrel::test::pickTitled(view->movePicker(0), "Move 84"));
  EXPECT_EQ(undos(), steps + 3);
  EXPECT_EQ(gen4At(Gen4Slot::party(0)).movePP()[0], 30);
  EXPECT_EQ(gen4At(Gen4Slot::party(0)).movePPUps()[0], 0);
  ASSERT_TRUE(ostrel::test::pickTitled(view->movePicker(1), "None"));
  EXPECT_EQ(undos(), steps + 4);

  // PP Ups: 3 on base 35 gives 56; on base 5 gives 8.
  ASSERT_TRUE(document.setGen4Move(Gen4Slot::party(0), 0, 33));
  ASSERT_TRUE(document.setGen4Move(Gen4Slot::party(0), 1, 71));
  auto* ppup = find<BronzeStepper>(view.get(), "gen4.ppup0");
  for (int i = 0; i < 3; ++i)
    ppup->incrementButton()->click();
  EXPECT_EQ(gen4At(Gen4Slot::party(0)).movePP()[0], 56);
  for (int i = 0; i < 3; ++i)
    find<BronzeStepper>(view.get(), "gen4.ppup1")->incrementButton()->click();
  EXPECT_EQ(gen4At(Gen4Slot::party(0)).movePP()[1], 8);
  EXPECT_FALSE(find<BronzeStepper>(view.get(), "gen4.ppup1")->incrementButton()->isEnabled());
}

TEST_F(ModernInspector, FormLockDisablesTheStatEditorsOfPartyMembersOnly)
{
  quarn::Pk4Template giratina = g45::withSpecies(487, 255, 46);
  giratina.form = 1;
  quarn::Gen4Save save(quarn::test::Gen4ImageBuilder(quarn::Gen4SaveFile::Layout::diamondPearl).build());
  save.addToParty(quarn::Pk4::create(giratina, g45::pikachuBase, 0, true));
  save.setBoxPokemon(quarn::Pk4::create(giratina, g45::pikachuBase, 0, false), 0, 0);
  open(save.serialized());

  auto party = inspect4(Gen4Slot::party(0));
  EXPECT_TRUE(find<QWidget>(party.get(), "gen4.formStatLockNote")->isVisibleTo(party.get()));
  EXPECT_FALSE(find<QWidget>(party.get(), "gen4.ivSection")->isEnabled());
  EXPECT_FALSE(find<QWidget>(party.get(), "gen4.evSection")->isEnabled());
  EXPECT_FALSE(find<QWidget>(party.get(), "gen4.levelStepper")->isEnabled());
  EXPECT_FALSE(find<QWidget>(party.get(), "gen4.nature")->isEnabled());
  EXPECT_TRUE(find<QWidget>(party.get(), "gen4.shiny")->isEnabled());

  auto box = inspect4(Gen4Slot::boxSlot(0, 0));
  EXPECT_EQ(box->findChild<QWidget*>("gen4.formStatLockNote"), nullptr);
  EXPECT_TRUE(find<QWidget>(box.get(), "gen4.ivSection")->isEnabled());
  EXPECT_TRUE(find<QWidget>(box.get(), "gen4.nature")->isEnabled());
  EXPECT_TRUE(find<QWidget>(box.get(), "gen4.levelStepper")->isEnabled());
}

TEST_F(ModernInspector, OriginFieldsCommitNumbersAndKeepStoredValues)
{
  quarn::Pk4Template veteran = g45::pikachuTemplate();
  veteran.metLevel = 127;
  veteran.metLocation = 2010; // kept by Diamond/Pearl as 3002
  open(g45::gen4Image(1, {{0, 0, veteran}}));
  auto view = inspect4(Gen4Slot::boxSlot(0, 0));
  const auto steps = undos();
  EXPECT_EQ(text(view.get(), "gen4.metLevelValue"), QStringLiteral("127"));
  EXPECT_EQ(find<BronzeStepper>(view.get(), "gen4.metLevel")->value(), 127) << "shown, not clamped";
  EXPECT_EQ(find<Gen4EditField>(view.get(), "gen4.metLocationField")->value(), QStringLiteral("2010"));
  EXPECT_EQ(undos(), steps) << "showing a value writes nothing";

  struct Case {
    QString typed;
    std::int64_t tid;
  };
  const std::vector<Case> cases = {
      {"1,234", 1234}, {"70000", 65535}, {"-5", 5}, {QString(20, '9'), 5}, {"abc", 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    auto* tid = find<Gen4EditField>(view.get(), "gen4.tid");
    tid->setText(c.typed);
    emit tid->returnPressed();
    const quarn::Pk4 pk = gen4At(Gen4Slot::boxSlot(0, 0));
    EXPECT_EQ(pk.visibleTID(), c.tid);
    EXPECT_EQ(pk.secretID(), 54321);
  }
}

TEST_F(ModernInspector, HiddenAbilityCardOfGenerationFive)
{
  profile.setPreferredGame(quarn::GameVersion::white);
  open(g45::gen5Image(1, {{0, 0, g45::withSpecies(g45::abra, 63, 28)}}));
  auto view = inspect5(Gen5Slot::boxSlot(0, 0));
  auto* field = find<AbilityChoiceField>(view.get(), "gen5.ability");
  EXPECT_TRUE(find<QWidget>(view.get(), "gen5.hiddenAbility")->isHidden());
  field->cards().at(2)->click();
  QApplication::processEvents();
  const quarn::Pk5 pk = gen5At(Gen5Slot::boxSlot(0, 0));
  EXPECT_TRUE(pk.hiddenAbility());
  EXPECT_EQ(pk.ability(), 98);
  EXPECT_FALSE(find<QWidget>(view.get(), "gen5.hiddenAbility")->isHidden());
  EXPECT_EQ(find<AbilityChoiceField>(view.get(), "gen5.ability")->selection(), 2);
}

TEST_F(ModernInspector, SeamBuildsTheInspectorOfTheContextSlot)
{
  open(g45::gen4Image(2));
  QWidget parent;
  QWidget* inspector = makeModernInspector(
      ModernInspectorContext{document, quarn::GameVersion::pearl, 4, Gen4Slot::party(1)}, &parent);
  ASSERT_NE(inspector, nullptr);
  EXPECT_EQ(inspector->objectName(), QStringLiteral("gen4.inspector"));
  EXPECT_EQ(inspector->parent(), &parent);
  EXPECT_EQ(
      makeModernInspector(
          ModernInspectorContext{document, quarn::GameVersion::pearl, 4, Gen4Slot::boxSlot(3, 3)}, &parent),
      nullptr)
      << "an empty slot has no inspector";
}

TEST_F(ModernInspector, RetargetShowsAnotherSlotAndKeepsDraftsWithTheirSlot)
{
  open(g45::gen4Image(1, {{0, 0, g45::nicknamed()}, {0, 1, g45::withSpecies(g45::abra, 63, 28)}}));
  auto view = inspect4(Gen4Slot::boxSlot(0, 0));
  view->setVisible(true);
  view->activateWindow();
  QApplication::processEvents();
  auto* nickname = find<Gen4EditField>(view.get(), "gen4.nickname");
  nickname->setFocus();
  ASSERT_TRUE(nickname->hasFocus());

  // The same slot only refreshes: the draft stays in the field, unwritten.
  nickname->setText(QStringLiteral("DRAFT"));
  const auto steps = undos();
  ASSERT_TRUE(view->retarget(Gen4Slot::boxSlot(0, 0)));
  EXPECT_EQ(nickname->text(), QStringLiteral("DRAFT"));
  EXPECT_EQ(undos(), steps);

  // Another slot: the draft goes to the slot it was typed for, the view shows the next Pokémon.
  const quarn::Pk4 before = gen4At(Gen4Slot::boxSlot(0, 1));
  ASSERT_TRUE(view->retarget(Gen4Slot::boxSlot(0, 1)));
  EXPECT_EQ(gen4At(Gen4Slot::boxSlot(0, 0)).nickname(), "DRAFT");
  EXPECT_EQ(gen4At(Gen4Slot::boxSlot(0, 1)).nickname(), before.nickname());
  EXPECT_EQ(view->slot(), 1);
  ASSERT_TRUE(view->member().has_value());
  EXPECT_EQ(view->member()->species, g45::abra);
  EXPECT_EQ(find<QAbstractButton>(view.get(), "gen4.speciesPicker")->text(), QStringLiteral("Abra"));
  EXPECT_EQ(nickname->text(), QString::fromStdString(before.nickname())) << "no draft carried over";

  // Edits follow the view.
  auto* tid = find<Gen4EditField>(view.get(), "gen4.tid");
  tid->setText(QStringLiteral("777"));
  emit tid->returnPressed();
  EXPECT_EQ(gen4At(Gen4Slot::boxSlot(0, 1)).visibleTID(), 777);
  EXPECT_EQ(gen4At(Gen4Slot::boxSlot(0, 0)).visibleTID(), 12345);

  struct Refusal {
    const char* name;
    ModernInspectorBackend::Slot slot;
  };
  const std::vector<Refusal> refusals = {{"a party member", Gen4Slot::party(0)},
                                         {"an empty slot", Gen4Slot::boxSlot(0, 5)},
                                         {"another generation", Gen5Slot::boxSlot(0, 1)}};
  for (const auto& r : refusals) {
    SCOPED_TRACE(r.name);
    const auto steps = undos();
    EXPECT_FALSE(view->retarget(r.slot));
    EXPECT_EQ(view->slot(), 1);
    EXPECT_EQ(view->member()->species, g45::abra);
    EXPECT_EQ(undos(), steps);
  }
}

// Opened at launch, the inspector's first frame holds its sections down to the bottom of its area; those
// below come after that frame, and the view ends as one built at once.
TEST_F(ModernInspector, AtLaunchTheSectionsBelowTheFirstFrameComeAfterIt)
{
  open(g45::gen4Image(2, {{0, 0, g45::pikachuTemplate()}}));
  const auto whole = inspect4(Gen4Slot::party(0));
  const QStringList later = {QStringLiteral("gen4.evSection"),
                             QStringLiteral("gen4.ability"),
                             QStringLiteral("gen4.friendshipValue"),
                             QStringLiteral("gen4.nature"),
                             QStringLiteral("gen4.ball"),
                             QStringLiteral("gen4.deposit")};
  const QStringList labels = {QStringLiteral("gen4.evTotal"), QStringLiteral("gen4.friendshipValue"),
                              QStringLiteral("gen4.metLevelValue"), QStringLiteral("gen4.sid")};
  struct Case {
    int height;
    bool allInFirstFrame;
  };
  for (const Case& c : {Case{600, false}, Case{4000, true}}) {
    SCOPED_TRACE(c.height);
    FirstFrame::begin();
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    auto* view =
        new ModernInspectorView(document, quarn::GameVersion::pearl, Gen4Slot::party(0), {}, &window);
    column->addWidget(view);
    window.resize(392, c.height);
    window.show();
    EXPECT_NE(view->findChild<QWidget*>(QStringLiteral("gen4.ivSection")), nullptr);
    for (const QString& name : later)
      EXPECT_EQ(view->findChild<QWidget*>(name) != nullptr, c.allInFirstFrame) << name.toStdString();

    FirstFrame::painted();
    FirstFrame::release();
    for (const QString& name : later)
      QTRY_VERIFY2(view->findChild<QWidget*>(name) != nullptr, qPrintable(name));
    for (const QString& name : labels)
      EXPECT_EQ(text(view, name), text(whole.get(), name)) << name.toStdString();
    for (const QString& card : {QStringLiteral("gen4.nature"), QStringLiteral("gen4.ball")})
      EXPECT_EQ(find<QWidget>(view, card)->findChild<QLabel*>("name")->text(),
                find<QWidget>(whole.get(), card)->findChild<QLabel*>("name")->text());
    EXPECT_TRUE(find<QWidget>(view, "gen4.deposit")->isVisible());
  }
}
