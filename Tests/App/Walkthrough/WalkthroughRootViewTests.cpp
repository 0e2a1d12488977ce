#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QThread>

#include "OstrelTolv/Design/ChromeButton.h"
#include "OstrelTolv/Walkthrough/WalkChapterScrubber.h"
#include "OstrelTolv/Walkthrough/WalkHeaderRow.h"
#include "OstrelTolv/Walkthrough/WalkJourneyBar.h"
#include "OstrelTolv/Walkthrough/WalkSearchResultsPane.h"
#include "OstrelTolv/Walkthrough/WalkWidgets.h"
#include "OstrelTolv/Walkthrough/WalkthroughRootView.h"
#include "QuarnKit/Gen3/GBASave.h"
#include "Support/Gen2ImageBuilder.h"
#include "Support/Gen3ImageBuilder.h"
#include "Support/Gen4ImageBuilder.h"
#include "Support/Gen5ImageBuilder.h"
#include "Support/TempDir.h"
#include "WalkthroughViewSupport.h"

namespace {

using ostrel::WalkthroughModel;
using ostrel::WalkthroughRootView;
using ostrel::test::chapter;
using ostrel::test::step;
using quarn::GameVersion;
using quarn::WalkthroughSignal;

using WalkthroughRootViewTest = ostrel::test::WalkthroughViewTest;

namespace {

void pressKey(QWidget* widget, int key)
{
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
}

} // namespace

// --- Faces -------------------------------------------------------------------------------------------------

TEST_F(WalkthroughRootViewTest, WithoutAStoreTheUnavailableFaceShowsEvenWithASaveAndNotTheStoreError)
{
  sources.hasWalkthrough = false;
  openEmerald();
  make();
  EXPECT_EQ(view->face(), WalkthroughRootView::Face::unavailable);
  auto* face = find<QWidget>(QStringLiteral("walkUnavailable"));
  ASSERT_TRUE(face);
  QStringList texts;
  for (auto* label : face->findChildren<QLabel*>())
    texts << label->text();
  texts.sort();
  EXPECT_EQ(texts, QStringList({QStringLiteral("The bundled game-data library couldn’t be opened."),
                                QStringLiteral("Walkthrough Unavailable")}));
}

TEST_F(WalkthroughRootViewTest, TheChooserListsEveryVersionAndChoosingOneResolves)
{
  standardSpine(GameVersion::fireRed);
  make();
  ASSERT_EQ(view->face(), WalkthroughRootView::Face::chooser);
  std::vector<QString> names;
  for (auto* button : view->findChildren<ostrel::ChromeButton*>())
    if (button->objectName().startsWith(QStringLiteral("walkChoose.")))
      names.push_back(button->objectName());
  ASSERT_EQ(names.size(), 20u);
  EXPECT_EQ(names.front(), QStringLiteral("walkChoose.ruby"));
  EXPECT_EQ(names.back(), QStringLiteral("walkChoose.white2"));
  EXPECT_EQ(find<QLabel>(QStringLiteral("walkChoose.fireRed.region"))->text(), QStringLiteral("Kanto"));
  EXPECT_EQ(find<QLabel>(QStringLiteral("walkChoose.leafGreen.region"))->text(), QStringLiteral("Kanto"));
  EXPECT_EQ(find<QLabel>(QStringLiteral("walkChoose.heartGold.region"))->text(), QStringLiteral("Johto"));
  EXPECT_EQ(find<QLabel>(QStringLiteral("walkChoose.soulSilver.region"))->text(), QStringLiteral("Johto"));

  find<ostrel::ChromeButton>(QStringLiteral("walkChoose.fireRed"))->click();
  EXPECT_EQ(chosen, std::vector<GameVersion>{GameVersion::fireRed});
  EXPECT_EQ(view->face(), WalkthroughRootView::Face::resolved);
  settle();
  EXPECT_EQ(model->version(), GameVersion::fireRed);
  EXPECT_TRUE(find(QStringLiteral("walkChapter.c1")) || find(QStringLiteral("walkChapter.c2")));
}

// --- Header ------------------------------------------------------------------------------------------------

TEST_F(WalkthroughRootViewTest, TheVersionMenuFollowsTheCandidates)
{
  standardSpine(GameVersion::ruby);
  sources.save = quarn::GBASave(quarn::test::Gen3ImageBuilder(quarn::GameVariant::rubySapphire).build());
  sources.versionValue = GameVersion::ruby;
  make();
  auto* face = find<ostrel::WalkVersionButton>(QStringLiteral("walkVersion"));
  auto* menu = find<QMenu>(QStringLiteral("walkVersion.menu"));
  EXPECT_EQ(face->text(), QStringLiteral("Ruby / Sapphire"));
  EXPECT_TRUE(face->isEnabled());
  ASSERT_EQ(menu->actions().size(), 2);
  EXPECT_TRUE(menu->actions()[0]->isChecked());
  EXPECT_FALSE(menu->actions()[1]->isChecked());
  menu->actions()[1]->trigger();
  EXPECT_EQ(chosen, std::vector<GameVersion>{GameVersion::sapphire});

  // One candidate: nothing to choose.
  sources.save = quarn::GBASave(quarn::test::Gen3ImageBuilder(quarn::GameVariant::emerald).build());
  sources.versionValue = GameVersion::emerald;
  view->refreshView();
  EXPECT_EQ(face->text(), QStringLiteral("Emerald"));
  EXPECT_FALSE(face->isEnabled());

  // No save: every version.
  sources.save = std::monostate{};
  view->refreshView();
  EXPECT_EQ(menu->actions().size(), 20);
  EXPECT_TRUE(face->isEnabled());
  EXPECT_TRUE(find(QStringLiteral("walkSummary.hint")));
}

TEST_F(WalkthroughRootViewTest, TheTrainerSummaryPerGeneration)
{
  standardSpine();
  openEmerald();
  make();
  const auto chip = [this](const QString& id) {
    auto* label = find<QLabel>(id + QStringLiteral(".text"));
    return label ? label->text() : QString();
  };
  EXPECT_EQ(chip(QStringLiteral("walkSummary.id")), QStringLiteral("4321"));
  EXPECT_EQ(chip(QStringLiteral("walkSummary.time")), QStringLiteral("9:05"));
  EXPECT_EQ(chip(QStringLiteral("walkSummary.badges")), QStringLiteral("0/8"));

  sources.save = quarn::Gen2Save(quarn::test::Gen2ImageBuilder(quarn::Gen2SaveFile::Family::crystal)
                                     .badges(0xFF, 0x0F)
                                     .playTime(123, 0, 0, 0)
                                     .build());
  view->refreshView();
  EXPECT_EQ(chip(QStringLiteral("walkSummary.badges")), QStringLiteral("12/16"));
  EXPECT_EQ(chip(QStringLiteral("walkSummary.time")), QStringLiteral("123:00"));

  using Gen4 = quarn::test::Gen4ImageBuilder;
  sources.save = quarn::Gen4Save(Gen4(Gen4::Layout::heartGoldSoulSilver)
                                     .setU32(Gen4::BlockKind::general, 0x74, 0xABCD1234)
                                     .setU8(Gen4::BlockKind::general, 0x7E, 0x07)
                                     .build());
  view->refreshView();
  EXPECT_EQ(chip(QStringLiteral("walkSummary.id")), QString::number(0x1234));
  EXPECT_TRUE(chip(QStringLiteral("walkSummary.badges")).endsWith(QStringLiteral("/16")));

  sources.save = quarn::Gen5Save(
      quarn::test::Gen5ImageBuilder(quarn::test::Gen5ImageBuilder::Layout::blackWhite).build());
  view->refreshView();
  EXPECT_FALSE(find(QStringLiteral("walkSummary.id")));
  EXPECT_FALSE(find(QStringLiteral("walkSummary.hint")));
}

// --- Journey bar -------------------------------------------------------------------------------------------

TEST_F(WalkthroughRootViewTest, TheJourneyBarCountsPhasesAndTheChipsFilter)
{
  // Two gyms, no post-game chapter.
  standardSpine();
  sources.walkthrough.chapterLists[GameVersion::emerald].pop_back();
  openEmerald(0b1);
  make();
  settle();
  auto* start = find<ostrel::WalkPillButton>(QStringLiteral("walkPhase.Start"));
  auto* main = find<ostrel::WalkPillButton>(QStringLiteral("walkPhase.Main Game"));
  auto* post = find<ostrel::WalkPillButton>(QStringLiteral("walkPhase.Post-Game"));
  ASSERT_TRUE(start && main && post);
  EXPECT_EQ(start->count(), QStringLiteral("✓"));
  // Badge 1 ends gym 2; story 3 and gym 4 are open: one of three chapters, one badge of eight. The
  // progress line counts steps: two of five.
  EXPECT_EQ(main->count(), QStringLiteral("1/3 · 1/8"));
  ASSERT_TRUE(main->progress());
  EXPECT_DOUBLE_EQ(*main->progress(), 2.0 / 5.0);
  EXPECT_EQ(start->toolTip(), QStringLiteral("Jump to Start"));
  EXPECT_EQ(main->toolTip(), QStringLiteral("Jump to Main Game"));
  EXPECT_FALSE(post->isEnabled());
  EXPECT_TRUE(post->count().isEmpty());
  EXPECT_EQ(post->toolTip(), QStringLiteral("Post-Game — no chapters in this game"));
  EXPECT_TRUE(find(QStringLiteral("walkLens.Gyms"))->isEnabled());
  EXPECT_TRUE(find(QStringLiteral("walkLens.Legendaries"))->isEnabled());

  find<ostrel::WalkPillButton>(QStringLiteral("walkFilter.missables"))->click();
  EXPECT_TRUE(model->filterMissables());
  EXPECT_TRUE(find<ostrel::WalkPillButton>(QStringLiteral("walkFilter.missables"))->selectedLook());
  const auto startChapter = ostrel::test::chapter(1, "story", "Littleroot Town");
  ASSERT_EQ(model->filteredSteps(startChapter).size(), 1u);
  EXPECT_EQ(model->filteredSteps(startChapter).front().id, 12);

  find<ostrel::WalkPillButton>(QStringLiteral("walkLens.Gyms"))->click();
  EXPECT_EQ(model->lens(), ostrel::WalkLens::gyms);
  EXPECT_FALSE(main->selectedLook());
  EXPECT_TRUE(find(QStringLiteral("walkBoard.gyms"))->isVisibleTo(view.get()));
}

// --- Trainer strip -----------------------------------------------------------------------------------------

// The strip shows with a save at any window height; the legendaries lens hides it, the gyms lens keeps it.
TEST_F(WalkthroughRootViewTest, TheTrainerStripShowsAtEveryHeightOutsideTheLegendaryBoard)
{
  standardSpine();
  openEmerald(0b1);
  make();
  view->show();
  settle();
  auto* strip = find(QStringLiteral("walkStrip"));
  ASSERT_TRUE(strip);
  for (const int height : {560, 640, 720, 1000}) {
    view->resize(1100, height);
    QTRY_COMPARE(view->height(), height);
    EXPECT_TRUE(strip->isVisibleTo(view.get())) << height;
  }
  find<ostrel::WalkPillButton>(QStringLiteral("walkLens.Gyms"))->click();
  settle();
  EXPECT_TRUE(strip->isVisibleTo(view.get()));
  find<ostrel::WalkPillButton>(QStringLiteral("walkLens.Legendaries"))->click();
  settle();
  EXPECT_FALSE(strip->isVisibleTo(view.get()));

  // Without a save there is nothing to show.
  sources.save = std::monostate{};
  sources.preferred = GameVersion::emerald;
  model->toggleLens(ostrel::WalkLens::legendaries);
  settle();
  EXPECT_FALSE(model->lens());
  EXPECT_FALSE(strip->isVisibleTo(view.get()));
}

TEST(WalkJourneyBarText, CountsUseTheGamesBadgeTotal)
{
  ostrel::PhaseSummary main{ostrel::WalkPhase::main, {chapter(1, "gym"), chapter(2, "gym")}, 1, 3, 5};
  EXPECT_EQ(
      ostrel::WalkJourneyBar::countText(main, 12, ostrel::WalkJourneyBar::badgeSlots(GameVersion::crystal)),
      QStringLiteral("1/2 · 12/16"))
      << "chapters done of the phase's chapters, whatever the steps";
  EXPECT_EQ(ostrel::WalkJourneyBar::badgeSlots(GameVersion::platinum), 8);
  main.stepsDone = 5;
  EXPECT_EQ(ostrel::WalkJourneyBar::countText(main, 8, 8), QStringLiteral("✓"));
  ostrel::PhaseSummary empty{ostrel::WalkPhase::start, {}, 0, 0, 0};
  EXPECT_EQ(ostrel::WalkJourneyBar::countText(empty, 0, 8), QStringLiteral("0/0"));
}

// --- Search ------------------------------------------------------------------------------------------------

TEST_F(WalkthroughRootViewTest, TheSearchFieldTogglesCountsAndDims)
{
  standardSpine();
  openEmerald();
  make();
  view->show();
  QApplication::setActiveWindow(view.get());
  settle();
  auto* field = find<QLineEdit>(QStringLiteral("walkSearch"));
  auto* clear = find(QStringLiteral("walkSearch.clear"));
  EXPECT_FALSE(field->isVisible());
  find<QAbstractButton>(QStringLiteral("walkSearch.toggle"))->click();
  EXPECT_TRUE(model->searchExpanded());
  EXPECT_TRUE(field->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), field);
  EXPECT_FALSE(clear->isVisible());

