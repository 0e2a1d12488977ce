#pragma once

#include <chrono>
#include <cstdint>

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QUrl>

namespace ostrel {

// A pinned feed-signing key: its identifier and its 32-byte Ed25519 public key.
struct UpdatePublicKey {
  QString keyId;
  QByteArray key;
};

// Caps applied while reading a release archive.
struct ArchiveLimits {
  std::int64_t maxEntries = 20000;
  std::int64_t maxTotalBytes = std::int64_t{2} << 30;
  int maxPathLength = 1024;
};

// Everything the updater takes from the build and the system. The release build's values are fixed at
// configure time (`standard()`); tests build one directly.
struct UpdateConfig {
  QUrl feedURL;
  QList<UpdatePublicKey> publicKeys;
  QString currentVersion;
  // "linux-x86_64" or "linux-aarch64".
  QString architecture;
  // The running C library's version, compared with the feed's minimum.
  QString systemLibcVersion;
  // Where downloads are kept (0700).
  QString updatesFolder;
  // Trust anchors for HTTPS; empty means the system's.
  QList<QSslCertificate> caCertificates;

  std::chrono::milliseconds transferTimeout{45'000};
  std::chrono::milliseconds feedDeadline{60'000};
  std::chrono::milliseconds archiveDeadline{600'000};
  std::int64_t maxFeedBytes = 256 * 1024;
  std::int64_t maxArchiveBytes = std::int64_t{512} << 20;
  int maxRedirects = 3;
  ArchiveLimits archiveLimits;

  static UpdateConfig standard();
};

// The identifier every release's release.json must carry.
inline const QString releaseIdentifier = QStringLiteral("dev.morvane.ostreltolv");
// Prefix signed before the feed's bytes, so a signature made for anything else never verifies a feed.
inline constexpr char feedSignatureDomain[] = "OstrelTolv update feed v1\n";

QString buildArchitecture();
QString runningLibcVersion();
// The feed's address from the build's text: only an https address with a host and no user-info; anything
// else (plain http among them) gives an empty address, which turns the updater off.
QUrl feedURLFromText(const QString& text);
// "id=base64,id=base64"; malformed entries are skipped.
QList<UpdatePublicKey> parsePublicKeys(const QString& text);

} // namespace ostrel
