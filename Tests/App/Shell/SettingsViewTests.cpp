// The Settings sheet: its controls write through the defaults, the profile and the update manager.
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QUrl>

#include "OstrelTolv/Desktop/DesktopServices.h"
#include "OstrelTolv/Document/DozoduzProfile.h"
#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Platform/SettingsKeys.h"
#include "OstrelTolv/Shell/BuildInfo.h"
#include "OstrelTolv/Shell/SettingsView.h"
#include "ShellTestSupport.h"

namespace {

using ostrel::SettingsView;
using quarn::GameVersion;
namespace SettingsKeys = ostrel::SettingsKeys;

// A backend that counts checks and never answers: enough to see what the settings start.
class CountingBackend : public ostrel::UpdateBackend {
public:
  explicit CountingBackend(int& fetches) : fetches_(fetches) {}
  QString currentVersion() const override { return "1.0"; }
  QString feedHost() const override { return "releases.example.org"; }
  QString updatesFolder() const override { return {}; }
  void fetchFeed(std::function<void(ostrel::UpdateResult<ostrel::VerifiedFeed>)>) override { ++fetches_; }
  void download(const ostrel::VerifiedFeed&,
                std::function<void(ostrel::UpdateResult<ostrel::StoredRelease>)>) override
  {
  }
  std::optional<ostrel::UpdateFailure> checkEligible(const ostrel::StoredRelease&) override
  {
    return std::nullopt;
  }
  void install(const ostrel::StoredRelease&,
               std::function<void(std::optional<ostrel::UpdateFailure>)>) override
  {
  }
  bool relaunch() override { return false; }

private:
  int& fetches_;
};

void drain()
{
  for (int turn = 0; turn < 3; ++turn)
    QCoreApplication::processEvents();
}

class SettingsViewTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    qputenv("OSTRELTOLV_APP_SUPPORT_DIR", QFile::encodeName(docfix::qpath(dir.path() / "support")));
  }
  void TearDown() override
  {
    qunsetenv("OSTRELTOLV_APP_SUPPORT_DIR");
    ostrel::Desktop::setOpenerForTesting({});
  }

  std::unique_ptr<SettingsView> makeView(ostrel::UpdateManager& manager)
  {
    return std::make_unique<SettingsView>(defaults, profile, manager, [this] { ++closes; });
  }

  quarn::test::TempDir dir;
  ostrel::UserDefaults defaults{docfix::qpath(dir.path() / "settings.ini")};
  ostrel::DozoduzProfile profile{defaults};
  int fetches = 0;
  ostrel::UpdateManager updates{defaults, std::make_unique<CountingBackend>(fetches)};
  int closes = 0;
};

TEST_F(SettingsViewTest, GameRowsToggleOwnershipThroughTheProfile)
{
  auto view = makeView(updates);
  int rows = 0;
  for (const GameVersion version : quarn::allGameVersions)
    rows += view->findChild<QAbstractButton*>("settings.game." +
                                              QString::fromUtf8(quarn::rawValue(version))) != nullptr;
  EXPECT_EQ(rows, 20);

  auto* ruby = view->findChild<QAbstractButton*>("settings.game.ruby");
  auto* emerald = view->findChild<QAbstractButton*>("settings.game.emerald");
  ASSERT_TRUE(ruby && emerald);
  EXPECT_EQ(ruby->toolTip(), "Add Ruby to your library");
  ruby->click();
  emerald->click();
  ruby->click();
  ruby->click();
  // Removed and added again: it now stands last.
  EXPECT_EQ(profile.ownedGames(), (std::vector<GameVersion>{GameVersion::emerald, GameVersion::ruby}));
  EXPECT_EQ(defaults.stringList(SettingsKeys::ownedGames), (QStringList{"emerald", "ruby"}));
  EXPECT_EQ(ruby->toolTip(), "Remove Ruby from your library");
  EXPECT_FALSE(profile.preferredGame());
}