  auto* results = find<ostrel::WalkSearchResultsPane>(QStringLiteral("walkSearch.results"));
  field->setText(QStringLiteral("  RIVAL\n"));
  emit field->textEdited(field->text());
  EXPECT_TRUE(clear->isVisible());
  EXPECT_TRUE(results->isVisible());
  EXPECT_EQ(results->results().count, 1);
  EXPECT_EQ(ostrel::WalkSearchResults::countText(results->results().count), QStringLiteral("1 result"));
  // The chapter title matches every step of it.
  field->setText(QStringLiteral("littleroot"));
  emit field->textEdited(field->text());
  EXPECT_EQ(results->results().count, 2);
  // The keyboard reaches the rows: the list takes focus, the arrows move, Return chooses.
  const QStringList names = results->resultNames();
  ASSERT_EQ(names.size(), 2);
  EXPECT_TRUE(names.front().startsWith(QStringLiteral("walkSearch.result.")));
  EXPECT_EQ(results->focusPolicy(), Qt::StrongFocus);
  for (const QString& name : names) {
    auto* row = find<QAbstractButton>(name);
    ASSERT_TRUE(row) << name.toStdString();
    EXPECT_TRUE(row->isVisible());
    EXPECT_EQ(row->focusPolicy(), Qt::TabFocus);
  }
  std::optional<std::pair<std::int64_t, std::int64_t>> chosen;
  const auto connection = QObject::connect(results, &ostrel::WalkSearchResultsPane::stepChosen,
                                           [&chosen](std::int64_t c, std::int64_t s) {
                                             chosen = {c, s};
                                           });
  results->setFocus();
  EXPECT_EQ(results->currentResultName(), names.front());
  EXPECT_EQ(QApplication::focusWidget(), find<QAbstractButton>(names.front()))
      << "the row itself takes the focus";
  pressKey(results, Qt::Key_Down);
  EXPECT_EQ(results->currentResultName(), names.back());
  EXPECT_EQ(QApplication::focusWidget(), find<QAbstractButton>(names.back()));
  pressKey(results, Qt::Key_Down);
  EXPECT_EQ(results->currentResultName(), names.back()) << "the last row stays current";
  pressKey(results, Qt::Key_Up);
  EXPECT_EQ(results->currentResultName(), names.front());
  ASSERT_FALSE(chosen);
  pressKey(results, Qt::Key_Return);
  ASSERT_TRUE(chosen);
  EXPECT_EQ(QStringLiteral("walkSearch.result.s") + QString::number(chosen->second), names.front());

