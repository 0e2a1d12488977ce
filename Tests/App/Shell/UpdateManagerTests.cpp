// The update manager's transitions, driven through a fake backend.
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/file.h>
#include <unistd.h>

#include "FakeUpdateBackend.h"
#include "OstrelTolv/Desktop/DesktopServices.h"
#include "OstrelTolv/Platform/SettingsKeys.h"
#include "ShellTestSupport.h"

namespace {

using Kind = ostrel::UpdatePhase::Kind;
namespace SettingsKeys = ostrel::SettingsKeys;

// The manager owns the fake backend, and the tests keep a plain pointer to steer it. A check or a
// download stays pending until the test answers or fails it, so the phase can be read between any
// two steps.
class UpdateManagerTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    // The pointer is taken before the move, as owned is empty afterwards.
    auto owned = std::make_unique<shellfix::FakeUpdateBackend>();
    backend = owned.get();
    manager = std::make_unique<ostrel::UpdateManager>(defaults, std::move(owned));
    // Quitting is replaced by a counter, so an install can run to its end without closing the test
    // process.
    manager->setQuit([this] { ++quits; });
  }
  // Stores the state of a player who has already answered the opt-in prompt. Without it onLaunch
  // asks and fetches nothing, so tests of automatic checks at launch call this first.
  void answered(bool automatic)
  {
    defaults.setBool(SettingsKeys::hasAskedAutoInstall, true);
    defaults.setBool(SettingsKeys::autoDownloadEnabled, automatic);
  }
  // A manual check that finds and downloads 2.0.
  void reachReady()
  {
    // Each call makes a new fetch and a new download, so a test can come back to ready after an
    // error has been dismissed to idle.
    manager->checkManually();
    backend->answerFeed("2.0");
    backend->answerDownload();
    ASSERT_EQ(manager->phase().kind, Kind::ready);
  }

  // The order of these members matters: they are destroyed from last to first, so the manager goes
  // before the settings it was given, and the folder that holds the settings file goes last.
  quarn::test::TempDir dir;
  ostrel::UserDefaults defaults{docfix::qpath(dir.path() / "settings.ini")};
  // Not owned; valid for as long as manager lives.
  shellfix::FakeUpdateBackend* backend = nullptr;
  std::unique_ptr<ostrel::UpdateManager> manager;
  int quits = 0;
};

// Declining is an answer too. It writes both keys, so the next launch neither asks nor fetches.
// Accepting later still works and starts the first fetch at once, without waiting for another
// launch.
TEST_F(UpdateManagerTest, FirstLaunchAsksWithoutCheckingAndTheAnswersDecideLaterLaunches)
{
  manager->onLaunch();
  EXPECT_TRUE(manager->showOptInPrompt());
  EXPECT_EQ(backend->fetches, 0);

  manager->declineAutoUpdates();
  EXPECT_FALSE(manager->showOptInPrompt());
  EXPECT_EQ(defaults.boolValue(SettingsKeys::hasAskedAutoInstall), true);
  EXPECT_EQ(defaults.boolValue(SettingsKeys::autoDownloadEnabled), false);
  manager->onLaunch();
  EXPECT_FALSE(manager->showOptInPrompt());
  EXPECT_EQ(backend->fetches, 0) << "declined: later launches are silent";

  manager->enableAutoUpdates();
  EXPECT_EQ(backend->fetches, 1) << "accepting runs one check";
  EXPECT_EQ(manager->phase().kind, Kind::checking);
}

