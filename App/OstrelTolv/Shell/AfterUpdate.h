#pragma once

#include <QString>

class QLockFile;

// The start of a process: one running instance holds the instance lock, and the first start on a new
// version ("--after-update") waits for the old one to end, then removes the downloads it installed from.
namespace ostrel::AfterUpdate {

// The argument the installer starts the new version with.
inline constexpr char argument[] = "--after-update";

// Takes `lock`; after an update waits up to `waitMilliseconds` for the previous instance. False when another
// instance still holds it.
bool takeInstanceLock(QLockFile& lock, bool afterUpdate, int waitMilliseconds = 30'000);
// Removes the stored releases ("OstrelTolv-*" files) and part files of the updates folder; nothing else.
// Answers how many files were removed.
int clearDownloads(const QString& updatesFolder);

} // namespace ostrel::AfterUpdate
