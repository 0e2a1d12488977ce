/*
 * Exercises the Gen 3 inspector by building an InspectorView over a document and a BrowserModel,
 * moving the selection through the model and driving child widgets found by object name. Results
 * are read from three places: what the widgets show, the decoded record at a slot, and the undo
 * count, which tells whether a gesture made an edit. Game data comes from the shared
 * GameDataService, so tests that need other rows change the store and install a new service before
 * they build the view. Events are mostly sent straight to a widget, so the view can stay hidden;
 * tests about real keyboard focus show a window and wait until it is active. Calculations such as
 * EV limits, PP and Unown letters are also checked directly through static functions.
 */
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include "App/Document/Gen3DocumentFixture.h"
#include "OstrelTolv/Design/ChromeButton.h"
#include "OstrelTolv/Desktop/SavePanels.h"
#include "OstrelTolv/Editors/AbilityChoiceField.h"
#include "OstrelTolv/Editors/ChoicePicker.h"
#include "OstrelTolv/Editors/InspectorBlocks.h"
#include "OstrelTolv/Editors/InspectorStatSlider.h"
#include "OstrelTolv/Editors/ItemSearchField.h"
#include "OstrelTolv/Editors/PickerPopup.h"
#include "OstrelTolv/Editors/StatField.h"
#include "OstrelTolv/Gen3/BoxTile.h"
#include "OstrelTolv/Gen3/CompactPresetCard.h"
#include "OstrelTolv/Gen3/IdentityTraitsEditor.h"
#include "OstrelTolv/Gen3/InfoTab.h"
#include "OstrelTolv/Gen3/InspectorHeader.h"
#include "OstrelTolv/Gen3/InspectorView.h"
#include "OstrelTolv/Gen3/MoveEditRow.h"
#include "OstrelTolv/Gen3/MovesTab.h"
#include "OstrelTolv/Gen3/OriginTab.h"
#include "OstrelTolv/Gen3/PartyCards.h"
#include "OstrelTolv/Gen3/StatsTab.h"
#include "OstrelTolv/Gen3/StorageGridLogic.h"
#include "OstrelTolv/Gen3/SummaryDossier.h"
#include "Support/Gen3RecordEdits.h"

using namespace ostrel;
using namespace g3fix;

namespace {

// Sends a press and a release straight to the widget, which therefore needs neither focus nor a
// visible window. The events carry no text, so this suits Return and arrow keys but cannot type a
// character.
void key(QWidget* target, Qt::Key k)
{
  QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier);
  QApplication::sendEvent(target, &release);
}

// Types one QChar per event, as presses without releases. A character outside the Basic
// Multilingual Plane would arrive as two surrogate halves, so the callers keep to plain letters.
void typeText(QWidget* target, const QString& text)
{
  for (const QChar c : text) {
    // The key code is 0, which leaves the event's text as the one thing a line edit can insert
    // from.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(target, &press);
  }
}

// Clicks the centre of the widget without any hit testing: the events go to the target itself,
// even when it is hidden or a child covers that point.
void click(QWidget* target)
{
  const QPointF at = QRectF(target->rect()).center();
  const QPointF global = target->mapToGlobal(at);
  // The second button argument is the state after the event: left held during the press, nothing
  // held at the release. Button classes rely on the pair to recognise a click.
  QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(target, &release);
}

// Delivers the event alone; the application's focus widget does not change. That is enough to test
// what a field does on losing focus while the view is not shown.
void focusOut(QWidget* target)
{
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(target, &out);
}

// Searches the whole subtree for both name and type, so a widget of the right name but another
// class counts as missing. A miss is recorded with the name and null is still returned, because
// EXPECT_NE does not end the test.
template <typename T> T* child(const QWidget& parent, const char* name)
{
  T* found = parent.findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(found, nullptr) << name;
  return found;
}

// Each test gets its own fixture object, so the save, the selection and the undo history start
// afresh. The document, the store and helpers such as open, at and undoCount come from the base
// class.
class InspectorTest : public Gen3DocumentTest {
protected:
  // Party: a level 50 Pikachu and a level 30 Magnemite; box 1 slot 3: a level 23 Pikachu.
  void openStandard(std::string partyName = {})
  {
    SaveContents contents;
    contents.party = {makePokemon(pikachu, 50, true, std::move(partyName)), makePokemon(magnemite, 30, true)};
    // The box index counts from zero here, so this is the record that SlotLocation::box(0, 3)
    // finds.
    contents.boxed = {{0, 3, makePokemon(pikachu, 23, false)}};
    open(contents);
  }
  // Decodes the record as the document holds it at the time of the call and returns it by value,
  // so a result taken before an edit stays usable for comparison afterwards. The slot must be
  // occupied, as the result of at is dereferenced unchecked.
  quarn::DecodedPk3 decodedAt(const SlotLocation& location) const { return at(location)->decoded(); }

  // The selection that the view follows. The view keeps using it, so it has to outlive the view;
  // being a fixture member, it is destroyed after the locals of a test body.
  BrowserModel browser;
};

} // namespace

// Checks the text keys that tabs and stats are looked up by, which match by exact spelling and
// case, and then the colours and field widths of the stat sliders.
TEST(InspectorBlocks, TabsAndStatFieldsReadTheirRawValues)
{
  // The raw value of the info tab is "Origin", which is why looking up "Info" below finds nothing.
  EXPECT_EQ(inspectorTab(QStringLiteral("Origin")), InspectorTab::info);
  EXPECT_EQ(inspectorTab(QStringLiteral("Stats")), InspectorTab::stats);
  EXPECT_FALSE(inspectorTab(QStringLiteral("Info")));
  EXPECT_FALSE(inspectorTab(QStringLiteral("summary")));
  EXPECT_EQ(statField(QStringLiteral("HP")), StatField::hp);
  EXPECT_FALSE(statField(QStringLiteral("hp")));
  EXPECT_EQ(InspectorStatSlider::labelTint(QStringLiteral("SpA")), QColor::fromRgbF(0.35f, 0.60f, 0.87f));
  // Green at the target (252 for EVs), red above the maximum, the stat colour otherwise.
  const QColor atk = statTint(StatField::attack);
  EXPECT_NE(InspectorStatSlider::sliderTint(QStringLiteral("Atk"), 252, 255, InspectorStatSlider::Kind::ev),
            atk);
  // 255 is the EV maximum but neither the target nor above the maximum, so it keeps the stat
  // colour: passing 252 turns the green off again.
  EXPECT_EQ(InspectorStatSlider::sliderTint(QStringLiteral("Atk"), 255, 255, InspectorStatSlider::Kind::ev),
            atk);
  // For IVs the target is the maximum itself, 31, and it gives the same green as 252 EVs.
  EXPECT_EQ(InspectorStatSlider::sliderTint(QStringLiteral("Atk"), 31, 31, InspectorStatSlider::Kind::iv),
            InspectorStatSlider::sliderTint(QStringLiteral("Atk"), 252, 255, InspectorStatSlider::Kind::ev));
  // 32 lies above the maximum of 31 and must not share the green of the target.
  EXPECT_NE(InspectorStatSlider::sliderTint(QStringLiteral("Atk"), 32, 31, InspectorStatSlider::Kind::iv),
            InspectorStatSlider::sliderTint(QStringLiteral("Atk"), 31, 31, InspectorStatSlider::Kind::iv));
  // The number field is sized by the range: a maximum of 65535 needs five digits and gets 58
  // pixels, while 255 needs three and gets 42.
  InspectorStatSlider wide(QStringLiteral("HP"), 0, 65535, InspectorStatSlider::Kind::statExp);
  InspectorStatSlider narrow(QStringLiteral("HP"), 0, 255, InspectorStatSlider::Kind::ev);
  EXPECT_EQ(wide.field()->width(), 58);
  EXPECT_EQ(narrow.field()->width(), 42);
  EXPECT_EQ(narrow.slider()->accessibleName(), QStringLiteral("EV HP"));
}

