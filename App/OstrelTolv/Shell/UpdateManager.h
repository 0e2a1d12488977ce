#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QObject>
#include <QString>

#include "OstrelTolv/Update/InstallPlan.h"
#include "OstrelTolv/Update/UpdateConfig.h"
#include "OstrelTolv/Update/UpdateDownloader.h"
#include "OstrelTolv/Update/UpdateError.h"
#include "OstrelTolv/Update/UpdateManifest.h"

namespace ostrel {

class UserDefaults;

// Where the self-updater stands. `manifest` is set in available and ready, `failure` in error.
struct UpdatePhase {
  enum class Kind { idle, checking, upToDate, available, downloading, ready, installing, error };
  Kind kind = Kind::idle;
  std::optional<UpdateManifest> manifest;
  std::optional<UpdateFailure> failure;

  static UpdatePhase of(Kind kind) { return {kind, std::nullopt, std::nullopt}; }
  static UpdatePhase available(UpdateManifest manifest) { return {Kind::available, std::move(manifest), {}}; }
  static UpdatePhase ready(UpdateManifest manifest) { return {Kind::ready, std::move(manifest), {}}; }
  static UpdatePhase error(UpdateFailure failure) { return {Kind::error, std::nullopt, std::move(failure)}; }
  bool operator==(const UpdatePhase&) const = default;
};

// Everything the manager asks of the network, the disk and the process. Completion handlers run on the
// manager's thread.
class UpdateBackend {
public:
  virtual ~UpdateBackend() = default;

  // The running version the feed is compared with.
  virtual QString currentVersion() const = 0;
  // The release server's host name, shown to the user.
  virtual QString feedHost() const = 0;
  // Where downloads are kept ("Reveal Download" opens it).
  virtual QString updatesFolder() const = 0;
  // The signed feed, verified.
  virtual void fetchFeed(std::function<void(UpdateResult<VerifiedFeed>)> done) = 0;
  // The release archive, stored, hashed and inspected.
  virtual void download(const VerifiedFeed& feed, std::function<void(UpdateResult<StoredRelease>)> done) = 0;
  // Whether this copy can replace itself with `release`: nothing when it can, else the failure (notWritable
  // for a copy outside an updatable layout).
  virtual std::optional<UpdateFailure> checkEligible(const StoredRelease& release) = 0;
  // Installs `release` and switches to it; `done` gets nothing on success.
  virtual void install(const StoredRelease& release,
                       std::function<void(std::optional<UpdateFailure>)> done) = 0;
  // Starts the newly installed version with "--after-update"; false when it could not be started.
  virtual bool relaunch() = 0;
  // Removes what downloads of ended processes left behind; called when the manager starts.
  virtual void clearStaleDownloads() {}
};

// The self-updater: the opt-in question at first launch, automatic and manual checks of the signed feed,
// the download of a newer release, and on request its install and a relaunch on the new version. Without a
// backend (a build without a feed) the updater is off: no prompt, no check. One check or download runs at a
// time. Main thread only.
class UpdateManager : public QObject {
  Q_OBJECT

public:
  // Asked before quitting for an install; false keeps the application (and the update) as it is.
  using ConfirmQuit = std::function<bool()>;
  // Ends the application normally, without asking again.
  using Quit = std::function<void()>;

  // Settings are read and written in `defaults`, which must outlive the manager. Starting clears the part
  // files of downloads that a killed process left.
  explicit UpdateManager(UserDefaults& defaults, std::unique_ptr<UpdateBackend> backend = nullptr,
                         QObject* parent = nullptr);
  ~UpdateManager() override;

  // The one instance, over the standard user defaults and the build's feed; created on first use.
  static UpdateManager& shared();
  // Replaces the shared instance (tests); the previous one stays alive for references handed out.
  static void installShared(std::unique_ptr<UpdateManager> manager);

  // "Updates aren't available for this build."
  static QString unavailableMessage();

  // Whether this build has a feed to check.
  bool isAvailable() const { return backend_ != nullptr; }
  QString currentVersion() const;
  // The release server's host; empty when the updater is off.
  QString feedHost() const;

  // The launch step: the opt-in question once, then an automatic check when the user allowed it.
  virtual void onLaunch();
  // "Check for Updates…": opens the sheet and checks, downloading a newer release at once.
  virtual void checkManually();
  // The answers of the opt-in prompt.
  void enableAutoUpdates();
  void declineAutoUpdates();
  // The automatic check (the settings switch starts one when turned on).
  void checkAutomatically();
  // Downloads the release of the available phase.
  void downloadUpdate();
  // Installs the ready release, restarts on it and quits.
  void installUpdate();
  // Opens the updates folder (offered after notWritable).
  void revealStagedUpdate();
  // Closes the sheet; an error returns to idle.
  void dismissSheet();

  void setConfirmQuit(ConfirmQuit confirm) { confirmQuit_ = std::move(confirm); }
  void setQuit(Quit quit) { quit_ = std::move(quit); }

  const UpdatePhase& phase() const { return phase_; }
  bool isBusy() const { return busy_; }
  bool showOptInPrompt() const { return showOptInPrompt_; }
  bool showSheet() const { return showSheet_; }
  void setShowSheet(bool shown);

signals:
  void phaseChanged();
  void showOptInPromptChanged(bool shown);
  void showSheetChanged(bool shown);

protected:
  void setShowOptInPrompt(bool shown);
  UserDefaults& defaults() { return defaults_; }

private:
  void check(bool manual);
  void download(const VerifiedFeed& feed, bool promptWhenReady);
  void setPhase(UpdatePhase phase);
  void fail(UpdateFailure failure, bool openSheet);

  UserDefaults& defaults_;
  std::unique_ptr<UpdateBackend> backend_;
  ConfirmQuit confirmQuit_;
  Quit quit_;
  UpdatePhase phase_;
  std::optional<VerifiedFeed> feed_;
  std::optional<StoredRelease> staged_;
  bool busy_ = false;
  bool showOptInPrompt_ = false;
  bool showSheet_ = false;
};

// Describes the running copy for an install of `release` (InstallEnvironment::detect by default).
using InstallEnvironmentProvider = std::function<InstallEnvironment(const StoredRelease& release)>;
// The real backend over `config`: its downloader, the installer over the user-level layout and a relaunch of
// <root>/current/bin/ostreltolv. Nothing when `config` has no https feed URL or no pinned key: nothing
// unsigned or in the clear is ever fetched.
std::unique_ptr<UpdateBackend> makeUpdateBackend(UpdateConfig config,
                                                 InstallEnvironmentProvider environment = {});

} // namespace ostrel
