#include "OstrelTolv/Update/UpdateDownloader.h"

#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSslConfiguration>
#include <QTimer>
#include <QUuid>

#include "OstrelTolv/Update/FeedSignature.h"
#include "OstrelTolv/Update/ReleaseArchive.h"
#include "OstrelTolv/Update/ReleasePolicy.h"

namespace ostrel {
namespace detail {
namespace {

// Keeps no cookies in either direction.
class NoCookieJar : public QNetworkCookieJar {
public:
  using QNetworkCookieJar::QNetworkCookieJar;
  QList<QNetworkCookie> cookiesForUrl(const QUrl&) const override { return {}; }
  bool setCookiesFromUrl(const QList<QNetworkCookie>&, const QUrl&) override { return false; }
};

UpdateFailure timedOut()
{
  return UpdateFailure::other(QStringLiteral("The request timed out."));
}

// One GET with same-origin redirects, a byte cap and an overall deadline. Body bytes of a 2xx reply go to
// `sink`; it returns a failure to stop the transfer.
class Transfer : public QObject {
public:
  using Sink = std::function<std::optional<UpdateFailure>(const QByteArray&)>;
  using Done = std::function<void(std::optional<UpdateFailure>)>;

  Transfer(QNetworkAccessManager* network, const UpdateConfig& config, const QUrl& url,
           std::chrono::milliseconds deadline, std::int64_t cap, UpdateFailure overCap, Sink sink, Done done)
      : QObject(network), network_(network), config_(config), origin_(url), cap_(cap),
        overCap_(std::move(overCap)), sink_(std::move(sink)), done_(std::move(done))
  {
    deadline_.setSingleShot(true);
    connect(&deadline_, &QTimer::timeout, this, [this] { finish(timedOut()); });
    deadline_.start(deadline);
    if (!ReleasePolicy::isSameOrigin(url, origin_))
      QTimer::singleShot(0, this, [this] { finish(UpdateFailure::of(UpdateError::badResponse)); });
    else
      start(url);
  }

private:
  void start(const QUrl& url)
  {
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    request.setTransferTimeout(static_cast<int>(config_.transferTimeout.count()));
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    if (!config_.caCertificates.isEmpty())
      tls.setCaCertificates(config_.caCertificates);
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    request.setSslConfiguration(tls);
    reply_ = network_->get(request);
    reply_->setParent(this);
    reply_->setReadBufferSize(256 * 1024);
    connect(reply_, &QNetworkReply::readyRead, this, [this] { read(); });
    connect(reply_, &QNetworkReply::finished, this, [this] { replyFinished(); });
  }

  int status() const { return reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); }

  void read()
  {
    if (finished_)
      return;
    const int code = status();
    if (code >= 300 && code < 400)
      return; // handled when the reply ends
    if (code < 200 || code > 299) {
      finish(UpdateFailure::of(UpdateError::badResponse));
      return;
    }
    const QByteArray bytes = reply_->readAll();
    received_ += bytes.size();
    if (received_ > cap_) {
      finish(overCap_);
      return;
    }
    if (auto failure = sink_(bytes))
      finish(*failure);
  }

  void replyFinished()
  {
    if (finished_)
      return;
    const int code = status();
    if (code >= 300 && code < 400) {
      const QUrl location(QString::fromUtf8(reply_->rawHeader("Location")), QUrl::StrictMode);
      const QUrl next = reply_->url().resolved(location);
      if (++redirects_ > config_.maxRedirects || !location.isValid() || location.isEmpty() ||
          !ReleasePolicy::isSameOrigin(next, origin_)) {
        finish(UpdateFailure::of(UpdateError::badResponse));
        return;
      }
      reply_->disconnect(this);
      reply_->deleteLater();
      start(next);
      return;
    }
    if (reply_->error() == QNetworkReply::OperationCanceledError ||
        reply_->error() == QNetworkReply::TimeoutError) {
      finish(timedOut());
      return;
    }
    if (code != 0 && (code < 200 || code > 299)) {
      finish(UpdateFailure::of(UpdateError::badResponse));
      return;
    }
    if (reply_->error() != QNetworkReply::NoError) {
      finish(UpdateFailure::other(reply_->errorString()));
      return;
    }
    read();
    if (!finished_)
      finish(std::nullopt);
  }

  void finish(std::optional<UpdateFailure> failure)
  {
    if (finished_)
      return;
    finished_ = true;
    deadline_.stop();
    if (reply_) {
      reply_->disconnect(this);
      // Aborting from inside the reply's own signal makes it report twice; stop it once control returns.
      if (reply_->isRunning())
        QMetaObject::invokeMethod(reply_, &QNetworkReply::abort, Qt::QueuedConnection);
    }
    auto done = std::move(done_);
    deleteLater();
    done(std::move(failure));
  }

