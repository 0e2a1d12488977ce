#pragma once

#include <optional>

#include <QString>

// "--install-user": copies the running release tree into the user-level layout the updater works on:
// <root>/versions/<version>/, <root>/current -> versions/<version>, <root>/install.json, a link
// <bin>/ostreltolv -> <root>/current/bin/ostreltolv and a desktop entry.
namespace ostrel::UserInstall {

struct Locations {
  // The release tree to copy (holds release.json and bin/ostreltolv).
  QString releaseTree;
  QString root;
  // ~/.local/bin
  QString binFolder;
  // ~/.local/share/applications
  QString applicationsFolder;

  // The running executable's tree and the user's XDG folders.
  static Locations standard();
};

// Installs; nothing on success, else the reason. An existing version folder is kept as it is; a file (not a
// link) where the command link goes is never replaced.
std::optional<QString> install(const Locations& locations);

} // namespace ostrel::UserInstall
