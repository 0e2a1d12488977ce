#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include "App/Shell/ShellTestSupport.h"
#include "OstrelTolv/Design/AccessibilityPrefs.h"
#include "OstrelTolv/Design/GuideLinks.h"
#include "OstrelTolv/Dozoduz/DozoduzRootModel.h"
#include "OstrelTolv/Dozoduz/DozoduzRootView.h"
#include "OstrelTolv/Design/BronzeChrome.h"
#include "OstrelTolv/Design/FirstFrame.h"
#include "OstrelTolv/ItemTolv/ItemTolvRootView.h"
#include "OstrelTolv/Services/DozoduzService.h"
#include "Support/FakeDozoduzStore.h"
#include "OstrelTolv/Gen2/Gen2CreationSheet.h"
#include "OstrelTolv/Platform/SettingsKeys.h"
#include "OstrelTolv/Shell/NavRail.h"
#include "OstrelTolv/Shell/WelcomeView.h"

namespace {

// Calls `seen` on every paint of the watched widget, before the widget paints.
class PaintWatch : public QObject {
public:
  explicit PaintWatch(std::function<void()> seen) : seen_(std::move(seen)) {}

protected:
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    if (event->type() == QEvent::Paint)
      seen_();
    return QObject::eventFilter(watched, event);
  }

private:
  std::function<void()> seen_;
};


using ostrel::AppTab;
using ostrel::HeaderFlags;
using ostrel::LoadedSaveKind;
using ostrel::RootView;
using shellfix::Generation;

QSet<QString> tiles(std::initializer_list<const char*> names)
{
  QSet<QString> result{QStringLiteral("header.act-settings"), QStringLiteral("header.act-info")};
  for (const char* name : names)
    result.insert(QStringLiteral("header.act-") + QLatin1String(name));
  return result;
}

TEST(RootViewHeader, FlagsFollowTheTabTheSaveAndTheResolvedGame)
{
  struct Case {
    AppTab tab;
    LoadedSaveKind loaded;
    bool trainers;
    bool evTraining;
    HeaderFlags expected;
  };
  const auto flags = [](std::function<void(HeaderFlags&)> set) {
    HeaderFlags f;
    f.showsAdd = true;
    f.showsGuides = true;
    set(f);
    return f;
  };
  const std::vector<Case> cases{
      {AppTab::workbench, LoadedSaveKind::none, true, true, flags([](HeaderFlags&) {})},
      {AppTab::workbench, LoadedSaveKind::gen2, true, true,
       flags([](HeaderFlags& f) { f.showsSaveActions = true; })},
      {AppTab::dozoduz, LoadedSaveKind::gen3, true, true,
       flags([](HeaderFlags& f) { f.showsMoveDex = f.showsCompare = f.showsEVTraining = true; })},
      {AppTab::dozoduz, LoadedSaveKind::gen1, true, false,
       flags([](HeaderFlags& f) { f.showsMoveDex = f.showsCompare = true; })},
      {AppTab::walkthrough, LoadedSaveKind::gen3, true, true,
       flags([](HeaderFlags& f) { f.showsLocationDex = f.showsTrainers = f.showsEvents = true; })},
      {AppTab::walkthrough, LoadedSaveKind::gen4, false, true,
       flags([](HeaderFlags& f) { f.showsLocationDex = true; })},
      {AppTab::itemTolv, LoadedSaveKind::gen3, true, true,
       flags([](HeaderFlags& f) { f.showsEvents = true; })},
      {AppTab::itemTolv, LoadedSaveKind::gen5, true, true, flags([](HeaderFlags&) {})},
      {AppTab::records, LoadedSaveKind::gen3, true, true, flags([](HeaderFlags&) {})},
  };
  for (const Case& c : cases) {
    int trainerQueries = 0;
    int evQueries = 0;
    const HeaderFlags result = RootView::headerFlags(
        c.tab, c.loaded,
        [&] {
          ++trainerQueries;
          return c.trainers;
        },
        [&] {
          ++evQueries;
          return c.evTraining;
        });
    EXPECT_EQ(result, c.expected) << static_cast<int>(c.tab) << "/" << static_cast<int>(c.loaded);
    // The services are asked only on the tab that needs them.
    EXPECT_EQ(trainerQueries, c.tab == AppTab::walkthrough ? 1 : 0);
    EXPECT_EQ(evQueries, c.tab == AppTab::dozoduz ? 1 : 0);
  }
}

class RootViewTest : public shellfix::ShellTest {};