  QObject::disconnect(connection);
  field->setFocus();

  field->setText(QStringLiteral("no such words"));
  emit field->textEdited(field->text());
  EXPECT_EQ(ostrel::WalkSearchResults::countText(results->results().count), QStringLiteral("0 results"));
  auto* scrubber = find<ostrel::WalkChapterScrubber>(QStringLiteral("walkScrubber"));
  ASSERT_FALSE(scrubber->stops().empty());
  for (const auto* stop : scrubber->stops())
    EXPECT_TRUE(stop->look().dimmed) << stop->objectName().toStdString();

  // Blanks only: no search, the reading pane is back and nothing is dimmed.
  field->setText(QStringLiteral(" \n "));
  emit field->textEdited(field->text());
  EXPECT_FALSE(results->isVisible());
  for (const auto* stop : scrubber->stops())
    EXPECT_FALSE(stop->look().dimmed);

  find<QAbstractButton>(QStringLiteral("walkSearch.clear"))->click();
  EXPECT_TRUE(model->searchText().isEmpty());
}

TEST(WalkSearchText, TrimsFoldsAndMatchesComposedForms)
{
  EXPECT_EQ(ostrel::WalkSearchText::query(QStringLiteral(" \t Rival\n")), QStringLiteral("rival"));
  EXPECT_EQ(ostrel::WalkSearchText::query(QStringLiteral(" \n")), QString());
  ostrel::WalkthroughSpine spine;
  spine.chapters = {chapter(1, "story", "Route 1 to Route 10 bridge")};
  spine.stepsByChapter[1] = {step(11, QStringLiteral("Pok\u00E9 Mart").toStdString())};
  const ostrel::WalkSearchIndex index(spine);
  EXPECT_TRUE(index.stepMatches(ostrel::WalkSearchText::query(QStringLiteral("POKE\u0301")), 11));
  EXPECT_TRUE(index.chapterMatches(ostrel::WalkSearchText::query(QStringLiteral("route 10")), 1));
  EXPECT_FALSE(index.chapterMatches(ostrel::WalkSearchText::query(QStringLiteral("10 route")), 1));
  EXPECT_FALSE(index.chapterMatches(QStringLiteral("x"), 2));
  EXPECT_TRUE(index.chapterMatches(QString(), 2));
}

