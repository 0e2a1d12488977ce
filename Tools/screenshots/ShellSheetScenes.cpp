// The shell's sheets: Settings, What's New, the Software Update sheet in its phases and the opt-in prompt.
#include <memory>

#include <QTemporaryDir>
#include <QVBoxLayout>

#include "OstrelTolv/Design/OrnateHeaderBar.h"
#include "OstrelTolv/Design/SheetChrome.h"
#include "OstrelTolv/Document/DozoduzProfile.h"
#include "OstrelTolv/Platform/SettingsKeys.h"
#include "OstrelTolv/Platform/UserDefaults.h"
#include "OstrelTolv/Shell/AppChangelog.h"
#include "OstrelTolv/Shell/ChangelogView.h"
#include "OstrelTolv/Shell/SettingsView.h"
#include "OstrelTolv/Shell/UpdateManager.h"
#include "OstrelTolv/Shell/UpdateOptInPrompt.h"
#include "OstrelTolv/Shell/UpdateSheet.h"
#include "ScreenshotRegistry.h"

namespace ostrel::screenshots {
namespace {

// Answers every request at once: a 2.1.0 release, downloaded, that this copy cannot install itself.
class SceneBackend : public UpdateBackend {
public:
  explicit SceneBackend(bool holdDownload) : holdDownload_(holdDownload) {}
  QString currentVersion() const override { return QStringLiteral("0.7.5"); }
  QString feedHost() const override { return QStringLiteral("releases.morvane.dev"); }
  QString updatesFolder() const override { return {}; }
  void fetchFeed(std::function<void(UpdateResult<VerifiedFeed>)> done) override
  {
    UpdateManifest manifest;
    manifest.version = manifest.displayVersion = QStringLiteral("2.1.0");
    manifest.date = QStringLiteral("2026-12-20");
    manifest.sizeBytes = 48'600'000;
    manifest.changelog = UpdateChangelog{
        manifest.version,
        manifest.date,
        {{QStringLiteral("New"),
          {QStringLiteral("Generation V box wallpapers can be changed."),
           QStringLiteral("The Dozoduz compares two games side by side.")}},
         {QStringLiteral("Fixed"), {QStringLiteral("Held items of Generation IV eggs keep their pocket.")}},
         {QStringLiteral("Performance"), {QStringLiteral("Large boxes scroll without stutter.")}}}};
    done({VerifiedFeed{manifest, {}, {}}, {}});
  }
  void download(const VerifiedFeed& feed, std::function<void(UpdateResult<StoredRelease>)> done) override
  {
    if (!holdDownload_)
      done({StoredRelease{feed.manifest, {}, {}, {}}, {}});
  }
  std::optional<UpdateFailure> checkEligible(const StoredRelease&) override
  {
    return UpdateFailure::of(UpdateError::notWritable);
  }
  void install(const StoredRelease&, std::function<void(std::optional<UpdateFailure>)>) override {}
  bool relaunch() override { return false; }

private:
  bool holdDownload_;
};

struct SheetWorld {
  QTemporaryDir dir;
  UserDefaults defaults{dir.filePath(QStringLiteral("settings.ini"))};
  DozoduzProfile profile{defaults};
};

SheetWorld& sheetWorld()
{
  static SheetWorld instance;
  return instance;
}

QWidget* onSheet(QWidget* content)
{
  return sheetAround(content, nullptr);
}

// A manager in the phase that `drive` leads it to; it lives as long as the tool.
UpdateManager& managerIn(bool holdDownload, const std::function<void(UpdateManager&)>& drive)
{
  auto* manager = new UpdateManager(sheetWorld().defaults, std::make_unique<SceneBackend>(holdDownload));
  sheetWorld().defaults.setBool(SettingsKeys::autoDownloadEnabled, false);
  drive(*manager);
  return *manager;
}

QWidget* updateSheet(bool holdDownload, const std::function<void(UpdateManager&)>& drive)
{
  return onSheet(new UpdateSheet(managerIn(holdDownload, drive), {}));
}

} // namespace

OSTREL_SCREENSHOT("settings", QSize(480, 640), [] {
  sheetWorld().profile.setOwned(quarn::GameVersion::emerald, true);
  sheetWorld().profile.setOwned(quarn::GameVersion::fireRed, true);
  sheetWorld().profile.setPreferredGame(quarn::GameVersion::leafGreen);
  sheetWorld().defaults.setBool(SettingsKeys::hasAskedAutoInstall, true);
  UpdateManager& updates = managerIn(false, [](UpdateManager&) {});
  sheetWorld().defaults.setBool(SettingsKeys::autoDownloadEnabled, true);
  return onSheet(new SettingsView(sheetWorld().defaults, sheetWorld().profile, updates, {}));
});

OSTREL_SCREENSHOT("whats-new", QSize(672, 620),
                  [] { return onSheet(new ChangelogView(AppChangelog::entries(), {})); });

OSTREL_SCREENSHOT("update-available", QSize(520, 520),
                  [] { return updateSheet(false, [](UpdateManager& m) { m.checkAutomatically(); }); });
OSTREL_SCREENSHOT("update-downloading", QSize(520, 520), [] {
  return updateSheet(true, [](UpdateManager& m) {
    m.checkAutomatically();
    m.downloadUpdate();
  });
});
OSTREL_SCREENSHOT("update-ready", QSize(520, 520),
                  [] { return updateSheet(false, [](UpdateManager& m) { m.checkManually(); }); });
OSTREL_SCREENSHOT("update-error", QSize(520, 520), [] {
  return updateSheet(false, [](UpdateManager& m) {
    m.checkManually();
    m.installUpdate();
  });
});

OSTREL_SCREENSHOT("update-optin", QSize(1440, 900), [] {
  auto* window = new QWidget;
  auto* background = new SuedeBackground(window);
  background->resize(1440, 900);
  new UpdateOptInPrompt([] {}, [] {}, QStringLiteral("releases.morvane.dev"), window);
  return window;
});

} // namespace ostrel::screenshots
