#include "OstrelTolv/Shell/UpdateManager.h"

#include <QDir>
#include <QProcess>
#include <QUrl>

#include "OstrelTolv/Desktop/DesktopServices.h"
#include "OstrelTolv/Platform/SettingsKeys.h"
#include "OstrelTolv/Platform/SharedInstance.h"
#include "OstrelTolv/Platform/UserDefaults.h"
#include "OstrelTolv/Shell/BuildInfo.h"
#include "OstrelTolv/Update/FileOps.h"
#include "OstrelTolv/Update/InstallExecutor.h"
#include "OstrelTolv/Update/SemanticVersion.h"

namespace ostrel {
namespace {

SharedInstance<UpdateManager>& sharedManager()
{
  static SharedInstance<UpdateManager> instance;
  return instance;
}

class StandardUpdateBackend : public UpdateBackend {
public:
  StandardUpdateBackend(UpdateConfig config, InstallEnvironmentProvider environment)
      : config_(std::move(config)), environment_(std::move(environment)), downloader_(config_),
        executor_(config_, ops_)
  {
    if (!environment_)
      environment_ = [version = config_.currentVersion](const StoredRelease& release) {
        return InstallEnvironment::detect(release, version);
      };
  }

  QString currentVersion() const override { return config_.currentVersion; }
  QString feedHost() const override { return config_.feedURL.host(); }
  QString updatesFolder() const override { return config_.updatesFolder; }

  void fetchFeed(std::function<void(UpdateResult<VerifiedFeed>)> done) override
  {
    downloader_.fetchFeed(std::move(done));
  }

  void download(const VerifiedFeed& feed, std::function<void(UpdateResult<StoredRelease>)> done) override
  {
    downloader_.download(feed, std::move(done));
  }

  std::optional<UpdateFailure> checkEligible(const StoredRelease& release) override
  {
    plan_.reset();
    try {
      plan_ = buildInstallPlan(environment_(release));
    } catch (const UpdateException& error) {
      return error.failure();
    }
    return std::nullopt;
  }

  void install(const StoredRelease& release, std::function<void(std::optional<UpdateFailure>)> done) override
  {
    if (!plan_ || plan_->release.archivePath != release.archivePath) {
      if (auto failure = checkEligible(release)) {
        done(std::move(failure));
        return;
      }
    }
    executor_.runAsync(*plan_, &context_, std::move(done));
  }

  void clearStaleDownloads() override { UpdateDownloader::clearStalePartFiles(config_.updatesFolder); }

