#pragma once

#include <QString>

// What the build knows of itself.
namespace ostrel::BuildInfo {

// The project's version ("0.7.5").
QString version();
// The build number given at configure time; "—" when none was given.
QString buildNumber();

} // namespace ostrel::BuildInfo
