#pragma once

#include <vector>

#include <QString>

#include "OstrelTolv/Update/UpdateDownloader.h"

namespace ostrel {

// What the installer knows of the running copy and the release to install. The user-level layout is
// <root>/install.json (written by the installer), <root>/versions/<version>/, <root>/current -> versions/<v>
// and <root>/.lock.
struct InstallEnvironment {
  QString root;
  QString runningVersion;
  // Real path of the running executable.
  QString runningBinary;
  bool markerPresent = false;
  // The root and its versions folder can be written by this user.
  bool writable = false;
  StoredRelease release;
  // Fresh text naming this run's temporary entries.
  QString token;

  // The environment of this process: the root three folders above the executable's real path.
  static InstallEnvironment detect(const StoredRelease& release, const QString& runningVersion);
};

enum class InstallStepKind { verifyDownload, extract, checkRelease, promote, switchCurrent };

struct InstallStep {
  InstallStepKind kind;
  QString source;
  QString target;
  bool operator==(const InstallStep&) const = default;
};

struct InstallPlan {
  QString root;
  QString version;
  QString lockPath;
  QString versionsFolder;
  QString incoming;      // versions/.incoming-<token>
  QString versionFolder; // versions/<version>
  QString currentLink;   // current
  QString pendingLink;   // .current-<token>
  QString previousVersionFolder;
  StoredRelease release;
  std::vector<InstallStep> steps;
};

// The steps for `env`, computed without touching the disk. Throws notWritable when the root has no marker, is
// not writable, or the running executable is not <root>/versions/<running>/bin/ostreltolv; badResponse for a
// version that is not in the strict form.
InstallPlan buildInstallPlan(const InstallEnvironment& env);

} // namespace ostrel