// --- Scrubber ----------------------------------------------------------------------------------------------

TEST_F(WalkthroughRootViewTest, TheScrubberShowsProgressSelectionAndKeys)
{
  standardSpine();
  // Badge 1 only: start and the first gym are done, story 3 is the first open chapter.
  openEmerald(0b1);
  make();
  settle();
  auto* scrubber = find<ostrel::WalkChapterScrubber>(QStringLiteral("walkScrubber"));
  // The main phase: gym 2, story 3, gym 4.
  ASSERT_EQ(scrubber->stops().size(), 3u);
  EXPECT_EQ(scrubber->height(), 140);
  EXPECT_GE(scrubber->height(), scrubber->stops()[0]->height() + 8)
      << "a stop with a two-line title fits above the scroll bar";
  EXPECT_EQ(scrubber->stops()[0]->look().goldRun, 1);
  EXPECT_TRUE(scrubber->stops()[0]->look().complete());
  EXPECT_FALSE(scrubber->stops()[2]->look().complete());

  // A partly done gym keeps its grey medallion.
  ASSERT_TRUE(model->saveIdentity());
  model->toggleManual(step(41));
  settle();
  const auto& gym = scrubber->stops()[2]->look();
  EXPECT_EQ(gym.done, 1);
  EXPECT_EQ(gym.total, 2);
  EXPECT_FALSE(gym.complete());

  // Return on a focused stop selects its chapter.
  auto* third = find(QStringLiteral("walkChapter.c4"));
  ASSERT_TRUE(third);
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(third, &enter);
  EXPECT_EQ(model->selectedChapterID(), 4);
  EXPECT_TRUE(scrubber->stops()[2]->look().selected);
}

