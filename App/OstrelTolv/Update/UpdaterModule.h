#pragma once

#include <QString>
#include <QStringList>

#include "OstrelTolv/Update/UpdaterModuleAbi.h"

namespace ostrel::UpdaterModule {

// The module's file name: beside the executable in the build tree, in ../lib in the installed one.
inline constexpr char fileName[] = "libostreltolv-updater.so";

// Loads the module from the absolute `folders` in order (the first file that loads; a relative folder is
// skipped) and returns its table, or null.
const OstrelUpdaterModule* loadFrom(const QStringList& folders);

// The module of the running executable, loaded once from the executable's own folder and ../lib only (never
// the working folder or the environment); null when it cannot be loaded. Safe from any thread.
const OstrelUpdaterModule* get();

} // namespace ostrel::UpdaterModule
