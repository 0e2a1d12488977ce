// A companion pane kept while another tab shows comes back exactly as a newly built one over the same save:
// the two are compared widget by widget, and picture by picture, after the player changed the kept pane's
// state and edited the save while the tab was away.
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QStackedWidget>

#include "App/Shell/ShellTestSupport.h"
#include "OstrelTolv/Design/AccessibilityPrefs.h"
#include "OstrelTolv/Document/DozoduzProfile.h"
#include "OstrelTolv/ItemTolv/ItemTolvRootView.h"
#include "OstrelTolv/Records/RecordsRootView.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "OstrelTolv/Services/WalkthroughService.h"
#include "OstrelTolv/Walkthrough/WalkChapterScrubber.h"
#include "OstrelTolv/Walkthrough/WalkReadingPane.h"
#include "OstrelTolv/Walkthrough/WalkthroughGymsBoard.h"
#include "OstrelTolv/Walkthrough/WalkthroughRootView.h"
#include "QuarnKit/Dozoduz/DozoduzSQLiteStore.h"
#include "QuarnKit/GameData/SQLiteGameDataStore.h"
#include "QuarnKit/Gen3/Gen3SaveLayout.h"
#include "QuarnKit/Walkthrough/WalkthroughSQLiteStore.h"
#include "Support/Gen3ImageBuilder.h"
#include "Support/Gen4ImageBuilder.h"
#include "Support/TestGameDb.h"

