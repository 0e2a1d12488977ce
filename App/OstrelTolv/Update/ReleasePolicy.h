#pragma once

#include <QUrl>

#include "OstrelTolv/Update/UpdateConfig.h"
#include "OstrelTolv/Update/UpdateManifest.h"

namespace ostrel::ReleasePolicy {

// True when `url` is https, has no user-info and shares scheme, host and port with `origin`.
bool isSameOrigin(const QUrl& url, const QUrl& origin);

// Checks a verified feed before anything is downloaded: a strict version, a 64-digit digest, a size within
// the cap and an archive address on the feed's origin (badResponse otherwise); this build's architecture and
// a C library at least the minimum (unsupportedRelease otherwise).
void checkFeed(const UpdateManifest& manifest, const UpdateConfig& config);

} // namespace ostrel::ReleasePolicy