TEST_F(RootViewTest, WithoutASaveTheWelcomeViewAndOnlyTheAlwaysTilesShow)
{
  makeApp();
  EXPECT_EQ(app->rootView().pane()->objectName(), QStringLiteral("pane.welcome"));
  QStringList texts;
  for (auto* label : app->rootView().pane()->findChildren<QLabel*>())
    texts << label->text();
  EXPECT_TRUE(texts.contains(QStringLiteral("Open a Save File")));
  EXPECT_TRUE(texts.contains(ostrel::WelcomeView::subtitle()));
  EXPECT_EQ(visibleHeaderTiles(), tiles({"guides"}));
}

TEST_F(RootViewTest, TheRailSelectsTabsAndShowsTheProvenanceMarkOnTheEncyclopedias)
{
  makeApp();
  const QStringList names{QStringLiteral("nav.Save Browser"), QStringLiteral("nav.Dozoduz"),
                          QStringLiteral("nav.Walkthrough"), QStringLiteral("nav.Item Tolv"),
                          QStringLiteral("nav.Records")};
  const std::vector<AppTab> tabs{AppTab::workbench, AppTab::dozoduz, AppTab::walkthrough, AppTab::itemTolv,
                                 AppTab::records};
  auto* mark = find(QStringLiteral("nav.provenance"));
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->toolTip(),
            QStringLiteral("Validated against the game decompilations \u00B7 Game data schema v28"));
  for (qsizetype i = 0; i < names.size(); ++i) {
    auto* tile = find<QAbstractButton>(names[i]);
    ASSERT_NE(tile, nullptr) << names[i].toStdString();
    EXPECT_EQ(tile->accessibleName(), names[i].mid(4));
    tile->click();
    EXPECT_EQ(app->rootView().tab(), tabs[static_cast<std::size_t>(i)]);
    for (const QString& other : names)
      EXPECT_EQ(find<QAbstractButton>(other)->isChecked(), other == names[i]);
    const AppTab tab = tabs[static_cast<std::size_t>(i)];
    EXPECT_EQ(!mark->isHidden(), tab == AppTab::dozoduz || tab == AppTab::itemTolv);
  }
  // Clicking the selected tile keeps it selected.
  find<QAbstractButton>(QStringLiteral("nav.Records"))->click();
  EXPECT_TRUE(find<QAbstractButton>(QStringLiteral("nav.Records"))->isChecked());
  EXPECT_EQ(app->rootView().pane()->objectName(), QStringLiteral("pane.records"));
}

TEST_F(RootViewTest, EachSaveShowsItsPaneAndTheSaveTilesOnTheBrowserOnly)
{
  const std::vector<std::pair<Generation, QString>> panes{{Generation::gen1, QStringLiteral("pane.gen1")},
                                                          {Generation::gen2, QStringLiteral("pane.gen2")},
                                                          {Generation::gen3, QStringLiteral("pane.gen3")},
                                                          {Generation::gen4, QStringLiteral("pane.gen4")},
                                                          {Generation::gen5, QStringLiteral("pane.gen5")}};
  makeApp();
  for (const auto& [generation, pane] : panes) {
    open(generation);
    EXPECT_EQ(app->rootView().pane()->objectName(), pane);
    EXPECT_EQ(visibleHeaderTiles(), tiles({"guides", "add", "share"}));
  }
  // Without an encyclopedia store the walkthrough offers no trainers; a Generation V save no events.
  app->rootView().setTab(AppTab::walkthrough);
  EXPECT_EQ(visibleHeaderTiles(), tiles({"guides", "locationdex"}));
  open(Generation::gen3);
  EXPECT_EQ(visibleHeaderTiles(), tiles({"guides", "locationdex", "events"}));
  EXPECT_EQ(app->rootView().pane()->objectName(), QStringLiteral("pane.walkthrough"));
}

