#pragma once

#include <QByteArray>
#include <QString>

#include "OstrelTolv/Update/UpdateConfig.h"

namespace ostrel::ReleaseArchive {

// The one top-level folder a release archive holds: "ostreltolv-" + version.
QString topFolderName(const QString& version);

// Checks release.json: the identifier (invalidBundleID), a version equal to `expectedVersion` and newer than
// `currentVersion` (notNewer).
void checkReleaseInfo(const QByteArray& json, const QString& expectedVersion, const QString& currentVersion);

// True when the file starts with the ELF magic and is executable by its owner.
bool isElfExecutable(const QString& path);

// Reads every entry of a tar.xz or zip archive without writing anything: only regular files, folders and
// relative symlinks that stay in the tree, one top folder, no special bits, within `limits` (unzipFailed);
// release.json and an ELF bin/ostreltolv inside it (appNotFound); then checkReleaseInfo.
void inspect(const QString& archivePath, const QString& expectedVersion, const QString& currentVersion,
             const ArchiveLimits& limits);

// Writes the top folder's contents into `destination`, an existing empty folder, with modes forced to
// 0644/0755. Re-applies inspect's entry rules; throws unzipFailed.
void extract(const QString& archivePath, const QString& expectedVersion, const QString& destination,
             const ArchiveLimits& limits);

} // namespace ostrel::ReleaseArchive