TEST_F(SettingsViewTest, ThePreferredMenuOffersAutomaticAndEveryGameWithTheCurrentOneTicked)
{
  auto view = makeView(updates);
  auto* menu = view->findChild<QMenu*>("settings.preferredMenu");
  ASSERT_NE(menu, nullptr);
  QList<QAction*> items;
  for (QAction* action : menu->actions())
    if (!action->isSeparator())
      items.append(action);
  ASSERT_EQ(items.size(), 21);
  EXPECT_EQ(items[0]->text(), "Automatic");
  EXPECT_EQ(items[1]->text(), "Ruby");
  EXPECT_EQ(items[20]->text(), "White 2");
  const auto checked = [&] {
    QStringList names;
    for (QAction* action : items)
      if (action->isChecked())
        names.append(action->text());
    return names;
  };
  EXPECT_EQ(checked(), QStringList{"Automatic"});
  items[4]->trigger(); // FireRed, not owned
  EXPECT_EQ(profile.preferredGame(), GameVersion::fireRed);
  EXPECT_EQ(checked(), QStringList{"FireRed"});
  EXPECT_EQ(view->findChild<QAbstractButton*>("settings.preferred")->text(), "FireRed");
  items[0]->trigger();
  EXPECT_FALSE(profile.preferredGame());
}

TEST_F(SettingsViewTest, LegalityAndVersionAndBackupFolder)
{
  auto view = makeView(updates);
  auto* permissive = view->findChild<QAbstractButton*>("settings.permissive");
  permissive->click();
  permissive->click();
  EXPECT_EQ(defaults.boolValue(SettingsKeys::defaultLegalityStrict), false);
  view->findChild<QAbstractButton*>("settings.strict")->click();
  EXPECT_EQ(defaults.boolValue(SettingsKeys::defaultLegalityStrict), true);

  EXPECT_EQ(view->findChild<QLabel*>("settings.version")->text(),
            SettingsView::versionLine(ostrel::BuildInfo::version(), ostrel::BuildInfo::buildNumber()));
  EXPECT_EQ(SettingsView::versionLine("0.7.5", "\u2014"), "Version 0.7.5 (Build \u2014)");
  EXPECT_EQ(SettingsView::abbreviatedPath(QDir::homePath() + "/x/Backups"), "~/x/Backups");
  EXPECT_EQ(SettingsView::abbreviatedPath("/srv/Backups"), "/srv/Backups");

  QList<QUrl> opened;
  ostrel::Desktop::setOpenerForTesting([&](const QUrl& url) {
    opened.append(url);
    return true;
  });
  const QString folder = ostrel::SaveDocument::backupDirectory();
  ASSERT_FALSE(QFileInfo::exists(folder));
  view->findChild<QAbstractButton*>("settings.showBackups")->click();
  EXPECT_TRUE(QFileInfo(folder).isDir());
  EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(folder)});
}

TEST_F(SettingsViewTest, TheUpdatesSwitchWaitsForTheQuestionAndStartsOneCheckWhenTurnedOn)
{
  {
    auto view = makeView(updates);
    EXPECT_FALSE(view->findChild<QAbstractButton*>("settings.autoUpdates")->isEnabled());
  }
  defaults.setBool(SettingsKeys::hasAskedAutoInstall, true);
  auto view = makeView(updates);
  auto* toggle = view->findChild<QAbstractButton*>("settings.autoUpdates");
  ASSERT_TRUE(toggle->isEnabled());
  drain();
  EXPECT_EQ(fetches, 0) << "opening the sheet starts nothing";
  toggle->click();
  drain();
  EXPECT_EQ(defaults.boolValue(SettingsKeys::autoDownloadEnabled), true);
  EXPECT_EQ(fetches, 1);
  toggle->click();
  drain();
  EXPECT_EQ(defaults.boolValue(SettingsKeys::autoDownloadEnabled), false);
  EXPECT_EQ(fetches, 1);

  // "Check for Updates…" closes the settings first, then opens the update sheet.
  bool sheetOpenAtClose = true;
  SettingsView other(defaults, profile, updates, [&] { sheetOpenAtClose = updates.showSheet(); });
  other.findChild<QAbstractButton*>("settings.checkForUpdates")->click();
  EXPECT_FALSE(sheetOpenAtClose);
  EXPECT_TRUE(updates.showSheet());

  // A build without updates keeps the switch off even after the question.
  ostrel::UpdateManager off(defaults);
  auto offView = makeView(off);
  EXPECT_FALSE(offView->findChild<QAbstractButton*>("settings.autoUpdates")->isEnabled());
}

} // namespace
