/*
 * Checks what the application shows first, as decided by the command line, a stored setting and an
 * environment value: the tab, the save, the window size and the pane. The first tests call static
 * functions with made-up argument lists and build no application. The StartUpTest cases build one,
 * through makeApp or straight into the fixture's app, call start() and then read the document, the
 * root view and the window. Where a test supplies its own update manager, it resets app before
 * that manager goes out of scope.
 */
#include <optional>

#include <gtest/gtest.h>

#include <QDir>
#include <QTest>

#include "App/Shell/ShellTestSupport.h"
#include "OstrelTolv/Platform/SettingsKeys.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "OstrelTolv/Shell/BuildInfo.h"
#include "OstrelTolv/Shell/StartTab.h"
#include "OstrelTolv/Shell/WelcomeView.h"
#include "QuarnKit/GameData/SQLiteGameDataStore.h"
#include "Support/TestGameDb.h"

namespace {

using ostrel::AppTab;
using ostrel::OstrelTolvApp;
namespace StartTab = ostrel::StartTab;

// The first source that is present decides the tab: the argument, then the stored setting, then
// the environment, and workbench when there is none.
TEST(StartTab, ArgumentThenSettingThenEnvironmentAndTheSettingIsConsumed)
{
  quarn::test::TempDir dir;
  ostrel::UserDefaults defaults(docfix::qpath(dir.path() / "tab.ini"));
  // The first entry stands for the program name, as in argv; real arguments begin at index 1.
  const QStringList none{QStringLiteral("OstrelTolv")};
  const QStringList records{QStringLiteral("OstrelTolv"), QStringLiteral("-OSTRELTOLV_TAB"),
                            QStringLiteral("records")};

  // An unset stored value means that the key is not written at all, which is a different case from
  // a stored text that names no tab.
  struct Case {
    QStringList arguments;
    std::optional<QString> stored;
    std::optional<QString> environment;
    AppTab expected;
  };
  const std::vector<Case> cases{
      {none, std::nullopt, std::nullopt, AppTab::workbench},
      {records, QStringLiteral("dozoduz"), QStringLiteral("walkthrough"), AppTab::records},
      {none, QStringLiteral("dozoduz"), QStringLiteral("walkthrough"), AppTab::dozoduz},
      {none, std::nullopt, QStringLiteral("walkthrough"), AppTab::walkthrough},
      {none, QStringLiteral("itemtolv"), std::nullopt, AppTab::itemTolv},
      // Compared exactly: case and blanks count.
      {none, QStringLiteral("DozoDuz"), std::nullopt, AppTab::workbench},
      {none, QStringLiteral("records "), std::nullopt, AppTab::workbench},
      {none, QStringLiteral("itemTolv"), std::nullopt, AppTab::workbench},
      // A flag without a value is no argument.
      {{QStringLiteral("OstrelTolv"), QStringLiteral("-OSTRELTOLV_TAB")},
       std::nullopt,
       std::nullopt,
       AppTab::workbench},
  };
  for (const Case& c : cases) {
    // One store serves the whole table, because each call is expected to remove the key. A row
    // without a stored value therefore starts with the key absent.
    if (c.stored)
      defaults.setString(ostrel::SettingsKeys::startTab, *c.stored);
    EXPECT_EQ(StartTab::initialTab(defaults, c.arguments, c.environment), c.expected)
        << c.stored.value_or(QStringLiteral("-")).toStdString();
    // This also holds when the stored value loses. In the second row the argument selects records
    // while dozoduz is stored, and dozoduz must still be removed, or it would come up at a later
    // launch.
    EXPECT_FALSE(defaults.contains(ostrel::SettingsKeys::startTab)) << "the stored tab applies once";
  }
  // A stored "records" starts once; the next launch is on the save browser.
  defaults.setString(ostrel::SettingsKeys::startTab, QStringLiteral("records"));
  EXPECT_EQ(StartTab::initialTab(defaults, none, std::nullopt), AppTab::records);
  EXPECT_EQ(StartTab::initialTab(defaults, none, std::nullopt), AppTab::workbench);
}

// The word after the tab flag belongs to the flag. In "-OSTRELTOLV_TAB records b.sav" the file is
// b.sav, and without b.sav there is no file at all.
TEST(StartUp, TheFileArgumentSkipsOptionsAndTheTabValue)
{
  // Puts the program name in front, since fileArgument takes the full argument list.
  const auto file = [](QStringList arguments) {
    arguments.prepend(QStringLiteral("OstrelTolv"));
    return OstrelTolvApp::fileArgument(arguments);
  };
  EXPECT_EQ(file({}), std::nullopt);
  EXPECT_EQ(file({QStringLiteral("/saves/a.sav")}), QStringLiteral("/saves/a.sav"));
  EXPECT_EQ(file({QStringLiteral("-OSTRELTOLV_TAB"), QStringLiteral("records"), QStringLiteral("b.sav")}),
            QStringLiteral("b.sav"));
  EXPECT_EQ(file({QStringLiteral("--quit-after-first-paint"), QStringLiteral("c.dsv")}),
            QStringLiteral("c.dsv"));
  EXPECT_EQ(file({QStringLiteral("-OSTRELTOLV_TAB"), QStringLiteral("records")}), std::nullopt);
}

// After "--" every argument names a file. Before it, a name that begins with "-" names a file when there is
// one; otherwise it is an option the application does not have, and the command line opens nothing.
TEST(StartUp, AfterTwoDashesEveryArgumentNamesAFileAndAnUnknownOptionOpensNothing)
{
  quarn::test::TempDir dir;
  // The name has to exist in the current folder for the "-Red.sav" row. "-Blue.sav" is not
  // created, so it counts as an unknown option. The four zero bytes are no save, and only the
  // presence of the file matters here.
  docfix::writeFile(dir.path() / "-Red.sav", quarn::Bytes(4, 0));
  // The current folder belongs to the whole process, so it is put back at the end. The rows in
  // between use EXPECT and not ASSERT, so a failing row still reaches that step.
  const QString previous = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(docfix::qpath(dir.path())));
  const QString tab = QStringLiteral("-OSTRELTOLV_TAB");
  // Both members are positions in the full list, with the program name at 0. In "-OSTRELTOLV_TAB
  // records -- -x.sav" the file is therefore at 4.
  struct Case {
    QStringList arguments;
    std::optional<qsizetype> file;
    std::optional<qsizetype> unknownOption;
  };
  // The last two rows set both positions, because the parser reports them independently: "--bogus
  // b.sav" gives option 1 and file 2, and "b.sav -Blue.sav" gives file 1 and option 2.
  const std::vector<Case> cases{
      {{QStringLiteral("--"), QStringLiteral("-a.sav")}, 2, std::nullopt},
      {{QStringLiteral("--"), QStringLiteral("--version")}, 2, std::nullopt},
      {{QStringLiteral("--"), tab, QStringLiteral("records")}, 2, std::nullopt},
      {{tab, QStringLiteral("records"), QStringLiteral("--"), QStringLiteral("-x.sav")}, 4, std::nullopt},
      {{QStringLiteral("-Red.sav")}, 1, std::nullopt},
      {{QStringLiteral("--quit-after-first-paint"), QStringLiteral("--after-update"),
        QStringLiteral("c.sav")},
       3,
       std::nullopt},
      {{QStringLiteral("--bogus")}, std::nullopt, 1},
      {{QStringLiteral("-")}, std::nullopt, 1},
      {{QStringLiteral("--bogus"), QStringLiteral("b.sav")}, 2, 1},
      {{QStringLiteral("b.sav"), QStringLiteral("-Blue.sav")}, 1, 2},
  };
  // Taken by value, because the program name is put in front of the row's own list.
  for (Case c : cases) {
    c.arguments.prepend(QStringLiteral("OstrelTolv"));
    SCOPED_TRACE(c.arguments.join(u' ').toStdString());
    // An unknown option outweighs a file. For "--bogus b.sav" commandLine still reports the file
    // at 2, but fileArgument returns nothing, so no save opens from a command line that was only
    // partly understood.
    const std::optional<QString> expected =
        c.unknownOption || !c.file ? std::nullopt : std::optional<QString>(c.arguments[*c.file]);
    EXPECT_EQ(OstrelTolvApp::fileArgument(c.arguments), expected);
    const OstrelTolvApp::CommandLine line = OstrelTolvApp::commandLine(c.arguments);
    EXPECT_EQ(line.file, c.file);
    EXPECT_EQ(line.unknownOption, c.unknownOption);
  }
  // Leaves the temporary folder before dir goes out of scope.
  QDir::setCurrent(previous);