// Three launches in a row end in an error, in up to date and in a finished download. The first two
// record their phase with the sheet closed, and neither of them blocks the next check.
TEST_F(UpdateManagerTest, AutomaticChecksOpenNothingUntilADownloadEnds)
{
  answered(true);
  manager->onLaunch();
  backend->failFeed("The network is down.");
  // Compares the whole phase, so the backend's message has to arrive unchanged.
  EXPECT_EQ(manager->phase(),
            ostrel::UpdatePhase::error(ostrel::UpdateFailure::other("The network is down.")));
  EXPECT_FALSE(manager->showSheet());

  manager->onLaunch();
  backend->answerFeed("1.0");
  EXPECT_EQ(manager->phase().kind, Kind::upToDate);
  EXPECT_FALSE(manager->showSheet());

  manager->onLaunch();
  backend->answerFeed("2.0");
  EXPECT_EQ(manager->phase().kind, Kind::downloading);
  EXPECT_FALSE(manager->showSheet()) << "the download runs silently";
  backend->answerDownload();
  EXPECT_EQ(manager->phase().kind, Kind::ready);
  EXPECT_TRUE(manager->showSheet()) << "then it asks before installing";
}

// The running version is 1.0 here. A shorter "1" is no newer than "1.0", and "0.99.1" stays older
// despite its large second part.
TEST_F(UpdateManagerTest, AFeedOlderThanTheRunningVersionIsUpToDateAndNeverDownloaded)
{
  answered(true);
  for (const char* version : {"0.9", "0.99.1", "1.0", "1"}) {
    SCOPED_TRACE(version);
    manager->checkAutomatically();
    backend->answerFeed(version);
    EXPECT_EQ(manager->phase().kind, Kind::upToDate);
    EXPECT_FALSE(manager->showSheet());
    manager->checkManually();
    backend->answerFeed(version);
    EXPECT_EQ(manager->phase().kind, Kind::upToDate);
    EXPECT_TRUE(manager->showSheet()) << "a manual check says so";
    // Closes the sheet that the manual check opened. Otherwise the automatic check of the next
    // version would find it open and its expectation would fail.
    manager->dismissSheet();
    // A download starts only from available. In up to date the call does nothing, so the count
    // stays 0 through all four versions.
    manager->downloadUpdate();
    EXPECT_EQ(backend->downloads, 0);
  }
}

// With automatic download off, an automatic check stops at available and waits for downloadUpdate.
TEST_F(UpdateManagerTest, WithoutAutomaticDownloadANewerReleaseStaysAvailable)
{
  answered(false);
  manager->checkAutomatically();
  backend->answerFeed("2.0");
  EXPECT_EQ(manager->phase(), ostrel::UpdatePhase::available(shellfix::manifestOf("2.0")));
  EXPECT_EQ(backend->downloads, 0);
  manager->downloadUpdate();
  EXPECT_EQ(backend->downloads, 1);
  // The failed download leaves the manager in an error, not back in available, so the second
  // downloadUpdate below starts nothing.
  backend->failDownload(ostrel::UpdateError::checksumMismatch);
  EXPECT_EQ(manager->phase().failure->kind, ostrel::UpdateError::checksumMismatch);
  EXPECT_TRUE(manager->showSheet());
  manager->downloadUpdate();
  EXPECT_EQ(backend->downloads, 1) << "only from available";
}

// The phase signal is counted as well as the fetches, so a refused call that still announced a
// phase would show up.
TEST_F(UpdateManagerTest, AManualCheckDownloadsAtOnceAndOneRunAtATime)
{
  int phases = 0;
  QObject::connect(manager.get(), &ostrel::UpdateManager::phaseChanged, [&] { ++phases; });
  manager->checkManually();
  EXPECT_TRUE(manager->showSheet());
  manager->checkManually();
  EXPECT_EQ(backend->fetches, 1) << "a second check during a check starts nothing";
  backend->answerFeed("2.0");
  EXPECT_EQ(manager->phase().kind, Kind::downloading);
  EXPECT_EQ(phases, 3); // checking, available, downloading
  // Neither kind of check may disturb the running download. The total of 4 at the end, one more
  // than before, shows that these calls announced no phase.
  manager->checkManually();
  manager->onLaunch();
  EXPECT_EQ(backend->fetches, 1) << "nor during a download";
  backend->answerDownload();
  EXPECT_EQ(manager->phase().kind, Kind::ready);
  EXPECT_EQ(phases, 4);
}