// The companion panes are kept across tab switches and edits until another save opens; the save editor is
// built afresh. A jump reaches a kept encyclopedia too.
TEST_F(RootViewTest, CompanionPanesAreKeptAcrossSwitchesUntilTheSaveChanges)
{
  open(Generation::gen4);
  RootView& root = app->rootView();
  root.setTab(AppTab::itemTolv);
  const QPointer<QWidget> items = root.pane();
  root.setTab(AppTab::records);
  const QPointer<QWidget> records = root.pane();
  root.setTab(AppTab::dozoduz);
  const QPointer<QWidget> dozoduz = root.pane();
  root.setTab(AppTab::workbench);
  const QPointer<QWidget> editor = root.pane();
  root.setTab(AppTab::itemTolv);
  drain();
  EXPECT_EQ(root.pane(), items.data());
  EXPECT_FALSE(items->isHidden());
  EXPECT_TRUE(dozoduz && dozoduz->isHidden()) << "kept, hidden";
  EXPECT_TRUE(editor.isNull()) << "the save editor is not kept";
  EXPECT_TRUE(records && records->isHidden()) << "kept, hidden";

  root.openInDozoduz(25);
  EXPECT_EQ(root.pane(), dozoduz.data());
  EXPECT_EQ(qobject_cast<ostrel::DozoduzRootView*>(root.pane())->model().jumpTarget(), 25);

  // An edit and its undo keep them: each follows the save itself.
  ASSERT_TRUE(app->document().setGen4Nickname(ostrel::SaveDocument::Gen4Slot::party(0), QStringLiteral("ZAP")));
  app->document().undo();
  drain();
  EXPECT_TRUE(items && records);

  // Another save opened: the kept panes go, the shown one stays and follows the save itself.
  open(Generation::gen4);
  drain();
  EXPECT_TRUE(items.isNull());
  EXPECT_TRUE(records.isNull());
  EXPECT_EQ(root.pane(), dozoduz.data());
  root.setTab(AppTab::records);
  EXPECT_EQ(root.pane()->objectName(), QStringLiteral("pane.records"));
}

// A kept pane shown again is in the state a new one starts in: the Item Tolv without search, with its first
// item selected and the bag editor off; the encyclopedia without search, on its first acquisition tab and
// without shiny pictures.
TEST_F(RootViewTest, AKeptPaneShowsItsStartingStateAgain)
{
  auto store = std::make_shared<quarn::test::FakeDozoduzStore>();
  for (const auto version : quarn::GameVersions::versions(3))
    store->itemLists[version] = {quarn::ItemSummary{13, "Potion", 300, true, "Items"},
                                 quarn::ItemSummary{14, "Antidote", 100, true, "Items"},
                                 quarn::ItemSummary{4, "Poké Ball", 200, true, "Poké Balls"}};
  ostrel::DozoduzService::installShared(std::make_unique<ostrel::DozoduzService>(store));
  open(Generation::gen3);
  RootView& root = app->rootView();
  root.setTab(AppTab::itemTolv);
  auto* items = qobject_cast<ostrel::ItemTolvRootView*>(root.pane());
  ASSERT_NE(items, nullptr);
  auto* search = items->findChild<ostrel::BronzeSearchField*>(QStringLiteral("itemTolv.search"));
  ASSERT_NE(search, nullptr);
  ASSERT_EQ(items->model().selection(), 13);
  items->model().setSelection(4);
  search->setText(QStringLiteral("ball"));
  items->model().setBagEditMode(true);
  ASSERT_NE(items->findChild<QWidget*>(QStringLiteral("itemTolv.bagEditPanel")), nullptr);

  root.setTab(AppTab::dozoduz);
  auto* dozoduz = qobject_cast<ostrel::DozoduzRootView*>(root.pane());
  ASSERT_NE(dozoduz, nullptr);
  dozoduz->model().setSearch(QStringLiteral("pika"));
  dozoduz->model().setAcqTab(ostrel::TolvAcqTab::competitive);
  dozoduz->model().setShiny(true);

  root.setTab(AppTab::itemTolv);
  ASSERT_EQ(root.pane(), items) << "kept";
  EXPECT_TRUE(search->text().isEmpty());
  EXPECT_TRUE(items->model().search().isEmpty());
  EXPECT_EQ(items->model().selection(), 13);
  EXPECT_FALSE(items->model().bagEditMode());
  drain();
  EXPECT_EQ(items->findChild<QWidget*>(QStringLiteral("itemTolv.bagEditPanel")), nullptr);

  root.setTab(AppTab::dozoduz);
  ASSERT_EQ(root.pane(), dozoduz) << "kept";
  EXPECT_TRUE(dozoduz->model().search().isEmpty());
  EXPECT_EQ(dozoduz->model().acqTab(), ostrel::TolvAcqTab::path);
  EXPECT_FALSE(dozoduz->model().shiny());
}