TEST_F(WalkthroughRootViewTest, WithoutASaveTheScrubberIsShortAndPlain)
{
  standardSpine();
  sources.preferred = GameVersion::emerald;
  make();
  settle();
  auto* scrubber = find<ostrel::WalkChapterScrubber>(QStringLiteral("walkScrubber"));
  EXPECT_EQ(scrubber->height(), 120) << "20 below the frame with a save: no pin row";
  for (const auto* stop : scrubber->stops()) {
    EXPECT_FALSE(stop->look().hasSave);
    EXPECT_EQ(stop->look().goldRun, 0);
    EXPECT_EQ(stop->look().total, 0);
  }
}

TEST_F(WalkthroughRootViewTest, APhaseWithoutChaptersShowsTheOneText)
{
  sources.walkthrough.chapterLists[GameVersion::emerald] = {};
  openEmerald();
  make();
  settle();
  auto* empty = find<QLabel>(QStringLiteral("walkScrubber.empty"));
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->text(), QStringLiteral("No gym chapters in this game."));
  EXPECT_TRUE(empty->isVisibleTo(view.get()));
}

// Twenty gym chapters in a view far narrower than their scrubber.
class WideScrubberTest : public WalkthroughRootViewTest {
protected:
  void SetUp() override
  {
    std::vector<quarn::WalkthroughChapter> chapters;
    for (std::int64_t c = 1; c <= 20; ++c) {
      chapters.push_back(chapter(c, "gym"));
      sources.walkthrough.stepLists[c] = {step(c * 10)};
    }
    sources.walkthrough.chapterLists[GameVersion::emerald] = chapters;
    openEmerald();
    make();
    view->resize(600, 700);
    view->show();
    settle();
    scrubber = find<ostrel::WalkChapterScrubber>(QStringLiteral("walkScrubber"));
    bar = scrubber->scrollArea()->horizontalScrollBar();
  }