  const QStringList version{QStringLiteral("OstrelTolv"), QStringLiteral("--version")};
  const QStringList fileNamedVersion{QStringLiteral("OstrelTolv"), QStringLiteral("--"),
                                     QStringLiteral("--version")};
  // The same text is an option before "--" and a file name after it, so hasOption must stop
  // looking at the two dashes.
  EXPECT_TRUE(OstrelTolvApp::hasOption(version, QStringLiteral("--version")));
  EXPECT_FALSE(OstrelTolvApp::hasOption(fileNamedVersion, QStringLiteral("--version")));
  // The tab flag loses its meaning after "--" as well. Otherwise one argument would be read both
  // as a file name and as a flag.
  EXPECT_EQ(StartTab::launchArgument(
                {QStringLiteral("OstrelTolv"), QStringLiteral("--"), tab, QStringLiteral("records")}),
            std::nullopt);
}

// On the 1440 by 875 screen the first size leaves 60 of the width and 80 of the height free. The
// same margins on 2560 by 1415 would give 2500 by 1335, so the expected 1560 by 980 is an upper
// limit.
TEST(MainWindowSize, FirstLaunchSizeAndMinimumFollowTheScreen)
{
  using ostrel::MainWindow;
  EXPECT_EQ(MainWindow::firstContentSize(QRect(0, 0, 1440, 875)), QSize(1380, 795));
  EXPECT_EQ(MainWindow::firstContentSize(QRect(0, 0, 2560, 1415)), QSize(1560, 980));
  EXPECT_EQ(MainWindow::minimumContentSize(QRect(0, 0, 2560, 1415)), QSize(1100, 720));
  // The usual minimum of 1100 by 720 is cut to the screen, each side by itself: 1024 by 600
  // shrinks both, while 1280 by 700 keeps the width and shrinks the height alone.
  EXPECT_EQ(MainWindow::minimumContentSize(QRect(0, 0, 1024, 600)), QSize(1024, 600));
  EXPECT_EQ(MainWindow::minimumContentSize(QRect(0, 0, 1280, 700)), QSize(1100, 700));
}

