#include "OstrelTolv/Update/ReleasePolicy.h"

#include <QRegularExpression>

#include "OstrelTolv/Update/SemanticVersion.h"
#include "OstrelTolv/Update/UpdateError.h"

namespace ostrel::ReleasePolicy {

bool isSameOrigin(const QUrl& url, const QUrl& origin)
{
  return url.isValid() && url.scheme() == QStringLiteral("https") && url.userInfo().isEmpty() &&
         !url.host().isEmpty() && url.scheme() == origin.scheme() &&
         url.host().compare(origin.host(), Qt::CaseInsensitive) == 0 && url.port(443) == origin.port(443);
}

void checkFeed(const UpdateManifest& manifest, const UpdateConfig& config)
{
  static const QRegularExpression digest(QStringLiteral("\\A[0-9a-fA-F]{64}\\z"));
  if (!SemanticVersion::isStrict(manifest.version) || !digest.match(manifest.sha256).hasMatch() ||
      manifest.sizeBytes <= 0 || manifest.sizeBytes > config.maxArchiveBytes ||
      !isSameOrigin(manifest.downloadURL, config.feedURL))
    throw UpdateException(UpdateError::badResponse);
  if (manifest.architecture != config.architecture ||
      SemanticVersion::parse(manifest.minimumSystemVersion).empty() ||
      SemanticVersion::compare(config.systemLibcVersion, manifest.minimumSystemVersion) ==
          SemanticVersion::Order::ascending)
    throw UpdateException(UpdateError::unsupportedRelease);
}

} // namespace ostrel::ReleasePolicy