TEST_F(RootViewTest, AddPokemonRaisesOnlyTheLoadedGenerationsCreation)
{
  makeApp();
  app->rootView().addPokemon(); // no save: nothing
  EXPECT_EQ(app->rootView().presentation(), RootView::Presentation{});
  EXPECT_FALSE(app->browser().creationPresented());

  open(Generation::gen2);
  find<QAbstractButton>(QStringLiteral("header.act-add"))->click();
  RootView::Presentation expected;
  expected.gen2CreatePresented = true;
  EXPECT_EQ(app->rootView().presentation(), expected);
  EXPECT_FALSE(app->browser().creationPresented());
  auto* sheet =
      app->rootView().window()->findChild<ostrel::Gen2CreationSheet*>(QStringLiteral("gen2.create"));
  ASSERT_NE(sheet, nullptr) << "the header's Add opens the Generation II sheet";
  EXPECT_TRUE(sheet->isVisible());
  sheet->reject();

  // The menu item takes the same road, so no Generation III sheet is left pending under another save.
  open(Generation::gen4);
  app->menus().action(QStringLiteral("menu.addPokemon"))->trigger();
  expected.gen4CreatePresented = true;
  EXPECT_EQ(app->rootView().presentation(), expected);
  EXPECT_FALSE(app->browser().creationPresented());

  open(Generation::gen3);
  find<QAbstractButton>(QStringLiteral("header.act-add"))->click();
  EXPECT_TRUE(app->browser().creationPresented());
  EXPECT_EQ(app->rootView().presentation(), expected);
}

TEST_F(RootViewTest, HeaderTilesAndCrossNavigationSetThePresentation)
{
  makeApp();
  // A guide link anywhere in the window opens the guides at its guide.
  auto* pane = app->rootView().pane();
  ostrel::openTolvGuide(pane)(QStringLiteral("ev-training"));
  EXPECT_TRUE(app->rootView().presentation().showTolvGuides);
  EXPECT_EQ(app->rootView().presentation().guidesInitialGuideID, QStringLiteral("ev-training"));
  find<QAbstractButton>(QStringLiteral("header.act-guides"))->click();
  EXPECT_TRUE(app->rootView().presentation().showTolvGuides);
  EXPECT_EQ(app->rootView().presentation().guidesInitialGuideID, std::nullopt)
      << "guides open at their start";

  find<QAbstractButton>(QStringLiteral("header.act-info"))->click();
  EXPECT_TRUE(app->rootView().presentation().showWhatsNew);
  find<QAbstractButton>(QStringLiteral("header.act-settings"))->click();
  EXPECT_TRUE(app->browser().settingsPresented());

  app->rootView().setTab(AppTab::walkthrough);
  app->rootView().openTrainer(42);
  EXPECT_EQ(app->rootView().tab(), AppTab::walkthrough);
  EXPECT_EQ(app->rootView().presentation().trainersInitialID, 42);
  EXPECT_TRUE(app->rootView().presentation().showTolvTrainers);

  std::optional<int> targetWhenTabChanged;
  QObject::connect(&app->rootView(), &RootView::tabChanged, &app->rootView(),
                   [&] { targetWhenTabChanged = app->rootView().presentation().dozoduzJumpTarget; });
  app->rootView().openInDozoduz(25);
  EXPECT_EQ(app->rootView().tab(), AppTab::dozoduz);
  EXPECT_EQ(targetWhenTabChanged, 25) << "the jump target is set before the tab changes";
  app->rootView().openInItemTolv(13);
  EXPECT_EQ(app->rootView().tab(), AppTab::itemTolv);
  EXPECT_EQ(app->rootView().presentation().itemTolvJumpTarget, 13);
}

TEST_F(RootViewTest, TheOptInLayerShowsUntilEitherAnswer)
{
  // The shipped manager never asks.
  makeApp();
  app->start();
  drain();
  EXPECT_EQ(find(QStringLiteral("update.optIn")), nullptr);
  app.reset();

  for (const bool enable : {false, true}) {
    quarn::test::TempDir settingsDir;
    ostrel::UserDefaults promptDefaults(docfix::qpath(settingsDir.path() / "updates.ini"));
    shellfix::PromptingUpdateManager prompting(promptDefaults);
    app = std::make_unique<ostrel::OstrelTolvApp>(QStringList{QStringLiteral("OstrelTolv")}, defaults,
                                                  prompting);
    app->start();
    drain();
    auto* layer = find(QStringLiteral("update.optIn"));
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->isVisible());
    EXPECT_EQ(layer->geometry(), app->rootView().rect()) << "the layer covers the whole window";
    find<QAbstractButton>(enable ? QStringLiteral("update.optIn.enable")
                                 : QStringLiteral("update.optIn.decline"))
        ->click();
    drain();
    EXPECT_EQ(find(QStringLiteral("update.optIn")), nullptr);
    EXPECT_EQ(promptDefaults.boolValue(ostrel::SettingsKeys::hasAskedAutoInstall), true);
    EXPECT_EQ(promptDefaults.boolValue(ostrel::SettingsKeys::autoDownloadEnabled), enable);
    app.reset();
  }
}