// A ready update survives the closing of the sheet and can be installed later. An error is reset
// to idle instead.
TEST_F(UpdateManagerTest, DismissingClearsAnErrorButKeepsEveryOtherPhase)
{
  reachReady();
  manager->dismissSheet();
  EXPECT_FALSE(manager->showSheet());
  EXPECT_EQ(manager->phase().kind, Kind::ready);

  // A new check may start from ready, and its failure replaces that phase.
  manager->checkManually();
  backend->failFeed("offline");
  manager->dismissSheet();
  EXPECT_EQ(manager->phase().kind, Kind::idle);
}

// Walks through the install steps in order: eligibility, the question, the install, the relaunch
// and the quit. Each attempt gets further than the one before, and the counters show that the
// steps after the stopping point did not run.
TEST_F(UpdateManagerTest, InstallChecksEligibilityThenAsksThenInstallsRelaunchesAndQuits)
{
  int questions = 0;
  bool discard = false;
  // Reads discard at the time of the call, so changing the variable later changes the answer from
  // Cancel to going ahead.
  manager->setConfirmQuit([&] {
    ++questions;
    return discard;
  });
  reachReady();

  backend->eligibility = ostrel::UpdateFailure::of(ostrel::UpdateError::notWritable);
  manager->installUpdate();
  EXPECT_EQ(manager->phase().failure->kind, ostrel::UpdateError::notWritable);
  EXPECT_EQ(questions, 0) << "eligibility comes before the question";
  QList<QUrl> opened;
  // Records the address instead of opening a folder on the desktop.
  ostrel::Desktop::setOpenerForTesting([&](const QUrl& url) {
    opened.append(url);
    return true;
  });
  manager->revealStagedUpdate();
  // The opener refers to the local list, so it is removed as soon as the call is over.
  ostrel::Desktop::setOpenerForTesting({});
  EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile("/tmp/updates-folder")});

  backend->eligibility.reset();
  // The refused install replaced ready with an error. It is dismissed to idle, and the update is
  // then checked for and downloaded again.
  manager->dismissSheet();
  reachReady();
  manager->installUpdate();
  EXPECT_EQ(questions, 1);
  EXPECT_EQ(manager->phase().kind, Kind::ready) << "Cancel keeps ready";
  EXPECT_EQ(backend->installs, 0);

  discard = true;
  backend->installFailure = ostrel::UpdateFailure::of(ostrel::UpdateError::installFailed);
  // The player agrees but the install itself fails. The application must then go on running, with
  // no relaunch and no quit.
  manager->installUpdate();
  EXPECT_EQ(manager->phase().failure->kind, ostrel::UpdateError::installFailed);
  EXPECT_EQ(backend->relaunches, 0);
  EXPECT_EQ(quits, 0);

  backend->installFailure.reset();
  manager->dismissSheet();
  reachReady();
  manager->installUpdate();
  // The count of 2 is the failed attempt and this one. The ineligible attempt and the cancelled
  // one never reached the backend's install.
  EXPECT_EQ(backend->installs, 2);
  EXPECT_EQ(backend->relaunches, 1);
  EXPECT_EQ(quits, 1);
}

