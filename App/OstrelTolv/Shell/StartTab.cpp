#include "OstrelTolv/Shell/StartTab.h"

#include <QCoreApplication>

#include "OstrelTolv/Platform/SettingsKeys.h"
#include "OstrelTolv/Platform/UserDefaults.h"

namespace ostrel::StartTab {

std::optional<QString> launchArgument(const QStringList& arguments)
{
  const QString flag = QLatin1Char('-') + SettingsKeys::startTab;
  // The first element is the program; after "--" every argument names a file.
  for (qsizetype i = 1; i + 1 < arguments.size() && arguments[i] != QLatin1String("--"); ++i)
    if (arguments[i] == flag)
      return arguments[i + 1];
  return std::nullopt;
}

AppTab fromValue(const std::optional<QString>& value)
{
  if (!value)
    return AppTab::workbench;
  if (*value == QLatin1String("dozoduz"))
    return AppTab::dozoduz;
  if (*value == QLatin1String("walkthrough"))
    return AppTab::walkthrough;
  if (*value == QLatin1String("itemtolv"))
    return AppTab::itemTolv;
  if (*value == QLatin1String("records"))
    return AppTab::records;
  return AppTab::workbench;
}

AppTab initialTab(UserDefaults& defaults, const QStringList& arguments,
                  const std::optional<QString>& environment)
{
  std::optional<QString> value = launchArgument(arguments);
  if (!value)
    value = defaults.stringValue(SettingsKeys::startTab);
  if (!value)
    value = environment;
  defaults.remove(SettingsKeys::startTab);
  return fromValue(value);
}

AppTab initialTab()
{
  std::optional<QString> environment;
  if (qEnvironmentVariableIsSet("OSTRELTOLV_TAB"))
    environment = qEnvironmentVariable("OSTRELTOLV_TAB");
  return initialTab(UserDefaults::standard(), QCoreApplication::arguments(), environment);
}

} // namespace ostrel::StartTab