// Adds nothing to ShellTest; it gives these tests a suite name of their own.
class StartUpTest : public shellfix::ShellTest {};

// The checks follow start() directly, without a wait, so the loaded save, the tab and the visible
// window must all be in place when it returns.
TEST_F(StartUpTest, TheCommandLineFileOpensBeforeTheWindowShows)
{
  const QString path = writeSave(shellfix::Generation::gen4);
  auto& application = makeApp({QStringLiteral("-OSTRELTOLV_TAB"), QStringLiteral("walkthrough"), path});
  application.start();
  EXPECT_EQ(ostrel::kind(application.document().loaded()), ostrel::LoadedSaveKind::gen4);
  EXPECT_EQ(application.rootView().tab(), AppTab::walkthrough);
  EXPECT_TRUE(application.window().isVisible());
  EXPECT_EQ(application.window().objectName(), QStringLiteral("main"));
  // Switched off before close(), so that the test needs no answer to a confirmation.
  application.window().setConfirmsClose(false);
  application.window().close();
}

// While the save named at launch is read, the workbench holds an empty pane, not the welcome view, which
// the save's view would replace unseen. A file that does not open brings the welcome view.
TEST_F(StartUpTest, TheWelcomeViewWaitsForTheSaveNamedAtLaunch)
{
  // Looks through app at each call, so it counts in whichever application the current pass has
  // built. A hidden welcome view would be counted too.
  const auto welcomes = [this] { return app->window().findChildren<ostrel::WelcomeView*>().size(); };
  // Both passes write to the same path. The second replaces the save with 100 zero bytes, which do
  // not open.
  for (const bool opens : {true, false}) {
    SCOPED_TRACE(opens ? "a save" : "a file that is no save");
    const auto path = world.saves() / "Named.sav";
    docfix::writeFile(path, opens ? saveImage(shellfix::Generation::gen4) : quarn::Bytes(100, 0));
    auto& application = makeApp({docfix::qpath(path)});
    // Checked between construction and start(), the stretch in which the save is named but not yet
    // shown.
    EXPECT_EQ(application.rootView().pane()->objectName(), QStringLiteral("pane.opening"));
    EXPECT_EQ(welcomes(), 0);
    application.start();
    EXPECT_EQ(application.rootView().pane()->objectName(),
              opens ? QStringLiteral("pane.gen4") : QStringLiteral("pane.welcome"));
    EXPECT_EQ(welcomes(), opens ? 0 : 1);
    // An error message must be there exactly when the file does not open.
    EXPECT_EQ(application.document().errorMessage().has_value(), !opens);
    application.window().setConfirmsClose(false);
    application.window().close();
    // Ends this pass's application before the next pass builds its own.
    app.reset();
  }
}

