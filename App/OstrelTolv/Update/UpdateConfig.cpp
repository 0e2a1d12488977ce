#include "OstrelTolv/Update/UpdateConfig.h"

#include <gnu/libc-version.h>

#include "OstrelTolv/Platform/AppPaths.h"

#ifndef OSTREL_VERSION
#error "OSTREL_VERSION must be defined by the build"
#endif
#ifndef OSTREL_UPDATE_FEED_URL
#error "OSTREL_UPDATE_FEED_URL must be defined by the build"
#endif
#ifndef OSTREL_UPDATE_PUBLIC_KEYS
#error "OSTREL_UPDATE_PUBLIC_KEYS must be defined by the build"
#endif

namespace ostrel {

QString buildArchitecture()
{
#if defined(__x86_64__)
  return QStringLiteral("linux-x86_64");
#elif defined(__aarch64__)
  return QStringLiteral("linux-aarch64");
#else
  return QStringLiteral("linux-unsupported");
#endif
}

QString runningLibcVersion()
{
  return QString::fromLatin1(gnu_get_libc_version());
}

QList<UpdatePublicKey> parsePublicKeys(const QString& text)
{
  QList<UpdatePublicKey> keys;
  for (const QString& entry : text.split(u',', Qt::SkipEmptyParts)) {
    const qsizetype equals = entry.indexOf(u'=');
    if (equals <= 0)
      continue;
    const auto decoded = QByteArray::fromBase64Encoding(entry.mid(equals + 1).trimmed().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (decoded && decoded.decoded.size() == 32)
      keys.append({entry.left(equals).trimmed(), decoded.decoded});
  }
  return keys;
}

QUrl feedURLFromText(const QString& text)
{
  const QUrl url(text, QUrl::StrictMode);
  if (!url.isValid() || url.scheme() != QStringLiteral("https") || url.host().isEmpty() ||
      !url.userInfo().isEmpty())
    return {};
  return url;
}

UpdateConfig UpdateConfig::standard()
{
  UpdateConfig config;
  config.feedURL = feedURLFromText(QStringLiteral(OSTREL_UPDATE_FEED_URL));
  config.publicKeys = parsePublicKeys(QStringLiteral(OSTREL_UPDATE_PUBLIC_KEYS));
  config.currentVersion = QStringLiteral(OSTREL_VERSION);
  config.architecture = buildArchitecture();
  config.systemLibcVersion = runningLibcVersion();
  config.updatesFolder = AppPaths::updatesFolder();
  return config;
}

} // namespace ostrel