  QNetworkAccessManager* network_;
  const UpdateConfig& config_;
  QUrl origin_;
  std::int64_t cap_;
  UpdateFailure overCap_;
  Sink sink_;
  Done done_;
  QTimer deadline_;
  QNetworkReply* reply_ = nullptr;
  std::int64_t received_ = 0;
  int redirects_ = 0;
  bool finished_ = false;
};

// Creates the updates folder owner-only.
void prepareUpdatesFolder(const QString& folder)
{
  if (!QDir().mkpath(folder) || ::chmod(QFile::encodeName(folder).constData(), 0700) != 0)
    throw UpdateException(
        UpdateFailure::other(QStringLiteral("Couldn't create the updates folder %1.").arg(folder)));
}

void writePrivateFile(const QString& path, const QByteArray& bytes)
{
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner) ||
      file.write(bytes) != bytes.size() || !file.commit())
    throw UpdateException(UpdateFailure::other(file.errorString()));
}

} // namespace

class DownloadWorker : public QObject {
public:
  explicit DownloadWorker(const UpdateConfig& config) : config_(config) {}

  void fetchFeed(std::function<void(UpdateResult<VerifiedFeed>)> done)
  {
    auto feed = std::make_shared<QByteArray>();
    auto signature = std::make_shared<QByteArray>();
    const UpdateFailure overCap = UpdateFailure::of(UpdateError::badResponse);
    QUrl signatureURL = config_.feedURL;
    signatureURL.setPath(signatureURL.path() + QStringLiteral(".sig"));
    auto collect = [](std::shared_ptr<QByteArray> into) {
      return [into](const QByteArray& bytes) -> std::optional<UpdateFailure> {
        into->append(bytes);
        return std::nullopt;
      };
    };
    new Transfer(network(), config_, config_.feedURL, config_.feedDeadline, config_.maxFeedBytes, overCap,
                 collect(feed), [=, this](std::optional<UpdateFailure> failure) {
                   if (failure) {
                     done({std::nullopt, *failure});
                     return;
                   }
                   new Transfer(network(), config_, signatureURL, config_.feedDeadline, config_.maxFeedBytes,
                                overCap, collect(signature), [=, this](std::optional<UpdateFailure> failure) {
                                  if (failure) {
                                    done({std::nullopt, *failure});
                                    return;
                                  }
                                  try {
                                    FeedSignature::verify(*feed, *signature, config_.publicKeys);
                                    VerifiedFeed verified{UpdateManifest::decode(*feed), *feed, *signature};
                                    ReleasePolicy::checkFeed(verified.manifest, config_);
                                    done({verified, {}});
                                  } catch (const UpdateException& error) {
                                    done({std::nullopt, error.failure()});
                                  }
                                });
                 });
  }

  void download(const VerifiedFeed& feed, std::function<void(UpdateResult<StoredRelease>)> done)
  {
    // The manifest is taken again from the signed bytes, never from the caller's copy.
    UpdateManifest manifest;
    QString partPath;
    int fd = -1;
    try {
      FeedSignature::verify(feed.feed, feed.signature, config_.publicKeys);
      manifest = UpdateManifest::decode(feed.feed);
      ReleasePolicy::checkFeed(manifest, config_);
      prepareUpdatesFolder(config_.updatesFolder);
      partPath =
          QDir(config_.updatesFolder)
              .filePath(
                  QStringLiteral("download-%1.part").arg(QUuid::createUuid().toString(QUuid::WithoutBraces)));
      fd = ::open(QFile::encodeName(partPath).constData(),
                  O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
      // The lock, held until the part file is stored or removed, tells a starting manager that this
      // download is alive (clearStalePartFiles).
      if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        fd = -1;
        QFile::remove(partPath);
      }
      if (fd < 0)
        throw UpdateException(UpdateFailure::other(QStringLiteral("Couldn't create %1.").arg(partPath)));
    } catch (const UpdateException& error) {
      done({std::nullopt, error.failure()});
      return;
    }
    struct State {
      int fd;
      QString partPath;
      QCryptographicHash hash{QCryptographicHash::Sha256};
      std::int64_t written = 0;
      void close()
      {
        if (fd >= 0)
          ::close(fd);
        fd = -1;
      }
      ~State() { close(); }
    };
    auto state = std::make_shared<State>();
    state->fd = fd;
    state->partPath = partPath;
    const UpdateFailure mismatch = UpdateFailure::of(UpdateError::checksumMismatch);
    auto sink = [state](const QByteArray& bytes) -> std::optional<UpdateFailure> {
      const char* data = bytes.constData();
      qsizetype left = bytes.size();
      while (left > 0) {
        const ssize_t n = ::write(state->fd, data, static_cast<std::size_t>(left));
        if (n < 0 && errno == EINTR)
          continue;
        if (n <= 0)
          return UpdateFailure::other(QStringLiteral("Couldn't write the downloaded update."));
        data += n;
        left -= n;
      }
      state->hash.addData(bytes);
      state->written += bytes.size();
      return std::nullopt;
    };
    new Transfer(network(), config_, manifest.downloadURL, config_.archiveDeadline, manifest.sizeBytes,
                 mismatch, sink, [=, this](std::optional<UpdateFailure> failure) {
                   try {
                     if (failure)
                       throw UpdateException(*failure);
                     if (state->written != manifest.sizeBytes ||
                         state->hash.result().toHex() != manifest.sha256.toLower().toLatin1())
                       throw UpdateException(UpdateError::checksumMismatch);
                     // The file stays open (and locked) while it is inspected and stored.
                     if (::fsync(state->fd) != 0)
                       throw UpdateException(
                           UpdateFailure::other(QStringLiteral("Couldn't write the downloaded update.")));
                     ReleaseArchive::inspect(state->partPath, manifest.version, config_.currentVersion,
                                             config_.archiveLimits);
                     StoredRelease stored = store({manifest, feed.feed, feed.signature}, state->partPath);
                     state->close();
                     done({std::move(stored), {}});
                   } catch (const UpdateException& error) {
                     QFile::remove(state->partPath);
                     state->close();
                     done({std::nullopt, error.failure()});
                   }
                 });
  }

private:
  QNetworkAccessManager* network()
  {
    if (!network_) {
      network_ = new QNetworkAccessManager(this);
      network_->setCookieJar(new NoCookieJar(network_));
      network_->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
      network_->setStrictTransportSecurityEnabled(false);
    }
    return network_;
  }