  bool relaunch() override
  {
    if (!plan_)
      return false;
    // The new version is started directly: no shell, no script.
    const QString binary = QDir(plan_->root).filePath(QStringLiteral("current/bin/ostreltolv"));
    return QProcess::startDetached(binary, {QStringLiteral("--after-update")});
  }

private:
  UpdateConfig config_;
  InstallEnvironmentProvider environment_;
  UpdateDownloader downloader_;
  FileOps ops_;
  InstallExecutor executor_;
  QObject context_;
  std::optional<InstallPlan> plan_;
};

} // namespace

std::unique_ptr<UpdateBackend> makeUpdateBackend(UpdateConfig config, InstallEnvironmentProvider environment)
{
  if (config.feedURL.scheme() != QStringLiteral("https") || config.publicKeys.isEmpty())
    return nullptr;
  return std::make_unique<StandardUpdateBackend>(std::move(config), std::move(environment));
}

UpdateManager::UpdateManager(UserDefaults& defaults, std::unique_ptr<UpdateBackend> backend, QObject* parent)
    : QObject(parent), defaults_(defaults), backend_(std::move(backend))
{
  if (backend_)
    backend_->clearStaleDownloads();
}

UpdateManager::~UpdateManager() = default;

UpdateManager& UpdateManager::shared()
{
  return sharedManager().get([] {
    return std::make_unique<UpdateManager>(UserDefaults::standard(),
                                           makeUpdateBackend(UpdateConfig::standard()));
  });
}

void UpdateManager::installShared(std::unique_ptr<UpdateManager> manager)
{
  sharedManager().install(std::move(manager));
}

QString UpdateManager::unavailableMessage()
{
  return QStringLiteral("Updates aren't available for this build.");
}

QString UpdateManager::currentVersion() const
{
  return backend_ ? backend_->currentVersion() : BuildInfo::version();
}

QString UpdateManager::feedHost() const
{
  return backend_ ? backend_->feedHost() : QString();
}

void UpdateManager::onLaunch()
{
  if (!backend_)
    return;
  if (!defaults_.boolValue(SettingsKeys::hasAskedAutoInstall, SettingsKeys::hasAskedAutoInstallDefault)) {
    setShowOptInPrompt(true);
    return;
  }
  if (defaults_.boolValue(SettingsKeys::autoDownloadEnabled, SettingsKeys::autoDownloadEnabledDefault))
    check(false);
}

void UpdateManager::checkManually()
{
  setShowSheet(true);
  if (!backend_) {
    setPhase(UpdatePhase::error(UpdateFailure::other(unavailableMessage())));
    return;
  }
  check(true);
}

void UpdateManager::enableAutoUpdates()
{
  defaults_.setBool(SettingsKeys::hasAskedAutoInstall, true);
  defaults_.setBool(SettingsKeys::autoDownloadEnabled, true);
  setShowOptInPrompt(false);
  check(false);
}

void UpdateManager::declineAutoUpdates()
{
  defaults_.setBool(SettingsKeys::hasAskedAutoInstall, true);
  defaults_.setBool(SettingsKeys::autoDownloadEnabled, false);
  setShowOptInPrompt(false);
}

void UpdateManager::checkAutomatically()
{
  check(false);
}

void UpdateManager::check(bool manual)
{
  if (!backend_ || busy_)
    return;
  busy_ = true;
  setPhase(UpdatePhase::of(UpdatePhase::Kind::checking));
  backend_->fetchFeed([this, manual](UpdateResult<VerifiedFeed> result) {
    busy_ = false;
    if (!result.ok()) {
      // A failed automatic check opens nothing; a manual one shows in the open sheet.
      fail(result.failure, false);
      return;
    }
    const UpdateManifest& manifest = result.value->manifest;
    if (SemanticVersion::compare(manifest.version, backend_->currentVersion()) !=
        SemanticVersion::Order::descending) {
      setPhase(UpdatePhase::of(UpdatePhase::Kind::upToDate));
      return;
    }
    feed_ = *result.value;
    setPhase(UpdatePhase::available(manifest));
    if (manual ||
        defaults_.boolValue(SettingsKeys::autoDownloadEnabled, SettingsKeys::autoDownloadEnabledDefault))
      download(*feed_, true);
  });
}

void UpdateManager::downloadUpdate()
{
  if (phase_.kind == UpdatePhase::Kind::available && feed_)
    download(*feed_, true);
}

void UpdateManager::download(const VerifiedFeed& feed, bool promptWhenReady)
{
  if (!backend_ || busy_)
    return;
  busy_ = true;
  setPhase(UpdatePhase::of(UpdatePhase::Kind::downloading));
  backend_->download(feed, [this, promptWhenReady](UpdateResult<StoredRelease> result) {
    busy_ = false;
    if (!result.ok()) {
      fail(result.failure, promptWhenReady);
      return;
    }
    staged_ = *result.value;
    setPhase(UpdatePhase::ready(staged_->manifest));
    if (promptWhenReady)
      setShowSheet(true);
  });
}

void UpdateManager::installUpdate()
{
  if (phase_.kind != UpdatePhase::Kind::ready || !staged_ || busy_)
    return;
  if (auto failure = backend_->checkEligible(*staged_)) {
    fail(std::move(*failure), true);
    return;
  }
  // Unsaved work is the user's to discard: Cancel leaves everything as it was.
  if (confirmQuit_ && !confirmQuit_())
    return;
  busy_ = true;
  setPhase(UpdatePhase::of(UpdatePhase::Kind::installing));
  backend_->install(*staged_, [this](std::optional<UpdateFailure> failure) {
    busy_ = false;
    if (failure) {
      fail(std::move(*failure), true);
      return;
    }
    if (!backend_->relaunch()) {
      fail(UpdateFailure::other(QStringLiteral("The update was installed, but the new version couldn't be "
                                               "started. Quit Ostrel Tolv and open it again.")),
           true);
      return;
    }
    if (quit_)
      quit_();
  });
}

void UpdateManager::revealStagedUpdate()
{
  if (backend_)
    Desktop::openUrl(QUrl::fromLocalFile(backend_->updatesFolder()));
}

void UpdateManager::dismissSheet()
{
  setShowSheet(false);
  if (phase_.kind == UpdatePhase::Kind::error)
    setPhase(UpdatePhase::of(UpdatePhase::Kind::idle));
}

void UpdateManager::fail(UpdateFailure failure, bool openSheet)
{
  setPhase(UpdatePhase::error(std::move(failure)));
  if (openSheet)
    setShowSheet(true);
}

void UpdateManager::setPhase(UpdatePhase phase)
{
  if (phase_ == phase)
    return;
  phase_ = std::move(phase);
  emit phaseChanged();
}

void UpdateManager::setShowSheet(bool shown)
{
  if (showSheet_ == shown)
    return;
  showSheet_ = shown;
  emit showSheetChanged(shown);
}

void UpdateManager::setShowOptInPrompt(bool shown)
{
  if (showOptInPrompt_ == shown)
    return;
  showOptInPrompt_ = shown;
  emit showOptInPromptChanged(shown);
}

} // namespace ostrel
