#pragma once

#include <QString>
#include <QStringList>

namespace quarn {
class SQLiteGameDataStore;
}

namespace ostrel {

class GameDataService;

// The one-shot start-up report (OSTRELTOLV_DIAGNOSE=1): where the application and its resources were found,
// whether the game data opens, and whether four fixed reference rows read as expected.
namespace Diagnostics {

inline constexpr const char* environmentVariable = "OSTRELTOLV_DIAGNOSE";

// Whether the variable's value (null when unset) selects the report: exactly "1", nothing else.
bool isRequested(const char* value);

struct Locations {
  QString executableFolder;
  QString applicationPath; // the executable itself: the nearest thing to an application bundle here
  QString resourceFolder;  // empty when the application has no resource folder
};

// The locations of the running process (needs a QCoreApplication).
Locations currentLocations();

// Move 98 has priority 1, berry 133 spicy 10, contest move 1 is "Tough" and nature 3 likes "Spicy".
bool referenceDataPasses(const quarn::SQLiteGameDataStore& store);

// The first part of the report: the header line and the three location lines.
QString locationsPart(const Locations& locations);
// The game-data line, and the reference line when the service has a store.
QStringList gameDataParts(GameDataService& service);
// The report as written: two parts (locations, game data) or three (and reference data), each ending with
// a line break. Opens nothing itself; asks `service` for species 1.
QStringList report(const Locations& locations, GameDataService& service);

// Writes the report of the shared game-data service to standard error.
void run();

} // namespace Diagnostics

} // namespace ostrel