  StoredRelease store(const VerifiedFeed& feed, const QString& partPath)
  {
    StoredRelease stored = UpdateDownloader::storedNames(feed.manifest, config_);
    writePrivateFile(stored.feedPath, feed.feed);
    writePrivateFile(stored.signaturePath, feed.signature);
    QFile::remove(stored.archivePath);
    if (::rename(QFile::encodeName(partPath).constData(),
                 QFile::encodeName(stored.archivePath).constData()) != 0)
      throw UpdateException(UpdateFailure::other(QStringLiteral("Couldn't store the downloaded update.")));
    // Make the rename itself durable before the release is reported ready.
    const int folderFd =
        ::open(QFile::encodeName(config_.updatesFolder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
      ::fsync(folderFd);
      ::close(folderFd);
    }
    // Older releases' files go; only names this updater gives are touched.
    const QString keep = QStringLiteral("OstrelTolv-%1-%2").arg(feed.manifest.version, config_.architecture);
    QDir folder(config_.updatesFolder);
    for (const QString& name :
         folder.entryList({QStringLiteral("OstrelTolv-*")}, QDir::Files | QDir::System)) {
      if (!name.startsWith(keep + u'.'))
        folder.remove(name);
    }
    return stored;
  }

  UpdateConfig config_;
  QNetworkAccessManager* network_ = nullptr;
};

} // namespace detail

UpdateDownloader::UpdateDownloader(UpdateConfig config, QObject* parent)
    : QObject(parent), config_(std::move(config)), worker_(new detail::DownloadWorker(config_))
{
  thread_.setObjectName(QStringLiteral("UpdateDownloader"));
  worker_->moveToThread(&thread_);
  connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
  thread_.start();
}

UpdateDownloader::~UpdateDownloader()
{
  thread_.quit();
  thread_.wait();
}

int UpdateDownloader::clearStalePartFiles(const QString& updatesFolder)
{
  if (updatesFolder.isEmpty())
    return 0;
  static const QRegularExpression partName(
      QStringLiteral("\\Adownload-[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\.part\\z"));
  const QDir folder(updatesFolder);
  int removed = 0;
  for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks)) {
    if (!partName.match(name).hasMatch())
      continue;
    const QByteArray path = QFile::encodeName(folder.filePath(name));
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
      continue;
    struct stat status {};
    // Only a plain file that no running download holds.
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::unlink(path.constData()) == 0)
      ++removed;
    ::close(fd);
  }
  return removed;
}

StoredRelease UpdateDownloader::storedNames(const UpdateManifest& manifest, const UpdateConfig& config)
{
  const QDir folder(config.updatesFolder);
  const QString base = QStringLiteral("OstrelTolv-%1-%2").arg(manifest.version, config.architecture);
  return {manifest, folder.filePath(base + QStringLiteral(".tar.xz")),
          folder.filePath(base + QStringLiteral(".update.json")),
          folder.filePath(base + QStringLiteral(".update.json.sig"))};
}

void UpdateDownloader::fetchFeed(std::function<void(UpdateResult<VerifiedFeed>)> done)
{
  QPointer<UpdateDownloader> self(this);
  auto* worker = worker_;
  QMetaObject::invokeMethod(
      worker,
      [worker, self, done = std::move(done)] {
        worker->fetchFeed([self, done](UpdateResult<VerifiedFeed> result) {
          QMetaObject::invokeMethod(
              self.data(), [done, result] { done(result); }, Qt::QueuedConnection);
        });
      },
      Qt::QueuedConnection);
}

void UpdateDownloader::download(const VerifiedFeed& feed,
                                std::function<void(UpdateResult<StoredRelease>)> done)
{
  QPointer<UpdateDownloader> self(this);
  auto* worker = worker_;
  QMetaObject::invokeMethod(
      worker,
      [worker, self, feed, done = std::move(done)] {
        worker->download(feed, [self, done](UpdateResult<StoredRelease> result) {
          QMetaObject::invokeMethod(
              self.data(), [done, result] { done(result); }, Qt::QueuedConnection);
        });
      },
      Qt::QueuedConnection);
}

} // namespace ostrel