// One badge takes all the reports in turn, so every case after the first also checks that nothing
// of the report before it remains.
TEST(InspectorBlocks, BadgeSortsReportsIntoStates)
{
  using Severity = quarn::LegalityIssue::Severity;
  quarn::LegalityReport warnings;
  warnings.issues = {{Severity::warning, "First warning"}, {Severity::warning, "Second warning"}};
  // The error is appended behind two warnings, so the illegal tone has to come from looking
  // through the whole list and not from its first entry.
  quarn::LegalityReport illegal = warnings;
  illegal.issues.push_back({Severity::error, "An error"});
  struct Case {
    // No report and a report without issues are different things: the first means the check could
    // not be made, the second means the record is legal.
    std::optional<quarn::LegalityReport> report;
    LegalityTone tone;
    QString text;
    QStringList lines;
  };
  const Case cases[] = {
      {quarn::LegalityReport{},
       LegalityTone::legal,
       QStringLiteral("This Pok\u00e9mon is legal."),
       {QStringLiteral("Valid encounter, no flags.")}},
      {warnings,
       LegalityTone::warning,
       QStringLiteral("This Pok\u00e9mon has warnings."),
       {QStringLiteral("First warning"), QStringLiteral("Second warning")}},
      {illegal,
       LegalityTone::illegal,
       QStringLiteral("This Pok\u00e9mon is illegal."),
       {QStringLiteral("First warning"), QStringLiteral("Second warning"), QStringLiteral("An error")}},
      {std::nullopt,
       LegalityTone::unavailable,
       QStringLiteral("Legality can't be checked without game data."),
       {}},
  };
  HeaderLegalityBadge badge;
  for (const Case& c : cases) {
    badge.setReport(c.report);
    EXPECT_EQ(badge.verdict().tone, c.tone) << c.text.toStdString();
    EXPECT_EQ(badge.seal()->tone(), c.tone);
    EXPECT_EQ(badge.toolTip(), c.text);
    EXPECT_EQ(badge.accessibleName(), QStringLiteral("Legality: ") + c.text);
    // The detail lines are left unchecked when no report exists; the empty list in that case is
    // not an expectation.
    if (c.tone != LegalityTone::unavailable) {
      EXPECT_EQ(badge.detailLines(), c.lines);
    }
  }
  // The Summary's detail line is the first issue, whatever its severity.
  EXPECT_EQ(legalityVerdict(illegal).detail, QStringLiteral("First warning"));
}

// The popover opens centred under the badge, but never past the screen's edges: a badge at the right or the
// bottom edge keeps it on the screen.
TEST(InspectorBlocks, TheLegalityPopoverStaysOnTheScreen)
{
  // The available geometry leaves out areas such as a taskbar or dock, so staying inside it is
  // stricter than staying on the screen.
  const QRect screen = QApplication::primaryScreen()->availableGeometry();
  quarn::LegalityReport report;
  // Both texts are long on purpose: they have to wrap, which is what makes the label heights
  // checked below depend on the width.
  report.issues = {
      {quarn::LegalityIssue::Severity::warning, "Gyarados can't legally learn Growl in this game"},
      {quarn::LegalityIssue::Severity::error,
       "Gyarados can't have been met at level 3 at Route 119 in Emerald — it or a Pokémon it evolves from is "
       "met there at levels 5–30."}};
  HeaderLegalityBadge badge;
  badge.setReport(report);
  // A widget that has never been shown has a default size until it is laid out, and the corner
  // positions below are computed from the real one.
  badge.adjustSize();
  const QSize size = badge.size();
  // QRect::topRight lies on the last pixel inside the rectangle. On a screen from 0 to 1919, a
  // badge 100 wide is placed at 1819 and covers 1819 to 1918, just inside the right edge.
  for (const QPoint corner : {screen.topRight() - QPoint(size.width(), 0),
                              screen.bottomRight() - QPoint(size.width(), size.height()), screen.topLeft()}) {
    badge.move(corner);
    badge.show();
    badge.showPopover();
    const QRect popover = badge.popover()->frameGeometry();
    EXPECT_TRUE(screen.contains(popover)) << corner.x() << "," << corner.y();
    for (const QLabel* line : badge.popover()->findChildren<QLabel*>()) {
      // A label's geometry is relative to its parent, so it is shifted by the parent's position in
      // the popover before it is compared with the popover's height.
      const QRect shown = line->geometry().translated(line->parentWidget()->mapTo(badge.popover(), QPoint()));
      EXPECT_LE(shown.bottom(), badge.popover()->height()) << line->text().toStdString();
      // A wrapped label that is lower than its text needs at its width would cut off the last
      // line, even if the popover itself fits on the screen.
      EXPECT_GE(line->height(), line->heightForWidth(line->width())) << line->text().toStdString();
    }
    // Closed before the badge moves, so that the next corner gets a popover positioned anew.
    badge.hidePopover();
  }
}

TEST_F(InspectorTest, PaneFollowsTheSelectionAndKeepsItsTab)
{
  openStandard();
  browser.setSelectedSlot(std::nullopt);
  InspectorView view(document, browser);
  EXPECT_TRUE(view.showsEmptyState());
  EXPECT_EQ(child<QLabel>(view, "inspector.empty.title")->text(), QStringLiteral("No Pok\u00e9mon Selected"));
  // This view is built without a close callback and then has no close button at all;
  // CloseAndExportControls passes one and finds the button.
  EXPECT_EQ(view.findChild<QWidget*>(QStringLiteral("inspector.close")), nullptr);

  browser.setSelectedSlot(SlotLocation::party(0));
  ASSERT_FALSE(view.showsEmptyState());
  // The dex number is padded to three digits, so 25 reads 025.
  EXPECT_EQ(view.header()->levelDexLabel()->text(), QStringLiteral("Lv. 50   \u00b7   No. 025"));
  for (const char* name :
       {"inspector.tab.summary", "inspector.tab.stats", "inspector.tab.moves", "inspector.tab.origin"})
    EXPECT_NE(view.findChild<QAbstractButton*>(QString::fromLatin1(name)), nullptr) << name;
  click(child<QAbstractButton>(view, "inspector.tab.moves"));
  EXPECT_EQ(view.tab(), InspectorTab::moves);
  browser.setSelectedSlot(SlotLocation::party(1));
  EXPECT_EQ(view.tab(), InspectorTab::moves);
  // The view is never shown here, so isVisible would be false for every child. isVisibleTo asks
  // whether the widget would appear if the view did.
  EXPECT_TRUE(view.moves()->isVisibleTo(&view));

  // A boxed record's header shows the level its experience reaches; an empty box slot is the empty state.
  browser.setSelectedSlot(SlotLocation::box(0, 3));
  EXPECT_EQ(view.header()->levelDexLabel()->text(), QStringLiteral("Lv. 23   \u00b7   No. 025"));
  browser.setSelectedSlot(SlotLocation::box(0, 4));
  EXPECT_TRUE(view.showsEmptyState());
}

