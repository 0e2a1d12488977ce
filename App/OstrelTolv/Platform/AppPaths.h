#pragma once

#include <QString>

// The application's folder under the user's data home ("Application Support"): OstrelTolv/ with its
// Backups, Walkthrough and Updates folders. OSTRELTOLV_APP_SUPPORT_DIR replaces the data home (tests).
namespace ostrel::AppPaths {

// <data home>/OstrelTolv
QString applicationSupport();
QString backupsFolder();
QString walkthroughFolder();
QString updatesFolder();

} // namespace ostrel::AppPaths
