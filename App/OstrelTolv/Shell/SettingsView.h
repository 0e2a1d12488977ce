#pragma once

#include <functional>

#include <QString>
#include <QWidget>

namespace ostrel {

class DozoduzProfile;
class UpdateManager;
class UserDefaults;

// The Settings sheet ("settings", 480 × 640): default legality, automatic updates, the owned and preferred
// games, where backups go and the version. Every control writes at once into the defaults, the profile or
// the update manager.
class SettingsView : public QWidget {
  Q_OBJECT

public:
  SettingsView(UserDefaults& defaults, DozoduzProfile& profile, UpdateManager& updates,
               std::function<void()> onClose, QWidget* parent = nullptr);

  static constexpr QSize sheetSize{480, 640};

  // `path` with the home folder written "~".
  static QString abbreviatedPath(const QString& path);
  // "Version <v> (Build <b>)".
  static QString versionLine(const QString& version, const QString& build);
  // Creates the backup folder with its parents and opens it in the file manager; nothing when it can't be
  // created.
  static void showBackupFolder();
};

} // namespace ostrel