TEST_F(InspectorTest, AnEggSaysItIsAnEggWhereverItIsShown)
{
  // Eggs as the games make them: named "タマゴ" in the Japanese table, in the party and in a box.
  SaveContents contents;
  // The Egg sits beside an ordinary party member, which serves as the counter-example at the end
  // of the test.
  contents.party = {makePokemon(pikachu, 50, true), quarn::test::asEgg(makePokemon(pikachu, 5, true))};
  contents.boxed = {{0, 2, quarn::test::asEgg(makePokemon(bulbasaur, 5, false))}};
  open(contents);
  InspectorView view(document, browser);
  const struct {
    SlotLocation location;
    QString description;
  } cases[] = {
      {SlotLocation::party(1), QStringLiteral("Egg of Pikachu")},
      {SlotLocation::box(0, 2), QStringLiteral("Egg of Bulbasaur")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description.toStdString());
    browser.setSelectedSlot(c.location);
    // The header replaces the stored name by "Egg"; the record itself keeps its Japanese name, as
    // the presentation checks below show.
    EXPECT_EQ(view.header()->nicknameLabel()->text(), QStringLiteral("Egg"));
    EXPECT_TRUE(view.header()->levelDexLabel()->text().startsWith(QStringLiteral("Egg   \u00b7   No. ")));
    const PokemonPresentation presentation(*at(c.location), GameDataService::shared());
    // nickname() gives the text stored in the record and displayName() what the interface shows.
    // Code that writes a name back must not take it from displayName(), or the Egg would be
    // renamed.
    EXPECT_EQ(presentation.nickname(), QStringLiteral("\u30BF\u30DE\u30B4"));
    EXPECT_EQ(presentation.displayName(), QStringLiteral("Egg"));
    // The description names the species inside the Egg and leaves the level out, unlike the tile's
    // level text below.
    EXPECT_TRUE(StorageGridLogic::describe(presentation).startsWith(c.description));
    EXPECT_FALSE(StorageGridLogic::describe(presentation).contains(QStringLiteral("level")));
    // A tile's level text is a level, an Egg's too: the name is said elsewhere.
    const BoxTileContent tile = BoxTileContent::make(presentation.pk(), GameDataService::shared());
    EXPECT_EQ(BoxTile::levelText(tile), QStringLiteral("Lv. 5"));
    const PartyCardContent card = PartyCardContent::make(presentation, GameDataService::shared());
    EXPECT_EQ(card.nickname, QStringLiteral("Egg"));
    EXPECT_TRUE(card.egg);
  }
  // A hatched Pokémon keeps its name and level.
  browser.setSelectedSlot(SlotLocation::party(0));
  EXPECT_EQ(view.header()->nicknameLabel()->text(), QStringLiteral("PIKACHU"));
  EXPECT_EQ(BoxTile::levelText(BoxTileContent::make(*at(SlotLocation::party(0)), GameDataService::shared())),
            QStringLiteral("Lv. 50"));
}

// Return takes the item named exactly what was typed, else the first listed; Mail goes only to a party
// member, with its letter, and a refusal is said beside the field.
TEST_F(InspectorTest, HeldItemReturnTakesTheExactNameElseTheFirstListedAndMailIsRefusedInWords)
{
  store->itemNames[121] = "Orange Mail";
  store->itemNames[139] = "Oran Berry";
  store->availableItems[quarn::GameVariant::emerald] = {13, 121, 139};
  // The rows go into the store first, and a new service over it is installed before the view is
  // built, so the lookups of the view find these items.
  GameDataService::installShared(std::make_unique<GameDataService>(store));
  openStandard();
  browser.setSelectedSlot(SlotLocation::box(0, 3));
  InspectorView view(document, browser);
  view.setTab(InspectorTab::info);
  auto* item = child<ItemSearchField>(view, "inspector.heldItem");
  auto* refusal = child<QLabel>(view, "inspector.heldItem.refusal");
  // Selecting all before typing makes the new text replace whatever the search field holds, so
  // each search stands on its own. The final Return makes the choice.
  const auto search = [item](const QString& text) {
    item->open();
    QLineEdit* field = item->popup()->searchField();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
    key(field, Qt::Key_Return);
  };

  // The name is typed in lower case and still counts as the exact name. Both items start with
  // "oran", so a plain first match would have taken item 121, the Mail.
  search(QStringLiteral("oran berry"));
  EXPECT_EQ(decodedAt(SlotLocation::box(0, 3)).heldItem, 139);
  EXPECT_FALSE(refusal->isVisibleTo(&view));

  // "oran" lists Orange Mail first, in the options' order.
  search(QStringLiteral("oran"));
  // The first listed match is the Mail, which a boxed record cannot hold. The refusal changes
  // nothing, so the berry from the first search is still there.
  EXPECT_EQ(decodedAt(SlotLocation::box(0, 3)).heldItem, 139);
  EXPECT_TRUE(refusal->isVisibleTo(&view));
  EXPECT_EQ(refusal->text(),
            QStringLiteral("A Pok\u00e9mon in a box can\u2019t hold Mail. Move it to your party first."));
  // The field must show what the record holds, not the item that was refused.
  EXPECT_EQ(item->selection(), 139);

  // Another Pokémon: the refusal goes; a party member gets the Mail and its letter.
  browser.setSelectedSlot(SlotLocation::party(0));
  EXPECT_FALSE(refusal->isVisibleTo(&view));
  search(QStringLiteral("orange"));
  EXPECT_EQ(decodedAt(SlotLocation::party(0)).heldItem, 121);
  // The save holds no other Mail, so the member gets the first letter, index 0.
  EXPECT_EQ(at(SlotLocation::party(0))->mailIndex(), 0);
  EXPECT_FALSE(refusal->isVisibleTo(&view));
}

TEST_F(InspectorTest, CloseAndExportControls)
{
  openStandard("A/B");
  browser.setSelectedSlot(SlotLocation::party(0));
  int closed = 0;
  InspectorView view(document, browser, [&closed] { ++closed; });
  click(child<ChromeButton>(view, "inspector.close"));
  EXPECT_EQ(closed, 1);

  QString proposed;
  // Replaces the save panel by a function that notes the proposed file name and returns no path,
  // so no dialog opens and no file is chosen.
  SavePanels::setPanelsForTesting({},
                                  [&proposed](QWidget*, const QString&, const QString& name, const QString&) {
                                    proposed = name;
                                    return std::optional<QString>();
                                  });
  click(child<QToolButton>(view, "inspector.exportPk3"));
  // Cleared before the check because the function refers to the local variable above, which is
  // gone once the test ends.
  SavePanels::setPanelsForTesting({}, {});
  // The name joins nickname and species; the slash in "A/B" would read as a folder separator and
  // becomes a hyphen.
  EXPECT_EQ(proposed, QStringLiteral("A-B-Pikachu.pk3"));
}

TEST_F(InspectorTest, WithoutRulesTheVerdictIsUnavailable)
{
  openStandard();
  // The opener returns null, so this service has no game data to work with. It is installed after
  // the save is open and before the view is built.
  GameDataService::installShared(std::make_unique<GameDataService>(
      GameDataService::StoreOpener([]() -> std::shared_ptr<const quarn::GameDataStore> { return nullptr; })));
  browser.setSelectedSlot(SlotLocation::party(0));
  InspectorView view(document, browser);
  EXPECT_EQ(view.badge()->verdict().tone, LegalityTone::unavailable);
  EXPECT_EQ(child<QLabel>(view, "inspector.summary.verdict")->text(),
            QStringLiteral("Legality can't be checked without game data."));
  // Types and dex number are looked up by species in the game data. Without it the header drops
  // them and keeps the level, which comes from the record.
  EXPECT_TRUE(view.header()->typeChips().empty());
  EXPECT_EQ(view.header()->levelDexLabel()->text(), QStringLiteral("Lv. 50"));
}