namespace {

using ostrel::AppTab;
using ostrel::RootView;
using ostrel::SaveDocument;

// What one widget shows: its kind, name, place in the pane, and its text, check, scroll or page.
QString describe(QWidget* widget, QWidget* pane)
{
  const QRect place(widget->mapTo(pane, QPoint()), widget->size());
  QString line = QString::fromLatin1(widget->metaObject()->className()) + u' ' + widget->objectName() +
                 QStringLiteral(" @%1,%2 %3x%4").arg(place.x()).arg(place.y()).arg(place.width()).arg(
                     place.height());
  if (!widget->isEnabled())
    line += QStringLiteral(" disabled");
  if (!widget->toolTip().isEmpty())
    line += QStringLiteral(" tip=") + widget->toolTip();
  if (!widget->accessibleName().isEmpty())
    line += QStringLiteral(" name=") + widget->accessibleName();
  if (auto* label = qobject_cast<QLabel*>(widget))
    line += QStringLiteral(" text=") + label->text();
  if (auto* button = qobject_cast<QAbstractButton*>(widget))
    line += QStringLiteral(" text=") + button->text() + (button->isChecked() ? QStringLiteral(" checked") : "");
  if (auto* edit = qobject_cast<QLineEdit*>(widget))
    line += QStringLiteral(" text=") + edit->text();
  if (auto* edit = qobject_cast<QPlainTextEdit*>(widget))
    line += QStringLiteral(" text=") + edit->toPlainText();
  if (auto* stack = qobject_cast<QStackedWidget*>(widget))
    line += QStringLiteral(" page=%1").arg(stack->currentIndex());
  if (auto* area = qobject_cast<QAbstractScrollArea*>(widget))
    line += QStringLiteral(" scroll=%1,%2 of %3,%4")
                .arg(area->horizontalScrollBar()->value())
                .arg(area->verticalScrollBar()->value())
                .arg(area->horizontalScrollBar()->maximum())
                .arg(area->verticalScrollBar()->maximum());
  return line;
}

// Every widget the player can see in the pane, in reading order (top to bottom, then left to right).
QStringList seenWidgets(QWidget* pane)
{
  QStringList lines;
  const std::function<void(QWidget*)> walk = [&](QWidget* parent) {
    std::vector<QWidget*> children;
    for (QObject* object : parent->children())
      if (auto* child = qobject_cast<QWidget*>(object); child && !child->isWindow() && child->isVisibleTo(pane))
        children.push_back(child);
    std::stable_sort(children.begin(), children.end(), [pane](QWidget* a, QWidget* b) {
      const QPoint pa = a->mapTo(pane, QPoint());
      const QPoint pb = b->mapTo(pane, QPoint());
      return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    for (QWidget* child : children) {
      lines << describe(child, pane);
      walk(child);
    }
  };
  walk(pane);
  return lines;
}

// The first lines where two lists differ, for the failure message.
std::string firstDifferences(const QStringList& kept, const QStringList& fresh)
{
  std::string text;
  int shown = 0;
  for (qsizetype i = 0; i < std::max(kept.size(), fresh.size()) && shown < 8; ++i) {
    const QString a = i < kept.size() ? kept[i] : QStringLiteral("(none)");
    const QString b = i < fresh.size() ? fresh[i] : QStringLiteral("(none)");
    if (a == b)
      continue;
    text += "\n  kept:  " + a.toStdString() + "\n  fresh: " + b.toStdString();
    ++shown;
  }
  return text;
}

// The Emerald save of a player with three badges: a party of three and two Pokémon in the first box.
quarn::Bytes emeraldImage()
{
  quarn::test::Gen3ImageBuilder builder(quarn::GameVariant::emerald);
  const auto party = g3fix::partyOf(3);
  builder.money(4200).partyCount(static_cast<std::uint8_t>(party.size()));
  for (std::size_t i = 0; i < party.size(); ++i)
    builder.partyRecord(static_cast<int>(i), party[i].raw());
  builder.boxRecord(0, 0, g3fix::makePokemon(g3fix::magnemite, 12, false).asBoxed().raw());
  builder.boxRecord(0, 1, g3fix::makePokemon(g3fix::bulbasaur, 9, false).asBoxed().raw());
  const auto firstBadge = quarn::Gen3SaveLayout::familyOffsets(quarn::GameVariant::emerald).firstBadgeFlag;
  for (std::size_t badge = 0; badge < 3; ++badge)
    builder.flag(firstBadge + badge);
  return builder.build();
}

// A Platinum save with two Pikachu in the party.
quarn::Bytes platinumImage()
{
  return g45::storedImage<quarn::Gen4Save, quarn::Pk4>(
      quarn::test::Gen4ImageBuilder(quarn::Gen4SaveFile::Layout::platinum).build(), 2, {}, false);
}

struct Case {
  const char* name;
  quarn::Bytes (*image)();
  AppTab tab;
  // Changes what the kept pane shows, as a player would; more on the second round.
  std::function<void(QWidget*, bool)> stir;
  // Edits the save while another tab shows.
  std::function<void(SaveDocument&)> edit;
  // A pane built anew over the document, as the window builds it.
  std::function<QWidget*(SaveDocument&)> build;
  // Then drives both panes the same way, to compare what their hidden parts show once opened.
  std::function<void(QWidget*)> open = {};
};

void PrintTo(const Case& c, std::ostream* os)
{
  *os << c.name;
}

void settle()
{
  for (int turn = 0; turn < 5; ++turn) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
}

// Scrolls everything the pane shows to its end, with the selection kept; then, with `reselect`, picks the
// longest chapter and its second step, filters and searches, and opens the gyms board at its rematches.
void stirWalkthrough(QWidget* pane, bool reselect)
{
  auto* view = qobject_cast<ostrel::WalkthroughRootView*>(pane);
  ASSERT_NE(view, nullptr);
  ostrel::WalkthroughModel& model = view->model();
  ASSERT_TRUE(model.spine() && model.spine()->chapters.size() > 4);
  if (reselect) {
    const auto& chapters = model.spine()->chapters;
    const auto longest = std::max_element(chapters.begin(), chapters.end(), [&](const auto& a, const auto& b) {
      return model.spine()->steps(a.id).size() < model.spine()->steps(b.id).size();
    });
    model.selectChapter(longest->id);
    model.selectStep(model.spine()->steps(longest->id)[1].id);
  }
  settle();
  auto* scrubber = view->findChild<ostrel::WalkChapterScrubber*>();
  ASSERT_NE(scrubber, nullptr);
  const std::vector<QAbstractScrollArea*> areas{view->readingPane(), scrubber->scrollArea()};
  for (QAbstractScrollArea* area : areas)
    for (QScrollBar* bar : {area->verticalScrollBar(), area->horizontalScrollBar()})
      bar->setValue(bar->value() > bar->maximum() / 2 ? 0 : bar->maximum());
  EXPECT_GT(view->readingPane()->verticalScrollBar()->value(), 0) << "the chapter is taller than the window";
  if (!reselect)
    return;
  model.setFilterIncomplete(true);
  model.setSearchExpanded(true);
  model.setSearchText(QStringLiteral("gym"));
  model.toggleLens(ostrel::WalkLens::gyms);
  view->gymsBoard()->setShowRematch(true);
  settle();
  for (auto* area : view->gymsBoard()->findChildren<QAbstractScrollArea*>())
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
}

// The lenses and the search opened on a pane in its starting state.
void openWalkthroughParts(QWidget* pane)
{
  auto& model = qobject_cast<ostrel::WalkthroughRootView*>(pane)->model();
  model.toggleLens(ostrel::WalkLens::gyms);
}

void stirRecords(QWidget* pane, bool)
{
  auto* area = pane->findChild<QAbstractScrollArea*>(QStringLiteral("records.scroll"));
  ASSERT_NE(area, nullptr);
  area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
  EXPECT_GT(area->verticalScrollBar()->value(), 0) << "the page is taller than the window";
}

// Searches, picks another item and opens the bag editor.
void stirItemTolv(QWidget* pane, bool)
{
  auto* view = qobject_cast<ostrel::ItemTolvRootView*>(pane);
  ASSERT_NE(view, nullptr);
  view->model().setSelection(4);
  view->model().setSearch(QStringLiteral("ball"));
  view->model().setBagEditMode(true);
}

void editEmerald(SaveDocument& document)
{
  ASSERT_TRUE(document.setTrainerName(QStringLiteral("WALLY")));
  ASSERT_TRUE(document.setPlayTime(31, 7));
  ASSERT_TRUE(document.releasePokemon(ostrel::SlotLocation::party(1)));
  ASSERT_TRUE(document.releasePokemon(ostrel::SlotLocation::box(0, 0)));
}

void editPlatinum(SaveDocument& document)
{
  using Slot = SaveDocument::Gen4Slot;
  ASSERT_TRUE(document.setGen4Level(Slot::party(0), 57));
  ASSERT_TRUE(document.setGen4Nickname(Slot::party(1), QStringLiteral("SPARKY")));
}

QWidget* newWalkthrough(SaveDocument& document)
{
  return ostrel::WalkthroughRootView::forDocument(document, ostrel::DozoduzProfile::shared(), {});
}

QWidget* newItemTolv(SaveDocument& document)
{
  auto* view = new ostrel::ItemTolvRootView(document, [] {}, std::nullopt, ostrel::DozoduzService::shared(),
                                            ostrel::DozoduzProfile::shared(), ostrel::GameDataService::shared());
  view->setObjectName(QStringLiteral("pane.itemTolv"));
  return view;
}

QWidget* newRecords(SaveDocument& document)
{
  return new ostrel::RecordsRootView(document, ostrel::DozoduzProfile::shared());
}

class KeptPaneTest : public shellfix::ShellTest, public ::testing::WithParamInterface<Case> {
protected:
  void SetUp() override
  {
    ShellTest::SetUp();
    const auto path = quarn::test::generatedGameDataPath();
    if (!path)
      QUARN_SKIP_WITHOUT_GENERATED_DATA("the generated gamedata.sqlite is missing");
    using Access = quarn::SQLiteDatabase::Access;
    ostrel::GameDataService::installShared(std::make_unique<ostrel::GameDataService>(
        std::make_shared<const quarn::SQLiteGameDataStore>(*path, Access::immutable)));
    ostrel::DozoduzService::installShared(std::make_unique<ostrel::DozoduzService>(
        std::make_shared<const quarn::DozoduzSQLiteStore>(*path, Access::immutable),
        std::make_shared<const quarn::SQLiteGameDataStore>(*path, Access::immutable)));
    const std::filesystem::path database = *path;
    ostrel::WalkthroughService::installShared(std::make_unique<ostrel::WalkthroughService>(
        [database] { return std::make_unique<quarn::WalkthroughSQLiteStore>(database.string()); },
        dir.path() / "walkthrough"));
    reduceMotion = ostrel::AccessibilityPrefs::shared().reduceMotion();
    ostrel::AccessibilityPrefs::shared().setReduceMotion(true);
  }

  void TearDown() override { ostrel::AccessibilityPrefs::shared().setReduceMotion(reduceMotion); }

  // Opens the case's save in a shown window.
  void openShown(const Case& c)
  {
    makeApp();
    app->window().resize(1100, 720);
    app->window().show();
    const auto path = world.saves() / (std::string(c.name) + ".sav");
    docfix::writeFile(path, c.image());
    app->openFile(docfix::qpath(path));
    ASSERT_FALSE(app->document().errorMessage().has_value());
    drain();
  }

  bool reduceMotion = false;
};

// Twice: once switched away and back with the save untouched, then with the save edited while away.
TEST_P(KeptPaneTest, AKeptPaneShowsWhatANewOneShowsAfterTheSaveWasEditedAway)
{
  const Case& c = GetParam();
  openShown(c);
  RootView& root = app->rootView();
  root.setTab(c.tab);
  drain();
  const QPointer<QWidget> kept = root.pane();
  for (const bool edited : {false, true}) {
    SCOPED_TRACE(edited ? "edited while away" : "untouched");
    c.stir(kept, edited);
    drain();
    root.setTab(AppTab::workbench);
    drain();
    if (edited)
      c.edit(app->document());
    drain();
    root.setTab(c.tab);
    ASSERT_EQ(root.pane(), kept.data()) << "kept";
    drain();

    // A new pane over the same document, in the same place of the same window.
    const std::unique_ptr<QWidget> fresh(c.build(app->document()));
    fresh->setParent(&root);
    fresh->setGeometry(kept->geometry());
    fresh->show();
    drain();

    const auto compare = [&](const char* stage) {
      const QStringList keptLines = seenWidgets(kept);
      const QStringList freshLines = seenWidgets(fresh.get());
      EXPECT_GT(freshLines.size(), 3) << stage;
      EXPECT_TRUE(keptLines == freshLines) << stage << firstDifferences(keptLines, freshLines);
      EXPECT_TRUE(kept->grab().toImage() == fresh->grab().toImage()) << stage << ": the pictures differ";
    };
    compare("shown again");
    if (c.open) {
      c.open(kept);
      c.open(fresh.get());
      drain();
      compare("opened");
      c.open(kept);
      drain();
    }
  }
}

// A kept walkthrough and records pane rebuild nothing while another tab shows and the save is edited; each
// catches up once, when shown again.
TEST_F(KeptPaneTest, KeptPanesFollowEditsOnlyWhenShownAgain)
{
  openShown(Case{"Emerald", emeraldImage, AppTab::records, {}, {}, {}});
  RootView& root = app->rootView();
  root.setTab(AppTab::walkthrough);
  drain();
  auto* walkthrough = qobject_cast<ostrel::WalkthroughRootView*>(root.pane());
  ASSERT_NE(walkthrough, nullptr);
  root.setTab(AppTab::records);
  drain();
  auto* records = qobject_cast<ostrel::RecordsRootView*>(root.pane());
  ASSERT_NE(records, nullptr);
  root.setTab(AppTab::workbench);
  drain();
  const int contextLoads = walkthrough->model().contextLoads();
  const int reloads = records->appliedReloads();
  editEmerald(app->document());
  ASSERT_TRUE(app->document().setMoney(1234));
  drain();
  EXPECT_EQ(walkthrough->model().contextLoads(), contextLoads);
  EXPECT_EQ(records->appliedReloads(), reloads);

  root.setTab(AppTab::walkthrough);
  EXPECT_EQ(walkthrough->model().contextLoads(), contextLoads + 1) << "before the pane shows";
  root.setTab(AppTab::records);
  EXPECT_EQ(records->appliedReloads(), reloads + 1) << "before the pane shows";
  drain();
  EXPECT_EQ(walkthrough->model().contextLoads(), contextLoads + 1);
  EXPECT_EQ(records->appliedReloads(), reloads + 1);
  ASSERT_TRUE(records->records().has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Panes, KeptPaneTest,
    ::testing::Values(Case{"EmeraldWalkthrough", emeraldImage, AppTab::walkthrough, stirWalkthrough, editEmerald,
                           newWalkthrough, openWalkthroughParts},
                      Case{"PlatinumWalkthrough", platinumImage, AppTab::walkthrough, stirWalkthrough,
                           editPlatinum, newWalkthrough, openWalkthroughParts},
                      Case{"PlatinumItemTolv", platinumImage, AppTab::itemTolv, stirItemTolv, editPlatinum,
                           newItemTolv},
                      Case{"EmeraldRecords", emeraldImage, AppTab::records, stirRecords, editEmerald, newRecords},
                      Case{"PlatinumRecords", platinumImage, AppTab::records, stirRecords, editPlatinum,
                           newRecords}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