TEST_F(RootViewTest, WithoutGameDataTheStartTaskCarriesOn)
{
  ostrel::GameDataService::installShared(std::make_unique<ostrel::GameDataService>(
      []() -> std::shared_ptr<const quarn::GameDataStore> { throw std::runtime_error("no database"); }));
  shellfix::PromptingUpdateManager prompting(defaults);
  app =
      std::make_unique<ostrel::OstrelTolvApp>(QStringList{QStringLiteral("OstrelTolv")}, defaults, prompting);
  app->rootView().runStartTask();
  EXPECT_EQ(prompting.launches, 1);
  app.reset();
}

// The start task waits for the window's first frame, runs once after it, and not again on a later show.
TEST_F(RootViewTest, StartTaskRunsOnceAfterTheFirstFrame)
{
  shellfix::PromptingUpdateManager prompting(defaults);
  app =
      std::make_unique<ostrel::OstrelTolvApp>(QStringList{QStringLiteral("OstrelTolv")}, defaults, prompting);
  ostrel::RootView& root = app->rootView();
  int paints = 0;
  int launchesAtFirstPaint = -1;
  PaintWatch watch([&] {
    if (paints++ == 0)
      launchesAtFirstPaint = prompting.launches;
  });
  root.installEventFilter(&watch);
  app->start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return prompting.launches == 1; }, 10000));
  EXPECT_EQ(launchesAtFirstPaint, 0) << "the first frame is painted before the start task";
  app->window().hide();
  app->window().show();
  root.repaint();
  drain();
  EXPECT_EQ(prompting.launches, 1);
  app->window().setConfirmsClose(false);
  app.reset();
}

// A window that is never painted (started minimized or covered) still runs the start task, and with it the
// work staged after the first frame, once its bounded wait is over.
TEST_F(RootViewTest, AWindowNeverPaintedRunsTheStartTaskAfterABoundedWait)
{
  class PaintBlock : public QObject {
  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
      return event->type() == QEvent::Paint || QObject::eventFilter(watched, event);
    }
  } block;
  shellfix::PromptingUpdateManager prompting(defaults);
  app = std::make_unique<ostrel::OstrelTolvApp>(
      QStringList{QStringLiteral("OstrelTolv"), writeSave(Generation::gen4)}, defaults, prompting);
  app->rootView().installEventFilter(&block);
  app->start();
  QObject owner;
  bool stagedRan = false;
  ostrel::FirstFrame::afterFirstFrame(&owner, [&] { stagedRan = true; });
  EXPECT_FALSE(stagedRan) << "the launch stages work after its first frame";
  ASSERT_TRUE(QTest::qWaitFor([&] { return stagedRan; }, 10 * RootView::startTaskWaitMilliseconds));
  EXPECT_EQ(prompting.launches, 1);
  app->window().setConfirmsClose(false);
  app.reset();
}

// A save named at launch opens while the window is shown but before its first frame: that frame already holds
// the save's browser, whole (no fade), and a later open from the menu fades as before.
TEST_F(RootViewTest, ASaveNamedAtLaunchIsInTheFirstFrameWithoutAFade)
{
  ostrel::AccessibilityPrefs::shared().setReduceMotion(false);
  makeApp({writeSave(Generation::gen3)});
  ostrel::RootView& root = app->rootView();
  QString firstPane;
  bool firstFaded = true;
  bool seen = false;
  PaintWatch watch([&] {
    if (std::exchange(seen, true))
      return;
    firstPane = root.pane()->objectName();
    firstFaded = root.pane()->graphicsEffect() != nullptr;
  });
  root.installEventFilter(&watch);
  app->start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return seen; }, 10000));
  EXPECT_EQ(firstPane, QStringLiteral("pane.gen3"));
  EXPECT_FALSE(firstFaded);
  open(Generation::gen4);
  EXPECT_NE(root.pane()->graphicsEffect(), nullptr);
  app->window().setConfirmsClose(false);
  app.reset();
}

TEST_F(RootViewTest, PaneChangesFadeUnlessReduceMotionIsOn)
{
  makeApp();
  app->start();
  drain();
  auto& prefs = ostrel::AccessibilityPrefs::shared();
  for (const bool reduce : {false, true}) {
    prefs.setReduceMotion(reduce);
    app->rootView().setTab(reduce ? AppTab::records : AppTab::dozoduz);
    EXPECT_EQ(app->rootView().pane()->graphicsEffect() != nullptr, !reduce) << reduce;
  }
  prefs.setReduceMotion(false);
  app->window().setConfirmsClose(false);
}

} // namespace