  // Selects the chapter and waits until the glide ends where its stop is centred.
  void selectAndSettle(std::int64_t chapterID)
  {
    model->selectChapter(chapterID);
    ASSERT_TRUE(scrubber->centringValue(chapterID));
    for (int i = 0; i < 40 && bar->value() != *scrubber->centringValue(chapterID); ++i) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
      QThread::msleep(10);
    }
  }

  ostrel::WalkChapterScrubber* scrubber = nullptr;
  QScrollBar* bar = nullptr;
};

TEST_F(WideScrubberTest, ASelectionChangeCentresItsStopAndClearingDoesNot)
{
  selectAndSettle(15);
  EXPECT_EQ(bar->value(), *scrubber->centringValue(15));
  EXPECT_GT(bar->value(), 0);
  const int value = bar->value();
  model->selectChapter(std::nullopt);
  QCoreApplication::processEvents();
  EXPECT_EQ(bar->value(), value);
}

// A scrubber that starts over (its pane shown again) places the shown stop at once, and jumps to the next one.
TEST_F(WideScrubberTest, AScrubberStartingOverPlacesItsStopAsANewOneDoes)
{
  selectAndSettle(15);
  bar->setValue(0);
  scrubber->placeAsNew();
  EXPECT_EQ(bar->value(), *scrubber->centringValue(15));
  model->selectChapter(5);
  EXPECT_EQ(bar->value(), *scrubber->centringValue(5)) << "placed at once, not glided to";
}

TEST(WalkScrubberRules, GoldRunStopsAtTheFirstIncompleteOrEmptyChapter)
{
  using Scrubber = ostrel::WalkChapterScrubber;
  EXPECT_EQ(Scrubber::goldRun({{2, 2}, {1, 1}, {0, 3}, {1, 1}}, true), 2);
  EXPECT_EQ(Scrubber::goldRun({{2, 2}, {0, 0}, {1, 1}}, true), 1);
  EXPECT_EQ(Scrubber::goldRun({{2, 2}, {1, 1}}, true), 2);
  EXPECT_EQ(Scrubber::goldRun({{2, 2}}, false), 0);
}

} // namespace