TEST_F(InspectorTest, SummaryStatsRibbonsAndShedinja)
{
  openStandard();
  browser.setSelectedSlot(SlotLocation::box(0, 3));
  InspectorView view(document, browser);
  EXPECT_EQ(view.findChild<QWidget*>(QStringLiteral("inspector.summary.ribbons")), nullptr);
  const PokemonPresentation boxed(*at(SlotLocation::box(0, 3)), GameDataService::shared());
  const auto rows = SummaryDossier::statRows(boxed);
  ASSERT_EQ(rows.size(), 6u);
  // The HP row of a boxed record shows a single number and a full bar, whereas a party record
  // below shows current and maximum HP with a slash between them.
  EXPECT_EQ(rows[0].barValue, rows[0].barMax);
  EXPECT_FALSE(rows[0].display.contains(QLatin1Char('/')));
  // Starts at 1 because row 0 is HP, whose bar has its own maximum; the other five share a scale
  // of 180 and can be compared by length.
  for (std::size_t i = 1; i < rows.size(); ++i)
    EXPECT_EQ(rows[i].barMax, 180) << i;
  const PokemonPresentation party(*at(SlotLocation::party(0)), GameDataService::shared());
  EXPECT_TRUE(SummaryDossier::statRows(party)[0].display.contains(QStringLiteral(" / ")));

  constexpr std::uint16_t shedinja = 303;
  // Base HP 1 put through the usual formula would give 50 at level 40 with no IVs or EVs: 2 * 1 *
  // 40 / 100 rounds down to 0, plus 40, plus 10. The expected "1" therefore proves that Shedinja
  // is handled as a special case.
  store->addSpecies(speciesRow(shedinja, "Shedinja", {1, 90, 45, 40, 30, 30}, 255, {25}));
  GameDataService::installShared(std::make_unique<GameDataService>(store));
  const PokemonPresentation husk(makePokemon(shedinja, 40, false), GameDataService::shared());
  EXPECT_EQ(SummaryDossier::statRows(husk)[0].display, QStringLiteral("1"));
}

// Filling the fields for a new record sets their text and values in code. Those changes must not
// be taken for input, or merely looking at a record would modify the save.
TEST_F(InspectorTest, SelectingSwitchingUndoAndRedoMakeNoEdits)
{
  openStandard();
  browser.setSelectedSlot(SlotLocation::party(0));
  InspectorView view(document, browser);
  // The selection moves three times under each tab and ends on party slot 0, so the IV edit
  // further down lands on that record.
  for (const char* tab : {"inspector.tab.stats", "inspector.tab.moves", "inspector.tab.origin",
                          "inspector.tab.summary", "inspector.tab.origin"}) {
    click(child<QAbstractButton>(view, tab));
    for (const SlotLocation& location :
         {SlotLocation::party(1), SlotLocation::box(0, 3), SlotLocation::party(0)})
      browser.setSelectedSlot(location);
  }
  EXPECT_EQ(undoCount(), 0u);
  click(child<QAbstractButton>(view, "inspector.tab.stats"));
  auto* hp = child<InspectorStatSlider>(view, "inspector.iv.HP");
  // 40 is above the IV maximum. It is stored as 31, and the field then shows the stored value
  // instead of the typed one.
  hp->field()->setText(QStringLiteral("40"));
  key(hp->field(), Qt::Key_Return);
  EXPECT_EQ(decodedAt(SlotLocation::party(0)).ivs.hp, 31);
  EXPECT_EQ(hp->field()->text(), QStringLiteral("31"));
  EXPECT_EQ(undoCount(), 1u);
  for (const char* tab :
       {"inspector.tab.summary", "inspector.tab.moves", "inspector.tab.origin", "inspector.tab.stats"}) {
    click(child<QAbstractButton>(view, tab));
    // Undo and redo refresh the visible tab. If the refresh itself made an edit, the count would
    // be 1 instead of 0 after the undo, and the step to redo would be lost.
    document.undo();
    EXPECT_EQ(undoCount(), 0u) << tab;
    document.redo();
    EXPECT_EQ(undoCount(), 1u) << tab;
  }
}

TEST_F(InspectorTest, StatSlidersCommitOncePerGesture)
{
  openStandard();
  browser.setSelectedSlot(SlotLocation::party(0));
  InspectorView view(document, browser);
  view.setTab(InspectorTab::stats);
  auto* atk = child<InspectorStatSlider>(view, "inspector.iv.Atk");
  QSlider* slider = atk->slider();
  // Marks the handle as held, which makes the value changes that follow one drag. The number shown
  // moves along, but the document stays untouched until the handle is let go.
  slider->setSliderDown(true);
  for (int v : {10, 14, 20, 25})
    slider->setValue(v);
  EXPECT_EQ(atk->shownValue(), 25);
  EXPECT_EQ(undoCount(), 0u);
  slider->setSliderDown(false);
  EXPECT_EQ(undoCount(), 1u);
  EXPECT_EQ(decodedAt(SlotLocation::party(0)).ivs.attack, 25);
  // With the handle not held, an arrow key is a complete gesture and is committed at once: 25
  // becomes 24 in a second undo step.
  key(slider, Qt::Key_Left);
  EXPECT_EQ(undoCount(), 2u);
  EXPECT_EQ(decodedAt(SlotLocation::party(0)).ivs.attack, 24);

  // EVs: with 252 + 252 elsewhere, a typed 100 stores what is left.
  ASSERT_TRUE(document.edit(SlotLocation::party(0), [](quarn::Pk3& pk) {
    // These two stats use 504 of the 510 points allowed in total, so the 100 typed for Special
    // Attack comes down to the 6 that are left.
    pk.setEVs({252, 252, 0, 0, 0, 0});
  }));
  auto* spa = child<InspectorStatSlider>(view, "inspector.ev.SpA");
  spa->field()->setText(QStringLiteral("100"));
  key(spa->field(), Qt::Key_Return);
  EXPECT_EQ(decodedAt(SlotLocation::party(0)).evs.specialAttack, 6);
  EXPECT_EQ(view.stats()->evTotalLabel()->text(), QStringLiteral("510 / 510"));
  // The arguments are the stat's present value and the total of the other stats. 510 - 400 leaves
  // 110; 510 - 100 leaves 410, capped at 255; a total of 600 is already too high, so the present
  // value of 50 is kept, not lowered.
  EXPECT_EQ(StatsTab::evLimit(110, 400), 110);
  EXPECT_EQ(StatsTab::evLimit(0, 100), 255);
  EXPECT_EQ(StatsTab::evLimit(50, 600), 50);

  // A boxed record's level slider shows the level its experience reaches.
  browser.setSelectedSlot(SlotLocation::box(0, 3));
  EXPECT_EQ(view.stats()->levelSlider()->shownValue(), 23);
}

