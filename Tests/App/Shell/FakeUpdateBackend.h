#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "OstrelTolv/Shell/UpdateManager.h"

namespace shellfix {

// A manifest of `version` with a changelog.
inline ostrel::UpdateManifest manifestOf(const QString& version)
{
  ostrel::UpdateManifest manifest;
  manifest.version = version;
  manifest.displayVersion = version;
  manifest.date = QStringLiteral("2026-12-01");
  manifest.sizeBytes = 12'500'000;
  manifest.changelog =
      ostrel::UpdateChangelog{version, std::nullopt, {{"Fixed", {"a fix"}}, {"New", {"a feature"}}}};
  return manifest;
}

// Holds each request until the test answers it, and counts them.
class FakeUpdateBackend : public ostrel::UpdateBackend {
public:
  QString currentVersion() const override { return QStringLiteral("1.0"); }
  QString feedHost() const override { return QStringLiteral("releases.example.org"); }
  QString updatesFolder() const override { return QStringLiteral("/tmp/updates-folder"); }
  void fetchFeed(std::function<void(ostrel::UpdateResult<ostrel::VerifiedFeed>)> done) override
  {
    ++fetches;
    pendingFeed = std::move(done);
  }
  void download(const ostrel::VerifiedFeed&,
                std::function<void(ostrel::UpdateResult<ostrel::StoredRelease>)> done) override
  {
    ++downloads;
    pendingDownload = std::move(done);
  }
  std::optional<ostrel::UpdateFailure> checkEligible(const ostrel::StoredRelease&) override
  {
    return eligibility;
  }
  void install(const ostrel::StoredRelease&,
               std::function<void(std::optional<ostrel::UpdateFailure>)> done) override
  {
    ++installs;
    done(installFailure);
  }
  bool relaunch() override
  {
    ++relaunches;
    return true;
  }

  // Answers the pending feed request with `version`, or with a failure.
  void answerFeed(const QString& version)
  {
    auto done = std::exchange(pendingFeed, {});
    done({ostrel::VerifiedFeed{manifestOf(version), "{}", "sig"}, {}});
  }
  void failFeed(const QString& message)
  {
    auto done = std::exchange(pendingFeed, {});
    done({std::nullopt, ostrel::UpdateFailure::other(message)});
  }
  void answerDownload()
  {
    auto done = std::exchange(pendingDownload, {});
    done({ostrel::StoredRelease{manifestOf("2.0"), "/tmp/a.tar.xz", "/tmp/a.json", "/tmp/a.sig"}, {}});
  }
  void failDownload(ostrel::UpdateError error)
  {
    auto done = std::exchange(pendingDownload, {});
    done({std::nullopt, ostrel::UpdateFailure::of(error)});
  }

  int fetches = 0;
  int downloads = 0;
  int installs = 0;
  int relaunches = 0;
  std::optional<ostrel::UpdateFailure> eligibility;
  std::optional<ostrel::UpdateFailure> installFailure;
  std::function<void(ostrel::UpdateResult<ostrel::VerifiedFeed>)> pendingFeed;
  std::function<void(ostrel::UpdateResult<ostrel::StoredRelease>)> pendingDownload;
};

} // namespace shellfix