// A manager built without a backend stays silent at launch but answers a manual check with an
// error in the sheet, so the player's request does not go unanswered.
TEST(UpdateManagerOff, ABuildWithoutAFeedNeverAsksAndSaysSo)
{
  quarn::test::TempDir dir;
  ostrel::UserDefaults defaults{docfix::qpath(dir.path() / "settings.ini")};
  ostrel::UpdateManager manager(defaults);
  EXPECT_FALSE(manager.isAvailable());
  manager.onLaunch();
  EXPECT_FALSE(manager.showOptInPrompt());
  manager.checkManually();
  EXPECT_TRUE(manager.showSheet());
  EXPECT_EQ(manager.phase().failure->message, "Updates aren't available for this build.");

  // Each configuration lacks one thing that a backend needs: a key, then an address, then an https
  // address. The result is a null pointer, the same state as a manager built without a backend.
  ostrel::UpdateConfig config;
  config.feedURL = QUrl("https://releases.example.org/tools/ostrel-tolv/update.json");
  EXPECT_EQ(ostrel::makeUpdateBackend(config), nullptr) << "no pinned key: nothing is fetched";
  // From here on a key is present, so the next two refusals come from the address alone.
  config.publicKeys = {{"k", QByteArray(32, 'k')}};
  config.feedURL = QUrl();
  EXPECT_EQ(ostrel::makeUpdateBackend(config), nullptr);
  config.feedURL = QUrl("http://releases.example.org/tools/ostrel-tolv/update.json");
  EXPECT_EQ(ostrel::makeUpdateBackend(config), nullptr) << "nothing is fetched in the clear";
}

// A file is removed only if its name has the full download pattern, it is a regular file and
// nobody holds its lock. Every other entry in the folder breaks one of these conditions and must
// stay.
TEST(UpdateManagerStart, ClearsOnlyThePartFilesThatEndedDownloadsLeft)
{
  quarn::test::TempDir dir;
  const auto updates = dir.path() / "Updates";
  std::filesystem::create_directories(updates);
  const auto write = [](const std::filesystem::path& path) { std::ofstream(path) << "partial"; };
  const std::string stale = "download-0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0.part";
  const std::string held = "download-00112233-4455-6677-8899-aabbccddeeff.part";
  write(updates / stale);
  write(updates / held);
  write(updates / "download-unfinished.part");
  write(updates / "OstrelTolv-2.0-linux-x86_64.tar.xz");
  write(dir.path() / "elsewhere.txt");
  // The name matches but the entry is a link to a file outside the folder. Neither the link nor
  // its target may go.
  std::filesystem::create_symlink(dir.path() / "elsewhere.txt",
                                  updates / "download-99999999-8888-7777-6666-555555555555.part");
  std::filesystem::create_directory(updates / "download-aaaaaaaa-bbbb-cccc-dddd-eeeeeeeeeeee.part");
  // A download still running (in this process or another) holds its part file locked.
  const int heldFd = ::open((updates / held).c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(heldFd, 0);
  // An flock lock belongs to the open file and not to the process, so it also holds off another
  // open of the same file from within this test.
  ASSERT_EQ(::flock(heldFd, LOCK_EX | LOCK_NB), 0);

  ostrel::UserDefaults defaults{docfix::qpath(dir.path() / "settings.ini")};
  ostrel::UpdateConfig config;
  config.feedURL = QUrl("https://releases.example.org/tools/ostrel-tolv/update.json");
  config.publicKeys = {{"k", QByteArray(32, 'k')}};
  config.updatesFolder = docfix::qpath(updates);
  // The lock has to last through this line, because building the backend and the manager does the
  // clearing. The checks below follow without a wait.
  ostrel::UpdateManager manager(defaults, ostrel::makeUpdateBackend(config));
  ::close(heldFd);

  EXPECT_FALSE(std::filesystem::exists(updates / stale)) << "left by a killed process";
  // symlink_status looks at the link itself and does not follow it, so the entry is found whatever
  // happened to its target.
  for (const std::string& name :
       {held, std::string("download-unfinished.part"), std::string("OstrelTolv-2.0-linux-x86_64.tar.xz"),
        std::string("download-99999999-8888-7777-6666-555555555555.part"),
        std::string("download-aaaaaaaa-bbbb-cccc-dddd-eeeeeeeeeeee.part")})
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(updates / name))) << name;
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "elsewhere.txt"));
}

} // namespace