TEST_F(InspectorTest, NicknameFieldCommitsChangedTextOnce)
{
  openStandard("SPARKY");
  browser.setSelectedSlot(SlotLocation::party(0));
  InspectorView view(document, browser);
  view.setTab(InspectorTab::info);
  auto* field = child<InspectorNicknameField>(view, "inspector.nickname");
  EXPECT_EQ(field->text(), QStringLiteral("SPARKY"));
  // Leaving the field with its text unchanged must not add an undo step.
  focusOut(field);
  EXPECT_EQ(undoCount(), 0u);
  field->clear();
  // Eleven letters are typed and the eleventh is dropped, as a nickname holds at most ten.
  typeText(field, QStringLiteral("ABCDEFGHIJK"));
  EXPECT_EQ(field->text(), QStringLiteral("ABCDEFGHIJ"));
  key(field, Qt::Key_Return);
  EXPECT_EQ(undoCount(), 1u);
  EXPECT_EQ(decodedAt(SlotLocation::party(0)).nickname, "ABCDEFGHIJ");
  // Return has already committed this text, so losing the focus afterwards must not commit it a
  // second time.
  focusOut(field);
  EXPECT_EQ(undoCount(), 1u);
  // Counts what a reader sees as characters: each e with its combining accent is two QChars but
  // one grapheme, so two graphemes keep four of the six QChars.
  EXPECT_EQ(firstGraphemes(QStringLiteral("e\u0301e\u0301e\u0301"), 2), QStringLiteral("e\u0301e\u0301"));

  auto* reset = child<QToolButton>(view, "inspector.resetNickname");
  // The reset button is offered while the nickname differs from the species name, and hides once
  // the reset has made them equal. isHidden works here because it reads the widget's own flag and
  // does not depend on the view being shown.
  EXPECT_FALSE(reset->isHidden());
  click(reset);
  EXPECT_EQ(undoCount(), 2u);
  EXPECT_EQ(decodedAt(SlotLocation::party(0)).nickname, "PIKACHU");
  EXPECT_TRUE(reset->isHidden());
}

TEST_F(InspectorTest, TheHeaderNicknameOpensTheNicknameField)
{
  openStandard("SPARKY");
  browser.setSelectedSlot(SlotLocation::party(0));
  InspectorView view(document, browser);
  view.resize(420, 720);
  view.show();
  view.activateWindow();
  // hasFocus is true only inside an active window, so the focus checks below would fail before the
  // window system has activated this one.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
  QLabel* name = view.header()->nicknameLabel();
  QTest::mouseClick(name, Qt::LeftButton, {}, name->rect().center());
  EXPECT_EQ(view.tab(), InspectorTab::info);
  auto* field = child<InspectorNicknameField>(view, "inspector.nickname");
  EXPECT_TRUE(field->hasFocus());
  // The whole name is selected, so typing replaces it at once.
  EXPECT_EQ(field->selectedText(), QStringLiteral("SPARKY"));
  view.setTab(InspectorTab::summary);
  name->setFocus();
  QTest::keyClick(name, Qt::Key_Return);
  EXPECT_EQ(view.tab(), InspectorTab::info) << "the keyboard reaches it too";
  // Opening the field and selecting its text are not edits.
  EXPECT_EQ(undoCount(), 0u);
}

