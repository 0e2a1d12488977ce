#pragma once

#include <optional>

#include <QString>
#include <QStringList>

#include "OstrelTolv/Shell/AppTab.h"

namespace ostrel {

class UserDefaults;

// The tab the main window starts on, handed over once through "OSTRELTOLV_TAB": the launch argument
// "-OSTRELTOLV_TAB <value>", the stored setting of that name, or the environment variable.
namespace StartTab {

// The value after "-OSTRELTOLV_TAB" in the process arguments; nothing when absent or last.
std::optional<QString> launchArgument(const QStringList& arguments);
// "dozoduz", "walkthrough", "itemtolv" and "records" (exactly, case-sensitive) name their tab; anything else,
// or nothing, is the save browser.
AppTab fromValue(const std::optional<QString>& value);
// Reads the launch argument, else the stored setting, else `environment`, then removes the stored setting
// whether or not it was there, so a stored value applies to one launch only.
AppTab initialTab(UserDefaults& defaults, const QStringList& arguments,
                  const std::optional<QString>& environment);
// The same over the standard defaults, the application's arguments and the process environment.
AppTab initialTab();

} // namespace StartTab
} // namespace ostrel
