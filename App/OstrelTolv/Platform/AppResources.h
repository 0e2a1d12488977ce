#pragma once

#include <QString>

// The application's resource folder (Art/, Sprites/, changelog.json). Search order: OSTRELTOLV_RESOURCES_DIR,
// the install data folder (<exe>/../share/OstrelTolv), then the build tree (<build>/share/OstrelTolv).
namespace ostrel::AppResources {

// The first existing folder of the search order; empty when none exists.
QString resourceFolder();
// Path of a resource relative to the resource folder; empty when the file does not exist.
QString path(const QString& relative);

} // namespace ostrel::AppResources
