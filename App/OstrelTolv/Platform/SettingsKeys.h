#pragma once

#include <QString>

// Every user-defaults key of the application, with its type and default.
namespace ostrel::SettingsKeys {

// Boolean, default true: new Generation III Pokémon follow the Strict legality policy.
inline const QString defaultLegalityStrict = QStringLiteral("defaultLegalityStrict");
inline constexpr bool defaultLegalityStrictDefault = true;
// Text, default "regional".
inline const QString creationSpeciesScope = QStringLiteral("creationSpeciesScope");
inline const QString creationSpeciesScopeDefault = QStringLiteral("regional");
// List of game version raw values.
inline const QString ownedGames = QStringLiteral("dozoduz.ownedGames");
// Game version raw value; removed when none is chosen.
inline const QString preferredGame = QStringLiteral("dozoduz.preferredGame");
// Boolean, default false.
inline const QString showPlanningDetails = QStringLiteral("dozoduz.showPlanningDetails");
inline constexpr bool showPlanningDetailsDefault = false;
// Boolean, default false.
inline const QString autoDownloadEnabled = QStringLiteral("updates.autoDownloadEnabled");
inline constexpr bool autoDownloadEnabledDefault = false;
// Boolean, default false.
inline const QString hasAskedAutoInstall = QStringLiteral("updates.hasAskedAutoInstall");
inline constexpr bool hasAskedAutoInstallDefault = false;
// The main window's saved frame.
inline const QString mainWindowFrame = QStringLiteral("OstrelTolvMainWindow");
// Start tab handed over once by the previous process (removed after reading).
inline const QString startTab = QStringLiteral("OSTRELTOLV_TAB");

} // namespace ostrel::SettingsKeys