// A first launch with an option the application does not have opens nothing and its window says why.
TEST_F(StartUpTest, AnUnknownOptionAtAFirstLaunchIsReportedInTheWindow)
{
  // A good save follows the unknown option on purpose: the last check shows that it stays closed.
  const QString path = writeSave(shellfix::Generation::gen4);
  shellfix::AlertRecorder alerts;
  auto& application = makeApp({QStringLiteral("--bogus"), path});
  application.start();
  // The alert may come only once the event loop runs, hence the wait. ASSERT is needed because
  // requests[0] is read next.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !alerts.requests.empty(); }, 10000));
  EXPECT_EQ(alerts.requests[0].title, QStringLiteral("Couldn\u2019t Open Save"));
  EXPECT_EQ(alerts.requests[0].body,
            QStringLiteral(
                "Couldn't open \u201C--bogus\u201D: there is no such file, and Ostrel Tolv has no option "
                "of that name (put \u201C--\u201D before a file name that begins with \u201C-\u201D)."));
  EXPECT_EQ(ostrel::kind(application.document().loaded()), ostrel::LoadedSaveKind::none);
  application.window().setConfirmsClose(false);
  application.window().close();
}

// The count is 0 after construction, 1 after start() and a drain, and still 1 after the window is
// hidden and shown again.
TEST_F(StartUpTest, TheStartTaskRunsTheLaunchStepOnceAfterTheWindowShows)
{
  shellfix::PromptingUpdateManager prompting(defaults);
  app = std::make_unique<OstrelTolvApp>(QStringList{QStringLiteral("OstrelTolv")}, defaults, prompting);
  EXPECT_EQ(prompting.launches, 0);
  app->start();
  drain();
  EXPECT_EQ(prompting.launches, 1);
  // A second show must not count as another launch.
  app->window().hide();
  app->window().show();
  drain();
  EXPECT_EQ(prompting.launches, 1);
  // The fixture's app would outlive the local update manager that it was given, so it goes first.
  app.reset();
}

// A Generation III save named at launch with the generated game data: its legality tables are read on the
// pool while the workbench is built from the same store (the thread-checked tests report any access the two
// share unguarded), and the first frame holds the workbench.
TEST_F(StartUpTest, AGenerationIIISaveReadsItsLegalityTablesOnThePoolWhileItsWorkbenchIsBuilt)
{
  const auto path = quarn::test::generatedGameDataPath();
  if (!path)
    QUARN_SKIP_WITHOUT_GENERATED_DATA("the generated gamedata.sqlite is missing");
  // Installed before the application is built, so that the data is in place when the save named at
  // launch is opened.
  ostrel::GameDataService::installShared(std::make_unique<ostrel::GameDataService>(
      std::shared_ptr<const quarn::GameDataStore>(std::make_unique<quarn::SQLiteGameDataStore>(*path))));
  shellfix::PromptingUpdateManager prompting(defaults);
  app = std::make_unique<OstrelTolvApp>(
      QStringList{QStringLiteral("OstrelTolv"), writeSave(shellfix::Generation::gen3)}, defaults, prompting);
  app->start();
  // The launch step runs after the window shows, so its count serves as the signal here. The pane
  // is then read without a further wait.
  ASSERT_TRUE(QTest::qWaitFor([&] { return prompting.launches == 1; }, 10000));
  EXPECT_EQ(app->rootView().pane()->objectName(), QStringLiteral("pane.gen3"));
  app->window().setConfirmsClose(false);
  app.reset();
}

} // namespace

TEST_F(StartUpTest, TheApplicationCarriesTheBuildsVersionForTheAboutBox)
{
  // The version is shared by the whole process. Emptying it first keeps a value set by an earlier
  // test from passing for the one that makeApp must set.
  QCoreApplication::setApplicationVersion(QString());
  makeApp();
  EXPECT_FALSE(ostrel::BuildInfo::version().isEmpty());
  EXPECT_EQ(QCoreApplication::applicationVersion(), ostrel::BuildInfo::version());
}
