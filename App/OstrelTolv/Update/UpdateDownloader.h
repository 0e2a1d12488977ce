#pragma once

#include <functional>
#include <optional>

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QThread>

#include "OstrelTolv/Update/UpdateConfig.h"
#include "OstrelTolv/Update/UpdateError.h"
#include "OstrelTolv/Update/UpdateManifest.h"

namespace ostrel {

// A feed whose signature verified, with the exact bytes it was verified from.
struct VerifiedFeed {
  UpdateManifest manifest;
  QByteArray feed;
  QByteArray signature;
};

// A downloaded, hashed and inspected release in the updates folder, with its feed and signature beside it.
struct StoredRelease {
  UpdateManifest manifest;
  QString archivePath;
  QString feedPath;
  QString signaturePath;
};

template <class T> struct UpdateResult {
  std::optional<T> value;
  UpdateFailure failure;
  bool ok() const { return value.has_value(); }
};

namespace detail {
class DownloadWorker;
}

// The updater's network side. Requests, hashing and archive inspection run on a thread of its own; each
// completion handler is called on the thread that owns this object.
class UpdateDownloader : public QObject {
  Q_OBJECT
public:
  explicit UpdateDownloader(UpdateConfig config, QObject* parent = nullptr);
  ~UpdateDownloader() override;

  // Fetches the feed and its signature (feedURL + ".sig"), verifies the signature before reading the feed,
  // decodes it and applies the release rules.
  void fetchFeed(std::function<void(UpdateResult<VerifiedFeed>)> done);
  // Verifies the feed's signature again and takes the manifest from its bytes. Streams the archive into a
  // private part file with the exact size and digest required, inspects it, then stores it under its release
  // name. On failure the part file is removed and nothing else is written.
  void download(const VerifiedFeed& feed, std::function<void(UpdateResult<StoredRelease>)> done);

  // Removes the part files ("download-<uuid>.part") that downloads of ended processes left in
  // `updatesFolder`. A running download keeps its part file locked, so it stays; links, folders and other
  // names are left alone. Returns how many files went.
  static int clearStalePartFiles(const QString& updatesFolder);

  // The stored names of a release: "OstrelTolv-<version>-<architecture>" + ".tar.xz", ".update.json", ".sig".
  static StoredRelease storedNames(const UpdateManifest& manifest, const UpdateConfig& config);

private:
  UpdateConfig config_;
  QThread thread_;
  detail::DownloadWorker* worker_ = nullptr;
};

} // namespace ostrel