// Picking the value a control already shows is one edit, as any other pick: the nature, ability and gender
// re-derive the PID (another PID with the same traits may result), "None" is written again over no item,
// and the move held returns to its base PP with its PP Ups cleared.
TEST_F(InspectorTest, PickingTheShownValueIsOneEdit)
{
  openStandard();
  browser.setSelectedSlot(SlotLocation::party(1));
  InspectorView view(document, browser);
  using quarn::DecodedPk3;
  // One row per control: pick repeats the value already shown, given the record as it was, and
  // check compares the record before and after.
  struct Case {
    const char* name;
    SlotLocation slot;
    InspectorTab tab;
    std::function<void(InspectorView&, const DecodedPk3& was)> pick;
    std::function<void(const DecodedPk3& was, const DecodedPk3& now)> check;
  };
  // The PID itself is deliberately not compared, since a new one may be chosen. Gender is not
  // stored but worked out from the PID and the species' gender ratio, so it is compared through
  // that calculation.
  const auto sameTraits = [](const DecodedPk3& was, const DecodedPk3& now) {
    EXPECT_EQ(now.natureIndex, was.natureIndex);
    EXPECT_EQ(now.abilitySlot, was.abilitySlot);
    EXPECT_EQ(now.isShiny, was.isShiny);
    EXPECT_EQ(quarn::Pk3::gender(now.pid, ratioOf(now.species)), quarn::Pk3::gender(was.pid, ratioOf(was.species)));
  };
  const std::vector<Case> cases = {
      {"the shown nature", SlotLocation::party(1), InspectorTab::info,
       [](InspectorView& v, const DecodedPk3& was) {
         child<InspectorMenuField>(v, "inspector.nature")->choose(was.natureIndex);
       },
       sameTraits},
      {"the shown ability", SlotLocation::party(1), InspectorTab::info,
       [](InspectorView& v, const DecodedPk3& was) {
         auto* ability = child<AbilityChoiceField>(v, "inspector.ability");
         // A failed ASSERT in a lambda leaves the lambda, not the test; here it keeps the index
         // below from reaching past the cards. The loop then goes on to its own checks.
         ASSERT_EQ(ability->cards().size(), 2u);
         // Cards are in the order of the ability slots, so the slot number serves as the index.
         click(ability->cards()[static_cast<std::size_t>(was.abilitySlot)]);
       },
       sameTraits},
      {"the shown gender", SlotLocation::party(0), InspectorTab::info,
       [](InspectorView& v, const DecodedPk3&) {
         auto* gender = child<InspectorMenuField>(v, "inspector.gender");
         ASSERT_FALSE(gender->isHidden());
         gender->choose(gender->current());
       },
       sameTraits},
      {"None while no item is held", SlotLocation::party(0), InspectorTab::info,
       [](InspectorView& v, const DecodedPk3& was) {
         ASSERT_EQ(was.heldItem, 0);
         auto* item = child<ItemSearchField>(v, "inspector.heldItem");
         item->open();
         // No text has been typed, so Return takes the first entry, "None".
         key(item->popup()->searchField(), Qt::Key_Return);
       },
       [](const DecodedPk3&, const DecodedPk3& now) { EXPECT_EQ(now.heldItem, 0); }},
      {"the move held, with 10 PP and three PP Ups", SlotLocation::party(0), InspectorTab::moves,
       [this](InspectorView& v, const DecodedPk3& was) {
         ASSERT_EQ(was.moves[0], 33);
         // Sets PP and PP Ups to values other than those of a newly chosen move; otherwise the
         // reset made by the pick could not be seen.
         ASSERT_TRUE(document.edit(SlotLocation::party(0), [](quarn::Pk3& pk) {
           pk.setPP(0, 10);
           pk.setPPUps(0, 3);
         }));
         v.moves()->row(0)->picker()->pick(33);
       },
       [](const DecodedPk3&, const DecodedPk3& now) {
         EXPECT_EQ(now.moves[0], 33);
         EXPECT_EQ(now.pp[0], 35) << "Tackle's base PP";
         EXPECT_EQ(now.ppUps[0], 0);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    browser.setSelectedSlot(c.slot);
    view.setTab(c.tab);
    const DecodedPk3 was = decodedAt(c.slot);
    // The move case makes one preparing edit of its own.
    const std::size_t steps = undoCount() + (c.tab == InspectorTab::moves ? 1 : 0);
    c.pick(view, was);
    EXPECT_EQ(undoCount(), steps + 1);
    c.check(was, decodedAt(c.slot));
  }

  // Another nature is one edit that keeps the other traits.
  browser.setSelectedSlot(SlotLocation::party(1));
  view.setTab(InspectorTab::info);
  const DecodedPk3 was = decodedAt(SlotLocation::party(1));
  const std::size_t steps = undoCount();
  auto* nature = child<InspectorMenuField>(view, "inspector.nature");
  // Adding 7 modulo 25 gives another valid nature from any start: 3 becomes 10, and 20 becomes 27,
  // which wraps to 2.
  const std::int64_t other = (was.natureIndex + 7) % 25;
  nature->choose(other);
  EXPECT_EQ(undoCount(), steps + 1);
  const DecodedPk3 now = decodedAt(SlotLocation::party(1));
  EXPECT_EQ(now.natureIndex, other);
  EXPECT_EQ(now.isShiny, was.isShiny);
  EXPECT_EQ(now.abilitySlot, was.abilitySlot);
  EXPECT_EQ(nature->current(), other);
  // Magnemite is genderless: a glyph, no menu.
  EXPECT_TRUE(child<InspectorMenuField>(view, "inspector.gender")->isHidden());
}

TEST_F(InspectorTest, MoveRowsPPAndPresets)
{
  quarn::CompetitiveSet set;
  set.speciesInternalID = pikachu;
  set.name = "Special";
  set.moves = {85, 98};
  set.nature = 15;
  // The last place is Special Defense: evSummary below reads the two 252s as Special Attack and
  // Speed and leaves out the stats at zero.
  set.evs = {4, 0, 0, 252, 252, 0};
  // Sets are filed by species and game, so this one is offered for Pikachu in Emerald.
  store->competitiveSetLists[{pikachu, quarn::GameVariant::emerald}] = {set};
  GameDataService::installShared(std::make_unique<GameDataService>(store));
  openStandard();
  browser.setSelectedSlot(SlotLocation::party(0));
  InspectorView view(document, browser);
  view.setTab(InspectorTab::moves);
  MoveEditRow* first = view.moves()->row(0);
  // Picking 0 empties the slot and its PP. The moves after it do not move up: slot 1 still holds
  // 98.
  first->picker()->pick(0);
  const quarn::DecodedPk3 d = decodedAt(SlotLocation::party(0));
  EXPECT_EQ(d.moves[0], 0);
  EXPECT_EQ(d.pp[0], 0);
  EXPECT_EQ(d.moves[1], 98);
  EXPECT_FALSE(view.moves()->row(0)->ppLine()->isEnabled());
  EXPECT_NE(view.moves()->row(0)->emptyLabel(), nullptr);
  EXPECT_EQ(undoCount(), 1u);

  // 999 is a move the game data does not know. The row adds it at the end of its list under a
  // numbered title, so that it can show what the record holds.
  ASSERT_TRUE(document.edit(SlotLocation::party(0), [](quarn::Pk3& pk) { pk.setMove(2, 999); }));
  const auto listed = view.moves()->row(2)->listedIDs();
  ASSERT_FALSE(listed.empty());
  EXPECT_EQ(listed.back(), 999);
  EXPECT_EQ(view.moves()->row(2)->picker()->choices().back().title, QStringLiteral("Move #999"));
  EXPECT_EQ(view.moves()->row(2)->button()->title(), QStringLiteral("Move #999"));

  struct PPUp {
    std::int64_t pp, oldUps, newUps, expected;
  };
  // With a base of 10 each PP Up adds 2 to the maximum. Raising the count adds the gain: 7 with 0
  // to 2 Ups gives 11. Lowering it only caps at the new maximum: 13 with 3 to 1 Ups gives 12, and
  // 3 stays 3.
  for (const PPUp& c :
       {PPUp{7, 0, 2, 11}, PPUp{11, 2, 3, 13}, PPUp{13, 3, 1, 12}, PPUp{12, 1, 0, 10}, PPUp{3, 3, 2, 3}})
    EXPECT_EQ(MovesTab::ppAfterPPUps(c.pp, 10, c.oldUps, c.newUps), c.expected) << c.pp << " " << c.newUps;

  const auto cards = view.moves()->presetCards();
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(CompactPresetCard::evSummary(set.evs), QStringLiteral("4 HP / 252 SpA / 252 Spe"));
  const std::size_t undos = undoCount();
  // Moves, PP and nature change together in one undo step. The set has two moves, so the unknown
  // move in slot 2 is cleared and not kept beside them.
  click(cards.front());
  EXPECT_EQ(undoCount(), undos + 1);
  const quarn::DecodedPk3 applied = decodedAt(SlotLocation::party(0));
  EXPECT_EQ(applied.moves[0], 85);
  EXPECT_EQ(applied.pp[0], 15);
  EXPECT_EQ(applied.moves[2], 0);
  EXPECT_EQ(applied.natureIndex, 15);
}

// A preset's item reaches a member holding Mail through the held-item path: the member gives its letter up,
// so the party's next Mail takes that letter again. Read back from the written file, letter table included.
TEST_F(InspectorTest, APresetFreesTheLetterOfAMemberHoldingMail)
{
  constexpr std::int64_t orangeMail = 121, leftovers = 200;
  quarn::CompetitiveSet set;
  set.speciesInternalID = pikachu;
  set.name = "Leftovers";
  set.moves = {85};
  set.item = leftovers;
  store->competitiveSetLists[{pikachu, quarn::GameVariant::emerald}] = {set};
  GameDataService::installShared(std::make_unique<GameDataService>(store));
  openStandard();
  // Gives the Mail through the document and not by editing the record, so that the member also
  // receives a letter; the next line makes sure of that before the preset is applied.
  ASSERT_TRUE(document.setGen3HeldItem(SlotLocation::party(0), orangeMail));
  ASSERT_EQ(at(SlotLocation::party(0))->mailIndex(), 0);
  browser.setSelectedSlot(SlotLocation::party(0));
  InspectorView view(document, browser);
  view.setTab(InspectorTab::moves);
  const auto cards = view.moves()->presetCards();
  ASSERT_EQ(cards.size(), 1u);
  const std::size_t undos = undoCount();
  click(cards.front());
  EXPECT_EQ(undoCount(), undos + 1) << "the preset is one edit";

  const quarn::GBASave applied = written("Preset.sav");
  const quarn::Pk3 member = applied.party()[0];
  EXPECT_EQ(member.decoded().heldItem, leftovers);
  EXPECT_EQ(member.decoded().moves[0], 85);
  // 0xFF is the index of a member without a letter.
  EXPECT_EQ(member.mailIndex(), 0xFF);
  // Offset 0x20 of a letter holds the item it was written on, and 0 there marks the letter as
  // free. Changing the member's item alone would leave this entry occupied.
  EXPECT_EQ(quarn::readU16LE(applied.mailRecord(0), 0x20), 0) << "the letter is free again";

  ASSERT_TRUE(document.setGen3HeldItem(SlotLocation::party(1), orangeMail));
  const quarn::GBASave next = written("Next Mail.sav");
  // If the first letter had not been released, this member would have been given index 1 and the
  // second record would be in use.
  EXPECT_EQ(next.party()[1].mailIndex(), 0) << "the next Mail takes the freed letter";
  EXPECT_EQ(quarn::readU16LE(next.mailRecord(0), 0x20), orangeMail);
  EXPECT_EQ(quarn::readU16LE(next.mailRecord(1), 0x20), 0);
}

TEST_F(InspectorTest, OriginRows)
{
  constexpr std::uint16_t unown = 201;
  store->addSpecies(speciesRow(unown, "Unown", {48, 72, 48, 48, 72, 48}, 255, {26}));
  GameDataService::installShared(std::make_unique<GameDataService>(store));
  SaveContents contents;
  // Pikachu is given language 6, which is not among the usual choices, to see how the menu copes
  // with such a value.
  contents.party = {makePokemon(pikachu, 50, true, {}, 6), makePokemon(unown, 20, true)};
  open(contents);
  browser.setSelectedSlot(SlotLocation::party(0));
  InspectorView view(document, browser);
  view.setTab(InspectorTab::info);
  OriginTab* origin = view.info()->origin();
  EXPECT_EQ(origin->languageMenu()->title(), QStringLiteral("Language #6"));
  // The usual languages come first and the record's own unlisted value is added at the end, so the
  // menu can show it without changing it.
  EXPECT_EQ(origin->languageMenu()->listedValues(), (std::vector<std::int64_t>{1, 2, 3, 4, 5, 7, 6}));
  EXPECT_TRUE(origin->unownRow()->isHidden());
  origin->metLocationField()->setText(QStringLiteral("300"));
  // 300 does not fit the single byte of a met location and is stored as 255, the largest value.
  key(origin->metLocationField(), Qt::Key_Return);
  EXPECT_EQ(decodedAt(SlotLocation::party(0)).metLocation, 255);
  EXPECT_EQ(undoCount(), 1u);
  browser.setSelectedSlot(SlotLocation::party(1));
  EXPECT_FALSE(origin->unownRow()->isHidden());
  EXPECT_EQ(OriginTab::unownFormLabel(0), QStringLiteral("A"));
  // The letter comes from the two lowest bits of each PID byte, highest byte first, modulo 28. The
  // bytes 00 01 02 02 give the bits 00 01 10 10, which is 26, the first sign after Z.
  EXPECT_EQ(OriginTab::unownFormLabel(0x00010202), QStringLiteral("!"));
  // All bits set give 255, and 255 modulo 28 is 3, the fourth letter.
  EXPECT_EQ(OriginTab::unownFormLabel(0xFFFFFFFF), QStringLiteral("D"));
  // Ten characters are the prefix and eight hex digits, so leading zeros are kept.
  EXPECT_EQ(origin->pidLabel()->text().size(), 10);
  EXPECT_TRUE(origin->pidLabel()->text().startsWith(QStringLiteral("0x")));
}

// The switch belongs to the view and not to the record: it changes which moves are offered,
// survives a change of selection and leaves the undo history empty.
TEST_F(InspectorTest, LegalitySwitchChangesTheOfferedMovesOnly)
{
  openStandard();
  browser.setSelectedSlot(SlotLocation::party(0));
  InspectorView view(document, browser);
  ASSERT_TRUE(view.strict());
  view.setTab(InspectorTab::info);
  InspectorLegalityStatus* status = view.info()->legalityStatus();
  EXPECT_EQ(status->titleLabel()->text(), QStringLiteral("Strict legality"));
  click(status->toggle());
  EXPECT_FALSE(view.strict());
  EXPECT_EQ(status->titleLabel()->text(), QStringLiteral("Permissive legality"));
  EXPECT_EQ(status->subtitleLabel()->text(), QStringLiteral("Full tables \u2014 legality off"));
  view.setTab(InspectorTab::moves);
  EXPECT_EQ(view.moves()->policyNote()->text(),
            QStringLiteral("Permissive: every move is offered, regardless of legality."));
  // "None", every move of the game data, and the present move when that list lacks it.
  const auto all = GameDataService::shared().allMoves();
  // Whether move 33, which Pikachu has in its first slot, is in the game data decides the expected
  // list. With 4 moves in the data the row has 5 entries, or 6 when 33 has to be added at the end.
  const bool present =
      std::any_of(all.begin(), all.end(), [](const quarn::MoveInfo& m) { return m.id == 33; });
  EXPECT_EQ(view.moves()->row(0)->listedIDs().size(), all.size() + (present ? 1 : 2));
  EXPECT_EQ(view.moves()->row(0)->listedIDs().back(), present ? all.back().id : 33);
  // The policy survives a new selection; nothing was edited.
  browser.setSelectedSlot(SlotLocation::party(1));
  EXPECT_FALSE(view.strict());
  EXPECT_EQ(undoCount(), 0u);
}

TEST_F(InspectorTest, ClearedNicknameFollowsTheRecordLanguage)
{
  SaveContents contents;
  contents.party = {makePokemon(pikachu, 50, true, "SPARKY"), makePokemon(pikachu, 50, true, "FLASH", 3)};
  open(contents);
  browser.setSelectedSlot(SlotLocation::party(0));
  InspectorView view(document, browser);
  view.setTab(InspectorTab::info);
  auto* field = child<InspectorNicknameField>(view, "inspector.nickname");
  // A name of nothing but spaces counts as cleared, and the species name is stored in its place.
  field->setText(QStringLiteral("   "));
  key(field, Qt::Key_Return);
  EXPECT_EQ(decodedAt(SlotLocation::party(0)).nickname, "PIKACHU");
  browser.setSelectedSlot(SlotLocation::party(1));
  // "FLASH" is already the species name in language 3, so there is nothing to reset, although it
  // differs from the "PIKACHU" used for the first record.
  EXPECT_TRUE(child<QToolButton>(view, "inspector.resetNickname")->isHidden());
  // Taken to compare the whole save: clearing the name writes "FLASH" back, which is one more undo
  // step but leaves every byte as it was.
  const quarn::Bytes before = *document.serializedBytes();
  field->setText(QString());
  key(field, Qt::Key_Return);
  EXPECT_EQ(undoCount(), 2u);
  EXPECT_EQ(*document.serializedBytes(), before);
}

// --- Keyboard ----------------------------------------------------------------------------------------------

namespace {

// The name of the focused part: the nearest inspector, workbench or ability card name from the widget up.
QString stopName(const QWidget* widget)
{
  // The focus is often on an unnamed inner widget, such as the number field of a larger control,
  // so the search goes up through the parents. Names with other prefixes are passed over, and "?"
  // marks a stop that has no known name above it.
  for (; widget; widget = widget->parentWidget()) {
    const QString name = widget->objectName();
    if (name.startsWith(QStringLiteral("inspector.")) || name.startsWith(QStringLiteral("workbench.")) ||
        name.startsWith(QStringLiteral("abilityChoice.card")))
      return name;
  }
  return QStringLiteral("?");
}

// The stops Tab reaches from `first` until it comes back to it (at most 80).
QStringList tabCycle(QWidget* first)
{
  first->setFocus(Qt::TabFocusReason);
  QStringList names;
  for (int i = 0; i < 80; ++i) {
    QWidget* focused = QApplication::focusWidget();
    // In the first round the focused widget is the starting one, so coming back to it only counts
    // from the second round on. The walk also ends if nothing has the focus, and the limit of 80
    // stops a cycle that never returns to the start.
    if (!focused || (i > 0 && focused == first))
      break;
    names << stopName(focused);
    QTest::keyClick(focused, Qt::Key_Tab);
  }
  return names;
}

} // namespace

// Tab reaches every field of the Origin tab in reading order (the fields and the tab built after the others
// too), then what follows the inspector in its window, and comes round through the title row, the header and
// the tab bar.
TEST_F(InspectorTest, TabReachesEveryFieldInReadingOrder)
{
  openStandard();
  // The expected order is this list, then the traits of the case, then the rest. The legality
  // switch comes first because the walk starts there.
  const QStringList identityStart = {
      QStringLiteral("inspector.legalityMode"), QStringLiteral("inspector.nickname"),
      QStringLiteral("inspector.species"),      QStringLiteral("inspector.identity.level"),
      QStringLiteral("inspector.nature"),       QStringLiteral("inspector.natureGuide")};
  const QStringList rest = {QStringLiteral("inspector.heldItem"),
                            QStringLiteral("inspector.friendship"),
                            QStringLiteral("inspector.friendship.stepper"),
                            QStringLiteral("inspector.originGame"),
                            QStringLiteral("inspector.ball"),
                            QStringLiteral("inspector.metLevel"),
                            QStringLiteral("inspector.metLocation"),
                            QStringLiteral("inspector.language"),
                            QStringLiteral("inspector.otGender"),
                            QStringLiteral("inspector.advanced"),
                            QStringLiteral("inspector.scroll"),
                            QStringLiteral("workbench.neighbour"),
                            QStringLiteral("inspector.exportPk3"),
                            QStringLiteral("inspector.close"),
                            QStringLiteral("inspector.header.nickname"),
                            QStringLiteral("inspector.tab.summary"),
                            QStringLiteral("inspector.tab.stats"),
                            QStringLiteral("inspector.tab.moves"),
                            QStringLiteral("inspector.tab.origin")};
  struct Case {
    const char* name;
    SlotLocation slot;
    QStringList traits; // between the nature's guide and the held item
  };
  const std::vector<Case> cases = {
      // Pikachu's one ability is no choice; it has both genders.
      {"Pikachu",
       SlotLocation::party(0),
       {QStringLiteral("inspector.shiny"), QStringLiteral("inspector.gender")}},
      // Magnemite chooses between two abilities and has no gender to choose.
      {"Magnemite",
       SlotLocation::party(1),
       {QStringLiteral("abilityChoice.card0"), QStringLiteral("abilityChoice.card1"),
        QStringLiteral("inspector.shiny")}},
  };
  browser.setSelectedSlot(SlotLocation::party(0));
  // In a window, as in the workbench, with a field of its own after the inspector.
  QWidget window;
  auto* row = new QHBoxLayout(&window);
  // A close callback is passed, even though it does nothing, so that the close button exists and
  // takes its place in the tab order. The window owns the view and deletes it.
  auto* inspector = new InspectorView(
      document, browser, [] {}, &window);
  row->addWidget(inspector);
  auto* neighbour = new QLineEdit(&window);
  neighbour->setObjectName(QStringLiteral("workbench.neighbour"));
  row->addWidget(neighbour);
  window.resize(640, 900);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  InspectorView& view = *inspector;
  view.setTab(InspectorTab::info);
  // Both cases run on the same view, so the second one checks the order after the selection has
  // replaced some of the fields.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    browser.setSelectedSlot(c.slot);
    // Fields built for the new Pokémon are shown by the event loop.
    QCoreApplication::processEvents();
    const QStringList expected = identityStart + c.traits + rest;
    // Compared as one joined string, so that a failure prints both complete orders side by side.
    EXPECT_EQ(tabCycle(view.info()->legalityStatus()->toggle()).join(QLatin1Char(' ')).toStdString(),
              expected.join(QLatin1Char(' ')).toStdString());
  }
}

// Every custom control of the inspector shows where the focus is, and acts on Space (and on Return where a
// button would).
TEST_F(InspectorTest, TheFocusedControlShowsItAndTakesSpace)
{
  openStandard();
  browser.setSelectedSlot(SlotLocation::party(0));
  InspectorView view(document, browser, [] {});
  view.resize(440, 900);
  view.show();
  view.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
  view.setTab(InspectorTab::info);
  QCoreApplication::processEvents();
  IdentityTraitsEditor* identity = view.info()->identity();
  OriginTab* origin = view.info()->origin();

  // The widget with the focus and the one that paints the mark can differ: the header draws it for
  // its nickname label.
  struct Shown {
    const char* name;
    QWidget* focused;
    QWidget* drawn; // what draws the focus mark
  };
  const std::vector<Shown> shown = {
      {"a menu field", origin->ballMenu(), origin->ballMenu()},
      {"a switch", identity->shinySwitch(), identity->shinySwitch()},
      {"a stepper", identity->levelStepper(), identity->levelStepper()},
      {"a tab cell", view.picker()->cell(InspectorTab::stats), view.picker()->cell(InspectorTab::stats)},
      {"the legality switch", view.info()->legalityStatus()->toggle(),
       view.info()->legalityStatus()->toggle()},
      {"the header's nickname", view.header()->nicknameLabel(), view.header()},
  };
  for (const Shown& s : shown) {
    SCOPED_TRACE(s.name);
    // Puts the focus on another field first, so that the picture taken next shows the control
    // without its mark.
    identity->nicknameField()->setFocus(Qt::TabFocusReason);
    const QImage before = s.drawn->grab().toImage();
    // Focus is given with the Tab reason, as the keyboard would, because a control may treat focus
    // from a mouse click differently.
    s.focused->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(s.focused->hasFocus());
    EXPECT_NE(s.drawn->grab().toImage(), before);
  }

  const bool wasShiny = decodedAt(SlotLocation::party(0)).isShiny;
  identity->shinySwitch()->setFocus(Qt::TabFocusReason);
  QTest::keyClick(identity->shinySwitch(), Qt::Key_Space);
  EXPECT_NE(decodedAt(SlotLocation::party(0)).isShiny, wasShiny);
  // The edit refreshes the fields; the switch must keep the focus through that, or a second Space
  // would go elsewhere.
  EXPECT_TRUE(identity->shinySwitch()->hasFocus());

  for (const Qt::Key k : {Qt::Key_Space, Qt::Key_Return}) {
    SCOPED_TRACE(k == Qt::Key_Space ? "Space" : "Return");
    InspectorMenuField* language = origin->languageMenu();
    language->setFocus(Qt::TabFocusReason);
    QTest::keyClick(language, k);
    EXPECT_TRUE(language->menu()->isVisible());
    // Closed within the loop, so that Return is tried on a closed menu as Space was.
    language->menu()->close();
  }
  // The menus were popup windows of their own. The view is made active again before the checks
  // that need focus in it.
  view.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&view));

  QAbstractButton* moves = view.picker()->cell(InspectorTab::moves);
  moves->setFocus(Qt::TabFocusReason);
  QTest::keyClick(moves, Qt::Key_Return);
  EXPECT_EQ(view.tab(), InspectorTab::moves);
  QAbstractButton* originCell = view.picker()->cell(InspectorTab::info);
  originCell->setFocus(Qt::TabFocusReason);
  QTest::keyClick(originCell, Qt::Key_Space);
  EXPECT_EQ(view.tab(), InspectorTab::info);

  // Space on Magnemite's other ability chooses it, and the focus stays on that ability's card.
  browser.setSelectedSlot(SlotLocation::party(1));
  QCoreApplication::processEvents();
  // Takes whichever of the two slots is not in use, so the test does not depend on the ability the
  // record starts with.
  const std::size_t other = decodedAt(SlotLocation::party(1)).abilitySlot == 0 ? 1 : 0;
  AbilityChoiceField* ability = identity->abilityField();
  ASSERT_EQ(ability->cards().size(), 2u);
  ability->cards()[other]->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(ability->cards()[other]->hasFocus());
  QTest::keyClick(ability->cards()[other], Qt::Key_Space);
  EXPECT_EQ(decodedAt(SlotLocation::party(1)).abilitySlot, static_cast<std::int64_t>(other));
  QCoreApplication::processEvents();
  // The cards are fetched again after the edit and the events it queued, not kept from before, so
  // the check holds even if the field has built new ones.
  ASSERT_EQ(ability->cards().size(), 2u);
  EXPECT_TRUE(ability->cards()[other]->hasFocus());
}
